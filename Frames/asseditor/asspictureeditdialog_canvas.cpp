// The picture editor's preview and the canvas's side of it: rectangles in canvas pixels, the
// drags and arrow keys that move the picture and the backdrop.

#include "Frames/asseditor/asspictureeditdialog.h"

#include "ui_asspictureeditdialog.h"

#include "Frames/asseditor/convertpictoasseditwidget.h"
#include "ass/csriwrapper.h"
#include "core/globalsettings.h"
#include "formats/assparser.h"

#include <QFileInfo>
#include <QPainter>

namespace {
// Rendered when no video gives its frame size.
const QSize kDefaultFrameSize(1280, 720);
// Canvas pixels by which the hit tests widen a rectangle on each side, so a thin or small item can
// still be caught from just outside its edge.
constexpr int kHitReach = 4;
constexpr int kCheckerShift = 5; // 32-pixel squares

// Adding a half before the cut rounds values of zero and above to the nearest integer, halves
// upward: 2.4 gives 2 and 2.5 gives 3.
int rounded(double value)
{
    return int(value + 0.5);
}

// A pixel is light when its column square and row square differ in parity. Pixel (40, 10) lies in
// column 1 and row 0 and is light; pixel (40, 40) lies in column 1 and row 1 and is dark.
QImage checkerboard(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Writing through QRgb relies on Format_ARGB32 holding one 32-bit value per pixel; another
        // format above would need another way of writing the row.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const bool light = ((y >> kCheckerShift) & 1) != ((x >> kCheckerShift) & 1);
            row[x] = light ? qRgb(192, 192, 192) : qRgb(128, 128, 128);
        }
    }
    return image;
}
} // namespace

void AssPictureEditDialog::refreshPreview()
{
    // A bitmap is painted directly, while an SVG goes through a subtitle renderer and so shows the
    // converted lines themselves.
    m_canvas->setImage(m_isSvg ? renderSvgPreview() : composePreview());
}

float AssPictureEditDialog::previewSeconds() const
{
    // The sum over 2000 is the middle of the range, turned from milliseconds into seconds: 1000
    // and 3000 give 2.0.
    return float(ui->startTimeEdit_pic->value() + ui->endTimeEdit_pic->value()) / 2000.0f;
}

QImage AssPictureEditDialog::renderSvgPreview()
{
    // Only the copy gets the picture's lines as its dialogs, so the other lines of the document
    // are not drawn and m_document stays as it was.
    SubCtx::SubtitleData script = m_document;
    script.primaryPart.dialogs = parseAssLines(assText());
    QString text;
    AssParser().write(script, text, false, false, 0, false, false);

    // Each renderer is made when first needed and then kept, so later previews only hand it new
    // content.
    if (!m_libassRenderer)
        m_libassRenderer = std::make_unique<CsriWrapper>(CsriWrapper::Libass);
    CsriWrapper* renderer = m_libassRenderer.get();
    if (ui->renderModeCombo->currentData().toInt() != CsriWrapper::Libass) {
        if (!m_modRenderer)
            m_modRenderer = std::make_unique<CsriWrapper>(CsriWrapper::VsFilterMod);
        renderer = m_modRenderer.get();
    }
    QSize frame = GlobalSettings::instance()->videoSize;
    if (!frame.isValid() || frame.isEmpty())
        frame = kDefaultFrameSize;
    renderer->setContent(text);
    // The storage size is the video's frame, while the size set below is the area to draw, fitted
    // into the canvas.
    renderer->setStorageSize(frame.width(), frame.height());
    const int width = m_canvas->width();
    const int height = m_canvas->height();
    // Cross multiplication compares the two aspect ratios without a division. A 1280x720 frame in
    // an 800x400 canvas gives 512000 < 576000, so the height is the limit and the result is
    // 711x400; otherwise the width is.
    if (height * frame.width() < width * frame.height())
        renderer->setSize(height * frame.width() / frame.height(), height);
    else
        renderer->setSize(width, width * frame.height() / frame.width());
    return renderer->render(previewSeconds(), m_screenshot);
}

