#include "Frames/start/messagepopup.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "net/serverrequest_requests.h"

#include <QCursor>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

constexpr int kForwardRole = 5000;
constexpr int kPageSize = 20;

QString queryItem(const QString& forward, const QString& name)
{
    return QUrlQuery(QUrl(forward).query()).queryItemValue(name, QUrl::FullyDecoded);
}

QString host(GlobalSettings::SettingKey key)
{
    return GlobalSettings::instance()->value(key);
}

QString taskDetailAddress(const QString& forward)
{
    static const QRegularExpression tags(QStringLiteral("<.+?>"));
    QString address = host(GlobalSettings::WorkHost) + QStringLiteral("/#/son-task-details/")
                      + queryItem(forward, QStringLiteral("taskId"));
    const QString taskName = queryItem(forward, QStringLiteral("taskName")).remove(tags);
    if (!taskName.isEmpty())
        address += QStringLiteral("?taskName=") + QString::fromLatin1(QUrl::toPercentEncoding(taskName));
    return address;
}

QString memberHomeAddress()
{
    const GlobalSettings* settings = GlobalSettings::instance();
    const QString mid = QString::number(settings->memberId);
    switch (settings->memberRole) {
    case 0:
    case 1:
        return host(GlobalSettings::MainHost) + QStringLiteral("/html/userhome/index-unit.html?mid=") + mid;
    case 2:
    case 3:
    case 4:
        return host(GlobalSettings::MainHost) + QStringLiteral("/html/userhome/index-company.html?mid=") + mid;
    default:
        return QString();
    }
}

QString orderAddress(const QString& forward, const QString& page)
{
    return host(GlobalSettings::WorkHost) + page + queryItem(forward, QStringLiteral("orderId"))
           + QStringLiteral("?name=") + queryItem(forward, QStringLiteral("orderNum"));
}

} // namespace

MessagePopup::MessagePopup(QWidget* parent) : QMenu(parent)
{
    setUpForm();
    setWindowFlags(Qt::Popup);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/message_dialog.qss")));
}

void MessagePopup::setUpForm()
{
    setObjectName(QStringLiteral("MessagePopup"));
    setFixedSize(360, 425);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* borderFrame = new QFrame(this);
    borderFrame->setObjectName(QStringLiteral("borderFrame"));
    outer->addWidget(borderFrame);
    auto* layout = new QVBoxLayout(borderFrame);
    m_listWidget = new QListWidget(borderFrame);
    m_listWidget->setObjectName(QStringLiteral("listWidget"));
    layout->addWidget(m_listWidget);
    auto* buttons = new QHBoxLayout;
    auto* viewMore = new QPushButton(tr("view more"), borderFrame);
    viewMore->setObjectName(QStringLiteral("clickViewButton"));
    auto* readAll = new QPushButton(tr("read all"), borderFrame);
    readAll->setObjectName(QStringLiteral("readAllButton"));
    buttons->addWidget(viewMore);
    buttons->addStretch();
    buttons->addWidget(readAll);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
}

QString MessagePopup::forwardAddress(const QString& forward)
{
    if (forward.contains(QLatin1String("bussi/detail")))
        return taskDetailAddress(forward);
    if (forward.contains(QLatin1String("practise/detail")))
        return host(GlobalSettings::MainHost) + QStringLiteral("/html/practice/detail.html?isInvite=1");
    if (forward.contains(QLatin1String("member/acert")) || forward.contains(QLatin1String("member/cert")))
        return host(GlobalSettings::WorkHost) + QStringLiteral("/#/account/base-info");
    if (forward.contains(QLatin1String("member/detail")))
        return memberHomeAddress();
    if (forward.contains(QLatin1String("dailyOrder/detail")))
        return orderAddress(forward, QStringLiteral("/#/quick-translation-details/"));
    if (forward.contains(QLatin1String("proOrder/detail")))
        return orderAddress(forward, QStringLiteral("/#/professional-translation-details/"));
    qDebug().noquote() << "Invalid forward" << forward;
    return QString();
}

void MessagePopup::on_listWidget_itemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString address = forwardAddress(item->data(kForwardRole).toString());
    if (!address.isEmpty())
        emit tryOpenUrl(address);
    close();
}

void MessagePopup::on_clickViewButton_clicked(bool checked)
{
    Q_UNUSED(checked)
    emit tryOpenUrl(GlobalSettings::instance()->value(GlobalSettings::SystemNoticeUrl));
    close();
}

void MessagePopup::on_readAllButton_clicked()
{
    QPointer<MessagePopup> self(this);
    ServerRequest::readAllMsgs(
        [self](const QJsonDocument&) {
            qDebug() << "ServerRequest::readAllMsgs ok";
            if (self)
                emit self->readAllActionDone();
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::readAllMsgs error" << code << message;
        });
    close();
}

void MessagePopup::showEvent(QShowEvent* event)
{
    QMenu::showEvent(event);
    move(QCursor::pos().x() - width(), y());
    m_listWidget->clear();
    QPointer<MessagePopup> self(this);
    ServerRequest::queryMessageDetail(
        kPageSize,
        [self](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::queryMessageDetail ok";
            if (self)
                self->addMessages(reply);
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::queryMessageDetail error" << code << message;
        });
}

void MessagePopup::addMessages(const QJsonDocument& reply)
{
    const QJsonArray messages = reply.object().value("data").toObject().value("list").toArray();
    for (int i = 0; i < messages.size() && i < kPageSize; ++i) {
        const QJsonObject message = messages.at(i).toObject();
        auto* item = new QListWidgetItem(message.value("title").toString(), m_listWidget);
        item->setData(kForwardRole, message.value("forward").toString());
        item->setSizeHint(QSize(120, 36));
        item->setTextAlignment(Qt::AlignVCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
}
