// The speaker diarization run of the character table: the run audio and the subtitle items go
// to the upload host, the service is asked, and its pushed result assigns characters to lines.

#include "Frames/voices/generatedubvoiceactordialog.h"

#include "Frames/voices/speakerdiarizationresultcheck.h"
#include "Frames/voices/voicesamplelistwidget.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/mediatask.h"
#include "document/subctx_time.h"
#include "media/common_audio.h"
#include "media/mediatool.h"
#include "net/blockingrequest.h"
#include "net/serverrequest_requests.h"
#include "net/uploader.h"
#include "table/subtitlemodelbase.h"

#include <QDir>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>

#include <algorithm>

namespace {
QString itemTime(int ms)
{
    return SubCtx::timeToString(ms, QStringLiteral(","));
}
} // namespace

void GenerateDubVoiceActorDialog::on_startButton_clicked()
{
    // A press during a run must not mark the run ended.
    if (!m_model || m_running || m_busy > 0)
        return;
    m_sampleMode = 0;
    collectVoiceCharacters();
    const bool withSamples = std::any_of(m_characters.cbegin(), m_characters.cend(),
                                         [](const SubCtx::VoiceCharacter& character) {
                                             return !character.track.samples.isEmpty();
                                         });
    QPointer<GenerateDubVoiceActorDialog> self(this);
    ++m_busy;
    if (withSamples) {
        m_sampleMode = 1;
        setRunStage(1);
        const QString folder = slicesFolder();
        prepareAudio([this, folder] { startWithSamples(folder); });
    } else {
        m_startButton->setEnabled(false);
        onStart(score());
        if (!self)
            return;
        m_running = false;
        m_startButton->setEnabled(true);
    }
    if (self)
        endBusy();
}

void GenerateDubVoiceActorDialog::startWithSamples(const QString& slicesFolder)
{
    if (!QFileInfo::exists(m_sampleAudioPath)) {
        m_startButton->setEnabled(true);
        return;
    }
    QStringList files{m_sampleAudioPath};
    int total = MediaTool::mediaDuration(m_sampleAudioPath);
    int previous = total;
    collectVoiceCharacters();
    SampleOffsets vtOffsetList;
    PresetLines presetCharacterDlgs;
    QPointer<GenerateDubVoiceActorDialog> self(this);
    // A copy: the joins wait in event loops where an upload reply saves and rebuilds the set.
    const SubCtx::SubtitleVoiceCharacters characters = m_characters;
    for (const SubCtx::VoiceCharacter& character : characters) {
        QStringList slices;
        PresetLines ranges;
        for (const SubCtx::VoiceTrackUploadContent& slot : character.track.samples) {
            if (!VoiceSampleListWidget::sliceExists(slot, slicesFolder))
                continue;
            slices << VoiceSampleListWidget::slicePath(slicesFolder, slot.fileMd5);
            ranges.insert(qMakePair(slot.from, slot.to), character.name);
        }
        if (slices.isEmpty())
            continue;
        uploadAvatarVoice(character.name, slices);
        const QString joined = Common::concatAudioFiles(slices);
        if (!self)
            return;
        if (joined.isEmpty() || !QFileInfo::exists(joined))
            continue;
        total += MediaTool::mediaDuration(joined);
        vtOffsetList << qMakePair(character.name, qMakePair(previous, total));
        for (auto it = ranges.cbegin(); it != ranges.cend(); ++it)
            presetCharacterDlgs.insert(it.key(), it.value());
        previous = total;
        files << joined;
    }
    if (vtOffsetList.isEmpty()) {
        m_sampleMode = 0;
        m_startButton->setEnabled(false);
        onStart(score());
        if (!self)
            return;
        m_running = false;
        m_startButton->setEnabled(true);
        return;
    }
    const QString joined = Common::concatAudioFiles(files);
    const QString audio = joined.isEmpty() ? QString() : Common::trimAudioSilence(joined);
    if (!self)
        return;
    if (!audio.isEmpty() && QFileInfo::exists(audio))
        onStart(score(), vtOffsetList, audio, presetCharacterDlgs);
    if (self)
        m_startButton->setEnabled(true);
}

