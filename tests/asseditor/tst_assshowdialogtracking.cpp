/*
 * Runs subtitle tracking from the start button to the signals and message boxes that end it, with
 * real frame extraction but a shell script in place of the tracker. initTestCase() makes a short
 * clip and puts the script first in PATH. The editor writes the frames, starts the script with
 * their path, and turns the key frames it copies into one subtitle line per frame. The tests steer
 * the script through environment variables and read its arguments from args.txt, which outlives a
 * test, so those that rely on it being absent delete it first.
 */
#include "tests/asseditor/asseditortesting.h"
#include "tests/support/lavfimedia.h"

#include "ass/glwidget.h"
#include "core/common_paths.h"
#include "widgets/common_boxes.h"
#include "widgets/customprogressdialog.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>

using namespace asseditortesting;

namespace {

// Records its arguments one a line, sleeps $TRACK_SLEEP seconds when set (its process id beside
// the arguments), and writes file 1 (argument 17) from $TRACK_KEYFRAMES.
const char* const kScriptedTracker = R"(#!/bin/sh
printf '%s\n' "$@" > "$TRACK_ARGS"
[ -n "$TRACK_SLEEP" ] && echo $$ > "$TRACK_ARGS.pid" && exec sleep "$TRACK_SLEEP"
[ -n "$TRACK_KEYFRAMES" ] && cp "$TRACK_KEYFRAMES" "${17}"
exit 0
)";

// Builds a result for the given number of frames: the point starts at x = 10 and moves 4 pixels a
// frame, y stays at 20 and the rotation at 0. Frame 0 is at (10,20), frame 24 at (106,20).
QByteArray keyframes(int frames)
{
    QByteArray text = "Adobe After Effects 6.0 Keyframe Data\r\n\tUnits Per Second\t25\r\n"
                      "\tSource Width\t64\r\n\tSource Height\t48\r\n\tSource Pixel Aspect Ratio\t1\r\n"
                      "Position\r\n";
    for (int i = 0; i < frames; ++i)
        text += QByteArray::number(i) + "\t" + QByteArray::number(10 + 4 * i) + "\t20\t0\r\n";
    text += "Rotation\r\n";
    for (int i = 0; i < frames; ++i)
        text += QByteArray::number(i) + "\t0\r\n";
    return text + "End of Keyframe Data\r\n";
}

} // namespace

class TestAssShowDialogTracking : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nothingOutsideTrackingTool();
    void missingVideoIsRefused();
    void runHandsTrackedLinesToPage();
    void missingResultIsUnknownError();
    void cancelKillsTracker();
    void cancelStopsLongExtraction();
    void anchorFollowsAlignmentAndMargins_data();
    void anchorFollowsAlignmentAndMargins();
    void noFramesIsGenerateImageFail_data();
    void noFramesIsGenerateImageFail();

private:
    std::unique_ptr<EditorFixture> openFixture(const QString& video);
    std::unique_ptr<EditorFixture> openFixture(const QString& video,
                                               const SubCtx::SubtitleDialog& tracked, int playResX,
                                               int playResY);
    void runAndWait(EditorFixture& fixture);
    QStringList recordedArguments() const;

    // Holds the clip, the script, its recorded arguments and the key frames, and is deleted with
    // the test object.
    QTemporaryDir m_folder;
    QString m_video;
    // Texts of the message boxes opened since init(). runAndWait() also takes the first entry as
    // the end of a run.
    QStringList m_boxes;
};

void TestAssShowDialogTracking::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_video = m_folder.filePath("clip.mp4");
    // Two seconds at 25 frames per second, so 50 frames of 64 x 48.
    QVERIFY(makeLavfiMedia(m_video, {"-f", "lavfi", "-i", "testsrc=s=64x48:r=25:d=2"}));
    const QString tracker = m_folder.filePath("motion_estimation");
    QFile file(tracker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kScriptedTracker);
    // Closed before use, which flushes the script and lets it be executed; Linux refuses to run a
    // file that is still open for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Put in front of the old PATH, so the script is found before an installed program of the same
    // name.
    qputenv("PATH", m_folder.path().toUtf8() + ":" + qgetenv("PATH"));
    qputenv("TRACK_ARGS", m_folder.filePath("args.txt").toUtf8());
    QFile data(m_folder.filePath("keyframes.txt"));
    QVERIFY(data.open(QIODevice::WriteOnly));
    // 25 key frames match the default line, which lasts one second at 25 frames per second.
    data.write(keyframes(25));
}

