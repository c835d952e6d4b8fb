#include "core/common_files.h"
#include "core/globalsettings.h"
#include "net/downloader.h"
#include "tests/support/fakeservice.h"
#include "tests/support/tlsstubserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

namespace {

// Content-Range texts in the misbehaving-server rows spell out 3000 and 2999, so they have to
// change together with this size.
constexpr int kFileSize = 3000;
constexpr int kPartialSize = 1000;
constexpr int kEndTimeoutMs = 20000;

// The stand-in's "/generated/<size>" files hold the same bytes.
QByteArray pattern(int size, int from = 0)
{
    // Each byte depends only on its position, so pattern(1000) is a true prefix of pattern(3000)
    // and can pose as a partial download. Byte 300 is 300 % 256 = 44.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((from + i) % 256);
    return bytes;
}

// What one download reported until it ended.
struct Watch {
    // A QSignalSpy records only what is sent after it was made, so a Watch has to be built before
    // start() is called.
    explicit Watch(Downloader& downloader)
        : completed(&downloader, &Downloader::completed), errors(&downloader, &Downloader::error),
          progress(&downloader, &Downloader::progress)
    {
    }
    // Runs the event loop until the first completed or error signal. Counts are never reset, so
    // after one end this returns at once; tests that start the same downloader again wait for
    // completed.count() instead.
    bool waitForEnd()
    {
        return QTest::qWaitFor([this] { return completed.count() + errors.count() >= 1; },
                               kEndTimeoutMs);
    }
    // The code of the first error, or 0 when there was none, which lets a table row use 0 for
    // expected success.
    int errorCode() const { return errors.isEmpty() ? 0 : errors.first().at(0).toInt(); }
    // The received count of the newest progress signal, or 0 before the first one. Tests with a
    // stalled server poll it to learn when the sent bytes have arrived.
    qint64 lastReceived() const { return progress.isEmpty() ? 0 : progress.last().at(0).toLongLong(); }

    QSignalSpy completed;
    QSignalSpy errors;
    QSignalSpy progress;
};

} // namespace

class TestDownloader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void freeTargetNames_data();
    void freeTargetNames();
    void webTargetsStayInsideUserData_data();
    void webTargetsStayInsideUserData();

    void downloadsFromThePartialFile_data();
    void downloadsFromThePartialFile();
    void cookiesGoOnlyWhereTheyFit_data();
    void cookiesGoOnlyWhereTheyFit();
    void misbehavingServerLeavesNoCorruptFile_data();
    void misbehavingServerLeavesNoCorruptFile();
    void localFileFailuresEndWithError_data();
    void localFileFailuresEndWithError();
    void dataReachesDiskInBlocks_data();
    void dataReachesDiskInBlocks();
    void stopThenStartContinuesWithoutGaps();
    void tlsWithoutStapledResponseIsAskedOnceMore_data();
    void tlsWithoutStapledResponseIsAskedOnceMore();
    void redirectFromHttpsToPlainHttpIsRefused();
    void unknownLengthGivesTotalMinusOne();
    void progressIsThinnedToTheInterval();
    void webEngineDownloadLandsInUserData();

private:
    QString path(const QString& name) const { return folder.filePath(name); }
    // Spells the Downloader's own naming of unfinished files. Tests use it both to plant a partial
    // file and to look for what was left behind.
    QString partial(const QString& name) const { return path(name) + ".part"; }
    QString fileUrl(const QString& name) const { return service.fileUrl() + "/files/" + name; }
    // A download of movie.mp4 that continues a partial file of its first kPartialSize bytes.
    bool resumeMovie(Downloader& downloader) const
    {
        // setExistingTask keeps the given name even when files of that name exist, whereas setTask
        // would move on to "movie (1).mp4" because the partial file takes the name. The partial
        // file is written after this call, so its size can only be read later, from start() on.
        downloader.setExistingTask(fileUrl("movie.mp4"), path("movie.mp4"));
        return Common::writeFile(partial("movie.mp4"), pattern(kPartialSize));
    }
    QJsonObject lastFileRequest()
    {
        // Redirects and repeated starts leave several records, and the last one is the request
        // that matters. With no record an empty object comes back, so a comparison fails normally
        // instead of last() being called on an empty array.
        const QJsonArray records = service.requests("file");
        return records.isEmpty() ? QJsonObject() : records.last().toObject();
    }

    // Started once in initTestCase. The files added there stay served for the whole run, since
    // init() clears only requests and reply rules.
    FakeService service;
    QTemporaryDir folder;
};

