// The buttons around the edit page's timelines: parts of the selected range played and its edges
// moved, never below time 0; the flag, waveform or spectrum, split mode and absorb; the frame
// panel's zoom with the current line centred; the edit boxes' font size and flip; the frame-align
// switch; the A-B loop; long-line hiding; and shot-change detection against the stand-in service.

#include "editpagefixture.h"

#include "Frames/timing/hidedialogsettingdialog.h"
#include "core/globalsettings.h"
#include "media/videoframeinfo.h"
#include "net/websocketclient.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelwave.h"
#include "timeline/axispanelwavebyframe.h"
#include "timeline/axisprocesswidget.h"
#include "timeline/shotdetectresultcheck.h"
#include "widgets/sidebaredit.h"

#include "../support/lavfimedia.h"
#include "../support/standinsession.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

using GS = GlobalSettings;

// Runs every dialog without showing it: the frame index is given up, the long-line dialog
// answers from `hiding`.
class PlayRangeHost : public ScriptedHost
{
public:
    // Reads what the page put into the dialog before overwriting it, so a test can tell what was
    // on offer from what was answered. Any other dialog, or an unset `hiding`, counts as
    // cancelled.
    int execDialog(QDialog* dialog) override
    {
        auto* hide = qobject_cast<HideDialogSettingDialog*>(dialog);
        if (!hide || !hiding)
            return QDialog::Rejected;
        offered = {hide->isHideEnabled(), hide->threshold()};
        hide->setHideEnabled(hiding->first);
        hide->setThreshold(hiding->second);
        return QDialog::Accepted;
    }

    // First is the switch, second the threshold in ms. Left unset, the long-line dialog is
    // rejected.
    std::optional<QPair<bool, int>> hiding;
    // Keeps its false and -1 when the dialog was cancelled, which the "cancelled" row of
    // longLineHiding compares against.
    QPair<bool, int> offered{false, -1};
};

} // namespace

class TestEditPagePlayRange : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playRanges_data();
    void playRanges();
    void edgeMoves_data();
    void edgeMoves();
    void flagGoesToThePlayerTime_data();
    void flagGoesToThePlayerTime();
    void spectrumToggleTexts_data();
    void spectrumToggleTexts();
    void splitModeAndAbsorb();
    void frameZoomLimitsAndCentring();
    void editBoxZoomAndFlip();
    void frameAlignSwitch();
    void abLoopOverTheSelectedLines();
    void longLineHiding_data();
    void longLineHiding();
    void shotDetectionWithoutPicture();
    void shotDetectionOutcome_data();
    void shotDetectionOutcome();

private:
    AxisPanelWave* plainPanel() const { return f.child<AxisPanelWave>("panel"); }
    AxisPanelWaveByFrame* framePanel() const { return f.child<AxisPanelWaveByFrame>("panelByFrame"); }
    AxisProcessWidget* strip() const { return f.child<AxisProcessWidget>("axisProcessWidget"); }
    // The button's object name decides the panel: "playRangeNewButton" contains "New" and gives
    // the frame panel, "playRangeButton" the plain one. A data row with a new button name has to
    // keep to this.
    SubtitleAxisPanel* panelOf(const QString& button) const
    {
        if (button.contains("New"))
            return framePanel();
        return plainPanel();
    }
    // QVERIFY2 returns without a value when it fails, so this helper has to stay void. The same
    // holds for openVideo.
    void click(const QString& button) const
    {
        auto* found = f.page->findChild<QPushButton*>(button);
        QVERIFY2(found, qPrintable(button));
        found->click();
    }
    // Where the last seek went, in ms; -1 when there was none.
    int playedStart() const;
    void openVideo(const QString& file);
    // The page on screen with the timeline of the layout, both panels ten minutes long.
    bool showTenMinuteTimelines(int layoutMode);

    EditPageFixture f;
    // The page gets the bare pointer while ownership stays here, so the host has to outlive the
    // page's use of it.
    std::unique_ptr<PlayRangeHost> m_host;
    // Filled through the pointer handed to installBoxGuards. cleanup fails a test that leaves an
    // entry, so a test that expects such a box checks the list and clears it itself.
    QStringList m_realBoxes;
    QTemporaryDir m_dir;
    QString m_clip;
    QString m_audio;
    FakeService m_service;
};

