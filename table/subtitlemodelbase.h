#pragma once
// The item model through which pages show a document as rows and change its lines. It holds a
// copy of the document whose primary part has no lines; the lines live in the rows, one per row,
// held by the row's column-0 SubtitleModelItem. Subclasses fix the columns and the cells.
// Everything runs on the GUI thread.
//
// The item model finds a cell's row by searching out from the place where it last saw the cell,
// on every write and when the cell is freed; once many cells have moved far, each such search
// crosses the whole table. Every change of rows here therefore leaves each cell's known place
// right: a few rows' shift is found again by a short search, larger moves take the cells out and
// put them back at their new places, and sorting leaves the cells in place and moves what they
// hold.

#include "document/subctx.h"
#include "table/replacedlines.h"
#include "table/subtitlemodelitem.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QSet>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class CommonCommandCallBack;

class SubtitleModelBase : public QStandardItemModel
{
    Q_OBJECT

public:
    using Tags = QList<QPair<QString, QString>>;
    using IdTimes = QList<QPair<QString, QString>>;

    // Roles stored on the items; no model computes them in data(). The current-row mark is
    // SubtitleModelItem::kCurrentRole.
    static constexpr int kRawValueRole = 1001;
    static constexpr int kPartIdRole = 8050;
    static constexpr int kTouchRole = 9000;

    explicit SubtitleModelBase(QObject* parent = nullptr, CommonCommandCallBack* callBack = nullptr);
    ~SubtitleModelBase() override;

    // Replaces the held document and the rows: one row per line of the primary part, and in
    // parts mode of every further part after it. The rows go in chunk by chunk, each announced
    // as one insertion of whole rows; loaded() follows the last.
    virtual void load(const SubCtx::SubtitleData& document);
    // Lets a long change of rows turn the event loop between its chunks, the rows so far whole:
    // a load (isLoading() true throughout), an insert of more rows than a chunk holds (an undo,
    // a paste) and a change of as many lines (a shift, a frame rate). `begin` runs before the
    // first chunk of a change that has several, `end` after its last. A load or clear started
    // from inside `pause` ends the change under way; a load pauses after its last chunk too,
    // before loaded(). A load of several chunks tells `loadedRows` how many of its rows are in
    // after each chunk, its last included.
    struct ChunkPacing {
        std::function<void()> begin;
        std::function<void()> pause;
        std::function<void()> end;
        std::function<void(int done, int total)> loadedRows;
    };
    void setChunkPacing(ChunkPacing pacing) { m_chunkPacing = std::move(pacing); }
    // Rewrites the row numbers from `fromRow` to the end.
    virtual void renumberRows(int fromRow);
    // Refreshes every cell of the row from its line.
    virtual void updateRow(int row) = 0;
    virtual void setSubtitleLock(const SubCtx::SubtitleLock& lock);
    // One item per column; the first adopts a heap copy of the line. Called on pool threads
    // too, several at once, for rows that are in no model yet.
    virtual QList<QStandardItem*> createRowItems(const SubCtx::SubtitleDialog& dialog) = 0;

    // The runs of adjacent rows in `rows` as (first row, row count), a row that does not follow
    // the one before it starting a new run.
    static QVector<QPair<int, int>> runsOfRows(const QList<int>& rows);

    // Reading. A row without a line reads as a default line, an empty part id, no tags.
    SubCtx::SubtitleDialog dialogAt(int row) const;
    // The row's line itself, or null: for readers that scan many rows and must not copy them.
    const SubCtx::SubtitleDialog* dialogPointer(int row) const;
    QString partIdOfRow(int row) const;
    Tags dialogTags(int row) const;
    QList<SubCtx::SubtitlePostil> postilsOfRow(int row) const;
    bool isRowCurrent(int row) const;
    SubCtx::SubtitleData documentInfo() const;
    // The held document with the lines of `rows` (all rows when empty); parts mode groups them
    // by part id.
    void subtitleData(SubCtx::SubtitleData& document, const QList<int>& rows) const;
    QMap<QString, QList<SubCtx::SubtitleDialog>> dialogsByPart(const QList<int>& rows) const;
    // Every row's line as it is now, shared rather than copied: costs the caller a pointer per
    // row, and another thread may turn it into what subtitleData gives for all rows.
    struct LineSnapshot {
        SubCtx::SubtitleData info;
        QVector<SubtitleModelItem::LineRef> lines; // null for a row without a line
        QStringList partIds;                       // one per row, in parts mode only
        bool partsMode = false;