void TestDownloader::initTestCase()
{
    // When a check fails in initTestCase, Qt Test runs none of the test slots, so they can rely on
    // the folder and the service.
    QVERIFY(folder.isValid());
    QVERIFY(service.start());
    service.addFile("/files/movie.mp4", pattern(kFileSize));
    service.addFile("/files/empty.bin", QByteArray());
}

void TestDownloader::init()
{
    service.clearRequests();
    service.clearReplies();
    QDir dir(folder.path());
    // System and Hidden are needed to list links to devices and dot files too. The disk-full test
    // leaves "movie.mp4.part" as a link to /dev/full; if it stayed, the next partial file would be
    // written to that device. Sub-folders are not listed and stay.
    for (const QString& name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden))
        QVERIFY(dir.remove(name));
}

// The counter goes before the last suffix and starts at 1. A name counts as taken when either the
// file or its ".part" exists: with "movie.mp4" and "movie (1).mp4.part" present, the first free
// name is "movie (2).mp4".
void TestDownloader::freeTargetNames_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("free") << QStringList() << "movie.mp4" << "movie.mp4";
    QTest::newRow("taken") << QStringList{"movie.mp4"} << "movie.mp4" << "movie (1).mp4";
    QTest::newRow("partial file takes a name")
        << QStringList{"movie.mp4", "movie (1).mp4.part"} << "movie.mp4" << "movie (2).mp4";
    QTest::newRow("only a partial file") << QStringList{"movie.mp4.part"} << "movie.mp4"
                                         << "movie (1).mp4";
    QTest::newRow("no suffix keeps the dot") << QStringList{"notes"} << "notes" << "notes (1).";
    QTest::newRow("several dots") << QStringList{"a.b.c"} << "a.b.c" << "a.b (1).c";
    // A name put together with QString::arg could take the "%1" inside the file name for a place
    // marker; this row demands that it stays plain text.
    QTest::newRow("percent sign") << QStringList{"100%1.txt"} << "100%1.txt" << "100%1 (1).txt";
}

void TestDownloader::freeTargetNames()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, requested);
    QFETCH(QString, chosen);
    for (const QString& name : existing)
        QVERIFY(Common::writeFile(path(name), "x"));
    Downloader downloader;
    // The free name is chosen in setTask already, so localFile() can be checked without start()
    // and without any request.
    downloader.setTask(fileUrl("movie.mp4"), path(requested));
    QCOMPARE(downloader.localFile(), QDir::toNativeSeparators(path(chosen)));
}

// Both columns are appended to the user data folder. A path that leaves the folder loses its
// directories and keeps the last name, even if it begins inside: "/videos/../../x.mp4" becomes
// "/x.mp4".
void TestDownloader::webTargetsStayInsideUserData_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("target");
    QTest::newRow("plain name") << "/movie.mp4" << "/movie.mp4";
    QTest::newRow("sub-folder") << "/videos/movie.mp4" << "/videos/movie.mp4";
    QTest::newRow("climbs out") << "/../../etc/passwd" << "/passwd";
    QTest::newRow("climbs out inside a name") << "/videos/../../x.mp4" << "/x.mp4";
    // Each forbidden character, the tab included, turns into one underscore, so the neighbours ?
    // and \" give two.
    QTest::newRow("odd characters") << "/a:b*c?\"d<e>f|g\th.mp4" << "/a_b_c__d_e_f_g_h.mp4";
    QTest::newRow("no name") << "/" << "/_";
}

