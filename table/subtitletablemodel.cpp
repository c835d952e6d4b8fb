/*
 * Fills and maintains the cells of a subtitle table in which a row's index cell holds its line and
 * the other cells show values derived from that line. New rows are filled before they are
 * inserted, partly on pool threads, and get their spacing to the neighbours once they are in the
 * model. Changes of rows or times post a delayed sort of an index of rows by time, whose end
 * signal refreshes the spacing between dubbed lines. Word and syllable cuts are asked for by
 * signal and answered later; numbers kept per index cell under a mutex tell whether an answer
 * still fits.
 */
#include "table/subtitletablemodel.h"

#include "document/common_dialogtext.h"
#include "core/common_parallel.h"
#include "core/delaytask.h"
#include "core/globalsettings.h"
#include "document/subctx_lines.h"
#include "document/subctx_overridetags.h"
#include "document/subctx_time.h"
#include "table/subtitleextdatasource.h"
#include "table/subtitlemodelitem.h"

#include <QBrush>
#include <QCoreApplication>
#include <QIcon>
#include <QMutexLocker>
#include <QSet>
#include <QSignalBlocker>
#include <QThreadPool>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>

#include <malloc.h>

using CutResult = SubtitleTableModel::CutResult;
using TimeIndexEntry = SubtitleTableModel::TimeIndexEntry;

namespace {

constexpr int kResortDelayMs = 100;
constexpr int kCutStartDelayMs = 500;
// In characters per second. The limit itself is still shown: 100 appears in the cell, 101 leaves
// its line of the cell empty (wordSpeedText).
constexpr int kMaxShownSpeed = 100;
// Past this many rows, spacing cells are written unannounced and told of once.
constexpr int kAnnouncedSpacingRows = 16;
// Fewer new rows than this are filled on the calling thread alone.
constexpr int kMinRowsPerRange = 256;
// Handed to replaceAssTags for the text on show, then removed again before fillCells splits and
// measures the lines, so a mark counts neither as a character nor towards a length.
const QChar kTagMark(0x2749);

// Labels are matched to columns by position, so a column added in the middle of the enum needs its
// label at the same place here. The array is sized by kColumnCount: a label too many does not
// compile, but one too few leaves a null pointer at the end.
const char* const kHeaderLabels[SubtitleTableModel::kColumnCount] = {
    QT_TRANSLATE_NOOP("SubtitleTableModel", "index"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "from"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "to"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "subtitle"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "char count"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "word speed"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "style"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "duration"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "next spacing"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "line count"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "layer"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "character name"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "voice actor"),
    "",
    QT_TRANSLATE_NOOP("SubtitleTableModel", "postil"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub index"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub from"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub to"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub text"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub ref text"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub status"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub status"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub DU"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub DU"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub line spacing"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub line spacing"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "video scale"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "video scale"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub character"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "accent"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "sample voice"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "dub style"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "speed"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "speed"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "volume"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "volume"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "pitch"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "pitch"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "similarity"),
    QT_TRANSLATE_NOOP("SubtitleTableModel", "stability"),
};

// How one dub status is shown. The text is the untranslated source string, which fillCells
// translates when it writes the cell; both pointers are null for a status that dubStatusLook does
// not list.
struct DubStatusLook {
    const char* text;
    const char* colour;
};

DubStatusLook dubStatusLook(int status)
{
    switch (status) {
    case -2: return {QT_TRANSLATE_NOOP("QObject", "unknown"), "#9F9F9F"};
    case -1: return {QT_TRANSLATE_NOOP("QObject", "No dubbing required"), "#9F9F9F"};
    case 0: return {QT_TRANSLATE_NOOP("QObject", "not configured"), "#9F9F9F"};
    case 1: return {QT_TRANSLATE_NOOP("QObject", "waitting"), "#9F9F9F"};
    case 2: return {QT_TRANSLATE_NOOP("QObject", "dubbing"), "#1890FF"};
    case 3: return {QT_TRANSLATE_NOOP("QObject", "dub finished"), "#00C77F"};
    // A status outside -2 to 3 yields null pointers. The caller has to test them before use, as
    // putStatus in fillCells does: it then shows an empty text and an invalid colour.
    default: return {nullptr, nullptr};
    }
}

// Columns of running text keep the default alignment; createRowItems centres the rest.
bool isTextColumn(int column)
{
    return column == SubtitleTableModel::DialogColumn || column == SubtitleTableModel::PostilColumn
           || column == SubtitleTableModel::DubTextColumn
           || column == SubtitleTableModel::DubRefTextColumn;
}

// Built once, on first use, and kept outside the model as the source of the centred role list.
// Initialising a local static is thread-safe in C++, so rows may be made on several threads at
// once.
const SubtitleModelItem& centredCell()
{
    static const std::unique_ptr<SubtitleModelItem> centred = [] {
        auto cell = std::make_unique<SubtitleModelItem>(nullptr);
        cell->setTextAlignment(Qt::AlignCenter);
        return cell;
    }();
    return *centred;
}

// A whole number as the English locale writes it, digits grouped by threes ("-12,345"), at a
// fraction of the locale's cost: a sort writes one in every row.
QString englishNumber(int value)
{
    // A sign, ten digits and three separators at most, written from the last digit back.
    char text[16];
    char* const end = text + sizeof text;
    char* first = end;
    // Widened to 64 bits before the sign is dropped, because the magnitude of the smallest int,
    // 2147483648, does not fit an int.
    qint64 rest = qAbs(qint64(value));
    // For 1234 the loop writes 4, 3 and 2, then a comma ahead of the 1, since three digits are
    // already there. The test for digits == 0 makes zero write one digit; without it 0 would give
    // an empty text.
    for (int digits = 0; digits == 0 || rest > 0; ++digits, rest /= 10) {
        if (digits > 0 && digits % 3 == 0)
            *--first = ',';
        *--first = char('0' + rest % 10);
    }
    if (value < 0)
        *--first = '-';
    return QString::fromLatin1(first, int(end - first));
}

// Reads the line from the cell itself and not by row number, so it also works for rows that are
// not in the model yet. Null when the cell is missing or holds no line.
const SubCtx::SubtitleDialog* lineOf(QStandardItem* indexCell)
{
    const SubtitleModelItem* cell = SubtitleModelItem::of(indexCell);
    return cell ? cell->dialogPointer() : nullptr;
}

// A line carries four dub records: the dub and the clone of its translation, and the same two of
// its original. The global dub target picks the language and the argument picks the kind, so the
// same call reads another record once the setting changes; syncDubSpacingRows watches for that.
// The reference points into the line and lives no longer than it.
const SubCtx::DubData& dubRecord(const SubCtx::SubtitleDialog& line, bool clone)
{
    const bool translation = GlobalSettings::instance()->dubTargetIsTranslation;
    if (clone)
        return translation ? line.cloneTrans : line.cloneOrigin;
    return translation ? line.dubTrans : line.dubOrigin;
}

// A key that another key begins with comes after it, so the longer one is matched first.
bool keyComesFirst(const QPair<QString, QString>& a, const QPair<QString, QString>& b)
{
    // With the keys "new" and "new york", the longer one sorts first even though plain text order
    // would put it second. Keys of which neither begins with the other fall through to plain
    // order, and equal keys compare false both ways, as std::sort demands.
    if (a.first.size() > b.first.size() && a.first.startsWith(b.first))
        return true;
    // The mirror of the case above. Without it, plain order would also answer true for the shorter
    // key, and std::sort would be told that each of the two comes before the other.
    if (b.first.size() > a.first.size() && b.first.startsWith(a.first))
        return false;
    return a.first < b.first;
}

// A stored cut fits as long as its texts equal the given lines in number and order. This catches a
// cut that was made for an earlier text of the same row.
bool isCurrentCut(const CutResult& cut, const QStringList& lines)
{
    if (cut.size() != lines.size())
        return false;
    for (int i = 0; i < cut.size(); ++i)
        if (cut.at(i).first != lines.at(i))
            return false;
    return true;
}

// The text is what the views show; the value is what other code reads back, such as
// timeIndexEntryOf for times and the spacing methods for gaps. Both have to be written together,
// or the cell would show one number and be sorted by another.
void setTextAndValue(QStandardItem* cell, const QString& text, const QVariant& value)
{
    cell->setText(text);
    cell->setData(value, SubtitleModelBase::kRawValueRole);
}

// Writes every role of one cell at once. A cell of a row that is not in the model yet, whose
// roles would equal those of the same cell of the row above, shares that cell's roles instead:
// a film's repeated values ("0", "1.00", "not configured") are then held once, not per row.
class CellWriter
{
public:
    using Roles = std::initializer_list<std::pair<int, QVariant>>;

    void operator()(int column, Roles roles) const
    {
        // A column beyond the list reads as null and is skipped, so a row whose cells could not be
        // collected (rowCells gives an empty list) is left unwritten.
        QStandardItem* cell = cells.value(column);
        if (!cell)
            return;
        if (auto* shared = sameCellAbove(column, roles)) {
            // The comparison covers just the roles passed in, while the cell takes over the other
            // cell's role list. A caller therefore has to pass each role in which two rows can
            // differ in this column.
            static_cast<SubtitleModelItem*>(cell)->shareRolesOf(*shared);
            return;
        }
        // A write of what the cell holds would still cost an allocation, and in the model a
        // search for the cell's place; a bulk change of texts leaves most roles as they were.
        for (const auto& role : roles)
            if (!holds(*cell, role.first, role.second))
                cell->setData(role.second, role.first);
    }

    // For a cell whose every role follows from its raw value: shares the cell above when that
    // holds the same value, so the texts need not be made at all.
    bool sharesAbove(int column, const QVariant& raw) const
    {
        if (auto* shared = sameCellAbove(column, {{SubtitleModelBase::kRawValueRole, raw}})) {
            // A match implies that there is a row above, hence that this row was made by
            // createRowItems too, and that this cell exists; both the cast and the dereference
            // rest on that.
            static_cast<SubtitleModelItem*>(cells.value(column))->shareRolesOf(*shared);
            return true;
        }
        return false;
    }

    // As sharesAbove, and for a row in the model whether its cell shows the value already.
    bool keeps(int column, const QVariant& raw) const
    {
        if (above)
            return sharesAbove(column, raw);
        const QStandardItem* cell = cells.value(column);
        return cell && holds(*cell, SubtitleModelBase::kRawValueRole, raw);
    }

