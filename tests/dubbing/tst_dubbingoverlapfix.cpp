// Lines whose dubbed speech overruns their time, and the fix wizard of the dubbing workspace:
// the overrun test, the move plan and its limits, each step's detection, viewing, accepting,
// rejecting and marking, the speed trials through a recording worker, the picture trials by
// ffmpeg, and a variable frame rate stopping the wizard.

#include "dubbingoutputfixture.h"

#include "Frames/dubbing/dubtimingadjuster.h"
#include "core/common_files.h"
#include "media/common_audio.h"
#include "timeline/dialogblock.h"
#include "Frames/voices/voiceactorlistdialog.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using Lines = QList<SubCtx::SubtitleDialog>;

namespace {

// A finished line with its dub's length; the audio file exists.
SubCtx::SubtitleDialog dubbed(int start, int end, int duration, double scale = 1.0)
{
    // Status 3 is a finished dub, the only kind these tests expect to overrun. A scale other than
    // 1.0 stands for a picture already slowed, which stretches the time the speech may use.
    SubCtx::SubtitleDialog line = dubLine(start, end, 3, duration, QStringLiteral("given.flac"));
    line.dubTrans.videoScale = scale;
    return line;
}

// Status 1 keeps the line's time occupied, so it limits the room of the dub before it, but it
// never counts as an overlap itself because it has no finished speech.
SubCtx::SubtitleDialog waiting(int start, int end)
{
    return dubLine(start, end, 1);
}

QList<int> startsOf(const Lines& lines)
{
    QList<int> starts;
    for (const SubCtx::SubtitleDialog& line : lines)
        starts << line.start;
    return starts;
}

} // namespace

// The tests run against a workspace built for each case from a short list of lines. Most drive it
// through its slots and the timeline's signals, then read the labels, the step number, the
// proposals and the recorded modified or tagged rows. Times are milliseconds, and the steps run
// from 0 for moves through 1 for speed and 2 for picture scale to 3 for what is left.
class TestDubbingOverlapFix : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void overrun_data();
    void overrun();
    void movePlan_data();
    void movePlan();
    void acceptAllMovesBackwards();
    void separateSubtitleFollowsMoves();
    void timelineButtons();
    void recheckWithoutOverlaps();
    void variableFrameRateStopsAtScale();
    void insolubleLines();
    void speedCandidates_data();
    void speedCandidates();
    void speedTrials_data();
    void speedTrials();
    void speedViewRejectAccept();
    void auditionRefusedDuringSpeedPass();
    void scaleTrialsByFfmpeg();
    void scaleTrialFailures_data();
    void scaleTrialFailures();
    void scaleAcceptAllOneBatch();
    void fitsItsDialog();

private:
    QString label(const char* name) const { return f.child<QLabel>(name)->text(); }
    // The tests that use this set the text before recheck(), since the bounds have to be in place
    // when detection runs.
    void setBounds(const char* name, const QString& value) { f.child<QLineEdit>(name)->setText(value); }
    // Calls the slot directly, so the state of the button does not matter. Detection of moves is
    // finished on return, while the speed and picture trials go on afterwards and have to be
    // waited for.
    void recheck() { f.workspace->on_recheckPushButton_clicked(); }
    QString video(const QString& name, const QString& filter = {});

    DubbingOutputFixture f;
};

void TestDubbingOverlapFix::initTestCase()
{
    // The bin directory beside the test's own goes in front of the inherited PATH, so its tools
    // win over installed ones. This has to happen before the check for ffmpeg and ffprobe below.
    qputenv("PATH", QFile::encodeName(QCoreApplication::applicationDirPath() + "/../bin") + ":"
                        + qgetenv("PATH"));
    // A failed check here makes Qt Test skip all the test functions, so none of them has to deal
    // with absent tools.
    QVERIFY(mediaToolsPresent({"ffmpeg", "ffprobe"}));
    QVERIFY(f.setUp());
}

void TestDubbingOverlapFix::init()
{
    // Each test starts from the same worker answers: one trial length of 1000 ms, code 0 and no
    // delay. Tests that need others set them before recheck(), and they are undone here for the
    // next one. The log is changed under its mutex.
    QMutexLocker lock(&f.log.mutex);
    f.log.trialLines.clear();
    f.log.trialDurations = {1000};
    f.log.trialCode = 0;
    f.log.trialDelayMs = 0;
}

void TestDubbingOverlapFix::cleanup()
{
    delete f.workspace;
}

void TestDubbingOverlapFix::cleanupTestCase()
{
    f.tearDown();
}

// Makes a six second 160x120 clip with sound at 25 fps, or returns an empty string when that
// fails. An existing file is returned without a look at the filter, so each filter needs a file
// name of its own; the tests using cfr.mp4 share one clip this way.
QString TestDubbingOverlapFix::video(const QString& name, const QString& filter)
{
    const QString path = f.dir.filePath(name);
    if (QFile::exists(path))
        return path;
    QStringList arguments{"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=6",
                          "-f", "lavfi", "-i", "sine=duration=6"};
    // The vfr mode keeps the uneven timestamps that the filter sets. A constant output rate would
    // repeat or drop frames and even them out again.
    if (!filter.isEmpty())
        arguments << QStringList{"-vf", filter, "-vsync", "vfr"};
    arguments << QStringList{"-pix_fmt", "yuv420p", "-shortest"};
    return makeLavfiMedia(path, arguments) ? path : QString();
}

