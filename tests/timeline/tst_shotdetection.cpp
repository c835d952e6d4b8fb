// Shot-change detection of the timeline tool strip against the stand-in service: the support
// check, the upload on the shot-detection channel and the polled result over the push channel.

#include "app/appsettingshost.h"
#include "widgets/common_boxes.h"
#include "core/globalsettings.h"
#include "net/websocketclient.h"
#include "timeline/axisprocesswidget.h"
#include "timeline/shotdetectresultcheck.h"

#include "../support/fakeservice.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using GS = GlobalSettings;
using ShotChanges = AxisProcessWidget::ShotChanges;

// Makes ShotChanges usable inside a QVariant, which the "shots" column of
// finalAnswerEndsPolling_data() and its QFETCH depend on.
Q_DECLARE_METATYPE(ShotChanges)

class TestShotDetection : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests, while init() runs before every test function and again before
    // each of its data rows.
    void initTestCase();
    void init();

    void durationIsAnnouncedInWholeSeconds_data();
    void durationIsAnnouncedInWholeSeconds();
    void defaultParametersReachQueryAndUpload();
    void heldFileSkipsUploadForTheSameParametersOnly();
    void finalAnswerEndsPolling_data();
    void finalAnswerEndsPolling();
    void refusedSupportCheckShowsServiceMessage();
    void noUploadHostFails();
    void missingVideoFails();
    void uploadErrorFails();
    void cancelEndsEachWait_data();
    void cancelEndsEachWait();
    void destroyingStripDuringWaitReturnsFalse_data();
    void destroyingStripDuringWaitReturnsFalse();

private:
    QString writeVideo(const QByteArray& bytes);
    QJsonArray uploadParts();
    QJsonArray shotQueries();
    void pushShotAnswer(int code, const QJsonArray& shots = {});
    // Runs `action` once, as soon as `ready` holds, while the detection waits.
    void when(const std::function<bool()>& ready, const std::function<void()>& action);
    void stageRules(const QString& stage);
    std::function<bool()> stageReached(const QString& stage, AxisProcessWidget* strip);

    // One service serves the whole run, so its staged replies and recorded requests carry over
    // between tests until init() clears them.
    FakeService m_service;
    QTemporaryDir m_dir;
    // Texts of the message boxes raised since the last init(), filled by the handler that
    // initTestCase() installs.
    QStringList m_boxes;
    // Goes into both the name and the contents of each video, so no two written files share a path
    // or an MD5.
    int m_videoCount = 0;
};

void TestShotDetection::initTestCase()
{
    qRegisterMetaType<ShotChanges>();
    QVERIFY(m_dir.isValid());
    QVERIFY(m_service.start());
    // The handler only notes the text and returns 0, so a message raised in the middle of a
    // detection doesn't wait for a user.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    // Addresses and keys are stored before init() and open(), so they are in place by the time the
    // push client connects.
    GS* settings = GS::instance();
    settings->setValue(GS::RequestHost, m_service.apiUrl());
    settings->setValue(GS::SignKey, FakeService::signKey());
    settings->setValue(GS::SkKey, FakeService::skKey());
    settings->setValue(GS::UploadSignatureKey, FakeService::uploadSignatureKey());
    settings->setValue(GS::CookieMatchDomain, "127.0.0.1");
    settings->setValue(GS::WebSocketUrl, m_service.wsUrl());
    // The push client belongs to the initialised settings object.
    AppSettingsHost::install();
    settings->init();
    QVERIFY(settings->webSocketClient());
    settings->webSocketClient()->open();
    // Answers reach the strip over this socket. Without the wait, an early pushShotAnswer() could
    // find no client, and its comparison with 1 would fail.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.socketCount(), 1, 10000);
}

