// The dubbing engine on its own thread against the stand-in service: a pass over lines with
// the clip cache and its keys, the result codes, stops, the clip check, and the dubbed track
// built from clips that ffmpeg made.

#include "../support/fakeservice.h"
#include "../support/lavfimedia.h"
#include "../support/standinpage.h"

#include "Frames/dubbing/dubbingworker.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "net/websocketclient.h"
#include "media/mediatool.h"
#include "net/serverrequest.h"
#include "table/subtitletablemodel.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

using GS = GlobalSettings;

namespace {

// Builds a line whose record asks for voice-a in the calm style. The status defaults to 1, the
// value the clip check reports for a line that needs a new clip; 3 stands for a line whose record
// names a finished one. Tests that want the finished state pass 3 or set it afterwards.
SubCtx::SubtitleDialog dubLine(int start, int end, const QString& text, int status = 1)
{
    // The two texts differ by a suffix, so a request built from the wrong one shows at once:
    // passOverThreeLines expects "one" in the form and would see "one (original)" instead.
    SubCtx::SubtitleDialog line = testLine(start, end, text, text + QStringLiteral(" (original)"));
    line.dubTrans.status = status;
    line.dubTrans.lang = 0;
    line.dubTrans.langCode = QStringLiteral("en-US");
    line.dubTrans.voiceCode = QStringLiteral("voice-a");
    line.dubTrans.styleCode = QStringLiteral("calm");
    return line;
}

// Every signal of the worker as text, in arrival order on the GUI thread.
struct Record {
    QStringList events;
    // Codes, files and errors grow together, one entry per result, whether it came from a pass or
    // an audition. Index i therefore names the same result in the three lists, but it equals the
    // table row only when the results came in row order.
    QList<int> codes;
    QStringList files;
    QStringList errors;
};

// Intervals of sound between "silence_end" and "silence_start" of ffmpeg's silencedetect, in ms.
QList<QPair<int, int>> soundRanges(const QString& path)
{
    QProcess ffmpeg;
    // The silencedetect filter reports through ffmpeg's log, which goes to standard error. readAll
    // takes standard output, so without merged channels the log would be empty and no mark would
    // be found.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(Common::toolPath("ffmpeg"),
                 {"-hide_banner", "-i", path, "-af", "silencedetect=n=-40dB:d=0.2", "-f", "null", "-"});
    ffmpeg.waitForFinished(60000);
    const QString log = QString::fromUtf8(ffmpeg.readAll());
    QList<QPair<int, int>> ranges;
    // Sound is assumed from 0 until the first mark says otherwise. For a clip at 1 to 2 s the
    // marks are start 0, end 1, start 2: the first gives a span of 0 ms and is dropped, the second
    // moves soundFrom to 1000, the third closes the range 1000-2000.
    int soundFrom = 0;
    // A silence_end line of the log also carries silence_duration. The pattern names just start
    // and end, so that third figure is not taken for a mark.
    static const QRegularExpression mark(QStringLiteral("silence_(start|end): ([0-9.]+)"));
    auto it = mark.globalMatch(log);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const int ms = qRound(match.captured(2).toDouble() * 1000);
        if (match.captured(1) == QLatin1String("start")) {
            // Spans of 50 ms or less are edge effects of the detector, such as a silence reported
            // as starting a little after 0, and would otherwise appear as ranges of their own.
            if (ms - soundFrom > 50)
                ranges << qMakePair(soundFrom, ms);
        } else {
            soundFrom = ms;
        }
    }
    // Sound that lasts to the end of the file has no closing silence_start, so the length closes
    // it. If the file ends in silence without a final silence_end, soundFrom still holds the start
    // of the last range: with 1000-2000 found in a 3000 ms file, 1000 is not beyond 2000 and no
    // false 1000-3000 is added.
    const int total = qRound(MediaTool::mediaDuration(path) / 10.0) * 10;
    if (total - soundFrom > 50 && (ranges.isEmpty() || soundFrom > ranges.last().second))
        ranges << qMakePair(soundFrom, total);
    return ranges;
}

// The sound ranges to the nearest 100 ms, as "from-to" texts.
QString roundedSoundRanges(const QString& path)
{
    // Rounding lets a test compare one exact string although the detector's edges wander: a range
    // of 1003 to 1998 ms becomes 1000-2000.
    QStringList sound;
    for (const auto& range : soundRanges(path))
        sound << QStringLiteral("%1-%2").arg(qRound(range.first / 100.0) * 100).arg(qRound(range.second / 100.0) * 100);
    return sound.join(' ');
}

} // namespace

// The model and the records live on the test's thread and the worker on m_thread. Tests reach the
// worker's slots through queued calls and learn of results through its signals. A test that needs
// the worker first calls build or buildWithClips; the tests of the static helpers, such as
// silencePlan and muxArguments, do without and leave m_worker null.
class TestDubbingWorker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around every test function and around each row of a
    // data-driven one, so a row never inherits the worker, the dubbing folder or the replies of
    // the row before.
    void init();
    void cleanup();

    void passOverThreeLines();
    void cachedClipsSendNothing();
    void lineResults_data();
    // This test demands that no plain file lies directly in m_dir. Test functions run in the order
    // of their declaration, so those that write tracks and videos there have to stay below it.
    void lineResults();
    void cloneModeSendsProjectLanguage();
    void stopDuringRequest();
    void stopAfterAuditionEndsPass();
    void itemCheck();

    void silencePlan_data();
    void silencePlan();
    void trackOfDeliveredClips();
    void trackOfStoredClipsAtAnyRate();
    void concatLists_data();
    void concatLists();
    void missingClipLeavesOutput();
    void clipsStayOnTheirLines();
    void overrunsKeepTheirPlaces_data();
    void overrunsKeepTheirPlaces();
    void stopWhileMixing();

    void retimeFilters();
    void muxArguments_data();
    void muxArguments();
    void exportTrackPath();
    void dubbedVideos_data();
    void dubbedVideos();

    void stopDuringExport();
    void extraction_data();
    void extraction();
    void separations();

private:
    // Lines whose records name clips of the given lengths made in the dubbing folder.
    void buildWithClips(const QList<SubCtx::SubtitleDialog>& lines, const QList<int>& clipMs);
    bool synthesize(const QString& output);
    QStringList concatNames() const;
    // Frames of a file of the dubbing folder as ffprobe counts them.
    qint64 pieceFrames(const QString& name) const;
    void build(const QList<SubCtx::SubtitleDialog>& lines);
    // The item in column 0 stands for its row. Queues are made of these pointers and the worker's
    // signals hand them back, to be turned into row numbers by rowOfItem. They belong to the model
    // and die with it in cleanup.
    QStandardItem* item(int row) const { return m_model->item(row, 0); }
    QList<QStandardItem*> items() const;
    void pass(const QList<QStandardItem*>& queue);
    void waitForEnd();
    // A clip on the stand-in's file host, made by ffmpeg; its address.
    QString servedClip(const QString& name, const QStringList& arguments);
    void answerWith(const QString& address);
    // The line's record after a result, as the owner stores it.
    void store(int row, const QString& file, int duration);
    // An empty file name yields the folder itself. Tests append names to it directly, so the path
    // has to end in a separator.
    QString folder() const { return Common::dubbingFilePath(m_project, QString()); }

    FakeService m_service;
    QStringList m_escaped;
    QTemporaryDir m_dir;
    // The sources of served clips have a directory of their own. In m_dir they would be counted by
    // lineResults, which expects no file there.
    QTemporaryDir m_clips;
    // The worker is given the address of this string, not a copy, so it has to be set before build
    // and stay in place while a worker exists.
    QString m_project;
    std::unique_ptr<SubtitleTableModel> m_model;
    std::unique_ptr<QThread> m_thread;
    // A plain pointer, because the worker lives on another thread and may be deleted only after
    // that thread has ended; cleanup keeps this order.
    DubbingWorker* m_worker = nullptr;
    // The handlers made in build hold a reference to this member. Assigning a fresh Record clears
    // it for a second pass without connecting again.
    Record m_record;
    // Read once, when build constructs the worker, so a test has to set it before building. With 0
    // the line's dubTrans record is used, with 1 its cloneTrans record.
    int m_dubMode = 0;
};

void TestDubbingWorker::initTestCase()
{
    QVERIFY(startStandInForPages(m_service, m_escaped, m_dir.path()));
    QVERIFY(mediaToolsPresent({"ffmpeg", "ffprobe", "soundstretch"}));
    // The apostrophe, the space, the brackets and the percent sign go into the path of the dubbing
    // folder and so into every list and command that names a clip. concatLists looks for the
    // escaped form of this very name.
    m_project = m_dir.filePath(QStringLiteral("it's a [show] 50%.zvuml"));
}

void TestDubbingWorker::init()
{
    m_service.clearRequests();
    m_service.clearReplies();
    m_record = Record();
    m_dubMode = 0;
    // Clips are cached in this folder under keys made from voice, style and text. A clip left by
    // an earlier test would answer a line without a request and upset the tests that count
    // requests.
    QDir(folder()).removeRecursively();
    GS* settings = GS::instance();
    settings->setLoggedIn();
    settings->setHasTtsPermission(true);
    // The second number, 16, is the language id that cloneModeSendsProjectLanguage looks up to
    // learn which code the request must carry.
    settings->translationProperty = TranslationProperty{0, 16, true, false};
    // The dubbed text is the translation. That is why itemCheck changes ext.translation to make a
    // clip out of date.
    settings->dubTargetIsTranslation = true;
}