// The room runs from the line's start to the next configured line's start, or to the end of the
// media for the last line. The overrun is the dub's length less room times scale: 3001 - 2000 *
// 1.5 = 1, so that row overlaps, while 3000 gives 0 and does not.
void TestDubbingOverlapFix::overrun_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("media");
    QTest::addColumn<bool>("overlaps");
    QTest::addColumn<int>("overrun");
    QTest::addColumn<int>("span");
    QTest::newRow("overrun 0") << Lines{dubbed(0, 1000, 2000), waiting(2000, 2500)} << 0 << false << 0 << 2000;
    QTest::newRow("one ms over") << Lines{dubbed(0, 1000, 2001), waiting(2000, 2500)} << 0 << true << 1 << 2000;
    QTest::newRow("scale 1.5 allows 3000") << Lines{dubbed(0, 1000, 3000, 1.5), waiting(2000, 2500)} << 0 << false << 0 << 2000;
    QTest::newRow("scale 1.5 and 3001") << Lines{dubbed(0, 1000, 3001, 1.5), waiting(2000, 2500)} << 0 << true << 1 << 2000;
    // The line at 1000 has no dub configured and is passed over, so the room reaches to 3000 and
    // the overrun is 2500 - 3000 = -500. A negative value is reported as it is, not cut to 0.
    QTest::newRow("unconfigured next is skipped")
        << Lines{dubbed(0, 1000, 2500), dubLine(1000, 1500), waiting(3000, 3500)} << 0 << false << -500 << 3000;
    // With media of 4000 the last line, starting at 1000, has 3000 ms of room, so 5000 ms of
    // speech runs over by 2000.
    QTest::newRow("last against the media") << Lines{dubbed(1000, 2000, 5000)} << 4000 << true << 2000 << 3000;
    // Without a media length the last line's room is taken as its dub's own length, so at scale
    // 1.0 it cannot overrun.
    QTest::newRow("last with media 0") << Lines{dubbed(1000, 2000, 5000)} << 0 << false << 0 << 5000;
    // The room is still the dub's 5000 ms, but a scale of 0.8 leaves only 4000 of it, hence an
    // overrun of 1000.
    QTest::newRow("last with media 0 and scale below 1") << Lines{dubbed(1000, 2000, 5000, 0.8)} << 0 << true << 1000 << 5000;
}

void TestDubbingOverlapFix::overrun()
{
    QFETCH(Lines, lines);
    QFETCH(int, media);
    QFETCH(bool, overlaps);
    QFETCH(int, overrun);
    QFETCH(int, span);
    f.build(lines, media);
    // 12345 is a value no case produces, so it shows whether the call wrote its result.
    int over = 12345;
    int duration = 0;
    int room = 0;
    QCOMPARE(f.workspace->dubOverrun(0, &over, &duration, &room), overlaps);
    QCOMPARE(over, overrun);
    QCOMPARE(duration, lines.first().dubTrans.duration);
    QCOMPARE(room, span);
    // In the one-line cases the row is also the last one, and the table's spacing column has to
    // show the same room that the call returned.
    if (lines.size() == 1)
        QCOMPARE(f.model->item(0, SubtitleTableModel::DubLineSpacingColumn)->text(), QString::number(span));
    // A line that is not finished never overlaps, and writes nothing.
    over = 12345;
    // Row 1 is past the end in the one-line cases and an unfinished line in the others, and -1 is
    // no row at all. All of them have to return false and leave the output alone.
    QVERIFY(!f.workspace->dubOverrun(lines.size() - 1 == 0 ? 1 : 1, &over));
    QVERIFY(!f.workspace->dubOverrun(-1, &over));
    QCOMPARE(over, 12345);
}

// Expected rows are listed from the last moved line back to the dubbed one, whose end is drawn out
// to its speech. The span gives the moved lines' range before and after, without the dubbed line
// itself.
void TestDubbingOverlapFix::movePlan_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QList<int>>("ends");
    QTest::addColumn<QList<int>>("span"); // old from, old to, new from, new to
    // Overrun 800: 300 ms free after row 1, 1000 ms after row 2.
    const Lines example{dubbed(0, 1000, 1800), waiting(1000, 2000), waiting(2300, 3000), waiting(4000, 5000)};
    // Row 1 moves by the whole 800, from 1000 to 1800. The 300 ms gap behind it absorbs part, so
    // row 2 moves by 500, from 2300 to 2800, and ends at 3500. That is still before row 3 at 4000,
    // so the chain stops there.
    QTest::newRow("example") << example << QList<int>{2, 1, 0} << QList<int>{2800, 1800, 0}
                             << QList<int>{3500, 2800, 1800} << QList<int>{1000, 3000, 1800, 3500};
    // Row 0 already ends at 0 + 1800, the end of its speech, so the plan has nothing to change in
    // it and names only rows 2 and 1.
    Lines endsAtDub = example;
    endsAtDub[0].end = 1800;
    endsAtDub[0].dubTrans.duration = 1800;
    QTest::newRow("row a already ends at its dub") << endsAtDub << QList<int>{2, 1} << QList<int>{2800, 1800}
                                                   << QList<int>{3500, 2800} << QList<int>{1000, 3000, 1800, 3500};
    // The limit is 2 s: a gap of exactly 2000 ms is used.
    const Lines atLimit{dubbed(0, 1000, 1500), waiting(1000, 2000), waiting(4000, 4500)};
    // The overrun is 500 and the gap from 2000 to 4000 takes it all, so only row 1 moves and row 2
    // stays.
    QTest::newRow("gap at the limit") << atLimit << QList<int>{1, 0} << QList<int>{1500, 0}
                                      << QList<int>{2500, 1500} << QList<int>{1000, 2000, 1500, 2500};
    // One millisecond more makes the gap 2001, and the same 500 ms overrun gets no plan at all,
    // although there is more free time than before.
    Lines overLimit = atLimit;
    overLimit[2].start = 4001;
    overLimit[2].end = 4500;
    QTest::newRow("gap one ms over the limit") << overLimit << QList<int>() << QList<int>() << QList<int>() << QList<int>();
    // The gaps of 100 and 1000 ms would hold the 500 ms overrun, but row 1 ends at 31500, which is
    // 30000 after the speech ends at 1500. At that distance the search gives up.
    const Lines far{dubbed(0, 1000, 1500), waiting(1000, 31500), waiting(31600, 32000), waiting(33000, 34000)};
    QTest::newRow("30 s from the dub end") << far << QList<int>() << QList<int>() << QList<int>() << QList<int>();
    // The gap of 100 ms leaves 400 of the 500 ms overrun, which would have to shift row 2, the
    // last line. The plan is refused rather than moving it.
    const Lines toLast{dubbed(0, 1000, 1500), waiting(1000, 2000), waiting(2100, 2500)};
    QTest::newRow("chain would push the last row") << toLast << QList<int>() << QList<int>() << QList<int>() << QList<int>();
}

