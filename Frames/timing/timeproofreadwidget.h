#pragma once
// Forced alignment of lines to the speech of the video. Until the alignment is built it keeps
// what the page hands it: the time range, the lines that pass the page's filter and the page's
// callbacks, and offers the signals the page applies.

#include "document/subctx.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include <functional>

class QStandardItem;
class QStandardItemModel;

class TimeProofreadWidget : public QWidget {
    Q_OBJECT
public:
    using RowFilter = std::function<bool(QStandardItem*)>;

    explicit TimeProofreadWidget(QWidget* parent = nullptr);

    void setInputArgsCallback(const std::function<QStringList()>& callback);
    void setModifiedCallback(const std::function<void(bool)>& callback);
    void setTimeRange(int startMs, int endMs);
    QPair<int, int> timeRange() const;
    void setSourceModel(QStandardItemModel* model, const RowFilter& filter);
    // The model's rows the filter lets through, in order.
    QList<int> sourceRows() const;

signals:
    void batchModifyDialog(QList<int> rows, QList<SubCtx::SubtitleDialog> lines);
    void locateItemAndSeek(QStandardItem* originItem);

private:
    std::function<QStringList()> m_inputArgs;
    std::function<void(bool)> m_modified;
    QPair<int, int> m_range{0, 0};
    QStandardItemModel* m_model = nullptr;
    RowFilter m_filter;
};
