// The audio strip with the real tools: which files go straight to the waveform tool and which
// are extracted first, the order of its signals, every way a run can fail, stale runs, and its
// scale, selection and painting.
#include "core/common_paths.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/messagelog.h"
#include "timeline/audiowaveformrenderer.h"
#include "timeline/audiowaveformwidget.h"
#include "timelinetesting.h"

#include <QPainter>
#include <QtTest>

namespace {
// An upper limit for one run of the real tools; a wait ends as soon as the result arrives.
constexpr int runTimeoutMs = 60000;

// Sends a move with the left button held, straight to the widget. The position may lie outside it,
// as it does when a real drag leaves the widget.
void sendMove(QWidget* widget, const QPoint& pos)
{
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Writes an executable shell script.
bool writeScript(const QString& path, const QByteArray& body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\n" + body + "\n");
    // The file is closed before it is run, since Linux refuses to execute a file that is still
    // open for writing.
    file.close();
    // The owner's execute bit is added to the existing permissions; without it the script could
    // not be started.
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}
}

class TestAudioWaveformWidget : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The search path with our waveform tool in front. Fixed once in initTestCase, it is the base
    // to which each test returns.
    QByteArray m_path;
    QString m_sine;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A folder of stand-in tools put first on the search path for one test.
    void useFakeTool(const QString& name, const QByteArray& body)
    {
        // The hash of the script's text names the folder, so different scripts do not overwrite
        // each other.
        const QString folder = path("fake_" + QString::number(qHash(body)));
        QDir().mkpath(folder);
        QVERIFY(writeScript(folder + "/" + name, body));
        qputenv("PATH", QFile::encodeName(folder) + ":" + m_path);
    }

    // The count is checked first because QSignalSpy::wait() reacts to signals that arrive after it
    // is called; a result already delivered would otherwise cost the full timeout.
    static bool waitForResult(QSignalSpy& created)
    {
        return created.count() > 0 || created.wait(runTimeoutMs);
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class.
        if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
            QSKIP("ffmpeg and ffprobe are needed");
        // Our waveform tool is built beside the program, not beside the tests.
        m_path = QFile::encodeName(QCoreApplication::applicationDirPath() + "/../bin") + ":"
            + qgetenv("PATH");
        // Set before the lookup below, so that the tool beside the program can be found.
        qputenv("PATH", m_path);
        if (Common::toolPath("audiowaveform").isEmpty())
            QSKIP("audiowaveform is not built");
        // The program makes its temporary folder at start-up.
        QVERIFY(QDir().mkpath(Common::tempPath()));
        // A tone of 3 s that the tests use directly or as the sound of other media. The expected
        // media duration of 3000 comes from here.
        m_sine = path("sine.wav");
        QVERIFY(makeLavfiMedia(m_sine, {"-f", "lavfi", "-i", "sine=frequency=440:duration=3"}));
    }

    // Runs before each test and each data row, so a path changed by the previous one is undone
    // even if that one failed.
    void init()
    {
        qputenv("PATH", m_path);
    }

