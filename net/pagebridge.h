#pragma once
// What one web view's page sees as "bridge": the bridge's interface, passing messages on to the
// process's one WebBridge only while the page is on a service origin. Forwarding is a plain
// call, so the one bridge's listeners still run inside the page's call, in connection order.
// Without its own Q_OBJECT on purpose: the channel publishes exactly WebBridge's meta-object.

#include "net/webbridge.h"

#include <QSet>
#include <QUrl>

#include <functional>

class PageBridge : public WebBridge {
public:
    using PageUrl = std::function<QUrl()>;

    // pageUrl gives the address of the page currently in the view.
    PageBridge(WebBridge* target, PageUrl pageUrl, QObject* parent = nullptr);

    // The scheme, host and port of MainHost, WorkHost or RequestHost, or an https host equal
    // to CookieMatchDomain or inside it.
    static bool isServiceOrigin(const QUrl& url);

    void notify(const QString& data) override;
    // Dropped files are remembered: they are the only ones the page may ask to upload.
    void onDragFile(const QString& files) override;
    // A new page in the view starts with no dropped files.
    void forgetDroppedFiles();

private:
    QString withDroppedPathsOnly(const QString& data) const;

    WebBridge* m_target;
    PageUrl m_pageUrl;
    QSet<QString> m_droppedPaths;
};
