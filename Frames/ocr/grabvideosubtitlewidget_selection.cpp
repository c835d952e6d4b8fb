// The frame, the subtitle rectangle, the colour-picking crop, the zoom and the colour.

#include "Frames/ocr/grabvideosubtitlewidget.h"

#include "Frames/ocr/grabmodifysubtitlecolorcommand.h"
#include "Frames/ocr/grabmodifysubtitlerectcommand.h"
#include "Frames/ocr/rectspinsmonitor.h"
#include "Frames/ocr/scaleimagewidget.h"
#include "Frames/ocr/selectrectwidget.h"
#include "core/common_paths.h"
#include "widgets/colorbutton.h"
#include "widgets/keepaspectcontainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace {

// Upper end of the zoom; the lower end is 1, the frame at its own size.
constexpr int kMaxZoom = 4;

QString rgbText(const QColor& color)
{
    return QStringLiteral("RGB:(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

// Rounds to the nearest pixel instead of cutting: 2.5 becomes 3 and -2.5 becomes -3.
int roundHalfAway(float value)
{
    return int(std::lround(value));
}

} // namespace

QString GrabVideoSubtitleWidget::selectionPreviewPath()
{
    return Common::dataRootPath() + QStringLiteral("/ocr_detect.jpg");
}

void GrabVideoSubtitleWidget::setScreenshot(const QPixmap& screenshot)
{
    // Stored first, since the marking, the colour view and its size below all read m_screenshot. A
    // null picture, as after a screenshot that timed out, keeps the old aspect ratio, because its
    // height of 0 cannot be divided by.
    m_screenshot = screenshot;
    if (!screenshot.isNull())
        m_selectRectContainer->setAspectRatio(float(screenshot.width()) / float(screenshot.height()));
    m_selectRectWidget->setPixmap(renderSelectionPreview());
    m_selectRectWidget->setReadOnly(false);
    m_scaleImageWidget->setPixmap(m_screenshot);
    resizeColorView();
}

// Sizes the view by the whole frame even when it shows a crop: 1920 x 1080 at zoom 2 gives 3840 x
// 2160. makeColorPickingCrop shapes its crop to the frame's proportions to suit this.
void GrabVideoSubtitleWidget::resizeColorView()
{
    m_scaleImageWidget->setFixedSize(roundHalfAway(float(m_screenshot.width()) * float(m_zoomFactor)),
                                     roundHalfAway(float(m_screenshot.height()) * float(m_zoomFactor)));
}

QPixmap GrabVideoSubtitleWidget::renderSelectionPreview()
{
    if (!m_subtitleRect.isValid() || m_screenshot.isNull())
        return m_screenshot;
    QPixmap marked = m_screenshot;
    QPen pen = m_selectionPen;
    // The frame is shown scaled down, so the pen is widened by the same factor: a 1920 pixel frame
    // in a 640 pixel widget triples it. A width of 0 is taken as 1 to avoid a division by zero.
    const float scale = float(m_screenshot.width()) / float(std::max(1, m_selectRectWidget->width()));
    pen.setWidth(int(scale) * m_selectionPen.width());
    {
        QPainter painter(&marked);
        painter.setPen(pen);
        painter.drawRect(m_subtitleRect);
    }
    // Cut from the unmarked frame, so the pen's outline does not get into the saved picture.
    const QImage grey =
        m_screenshot.copy(m_subtitleRect).toImage().convertToFormat(QImage::Format_Grayscale8);
    const QString preview = selectionPreviewPath();
    // The old file goes first; if saving fails, the check in bookingSucceeded then finds no file
    // instead of an outdated one.
    QFile::remove(preview);
    QDir().mkpath(QFileInfo(preview).absolutePath());
    grey.save(preview);
    return marked;
}

void GrabVideoSubtitleWidget::applySubtitleRect(const QRect& rect)
{
    m_subtitleRect = rect;
    m_selectRectWidget->setPixmap(renderSelectionPreview());
}

void GrabVideoSubtitleWidget::showSubtitleRect(const QRect& rect)
{
    m_rectSpinsMonitor->setRect(rect);
    applySubtitleRect(rect);
}

void GrabVideoSubtitleWidget::onRectSelected(const QRect& rect)
{
    // Turns widget pixels into frame pixels. With a 1920 pixel frame shown 960 wide s is 2, so a
    // drag at (10, 200) of 300 x 40 becomes (20, 400) of 600 x 80.
    const float s = float(m_screenshot.width()) / float(std::max(1, m_selectRectWidget->width()));
    const QRect mapped(QPoint(roundHalfAway(float(rect.left()) * s), roundHalfAway(float(rect.top()) * s)),
                       QSize(roundHalfAway(float(rect.width()) * s), roundHalfAway(float(rect.height()) * s)));
    // Needs the old rectangle, so it comes before applySubtitleRect replaces it. Pushing also runs
    // the command's redo at once.
    m_undoStack->push(new GrabModifySubtitleRectCommand(this, m_subtitleRect, mapped));
    applySubtitleRect(mapped);
}

QRect GrabVideoSubtitleWidget::spinRect() const
{
    return QRect(m_leftSpin->value(), m_topSpin->value(), m_widthSpin->value(), m_heightSpin->value());
}

// Grows the selection around its middle to the frame's proportions. In a 1920 x 1080 frame, w 1000
// and h 100 ask for a height of 562, so 231 is added above and below. The frame's edges limit
// this, so a subtitle near the bottom gains less there.
void GrabVideoSubtitleWidget::makeColorPickingCrop()
{
    QRect r = spinRect();
    const qint64 frameWidth = m_screenshot.width();
    const qint64 frameHeight = m_screenshot.height();
    const qint64 w = r.right() - r.left();
    const qint64 h = r.bottom() - r.top();
    if (frameWidth * h < frameHeight * w) {
        const qint64 t = frameHeight * w / std::max<qint64>(1, frameWidth);
        const int e = int((t - h) / 2);
        r.setTop(std::max(0, r.top() - e));
        r.setBottom(std::min(int(frameHeight), r.bottom() + e));
    } else if (frameHeight * w < frameWidth * h) {
        const qint64 t = frameWidth * h / std::max<qint64>(1, frameHeight);
        const int e = int((t - w) / 2);
        r.setLeft(std::max(0, r.left() - e));
        r.setRight(std::min(int(frameWidth), r.right() + e));
    }
    m_scaleImageWidget->setPixmap(m_screenshot.copy(r));
    resizeColorView();
}

void GrabVideoSubtitleWidget::on_zoomInButton_clicked()
{
    if (m_zoomFactor >= kMaxZoom)
        return;
    ++m_zoomFactor;
    resizeColorView();
}

void GrabVideoSubtitleWidget::on_zoomOutButton_clicked()
{
    if (m_zoomFactor <= 1)
        return;
    --m_zoomFactor;
    resizeColorView();
}

void GrabVideoSubtitleWidget::on_subtitleColorButton_colorChanged(const QColor& oldColor,
                                                                  const QColor& newColor)
{
    // The command alone carries the change; push runs its redo at once, so nothing is set here.
    m_undoStack->push(new GrabModifySubtitleColorCommand(this, oldColor, newColor));
}

void GrabVideoSubtitleWidget::setSubtitleColor(const QColor& color)
{
    // Keeps a colour set by an undo step from coming back through
    // on_subtitleColorButton_colorChanged, which would push another command from within the
    // stack's own work.
    m_subtitleColorButton->blockSignals(true);
    m_subtitleColorButton->setColor(color);
    m_subtitleColorButton->blockSignals(false);
    m_subtitleColorRgbLabel->setText(rgbText(color));
}

void GrabVideoSubtitleWidget::onColorPicked(const QColor& color)
{
    if (!color.isValid())
        return;
    // Signals stay on here, unlike in setSubtitleColor, so a change the button reports becomes an
    // undo step.
    m_subtitleColorButton->setColor(color);
    m_subtitleColorRgbLabel->setText(rgbText(m_subtitleColorButton->color()));
}

// Only previews the colour under inspection; the chosen subtitle colour is left alone.
void GrabVideoSubtitleWidget::onCurrentColorChanged(const QColor& color)
{
    QPixmap swatch(m_curColorPanel->size());
    swatch.fill(color);
    m_curColorPanel->setPixmap(swatch);
    m_curRgbLabel->setText(rgbText(color));
}
