#pragma once
// The application's style with the Windows order of dialog buttons, affirmative button first.

#include <QProxyStyle>

namespace Common {

class WinStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace Common
