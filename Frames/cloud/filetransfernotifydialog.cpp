#include "Frames/cloud/filetransfernotifydialog.h"

#include <QListWidget>
#include <QVBoxLayout>

FileTransferNotifyDialog::FileTransferNotifyDialog(QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setWindowTitle(tr("Transfer errors"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
}

QList<QPair<QString, QString>> FileTransferNotifyDialog::errors() const
{
    return m_errors;
}

void FileTransferNotifyDialog::onAppendErrorNotify(const QString& name, const QString& desc)
{
    m_errors << qMakePair(name, desc);
    m_list->addItem(name + QLatin1String(": ") + desc);
}
