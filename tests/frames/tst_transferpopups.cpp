/*
 * Fills two pop-up lists and their rows with hand-built task records and compares the texts, bars,
 * buttons and signals that result; no service takes part. Rows are identified by plain QObject
 * pointers, which the test object owns so that they outlive the pop-ups of a test function. The
 * child widgets are found by object name, so a child renamed in a widget must be renamed here as
 * well. Download rows are built from states 0 to 2, while upload records use a wider range that
 * goes on to the AI states 8 to 10.
 */
#include "Frames/transfer/downloadtaskpopupwidget.h"
#include "Frames/transfer/popupdownloadtaskitemwidget.h"
#include "Frames/transfer/popupuploadtaskitemwidget.h"
#include "Frames/transfer/uploadtaskpopupwidget.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Upload = LocalStorage::UploadTaskItem;
using Download = LocalStorage::DownloadTaskItem;

namespace {

// The label must exist somewhere below the row, because the pointer that findChild() returns is
// used directly.
QString text(const QWidget* row, const char* name)
{
    return row->findChild<QLabel*>(QLatin1String(name))->text();
}

// Reads the child's own hidden flag. isVisible() would not do, since it is false for a child whose
// row is not on screen, and the rows tested here are not shown.
bool shown(const QWidget* row, const char* name)
{
    return !row->findChild<QWidget*>(QLatin1String(name))->isHidden();
}

// The default name is a video because the file name matters once a task is finished: the row
// offers to open "clip.mp4" but not "pack.zip".
Download download(int state, qint64 finished, qint64 total, const QString& name = "clip.mp4")
{
    Download task;
    task.localFile = "/data/" + name;
    task.taskState = state;
    task.finishedSize = finished;
    task.totalSize = total;
    return task;
}

} // namespace

// The two drop-down lists of the transfer indicators and their rows.
class TestTransferPopups : public QObject {
    Q_OBJECT

private slots:
    void addSignals();
    void removeUnknownKeyFromEmptyList();
    void downloadRowTexts_data();
    void downloadRowTexts();
    void downloadProgress_data();
    void downloadProgress();
    void uploadRowFinishedFilesShowUploaded_data();
    void uploadRowFinishedFilesShowUploaded();
    void uploadProgressAndStatus();
    void progressWaitsForAVisiblePopup();
    void viewAllClosesThePopup();

private:
    QObject m_a;
    QObject m_b;
    QObject m_c;
};

void TestTransferPopups::addSignals()
{
    DownloadTaskPopupWidget downloads;
    UploadTaskPopupWidget uploads;
    // The name is shared by the slot that takes a task and a signal without arguments, so
    // qOverload<>() picks the signal by its empty parameter list.
    QSignalSpy downloadAdded(&downloads, qOverload<>(&DownloadTaskPopupWidget::addDownloadTask));
    QSignalSpy uploadAdded(&uploads, qOverload<>(&UploadTaskPopupWidget::addUploadTask));
    for (QObject* key : {&m_a, &m_b, &m_c}) {
        downloads.addDownloadTask(key, download(0, 0, 10));
        uploads.addUploadTask(key, Upload());
    }
    // The two lists differ on purpose in these counts: three additions give three signals from the
    // download list but a single one from the upload list, although that list holds three rows
    // too.
    QCOMPARE(downloadAdded.count(), 3);
    QCOMPARE(uploadAdded.count(), 1);
    QCOMPARE(uploads.taskCount(), 3);
    // Newest on top.
    QCOMPARE(downloads.row(0)->key(), &m_c);
    QCOMPARE(downloads.row(2)->key(), &m_a);
    QCOMPARE(downloads.size(), QSize(360, 425));
}

void TestTransferPopups::removeUnknownKeyFromEmptyList()
{
    DownloadTaskPopupWidget downloads;
    QSignalSpy none(&downloads, &DownloadTaskPopupWidget::noneDownloadTask);
    downloads.removeDownloadTask(&m_a);
    // The key was not in the list, yet the signal comes. It tells that the list is empty after a
    // removal, not that a row was taken out.
    QCOMPARE(none.count(), 1);
    downloads.addDownloadTask(&m_a, download(0, 0, 10));
    downloads.addDownloadTask(&m_b, download(0, 0, 10));
    // The row of m_b remains, so the signal count has to stay at 1.
    downloads.removeDownloadTask(&m_a);
    QCOMPARE(none.count(), 1);
    QCOMPARE(downloads.taskCount(), 1);
}