    const QList<QStandardItem*>& cells;
    // Null for a row in the model: its cells must tell the views of every change.
    const QList<QStandardItem*>* above;

private:
    static bool holds(const QStandardItem& cell, int role, const QVariant& value)
    {
        // QVariant comparison may convert between types, so the types are compared first: a number
        // 0 and a text "0" count as different contents, and the cell ends up with the type that
        // its readers expect.
        const QVariant held = cell.data(role);
        return held.userType() == value.userType() && held == value;
    }

    const SubtitleModelItem* sameCellAbove(int column, Roles roles) const
    {
        // New rows are made by createRowItems, all of whose cells are SubtitleModelItems.
        const auto* cell = above ? static_cast<const SubtitleModelItem*>(above->value(column))
                                 : nullptr;
        if (!cell || !cells.value(column))
            return nullptr;
        for (const auto& role : roles)
            if (cell->data(role.first) != role.second)
                return nullptr;
        return cell;
    }
};

// The display lengths of the processed translation and original, packed into one role of the
// speed cell: a change of times alone then shows the new speed without measuring the texts.
constexpr int kSpeedLengthsRole = 5002;

// The translation's length sits in the upper 32 bits and the original's in the lower: lengths 12
// and 30 become 12 * 2^32 + 30. The cast to quint32 keeps the lower half from spilling sign bits
// into the upper one.
qint64 speedLengths(const QString& processedTranslation, const QString& processedOriginal,
                    const TranslationProperty& languages)
{
    return (qint64(Common::displayLength(processedTranslation, languages.translationLanguage))
            << 32)
           | quint32(Common::displayLength(processedOriginal, languages.originalLanguage));
}

// Characters per second of the translation and of the original, a line each; empty where more
// than is shown, and both empty for a line without duration.
QString wordSpeedText(const SubCtx::SubtitleDialog& line, qint64 lengths)
{
    // This return also guards the divisions below: from here on the duration is at least 1 ms.
    if (line.start >= line.end)
        return QString();
    const qint64 duration = line.end - line.start;
    const auto shown = [](qint64 value) {
        return value <= kMaxShownSpeed ? QString::number(value) : QString();
    };
    // 24 characters shown for 1500 ms give 24 * 1000 / 1500 = 16; the fraction is dropped. The
    // product is computed in 64 bits.
    const qint64 translationSpeed = (lengths >> 32) * 1000 / duration;
    // The cast cuts the translation's half off the packed value.
    const qint64 originalSpeed = qint64(quint32(lengths)) * 1000 / duration;
    return shown(translationSpeed) + QLatin1Char('\n') + shown(originalSpeed);
}

// The row number breaks ties, so lines with the same times follow one another in table order and
// no two entries of the index compare equal.
bool isEarlierEntry(const TimeIndexEntry& a, const TimeIndexEntry& b)
{
    return std::tie(a.start, a.end, a.row) < std::tie(b.start, b.end, b.row);
}

} // namespace

SubtitleTableModel::SubtitleTableModel(QObject* parent, CommonCommandCallBack* callBack)
    : SubtitleModelBase(parent, callBack)
    , m_resortTask(new DelayTask(DelayTask::Restart, this))
    , m_cutTask(new DelayTask(DelayTask::Restart, this))
{
    // onCutForDubSyllable carries a QStandardItem pointer. A queued connection, as used between
    // threads, can deliver only argument types known to the meta-type system.
    qRegisterMetaType<QStandardItem*>();
    m_resortTask->setInterval(kResortDelayMs);
    m_cutTask->setInterval(kCutStartDelayMs);
    QStringList labels;
    for (const char* label : kHeaderLabels)
        labels << QCoreApplication::translate("SubtitleTableModel", label);
    // Done before the connections below, so that inserting the columns does not run the slots that
    // react to column changes.
    setColumnCount(kColumnCount);
    setHorizontalHeaderLabels(labels);
    connectOwnSignals();
    watchForUncutRows();
    trackNumberedRows();
}

SubtitleTableModel::~SubtitleTableModel() = default;

void SubtitleTableModel::load(const SubCtx::SubtitleData& document)
{
    // Made before the lines arrive, so that newRowsInserted finds it and fills its columns along
    // with the rows.
    makeExtDataSource();
    // The new rows have no sort value in their character-count cells yet. With -1 noted, the next
    // prepareCharCountSort for source 0, 1 or 2 reports a change of source.
    m_charCountSource = -1;
    SubtitleModelBase::load(document);
    postResort();
    // Once per load, after every listener of loaded has heard of it.
    emit onRowCountChange(false);
}

void SubtitleTableModel::renumberRows(int fromRow)
{
    // Rows just filled where they stand show their numbers: after a film's lines come back at
    // the end, no row is looked at.
    int from = qMax(fromRow, 0);
    // Runs noted under another number base say nothing about the numbers needed now. The runs are
    // sorted and do not touch, so one pass is enough: with runs 0-99 and 200-299, a start at row
    // 50 moves to 100, which the second run does not contain.
    if (m_numberedBase == rowNumberBase())
        for (const auto& run : qAsConst(m_numberedRuns))
            if (run.first <= from && from <= run.second)
                from = run.second + 1;
    SubtitleModelBase::renumberRows(from);
    // Noted from the row asked for and not from the one where the writing began, since the rows
    // skipped in between show the right numbers as well.
    noteNumberedRows(qMax(fromRow, 0), rowCount() - 1);
}

void SubtitleTableModel::noteNumberedRows(int first, int last)
{
    // A new base changes the number of every row, so nothing noted before holds any more.
    if (m_numberedBase != rowNumberBase()) {
        m_numberedRuns.clear();
        m_numberedBase = rowNumberBase();
    }
    // An empty range, as an empty table gives with a last row of -1. It is tested after the base,
    // which has to be taken over in any case.
    if (first > last)
        return;
    m_numberedRuns.append({first, last});
    std::sort(m_numberedRuns.begin(), m_numberedRuns.end());
    // Runs that overlap or touch become one.
    QVector<QPair<int, int>> merged;
    // Runs 0-9 and 10-19 become 0-19, because 10 <= 9 + 1. Runs 0-9 and 11-19 stay apart, because
    // nothing is known of row 10. The result is sorted and without touching neighbours, which
    // renumberRows and forgetNumberedRowsFrom rely on.
    for (const auto& run : qAsConst(m_numberedRuns)) {
        if (!merged.isEmpty() && run.first <= merged.last().second + 1)
            merged.last().second = qMax(merged.last().second, run.second);
        else
            merged.append(run);
    }
    m_numberedRuns.swap(merged);
}

void SubtitleTableModel::forgetNumberedRowsFrom(int row)
{
    // Runs 0-4, 6-9 and 12-20 with row 8: the last run begins beyond it and goes, and 6-9 is cut
    // to 6-7. Since the runs are sorted and apart, at most one of those left can reach over the
    // row.
    while (!m_numberedRuns.isEmpty() && m_numberedRuns.last().first >= row)
        m_numberedRuns.removeLast();
    if (!m_numberedRuns.isEmpty() && m_numberedRuns.last().second >= row)
        m_numberedRuns.last().second = row - 1;
}

void SubtitleTableModel::trackNumberedRows()
{
    // The rows from an insertion or removal on have moved.
    const auto forgetFrom = [this](const QModelIndex& parent, int first, int) {
        if (!parent.isValid())
            forgetNumberedRowsFrom(first);
    };
    connect(this, &QAbstractItemModel::rowsInserted, this, forgetFrom);
    connect(this, &QAbstractItemModel::rowsRemoved, this, forgetFrom);
    // After a move or a new layout a row may hold any other line, so no run can be kept, not even
    // one at the top.
    connectToRowReassignments([this] { m_numberedRuns.clear(); });
}

// Refills a row that is in the model from its line, for instance after its texts changed. No row
// above is handed to fillCells, so the cells are written one by one and the views hear of each
// change.
void SubtitleTableModel::updateRow(int row)
{
    const SubCtx::SubtitleDialog* line = dialogPointer(row);
    if (!line)
        return;
    takeLineOrder();
    fillCells(rowCells(row), *line, row, nullptr);
    if (m_extDataSource)
        m_extDataSource->updateExtColumns(row, this);
    // The line's start counts in the gap shown one row above and its end in the gap of its own
    // row, so both are worked out again. For row 0 the range starts at -1, which updateNextSpacing
    // clamps.
    updateNextSpacing(row - 1, row);
}

// The cheap counterpart of updateRow for lines whose times alone changed: texts, tags and dub
// records are not looked at. The gaps are redone after the loop, from one row above the first,
// whose gap ends at the first new start.
void SubtitleTableModel::updateRowTimes(int first, int last)
{
    for (int row = first; row <= last; ++row)
        fillTimeCells(row);
    updateNextSpacing(first - 1, last);
}

void SubtitleTableModel::fillTimeCells(int row)
{
    const SubCtx::SubtitleDialog* line = dialogPointer(row);
    // The speed cell is needed below for the lengths it keeps, so a row without one is left alone.
    QStandardItem* speed = item(row, WordSpeedColumn);
    if (!line || !speed)
        return;
    const SubCtx::SubtitleData& document = heldDocument();
    const int duration = line->end - line->start;
    const QString from = SubCtx::timeToString(line->start, QStringLiteral(","));
    const QString to = SubCtx::timeToString(line->end, QStringLiteral(","));
    const auto show = [this, row](int column, const QString& text, const QVariant& value) {
        if (QStandardItem* cell = item(row, column))
            setTextAndValue(cell, text, value);
    };
    show(FromColumn, from, line->start);
    show(ToColumn, to, line->end);
    // The dub time columns keep the text itself as their raw value, as fillCells writes them,
    // while the two columns above keep milliseconds.
    show(DubFromColumn, from, from);
    show(DubToColumn, to, to);
    // A line moved without being stretched keeps its duration and its speed.
    const QStandardItem* shownDuration = item(row, DurationColumn);
    const QVariant knownDuration = shownDuration ? shownDuration->data(kRawValueRole) : QVariant();
    // A line moved from 1000-3000 to 5000-7000 still lasts 2000 ms, so neither the duration nor
    // the speed is written. A cell without a known duration is filled whatever the value.
    if (!knownDuration.isValid() || knownDuration.toInt() != duration) {
        show(DurationColumn, englishNumber(duration), duration);
        // fillCells left the measured lengths in the speed cell. The texts are processed and
        // measured here only if that role is missing.
        const QVariant known = speed->data(kSpeedLengthsRole);
        const qint64 lengths = known.isValid()
            ? known.toLongLong()
            : speedLengths(Common::processedDialogText(document, line->ext.translation, 2),
                           Common::processedDialogText(document, line->ext.original, 1),
                           GlobalSettings::instance()->translationProperty);
        speed->setText(wordSpeedText(*line, lengths));
    }
}

