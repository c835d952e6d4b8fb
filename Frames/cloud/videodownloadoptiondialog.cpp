#include "Frames/cloud/videodownloadoptiondialog.h"

#include "widgets/common_filechooser.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

VideoDownloadOptionDialog::VideoDownloadOptionDialog(qint64 taskId, QWidget* parent)
    : QDialog(parent)
    , m_taskId(taskId)
    , m_download(new QRadioButton(tr("Download the video from the cloud"), this))
    , m_localFile(new QRadioButton(tr("Use a video file on this computer"), this))
    , m_file(new QLineEdit(this))
{
    setWindowTitle(tr("Task video"));
    m_download->setObjectName(QStringLiteral("downloadRadio"));
    m_localFile->setObjectName(QStringLiteral("localFileRadio"));
    m_file->setObjectName(QStringLiteral("fileEdit"));
    m_download->setChecked(true);
    auto* browse = new QPushButton(tr("Browse"), this);
    connect(browse, &QPushButton::clicked, this, &VideoDownloadOptionDialog::chooseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file);
    fileRow->addWidget(browse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Task %1").arg(taskId), this));
    layout->addWidget(m_download);
    layout->addWidget(m_localFile);
    layout->addLayout(fileRow);
    layout->addWidget(buttons);
}

qint64 VideoDownloadOptionDialog::taskId() const
{
    return m_taskId;
}

void VideoDownloadOptionDialog::setVideoUrl(const QString& url)
{
    m_videoUrl = url;
}

int VideoDownloadOptionDialog::choice() const
{
    return m_localFile->isChecked() ? UseLocalFile : Download;
}

QString VideoDownloadOptionDialog::videoUrl() const
{
    return m_videoUrl;
}

QString VideoDownloadOptionDialog::targetFile() const
{
    return m_file->text();
}

void VideoDownloadOptionDialog::chooseFile()
{
    Common::FileChooserRequest request;
    request.kind = m_download->isChecked() ? Common::FileChooserRequest::SaveFile
                                           : Common::FileChooserRequest::OpenFile;
    request.parent = this;
    request.directory = m_file->text();
    const QStringList chosen = Common::execFileChooser(request);
    if (!chosen.isEmpty() && !chosen.constFirst().isEmpty())
        m_file->setText(chosen.constFirst());
}