void TestDownloader::webTargetsStayInsideUserData()
{
    QFETCH(QString, requested);
    QFETCH(QString, target);
    const QString userData = folder.filePath("userdata");
    // webTargetPath takes the folder from the settings singleton, so it has to be set first. The
    // value outlives this test, and the web engine test sets its own.
    GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, userData);
    QCOMPARE(Downloader::webTargetPath(userData + requested), userData + target);
    // A path that was never under the user data folder is treated the same way: only its last name
    // is used.
    QCOMPARE(Downloader::webTargetPath("/tmp/elsewhere/movie.mp4"), userData + "/movie.mp4");
}

// partialSize is the number of correct bytes already on disk. oldTarget adds a finished file of
// the same name, which the new download has to replace.
void TestDownloader::downloadsFromThePartialFile_data()
{
    QTest::addColumn<int>("partialSize");
    QTest::addColumn<bool>("oldTarget");
    QTest::newRow("fresh") << 0 << false;
    QTest::newRow("resumed") << kPartialSize << false;
    QTest::newRow("resumed over an old target") << kPartialSize << true;
    // The range asked for then begins at byte 3000, just past the end of the file, and the
    // download must still end with completed.
    QTest::newRow("partial file already whole") << kFileSize << false;
}

void TestDownloader::downloadsFromThePartialFile()
{
    QFETCH(int, partialSize);
    QFETCH(bool, oldTarget);
    if (partialSize > 0)
        QVERIFY(Common::writeFile(partial("movie.mp4"), pattern(partialSize)));
    if (oldTarget)
        QVERIFY(Common::writeFile(path("movie.mp4"), "an older download"));
    Downloader downloader;
    downloader.setExistingTask(fileUrl("movie.mp4"), path("movie.mp4"));
    downloader.setCookies({QNetworkCookie("sid", "c00k1e")});
    Watch watch(downloader);
    downloader.start();
    QVERIFY(watch.waitForEnd());

    QCOMPARE(watch.errors.count(), 0);
    QCOMPARE(watch.completed.count(), 1);
    const QJsonObject request = lastFileRequest();
    // A range is sent even for a fresh download, as "bytes=0-". A resumed one begins at the size
    // of the partial file: 1000 bytes on disk give "bytes=1000-".
    QCOMPARE(request["headers"].toObject()["range"].toString(), QString("bytes=%1-").arg(partialSize));
    QCOMPARE(request["cookies"].toObject()["sid"].toString(), QString("c00k1e"));
    QCOMPARE(Common::readFile(path("movie.mp4")), pattern(kFileSize));
    QVERIFY(!QFileInfo::exists(partial("movie.mp4")));
    // Progress counts the whole file, not only this request: a resumed run fetches 2000 bytes and
    // still ends at 3000 of 3000.
    QCOMPARE(watch.progress.last().at(0).toLongLong(), qint64(kFileSize));
    QCOMPARE(watch.progress.last().at(1).toLongLong(), qint64(kFileSize));
}

// The file arrives in every row; only the presence of the cookie in the final request differs.
void TestDownloader::cookiesGoOnlyWhereTheyFit_data()
{
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("cookiePath");
    QTest::addColumn<QString>("redirectHost"); // the moved file's new host, none when empty
    QTest::addColumn<bool>("sent");
    QTest::newRow("the file's folder") << false << "/files" << "" << true;
    QTest::newRow("Secure over plain http") << true << "" << "" << false;
    QTest::newRow("another folder") << false << "/other" << "" << false;
    // "/fil" is a textual prefix of "/files/movie.mp4" but not one of its folders, so the path has
    // to be matched by whole segments.
    QTest::newRow("a folder that only begins alike") << false << "/fil" << "" << false;
    QTest::newRow("redirected to the same host") << false << "" << "127.0.0.1" << true;
    // Both host names lead to the same local service, so the redirect works, but the cookie
    // belongs to the name first asked and must not follow to another.
    QTest::newRow("redirected to another host") << false << "" << "localhost" << false;
}

