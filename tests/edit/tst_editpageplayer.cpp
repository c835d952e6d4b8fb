// The edit page's player: loading and closing a video with its frame index, the read-outs, the
// track-dialog choice, the exclusive player switches, the 3-second steps, the volume popup, the
// shortcut tool tips and the preview subtitle file. The real libmpv plays clips made with lavfi;
// every box goes through a recording host.

#include "../player/mpvread.h"
#include "../player/nullmpvclient.h"
#include "../support/editpagetesting.h"
#include "../support/lavfimedia.h"
#include "../support/tablecommandfixture.h"
#include "Frames/asseditor/assmaskeditdialog.h"
#include "Frames/asseditor/asspictureeditdialog.h"
#include "Frames/asseditor/assshowdialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "Frames/linedialogs/jumptimedialog.h"
#include "Frames/linedialogs/playercontroldialog.h"
#include "Frames/ocr/grabvideosubtitledialog.h"
#include "Frames/ocr/grabvideosubtitlewidget.h"
#include "ass/csriwrapper.h"
#include "core/globalsettings.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "widgets/volumewidget.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <QtTest>

#include <tuple>

namespace {

using GS = GlobalSettings;
using SubCtx::SubtitleDialog;

// Adds to the recording host a way to run the frame-index dialog without a user, either to its end
// or given up at once, chosen by `skip` before a video is loaded.
class RecordingHost : public RecordingEditPageHost
{
public:
    // The frame-index dialog runs without being modal; `skip` gives the index up at once.
    int execDialog(QDialog* dialog) override
    {
        // Skipped runs count too, so an unchanged count proves that a second load never got as far
        // as the dialog.
        ++frameIndexRuns;
        if (skip) {
            dialog->reject();
            return dialog->result();
        }
        // The local loop makes this call block as exec() would, while the indexing goes on
        // delivering its events. The timer bounds a dialog that never finishes to 30 seconds,
        // after which its current result is returned.
        QEventLoop loop;
        QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        dialog->show();
        // A dialog that finishes while being shown is hidden again by now. Its signal came before
        // the loop ran, so entering the loop would wait for the timer.
        if (dialog->isVisible())
            loop.exec();
        return dialog->result();
    }

    int frameIndexRuns = 0;
    bool skip = false;
};

// Supplies default texts, so that tests about timing need to name the two times alone.
SubtitleDialog line(int start, int end, const QString& original = QStringLiteral("text"),
                    const QString& translation = QString())
{
    return TableTesting::line(start, end, original, translation);
}

// Finds a widget by its object name. A missing one gives a warning and null, and most callers use
// the result directly, so the warning is the hint to look for when a test crashes after a rename
// in the form.
template <typename T = QWidget>
T* child(QObject* page, const char* name)
{
    T* found = page->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

} // namespace

// The clips are made once for the whole class, while page and host start afresh for each test.
// Tests that need no real playback set the player's position directly and load no video.
class TestEditPagePlayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadingAndClosingAVideo();
    void loadingNothingNewDoesNothing_data();
    void loadingNothingNewDoesNothing();
    void skippedFrameIndexHidesTheFrameReadout();
    void playerSwitchesExcludeEachOther_data();
    void playerSwitchesExcludeEachOther();
    void trackDialogChoosesALine_data();
    void trackDialogChoosesALine();
    void heldTrackerStillTracksTheLine();
    void threeSecondSteps();
    void lineChosenRightAfterOpeningHolds();
    void volumeLimitsTipAndMute();
    void toolTipsShowShortcuts_data();
    void toolTipsShowShortcuts();
    void previewFileFollowsTheDocument();
    void previewWriteFailureIsShownOnce();
    void previewShowsTheFilteredLines_data();
    void previewShowsTheFilteredLines();
    void previewIsAnAssScriptTheRendererDraws_data();
    void previewIsAnAssScriptTheRendererDraws();
    void longPreviewIsMadeOffTheGuiThread();
    void longPreviewsAskedMeanwhileEndAtTheNewest();
    void previewFollowsRowRemovalAndInsertion();
    void editorsKeepTheAspectWithoutPictureSize();
    void playerDialogsShow();
    void dialogsKnowTheVideoWheneverMade_data();
    void dialogsKnowTheVideoWheneverMade();

private:
    // Looked up on each call instead of kept, because init() builds another page for every test.
    SubtitleTableView* table() const { return child<SubtitleTableView>(m_page, "subtitleTable"); }
    BakaPlayer* player() const { return child<BakaPlayer>(m_page, "videoPlayer"); }
    SubtitleModelBase* model() const { return table()->subtitleModel(); }
    void loadLines(const QList<SubtitleDialog>& lines, int format = 0);
    bool waitUntilPlayable();
    bool waitUntilResting();
    // Gives false on a timeout rather than failing, so the caller can add the position reached to
    // its message.
    bool holdsThroughTheSecondOpening(int ms);

    QTemporaryDir m_dir;
    QString m_clip;
    QString m_otherClip;
    // A sound-only file, used where a loaded file must have no picture size.
    QString m_audio;
    RecordingHost m_host;
    SubtitleEditPage* m_page = nullptr;
    RealBoxGuard m_realBoxes;
};

