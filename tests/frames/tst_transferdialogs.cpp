/*
 * Drives two dialogs through their own widgets, found by object name, and checks what each shows
 * and keeps. The transfer error list is fed line by line and then closed or minimised; the
 * download dialog is given a folder and file names and then accepted, cancelled or browsed. The
 * tests share one temporary folder, set as the user data path before the first of them runs. The
 * download dialog's last folder outlives each dialog object, so the test that expects the starting
 * default has to run before any other accepts a folder.
 */
#include "Frames/cloud/filetransfernotifydialog.h"
#include "Frames/cloud/netdiskdownloadfiledialog.h"
#include "core/globalsettings.h"
#include "widgets/common_filechooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using GS = GlobalSettings;

// The error list of background transfers and the folder choice of a team-disk download.
class TestTransferDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void errorLinesArriveInOrder();
    void closingEmptiesTheList_data();
    void closingEmptiesTheList();
    void minimisedWindowStaysMinimised();
    void folderIsRememberedForTheRun();
    void namesFitOrEndInTheirCount_data();
    void namesFitOrEndInTheirCount();
    void browseReplacesTheFolder();

private:
    // Lives as long as the test object and is removed with it; the folders used as targets are
    // named beneath it.
    QTemporaryDir m_dir;
};

void TestTransferDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    GS::instance()->setValue(GS::UserDataPath, m_dir.path());
}

// A hidden dialog shows itself on the first error. Each error is a pair of file name and message,
// but the table's column 0 holds the message and column 1 is hidden.
void TestTransferDialogs::errorLinesArriveInOrder()
{
    FileTransferNotifyDialog dialog;
    QVERIFY(dialog.isHidden());
    dialog.onAppendErrorNotify("a.mp4", "first failed");
    QVERIFY(dialog.isVisible());
    dialog.onAppendErrorNotify("b.mp4", "second failed");
    using Line = QPair<QString, QString>;
    QCOMPARE(dialog.errors(), (QList<Line>{{"a.mp4", "first failed"}, {"b.mp4", "second failed"}}));
    auto* table = dialog.findChild<QTableWidget*>("tableWidget");
    QCOMPARE(table->item(1, 0)->text(), QString("second failed"));
    QVERIFY(table->isColumnHidden(1));
}

void TestTransferDialogs::closingEmptiesTheList_data()
{
    QTest::addColumn<bool>("byWindow");
    QTest::newRow("close button") << false;
    QTest::newRow("window close") << true;
}

// The dialog is used again after closing, so closing must hide it without destroying it. One error
// after the second append, not two, proves that the old line is gone.
void TestTransferDialogs::closingEmptiesTheList()
{
    QFETCH(bool, byWindow);
    FileTransferNotifyDialog dialog;
    dialog.onAppendErrorNotify("a.mp4", "failed");
    if (byWindow)
        dialog.close();
    else
        dialog.findChild<QPushButton*>("closeButton")->click();
    QVERIFY(dialog.isHidden());
    QVERIFY(dialog.errors().isEmpty());
    dialog.onAppendErrorNotify("b.mp4", "again");
    QCOMPARE(dialog.errors().size(), 1);
}

// Appending shows a hidden dialog, but must not restore a minimised one. Minimising is not closing
// either: the first error stays, which makes two.
void TestTransferDialogs::minimisedWindowStaysMinimised()
{
    FileTransferNotifyDialog dialog;
    dialog.onAppendErrorNotify("a.mp4", "failed");
    dialog.showMinimized();
    dialog.onAppendErrorNotify("b.mp4", "again");
    QVERIFY(dialog.isMinimized());
    QCOMPARE(dialog.errors().size(), 2);
}

