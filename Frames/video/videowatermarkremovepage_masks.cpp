// The page's player, still frame, video information, mask geometry and time ranges.

#include "Frames/video/videowatermarkremovepage.h"

#include "Frames/linedialogs/loadframeinfoprogressdialog.h"
#include "Frames/video/videowatermarkmaskeditwidget.h"
#include "Frames/video/watermarkmaskeditlist.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "document/subctx_time.h"
#include "media/common_audio.h"
#include "player/bakaplayer.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/subtitletimeedit.h"
#include "widgets/trackslider.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// Ranges are stored in the masks as text in this format and parsed back with it, as are the two
// time edits. Changing it in one place alone would make QTime::fromString return invalid times.
const QString timeFormat = QStringLiteral("hh:mm:ss,zzz");
// Item data roles for the start and end as QTime, so a double click need not parse the row's
// translated text. Custom roles have to lie at or above Qt::UserRole, which is 256.
constexpr int startRole = 5000;
// Pixels a mask leaves free across the frame: one before it, two after it.
constexpr int kFrameMargins = 3;
constexpr int endRole = 5001;

// Counts from midnight, so 83500 ms becomes 00:01:23,500.
QString timeText(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(ms)).toString(timeFormat);
}

QString screenshotFolder()
{
    return Common::dataRootPath() + QStringLiteral("/screenshot");
}

} // namespace

void VideoWatermarkRemovePage::setPlayerShown(bool shown)
{
    videoPlayer->setVisible(shown);
    maskFrame->setVisible(!shown);
}

// The button is checked while the video plays, hence the negation; its tooltip names what the next
// click does.
void VideoWatermarkRemovePage::showPauseState(bool paused)
{
    playPauseButton->setChecked(!paused);
    playPauseButton->setToolTip(paused ? tr("play") : tr("pause"));
    setPlayerShown(!paused);
}

// The mask editor takes the picture once the player has written it (`showScreenshot`).
void VideoWatermarkRemovePage::takeScreenshot()
{
    const QString folder = screenshotFolder();
    Common::clearDirectory(folder);
    // Comes after the clearing, so the folder exists when the player writes even if the clearing
    // removed it.
    QDir().mkpath(folder);
    videoPlayer->setScreenshotDirectory(folder);
    // The name is fixed because showScreenshot loads exactly this one with .jpg added; the two
    // have to stay in step.
    videoPlayer->setScreenshotTemplate(QStringLiteral("watermark_screenshot"));
    videoPlayer->screenshot(false);
}

void VideoWatermarkRemovePage::showScreenshot()
{
    maskWidget->setImage(screenshotFolder() + QStringLiteral("/watermark_screenshot.jpg"));
}

// Takes a new still only when the still is on view and the position has moved, for example after a
// frame step while paused. Without the position check each call at the same frame would clear the
// folder and write the same picture again.
void VideoWatermarkRemovePage::refreshScreenshot()
{
    if (!videoPlayer->isLoaded() || !maskFrame->isVisible()
        || videoPlayer->currentTime() == lastScreenshotPos)
        return;
    lastScreenshotPos = videoPlayer->currentTime();
    takeScreenshot();
}

void VideoWatermarkRemovePage::on_playPauseButton_clicked()
{
    // Tests the state before playPause toggles it: paused here means playback is about to start,
    // so the player comes forward. Otherwise the video is about to pause and a still is requested
    // before the player is hidden.
    if (videoPlayer->isPaused()) {
        setPlayerShown(true);
    } else {
        // Recorded here so that refreshScreenshot does not take a second picture of the same
        // position.
        lastScreenshotPos = videoPlayer->currentTime();
        takeScreenshot();
        setPlayerShown(false);
    }
    playPauseButton->setEnabled(true);
    videoPlayer->playPause();
    videoPlayer->showVideoPage();
    // Read again after the toggle, so the button shows the state the player reports rather than
    // the click's own checked state.
    playPauseButton->setChecked(!videoPlayer->isPaused());
}

void VideoWatermarkRemovePage::onPaused(bool p)
{
    playPauseButton->setEnabled(true);
    showPauseState(p);
}

void VideoWatermarkRemovePage::onVideoPlayed()
{
    playPauseButton->setEnabled(true);
    videoTracker->setEnabled(true);
    videoTracker->setRange(0, int(videoPlayer->totalTime()));
    showPauseState(videoPlayer->isPaused());
    // The last video may have left the same position behind, such as 0; without the reset
    // refreshScreenshot would skip the first still of this one.
    lastScreenshotPos = -1;
    screenshotTimer->start();
}

