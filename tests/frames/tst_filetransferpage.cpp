#include "Frames/transfer/downloadtaskitemwidget.h"
#include "Frames/transfer/filetransferpage.h"
#include "Frames/transfer/uploadtaskitemwidget.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "tests/support/eventwait.h"
#include "tests/support/fakeservice.h"
#include "tests/support/standinupload.h"
#include "widgets/common_boxes.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using GS = GlobalSettings;
using Upload = LocalStorage::UploadTaskItem;
using Download = LocalStorage::DownloadTaskItem;

namespace {


LocalStorage* storage()
{
    return GS::instance()->localStorage();
}

// A little-endian 32-bit field of a WAV header.
QByteArray le32(quint32 value)
{
    // The lowest byte comes first: 8000 is 0x1F40 and becomes 40 1F 00 00.
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xff);
    return bytes;
}

// From 44 bytes on, the file is 8 kHz mono 16-bit WAV sound: an upload is refused unless the
// probe finds sound or picture in it.
QString writeFile(const QString& path, qint64 size)
{
    // Missing parent folders are created, so callers can pass nested paths. The path is returned
    // even if the file cannot be opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path;
    QByteArray header;
    // Smaller files have no room for the header and consist of filler alone, so the probe finds no
    // sound in them.
    if (size >= 44) {
        // The sizes in the header must match the file: for 100 bytes the data chunk holds 56, and
        // the RIFF size is 92, the file without its first 8 bytes.
        const quint32 data = quint32(size - 44);
        // The byte strings contain zeros, so their length of 4 is passed explicitly; otherwise
        // each would end at its first zero. The byte rate of 16000 is 8000 samples of 2 bytes.
        header = "RIFF" + le32(data + 36) + "WAVEfmt " + le32(16) + QByteArray("\x01\x00\x01\x00", 4)
                 + le32(8000) + le32(16000) + QByteArray("\x02\x00\x10\x00", 4) + "data" + le32(data);
    }
    file.write(header);
    // The filler brings the file to exactly the requested size, since the header is either 44
    // bytes or empty.
    file.write(QByteArray(int(size - header.size()), 'x'));
    return path;
}

} // namespace

// The transfer queue page: restore, scheduling, tabs, removal, the AI follow-up and the files it
// may delete.
class TestFileTransferPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void restoreMapsStates_data();
    void restoreMapsStates();
    void restoreOrdersFinishedRowsNewestOnTop();
    void expiredPreparedFiles_data();
    void expiredPreparedFiles();
    void onePreparationAtATime();
    void removingAPreparingRowIsSafe();
    void statusReportsOfATaskGoInOrder();
    void tabRules();
    void md5FromDownloadName_data();
    void md5FromDownloadName();
    void removeAsksAndKeepsTheOriginal();
    void completedUploadMovesToTheFinishedList();
    void aiStatusReply();
    void removeAllFinished();
    void overallProgressWithoutTotal();
    void aiLinkFollowsTheLinkedRow();

private:
    FileTransferPage* newPage();
    Upload storeUpload(int state, const QString& name, bool teamDisk = false);
    QListWidget* list(const char* name) const { return m_page->findChild<QListWidget*>(QLatin1String(name)); }
    QPushButton* button(const char* name) const { return m_page->findChild<QPushButton*>(QLatin1String(name)); }

    FakeService m_service;
    QTemporaryDir m_dir;
    QTemporaryDir m_userData;
    // Owns the page of the running test; the lookup helpers above need it to be set.
    std::unique_ptr<FileTransferPage> m_page;
    // Answers for the coming message boxes, taken from the front. In these tests 1 confirms and 0
    // declines.
    QList<int> m_answers;
    // The text of each box that was asked for, in order, so a test can also prove that no question
    // came up.
    QStringList m_questions;
};

void TestFileTransferPage::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_userData.isValid());
    GS::instance()->init();
    QVERIFY(m_service.start());
    // The service has to be running before the uploads are pointed at it. The user data folder
    // given here is where the tests place prepared files, under "compressed".
    useStandInUploads(m_service, m_userData.path());
    // A real modal box would block the test until somebody clicked. The handler records the
    // question instead and answers -1 when a test has scripted nothing.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_questions << request.text;
        return m_answers.isEmpty() ? -1 : m_answers.takeFirst();
    });
}

