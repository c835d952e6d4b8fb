#pragma once
// The row-spacing preview of a subtitle table: each line's end and its gap to the next, with the
// change a minimum gap makes. Cells are made when a view asks for them, so a long table opens
// without building a copy of every cell.

#include "document/subctx.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QStringList>

#include <climits>
#include <vector>

class SubtitleModelBase;

class SpacingPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { IndexCell, StartCell, EndCell, SpacingCell, TextCell, ColumnCount };

    // The row count is taken here: the table must not change while the preview shows it.
    SpacingPreviewModel(const SubtitleModelBase* lines, const QStringList& titles,
                        QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Pulls back the end of every line closer than `minimum` to the next one, unless they
    // overlap by a second or more.
    void setMinimum(int minimum);
    bool isChanged(int row) const { return m_newEnds[size_t(row)] != kUnchanged; }
    // The changed lines, in row order, each with its new end.
    QList<QPair<int, SubCtx::SubtitleDialog>> changedLines() const;
    int changedCount() const { return m_changedCount; }

private:
    static constexpr int kUnchanged = INT_MIN;

    const SubCtx::SubtitleDialog& lineAt(int row) const;
    QString endText(int row) const;
    QString spacingText(int row) const;

    const SubtitleModelBase* m_lines;
    QStringList m_titles;
    int m_rows;
    int m_minimum = 0;
    int m_changedCount = 0;
    std::vector<int> m_newEnds;
};
