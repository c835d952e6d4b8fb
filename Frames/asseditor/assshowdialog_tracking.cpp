// Line motion tracking: the line follows a region of the video. Frames are extracted on a
// worker thread, the tracker runs as a child process, and the page receives the tracked lines.

#include "Frames/asseditor/assshowdialog.h"
#include "ui_assshowdialog.h"

#include "ass/glwidget.h"
#include "ass/motionhandler.h"
#include "core/common_paths.h"
#include "document/subctx_lines.h"
#include "document/subctx_styles.h"
#include "formats/assparser.h"
#include "media/ffmpegdecode.h"
#include "media/mediatool.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_boxes.h"
#include "widgets/customprogressdialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QtConcurrent>

#include <atomic>

namespace {

const int kTrackingToolMode = 6;
// Enough of the tracker's output to explain a failure in the log.
const int kKeptOutputBytes = 64 * 1024;

} // namespace

// State of one tracking attempt, held through QSharedPointer by the lambdas of the dialog button,
// the future watcher, the worker and the process, so it lives until the last of them lets go. The
// inputs are filled once on the GUI thread before the worker starts.
struct AssShowDialog::TrackingRun {
    SubCtx::SubtitleDialog line;
    int row = 0;
    QString video;
    QString folder;
    QSize size;
    double aspect = 1;
    double fps = 25;
    // Position in script units, the PlayRes grid, while example below holds the rotated point in
    // video pixels.
    QPointF anchor;
    QPointF example;
    // Region corners as the GL widget gives them, in a -1 to 1 range with y pointing up;
    // trackerArguments turns them into pixels.
    QVector<QPointF> corners;
    int expectedFrames = 1;
    // firstFrame, lastFrame and frameTimes are filled by the extraction on the worker thread. The
    // GUI thread reads them only after the watcher reports the end, so they need no lock.
    int firstFrame = 0;
    int lastFrame = 0;
    MotionHandler::FrameTimes frameTimes;
    std::atomic<bool> cancelled{false};
    // Starts as true so that a cancel arriving before the worker has begun still leaves the folder
    // to the worker, which would otherwise create it after its removal.
    std::atomic<bool> extracting{true};
    std::atomic<bool> folderRemoved{false};
    QPointer<CustomProgressDialog> progress;
    QPointer<QProcess> process;
    QByteArray output;

    // A cancel can meet the worker's end, so both may come to remove the frames; two removals at
    // once each miss files the other took and leave the folder behind. Only the first one runs.
    void removeFolder()
    {
        // exchange sets the flag and returns its old value in one step, so of two threads arriving
        // together just one reads false.
        if (!folderRemoved.exchange(true))
            QDir(folder).removeRecursively();
    }
};

