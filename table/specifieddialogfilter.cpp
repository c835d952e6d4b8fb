/*
 * Stores a row list without its repeats, so 4, 2, 4 becomes 4, 2.
 */
#include "table/specifieddialogfilter.h"

#include <QSet>

void SpecifiedDialogFilter::setRows(const QList<int>& rows)
{
    m_rows.clear();
    QSet<int> seen;
    for (int row : rows) {
        if (!seen.contains(row)) {
            seen.insert(row);
            m_rows.append(row);
        }
    }
}
