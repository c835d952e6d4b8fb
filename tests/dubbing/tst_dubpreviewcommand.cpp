// The argument lists of the dubbing previews and of the picture trial: times, the single sounds,
// the block's inputs, delays and filter graph, and a shell line for the log that quotes what a
// shell would otherwise read.

#include "Frames/dubbing/dubpreviewcommand.h"

#include <QProcess>
#include <QtTest>

using Command = DubPreviewCommand;

namespace {

// Every line lasts 1500 ms and its dub file is named after its position, so an expected argument
// list shows which line each input belongs to. Starts of 2000 and 4000 give a block that runs from
// 2000 to 5500 ms.
Command::Block block(const QList<int>& starts, bool accompaniment, bool videoAudio)
{
    Command::Block b;
    // The quotes, ampersand and pipe must reach the argument list untouched: a process started
    // from a list gets each element as it is, and quoting belongs to the shell line alone.
    b.videoPath = QStringLiteral("/v/it's \"a\" & b | c.mp4");
    if (accompaniment)
        b.accompaniment = QStringLiteral("/v/music.flac");
    b.videoHasAudio = videoAudio;
    for (int i = 0; i < starts.size(); ++i)
        b.lines << Command::DubLine{starts.at(i), starts.at(i) + 1500,
                                    QStringLiteral("dub%1.flac").arg(i)};
    return b;
}

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Most tests compare whole lists, because ffmpeg and ffplay give an option
// its meaning by its place before or after an input.
class TestDubPreviewCommand : public QObject {
    Q_OBJECT

private slots:
    void timeText_data();
    void timeText();
    void singleSounds_data();
    void singleSounds();
    void blockDelaysAndInputs();
    void blockGraph_data();
    void blockGraph();
    void player();
    void pictureTrial_data();
    void pictureTrial();
    void shellLineQuotes();
};

void TestDubPreviewCommand::timeText_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "00:00:00.000";
    QTest::newRow("ms") << 12345 << "00:00:12.345";
    QTest::newRow("hour") << 3723004 << "01:02:03.004";
    // 25 hours is 90000000 ms, which still fits an int. The hours field goes on to 25 and does not
    // wrap to 01.
    QTest::newRow("a day counts on") << 25 * 3600000 << "25:00:00.000";
    QTest::newRow("negative is zero") << -5 << "00:00:00.000";
}

void TestDubPreviewCommand::timeText()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    QCOMPARE(Command::timeText(ms), text);
}

void TestDubPreviewCommand::singleSounds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    // A space, an apostrophe and a line break in the path must leave it a single, unescaped list
    // element.
    const QString file = QStringLiteral("/d/a b'c\n.flac");
    QTest::newRow("dub") << Command::playDub(file)
                         << QStringList{"-i", file, "-autoexit", "-nodisp"};
    QTest::newRow("whole file") << Command::playRange(file, -1, -1)
                                << QStringList{"-i", file, "-autoexit", "-nodisp", "-seek2any", "true"};
    // A range needs both ends. With the end at -1 the start of 1000 is dropped too, and the whole
    // file plays.
    QTest::newRow("one end unset") << Command::playRange(file, 1000, -1)
                                   << QStringList{"-i", file, "-autoexit", "-nodisp", "-seek2any", "true"};
    // -t takes a length, not an end time: 4000 - 1500 = 2500 ms.
    QTest::newRow("range") << Command::playRange(file, 1500, 4000)
                           << QStringList{"-i", file, "-ss", "00:00:01.500", "-t", "00:00:02.500",
                                          "-autoexit", "-nodisp", "-seek2any", "true"};
    // The extra arguments stand before -i, since input options apply to the input that follows
    // them. The length is 62250 - 61000 = 1250 ms.
    QTest::newRow("original after extra arguments")
        << Command::playOriginal({"-decryption_key", "00ff"}, file, 61000, 62250)
        << QStringList{"-decryption_key", "00ff", "-i", file, "-ss", "00:01:01.000", "-t",
                       "00:00:01.250", "-autoexit", "-nodisp", "-seek2any", "true"};
}