        void toDocument(SubCtx::SubtitleData& document) const;
    };
    LineSnapshot lineSnapshot() const;
    // The rows' lines, each copied once; a default line for a row without one.
    QList<SubCtx::SubtitleDialog> linesOfRows(const QList<int>& rows) const;
    // Appends the lines of rows from..to-1.
    void appendDialogs(int from, int to, QList<SubCtx::SubtitleDialog>& out) const;
    SubCtx::SubtitleLock subtitleLock() const;
    int documentKind() const;
    SubCtx::TaskInfo taskInfo() const;
    QString taskId() const;
    qint64 primaryPartNumber() const;
    int rowNumberBase() const { return m_rowNumberBase; }
    bool isLoading() const { return m_loading; }
    bool partsMode() const { return m_partsMode; }
    bool hasStyle(const QString& name) const;
    bool isTagUsed(const QString& name) const;
    QList<int> rowsMatchingTags(const Tags& filter) const;
    // The first row with an original text and no translation; 0 when none.
    int firstUntranslatedRow() const;

    // Changing rows.
    void insertDialog(int row, const SubCtx::SubtitleDialog& dialog, bool applyCallBack,
                      const QString& partId);
    // The lines as rows from `row` on, in their order, announced as one insertion per chunk;
    // the rows after them show their new numbers.
    void insertDialogs(int row, const QList<SubCtx::SubtitleDialog>& dialogs, bool applyCallBack,
                       const QString& partId);
    // Puts each line back at its row (ascending, the rows they are to have), with its part id,
    // as one insertion per run of adjacent rows (per chunk of a long run), the rows from the
    // first on showing their new numbers; the inverse of removeRowList.
    void insertDialogsAt(const QList<int>& rows, const QList<SubCtx::SubtitleDialog>& dialogs,
                         bool applyCallBack, const QStringList& partIds);
    // Removes the rows (ascending, distinct) as one removal per run of adjacent rows, the last
    // run first.
    void removeRowList(const QList<int>& rows);
    // One removal; the cells of the last rows, or of more than a few, are freed on a pool thread.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // A stable sort by the column's cells under the sort role, as one layout change.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The old row of each new row that sort() would give.
    QVector<int> sortedOrder(int column, Qt::SortOrder order) const;
    // Puts the rows in the given order (the old row of each new row) as one layout change; the
    // rows keep counting from the top.
    void permuteRows(const QVector<int>& order);
    // The order that puts back the rows that `order` moved.
    static QVector<int> invertedOrder(const QVector<int>& order);
    void updateDialog(int row, const SubCtx::SubtitleDialog& dialog, bool applyCallBack = false);
    // updateDialog of each row with its line, as one bulk change: the cells are announced once
    // per run of adjacent rows, chunk by chunk and paced as an insert is, then dialogsUpdated
    // once for every row. Gives back what the rows held, an entry per line written, as
    // dialogsUpdated does.
    ReplacedLines updateDialogs(const QList<int>& rows,
                                const QList<SubCtx::SubtitleDialog>& dialogs, bool applyCallBack);
    ReplacedLines updateDialogs(const QList<int>& rows,
                                const QVector<SubCtx::SubtitleDialog>& dialogs,
                                bool applyCallBack);
    // The same, each row's line made by `lineOf` (from its index in `rows`) only when the row
    // is written: a change of many rows then holds no copy of their new lines beside them.
    ReplacedLines updateDialogs(const QList<int>& rows,
                                const std::function<SubCtx::SubtitleDialog(int)>& lineOf,
                                bool applyCallBack);
    // The same for lines that change in their times alone: each row's line is moved to the
    // (start, end) that `timesOf` gives for its index in `rows`, in place, no line made.
    using Times = QPair<int, int>;
    ReplacedLines retimeDialogs(const QList<int>& rows, const std::function<Times(int)>& timesOf,
                                bool applyCallBack);
    // Whether the lines differ in nothing but their times and the
    // modification stamp, which no cell shows either.
    static bool onlyTimesDiffer(const SubCtx::SubtitleDialog& old,
                                const SubCtx::SubtitleDialog& line);
    void setDialogTags(int row, const Tags& tags);
    void setPostils(int row, const QList<SubCtx::SubtitlePostil>& postils);
    void setRowCurrent(int row, bool current);
    // A fresh stamp in every cell of the row, so that every view repaints it.
    void touchRow(int row);
    void replaceInAllRows(const QList<QPair<QString, QString>>& pairs);
    void updateLineIdsAndTimes(qint64 partId, const IdTimes& idTimes);
    void updateLineTimes(qint64 partId, const QMap<QString, QString>& timeById);

