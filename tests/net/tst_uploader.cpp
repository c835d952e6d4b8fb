#include "net/uploader.h"

#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "tests/support/fakeservice.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <functional>

namespace {

using GS = GlobalSettings;
using Pairs = QList<QPair<QString, QString>>;
using Setup = std::function<void(Uploader&, const QString& host, const QString& path, const QString& session)>;
using FlashCall = std::function<bool(const QString& md5)>;

// 64-bit, so that products such as 25 * kMiB have the qint64 type that the data columns demand.
constexpr qint64 kMiB = 1024 * 1024;
// Upper bound for one wait. It is longer than the 20 seconds for which a held part hangs, so a
// wait does not run out before the hold does.
constexpr int kWaitMs = 60000;
// Sent as a header in one row and then searched for in the captured log, so it has to be text that
// no other log line would contain.
constexpr char kEncryptionKey[] = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// A Qt message handler is a plain function pointer and cannot carry state, so the captured lines
// live in this function's static list. Whoever captures clears it first.
QStringList& capturedLog()
{
    static QStringList lines;
    return lines;
}

// Swallows the message instead of passing it on, so nothing logged while it is installed reaches
// the test output.
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedLog().append(message);
}

// Repeatable content whose pattern shifts by one every 4093 bytes: byte 0 is 0, byte 1 is 7, byte
// 4093 is (28651 + 1) % 251 = 38. Without the shift the data would repeat every 251 bytes, and a
// part read from a wrong offset could more easily have the right checksum.
QByteArray fileData(qint64 size)
{
    QByteArray data(int(size), Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char((i * 7 + i / 4093) % 251);
    return data;
}

QString md5Hex(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// Both ends are inclusive, so 1000 bytes from the start read "bytes 0-999/1000". An empty file
// gives a last position of -1 and thus "bytes 0--1/0".
QString rangeText(qint64 first, qint64 last, qint64 total)
{
    return QStringLiteral("bytes %1-%2/%3").arg(first).arg(last).arg(total);
}

// The records hold header names in lower case, so the lookup folds the name. An absent header
// comes back as an empty string, which is how the tests check that one was not sent.
QString header(const QJsonValue& record, const QString& name)
{
    return record.toObject().value("headers").toObject().value(name.toLower()).toString();
}

// Returns a list and not a map, since the tests compare the order of the parameters and would have
// to notice a repeated name.
Pairs queryOf(const QJsonValue& record)
{
    Pairs pairs;
    for (const QJsonValue& pair : record.toObject().value("query").toArray())
        pairs.append({pair.toArray().at(0).toString(), pair.toArray().at(1).toString()});
    return pairs;
}

// Whether this process holds the file open, as the kernel sees it.
bool isFileOpen(const QString& path)
{
    // Resolves links first, because the kernel lists real paths. The file must still exist, as a
    // missing one has no canonical path.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // The entries are links that may point to sockets or pipes instead of files; QDir::System
    // keeps such entries in the listing.
    for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == target)
            return true;
    }
    return false;
}

// Runs the event loop until `done`; QTest::qWait sleeps between its rounds, which starves the
// transfer of the data it pulls from this thread.
bool waitFor(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    QEventLoop loop;
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Ends each round after about 20 ms even when nothing else happens. Without it, exec() would
    // not return to look at the condition or the time limit.
    tick.start(20);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        loop.exec();
    }
    return true;
}

// Finds a timer by its object name, so the names given inside Uploader are part of what these
// tests rely on. The result is null when no child has that name.
QTimer* timerOf(Uploader& uploader, const char* name)
{
    return uploader.findChild<QTimer*>(QString::fromLatin1(name));
}

// Replies still alive once the deferred deletions ran: parts in flight.
int liveReplies(Uploader& uploader)
{
    // A reply passed to deleteLater stays a child until its deletion event is handled. Delivering
    // those events here, without running the event loop, leaves the replies that nobody has given
    // up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return uploader.findChildren<QNetworkReply*>().size();
}

// 32 hex digits without braces or hyphens, so the value can be put into a regular expression or a
// folder name as it is.
QString newSession()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

// Lets QVariant carry the std::function types through the data tables. The macro specialises a Qt
// template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(FlashCall)

class TestUploader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void uploadHostStartsFromCookieDomain();
    void sendsFileInParts_data();
    void sendsFileInParts();
    void channelRequests_data();
    void channelRequests();
    void continuesWhereHostDataEnds_data();
    void continuesWhereHostDataEnds();
    void startPosition_data();
    void startPosition();
    void stopMidPartThenStartResendsThatPart();
    void storedPositionResumesAfterRestart();
    void stopFromProgressSignalSendsNoFurtherPart();
    void resendsTransientFailuresWithGrowingDelay_data();
    void resendsTransientFailuresWithGrowingDelay();
    void resendDelayStartsOverAfterProgress();
    void failureEndsUpload_data();
    void failureEndsUpload();
    void unreadableFileStaysIdle();
    void thinsTransferProgressOnly();
    void flashCheck_data();
    void flashCheck();
    void flashCheckRequests_data();
    void flashCheckRequests();
    void flashCheckSeesUploadsOfItsChannel();
    void discovery_data();
    void discovery();

private:
    QString writeFile(const QString& name, const QByteArray& data);
    QJsonArray parts();
    // Runs the upload to its end; false when it neither completed nor failed in time.
    bool finish(Uploader& uploader);
    void holdPart(const QString& path, qint64 start);
    void useStandInForFlashChecks();

    FakeService m_service;
    QTemporaryDir m_dir;
};

// The host and the uploader must share the signature key, or the s_ok flag that the tests read
// from the records would be false.
void TestUploader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_service.start());
    GS::instance()->setValue(GS::UploadSignatureKey, FakeService::uploadSignatureKey());
}

// Qt Test calls this before each data row as well as each plain test, so a scripted reply that was
// not used up cannot reach the next row, and the part counts start at zero.
void TestUploader::init()
{
    m_service.clearReplies();
    m_service.clearRequests();
}

