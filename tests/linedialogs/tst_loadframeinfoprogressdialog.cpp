// The frame-index dialog: the real probe on clips made with lavfi, and a stand-in probe first on
// PATH for the ways a run can end.

#include "Frames/linedialogs/loadframeinfoprogressdialog.h"
#include "core/common_files.h"
#include "media/videoframeinfo.h"
#include "modalanswer.h"
#include "tests/support/lavfimedia.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A stand-in "ffprobe" first on PATH for the life of the object: the duration run prints
// `format`, the packet run runs the shell commands `listing`.
class StubProbe {
public:
    // Tests declare it ahead of the dialog, so it is destroyed after the dialog and PATH stays
    // redirected for the dialog's whole life.
    StubProbe(const QByteArray& format, const QByteArray& listing)
    {
        Common::writeFile(folder.filePath(QStringLiteral("format.json")), format);
        QFile script(folder.filePath(QStringLiteral("ffprobe")));
        if (!script.open(QIODevice::WriteOnly))
            return;
        // A run whose arguments contain -show_format gets the JSON file lying next to the script
        // and exits there. Any other run falls through to the listing, whose last command decides
        // the exit code.
        script.write("#!/bin/sh\n"
                     "case \"$*\" in *-show_format*) cat \"$(dirname \"$0\")/format.json\"; exit 0;; esac\n"
                     + listing + "\n");
        // The script must be closed before it is started: this flushes it, and Linux refuses to
        // execute a file that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The old PATH stays behind the folder because the script itself needs cat, dirname and
        // sleep.
        qputenv("PATH", QFile::encodeName(folder.path()) + ':' + originalPath);
    }
    // Runs before the members are destroyed, so PATH no longer names the folder when it is
    // deleted.
    ~StubProbe() { qputenv("PATH", originalPath); }
    // A copy would restore PATH on its own destruction while the other object still relied on it.
    StubProbe(const StubProbe&) = delete;
    StubProbe& operator=(const StubProbe&) = delete;

private:
    QTemporaryDir folder;
    // Read as a member initializer, hence before the constructor body changes PATH.
    QByteArray originalPath = qgetenv("PATH");
};

// With ten seconds the progress is easy to work out: a last packet at 0.76 s is 7.6 percent.
const QByteArray tenSeconds = "{\"format\": {\"start_time\": \"0.000000\", \"duration\": \"10.000000\"}}";

// A shell command that prints `count` packets 0.04 s apart from packet `first`, every fifth a
// key frame.
QByteArray packets(int first, int count)
{
    QByteArray text;
    for (int i = first; i < first + count; ++i) {
        // Each time is computed from the index instead of being added up, so rounding errors do
        // not grow. Packet 3 gets 0.120000 as both pts and dts.
        const QByteArray time = QByteArray::number(i * 0.04, 'f', 6);
        text += "[PACKET]\npts_time=" + time + "\ndts_time=" + time + "\nflags="
                + (i % 5 == 0 ? "K_" : "__") + "\n[/PACKET]\n";
    }
    // The text is an argument of printf and not its format, so the shell prints it unchanged. The
    // closing line break lets callers append further commands such as "exit 1".
    return "printf '%s' '" + text + "'\n";
}

// Counts by asking for times until a negative one marks the end. This is independent of
// frameCount(), so the tests can hold the two against each other.
int storedFrames(const VideoFrameInfo& info)
{
    int n = 0;
    while (info.frameTime(n) >= 0)
        ++n;
    return n;
}

struct Listing {
    int packets = 0;
    int keyFrames = 0;
};

// What the probe itself prints for the file, counted.
Listing probeListing(const QString& path)
{
    // Runs the real tool apart from the dialog, so the expected numbers do not come from the code
    // being tested.
    const QString text = Common::runProcess(
        Common::toolPath(QStringLiteral("ffprobe")),
        {"-v", "quiet", "-i", path, "-select_streams", "v:0", "-show_packets", "-show_entries",
         "packet=pts_time,dts_time,flags", "-of", "default"},
        60000);
    // The closing "[/PACKET]" does not contain "[PACKET]", so each packet counts once. "flags=K"
    // matches key frames whatever flag characters follow.
    return {int(text.count(QStringLiteral("[PACKET]"))), int(text.count(QStringLiteral("flags=K")))};
}

} // namespace

class TestLoadFrameInfoProgressDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void form();
    void realProbe_data();
    void realProbe();
    void truncatedFile();
    void lateVideo_data();
    void lateVideo();
    void unopenableFile();
    void probeMissing();
    void endings_data();
    void endings();
    void skipWhileHanging();
    void noVideoWaitsForSkip();

private:
    // The index starts with just the path; the dialog fills it while it runs. The test keeps its
    // own reference so it can inspect the result afterwards, and an empty path stands for no
    // video.
    static QSharedPointer<VideoFrameInfo> indexFor(const QString& path)
    {
        auto info = QSharedPointer<VideoFrameInfo>::create();
        info->setVideoFile(path);
        return info;
    }

    QTemporaryDir folder;
    // Checked by the tests that need the real tools. The others run on StubProbe or need no probe,
    // so the whole run is not skipped.
    bool haveTools = false;
};

void TestLoadFrameInfoProgressDialog::initTestCase()
{
    QVERIFY(folder.isValid());
    haveTools = mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")});
}

void TestLoadFrameInfoProgressDialog::form()
{
    LoadFrameInfoProgressDialog dialog(indexFor(QString()));
    QCOMPARE(dialog.objectName(), QStringLiteral("LoadFrameInfoProgressDialog"));
    QCOMPARE(dialog.size(), QSize(306, 130));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog.styleSheet(), QStringLiteral("QDialog{background:rgb(53, 53, 53);}"));
    QCOMPARE(child<QLabel>(&dialog, "label_2")->text(),
             QStringLiteral("Video frame index in progress, please wait"));
    QCOMPARE(child<QPushButton>(&dialog, "cancelButton")->text(),
             QStringLiteral("Skip, give up frame by frame fast forward function"));
    QCOMPARE(child<QProgressBar>(&dialog, "progressBar")->maximum(), 100);
    // The result starts as 1, the same value as a failure, so a dialog that was never run or was
    // left early does not pass for success.
    QCOMPARE(dialog.loadResult(), 1);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(5, 5));
    // A frameless window has no title bar, so the dialog has to move itself. The event is built by
    // hand to carry the held left button; from (5, 5) to (25, 15) the window must move by (20,
    // 10).
    QMouseEvent move(QEvent::MouseMove, QPoint(25, 15), dialog.mapToGlobal(QPoint(25, 15)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(25, 15));
    QCOMPARE(dialog.pos(), start + QPoint(20, 10));
    // Pictures are saved only when the variable names a folder; ordinary runs leave this out.
    const QString screenshots = qEnvironmentVariable("ZORVUE_SCREENSHOT_DIR");
    if (!screenshots.isEmpty())
        QVERIFY(dialog.screen()->grabWindow(dialog.winId()).save(screenshots + QStringLiteral("/loadframeinfoprogressdialog.png")));
}

void TestLoadFrameInfoProgressDialog::realProbe_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    // Moments in seconds at which a frame must exist. At 25 frames a second for two seconds the
    // last of 50 frames stands at 49 * 0.04 = 1.96.
    QTest::addColumn<QVector<double>>("someTimes");

    const QStringList source{"-f", "lavfi", "-i", "testsrc2=size=160x90:rate=25:duration=2"};
    QTest::newRow("constant rate")
        << "cfr.mp4" << source + QStringList{"-c:v", "libx264", "-g", "10", "-bf", "0"}
        << QVector<double>{0, 0.04, 1.0, 1.96};
    // With B-frames the packets arrive in decoding order, which differs from the order of display,
    // so this row needs the index to be sorted by time.
    QTest::newRow("B-frames")
        << "bframes.mp4" << source + QStringList{"-c:v", "libx264", "-g", "10", "-bf", "3"}
        << QVector<double>{0, 0.04, 1.0, 1.96};
    // One second at 10 frames a second, then one at 25.
    QTest::newRow("variable rate")
        << "vfr.mkv"
        << QStringList{"-f", "lavfi", "-i", "testsrc2=size=160x90:rate=10:duration=1",
                       "-f", "lavfi", "-i", "testsrc2=size=160x90:rate=25:duration=1",
                       "-filter_complex", "[0:v][1:v]concat=n=2:v=1[v]", "-map", "[v]",
                       "-fps_mode", "vfr", "-c:v", "libx264", "-g", "10", "-bf", "2"}
        << QVector<double>{0, 0.1, 0.9, 1.0, 1.04, 1.96};
}

