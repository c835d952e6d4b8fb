/*
 * Checks Common's web helpers against a FakeService started once for the run and a temporary
 * folder that receives the downloads. Each data function fills rows for the test of the same name:
 * a row can set the service's reply and the files already on disk, the helper runs, and then its
 * result, the folder and the requests recorded by the service are compared. Service and folder
 * outlive a single test, so init clears requests, replies and files before each row. Web addresses
 * are caught by URL handlers set in the test, so none reaches the desktop.
 */
#include "core/common_files.h"
#include "net/common_web.h"
#include "core/mediataskterminater.h"
#include "tests/support/fakeservice.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kFileSize = 3000;
// Must stay below kFileSize, so that a continued download still has something to fetch, here 2000
// bytes.
constexpr int kPartialSize = 1000;

// The byte at offset i is i modulo 256, so data joined at the wrong place fails the content
// comparison. A continued file goes on at offset 1000 with the value 1000 - 3 * 256 = 232, while
// data sent from the start again would begin with 0.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i % 256);
    return bytes;
}

} // namespace

// Receives the addresses handed to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Has to be a slot taking one QUrl, because QDesktopServices calls it by its name, "open".
    void open(const QUrl& url) { opened.append(url); }
};

class TestCommonWeb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void httpRequestSync_data();
    void httpRequestSync();
    void httpRequestSyncTimesOut();
    void appendUrlQuery_data();
    void appendUrlQuery();
    void openWebAddress_data();
    void openWebAddress();

    void downloadFile_data();
    void downloadFile();
    void downloadFileEndsWithoutFile_data();
    void downloadFileEndsWithoutFile();
    void startDownload_data();
    void startDownload();

private:
    QString path(const QString& name) const { return folder.filePath(name); }
    QString fileUrl(const QString& name) const { return service.fileUrl() + "/files/" + name; }
    QJsonArray fileRequests() { return service.requests("file"); }

    FakeService service;
    QTemporaryDir folder;
};

void TestCommonWeb::initTestCase()
{
    QVERIFY(folder.isValid());
    QVERIFY(service.start());
    // Registered once, since init clears only requests and replies. The empty file is for the rows
    // where the transfer itself works but still yields no download.
    service.addFile("/files/movie.mp4", pattern(kFileSize));
    service.addFile("/files/empty.bin", QByteArray());
}

void TestCommonWeb::init()
{
    // QtTest calls init before every data row, not just every test function. Without the clearing,
    // a reply set by one row would answer the next, request counts would add up, and a leftover
    // movie.mp4 or .part file would change how the following download starts.
    service.clearRequests();
    service.clearReplies();
    QDir dir(folder.path());
    for (const QString& name : dir.entryList(QDir::Files))
        QVERIFY(dir.remove(name));
}

void TestCommonWeb::httpRequestSync_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("requests");
    // The é makes the get and post rows also prove that a non-ASCII body survives the trip into a
    // QString.
    const QJsonObject page{{"raw_body", "héllo"}, {"content_type", "text/plain"},
                           {"headers", QJsonObject{{"X-Probe", "7"}}}};
    QTest::newRow("get") << "get" << page << "héllo" << 200 << 1;
    QTest::newRow("post") << "post" << page << "héllo" << 200 << 1;
    QTest::newRow("any 2xx status") << "get" << QJsonObject{{"http_status", 202}, {"raw_body", "queued"}}
                                    << "queued" << 202 << 1;
    // An error status drops the body: the result is empty, and only the status tells the caller
    // what happened.
    QTest::newRow("404 with a body") << "get" << QJsonObject{{"http_status", 404}, {"raw_body", "not here"}}
                                     << QString() << 404 << 1;
    // Only lower-case names match. Both this row and the next get a message as their result, keep
    // the status at -1 and send nothing, hence 0 requests.
    QTest::newRow("upper case") << "GET" << page << "method not support." << -1 << 0;
    QTest::newRow("other method") << "put" << page << "method not support." << -1 << 0;
}

void TestCommonWeb::httpRequestSync()
{
    QFETCH(QString, method);
    QFETCH(QJsonObject, rule);
    QFETCH(QString, result);
    QFETCH(int, status);
    QFETCH(int, requests);
    service.setReply("/probe", rule);
    int received = -1;
    Common::RawHeaders headers;
    // The parameters go in already percent-encoded, and the post check below expects the same text
    // as the body, so a second encoding, turning %C3 into %25C3, would fail.
    QCOMPARE(Common::httpRequestSync(service.apiUrl() + "/probe", method, "a=1&b=%C3%A9", &received,
                                     &headers),
             result);
    QCOMPARE(received, status);
    const QJsonArray records = service.requests("api");
    QCOMPARE(records.size(), requests);
    // Only the rows that use page have status 200, and only their reply carries the X-Probe
    // header.
    if (status == 200)
        QVERIFY(headers.contains({"X-Probe", "7"}));
    // Reading the first record is fine here, as a failed size comparison above has already left
    // the function.
    if (method == "post") {
        const QJsonObject record = records.first().toObject();
        QCOMPARE(record["headers"].toObject()["content-type"].toString(),
                 QString("application/x-www-form-urlencoded"));
        QCOMPARE(record["body_text"].toString(), QString("a=1&b=%C3%A9"));
    }
}

