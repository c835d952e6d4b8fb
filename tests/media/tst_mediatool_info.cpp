/*
 * Checks how ffprobe's JSON becomes a map of media properties, and how packet times decide whether
 * a track's frame rate is constant. A shell script first on PATH plays ffprobe: for the data rows
 * it prints a file written by the test, and for the time base test it carries its answers itself.
 * Expected maps use the bare integer keys, while the real file test reads the same map through the
 * names in MediaTool. A key missing from an expected map must be missing from the result too.
 */
#include "core/common_paths.h"
#include "media/mediatool.h"
#include "tests/support/lavfimedia.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestMediaToolInfo : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void probeOutput_data();
    void probeOutput();
    void tinyTimeBase();
    void realFile();

private:
    // Puts `script` first on PATH as ffprobe.
    void installProbe(const QByteArray& script);

    // Holds the script, the prepared output and the recorded arguments; each data row overwrites
    // those of the row before.
    QTemporaryDir tools;
    // Taken at construction, before installProbe() first changes PATH.
    QByteArray originalPath = qgetenv("PATH");
};

namespace {

// Prints the file named by $ZORVUE_OUTPUT and records its arguments in $ZORVUE_ARGS.
const QByteArray probeScript = "#!/bin/sh\n"
                               "printf '%s\\n' \"$@\" > \"$ZORVUE_ARGS\"\n"
                               "cat \"$ZORVUE_OUTPUT\"\n";

using Info = QMap<int, QVariant>;

} // namespace

void TestMediaToolInfo::cleanup()
{
    qputenv("PATH", originalPath);
}