// Gives each file a fresh folder, so equal names in different tests cannot meet. A failed open or
// a short write yields an empty path.
QString TestUploader::writeFile(const QString& name, const QByteArray& data)
{
    const QString folder = m_dir.filePath(newSession());
    QDir().mkpath(folder);
    QFile file(folder + '/' + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return file.fileName();
}

// Keeps the POST requests and drops the rest, such as the GETs of flash checks, in the order in
// which the host recorded them.
QJsonArray TestUploader::parts()
{
    QJsonArray posts;
    for (const QJsonValue& record : m_service.requests("upload")) {
        if (record.toObject().value("method").toString() == "POST")
            posts.append(record);
    }
    return posts;
}

// The spies begin to listen here, so a signal emitted before this call would be missed. That works
// because start() reports its outcome later, from the event loop. True means ended, not succeeded:
// callers check isCompleted() afterwards.
bool TestUploader::finish(Uploader& uploader)
{
    QSignalSpy completed(&uploader, &Uploader::completed);
    QSignalSpy failed(&uploader, &Uploader::error);
    return waitFor([&] { return !completed.isEmpty() || !failed.isEmpty(); });
}

// The part beginning at `start` is held by the host until the client gives up on it.
void TestUploader::holdPart(const QString& path, qint64 start)
{
    // The key is the path and the start offset, for example "/pc/upload@300". With "times" at 1
    // the script is used up by the first request, so a resend of the same part gets the host's
    // normal answer.
    m_service.setReply(QStringLiteral("%1@%2").arg(path).arg(start),
                       {{"hang_ms", 20000}, {"close", true}, {"times", 1}}, "upload");
}

void TestUploader::useStandInForFlashChecks()
{
    GS::instance()->setValue(GS::UploadDiscoveryUrl1, m_service.uploadUrl() + "/server");
    for (GS::SettingKey key : {GS::UploadDiscoveryUrl2, GS::UploadDiscoveryUrl3, GS::UploadDiscoveryUrl4})
        GS::instance()->setValue(key, QString());
    QCOMPARE(Uploader::queryUploadServer(), m_service.uploadHost());
    // Discovery itself left a request in the records, which would spoil the counts of the caller.
    m_service.clearRequests();
}

// Runs before any discovery of this process replaces the host.
void TestUploader::uploadHostStartsFromCookieDomain()
{
    QCOMPARE(Uploader::uploadHost(), "u." + GS::instance()->value(GS::CookieMatchDomain));
    // The prefix "u." has two characters, so a longer text proves that the cookie domain was not
    // empty.
    QVERIFY(Uploader::uploadHost().size() > 2);
}

// Each row lists the exact Content-Range texts expected, which fixes both the number of parts and
// where they are cut.
void TestUploader::sendsFileInParts_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QStringList>("ranges");

    const qint64 part = Uploader::kPartSize;
    QTest::newRow("25 MiB in three parts")
        << 25 * kMiB
        << QStringList{rangeText(0, part - 1, 25 * kMiB), rangeText(part, 2 * part - 1, 25 * kMiB),
                       rangeText(2 * part, 25 * kMiB - 1, 25 * kMiB)};
    // A file that ends on the part boundary must not be followed by an empty second part.
    QTest::newRow("exactly one part") << part << QStringList{rangeText(0, part - 1, part)};
    // The second part holds a single byte, so its first and last positions are equal.
    QTest::newRow("one byte over a part")
        << part + 1 << QStringList{rangeText(0, part - 1, part + 1), rangeText(part, part, part + 1)};
    // An empty file still needs one request with an empty body, since completion comes with the
    // host's answer. The cast matters: a plain 0 would be an int and not match the column.
    QTest::newRow("empty file") << qint64(0) << QStringList{"bytes 0--1/0"};
}

// Checks a whole upload from both sides: the signals and state of the uploader, then each recorded
// request and the file the host put together.
void TestUploader::sendsFileInParts()
{
    QFETCH(qint64, size);
    QFETCH(QStringList, ranges);

    const QByteArray data = fileData(size);
    const QString path = writeFile("media.bin", data);
    const QString session = newSession();
    Uploader uploader;
    uploader.setUploadTask(m_service.uploadHost(), 0, path, session, QString(), QString());
    QSignalSpy progress(&uploader, &Uploader::uploadProgress);
    QSignalSpy completed(&uploader, &Uploader::completed);
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    // A second start while running must change nothing. Otherwise there would be extra parts or a
    // second completed signal below.
    uploader.start();
    QVERIFY(finish(uploader));

    QCOMPARE(failed.count(), 0);
    QCOMPARE(completed.count(), 1);
    QCOMPARE(completed.at(0).at(0).toBool(), false);
    QVERIFY(uploader.isCompleted());
    QVERIFY(!uploader.isRunning());
    QCOMPARE(uploader.bytesSent(), size);
    QCOMPARE(progress.last(), (QVariantList{size, size}));
    // The file has to be closed at the end of the upload, not when the uploader is destroyed; the
    // object is still alive here.
    QVERIFY(!isFileOpen(path));

    const QJsonArray posts = parts();
    QCOMPARE(posts.size(), ranges.size());
    QSet<QString> times;
    qint64 offset = 0;
    for (int i = 0; i < posts.size(); ++i) {
        const QJsonObject record = posts.at(i).toObject();
        QCOMPARE(header(record, "X-Content-Range"), ranges.at(i));
        QCOMPARE(header(record, "Content-Length").toLongLong(), record.value("body_size").toVariant().toLongLong());
        // Cuts the expected bytes out of the source at the running offset, so a part with a
        // correct range but wrong content is caught.
        QCOMPARE(record.value("body_md5").toString(), md5Hex(data.mid(int(offset), record.value("body_size").toInt())));
        offset += record.value("body_size").toVariant().toLongLong();
        // The header is the given session followed by a hyphen and one to five digits. The next
        // line requires the same digits for all parts, as the host joins parts by this value.
        QVERIFY(QRegularExpression('^' + session + "-\\d{1,5}$").match(header(record, "X-Session-ID")).hasMatch());
        QCOMPARE(header(record, "X-Session-ID"), header(posts.at(0), "X-Session-ID"));
        QVERIFY2(record.value("s_ok").toBool(), qPrintable(record.value("query_raw").toString()));
        // Collects the value of the first query parameter, r. The set ends up as large as the
        // number of parts only if no two requests shared a value.
        times.insert(queryOf(record).value(0).second);
    }
    QCOMPARE(offset, size);
    QCOMPARE(times.size(), posts.size());

    const QJsonObject held = m_service.uploads().last().toObject();
    QCOMPARE(held.value("session").toString(), header(posts.at(0), "X-Session-ID"));
    QVERIFY(held.value("complete").toBool());
    QCOMPARE(held.value("md5").toString(), md5Hex(data));
}

