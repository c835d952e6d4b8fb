// The delogo chain of the masks, the removal run with its progress and the ffplay preview.

#include "Frames/video/videowatermarkremovepage.h"

#include "Frames/video/videowatermarkmaskeditwidget.h"
#include "Frames/video/watermarkmaskeditlist.h"
#include "core/common_paths.h"
#include "media/mediatool.h"
#include "media/watermarkremovetask.h"
#include "widgets/messagewidget.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

namespace {

const QString timeFormat = QStringLiteral("hh:mm:ss,zzz");
const QColor paneGrey(QStringLiteral("#989898"));
// Progress lines are short; longer ones are not matched, so a flood cannot stall the window.
constexpr int longestProgressLine = 4096;

// Milliseconds from midnight, so "00:01:02,500" gives 62500. msecsTo returns 0 when a time is
// invalid, so text that does not match timeFormat counts as the start of the video.
int rangeMs(const QString& text)
{
    return QTime(0, 0).msecsTo(QTime::fromString(text, timeFormat));
}

// In picture mode the filters carry no time limits, so each mask counts; otherwise a mask without
// ranges is left out, which also keeps enableTerms from building an empty expression.
bool takesPart(const WatermarkMaskEditList& masks, const WatermarkMaskEdit* mask)
{
    return masks.pictureMode || mask->rangeCount() > 0;
}

// The video's inner area: one pixel from the left and top, two from the right and bottom.
QRect innerRect(QRect r, int videoWidth, int videoHeight)
{
    // Each setter moves one edge and leaves the opposite one, so the rectangle is cut, not
    // shifted. QRect::right() is the last column inside: at a width of 1920 the limit is 1918,
    // leaving columns 0 and 1919 outside, since delogo fills the area from the pixels around it.
    if (r.left() < 1)
        r.setLeft(1);
    if (r.top() < 1)
        r.setTop(1);
    if (r.bottom() > videoHeight - 2)
        r.setBottom(videoHeight - 2);
    if (r.right() > videoWidth - 2)
        r.setRight(videoWidth - 2);
    return r;
}

// between() is 1 inside its range and 0 elsewhere, and the filter is on for a non-zero sum, so
// overlapping ranges (1+1=2) work too. The mask must have at least one range.
QString enableTerms(const WatermarkMaskEdit& mask, bool preview)
{
    QStringList terms;
    for (const WatermarkMaskEdit::Range& range : mask.ranges) {
        const int start = rangeMs(range.first);
        const int end = rangeMs(range.second);
        // The preview uses whole seconds, rounded outward: 1500 to 2200 ms becomes between(t,1,3),
        // while the run gets between(t,1.5,2.2).
        if (preview)
            terms << QStringLiteral("between(t,%1,%2)").arg(start / 1000).arg((end + 999) / 1000);
        else
            terms << QStringLiteral("between(t,%1,%2)").arg(start / 1000.0).arg(end / 1000.0);
    }
    // The quotes keep the commas inside between() from being read as separators between filters.
    return QStringLiteral("enable='") + terms.join(QLatin1Char('+')) + QLatin1Char('\'');
}

} // namespace

// Makes one delogo filter per mask that takes part, joined by commas so that each works on the
// output of the one before. With no such mask the result is empty, which hasFilter reports.
QString VideoWatermarkRemovePage::filterChain(const WatermarkMaskEditList& masks, int videoWidth,
                                              int videoHeight, bool preview)
{
    QStringList filters;
    for (const WatermarkMaskEdit* mask : masks.masks) {
        if (!takesPart(masks, mask))
            continue;
        const QRect r = innerRect(mask->videoRect, videoWidth, videoHeight);
        QString filter = QStringLiteral("delogo=x=%1:y=%2:w=%3:h=%4")
                             .arg(r.left())
                             .arg(r.top())
                             .arg(r.width())
                             .arg(r.height());
        if (!masks.pictureMode)
            filter += QLatin1Char(':') + enableTerms(*mask, preview);
        filters << filter;
    }
    return filters.join(QLatin1Char(','));
}

// Whole seconds from the earliest start to the latest end, rounded as in the preview's enable
// terms. Ranges of 1500 to 2200 ms and 10000 to 12400 ms give {1, 13}; without ranges it is {0,
// 0}.
QPair<int, int> VideoWatermarkRemovePage::previewSpan(const WatermarkMaskEditList& masks)
{
    bool any = false;
    int first = 0;
    int last = 0;
    for (const WatermarkMaskEdit* mask : masks.masks) {
        if (!takesPart(masks, mask))
            continue;
        for (const WatermarkMaskEdit::Range& range : mask->ranges) {
            const int start = rangeMs(range.first) / 1000;
            const int end = (rangeMs(range.second) + 999) / 1000;
            first = any ? qMin(first, start) : start;
            last = any ? qMax(last, end) : end;
            any = true;
        }
    }
    return {first, last};
}