void VideoWatermarkRemovePage::onVideoStopped()
{
    playPauseButton->setChecked(false);
    videoTracker->setValue(0);
    videoTracker->setEnabled(false);
    videoTimeEdit->setText(QStringLiteral("00:00:00,000/00:00:00,000"));
    if (videoFrameEdit->isVisible())
        videoFrameEdit->hide();
    screenshotTimer->stop();
}

void VideoWatermarkRemovePage::onVideoTimeChanged()
{
    // While the user drags the slider, setting its value would pull the handle away from the
    // mouse. A picture has no running time to show.
    if (videoTracker->isSliderDown() || maskWidget->maskList()->pictureMode)
        return;
    videoTracker->setValue(int(videoPlayer->currentTime()));
    videoTimeEdit->setText(QStringLiteral("%1/%2").arg(timeText(videoPlayer->currentTime()),
                                                       timeText(videoPlayer->totalTime())));
    if (videoFrameEdit->isVisible())
        videoFrameEdit->setText(videoPlayer->frameCounterText());
}

void VideoWatermarkRemovePage::onForwardOneFrame() { videoPlayer->frameStep(); }
void VideoWatermarkRemovePage::onBackwardOneFrame() { videoPlayer->frameBackStep(); }

void VideoWatermarkRemovePage::onForwardFrames()
{
    // The step count is read from the settings on each call, so a changed setting applies to the
    // next step.
    videoPlayer->stepForwardFrames(GlobalSettings::instance()->value(GlobalSettings::FrameStepNumber).toInt());
}

void VideoWatermarkRemovePage::onBackwardFrames()
{
    videoPlayer->stepBackwardFrames(GlobalSettings::instance()->value(GlobalSettings::FrameStepNumber).toInt());
}

void VideoWatermarkRemovePage::onForwardOneKeyFrame() { videoPlayer->seekNextKeyFrame(); }
void VideoWatermarkRemovePage::onBackwardOneKeyFrame() { videoPlayer->seekPreviousKeyFrame(); }
void VideoWatermarkRemovePage::on_dec3sButton_clicked() { videoPlayer->seekBy(-3); }
void VideoWatermarkRemovePage::on_dec1sButton_clicked() { videoPlayer->seekBy(-1); }
void VideoWatermarkRemovePage::on_add1sButton_clicked() { videoPlayer->seekBy(1); }
void VideoWatermarkRemovePage::on_add3sButton_clicked() { videoPlayer->seekBy(3); }

void VideoWatermarkRemovePage::on_seekToStartButton_clicked()
{
    videoPlayer->seek(SubCtx::parseTime(startTimeLineEdit->text()));
}

void VideoWatermarkRemovePage::on_seekToEndButton_clicked()
{
    videoPlayer->seek(SubCtx::parseTime(endTimeLineEdit->text()));
}

void VideoWatermarkRemovePage::on_curTimeToStartButton_clicked()
{
    startTimeLineEdit->setValue(int(videoPlayer->currentTime()));
}

void VideoWatermarkRemovePage::on_curTimeToEndButton_clicked()
{
    endTimeLineEdit->setValue(int(videoPlayer->currentTime()));
}

void VideoWatermarkRemovePage::probeVideo(const QString& path)
{
    formatInfo.clear();
    // The probe answers later, possibly after the page has been destroyed. The guarded pointer is
    // null by then and the callback does nothing; a captured plain this would dangle.
    QPointer<VideoWatermarkRemovePage> page(this);
    Common::ffprobeJsonAsync(path, [page](const QString& json) {
        if (!page)
            return;
        // The order matters: parsing sets the size and format values, applyVideoInfo reads the
        // duration from them, and applySpinsToMask fits the mask to the new size.
        page->parseVideoInfo(json);
        page->applyVideoInfo();
        page->applySpinsToMask(true);
    });
}

void VideoWatermarkRemovePage::parseVideoInfo(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    const QJsonArray streams = document.object().value(QStringLiteral("streams")).toArray();
    // Unreadable output or an empty stream list leaves the earlier size in place.
    if (document.isEmpty() || streams.isEmpty())
        return;
    // Zeroed first so that a file with only sound does not inherit the size of the previous video.
    // videoSizeKnown is then false and masks are not rescaled.
    videoWidth = videoHeight = 0;
    for (const QJsonValue& stream : streams) {
        const QJsonObject object = stream.toObject();
        if (object.value(QStringLiteral("codec_type")).toString() == QLatin1String("video")) {
            videoWidth = object.value(QStringLiteral("width")).toInt();
            videoHeight = object.value(QStringLiteral("height")).toInt();
        }
    }
    const QJsonObject format = document.object().value(QStringLiteral("format")).toObject();
    for (auto it = format.begin(); it != format.end(); ++it)
        formatInfo.insert(it.key(), it.value().toVariant().toString());
}

