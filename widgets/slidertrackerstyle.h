#pragma once
// Makes a slider jump to where any mouse button presses it, drawing in every other respect like
// the style it is made over.

#include <QProxyStyle>

class SliderTrackerStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Forwards to a style of its own of the same kind as `style`: QProxyStyle would adopt the
    // given style (usually the application's) and become its proxy, so deleting this style would
    // delete the application's style or leave it drawing through a dead proxy.
    explicit SliderTrackerStyle(QStyle* style);
    ~SliderTrackerStyle() override;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
