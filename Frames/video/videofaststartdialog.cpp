/*
 * Writes a faststart copy next to each listed video, running one ffmpeg pass at a time. The
 * Process button starts a chain: processNext() picks an entry and starts its first pass, and each
 * finished signal comes back to onFFmpegWorkFinished(), which starts the next pass or moves to the
 * next entry. With "Unchanged" selected an entry takes a single stream copy; with a precision it
 * takes three passes through temporary files. The shared state is currentEntry, step and running,
 * so stopping clears running and leaves the clean-up to the next finished signal.
 */
#include "Frames/video/videofaststartdialog.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Row of "Unchanged" in the combo box. It must match that entry's position in the constructor's
// choices array, since precisionMode() compares indexes, not data.
constexpr int kUnchanged = 5;

// Builds a sibling of the entry in the same folder. Only the last suffix is dropped: "/v/a.b.mp4"
// with "_faststart.mp4" gives "/v/a.b_faststart.mp4".
QString derived(const QString& entry, const QString& ending)
{
    const QFileInfo info(entry);
    return QDir::toNativeSeparators(QDir(info.absolutePath()).filePath(info.completeBaseName() + ending));
}

} // namespace

VideoFastStartDialog::VideoFastStartDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    // A queued connection copies its arguments into an event, which needs the enum registered as a
    // meta type.
    qRegisterMetaType<QProcess::ExitStatus>();
    buildForm();
    ffmpegWork = new FFmpegWork(this);
    connect(ffmpegWork, &FFmpegWork::outputed, this, &VideoFastStartDialog::onFFmpegWorkOutputed);
    // Queued: a run that cannot start ends inside start(), and the next one must not nest.
    connect(ffmpegWork, &FFmpegWork::finished, this, &VideoFastStartDialog::onFFmpegWorkFinished,
            Qt::QueuedConnection);
    precisionCmb->setView(new QListView(precisionCmb));
    // The numbers end up as ffmpeg's -g value, the largest distance between key frames in frames,
    // so a smaller one allows finer seeking and a bigger file. "Unchanged" carries no number
    // because the stream copy doesn't read one.
    const std::pair<QString, QVariant> choices[] = {
        {tr("Extremely precise"), 3}, {tr("Very precise"), 5}, {tr("More accurate"), 10},
        {tr("Precision"), 50},        {tr("Generally accurate"), 100}, {tr("Unchanged"), QVariant()}};
    for (const auto& [text, data] : choices)
        precisionCmb->addItem(text, data);
    precisionCmb->setCurrentIndex(kUnchanged);
    // Drags and drops reach a list's viewport, not the list itself.
    fileList->viewport()->installEventFilter(this);
}

void VideoFastStartDialog::buildForm()
{
    setObjectName(QStringLiteral("VideoFastStartDialog"));
    setWindowTitle(tr("MP4/MOV faststarter"));
    resize(866, 760);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto button = [this](const char* name, const QString& text) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        made->setMinimumSize(80, 28);
        return made;
    };
    auto* top = new QHBoxLayout;
    listButtons = {button("addDirButton", tr("Add dir")), button("addFileButton", tr("Add file")),
                   button("removeButton", tr("Remove")), button("clearButton", tr("Clear"))};
    for (QPushButton* made : qAsConst(listButtons))
        top->addWidget(made);
    top->addStretch();
    layout->addLayout(top);

    fileList = new QListWidget(this);
    fileList->setObjectName(QStringLiteral("fileList"));
    fileList->setAcceptDrops(true);
    fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileList->setDragDropMode(QAbstractItemView::DropOnly);
    fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileList->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileList->setTextElideMode(Qt::ElideMiddle);
    layout->addWidget(fileList);

    auto* middle = new QHBoxLayout;
    processButton = button("processButton", tr("Process"));
    middle->addWidget(processButton);
    middle->addWidget(button("stopButton", tr("Stop")));
    middle->addStretch();
    auto* label = new QLabel(tr("Drag precisely:"), this);
    label->setObjectName(QStringLiteral("label"));
    middle->addWidget(label);
    precisionCmb = new QComboBox(this);
    precisionCmb->setObjectName(QStringLiteral("precisionCmb"));
    precisionCmb->setMinimumSize(60, 20);
    middle->addWidget(precisionCmb);
    layout->addLayout(middle);

    outputEdit = new QPlainTextEdit(this);
    outputEdit->setObjectName(QStringLiteral("outputEdit"));
    outputEdit->setReadOnly(true);
    layout->addWidget(outputEdit);
    msgLabel = new QLabel(this);
    msgLabel->setObjectName(QStringLiteral("msgLabel"));
    layout->addWidget(msgLabel);
    // Connects the on_<objectName>_clicked slots by name, so it has to come after the buttons
    // exist and are named. Renaming a button without its slot breaks the link at run time, not at
    // compile time.
    QMetaObject::connectSlotsByName(this);
}

