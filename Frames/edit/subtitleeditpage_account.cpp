// The page's side of the account and of the cloud's two live channels: log-in and log-out, the
// web pages' requests through the bridge, the push channel's status events, and the account,
// recharge, task and customer-service links.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/checker/checkerrordialog.h"
#include "Frames/cloud/loginbutton.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/start/custombrowser.h"
#include "Frames/termbase/typocheckdialog.h"
#include "net/webbridge.h"
#include "net/websocketclient.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QJsonObject>
#include <QPixmap>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kLoginRefreshDelayMs = 500;
constexpr int kTaskDetailDelayMs = 1000;
constexpr int kAiFinished = 2;
constexpr int kAiFailed = 3;
constexpr int kGotItButton = 1;
} // namespace

void SubtitleEditPage::initAccount()
{
    m_aiMonitorTimer->setObjectName(QStringLiteral("aiMonitorTimer"));
    m_cloudTermBasesTimer->setObjectName(QStringLiteral("cloudTermBasesTimer"));
    connect(m_aiMonitorTimer, &QTimer::timeout, this, &SubtitleEditPage::onAIMonitorTimeout);
    connect(m_cloudTermBasesTimer, &QTimer::timeout, this,
            &SubtitleEditPage::checkCloudTermBasesLastModifiedTime);
    initWebSocket();
    initWebBridge();
}

void SubtitleEditPage::initWebSocket()
{
    qDebug() << "initWebSocket";
    WebSocketClient* channel = GlobalSettings::instance()->webSocketClient();
    if (!channel)
        return;
    connect(channel, &WebSocketClient::taskAIGenerateStatusResponsed, this,
            &SubtitleEditPage::onTaskAIGenerateStatusResponsed);
    connect(channel, &WebSocketClient::timeUpdateTaskStatusResponsed, this,
            &SubtitleEditPage::onTimeUpdateTaskStatusResponsed);
}

void SubtitleEditPage::initWebBridge()
{
    WebBridge* bridge = GlobalSettings::instance()->webBridge();
    if (!bridge)
        return;
    connect(bridge, &WebBridge::downloadRequsted, this, &SubtitleEditPage::onDownloadRequested);
    connect(bridge, &WebBridge::batchDownloadRequsted, this,
            &SubtitleEditPage::onBatchDownloadRequested);
    connect(bridge, &WebBridge::uploadVideo, this, &SubtitleEditPage::onUploadVideoNotify);
    connect(bridge, &WebBridge::batchUploadRequsted, this,
            &SubtitleEditPage::onBatchUploadRequsted);
    connect(bridge, &WebBridge::dragUpload, this, &SubtitleEditPage::onDragUpload);
    connect(bridge, &WebBridge::showFileQueue, this, [this](int tabType) {
        emit switchFileTransferTab(FileTransferPage::TransferTabType(tabType));
    });
    connect(bridge, &WebBridge::createTaskNotified, this,
            &SubtitleEditPage::preCreateTaskWithCurrentSubtitleAndVideo);
    connect(bridge, &WebBridge::beginTranslate, this, &SubtitleEditPage::onBeginTranslateNotify);
    connect(bridge, &WebBridge::createProjectRequested, this,
            &SubtitleEditPage::onCreateProjectRequested);
    connect(bridge, &WebBridge::viewEncrypVideo, this, &SubtitleEditPage::onViewEncrypVideo);
}

// Made when first asked for: a web view costs the start the web engine's whole profile.
void SubtitleEditPage::ensureBrowserDialog()
{
    if (m_browserDialog)
        return;
    m_browserDialog = new QDialog(this);
    m_browserDialog->setObjectName(QStringLiteral("browserDialog"));
    m_browserDialog->setStyleSheet(QStringLiteral("QDialog{background-color: #EEEEEE;}"));
    m_browserDialog->setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint
                                    | Qt::WindowCloseButtonHint);
    m_browserDialog->setWindowState(Qt::WindowMaximized);
    m_browserDialog->setMinimumSize(800, 600);
    auto* layout = new QVBoxLayout(m_browserDialog);
    m_browser = new CustomBrowser(m_browserDialog);
    layout->addWidget(m_browser);
    m_browserDialog->hide();
}