void TestEditPagePlayRange::initTestCase()
{
    EditPageFixture::installBoxGuards(&m_realBoxes);
    // Qt has to know the list type before it can carry it in a queued signal or a QVariant.
    qRegisterMetaType<AxisProcessWidget::ShotChanges>();
    // A skip in initTestCase skips the whole run, including the tests that need no media.
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed");
    m_clip = m_dir.filePath("clip.mp4");
    m_audio = m_dir.filePath("audio.m4a");
    // Two seconds at 25 frames a second, so one frame lasts 40 ms. The shot detection tests build
    // on both: frame 12 lies at 480 ms, and the service is told a duration of 2.
    QVERIFY(makeLavfiMedia(m_clip, {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=2",
                                    "-c:v", "libx264"}));
    // Has sound and no picture stream, which is what shotDetectionWithoutPicture needs to be
    // turned away.
    QVERIFY(makeLavfiMedia(m_audio, {"-f", "lavfi", "-i", "sine=duration=2", "-c:a", "aac"}));
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GS::instance()->setValue(GS::UploadSignatureKey, FakeService::uploadSignatureKey());
}

void TestEditPagePlayRange::init()
{
    // Emptied here as well as checked in cleanup, so a box left by a failed test is not held
    // against the next one.
    m_realBoxes.clear();
    // GlobalSettings is shared by the whole run and longLineHiding writes other values to it. They
    // are put back before setUp, so that nothing it builds starts from the previous row's values.
    GS::instance()->setValue(GS::DurationDialogHiddenEnabled, "0");
    GS::instance()->setValue(GS::DurationHiddenThreshold, "3000");
    f.setUp();
    // A new host for each data row, so toasts, boxes and the scripted answer start out empty.
    m_host = std::make_unique<PlayRangeHost>();
    f.page->setHost(m_host.get());
}

void TestEditPagePlayRange::cleanup()
{
    // The fixture goes first because the page was given a bare pointer to the host. The box check
    // comes last, so a box opened while tearing down is counted too.
    f.tearDown();
    m_host.reset();
    QVERIFY2(m_realBoxes.isEmpty(), qPrintable(m_realBoxes.join('|')));
}

// The last seek carries its position as text in seconds: "9.5" becomes 9500. Rounding keeps a
// product such as 3499.9999 from being cut to 3499.
int TestEditPagePlayRange::playedStart() const
{
    const QList<QStringList> seeks = f.seeks();
    return seeks.isEmpty() ? -1 : qRound(seeks.last().first().toDouble() * 1000);
}

void TestEditPagePlayRange::openVideo(const QString& file)
{
    f.page->loadVideo(file, QString());
    QCOMPARE(f.page->currentVideo(), file);
}

// The window has to be exposed before scroll positions and the viewport width mean anything. False
// is returned when that does not happen, so callers wrap the call in QVERIFY.
bool TestEditPagePlayRange::showTenMinuteTimelines(int layoutMode)
{
    f.page->setLayoutMode(layoutMode);
    f.page->resize(1400, 900);
    f.page->show();
    // Layout 0 needs this extra click to bring its timeline up; layout 1 does without it.
    if (layoutMode == 0)
        f.page->findChild<QToolButton*>("axisButton")->click();
    if (!QTest::qWaitForWindowExposed(f.page.get()))
        return false;
    // Without a frame list the frame panel counts 25 frames a second.
    QSharedPointer<VideoFrameInfo> index = f.player()->frameInfo();
    // Seconds here, milliseconds for the plain panel below: 600 and 600000 are the same ten
    // minutes. The signal is emitted by hand because no index is really loaded.
    index->setStartTimeAndDuration(0, 600);
    emit index->frameInfoLoaded();
    plainPanel()->setTotalTime(600000);
    return true;
}