bool VideoFastStartDialog::isMp4OrMov(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mp4") || suffix == QLatin1String("mov");
}

QString VideoFastStartDialog::outputPath(const QString& entry)
{
    // The suffix keeps its original case, so "clip.MP4" becomes "clip_faststart.MP4".
    return derived(entry, QStringLiteral("_faststart.") + QFileInfo(entry).suffix());
}

QString VideoFastStartDialog::temporaryVideoPath(const QString& entry)
{
    return derived(entry, QStringLiteral("_tmp_faststart.") + QFileInfo(entry).suffix());
}

QString VideoFastStartDialog::temporaryAudioPath(const QString& entry)
{
    return derived(entry, QStringLiteral("_faststart.wav"));
}

// Duplicates are not filtered: a path listed twice is processed twice, and the second pass
// overwrites the first result because of -y.
void VideoFastStartDialog::addFile(const QString& path)
{
    fileList->addItem(QDir::toNativeSeparators(path));
}

void VideoFastStartDialog::addFilesOfFolder(const QString& folder)
{
    for (const QFileInfo& file : Common::listFiles(folder, {QStringLiteral("*.mp4"), QStringLiteral("*.mov")}))
        addFile(file.absoluteFilePath());
}

void VideoFastStartDialog::on_addDirButton_clicked()
{
    GlobalSettings* settings = GlobalSettings::instance();
    const QString folder = Common::getExistingDirectory(this, QString(), settings->value(GlobalSettings::FaststartLastPath));
    if (folder.isEmpty())
        return;
    settings->setValue(GlobalSettings::FaststartLastPath, folder);
    addFilesOfFolder(folder);
}

void VideoFastStartDialog::on_addFileButton_clicked()
{
    GlobalSettings* settings = GlobalSettings::instance();
    const QStringList files =
        Common::getOpenFileNames(this, tr("Add mp4/mov file"), settings->value(GlobalSettings::FaststartLastPath),
                                 Common::fileFilter("Mp4MovFileFilter"));
    if (files.isEmpty())
        return;
    settings->setValue(GlobalSettings::FaststartLastPath, QFileInfo(files.first()).absolutePath());
    for (const QString& file : files)
        addFile(file);
}