void TestFileTransferPage::init()
{
    m_service.clearRequests();
    m_service.clearReplies();
    m_answers.clear();
    m_questions.clear();
}

// Runs after each test and data row, failed ones included, so tests can leave early without
// tidying up.
void TestFileTransferPage::cleanup()
{
    // The page goes first, so that no row is still working with a record while it is removed.
    m_page.reset();
    // An empty provider takes back the fixed date that expiredPreparedFiles sets; it is static and
    // would otherwise outlive the page.
    FileTransferPage::setTodayProvider({});
    for (const Upload& task : storage()->uploadTasks())
        storage()->removeUploadTask(task.id);
    for (const Download& task : storage()->downloadTasks())
        storage()->removeDownloadTask(task.id);
}

// The returned pointer stays owned by m_page. Records have to be stored before this call if the
// page is meant to restore them.
FileTransferPage* TestFileTransferPage::newPage()
{
    m_page.reset(new FileTransferPage);
    return m_page.get();
}

Upload TestFileTransferPage::storeUpload(int state, const QString& name, bool teamDisk)
{
    Upload task;
    // Ids run 100, 101 and so on with the number of stored records, so they are distinct as long
    // as no record is removed between two calls.
    task.taskId = 100 + storage()->uploadTasks().size();
    task.taskName = name;
    // A real 100-byte sound file is written, so the task has an original on disk that a test can
    // look for afterwards.
    task.originalFile = writeFile(m_dir.filePath(name), 100);
    task.needRefreshServerFile = teamDisk;
    task.taskState = state;
    task.id = storage()->addUploadTask(task);
    return task;
}

void TestFileTransferPage::restoreMapsStates_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("registers");

    // Work cut short during preparation (1 and 3) starts over as waiting, while a failure stays
    // visible as 2.
    QTest::newRow("waiting") << 0 << 0 << false << false;
    QTest::newRow("preparing") << 1 << 0 << false << false;
    QTest::newRow("failed") << 2 << 2 << false << false;
    QTest::newRow("interrupted") << 3 << 0 << false << false;
    // Uploads that were prepared or running (4 and 5) come back paused as 6 and still have to be
    // registered; one stored as paused does not.
    QTest::newRow("prepared") << 4 << 6 << false << true;
    QTest::newRow("uploading") << 5 << 6 << false << true;
    QTest::newRow("paused") << 6 << 6 << false << false;
    // States 7 to 10 all belong to the finished list and are shown unchanged.
    for (int state = 7; state <= 10; ++state)
        QTest::newRow(qPrintable(QString("finished %1").arg(state))) << state << state << true << false;
}

void TestFileTransferPage::restoreMapsStates()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(bool, finished);
    QFETCH(bool, registers);
    const Upload task = storeUpload(stored, "restored.mp4");
    Download download;
    download.url = m_service.fileUrl() + "/files/x.srt";
    download.localFile = m_dir.filePath("x.srt");
    // The remainder takes the download through its own three states as the rows advance: stored 4
    // gives 1, stored 5 gives 2, stored 6 gives 0.
    download.taskState = stored % 3;
    download.id = storage()->addDownloadTask(download);
    newPage();

    const QList<UploadTaskItemWidget*> rows = m_page->uploadRows(finished);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->taskState(), shown);
    QCOMPARE(rows.first()->needsRegistration(), registers);
    // The row must be in one list only, so the opposite list is checked as well.
    QCOMPARE(m_page->uploadRows(!finished).size(), 0);
    // The store keeps what it had: the mapping lives in the row only.
    Upload kept;
    QVERIFY(storage()->findUploadTask(task.id, kept));
    QCOMPARE(kept.taskState, stored);
    // storeUpload never sets this size; the 100 must have been filled in from the file itself.
    QCOMPARE(kept.originalFileSize, qint64(100));

    const bool downloadFinished = download.taskState == 2;
    QCOMPARE(m_page->downloadRows(downloadFinished).size(), 1);
    // A download stored as 0 also comes back as 1, so a restored row waits for the user.
    QCOMPARE(m_page->downloadRows(downloadFinished).first()->task().taskState, downloadFinished ? 2 : 1);
    // Nothing starts by itself.
    QTest::qWait(50);
    QVERIFY(m_service.requests("upload").isEmpty());
    QVERIFY(m_service.requests("file").isEmpty());
}

