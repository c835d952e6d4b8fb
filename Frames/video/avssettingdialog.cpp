#include "Frames/video/avssettingdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

AvsSettingDialog::AvsSettingDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Avs setting"));
    videoFilterCombo = new QComboBox(this);
    videoFilterCombo->setObjectName(QStringLiteral("videoFilterCombo"));
    videoFilterCombo->addItem(QStringLiteral("FFmpegSource"), FFmpegSource);
    videoFilterCombo->addItem(QStringLiteral("LSMASHSource"), LSMASHSource);
    audioFilterCombo = new QComboBox(this);
    audioFilterCombo->setObjectName(QStringLiteral("audioFilterCombo"));
    audioFilterCombo->addItem(QStringLiteral("LSMASHSource"), LSMASHSource);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* form = new QFormLayout(this);
    form->addRow(tr("video filter"), videoFilterCombo);
    form->addRow(tr("audio filter"), audioFilterCombo);
    form->addRow(buttons);
}

int AvsSettingDialog::videoFilter() const
{
    return videoFilterCombo->currentData().toInt();
}

int AvsSettingDialog::audioFilter() const
{
    return audioFilterCombo->currentData().toInt();
}