void TestEditPagePlayRange::playRanges_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // -1 means that no seek and no playing range are expected.
    QTest::addColumn<int>("playedStart");
    QTest::addColumn<int>("playedEnd"); // the last position still inside; -1 no end

    QTest::newRow("play range") << "playRangeButton" << 10000 << 12000 << 10000 << 12000;
    QTest::newRow("front 500ms") << "playBeforeLeftBarButton" << 10000 << 12000 << 9500 << 10000;
    QTest::newRow("head 500ms") << "playAfterLeftBarButton" << 10000 << 12000 << 10000 << 10500;
    // The last half second of the selection: 12000 - 500 = 11500, played up to 12000.
    QTest::newRow("tail 500ms") << "playBeforeRightBarButton" << 10000 << 12000 << 11500 << 12000;
    QTest::newRow("back 500ms") << "playAfterRightBarButton" << 10000 << 12000 << 12000 << 12500;
    QTest::newRow("from range") << "playFromLeftBarToEndButton" << 10000 << 12000 << 10000 << -1;
    QTest::newRow("tool strip front") << "playBeforeLeftBarNewButton" << 4000 << 6000 << 3500 << 4000;
    QTest::newRow("tool strip from range") << "playFromLeftBarToEndNewButton" << 4000 << 6000
                                           << 4000 << -1;
    // 200 - 500 would give -300, so the start is held at 0 and just the 200 ms that exist are
    // played.
    QTest::newRow("front near 0 starts at 0") << "playBeforeLeftBarButton" << 200 << 900 << 0 << 200;
    QTest::newRow("tail of a short range") << "playBeforeRightBarButton" << 0 << 300 << 0 << 300;
    // Nothing lies before 0; played as [0, 0] it would run to the end of the video.
    QTest::newRow("front at 0 plays nothing") << "playBeforeLeftBarButton" << 0 << 900 << -1 << -1;
    QTest::newRow("no selection") << "playRangeButton" << -1 << -1 << -1 << -1;
    QTest::newRow("tool strip without selection") << "playAfterRightBarNewButton" << -1 << -1 << -1
                                                  << -1;
    // A click leaves start and end equal. Such an empty range is treated like no selection, with
    // the same toast.
    QTest::newRow("tool strip range of a click") << "playRangeNewButton" << 4000 << 4000 << -1 << -1;
    QTest::newRow("tool strip range") << "playRangeNewButton" << 4000 << 6000 << 4000 << 6000;
}

// Sets the selection, clicks, then feeds player times by hand to find where the range ends. No
// real playback is waited for, so the boundaries can be checked to the millisecond.
void TestEditPagePlayRange::playRanges()
{
    QFETCH(QString, button);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, playedStart);
    QFETCH(int, playedEnd);
    f.startMedia(0);
    // Sixty seconds leave room for the 59000 used below, far behind each selection in the table.
    f.player()->setTotalTime(60000);
    panelOf(button)->setSelectionRange(start, end);
    click(button);
    // The toast belongs to a missing or empty selection. The "front at 0" row has a valid
    // selection and still plays nothing, so it must stay silent.
    QCOMPARE(m_host->toasts, start < 0 || start == end ? QStringList{"Please select a wave range"}
                                                       : QStringList());
    if (playedStart < 0) {
        QVERIFY(f.seeks().isEmpty());
        QVERIFY(!f.player()->isPlayRangeActive());
        return;
    }
    QVERIFY(f.player()->isPlaying());
    // The fetched local has the same name as the helper and hides it, hence `this->`.
    QCOMPARE(this->playedStart(), playedStart);
    BakaPlayer* player = f.player();
    if (playedEnd < 0) {
        // A range without an end must still be active one second before the video's end.
        player->setCurrentTime(59000);
        QVERIFY(player->isPlayRangeActive());
        return;
    }
    // The end itself is still inside. For 10000 to 12000 the range is active at 12000; a report of
    // 12001 ends it, pauses the player and seeks back to 12000.
    player->setCurrentTime(playedEnd);
    QVERIFY(player->isPlayRangeActive());
    player->setCurrentTime(playedEnd + 1);
    QVERIFY(!player->isPlayRangeActive());
    QVERIFY(player->isPaused());
    // On its end, not on the frame the report came from.
    QCOMPARE(this->playedStart(), playedEnd);
}