void TestDownloader::cookiesGoOnlyWhereTheyFit()
{
    QFETCH(bool, secure);
    QFETCH(QString, cookiePath);
    QFETCH(QString, redirectHost);
    QFETCH(bool, sent);
    QString name = QStringLiteral("movie.mp4");
    if (!redirectHost.isEmpty()) {
        name = QStringLiteral("moved.mp4");
        const QString target =
            QStringLiteral("http://%1:%2/files/movie.mp4").arg(redirectHost).arg(service.filePort());
        service.setReply("/files/moved.mp4", {{"http_status", 302}, {"headers", QJsonObject{{"Location", target}}}},
                         "file");
    }
    QNetworkCookie cookie("sid", "c00k1e");
    cookie.setSecure(secure);
    cookie.setPath(cookiePath);
    Downloader downloader;
    downloader.setTask(fileUrl(name), path("movie.mp4"));
    downloader.setCookies({cookie});
    Watch watch(downloader);
    downloader.start();
    QVERIFY(watch.waitForEnd());
    QCOMPARE(watch.errors.count(), 0);
    QCOMPARE(Common::readFile(path("movie.mp4")), pattern(kFileSize));
    const QJsonObject request = lastFileRequest();
    // Makes sure that the record examined is the request for the file itself and not the one
    // answered with the redirect.
    QCOMPARE(request["path"].toString(), QString("/files/movie.mp4"));
    QCOMPARE(request["cookies"].toObject().contains("sid"), sent);
}

// The download resumes after 1000 bytes and meets one bad reply. errorCode 0 means that it must
// still succeed; otherwise partialSize is how many correct bytes the partial file must hold after
// the error.
void TestDownloader::misbehavingServerLeavesNoCorruptFile_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("partialSize");
    const int failure = QNetworkReply::ProtocolFailure;
    const QString range = "bytes */" + QString::number(kFileSize);
    // The reply carries the whole file although the rest was asked for. Appending it would give
    // 1000 + 3000 = 4000 bytes, so the old part has to be dropped.
    QTest::newRow("200 instead of 206 starts over")
        << QJsonObject{{"ignore_range", true}} << 0 << 0;
    QTest::newRow("206 from another byte") << QJsonObject{{"range_from", 0}} << failure << kPartialSize;
    // The header says the body starts at byte 1500, while the request asked for byte 1000.
    // Appending would leave a wrong piece in the file, so nothing may be written.
    QTest::newRow("206 with a false Content-Range")
        << QJsonObject{{"headers", QJsonObject{{"Content-Range", "bytes 1500-2999/3000"}}}} << failure
        << kPartialSize;
    QTest::newRow("206 without Content-Range")
        << QJsonObject{{"headers", QJsonObject{{"Content-Range", ""}}}} << failure << kPartialSize;
    // The header gives a total of 3000, which shows that the 1000 bytes on disk are not the whole
    // file, so this reply cannot pass as completion.
    QTest::newRow("416 for an incomplete file")
        << QJsonObject{{"http_status", 416}, {"raw_body", "too far"},
                       {"headers", QJsonObject{{"Content-Range", range}}}}
        << int(QNetworkReply::UnknownContentError) << kPartialSize;
    // The body is an error page and must not end up behind the good bytes of the partial file.
    QTest::newRow("500 with an error page")
        << QJsonObject{{"http_status", 500}, {"raw_body", "<html>broken</html>"}}
        << int(QNetworkReply::InternalServerError) << kPartialSize;
    QTest::newRow("404 with an error page")
        << QJsonObject{{"http_status", 404}, {"raw_body", "<html>gone</html>"}}
        << int(QNetworkReply::ContentNotFoundError) << kPartialSize;
    // The 700 bytes received before the break are good and are kept: 1000 + 700 = 1700, and the
    // next request asks for "bytes=1700-".
    QTest::newRow("body cut off") << QJsonObject{{"cut_after", 700}}
                                  << int(QNetworkReply::RemoteHostClosedError) << kPartialSize + 700;
}

