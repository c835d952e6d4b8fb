#pragma once
// The object the service's web pages talk to the program through, published as "bridge".
// The signal and slot names and their order are the channel's interface to page script,
// misspellings included: do not rename or reorder them.

#include <QJsonDocument>
#include <QObject>
#include <QStringList>

class WebBridge : public QObject {
    Q_OBJECT
public:
    explicit WebBridge(QObject* parent = nullptr);

signals:
    void loginSuccess(const QJsonDocument& doc);
    void logout();
    void downloadRequsted(const QString& url, const QString& filename);
    void batchDownloadRequsted(const QString& teamId, const QString& directoryIds);
    void uploadVideo(qlonglong taskId, int createType, bool isSecret);
    void batchUploadRequsted(int teamId, int directoryId);
    void dragUpload(int teamId, int directoryId, const QStringList& fnames);
    void showFileQueue(int tabType);
    void createTaskNotified();
    void beginTranslate(qlonglong taskId, qlonglong taskMemberId);
    void loginPageResize(int width, int height);
    void noUnreadSystemMsg();
    void termConflictPageLoaded();
    void termConflictPageResized(int width, int height);
    void termConflictProcessDone(bool done);
    void createProjectRequested(qlonglong projectId, const QString& fromLangDesc,
                                const QString& toLangDesc);
    void getClientVersion();
    void viewEncrypVideo(qlonglong taskId, int isSecret, int isPreview);
    void registerDragProxy();
    void unregisterDragProxy();
    void dragFile(const QString& files);
    void dragEnter();
    void dragLeave();
    void openAIPage(int pageType);

public slots:
    // Every effect is a signal emitted before this returns, so listeners run inside the call
    // in connection order; the login flow relies on that.
    // Virtual so a web view's own gatekeeper (PageBridge) can publish the same interface.
    virtual void notify(const QString& data);
    virtual void onDragFile(const QString& files);
    void onDragEnter();
    void onDragLeave();

private:
    void dispatch(const QString& action, const QJsonObject& message, const QJsonDocument& doc);
};
