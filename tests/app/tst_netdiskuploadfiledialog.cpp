/*
 * Checks a Qt file dialog adapted for choosing several files and folders at once for an upload.
 * The cases reach into the dialog's own child widgets and press its buttons from code, so it is
 * never shown or run modally. Each case builds a fresh dialog and shares nothing with the others.
 */
#include "Frames/cloud/netdiskuploadfiledialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

class TestNetDiskUploadFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void setUp();
    void acceptsSelectedFolders();
    void cancelRejects();
};

void TestNetDiskUploadFileDialog::setUp()
{
    NetDiskUploadFileDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString("Please select a file or folder"));
    // A native dialog would have no Qt views or button box to adapt, so the lookups below depend
    // on this option.
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);

    auto* listView = dialog.findChild<QListView*>("listView");
    QVERIFY(listView);
    // Both views list the same files, and the user can switch between them, so each needs multiple
    // selection.
    QCOMPARE(listView->selectionMode(), QAbstractItemView::ExtendedSelection);
    auto* treeView = dialog.findChild<QTreeView*>();
    QVERIFY(treeView);
    QCOMPARE(treeView->selectionMode(), QAbstractItemView::ExtendedSelection);

    auto* buttonBox = dialog.findChild<QDialogButtonBox*>("buttonBox");
    QVERIFY(buttonBox);
    const QList<QAbstractButton*> buttons = buttonBox->buttons();
    QCOMPARE(buttons.size(), 2);
    // Keyed by text, so the order of the buttons, which varies with the platform style, does not
    // matter.
    QMap<QString, QDialogButtonBox::ButtonRole> roles;
    for (QAbstractButton* button : buttons) {
        QVERIFY(qobject_cast<QPushButton*>(button));
        QCOMPARE(button->width(), 100);
        roles.insert(button->text(), buttonBox->buttonRole(button));
    }
    const QMap<QString, QDialogButtonBox::ButtonRole> expected = {
        {"Save to NetDisk", QDialogButtonBox::AcceptRole},
        {"Cancel", QDialogButtonBox::RejectRole},
    };
    QCOMPARE(roles, expected);
}

void TestNetDiskUploadFileDialog::acceptsSelectedFolders()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir().mkpath(root + "/one"));
    QVERIFY(QDir().mkpath(root + "/two"));

    NetDiskUploadFileDialog dialog;
    dialog.setDirectory(root);
    auto* listView = dialog.findChild<QListView*>("listView");
    QVERIFY(listView);
    auto* model = qobject_cast<QFileSystemModel*>(listView->model());
    QVERIFY(model);
    const QModelIndex rootIndex = model->index(root);
    // QFileSystemModel reads folders in the background, so the rows appear only later; selecting
    // before both are there could miss one.
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(rootIndex), 2, 10000);
    for (const char* name : {"one", "two"})
        listView->selectionModel()->select(model->index(root + "/" + name),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);

    QPushButton* save = nullptr;
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>("buttonBox")->buttons()) {
        if (button->text() == "Save to NetDisk")
            save = qobject_cast<QPushButton*>(button);
    }
    QVERIFY(save);
    save->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QStringList selected = dialog.selectedFiles();
    // The order of the selected files is not promised, so both sides are compared sorted.
    selected.sort();
    QCOMPARE(selected, QStringList({root + "/one", root + "/two"}));
}

void TestNetDiskUploadFileDialog::cancelRejects()
{
    NetDiskUploadFileDialog dialog;
    // A new dialog's result is already Rejected. Starting from Accepted makes the check fail if
    // Cancel is missing or does nothing.
    dialog.setResult(QDialog::Accepted);
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>("buttonBox")->buttons()) {
        if (button->text() == "Cancel")
            button->click();
    }
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestNetDiskUploadFileDialog)
#include "tst_netdiskuploadfiledialog.moc"