// One row per channel, giving the URL path, the parameters after r and s, and the header that
// marks the channel. The setup function hides that the channels are set through different methods.
void TestUploader::channelRequests_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Pairs>("extraQuery");
    QTest::addColumn<QString>("headerName");
    QTest::addColumn<QString>("headerValue");
    QTest::addColumn<bool>("identified");

    // Passes both the original MD5 and the key, or neither, so the test can check with one flag
    // that both headers are present or absent.
    const auto task = [](int channel, bool identified) {
        return Setup([=](Uploader& u, const QString& host, const QString& path, const QString& session) {
            u.setUploadTask(host, channel, path, session, identified ? "original-md5" : "",
                            identified ? kEncryptionKey : "");
        });
    };
    QTest::newRow("0 cloud-task media") << task(0, true) << "/pc/upload" << Pairs{{"extract_mp3", "1"}}
                                        << "" << "" << true;
    QTest::newRow("1 music") << task(1, false) << "/pc/music_upload" << Pairs() << "" << "" << false;
    QTest::newRow("2 vocal separation")
        << Setup([](Uploader& u, const QString& h, const QString& p, const QString& s) { u.setSpleeterUpload(h, p, s); })
        << "/spleeter/upload" << Pairs() << "X-Multi-Models" << "1" << false;
    QTest::newRow("3 shot detection")
        << Setup([](Uploader& u, const QString& h, const QString& p, const QString& s) { u.setShotDetectUpload(h, p, s, 1, 0); })
        << "/shotdetect/upload" << Pairs{{"fadeInOUt", "1"}, {"fastCut", "0"}} << "" << "" << false;
    QTest::newRow("4 forced alignment")
        << Setup([](Uploader& u, const QString& h, const QString& p, const QString& s) { u.setForceAlignUpload(h, p, s); })
        << "/force_align/upload" << Pairs() << "" << "" << false;
    // The first argument selects the kind of file: 0 sends "audio" and 1, in the next row, sends
    // "sub". Path and query are the same, so the header alone tells them apart.
    QTest::newRow("5 diarization audio")
        << Setup([](Uploader& u, const QString& h, const QString& p, const QString& s) { u.setSpeakerDiarizationUpload(0, h, p, s); })
        << "/speaker_diarization/upload" << Pairs() << "X-Content-File-Type" << "audio" << false;
    QTest::newRow("6 diarization subtitle")
        << Setup([](Uploader& u, const QString& h, const QString& p, const QString& s) { u.setSpeakerDiarizationUpload(1, h, p, s); })
        << "/speaker_diarization/upload" << Pairs() << "X-Content-File-Type" << "sub" << false;
    QTest::newRow("7 team disk")
        << Setup([](Uploader& u, const QString& h, const QString& p, const QString& s) { u.setNetDiskUpload(h, p, s); })
        << "/pan/upload" << Pairs() << "" << "" << false;
    // A number without a channel of its own falls back to the requests of channel 0, including its
    // extract_mp3 parameter.
    QTest::newRow("unknown channel as 0") << task(12, false) << "/pc/upload" << Pairs{{"extract_mp3", "1"}}
                                          << "" << "" << false;
}

void TestUploader::channelRequests()
{
    QFETCH(Setup, setup);
    QFETCH(QString, path);
    QFETCH(Pairs, extraQuery);
    QFETCH(QString, headerName);
    QFETCH(QString, headerValue);
    QFETCH(bool, identified);

    // A space, a comma and a non-ASCII letter, each of which has to be escaped in the file name
    // header.
    const QString file = writeFile(QStringLiteral("a b,é.bin"), fileData(1000));
    GS::instance()->setValue(GS::NetworkLogOn, "1");
    capturedLog().clear();
    // The handler is installed before the upload and put back before the first check. A failing
    // QVERIFY returns from the test at once and would otherwise leave the capture in place, so the
    // outcome is kept in a variable until then.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    Uploader uploader;
    setup(uploader, m_service.uploadHost(), file, newSession());
    uploader.start();
    const bool finished = finish(uploader);
    qInstallMessageHandler(previous);
    GS::instance()->setValue(GS::NetworkLogOn, "0");
    QVERIFY(finished);
    QVERIFY(uploader.isCompleted());

    const QJsonArray posts = parts();
    QCOMPARE(posts.size(), 1);
    const QJsonObject record = posts.at(0).toObject();
    QCOMPARE(record.value("path").toString(), path);
    const Pairs query = queryOf(record);
    // Two parameters come first in every request, r and then s. Counting them with the extra ones
    // rules out any parameter the row does not name.
    QCOMPARE(query.size(), 2 + extraQuery.size());
    QCOMPARE(query.at(0).first, QString("r"));
    QCOMPARE(query.at(1).first, QString("s"));
    QCOMPARE(query.mid(2), extraQuery);
    QVERIFY(record.value("s_ok").toBool());
    // The space becomes %20, the comma %2C, and é the two UTF-8 bytes %C3%A9; the dot stays as it
    // is.
    QCOMPARE(header(record, "Content-Disposition"), QString(R"(attachment; filename="a%20b%2C%C3%A9.bin")"));
    QCOMPARE(header(record, "Content-Type"), QString("application/octet-stream"));
    // Looks at both channel headers in every row, so one that belongs to a different channel must
    // be empty.
    for (const QString name : {"X-Multi-Models", "X-Content-File-Type"})
        QCOMPARE(header(record, name), name == headerName ? headerValue : QString());
    QCOMPARE(header(record, "X-Original-ID"), identified ? QString("original-md5") : QString());
    QCOMPARE(header(record, "X-Encryption-Key"), identified ? QString(kEncryptionKey) : QString());

    // Shows that request headers were logged at all. Without this, finding no key in the log would
    // prove nothing.
    QVERIFY(capturedLog().filter("X-Content-Range").size() > 0);
    QCOMPARE(capturedLog().filter(kEncryptionKey).size(), 0);
}