// Replaces the script of an earlier test, as WriteOnly truncates the file. It has to be closed and
// made executable before a probe can start it.
void TestMediaToolInfo::installProbe(const QByteArray& script)
{
    QVERIFY(tools.isValid());
    QFile file(tools.filePath(QStringLiteral("ffprobe")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    qputenv("PATH", QFile::encodeName(tools.path()) + ':' + originalPath);
}

void TestMediaToolInfo::probeOutput_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<Info>("expected");

    const QByteArray pal = R"({"streams":[{"index":0,"codec_type":"video","codec_name":"mpeg2video",
        "width":720,"height":576,"sample_aspect_ratio":"64:45","display_aspect_ratio":"16:9",
        "r_frame_rate":"25/1","avg_frame_rate":"25/1","bit_rate":"5000000"},
        {"index":1,"codec_type":"audio","codec_name":"ac3","sample_rate":"48000","channels":6,"bit_rate":"448000"},
        {"index":2,"codec_type":"audio","codec_name":"mp2","sample_rate":"44100","channels":2,"bit_rate":"192000"}],
        "format":{"format_name":"mpeg","duration":"12.345000","bit_rate":"5500000"}})";
    // Width follows the sample aspect: 720 * 64 / 45 = 1024, with the height left at 576. The
    // duration of 12.345 s becomes 12345 ms. Key 8 takes the bit rate of the whole file, 9 that of
    // the video and 10 that of the audio; the second audio stream, mp2 at 44100, leaves no trace.
    QTest::newRow("anamorphic video, first audio wins")
        << pal
        << Info{{0, QString::fromUtf8(pal)}, {1, "mpeg"}, {2, "mpeg2video"}, {3, "ac3"}, {4, 12345},
                {5, true}, {6, true}, {7, false}, {8, 5500000}, {9, 5000000}, {10, 448000}, {11, 1024},
                {12, 576}, {13, float(64.0 / 45)}, {14, float(16.0 / 9)}, {15, 25.0f}, {16, 6}, {17, 48000}};

    // Unknown ratios ("0:1", "0/0") must not divide by zero.
    const QByteArray unknown = R"({"streams":[{"index":0,"codec_type":"video","codec_name":"h264",
        "width":640,"height":480,"sample_aspect_ratio":"0:1","display_aspect_ratio":"0:1",
        "r_frame_rate":"30000/1001","avg_frame_rate":"0/0"}],
        "format":{"format_name":"mov,mp4,m4a,3gp,3g2,mj2","bit_rate":"800000"})";
    // The text closes the format object but not the outermost one, and its fields must still be
    // read. The missing duration gives 0, and the video bit rate falls back to the 800000 of the
    // whole file. The average rate of 0/0 leaves key 15 out although r_frame_rate is usable, and
    // the unknown display aspect leaves out key 14.
    QTest::newRow("unknown ratios, output cut before the last brace")
        << unknown
        << Info{{0, QString::fromUtf8(unknown)}, {1, "mov,mp4,m4a,3gp,3g2,mj2"}, {2, "h264"}, {4, 0},
                {5, true}, {6, false}, {7, true}, {8, 800000}, {9, 800000}, {10, 131072}, {11, 640},
                {12, 480}, {13, 1.0f}};

    const QByteArray narrow = R"({"streams":[{"codec_type":"video","codec_name":"h264","width":1440,
        "height":1080,"sample_aspect_ratio":"3:4","avg_frame_rate":"24000/1001","r_frame_rate":"24000/1001"}],
        "format":{"format_name":"matroska,webm","duration":"1.5"}})";
    // With 3:4 the width stays and the height grows instead: 1080 * 4 / 3 = 1440, so no side is
    // ever shrunk. No bit rate is given anywhere, so keys 8 and 9 are 0, while key 10 has 131072
    // even without an audio stream.
    QTest::newRow("sample aspect below one stretches the height")
        << narrow
        << Info{{0, QString::fromUtf8(narrow)}, {1, "matroska,webm"}, {2, "h264"}, {4, 1500}, {5, true},
                {6, false}, {7, false}, {8, 0}, {9, 0}, {10, 131072}, {11, 1440}, {12, 1440},
                {13, 0.75f}, {15, float(24000.0 / 1001)}};

    // Values beyond int are clamped; the stretched side stays even.
    const QByteArray wide = R"({"streams":[{"codec_type":"video","codec_name":"h264","width":1920,
        "height":1080,"sample_aspect_ratio":"1000000000:1","avg_frame_rate":"25/1","r_frame_rate":"25/1"}],
        "format":{"format_name":"matroska,webm","duration":"2147483.648"}})";
    // 2147483.648 s is 2147483648 ms, one more than an int can hold, so 2147483647 is expected.
    // The width of 1920 * 1000000000 is limited to 2147483646, the largest even int.
    QTest::newRow("duration of 2^31 ms, extreme wide samples")
        << wide
        << Info{{0, QString::fromUtf8(wide)}, {1, "matroska,webm"}, {2, "h264"}, {4, 2147483647}, {5, true},
                {6, false}, {7, false}, {8, 0}, {9, 0}, {10, 131072}, {11, 2147483646}, {12, 1080},
                {13, 1e9f}, {15, 25.0f}};
    const QByteArray tall = R"({"streams":[{"codec_type":"video","codec_name":"h264","width":1920,
        "height":1080,"sample_aspect_ratio":"1:1000000000"}],
        "format":{"format_name":"matroska,webm","duration":"nan"}})";
    // The same limit applied to the height. A duration of "nan" must become 0 rather than be
    // converted to an int, and with no frame rate in the stream key 15 is absent.
    QTest::newRow("duration not a number, extreme tall samples")
        << tall
        << Info{{0, QString::fromUtf8(tall)}, {1, "matroska,webm"}, {2, "h264"}, {4, 0}, {5, true},
                {6, false}, {7, false}, {8, 0}, {9, 0}, {10, 131072}, {11, 1920}, {12, 2147483646},
                {13, 1e-9f}};

    // Text that cannot be parsed is still handed back under key 0, and no other key is set.
    QTest::newRow("not json") << QByteArray("garbage") << Info{{0, QStringLiteral("garbage")}};
}

