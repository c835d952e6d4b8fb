/*
 * Answers the dialog button layout hint with the Windows order and leaves other hints to the
 * proxied style.
 */
#include "widgets/winstyle.h"

#include <QDialogButtonBox>

namespace Common {

int WinStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const
{
    if (hint == QStyle::SH_DialogButtonLayout)
        return QDialogButtonBox::WinLayout;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace Common
