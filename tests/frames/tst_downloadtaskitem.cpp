/*
 * Puts single download rows through their life against a local fake file service and checks the
 * files on disk, the stored records and what the row displays. A typical test stores a record,
 * passes it to a new row with setTask, which may rewrite the caller's task, then calls start and
 * waits for the completion signal or a task state. State 1 stands for a stopped download, whether
 * paused or failed, and state 2 for a finished one. Service and storage are shared by the whole
 * run: canned replies and logged requests are cleared before each test, while stored download
 * records stay.
 */
#include "Frames/transfer/downloadtaskitemwidget.h"
#include "Frames/transfer/transferfigures.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "tests/support/eventwait.h"
#include "tests/support/fakeservice.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <unistd.h>

using GS = GlobalSettings;
using Task = LocalStorage::DownloadTaskItem;

namespace {


// The byte at each offset is the offset modulo 256, so data joined at a wrong place shows up in a
// comparison. For a resume at 700000 the next byte must be 96; content begun again from the start
// would bring 0 there.
QByteArray pattern(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char(i % 256);
    return data;
}

// A file that cannot be opened reads as empty, so a missing download fails the comparison with a
// non-empty pattern without a check of its own.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The label is looked up by object name and used without a null check, so renaming a label in the
// row's form crashes these tests instead of failing them.
QString text(const QWidget& row, const char* name)
{
    return row.findChild<QLabel*>(QLatin1String(name))->text();
}

LocalStorage* storage()
{
    return GS::instance()->localStorage();
}

// Reads the record back from storage, which shows what was persisted and not just what the row
// holds. An unknown id gives a default task, not an error.
Task stored(int id)
{
    for (const Task& task : storage()->downloadTasks()) {
        if (task.id == id)
            return task;
    }
    return Task();
}

} // namespace

// One download row against the stand-in's file host: free names, resumes, unknown lengths,
// failures, and the row's texts and buttons.
class TestDownloadTaskItem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void takesAFreeName_data();
    void takesAFreeName();
    void resumesFromThePartialFile();
    void unknownLengthEndsWithTheRealSize();
    void failureMidwayPausesAndResumes();
    void readOnlyFolderPauses();
    void missingFolderIsCreated();
    void rowSaysWhyItCannotWrite_data();
    void rowSaysWhyItCannotWrite();
    void fileNotOnTheServerSaysSo_data();
    void fileNotOnTheServerSaysSo();
    void restoredTaskKeepsItsName_data();
    void restoredTaskKeepsItsName();
    void figures_data();
    void figures();
    void finishedRowOffersOpenForMediaOnly_data();
    void finishedRowOffersOpenForMediaOnly();
    void openWithoutFileShowsNothing();

private:
    Task addTask(const QString& name, const QString& target);
    QString url(const QString& name) const { return m_service.fileUrl() + "/files/" + name; }

    // One service for all tests; a test that needs a special answer sets it after init() has
    // cleared the earlier ones.
    FakeService m_service;
    QTemporaryDir m_dir;
};

void TestDownloadTaskItem::initTestCase()
{
    // The two sizes matter later: 300000 bytes is the expected length in several tests, and
    // 2000000 leaves room for a cut at 500000 and a resume at 700000.
    QVERIFY(m_dir.isValid());
    GS::instance()->init();
    QVERIFY(m_service.start());
    m_service.addFile("/files/a.srt", pattern(300000));
    m_service.addFile("/files/big.mp4", pattern(2000000));
}

// Qt Test runs this before every test function and again before each data row, so request counts
// start from zero for each row.
void TestDownloadTaskItem::init()
{
    m_service.clearReplies();
    m_service.clearRequests();
}

// The returned task carries the id given by storage, which stored() and updateDownloadTask need.
// The name picks the file on the server and the target picks the local path, so the two can
// differ.
Task TestDownloadTaskItem::addTask(const QString& name, const QString& target)
{
    Task task;
    task.url = url(name);
    task.localFile = target;
    task.totalSize = 0;
    task.id = storage()->addDownloadTask(task);
    return task;
}

