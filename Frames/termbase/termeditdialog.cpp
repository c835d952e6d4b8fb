/*
 * Moves a term between a TBCtx::Term and the form's fields, and checks the input before accepting.
 * setTerm fills the fields and term() reads them back into the same held copy. The list of term
 * bases keeps each id in its item, and the items' check marks, not m_selectedTermBaseIds, decide
 * what is returned as selected.
 */
#include "Frames/termbase/termeditdialog.h"

#include "ui_termeditdialog.h"
#include "widgets/common_boxes.h"

#include <QListView>
#include <QListWidgetItem>

namespace {

const int kTermBaseIdRole = 5000;

} // namespace

TermEditDialog::TermEditDialog(int mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TermEditDialog>())
{
    ui->setupUi(this);
    setTermBaseListVisible(false);
    ui->categoryCombo->setView(new QListView(ui->categoryCombo));
    ui->categoryCombo->addItems(
        {tr("Human name"), tr("Place name"), tr("Phrase"), tr("Organization")});
    ui->categoryCombo->setCurrentText(QString());
    // Any other mode keeps the form's own title and leaves the objection row as the form has it.
    if (mode == 0) {
        setWindowTitle(tr("Add term"));
        ui->objectionLabel->hide();
        ui->objectionEdit->hide();
    } else if (mode == 1) {
        setWindowTitle(tr("Edit term"));
    }
}

TermEditDialog::~TermEditDialog() = default;

void TermEditDialog::setTerm(const TBCtx::Term& term)
{
    m_term = term;
    ui->originEdit->setText(term.originalText);
    ui->translationEdit->setText(term.translateText);
    ui->categoryCombo->setCurrentText(term.category);
    ui->remarkEdit->setText(term.remark);
    ui->referenceEdit->setText(term.reference);
    ui->objectionEdit->setText(term.objection);
}

// Not const, because it writes the typed texts into m_term; calling it before setTerm gives a
// default term with those texts. The texts are returned untrimmed.
TBCtx::Term TermEditDialog::term()
{
    m_term.originalText = ui->originEdit->text();
    m_term.translateText = ui->translationEdit->text();
    m_term.category = ui->categoryCombo->currentText();
    m_term.remark = ui->remarkEdit->text();
    m_term.reference = ui->referenceEdit->text();
    m_term.objection = ui->objectionEdit->text();
    return m_term;
}

void TermEditDialog::setTermBaseListVisible(bool visible)
{
    ui->termBaseList->setVisible(visible);
    // Only the height follows the list; the width the user has set stays.
    resize(width(), visible ? 460 : 290);
}

// Works before or after setTermBases: the ids are remembered for a list still to come, and items
// already there are updated now. Ticks made by the user are not written back here, so a refilled
// list starts from these ids again.
void TermEditDialog::setSelectedTermBaseIds(const QList<qint64>& ids)
{
    m_selectedTermBaseIds = ids;
    for (int row = 0; row < ui->termBaseList->count(); ++row) {
        QListWidgetItem* item = ui->termBaseList->item(row);
        item->setCheckState(ids.contains(item->data(kTermBaseIdRole).toLongLong()) ? Qt::Checked
                                                                                   : Qt::Unchecked);
    }
}

void TermEditDialog::setTermBases(const QList<QPair<QString, qint64>>& termBases)
{
    ui->termBaseList->clear();
    for (const QPair<QString, qint64>& termBase : termBases) {
        auto* item = new QListWidgetItem(termBase.first, ui->termBaseList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setData(kTermBaseIdRole, termBase.second);
        item->setCheckState(m_selectedTermBaseIds.contains(termBase.second) ? Qt::Checked
                                                                            : Qt::Unchecked);
    }
}

QList<qint64> TermEditDialog::selectedTermBaseIds() const
{
    QList<qint64> ids;
    for (int row = 0; row < ui->termBaseList->count(); ++row) {
        const QListWidgetItem* item = ui->termBaseList->item(row);
        if (item->checkState() == Qt::Checked)
            ids << item->data(kTermBaseIdRole).toLongLong();
    }
    return ids;
}

void TermEditDialog::on_okButton_clicked()
{
    // Text of blanks alone counts as empty, so "  " is refused.
    if (ui->originEdit->text().trimmed().isEmpty()) {
        inform(tr("The term original should no be empty!"));
        return;
    }
    if (ui->translationEdit->text().trimmed().isEmpty()) {
        inform(tr("The term translation should no be empty!"));
        return;
    }
    // isHidden tells whether the list itself was hidden, whatever the state of its parents. With
    // the list hidden, no selection is demanded.
    if (!ui->termBaseList->isHidden() && selectedTermBaseIds().isEmpty()) {
        inform(tr("Please select one or more term bases!"));
        return;
    }
    accept();
}

void TermEditDialog::on_cancelButton_clicked()
{
    reject();
}

void TermEditDialog::inform(const QString& text)
{
    Common::informationBox(text, tr("Ok"), this, QString());
}
