/*
 * Builds a window that packs one video with lists of audio and subtitle files by copying their
 * streams through ffmpeg, without encoding. A run takes one of two routes: a single ffmpeg in
 * m_work, or, for a .hevc video, m_pipeSource feeding a fragmented mp4 into m_pipeSink.
 * muxArguments() serves both routes and reads the form at the moment of starting. The route
 * through m_work ends in onFFmpegWorkFinished(), the piped one in onPipeFinished(), which waits
 * for both processes. isRunning() covers both routes and keeps a second run from starting, and all
 * output meets in appendLog().
 */
#include "Frames/video/videomuxdialog.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "media/common_mediafiles.h"
#include "media/ffmpeglaunch.h"
#include "project/subtitlemakehelper.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The object name is what ties a button to its on_<name>_clicked slot, so renaming one means
// renaming the other.
QPushButton* button(const char* name, const QString& text, QWidget* parent, int width = 80)
{
    return Common::namedButton(name, text, parent, QSize(width, 28));
}

// Extended selection lets the Remove buttons act on several rows at once.
QListWidget* fileList(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setFixedHeight(100);
    return list;
}

QLineEdit* pathEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedHeight(28);
    return edit;
}

// Serves the log: the processes get their arguments as lists, so the quoting here has no effect on
// what is run.
QString commandLine(const QString& program, const QStringList& arguments)
{
    QStringList words{Common::posixQuoted(program)};
    for (const QString& argument : arguments)
        words << Common::posixQuoted(argument);
    return words.join(QLatin1Char(' '));
}

} // namespace

VideoMuxDialog::VideoMuxDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_work(new FFmpegWork(this))
    , m_pipeSource(new QProcess(this))
    , m_pipeSink(new QProcess(this))
{
    setWindowTitle(tr("Video mux"));
    resize(989, 756);
    buildForm();
    connect(m_work, &FFmpegWork::outputed, this, &VideoMuxDialog::onFFmpegWorkOutputed);
    connect(m_work, &FFmpegWork::finished, this, &VideoMuxDialog::onFFmpegWorkFinished);
    connect(m_work, &FFmpegWork::errorOccurred, this, &VideoMuxDialog::onErrorOccurred);

    // Must be set before either process starts. The source's standard output then goes to the sink
    // and cannot be read here, which is why just its error channel is logged.
    m_pipeSource->setStandardOutputProcess(m_pipeSink);
    for (QProcess* process : {m_pipeSource, m_pipeSink}) {
        connect(process, &QProcess::readyReadStandardError, this, [this, process] {
            appendLog(QString::fromUtf8(process->readAllStandardError()).trimmed());
        });
        connect(process, &QProcess::errorOccurred, this, &VideoMuxDialog::onErrorOccurred);
    }
    connect(m_pipeSink, &QProcess::readyReadStandardOutput, this,
            [this] { appendLog(QString::fromUtf8(m_pipeSink->readAllStandardOutput()).trimmed()); });
    // The source's result is noted as it ends, while the sink's is read from the process in
    // onPipeFinished(). The flag is only ever raised here, so an earlier start failure is not
    // lost.
    connect(m_pipeSource, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int code, QProcess::ExitStatus status) {
                m_pipeFailed = m_pipeFailed || code != 0 || status != QProcess::NormalExit;
                onPipeFinished();
            });
    connect(m_pipeSink, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &VideoMuxDialog::onPipeFinished);

    DragDropProxy::forFirstFile(this, this, [this](const QString& path) { onDropped(path); });
    // Finds children by object name, so it has to follow buildForm(); widgets made later would not
    // be connected.
    QMetaObject::connectSlotsByName(this);
}

// The handlers are disconnected first, because killing and waiting emit signals that would
// otherwise reach a dialog being torn down. The wait is at most 1 s for each process.
VideoMuxDialog::~VideoMuxDialog()
{
    for (QProcess* process : {m_pipeSource, m_pipeSink}) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
    }
}

