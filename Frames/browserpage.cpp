#include "Frames/browserpage.h"

BrowserPage::BrowserPage(QWidget* parent) : PlaceholderPage(tr("online process"), parent) {}

// No tab is open yet, so no page has to be told.
void BrowserPage::updateSystemMsgReadAllState() {}

QString BrowserPage::currentUrl() const
{
    return m_url;
}

void BrowserPage::loadUrl(const QString& url)
{
    m_url = url;
}

void BrowserPage::addNewTab(const QString& url)
{
    m_url = url;
}

void BrowserPage::reload() {}

void BrowserPage::reloadAll() {}

void BrowserPage::getClientVersion() {}

void BrowserPage::updateUploadDir(int /*dirId*/, int /*fileDirId*/) {}

void BrowserPage::updateTaskDetail(qint64 /*taskId*/) {}

void BrowserPage::updateLoginState() {}

void BrowserPage::prepareCreateTask(const QString& /*taskName*/, const QString& /*videoName*/,
                                    const QString& /*subName*/, const QString& /*subFileBase64*/)
{
}

void BrowserPage::updateAfterTasksCreated(int /*projectId*/) {}
