#pragma once
// The web view of each browser tab. Its context menu has no save-page or view-source entry, and
// a page's request for a new window becomes newWindowRequested with the window's address, so the
// owner can open it as a tab.

#include <QWebEngineView>

class CustomBrowser : public QWebEngineView {
    Q_OBJECT
public:
    explicit CustomBrowser(QWidget* parent = nullptr);

    // The page's standard context menu without the entries this program leaves out; the caller
    // owns it. Null when the page has no context menu request pending.
    QMenu* createContextMenu();

signals:
    void newWindowRequested(const QString& url);

public slots:
    void onCreatedViewUrlChanged(const QUrl& url);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;
};