void TestFileTransferPage::restoreOrdersFinishedRowsNewestOnTop()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The order is mixed on purpose: neither the stored sequence 2, 5, 1 nor its reverse gives the
    // expected 1, 2, 5, so only sorting by finish time passes.
    for (int age : {2, 5, 1}) {
        Upload task = storeUpload(7, QString("age-%1.mp4").arg(age));
        task.finishedTime = now.addDays(-age);
        storage()->updateUploadTask(task.id, task);
    }
    newPage();
    QStringList names;
    for (const UploadTaskItemWidget* row : m_page->uploadRows(true))
        names << row->task().taskName;
    QCOMPARE(names, QStringList({"age-1.mp4", "age-2.mp4", "age-5.mp4"}));
    QCOMPARE(button("uploadFinishedTabButton")->text(), QString("Upload finished (3)"));
    QCOMPARE(button("uploadingTabButton")->text(), QString("Uploading (0)"));
}

void TestFileTransferPage::expiredPreparedFiles_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("teamDisk");
    QTest::addColumn<bool>("inPreparationFolder");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("four days") << 4 << false << true << true;
    // The limit itself still keeps the file; deletion begins with the fourth day.
    QTest::newRow("exactly three days") << 3 << false << true << false;
    // However old it is, a file outside the preparation folder may belong to the user and has to
    // stay.
    QTest::newRow("outside the preparation folder") << 10 << false << false << false;
    // A team disk task keeps its prepared file regardless of age.
    QTest::newRow("team disk") << 10 << true << true << false;
}

void TestFileTransferPage::expiredPreparedFiles()
{
    QFETCH(int, days);
    QFETCH(bool, teamDisk);
    QFETCH(bool, inPreparationFolder);
    QFETCH(bool, deleted);
    const QDate today(2026, 6, 10);
    // A fixed date makes the age independent of the day the test runs. It must be set before
    // newPage, because the clean-up happens while the page is built.
    FileTransferPage::setTodayProvider([today] { return today; });
    Upload task = storeUpload(7, "old.mp4", teamDisk);
    // The first stored record gets task id 100, which is the folder name used here.
    const QString folder = inPreparationFolder ? m_userData.path() + "/compressed/100" : m_dir.filePath("elsewhere");
    task.mainFile.file = writeFile(folder + "/video.mp4", 10);
    // The original is also listed as a part of the task, which must not make it a candidate for
    // deletion.
    task.subFile.file = task.originalFile;
    // Age counts in calendar days, not hours: finished on 6 June at 23:59, the file is barely over
    // 72 hours old when 10 June begins, yet it counts as four days.
    task.finishedTime = QDateTime(today.addDays(-days), QTime(23, 59));
    storage()->updateUploadTask(task.id, task);
    newPage();
    QCOMPARE(QFileInfo::exists(task.mainFile.file), !deleted);
    QVERIFY(QFileInfo::exists(task.originalFile));
}

