// Time slots of the character table: the slice lists, the sample audio of the video and the
// slices cut from it.

#include "Frames/voices/generatedubvoiceactordialog.h"

#include "Frames/voices/voicesamplelistwidget.h"
#include "project/common_voicecharacters.h"
#include "core/common_paths.h"
#include "core/mediatask.h"
#include "media/common_audio.h"
#include "media/ffmpegwork.h"
#include "media/mediatool.h"
#include "media/videopreview.h"
#include "table/subtitlemodelbase.h"

#include <QDir>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>

namespace {
QString commandLine(const QStringList& arguments)
{
    return Common::appDirPath() + QStringLiteral("/ffmpeg ") + arguments.join(QLatin1Char(' '));
}
} // namespace

void GenerateDubVoiceActorDialog::connectSliceList(VoiceSampleListWidget* list)
{
    connect(list, &VoiceSampleListWidget::slotRemoved, this, [this, list] {
        saveVoiceCharacters();
        const int row = rowOfSliceList(list);
        if (row >= 0)
            m_table->setRowHeight(row, list->height());
    });
    connect(list, &VoiceSampleListWidget::listenRequested, this,
            &GenerateDubVoiceActorDialog::playSlice);
    connect(list, &VoiceSampleListWidget::playRequested, this,
            [this](const SubCtx::VoiceTrackUploadContent& slot) {
                if (!slot.videoMd5.isEmpty() && slot.videoMd5 == m_videoMd5)
                    emit playRange(slot.from, slot.to);
            });
}

bool GenerateDubVoiceActorDialog::addSliceItem(int minHeight, VoiceSampleListWidget* list,
                                               const SubCtx::VoiceTrackUploadContent& slot,
                                               bool rejectDuplicate)
{
    return list->addSlot(slot, minHeight, rejectDuplicate, m_videoMd5, slicesFolder());
}

void GenerateDubVoiceActorDialog::addTimeSlot(const SubCtx::SubtitleDialog& line)
{
    const QList<QTableWidgetItem*> selected = m_table->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    VoiceSampleListWidget* list = sliceListOfRow(row);
    if (!list)
        return;
    SubCtx::VoiceTrackUploadContent slot;
    slot.videoMd5 = currentVideoMd5();
    slot.from = line.start;
    slot.to = line.end;
    if (!addSliceItem(40, list, slot, true))
        return;
    if (list->height() > m_table->rowHeight(row))
        m_table->setRowHeight(row, list->height());
    saveVoiceCharacters();
}

void GenerateDubVoiceActorDialog::updateSliceItem(VoiceSampleListWidget* list,
                                                  const SubCtx::VoiceTrackUploadContent& slot)
{
    list->updateSlot(slot, slicesFolder());
}

void GenerateDubVoiceActorDialog::updateSliceItemOfCharacter(
    const QString& name, const SubCtx::VoiceTrackUploadContent& slot)
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, CharacterColumn)->text() == name) {
            if (VoiceSampleListWidget* list = sliceListOfRow(row))
                updateSliceItem(list, slot);
            return;
        }
    }
}

void GenerateDubVoiceActorDialog::updateRow(const SubCtx::VoiceCharacter& character)
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QTableWidgetItem* nameItem = m_table->item(row, CharacterColumn);
        if (nameItem->text() != character.name)
            continue;
        nameItem->setData(VoiceActorRole, QVariant::fromValue(character.actor));
        nameItem->setData(VoiceTrackRole, QVariant::fromValue(character.track));
        m_table->item(row, ActorColumn)->setText(character.actor.voiceActor);
        if (VoiceSampleListWidget* list = sliceListOfRow(row)) {
            for (const SubCtx::VoiceTrackUploadContent& slot : character.track.samples)
                updateSliceItem(list, slot);
        }
        return;
    }
}

QString GenerateDubVoiceActorDialog::currentVideoMd5()
{
    if (m_videoMd5.isEmpty() && !m_videoPath.isEmpty() && QFileInfo::exists(m_videoPath)) {
        m_videoMd5 = Common::fileMd5(m_videoPath);
        // Slots of other videos read 0-0 once the video is known.
        refreshSliceLabels();
    }
    return m_videoMd5;
}