// Checks the inputs and takes a snapshot of them, then starts the chain: extractTrackingFrames,
// runTracker, onTrackerFinished. Everything that can be refused is refused before the button is
// disabled, because from then on only finishTracking enables it again.
void AssShowDialog::on_subTrackStartButton_clicked()
{
    if (ui->openGLWidget->toolMode() != kTrackingToolMode)
        return;
    auto run = QSharedPointer<TrackingRun>::create();
    const SubCtx::SubtitleData document = m_model ? m_model->documentInfo() : SubCtx::SubtitleData();
    run->video = document.videoPath;
    if (run->video.isEmpty() || !QFileInfo::exists(run->video)) {
        Common::informationBox(tr("Failed to parse input video file!"), tr("Ok"), this);
        return;
    }
    run->corners = ui->openGLWidget->regionPoints();
    if (run->corners.size() != 4) {
        Common::informationBox(tr("Error in acquiring tracking image block"), tr("Ok"), this);
        return;
    }
    const QMap<int, QVariant> info = MediaTool::mediaInfo(run->video);
    run->size = QSize(info.value(MediaTool::DisplayWidth).toInt(), info.value(MediaTool::DisplayHeight).toInt());
    run->aspect = info.value(MediaTool::SampleAspectRatio).toDouble();
    run->fps = info.value(MediaTool::FrameRate).toDouble();
    run->line = trackingLine();
    // Kept with the line because the current row may change while the run is going on; the results
    // go in after this row.
    run->row = m_currentRow;
    if (run->size.isEmpty() || run->fps <= 0 || run->line.end <= run->line.start) {
        Common::informationBox(tr("generate image fail"), tr("Ok"), this);
        return;
    }
    const QSize playRes = SubCtx::playResSize(document);
    const QString text = SubCtx::joinTexts(run->line.ext, run->line.torder == 1);
    run->anchor = anchorPoint(run->line, text, document);
    const QPointF origin = AssParser::orgPoint(text, run->anchor);
    const QPointF turned = MotionHandler::transformPoint(
        run->anchor.x(), run->anchor.y(), origin.x(), origin.y(), AssParser::frzValue(text),
        playRes.width(), playRes.height(), run->size.width(), run->size.height(), run->aspect);
    // Scales from script units to video pixels: x 640 in a 1280 wide script becomes 960 in a 1920
    // wide video.
    run->example = QPointF(turned.x() / playRes.width() * run->size.width(),
                           turned.y() / playRes.height() * run->size.height());
    // Used only to scale the progress bar. A line of 2000 ms at 25 fps gives 2 * 25 + 1 = 51
    // frames, and the lower bound of 1 keeps the percentage from dividing by zero.
    run->expectedFrames =
        qMax(1, int(double(run->line.end - run->line.start) / 1000 * run->fps + 1));
    run->folder = Common::tempPath() + QStringLiteral("/subtrack-")
                  + Common::createUuid().remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    ui->subTrackStartButton->setEnabled(false);
    extractTrackingFrames(run);
}

// A working line whose start, end and index are all 0 counts as unset, and the model's current row
// is used instead. Without a model the zero line comes back, and the caller rejects it because its
// end is not after its start.
SubCtx::SubtitleDialog AssShowDialog::trackingLine() const
{
    const SubCtx::SubtitleDialog line = workingLine();
    if ((line.start != 0 || line.end != 0 || line.index != 0) || !m_model)
        return line;
    return m_model->dialogAt(m_currentRow);
}

// Returns where the line sits in script units. An explicit position tag with two coordinates wins;
// otherwise the point is derived from the alignment and the margins.
QPointF AssShowDialog::anchorPoint(const SubCtx::SubtitleDialog& line, const QString& text,
                                   const SubCtx::SubtitleData& document)
{
    const QStringList position = AssParser::posTag(text).split(QLatin1Char(','));
    if (position.size() == 2)
        return QPointF(position.at(0).trimmed().toDouble(), position.at(1).trimmed().toDouble());
    SubCtx::SubtitleStyle style;
    document.findStyle(line.assFields.value(QStringLiteral("Style")).toString(), style);
    // A margin of 0 on the line means that the style's margin applies.
    const auto margin = [&line, &style](const char* key) {
        const int own = line.assFields.value(QLatin1String(key)).toInt();
        return own != 0 ? own : style.value(QLatin1String(key)).toInt();
    };
    const QSize playRes = SubCtx::playResSize(document);
    const int w = playRes.width();
    const int h = playRes.height();
    const QString an = line.tagProperties.value(QStringLiteral("an")).toString();
    const int left = margin("MarginL");
    const int right = w - margin("MarginR");
    const int bottom = h - margin("MarginV");
    const int top = margin("MarginV");
    // Without an alignment tag the line counts as 2, bottom centre. In a 1280x720 script with a
    // vertical margin of 10 that is (640, 710). Values outside 1 to 9 give the top left corner.
    switch (an.isEmpty() ? 2 : an.toInt()) {
    case 1: return QPointF(left, bottom);
    case 2: return QPointF(w / 2, bottom);
    case 3: return QPointF(right, bottom);
    case 4: return QPointF(left, h / 2);
    case 5: return QPointF(w / 2, h / 2);
    case 6: return QPointF(right, h / 2);
    case 7: return QPointF(left, top);
    case 8: return QPointF(w / 2, top);
    case 9: return QPointF(right, top);
    default: return QPointF(0, 0);
    }
}

