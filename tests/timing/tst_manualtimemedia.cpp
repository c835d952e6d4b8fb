// The manual timing page's waveform and spectrum images, made by the real ffmpeg and our
// audiowaveform from lavfi files: the track list, the command lines, the images' sizes, the one
// outcome toast, a failing spectrum, a reset while drawing, the large-media notice and the
// panel's length. Probe answers the files cannot give come from a stand-in ffprobe.

#include "../support/lavfimedia.h"
#include "../support/manualtimetesting.h"
#include "../support/messagelog.h"
#include "../support/pythonrun.h"
#include "core/common_paths.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelwave.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Width and height of a PNG as Python's struct reads them from its header.
QSize pngSizeByPython(const QString& path)
{
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // so width and height are the two big-endian 32-bit numbers at bytes 16 to 23. Reading them
    // this way checks the file without going through Qt's image code.
    const QStringList parts = runPython(QStringLiteral("import struct, sys\n"
                                                       "d = open(sys.argv[1], 'rb').read(24)\n"
                                                       "print('%d %d' % struct.unpack('>II', d[16:24]))"),
                                        path)
                                  .split(' ');
    // Output that isn't exactly two words gives an invalid QSize, which fails the callers'
    // comparison.
    return parts.size() == 2 ? QSize(parts.at(0).toInt(), parts.at(1).toInt()) : QSize();
}

// Returns bare file names, newest first because of QDir::Time, so first() is the image written
// last even if older runs left files behind.
QStringList tempFiles(const QString& pattern)
{
    return QDir(Common::tempPath()).entryList({pattern}, QDir::Files, QDir::Time);
}

// A program first on PATH for the life of the object, written as a shell script.
class PathScript {
public:
    // The file is closed before it is made executable and put on PATH, so its text is fully on
    // disk before anything can start it. The rest of the old PATH stays behind it, so other tools
    // are still found.
    PathScript(const QString& name, const QByteArray& body)
    {
        QFile script(m_dir.filePath(name));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n" + body);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
    }
    // Puts back the PATH saved at construction, so overlapping objects must be destroyed in
    // reverse order, as locals in one scope are.
    ~PathScript() { qputenv("PATH", m_path); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    // Initialised before the constructor body runs, so it holds PATH as it was without the
    // script's directory.
    QByteArray m_path = qgetenv("PATH");
};

} // namespace

// The media files are made once and shared by the tests, while init() and cleanup() give each test
// its own page, message boxes and toast list. Toast counts therefore start afresh in each test.
class TestManualTimeMedia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tenMinutesMakeBothImages();
    void trackListUsesTheContainersIndexes();
    void failingSpectrumKeepsTheWaveform();
    void resetWhileDrawingShowsNothing();
    void closedWhileExtracting();
    void largeMediaNotice_data();
    void largeMediaNotice();
    void unknownDurationStartsNothing();
    void panelLength_data();
    void panelLength();

private:
    void load(const QString& video);
    void generateAndWait();
    QStringList toasts() const { return m_toasts->texts; }
    AxisPanelWave* panel() const
    {
        return qobject_cast<AxisPanelWave*>(
            m_page->findChild<AxisContainer*>("axisContainer")->axisPanel());
    }
    // The combo box is reached through the parent of the generate button, so the two must stay
    // under the same parent widget, with this combo box the first one found there.
    QComboBox* tracks() const { return m_page->findChild<QPushButton*>("generateWavesButton")->parentWidget()->findChild<QComboBox*>(); }

    QTemporaryDir m_dir;
    QByteArray m_path;
    QString m_tenMinutes;
    QString m_twoTracks;
    std::unique_ptr<ScriptedBoxes> m_boxes;
    ManualTimeProofreadWidget* m_page = nullptr;
    ToastRecorder* m_toasts = nullptr;
};

