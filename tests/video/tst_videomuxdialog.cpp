/*
 * Drives the mux dialog through its named widgets and public calls, and checks the output name,
 * the lists, the ffmpeg arguments and the files that real runs write. Message boxes, file choosers
 * and the offset input are answered by handlers instead of by a user: init() installs the first
 * two, setOffset() the third, and cleanup() removes all three. The video and subtitle made at the
 * start are shared by the tests, while each test builds its own dialog. Results are read back with
 * ffprobe or decoded with ffmpeg, so the muxed file itself is judged and not just the dialog's
 * log.
 */
#include "Frames/video/videomuxdialog.h"
#include "core/common_paths.h"
#include "tests/support/lavfimedia.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"

#include <QDir>
#include <QDropEvent>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// If ffprobe fails or prints no JSON, the chain of conversions ends in an empty array, and the
// callers' check of the stream count fails.
QJsonArray streamsOf(const QString& path)
{
    QProcess probe;
    probe.start(Common::toolPath("ffprobe"), {"-v", "error", "-show_streams", "-of", "json", path});
    probe.waitForFinished(30000);
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value("streams").toArray();
}

// The time of the first loud sample of one audio stream, decoded at 8 kHz.
double firstClickSeconds(const QString& path, int stream)
{
    QProcess decode;
    // "0:2" counts streams of every kind, so it means the third stream of the file and not the
    // third audio track.
    decode.start(Common::toolPath("ffmpeg"), {"-v", "error", "-i", path, "-map", QStringLiteral("0:%1").arg(stream),
                                              "-f", "s16le", "-ac", "1", "-ar", "8000", "-"});
    decode.waitForFinished(30000);
    const QByteArray bytes = decode.readAllStandardOutput();
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
    // Two bytes make one sample, and 16000 is about half of full scale. A first hit at sample 400
    // gives 400 / 8000 = 0.05 s.
    for (int i = 0; i < bytes.size() / 2; ++i)
        if (qAbs(samples[i]) > 16000)
            return i / 8000.0;
    // Cannot be mistaken for a time; the caller tests for it with clickAt >= 0.
    return -1;
}

// Looks through the command lines of running processes in Linux's /proc. It matches the marker and
// not the program name, so the marker must be a text that no other process carries.
bool ffmpegProcessesWithMarker(const QString& marker)
{
    const QStringList pids = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        QFile cmdline("/proc/" + pid + "/cmdline");
        // Entries that are not processes, or processes that end between the listing and the open,
        // fail to open and are passed over.
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(marker.toUtf8()))
            return true;
    }
    return false;
}

} // namespace

// Holds the fixture paths and the two lists through which the handlers and the tests exchange
// messages and answers.
class TestVideoMuxDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void outputFollowsTheType();
    void dropRules();
    void offsetsInTheArguments();
    void missingInputs_data();
    void missingInputs();
    void muxesWithOffsetsAndSubtitles();
    void rawHevcThroughThePipe();
    void stopEndsBothPipeProcesses();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void setOffset(VideoMuxDialog& dialog, int row, int offset);
    bool runToTheEnd(VideoMuxDialog& dialog);

    QTemporaryDir m_dir;
    QString m_video;
    QString m_srt;
    // Texts of the message boxes shown since init(), in order.
    QStringList m_boxes;
    // Files the chooser will hand out, one for each time it is opened; once the list is empty, the
    // chooser answers as if cancelled.
    QStringList m_chooserAnswers;
};

void TestVideoMuxDialog::initTestCase()
{
    // Missing tools are a failure here, not a skip.
    QVERIFY(mediaToolsPresent({"ffmpeg", "ffprobe"}));
    m_video = path("a.mp4");
    // The clip has no audio, so in a muxed file the video is stream 0 and the added tracks are
    // numbered from 1.
    QVERIFY(makeLavfiMedia(m_video, {"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=3", "-c:v", "libx264",
                                     "-preset", "ultrafast", "-pix_fmt", "yuv420p"}));
    m_srt = path("a.srt");
    QFile srt(m_srt);
    QVERIFY(srt.open(QIODevice::WriteOnly));
    srt.write("1\r\n00:00:00,500 --> 00:00:01,500\r\nHello\r\n\r\n");
}

