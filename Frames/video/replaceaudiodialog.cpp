/*
 * Collects a video, an audio file and an output path, runs ffmpeg on them and logs its messages. A
 * browsed or dropped video goes through setVideo, which also proposes the output;
 * on_startButton_clicked then reads the three fields and starts m_process. A run ends in endRun,
 * reached from onFinished or, when the program could not be started, from onErrorOccurred. The
 * state of m_process guards against a second start, while the buttons show which action is open.
 */
#include "Frames/video/replaceaudiodialog.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "media/common_mediafiles.h"
#include "media/ffmpeglaunch.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QDebug>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Adds one row of label, path field and folder button to the grid and returns the field, which the
// parent owns. The button name has to match a slot of the dialog, as "browseVideoButton" does with
// on_browseVideoButton_clicked, because the clicks are connected by name.
QLineEdit* pathRow(QGridLayout* grid, int row, const QString& text, const char* editName,
                   const char* buttonName, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(editName));
    grid->addWidget(new QLabel(text, parent), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(Common::folderButton(buttonName, parent), row, 2);
    return edit;
}

} // namespace

ReplaceAudioDialog::ReplaceAudioDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Replace audio"));
    resize(864, 545);
    setAcceptDrops(true);
    auto* grid = new QGridLayout(this);
    videoEdit = pathRow(grid, 0, tr("Video:"), "videoEdit", "browseVideoButton", this);
    audioEdit = pathRow(grid, 1, tr("Audio:"), "audioEdit", "browseAudioButton", this);
    outputEdit = pathRow(grid, 2, tr("Output:"), "outputEdit", "browseOutputButton", this);
    startButton = new QPushButton(tr("Start replace"), this);
    startButton->setObjectName(QStringLiteral("startButton"));
    stopButton = new QPushButton(tr("Stop"), this);
    stopButton->setObjectName(QStringLiteral("stopButton"));
    stopButton->setEnabled(false);
    progressLabel = new QLabel(this);
    progressLabel->setObjectName(QStringLiteral("progressLabel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progressLabel, 1);
    buttons->addWidget(startButton);
    buttons->addWidget(stopButton);
    grid->addLayout(buttons, 3, 0, 1, 3);
    processOutputEdit = new QPlainTextEdit(this);
    processOutputEdit->setObjectName(QStringLiteral("processOutputEdit"));
    processOutputEdit->setReadOnly(true);
    grid->addWidget(processOutputEdit, 4, 0, 1, 3);

    m_process = new QProcess(this);
    connect(m_process, &QProcess::started, this, &ReplaceAudioDialog::onStarted);
    // Where Qt also declares finished(int), a plain member pointer would be ambiguous; qOverload
    // picks the signal that carries the exit status.
    connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &ReplaceAudioDialog::onFinished);
    connect(m_process, &QProcess::errorOccurred, this, &ReplaceAudioDialog::onErrorOccurred);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ReplaceAudioDialog::onReadyReadStdOut);
    connect(m_process, &QProcess::readyReadStandardError, this, &ReplaceAudioDialog::onReadyReadStdErr);

    auto* proxy = new DragDropProxy(this);
    proxy->setTarget(this);
    connect(proxy, &DragDropProxy::dropTriggered, this, [this](QDropEvent* event) {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (urls.isEmpty())
            return;
        const QString path = QDir::toNativeSeparators(urls.first().toLocalFile());
        // The kind of file decides the field, wherever on the dialog it is dropped. A video also
        // renews the proposed output, an audio file changes its own field only, and other files
        // are ignored.
        if (Common::isVideoFile(path))
            setVideo(path);
        else if (Common::isAudioFile(path))
            audioEdit->setText(path);
    });
    // Has to come after the rows and buttons are built and named, since it looks for existing
    // children whose names fit the on_..._clicked slots.
    QMetaObject::connectSlotsByName(this);
}

// The order of the two -i inputs gives them the indexes 0 and 1 that the maps use: 0:0 is the
// first stream of the video, 1:0 the first of the audio file. Giving -map turns off ffmpeg's own
// choice, so no other stream reaches the output. The dialog writes nothing to the process, so
// without -y ffmpeg would wait for an answer when the output exists.
QStringList ReplaceAudioDialog::replaceArguments(const QString& video, const QString& audio,
                                                 const QString& output)
{
    return {QStringLiteral("-i"), FFmpegLaunch::fileArgument(video), QStringLiteral("-i"),
            FFmpegLaunch::fileArgument(audio), QStringLiteral("-map"), QStringLiteral("0:0"),
            QStringLiteral("-map"), QStringLiteral("1:0"), QStringLiteral("-y"),
            FFmpegLaunch::fileArgument(output)};
}

