#include "table/subtitlemodelbase.h"

#include "core/common_parallel.h"
#include "document/commoncommandcallback.h"
#include "table/subtitlemodelitem.h"

#include <QBitArray>
#include <QFuture>
#include <QMutexLocker>
#include <QSignalBlocker>
#include <QThreadPool>
#include <QTime>
#include <QVector>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>
#include <numeric>
#include <tuple>
#include <type_traits>
#include <utility>

#include <malloc.h>

namespace {

constexpr int kRowNumberColumn = 0;
constexpr int kDubIndexColumn = 15;

constexpr int kCellsPerRelease = 262144;
// Fewer new rows than this are made on the calling thread alone.
constexpr int kMinRowsPerRange = 256;
// A load puts its rows in this many at a time: the views' and panels' reaction to one chunk
// stays short.
constexpr int kLoadChunkRows = 8192;
// A change of this many lines has their sharers let go of them first: copying them would cost
// more than the copy being written again.
constexpr int kManyLines = 1000;

// Writes a row's number into its number cell. The dub index sorts by the number it stores,
// which no view shows: only the text is announced.
void writeRowNumber(QStandardItem* cell, int column, const QString& number)
{
    if (column == kDubIndexColumn
        && cell->data(SubtitleModelBase::kRawValueRole).toString() != number) {
        const QSignalBlocker quiet(cell->model());
        cell->setData(number, SubtitleModelBase::kRawValueRole);
    }
    if (cell->text() != number)
        cell->setText(number);
}

// The pacing's begin and end around a change of rows in several chunks, its end also on an
// early way out; a change in one chunk runs unpaced. `generation` is the model's count of loads
// and clears.
class PacedChange
{
public:
    PacedChange(const SubtitleModelBase::ChunkPacing& pacing, bool severalChunks,
                const quint64& generation)
        : m_generation(generation)
        , m_startedIn(generation)
    {
        if (severalChunks)
            m_pacing = pacing;
        if (m_pacing.begin)
            m_pacing.begin();
    }
    ~PacedChange()
    {
        if (m_pacing.end)
            m_pacing.end();
    }
    PacedChange(const PacedChange&) = delete;
    PacedChange& operator=(const PacedChange&) = delete;

    // False once another load or a clear, started inside the pause, took the rows over.
    bool pause() const
    {
        if (m_pacing.pause)
            m_pacing.pause();
        return m_generation == m_startedIn;
    }

private:
    SubtitleModelBase::ChunkPacing m_pacing;
    const quint64& m_generation;
    const quint64 m_startedIn;
};

// The runs cut into pieces of at most a chunk each.
QVector<QPair<int, int>> chunksOfRuns(const QVector<QPair<int, int>>& runs)
{
    QVector<QPair<int, int>> chunks;
    for (const auto& run : runs)
        for (int done = 0; done < run.second; done += kLoadChunkRows)
            chunks.append({run.first + done, std::min(kLoadChunkRows, run.second - done)});
    return chunks;
}

// A search for a moved cell walks both ways from its old place; past a shift of this many cells
// it costs more than taking the cell out and putting it back at its new place.
constexpr int kShortShiftCells = 160;

// The first part's lines become the primary part's, the others further parts; nothing without
// lines.
void putPartLines(SubCtx::SubtitleData& document,
                  const QMap<QString, QList<SubCtx::SubtitleDialog>>& byPart)
{
    if (byPart.isEmpty())
        return;
    document.parts.clear();
    for (auto part = byPart.cbegin(); part != byPart.cend(); ++part) {
        if (part == byPart.cbegin()) {
            document.primaryPart.id = part.key();
            document.primaryPart.dialogs = part.value();
            continue;
        }
        SubCtx::SubtitlePart further;
        further.id = part.key();
        further.dialogs = part.value();
        document.parts << further;
    }
}

bool sameDub(const SubCtx::DubData& a, const SubCtx::DubData& b)
{
    return std::tie(a.lang, a.langCode, a.voiceCode, a.voiceId, a.styleCode, a.speed, a.volume,
                    a.pitch, a.similarity, a.stability, a.videoScale, a.scaleLinespace,
                    a.scaleOffset, a.status, a.duration, a.oldFrom, a.oldTo, a.text)
           == std::tie(b.lang, b.langCode, b.voiceCode, b.voiceId, b.styleCode, b.speed, b.volume,
                       b.pitch, b.similarity, b.stability, b.videoScale, b.scaleLinespace,
                       b.scaleOffset, b.status, b.duration, b.oldFrom, b.oldTo, b.text);
}

bool sameCorpus(const SubCtx::CorpusInfo& a, const SubCtx::CorpusInfo& b)
{
    return std::tie(a.speaker, a.scene, a.dialect, a.joinNext, a.literalTranslation, a.tcQuality,
                    a.ocrPos)
           == std::tie(b.speaker, b.scene, b.dialect, b.joinNext, b.literalTranslation,
                       b.tcQuality, b.ocrPos);
}

bool samePostils(const QList<SubCtx::SubtitlePostil>& a, const QList<SubCtx::SubtitlePostil>& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const SubCtx::SubtitlePostil& x, const SubCtx::SubtitlePostil& y) {
                          return std::tie(x.content, x.user, x.uid, x.editTime)
                                 == std::tie(y.content, y.user, y.uid, y.editTime);
                      });
}

// Deletes the cells a slice at a time and hands the freed memory back to the system after each
// slice. Left to the allocator, a film's worth of freed blocks would be merged and returned on
// some later free of the GUI thread, which then stalls for most of a second; a slice at a time,
// the allocator's lock is never held for long. Fewer cells than a slice are only deleted: the
// trim would hold that lock against the threads filling new rows for longer than it saves.
void deleteCells(const QVector<QStandardItem*>& cells)
{
    for (int first = 0; first < cells.size(); first += kCellsPerRelease) {
        const int end = qMin(first + kCellsPerRelease, cells.size());
        for (int i = first; i < end; ++i)
            delete cells.at(i);
        if (cells.size() >= kCellsPerRelease)
            malloc_trim(0);
    }
}

QVector<QStandardItem*> cellsOf(const QVector<QList<QStandardItem*>>& rows)
{
    QVector<QStandardItem*> cells;
    for (const QList<QStandardItem*>& row : rows)
        for (QStandardItem* cell : row)
            cells << cell;
    return cells;
}

// Freeing a film's worth of cells takes long; nothing else refers to detached cells, so they go
// on a pool thread (the application waits for the pool before it ends).
void freeInBackground(QVector<QStandardItem*> cells)
{
    if (cells.isEmpty())
        return;
    // There is no pool while the application closes down.
    if (QThreadPool* pool = QThreadPool::globalInstance())
        pool->start([cells] { deleteCells(cells); });
    else
        qDeleteAll(cells);
}

