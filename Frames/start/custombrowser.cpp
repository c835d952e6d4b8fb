#include "Frames/start/custombrowser.h"

#include "Frames/start/webpage.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

namespace {

// A window that never gets an address (window.open() without one) would otherwise stay.
constexpr int kTemporaryViewLifetimeMs = 10000;

bool isLeftOut(const QAction* action)
{
    const int webAction = action->data().toInt();
    return webAction == QWebEnginePage::SavePage || webAction == QWebEnginePage::ViewSource;
}

} // namespace

CustomBrowser::CustomBrowser(QWidget* parent) : QWebEngineView(parent)
{
    setPage(new WebPage(this));
}

QMenu* CustomBrowser::createContextMenu()
{
    QMenu* menu = page()->createStandardContextMenu();
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (isLeftOut(action))
            menu->removeAction(action);
    }
    return menu;
}

void CustomBrowser::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->exec(event->globalPos());
}

QWebEngineView* CustomBrowser::createWindow(QWebEnginePage::WebWindowType type)
{
    Q_UNUSED(type)
    auto* view = new QWebEngineView(this);
    view->setPage(new WebPage(view));
    view->hide();
    connect(view, &QWebEngineView::urlChanged, this, &CustomBrowser::onCreatedViewUrlChanged);
    connect(view, &QWebEngineView::loadFinished, view, [view] {
        if (view->url().isEmpty())
            view->deleteLater();
    });
    QTimer::singleShot(kTemporaryViewLifetimeMs, view, &QObject::deleteLater);
    return view;
}

void CustomBrowser::onCreatedViewUrlChanged(const QUrl& url)
{
    auto* view = qobject_cast<QWebEngineView*>(sender());
    if (!view)
        return;
    // Its first address is all the temporary view is for.
    disconnect(view, nullptr, this, nullptr);
    emit newWindowRequested(url.toString(QUrl::FullyEncoded));
    view->deleteLater();
}