void TestDownloadTaskItem::takesAFreeName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("free") << QStringList() << "a.srt";
    QTest::newRow("file exists") << QStringList({"a.srt"}) << "a (1).srt";
    // A partial file reserves its final name too: with a.srt.part present, a.srt itself is free
    // but must not be chosen.
    QTest::newRow("partial file exists") << QStringList({"a.srt.part"}) << "a (1).srt";
    // The number goes before the extension and counts up until a name is free: a.srt and a (1).srt
    // are taken, so a (2).srt is next.
    QTest::newRow("first free number taken") << QStringList({"a.srt", "a (1).srt"}) << "a (2).srt";
}

void TestDownloadTaskItem::takesAFreeName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    for (const QString& name : existing) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Task task = addTask("a.srt", folder.filePath("a.srt"));
    DownloadTaskItemWidget row;
    // The free name is settled here, before the download starts, and written back into the
    // caller's task. That is why the checks below can read it from task, from storage and from the
    // label.
    row.setTask(task, nullptr);
    QCOMPARE(task.localFile, folder.filePath(chosen));
    QCOMPARE(stored(task.id).localFile, folder.filePath(chosen));
    QCOMPARE(text(row, "taskNameLabel"), chosen);

    QSignalSpy completed(&row, &DownloadTaskItemWidget::downloadCompleted);
    row.start();
    QVERIFY(waitFor([&] { return completed.count() == 1; }));
    QCOMPARE(readAll(folder.filePath(chosen)), pattern(300000));
    const Task done = stored(task.id);
    QCOMPARE(done.taskState, 2);
    QCOMPARE(done.totalSize, qint64(300000));
}

void TestDownloadTaskItem::resumesFromThePartialFile()
{
    QTemporaryDir folder;
    const QString target = folder.filePath("big.mp4");
    QFile partial(target + ".part");
    QVERIFY(partial.open(QIODevice::WriteOnly));
    // The first 700000 bytes are already right, so the final comparison covers both the kept part
    // and the fetched rest.
    partial.write(pattern(2000000).left(700000));
    partial.close();
    Task task = addTask("big.mp4", target);
    task.finishedSize = 700000;
    task.totalSize = 2000000;
    task.taskState = 1;
    // addTask stored the record with no progress, so the paused state and the sizes have to be
    // saved separately.
    storage()->updateDownloadTask(task.id, task);
    DownloadTaskItemWidget row;
    row.setTask(task, nullptr);
    // The partial file would push a fresh task to another name; a paused task owns it and keeps
    // its target.
    QCOMPARE(task.localFile, target);
    QCOMPARE(text(row, "statusLabel"), QString("Download paused"));
    QSignalSpy completed(&row, &DownloadTaskItemWidget::downloadCompleted);
    row.findChild<QPushButton*>("startPauseButton")->click();
    QCOMPARE(text(row, "statusLabel"), QString("Downloading..."));
    QVERIFY(waitFor([&] { return completed.count() == 1; }));
    QCOMPARE(readAll(target), pattern(2000000));
    // One request with an open-ended range shows that the row asked only for the missing 1300000
    // bytes and did not fetch the file twice.
    const QJsonArray sent = m_service.requests("file");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).toObject().value("headers").toObject().value("range").toString(), QString("bytes=700000-"));
}

void TestDownloadTaskItem::unknownLengthEndsWithTheRealSize()
{
    QTemporaryDir folder;
    // A chunked HTTP reply carries no content length, so the row learns the size only when the
    // data ends.
    m_service.setReply("/files/a.srt", {{"chunked", true}}, "file");
    Task task = addTask("a.srt", folder.filePath("a.srt"));
    task.totalSize = -1;
    DownloadTaskItemWidget row;
    row.setTask(task, nullptr);
    QSignalSpy completed(&row, &DownloadTaskItemWidget::downloadCompleted);
    row.start();
    qint64 speed = 0;
    qint64 finished = 0;
    qint64 total = 0;
    // The event loop has not run since start, so the total is still unknown here. The figures must
    // fall back to "--" and 0 instead of being worked out from -1.
    row.updateTransferInfo(speed, finished, total);
    QCOMPARE(text(row, "leftTimeLabel"), QString("--"));
    QCOMPARE(row.findChild<QProgressBar*>("progressBar")->value(), 0);
    QVERIFY(waitFor([&] { return completed.count() == 1; }));
    // The received length replaces the -1 in the row and is saved in the record as well.
    QCOMPARE(stored(task.id).totalSize, qint64(300000));
    QCOMPARE(row.task().totalSize, qint64(300000));
}

