/*
 * Moves two settings between the caller and the form's controls, converting the length from
 * milliseconds to seconds and back. Nothing is stored here: the caller reads the values after the
 * dialog has been accepted.
 */
#include "Frames/timing/hidedialogsettingdialog.h"

#include "ui_hidedialogsettingdialog.h"

#include "Frames/linedialogs/linedialogform.h"

#include <cmath>

HideDialogSettingDialog::HideDialogSettingDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::HideDialogSettingDialog)
{
    ui->setupUi(this);
    LineDialogForm::setPlainDialogFlags(this);
}

HideDialogSettingDialog::~HideDialogSettingDialog()
{
    delete ui;
}

void HideDialogSettingDialog::setHideEnabled(bool enabled)
{
    ui->enableGroup->setChecked(enabled);
}

bool HideDialogSettingDialog::isHideEnabled() const
{
    return ui->enableGroup->isChecked();
}

void HideDialogSettingDialog::setThreshold(int ms)
{
    // Dividing by 1000.0 keeps the fraction: 2010 becomes 2.01, where whole-number division would
    // give 2.
    ui->durationSpin->setValue(ms / 1000.0);
}

// Rounded: a shown 2.01 is 2.0099999... in binary and would otherwise come back as 2009.
int HideDialogSettingDialog::threshold() const
{
    return int(std::lround(ui->durationSpin->value() * 1000.0));
}

void HideDialogSettingDialog::on_okButton_clicked()
{
    accept();
}

void HideDialogSettingDialog::on_closeButton_clicked()
{
    reject();
}