void TestFileTransferPage::onePreparationAtATime()
{
    newPage();
    // Big enough that hashing keeps the first one preparing for a while.
    Upload first;
    first.taskId = 1;
    first.taskName = "first";
    // 64 MiB, against 1000 bytes for the second file, so the second would easily overtake if both
    // were prepared together.
    first.originalFile = writeFile(m_dir.filePath("first.bin"), 64 * 1024 * 1024);
    Upload second = first;
    second.taskId = 2;
    second.taskName = "second";
    second.originalFile = writeFile(m_dir.filePath("second.bin"), 1000);
    QSignalSpy compressed(m_page.get(), &FileTransferPage::uploadTaskCompressCompleted);
    int preparingAtOnce = 0;
    QTimer watch;
    // Samples the rows every millisecond while the wait below lets events run, and keeps the
    // highest number of rows seen preparing at once.
    connect(&watch, &QTimer::timeout, this, [&] {
        int preparing = 0;
        for (const UploadTaskItemWidget* row : m_page->uploadRows())
            preparing += row->isCompressing() ? 1 : 0;
        preparingAtOnce = qMax(preparingAtOnce, preparing);
    });
    watch.start(1);
    m_page->addNewUploadTask(first);
    m_page->addNewUploadTask(second);
    const QList<UploadTaskItemWidget*> rows = m_page->uploadRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1)->taskState(), 0);
    // The first row may not have entered state 1 yet, so the count is compared with the state it
    // really has.
    QCOMPARE(m_page->compressingCount(), rows.at(0)->taskState() == 1 ? 1 : 0);
    QVERIFY(waitFor([&] { return compressed.count() >= 2; }, 120000));
    // Exactly 1 also proves that the sampling caught a preparation; a watch that saw nothing would
    // leave 0 and fail.
    QCOMPARE(preparingAtOnce, 1);
    // Tasks are prepared in the order they were added.
    QCOMPARE(compressed.at(0).at(0).value<Upload>().taskName, QString("first"));
    // Each task reported itself to the service as uploading.
    QVERIFY(waitFor([&] { return m_service.requestsTo("/pc/changeFileUploadStatus").size() >= 2; }));
    QCOMPARE(FakeService::field(m_service.requestsTo("/pc/changeFileUploadStatus").at(0), "form", "status"), QString("1"));
}

void TestFileTransferPage::removingAPreparingRowIsSafe()
{
    newPage();
    Upload task;
    task.taskId = 7;
    task.taskName = "busy";
    task.originalFile = writeFile(m_dir.filePath("busy.bin"), 64 * 1024 * 1024);
    m_page->addNewUploadTask(task);
    UploadTaskItemWidget* row = m_page->uploadRows().first();
    // Becomes null when the row is destroyed, which is the only valid way to ask about it after
    // the removal.
    QPointer<UploadTaskItemWidget> guard(row);
    // Removal has to hit the row in the middle of its preparation, so the test waits for that
    // moment.
    QVERIFY(waitFor([&] { return row->isCompressing(); }));
    QSignalSpy removed(m_page.get(), &FileTransferPage::uploadTaskRemoved);
    m_answers = {1};
    emit row->removeRequested();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(m_page->uploadingCount(), 0);
    QVERIFY(storage()->uploadTasks().isEmpty());
    // The page drops the row from its list at once, but the widget may be destroyed later, hence
    // the wait.
    QVERIFY(waitFor([&] { return guard.isNull(); }));
    QVERIFY(QFileInfo::exists(task.originalFile));
    // The last status sent must be "0", or the service would go on listing the removed task as
    // uploading.
    QVERIFY(waitFor([&] {
        const QJsonArray sent = m_service.requestsTo("/pc/changeFileUploadStatus");
        return !sent.isEmpty() && FakeService::field(sent.last(), "form", "status") == "0";
    }));
}

// A removal reported while the "uploading" report is still unanswered waits for it, so the
// service cannot end with the removed task uploading.
void TestFileTransferPage::statusReportsOfATaskGoInOrder()
{
    newPage();
    m_service.clearRequests();
    // Only the first report is held back, for 1500 ms; the one after it is answered normally.
    m_service.setReply("/pc/changeFileUploadStatus", {{"hang_ms", 1500}, {"times", 1}});
    Upload task;
    task.taskId = 8;
    task.taskName = "quick";
    task.originalFile = writeFile(m_dir.filePath("quick.bin"), 1024);
    m_page->addNewUploadTask(task);
    UploadTaskItemWidget* row = m_page->uploadRows().first();
    m_answers = {1};
    emit row->removeRequested();
    // 500 ms lies well within the 1500 ms of the held reply, so a second request seen now would
    // have overtaken the first.
    QTest::qWait(500);
    QCOMPARE(m_service.requestsTo("/pc/changeFileUploadStatus").size(), 1);
    QVERIFY(waitFor([&] { return m_service.requestsTo("/pc/changeFileUploadStatus").size() == 2; }));
    const QJsonArray sent = m_service.requestsTo("/pc/changeFileUploadStatus");
    QCOMPARE(FakeService::field(sent.at(0), "form", "status"), QString("1"));
    QCOMPARE(FakeService::field(sent.at(1), "form", "status"), QString("0"));
    m_service.clearReplies();
}

