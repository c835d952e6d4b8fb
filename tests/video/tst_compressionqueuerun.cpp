/*
 * Drives the compression queue dialog through its own widgets while the real ffmpeg encodes short
 * clips, then checks task states, log lines, message boxes and the files written. Three clips with
 * matching subtitles are made once and shared by the tests. Before a test runs, handlers take over
 * message boxes, dialogs and the shut down, so nothing blocks and what was asked for can be
 * compared afterwards. A test fills the queue, sets widgets, clicks start and waits for the end.
 * Results are read after that wait, since the click returns while encoding is still going on.
 */
#include "Frames/video/compressionqueuedialog.h"

#include "../support/eventwait.h"
#include "../support/lavfimedia.h"
#include "../support/namedchild.h"
#include "core/globalsettings.h"
#include "media/mediatool.h"
#include "widgets/common_boxes.h"
#include "widgets/common_confirm.h"
#include "widgets/common_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// One cue from 1.5 s to 3 s. The clips last 3 s, so a frame at 0.5 s has no text and one at 2.2 s
// shows it; moving the cue means moving those sample times.
const char subtitleText[] = "1\r\n00:00:01,500 --> 00:00:03,000\r\nHELLO WORLD\r\n";

// Blocks for up to 60 s and hands back standard output alone. The exit code is not looked at, so a
// failed tool reaches the callers as output that is empty or too short.
QByteArray runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(Common::toolPath(tool), arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

// Share of bright pixels in the lowest quarter of the frame at `seconds`.
double brightShareOfBottomBand(const QString& video, double seconds, int width, int height)
{
    const QByteArray frame = runTool("ffmpeg", {"-v", "error", "-ss", QString::number(seconds), "-i", video,
                                                "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    // Gray raw video has one byte per pixel, so 320x240 must give 76800 bytes. Anything else
    // returns -1, which no real share can be, so the checks on the result fail.
    if (frame.size() != width * height)
        return -1;
    int bright = 0;
    // For a height of 240 the band starts at row 180 and covers 60 rows, which is 19200 pixels at
    // width 320. A share above 0.002 then takes at least 39 bright pixels.
    const int firstRow = height * 3 / 4;
    for (int row = firstRow; row < height; ++row) {
        // The cast below matters where char is signed: a gray value of 200 would otherwise read as
        // -56 and not count as bright.
        for (int column = 0; column < width; ++column)
            bright += quint8(frame.at(row * width + column)) > 128;
    }
    return double(bright) / ((height - firstRow) * width);
}

// Codec names come in stream order with the container's format name last. If the probe fails, the
// result is one empty string rather than an empty list.
QStringList streamCodecs(const QString& path)
{
    const QJsonObject probe = QJsonDocument::fromJson(runTool("ffprobe", {"-v", "error", "-show_streams",
                                                                         "-show_format", "-of", "json", path}))
                                  .object();
    QStringList codecs;
    for (const QJsonValue& stream : probe.value("streams").toArray())
        codecs << stream.toObject().value("codec_name").toString();
    codecs << probe.value("format").toObject().value("format_name").toString();
    return codecs;
}

} // namespace

class TestCompressionQueueRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void twoRunnersThreeTasksOneFailing();
    void stopLeavesStoppedAndReadyTasks();
    void twoPassShowsBothPassesAndOffersTheShutDown();
    void emptyQueueOnlyWritesTheStartLine();
    void missingSizesStopTheStart();
    void jobRecordFollowsTheSettings_data();
    void jobRecordFollowsTheSettings();
    void aviSynthTaskEndsInError();
    void closingTheDialogLeavesTheRunGoing();
    void tenRunnersEndingTogetherRunEachTaskOnce();
    void unreadableVideoAndLettersInTheNumberFields();

private:
    CompressionQueueDialog::Task task(int clip, const QString& output) const;
    QString log(CompressionQueueDialog& dialog) const
    {
        return child<QTextEdit>(&dialog, "outputInfoEdit")->toPlainText();
    }
    // Asks for both signs of the end: the run flag is down and the runner count can be chosen
    // again. Checks made after waiting on this find the controls released too.
    bool runEnded(CompressionQueueDialog& dialog) const
    {
        return !dialog.isRunning() && child<QComboBox>(&dialog, "taskNumberCombo")->isEnabled();
    }

    // One folder serves the whole class and goes away with the test object, so files from earlier
    // tests are still there. A test that expects a file to be missing needs a name no other test
    // writes.
    QTemporaryDir folder;
    QStringList clips;
    QStringList boxes;
    int shutdowns = 0;
};

void TestCompressionQueueRun::initTestCase()
{
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg is not installed");
    QVERIFY(folder.isValid());
    for (int i = 1; i <= 3; ++i) {
        const QString clip = folder.filePath(QStringLiteral("clip%1.mp4").arg(i));
        // Three seconds of plain black with a tone. On black, bright pixels in an encoded frame
        // can come from nothing but the burnt-in subtitle.
        QVERIFY(makeLavfiMedia(clip, {"-f", "lavfi", "-i", "color=c=black:s=320x240:d=3:r=10", "-f", "lavfi", "-i",
                                      "sine=d=3", "-c:v", "libx264", "-c:a", "aac", "-shortest"}));
        QFile subtitle(folder.filePath(QStringLiteral("clip%1.srt").arg(i)));
        QVERIFY(subtitle.open(QIODevice::WriteOnly));
        subtitle.write(subtitleText);
        clips << clip;
    }
}

void TestCompressionQueueRun::init()
{
    GlobalSettings::instance()->setValue(GlobalSettings::CompressionQueueSettings, QString());
    boxes.clear();
    shutdowns = 0;
    // Each box is answered with 1 right away and its text kept. The stop test relies on that
    // answer counting as yes.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        boxes << request.text;
        return 1;
    });
    Common::setDialogHandler([](QDialog*) { return int(QDialog::Rejected); });
    Common::setShutdownHandler([this] { ++shutdowns; });
}

