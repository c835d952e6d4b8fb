// The transfer relay: calls reach the registered party unchanged, and are dropped while a party
// has not registered; the transfer pop-ups keep their rows as the relay reports them.

#include "Frames/transfer/downloadtaskpopupwidget.h"
#include "Frames/transfer/popupuploadtaskitemwidget.h"
#include "Frames/transfer/uploadtaskitemwidget.h"
#include "Frames/transfer/uploadtaskpopupwidget.h"
#include "net/downloadfileinterface.h"
#include "net/filetransferoperatorinterface.h"
#include "net/filetransferserver.h"
#include "net/uploadfileinterface.h"

#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <functional>

namespace {

// Log lines need a readable name for each key. A null key gives the text "null", so a key lost on
// the way shows up as a wrong line instead of a crash.
QString keyName(const QObject* key)
{
    return key ? key->objectName() : QStringLiteral("null");
}

// Every party in one: each call becomes one line of the log.
class RecordingParty : public UploadFileInterface,
                       public DownloadFileInterface,
                       public FileTransferOperatorInterface {
public:
    // Holds the calls in the order they came, with their arguments. Comparing the whole list
    // therefore catches a missing, doubled or misdirected call as well as swapped arguments.
    QStringList log;

    void addUploadTask(QObject* key, const LocalStorage::UploadTaskItem& task) override
    {
        // The two-argument form of arg fills both markers in one pass, so a percent sign in a key
        // or task name is not taken for a marker.
        log << QStringLiteral("addUpload %1 %2").arg(keyName(key), task.taskName);
    }
    void removeUploadTask(QObject* key) override
    {
        log << QStringLiteral("removeUpload %1").arg(keyName(key));
    }
    void updateUploadProgress(QObject* key, qint64 speed, qint64 finished, qint64 total) override
    {
        log << QStringLiteral("uploadProgress %1 %2 %3 %4").arg(keyName(key)).arg(speed).arg(finished).arg(total);
    }
    void sendOverallUploadProgress(qint64 speed, qint64 finished, qint64 total) override
    {
        log << QStringLiteral("overallUpload %1 %2 %3").arg(speed).arg(finished).arg(total);
    }
    void replaceUploadTask(QObject* oldKey, QObject* newKey,
                           const LocalStorage::UploadTaskItem& task) override
    {
        log << QStringLiteral("replaceUpload %1 %2 %3").arg(keyName(oldKey), keyName(newKey), task.taskName);
    }
    void updateUploadStatusText(QObject* key, const LocalStorage::UploadTaskItem& task,
                                QString text) override
    {
        log << QStringLiteral("uploadStatus %1 %2 %3").arg(keyName(key), task.taskName, text);
    }
    void addDownloadTask(QObject* key, const LocalStorage::DownloadTaskItem& task) override
    {
        log << QStringLiteral("addDownload %1 %2").arg(keyName(key), task.url);
    }
    void removeDownloadTask(QObject* key) override
    {
        log << QStringLiteral("removeDownload %1").arg(keyName(key));
    }
    void updateDownloadProgress(QObject* key, qint64 speed, qint64 finished, qint64 total) override
    {
        log << QStringLiteral("downloadProgress %1 %2 %3 %4").arg(keyName(key)).arg(speed).arg(finished).arg(total);
    }
    void sendOverallDownloadProgress(qint64 speed, qint64 finished, qint64 total) override
    {
        log << QStringLiteral("overallDownload %1 %2 %3").arg(speed).arg(finished).arg(total);
    }
    void replaceDownloadTask(QObject* oldKey, QObject* newKey,
                             const LocalStorage::DownloadTaskItem& task) override
    {
        log << QStringLiteral("replaceDownload %1 %2 %3").arg(keyName(oldKey), keyName(newKey), task.url);
    }
    void viewFile(const QString& path) override { log << QStringLiteral("view %1").arg(path); }
    void openFile(const QString& path) override { log << QStringLiteral("open %1").arg(path); }
};

// Puts the same object into the three roles of the relay, or clears them all: a null pointer stays
// null when converted to each interface. The relay is a single shared instance, so a registration
// lasts until the next one replaces it.
void registerParty(RecordingParty* party)
{
    FileTransferServer* relay = FileTransferServer::instance();
    relay->setUploadFileInterface(party);
    relay->setDownloadFileInterface(party);
    relay->setFileTransferOperatorInterface(party);
}

// One relay operation for the table tests: the name labels the test row, call performs the
// operation, and expected is the line that RecordingParty must log for it.
struct Forwarding {
    const char* name;
    // Receives the relay and two keys. The replace operations use both, as old and new key; the
    // others ignore the second, and some ignore both.
    std::function<void(FileTransferServer*, QObject*, QObject*)> call;
    QString expected;
};

// Sets only the name, the one field of an upload task that RecordingParty logs.
LocalStorage::UploadTaskItem uploadTask()
{
    LocalStorage::UploadTaskItem task;
    task.taskName = QStringLiteral("episode-3");
    return task;
}

LocalStorage::DownloadTaskItem downloadTask()
{
    LocalStorage::DownloadTaskItem task;
    task.url = QStringLiteral("http://127.0.0.1/a.mp4");
    return task;
}

// The order of the entries matters: the six upload operations come first, and
// nullRegistrationDropsCalls counts on that. A further upload entry belongs among them and raises
// the count there.
const QVector<Forwarding>& forwardings()
{
    // Static, so the table is built once and references to its entries stay valid for the whole
    // run. The upload progress entry uses 1LL << 33 = 8589934592 and 3LL << 33 = 25769803776; cut
    // to 32 bits both would become 0, so a narrowing on the way would show.
    static const QVector<Forwarding> table = {
        {"addUploadTask", [](FileTransferServer* r, QObject* a, QObject*) { r->addUploadTask(a, uploadTask()); },
         "addUpload rowA episode-3"},
        {"removeUploadTask", [](FileTransferServer* r, QObject* a, QObject*) { r->removeUploadTask(a); },
         "removeUpload rowA"},
        {"updateUploadProgress",
         [](FileTransferServer* r, QObject* a, QObject*) { r->updateUploadProgress(a, 5000, 1LL << 33, 3LL << 33); },
         "uploadProgress rowA 5000 8589934592 25769803776"},
        {"sendOverallUploadProgress",
         [](FileTransferServer* r, QObject*, QObject*) { r->sendOverallUploadProgress(-1, 0, 7); },
         "overallUpload -1 0 7"},
        {"replaceUploadTask",
         [](FileTransferServer* r, QObject* a, QObject* b) { r->replaceUploadTask(a, b, uploadTask()); },
         "replaceUpload rowA rowB episode-3"},
        {"updateUploadStatusText",
         [](FileTransferServer* r, QObject* a, QObject*) {
             r->updateUploadStatusText(a, uploadTask(), QStringLiteral("Uploading..."));
         },
         "uploadStatus rowA episode-3 Uploading..."},
        {"addDownloadTask", [](FileTransferServer* r, QObject* a, QObject*) { r->addDownloadTask(a, downloadTask()); },
         "addDownload rowA http://127.0.0.1/a.mp4"},
        {"removeDownloadTask", [](FileTransferServer* r, QObject* a, QObject*) { r->removeDownloadTask(a); },
         "removeDownload rowA"},
        {"updateDownloadProgress",
         [](FileTransferServer* r, QObject* a, QObject*) { r->updateDownloadProgress(a, 1, 2, 3); },
         "downloadProgress rowA 1 2 3"},
        {"sendOverallDownloadProgress",
         [](FileTransferServer* r, QObject*, QObject*) { r->sendOverallDownloadProgress(10, 20, 30); },
         "overallDownload 10 20 30"},
        {"replaceDownloadTask",
         [](FileTransferServer* r, QObject* a, QObject* b) { r->replaceDownloadTask(a, b, downloadTask()); },
         "replaceDownload rowA rowB http://127.0.0.1/a.mp4"},
        {"viewFile", [](FileTransferServer* r, QObject*, QObject*) { r->viewFile(QStringLiteral("/tmp/a b.mp4")); },
         "view /tmp/a b.mp4"},
        {"openFile", [](FileTransferServer* r, QObject*, QObject*) { r->openFile(QStringLiteral("/tmp/a.srt")); },
         "open /tmp/a.srt"},
    };
    return table;
}

} // namespace