void TestEditPagePlayRange::edgeMoves_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newEnd");

    // Each click moves the edge by 500 ms: 10000, 9500, 9000. The other edge stays where it is.
    QTest::newRow("advance twice") << QStringList{"advanceLeftBarButton", "advanceLeftBarButton"}
                                   << 10000 << 12000 << 9000 << 12000;
    QTest::newRow("delay") << QStringList{"delayRightBarButton"} << 10000 << 12000 << 10000 << 12500;
    QTest::newRow("tool strip advance and delay")
        << QStringList{"advanceLeftBarNewButton", "delayRightBarNewButton"} << 4000 << 5000 << 3500
        << 5500;
    // 300 - 500 is below zero, so the left edge stops at 0 and the range grows by 300 ms instead
    // of 500.
    QTest::newRow("advance stops at 0") << QStringList{"advanceLeftBarButton"} << 300 << 2000 << 0
                                        << 2000;
    QTest::newRow("advance at 0 keeps the range") << QStringList{"advanceLeftBarButton"} << 0 << 2000
                                                  << 0 << 2000;
    QTest::newRow("no selection") << QStringList{"delayRightBarButton"} << -1 << -1 << -1 << -1;
}

void TestEditPagePlayRange::edgeMoves()
{
    QFETCH(QStringList, buttons);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, newStart);
    QFETCH(int, newEnd);
    // The first button picks the panel for the whole row, so a row must not mix ribbon and tool
    // strip buttons.
    SubtitleAxisPanel* panel = panelOf(buttons.first());
    panel->setSelectionRange(start, end);
    for (const QString& button : buttons)
        click(button);
    QCOMPARE(panel->selectionStart(), newStart);
    QCOMPARE(panel->selectionEnd(), newEnd);
    QCOMPARE(m_host->toasts, start < 0 || start == end ? QStringList{"Please select a wave range"}
                                                       : QStringList());
    // The other panel is left alone.
    SubtitleAxisPanel* other = panel == plainPanel() ? static_cast<SubtitleAxisPanel*>(framePanel())
                                                     : plainPanel();
    QCOMPARE(other->selectionStart(), -1);
    // Moving a selection edge is not an edit of the subtitles and must leave nothing to undo.
    QCOMPARE(f.undo()->count(), 0);
}

void TestEditPagePlayRange::flagGoesToThePlayerTime_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("ribbon") << "locateAxisFlagButton";
    QTest::newRow("tool strip") << "locateAxisFlagNewButton";
}

void TestEditPagePlayRange::flagGoesToThePlayerTime()
{
    QFETCH(QString, button);
    // Each button is tried in the layout that shows its own panel: 1 for the tool strip, 0 for the
    // ribbon.
    QVERIFY(showTenMinuteTimelines(button.contains("New") ? 1 : 0));
    f.startMedia(0);
    f.player()->setTotalTime(600000);
    f.player()->setCurrentTime(400000);
    SubtitleAxisPanel* panel = panelOf(button);
    // The panel sits in the container's viewport, so the container is its grandparent. Another
    // widget in between would make the cast fail.
    auto* container = qobject_cast<AxisContainer*>(panel->parentWidget()->parentWidget());
    QVERIFY(container);
    // Scrolled to the start and checked first, so that the flag's time being visible at the end
    // proves that the click did the scrolling.
    container->scrollToTime(0);
    QVERIFY(!container->isTimeVisible(400000));
    click(button);
    QCOMPARE(panel->axisFlag(), 400000);
    QVERIFY(container->isTimeVisible(400000));
}

void TestEditPagePlayRange::spectrumToggleTexts_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("ribbon") << "switchWavesOrSpectrumButton";
    QTest::newRow("tool strip") << "switchWavesOrSpectrumNewButton";
}

// The tooltip names the mode now shown, while the icon shows the one the next click brings. With
// the spectrum on, the text is "Spectrum mode" and the icon show_waves.png. The other panel must
// not follow.
void TestEditPagePlayRange::spectrumToggleTexts()
{
    QFETCH(QString, button);
    auto* toggle = f.page->findChild<QPushButton*>(button);
    SubtitleAxisPanel* panel = panelOf(button);
    SubtitleAxisPanel* other = panel == plainPanel() ? static_cast<SubtitleAxisPanel*>(framePanel())
                                                     : plainPanel();
    toggle->click();
    QVERIFY(!panel->isWaveformShown());
    QVERIFY(other->isWaveformShown());
    QCOMPARE(toggle->toolTip(), QStringLiteral("Spectrum mode"));
    QCOMPARE(toggle->styleSheet(),
             QStringLiteral("QPushButton{background-image:url(:/icons/show_waves.png);}"));
    toggle->click();
    QVERIFY(panel->isWaveformShown());
    QCOMPARE(toggle->toolTip(), QStringLiteral("Waves mode"));
    QCOMPARE(toggle->styleSheet(),
             QStringLiteral("QPushButton{background-image:url(:/icons/show_spectrum.png);}"));
}