void TestLoadFrameInfoProgressDialog::realProbe()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(QVector<double>, someTimes);
    if (!haveTools)
        QSKIP("ffmpeg and ffprobe are needed");
    const QString path = folder.filePath(name);
    QVERIFY(makeLavfiMedia(path, arguments));
    const Listing listing = probeListing(path);
    QVERIFY(listing.packets > 0);

    const auto info = indexFor(path);
    LoadFrameInfoProgressDialog dialog(info);
    // Must be attached before the dialog runs, since the signal comes while execGuarded() is still
    // busy.
    QSignalSpy loaded(info.data(), &VideoFrameInfo::frameInfoLoaded);
    execGuarded(dialog);
    QCOMPARE(dialog.loadResult(), 0);
    QCOMPARE(loaded.size(), 1);
    // What the dialog counted, what the index reports and what can really be read from it must all
    // equal the separate listing.
    QCOMPARE(dialog.packetCount(), qint64(listing.packets));
    QCOMPARE(info->frameCount(), listing.packets);
    QCOMPARE(storedFrames(*info), listing.packets);
    QVERIFY(qAbs(info->duration() - 2) < 0.1);
    int keyFrames = 0;
    for (int i = 0; i < listing.packets; ++i) {
        keyFrames += info->frameAt(i).keyFrame;
        // Strictly rising times rule out both an unsorted index and duplicate entries.
        if (i > 0)
            QVERIFY(info->frameTime(i) > info->frameTime(i - 1));
    }
    QCOMPARE(keyFrames, listing.keyFrames);
    QVERIFY(info->frameAt(0).keyFrame);
    // Order times count from the container's start, here the first packet's.
    for (double t : someTimes) {
        const int i = info->frameIndex(t, VideoFrameInfo::Nearest);
        // The 2 ms margin allows for rounded time stamps, yet is far below the 40 ms between
        // frames, so a neighbouring frame cannot pass.
        QVERIFY2(qAbs(info->frameTime(i) - t) < 0.002, qPrintable(QString::number(t)));
    }
    // The last frame at 1.96 of about 2 seconds gives some 98 percent; the lower limit leaves room
    // for a container that reports a slightly longer duration.
    QVERIFY(child<QProgressBar>(&dialog, "progressBar")->value() >= 90);
}

void TestLoadFrameInfoProgressDialog::truncatedFile()
{
    if (!haveTools)
        QSKIP("ffmpeg and ffprobe are needed");
    // A transport stream can still be read after being cut anywhere, whereas an MP4 file depends
    // on one index for the whole file.
    const QString whole = folder.filePath(QStringLiteral("whole.ts"));
    QVERIFY(makeLavfiMedia(whole, {"-f", "lavfi", "-i", "testsrc2=size=160x90:rate=25:duration=4",
                                   "-c:v", "libx264", "-g", "25"}));
    const QByteArray bytes = Common::readFile(whole);
    const QString path = folder.filePath(QStringLiteral("half.ts"));
    QVERIFY(Common::writeFile(path, bytes.left(bytes.size() / 2)));
    const Listing listing = probeListing(path);
    // Four seconds at 25 frames a second make 100 packets, so fewer than that proves the cut took
    // frames away.
    QVERIFY(listing.packets > 0 && listing.packets < 100);

    // The probe lists what is there and ends normally: a shorter index, but a complete one.
    const auto info = indexFor(path);
    LoadFrameInfoProgressDialog dialog(info);
    execGuarded(dialog);
    QCOMPARE(dialog.loadResult(), 0);
    QCOMPARE(info->frameCount(), listing.packets);
}

// Pictures that start after the container's start (a transport stream whose sound comes
// first) count from their first frame, as the player's position does; a probe that names no
// video start leaves them on the container's clock.
void TestLoadFrameInfoProgressDialog::lateVideo_data()
{
    QTest::addColumn<QByteArray>("streams");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("firstFrame");
    // The container ends at 1.4 + 10 = 11.4. Counted from the first picture at 2.01, that leaves
    // 11.4 - 2.01 = 9.39 seconds, and the first frame stands at 0.
    QTest::newRow("video start known") << QByteArray(", \"streams\": [{\"start_time\": \"2.010000\"}]")
                                       << 2.01 << 9.39 << 0.0;
    // Without a video start the container's 1.4 is subtracted: 2.01 - 1.4 = 0.61 for the first
    // frame, and the duration stays at 10.
    QTest::newRow("container start only") << QByteArray() << 1.4 << 10.0 << 0.61;
}

