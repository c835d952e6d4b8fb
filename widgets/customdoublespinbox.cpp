#include "widgets/customdoublespinbox.h"

#include <cmath>

namespace {

constexpr double kWholeTolerance = 0.01;

} // namespace

CustomDoubleSpinBox::CustomDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {}

CustomDoubleSpinBox::~CustomDoubleSpinBox() = default;

QString CustomDoubleSpinBox::textFromValue(double value) const
{
    QString text = QDoubleSpinBox::textFromValue(value);
    if (std::abs(value - std::trunc(value)) < kWholeTolerance) {
        const int point = text.indexOf(QLatin1Char('.'));
        if (point >= 0)
            text.truncate(point);
    }
    return text;
}