void TestDubPreviewCommand::singleSounds()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    QCOMPARE(arguments, expected);
}

// Lines at 10, 12 and 15 s: the last line is read first, and each is delayed from the window.
void TestDubPreviewCommand::blockDelaysAndInputs()
{
    // The window runs from the first start to the last end: 10000 to 15000 + 1500 = 16500 ms.
    const Command::Block b = block({10000, 12000, 15000}, false, true);
    const QStringList arguments = Command::blockEncoder(b);
    // The video is input 0, so the reversed dubs become inputs 1 to 3: dub2 is input 1, dub1 is
    // input 2 and dub0 is input 3. The graph refers to them by these numbers.
    const QStringList head{"-ss", "00:00:10.000", "-to", "00:00:16.500", "-i", b.videoPath,
                           "-i", "dub2.flac", "-i", "dub1.flac", "-i", "dub0.flac",
                           "-filter_complex"};
    QCOMPARE(arguments.mid(0, head.size()), head);
    const QString graph = arguments.at(head.size());
    // Each delay is the line's start less the window's start, written once for each of two
    // channels: 15000 - 10000 = 5000 for input 1, then 2000 and 0.
    QVERIFY2(graph.contains("[1]adelay=5000|5000[aud1];[2]adelay=2000|2000[aud2];"
                            "[3]adelay=0|0[aud3];"),
             qPrintable(graph));
    // The encoder writes MPEG-TS to standard output, the form in which blockPlayer() reads its
    // standard input.
    QCOMPARE(arguments.mid(head.size() + 1),
             (QStringList{"-map", "[v0]", "-map", "[mixout]", "-pix_fmt", "yuv420p", "-f",
                          "mpegts", "-"}));
    const QStringList withMusic = Command::blockEncoder(block({10000, 12000}, true, true));
    // The first four arguments are the window, -ss and -to with their times. The accompaniment
    // comes next after the video as input 1, which moves the first dub to input 2.
    QCOMPARE(withMusic.mid(4, 6),
             (QStringList{"-i", b.videoPath, "-i", "/v/music.flac", "-i", "dub1.flac"}));
}

void TestDubPreviewCommand::blockGraph_data()
{
    QTest::addColumn<bool>("accompaniment");
    QTest::addColumn<bool>("videoAudio");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("graph");
    // arg() fills both %1 places with the number of mixed sounds, so the volume factor always
    // equals the input count.
    const QString mix2 = "amix=%1:dropout_transition=0:normalize=0,volume=%1,dynaudnorm=f=200:g=15[mixout]";
    // A scale of 0 stands for a block that is not a stretched single line.
    QTest::newRow("accompaniment")
        << true << true << 0.0
        << "[0:v]setpts=1*PTS[v0];[1:a]atrim=2.000:5.500,asetpts=PTS-STARTPTS,"
           "atempo=1[a0];[2]adelay=2000|2000[aud2];[3]adelay=0|0[aud3];[a0][aud2][aud3]"
               + mix2.arg(3);
    // The video's sound is already cut by the input options, so it needs no atrim. Without an
    // accompaniment the dubs start at input 1, and their labels follow the input numbers.
    QTest::newRow("video sound")
        << false << true << 0.0
        << "[0:v]setpts=1*PTS[v0];[0:a]asetpts=PTS-STARTPTS,atempo=1[a0];"
           "[1]adelay=2000|2000[aud1];[2]adelay=0|0[aud2];[a0][aud1][aud2]" + mix2.arg(3);
    // With no base sound there is no [a0], and the mix counts only the two dubs.
    QTest::newRow("no base sound")
        << false << false << 0.0
        << "[0:v]setpts=1*PTS[v0];[1]adelay=2000|2000[aud1];[2]adelay=0|0[aud2];"
           "[aud1][aud2]" + mix2.arg(2);
    // Sound tempo is the inverse of the picture scale: 1 / 1.25 = 0.80000. The dubs keep their
    // unstretched delays of 2000 and 0.
    QTest::newRow("stretched")
        << false << true << 1.25
        << "[0:v]setpts=1.25000*PTS[v0];[0:a]asetpts=PTS-STARTPTS,atempo=0.80000[a0];"
           "[1]adelay=2000|2000[aud1];[2]adelay=0|0[aud2];[a0][aud1][aud2]" + mix2.arg(3);
    // A scale that was set is printed with five decimals even when it is 1, while an unset one
    // gives a plain 1.
    QTest::newRow("stretched at scale 1")
        << false << false << 1.0
        << "[0:v]setpts=1.00000*PTS[v0];[1]adelay=2000|2000[aud1];[2]adelay=0|0[aud2];"
           "[aud1][aud2]" + mix2.arg(2);
}