void TestShotDetection::init()
{
    m_boxes.clear();
    m_service.clearReplies();
    m_service.clearRequests();
    // Only the first discovery address is filled, which leaves the local service as the sole
    // upload host. Setting it again for every test also undoes noUploadHostFails(), which empties
    // it.
    GS::instance()->setValue(GS::UploadDiscoveryUrl1, m_service.uploadUrl() + "/server");
    for (GS::SettingKey key : {GS::UploadDiscoveryUrl2, GS::UploadDiscoveryUrl3, GS::UploadDiscoveryUrl4})
        GS::instance()->setValue(key, QString());
}

// Returns the path of a new file, or an empty string if it can't be opened or written. The counter
// is raised before it is appended to the bytes, so a first call with "held" puts "held1" into
// video1.mp4. Different contents keep an upload made by one test from counting as already held in
// another.
QString TestShotDetection::writeVideo(const QByteArray& bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("video%1.mp4").arg(++m_videoCount));
    QFile file(path);
    // The bytes may still sit in QFile's buffer here. The destructor closes the file on return, so
    // a caller reads the complete contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes + QByteArray::number(m_videoCount)) < 0)
        return QString();
    return path;
}

// Keeps only the POST records of the upload channel. Requests made with another method, such as
// the one to /shotdetect/apass_check, don't count as uploaded parts.
QJsonArray TestShotDetection::uploadParts()
{
    QJsonArray posts;
    for (const QJsonValue& record : m_service.requests("upload")) {
        if (record.toObject().value("method").toString() == "POST")
            posts.append(record);
    }
    return posts;
}

// Unpacks the JSON text of every frame the service received and keeps those with the event key
// ShotDetect, each with its arrival time. A frame that isn't a JSON object parses to an empty one
// and drops out.
QJsonArray TestShotDetection::shotQueries()
{
    QJsonArray queries;
    for (const QJsonValue& frame : m_service.frames()) {
        const QJsonObject sent = QJsonDocument::fromJson(frame.toObject().value("text").toString().toUtf8()).object();
        if (sent.value("EventKey").toString() == "ShotDetect")
            queries.append(QJsonObject{{"time_ms", frame.toObject().value("time_ms")}, {"data", sent.value("EventData")}});
    }
    return queries;
}

void TestShotDetection::pushShotAnswer(int code, const QJsonArray& shots)
{
    QJsonObject message{{"code", code}};
    // A successful answer carries the list even when it is empty, so code 1 without shots sends an
    // empty array. Codes 0, 2 and 3 without shots send no shot_changes field at all.
    if (!shots.isEmpty() || code == 1)
        message.insert("shot_changes", shots);
    // Expects delivery to exactly one socket, the one initTestCase() waited for. A failed
    // comparison marks the test as failed but returns only from this helper, so the caller carries
    // on.
    QCOMPARE(m_service.push({{"type", 18}, {"message", message}}), 1);
}

// Must be called before the blocking detection call, because the timer fires from the events
// handled during that wait. The callbacks often capture locals of the test by reference, so the
// condition has to come true before that test function returns.
void TestShotDetection::when(const std::function<bool()>& ready, const std::function<void()>& action)
{
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, ready, action] {
        if (!ready())
            return;
        // Stopped before the action runs, so events handled inside the action can't trigger it a
        // second time. The timer is released with deleteLater() because it is still emitting
        // timeout, and the running lambda, which holds the action, belongs to that connection.
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(20);
}

// The strip has a ShotDetectResultCheck child once the detection waits for its result, so finding
// one tells that stage from the earlier ones. A null strip gives false, which stageReached() needs
// after a strip is deleted.
static bool resultCheckRuns(AxisProcessWidget* strip)
{
    return strip && strip->findChild<ShotDetectResultCheck*>();
}

// The two rows sit on either side of the half second: 90499 ms is announced as 90 and 90500 ms as
// 91, so halves round up.
void TestShotDetection::durationIsAnnouncedInWholeSeconds_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("announced");
    QTest::newRow("90 499 ms") << qint64(90499) << "90";
    QTest::newRow("90 500 ms") << qint64(90500) << "91";
}

