/*
 * Runs a tabbed web browser. Each tab carries a pointer to its CustomBrowser as tab data, and
 * m_browserStack shows the view of the current tab. Loading an address, adding a tab and showing
 * the page all go through makeHomeTab first, so the home page gets the first tab. Tab switches and
 * address changes come back as signals that refresh the address field and the navigation buttons.
 * The program reaches its pages by running JavaScript in the views, and hands drops to a page
 * through its PageBridge.
 */
#include "Frames/start/browserpage.h"

#include "Frames/start/custombrowser.h"
#include "Frames/start/customtabbar.h"
#include "Frames/start/webpage.h"
#include "core/common_files.h"
#include "widgets/dragdropproxy.h"
#include "core/globalsettings.h"
#include "net/downloader.h"
#include "net/pagebridge.h"
#include "net/webbridge.h"

#include <QAction>
#include <QDebug>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QWebEngineDownloadItem>
#include <QWebEngineHistory>

namespace {

constexpr qreal kZoomStep = 0.1;
constexpr qreal kZoomMax = 3.0;
constexpr qreal kZoomMin = 0.5;
// Names the view property that holds the address a tab was asked to load. It can differ from url()
// after a redirect or a followed link, and currentUrl returns this one.
const char kGivenUrlProperty[] = "givenUrl";

// "about" is accepted so that a blank page is not treated as refused in onViewUrlChanged.
bool isWebScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
           || scheme == QLatin1String("about");
}

CustomBrowser* browserOf(const QVariant& data)
{
    // Gives null when the data holds no browser pointer, so test the result before using the view.
    return data.value<CustomBrowser*>();
}

PageBridge* pageBridgeOf(const CustomBrowser* view)
{
    // No view or a page of another class both end in null, which leaves callers a single check.
    auto* page = view ? qobject_cast<WebPage*>(view->page()) : nullptr;
    return page ? page->pageBridge() : nullptr;
}

} // namespace

BrowserPage::BrowserPage(QWidget* parent) : QWidget(parent), m_dragProxy(new DragDropProxy(this))
{
    qRegisterMetaType<CustomBrowser*>("CustomBrowser*");
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/browser.qss")));
    setUpForm();

    WebBridge* bridge = GlobalSettings::instance()->webBridge();
    if (bridge) {
        connect(bridge, &WebBridge::registerDragProxy, this, [this] {
            // Drags go to the view that was current at registration, even if another tab is
            // selected afterwards.
            m_dragView = currentBrowser();
            m_dragProxy->setTarget(m_dragView);
        });
        connect(bridge, &WebBridge::unregisterDragProxy, this, [this] {
            m_dragProxy->clearTarget();
            m_dragView = nullptr;
        });
    }
    connect(m_dragProxy, &DragDropProxy::dragEnterTriggered, this, [this] {
        if (PageBridge* pageBridge = pageBridgeOf(m_dragView))
            pageBridge->onDragEnter();
    });
    connect(m_dragProxy, &DragDropProxy::dragLeaveTriggered, this, [this] {
        if (PageBridge* pageBridge = pageBridgeOf(m_dragView))
            pageBridge->onDragLeave();
    });
    connect(m_dragProxy, &DragDropProxy::dropTriggered, this, &BrowserPage::onDrop);
    connect(m_tabBar, &CustomTabBar::currentTabChanged, this, &BrowserPage::onCurrentTabChanged);
    connect(m_tabBar, &CustomTabBar::tabCloseRequested, this, &BrowserPage::onTabCloseRequested);

    connect(GlobalSettings::instance(), &GlobalSettings::webDownloadRequested, this,
            &BrowserPage::onDownloadRequested);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL + Qt::Key_R)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &BrowserPage::reload);
    updateNavButtons();
}

