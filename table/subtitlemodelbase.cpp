#include "table/subtitlemodelbase.h"

#include "document/commoncommandcallback.h"
#include "table/subtitlemodelitem.h"

#include <QMutexLocker>
#include <QSignalBlocker>
#include <QThreadPool>
#include <QTime>
#include <QVector>

#include <malloc.h>

namespace {

constexpr int kRowNumberColumn = 0;
constexpr int kDubIndexColumn = 15;

constexpr int kCellsPerRelease = 262144;

// Deletes the cells a slice at a time and hands the freed memory back to the system after each
// slice. Left to the allocator, a film's worth of freed blocks would be merged and returned on
// some later free of the GUI thread, which then stalls for most of a second; a slice at a time,
// the allocator's lock is never held for long.
void deleteCells(const QVector<QStandardItem*>& cells)
{
    for (int first = 0; first < cells.size(); first += kCellsPerRelease) {
        const int end = qMin(first + kCellsPerRelease, cells.size());
        for (int i = first; i < end; ++i)
            delete cells.at(i);
        malloc_trim(0);
    }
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

} // namespace

SubtitleModelBase::SubtitleModelBase(QObject* parent, CommonCommandCallBack* callBack)
    : QStandardItemModel(parent)
    , m_callBack(callBack)
{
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
    m_document = document;
    m_document.primaryPart.dialogs.clear();

    QList<QList<QStandardItem*>> rows;
    const auto addRows = [this, &rows](const QList<SubCtx::SubtitleDialog>& lines,
                                       const QString& partId) {
        SubCtx::SubtitleDialog cleaned;
        for (const SubCtx::SubtitleDialog& line : lines) {
            // Most lines hold no markup at all, and the tag search is costly on a film; they
            // need no copy either.
            const bool markup = line.ext.translation.contains(QLatin1Char('<'))
                                || line.ext.original.contains(QLatin1Char('<'));
            if (markup) {
                cleaned = line;
                cleaned.removeEmTags();
            }
            QList<QStandardItem*> cells = createRowItems(markup ? cleaned : line);
            cells.first()->setData(partId, kPartIdRole);
            rows << cells;
        }
    };
    addRows(document.primaryPart.dialogs,
            m_partsMode ? m_document.primaryPart.id : QStringLiteral("-1"));
    for (int i = 0; m_partsMode && i < document.parts.size(); ++i)
        addRows(document.parts.at(i).dialogs, document.parts.at(i).id);
    fillNewRows(rows, 0);
    insertLoadedRows(rows);
    if (!rows.isEmpty())
        newRowsInserted(0, rows.size() - 1);

    m_loading = false;
    if (pathChanged)
        emit videoFileChanged(document.videoPath);
    emit loaded();
}

void SubtitleModelBase::renumberRows(int fromRow)
{
    writeRowNumbers(fromRow, 0, nullptr);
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
    const QMap<QString, QList<SubCtx::SubtitleDialog>> byPart = dialogsByPart(rows);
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

void SubtitleModelBase::appendDialogs(int from, int to, QList<SubCtx::SubtitleDialog>& out) const
{
    for (int row = qMax(from, 0); row < to && row < rowCount(); ++row)
        out << dialogAt(row);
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
    // A row past the end would be refused by the model and its cells leaked.
    row = qBound(0, row, rowCount());
    SubCtx::SubtitleDialog line = dialog;
    if (applyCallBack)
        fillLastModifyTime(line);
    const QString id = partIdForInsert(row, partId);
    QList<QStandardItem*> cells = createRowItems(line);
    cells.first()->setData(id, kPartIdRole);
    insertRow(row, cells);
    updateRow(row);
}

void SubtitleModelBase::insertDialogs(int row, const QList<SubCtx::SubtitleDialog>& dialogs,
                                      bool applyCallBack, const QString& partId)
{
    if (dialogs.isEmpty())
        return;
    row = qBound(0, row, rowCount());
    const QString id = partIdForInsert(row, partId);
    QList<QList<QStandardItem*>> rows;
    rows.reserve(dialogs.size());
    for (SubCtx::SubtitleDialog line : dialogs) {
        if (applyCallBack)
            fillLastModifyTime(line);
        rows << createRowItems(line);
        rows.last().first()->setData(id, kPartIdRole);
    }
    fillNewRows(rows, row);
    if (columnCount() < rows.first().size())
        setColumnCount(rows.first().size());
    // The model finds a cell's row by searching out from where it last saw the cell, so once
    // the new rows are in, a write to a cell after them searches across every inserted cell.
    // Their numbers are written while the model still knows where they are, and announced
    // once they have moved.
    QVector<QPair<int, int>> renumbered;
    {
        const QSignalBlocker blocker(this);
        writeRowNumbers(row, rows.size(), &renumbered);
    }
    // One insertion of empty rows moves what follows once; the cells then go in silently and
    // are announced together.
    const int last = row + rows.size() - 1;
    insertRows(row, rows.size());
    {
        const QSignalBlocker blocker(this);
        for (int i = 0; i < rows.size(); ++i)
            for (int column = 0; column < rows.at(i).size(); ++column)
                setItem(row + i, column, rows.at(i).at(column));
    }
    emit dataChanged(index(row, 0), index(last, columnCount() - 1));
    // The neighbours' cells that depend on the new rows.
    updateRow(row);
    if (last != row)
        updateRow(last);
    newRowsInserted(row, last);
    // What the cells themselves would have told of their new texts.
    for (const QPair<int, int>& cell : qAsConst(renumbered)) {
        const QModelIndex moved = index(cell.first + rows.size(), cell.second);
        emit dataChanged(moved, moved, {Qt::DisplayRole, Qt::EditRole});
    }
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
    return dynamic_cast<SubtitleModelItem*>(item(row, 0));
}

void SubtitleModelBase::fillNewRows(const QList<QList<QStandardItem*>>&, int)
{
}

void SubtitleModelBase::newRowsInserted(int, int)
{
}

void SubtitleModelBase::writeRowNumbers(int fromRow, int shift,
                                        QVector<QPair<int, int>>* written)
{
    for (int row = qMax(fromRow, 0); row < rowCount(); ++row) {
        const QString number = QString::number(row + shift + m_rowNumberBase);
        for (int column : {kRowNumberColumn, kDubIndexColumn}) {
            auto* cell = dynamic_cast<SubtitleModelItem*>(item(row, column));
            if (cell && cell->text() != number) {
                cell->setText(number);
                if (written)
                    *written << qMakePair(row, column);
            }
        }
    }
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
    // Loading starts from an empty model, so no persistent index points into it and the
    // insertion made with signals blocked has nothing to move: the outer bracket alone tells
    // the views, once, about rows that are complete.
    beginInsertRows(QModelIndex(), 0, rows.size() - 1);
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
