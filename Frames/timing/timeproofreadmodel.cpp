/*
 * Mirrors a subtitle model, seen through a filtering and sorting proxy, as a table of display
 * cells. Changes travel one way: source and proxy signals lead to inserting, removing or
 * refreshing rows here, while updateLine writes to the source and leaves the display to those
 * signals. Row numbers in this model are proxy rows and have to be mapped before the source is
 * touched. setSubtitleModel swaps the source and has to undo the old wiring before it sets up the
 * new.
 */
#include "Frames/timing/timeproofreadmodel.h"

#include "document/common_dialogtext.h"
#include "document/subctx_time.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitlesortproxymodel.h"

#include <QIcon>

TimeProofreadModel::TimeProofreadModel(QObject* parent) : QStandardItemModel(0, ColumnCount, parent)
{
    setHorizontalHeaderLabels({tr("index"), tr("from"), tr("to"), tr("original text"),
                               tr("dialect"), tr("voice")});
}

SubtitleModelBase* TimeProofreadModel::subtitleModel() const
{
    // Gives null before the first setSubtitleModel call and also when the proxy has no source;
    // callers here test for it.
    return m_proxy ? qobject_cast<SubtitleModelBase*>(m_proxy->sourceModel()) : nullptr;
}

void TimeProofreadModel::setSubtitleModel(SubtitleModelBase* source, const RowFilter& filter)
{
    setRowCount(0);
    // These connections belong to the source, which may live on after the swap and would otherwise
    // keep refreshing rows of another document.
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    if (m_proxy) {
        // deleteLater leaves the old proxy alive until control returns to the event loop, so its
        // signals are cut off at once.
        m_proxy->disconnect(this);
        m_proxy->deleteLater();
    }
    m_tags.clear();
    m_tagColors.clear();
    if (source) {
        // The tags are copied here, so the colours are those the document had when it was set.
        m_tags = source->documentInfo().tags;
        for (const SubCtx::SubtitleTag& tag : qAsConst(m_tags))
            m_tagColors.insert(tag.name, tag.color);
    }
    m_proxy = new SubtitleSortProxyModel(this, filter);
    // The source is set before wireSource connects to the proxy, so the reset this causes is not
    // heard and the rows are built once, by the call below.
    m_proxy->setSourceModel(source);
    rebuildRows();
    wireSource(source);
}

void TimeProofreadModel::wireSource(SubtitleModelBase* source)
{
    if (source) {
        m_sourceConnections << connect(source, &SubtitleModelBase::dialogDataUpdated, this,
                                       [this, source](int sourceRow) {
                                           // The signal names a source row, and the item is passed
                                           // on so that refreshItem can find the matching row of
                                           // the proxy.
                                           refreshItem(source->item(sourceRow, 0));
                                       });
        // A bulk change announces its rows once, without a per-row signal.
        m_sourceConnections << connect(source, &SubtitleModelBase::dialogsUpdated, this,
                                       [this, source](const QList<int>& rows) {
                                           for (int sourceRow : rows)
                                               refreshItem(source->item(sourceRow, 0));
                                       });
        m_sourceConnections << connect(source, &SubtitleModelBase::cleared, this,
                                       &TimeProofreadModel::cleared);
        m_sourceConnections << connect(source, &SubtitleModelBase::loaded, this,
                                       &TimeProofreadModel::loaded);
    }
    // The proxy is wired even without a source. Its signals already speak in filtered and sorted
    // rows, the same numbers as the rows here.
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                for (int row = first; row <= last; ++row)
                    insertLineRow(row);
            });
    // The rows go while the proxy still has them, so first and last fit both models.
    connect(m_proxy, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { removeRows(first, last - first + 1); });
    // A new sort order moves lines without changing their number, so rewriting the cells in place
    // is enough.
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &TimeProofreadModel::refreshAllRows);
    // A reset source (a new document loaded into it) leaves no row of the old one.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &TimeProofreadModel::rebuildRows);
}

void TimeProofreadModel::rebuildRows()
{
    setRowCount(0);
    const int rows = m_proxy ? m_proxy->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        insertLineRow(row);
}

void TimeProofreadModel::refreshAllRows()
{
    for (int row = 0; row < rowCount(); ++row)
        refreshRow(row);
}

void TimeProofreadModel::insertLineRow(int row)
{
    QList<QStandardItem*> cells;
    for (int column = 0; column < ColumnCount; ++column) {
        auto* cell = new SubtitleModelItem(nullptr);
        if (column != OriginTextColumn)
            cell->setTextAlignment(Qt::AlignCenter);
        cells << cell;
    }
    // The cells have to be in the model first: refreshRow ignores rows beyond rowCount() and
    // fetches its cells with item().
    insertRow(row, cells);
    refreshRow(row);
}

