#pragma once
// The table model of the edit, timing and dubbing pages: 40 columns filled from each row's line,
// a time index rebuilt 100 ms after the last change, lock icons on two headers, the dubbing
// columns that depend on neighbouring lines, and the word and pronunciation cutting requests.
// Cutting requests carry copies made here on the GUI thread; the only thing the worker looks up
// from its own thread is the request-number table, under mutex().

#include "formats/highlighthelper.h"
#include "table/wordcutrequest.h"
#include "table/subtitlemodelbase.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QRecursiveMutex>
#include <QStandardItem>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

class DelayTask;
class SubtitleExtDataSource;
class SubtitleModelItem;

class SubtitleTableModel : public SubtitleModelBase
{
    Q_OBJECT

public:
    enum SubtitleTableColumn {
        IndexColumn = 0,
        FromColumn,
        ToColumn,
        DialogColumn,
        CharCountColumn,
        WordSpeedColumn,
        StyleColumn,
        DurationColumn,
        NextSpacingColumn,
        LineCountColumn,
        LayerColumn,
        CharacterNameColumn,
        VoiceActorColumn,
        ObsoleteColumn01,
        PostilColumn,
        DubIndex,
        DubFromColumn,
        DubToColumn,
        DubTextColumn,
        DubRefTextColumn,
        DubStatusColumn,
        DubCloneStatusColumn,
        DubDurationColumn,
        DubCloneDurationColumn,
        DubLineSpacingColumn,
        DubCloneLineSpacingColumn,
        DubVideoScaleColumn,
        DubCloneVideoScaleColumn,
        DubCharacterColumn,
        DubAccentColumn,
        DubSampleVoiceColumn,
        DubStyleColumn,
        DubSpeedColumn,
        DubCloneSpeedColumn,
        DubVolumeColumn,
        DubCloneVolumeColumn,
        DubPitchColumn,
        DubClonePitchColumn,
        DubCloneSimilarityColumn,
        DubCloneStabilityColumn,
    };
    Q_ENUM(SubtitleTableColumn)
    static constexpr int kColumnCount = DubCloneStabilityColumn + 1;

    // Display lengths of the whole translation and original, on the char-count cell.
    static constexpr int kTranslationLengthRole = 5000;
    static constexpr int kOriginalLengthRole = 5001;
    // Cut state: absent or 0 not cut, 1 requested, 2 result stored under kCutResultRole.
    static constexpr int kCutStateRole = 7000;
    static constexpr int kCutResultRole = 7001;
    // The (key, markup) pairs of the dub text's pronunciation dictionaries.
    static constexpr int kDubConditionsRole = 8000;

    struct TimeIndexEntry {
        int row = 0;
        int start = 0;
        int end = 0;
    };
    using CutResult = QList<QPair<QString, QList<QPair<QString, int>>>>;
    using KeyMarkups = QList<QPair<QString, QString>>;

    explicit SubtitleTableModel(QObject* parent = nullptr, CommonCommandCallBack* callBack = nullptr);
    ~SubtitleTableModel() override;

    void load(const SubCtx::SubtitleData& document) override;
    void renumberRows(int fromRow) override;
    void updateRow(int row) override;
    void setSubtitleLock(const SubCtx::SubtitleLock& lock) override;
    QList<QStandardItem*> createRowItems(const SubCtx::SubtitleDialog& dialog) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setExtDataSource(SubtitleExtDataSource* source) { m_extDataSource = source; }
    // Run once, before the first rows go in (or the first load starts) while no source is set,
    // so that a page can make its source only once a document comes in. It is expected to set
    // the source.
    void setExtDataSourceMaker(std::function<void()> make)
    {
        m_makeExtDataSource = std::move(make);
    }
    void setOverlapHighlight(bool on);
    void updateNextSpacing(int fromRow, int toRow);

    // Time index. Between a change and the resort that follows it, these answer from the
    // previous index.
    void sortRowIndex();
    // The sort a change posted, run now rather than once its delay is over.
    void sortPostedRowIndex();
    // The lines shown at `ms`: start at most ms, end after it, in index order.
    QList<TimeIndexEntry> rowsAtTime(int ms) const;
    QVector<TimeIndexEntry> timeIndex() const { return m_timeIndex; }
    // -1 when the row is last or not indexed.
    int nextRowInTimeOrder(int row) const;
    int rowOfItem(QStandardItem* item) const;
    bool nextDubbedDialog(int position, SubCtx::SubtitleDialog& out, bool clone) const;
    bool nextDubbedDialogAfter(const SubCtx::SubtitleDialog& line, SubCtx::SubtitleDialog& out,
                               bool clone) const;
    void updateDubLineSpacing(int fromPosition, int toPosition);
    void refreshDubLineSpacing();
    // Copies a display length (1 translation, 2 original) into the sort role of the char-count
    // cells; whether the source is the one copied before.
    bool prepareCharCountSort(int source);