void GenerateDubVoiceActorDialog::uploadAvatarVoice(const QString& name, const QStringList& files)
{
    QPointer<GenerateDubVoiceActorDialog> self(this);
    ServerRequest::uploadAvatarVoice(
        files,
        [self, name](const QJsonDocument& reply) {
            qInfo().noquote() << QStringLiteral("ServerRequest::uploadAvatarVoice ok");
            if (!self)
                return;
            const QJsonObject urls = reply.object().value(QStringLiteral("data")).toObject();
            const QString folder = self->slicesFolder();
            for (int row = 0; row < self->m_table->rowCount(); ++row) {
                SubCtx::VoiceCharacter character = self->characterAt(row);
                if (character.name != name)
                    continue;
                for (SubCtx::VoiceTrackUploadContent& slot : character.track.samples) {
                    const QString fileName = slot.fileMd5 + QStringLiteral(".flac");
                    if (VoiceSampleListWidget::sliceExists(slot, folder) && urls.contains(fileName))
                        slot.url = urls.value(fileName).toString();
                }
                self->updateRow(character);
                self->saveVoiceCharacters();
                return;
            }
        },
        [](int code, const QString& message) {
            qWarning().noquote()
                << QStringLiteral("ServerRequest::uploadAvatarVoice error, retCode=%1, errMsg=%2")
                       .arg(code)
                       .arg(message);
        });
}

void GenerateDubVoiceActorDialog::on_doStopButton_clicked()
{
    onStop();
}

void GenerateDubVoiceActorDialog::onStop()
{
    if (!m_running)
        return;
    m_stopRequested = true;
    emit m_terminater->terminate();
}

void GenerateDubVoiceActorDialog::onWorkTerminated()
{
    m_running = false;
    m_startButton->setEnabled(true);
    // An empty line would leave the user wondering whether the Stop was taken.
    const QString text = tr("Identification terminated");
    m_notifyLabel->setText(text);
    emit notify(text);
    m_stopRequested = false;
}

bool GenerateDubVoiceActorDialog::stopSeen()
{
    if (!m_stopRequested)
        return false;
    onWorkTerminated();
    return true;
}

void GenerateDubVoiceActorDialog::setRunStage(int stage)
{
    QString text;
    switch (stage) {
    case 1:
        m_notifyLabel->setText(tr("Extracting audio ..."));
        return;
    case 2:
        text = tr("Upload audio ...");
        break;
    case 3:
        text = m_sampleMode == 1 ? tr("Identifying personas ...")
                                 : tr("Identifying character list in subtitles ...");
        break;
    case 4:
        text = tr("Identification completed");
        break;
    default:
        return;
    }
    m_notifyLabel->setText(text);
    emit notify(text);
}

QString GenerateDubVoiceActorDialog::extractDiarizationAudio(const QString& video)
{
    if (video.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Failed to detach audio. The input file is incorrect!");
        return {};
    }
    QDir().mkpath(Common::tempPath());
    const QString target = QDir::toNativeSeparators(
        Common::tempPath() + QStringLiteral("/temp_genActor_%1.wav").arg(Common::timestampId()));
    QStringList arguments = m_extraInputArgs ? m_extraInputArgs() : QStringList();
    arguments << QStringLiteral("-i") << video << QStringLiteral("-y") << target;
    if (runFFmpeg(arguments))
        return target;
    QFile::remove(target);
    return {};
}

bool GenerateDubVoiceActorDialog::uploadDiarizationFile(const QString& host, int type,
                                                        const QString& file, const QString& md5)
{
    if (m_stopRequested)
        return false;
    qInfo().noquote() << QStringLiteral("Uploader::queryUploadServer ok");
    qInfo().noquote() << QStringLiteral("Upload host:") << host;
    if (!QFileInfo::exists(file))
        return false;
    if (Uploader::canFlashUploadSpeakerDiarization(type, md5))
        return true;
    QPointer<Uploader> uploader = new Uploader(this);
    uploader->setSpeakerDiarizationUpload(type, host, file, md5);
    ++m_busy;
    QPointer<GenerateDubVoiceActorDialog> self(this);
    MediaTask::instance()->exec(
        [uploader](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            QObject::connect(uploader, &Uploader::completed, &loop, &QEventLoop::quit);
            QObject::connect(uploader, &Uploader::error, &loop, &QEventLoop::quit);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &loop,
                             &QEventLoop::quit);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, uploader,
                             &Uploader::stop);
            uploader->start();
        },
        -1, nullptr, m_terminater);
    if (!self || !uploader)
        return false;
    endBusy();
    const bool completed = uploader->isCompleted();
    uploader->deleteLater();
    return completed;
}

QList<SubCtx::SubtitleDialog> GenerateDubVoiceActorDialog::collectAllLines() const
{
    SubCtx::SubtitleData document;
    if (m_model)
        m_model->subtitleData(document, {});
    QList<SubCtx::SubtitleDialog> lines = document.primaryPart.dialogs;
    for (const SubCtx::SubtitlePart& part : qAsConst(document.parts))
        lines += part.dialogs;
    return lines;
}

