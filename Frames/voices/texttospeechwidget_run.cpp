/*
 * Voices the queued lines one after another and checks that their clips are still usable. A run
 * starts in on_allDubbingPushButton_clicked, which fills m_pending, and each line then passes
 * through speakNextLine, speakLine, requestSpeech and storeClip before a short timer brings up the
 * next. Results return to the row through applyLineResult. The run ends in finishRun when the
 * queue is empty, or in terminateRun once a step sees m_stopRequested; both release m_busy and the
 * start button.
 */
#include "Frames/voices/texttospeechwidget.h"

#include "core/common_paths.h"
#include "core/mediataskterminater.h"
#include "document/subctx_overridetags.h"
#include "media/common_audio.h"
#include "media/mediatool.h"
#include "net/common_web.h"
#include "net/serverrequest.h"
#include "net/serverrequest_requests.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_boxes.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kPauseBetweenLinesMs = 100;
constexpr int kDownloadTimeoutMs = 30000;

// Fixes the text form of a number for clipKey, so tiny differences between doubles do not produce
// another key.
QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

// Speeds of 1.0 and 1.001 both become 1.00 and share a clip, while 1.01 gets its own. Changing the
// fields, their order or the rounding gives lines new keys, so the next run voices them again.
QString TextToSpeechWidget::clipKey(const QString& voiceCode, const QString& styleCode, double speed,
                                    double volume, double pitch, const QString& spokenText)
{
    return ServerRequest::makeSk({voiceCode, styleCode, twoDecimals(speed), twoDecimals(volume),
                                  twoDecimals(pitch), spokenText});
}

QList<HighlightHelper::HighlightCondition> TextToSpeechWidget::dictionaryConditions(
    const SubCtx::SubtitleDialog& line, QList<QPair<QString, QString>>& pairs, bool indexed) const
{
    pairs = SubtitleTableModel::dictionaryKeyMarkups(m_document.dubDictionaries, line, false);
    return SubtitleTableModel::keyMarkupConditions(pairs, indexed);
}

// Replaces dictionary words in text by their markup. The text is cut into runs, each with a
// number: 0 or a number out of range keeps the run as it is, and 2 takes the second entry of
// pairs.
QString TextToSpeechWidget::ssmlText(const SubCtx::SubtitleDialog& line, const QString& text) const
{
    QList<QPair<QString, QString>> pairs;
    // Pairs and conditions have to come from the same call, as the numbers in the runs are
    // positions in exactly this list.
    const QList<HighlightHelper::HighlightCondition> conditions = dictionaryConditions(line, pairs, true);
    if (conditions.isEmpty())
        return text;
    QString spoken;
    for (const QPair<QString, int>& run : HighlightHelper::splitByConditions(text, conditions)) {
        const int index = run.second;
        spoken += index >= 1 && index <= pairs.size() ? pairs.at(index - 1).second : run.first;
    }
    return spoken;
}

// The text as sent to the service and as used in the key. Tags go first, so they are neither
// spoken nor matched by the dictionaries. A dictionary change that alters this text therefore also
// makes the old clip stale.
QString TextToSpeechWidget::spokenText(const SubCtx::SubtitleDialog& line) const
{
    QString text = line.ext.original;
    SubCtx::replaceAssTags(text, QString());
    return ssmlText(line, text);
}

void TextToSpeechWidget::resetDub(SubCtx::DubData& record)
{
    record.status = 1;
    record.duration = 0;
    record.videoScale = 1.0;
    // The clip stays on disk: lines of equal text and voice share it.
    record.text.clear();
}

// Resets each voiced row whose clip file is missing or whose duration is 0, and returns true only
// if all rows are voiced. It changes the table even when showMessage is false.
bool TextToSpeechWidget::verifyClips(bool showMessage)
{
    bool allDubbed = true;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        SubCtx::SubtitleDialog line = lineAt(row);
        SubCtx::DubData& record = line.dubOrigin;
        // Rows not yet voiced count against the result but are left as they are.
        if (record.status != 3) {
            allDubbed = false;
            continue;
        }
        const QString path = record.text.isEmpty() ? QString() : clipPath(record.text);
        const bool exists = !path.isEmpty() && QFileInfo(path).isFile();
        if (exists && record.duration != 0)
            continue;
        // Here the file exists but its duration is 0, so it is deleted rather than found again
        // under the same name.
        if (exists)
            QFile::remove(path);
        record.duration = 0;
        record.status = 1;
        record.videoScale = 1.0;
        record.text.clear();
        setRowLine(row, line);
        allDubbed = false;
    }
    if (!allDubbed && showMessage)
        inform(tr("Please complete all dubbing first!"), this);
    return allDubbed;
}

