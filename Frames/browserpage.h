/*
 * Holds a single address for the page: loadUrl and addNewTab both overwrite m_url, and currentUrl
 * returns whichever address was stored last.
 */
#pragma once
// The web workbench: the service's pages in tabs.

#include "Frames/placeholderpage.h"

#include <QString>
#include <QWebEngineDownloadItem>

class BrowserPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit BrowserPage(QWidget* parent = nullptr);

    void updateSystemMsgReadAllState();
    QString currentUrl() const;

public slots:
    void loadUrl(const QString& url);
    void addNewTab(const QString& url);
    void reload();
    void reloadAll();
    void getClientVersion();
    void updateUploadDir(int dirId, int fileDirId);
    void updateTaskDetail(qint64 taskId);
    void updateLoginState();
    void prepareCreateTask(const QString& taskName, const QString& videoName,
                           const QString& subName, const QString& subFileBase64);
    void updateAfterTasksCreated(int projectId);

signals:
    void downloadAttachment(const QString& url, const QString& localFile,
                            QWebEngineDownloadItem* downloaderItem);

private:
    // Empty until loadUrl or addNewTab is called; afterwards it holds the string as given, with no
    // check or normalising, so currentUrl may return text that is not a valid address.
    QString m_url;
};
