/*
 * Feeds one conflicting term at a time to a web page and closes when the page reports back through
 * the bridge. resetTermConflict stores the term and builds a script call, which runs at once on a
 * ready page and otherwise waits in m_pendingScript for onLoadFinished. m_pageReady and m_loading
 * steer that choice, so whatever starts or ends a load has to keep both up to date.
 */
#include "Frames/termbase/termconflictprocessdialog.h"

#include "Frames/start/webpage.h"
#include "core/globalsettings.h"
#include "net/webbridge.h"
#include "ui_termconflictprocessdialog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QWebEngineView>

namespace {

// Lower limit for the sizes the page may ask for; it also stands in for the screen size when the
// dialog has no screen.
const QSize kSmallestPage(200, 150);

} // namespace

TermConflictProcessDialog::TermConflictProcessDialog(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TermConflictProcessDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    auto* page = new WebPage(ui->termConflictView);
    ui->termConflictView->setPage(page);
    // onLoadFinished does not take an about: address as ready, so a waiting script is not spent on
    // this blank page.
    ui->termConflictView->setUrl(QUrl(QStringLiteral("about:blank")));
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        m_pageReady = false;
        m_loading = true;
    });
    connect(page, &QWebEnginePage::loadFinished, this, &TermConflictProcessDialog::onLoadFinished);

    GlobalSettings* settings = GlobalSettings::instance();
    connect(settings, &GlobalSettings::loginStateChanged, this, [this] { loadPage(); });
    if (WebBridge* bridge = settings->webBridge()) {
        page->publishBridge(bridge);
        connect(bridge, &WebBridge::termConflictPageResized, this,
                &TermConflictProcessDialog::onPageResized);
        connect(bridge, &WebBridge::termConflictProcessDone, this,
                &TermConflictProcessDialog::onProcessDone);
    }
}

TermConflictProcessDialog::~TermConflictProcessDialog() = default;

void TermConflictProcessDialog::loadPage()
{
    // Set before load() rather than left to loadStarted, so a resetTermConflict call in between
    // neither runs its script on the outgoing page nor starts a second load.
    m_pageReady = false;
    m_loading = true;
    ui->termConflictView->load(
        QUrl(GlobalSettings::instance()->value(GlobalSettings::MainHost)
             + QStringLiteral("/pc-html/term-conflict.html")));
}

QString TermConflictProcessDialog::conflictScriptText(qint64 baseId, const TBCtx::Term& term)
{
    const QJsonObject conflict{{"baseId", double(baseId)},
                               {"origText", term.originalText},
                               {"transText", term.translateText},
                               {"type", term.category},
                               {"ref", term.reference},
                               {"remark", term.remark}};
    return WebPage::singleQuotedScriptText(
        QString::fromUtf8(QJsonDocument(conflict).toJson(QJsonDocument::Compact)));
}

void TermConflictProcessDialog::resetTermConflict(qint64 baseId, const TBCtx::Term& term)
{
    m_baseId = baseId;
    m_term = term;
    // Replaces a script still waiting: after two calls during one load, the page gets just the
    // second term.
    m_pendingScript = QStringLiteral("_resetTermConflict('") + conflictScriptText(baseId, term)
        + QStringLiteral("');");
    if (m_pageReady) {
        runResetScript();
        return;
    }
    // Blank until the first login change, or failed: loaded now, and it gets the term when ready.
    if (!m_loading)
        loadPage();
}

void TermConflictProcessDialog::onLoadFinished(bool ok)
{
    m_loading = false;
    const QUrl url = ui->termConflictView->url();
    // A failed load leaves both flags false and keeps the script, so the next resetTermConflict
    // loads the page again.
    m_pageReady = ok && !url.isEmpty() && url.scheme() != QLatin1String("about");
    if (m_pageReady && !m_pendingScript.isEmpty())
        runResetScript();
}

void TermConflictProcessDialog::runResetScript()
{
    ui->termConflictView->page()->runJavaScript(m_pendingScript);
    m_pendingScript.clear();
}

qint64 TermConflictProcessDialog::baseId() const
{
    return m_baseId;
}

TBCtx::Term TermConflictProcessDialog::term() const
{
    return m_term;
}

void TermConflictProcessDialog::onPageResized(int width, int height)
{
    if (!isVisible())
        return;
    const QScreen* shown = screen();
    const QSize largest = shown ? shown->availableSize() : kSmallestPage;
    // On a screen with 1920 available pixels, a width of 100 becomes 200 and 2500 becomes 1920.
    // The inner qMax keeps the upper bound from falling below the lower one, as qBound requires.
    setFixedSize(qBound(kSmallestPage.width(), width, qMax(kSmallestPage.width(), largest.width())),
                 qBound(kSmallestPage.height(), height,
                        qMax(kSmallestPage.height(), largest.height())));
}

void TermConflictProcessDialog::onProcessDone(bool done)
{
    if (!isVisible())
        return;
    // Hides the dialog before the signal, so a repeated notice fails the visibility test above.
    accept();
    if (done)
        emit conflictProcessDone(int(m_baseId));
}
