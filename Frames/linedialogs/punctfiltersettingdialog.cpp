#include "Frames/linedialogs/punctfiltersettingdialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "widgets/common_views.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

PunctFilterSettingDialog::PunctFilterSettingDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("PunctFilterSettingDialog"));
    LineDialogForm::setPlainDialogFlags(this);
    setMinimumWidth(470);
    setMaximumWidth(600);
    setFixedHeight(285);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ruleGroup("origin", "groupBox", tr("original"), "label", "label_2",
                                m_original));
    layout->addWidget(ruleGroup("trans", "groupBox_3", tr("translation"), "label_3", "label_4",
                                m_translation));
    const auto [ok, cancel] =
        LineDialogForm::addButtonRow(layout, tr("Ok"), "cancelButton", tr("Cancel"), {80, 28},
                                     this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Common::widenToContents(this);
}

QWidget* PunctFilterSettingDialog::ruleGroup(const QString& prefix, const char* groupName,
                                             const QString& title, const char* withLabel,
                                             const char* spaceLabel, RuleForm& form)
{
    auto* group = new QGroupBox(title, this);
    group->setObjectName(QLatin1String(groupName));
    auto* grid = new QGridLayout(group);

    form.replaceCheck =
        new QCheckBox(tr("Replace the following punctuation in the sentence"), group);
    form.replaceCheck->setObjectName(prefix + "EnableReplaceCheckBox");
    form.replaceChars = new QLineEdit(group);
    form.replaceChars->setObjectName(prefix + "ReplaceCharsEdit");
    form.replaceChars->setFixedHeight(28);
    auto* with = new QLabel(tr("with"), group);
    with->setObjectName(QLatin1String(withLabel));
    form.replaceCount = new QComboBox(group);
    form.replaceCount->setObjectName(prefix + "ReplaceNumCombo");
    form.replaceCount->addItem(QStringLiteral("1"), 1);
    form.replaceCount->addItem(QStringLiteral("2"), 2);
    // 45 at most, unless the sheet's padding and arrow need more to show the count.
    form.replaceCount->ensurePolished();
    form.replaceCount->setMaximumWidth(std::max(45, form.replaceCount->sizeHint().width()));
    auto* space = new QLabel(tr("space"), group);
    space->setObjectName(QLatin1String(spaceLabel));
    grid->addWidget(form.replaceCheck, 0, 0);
    grid->addWidget(form.replaceChars, 0, 1);
    grid->addWidget(with, 0, 2);
    grid->addWidget(form.replaceCount, 0, 3);
    grid->addWidget(space, 0, 4);

    form.removeCheck =
        new QCheckBox(tr("Hide the following punctuation at the end of the sentence"), group);
    form.removeCheck->setObjectName(prefix + "EnableRemoveCheckBox");
    form.removeChars = new QLineEdit(group);
    form.removeChars->setObjectName(prefix + "RemoveCharsEdit");
    form.removeChars->setFixedHeight(28);
    grid->addWidget(form.removeCheck, 1, 0);
    grid->addWidget(form.removeChars, 1, 1, 1, 4);
    return group;
}

void PunctFilterSettingDialog::setPunctProcessInfo(const SubCtx::SubPunctProcessInfo& info)
{
    showRule(m_original, info.orig);
    showRule(m_translation, info.trans);
}

SubCtx::SubPunctProcessInfo PunctFilterSettingDialog::punctProcessInfo() const
{
    SubCtx::SubPunctProcessInfo info;
    readRule(m_original, info.orig);
    readRule(m_translation, info.trans);
    return info;
}

void PunctFilterSettingDialog::showRule(const RuleForm& form,
                                        const SubCtx::SubPunctProcessRule& rule)
{
    form.replaceCheck->setChecked(rule.middleCheck);
    form.removeCheck->setChecked(rule.tailCheck);
    form.replaceChars->setText(rule.middleReplaceChars);
    form.removeChars->setText(rule.tailReplaceChars);
    form.replaceCount->setCurrentIndex(rule.middleReplaceCount == 2 ? 1 : 0);
}

void PunctFilterSettingDialog::readRule(const RuleForm& form, SubCtx::SubPunctProcessRule& rule)
{
    rule.middleCheck = form.replaceCheck->isChecked();
    rule.tailCheck = form.removeCheck->isChecked();
    rule.middleReplaceChars = form.replaceChars->text().trimmed();
    rule.tailReplaceChars = form.removeChars->text().trimmed();
    rule.middleReplaceCount = form.replaceCount->currentData().toInt();
}
