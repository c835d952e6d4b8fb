/*
 * Checks how an argument list is adapted to the installed ffmpeg before launch, and which lists
 * are refused with a reason. The adapt rows pass shaping support in as a flag, so their results
 * don't depend on the ffmpeg present. The last test runs the real program and compares the probe
 * with its help text.
 */
#include "media/ffmpeglaunch.h"

#include <QProcess>
#include <QtTest>

class TestFFmpegLaunch : public QObject {
    Q_OBJECT

private slots:
    void adapt_data();
    void adapt();
    void avisynthUnavailable();
    void installedFFmpegProbed();
};

void TestFFmpegLaunch::adapt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("shaping");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("native AAC encoder")
        << QStringList{"-i", "/a.mp4", "-acodec", "libfdk_aac", "-y", "/b.mp4"} << true
        << QStringList{"-i", "/a.mp4", "-acodec", "aac", "-y", "/b.mp4"};
    QTest::newRow("null device") << QStringList{"-pass", "1", "-y", "NUL"} << true
                                 << QStringList{"-pass", "1", "-y", QProcess::nullDevice()};
    // In the strings themselves the first path has one backslash before its colon, so
    // ":shaping=x.srt" is part of the file name. The second has two, an escaped backslash and then
    // a bare colon, so "shaping=simple" is an option and goes. The output path is no filter and
    // stays whole.
    QTest::newRow("shaping left out, escaped colons kept")
        << QStringList{"-filter_complex", "[0:v]subtitles='/s/a\\:shaping=x.srt:shaping=complex:charenc=UTF-8'[out0]",
                       "-vf", "subtitles='/s/b\\\\:shaping=simple'", "-y", "/out:shaping=x.mp4"}
        << false
        << QStringList{"-filter_complex", "[0:v]subtitles='/s/a\\:shaping=x.srt:charenc=UTF-8'[out0]", "-vf",
                       "subtitles='/s/b\\\\'", "-y", "/out:shaping=x.mp4"};
    QTest::newRow("shaping kept where offered")
        << QStringList{"-vf", "subtitles='/s/a.srt:shaping=complex:charenc=UTF-8'"} << true
        << QStringList{"-vf", "subtitles='/s/a.srt:shaping=complex:charenc=UTF-8'"};
}

void TestFFmpegLaunch::adapt()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, shaping);
    QFETCH(QStringList, expected);
    QCOMPARE(FFmpegLaunch::adapt(arguments, shaping), expected);
}

void TestFFmpegLaunch::avisynthUnavailable()
{
    // The upper-case extension must match too. Just the input counts: an .avs output gives an
    // empty reason.
    const QString reason = FFmpegLaunch::unavailableReason({"-i", "/cache/job.AVS", "-y", "/out.mp4"});
    QVERIFY(reason.contains("AviSynth"));
    QVERIFY(reason.contains("/cache/job.AVS"));
    QVERIFY(FFmpegLaunch::unavailableReason({"-i", "/in.mp4", "-y", "/out.avs"}).isEmpty());
}

void TestFFmpegLaunch::installedFFmpegProbed()
{
    // Debian 12's ffmpeg 5.1 has no shaping option in its subtitles filter.
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner", "-h", "filter=subtitles"});
    // False both when ffmpeg can't be started and when it runs past 30 seconds.
    if (!ffmpeg.waitForFinished(30000))
        QSKIP("ffmpeg is not installed");
    QCOMPARE(FFmpegLaunch::subtitlesFilterHasShaping(), ffmpeg.readAllStandardOutput().contains("shaping"));
}

QTEST_GUILESS_MAIN(TestFFmpegLaunch)
#include "tst_ffmpeglaunch.moc"
