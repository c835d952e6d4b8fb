/*
 * Tests joining videos: the dialog that describes one task, its helper dialogs, and the queue that
 * runs the tasks. Small clips are generated once with the real ffmpeg, and the queue tests encode
 * them for real and then inspect task states, labels and output files. Message boxes and modal
 * dialogs are answered by handlers that init() installs before each test, so nothing waits for a
 * user. A task usually starts as form fields in the task dialog, is turned into a parameter
 * record, and goes from there into the queue.
 */
#include "Frames/video/advvideomakesettingdialog.h"
#include "Frames/video/videoconcatdialog.h"
#include "Frames/video/videoconcatinputdialog.h"
#include "Frames/video/videoconcattaskdialog.h"
#include "Frames/video/watermarkdialog.h"
#include "media/mediatool.h"
#include "tests/support/lavfimedia.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// Sends a drag enter and then a drop, as a real drag would do. Two files are dropped, the second
// with a made-up name that doesn't exist, so the callers can also see that it adds nothing.
// Delivery is synchronous, so the mime data may live on the stack.
void drop(QWidget* target, const QString& path)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path + ".second.mkv")});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Gives 0 when the file can't be probed, which fails the length checks of its callers.
int durationMs(const QString& path)
{
    return MediaTool::mediaInfo(path).value(MediaTool::DurationMs).toInt();
}

} // namespace

// The clips are shared by all tests and only read, while boxes and dialog answers start afresh for
// each one. The tests write their results under different names in the same directory, so none
// picks up the file of another.
class TestVideoConcat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void schemesFollowTheParts();
    void okChecks_data();
    void okChecks();
    void loadAndAcceptKeepsTheRecord();
    void watermarkAndAdvancedGoThroughTheSeams();
    void dropRules();
    void queueWithAFailingTask();
    void stopAndResume();
    void twoPassShowsBothPasses();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Null when there is no such child. The tests don't check for it.
    template <typename T>
    T* child(QObject* parent, const char* name) { return parent->findChild<T*>(QLatin1String(name)); }
    // Builds the record through a real task dialog, so the queue tests also cover what params()
    // collects.
    FFmpegContext::Params task(const QStringList& parts, const QString& output, int rateMode = FFmpegContext::Abr);
    bool waitUntilIdle(VideoConcatDialog& dialog);

    QTemporaryDir m_dir;
    QString m_large;
    QString m_small;
    QString m_broken;
    QStringList m_boxes;
    // The reply to modal dialogs. Tests replace it midway, and it may capture their locals by
    // reference, so init() puts a neutral one back before it can be called again.
    std::function<int(QDialog*)> m_dialogs;
};