void TextToSpeechWidget::on_allDubbingPushButton_clicked()
{
    if (m_busy) {
        inform(tr("Currently in dubbing, please operate later!"), this);
        return;
    }
    // Done before the queue is filled, so voiced lines that lost their clip are back at status 1.
    verifyClips(false);
    m_pending.clear();
    int emptyRow = -1;
    int unconfigured = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const SubCtx::SubtitleDialog line = lineAt(row);
        // Remembers only the first empty line; one is enough to refuse the whole run.
        if (emptyRow < 0 && line.ext.original.isEmpty())
            emptyRow = row;
        // Voiced lines are queued too: speakLine compares their clip with the current text and
        // voice, and skips those that still match.
        if (line.dubOrigin.status == 1 || line.dubOrigin.status == 3)
            m_pending << m_model->item(row, 0);
        if (line.dubOrigin.status == 0)
            ++unconfigured;
    }
    if (emptyRow >= 0) {
        m_pending.clear();
        inform(tr("The dubbing text in line %1 is empty. Please correct it before dubbing.").arg(emptyRow + 1),
               this);
        return;
    }
    // An empty table ends here as well, since 0 equals 0.
    if (unconfigured == m_model->rowCount()) {
        m_pending.clear();
        inform(tr("The current dubbing status is not configured.Please click apply for dubbing."), this);
        return;
    }
    if (m_pending.isEmpty())
        return;
    // Button and flag are set before the first line starts, because a reply or a skipped line may
    // already lead to the end of the run.
    m_allDubbingButton->setEnabled(false);
    m_busy = true;
    showOperationNote(0, QString());
    m_stopRequested = false;
    // Clears the previous run's failure, which finishRun would otherwise report again.
    m_lastError = 0;
    m_lastErrorText.clear();
    speakNextLine();
}

void TextToSpeechWidget::on_allDubbingStopPushButton_clicked()
{
    // Set before the signal, so a callback triggered by it already sees a stop and does not record
    // a network error.
    m_stopRequested = true;
    emit m_terminater->terminate();
}

void TextToSpeechWidget::scheduleNextLine()
{
    // Going through the event loop keeps a long row of skipped lines from nesting calls and lets a
    // click on stop be handled in between. With this as context, Qt drops the call if the page is
    // destroyed.
    QTimer::singleShot(kPauseBetweenLinesMs, this, &TextToSpeechWidget::speakNextLine);
}

void TextToSpeechWidget::speakNextLine()
{
    // Catches a stop made during the pause between lines, when no request is open to be aborted.
    if (m_stopRequested) {
        terminateRun();
        return;
    }
    if (m_pending.isEmpty()) {
        // The next run asks for the folder again.
        m_dubbingFolder.clear();
        finishRun();
        return;
    }
    QStandardItem* item = m_pending.takeFirst();
    // Membership is tested first, so the cast is not tried on a pointer the model no longer holds.
    // A removed row is skipped and the run goes on.
    if (!containsItem(item) || !dynamic_cast<SubtitleModelItem*>(item)) {
        scheduleNextLine();
        return;
    }
    const SubCtx::SubtitleDialog line = static_cast<SubtitleModelItem*>(item)->dialog();
    // The callbacks keep the item, not the row number, so rows inserted or removed during the
    // request do not send the result to another line.
    speakLine(
        line, [this, item] { markLineDubbing(item); },
        [this, item](int code, const QString& message, const QString& clipName, int duration) {
            applyLineResult(item, code, message, clipName, duration);
        },
        [this] { scheduleNextLine(); });
}

void TextToSpeechWidget::speakLine(const SubCtx::SubtitleDialog& line, const LineCallback& started,
                                   const ResultCallback& result, const LineCallback& next)
{
    const SubCtx::DubData& record = line.dubOrigin;
    const QString text = spokenText(line);
    const QString key = clipKey(record.voiceCode, record.styleCode, record.speed, record.volume,
                                record.pitch, text);
    // A voiced line is skipped only if its file exists and its base name equals the key for the
    // current text and voice settings. After an edit the key differs and the line is voiced again.
    if (record.status == 3) {
        const QString path = record.text.isEmpty() ? QString() : clipPath(record.text);
        if (!path.isEmpty() && QFileInfo(path).isFile() && QFileInfo(path).completeBaseName() == key) {
            next();
            return;
        }
    } else if (record.status != 1) {
        // Status 0 is not configured and 2 is already marked as being voiced; neither is sent.
        next();
        return;
    }
    started();
    requestSpeech(record, text, key, result, next);
}