void TestLoadFrameInfoProgressDialog::lateVideo()
{
    QFETCH(QByteArray, streams);
    QFETCH(double, start);
    QFETCH(double, duration);
    QFETCH(double, firstFrame);
    QByteArray listing;
    for (const char* time : {"2.010000", "2.050000", "2.090000"})
        listing += QByteArray("[PACKET]\npts_time=") + time + "\ndts_time=" + time + "\nflags=K_\n[/PACKET]\n";
    StubProbe probe("{\"format\": {\"start_time\": \"1.400000\", \"duration\": \"10.000000\"}"
                        + streams + "}",
                    "printf '%s' '" + listing + "'\n");
    // The file need not exist, because the stub never looks at its path.
    const auto info = indexFor(QStringLiteral("/tmp/late.ts"));
    LoadFrameInfoProgressDialog dialog(info);
    execGuarded(dialog);
    QCOMPARE(dialog.loadResult(), 0);
    QCOMPARE(info->startTime(), start);
    QVERIFY(qAbs(info->duration() - duration) < 1e-9);
    QCOMPARE(storedFrames(*info), 3);
    // Subtraction leaves tiny rounding errors, and a relative comparison is of no use around 0, so
    // a fixed margin is used.
    QVERIFY(qAbs(info->frameTime(0) - firstFrame) < 1e-9);
    QVERIFY(qAbs(info->frameTime(2) - (firstFrame + 0.08)) < 1e-9);
}

void TestLoadFrameInfoProgressDialog::unopenableFile()
{
    if (!haveTools)
        QSKIP("ffprobe is needed");
    const QString path = folder.filePath(QStringLiteral("not a video.mp4"));
    QVERIFY(Common::writeFile(path, "this is no video\n"));
    const auto info = indexFor(path);
    LoadFrameInfoProgressDialog dialog(info);
    QSignalSpy errors(&dialog, &LoadFrameInfoProgressDialog::frameInfoNotifyError);
    QSignalSpy loaded(info.data(), &VideoFrameInfo::frameInfoLoaded);
    execGuarded(dialog);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("File couldn't be opened"));
    // The index reports itself loaded after a failure too, so whoever waits for that signal is not
    // left hanging; loadResult() tells the two apart.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(dialog.loadResult(), 1);
    QCOMPARE(info->frameCount(), 0);
}

void TestLoadFrameInfoProgressDialog::probeMissing()
{
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    // PATH names the empty folder only while the dialog is constructed. It is put back before the
    // run and the checks, so a failing check cannot pass it on to later tests.
    qputenv("PATH", QFile::encodeName(empty.path()));
    const auto info = indexFor(QStringLiteral("/tmp/any.mp4"));
    LoadFrameInfoProgressDialog dialog(info);
    qputenv("PATH", path);
    QElapsedTimer clock;
    clock.start();
    execGuarded(dialog);
    // Nobody presses the button here: the dialog has to end by itself when there is no probe to
    // wait for.
    QVERIFY(clock.elapsed() < 20000);
    QCOMPARE(dialog.loadResult(), 1);
    QVERIFY(!dialog.isVisible());
}

void TestLoadFrameInfoProgressDialog::endings_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("progress");

    // The last of 20 packets is at 19 * 0.04 = 0.76 s, which is 7.6 percent of ten seconds and
    // shows as 7.
    QTest::newRow("complete") << packets(0, 20) << 0 << 20 << 7;
    // The shell kills itself after printing. The result is 1, but the ten frames already read are
    // kept, the last at 0.36 s, hence 3.
    QTest::newRow("crash after ten packets") << packets(0, 10) + "kill -SEGV $$" << 1 << 10 << 3;
    // A non-zero exit code alone makes the run a failure, even though the whole listing arrived.
    QTest::newRow("error code") << packets(0, 20) + "exit 1" << 1 << 20 << 7;
    // The script ends normally here, so the result 2 comes from the message on the error output
    // alone; the frames are still stored.
    QTest::newRow("missing key frame")
        << "echo '[h264 @ 0x1] Missing key frame' >&2\n" + packets(0, 20) << 2 << 20 << 7;
    // The message is recognised in spite of its capitals and the doubled space.
    QTest::newRow("no index, mixed case")
        << "echo 'CANNOT  find an index' >&2\n" + packets(0, 5) << 2 << 5 << 1;
    // The pause cuts the first packet in the middle of a key, so the reader must keep the
    // unfinished piece until the rest arrives. That packet and packets 1 to 4 make five, the last
    // at 0.16 s, hence 1.
    QTest::newRow("block cut between writes")
        << QByteArray("printf '[PACKET]\\npts_time=0.0\\ndts_'; sleep 0.3; "
                      "printf 'time=0.0\\nflags=K_\\n[/PACKET]\\n'\n" + packets(1, 4))
        << 0 << 5 << 1;
}

