#pragma once
// Machine-translates every untranslated line of a table in batches of ten. A line is untranslated
// when its translation, tags removed, is empty or a placeholder. Only batches with such a line
// are sent, one every 300 ms without waiting for earlier replies; each reply carries its own
// batch, so they may come in any order. Only untranslated lines are filled, each through the
// command callback so that it is one undo step.

#include "document/subctx.h"

#include <QDialog>
#include <QList>
#include <QString>

class CommonCommandCallBack;
class QProgressBar;
class QTimer;
class SubtitleTableView;

class TranslateBatchDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int BatchSize = 10;
    static constexpr int SendIntervalMs = 300;

    TranslateBatchDialog(SubtitleTableView* view, qint64 taskId, CommonCommandCallBack* callback,
                         QWidget* parent = nullptr);

    // The characters of the original texts of the kept batches, tags removed and each run of
    // line breaks counted as one.
    int charCount() const;
    void setSerialNo(const QString& serialNo);
    // The codes start as those of the global language pair.
    void setLanguages(const QString& from, const QString& to);
    void start();

    // The text sent for a line: tags removed, each run of line breaks one "\n".
    static QString sendableText(const QString& original);
    // 0 for an empty text, else its line count.
    static int partCount(const QString& sendable);
    static bool needsTranslation(const SubCtx::SubtitleDialog& line);
    // The translation each line gets from a reply, empty where it gets none.
    static QStringList replyPieces(const QList<int>& partCounts, const QString& reply);
    // What the user is told of a failed batch; empty where the request layer has told it.
    static QString failureText(int code, const QString& message);

public slots:
    void onTranslateTimeout();
    void on_stopTransButton_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Batch {
        int startRow = 0;
        QList<SubCtx::SubtitleDialog> lines;
    };

    void buildForm();
    void collectBatches();
    void applyReply(const Batch& batch, const QList<int>& partCounts, const QString& text);
    void replyFailed(int code, const QString& message);
    void countReply();
    void finish();

    SubtitleTableView* m_view = nullptr;
    qint64 m_taskId = -1;
    CommonCommandCallBack* m_callback = nullptr;
    QString m_serialNo;
    QString m_from;
    QString m_to;
    QList<Batch> m_batches;
    int m_sent = 0;
    int m_received = 0;
    // Lines sent for a translation, by whether a reply gave them one.
    int m_translatedLines = 0;
    int m_untranslatedLines = 0;
    bool m_stopped = false;
    QTimer* m_timer = nullptr;
    QProgressBar* m_progressBar = nullptr;
};