// The video has to be re-encoded because it is filtered, at a rate given in units of 1024 (2048000
// becomes 2000k); the audio is copied as it is. -y overwrites an existing output without asking.
QStringList VideoWatermarkRemovePage::runArguments(const QString& video, int videoBitRate,
                                                   const QString& chain, const QString& output)
{
    return {QStringLiteral("-i"), video, QStringLiteral("-vb"),
            QStringLiteral("%1k").arg(videoBitRate / 1024), QStringLiteral("-vf"), chain,
            QStringLiteral("-c:a"), QStringLiteral("copy"), QStringLiteral("-y"), output};
}

// Adds five seconds on both sides of the span, kept within the video. A span of {1, 3} in a 60000
// ms video runs from 0 to 8; -t takes a length, hence the difference.
QStringList VideoWatermarkRemovePage::previewArguments(const QString& video, const QPair<int, int>& span,
                                                       int durationMs, const QString& chain)
{
    const int start = qMax(0, span.first - 5);
    const int end = qMin(span.second + 5, durationMs / 1000);
    return {QStringLiteral("-i"), video, QStringLiteral("-ss"), QString::number(start),
            QStringLiteral("-t"), QString::number(end - start), QStringLiteral("-vf"), chain};
}

// Puts the output beside the input. completeBaseName cuts just the last suffix, so with "mkv" and
// an untranslated tag, clip.v2.mp4 becomes clip.v2_removewatermark.mkv. An empty suffix leaves the
// field as it was.
void VideoWatermarkRemovePage::setDefaultOutput(const QString& suffix)
{
    if (suffix.isEmpty())
        return;
    const QFileInfo input(videoPathEdit->text());
    outputPathEdit->setText(input.absolutePath() + QLatin1Char('/') + input.completeBaseName()
                            + tr("_removewatermark") + QLatin1Char('.') + suffix);
}

// The label also picks the rule: a path may be missing if the label equals the translated "output"
// or "subtitle output", so callers must pass those same tr() texts. The folder must exist in
// either case. The first failed test is the one shown.
bool VideoWatermarkRemovePage::checkPath(const QString& path, const QString& label)
{
    QString message;
    if (path.isEmpty())
        message = tr(" input file_path cann't be empty.");
    else if (!QFileInfo::exists(path) && label != tr("output") && label != tr("subtitle output"))
        message = tr(" input file_path does not exist.");
    else if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        message = tr(" input file_path is invalid.");
    if (message.isEmpty())
        return true;
    toast(label + message);
    return false;
}

bool VideoWatermarkRemovePage::hasFilter(const QString& chain)
{
    if (!chain.isEmpty())
        return true;
    toast(tr("No mask has a time range."));
    return false;
}

void VideoWatermarkRemovePage::on_startRemoveWatermark_clicked()
{
    const QString video = videoPathEdit->text();
    const QString typed = outputPathEdit->text();
    // An empty field stays empty so that checkPath reports it as such.
    const QString output = typed.isEmpty() ? typed : QFileInfo(typed).absoluteFilePath();
    if (!checkPath(video, tr("video")) || !checkPath(output, tr("output")))
        return;
    if (videoWidth <= 0 || videoHeight <= 0) {
        toast(tr("video") + tr(" input file_path is invalid."));
        return;
    }
    const QString chain = filterChain(*maskWidget->maskList(), videoWidth, videoHeight, false);
    if (!hasFilter(chain))
        return;
    const int bitRate = MediaTool::mediaInfo(video).value(MediaTool::VideoBitRate).toInt();
    clearMessage();
    runTask = new WatermarkRemoveTask(this, Common::toolPath(QStringLiteral("ffmpeg")),
                                      {runArguments(video, bitRate, chain, output)});
    startRemoveWatermark->setEnabled(false);
    infoMessage(QStringLiteral("Start Remove Watermark."));
    // Both signals are connected before start() so that nothing sent early is lost. Type 2 is
    // parsed for duration and progress, type 3 is shown as an error, and unlisted types are
    // dropped.
    connect(runTask, &WatermarkRemoveTask::notify, this, [this](int type, const QString& info) {
        switch (type) {
        case 0:
        case 1:
        case 5: infoMessage(info); break;
        case 2: onReadyReadStdErr(info); break;
        case 3:
            qDebug() << "error occured:" << info;
            errorMessage(QStringLiteral("\n\n") + info);
            break;
        default: break;
        }
    });
    connect(runTask, &WatermarkRemoveTask::exit, this, [this](int code) {
        onFinished(code);
        startRemoveWatermark->setEnabled(true);
    });
    runTask->start();
    running = true;
    // Widen just when the pane appears; a later run with the pane already open must not grow the
    // window again.
    if (makingInfoOutput->isHidden()) {
        makingInfoOutput->show();
        resize(width() + makingInfoOutput->width(), height());
    }
}

