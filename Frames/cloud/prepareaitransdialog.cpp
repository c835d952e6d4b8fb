#include "Frames/cloud/prepareaitransdialog.h"

#include "core/mediatask.h"
#include "net/serverrequest_requests.h"
#include "widgets/common_boxes.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtDebug>

#include <memory>

PrepareAITransDialog::PrepareAITransDialog(const QString& videoPath, int minutes,
                                           QWidget* parent)
    : QWidget(parent)
    , m_minutes(minutes)
{
    auto* layout = new QFormLayout(this);
    m_nameEdit = new QLineEdit(QFileInfo(videoPath).completeBaseName(), this);
    m_nameEdit->setObjectName(QStringLiteral("taskNameEdit"));
    m_accentEdit = new QLineEdit(this);
    m_accentEdit->setObjectName(QStringLiteral("accentEdit"));
    m_destEdit = new QLineEdit(this);
    m_destEdit->setObjectName(QStringLiteral("destLanguageEdit"));
    m_costLabel = new QLabel(this);
    m_costLabel->setObjectName(QStringLiteral("costLabel"));
    layout->addRow(tr("Task name"), m_nameEdit);
    layout->addRow(tr("Accent"), m_accentEdit);
    layout->addRow(tr("Translate into"), m_destEdit);
    layout->addRow(tr("Cost"), m_costLabel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &PrepareAITransDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrepareAITransDialog::reject);
    layout->addRow(buttons);
}

void PrepareAITransDialog::setVideoMd5(const QString& md5)
{
    m_videoMd5 = md5;
}

void PrepareAITransDialog::refreshCost()
{
    m_costLabel->setText(tr("%1 minute").arg(m_minutes));
}

QString PrepareAITransDialog::taskName() const
{
    return m_nameEdit->text().trimmed();
}

QString PrepareAITransDialog::accentKey() const
{
    return m_accentEdit->text().trimmed();
}

// The accent key names the language spoken before its region, as "en-US".
QString PrepareAITransDialog::sourceLanguage() const
{
    return accentKey().section(QLatin1Char('-'), 0, 0);
}

QString PrepareAITransDialog::destLanguage() const
{
    const QString dest = m_destEdit->text().trimmed();
    return dest.isEmpty() || dest == sourceLanguage() ? QStringLiteral("-1") : dest;
}

bool PrepareAITransDialog::createTask(const QString& serialNo)
{
    const QString dest = destLanguage();
    auto failure = std::make_shared<QString>();
    auto taskId = std::make_shared<qint64>(-1);
    int code = 1;
    const bool inTime = MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater>) {
            // A reply after the wait gave up finds no loop.
            QPointer<QEventLoop> target(&loop);
            ServerRequest::createTask(
                taskName(), sourceLanguage(), dest, dest != QLatin1String("-1"), -1, QString(),
                serialNo, false, accentKey(),
                [target, taskId](const QJsonDocument& reply) {
                    *taskId = reply.object().value(QStringLiteral("data")).toVariant().toLongLong();
                    if (target)
                        target->exit(*taskId > 0 ? 0 : 1);
                },
                [target, failure](int error, const QString& message) {
                    qDebug() << "ServerRequest::createTask error" << error << message;
                    *failure = message;
                    if (target)
                        target->exit(1);
                });
        },
        m_waitLimitMs, &code);
    if (inTime && code == 0) {
        m_createdTaskId = *taskId;
        return true;
    }
    const QString text = failure->isEmpty()
        ? QCoreApplication::translate("SubtitleEditPage", "Network abnormal, please try again later")
        : *failure;
    Common::execMessageBox(Common::informationRequest(
        text, QCoreApplication::translate("Common", "OK"), this, QString()));
    return false;
}

qint64 PrepareAITransDialog::createdTaskId() const
{
    return m_createdTaskId;
}

void PrepareAITransDialog::setServerWaitLimit(int ms)
{
    m_waitLimitMs = ms;
}