void TestDownloader::misbehavingServerLeavesNoCorruptFile()
{
    QFETCH(QJsonObject, rule);
    QFETCH(int, errorCode);
    QFETCH(int, partialSize);
    // The rule holds for one request only, so the second start further down gets a normal reply.
    rule["times"] = 1;
    service.setReply("/files/movie.mp4", rule, "file");
    Downloader downloader;
    QVERIFY(resumeMovie(downloader));
    Watch watch(downloader);
    downloader.start();
    QVERIFY(watch.waitForEnd());

    QCOMPARE(watch.errorCode(), errorCode);
    if (errorCode != 0) {
        QCOMPARE(watch.completed.count(), 0);
        QVERIFY(!QFileInfo::exists(path("movie.mp4")));
        QCOMPARE(Common::readFile(partial("movie.mp4")), pattern(partialSize));
        // What is left is sound: an honest server completes it.
        downloader.start();
        // waitForEnd() would return at once here because the first error is already counted, so
        // the wait is for completed.
        QTRY_COMPARE_WITH_TIMEOUT(watch.completed.count(), 1, kEndTimeoutMs);
        QCOMPARE(lastFileRequest()["headers"].toObject()["range"].toString(),
                 QString("bytes=%1-").arg(partialSize));
    }
    // Rows with an expected error get here after their second start, the other row after its
    // first; both must end with the same whole file.
    QCOMPARE(watch.completed.count(), 1);
    QCOMPARE(Common::readFile(path("movie.mp4")), pattern(kFileSize));
    QVERIFY(!QFileInfo::exists(partial("movie.mp4")));
}

// The requested column tells whether the server may have been asked: a missing folder has to be
// noticed before any request, a full disk shows only when data is written.
void TestDownloader::localFileFailuresEndWithError_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("partialLink");
    QTest::addColumn<bool>("requested");
    QTest::newRow("folder missing") << "missing/movie.mp4" << QString() << false;
    // A disk that is full takes the open but refuses every write.
    if (QFileInfo::exists("/dev/full"))
        QTest::newRow("disk full") << "movie.mp4" << "/dev/full" << true;
}

void TestDownloader::localFileFailuresEndWithError()
{
    QFETCH(QString, target);
    QFETCH(QString, partialLink);
    QFETCH(bool, requested);
    // The partial file becomes a link to the device, so opening it works and writing to it fails.
    if (!partialLink.isEmpty())
        QVERIFY(QFile::link(partialLink, partial(target)));
    Downloader downloader;
    downloader.setExistingTask(fileUrl("movie.mp4"), path(target));
    Watch watch(downloader);
    downloader.start();
    QVERIFY(watch.waitForEnd());
    QCOMPARE(watch.errorCode(), Downloader::LocalFileError);
    QVERIFY(!watch.errors.first().at(1).toString().isEmpty());
    QCOMPARE(watch.completed.count(), 0);
    QVERIFY(!QFileInfo::exists(path(target)));
    QVERIFY(!downloader.isRunning());
    // Exactly one request for the full disk also shows that a failed write does not make the
    // downloader ask again.
    QCOMPARE(service.requests("file").size(), requested ? 1 : 0);
}

// Of 400000 bytes nothing may be on disk yet; of 600000 at least 512000 must be. The upper part is
// a range because the data arrives in pieces whose sizes the test does not control.
void TestDownloader::dataReachesDiskInBlocks_data()
{
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("minWritten");
    QTest::addColumn<int>("maxWritten");
    QTest::newRow("below one block") << 400000 << 0 << 0;
    QTest::newRow("one block") << 600000 << 512000 << 600000;
}