// The time lock is marked on the start column's header and the content lock on the text column's;
// an empty icon takes a mark away again.
void SubtitleTableModel::setSubtitleLock(const SubCtx::SubtitleLock& lock)
{
    SubtitleModelBase::setSubtitleLock(lock);
    const QIcon locked(QStringLiteral(":/icons/lock.png"));
    if (QStandardItem* from = horizontalHeaderItem(FromColumn))
        from->setIcon(lock.lockTime ? locked : QIcon());
    if (QStandardItem* dialog = horizontalHeaderItem(DialogColumn))
        dialog->setIcon(lock.lockContent ? locked : QIcon());
}

// The line goes into the index cell, from where lineOf reads it back; the other cells are made
// without a line and stay without values until fillCells. No member is touched, so this can run
// before the model knows of the row and on any thread.
QList<QStandardItem*> SubtitleTableModel::createRowItems(const SubCtx::SubtitleDialog& dialog)
{
    QList<QStandardItem*> cells;
    cells.reserve(kColumnCount);
    cells << new SubtitleModelItem(dialog);
    for (int column = 1; column < kColumnCount; ++column)
        cells << new SubtitleModelItem(nullptr);
    // The alignment is one shared role list rather than one per cell.
    const SubtitleModelItem& centred = centredCell();
    for (int column = 0; column < kColumnCount; ++column)
        if (!isTextColumn(column))
            static_cast<SubtitleModelItem*>(cells.at(column))->shareRolesOf(centred);
    return cells;
}

Qt::ItemFlags SubtitleTableModel::flags(const QModelIndex& index) const
{
    // No cell is edited in place. The invalid index stands for the table itself, the parent of its
    // rows, and has to accept drops for rows to be dropped between others.
    Qt::ItemFlags result = QStandardItemModel::flags(index) & ~Qt::ItemIsEditable;
    if (!index.isValid())
        result |= Qt::ItemIsDropEnabled;
    return result;
}

void SubtitleTableModel::setOverlapHighlight(bool on)
{
    // Set before updateNextSpacing runs, because fillSpacing reads it to decide whether to colour
    // anything.
    m_overlapHighlight = on;
    if (on) {
        updateNextSpacing(0, rowCount() - 1);
        return;
    }
    // With the highlight off, fillSpacing leaves the marks as they are, so the marks made so far
    // are cleared here, row by row.
    const QBrush transparent(Qt::transparent);
    for (int row = 0; row < rowCount(); ++row)
        for (int column : {FromColumn, ToColumn})
            if (QStandardItem* time = item(row, column))
                time->setBackground(transparent);
}

void SubtitleTableModel::updateNextSpacing(int fromRow, int toRow)
{
    // The clamping lets callers pass the row above the first one or a row past the end without a
    // test of their own. A range that ends up empty writes nothing.
    const int first = qMax(fromRow, 0);
    const int last = qMin(toRow, rowCount() - 1);
    // Rows 0 to 16 give 16 - 0 >= 16 and count as bulk, so the limit is passed from 17 rows on.
    const bool bulk = last - first >= kAnnouncedSpacingRows;
    {
        // Given a null pointer, the blocker blocks nothing, so a small range is announced cell by
        // cell. For a bulk range the signals return at the end of this block, before the two
        // announcements below.
        const QSignalBlocker blocker(bulk ? this : nullptr);
        QList<QStandardItem*> cells = first <= last ? spacingCells(first) : QList<QStandardItem*>();
        // A row's cells are fetched once: the list read as the next row becomes the current one by
        // the swap. The next row's cells are needed for its line and because an overlap is marked
        // in its start cell as well.
        for (int row = first; row <= last; ++row) {
            QList<QStandardItem*> next = row + 1 < rowCount() ? spacingCells(row + 1)
                                                              : QList<QStandardItem*>();
            fillSpacing(cells, next.isEmpty() ? nullptr : &next, row == 0);
            cells.swap(next);
        }
    }
    if (!bulk)
        return;
    emit dataChanged(index(first, NextSpacingColumn), index(last, NextSpacingColumn),
                     {Qt::DisplayRole, Qt::EditRole, kRawValueRole});
    // The overlap of the last row is also painted in the start cell of the row after it, so the
    // range reaches one row further, if there is one. With the background role alone,
    // noteRetimedCells does not take this for a change of times.
    emit dataChanged(index(first, FromColumn), index(qMin(last + 1, rowCount() - 1), ToColumn),
                     {Qt::BackgroundRole});
}

void SubtitleTableModel::sortRowIndex()
{
    // Merging needs an index whose entries still name the right rows, apart from the retimed ones
    // that were noted. Inserted, removed or reordered rows clear the flag and lead to a full
    // rebuild.
    if (m_indexFollowsRows && m_timeIndex.size() == rowCount())
        mergeRetimedRows();
    else
        rebuildTimeIndex();
    m_retimedRows.clear();
    m_indexFollowsRows = true;
    // A row that gets no position keeps -1, which timeIndexPosition passes on as "not in the
    // index".
    m_positionOfRow.fill(-1, m_timeIndex.size());
    m_latestEnd.resize(m_timeIndex.size());
    int latestEnd = 0;
    for (int position = 0; position < m_timeIndex.size(); ++position) {
        const TimeIndexEntry& entry = m_timeIndex.at(position);
        m_positionOfRow[entry.row] = position;
        // The running maximum of the ends: 5000, 3000, 9000 become 5000, 5000, 9000. It never
        // falls, which lets rowsAtTime stop early. The first entry sets it without a comparison,
        // since the starting 0 would hide a negative end.
        latestEnd = position == 0 ? entry.end : qMax(latestEnd, entry.end);
        m_latestEnd[position] = latestEnd;
    }
    // Sent once index, positions and latest ends agree, because refreshDubLineSpacing is connected
    // to it and walks the index straight away.
    emit innerDlgSorted();
    // The last entry starts last; its end need not be the latest one.
    const int duration =
        m_timeIndex.isEmpty() ? 0 : m_timeIndex.last().end - m_timeIndex.first().start;
    if (duration != m_knownDuration) {
        m_knownDuration = duration;
        emit onSubtitleDurationChange();
    }
}

void SubtitleTableModel::rebuildTimeIndex()
{
    const int rows = rowCount();
    m_timeIndex.clear();
    m_timeIndex.reserve(rows);
    for (int row = 0; row < rows; ++row)
        m_timeIndex.append(timeIndexEntryOf(row));
    std::sort(m_timeIndex.begin(), m_timeIndex.end(), isEarlierEntry);
}

void SubtitleTableModel::mergeRetimedRows()
{
    // Every other entry is still in place and in order; (start, end, row) orders the entries
    // totally, so taking the retimed ones out and merging them back in gives the full sort.
    QVector<bool> retimed(m_timeIndex.size(), false);
    // A flag is set once however often its row was noted, so the slots freed below are as many as
    // the rows flagged.
    for (const int row : qAsConst(m_retimedRows))
        retimed[row] = true;
    const auto kept = std::remove_if(m_timeIndex.begin(), m_timeIndex.end(),
                                     [&](const TimeIndexEntry& entry) { return retimed.at(entry.row); });
    const int keptCount = int(kept - m_timeIndex.begin());
    int row = 0;
    // remove_if leaves unspecified values behind the kept entries, so each of these slots gets a
    // fresh entry. The row counter walks through the flags in step with them: with rows 2 and 5
    // flagged, the first slot takes row 2 and the second row 5.
    for (auto entry = kept; entry != m_timeIndex.end(); ++entry) {
        while (!retimed.at(row))
            ++row;
        *entry = timeIndexEntryOf(row++);
    }
    // Sorting covers the few fresh entries alone; merging them into the long sorted part is then
    // cheaper than sorting it all again.
    std::sort(kept, m_timeIndex.end(), isEarlierEntry);
    std::inplace_merge(m_timeIndex.begin(), m_timeIndex.begin() + keptCount, m_timeIndex.end(),
                       isEarlierEntry);
}

TimeIndexEntry SubtitleTableModel::timeIndexEntryOf(int row) const
{
    // The time cells keep the raw times, so no line is copied.
    const QStandardItem* from = item(row, FromColumn);
    // A missing cell counts as 0 ms, so the index still gets an entry for its row.
    const QStandardItem* to = item(row, ToColumn);
    return {row, from ? from->data(kRawValueRole).toInt() : 0,
            to ? to->data(kRawValueRole).toInt() : 0};
}

void SubtitleTableModel::noteRetimedCells(const QModelIndex& topLeft,
                                          const QModelIndex& bottomRight, const QVector<int>& roles)
{
    // Once a full rebuild is due, there is no point in noting single rows.
    if (!m_indexFollowsRows || topLeft.parent().isValid())
        return;
    if (bottomRight.column() < FromColumn || topLeft.column() > ToColumn)
        return;
    // In Qt an empty role list means that any role may have changed, so it counts as a change of
    // times. A write of text or background alone does not.
    if (!roles.isEmpty() && !roles.contains(kRawValueRole))
        return;
    // In a table of 400 rows, noting more than 100 gives up on merging, and later changes return
    // at the first test until the next sort.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        m_retimedRows << row;
    // Past a quarter of the rows, sorting them all costs no more than merging.
    if (m_retimedRows.size() > rowCount() / 4)
        m_indexFollowsRows = false;
}

QList<TimeIndexEntry> SubtitleTableModel::rowsAtTime(int ms) const
{
    // Entries starting after ms are past the first one whose start exceeds it; walking back
    // from there, the running latest end says when no earlier entry can still be showing.
    const auto startsAfter = std::upper_bound(
        m_timeIndex.cbegin(), m_timeIndex.cend(), ms,
        [](int time, const TimeIndexEntry& entry) { return time < entry.start; });
    QList<TimeIndexEntry> showing;
    for (int position = int(startsAfter - m_timeIndex.cbegin()) - 1;
         position >= 0 && m_latestEnd.at(position) > ms; --position)
        if (m_timeIndex.at(position).end > ms)
            showing.prepend(m_timeIndex.at(position));
    return showing;
}

// Answers from the index as of its last sort, in order of time and not of the table: -1 for a row
// the index does not know and for the one that comes last in time.
int SubtitleTableModel::nextRowInTimeOrder(int row) const
{
    const int position = timeIndexPosition(row);
    if (position < 0 || position + 1 >= m_timeIndex.size())
        return -1;
    return m_timeIndex.at(position + 1).row;
}

