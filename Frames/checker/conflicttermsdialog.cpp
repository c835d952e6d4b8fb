/*
 * Shows conflicting terms in a three-column table and hands the chosen one out by signal. The
 * first cell of a row carries the term base id and the whole term as item data, and the later
 * steps read these instead of the visible texts. Processing a row does not remove it; it leaves
 * when removeTermByTermBaseId() is called with its base id. Additions and removals end by making
 * sure that a filled table has a current row, since the Process button acts on that row.
 */
#include "Frames/checker/conflicttermsdialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ConflictTermsDialog::ConflictTermsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // Registered by name so that the signal carrying a TBCtx::Term can also cross a queued
    // connection.
    qRegisterMetaType<TBCtx::Term>("TBCtx::Term");
    setWindowTitle(tr("Conflict terms"));
    resize(570, 337);

    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("conflictTermsTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->setHighlightSections(false);
    m_table->setHorizontalHeaderLabels({tr("Term base"), tr("Term original"), tr("Term translation")});
    for (int column = 0; column < 3; ++column)
        m_table->setColumnWidth(column, 150);

    auto* processButton = new QPushButton(tr("Process"), this);
    processButton->setObjectName(QStringLiteral("processButton"));
    processButton->setFixedSize(70, 28);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setFixedSize(70, 28);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(processButton);
    bottom->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(m_table);
    layout->addLayout(bottom);
    // Connects the on_<object>_<signal> slots by object name, so it must come after the children
    // exist and are named. Renaming one of them without its slot drops the connection.
    QMetaObject::connectSlotsByName(this);
}

void ConflictTermsDialog::clearTerms()
{
    while (m_table->rowCount() > 0)
        m_table->removeRow(0);
}

void ConflictTermsDialog::appendTerm(qint64 termBaseId, const QString& termBaseName,
                                     const TBCtx::Term& term)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto* baseItem = new QTableWidgetItem(termBaseName);
    baseItem->setData(kBaseIdRole, termBaseId);
    // The whole term is kept, as the two text columns show only part of what the signal has to
    // deliver.
    baseItem->setData(kTermRole, QVariant::fromValue(term));
    m_table->setItem(row, 0, baseItem);
    m_table->setItem(row, 1, new QTableWidgetItem(term.originalText));
    m_table->setItem(row, 2, new QTableWidgetItem(term.translateText));
    makeFirstRowCurrentIfNone();
}

void ConflictTermsDialog::removeTermByTermBaseId(qint64 termBaseId)
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, 0)->data(kBaseIdRole).toLongLong() == termBaseId) {
            m_table->removeRow(row);
            // Stopping here also keeps the loop from going on with row numbers that the removal
            // has shifted.
            break;
        }
    }
    makeFirstRowCurrentIfNone();
}

void ConflictTermsDialog::makeFirstRowCurrentIfNone()
{
    // An existing choice is left alone, so appending terms does not move the user's selection.
    if (m_table->rowCount() > 0 && m_table->currentRow() < 0)
        m_table->setCurrentCell(0, 0);
}

void ConflictTermsDialog::on_processButton_clicked()
{
    const int row = m_table->currentRow();
    if (row < 0)
        return;
    const QTableWidgetItem* baseItem = m_table->item(row, 0);
    const QVariant term = baseItem->data(kTermRole);
    // Item data that holds no term is sent as a default-constructed one, while the base id still
    // goes out.
    emit conflictTermProcessRequested(baseItem->data(kBaseIdRole).toLongLong(),
                                      term.canConvert<TBCtx::Term>() ? term.value<TBCtx::Term>()
                                                                     : TBCtx::Term());
}

void ConflictTermsDialog::on_cancelButton_clicked()
{
    // Only this button empties the list; closing the window by its title bar does not pass through
    // here and keeps the rows.
    clearTerms();
    reject();
}

void ConflictTermsDialog::on_conflictTermsTable_itemDoubleClicked(QTableWidgetItem* /*item*/)
{
    on_processButton_clicked();
}
