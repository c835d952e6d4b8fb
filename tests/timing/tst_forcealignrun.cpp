// A forced-alignment run against the stand-in service with real ffmpeg: the groups and the body
// sent, the text MD5, the FLAC made, the upload, the pushed result and every failure.

#include "Frames/timing/alignvoicecache.h"
#include "Frames/timing/forcealignresultcheck.h"
#include "Frames/timing/timeproofreaddialog.h"
#include "Frames/timing/timeproofreadwidget.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "net/websocketclient.h"
#include "widgets/common_boxes.h"

#include "../support/fakeservice.h"
#include "../support/lavfimedia.h"
#include "../support/memorysubtitlemodel.h"
#include "../support/standinsession.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using GS = GlobalSettings;

namespace {

// The lines and the cached voice list must use the same language id, or the voices would not be
// found.
constexpr int kLanguage = 2;

// The dialect is fixed to the only one that initTestCase() puts in the cache, so a test varies
// just the voice.
SubCtx::SubtitleDialog alignLine(int start, int end, const QString& text, const QString& voice)
{
    SubCtx::SubtitleDialog line;
    line.start = start;
    line.end = end;
    line.ext.original = text;
    line.forceAlign = {kLanguage, QStringLiteral("xx-one"), voice};
    return line;
}

// The times are JSON values rather than integers so that a test can also send a wrong type, such
// as the string "2100".
QJsonObject fragment(const QStringList& lines, const QJsonValue& begin, const QJsonValue& end)
{
    return {{"lines", QJsonArray::fromStringList(lines)}, {"begin", begin}, {"end", end}};
}

} // namespace

class TestForceAlignRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void groupsFollowAdjacentVoices();
    void textMd5CoversEveryInput_data();
    void textMd5CoversEveryInput();
    void runSendsTheLinesAndAppliesChangedTimes();
    void heldAudioSkipsTheUpload();
    void resultCheckWaitsForItsOwnJob();
    void resultPushes_data();
    void resultPushes();
    void failures_data();
    void failures();
    void stopEndsTheWaitingStep_data();
    void stopEndsTheWaitingStep();
    void anotherVideoIsProbedAnew();
    void closingTheDialogStopsTheRun();

private:
    void loadFourLines(const QString& video);
    QString status() const;
    bool statusIsRed() const;
    // Runs `action` once `ready` holds, while the run waits.
    void when(const std::function<bool()>& ready, const std::function<void()>& action);
    // The result is awaited: a push from now on reaches the run.
    bool checkRuns() const { return m_widget && m_widget->findChild<ForceAlignResultCheck*>(); }
    // The answer to the lines of loadFourLines(), with every time moved by `shift` milliseconds.
    QJsonArray fourFragments(int shift) const;

    FakeService m_service;
    QTemporaryDir m_dir;
    QString m_video;
    QString m_silentVideo;
    QStringList m_boxes;
    MemoryModel* m_source = nullptr;
    TimeProofreadWidget* m_widget = nullptr;
};

void TestForceAlignRun::initTestCase()
{
    // Lets the signal spies record the list of lines that batchModifyDialog carries.
    qRegisterMetaType<QList<SubCtx::SubtitleDialog>>();
    QVERIFY(m_dir.isValid());
    QVERIFY(mediaToolsPresent({"ffmpeg", "ffprobe"}));
    m_video = m_dir.filePath("tone.mkv");
    // Three seconds of black picture with a tone, as long as the range 0 to 3000 that
    // loadFourLines() sets.
    QVERIFY(makeLavfiMedia(m_video, {"-f", "lavfi", "-i", "color=c=black:s=64x48:d=3", "-f", "lavfi",
                                     "-i", "sine=frequency=440:sample_rate=44100:duration=3", "-c:v",
                                     "mpeg4", "-c:a", "pcm_s16le", "-shortest"}));
    m_silentVideo = m_dir.filePath("silent.mkv");
    // Has a picture but no audio stream, for the runs that must be refused before anything is
    // extracted.
    QVERIFY(makeLavfiMedia(m_silentVideo, {"-f", "lavfi", "-i", "color=c=black:s=64x48:d=1", "-c:v", "mpeg4"}));
    QVERIFY(m_service.start());
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    useStandInService(m_service);
    GS* settings = GS::instance();
    settings->setValue(GS::UploadSignatureKey, FakeService::uploadSignatureKey());
    QVERIFY(settings->webSocketClient());
    settings->webSocketClient()->open();
    // Results reach the run as pushes over this socket, so it has to be connected before the first
    // test starts.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.socketCount(), 1, 10000);
    // Fills the list once for all tests, so that "v1" and "v2" are known voices and no run depends
    // on a voice request. init() must not clear this cache.
    AlignVoiceCache::instance().store(
        kLanguage, {{"xx-one", "One", {{"v1", "Voice 1"}, {"v2", "Voice 2"}}}});
}

