/*
 * Serves the static tool tip calls by steering the single CustomTipLabel. showText updates a
 * visible label in place, or builds a new one when none is visible, which also discards a closed
 * label still awaiting deletion. The label runs its own timers and may vanish between calls, so
 * each call looks it up anew through current(). Palette and font outlive single tips: the palette
 * sits in a function-local static, the font in QApplication.
 */
#include "widgets/customtooltip.h"

#include "widgets/customtiplabel.h"

#include <QApplication>
#include <QToolTip>

namespace {

constexpr int kUnboundedHeight = 10000;
// QApplication matches this name against a widget's meta-object class, so it has to change along
// with the class name.
const char* const kLabelClassName = "CustomTipLabel";

QPalette& tipPalette()
{
    // Copied from QToolTip on first use; later changes there do not reach it.
    static QPalette palette = QToolTip::palette();
    return palette;
}

void applyHeight(CustomTipLabel* label, int fixedHeight)
{
    if (fixedHeight > 0) {
        label->setMinimumHeight(fixedHeight);
        label->setMaximumHeight(fixedHeight);
    } else {
        // A reused tip may still carry the fixed height of the one before.
        label->setMinimumHeight(0);
        label->setMaximumHeight(kUnboundedHeight);
    }
}

} // namespace

void CustomToolTip::showText(const QPoint& globalPos, const QString& text, int fixedHeight,
                             bool unused, QWidget* widget)
{
    showText(globalPos, text, fixedHeight, unused, widget, QRect(), -1);
}

void CustomToolTip::showText(const QPoint& globalPos, const QString& text, int fixedHeight, bool,
                             QWidget* widget, const QRect& rect, int displayTimeMs)
{
    CustomTipLabel* label = CustomTipLabel::current();
    if (label && label->isVisible()) {
        if (text.isEmpty()) {
            label->hideTip();
            return;
        }
        const QPoint localPos = widget ? widget->mapFromGlobal(globalPos) : globalPos;
        if (!label->tipChanged(localPos, text, widget))
            return;
        // The height limits come first because reuseTip resizes the label within them, and
        // placeTip comes last because it needs the final size.
        applyHeight(label, fixedHeight);
        label->reuseTip(text, displayTimeMs);
        label->setTipRect(widget, rect);
        label->placeTip(globalPos, widget);
        return;
    }
    // With no visible tip, an empty text has nothing to hide.
    if (text.isEmpty())
        return;
    label = new CustomTipLabel(text, displayTimeMs);
    label->setPalette(tipPalette());
    applyHeight(label, fixedHeight);
    label->setTipRect(widget, rect);
    label->placeTip(globalPos, widget);
    label->setObjectName(QStringLiteral("CustomToolTip_label"));
    label->showNormal();
}

void CustomToolTip::setStyleSheet(const QString& styleSheet)
{
    if (CustomTipLabel* label = CustomTipLabel::current())
        label->setStyleSheet(styleSheet);
}

void CustomToolTip::setFixedWidth(int width)
{
    if (CustomTipLabel* label = CustomTipLabel::current())
        label->setFixedWidth(width);
}

bool CustomToolTip::isVisible()
{
    const CustomTipLabel* label = CustomTipLabel::current();
    return label && label->isVisible();
}

QString CustomToolTip::text()
{
    const CustomTipLabel* label = CustomTipLabel::current();
    return label ? label->text() : QString();
}

QPalette CustomToolTip::palette()
{
    return tipPalette();
}

void CustomToolTip::setPalette(const QPalette& palette)
{
    tipPalette() = palette;
    if (CustomTipLabel* label = CustomTipLabel::current())
        label->setPalette(palette);
}

QFont CustomToolTip::font()
{
    return QApplication::font(kLabelClassName);
}

void CustomToolTip::setFont(const QFont& font)
{
    QApplication::setFont(font, kLabelClassName);
}