void TestEditPagePlayer::initTestCase()
{
    GS::instance()->init();
    NullMpvClient::install();
    // Skipping here, in initTestCase(), skips all the tests of the class.
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed");
    m_clip = m_dir.filePath("clip.mp4");
    m_otherClip = m_dir.filePath("other.mp4");
    // 25 frames a second for 10 seconds make the 250 frames, and 320 by 240 the aspect of 4:3,
    // that the tests below expect.
    const QStringList video{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=10"};
    const QStringList sound{"-f", "lavfi", "-i", "sine=duration=10"};
    // A key frame every 25 frames is one per second of video. The sound gives the clip the single
    // audio track that the player-control dialog has to list.
    QVERIFY(makeLavfiMedia(m_clip, video + sound
                                       + QStringList{"-c:v", "libx264", "-g", "25", "-c:a", "aac",
                                                     "-shortest"}));
    QVERIFY(makeLavfiMedia(m_otherClip, video + QStringList{"-c:v", "libx264"}));
    m_audio = m_dir.filePath("sound.m4a");
    QVERIFY(makeLavfiMedia(m_audio, sound + QStringList{"-c:a", "aac"}));
}

void TestEditPagePlayer::init()
{
    // The settings object is shared by all tests, and several of them change these values. They
    // are put back before the page is built, so that its first tool tips show Alt+S again.
    GS* settings = GS::instance();
    settings->setValue(GS::TrackDialogMode, QStringLiteral("0"));
    settings->setValue(GS::IgnoreTrackAssInlineDialog, QStringLiteral("0"));
    settings->setValue(GS::StopVideo, QStringLiteral("Alt+S"));
    settings->setValue(GS::FilterActivedOnPlayer, QStringLiteral("0"));
    m_realBoxes.texts.clear();
    // Also sets `skip` back to false and the run count to 0.
    m_host = RecordingHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
}

void TestEditPagePlayer::cleanup()
{
    delete m_page;
    m_page = nullptr;
    // The path can hold a file or, after the write-failure test, an empty folder. The first call
    // removes the one, the second the other, and the call that does not fit does nothing.
    QFile::remove(SubtitleEditPage::renderedSubtitleFile());
    QDir().rmdir(SubtitleEditPage::renderedSubtitleFile());
    QVERIFY2(m_realBoxes.texts.isEmpty(), qPrintable(m_realBoxes.texts.join('|')));
}

// Puts the lines straight into the table's model, so no subtitle file is needed.
void TestEditPagePlayer::loadLines(const QList<SubtitleDialog>& lines, int format)
{
    SubCtx::SubtitleData document;
    document.format = format;
    document.primaryPart.dialogs = lines;
    model()->load(document);
    // The time index is sorted a moment after a load; the tests need it at once.
    qobject_cast<SubtitleTableModel*>(model())->sortRowIndex();
}

// Waits up to 15 seconds and returns false when they run out, so callers wrap it in QVERIFY.
bool TestEditPagePlayer::waitUntilPlayable()
{
    // Its length known too, which a step is clamped to: a busy machine may enable the buttons
    // before the player reads it.
    const MpvWidget* mpv = player()->player()->mpvWidget();
    return QTest::qWaitFor(
        [this, mpv] {
            return child<QPushButton>(m_page, "playPauseButton")->isEnabled()
                && mpv->getFileInfo().length > 0;
        },
        15000);
}

// Loaded, paused and done with every seek and step.
bool TestEditPagePlayer::waitUntilResting()
{
    // The second wait starts once the first has succeeded, so together they may take twice 15
    // seconds.
    MpvWidget* mpv = player()->player()->mpvWidget();
    return waitUntilPlayable()
        && QTest::qWaitFor(
               [this, mpv] {
                   return player()->isPaused() && !mpv->isSeeking() && !mpv->isFrameStepping();
               },
               15000);
}

// The player gets to `ms` and stays there once the page's first clip has been opened the second
// time (libmpv numbers each opening in its playlist) and the player rests.
bool TestEditPagePlayer::holdsThroughTheSecondOpening(int ms)
{
    // At 25 frames a second a frame lasts 40 ms, so the tolerance covers landing two frames away
    // from the time asked for.
    const auto there = [this, ms] { return qAbs(player()->currentTime() - ms) < 100; };
    MpvWidget* mpv = player()->player()->mpvWidget();
    // The order matters. The position is reached first, then the second opening is awaited, then
    // rest, and the final look at the position catches an opening that put the player back to the
    // start.
    return QTest::qWaitFor(there, 20000)
        && QTest::qWaitFor([mpv] { return mpvProperty(mpv, "playlist/0/id").toInt() == 2; }, 15000)
        && waitUntilResting() && there();
}

void TestEditPagePlayer::loadingAndClosingAVideo()
{
    // Both spies exist before the load, so they see signals sent while loadVideo() is still
    // running.
    QSignalSpy loaded(m_page, &SubtitleEditPage::videoFileLoaded);
    QSignalSpy unloaded(m_page, &SubtitleEditPage::videoFileUnloaded);
    m_page->setCurrentFile(m_dir.filePath("lines.srt"));
    loadLines({line(1000, 2500), line(3000, 4000)});
    m_page->loadVideo(m_clip, QString());

    // The frame index has been run and the signal sent by the time loadVideo() returns; the checks
    // down to the video size need no waiting.
    QCOMPARE(m_host.frameIndexRuns, 1);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(m_page->currentVideo(), m_clip);
    QCOMPARE(child<QLabel>(m_page, "label_video_path")->text(), m_clip);
    QCOMPARE(child<QLabel>(m_page, "labelInfoVideoPath")->text(), m_clip);
    auto* frameEdit = child<QLineEdit>(m_page, "videoFrameEdit");
    QVERIFY(!frameEdit->isHidden());
    // The part after the slash is the number of frames: 25 a second for 10 seconds.
    QVERIFY2(frameEdit->text().endsWith("/250"), qPrintable(frameEdit->text()));
    QCOMPARE(model()->documentInfo().videoAspect, 320.0 / 240.0);
    QCOMPARE(GlobalSettings::instance()->videoSize, QSize(320, 240));

    // Length and enabled controls, unlike the values above, come from the player a little later.
    QVERIFY(waitUntilPlayable());
    auto* tracker = child<QSlider>(m_page, "videoTracker");
    QVERIFY(tracker->isEnabled());
    // The tracker counts in milliseconds, so 10 seconds are 10000, give or take what the encoder
    // adds or cuts.
    QVERIFY(qAbs(tracker->maximum() - 10000) < 100);
    QVERIFY(child<QLineEdit>(m_page, "videoTimeEdit")->text().endsWith("/00:00:10,000"));

    // The offset read-out measures the position from the current line's two ends.
    player()->setCurrentTime(1500);
    // The current line runs from 1000 to 2500: 1500 - 1000 gives +500, and 1500 - 2500 gives
    // -1000.
    QCOMPARE(child<QLineEdit>(m_page, "dialogTimeoffsetLabel")->text(),
             QStringLiteral("+500ms;-1000ms"));
    // The position is still 1500, but measured from the line passed in: 1500 - 3000 gives -1500,
    // and 1500 - 4000 gives -2500.
    m_page->calcDialogTimeoffset(line(3000, 4000));
    QCOMPARE(child<QLineEdit>(m_page, "dialogTimeoffsetLabel")->text(),
             QStringLiteral("-1500ms;-2500ms"));

    // Closing must undo what loading set: path, times, frame read-out, offset, buttons and the
    // shared video size.
    m_page->closeVideoFile();
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(m_page->currentVideo().isEmpty());
    QCOMPARE(child<QLabel>(m_page, "label_video_path")->text(), QStringLiteral("<video empty>"));
    QCOMPARE(child<QLineEdit>(m_page, "videoTimeEdit")->text(),
             QStringLiteral("00:00:00,000/00:00:00,000"));
    QVERIFY(frameEdit->isHidden());
    QVERIFY(child<QLineEdit>(m_page, "dialogTimeoffsetLabel")->text().isEmpty());
    QVERIFY(!child<QPushButton>(m_page, "playPauseButton")->isEnabled());
    // A default QSize is invalid, and this is how the settings tell that no video is open.
    QVERIFY(!GlobalSettings::instance()->videoSize.isValid());
    QVERIFY(m_host.boxes.isEmpty());
}

void TestEditPagePlayer::loadingNothingNewDoesNothing_data()
{
    QTest::addColumn<QString>("second");
    QTest::newRow("same path") << "clip";
    QTest::newRow("empty path") << "";
    QTest::newRow("missing file") << "missing";
}

void TestEditPagePlayer::loadingNothingNewDoesNothing()
{
    QFETCH(QString, second);
    // Without the index the first load is quick, and the video still counts as loaded.
    m_host.skip = true;
    m_page->loadVideo(m_clip, QString());
    // Created after the first load, so that it counts signals of the second one alone.
    QSignalSpy loaded(m_page, &SubtitleEditPage::videoFileLoaded);
    const QString path = second == "clip" ? m_clip
        : second.isEmpty()                ? QString()
                                          : m_dir.filePath("missing.mp4");
    m_page->loadVideo(path, QString());
    // The one run belongs to the first load.
    QCOMPARE(m_host.frameIndexRuns, 1);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(m_page->currentVideo(), m_clip);
}

void TestEditPagePlayer::skippedFrameIndexHidesTheFrameReadout()
{
    m_host.skip = true;
    m_page->loadVideo(m_clip, QString());
    QCOMPARE(m_page->currentVideo(), m_clip);
    // Without an index there are no frame numbers to show, so the field is hidden, though the
    // video itself opens and plays.
    QVERIFY(child<QLineEdit>(m_page, "videoFrameEdit")->isHidden());
    QVERIFY(!player()->frameInfo()->hasFrames());
    QVERIFY(waitUntilPlayable());
}

void TestEditPagePlayer::playerSwitchesExcludeEachOther_data()
{
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("expectedOn");
    // The first list is the order of switching on, the second what remains on at the end.
    QTest::newRow("track after seek") << QStringList{"videoAutoSeekButton", "dialogTrackButton"}
                                      << QStringList{"dialogTrackButton"};
    QTest::newRow("seek after track") << QStringList{"dialogTrackButton", "videoAutoSeekButton"}
                                      << QStringList{"videoAutoSeekButton"};
    QTest::newRow("align after track") << QStringList{"dialogTrackButton", "alignFrameButton"}
                                       << QStringList{"alignFrameButton"};
    QTest::newRow("track after align") << QStringList{"alignFrameButton", "dialogTrackButton"}
                                       << QStringList{"dialogTrackButton"};
    // Seeking and aligning do not exclude one another; tracking is the switch that cannot be on
    // beside either of them.
    QTest::newRow("seek beside align") << QStringList{"alignFrameButton", "videoAutoSeekButton"}
                                       << QStringList{"alignFrameButton", "videoAutoSeekButton"};
}

void TestEditPagePlayer::playerSwitchesExcludeEachOther()
{
    QFETCH(QStringList, checked);
    QFETCH(QStringList, expectedOn);
    const QStringList all{"dialogTrackButton", "videoAutoSeekButton", "alignFrameButton"};
    // No video is loaded here, so the buttons are enabled by hand.
    for (const QString& name : all)
        child<QPushButton>(m_page, qPrintable(name))->setEnabled(true);
    for (const QString& name : checked)
        child<QPushButton>(m_page, qPrintable(name))->setChecked(true);
    // Compares both ways: an expected button must be on and any other must be off.
    for (const QString& name : all)
        QVERIFY2(child<QPushButton>(m_page, qPrintable(name))->isChecked()
                     == expectedOn.contains(name),
                 qPrintable(name));
}

void TestEditPagePlayer::trackDialogChoosesALine_data()
{
    QTest::addColumn<QList<SubtitleDialog>>("lines");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("ignoreInline");
    QTest::addColumn<int>("expectedRow");
    // Both lines contain the tested position of 2000. They last 5000 and 2000, so mode 0 settles
    // on row 1.
    const QList<SubtitleDialog> longThenShort{line(0, 5000), line(1000, 3000)};
    QTest::newRow("shorter in mode 0") << longThenShort << 0 << false << 1;
    // The order is reversed, so that choosing the longer line again means leaving the first one:
    // 5000 beats 2000 and row 1 wins.
    QTest::newRow("longer in mode 1")
        << QList<SubtitleDialog>{line(1000, 3000), line(0, 5000)} << 1 << false << 1;
    // A later line must be strictly shorter to win, so a tie stays with row 0.
    QTest::newRow("first of equal lengths")
        << QList<SubtitleDialog>{line(1000, 3000), line(1000, 3000)} << 0 << false << 0;
    // Row 1 is shorter here too, but neither rule applies in mode 7.
    QTest::newRow("any other mode keeps the first") << longThenShort << 7 << false << 0;
    QTest::newRow("inline line chosen")
        << QList<SubtitleDialog>{line(0, 5000), line(1000, 3000, "{\\rAlt}aside")} << 0 << false
        << 1;
    // The same lines as above. The aside would win by its length, so row 0 shows that it was left
    // out because of its style-reset tag.
    QTest::newRow("inline line ignored")
        << QList<SubtitleDialog>{line(0, 5000), line(1000, 3000, "{\\rAlt}aside")} << 0 << true
        << 0;
}

void TestEditPagePlayer::trackDialogChoosesALine()
{
    QFETCH(QList<SubtitleDialog>, lines);
    QFETCH(int, mode);
    QFETCH(bool, ignoreInline);
    QFETCH(int, expectedRow);
    GS::instance()->setValue(GS::TrackDialogMode, QString::number(mode));
    GS::instance()->setValue(GS::IgnoreTrackAssInlineDialog, ignoreInline ? "1" : "0");
    // The added line becomes row 2 and lies away from the tested times. Starting from it makes a
    // result of row 0 or row 1 a real move of the selection.
    loadLines(lines + QList<SubtitleDialog>{line(8000, 9000)});
    table()->selectSingleRow(2);
    child<QPushButton>(m_page, "dialogTrackButton")->setChecked(true);
    player()->setCurrentTime(2000);
    QCOMPARE(table()->currentRow(), expectedRow);

    // With the switch off, a position that again lies inside the first two lines must leave the
    // selection alone.
    child<QPushButton>(m_page, "dialogTrackButton")->setChecked(false);
    table()->selectSingleRow(2);
    player()->setCurrentTime(1500);
    QCOMPARE(table()->currentRow(), 2);
}

void TestEditPagePlayer::heldTrackerStillTracksTheLine()
{
    loadLines({line(0, 1000), line(2000, 3000)});
    table()->selectSingleRow(0);
    child<QPushButton>(m_page, "dialogTrackButton")->setChecked(true);
    auto* tracker = child<QSlider>(m_page, "videoTracker");
    // Without a video nobody sets the range, and setValue(100) would be cut to the range in force.
    tracker->setRange(0, 10000);
    tracker->setValue(100);
    // Stands for a user holding the handle with the mouse.
    tracker->setSliderDown(true);
    player()->setCurrentTime(2500);
    // While the handle is held, playback may not pull it away, and the time read-out stays as
    // well. Line tracking goes on: 2500 lies in the second line, so row 1 becomes current.
    QCOMPARE(tracker->value(), 100);
    QCOMPARE(child<QLineEdit>(m_page, "videoTimeEdit")->text(),
             QStringLiteral("00:00:00,000/00:00:00,000"));
    QCOMPARE(table()->currentRow(), 1);
}

void TestEditPagePlayer::threeSecondSteps()
{
    m_host.skip = true;
    m_page->loadVideo(m_clip, QString());
    // Pressed as soon as the page lets the user: the player may not know the clip's length yet,
    // and opens the page's first clip a second time a moment later. Neither may take it back
    // to the start.
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(m_page, "playPauseButton")->isEnabled(), 15000);
    auto* forward = child<QPushButton>(m_page, "add3sButton");
    // Two requests before the player reports the first one's position make one step.
    forward->click();
    // Both clicks start from the same known position, 0, so the goal is 3000 and not 6000.
    forward->click();
    QVERIFY2(holdsThroughTheSecondOpening(3000),
             qPrintable(QString::number(player()->currentTime())));
    // The player has reported 3000 and rests, so this click counts from there and ends at 6000.
    forward->click();
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->currentTime() - 6000) < 100, 10000);
    // The position may be right while the seek is still running. Waiting for rest keeps the step
    // back from being merged with the step before it.
    QVERIFY(waitUntilResting());
    child<QPushButton>(m_page, "dec3sButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->currentTime() - 3000) < 100, 10000);
}