void TestTransferDialogs::folderIsRememberedForTheRun()
{
    const QString target = m_dir.filePath("work");
    QDir().mkpath(target);
    {
        // The inner scope destroys this dialog before the second is built, so the folder can only
        // reach the second from outside the object.
        NetDiskDownloadFileDialog first;
        QCOMPARE(first.findChild<QLineEdit*>("lineEdit")->text(), m_dir.path());
        // The blanks around the path must be trimmed, both for the target and for what is
        // remembered.
        first.findChild<QLineEdit*>("lineEdit")->setText("  " + target + " ");
        QCOMPARE(first.targetFolder(), target);
        first.findChild<QPushButton*>("downloadButton")->click();
        QCOMPARE(first.result(), int(QDialog::Accepted));
    }
    NetDiskDownloadFileDialog second;
    QCOMPARE(second.findChild<QLineEdit*>("lineEdit")->text(), target);
    // A chroot's folders lie on no volume the system lists; the label then stays as it was.
    const QStorageInfo volume(target);
    if (volume.isValid())
        QVERIFY(second.findChild<QLabel*>("freeSpaceLabel")->text().startsWith(volume.rootPath() + " disk remaining space: "));
    // A cancelled dialog must leave the remembered folder alone, whatever was typed into it.
    second.findChild<QLineEdit*>("lineEdit")->setText("/elsewhere");
    second.findChild<QPushButton*>("cancelButton")->click();
    QCOMPARE(second.result(), int(QDialog::Rejected));
    QCOMPARE(NetDiskDownloadFileDialog::lastFolder(), target);
}

void TestTransferDialogs::namesFitOrEndInTheirCount_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("elided");

    QTest::newRow("two short names") << QStringList({"a.mp4", "b.srt"}) << false;
    QStringList many;
    // Ten names of 32 characters, two of 33 and 11 slashes join to 397 characters, too long for
    // the label.
    for (int i = 0; i < 12; ++i)
        many << QString("a long episode name number %1.mp4").arg(i);
    QTest::newRow("twelve long names") << many << true;
}

void TestTransferDialogs::namesFitOrEndInTheirCount()
{
    QFETCH(QStringList, names);
    QFETCH(bool, elided);
    NetDiskDownloadFileDialog dialog;
    dialog.show();
    // The size is in bytes and divided by 1024 twice: 3145728 gives "3.00MB".
    dialog.setFileInfo(names, 3 * 1024 * 1024);
    auto* label = dialog.findChild<QLabel*>("fnamesLabel");
    if (elided) {
        QVERIFY(label->text().endsWith(QString("%1 files").arg(names.size())));
        QVERIFY(label->text().contains(QChar(0x2026)));
        QVERIFY(label->toolTip().contains('\n'));
    } else {
        QCOMPARE(label->text(), names.join('/'));
    }
    // Without its line breaks the tooltip must equal the full joined list, so nothing elided in
    // the label is lost. toolTip() returns a copy, so removing them leaves the label unchanged.
    QCOMPARE(label->toolTip().remove('\n'), names.join('/'));
    QCOMPARE(dialog.findChild<QLabel*>("fileSizeLabel")->text(), QString("File size: 3.00MB"));
}

void TestTransferDialogs::browseReplacesTheFolder()
{
    QList<Common::FileChooserRequest> asked;
    QStringList answer{m_dir.filePath("chosen")};
    // The handler stands in for the real folder chooser and holds both locals by reference, so
    // changing answer later changes its next reply.
    Common::setFileChooserHandler([&](const Common::FileChooserRequest& request) {
        asked << request;
        return answer;
    });
    NetDiskDownloadFileDialog dialog;
    dialog.findChild<QPushButton*>("browseButton")->click();
    QCOMPARE(dialog.targetFolder(), m_dir.filePath("chosen"));
    QCOMPARE(asked.first().kind, Common::FileChooserRequest::Folder);
    QCOMPARE(asked.first().caption, QString("Select a dir"));
    QVERIFY(asked.first().directory.isEmpty());
    // An empty answer is a choice without a result; the folder picked before must stay.
    answer.clear();
    dialog.findChild<QPushButton*>("browseButton")->click();
    QCOMPARE(dialog.targetFolder(), m_dir.filePath("chosen"));
    Common::setFileChooserHandler({});
}

QTEST_MAIN(TestTransferDialogs)
#include "tst_transferdialogs.moc"