void TestDubPreviewCommand::blockGraph()
{
    QFETCH(bool, accompaniment);
    QFETCH(bool, videoAudio);
    QFETCH(double, scale);
    QFETCH(QString, graph);
    Command::Block b = block({2000, 4000}, accompaniment, videoAudio);
    // For rows with 0 the field keeps its default, which is what selects the unstretched form of
    // the graph.
    if (scale > 0)
        b.pictureScale = scale;
    QCOMPARE(Command::blockFilterGraph(b), graph);
}

void TestDubPreviewCommand::player()
{
    // The lone "-" is standard input, and the format named before it matches what blockEncoder()
    // writes.
    QCOMPARE(Command::blockPlayer(),
             (QStringList{"-f", "mpegts", "-autoexit", "-x", "1280", "-y", "720", "-",
                          "-window_title", "preview"}));
}

void TestDubPreviewCommand::pictureTrial_data()
{
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QStringList>("expected");
    // The percent sign and the pipe must come through unchanged. The test slot passes the same
    // literal, so the two have to be edited together.
    const QString video = QStringLiteral("/v/%d|x.mp4");
    const QStringList head{"-ss", "00:00:04.000", "-to", "00:00:06.000", "-i", video,
                           "-filter_complex"};
    // The tempo is 1 / 1.5, rounded to 0.66667. The result goes to the null device, and -y keeps
    // ffmpeg from asking about overwriting it.
    QTest::newRow("with sound")
        << true
        << head + QStringList{"[0:v]setpts=1.50000*PTS[v1];[0:a]asetpts=PTS-STARTPTS,atempo=0.66667[mixout]",
                              "-map", "[v1]", "-map", "[mixout]", "-pix_fmt", "yuv420p", "-f",
                              "mpegts", "-y", QProcess::nullDevice()};
    // Without sound both the audio chain and its -map must go, as ffmpeg fails on a mapped label
    // that the graph does not define.
    QTest::newRow("silent video")
        << false
        << head + QStringList{"[0:v]setpts=1.50000*PTS[v1]", "-map", "[v1]", "-pix_fmt",
                              "yuv420p", "-f", "mpegts", "-y", QProcess::nullDevice()};
}

void TestDubPreviewCommand::pictureTrial()
{
    QFETCH(bool, audio);
    QFETCH(QStringList, expected);
    QCOMPARE(Command::pictureTrial(QStringLiteral("/v/%d|x.mp4"), 4000, 6000, 1.5, audio), expected);
}

// The logged line, run by a real shell, gives back exactly the arguments.
void TestDubPreviewCommand::shellLineQuotes()
{
    // Each argument holds something a shell would act on when unquoted: an apostrophe, operators
    // and double quotes, a variable in the Windows style, a command substitution and a line break.
    const QStringList arguments{"it's", "a \"b\" & c | d; e", "%PATH%", "$(x)", "l\nm"};
    // The format holds a backslash and an n, not a line break. printf repeats it for each
    // remaining argument, so an argument split in two by bad quoting would show up as an extra
    // output line.
    const QString line = Command::shellLine(QStringLiteral("printf"), QStringList{"%s\\n"} + arguments);
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {"-c", line});
    QVERIFY(shell.waitForFinished(5000));
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), arguments.join('\n') + '\n');
}

// Nothing here needs a GUI, so the tests run on a plain core application.
QTEST_GUILESS_MAIN(TestDubPreviewCommand)
#include "tst_dubpreviewcommand.moc"