// A line chosen as soon as the page lets the user takes the player to it, and the second opening
// of the page's first clip keeps it there.
void TestEditPagePlayer::lineChosenRightAfterOpeningHolds()
{
    m_host.skip = true;
    loadLines({line(0, 1000), line(4000, 5000)});
    m_page->loadVideo(m_clip, QString());
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(m_page, "playPauseButton")->isEnabled(), 15000);
    // The switch is enabled and set by hand so that the selection below follows right after the
    // opening.
    auto* autoSeek = child<QPushButton>(m_page, "videoAutoSeekButton");
    autoSeek->setEnabled(true);
    autoSeek->setChecked(true);
    // Row 1 starts at 4000, the time the player must then reach and hold.
    table()->selectSingleRow(1);
    QVERIFY2(holdsThroughTheSecondOpening(4000),
             qPrintable(QString::number(player()->currentTime())));
}

void TestEditPagePlayer::volumeLimitsTipAndMute()
{
    auto* popup = m_page->findChild<VolumeWidget*>();
    QVERIFY(popup);
    QVERIFY(popup->isHidden());
    auto* button = child<QPushButton>(m_page, "volumeButton");
    QCOMPARE(button->toolTip(), QStringLiteral("volume: 25%"));

    // One below the limit of 300: the first increase reaches the limit, and the second must leave
    // it there.
    popup->applyVolume(299);
    m_page->incVolume();
    QCOMPARE(popup->volume(), 300);
    m_page->incVolume();
    QCOMPARE(popup->volume(), 300);
    QCOMPARE(button->toolTip(), QStringLiteral("volume: 300%"));
    // The volume is stored in the settings as text.
    QCOMPARE(GS::instance()->value(GS::PlayerVolumeNormalizationValue), QStringLiteral("300"));
    QCOMPARE(button->property("mute").toBool(), false);

    popup->applyVolume(1);
    QCOMPARE(button->toolTip(),
             QStringLiteral("volume: 1% Press the upper key head to continue to increase"));
    // From 1, two decreases end at 0 and not below, and reaching 0 marks the button as muted.
    m_page->decVolume();
    m_page->decVolume();
    QCOMPARE(popup->volume(), 0);
    QCOMPARE(button->property("mute").toBool(), true);

    // A child widget counts as visible once its parents are shown, so the page has to be on screen
    // before the popup is checked.
    m_page->show();
    // The same button opens the popup and closes it again.
    button->click();
    QVERIFY(popup->isVisible());
    button->click();
    QVERIFY(popup->isHidden());
}