void TestDubbingOverlapFix::movePlan()
{
    QFETCH(Lines, lines);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, starts);
    QFETCH(QList<int>, ends);
    QFETCH(QList<int>, span);
    f.build(lines);
    recheck();
    if (rows.isEmpty()) {
        QCOMPARE(label("moveNotifyLabel"), QStringLiteral("Mobile undetected"));
        // Without a move the wizard goes on by itself. How far it gets depends on each case's
        // ratio of speech to room, so only leaving step 0 is checked.
        QVERIFY(f.workspace->fixStep() > 0);
        return;
    }
    QCOMPARE(label("moveNotifyLabel"), QStringLiteral("Movable detected"));
    QCOMPARE(f.workspace->fixStep(), 0);
    QVERIFY(f.child<QFrame>("moveNotifyFrame2")->isVisible());
    // The proposal is attached to the overlapping line's row, row 0, and not to the lines that
    // would move.
    f.workspace->on_viewPushButton_clicked();
    const ExtraData proposal = f.proposal(0);
    QCOMPARE(proposal.state, int(ExtraData::MoveProposal));
    QCOMPARE(proposal.rows, rows);
    QCOMPARE(startsOf(proposal.dialogs), starts);
    QList<int> proposedEnds;
    for (const SubCtx::SubtitleDialog& line : proposal.dialogs)
        proposedEnds << line.end;
    QCOMPARE(proposedEnds, ends);
    QCOMPARE((QList<int>{proposal.firstStart, proposal.firstEnd, proposal.secondStart, proposal.secondEnd}), span);
    // The view selects the line that overruns, even though the proposal's list begins with the
    // last line to be moved.
    QCOMPARE(f.workspace->tableView()->selectionModel()->selectedRows().value(0).row(), 0);
}

// Accepting all moves from the last overlapping line back keeps the earlier plans valid.
void TestDubbingOverlapFix::acceptAllMovesBackwards()
{
    // Row 2 runs over by 400 and row 0 by 500, and each has a 1000 ms gap behind the line it
    // pushes. Row 1 will end at 2500, before row 2 at 3000, so the two moves do not touch each
    // other.
    f.build({dubbed(0, 1000, 1500), waiting(1000, 2000), dubbed(3000, 4000, 1400), waiting(4000, 5000),
             waiting(6000, 6500)});
    recheck();
    QCOMPARE(label("moveNotifyLabel"), QStringLiteral("Movable detected"));
    f.workspace->on_acceptAllPushButton_clicked();
    // One signal for each accepted move, the later overlap first, with the rows of each in the
    // order of its plan.
    QCOMPARE(f.modifiedRows, (QList<QList<int>>{{3, 2}, {1, 0}}));
    QCOMPARE(f.model->dialogAt(1).start, 1500);
    QCOMPARE(f.model->dialogAt(3).start, 4400);
    QCOMPARE(label("moveNotifyLabel"), QStringLiteral("Mobile undetected"));
    // Nothing overlaps any more, so the speed and picture steps pass at once and the wizard stands
    // at step 3 with a count of 0.
    QCOMPARE(f.workspace->fixStep(), 3);
    QCOMPARE(label("insolubleNotifyLabel"), QStringLiteral("0 overlaps detected cannot be resolved"));
}

// A subtitle file made before the moves, burnt in instead of the project, shows each cue with
// its line's dub as the project does.
void TestDubbingOverlapFix::separateSubtitleFollowsMoves()
{
    // The overrun of 500 moves row 1 by 500 and row 2 by the 200 that the 300 ms gap does not
    // absorb. Row 3 stays, so the mapping is checked for full, partial and no shift.
    const Lines before{dubbed(0, 1000, 1500), waiting(1000, 2000), waiting(2300, 3000), waiting(4000, 5000)};
    f.build(before);
    recheck();
    f.workspace->on_acceptAllPushButton_clicked();
    QCOMPARE(f.model->dialogAt(1).start, 1500);
    SubCtx::SubtitleData document;
    f.model->subtitleData(document, {});
    // The adjuster gets only the document as it is after the moves. The loop feeds it the times
    // from before, as an older subtitle file would hold them, and expects the model's present
    // times back.
    const DubTimingAdjuster adjuster(document, 0);
    for (int row = 0; row < before.size(); ++row) {
        int start = before.at(row).start;
        int end = before.at(row).end;
        adjuster.mapRange(start, end);
        QCOMPARE((QList<int>{start, end}), (QList<int>{f.model->dialogAt(row).start, f.model->dialogAt(row).end}));
    }
}