// Paints from the bottom up: screenshot or checkerboard, backdrop, picture. This matches assText,
// where the backdrop line precedes the picture lines. A canvas without area gives a null image.
QImage AssPictureEditDialog::composePreview() const
{
    const QSize size = m_canvas->size();
    if (size.isEmpty())
        return QImage();
    const QImage base = m_screenshot.isNull()
                            ? checkerboard(size)
                            : m_screenshot.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage composed(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&composed);
    // A new QImage holds undefined pixels, so the base has to overwrite them, alpha included.
    // SourceOver must be back before the next two layers, or a translucent colour would replace
    // the base instead of blending with it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, base);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (ui->bgCheckBox->isChecked())
        painter.fillRect(backgroundRect(), ui->colorButton_pic->color());
    // The picture itself, not the thumbnail, keeps the preview sharp when it is scaled up.
    if (!m_pictureImage.isNull())
        painter.drawImage(pictureRect(), m_pictureImage);
    return composed;
}

// The size at 100 percent zoom, in script pixels. A large bitmap is fitted into the thumbnail's
// 192x144 limits but not rounded: 1920x1080 is divided by the larger of 10 and 7.5 and gives
// 192x108. A small bitmap keeps its own size.
QSizeF AssPictureEditDialog::pictureBaseSize() const
{
    if (m_isSvg)
        return m_svgSize;
    QSizeF size = m_pictureImage.size();
    if (size.width() > 192 || size.height() > 144)
        size /= qMax(size.width() / 192, size.height() / 144);
    return size;
}

// Script units become canvas pixels with a factor for each axis. In a 384 wide script on a 768
// wide canvas the factor is 2: left 10 lands at 20, and a base width of 192 at 50 percent zoom
// covers 192 pixels.
QRect AssPictureEditDialog::pictureRect() const
{
    const double fx = double(m_canvas->width()) / m_playRes.width();
    const double fy = double(m_canvas->height()) / m_playRes.height();
    const QSizeF base = pictureBaseSize();
    return QRect(rounded(ui->picleftSpinBox->value() * fx), rounded(ui->pictopSpinBox->value() * fy),
                 rounded(fx * base.width() * ui->transversezoomSpinBox->value() / 100),
                 rounded(fy * base.height() * ui->longitudinalzoomSpinBox->value() / 100));
}

QRect AssPictureEditDialog::backgroundRect() const
{
    const double fx = double(m_canvas->width()) / m_playRes.width();
    const double fy = double(m_canvas->height()) / m_playRes.height();
    return QRect(rounded(ui->bgleftSpinBox->value() * fx), rounded(ui->bgtopSpinBox->value() * fy),
                 rounded(ui->bgWidthSpinBox->value() * fx), rounded(ui->bgheightSpinBox->value() * fy));
}

bool AssPictureEditDialog::pictureExists() const
{
    return !m_picturePath.isEmpty() && QFileInfo::exists(m_picturePath);
}

// The existence check asks the file system on each call, so a picture whose file has been deleted
// can no longer be hit, even while it is still painted.
bool AssPictureEditDialog::hitsPicture(const QPoint& point) const
{
    return pictureExists()
           && pictureRect().adjusted(-kHitReach, -kHitReach, kHitReach, kHitReach).contains(point);
}

bool AssPictureEditDialog::hitsBackground(const QPoint& point) const
{
    return ui->bgCheckBox->isChecked()
           && backgroundRect().adjusted(-kHitReach, -kHitReach, kHitReach, kHitReach).contains(point);
}

