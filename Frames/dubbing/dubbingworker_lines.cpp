// Speech of single lines: the spoken text, the clip cache and the service's clips.

#include "Frames/dubbing/dubbingworker.h"

#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "core/mediatask.h"
#include "core/mediataskterminater.h"
#include "document/subctx_overridetags.h"
#include "formats/highlighthelper.h"
#include "media/common_audio.h"
#include "media/mediatool.h"
#include "net/common_web.h"
#include "net/downloader.h"
#include "net/serverrequest.h"
#include "net/serverrequest_requests.h"
#include "table/subtitletablemodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStandardItem>
#include <QUrl>
#include <QtDebug>

namespace {

QString fixed(double value)
{
    return QString::number(value, 'f', 2);
}

// The service's address names the clip's format; anything but a plain suffix is not trusted
// as part of a file name.
QString downloadSuffix(const QString& address)
{
    // QUrl leaves the query out of the file name: an address ending in clip.mp3?x=1 gives "mp3",
    // while one without a suffix gives "download".
    const QString name = QUrl(address).fileName(QUrl::FullyDecoded);
    const QString suffix = QFileInfo(name).suffix();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    return plain.match(suffix).hasMatch() ? suffix : QStringLiteral("download");
}

// Every clip is 48000 Hz mono 16-bit before it is ever joined: the concat demuxer takes the
// first file's format for all of them.
bool toTrackFormat(const QString& path)
{
    // ffmpeg cannot write over the file it reads, so the result goes to a neighbour that then
    // takes the original's name. On failure both files are removed, so that no clip in another
    // format is left to be picked up later.
    const QString converted = path + QStringLiteral(".part.wav");
    const bool ok = Common::runFFmpeg({"-i", path, "-ar", "48000", "-ac", "1", "-c:a", "pcm_s16le", "-y",
                                       converted});
    if (!ok || !QFile::remove(path) || !QFile::rename(converted, path)) {
        QFile::remove(converted);
        QFile::remove(path);
        return false;
    }
    return true;
}

} // namespace

// What a reply needs after dubLine has returned. The record is a copy, because the line it came
// from is gone by then, and both service callbacks share ownership of the request.
struct DubbingWorker::LineRequest {
    SubCtx::DubData record;
    QString baseKey;
    QString clipKey;
    bool audition = false;
    DubCompleteFn onComplete;
    DubFinishFn onFinish;
};

QString DubbingWorker::dubClipKey(const SubCtx::DubData& r, const QString& dubText)
{
    return ServerRequest::makeSk({r.voiceCode, r.styleCode, fixed(r.speed), fixed(r.volume), fixed(r.pitch),
                                  dubText});
}

// The rates are left out because synthetic voices are requested at 1.0 for speed, volume and
// pitch, and the record's rates are applied to the clip afterwards.
QString DubbingWorker::dubBaseKey(const SubCtx::DubData& r, const QString& dubText)
{
    return ServerRequest::makeSk({r.voiceCode, r.styleCode, dubText});
}

// Similarity and stability are sent to the service for the voice itself, so they belong to the key
// along with the rates.
QString DubbingWorker::cloneClipKey(const SubCtx::DubData& r, const QString& dubText)
{
    return ServerRequest::makeSk({r.voiceId, r.styleCode, fixed(r.speed), fixed(r.volume), fixed(r.pitch),
                                  fixed(r.similarity), fixed(r.stability), dubText});
}

QString DubbingWorker::cloneBaseKey(const SubCtx::DubData& r, const QString& dubText)
{
    return ServerRequest::makeSk({r.voiceId, r.styleCode, fixed(r.similarity), fixed(r.stability), dubText});
}

QString DubbingWorker::preparedText(const SubCtx::SubtitleDialog& line, const QString& text) const
{
    const QPointer<SubtitleTableModel> model = m_model;
    if (!model || line.dictIds.isEmpty())
        return text;
    SubtitleTableModel::KeyMarkups pairs;
    QList<HighlightHelper::HighlightCondition> conditions;
    {
        // The lock covers only the reading of the dictionaries; the text is split after it is
        // released, so the table is not held up.
        QMutexLocker lock(model->mutex());
        conditions = model->dubHighlightConditionsForLine(line, pairs, m_dubMode != 0);
    }
    if (conditions.isEmpty())
        return text;
    QString prepared;
    for (const auto& run : HighlightHelper::splitByConditions(text, conditions)) {
        // Condition numbers count from 1: a run numbered 2 is replaced by the second part of
        // pairs.at(1). A run numbered 0, or beyond the list, keeps its own text.
        const int number = run.second;
        prepared += number > 0 && number <= pairs.size() ? pairs.at(number - 1).second : run.first;
    }
    return prepared;
}