void SubtitleEditPage::onLoginSuccessNotify(const QString& userInfo, const QString& facePath,
                                            bool showGptButton)
{
    // The page is the timer's context: a page gone in the meantime must not be reached.
    QTimer::singleShot(kLoginRefreshDelayMs, this, [this] {
        emit updateLoginStateForBrowsers();
        emit reloadAllBrowsers();
    });
    ui->loginButton->setUserName(userInfo);
    ui->loginButton->setLoginState(true, userInfo, showGptButton);
    if (!facePath.isEmpty())
        ui->loginButton->setHeadImage(QPixmap(facePath));
    updateUiState();
    m_cloudTermBasesTimer->start();
    if (m_checkErrorDialog)
        m_checkErrorDialog->updateTemplateButtons(m_projectData.taskId != -1, true);
}

void SubtitleEditPage::onLogoutNotify()
{
    if (m_projectData.taskId != -1) {
        // The task's edits are kept locally, with their autosave copy, for the next log-in.
        saveUnattended(tr("The task could not be saved before logging out."));
        closeProject();
    }
    ui->loginButton->setLoginState(false, QString(), false);
    updateUiState();
    emit reloadAllBrowsers();
    emit markSystemMessageUnread(false);
    if (m_typoCheckDialog)
        m_typoCheckDialog->close();
    m_cloudTermBasesTimer->stop();
    if (m_checkErrorDialog)
        m_checkErrorDialog->updateTemplateButtons(m_projectData.taskId != -1, false);
}

void SubtitleEditPage::startAiMonitoring(qint64 taskId)
{
    m_watchedAiJob = taskId;
    m_aiMonitorTimer->start();
}

qint64 SubtitleEditPage::aiMonitoredTask() const
{
    return m_watchedAiJob;
}

void SubtitleEditPage::stopAiMonitoring()
{
    ui->subtitleTable->hideLoading();
    m_aiMonitorTimer->stop();
    m_watchedAiJob = -1;
}

void SubtitleEditPage::onTaskAIGenerateStatusResponsed(qint64 taskId, int aiStatus)
{
    if (m_watchedAiJob == -1 || taskId != m_watchedAiJob)
        return;
    if (aiStatus == kAiFailed) {
        stopAiMonitoring();
        return;
    }
    if (aiStatus != kAiFinished)
        return;
    ui->subtitleTable->hideLoading();
    m_aiMonitorTimer->stop();
    const QString video = m_currentVideo;
    const bool videoExists = QFileInfo::exists(video);
    auto afterOpen = [this, video, videoExists] {
        if (!video.isEmpty())
            loadVideo(video, QString());
        ui->subtitleTable->subtitleModel()->setVideoFile(video);
        if (videoExists)
            setProjectVideo(video, false);
    };
    openTask(m_watchedAiJob, -1, !videoExists, afterOpen);
    m_watchedAiJob = -1;
}

void SubtitleEditPage::onAIMonitorTimeout()
{
    if (m_watchedAiJob == -1)
        return;
    if (WebSocketClient* channel = GlobalSettings::instance()->webSocketClient())
        channel->queryAiStatus(m_watchedAiJob);
}

void SubtitleEditPage::onTimeUpdateTaskStatusResponsed(const QJsonObject& dataObj)
{
    // A multi-line translation rewrites the lines the event would reload; the next poll asks again.
    if (!m_multiLineTranslating)
        updateTask(dataObj);
}