// Absorb is on from the start, so the first click turns it off. Split mode is kept for each panel
// on its own: switching it off on the plain panel leaves it on for the frame panel.
void TestEditPagePlayRange::splitModeAndAbsorb()
{
    auto* absorb = f.page->findChild<QPushButton*>("absorbButton");
    QVERIFY(absorb->isChecked());
    QVERIFY(plainPanel()->snapEnabled());
    absorb->click();
    QVERIFY(!plainPanel()->snapEnabled());

    f.page->findChild<QPushButton*>("splitModeButton")->click();
    QVERIFY(plainPanel()->splitMode());
    QVERIFY(!framePanel()->splitMode());
    f.page->findChild<QPushButton*>("splitModeNewButton")->click();
    QVERIFY(framePanel()->splitMode());
    f.page->findChild<QPushButton*>("splitModeButton")->click();
    QVERIFY(!plainPanel()->splitMode());
    QVERIFY(framePanel()->splitMode());
}

// Walks the zoom steps 1, 2, 5, 10, 20, 30 and 60 frames in both directions. The doubled value at
// the end of each list is a click at the limit, which must change nothing.
void TestEditPagePlayRange::frameZoomLimitsAndCentring()
{
    QVERIFY(showTenMinuteTimelines(1));
    AxisPanelWaveByFrame* panel = framePanel();
    AxisContainer* container = strip()->axisContainer();
    QCOMPARE(panel->framesPerStep(), 5);

    // Without a current line only the zoom changes.
    container->scrollToTime(1000);
    // The scroll bar's pixel value must stay, although the same pixel stands for another time
    // after the zoom.
    const int before = container->horizontalScrollBar()->value();
    click("narrowButton");
    QCOMPARE(panel->framesPerStep(), 10);
    QCOMPARE(container->horizontalScrollBar()->value(), before);

    f.load({f.line(1000, 2000, "", "a"), f.line(300000, 302000, "", "b")});
    f.select({1});
    // 301000 is the middle of the second line, (300000 + 302000) / 2. The result is its distance
    // from the viewport's left edge, which should be half the viewport's width, give or take 10
    // pixels.
    auto centreOffset = [&] {
        return panel->timeToPixels(301000) - container->horizontalScrollBar()->value();
    };
    const int half = container->viewport()->width() / 2;
    for (const int expected : {5, 2, 1, 1}) {
        click("enlargeButton");
        QCOMPARE(panel->framesPerStep(), expected);
        QVERIFY2(qAbs(centreOffset() - half) <= 10, qPrintable(QString::number(centreOffset())));
    }
    for (const int expected : {2, 5, 10, 20, 30, 60, 60}) {
        // The container's own zoom signals have to take the same steps and centre the line just as
        // the buttons do.
        emit container->horiNarrow();
        QCOMPARE(panel->framesPerStep(), expected);
        QVERIFY2(qAbs(centreOffset() - half) <= 10, qPrintable(QString::number(centreOffset())));
    }
    emit container->horiEnlarge();
    QCOMPARE(panel->framesPerStep(), 30);
}

