#include "Frames/cloud/netdiskuploadfiledialog.h"

#include "core/common_files.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QListView>
#include <QPushButton>
#include <QTreeView>

NetDiskUploadFileDialog::NetDiskUploadFileDialog(QWidget* parent)
    : QFileDialog(parent, QString(), QString(), QString())
{
    setStyleSheet(Common::readTextFile(":/qss/NetDiskUploadFileDialog.qss"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Please select a file or folder"));
    // The dialog's own views are reconfigured below; a native dialog has none.
    setOption(QFileDialog::DontUseNativeDialog, true);

    if (auto* listView = findChild<QListView*>("listView"))
        listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (auto* treeView = findChild<QTreeView*>())
        treeView->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* buttonBox = findChild<QDialogButtonBox*>("buttonBox");
    if (!buttonBox)
        return;
    buttonBox->clear();
    buttonBox->addButton(tr("Save to NetDisk"), QDialogButtonBox::AcceptRole)->setFixedWidth(100);
    buttonBox->addButton(tr("Cancel"), QDialogButtonBox::RejectRole)->setFixedWidth(100);
    // The file dialog's own accept refuses folders (it opens them); the upload takes both.
    disconnect(buttonBox, SIGNAL(accepted()), this, SLOT(accept()));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &NetDiskUploadFileDialog::onChiose);
}

void NetDiskUploadFileDialog::onChiose()
{
    QDialog::accept();
}