void TestForceAlignRun::init()
{
    m_boxes.clear();
    m_service.clearReplies();
    m_service.clearRequests();
    // Set again for each test because a failure case replaces it. The other three are blanked so
    // that no further host can step in when the first one fails.
    GS::instance()->setValue(GS::UploadDiscoveryUrl1, m_service.uploadUrl() + "/server");
    for (GS::SettingKey key : {GS::UploadDiscoveryUrl2, GS::UploadDiscoveryUrl3, GS::UploadDiscoveryUrl4})
        GS::instance()->setValue(key, QString());
    m_source = new MemoryModel;
    m_widget = new TimeProofreadWidget;
    // A run that waits for what never comes fails the test instead of hanging it.
    QTimer::singleShot(60000, m_widget, [this] { m_widget->on_stopButton_clicked(); });
}

void TestForceAlignRun::cleanup()
{
    delete m_widget;
    delete m_source;
}

// Loads five lines, of which four are sent: the last has no text. The voices v1, v1, v2, v1 make
// three groups, and the third line holds a line break to follow through the request and the
// answer.
void TestForceAlignRun::loadFourLines(const QString& video)
{
    SubCtx::SubtitleData document;
    document.videoPath = video;
    document.primaryPart.dialogs = {alignLine(0, 500, "one", "v1"), alignLine(1000, 1500, "two", "v1"),
                                    alignLine(2000, 2500, "three\r\nhalf", "v2"),
                                    alignLine(2600, 2900, "four", "v1"), alignLine(2950, 2990, "", "v1")};
    m_source->load(document);
    m_widget->setSubtitleModel(m_source, {});
    m_widget->setTimeRange(0, 3000);
}

QString TestForceAlignRun::status() const
{
    return m_widget->findChild<QLabel*>("timeProofreadNotifyLabel")->text();
}

// The label has a style sheet only when it shows a failure, so any style counts as red.
bool TestForceAlignRun::statusIsRed() const
{
    return !m_widget->findChild<QLabel*>("timeProofreadNotifyLabel")->styleSheet().isEmpty();
}

// Start blocks until the run is over, so a test cannot act after calling it. The timer set up here
// fires in the event loop the run spins while it waits, and must therefore be armed before Start
// is clicked.
void TestForceAlignRun::when(const std::function<bool()>& ready, const std::function<void()>& action)
{
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, ready, action] {
        if (!ready())
            return;
        // Stopped before the action, which may itself process events and would otherwise be called
        // again. Deletion is deferred because this is the timer's own slot.
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(20);
}

QJsonArray TestForceAlignRun::fourFragments(int shift) const
{
    // The line with a break comes back as two entries in "lines", not as one text. With shift 0
    // the times equal the loaded ones; with 100 the second fragment runs from 1100 to 1600.
    return {fragment({"one"}, 0 + shift, 500 + shift), fragment({"two"}, 1000 + shift, 1500 + shift),
            fragment({"three", "half"}, 2000 + shift, 2500 + shift),
            fragment({"four"}, 2600 + shift, 2900 + shift)};
}