void TestEditPagePlayer::toolTipsShowShortcuts_data()
{
    QTest::addColumn<QString>("button");
    // The tip before the setting changes, the new setting, and the tip after the refresh. Several
    // shortcuts stay together in one setting, divided by semicolons.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("after");
    QTest::newRow("keyed") << "stopButton" << "stop (Alt+S)" << "Ctrl+K;Shift+F2"
                           << "stop (Ctrl+K;Shift+F2)";
    // Removing the key must take the brackets away too, leaving no "stop ()".
    QTest::newRow("key removed") << "stopButton" << "stop (Alt+S)" << "" << "stop";
    // The %1 is filled in by the test with the button's own caption.
    QTest::newRow("own text with key")
        << "spellingCheckButton" << "" << "F7" << "%1 (F7)";
    // The test sets no shortcut for this button or the next, so their tips must come through the
    // refresh unchanged.
    QTest::newRow("text without key") << "alignFrameButton" << "Frame Step align subtitle" << ""
                                      << "Frame Step align subtitle";
    QTest::newRow("own text only") << "swapLinesButton" << "Swap translation original" << ""
                                   << "Swap translation original";
}

void TestEditPagePlayer::toolTipsShowShortcuts()
{
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QString, value);
    QFETCH(QString, after);
    auto* widget = child<QAbstractButton>(m_page, qPrintable(button));
    // The key is cleared first, which makes the tip show the caption alone. That caption then
    // completes the expected text: the caption followed by "(F7)".
    if (button == "spellingCheckButton") {
        GS::instance()->setValue(GS::SpellingCheckError, QString());
        m_page->updateButtonToolTips();
        before = widget->text();
        after = after.arg(widget->text());
        GS::instance()->setValue(GS::SpellingCheckError, value);
    } else if (button == "stopButton") {
        QCOMPARE(widget->toolTip(), before);
        GS::instance()->setValue(GS::StopVideo, value);
    }
    // The setting has changed, but the tips are not refreshed until the next call. For all rows
    // this compares whether there is a tip at all.
    QCOMPARE(widget->toolTip().isEmpty(), before.isEmpty());
    m_page->updateButtonToolTips();
    QCOMPARE(widget->toolTip(), after);
}