void BrowserPage::setUpForm()
{
    setObjectName(QStringLiteral("BrowserPage"));
    setWindowTitle(QStringLiteral("BrowserPage"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);

    auto* navFrame = new QFrame(this);
    navFrame->setObjectName(QStringLiteral("navFrame"));
    navFrame->setFrameShape(QFrame::StyledPanel);
    navFrame->setFrameShadow(QFrame::Raised);
    auto* navLayout = new QHBoxLayout(navFrame);
    navLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    navLayout->setSpacing(12);
    navLayout->setContentsMargins(15, 6, 25, 6);
    m_backButton = addNavButton(navFrame, QStringLiteral("navBackButton"), tr("Back"));
    m_forwardButton = addNavButton(navFrame, QStringLiteral("navForwardButton"), tr("Forward"));
    m_urlEdit = new QLineEdit(navFrame);
    m_urlEdit->setObjectName(QStringLiteral("navUrlEdit"));
    m_urlEdit->setFixedHeight(30);
    navLayout->addWidget(m_backButton);
    navLayout->addWidget(m_forwardButton);
    navLayout->addSpacerItem(new QSpacerItem(15, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    navLayout->addWidget(m_urlEdit);
    // The names are part of the wiring: connectSlotsByName below ties each one to its
    // on_..._clicked slot.
    for (const auto& [name, tip] :
         {std::pair<const char*, QString>{"navFreshButton", tr("Refresh")},
          {"navHomeButton", tr("Home page")},
          {"navZoomInButton", tr("Zoom in")},
          {"navZoomOutButton", tr("Zoom out")},
          {"navZoomRestoreButton", tr("Zoom restore")}})
        navLayout->addWidget(addNavButton(navFrame, QString::fromLatin1(name), tip));

    m_tabBar = new CustomTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    m_tabBar->setFixedHeight(25);
    m_browserStack = new QStackedWidget(this);
    m_browserStack->setObjectName(QStringLiteral("browserStack"));
    verticalLayout->addWidget(navFrame);
    verticalLayout->addWidget(m_tabBar);
    verticalLayout->addSpacerItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed));
    verticalLayout->addWidget(m_browserStack);
    // Must follow the creation of the buttons and the address field, since only existing children
    // are connected.
    QMetaObject::connectSlotsByName(this);
}

QPushButton* BrowserPage::addNavButton(QWidget* parent, const QString& name, const QString& toolTip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setFixedSize(25, 25);
    // A click on a button leaves the keyboard focus where it was, in the page or the address
    // field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QString BrowserPage::currentUrl() const
{
    const CustomBrowser* view = currentBrowser();
    return view ? view->property(kGivenUrlProperty).toString() : QString();
}

QString BrowserPage::withWebVersion(const QString& url)
{
    const QString version = GlobalSettings::instance()->webVersion;
    if (version.isEmpty())
        return url;
    // With version 5, "page" becomes "page?ver=5" and "page?x=1" becomes "page?x=1&ver=5".
    return url + (url.contains(QLatin1Char('?')) ? QStringLiteral("&ver=") : QStringLiteral("?ver="))
           + version;
}

QString BrowserPage::createTaskScriptText(const QString& taskName, const QString& videoName,
                                          const QString& subName, const QString& subFileBase64)
{
    const QJsonObject task{{"videoName", videoName},
                           {"taskName", taskName},
                           {"subtitleName", subName},
                           {"base64", subFileBase64}};
    // The JSON ends up between single quotes in the script of prepareCreateTask, hence the
    // conversion for that kind of literal.
    return WebPage::singleQuotedScriptText(
        QString::fromUtf8(QJsonDocument(task).toJson(QJsonDocument::Compact)));
}

QString BrowserPage::downloadTargetPath(const QString& suggestedName)
{
    const QString folder = GlobalSettings::instance()->value(GlobalSettings::UserDataPath);
    // Only the last component counts: a name from a page never picks the folder.
    const QString name = QFileInfo(suggestedName).fileName();
    return Common::sanitizedUniqueFilePath(Downloader::webTargetPath(folder + QLatin1Char('/') + name));
}

void BrowserPage::loadUrl(const QString& url)
{
    loadInCurrent(withWebVersion(url));
}

void BrowserPage::loadUrlEx(const QString& url)
{
    const QString versioned = withWebVersion(url);
    // Compares with the last address loaded through this method, so a repeated request does not
    // reload the page. loadUrl and typed addresses leave m_lastLoadedUrl untouched.
    if (versioned == m_lastLoadedUrl)
        return;
    m_lastLoadedUrl = versioned;
    loadInCurrent(versioned);
}

void BrowserPage::loadInCurrent(const QString& url)
{
    // On a page that was never shown there would otherwise be no view to load into.
    makeHomeTab();
    if (CustomBrowser* view = currentBrowser()) {
        view->setProperty(kGivenUrlProperty, url);
        // Strict parsing rejects a malformed address, while new tabs and typed addresses use the
        // tolerant mode, which repairs small mistakes.
        view->load(QUrl(url, QUrl::StrictMode));
    }
}

// A page that was never shown holds no tab yet; the home tab still comes first.
void BrowserPage::addNewTab(const QString& url)
{
    makeHomeTab();
    openTab(url);
}

void BrowserPage::makeHomeTab()
{
    // Calls openTab directly, because addNewTab calls back here and would recurse without end
    // while there are no tabs. With a tab present this does nothing.
    if (m_tabBar->count() == 0)
        openTab(GlobalSettings::instance()->value(GlobalSettings::NavHomeUrl));
}

void BrowserPage::openTab(const QString& url)
{
    const int index = m_tabBar->addTab(QString(), QPixmap());
    auto* view = new CustomBrowser(m_browserStack);
    m_browserStack->addWidget(view);
    m_tabBar->setTabData(index, QVariant::fromValue(view));
    // The index is looked up at each title change, since closing a tab shifts the ones after it
    // and a captured index would go stale.
    connect(view, &QWebEngineView::titleChanged, this, [this, view](const QString& title) {
        m_tabBar->setTabText(tabIndexOf(view), title);
    });
    connect(view, &CustomBrowser::newWindowRequested, this, &BrowserPage::addNewTab);
    connect(view, &QWebEngineView::urlChanged, this,
            [this, view](const QUrl& address) { onViewUrlChanged(view, address); });
    // The cast is unchecked and relies on CustomBrowser having a WebPage as its page. The bridge
    // is published before load() so that it comes ahead of the first page.
    auto* page = static_cast<WebPage*>(view->page());
    if (WebBridge* bridge = GlobalSettings::instance()->webBridge())
        page->publishBridge(bridge);
    view->setProperty(kGivenUrlProperty, url);
    view->load(QUrl(url, QUrl::TolerantMode));
    // Selected last, when the tab data is in place and onCurrentTabChanged can find the view.
    m_tabBar->setCurrentIndex(m_tabBar->count() - 1);
}

void BrowserPage::onViewUrlChanged(CustomBrowser* view, const QUrl& url)
{
    // An empty address has an empty scheme, which would count as refused below and close the tab.
    if (url.isEmpty())
        return;
    const QString scheme = url.scheme().toLower();
    // Other schemes do not stay in a tab. A mailto address goes to the desktop's handler, any
    // other is just logged, and in both cases the tab is asked to close.
    if (!isWebScheme(scheme)) {
        if (scheme == QLatin1String("mailto"))
            QDesktopServices::openUrl(url);
        else
            qInfo().noquote() << "BrowserPage: address refused for scheme" << scheme;
        onTabCloseRequested(tabIndexOf(view));
        return;
    }
    // Views in the background navigate too, and their addresses must not replace the one shown for
    // the current tab.
    if (view == currentBrowser())
        m_urlEdit->setText(url.toString(QUrl::FullyEncoded));
    updateNavButtons();
}

void BrowserPage::reload()
{
    if (CustomBrowser* view = currentBrowser())
        view->reload();
}

void BrowserPage::reloadAll()
{
    for (int i = 0; i < m_tabBar->count(); ++i) {
        if (CustomBrowser* view = browserOf(m_tabBar->tabData(i)))
            view->reload();
    }
}

// Runs the script in each open tab, whatever page it shows. runJavaScript returns at once, and the
// script's result is dropped.
void BrowserPage::runInAllTabs(const QString& script)
{
    for (int i = 0; i < m_tabBar->count(); ++i) {
        if (CustomBrowser* view = browserOf(m_tabBar->tabData(i)))
            view->page()->runJavaScript(script);
    }
}

void BrowserPage::getClientVersion()
{
    // The typeof test makes the script do nothing in pages without this function, where a bare
    // call would raise an error.
    runInAllTabs(QStringLiteral("if (typeof _getClientVersion === 'function') {_getClientVersion('")
                 + GlobalSettings::version() + QStringLiteral("');}"));
}

void BrowserPage::updateUploadDir(int dirId, int fileDirId)
{
    // The page's function takes the two ids the other way round: updateUploadDir(3, 7) runs
    // updateDir(7, 3).
    runInAllTabs(QStringLiteral("if (typeof updateDir === 'function') {updateDir(%1, %2);}")
                     .arg(fileDirId)
                     .arg(dirId));
}

void BrowserPage::updateTaskDetail(qlonglong taskId)
{
    // The id is part of the function name and fills both places: task 42 calls
    // _updatedTaskDetail42(), so only pages that define it react.
    runInAllTabs(QStringLiteral("if (typeof _updatedTaskDetail%1 === 'function') {_updatedTaskDetail%1();}")
                     .arg(taskId));
}

void BrowserPage::updateLoginState()
{
    runInAllTabs(QStringLiteral("getAuthorityForIsLogin(true);"));
}

void BrowserPage::updateSystemMsgReadAllState()
{
    runInAllTabs(QStringLiteral("noUnreadSystemMsgNotify();"));
}

void BrowserPage::prepareCreateTask(const QString& taskName, const QString& videoName,
                                    const QString& subName, const QString& subFileBase64)
{
    // Addresses the current tab alone, unlike the notices sent through runInAllTabs.
    if (CustomBrowser* view = currentBrowser())
        view->page()->runJavaScript(
            QStringLiteral("_getPcTaskBase64OfCreateTask('")
            + createTaskScriptText(taskName, videoName, subName, subFileBase64) + QStringLiteral("');"));
}

void BrowserPage::updateAfterTasksCreated(qint64 projectId)
{
    if (CustomBrowser* view = currentBrowser())
        view->page()->runJavaScript(
            QStringLiteral("_createProjectOfPc();_getTaskListOfProjectPage(%1);").arg(projectId));
}

void BrowserPage::onCurrentTabChanged(int currentIndex)
{
    CustomBrowser* view = browserOf(m_tabBar->tabData(currentIndex));
    // openTab adds the tab before it stores the view, so a change signalled in between finds no
    // view and is ignored.
    if (!view)
        return;
    // Chosen by pointer, not by index: a closed view stays in the stack until its deferred
    // deletion, so stack and tab indexes can differ.
    m_browserStack->setCurrentWidget(view);
    m_urlEdit->setText(view->url().toString(QUrl::FullyEncoded));
    updateNavButtons();
}

void BrowserPage::onTabCloseRequested(int index)
{
    // The last tab stays open, so the page keeps a view. The range check also turns away the -1
    // that tabIndexOf returns for an unknown view.
    if (m_tabBar->count() < 2 || index < 0 || index >= m_tabBar->count())
        return;
    // Deletion is deferred because onViewUrlChanged can get here from the view's own signal, and
    // destroying the sender during it would crash. The view is fetched before removeTab discards
    // the tab and its data.
    if (CustomBrowser* view = browserOf(m_tabBar->tabData(index)))
        view->deleteLater();
    m_tabBar->removeTab(index);
}

void BrowserPage::on_navBackButton_clicked()
{
    if (CustomBrowser* view = currentBrowser())
        view->back();
}

void BrowserPage::on_navForwardButton_clicked()
{
    if (CustomBrowser* view = currentBrowser())
        view->forward();
}

void BrowserPage::on_navFreshButton_clicked()
{
    reload();
}

void BrowserPage::on_navHomeButton_clicked()
{
    // Navigates the current tab to the home page instead of opening another one.
    loadUrl(GlobalSettings::instance()->value(GlobalSettings::NavHomeUrl));
}

void BrowserPage::on_navZoomInButton_clicked()
{
    CustomBrowser* view = currentBrowser();
    // The limit is tested before the step, so 2.95 still goes to 3.05, while 3.0 stays.
    if (view && view->zoomFactor() < kZoomMax)
        view->setZoomFactor(view->zoomFactor() + kZoomStep);
}

void BrowserPage::on_navZoomOutButton_clicked()
{
    CustomBrowser* view = currentBrowser();
    // Tested before the step as well: 0.55 can still drop to 0.45.
    if (view && view->zoomFactor() > kZoomMin)
        view->setZoomFactor(view->zoomFactor() - kZoomStep);
}

void BrowserPage::on_navZoomRestoreButton_clicked()
{
    if (CustomBrowser* view = currentBrowser())
        view->setZoomFactor(1.0);
}

void BrowserPage::on_navUrlEdit_returnPressed()
{
    QString url = m_urlEdit->text().trimmed();
    if (!url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        url.prepend(QStringLiteral("https://"));
    if (CustomBrowser* view = currentBrowser()) {
        view->setProperty(kGivenUrlProperty, url);
        view->load(QUrl(url, QUrl::TolerantMode));
    }
}

void BrowserPage::showEvent(QShowEvent* event)
{
    // The first show creates the home tab if no load request did so earlier; later shows find it
    // in place.
    makeHomeTab();
    QWidget::showEvent(event);
}

void BrowserPage::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QStyleOption option;
    // A plain QWidget subclass does not draw its style sheet background by itself; painting this
    // primitive makes the rules set in the constructor visible.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

CustomBrowser* BrowserPage::currentBrowser() const
{
    // Null while the stack is empty, which is the case until the first tab is opened.
    return qobject_cast<CustomBrowser*>(m_browserStack->currentWidget());
}

int BrowserPage::tabIndexOf(const CustomBrowser* view) const
{
    for (int i = 0; i < m_tabBar->count(); ++i) {
        if (browserOf(m_tabBar->tabData(i)) == view)
            return i;
    }
    return -1;
}

void BrowserPage::onDrop(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    PageBridge* pageBridge = pageBridgeOf(m_dragView);
    // A drop without addresses, or with no registered page to receive it, is ignored.
    if (urls.isEmpty() || !pageBridge)
        return;
    QJsonArray paths;
    for (const QUrl& url : urls)
        paths.append(url.toLocalFile());
    // The page gets all paths as one JSON text, such as ["/tmp/a.srt","/tmp/b.srt"].
    pageBridge->onDragFile(QString::fromUtf8(QJsonDocument(paths).toJson(QJsonDocument::Compact)));
}

void BrowserPage::onDownloadRequested(QWebEngineDownloadItem* item)
{
    const QString localFile = downloadTargetPath(item->suggestedFileName());
    // Qt WebEngine lets the directory change only before the item is accepted, so it is set before
    // the item is handed on. This slot does not accept it; the signal passes on address, target
    // path and item together.
    item->setDownloadDirectory(GlobalSettings::instance()->value(GlobalSettings::UserDataPath));
    emit downloadAttachment(item->url().toString(), localFile, item);
}

void BrowserPage::updateNavButtons()
{
    const CustomBrowser* view = currentBrowser();
    // The web page's own actions know whether there is history in each direction. With no view,
    // both buttons are disabled.
    m_backButton->setEnabled(view && view->pageAction(QWebEnginePage::Back)->isEnabled());
    m_forwardButton->setEnabled(view && view->pageAction(QWebEnginePage::Forward)->isEnabled());
}