void VideoMuxDialog::buildForm()
{
    auto* layout = new QVBoxLayout(this);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(tr("Mux type"), this));
    m_mkvRadio = new QRadioButton(tr("mkv"), this);
    m_mkvRadio->setObjectName(QStringLiteral("mkvRadio"));
    // Set while the slots are still unconnected, so on_mkvRadio_toggled() does not run before
    // m_videoEdit exists.
    m_mkvRadio->setChecked(true);
    m_mp4Radio = new QRadioButton(tr("mp4"), this);
    m_mp4Radio->setObjectName(QStringLiteral("mp4Radio"));
    typeRow->addWidget(m_mkvRadio);
    typeRow->addWidget(m_mp4Radio);
    typeRow->addStretch();
    layout->addLayout(typeRow);

    // One labelled row with its browse button; the button's name again selects the slot, and the
    // stretch of 1 gives the edit the spare width.
    const auto pathRow = [&](const QString& label, QLineEdit* edit, const char* browse) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(label, this));
        row->addWidget(edit, 1);
        row->addWidget(Common::folderButton(browse, this));
        layout->addLayout(row);
    };
    m_videoEdit = pathEdit("videoEdit", this);
    pathRow(tr("Video file"), m_videoEdit, "browseVideoButton");

    auto* audioRow = new QHBoxLayout;
    audioRow->addWidget(new QLabel(tr("Audio"), this));
    audioRow->addWidget(button("addAudioButton", tr("Add audio"), this));
    audioRow->addWidget(button("setAudioOffsetButton", tr("Set offset"), this));
    audioRow->addWidget(button("removeAudioButton", tr("Remove"), this));
    audioRow->addWidget(button("clearAudioButton", tr("Clear"), this));
    audioRow->addStretch();
    layout->addLayout(audioRow);
    m_audioList = fileList("audioList", this);
    layout->addWidget(m_audioList);

    auto* subtitleRow = new QHBoxLayout;
    subtitleRow->addWidget(new QLabel(tr("Subtitle"), this));
    subtitleRow->addWidget(button("addSubtitleButton", tr("Add subtitle"), this));
    subtitleRow->addWidget(button("removeSubtitleButton", tr("Remove"), this));
    subtitleRow->addWidget(button("clearSubtitleButton", tr("Clear"), this));
    subtitleRow->addStretch();
    layout->addLayout(subtitleRow);
    m_subtitleList = fileList("subtitleList", this);
    layout->addWidget(m_subtitleList);

    m_outputEdit = pathEdit("outputEdit", this);
    pathRow(tr("Output file"), m_outputEdit, "browseOutputButton");

    auto* runRow = new QHBoxLayout;
    runRow->addWidget(button("startMuxButton", tr("Start mux"), this));
    runRow->addWidget(button("stopButton", tr("Stop"), this));
    runRow->addStretch();
    layout->addLayout(runRow);
    // The log is for reading only and takes the height left over by the rows above.
    m_outputInfoEdit = new QPlainTextEdit(this);
    m_outputInfoEdit->setObjectName(QStringLiteral("outputInfoEdit"));
    m_outputInfoEdit->setReadOnly(true);
    layout->addWidget(m_outputInfoEdit, 1);
}

// Inputs

void VideoMuxDialog::setVideoFile(const QString& path)
{
    // A cancelled file dialog, or a change of type before a video is chosen, arrives here as an
    // empty path and leaves both fields alone.
    if (path.isEmpty())
        return;
    m_videoEdit->setText(QDir::toNativeSeparators(path));
    // The output path is derived anew on each call, so choosing a video or switching the type
    // replaces a path typed by hand.
    const QString extension = m_mkvRadio->isChecked() ? QStringLiteral("mkv") : QStringLiteral("mp4");
    m_outputEdit->setText(QDir::toNativeSeparators(Common::derivedFilePath(path, tr("_mux"), extension)));
}

// The path and the offset in milliseconds live in the item's roles, which muxArguments() reads;
// the visible text is made from them by setAudioText(). The same file can be added more than once.
void VideoMuxDialog::addAudioFile(const QString& path)
{
    auto* item = new QListWidgetItem(m_audioList);
    item->setData(PathRole, path);
    item->setData(OffsetRole, 0);
    setAudioText(item);
}