void TestLoadFrameInfoProgressDialog::endings()
{
    QFETCH(QByteArray, listing);
    QFETCH(int, result);
    QFETCH(int, frames);
    QFETCH(int, progress);
    StubProbe probe(tenSeconds, listing);
    const auto info = indexFor(QStringLiteral("/tmp/clip.mp4"));
    LoadFrameInfoProgressDialog dialog(info);
    QSignalSpy loaded(info.data(), &VideoFrameInfo::frameInfoLoaded);
    execGuarded(dialog);
    QCOMPARE(dialog.loadResult(), result);
    // Sent exactly once in each of these endings, failures included.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(dialog.packetCount(), qint64(frames));
    QCOMPARE(info->frameCount(), frames);
    QCOMPARE(storedFrames(*info), frames);
    // Holds in each row: packet 0 is a multiple of five, and the block that is cut in two carries
    // the key flag as well.
    QVERIFY(info->frameAt(0).keyFrame);
    QCOMPARE(info->duration(), 10.0);
    // The last packet's time over the duration, truncated.
    QCOMPARE(child<QProgressBar>(&dialog, "progressBar")->value(), progress);
}

void TestLoadFrameInfoProgressDialog::skipWhileHanging()
{
    // Three packets, a pause of one second, three more, then a long hang. exec replaces the shell
    // with sleep, so ending the probe's process ends the sleep too and leaves nothing running.
    StubProbe probe(tenSeconds, packets(0, 3) + "sleep 1\n" + packets(3, 3) + "exec sleep 30");
    const auto info = indexFor(QStringLiteral("/tmp/clip.mp4"));
    LoadFrameInfoProgressDialog dialog(info);
    QSignalSpy loaded(info.data(), &VideoFrameInfo::frameInfoLoaded);
    auto* poll = new QTimer(&dialog);
    connect(poll, &QTimer::timeout, &dialog, [&] {
        // Reaching three while the probe is still running shows that frames are stored as they
        // arrive and not only at the end.
        if (storedFrames(*info) >= 3)
            child<QPushButton>(&dialog, "cancelButton")->click();
    });
    poll->start(10);
    QCOMPARE(execGuarded(dialog), int(QDialog::Rejected));
    // The caller clears the index after a skip; nothing may arrive in it afterwards.
    info->clear();
    // Longer than the script's one-second pause, so the second group of packets would turn up in
    // the cleared index if the probe were still being read.
    QTest::qWait(1500);
    QCOMPARE(storedFrames(*info), 0);
    QCOMPARE(info->frameCount(), 0);
    // A skip does not announce the index as loaded, unlike a run that ended in failure.
    QCOMPARE(loaded.size(), 0);
    QCOMPARE(dialog.loadResult(), 1);
}

void TestLoadFrameInfoProgressDialog::noVideoWaitsForSkip()
{
    const auto info = indexFor(QString());
    LoadFrameInfoProgressDialog dialog(info);
    QSignalSpy loaded(info.data(), &VideoFrameInfo::frameInfoLoaded);
    // Fires inside the dialog's own event loop. With no video to index, the dialog must still be
    // open after 300 ms and leave only through the button.
    QTimer::singleShot(300, &dialog, [&] {
        QVERIFY(dialog.isVisible());
        child<QPushButton>(&dialog, "cancelButton")->click();
    });
    QCOMPARE(execGuarded(dialog), int(QDialog::Rejected));
    QCOMPARE(dialog.loadResult(), 1);
    QCOMPARE(loaded.size(), 0);
    QCOMPARE(dialog.packetCount(), qint64(0));
}

QTEST_MAIN(TestLoadFrameInfoProgressDialog)
#include "tst_loadframeinfoprogressdialog.moc"