void TestDownloadTaskItem::failureMidwayPausesAndResumes()
{
    QTemporaryDir folder;
    const QString target = folder.filePath("big.mp4");
    // Only one reply is cut off after 500000 bytes; the second start gets an undisturbed answer.
    m_service.setReply("/files/big.mp4", {{"cut_after", 500000}, {"times", 1}}, "file");
    Task task = addTask("big.mp4", target);
    DownloadTaskItemWidget row;
    row.setTask(task, nullptr);
    QSignalSpy completed(&row, &DownloadTaskItemWidget::downloadCompleted);
    row.start();
    // A lost connection leaves the row in the same state as a pause, so the same start call can
    // continue it.
    QVERIFY(waitFor([&] { return row.task().taskState == 1; }));
    QCOMPARE(text(row, "statusLabel"), QString("Download paused"));
    QCOMPARE(stored(task.id).taskState, 1);
    row.start();
    QVERIFY(waitFor([&] { return completed.count() == 1; }));
    // Comparing the whole content catches a gap or an overlap where the two transfers meet.
    QCOMPARE(readAll(target), pattern(2000000));
}

void TestDownloadTaskItem::readOnlyFolderPauses()
{
    // Permission bits do not stop root, so the write would succeed and the wait for state 1 would
    // run out.
    if (getuid() == 0)
        QSKIP("root writes into read-only folders");
    QTemporaryDir folder;
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    Task task = addTask("a.srt", folder.filePath("a.srt"));
    DownloadTaskItemWidget row;
    row.setTask(task, nullptr);
    row.start();
    QVERIFY(waitFor([&] { return row.task().taskState == 1; }));
    QCOMPARE(text(row, "statusLabel"), QString("Cannot write the file"));
    // The write permission is given back before the temporary folder goes out of scope and removes
    // itself.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestDownloadTaskItem::missingFolderIsCreated()
{
    QTemporaryDir folder;
    // Two folder levels are missing, so creating just the direct parent would not be enough.
    const QString target = folder.filePath("chosen/deeper/a.srt");
    Task task = addTask("a.srt", target);
    DownloadTaskItemWidget row;
    row.setTask(task, nullptr);
    row.start();
    QVERIFY(waitFor([&] { return row.task().taskState == 2; }));
    QCOMPARE(readAll(target), pattern(300000));
}

void TestDownloadTaskItem::rowSaysWhyItCannotWrite_data()
{
    // A plain file in the way of the folder, or a folder in the way of the partial file.
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("status");
    // The tip is a path relative to the temporary folder, with which the label's tool tip has to
    // begin.
    QTest::addColumn<QString>("tip");
    QTest::newRow("folder cannot be made") << "plain" << "plain/sub/a.srt" << "Cannot create the folder"
                                           << "plain/sub";
    // The trailing slash tells the test to make a folder. The newline in the expected tip demands
    // that the path ends right after a.srt, so a tip naming a.srt.part would fail.
    QTest::newRow("partial file cannot be opened") << "a.srt.part/" << "a.srt" << "Cannot write the file"
                                                   << "a.srt\n";
}

void TestDownloadTaskItem::rowSaysWhyItCannotWrite()
{
    QFETCH(QString, blocker);
    QFETCH(QString, target);
    QFETCH(QString, status);
    QFETCH(QString, tip);
    QTemporaryDir folder;
    Task task = addTask("a.srt", folder.filePath(target));
    DownloadTaskItemWidget row;
    row.setTask(task, nullptr);
    // The blocker is put in place only after setTask. An a.srt.part that existed earlier would
    // count as a taken name, and the row would move to a (1).srt and never meet it.
    if (blocker.endsWith('/')) {
        QVERIFY(QDir(folder.path()).mkpath(blocker));
    } else {
        QFile file(folder.filePath(blocker));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    row.start();
    QVERIFY(waitFor([&] { return row.task().taskState == 1; }));
    QCOMPARE(text(row, "statusLabel"), status);
    const QString shownTip = row.findChild<QLabel*>("statusLabel")->toolTip();
    QVERIFY2(shownTip.startsWith(folder.filePath(tip)), qPrintable(shownTip));
    // Started again once the way is clear, the row runs and drops the reason.
    QVERIFY(blocker.endsWith('/') ? QDir(folder.filePath(blocker)).removeRecursively()
                                  : QFile::remove(folder.filePath(blocker)));
    row.start();
    QVERIFY(waitFor([&] { return row.task().taskState == 2; }));
    QVERIFY(row.findChild<QLabel*>("statusLabel")->toolTip().isEmpty());
}

void TestDownloadTaskItem::fileNotOnTheServerSaysSo_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("not found") << 404;
    QTest::newRow("gone") << 410;
}

void TestDownloadTaskItem::fileNotOnTheServerSaysSo()
{
    QFETCH(int, status);
    // The path was never added to the service, so this reply stands in for it. Its body must not
    // end up as the downloaded file.
    m_service.setReply("/files/report.pdf", {{"http_status", status}, {"raw_body", "no"}}, "file");
    QTemporaryDir folder;
    Task task = addTask("report.pdf", folder.filePath("report.pdf"));
    DownloadTaskItemWidget row;
    row.setTask(task, nullptr);
    // Started again, it fails the same way and says so again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        row.start();
        // Read before the event loop runs again; in the second round it shows that start replaced
        // the earlier failure text.
        QCOMPARE(text(row, "statusLabel"), QString("Downloading..."));
        QVERIFY(waitFor([&] { return row.task().taskState == 1; }));
        QCOMPARE(text(row, "statusLabel"), QString("The file is not on the server"));
        QVERIFY(!row.findChild<QLabel*>("statusLabel")->toolTip().isEmpty());
        // The count equals the number of starts, so a refused file is not requested again by
        // itself.
        QCOMPARE(m_service.requests("file").size(), attempt);
    }
    QVERIFY(!QFileInfo::exists(folder.filePath("report.pdf")));
}