// The two numbers differ on purpose. The next position is the end of the range that begins at 0,
// plus one; the held bytes are the sum of all readable ranges. For 0-99 and 500-599 that is
// position 100 and 100 + 100 = 200 bytes.
void TestUploader::continuesWhereHostDataEnds_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<qint64>("nextPosition");
    QTest::addColumn<qint64>("heldBytes");

    const auto held = [](const QString& range) {
        return QJsonObject{{"http_status", 201}, {"raw_body", ""}, {"headers", QJsonObject{{"Range", range}}}};
    };
    QTest::newRow("two ranges") << held("0-99/1000,500-599/1000") << qint64(100) << qint64(200);
    QTest::newRow("space after the comma") << held("0-99/1000, 500-599/1000") << qint64(100) << qint64(200);
    // Nothing is held at the beginning, so sending goes back to 0 although 100 bytes count as
    // held.
    QTest::newRow("first range not at 0") << held("100-199/1000") << qint64(0) << qint64(100);
    QTest::newRow("no Range") << QJsonObject{{"http_status", 201}, {"raw_body", ""}} << qint64(0) << qint64(0);
    QTest::newRow("unreadable Range") << held("bytes */1000") << qint64(0) << qint64(0);
    // A bad element does not discard the rest of the list: 0-49 still counts as 50 bytes.
    QTest::newRow("unreadable element skipped") << held("junk,0-49/1000") << qint64(50) << qint64(50);
    QTest::newRow("end before start skipped") << held("0-99/1000,90-10/1000") << qint64(100) << qint64(100);
}

// The first part begins at 300, so its scripted reply and the held next part have distinct keys.
void TestUploader::continuesWhereHostDataEnds()
{
    QFETCH(QJsonObject, reply);
    QFETCH(qint64, nextPosition);
    QFETCH(qint64, heldBytes);

    const QString path = writeFile("held.bin", fileData(1000));
    m_service.setReply("/pc/upload@300", reply, "upload");
    // Keeps the second part unanswered, so the values read below still stem from the scripted
    // reply.
    holdPart("/pc/upload", nextPosition);
    Uploader uploader;
    uploader.setUploadTask(m_service.uploadHost(), 0, path, newSession(), QString(), QString());
    uploader.setStartPosition(300);
    QSignalSpy progress(&uploader, &Uploader::uploadProgress);
    uploader.start();
    QVERIFY(waitFor([&] { return parts().size() == 2; }));

    QCOMPARE(header(parts().at(1), "X-Content-Range"), rangeText(nextPosition, 999, 1000));
    // Reports what the host says it holds, not the offset of the next part: 200 and 100 in the
    // first row.
    QCOMPARE(uploader.bytesSent(), heldBytes);
    QVERIFY(progress.contains(QVariantList{heldBytes, qint64(1000)}));
    // The held part is still in flight, so the upload is ended here instead of waiting for the
    // host to drop it.
    uploader.stop();
}

// Positions are clamped to the range from 0 to the last byte. Both 1000 and 5000 become 999 for
// 1000 bytes, so there is still one byte to send and an answer to wait for.
void TestUploader::startPosition_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QString>("firstRange");

    QTest::newRow("inside") << qint64(1000) << qint64(400) << rangeText(400, 999, 1000);
    QTest::newRow("at the size") << qint64(1000) << qint64(1000) << rangeText(999, 999, 1000);
    QTest::newRow("beyond the size") << qint64(1000) << qint64(5000) << rangeText(999, 999, 1000);
    QTest::newRow("negative") << qint64(1000) << qint64(-5) << rangeText(0, 999, 1000);
    QTest::newRow("empty file") << qint64(0) << qint64(5) << QString("bytes 0--1/0");
}

void TestUploader::startPosition()
{
    QFETCH(qint64, size);
    QFETCH(qint64, position);
    QFETCH(QString, firstRange);

    const QString path = writeFile("start.bin", fileData(size));
    Uploader uploader;
    uploader.setUploadTask(m_service.uploadHost(), 0, path, newSession(), QString(), QString());
    // Comes after setUploadTask because the clamp needs the size of the file.
    uploader.setStartPosition(position);
    // The inner qMax keeps the upper bound at 0 for an empty file, where size - 1 would be -1 and
    // lie below the lower bound.
    const qint64 start = qBound(qint64(0), position, qMax(size - 1, qint64(0)));
    QCOMPARE(uploader.bytesSent(), start);
    // Called directly instead of waiting a second. Bytes skipped by the start position were not
    // transferred and must not appear as speed.
    uploader.onSpeedTimer();
    QCOMPARE(uploader.speed(), qint64(0));

    uploader.start();
    QVERIFY(finish(uploader));
    QVERIFY(uploader.isCompleted());
    // Compares the first request alone, because how many parts follow is up to the host's answers.
    QCOMPARE(header(parts().at(0), "X-Content-Range"), firstRange);
}

void TestUploader::stopMidPartThenStartResendsThatPart()
{
    const qint64 size = 25 * kMiB;
    const qint64 part = Uploader::kPartSize;
    const QByteArray data = fileData(size);
    const QString path = writeFile("stop.bin", data);
    // The first part gets its answer and the second hangs, so stop() meets an upload with one
    // confirmed part and one in flight.
    holdPart("/pc/upload", part);
    Uploader uploader;
    uploader.setUploadTask(m_service.uploadHost(), 0, path, newSession(), QString(), QString());
    QSignalSpy progress(&uploader, &Uploader::uploadProgress);
    QSignalSpy completed(&uploader, &Uploader::completed);
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    QVERIFY(timerOf(uploader, "speedTimer")->isActive());
    QCOMPARE(timerOf(uploader, "speedTimer")->interval(), 1000);
    QVERIFY(waitFor([&] { return parts().size() == 2; }));

    const int signalsBefore = progress.count();
    // Parts go out one at a time, so exactly one reply is alive.
    QCOMPARE(liveReplies(uploader), 1);
    uploader.stop();
    // stop() must give up the reply itself; the event loop has not run since the call.
    QCOMPARE(liveReplies(uploader), 0);
    QVERIFY(!uploader.isRunning());
    QCOMPARE(uploader.speed(), qint64(0));
    QVERIFY(!timerOf(uploader, "speedTimer")->isActive());
    QVERIFY(!isFileOpen(path));
    // Bytes of the unfinished part do not count: the value falls back to what the host has
    // confirmed, which is also the point where the next start continues.
    QCOMPARE(uploader.bytesSent(), part);
    // stop() is silent: it emits neither progress nor an outcome.
    QCOMPARE(progress.count(), signalsBefore);
    QCOMPARE(completed.count() + failed.count(), 0);

    uploader.start();
    QVERIFY(finish(uploader));
    QVERIFY(uploader.isCompleted());
    const QJsonArray posts = parts();
    // The four requests are the first part, the held second part, the second part again and the
    // remainder.
    QCOMPARE(posts.size(), 4);
    QCOMPARE(header(posts.at(2), "X-Content-Range"), rangeText(part, 2 * part - 1, size));
    // A resent part needs a fresh r value and may not repeat the earlier request.
    QVERIFY(queryOf(posts.at(2)).value(0).second != queryOf(posts.at(1)).value(0).second);
    QCOMPARE(header(posts.at(3), "X-Content-Range"), rangeText(2 * part, size - 1, size));
    // The bytes of the abandoned attempt must not be added to those of the resend, which would
    // push the progress beyond the file size.
    for (const QList<QVariant>& step : progress)
        QVERIFY2(step.at(0).toLongLong() <= size, qPrintable(step.at(0).toString()));
    QCOMPARE(m_service.uploads().last().toObject().value("md5").toString(), md5Hex(data));
}