bool tagMatches(const QPair<QString, QString>& tag, const QPair<QString, QString>& filter)
{
    const QString& group = tag.first;
    if (filter.first.isEmpty())
        return !filter.second.isEmpty()
               && (group == filter.second || (group.isEmpty() && tag.second == filter.second));
    return !filter.second.isEmpty() && !group.isEmpty() && tag.second == filter.second;
}

// A clone record follows the character's cloned voice.
void applyCloneVoice(SubCtx::DubData& clone, const SubCtx::VoiceCharacter& character)
{
    clone.voiceId = character.track.voiceId;
    clone.styleCode = character.track.cloneUpdateMd5;
    if (clone.voiceId.isEmpty())
        clone.status = 0;
    else if (clone.status == 0)
        clone.status = 1;
}

void sortUnique(QList<int>& rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}

// The row's cells, when each is one of ours.
bool ourCellsOfRow(const QStandardItemModel& model, int row, QVector<SubtitleModelItem*>& cells)
{
    for (int column = 0; column < cells.size(); ++column) {
        cells[column] = SubtitleModelItem::of(model.item(row, column));
        if (!cells[column])
            return false;
    }
    return true;
}

void takeContentsOfRow(const QVector<SubtitleModelItem*>& cells,
                       const QVector<SubtitleModelItem*>& from)
{
    for (int column = 0; column < cells.size(); ++column)
        cells.at(column)->takeContentsOf(*from.at(column));
}

} // namespace

SubtitleModelBase::SubtitleModelBase(QObject* parent, CommonCommandCallBack* callBack)
    : QStandardItemModel(parent)
    , m_callBack(callBack)
{
    m_parkingRoot.setChild(0, 0, new QStandardItem);
    resetDocument();
}

SubtitleModelBase::~SubtitleModelBase()
{
    // The subclass is gone: nothing may hear of the cells leaving.
    const QSignalBlocker blocker(this);
    freeInBackground(detachAllCells());
}

void SubtitleModelBase::load(const SubCtx::SubtitleData& document)
{
    const bool pathChanged = m_document.videoPath != document.videoPath;
    m_loading = true;
    clear(pathChanged ? 0 : 1);
    ++m_rowsGeneration;
    m_document = document;
    m_document.primaryPart.dialogs.clear();

    QVector<const SubCtx::SubtitleDialog*> lines;
    QStringList partIds;
    const auto addLines = [&lines, &partIds](const QList<SubCtx::SubtitleDialog>& part,
                                             const QString& partId) {
        for (const SubCtx::SubtitleDialog& line : part) {
            lines << &line;
            partIds << partId;
        }
    };
    addLines(document.primaryPart.dialogs,
             m_partsMode ? m_document.primaryPart.id : QStringLiteral("-1"));
    for (int i = 0; m_partsMode && i < document.parts.size(); ++i)
        addLines(document.parts.at(i).dialogs, document.parts.at(i).id);
    // The next chunk's cells are made on the pool while this thread puts the chunk before it
    // in and the views take it; filling them takes the whole pool.
    const auto cellsFrom = [this, &lines, &partIds](int first) {
        return newLoadedCells(lines, partIds, first,
                              std::min(int(lines.size()), first + kLoadChunkRows));
    };
    const PacedChange change(m_chunkPacing, lines.size() > kLoadChunkRows, m_rowsGeneration);
    QThreadPool* pool = QThreadPool::globalInstance();
    QFuture<QVector<CellRow>> ahead;
    if (!lines.isEmpty())
        ahead = QtConcurrent::run(pool, cellsFrom, 0);
    for (int first = 0; first < lines.size(); first += kLoadChunkRows) {
        const QList<CellRow> rows = ahead.result().toList();
        const int next = first + rows.size();
        fillNewRows(rows, first);
        if (next < lines.size())
            ahead = QtConcurrent::run(pool, cellsFrom, next);
        insertLoadedRows(rows);
        newRowsInserted(first, next - 1);
        if (m_chunkPacing.loadedRows && lines.size() > kLoadChunkRows)
            m_chunkPacing.loadedRows(next, lines.size());
        // After the last chunk too: what loaded() sets off then is a stretch of its own.
        if (!change.pause()) {
            // The load or clear that took the rows over has ended.
            if (next < lines.size())
                freeInBackground(cellsOf(ahead.result()));
            m_loading = false;
            return;
        }
    }

    m_loading = false;
    if (pathChanged)
        emit videoFileChanged(document.videoPath);
    emit loaded();
}

QVector<SubtitleModelBase::CellRow> SubtitleModelBase::newLoadedCells(
    const QVector<const SubCtx::SubtitleDialog*>& lines, const QStringList& partIds, int first,
    int end)
{
    QVector<CellRow> made(end - first);
    Common::forEachRange(made.size(), kMinRowsPerRange, [&](int from, int to) {
        SubCtx::SubtitleDialog cleaned;
        for (int i = from; i < to; ++i) {
            const SubCtx::SubtitleDialog& line = *lines.at(first + i);
            // Most lines hold no markup at all, and the tag search is costly on a film; they
            // need no copy either.
            const bool markup = line.ext.translation.contains(QLatin1Char('<'))
                                || line.ext.original.contains(QLatin1Char('<'));
            if (markup) {
                cleaned = line;
                cleaned.removeEmTags();
            }
            made[i] = createRowItems(markup ? cleaned : line);
            made[i].first()->setData(partIds.at(first + i), kPartIdRole);
        }
    });
    return made;
}

QVector<QPair<int, int>> SubtitleModelBase::runsOfRows(const QList<int>& rows)
{
    QVector<QPair<int, int>> runs;
    for (int row : rows) {
        if (!runs.isEmpty() && runs.last().first + runs.last().second == row)
            ++runs.last().second;
        else
            runs.append({row, 1});
    }
    return runs;
}

void SubtitleModelBase::renumberRows(int fromRow)
{
    for (int row = qMax(fromRow, 0); row < rowCount(); ++row) {
        const QString number = QString::number(row + m_rowNumberBase);
        for (int column : {kRowNumberColumn, kDubIndexColumn})
            if (auto* cell = SubtitleModelItem::of(item(row, column)))
                writeRowNumber(cell, column, number);
    }
}

void SubtitleModelBase::setSubtitleLock(const SubCtx::SubtitleLock& lock)
{
    m_document.lock = lock;
}

SubCtx::SubtitleDialog SubtitleModelBase::dialogAt(int row) const
{
    const SubCtx::SubtitleDialog* line = dialogPointer(row);
    return line ? *line : SubCtx::SubtitleDialog();
}

const SubCtx::SubtitleDialog* SubtitleModelBase::dialogPointer(int row) const
{
    const SubtitleModelItem* cell = lineItem(row);
    return cell ? cell->dialogPointer() : nullptr;
}

