#pragma once
// The subtitle table's model, as far as the background worker's cutting needs it: rows of
// index, dialog and dubbing-text cells, the per-row request numbers of the cutting and the
// cached cutting results. Cutting requests carry copies made here on the GUI thread; the only
// thing the worker looks up from its own thread is the request-number table, under mutex().

#include "app/highlighthelper.h"
#include "app/wordcutrequest.h"
#include "table/subtitlemodelbase.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QRecursiveMutex>
#include <QStandardItem>
#include <QString>
#include <QStringList>

class SubtitleModelItem;

class SubtitleTableModel : public SubtitleModelBase
{
    Q_OBJECT

public:
    enum SubtitleTableColumn { IndexColumn = 0, DialogColumn = 3, DubTextColumn = 18 };
    static constexpr int kColumnCount = DubTextColumn + 1;
    // Cut state: absent or 0 not cut, 1 requested, 2 result stored under kCutResultRole.
    static constexpr int kCutStateRole = 7000;
    static constexpr int kCutResultRole = 7001;

    explicit SubtitleTableModel(QObject* parent = nullptr);

    void load(const SubCtx::SubtitleData& document) override;
    void clear(int mode) override;
    SubCtx::SubtitleDialog dialogAt(int row) const override;
    void insertDialog(int row, const SubCtx::SubtitleDialog& dialog, bool applyCallBack,
                      const QString& partId) override;
    SubCtx::SubtitleData documentInfo() const override;
    void setDocumentInfo(const SubCtx::SubtitleData& document) override;
    void subtitleData(SubCtx::SubtitleData& document, const QList<int>& rows) const override;
    void renumberRows(int fromRow) override;
    void setRowNumberBase(int base) override;
    bool partsMode() const override;
    void setPartsMode(bool on) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Replaces a row's line; both cut states go back to 0 and results still under way for the
    // old line are refused when they arrive.
    void updateDialog(int row, const SubCtx::SubtitleDialog& dialog);
    // Every dialog cell is to be cut again (the highlight conditions changed).
    void resetWordCutStates();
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
    void onFinishedCutForWords(QStandardItem* item, int pendingCount,
                               const QList<QPair<QString, QList<QPair<QString, int>>>>& result);
    void onFinishedCutForDubSyllable(QStandardItem* item, int pendingCount,
                                     const QList<QPair<QString, QList<QPair<QString, int>>>>& result);

signals:
    void onStartCutForWords();
    void onCutForDubSyllable(QStandardItem* item, int pendingCount, const QStringList& lines,
                             const QList<HighlightHelper::HighlightCondition>& conditions);

private:
    // Request numbers of one row, keyed by its index cell; both only grow.
    struct PendingEntry {
        int syllable = 0;
        int words = 0;
    };

    QList<QStandardItem*> makeRow(const SubCtx::SubtitleDialog& dialog);
    // Takes every row out, without signals (the caller resets the model), and has the cells
    // deleted on a pool thread: deleting a film's rows would hold the window too long.
    void releaseRows();
    void storeResult(QStandardItem* indexItem, int column,
                     const QList<QPair<QString, QList<QPair<QString, int>>>>& result);
    SubtitleModelItem* cell(int row, int column) const;
    void watchForUncutRows();
    bool needsWordCut(int row) const;
    WordCutRequest wordCutRequest(int row,
                                  const QList<HighlightHelper::HighlightCondition>& conditions) const;

    mutable QRecursiveMutex m_mutex;
    SubCtx::SubtitleData m_document; // without its lines
    QHash<QStandardItem*, PendingEntry> m_pending;
    int m_requestCounter = 0;
    // Every row above this one is known to be cut, so a pass need not look there again.
    mutable int m_firstUncutRow = 0;
    int m_rowNumberBase = 1;
    bool m_partsMode = false;
    bool m_translationLineFirst = true;
};

Q_DECLARE_METATYPE(QStandardItem*)
