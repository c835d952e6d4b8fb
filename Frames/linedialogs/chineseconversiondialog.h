#pragma once
// Converts the Chinese text of chosen lines between script variants through the service. Every
// 300 ms a batch of up to 20 texts goes out; each converted line comes back to the page through
// dialogModifyRequested, which applies it as an undoable change. The page keeps one instance.
//
// A reply is applied to a row only while the row still holds the very text that was sent, in
// the document it was read from; lines that could not be converted are counted and named in
// the completion message.

#include "document/subctx.h"
#include "core/translationproperty.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>

class QComboBox;
class QJsonObject;
class QProgressBar;
class QTableView;
class SubtitleModelBase;

class ChineseConversionDialog : public QDialog
{
    Q_OBJECT

public:
    // Which text of a line the language pair converts.
    enum class TextChoice { None, Original, Translation };

    explicit ChineseConversionDialog(QWidget* parent = nullptr);

    static TextChoice textChoice(const TranslationProperty& languages);

    void setTableView(QTableView* view);
    // Also resets the progress; batches still under way are forgotten.
    void setRows(const QList<int>& rows);
    // A batch unanswered this long counts as failed; 60 s unless a test shortens it.
    void setBatchTimeout(int milliseconds);

signals:
    void dialogModifyRequested(int row, SubCtx::SubtitleDialog newDlgData);

private slots:
    void onConvertTimeout();
    void on_convertButton_clicked();
    void on_stopConvertButton_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct SentLine {
        int row = 0;
        QString text;
    };
    struct Batch {
        QPointer<SubtitleModelBase> model;
        quint64 documentGeneration = 0;
        TextChoice choice = TextChoice::None;
        QVector<SentLine> lines;
        QElapsedTimer age;
    };

    void onLoginStateChanged(bool hasLogin);
    void fillModes(const QJsonObject& modes);
    void watchDocument(SubtitleModelBase* model);
    SubtitleModelBase* model() const;
    // Examines rows from nextIndex on until 20 texts are collected or no row is left.
    Batch collectBatch();
    void send(Batch batch);
    void applyReply(int batchId, const QJsonArray& texts);
    void dropBatch(int batchId);
    void expireOldBatches();
    void finish();

    QComboBox* m_modeCombo = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPointer<QTableView> m_view;
    QPointer<SubtitleModelBase> m_watchedModel;
    QList<int> m_rows;
    int m_nextIndex = 0;
    int m_mode = 0;
    int m_unconverted = 0;
    int m_nextBatchId = 0;
    int m_batchTimeoutMs = 60000;
    quint64 m_documentGeneration = 0;
    QHash<int, Batch> m_pending;
    QTimer m_convertTimer;
};