// Runs after a failed test too, so it has to cope with whatever was built, including nothing. The
// order matters: the thread ends first, then the worker goes, then the model to which the worker
// holds a pointer.
void TestDubbingWorker::cleanup()
{
    if (m_thread) {
        m_thread->quit();
        // If the thread does not end within 5 seconds, the failed check returns from here, before
        // the worker is deleted under a thread that still runs.
        QVERIFY(m_thread->wait(5000));
    }
    delete m_worker;
    m_worker = nullptr;
    m_thread.reset();
    m_model.reset();
    logOutIfLoggedIn();
    // Entries gathered in m_escaped since the pages were set up fail the test that has just run,
    // and the list is printed to show what they were.
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

// Makes the model, the thread and the worker and plays the part of the worker's owner. The
// handlers have this object as their context, so they run on the test's thread in the order in
// which the worker emitted.
void TestDubbingWorker::build(const QList<SubCtx::SubtitleDialog>& lines)
{
    m_model = std::make_unique<SubtitleTableModel>();
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    m_model->load(document);
    m_model->sortRowIndex();
    // The spacings depend on the start and end times and on the clip lengths in the records. A
    // test that changes those through updateDialog has to refresh again before it assembles a
    // track, as trackOfDeliveredClips does.
    m_model->refreshDubLineSpacing();
    m_thread = std::make_unique<QThread>();
    m_thread->start();
    // Created without a parent, since an object with a parent cannot be moved to another thread.
    // The model is set while the worker still belongs to this thread, so a direct call will do.
    m_worker = new DubbingWorker(&m_project, m_dubMode);
    m_worker->setModel(m_model.get());
    m_worker->moveToThread(m_thread.get());
    DubbingWorker* w = m_worker;
    Record& r = m_record;
    connect(w, &DubbingWorker::dubStart, this, [&r, this](QStandardItem* it) {
        r.events << QStringLiteral("start %1").arg(m_model->rowOfItem(it));
    });
    connect(w, &DubbingWorker::dubComplete, this,
            [&r, this](QStandardItem* it, int code, QString error, QString file, int) {
                r.events << QStringLiteral("complete %1").arg(m_model->rowOfItem(it));
                r.codes << code;
                r.files << file;
                r.errors << error;
            });
    // After a line the worker waits to be told to go on, and this handler gives that word. Without
    // it a pass would stop after its first line. The signal also follows the last line; the
    // onDubNext it brings then finds nothing left and ends in "finished".
    connect(w, &DubbingWorker::dubNext, this, [&r, w] {
        r.events << QStringLiteral("next");
        QMetaObject::invokeMethod(w, &DubbingWorker::onDubNext, Qt::QueuedConnection);
    });
    connect(w, &DubbingWorker::dubFinished, this, [&r] { r.events << QStringLiteral("finished"); });
    connect(w, &DubbingWorker::dubTerminated, this, [&r] { r.events << QStringLiteral("terminated"); });
    // The result of onDubDialog, which concerns one line outside a pass. It carries no item, so
    // the event has no row number, but its code, file and error go into the same lists as those of
    // a pass.
    connect(w, &DubbingWorker::dubDialogComplete, this, [&r](int code, QString error, QString file, int) {
        r.events << QStringLiteral("audition");
        r.codes << code;
        r.files << file;
        r.errors << error;
    });
}

QList<QStandardItem*> TestDubbingWorker::items() const
{
    QList<QStandardItem*> all;
    for (int row = 0; row < m_model->rowCount(); ++row)
        all << item(row);
    return all;
}

// Hands over the queue and starts it within one queued call, so on the worker's thread the list is
// in place before the first onDubNext. The call returns before the pass has begun; waitForEnd does
// the waiting.
void TestDubbingWorker::pass(const QList<QStandardItem*>& queue)
{
    DubbingWorker* w = m_worker;
    QMetaObject::invokeMethod(w, [w, queue] {
        w->onAttachDubPendingList(queue);
        w->onDubNext();
    }, Qt::QueuedConnection);
}

// Looks for an end event anywhere in the record. Before a second pass the record must be cleared,
// or the "finished" of the first would satisfy the wait at once.
void TestDubbingWorker::waitForEnd()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_record.events.contains("finished") || m_record.events.contains("terminated"),
                             60000);
    // Nothing more may follow the end.
    QTest::qWait(300);
}

QString TestDubbingWorker::servedClip(const QString& name, const QStringList& arguments)
{
    // No format is passed on, so the file extension chooses the container ffmpeg writes. A failure
    // yields an empty address, because the QVERIFY macros cannot be used in a function that
    // returns a value.
    const QString path = m_clips.filePath(name);
    if (!makeLavfiMedia(path, arguments))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    m_service.addFile(QStringLiteral("/clips/") + name, file.readAll());
    return m_service.fileUrl() + QStringLiteral("/clips/") + name;
}

// The reply stays in force for later requests: passOverThreeLines sets it once and gets three
// lines answered. A test that wants a different clip per line has to change it between requests.
void TestDubbingWorker::answerWith(const QString& address)
{
    m_service.setReply("/pc/textToSpeech", {{"code", 200}, {"data", address}});
}

// The worker reports a clip but leaves the table alone, so the test writes the record back. The
// text field holds the file name without its folder and the duration is in milliseconds. A later
// pass, the clip check and the assembly all start from this record.
void TestDubbingWorker::store(int row, const QString& file, int duration)
{
    SubCtx::SubtitleDialog line = m_model->dialogAt(row);
    line.dubTrans.status = 3;
    line.dubTrans.text = file;
    line.dubTrans.duration = duration;
    m_model->updateDialog(row, line);
}

// Three lines move through start, result and next each, and end once; the clips carry the keys.
void TestDubbingWorker::passOverThreeLines()
{
    // Plain dubbing has to work without the permission that init grants: the three codes expected
    // below are 0 all the same.
    GS::instance()->setHasTtsPermission(false);
    // The second line carries a style tag in its text. Both the request and the key must be made
    // from "two words", with the tag removed.
    build({dubLine(1000, 2000, "one"), dubLine(3000, 4000, "two {\\i1}words"), dubLine(5000, 6000, "three")});
    m_model->setDubSerialNo(QStringLiteral("SN-7"));
    answerWith(servedClip("tone.flac", {"-f", "lavfi", "-i", "sine=f=440:d=1", "-c:a", "flac"}));
    pass(items());
    waitForEnd();
    QCOMPARE(m_record.events, (QStringList{"start 0", "complete 0", "next", "start 1", "complete 1", "next",
                                           "start 2", "complete 2", "next", "finished"}));
    QCOMPARE(m_record.codes, (QList<int>{0, 0, 0}));
    const QStringList texts{"one", "two words", "three"};
    const QJsonArray requests = m_service.requestsTo("/pc/textToSpeech");
    QCOMPARE(requests.size(), 3);
    for (int row = 0; row < 3; ++row) {
        const SubCtx::DubData record = m_model->dialogAt(row).dubTrans;
        // The finished clip's key includes three factors, written with two decimals, between the
        // style and the text. Changing one of them gives another file name instead of overwriting
        // a clip that other lines may share.
        const QString key = ServerRequest::makeSk({"voice-a", "calm", "1.00", "1.00", "1.00", texts.at(row)});
        QCOMPARE(m_record.files.at(row), key + ".wav");
        QCOMPARE(DubbingWorker::dubClipKey(record, texts.at(row)), key);
        QVERIFY(QFile::exists(folder() + key + ".wav"));
        // A second file has a key without the factors. It lets a change of speed start from the
        // audio already received, which cachedClipsSendNothing relies on when it expects no
        // further request.
        QVERIFY(QFile::exists(folder() + ServerRequest::makeSk({"voice-a", "calm", texts.at(row)}) + ".wav"));
        const QJsonValue request = requests.at(row);
        QCOMPARE(FakeService::field(request, "form", "text"), texts.at(row));
        QCOMPARE(FakeService::field(request, "form", "serialNo"), QStringLiteral("SN-7"));
        QCOMPARE(FakeService::field(request, "form", "voiceCode"), QStringLiteral("voice-a"));
        QCOMPARE(FakeService::field(request, "form", "styleCode"), QStringLiteral("calm"));
        QCOMPARE(FakeService::field(request, "form", "languageCode"), QStringLiteral("en-US"));
        QCOMPARE(FakeService::field(request, "form", "speakingRate"), QStringLiteral("1.00"));
        const QString t = FakeService::field(request, "form", "t");
        // The signature covers t, language, voice, style, text and serial number in this order.
        // The t value differs from request to request, so it is read back from the form before the
        // expected signature is made.
        QCOMPARE(FakeService::field(request, "form", "sk"),
                 ServerRequest::makeSk({t, "en-US", "voice-a", "calm", texts.at(row), "SN-7"}));
        QVERIFY(request.toObject().value("sk_ok").toBool());
    }
}

// A second pass asks nothing; a speed change alone makes a new clip from the cached one.
void TestDubbingWorker::cachedClipsSendNothing()
{
    // Voice, style and text are the same in both lines, so their keys are equal. The clip fetched
    // for the first line serves the second, which leaves one request and one shared file name.
    build({dubLine(1000, 2000, "same"), dubLine(3000, 4000, "same")});
    answerWith(servedClip("tone.flac", {"-f", "lavfi", "-i", "sine=f=440:d=1", "-c:a", "flac"}));
    pass(items());
    waitForEnd();
    QCOMPARE(m_service.requestsTo("/pc/textToSpeech").size(), 1);
    QCOMPARE(m_record.files.at(0), m_record.files.at(1));
    for (int row = 0; row < 2; ++row)
        store(row, m_record.files.at(row), 1000);
    const QString first = m_record.files.at(0);

    m_record = Record();
    SubCtx::SubtitleDialog faster = m_model->dialogAt(1);
    faster.dubTrans.speed = 1.5;
    m_model->updateDialog(1, faster);
    pass(items());
    waitForEnd();
    QCOMPARE(m_service.requestsTo("/pc/textToSpeech").size(), 1);
    // The unchanged line reports its own clip again without starting.
    QCOMPARE(m_record.events, (QStringList{"complete 0", "next", "start 1", "complete 1", "next", "finished"}));
    QCOMPARE(m_record.files.at(0), first);
    QCOMPARE(m_record.files.at(1), DubbingWorker::dubClipKey(faster.dubTrans, "same") + ".wav");
    QVERIFY(QFile::exists(folder() + first));
    const int length = MediaTool::mediaDuration(folder() + m_record.files.at(1));
    // One second at 1.5 times the speed lasts 1000 / 1.5, or about 667 ms. The 60 ms of tolerance
    // allow for a change of tempo that does not hit the length to the sample.
    QVERIFY2(qAbs(length - 667) < 60, qPrintable(QString::number(length)));
}