void TestEditPagePlayRange::editBoxZoomAndFlip()
{
    auto* up = f.child<SidebarEdit>("upDialogEdit");
    auto* down = f.child<SidebarEdit>("downDialogEdit");
    // With one point a click, 25 clicks are more than the 20 points between 10 and 30, so each
    // loop runs into its limit from any size in between. The stored setting has to stop there too.
    for (int i = 0; i < 25; ++i)
        click("zoominButton");
    QCOMPARE(up->fontSize(), 30);
    QCOMPARE(down->fontSize(), 30);
    QCOMPARE(GS::instance()->value(GS::DialogEditFontSize), QStringLiteral("30"));
    for (int i = 0; i < 25; ++i)
        click("zoomoutButton");
    QCOMPARE(up->fontSize(), 10);
    QCOMPARE(down->fontSize(), 10);
    QCOMPARE(GS::instance()->value(GS::DialogEditFontSize), QStringLiteral("10"));
    click("zoominButton");
    QCOMPARE(GS::instance()->value(GS::DialogEditFontSize), QStringLiteral("11"));

    f.load({f.line(1000, 2000, "Hallo", "Hello")});
    // Compared by what the boxes show, so the test need not know which language starts on top. Two
    // flips must give back the first state.
    const QStringList boxes{up->toPlainText(), down->toPlainText()};
    click("dialogFlipButton");
    QCOMPARE((QStringList{down->toPlainText(), up->toPlainText()}), boxes);
    QCOMPARE(GS::instance()->value(GS::TranslationEditUp), QStringLiteral("0"));
    click("dialogFlipButton");
    QCOMPARE((QStringList{up->toPlainText(), down->toPlainText()}), boxes);
    QCOMPARE(GS::instance()->value(GS::TranslationEditUp), QStringLiteral("1"));
    // Swapping the boxes sets new text in both, which must not be taken for typing and recorded as
    // an edit.
    QCOMPARE(f.undo()->count(), 0);
}

// Frame alignment excludes both dialog tracking and a multi-selection. Entering it clears the
// selections of both panels and unchecks tracking; either of the two starting again leaves it.
void TestEditPagePlayRange::frameAlignSwitch()
{
    f.load({f.line(1000, 2000, "", "a"), f.line(3000, 4000, "", "b")});
    const QList<BlockKeyType> keys{f.model()->item(0, 0), f.model()->item(1, 0)};
    plainPanel()->setSelectedKeys(keys);
    framePanel()->setSelectedKeys(keys);
    auto* track = f.page->findChild<QAbstractButton*>("dialogTrackButton");
    auto* align = f.page->findChild<QAbstractButton*>("alignFrameButton");
    track->setChecked(true);
    align->click();
    QVERIFY(align->isChecked());
    QVERIFY(!track->isChecked());
    QVERIFY(plainPanel()->selectedKeys().isEmpty());
    QVERIFY(framePanel()->selectedKeys().isEmpty());
    // A new multi-selection leaves the mode.
    emit framePanel()->startMultiSelection();
    QVERIFY(!align->isChecked());
    align->click();
    // setChecked emits toggled but not clicked, so leaving the align mode must not depend on a
    // real click on the track button.
    track->setChecked(true);
    QVERIFY(!align->isChecked());
    // Leaving the mode keeps a multi-selection.
    align->click();
    plainPanel()->setSelectedKeys(keys);
    align->click();
    QVERIFY(!align->isChecked());
    QCOMPARE(plainPanel()->selectedKeys(), keys);
}

// The loop runs from the earliest start to the latest end of the selected lines, whatever the
// order of selection: rows 1 and 0 give 1 s to 7 s.
void TestEditPagePlayRange::abLoopOverTheSelectedLines()
{
    f.load({f.line(1000, 2000, "", "a"), f.line(5000, 7000, "", "b"), f.line(3000, 3500, "", "c")});
    f.startMedia(0);
    // Returns the loop and pause commands sent since the last call, without their first word, and
    // empties the log. Each check therefore sees just what its own click caused.
    auto loopCalls = [this] {
        QStringList found;
        for (const QStringList& call : f.mpv->calls) {
            const QString words = call.join(' ');
            if (words.contains("ab-loop") || words.contains("pause"))
                found << call.mid(1).join(' ');
        }
        f.mpv->calls.clear();
        return found.join(';');
    };
    auto* loop = f.page->findChild<QAbstractButton*>("abLoopButton");
    f.select({});
    loop->click();
    QCOMPARE(loopCalls(), QString());
    // Puts the button back to its first state after the click without a selection, then throws
    // away whatever that sent, so the real start below is read from an empty log.
    loop->click();
    loopCalls();

    f.select({1, 0});
    loop->click();
    const QString started = loopCalls();
    QVERIFY2(started.contains("ab-loop-a 1") && started.contains("ab-loop-b 7")
                 && started.contains("pause 0"),
             qPrintable(started));
    QVERIFY(f.player()->isPlaying());
    loop->click();
    // -1 at both ends takes the loop away, and the player has to pause as well, not play on past
    // the old end.
    const QString stopped = loopCalls();
    QVERIFY2(stopped.contains("ab-loop-a -1") && stopped.contains("ab-loop-b -1")
                 && stopped.contains("pause 1"),
             qPrintable(stopped));
    QVERIFY(f.player()->isPaused());
}