QString DubbingWorker::buildDubText(const SubCtx::SubtitleDialog& line) const
{
    QString text = GlobalSettings::instance()->dubTargetIsTranslation ? line.ext.translation : line.ext.original;
    // Tags go before the dictionaries are applied, so a tag inside a word cannot hide it from a
    // match. The cache keys are made from the resulting text, so a change of this order or of
    // either step renames clips.
    SubCtx::replaceAssTags(text, QString());
    return preparedText(line, text);
}

// Starts at most one line per call. When that line ends dubNext is emitted, and the pass goes on
// only when this slot is called again. The loop merely skips items whose line can no longer be
// read; those get neither dubStart nor dubComplete.
void DubbingWorker::onDubNext()
{
    while (true) {
        // Tested before an item is taken, so a stop that arrives between two lines ends the pass
        // without starting another.
        if (checkDubTerminate()) {
            emit dubTerminated();
            return;
        }
        QStandardItem* item = takeNext();
        if (!item) {
            // The cached folder is dropped with the pass, so the next one computes it from its own
            // project.
            m_dubbingFolder.clear();
            m_passRunning = false;
            emit dubFinished();
            return;
        }
        SubCtx::SubtitleDialog line;
        if (!lineOfItem(item, line))
            continue;
        dubLine(
            line, false, [this, item] { emit dubStart(item); },
            [this, item](int code, const QString& error, const QString& file, int duration) {
                emit dubComplete(item, code, error, file, duration);
            },
            [this] { emit dubNext(); });
        return;
    }
}

// Speaks a line outside the queue: start and finish are empty functions, so an audition neither
// marks an item nor moves a running pass on.
void DubbingWorker::onDubDialog(int, SubCtx::SubtitleDialog dlg)
{
    const QPointer<SubtitleTableModel> model = m_model;
    QString serial;
    if (model) {
        QMutexLocker lock(model->mutex());
        serial = model->documentInfo().dubSerialNo;
    }
    // Synthetic voices need either the permission or a serial number in the document; without both
    // the audition ends here, before the cache is looked at.
    if (!GlobalSettings::instance()->hasTtsPermission() && serial.isEmpty() && m_dubMode == 0) {
        emit dubDialogComplete(OrderError, QString(), QString(), 0);
        return;
    }
    dubLine(
        dlg, true, [] {},
        [this](int code, const QString& error, const QString& file, int duration) {
            emit dubDialogComplete(code, error, file, duration);
        },
        [] {});
}