void TestShotDetection::durationIsAnnouncedInWholeSeconds()
{
    QFETCH(qint64, ms);
    QFETCH(QString, announced);
    AxisProcessWidget strip;
    const QString video = writeVideo("duration");
    // The failure answer is there only to end the wait. What this test looks at is the support
    // check sent earlier.
    when([&] { return resultCheckRuns(&strip); }, [this] { pushShotAnswer(0); });
    ShotChanges shots;
    QVERIFY(!strip.detectShotChanges(video, 12, 27, AxisProcessWidget::detectionDurationSeconds(ms), shots));
    const QJsonArray checks = m_service.requestsTo("/pc/checkSupportShotChange");
    QCOMPARE(checks.size(), 1);
    QCOMPARE(FakeService::field(checks.first(), "form", "duration"), announced);
    QFile file(video);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(FakeService::field(checks.first(), "form", "md5"),
             QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()));
}

void TestShotDetection::defaultParametersReachQueryAndUpload()
{
    AxisProcessWidget strip;
    const QString video = writeVideo("defaults");
    // Waits for the query itself and not just for the result check, because the time of that query
    // is measured below.
    when([&] { return !shotQueries().isEmpty(); }, [this] { pushShotAnswer(1, {QJsonObject{{"frames", 5}, {"times", 200}}}); });
    ShotChanges shots;
    QVERIFY(strip.detectShotChanges(video, strip.fadeInOUt(), strip.fastCut(), 60, shots));
    QCOMPARE(shots, ShotChanges({{5, 200}}));

    const QJsonArray parts = uploadParts();
    QCOMPARE(parts.size(), 1);
    QCOMPARE(parts.first().toObject().value("path").toString(), QStringLiteral("/shotdetect/upload"));
    QCOMPARE(FakeService::field(parts.first(), "query", "fadeInOUt"), QStringLiteral("12"));
    QCOMPARE(FakeService::field(parts.first(), "query", "fastCut"), QStringLiteral("27"));
    const QJsonArray queries = shotQueries();
    QCOMPARE(queries.size(), 1);
    const QJsonObject data = queries.first().toObject().value("data").toObject();
    QCOMPARE(data.value("fadeInOUt").toInt(), 12);
    QCOMPARE(data.value("fastCut").toInt(), 27);
    QVERIFY(!data.value("md5").toString().isEmpty());
    // Polling starts after the upload's last part was answered.
    const qint64 uploaded = qint64(parts.last().toObject().value("time_ms").toDouble());
    // The first query must come at least 5 s but less than 7 s after the upload. With the upload
    // recorded at 1000 and the query at 6100, the wait is 5100 ms and passes.
    const qint64 waited = qint64(queries.first().toObject().value("time_ms").toDouble()) - uploaded;
    QVERIFY2(waited >= 5000 && waited < 7000, qPrintable(QString::number(waited)));
}

// Runs the same video three times. The first run uploads it, the second repeats the parameters 30
// and 40 on a new strip and must not upload, and the third changes 40 to 41 and must upload again.
// Answer 3 ends each run as a failure, so the skipping doesn't depend on an earlier success.
void TestShotDetection::heldFileSkipsUploadForTheSameParametersOnly()
{
    const QString video = writeVideo("held");
    {
        AxisProcessWidget strip;
        when([&] { return resultCheckRuns(&strip); }, [this] { pushShotAnswer(3); });
        ShotChanges shots;
        QVERIFY(!strip.detectShotChanges(video, 30, 40, 10, shots));
    }
    QCOMPARE(uploadParts().size(), 1);
    // Drops the records of the first run so the counts below start from zero. The service still
    // has to know the file afterwards, or the second run would upload it.
    m_service.clearRequests();
    AxisProcessWidget strip;
    when([&] { return resultCheckRuns(&strip); }, [this] { pushShotAnswer(3); });
    ShotChanges shots;
    QVERIFY(!strip.detectShotChanges(video, 30, 40, 10, shots));
    QCOMPARE(uploadParts().size(), 0);
    // The question whether the file is held is still asked; only the upload itself is left out.
    QCOMPARE(m_service.requestsTo("/shotdetect/apass_check", "upload").size(), 1);

    // A new watcher is needed because each when() acts once and the previous one is used up.
    when([&] { return resultCheckRuns(&strip); }, [this] { pushShotAnswer(3); });
    QVERIFY(!strip.detectShotChanges(video, 30, 41, 10, shots));
    QCOMPARE(uploadParts().size(), 1);
}