void TestDownloadTaskItem::restoredTaskKeepsItsName_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("kept"); // the file the earlier run left: its partial file or the download
    // State 1 with an empty partial file: no progress is recorded, so the state alone has to show
    // that the name belongs to this task.
    QTest::newRow("paused before a byte came") << 1 << "a.srt.part";
    QTest::newRow("finished empty") << 2 << "a.srt";
}

// The page builds its rows again from the stored records when the program starts.
void TestDownloadTaskItem::restoredTaskKeepsItsName()
{
    QFETCH(int, state);
    QFETCH(QString, kept);
    QTemporaryDir folder;
    QFile earlier(folder.filePath(kept));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    Task task = addTask("a.srt", folder.filePath("a.srt"));
    task.taskState = state;
    storage()->updateDownloadTask(task.id, task);
    DownloadTaskItemWidget row;
    // For a fresh task either leftover file would lead to a (1).srt; the stored state must prevent
    // that.
    row.setTask(task, nullptr);
    QCOMPARE(task.localFile, folder.filePath("a.srt"));
    QCOMPARE(stored(task.id).localFile, folder.filePath("a.srt"));
    QCOMPARE(text(row, "taskNameLabel"), QString("a.srt"));
    // A finished task has nothing more to run; the paused one goes on to download into its kept
    // name.
    if (state != 1)
        return;
    row.start();
    QVERIFY(waitFor([&] { return row.task().taskState == 2; }));
    QCOMPARE(readAll(folder.filePath("a.srt")), pattern(300000));
    // The partial file must be gone afterwards, and no numbered copy may have appeared beside the
    // download.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"a.srt"});
}