// Also -1 for an item that is in no model, as QStandardItem::row answers for it.
int SubtitleTableModel::rowOfItem(QStandardItem* item) const
{
    return item ? item->row() : -1;
}

// The position is a place in the time index, not a row, and the search begins one past it. When no
// dubbed line follows, the answer is false and the out parameter keeps what it held.
bool SubtitleTableModel::nextDubbedDialog(int position, SubCtx::SubtitleDialog& out,
                                          bool clone) const
{
    const SubCtx::SubtitleDialog* next = nextDubbedLine(position, clone);
    if (next)
        out = *next;
    return next;
}

// Finds the line by its key, so it also works with a copy whose texts or times differ from the
// row's. The search goes through the index entry by entry; a key that is not there gives false.
bool SubtitleTableModel::nextDubbedDialogAfter(const SubCtx::SubtitleDialog& line,
                                               SubCtx::SubtitleDialog& out, bool clone) const
{
    for (int position = 0; position < m_timeIndex.size(); ++position) {
        const SubCtx::SubtitleDialog* indexed = dialogPointer(m_timeIndex.at(position).row);
        if (indexed && indexed->key == line.key)
            return nextDubbedDialog(position, out, clone);
    }
    return false;
}

void SubtitleTableModel::updateDubLineSpacing(int fromPosition, int toPosition)
{
    const int first = qMax(fromPosition, 0);
    const int last = qMin(toPosition, m_timeIndex.size() - 1);
    if (first > last)
        return;
    // Brings the entry list to the length of the table and to the present dub target before
    // dubSpacingRow reads from it.
    syncDubSpacingRows();
    // Walking back through the index, the next dubbed line of each record is the one met last.
    std::optional<int> nextStart[] = {nextDubbedStart(last, false), nextDubbedStart(last, true)};
    for (int position = last; position >= first; --position) {
        const int row = m_timeIndex.at(position).row;
        const DubSpacingRow* entry = dubSpacingRow(row);
        if (!entry)
            continue;
        // A copy: writing a cell reaches the entries.
        const DubSpacingRow line = *entry;
        for (const bool clone : {false, true}) {
            // A record without a dub shows 0 from its row's refresh on (fillCells).
            if (line.status[clone] == 0)
                continue;
            // The spacing runs from a line's start to the start of the next dubbed line. Dubbed
            // lines starting at 1000, 4000 and 6000, the last ending at 7500, show 3000, 2000 and
            // 1500: the last has no successor and falls back to its own duration. Dub and clone
            // are counted apart, so a line dubbed in one kind alone is skipped for the other.
            const int spacing = nextStart[clone].value_or(line.end) - line.start;
            nextStart[clone] = line.start;
            showDubLineSpacing(row, clone, spacing);
        }
    }
}

void SubtitleTableModel::refreshDubLineSpacing()
{
    updateDubLineSpacing(0, rowCount());
}

void SubtitleTableModel::trackDubSpacingRows()
{
    connect(this, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                // The rows are already in the model when this runs. With 10 entries and 3 new rows
                // the table has to count 13; then the list was in step and gets 3 blank entries at
                // the same place. If it was not in step, it is cleared, and syncDubSpacingRows
                // starts it again.
                const int count = last - first + 1;
                if (!parent.isValid() && m_dubSpacingRows.size() + count == rowCount()
                    && first <= m_dubSpacingRows.size())
                    m_dubSpacingRows.insert(first, count, DubSpacingRow());
                else if (!parent.isValid())
                    m_dubSpacingRows.clear();
            });
    connect(this, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                // The same test the other way round: entries less the removed rows have to equal
                // the present row count before the list is cut.
                const int count = last - first + 1;
                if (!parent.isValid() && m_dubSpacingRows.size() - count == rowCount()
                    && last < m_dubSpacingRows.size())
                    m_dubSpacingRows.remove(first, count);
                else if (!parent.isValid())
                    m_dubSpacingRows.clear();
            });
    connectToRowReassignments([this] { m_dubSpacingRows.clear(); });
    connect(this, &QAbstractItemModel::dataChanged, this, &SubtitleTableModel::forgetDubSpacing);
    // A line can get new times or another dub status before its cells are written, so its entry is
    // also dropped on the base class's update signals and not just on dataChanged.
    const auto forgetLine = [this](int row) {
        if (row >= 0 && row < m_dubSpacingRows.size())
            m_dubSpacingRows[row].lineKnown = false;
    };
    connect(this, &SubtitleModelBase::dialogDataUpdated, this, forgetLine);
    connect(this, &SubtitleModelBase::dialogsUpdated, this, [forgetLine](const QList<int>& rows) {
        for (int row : rows)
            forgetLine(row);
    });
}

// Calls the function after changes that can put another line into a row or another cell into a
// column, where a cache kept by row cannot be adjusted and has to be dropped. Inserted and removed
// rows are left to the callers, since those shift the rows in a known way.
void SubtitleTableModel::connectToRowReassignments(const std::function<void()>& forget)
{
    connect(this, &QAbstractItemModel::rowsMoved, this, forget);
    connect(this, &QAbstractItemModel::columnsInserted, this, forget);
    connect(this, &QAbstractItemModel::columnsRemoved, this, forget);
    connect(this, &QAbstractItemModel::columnsMoved, this, forget);
    connect(this, &QAbstractItemModel::layoutChanged, this, forget);
    connect(this, &QAbstractItemModel::modelReset, this, forget);
}

void SubtitleTableModel::syncDubSpacingRows()
{
    const bool target = GlobalSettings::instance()->dubTargetIsTranslation;
    // A list of the wrong length starts again with nothing known. After a change of the dub target
    // the statuses come from other records, so the lines are read again, while what the spacing
    // cells show is still known.
    if (m_dubSpacingRows.size() != rowCount())
        m_dubSpacingRows.fill(DubSpacingRow(), rowCount());
    else if (target != m_dubSpacingTarget)
        for (DubSpacingRow& entry : m_dubSpacingRows)
            entry.lineKnown = false;
    m_dubSpacingTarget = target;
}

// Fills an entry from its line when it is first asked for after a change, so a sort that left most
// lines alone reads few of them. Null for a row outside the list or without a line. The pointer is
// good until the list next changes.
const SubtitleTableModel::DubSpacingRow* SubtitleTableModel::dubSpacingRow(int row)
{
    if (row < 0 || row >= m_dubSpacingRows.size())
        return nullptr;
    DubSpacingRow& entry = m_dubSpacingRows[row];
    if (!entry.lineKnown) {
        const SubCtx::SubtitleDialog* line = dialogPointer(row);
        if (!line)
            return nullptr;
        entry.start = line->start;
        entry.end = line->end;
        // Index 0 is the dub and index 1 the clone, so the flag clone can serve as the index
        // throughout.
        entry.status[0] = dubRecord(*line, false).status;
        entry.status[1] = dubRecord(*line, true).status;
        entry.lineKnown = true;
    }
    return &entry;
}

// Looks forward from one past the given position; -1 therefore starts at the first entry. Without
// a result no dubbed line follows, and the caller falls back to the line's own end.
std::optional<int> SubtitleTableModel::nextDubbedStart(int position, bool clone)
{
    for (int next = qMax(position + 1, 0); next < m_timeIndex.size(); ++next) {
        const DubSpacingRow* line = dubSpacingRow(m_timeIndex.at(next).row);
        if (line && line->status[clone] != 0)
            return line->start;
    }
    return std::nullopt;
}

void SubtitleTableModel::showDubLineSpacing(int row, bool clone, int spacing)
{
    const DubSpacingRow& entry = m_dubSpacingRows.at(row);
    // The quick way out on most refreshes: the entry knows what the cell shows, so the cell is not
    // even read.
    if (entry.cellKnown[clone] && entry.shown[clone] == spacing)
        return;
    QStandardItem* target = item(row, clone ? DubCloneLineSpacingColumn : DubLineSpacingColumn);
    if (!target)
        return;
    // The entry knew nothing, but the cell may hold the value all the same. Comparing first saves
    // an announcement to the views.
    const QVariant known = target->data(kRawValueRole);
    if (!known.isValid() || known.toInt() != spacing)
        setTextAndValue(target, QString::number(spacing), spacing);
    // Looked up again: whoever heard of the write may have changed the rows.
    if (row < m_dubSpacingRows.size()) {
        // Noted after the write and not before it, because the write's own dataChanged reaches
        // forgetDubSpacing, which clears cellKnown for this cell.
        m_dubSpacingRows[row].cellKnown[clone] = true;
        m_dubSpacingRows[row].shown[clone] = spacing;
    }
}

void SubtitleTableModel::forgetDubSpacing(const QModelIndex& topLeft,
                                          const QModelIndex& bottomRight, const QVector<int>& roles)
{
    if (topLeft.parent().isValid())
        return;
    // A change that touches a column outside the two spacing columns may come from a changed line,
    // so times and statuses have to be read again. A write to the spacing cells alone, as
    // showDubLineSpacing makes, leaves the line known, so a pass over the index does not undo its
    // own cache.
    const bool lineCells =
        topLeft.column() < DubLineSpacingColumn || bottomRight.column() > DubCloneLineSpacingColumn;
    const bool rawValue = roles.isEmpty() || roles.contains(kRawValueRole);
    const auto covers = [&](int column) {
        return rawValue && topLeft.column() <= column && column <= bottomRight.column();
    };
    const bool spacingCells[] = {covers(DubLineSpacingColumn), covers(DubCloneLineSpacingColumn)};
    // The list can be shorter than the table, for instance empty before the first sort, so the
    // changed range is cut to it.
    const int last = qMin(bottomRight.row(), m_dubSpacingRows.size() - 1);
    for (int row = qMax(topLeft.row(), 0); row <= last; ++row) {
        DubSpacingRow& entry = m_dubSpacingRows[row];
        entry.lineKnown = entry.lineKnown && !lineCells;
        for (const bool clone : {false, true})
            entry.cellKnown[clone] = entry.cellKnown[clone] && !spacingCells[clone];
    }
}

// Puts the chosen side's length into the raw value of the count cells, where a sort can read it as
// a number: source 1 takes the translation, 2 the original, and any other value leaves the cells
// alone. The answer says whether the source is the same as at the last call since loading.
bool SubtitleTableModel::prepareCharCountSort(int source)
{
    const int role = source == 1 ? kTranslationLengthRole
                     : source == 2 ? kOriginalLengthRole
                                   : 0;
    for (int row = 0; role != 0 && row < rowCount(); ++row)
        if (QStandardItem* count = item(row, CharCountColumn))
            count->setData(count->data(role), kRawValueRole);
    const bool same = source == m_charCountSource;
    m_charCountSource = source;
    return same;
}

