#pragma once
// Sends one local file to an upload host of the cloud service in parts of at most 10 MiB. The
// host answers every part with the byte ranges it holds, so the engine goes on where the host's
// data ends, and an upload can be resumed later from a stored position.

#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

class Uploader : public QObject {
    Q_OBJECT
public:
    struct Signature {
        QString r;
        QString s;
    };

    static constexpr qint64 kPartSize = 10 * 1024 * 1024;
    static constexpr int kResendDelayMs = 1000;
    static constexpr int kLongestResendDelayMs = 30000;
    static constexpr int kJsonErrorCode = 1000;
    static constexpr int kUploadFailedCode = 1001;
    static constexpr int kReadErrorCode = 1002;

    explicit Uploader(QObject* parent = nullptr);
    ~Uploader() override;

    // The process-wide host of the flash checks: "u." + CookieMatchDomain until a discovery
    // succeeds.
    static QString uploadHost();
    static QString uploadSignatureKey();
    static Signature makeSignature();
    // Asks the discovery URLs in order; the first that names a host (with an optional port)
    // becomes the upload host. Blocks in a local event loop; empty when none answers.
    static QString queryUploadServer();

    static bool canFlashUpload(const QString& md5, bool encrypted);
    static bool canFlashUploadSpleeter(const QString& md5);
    static bool canFlashUploadShotDetect(const QString& md5, int fadeInOUt, int fastCut);
    static bool canFlashUploadForceAlign(const QString& md5);
    static bool canFlashUploadSpeakerDiarization(int kind, const QString& md5);
    static bool canFlashUploadNetDisk(const QString& md5);

    void setUploadTask(const QString& host, int channel, const QString& filePath,
                       const QString& sessionId, const QString& originalId,
                       const QString& encryptionKey);
    void setSpleeterUpload(const QString& host, const QString& filePath, const QString& sessionId);
    void setShotDetectUpload(const QString& host, const QString& filePath,
                             const QString& sessionId, int fadeInOUt, int fastCut);
    void setForceAlignUpload(const QString& host, const QString& filePath,
                             const QString& sessionId);
    void setSpeakerDiarizationUpload(int kind, const QString& host, const QString& filePath,
                                     const QString& sessionId);
    void setNetDiskUpload(const QString& host, const QString& filePath, const QString& sessionId);
    void setStartPosition(qint64 position);
    void setProgressInterval(int ms);
    // A part that failed for a transient reason is resent after `firstMs`, doubling with every
    // further failure up to `longestMs`; a confirmed part starts again from `firstMs`.
    void setResendDelays(int firstMs, int longestMs);

    bool isRunning() const { return m_running; }
    bool isCompleted() const { return m_completed; }
    int lastNetworkError() const { return m_lastNetworkError; }
    qint64 speed() const { return m_speed; }
    qint64 bytesSent() const { return m_confirmedBytes; }

public slots:
    void start();
    void pause() { stop(); }
    void resume() { start(); }
    void stop();
    void onPartUploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void onPartUploadFinished();
    void onSpeedTimer();

signals:
    void uploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void completed(bool flashUpload);
    void error(int code, const QString& errorDesc);

private:
    void sendPart(qint64 size);
    QString partUrl(const Signature& signature) const;
    void handlePartConfirmed(const QByteArray& rangeHeader);
    void handleLastPart(const QByteArray& body);
    void scheduleResend();
    void fail(int code, const QString& description);
    void finishRun();
    void detachReply();
    void emitProgress();
    QString sessionSuffix() const;

    QString m_host;
    int m_channel = 0;
    QString m_filePath;
    QString m_sessionId;
    QString m_originalId;
    QString m_encryptionKey;
    int m_fadeInOUt = 0;
    int m_fastCut = 0;
    qint64 m_totalSize = 0;
    qint64 m_curFilePos = 0;
    qint64 m_fileSentSize = 0;
    qint64 m_confirmedBytes = 0;
    qint64 m_partProgress = 0;
    QString m_sessionSuffix;
    bool m_running = false;
    bool m_completed = false;
    int m_lastNetworkError = 0;
    qint64 m_speed = 0;
    qint64 m_speedSample = 0;
    int m_firstResendDelayMs = kResendDelayMs;
    int m_longestResendDelayMs = kLongestResendDelayMs;
    int m_nextResendDelayMs = kResendDelayMs;

    QFile m_file;
    QNetworkReply* m_reply = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    QTimer m_speedTimer{this};
    QTimer m_progressTimer{this};
    QTimer m_resendTimer{this};
};