// Imitates a restart of the program: the first uploader and storage are destroyed at the end of
// the inner block, and new ones continue from what the storage file holds.
void TestUploader::storedPositionResumesAfterRestart()
{
    const qint64 size = 25 * kMiB;
    const qint64 part = Uploader::kPartSize;
    const QByteArray data = fileData(size);
    const QString path = writeFile("restart.bin", data);
    const QString storePath = m_dir.filePath("local.db");
    const QString session = md5Hex(data);
    holdPart("/pan/upload", part);

    int taskId = -1;
    QString firstSession;
    {
        LocalStorage storage;
        QVERIFY(storage.open(storePath));
        LocalStorage::UploadTaskItem item;
        item.mainFile.file = path;
        item.mainFile.sessionMd5 = session;
        item.mainFile.uploadHost = m_service.uploadHost();
        item.mainFile.uploadChannel = 7;
        item.mainFile.totalSize = size;
        taskId = storage.addUploadTask(item);

        Uploader uploader;
        uploader.setNetDiskUpload(item.mainFile.uploadHost, path, session);
        uploader.start();
        QVERIFY(waitFor([&] { return parts().size() == 2; }));
        uploader.stop();
        item.id = taskId;
        // Stores the confirmed bytes, one full part here, since the second part was held and never
        // answered.
        item.mainFile.finishedSize = uploader.bytesSent();
        QVERIFY(storage.updateUploadTask(taskId, item));
        storage.flush();
        firstSession = header(parts().at(0), "X-Session-ID");
    }
    // Lets the second run be counted from zero.
    m_service.clearRequests();

    LocalStorage storage;
    QVERIFY(storage.open(storePath));
    LocalStorage::UploadTaskItem item;
    QVERIFY(storage.findUploadTask(taskId, item));
    QCOMPARE(item.mainFile.finishedSize, part);
    Uploader uploader;
    // Builds the task from the stored values alone, so a field lost in storage would show up here.
    uploader.setNetDiskUpload(item.mainFile.uploadHost, item.mainFile.file, item.mainFile.sessionMd5);
    uploader.setStartPosition(item.mainFile.finishedSize);
    uploader.start();
    QVERIFY(finish(uploader));
    QVERIFY(uploader.isCompleted());

    const QJsonArray posts = parts();
    QCOMPARE(posts.size(), 2);
    QCOMPARE(header(posts.at(0), "X-Content-Range"), rangeText(part, 2 * part - 1, size));
    // The new uploader must arrive at the same session header, digits included. With a different
    // one the host would take the remaining parts for a new file.
    QCOMPARE(header(posts.at(0), "X-Session-ID"), firstSession);
    const QJsonObject held = m_service.uploads().last().toObject();
    QCOMPARE(held.value("session").toString(), firstSession);
    QCOMPARE(held.value("md5").toString(), md5Hex(data));
}

// Calls stop() from inside a signal that the uploader emits while handling an answer. When the
// signal returns, the uploader must notice that it was stopped and not send the second part of the
// 15 MiB file.
void TestUploader::stopFromProgressSignalSendsNoFurtherPart()
{
    const qint64 part = Uploader::kPartSize;
    const QString path = writeFile("reentrant.bin", fileData(15 * kMiB));
    Uploader uploader;
    uploader.setUploadTask(m_service.uploadHost(), 0, path, newSession(), QString(), QString());
    // The host's count changes only with its answer, so this stops on the answer's signal.
    connect(&uploader, &Uploader::uploadProgress, &uploader, [&] {
        if (uploader.bytesSent() == part)
            uploader.stop();
    });
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    QVERIFY(waitFor([&] { return !uploader.isRunning(); }));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(uploader.bytesSent(), part);
    QCOMPARE(liveReplies(uploader), 0);
    QVERIFY(!isFileOpen(path));
    QCOMPARE(parts().size(), 1);
}

// Both rows are answers that leave the upload running, unlike the ones listed for
// failureEndsUpload.
void TestUploader::resendsTransientFailuresWithGrowingDelay_data()
{
    QTest::addColumn<QJsonObject>("reply");

    QTest::newRow("refused (403)") << QJsonObject{{"http_status", 403}, {"raw_body", "busy"}};
    QTest::newRow("unexpected status (202)") << QJsonObject{{"http_status", 202}, {"raw_body", ""}};
}

void TestUploader::resendsTransientFailuresWithGrowingDelay()
{
    QFETCH(QJsonObject, reply);

    const QString path = writeFile("retry.bin", fileData(1000));
    // Three failures, then the host answers normally, so the fourth request completes the upload.
    reply.insert("times", 3);
    m_service.setReply("/pc/upload@0", reply, "upload");
    Uploader uploader;
    uploader.setUploadTask(m_service.uploadHost(), 0, path, newSession(), QString(), QString());
    uploader.setResendDelays(200, 500);
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    QTimer* resend = timerOf(uploader, "resendTimer");
    // Starts at 200 ms and doubles up to the limit of 500: 200, 400, then 500 instead of 800.
    const QList<int> delays{200, 400, 500};
    for (int attempt = 1; attempt <= delays.size(); ++attempt) {
        // The polling step of 20 ms is much shorter than the smallest delay, so the waiting timer
        // is seen before it fires and the next part goes out.
        QVERIFY(waitFor([&] { return parts().size() == attempt && resend->isActive(); }));
        QCOMPARE(resend->interval(), delays.at(attempt - 1));
        // A failure that will be retried is not reported as an error, even for status 403.
        QCOMPARE(uploader.lastNetworkError(), 0);
        QVERIFY(uploader.isRunning());
    }
    QVERIFY(finish(uploader));
    QCOMPARE(failed.count(), 0);
    QVERIFY(uploader.isCompleted());
    QCOMPARE(parts().size(), 4);
}

