// The media information window: the summary from the library's JSON or XML report, the
// frame-duration box, the labels of a loaded clip, and the page without the library.

#include "Frames/video/videoinfopage.h"
#include "media/mediainfolist.h"
#include "tests/support/lavfimedia.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

// Drives a real VideoInfoPage from outside: a test builds a page, feeds it a typed rate, a report
// text or a generated clip, and reads the result back from child widgets found by object name. The
// report tests call the parsers directly and need no library, while the last two tests go through
// loadMediaFile with clips that ffmpeg makes in the shared temporary folder. Parsing does more
// than return the summary, since it also sets the rate box and the mode label, so those are
// checked after the returned text. The tests share nothing but that folder and do not depend on
// their order.
class TestVideoInfoPage : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Searches the whole widget tree below the page by object name. A renamed widget or a wrong
    // type gives a null pointer, which the callers here dereference, so the names must match the
    // page's.
    template <typename T>
    static T* child(QWidget* page, const char* name)
    {
        return page->findChild<T*>(QLatin1String(name));
    }

    static QString text(QWidget* page, const char* label) { return child<QLabel>(page, label)->text(); }

    static QString browserText(VideoInfoPage& page)
    {
        return page.findChild<QTextBrowser*>()->toPlainText();
    }

private slots:
    // Pins the state before any file is loaded: 1000 / 23.976 is 41.7, shown as 42, and the
    // stacked widget stands at index 0, which loadedClip later sees become 1.
    void freshPage()
    {
        VideoInfoPage page;
        QCOMPARE(child<QComboBox>(&page, "fpsCombo")->currentText(), QStringLiteral("23.976"));
        QCOMPARE(text(&page, "fpsDescLabel"), QStringLiteral("fps, the duration of a frame is 42 ms."));
        QCOMPARE(child<QStackedWidget>(&page, "mediaInfoStackedWidget")->currentIndex(), 0);
    }

    // The duration is 1000 / rate, rounded to the nearest whole number: 29.97 gives 33.4 and shows
    // 33, 59.94 gives 16.7 and shows 17. The rate 1000 is still accepted, while 1001, 0.5, an
    // empty text and letters all fall back to 40 ms, the duration at 25 frames a second.
    void frameDuration_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("ms");
        QTest::newRow("25") << "25" << 40;
        QTest::newRow("29.97") << "29.97" << 33;
        QTest::newRow("59.94") << "59.94" << 17;
        QTest::newRow("1000") << "1000" << 1;
        QTest::newRow("1001") << "1001" << 40;
        QTest::newRow("0.5") << "0.5" << 40;
        QTest::newRow("empty") << "" << 40;
        QTest::newRow("abc") << "abc" << 40;
    }
    void frameDuration()
    {
        QFETCH(QString, rate);
        QFETCH(int, ms);
        VideoInfoPage page;
        // The label is read straight after this call with no event loop in between, so the page
        // has to answer the edit at once.
        child<QComboBox>(&page, "fpsCombo")->setEditText(rate);
        QCOMPARE(text(&page, "fpsDescLabel"), QStringLiteral("fps, the duration of a frame is %1 ms.").arg(ms));
    }

    // The two scales treat their limits differently. A bit rate moves to the next unit only above
    // the limit, so 1024 stays in b/s and 1025 becomes 1Kb/s, whereas a size moves at the limit
    // itself, so 1024 is already 1.0K. The 4 GB row needs more than 32 bits.
    void summaryTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("rate 1048576") << "rate" << 1048576.0 << "1024Kb/s";
        QTest::newRow("rate 1048577") << "rate" << 1048577.0 << "1.0Mb/s";
        QTest::newRow("rate 1024") << "rate" << 1024.0 << "1024b/s";
        QTest::newRow("rate 1025") << "rate" << 1025.0 << "1Kb/s";
        QTest::newRow("size 1023") << "size" << 1023.0 << "1023";
        QTest::newRow("size 1024") << "size" << 1024.0 << "1.0K";
        QTest::newRow("size 1048576") << "size" << 1048576.0 << "1.0M";
        QTest::newRow("size 1073741824") << "size" << 1073741824.0 << "1.0G";
        QTest::newRow("size 4 GB") << "size" << 4294967296.0 << "4.0G";
        // 3723.045 is 3600 + 120 + 3 seconds and 45 ms. Parts that are zero are left out, so 60
        // shows no seconds and 0 gives an empty text; hours do not roll over into days, as 90000.5
        // shows with 25 hours.
        QTest::newRow("time 3723.045") << "time" << 3723.045 << "1Hour2Minute3Second45millisecond";
        QTest::newRow("time 60") << "time" << 60.0 << "1Minute";
        QTest::newRow("time 0") << "time" << 0.0 << "";
        QTest::newRow("time 25 hours") << "time" << 90000.5 << "25Hour500millisecond";
    }
    void summaryTexts()
    {
        QFETCH(QString, kind);
        QFETCH(double, value);
        QFETCH(QString, shown);
        VideoInfoPage page;
        // The values travel as double, which holds these whole numbers exactly, so the casts to
        // qint64 lose nothing.
        if (kind == QLatin1String("rate"))
            QCOMPARE(VideoInfoPage::bitRateText(qint64(value)), shown);
        else if (kind == QLatin1String("size"))
            QCOMPARE(VideoInfoPage::formatFileSize(qint64(value)), shown);
        else
            QCOMPARE(page.durationText(value), shown);
    }

    // The video track starts with a comma because it is pasted behind the audio track inside the
    // array; without it the report would not be valid JSON.
    void jsonReport_data()
    {
        QTest::addColumn<QString>("videoTrack");
        QTest::addColumn<QString>("mode");
        QTest::newRow("variable") << ",{\"@type\":\"Video\",\"FrameRate\":\"29.970\",\"FrameRate_Mode\":\"VFR\"}"
                                  << "Dynamic Frame Rate";
        QTest::newRow("constant") << ",{\"@type\":\"Video\",\"FrameRate\":\"29.970\",\"FrameRate_Mode\":\"CFR\"}"
                                  << "Fixed Frame Rate";
        QTest::newRow("no mode") << ",{\"@type\":\"Video\",\"FrameRate\":\"29.970\"}" << "";
    }
    void jsonReport()
    {
        QFETCH(QString, videoTrack);
        QFETCH(QString, mode);
        VideoInfoPage page;
        // A leftover text lets the "no mode" row prove that a report without the mode clears the
        // label and does not merely leave it alone.
        child<QLabel>(&page, "frameRateModeLabel")->setText(QStringLiteral("old"));
        const QString report = QStringLiteral(
                                   "{\"media\":{\"@ref\":\"/v/a.mp4\",\"track\":[{\"@type\":\"General\","
                                   "\"Format\":\"MPEG-4\",\"OverallBitRate\":\"1048577\",\"FileSize\":\"1024\","
                                   "\"Duration\":\"60.000\"},{\"@type\":\"Audio\",\"Format\":\"AAC\"}")
                               + videoTrack + QStringLiteral("]}}");
        // 1048577 lies one above the Mb/s limit, and the size is the 1.0K of formatFileSize with a
        // B added. The audio track's format does not reach the summary.
        QCOMPARE(page.parseJsonInfo(report),
                 QStringLiteral("/v/a.mp4\nFormat:MPEG-4\nOverallBitRate:1.0Mb/s\nFileSize:1.0KB\nTime:1Minute"));
        QCOMPARE(text(&page, "frameRateModeLabel"), mode);
        // The rate is kept as the report writes it, with its last zero.
        QCOMPARE(child<QComboBox>(&page, "fpsCombo")->currentText(), QStringLiteral("29.970"));
        // Text that is no JSON, and JSON whose media member is an array in place of an object,
        // both give an empty summary.
        QCOMPARE(page.parseJsonInfo(QStringLiteral("not json")), QString());
        QCOMPARE(page.parseJsonInfo(QStringLiteral("{\"media\":[]}")), QString());
    }

    // The elements carry a default namespace, so the parser must find them in spite of it. Unlike
    // the JSON summary, this one does not begin with the path, and the empty Duration leaves out
    // the time line.
    void xmlReportWithNamespace()
    {
        VideoInfoPage page;
        const QString report = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<MediaInfo xmlns=\"https://mediaarea.net/mediainfo\" version=\"2.0\">"
            "<media ref=\"/v/a.mp4\"><track type=\"General\"><Format>MPEG-4</Format><FileSize>2048</FileSize>"
            "<Duration></Duration><FrameRate>25.000</FrameRate></track>"
            "<track type=\"Video\"><FrameRate>50.000</FrameRate><FrameRate_Mode>CFR</FrameRate_Mode></track>"
            "</media></MediaInfo>");
        QCOMPARE(page.parseXmlInfo(report), QStringLiteral("Format:MPEG-4\nFileSize:2.0KB"));
        // Both tracks name a rate; the video track's 50.000 has to win over the general track's
        // 25.000, which also makes the frame duration 1000 / 50 = 20 ms.
        QCOMPARE(child<QComboBox>(&page, "fpsCombo")->currentText(), QStringLiteral("50.000"));
        QCOMPARE(text(&page, "frameRateModeLabel"), QStringLiteral("Fixed Frame Rate"));
        QCOMPARE(text(&page, "fpsDescLabel"), QStringLiteral("fps, the duration of a frame is 20 ms."));
        QCOMPARE(page.parseXmlInfo(QStringLiteral("<broken")), QString());
    }

    void loadedClip()
    {
        if (!MediaInfoList().isLoaded() || !mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
            QSKIP("the media-information library or ffmpeg is missing");
        // The space and the accented letter check that the file name survives the way to the
        // library and back into the first line of the browser.
        const QString clip = dir.filePath(QStringLiteral("clip é.mp4"));
        QVERIFY(makeLavfiMedia(clip, {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=3", "-f",
                                      "lavfi", "-i", "sine=duration=3", "-c:v", "libx264", "-c:a", "aac",
                                      "-shortest"}));
        const QString sound = dir.filePath(QStringLiteral("sound.wav"));
        QVERIFY(makeLavfiMedia(sound, {"-f", "lavfi", "-i", "sine=duration=1"}));
        VideoInfoPage page;
        page.loadMediaFile(clip);
        QCOMPARE(child<QStackedWidget>(&page, "mediaInfoStackedWidget")->currentIndex(), 1);
        const QStringList lines = browserText(page).split(QLatin1Char('\n'));
        QCOMPARE(lines.at(0), clip);
        QCOMPARE(lines.at(1), QStringLiteral("Format:MPEG-4"));
        QVERIFY(lines.at(2).startsWith(QLatin1String("OverallBitRate:")));
        QVERIFY(lines.at(3).startsWith(QLatin1String("FileSize:")) && lines.at(3).endsWith(QLatin1String("KB")));
        // Only the start is compared, because the container's duration may run some milliseconds
        // past three seconds.
        QVERIFY(lines.at(4).startsWith(QLatin1String("Time:3Second")));
        QVERIFY(browserText(page).contains(QLatin1String("====Detail information====")));
        QCOMPARE(child<QComboBox>(&page, "fpsCombo")->currentText(), QStringLiteral("25.000"));
        QCOMPARE(text(&page, "fpsDescLabel"), QStringLiteral("fps, the duration of a frame is 40 ms."));
        QCOMPARE(text(&page, "frameRateModeLabel"), QStringLiteral("Fixed Frame Rate"));
        QCOMPARE(text(&page, "scanTypeLabel"), QStringLiteral("Progressive"));
        QCOMPARE(text(&page, "videoResolutionLabel"), QStringLiteral("Video Resolution: 320x240"));

        // The sound file goes into the same page, so whatever the clip left behind must disappear:
        // its path, rate mode and scan type, with 0x0 as the size when there is no video.
        page.loadMediaFile(sound);
        QVERIFY(!browserText(page).contains(clip));
        QVERIFY(text(&page, "frameRateModeLabel").isEmpty());
        QVERIFY(text(&page, "scanTypeLabel").isEmpty());
        QCOMPARE(text(&page, "videoResolutionLabel"), QStringLiteral("Video Resolution: 0x0"));
    }

    void withoutTheLibrary()
    {
        if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
            QSKIP("ffmpeg is missing");
        const QString clip = dir.filePath(QStringLiteral("plain.mp4"));
        QVERIFY(makeLavfiMedia(clip, {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=1"}));
        // The second argument names a library that does not exist, so loading it fails even on a
        // machine that has the real one.
        VideoInfoPage page(nullptr, QStringLiteral("zorvue-hidden-mediainfo"));
        page.loadMediaFile(clip);
        // The text starts with a line break because the summary above the heading is empty. The
        // resolution is still right, so it must not depend on the library.
        QCOMPARE(browserText(page), QStringLiteral("\n====Detail information====\nUnable to load MediaInfo.dll"));
        QCOMPARE(text(&page, "videoResolutionLabel"), QStringLiteral("Video Resolution: 160x120"));
    }
};

QTEST_MAIN(TestVideoInfoPage)
#include "tst_videoinfopage.moc"