void VideoWatermarkRemovePage::applyVideoInfo()
{
    // The probe gives seconds as text, so "12.5" becomes 12500 ms; a missing duration gives 0.
    videoDurationMs = int(formatInfo.value(QStringLiteral("duration")).toDouble() * 1000);
    if (maskWidget->maskList()->pictureMode) {
        videoTimeEdit->setText(QStringLiteral("00:00:00,000/00:00:00,000"));
        return;
    }
    videoTimeEdit->setText(QStringLiteral("%1/%2").arg(QStringLiteral("00:00:00,000"),
                                                       timeText(videoDurationMs)));
    // The whole length is the default range, and it is also appended to the current mask if there
    // is one.
    addTimeRangeItem(QTime(0, 0), QTime(0, 0).addMSecs(videoDurationMs), true);
    takeScreenshot();
}

// Indexes the frames behind a modal dialog and shows the frame counter if that worked. A frame
// error still keeps the counter, after a message; with any other result, such as a cancelled load,
// the partial information is cleared and the counter hidden.
void VideoWatermarkRemovePage::loadFrameInfo(const QString& path)
{
    const QSharedPointer<VideoFrameInfo> info = videoPlayer->frameInfo();
    if (!info)
        return;
    info->setVideoFile(QDir::toNativeSeparators(path));
    LoadFrameInfoProgressDialog dialog(info, this);
    Common::execDialog(&dialog);
    const int result = dialog.loadResult();
    videoPlayer->setCachedPosition(0);
    if (result == LoadFrameInfoProgressDialog::FrameError)
        Common::informationBox(
            tr("There is an error in your video frame, please use the \"video suppression\" function to re suppress"),
            tr("OK"), this);
    if (result == LoadFrameInfoProgressDialog::Done || result == LoadFrameInfoProgressDialog::FrameError) {
        videoFrameEdit->setText(info->frameCounterText());
        videoFrameEdit->show();
        return;
    }
    info->clear();
    videoFrameEdit->clear();
    videoFrameEdit->hide();
}

// Both sizes are checked because each is a divisor: widgetRect divides by the video size,
// onUpdateMaskRect by the widget size.
bool VideoWatermarkRemovePage::videoSizeKnown()
{
    return videoWidth > 0 && videoHeight > 0 && maskWidget->width() > 0 && maskWidget->height() > 0;
}

// Gives the mask editor the largest size with the video's shape that fits the player's area, and
// centres it. For a 1920x1080 video the ratio is 0.5625: an 800x600 area is taller than that, so
// the editor becomes 800x450 at (0, 75). An 800x400 area is flatter, so the height decides and it
// becomes 711x400 at (44, 0).
void VideoWatermarkRemovePage::fitMaskWidget()
{
    // The ratio below divides by the width.
    if (videoWidth == 0)
        return;
    const int pw = videoPlayer->width();
    const int ph = videoPlayer->height();
    const double ratio = double(videoHeight) / videoWidth;
    QSize size = double(ph) / pw > ratio ? QSize(pw, int(pw * ratio)) : QSize(int(ph / ratio), ph);
    maskWidget->setFixedSize(size);
    maskWidget->move((pw - size.width()) / 2, (ph - size.height()) / 2);
}

// Scales video pixels to widget pixels and cuts fractions. With an 800x450 editor over a 1920x1080
// video, (120, 48, 240, 96) becomes about (50, 20, 100, 40). Callers make sure the video size is
// not 0.
QRect VideoWatermarkRemovePage::widgetRect(const QRect& video) const
{
    const double sx = double(maskWidget->width()) / videoWidth;
    const double sy = double(maskWidget->height()) / videoHeight;
    return QRect(int(video.left() * sx), int(video.top() * sy), int(video.width() * sx),
                 int(video.height() * sy))
        .normalized();
}

// A probe without a video stream leaves the sizes at 0; the rectangles then stay as they are.
void VideoWatermarkRemovePage::onResizeWidget()
{
    if (!videoSizeKnown())
        return;
    // Starts from videoRect, which does not depend on the window size, so repeated resizing does
    // not pile up rounding errors.
    for (WatermarkMaskEdit* mask : qAsConst(maskWidget->maskList()->masks))
        mask->rect = widgetRect(mask->videoRect);
    maskWidget->update();
}

