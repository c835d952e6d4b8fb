#include "widgets/slidertrackerstyle.h"

#include <QStyleFactory>

namespace {

// The factory key of a style, looking through proxies; empty when there is none (the default
// style is then used).
QString styleKey(const QStyle* style)
{
    while (style) {
        if (!style->objectName().isEmpty())
            return style->objectName();
        const auto* proxy = qobject_cast<const QProxyStyle*>(style);
        style = proxy ? proxy->baseStyle() : nullptr;
    }
    return QString();
}

} // namespace

SliderTrackerStyle::SliderTrackerStyle(QStyle* style)
    : QProxyStyle(QStyleFactory::create(styleKey(style)))
{
}

SliderTrackerStyle::~SliderTrackerStyle() = default;

int SliderTrackerStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returnData) const
{
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