    // Document level.
    // Mode 0 forgets the video path (announcing it), 1 forgets it silently, 2 keeps it.
    void clear(int mode);
    void setDocumentInfo(const SubCtx::SubtitleData& document);
    void setVideoFile(const QString& path);
    void setDubSerialNo(const QString& serialNo);
    void setTranslationProperty(const TranslationProperty& property);
    void setStyle(const QString& name, const QVariantMap& style);
    void setDubDictionaries(const QMap<QString, SubCtx::PronouncingDictionary>& dictionaries);
    void setVoiceCharacters(const QMap<QString, SubCtx::VoiceCharacter>& characters,
                            bool applyToRows, bool compareCloneFlag);
    void setPartsMode(bool on) { m_partsMode = on; }
    void setRowNumberBase(int base) { m_rowNumberBase = base; }
    void setLoading(bool loading) { m_loading = loading; }
    void setCommandCallBack(CommonCommandCallBack* callBack) { m_callBack = callBack; }

signals:
    void cleared();
    void loaded();
    void dialogDataUpdated(int row, SubCtx::SubtitleDialog oldDlgData,
                           SubCtx::SubtitleDialog newDlgData);
    // The lines of `rows` were replaced in one bulk change; entry i of oldLines is what rows.at(i)
    // held before, the new lines are in the rows. A row is listed once per line written to it;
    // an old line kept by its times alone is the row's line with those times.
    void dialogsUpdated(const QList<int>& rows, const ReplacedLines& oldLines);
    // Comes before a bulk change writes many lines, for whoever shares them (a copy being
    // written elsewhere) to let go first: a line still shared is copied before it is written.
    void manyLinesAboutToChange();
    void videoFileChanged(const QString& path);
    void dubSerialNoChanged(const QString& serialNo);
    void dubDictionariesChanged(const QSet<qint64>& ids);

protected:
    // Refreshes the cells of rows first..last, whose lines changed only in their times.
    virtual void updateRowTimes(int first, int last);
    SubtitleModelItem* lineItem(int row) const;
    const SubCtx::SubtitleData& heldDocument() const { return m_document; }
    // Fills the cells of rows built by createRowItems before they enter the model at
    // `firstRow`; the rows after them are not in the model yet.
    virtual void fillNewRows(const QList<QList<QStandardItem*>>& rows, int firstRow);
    // Runs once the rows filled by fillNewRows are in the model: for what the rows around them
    // show of them, and they of those.
    virtual void newRowsInserted(int first, int last);
    // Runs inside a sort's layout change once the rows' contents (roles and lines) have moved
    // to their new rows, `order` naming the old row of each new row, while the cells kept their
    // places; for what is kept per cell.
    virtual void rowContentsMoved(const QVector<int>& order);
    // A sort's two ways: what the cells hold changes places where every cell is one of ours,
    // else the cells themselves move. The first gives back the order still to apply to the
    // cells, or nothing when it is done.
    QVector<int> moveContentsToOrder(const QVector<int>& order);
    void moveCellsToOrder(const QVector<int>& order);
    // Shows the row's number in the row's cells.
    void numberRow(const QVector<SubtitleModelItem*>& cells, int row);
    // The runs of columns (first, last) that updateRowTimes writes in its rows and the rows
    // beside them.
    virtual QVector<QPair<int, int>> retimedColumns() const;

private:
    using CellRow = QList<QStandardItem*>;

