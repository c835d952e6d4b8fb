#include "Frames/cloud/prepareaitransdialog.h"

#include "net/blockingrequest.h"
#include "net/serverrequest_requests.h"
#include "widgets/common_boxes.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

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
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("createTask"),
        [&](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::createTask(taskName(), sourceLanguage(), dest,
                                      dest != QLatin1String("-1"), -1, QString(), serialNo,
                                      false, accentKey(), success, failure);
        },
        m_waitLimitMs);
    const qint64 taskId =
        answer.reply.object().value(QStringLiteral("data")).toVariant().toLongLong();
    if (answer.succeeded && taskId > 0) {
        m_createdTaskId = taskId;
        return true;
    }
    const QString text = answer.text.isEmpty()
        ? QCoreApplication::translate("SubtitleEditPage", "Network abnormal, please try again later")
        : answer.text;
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