void TestDownloader::dataReachesDiskInBlocks()
{
    QFETCH(int, sent);
    QFETCH(int, minWritten);
    QFETCH(int, maxWritten);
    // The server stops sending after this many bytes but does not finish the reply, which holds
    // the download still while the disk is examined.
    service.setReply("/generated/1000000", {{"stall_after", sent}, {"times", 1}}, "file");
    Downloader downloader;
    downloader.setTask(service.fileUrl() + "/generated/1000000", path("big.bin"));
    Watch watch(downloader);
    downloader.start();
    QTRY_COMPARE_WITH_TIMEOUT(watch.lastReceived(), qint64(sent), kEndTimeoutMs);
    // Has to be read before stop(), which writes out what is still in memory: in the first row the
    // partial file grows from 0 to 400000 bytes.
    const qint64 written = QFileInfo(partial("big.bin")).size();
    QVERIFY2(written >= minWritten && written <= maxWritten, QByteArray::number(written));
    downloader.stop();
    // No event loop runs between stop() and this check, so the cancel error has to be reported
    // before stop() returns.
    QCOMPARE(watch.errorCode(), int(QNetworkReply::OperationCanceledError));
    QCOMPARE(QFileInfo(partial("big.bin")).size(), qint64(sent));
    QCOMPARE(Common::readFile(partial("big.bin")), pattern(sent));
    QVERIFY(!downloader.isRunning());
    QCOMPARE(downloader.speed(), qint64(0));
}

// pause() must write the buffered bytes before it ends the request. The next range starts at the
// size of the partial file, so "bytes=700000-" appears only if all 700000 bytes reached the disk.
void TestDownloader::stopThenStartContinuesWithoutGaps()
{
    const int size = 1500000;
    const QString url = service.fileUrl() + "/generated/1500000";
    // The stall applies to the first request only; the one sent by resume() runs to the end.
    service.setReply("/generated/1500000", {{"stall_after", 700000}, {"times", 1}}, "file");
    Downloader downloader;
    downloader.setTask(url, path("big.bin"));
    Watch watch(downloader);
    downloader.start();
    QTRY_COMPARE_WITH_TIMEOUT(watch.lastReceived(), qint64(700000), kEndTimeoutMs);
    downloader.pause();
    QCOMPARE(watch.errors.count(), 1);
    downloader.resume();
    QTRY_COMPARE_WITH_TIMEOUT(watch.completed.count(), 1, kEndTimeoutMs);
    QCOMPARE(lastFileRequest()["headers"].toObject()["range"].toString(), QString("bytes=700000-"));
    QCOMPARE(Common::readFile(path("big.bin")), pattern(size));
}

void TestDownloader::tlsWithoutStapledResponseIsAskedOnceMore_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::newRow("trusted certificate") << true;
    QTest::newRow("untrusted certificate") << false;
}

void TestDownloader::tlsWithoutStapledResponseIsAskedOnceMore()
{
    QFETCH(bool, trusted);
    const QByteArray body = pattern(kFileSize);
    TlsStubServer server(body, "application/octet-stream");
    trustCertificate(server.certificate(), trusted);
    Downloader downloader;
    downloader.setTask(server.url() + "/movie.mp4", path("secure.mp4"));
    Watch watch(downloader);
    downloader.start();
    QVERIFY(watch.waitForEnd());
    // Taken back before the comparisons, because a failing QCOMPARE leaves the function and would
    // leave the certificate trusted for later tests.
    trustCertificate(server.certificate(), false);
    if (trusted) {
        QCOMPARE(watch.completed.count(), 1);
        // The first handshake was given up for want of stapling, the second carried the file.
        QCOMPARE(server.connections, 2);
        QCOMPARE(Common::readFile(path("secure.mp4")), body);
    } else {
        // An untrusted certificate ends the download during the handshake, before the server has
        // seen any HTTP request.
        QCOMPARE(watch.errorCode(), int(QNetworkReply::SslHandshakeFailedError));
        QCOMPARE(server.requests, 0);
        QVERIFY(!QFileInfo::exists(path("secure.mp4")));
    }
}

void TestDownloader::redirectFromHttpsToPlainHttpIsRefused()
{
    TlsStubServer server;
    // The redirect leads to a file that the plain service really serves, so only the refusal
    // itself can keep it from being fetched.
    server.redirectTo = fileUrl("movie.mp4").toLatin1();
    trustCertificate(server.certificate(), true);
    Downloader downloader;
    downloader.setTask(server.url() + "/movie.mp4", path("secure.mp4"));
    downloader.setCookies({QNetworkCookie("sid", "c00k1e")});
    Watch watch(downloader);
    downloader.start();
    QVERIFY(watch.waitForEnd());
    trustCertificate(server.certificate(), false);
    QCOMPARE(server.requests, 1);
    QCOMPARE(watch.errorCode(), int(QNetworkReply::InsecureRedirectError));
    // With no request at the plain HTTP service, the cookie was not sent there unencrypted either.
    QVERIFY(service.requests("file").isEmpty());
    QVERIFY(!QFileInfo::exists(path("secure.mp4")));
}

