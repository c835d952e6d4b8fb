// The workspace's output side: its wiring, and the synthesis of the dubbed audio or video from
// the checked inputs and the output form.

#include "Frames/dubbing/dubbingcontextdialog.h"

#include "ui_dubbingcontextdialog.h"

#include "Frames/dubbing/dubbingdialogedit.h"
#include "Frames/dubbing/dubbingworker.h"
#include "Frames/dubbing/dubtimingadjuster.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "core/common_files.h"
#include "core/delaytask.h"
#include "media/common_audio.h"
#include "media/ffmpegcontext.h"
#include "media/mediatool.h"
#include "media/videopreview.h"
#include "project/subtitlemakehelper.h"
#include "table/subtitlemodelbase.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformwidget.h"
#include "timeline/axispaneldub.h"
#include "widgets/dragdropproxy.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QRadioButton>
#include <QSize>
#include <QTemporaryFile>

namespace {

constexpr int kVideoCheckDelayMs = 1000;
constexpr int kVideoCodecKey = 2;
constexpr int kDurationKey = 4;
constexpr int kWidthKey = 11;
constexpr int kHeightKey = 12;
constexpr int kChannelsKey = 16;
constexpr int kSampleRateKey = 17;
const QString kAutoSaveSuffix = QStringLiteral(".~a~");

// The path a file has or would have, with links and "..", so two spellings of one file compare
// equal.
QString canonicalPath(const QString& path)
{
    if (path.trimmed().isEmpty())
        return {};
    const QFileInfo info(path.trimmed());
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

// Why no file can be made in the folder, from the system; empty when one can.
QString folderRefusal(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.output-XXXXXX"));
    return probe.open() ? QString() : probe.errorString();
}

} // namespace

void DubbingContextDialog::setUpOutput()
{
    m_videoPreview = new VideoPreview(this);
    connect(m_videoPreview, &VideoPreview::notify, this, &DubbingContextDialog::onPreviewNotify);
    connect(m_videoPreview, &VideoPreview::exit, this, &DubbingContextDialog::onPreviewExit);
    m_videoCheckDelay = new DelayTask(DelayTask::Restart, this);
    m_videoCheckDelay->setInterval(kVideoCheckDelayMs);
    m_dropProxy = new DragDropProxy(this);
    m_dropProxy->setTarget(this);
    connect(m_dropProxy, &DragDropProxy::dropTriggered, this, &DubbingContextDialog::onDropped);
    using W = DubbingWorker;
    connect(m_dubWorker, &W::eliminateVocalsFinished, this,
            &DubbingContextDialog::onEliminateVocalsFinished);
    connect(m_dubWorker, &W::replaceAudioFinished, this,
            &DubbingContextDialog::onReplaceAudioFinished);
    connect(m_dubWorker, &W::synthesisOutputUpdateStatus, this,
            &DubbingContextDialog::setProgressText);
    connect(m_dubWorker, &W::synthesisOutputFinished, this,
            &DubbingContextDialog::onSynthesisOutputFinished);
    connect(m_dubWorker, &W::synthesisTerminated, this,
            &DubbingContextDialog::onSynthesisTerminated);
    connect(m_mainTrack->waveformWidget(), &AudioWaveformWidget::waveformCreated, this,
            [this](bool loaded) {
                if (!loaded)
                    return;
                AudioWaveformWidget* main = m_mainTrack->waveformWidget();
                for (AudioWaveformItemWidget* track : qAsConst(m_separationTracks)) {
                    track->setHScale(main->hScale());
                    track->setAxisDuration(main->mediaDuration());
                }
            });
    for (AudioWaveformItemWidget* track : allTracks()) {
        connect(track->waveformWidget(), &AudioWaveformWidget::rangeChanged, this,
                [this, track] { onTrackRangeChanged(track); });
    }
    for (int i = 1; i < m_separationTracks.size(); ++i) {
        connect(m_separationTracks.at(i), &AudioWaveformItemWidget::queryTopping, this,
                [this, i] { onQueryTopping(i); });
    }
    connect(ui->playPauseBtn, &QPushButton::clicked, this, &DubbingContextDialog::onPlayPauseTrack);
    connect(ui->playRangeBtn, &QPushButton::clicked, this, &DubbingContextDialog::onPlayRangeTrack);
    connect(ui->stopBtn, &QPushButton::clicked, m_videoPreview, &VideoPreview::stop);
    connect(ui->stopBtn, &QPushButton::clicked, this, &DubbingContextDialog::stopBlockPreview);
    connect(ui->replaceSelectBtn, &QPushButton::clicked, this,
            &DubbingContextDialog::onReplaceSelected);
    connect(m_dubPanel, &AxisPanelDub::previewDub, this, &DubbingContextDialog::onPreviewDub);
    connect(m_dubPanel, &AxisPanelDub::acceptAdjustDub, this,
            &DubbingContextDialog::onAcceptProposal);
    connect(m_dubPanel, &AxisPanelDub::rejectAdjustDub, this,
            &DubbingContextDialog::onRejectProposal);
    connect(m_dubPanel, &AxisPanelDub::markDub, this, &DubbingContextDialog::onMarkProposal);
    // Step markers: every step reached stays checked.
    for (QRadioButton* marker : {ui->radioButton, ui->radioButton2, ui->radioButton3, ui->radioButton4})
        marker->setAutoExclusive(false);
    resetFixView(true);
}

void DubbingContextDialog::setFileShower(FileShower shower)
{
    m_fileShower = std::move(shower);
}

void DubbingContextDialog::setOutputButtonsEnabled(bool on)
{
    ui->synthesisOutputPushButton->setEnabled(
        on && ui->synthesisOutputPushButton->property("enable").toBool());
    ui->eliminatePushButton->setEnabled(on);
    ui->replaceSelectBtn->setEnabled(on);
}

// The worker would read the very file it writes: an output over an input is never started.
bool DubbingContextDialog::outputIsAnInput(const QString& outputPath) const
{
    const QString output = canonicalPath(outputPath);
    const QString subtitle = ui->subtitlePathEdit->text();
    const QStringList inputs{ui->videoPathEdit->text(), subtitle,
                             subtitle.trimmed().isEmpty() ? QString() : subtitle.trimmed() + kAutoSaveSuffix,
                             backgroundTrack(),
                             m_projectFilePath ? *m_projectFilePath : QString()};
    for (const QString& input : inputs) {
        if (!input.trimmed().isEmpty() && canonicalPath(input) == output)
            return true;
    }
    return false;
}

bool DubbingContextDialog::checkOutputArgs()
{
    const QString video = ui->videoPathEdit->text().trimmed();
    const QString subtitle = ui->subtitlePathEdit->text().trimmed();
    const QString output = ui->outputPathEdit->text().trimmed();
    if (!video.isEmpty() && !QFileInfo(video).isFile()) {
        toast(tr("Input video file not found!"));
        return false;
    }
    if (!subtitle.isEmpty() && !QFileInfo(subtitle).isFile()) {
        toast(tr("Subtitle file not found!"));
        return false;
    }
    if (output.isEmpty()) {
        toast(tr("Output file should not be empty!"));
        return false;
    }
    if (!Common::isMediaFile(output)) {
        toast(tr("The output file format is not supported, please edit it again!"));
        return false;
    }
    if (outputIsAnInput(output)) {
        toast(tr("The output file cannot be an input file!"));
        return false;
    }
    // Found now rather than after the whole track is made.
    const QString folder = QFileInfo(output).absolutePath();
    const QString refusal = folderRefusal(folder);
    if (!refusal.isEmpty()) {
        inform(tr("The output folder %1 cannot be written: %2").arg(QDir::toNativeSeparators(folder), refusal),
               this);
        return false;
    }
    if (QFileInfo::exists(output))
        return m_host->question(tr("The output file already exists, overwrite?"), this);
    return true;
}

bool DubbingContextDialog::checkAudioStream()
{
    const QString video = ui->videoPathEdit->text().trimmed();
    if (video.isEmpty() || m_audioStreamIndex != -1)
        return true;
    int index = -1;
    QMap<int, QVariant> probe;
    if (!Common::findAudioStreamIndex(video, index, probe)) {
        toast(tr("Failed to parse input video file!"));
        return false;
    }
    m_audioStreamIndex = index;
    m_videoInfo = probe;
    if (index == -1)
        qInfo() << "dubbing: the input video has no audio stream" << video;
    return index != -1;
}

OutputVideoArgs DubbingContextDialog::outputVideoArgs(const QString& outputPath) const
{
    OutputVideoArgs args;
    args.keepOriginalBitrate = ui->bitrateCmb->currentIndex() == ui->bitrateCmb->count() - 1;
    args.videoBitrate = ui->videoBitrateLe->text() + QLatin1Char('k');
    args.audioBitrate = ui->audioBitrateLe->text() + QLatin1Char('k');
    if (outputPath.endsWith(QLatin1String(".webm"), Qt::CaseInsensitive)) {
        const double rate = FFmpegContext::clampVorbisBitrate(
            m_videoInfo.value(kChannelsKey).toInt(), m_videoInfo.value(kSampleRateKey).toInt(),
            ui->audioBitrateLe->text().toDouble() * 1000);
        args.audioBitrate = QStringLiteral("%1k").arg(QString::number(rate / 1000, 'g'));
    }
    args.keepAspectRatio = ui->resolutionchk->checkState() == Qt::Checked;
    args.width = ui->videoWidthLe->text().toInt();
    args.height = ui->videoHeightLe->text().toInt();
    args.userWeights = ui->wtCmb->currentIndex() == 0;
    args.musicWeight = ui->musicWtLe->text().toDouble();
    args.vocalsWeight = ui->vocalsWtLe->text().toDouble();
    return args;
}

void DubbingContextDialog::on_synthesisOutputPushButton_clicked()
{
    if (!checkOutputArgs())
        return;
    resetMissingDubFiles();
    const QList<QStandardItem*> pending = checkDubItems(false);
    const QString video = ui->videoPathEdit->text().trimmed();
    const QString output = ui->outputPathEdit->text();
    if (video.isEmpty()) {
        emit synthesisAudioOutput(pending, output);
    } else {
        if (!checkAudioStream())
            return;
        m_videoInfo = MediaTool::mediaInfo(video);
        QString subtitle = ui->subtitlePathEdit->text().trimmed();
        QString made;
        QString srtStyle;
        if (!subtitle.isEmpty()) {
            if (QFileInfo::exists(subtitle + kAutoSaveSuffix))
                subtitle += kAutoSaveSuffix;
            const QString project = m_projectFilePath ? *m_projectFilePath : QString();
            const bool sameFolder =
                QFileInfo(subtitle).absolutePath() == QFileInfo(project).absolutePath();
            const QSize size(m_videoInfo.value(kWidthKey).toInt(),
                             m_videoInfo.value(kHeightKey).toInt());
            made = SubtitleMakeHelper::makeDubbedSubtitle(subtitle, srtStyle, size, true,
                                                          sameFolder, m_dubMode == 1);
            if (m_subtitleModel
                && QFileInfo(subtitle).absoluteFilePath() != QFileInfo(project).absoluteFilePath()) {
                SubCtx::SubtitleData document;
                m_subtitleModel->subtitleData(document, {});
                made = DubTimingAdjuster(document, m_dubMode).adjust(output, made);
            }
        }
        emit synthesisOutput(pending, ui->videoPathEdit->text(), backgroundTrack(),
                             m_audioStreamIndex, m_videoInfo.value(kDurationKey).toInt(),
                             m_videoInfo.value(kVideoCodecKey).toString(), made, output,
                             outputVideoArgs(output), srtStyle, false);
    }
    setOutputButtonsEnabled(false);
    m_synthesizing = true;
}

void DubbingContextDialog::on_synthesisOutputStopPushButton_clicked()
{
    setOutputButtonsEnabled(true);
    emit synthesisTerminate();
}

void DubbingContextDialog::onSynthesisOutputFinished(bool succ, const QString& outputPath)
{
    setOutputButtonsEnabled(true);
    m_synthesizing = false;
    if (!succ) {
        inform(tr("Create failure"), nullptr);
        return;
    }
    if (m_fileShower)
        m_fileShower(outputPath);
    else
        Common::showInExplorer(outputPath);
}

void DubbingContextDialog::onSynthesisTerminated()
{
    setProgressText(0, tr("Synthesis output terminated!"));
    setOutputButtonsEnabled(true);
    m_synthesizing = false;
}

void DubbingContextDialog::on_outputPathPushButton_clicked()
{
    Common::FileChooserRequest request;
    request.kind = Common::FileChooserRequest::SaveFile;
    request.parent = this;
    request.caption = tr("output file");
    request.directory = ui->outputPathEdit->text();
    request.filter = Common::fileFilter("VideoFileFilter");
    const QStringList chosen = m_host->chooseFiles(request);
    if (!chosen.isEmpty() && !chosen.first().isEmpty())
        ui->outputPathEdit->setText(QDir::toNativeSeparators(chosen.first()));
}
