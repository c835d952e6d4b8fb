/*
 * Lets the user choose how two subtitles are mixed, through four combo boxes, and returns each
 * choice as a small integer. Ok and Close end the dialog with accept and reject, and nothing is
 * stored or applied here. The getters read the combo boxes directly, so the caller has to query
 * them while the dialog still exists.
 */
#include "Frames/linedialogs/mixoptiondialog.h"

#include "Frames/linedialogs/linedialogform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A plain list view, so the style sheet reaches the items; items carry 0, 1, ... as data.
QComboBox* choiceCombo(const char* objectName, const QStringList& texts, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(objectName));
    combo->setFixedHeight(28);
    combo->setView(new QListView(combo));
    // The position in the list becomes the item's value, so the order of the texts is part of what
    // the getters promise.
    for (int i = 0; i < texts.size(); ++i)
        combo->addItem(texts.at(i), i);
    combo->setCurrentIndex(0);
    return combo;
}

} // namespace

MixOptionDialog::MixOptionDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Mix option"));
    LineDialogForm::setPlainDialogFlags(this);
    resize(323, 202);
    // Both sides share these values: All is 0, Translation 1, Original 2 and None 3. Inserting an
    // entry before the end would shift the numbers callers receive.
    const QStringList selections{tr("All"), tr("Translation"), tr("Original"), tr("None")};
    m_leftSelectionCombo = choiceCombo("leftSelectionCombo", selections, this);
    m_rightSelectionCombo = choiceCombo("rightSelectionCombo", selections, this);
    m_timesCombo =
        choiceCombo("timesCombo", {tr("Left subtitle"), tr("Right subtitle")}, this);
    m_mixModeCombo =
        choiceCombo("mixModeCombo", {tr("Left subtitle up"), tr("Left subtitle down")}, this);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const QList<QPair<const char*, QString>> labels{{"label_6", tr("Selection of left")},
                                                    {"label_7", tr("Selection of right")},
                                                    {"timesLabel", tr("Times")},
                                                    {"label_9", tr("Mix mode")}};
    // Paired with the labels by index, so both lists must keep the same order and length; a combo
    // box without a label would read past the end of labels.
    const QList<QComboBox*> combos{m_leftSelectionCombo, m_rightSelectionCombo, m_timesCombo,
                                   m_mixModeCombo};
    for (int row = 0; row < combos.size(); ++row) {
        auto* label = new QLabel(labels.at(row).second, this);
        label->setObjectName(QLatin1String(labels.at(row).first));
        grid->addWidget(label, row, 0);
        grid->addWidget(combos.at(row), row, 1);
    }
    layout->addLayout(grid);
    // Takes up spare height when the dialog is enlarged, keeping the choices at the top and the
    // buttons at the bottom.
    layout->addStretch();

    const auto [ok, close] =
        LineDialogForm::addButtonRow(layout, tr("Ok"), "closeButton", tr("Close"), {80, 28}, this);
    connect(ok, &QPushButton::clicked, this, &MixOptionDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &MixOptionDialog::on_closeButton_clicked);
}

int MixOptionDialog::leftSelection() const
{
    return m_leftSelectionCombo->currentData().toInt();
}

int MixOptionDialog::rightSelection() const
{
    return m_rightSelectionCombo->currentData().toInt();
}

// Returns 0 for the left subtitle's times and 1 for the right's.
int MixOptionDialog::timesSource() const
{
    return m_timesCombo->currentData().toInt();
}

// Returns 0 when the left subtitle goes above and 1 when it goes below.
int MixOptionDialog::mixMode() const
{
    return m_mixModeCombo->currentData().toInt();
}

void MixOptionDialog::on_okButton_clicked()
{
    accept();
}

void MixOptionDialog::on_closeButton_clicked()
{
    // The combo boxes are not reset, so the getters still return the changed choices after Close;
    // the dialog's result code tells whether they were confirmed.
    reject();
}