void TestTransferPopups::downloadRowTexts_data()
{
    QTest::addColumn<Download>("task");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("bar");
    QTest::addColumn<bool>("open");

    // A total that is not positive stands alone before the speed, so 0 reads "0B" and -1 reads
    // "-1B". A positive total gives the finished/total form, as in "5B/10B".
    QTest::newRow("no total yet") << download(0, 0, 0) << "0B  0B/s  --" << true << false;
    QTest::newRow("unknown total") << download(0, 0, -1) << "-1B  0B/s  --" << true << false;
    QTest::newRow("positive total") << download(0, 5, 10) << "5B/10B 0B/s --" << true << false;
    QTest::newRow("paused") << download(1, 0, 10) << "0B/10B 0B/s --" << true << false;
    // In state 2 the text shrinks to the size and the bar goes away. Whether the open button
    // appears then depends on the file name.
    QTest::newRow("finished video") << download(2, 10, 10) << "10B" << false << true;
    QTest::newRow("finished archive") << download(2, 10, 10, "pack.zip") << "10B" << false << false;
}

void TestTransferPopups::downloadRowTexts()
{
    QFETCH(Download, task);
    QFETCH(QString, size);
    QFETCH(bool, bar);
    QFETCH(bool, open);
    PopupDownloadTaskItemWidget row;
    row.setTask(&m_a, task);
    // Label and tooltip both carry the bare name, "clip.mp4" for "/data/clip.mp4".
    QCOMPARE(text(&row, "taskNameLabel"), QFileInfo(task.localFile).fileName());
    QCOMPARE(row.findChild<QLabel*>("taskNameLabel")->toolTip(), QFileInfo(task.localFile).fileName());
    QCOMPARE(text(&row, "sizeLabel"), size);
    QCOMPARE(shown(&row, "progressBar"), bar);
    QCOMPARE(shown(&row, "openFileButton"), open);
}

void TestTransferPopups::downloadProgress_data()
{
    QTest::addColumn<qint64>("speed");
    QTest::addColumn<qint64>("finished");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("state");

    // The row starts at 0 of 10 bytes. Reports with a total of 0 or -1 must leave its text, bar
    // and state alone, even when they bring 3 finished bytes.
    QTest::newRow("zero total changes nothing") << qint64(1) << qint64(0) << qint64(0) << "0B/10B 0B/s --" << 0 << 0;
    QTest::newRow("unknown total changes nothing") << qint64(1) << qint64(3) << qint64(-1) << "0B/10B 0B/s --" << 0 << 0;
    // 5 of 10 bytes are 50 percent, and the 5 bytes left at 1 B/s take five seconds.
    QTest::newRow("half") << qint64(1) << qint64(5) << qint64(10) << "5B/10B 1B/s 00:00:05" << 50 << 0;
    // A report that reaches the total moves the task from state 0 to 2. The bar is hidden by then
    // and its value is expected to be 0, not 100.
    QTest::newRow("complete") << qint64(1) << qint64(10) << qint64(10) << "10B" << 0 << 2;
}

void TestTransferPopups::downloadProgress()
{
    QFETCH(qint64, speed);
    QFETCH(qint64, finished);
    QFETCH(qint64, total);
    QFETCH(QString, size);
    QFETCH(int, bar);
    QFETCH(int, state);
    PopupDownloadTaskItemWidget row;
    row.setTask(&m_a, download(0, 0, 10));
    row.updateProgress(speed, finished, total);
    QCOMPARE(text(&row, "sizeLabel"), size);
    QCOMPARE(row.findChild<QProgressBar*>("progressBar")->value(), bar);
    QCOMPARE(row.task().taskState, state);
    QCOMPARE(shown(&row, "progressBar"), state != 2);
}

void TestTransferPopups::uploadRowFinishedFilesShowUploaded_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("flash");
    QTest::addColumn<QString>("shownFirst");
    QTest::addColumn<QString>("ownText");

    // shownFirst is what setTask() shows, the outcome of the upload itself; ownText is the wording
    // of the AI state, which comes with the first status update.
    QTest::newRow("AI running") << 8 << false << "Upload completed" << "AI translating...";
    QTest::newRow("AI failed, flash") << 9 << true << "Flash upload" << "AI translate failed";
    QTest::newRow("AI done") << 10 << false << "Upload completed" << "AI translate successfully";
}

