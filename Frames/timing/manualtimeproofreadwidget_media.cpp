// The pictures of the sound under the timeline: the audio tracks of the loaded video, one audio
// extraction feeding the waveform and the spectrum drawing side by side, and one message for the
// outcome of both. One generation at a time, numbered: a reset kills its jobs and raises the
// number, and every report of an older number is dropped.

#include "Frames/timing/manualtimeproofreadwidget.h"

#include "ui_manualtimeproofreadwidget.h"

#include "core/common_paths.h"
#include "media/mediatool.h"
#include "player/bakaplayer.h"
#include "project/projectmanage.h"
#include "timeline/axisimage.h"
#include "timeline/axispanelwave.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>

#include <algorithm>

namespace {

// One scale ties three things together: the zoom given to audiowaveform, the image width computed
// from the duration, and the scale passed to the panel with each image. If one of them differs,
// the picture drifts against the timeline. Ten seconds of sound take 500 pixels.
constexpr int kPixelsPerSecond = 50;
constexpr int kImageHeight = 128;
// Thirty minutes in milliseconds; it only decides which waiting message is shown.
constexpr int kLargeMediaMs = 1800000;
constexpr int kMinimumPanelMs = 60000;
constexpr int kPanelHeaderHeight = 86;
// Both item roles lie above Qt::UserRole, so they cannot collide with the text and other standard
// roles of the combo box.
constexpr int kStreamIndexRole = 5000;
constexpr int kCodecNameRole = 5001;
constexpr int kFrameWidth = 250;
constexpr int kFrameHeight = 30;

// The values carried by generateGram. Each image ends in either its loaded or its failed value,
// and onGramGenerated waits for one from each image.
enum GramReport { WavesLoaded = 1, SpectrumLoaded = 2, WavesFailed = 3, SpectrumFailed = 4 };

// The template must contain %1, which takes the timestamp id that keeps the files of successive
// runs apart.
QString tempMediaPath(const QString& nameTemplate)
{
    return QDir::toNativeSeparators(Common::tempPath() + nameTemplate.arg(Common::timestampId()));
}

} // namespace

// Builds the track list with its button and wires the whole chain: the button starts the
// extraction, its completion starts both drawing tools, each tool's end leads through takeImage to
// generateGram, and onGramGenerated closes the run. The tools are created once and reused for each
// generation, which is why late reports have to be told apart by number.
void ManualTimeProofreadWidget::buildGenerateFrame()
{
    generateOuterFrame = new QFrame(ui->axisContainer);
    generateOuterFrame->setFixedSize(kFrameWidth, kFrameHeight);
    auto* outerLayout = new QHBoxLayout(generateOuterFrame);
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    generateFrame = new QFrame(generateOuterFrame);
    generateFrame->setFixedSize(kFrameWidth, kFrameHeight);
    outerLayout->addWidget(generateFrame);
    auto* layout = new QHBoxLayout(generateFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    trackCombo = new QComboBox(generateFrame);
    trackCombo->setView(new QListView(trackCombo));
    layout->addWidget(trackCombo);
    generateButton = new QPushButton(tr("Generate waves"), generateFrame);
    generateButton->setObjectName(QStringLiteral("generateWavesButton"));
    generateButton->setFixedSize(100, kFrameHeight);
    layout->addWidget(generateButton);

    extractTool = new MediaTool(this);
    wavesProcess = new QProcess(this);
    spectrumProcess = new QProcess(this);
    connect(generateButton, &QPushButton::clicked, this,
            &ManualTimeProofreadWidget::startWaveGeneration);
    connect(this, &ManualTimeProofreadWidget::videoFileLoaded, this,
            &ManualTimeProofreadWidget::updateTrackList);
    // The panel falls back to its minimum length. With a project still open there is something
    // left to close, so the button keeps its state.
    connect(this, &ManualTimeProofreadWidget::videoFileUnloaded, this, [this] {
        resetMediaSide();
        panel->setTotalTime(kMinimumPanelMs);
        if (!projectManage->isProjectOpen())
            ui->closeButton->setEnabled(false);
    });
    connect(this, &ManualTimeProofreadWidget::projectClosed, this,
            &ManualTimeProofreadWidget::resetMediaSide);
    connect(this, &ManualTimeProofreadWidget::generateGram, this,
            &ManualTimeProofreadWidget::onGramGenerated);
    connect(extractTool, &MediaTool::completed, this, &ManualTimeProofreadWidget::onAudioExtracted);
    // Qt 5 also has a finished signal with the exit code alone, so the overload has to be named.
    connect(wavesProcess, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &ManualTimeProofreadWidget::onWavesGenerated);
    connect(spectrumProcess, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &ManualTimeProofreadWidget::onSpectrumGenerated);
    // A drawing tool that cannot start never finishes; it counts as that image's failure.
    connect(wavesProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by finished as well; reporting them here
        // would count one image twice.
        if (error == QProcess::FailedToStart)
            onWavesGenerated(-1, QProcess::CrashExit);
    });
    connect(spectrumProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onSpectrumGenerated(-1, QProcess::CrashExit);
    });
}