    void resetDocument();
    void appendLine(int row, QList<SubCtx::SubtitleDialog>& out) const;
    template <typename Lines>
    ReplacedLines replaceLines(const QList<int>& rows, const Lines& dialogs, bool applyCallBack);
    // Writes the rows' lines, dialogs from `first` on, and announces their cells; the lines
    // replaced and their rows are added to oldLines and updated. A row written again within a
    // change keeps its old lines whole (`keepWhole`): the line that replaced an earlier one is
    // no longer in the row.
    template <typename Lines>
    void replaceLineChunk(const QList<int>& rows, const Lines& dialogs, int first,
                          bool applyCallBack, bool keepWhole, ReplacedLines& oldLines,
                          QList<int>& updated);
    // One row's part of replaceLineChunk: writes its line, keeps what it held in oldLines and
    // tells whether the two differ in their times alone.
    bool replaceLine(SubtitleModelItem& cell, SubCtx::SubtitleDialog line, bool applyCallBack,
                     bool keepWhole, ReplacedLines& oldLines);
    bool retimeLine(SubtitleModelItem& cell, const Times& times, bool applyCallBack,
                    ReplacedLines& oldLines);
    // The rows' cells at `row`, as one insertion that tells of complete rows.
    void insertCellRows(int row, const QList<CellRow>& rows);
    QList<CellRow> newRows(const QList<SubCtx::SubtitleDialog>& dialogs, bool applyCallBack,
                           const QStringList& partIds, int row);
    // Takes the cells of rows first..end-1 out, row by row; the rows stay, empty.
    QVector<QStandardItem*> takeCells(int first, int end);
    // Takes the rows from `first` (never row 0) to the end out of the model as one removal; the
    // cells come in row order.
    QVector<QStandardItem*> takeTailRows(int first);
    // Appends whole rows of cells, each costing one insertion rather than one per cell.
    void appendCellRows(const QVector<QStandardItem*>& cells);
    // Shows the row's number in the cells of one row that is not in the model.
    void numberCells(const QVector<QStandardItem*>& cells, int row) const;
    // Puts whole rows of cells from row `first` on.
    void putCells(int first, const QVector<QStandardItem*>& cells);
    // Moves every persistent index, while cells are taken out and put back, to a place of its
    // own that no cell taken out, no insertion and no removal of rows after the first reaches;
    // returns where they were. Signals must stay blocked until they are put back.
    QModelIndexList parkPersistentIndexes();
    void unparkPersistentIndexes(const QModelIndexList& targets);
    // After a shift of a few rows: lets the model find each cell from `fromRow` on at its place.
    void refreshCellPositions(int fromRow);
    // The cells of lines first..end-1 of a load, made on the pool and not yet filled.
    QVector<CellRow> newLoadedCells(const QVector<const SubCtx::SubtitleDialog*>& lines,
                                    const QStringList& partIds, int first, int end);
    // Appends the rows of a load, as one insertion.
    void insertLoadedRows(const QList<QList<QStandardItem*>>& rows);
    // Drops every row as one reset and frees the cells off this thread.
    void releaseAllRows();
    // Takes every cell out of the model, undeleted; the caller keeps signals blocked.
    QVector<QStandardItem*> detachAllCells();
    QString partIdForInsert(int row, const QString& partId) const;
    void fillLastModifyTime(SubCtx::SubtitleDialog& dialog) const;

    SubCtx::SubtitleData m_document; // the primary part never holds lines
    int m_rowNumberBase = 1;
    CommonCommandCallBack* m_callBack = nullptr;
    bool m_loading = false;
    ChunkPacing m_chunkPacing;
    // Counts loads and clears, so that a change of rows resumed after its pause sees whether
    // another took the rows over.
    quint64 m_rowsGeneration = 0;
    bool m_partsMode = false;
    QMutex m_timesMutex; // guards the primary part's line-id to time table
    // Its one child is the parent that parked persistent indexes name; never in the model.
    QStandardItem m_parkingRoot;
};