void SubtitleEditPage::rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity,
                                          int currQuantity)
{
    if (topWidget && topWidget != this)
        topWidget->close();
    QString text;
    if (type == 2)
        text = QObject::tr("The current content needs to consume %1 character quota, but the "
                           "account quota is %2 character quota. The quota is insufficient. "
                           "Please go to the recharge center to recharge.");
    else if (type == 1 || type == 3 || type == 4)
        text = QObject::tr("The current content takes %1 minutes, but the account quota is %2 "
                           "minutes. The quota is insufficient. Please go to the recharge center "
                           "to recharge.");
    if (!text.isEmpty())
        text = text.arg(reqQuantity).arg(currQuantity);
    Common::MessageBoxRequest request;
    request.icon = QMessageBox::Information;
    request.title = tr("Insufficient account quota");
    request.text = text;
    request.buttons = {{tr("Recharge"), QMessageBox::RejectRole},
                       {tr("Got it"), QMessageBox::AcceptRole}};
    request.buttonWidth = 100;
    request.parent = this;
    if (m_host->messageBox(request) != kGotItButton)
        onRecharge(type);
}

void SubtitleEditPage::alertAiFunctionDisabled(QWidget* /*topWidget*/, int /*type*/)
{
    m_host->inform(tr("Your account has been disabled and cannot be used"), this);
}

QString SubtitleEditPage::mainHostUrl(GlobalSettings::SettingKey pathKey) const
{
    GlobalSettings* settings = GlobalSettings::instance();
    return settings->value(GlobalSettings::MainHost) + settings->value(pathKey);
}

void SubtitleEditPage::onRecharge(int type)
{
    emit switchTab(ZORVU::OnlineProcessTab);
    QString url;
    if (type == 0)
        url = mainHostUrl(GlobalSettings::RechargeUrl);
    else if (type >= 1 && type <= 4)
        url = mainHostUrl(GlobalSettings::RechargeTypeUrl).arg(type).arg(type);
    if (!url.isEmpty())
        emit navigate(url);
}

void SubtitleEditPage::onMyAccount()
{
    emit switchTab(ZORVU::OnlineProcessTab);
    const QString url = mainHostUrl(GlobalSettings::MyAccountUrl);
    if (!url.isEmpty())
        emit navigate(url);
}

void SubtitleEditPage::onMyTaskClicked()
{
    if (!checkLogin())
        return;
    emit navigate(GlobalSettings::instance()->value(GlobalSettings::MyTaskUrl));
    emit switchTab(ZORVU::OnlineProcessTab);
}

void SubtitleEditPage::onCustomerServiceClicked()
{
    QDesktopServices::openUrl(
        QUrl(GlobalSettings::instance()->value(GlobalSettings::CustomerServiceUrl)));
}

QString SubtitleEditPage::taskDetailUrl(qint64 taskId, const QString& taskName) const
{
    const QString base = GlobalSettings::instance()->value(GlobalSettings::TaskDetailUrl);
    if (base.isEmpty())
        return {};
    return base + QLatin1Char('/') + QString::number(taskId) + QStringLiteral("?taskName=")
        + QString::fromLatin1(QUrl::toPercentEncoding(taskName));
}

void SubtitleEditPage::onSwitchTaskDetailPage(qint64 taskId, const QString& taskName)
{
    const QString url = taskDetailUrl(taskId, taskName);
    QTimer::singleShot(kTaskDetailDelayMs, this, [this, url] {
        emit navigate(url);
        emit switchTab(ZORVU::OnlineProcessTab);
    });
}

void SubtitleEditPage::onBeginTranslateNotify(qint64 taskId, qint64 taskMemberId)
{
    emit switchTab(ZORVU::SubtitleEditTab);
    openTask(taskId, taskMemberId, true, {});
}

void SubtitleEditPage::onOpenTask(const QString& taskId)
{
    if (taskId.isEmpty())
        return;
    openTask(taskId.toLongLong(), -1, true, {});
}

void SubtitleEditPage::openUrl(const QString& url)
{
    emit switchTab(ZORVU::OnlineProcessTab);
    emit navigate(url);
}

void SubtitleEditPage::onOpenUrl(const QString& url)
{
    openUrl(url);
}