void TestEditPagePlayer::previewFileFollowsTheDocument()
{
    const QString path = SubtitleEditPage::renderedSubtitleFile();
    // A second call must give the same path, since the page writes to it and the tests read from
    // it.
    QCOMPARE(SubtitleEditPage::renderedSubtitleFile(), path);
    QVERIFY(QFileInfo(path).fileName().startsWith("rendered_subtitle{"));

    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {line(1000, 2000, "first words")};
    // A short document is written before the call returns, so the file can be read at once.
    m_page->refreshPlayerSubtitle(document);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The same QFile is opened again below, which fails while it is still open.
    file.close();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.contains("first words"));

    // Hidden subtitles still get the file written; showing them again loads it.
    auto* hide = child<QPushButton>(m_page, "hideSubtitleButton");
    // setChecked() sends toggled but not clicked, whereas the click() further down sends both, as
    // a user would.
    hide->setChecked(true);
    document.primaryPart.dialogs = {line(1000, 2000, "second words")};
    m_page->refreshPlayerSubtitle(document);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("second words"));
    file.close();
    hide->click();
    QVERIFY(!hide->isChecked());

    // A document without lines removes the file instead of leaving an empty script behind.
    m_page->refreshPlayerSubtitle(SubCtx::SubtitleData());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(m_host.boxes.isEmpty());
}