// Two refusals of the first part raise the delay, then the part is accepted. The refusal of the
// second part has to begin at 200 again and not continue at 800.
void TestUploader::resendDelayStartsOverAfterProgress()
{
    const qint64 part = Uploader::kPartSize;
    const QString path = writeFile("reset.bin", fileData(15 * kMiB));
    m_service.setReply("/pc/upload@0", {{"http_status", 403}, {"raw_body", "busy"}, {"times", 2}}, "upload");
    m_service.setReply(QStringLiteral("/pc/upload@%1").arg(part),
                       {{"http_status", 403}, {"raw_body", "busy"}, {"times", 1}}, "upload");
    Uploader uploader;
    uploader.setUploadTask(m_service.uploadHost(), 0, path, newSession(), QString(), QString());
    uploader.setResendDelays(200, 1000);
    uploader.start();
    QTimer* resend = timerOf(uploader, "resendTimer");
    // Pairs of request count and delay. Request 3 is missing because it is the first part being
    // accepted; request 4 is the second part refused.
    for (const auto& [attempt, delay] : {std::pair{1, 200}, std::pair{2, 400}, std::pair{4, 200}}) {
        QVERIFY(waitFor([&] { return parts().size() == attempt && resend->isActive(); }));
        QCOMPARE(resend->interval(), delay);
    }

    // Stops while a resend is pending and no reply is in flight. The timer has to be cancelled, or
    // it would send a part after the stop.
    uploader.stop();
    QVERIFY(!resend->isActive());
    QVERIFY(!uploader.isRunning());
    QCOMPARE(uploader.bytesSent(), part);
    uploader.start();
    QVERIFY(finish(uploader));
    QVERIFY(uploader.isCompleted());
    // Four requests before the stop and one after it, for the second part.
    QCOMPARE(parts().size(), 5);
}

// The rows cover three sources of failure: an HTTP status that is not retried, a final answer that
// cannot be accepted, and a file that can no longer be read in full. A shrinkTo of -1 leaves the
// file alone.
void TestUploader::failureEndsUpload_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<qint64>("shrinkTo");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("networkError");

    const QString fromQt; // the network layer's own text
    QTest::newRow("server error") << QJsonObject{{"http_status", 500}, {"raw_body", "x"}} << qint64(-1)
                                  << int(QNetworkReply::InternalServerError) << fromQt
                                  << int(QNetworkReply::InternalServerError);
    QTest::newRow("service unavailable") << QJsonObject{{"http_status", 503}, {"raw_body", "x"}} << qint64(-1)
                                         << int(QNetworkReply::ServiceUnavailableError) << fromQt
                                         << int(QNetworkReply::ServiceUnavailableError);
    // A readable text from the host takes precedence over the wording of the network layer, as
    // plain text here and as the "desc" field of a JSON answer in the next row.
    QTest::newRow("the host's words")
        << QJsonObject{{"http_status", 500}, {"raw_body", "storage full"}, {"content_type", "text/plain"}}
        << qint64(-1) << int(QNetworkReply::InternalServerError) << "storage full"
        << int(QNetworkReply::InternalServerError);
    QTest::newRow("the host's answer")
        << QJsonObject{{"http_status", 500}, {"code", 500}, {"desc", "storage full"}} << qint64(-1)
        << int(QNetworkReply::InternalServerError) << "storage full"
        << int(QNetworkReply::InternalServerError);
    QTest::newRow("not found") << QJsonObject{{"http_status", 404}, {"raw_body", "x"}} << qint64(-1)
                               << int(QNetworkReply::ContentNotFoundError) << fromQt
                               << int(QNetworkReply::ContentNotFoundError);
    // The file fits into one part, so the first answer is also the final one and its body is
    // examined. No network error is involved, hence the 0 at the end.
    QTest::newRow("last part not JSON") << QJsonObject{{"raw_body", "stored"}} << qint64(-1)
                                        << Uploader::kJsonErrorCode << "Json error" << 0;
    QTest::newRow("last part a JSON array") << QJsonObject{{"json", QJsonArray{1}}} << qint64(-1)
                                            << Uploader::kJsonErrorCode << "Json error" << 0;
    QTest::newRow("last part code 0") << QJsonObject{{"json", QJsonObject{{"code", 0}}}} << qint64(-1)
                                      << Uploader::kUploadFailedCode << "Upload failed" << 0;
    QTest::newRow("file shrank") << QJsonObject() << qint64(500) << Uploader::kReadErrorCode
                                 << "Read file error" << 0;
}

void TestUploader::failureEndsUpload()
{
    QFETCH(QJsonObject, reply);
    QFETCH(qint64, shrinkTo);
    QFETCH(int, code);
    QFETCH(QString, description);
    QFETCH(int, networkError);

    const QString path = writeFile("fail.bin", fileData(1000));
    if (!reply.isEmpty())
        m_service.setReply("/pc/upload@0", reply, "upload");
    Uploader uploader;
    uploader.setUploadTask(m_service.uploadHost(), 0, path, newSession(), QString(), QString());
    // With no delay, a failure wrongly treated as transient would be sent again at once and show
    // up in the request count at the end.
    uploader.setResendDelays(0, 0);
    // Shrinks the file after the task has taken its size of 1000 bytes, so the read comes up short
    // at 500.
    if (shrinkTo >= 0)
        QVERIFY(QFile::resize(path, shrinkTo));
    QSignalSpy failed(&uploader, &Uploader::error);
    QSignalSpy completed(&uploader, &Uploader::completed);
    uploader.start();
    QVERIFY(waitFor([&] { return !failed.isEmpty() || !completed.isEmpty(); }));

    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toInt(), code);
    // Rows that expect the wording of Qt accept any text that is not empty, since that wording is
    // not fixed here.
    if (description.isEmpty())
        QVERIFY(!failed.at(0).at(1).toString().isEmpty());
    else
        QCOMPARE(failed.at(0).at(1).toString(), description);
    QCOMPARE(uploader.lastNetworkError(), networkError);
    QCOMPARE(completed.count(), 0);
    QVERIFY(!uploader.isRunning());
    QVERIFY(!uploader.isCompleted());
    QVERIFY(!isFileOpen(path));
    // A timer left running after the failure could still resend a part or emit progress.
    for (const char* name : {"speedTimer", "resendTimer", "progressTimer"})
        QVERIFY2(!timerOf(uploader, name)->isActive(), name);
    // A read error is found before anything is sent; the other failures take one request and no
    // retry.
    QCOMPARE(parts().size(), shrinkTo >= 0 ? 0 : 1);
}