    // Cutting. Cached cuts when they still fit the lines, else an empty list and a request.
    CutResult wordCutsOfRow(int row, const QStringList& lines);
    CutResult syllableCutsOfRow(int row, const QStringList& lines, int entryFilter);
    QList<HighlightHelper::HighlightCondition> dubHighlightConditions(
        int row, KeyMarkups& pairs, bool replacementsOnly, bool numberEach);
    QList<HighlightHelper::HighlightCondition> dubHighlightConditionsForLine(
        const SubCtx::SubtitleDialog& line, KeyMarkups& pairs, bool replacementsOnly) const;
    // What a dictionary entry replaces its key with in the dubbed text.
    static QString pronunciationMarkup(const SubCtx::PronouncingDictionary::Entry& entry);
    // The key/markup pairs of the line's dictionaries in any dictionary map, in matching order,
    // and their conditions (numbered from 1 when `numberEach`, else all 1).
    static KeyMarkups dictionaryKeyMarkups(const QMap<QString, SubCtx::PronouncingDictionary>& dictionaries,
                                           const SubCtx::SubtitleDialog& line, bool replacementsOnly);
    static QList<HighlightHelper::HighlightCondition> keyMarkupConditions(const KeyMarkups& pairs,
                                                                          bool numberEach);
    // Every dialog cell, or every dub-text cell, is to be cut again.
    void resetWordCutStates();
    void resetSyllableCutStates();
    // The word cuts of one pass: every uncut row from `first` to `last`, then the first uncut
    // row from the top that is not among them.
    QList<WordCutRequest> wordCutRequests(
        int first, int last, const QList<HighlightHelper::HighlightCondition>& conditions) const;
    // Asks for the dubbing-text cuts of a row with the lines and conditions given.
    void requestCutForDubSyllable(int row, const QStringList& lines,
                                  const QList<HighlightHelper::HighlightCondition>& conditions);

    // Whether the item is the index cell of a row that still exists.
    bool isItemPending(QStandardItem* item) const;
    // The number of the item's latest dubbing-text request, 0 without an entry.
    int pendingCalcCount(QStandardItem* item) const;

    QRecursiveMutex* mutex() const { return &m_mutex; }

public slots:
    void onFinishedCutForWords(QStandardItem* item, int pendingCount, const CutResult& result);
    void onFinishedCutForDubSyllable(QStandardItem* item, int pendingCount,
                                     const CutResult& result);
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);
    void onDialogDataUpdated(int row, const SubCtx::SubtitleDialog& oldDlgData,
                             const SubCtx::SubtitleDialog& newDlgData);
    void onDialogsUpdated(const QList<int>& rows, const ReplacedLines& oldLines);
    void onDubDictionariesChanged(const QSet<qint64>& ids);
    void onLayoutChanged(const QList<QPersistentModelIndex>& parents,
                         QAbstractItemModel::LayoutChangeHint hint);

signals:
    void onSubtitleDurationChange();
    void onRowCountChange(bool inserted);
    void onStartCutForWords();
    void onCutForDubSyllable(QStandardItem* item, int pendingCount, const QStringList& lines,
                             const QList<HighlightHelper::HighlightCondition>& conditions);
    void innerDlgSorted();

protected:
    void updateRowTimes(int first, int last) override;
    void fillNewRows(const QList<QList<QStandardItem*>>& rows, int firstRow) override;
    void newRowsInserted(int first, int last) override;
    // The request numbers follow the lines to their new index cells.
    void rowContentsMoved(const QVector<int>& order) override;
    QVector<QPair<int, int>> retimedColumns() const override;

