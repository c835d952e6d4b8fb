#include "Frames/timing/hidedialogsettingdialog.h"

#include "Frames/linedialogs/linedialogform.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr double kMaxThresholdSeconds = 3600;
}

HideDialogSettingDialog::HideDialogSettingDialog(QWidget* parent)
    : QDialog(parent)
    , m_hideGroup(new QGroupBox(tr("Hide long duration dialogs"), this))
    , m_thresholdBox(new QDoubleSpinBox(m_hideGroup))
{
    setWindowTitle(tr("Hide long duration dialogs"));
    LineDialogForm::setPlainDialogFlags(this);
    m_hideGroup->setObjectName(QStringLiteral("hideGroup"));
    m_hideGroup->setCheckable(true);
    m_thresholdBox->setObjectName(QStringLiteral("thresholdBox"));
    m_thresholdBox->setDecimals(1);
    m_thresholdBox->setSingleStep(0.5);
    m_thresholdBox->setRange(0.1, kMaxThresholdSeconds);
    m_thresholdBox->setSuffix(tr(" s"));

    auto* row = new QHBoxLayout(m_hideGroup);
    row->addWidget(new QLabel(tr("Hide dialogs lasting at least"), m_hideGroup));
    row->addWidget(m_thresholdBox);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hideGroup);
    const auto [ok, cancel] = LineDialogForm::addButtonRow(layout, tr("Ok"), "cancelButton",
                                                           tr("Cancel"), {80, 28}, this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void HideDialogSettingDialog::setHidingEnabled(bool enabled)
{
    m_hideGroup->setChecked(enabled);
}

bool HideDialogSettingDialog::hidingEnabled() const
{
    return m_hideGroup->isChecked();
}

void HideDialogSettingDialog::setThreshold(int ms)
{
    m_thresholdBox->setValue(ms / 1000.0);
}

int HideDialogSettingDialog::threshold() const
{
    return int(std::lround(m_thresholdBox->value() * 1000));
}