void TestForceAlignRun::groupsFollowAdjacentVoices()
{
    loadFourLines(m_video);
    QList<TimeProofreadWidget::AlignGroup> groups;
    QCOMPARE(m_widget->collectAlignGroups(groups), TimeProofreadWidget::Collected::Groups);
    QStringList shown;
    for (const auto& group : groups) {
        QStringList texts;
        for (const auto& line : group.lines)
            texts << line.text;
        shown << group.voiceCode + ':' + texts.join('|');
    }
    // Only neighbours with the same voice are joined. "four" uses v1 again but follows a v2 line,
    // so it opens a new group instead of joining the first, which keeps the order of the lines.
    QCOMPARE(shown, (QStringList{"v1:one|two", "v2:three\r\nhalf", "v1:four"}));
    // Every entry remembers its source row, which is how a result finds its way back to the line.
    QCOMPARE(groups.at(2).lines.first().line.row(), 3);
}

// Each row after the first changes exactly one input of the reference: audio "abc", 0 to 3000,
// background removed, voice "v1", text "one". `same` tells whether the digest must still match.
void TestForceAlignRun::textMd5CoversEveryInput_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("removeBgm");
    QTest::addColumn<QString>("voice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("same");

    QTest::newRow("same inputs") << 0 << 3000 << true << "v1" << "one" << true;
    QTest::newRow("start") << 1 << 3000 << true << "v1" << "one" << false;
    QTest::newRow("end") << 0 << 2999 << true << "v1" << "one" << false;
    QTest::newRow("background") << 0 << 3000 << false << "v1" << "one" << false;
    QTest::newRow("voice") << 0 << 3000 << true << "v9" << "one" << false;
    QTest::newRow("text") << 0 << 3000 << true << "v1" << "One" << false;
}

void TestForceAlignRun::textMd5CoversEveryInput()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, removeBgm);
    QFETCH(QString, voice);
    QFETCH(QString, text);
    QFETCH(bool, same);
    using Group = TimeProofreadWidget::AlignGroup;
    const QList<Group> reference{{"v1", {{{}, "one"}, {{}, "two"}}}};
    const QList<Group> changed{{voice, {{{}, text}, {{}, "two"}}}};
    // The parts are joined without separators: audio MD5, start, end, 1 or 0 for the background,
    // then each group's voice followed by its texts. The reference hashes "abc030001v1onetwo".
    const QString md5 = TimeProofreadWidget::textMd5("abc", from, to, removeBgm, changed);
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash(QString("abc%1%2%3%4%5two").arg(from).arg(to).arg(removeBgm ? 1 : 0)
                                     .arg(voice, text).toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex());
    QCOMPARE(md5, expected);
    // The check above fixes the format; this one shows that a single changed input gives another
    // digest.
    QCOMPARE(md5 == TimeProofreadWidget::textMd5("abc", 0, 3000, true, reference), same);
}