QString SubtitleModelBase::partIdOfRow(int row) const
{
    const SubtitleModelItem* cell = lineItem(row);
    return cell ? cell->data(kPartIdRole).toString() : QString();
}

SubtitleModelBase::Tags SubtitleModelBase::dialogTags(int row) const
{
    const SubtitleModelItem* cell = lineItem(row);
    return cell ? cell->tags() : Tags();
}

QList<SubCtx::SubtitlePostil> SubtitleModelBase::postilsOfRow(int row) const
{
    const SubtitleModelItem* cell = lineItem(row);
    return cell ? cell->postils() : QList<SubCtx::SubtitlePostil>();
}

bool SubtitleModelBase::isRowCurrent(int row) const
{
    const SubtitleModelItem* cell = lineItem(row);
    return cell && cell->isCurrent();
}

SubCtx::SubtitleData SubtitleModelBase::documentInfo() const
{
    return m_document;
}

void SubtitleModelBase::subtitleData(SubCtx::SubtitleData& document, const QList<int>& rows) const
{
    document = m_document;
    if (!m_partsMode) {
        if (rows.isEmpty())
            appendDialogs(0, rowCount(), document.primaryPart.dialogs);
        for (int row : rows)
            if (dialogPointer(row))
                document.primaryPart.dialogs << dialogAt(row);
        return;
    }
    putPartLines(document, dialogsByPart(rows));
}

SubtitleModelBase::LineSnapshot SubtitleModelBase::lineSnapshot() const
{
    LineSnapshot snapshot;
    snapshot.info = m_document;
    snapshot.partsMode = m_partsMode;
    const int rows = rowCount();
    snapshot.lines.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const SubtitleModelItem* cell = lineItem(row);
        snapshot.lines << (cell ? cell->lineRef() : SubtitleModelItem::LineRef());
        if (m_partsMode)
            snapshot.partIds << (cell ? cell->data(kPartIdRole).toString() : QString());
    }
    return snapshot;
}

void SubtitleModelBase::LineSnapshot::toDocument(SubCtx::SubtitleData& document) const
{
    const auto lineOf = [](const SubtitleModelItem::LineRef& ref) {
        return ref ? ref->line : SubCtx::SubtitleDialog();
    };
    document = info;
    if (!partsMode) {
        document.primaryPart.dialogs.reserve(lines.size());
        for (const SubtitleModelItem::LineRef& ref : lines)
            document.primaryPart.dialogs << lineOf(ref);
        return;
    }
    QMap<QString, QList<SubCtx::SubtitleDialog>> byPart;
    for (int row = 0; row < lines.size(); ++row)
        byPart[partIds.value(row)] << lineOf(lines.at(row));
    putPartLines(document, byPart);
}

QMap<QString, QList<SubCtx::SubtitleDialog>> SubtitleModelBase::dialogsByPart(
    const QList<int>& rows) const
{
    QMap<QString, QList<SubCtx::SubtitleDialog>> byPart;
    const auto add = [this, &byPart](int row) { byPart[partIdOfRow(row)] << dialogAt(row); };
    if (rows.isEmpty())
        for (int row = 0; row < rowCount(); ++row)
            add(row);
    // A row that is not there would come back as a default line of a part without an id.
    for (int row : rows)
        if (dialogPointer(row))
            add(row);
    return byPart;
}

QList<SubCtx::SubtitleDialog> SubtitleModelBase::linesOfRows(const QList<int>& rows) const
{
    QList<SubCtx::SubtitleDialog> lines;
    lines.reserve(rows.size());
    for (int row : rows)
        appendLine(row, lines);
    return lines;
}

void SubtitleModelBase::appendDialogs(int from, int to, QList<SubCtx::SubtitleDialog>& out) const
{
    // A film's worth of lines is taken on every autosave.
    const int first = qMax(from, 0);
    const int end = qMin(to, rowCount());
    out.reserve(out.size() + qMax(0, end - first));
    for (int row = first; row < end; ++row)
        appendLine(row, out);
}

void SubtitleModelBase::appendLine(int row, QList<SubCtx::SubtitleDialog>& out) const
{
    // From the row itself: through dialogAt the line would be copied twice.
    if (const SubCtx::SubtitleDialog* line = dialogPointer(row))
        out << *line;
    else
        out << SubCtx::SubtitleDialog();
}

SubCtx::SubtitleLock SubtitleModelBase::subtitleLock() const
{
    return m_document.lock;
}

int SubtitleModelBase::documentKind() const
{
    return m_document.subType;
}

SubCtx::TaskInfo SubtitleModelBase::taskInfo() const
{
    return m_document.task;
}

QString SubtitleModelBase::taskId() const
{
    return m_document.task.id;
}

qint64 SubtitleModelBase::primaryPartNumber() const
{
    return m_document.primaryPart.id.toLongLong();
}

bool SubtitleModelBase::hasStyle(const QString& name) const
{
    for (const SubCtx::SubtitleStyle& style : m_document.styles)
        if (style.value(QStringLiteral("Name")).toString() == name)
            return true;
    return false;
}

bool SubtitleModelBase::isTagUsed(const QString& name) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (const SubCtx::SubtitleDialog* line = dialogPointer(row))
            for (const auto& tag : line->tags)
                if (tag.second == name)
                    return true;
    return false;
}

QList<int> SubtitleModelBase::rowsMatchingTags(const Tags& filter) const
{
    QList<int> matching;
    const QString only = filter.size() == 1 ? filter.first().first : QString();
    for (int row = 0; row < rowCount(); ++row) {
        const Tags tags = dialogTags(row);
        bool matches = only == QLatin1String("all")
                       || (only == QLatin1String("no tagged") && tags.isEmpty());
        for (int t = 0; !matches && t < tags.size(); ++t)
            for (const auto& pair : filter)
                matches = matches || tagMatches(tags.at(t), pair);
        if (matches)
            matching << row;
    }
    return matching;
}

int SubtitleModelBase::firstUntranslatedRow() const
{
    for (int row = 0; row < rowCount(); ++row)
        if (const SubCtx::SubtitleDialog* line = dialogPointer(row))
            if (!line->ext.original.isEmpty() && line->ext.translation.isEmpty())
                return row;
    return 0;
}

void SubtitleModelBase::insertDialog(int row, const SubCtx::SubtitleDialog& dialog,
                                     bool applyCallBack, const QString& partId)
{
    insertDialogs(row, {dialog}, applyCallBack, partId);
}