void ManualTimeProofreadWidget::updateTrackList()
{
    resetMediaSide();
    const MediaTool::ProbedAudio audio =
        MediaTool::probedAudio(mediaInfo.value(MediaTool::RawProbeOutput).toString());
    // When the probe lists no streams, only the reset has taken effect: the panel's length, the
    // time code and the close button stay as they were.
    if (!audio.listsStreams)
        return;
    mediaDuration = audio.durationMs;
    // A 12 second clip still gets a 60000 ms panel; a 90 second one gets its own 90000 ms.
    panel->setTotalTime(std::max(kMinimumPanelMs, mediaDuration));
    panel->setAxisFlag(-1);
    ui->labelTimeCode->clear();
    // The reset above leaves the list alone while keepCurrentVideo is set; without this clear the
    // tracks would then be listed twice.
    trackCombo->clear();
    for (const auto& [index, codec] : audio.tracks) {
        trackCombo->addItem(tr("Audio track %1: %2").arg(index).arg(codec));
        // The stream index counts all streams of the file, not just the audio ones. With a picture
        // as stream 0, the first audio track may be stream 1 while sitting in row 0, so the row
        // number cannot replace it.
        trackCombo->setItemData(trackCombo->count() - 1, index, kStreamIndexRole);
        trackCombo->setItemData(trackCombo->count() - 1, codec, kCodecNameRole);
    }
    ui->closeButton->setEnabled(true);
}

void ManualTimeProofreadWidget::resetMediaSide()
{
    // The number goes up and the extracting flag goes down before anything is stopped, so whatever
    // the stopped jobs still report is already recognised as stale.
    ++generation;
    extracting = false;
    gramReports = 0;
    wavesOk = false;
    spectrumOk = false;
    generateFrame->show();
    // A kept track list lets the user start another generation without a new probe, since
    // startWaveGeneration needs a selected track.
    if (!keepCurrentVideo)
        trackCombo->clear();
    // The spectrum of the previous video must not come back with the view switch either.
    panel->clearImages();
    extractTool->stop();
    wavesProcess->kill();
    spectrumProcess->kill();
    if (!tempAudioFile.isEmpty())
        QFile::remove(tempAudioFile);
    tempAudioFile.clear();
    ui->wavesLabel->hide();
}

// A killed process can take a moment to end, and QProcess refuses to start while it is not in the
// NotRunning state. Asking the processes themselves covers that gap after a reset.
bool ManualTimeProofreadWidget::generationRunning() const
{
    return extracting || extractTool->isRunning() || wavesProcess->state() != QProcess::NotRunning
        || spectrumProcess->state() != QProcess::NotRunning;
}