// Restores what a test may have changed: missingResultIsUnknownError empties TRACK_KEYFRAMES, and
// each test needs an empty m_boxes. The handler answers 0 at once, so no box blocks.
void TestAssShowDialogTracking::init()
{
    setLanguages(-1, true);
    m_boxes.clear();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    qputenv("TRACK_KEYFRAMES", m_folder.filePath("keyframes.txt").toUtf8());
}

void TestAssShowDialogTracking::cleanup()
{
    Common::setMessageBoxHandler({});
}

std::unique_ptr<EditorFixture> TestAssShowDialogTracking::openFixture(const QString& video)
{
    return openFixture(video, line(1000, 2000, QString(), "{\\pos(960,540)}Hello"), 1920, 1080);
}

std::unique_ptr<EditorFixture> TestAssShowDialogTracking::openFixture(
    const QString& video, const SubCtx::SubtitleDialog& tracked, int playResX, int playResY)
{
    const QList<SubCtx::SubtitleDialog> lines{tracked};
    auto fixture = std::make_unique<EditorFixture>(lines, playResX, playResY);
    // The document is loaded a second time to give it a video path, before open() shows the line.
    // The qualified name is needed because the new variable hides the function in its own
    // initialiser.
    SubCtx::SubtitleData document = asseditortesting::document(lines, playResX, playResY);
    document.videoPath = video;
    fixture->model.load(document);
    fixture->open(0);
    // Selects the tracking tool; nothingOutsideTrackingTool shows that the start button does
    // nothing without it.
    fixture->child<QAbstractButton>("subTrackButton")->click();
    return fixture;
}