void TestDubbingOverlapFix::timelineButtons()
{
    const Lines lines{dubbed(0, 1000, 1500), waiting(1000, 2000), dubbed(3000, 4000, 1400),
                      waiting(4000, 5000), waiting(6000, 6500)};
    f.build(lines);
    recheck();
    // Viewing begins with the last overlapping line, row 2, in keeping with the order in which
    // moves are accepted.
    f.workspace->on_viewPushButton_clicked();
    AxisPanelDub* panel = f.panel();
    QStandardItem* last = f.model->item(2, 0);
    ExtraData proposal = panel->extraData(last);
    QCOMPARE(proposal.state, int(ExtraData::MoveProposal));
    // Rejecting changes nothing and shows the move of the line before.
    emit panel->rejectAdjustDub(last, proposal);
    QVERIFY(f.modifiedRows.isEmpty());
    QCOMPARE(panel->extraData(last).state, int(ExtraData::Settled));
    QCOMPARE(f.model->dialogAt(3).start, 4000);
    QStandardItem* first = f.model->item(0, 0);
    QCOMPARE(panel->extraData(first).state, int(ExtraData::MoveProposal));
    // Marking tags the row for the user and leaves its times alone, so no modification may be
    // recorded.
    emit panel->markDub(first, panel->extraData(first));
    QCOMPARE(f.taggedRows, (QList<QList<int>>{{0}}));
    QVERIFY(f.modifiedRows.isEmpty());
    // Recheck starts over; accepting applies the proposal.
    recheck();
    f.workspace->on_viewPushButton_clicked();
    // The proposal is read again because recheck and view have built a new one; the earlier copy
    // belongs to the rejected round.
    proposal = panel->extraData(last);
    emit panel->acceptAdjustDub(last, proposal);
    QCOMPARE(f.modifiedRows, (QList<QList<int>>{{3, 2}}));
    // The dub starts at 3000 and lasts 1400, so the line after it begins at 4400.
    QCOMPARE(f.model->dialogAt(3).start, 4400);
    QCOMPARE(panel->extraData(last).state, int(ExtraData::Settled));
    QCOMPARE(panel->extraData(first).state, int(ExtraData::MoveProposal));
}

// With nothing overlapping, Recheck walks through every step at once.
void TestDubbingOverlapFix::recheckWithoutOverlaps()
{
    f.build({dubbed(0, 1000, 900), waiting(2000, 2500)});
    auto* output = f.child<QPushButton>("synthesisOutputPushButton");
    // Disabled first, so that the check below proves that reaching the end of the wizard enables
    // the output button.
    output->setEnabled(false);
    recheck();
    QCOMPARE(label("moveNotifyLabel"), QStringLiteral("Mobile undetected"));
    QCOMPARE(label("adjustSpeedNotifyLabel"), QStringLiteral("0 adjustable speech speeds detected"));
    QCOMPARE(label("scaleVideoNotifyLabel"), QStringLiteral("0 extendable screen displays detected"));
    QCOMPARE(label("insolubleNotifyLabel"), QStringLiteral("0 overlaps detected cannot be resolved"));
    QCOMPARE(f.workspace->fixStep(), 3);
    QVERIFY(!f.child<QFrame>("insolubleNotifyFrame2")->isVisible());
    QVERIFY(output->isEnabled());
    for (const char* marker : {"radioButton", "radioButton2", "radioButton3", "radioButton4"})
        QVERIFY(f.child<QRadioButton>(marker)->isChecked());
    f.workspace->on_markAllPushButton_clicked();
    // Marking with nothing left still sends its signal once, with an empty list of rows.
    QCOMPARE(f.taggedRows, (QList<QList<int>>{{}}));
}

void TestDubbingOverlapFix::variableFrameRateStopsAtScale()
{
    // The first 25 frames come at 25 fps and the rest at 10 fps. Both formulas give 1.0 s at frame
    // 25 (25 / 25 and 25 / 10 - 1.5), so the time runs on without a jump.
    const QString vfr = video("vfr.mp4", "setpts='if(lt(N,25),N/25,N/10-1.5)/TB'");
    int hasVideo = 0;
    // An empty rate alone could also mean that there is no picture; the second result makes sure
    // that the clip has one and only its rate varies.
    QVERIFY(Common::videoConstantFrameRate(vfr, &hasVideo).isEmpty());
    QVERIFY(hasVideo);
    // Row 1 is the last line, so it cannot be pushed, and 1300 ms of speech in 1000 ms of room is
    // past what the speed step takes on. Only the picture step is left.
    f.build({dubbed(0, 1000, 1300), waiting(1000, 2000)});
    f.child<QLineEdit>("videoPathEdit")->setText(vfr);
    recheck();
    // The wizard stays at step 2 with the message in red and does not go on to count the line as
    // insoluble.
    QCOMPARE(f.workspace->fixStep(), 2);
    QCOMPARE(label("scaleVideoNotifyLabel"),
             QStringLiteral("Your video is of dynamic frame rate and cannot be zoomed."));
    QCOMPARE(f.child<QLabel>("scaleVideoNotifyLabel")->styleSheet(), QStringLiteral("QLabel { color:#ed554e }"));
    QVERIFY(!f.child<QFrame>("scaleVideoNotifyFrame2")->isVisible());
}

