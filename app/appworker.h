#pragma once
// The one worker object; it lives on the main window's worker thread and takes queued requests.

#include "Frames/ocr/exportgraphicdialog.h"
#include "Frames/termbase/termmatchingworker.h"
#include "formats/highlighthelper.h"
#include "table/wordcutrequest.h"
#include "document/subctx.h"
#include "core/mediataskterminater.h"
#include "net/tbctx_term.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QRegularExpression>
#include <QVector>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class QStandardItem;
class SubtitleTableModel;

class AppWorker : public QObject, public TermMatchingWorker {
    Q_OBJECT
public:
    explicit AppWorker(QObject* parent = nullptr);

    // Deletes files below `folder` created more than `days` days before `now`; folders stay.
    // Answers whether the folder existed.
    static bool cleanOldFiles(const QString& folder, int days,
                              const QDateTime& now = QDateTime::currentDateTime());

    // Cutting
public:
    // Called from the GUI thread; the provider is called there too, when a pass is built.
    using HighlightConditionsProvider = std::function<QList<HighlightHelper::HighlightCondition>()>;
    void bindSubtitleModel(SubtitleTableModel* model);
    void bindSmartDubbingModel(SubtitleTableModel* model);
    void setHighlightConditionsProvider(const HighlightConditionsProvider& provider);
    void setVisibleRows(int first, int last);
    // One pass, called from the GUI thread (the edit page's one-second timer): the table builds
    // the requests of every uncut row in view, then of the first uncut row from the top, and the
    // worker cuts them on its own thread. A newer pass (the next tick, or one the model's
    // onStartCutForWords asks for) supersedes the rest of an older one.
    void doCutForWords();
    // Only the texts of the runs change; a single run counts as first and last.
    static void applyPunctuationRule(QList<QPair<QString, int>>& runs,
                                     const SubCtx::SubPunctProcessRule& rule);
public slots:
    void doCutForDubSyllable(QStandardItem* item, int pendingCount, const QStringList& lines,
                             const QList<HighlightHelper::HighlightCondition>& conditions);
    void doCutForDubSyllableSmartDubbing(QStandardItem* item, int pendingCount,
                                         const QStringList& lines,
                                         const QList<HighlightHelper::HighlightCondition>& conditions);
signals:
    // The pending count is the number the row's request carried; the model keeps only answers
    // whose number is still the row's own.
    void finishedCutForWords(QStandardItem* item, int pendingCount,
                             const QList<QPair<QString, QList<QPair<QString, int>>>>& result);
    void finishedCutForDubSyllable(QStandardItem* item, int pendingCount,
                                   const QList<QPair<QString, QList<QPair<QString, int>>>>& result);
    void finishedCutForDubSyllableSmartDubbing(
        QStandardItem* item, int pendingCount,
        const QList<QPair<QString, QList<QPair<QString, int>>>>& result);
private:
    void cutForWords(int pass, const QList<WordCutRequest>& requests);
    std::atomic<SubtitleTableModel*> m_subtitleModel{nullptr};
    std::atomic<SubtitleTableModel*> m_smartDubbingModel{nullptr};
    std::atomic<int> m_latestWordCutPass{0};
    // GUI thread only.
    QPair<int, int> m_visibleRows{0, 0};
    HighlightConditionsProvider m_highlightProvider;

    // Term matching
public:
    // Called from the GUI thread.
    QObject* matchingObject() override;
    void stopTermCheck() override;
    bool isTermCheckRunning() const override;
public slots:
    void doCheckCurrentMatchedTerms(const SubCtx::SubtitleDialog& line,
                                    const QList<TBCtx::Term>& terms);
    // The answers carry the rows and the count back, and the sender as their owner.
    void doCheckMatchedTermsIncomplete(const QList<int>& rows,
                                       const QList<SubCtx::SubtitleDialog>& lines,
                                       const QList<TBCtx::Term>& terms, int operationCount);
signals:
    void finishedCheckMatchedTerms(const QList<TBCtx::Term>& terms);
    // Match types: 0 not found, 1 found exactly, 2 found only with letter case ignored.
    void findMatchedTermsIncomplete(const QList<int>& rows, const TBCtx::Term& term,
                                    int originalMatchType, int translationMatchType,
                                    int operationCount, QObject* owner);
    void finishedMatchedTermsIncomplete(const QList<int>& rows, int operationCount,
                                        QObject* owner);
public:
    // One term's compiled expressions; an invalid one matches nothing.
    struct TermPatterns {
        QRegularExpression original;
        QRegularExpression translation;
        QRegularExpression declension;
    };
private:
    struct TermPatternCache {
        const QObject* owner = nullptr;
        int operationCount = -1;
        uint termsHash = 0;
        QVector<TermPatterns> patterns;
    };
    // Worker thread only; rebuilt when the owner, the count or the term list changes.
    const QVector<TermPatterns>& termPatterns(const QList<TBCtx::Term>& terms,
                                              const QObject* owner, int operationCount);
    TermPatternCache m_termPatternCache;
    std::atomic<bool> m_termCheckStop{false};
    std::atomic<bool> m_termCheckRunning{false};

public slots:
    void initEnv();

    // PGS export
public:
    // The encoder's frame callback: the dialog's rendering of `frame` as width × height
    // non-premultiplied ARGB32 pixels in `buffer`, all zero when no line shows. Answers 0, or
    // -1 when stopped or when the dialog gave no image.
    int renderPgsFrame(ExportGraphicDialog* dialog, quint8* buffer, int width, int height,
                       int frame, bool rereading);
public slots:
    void doExportPgs(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                     int countFrames, int width, int height,
                     ExportGraphicDialog* exportGraphicDialog);
    // Direct or queued: a queued call reaches a running export between two frames.
    void doExportPgsStop();
signals:
    // 0 success, -1 stopped, anything else failure.
    void exportPgsFinished(int result);
private:
    // The dialog's own renders in runs of alike frames, on several threads at once.
    int encodePgsRuns(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                      int countFrames, int width, int height, ExportGraphicDialog* dialog);
    std::atomic_bool m_pgsStop{false};
    QSharedPointer<MediaTaskTerminater> m_pgsTerminater =
        QSharedPointer<MediaTaskTerminater>::create();

    // AI result query
public slots:
    // One query of the result state of an AI transcription; the caller decides when to ask again.
    void doAiQueryResult(const QString& accentKey, const QString& mediaMd5,
                         const QString& targetLanguage);
signals:
    // The reply's "data" as a number (0 when it is none), -1 when the query failed.
    void finishedAiQueryResult(int time);
};