void AssShowDialog::extractTrackingFrames(const QSharedPointer<TrackingRun>& run)
{
    run->progress = new CustomProgressDialog(tr("Analyzing frames ..."), this);
    run->progress->setAttribute(Qt::WA_DeleteOnClose);
    run->progress->progressBar()->setRange(0, 100);
    // The lambda has this dialog as its context, so the cancel is handled on the GUI thread,
    // whichever stage the run has reached.
    connect(run->progress->cancelButton(), &QPushButton::clicked, this,
            [this, run] { finishTracking(run, true); });
    run->progress->show();

    auto* watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, run, watcher] {
        watcher->deleteLater();
        // The cancel has already gone through finishTracking, so neither an error box nor the
        // tracker may follow.
        if (run->cancelled)
            return;
        if (!watcher->result()) {
            finishTracking(run, false);
            Common::informationBox(tr("generate image fail"), tr("Ok"), this);
            return;
        }
        runTracker(run);
    });
    QPointer<CustomProgressDialog> progress = run->progress;
    watcher->setFuture(QtConcurrent::run([run, progress] {
        QDir().mkpath(run->folder);
        const bool written = FFmpegDecode::extractFrameRange(
            run->video, run->folder, run->size, run->line.start, run->line.end, run->firstFrame,
            run->lastFrame, run->frameTimes,
            [run, progress](int n) {
                // Capped because expectedFrames is an estimate: with 51 expected, frame 52 would
                // give 101.
                const int percent = qMin(100, n * 100 / run->expectedFrames);
                // Widgets belong to the GUI thread, so the new value is queued there instead of
                // being set from the worker.
                QMetaObject::invokeMethod(progress, [progress, percent] {
                    if (progress)
                        progress->progressBar()->setValue(percent);
                }, Qt::QueuedConnection);
            },
            [run] { return run->cancelled.load(); });
        // A cancelled run has already ended on the GUI side; its frames go with the worker.
        run->extracting = false;
        // The worker clears extracting and then reads cancelled, while finishTracking sets
        // cancelled and then reads extracting. With these orders at least one side sees the
        // other's change, so the folder cannot be left to nobody. Swapping either pair would open
        // that gap.
        if (run->cancelled)
            run->removeFolder();
        return written;
    }));
}

// Builds the positional argument list, so the order is fixed: frame pattern, frame range, rate,
// aspect, four corner pairs, the example point and the three result files. It needs the frame
// range from the extraction and the paths that runTracker has just put in m_trackingFiles.
QStringList AssShowDialog::trackerArguments(const TrackingRun& run) const
{
    QStringList arguments{run.folder + QStringLiteral("/%d.jpg"), QString::number(run.firstFrame),
                          QString::number(run.lastFrame), QString::number(run.fps, 'g', 6),
                          QString::number(run.aspect, 'g', 6)};
    for (const QPointF& corner : run.corners) {
        // Maps -1..1 to pixels and flips y, since image rows count downwards. In a 1920x1080 video
        // the corner (0, 0.5) becomes (960, 270).
        arguments << QString::number(int((corner.x() + 1) * 0.5 * run.size.width()))
                  << QString::number(int((1 - corner.y()) * 0.5 * run.size.height()));
    }
    arguments << QStringLiteral("example") << QString::number(run.example.x(), 'g', 6)
              << QString::number(run.example.y(), 'g', 6);
    return arguments + m_trackingFiles;
}