void TestShotDetection::finalAnswerEndsPolling_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QJsonArray>("sent");
    QTest::addColumn<bool>("result");
    QTest::addColumn<ShotChanges>("shots");
    // Out of order and with a repeated entry on purpose, so sorting the list or removing
    // duplicates would fail the comparison.
    const QJsonArray three{QJsonObject{{"frames", 90}, {"times", 3600}}, QJsonObject{{"frames", 12}, {"times", 480}},
                           QJsonObject{{"frames", 12}, {"times", 480}}};
    QTest::newRow("success keeps the service's order") << 1 << three << true
                                                       << ShotChanges({{90, 3600}, {12, 480}, {12, 480}});
    QTest::newRow("success with an empty list") << 1 << QJsonArray() << true << ShotChanges();
    QTest::newRow("failure 0") << 0 << QJsonArray() << false << ShotChanges();
    QTest::newRow("failure 3") << 3 << QJsonArray() << false << ShotChanges();
}

void TestShotDetection::finalAnswerEndsPolling()
{
    QFETCH(int, code);
    QFETCH(QJsonArray, sent);
    QFETCH(bool, result);
    QFETCH(ShotChanges, shots);
    AxisProcessWidget strip;
    bool stillWaiting = false;
    when([&] { return resultCheckRuns(&strip); }, [&] {
        // Code 2 means no final result yet, so two of them in a row must leave the result check
        // running. The check is looked at 300 ms later, which gives the pushed answers time to
        // arrive before the final one goes out.
        pushShotAnswer(2);
        pushShotAnswer(2);
        QTimer::singleShot(300, this, [&] {
            stillWaiting = resultCheckRuns(&strip);
            pushShotAnswer(code, sent);
        });
    });
    // The entry already in the list shows that results are appended. Success with three shots ends
    // with four entries, {1, 1} first, and a failure leaves just {1, 1}.
    ShotChanges found{{1, 1}};
    QCOMPARE(strip.detectShotChanges(writeVideo("answers"), 12, 27, 10, found), result);
    QVERIFY(stillWaiting);
    QCOMPARE(found, ShotChanges({{1, 1}}) + shots);
}

void TestShotDetection::refusedSupportCheckShowsServiceMessage()
{
    m_service.setReply("/pc/checkSupportShotChange", {{"code", 403}, {"desc", "Video too long for shot detection"}});
    AxisProcessWidget strip;
    ShotChanges shots;
    QVERIFY(!strip.detectShotChanges(writeVideo("refused"), 12, 27, 10, shots));
    QCOMPARE(m_boxes, QStringList{"Video too long for shot detection"});
    // Counts requests of every kind on the upload channel, so a refused check must stop the
    // detection before it contacts an upload host at all.
    QCOMPARE(m_service.requests("upload").size(), 0);
}

void TestShotDetection::noUploadHostFails()
{
    GS::instance()->setValue(GS::UploadDiscoveryUrl1, QString());
    AxisProcessWidget strip;
    // Calls the upload step directly, which leaves the support check and the polling out of this
    // test.
    QVERIFY(!strip.uploadForShotDetect(writeVideo("nohost"), "abc", 12, 27, -1));
    QCOMPARE(uploadParts().size(), 0);
}