void TestManualTimeMedia::initTestCase()
{
    initManualTimeTests();
    // Our audiowaveform is built beside the program, not beside the tests.
    m_path = qgetenv("PATH");
    qputenv("PATH", QCoreApplication::applicationDirPath().toUtf8() + "/../bin:" + m_path);
    // Checked after PATH is extended, since audiowaveform may be found only there. A skip in
    // initTestCase() skips all the tests of the class.
    if (!mediaToolsPresent({"ffmpeg", "ffprobe", "audiowaveform"}))
        QSKIP("ffmpeg, ffprobe and audiowaveform are needed");
    m_tenMinutes = m_dir.filePath("ten.m4a");
    QVERIFY(makeLavfiMedia(m_tenMinutes, {"-f", "lavfi", "-i", "sine=frequency=440:duration=600",
                                          "-ac", "1", "-ar", "8000", "-c:a", "aac", "-b:a", "16k"}));
    // The video comes first, so the audio streams have container indexes 1 and 2, not 0 and 1. The
    // different codecs let a test tell the two tracks apart.
    m_twoTracks = m_dir.filePath("two.mkv");
    QVERIFY(makeLavfiMedia(m_twoTracks, {"-f", "lavfi", "-i", "color=size=64x48:duration=4",
                                         "-f", "lavfi", "-i", "sine=duration=4", "-f", "lavfi",
                                         "-i", "sine=frequency=880:duration=4", "-map", "0",
                                         "-map", "1", "-map", "2", "-c:v", "mpeg4", "-c:a:0",
                                         "mp2", "-c:a:1", "aac"}));
}

void TestManualTimeMedia::init()
{
    m_boxes = std::make_unique<ScriptedBoxes>();
    m_page = new ManualTimeProofreadWidget;
    m_page->resize(1400, 800);
    m_toasts = new ToastRecorder(m_page);
}

// The page goes before the scripted boxes, so they still exist while it is being destroyed. A test
// that deleted the page itself must have set m_page to null, which makes the delete here do
// nothing.
void TestManualTimeMedia::cleanup()
{
    delete m_page;
    m_page = nullptr;
    m_boxes.reset();
}

// Tests read the track list right after this returns, so openVideo() has to finish its probing
// before it returns.
void TestManualTimeMedia::load(const QString& video)
{
    m_page->openVideo(video);
}

// Use this only where a start notice is expected: a run that fails before starting shows a single
// toast, and the wait for two would time out.
void TestManualTimeMedia::generateAndWait()
{
    const int before = toasts().size();
    m_page->findChild<QPushButton*>("generateWavesButton")->click();
    // The start notice, then the one outcome.
    QTRY_VERIFY_WITH_TIMEOUT(toasts().size() >= before + 2, 120000);
    // Gives a surplus toast time to arrive, so the exact comparisons in the callers would catch
    // it.
    QTest::qWait(200);
}

void TestManualTimeMedia::tenMinutesMakeBothImages()
{
    load(m_tenMinutes);
    QCOMPARE(tracks()->count(), 1);
    // Created before the run so that the command lines logged during it are captured.
    MessageLog log;
    generateAndWait();
    QCOMPARE(toasts(), (QStringList{"Waveform is being generated, Please wait!",
                                    "Waveform generation success"}));
    const QStringList lines = log.lines();
    const auto logged = [&lines](const QString& part) {
        return std::any_of(lines.cbegin(), lines.cend(),
                           [&part](const QString& line) { return line.contains(part); });
    };
    // 600 seconds drawn 30000 pixels wide is 50 pixels per second. Both tools must be asked for
    // the same size, so that the two images line up in time.
    QVERIFY(logged(QStringLiteral(" -w 30000 -h 128 ")));
    QVERIFY(logged(QStringLiteral("showspectrumpic=s=30000x128:")));
    const QStringList waves = tempFiles(QStringLiteral("waves_*.png"));
    const QStringList spectra = tempFiles(QStringLiteral("spectrum_*.png"));
    QVERIFY(!waves.isEmpty() && !spectra.isEmpty());
    QCOMPARE(pngSizeByPython(QDir(Common::tempPath()).filePath(waves.first())), QSize(30000, 128));
    QCOMPARE(pngSizeByPython(QDir(Common::tempPath()).filePath(spectra.first())), QSize(30000, 128));
    QVERIFY(tempFiles(QStringLiteral("temp_audio_*.flac")).isEmpty());
    // The page is never shown in this test, so isVisible() would be false for everything.
    // isHidden() tells whether the widget itself was hidden.
    QVERIFY(m_page->findChild<QPushButton*>("generateWavesButton")->parentWidget()->isHidden());
    QVERIFY(m_page->findChild<QLabel*>("wavesLabel")->isHidden());
    // Nothing more arrives later.
    QTest::qWait(500);
    QCOMPARE(toasts().size(), 2);
}