QString GenerateDubVoiceActorDialog::slicesFolder() const
{
    const QFileInfo project(m_projectPath ? *m_projectPath : QString());
    return QDir(project.absolutePath())
        .absoluteFilePath(project.completeBaseName() + QStringLiteral("_Detect"));
}

QString GenerateDubVoiceActorDialog::prepareSlicesFolder()
{
    const QString folder = slicesFolder();
    if (QFileInfo(folder).isDir())
        return folder;
    if (!QDir().mkpath(folder)) {
        inform(tr("Failed to generate temporary directory!"));
        return {};
    }
    return folder;
}

void GenerateDubVoiceActorDialog::refreshVideo()
{
    m_videoPath = m_model ? m_model->documentInfo().videoPath : QString();
    refreshSliceLabels();
}

void GenerateDubVoiceActorDialog::refreshSliceLabels()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (VoiceSampleListWidget* list = sliceListOfRow(row))
            list->refreshLabels(m_videoMd5);
    }
}

void GenerateDubVoiceActorDialog::playFile(const QString& path)
{
    if (QFileInfo::exists(path))
        m_preview->playFile(path);
}

void GenerateDubVoiceActorDialog::playSlice(const SubCtx::VoiceTrackUploadContent& slot)
{
    if (VoiceSampleListWidget::sliceExists(slot, slicesFolder())) {
        playFile(VoiceSampleListWidget::slicePath(slicesFolder(), slot.fileMd5));
        return;
    }
    if (m_videoPath.isEmpty() || (!slot.videoMd5.isEmpty() && slot.videoMd5 != currentVideoMd5()))
        return;
    m_preview->playRange(m_videoPath, slot.from, slot.to - slot.from);
}

bool GenerateDubVoiceActorDialog::ensureAudioStreamIndex()
{
    if (m_audioStreamIndex != -1)
        return true;
    const QString video = m_model ? m_model->documentInfo().videoPath : QString();
    QMap<int, QVariant> probe;
    if (!Common::findAudioStreamIndex(video, m_audioStreamIndex, probe)) {
        m_audioStreamIndex = -1;
        inform(tr("Failed to parse input video file!"));
        return false;
    }
    if (m_audioStreamIndex == -1) {
        inform(tr("Input video file does not contain an audio stream!"));
        return false;
    }
    return true;
}

bool GenerateDubVoiceActorDialog::runFFmpeg(const QStringList& arguments)
{
    MediaTool tool;
    tool.setArguments(arguments);
    qInfo().noquote() << commandLine(arguments);
    ++m_busy;
    QPointer<GenerateDubVoiceActorDialog> self(this);
    int code = 0;
    MediaTask::instance()->exec(
        [&tool](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            QObject::connect(&tool, &MediaTool::completed, &loop,
                             [&loop](int exitCode, QProcess::ExitStatus status) {
                                 loop.exit(status == QProcess::NormalExit ? exitCode : -1);
                             });
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &tool,
                             &MediaTool::stop);
            tool.start();
        },
        -1, &code, m_terminater);
    if (!self)
        return false;
    endBusy();
    if (m_stopRequested)
        return false;
    if (code != 0) {
        qWarning().noquote() << QStringLiteral("Failed to detach audio.");
        return false;
    }
    return true;
}

QString GenerateDubVoiceActorDialog::extractSampleAudio(const QString& video, int streamIndex)
{
    if (video.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Failed to detach audio. The input file is incorrect!");
        return {};
    }
    QDir().mkpath(Common::tempPath());
    const QString target = QDir::toNativeSeparators(
        Common::tempPath() + QStringLiteral("/temp_dub_audio_%1.flac").arg(Common::timestampId()));
    QStringList arguments = m_extraInputArgs ? m_extraInputArgs() : QStringList();
    arguments << QStringLiteral("-i") << video << QStringLiteral("-vn") << QStringLiteral("-acodec")
              << QStringLiteral("flac") << QStringLiteral("-ar") << QStringLiteral("16000")
              << QStringLiteral("-map") << QStringLiteral("0:%1").arg(streamIndex)
              << QStringLiteral("-ac") << QStringLiteral("2") << QStringLiteral("-y") << target;
    return runFFmpeg(arguments) ? target : QString();
}