void TestForceAlignRun::runSendsTheLinesAndAppliesChangedTimes()
{
    loadFourLines(m_video);
    QSignalSpy changes(m_widget, &TimeProofreadWidget::batchModifyDialog);
    when([this] { return checkRuns(); }, [this] {
        // Edited while the run waits: its new times are not taken.
        SubCtx::SubtitleDialog edited = m_source->dialogAt(3);
        edited.ext.original = QStringLiteral("four!");
        m_source->updateDialog(3, edited);
        QJsonArray fragments = fourFragments(100);
        // The first line gets back the times it already has, while the others move by 100 ms.
        fragments[0] = fragment({"one"}, 0, 500);
        QCOMPARE(m_service.pushForceAlign({{"code", 1}, {"fragments", fragments}}), 1);
    });
    // Returns only when the run has ended, so everything below looks at the final state.
    m_widget->on_startButton_clicked();
    QCOMPARE(status(), QStringLiteral("Force align finished!"));
    QVERIFY(!statusIsRed());
    QCOMPARE(m_boxes, QStringList());
    QVERIFY(m_widget->findChild<QPushButton*>("startButton")->isEnabled());

    const QJsonArray jobs = m_service.forceAlignJobs();
    QCOMPARE(jobs.size(), 1);
    const QJsonObject job = jobs.first().toObject();
    // The request repeats the grouping by voice, with the line break left as it is in the text and
    // the empty fifth line left out.
    const QJsonArray expectedData{
        QJsonObject{{"voice_code", "v1"}, {"texts", QJsonArray{"one", "two"}}},
        QJsonObject{{"voice_code", "v2"}, {"texts", QJsonArray{"three\r\nhalf"}}},
        QJsonObject{{"voice_code", "v1"}, {"texts", QJsonArray{"four"}}}};
    QCOMPARE(job.value("data").toArray(), expectedData);
    QCOMPARE(job.value("from").toInt(), 0);
    QCOMPARE(job.value("to").toInt(), 3000);
    QCOMPARE(job.value("remove_bgm").toInt(), 1);
    const QString audioMd5 = job.value("audio_md5").toString();
    // The digest covers the same values that the job carries: the audio MD5, "0", "3000", "1",
    // then the voices and texts in the order of the groups.
    const QString textMd5 = QString::fromLatin1(
        QCryptographicHash::hash((audioMd5 + "030001v1onetwov2three\r\nhalfv1four").toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex());
    QCOMPARE(job.value("text_md5").toString(), textMd5);

    // The audio went up on the alignment channel as a 16 kHz two-channel 16-bit FLAC.
    const QJsonArray uploads = m_service.requestsTo("/force_align/upload", "upload");
    QVERIFY(!uploads.isEmpty());
    bool uploaded = false;
    // Looks for the job's own MD5 among the sessions, since their order or number is not what
    // matters here.
    for (const QJsonValue& session : m_service.uploads())
        uploaded |= session.toObject().value("md5").toString() == audioMd5;
    QVERIFY(uploaded);
    // Earlier runs may have left files in the same folder. Sorting by time puts the newest first,
    // which is the one this run made.
    QStringList flacs = QDir(Common::tempPath()).entryList({"temp_forceAlign_audio_*.flac"}, QDir::Files, QDir::Time);
    QVERIFY(!flacs.isEmpty());
    const QString flac = QDir(Common::tempPath()).filePath(flacs.first());
    // The job names the MD5 of the extracted FLAC, not that of the video.
    QCOMPARE(Common::fileMd5(flac), audioMd5);
    int code = -1;
    // Prints one key=value pair per line, so the checks below do not depend on the order of the
    // fields.
    const QString probe = Common::runProcess(
        Common::toolPath("ffprobe"),
        {"-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels,sample_fmt", "-of",
         "default=noprint_wrappers=1", flac},
        30000, &code);
    QCOMPARE(code, 0);
    QVERIFY2(probe.contains("codec_name=flac") && probe.contains("sample_rate=16000")
                 && probe.contains("channels=2") && probe.contains("sample_fmt=s16"),
             qPrintable(probe));

    // Line 0 kept its times, line 3 was edited, line 4 was not sent.
    QCOMPARE(changes.size(), 1);
    const QList<int> rows = changes.first().at(0).value<QList<int>>();
    const auto lines = changes.first().at(1).value<QList<SubCtx::SubtitleDialog>>();
    QCOMPARE(rows, (QList<int>{1, 2}));
    // The loaded times 1000 to 1500, moved by 100 ms.
    QCOMPARE(lines.at(0).start, 1100);
    QCOMPARE(lines.at(0).end, 1600);
    QCOMPARE(lines.at(1).start, 2100);
    QCOMPARE(lines.at(1).ext.original, QStringLiteral("three\r\nhalf"));
    // The widget only announces the changes. Nothing is connected to the signal here, so the
    // source keeps its old times.
    QCOMPARE(m_source->dialogAt(1).start, 1000);
}

void TestForceAlignRun::heldAudioSkipsTheUpload()
{
    loadFourLines(m_video);
    // After this first run the service holds the audio. The second run makes a FLAC with the same
    // MD5 and can therefore skip sending it.
    when([this] { return checkRuns(); }, [this] { m_service.pushForceAlign({{"code", 1}, {"fragments", fourFragments(0)}}); });
    m_widget->on_startButton_clicked();
    QCOMPARE(status(), QStringLiteral("Force align finished!"));
    // Leaves only the second run's requests to be counted.
    m_service.clearRequests();
    QSignalSpy changes(m_widget, &TimeProofreadWidget::batchModifyDialog);
    when([this] { return checkRuns(); },
         [this] { m_service.pushForceAlign({{"code", 1}, {"fragments", fourFragments(0)}}); });
    m_widget->on_startButton_clicked();
    QCOMPARE(status(), QStringLiteral("Force align finished!"));
    // The run still asks whether the audio is held; it is this answer that spares the upload.
    QVERIFY(m_service.requestsTo("/force_align/apass_check", "upload").size() == 1);
    QVERIFY(m_service.requestsTo("/force_align/upload", "upload").isEmpty());
    // Every time equal to the line's: no change is handed over.
    QCOMPARE(changes.size(), 0);
}

void TestForceAlignRun::resultCheckWaitsForItsOwnJob()
{
    ForceAlignResultCheck check(30, QStringLiteral("mine"));
    QSignalSpy finished(&check, &ForceAlignResultCheck::finished);
    check.start();
    // Two frames show that the query is sent again while no result has come.
    QTRY_VERIFY(m_service.frames().size() >= 2);
    const QJsonObject query = QJsonDocument::fromJson(m_service.frames().first().toObject().value("text").toString().toUtf8()).object();
    QCOMPARE(query, (QJsonObject{{"EventKey", "ForceAlign"}, {"EventData", "mine"}}));
    // Neither push may end the wait: the first is for this job but has code 2, the second has a
    // result but belongs to another job.
    m_service.pushForceAlign({{"code", 2}, {"text_md5", "mine"}});
    m_service.pushForceAlign({{"code", 1}, {"text_md5", "theirs"}, {"fragments", QJsonArray{fragment({"x"}, 1, 2)}}});
    // Gives both pushes time to arrive, so that a wrongly accepted one would be seen.
    QTest::qWait(200);
    QCOMPARE(finished.size(), 0);
    // A result whose text_md5 is null is accepted as this job's own.
    m_service.pushForceAlign({{"code", 1}, {"text_md5", QJsonValue::Null}, {"fragments", QJsonArray{fragment({"y"}, 1, 2)}}});
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(check.fragments().size(), 1);
    // Code 0 also finishes the check, but without fragments: those of the earlier result are
    // dropped.
    m_service.pushForceAlign({{"code", 0}, {"text_md5", "mine"}});
    QTRY_COMPARE(finished.size(), 2);
    QVERIFY(check.fragments().isEmpty());
}

void TestForceAlignRun::resultPushes_data()
{
    QTest::addColumn<QJsonArray>("fragments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QList<int>>("rows");

    QJsonArray fewer = fragment({"one"}, 5, 6).isEmpty() ? QJsonArray() : QJsonArray{fragment({"one"}, 5, 6)};
    QJsonArray more;
    // Five fragments against four sent lines. A count that differs either way fails the whole
    // result, since fragments are matched to lines by position.
    for (int i = 0; i < 5; ++i)
        more.append(fragment({"x"}, i, i + 1));
    // Three fragments have unusable times: a negative start, an end of 1400 before the start of
    // 1500, and a start given as a string. Each is skipped on its own, so 2700 to 2800 still
    // reaches row 3.
    QJsonArray badTimes{fragment({"one"}, -1, 600), fragment({"two"}, 1500, 1400),
                        fragment({"three", "half"}, "2100", 2400), fragment({"four"}, 2700, 2800)};
    // "TWO" differs in case and "three half" has a space where the line has a break, so both are
    // skipped. "four" matches but brings back the times 2600 to 2900 it already has, which leaves
    // only row 0 as a change.
    QJsonArray otherText{fragment({"one"}, 10, 600), fragment({"TWO"}, 1100, 1600),
                         fragment({"three half"}, 2100, 2400), fragment({"four"}, 2600, 2900)};
    QTest::newRow("code 0: no fragments") << QJsonArray() << 0 << "Force align check error!" << QList<int>{};
    QTest::newRow("fewer fragments") << fewer << 1 << "Force align check error!" << QList<int>{};
    QTest::newRow("more fragments") << more << 1 << "Force align check error!" << QList<int>{};
    QTest::newRow("bad times are skipped") << badTimes << 1 << "Force align finished!" << QList<int>{3};
    QTest::newRow("other texts are skipped") << otherText << 1 << "Force align finished!" << QList<int>{0};
}

void TestForceAlignRun::resultPushes()
{
    QFETCH(QJsonArray, fragments);
    QFETCH(int, code);
    QFETCH(QString, status);
    QFETCH(QList<int>, rows);
    loadFourLines(m_video);
    QSignalSpy changes(m_widget, &TimeProofreadWidget::batchModifyDialog);
    when([this] { return checkRuns(); }, [this, fragments, code] {
        // Code 2 must leave the run waiting; the next push decides the outcome.
        m_service.pushForceAlign({{"code", 2}});
        m_service.pushForceAlign({{"code", code}, {"fragments", fragments}});
    });
    m_widget->on_startButton_clicked();
    QCOMPARE(this->status(), status);
    QCOMPARE(statusIsRed(), status != "Force align finished!");
    // When no row changes, the signal is not sent at all, rather than sent with empty lists.
    QCOMPARE(changes.isEmpty(), rows.isEmpty());
    if (!rows.isEmpty())
        QCOMPARE(changes.first().at(0).value<QList<int>>(), rows);
}

// Problems found before the run starts show a box and leave the status empty. Later ones set a red
// status, and those of the alignment request show a box as well. A box text of "*" accepts any
// wording, because the text for a broken connection is not fixed.
void TestForceAlignRun::failures_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("status");

    QTest::newRow("no subtitle") << "no model" << QStringList{"Please load subtitle file"} << "";
    QTest::newRow("no video") << "no video" << QStringList{"Failed to parse input video file!"} << "";
    QTest::newRow("video without audio") << "silent"
                                         << QStringList{"Input video file does not contain an audio stream!"} << "";
    QTest::newRow("all texts empty") << "empty texts" << QStringList{"All text to be aligned is empty"} << "";
    QTest::newRow("a line without voice") << "no voice" << QStringList{"Some voicecodes are empty"} << "";
    QTest::newRow("a voice the list does not know") << "unknown voice" << QStringList{"Some voicecodes are empty"} << "";
    QTest::newRow("ffmpeg fails") << "ffmpeg" << QStringList{} << "Force align failure, unable to extract audio!";
    QTest::newRow("no upload host") << "no host" << QStringList{} << "Upload audio fail!";
    QTest::newRow("upload refused") << "upload refused" << QStringList{} << "Upload audio fail!";
    QTest::newRow("request 401") << "401" << QStringList{"not logged in"} << "Call doForceAlign fail!";
    QTest::newRow("request 500") << "500" << QStringList{"busy"} << "Call doForceAlign fail!";
    QTest::newRow("request not JSON") << "not json" << QStringList{"read doc error"} << "Call doForceAlign fail!";
    QTest::newRow("request cut off") << "cut" << QStringList{"*"} << "Call doForceAlign fail!";
}

void TestForceAlignRun::failures()
{
    QFETCH(QString, stage);
    QFETCH(QStringList, boxes);
    QFETCH(QString, status);
    // "no model" loads nothing, so the widget has no source at all. "no video" names a file that
    // was never made.
    if (stage != "no model")
        loadFourLines(stage == "no video" ? m_dir.filePath("missing.mkv")
                                          : stage == "silent" ? m_silentVideo : m_video);
    auto editAll = [this](const std::function<void(SubCtx::SubtitleDialog&)>& edit) {
        for (int row = 0; row < m_source->rowCount(); ++row) {
            // The line is edited as a copy and only takes effect once it is written back.
            SubCtx::SubtitleDialog line = m_source->dialogAt(row);
            edit(line);
            m_source->updateDialog(row, line);
        }
    };
    if (stage == "empty texts")
        editAll([](SubCtx::SubtitleDialog& line) { line.ext.original.clear(); });
    if (stage == "no voice") {
        // Row 4 has no text and would not be sent, yet its missing voice still refuses the run.
        SubCtx::SubtitleDialog line = m_source->dialogAt(4);
        line.forceAlign.voiceCode.clear();
        m_source->updateDialog(4, line);
    }
    if (stage == "unknown voice") {
        SubCtx::SubtitleDialog line = m_source->dialogAt(1);
        // The code is not empty, but the cached list does not contain it, which is treated like a
        // missing one.
        line.forceAlign.voiceCode = QStringLiteral("gone");
        m_source->updateDialog(1, line);
    }
    if (stage == "ffmpeg")
        m_widget->setExtraInputArgsProvider([] { return QStringList{"-no_such_option"}; });
    // Nothing is expected to answer at this address, and init() left the other discovery settings
    // blank, so no upload host is found.
    if (stage == "no host")
        GS::instance()->setValue(GS::UploadDiscoveryUrl1, QStringLiteral("http://127.0.0.1:1/server"));
    if (stage == "upload refused")
        m_service.setReply("/force_align/upload", {{"json", QJsonObject{{"code", 0}}}}, "upload");
    // Reports the audio as not held. Otherwise a run after an earlier upload would skip the
    // upload, and the refusal set above would never be met.
    if (stage == "upload refused")
        m_service.setReply("/force_align/apass_check", {{"json", QJsonObject{{"code", 1}, {"apass", 0}}}}, "upload");
    if (stage == "401")
        m_service.setReply("/pc/doForceAlign", {{"code", 401}, {"desc", "not logged in"}});
    if (stage == "500")
        m_service.setReply("/pc/doForceAlign", {{"code", 500}, {"desc", "busy"}});
    if (stage == "not json")
        m_service.setReply("/pc/doForceAlign", {{"raw_body", "<html>"}});
    // Drops the connection instead of answering, so the failure comes from the network and not
    // from a reply.
    if (stage == "cut")
        m_service.setReply("/pc/doForceAlign", {{"close", true}});
    QSignalSpy changes(m_widget, &TimeProofreadWidget::batchModifyDialog);
    m_widget->on_startButton_clicked();
    if (boxes == QStringList{"*"}) {
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(!m_boxes.first().isEmpty());
    } else {
        QCOMPARE(m_boxes, boxes);
    }
    QCOMPARE(this->status(), status);
    QCOMPARE(statusIsRed(), !status.isEmpty());
    // Every failure must hand the panel back ready for another start.
    QVERIFY(m_widget->findChild<QPushButton*>("startButton")->isEnabled());
    QVERIFY(changes.isEmpty());
}

void TestForceAlignRun::stopEndsTheWaitingStep_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("while extracting") << "extract";
    QTest::newRow("during the upload") << "upload";
    QTest::newRow("during the request") << "request";
    QTest::newRow("while the result is awaited") << "result";
}

