#pragma once
// The web workbench: the service's pages in tabs, each with its own bridge gate, the calls the
// program makes into those pages, dropped files handed to a page, and every download any web
// view of the program starts.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "Frames/start/custombrowser.h"

class CustomTabBar;
class DragDropProxy;
class QDropEvent;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWebEngineDownloadItem;

class BrowserPage : public QWidget {
    Q_OBJECT
public:
    explicit BrowserPage(QWidget* parent = nullptr);

    // The address last given to the current tab, after the version rule.
    QString currentUrl() const;
    // The address with the pages' version appended, when they told one.
    static QString withWebVersion(const QString& url);
    // The text the page function receives: compact JSON, escaped for a single-quoted script
    // string so that JSON.parse gives the exact names back.
    static QString createTaskScriptText(const QString& taskName, const QString& videoName,
                                        const QString& subName, const QString& subFileBase64);
    // Where a download the web engine announces is written: always a plain name inside
    // UserDataPath, free at the time of asking.
    static QString downloadTargetPath(const QString& suggestedName);

signals:
    void downloadAttachment(const QString& url, const QString& localFile,
                            QWebEngineDownloadItem* downloaderItem = nullptr);

public slots:
    void loadUrl(const QString& url);
    void loadUrlEx(const QString& url);
    void addNewTab(const QString& url);
    // The tab of the home page, made when the page is first shown or used, or when the program
    // has its window up: until then the page holds no web view. The home page's own load reads
    // the login and the rest of the current state, so nothing sent before it is missed.
    void makeHomeTab();
    void reload();
    void reloadAll();
    void getClientVersion();
    void updateUploadDir(int dirId, int fileDirId);
    void updateTaskDetail(qlonglong taskId);
    void updateLoginState();
    void updateSystemMsgReadAllState();
    void prepareCreateTask(const QString& taskName, const QString& videoName,
                           const QString& subName, const QString& subFileBase64);
    void updateAfterTasksCreated(qint64 projectId);
    void onCurrentTabChanged(int currentIndex);
    void onTabCloseRequested(int index);

    void on_navBackButton_clicked();
    void on_navForwardButton_clicked();
    void on_navFreshButton_clicked();
    void on_navHomeButton_clicked();
    void on_navZoomInButton_clicked();
    void on_navZoomOutButton_clicked();
    void on_navZoomRestoreButton_clicked();
    void on_navUrlEdit_returnPressed();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUpForm();
    void openTab(const QString& url);
    QPushButton* addNavButton(QWidget* parent, const QString& name, const QString& toolTip);
    CustomBrowser* currentBrowser() const;
    int tabIndexOf(const CustomBrowser* view) const;
    void loadInCurrent(const QString& url);
    void runInAllTabs(const QString& script);
    void onViewUrlChanged(CustomBrowser* view, const QUrl& url);
    void onDrop(QDropEvent* event);
    void onDownloadRequested(QWebEngineDownloadItem* item);
    void updateNavButtons();

    QString m_lastLoadedUrl;
    DragDropProxy* m_dragProxy;
    QPointer<CustomBrowser> m_dragView;
    QPushButton* m_backButton = nullptr;
    QPushButton* m_forwardButton = nullptr;
    QLineEdit* m_urlEdit = nullptr;
    CustomTabBar* m_tabBar = nullptr;
    QStackedWidget* m_browserStack = nullptr;
};
