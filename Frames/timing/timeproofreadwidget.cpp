#include "Frames/timing/timeproofreadwidget.h"

#include <QStandardItemModel>

TimeProofreadWidget::TimeProofreadWidget(QWidget* parent)
    : QWidget(parent)
{
}

void TimeProofreadWidget::setInputArgsCallback(const std::function<QStringList()>& callback)
{
    m_inputArgs = callback;
}

void TimeProofreadWidget::setModifiedCallback(const std::function<void(bool)>& callback)
{
    m_modified = callback;
}

void TimeProofreadWidget::setTimeRange(int startMs, int endMs)
{
    m_range = {startMs, endMs};
}

QPair<int, int> TimeProofreadWidget::timeRange() const
{
    return m_range;
}

void TimeProofreadWidget::setSourceModel(QStandardItemModel* model, const RowFilter& filter)
{
    m_model = model;
    m_filter = filter;
}

QList<int> TimeProofreadWidget::sourceRows() const
{
    QList<int> rows;
    if (!m_model)
        return rows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!m_filter || m_filter(m_model->item(row, 0)))
            rows << row;
    }
    return rows;
}