void TestEditPagePlayRange::longLineHiding_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QString>("storedEnabled");
    QTest::addColumn<QString>("storedThreshold");
    QTest::addColumn<bool>("longShown");

    // The long line lasts 5000 - 2000 = 3000 ms and the short one 1000 ms. A threshold of 2500
    // hides the long one, 3100 leaves both shown.
    QTest::newRow("hide from 2.5 s") << true << true << 2500 << "1" << "2500" << false;
    QTest::newRow("hiding off") << true << false << 2500 << "0" << "2500" << true;
    QTest::newRow("long line just below") << true << true << 3100 << "1" << "3100" << true;
    // Nothing of the answer may be stored, so the expected settings are the 1 and 4000 the test
    // itself puts in first.
    QTest::newRow("cancelled") << false << true << 2500 << "1" << "4000" << true;
}

void TestEditPagePlayRange::longLineHiding()
{
    QFETCH(bool, accept);
    QFETCH(bool, enabled);
    QFETCH(int, threshold);
    QFETCH(QString, storedEnabled);
    QFETCH(QString, storedThreshold);
    QFETCH(bool, longShown);
    // Differs from what init stored, so the values found in the dialog must have been read when it
    // was opened.
    GS::instance()->setValue(GS::DurationDialogHiddenEnabled, "1");
    GS::instance()->setValue(GS::DurationHiddenThreshold, "4000");
    f.load({f.line(0, 1000, "", "short"), f.line(2000, 5000, "", "long")});
    if (accept)
        m_host->hiding = qMakePair(enabled, threshold);
    click("hideDialogSettingButton");
    QCOMPARE(m_host->offered, accept ? qMakePair(true, 4000) : qMakePair(false, -1));
    QCOMPARE(GS::instance()->value(GS::DurationDialogHiddenEnabled), storedEnabled);
    QCOMPARE(GS::instance()->value(GS::DurationHiddenThreshold), storedThreshold);
    AxisPanelWave* panel = plainPanel();
    if (accept) {
        QCOMPARE(panel->hideDialogEnabled(), enabled);
        QCOMPARE(panel->hideDialogThreshold(), threshold);
        QCOMPARE(panel->isShown(panel->blockForKey(f.model()->item(1, 0))), longShown);
    }
    QVERIFY(panel->isShown(panel->blockForKey(f.model()->item(0, 0))));
    // The frame panel shows every line.
    QVERIFY(framePanel()->isShown(framePanel()->blockForKey(f.model()->item(1, 0))));
}

void TestEditPagePlayRange::shotDetectionWithoutPicture()
{
    openVideo(m_audio);
    click("shotDetectButton");
    QCOMPARE(m_host->boxes,
             QStringList{"Shot change detection can only be performed with video images"});
    QVERIFY(strip()->shotDetectNotifyLabel()->text().isEmpty());
    QVERIFY(strip()->shotDetectButton()->isEnabled());

    // A video gone from the disk: nothing at all.
    const QString gone = m_dir.filePath("gone.mp4");
    // The copy is opened first and deleted afterwards, so the page still holds it as the current
    // video when the button is clicked.
    QVERIFY(QFile::copy(m_clip, gone));
    openVideo(gone);
    QVERIFY(QFile::remove(gone));
    m_host->boxes.clear();
    m_service.clearRequests();
    click("shotDetectButton");
    QVERIFY(m_host->boxes.isEmpty());
    QVERIFY(strip()->shotDetectNotifyLabel()->text().isEmpty());
    // The missing file has to be noticed before the service is asked anything.
    QCOMPARE(m_service.requestsTo("/pc/checkSupportShotChange").size(), 0);
}

void TestEditPagePlayRange::shotDetectionOutcome_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("found") << "answer";
    QTest::newRow("refused by the service") << "refused";
    // The answer would be for a video no longer open: the wait ends, nothing lands on the panel.
    QTest::newRow("video closed while waiting") << "closed";
}