void TestManualTimeMedia::trackListUsesTheContainersIndexes()
{
    load(m_twoTracks);
    QCOMPARE(tracks()->count(), 2);
    QCOMPARE(tracks()->itemText(0), QStringLiteral("Audio track 1: mp2"));
    QCOMPARE(tracks()->itemText(1), QStringLiteral("Audio track 2: aac"));
    // Role 5000 holds the stream's index in the container and role 5001 its codec name. Counting
    // only audio streams from zero would give 1 here instead of 2.
    QCOMPARE(tracks()->itemData(1, 5000).toInt(), 2);
    QCOMPARE(tracks()->itemData(1, 5001).toString(), QStringLiteral("aac"));
    tracks()->setCurrentIndex(1);
    MessageLog log;
    generateAndWait();
    QVERIFY(std::any_of(log.lines().cbegin(), log.lines().cend(), [](const QString& line) {
        return line.contains(QStringLiteral(" -map 0:2 "));
    }));
    QCOMPARE(toasts().last(), QStringLiteral("Waveform generation success"));
}

void TestManualTimeMedia::failingSpectrumKeepsTheWaveform()
{
    // Resolved before the script goes on PATH, so the script hands over to the real program and
    // not to itself.
    const QString ffmpeg = Common::toolPath(QStringLiteral("ffmpeg"));
    // The script looks at all its arguments joined together: a spectrum command fails at once, and
    // any other ffmpeg call, such as the audio extraction, runs unchanged.
    PathScript fake(QStringLiteral("ffmpeg"),
                    "case \"$*\" in *showspectrumpic*) exit 1;; esac\nexec '" + ffmpeg.toUtf8()
                        + "' \"$@\"\n");
    load(m_twoTracks);
    generateAndWait();
    // The waveform succeeded, yet the only outcome reported is the spectrum's failure.
    QCOMPARE(toasts(), (QStringList{"Waveform is being generated, Please wait!",
                                    "Spectrum generation failure"}));
    QVERIFY(!m_page->findChild<QPushButton*>("generateWavesButton")->parentWidget()->isHidden());
    QVERIFY(tempFiles(QStringLiteral("temp_audio_*.flac")).isEmpty());
    // The panel draws the waveform it was given: without it, it looks different.
    QVERIFY(panel()->isWaveformShown());
    // The window is exposed before the first grab, so the two grabs differ because of the cleared
    // image and not because of a first layout.
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    const QImage withWaveform = panel()->grab().toImage();
    panel()->clearWaveImage();
    QVERIFY(panel()->grab().toImage() != withWaveform);
}

