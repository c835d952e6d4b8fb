#include "Frames/voices/syllableconsistencydialog.h"

#include <QStandardItemModel>

SyllableConsistencyDialog::SyllableConsistencyDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Syllable consistency"));
}

void SyllableConsistencyDialog::setModel(QStandardItemModel* model, const RowFilter& filter)
{
    m_model = model;
    m_filter = filter;
}

QList<int> SyllableConsistencyDialog::listedRows() const
{
    QList<int> rows;
    if (!m_model || !m_filter)
        return rows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_filter(m_model->item(row, 0)))
            rows << row;
    }
    return rows;
}
