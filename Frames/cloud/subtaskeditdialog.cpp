#include "Frames/cloud/subtaskeditdialog.h"

#include "Frames/cloud/taskform.h"
#include "core/common_files.h"
#include "media/common_mediafiles.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

SubTaskEditDialog::SubTaskEditDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    buildForm();
    m_dropProxy = new DragDropProxy(this);
    m_dropProxy->setTarget(this);
    connect(m_dropProxy, &DragDropProxy::dropTriggered, this, &SubTaskEditDialog::onDrop);
}

void SubTaskEditDialog::buildForm()
{
    setObjectName(QStringLiteral("SubTaskEditDialog"));
    setWindowTitle(tr("Sub task edit"));
    resize(648, 165);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_nameEdit = TaskForm::lineEdit(QStringLiteral("subTaskNameEdit"), this);
    m_videoEdit = TaskForm::lineEdit(QStringLiteral("videoEdit"), this);
    m_subtitleEdit = TaskForm::lineEdit(QStringLiteral("subtitleEdit"), this);
    auto* videoBrowse = Common::folderButton("videoBrowseButton", this);
    auto* subtitleBrowse = Common::folderButton("subtitleBrowseButton", this);
    grid->addWidget(new QLabel(tr("Sub task name"), this), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(new QLabel(tr("Video"), this), 1, 0);
    grid->addWidget(m_videoEdit, 1, 1);
    grid->addWidget(videoBrowse, 1, 2);
    grid->addWidget(new QLabel(tr("Subtitle"), this), 2, 0);
    grid->addWidget(m_subtitleEdit, 2, 1);
    grid->addWidget(subtitleBrowse, 2, 2);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = TaskForm::fixedButton(QStringLiteral("okButton"), tr("Ok"), 80, this);
    auto* cancel = TaskForm::fixedButton(QStringLiteral("cancelButton"), tr("Cancel"), 80, this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(videoBrowse, &QPushButton::clicked, this, &SubTaskEditDialog::on_videoBrowseButton_clicked);
    connect(subtitleBrowse, &QPushButton::clicked, this, &SubTaskEditDialog::on_subtitleBrowseButton_clicked);
    connect(ok, &QPushButton::clicked, this, &SubTaskEditDialog::on_okButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &SubTaskEditDialog::on_cancelButton_clicked);
}

void SubTaskEditDialog::setSubTask(const SubTask& subTask)
{
    m_subTask = subTask;
    m_nameEdit->setText(subTask.name);
    m_videoEdit->setText(subTask.video);
    m_subtitleEdit->setText(subTask.subtitle);
}

SubTaskEditDialog::SubTask SubTaskEditDialog::subTask() const
{
    return m_subTask;
}

void SubTaskEditDialog::on_okButton_clicked()
{
    m_subTask.name = m_nameEdit->text().trimmed();
    m_subTask.video = m_videoEdit->text().trimmed();
    m_subTask.subtitle = m_subtitleEdit->text().trimmed();
    if (m_subTask.name.isEmpty()) {
        Common::informationBox(tr("The task name should not be empty!"),
                               QCoreApplication::translate("Common", "OK"), this);
        return;
    }
    accept();
}

void SubTaskEditDialog::on_cancelButton_clicked()
{
    reject();
}

void SubTaskEditDialog::browseInto(QLineEdit* edit, const char* filterKey)
{
    const QString file = Common::getOpenFileName(this, QString(), QString(), Common::fileFilter(filterKey));
    if (!file.isEmpty())
        edit->setText(QDir::toNativeSeparators(file));
}

void SubTaskEditDialog::on_videoBrowseButton_clicked()
{
    browseInto(m_videoEdit, "VideoFileFilter");
}

void SubTaskEditDialog::on_subtitleBrowseButton_clicked()
{
    browseInto(m_subtitleEdit, "SrtAssFileFilter");
}

void SubTaskEditDialog::onDrop(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    const QString file = QDir::toNativeSeparators(urls.first().toLocalFile());
    if (Common::isVideoFile(file))
        m_videoEdit->setText(file);
    else if (Common::isSrtAssOrProjectFile(file))
        m_subtitleEdit->setText(file);
}