private:
    void makeExtDataSource();
    // Request numbers of one row, keyed by its index cell; both only grow.
    struct PendingEntry {
        int syllable = 0;
        int words = 0;
    };
    // What one row's dub line spacing was last worked out from (its line's times and the
    // statuses of its dub and clone records) and what its two spacing cells are known to hold,
    // so that a refresh reads and writes only the rows that changed since. Index 1 is the clone.
    struct DubSpacingRow {
        bool lineKnown = false;
        int start = 0;
        int end = 0;
        int status[2] = {0, 0};
        bool cellKnown[2] = {false, false};
        int shown[2] = {0, 0};
    };

    // Takes the settings' line order for fillCells and for the cutting requests.
    void takeLineOrder();
    // `above` is the row before a new row that is not in the model yet, else null. Rows that are
    // in no model may be filled from several threads at once, each row by one thread.
    void fillCells(const QList<QStandardItem*>& cells, const SubCtx::SubtitleDialog& line, int row,
                   const QList<QStandardItem*>* above);
    void fillSpacing(const QList<QStandardItem*>& cells, const QList<QStandardItem*>* next,
                     bool firstRow);
    // The cells of a row in the model that show its line's times; the dubbing columns name the
    // line's voice, which a move in time leaves as it was.
    void fillTimeCells(int row);
    QList<QStandardItem*> rowCells(int row) const;
    // The cells fillSpacing reads and writes, at their columns, the others null; empty when the
    // row lacks one.
    QList<QStandardItem*> spacingCells(int row) const;
    void postResort();
    void connectOwnSignals();
    void storeResult(QStandardItem* indexItem, int column, const CutResult& result);
    SubtitleModelItem* cell(int row, int column) const;
    // Whether a cell was written.
    bool markStale(int row);
    void watchForUncutRows();
    bool needsWordCut(int row) const;
    WordCutRequest wordCutRequest(int row,
                                  const QList<HighlightHelper::HighlightCondition>& conditions) const;
    int timeIndexPosition(int row) const;
    void rebuildTimeIndex();
    // Moves the entries of the rows whose times changed since the last resort to their places.
    void mergeRetimedRows();
    TimeIndexEntry timeIndexEntryOf(int row) const;
    void noteRetimedCells(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                          const QVector<int>& roles);
    const SubCtx::SubtitleDialog* nextDubbedLine(int position, bool clone) const;
    void trackDubSpacingRows();
    // Calls `forget` after each change that may give a row's place in the cached entries to
    // another row; insertions and removals are left to the caller.
    void connectToRowReassignments(const std::function<void()>& forget);
    // Forgets every row when the rows no longer match the entries, and every line when the dub
    // target changed since they were read.
    void syncDubSpacingRows();
    // Null for a row without a line.
    const DubSpacingRow* dubSpacingRow(int row);
    std::optional<int> nextDubbedStart(int position, bool clone);
    void showDubLineSpacing(int row, bool clone, int spacing);
    void forgetDubSpacing(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                          const QVector<int>& roles);
    // Rows that show their numbers counted from the row number base of now.
    void noteNumberedRows(int first, int last);
    void forgetNumberedRowsFrom(int row);
    void trackNumberedRows();
    KeyMarkups keyMarkupsOf(const SubCtx::SubtitleDialog& line, bool replacementsOnly) const;
    static QList<HighlightHelper::HighlightCondition> conditionsOf(const KeyMarkups& pairs,
                                                                   bool numberEach);

    int m_charCountSource = -1;
    DelayTask* m_resortTask = nullptr;
    DelayTask* m_cutTask = nullptr;
    QVector<TimeIndexEntry> m_timeIndex;
    QVector<int> m_positionOfRow; // index position of each row, -1 when not indexed
    QVector<int> m_latestEnd;     // the latest end among the entries up to each position
    // Whether the index holds every row, right but for the rows listed as retimed.
    bool m_indexFollowsRows = false;
    QVector<int> m_retimedRows;
    int m_knownDuration = 0;
    SubtitleExtDataSource* m_extDataSource = nullptr;
    std::function<void()> m_makeExtDataSource;
    mutable QRecursiveMutex m_mutex;
    QHash<QStandardItem*, PendingEntry> m_pending;
    int m_requestCounter = 0;
    bool m_overlapHighlight = false;
    QVector<DubSpacingRow> m_dubSpacingRows; // one per row while they follow the rows
    bool m_dubSpacingTarget = true;          // the dub target the entries' lines were read for
    // The runs of rows (first, last), in order and apart, known to show their numbers counted
    // from m_numberedBase: rows filled where they stand and rows renumbered since. A change of
    // rows forgets the runs from its first row on.
    QVector<QPair<int, int>> m_numberedRuns;
    int m_numberedBase = 0;
    // Every row above this one is known to be cut, so a pass need not look there again.
    mutable int m_firstUncutRow = 0;
    bool m_translationLineFirst = true;
};

Q_DECLARE_METATYPE(QStandardItem*)
Q_DECLARE_METATYPE(SubtitleTableModel::TimeIndexEntry)