void AssShowDialog::runTracker(const QSharedPointer<TrackingRun>& run)
{
    // The result files of the previous run stay on disk until this point; the list must be empty
    // before three new paths are added, as they are later read by index.
    removeTrackingFiles();
    for (int i = 0; i < 3; ++i)
        m_trackingFiles << Common::tempPath() + QStringLiteral("/temp_subtrack_")
                               + Common::createUuid() + QStringLiteral(".txt");
    const QString program = Common::toolPath(QStringLiteral("motion_estimation"));
    if (program.isEmpty()) {
        qInfo() << "The tracker program motion_estimation was not found";
        finishTracking(run, false);
        Common::informationBox(tr("Unknown error in subtitle tracking"), tr("Ok"), this);
        return;
    }
    const QStringList arguments = trackerArguments(*run);
    qInfo().noquote() << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    run->process = new QProcess(this);
    run->process->setProcessChannelMode(QProcess::MergedChannels);
    connect(run->process, &QProcess::readyRead, this, [run] {
        run->output += run->process->readAll();
        // Keeps the tail, since the last output is the part closest to a failure.
        if (run->output.size() > kKeptOutputBytes)
            run->output = run->output.right(kKeptOutputBytes);
    });
    connect(run->process, &QProcess::errorOccurred, this, [this, run](QProcess::ProcessError error) {
        // QProcess emits no finished signal when the program fails to start, so this case is
        // passed on here. Other errors are left out because a crash also emits finished, and the
        // result would be handled twice.
        if (error == QProcess::FailedToStart && !run->cancelled)
            onTrackerFinished(run);
    });
    connect(run->process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, run] {
                if (!run->cancelled)
                    onTrackerFinished(run);
            });
    run->process->start(program, arguments);
}

void AssShowDialog::onTrackerFinished(const QSharedPointer<TrackingRun>& run)
{
    // Success is judged by the first result file, not by the exit code. A failed start ends up
    // here too, as it leaves no file.
    if (!QFileInfo::exists(m_trackingFiles.value(0))) {
        qInfo().noquote() << "cmdRet:" << QString::fromLocal8Bit(run->output);
        finishTracking(run, false);
        Common::informationBox(tr("Unknown error in subtitle tracking"), tr("Ok"), this);
        return;
    }
    const SubCtx::SubtitleData document = m_model ? m_model->documentInfo() : SubCtx::SubtitleData();
    const QSize playRes = SubCtx::playResSize(document);
    const int row = run->row;
    QList<SubCtx::SubtitleDialog> lines = MotionHandler::trackDialog(
        playRes.width(), playRes.height(), int(run->anchor.x()), int(run->anchor.y()), run->line,
        MotionHandler::readFile(m_trackingFiles.at(0).toUtf8()),
        MotionHandler::readFile(m_trackingFiles.at(1).toUtf8()), run->aspect, run->frameTimes, 1,
        m_trackingFiles.at(2), [this, row](const QColor& colour, const QString& tag) {
            emit addExtTag({row}, colour, tag);
        });
    // A frame the tracker names outside the extracted ones would time its line at 0.
    for (SubCtx::SubtitleDialog& line : lines) {
        // The start is bounded first because the end is then bounded by it. For a line from 1000
        // to 3000, a returned pair of 0 and 0 becomes 1000 and 1000, never an end before its
        // start.
        line.start = qBound(run->line.start, line.start, run->line.end);
        line.end = qBound(line.start, line.end, run->line.end);
    }
    finishTracking(run, false);
    if (!lines.isEmpty())
        emit addNewLines(row + 1, lines);
    Common::informationBox(tr("Subtitle tracking completed"), tr("Ok"), this);
}

// Common end of a run for success, failure and cancel, called on the GUI thread. It stops the
// process, closes the progress dialog, removes the frames and enables the start button.
void AssShowDialog::finishTracking(const QSharedPointer<TrackingRun>& run, bool cancelled)
{
    // Must come before the check of extracting below, as the worker relies on this order.
    if (cancelled)
        run->cancelled = true;
    if (run->process) {
        // Disconnected before the kill, whose finished signal would otherwise lead back into
        // onTrackerFinished.
        run->process->disconnect(this);
        run->process->kill();
        // Gives the killed tracker up to a second to exit, so that it no longer holds frames open
        // when the folder is removed.
        run->process->waitForFinished(1000);
        run->process->deleteLater();
    }
    if (run->progress)
        run->progress->close();
    // While the worker still writes, it removes the folder itself once it stops.
    if (!run->extracting)
        run->removeFolder();
    ui->subTrackStartButton->setEnabled(true);
}

void AssShowDialog::removeTrackingFiles()
{
    for (const QString& path : qAsConst(m_trackingFiles))
        QFile::remove(path);
    m_trackingFiles.clear();
}