void TestVideoMuxDialog::init()
{
    m_boxes.clear();
    m_chooserAnswers.clear();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
        return m_chooserAnswers.isEmpty() ? QStringList() : QStringList{m_chooserAnswers.takeFirst()};
    });
}

void TestVideoMuxDialog::cleanup()
{
    // The handlers capture this test object and are held outside it, so they are taken away after
    // each test. The dialog handler goes too, since setOffset() leaves its own in place.
    Common::setMessageBoxHandler({});
    Common::setFileChooserHandler({});
    Common::setDialogHandler({});
}

// The button works on the current row, and the handler has to be in place before the click because
// the input dialog is opened by it. The offset is captured by value, as the handler outlives this
// call.
void TestVideoMuxDialog::setOffset(VideoMuxDialog& dialog, int row, int offset)
{
    auto* list = dialog.findChild<QListWidget*>("audioList");
    list->setCurrentRow(row);
    Common::setDialogHandler([offset](QDialog* input) {
        static_cast<QInputDialog*>(input)->setIntValue(offset);
        return int(QDialog::Accepted);
    });
    dialog.findChild<QPushButton*>("setAudioOffsetButton")->click();
}

bool TestVideoMuxDialog::runToTheEnd(VideoMuxDialog& dialog)
{
    auto* log = dialog.findChild<QPlainTextEdit*>("outputInfoEdit");
    dialog.findChild<QPushButton*>("startMuxButton")->click();
    // Keeps the event loop running so the process output can reach the log, and stops at either
    // closing line, which saves waiting the full minute after an error. The second look at the
    // text tells success from error.
    return QTest::qWaitFor([&] {
        const QString text = log->toPlainText();
        return text.endsWith("Mux completed.") || text.endsWith("Mux error.");
    }, 60000) && log->toPlainText().endsWith("Mux completed.");
}

void TestVideoMuxDialog::outputFollowsTheType()
{
    VideoMuxDialog dialog;
    dialog.setVideoFile(m_video);
    auto* output = dialog.findChild<QLineEdit*>("outputEdit");
    QCOMPARE(output->text(), path("a_mux.mkv"));
    dialog.addSubtitleFile(m_srt);
    // The switch to MP4 empties the subtitle list that was filled just above.
    dialog.findChild<QRadioButton*>("mp4Radio")->setChecked(true);
    QCOMPARE(output->text(), path("a_mux.mp4"));
    auto* subtitles = dialog.findChild<QListWidget*>("subtitleList");
    QCOMPARE(subtitles->count(), 0);
    // Queued so that an opened chooser would return a real subtitle; the count of 0 then shows
    // that MP4 refuses it and not that nothing was chosen.
    m_chooserAnswers << m_srt;
    dialog.findChild<QPushButton*>("addSubtitleButton")->click();
    QCOMPARE(subtitles->count(), 0);
    dialog.findChild<QRadioButton*>("mkvRadio")->setChecked(true);
    QCOMPARE(output->text(), path("a_mux.mkv"));
}

void TestVideoMuxDialog::dropRules()
{
    VideoMuxDialog dialog;
    // Sends the enter event and then the drop, as a real drag does. sendEvent() returns after the
    // event is handled, so the local mime data lives long enough for both.
    const auto drop = [&](const QStringList& files) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    };
    // A video and an audio file dropped together: the video is taken and the audio is not, since
    // the single drop of b.wav below brings the audio count to exactly 1. Neither file exists, as
    // names are enough here.
    drop({path("raw.hevc"), path("b.wav")});
    QCOMPARE(dialog.findChild<QLineEdit*>("videoEdit")->text(), path("raw.hevc"));
    QVERIFY(dialog.isPiped());
    drop({path("b.wav")});
    QCOMPARE(dialog.findChild<QListWidget*>("audioList")->count(), 1);
    drop({m_srt});
    QCOMPARE(dialog.findChild<QListWidget*>("subtitleList")->count(), 1);
    dialog.findChild<QRadioButton*>("mp4Radio")->setChecked(true);
    // The subtitle added under MKV has gone with the switch, and the new drop is refused, so the
    // count is 0.
    drop({m_srt});
    QCOMPARE(dialog.findChild<QListWidget*>("subtitleList")->count(), 0);
}