    // The mixed capitals check that the suffix is compared without regard to case.
    void audioFilesGoStraightToTheTool_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("mp3") << "a.mp3";
        QTest::newRow("MP3") << "b.MP3";
        QTest::newRow("WAV") << "c.WAV";
        QTest::newRow("flac") << "d.flac";
        QTest::newRow("ogg") << "e.Ogg";
    }

    void audioFilesGoStraightToTheTool()
    {
        QFETCH(QString, name);
        const QString file = path(name);
        const QString format = QFileInfo(name).suffix().toLower();
        QVERIFY(makeLavfiMedia(file, {"-i", m_sine, "-f", format == "ogg" ? "ogg" : format}));
        AudioWaveformWidget strip;
        // The signals write to one list, which fixes their order as well as their content. Each
        // entry also takes the source file at the moment of the signal.
        QStringList events;
        connect(&strip, &AudioWaveformWidget::setDuration, this,
                [&](int ms) { events << QString("duration %1").arg(ms); });
        connect(&strip, &AudioWaveformWidget::showFileChanged, this,
                [&] { events << "shown '" + strip.sourceFile() + "'"; });
        connect(&strip, &AudioWaveformWidget::waveformCreated, this, [&](bool loaded) {
            events << QString("created %1 '%2'").arg(loaded).arg(strip.sourceFile());
        });
        QSignalSpy created(&strip, &AudioWaveformWidget::waveformCreated);
        strip.loadFile(file);
        QVERIFY(waitForResult(created));
        const QString native = QDir::toNativeSeparators(file);
        // The source file is still empty when showFileChanged arrives and is set by the time of
        // waveformCreated. The announced duration is 60000 although the sound lasts 3 s, so it is
        // not the media duration.
        QCOMPARE(events, (QStringList{"duration 60000", "shown ''", "created 1 '" + native + "'"}));
        // The audio file is the input itself, which shows that nothing was extracted.
        QCOMPARE(strip.audioFile(), native);
        // Encoders may pad the sound, so the length is compared with a tolerance of 100 ms.
        QVERIFY(std::abs(strip.mediaDuration() - 3000) < 100);
        QVERIFY(strip.isWaveformLoaded());
        QVERIFY(!strip.isRunning());
        QVERIFY(strip.renderer()->dataFile().contains("/waves_"));
        // 44100 is the rate of the generated tone. An extracted file would have 16000, as the next
        // test expects.
        QCOMPARE(strip.renderer()->data().sampleRate(), 44100);
    }

    // The index counts all streams of the file, not just the audio ones. In the mp4 the video is
    // stream 0, so the sound is 1; with eight audio streams the first, 0, is taken.
    void videoAndOtherAudioAreExtractedFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<int>("audioIndex");
        QTest::newRow("m4a") << "a.m4a" << QStringList{"-i", m_sine} << 0;
        QTest::newRow("mp4") << "b.MP4"
                             << QStringList{"-f", "lavfi", "-i", "testsrc2=size=64x48:duration=3",
                                            "-i", m_sine, "-map", "0:v", "-map", "1:a", "-f", "mp4"}
                             << 1;
        QTest::newRow("eight audio streams") << "c.mkv"
                                             << QStringList{"-i", m_sine, "-map", "0:a", "-map", "0:a", "-map", "0:a",
                                                            "-map", "0:a", "-map", "0:a", "-map", "0:a", "-map", "0:a",
                                                            "-map", "0:a", "-c:a", "flac"}
                                             << 0;
    }

    void videoAndOtherAudioAreExtractedFirst()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, input);
        QFETCH(int, audioIndex);
        const QString file = path(name);
        QVERIFY(makeLavfiMedia(file, input));
        AudioWaveformWidget strip;
        QStringList events;
        connect(&strip, &AudioWaveformWidget::setDuration, this,
                [&](int ms) { events << QString("duration %1").arg(ms); });
        connect(&strip, &AudioWaveformWidget::showFileChanged, this, [&] { events << "shown"; });
        QSignalSpy created(&strip, &AudioWaveformWidget::waveformCreated);
        // The log has to exist before the load starts, because the command line is read from the
        // messages written during the run.
        MessageLog log;
        strip.loadFile(file);
        QVERIFY(waitForResult(created));
        QCOMPARE(created.first().first().toBool(), true);
        QCOMPARE(events, (QStringList{"duration 60000", "shown"}));
        QCOMPARE(strip.sourceFile(), QDir::toNativeSeparators(file));
        // The strip now works on a temporary FLAC file while its source file remains the video.
        const QString flac = strip.audioFile();
        QVERIFY(flac.startsWith(QDir::toNativeSeparators(Common::tempPath() + "/temp_audio_")));
        QVERIFY(flac.endsWith(".flac"));
        // The arguments are compared as one string, so their order counts too. For the mp4 the map
        // argument is "0:1".
        const QString arguments = QStringList{"-i", file, "-vn", "-acodec", "flac", "-ar", "16000",
                                              "-map", QString("0:%1").arg(audioIndex), "-ac", "1",
                                              "-y", flac}.join(' ');
        const QStringList& lines = log.lines();
        // Matching the end of a line leaves open which folder ffmpeg was found in and what
        // precedes the command.
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [&](const QString& line) { return line.endsWith("/ffmpeg " + arguments); }),
                 qPrintable(lines.join('\n')));
        // The rate given by "-ar 16000" proves that the waveform was made from the extracted file.
        QCOMPARE(strip.renderer()->data().sampleRate(), 16000);
    }

    // However a run fails, the strip must send waveformCreated(false) exactly once and end idle,
    // without a source file.
    void failuresReportFalse_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QByteArray>("script"); // empty: the tool is missing
        QTest::addColumn<QString>("file");
        QTest::newRow("no waveform tool") << "audiowaveform" << QByteArray() << "sine.wav";
        QTest::newRow("waveform tool fails") << "audiowaveform" << QByteArray("exit 2") << "sine.wav";
        // The shell kills itself, so the process ends by a signal and not with an exit code.
        QTest::newRow("waveform tool crashes") << "audiowaveform" << QByteArray("kill -9 $$") << "sine.wav";
        // This script exits with 0 after writing to its fourth argument, so a good exit code is
        // not enough: the data file has to load as well.
        QTest::newRow("waveform tool writes garbage")
            << "audiowaveform" << QByteArray("echo garbage > \"$4\"; echo more garbage") << "sine.wav";
        QTest::newRow("extraction fails") << "ffmpeg" << QByteArray("exit 1") << "video.mp4";
        // No tool is replaced in this row; the video simply has no sound to extract.
        QTest::newRow("no audio stream") << "" << QByteArray() << "silent.mp4";
    }

    void failuresReportFalse()
    {
        QFETCH(QString, tool);
        QFETCH(QByteArray, script);
        QFETCH(QString, file);
        // The media are made when first needed and shared by the later rows. This must come before
        // PATH is changed, since it needs the real ffmpeg.
        QVERIFY(QFileInfo::exists(path("video.mp4"))
                || makeLavfiMedia(path("video.mp4"), {"-f", "lavfi", "-i", "testsrc2=size=64x48:duration=2",
                                                      "-i", m_sine, "-shortest"}));
        QVERIFY(QFileInfo::exists(path("silent.mp4"))
                || makeLavfiMedia(path("silent.mp4"), {"-f", "lavfi", "-i", "testsrc2=size=64x48:duration=2"}));
        // A reduced path leaves out the folder of our waveform tool.
        if (tool == "audiowaveform" && script.isEmpty())
            qputenv("PATH", "/usr/bin:/bin");
        else if (!script.isEmpty())
            useFakeTool(tool, script);
        AudioWaveformWidget strip;
        QSignalSpy created(&strip, &AudioWaveformWidget::waveformCreated);
        strip.loadFile(path(file));
        QVERIFY(waitForResult(created));
        QCOMPARE(created.count(), 1);
        QCOMPARE(created.first().first().toBool(), false);
        QVERIFY(!strip.isWaveformLoaded());
        QVERIFY(!strip.isRunning());
        QCOMPARE(strip.sourceFile(), QString());
        // Leaves time for a second, late signal, which the count below would reveal.
        QTest::qWait(100);
        QCOMPARE(created.count(), 1);
    }

    void aFileThatVanishesReportsFalse()
    {
        const QString file = path("vanishing.mp4");
        QVERIFY(makeLavfiMedia(file, {"-i", m_sine}));
        AudioWaveformWidget strip;
        QSignalSpy created(&strip, &AudioWaveformWidget::waveformCreated);
        strip.loadFile(file);
        // The file goes away as soon as loadFile returns, while the run is still waiting for the
        // event loop. The strip must still answer with false and not stay running.
        QFile::remove(file);
        QVERIFY(waitForResult(created));
        QCOMPARE(created.first().first().toBool(), false);
        QVERIFY(!strip.isRunning());
    }

    // These are not failures: for something that is not media the strip sends no signal at all,
    // not even false.
    void otherFilesAreIgnored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("folder") << "folder.mp4";
        QTest::newRow("picture") << "picture.png";
        QTest::newRow("text") << "notes.txt";
    }

    void otherFilesAreIgnored()
    {
        QFETCH(QString, name);
        const QString file = path(name);
        // Each kind is made for real, so the strip meets an actual folder, picture or text. For
        // the text, "sh -c" receives the path as $0.
        if (name.startsWith("folder"))
            QVERIFY(QDir().mkpath(file));
        else if (name.endsWith(".png"))
            QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(file));
        else
            QVERIFY(Common::runProcess("/bin/sh", {"-c", "echo text > \"$0\"", file}, 5000).isEmpty());
        AudioWaveformWidget strip;
        QSignalSpy created(&strip, &AudioWaveformWidget::waveformCreated);
        QSignalSpy duration(&strip, &AudioWaveformWidget::setDuration);
        strip.loadFile(file);
        // Waits for the strip to become idle first, then a little longer for signals still on
        // their way.
        QTRY_VERIFY(!strip.isRunning());
        QTest::qWait(50);
        QCOMPARE(created.count(), 0);
        QCOMPARE(duration.count(), 0);
    }

    // The result of a replaced run must not be reported or overwrite the newer one.
    void aSecondLoadDropsTheFirstRun()
    {
        // Two minutes of sound keep the first job busy long enough to be overtaken.
        const QString longer = path("longer.wav");
        QVERIFY(makeLavfiMedia(longer, {"-f", "lavfi", "-i", "sine=frequency=220:duration=120"}));
        AudioWaveformWidget strip;
        QSignalSpy created(&strip, &AudioWaveformWidget::waveformCreated);
        QSignalSpy duration(&strip, &AudioWaveformWidget::setDuration);
        strip.loadFile(longer);
        QTRY_VERIFY(duration.count() == 1); // the first run's waveform job is now at work
        strip.loadFile(m_sine);
        QVERIFY(waitForResult(created));
        // Gives a late result of the first run time to show itself in the count.
        QTest::qWait(300);
        QCOMPARE(created.count(), 1);
        QCOMPARE(created.first().first().toBool(), true);
        QCOMPARE(strip.sourceFile(), QDir::toNativeSeparators(m_sine));
        // 3000 ms is the second file; the first would give 120000.
        QVERIFY(std::abs(strip.mediaDuration() - 3000) < 100);
        QVERIFY(!strip.isRunning());
    }

    // A reset stops the run at once and silently: no waveformCreated(false) follows, unlike after
    // a failure.
    void resetDropsTheRunningJob()
    {
        AudioWaveformWidget strip;
        QSignalSpy created(&strip, &AudioWaveformWidget::waveformCreated);
        strip.loadFile(m_sine);
        strip.resetWaveform();
        QVERIFY(!strip.isRunning());
        QTest::qWait(500);
        QCOMPARE(created.count(), 0);
    }

    void scaleAndDurationSetTheWidth()
    {
        AudioWaveformWidget strip;
        strip.setAxisDuration(60000);
        // 60 s at the default 50 pixels a second.
        QCOMPARE(strip.width(), 3000);
        // A change of 0.005 is ignored and the scale stays exactly 50.
        strip.setHScale(50.005f);
        QCOMPARE(strip.hScale(), 50.0f);
        strip.setHScale(20);
        QCOMPARE(strip.width(), 1200);
        // The renderer must have the strip's scale, or the drawn columns would not match the
        // width.
        QCOMPARE(strip.renderer()->hScale(), 20.0f);
        // A duration of zero is valid and gives an empty strip.
        strip.setAxisDuration(0);
        QCOMPARE(strip.width(), 0);
    }

    // Qt keeps the old width for a fixed width of QWIDGETSIZE_MAX itself.
    void hugeWidthIsClamped()
    {
        AudioWaveformWidget strip;
        // An ordinary width of 500 comes first, so a width that was kept by mistake could not pass
        // for the clamped one.
        strip.setAxisDuration(10000);
        // Has to precede the call that warns; the test fails if the message does not come.
        // 400000000 ms at 50 pixels a second are 20000000 pixels, held at one below
        // QWIDGETSIZE_MAX.
        QTest::ignoreMessage(QtWarningMsg, "Timeline width 20000000 clamped to 16777214");
        strip.setAxisDuration(400000000);
        QCOMPARE(strip.width(), 16777214);
    }

    // The strip is 500 pixels wide, 20 ms each. The press at 100 and the release report through
    // rangeSelectd, the two moves through rangeChanged. Column 900 is held at 499, which is 9980
    // ms.
    void mouseSelectsARange()
    {
        AudioWaveformWidget strip;
        strip.setAxisDuration(10000);
        strip.setFixedHeight(50);
        QSignalSpy selected(&strip, &AudioWaveformWidget::rangeSelectd);
        QSignalSpy changed(&strip, &AudioWaveformWidget::rangeChanged);
        QTest::mousePress(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
        sendMove(&strip, QPoint(40, 20));
        sendMove(&strip, QPoint(900, 20)); // past the strip: its last column
        QTest::mouseRelease(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(900, 20));
        QCOMPARE(selected.count(), 2);
        QCOMPARE(selected.at(0), (QList<QVariant>{2000, 2000}));
        QCOMPARE(selected.at(1), (QList<QVariant>{2000, 9980}));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(strip.selectedTimeRange(), (QPair<int, int>(2000, 9980)));
        QCOMPARE(strip.selectedPixelRange(), (QPair<int, int>(100, 499)));
    }

    // A release reports the selection as it stands; its own position, 300, does not alter it.
    void releaseWithoutPressReportsTheSelection()
    {
        AudioWaveformWidget strip;
        strip.setAxisDuration(10000);
        // The range is given backwards on purpose. selectedTimeRange() returns it in order, 200 to
        // 1000, while the signal keeps the order as set, 1000 then 200.
        strip.setSelectedPixelRange({50, 10});
        QCOMPARE(strip.selectedTimeRange(), (QPair<int, int>(200, 1000)));
        QSignalSpy selected(&strip, &AudioWaveformWidget::rangeSelectd);
        QTest::mouseRelease(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(300, 20));
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first(), (QList<QVariant>{1000, 200}));
    }

    void selectionBandIsTheInverseOfTheBackground()
    {
        QVERIFY(writeWaveform(path("band.dat"), 200, [](int) { return qMakePair(qint16(0), qint16(0)); }));
        AudioWaveformWidget strip;
        // 4000 ms make 200 columns, one for each point of the data file.
        strip.setAxisDuration(4000);
        strip.setFixedHeight(50);
        strip.setTrackColors(0);
        QVERIFY(strip.renderer()->load(path("band.dat")));
        strip.setSelectedPixelRange({20, 40});
        // The play time of 1000 ms is column 50, outside the selection from 20 to 40, so the play
        // line is seen in its own colour.
        strip.setPlayTime(1000);
        QImage image(strip.size(), QImage::Format_RGB32);
        strip.render(&image);
        QCOMPARE(image.pixelColor(5, 10), QColor("#227349"));
        // y = 10 is above the silent waveform and shows background, inverted channel by channel:
        // #227349 becomes dd, 8c, b6. At y = 25 the same is checked for the pen.
        QCOMPARE(image.pixelColor(25, 10), QColor(0xdd, 0x8c, 0xb6));
        QCOMPARE(image.pixelColor(5, 25), QColor("#19ff8e"));
        QCOMPARE(image.pixelColor(25, 25), QColor(0xe6, 0x00, 0x71));
        QCOMPARE(image.pixelColor(50, 0), QColor("#f914d4"));
    }

    void trackKindsSetTheColours_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("pen");
        QTest::newRow("sound track") << 0 << "#227349" << "#19ff8e";
        QTest::newRow("music") << 1 << "#353260" << "#655dc4";
        QTest::newRow("voice") << 2 << "#353260" << "#655dc4";
        QTest::newRow("standby") << 3 << "#000000" << "#d2deec";
        QTest::newRow("other keeps") << 9 << "#000000" << "#d2deec";
    }

    void trackKindsSetTheColours()
    {
        QFETCH(int, kind);
        QFETCH(QString, background);
        QFETCH(QString, pen);
        AudioWaveformWidget strip;
        // The standby colours are set first, so the unknown kind 9 has known colours to keep.
        strip.setTrackColors(3);
        strip.setTrackColors(kind);
        QCOMPARE(strip.backgroundColor(), QColor(background));
        QCOMPARE(strip.waveformPen().color(), QColor(pen));
    }

    void rangeSelectModeSwitchesTheCursor()
    {
        AudioWaveformWidget strip;
        // Range selection is on from the start, shown by a 16 by 16 pixmap cursor.
        QCOMPARE(strip.cursor().pixmap().size(), QSize(16, 16));
        QSignalSpy mode(&strip, &AudioWaveformWidget::rangeSelectModeChanged);
        strip.setRangeSelectMode(false);
        QCOMPARE(strip.cursor().shape(), Qt::ArrowCursor);
        QSignalSpy selected(&strip, &AudioWaveformWidget::rangeSelectd);
        // With the mode off a press must not begin a selection.
        QTest::mousePress(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(selected.count(), 0);
        strip.setRangeSelectMode(true);
        // Both switches, off and on again, are reported.
        QCOMPARE(mode.count(), 2);
        QCOMPARE(strip.cursor().shape(), Qt::BitmapCursor);
    }
};

QTEST_MAIN(TestAudioWaveformWidget)
#include "tst_audiowaveformwidget.moc"
