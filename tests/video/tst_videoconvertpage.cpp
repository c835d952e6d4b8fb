// The video conversion window: its argument lists, the speed chain, the output name, the path
// checks, and a real conversion read back by the probe.

#include "Frames/video/videoconvertpage.h"
#include "core/common_paths.h"
#include "media/mediatool.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/manualtimetesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFocusEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

// Drives one conversion page per test through its child widgets, found by object name, and reads
// results back from the widgets, the argument list or the page's process. Slots ending in _data
// supply the rows for the slot of the same name, which runs once per row. The argument, speed and
// name tests start no program and use made-up paths, while the path checks work on a temporary
// folder. Only the last test needs real media tools, and it skips without them.
class TestVideoConvertPage : public QObject {
    Q_OBJECT

    template <typename T>
    static T* child(QWidget* page, const char* name)
    {
        // Both the object name and the type must match, or findChild gives null. Callers use the
        // result directly, so renaming a widget means changing the strings here too.
        return page->findChild<T*>(QLatin1String(name));
    }

    static void touch(const QString& path)
    {
        // A failed check returns from this helper only: the test is marked failed, but its caller
        // carries on. The file is flushed and closed when it goes out of scope.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

private slots:
    // Runs once before the other slots, so the shared settings are set up before the first page is
    // built.
    void initTestCase() { GlobalSettings::instance()->init(); }

    // The middle column holds just what stands between the input and the fixed tail. An empty list
    // means the row adds nothing there.
    void argumentLists_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("middle");
        QTest::newRow("all defaults") << "" << QStringList();
        // The setpts and atempo filters appear even at speed 1, as a division by 1 and a factor of
        // 1.000000.
        QTest::newRow("video setting") << "video"
                                       << QStringList{"-vf", "scale=1280:720, setpts=PTS/1", "-af",
                                                      "atempo=1.000000", "-vb", "6400k"};
        QTest::newRow("audio setting") << "audio" << QStringList{"-ar", "8000", "-ac", "2", "-ab", "1024k"};
        // An emptied codec box leaves out its -c:v or -c:a option instead of passing an empty
        // codec name.
        QTest::newRow("cleared codec boxes") << "cleared" << QStringList();
        QTest::newRow("codecs chosen") << "codecs" << QStringList{"-c:v", "hevc", "-c:a", "flac"};
        // The number after the colon is a combo box index, not a rate: index 9 is expected to give
        // 23.976. The -r option goes between the filters and -vb.
        QTest::newRow("frame rate 23.976") << "rate:9"
                                           << QStringList{"-vf", "scale=1280:720, setpts=PTS/1", "-af",
                                                          "atempo=1.000000", "-r", "23.976", "-vb", "6400k"};
        QTest::newRow("frame rate 30") << "rate:13"
                                       << QStringList{"-vf", "scale=1280:720, setpts=PTS/1", "-af",
                                                      "atempo=1.000000", "-r", "30", "-vb", "6400k"};
        // Picture and sound must change by the same factor to stay together, so 1.5 shows up in
        // both setpts and atempo.
        QTest::newRow("speed 1.5") << "speed"
                                   << QStringList{"-vf", "scale=1280:720, setpts=PTS/1.5", "-af",
                                                  "atempo=1.500000", "-vb", "6400k"};
        QTest::newRow("mono") << "mono" << QStringList{"-ar", "44100", "-ac", "1", "-ab", "1024k"};
    }
    void argumentLists()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, middle);
        VideoConvertPage page;
        page.setVideoFile(QStringLiteral("/v/clip.mov"));
        // The rate and speed rows tick this box too, because their expected lists carry the whole
        // video group, with scale and bit rate.
        if (setting == QLatin1String("video") || setting.startsWith(QLatin1String("rate"))
            || setting == QLatin1String("speed"))
            child<QCheckBox>(&page, "videoSettingCheckBox")->setChecked(true);
        // Skips the five characters of "rate:", so "rate:13" selects index 13, which must come out
        // as -r 30.
        if (setting.startsWith(QLatin1String("rate")))
            child<QComboBox>(&page, "frameRateComboBox")->setCurrentIndex(setting.mid(5).toInt());
        if (setting == QLatin1String("speed"))
            child<QDoubleSpinBox>(&page, "doubleSpinBox")->setValue(1.5);
        if (setting == QLatin1String("audio") || setting == QLatin1String("mono"))
            child<QCheckBox>(&page, "audioSettingCheckBox")->setChecked(true);
        if (setting == QLatin1String("mono")) {
            // Index 7 stands for 44100 and index 1 for a single channel. Reordering the entries of
            // either box breaks the mono row.
            child<QComboBox>(&page, "sampleRateComboBox")->setCurrentIndex(7);
            child<QComboBox>(&page, "channelsComboBox")->setCurrentIndex(1);
        }
        if (setting == QLatin1String("cleared")) {
            child<QComboBox>(&page, "videoFormatComboBox")->setEditText(QString());
            child<QComboBox>(&page, "audioFormatComboBox")->setEditText(QString());
        }
        if (setting == QLatin1String("codecs")) {
            // Index 3 must give hevc and index 5 flac, so this row also ties the order of the
            // codec boxes.
            child<QComboBox>(&page, "videoFormatComboBox")->setCurrentIndex(3);
            child<QComboBox>(&page, "audioFormatComboBox")->setCurrentIndex(5);
        }
        // QCOMPARE checks the order as well as the content: input first, optional groups next,
        // then the tail and the output. The default container turns /v/clip.mov into
        // /v/clip_convert_version.mp4.
        const QStringList expected = QStringList{"-i", "/v/clip.mov"} + middle
                                     + QStringList{"-strict", "-2", "-movflags", "faststart", "-y",
                                                   "/v/clip_convert_version.mp4"};
        QCOMPARE(page.convertArguments(), expected);
    }

    // In each row the factors multiply to the speed and stay between 0.5 and 2. Speed 3, for
    // example, becomes 2 times 1.5.
    void atempoChain_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<QStringList>("factors");
        const QString two = QStringLiteral("2.000000");
        const QString half = QStringLiteral("0.500000");
        QTest::newRow("1") << 1.0 << QStringList{"1.000000"};
        QTest::newRow("1.5") << 1.5 << QStringList{"1.500000"};
        // Exactly 2 counts as a full step, leaving a remainder of 1 that is still listed. The rows
        // for 0.5 and 4 end the same way.
        QTest::newRow("2") << 2.0 << QStringList{two, "1.000000"};
        QTest::newRow("3") << 3.0 << QStringList{two, "1.500000"};
        QTest::newRow("0.5") << 0.5 << QStringList{half, "1.000000"};
        QTest::newRow("0.3") << 0.3 << QStringList{half, "0.600000"};
        QTest::newRow("4") << 4.0 << QStringList{two, two, "1.000000"};
        // Six doublings make 64, and 100 / 64 leaves 1.5625. The next row mirrors it: six halvings
        // make 0.015625, and 0.01 / 0.015625 leaves 0.64.
        QTest::newRow("100") << 100.0 << QStringList{two, two, two, two, two, two, "1.562500"};
        QTest::newRow("0.01") << 0.01 << QStringList{half, half, half, half, half, half, "0.640000"};
    }
    void atempoChain()
    {
        QFETCH(double, speed);
        QFETCH(QStringList, factors);
        // The factors are compared as text, so the six decimals are part of the result.
        QCOMPARE(VideoConvertPage::atempoFilters(speed), factors);
    }

    void outputNameFollowsTheContainer()
    {
        VideoConvertPage page;
        auto* container = child<QComboBox>(&page, "outputFormatComboBox");
        auto* output = child<QLineEdit>(&page, "outputPathEdit");
        // With no source there is nothing to build a name from, so the output stays empty. The
        // choice still counts: the name made by setVideoFile below ends in mkv.
        container->setCurrentIndex(1);
        QVERIFY(output->text().isEmpty());
        page.setVideoFile(QStringLiteral("/v/clip.mov"));
        QCOMPARE(output->text(), QStringLiteral("/v/clip_convert_version.mkv"));
        container->setCurrentIndex(2);
        QCOMPARE(output->text(), QStringLiteral("/v/clip_convert_version.avi"));

        // The browse click takes its path from chosenFile, so the test needs nobody to answer a
        // file dialog.
        ScriptedBoxes boxes;
        boxes.chosenFile = QStringLiteral("/elsewhere/mine.flv");
        child<QPushButton>(&page, "browseOutputButton")->click();
        QCOMPARE(output->text(), boxes.chosenFile);
        // Browsing to an flv file changes the output path but leaves the container box at avi.
        QCOMPARE(container->currentText(), QStringLiteral("avi"));
        // The next container change builds the name from the source again, which drops the browsed
        // path.
        container->setCurrentIndex(0);
        QCOMPARE(output->text(), QStringLiteral("/v/clip_convert_version.mp4"));

        // A typed container takes effect when the box loses focus. The page is never shown, so the
        // event is sent by hand; sendEvent returns after it is handled, and the name can be
        // checked at once.
        container->setEditText(QStringLiteral("webm"));
        QFocusEvent focusOut(QEvent::FocusOut);
        QCoreApplication::sendEvent(container, &focusOut);
        QCOMPARE(output->text(), QStringLiteral("/v/clip_convert_version.webm"));
    }

    void pathChecks_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no source") << "" << "out/a.mp4" << "video input file_path cann't be empty.";
        QTest::newRow("missing source") << "none.mp4" << "out/a.mp4" << "video input file_path does not exist.";
        QTest::newRow("no output") << "in.mp4" << "" << "subtitle output input file_path cann't be empty.";
        QTest::newRow("output folder missing") << "in.mp4" << "gone/a.mp4" << "subtitle output input file_path is invalid.";
        // This folder exists but holds no file, and it is refused with the same message as a
        // missing one.
        QTest::newRow("output folder empty") << "in.mp4" << "empty/a.mp4" << "subtitle output input file_path is invalid.";
        // The source's folder is not empty, so the path passes the folder check and is refused for
        // being the input itself.
        QTest::newRow("output is the source") << "in.mp4" << "in.mp4" << "The output file cannot be one of the input files!";
    }
    void pathChecks()
    {
        QFETCH(QString, source);
        QFETCH(QString, output);
        QFETCH(QString, toast);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("out")));
        // The good output folder needs an entry in it, since an empty one is refused.
        touch(dir.filePath(QStringLiteral("out/other")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("empty")));
        touch(dir.filePath(QStringLiteral("in.mp4")));
        VideoConvertPage page;
        ToastRecorder toasts(&page);
        // An empty row must stay empty: dir.filePath of an empty name gives the folder itself,
        // which would test another case.
        child<QLineEdit>(&page, "videoPathEdit")->setText(source.isEmpty() ? source : dir.filePath(source));
        child<QLineEdit>(&page, "outputPathEdit")->setText(output.isEmpty() ? output : dir.filePath(output));
        child<QPushButton>(&page, "startConvertButton")->click();
        // Comparing the whole list also proves that one message appears, not several.
        QCOMPARE(toasts.texts, QStringList{toast});
        // A refused start must leave the button usable and the process untouched.
        QVERIFY(child<QPushButton>(&page, "startConvertButton")->isEnabled());
        QCOMPARE(page.process()->state(), QProcess::NotRunning);
    }

    void missingFFmpegEndsTheRun()
    {
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("in.mp4"));
        touch(input);
        const QByteArray path = qgetenv("PATH");
        // The temporary folder holds no program, so ffmpeg can't be found through PATH. The old
        // value is kept because the environment belongs to the whole process and the conversion
        // test that follows needs it.
        qputenv("PATH", QFile::encodeName(dir.path()));
        VideoConvertPage page;
        page.setVideoFile(input);
        child<QPushButton>(&page, "startConvertButton")->click();
        // Polling runs the event loop, so a failed start that is reported later still has time to
        // enable the button again.
        QTRY_VERIFY(child<QPushButton>(&page, "startConvertButton")->isEnabled());
        qputenv("PATH", path);
    }

    void realConversionToMatroska()
    {
        if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
            QSKIP("ffmpeg is not installed");
        QTemporaryDir dir;
        // The space, quotes and accented letter show that the path reaches ffmpeg as one unchanged
        // argument.
        const QString input = dir.filePath(QStringLiteral("clip 'é'.mp4"));
        QVERIFY(makeLavfiMedia(input, {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=20", "-f",
                                       "lavfi", "-i", "sine=frequency=440:duration=20", "-c:v", "libx264",
                                       "-c:a", "aac", "-shortest"}));
        VideoConvertPage page;
        page.setVideoFile(input);
        child<QComboBox>(&page, "outputFormatComboBox")->setCurrentIndex(1);
        const QString output = child<QLineEdit>(&page, "outputPathEdit")->text();
        QVERIFY(output.endsWith(QLatin1String("_convert_version.mkv")));
        // The spy is attached before the click so that the end of even a very short run is caught.
        QSignalSpy finished(page.process(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
        child<QPushButton>(&page, "startConvertButton")->click();
        QVERIFY(!child<QPushButton>(&page, "startConvertButton")->isEnabled());
        QVERIFY(finished.wait(60000));
        QTRY_VERIFY(child<QPushButton>(&page, "startConvertButton")->isEnabled());
        const QString log = child<QTextEdit>(&page, "makingInfoOutput")->toPlainText();
        QVERIFY2(log.contains(QLatin1String("Process finished exitcode=0.success.")), qPrintable(log));
        QVERIFY(log.contains(QLatin1String(" -i ") + input));
        QVERIFY(log.contains(QLatin1String("Current Time=")));
        const QMap<int, QVariant> info = MediaTool::mediaInfo(output);
        // The probe can name several formats in one string, so the test looks for matroska within
        // it.
        QVERIFY(info.value(MediaTool::FormatName).toString().contains(QLatin1String("matroska")));
        // Encoding and the container shift the length slightly, so anything less than 300 ms away
        // from the 20 seconds generated passes.
        QVERIFY(qAbs(info.value(MediaTool::DurationMs).toInt() - 20000) < 300);
    }
};

QTEST_MAIN(TestVideoConvertPage)
#include "tst_videoconvertpage.moc"
