#include "Frames/cloud/taskcloudfiledialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TaskCloudFileDialog::TaskCloudFileDialog(qint64 taskId, QWidget* parent)
    : QDialog(parent)
    , m_taskId(taskId)
{
    setWindowTitle(tr("Cloud files"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Task %1").arg(taskId), this));
    layout->addWidget(buttons);
}

qint64 TaskCloudFileDialog::taskId() const
{
    return m_taskId;
}