void TestManualTimeMedia::resetWhileDrawingShowsNothing()
{
    // The drawings are held until killed, so the reset surely comes while they run.
    const QString ffmpeg = Common::toolPath(QStringLiteral("ffmpeg"));
    // With exec, sleep takes the shell's place, so killing the process ends sleep too and leaves
    // no child behind.
    PathScript fake(QStringLiteral("ffmpeg"),
                    "case \"$*\" in *showspectrumpic*) exec sleep 30;; esac\nexec '"
                        + ffmpeg.toUtf8() + "' \"$@\"\n");
    load(m_twoTracks);
    m_page->findChild<QPushButton*>("generateWavesButton")->click();
    // Looks for a running child process of the page with the spectrum filter in its arguments,
    // which shows that extraction is over and drawing has begun.
    const auto drawingSpectrum = [this] {
        const QList<QProcess*> processes = m_page->findChildren<QProcess*>();
        return std::any_of(processes.cbegin(), processes.cend(), [](QProcess* process) {
            return process->state() == QProcess::Running
                && process->arguments().join(' ').contains(QStringLiteral("showspectrumpic"));
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawingSpectrum(), 60000);
    QCOMPARE(tempFiles(QStringLiteral("temp_audio_*.flac")).size(), 1);
    m_page->resetMediaSide();
    // Lets the events of the stopped processes be delivered. None of them may add an outcome toast
    // or bring back an image.
    QTest::qWait(1500);
    QCOMPARE(toasts(), QStringList{"Waveform is being generated, Please wait!"});
    QVERIFY(tempFiles(QStringLiteral("temp_audio_*.flac")).isEmpty());
    QVERIFY(!m_page->findChild<QPushButton*>("generateWavesButton")->parentWidget()->isHidden());
    QVERIFY(m_page->findChild<QLabel*>("wavesLabel")->isHidden());
}

// The ten-minute file gives extraction some length, and the test waits for the temporary file
// before deleting the page. No event loop runs between the delete and the check, so the page's
// destruction must itself remove the file.
void TestManualTimeMedia::closedWhileExtracting()
{
    load(m_tenMinutes);
    m_page->findChild<QPushButton*>("generateWavesButton")->click();
    QTRY_COMPARE(tempFiles(QStringLiteral("temp_audio_*.flac")).size(), 1);
    delete m_page;
    m_page = nullptr;
    QVERIFY(tempFiles(QStringLiteral("temp_audio_*.flac")).isEmpty());
}

// The limit is 30 minutes and belongs to the ordinary side: 1800.000 s gets the usual notice,
// 1800.001 s the one for large media.
void TestManualTimeMedia::largeMediaNotice_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("notice");
    QTest::newRow("1800000 ms") << "1800.000" << "Waveform is being generated, Please wait!";
    QTest::newRow("1800001 ms")
        << "1800.001"
        << "Your sound/video is large, it will take a long time to generate, please wait patiently!";
}

void TestManualTimeMedia::largeMediaNotice()
{
    QFETCH(QString, seconds);
    QFETCH(QString, notice);
    const QByteArray json = "{\"streams\":[{\"index\":0,\"codec_type\":\"audio\",\"codec_name\":"
                            "\"aac\"}],\"format\":{\"duration\":\""
        + seconds.toUtf8() + "\"}}";
    // A command line containing "json" gets the stream list with the duration, any other only the
    // bare seconds, so both kinds of query agree.
    PathScript probe(QStringLiteral("ffprobe"),
                     "case \"$*\" in *json*) echo '" + json + "';; *) echo " + seconds.toUtf8()
                         + ";; esac\n");
    // This file doesn't exist. The scripted probe still describes it, but the real ffmpeg can't
    // open it, so the run ends quickly with the extraction failure checked below.
    load(m_dir.filePath("nothing.m4a"));
    m_page->findChild<QPushButton*>("generateWavesButton")->click();
    QVERIFY(!toasts().isEmpty());
    QCOMPARE(toasts().first(), notice);
    QTRY_VERIFY_WITH_TIMEOUT(toasts().size() == 2, 30000);
    QCOMPARE(toasts().last(), QStringLiteral("extract audio failure"));
}

void TestManualTimeMedia::unknownDurationStartsNothing()
{
    const QByteArray json =
        "{\"streams\":[{\"index\":0,\"codec_type\":\"audio\",\"codec_name\":\"aac\"}]}";
    // The JSON has no duration and the plain query answers 0, so neither way yields a length,
    // though the track is still listed.
    PathScript probe(QStringLiteral("ffprobe"),
                     "case \"$*\" in *json*) echo '" + json + "';; *) echo 0;; esac\n");
    load(m_dir.filePath("unknown.m4a"));
    QCOMPARE(tracks()->count(), 1);
    m_page->findChild<QPushButton*>("generateWavesButton")->click();
    // Compared straight after the click, without waiting: the failure must come at once and with
    // no start notice before it.
    QCOMPARE(toasts(), QStringList{"Waveform generation failure"});
    QVERIFY(m_page->findChildren<QProcess*>().isEmpty()
            || std::none_of(m_page->findChildren<QProcess*>().cbegin(),
                            m_page->findChildren<QProcess*>().cend(),
                            [](QProcess* p) { return p->state() != QProcess::NotRunning; }));
    QVERIFY(m_page->findChild<QLabel*>("wavesLabel")->isHidden());
}

// The panel is at least one minute long: 20 s of media still gives 60000 ms, while 120 s gives its
// own 120000 ms.
void TestManualTimeMedia::panelLength_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("panelMs");
    QTest::newRow("20 s") << 20 << 60000;
    QTest::newRow("2 min") << 120 << 120000;
}

void TestManualTimeMedia::panelLength()
{
    QFETCH(int, seconds);
    QFETCH(int, panelMs);
    const QString file = m_dir.filePath(QStringLiteral("len%1.m4a").arg(seconds));
    QVERIFY(makeLavfiMedia(file, {"-f", "lavfi", "-i",
                                  QStringLiteral("anullsrc=r=8000:cl=mono:d=%1").arg(seconds),
                                  "-c:a", "aac", "-b:a", "8k"}));
    load(file);
    QCOMPARE(panel()->totalTime(), panelMs);
    // No streams in the probe's answer keeps the length.
    PathScript probe(QStringLiteral("ffprobe"), "echo '{\"streams\":[]}'\n");
    load(m_dir.filePath("empty.m4a"));
    QCOMPARE(panel()->totalTime(), panelMs);
    QCOMPARE(tracks()->count(), 0);
}

// The test class is declared in this source file, so the moc output has to be included here, after
// the class.
QTEST_MAIN(TestManualTimeMedia)
#include "tst_manualtimemedia.moc"