// The inverse of widgetRect: takes a rectangle from the editor, rounds it to video pixels, and
// stores both forms in the mask. With an 800 pixel wide editor over a 1920 pixel wide video the
// factor is 2.4, so a left edge of 42 gives 100.8 and is stored as 101.
void VideoWatermarkRemovePage::onUpdateMaskRect(WatermarkMaskEdit* pEdit, const QRect& rect)
{
    if (!videoSizeKnown())
        return;
    // Each setValue can signal a change. Without the flag the first one could send a new left edge
    // with three old values back into the mask.
    syncSpinsToMask = false;
    const double fx = double(videoWidth) / maskWidget->width();
    const double fy = double(videoHeight) / maskWidget->height();
    const int left = int(rect.left() * fx + 0.5);
    const int top = int(rect.top() * fy + 0.5);
    const int width = int(rect.width() * fx + 0.5);
    const int height = int(rect.height() * fy + 0.5);
    leftSpin->setValue(left);
    topSpin->setValue(top);
    widthSpin->setValue(width);
    heightSpin->setValue(height);
    if (pEdit) {
        pEdit->rect = rect;
        pEdit->videoRect = QRect(left, top, width, height);
    }
    syncSpinsToMask = true;
}

// The mask keeps one pixel off the top and left edges and two off the right and bottom ones; a
// mask past them keeps its size where it can and moves inside.
QRect VideoWatermarkRemovePage::fittedToFrame(const QRect& mask) const
{
    // Size is limited before position, since the largest allowed left and top depend on it. In a
    // 384 pixel wide video a mask at left 380 with width 50 moves to 384 - 2 - 50 = 332 and covers
    // columns 332 to 381. Both sides need at least 4 pixels, or the upper bounds fall below 1;
    // applySpinsToMask checks that first.
    const int width = qBound(1, mask.width(), videoWidth - kFrameMargins);
    const int height = qBound(1, mask.height(), videoHeight - kFrameMargins);
    return QRect(qBound(1, mask.left(), videoWidth - 2 - width),
                 qBound(1, mask.top(), videoHeight - 2 - height), width, height);
}

void VideoWatermarkRemovePage::showMaskInSpins(const QRect& mask)
{
    syncSpinsToMask = false;
    leftSpin->setValue(mask.left());
    topSpin->setValue(mask.top());
    widthSpin->setValue(mask.width());
    heightSpin->setValue(mask.height());
    syncSpinsToMask = true;
}

// Carries typed numbers to the current mask. Values that do not fit the frame are corrected and
// written back to the spin boxes, so the numbers on show match the mask. Without a current mask
// only that correction happens.
void VideoWatermarkRemovePage::applySpinsToMask(bool repaint)
{
    if (!syncSpinsToMask)
        return;
    if (videoWidth < kFrameMargins + 1 || videoHeight < kFrameMargins + 1)
        return;
    const QRect typed(leftSpin->value(), topSpin->value(), widthSpin->value(), heightSpin->value());
    const QRect used = fittedToFrame(typed);
    // Writing back only on a difference leaves the spin boxes alone while the typed values are
    // valid.
    if (used != typed)
        showMaskInSpins(used);
    WatermarkMaskEdit* mask = maskWidget->currentMask();
    if (mask) {
        mask->videoRect = used;
        mask->rect = widgetRect(mask->videoRect);
    }
    if (repaint)
        maskWidget->repaint();
}

void VideoWatermarkRemovePage::onCreateMaskRect(WatermarkMaskEdit* pEdit)
{
    if (!pEdit)
        return;
    onUpdateMaskRect(pEdit, pEdit->rect);
    // The rows still belong to the mask that was current before; the new mask starts with one
    // range over the whole video.
    partTimeList->clear();
    // The range is added to the editor's current mask, not to pEdit, so the new mask has to be the
    // current one already.
    if (!maskWidget->maskList()->pictureMode)
        addTimeRangeItem(QTime(0, 0), QTime(0, 0).addMSecs(int(videoPlayer->totalTime())), true);
}