void GenerateDubVoiceActorDialog::prepareAudio(const Continuation& continuation)
{
    if (m_videoPath.isEmpty() || !QFileInfo::exists(m_videoPath)) {
        inform(tr("Please set the video file first!"));
        return;
    }
    const QFileInfo video(m_videoPath);
    m_sampleAudioPath = video.absoluteDir().absoluteFilePath(video.completeBaseName()
                                                             + QStringLiteral(".flac"));
    if (prepareSlicesFolder().isEmpty())
        return;
    QPointer<GenerateDubVoiceActorDialog> self(this);
    if (!QFileInfo::exists(m_sampleAudioPath)) {
        if (!ensureAudioStreamIndex())
            return;
        const QString extracted = extractSampleAudio(m_videoPath, m_audioStreamIndex);
        if (!self)
            return;
        if (!extracted.isEmpty() && QFileInfo::exists(extracted)) {
            QFile::copy(extracted, m_sampleAudioPath);
            QFile::remove(extracted);
        }
        if (m_stopRequested)
            return;
        if (!QFileInfo::exists(m_sampleAudioPath)) {
            inform(tr("Error parsing video file!"));
            return;
        }
    }
    m_continuation = continuation;
    m_startButton->setEnabled(false);
    if (!makeSlices(m_sampleAudioPath) && self)
        m_startButton->setEnabled(true);
}

bool GenerateDubVoiceActorDialog::makeSlices(const QString& audio)
{
    if (!QFileInfo::exists(audio) || currentVideoMd5().isEmpty())
        return false;
    const QString folder = prepareSlicesFolder();
    if (folder.isEmpty())
        return false;
    const int duration = MediaTool::mediaDuration(audio);
    FFmpegWork work;
    const QString videoMd5 = m_videoMd5;
    QPointer<GenerateDubVoiceActorDialog> self(this);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        VoiceSampleListWidget* list = sliceListOfRow(row);
        for (int i = 0; list && i < list->count(); ++i) {
            SubCtx::VoiceTrackUploadContent slot = list->slotAt(i);
            const QString name = Common::audioSliceMd5(videoMd5, slot.from, slot.to, false);
            const QString target = VoiceSampleListWidget::slicePath(folder, name);
            if (!slot.videoMd5.isEmpty() && slot.videoMd5 != videoMd5)
                continue;
            if (VoiceSampleListWidget::sliceExists(slot, folder))
                continue;
            slot.videoMd5 = videoMd5;
            slot.fileMd5 = name;
            if (!QFileInfo::exists(target)) {
                const bool cut = cutSlice(work, target, audio, duration, slot.from, slot.to);
                if (!self)
                    return false;
                if (!cut) {
                    inform(tr("Create slices failure!"));
                    return false;
                }
                // A close during the cut may have removed rows.
                list = sliceListOfRow(row);
                if (!list || i >= list->count())
                    break;
            }
            list->setSlotAt(i, slot, folder);
        }
    }
    saveVoiceCharacters();
    if (m_continuation) {
        const Continuation continuation = m_continuation;
        m_continuation = nullptr;
        continuation();
    }
    return true;
}

bool GenerateDubVoiceActorDialog::cutSlice(FFmpegWork& work, const QString& target,
                                           const QString& input, int duration, int from, int to)
{
    if (from < 0 || to < from || duration < to) {
        inform(tr("Create slices range error!"));
        return false;
    }
    const QStringList arguments = Common::sliceCutArguments(input, target, duration, from, to);
    work.setArguments(arguments);
    qInfo().noquote() << commandLine(arguments);
    int code = 0;
    ++m_busy;
    QPointer<GenerateDubVoiceActorDialog> self(this);
    code = Common::execFFmpegWork(work);
    if (!self)
        return false;
    endBusy();
    if (code != 0) {
        qWarning().noquote() << work.output();
        return false;
    }
    return true;
}