// Lines nothing can fix: step 3 shows them in turn and ends when none is left.
void TestDubbingOverlapFix::insolubleLines()
{
    // Both dubs are three times as long as their room of 1000 ms, beyond the reach of moves, speed
    // and picture scale alike.
    f.build({dubbed(0, 1000, 3000), dubbed(1000, 2000, 3000), waiting(2000, 2500)});
    recheck();
    QCOMPARE(f.workspace->fixStep(), 3);
    QCOMPARE(label("insolubleNotifyLabel"), QStringLiteral("2 overlaps detected cannot be resolved"));
    QVERIFY(f.child<QFrame>("insolubleNotifyFrame2")->isVisible());
    QCOMPARE(f.proposal(0).state, int(ExtraData::Unresolvable));
    QTableView* view = f.workspace->tableView();
    for (int row : {0, 1}) {
        f.workspace->on_viewEachPushButton4_clicked();
        QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), row);
        QCOMPARE(f.workspace->fixStep(), 3);
    }
    // Past the last line the walk starts again at the first.
    f.workspace->on_viewEachPushButton4_clicked();
    QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), 0);
    // Marking all tags both rows in one signal but does not take them off the list, so they can
    // still be marked one by one below.
    f.workspace->on_markAllPushButton_clicked();
    QCOMPARE(f.taggedRows, (QList<QList<int>>{{0, 1}}));
    // Marking each on the timeline moves on; with none left the wizard ends.
    AxisPanelDub* panel = f.panel();
    emit panel->markDub(f.model->item(0, 0), f.proposal(0));
    QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), 1);
    QCOMPARE(f.workspace->fixStep(), 3);
    emit panel->markDub(f.model->item(1, 0), f.proposal(1));
    QCOMPARE(f.taggedRows, (QList<QList<int>>{{0, 1}, {0}, {1}}));
    // Step 4 lies past the last step and means that the wizard is done.
    QCOMPARE(f.workspace->fixStep(), 4);
}

// A line is tried when its speech divided by its room lies above the lower bound and not above the
// upper one. With 1000 ms of room, 1101 to 1200 qualify for the bounds 1.1 and 1.2.
void TestDubbingOverlapFix::speedCandidates_data()
{
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<int>("duration");
    QTest::addColumn<bool>("candidate");
    QTest::newRow("at the lower bound") << "1.1" << "1.2" << 1100 << false;
    QTest::newRow("above the lower bound") << "1.1" << "1.2" << 1101 << true;
    QTest::newRow("at the upper bound") << "1.1" << "1.2" << 1200 << true;
    QTest::newRow("above the upper bound") << "1.1" << "1.2" << 1201 << false;
}

void TestDubbingOverlapFix::speedCandidates()
{
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(int, duration);
    QFETCH(bool, candidate);
    f.build({dubbed(0, 1000, duration), waiting(1000, 2000)});
    setBounds("minRangeEdit", low);
    setBounds("maxRangeEdit", high);
    recheck();
    if (!candidate) {
        QCOMPARE(label("adjustSpeedNotifyLabel"), QStringLiteral("0 adjustable speech speeds detected"));
        // A line outside the bounds must not cost a synthesis, so the worker may not have been
        // asked.
        QVERIFY(f.log.copy(f.log.trialLines).isEmpty());
        return;
    }
    QTRY_COMPARE(label("adjustSpeedNotifyLabel"), QStringLiteral("1 adjustable speech speeds detected"));
    // The worker's preset answer of 1000 ms fits the room at the first trial, so one request is
    // enough.
    QCOMPARE(f.log.copy(f.log.trialLines).size(), 1);
}

void TestDubbingOverlapFix::speedTrials_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<double>>("speeds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("step");
    // Each trial raises the speed by 0.05 until the speech fits into 1000 ms. The answers 1150 and
    // 1100 are still too long, and the third, 1000 at speed 1.15, fits.
    QTest::newRow("shortens until it fits") << QList<int>{1150, 1100, 1000} << 0
                                            << QList<double>{1.05, 1.1, 1.15}
                                            << "1 adjustable speech speeds detected" << 2 << 1;
    // The second answer is no shorter than the first, so the search ends there instead of going on
    // up to the bound, and the line falls through to step 3.
    QTest::newRow("stops shrinking") << QList<int>{1150, 1150} << 0 << QList<double>{1.05, 1.1}
                                     << "0 adjustable speech speeds detected" << 0 << 3;
    // Four speeds up to 1.2 are tried and all stay too long. The fifth answer would be used only
    // if the search went past the bound.
    QTest::newRow("speed reaches the bound") << QList<int>{1180, 1160, 1140, 1120, 1110} << 0
                                             << QList<double>{1.05, 1.1, 1.15, 1.2}
                                             << "0 adjustable speech speeds detected" << 0 << 3;
    // Code 2 is reported as a network error and code 1 as a failed detection. Either one ends the
    // pass after a single trial and leaves the wizard at step 1.
    QTest::newRow("network") << QList<int>{0} << 2 << QList<double>{1.05}
                             << "Sorry, the current network connection is abnormal, please try again later!" << 0 << 1;
    QTest::newRow("failure") << QList<int>{0} << 1 << QList<double>{1.05}
                             << "Failed to detect the lines with adjustable speed. Please re detect" << 0 << 1;
}