void TestShotDetection::missingVideoFails()
{
    AxisProcessWidget strip;
    QVERIFY(!strip.uploadForShotDetect(m_dir.filePath("absent.mp4"), "abc", 12, 27, -1));
    // The missing file has to be noticed before the service is asked whether it holds it.
    QCOMPARE(m_service.requestsTo("/shotdetect/apass_check", "upload").size(), 0);
}

void TestShotDetection::uploadErrorFails()
{
    // The part is answered, but with code 0 in its JSON body, which must count as a failed upload.
    m_service.setReply("/shotdetect/upload@0", {{"json", QJsonObject{{"code", 0}}}}, "upload");
    AxisProcessWidget strip;
    ShotChanges shots;
    QVERIFY(!strip.detectShotChanges(writeVideo("upload error"), 12, 27, 10, shots));
    // One part means the failed upload wasn't repeated, and the checks after it show that polling
    // never began.
    QCOMPARE(uploadParts().size(), 1);
    QVERIFY(shotQueries().isEmpty());
    QVERIFY(!strip.findChild<ShotDetectResultCheck*>());
}

// Makes the service hold back its answer at the chosen stage for 20 s. The "result" stage needs no
// rule, since the service sends no result unless a test pushes one.
void TestShotDetection::stageRules(const QString& stage)
{
    if (stage == "support check")
        m_service.setReply("/pc/checkSupportShotChange", {{"hang_ms", 20000}});
    else if (stage == "upload")
        m_service.setReply("/shotdetect/upload@0", {{"hang_ms", 20000}}, "upload");
}

std::function<bool()> TestShotDetection::stageReached(const QString& stage, AxisProcessWidget* strip)
{
    // The returned condition is polled by a timer and may be called after the strip is gone. The
    // guard then reads as null, where a plain pointer would dangle.
    QPointer<AxisProcessWidget> guard(strip);
    if (stage == "support check")
        return [this] { return !m_service.requestsTo("/pc/checkSupportShotChange").isEmpty(); };
    if (stage == "upload")
        return [this] { return !uploadParts().isEmpty(); };
    return [guard] { return resultCheckRuns(guard); };
}

void TestShotDetection::cancelEndsEachWait_data()
{
    QTest::addColumn<QString>("stage");
    QTest::newRow("support check") << "support check";
    QTest::newRow("upload") << "upload";
    QTest::newRow("result") << "result";
}

void TestShotDetection::cancelEndsEachWait()
{
    QFETCH(QString, stage);
    stageRules(stage);
    AxisProcessWidget strip;
    when(stageReached(stage, &strip), [&] { strip.cancelDetection(); });
    ShotChanges shots;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!strip.detectShotChanges(writeVideo("cancel"), 12, 27, 10, shots));
    // The limit lies well below the 20 s hang, so a detection that ignored the cancel and waited
    // for the late reply would fail here.
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(shots.isEmpty());
}

void TestShotDetection::destroyingStripDuringWaitReturnsFalse_data()
{
    // Uses the same three stages, since closing the strip has to end the same waits as cancelling.
    cancelEndsEachWait_data();
}

void TestShotDetection::destroyingStripDuringWaitReturnsFalse()
{
    QFETCH(QString, stage);
    stageRules(stage);
    // Created on the heap because the callback deletes it while detectShotChanges() is still
    // running on it. The QPointer turns null at that moment, which is checked after the call
    // returns.
    QPointer<AxisProcessWidget> strip = new AxisProcessWidget;
    when(stageReached(stage, strip), [&] { delete strip.data(); });
    ShotChanges shots;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!strip->detectShotChanges(writeVideo("closed"), 12, 27, 10, shots));
    QVERIFY(!strip);
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(shots.isEmpty());
}

QTEST_MAIN(TestShotDetection)
#include "tst_shotdetection.moc"
