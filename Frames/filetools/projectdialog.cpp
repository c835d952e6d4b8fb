#include "Frames/filetools/projectdialog.h"

#include "core/globalsettings.h"
#include "core/localstorage.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kEditStage = 2;
} // namespace

ProjectDialog::ProjectDialog(GlobalSettings* settings, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setWindowTitle(tr("Open project"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("projectList"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    m_removeButton = buttons->addButton(tr("Remove"), QDialogButtonBox::ActionRole);
    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        m_projectId = selectedId();
        if (m_projectId != -1)
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_removeButton, &QPushButton::clicked, this, &ProjectDialog::removeSelected);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        m_projectId = selectedId();
        if (m_projectId != -1)
            accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    fillList();
}

int ProjectDialog::projectId() const
{
    return m_projectId;
}

void ProjectDialog::fillList()
{
    m_list->clear();
    LocalStorage* storage = m_settings ? m_settings->localStorage() : nullptr;
    if (!storage)
        return;
    QList<LocalStorage::ProjectItem> projects = storage->localProjects(kEditStage);
    std::stable_sort(projects.begin(), projects.end(),
                     [](const LocalStorage::ProjectItem& a, const LocalStorage::ProjectItem& b) {
                         return a.lastModifiedTime > b.lastModifiedTime;
                     });
    for (const LocalStorage::ProjectItem& project : qAsConst(projects)) {
        const QString name = project.name.isEmpty() ? project.subtitleFile : project.name;
        auto* item = new QListWidgetItem(name, m_list);
        item->setToolTip(project.subtitleFile);
        item->setData(Qt::UserRole, project.id);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

int ProjectDialog::selectedId() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void ProjectDialog::removeSelected()
{
    const int id = selectedId();
    LocalStorage* storage = m_settings ? m_settings->localStorage() : nullptr;
    if (id == -1 || !storage)
        return;
    storage->removeProject(id);
    delete m_list->currentItem();
    emit projectRemoved(id);
}