// Ends in onComplete followed by onFinish, either before returning, when the base clip is on disk,
// or later from onClipReply or onClipFailure. A stopped pass calls neither and emits dubTerminated
// instead. onStart is left out when the record's present clip is still the right one.
void DubbingWorker::dubLine(const SubCtx::SubtitleDialog& line, bool audition, DubStartFn onStart,
                            DubCompleteFn onComplete, DubFinishFn onFinish)
{
    const SubCtx::DubData& record = currentRecord(line, m_dubMode);
    const QString text = buildDubText(line);
    const QString folder = dubbingFolder();
    // The key of the clip the record names, taken from its file name: "abc.wav" gives "abc". It is
    // empty when there is no name or no such file, which forces a new rendering below.
    const QString oldClip = !record.text.isEmpty() && QFileInfo::exists(folder + record.text)
                                ? QFileInfo(record.text).completeBaseName()
                                : QString();
    const bool cloned = m_dubMode != 0;
    const QString clipKey = cloned ? cloneClipKey(record, text) : dubClipKey(record, text);
    const QString baseKey = cloned ? cloneBaseKey(record, text) : dubBaseKey(record, text);
    const QString baseClip = folder + baseKey + QStringLiteral(".wav");
    // A base clip on disk spares the request; at most the local adjustments are left to do.
    if (QFileInfo::exists(baseClip)) {
        const QString target = QDir::toNativeSeparators(folder + clipKey + QStringLiteral(".wav"));
        if (clipKey != oldClip) {
            onStart();
            // An empty result means that the adjustment failed.
            if (Common::audioPostAdjustments(record.volume, record.speed, record.pitch, baseClip, target)
                    .isEmpty()) {
                onComplete(PostProcessingFailed, QString(), QString(), 0);
                onFinish();
                return;
            }
        }
        onComplete(Success, QString(), clipKey + QStringLiteral(".wav"), MediaTool::mediaDuration(target));
        onFinish();
        return;
    }
    onStart();
    auto request = QSharedPointer<LineRequest>::create();
    request->record = record;
    request->baseKey = baseKey;
    request->clipKey = clipKey;
    request->audition = audition;
    request->onComplete = std::move(onComplete);
    request->onFinish = std::move(onFinish);

    // The serial number is looked up only when the permission is missing; otherwise it is sent
    // empty.
    QString serial;
    if (!GlobalSettings::instance()->hasTtsPermission() && m_model) {
        QMutexLocker lock(m_model->mutex());
        serial = m_model->documentInfo().dubSerialNo;
    }
    QString language = record.langCode;
    // A cloned voice without a language of its own takes the one of the dubbed side of the
    // translation pair. If the id is not found, the language stays empty.
    if (m_dubMode == 1 && language.isEmpty()) {
        const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
        LanguageInfo info;
        const int id = GlobalSettings::instance()->dubTargetIsTranslation ? pair.translationLanguage
                                                                           : pair.originalLanguage;
        if (LanguageHelper::instance()->findById(id, &info))
            language = info.code;
    }
    const double speed = cloned ? record.speed : 1.0;
    const double volume = cloned ? record.volume : 1.0;
    const double pitch = cloned ? record.pitch : 1.0;
    // The service answers on the GUI thread; the work goes on here, in arrival order.
    const QPointer<DubbingWorker> self(this);
    // Auditions have a terminater of their own, so stopping the pass does not cut off an audition
    // that runs beside it.
    ServerRequest::textToSpeech(
        serial, language, cloned ? record.voiceId : record.voiceCode, speed, text, record.styleCode, volume,
        pitch, record.similarity, record.stability,
        [self, request](const QJsonDocument& reply) {
            // The weak pointer drops replies that arrive after the worker is gone. The queued call
            // runs in the worker's thread, and the captured request keeps its data alive until
            // then.
            if (self)
                QMetaObject::invokeMethod(self, [self, request, reply] {
                    self->onClipReply(request, reply.object());
                }, Qt::QueuedConnection);
        },
        [self, request](int code, const QString& message) {
            if (self)
                QMetaObject::invokeMethod(self, [self, request, code, message] {
                    self->onClipFailure(request, code, message);
                }, Qt::QueuedConnection);
        },
        audition ? m_auditionTerminater : m_dubTerminater);
}

// Auditions ignore the pass's stop. For a line of the pass, true means that the queue is cleared
// and dubTerminated emitted, so the caller must return without calling onComplete or onFinish.
bool DubbingWorker::requestStopped(const QSharedPointer<LineRequest>& request)
{
    if (request->audition || !checkDubTerminate())
        return false;
    emit dubTerminated();
    return true;
}

