/*
 * Makes small clips with ffmpeg's lavfi sources and checks what MediaTool reports about them, with
 * the real ffprobe, with a scripted one, and with none on PATH. The clips live in one temporary
 * folder for the whole run and are found again by file name, so tests share them. PATH and the
 * working directory belong to the process; a test that changes one puts it back before it checks
 * the results, because a failing check returns from the test at once.
 */
#include "media/mediainfofile.h"
#include "media/mediatool.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/messagelog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The queries that read real files through the probe, the media-information library and the
// Matroska tools.
class TestMediaToolLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void anamorphicSize();
    void relativeNameWithLeadingDash();
    void coverPicture();
    void durationAndBitDepth_data();
    void durationAndBitDepth();
    void notMedia();
    void durationFromLibrary();
    void withoutProbe();
    void mkvTrackList();
    void mkvTrackListWithCarriageReturns();
    void mkvTrackListOfMissingFile();
    void mkvExtractAttachment();

private:
    QString makeClip(const QString& name, const QStringList& arguments);
    // Puts a stand-in tool that prints `output` first on PATH.
    void installTool(const QString& name, const QByteArray& output);

    QTemporaryDir folder;
    // Holds the scripts of installTool(). They stay until the end, so putting this folder on PATH
    // again brings back the earlier ones too: the ffprobe of durationFromLibrary() is in front
    // once more while mkvTrackListWithCarriageReturns() runs.
    QTemporaryDir tools;
    // Read while the object is built, before a test can change PATH, and so the value to return
    // to.
    QByteArray originalPath = qgetenv("PATH");
};

// A skip or a failure here keeps Qt Test from running the other functions, so they need no check
// of their own for ffmpeg and ffprobe.
void TestMediaToolLibrary::initTestCase()
{
    if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
        QSKIP("ffmpeg and ffprobe are needed");
    QVERIFY(MediaInfoFile::libraryLoaded());
    QVERIFY(folder.isValid());
}

// A file that already has this name is returned as it is, without a look at `arguments`. Tests
// that share a name must therefore describe the same clip, as three of them do for video.mkv, and
// a clip with other properties needs a name of its own. The result is empty when the clip could
// not be made.
QString TestMediaToolLibrary::makeClip(const QString& name, const QStringList& arguments)
{
    const QString path = folder.filePath(name);
    if (!QFile::exists(path) && !makeLavfiMedia(path, arguments))
        return {};
    return path;
}