// Unlike the audio rows, the text itself is the data here: muxArguments() reads the path back from
// it, so nothing may be added to it for display.
void VideoMuxDialog::addSubtitleFile(const QString& path)
{
    m_subtitleList->addItem(QDir::toNativeSeparators(path));
}

// An offset of -250 shows as ", advance 250 milliseconds" after the path, 250 as a delay, and 0
// adds nothing.
void VideoMuxDialog::setAudioText(QListWidgetItem* item)
{
    const int offset = item->data(OffsetRole).toInt();
    QString text = QDir::toNativeSeparators(item->data(PathRole).toString());
    if (offset != 0)
        text += tr(", %1 %2 milliseconds").arg(offset < 0 ? tr("advance") : tr("delay")).arg(qAbs(offset));
    item->setText(text);
}

// The raw stream extensions are tested by hand beside isVideoFile(), with case mattering.
// Subtitles are taken in mkv mode only, and a file that fits no branch is ignored.
void VideoMuxDialog::onDropped(const QString& path)
{
    if (Common::isVideoFile(path) || path.endsWith(QLatin1String(".hevc")) || path.endsWith(QLatin1String(".h264")))
        setVideoFile(path);
    else if (Common::isAudioFile(path))
        addAudioFile(path);
    else if (Common::isSrtAssOrProjectFile(path) && m_mkvRadio->isChecked())
        addSubtitleFile(path);
}

// A switch toggles both radio buttons, so each slot acts only on being checked and the output is
// derived once. Passing the current video through setVideoFile() again is what changes the
// extension.
void VideoMuxDialog::on_mkvRadio_toggled(bool checked)
{
    if (checked)
        setVideoFile(m_videoEdit->text());
}

// Text subtitles such as SRT and ASS cannot be stream-copied into mp4, so the list is emptied.
// Together with the mkv checks where subtitles are added, this keeps it empty in mp4 mode; going
// back to mkv does not restore it.
void VideoMuxDialog::on_mp4Radio_toggled(bool checked)
{
    if (!checked)
        return;
    m_subtitleList->clear();
    setVideoFile(m_videoEdit->text());
}

void VideoMuxDialog::on_browseVideoButton_clicked()
{
    setVideoFile(Common::getOpenFileName(this, QString(), QString(), Common::fileFilter("VideoFileFilterAllFilesFirst")));
}

void VideoMuxDialog::on_addAudioButton_clicked()
{
    const QString path =
        Common::getOpenFileName(this, QString(), QString(), Common::fileFilter("AudioFileFilterAllFilesFirst"));
    if (!path.isEmpty())
        addAudioFile(path);
}