void TestEditPagePlayer::previewWriteFailureIsShownOnce()
{
    const QString path = SubtitleEditPage::renderedSubtitleFile();
    QVERIFY(QDir().mkpath(path)); // a folder where the file belongs: no write can succeed
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {line(1000, 2000, "words")};
    // Three failures in a row must give a single box, or a repeated refresh would flood the user
    // with them.
    for (int tick = 0; tick < 3; ++tick)
        m_page->writeRenderedSubtitle(document);
    QCOMPARE(m_host.boxes,
             QStringList{"File written failed! Please delete app data directory."});

    // With the folder gone the write succeeds, and that success makes the next failure worth
    // reporting again.
    QVERIFY(QDir().rmdir(path));
    m_page->writeRenderedSubtitle(document);
    QVERIFY(QFileInfo(path).isFile());
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    // The folder is back in the way, so this failure adds the second box.
    m_page->writeRenderedSubtitle(document);
    QCOMPARE(m_host.boxes.size(), 2);
}

void TestEditPagePlayer::previewShowsTheFilteredLines_data()
{
    QTest::addColumn<QString>("onPlayer");
    // An index into the filter box: 2 keeps tagged lines, 3 untagged ones.
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("taggedShown");
    QTest::addColumn<bool>("plainShown");

    QTest::newRow("tagged lines") << "1" << 2 << true << false;
    QTest::newRow("untagged lines") << "1" << 3 << false << true;
    // The table is filtered as in the first row, but with the setting off the preview still gets
    // both lines.
    QTest::newRow("filter off the player") << "0" << 2 << true << true;
}

void TestEditPagePlayer::previewShowsTheFilteredLines()
{
    QFETCH(QString, onPlayer);
    QFETCH(int, filter);
    QFETCH(bool, taggedShown);
    QFETCH(bool, plainShown);
    GS::instance()->setValue(GS::FilterActivedOnPlayer, onPlayer);
    SubtitleDialog tagged = line(1000, 2000, "tagged words");
    tagged.tags = {{"", "t"}};
    loadLines({tagged, line(3000, 4000, "plain words")});
    auto* combo = child<QComboBox>(m_page, "filterCombo");
    // Changing the index in code does not send activated(), which Qt keeps for a choice made by
    // the user, so the signal is sent by hand.
    combo->setCurrentIndex(filter);
    emit combo->activated(filter);
    QFile file(SubtitleEditPage::renderedSubtitleFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.contains("tagged words"), taggedShown);
    QCOMPARE(bytes.contains("plain words"), plainShown);
}

void TestEditPagePlayer::previewIsAnAssScriptTheRendererDraws_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QStringList>("scriptHolds");
    // The document brings no styles of its own, so the script must contain a default one.
    QTest::newRow("SRT project") << 0 << -1 << "Go they a door!" << QString()
                                 << QStringList{"Style: Default,微软雅黑,20", "Go they a door!"};
    QTest::newRow("SRT project, two languages")
        << 0 << 16 << "Go they a door!" << "门" << QStringList{"Go they a door!", "门"};
    // Here the document's own style must appear in the script and be named by the line, with the
    // override tags kept as they are.
    QTest::newRow("ASS project") << 1 << -1 << "{\\b1}Sign{\\b0} here" << QString()
                                 << QStringList{"Style: Sign,DejaVu Sans,48", ",Sign,",
                                                "{\\b1}Sign{\\b0} here"};
    // The row asks for the words around the unknown tags alone and leaves open what becomes of the
    // tags.
    QTest::newRow("tags no writer maps")
        << 0 << -1 << "<blink>odd</blink> {\\zz9}tags" << QString()
        << QStringList{"odd", "tags"};
}