void TestVideoMuxDialog::offsetsInTheArguments()
{
    VideoMuxDialog dialog;
    dialog.setVideoFile(m_video);
    dialog.addAudioFile("/m/one.wav");
    dialog.addAudioFile("/m/two.wav");
    dialog.addAudioFile("/m/three.wav");
    setOffset(dialog, 0, 1500);
    setOffset(dialog, 1, -250);
    auto* list = dialog.findChild<QListWidget*>("audioList");
    QCOMPARE(list->item(0)->text(), QStringLiteral("/m/one.wav, delay 1500 milliseconds"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("/m/two.wav, advance 250 milliseconds"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("/m/three.wav"));
    // A delay of 1500 becomes "-itsoffset 1.5" and an advance of 250 becomes "-ss 0.25". Each
    // stands directly before the -i of its own file, because ffmpeg applies such options to the
    // next input.
    QCOMPARE(dialog.muxArguments(),
             (QStringList{"-i", m_video, "-itsoffset", "1.5", "-i", "/m/one.wav", "-ss", "0.25", "-i", "/m/two.wav",
                          "-i", "/m/three.wav", "-map", "0", "-map", "1", "-map", "2", "-map", "3", "-c:v", "copy",
                          "-c:a", "copy", "-c:s", "copy", "-y", path("a_mux.mkv")}));
    // A new offset replaces the old one for that row. Whole seconds are written without decimals,
    // and index 3 is the value after "-i", the video and "-itsoffset".
    setOffset(dialog, 0, 60000);
    QCOMPARE(dialog.muxArguments().at(3), QStringLiteral("60"));
}

void TestVideoMuxDialog::missingInputs_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("message");
    QTest::newRow("no video") << QString() << "/o.mkv" << "Please input a video.";
    QTest::newRow("no output") << "/v.mp4" << QString() << "Please input the output file.";
}

// Requires exactly one message, so a second box for the same click would fail too.
void TestVideoMuxDialog::missingInputs()
{
    QFETCH(QString, video);
    QFETCH(QString, output);
    QFETCH(QString, message);
    VideoMuxDialog dialog;
    dialog.findChild<QLineEdit*>("videoEdit")->setText(video);
    dialog.findChild<QLineEdit*>("outputEdit")->setText(output);
    dialog.findChild<QPushButton*>("startMuxButton")->click();
    QCOMPARE(m_boxes, QStringList{message});
    QVERIFY(!dialog.isRunning());
}

void TestVideoMuxDialog::muxesWithOffsetsAndSubtitles()
{
    const QString tone = path("tone.wav");
    QVERIFY(makeLavfiMedia(tone, {"-f", "lavfi", "-i", "sine=f=440:r=8000:d=2"}));
    const QString click = path("click.wav");
    // A short click at 0.25 s with amplitude 0.9, or about 29500 in 16 bits, well above the limit
    // of firstClickSeconds(). The commas are escaped because a bare comma would end the filter.
    QVERIFY(makeLavfiMedia(click, {"-f", "lavfi", "-i", "aevalsrc=if(between(t\\,0.25\\,0.27)\\,0.9\\,0):s=8000:d=2"}));
    VideoMuxDialog dialog;
    dialog.setVideoFile(m_video);
    dialog.addAudioFile(tone);
    dialog.addAudioFile(click);
    dialog.addSubtitleFile(m_srt);
    setOffset(dialog, 0, 1500);
    setOffset(dialog, 1, -250);
    QVERIFY(runToTheEnd(dialog));
    const QJsonArray streams = streamsOf(path("a_mux.mkv"));
    // One video, two audio and one subtitle stream, in the order the inputs were given.
    QCOMPARE(streams.size(), 4);
    QCOMPARE(streams.at(1).toObject().value("codec_type").toString(), QStringLiteral("audio"));
    QCOMPARE(streams.at(1).toObject().value("start_time").toString().toDouble(), 1.5);
    QCOMPARE(streams.at(3).toObject().value("codec_type").toString(), QStringLiteral("subtitle"));
    const double clickAt = firstClickSeconds(path("a_mux.mkv"), 2);
    // The advance of 250 ms moves the click from 0.25 s to the start; without it the click would
    // be found near 0.25.
    QVERIFY2(clickAt >= 0 && clickAt < 0.03, qPrintable(QString::number(clickAt)));
}

void TestVideoMuxDialog::rawHevcThroughThePipe()
{
    // Spaces, quotes and an ampersand in the folder name show whether the path survives on its way
    // into both commands of the pipe.
    const QString folder = path("raw \"one\" & two");
    QVERIFY(QDir().mkpath(folder));
    const QString hevc = folder + "/clip.hevc";
    if (!makeLavfiMedia(hevc, {"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=2", "-c:v", "libx265", "-preset",
                               "ultrafast", "-f", "hevc"}))
        QSKIP("this ffmpeg has no H.265 encoder");
    VideoMuxDialog dialog;
    dialog.setVideoFile(hevc);
    QVERIFY(dialog.isPiped());
    QVERIFY(runToTheEnd(dialog));
    const QString log = dialog.findChild<QPlainTextEdit*>("outputInfoEdit")->toPlainText();
    // The log shows the first command up to the pipe sign, with the path in single quotes.
    QVERIFY(log.contains("'" + hevc + "' -map 0 -c:v copy -movflags isml+frag_keyframe -f mp4 pipe:1 | "));
    const QJsonArray streams = streamsOf(folder + "/clip_mux.mkv");
    QCOMPARE(streams.size(), 1);
    QCOMPARE(streams.at(0).toObject().value("codec_name").toString(), QStringLiteral("hevc"));
    // Playable: every frame of the two seconds decodes.
    QProcess count;
    count.start(Common::toolPath("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                              "stream=nb_read_frames", "-of", "csv=p=0", folder + "/clip_mux.mkv"});
    QVERIFY(count.waitForFinished(30000));
    // 2 s at 25 frames a second give 50 frames; a smaller count would mean that frames were lost
    // in the pipe or cannot be decoded.
    QCOMPARE(count.readAllStandardOutput().trimmed(), QByteArray("50"));
}

void TestVideoMuxDialog::stopEndsBothPipeProcesses()
{
    // A stand-in ffmpeg that waits, so the run is still going when Stop comes.
    QTemporaryDir bin;
    // GNU sleep adds up its arguments; the fraction marks this test's processes.
    const QString marker = QStringLiteral("0.%1").arg(QCoreApplication::applicationPid());
    QFile stub(bin.filePath("ffmpeg"));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    // exec puts sleep in the place of the shell, so the process that gets stopped is the one
    // carrying the marker. For process id 4321 the marker is 0.4321 and the wait 30.4321 s.
    stub.write(QStringLiteral("#!/bin/sh\nexec sleep 30 %1\n").arg(marker).toUtf8());
    // Closed before it is run: the script must be written out, and Linux refuses to execute a file
    // that is open for writing.
    stub.close();
    stub.setPermissions(stub.permissions() | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The stub's folder goes in front, so its ffmpeg is found first, while the rest of the path
    // still provides sleep.
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
    VideoMuxDialog dialog;
    // The file is not created, as the stub ignores its arguments. The local variable path hides
    // the member function, hence this->.
    dialog.setVideoFile(this->path("long.hevc"));
    auto* start = dialog.findChild<QPushButton*>("startMuxButton");
    start->click();
    // Stop must meet a process that has really started, so the test waits for the marker before
    // going on.
    QVERIFY(QTest::qWaitFor([&] { return ffmpegProcessesWithMarker(marker); }, 5000));
    const QString before = dialog.findChild<QPlainTextEdit*>("outputInfoEdit")->toPlainText();
    start->click(); // ignored while the run goes on
    QCOMPARE(dialog.findChild<QPlainTextEdit*>("outputInfoEdit")->toPlainText(), before);
    dialog.findChild<QPushButton*>("stopButton")->click();
    QVERIFY(QTest::qWaitFor([&] { return !dialog.isRunning(); }, 5000));
    // Put back once the run is over, so later lookups find the real ffmpeg again.
    qputenv("PATH", path);
    // One process left from either side of the pipe would still carry the marker and fail this.
    QVERIFY(!ffmpegProcessesWithMarker(marker));
    // A stopped run closes its log with the same line as a failed one.
    QVERIFY(dialog.findChild<QPlainTextEdit*>("outputInfoEdit")->toPlainText().endsWith("Mux error."));
}

QTEST_MAIN(TestVideoMuxDialog)
#include "tst_videomuxdialog.moc"