CutResult SubtitleTableModel::wordCutsOfRow(int row, const QStringList& lines)
{
    CutResult result;
    if (SubtitleModelItem* dialog = cell(row, DialogColumn)) {
        // State 0 or no state means not cut, 1 a request under way, and 2 a result stored under
        // kCutResultRole.
        const int state = dialog->data(kCutStateRole).toInt();
        if (state == 2)
            result = dialog->data(kCutResultRole).value<CutResult>();
        // A result made for other lines is refused and the row set back to 0, so that needsWordCut
        // names it again. A row in state 1 is left to its pending answer.
        if (!(state == 2 && isCurrentCut(result, lines)) && state != 1) {
            dialog->setData(0, kCutStateRole);
            result.clear();
        }
    }
    // Posted even when this row's cuts are current, since wordCutRequests also looks for uncut
    // rows outside the visible range.
    m_cutTask->post([this] { emit onStartCutForWords(); });
    return result;
}

// Gives the stored syllable cuts if they fit the lines; otherwise it asks for new ones at once and
// returns nothing, so the caller has to ask again once the answer is stored. A filter other than 0
// limits the dictionary entries to replacements.
CutResult SubtitleTableModel::syllableCutsOfRow(int row, const QStringList& lines, int entryFilter)
{
    SubtitleModelItem* dubText = cell(row, DubTextColumn);
    if (!dubText)
        return {};
    const int state = dubText->data(kCutStateRole).toInt();
    // A second request would raise the row's number, and the answer already on its way would then
    // be refused.
    if (state == 1)
        return {};
    if (state == 2) {
        const CutResult result = dubText->data(kCutResultRole).value<CutResult>();
        if (isCurrentCut(result, lines))
            return result;
    }
    KeyMarkups pairs;
    requestCutForDubSyllable(row, lines, dubHighlightConditions(row, pairs, entryFilter, false));
    return {};
}

QList<HighlightHelper::HighlightCondition> SubtitleTableModel::dubHighlightConditions(
    int row, KeyMarkups& pairs, bool replacementsOnly, bool numberEach)
{
    SubtitleModelItem* dubText = cell(row, DubTextColumn);
    const QVariant cached = dubText ? dubText->data(kDubConditionsRole) : QVariant();
    // Validity decides, not content: a line without matching entries caches an empty list, which
    // is valid and saves going through the dictionaries again. markStale and
    // onDubDictionariesChanged clear the cache by writing an invalid value.
    if (cached.isValid()) {
        pairs = cached.value<KeyMarkups>();
    } else {
        const SubCtx::SubtitleDialog* line = dialogPointer(row);
        pairs = line ? keyMarkupsOf(*line, replacementsOnly) : KeyMarkups();
        if (dubText)
            dubText->setData(QVariant::fromValue(pairs), kDubConditionsRole);
    }
    return conditionsOf(pairs, numberEach);
}

QList<HighlightHelper::HighlightCondition> SubtitleTableModel::dubHighlightConditionsForLine(
    const SubCtx::SubtitleDialog& line, KeyMarkups& pairs, bool replacementsOnly) const
{
    // For a line that need not belong to a row: no cell cache is read or written, and each
    // condition gets its own number.
    pairs = keyMarkupsOf(line, replacementsOnly);
    return conditionsOf(pairs, true);
}

QString SubtitleTableModel::pronunciationMarkup(const SubCtx::PronouncingDictionary::Entry& entry)
{
    switch (entry.type) {
    case 0:
        // The two-argument form of arg fills both places in one pass, so a value that happens to
        // contain %2 is not filled a second time.
        return QStringLiteral("<say-as interpret-as=\"%1\">%2</say-as>").arg(entry.value, entry.key);
    case 4:
        return QStringLiteral("<phoneme alphabet=\"ipa\" ph=\"%1\">%2</phoneme>")
            .arg(entry.value, entry.key);
    // The value takes the key's place outright, with no markup around it; this is the kind that
    // replacementsOnly lets through.
    case 5:
        return entry.value;
    case 1:
    case 2:
    case 3:
        return QStringLiteral("<phoneme alphabet=\"sapi\" ph=\"%1\">%2</phoneme>")
            .arg(entry.value, entry.key);
    default:
        return entry.key;
    }
}

void SubtitleTableModel::resetWordCutStates()
{
    const QMutexLocker locker(&m_mutex);
    for (int row = 0; row < rowCount(); ++row) {
        if (SubtitleModelItem* dialog = cell(row, DialogColumn))
            dialog->setData(0, kCutStateRole);
        auto entry = m_pending.find(item(row, IndexColumn));
        // The entry stays, since its row does; a new number is enough to refuse word cuts
        // requested before the reset.
        if (entry != m_pending.end())
            entry->words = ++m_requestCounter;
    }
}

void SubtitleTableModel::resetSyllableCutStates()
{
    const QMutexLocker locker(&m_mutex);
    for (int row = 0; row < rowCount(); ++row) {
        if (SubtitleModelItem* dubText = cell(row, DubTextColumn))
            dubText->setData(0, kCutStateRole);
        // Answers still under way were cut with what is now out of date.
        auto entry = m_pending.find(item(row, IndexColumn));
        if (entry != m_pending.end())
            entry->syllable = ++m_requestCounter;
    }
}

void SubtitleTableModel::requestCutForDubSyllable(
    int row, const QStringList& lines, const QList<HighlightHelper::HighlightCondition>& conditions)
{
    const QMutexLocker locker(&m_mutex);
    QStandardItem* index = item(row, IndexColumn);
    SubtitleModelItem* dubText = cell(row, DubTextColumn);
    auto entry = m_pending.find(index);
    // Without an entry there is no number to check an answer against, so nothing is sent and the
    // cell keeps its state.
    if (!dubText || entry == m_pending.end())
        return;
    entry->syllable = ++m_requestCounter;
    // Marked before the request leaves, so that an answer delivered directly is not overwritten.
    dubText->setData(1, kCutStateRole);
    // Sent with the mutex held. A receiver that answers directly comes back through
    // onFinishedCutForDubSyllable, which locks it again on the same thread.
    emit onCutForDubSyllable(index, entry->syllable, lines, conditions);
}

QList<WordCutRequest> SubtitleTableModel::wordCutRequests(
    int first, int last, const QList<HighlightHelper::HighlightCondition>& conditions) const
{
    QList<WordCutRequest> requests;
    const int rows = rowCount();
    // A negative first row or an empty range means that no rows are on view; then just the single
    // row found below is requested.
    const bool visible = first >= 0 && first <= last;
    for (int row = first; visible && row <= last && row < rows; ++row)
        if (needsWordCut(row))
            requests << wordCutRequest(row, conditions);
    // Besides the visible rows, one uncut row elsewhere is taken per call, so the whole table gets
    // cut bit by bit. Say rows 10-20 are visible and of all rows 15 and 30 are uncut: 15 is
    // requested in the first loop, 30 in this one. The next search then starts at 15, the lowest
    // uncut row met. With none left it starts at the end, until watchForUncutRows lowers the mark.
    int firstUncut = rows;
    for (int row = m_firstUncutRow; row < rows; ++row) {
        if (!needsWordCut(row))
            continue;
        firstUncut = qMin(firstUncut, row);
        if (!visible || row < first || row > last) {
            requests << wordCutRequest(row, conditions);
            break;
        }
    }
    m_firstUncutRow = firstUncut;
    return requests;
}

bool SubtitleTableModel::isItemPending(QStandardItem* item) const
{
    // The pointer serves purely as a key and is not followed, so it may name a cell whose row is
    // gone by now.
    const QMutexLocker locker(&m_mutex);
    return m_pending.contains(item);
}

int SubtitleTableModel::pendingCalcCount(QStandardItem* item) const
{
    const QMutexLocker locker(&m_mutex);
    return m_pending.value(item).syllable;
}

void SubtitleTableModel::onFinishedCutForWords(QStandardItem* item, int pendingCount,
                                               const CutResult& result)
{
    const QMutexLocker locker(&m_mutex);
    // The entry is looked up before the item is followed. Entries go before their rows' cells do,
    // so one that is found means that the cell still exists. The number must then equal the one
    // sent with the request, or the answer belongs to an older text.
    const auto entry = m_pending.constFind(item);
    if (entry != m_pending.cend() && entry->words == pendingCount)
        storeResult(item, DialogColumn, result);
}

void SubtitleTableModel::onFinishedCutForDubSyllable(QStandardItem* item, int pendingCount,
                                                     const CutResult& result)
{
    const QMutexLocker locker(&m_mutex);
    // Words and syllables have numbers of their own, so a new syllable request does not refuse
    // word cuts that are still under way.
    const auto entry = m_pending.constFind(item);
    if (entry != m_pending.cend() && entry->syllable == pendingCount)
        storeResult(item, DubTextColumn, result);
}

void SubtitleTableModel::onRowsInserted(const QModelIndex& parent, int, int)
{
    if (parent.isValid())
        return;
    postResort();
    // During a load the count is not announced per chunk of rows; load does that once at its end.
    if (!isLoading())
        emit onRowCountChange(true);
}

void SubtitleTableModel::onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    // The worker may hold an index cell of these rows: their entries go before the cells do.
    const QMutexLocker locker(&m_mutex);
    for (int row = first; !parent.isValid() && row <= last; ++row)
        m_pending.remove(item(row, IndexColumn));
}

void SubtitleTableModel::onRowsRemoved(const QModelIndex& parent, int first, int)
{
    if (parent.isValid())
        return;
    // The row above the removed ones has a new successor, so its gap changes. If the top rows
    // went, the range is -1 to -1 and comes out empty.
    updateNextSpacing(first - 1, first - 1);
    postResort();
    if (!isLoading())
        emit onRowCountChange(false);
}

void SubtitleTableModel::onDialogDataUpdated(int row, const SubCtx::SubtitleDialog& oldDlgData,
                                             const SubCtx::SubtitleDialog& newDlgData)
{
    markStale(row);
    // A change of text or tags leaves the order in time as it is and needs no sort.
    if (oldDlgData.start != newDlgData.start || oldDlgData.end != newDlgData.end)
        postResort();
}

