#pragma once
// The page class of every web view of the program. Only web addresses load; mailto goes to the
// desktop's mail handler; every other scheme is refused here, because the web engine would
// otherwise hand clicked links of unknown schemes to the desktop by itself.

#include <QWebEnginePage>

class PageBridge;
class WebBridge;

class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPage(QObject* parent = nullptr);

    // Publishes "bridge" on a channel of this page, passing messages on to `bridge` only while
    // the page is on a service origin. The result lives as long as the page.
    PageBridge* publishBridge(WebBridge* bridge);
    // Null until publishBridge.
    PageBridge* pageBridge() const;
    // `text` made safe inside a single-quoted script string, so the page gets it exactly.
    static QString singleQuotedScriptText(QString text);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    PageBridge* m_pageBridge = nullptr;
};
