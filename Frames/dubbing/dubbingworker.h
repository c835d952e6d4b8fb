#pragma once
// The engine of a dubbing workspace, on the workspace's worker thread: text-to-speech of each
// line with its clip cache, vocal separation, and the dubbed audio or video. Every slot is
// reached by a queued signal of the owner, every signal is handled on the GUI thread. Long
// steps wait in local event loops, which is how the stop slots reach them.

#include "Frames/dubbing/outputvideoargs.h"
#include "document/subctx.h"
#include "media/ffmpegbatch.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <functional>

class FFmpegWork;
class MediaTaskTerminater;
class QJsonObject;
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
    ~DubbingWorker() override;

    // Every workspace makes its worker here; an empty factory restores the program's own.
    static DubbingWorker* create(const QString* projectFilePath, int dubMode);
    static void setFactory(Factory factory);

    // Both are set before the worker moves to its thread.
    void setExtraInputArgsCallback(InputArgsCallback callback);
    void setModel(SubtitleTableModel* model);

    // The text sent to text-to-speech: the line's dub text with its dictionaries applied.
    virtual QString preparedText(const SubCtx::SubtitleDialog& line, const QString& text) const;

    // Clip cache keys: the final clip (after volume, tempo and pitch) and the service's clip.
    static QString dubClipKey(const SubCtx::DubData& record, const QString& dubText);
    static QString dubBaseKey(const SubCtx::DubData& record, const QString& dubText);
    static QString cloneClipKey(const SubCtx::DubData& record, const QString& dubText);
    static QString cloneBaseKey(const SubCtx::DubData& record, const QString& dubText);
    // The record this worker dubs: by the dub target and whether voices are cloned.
    static const SubCtx::DubData& currentRecord(const SubCtx::SubtitleDialog& line, int dubMode);

    // The silences a track needs: the lengths rendered once each, and gaps written as two of them.
    struct SilencePlan {
        QList<int> lengths; // rising, no repeats
        QMap<int, QPair<int, int>> pairs;
    };
    static SilencePlan planSilences(const QList<int>& gaps);

    struct ScaledRange {
        int from = 0;
        int to = 0;
        double factor = 1.0;
    };
    static QString scaleVideoFilter(const QList<ScaledRange>& ranges, int sourceDurationMs);
    static QString scaleAudioFilter(const QList<ScaledRange>& ranges, int sourceDurationMs);
    // atempo filters whose product is `tempo`, each within what ffmpeg accepts.
    static QString atempoChain(double tempo);
    // The mux of the dubbed video. An empty music path leaves the music bed out; weights are
    // (music, dub) and only read with music.
    struct MuxInputs {
        QString video;
        QString music;
        QString track;
        QString subtitle;
        QString srtStyle;
        QString output;
        bool videoRetimed = false;
        QString videoCodec;
        // The source's sound, which the mix and the output keep; 0 when the source has none.
        int sampleRate = 0;
        int channels = 0;
    };
    static QStringList muxArguments(const MuxInputs& inputs, const OutputVideoArgs& args,
                                    double musicWeight, double dubWeight);
    // Where the dubbed track of a video export goes: "<base>.wav" beside the output when this
    // program wrote it, else the first free "<base>_dub<n>.wav".
    static QString exportTrackPath(const QString& outputPath, const QString& dubbingFolder);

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
    virtual void onEliminateAccomp(QString videoPath, int audioIndex, QString flacPath,
                                   QString vocalsPath, bool onlyExtract);
    void onWorkTerminated();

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
    void eliminateAccompFinished(bool succ, QString errMsg, QStringList outputPath);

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

    using DubStartFn = std::function<void()>;
    using DubCompleteFn = std::function<void(int retCode, const QString& errStr,
                                             const QString& filepath, int duration)>;
    using DubFinishFn = std::function<void()>;

    // The spoken text of a line: its dub text without override tags, its dictionaries applied.
    QString buildDubText(const SubCtx::SubtitleDialog& line) const;
    void dubLine(const SubCtx::SubtitleDialog& line, bool audition, DubStartFn onStart,
                 DubCompleteFn onComplete, DubFinishFn onFinish);
    bool checkDubTerminate();
    bool isSynthesisTerminated() const { return m_synthesisStop; }
    QString projectPath() const;
    QString dubbingFolder() const;
    QStringList inputArgs() const;

    bool synthesizeDubTrack(const QList<QStandardItem*>& items, const QString& outputPath,
                            int expectedMs);
    void volumeWeights(const QString& first, const QString& second, double& w1, double& w2);
    // The separation service takes a 16 kHz stereo copy; a music bed keeps the source's sound.
    enum class Extraction { ForSeparation, SourceSound };
    bool detachAudio(const QString& videoPath, int audioIndex, QString& out, Extraction kind);
    bool synthesizeVideo(const QList<QStandardItem*>& items, const QString& videoPath,
                         const QString& music, const QString& subtitlePath,
                         const QString& outputPath, const OutputVideoArgs& args,
                         int durationMs, const QString& videoCodec, const QString& srtStyle);
    // One ffmpeg run that the synthesis stop ends; false on failure or stop, the output logged.
    bool runSynthesisJob(FFmpegWork& work, const QStringList& arguments);
    // Independent ffmpeg runs at once, which the synthesis stop ends; `ended` hears of each
    // completed one. False on a stop, the results telling each run's exit.
    bool runSynthesisBatch(const QList<QStringList>& runs, QList<FFmpegBatch::Result>& results,
                           const std::function<void(int index)>& ended);
    void connectProgress(FFmpegWork& work);
    void reportBatchProgress(double fraction, const QDateTime& started);