void TestDownloader::unknownLengthGivesTotalMinusOne()
{
    // A chunked reply carries no Content-Length, so the total has to be reported as -1 throughout,
    // although the file still ends up whole.
    service.setReply("/files/movie.mp4", {{"chunked", true}}, "file");
    Downloader downloader;
    QVERIFY(resumeMovie(downloader));
    Watch watch(downloader);
    downloader.start();
    QVERIFY(watch.waitForEnd());
    QCOMPARE(watch.completed.count(), 1);
    // Without this check the loop below would pass on an empty list and prove nothing.
    QVERIFY(!watch.progress.isEmpty());
    for (const QList<QVariant>& signal : qAsConst(watch.progress))
        QCOMPARE(signal.at(1).toLongLong(), qint64(-1));
    QCOMPARE(Common::readFile(path("movie.mp4")), pattern(kFileSize));
}

void TestDownloader::progressIsThinnedToTheInterval()
{
    Downloader downloader;
    downloader.setTask(service.fileUrl() + "/generated/4000000", path("big.bin"));
    // The interval is in milliseconds, here one hour, so no second notification can fall due while
    // the 4000000 bytes arrive.
    downloader.setProgressInterval(3600000);
    Watch watch(downloader);
    downloader.start();
    QVERIFY(watch.waitForEnd());
    QCOMPARE(watch.completed.count(), 1);
    // The first notification passes, the rest fall inside the interval; the end always passes.
    QCOMPARE(watch.progress.count(), 2);
    QCOMPARE(watch.progress.last().at(0).toLongLong(), qint64(4000000));
    QCOMPARE(watch.progress.last().at(1).toLongLong(), qint64(4000000));
}

void TestDownloader::webEngineDownloadLandsInUserData()
{
    const QString userData = folder.filePath("web");
    QVERIFY(QDir().mkpath(userData));
    GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, userData);
    // Content-Disposition makes the web engine treat the page load as a download instead of trying
    // to show the video.
    service.setReply("/files/movie.mp4",
                     {{"headers", QJsonObject{{"Content-Disposition", "attachment; filename=movie.mp4"}}}},
                     "file");
    // Declared before the page so that it is destroyed after it; a QWebEnginePage must not outlive
    // its profile.
    QWebEngineProfile profile;
    QWebEnginePage page(&profile);
    Downloader downloader;
    Watch watch(downloader);
    // Qt WebEngine drops a download that has not been accepted when the handlers of this signal
    // return, so the task is set and started right inside. The downloader as context object ends
    // the connection when it is destroyed.
    connect(&profile, &QWebEngineProfile::downloadRequested, &downloader,
            [&](QWebEngineDownloadItem* item) {
                // A name that tries to leave the user data folder.
                downloader.setTask(item->url().toString(), userData + "/../" + item->downloadFileName(),
                                   item);
                downloader.start();
            });
    page.load(QUrl(fileUrl("movie.mp4")));
    QVERIFY(watch.waitForEnd());
    QCOMPARE(watch.errors.count(), 0);
    // The requested path was the user data folder followed by "/../movie.mp4"; the climb is
    // removed and the name kept.
    QCOMPARE(downloader.localFile(), userData + "/movie.mp4");
    QCOMPARE(Common::readFile(userData + "/movie.mp4"), pattern(kFileSize));
    QVERIFY(!QFileInfo::exists(userData + "/movie.mp4.part"));
    QCOMPARE(watch.progress.last().at(0).toLongLong(), qint64(kFileSize));
}

// The web engine page needs a GUI application object, which this macro creates before it runs the
// tests.
QTEST_MAIN(TestDownloader)
#include "tst_downloader.moc"