void TestDubbingWorker::lineResults_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("passGoesOn");
    // PAGE, MISSING and CLIMB are marks that lineResults replaces by real addresses, because the
    // file host's address is put in while the test runs.
    const QString html = QStringLiteral("PAGE");
    QTest::newRow("no data") << QJsonObject{{"code", 200}} << 0 << 3 << "" << true;
    QTest::newRow("data not text") << QJsonObject{{"code", 200}, {"data", 17}} << 0 << 3 << "" << true;
    // The reply -1 ends the pass in both modes but is reported differently: code 2 without a text
    // for a synthetic voice, code 4 with the service's text for a cloned one. A reply of 402 gives
    // code 4 as well, yet the pass goes on.
    QTest::newRow("code -1, synthetic") << QJsonObject{{"code", -1}, {"desc", "no order"}} << 0 << 2 << "" << false;
    QTest::newRow("code -1, cloned") << QJsonObject{{"code", -1}, {"desc", "no order"}} << 1 << 4 << "no order"
                                     << false;
    QTest::newRow("402") << QJsonObject{{"code", 402}, {"desc", "no minutes left"}} << 0 << 4 << "no minutes left"
                         << true;
    QTest::newRow("other code") << QJsonObject{{"code", 500}, {"desc", "busy"}} << 0 << 1 << "busy" << true;
    QTest::newRow("http error") << QJsonObject{{"http_status", 503}} << 0 << 1 << "server replied: Service Unavailable"
                                << true;
    // The download itself succeeds here, but it brings a web page instead of sound. The line has
    // to end with code 6, and the page must not stay behind in the dubbing folder.
    QTest::newRow("html download") << QJsonObject{{"code", 200}, {"data", html}} << 0 << 6 << "" << true;
    QTest::newRow("missing download") << QJsonObject{{"code", 200}, {"data", "MISSING"}} << 0 << 1 << "" << true;
    QTest::newRow("address climbing out") << QJsonObject{{"code", 200}, {"data", "CLIMB"}} << 0 << 0 << "" << true;
}

// Each line ends with its code; only -1 ends the pass, and nothing lands outside the folder.
void TestDubbingWorker::lineResults()
{
    QFETCH(QJsonObject, rule);
    QFETCH(int, mode);
    QFETCH(int, code);
    QFETCH(QString, error);
    QFETCH(bool, passGoesOn);
    m_dubMode = mode;
    SubCtx::SubtitleDialog first = dubLine(1000, 2000, "first");
    SubCtx::SubtitleDialog second = dubLine(3000, 4000, "second");
    // Both records are filled, so the same two lines serve the rows of either mode.
    for (SubCtx::SubtitleDialog* line : {&first, &second}) {
        line->cloneTrans = line->dubTrans;
        line->cloneTrans.voiceId = QStringLiteral("clone-1");
    }
    build({first, second});
    const QString data = rule.value("data").toString();
    if (data == QLatin1String("PAGE")) {
        m_service.addFile("/clips/page.mp3", "<html><body>Not found</body></html>");
        rule["data"] = m_service.fileUrl() + "/clips/page.mp3";
    } else if (data == QLatin1String("MISSING")) {
        rule["data"] = m_service.fileUrl() + "/clips/none.mp3";
    } else if (data == QLatin1String("CLIMB")) {
        servedClip("climb.wav", {"-f", "lavfi", "-i", "sine=f=300:d=1"});
        // The text after the last slash decodes to ../../escaped. If the local name were taken
        // from it, the file would land two folders higher; the line is still expected to succeed.
        rule["data"] = m_service.fileUrl() + "/clips/climb.wav?x=/..%2F..%2Fescaped";
    }
    m_service.setReply("/pc/textToSpeech", rule);
    pass(items());
    waitForEnd();
    QCOMPARE(m_record.codes.first(), code);
    // A transport failure's text begins with the request's address, whose port varies.
    QCOMPARE(m_record.errors.first().section(QStringLiteral(" - "), -1), error);
    QCOMPARE(m_record.codes.size(), passGoesOn ? 2 : 1);
    QCOMPARE(m_record.events.last(), QStringLiteral("finished"));
    // Even the pass that -1 ends gives one "next" for its single result before "finished", so the
    // two counts agree in either case.
    QCOMPARE(m_record.events.count("next"), m_record.codes.size());
    // Looks for files directly in m_dir, where a name that climbs out of the dubbing folder could
    // land. The loop below then allows nothing but .wav in the folder itself, so no half-finished
    // or rejected download may remain.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
    for (const QString& name : QDir(folder()).entryList(QDir::Files))
        QVERIFY2(name.endsWith(".wav"), qPrintable(name));
}

void TestDubbingWorker::cloneModeSendsProjectLanguage()
{
    m_dubMode = 1;
    SubCtx::SubtitleDialog line = dubLine(1000, 2000, "cloned");
    line.cloneTrans = line.dubTrans;
    // With no language in the line's own record, the code has to come from the project's setting,
    // language id 16 in init.
    line.cloneTrans.langCode.clear();
    // The copied record still has voice-a as its voiceCode. The form must carry this id in that
    // place instead.
    line.cloneTrans.voiceId = QStringLiteral("clone-7");
    line.cloneTrans.styleCode = QStringLiteral("md5-of-clone");
    line.cloneTrans.speed = 1.2;
    build({line});
    answerWith(servedClip("tone.flac", {"-f", "lavfi", "-i", "sine=f=440:d=1", "-c:a", "flac"}));
    pass(items());
    waitForEnd();
    QCOMPARE(m_record.codes, QList<int>{0});
    const QJsonValue request = m_service.requestsTo("/pc/textToSpeech").first();
    // The expected code is looked up by id, so the test holds whatever spelling the language table
    // uses.
    LanguageInfo chinese;
    QVERIFY(LanguageHelper::instance()->findById(16, &chinese));
    QCOMPARE(FakeService::field(request, "form", "languageCode"), chinese.code);
    QCOMPARE(FakeService::field(request, "form", "voiceCode"), QStringLiteral("clone-7"));
    QCOMPARE(FakeService::field(request, "form", "speakingRate"), QStringLiteral("1.20"));
    QCOMPARE(m_record.files.first(), DubbingWorker::cloneClipKey(line.cloneTrans, "cloned") + ".wav");
}

void TestDubbingWorker::stopDuringRequest()
{
    build({dubLine(1000, 2000, "one"), dubLine(3000, 4000, "two")});
    // The reply hangs for 20 seconds, less than waitForEnd allows. If the stop were ignored, the
    // line would still report a result in time and the comparison of events would fail instead of
    // the wait running out.
    m_service.setReply("/pc/textToSpeech", {{"code", 200}, {"data", "x"}, {"hang_ms", 20000}});
    pass(items());
    QTRY_COMPARE(m_record.events, QStringList{"start 0"});
    // Gives the request time to get under way after the start signal, so the stop meets an open
    // request.
    QTest::qWait(300);
    QMetaObject::invokeMethod(m_worker, &DubbingWorker::onDubTerminate, Qt::QueuedConnection);
    waitForEnd();
    // The stopped line gets no "complete" and no "next". An owner that waits for a result for each
    // start has to treat "terminated" as the end of that line.
    QCOMPARE(m_record.events, (QStringList{"start 0", "terminated"}));
    // The worker is ready for the next pass.
    m_record = Record();
    // Replaces the hanging reply. The queue below holds row 1 alone, and its events carry the
    // table row, not the place in the queue.
    answerWith(servedClip("tone.flac", {"-f", "lavfi", "-i", "sine=f=440:d=1", "-c:a", "flac"}));
    pass({item(1)});
    waitForEnd();
    QCOMPARE(m_record.events, (QStringList{"start 1", "complete 1", "next", "finished"}));
}