void TestCommonWeb::httpRequestSyncTimesOut()
{
    // The service holds its reply for 5000 ms while the call allows 200 ms, so the time-out ends
    // it. No status arrived, so received stays at -1 and the late body is not returned.
    service.setReply("/probe", {{"hang_ms", 5000}, {"raw_body", "late"}});
    int received = -1;
    QCOMPARE(Common::httpRequestSync(service.apiUrl() + "/probe", "get", {}, &received, nullptr, 200),
             QString());
    QCOMPARE(received, -1);
}

void TestCommonWeb::appendUrlQuery_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<Common::UrlQuery>("parameters");
    QTest::addColumn<QString>("result");
    // Without parameters the address must come back as it was, with no trailing question mark.
    QTest::newRow("no parameters") << "http://h/p" << Common::UrlQuery() << "http://h/p";
    QTest::newRow("encoded") << "http://h/p" << Common::UrlQuery{{"a", "1 2"}, {"b", "é"}}
                             << "http://h/p?a=1%202&b=%C3%A9";
    QTest::newRow("existing query") << "http://h/p?x=1" << Common::UrlQuery{{"k", "v"}}
                                    << "http://h/p?x=1&k=v";
    // Separators inside a key or value are escaped so they can't split the query: & becomes %26, =
    // becomes %3D and + becomes %2B. The characters -._~ stay as they are.
    QTest::newRow("reserved and unreserved")
        << "http://h/p" << Common::UrlQuery{{"a&b", "c=d+e/f"}, {"k", "-._~"}}
        << "http://h/p?a%26b=c%3Dd%2Be%2Ff&k=-._~";
}

void TestCommonWeb::appendUrlQuery()
{
    QFETCH(QString, url);
    QFETCH(Common::UrlQuery, parameters);
    QFETCH(QString, result);
    QCOMPARE(Common::appendUrlQuery(url, parameters), result);
}

void TestCommonWeb::downloadFile_data()
{
    // A null oldTarget means that no file exists beforehand, and an empty range means that no
    // request may reach the service.
    QTest::addColumn<QByteArray>("oldTarget");
    QTest::addColumn<bool>("partialFile");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QByteArray>("content");
    const QByteArray old("an older download");
    QTest::newRow("fresh") << QByteArray() << false << false << "bytes=0-" << pattern(kFileSize);
    QTest::newRow("existing file kept") << old << false << false << QString() << old;
    // Force must ignore both the finished file and the partial one, so the range starts at 0
    // although 1000 bytes are on disk.
    QTest::newRow("existing file forced") << old << true << true << "bytes=0-" << pattern(kFileSize);
    QTest::newRow("partial file continued")
        << QByteArray() << true << false << QString("bytes=%1-").arg(kPartialSize) << pattern(kFileSize);
    QTest::newRow("partial file forced") << QByteArray() << true << true << "bytes=0-" << pattern(kFileSize);
}

void TestCommonWeb::downloadFile()
{
    QFETCH(QByteArray, oldTarget);
    QFETCH(bool, partialFile);
    QFETCH(bool, force);
    QFETCH(QString, range);
    QFETCH(QByteArray, content);
    if (!oldTarget.isNull())
        QVERIFY(Common::writeFile(path("movie.mp4"), oldTarget));
    if (partialFile)
        QVERIFY(Common::writeFile(path("movie.mp4.part"), pattern(kPartialSize)));
    QString target = path("movie.mp4");
    QVERIFY(Common::downloadFile(fileUrl("movie.mp4"), target, force, 30000));
    // The name must come back unchanged, since the download has to land under the name asked for.
    QCOMPARE(target, path("movie.mp4"));
    QCOMPARE(Common::readFile(target), content);
    const QJsonArray records = fileRequests();
    // A kept file is settled without asking the service at all, so its row expects no request.
    QCOMPARE(records.size(), range.isEmpty() ? 0 : 1);
    if (!range.isEmpty())
        QCOMPARE(records.first()["headers"].toObject()["range"].toString(), range);
}

void TestCommonWeb::downloadFileEndsWithoutFile_data()
{
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("force");
    const QJsonObject failing{{"http_status", 500}, {"raw_body", "x"}};
    const QJsonObject stalling{{"stall_after", 100}};
    QTest::newRow("empty remote file") << "empty.bin" << QJsonObject() << 30000 << false << false;
    QTest::newRow("error status") << "movie.mp4" << failing << 30000 << false << false;
    // The 200 ms limit runs out long before the 5000 ms hang ends. The cancelled rows pass -1
    // instead, and are ended by the terminater.
    QTest::newRow("time-out") << "movie.mp4" << QJsonObject{{"hang_ms", 5000}} << 200 << false << false;
    QTest::newRow("cancelled") << "movie.mp4" << stalling << -1 << true << false;
    QTest::newRow("forced, error status") << "movie.mp4" << failing << 30000 << false << true;
    QTest::newRow("forced, cancelled") << "movie.mp4" << stalling << -1 << true << true;
    QTest::newRow("forced, empty remote file") << "empty.bin" << QJsonObject() << 30000 << false << true;
}

