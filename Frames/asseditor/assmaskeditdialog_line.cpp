// The mask line: written from the controls and the shape, and read back into the shape.

#include "Frames/asseditor/assmaskeditdialog.h"

#include "ui_assmaskeditdialog.h"

#include "document/subctx_styles.h"
#include "document/subctx_time.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The header and drawing commands the editor writes; `(N)` stands for one number of the drawing.
const QString kHeaderPattern = QStringLiteral(
    R"(\{\\p1\\bord0\\shad0\\an7\\pos\(0, 0\)\\1c.*clip\(0, 0, (\d+), (\d+)\)\})");
const QString kNumber = QStringLiteral("([0-9\\.-]+)");
// Larger read-back coordinates are no picture's and would overflow the shape's arithmetic.
constexpr double kLargestCoordinate = 1e9;

// Six significant digits, the shortest general form; no exponent below a million.
QString maskNumber(double value)
{
    return QString::number(value, 'g', 6);
}

QString numbersPattern(int count)
{
    QStringList numbers;
    for (int i = 0; i < count; ++i)
        numbers << kNumber;
    return numbers.join(QLatin1Char(' '));
}

const QRegularExpression& rectanglePattern()
{
    static const QRegularExpression pattern(kHeaderPattern + QStringLiteral("m ") + numbersPattern(2)
                                            + QStringLiteral(" l ") + numbersPattern(6)
                                            + QStringLiteral(R"(\{\\p0\})"));
    return pattern;
}

const QRegularExpression& circlePattern()
{
    static const QRegularExpression pattern(
        kHeaderPattern + QStringLiteral("m ") + numbersPattern(2) + QStringLiteral(" b ")
        + numbersPattern(6) + QStringLiteral(" b ") + numbersPattern(6)
        + QStringLiteral(R"(\{\\p0\})"));
    return pattern;
}

// The drawing's numbers in picture pixels, rounded to the nearest so that a line read back and
// written again is the same text; empty when one is no number or past any picture.
QList<int> pictureCoordinates(const QRegularExpressionMatch& match, const QSizeF& factors)
{
    QList<int> coordinates;
    for (int group = 3; group <= match.lastCapturedIndex(); ++group) {
        bool ok = false;
        const double number = match.captured(group).toDouble(&ok);
        const bool isX = (group - 3) % 2 == 0;
        const double pixel = number / (isX ? factors.width() : factors.height());
        if (!ok || !std::isfinite(pixel) || std::abs(pixel) > kLargestCoordinate)
            return {};
        coordinates << qRound(pixel);
    }
    return coordinates;
}

// The later corners win, as the editor wrote them.
QRect rectangleOf(const QList<int>& n)
{
    QRect rect;
    rect.setLeft(n[0]);
    rect.setTop(n[1]);
    rect.setTopRight(QPoint(n[2], n[3]));
    rect.setBottomRight(QPoint(n[4], n[5]));
    rect.setBottomLeft(QPoint(n[6], n[7]));
    return rect;
}

AssCubicbezirPoint circleOf(const QList<int>& n)
{
    AssCubicbezirPoint circle;
    for (int i = 0; i < 7; ++i)
        circle.points[i] = QPointF(n[2 * i], n[2 * i + 1]);
    return circle;
}

// Script units per picture pixel along x and y.
QSizeF scaleFactors(const QSize& script, const QSize& picture)
{
    return QSizeF(double(script.width()) / picture.width(),
                  double(script.height()) / picture.height());
}

} // namespace

SubCtx::SubtitleDialog AssMaskEditDialog::maskDialog() const
{
    SubCtx::SubtitleDialog line;
    line.assFields.insert(QStringLiteral("Layer"), QStringLiteral("-1"));
    const AssMaskSettings settings = controlSettings();
    line.start = settings.start;
    line.end = settings.end;
    line.ext.original = maskText();
    return line;
}

// Layer -1 lets a renderer draw the mask before the lines of the default layer.
QString AssMaskEditDialog::maskText() const
{
    const QSize script = SubCtx::playResSize(m_document);
    QString color;
    QString alpha;
    SubCtx::colorToAss(ui->bgColorButton->color(), color, alpha);
    const QString header =
        QStringLiteral("{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c%1\\1a%2\\clip(0, 0, %3, %4)}")
            .arg(color, alpha)
            .arg(script.width())
            .arg(script.height());
    return header + drawingText(scaleFactors(script, pictureSize()));
}

QString AssMaskEditDialog::drawingText(const QSizeF& factors) const
{
    const auto point = [&factors](const QPointF& p) {
        return maskNumber(p.x() * factors.width()) + QLatin1Char(' ')
               + maskNumber(p.y() * factors.height());
    };
    if (m_shapeKind == CircleShape) {
        const auto& p = m_circle.points;
        return QStringLiteral("m %1 b %2 %3 %4 b %5 %6 %7{\\p0}")
            .arg(point(p[0]), point(p[1]), point(p[2]), point(p[3]), point(p[4]), point(p[5]),
                 point(p[6]));
    }
    return QStringLiteral("m %1 l %2 %3 %4{\\p0}")
        .arg(point(m_rect.topLeft()), point(m_rect.topRight()), point(m_rect.bottomRight()),
             point(m_rect.bottomLeft()));
}

// Without a screenshot the shape lives on a picture of the script's size.
void AssMaskEditDialog::loadMaskLine(const QString& text, int playResX, int playResY,
                                     int imageWidth, int imageHeight)
{
    const QSize script(playResX > 0 ? playResX : 384, playResY > 0 ? playResY : 288);
    const QSize image = imageWidth > 0 && imageHeight > 0 ? QSize(imageWidth, imageHeight) : script;
    const QSizeF factors = scaleFactors(script, image);
    const QRegularExpressionMatch rectangle = rectanglePattern().match(text);
    const QRegularExpressionMatch circle = circlePattern().match(text);
    const QList<int> numbers = rectangle.hasMatch() ? pictureCoordinates(rectangle, factors)
                               : circle.hasMatch()  ? pictureCoordinates(circle, factors)
                                                    : QList<int>();

    ImageEditGraphicsView* view = ui->graphicsView;
    view->clearItems();
    if (numbers.size() == 8) {
        view->addRectItem();
        m_shapeKind = RectangleShape;
        ui->paintCircleChk->setChecked(false);
        storeRect(rectangleOf(numbers));
        view->setRect(m_rect);
    } else if (numbers.size() == 14) {
        view->addCircleItem();
        m_shapeKind = CircleShape;
        ui->paintCircleChk->setChecked(true);
        storeCircle(circleOf(numbers));
        view->setCirclePoints(m_circle);
    }
}