void TestForceAlignRun::stopEndsTheWaitingStep()
{
    QFETCH(QString, step);
    loadFourLines(m_video);
    QPushButton* stop = m_widget->findChild<QPushButton*>("stopButton");
    // Stop without a run must do nothing; the status stays empty instead of reporting a
    // termination.
    stop->click();
    QCOMPARE(status(), QString());
    std::function<bool()> reached;
    if (step == "extract") {
        // A slow input keeps ffmpeg busy until it is stopped.
        m_widget->setExtraInputArgsProvider([] { return QStringList{"-re"}; });
        // The status text is the sign that extraction has begun.
        reached = [this] { return status() == "Start create flac ..."; };
    } else if (step == "upload") {
        // The audio is reported as not held, so the run really gets to the upload, which is then
        // held open far longer than Stop needs.
        m_service.setReply("/force_align/apass_check", {{"json", QJsonObject{{"code", 1}, {"apass", 0}}}}, "upload");
        m_service.setReply("/force_align/upload", {{"hang_ms", 20000}}, "upload");
        reached = [this] { return !m_service.requestsTo("/force_align/upload", "upload").isEmpty(); };
    } else if (step == "request") {
        // The poll looks every 20 ms, so Stop is clicked well within the 500 ms for which the
        // answer is held back.
        m_service.setReply("/pc/doForceAlign", {{"hang_ms", 500}});
        reached = [this] { return !m_service.requestsTo("/pc/doForceAlign").isEmpty(); };
    } else {
        reached = [this] { return checkRuns(); };
    }
    when(reached, [stop] { stop->click(); });
    QSignalSpy changes(m_widget, &TimeProofreadWidget::batchModifyDialog);
    m_widget->on_startButton_clicked();
    // A stop is not a failure: the status is plain, no box appears and no times are handed over.
    QCOMPARE(status(), QStringLiteral("Force align terminated"));
    QVERIFY(!statusIsRed());
    QCOMPARE(m_boxes, QStringList());
    QVERIFY(changes.isEmpty());
    QVERIFY(m_widget->findChild<QPushButton*>("startButton")->isEnabled());
    // The check is gone as soon as Start returns, so a late result has nothing left to reach.
    QVERIFY(!m_widget->findChild<ForceAlignResultCheck*>());
}

