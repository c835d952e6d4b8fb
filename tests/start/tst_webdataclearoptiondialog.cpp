/*
 * Drives the dialog through its child widgets, found by object name, and checks the flags it
 * reports, its accept and reject signals and the size quoted in the cache checkbox. The size cases
 * fill the folder at GlobalSettings::webCachePath() first and construct the dialog afterwards. Qt
 * Test runs cleanup() after each data row, so files written for one row do not add to the next
 * row's total.
 */
#include "Frames/start/webdataclearoptiondialog.h"

#include "core/globalsettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

void writeCacheFile(const QString& name, int bytes)
{
    const QString folder = GlobalSettings::webCachePath();
    // Creates the cache folder and its sub-folder in one go; QFile::open() makes no directories,
    // so both "a" and "sub/b" depend on this.
    QDir().mkpath(folder + "/sub");
    QFile file(folder + "/" + name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(QByteArray(bytes, 'x')), qint64(bytes));
}

QString cacheCheckText()
{
    // The dialog is never shown here, so the size must already be in the text once the constructor
    // returns; write the cache files before calling this.
    WebDataClearOptionDialog dialog;
    return dialog.findChild<QCheckBox*>("clearWebCacheCheck")->text();
}

QString expectedCacheText(const QString& size)
{
    return QString("Clear image and file cache(you can release %1. It will be slow when start next "
                   "time)")
        .arg(size);
}

} // namespace

class TestWebDataClearOptionDialog : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void clearFlags_data();
    void clearFlags();
    void closeRejects();
    void cacheSizeText_data();
    void cacheSizeText();
    void missingCacheIsZero();
};

void TestWebDataClearOptionDialog::cleanup()
{
    QDir(GlobalSettings::webCachePath()).removeRecursively();
}

void TestWebDataClearOptionDialog::clearFlags_data()
{
    QTest::addColumn<bool>("storage");
    QTest::addColumn<bool>("cache");
    QTest::addColumn<int>("flags");
    // Storage contributes 1 and cache 2, so both together give 3.
    QTest::newRow("defaults") << true << true << 3;
    QTest::newRow("storage only") << true << false << 1;
    QTest::newRow("cache only") << false << true << 2;
    QTest::newRow("none") << false << false << 0;
}

void TestWebDataClearOptionDialog::clearFlags()
{
    QFETCH(bool, storage);
    QFETCH(bool, cache);
    QFETCH(int, flags);
    WebDataClearOptionDialog dialog;
    auto* storageCheck = dialog.findChild<QCheckBox*>("clearWebStorageCheck");
    auto* cacheCheck = dialog.findChild<QCheckBox*>("clearWebCacheCheck");
    // Both boxes must start checked, because the clicks below toggle: a box that started unchecked
    // would be switched on instead of off.
    QVERIFY(storageCheck->isChecked());
    QVERIFY(cacheCheck->isChecked());
    if (!storage)
        QTest::mouseClick(storageCheck, Qt::LeftButton);
    if (!cache)
        QTest::mouseClick(cacheCheck, Qt::LeftButton);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.clearFlags(), flags);
}

void TestWebDataClearOptionDialog::closeRejects()
{
    WebDataClearOptionDialog dialog;
    QCOMPARE(dialog.windowTitle(), "Web data clear option");
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    dialog.show();
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    // QDialog turns closing into a rejection only while it is visible, hence the show() before it.
    dialog.close();
    QCOMPARE(rejected.count(), 1);

    // close() has hidden the dialog, so it is shown again; the same spy keeps counting, which
    // makes the expected total 2.
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    QCOMPARE(rejected.count(), 2);
}

void TestWebDataClearOptionDialog::cacheSizeText_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("shown");
    // 1023 and 1024 sit on either side of the switch from plain bytes to KB; 1536 / 1024 shows the
    // two decimals, 1.50.
    QTest::newRow("1023") << 1023 << "1023B";
    QTest::newRow("1024") << 1024 << "1.00KB";
    QTest::newRow("1536") << 1536 << "1.50KB";
    QTest::newRow("1 MiB") << 1024 * 1024 << "1.00MB";
}

// Split over two files, one in a sub-folder: the size counts everything below the folder.
void TestWebDataClearOptionDialog::cacheSizeText()
{
    QFETCH(int, bytes);
    QFETCH(QString, shown);
    writeCacheFile("a", bytes / 2);
    // Subtracting keeps odd totals exact: 1023 splits into 511 and 512.
    writeCacheFile("sub/b", bytes - bytes / 2);
    QCOMPARE(cacheCheckText(), expectedCacheText(shown));
}

void TestWebDataClearOptionDialog::missingCacheIsZero()
{
    // Guards the precondition: a folder left over from before this run would make the "0B" check
    // meaningless.
    QVERIFY(!QFileInfo::exists(GlobalSettings::webCachePath()));
    QCOMPARE(cacheCheckText(), expectedCacheText("0B"));
}

QTEST_MAIN(TestWebDataClearOptionDialog)
#include "tst_webdataclearoptiondialog.moc"