int TimeProofreadModel::sourceRowOf(int row) const
{
    // The answer is -1 for a row outside the proxy, which callers take as nothing to do.
    if (!m_proxy || row < 0 || row >= m_proxy->rowCount())
        return -1;
    return m_proxy->mapToSource(m_proxy->index(row, 0)).row();
}

SubtitleModelItem* TimeProofreadModel::sourceItem(int row) const
{
    SubtitleModelBase* source = subtitleModel();
    const int sourceRow = sourceRowOf(row);
    if (!source || sourceRow < 0)
        return nullptr;
    return dynamic_cast<SubtitleModelItem*>(source->item(sourceRow, 0));
}

QString TimeProofreadModel::alignText(const SubCtx::SubtitleDialog& line) const
{
    SubtitleModelBase* source = subtitleModel();
    if (!source)
        return QString();
    // Only the original text goes in, not the translation. The table cells and matchesSentText
    // share this function, so both compare and show the same form.
    return Common::processedDialogText(source->documentInfo(), line.ext.original, 0);
}

void TimeProofreadModel::refreshRow(int row)
{
    SubtitleModelBase* source = subtitleModel();
    const int sourceRow = sourceRowOf(row);
    // The row is also checked against this model, since proxy and display can differ in length
    // while rows are being inserted.
    if (!source || sourceRow < 0 || row >= rowCount())
        return;
    const SubCtx::SubtitleDialog line = source->dialogAt(sourceRow);
    item(row, IndexColumn)->setText(QString::number(row + 1));
    item(row, FromColumn)->setText(SubCtx::timeToString(line.start, QStringLiteral(",")));
    item(row, ToColumn)->setText(SubCtx::timeToString(line.end, QStringLiteral(",")));
    item(row, OriginTextColumn)->setText(alignText(line));
    // The hook runs before paintTag, so text colours it sets are overwritten by the tag colour or
    // cleared.
    if (m_rowRefreshHook)
        m_rowRefreshHook(row, this);
    paintTag(row, dynamic_cast<SubtitleModelItem*>(source->item(sourceRow, 0)));
}

// A line that lost its tag loses the mark too.
void TimeProofreadModel::paintTag(int row, SubtitleModelItem* sourceLine)
{
    const SubtitleModelItem::Tags lineTags = sourceLine ? sourceLine->tags() : SubtitleModelItem::Tags();
    // Only the first tag of a line is shown. Its name has to be among the document's tags; an
    // unknown name is treated as no tag.
    const QString name = lineTags.isEmpty() ? QString() : lineTags.first().second;
    const bool marked = !name.isEmpty() && m_tagColors.contains(name);
    item(row, IndexColumn)->setIcon(marked ? QIcon(QStringLiteral(":/icons/tag_icon.png")) : QIcon());
    for (int column = 0; column < ColumnCount; ++column) {
        if (marked)
            item(row, column)->setForeground(m_tagColors.value(name));
        else
            item(row, column)->setData(QVariant(), Qt::ForegroundRole);
    }
}

void TimeProofreadModel::refreshItem(QStandardItem* sourceLine)
{
    if (!m_proxy || !sourceLine)
        return;
    // A line that the filter hides maps to an invalid index with row -1, and refreshRow ignores
    // that.
    refreshRow(m_proxy->mapFromSource(sourceLine->index()).row());
}

void TimeProofreadModel::updateLine(int row, const SubCtx::SubtitleDialog& line, int flag)
{
    SubtitleModelBase* source = subtitleModel();
    const int sourceRow = sourceRowOf(row);
    // Only the source is changed here; the row is redrawn when the source announces the update.
    // The flag counts as set for any value but 0.
    if (source && sourceRow >= 0 && row < rowCount())
        source->updateDialog(sourceRow, line, flag != 0);
}

// Tells whether a line still has the text that was taken from it earlier. A persistent index
// follows its line when rows are inserted or moved and turns invalid when the line is removed; an
// index from another source model is refused as well.
bool TimeProofreadModel::matchesSentText(const QPersistentModelIndex& line, const QString& text) const
{
    SubtitleModelBase* source = subtitleModel();
    if (!source || !line.isValid() || line.model() != source)
        return false;
    const auto* lineItem = dynamic_cast<const SubtitleModelItem*>(source->itemFromIndex(line));
    const SubCtx::SubtitleDialog* dialog = lineItem ? lineItem->dialogPointer() : nullptr;
    // The text is worked out again from the line as it is now, so an edit that changes the
    // processed text gives false, while a change of times alone does not.
    return dialog && alignText(*dialog) == text;
}
