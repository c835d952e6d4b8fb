#include "Frames/cloud/smarttranslatedialog.h"

#include "Frames/start/webpage.h"
#include "core/globalsettings.h"

#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

SmartTranslateDialog::SmartTranslateDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint)
    , m_view(new QWebEngineView(this))
{
    setObjectName(QStringLiteral("SmartTranslateDialog"));
    setWindowTitle(tr("SmartTranslateDialog"));
    resize(600, 800);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view->setObjectName(QStringLiteral("smartTransView"));
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_view);

    auto* page = new WebPage(m_view);
    m_view->setPage(page);
    if (WebBridge* bridge = GlobalSettings::instance()->webBridge())
        page->publishBridge(bridge);
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    refresh->setContext(Qt::WindowShortcut);
    connect(refresh, &QShortcut::activated, this, &SmartTranslateDialog::reload);
    reload();
}

void SmartTranslateDialog::reload()
{
    m_view->load(QUrl(GlobalSettings::instance()->value(GlobalSettings::SmartTransUrl)));
}