// Returns as soon as m_boxes has an entry, for success and failure alike. A second run in one test
// therefore has to clear m_boxes first, or this would not wait at all.
void TestAssShowDialogTracking::runAndWait(EditorFixture& fixture)
{
    fixture.child<QAbstractButton>("subTrackStartButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_boxes.isEmpty(), 20000);
}

QStringList TestAssShowDialogTracking::recordedArguments() const
{
    QFile file(m_folder.filePath("args.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Skipping empty parts drops the one after the last newline. An empty argument would vanish as
    // well and change the count of 19.
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void TestAssShowDialogTracking::nothingOutsideTrackingTool()
{
    auto fixture = openFixture(m_video);
    fixture->child<QAbstractButton>("crossButton")->click();
    fixture->child<QAbstractButton>("subTrackStartButton")->click();
    // Gives a run that did start by mistake time to show its box before the check.
    QTest::qWait(100);
    QVERIFY(m_boxes.isEmpty());
}

void TestAssShowDialogTracking::missingVideoIsRefused()
{
    auto fixture = openFixture(m_folder.filePath("missing.mp4"));
    fixture->child<QAbstractButton>("subTrackStartButton")->click();
    // Compared right after the click without waiting, so the refusal has to come from within the
    // click itself.
    QCOMPARE(m_boxes, QStringList{"Failed to parse input video file!"});
}

// Follows a whole run. The seeded square spans 0.125 either way around the centre of a range from
// -1 to 1, so on the clip it is 32 +- 4 by 24 +- 3 pixels, listed clockwise from the top left
// corner.
void TestAssShowDialogTracking::runHandsTrackedLinesToPage()
{
    auto fixture = openFixture(m_video);
    QSignalSpy added(fixture->editor.get(), &AssShowDialog::addNewLines);
    QSignalSpy tags(fixture->editor.get(), &AssShowDialog::addExtTag);
    runAndWait(*fixture);
    QCOMPARE(m_boxes, QStringList{"Subtitle tracking completed"});

    const QStringList arguments = recordedArguments();
    QCOMPARE(arguments.size(), 19);
    QVERIFY(arguments.at(0).endsWith("/%d.jpg"));
    QVERIFY(arguments.at(0).startsWith(Common::tempPath() + "/subtrack-"));
    // Frames count from 0, so the line's 25 frames end at 24.
    QCOMPARE(arguments.mid(1, 4), (QStringList{"0", "24", "25", "1"}));
    // The seeded square of +-0.125 on a 64 x 48 video.
    QCOMPARE(arguments.mid(5, 8), (QStringList{"28", "21", "36", "21", "36", "27", "28", "27"}));
    // \pos(960,540) of a 1920 x 1080 script is the video's centre.
    QCOMPARE(arguments.mid(13, 3), (QStringList{"example", "32", "24"}));
    // section() cuts off the file pattern, which leaves the folder of the extracted frames. It has
    // to be gone once the run is over.
    QVERIFY(!QDir(arguments.at(0).section('/', 0, -2)).exists());

    QCOMPARE(added.size(), 1);
    QCOMPARE(added.at(0).at(0).toInt(), 1);
    const auto lines = added.at(0).at(1).value<QList<SubCtx::SubtitleDialog>>();
    // One line per frame, 40 ms each at 25 frames per second: the first covers 1000 to 1040.
    QCOMPARE(lines.size(), 25);
    QCOMPARE(lines.first().start, 1000);
    QCOMPARE(lines.first().end, 1040);
    QCOMPARE(lines.last().end, 1970);
    // Key frame 0 is at (10,20) in the video. Scaled to the script that is 10 * 1920 / 64 = 300
    // and 20 * 1080 / 48 = 450, and it replaces the line's own \pos.
    QVERIFY(lines.first().ext.original.startsWith("{\\frz0.00\\pos(300.00,450.00)}Hello"));
    QCOMPARE(tags.size(), 1);
    QCOMPARE(tags.at(0).at(0).value<QList<int>>(), QList<int>{0});
    QCOMPARE(tags.at(0).at(1).value<QColor>(), QColor(57, 159, 253));

    // The next run removes this run's result files.
    const QString firstResult = arguments.at(16);
    // Index 16 here is ${17} in the script, because the shell counts its arguments from 1.
    QVERIFY(QFile::exists(firstResult));
    m_boxes.clear();
    runAndWait(*fixture);
    QVERIFY(!QFile::exists(firstResult));
}

// The script exits with 0 but writes no result, so the error has to come from the absent file and
// not from the exit code.
void TestAssShowDialogTracking::missingResultIsUnknownError()
{
    // Empty is enough, because the script tests for a non-empty value before it copies.
    qputenv("TRACK_KEYFRAMES", "");
    auto fixture = openFixture(m_video);
    QSignalSpy added(fixture->editor.get(), &AssShowDialog::addNewLines);
    runAndWait(*fixture);
    QCOMPARE(m_boxes, QStringList{"Unknown error in subtitle tracking"});
    QVERIFY(added.isEmpty());
    QVERIFY(fixture->child<QAbstractButton>("subTrackStartButton")->isEnabled());
}

void TestAssShowDialogTracking::cancelKillsTracker()
{
    qputenv("TRACK_SLEEP", "60");
    QFile pidFile(m_folder.filePath("args.txt.pid"));
    // A process id left from an earlier run would end the wait below too soon.
    pidFile.remove();
    auto fixture = openFixture(m_video);
    QSignalSpy added(fixture->editor.get(), &AssShowDialog::addNewLines);
    auto* start = fixture->child<QAbstractButton>("subTrackStartButton");
    start->click();
    // The tracker writes its process id just before it starts sleeping.
    QTRY_VERIFY_WITH_TIMEOUT(pidFile.size() > 0, 20000);
    auto* progress = fixture->editor->findChild<CustomProgressDialog*>();
    QVERIFY(progress);
    QElapsedTimer clock;
    clock.start();
    progress->cancelButton()->click();
    const qint64 returned = clock.elapsed();
    // Unset before the timing check, which may return early, so that later runs do not sleep.
    qunsetenv("TRACK_SLEEP");
    QVERIFY2(returned < 1000, qPrintable(QString::number(returned)));
    QVERIFY(pidFile.open(QIODevice::ReadOnly));
    const pid_t tracker = pid_t(pidFile.readAll().trimmed().toLongLong());
    // Zero or a negative number would make kill() address a process group instead of one process.
    QVERIFY(tracker > 0);
    // Signal 0 only asks whether the process exists. One that has ended but was not yet waited for
    // still counts, so ESRCH means it was killed and reaped. The script uses exec, so its id is
    // also that of the sleep.
    QVERIFY(::kill(tracker, 0) != 0 && errno == ESRCH);
    QVERIFY(start->isEnabled());
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(added.isEmpty());
    QCOMPARE(fixture->model.rowCount(), 1);
    QVERIFY(QDir(Common::tempPath()).entryList({"subtrack-*"}, QDir::Dirs).isEmpty());
}

// Cancels while frames are still being written. The button comes back at once, whereas the folder
// may take until the worker has stopped.
void TestAssShowDialogTracking::cancelStopsLongExtraction()
{
    // Ten minutes at 25 fps: 15,000 frames to write.
    const QString film = m_folder.filePath("long.mp4");
    QVERIFY(makeLavfiMedia(film, {"-f", "lavfi", "-i", "testsrc=s=64x48:r=25:d=600"}));
    QFile::remove(m_folder.filePath("args.txt"));
    auto fixture = openFixture(film, line(0, 600000, QString(), "Hello"), 1920, 1080);
    QSignalSpy added(fixture->editor.get(), &AssShowDialog::addNewLines);
    auto* start = fixture->child<QAbstractButton>("subTrackStartButton");
    start->click();
    auto* progress = fixture->editor->findChild<CustomProgressDialog*>();
    QVERIFY(progress);
    QVERIFY(progress->cancelButton()->isVisible());
    // Waits for the first progress, so the cancel lands in the middle of the extraction and not
    // before it.
    QTRY_VERIFY_WITH_TIMEOUT(progress->progressBar()->value() > 0, 20000);
    progress->cancelButton()->click();
    QVERIFY(start->isEnabled());
    // The worker stops between frames and takes its folder with it.
    QTRY_VERIFY_WITH_TIMEOUT(QDir(Common::tempPath()).entryList({"subtrack-*"}, QDir::Dirs).isEmpty(),
                             20000);
    // The script writes this file as its first step, so its absence shows that the tracker was not
    // started.
    QVERIFY(!QFile::exists(m_folder.filePath("args.txt")));
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(added.isEmpty());
    QCOMPARE(fixture->model.rowCount(), 1);
}

void TestAssShowDialogTracking::anchorFollowsAlignmentAndMargins_data()
{
    // A 640 x 480 script over the 64 x 48 video: the example point is the anchor divided by 10.
    // The style's margins are 10, 10 and 20; the line's own count where they are not 0.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<QString>("lineMarginL");
    QTest::addColumn<QString>("lineMarginV");
    QTest::addColumn<QStringList>("example");
    // The left margin gives x = 10, and the bottom one y = 480 - 20 = 460, so the point is 1, 46.
    // Centre columns use x = 320, right ones 640 - 10 = 630, middle rows y = 240 and top rows y =
    // 20.
    QTest::newRow("1") << "Hello" << "1" << "0" << "0" << QStringList{"1", "46"};
    QTest::newRow("2") << "Hello" << "2" << "0" << "0" << QStringList{"32", "46"};
    QTest::newRow("3") << "Hello" << "3" << "0" << "0" << QStringList{"63", "46"};
    QTest::newRow("4") << "Hello" << "4" << "0" << "0" << QStringList{"1", "24"};
    QTest::newRow("5") << "Hello" << "5" << "0" << "0" << QStringList{"32", "24"};
    QTest::newRow("6") << "Hello" << "6" << "0" << "0" << QStringList{"63", "24"};
    QTest::newRow("7") << "Hello" << "7" << "0" << "0" << QStringList{"1", "2"};
    QTest::newRow("8") << "Hello" << "8" << "0" << "0" << QStringList{"32", "2"};
    QTest::newRow("9") << "Hello" << "9" << "0" << "0" << QStringList{"63", "2"};
    QTest::newRow("no alignment is 2") << "Hello" << "" << "0" << "0" << QStringList{"32", "46"};
    // The line's 100 and 50 replace the style's 10 and 20, which gives 10, 5.
    QTest::newRow("line margins") << "Hello" << "7" << "100" << "50" << QStringList{"10", "5"};
    // An alignment outside 1 to 9 gives the script's origin, unlike an absent one, which counts as
    // 2.
    QTest::newRow("0 is outside") << "Hello" << "0" << "0" << "0" << QStringList{"0", "0"};
    QTest::newRow("12 is outside") << "Hello" << "12" << "0" << "0" << QStringList{"0", "0"};
    QTest::newRow("pos wins") << "{\\pos(200,100)}Hello" << "7" << "0" << "0"
                              << QStringList{"20", "10"};
    // A \pos with one number is ignored, and the point comes from alignment 9: 630 and 20, so 63,
    // 2.
    QTest::newRow("pos of one number") << "{\\pos(200)}Hello" << "9" << "0" << "0"
                                       << QStringList{"63", "2"};
}

void TestAssShowDialogTracking::anchorFollowsAlignmentAndMargins()
{
    QFETCH(QString, text);
    QFETCH(QString, alignment);
    QFETCH(QString, lineMarginL);
    QFETCH(QString, lineMarginV);
    QFETCH(QStringList, example);
    SubCtx::SubtitleDialog tracked = line(1000, 2000, QString(), text);
    tracked.assFields.insert(QStringLiteral("MarginL"), lineMarginL);
    tracked.assFields.insert(QStringLiteral("MarginV"), lineMarginV);
    // An empty alignment leaves the property out, which is a different case from a value of "0".
    if (!alignment.isEmpty())
        tracked.tagProperties.insert(QStringLiteral("an"), alignment);
    // A list left by the previous row would otherwise pass for this run's arguments.
    QFile::remove(m_folder.filePath("args.txt"));
    auto fixture = openFixture(m_video, tracked, 640, 480);
    runAndWait(*fixture);
    const QStringList arguments = recordedArguments();
    QCOMPARE(arguments.size(), 19);
    QCOMPARE(arguments.mid(13, 3), QStringList{"example"} + example);
}

// The clip lasts 2000 ms, so a line from 5000 to 6000 covers no frame. The other two rows end
// where they start or before it.
void TestAssShowDialogTracking::noFramesIsGenerateImageFail_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("after the video's end") << 5000 << 6000;
    QTest::newRow("zero duration") << 1000 << 1000;
    QTest::newRow("negative duration") << 1500 << 1000;
}

void TestAssShowDialogTracking::noFramesIsGenerateImageFail()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFile::remove(m_folder.filePath("args.txt"));
    auto fixture = openFixture(m_video, line(start, end, QString(), "Hello"), 1920, 1080);
    QSignalSpy added(fixture->editor.get(), &AssShowDialog::addNewLines);
    runAndWait(*fixture);
    QCOMPARE(m_boxes, QStringList{"generate image fail"});
    // Without a frame the run stops before the tracker is started.
    QVERIFY(!QFile::exists(m_folder.filePath("args.txt")));
    QVERIFY(added.isEmpty());
    QVERIFY(fixture->child<QAbstractButton>("subTrackStartButton")->isEnabled());
    // Waits, because the frame folder may be removed a little after the box appears.
    QTRY_VERIFY(QDir(Common::tempPath()).entryList({"subtrack-*"}, QDir::Dirs).isEmpty());
    // The test's own folder holds plain files, so a directory in it would be a leftover of the
    // run.
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(TestAssShowDialogTracking)

#include "tst_assshowdialogtracking.moc"