void TestCompressionQueueRun::cleanup()
{
    Common::setMessageBoxHandler({});
    Common::setDialogHandler({});
    Common::setShutdownHandler({});
}

CompressionQueueDialog::Task TestCompressionQueueRun::task(int clip, const QString& output) const
{
    CompressionQueueDialog::Task made;
    // The clip index counts from 0 while the file names count from 1: clip 0 pairs clip1.mp4 with
    // clip1.srt.
    made.params.inputs = {{clips.at(clip), folder.filePath(QStringLiteral("clip%1.srt").arg(clip + 1))}};
    made.params.output = output;
    return made;
}

void TestCompressionQueueRun::twoRunnersThreeTasksOneFailing()
{
    CompressionQueueDialog dialog;
    const QString first = folder.filePath("first_compressed.mp4");
    const QString third = folder.filePath("third_compressed.mp4");
    dialog.appendTask(task(0, first));
    // The folder "missing" does not exist and ffmpeg does not create folders, so this task fails
    // while the other two can succeed.
    dialog.appendTask(task(1, folder.filePath("missing/second_compressed.mp4")));
    dialog.appendTask(task(2, third));
    child<QComboBox>(&dialog, "taskNumberCombo")->setCurrentIndex(1);
    QCOMPARE(dialog.workCount(), 2);
    child<QPushButton>(&dialog, "startCompressButton")->click();

    // Both runners took a task at once; the third waits for one of them (below).
    QVERIFY(dialog.taskList().at(0).state != CompressionQueueDialog::Ready);
    QVERIFY(dialog.taskList().at(1).state != CompressionQueueDialog::Ready);
    QVERIFY(!child<QComboBox>(&dialog, "taskNumberCombo")->isEnabled());
    QVERIFY(!dialog.setWorkCount(5));
    QVERIFY(waitFor([&] { return runEnded(dialog); }, 120000));

    const QString text = log(dialog);
    const int thirdStart = text.indexOf("Task 3 : ");
    // indexOf gives -1 for an absent line and min passes that on, so firstEnd > 0 proves that both
    // end lines are there. The third task may start after whichever of the two ended first, which
    // is why the smaller position counts.
    const int firstEnd = std::min(text.indexOf("Task 1Compress completed."), text.indexOf("Task 2Compress error."));
    QVERIFY2(thirdStart > firstEnd && firstEnd > 0, qPrintable(text));
    QVERIFY(!text.contains("Stopped."));
    QCOMPARE(boxes, QStringList{"Suppression completed, task 2 Failed"});
    QList<CompressionQueueDialog::TaskState> states;
    for (const auto& queued : dialog.taskList())
        states << queued.state;
    QCOMPARE(states, (QList<CompressionQueueDialog::TaskState>{CompressionQueueDialog::Completed,
                                                                CompressionQueueDialog::Error,
                                                                CompressionQueueDialog::Completed}));
    QCOMPARE(child<QLabel>(&dialog, "finishedLabel")->text(), QStringLiteral("2"));
    QCOMPARE(child<QLabel>(&dialog, "failedLabel")->text(), QStringLiteral("1"));
    QCOMPARE(child<QTableWidget>(&dialog, "taskTable")->item(1, 0)->text(), QStringLiteral("Error"));
    for (const QString& output : {first, third})
        QCOMPARE(streamCodecs(output), (QStringList{"h264", "aac", "mov,mp4,m4a,3gp,3g2,mj2"}));
    QCOMPARE(brightShareOfBottomBand(first, 0.5, 320, 240), 0.0);
    QVERIFY(brightShareOfBottomBand(first, 2.2, 320, 240) > 0.002);
    QCOMPARE(shutdowns, 0);
}