// The player and the ASS preview read the file as ASS, whatever the project's own format.
void TestEditPagePlayer::previewIsAnAssScriptTheRendererDraws()
{
    QFETCH(int, subType);
    QFETCH(int, translationLanguage);
    QFETCH(QString, original);
    QFETCH(QString, translation);
    QFETCH(QStringList, scriptHolds);
    SubCtx::SubtitleData document;
    document.format = 6;
    document.subType = subType;
    document.languages = TranslationProperty{0, translationLanguage, true, false};
    if (subType == 1) {
        document.scriptInfo = {{"PlayResX", "1280"}, {"PlayResY", "720"}};
        document.styles = {{{"Name", "Sign"}, {"Fontname", "DejaVu Sans"}, {"Fontsize", "48"}}};
    }
    SubtitleDialog shown = line(1000, 3000, original, translation);
    shown.assFields.insert("Style", subType == 1 ? "Sign" : "");
    // The second line starts after an hour, so nothing is on screen at the 10 seconds rendered
    // below.
    document.primaryPart.dialogs = {shown, line(3600000, 3601000, "past the video's end")};
    m_page->refreshPlayerSubtitle(document);

    QFile file(SubtitleEditPage::renderedSubtitleFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The script header follows the mark directly, with nothing in between.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF[Script Info]"));
    // Drops the three bytes of the mark before decoding.
    const QString script = QString::fromUtf8(bytes.mid(3));
    QVERIFY2(!script.contains("<?xml"), qPrintable(script));
    for (const QString& part : scriptHolds)
        QVERIFY2(script.contains(part), qPrintable(part + " not in\n" + script));

    CsriWrapper renderer(0);
    QVERIFY(renderer.setContent(script));
    renderer.setSize(640, 360);
    // Render times are in seconds: 2.0 falls inside the line from 1000 to 3000 ms and 10.0 outside
    // it. Two equal pictures would mean that the text was never drawn.
    const QImage during = renderer.render(2.0, QImage());
    const QImage after = renderer.render(10.0, QImage());
    QVERIFY(!during.isNull());
    QVERIFY(during != after);
}

// Only the newest preview asked for is written, however long the one before it takes.
void TestEditPagePlayer::longPreviewIsMadeOffTheGuiThread()
{
    SubCtx::SubtitleData longDocument;
    // Enough lines for the page to move the work to another thread. The last one ends at
    // 149,999,000 ms, which still fits an int.
    for (int i = 0; i < 50000; ++i)
        longDocument.primaryPart.dialogs << line(i * 3000, i * 3000 + 2000, QStringLiteral("line %1").arg(i));
    const QString path = SubtitleEditPage::renderedSubtitleFile();
    // Opens the file anew on each call, and gives an empty array while there is none, so it can be
    // polled.
    const auto contents = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    m_page->refreshPlayerSubtitle(longDocument);
    // The wait keeps the event loop turning. Looking for the last line rather than the first shows
    // that the whole script has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(contents().contains("line 49999"), 20000);
    QVERIFY(contents().startsWith("\xEF\xBB\xBF[Script Info]"));

    // The changed text marks the long script that is about to be overtaken, so it can be told from
    // the one already written.
    longDocument.primaryPart.dialogs.last().ext.original = QStringLiteral("changed");
    m_page->refreshPlayerSubtitle(longDocument);
    SubCtx::SubtitleData shortDocument;
    shortDocument.primaryPart.dialogs = {line(1000, 2000, "the newest")};
    m_page->refreshPlayerSubtitle(shortDocument);
    // The short preview is on disk as soon as its call returns, although the long one may still be
    // in the making.
    QVERIFY(contents().contains("the newest"));
    // First the worker threads finish, then the short wait lets anything they queued for the GUI
    // thread be delivered. A late result would overwrite the file here, before the last two
    // checks.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
    QVERIFY(contents().contains("the newest"));
    QVERIFY(!contents().contains("changed"));
}

// Previews asked for while a long one is being made wait for it; the newest of them is made
// after it, those between are never written.
void TestEditPagePlayer::longPreviewsAskedMeanwhileEndAtTheNewest()
{
    // The documents differ in their last line alone, which tells whose script the file holds.
    const auto longDocument = [](const QString& last) {
        SubCtx::SubtitleData document;
        for (int i = 0; i < 20000; ++i)
            document.primaryPart.dialogs << line(i * 3000, i * 3000 + 2000, QStringLiteral("line %1").arg(i));
        document.primaryPart.dialogs.last().ext.original = last;
        return document;
    };
    const QString path = SubtitleEditPage::renderedSubtitleFile();
    const auto contents = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // With no file left, text found later must come from the three requests below.
    QFile::remove(path);
    m_page->refreshPlayerSubtitle(longDocument(QStringLiteral("first script")));
    m_page->refreshPlayerSubtitle(longDocument(QStringLiteral("second script")));
    m_page->refreshPlayerSubtitle(longDocument(QStringLiteral("third script")));
    QTRY_VERIFY_WITH_TIMEOUT(contents().contains("third script"), 20000);
    // The second script could still be under way, so the file is checked again once the threads
    // and their queued results are done.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
    QVERIFY(contents().contains("third script"));
    QVERIFY(!contents().contains("second script"));
}

// The preview catches up once the event loop turns after the rows change.
void TestEditPagePlayer::previewFollowsRowRemovalAndInsertion()
{
    const auto contents = [] {
        QFile file(SubtitleEditPage::renderedSubtitleFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    loadLines({line(1000, 2000, "first words"), line(3000, 4000, "second words")});
    // No refresh is asked for: loading the model must be enough for the preview to be written.
    QTRY_VERIFY(contents().contains("second words"));
    model()->removeRows(0, 1);
    QTRY_VERIFY(!contents().contains("first words"));
    // The text differs from the removed one, so finding it cannot be due to an older file.
    model()->insertDialogsAt({0}, {line(1000, 2000, "first again")}, true, {});
    QTRY_VERIFY(contents().contains("first again"));
    QVERIFY(contents().contains("second words"));
}

// A file without a picture size leaves the aspect the last video gave.
void TestEditPagePlayer::editorsKeepTheAspectWithoutPictureSize()
{
    const auto aspects = [this] {
        // The mask editor is looked up among the page's children, the other two through the page's
        // own functions.
        return QList<float>{m_page->assShowDialog()->previewAspect(),
                            m_page->findChild<AssMaskEditDialog*>()->previewAspect(),
                            m_page->assPictureEditDialog()->previewAspect()};
    };
    // Lists are compared with plain equality and no tolerance, so the expected values are worked
    // out in float, like those the dialogs return.
    const QList<float> fourThirds{320.0f / 240.0f, 320.0f / 240.0f, 320.0f / 240.0f};
    m_host.skip = true;
    m_page->loadVideo(m_clip, QString());
    QCOMPARE(aspects(), fourThirds);
    m_page->closeVideoFile();
    // The sound file loads like a video and becomes the current one, but has no size from which an
    // aspect could be taken.
    m_page->loadVideo(m_audio, QString());
    QCOMPARE(m_page->currentVideo(), m_audio);
    QCOMPARE(aspects(), fourThirds);
    QCOMPARE(model()->documentInfo().videoAspect, 320.0 / 240.0);
}

// The jump dialog wants a video; the player-control dialog shows either way.
void TestEditPagePlayer::playerDialogsShow()
{
    auto* jump = m_page->findChild<JumpTimeDialog*>();
    auto* control = m_page->playerControlDialog();
    QVERIFY(jump && control);
    // Without a video the slot puts up a box through the host and leaves the dialog hidden.
    QMetaObject::invokeMethod(m_page, "on_jumpTimeButton_clicked");
    QVERIFY(jump->isHidden());
    QCOMPARE(m_host.boxes, QStringList{QStringLiteral("The video file is not loaded!")});
    m_host.boxes.clear();
    QMetaObject::invokeMethod(m_page, "on_playControlButton_clicked");
    QVERIFY(!control->isHidden());
    m_page->loadVideo(m_clip, QString());
    QMetaObject::invokeMethod(m_page, "on_jumpTimeButton_clicked");
    QVERIFY(!jump->isHidden());
    // Both dialogs are hidden again so that no window stays open when the page is deleted.
    jump->hide();
    control->hide();
}

// The dialogs that follow the video may be made before it is opened or closed, or after.
void TestEditPagePlayer::dialogsKnowTheVideoWheneverMade_data()
{
    QTest::addColumn<bool>("madeFirst");
    QTest::addColumn<bool>("closed");
    QTest::newRow("made, then opened") << true << false;
    QTest::newRow("opened, then made") << false << false;
    QTest::newRow("made, then opened and closed") << true << true;
    QTest::newRow("opened and closed, then made") << false << true;
}

void TestEditPagePlayer::dialogsKnowTheVideoWheneverMade()
{
    QFETCH(bool, madeFirst);
    QFETCH(bool, closed);
    // Asks the page for the four dialogs. Called before the video is opened it tests that they
    // follow later changes, called afterwards that they pick up the present state.
    const auto made = [this] {
        return std::make_tuple(m_page->playerControlDialog(), m_page->grabVideoSubtitleDialog(),
                               m_page->assShowDialog(), m_page->assPictureEditDialog());
    };
    if (madeFirst)
        made();
    m_host.skip = true;
    m_page->loadVideo(m_clip, QString());
    // Read while the video is surely open, because closing it may change what the page reports.
    const int videoEnd = m_page->videoInfo().value(4).toInt();
    if (closed)
        m_page->closeVideoFile();
    const auto [control, grab, editor, picture] = made();

    auto* tracks = control->findChild<QComboBox*>(QStringLiteral("audioTrackCombo"));
    QVERIFY(tracks);
    // The clip has one sound track, and a closed video must leave the list empty.
    QCOMPARE(tracks->count(), closed ? 0 : 1);
    if (!closed) {
        QCOMPARE(tracks->itemText(0), QStringLiteral("Audio track 1: aac"));
        // File and end time are compared while the video is open; for a closed one the test says
        // nothing about them.
        QCOMPARE(grab->widget()->videoFile(), m_clip);
        QCOMPARE(grab->widget()->endTime(), videoEnd);
    }
    // The aspect stays what the last video gave.
    QCOMPARE(editor->previewAspect(), 320.0f / 240.0f);
    QCOMPARE(picture->previewAspect(), 320.0f / 240.0f);
}

QTEST_MAIN(TestEditPagePlayer)
#include "tst_editpageplayer.moc"