// The slots share one relay, so each has to start from a known registration, and a slot that
// registers a popup takes it off again before the popup is destroyed.
class TestFileTransferServer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void forwardsOnlyAfterRegistration_data();
    void forwardsOnlyAfterRegistration();
    void secondRegistrationReplacesFirst();
    void nullRegistrationDropsCalls();
    void uploadPopupKeepsItsRows();
    void downloadPopupAnnouncesEveryAdd();

private:
    // Serve as keys only, told apart by address and, in the log, by object name. As members they
    // outlive the local popups and parties of each slot.
    QObject m_rowA;
    QObject m_rowB;
};

// Runs before every slot and every table row. The parties of the earlier tests were local objects
// that no longer exist, so the relay must let go of them before anything is called.
void TestFileTransferServer::init()
{
    registerParty(nullptr);
    m_rowA.setObjectName(QStringLiteral("rowA"));
    m_rowB.setObjectName(QStringLiteral("rowB"));
}

// A row carries only an index, because a Forwarding holds a std::function and would need
// registering as a meta type to be a table column itself.
void TestFileTransferServer::forwardsOnlyAfterRegistration_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < forwardings().size(); ++i)
        QTest::newRow(forwardings().at(i).name) << i;
}

void TestFileTransferServer::forwardsOnlyAfterRegistration()
{
    QFETCH(int, row);
    const Forwarding& forwarding = forwardings().at(row);
    FileTransferServer* relay = FileTransferServer::instance();

    // Nobody is registered yet, so this call has to be dropped quietly.
    forwarding.call(relay, &m_rowA, &m_rowB);
    RecordingParty party;
    registerParty(&party);
    // Shows that the earlier call was not stored and delivered on registration.
    QVERIFY(party.log.isEmpty());

    forwarding.call(relay, &m_rowA, &m_rowB);
    // Exactly one line is expected, so a call passed on twice fails as well as one with changed
    // arguments.
    QCOMPARE(party.log, QStringList{forwarding.expected});
}