// The text goes into its own .out file and the script only prints that file, so quotes and
// carriage returns in `output` never pass through the shell. The script ignores its arguments and
// gives the same answer to every question. A second call for the same name overwrites the first
// answer. QVERIFY returns from this helper only; the calling test goes on.
void TestMediaToolLibrary::installTool(const QString& name, const QByteArray& output)
{
    QVERIFY(tools.isValid());
    QFile outputFile(tools.filePath(name + QStringLiteral(".out")));
    QVERIFY(outputFile.open(QIODevice::WriteOnly));
    outputFile.write(output);
    outputFile.close();
    QFile file(tools.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\ncat '" + QFile::encodeName(outputFile.fileName()) + "'\n");
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    // Built from the saved PATH, not the current one, so that repeated calls do not pile up
    // entries. The real tools stay reachable behind the scripts.
    qputenv("PATH", QFile::encodeName(tools.path()) + ':' + originalPath);
}

// The pixels of this clip are not square: 720 stored columns times 64/45 make 1024 shown ones, and
// 1024/576 is 16/9. The width must come back stretched, the height as stored.
void TestMediaToolLibrary::anamorphicSize()
{
    const QString path = makeClip(QStringLiteral("-pal 'wide' [1],2.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc2=size=720x576:rate=25:duration=1", "-f",
                                   "lavfi", "-i", "sine=duration=1", "-vf", "setsar=64/45", "-c:v", "libx264"});
    QVERIFY(!path.isEmpty());
    const QMap<int, QVariant> info = MediaTool::mediaInfo(path);
    QCOMPARE(info.value(MediaTool::DisplayWidth).toInt(), 1024);
    QCOMPARE(info.value(MediaTool::DisplayHeight).toInt(), 576);
    QVERIFY(qAbs(info.value(MediaTool::SampleAspectRatio).toFloat() - 64.0f / 45) < 1e-4);
    QVERIFY(qAbs(info.value(MediaTool::DisplayAspectRatio).toFloat() - 16.0f / 9) < 1e-3);
    QCOMPARE(info.value(MediaTool::HasVideo), QVariant(true));
    QCOMPARE(info.value(MediaTool::HasAudio), QVariant(true));
    QCOMPARE(info.value(MediaTool::VideoCodec).toString(), QStringLiteral("h264"));
    QCOMPARE(info.value(MediaTool::FormatName).toString(), QStringLiteral("matroska,webm"));
    QCOMPARE(info.value(MediaTool::FrameRate).toFloat(), 25.0f);
    QCOMPARE(info.value(MediaTool::VariableFrameRate), QVariant(false));
    QVERIFY(qAbs(info.value(MediaTool::DurationMs).toInt() - 1000) <= 25);
}

void TestMediaToolLibrary::relativeNameWithLeadingDash()
{
    const QString path = makeClip(QStringLiteral("-i.mkv"), {"-f", "lavfi", "-i",
                                                             "testsrc2=size=64x64:rate=25:duration=1",
                                                             "-c:v", "libx264"});
    QVERIFY(!path.isEmpty());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    // Only a relative name puts the dash at the very start of the argument, where a command-line
    // tool would take -i.mkv for an option. Hence the change of directory above.
    const QMap<int, QVariant> info = MediaTool::mediaInfo(QStringLiteral("-i.mkv"));
    const int duration = MediaTool::mediaDuration(QStringLiteral("-i.mkv"));
    const QList<MediaTool::VideoTrackRate> rates = MediaTool::videoTrackRates(QStringLiteral("-i.mkv"));
    QDir::setCurrent(previous);
    QCOMPARE(info.value(MediaTool::DisplayWidth).toInt(), 64);
    // One frame at 25 frames per second lasts 40 ms.
    QVERIFY(qAbs(duration - 1000) <= 40);
    QCOMPARE(rates.size(), 1);
    QVERIFY(rates.first().constant);
}

// The library counts streams: the picture of a song is no video stream there.
void TestMediaToolLibrary::coverPicture()
{
    const QString cover = makeClip(QStringLiteral("cover.png"),
                                   {"-f", "lavfi", "-i", "testsrc2=size=64x64", "-frames:v", "1"});
    QVERIFY(!cover.isEmpty());
    // The two -map options take both the sound and the picture, and attached_pic marks the picture
    // as a cover instead of a moving video stream.
    const QString song = makeClip(QStringLiteral("song.mp3"),
                                  {"-f", "lavfi", "-i", "sine=duration=1", "-i", cover, "-map", "0", "-map", "1",
                                   "-c:v", "png", "-disposition:v", "attached_pic"});
    QVERIFY(!song.isEmpty());
    QVERIFY(!MediaTool::hasVideoStream(song));
    QVERIFY(MediaTool::hasAudioStream(song));
    const QMap<int, QVariant> info = MediaTool::mediaInfo(song);
    // The codec of the cover is still reported, so a filled VideoCodec does not mean that there is
    // video; HasVideo is the value to ask.
    QCOMPARE(info.value(MediaTool::VideoCodec).toString(), QStringLiteral("png"));
    QCOMPARE(info.value(MediaTool::HasVideo), QVariant(false));
    QCOMPARE(info.value(MediaTool::HasAudio), QVariant(true));
    QCOMPARE(info.value(MediaTool::AudioCodec).toString(), QStringLiteral("mp3"));
}

// Each row has a file name of its own, because makeClip() would hand the second row the clip of
// the first.
void TestMediaToolLibrary::durationAndBitDepth_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<int>("bitDepth");

    QTest::newRow("8 bits") << "eight.mkv" << "yuv420p" << 8;
    QTest::newRow("10 bits") << "ten.mp4" << "yuv420p10le" << 10;
}