QByteArray GenerateDubVoiceActorDialog::subtitleItemsFile(
    const QList<SubCtx::SubtitleDialog>& lines, const SampleOffsets& vtOffsetList,
    QMap<int, QPair<int, int>>& items) const
{
    QList<QPair<int, int>> ranges;
    for (const SubCtx::SubtitleDialog& line : lines)
        ranges << qMakePair(line.start, line.end);
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const QPair<int, int>& a, const QPair<int, int>& b) {
                         return a.first < b.first;
                     });
    QJsonArray subtitleItems;
    int index = 0;
    for (const QPair<int, int>& range : qAsConst(ranges)) {
        items.insert(++index, range);
        subtitleItems.append(QJsonObject{{QStringLiteral("start_time"), itemTime(range.first)},
                                         {QStringLiteral("end_time"), itemTime(range.second)},
                                         {QStringLiteral("index"), index}});
    }
    QJsonObject root{{QStringLiteral("subtitle_items"), subtitleItems}};
    if (m_sampleMode == 1) {
        QJsonArray samples;
        for (const auto& [name, offsets] : vtOffsetList) {
            samples.append(QJsonObject{{QStringLiteral("start_time"), itemTime(offsets.first)},
                                       {QStringLiteral("end_time"), itemTime(offsets.second)},
                                       {QStringLiteral("avatar"), name}});
        }
        root.insert(QStringLiteral("samples"), samples);
    }
    return QByteArray("\xEF\xBB\xBF") + QJsonDocument(root).toJson(QJsonDocument::Compact);
}

void GenerateDubVoiceActorDialog::onStart(int score, const SampleOffsets& vtOffsetList,
                                          const QString& auidoFile,
                                          const PresetLines& presetCharacterDlgs)
{
    if (m_running)
        return;
    if (m_sampleMode == 1
        && (vtOffsetList.isEmpty() || auidoFile.isEmpty() || presetCharacterDlgs.isEmpty()))
        return;
    m_running = true;
    m_stopRequested = false;
    ++m_busy;
    QPointer<GenerateDubVoiceActorDialog> self(this);
    QStringList temporaryFiles;
    const auto end = [&] {
        for (const QString& file : qAsConst(temporaryFiles))
            QFile::remove(file);
        if (!self)
            return;
        m_running = false;
        endBusy();
    };
    setRunStage(1);
    if (!ensureAudioStreamIndex())
        return end();
    if (stopSeen())
        return end();

    QString audio = auidoFile;
    if (m_sampleMode != 1) {
        audio = extractDiarizationAudio(m_model ? m_model->documentInfo().videoPath : QString());
        if (!self)
            return end();
        if (stopSeen())
            return end();
        if (audio.isEmpty()) {
            inform(tr("Gen actor failure, unable to extract audio!"));
            return end();
        }
        temporaryFiles << audio;
    }

    setRunStage(2);
    const QString host = Uploader::queryUploadServer();
    if (!self)
        return end();
    if (host.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Uploader::queryUploadServer error");
        return end();
    }
    if (stopSeen())
        return end();
    const QString audioMd5 = Common::fileMd5(audio);
    const bool audioSent = uploadDiarizationFile(host, 0, audio, audioMd5);
    if (!self)
        return end();
    if (stopSeen())
        return end();
    if (!audioSent) {
        inform(tr("Upload audio fail!"));
        return end();
    }

    QMap<int, QPair<int, int>> items;
    const QByteArray itemsFile = subtitleItemsFile(collectAllLines(), vtOffsetList, items);
    QDir().mkpath(Common::tempPath());
    const QString itemsPath = QDir::toNativeSeparators(
        Common::tempPath() + QStringLiteral("/temp_genActor_%1.json").arg(Common::timestampId()));
    // A list cut short on a full disk would be uploaded as if whole.
    if (!Common::writeFile(itemsPath, itemsFile)) {
        inform(tr("Upload subtitle fail!"));
        return end();
    }
    temporaryFiles << itemsPath;
    const QString subMd5 = Common::fileMd5(itemsPath);
    const bool itemsSent = uploadDiarizationFile(host, 1, itemsPath, subMd5);
    if (!self)
        return end();
    if (stopSeen())
        return end();
    if (!itemsSent) {
        inform(tr("Upload subtitle fail!"));
        return end();
    }

    setRunStage(3);
    const BlockingRequest request = BlockingRequest::run(
        QStringLiteral("doSpeakerDiarization"),
        [&](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::doSpeakerDiarization(audioMd5, subMd5, score, success, failure);
        },
        m_serverWaitLimitMs);
    if (!self)
        return end();
    if (!request.succeeded) {
        if (!request.text.isEmpty())
            inform(request.text);
        if (self)
            inform(tr("Call doSpeakerDiarization fail!"));
        return end();
    }
    if (stopSeen())
        return end();

    QPointer<SpeakerDiarizationResultCheck> check =
        new SpeakerDiarizationResultCheck(5000, audioMd5, subMd5, score, this);
    MediaTask::instance()->exec(
        [check](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            QObject::connect(check, &SpeakerDiarizationResultCheck::finished, &loop,
                             &QEventLoop::quit);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &loop,
                             &QEventLoop::quit);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, check,
                             &SpeakerDiarizationResultCheck::stop);
            check->start();
        },
        -1, nullptr, m_terminater);
    if (!self || !check)
        return end();
    const QJsonArray results = check->result();
    check->stop();
    check->deleteLater();
    if (stopSeen())
        return end();
    if (results.size() != items.size()) {
        inform(tr("Speaker diarization check error!"));
        return end();
    }
    applyResults(results, items, presetCharacterDlgs);
    if (!self)
        return end();
    setRunStage(4);
    end();
}