void TestTransferPopups::uploadRowFinishedFilesShowUploaded()
{
    QFETCH(int, state);
    QFETCH(bool, flash);
    QFETCH(QString, shownFirst);
    QFETCH(QString, ownText);
    Upload task;
    task.taskName = "episode";
    task.taskState = state;
    task.isFlashUpload = flash;
    task.mainFile.file = "/data/episode.mp4";
    task.mainFile.totalSize = 100;
    // Equal sizes make the file fully sent, so the size label reads "100B" without a finished part
    // or a speed.
    task.mainFile.finishedSize = 100;
    PopupUploadTaskItemWidget row;
    row.setTask(&m_a, task);
    QCOMPARE(row.statusText(), shownFirst);
    QCOMPARE(text(&row, "sizeUploadLabel"), QString("100B"));
    // An empty text asks the row for the wording that belongs to the task's state. A text that is
    // not empty is shown as given, as uploadProgressAndStatus() checks.
    row.setStatusText(&m_a, task, QString());
    QCOMPARE(row.statusText(), ownText);
    QCOMPARE(row.task().taskState, state);
}

void TestTransferPopups::uploadProgressAndStatus()
{
    Upload task;
    task.taskName = "episode";
    task.taskState = 5;
    task.mainFile.file = "/data/episode.mp4";
    task.mainFile.totalSize = 10;
    PopupUploadTaskItemWidget row;
    row.setTask(&m_a, task);
    // In state 5 the bar takes the place of the status text.
    QVERIFY(!shown(&row, "statusLabel"));
    QVERIFY(shown(&row, "progressBar"));
    row.updateProgress(1, 5, 10);
    QCOMPARE(text(&row, "sizeUploadLabel"), QString("5B/10B 1B/s 00:00:05"));
    QCOMPARE(row.findChild<QProgressBar*>("progressBar")->value(), 50);

    Upload waiting;
    waiting.taskName = "next";
    waiting.originalFileSize = 2048;
    // This flag selects the MD5 wording for a waiting task. No main file is set, so the size comes
    // from originalFileSize: 2048 bytes read "2.00KB".
    waiting.needRefreshServerFile = true;
    PopupUploadTaskItemWidget other;
    other.setTask(&m_b, waiting);
    QCOMPARE(other.statusText(), QString("Waiting to calculation md5..."));
    QCOMPARE(text(&other, "sizeUploadLabel"), QString("2.00KB"));
    Upload changed = waiting;
    // The copy passed along says state 8, but setStatusText() may change the displayed text alone;
    // the row's own record has to stay at state 0.
    changed.taskState = 8;
    other.setStatusText(&m_b, changed, QStringLiteral("Calculating video MD5 40% ..."));
    QCOMPARE(other.statusText(), QString("Calculating video MD5 40% ..."));
    QCOMPARE(other.task().taskState, 0);
}

void TestTransferPopups::progressWaitsForAVisiblePopup()
{
    UploadTaskPopupWidget uploads;
    Upload task;
    task.taskState = 5;
    task.mainFile.file = "/data/a.mp4";
    task.mainFile.totalSize = 10;
    uploads.addUploadTask(&m_a, task);
    // The pop-up has not been shown yet, so the figures are dropped and the label keeps those of
    // addUploadTask().
    uploads.updateUploadProgress(&m_a, 1, 5, 10);
    QCOMPARE(text(uploads.row(0), "sizeUploadLabel"), QString("0B/10B 0B/s --"));
    // Status texts arrive whether the popup is shown or not.
    uploads.updateUploadStatusText(&m_a, task, QStringLiteral("Extracting audio 3% ..."));
    QCOMPARE(uploads.row(0)->statusText(), QString("Extracting audio 3% ..."));
    uploads.show();
    // The same report as before, now with the pop-up on screen, so it reaches the row.
    uploads.updateUploadProgress(&m_a, 1, 5, 10);
    QCOMPARE(text(uploads.row(0), "sizeUploadLabel"), QString("5B/10B 1B/s 00:00:05"));
    // m_b has no row, so nothing may change. The next call names m_a, whose row then goes by the
    // key m_c.
    uploads.replaceUploadTask(&m_b, &m_c, task);
    QCOMPARE(uploads.row(0)->key(), &m_a);
    uploads.replaceUploadTask(&m_a, &m_c, task);
    QCOMPARE(uploads.row(0)->key(), &m_c);
    uploads.hide();
}

void TestTransferPopups::viewAllClosesThePopup()
{
    DownloadTaskPopupWidget downloads;
    QSignalSpy all(&downloads, &DownloadTaskPopupWidget::viewAllTasks);
    QSignalSpy overall(&downloads, &DownloadTaskPopupWidget::sendOverallDownloadProgress);
    downloads.show();
    downloads.findChild<QPushButton*>("viewAllTasksButton")->click();
    QCOMPARE(all.count(), 1);
    QVERIFY(!downloads.isVisible());
    // Signals are public functions, so the test can raise this one itself; neither a row nor a
    // visible pop-up is needed.
    downloads.sendOverallDownloadProgress(1, 2, 3);
    QCOMPARE(overall.count(), 1);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestTransferPopups)
#include "tst_transferpopups.moc"