bool VideoFastStartDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Accepting the enter event here is what lets a drag of files from outside go on to a drop;
    // returning true keeps the list's own handler from judging it.
    if (watched == fileList->viewport() && event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (enter->mimeData()->hasUrls()) {
            enter->acceptProposedAction();
            return true;
        }
    }
    // Rows are addressed by currentEntry during a batch, so drops add nothing while one is
    // running.
    if (watched == fileList->viewport() && event->type() == QEvent::Drop && !running) {
        for (const QUrl& url : static_cast<QDropEvent*>(event)->mimeData()->urls()) {
            const QFileInfo info(url.toLocalFile());
            if (info.isFile() && isMp4OrMov(info.filePath()))
                addFile(info.absoluteFilePath());
            else if (info.isDir())
                addFilesOfFolder(info.absoluteFilePath());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void VideoFastStartDialog::on_removeButton_clicked()
{
    if (running || fileList->selectedItems().isEmpty())
        return;
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a separate
    // list, so the deletions do not disturb the iteration.
    if (Common::questionBox(tr("Are you sure to remove?"), this))
        qDeleteAll(fileList->selectedItems());
}

void VideoFastStartDialog::on_clearButton_clicked()
{
    if (!running && Common::questionBox(tr("Are you sure to clear?"), this))
        fileList->clear();
}

// The precision box is locked along with the list buttons because precisionMode() is asked again
// after every pass; a change midway would send an entry down the other branch. The Stop button is
// left out so it stays usable.
void VideoFastStartDialog::setBatchControlsEnabled(bool enabled)
{
    for (QPushButton* button : qAsConst(listButtons))
        button->setEnabled(enabled);
    processButton->setEnabled(enabled);
    precisionCmb->setEnabled(enabled);
}

void VideoFastStartDialog::on_processButton_clicked()
{
    if (running)
        return;
    // processNext() increments before it reads, so -1 makes row 0 the first entry.
    currentEntry = -1;
    step = 0;
    running = true;
    failedEntries.clear();
    writtenFiles.clear();
    outputEdit->clear();
    setBatchControlsEnabled(false);
    processNext();
}

// Entries with another suffix get the plain stream copy even when a precision is selected.
bool VideoFastStartDialog::precisionMode(const QString& entry) const
{
    return precisionCmb->currentIndex() != kUnchanged && isMp4OrMov(entry);
}

// Records the targets before ffmpeg starts, so that removeWritten() can also delete what a failed
// or stopped run left half written.
void VideoFastStartDialog::startRun(const QStringList& arguments, const QStringList& writes)
{
    for (const QString& path : writes)
        writtenFiles.insert(path);
    ffmpegWork->setArguments(arguments);
    ffmpegWork->start();
}

void VideoFastStartDialog::processNext()
{
    ++currentEntry;
    // With two entries currentEntry goes 0, 1, 2, and 2 ends the batch. An empty list ends here at
    // once.
    if (currentEntry >= fileList->count()) {
        running = false;
        msgLabel->clear();
        setBatchControlsEnabled(true);
        QString text = tr("Process completed!");
        if (!failedEntries.isEmpty())
            text += QLatin1Char('\n') + tr("%1 files failed.").arg(failedEntries.size());
        Common::informationBox(text, tr("OK"), this);
        return;
    }
    const QString input = fileList->item(currentEntry)->text();
    msgLabel->setText(QStringLiteral("(%1/%2)").arg(currentEntry + 1).arg(fileList->count()) + tr("Processing ")
                      + QFileInfo(input).fileName() + QStringLiteral(" ..."));
    // Copying the streams without re-encoding needs only one pass, so step stays 0 for such an
    // entry.
    if (!precisionMode(input)) {
        const QString output = outputPath(input);
        startRun({"-i", input, "-vcodec", "copy", "-acodec", "copy", "-movflags", "faststart", "-y", output}, {output});
        return;
    }
    const QString audio = temporaryAudioPath(input);
    startRun({"-i", input, "-y", audio}, {audio});
}

// Deletes only paths this batch has set out to write. If a single entry is stopped during its
// audio pass, a "_faststart" file left by an earlier batch survives, because the output is not
// registered until the last pass.
void VideoFastStartDialog::removeWritten(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (writtenFiles.contains(path))
            QFile::remove(path);
    }
}

void VideoFastStartDialog::onFFmpegWorkOutputed(FFmpegWork::OutputType, const QString& content)
{
    outputEdit->appendPlainText(content);
}

// Advances the current entry, with step counting its finished passes. In precision mode 0 to 1
// starts the silent video copy, 1 to 2 starts the re-encode that joins video and audio, and 2 to 3
// cleans up and moves on. A failed pass marks the entry but does not cut the sequence short.
void VideoFastStartDialog::onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // currentEntry is -1 after a stop has been handled and equals the row count after a completed
    // batch; a finished signal arriving then has no entry to act on.
    if (currentEntry < 0 || currentEntry >= fileList->count())
        return;
    // Covers only the pass that just ended. A run ended by Stop is not counted as failed, and
    // since failedEntries is a set, an entry that fails in several passes counts once.
    const bool failed = exitCode != 0 || exitStatus != QProcess::NormalExit;
    if (failed && running)
        failedEntries.insert(currentEntry);
    const QString input = fileList->item(currentEntry)->text();
    const QString output = outputPath(input);
    const QString video = temporaryVideoPath(input);
    const QString audio = temporaryAudioPath(input);
    if (!precisionMode(input) && step == 0) {
        if (running)
            processNext();
        else
            currentEntry = -1;
        return;
    }
    // Stopped in precision mode: the chain ends here, and the files are removed only now that
    // ffmpeg has reported its end.
    if (!running) {
        removeWritten({video, audio, output});
        step = 0;
        currentEntry = -1;
        return;
    }
    ++step;
    if (step == 1) {
        startRun({"-i", input, "-vcodec", "copy", "-an", "-y", video}, {video});
        return;
    }
    if (step == 2) {
        // Choosing "Very precise" gives "-g 5", so at most five frames separate key frames.
        // Scene-cut detection is turned off with "-sc_threshold 0", while "-force_key_frames
        // source" keeps the key frames of the copied video. Only mp4 names its encoders; for mov
        // ffmpeg picks the container's defaults.
        const QString interval = QString::number(precisionCmb->currentData().toInt());
        QStringList arguments{"-i", video, "-i", audio};
        if (QFileInfo(input).suffix().toLower() == QLatin1String("mp4"))
            arguments << QStringList{"-vcodec", "libx264", "-acodec", "libfdk_aac"};
        arguments << QStringList{"-force_key_frames", "source", "-g", interval, "-sc_threshold", "0",
                                 "-movflags", "faststart", "-y", output};
        startRun(arguments, {output});
        return;
    }
    // A failed re-encode leaves a broken file at best.
    if (failed)
        removeWritten({output});
    // The intermediates go whether or not the encode succeeded. step must be back at 0 before
    // processNext(), or the next entry would skip passes.
    removeWritten({video, audio});
    step = 0;
    processNext();
}

void VideoFastStartDialog::on_stopButton_clicked()
{
    if (!Common::questionBox(tr("Are you sure to stop?"), this))
        return;
    // The finished signal is queued, so even if stop() raises it at once, the handler runs after
    // running is cleared and takes its stopped branch.
    ffmpegWork->stop();
    running = false;
    msgLabel->clear();
    setBatchControlsEnabled(true);
}