// The proposal keeps the suffix of the video and replaces whatever the output field held, so an
// output of one's own has to be chosen after the video. A path typed into the video field doesn't
// pass through here and proposes nothing.
void ReplaceAudioDialog::setVideo(const QString& path)
{
    videoEdit->setText(path);
    const QFileInfo info(path);
    outputEdit->setText(QDir::toNativeSeparators(
        Common::derivedFilePathFromInfo(info, QStringLiteral("_muxed"), info.suffix())));
}

void ReplaceAudioDialog::on_browseVideoButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("Open"), QString(),
                                                 Common::fileFilter("VideoFileFilter"));
    // An empty path means the user cancelled; the fields then keep their contents. The other two
    // browse slots do the same.
    if (!path.isEmpty())
        setVideo(QDir::toNativeSeparators(path));
}

void ReplaceAudioDialog::on_browseAudioButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("Open"), QString(),
                                                 Common::fileFilter("AudioFileFilter"));
    if (!path.isEmpty())
        audioEdit->setText(QDir::toNativeSeparators(path));
}

void ReplaceAudioDialog::on_browseOutputButton_clicked()
{
    const QString path = Common::getSaveFileName(this, tr("Save"), QString(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        outputEdit->setText(QDir::toNativeSeparators(path));
}

void ReplaceAudioDialog::on_startButton_clicked()
{
    const QString video = videoEdit->text();
    const QString audio = audioEdit->text();
    const QString output = outputEdit->text();
    // Only empty fields are caught here. A path that doesn't exist is left to ffmpeg, whose
    // message then appears in the log.
    if (video.isEmpty() || audio.isEmpty() || output.isEmpty()) {
        Common::informationBox(tr("Please input file path!"), tr("OK"), this);
        return;
    }
    // Covers the Starting state as well as Running, and comes before the log is cleared so that a
    // run in progress keeps its messages.
    if (m_process->state() != QProcess::NotRunning)
        return;
    processOutputEdit->clear();
    // The buttons change before start(), because a failed start may be reported from inside that
    // call. endRun would then already have restored them, and changing them afterwards would leave
    // Start disabled.
    startButton->setEnabled(false);
    stopButton->setEnabled(true);
    m_process->start(Common::toolPath(QStringLiteral("ffmpeg")), replaceArguments(video, audio, output),
                     QIODevice::ReadWrite);
}

// Killing gives ffmpeg no chance to complete the output, so a partial file may remain. The process
// then finishes with CrashExit, and onFinished logs the run as an error and resets the buttons.
void ReplaceAudioDialog::on_stopButton_clicked()
{
    if (m_process->state() == QProcess::Running)
        m_process->kill();
}

void ReplaceAudioDialog::endRun(const QString& result)
{
    startButton->setEnabled(true);
    stopButton->setEnabled(false);
    progressLabel->clear();
    processOutputEdit->appendPlainText(result);
}

void ReplaceAudioDialog::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    endRun(exitCode == 0 && exitStatus == QProcess::NormalExit ? tr("Replace completed.")
                                                               : tr("Replace error."));
}

// A program that never started reports no finish; the dialog ends the run itself.
void ReplaceAudioDialog::onErrorOccurred(QProcess::ProcessError error)
{
    // After a crash QProcess also emits finished, and the other errors don't end the process by
    // themselves. Acting on them here would end the run twice or too early.
    if (error != QProcess::FailedToStart)
        return;
    // FailedToStart has the value 0, so this line reads "errorOccurred, code:0".
    processOutputEdit->appendPlainText(QStringLiteral("errorOccurred, code:") + QString::number(int(error)));
    endRun(tr("Replace error."));
}

void ReplaceAudioDialog::onReadyReadStdErr()
{
    // ffmpeg writes its progress and messages to standard error. appendPlainText begins a new
    // paragraph by itself, so a line break left at the end would show as an empty line.
    const QString text = QString::fromUtf8(m_process->readAllStandardError()).trimmed();
    qDebug() << text;
    processOutputEdit->appendPlainText(text);
}
