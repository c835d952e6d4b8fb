#include "Frames/cloud/createtasksforprojectdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CreateTasksForProjectDialog::CreateTasksForProjectDialog(QWidget* parent)
    : QDialog(parent)
    , m_label(new QLabel(this))
{
    setWindowTitle(tr("Create tasks"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(buttons);
}

void CreateTasksForProjectDialog::setProjectId(qint64 projectId)
{
    m_projectId = projectId;
    m_label->setText(tr("Project %1").arg(projectId));
}

void CreateTasksForProjectDialog::setLanguagePair(int languagePair)
{
    m_languagePair = languagePair;
}

qint64 CreateTasksForProjectDialog::projectId() const
{
    return m_projectId;
}

int CreateTasksForProjectDialog::languagePair() const
{
    return m_languagePair;
}