// Rebuilds the spin boxes and the range list from the mask switched to.
void VideoWatermarkRemovePage::onSwitchMaskRect(WatermarkMaskEdit* pEdit)
{
    if (!pEdit)
        return;
    onUpdateMaskRect(pEdit, pEdit->rect);
    partTimeList->clear();
    if (WatermarkMaskEdit* current = maskWidget->currentMask()) {
        // The ranges are already in the mask, hence toMask is false; true would append to the very
        // list this loop walks and double its entries.
        for (const WatermarkMaskEdit::Range& range : qAsConst(current->ranges))
            addTimeRangeItem(QTime::fromString(range.first, timeFormat),
                             QTime::fromString(range.second, timeFormat), false);
    }
    maskWidget->update();
}

// Adds a row and, with toMask, the matching range at the end of the current mask. A range from 5 s
// to 12.5 s reads "00:00:05,000-00:00:12,500, Duration:00:00:07,500" before translation.
void VideoWatermarkRemovePage::addTimeRangeItem(const QTime& start, const QTime& end, bool toMask)
{
    const QString text = start.toString(timeFormat) + QLatin1Char('-') + end.toString(timeFormat)
                         + QStringLiteral(", ") + tr("Duration:")
                         + QTime(0, 0).addMSecs(start.msecsTo(end)).toString(timeFormat);
    auto* item = new QListWidgetItem(text, partTimeList);
    item->setData(startRole, start);
    item->setData(endRole, end);
    if (toMask && maskWidget->currentMask())
        maskWidget->currentMask()->appendRange(start.toString(timeFormat), end.toString(timeFormat));
}

bool VideoWatermarkRemovePage::readTimeEdits(QTime& start, QTime& end)
{
    start = QTime::fromString(startTimeLineEdit->text(), timeFormat);
    end = QTime::fromString(endTimeLineEdit->text(), timeFormat);
    // An unreadable time gives an invalid QTime, for which msecsTo returns 0, so this one test
    // turns away bad text as well as equal or reversed times.
    if (start.msecsTo(end) > 0)
        return true;
    toast(tr("end time must greater than start time"));
    return false;
}

void VideoWatermarkRemovePage::on_timeAppendButton_clicked()
{
    QTime start;
    QTime end;
    if (readTimeEdits(start, end))
        addTimeRangeItem(start, end, true);
}

void VideoWatermarkRemovePage::on_timeModifyButton_clicked()
{
    const QList<QListWidgetItem*> selected = partTimeList->selectedItems();
    QTime start;
    QTime end;
    // The selection is tested first, so a click with no row selected ends quietly instead of
    // complaining about the times.
    if (selected.isEmpty() || !readTimeEdits(start, end))
        return;
    // Only the first selected row changes; its text has to be built the same way as in
    // addTimeRangeItem.
    QListWidgetItem* item = selected.first();
    item->setText(start.toString(timeFormat) + QLatin1Char('-') + end.toString(timeFormat)
                  + QStringLiteral(", ") + tr("Duration:")
                  + QTime(0, 0).addMSecs(start.msecsTo(end)).toString(timeFormat));
    item->setData(startRole, start);
    item->setData(endRole, end);
    if (WatermarkMaskEdit* mask = maskWidget->currentMask())
        mask->replaceRange(partTimeList->row(item), start.toString(timeFormat), end.toString(timeFormat));
}

void VideoWatermarkRemovePage::on_timeRemoveButton_clicked()
{
    // Without a current mask the rows stay, since there are no ranges to remove along with them.
    WatermarkMaskEdit* mask = maskWidget->currentMask();
    if (!mask)
        return;
    // Highest rows first, so the rows of the others still name their ranges.
    QList<int> rows;
    // Row numbers are collected before anything is deleted, because the item pointers must not be
    // used after that.
    for (QListWidgetItem* item : partTimeList->selectedItems())
        rows << partTimeList->row(item);
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : qAsConst(rows)) {
        // takeItem hands ownership to the caller, so the item has to be deleted here.
        delete partTimeList->takeItem(row);
        mask->removeRange(row);
    }
}

void VideoWatermarkRemovePage::on_timeClearButton_clicked()
{
    partTimeList->clear();
    if (WatermarkMaskEdit* mask = maskWidget->currentMask())
        mask->clearRanges();
}

void VideoWatermarkRemovePage::on_partTimeList_itemDoubleClicked(QListWidgetItem* item)
{
    // The edits take milliseconds, so each stored QTime is turned into its distance from midnight.
    startTimeLineEdit->setValue(QTime(0, 0).msecsTo(item->data(startRole).toTime()));
    endTimeLineEdit->setValue(QTime(0, 0).msecsTo(item->data(endRole).toTime()));
}