void TestFileTransferPage::tabRules()
{
    storeUpload(7, "done.mp4");
    newPage();
    auto* stack = m_page->findChild<QStackedWidget*>("uploadStack");
    // With nothing but a finished upload, the page opens on the finished tab.
    QCOMPARE(m_page->currentTransferTab(), FileTransferPage::UploadedTab);
    // No upload is running, so asking for the uploading tab from code leads to the finished list,
    // at stack index 1.
    m_page->switchTranserTab(FileTransferPage::UploadingTab);
    QCOMPARE(stack->currentIndex(), 1);
    QVERIFY(button("uploadFinishedTabButton")->isChecked());
    QVERIFY(!m_page->findChild<QFrame*>("uploadPlaceholderFrame")->isHidden());
    QVERIFY(m_page->findChild<QFrame*>("overallUploadProgressFrame")->isHidden());

    // A click by the user is obeyed even though the list is empty, unlike the call above.
    button("uploadingTabButton")->click();
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(button("uploadingTabButton")->isChecked());
    QVERIFY(!button("uploadFinishedTabButton")->isChecked());
    QCOMPARE(m_page->currentTransferTab(), FileTransferPage::UploadingTab);

    m_page->switchTranserTab(FileTransferPage::DownloadingTab);
    QCOMPARE(m_page->findChild<QStackedWidget*>("transferStack")->currentIndex(), 1);
    QVERIFY(button("downloadTasksTabButton")->isChecked());
    QVERIFY(!button("uploadTasksTabButton")->isChecked());
    QCOMPARE(m_page->currentTransferTab(), FileTransferPage::DownloadingTab);
    // A value outside the enum must leave the current tab as it was.
    m_page->switchTranserTab(FileTransferPage::TransferTabType(9));
    QCOMPARE(m_page->currentTransferTab(), FileTransferPage::DownloadingTab);
    // Each clear button follows its own list: one finished upload, no finished download.
    QVERIFY(button("removeAllUploadFinishedButton")->isEnabled());
    QVERIFY(!button("removeAllDownloadFinishedButton")->isEnabled());
}

void TestFileTransferPage::md5FromDownloadName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("md5");

    QTest::newRow("lower case") << "0123456789abcdef0123456789abcdef.mp4" << "0123456789abcdef0123456789abcdef";
    // The name is cut at the first dot, not the last, and the digits keep their case.
    QTest::newRow("mixed case, two dots") << "0123456789ABCDEF0123456789abcDEF.tar.gz"
                                          << "0123456789ABCDEF0123456789abcDEF";
    // One digit short of the 32 that make an MD5 value, so nothing is taken.
    QTest::newRow("31 digits") << "0123456789abcdef0123456789abcde.mp4" << "";
    // The length is right, but "g" is not a hexadecimal digit.
    QTest::newRow("another character") << "0123456789abcdef0123456789abcdeg.mp4" << "";
}

void TestFileTransferPage::md5FromDownloadName()
{
    QFETCH(QString, name);
    QFETCH(QString, md5);
    newPage();
    Download task;
    task.url = "http://127.0.0.1:9/files/" + name;
    task.localFile = m_dir.filePath(name);
    // The MD5 value is taken from the name when the task is added, so nothing has to be downloaded
    // for the checks below.
    m_page->addNewDownloadTask(task);
    QCOMPARE(storage()->downloadTasks().size(), 1);
    QCOMPARE(storage()->downloadTasks().first().fileMd5, md5);
    QCOMPARE(button("downloadingTabButton")->text(), QString("Downloading (1)"));
}

