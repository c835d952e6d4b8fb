/*
 * The table itself is the only store for the errors. onAppendErrorNotify adds a row and shows the
 * window if it is hidden, and errors() reads the same rows back as pairs. The Close button and the
 * window's own close request both end in on_closeButton_clicked, which drops the rows and hides
 * the window, so one object can serve many rounds of errors.
 */
#include "Frames/cloud/filetransfernotifydialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

FileTransferNotifyDialog::FileTransferNotifyDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_table(new QTableWidget(0, 2, this))
{
    setObjectName(QStringLiteral("FileTransferNotifyDialog"));
    setWindowTitle(tr("FileTransferNotifyDialog"));
    resize(600, 200);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);
    auto* title = new QLabel(tr("Some errors occurred during transmission"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    column->addWidget(title);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(20);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The hidden column still holds the name of each line, which errors() needs.
    m_table->setColumnHidden(1, true);
    column->addWidget(m_table);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setMinimumSize(75, 28);
    bottom->addWidget(close);
    column->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &FileTransferNotifyDialog::on_closeButton_clicked);
}

QList<QPair<QString, QString>> FileTransferNotifyDialog::errors() const
{
    QList<QPair<QString, QString>> lines;
    // Both cells exist in each row because onAppendErrorNotify fills them; the pair puts the name
    // first although it sits in the second column.
    for (int row = 0; row < m_table->rowCount(); ++row)
        lines.append({m_table->item(row, 1)->text(), m_table->item(row, 0)->text()});
    return lines;
}

void FileTransferNotifyDialog::onAppendErrorNotify(const QString& name, const QString& desc)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    // The order of this list picks the columns: description in 0, name in 1.
    const QStringList texts{desc, name};
    for (int column = 0; column < texts.size(); ++column) {
        auto* item = new QTableWidgetItem(texts.at(column));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_table->setItem(row, column, item);
    }
    if (!isVisible())
        showNormal();
}

void FileTransferNotifyDialog::on_closeButton_clicked()
{
    m_table->setRowCount(0);
    hide();
}

void FileTransferNotifyDialog::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from closing the window; the slot then clears and hides it as
    // the button does.
    event->ignore();
    on_closeButton_clicked();
}