void TestCompressionQueueRun::stopLeavesStoppedAndReadyTasks()
{
    CompressionQueueDialog dialog;
    // The runner count stays at its default, and the expected states rest on that being one: task
    // 1 is under way while 2 and 3 are still waiting.
    for (int i = 0; i < 3; ++i)
        dialog.appendTask(task(i, folder.filePath(QStringLiteral("stopped%1.mp4").arg(i))));
    child<QCheckBox>(&dialog, "shutdownCheck")->setChecked(true);
    child<QPushButton>(&dialog, "startCompressButton")->click();
    QVERIFY(dialog.isRunning());
    child<QPushButton>(&dialog, "stopCompressButton")->click();
    QVERIFY(waitFor([&] { return !dialog.isRunning(); }, 60000));
    QList<CompressionQueueDialog::TaskState> states;
    for (const auto& queued : dialog.taskList())
        states << queued.state;
    QCOMPARE(states, (QList<CompressionQueueDialog::TaskState>{CompressionQueueDialog::Stopped,
                                                                CompressionQueueDialog::Ready,
                                                                CompressionQueueDialog::Ready}));
    // Leaves time for anything that might still follow the stop. A completion box or a shut down
    // arriving late would then be caught by the checks below.
    QTest::qWait(200);
    QCOMPARE(boxes, QStringList{"Want to stop?"});
    QVERIFY(log(dialog).contains("Task 1Stopped."));
    QVERIFY(child<QComboBox>(&dialog, "taskNumberCombo")->isEnabled());
    QCOMPARE(shutdowns, 0);
}

void TestCompressionQueueRun::twoPassShowsBothPassesAndOffersTheShutDown()
{
    CompressionQueueDialog dialog;
    const QString output = folder.filePath("twopass.mp4");
    dialog.appendTask(task(0, output));
    child<QRadioButton>(&dialog, "twoPassRadio")->setChecked(true);
    child<QCheckBox>(&dialog, "shutdownCheck")->setChecked(true);
    QStringList stateTexts;
    auto* table = child<QTableWidget>(&dialog, "taskTable");
    // The state cell is overwritten as the run goes on, so its texts are collected as they change.
    // Connecting after the start could lose early progress.
    connect(table, &QTableWidget::itemChanged, this, [&](QTableWidgetItem* item) {
        if (item->column() == 0)
            stateTexts << item->text();
    });
    child<QPushButton>(&dialog, "startCompressButton")->click();
    QVERIFY(waitFor([&] { return runEnded(dialog); }, 120000));

    // Progress must match the full wording, such as "Pass one Percent: 40%, cost: 00:00:01,
    // remain: 00:00:02". The first match of each pass is taken, so comparing the positions shows
    // that pass two began after pass one.
    const int firstPass = stateTexts.indexOf(QRegularExpression("^Pass one Percent: \\d+%, cost: \\d\\d:\\d\\d:\\d\\d, remain: \\d\\d:\\d\\d:\\d\\d$"));
    const int secondPass = stateTexts.indexOf(QRegularExpression("^Pass two Percent: .*"));
    QVERIFY2(firstPass >= 0 && secondPass > firstPass, qPrintable(stateTexts.join('\n')));
    QCOMPARE(stateTexts.last(), QStringLiteral("Completed"));
    QCOMPARE(boxes, QStringList{"Compression queue is completed, and the machine is about to shut down"});
    QCOMPARE(shutdowns, 1);
    QCOMPARE(streamCodecs(output).first(), QStringLiteral("h264"));
}

void TestCompressionQueueRun::emptyQueueOnlyWritesTheStartLine()
{
    CompressionQueueDialog dialog;
    child<QCheckBox>(&dialog, "shutdownCheck")->setChecked(true);
    child<QPushButton>(&dialog, "startCompressButton")->click();
    QCOMPARE(log(dialog), QStringLiteral("Start compressing..."));
    QVERIFY(child<QComboBox>(&dialog, "taskNumberCombo")->isEnabled());
    QVERIFY(boxes.isEmpty());
    QCOMPARE(shutdowns, 0);
}