// Only the upload role moves to the second party; the first keeps the download role. This shows
// that the three registrations are independent and that the replaced party hears no more upload
// calls.
void TestFileTransferServer::secondRegistrationReplacesFirst()
{
    RecordingParty first;
    RecordingParty second;
    FileTransferServer* relay = FileTransferServer::instance();
    registerParty(&first);
    relay->setUploadFileInterface(&second);

    relay->addUploadTask(&m_rowA, uploadTask());
    relay->addDownloadTask(&m_rowB, downloadTask());

    QCOMPARE(first.log, QStringList{"addDownload rowB http://127.0.0.1/a.mp4"});
    QCOMPARE(second.log, QStringList{"addUpload rowA episode-3"});
}

// Two roles are cleared and the upload role is kept, then the whole table is run. Calls without a
// party have to vanish without disturbing the ones that still have one.
void TestFileTransferServer::nullRegistrationDropsCalls()
{
    RecordingParty party;
    registerParty(&party);
    FileTransferServer::instance()->setDownloadFileInterface(nullptr);
    FileTransferServer::instance()->setFileTransferOperatorInterface(nullptr);

    for (const Forwarding& forwarding : forwardings())
        forwarding.call(FileTransferServer::instance(), &m_rowA, &m_rowB);

    // The first six operations are the upload party's; only they still arrive.
    QStringList expected;
    for (int i = 0; i < 6; ++i)
        expected << forwardings().at(i).expected;
    QCOMPARE(party.log, expected);
}