void TestFileTransferPage::removeAsksAndKeepsTheOriginal()
{
    Upload task = storeUpload(6, "keep.mp4");
    // The prepared file lies in the preparation folder, where the page may delete it, while the
    // sub file is the user's original.
    task.mainFile.file = writeFile(m_userData.path() + "/compressed/keep/video.mp4", 10);
    task.mainFile.totalSize = 10;
    task.subFile.file = task.originalFile;
    storage()->updateUploadTask(task.id, task);
    newPage();
    QSignalSpy removed(m_page.get(), &FileTransferPage::uploadTaskRemoved);
    UploadTaskItemWidget* row = m_page->uploadRows().first();

    // A declined question must leave the row in place and emit no signal.
    m_answers = {0};
    emit row->removeRequested();
    QCOMPARE(m_questions, QStringList({"Are you sure to delete?"}));
    QCOMPARE(m_page->uploadingCount(), 1);
    QCOMPARE(removed.count(), 0);

    m_answers = {1};
    emit row->removeRequested();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(m_page->uploadingCount(), 0);
    QVERIFY(storage()->uploadTasks().isEmpty());
    // Removal deletes the prepared copy but spares the original, although the task lists it as its
    // sub file.
    QVERIFY(!QFileInfo::exists(task.mainFile.file));
    QVERIFY(QFileInfo::exists(task.originalFile));
    QCOMPARE(button("uploadingTabButton")->text(), QString("Uploading (0)"));
}

void TestFileTransferPage::completedUploadMovesToTheFinishedList()
{
    // A restored upload whose files the host already holds finishes at its next start.
    Upload task = storeUpload(6, "held.mp4");
    // All 100 bytes are marked as sent, so the next start has nothing to transfer and goes
    // straight to completion.
    task.isFlashUpload = true;
    task.mainFile.file = task.originalFile;
    task.mainFile.totalSize = 100;
    task.mainFile.finishedSize = 100;
    task.mainFile.isUploadCompleted = true;
    storage()->updateUploadTask(task.id, task);
    newPage();
    QVERIFY(!button("removeAllUploadFinishedButton")->isEnabled());
    button("startAllUploadButton")->click();
    QVERIFY(waitFor([&] { return m_page->uploadFinishedCount() == 1; }));
    QCOMPARE(m_page->uploadingCount(), 0);
    QCOMPARE(m_page->uploadRows(true).first()->taskState(), 7);
    QVERIFY(button("removeAllUploadFinishedButton")->isEnabled());
    QCOMPARE(button("uploadFinishedTabButton")->text(), QString("Upload finished (1)"));
    // The completion is reported to the service exactly once.
    QVERIFY(waitFor([&] { return m_service.requestsTo("/pcpush/pushUploadComplete").size() == 1; }));
}

void TestFileTransferPage::aiStatusReply()
{
    // Code 2 means done and gives state 10, code 1 leaves the task at 8, and 3 and -3 both lead to
    // 9.
    const QList<int> codes{2, 3, -3, 1};
    for (int i = 0; i < codes.size(); ++i)
        storeUpload(8, QString("ai-%1.mp4").arg(i));
    storeUpload(7, "plain.mp4");
    newPage();
    QSignalSpy done(m_page.get(), &FileTransferPage::uploadTaskAIGenerateCompleted);
    // The login lasts only for this one check and is taken back, so the following tests run logged
    // out.
    GS::instance()->setLoggedIn();
    m_page->onAIGenerateCheckTimeout();
    GS::instance()->setLoggedOut();
    QMap<qint64, int> reply;
    QMap<QString, int> expected;
    for (const UploadTaskItemWidget* row : m_page->uploadRows(true)) {
        const QString name = row->task().taskName;
        if (!name.startsWith("ai-"))
            continue;
        // The position in codes is read from the file name, because the order of the rows need not
        // match the order of storing: "ai-2.mp4" gives index 2, code -3 and state 9.
        const int code = codes.at(name.mid(3, 1).toInt());
        reply.insert(row->task().taskId, code);
        expected.insert(name, code == 2 ? 10 : code == 1 ? 8 : 9);
    }
    // No row has this id; the page must pass over it without a signal or a crash.
    reply.insert(999, 2);
    m_page->onMultiTasksAIGenerateStatusResponsed(reply);
    for (const UploadTaskItemWidget* row : m_page->uploadRows(true)) {
        const Upload task = row->task();
        Upload kept;
        storage()->findUploadTask(task.id, kept);
        // Row and record have to change together, or a restart would bring back the old state.
        QCOMPARE(kept.taskState, task.taskState);
        if (expected.contains(task.taskName))
            QCOMPARE(task.taskState, expected.value(task.taskName));
        else
            QCOMPARE(task.taskState, 7);
    }
    // Codes 2, 3 and -3 each end a task; code 1 is still in progress and emits nothing.
    QCOMPARE(done.count(), 3);
}