// The reverse of pictureRect: canvas pixels go back to script units, and the size is expressed as
// a zoom of the base size. With a factor of 0.5, a rectangle 192 wide is 96 script pixels, which
// is 50 percent of a thumbnail 192 wide.
void AssPictureEditDialog::setPictureFromCanvas(const QRect& rect)
{
    const double rx = double(m_playRes.width()) / m_canvas->width();
    const double ry = double(m_playRes.height()) / m_canvas->height();
    const QSize base = m_isSvg ? m_svgSize : m_thumbnail.size();
    int zoomX = 100;
    int zoomY = 100;
    // A base without area would mean a division by zero, so the zoom then stays at 100 percent.
    if (base.width() > 0 && base.height() > 0) {
        zoomX = rounded(rounded(rx * rect.width()) * 100.0 / base.width());
        zoomY = rounded(rounded(ry * rect.height()) * 100.0 / base.height());
    }
    // The controls are set with m_recording off, and no undo step is made here; recordGeometryUndo
    // does that separately, so a drag of many moves need not become many steps.
    m_recording = false;
    ui->transversezoomSpinBox->setValue(zoomX);
    ui->longitudinalzoomSpinBox->setValue(zoomY);
    ui->picleftSpinBox->setValue(rounded(rx * rect.x()));
    ui->pictopSpinBox->setValue(rounded(ry * rect.y()));
    m_recording = true;
    // Must follow the setValue calls, because the request takes its values from the controls. For
    // a bitmap the new lines come later from the worker, which announces them with
    // sendUpdateTextEdit.
    requestConversion();
    refreshTextAndPreview();
}

void AssPictureEditDialog::setBackgroundFromCanvas(const QRect& rect)
{
    const double rx = double(m_playRes.width()) / m_canvas->width();
    const double ry = double(m_playRes.height()) / m_canvas->height();
    m_recording = false;
    ui->bgleftSpinBox->setValue(rounded(rect.x() * rx));
    ui->bgtopSpinBox->setValue(rounded(rect.y() * ry));
    ui->bgWidthSpinBox->setValue(rounded(rect.width() * rx));
    ui->bgheightSpinBox->setValue(rounded(rect.height() * ry));
    m_recording = true;
    // The backdrop line is rebuilt at once on this thread. The picture lines do not depend on the
    // box and need no conversion.
    buildBackgroundLine();
    refreshTextAndPreview();
}

void AssPictureEditDialog::nudge(int key, int step)
{
    const bool picture = pictureExists();
    const bool background = ui->bgCheckBox->isChecked();
    // The target is chosen anew on each call. Hovering decides first, so with both items present
    // and the pointer over the backdrop, the backdrop moves; with the pointer over neither, the
    // picture does.
    if (picture && m_canvas->isPictureHovered())
        m_nudgeTarget = NudgePicture;
    else if (background && m_canvas->isBackgroundHovered())
        m_nudgeTarget = NudgeBackground;
    else if (picture)
        m_nudgeTarget = NudgePicture;
    else if (background)
        m_nudgeTarget = NudgeBackground;
    else
        m_nudgeTarget = NudgeNone;
    if (m_nudgeTarget == NudgeNone)
        return;
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    // Left and up subtract, so Key_Up with a step of 5 adds -5 to the top value. Callers must pass
    // arrow keys only, since another key would count as down.
    const int delta = key == Qt::Key_Left || key == Qt::Key_Up ? -step : step;
    QSpinBox* box = m_nudgeTarget == NudgePicture
                        ? (horizontal ? ui->picleftSpinBox : ui->pictopSpinBox)
                        : (horizontal ? ui->bgleftSpinBox : ui->bgtopSpinBox);
    m_recording = false;
    // The spin box clamps the sum to its own range, so a nudge at the limit changes nothing.
    box->setValue(box->value() + delta);
    m_recording = true;
    // Converts on this thread instead of asking the worker, so the lines already hold the new
    // position when the text and preview are refreshed below.
    convertNow();
    if (m_nudgeTarget == NudgeBackground)
        buildBackgroundLine();
    refreshTextAndPreview();
}