private:
    class TrackAssembly;
    struct LineRequest;
    void requestClip(const SubCtx::SubtitleDialog& line, const SubCtx::DubData& record,
                     const QString& dubText, bool audition, DubCompleteFn onComplete,
                     DubFinishFn onFinish);
    void onClipReply(const QSharedPointer<LineRequest>& request, const QJsonObject& reply);
    void onClipFailure(const QSharedPointer<LineRequest>& request, int code,
                       const QString& message);
    bool requestStopped(const QSharedPointer<LineRequest>& request);
    // Lines and (clip length, slot length) of the listed items, read under the model's lock.
    struct TrackLine {
        bool valid = false;
        SubCtx::SubtitleDialog line;
        int clipMs = 0;
        int slotMs = 0;
    };
    QList<TrackLine> trackLines(const QList<QStandardItem*>& items) const;
    QList<ScaledRange> scaledRanges(const QList<TrackLine>& lines) const;
    QString separationTarget(const QString& videoPath, const QString& kind) const;
    using SeparationFinish = std::function<void(bool succ, const QString& error, const QStringList& files)>;
    // The common start of both separations; false when the slot has already reported its end.
    bool extractForSeparation(const QString& videoPath, int audioIndex, const QString& flacPath,
                              bool onlyExtract, const QString& slotName, QString& audio,
                              const SeparationFinish& finish);
    void reportSynthesis(bool ok, const QString& outputPath);

    QSharedPointer<MediaTaskTerminater> m_dubTerminater;
    QSharedPointer<MediaTaskTerminater> m_auditionTerminater;
    QSharedPointer<MediaTaskTerminater> m_synthesisTerminater;
    mutable QString m_dubbingFolder;
    QDateTime m_startTime;
    bool m_synthesisStop = false;
    int m_jobKind = 0;
    const QString* m_projectFilePath;
    int m_dubMode;
    InputArgsCallback m_extraInputArgs;
    QPointer<SubtitleTableModel> m_model;
    QList<QStandardItem*> m_queue;
    QString m_passProjectPath;
    bool m_stopRequested = false;
    bool m_passRunning = false;
};