void SubtitleTableModel::onDialogsUpdated(const QList<int>& rows, const ReplacedLines& oldLines)
{
    QList<int> staled;
    bool retimed = false;
    {
        // The cut states are announced once per run of rows rather than once per cell.
        const QSignalBlocker blocker(this);
        // markStale below locks this mutex again on the same thread, so it has to be a recursive
        // one.
        const QMutexLocker locker(&m_mutex);
        for (int i = 0; i < rows.size(); ++i) {
            const SubCtx::SubtitleDialog* line = dialogPointer(rows.at(i));
            // A row without a line counts as retimed, since there is nothing to compare; one sort
            // too many costs less than an index that is out of date.
            retimed = retimed || !line || line->start != oldLines.start(i)
                      || line->end != oldLines.end(i);
            // Cuts and their conditions follow from the texts and the dictionaries alone, which
            // a line kept by its times shares with the row's.
            const SubCtx::SubtitleDialog* old = oldLines.wholeLine(i);
            const bool sameCuts =
                line && (!old || (line->ext == old->ext && line->dictIds == old->dictIds));
            if (!sameCuts && markStale(rows.at(i)))
                staled << rows.at(i);
        }
    }
    // The rows may come in any order or more than once. Sorted and without repeats, neighbours
    // fall into runs and no row is announced twice.
    std::sort(staled.begin(), staled.end());
    staled.erase(std::unique(staled.begin(), staled.end()), staled.end());
    // A run is a first row and a count: rows 3, 4, 5 and 9 give (3, 3) and (9, 1), announced as 3
    // to 5 and 9 to 9. The blocker is gone by now, so this also reaches the slots that watch the
    // cut state, such as the one that lowers the first uncut row.
    for (const auto& run : runsOfRows(staled))
        emit dataChanged(index(run.first, DialogColumn),
                         index(run.first + run.second - 1, DubTextColumn),
                         {kCutStateRole, kDubConditionsRole});
    if (retimed)
        postResort();
}

void SubtitleTableModel::onDubDictionariesChanged(const QSet<qint64>& ids)
{
    QSet<qint64> known;
    for (const SubCtx::PronouncingDictionary& dictionary : heldDocument().dubDictionaries)
        known << dictionary.id;
    for (int row = 0; row < rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = dialogPointer(row);
        if (!line)
            continue;
        SubtitleModelItem* dubText = cell(row, DubTextColumn);
        // Syllable cuts and cached conditions depend on the dictionaries, so both go for a line
        // that uses one of the changed ones.
        if (dubText && line->dictIds.intersects(ids)) {
            dubText->setData(0, kCutStateRole);
            dubText->setData(QVariant(), kDubConditionsRole);
        }
        // Contains with a set asks whether all of the line's ids are known. With known ids 1 and
        // 3, a line that lists 1, 2 and 3 is stored again with 1 and 3. The work is done on a
        // copy, because the held line can be read only and updateDialog has to see the old one.
        if (!known.contains(line->dictIds)) {
            SubCtx::SubtitleDialog changed = *line;
            changed.dictIds.intersect(known);
            updateDialog(row, changed, false);
        }
    }
}

void SubtitleTableModel::onLayoutChanged(const QList<QPersistentModelIndex>&,
                                         QAbstractItemModel::LayoutChangeHint hint)
{
    if (hint != QAbstractItemModel::VerticalSortHint)
        return;
    // Sorting gives the rows new neighbours, so the gaps and overlap marks are redone for the
    // whole table.
    updateNextSpacing(0, rowCount() - 1);
    postResort();
}

void SubtitleTableModel::makeExtDataSource()
{
    if (m_extDataSource || !m_makeExtDataSource)
        return;
    // The maker is taken out of the member before it runs, so a call that comes back here while it
    // runs finds none and does not make a second source.
    const std::function<void()> make = std::exchange(m_makeExtDataSource, nullptr);
    make();
}

void SubtitleTableModel::fillNewRows(const QList<QList<QStandardItem*>>& rows, int firstRow)
{
    if (rows.isEmpty())
        return;
    // Before the insertion is announced: a maker may build widgets, never inside one.
    makeExtDataSource();
    // Has to come before the ranges below: fillCells reads m_translationLineFirst on the pool
    // threads, so it must be set by then and stay unchanged while they run.
    takeLineOrder();
    {
        // A fresh word-cut number per row: an answer for a removed row must not fit a new row
        // whose index cell took the freed address. Given here under one lock, rather than by
        // every thread that makes rows, one lock per row.
        const QMutexLocker locker(&m_mutex);
        // Reserving no more than there is room for may shrink the table.
        if (m_pending.capacity() < m_pending.size() + rows.size())
            m_pending.reserve(m_pending.size() + rows.size());
        // The entries are keyed by index cells that are not in the model yet, so a request can
        // find its number as soon as the rows are inserted.
        for (const QList<QStandardItem*>& cells : rows) {
            PendingEntry entry;
            entry.words = ++m_requestCounter;
            m_pending.insert(cells.first(), entry);
        }
    }
    // The rows are in no model yet and each row's cells follow from its own line, so a film's
    // rows are filled over the thread pool; the first row of a range shares no roles with the
    // row above it, which another thread is filling.
    Common::forEachRange(rows.size(), kMinRowsPerRange, [&](int first, int last) {
        for (int i = first; i < last; ++i)
            if (const SubCtx::SubtitleDialog* line = lineOf(rows.at(i).first()))
                fillCells(rows.at(i), *line, firstRow + i, i > first ? &rows.at(i - 1) : nullptr);
    });
    // A row's spacing reads the next row's line and may colour its start cell, so it waits until
    // every row is filled; no two rows write the same cell.
    Common::forEachRange(rows.size(), kMinRowsPerRange, [&](int first, int last) {
        for (int i = first; i < last; ++i)
            fillSpacing(rows.at(i), i + 1 < rows.size() ? &rows.at(i + 1) : nullptr,
                        firstRow + i == 0);
    });
}

void SubtitleTableModel::newRowsInserted(int first, int last)
{
    // fillNewRows numbered them for the rows they took.
    noteNumberedRows(first, last);
    // Their spacing to the rows around them: the row above's, and the last one's to the next.
    updateNextSpacing(first - 1, first);
    // With a single new row, the call above has already covered its gap to the next row.
    if (last > first)
        updateNextSpacing(last - 1, last);
    if (!m_extDataSource)
        return;
    {
        // Announced once for the rows rather than once per cell: a load fills them for every
        // row of a series.
        const QSignalBlocker blocker(this);
        for (int row = first; row <= last; ++row)
            m_extDataSource->updateExtColumns(row, this);
    }
    emit dataChanged(index(first, DubAccentColumn), index(last, DubStyleColumn),
                     {Qt::DisplayRole, Qt::EditRole});
}

// Has to name the columns that updateRowTimes writes, as pairs of first and last column. One that
// is missing here would not be counted among those that a change of times touches.
QVector<QPair<int, int>> SubtitleTableModel::retimedColumns() const
{
    // fillTimeCells and the next-gap cells with their overlap marks.
    return {{FromColumn, ToColumn},
            {WordSpeedColumn, WordSpeedColumn},
            {DurationColumn, NextSpacingColumn},
            {DubFromColumn, DubToColumn}};
}

void SubtitleTableModel::rowContentsMoved(const QVector<int>& order)
{
    // An answer under way names the index cell it was asked for, which now holds another line;
    // with the numbers gone along with the lines it fits nothing, and a dubbing text it was for
    // is asked for again.
    const QMutexLocker locker(&m_mutex);
    // order.at(row) is the row a line came from; the index cells stay where they are, so each
    // moved line's entry has to go over to its new cell. All entries are read before one is
    // written: with the order 1, 0 the second row would otherwise read back the entry just stored
    // for the first.
    QVector<std::optional<PendingEntry>> entries(order.size());
    for (int row = 0; row < order.size(); ++row) {
        if (order.at(row) == row)
            continue;
        const auto entry = m_pending.constFind(item(order.at(row), IndexColumn));
        if (entry != m_pending.cend())
            entries[row] = *entry;
    }
    for (int row = 0; row < order.size(); ++row) {
        if (order.at(row) == row)
            continue;
        QStandardItem* index = item(row, IndexColumn);
        if (entries.at(row))
            m_pending.insert(index, *entries.at(row));
        else
            m_pending.remove(index);
        SubtitleModelItem* dubText = cell(row, DubTextColumn);
        // The answer it waits for names another cell now and will be refused, so state 1 would
        // never end; state 0 lets syllableCutsOfRow ask again.
        if (dubText && dubText->data(kCutStateRole).toInt() == 1)
            dubText->setData(0, kCutStateRole);
    }
}