void GenerateDubVoiceActorDialog::fillCloneRecords(SubCtx::SubtitleDialog& line,
                                                   const SubCtx::VoiceCharacter& vc)
{
    for (SubCtx::DubData* record : {&line.cloneTrans, &line.cloneOrigin}) {
        record->voiceId = vc.track.voiceId;
        record->styleCode = vc.track.cloneUpdateMd5;
        if (record->voiceId.isEmpty())
            record->status = 0;
        else if (record->status == 0)
            record->status = 1;
    }
}

void GenerateDubVoiceActorDialog::applyResults(const QJsonArray& results,
                                               const QMap<int, QPair<int, int>>& items,
                                               const PresetLines& presetCharacterDlgs)
{
    QMap<QPair<int, int>, SubCtx::SubtitleDialog> lineMap;
    for (const SubCtx::SubtitleDialog& line : collectAllLines())
        lineMap.insert(qMakePair(line.start, line.end), line);
    QSet<QString> presetNames;
    for (const QString& name : presetCharacterDlgs)
        presetNames.insert(name);
    const SubCtx::SubtitleData document =
        m_model ? m_model->documentInfo() : SubCtx::SubtitleData();
    QSet<QString> assigned;
    QList<SubCtx::SubtitleDialog> newDlgDatas;
    for (const QJsonValue& value : results) {
        const QJsonObject result = value.toObject();
        const QString avatar = result.value(QStringLiteral("avatar")).toString();
        const int index = result.value(QStringLiteral("index")).toInt(-1);
        if (result.value(QStringLiteral("result")).toInt() != 1 || !items.contains(index))
            continue;
        const QPair<int, int> range = items.value(index);
        if (!lineMap.contains(range))
            continue;
        SubCtx::SubtitleDialog line = lineMap.value(range);
        if (avatar.isEmpty())
            continue;
        assigned.insert(avatar);
        if (m_sampleMode == 1) {
            if (document.characters.contains(avatar) && presetNames.contains(avatar)
                && line.character.isEmpty() && !presetCharacterDlgs.contains(range)) {
                const SubCtx::VoiceCharacter vc = document.characters.value(avatar);
                line.character = vc.name;
                fillCloneRecords(line, vc);
                newDlgDatas << line;
            }
        } else if (line.character.isEmpty()) {
            line.character = avatar;
            newDlgDatas << line;
        }
    }
    if (m_sampleMode == 1) {
        for (auto it = presetCharacterDlgs.cbegin(); it != presetCharacterDlgs.cend(); ++it) {
            if (!lineMap.contains(it.key()))
                continue;
            SubCtx::SubtitleDialog line = lineMap.value(it.key());
            const SubCtx::VoiceCharacter vc = document.characters.value(it.value());
            line.character = vc.name;
            fillCloneRecords(line, vc);
            newDlgDatas << line;
        }
        emit modifyProjectData(newDlgDatas);
        return;
    }
    // A plain run adds the speakers it found; the characters already there keep their voices.
    SubCtx::SubtitleVoiceCharacters vcs = document.characters;
    for (const QString& name : qAsConst(assigned)) {
        if (vcs.contains(name))
            continue;
        SubCtx::VoiceCharacter vc;
        vc.name = name;
        vcs.insert(name, vc);
    }
    if (vcs.size() == document.characters.size() && newDlgDatas.isEmpty())
        return;
    emit modifySubDataVoiceCharacters(vcs, newDlgDatas);
    m_characters = vcs;
    m_table->setRowCount(0);
    for (const SubCtx::VoiceCharacter& vc : qAsConst(m_characters))
        addCharacterRow(vc, 0);
}