void ManualTimeProofreadWidget::startWaveGeneration()
{
    if (videoFile.isEmpty() || generationRunning() || trackCombo->currentIndex() < 0)
        return;
    mediaDuration = MediaTool::mediaDuration(videoFile);
    // 90500 ms gives 4525 pixels. The fraction is cut off, so a 19 ms file comes out as 0.
    imageWidth = int(float(mediaDuration) / 1000.0f * kPixelsPerSecond);
    // The drawing tools would be handed "-w 0"; a file of unknown length cannot be drawn.
    if (imageWidth < 1) {
        showMessage(tr("Waveform generation failure"));
        return;
    }
    const int stream = trackCombo->currentData(kStreamIndexRole).toInt();
    ui->wavesLabel->show();
    if (mediaDuration > kLargeMediaMs)
        showMessage(tr("Your sound/video is large, it will take a long time to generate, please "
                       "wait patiently!"),
                    QSize(400, 80));
    else
        showMessage(tr("Waveform is being generated, Please wait!"));
    tempAudioFile = tempMediaPath(QStringLiteral("/temp_audio_%1.flac"));
    // The chosen track alone is written as mono 16 kHz FLAC, which both drawing tools then read.
    // Stream 2 becomes "-map 0:2". Without -y ffmpeg could stop to ask before overwriting a file.
    const QStringList arguments{QStringLiteral("-i"), videoFile, QStringLiteral("-vn"),
                                QStringLiteral("-acodec"), QStringLiteral("flac"),
                                QStringLiteral("-ar"), QStringLiteral("16000"),
                                QStringLiteral("-map"), QStringLiteral("0:%1").arg(stream),
                                QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-y"),
                                tempAudioFile};
    const QString key = ui->playerWrapWidget->player()->decryptionKey();
    const QStringList keyArguments = key.isEmpty()
        ? QStringList()
        : QStringList{QStringLiteral("-decryption_key"), key};
    // The key's value stays out of the log.
    qDebug().noquote() << Common::toolPath(QStringLiteral("ffmpeg")) + QLatin1Char(' ')
            + (key.isEmpty() ? QString() : QStringLiteral("-decryption_key "))
            + arguments.join(QLatin1Char(' '));
    // Set before the start, because onAudioExtracted ignores a completion that arrives while the
    // flag is down.
    extracting = true;
    // The key is an input option that ffmpeg applies to the next -i, so it has to stand in front
    // of the other arguments.
    extractTool->setArguments(keyArguments + arguments);
    extractTool->start();
}

void ManualTimeProofreadWidget::onAudioExtracted(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (!extracting)
        return;
    extracting = false;
    qDebug() << "extract audio" << "code:" << exitCode << "exit status:" << exitStatus;
    // Neither drawing tool is started on failure, so no generateGram report will follow; the
    // message and the label are therefore handled here.
    if (exitCode != 0) {
        showMessage(tr("extract audio failure"));
        ui->wavesLabel->hide();
        QFile::remove(tempAudioFile);
        return;
    }
    wavesImageFile = tempMediaPath(QStringLiteral("/waves_%1.png"));
    // Stamped before the start, so that even a failure to start carries the current number and is
    // counted.
    wavesProcess->setProperty("generation", generation);
    startImageProcess(wavesProcess, Common::toolPath(QStringLiteral("audiowaveform")),
                      {QStringLiteral("-i"), tempAudioFile, QStringLiteral("-o"), wavesImageFile,
                       QStringLiteral("--pixels-per-second"), QString::number(kPixelsPerSecond),
                       QStringLiteral("-w"), QString::number(imageWidth), QStringLiteral("-h"),
                       QString::number(kImageHeight), QStringLiteral("--no-axis-labels"),
                       QStringLiteral("--waveform-color"), QStringLiteral("4af2a7"),
                       QStringLiteral("--background-color"), QStringLiteral("00000000")});
    spectrumImageFile = tempMediaPath(QStringLiteral("/spectrum_%1.png"));
    spectrumProcess->setProperty("generation", generation);
    // Runs beside the waveform tool on the same audio file, which must therefore stay until both
    // have reported. The legend is off because it would add margins around the spectrum, and
    // pixels would no longer match time.
    startImageProcess(spectrumProcess,
                      QDir::toNativeSeparators(Common::toolPath(QStringLiteral("ffmpeg"))),
                      {QStringLiteral("-i"), tempAudioFile, QStringLiteral("-lavfi"),
                       QStringLiteral("showspectrumpic=s=%1x%2:scale=sqrt:color=rainbow:legend=0")
                           .arg(imageWidth)
                           .arg(kImageHeight),
                       QStringLiteral("-vframes"), QStringLiteral("1"), QStringLiteral("-y"),
                       spectrumImageFile});
}

