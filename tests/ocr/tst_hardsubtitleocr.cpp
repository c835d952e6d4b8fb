// Finding where one line's burnt-in text is visible: the galloping search over the decoded frames
// against a stand-in recogniser that answers by picture name, the text cleaning, image reuse and
// the failure paths.

#include "media/grabsubtitleworker.h"
#include "media/hardsubtitleocr.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/standinsession.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

// Generates one 30-frame clip and runs the boundary search over it repeatedly while the
// recogniser's answers change from case to case. A case names the pictures that read as text,
// calls search() and compares the returned milliseconds, the found flag and the collected errors.
// Frame i is known by its time, i * 40 ms, so picture names and expected results both follow from
// frame numbers. The clip, its extracted pictures and the service are shared by the whole run;
// init() resets the service but leaves the pictures on disk.
class TestHardSubtitleOcr : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void findsTheRunOfFrames_data();
    void findsTheRunOfFrames();
    void cleansTheLineText_data();
    void cleansTheLineText();
    void secondCallWritesNoImage();
    void inconsistentAnswersStayInsideTheList();
    void failures_data();
    void failures();

private:
    // Frame i of the 30-frame clip shows the text for i in [first, last].
    QJsonObject shownFrames(int first, int last, const QString& text) const;
    QPair<int, int> search(const QString& text, bool* found, QStringList* errors = nullptr,
                           const QString& video = QString());

    FakeService m_service;
    QTemporaryDir m_dir;
    QString m_clip;
};

void TestHardSubtitleOcr::initTestCase()
{
    // QSKIP in initTestCase() skips the whole class, so no later case runs without the clip.
    if (!mediaToolsPresent({"ffmpeg"}))
        QSKIP("needs ffmpeg");
    QVERIFY(m_service.start());
    useStandInApi(m_service);
    m_clip = m_dir.filePath("clip.mp4");
    // 1.2 s at 25 frames a second gives 30 frames, 40 ms apart, at 0 to 1160 ms. Without B-frames
    // they are stored in display order. Changing the rate or the duration breaks the names built
    // in shownFrames() and the expected times below.
    QVERIFY(makeLavfiMedia(m_clip, {"-f", "lavfi", "-i", "testsrc2=s=160x90:r=25:d=1.2", "-c:v",
                                    "libx264", "-bf", "0", "-pix_fmt", "yuv420p"}));
}

void TestHardSubtitleOcr::init()
{
    // The service lives as long as the class, so the error reply set by failures() would otherwise
    // stay in force for whatever runs next.
    m_service.clearReplies();
    m_service.clearRequests();
    m_service.setOcrTexts({});
}

QJsonObject TestHardSubtitleOcr::shownFrames(int first, int last, const QString& text) const
{
    QJsonObject texts;
    // Frame 7 becomes "280.jpg". With first 0 and last -1 the loop does not run, and the empty
    // object means that no picture shows text.
    for (int i = first; i <= last; ++i)
        texts.insert(QStringLiteral("%1.jpg").arg(i * 40), text);
    return texts;
}

QPair<int, int> TestHardSubtitleOcr::search(const QString& text, bool* found, QStringList* errors,
                                            const QString& video)
{
    // Starts as (0, 0), which is what failures() expects back when the search does not start.
    QPair<int, int> result;
    int ready = 0;
    HardSubtitleOcr::findTextBoundary(
        result, video.isEmpty() ? m_clip : video, text, 0, 0, found, [&ready] { ++ready; }, {},
        [errors](const QString& message) {
            if (errors)
                *errors << message;
        });
    return result;
}

void TestHardSubtitleOcr::findsTheRunOfFrames_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("recognised");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // Frame 7 starts at 7 * 40 = 280, and the end is where frame 20 begins, 20 * 40 = 800, not
    // where frame 19 does. The two texts differ in case and punctuation and must match all the
    // same.
    QTest::newRow("frames 7 to 19") << 7 << 19 << "Hello, world!" << "hello world" << 280 << 800;
    QTest::newRow("from the first frame") << 0 << 12 << "HELLO WORLD" << "{\\an8}Hello, world" << 0 << 520;
    // The searched end is the video's end (1.2 s) at the latest.
    QTest::newRow("to the last frame") << 10 << 29 << "Hello world" << "Hello world" << 400 << 1200;
    QTest::newRow("the last frames only") << 25 << 29 << "Hello world" << "Hello world" << 1000 << 1200;
    QTest::newRow("the last frame only") << 29 << 29 << "Hello world" << "Hello world" << 1160 << 1200;
    // No picture shows the text, so the range is the whole clip, yet found is still expected to be
    // true.
    QTest::newRow("nowhere") << 0 << -1 << "" << "Hello world" << 0 << 1200;
}