void TextToSpeechWidget::requestSpeech(const SubCtx::DubData& record, const QString& text,
                                       const QString& key, const ResultCallback& result,
                                       const LineCallback& next)
{
    // The reply handlers copy key, result and next but not record, which refers to a line local to
    // speakNextLine that may be gone when the reply comes.
    ServerRequest::textToSpeech(
        QString(), record.langCode, record.voiceCode, record.speed, text, record.styleCode,
        record.volume, record.pitch, record.similarity, record.stability,
        [this, key, result, next](const QJsonDocument& reply) {
            if (m_stopRequested) {
                terminateRun();
                return;
            }
            const QString address = reply.object().value(QLatin1String("data")).toString();
            // A reply without an address counts as failure 3, for which finishRun suggests
            // checking the language.
            if (address.isEmpty()) {
                result(3, QString(), QString(), 0);
                next();
                return;
            }
            storeClip(address, key, result, next);
        },
        [this, result, next](int code, const QString& message) {
            if (m_stopRequested) {
                terminateRun();
                return;
            }
            qDebug().noquote() << "ServerRequest::textToSpeech error" << code << message;
            // Code -1 ends the run: with the queue emptied, next leads to finishRun, which has no
            // message for failure 2. Code 402 becomes 4 and shows the service's own text. Other
            // codes become 1, the network message, and the remaining lines are still tried.
            if (code == -1) {
                m_pending.clear();
                result(2, message, QString(), 0);
            } else {
                result(code == 402 ? 4 : 1, message, QString(), 0);
            }
            next();
        },
        m_terminater);
}

void TextToSpeechWidget::storeClip(const QString& address, const QString& key,
                                   const ResultCallback& result, const LineCallback& next)
{
    // Worked out once per run, so all its clips land in one folder.
    if (m_dubbingFolder.isEmpty()) {
        m_dubbingFolder = dubbingFolder();
        QDir().mkpath(m_dubbingFolder);
    }
    // The suffix comes from the file name without the query: a path ending in clip.mp3?x=1 gives
    // mp3.
    const QString suffix = QFileInfo(QUrl(address).fileName(QUrl::FullyDecoded)).suffix();
    QString target = QDir::toNativeSeparators(m_dubbingFolder + QLatin1Char('/') + key
                                              + QLatin1Char('.') + suffix);
    if (!Common::downloadFile(address, target, true, kDownloadTimeoutMs, m_terminater)) {
        // An aborted download also returns false; the flag tells a stop from a real failure.
        if (m_stopRequested) {
            terminateRun();
            return;
        }
        qDebug().noquote() << "download timeout " + address;
        result(1, QString(), QString(), 0);
        next();
        return;
    }
    // A stop may also arrive too late to break the download; the line is then not marked as
    // voiced.
    if (m_stopRequested) {
        terminateRun();
        return;
    }
    const QString clipName = key + QStringLiteral(".wav");
    const QString clip = Common::trimAudioSilence(target, m_dubbingFolder + QLatin1Char('/') + clipName);
    if (clip.isEmpty()) {
        // A clip that cannot be converted fails the line like a failed download.
        result(1, QString(), QString(), 0);
        next();
        return;
    }
    // The duration is read from the trimmed clip, not the download, because exportDocument builds
    // its timeline from it.
    result(0, QString(), clipName, MediaTool::mediaDuration(clip));
    next();
}

void TextToSpeechWidget::markLineDubbing(QStandardItem* item)
{
    if (!containsItem(item))
        return;
    SubCtx::SubtitleDialog line = lineAt(item->row());
    // Only the status changes. terminateRun finds interrupted lines by this value.
    line.dubOrigin.status = 2;
    setRowLine(item->row(), line);
}

void TextToSpeechWidget::applyLineResult(QStandardItem* item, int code, const QString& message,
                                         const QString& clipName, int duration)
{
    if (!containsItem(item))
        return;
    SubCtx::SubtitleDialog line = lineAt(item->row());
    // A failed line returns to status 1, so the next run tries it again. A later success does not
    // clear the error, and a later failure replaces it.
    if (code != 0) {
        m_lastError = code;
        m_lastErrorText = message;
        line.dubOrigin.status = 1;
    } else {
        line.dubOrigin.status = 3;
        line.dubOrigin.text = clipName;
        line.dubOrigin.duration = duration;
    }
    setRowLine(item->row(), line);
    updateCounters();
    m_modified = true;
}

void TextToSpeechWidget::finishRun()
{
    // Shows one message at most, for the last failure, however many lines failed. Because m_busy
    // is still true here, a new run is refused until inform returns.
    switch (m_lastError) {
    case 1:
        inform(tr("Sorry, the current network connection is abnormal, please try again later!"), this);
        break;
    case 3:
        inform(tr("Unable to generate voice dubbing data. Please check whether the language in the voice "
                  "dubbing options is consistent with the text content!"),
               nullptr);
        break;
    case 4:
        inform(m_lastErrorText, nullptr);
        break;
    default:
        break;
    }
    m_allDubbingButton->setEnabled(true);
    m_busy = false;
    updateCounters();
}

void TextToSpeechWidget::terminateRun()
{
    m_dubbingFolder.clear();
    m_pending.clear();
    showOperationNote(0, tr("Dubbing terminated!"));
    m_allDubbingButton->setEnabled(true);
    m_busy = false;
    // Lines caught in the middle of voicing go back to status 1, otherwise later runs would skip
    // them. Lines already voiced in this run keep their clips.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        SubCtx::SubtitleDialog line = lineAt(row);
        if (line.dubOrigin.status != 2)
            continue;
        line.dubOrigin.status = 1;
        line.dubOrigin.duration = 0;
        setRowLine(row, line);
    }
    updateCounters();
}