// The file is gone: nothing is sent, and the caller hears why once it waits for the outcome.
void TestUploader::unreadableFileStaysIdle()
{
    Uploader uploader;
    uploader.setUploadTask(m_service.uploadHost(), 0, m_dir.filePath("missing.bin"), newSession(), QString(), QString());
    QSignalSpy progress(&uploader, &Uploader::uploadProgress);
    QSignalSpy failed(&uploader, &Uploader::error);
    QSignalSpy completed(&uploader, &Uploader::completed);
    uploader.start();
    QVERIFY(!uploader.isRunning());
    QVERIFY(!timerOf(uploader, "speedTimer")->isActive());
    // start() must not emit the error itself. The signal comes from the event loop, so a caller
    // that begins to listen after start() returns still gets it.
    QCOMPARE(failed.count(), 0);
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toInt(), Uploader::kReadErrorCode);
    QCOMPARE(failed.at(0).at(1).toString(), QString("File not found"));
    QCOMPARE(progress.count() + completed.count(), 0);
    QCOMPARE(parts().size(), 0);
}

// Sets an interval of one hour, far longer than the test, so the limit on transfer notifications
// cannot expire in between.
void TestUploader::thinsTransferProgressOnly()
{
    const qint64 size = 25 * kMiB;
    const qint64 part = Uploader::kPartSize;
    const QString path = writeFile("thin.bin", fileData(size));
    Uploader uploader;
    uploader.setUploadTask(m_service.uploadHost(), 0, path, newSession(), QString(), QString());
    uploader.setProgressInterval(3600 * 1000);
    QSignalSpy progress(&uploader, &Uploader::uploadProgress);
    uploader.start();
    QVERIFY(finish(uploader));
    QVERIFY(uploader.isCompleted());

    // One transfer notification opens the interval; the host's answers are never held back.
    QList<QVariantList> steps;
    for (const QList<QVariant>& step : progress)
        steps.append(step);
    // At most one transfer notification plus one step for each of the three answers.
    QVERIFY2(steps.size() <= 4, qPrintable(QString::number(steps.size())));
    const QList<QVariantList> answers{{part, size}, {2 * part, size}, {size, size}};
    // Compares from the end, because the notification that opens the interval may or may not come
    // before them.
    QCOMPARE(steps.mid(steps.size() - answers.size()), answers);
}

// A file counts as held when a successful answer is a JSON object with both code and apass equal
// to the number 1. Anything else, a failed request included, means false, and the caller has to
// upload the file.
void TestUploader::flashCheck_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("held");

    QTest::newRow("code 1, apass 1") << QJsonObject{{"json", QJsonObject{{"code", 1}, {"apass", 1}}}} << true;
    QTest::newRow("code 1, apass 0") << QJsonObject{{"json", QJsonObject{{"code", 1}, {"apass", 0}}}} << false;
    QTest::newRow("code 0, apass 1") << QJsonObject{{"json", QJsonObject{{"code", 0}, {"apass", 1}}}} << false;
    // The text "1" is not converted to a number.
    QTest::newRow("apass as text") << QJsonObject{{"json", QJsonObject{{"code", 1}, {"apass", "1"}}}} << false;
    QTest::newRow("no apass") << QJsonObject{{"json", QJsonObject{{"code", 1}}}} << false;
    QTest::newRow("JSON array") << QJsonObject{{"json", QJsonArray{1, 1}}} << false;
    QTest::newRow("not JSON") << QJsonObject{{"raw_body", "{code:1,apass:1"}} << false;
    QTest::newRow("empty body") << QJsonObject{{"raw_body", ""}} << false;
    // The body alone would mean held; the status 500 overrules it.
    QTest::newRow("server error") << QJsonObject{{"http_status", 500}, {"json", QJsonObject{{"code", 1}, {"apass", 1}}}}
                                  << false;
    QTest::newRow("dropped connection") << QJsonObject{{"close", true}} << false;
}

void TestUploader::flashCheck()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, held);

    useStandInForFlashChecks();
    m_service.setReply("/pc/apass_check", reply, "upload");
    QCOMPARE(Uploader::canFlashUpload("0123456789abcdef0123456789abcdef", false), held);
}

// In each row the MD5 parameter comes first in the extra list, because the test replaces the value
// of that first pair.
void TestUploader::flashCheckRequests_data()
{
    QTest::addColumn<FlashCall>("call");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Pairs>("extraQuery");

    QTest::newRow("0 plain") << FlashCall([](const QString& m) { return Uploader::canFlashUpload(m, false); })
                             << "/pc/apass_check" << Pairs{{"md5", "m5"}, {"encrypt", "0"}};
    QTest::newRow("0 encrypted") << FlashCall([](const QString& m) { return Uploader::canFlashUpload(m, true); })
                                 << "/pc/apass_check" << Pairs{{"md5", "m5"}, {"encrypt", "1"}};
    // A static method that takes just the MD5 can be passed by address; those with more parameters
    // are wrapped in a lambda.
    QTest::newRow("2 vocal separation") << FlashCall(&Uploader::canFlashUploadSpleeter) << "/spleeter/apass_check"
                                        << Pairs{{"md5", "m5"}, {"multi_models", "1"}};
    QTest::newRow("3 shot detection")
        << FlashCall([](const QString& m) { return Uploader::canFlashUploadShotDetect(m, 0, 1); })
        << "/shotdetect/apass_check" << Pairs{{"md5", "m5"}, {"fadeInOUt", "0"}, {"fastCut", "1"}};
    QTest::newRow("4 forced alignment") << FlashCall(&Uploader::canFlashUploadForceAlign) << "/force_align/apass_check"
                                        << Pairs{{"md5", "m5"}};
    // The kind of file selects the name of the parameter: audio_md5 for 0 and sub_md5 for 1 in the
    // row below.
    QTest::newRow("5 diarization audio")
        << FlashCall([](const QString& m) { return Uploader::canFlashUploadSpeakerDiarization(0, m); })
        << "/speaker_diarization/apass_check" << Pairs{{"audio_md5", "m5"}};
    QTest::newRow("6 diarization subtitle")
        << FlashCall([](const QString& m) { return Uploader::canFlashUploadSpeakerDiarization(1, m); })
        << "/speaker_diarization/apass_check" << Pairs{{"sub_md5", "m5"}};
    QTest::newRow("7 team disk") << FlashCall(&Uploader::canFlashUploadNetDisk) << "/pan/apass_check"
                                 << Pairs{{"md5", "m5"}};
}