void TestCompressionQueueRun::missingSizesStopTheStart()
{
    CompressionQueueDialog dialog;
    dialog.appendTask(task(0, folder.filePath("never.mp4")));
    child<QCheckBox>(&dialog, "keepBitrateCheck")->setChecked(false);
    child<QPushButton>(&dialog, "startCompressButton")->click();
    // Keeping the rates again lets the second click get past the bit rate check to the size check,
    // where a width without a height is not enough.
    child<QCheckBox>(&dialog, "keepBitrateCheck")->setChecked(true);
    child<QCheckBox>(&dialog, "keepResolutionCheck")->setChecked(false);
    child<QLineEdit>(&dialog, "videoWidthEdit")->setText("640");
    child<QPushButton>(&dialog, "startCompressButton")->click();
    QCOMPARE(boxes, (QStringList{"Please set video bit rate and audio bit rate!", "Please set video width and height!"}));
    QVERIFY(!dialog.isRunning());
    QCOMPARE(dialog.taskList().first().state, CompressionQueueDialog::Ready);
    QVERIFY(!QFile::exists(folder.filePath("never.mp4")));
}

void TestCompressionQueueRun::jobRecordFollowsTheSettings_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("codecItem");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("rateMode");
    QTest::addColumn<int>("videoCodecId");

    // Item 0 picks H.264 and item 1 H.265; the last column is the codec id that must reach the
    // job. In the third row item 1 still gives id 0, because the suffix decides whether the choice
    // is taken over.
    QTest::newRow("H265 into MP4") << "abrRadio" << 1 << "job.mp4" << int(FFmpegContext::Abr) << 1;
    QTest::newRow("H264 into MKV, CRF") << "crfRadio" << 0 << "job.MKV" << int(FFmpegContext::Crf) << 0;
    QTest::newRow("a suffix naming no container keeps the codec") << "abrRadio" << 1 << "job.xyz"
                                                                 << int(FFmpegContext::Abr) << 0;
    // Without an NVENC encoder the cuvid decoders are never chosen.
    QTest::newRow("GPU on an H.264 source") << "gpuRadio" << 0 << "job.mp4" << int(FFmpegContext::Hwaccel) << 0;
}

void TestCompressionQueueRun::jobRecordFollowsTheSettings()
{
    QFETCH(QString, mode);
    QFETCH(int, codecItem);
    QFETCH(QString, output);
    QFETCH(int, rateMode);
    QFETCH(int, videoCodecId);

    CompressionQueueDialog dialog;
    dialog.appendTask(task(0, folder.filePath(output)));
    child<QRadioButton>(&dialog, mode.toLatin1())->setChecked(true);
    child<QComboBox>(&dialog, "videoCodecCombo")->setCurrentIndex(codecItem);
    child<QCheckBox>(&dialog, "audioNormalizeCheck")->setChecked(true);
    child<QSpinBox>(&dialog, "audioNormalizeSpin")->setValue(150);
    child<QPushButton>(&dialog, "startCompressButton")->click();
    // The work object carries the job's parameters as soon as the click returns. They are copied
    // here, so the checks after the wait do not depend on that object.
    auto* work = dialog.findChild<FFmpegWork*>();
    const FFmpegContext::Params job = work->params();
    // How the run ends is not checked, as the row with the unknown suffix may well fail. The wait
    // keeps the dialog from being destroyed in the middle of a run.
    QVERIFY(waitFor([&] { return runEnded(dialog); }, 120000));

    QCOMPARE(job.rateMode, rateMode);
    QCOMPARE(job.videoCodecId, videoCodecId);
    QVERIFY(job.hwDecodeArgs.isEmpty());
    QCOMPARE(job.volume, 150);
    QCOMPARE(job.width, 320);
    QCOMPARE(job.height, 240);
    QVERIFY(job.videoBitrate > 0);
    // Forced styles are looked up by subtitle path, the second half of an input pair. The script
    // size is 1280x720 although the video is 320x240.
    const QString style = job.forceStyles.value(job.inputs.first().second);
    QVERIFY2(style.contains("PlayResX=1280") && style.contains("PlayResY=720"), qPrintable(style));
    QCOMPARE(job.watermarks.size(), 1);
    QVERIFY(!job.watermarks.first().enabled);
}

void TestCompressionQueueRun::aviSynthTaskEndsInError()
{
    CompressionQueueDialog dialog;
    dialog.appendTask(task(0, folder.filePath("script.mp4")));
    child<QCheckBox>(&dialog, "useAvsCheck")->setChecked(true);
    child<QPushButton>(&dialog, "startCompressButton")->click();
    QVERIFY(waitFor([&] { return runEnded(dialog); }, 60000));
    QCOMPARE(dialog.taskList().first().state, CompressionQueueDialog::Error);
    QVERIFY2(log(dialog).contains("AviSynth"), qPrintable(log(dialog)));
    QVERIFY(log(dialog).contains("Task 1Compress error."));
    QCOMPARE(boxes, QStringList{"Suppression completed, task 1 Failed"});
}

