// The player page: time labels, seek bar, clicks and keys, and the options it sets on libmpv.

#include "player/mpvwidget.h"
#include "player/player.h"
#include "player/playerutil.h"
#include "player/seekbar.h"
#include "recordingmpvapi.h"
#include "../support/lavfimedia.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace {

// File scope because a Qt message handler is a plain function pointer and cannot carry a capture.
// decryptionKey empties the list before each row.
QStringList messagesLogged;

// Passes nothing on to the handler it replaces, so messages stay off the test output while it is
// installed.
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    messagesLogged << message;
}

} // namespace

// Each test gets a new page whose libmpv calls end up in a recording. Tests feed properties in
// through the recording, drive the widget or the page, then compare labels, signals and recorded
// calls.
class TestPlayerPage : public QObject {
    Q_OBJECT

private:
    // Not owned here: the factory gives the object away and keeps this raw pointer. It dangles
    // between cleanup() and the next init(), so use it only while page exists.
    RecordingMpvApi* api = nullptr;
    std::unique_ptr<Player> page;

    MpvWidget* mpv() const { return page->mpvWidget(); }
    // Finds labels by object name and returns null when none matches, so renaming a label in the
    // page breaks these tests at the dereference.
    QLabel* label(const char* name) const { return page->findChild<QLabel*>(name); }

    // Plays the part of libmpv reporting a length, in seconds. The pushed value is delivered by
    // on_mpv_events(), so that call has to stand between the push and LoadFileInfo().
    void loadDuration(double seconds)
    {
        api->pushProperty("duration", seconds);
        mpv()->on_mpv_events();
        mpv()->LoadFileInfo();
    }

private slots:
    void init()
    {
        // Set just for the construction of the page and taken back right after it, because the
        // lambda holds this and overwrites api each time it runs.
        MpvApi::setFactory([this] {
            auto recording = std::make_unique<RecordingMpvApi>();
            // The pointer is taken before the return, which moves the object out and leaves
            // recording empty.
            api = recording.get();
            return recording;
        });
        page = std::make_unique<Player>();
        MpvApi::setFactory({});
        // Drops whatever the construction sent, so a test can compare the complete call list from
        // its own first action.
        api->calls.clear();
    }

    void cleanup() { page.reset(); }