void TestUploader::flashCheckRequests()
{
    QFETCH(FlashCall, call);
    QFETCH(QString, path);
    QFETCH(Pairs, extraQuery);

    useStandInForFlashChecks();
    // An MD5 carrying query syntax stays one value.
    for (const QString& md5 : {QString("m5"), QString("m5&encrypt=9#x")}) {
        m_service.clearRequests();
        // The host holds no file under these values, so the answer is no; the request itself is
        // what this test examines.
        QVERIFY(!call(md5));
        const QJsonArray records = m_service.requests("upload");
        QCOMPARE(records.size(), 1);
        const QJsonObject record = records.at(0).toObject();
        QCOMPARE(record.value("method").toString(), QString("GET"));
        QCOMPARE(record.value("path").toString(), path);
        QVERIFY(record.value("s_ok").toBool());
        Pairs expected = extraQuery;
        // Puts the current value in place of the "m5" of the table, leaving the other parameters
        // as listed.
        expected[0].second = md5;
        QCOMPARE(queryOf(record).mid(2), expected);
    }
}

// Asks before and after a real upload, so the change from false to true can be traced to that
// upload.
void TestUploader::flashCheckSeesUploadsOfItsChannel()
{
    useStandInForFlashChecks();
    const QByteArray data = fileData(4096);
    Uploader uploader;
    uploader.setSpleeterUpload(m_service.uploadHost(), writeFile("vocals.wav", data), newSession());
    QVERIFY(!Uploader::canFlashUploadSpleeter(md5Hex(data)));
    uploader.start();
    QVERIFY(finish(uploader));
    QVERIFY(uploader.isCompleted());
    QVERIFY(Uploader::canFlashUploadSpleeter(md5Hex(data)));
    // The same content is unknown on another channel: what the host holds is kept apart by
    // channel.
    QVERIFY(!Uploader::canFlashUploadForceAlign(md5Hex(data)));
}

// The last column counts the requests made. The URLs are asked in order until one gives a usable
// host, so an answer accepted at the second URL gives 2, and an unset URL adds nothing.
void TestUploader::discovery_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("asked");

    // "<unset>" leaves the URL empty, "<404>" fails the request, "<host>" is the stand-in's own answer.
    const QString host("<host>");
    QTest::newRow("first answers") << QStringList{host, host, host, host} << host << 1;
    QTest::newRow("white space and empty skipped") << QStringList{" \n\t ", "", host, host} << host << 3;
    QTest::newRow("unset URLs skipped") << QStringList{"<unset>", "<unset>", "<unset>", host} << host << 1;
    QTest::newRow("failed request skipped") << QStringList{"<404>", host, host, host} << host << 2;
    // White space around the answer is removed before it is checked, and a port is kept as part of
    // the host.
    QTest::newRow("name and port, trimmed") << QStringList{"  up-1.example.com:8080\r\n", host, host, host}
                                            << "up-1.example.com:8080" << 1;
    QTest::newRow("bare name") << QStringList{"up.example.com", host, host, host} << "up.example.com" << 1;
    QTest::newRow("IPv6 address") << QStringList{"[::1]:9000", host, host, host} << "[::1]:9000" << 1;
    // The answer has to be a bare host with an optional port. The rows from here on break that
    // rule in one way each and move discovery on to the second URL.
    QTest::newRow("scheme rejected") << QStringList{"http://up.example.com", host, host, host} << host << 2;
    QTest::newRow("path rejected") << QStringList{"up.example.com/x?y=1", host, host, host} << host << 2;
    QTest::newRow("credentials rejected") << QStringList{"user@up.example.com", host, host, host} << host << 2;
    // Ports end at 65535, and 0, in the next row, is no usable port either.
    QTest::newRow("port out of range") << QStringList{"up.example.com:70000", host, host, host} << host << 2;
    QTest::newRow("port 0") << QStringList{"up.example.com:0", host, host, host} << host << 2;
    QTest::newRow("label with hyphen at its end") << QStringList{"up-.example.com", host, host, host} << host << 2;
    QTest::newRow("empty label") << QStringList{"up..example.com", host, host, host} << host << 2;
    QTest::newRow("bad IPv6") << QStringList{"[::g]:80", host, host, host} << host << 2;
    QTest::newRow("two lines") << QStringList{"a.example.com\nb.example.com", host, host, host} << host << 2;
    // Three of the four URLs are asked and none gives a host, so the result is empty.
    QTest::newRow("nothing answers") << QStringList{"<unset>", "<404>", "  ", "a b"} << QString() << 3;
}

void TestUploader::discovery()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, expected);
    QFETCH(int, asked);

    useStandInForFlashChecks();
    const QString before = Uploader::uploadHost();
    const GS::SettingKey keys[] = {GS::UploadDiscoveryUrl1, GS::UploadDiscoveryUrl2, GS::UploadDiscoveryUrl3,
                                   GS::UploadDiscoveryUrl4};
    for (int i = 0; i < 4; ++i) {
        // A path of its own for each URL lets every one be scripted separately.
        const QString path = QStringLiteral("/d%1/server").arg(i + 1);
        const QString answer = answers.at(i);
        GS::instance()->setValue(keys[i], answer == "<unset>" ? QString() : m_service.uploadUrl() + path);
        if (answer == "<404>")
            m_service.setReply(path, {{"http_status", 404}, {"raw_body", m_service.uploadHost()}}, "upload");
        else if (answer != "<host>" && answer != "<unset>")
            m_service.setReply(path, {{"raw_body", answer}, {"content_type", "text/plain"}}, "upload");
    }
    const QString found = expected == "<host>" ? m_service.uploadHost() : expected;

    QCOMPARE(Uploader::queryUploadServer(), found);
    // A failed discovery returns an empty text but keeps the previous host, so later uploads still
    // have one to go to.
    QCOMPARE(Uploader::uploadHost(), found.isEmpty() ? before : found);
    QCOMPARE(m_service.requests("upload").size(), asked);
}

// Creates a QCoreApplication, which supplies the event loop for network and timers without needing
// a display.
QTEST_GUILESS_MAIN(TestUploader)
#include "tst_uploader.moc"