void TestCompressionQueueRun::closingTheDialogLeavesTheRunGoing()
{
    CompressionQueueDialog dialog;
    const QString output = folder.filePath("closed.mp4");
    dialog.appendTask(task(2, output));
    dialog.show();
    child<QPushButton>(&dialog, "startCompressButton")->click();
    // Closing hides the dialog but does not destroy it, as it lives on the stack. The run still
    // has its owner and must reach Completed.
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QVERIFY(waitFor([&] { return runEnded(dialog); }, 120000));
    QCOMPARE(dialog.taskList().first().state, CompressionQueueDialog::Completed);
    QVERIFY(QFile::exists(output));
}

void TestCompressionQueueRun::tenRunnersEndingTogetherRunEachTaskOnce()
{
    CompressionQueueDialog dialog;
    // The output folder does not exist, so all 14 tasks fail quickly. Ten start at once and their
    // runners end close together, competing for the last four; a task taken twice or skipped would
    // show in the counts below.
    for (int i = 0; i < 14; ++i)
        dialog.appendTask(task(i % 3, folder.filePath(QStringLiteral("nowhere/%1.mp4").arg(i))));
    child<QComboBox>(&dialog, "taskNumberCombo")->setCurrentIndex(9);
    QCOMPARE(dialog.workCount(), 10);
    child<QPushButton>(&dialog, "startCompressButton")->click();
    QVERIFY(waitFor([&] { return runEnded(dialog); }, 120000));
    const QString text = log(dialog);
    QStringList numbers;
    for (int i = 1; i <= 14; ++i) {
        // The number is followed by a space and colon, or directly by "Compress", so searching for
        // task 1 does not also count tasks 10 to 14.
        QCOMPARE(text.count(QStringLiteral("Task %1 : ").arg(i) + Common::toolPath("ffmpeg")), 1);
        QCOMPARE(text.count(QStringLiteral("Task %1Compress error.").arg(i)), 1);
        QCOMPARE(dialog.taskList().at(i - 1).state, CompressionQueueDialog::Error);
        numbers << QString::number(i);
    }
    QCOMPARE(boxes, QStringList{"Suppression completed, task " + numbers.join(' ') + " Failed"});
    QCOMPARE(child<QLabel>(&dialog, "failedLabel")->text(), QStringLiteral("14"));
}

void TestCompressionQueueRun::unreadableVideoAndLettersInTheNumberFields()
{
    QFile broken(folder.filePath("broken.mp4"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a video at all");
    broken.close();
    CompressionQueueDialog dialog;
    CompressionQueueDialog::Task unreadable;
    unreadable.params.inputs = {{broken.fileName(), QString()}};
    unreadable.params.output = folder.filePath("broken_compressed.mp4");
    dialog.appendTask(unreadable);
    dialog.appendTask(task(1, folder.filePath("lettered.mp4")));
    child<QCheckBox>(&dialog, "keepBitrateCheck")->setChecked(false);
    // Text in the fields passes the check that turns empty ones away, yet none of it is a number,
    // "12k" included because of its letter.
    child<QLineEdit>(&dialog, "videoBitrateEdit")->setText("fast");
    child<QLineEdit>(&dialog, "audioBitrateEdit")->setText("12k");
    child<QCheckBox>(&dialog, "keepResolutionCheck")->setChecked(false);
    child<QLineEdit>(&dialog, "videoWidthEdit")->setText("wide");
    child<QLineEdit>(&dialog, "videoHeightEdit")->setText("x");
    child<QPushButton>(&dialog, "startCompressButton")->click();
    QVERIFY(waitFor([&] { return runEnded(dialog); }, 120000));
    QCOMPARE(dialog.taskList().at(0).state, CompressionQueueDialog::Error);
    QCOMPARE(dialog.taskList().at(1).state, CompressionQueueDialog::Completed);
    // Values that are not numbers count as not set: the source's size and rates stay.
    QCOMPARE(MediaTool::mediaInfo(folder.filePath("lettered.mp4")).value(MediaTool::DisplayWidth).toInt(), 320);
    QCOMPARE(boxes, QStringList{"Suppression completed, task 1 Failed"});
}

QTEST_MAIN(TestCompressionQueueRun)
#include "tst_compressionqueuerun.moc"