void TestMediaToolInfo::probeOutput()
{
    QFETCH(QByteArray, output);
    QFETCH(Info, expected);

    installProbe(probeScript);
    QFile outputFile(tools.filePath(QStringLiteral("output.json")));
    QVERIFY(outputFile.open(QIODevice::WriteOnly));
    outputFile.write(output);
    outputFile.close();
    // The script prints this file with cat, so the JSON reaches the parser byte for byte, without
    // any escape handling by the shell.
    qputenv("ZORVUE_OUTPUT", QFile::encodeName(outputFile.fileName()));
    qputenv("ZORVUE_ARGS", QFile::encodeName(tools.filePath(QStringLiteral("args"))));

    const Info info = MediaTool::mediaInfo(QStringLiteral("/media/clip.mpg"));
    // Compared first because value() on an absent key gives an empty QVariant, which would hide a
    // missing or surplus entry in the loop below. QMap returns its keys sorted, so the lists match
    // by position.
    QCOMPARE(info.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // Ratios such as 64/45 have no exact float form, so floats get a small tolerance; other
        // values must be equal.
        if (it.value().type() == QVariant::Type(QMetaType::Float))
            QVERIFY2(qAbs(info.value(it.key()).toFloat() - it.value().toFloat()) < 1e-5, qPrintable(QString::number(it.key())));
        else
            QCOMPARE(info.value(it.key()), it.value());
    }

    QFile args(tools.filePath(QStringLiteral("args")));
    QVERIFY(args.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the item after the last line break.
    QCOMPARE(QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({"-v", "quiet", "-of", "json", "-show_entries", "format=format_name,duration,bit_rate",
                          "-show_entries",
                          "stream=index,codec_type,codec_name,width,height,r_frame_rate,avg_frame_rate,bit_rate,"
                          "channels,sample_rate,sample_aspect_ratio,display_aspect_ratio",
                          "/media/clip.mpg"}));
}

// A millisecond of a time base this fine is more ticks than a 64-bit count holds; steps of a
// few ticks are far below it, so the track is constant.
void TestMediaToolInfo::tinyTimeBase()
{
    // The script answers two kinds of call. Arguments containing packet=pts get the times 0, 10,
    // 25 and 30, whose steps of 10, 15 and 5 ticks are uneven. Other calls get the stream
    // description with a tick of 1e-30 s, where one millisecond is 1e27 ticks and a signed 64-bit
    // count ends near 9.2e18.
    installProbe("#!/bin/sh\n"
                 "case \"$*\" in\n"
                 "*packet=pts*) printf '0\\n10\\n25\\n30\\n' ;;\n"
                 "*) printf '%s' '{\"streams\":[{\"index\":0,\"r_frame_rate\":\"25/1\",\"avg_frame_rate\":"
                 "\"25/1\",\"time_base\":\"1/1000000000000000000000000000000\"}]}' ;;\n"
                 "esac\n");
    const QList<MediaTool::VideoTrackRate> tracks = MediaTool::videoTrackRates(QStringLiteral("/media/clip.mkv"));
    QCOMPARE(tracks.size(), 1);
    QCOMPARE(tracks.first().frameRate, QStringLiteral("25.000"));
    // The uneven steps are far shorter than a millisecond and must not make the track variable; a
    // tick count that overflowed could do just that.
    QVERIFY(tracks.first().constant);
}

void TestMediaToolInfo::realFile()
{
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed to make and probe media files");
    QTemporaryDir folder;
    const QString video = folder.filePath(QStringLiteral("av.mkv"));
    // Two seconds of 320x240 picture at 25 frames a second with a mono tone at 44100 Hz, which are
    // the numbers checked below.
    QVERIFY(makeLavfiMedia(video, {"-f", "lavfi", "-i", "testsrc2=d=2:s=320x240:r=25", "-f", "lavfi", "-i",
                                   "sine=d=2:r=44100", "-ac", "1"}));
    const Info info = MediaTool::mediaInfo(video);
    QCOMPARE(info.value(MediaTool::VideoCodec).toString(), QStringLiteral("h264"));
    QCOMPARE(info.value(MediaTool::DisplayWidth).toInt(), 320);
    QCOMPARE(info.value(MediaTool::DisplayHeight).toInt(), 240);
    QCOMPARE(info.value(MediaTool::FrameRate).toFloat(), 25.0f);
    QCOMPARE(info.value(MediaTool::SampleRate).toInt(), 44100);
    QCOMPARE(info.value(MediaTool::Channels).toInt(), 1);
    // The length of a written file can differ a little from the two seconds asked for, so up to
    // 100 ms either way is accepted.
    QVERIFY(qAbs(info.value(MediaTool::DurationMs).toInt() - 2000) < 100);
    QVERIFY(info.value(MediaTool::HasVideo).toBool());
    QVERIFY(info.value(MediaTool::HasAudio).toBool());
}

QTEST_GUILESS_MAIN(TestMediaToolInfo)
#include "tst_mediatool_info.moc"
