#pragma once
// The check table of the syllable consistency check: the lines a row filter lets through, in
// time order, with their times, plain texts and, from the counts the dialog supplies, the
// syllable counts, their difference and its ratio. It follows the subtitle model by itself.

#include <QStandardItemModel>

#include <functional>

class SubtitleModelBase;
class SubtitleModelItem;
class SubtitleSortProxyModel;
class SubtitleTableModel;

namespace SubCtx {
struct SubtitleData;
}

enum SyllableConsistencyColumn {
    IndexColumn,
    FromColumn,
    ToColumn,
    OriginTextColumn,
    TransTextColumn,
    DurationColumn,
    GapColumn,
    OriginSyllableColumn,
    TransSyllableColumn,
    SyllableDifferenceColumn,
    DifferenceRatioColumn,
    SyllableColumnCount
};

// (item, translation count, origin count, overlap ratio, too-short ratio); false while the
// line has no counts.
using SyllableCountProvider =
    std::function<bool(QStandardItem*, int&, int&, double&, double&)>;

class SyllableConsistencyModel : public QStandardItemModel {
    Q_OBJECT
public:
    using RowFilter = std::function<bool(SubtitleModelItem*)>;
    static constexpr int kRatioRole = Qt::UserRole + 1;

    explicit SyllableConsistencyModel(QObject* parent = nullptr);

    void setSourceModel(SubtitleModelBase* model, const RowFilter& filter);
    void setCountProvider(const SyllableCountProvider& provider) { m_provider = provider; }
    SubtitleModelItem* rowItem(int row) const;
    int rowOf(QStandardItem* item) const;
    void refreshItem(QStandardItem* item);
    void fillRow(int row);
    void refreshCounts(int from, int to);

signals:
    void cleared();
    void loaded();

private:
    void insertLineRow(int row);
    void fillRowWith(int row, const SubCtx::SubtitleData& document);
    int sourceRowOf(int row) const;
    void renumberFrom(int row);

    SubtitleSortProxyModel* m_proxy = nullptr;
    SyllableCountProvider m_provider;
    SubtitleTableModel* m_source = nullptr;
};