void TestFileTransferPage::removeAllFinished()
{
    storeUpload(7, "a.mp4");
    // State 9 counts as finished just like 7, so both rows go, while the paused one stays.
    storeUpload(9, "b.mp4");
    storeUpload(6, "running.mp4");
    newPage();
    QSignalSpy removed(m_page.get(), &FileTransferPage::uploadTaskRemoved);
    m_answers = {0};
    button("removeAllUploadFinishedButton")->click();
    QCOMPARE(m_page->uploadFinishedCount(), 2);
    m_answers = {1};
    button("removeAllUploadFinishedButton")->click();
    QCOMPARE(m_questions, QStringList({"Are you sure to delete all?", "Are you sure to delete all?"}));
    QCOMPARE(m_page->uploadFinishedCount(), 0);
    QCOMPARE(m_page->uploadingCount(), 1);
    QCOMPARE(storage()->uploadTasks().size(), 1);
    // Clearing the list does not emit the signal that a single removal emits, so listeners hear
    // nothing about these rows.
    QCOMPARE(removed.count(), 0);
    QVERIFY(!button("removeAllUploadFinishedButton")->isEnabled());
}

void TestFileTransferPage::overallProgressWithoutTotal()
{
    // storeUpload sets no part sizes, so the overall progress has a zero total to divide by and
    // must come out as 0.
    storeUpload(6, "empty.mp4");
    newPage();
    // The timer's slot is called directly, which spares the test a wait for the next tick.
    m_page->onTransferInfoTimeout();
    QCOMPARE(m_page->findChild<QProgressBar*>("overallUploadProgressBar")->value(), 0);
    QCOMPARE(m_page->findChild<QLabel*>("overallUploadSpeedLabel")->text(), QString("0B/s"));
}

void TestFileTransferPage::aiLinkFollowsTheLinkedRow()
{
    newPage();
    QSignalSpy toggled(m_page.get(), &FileTransferPage::startpauseUpload2AITranslateSubtitle);
    QSignalSpy deleted(m_page.get(), &FileTransferPage::deleteUpload2AITranslateSubtitle);
    QSignalSpy progress(m_page.get(), &FileTransferPage::uploadProgressOfAITranslateSubtitle);
    Upload task;
    task.taskId = 77;
    task.taskName = "linked";
    // The file does not exist, so preparation fails soon and the row settles in state 2 without an
    // upload.
    task.originalFile = m_dir.filePath("missing-linked.mp4");
    m_page->addNewUploadTaskByAITranslateSubtitle(task);
    QVERIFY(waitFor([&] { return m_page->uploadRows().first()->taskState() == 2; }));
    m_page->onTransferInfoTimeout();
    // Even a failed row reports its progress while it is linked.
    QCOMPARE(progress.count(), 1);
    m_page->uploadRows().first()->findChild<QPushButton*>("startPauseButton")->click();
    QCOMPARE(toggled.count(), 1);
    // The request comes from the subtitle side, so the page neither asks the user nor sends the
    // delete signal back to where it came from.
    m_page->removeItemFromAITranslateSubtitle();
    QCOMPARE(m_page->uploadingCount(), 0);
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(deleted.count(), 0);
    // With the row gone the link must be gone too: another tick adds no progress signal.
    m_page->onTransferInfoTimeout();
    QCOMPARE(progress.count(), 1);
}

// As the class with Q_OBJECT is declared in this source file, its moc output is included after the
// main function.
QTEST_MAIN(TestFileTransferPage)
#include "tst_filetransferpage.moc"