// An audition made while a pass runs does not keep the pass from stopping.
void TestDubbingWorker::stopAfterAuditionEndsPass()
{
    build({dubLine(1000, 2000, "one"), dubLine(3000, 4000, "two")});
    const QString clip = servedClip("tone.flac", {"-f", "lavfi", "-i", "sine=f=440:d=1", "-c:a", "flac"});
    // The delay keeps the first line's request open while the audition and the stop are posted,
    // and it holds for the audition's own request too.
    m_service.setReply("/pc/textToSpeech", {{"code", 200}, {"data", clip}, {"hang_ms", 1500}});
    pass(items());
    QTRY_COMPARE(m_record.events, QStringList{"start 0"});
    // This line is not in the table. It is passed by value with -1 in place of a row, so the
    // worker can voice it without touching the model.
    const SubCtx::SubtitleDialog other = dubLine(0, 500, "heard alone");
    DubbingWorker* w = m_worker;
    QMetaObject::invokeMethod(w, [w, other] { w->onDubDialog(-1, other); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(w, &DubbingWorker::onDubTerminate, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(m_record.events.contains("audition"), 30000);
    waitForEnd();
    QCOMPARE(m_record.events.count("terminated"), 1);
    QVERIFY(!m_record.events.contains("next"));
    QVERIFY(!m_record.events.contains("finished"));
    // The single code belongs to the audition. The first line of the pass was stopped and reported
    // no result, and the second never started.
    QCOMPARE(m_record.codes, QList<int>{0});
}

void TestDubbingWorker::itemCheck()
{
    build({dubLine(1000, 2000, "kept"), dubLine(3000, 4000, "deleted"), dubLine(5000, 6000, "changed")});
    answerWith(servedClip("tone.flac", {"-f", "lavfi", "-i", "sine=f=440:d=1", "-c:a", "flac"}));
    pass(items());
    waitForEnd();
    for (int row = 0; row < 3; ++row)
        store(row, m_record.files.at(row), 0);
    // The record of row 1 still names the clip, so the check has to look at the disk to find out
    // that it is gone.
    QVERIFY(QFile::remove(folder() + m_record.files.at(1)));
    SubCtx::SubtitleDialog changed = m_model->dialogAt(2);
    changed.ext.translation = QStringLiteral("changed text");
    m_model->updateDialog(2, changed);

    QList<QStringList> updates;
    QList<bool> finished;
    connect(m_worker, &DubbingWorker::dubItemUpdated, this, [&](QStandardItem* it, int status, int duration) {
        updates << QStringList{QString::number(m_model->rowOfItem(it)), QString::number(status),
                               QString::number(duration > 900 && duration < 1100 ? 1000 : duration)};
    });
    connect(m_worker, &DubbingWorker::dubItemUpdateFinished, this, [&](bool update) { finished << update; });
    const QList<QStandardItem*> all = items();
    // The check reports but does not change the table, so both rounds see the same records.
    // Without checkMd5 the existing file is enough for row 2, which stays at 3; with it the
    // changed text no longer matches the clip and the row falls back to 1. The list of finish
    // signals is not cleared, hence the expected sizes 1 and 2.
    for (bool checkMd5 : {false, true}) {
        updates.clear();
        DubbingWorker* w = m_worker;
        QMetaObject::invokeMethod(w, [w, all, checkMd5] { w->onDubItemUpdateCheck(all, checkMd5); },
                                  Qt::QueuedConnection);
        QTRY_COMPARE(finished.size(), checkMd5 ? 2 : 1);
        QList<QStringList> expected{{"0", "3", "1000"}, {"1", "1", "0"}};
        expected << (checkMd5 ? QStringList{"2", "1", "0"} : QStringList{"2", "3", "1000"});
        QCOMPARE(updates, expected);
    }
    QCOMPARE(finished, (QList<bool>{true, true}));
}

// Makes clip0.wav, clip1.wav and so on in the dubbing folder and points the records at them, so
// assemblies can be tested without the service. A length of 0, or a missing entry, leaves the line
// without a clip.
void TestDubbingWorker::buildWithClips(const QList<SubCtx::SubtitleDialog>& lines, const QList<int>& clipMs)
{
    QList<SubCtx::SubtitleDialog> withClips = lines;
    QDir().mkpath(folder());
    for (int i = 0; i < withClips.size(); ++i) {
        if (clipMs.value(i) <= 0)
            continue;
        const QString name = QStringLiteral("clip%1.wav").arg(i);
        // Each clip has its own pitch, 300 Hz for the first and 100 Hz more for each that follows.
        // They are mono, 16 bit and 48 kHz, so one millisecond is 48 frames, the figure the tests
        // of places count with.
        QVERIFY(makeLavfiMedia(folder() + name,
                               {"-f", "lavfi", "-i", QStringLiteral("sine=f=%1:r=48000:d=%2").arg(300 + 100 * i).arg(clipMs.at(i) / 1000.0),
                                "-ac", "1", "-c:a", "pcm_s16le"}));
        withClips[i].dubTrans.status = 3;
        withClips[i].dubTrans.text = name;
        withClips[i].dubTrans.duration = clipMs.at(i);
    }
    // The records get their clips before the table is built, so the spacings computed in build
    // already take the clip lengths into account.
    build(withClips);
}

// Assembles the track from the whole table and waits up to two minutes for the outcome. False
// means either that the worker reported a failure or that it reported nothing in time. Afterwards
// concat.txt and the pieces can still be inspected in the dubbing folder.
bool TestDubbingWorker::synthesize(const QString& output)
{
    QList<bool> results;
    connect(m_worker, &DubbingWorker::synthesisOutputFinished, this, [&](bool ok, QString) { results << ok; });
    DubbingWorker* w = m_worker;
    const QList<QStandardItem*> all = items();
    QMetaObject::invokeMethod(w, [w, all, output] { w->onSynthesisAudioOutput(all, output); }, Qt::QueuedConnection);
    if (!QTest::qWaitFor([&] { return !results.isEmpty(); }, 120000))
        return false;
    return results.first();
}

// The pieces of the last track's list, by file name; every line quotes its path.
QStringList TestDubbingWorker::concatNames() const
{
    // Problems are returned as a single marked entry instead of an empty list, so the comparison
    // in the calling test prints what was wrong.
    QFile list(folder() + "concat.txt");
    if (!list.open(QIODevice::ReadOnly))
        return {"<no list>"};
    QStringList names;
    static const QRegularExpression form(QStringLiteral("^file '(.*)'$"));
    for (const QString& line : QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = form.match(line);
        if (!match.hasMatch())
            return {"<bad line> " + line};
        // Undoes the list's quoting. An apostrophe cannot stand inside single quotes, so it is
        // written by closing the quote, adding an escaped apostrophe and opening the quote again.
        const QString path = match.captured(1).replace(QStringLiteral("'\\''"), QStringLiteral("'"));
        if (!path.startsWith(QDir::toNativeSeparators(folder())))
            return {"<outside> " + path};
        names << QFileInfo(path).fileName();
    }
    return names;
}

void TestDubbingWorker::silencePlan_data()
{
    QTest::addColumn<QList<int>>("gaps");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QStringList>("pairs");
    // planSilences receives the gaps of a track and decides which silent files to make and which
    // gaps to join from two of those. Here 1000 is 300 + 700, so two files serve three gaps.
    QTest::newRow("sum of two others") << QList<int>{300, 700, 1000} << QList<int>{300, 700}
                                       << QStringList{"1000=300+700"};
    QTest::newRow("twice one") << QList<int>{500, 1000} << QList<int>{500} << QStringList{"1000=500+500"};
    // A gap of 0 must not take part in a sum. Otherwise 400 would count as 0 + 400 and refer to
    // itself.
    QTest::newRow("first line at 0") << QList<int>{0, 400} << QList<int>{0, 400} << QStringList{};
    // The gap 400 is joined from two of 200 and gets no file. That rules out 600 as 200 + 400, so
    // 600 keeps a file of its own.
    QTest::newRow("repeats") << QList<int>{200, 200, 400, 600, 600} << QList<int>{200, 600}
                             << QStringList{"400=200+200"};
    QTest::newRow("no pairs") << QList<int>{150, 320, 990} << QList<int>{150, 320, 990} << QStringList{};
    // Shows that a sum may use only lengths that are really made. Once 200 is replaced by 100 +
    // 100, the sums 300 = 100 + 200 and 500 = 200 + 300 have lost a part, so both stay in the
    // list.
    QTest::newRow("pair lost to a removal") << QList<int>{100, 200, 300, 500} << QList<int>{100, 300, 500}
                                            << QStringList{"200=100+100"};
}

void TestDubbingWorker::silencePlan()
{
    QFETCH(QList<int>, gaps);
    QFETCH(QList<int>, lengths);
    QFETCH(QStringList, pairs);
    // The plan is a static function of the gaps alone, so these rows need neither a worker nor
    // ffmpeg.
    const DubbingWorker::SilencePlan plan = DubbingWorker::planSilences(gaps);
    QStringList written;
    for (auto it = plan.pairs.begin(); it != plan.pairs.end(); ++it)
        written << QStringLiteral("%1=%2+%3").arg(it.key()).arg(it.value().first).arg(it.value().second);
    QCOMPARE(plan.lengths, lengths);
    QCOMPARE(written, pairs);
}

// Clips at 1, 3 and 5 s, one delivered as 24 kHz WAV, give a 6 s track with sound only there.
void TestDubbingWorker::trackOfDeliveredClips()
{
    build({dubLine(1000, 2000, "one"), dubLine(3000, 4000, "two"), dubLine(5000, 6000, "three")});
    const QStringList addresses{
        servedClip("a.flac", {"-f", "lavfi", "-i", "sine=f=440:r=44100:d=1", "-c:a", "flac"}),
        servedClip("b.wav", {"-f", "lavfi", "-i", "sine=f=550:r=24000:d=1", "-c:a", "pcm_s16le"}),
        servedClip("c.wav", {"-f", "lavfi", "-i", "sine=f=660:r=48000:d=1", "-ac", "2"})};
    DubbingWorker* w = m_worker;
    // The lines are voiced one at a time as auditions. The service holds a single reply for this
    // request, so the wait for each result must come before the next address is set.
    for (int row = 0; row < 3; ++row) {
        answerWith(addresses.at(row));
        const SubCtx::SubtitleDialog line = m_model->dialogAt(row);
        QMetaObject::invokeMethod(w, [w, line] { w->onDubDialog(-1, line); }, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(m_record.events.count("audition"), row + 1, 30000);
        QCOMPARE(m_record.codes.at(row), 0);
        store(row, m_record.files.at(row), MediaTool::mediaDuration(folder() + m_record.files.at(row)));
    }
    // The stored clips have changed the records since build, so the order and the spacings are
    // worked out again. The assembly would otherwise use gaps that know nothing of the clips.
    m_model->sortRowIndex();
    m_model->refreshDubLineSpacing();
    const QString output = m_dir.filePath("track.wav");
    QVERIFY(synthesize(output));
    QCOMPARE(MediaTool::mediaDuration(output), 6000);
    QCOMPARE(roundedSoundRanges(output), QStringLiteral("1000-2000 3000-4000 5000-6000"));
}

// Clips already in the dubbing folder at other rates and layouts still sit at their lines' times.
void TestDubbingWorker::trackOfStoredClipsAtAnyRate()
{
    buildWithClips({dubLine(1000, 2000, "one"), dubLine(3000, 4000, "two"), dubLine(5000, 6000, "three")},
                   {1000, 1000, 1000});
    // Overwrites two of the clips while their records stay as they are. One second at 24 kHz has
    // 24000 frames, which would fill just half a second of a 48 kHz track if the clip were joined
    // without conversion, and the following lines would move forward.
    QVERIFY(makeLavfiMedia(folder() + "clip0.wav", {"-f", "lavfi", "-i", "sine=f=300:r=24000:d=1", "-c:a", "pcm_s16le"}));
    QVERIFY(makeLavfiMedia(folder() + "clip1.wav", {"-f", "lavfi", "-i", "sine=f=400:r=48000:d=1", "-ac", "2"}));
    const QString output = m_dir.filePath("track.wav");
    QVERIFY(synthesize(output));
    QCOMPARE(MediaTool::mediaDuration(output), 6000);
    QCOMPARE(roundedSoundRanges(output), QStringLiteral("1000-2000 3000-4000 5000-6000"));
}

void TestDubbingWorker::concatLists_data()
{
    using Lines = QList<SubCtx::SubtitleDialog>;
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QList<int>>("clips");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("length");
    // The first clip starts at 300 and ends at 1300, which leaves 700 to the next line at 2000.
    // The second ends at 3000, 1000 before its line does, and that rest is joined from the 300 and
    // 700 files. The sum is 300 + 1000 + 700 + 1000 + 1000 = 4000.
    QTest::newRow("300, 700, 1000") << Lines{dubLine(300, 1300, "a"), dubLine(2000, 4000, "b")} << QList<int>{1000, 1000}
                                    << QStringList{"null_300.wav", "clip0.wav", "null_700.wav", "clip1.wav",
                                                   "null_300.wav", "null_700.wav"}
                                    << 4000;
    QTest::newRow("500, 1000") << Lines{dubLine(500, 2500, "a")} << QList<int>{1000}
                               << QStringList{"null_500.wav", "clip0.wav", "null_500.wav", "null_500.wav"} << 2500;
    QTest::newRow("first line at 0") << Lines{dubLine(0, 1000, "a")} << QList<int>{1000}
                                     << QStringList{"null_0.wav", "clip0.wav"} << 1000;
    // The first clip lasts until 2600 but the next line starts at 2000. It is cut there into
    // clip0_s.wav, and the remaining 600 ms are mixed into the start of the second clip. The
    // second line thus keeps its place and the track its 3000 ms.
    QTest::newRow("overrun into the next clip")
        << Lines{dubLine(0, 1500, "a"), dubLine(2000, 3000, "b")} << QList<int>{2600, 1000}
        << QStringList{"null_0.wav", "clip0_s.wav", "clip1_amix_1.wav"} << 3000;
    // The first start is made of two silences of the other line's gap.
    QTest::newRow("slot of 0") << Lines{dubLine(1000, 1500, "a"), dubLine(1000, 2500, "b")} << QList<int>{2600, 1000}
                               << QStringList{"null_500.wav", "null_500.wav", "clip1_amix_1.wav"} << 3600;
    // With no line after it there is nothing to cut for. The clip is used whole and the track ends
    // at 2600, later than the line.
    QTest::newRow("overrunning last line") << Lines{dubLine(0, 1000, "a")} << QList<int>{2600}
                                           << QStringList{"null_0.wav", "clip0.wav"} << 2600;
    // A line without a clip becomes silence for its own span: 800 from the end of the first clip
    // at 1200 to 2000, then 500 for the line itself.
    QTest::newRow("line without a clip") << Lines{dubLine(200, 1200, "a"), dubLine(2000, 2500, "b")}
                                         << QList<int>{1000, 0}
                                         << QStringList{"null_200.wav", "clip0.wav", "null_800.wav", "null_500.wav"}
                                         << 2500;
}

void TestDubbingWorker::concatLists()
{
    using Lines = QList<SubCtx::SubtitleDialog>;
    QFETCH(Lines, lines);
    QFETCH(QList<int>, clips);
    QFETCH(QStringList, list);
    QFETCH(int, length);
    buildWithClips(lines, clips);
    const QString output = m_dir.filePath("track.wav");
    QVERIFY(synthesize(output));
    QCOMPARE(concatNames().join(' '), list.join(' '));
    // concatNames has already undone the quoting, so the raw list is read once more to see that
    // the apostrophe of the project's name was really escaped.
    QVERIFY(QString::fromUtf8(Common::readFile(folder() + "concat.txt")).contains("it'\\''s a [show] 50%"));
    QVERIFY2(qAbs(MediaTool::mediaDuration(output) - length) <= 5, qPrintable(QString::number(MediaTool::mediaDuration(output))));
}

void TestDubbingWorker::missingClipLeavesOutput()
{
    // The records and spacings are made while both clips exist. One file is removed afterwards, so
    // the table still promises a clip that the assembly cannot find.
    buildWithClips({dubLine(0, 1000, "a"), dubLine(1000, 2000, "b")}, {1000, 1000});
    QVERIFY(QFile::remove(folder() + "clip1.wav"));
    const QString output = m_dir.filePath("kept.wav");
    // The earlier content must survive a failed assembly. This only works if the output is
    // replaced after the new track has succeeded, not opened for writing at the start.
    QVERIFY(Common::writeFile(output, "earlier"));
    QStringList statuses;
    connect(m_worker, &DubbingWorker::synthesisOutputUpdateStatus, this,
            [&](int code, QString text) { statuses << QStringLiteral("%1 %2").arg(code).arg(text); });
    QVERIFY(!synthesize(output));
    QCOMPARE(statuses.last(), QStringLiteral("-1 Create failure"));
    QCOMPARE(Common::readFile(output), QByteArray("earlier"));
}

// Clips half a millisecond longer than their stored whole-millisecond lengths, sixty times over:
// summed from the frames of the listed files, every clip still starts within 1 ms of its line.
void TestDubbingWorker::clipsStayOnTheirLines()
{
    QDir().mkpath(folder());
    // At 48 kHz this clip has 48024 frames, 24 more than the 1000 ms in its record. If the
    // silences were sized from the records alone, the last of the sixty lines would start 59 * 24
    // = 1416 frames late, about 29.5 ms.
    QVERIFY(makeLavfiMedia(folder() + "long.wav", {"-f", "lavfi", "-i", "sine=f=500:r=48000:d=1.0005", "-ac", "1",
                                                   "-c:a", "pcm_s16le"}));
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < 60; ++i) {
        SubCtx::SubtitleDialog line = dubLine(500 + i * 1500, 1500 + i * 1500, QStringLiteral("line %1").arg(i), 3);
        line.dubTrans.text = QStringLiteral("long.wav");
        line.dubTrans.duration = MediaTool::mediaDuration(folder() + "long.wav");
        lines << line;
    }
    // Confirms the premise of the test: the stored length really has lost the half millisecond.
    QCOMPARE(lines.first().dubTrans.duration, 1000);
    build(lines);
    QVERIFY(synthesize(m_dir.filePath("track.wav")));
    QHash<QString, qint64> frames;
    qint64 written = 0;
    int clip = 0;
    for (const QString& name : concatNames()) {
        // The sixty lines share one clip and a few silences, so each file is probed once and its
        // count kept. In a WAV stream duration_ts counts sample frames, which makes the sum exact.
        if (!frames.contains(name)) {
            int code = -1;
            frames[name] = Common::runProcess(Common::toolPath("ffprobe"),
                                              {"-v", "error", "-show_entries", "stream=duration_ts", "-of", "csv=p=0",
                                               folder() + name},
                                              30000, &code)
                               .trimmed()
                               .toLongLong();
            QCOMPARE(code, 0);
        }
        if (name == QLatin1String("long.wav")) {
            // At 48 frames per millisecond a line due at 2000 ms starts at frame 96000. The
            // tolerance of 48 frames is one millisecond, far less than the drift that would
            // otherwise build up.
            const qint64 due = qint64(lines.at(clip).start) * 48;
            QVERIFY2(qAbs(written - due) <= 48, qPrintable(QStringLiteral("line %1 starts %2 frames late")
                                                                .arg(clip + 1)
                                                                .arg(written - due)));
            ++clip;
        }
        written += frames.value(name);
    }
    // Guards against a list without some of the clips, for which the checks in the loop would
    // simply not run.
    QCOMPARE(clip, 60);
}

// Returns -1 when ffprobe fails, so that a missing piece is not mistaken for the legitimate length
// 0 of null_0.wav.
qint64 TestDubbingWorker::pieceFrames(const QString& name) const
{
    int code = -1;
    const qint64 frames = Common::runProcess(Common::toolPath("ffprobe"),
                                             {"-v", "error", "-show_entries", "stream=duration_ts", "-of", "csv=p=0",
                                              folder() + name},
                                             30000, &code)
                              .trimmed()
                              .toLongLong();
    return code == 0 ? frames : -1;
}

void TestDubbingWorker::overrunsKeepTheirPlaces_data()
{
    using Lines = QList<SubCtx::SubtitleDialog>;
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QList<int>>("clips");
    // Rows whose record names the first line's clip instead of their own.
    QTest::addColumn<QList<int>>("sharingFirstClip");
    QTest::addColumn<QStringList>("list");
    // The first line's rest makes the second line's mixed clip overrun in its turn.
    QTest::newRow("overrun made by a mix")
        << Lines{dubLine(0, 1000, "a"), dubLine(2000, 2500, "b"), dubLine(3000, 4000, "c")} << QList<int>{3600, 500, 1000}
        << QList<int>{} << QStringList{"null_0.wav", "clip0_s.wav", "clip1_amix_1_s.wav", "clip2_amix_2.wav"};
    // Rows 0 and 2 both use clip0.wav but have different room: 1500 ms before the second line and
    // 2000 ms before the fourth. The two cuts need two names, clip0_s.wav and clip0_1_s.wav, or
    // one would overwrite the other. The first rest of 1100 ms ends at 2600, hence the silence of
    // 400 before 3000.
    QTest::newRow("one clip cut at two points")
        << Lines{dubLine(0, 1000, "a"), dubLine(1500, 2500, "b"), dubLine(3000, 4000, "a"), dubLine(5000, 6000, "d")}
        << QList<int>{2600, 1000, 0, 1000} << QList<int>{2}
        << QStringList{"null_0.wav", "clip0_s.wav", "clip1_amix_1.wav", "null_400.wav", "clip0_1_s.wav", "clip3_amix_3.wav"};
    // Two independent overruns. The first clip passes 1000 by 300 ms and the third passes 3000 by
    // 400 ms. Both rests are shorter than the 500 ms clips they are mixed into, so neither mix
    // grows.
    QTest::newRow("overruns side by side")
        << Lines{dubLine(0, 500, "a"), dubLine(1000, 1500, "b"), dubLine(2000, 2500, "c"), dubLine(3000, 3500, "d")}
        << QList<int>{1300, 500, 1400, 500} << QList<int>{}
        << QStringList{"null_0.wav", "clip0_s.wav", "clip1_amix_1.wav", "null_500.wav", "clip2_s.wav", "clip3_amix_3.wav"};
}

// Whatever the order the cuts and mixes end in, every line's first piece starts at the line.
void TestDubbingWorker::overrunsKeepTheirPlaces()
{
    using Lines = QList<SubCtx::SubtitleDialog>;
    QFETCH(Lines, lines);
    QFETCH(QList<int>, clips);
    QFETCH(QList<int>, sharingFirstClip);
    QFETCH(QStringList, list);
    buildWithClips(lines, clips);
    // buildWithClips gives each line a file of its own, so a shared clip is entered here, with the
    // first clip's name and length. The spacings are refreshed below because this changes how much
    // room is left.
    for (int row : sharingFirstClip) {
        SubCtx::SubtitleDialog line = m_model->dialogAt(row);
        line.dubTrans.status = 3;
        line.dubTrans.text = QStringLiteral("clip0.wav");
        line.dubTrans.duration = clips.first();
        m_model->updateDialog(row, line);
    }
    m_model->refreshDubLineSpacing();
    QVERIFY(synthesize(m_dir.filePath("track.wav")));
    const QStringList names = concatNames();
    QCOMPARE(names.join(' '), list.join(' '));
    qint64 written = 0;
    int line = 0;
    for (const QString& name : names) {
        // In these rows a line contributes exactly one piece that is not silence, so counting such
        // pieces tells which line is due. The frames written before the piece are its real start
        // in the track.
        if (!name.startsWith(QLatin1String("null_"))) {
            const qint64 due = qint64(lines.at(line).start) * 48;
            QVERIFY2(qAbs(written - due) <= 48, qPrintable(QStringLiteral("%1 starts %2 frames late").arg(name).arg(written - due)));
            ++line;
        }
        const qint64 frames = pieceFrames(name);
        QVERIFY2(frames >= 0, qPrintable(name));
        written += frames;
    }
    QCOMPARE(line, lines.size());
}

// A stop while many cuts and mixes run ends them all: no track, no ffmpeg left running, and the
// next assembly makes the whole track.
void TestDubbingWorker::stopWhileMixing()
{
    QList<SubCtx::SubtitleDialog> lines;
    QList<int> clips;
    for (int i = 0; i < 40; ++i) {
        lines << dubLine(i * 1000, i * 1000 + 500, QStringLiteral("line %1").arg(i));
        // Every even line has 1500 ms of sound and 1000 ms of room, so each is cut and its rest of
        // 500 ms is mixed into the 400 ms clip that follows. Forty lines give twenty cuts and
        // twenty mixes, enough work for the stop to arrive in the middle.
        clips << (i % 2 == 0 ? 1500 : 400);
    }
    buildWithClips(lines, clips);
    QStringList events;
    connect(m_worker, &DubbingWorker::synthesisOutputFinished, this, [&](bool ok, QString) { events << (ok ? "done" : "failed"); });
    connect(m_worker, &DubbingWorker::synthesisTerminated, this, [&] { events << "terminated"; });
    DubbingWorker* w = m_worker;
    const QList<QStandardItem*> all = items();
    const QString output = m_dir.filePath("stopped.wav");
    QMetaObject::invokeMethod(w, [w, all, output] { w->onSynthesisAudioOutput(all, output); }, Qt::QueuedConnection);
    // The file clip0_e.wav is a sign that cutting has begun. An early end also breaks the wait,
    // and the comparison below then shows which event came instead.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder() + "clip0_e.wav") || !events.isEmpty(), 60000);
    QMetaObject::invokeMethod(w, &DubbingWorker::onSynthesisTerminate, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(!events.isEmpty(), 30000);
    QCOMPARE(events, QStringList{"terminated"});
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(!QFileInfo::exists(output + ".part"));
    QStringList children;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        const QString stat = QString::fromLatin1(Common::readFile("/proc/" + pid + "/stat"));
        // The second field of a stat line is the program name in parentheses, which may itself
        // contain spaces. Splitting therefore starts after the last closing one: field 0 is then
        // the state and field 1 the parent's process id.
        const QStringList fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == self && stat.contains("(ffmpeg)"))
            children << pid;
    }
    QVERIFY2(children.isEmpty(), qPrintable(children.join(' ')));

    // The same worker assembles again over the pieces the stop has left in the folder, so
    // leftovers must not be taken for finished ones.
    QVERIFY(synthesize(output));
    // The last line starts at 39000, and the 500 ms rest of the clip before it outlasts its own
    // 400 ms, so the track ends at 39500.
    QCOMPARE(MediaTool::mediaDuration(output), 39500);
    QStringList expected{"null_0.wav"};
    for (int i = 0; i < 40; i += 2)
        expected << QStringLiteral("clip%1_s.wav").arg(i) << QStringLiteral("clip%1_amix_%1.wav").arg(i + 1);
    // The expected list leaves out the silences of 500 ms that follow each mix. Only the first
    // three names, which come before such a silence, and the order of the mixes can be compared
    // with it.
    QCOMPARE(concatNames().mid(0, 3), expected.mid(0, 3));
    QCOMPARE(concatNames().filter("amix"), expected.filter("amix"));
}

void TestDubbingWorker::retimeFilters()
{
    // A range of 1000 to 3000 splits the video into three parts: the stretch before, the slowed
    // range and the rest up to the given length. The timestamps of every part restart at 0, which
    // concat needs to put them end to end, and those of the slowed one are multiplied by 1.2.
    const QList<DubbingWorker::ScaledRange> one{{1000, 3000, 1.2}};
    QCOMPARE(DubbingWorker::scaleVideoFilter(one, 60000),
             QStringLiteral("[0:v]trim=0:1.000,setpts=PTS-STARTPTS[v1];[0:v]trim=1.000:3.000,setpts=1.20000*(PTS-STARTPTS)[v2];"
                            "[0:v]trim=3.000:60.000,setpts=PTS-STARTPTS[v3];[v1][v2][v3]concat=n=3:v=1:a=0[vn]"));
    // Sound is slowed by the inverse factor. For 4.0 the tempo is 0.25, below the 0.5 that one
    // atempo accepts, so it becomes 0.5 twice; for 1.01 it is 1 / 1.01 = 0.99010 in a single step.
    const QList<DubbingWorker::ScaledRange> two{{1000, 2000, 4.0}, {5000, 5500, 1.01}};
    QCOMPARE(DubbingWorker::scaleAudioFilter(two, 8000),
             QStringLiteral("[0:a]atrim=0:1.000,asetpts=PTS-STARTPTS[a1];"
                            "[0:a]atrim=1.000:2.000,asetpts=PTS-STARTPTS,atempo=0.50000,atempo=0.50000[a2];"
                            "[0:a]atrim=2.000:5.000,asetpts=PTS-STARTPTS[a3];"
                            "[0:a]atrim=5.000:5.500,asetpts=PTS-STARTPTS,atempo=0.99010[a4];"
                            "[0:a]atrim=5.500:8.000,asetpts=PTS-STARTPTS[a5];[a1][a2][a3][a4][a5]concat=n=5:v=0:a=1[an]"));
    // The steps multiply to the tempo asked for: 0.5 * 0.8 = 0.4 for slowing 2.5 times, and 100 *
    // 2.5 = 250 at the upper limit of a single atempo.
    QCOMPARE(DubbingWorker::atempoChain(1 / 2.5), QStringLiteral("atempo=0.50000,atempo=0.80000"));
    QCOMPARE(DubbingWorker::atempoChain(250), QStringLiteral("atempo=100.00000,atempo=2.50000"));
}

void TestDubbingWorker::muxArguments_data()
{
    QTest::addColumn<bool>("music");
    QTest::addColumn<bool>("keepSize");
    QTest::addColumn<bool>("originalRate");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("retimed");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("arguments");
    // The source's sample rate and channels; none given for a source without sound.
    QTest::addColumn<QString>("sound");
    // The inputs are music, track and video in this order, so the video is number 2. The weights
    // are the two volumes that muxArguments passes in, music first, and normalize=0 keeps amix
    // from scaling them.
    const QString amix = "[0][1]amix=2:duration=longest:dropout_transition=0:weights='0.5 1.25':normalize=0[mixout]";
    // Fits the picture into 1280 by 720 and pads the rest. A 4:3 picture would be 960 wide at
    // height 720, which fits, so the height is fixed and 160 pixels are added on each side. A
    // wider picture than 16:9 has its width fixed instead. The -2 keeps the other side even.
    const QString scale = "[2:v]scale='if(gt(a*720,1280),1280,-2)':'if(gt(a*720,1280),-2,720)',"
                          "pad=1280:720:(ow-iw)/2:(oh-ih)/2[v],";
    const QString tail = "-map_metadata|-1|-map_chapters|-1|";
    QTest::newRow("h264 copied") << true << true << true << "h264" << false << "" << "o.mp4"
                                 << "-i|m.flac|-i|t.wav|-i|v.mp4|-filter_complex|" + amix + "|-map|2:v|-map|[mixout]|"
                                        + tail + "-movflags|faststart|-c:v|copy|-c:a|libfdk_aac|-ac|2|-y|o.mp4" << "";
    QTest::newRow("h264 with bit rates") << true << true << false << "h264" << false << "" << "o.mp4"
                                         << "-i|m.flac|-i|t.wav|-i|v.mp4|-filter_complex|" + amix
                                                + "|-map|2:v|-map|[mixout]|" + tail
                                                + "-movflags|faststart|-c:v|libx264|-c:a|libfdk_aac|-ac|2|-vb|900k|-ab|"
                                                  "128k|-y|o.mp4" << "";
    // Without music the track becomes input 0 and the video input 1, so the labels of the scaling
    // filter are changed to match. Scaled frames must be encoded, even though the source is h264
    // and its bit rate is kept.
    QTest::newRow("resized, no music") << false << false << true << "h264" << false << "" << "o.mp4"
                                       << "-i|t.wav|-i|v.mp4|-filter_complex|"
                                              + QString(scale).replace("[2:v]", "[1:v]") + "[0]acopy[mixout]"
                                              + "|-map|[v]|-map|[mixout]|" + tail
                                              + "-movflags|faststart|-c:v|libx264|-c:a|libfdk_aac|-ac|2|-y|o.mp4" << "";
    QTest::newRow("other codec") << true << true << true << "mpeg4" << false << "" << "o.mp4"
                                 << "-i|m.flac|-i|t.wav|-i|v.mp4|-filter_complex|" + amix + "|-map|2:v|-map|[mixout]|"
                                        + tail
                                        + "-movflags|faststart|-preset|medium|-c:v|libx264|-c:a|libfdk_aac|-ac|2|"
                                          "-profile:v|high|-pix_fmt|yuv420p|-y|o.mp4" << "";
    // The same mpeg4 source as in the row above, but marked as re-timed. The video is then copied,
    // where the other row encodes it again.
    QTest::newRow("other codec, re-timed") << true << true << true << "mpeg4" << true << "" << "o.mp4"
                                           << "-i|m.flac|-i|t.wav|-i|v.mp4|-filter_complex|" + amix
                                                  + "|-map|2:v|-map|[mixout]|" + tail
                                                  + "-movflags|faststart|-c:v|copy|-c:a|libfdk_aac|-ac|2|-y|o.mp4" << "";
    // The extension is compared without regard to case. For mkv no encoder is named, and the bit
    // rates are still passed on.
    QTest::newRow("mkv in capitals") << true << true << false << "mpeg4" << false << "" << "O.MKV"
                                     << "-i|m.flac|-i|t.wav|-i|v.mp4|-filter_complex|" + amix
                                            + "|-map|2:v|-map|[mixout]|" + tail
                                            + "-movflags|faststart|-ac|2|-vb|900k|-ab|128k|-y|O.MKV" << "";
    QTest::newRow("other container") << true << true << true << "h264" << false << "" << "o.mov"
                                     << "-i|m.flac|-i|t.wav|-i|v.mp4|-filter_complex|" + amix
                                            + "|-map|2:v|-map|[mixout]|" + tail + "-ac|2|-y|o.mov" << "";
    // Burning in changes the picture, so h264 is encoded again although size and rate are kept.
    // The path is read twice by ffmpeg, as part of the filter graph and as an option: the first
    // reading turns the escaped apostrophe into \' and the second into a plain one. The quotes
    // protect the comma and the brackets.
    QTest::newRow("ass burnt in") << true << true << true << "h264" << false << "/s/it's, [a].ass" << "o.mp4"
                                  << "-i|m.flac|-i|t.wav|-i|v.mp4|-filter_complex|" + amix
                                         + ";[2:v]subtitles='/s/it\\'\\''s, [a].ass'[v2]|-map|[v2]|-map|[mixout]|"
                                         + tail
                                         + "-movflags|faststart|-preset|medium|-c:v|libx264|-c:a|libfdk_aac|-ac|2|"
                                           "-profile:v|high|-pix_fmt|yuv420p|-y|o.mp4" << "";
    // In a Windows path the colon would end the file name option and the backslash would escape
    // the next character, so both are escaped. The shaping value comes from the setting made in
    // the test, and the subtitles are drawn on the scaled picture [v].
    QTest::newRow("srt burnt in, resized") << false << false << false << "h264" << false << "C:\\s\\a.srt" << "o.mkv"
                                           << "-i|t.wav|-i|v.mp4|-filter_complex|" + QString(scale).replace("[2:v]", "[1:v]")
                                                  + "[0]acopy[mixout];[v]subtitles='C\\:\\\\s\\\\a.srt:shaping=complex:charenc=UTF-8:force_style=Bold=1'[v1]"
                                                  + "|-map|[v1]|-map|[mixout]|" + tail
                                                  + "-movflags|faststart|-ac|2|-vb|900k|-ab|128k|-y|o.mkv" << "";
    // A subtitle of a type that is not burnt in must not force encoding: the arguments equal those
    // of the plain copied row.
    QTest::newRow("vtt is not burnt") << true << true << true << "h264" << false << "a.vtt" << "o.mp4"
                                      << "-i|m.flac|-i|t.wav|-i|v.mp4|-filter_complex|" + amix
                                             + "|-map|2:v|-map|[mixout]|" + tail
                                             + "-movflags|faststart|-c:v|copy|-c:a|libfdk_aac|-ac|2|-y|o.mp4" << "";
    QTest::newRow("the source's sound") << true << true << true << "h264" << false << "" << "o.mp4"
                                        << "-i|m.flac|-i|t.wav|-i|v.mp4|-filter_complex|" + amix
                                               + "|-map|2:v|-map|[mixout]|" + tail
                                               + "-movflags|faststart|-c:v|copy|-c:a|libfdk_aac|-ar|44100|-ac|1|-y|o.mp4"
                                        << "44100,1";
}

void TestDubbingWorker::muxArguments()
{
    QFETCH(bool, music);
    QFETCH(bool, keepSize);
    QFETCH(bool, originalRate);
    QFETCH(QString, codec);
    QFETCH(bool, retimed);
    QFETCH(QString, subtitle);
    QFETCH(QString, output);
    QFETCH(QString, arguments);
    QFETCH(QString, sound);
    GS::instance()->setValue(GS::SubtitleShapingMode, QStringLiteral("complex"));
    DubbingWorker::MuxInputs in;
    in.video = "v.mp4";
    in.music = music ? "m.flac" : "";
    in.track = "t.wav";
    in.subtitle = subtitle;
    in.srtStyle = subtitle.endsWith(".srt") ? ":force_style=Bold=1" : "";
    in.output = output;
    in.videoRetimed = retimed;
    in.videoCodec = codec;
    // Left unset for a source without sound, in which case the arguments name two channels and no
    // sample rate.
    if (!sound.isEmpty()) {
        in.sampleRate = sound.section(',', 0, 0).toInt();
        in.channels = sound.section(',', 1, 1).toInt();
    }
    OutputVideoArgs args;
    // The bit rates and the size are filled in for every row. Rows that keep the original values
    // thereby show that the two flags, and not empty fields, leave them out.
    args.keepOriginalBitrate = originalRate;
    args.videoBitrate = "900k";
    args.audioBitrate = "128k";
    args.keepAspectRatio = keepSize;
    args.width = 1280;
    args.height = 720;
    QCOMPARE(DubbingWorker::muxArguments(in, args, 0.5, 1.25).join('|'), arguments);
}

// The track is kept beside the exported video under the same base name. If a file of that name
// exists it is not overwritten; the first free number is taken, here 2 because film.wav and
// film_dub1.wav are both in use.
void TestDubbingWorker::exportTrackPath()
{
    const QString output = m_dir.filePath("film.mp4");
    const QString plain = m_dir.filePath("film.wav");
    QCOMPARE(DubbingWorker::exportTrackPath(output, folder()), plain);
    QVERIFY(Common::writeFile(plain, "the user's own"));
    QVERIFY(Common::writeFile(m_dir.filePath("film_dub1.wav"), "another"));
    QCOMPARE(DubbingWorker::exportTrackPath(output, folder()), m_dir.filePath("film_dub2.wav"));
    // m_dir is shared by the whole run, so the files made here are removed again.
    QFile::remove(m_dir.filePath("film_dub1.wav"));
    QFile::remove(plain);
}

void TestDubbingWorker::dubbedVideos_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QStringList>("streams");
    // The source's sample rate and channels, which the dubbed video's sound keeps.
    QTest::addColumn<QString>("sound");
    QTest::newRow("mp4, slowed") << "dubbed.mp4" << 1.5 << "" << QStringList{"h264", "aac"} << "48000,1";
    // Slowing 2.5 times means a tempo of 0.4, which by the rule of atempoChain takes two steps,
    // where 1.5 needs one.
    QTest::newRow("mp4, slowed 2.5 times") << "dubbed.mp4" << 2.5 << "" << QStringList{"h264", "aac"} << "44100,2";
    // No codecs are listed, so the test checks just that there are two streams. The subtitle's
    // name has an apostrophe, a comma and brackets, which sends the escaping tested in
    // muxArguments through a real ffmpeg.
    QTest::newRow("mkv, burnt in") << "dubbed.mkv" << 1.0 << "it's, [cues].srt" << QStringList{} << "48000,2";
    QTest::newRow("track only") << "dubbed.wav" << 1.0 << "" << QStringList{"pcm_s16le"} << "48000,2";
}

// Real exports: the streams, the source's sound, and a length of the source plus what the
// slowed range adds.
void TestDubbingWorker::dubbedVideos()
{
    QFETCH(QString, output);
    QFETCH(double, factor);
    QFETCH(QString, subtitle);
    QFETCH(QStringList, streams);
    QFETCH(QString, sound);
    QList<SubCtx::SubtitleDialog> lines{dubLine(1000, 2000, "a"), dubLine(2500, 3500, "b")};
    if (factor > 1) {
        lines[0].dubTrans.videoScale = factor;
        lines[0].dubTrans.scaleLinespace = 1000;
        // The offset is the time the slowed range adds. With factor 1.5 the 1000 ms become 1500,
        // so 500 is stored and the export is expected to last 4500 ms; factor 2.5 gives 1500 and
        // 5500 ms.
        lines[0].dubTrans.scaleOffset = int(1000 * factor) - 1000;
    }
    buildWithClips(lines, {1000, 1000});
    const QString source = m_dir.filePath("source.mp4");
    const QStringList rateAndChannels = sound.split(',');
    QVERIFY(makeLavfiMedia(source, {"-f", "lavfi", "-i", "testsrc2=s=320x180:r=25:d=4", "-f", "lavfi", "-i",
                                    "anoisesrc=d=4:c=pink:r=" + rateAndChannels.first() + ":a=0.1", "-ac",
                                    rateAndChannels.last(), "-c:v", "libx264", "-c:a", "aac", "-shortest"}));
    QString subtitlePath;
    if (!subtitle.isEmpty()) {
        subtitlePath = m_dir.filePath(subtitle);
        QVERIFY(Common::writeFile(subtitlePath, "1\n00:00:01,000 --> 00:00:02,000\nWords\n"));
    }
    const QString target = m_dir.filePath(output);
    // Two rows write the same dubbed.mp4, so a result of the previous row must not stand in for
    // the one of this row.
    QFile::remove(target);
    QList<bool> results;
    QList<double> weights;
    connect(m_worker, &DubbingWorker::synthesisOutputFinished, this, [&](bool ok, QString) { results << ok; });
    connect(m_worker, &DubbingWorker::autocalcSound, this, [&](double music, double) { weights << music; });
    DubbingWorker* w = m_worker;
    const QList<QStandardItem*> all = items();
    OutputVideoArgs args;
    args.keepOriginalBitrate = true;
    QMetaObject::invokeMethod(w, [=] {
        w->onSynthesisOutput(all, source, QString(), 1, 4000, "h264", subtitlePath, target, args, QString(), false);
    }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty(), 180000);
    QVERIFY(results.first());
    const int expected = 4000 + (factor > 1 ? int(1000 * factor) - 1000 : 0);
    const int length = MediaTool::mediaDuration(target);
    if (!output.endsWith(".wav")) {
        // The tolerance of 150 ms covers a few video frames of 40 ms each and the block sizes of
        // the sound encoder, since neither stream can end at an arbitrary moment.
        QVERIFY2(qAbs(length - expected) < 150, qPrintable(QString::number(length)));
        QCOMPARE(weights.size(), 1);
        QVERIFY(QFile::exists(m_dir.filePath("dubbed.wav")));
    }
    int code = -1;
    const QString probe = Common::runProcess(Common::toolPath("ffprobe"),
                                             {"-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0", target},
                                             30000, &code);
    QCOMPARE(code, 0);
    if (!streams.isEmpty())
        QCOMPARE(probe.split('\n', Qt::SkipEmptyParts), streams);
    else
        QCOMPARE(probe.split('\n', Qt::SkipEmptyParts).size(), 2);
    // A .wav target is the bare track, so the comparison with the sound of the source does not
    // apply to it.
    if (output.endsWith(".wav"))
        return;
    const QString probedSound =
        Common::runProcess(Common::toolPath("ffprobe"),
                           {"-v", "error", "-select_streams", "a", "-show_entries", "stream=sample_rate,channels",
                            "-of", "csv=p=0", target},
                           30000, &code);
    QCOMPARE(probedSound.trimmed(), sound);
}

// Only the synthesis stop ends an export, and it ends it with one termination and no result.
void TestDubbingWorker::stopDuringExport()
{
    QList<SubCtx::SubtitleDialog> lines{dubLine(1000, 2000, "a")};
    // Slowing the range makes the export process the whole minute of video first. With a 1280 by
    // 720 source that takes long enough for the stops below to arrive while it runs.
    lines[0].dubTrans.videoScale = 2.0;
    lines[0].dubTrans.scaleLinespace = 1000;
    lines[0].dubTrans.scaleOffset = 1000;
    buildWithClips(lines, {1000});
    const QString source = m_dir.filePath("long.mp4");
    QVERIFY(makeLavfiMedia(source, {"-f", "lavfi", "-i", "testsrc2=s=1280x720:r=30:d=60", "-c:v", "mpeg4", "-q:v", "5"}));
    QStringList events;
    connect(m_worker, &DubbingWorker::synthesisOutputUpdateStatus, this, [&](int code, QString text) {
        // Progress comes many times, so just the first report is noted. The lists compared below
        // then do not depend on how fast the machine is.
        if (code == 0 && text.startsWith("Percent") && !events.contains("progress"))
            events << "progress";
    });
    connect(m_worker, &DubbingWorker::synthesisOutputFinished, this, [&](bool, QString) { events << "finished"; });
    connect(m_worker, &DubbingWorker::synthesisTerminated, this, [&] { events << "terminated"; });
    DubbingWorker* w = m_worker;
    const QList<QStandardItem*> all = items();
    const QString target = m_dir.filePath("stopped.mp4");
    QMetaObject::invokeMethod(w, [=] {
        w->onSynthesisOutput(all, source, QString(), -1, 60000, "mpeg4", QString(), target, OutputVideoArgs(), QString(),
                             false);
    }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(events.contains("progress"), 60000);
    // This stop belongs to the separation of voices and must leave an export alone. Half a second
    // later the record still has to hold nothing but the progress entry.
    QMetaObject::invokeMethod(w, &DubbingWorker::onEliminateTerminate, Qt::QueuedConnection);
    QTest::qWait(500);
    QCOMPARE(events, QStringList{"progress"});
    QMetaObject::invokeMethod(w, &DubbingWorker::onSynthesisTerminate, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(events.contains("terminated"), 30000);
    // A late result from a process that was just ended would arrive in this time and show up
    // beside "terminated".
    QTest::qWait(300);
    QCOMPARE(events, (QStringList{"progress", "terminated"}));
    QVERIFY(!QFileInfo::exists(target));
}

void TestDubbingWorker::extraction_data()
{
    QTest::addColumn<int>("stream");
    QTest::addColumn<bool>("ok");
    // The test file has its video as stream 0 and its sound as stream 1. Number 5 does not exist,
    // so the extraction has to fail and report an empty list of files.
    QTest::newRow("the audio stream") << 1 << true;
    QTest::newRow("no such stream") << 5 << false;
}

// Extraction alone replaces the target by a 16 kHz stereo FLAC and leaves no scratch behind.
void TestDubbingWorker::extraction()
{
    QFETCH(int, stream);
    QFETCH(bool, ok);
    // An empty table is enough here, because extraction works on a media file and needs the worker
    // but no lines.
    build({});
    const QString video = m_dir.filePath("film's cut.mkv");
    // The source is mono at 44.1 kHz. The result of 16 kHz and two channels can therefore only
    // come from a conversion, not from copying the stream.
    QVERIFY(makeLavfiMedia(video, {"-f", "lavfi", "-i", "testsrc2=s=160x90:d=2", "-f", "lavfi", "-i",
                                   "sine=f=440:r=44100:d=2", "-ac", "1", "-c:v", "mpeg4", "-c:a", "flac", "-shortest"}));
    const QString flac = m_dir.filePath("extracted.flac");
    QVERIFY(Common::writeFile(flac, "old"));
    QList<QVariantList> finished;
    connect(m_worker, &DubbingWorker::eliminateVocalsFinished, this,
            [&](bool succ, QString error, QStringList files) { finished << QVariantList{succ, error, files}; });
    DubbingWorker* w = m_worker;
    // The last argument asks for the extraction alone. The test separations passes false there and
    // gets the separated files from the service.
    QMetaObject::invokeMethod(w, [=] { w->onEliminateVocals(video, stream, flac, true); }, Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    QCOMPARE(finished.first().at(0).toBool(), ok);
    QCOMPARE(finished.first().at(2).toStringList(), ok ? QStringList{flac} : QStringList());
    if (ok) {
        QProcess probe;
        probe.start(Common::toolPath("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels",
                                                  "-of", "csv=p=0", flac});
        probe.waitForFinished(30000);
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), QStringLiteral("flac,16000,2"));
    }
    // Checked in both rows, because the temporary file has to go after a failed extraction as
    // well.
    QCOMPARE(QDir(Common::tempPath()).entryList({"temp_dub_audio_*"}, QDir::Files), QStringList());
}

// Through the stand-in: the accompaniment lands beside the video, the voices under the name asked.
void TestDubbingWorker::separations()
{
    GS* settings = GS::instance();
    settings->setValue(GS::UploadSignatureKey, FakeService::uploadSignatureKey());
    // Only the first discovery address points at the local service. The other three are emptied so
    // that an upload cannot turn to another host.
    settings->setValue(GS::UploadDiscoveryUrl1, m_service.uploadUrl() + "/server");
    for (GS::SettingKey key : {GS::UploadDiscoveryUrl2, GS::UploadDiscoveryUrl3, GS::UploadDiscoveryUrl4})
        settings->setValue(key, QString());
    // The outcome of a separation arrives through this socket, so it must be connected before the
    // first request is made.
    settings->webSocketClient()->open();
    QTRY_VERIFY_WITH_TIMEOUT(m_service.socketCount() >= 1, 10000);
    m_service.addFile("/sep/music.flac", "music");
    m_service.addFile("/sep/voice.flac", "voice");
    const QJsonObject outcome{{"type", 17},
                              {"message", QJsonObject{{"status", 1},
                                                      {"audio", QJsonArray{QJsonObject{
                                                                    {"accompaniment", m_service.fileUrl() + "/sep/music.flac"},
                                                                    {"vocals", m_service.fileUrl() + "/sep/voice.flac"}}}}}}};
    // The test cannot tell when the worker begins to wait for the outcome, so the same message is
    // pushed every 300 ms. It names both files and thus serves the two requests that follow.
    QTimer answer;
    answer.setInterval(300);
    connect(&answer, &QTimer::timeout, this, [&] { m_service.push(outcome); });
    answer.start();
    build({});
    const QString video = m_dir.filePath("scene.mp4");
    QVERIFY(makeLavfiMedia(video, {"-f", "lavfi", "-i", "testsrc2=s=160x90:d=1", "-f", "lavfi", "-i",
                                   "sine=f=440:d=1", "-c:v", "mpeg4", "-shortest"}));
    QList<QVariantList> results;
    connect(m_worker, &DubbingWorker::eliminateVocalsFinished, this,
            [&](bool succ, QString error, QStringList files) { results << QVariantList{succ, error, files}; });
    connect(m_worker, &DubbingWorker::eliminateAccompFinished, this,
            [&](bool succ, QString error, QStringList files) { results << QVariantList{succ, error, files}; });
    DubbingWorker* w = m_worker;
    const QString flac = m_dir.filePath("bed.flac");
    const QString voices = m_dir.filePath("voices of scene.flac");
    QMetaObject::invokeMethod(w, [=] { w->onEliminateVocals(video, 1, flac, false); }, Qt::QueuedConnection);
    // Both kinds of result go into one list, so the first request has to finish before the second
    // is posted; otherwise the positions checked below would mean nothing.
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 60000);
    QMetaObject::invokeMethod(w, [=] { w->onEliminateAccomp(video, 1, flac, voices, false); }, Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 60000);
    // The accompaniment gets its name from the video and a number, not from the FLAC path passed
    // in. The voices below go exactly to the path the caller gave.
    QCOMPARE(results.at(0), (QVariantList{true, QString(), QStringList{m_dir.filePath("scene_accompaniment0.flac")}}));
    QCOMPARE(results.at(1), (QVariantList{true, QString(), QStringList{voices}}));
    QCOMPARE(Common::readFile(voices), QByteArray("voice"));
}

// The generated main provides the application object and event loop that the queued signals need.
// The include that follows brings in the meta-object code of the test class, which is required
// because a class with Q_OBJECT is declared in a source file here.
QTEST_MAIN(TestDubbingWorker)
#include "tst_dubbingworker.moc"