// Follows two rows of the real popup through add, replace, status change and removal, with every
// change sent through the relay as the program would send it.
void TestFileTransferServer::uploadPopupKeepsItsRows()
{
    UploadTaskPopupWidget popup;
    FileTransferServer* relay = FileTransferServer::instance();
    relay->setUploadFileInterface(&popup);
    // addUploadTask names two members of the popup, the interface method with its arguments and a
    // signal without any. The empty overload picks the signal.
    QSignalSpy added(&popup, qOverload<>(&UploadTaskPopupWidget::addUploadTask));
    QSignalSpy emptied(&popup, &UploadTaskPopupWidget::noneUploadTask);
    QObject rowC;
    LocalStorage::UploadTaskItem first = uploadTask();
    LocalStorage::UploadTaskItem second = uploadTask();
    second.taskName = QStringLiteral("episode-4");

    relay->addUploadTask(&m_rowA, first);
    relay->addUploadTask(&m_rowB, second);
    // Two rows were added but only one announcement came, unlike the download popup, which
    // announces each add.
    QCOMPARE(added.count(), 1);
    QCOMPARE(popup.taskCount(), 2);
    // Looks the row up again on each use, so it follows the changes below. The cast is unchecked
    // and relies on the popup holding only rows of this type.
    auto row = [&](int index) { return static_cast<PopupUploadTaskItemWidget*>(popup.rowAt(index)); };
    // The newest row stands on top: B was added last and has index 0, which puts A at index 1.
    QCOMPARE(row(0)->key(), &m_rowB);
    QCOMPARE(row(0)->height(), 60);

    // rowC is not in the list at this point, so the replacement must change nothing: row 1 keeps
    // both its key and its task.
    relay->replaceUploadTask(&rowC, &m_rowA, second);
    QCOMPARE(row(1)->key(), &m_rowA);
    QCOMPARE(row(1)->task().taskName, first.taskName);

    // Now the old key is known. The row takes the new key and the new task but keeps its place at
    // index 1.
    relay->replaceUploadTask(&m_rowA, &rowC, second);
    QCOMPARE(row(1)->key(), &rowC);
    QCOMPARE(row(1)->task().taskName, second.taskName);
    // Both rows now hold the same task, so only the key can decide which of them gets the text.
    relay->updateUploadStatusText(&rowC, second, QStringLiteral("Uploading..."));
    QCOMPARE(row(1)->statusText(), QStringLiteral("Uploading..."));
    // The other row keeps the text of its own state.
    QCOMPARE(row(0)->statusText(), UploadTaskItemWidget::stateText(second));

    relay->removeUploadTask(&rowC);
    // One row is left, so the signal that the list is empty may come only with the next removal.
    QCOMPARE(emptied.count(), 0);
    relay->removeUploadTask(&m_rowB);
    QCOMPARE(emptied.count(), 1);
    QCOMPARE(popup.taskCount(), 0);
    // The popup is a local object; the relay has to forget it before it is destroyed at the end of
    // this function.
    relay->setUploadFileInterface(nullptr);
}

void TestFileTransferServer::downloadPopupAnnouncesEveryAdd()
{
    DownloadTaskPopupWidget popup;
    FileTransferServer* relay = FileTransferServer::instance();
    relay->setDownloadFileInterface(&popup);
    QSignalSpy added(&popup, qOverload<>(&DownloadTaskPopupWidget::addDownloadTask));
    // Here the interface method is itself a signal of the popup, so the relay's call is the
    // emission that the spy records.
    QSignalSpy overall(&popup, &DownloadTaskPopupWidget::sendOverallDownloadProgress);

    relay->addDownloadTask(&m_rowA, downloadTask());
    relay->addDownloadTask(&m_rowB, downloadTask());
    relay->sendOverallDownloadProgress(3, 4, 5);

    // Each add is announced, also the second one, when the list already had a row.
    QCOMPARE(added.count(), 2);
    QCOMPARE(popup.taskCount(), 2);
    QCOMPARE(overall.count(), 1);
    // The three numbers differ, so speed, finished and total cannot be swapped unnoticed.
    QCOMPARE(overall[0], (QVariantList{qint64(3), qint64(4), qint64(5)}));
    relay->setDownloadFileInterface(nullptr);
}

// The popups are widgets and need an application object with GUI support, which this macro
// provides.
QTEST_MAIN(TestFileTransferServer)
#include "tst_filetransferserver.moc"