void TestDownloadTaskItem::figures_data()
{
    QTest::addColumn<qint64>("speed");
    QTest::addColumn<qint64>("finished");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<int>("progress");

    QTest::newRow("no speed") << qint64(0) << qint64(5) << qint64(10) << "--" << 50;
    // 1000 bytes at 10 per second are 100 seconds, so 1 minute 40.
    QTest::newRow("100 seconds") << qint64(10) << qint64(0) << qint64(1000) << "00:01:40" << 0;
    QTest::newRow("3725 seconds") << qint64(1) << qint64(0) << qint64(3725) << "01:02:05" << 0;
    // 86399 bytes are left at 1 per second, one second short of a day and the longest time shown
    // as a clock value.
    QTest::newRow("just under a day") << qint64(1) << qint64(1) << qint64(86400) << "23:59:59" << 0;
    // 864000 / 10 is exactly 86400 seconds, and the full day already switches to the text.
    QTest::newRow("a day") << qint64(10) << qint64(0) << qint64(864000) << "More than one day" << 0;
    // 999 of 1000 is 99.9 percent; it is cut to 99, not rounded, so the bar does not look complete
    // too early.
    QTest::newRow("99.9 percent") << qint64(1) << qint64(999) << qint64(1000) << "00:00:01" << 99;
    QTest::newRow("no total") << qint64(0) << qint64(0) << qint64(0) << "--" << 0;
    // 40 of -1 must give neither a negative percentage nor a remaining time.
    QTest::newRow("unknown total") << qint64(0) << qint64(40) << qint64(-1) << "--" << 0;
}

void TestDownloadTaskItem::figures()
{
    QFETCH(qint64, speed);
    QFETCH(qint64, finished);
    QFETCH(qint64, total);
    QFETCH(QString, remaining);
    QFETCH(int, progress);
    QCOMPARE(TransferFigures::remainingText(speed, finished, total), remaining);
    QCOMPARE(TransferFigures::progressValue(finished, total), progress);
}

void TestDownloadTaskItem::finishedRowOffersOpenForMediaOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("open");

    QTest::newRow("video") << "clip.mp4" << true;
    QTest::newRow("subtitle") << "lines.srt" << true;
    QTest::newRow("archive") << "pack.zip" << false;
}

void TestDownloadTaskItem::finishedRowOffersOpenForMediaOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, open);
    // This task is not stored and its file does not exist, so the button depends on the file name
    // and not on the content.
    Task task;
    task.localFile = m_dir.filePath(name);
    task.url = url(name);
    task.totalSize = 2048;
    task.finishedSize = 2048;
    task.taskState = 2;
    DownloadTaskItemWidget row;
    row.setTask(task, nullptr);
    QCOMPARE(text(row, "statusLabel"), QString("Download finished"));
    // 2048 / 1024 is 2, shown with two decimals.
    QCOMPARE(text(row, "sizeLabel"), QString("2.00KB"));
    // The row is never shown, so isVisible() would be false for every child; isHidden() tells what
    // the row itself hid.
    QCOMPARE(!row.findChild<QPushButton*>("openFileButton")->isHidden(), open);
    QVERIFY(row.findChild<QPushButton*>("startPauseButton")->isHidden());
    QVERIFY(!row.findChild<QLabel*>("finishedTimeLabel")->isHidden());
}

void TestDownloadTaskItem::openWithoutFileShowsNothing()
{
    Task task;
    task.localFile = m_dir.filePath("gone.srt");
    task.finishedSize = 10;
    task.totalSize = 10;
    task.taskState = 2;
    DownloadTaskItemWidget row;
    row.setTask(task, nullptr);
    QSignalSpy opened(&row, &DownloadTaskItemWidget::openRequested);
    // The file is looked for at the moment of the click, not in setTask: the same row stays silent
    // here and emits the signal below once the file exists.
    row.on_openFileButton_clicked();
    QCOMPARE(opened.count(), 0);

    QFile file(task.localFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    row.on_openFileButton_clicked();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), task.localFile);
}

// The test class is declared in a source file, so the moc output for its Q_OBJECT has to be
// included at the end.
QTEST_MAIN(TestDownloadTaskItem)
#include "tst_downloadtaskitem.moc"