void VideoMuxDialog::on_setAudioOffsetButton_clicked()
{
    // Works on the current row alone, even when several are selected.
    QListWidgetItem* item = m_audioList->currentItem();
    if (!item)
        return;
    QInputDialog dialog(this, Qt::Dialog | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(tr("Set offset time"));
    dialog.setLabelText(tr("Offset milliseconds, positive for delay, negative for advance:"));
    dialog.setInputMode(QInputDialog::IntInput);
    // One minute either way; the dialog opens with the row's present offset.
    dialog.setIntRange(-60000, 60000);
    dialog.setIntValue(item->data(OffsetRole).toInt());
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    // The role is written first because setAudioText() builds the text from it.
    item->setData(OffsetRole, dialog.intValue());
    setAudioText(item);
}

void VideoMuxDialog::on_removeAudioButton_clicked()
{
    Common::removeSelectedListItems(m_audioList);
}

void VideoMuxDialog::on_clearAudioButton_clicked()
{
    m_audioList->clear();
}

void VideoMuxDialog::on_addSubtitleButton_clicked()
{
    const QString path =
        Common::getOpenFileName(this, QString(), QString(), Common::fileFilter("SrtAssZvumlFileFilter"));
    if (!path.isEmpty() && m_mkvRadio->isChecked())
        addSubtitleFile(path);
}

void VideoMuxDialog::on_removeSubtitleButton_clicked()
{
    Common::removeSelectedListItems(m_subtitleList);
}

void VideoMuxDialog::on_clearSubtitleButton_clicked()
{
    m_subtitleList->clear();
}

void VideoMuxDialog::on_browseOutputButton_clicked()
{
    const QString path = Common::getSaveFileName(this, QString(), QString(), Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        m_outputEdit->setText(QDir::toNativeSeparators(path));
}

// Running

bool VideoMuxDialog::isPiped() const
{
    // Judged by the exact, case-sensitive suffix: "a.hevc" is piped, "a.h264" goes straight to
    // m_work.
    return QFileInfo(m_videoEdit->text()).suffix() == QLatin1String("hevc");
}

bool VideoMuxDialog::isRunning() const
{
    // m_pipeRunning stays set until onPipeFinished() has given its verdict, and the process states
    // cover a process that is still winding down.
    return m_work->isRunning() || m_pipeRunning || m_pipeSource->state() != QProcess::NotRunning
           || m_pipeSink->state() != QProcess::NotRunning;
}

QStringList VideoMuxDialog::pipeSourceArguments(const QString& video)
{
    // An ordinary mp4 needs seeking to complete its header, which a pipe cannot do; fragments
    // starting at keyframes let it be written in one pass.
    return {QStringLiteral("-i"), video,           QStringLiteral("-map"),     QStringLiteral("0"),
            QStringLiteral("-c:v"), QStringLiteral("copy"), QStringLiteral("-movflags"),
            QStringLiteral("isml+frag_keyframe"), QStringLiteral("-f"), QStringLiteral("mp4"),
            QStringLiteral("pipe:1")};
}

// Calls makeSubtitle() for each subtitle row, so it does more than assemble text. The order of
// inputs is video, audio, subtitles, and the numbers given to -map follow it.
QStringList VideoMuxDialog::muxArguments() const
{
    QStringList arguments{QStringLiteral("-i"),
                          isPiped() ? QStringLiteral("pipe:0") : FFmpegLaunch::fileArgument(m_videoEdit->text())};
    for (int i = 0; i < m_audioList->count(); ++i) {
        const QListWidgetItem* item = m_audioList->item(i);
        const int offset = item->data(OffsetRole).toInt();
        // These options apply to the next -i, so they must stand before it. An offset of 1500
        // gives "-itsoffset 1.5", which delays the track; -250 gives "-ss 0.25", which skips its
        // first quarter second so that the rest plays earlier.
        if (offset > 0)
            arguments << QStringLiteral("-itsoffset") << QString::number(float(offset) / 1000, 'g', 6);
        else if (offset < 0)
            arguments << QStringLiteral("-ss") << QString::number(float(-offset) / 1000, 'g', 6);
        arguments << QStringLiteral("-i") << FFmpegLaunch::fileArgument(item->data(PathRole).toString());
    }
    for (int i = 0; i < m_subtitleList->count(); ++i)
        arguments << QStringLiteral("-i")
                  << QDir::toNativeSeparators(SubtitleMakeHelper::makeSubtitle(m_subtitleList->item(i)->text(), true));
    // Two audio files and one subtitle make 4 inputs, mapped as 0 to 3. Without explicit maps
    // ffmpeg would pick a single stream of each kind and drop the other tracks.
    const int inputs = 1 + m_audioList->count() + m_subtitleList->count();
    for (int input = 0; input < inputs; ++input)
        arguments << QStringLiteral("-map") << QString::number(input);
    // -y replaces an existing output without asking; in a piped run standard input carries the
    // video, so a prompt could not be answered.
    arguments << QStringLiteral("-c:v") << QStringLiteral("copy") << QStringLiteral("-c:a") << QStringLiteral("copy")
              << QStringLiteral("-c:s") << QStringLiteral("copy") << QStringLiteral("-y")
              << FFmpegLaunch::fileArgument(m_outputEdit->text());
    return arguments;
}

void VideoMuxDialog::on_startMuxButton_clicked()
{
    if (m_videoEdit->text().isEmpty()) {
        Common::informationBox(tr("Please input a video."), tr("OK"), this);
        return;
    }
    if (m_outputEdit->text().isEmpty()) {
        Common::informationBox(tr("Please input the output file."), tr("OK"), this);
        return;
    }
    // One run at a time: the work object and the pipe are busy until it ends.
    if (isRunning())
        return;
    // Cleared after all checks, so a refused start leaves the previous log in place.
    m_outputInfoEdit->clear();
    if (isPiped()) {
        startPiped();
        return;
    }
    m_work->setArguments(muxArguments());
    m_work->start();
}

void VideoMuxDialog::startPiped()
{
    const QString ffmpeg = Common::toolPath(QStringLiteral("ffmpeg"));
    const QStringList source = pipeSourceArguments(m_videoEdit->text());
    const QStringList sink = muxArguments();
    const QString line = commandLine(ffmpeg, source) + QStringLiteral(" | ") + commandLine(ffmpeg, sink);
    qDebug() << line;
    appendLog(line);
    // Both flags are set before the processes start, because the error and finish handlers read
    // them.
    m_pipeFailed = false;
    m_pipeRunning = true;
    m_pipeSink->start(ffmpeg, sink, QIODevice::ReadWrite);
    m_pipeSource->start(ffmpeg, source, QIODevice::ReadWrite);
}

// The piped run ends when both processes have; the second one's code is the run's.
void VideoMuxDialog::onPipeFinished()
{
    // Reached at the end of each process and from onErrorOccurred(). The first call of a normal
    // run returns here as the partner is still working, and clearing m_pipeRunning below keeps the
    // verdict from being logged twice.
    if (!m_pipeRunning || m_pipeSource->state() != QProcess::NotRunning
        || m_pipeSink->state() != QProcess::NotRunning)
        return;
    m_pipeRunning = false;
    // A failure of the source or a failed start counts as well, through m_pipeFailed, even if the
    // sink exits with 0.
    const bool failed =
        m_pipeFailed || m_pipeSink->exitStatus() != QProcess::NormalExit || m_pipeSink->exitCode() != 0;
    appendLog(failed ? tr("Mux error.") : tr("Mux completed."));
}

// Serves both routes. A killed pipe process ends with a crash status, so a stopped piped run is
// logged as a mux error.
void VideoMuxDialog::on_stopButton_clicked()
{
    m_work->stop();
    for (QProcess* process : {m_pipeSource, m_pipeSink})
        if (process->state() != QProcess::NotRunning)
            process->kill();
}

void VideoMuxDialog::onFFmpegWorkOutputed(FFmpegWork::OutputType, const QString& content)
{
    appendLog(content.trimmed());
}

void VideoMuxDialog::onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    appendLog(exitCode != 0 || exitStatus != QProcess::NormalExit ? tr("Mux error.") : tr("Mux completed."));
}

// Shared by m_work and the two pipe processes, with sender() telling them apart. Errors of m_work,
// and pipe errors other than a failed start, are just logged here; the verdict is left to the
// finish handlers.
void VideoMuxDialog::onErrorOccurred(QProcess::ProcessError error)
{
    appendLog(QStringLiteral("errorOccurred, code:") + QString::number(int(error)));
    if (sender() == m_work || error != QProcess::FailedToStart)
        return;
    // A process that never started reports no finish; its partner cannot finish the job alone.
    m_pipeFailed = true;
    for (QProcess* process : {m_pipeSource, m_pipeSink})
        if (process->state() != QProcess::NotRunning)
            process->kill();
    // Needed when the partner is not running either, since no finish signal would then come. If
    // the partner is still dying, this call returns early and its finish ends the run.
    onPipeFinished();
}

void VideoMuxDialog::appendLog(const QString& text)
{
    // Callers pass trimmed chunks, which may be empty; skipping them avoids blank lines in the
    // log.
    if (text.isEmpty())
        return;
    m_outputInfoEdit->appendPlainText(text);
    // The maximum is read after the append, so the view follows the newest line.
    m_outputInfoEdit->verticalScrollBar()->setValue(m_outputInfoEdit->verticalScrollBar()->maximum());
}
