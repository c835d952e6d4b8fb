#pragma once
// Turns one media file into what the cloud service accepts as an upload: asks for an upload
// host, hashes the original, makes the trial, audio or compressed copies the switches call for
// with ffmpeg, hashes each copy and ends with one completed().

#include <QMap>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Md5Calculator;
class MediaTool;

class VideoProcessTool : public QObject {
    Q_OBJECT
public:
    using ProgressSignal = void (VideoProcessTool::*)(float);
    struct PreparationStep {
        ProgressSignal progress;
        const char* name; // for people, translated in the context "VideoProcessTool"
    };
    // The preparation's steps in the order they run.
    static const QVector<PreparationStep>& preparationSteps();

    struct FileItem {
        QString file;
        QString sessionMd5;
        QString originalMd5;
        QString uploadHost;
        int uploadChannel = 0; // 0 main, 1 audio, 7 net disk
    };
    struct Result {
        qint64 taskId = -1;
        QString originalFile;
        QString originalFileMd5;
        FileItem mainFile;
        FileItem subFile;
        QString attachedMd5;
        qint64 attachedSize = 0;
        bool isFlashUpload = false;
        QString encryptionKey;
    };
    // Result codes of errorCode().
    enum Code {
        Success = 0,
        Stopped = 1,
        NoUploadHost = 2,
        SourceMissing = 3,
        TrialAudioFailed = 4,
        TrialVideoFailed = 5,
        AudioExtractionFailed = 6,
        VideoCompressionFailed = 7,
        Md5Interrupted = 8,
        NotAudioOrVideo = 9, // the probe finds neither sound nor picture in the source
    };

    explicit VideoProcessTool(QObject* parent = nullptr);
    ~VideoProcessTool() override;

    // Meant for an idle tool.
    void setSource(const QString& source, bool onlyAudio, bool trial, qint64 taskId, bool encrypt,
                   bool refreshServerFile);
    int errorCode() const { return m_errorCode; }
    Result result() const { return m_result; }
    bool isRunning() const { return running; }

    static QStringList trialVideoArguments(const QString& source, const QString& copy);
    static QStringList trialAudioArguments(const QString& source, const QString& copy);
    static QStringList audioExtractionArguments(const QString& source, const QString& copy);
    // `info` is the source's property map; without a key the copy is not encrypted.
    static QStringList completeVideoArguments(const QString& source, const QString& copy,
                                              const QMap<int, QVariant>& info, const QString& key,
                                              const QString& keyId);

signals:
    void calculateOriginalMediaFileMd5Progress(float percent);
    void compressTrialAudioProgress(float percent);
    void calculateTrialAudioMd5Progress(float percent);
    void compressTrialVideoProgress(float percent);
    void calculateTrialVideoMd5Progress(float percent);
    void extractCompleteAudioProgress(float percent);
    void calculateExtractedCompleteAudioMd5Progress(float percent);
    void compressCompleteVideoProgress(float percent);
    void calculateCompressedCompleteVideoMd5Progress(float percent);
    // Once at the end of every run that start() began.
    void completed();

public slots:
    // Ignored while a chain runs.
    void start();
    // A stopped chain ends with a non-zero code and builds no outcome.
    void stop();
    void onOriginalMd5CalFinished();
    void onTrialAudioCompressedFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onTrialAudioMd5CalFinished();
    void onTrialVideoCompressedFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onTrialVideoMd5CalFinished();
    void onCompleteAudioExtractedFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onCompleteExtractedAudioMd5CalFinished();
    void onCompleteVideoCompressedFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onCompleteCompressedMd5CalFinished();
    void onCalMd5Interrupted();

private:
    // The worker the chain waits for; signals of any other are late ones of an earlier step.
    enum class Step {
        None,
        OriginalMd5,
        TrialAudio,
        TrialAudioMd5,
        TrialVideo,
        TrialVideoMd5,
        AudioExtraction,
        ExtractedAudioMd5,
        VideoCompression,
        CompressedVideoMd5,
    };

    void complete(int code);
    bool awaits(Step expected) const { return running && step == expected; }
    bool acceptsDigest(Step expected, const Md5Calculator* worker) const;
    void startMd5(Md5Calculator* worker, Step next, const QString& path);
    // A copy path that could not be made fails the step at once.
    void startFFmpeg(MediaTool* tool, Step next, const QString& copy, const QStringList& arguments,
                     int failureCode);
    // After an ffmpeg step: the copy's MD5 when the step made it, else the end of the chain.
    void ffmpegStepEnded(const char* slotName, int exitCode, QProcess::ExitStatus exitStatus,
                         int failureCode, const QString& copy, Md5Calculator* md5Worker, Step md5Step);
    // The copy's path in the task's own folder, made when missing; empty when it cannot be made.
    QString copyPath(const QString& suffix) const;
    void afterOriginalMd5OfVideo();
    void startCompleteVideoCompression();
    FileItem fileItem(const QString& file, const QString& md5, const QString& originalMd5, int channel) const;
    Result newResult() const;

    QString sourceFile;
    QString trialVideoPath;
    QString trialAudioPath;
    QString compressedVideoPath;
    QString extractedAudioPath;
    bool onlyAudio = false;
    bool trial = false;
    bool refreshServerFile = false;
    bool encrypt = false;
    qint64 taskId = -1;
    QString uploadHost;
    QString originalMd5;
    QString encryptionKey;

    Md5Calculator* originalMd5Worker;
    MediaTool* trialAudioTool;
    Md5Calculator* trialAudioMd5Worker;
    MediaTool* trialVideoTool;
    Md5Calculator* trialVideoMd5Worker;
    MediaTool* audioExtractionTool;
    Md5Calculator* extractedAudioMd5Worker;
    MediaTool* videoCompressionTool;
    Md5Calculator* compressedVideoMd5Worker;

    int m_errorCode = Success;
    bool running = false;
    bool stopRequested = false;
    Step step = Step::None;
    Result m_result;
};