void TestForceAlignRun::anotherVideoIsProbedAnew()
{
    loadFourLines(m_video);
    // Code 0 ends the first run, but only after its video has been probed and found to have audio.
    when([this] { return checkRuns(); }, [this] { m_service.pushForceAlign({{"code", 0}}); });
    m_widget->on_startButton_clicked();
    QCOMPARE(status(), QStringLiteral("Force align check error!"));
    // The model stays the same and only its video changes. A probe result kept from the first file
    // would let this run go on instead of refusing the silent one.
    m_source->setVideoFile(m_silentVideo);
    m_widget->on_startButton_clicked();
    QCOMPARE(m_boxes, QStringList{"Input video file does not contain an audio stream!"});
}

void TestForceAlignRun::closingTheDialogStopsTheRun()
{
    auto* dialog = new TimeProofreadDialog;
    // Closing the window also destroys it, which takes the panel along while its run is still
    // waiting.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // These pointers turn null when their objects are destroyed, so they can be tested at the end.
    QPointer<TimeProofreadDialog> window(dialog);
    QPointer<TimeProofreadWidget> panel(dialog->widget());
    SubCtx::SubtitleData document;
    document.videoPath = m_video;
    document.primaryPart.dialogs = {alignLine(0, 500, "one", "v1")};
    m_source->load(document);
    panel->setSubtitleModel(m_source, {});
    dialog->show();
    QSignalSpy changes(panel.data(), &TimeProofreadWidget::batchModifyDialog);
    QSignalSpy terminated(panel.data(), &TimeProofreadWidget::forceAlignTerminated);
    // The window is closed from inside the run's own wait, with on_startButton_clicked() still on
    // the stack. The run has to end and return before its panel may go.
    when([panel] { return panel && panel->findChild<ForceAlignResultCheck*>(); }, [dialog] { dialog->close(); });
    panel->on_startButton_clicked();
    QCOMPARE(terminated.size(), 1);
    QVERIFY(changes.isEmpty());
    // Deletion on close is deferred to the event loop. The test function has not returned to one,
    // so any deletion still pending is carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QVERIFY(!panel);
}

QTEST_MAIN(TestForceAlignRun)
#include "tst_forcealignrun.moc"