// Works out each cell of a row from its line, the document and the settings, and writes them
// through CellWriter. It may run on a pool thread for rows that are not in the model, so it
// touches just the cells of its own row, reads those of the row above, and leaves the gap to the
// next row to fillSpacing.
void SubtitleTableModel::fillCells(const QList<QStandardItem*>& cells,
                                   const SubCtx::SubtitleDialog& line, int row,
                                   const QList<QStandardItem*>* above)
{
    const GlobalSettings* settings = GlobalSettings::instance();
    const TranslationProperty& languages = settings->translationProperty;
    const SubCtx::SubtitleData& document = heldDocument();
    const int duration = line.end - line.start;
    const QString number = QString::number(row + rowNumberBase());
    const QString from = SubCtx::timeToString(line.start, QStringLiteral(","));
    const QString to = SubCtx::timeToString(line.end, QStringLiteral(","));

    QString display = SubCtx::joinTexts(line.ext, m_translationLineFirst);
    if (document.format == 1 || (document.format == 6 && document.subType == 1)) {
        SubCtx::replaceAssTags(display, kTagMark);
        display = display.trimmed();
    }
    const QString processedOriginal =
        Common::processedDialogText(document, line.ext.original, 1);
    const QString processedTranslation =
        Common::processedDialogText(document, line.ext.translation, 2);
    // Counting lines and characters needs the text without the tag marks. An empty text still
    // splits into one empty part, so its line count is 1.
    const QStringList textLines = QString(display).remove(kTagMark).split(QLatin1Char('\n'));

    QSet<int> translationLines;
    QSet<int> originalLines;
    SubCtx::textLineIndexes(line.ext, m_translationLineFirst, translationLines, originalLines);
    QStringList lengths;
    // One number per line of text, in the order shown and measured by the rules of the language
    // that line is in, so the counts stand beside the lines they belong to.
    for (int i = 0; i < textLines.size(); ++i) {
        if (translationLines.contains(i))
            lengths << QString::number(
                Common::displayLength(textLines.at(i), languages.translationLanguage));
        else if (originalLines.contains(i))
            lengths << QString::number(
                Common::displayLength(textLines.at(i), languages.originalLanguage));
    }

    // Speed is measured on the processed texts, while the character counts come from the text
    // shown and, for sorting, from the texts as stored. The packed lengths go into the speed cell
    // for fillTimeCells.
    const qint64 readLengths = speedLengths(processedTranslation, processedOriginal, languages);
    const QString speed = wordSpeedText(line, readLengths);

    const QString style = line.assFields.value(QStringLiteral("Style")).toString();
    const auto character = document.characters.constFind(line.character);
    // A line may name a character that the document does not list; the voice actor is then empty.
    const QString voiceActor =
        character == document.characters.cend() ? QString() : character->actor.voiceActor;
    const CellWriter put{cells, above};

    put(IndexColumn, {{Qt::DisplayRole, number}});
    // The raw value is the time in milliseconds, which timeIndexEntryOf reads back as a number.
    put(FromColumn, {{Qt::DisplayRole, from}, {kRawValueRole, line.start}});
    put(ToColumn, {{Qt::DisplayRole, to}, {kRawValueRole, line.end}});
    put(DialogColumn, {{Qt::DisplayRole, display}, {kRawValueRole, display}});
    put(CharCountColumn,
        {{Qt::DisplayRole, lengths.join(QLatin1Char('\n'))},
         {kTranslationLengthRole,
          Common::displayLength(line.ext.translation, languages.translationLanguage)},
         {kOriginalLengthRole,
          Common::displayLength(line.ext.original, languages.originalLanguage)}});
    put(WordSpeedColumn, {{Qt::DisplayRole, speed}, {kSpeedLengthsRole, readLengths}});
    put(StyleColumn, {{Qt::DisplayRole, style}, {kRawValueRole, style}});
    // Asked first, so that the formatted text is made only for a value that the cell, or for a new
    // row the one above, does not already have.
    if (!put.keeps(DurationColumn, duration))
        put(DurationColumn,
            {{Qt::DisplayRole, englishNumber(duration)}, {kRawValueRole, duration}});
    if (!put.keeps(LineCountColumn, textLines.size()))
        put(LineCountColumn, {{Qt::DisplayRole, QString::number(textLines.size())},
                              {kRawValueRole, textLines.size()}});
    if (document.subType == 1) {
        const QString layer = line.assFields.value(QStringLiteral("Layer")).toString();
        put(LayerColumn, {{Qt::DisplayRole, layer.isEmpty() ? QStringLiteral("0") : layer}});
    }
    put(CharacterNameColumn, {{Qt::DisplayRole, line.character}, {kRawValueRole, line.character}});
    put(VoiceActorColumn, {{Qt::DisplayRole, voiceActor}, {kRawValueRole, voiceActor}});
    put(PostilColumn,
        {{Qt::DisplayRole, line.postils.isEmpty() ? QString() : line.postils.first().content}});

    const bool dubTranslation = settings->dubTargetIsTranslation;
    const SubCtx::DubData& dub = dubRecord(line, false);
    const SubCtx::DubData& clone = dubRecord(line, true);
    // Without the punctuation rule every mode gives the same text: work it out once.
    const bool sameInEveryMode = !document.replaceSpace.enable;
    // The dub text is the side chosen as dub target and the reference text is the other side. Both
    // reuse the texts processed above where the mode makes no difference, instead of processing
    // them again for each row.
    const QString dubText =
        sameInEveryMode ? (dubTranslation ? processedTranslation : processedOriginal)
                        : Common::processedDialogText(
                              document, dubTranslation ? line.ext.translation : line.ext.original,
                              0);
    const QString refText =
        sameInEveryMode ? (dubTranslation ? processedOriginal : processedTranslation)
                        : Common::processedDialogText(
                              document, dubTranslation ? line.ext.original : line.ext.translation,
                              0);
    put(DubIndex, {{Qt::DisplayRole, number}, {kRawValueRole, number}});
    put(DubFromColumn, {{Qt::DisplayRole, from}, {kRawValueRole, from}});
    put(DubToColumn, {{Qt::DisplayRole, to}, {kRawValueRole, to}});
    put(DubTextColumn, {{Qt::DisplayRole, dubText}, {kRawValueRole, dubText}});
    put(DubRefTextColumn, {{Qt::DisplayRole, refText}, {kRawValueRole, refText}});
    const auto putStatus = [&put](int column, int status) {
        // This answers false for a row that is in the model, so its text and colour are worked out
        // again; put then leaves out the roles that the cell already holds.
        if (put.sharesAbove(column, status))
            return;
        const DubStatusLook look = dubStatusLook(status);
        put(column,
            {{Qt::DisplayRole,
              look.text ? QCoreApplication::translate("QObject", look.text) : QString()},
             {Qt::ForegroundRole, QBrush(look.colour ? QColor(look.colour) : QColor())},
             {kRawValueRole, status}});
    };
    putStatus(DubStatusColumn, dub.status);
    putStatus(DubCloneStatusColumn, clone.status);
    // The spacing of a dubbed record depends on the lines after it and waits for the resort;
    // without a dub it is 0 whatever follows.
    for (const auto& spacing : {qMakePair(int(DubLineSpacingColumn), dub.status),
                                qMakePair(int(DubCloneLineSpacingColumn), clone.status)})
        if (spacing.second == 0 && !put.keeps(spacing.first, 0))
            put(spacing.first, {{Qt::DisplayRole, QStringLiteral("0")}, {kRawValueRole, 0}});
    const auto putNumber = [&put](int column, int value) {
        if (!put.keeps(column, value))
            put(column, {{Qt::DisplayRole, QString::number(value)}, {kRawValueRole, value}});
    };
    putNumber(DubDurationColumn, dub.duration);
    putNumber(DubCloneDurationColumn, clone.duration);
    // The raw value keeps the full number while the text is rounded: 1.25 with three decimals
    // shows as 1.250.
    const auto putDecimal = [&put](int column, double value, int decimals) {
        if (!put.keeps(column, value))
            put(column, {{Qt::DisplayRole, QString::number(value, 'f', decimals)},
                         {kRawValueRole, value}});
    };
    putDecimal(DubVideoScaleColumn, dub.videoScale, 3);
    putDecimal(DubCloneVideoScaleColumn, clone.videoScale, 3);
    put(DubCharacterColumn, {{Qt::DisplayRole, line.character}, {kRawValueRole, line.character}});
    putDecimal(DubSpeedColumn, dub.speed, 2);
    putDecimal(DubCloneSpeedColumn, clone.speed, 2);
    putDecimal(DubVolumeColumn, dub.volume, 2);
    putDecimal(DubCloneVolumeColumn, clone.volume, 2);
    putDecimal(DubPitchColumn, dub.pitch, 2);
    putDecimal(DubClonePitchColumn, clone.pitch, 2);
    putDecimal(DubCloneSimilarityColumn, clone.similarity, 2);
    putDecimal(DubCloneStabilityColumn, clone.stability, 2);
}

void SubtitleTableModel::takeLineOrder()
{
    // Read here on the GUI thread; the worker gets it inside its requests.
    m_translationLineFirst = GlobalSettings::instance()->translationProperty.translationLineFirst;
}

void SubtitleTableModel::fillSpacing(const QList<QStandardItem*>& cells,
                                     const QList<QStandardItem*>* next, bool firstRow)
{
    const SubCtx::SubtitleDialog* line = lineOf(cells.value(IndexColumn));
    const SubCtx::SubtitleDialog* nextLine = next ? lineOf(next->value(IndexColumn)) : nullptr;
    // The cells are read by position below without further tests, so a row whose cells were not
    // all found is skipped.
    if (cells.size() < kColumnCount || (next && next->size() < kColumnCount))
        return;
    // An end at 5000 and a next start at 4800 give -200, an overlap; a next start at 5000 gives 0,
    // which is none. Without a following line the gap is 0.
    const int gap = line && nextLine ? nextLine->start - line->end : 0;
    const QBrush transparent(Qt::transparent);
    // A start cell is coloured from the row above it. The first row has none, so a mark left from
    // when the line stood further down is cleared here.
    if (firstRow)
        cells.at(FromColumn)->setBackground(transparent);
    if (m_overlapHighlight) {
        // An overlap is marked at both places where it arises, this line's end and the next line's
        // start; the same brush removes both marks when the overlap is gone.
        const QBrush overlap = gap < 0 ? QBrush(QColor(QStringLiteral("#614008"))) : transparent;
        cells.at(ToColumn)->setBackground(overlap);
        if (next)
            next->at(FromColumn)->setBackground(overlap);
    }
    // Lines moved together keep their spacing: no text to make, no write to announce.
    QStandardItem* spacing = cells.at(NextSpacingColumn);
    const QVariant known = spacing->data(kRawValueRole);
    if (!known.isValid() || known.toInt() != gap)
        setTextAndValue(spacing, englishNumber(gap), gap);
}

QList<QStandardItem*> SubtitleTableModel::rowCells(int row) const
{
    QList<QStandardItem*> cells;
    cells.reserve(kColumnCount);
    for (int column = 0; column < kColumnCount; ++column) {
        // All or nothing: with one cell missing the list comes back empty, and fillCells then
        // writes nothing rather than half a row.
        QStandardItem* cell = item(row, column);
        if (!cell)
            return {};
        cells << cell;
    }
    return cells;
}

QList<QStandardItem*> SubtitleTableModel::spacingCells(int row) const
{
    // Copied from one list of nulls: a pointer list is copied whole, where appending each null
    // costs a call of its own, on every row of a film.
    static const QList<QStandardItem*> kNoCells = [] {
        QList<QStandardItem*> nulls;
        for (int column = 0; column < kColumnCount; ++column)
            nulls << nullptr;
        return nulls;
    }();
    // The list has full length, so cells stand at their column numbers and fillSpacing's size test
    // passes; the columns it does not use stay null. Writing to the copy detaches it from the
    // shared list.
    QList<QStandardItem*> cells = kNoCells;
    for (int column : {int(IndexColumn), int(FromColumn), int(ToColumn), int(NextSpacingColumn)}) {
        QStandardItem* cell = item(row, column);
        if (!cell)
            return {};
        cells[column] = cell;
    }
    return cells;
}

void SubtitleTableModel::postResort()
{
    // A load's pauses would index the rows again after every chunk; its end posts once more.
    m_resortTask->post([this] {
        if (!isLoading())
            sortRowIndex();
    });
}

