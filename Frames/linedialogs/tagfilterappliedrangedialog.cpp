/*
 * Offers two independent check boxes, preset from GlobalSettings when the dialog is built. Nothing
 * is written back here: after an accepted exec the opener reads onAxisActive and onPlayerActive.
 * Both read the boxes directly, so after Cancel they still report whatever was ticked, and the
 * dialog's result has to be checked first.
 */
#include "Frames/linedialogs/tagfilterappliedrangedialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "core/globalsettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TagFilterAppliedRangeDialog::TagFilterAppliedRangeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("TagFilterAppliedRangeDialog"));
    LineDialogForm::setPlainDialogFlags(this);
    resize(316, 160);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(9);
    grid->setContentsMargins(15, 15, 15, 20);
    auto* group = new QGroupBox(tr("Influence scope of filter results"), this);
    group->setObjectName("groupBox");
    auto* groupLayout = new QVBoxLayout(group);
    m_onPlayerActiveCheck = new QCheckBox(tr("Show filter results on player"), group);
    m_onPlayerActiveCheck->setObjectName("onPlayerActiveCheck");
    m_onAxisActiveCheck = new QCheckBox(tr("Show filter results on graphical axis"), group);
    m_onAxisActiveCheck->setObjectName("onAxisActiveCheck");
    groupLayout->addWidget(m_onPlayerActiveCheck);
    groupLayout->addWidget(m_onAxisActiveCheck);
    grid->addWidget(group, 0, 0);
    // Created without a parent because addLayout below gives it to the grid. The stretches at both
    // ends keep the buttons centred.
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName("okButton");
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("cancelButton");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 0);

    GlobalSettings* settings = GlobalSettings::instance();
    // The setting is compared as text, so "1" ticks the box and any other value, such as "0" or
    // "true", leaves it clear.
    m_onPlayerActiveCheck->setChecked(settings->value(GlobalSettings::FilterActivedOnPlayer)
                                      == QLatin1String("1"));
    m_onAxisActiveCheck->setChecked(settings->value(GlobalSettings::FilterActivedOnAxis)
                                    == QLatin1String("1"));
    // These connections are made by hand. The slot names also fit Qt's on_object_signal pattern,
    // so adding connectSlotsByName would run each slot twice per click.
    connect(ok, &QPushButton::clicked, this, &TagFilterAppliedRangeDialog::on_okButton_clicked);
    connect(cancel, &QPushButton::clicked, this,
            &TagFilterAppliedRangeDialog::on_cancelButton_clicked);
}

bool TagFilterAppliedRangeDialog::onAxisActive() const
{
    return m_onAxisActiveCheck->isChecked();
}

bool TagFilterAppliedRangeDialog::onPlayerActive() const
{
    return m_onPlayerActiveCheck->isChecked();
}

void TagFilterAppliedRangeDialog::on_okButton_clicked()
{
    accept();
}

void TagFilterAppliedRangeDialog::on_cancelButton_clicked()
{
    reject();
}