// Turns the service's answer into clips: download, trim, convert to the track format, adjust. The
// stop is checked on entry and again after the download, which can take long enough for one to
// arrive.
void DubbingWorker::onClipReply(const QSharedPointer<LineRequest>& request, const QJsonObject& reply)
{
    if (requestStopped(request))
        return;
    const auto finish = [&](int code, const QString& file, int duration) {
        request->onComplete(code, QString(), file, duration);
        request->onFinish();
    };
    // A missing or non-numeric code reads as 0 and so counts as a failure too.
    if (reply.value(QStringLiteral("code")).toInt() != 200)
        return finish(NetworkFailure, QString(), 0);
    const QString address = reply.value(QStringLiteral("data")).toString();
    // A reply without an address, or with one that is not a string, ends as NoAudio rather than as
    // a network failure.
    if (address.isEmpty())
        return finish(NoAudio, QString(), 0);
    const QString folder = dubbingFolder();
    QDir().mkpath(folder);
    QString download = QDir::toNativeSeparators(folder + request->baseKey + QLatin1Char('.')
                                                + downloadSuffix(address));
    const QSharedPointer<MediaTaskTerminater> terminater = request->audition ? m_auditionTerminater
                                                                             : m_dubTerminater;
    if (!Common::downloadFile(address, download, true, 30000, terminater)) {
        qWarning().noquote() << QStringLiteral("download timeout ") + address;
        // The partial file goes first, so it is removed whether the download failed by itself or
        // was ended by a stop.
        Downloader::removeFiles(download);
        if (requestStopped(request))
            return;
        return finish(NetworkFailure, QString(), 0);
    }
    if (requestStopped(request))
        return;
    const QString base = Common::trimAudioSilence(download, QString());
    // The conversion comes before the adjustments, so that they start from a clip already in the
    // common format.
    if (base.isEmpty() || !toTrackFormat(base)) {
        QFile::remove(download);
        return finish(PostProcessingFailed, QString(), 0);
    }
    const QString target = QDir::toNativeSeparators(folder + request->clipKey + QStringLiteral(".wav"));
    const SubCtx::DubData& r = request->record;
    if (Common::audioPostAdjustments(r.volume, r.speed, r.pitch, base, target).isEmpty())
        return finish(PostProcessingFailed, QString(), 0);
    finish(Success, request->clipKey + QStringLiteral(".wav"), MediaTool::mediaDuration(target));
}

void DubbingWorker::onClipFailure(const QSharedPointer<LineRequest>& request, int code, const QString& message)
{
    if (requestStopped(request))
        return;
    qWarning().noquote() << QStringLiteral("ServerRequest::textToSpeech error") << code << message;
    // Code -1 drops the rest of the pass's lines. Only the queue is emptied and the pass still
    // counts as running, so the next onDubNext finds nothing and ends it with dubFinished. An
    // audition leaves the queue alone. Cloned voices pass the service's message on, synthetic ones
    // report OrderError without text.
    if (code == -1) {
        if (!request->audition)
            m_queue.clear();
        if (m_dubMode != 0)
            request->onComplete(ServiceMessage, message, QString(), 0);
        else
            request->onComplete(OrderError, QString(), QString(), 0);
    } else if (code == 402) {
        request->onComplete(ServiceMessage, message, QString(), 0);
    } else {
        // The service's or the transport's own words, for the owner's message.
        request->onComplete(NetworkFailure, message, QString(), 0);
    }
    // Follows every kind of failure, so a single failed line does not hold up the pass.
    request->onFinish();
}

// Compares stored results with the files on disk and reports differences by signal; the model is
// not written here. Only records with status 3 are tested, and one whose clip no longer fits goes
// back to status 1 with duration 0.
void DubbingWorker::onDubItemUpdateCheck(QList<QStandardItem*> items, bool checkMd5)
{
    const QString folder = dubbingFolder();
    bool update = false;
    for (QStandardItem* item : QList<QStandardItem*>(items)) {
        SubCtx::SubtitleDialog line;
        if (!lineOfItem(item, line))
            continue;
        const SubCtx::DubData& record = currentRecord(line, m_dubMode);
        int status = record.status;
        int duration = record.duration;
        const QString clip = folder + record.text;
        if (status == 3) {
            // With an empty name the path would be the folder itself, which can exist, so the name
            // is tested as well as the file.
            if (record.text.isEmpty() || !QFileInfo::exists(clip)) {
                status = 1;
                duration = 0;
            } else if (checkMd5) {
                const QString text = buildDubText(line);
                const QString key = m_dubMode != 0 ? cloneClipKey(record, text) : dubClipKey(record, text);
                // The clip's file name is its key, so a changed text, dictionary, voice or rate
                // shows as a different name without opening the file. Without checkMd5 the
                // existence of the file is enough.
                if (key != QFileInfo(clip).completeBaseName()) {
                    status = 1;
                    duration = 0;
                }
            }
            // Measures a valid clip whose length was not recorded; one just reset has status 1 and
            // is passed over.
            if (status == 3 && duration == 0)
                duration = MediaTool::mediaDuration(clip);
        }
        // Unchanged items stay silent, and the final signal tells whether at least one differed.
        if (status != record.status || duration != record.duration) {
            emit dubItemUpdated(item, status, duration);
            update = true;
        }
    }
    emit dubItemUpdateFinished(update);
}