void TestDubbingOverlapFix::speedTrials()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, code);
    QFETCH(QList<double>, speeds);
    QFETCH(QString, text);
    QFETCH(int, state);
    QFETCH(int, step);
    {
        QMutexLocker lock(&f.log.mutex);
        f.log.trialDurations = answers;
        f.log.trialCode = code;
    }
    f.build({dubbed(0, 1000, 1190), waiting(1000, 2000)});
    recheck();
    QTRY_COMPARE(label("adjustSpeedNotifyLabel"), text);
    // The label is already final here; the extra wait gives a surplus trial time to reach the log,
    // where the count below would show it.
    QTest::qWait(100);
    const Lines tried = f.log.copy(f.log.trialLines);
    QList<double> triedSpeeds;
    for (const SubCtx::SubtitleDialog& line : tried)
        triedSpeeds << line.dubTrans.speed;
    QCOMPARE(triedSpeeds.size(), speeds.size());
    // The speeds are compared with a tolerance because steps of 0.05 are not exact in binary
    // floating point.
    for (int i = 0; i < speeds.size(); ++i)
        QVERIFY2(qAbs(triedSpeeds.at(i) - speeds.at(i)) < 1e-9, qPrintable(QString::number(triedSpeeds.at(i))));
    QCOMPARE(f.workspace->fixStep(), step);
    if (step == 1 && code == 0) {
        const ExtraData proposal = f.proposal(0);
        QCOMPARE(proposal.state, state);
        // The proposal carries the result of the trial that fitted, both its length and its speed,
        // so accepting it needs no further synthesis.
        QCOMPARE(proposal.dialogs.first().dubTrans.duration, 1000);
        QVERIFY(qAbs(proposal.dialogs.first().dubTrans.speed - 1.15) < 1e-9);
        QVERIFY(f.child<QFrame>("adjustSpeedNotifyFrame2")->isVisible());
    }
    if (code != 0)
        QCOMPARE(f.child<QLabel>("adjustSpeedNotifyLabel")->styleSheet(), QStringLiteral("QLabel { color:#ed554e }"));
}

// "View each" wraps round; a rejected line stays as it was; "Accept all" applies the rest.
void TestDubbingOverlapFix::speedViewRejectAccept()
{
    f.build({dubbed(0, 1000, 1100), waiting(1000, 1500), dubbed(3000, 4000, 1150), waiting(4000, 4500),
             dubbed(6000, 7000, 1120), waiting(7000, 7500)});
    // A move limit of 0 rules out every gap. Otherwise the 1500 ms behind rows 1 and 3 would let
    // step 0 solve rows 0 and 2 by moving, and they would never reach the speed step.
    setBounds("maxRangeEdit0", "0");
    recheck();
    QTRY_COMPARE(label("adjustSpeedNotifyLabel"), QStringLiteral("3 adjustable speech speeds detected"));
    QTableView* view = f.workspace->tableView();
    const auto selected = [view] { return view->selectionModel()->selectedRows().value(0).row(); };
    for (int row : {0, 2, 4, 0}) {
        f.workspace->on_viewEachPushButton2_clicked();
        QCOMPARE(selected(), row);
    }
    AxisPanelDub* panel = f.panel();
    emit panel->rejectAdjustDub(f.model->item(0, 0), f.proposal(0));
    QVERIFY(f.modifiedRows.isEmpty());
    QCOMPARE(f.model->dialogAt(0).dubTrans.speed, 1.0);
    QCOMPARE(label("adjustSpeedNotifyLabel"), QStringLiteral("2 adjustable speech speeds detected"));
    // After a rejection the view goes on to the next line that still has a proposal.
    QCOMPARE(selected(), 2);
    f.workspace->on_acceptAllPushButton2_clicked();
    // The speed step reports each accepted line in a signal of its own, unlike the picture step,
    // which sends all its rows together.
    QCOMPARE(f.modifiedRows, (QList<QList<int>>{{2}, {4}}));
    QCOMPARE(f.model->dialogAt(2).dubTrans.duration, 1000);
    QVERIFY(qAbs(f.model->dialogAt(4).dubTrans.speed - 1.05) < 1e-9);
    QCOMPARE(f.model->dialogAt(2).dubTrans.status, 3);
    QVERIFY(f.workspace->fixStep() >= 2);
}

void TestDubbingOverlapFix::auditionRefusedDuringSpeedPass()
{
    {
        QMutexLocker lock(&f.log.mutex);
        // The delay keeps the trial running long enough for the audition request below to arrive
        // in the middle of the pass.
        f.log.trialDelayMs = 1500;
    }
    f.build({dubbed(0, 1000, 1100), waiting(1000, 2000)});
    recheck();
    // Waits until the worker has logged the trial, so the pass has surely begun when the audition
    // is asked for.
    QTRY_COMPARE(f.log.copy(f.log.trialLines).size(), 1);
    auto* actors = f.workspace->findChild<VoiceActorListDialog*>();
    QVERIFY(actors);
    emit actors->dubDialog(0, f.model->dialogAt(0));
    QCOMPARE(f.host.toasts, QStringList{"Overlap detection is running, please try again later!"});
    QTRY_COMPARE_WITH_TIMEOUT(label("adjustSpeedNotifyLabel"), QStringLiteral("1 adjustable speech speeds detected"), 5000);
    // The refused audition has neither disturbed the pass nor led to another trial.
    QCOMPARE(f.log.copy(f.log.trialLines).size(), 1);
}

