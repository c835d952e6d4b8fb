#pragma once
// Turns subtitles burnt into a video picture into an SRT file: decodes a time range, saves one
// grey image of the subtitle rectangle per distinct subtitle (named by the span it was seen),
// packs the images with bsdtar, has the cloud service recognise them and writes the lines.
// Settings are written on the owner's thread before startGrab and not while a run is going.

#include "media/subtitlelayoutlearner.h"
#include "net/websocketclient.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSharedPointer>
#include <QString>
#include <QThread>

#include <atomic>

class MediaTaskTerminater;

class GrabSubtitleWorker : public QThread {
    Q_OBJECT
public:
    enum Stage { Ready = 0, ReadVideoFrames, CompressSubtitleImages, BatchOcrImages, Finished };
    Q_ENUM(Stage)
    enum ErrorCode {
        NoError = 0,
        VideoFileNotExist,
        VideoFileOpenFailed,
        NoGrabImages,
        CommpressError,
        ImageOcrError,
        Interrupted,
        OutputWriteFailed,
    };
    Q_ENUM(ErrorCode)

    static constexpr int kResultPollMs = 5000;
    static constexpr int kResultWaitLimitMs = 60 * 60 * 1000;

    explicit GrabSubtitleWorker(QObject* parent = nullptr);
    // Stops a run and waits until its thread has returned.
    ~GrabSubtitleWorker() override;

    void setVideoFile(const QString& path) { m_videoFile = path; }
    void setTimeRange(int startMs, int endMs);
    void setSubtitleRect(const QRect& rect) { m_subtitleRect = rect; }
    void setSubtitleColor(const QColor& color);
    void setLanguage(const QString& language) { m_language = language; }
    void setOutputFile(const QString& path) { m_outputFile = path; }
    QString outputFile() const { return m_outputFile; }
    // The last run wrote the SRT file (an empty result writes none).
    bool outputWritten() const { return m_outputWritten; }
    void setSerialNo(const QString& serialNo) { m_serialNo = serialNo; }
    // 0 fast, 2 accurate, anything else the default balance.
    void setRecognitionMode(int mode);
    // False uploads the archive of the last packing again, without reading frames.
    void setReadFrames(bool readFrames) { m_readFrames = readFrames; }
    // Empty: the folder "<base name>-images" beside the video.
    void setImagesDir(const QString& folder) { m_customImagesDir = folder; }
    // How long the wait for the recognised lines may last after the upload.
    void setResultWait(int pollMs, int limitMs);

    void startGrab();
    // Waits at most one second; the destructor waits for the rest.
    void stopGrab();
    // From startGrab until just before finished is emitted.
    bool isBusy() const { return m_busy; }

    ErrorCode errorCode() const { return m_errorCode; }
    Stage stage() const { return m_stage; }
    int serverErrorCode() const { return m_serverErrorCode; }
    QString serverErrorMessage() const { return m_serverErrorMessage; }
    int greyLevel() const { return m_match.level; }
    int colorTolerance() const { return m_match.tolerance; }
    float differenceThreshold() const { return m_differenceThreshold; }
    // The archive the next run without frame reading uploads.
    QString lastArchivePath() const { return m_lastArchivePath; }
    static QString defaultImagesDir(const QString& videoFile);

signals:
    void stageChanged(GrabSubtitleWorker::Stage stage);
    void progress(GrabSubtitleWorker::Stage stage, float percent);
    void finished();

protected:
    void run() override;

private:
    void enterStage(Stage stage);
    bool readVideoFrames();
    bool prepareImagesDir();
    bool compressSubtitleImages();
    bool runPacker(const QStringList& arguments, QString& output);
    void batchOcrImages();
    bool uploadArchive(const QString& key);
    bool waitForResults(const QString& key, WebSocketClient::OcrLines& lines);
    void writeSubtitleFile(const WebSocketClient::OcrLines& lines);

    bool showsSubtitle(const QImage& cut) const;
    bool sameSubtitle(const QImage& a, const QImage& b) const;
    void saveSubtitleImage(const QImage& image, int startMs, int endMs);

    QString m_videoFile;
    int m_startTime = 0;
    int m_endTime = 0;
    QRect m_subtitleRect;
    QColor m_subtitleColor{240, 240, 240};
    GreyMatch m_match;
    float m_differenceThreshold = 0.3f;
    QString m_language;
    QString m_outputFile;
    QString m_serialNo;
    int m_serverErrorCode = 0;
    QString m_serverErrorMessage;
    std::atomic_bool m_stopped{false};
    std::atomic_bool m_busy{false};
    bool m_readFrames = true;
    bool m_outputWritten = false;
    ErrorCode m_errorCode = NoError;
    Stage m_stage = Ready;
    QString m_customImagesDir;
    QString m_imagesDir;
    QString m_archivePath;
    QString m_lastArchivePath;
    SubtitleLayoutLearner m_layout;
    int m_resultPollMs = kResultPollMs;
    int m_resultWaitLimitMs = kResultWaitLimitMs;
    QSharedPointer<MediaTaskTerminater> m_terminater;
};