void ManualTimeProofreadWidget::startImageProcess(QProcess* process, const QString& program,
                                                  const QStringList& arguments)
{
    qDebug().noquote() << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    process->start(program, arguments, QIODevice::ReadWrite);
}

// Reached from finished and, with -1, from a failed start. A process stamped 4 that a reset kills
// reports while the number is already 5, and is dropped. An empty path tells takeImage that the
// tool failed.
void ManualTimeProofreadWidget::onWavesGenerated(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (wavesProcess->property("generation").toInt() != generation)
        return;
    qDebug() << "generate waves" << "code:" << exitCode << "exit status:" << exitStatus;
    takeImage(exitCode == 0 ? wavesImageFile : QString(), false);
}

void ManualTimeProofreadWidget::onSpectrumGenerated(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (spectrumProcess->property("generation").toInt() != generation)
        return;
    qDebug() << "generate spectrogram" << "code:" << exitCode << "exit status:" << exitStatus;
    takeImage(exitCode == 0 ? spectrumImageFile : QString(), true);
}

// Unless a reset intervenes, each call ends in one generateGram, whether the tool failed, the
// image could not be read or it reached the panel. onGramGenerated relies on that for its count.
void ManualTimeProofreadWidget::takeImage(const QString& path, bool spectrum)
{
    const int failed = spectrum ? SpectrumFailed : WavesFailed;
    if (path.isEmpty()) {
        emit generateGram(failed);
        return;
    }
    const int started = generation;
    // Reading a wide image is long work; it leaves the GUI thread.
    AxisImage::createAsync(path, imageWidth, kImageHeight, this,
                           [this, started, spectrum, failed](const AxisImage& image) {
                               // Dropped without a report: the reset has zeroed the count, and a
                               // late report would be taken for one of the new generation's.
                               if (started != generation)
                                   return;
                               if (!image.isValid()) {
                                   emit generateGram(failed);
                                   return;
                               }
                               const auto shared = QSharedPointer<AxisImage>::create(image);
                               if (spectrum)
                                   panel->setSpectrumImage(shared, kPixelsPerSecond);
                               else
                                   panel->setWaveImage(shared, kPixelsPerSecond);
                               emit generateGram(spectrum ? SpectrumLoaded : WavesLoaded);
                           });
}

// The two images may report in either order; the first report is only remembered. WavesFailed
// followed by SpectrumLoaded ends with the waveform failure message, which is also the one shown
// when both fail.
void ManualTimeProofreadWidget::onGramGenerated(int nType)
{
    if (nType == WavesLoaded || nType == WavesFailed)
        wavesOk = nType == WavesLoaded;
    else if (nType == SpectrumLoaded || nType == SpectrumFailed)
        spectrumOk = nType == SpectrumLoaded;
    else
        return;
    if (++gramReports < 2)
        return;
    if (wavesOk && spectrumOk)
        showMessage(tr("Waveform generation success"));
    else if (wavesOk)
        showMessage(tr("Spectrum generation failure"));
    else
        showMessage(tr("Waveform generation failure"));
    gramReports = 0;
    panel->update();
    // Only now are both tools done reading the audio.
    QFile::remove(tempAudioFile);
    tempAudioFile.clear();
    ui->wavesLabel->hide();
    // After any failure the frame stays, so the button can be used for another try. This check has
    // to come before the flags are cleared.
    if (wavesOk && spectrumOk)
        generateFrame->hide();
    wavesOk = false;
    spectrumOk = false;
}

// Centres the frame across the container and within the height below the panel header. In a
// container of 800 by 386 it lands at x = 275 and y = 86 + (386 - 86 - 30) / 2 = 221. A hidden
// frame is not moved, so it needs another call once it is visible.
void ManualTimeProofreadWidget::placeGenerateFrame()
{
    AxisContainer* container = ui->axisContainer;
    if (!generateOuterFrame->isVisible() || !container->axisPanel())
        return;
    generateOuterFrame->move(
        (container->width() - generateOuterFrame->width()) / 2,
        kPanelHeaderHeight
            + (container->height() - kPanelHeaderHeight - generateOuterFrame->height()) / 2);
}