// Real ffmpeg on a 25 fps video: each trial raises the ratio by 0.05 until the slowed picture
// lasts as long as the speech.
void TestDubbingOverlapFix::scaleTrialsByFfmpeg()
{
    const QString movie = video("cfr.mp4");
    QTemporaryDir tools;
    // The wrapper writes each argument on a line of its own into "calls" and then hands over to
    // the real ffmpeg, so the test sees the ratios asked for while the measurements stay real.
    const QString wrapper = tools.filePath("ffmpeg");
    {
        // The block closes the file before the wizard starts it. An unflushed script would be
        // incomplete, and Linux refuses to run a file that is still open for writing.
        QFile script(wrapper);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"%1\"\nexec \"%2\" \"$@\"\n")
                         .arg(tools.filePath("calls"), Common::toolPath("ffmpeg"))
                         .toUtf8());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    f.build({dubbed(1000, 2000, 1300), waiting(2000, 2500)});
    // Only ffmpeg is redirected; other tools are found in the normal way.
    f.workspace->setToolResolver([wrapper](const QString& name) {
        return name == QLatin1String("ffmpeg") ? wrapper : Common::toolPath(name);
    });
    f.child<QLineEdit>("videoPathEdit")->setText(movie);
    recheck();
    QTRY_COMPARE_WITH_TIMEOUT(label("scaleVideoNotifyLabel"), QStringLiteral("1 extendable screen displays detected"), 30000);
    QStringList ratios;
    for (const QString& argument : Common::readTextFile(tools.filePath("calls"), {}).split('\n')) {
        // The prefix is 12 characters long, and a ratio with five decimals, such as 1.30000, takes
        // the next 7.
        if (argument.startsWith("[0:v]setpts="))
            ratios << argument.mid(12, 7);
    }
    QVERIFY(!ratios.isEmpty());
    // The first trial uses speech divided by room, 1300 / 1000 = 1.3, and each later one adds
    // 0.05.
    for (int i = 0; i < ratios.size(); ++i)
        QCOMPARE(ratios.at(i), QString::number(1.3 + 0.05 * i, 'f', 5));
    const ExtraData proposal = f.proposal(0);
    QCOMPARE(proposal.state, int(ExtraData::StretchPictureProposal));
    const SubCtx::SubtitleDialog line = proposal.dialogs.first();
    const SubCtx::DubData& record = line.dubTrans;
    QVERIFY2(record.videoScale >= 1.3, qPrintable(QString::number(record.videoScale)));
    QCOMPARE(record.scaleLinespace, 1000);
    // The offset is the time gained by slowing: the room times the scale, rounded to whole
    // milliseconds, less the room. A scale of 1.32 would give 1320 - 1000 = 320.
    QCOMPARE(record.scaleOffset, int(record.videoScale * 1000 + 0.5) - 1000);
    QCOMPARE(record.oldFrom, 1000);
    QCOMPARE(record.oldTo, 2000);
    // The line keeps its own times; the stretch is held only in the scale values of its dub
    // record.
    QCOMPARE(line.end, 2000);
    QVERIFY(f.child<QFrame>("scaleVideoNotifyFrame2")->isVisible());
}

void TestDubbingOverlapFix::scaleTrialFailures_data()
{
    QTest::addColumn<QByteArray>("standardError");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("text");
    const QString failed = QStringLiteral("Failed to detect the lines with scalable video. Please re detect");
    QTest::newRow("exit code") << QByteArray() << 1 << failed;
    // The run exits with 0 but prints only a progress line, without the closing statistics that
    // hold the final length, and so counts as failed.
    QTest::newRow("no statistics") << QByteArray("frame=1 size=1kB time=00:00:00.04\r") << 0 << failed;
    // The statistics always report 1.20 s, shorter than the 1300 ms of speech, so no ratio is ever
    // enough and the line ends up among the insoluble ones.
    QTest::newRow("ratio reaches the maximum")
        << QByteArray("frame=  30 fps=0.0 q=-0.0 Lsize=  10kB time=00:00:01.20 bitrate= 50.0kbits/s speed=10x\n")
        << 0 << QStringLiteral("0 overlaps detected cannot be resolved");
}