// The click on the detect button does not return until the detection has ended. Whatever should
// happen during the wait is therefore hung on timers that are started before the click.
void TestEditPagePlayRange::shotDetectionOutcome()
{
    QFETCH(QString, ending);
    // Replies stay set between rows, so without this the refusal of one row would also answer the
    // next.
    m_service.clearReplies();
    m_service.clearRequests();
    GS* settings = GS::instance();
    settings->setValue(GS::UploadDiscoveryUrl1, m_service.uploadUrl() + "/server");
    for (GS::SettingKey key : {GS::UploadDiscoveryUrl2, GS::UploadDiscoveryUrl3, GS::UploadDiscoveryUrl4})
        settings->setValue(key, QString());
    settings->webSocketClient()->open();
    // The result is pushed through the web socket, so a connection must exist before the detection
    // starts, or the push would reach nobody.
    QTRY_VERIFY_WITH_TIMEOUT(m_service.socketCount() >= 1, 10000);
    if (ending == "refused")
        m_service.setReply("/pc/checkSupportShotChange", {{"code", 403}, {"desc", "Too long"}});
    openVideo(m_clip);
    // An old mark that tells the endings apart: a refusal keeps it, a closed video clears it, and
    // a result replaces it.
    framePanel()->setShotChanges({{1, 40}});

    // While the detection waits: the button is off and the label says so; then the ending.
    QString waitingText;
    // Starts as the wrong answer, so a poll that never saw the wait fails the check further down.
    bool waitingEnabled = true;
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [&, poll] {
        // The result check exists as a child of the strip while the answer is awaited. Finding it
        // is the sign to act, and stopping the timer first makes sure this happens once.
        if (!strip()->findChild<ShotDetectResultCheck*>())
            return;
        poll->stop();
        waitingText = strip()->shotDetectNotifyLabel()->text();
        waitingEnabled = strip()->shotDetectButton()->isEnabled();
        if (ending == "closed") {
            f.page->closeVideoFile();
            return;
        }
        // Times match the frames at 40 ms each: 12 * 40 = 480 and 30 * 40 = 1200.
        const QJsonObject message{{"code", 1},
                                  {"shot_changes", QJsonArray{QJsonObject{{"frames", 12}, {"times", 480}},
                                                              QJsonObject{{"frames", 30}, {"times", 1200}}}}};
        m_service.push({{"type", 18}, {"message", message}});
    });
    poll->start(20);
    // A wait nothing ends is cut short, and fails the test.
    QTimer::singleShot(10000, strip(), &AxisProcessWidget::cancelDetection);
    QElapsedTimer clock;
    clock.start();
    click("shotDetectButton");
    poll->deleteLater();
    QVERIFY(clock.elapsed() < 10000);

    QVERIFY(strip()->shotDetectButton()->isEnabled());
    QLabel* label = strip()->shotDetectNotifyLabel();
    if (ending == "refused") {
        // The service's text arrives in a real message box, not through the host. It is cleared
        // here because cleanup would otherwise fail the row.
        QCOMPARE(m_realBoxes, QStringList{"Too long"});
        m_realBoxes.clear();
        QCOMPARE(label->text(), QStringLiteral("An error occurred in detection. Please try again later"));
        QCOMPARE(framePanel()->shotChanges(), (AxisPanelWaveByFrame::ShotChanges{{1, 40}}));
        return;
    }
    // Checked after the refused branch has returned, since a refusal comes before any wait and
    // leaves the poll nothing to record.
    QCOMPARE(waitingText, QStringLiteral("Detecting shot change, please wait"));
    QVERIFY(!waitingEnabled);
    if (ending == "closed") {
        QVERIFY(label->text().isEmpty());
        QVERIFY(framePanel()->shotChanges().isEmpty());
        return;
    }
    QCOMPARE(label->text(), QStringLiteral("Detection completed, 2 shot changes detected"));
    QCOMPARE(framePanel()->shotChanges(), (AxisPanelWaveByFrame::ShotChanges{{12, 480}, {30, 1200}}));
    const QJsonArray checks = m_service.requestsTo("/pc/checkSupportShotChange");
    // One click asks the service once, and the duration is sent in whole seconds, 2 for the
    // two-second clip.
    QCOMPARE(checks.size(), 1);
    QCOMPARE(FakeService::field(checks.first(), "form", "duration"), QStringLiteral("2"));
}

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestEditPagePlayRange)
#include "tst_editpageplayrange.moc"
