#include "Frames/cloud/taskcloudfiledialog.h"

#include "core/common_files.h"
#include "core/common_format.h"
#include "core/globalsettings.h"
#include "net/serverrequest_requests.h"

#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtDebug>

TaskCloudFileDialog::TaskCloudFileDialog(qint64 taskId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_taskId(taskId)
{
    buildForm();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/task_cloud_file.qss"), QStringLiteral("UTF-8")));
    query();
}

void TaskCloudFileDialog::buildForm()
{
    setObjectName(QStringLiteral("TaskCloudFileDialog"));
    setWindowTitle(tr("cloud file"));
    resize(627, 112);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto* caption = new QLabel(tr("Video:"), this);
    caption->setObjectName(QStringLiteral("label_2"));
    m_nameLabel = new QLabel(QStringLiteral("xxx.mkv"), this);
    m_nameLabel->setObjectName(QStringLiteral("videoLabel"));
    m_timeLabel = new QLabel(QStringLiteral("2018-1-1 12:00:00 upload"), this);
    m_timeLabel->setObjectName(QStringLiteral("videoUploadTimeLabel"));
    m_timeLabel->setMaximumWidth(300);
    m_sizeLabel = new QLabel(QStringLiteral("200M"), this);
    m_sizeLabel->setObjectName(QStringLiteral("videoSizeLabel"));
    m_sizeLabel->setMaximumWidth(80);
    m_uploadButton = new QPushButton(tr("upload"), this);
    m_uploadButton->setObjectName(QStringLiteral("videoUploadButton"));
    m_downloadButton = new QPushButton(tr("download"), this);
    m_downloadButton->setObjectName(QStringLiteral("videoDownloadButton"));
    QWidget* row[] = {caption, m_nameLabel, m_timeLabel, m_sizeLabel, m_uploadButton, m_downloadButton};
    for (int column = 0; column < 6; ++column)
        grid->addWidget(row[column], 0, column);
    for (QPushButton* button : {m_uploadButton, m_downloadButton})
        button->setFixedSize(90, 30);
    connect(m_uploadButton, &QPushButton::clicked, this, &TaskCloudFileDialog::on_videoUploadButton_clicked);
    connect(m_downloadButton, &QPushButton::clicked, this, &TaskCloudFileDialog::on_videoDownloadButton_clicked);
}

qint64 TaskCloudFileDialog::taskId() const
{
    return m_taskId;
}

QString TaskCloudFileDialog::userDataFile(const QString& name)
{
    QString safe = Common::safeFileName(name);
    if (safe.isEmpty())
        safe = QStringLiteral("video");
    const QString folder = GlobalSettings::instance()->value(GlobalSettings::UserDataPath);
    return folder + QLatin1Char('/') + safe;
}

void TaskCloudFileDialog::query()
{
    for (QLabel* label : {m_nameLabel, m_timeLabel, m_sizeLabel})
        label->clear();
    m_uploadButton->setEnabled(false);
    m_downloadButton->setEnabled(false);
    QPointer<TaskCloudFileDialog> self(this);
    ServerRequest::querySubtitleAndVideo(
        m_taskId,
        [self](const QJsonDocument& reply) {
            if (self)
                self->showVideo(reply.object().value(QStringLiteral("data")).toObject());
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::querySubtitleAndVideo error" << code << message;
        });
}

void TaskCloudFileDialog::showVideo(const QJsonObject& data)
{
    m_uploadButton->setEnabled(true);
    m_downloadButton->setEnabled(true);
    m_videoName = data.value(QStringLiteral("videoName")).toString();
    m_videoUrl = data.value(QStringLiteral("video")).toString();
    if (m_videoName.isEmpty()) {
        m_nameLabel->setText(tr("<empty>"));
        return;
    }
    m_nameLabel->setText(m_videoName);
    const qint64 uploaded = data.value(QStringLiteral("videoUploadTime")).toVariant().toLongLong();
    m_timeLabel->setText(tr("%1 upload").arg(QDateTime::fromMSecsSinceEpoch(uploaded).toString(
        QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    m_sizeLabel->setText(Common::formatFileSize(data.value(QStringLiteral("videoSize")).toVariant().toLongLong()));
}

void TaskCloudFileDialog::on_videoDownloadButton_clicked()
{
    if (!m_videoUrl.isEmpty())
        emit downloadVideo(m_videoUrl, userDataFile(m_videoName), m_taskId);
}

void TaskCloudFileDialog::on_videoUploadButton_clicked()
{
    emit uploadVideo(m_taskId, -1, false);
}
