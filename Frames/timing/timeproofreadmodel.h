#pragma once
// The line table of the forced alignment: a read-only mirror of a subtitle model seen through a
// row filter. It holds no lines; every row reads its line from the source model.

#include "document/subctx.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStandardItemModel>

#include <functional>

class SubtitleModelBase;
class SubtitleModelItem;
class SubtitleSortProxyModel;

class TimeProofreadModel : public QStandardItemModel {
    Q_OBJECT
public:
    enum TimeProofreadColumn {
        IndexColumn,
        FromColumn,
        ToColumn,
        OriginTextColumn,
        AlignVoiceDialectColumn,
        AlignVoiceColumn,
        ColumnCount
    };
    using RowFilter = std::function<bool(SubtitleModelItem*)>;
    using RowRefreshHook = std::function<void(int row, QStandardItemModel* model)>;

    explicit TimeProofreadModel(QObject* parent = nullptr);

    void setSubtitleModel(SubtitleModelBase* source, const RowFilter& filter);
    bool hasSubtitleModel() const { return !m_proxy.isNull(); }
    SubtitleModelBase* subtitleModel() const;
    SubtitleModelItem* sourceItem(int row) const;
    void refreshRow(int row);
    void refreshItem(QStandardItem* sourceItem);
    void updateLine(int row, const SubCtx::SubtitleDialog& line, int flag);
    // The line is still in the source model and its text is still `text`.
    bool matchesSentText(const QPersistentModelIndex& line, const QString& text) const;
    // The text a line is aligned with, as column 3 shows it.
    QString alignText(const SubCtx::SubtitleDialog& line) const;
    QList<SubCtx::SubtitleTag> tags() const { return m_tags; }
    void setRowRefreshHook(const RowRefreshHook& hook) { m_rowRefreshHook = hook; }

signals:
    void cleared();
    void loaded();

private:
    void insertLineRow(int row);
    void rebuildRows();
    void refreshAllRows();
    void wireSource(SubtitleModelBase* source);
    int sourceRowOf(int row) const;
    void paintTag(int row, SubtitleModelItem* item);

    QPointer<SubtitleSortProxyModel> m_proxy;
    RowRefreshHook m_rowRefreshHook;
    QList<SubCtx::SubtitleTag> m_tags;
    QMap<QString, QColor> m_tagColors;
    QList<QMetaObject::Connection> m_sourceConnections;
};