// Fails without the tools instead of skipping, since most tests here need them. The two clips
// differ in size and in bit rate, so the test can tell which one a form value came from. Each
// lasts one second.
void TestVideoConcat::initTestCase()
{
    QVERIFY(mediaToolsPresent({"ffmpeg", "ffprobe"}));
    m_large = path("large.mp4");
    m_small = path("small.mp4");
    QVERIFY(makeLavfiMedia(m_large, {"-f", "lavfi", "-i", "testsrc2=s=640x360:r=25:d=1", "-f", "lavfi", "-i",
                                     "sine=f=440:d=1", "-c:v", "libx264", "-preset", "ultrafast", "-b:v", "300k",
                                     "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "96k", "-shortest"}));
    QVERIFY(makeLavfiMedia(m_small, {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=1", "-f", "lavfi", "-i",
                                     "sine=f=660:d=1", "-c:v", "libx264", "-preset", "ultrafast", "-b:v", "150k",
                                     "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "64k", "-shortest"}));
    // Plain text under a video name, which only opening the file can reveal.
    m_broken = path("broken.mp4");
    QFile broken(m_broken);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a video");
}

void TestVideoConcat::init()
{
    m_boxes.clear();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        // A box without a list of buttons gets 0, and any question gets Yes.
        return request.buttons.isEmpty() ? 0 : int(QMessageBox::Yes);
    });
    m_dialogs = [](QDialog*) { return int(QDialog::Rejected); };
    // Calls through the member instead of handing it over, so a test that assigns m_dialogs later
    // takes effect without installing a handler again.
    Common::setDialogHandler([this](QDialog* dialog) { return m_dialogs(dialog); });
}

void TestVideoConcat::cleanup()
{
    // The handlers point to this object, so they must not stay behind after the test.
    Common::setMessageBoxHandler({});
    Common::setDialogHandler({});
}

FFmpegContext::Params TestVideoConcat::task(const QStringList& parts, const QString& output, int rateMode)
{
    VideoConcatTaskDialog dialog;
    for (const QString& part : parts)
        dialog.addFileRow({part, QString()});
    child<QComboBox>(&dialog, "outputFileCombo")->setCurrentText(output);
    // A fixed size lets parts of different resolution be joined, and the result can be checked
    // against it.
    child<QLineEdit>(&dialog, "videoWidthEdit")->setText("320");
    child<QLineEdit>(&dialog, "videoHeightEdit")->setText("240");
    FFmpegContext::Params params = dialog.params();
    // Set on the finished record, not through the radio buttons, so the mode is independent of the
    // dialog's default.
    params.rateMode = rateMode;
    return params;
}

bool TestVideoConcat::waitUntilIdle(VideoConcatDialog& dialog)
{
    // Keeps events running while it waits, which the encoding process needs to report its end.
    // Gives up after two minutes and returns false.
    return QTest::qWaitFor([&] { return !dialog.isRunning(); }, 120000);
}

// Bit rate and resolution are taken from one of the added parts, and the two combo boxes choose
// separately which one.
void TestVideoConcat::schemesFollowTheParts()
{
    VideoConcatTaskDialog dialog;
    dialog.addFileRow({m_large, QString()});
    dialog.addFileRow({m_small, QString()});
    // The suggested output lies beside the first part and takes its name with _merge added. Adding
    // the second part doesn't change it.
    QCOMPARE(child<QComboBox>(&dialog, "outputFileCombo")->currentText(), path("large_merge.mp4"));
    // The form shows whole units of 1024 bits, so a probed rate of 300000 reads 292. A failed
    // comparison leaves only this lambda, but the test is still marked as failed.
    const auto expectFrom = [&](const QString& video) {
        const QMap<int, QVariant> info = MediaTool::mediaInfo(video);
        QCOMPARE(child<QLineEdit>(&dialog, "videoBitRateEdit")->text(),
                 QString::number(info.value(MediaTool::VideoBitRate).toInt() / 1024));
        QCOMPARE(child<QLineEdit>(&dialog, "audioBitRateEdit")->text(),
                 QString::number(info.value(MediaTool::AudioBitRate).toInt() / 1024));
    };
    expectFrom(m_large);
    // Guards against a probe that finds nothing: 0 would match 0 in the comparison above.
    QVERIFY(child<QLineEdit>(&dialog, "videoBitRateEdit")->text().toInt() > 0);
    QCOMPARE(child<QLineEdit>(&dialog, "videoWidthEdit")->text(), QStringLiteral("640"));
    child<QComboBox>(&dialog, "bitRateSchemeCombo")->setCurrentIndex(1);
    // The bit rates already follow the small clip here, while the resolution changes only with its
    // own combo box two lines on.
    expectFrom(m_small);
    child<QComboBox>(&dialog, "resolutionSchemeCombo")->setCurrentIndex(1);
    QCOMPARE(child<QLineEdit>(&dialog, "videoWidthEdit")->text(), QStringLiteral("320"));
    QCOMPARE(child<QLineEdit>(&dialog, "videoHeightEdit")->text(), QStringLiteral("240"));

    // Rows selected in any order go, exactly those.
    dialog.addFileRow({m_large, QString()});
    auto* table = child<QTableWidget>(&dialog, "filesTable");
    // In this mode each selectRow() adds to the selection. In the usual one the second call would
    // replace the first.
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->selectRow(2);
    table->selectRow(0);
    // Rows 2 and 0 go, both holding the large clip. Removing row 0 shifts the others up, so a
    // removal that used stale row numbers would leave the wrong file behind.
    child<QPushButton>(&dialog, "removeFilesButton")->click();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), m_small);
}

// Each refused row spoils a single value, so its message can come from one check only. The last
// row shows that the smallest positive values pass.
void TestVideoConcat::okChecks_data()
{
    QTest::addColumn<bool>("withPart");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("bitRate");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("message");
    QTest::newRow("no part") << false << "/o.mp4" << "1" << "1" << "Please add one video at least!";
    QTest::newRow("no output") << true << "" << "1" << "1" << "Please input output file!";
    QTest::newRow("no bit rate") << true << "/o.mp4" << "" << "1" << "Please input bit rate!";
    QTest::newRow("no size") << true << "/o.mp4" << "1" << "0" << "Please input resolution!";
    QTest::newRow("accepted") << true << "/o.mp4" << "1" << "1" << QString();
}

void TestVideoConcat::okChecks()
{
    QFETCH(bool, withPart);
    QFETCH(QString, output);
    QFETCH(QString, bitRate);
    QFETCH(QString, width);
    QFETCH(QString, message);
    VideoConcatTaskDialog dialog;
    if (withPart)
        dialog.addFileRow({m_small, QString()});
    child<QComboBox>(&dialog, "outputFileCombo")->setCurrentText(output);
    child<QRadioButton>(&dialog, "crfRadio")->setChecked(true); // the bit rate is asked in every mode
    child<QLineEdit>(&dialog, "videoBitRateEdit")->setText(bitRate);
    child<QLineEdit>(&dialog, "videoWidthEdit")->setText(width);
    child<QPushButton>(&dialog, "okButton")->click();
    // Exactly one box is expected, so checking must stop at the first problem.
    QCOMPARE(m_boxes, message.isEmpty() ? QStringList() : QStringList{message});
    // A dialog that was never closed also reports Rejected, so this shows that a refused OK did
    // not accept it.
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

// Loads a saved record into a second dialog and reads it out again. What the user entered must
// survive the trip, which is what editing a queued task depends on.
void TestVideoConcat::loadAndAcceptKeepsTheRecord()
{
    VideoConcatTaskDialog first;
    first.addFileRow({m_large, path("a.srt")});
    first.addFileRow({m_small, QString()});
    child<QRadioButton>(&first, "twoPassRadio")->setChecked(true);
    child<QCheckBox>(&first, "audioNormalizeCheck")->setChecked(true);
    first.findChild<QSpinBox*>("audioNormalizeSpin")->setValue(80);
    child<QComboBox>(&first, "outputFileCombo")->setCurrentText(path("out.mp4"));
    // Set after the first dialog is built, because a new task dialog resets these shared arguments
    // to the defaults. For the same reason the second dialog can get them only from the record.
    VideoConcatTaskDialog::sharedAdvancedArgs() = QStringList{"-tune", "film"};
    const FFmpegContext::Params record = first.params();

    VideoConcatTaskDialog second;
    second.loadParams(record);
    const FFmpegContext::Params back = second.params();
    QCOMPARE(back.inputs, record.inputs);
    QCOMPARE(back.output, record.output);
    QCOMPARE(back.rateMode, int(FFmpegContext::TwoPass));
    QCOMPARE(back.crf, record.crf);
    QCOMPARE(back.videoBitrate, record.videoBitrate);
    QCOMPARE(back.audioBitrate, record.audioBitrate);
    QCOMPARE(back.width, record.width);
    QCOMPARE(back.height, record.height);
    QCOMPARE(back.volume, 80);
    QCOMPARE(back.extraArgs, (QStringList{"-tune", "film"}));
    // The record carries one watermark entry even when the watermark is off, marked as not
    // enabled.
    QCOMPARE(back.watermarks.size(), 1);
    QCOMPARE(back.watermarks.first().enabled, false);
    // Two-pass encoding keeps its statistics in this file. A fresh name for each record stops two
    // tasks from reading each other's figures.
    QVERIFY(back.passLogFile != record.passLogFile);
}

void TestVideoConcat::watermarkAndAdvancedGoThroughTheSeams()
{
    VideoConcatTaskDialog dialog;
    QStringList opened;
    m_dialogs = [&](QDialog* shown) {
        opened << shown->metaObject()->className();
        return int(QDialog::Rejected);
    };
    auto* check = child<QCheckBox>(&dialog, "watermarkCheck");
    check->setChecked(true);
    // The settings dialog may open after setChecked() has returned, hence the wait.
    QTRY_COMPARE(opened, QStringList{"WatermarkDialog"});
    QVERIFY(check->isChecked()); // cancelled: still ticked, settings unchanged
    QVERIFY(child<QPushButton>(&dialog, "watermarkButton")->isEnabled());

    // Accepting with a picture that doesn't exist clears the tick, so no task can ask for a
    // watermark that can't be loaded. The path is still remembered for the next time.
    m_dialogs = [&](QDialog* shown) {
        shown->findChild<QLineEdit*>("imageLineEdit")->setText(path("missing.png"));
        return int(QDialog::Accepted);
    };
    child<QPushButton>(&dialog, "watermarkButton")->click();
    QVERIFY(!check->isChecked());
    QCOMPARE(VideoConcatTaskDialog::sharedWatermark().picture, path("missing.png"));

    m_dialogs = [&](QDialog* shown) {
        shown->findChild<QCheckBox*>("customArgsCheck")->setChecked(true);
        shown->findChild<QPlainTextEdit*>("paramsEdit")->setPlainText("-g 50");
        return int(QDialog::Accepted);
    };
    child<QPushButton>(&dialog, "advancedButton")->click();
    // The text is split at the space into two arguments, as ffmpeg expects an option and its value
    // separately.
    QCOMPARE(dialog.params().extraArgs, (QStringList{"-g", "50"}));
    // A new task dialog starts from the advanced dialog's own defaults.
    VideoConcatTaskDialog next;
    QCOMPARE(next.params().extraArgs, AdvVideoMakeSettingDialog().customArgs());
}

void TestVideoConcat::dropRules()
{
    VideoConcatInputDialog input;
    drop(&input, path("notes.txt"));
    QCOMPARE(input.files().second, path("notes.txt"));
    drop(&input, path("film.mkv"));
    QCOMPARE(input.files().first, path("film.mkv"));

    VideoConcatTaskDialog dialog;
    auto* table = child<QTableWidget>(&dialog, "filesTable");
    drop(table, m_broken);
    QCOMPARE(table->rowCount(), 0);
    drop(table, m_small);
    // One row and not two, as the second dropped path doesn't exist.
    QCOMPARE(table->rowCount(), 1);
}

// The bad task stands in the middle, to show that a failure neither ends the queue nor spoils the
// task after it.
void TestVideoConcat::queueWithAFailingTask()
{
    VideoConcatDialog queue;
    queue.addTask(task({m_large, m_small}, path("one.mp4")));
    queue.addTask(task({m_small, m_broken}, path("two.mp4")));
    queue.addTask(task({m_small, m_small}, path("three.mp4")));
    QCOMPARE(child<QLabel>(&queue, "totalLabel")->text(), QStringLiteral("3"));
    // The queue window is never shown, so isVisible() would be false. This asks whether the label
    // would appear if the window did.
    QVERIFY(child<QLabel>(&queue, "totalLabel")->isVisibleTo(&queue));
    child<QPushButton>(&queue, "startButton")->click();
    QVERIFY(waitUntilIdle(queue));
    QCOMPARE(queue.taskState(0), int(VideoConcatDialog::Completed));
    QCOMPARE(queue.taskState(1), int(VideoConcatDialog::Failed));
    QCOMPARE(queue.taskState(2), int(VideoConcatDialog::Completed));
    QCOMPARE(child<QLabel>(&queue, "finishedLabel")->text(), QStringLiteral("2"));
    QCOMPARE(child<QLabel>(&queue, "failedLabel")->text(), QStringLiteral("1"));
    // A single box at the very end lists the failed tasks, counted from 1.
    QCOMPARE(m_boxes, QStringList{"Suppression completed, task 2 Failed"});
    const QString log = child<QTextEdit>(&queue, "outputEdit")->toHtml();
    // The log colours a success green and a failure red, so the order must be green, red, green.
    // Each search also checks for -1, the result when a colour is missing.
    const int green1 = log.indexOf("#88ff88");
    const int red = log.indexOf("#ff8888");
    QVERIFY(green1 >= 0 && red > green1 && log.indexOf("#88ff88", red) > red);
    for (const QString& output : {path("one.mp4"), path("three.mp4")}) {
        // Two parts of one second give 2000 ms, with 100 ms allowed for frame and audio padding.
        QVERIFY(qAbs(durationMs(output) - 2000) <= 100);
        const QMap<int, QVariant> info = MediaTool::mediaInfo(output);
        QCOMPARE(info.value(MediaTool::DisplayWidth).toInt(), 320);
        QCOMPARE(info.value(MediaTool::DisplayHeight).toInt(), 240);
    }
    // Remove is refused only while a job runs.
    child<QTableWidget>(&queue, "taskTable")->selectRow(1);
    child<QPushButton>(&queue, "removeTasksButton")->click();
    QCOMPARE(child<QTableWidget>(&queue, "taskTable")->rowCount(), 2);
}

void TestVideoConcat::stopAndResume()
{
    VideoConcatDialog queue;
    for (const char* name : {"s1.mp4", "s2.mp4", "s3.mp4"})
        queue.addTask(task({m_small, m_small}, path(name)));
    child<QPushButton>(&queue, "startButton")->click();
    // Waits until the second task is being encoded, so that one task lies before the stop and one
    // after it.
    QVERIFY(QTest::qWaitFor([&] { return queue.taskState(1) == VideoConcatDialog::Compressing; }, 60000));
    // Nothing is selected, yet the click is refused, so the running job is checked before the
    // selection.
    child<QPushButton>(&queue, "removeTasksButton")->click();
    QCOMPARE(m_boxes, QStringList{"The task is in progress.Please stop the task before removing it!"});
    child<QPushButton>(&queue, "stopButton")->click();
    QVERIFY(waitUntilIdle(queue));
    QCOMPARE(queue.taskState(0), int(VideoConcatDialog::Completed));
    // The interrupted task counts as failed, and the one after it stays ready because a stop ends
    // the whole run.
    QCOMPARE(queue.taskState(1), int(VideoConcatDialog::Failed));
    QCOMPARE(queue.taskState(2), int(VideoConcatDialog::Ready));
    // Starting again picks up both the failed and the untouched task.
    child<QPushButton>(&queue, "startButton")->click();
    QVERIFY(waitUntilIdle(queue));
    QCOMPARE(queue.taskState(1), int(VideoConcatDialog::Completed));
    QCOMPARE(queue.taskState(2), int(VideoConcatDialog::Completed));
    // The count covers only the second run. All three tasks are done by now, but the first was
    // finished before the stop.
    QCOMPARE(child<QLabel>(&queue, "finishedLabel")->text(), QStringLiteral("2"));
}

// Watches the status label during the job, because the finished file doesn't show how many passes
// made it.
void TestVideoConcat::twoPassShowsBothPasses()
{
    VideoConcatDialog queue;
    queue.addTask(task({m_small}, path("twopass.mp4"), FFmpegContext::TwoPass));
    auto* info = child<QLabel>(&queue, "infoLabel");
    QStringList seen;
    child<QPushButton>(&queue, "startButton")->click();
    QVERIFY(QTest::qWaitFor([&] {
        // Takes the first two words, such as Pass one, and drops the changing figures behind them.
        // A new entry is noted only when the words differ from the last, so the list stays short
        // and in order.
        const QString word = info->text().section(' ', 0, 1);
        if (!word.isEmpty() && (seen.isEmpty() || seen.last() != word))
            seen << word;
        return !queue.isRunning();
    }, 120000));
    QCOMPARE(queue.taskState(0), int(VideoConcatDialog::Completed));
    // Both passes must have been seen, in this order. On failure the message lists everything that
    // was noted.
    QVERIFY2(seen.indexOf("Pass one") >= 0 && seen.indexOf("Pass two") > seen.indexOf("Pass one"),
             qPrintable(seen.join('|')));
}

QTEST_MAIN(TestVideoConcat)
#include "tst_videoconcat.moc"
