#pragma once
// One resumable download: the bytes gather in the target path + ".part" and the partial file is
// renamed to the target when the transfer is complete. A stopped or failed download keeps its
// partial file, and the next start asks the server only for the bytes after it. The same object
// can instead drive a download the embedded web engine started, so both kinds look alike.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWebEngineDownloadItem>

class QNetworkAccessManager;
class QNetworkRequest;

class Downloader : public QObject {
    Q_OBJECT
public:
    // The code of `error` when the partial file cannot be opened, written or renamed.
    static constexpr int LocalFileError = -1;

    explicit Downloader(QObject* parent = nullptr);
    ~Downloader() override;

    // A new download into a free name derived from path. A web item's name comes from a web
    // page, so its target is a plain file name inside the user data folder.
    void setTask(const QString& url, const QString& path, QWebEngineDownloadItem* webItem = nullptr);
    // Continues a download whose partial file already exists.
    void setExistingTask(const QString& url, const QString& path);
    void setCookies(const QList<QNetworkCookie>& cookies);
    // 0 passes every progress notification on; otherwise at most one per interval.
    void setProgressInterval(int ms);

    QString localFile() const;
    qint64 speed() const;
    bool isRunning() const;

    static void removeFiles(const QString& path);
    // The first of path, "name (1).ext", "name (2).ext", ... that has neither a file nor a
    // partial file.
    static QString freeTargetPath(const QString& path);
    // Where a download named by a web page may go: path's folder when it lies inside the user
    // data folder (else that folder itself), and a plain file name.
    static QString webTargetPath(const QString& path);

public slots:
    void start();
    void stop();
    void pause();
    void resume();

    void onReplyReadyRead();
    void onReplyDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void onReplyFinished();
    void onSpeedTimer();

signals:
    void progress(qint64 received, qint64 total);
    void completed();
    void error(int code, const QString& errorDesc);

private slots:
    void onReplySslErrors(const QList<QSslError>& errors);
    void onReplyRedirected(const QUrl& target);
    void onWebItemStateChanged(QWebEngineDownloadItem::DownloadState state);

private:
    // What the reply's status allows: its body continues the partial file, replaces it, says the
    // partial file is already the whole file, or must not reach the file at all.
    enum class ReplyVerdict { Unchecked, Append, AlreadyComplete, Refused };

    void giveCookies(QNetworkAccessManager* network) const;
    QNetworkRequest buildRequest(const QUrl& target) const;
    void sendRequest(const QNetworkRequest& request);
    void checkReply();
    void refuse(int code, const QString& description);
    bool writeBuffer();
    bool moveToTarget(const QString& partialPath);
    void reportEnd(QNetworkReply::NetworkError replyError, const QString& replyErrorText);
    void emitProgress();

    void startWebItem();
    void stopWebItem();

    QString url;
    QString targetPath;
    QList<QNetworkCookie> cookies;
    bool running = false;
    qint64 received = 0;
    qint64 total = -1;
    bool totalKnown = false;
    QFile partialFile;
    QByteArray buffer;
    qint64 speedValue = 0;
    qint64 speedSample = 0;
    QPointer<QWebEngineDownloadItem> webItem;
    bool wrapsWebItem = false;

    QNetworkAccessManager* manager = nullptr;
    QNetworkReply* reply = nullptr;
    bool ocspRetried = false;
    // The URL the current reply answers, and how many more times a redirect may leave the host.
    static constexpr int kMostHostHops = 20;
    QUrl hopUrl;
    int hostHopsLeft = kMostHostHops;
    ReplyVerdict verdict = ReplyVerdict::Unchecked;
    int refusalCode = 0;
    QString refusalText;

    QTimer speedTimer;
    QTimer progressThrottle;
};
