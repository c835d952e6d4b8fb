#include "Frames/cloud/netdiskdownloadfiledialog.h"

#include "widgets/common_filechooser.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

NetDiskDownloadFileDialog::NetDiskDownloadFileDialog(QWidget* parent)
    : QDialog(parent)
    , m_names(new QListWidget(this))
    , m_size(new QLabel(this))
    , m_folder(new QLineEdit(this))
{
    setWindowTitle(tr("Download"));
    m_folder->setObjectName(QStringLiteral("folderEdit"));
    m_folder->setText(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    auto* browse = new QPushButton(tr("Browse"), this);
    connect(browse, &QPushButton::clicked, this, &NetDiskDownloadFileDialog::chooseFolder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder);
    folderRow->addWidget(browse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_names);
    layout->addWidget(m_size);
    layout->addLayout(folderRow);
    layout->addWidget(buttons);
}

void NetDiskDownloadFileDialog::setFileNames(const QStringList& names)
{
    m_names->clear();
    m_names->addItems(names);
}

void NetDiskDownloadFileDialog::setTotalSize(qint64 bytes)
{
    m_size->setText(tr("Total size: %1").arg(QLocale().formattedDataSize(bytes)));
}

QString NetDiskDownloadFileDialog::targetFolder() const
{
    return m_folder->text();
}

void NetDiskDownloadFileDialog::chooseFolder()
{
    Common::FileChooserRequest request;
    request.kind = Common::FileChooserRequest::Folder;
    request.parent = this;
    request.directory = m_folder->text();
    const QStringList chosen = Common::execFileChooser(request);
    if (!chosen.isEmpty() && !chosen.constFirst().isEmpty())
        m_folder->setText(chosen.constFirst());
}