void SubtitleModelBase::insertDialogs(int row, const QList<SubCtx::SubtitleDialog>& dialogs,
                                      bool applyCallBack, const QString& partId)
{
    // A row past the end would be refused by the model and its cells leaked.
    row = qBound(0, row, rowCount());
    QList<int> rows;
    QStringList partIds;
    rows.reserve(dialogs.size());
    partIds.reserve(dialogs.size());
    for (int i = 0; i < dialogs.size(); ++i) {
        rows << row + i;
        partIds << partId;
    }
    insertDialogsAt(rows, dialogs, applyCallBack, partIds);
}

void SubtitleModelBase::insertDialogsAt(const QList<int>& rows,
                                        const QList<SubCtx::SubtitleDialog>& dialogs,
                                        bool applyCallBack, const QStringList& partIds)
{
    const QVector<QPair<int, int>> chunks = chunksOfRuns(runsOfRows(rows));
    if (chunks.isEmpty())
        return;
    const PacedChange change(m_chunkPacing, rows.size() > kLoadChunkRows, m_rowsGeneration);
    int taken = 0;
    int sincePause = 0;
    for (const auto& chunk : chunks) {
        if (sincePause >= kLoadChunkRows) {
            // The lines left out belong to none of the rows that took these over.
            if (!change.pause())
                return;
            sincePause = 0;
        }
        const int row = qBound(0, chunk.first, rowCount());
        insertCellRows(row, newRows(dialogs.mid(taken, chunk.second), applyCallBack,
                                    partIds.mid(taken, chunk.second), row));
        taken += chunk.second;
        sincePause += chunk.second;
    }
    renumberRows(chunks.first().first);
}

void SubtitleModelBase::removeRowList(const QList<int>& rows)
{
    const QVector<QPair<int, int>> runs = runsOfRows(rows);
    for (auto run = runs.crbegin(); run != runs.crend(); ++run)
        removeRows(run->first, run->second);
}

bool SubtitleModelBase::removeRows(int row, int count, const QModelIndex& parent)
{
    const int rows = rowCount();
    if (parent.isValid() || count < 1 || row < 0 || row + count > rows)
        return QStandardItemModel::removeRows(row, count, parent);
    const int end = row + count;
    const bool tail = end < rows;
    if (tail && count * columnCount() <= kShortShiftCells) {
        QStandardItemModel::removeRows(row, count);
        refreshCellPositions(row);
        return true;
    }
    beginRemoveRows(QModelIndex(), row, end - 1);
    QVector<QStandardItem*> removed;
    {
        const QSignalBlocker blocker(this);
        if (tail && row > 0) {
            const QModelIndexList parked = parkPersistentIndexes();
            const QVector<QStandardItem*> taken = takeTailRows(row);
            removed = taken.mid(0, count * columnCount());
            appendCellRows(taken.mid(count * columnCount()));
            unparkPersistentIndexes(parked);
        } else if (tail) {
            const QModelIndexList parked = parkPersistentIndexes();
            removed = takeCells(row, end);
            const QVector<QStandardItem*> moved = takeCells(end, rows);
            // Emptied rows at the end go, never row 0: the parked indexes stay where they are.
            QStandardItemModel::removeRows(rows - count, count);
            putCells(row, moved);
            unparkPersistentIndexes(parked);
        } else {
            // Nothing follows: every persistent index in these rows is to go with them.
            removed = takeCells(row, end);
            QStandardItemModel::removeRows(row, count);
        }
    }
    endRemoveRows();
    freeInBackground(std::move(removed));
    return true;
}

void SubtitleModelBase::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || rowCount() == 0)
        return;
    permuteRows(sortedOrder(column, order));
}

QVector<int> SubtitleModelBase::sortedOrder(int column, Qt::SortOrder order) const
{
    // As the item model sorts: stable, by the cells' own comparison, rows without a cell last.
    // The keys are read once; times and texts, nearly every key here, are compared as the cells
    // would compare them.
    QVector<int> sorted;
    QVector<int> unsortable;
    QVector<QVariant> keys(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        const QStandardItem* cell = item(row, column);
        (cell ? sorted : unsortable) << row;
        if (cell)
            keys[row] = cell->data(sortRole());
    }
    const auto less = [this, column, &keys](int a, int b) {
        const QVariant& left = keys.at(a);
        const QVariant& right = keys.at(b);
        if (left.userType() == QMetaType::Int && right.userType() == QMetaType::Int)
            return left.toInt() < right.toInt();
        if (left.userType() == QMetaType::QString && right.userType() == QMetaType::QString)
            return left.toString().compare(right.toString()) < 0;
        return *item(a, column) < *item(b, column);
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(sorted.begin(), sorted.end(), less);
    else
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&less](int a, int b) { return less(b, a); });
    return sorted + unsortable;
}