    void formatTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        // The total picks the layout and the seconds fill it: 75 of 75 gives two-digit minutes, 5
        // of 30 gives a single 0 for the minutes, and 3725 of 4000 is 1 h, 2 min and 5 s.
        QTest::newRow("minutes") << 75 << 75 << "01:15";
        QTest::newRow("under a minute") << 5 << 30 << "0:05";
        QTest::newRow("hours") << 3725 << 4000 << "1:02:05";
    }

    void formatTime()
    {
        QFETCH(int, seconds);
        QFETCH(int, total);
        QFETCH(QString, text);
        QCOMPARE(PlayerUtil::formatTime(seconds, total), text);
    }

    void isValidUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("url");
        QTest::newRow("http") << "http://host/a" << true;
        QTest::newRow("upper case") << "HTTPS://host/a" << true;
        // A single letter before the colon is refused as a scheme, since a Windows drive letter
        // looks the same.
        QTest::newRow("one letter") << "c://a" << false;
        QTest::newRow("path") << "/home/a.mp4" << false;
    }

    void isValidUrl()
    {
        QFETCH(QString, text);
        QFETCH(bool, url);
        QCOMPARE(PlayerUtil::isValidUrl(text), url);
    }

    void startedFileIsHeldPaused()
    {
        mpv()->setPlayState(Mpv::Started);
        // Compares the entire list, so order and number both count: playback is released, paused
        // again, and then put exactly at 0. An additional call on start fails here too.
        QCOMPARE(api->calls, (QList<QStringList>{{"prop-async", "pause", "0"},
                                                 {"prop-async", "pause", "1"},
                                                 {"async", "seek", "0", "absolute+exact"}}));
        QVERIFY(page->findChild<SeekBar*>("seekBar")->isEnabled());
    }

    // A length of 0 must not be divided by or announced: the position still shows as 0:07, the
    // seek bar stays at 0, the remaining label hides and totalTime is not emitted. The speed of 2
    // set beforehand has to read 1.0 afterwards.
    void zeroDuration()
    {
        mpv()->setPlayState(Mpv::Started);
        mpv()->Speed(2);
        QSignalSpy totals(page.get(), &Player::totalTime);
        api->calls.clear();
        loadDuration(0);
        mpv()->setTime(7);
        QCOMPARE(label("durationLabel")->text(), QString("0:07"));
        QVERIFY(label("remainingLabel")->isHidden());
        QCOMPARE(page->findChild<SeekBar*>("seekBar")->value(), 0);
        QVERIFY(totals.isEmpty());
        QCOMPARE(mpv()->getSpeed(), 1.0);
    }

    // Without a length and a picture the player nudges playback once to read them again; a
    // length that arrives before the nudge leaves the player where the user put it.
    void nudgeOnlyWhileTheLengthIsUnknown_data()
    {
        QTest::addColumn<double>("laterLength");
        QTest::addColumn<bool>("nudged");
        QTest::newRow("length still unknown") << 0.0 << true;
        QTest::newRow("length arrived") << 3.0 << false;
    }

    void nudgeOnlyWhileTheLengthIsUnknown()
    {
        QFETCH(double, laterLength);
        QFETCH(bool, nudged);
        mpv()->setPlayState(Mpv::Started);
        loadDuration(0);
        // The second reading comes before the wait below, so a nudge already pending from the
        // unknown length has to be dropped.
        if (laterLength > 0)
            loadDuration(laterLength);
        mpv()->setPlayState(Mpv::Paused);
        // Starting a file sends pause 0 itself, as startedFileIsHeldPaused shows. Without this
        // clear, the last check would find that call and take it for the nudge.
        api->calls.clear();
        // The nudge comes from a timer, so the event loop must run; both of its calls have to
        // arrive within these 700 ms.
        QTest::qWait(700);
        QCOMPARE(api->calls.contains(QStringList{"async", "cycle", "pause"}), nudged);
        QCOMPARE(api->calls.contains(QStringList{"prop-async", "pause", "0"}), nudged);
    }

    void remainingLabel_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("text");
        QTest::newRow("normal") << 1.0 << "1:30:00";
        QTest::newRow("double") << 2.0 << "1:30:00  (45:00)";
        QTest::newRow("refused, zero") << 0.0 << "1:30:00";
    }

    // 5400 s is 1:30:00, and at double speed 5400 / 2 = 2700 s adds 45:00 in brackets. A speed of
    // 0 is refused, so the label reads as at normal speed. The label keeps showing the full length
    // although the position is 60 s.
    void remainingLabel()
    {
        QFETCH(double, speed);
        QFETCH(QString, text);
        QSignalSpy totals(page.get(), &Player::totalTime);
        loadDuration(5400);
        mpv()->setSpeed(speed);
        page->SetRemainingLabels(60);
        QCOMPARE(label("remainingLabel")->text(), text);
        // The position takes its layout from the total: 60 s shows an hour digit because the file
        // is longer than an hour.
        QCOMPARE(label("durationLabel")->text(), QString("0:01:00"));
        // The signal carries milliseconds, 5400 * 1000. Using value() instead of at() makes a
        // missing signal fail the comparison as 0 rather than read past the list.
        QCOMPARE(totals.value(0).value(0).toLongLong(), qint64(5400000));
    }

    // With forwarding on, Escape arrives through its own signal and stays out of keyPress, while
    // other keys go out as text with their modifiers.
    void escapeIsNeverForwarded()
    {
        page->setKeyForwarding(true);
        QSignalSpy keys(page.get(), &Player::keyPress);
        QSignalSpy escapes(page.get(), &Player::escape);
        QTest::keyClick(page.get(), Qt::Key_Escape);
        QTest::keyClick(page.get(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(escapes.size(), 1);
        QStringList texts;
        for (const QList<QVariant>& arguments : keys)
            texts << arguments.at(0).toString();
        QVERIFY(!texts.contains("Esc"));
        QCOMPARE(texts.last(), QString("Ctrl+Right"));
        page->setKeyForwarding(false);
        QTest::keyClick(page.get(), Qt::Key_Right);
        // texts holds the number of keys forwarded before the switch, so equal sizes mean the last
        // key was not forwarded.
        QCOMPARE(keys.size(), texts.size());
    }

    void singleAndDoubleClicks()
    {
        page->resize(640, 400);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QSignalSpy clicks(page.get(), &Player::clicked);
        QSignalSpy doubles(page.get(), &Player::doubleClicked);
        QTest::mousePress(page.get(), Qt::LeftButton, {}, QPoint(20, 20));
        // A press cannot count as a click yet, because a second one may still turn it into a
        // double click. The signal follows once the double click interval has run out.
        QVERIFY(clicks.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(clicks.size(), 1, QApplication::doubleClickInterval() + 1000);
        QCOMPARE(clicks.at(0).at(0).toPoint(), QPoint(20, 20));
        QTest::mousePress(page.get(), Qt::LeftButton, {}, QPoint(30, 30));
        QTest::mouseDClick(page.get(), Qt::LeftButton, {}, QPoint(30, 30));
        // Outlasts the interval, so a single click still pending from the first press would show
        // up in the count, which must stay at the 1 from above.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QCOMPARE(doubles.size(), 1);
        QCOMPARE(clicks.size(), 1);
    }

    // Ticks are given in seconds and become slider values on a later setTracking() with a nonzero
    // length. A length of 0 keeps the old total of 100 and converts nothing; 200 then puts the
    // tick at 50 / 200 * 1000000 = 250000.
    void seekBarTicks()
    {
        SeekBar bar;
        bar.setRange(0, 1000000);
        bar.setTracking(100);
        bar.setTicks({50});
        QVERIFY(!bar.ticksReady());
        bar.setTracking(0);
        QCOMPARE(bar.totalTime(), 100);
        QVERIFY(!bar.ticksReady());
        bar.setTracking(200);
        QVERIFY(bar.ticksReady());
        QCOMPARE(bar.ticks(), (QList<int>{250000}));
    }

    void seekBarPaintsChapterTicks_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("durationReads");
        QTest::newRow("once") << true << 1;
        // The file information is read again, with the same duration, on later notifications.
        QTest::newRow("read twice") << true << 2;
        QTest::newRow("before the first start") << false << 1;
    }

    void seekBarPaintsChapterTicks()
    {
        QFETCH(bool, started);
        QFETCH(int, durationReads);
        api->pushPropertyNode("chapter-list", QVariantList{QVariantMap{{"title", "a"}, {"time", 2.7}},
                                                            QVariantMap{{"time", 5.0}}});
        mpv()->on_mpv_events();
        if (started)
            mpv()->setPlayState(Mpv::Started);
        for (int i = 0; i < durationReads; ++i)
            loadDuration(10);
        auto* bar = page->findChild<SeekBar*>("seekBar");
        // Chapter times are cut to whole seconds: 2.7 becomes 2, and 2 / 10 * 1000000 is 200000,
        // not 270000. A second reading of the duration must not scale the converted values again.
        QCOMPARE(bar->ticks(), (QList<int>{200000, 500000}));
        page->resize(600, 400);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        const QImage picture = bar->grab().toImage();
        const int y = picture.height() / 2;
        const QColor tick(190, 190, 190);
        for (int value : {200000, 500000}) {
            const int x = QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), value,
                                                          bar->width());
            // The ticks are known in all rows, but they are painted only after a start. Testing
            // the top row as well as the middle shows that the mark reaches the upper edge.
            QCOMPARE(picture.pixelColor(x, y) == tick, started);
            QCOMPARE(picture.pixelColor(x, 0) == tick, started);
        }
        // Halfway between the two ticks, this guards against a bar that has the tick colour all
        // over.
        const int between = QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), 350000,
                                                            bar->width());
        QVERIFY(picture.pixelColor(between, y) != tick);
    }

    void seekBarHoverTip()
    {
        SeekBar bar;
        bar.setRange(0, 1000000);
        bar.resize(1000, 20);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.setTracking(100);
        // Half of a bar 1000 wide stands for half of 100 s, hence 00:50 below.
        const QPoint middle(500, 10);
        QCursor::setPos(bar.mapToGlobal(middle));
        QMouseEvent move(QEvent::MouseMove, middle, bar.mapToGlobal(middle), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // Sent by hand, so the test does not depend on the platform producing a move event from
        // the cursor change. The tip may take a moment, so its text is polled.
        QApplication::sendEvent(&bar, &move);
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QString("00:50"), 2000);
    }

    void hardwareDecoding()
    {
        page->setHardwareDecoding(true);
        page->setHardwareDecoding(false);
        // callsOf() strips the leading call name, so entries hold just option and value. Switching
        // off restores the default of libmpv instead of forcing a value.
        QCOMPARE(api->callsOf("option"),
                 (QList<QStringList>{{"hwdec", "auto-safe"}, {"hwdec", "default"}}));
    }

    void decryptionKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<QStringList>>("options");
        const QString hex = "00112233445566778899aabbccddeeff";
        QTest::newRow("hex") << hex << true
                             << QList<QStringList>{{"demuxer-lavf-o", "decryption_key=" + hex}};
        // A comma separates entries in this option, so such a key must be refused whole, with no
        // option set.
        QTest::newRow("option list injection") << "00,decryption_key=11" << false
                                               << QList<QStringList>{};
        QTest::newRow("words") << "secret-passphrase" << false << QList<QStringList>{};
        // No key clears the one of an earlier file.
        QTest::newRow("empty") << "" << true << QList<QStringList>{{"demuxer-lavf-o", ""}};
    }

    void decryptionKey()
    {
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        QFETCH(QList<QStringList>, options);
        messagesLogged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
        const bool result = page->setDecryptionKey(key);
        // Put back before the comparisons, since a failing QCOMPARE returns at once and would
        // leave the recorder installed for later tests.
        qInstallMessageHandler(previous);
        QCOMPARE(result, accepted);
        QCOMPARE(api->callsOf("option"), options);
        // A line contains the empty text in any case, so the check that the key stays out of the
        // log makes sense only for a real key.
        if (!key.isEmpty()) {
            for (const QString& line : messagesLogged)
                QVERIFY2(!line.contains(key), qPrintable(line));
        }
    }

    void watermarkGraphEscapesBothLevels()
    {
        QCOMPARE(Player::watermarkGraph(QString()), QString("[vid1]drawtext=text=''[vo]"));
        const QString graph = Player::watermarkGraph("O'Brien: a,b [x]; \\");
        // The text is escaped once as an option value and again for the graph. A colon needs the
        // first level, whose backslash is then doubled, giving two before it; a comma, bracket or
        // semicolon needs just the second and gets one; a quote ends up with three, and a
        // backslash becomes four.
        QVERIFY(graph.startsWith(
            "[vid1]drawtext=text=O\\\\\\'Brien\\\\: a\\,b \\[x\\]\\; \\\\\\\\:expansion=none:"));
        QVERIFY(graph.contains(":font='Noto Sans CJK SC':"));
        // The comma inside mod() is escaped too, otherwise the graph parser would end the filter
        // there.
        QVERIFY(graph.endsWith(":y=mod(t*10*H/W\\,H)[vo]"));
    }

    // libmpv plays the sound by its own track choice while the graph has no audio output; a
    // graph naming the audio track would stop a keyed file without sound from opening at all.
    void watermarkFiltersOnlyThePicture_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("name") << "Ann (42)";
    }

    void watermarkFiltersOnlyThePicture()
    {
        QFETCH(QString, text);
        page->setWatermarkText(text);
        const QList<QStringList> options = api->callsOf("option");
        QCOMPARE(options.size(), 1);
        QCOMPARE(options.first().first(), QString("lavfi-complex"));
        const QString graph = options.first().last();
        QVERIFY(graph.startsWith("[vid1]"));
        QVERIFY(graph.endsWith("[vo]"));
        QVERIFY(!graph.contains("[aid"));
        QVERIFY(!graph.contains("[ao]"));
    }

    // The graph parser of ffmpeg is the one libmpv hands "lavfi-complex" to: the escaped text
    // must draw exactly what a text file with the same characters draws.
    void watermarkDrawsTextAsTyped()
    {
        if (!mediaToolsPresent({"ffmpeg"}))
            QSKIP("ffmpeg is not installed");
        const QTemporaryDir dir;
        // Mixes characters special to either level with non-ASCII text and a %{pts} sequence,
        // which drawtext would replace by a time if expansion were on.
        const QString name = QString::fromUtf8("O'Brien: 50%{pts} [x]; y,z \xe5\xbc\xa0\xe4\xb8\x89");
        QFile textFile(dir.filePath("name.txt"));
        QVERIFY(textFile.open(QIODevice::WriteOnly));
        textFile.write(name.toUtf8());
        // Flushes the buffered text to disk before ffmpeg reads the file.
        textFile.close();
        const auto frameMd5 = [&dir](const QString& graph) {
            const QString out = dir.filePath("frame.md5");
            QString filter = graph;
            // The label of the video track is one libmpv provides; the ffmpeg tool names its first
            // input differently.
            filter.replace("[vid1]", "[0:v]");
            const bool made = makeLavfiMedia(out, {"-f", "lavfi", "-i", "color=c=gray:s=320x240:d=1",
                                                   "-filter_complex", filter, "-map", "[vo]",
                                                   "-frames:v", "1", "-f", "md5"});
            QFile file(out);
            // An empty result stands for failure, which is why the caller checks drawn first: two
            // failed runs would otherwise compare equal.
            return made && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QString reference = Player::watermarkGraph("x");
        // The letter x needs no escaping, so it appears literally and can be swapped for the file.
        // All other drawing options stay the same in both graphs.
        reference.replace("text=x:", "textfile=" + dir.filePath("name.txt") + ":");
        const QByteArray drawn = frameMd5(Player::watermarkGraph(name));
        QVERIFY(!drawn.isEmpty());
        QCOMPARE(drawn, frameMd5(reference));
        // Proves that the text is visible in the hashed frame; without it, two frames with nothing
        // drawn would pass.
        QVERIFY(drawn != frameMd5(Player::watermarkGraph(" ")));
    }

    void clearFilterGraph()
    {
        page->clearFilterGraph();
        QCOMPARE(api->callsOf("option"), (QList<QStringList>{{"lavfi-complex", ""}}));
    }

    void wheelChangesVolume()
    {
        mpv()->setVolume(298);
        // An angle delta of 120 is one notch of an ordinary wheel. From 298 it must end at exactly
        // 300, and the last call is checked because setVolume() above may record its own.
        QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page.get(), &up);
        QCOMPARE(api->calls.last(), (QStringList{"option", "volume", "300"}));
    }
};

// Supplies the application object the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestPlayerPage)
#include "tst_playerpage.moc"
