/*
 * Offers the source filters in two combos and reads the choice back from the item data, so the
 * getters depend on neither item order nor label text.
 */
#include "Frames/video/avssettingdialog.h"
#include "ui_avssettingdialog.h"

AvsSettingDialog::AvsSettingDialog(QWidget* parent) : QDialog(parent), ui(new Ui::AvsSettingDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->videoFilterCombo->addItem(tr("FFmpegSource"), FFmpegSource);
    ui->videoFilterCombo->addItem(tr("LSMASHSource"), LSMASHSource);
    // For audio only LSMASHSource is added, with 1 as its data.
    ui->audioFilterCombo->addItem(tr("LSMASHSource"), LSMASHSource);
}

AvsSettingDialog::~AvsSettingDialog()
{
    delete ui;
}

int AvsSettingDialog::videoFilter() const
{
    return ui->videoFilterCombo->currentData().toInt();
}

int AvsSettingDialog::audioFilter() const
{
    return ui->audioFilterCombo->currentData().toInt();
}

void AvsSettingDialog::on_closeButton_clicked()
{
    close();
}
