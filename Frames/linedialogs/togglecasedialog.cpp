/*
 * Asks for a case conversion and its scope, and remembers both in GlobalSettings; it converts no
 * text itself. Each combo item carries a number as data, which is what the getters return and the
 * settings store. The constructor builds the combos, fills them and then selects the stored
 * choices, in that order. Settings are written just when Ok finds both choices made.
 */
#include "Frames/linedialogs/togglecasedialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "widgets/common_boxes.h"
#include "core/globalsettings.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The empty first item (data -1) stands for no choice.
void fillChoices(QComboBox* combo, const QStringList& texts)
{
    combo->addItem(QString(), -1);
    // Data is the position in texts, one less than the combo index because of the blank item.
    // Since these numbers are stored, reordering the texts would change what a saved setting
    // means.
    for (int i = 0; i < texts.size(); ++i)
        combo->addItem(texts.at(i), i);
}

void selectStored(QComboBox* combo, GlobalSettings::SettingKey key)
{
    // toInt gives 0 for text that is not a number, which selects the first real choice.
    const int stored = GlobalSettings::instance()->value(key).toInt();
    // A stored number without an item, say 7, makes findData return -1, which leaves the combo
    // with nothing selected.
    combo->setCurrentIndex(combo->findData(stored, Qt::UserRole, Qt::MatchExactly));
}

int chosenData(const QComboBox* combo)
{
    // The index is tested first because currentData is invalid without a selection and toInt would
    // turn it into 0, a real choice.
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

} // namespace

ToggleCaseDialog::ToggleCaseDialog(QWidget* parent) : QDialog(parent)
{
    // Comes first, as it creates the two combos used below.
    buildForm();
    LineDialogForm::setPlainDialogFlags(this);
    fillChoices(m_caseSettingCombo, {tr("Convert to lowercase"), tr("Convert to uppercase"),
                                     tr("Toggle case"), tr("Sentence case"), tr("Capitalize")});
    fillChoices(m_changeScopeCombo, {tr("OriginalText"), tr("Translation"),
                                     tr("Original text and translation"), tr("Select text")});
    selectStored(m_caseSettingCombo, GlobalSettings::CaseMode);
    selectStored(m_changeScopeCombo, GlobalSettings::CaseScope);
}

void ToggleCaseDialog::buildForm()
{
    setWindowTitle(tr("ToggleCaseDialog"));
    auto* grid = new QGridLayout(this);
    auto* caseLabel = new QLabel(tr("Case setting"), this);
    caseLabel->setObjectName("label");
    m_caseSettingCombo = new QComboBox(this);
    m_caseSettingCombo->setObjectName("caseSettingCombo");
    m_caseSettingCombo->setMinimumHeight(28);
    auto* scopeLabel = new QLabel(tr("Change scope"), this);
    scopeLabel->setObjectName("label_2");
    m_changeScopeCombo = new QComboBox(this);
    m_changeScopeCombo->setObjectName("changeScopeCombo");
    m_changeScopeCombo->setMinimumHeight(28);
    grid->addWidget(caseLabel, 0, 0);
    grid->addWidget(m_caseSettingCombo, 0, 1);
    grid->addWidget(scopeLabel, 1, 0);
    grid->addWidget(m_changeScopeCombo, 1, 1);

    auto* frame = new QFrame(this);
    frame->setObjectName("frame");
    auto* buttons = new QHBoxLayout(frame);
    buttons->addStretch();
    QPushButton* ok = new QPushButton(tr("Ok"), frame);
    ok->setObjectName("okButton");
    QPushButton* cancel = new QPushButton(tr("Cancel"), frame);
    cancel->setObjectName("cancelButton");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addWidget(frame, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &ToggleCaseDialog::on_okButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &ToggleCaseDialog::on_cancelButton_clicked);
}

int ToggleCaseDialog::caseMode() const
{
    return chosenData(m_caseSettingCombo);
}

int ToggleCaseDialog::caseScope() const
{
    return chosenData(m_changeScopeCombo);
}

void ToggleCaseDialog::on_okButton_clicked()
{
    if (caseMode() == -1 || caseScope() == -1) {
        Common::informationBox(tr("Please select case setting/please select effective setting"),
                               tr("OK"), this);
        return;
    }
    GlobalSettings* settings = GlobalSettings::instance();
    // Stored as text, which selectStored turns back into a number next time.
    settings->setValue(GlobalSettings::CaseMode, QString::number(caseMode()));
    settings->setValue(GlobalSettings::CaseScope, QString::number(caseScope()));
    accept();
}

void ToggleCaseDialog::on_cancelButton_clicked()
{
    reject();
}