void VideoWatermarkRemovePage::on_stopRemoveWatermarkButton_clicked()
{
    if (!runTask)
        return;
    // The start button is not touched here: it comes back when the task's exit signal arrives.
    runTask->stop();
    running = false;
}

// Plays the filtered video without writing a file, so the output field is not checked. No signal
// of the task is connected, so nothing from it reaches the message pane.
void VideoWatermarkRemovePage::on_startPreviewRemoveWatermark_clicked()
{
    const QString video = videoPathEdit->text();
    if (!checkPath(video, tr("video")))
        return;
    if (videoWidth <= 0 || videoHeight <= 0) {
        toast(tr("video") + tr(" input file_path is invalid."));
        return;
    }
    const WatermarkMaskEditList& masks = *maskWidget->maskList();
    const QString chain = filterChain(masks, videoWidth, videoHeight, true);
    if (!hasFilter(chain))
        return;
    previewTask = new WatermarkRemoveTask(
        this, Common::toolPath(QStringLiteral("ffplay")),
        {previewArguments(video, previewSpan(masks), videoDurationMs, chain)});
    previewTask->start();
}

void VideoWatermarkRemovePage::appendProgressLine(const QString& line)
{
    makingInfoOutput->append(line);
    makingInfoOutput->moveCursor(QTextCursor::End);
}

// Looks for the duration in the whole chunk, then shows at most one progress line, the first that
// matches; the rest of the chunk is dropped.
void VideoWatermarkRemovePage::onReadyReadStdErr(const QString& info)
{
    static const QRegularExpression durationPattern(
        QStringLiteral("Duration: (\\d+):(\\d+):(\\d+)\\.(\\d+), start:"));
    static const QRegularExpression progressPattern(
        QStringLiteral("frame=.* fps=(.*) q=.+ size=.+ time=(.*) bitrate=.* speed=(.*)"));
    makingInfoOutput->setTextColor(paneGrey);
    const QRegularExpressionMatch duration = durationPattern.match(info);
    // The last group is taken as hundredths, hence the 10: "00:01:02.50" gives 60000 + 2000 + 500
    // = 62500 ms. previewArguments later uses this value as its end limit.
    if (duration.hasMatch()) {
        videoDurationMs = duration.captured(1).toInt() * 3600000 + duration.captured(2).toInt() * 60000
                          + duration.captured(3).toInt() * 1000 + duration.captured(4).toInt() * 10;
    }
    // ffmpeg ends its status updates with a carriage return, so splitting at newlines alone would
    // run many updates together.
    const QStringList lines = info.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.size() > longestProgressLine)
            continue;
        const QRegularExpressionMatch progress = progressPattern.match(line);
        if (!progress.hasMatch())
            continue;
        // A time such as N/A parses to an invalid QTime, whose text is empty; the line is still
        // shown.
        const QString time = QTime::fromString(progress.captured(2), QStringLiteral("hh:mm:ss.z"))
                                 .toString(QStringLiteral("hh:mm:ss.zzz"));
        appendProgressLine(tr("Current Time=%1").arg(time) + QStringLiteral(" FPS=") + progress.captured(1)
                           + QLatin1Char(' ') + tr("Speed=") + progress.captured(3).trimmed()
                           + QLatin1Char(' '));
        return;
    }
}

// Exit code 0 counts as success, 1 as failure and other codes as cancelled.
void VideoWatermarkRemovePage::onFinished(int exitCode)
{
    running = false;
    startRemoveWatermark->setEnabled(true);
    const QString s = tr("\nProcess finished exitcode=%1.").arg(exitCode);
    if (exitCode == 0) {
        makingInfoOutput->setTextColor(Qt::green);
        makingInfoOutput->append(s + tr("success."));
    } else {
        makingInfoOutput->setTextColor(Qt::red);
        makingInfoOutput->append(s + (exitCode == 1 ? tr("failed.") : tr("cancel.")));
    }
    makingInfoOutput->setTextColor(paneGrey);
    makingInfoOutput->moveCursor(QTextCursor::End);
}

// insertPlainText goes on in the current line, unlike append, so line breaks must come with the
// text, as the "\n\n" before an error does. Grey is set back for the next writer.
void VideoWatermarkRemovePage::colorMessage(const QString& info, const QColor& color)
{
    makingInfoOutput->setTextColor(color);
    makingInfoOutput->insertPlainText(info);
    makingInfoOutput->moveCursor(QTextCursor::End);
    makingInfoOutput->setTextColor(paneGrey);
}

void VideoWatermarkRemovePage::colorMessage(const QString& info)
{
    colorMessage(info, Qt::white);
}

void VideoWatermarkRemovePage::errorMessage(const QString& error)
{
    colorMessage(error, Qt::red);
}

void VideoWatermarkRemovePage::infoMessage(const QString& info)
{
    colorMessage(info, paneGrey);
}

void VideoWatermarkRemovePage::clearMessage()
{
    makingInfoOutput->clear();
    makingInfoOutput->setTextColor(paneGrey);
}