void TestDubbingOverlapFix::scaleTrialFailures()
{
    QFETCH(QByteArray, standardError);
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    RecordingTool ffmpeg(QStringLiteral("ffmpeg"));
    ffmpeg.setStandardError(standardError);
    ffmpeg.setExitCode(exitCode);
    f.build({dubbed(1000, 2000, 1300), waiting(2000, 2500)});
    f.workspace->setToolResolver([&ffmpeg](const QString&) { return ffmpeg.path(); });
    f.child<QLineEdit>("videoPathEdit")->setText(video("cfr.mp4"));
    // The first ratio is 1.3, so a maximum of 1.4 ends the search after a few steps.
    setBounds("maxRangeEdit2", "1.4");
    recheck();
    if (exitCode != 0 || !standardError.contains("Lsize")) {
        QTRY_COMPARE_WITH_TIMEOUT(label("scaleVideoNotifyLabel"), text, 10000);
        // A failed run leaves the wizard at step 2 with its message, while running out of ratios
        // is a normal result and leads on to step 3.
        QCOMPARE(f.workspace->fixStep(), 2);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(label("insolubleNotifyLabel"), text.replace("0 ", "1 "), 10000);
    QCOMPARE(label("scaleVideoNotifyLabel"), QStringLiteral("0 extendable screen displays detected"));
    QCOMPARE(f.workspace->fixStep(), 3);
}

void TestDubbingOverlapFix::scaleAcceptAllOneBatch()
{
    RecordingTool ffmpeg(QStringLiteral("ffmpeg"));
    // Every run reports a picture of 1.60 s, long enough for the dubs of 1300 and 1400 ms, so each
    // line is settled by its first trial.
    ffmpeg.setStandardError("frame=  40 fps=0.0 q=-0.0 Lsize=  10kB time=00:00:01.60 bitrate= 50.0kbits/s speed=10x\n");
    f.build({dubbed(0, 1000, 1300), waiting(1000, 1500), dubbed(3000, 4000, 1400), waiting(4000, 4500)});
    f.workspace->setToolResolver([&ffmpeg](const QString&) { return ffmpeg.path(); });
    f.child<QLineEdit>("videoPathEdit")->setText(video("cfr.mp4"));
    // Turns moves off, as the gap of 1500 ms after row 1 would otherwise solve row 0 in step 0.
    setBounds("maxRangeEdit0", "0");
    recheck();
    QTRY_COMPARE_WITH_TIMEOUT(label("scaleVideoNotifyLabel"), QStringLiteral("2 extendable screen displays detected"), 10000);
    QTableView* view = f.workspace->tableView();
    for (int row : {0, 2, 0}) {
        f.workspace->on_viewEachPushButton3_clicked();
        QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), row);
    }
    if (qEnvironmentVariableIsSet("ZORVUE_SHOT_DIR")) {
        f.workspace->grab().save(qEnvironmentVariable("ZORVUE_SHOT_DIR") + "/scale-proposal.png");
    }
    f.workspace->on_acceptAllPushButton3_clicked();
    // Both rows arrive in a single signal, so the whole acceptance is one change.
    QCOMPARE(f.modifiedRows, (QList<QList<int>>{{0, 2}}));
    // The scale comes from the measured length, 1600 / 1000 = 1.6, and not from the ratio that was
    // asked for, which starts at 1.3 for this line. The offset below is 1600 - 1000 = 600.
    QCOMPARE(f.model->dialogAt(0).dubTrans.videoScale, 1.6);
    QCOMPARE(f.model->dialogAt(2).dubTrans.scaleOffset, 600);
    QCOMPARE(f.model->dialogAt(2).end, 4000);
    QCOMPARE(label("scaleVideoNotifyLabel"), QStringLiteral("0 extendable screen displays detected"));
    QCOMPARE(f.workspace->fixStep(), 3);
    QCOMPARE(label("insolubleNotifyLabel"), QStringLiteral("0 overlaps detected cannot be resolved"));
}

// In the edit page's 1118 x 850 dialog every control of the tool row shows its whole text, and
// the move step shows its proposal on the timeline.
void TestDubbingOverlapFix::fitsItsDialog()
{
    f.build({dubbed(0, 1000, 1500), waiting(1000, 2000), dubbed(3000, 4000, 1400),
             waiting(4000, 5000), waiting(6000, 6500)});
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(f.workspace);
    dialog.resize(1118, 850);
    dialog.show();
    // The widths checked below are settled only when the dialog has been shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    recheck();
    f.workspace->on_viewPushButton_clicked();
    QTest::qWait(200);
    auto* scroll = f.child<QScrollArea>("scrollArea");
    // The pictures are saved only when the variable names a folder; the checks after this block do
    // not depend on them.
    if (qEnvironmentVariableIsSet("ZORVUE_SHOT_DIR")) {
        const QString folder = qEnvironmentVariable("ZORVUE_SHOT_DIR");
        dialog.grab().save(folder + "/workspace-top.png");
        // Scrolls until the button stands 10 pixels below the top edge, so the picture begins just
        // above that section.
        scroll->verticalScrollBar()->setValue(
            f.child<QWidget>("overlapBtn")->mapTo(scroll->widget(), QPoint()).y() - 10);
        QTest::qWait(200);
        dialog.grab().save(folder + "/workspace-step3.png");
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTest::qWait(200);
        dialog.grab().save(folder + "/workspace-output.png");
        f.panel()->grab(QRect(0, 0, 1000, f.panel()->height())).save(folder + "/move-proposal-timeline.png");
    }
    // A layout whose minimum width is larger would have widened the dialog, so an unchanged width
    // shows that the contents fit; the scroll range of 0 shows the same inside the scroll area.
    QCOMPARE(dialog.width(), 1118);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    // The track rows belong to the timeline; every other control shows its whole text (icon
    // buttons have their size from the form).
    auto* tracks = f.child<QWidget>("tableWidget");
    // Searches all levels of nesting. Controls scrolled out of sight still count as visible to Qt
    // and are checked, while those on hidden frames are skipped.
    for (QWidget* control : scroll->widget()->findChildren<QWidget*>()) {
        if (!control->isVisible() || tracks->isAncestorOf(control))
            continue;
        const QString name = control->objectName();
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QVERIFY2(edit->width() >= edit->fontMetrics().horizontalAdvance(edit->text()) + 8,
                     qPrintable(name));
        } else if (auto* button = qobject_cast<QAbstractButton*>(control);
                   button && !button->text().isEmpty()) {
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(name));
            // A button may have its full width and still be cut off, so its right edge is also
            // mapped into the dialog and compared with the dialog's width.
            QVERIFY2(button->mapTo(&dialog, QPoint(button->width(), 0)).x() <= dialog.width(),
                     qPrintable(name));
        }
    }
}

// Supplies main() with an application object and runs the slots. The moc file has to be included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDubbingOverlapFix)
#include "tst_dubbingoverlapfix.moc"
