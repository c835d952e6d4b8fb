#pragma once
// The syllable-count check between original and translation of the lines the page lets
// through. Until the check is built it lists those rows and offers the signals the page applies.

#include <QDialog>
#include <QList>

#include <functional>

class QStandardItem;
class QStandardItemModel;

class SyllableConsistencyDialog : public QDialog {
    Q_OBJECT
public:
    using RowFilter = std::function<bool(QStandardItem*)>;

    explicit SyllableConsistencyDialog(QWidget* parent = nullptr);

    void setModel(QStandardItemModel* model, const RowFilter& filter);
    // The model's rows the filter lets through, in order.
    QList<int> listedRows() const;

signals:
    void addOverlapTag(QList<int> rows);
    void addTooShortTag(QList<int> rows);
    void tableItemSelected(QStandardItem* item);

private:
    QStandardItemModel* m_model = nullptr;
    RowFilter m_filter;
};
