#pragma once
// Machine-translates every untranslated line of a table in batches of ten. A line is untranslated
// when its translation is empty or a placeholder. Only batches with at least one such line are
// sent; only such lines are filled, each through the command callback so that it is one undo step. The progress view comes with the
// cloud screens; this one sends the batches one after the other and reports the end.

#include "document/subctx.h"

#include <QDialog>
#include <QList>
#include <QString>

class CommonCommandCallBack;
class QLabel;
class QTimer;
class SubtitleTableView;

class TranslateBatchDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int BatchSize = 10;

    TranslateBatchDialog(SubtitleTableView* view, qint64 taskId, CommonCommandCallBack* callback,
                         QWidget* parent = nullptr);

    // The characters of the original texts of the kept batches, tags removed and each run of
    // line breaks counted as one.
    int charCount() const;
    void setSerialNo(const QString& serialNo);
    void setLanguages(const QString& from, const QString& to);
    void start();

private:
    struct Batch {
        QList<int> rows;
        QList<SubCtx::SubtitleDialog> lines;
    };

    static QString sendableText(const QString& original);
    void collectBatches();
    void sendNext();
    void applyReply(const Batch& batch, const QString& text);
    void finish(const QString& message);

    SubtitleTableView* m_view = nullptr;
    qint64 m_taskId = -1;
    CommonCommandCallBack* m_callback = nullptr;
    QString m_serialNo;
    QString m_from;
    QString m_to;
    QList<Batch> m_batches;
    int m_next = 0;
    QTimer* m_sendTimer = nullptr;
    QLabel* m_progressLabel = nullptr;
};