void TestCommonWeb::downloadFileEndsWithoutFile()
{
    QFETCH(QString, remote);
    QFETCH(QJsonObject, rule);
    QFETCH(int, timeoutMs);
    QFETCH(bool, cancel);
    QFETCH(bool, force);
    service.setReply("/files/" + remote, rule, "file");
    auto terminater = QSharedPointer<MediaTaskTerminater>::create();
    // The download call blocks, so this timer can fire only while the call processes events on
    // this thread. With the terminater as its context, the lambda is not run once that object is
    // gone.
    if (cancel)
        QTimer::singleShot(200, terminater.data(), [&terminater] { emit terminater->terminate(); });
    QString target = path("movie.mp4");
    QVERIFY(!Common::downloadFile(fileUrl(remote), target, force, timeoutMs, terminater));
    // QFileInfo reports size 0 for a missing file too, so this accepts either no target or an
    // empty one. The forced rows below are stricter.
    QCOMPARE(QFileInfo(target).size(), qint64(0));
    QVERIFY(!QFileInfo::exists(path("movie (1).mp4")));
    if (force) {
        // A fresh download is never continued: a failed one leaves nothing to hold the space.
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!QFileInfo::exists(target + ".part"));
        return;
    }
    // A stopped download keeps what arrived, ready to be continued.
    const QByteArray kept = Common::readFile(target + ".part");
    // The service stalls after 100 bytes, so no more than that can be kept, and it must match the
    // start of the file or continuing would corrupt it. An empty kept passes as well.
    if (cancel)
        QVERIFY(kept.size() <= 100 && pattern(kFileSize).startsWith(kept));
}

void TestCommonWeb::startDownload_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<int>("errorCode");
    QTest::newRow("completes") << QJsonObject() << 0;
    QTest::newRow("fails") << QJsonObject{{"http_status", 404}, {"raw_body", "gone"}}
                           << int(QNetworkReply::ContentNotFoundError);
}

void TestCommonWeb::startDownload()
{
    QFETCH(QJsonObject, rule);
    QFETCH(int, errorCode);
    // The empty rule of the first row leaves the service to send the registered file itself.
    service.setReply("/files/movie.mp4", rule, "file");
    // Both go first, so the download starts from nothing under the name it was given.
    QVERIFY(Common::writeFile(path("movie.mp4"), "an older download"));
    QVERIFY(Common::writeFile(path("movie.mp4.part"), pattern(kPartialSize)));
    int completions = 0;
    QList<int> errors;
    Common::startDownload(
        fileUrl("movie.mp4"), path("movie.mp4"), [&completions] { ++completions; },
        [&errors](int code, const QString&) { errors.append(code); });
    // The call returns before the transfer ends, so the test waits until one of the two callbacks
    // has run. Adding both counts lets the same wait serve the completing and the failing row.
    QTRY_COMPARE_WITH_TIMEOUT(completions + errors.size(), 1, 20000);
    QCOMPARE(fileRequests().first()["headers"].toObject()["range"].toString(), QString("bytes=0-"));
    if (errorCode == 0) {
        QCOMPARE(completions, 1);
        QCOMPARE(Common::readFile(path("movie.mp4")), pattern(kFileSize));
    } else {
        QCOMPARE(errors, QList<int>{errorCode});
        // The old file is gone even though nothing replaced it: it is removed before the outcome
        // is known.
        QVERIFY(!QFileInfo::exists(path("movie.mp4")));
    }
}

void TestCommonWeb::openWebAddress_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << "http://127.0.0.1:9/html/tutorial/1" << true;
    // QUrl lower-cases the scheme, so this address reaches the https handler and equals the QUrl
    // built for the comparison.
    QTest::newRow("https upper-case scheme") << "HTTPS://127.0.0.1/a?b=c" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://127.0.0.1/x" << false;
    QTest::newRow("custom handler") << "zorvue-x://run" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    // The scheme is allowed, but the three slashes leave the host empty.
    QTest::newRow("no host") << "http:///etc/passwd" << false;
    // Tolerant parsing would turn the raw space into %20 and accept the address.
    QTest::newRow("not strict") << "http://127.0.0.1/a b" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCommonWeb::openWebAddress()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);
    UrlCatcher catcher;
    const QStringList schemes = {"http", "https", "file", "ftp", "zorvue-x", "javascript"};
    // Refused schemes get the handler too, so an address wrongly passed on is recorded in catcher
    // instead of starting a program.
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    QCOMPARE(Common::openWebAddress(url), opened);
    for (const QString& scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(catcher.opened, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
}

// UrlCatcher and TestCommonWeb are declared in a source file, so their moc output has to be
// included after them.
QTEST_GUILESS_MAIN(TestCommonWeb)
#include "tst_common_web.moc"
