#pragma once
// A double spin box that shows whole values (within 0.01) without decimals.

#include <QDoubleSpinBox>

class CustomDoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit CustomDoubleSpinBox(QWidget* parent = nullptr);
    ~CustomDoubleSpinBox() override;

    QString textFromValue(double value) const override;
};