void TestMediaToolLibrary::durationAndBitDepth()
{
    QFETCH(QString, name);
    QFETCH(QString, pixelFormat);
    QFETCH(int, bitDepth);

    const QString path = makeClip(name, {"-f", "lavfi", "-i", "testsrc2=size=64x64:rate=25:duration=2",
                                         "-c:v", "libx264", "-pix_fmt", pixelFormat});
    QVERIFY(!path.isEmpty());
    QCOMPARE(MediaTool::videoBitDepth(path), bitDepth);
    QVERIFY(qAbs(MediaTool::mediaDuration(path) - 2000) <= 40);
}

// The name promises Matroska and the content is plain text. Zero is the answer for a duration or
// bit depth that cannot be told.
void TestMediaToolLibrary::notMedia()
{
    const QString path = folder.filePath(QStringLiteral("notes.mkv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plain words\n");
    file.close();
    QCOMPARE(MediaTool::mediaDuration(path), 0);
    QCOMPARE(MediaTool::videoBitDepth(path), 0);
    // A missing key passes as well: value() then gives an invalid QVariant, which toBool() turns
    // into false.
    QVERIFY(!MediaTool::mediaInfo(path).value(MediaTool::HasVideo).toBool());
}

// Builds a file with known tracks and reads it back. Tracks are keyed by mkvmerge's track ID,
// which counts from 0, while attachment IDs count from 1.
void TestMediaToolLibrary::mkvTrackList()
{
    if (!mediaToolsPresent({QStringLiteral("mkvmerge"), QStringLiteral("mkvinfo")}))
        QSKIP("mkvtoolnix is needed");
    const QString video = makeClip(QStringLiteral("video.mkv"),
                                   {"-f", "lavfi", "-i", "testsrc2=size=64x64:duration=1", "-c:v", "libx264"});
    const QString audio = makeClip(QStringLiteral("audio.mka"), {"-f", "lavfi", "-i", "sine=duration=1"});
    const QString cover = makeClip(QStringLiteral("cover.png"),
                                   {"-f", "lavfi", "-i", "testsrc2=size=64x64", "-frames:v", "1"});
    QVERIFY(!video.isEmpty() && !audio.isEmpty() && !cover.isEmpty());
    const QString merged = folder.filePath(QStringLiteral("-merged [a].mkv"));
    // Starts at -1, so that a run which delivers no exit code cannot pass for a success.
    int code = -1;
    // mkvmerge applies such options to the input file named after them. The track name therefore
    // belongs to the video alone, and the audio track must come back with an empty name.
    Common::runProcess(Common::toolPath(QStringLiteral("mkvmerge")),
                       {"-o", merged, "--track-name", "0:Main video", video, "--no-track-tags", audio,
                        "--attach-file", cover},
                       60000, &code);
    QCOMPARE(code, 0);

    const MediaTool::MkvInfo info = MediaTool::mkvTrackList(merged);
    QVERIFY(info.parsed);
    QCOMPARE(info.tracks.keys(), (QStringList{"0", "1"}));
    QCOMPARE(info.tracks.value("0").id, QStringLiteral("0"));
    QCOMPARE(info.tracks.value("0").name, QStringLiteral("Main video"));
    QCOMPARE(info.tracks.value("0").type, QStringLiteral("video"));
    QCOMPARE(info.tracks.value("0").codec, QStringLiteral("AVC/H.264/MPEG-4p10"));
    QCOMPARE(info.tracks.value("1").name, QString());
    QCOMPARE(info.tracks.value("1").type, QStringLiteral("audio"));
    QCOMPARE(info.attachments, (QList<QPair<QString, QString>>{{"1", "cover.png"}}));
}

// A probe that knows no duration leaves it to the library.
void TestMediaToolLibrary::durationFromLibrary()
{
    const QString path = makeClip(QStringLiteral("eight.mkv"), {"-f", "lavfi", "-i",
                                                                "testsrc2=size=64x64:rate=25:duration=2",
                                                                "-c:v", "libx264", "-pix_fmt", "yuv420p"});
    QVERIFY(!path.isEmpty());
    installTool(QStringLiteral("ffprobe"), R"({"streams":[],"format":{"format_name":"matroska,webm"}})");
    const QMap<int, QVariant> info = MediaTool::mediaInfo(path);
    qputenv("PATH", originalPath);
    QVERIFY(qAbs(info.value(MediaTool::DurationMs).toInt() - 2000) <= 40);
    // The library counts the stream the probe left out, and gives its size.
    QCOMPARE(info.value(MediaTool::HasVideo), QVariant(true));
    QCOMPARE(info.value(MediaTool::DisplayWidth).toInt(), 64);
    QCOMPARE(info.value(MediaTool::DisplayAspectRatio).toFloat(), 1.0f);

    // mediaDuration() is given plain text instead of JSON: N/A is what ffprobe prints for a value
    // it does not know.
    installTool(QStringLiteral("ffprobe"), "N/A\n");
    const int duration = MediaTool::mediaDuration(path);
    qputenv("PATH", originalPath);
    QVERIFY(qAbs(duration - 2000) <= 40);
}

// Without the probe the library still tells a video from no video, and the missing tool is
// logged once, not at every question.
void TestMediaToolLibrary::withoutProbe()
{
    // Made while ffmpeg can still be found; the PATH set below holds nothing but an empty folder.
    const QString path = makeClip(QStringLiteral("library only.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc2=size=720x576:rate=25:duration=1", "-f", "lavfi",
                                   "-i", "sine=duration=1:sample_rate=44100", "-vf", "setsar=64/45", "-c:v",
                                   "libx264"});
    QVERIFY(!path.isEmpty());
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    qputenv("PATH", QFile::encodeName(empty.path()));
    MessageLog log;
    const QMap<int, QVariant> info = MediaTool::mediaInfo(path);
    const QMap<int, QVariant> again = MediaTool::mediaInfo(path);
    qputenv("PATH", originalPath);

    QCOMPARE(info.value(MediaTool::HasVideo), QVariant(true));
    QCOMPARE(info.value(MediaTool::HasAudio), QVariant(true));
    QCOMPARE(info.value(MediaTool::DisplayWidth).toInt(), 1024);
    QCOMPARE(info.value(MediaTool::DisplayHeight).toInt(), 576);
    QVERIFY(qAbs(info.value(MediaTool::SampleAspectRatio).toFloat() - 64.0f / 45) < 1e-3);
    QVERIFY(qAbs(info.value(MediaTool::DisplayAspectRatio).toFloat() - 16.0f / 9) < 1e-3);
    QCOMPARE(info.value(MediaTool::FrameRate).toFloat(), 25.0f);
    QCOMPARE(info.value(MediaTool::VariableFrameRate), QVariant(false));
    QCOMPARE(info.value(MediaTool::SampleRate).toInt(), 44100);
    QCOMPARE(info.value(MediaTool::Channels).toInt(), 1);
    QVERIFY(info.value(MediaTool::OverallBitRate).toInt() > 0);
    QVERIFY(info.value(MediaTool::VideoBitRate).toInt() > 0);
    QVERIFY(info.value(MediaTool::AudioBitRate).toInt() > 0);
    QVERIFY(qAbs(info.value(MediaTool::DurationMs).toInt() - 1000) <= 25);
    // Without the probe these two keys are left out, not set to an empty value.
    QVERIFY(!info.contains(MediaTool::FormatName));
    QVERIFY(!info.contains(MediaTool::VideoCodec));
    QCOMPARE(again, info);

    const QString missing = QStringLiteral("ffprobe was found neither beside the program nor on PATH");
    QCOMPARE(log.lines().count(missing), 1);
}

// No carriage return may stick to a name, a type or a codec. Both tools are scripted, so this test
// has no skip for a missing mkvtoolnix. The two outputs are joined by track ID: mkvinfo's track
// number 2 has track ID 1, so its name must land on track "1", the one mkvmerge lists as
// SubRip/SRT.
void TestMediaToolLibrary::mkvTrackListWithCarriageReturns()
{
    const QString path = makeClip(QStringLiteral("video.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc2=size=64x64:duration=1", "-c:v", "libx264"});
    QVERIFY(!path.isEmpty());
    installTool(QStringLiteral("mkvmerge"), "File 'x': container: Matroska\r\n"
                                            "Track ID 0: video (AVC/H.264/MPEG-4p10)\r\n"
                                            "Track ID 1: subtitles (SubRip/SRT)\r\n");
    installTool(QStringLiteral("mkvinfo"), "|+ Tracks\r\n| + Track\r\n|  + Track number: 1 (track ID 0)\r\n"
                                           "|  + Name: Picture\r\n| + Track\r\n"
                                           "|  + Track number: 2 (track ID 1)\r\n|  + Name: English words\r\n");
    const MediaTool::MkvInfo info = MediaTool::mkvTrackList(path);
    qputenv("PATH", originalPath);
    QCOMPARE(info.tracks.value("0").name, QStringLiteral("Picture"));
    QCOMPARE(info.tracks.value("1").name, QStringLiteral("English words"));
    // mkvmerge's plural "subtitles" becomes the singular in the type field.
    QCOMPARE(info.tracks.value("1").type, QStringLiteral("subtitle"));
    QCOMPARE(info.tracks.value("1").codec, QStringLiteral("SubRip/SRT"));
}

// An empty track list could also come from a file without tracks; `parsed` is what marks this one
// as not read.
void TestMediaToolLibrary::mkvTrackListOfMissingFile()
{
    const MediaTool::MkvInfo info = MediaTool::mkvTrackList(folder.filePath(QStringLiteral("absent.mkv")));
    QVERIFY(!info.parsed);
    QVERIFY(info.tracks.isEmpty());
}

void TestMediaToolLibrary::mkvExtractAttachment()
{
    if (!mediaToolsPresent({QStringLiteral("mkvmerge"), QStringLiteral("mkvextract")}))
        QSKIP("mkvtoolnix is needed");
    const QString video = makeClip(QStringLiteral("video.mkv"),
                                   {"-f", "lavfi", "-i", "testsrc2=size=64x64:duration=1", "-c:v", "libx264"});
    const QString cover = makeClip(QStringLiteral("cover.png"),
                                   {"-f", "lavfi", "-i", "testsrc2=size=64x64", "-frames:v", "1"});
    const QString merged = folder.filePath(QStringLiteral("attached.mkv"));
    int code = -1;
    Common::runProcess(Common::toolPath(QStringLiteral("mkvmerge")), {"-o", merged, video, "--attach-file", cover},
                       60000, &code);
    QCOMPARE(code, 0);

    QStringList messages;
    // Gathers the texts of one extraction. Their order counts: the outcome is the second and last
    // message.
    const auto collect = [&messages](const QString& text) { messages.append(text); };
    const QString output = folder.filePath(QStringLiteral("out 'x'.png"));
    QVERIFY(MediaTool::mkvExtractAttachment(merged, {{"1", output}}, collect));
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.last(), QStringLiteral("mkv attachment extract success."));
    QFile original(cover);
    QFile extracted(output);
    QVERIFY(original.open(QIODevice::ReadOnly) && extracted.open(QIODevice::ReadOnly));
    QCOMPARE(extracted.readAll(), original.readAll());

    // The output file is still there from the first extraction, so the failure has to come from
    // the absent input; a look for the output would find the old one.
    messages.clear();
    QVERIFY(!MediaTool::mkvExtractAttachment(folder.filePath(QStringLiteral("absent.mkv")),
                                             {{"1", output}}, collect));
    QCOMPARE(messages.at(1), QStringLiteral("mkv attachment extract failure!"));
}

// No window is used, so a QCoreApplication is enough and no display is needed. The .moc include is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestMediaToolLibrary)
#include "tst_mediatool_library.moc"