void SubtitleModelBase::permuteRows(const QVector<int>& order)
{
    const int rows = rowCount();
    if (order.size() != rows)
        return;
    const QList<QPersistentModelIndex> parents{QPersistentModelIndex()};
    emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    {
        const QSignalBlocker blocker(this);
        const QVector<int> left = moveContentsToOrder(order);
        if (!left.isEmpty())
            moveCellsToOrder(left);
    }
    emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

QVector<int> SubtitleModelBase::moveContentsToOrder(const QVector<int>& order)
{
    // Every cell stays where it is, so the item model never has to search for one, and only
    // what the cells hold changes places: cycle by cycle, each through one spare row, each row
    // read once and while its cells are in cache. A row is numbered one step after it was
    // filled, once the row it came from no longer shares its roles (a write to shared roles
    // would copy them). Only cells of ours take contents: a row with any other cell (or none)
    // closes the cycle under way early, and what is left is given back.
    const int rows = order.size();
    const int columns = columnCount();
    SubtitleModelItem blank(nullptr);
    std::vector<std::unique_ptr<SubtitleModelItem>> spareCells;
    QVector<SubtitleModelItem*> spare;
    for (int column = 0; column < columns; ++column) {
        spareCells.push_back(std::make_unique<SubtitleModelItem>(nullptr));
        spare << spareCells.back().get();
    }
    const QVector<SubtitleModelItem*> blanks(columns, &blank);
    QVector<SubtitleModelItem*> previous(columns);
    QVector<SubtitleModelItem*> target(columns);
    QVector<SubtitleModelItem*> source(columns);
    // The old row of what each row holds now.
    QVector<int> applied(rows);
    std::iota(applied.begin(), applied.end(), 0);
    QVector<bool> moved(rows, false);
    bool cutShort = false;
    for (int start = 0; start < rows && !cutShort; ++start) {
        if (moved.at(start) || order.at(start) == start)
            continue;
        if (!ourCellsOfRow(*this, start, target)) {
            cutShort = true;
            break;
        }
        takeContentsOfRow(spare, target);
        int filled = -1;
        for (int row = start;;) {
            moved[row] = true;
            const int from = order.at(row);
            const bool closes = from == start || !ourCellsOfRow(*this, from, source);
            takeContentsOfRow(target, closes ? spare : source);
            applied[row] = closes ? start : from;
            if (filled >= 0)
                numberRow(previous, filled);
            filled = row;
            std::swap(previous, target);
            if (closes)
                break;
            std::swap(target, source);
            row = from;
        }
        // Nothing else may share a line: a write would copy it.
        takeContentsOfRow(spare, blanks);
        numberRow(previous, filled);
        cutShort = applied.at(filled) != order.at(filled);
    }
    rowContentsMoved(applied);
    const QVector<int> newRowOf = invertedOrder(applied);
    const QModelIndexList places = persistentIndexList();
    QModelIndexList targets;
    targets.reserve(places.size());
    for (const QModelIndex& place : places)
        targets << index(newRowOf.value(place.row(), place.row()), place.column());
    changePersistentIndexList(places, targets);
    if (!cutShort)
        return {};
    QVector<int> left(rows);
    for (int row = 0; row < rows; ++row)
        left[row] = newRowOf.at(order.at(row));
    return left;
}

void SubtitleModelBase::numberRow(const QVector<SubtitleModelItem*>& cells, int row)
{
    const QString number = QString::number(row + m_rowNumberBase);
    for (int column : {kRowNumberColumn, kDubIndexColumn})
        if (column < cells.size())
            writeRowNumber(cells.at(column), column, number);
}

void SubtitleModelBase::moveCellsToOrder(const QVector<int>& order)
{
    const int rows = order.size();
    const QModelIndexList parked = parkPersistentIndexes();
    const int columns = columnCount();
    const QVector<QStandardItem*> cells = takeCells(0, 1) + takeTailRows(1);
    QVector<QStandardItem*> sorted(cells.size());
    QVector<int> newRowOf(rows, -1);
    for (int row = 0; row < rows; ++row) {
        const int old = order.at(row);
        newRowOf[old] = row;
        std::copy_n(cells.cbegin() + old * columns, columns, sorted.begin() + row * columns);
        numberCells(sorted.mid(row * columns, columns), row);
    }
    putCells(0, sorted.mid(0, columns));
    appendCellRows(sorted.mid(columns));
    QModelIndexList moved;
    moved.reserve(parked.size());
    for (const QModelIndex& index : parked)
        moved << this->index(newRowOf.value(index.row(), index.row()), index.column());
    unparkPersistentIndexes(moved);
}

void SubtitleModelBase::rowContentsMoved(const QVector<int>&)
{    // The base model keeps nothing per row beyond its cells; models that do, override it.
}

QVector<QPair<int, int>> SubtitleModelBase::retimedColumns() const
{
    return {{0, columnCount() - 1}};
}

void SubtitleModelBase::updateRowTimes(int first, int last)
{
    for (int row = first; row <= last; ++row)
        updateRow(row);
}

bool SubtitleModelBase::onlyTimesDiffer(const SubCtx::SubtitleDialog& old,
                                        const SubCtx::SubtitleDialog& line)
{
    // Everything but the times and the modification stamp, which no cell shows. A line copied
    // and moved shares its members with the old one, so these comparisons are mostly of
    // pointers.
    return old.ext == line.ext && old.assFields == line.assFields && old.torder == line.torder
           && old.index == line.index && old.hasRuby == line.hasRuby
           && old.vertical == line.vertical && old.key == line.key && old.id == line.id
           && old.tags == line.tags && sameCorpus(old.corpus, line.corpus)
           && samePostils(old.postils, line.postils) && old.tagProperties == line.tagProperties
           && old.tagPropertyEdits == line.tagPropertyEdits && old.dictIds == line.dictIds
           && sameDub(old.dubTrans, line.dubTrans) && sameDub(old.dubOrigin, line.dubOrigin)
           && sameDub(old.cloneTrans, line.cloneTrans)
           && sameDub(old.cloneOrigin, line.cloneOrigin) && old.forceAlign == line.forceAlign
           && old.character == line.character;
}

QVector<int> SubtitleModelBase::invertedOrder(const QVector<int>& order)
{
    QVector<int> back(order.size());
    for (int row = 0; row < order.size(); ++row)
        back[order.at(row)] = row;
    return back;
}

void SubtitleModelBase::updateDialog(int row, const SubCtx::SubtitleDialog& dialog,
                                     bool applyCallBack)
{
    SubtitleModelItem* cell = lineItem(row);
    if (!cell)
        return;
    const SubCtx::SubtitleDialog old = cell->dialog();
    SubCtx::SubtitleDialog line = dialog;
    if (applyCallBack)
        fillLastModifyTime(line);
    cell->setDialogData(line);
    old.switchLayoutStyles(line, m_document);
    updateRow(row);
    emit dialogDataUpdated(row, old, line);
}

ReplacedLines SubtitleModelBase::updateDialogs(const QList<int>& rows,
                                               const QList<SubCtx::SubtitleDialog>& dialogs,
                                               bool applyCallBack)
{
    return replaceLines(rows, dialogs, applyCallBack);
}

ReplacedLines SubtitleModelBase::updateDialogs(const QList<int>& rows,
                                               const QVector<SubCtx::SubtitleDialog>& dialogs,
                                               bool applyCallBack)
{
    return replaceLines(rows, dialogs, applyCallBack);
}

namespace {

// Lines made one at a time, when replaceLines takes each.
struct MadeLines {
    const std::function<SubCtx::SubtitleDialog(int)>& lineOf;
    int count;

    int size() const { return count; }
    SubCtx::SubtitleDialog at(int i) const { return lineOf(i); }
};

// New times one at a time, for a change of times alone.
struct NewTimes {
    const std::function<SubtitleModelBase::Times(int)>& timesOf;
    int count;

    int size() const { return count; }
};

bool listsARowTwice(const QList<int>& rows, int rowCount)
{
    QBitArray seen(rowCount);
    for (int row : rows) {
        if (row < 0 || row >= rowCount)
            continue;
        if (seen.testBit(row))
            return true;
        seen.setBit(row);
    }
    return false;
}

} // namespace

ReplacedLines SubtitleModelBase::updateDialogs(
    const QList<int>& rows, const std::function<SubCtx::SubtitleDialog(int)>& lineOf,
    bool applyCallBack)
{
    return replaceLines(rows, MadeLines{lineOf, rows.size()}, applyCallBack);
}

ReplacedLines SubtitleModelBase::retimeDialogs(const QList<int>& rows,
                                               const std::function<Times(int)>& timesOf,
                                               bool applyCallBack)
{
    return replaceLines(rows, NewTimes{timesOf, rows.size()}, applyCallBack);
}

template <typename Lines>
ReplacedLines SubtitleModelBase::replaceLines(const QList<int>& rows, const Lines& dialogs,
                                              bool applyCallBack)
{
    const int count = qMin(rows.size(), dialogs.size());
    // A line changed in its times alone is the same line whichever write of its row it is.
    const bool keepWhole =
        !std::is_same<Lines, NewTimes>::value && listsARowTwice(rows.mid(0, count), rowCount());
    if (count >= kManyLines)
        emit manyLinesAboutToChange();
    ReplacedLines oldLines;
    oldLines.reserve(count);
    QList<int> updated;
    const PacedChange change(m_chunkPacing, count > kLoadChunkRows, m_rowsGeneration);
    for (int first = 0; first < count; first += kLoadChunkRows) {
        // The lines left unwritten belong to none of the rows that took these over.
        if (first > 0 && !change.pause())
            return oldLines;
        replaceLineChunk(rows.mid(first, qMin(kLoadChunkRows, count - first)), dialogs, first,
                         applyCallBack, keepWhole, oldLines, updated);
    }
    // Once, as one bulk change: a line copied for a chunk's signal alone costs an object of its
    // own.
    if (!updated.isEmpty())
        emit dialogsUpdated(updated, oldLines);
    return oldLines;
}

template <typename Lines>
void SubtitleModelBase::replaceLineChunk(const QList<int>& rows, const Lines& dialogs, int first,
                                         bool applyCallBack, bool keepWhole,
                                         ReplacedLines& oldLines, QList<int>& updated)
{
    QList<int> retimed;
    QList<int> refreshed;
    {
        // Every cell is written unannounced; the views hear of each run of rows once.
        const QSignalBlocker blocker(this);
        for (int i = 0; i < rows.size(); ++i) {
            SubtitleModelItem* cell = lineItem(rows.at(i));
            if (!cell)
                continue;
            bool onlyTimes = false;
            if constexpr (std::is_same<Lines, NewTimes>::value)
                onlyTimes = retimeLine(*cell, dialogs.timesOf(first + i), applyCallBack, oldLines);
            else
                onlyTimes = replaceLine(*cell, dialogs.at(first + i), applyCallBack, keepWhole,
                                        oldLines);
            updated << rows.at(i);
            if (onlyTimes) {
                retimed << rows.at(i);
            } else {
                updateRow(rows.at(i));
                refreshed << rows.at(i);
            }
        }
        sortUnique(retimed);
        for (const auto& run : runsOfRows(retimed))
            updateRowTimes(run.first, run.first + run.second - 1);
    }
    sortUnique(refreshed);
    // The item model turns each announced cell into a signal of its own, so rows that were only
    // retimed announce no more than the cells a retime writes.
    QList<int> onlyRetimed;
    std::set_difference(retimed.cbegin(), retimed.cend(), refreshed.cbegin(), refreshed.cend(),
                        std::back_inserter(onlyRetimed));
    const QVector<QPair<int, int>> allColumns{{0, columnCount() - 1}};
    // A row's refresh also touches the spacing cells of its neighbours.
    const auto announce = [this](const QList<int>& rows, const QVector<QPair<int, int>>& spans) {
        for (const auto& run : runsOfRows(rows))
            for (const auto& span : spans)
                emit dataChanged(index(qMax(run.first - 1, 0), span.first),
                                 index(qMin(run.first + run.second, rowCount() - 1), span.second));
    };
    announce(refreshed, allColumns);
    announce(onlyRetimed, retimedColumns());
}

bool SubtitleModelBase::replaceLine(SubtitleModelItem& cell, SubCtx::SubtitleDialog line,
                                    bool applyCallBack, bool keepWhole, ReplacedLines& oldLines)
{
    if (applyCallBack)
        fillLastModifyTime(line);
    SubCtx::SubtitleDialog old = cell.exchangeDialog(std::move(line));
    const SubCtx::SubtitleDialog* stored = cell.dialogPointer();
    if (stored)
        old.switchLayoutStyles(*stored, m_document);
    else
        old.switchLayoutStyles(SubCtx::SubtitleDialog(), m_document);
    const bool onlyTimes = stored && onlyTimesDiffer(old, *stored);
    if (onlyTimes && !keepWhole)
        oldLines.appendTimes(old);
    else
        oldLines.appendWhole(std::move(old));
    return onlyTimes;
}

bool SubtitleModelBase::retimeLine(SubtitleModelItem& cell, const Times& times,
                                   bool applyCallBack, ReplacedLines& oldLines)
{
    SubCtx::SubtitleDialog* line = cell.writableLine();
    if (!line) {
        oldLines.appendWhole({});
        return false;
    }
    oldLines.appendTimes(*line);
    line->start = times.first;
    line->end = times.second;
    if (applyCallBack)
        fillLastModifyTime(*line);
    // What the styles follow is the same on both sides of a move.
    line->switchLayoutStyles(*line, m_document);
    return true;
}

void SubtitleModelBase::setDialogTags(int row, const Tags& tags)
{
    SubtitleModelItem* cell = lineItem(row);
    if (!cell)
        return;
    if (m_callBack) {
        SubCtx::SubtitleDialog line = cell->dialog();
        fillLastModifyTime(line);
        cell->setDialogData(line);
    }
    cell->setTags(tags);
    touchRow(row);
}

void SubtitleModelBase::setPostils(int row, const QList<SubCtx::SubtitlePostil>& postils)
{
    if (SubtitleModelItem* cell = lineItem(row)) {
        cell->setPostils(postils);
        touchRow(row);
    }
}

void SubtitleModelBase::setRowCurrent(int row, bool current)
{
    if (SubtitleModelItem* cell = lineItem(row)) {
        cell->setCurrent(current);
        touchRow(row);
    }
}

void SubtitleModelBase::touchRow(int row)
{
    const int stamp = QTime::currentTime().msecsSinceStartOfDay();
    for (int column = 0; column < columnCount(); ++column)
        if (QStandardItem* cell = item(row, column))
            cell->setData(stamp, kTouchRole);
}

void SubtitleModelBase::replaceInAllRows(const QList<QPair<QString, QString>>& pairs)
{
    const QString styleKey = QStringLiteral("Style");
    for (int row = 0; row < rowCount(); ++row) {
        const SubCtx::SubtitleDialog* stored = dialogPointer(row);
        if (!stored)
            continue;
        SubCtx::SubtitleDialog line = *stored;
        bool changed = false;
        for (const auto& pair : pairs) {
            for (QString* text : {&line.ext.original, &line.ext.translation}) {
                if (text->contains(pair.first)) {
                    text->replace(pair.first, pair.second);
                    changed = true;
                }
            }
            if (line.assFields.value(styleKey).toString() == pair.first) {
                line.assFields.insert(styleKey, pair.second);
                changed = true;
            }
        }
        if (changed)
            updateDialog(row, line, false);
    }
}

void SubtitleModelBase::updateLineIdsAndTimes(qint64 partId, const IdTimes& idTimes)
{
    if (partId != primaryPartNumber() || idTimes.size() != rowCount())
        return;
    for (int row = 0; row < rowCount(); ++row) {
        SubtitleModelItem* cell = lineItem(row);
        const auto& idTime = idTimes.at(row);
        if (cell && cell->dialogPointer()) {
            const SubCtx::SubtitleDialog* line = cell->dialogPointer();
            if (line->time.isEmpty() || line->time < idTime.second) {
                SubCtx::SubtitleDialog changed = *line;
                changed.id = idTime.first;
                changed.time = idTime.second;
                cell->setDialogData(changed);
            }
        }
        const QMutexLocker locker(&m_timesMutex);
        m_document.primaryPart.dialogTimes.insert(idTime.first, idTime.second);
    }
}

void SubtitleModelBase::updateLineTimes(qint64 partId, const QMap<QString, QString>& timeById)
{
    if (partId != primaryPartNumber())
        return;
    for (int row = 0; row < rowCount(); ++row) {
        SubtitleModelItem* cell = lineItem(row);
        const SubCtx::SubtitleDialog* line = cell ? cell->dialogPointer() : nullptr;
        if (!line || line->id.isEmpty() || !timeById.contains(line->id))
            continue;
        const QString id = line->id;
        const QString time = timeById.value(id);
        if (line->time.isEmpty() || line->time < time) {
            SubCtx::SubtitleDialog changed = *line;
            changed.time = time;
            cell->setDialogData(changed);
        }
        const QMutexLocker locker(&m_timesMutex);
        m_document.primaryPart.dialogTimes.insert(id, time);
    }
}

void SubtitleModelBase::clear(int mode)
{
    ++m_rowsGeneration;
    releaseAllRows();
    const QString path = m_document.videoPath;
    resetDocument();
    if (mode == 2)
        m_document.videoPath = path;
    if (mode == 0 && !path.isEmpty())
        emit videoFileChanged(QString());
    emit cleared();
}

void SubtitleModelBase::setDocumentInfo(const SubCtx::SubtitleData& document)
{
    const bool pathChanged = m_document.videoPath != document.videoPath;
    m_document = document;
    m_document.primaryPart.dialogs.clear();
    if (pathChanged)
        emit videoFileChanged(m_document.videoPath);
}

void SubtitleModelBase::setVideoFile(const QString& path)
{
    if (m_document.videoPath == path)
        return;
    m_document.videoPath = path;
    emit videoFileChanged(path);
}

void SubtitleModelBase::setDubSerialNo(const QString& serialNo)
{
    m_document.dubSerialNo = serialNo;
    emit dubSerialNoChanged(serialNo);
}

void SubtitleModelBase::setTranslationProperty(const TranslationProperty& property)
{
    m_document.languages = property;
}

void SubtitleModelBase::setStyle(const QString& name, const QVariantMap& style)
{
    for (SubCtx::SubtitleStyle& held : m_document.styles) {
        if (held.value(QStringLiteral("Name")).toString() == name) {
            held = style;
            return;
        }
    }
}

void SubtitleModelBase::setDubDictionaries(
    const QMap<QString, SubCtx::PronouncingDictionary>& dictionaries)
{
    QSet<qint64> changed;
    for (const SubCtx::PronouncingDictionary& held : qAsConst(m_document.dubDictionaries)) {
        bool same = false;
        for (const SubCtx::PronouncingDictionary& offered : dictionaries)
            if (offered.id == held.id) {
                same = offered.entries == held.entries;
                break;
            }
        if (!same)
            changed << held.id;
    }
    m_document.dubDictionaries = dictionaries;
    if (!changed.isEmpty())
        emit dubDictionariesChanged(changed);
}

void SubtitleModelBase::setVoiceCharacters(const QMap<QString, SubCtx::VoiceCharacter>& characters,
                                           bool applyToRows, bool compareCloneFlag)
{
    QSet<QString> changed;
    for (auto held = m_document.characters.cbegin(); held != m_document.characters.cend(); ++held) {
        const auto offered = characters.constFind(held.key());
        if (offered == characters.cend())
            continue;
        if (*offered != *held
            || (compareCloneFlag && offered->track.verified != held->track.verified))
            changed << held.key();
    }
    m_document.characters = characters;
    for (int row = 0; applyToRows && row < rowCount(); ++row) {
        const SubCtx::SubtitleDialog* stored = dialogPointer(row);
        if (!stored || !changed.contains(stored->character))
            continue;
        SubCtx::SubtitleDialog line = *stored;
        const SubCtx::VoiceCharacter& character = characters[line.character];
        line.character = character.name;
        applyCloneVoice(line.cloneTrans, character);
        applyCloneVoice(line.cloneOrigin, character);
        updateDialog(row, line, false);
    }
}

SubtitleModelItem* SubtitleModelBase::lineItem(int row) const
{
    return SubtitleModelItem::of(item(row, 0));
}

void SubtitleModelBase::fillNewRows(const QList<QList<QStandardItem*>>&, int)
{    // The base model keeps nothing per row beyond its cells; models that do, override it.
}

void SubtitleModelBase::newRowsInserted(int, int)
{    // The base model keeps nothing per row beyond its cells; models that do, override it.
}

QList<SubtitleModelBase::CellRow> SubtitleModelBase::newRows(
    const QList<SubCtx::SubtitleDialog>& dialogs, bool applyCallBack, const QStringList& partIds,
    int row)
{
    QStringList rowPartIds;
    rowPartIds.reserve(dialogs.size());
    for (int i = 0; i < dialogs.size(); ++i)
        rowPartIds << partIdForInsert(row, partIds.value(i, partIds.value(0)));
    // The cells are in no model yet: a film's worth of them is made over the thread pool.
    QVector<CellRow> made(dialogs.size());
    Common::forEachRange(dialogs.size(), kMinRowsPerRange, [&](int first, int last) {
        for (int i = first; i < last; ++i) {
            made[i] = createRowItems(dialogs.at(i));
            made[i].first()->setData(rowPartIds.at(i), kPartIdRole);
        }
    });
    // The callback is the page's: it is asked on this thread, of the copy each row holds, so
    // that no line is copied once more for it.
    for (int i = 0; applyCallBack && i < made.size(); ++i) {
        SubtitleModelItem* cell = SubtitleModelItem::of(made.at(i).value(0));
        SubCtx::SubtitleDialog* line = cell ? cell->writableLine() : nullptr;
        if (line)
            fillLastModifyTime(*line);
    }
    return made.toList();
}

void SubtitleModelBase::insertCellRows(int row, const QList<CellRow>& rows)
{
    if (rows.isEmpty())
        return;
    fillNewRows(rows, row);
    if (columnCount() < rows.first().size())
        setColumnCount(rows.first().size());
    const int columns = columnCount();
    const int count = rows.size();
    const int oldRows = rowCount();
    // Written in place: an append per cell costs a film as much again as its insertion.
    QVector<QStandardItem*> cells(count * columns, nullptr);
    QStandardItem** cell = cells.data();
    for (const CellRow& cellRow : rows) {
        std::copy_n(cellRow.cbegin(), qMin(int(cellRow.size()), columns), cell);
        cell += columns;
    }
    const bool shortShift = count * columns <= kShortShiftCells;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    {
        const QSignalBlocker blocker(this);
        const QModelIndexList parked = parkPersistentIndexes();
        if (shortShift) {
            QStandardItemModel::insertRows(row, count);
            putCells(row, cells);
        } else if (row == oldRows) {
            appendCellRows(cells);
        } else if (row > 0) {
            appendCellRows(cells + takeTailRows(row));
        } else {
            const QVector<QStandardItem*> moved = takeCells(row, oldRows);
            // New rows at the end move no persistent index, parked or not.
            QStandardItemModel::insertRows(oldRows, count);
            putCells(row + count, moved);
            putCells(row, cells);
        }
        unparkPersistentIndexes(parked);
    }
    endInsertRows();
    if (shortShift)
        refreshCellPositions(row + count);
    newRowsInserted(row, row + count - 1);
}

QVector<QStandardItem*> SubtitleModelBase::takeCells(int first, int end)
{
    QVector<QStandardItem*> cells;
    const int columns = columnCount();
    cells.reserve(qMax(end - first, 0) * columns);
    QStandardItem* root = invisibleRootItem();
    for (int row = first; row < end; ++row)
        for (int column = 0; column < columns; ++column)
            cells << root->takeChild(row, column);
    return cells;
}

QVector<QStandardItem*> SubtitleModelBase::takeTailRows(int first)
{
    first = qMax(first, 1);
    const int end = rowCount();
    const QVector<QStandardItem*> cells = takeCells(first, end);
    // The emptied rows go in one removal: Qt walks every persistent index once per removal, so
    // a removal per row would cost rows times indexes.
    if (first < end)
        QStandardItemModel::removeRows(first, end - first);
    return cells;
}

void SubtitleModelBase::appendCellRows(const QVector<QStandardItem*>& cells)
{
    const int columns = columnCount();
    QStandardItem* root = invisibleRootItem();
    for (int first = 0; first + columns <= cells.size(); first += columns) {
        QList<QStandardItem*> row;
        row.reserve(columns);
        std::copy_n(cells.cbegin() + first, columns, std::back_inserter(row));
        root->appendRow(row);
    }
}

void SubtitleModelBase::numberCells(const QVector<QStandardItem*>& cells, int row) const
{
    // Numbered while out of the model, where writing costs nothing to announce.
    const QString number = QString::number(row + m_rowNumberBase);
    for (int column : {kRowNumberColumn, kDubIndexColumn})
        if (QStandardItem* cell = cells.value(column))
            writeRowNumber(cell, column, number);
}

void SubtitleModelBase::putCells(int first, const QVector<QStandardItem*>& cells)
{
    const int columns = columnCount();
    QStandardItem* root = invisibleRootItem();
    for (int i = 0; i < cells.size(); ++i)
        if (cells.at(i))
            root->setChild(first + i / columns, i % columns, cells.at(i));
}

QModelIndexList SubtitleModelBase::parkPersistentIndexes()
{
    // Column i of row 0 under an item outside the model, itself at row 0: a cell taken out
    // invalidates only the indexes at its own place, an insertion moves only indexes under the
    // root, and a removal reaches these only when it takes row 0.
    const QModelIndexList places = persistentIndexList();
    QModelIndexList parked;
    parked.reserve(places.size());
    for (int i = 0; i < places.size(); ++i)
        parked << createIndex(0, i, m_parkingRoot.child(0, 0));
    changePersistentIndexList(places, parked);
    return places;
}

void SubtitleModelBase::unparkPersistentIndexes(const QModelIndexList& targets)
{
    QModelIndexList parked;
    parked.reserve(targets.size());
    for (int i = 0; i < targets.size(); ++i)
        parked << createIndex(0, i, m_parkingRoot.child(0, 0));
    changePersistentIndexList(parked, targets);
}

void SubtitleModelBase::refreshCellPositions(int fromRow)
{
    for (int row = qMax(fromRow, 0); row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (const QStandardItem* cell = item(row, column))
                cell->row();
}

void SubtitleModelBase::resetDocument()
{
    m_document = SubCtx::SubtitleData();
    m_document.format = 6;
    m_document.subType = 0;
}

void SubtitleModelBase::insertLoadedRows(const QList<QList<QStandardItem*>>& rows)
{
    if (rows.isEmpty())
        return;
    if (columnCount() < rows.first().size())
        setColumnCount(rows.first().size());
    // The rows go after every row, so no persistent index moves and the insertion made with
    // signals blocked has nothing to move: the outer bracket alone tells the views, once,
    // about rows that are complete.
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + rows.size() - 1);
    {
        const QSignalBlocker blocker(this);
        QStandardItem* root = invisibleRootItem();
        for (const QList<QStandardItem*>& cells : rows)
            root->appendRow(cells);
    }
    endInsertRows();
}

void SubtitleModelBase::releaseAllRows()
{
    if (rowCount() == 0)
        return;
    // One reset instead of a removal: the cells leave the model without being deleted here.
    beginResetModel();
    QVector<QStandardItem*> cells;
    {
        const QSignalBlocker blocker(this);
        cells = detachAllCells();
    }
    endResetModel();
    freeInBackground(std::move(cells));
}

QVector<QStandardItem*> SubtitleModelBase::detachAllCells()
{
    QVector<QStandardItem*> cells;
    cells.reserve(rowCount() * columnCount());
    QStandardItem* root = invisibleRootItem();
    const int rows = rowCount();
    const int columns = columnCount();
    // Cell by cell, leaving empty rows that then go in one removal: taking whole rows costs a
    // removal per row.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (QStandardItem* cell = root->takeChild(row, column))
                cells << cell;
    setRowCount(0);
    return cells;
}

QString SubtitleModelBase::partIdForInsert(int row, const QString& partId) const
{
    if (!m_partsMode)
        return partId;
    if (!partId.isEmpty() && partId != QLatin1String("-1"))
        return partId;
    // A line inserted without its part joins the part of the row it follows (or precedes at
    // the top), so that saving never invents a part.
    const int neighbour = row > 0 ? row - 1 : 0;
    if (neighbour < rowCount())
        return partIdOfRow(neighbour);
    return m_document.primaryPart.id;
}

void SubtitleModelBase::fillLastModifyTime(SubCtx::SubtitleDialog& dialog) const
{
    if (m_callBack)
        m_callBack->fillLastModifyTime(dialog);
}
