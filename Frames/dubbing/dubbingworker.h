#pragma once
// The engine of a dubbing workspace, on the workspace's worker thread: text-to-speech of each
// line, vocal separation, and the dubbed audio or video. Every slot is reached by a queued
// signal of the workspace, every signal is handled on the GUI thread.
// This build has no engine: every line answers result 4 with its message, every separation,
// synthesis and replacement fails, and nothing blocks.

#include "Frames/dubbing/outputvideoargs.h"
#include "document/subctx.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QStandardItem;
class SubtitleTableModel;

class DubbingWorker : public QObject {
    Q_OBJECT
public:
    // Result codes of dubComplete.
    enum Result : int {
        Success = 0,
        NetworkFailure = 1,
        OrderError = 2,
        NoAudio = 3,
        ServiceMessage = 4,
        PostProcessingFailed = 6
    };
    using InputArgsCallback = std::function<QStringList()>;
    using Factory = std::function<DubbingWorker*(const QString* projectFilePath, int dubMode)>;

    DubbingWorker(const QString* projectFilePath, int dubMode, QObject* parent = nullptr);

    // Every workspace makes its worker here; an empty factory restores the program's own.
    static DubbingWorker* create(const QString* projectFilePath, int dubMode);
    static void setFactory(Factory factory);

    // Both are set before the worker moves to its thread.
    void setExtraInputArgsCallback(InputArgsCallback callback);
    void setModel(SubtitleTableModel* model);

    // The text sent to text-to-speech: the line's dub text with its dictionaries applied.
    virtual QString preparedText(const SubCtx::SubtitleDialog& line, const QString& text) const;

public slots:
    void onAttachDubPendingList(QList<QStandardItem*> items);
    virtual void onDubNext();
    virtual void onDubTerminate();
    virtual void onDubDialog(int row, SubCtx::SubtitleDialog dlg);
    virtual void onDubItemUpdateCheck(QList<QStandardItem*> items, bool checkMd5);
    virtual void onSynthesisOutput(QList<QStandardItem*> pendingList, QString videoPath,
                                   QString flacPath, int audioIndex, int duration,
                                   QString videoCodec, QString subtitlePath, QString outputPath,
                                   OutputVideoArgs args, QString srtStyle, bool eliminateOrigin);
    virtual void onSynthesisAudioOutput(QList<QStandardItem*> pendingList, QString outputPath);
    virtual void onSynthesisTerminate();
    virtual void onEliminateVocals(QString videoPath, int audioIndex, QString flacPath,
                                   bool onlyExtract);
    virtual void onEliminateTerminate();
    virtual void onReplaceAudio(int startTime, int endTime, int minDuration, QString file1,
                                QString file2);

signals:
    void dubStart(QStandardItem* item);
    void dubComplete(QStandardItem* item, int retCode, QString errStr, QString filepath,
                     int duration);
    void dubFinished();
    void dubTerminated();
    void dubNext();
    void dubItemUpdated(QStandardItem* item, int status, int duration);
    void dubItemUpdateFinished(bool update);
    void dubDialogComplete(int retCode, QString errStr, QString filepath, int duration);
    void synthesisOutputUpdateStatus(int statusCode, QString status);
    void synthesisOutputFinished(bool succ, QString outputPath);
    void synthesisTerminated();
    void eliminateVocalsFinished(bool succ, QString errMsg, QStringList outputPath);
    void replaceAudioFinished(QString file);
    void autocalcSound(double music, double vocal);

protected:
    // Takes the first queued item; null when the queue is empty.
    QStandardItem* takeNext();
    // A copy of the item's line, read under the model's lock; false when the model is gone.
    bool lineOfItem(QStandardItem* item, SubCtx::SubtitleDialog& line) const;
    // Clears the stop request; true when one was pending.
    bool takeStopRequest();
    void clearQueue();
    // The project path as it was when the pass started.
    QString passProjectPath() const { return m_passProjectPath; }
    int dubMode() const { return m_dubMode; }
    InputArgsCallback extraInputArgs() const { return m_extraInputArgs; }

private:
    const QString* m_projectFilePath;
    int m_dubMode;
    InputArgsCallback m_extraInputArgs;
    QPointer<SubtitleTableModel> m_model;
    QList<QStandardItem*> m_queue;
    QString m_passProjectPath;
    bool m_stopRequested = false;
    bool m_passRunning = false;
};
