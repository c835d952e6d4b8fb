#pragma once
// Shows the rows of a SubtitleTableModel in time order, optionally only those a test accepts.
// Whatever column it is asked to sort, it orders by start, then end.

#include <QSortFilterProxyModel>

#include <functional>

class SubtitleModelItem;

class SubtitleSortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // Takes a row's column-0 item; an empty filter accepts every row.
    using RowFilter = std::function<bool(SubtitleModelItem*)>;

    explicit SubtitleSortProxyModel(QObject* parent = nullptr, RowFilter filter = RowFilter());

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    RowFilter m_filter;
};