void TestHardSubtitleOcr::findsTheRunOfFrames()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, recognised);
    QFETCH(QString, line);
    m_service.setOcrTexts(shownFrames(first, last, recognised));
    bool found = false;
    const QPair<int, int> result = search(line, &found);
    QVERIFY(found);
    QTEST(result.first, "start");
    QTEST(result.second, "end");
    const QJsonArray asked = m_service.requestsTo("/pc/ocrPicOnce");
    // Asking about each frame in turn would take 30 requests; fewer shows that the search jumps.
    QVERIFY2(asked.size() < 30, qPrintable(QString::number(asked.size())));
    QCOMPARE(asked.at(0).toObject().value("parts").toArray().at(1).toObject().value("data_text").toString(),
             QString("auto"));
}

void TestHardSubtitleOcr::cleansTheLineText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");
    // Spaces go as well, but the case is kept, so the cleaning alone does not explain why
    // differing case matches in findsTheRunOfFrames().
    QTest::newRow("override blocks and punctuation") << "{\\an8}Hello, {\\i1}world!" << "Helloworld";
    QTest::newRow("direction controls") << QString::fromUtf8("\u200fHi \u202athere\u202c") << "Hithere";
    QTest::newRow("burnt-in marker") << QString::fromUtf8("\u3010\u786c12\u3011Text \u3010\u786c\u3011") << "Text";
    QTest::newRow("only punctuation") << QString::fromUtf8("\u3002\uff01 ... ?") << "";
    QTest::newRow("only tags") << "{\\b1}{\\fs20}" << "";
}

void TestHardSubtitleOcr::cleansTheLineText()
{
    QFETCH(QString, text);
    QTEST(HardSubtitleOcr::cleanedLineText(text), "cleaned");
}

void TestHardSubtitleOcr::secondCallWritesNoImage()
{
    m_service.setOcrTexts(shownFrames(7, 19, "Hello"));
    bool found = false;
    search("Hello", &found);
    const QDir images(GrabSubtitleWorker::defaultImagesDir(m_clip));
    QCOMPARE(images.entryList({"*.jpg"}, QDir::Files).size(), 30);
    // The answers go by picture name, so spoiling the content does not disturb the second search,
    // while writing the picture again would replace these bytes.
    QFile marked(images.filePath("400.jpg"));
    QVERIFY(marked.open(QIODevice::WriteOnly));
    marked.write("kept");
    marked.close();
    search("Hello", &found);
    QVERIFY(marked.open(QIODevice::ReadOnly));
    QCOMPARE(marked.readAll(), QByteArray("kept"));
}

void TestHardSubtitleOcr::inconsistentAnswersStayInsideTheList()
{
    // The first and third frames say yes once, then no: the search walks back below the list.
    QJsonObject texts;
    texts.insert("0.jpg", QJsonArray{"Hello", ""});
    texts.insert("80.jpg", QJsonArray{"Hello", ""});
    m_service.setOcrTexts(texts);
    bool found = false;
    const QPair<int, int> result = search("Hello", &found);
    QVERIFY(found);
    QCOMPARE(result, qMakePair(0, 1200));
    // The exact count also shows that the search ends instead of circling between contradictory
    // answers.
    QCOMPARE(m_service.requestsTo("/pc/ocrPicOnce").size(), 8);
}

void TestHardSubtitleOcr::failures_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("video cannot be opened") << "missing.mp4" << "Hello" << QJsonObject() << true << 0 << 0
                                            << QStringList();
    // Tag and punctuation clean away to nothing, as in cleansTheLineText(), so the pair stays (0,
    // 0).
    QTest::newRow("nothing to look for") << "" << "{\\b1}...!" << QJsonObject() << true << 0 << 0
                                         << QStringList();
    // The range equals that of the "nowhere" row; the cleared flag and the single message are what
    // tell a failure apart from text that is not there.
    QTest::newRow("recogniser fails") << "" << "Hello" << QJsonObject{{"code", 500}, {"desc", "ocr down"}}
                                      << false << 0 << 1200 << QStringList{"ocr down"};
}

void TestHardSubtitleOcr::failures()
{
    QFETCH(QString, video);
    QFETCH(QString, line);
    QFETCH(QJsonObject, rule);
    if (!rule.isEmpty())
        m_service.setReply("/pc/ocrPicOnce", rule);
    // The flag is left alone where the search never starts.
    bool found = true;
    QStringList errors;
    const QPair<int, int> result =
        search(line, &found, &errors, video.isEmpty() ? QString() : m_dir.filePath(video));
    QTEST(found, "found");
    QTEST(result.first, "start");
    QTEST(result.second, "end");
    QTEST(errors, "errors");
}

QTEST_GUILESS_MAIN(TestHardSubtitleOcr)
#include "tst_hardsubtitleocr.moc"