// Runs a waiting sort at once, for a caller that needs the index to be current now. Nothing
// happens if none is waiting or while a load is running.
void SubtitleTableModel::sortPostedRowIndex()
{
    if (!m_resortTask->isActive() || isLoading())
        return;
    // Stopped first, so that the delayed task does not sort the same rows a second time.
    m_resortTask->stop();
    sortRowIndex();
}

void SubtitleTableModel::connectOwnSignals()
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &SubtitleTableModel::onRowsInserted);
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &SubtitleTableModel::onRowsAboutToBeRemoved);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &SubtitleTableModel::onRowsRemoved);
    connect(this, &QAbstractItemModel::layoutChanged, this, &SubtitleTableModel::onLayoutChanged);
    connect(this, &SubtitleModelBase::dialogDataUpdated, this,
            &SubtitleTableModel::onDialogDataUpdated);
    connect(this, &SubtitleModelBase::dialogsUpdated, this, &SubtitleTableModel::onDialogsUpdated);
    connect(this, &QAbstractItemModel::dataChanged, this, &SubtitleTableModel::noteRetimedCells);
    // Index entries name rows by number. Once rows are inserted, removed or moved those numbers no
    // longer fit, so the next sort starts from nothing instead of merging.
    const auto rebuildIndex = [this] { m_indexFollowsRows = false; };
    connect(this, &QAbstractItemModel::rowsInserted, this, rebuildIndex);
    connect(this, &QAbstractItemModel::rowsRemoved, this, rebuildIndex);
    connectToRowReassignments(rebuildIndex);
    connect(this, &SubtitleModelBase::dubDictionariesChanged, this,
            &SubtitleTableModel::onDubDictionariesChanged);
    connect(this, &SubtitleTableModel::innerDlgSorted, this,
            &SubtitleTableModel::refreshDubLineSpacing);
    trackDubSpacingRows();
    // Clearing drops every row in one reset rather than a removal.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // The entries are swapped out under the lock, so an answer that arrives from now on finds
        // none and does not touch a cell that is about to go. They are destroyed after the lock is
        // released, so the other thread does not wait for that.
        QHash<QStandardItem*, PendingEntry> dropped;
        {
            const QMutexLocker locker(&m_mutex);
            dropped.swap(m_pending);
        }
        // A film's worth of entries is freed off this thread, like the cells, and the freed
        // blocks merged there too.
        QThreadPool* pool = QThreadPool::globalInstance();
        if (pool && !dropped.isEmpty())
            pool->start([dropped = std::move(dropped)]() mutable {
                // The lambda is mutable so that it can empty its own table here, before the freed
                // memory is trimmed.
                dropped.clear();
                malloc_trim(0);
            });
    });
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        postResort();
        if (!isLoading())
            emit onRowCountChange(false);
    });
}

void SubtitleTableModel::storeResult(QStandardItem* indexItem, int column, const CutResult& result)
{
    // The column is given, but the row is asked of the index cell, since the row may have moved
    // between request and answer.
    SubtitleModelItem* target = cell(indexItem->row(), column);
    if (!target)
        return;
    // The result goes in before the state, because state 2 tells readers that a result is there,
    // and listeners run on the write of the state.
    target->setData(QVariant::fromValue(result), kCutResultRole);
    target->setData(2, kCutStateRole);
}

SubtitleModelItem* SubtitleTableModel::cell(int row, int column) const
{
    return SubtitleModelItem::of(item(row, column));
}

// Takes back everything worked out from the old line: the states of both cuts, the cached
// conditions and the request numbers. The answer tells whether a cell was written, so that
// onDialogsUpdated, which blocks the signals, knows which rows to announce.
bool SubtitleTableModel::markStale(int row)
{
    const QMutexLocker locker(&m_mutex);
    // A cell that reads as not cut is left as it is: each write costs an announcement.
    bool written = false;
    for (int column : {DialogColumn, DubTextColumn}) {
        SubtitleModelItem* target = cell(row, column);
        if (target && target->data(kCutStateRole).toInt() != 0) {
            target->setData(0, kCutStateRole);
            written = true;
        }
    }
    SubtitleModelItem* dubText = cell(row, DubTextColumn);
    if (dubText && dubText->data(kDubConditionsRole).isValid()) {
        dubText->setData(QVariant(), kDubConditionsRole);
        written = true;
    }
    // Fresh numbers refuse every answer still under way for the old line.
    auto entry = m_pending.find(item(row, IndexColumn));
    if (entry != m_pending.end()) {
        entry->syllable = ++m_requestCounter;
        entry->words = ++m_requestCounter;
    }
    return written;
}

void SubtitleTableModel::watchForUncutRows()
{
    // Signals rather than the model's own writers, so that direct item writes and sorting count.
    const auto lowerTo = [this](int row) { m_firstUncutRow = qMin(m_firstUncutRow, qMax(row, 0)); };
    const auto fromTop = [this] { m_firstUncutRow = 0; };
    // A write of the cut state, or one without named roles, may have made a row uncut again. The
    // mark is only ever lowered here; wordCutRequests alone raises it, after it has looked at the
    // rows in between.
    connect(this, &QAbstractItemModel::dataChanged, this,
            [lowerTo](const QModelIndex& topLeft, const QModelIndex&, const QVector<int>& roles) {
                if (roles.isEmpty() || roles.contains(kCutStateRole))
                    lowerTo(topLeft.row());
            });
    connect(this, &QAbstractItemModel::rowsInserted, this,
            [lowerTo](const QModelIndex&, int first, int) { lowerTo(first); });
    connect(this, &QAbstractItemModel::rowsRemoved, this,
            [lowerTo](const QModelIndex&, int first, int) { lowerTo(first); });
    connect(this, &QAbstractItemModel::rowsMoved, this, fromTop);
    connect(this, &QAbstractItemModel::layoutChanged, this, fromTop);
    connect(this, &QAbstractItemModel::modelReset, this, fromTop);
}

bool SubtitleTableModel::needsWordCut(int row) const
{
    const SubtitleModelItem* dialog = cell(row, DialogColumn);
    if (!dialog || !item(row, IndexColumn))
        return false;
    // A cell that was never cut has no state at all, which counts the same as 0; states 1 and 2
    // need no request.
    const QVariant state = dialog->data(kCutStateRole);
    return !state.isValid() || state.toInt() == 0;
}

WordCutRequest SubtitleTableModel::wordCutRequest(
    int row, const QList<HighlightHelper::HighlightCondition>& conditions) const
{
    // The request gets copies of everything a cut needs, so whoever works on it does not have to
    // read the model; the row key is there to hand back with the answer.
    WordCutRequest request;
    request.rowKey = item(row, IndexColumn);
    {
        const QMutexLocker locker(&m_mutex);
        request.number = m_pending.value(request.rowKey).words;
    }
    // The text cell is used without a test: wordCutRequests calls this just for rows that passed
    // needsWordCut, which has checked it and the index cell.
    request.lines = cell(row, DialogColumn)->text().split(QLatin1Char('\n'));
    QSet<int> translationLines;
    QSet<int> originalLines;
    if (const SubCtx::SubtitleDialog* line = dialogPointer(row))
        SubCtx::textLineIndexes(line->ext, m_translationLineFirst, translationLines,
                                originalLines);
    // One scope per line of text, so the two lists stay equally long; a line that belongs to
    // neither side gets 0.
    for (int line = 0; line < request.lines.size(); ++line)
        request.lineScopes << (translationLines.contains(line) ? WordCutRequest::kTranslationLine
                               : originalLines.contains(line)  ? WordCutRequest::kOriginalLine
                                                               : 0);
    request.conditions = conditions;
    request.punctuation = heldDocument().replaceSpace;
    return request;
}

// -1 for a row outside the table as last sorted, such as one added since, and for any row before
// the first sort.
int SubtitleTableModel::timeIndexPosition(int row) const
{
    return row >= 0 && row < m_positionOfRow.size() ? m_positionOfRow.at(row) : -1;
}

// The counterpart of nextDubbedStart that gives the line itself and reads the rows directly, so it
// needs no entry list and can be const. A position of -1 starts at the first entry.
const SubCtx::SubtitleDialog* SubtitleTableModel::nextDubbedLine(int position, bool clone) const
{
    for (int next = qMax(position + 1, 0); next < m_timeIndex.size(); ++next) {
        const SubCtx::SubtitleDialog* line = dialogPointer(m_timeIndex.at(next).row);
        if (line && dubRecord(*line, clone).status != 0)
            return line;
    }
    return nullptr;
}

SubtitleTableModel::KeyMarkups SubtitleTableModel::keyMarkupsOf(const SubCtx::SubtitleDialog& line,
                                                                bool replacementsOnly) const
{
    return dictionaryKeyMarkups(heldDocument().dubDictionaries, line, replacementsOnly);
}

// Static and fed through its arguments, so it can serve without a model. It gathers the entries of
// just those dictionaries that the line lists, pairs each key with its markup, and sorts the pairs
// so that a longer key is tried before one it begins with.
SubtitleTableModel::KeyMarkups SubtitleTableModel::dictionaryKeyMarkups(
    const QMap<QString, SubCtx::PronouncingDictionary>& dictionaries,
    const SubCtx::SubtitleDialog& line, bool replacementsOnly)
{
    KeyMarkups pairs;
    for (const SubCtx::PronouncingDictionary& dictionary : dictionaries) {
        if (!line.dictIds.contains(dictionary.id))
            continue;
        for (const SubCtx::PronouncingDictionary::Entry& entry : dictionary.entries)
            if (!replacementsOnly || entry.type == 5)
                pairs << qMakePair(entry.key, pronunciationMarkup(entry));
    }
    std::sort(pairs.begin(), pairs.end(), keyComesFirst);
    return pairs;
}

QList<HighlightHelper::HighlightCondition> SubtitleTableModel::keyMarkupConditions(
    const KeyMarkups& pairs, bool numberEach)
{
    return conditionsOf(pairs, numberEach);
}

QList<HighlightHelper::HighlightCondition> SubtitleTableModel::conditionsOf(const KeyMarkups& pairs,
                                                                            bool numberEach)
{
    QList<HighlightHelper::HighlightCondition> conditions;
    for (int i = 0; i < pairs.size(); ++i) {
        HighlightHelper::HighlightCondition condition;
        condition.keywords = QStringList{pairs.at(i).first};
        condition.wholeWord = false;
        condition.caseSensitive = true;
        condition.scope = 3;
        // With numbering, the third pair gets type 3, so a match leads back to its markup at index
        // type - 1. The numbers therefore fit only the list they were made from, in the same
        // order. Without numbering all conditions share type 1.
        condition.type = numberEach ? i + 1 : 1;
        conditions << condition;
    }
    return conditions;
}
