#include "Frames/cloud/uploadclouddialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

UploadCloudDialog::UploadCloudDialog(int /*role*/, const QString& subtitleFile,
                                     const QString& /*videoFile*/, QWidget* parent)
    : QDialog(parent)
    , m_uploadSubtitle(new QCheckBox(tr("Upload subtitle"), this))
{
    setWindowTitle(tr("Upload to cloud"));
    m_uploadSubtitle->setObjectName(QStringLiteral("uploadSubtitleCheckBox"));
    m_uploadSubtitle->setEnabled(!subtitleFile.isEmpty());
    m_uploadSubtitle->setChecked(!subtitleFile.isEmpty() && QFileInfo::exists(subtitleFile));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Upload video file and  create a new task "), this));
    layout->addWidget(m_uploadSubtitle);
    layout->addWidget(buttons);
}

bool UploadCloudDialog::isUploadSubtitleChecked() const
{
    return m_uploadSubtitle->isChecked();
}

int UploadCloudDialog::mode() const
{
    return 0;
}
