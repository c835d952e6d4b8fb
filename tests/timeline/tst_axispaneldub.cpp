// The dubbing timeline: its scale, the move and push drags of the two move modes, the hit
// rules, the proposal button bar, the range selection it forwards, and its block bookkeeping.
#include "core/globalsettings.h"
#include "timeline/axispaneldub.h"
#include "timeline/bubbletipswidget.h"
#include "timelinetesting.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

namespace {
constexpr int rowY = 25; // inside every block row (top 2, bottom 51)

// The tests number their blocks with this cast, and the key is never dereferenced.
BlockKeyType key(quintptr k)
{
    return reinterpret_cast<BlockKeyType>(k);
}

// Makes a heap block to hand to a panel. Two panels must not be given the same pointer, so tests
// that compare panels call this once for each of them.
DialogBlock* line(quintptr k, int start, int end, double widthDivisor = 1.0)
{
    auto* block = new DialogBlock;
    block->key = key(k);
    block->start = start;
    block->end = end;
    block->widthDivisor = widthDivisor;
    return block;
}

// The offscreen platform turns no cursor moves into events; the handler gets them directly.
void moveTo(QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // No button changes during a move, so the event's own button is NoButton and the held ones go
    // in `buttons`. Passing NoButton there as well makes a hover instead of a drag.
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses at `from`, moves in steps of `step` pixels to `to` and releases there.
void dragAlong(QWidget* widget, int from, int to, int step = 2)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(from, rowY));
    // The sign of the step carries the direction. Small steps are needed because a move over empty
    // space leaves the block where it is, so a long jump could take the pointer off the block.
    const int direction = to > from ? step : -step;
    for (int x = from + direction; direction > 0 ? x < to : x > to; x += direction)
        moveTo(widget, QPoint(x, rowY));
    // The loop stops short of the target, and the last move goes there exactly even if the step
    // does not divide the distance: 25 to 35 gives 27, 29, 31, 33 and then 35.
    moveTo(widget, QPoint(to, rowY));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(to, rowY));
}

using Span = QPair<int, int>;

// The key must be in the panel, as the block found is used without a check.
Span span(const AxisPanelDub& panel, quintptr k)
{
    const DialogBlock* block = panel.blockForKey(key(k));
    return {block->start, block->end};
}

// Reads the keys from the block pointers held by the spy, so the reported blocks must still be
// alive here. A set is returned because the order of the reports is of no interest.
QSet<BlockKeyType> changedKeys(const QSignalSpy& spy)
{
    QSet<BlockKeyType> keys;
    for (const QList<QVariant>& arguments : spy)
        keys.insert(arguments.at(0).value<DialogBlock*>()->key);
    return keys;
}

// The drag rules on plain spans, one pointer event at a time: the model the panel must match.
struct DragModel {
    // Ordered by start time, at the same positions as the blocks of the panel.
    QVector<Span> spans;
    int index = 0;
    // The start of the dragged block, in pixels, when the button went down. It stays fixed during
    // a drag, and each step counts from it.
    int pressStartPixel = 0;
    int mode = AxisPanelDub::Move;
    // The media duration in ms, with 0 for none.
    int limit = 0;

    // One pixel is 20 ms at 50 px/s, so 52 px give 1040. The result is cut towards zero, and float
    // is used so that rounding can agree with the panel to the millisecond.
    static int toTime(int px) { return int(float(px * 1000) / 50.0f); }

    // dx is the whole distance from the press, not from the last event. The dragged block is
    // placed anew from the press each time, whereas pushed blocks keep what earlier steps did to
    // them. For a dx of 0 it goes back to its start and no limit is applied.
    void step(int dx)
    {
        Span& b = spans[index];
        const int n = spans.size();
        const int i = index;
        // The place before this event, to which the block returns if it fits nowhere.
        const int s0 = b.first;
        const int length = b.second - b.first;
        b.first = toTime(pressStartPixel + dx);
        b.second = b.first + length;
        if (dx > 0) {
            if (mode == AxisPanelDub::MoveAndPush) {
                // Walks to the right, giving each block the overlap left by the one before it. The
                // walk ends at the first block that is not overlapped; one that merely touches has
                // a need of 0.
                int prevEnd = b.second;
                for (int k = i + 1; k < n; ++k) {
                    int need = prevEnd - spans[k].first;
                    if (need < 1)
                        break;
                    // With a media duration the room is checked before a block moves. The search
                    // passes over blocks that touch or overlap until it meets a gap, and a gap
                    // smaller than the need cuts the shift to its own size.
                    if (limit != 0) {
                        int t = spans[k].second;
                        int shift = need;
                        for (int j = i + 2; j < n; ++j) {
                            const int gap = spans[j].first - t;
                            if (gap >= need) { shift = need; break; }
                            if (gap > 0) { shift = gap; break; }
                            t = spans[j].second;
                        }
                        // No gap was found up to the last block, so the whole chain would move
                        // towards the limit. If the room left is smaller than the shift the push
                        // is dropped, not shortened; a chain that would end exactly at the limit
                        // may still move.
                        if (t == spans[n - 1].second && (limit <= t || limit - t < shift))
                            break;
                        need = shift;
                    }
                    spans[k].first += need;
                    spans[k].second += need;
                    prevEnd = spans[k].second;
                }
            }
            // Whatever the push achieved, the dragged block may not run into its neighbour. It is
            // set flush against the next block, and if that puts it before 0 or into the previous
            // block it stays where it was.
            if (i < n - 1 && spans[i + 1].first <= b.second) {
                b.second = spans[i + 1].first;
                b.first = b.second - length;
                if ((i == 0 && b.first < 0) || (i > 0 && b.first < spans[i - 1].second))
                    b = {s0, s0 + length};
            }
            // The last block has no neighbour on the right, so the limit holds it back, with its
            // length kept.
            if (i == n - 1 && limit != 0 && limit <= b.second)
                b = {limit - length, limit};
        } else if (dx < 0) {
            if (mode == AxisPanelDub::MoveAndPush) {
                // The mirror of the push above, walking left. Gaps are searched with or without a
                // media duration, because 0 is a fixed border on this side.
                int prevStart = b.first;
                for (int k = i - 1; k >= 0; --k) {
                    const int need = spans[k].second - prevStart;
                    if (need < 1)
                        break;
                    int t = spans[k].first;
                    int shift = need;
                    for (int j = i - 2; j >= 0; --j) {
                        const int gap = t - spans[j].second;
                        if (gap >= need) { shift = need; break; }
                        if (gap > 0) { shift = gap; break; }
                        t = spans[j].first;
                    }
                    // The chain reaches the first block, which may not go below 0. Unlike the push
                    // to the right, the shift is cut to the room that is left, and the walk ends
                    // when there is none.
                    if (t == spans[0].first) {
                        if (spans[0].first < 1)
                            break;
                        shift = std::min(shift, spans[0].first);
                    }
                    spans[k].first -= shift;
                    spans[k].second -= shift;
                    prevStart = spans[k].first;
                }
            }
            // The dragged block is set flush against the end of the previous one. If it then
            // overlaps the next block, or as the last one passes the limit, the step is undone.
            if (i > 0 && b.first <= spans[i - 1].second) {
                b = {spans[i - 1].second, spans[i - 1].second + length};
                if (i == n - 1 ? (limit != 0 && limit < b.second) : spans[i + 1].first < b.second)
                    b = {s0, s0 + length};
            }
            // The first block stops at 0 and keeps its length.
            if (i == 0 && b.first < 1)
                b = {0, length};
        }
    }
};

ExtraData proposal(int state, const QList<int>& rows = {})
{
    ExtraData data;
    data.state = state;
    data.rows = rows;
    return data;
}
}

// The panel starts at 50 px/s, so one pixel is 20 ms and a block from 2000 to 3000 covers 100 to
// 150 px. That is why so many tests press at x 125, its middle, and why a drag of 10 px means 200
// ms.
class TestAxisPanelDub : public QObject {
    Q_OBJECT

    // The blocks of `spans` in the row, laid out at once; the panel is shown so drags see them
    // sorted.
    static void fill(AxisPanelDub& panel, const QList<Span>& spans, int mode)
    {
        // Keys count from 1 in the order of the list, so span(panel, 2) reads the second entry.
        for (int i = 0; i < spans.size(); ++i)
            panel.addBlock(line(quintptr(i + 1), spans.at(i).first, spans.at(i).second));
        panel.setPanelMinimumHeight(122);
        panel.setButtonMode(mode);
        panel.show();
    }

private slots:
    // The settings object is shared by the whole process and the label test changes it, so it is
    // reset before each test.
    void init() { GlobalSettings::instance()->dubTargetIsTranslation = true; }

    void scaleSetsTheWidth()
    {
        AxisPanelDub panel;
        // An empty panel shows 60 seconds, which is 3000 px at 50 px/s and 1200 px at 20.
        QCOMPARE(panel.width(), 3000);
        QSignalSpy changed(&panel, &AxisPanelDub::scaleChanged);
        panel.setHScale(20);
        QCOMPARE(panel.width(), 1200);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toFloat(), 20.0f);
        QCOMPARE(changed.first().at(1).toFloat(), 1.0f);
        // A change of 0.005 is too small to count: there is no signal and the old scale stays. The
        // conversion below confirms it, as 45 px at 20.005 px/s would be 2249 ms, not 2250.
        panel.setHScale(20.005f);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(panel.pixelsToTime(45), 2250);
        QCOMPARE(panel.timeToPixels(2250), 45);
    }

    void aLateBlockWidensThePanel()
    {
        AxisPanelDub panel;
        // The block ends after the 60 seconds an empty panel shows, so the duration grows to
        // 80,000 ms and the width to 80 * 50 = 4000 px.
        panel.addBlock(line(1, 70000, 80000));
        QCOMPARE(panel.duration(), 80000);
        QCOMPARE(panel.width(), 4000);
    }

    void aSecondBlockUnderAKeyReplacesTheFirst()
    {
        AxisPanelDub panel;
        panel.addBlock(line(1, 0, 1000));
        panel.addBlock(line(1, 2000, 3000));
        // Without the replacement two blocks would share a key, and a lookup could not tell them
        // apart.
        QCOMPARE(panel.blocks().size(), 1);
        QCOMPARE(span(panel, 1), Span(2000, 3000));
    }

    // Into a panel that holds blocks, a proposal and a current block: a key seen again replaces
    // its block, in the list as well as before it.
    void addingManyAtOnceAsOneByOne()
    {
        // A function rather than a list, because each panel needs blocks of its own. The null
        // entry has to be skipped, and the second block with key 3 replaces the first one.
        const auto blocks = [] {
            return QList<DialogBlock*>{line(3, 5000, 6000), line(2, 2500, 3500), nullptr,
                                       line(4, 90000, 91000), line(3, 7000, 8000)};
        };
        const auto keysAndSpans = [](const AxisPanelDub& panel) {
            QList<QPair<BlockKeyType, Span>> result;
            for (const DialogBlock* block : panel.blocks())
                result << qMakePair(block->key, Span(block->start, block->end));
            return result;
        };
        AxisPanelDub oneByOne;
        AxisPanelDub atOnce;
        for (AxisPanelDub* panel : {&oneByOne, &atOnce}) {
            fill(*panel, {{0, 1000}, {2000, 3000}}, AxisPanelDub::Decide);
            panel->setExtraData(key(2), proposal(ExtraData::MoveProposal, {2}));
            panel->setExtraData(key(1), proposal(ExtraData::Unresolvable, {1}));
            // Block 2 is current and has a proposal, and it is about to be replaced. Both must go
            // with it, while the record of the untouched block 1 stays.
            panel->selectBlock(key(2));
        }
        for (DialogBlock* block : blocks())
            oneByOne.addBlock(block);
        atOnce.addBlocks(blocks());
        QCOMPARE(keysAndSpans(atOnce), keysAndSpans(oneByOne));
        // Keys 1, 2, 3 and 4 remain, and the latest end, 91,000 ms, sets the duration.
        QCOMPARE(keysAndSpans(atOnce).size(), 4);
        QCOMPARE(atOnce.duration(), 91000);
        QCOMPARE(atOnce.width(), oneByOne.width());
        // The panels hold different blocks, so these pointers can be equal only if both are null.
        QCOMPARE(atOnce.currentBlock(), oneByOne.currentBlock());
        QVERIFY(!atOnce.currentBlock());
        QCOMPARE(atOnce.proposalState(key(2)), qint32(ExtraData::NoData));
        QCOMPARE(atOnce.proposalState(key(1)), qint32(ExtraData::Unresolvable));
        QCOMPARE(atOnce.extraData(key(1)).rows, QList<int>{1});
        QTRY_COMPARE(atOnce.blocks().at(2)->key, key(3)); // in time order once laid out
    }

    // With a source, a block without a record of its own is settled and reads its lines, as
    // they stand, when its record is read or put on the preview button; a record with lines of
    // its own and the other states keep theirs.
    void settledRecordReadsItsLinesWhenRead()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {2000, 3000}, {4000, 5000}}, AxisPanelDub::Decide);
        // As long as no source is set, a block without a record reports no data.
        QCOMPARE(panel.proposalState(key(1)), qint32(ExtraData::NoData));
        int reads = 0;
        // Captured by reference: a change of this value between two reads shows when the source is
        // really asked.
        int start = 100;
        panel.setSettledLines([&](BlockKeyType k, ExtraData& settled) {
            ++reads;
            SubCtx::SubtitleDialog read;
            read.start = start;
            settled.rows = {int(quintptr(k)) * 10};
            settled.dialogs = {read};
        });
        SubCtx::SubtitleDialog own;
        own.start = 7;
        ExtraData withLine = proposal(ExtraData::Settled, {5});
        withLine.dialogs = {own};
        panel.setExtraData(key(2), withLine);
        panel.setExtraData(key(3), proposal(ExtraData::MoveProposal, {3}));
        // With a source the same block now counts as settled. Asking for the state does not call
        // the source, nor does an unknown key or a record in another state, so the count is still
        // 0 below.
        QCOMPARE(panel.proposalState(key(1)), qint32(ExtraData::Settled));
        QCOMPARE(panel.proposalState(key(3)), qint32(ExtraData::MoveProposal));
        QCOMPARE(panel.proposalState(key(9)), qint32(ExtraData::NoData));
        QCOMPARE(panel.extraData(key(9)).state, qint32(ExtraData::NoData));
        QVERIFY(panel.extraData(key(3)).dialogs.isEmpty());
        QCOMPARE(reads, 0);

        start = 200;
        // The first real read. It sees 200 and not the 100 that held when the source was set.
        const ExtraData settled = panel.extraData(key(1));
        QCOMPARE(settled.state, qint32(ExtraData::Settled));
        QCOMPARE(settled.rows, QList<int>{10});
        QCOMPARE(settled.dialogs.size(), 1);
        QCOMPARE(settled.dialogs.first().start, 200);
        // This record came with a line of its own, so the source is not asked and the count stays
        // at 1.
        QCOMPARE(panel.extraData(key(2)).dialogs.first().start, 7);
        QCOMPARE(panel.extraData(key(2)).rows, QList<int>{5});
        QCOMPARE(reads, 1);
        // Without its proposal the block falls back to being settled, and the next read takes its
        // lines from the source.
        panel.clearExtraData(key(3));
        QCOMPARE(panel.extraData(key(3)).rows, QList<int>{30});
        QCOMPARE(reads, 2);

        // Selecting builds the button bar, which reads the record for the preview button. This is
        // the third read.
        panel.selectBlock(key(1));
        start = 300; // the button carries what it was built with
        QSignalSpy previewed(&panel, &AxisPanelDub::previewDub);
        QTest::mouseClick(panel.buttonBar()->findChild<QPushButton*>("previewButton"),
                          Qt::LeftButton);
        QCOMPARE(previewed.count(), 1);
        QCOMPARE(previewed.first().at(0).value<ExtraData>().dialogs.first().start, 200);
        // A settled block offers nothing but the preview. With that switched off no bar is built
        // and the source is not asked again.
        panel.setPreviewEnabled(false);
        panel.selectBlock(key(1));
        QVERIFY(!panel.buttonBar());
        QCOMPARE(reads, 3);
    }

    void modeZeroDragsNothing()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {2000, 3000}}, AxisPanelDub::Decide);
        QSignalSpy changed(&panel, &AxisPanelDub::dialogBlockChanged);
        // The press hits the middle of block 2, so it is the mode alone that prevents the drag.
        dragAlong(&panel, 125, 140);
        QCOMPARE(span(panel, 2), Span(2000, 3000));
        QCOMPARE(changed.count(), 0);
    }

    void moveStopsAtTheNextBlock()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {2000, 3000}, {4000, 5000}}, AxisPanelDub::Move);
        QSignalSpy changed(&panel, &AxisPanelDub::dialogBlockChanged);
        QSignalSpy selected(&panel, &AxisPanelDub::dialogBlockSelected);
        // 70 px would put the block at 3400 to 4400. Block 3 starts at 4000, so it ends there and
        // keeps its length of 1000.
        dragAlong(&panel, 125, 195);
        QCOMPARE(span(panel, 2), Span(3000, 4000));
        QCOMPARE(span(panel, 3), Span(4000, 5000));
        QCOMPARE(changedKeys(changed), QSet<BlockKeyType>{key(2)});
        // The change is reported once for the whole drag, not for each move, and the block it ran
        // into is not reported.
        QCOMPARE(changed.count(), 1);
        // Once for the press, once at the end of the drag.
        QCOMPARE(selected.count(), 2);
        QCOMPARE(panel.currentBlock(), panel.blockForKey(key(2)));
    }

    void moveThatCannotFitReturnsToThePreviousPlace()
    {
        AxisPanelDub panel;
        // The middle block overlaps the next one and would have to start inside the first.
        fill(panel, {{0, 1000}, {1000, 2500}, {2200, 3000}}, AxisPanelDub::Move);
        // The first move of 2 px wants 1040 to 2540. Ending at 2200 instead would mean a start at
        // 700, inside the first block, so the step is undone, and the later moves end the same
        // way.
        dragAlong(&panel, 87, 97);
        QCOMPARE(span(panel, 2), Span(1000, 2500));
    }

    void moveLeftStopsAtThePreviousBlock()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {2000, 3000}}, AxisPanelDub::Move);
        // 55 px to the left would be a start at 900, but the first block ends at 1000.
        dragAlong(&panel, 125, 70);
        QCOMPARE(span(panel, 2), Span(1000, 2000));
    }

    void firstBlockStopsAtZero()
    {
        AxisPanelDub panel;
        fill(panel, {{500, 1000}, {2000, 3000}}, AxisPanelDub::Move);
        // 30 px are 600 ms, more than the 500 ms in front of the block.
        dragAlong(&panel, 37, 7);
        QCOMPARE(span(panel, 1), Span(0, 500));
    }

    void lastBlockStopsAtTheMediaDuration_data()
    {
        QTest::addColumn<int>("mediaDuration");
        QTest::addColumn<Span>("expected");
        // 15 px to the right would give 4300 to 5300. With the duration at 5200 the block is moved
        // back to end exactly there, and a duration of 0 sets no limit.
        QTest::newRow("limit") << 5200 << Span(4200, 5200);
        QTest::newRow("no limit") << 0 << Span(4300, 5300);
    }

    void lastBlockStopsAtTheMediaDuration()
    {
        QFETCH(int, mediaDuration);
        QFETCH(Span, expected);
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {4000, 5000}}, AxisPanelDub::Move);
        panel.setMediaDuration(mediaDuration);
        dragAlong(&panel, 225, 240);
        QCOMPARE(span(panel, 2), expected);
    }

    void pushWithoutMediaDurationMovesByTheFullOverlap()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {1000, 2000}, {2000, 3000}}, AxisPanelDub::MoveAndPush);
        QSignalSpy changed(&panel, &AxisPanelDub::dialogBlockChanged);
        // 10 px are 200 ms. The blocks touch, so each one passes the full 200 ms on to the next,
        // and all three are reported once.
        dragAlong(&panel, 25, 35);
        QCOMPARE(span(panel, 1), Span(200, 1200));
        QCOMPARE(span(panel, 2), Span(1200, 2200));
        QCOMPARE(span(panel, 3), Span(2200, 3200));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changedKeys(changed), (QSet<BlockKeyType>{key(1), key(2), key(3)}));
    }

    void pushStopsBeforeTheMediaDuration()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {1000, 2000}, {2000, 3000}}, AxisPanelDub::MoveAndPush);
        panel.setMediaDuration(3100);
        dragAlong(&panel, 25, 35);
        QVERIFY(span(panel, 3).second <= 3100);
        QCOMPARE(span(panel, 1).second, span(panel, 2).first);
        QCOMPARE(span(panel, 2).second, span(panel, 3).first);
        // The drag comes in steps of 40 ms. Two of them fit and bring the last block to 3080; the
        // third needs 40 ms with just 20 left and is refused as a whole. The first block then
        // stays flush at 80 to 1080.
        QCOMPARE(span(panel, 1), Span(80, 1080));
    }

    void pushLeftMovesTheEarlierBlocks()
    {
        AxisPanelDub panel;
        fill(panel, {{1000, 2000}, {2000, 3000}, {3000, 4000}}, AxisPanelDub::MoveAndPush);
        QSignalSpy changed(&panel, &AxisPanelDub::dialogBlockChanged);
        // Block 3 goes back by 200 ms and pushes the touching blocks before it by the same amount.
        // There is a second of free time in front of the first, so nothing is cut.
        dragAlong(&panel, 175, 165);
        QCOMPARE(span(panel, 3), Span(2800, 3800));
        QCOMPARE(span(panel, 2), Span(1800, 2800));
        QCOMPARE(span(panel, 1), Span(800, 1800));
        QCOMPARE(changedKeys(changed), (QSet<BlockKeyType>{key(1), key(2), key(3)}));
    }

    void pushLeftStopsAtZero()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {1000, 2000}}, AxisPanelDub::MoveAndPush);
        // The first block already starts at 0, so the push has no room and the dragged block is
        // put back at the end of the first.
        dragAlong(&panel, 75, 65);
        QCOMPARE(span(panel, 1), Span(0, 1000));
        QCOMPARE(span(panel, 2), Span(1000, 2000));
    }

    // Random rows of touching, spaced, overlapping and empty blocks, dragged back and forth in both
    // move modes, with and without a media duration.
    void dragStepsFollowTheRules()
    {
        // The fixed seed gives the same rows and drags in each run, so a failure can be repeated.
        QRandomGenerator random(27);
        for (int scenario = 0; scenario < 1500; ++scenario) {
            AxisPanelDub panel;
            DragModel model;
            const int count = 2 + int(random.bounded(14));
            int time = int(random.bounded(3)) * 500;
            QList<Span> spans;
            for (int i = 0; i < count; ++i) {
                const int length = int(random.bounded(22)) * 100; // blocks of length 0 too
                spans << Span(time, time + length);
                const int next = int(random.bounded(5));
                // The next block overlaps this one by 100 ms, touches it, or follows after 100 or
                // 200 ms.
                time += length + (next == 0 ? -100 : next == 1 ? 0 : next * 100 - 200);
                // After a block shorter than 100 ms an overlap could start before that block.
                // Keeping the starts in order means that positions in the list and in the sorted
                // panel agree.
                time = std::max(time, spans.last().first);
            }
            model.mode = random.bounded(2) ? AxisPanelDub::MoveAndPush : AxisPanelDub::Move;
            // Either no limit, or one from 0 to 1000 ms after the last block, so pushes meet it at
            // once, later or not at all.
            model.limit = random.bounded(2) ? spans.last().second + int(random.bounded(6)) * 200 : 0;
            fill(panel, spans, model.mode);
            panel.setMediaDuration(model.limit);
            model.spans = spans.toVector();
            const int target = int(random.bounded(count));
            const DialogBlock* aimed = panel.blocks().at(target);
            const int left = panel.timeToPixels(aimed->start);
            const int right = panel.timeToPixels(aimed->end);
            // Blocks narrower than 8 px, or 160 ms, are passed over, since a press on an edge
            // starts no drag.
            if (right - left < 8)
                continue;
            const int pressX = (left + right) / 2;
            QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(pressX, rowY));
            // An overlapping later block may take the press.
            if (!panel.currentBlock())
                continue;
            // The model follows the block that really took the press, which need not be the one
            // aimed at.
            model.index = panel.blocks().indexOf(panel.currentBlock());
            model.pressStartPixel = panel.timeToPixels(panel.currentBlock()->start);
            const int direction = int(random.bounded(3)) - 1; // a push needs a steady direction
            int dx = 0;
            for (int move = 0; move < 40; ++move) {
                // Each move changes the distance by -3 to 3 px, and by 2 more in the chosen
                // direction. Moves against that direction still occur.
                dx += int(random.bounded(7)) - 3 + 2 * direction;
                const QPoint pointer(pressX + dx, rowY);
                // Over empty space the panel leaves the block alone, so neither side gets this
                // move. The test must come before the move, as the move may shift the blocks under
                // the pointer. dx keeps its value, and a later move may hit again.
                if (panel.hitTest(pointer).kind == AxisPanelDub::Nothing)
                    continue;
                moveTo(&panel, pointer);
                model.step(dx);
                // All blocks are compared after each move, so the first move that goes wrong is
                // the one that fails.
                for (int b = 0; b < count; ++b) {
                    const DialogBlock* block = panel.blocks().at(b);
                    QCOMPARE(Span(block->start, block->end), model.spans.at(b));
                }
            }
            QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(pressX + dx, rowY));
        }
    }

    void dragOverEmptySpaceLeavesTheBlock()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {2000, 3000}}, AxisPanelDub::Move);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(125, rowY));
        moveTo(&panel, QPoint(127, rowY));
        // 2 px are 40 ms. The move after it lands at 8000 ms, where there is no block, and must
        // change nothing.
        QCOMPARE(span(panel, 2), Span(2040, 3040));
        moveTo(&panel, QPoint(400, rowY)); // far past the block
        QCOMPARE(span(panel, 2), Span(2040, 3040));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(400, rowY));
    }

    void releaseAtThePressReportsNothing()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {2000, 3000}}, AxisPanelDub::Move);
        QSignalSpy changed(&panel, &AxisPanelDub::dialogBlockChanged);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(125, rowY));
        // The block does move here. The pointer then returns to the point of the press, the block
        // with it, and the release has nothing to report.
        moveTo(&panel, QPoint(129, rowY));
        moveTo(&panel, QPoint(125, rowY));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(125, rowY));
        QCOMPARE(changed.count(), 0);
    }

    void edgePressStartsNoDragButReportsOnRelease()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {2000, 3000}}, AxisPanelDub::Move);
        QSignalSpy changed(&panel, &AxisPanelDub::dialogBlockChanged);
        // x 101 is one pixel inside the left edge of block 2, which makes it an edge hit and not a
        // body hit.
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(101, rowY));
        moveTo(&panel, QPoint(103, rowY));
        QCOMPARE(span(panel, 2), Span(2000, 3000));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(103, rowY));
        // The block has not moved, but the release is at another point than the press, and that is
        // enough for a report.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(panel.currentBlock(), panel.blockForKey(key(2)));
    }

    void removingAPushedBlockDropsItFromTheReport()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {1000, 2000}, {2000, 3000}}, AxisPanelDub::MoveAndPush);
        QSignalSpy changed(&panel, &AxisPanelDub::dialogBlockChanged);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(25, rowY));
        moveTo(&panel, QPoint(27, rowY));
        moveTo(&panel, QPoint(29, rowY));
        // Block 2 has been pushed and is waiting to be reported when it goes. The release must
        // name the other two blocks alone.
        panel.removeBlock(key(2));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(29, rowY));
        QCOMPARE(changedKeys(changed), (QSet<BlockKeyType>{key(1), key(3)}));
        QCOMPARE(changed.count(), 2);
    }

    void removingTheDraggedBlockEndsTheDrag()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {1000, 2000}}, AxisPanelDub::MoveAndPush);
        QSignalSpy changed(&panel, &AxisPanelDub::dialogBlockChanged);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(25, rowY));
        // Pushes block 2 by 40 ms. It keeps that place after the dragged block is gone, yet the
        // release does not report it, because the drag ended with the removal.
        moveTo(&panel, QPoint(27, rowY));
        panel.removeBlock(key(1));
        moveTo(&panel, QPoint(60, rowY));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(60, rowY));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(span(panel, 2), Span(1040, 2040));
        QVERIFY(!panel.currentBlock());
    }

    // In the middle of a push drag, with proposals on every block.
    void removingManyAtOnceAsOneByOne()
    {
        // Key 42 has no block and key 3 comes twice. Both ways of removing must put up with that.
        const QList<BlockKeyType> removed{key(3), key(5), key(42), key(3)};
        QList<QList<BlockKeyType>> keptKeys;
        QList<QSet<BlockKeyType>> reported;
        for (bool atOnce : {false, true}) {
            AxisPanelDub panel;
            fill(panel, {{0, 1000}, {1000, 2000}, {2000, 3000}, {5000, 6000}, {7000, 8000}},
                 AxisPanelDub::MoveAndPush);
            for (quintptr k = 1; k <= 5; ++k) {
                ExtraData data;
                data.state = ExtraData::MoveProposal;
                // The row number repeats the key, which shows below that block 4 still has its own
                // record after its neighbours are gone.
                data.rows = {int(k)};
                panel.setExtraData(key(k), data);
            }
            QSignalSpy changed(&panel, &AxisPanelDub::dialogBlockChanged);
            QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(25, rowY));
            moveTo(&panel, QPoint(27, rowY));
            moveTo(&panel, QPoint(29, rowY));
            if (atOnce) {
                panel.removeBlocks(removed);
            } else {
                for (BlockKeyType k : removed)
                    panel.removeBlock(k);
            }
            QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(29, rowY));
            reported << changedKeys(changed);
            QList<BlockKeyType> kept;
            for (const DialogBlock* block : panel.blocks())
                kept << block->key;
            keptKeys << kept;
            QCOMPARE(panel.extraData(key(3)).state, qint32(ExtraData::NoData));
            QCOMPARE(panel.extraData(key(4)).rows, QList<int>{4});
        }
        // The first pass removed one by one and the second all at once, so equal lists mean that
        // both ways agree on the blocks left and on those reported.
        QCOMPARE(keptKeys.last(), keptKeys.first());
        QCOMPARE(keptKeys.first(), (QList<BlockKeyType>{key(1), key(2), key(4)}));
        QCOMPARE(reported.last(), reported.first());
    }

    void hitRulesNearTheRulerTop_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("kind");
        // Points down to the ruler's top edge at y 10 hit nothing, even over a block, and the next
        // pixel row already counts.
        QTest::newRow("at ruler top") << QPoint(125, 10) << int(AxisPanelDub::Nothing);
        QTest::newRow("just below") << QPoint(125, 11) << int(AxisPanelDub::Body);
        QTest::newRow("current edge inside the band") << QPoint(101, 46) << int(AxisPanelDub::LeftEdge);
        // Below the band the edges of the current block get kinds of their own. The band ends
        // between y 46 and 47, so the row above it still gives the plain edge.
        QTest::newRow("current edge below the band") << QPoint(101, 47) << int(AxisPanelDub::CurrentLeftEdge);
        QTest::newRow("current right edge") << QPoint(148, 47) << int(AxisPanelDub::CurrentRightEdge);
        // x 52 is 2 px past the end of block 1 at 50, so an edge can also be hit from just
        // outside. The block is not current and gives the plain kind at this height too.
        QTest::newRow("other block edge") << QPoint(52, 47) << int(AxisPanelDub::RightEdge);
        QTest::newRow("below the row") << QPoint(125, 58) << int(AxisPanelDub::Nothing);
        QTest::newRow("empty space") << QPoint(75, 30) << int(AxisPanelDub::Nothing);
    }

    void hitRulesNearTheRulerTop()
    {
        QFETCH(QPoint, point);
        QFETCH(int, kind);
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {2000, 3000}}, AxisPanelDub::Decide);
        panel.setRulerTop(10);
        panel.selectBlock(key(2));
        QCOMPARE(panel.hitTest(point).kind, kind);
    }

    void rangeCursorWidensTheRows()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}}, AxisPanelDub::Decide);
        const QPoint below(25, 58);
        QCOMPARE(panel.hitTest(below).kind, int(AxisPanelDub::Nothing));
        // A press on empty space starts a range selection and sets its 16 px cursor.
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(500, rowY));
        QCOMPARE(panel.cursor().pixmap().height(), 16);
        // While that cursor is set hits reach further down, so the same point that hit nothing
        // before is now on the block. Hit tests thus depend on the state of the drag.
        QCOMPARE(panel.hitTest(below).kind, int(AxisPanelDub::Body));
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(500, rowY));
        QCOMPARE(panel.cursor().shape(), Qt::ArrowCursor);
    }

    void widthDivisorNarrowsTheDrawingOnly_data()
    {
        QTest::addColumn<double>("divisor");
        QTest::addColumn<bool>("farHalfDrawn");
        // The block covers 0 to 100 px. A divisor of 2 draws just the first 50, so x 25 is painted
        // and x 75 is not.
        QTest::newRow("2") << 2.0 << false;
        QTest::newRow("1") << 1.0 << true;
        // Zero and negative divisors must not reach the division, so they count as 1.
        QTest::newRow("0 counts as 1") << 0.0 << true;
        QTest::newRow("negative counts as 1") << -2.0 << true;
    }

    void widthDivisorNarrowsTheDrawingOnly()
    {
        QFETCH(double, divisor);
        QFETCH(bool, farHalfDrawn);
        AxisPanelDub panel;
        panel.addBlock(line(1, 0, 2000, divisor));
        panel.setPanelMinimumHeight(122);
        QImage image(panel.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        // Just DrawChildren is passed, without the window background, so pixels the panel does not
        // paint keep the black of the fill.
        panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(image.pixelColor(25, 40) != QColor(Qt::black));
        QCOMPARE(image.pixelColor(75, 40) != QColor(Qt::black), farHalfDrawn);
        // Hits and the bar keep the full length.
        QCOMPARE(panel.hitTest(QPoint(99, rowY)).kind, int(AxisPanelDub::RightEdge));
    }

    void buttonBarByStateAndMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QStringList>("buttons"); // {"-"} for no bar
        const QStringList none{"-"};
        QTest::newRow("no data") << 0 << -1 << true << none;
        QTest::newRow("settled") << 0 << 0 << true << QStringList{"previewButton"};
        // Preview is the sole button of a settled block, so without it there is no bar at all.
        QTest::newRow("settled without preview") << 0 << 0 << false << none;
        QTest::newRow("move") << 0 << 1 << true << QStringList{"previewButton", "acceptButton", "rejectButton"};
        QTest::newRow("speed") << 0 << 2 << true << QStringList{"previewButton", "adjustSpeedButton", "rejectButton"};
        QTest::newRow("stretch without preview") << 0 << 3 << false << QStringList{"scaleVideoButton", "rejectButton"};
        QTest::newRow("unresolvable") << 0 << 4 << true << QStringList{"previewButton", "markButton"};
        // A state with no buttons of its own still gets the preview.
        QTest::newRow("other state") << 0 << 7 << true << QStringList{"previewButton"};
        // In both move modes the decision buttons are left out, even though the block has a
        // proposal.
        QTest::newRow("move mode") << 1 << 1 << true << QStringList{"previewButton"};
        // An empty list is not the same as {"-"}: here a bar exists but has no buttons.
        QTest::newRow("push mode without preview") << 2 << 4 << false << QStringList{};
    }

    void buttonBarByStateAndMode()
    {
        QFETCH(int, mode);
        QFETCH(int, state);
        QFETCH(bool, preview);
        QFETCH(QStringList, buttons);
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {2000, 3000}}, mode);
        panel.setPreviewEnabled(preview);
        // The record has to be set before the selection, which is when the bar is built.
        panel.setExtraData(key(2), proposal(state));
        panel.selectBlock(key(2));
        if (buttons == QStringList{"-"}) {
            QVERIFY(!panel.buttonBar());
            return;
        }
        QVERIFY(panel.buttonBar());
        QCOMPARE(barButtons(panel.buttonBar()), buttons);
        const BubbleTipsWidget* bar = panel.buttonBar();
        QCOMPARE(bar->arrowSide(), int(BubbleTipsWidget::Top));
        QCOMPARE(bar->backgroundColor(), QColor(48, 49, 51, 240));
        // The bar is centred under the block, whose middle is at 125 px, and its arrow points up
        // to it.
        QCOMPARE(bar->pos(), QPoint(125 - bar->width() / 2, 54));
        if (!buttons.isEmpty())
            QCOMPARE(bar->findChild<QPushButton*>(buttons.first())->text().left(2), QString("  "));
    }

    void buttonsReportWhatTheyWereBuiltWith()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}, {2000, 3000}}, AxisPanelDub::Decide);
        panel.setExtraData(key(2), proposal(1, {5}));
        panel.selectBlock(key(2));
        // The bar was built with row 5 and is not rebuilt by this change, so its buttons go on
        // sending 5.
        panel.setExtraData(key(2), proposal(1, {9}));
        QSignalSpy accepted(&panel, &AxisPanelDub::acceptAdjustDub);
        QSignalSpy rejected(&panel, &AxisPanelDub::rejectAdjustDub);
        QSignalSpy previewed(&panel, &AxisPanelDub::previewDub);
        // A guarded pointer, which turns null if the panel deletes the bar during the clicks.
        QPointer<BubbleTipsWidget> bar = panel.buttonBar();
        QTest::mouseClick(bar->findChild<QPushButton*>("acceptButton"), Qt::LeftButton);
        QTest::mouseClick(bar->findChild<QPushButton*>("previewButton"), Qt::LeftButton);
        // The bar of a removed block stays until the next rebuild and still names its block.
        panel.removeBlock(key(2));
        QTest::mouseClick(bar->findChild<QPushButton*>("rejectButton"), Qt::LeftButton);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(accepted.first().at(0).value<BlockKeyType>(), key(2));
        QCOMPARE(accepted.first().at(1).value<ExtraData>().rows, QList<int>{5});
        QCOMPARE(previewed.first().at(0).value<ExtraData>().rows, QList<int>{5});
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(rejected.first().at(0).value<BlockKeyType>(), key(2));
        QCOMPARE(rejected.first().at(1).value<ExtraData>().state, 1);
    }

    void markButtonReportsTheBlock()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}}, AxisPanelDub::Decide);
        panel.setExtraData(key(1), proposal(4, {3}));
        panel.selectBlock(key(1));
        QSignalSpy marked(&panel, &AxisPanelDub::markDub);
        QTest::mouseClick(panel.buttonBar()->findChild<QPushButton*>("markButton"), Qt::LeftButton);
        QCOMPARE(marked.count(), 1);
        QCOMPARE(marked.first().at(0).value<BlockKeyType>(), key(1));
    }

    void extraDataOfABlockWithoutOneIsDefault()
    {
        AxisPanelDub panel;
        panel.addBlock(line(1, 0, 1000));
        QCOMPARE(panel.extraData(key(1)).state, -1);
        QCOMPARE(panel.extraData(key(7)).state, -1);
        panel.setExtraData(key(7), proposal(2));
        // A record for a key without a block is dropped, not kept for a block that may come later.
        QCOMPARE(panel.extraData(key(7)).state, -1);
    }

    void rangeSelectionReportsPositionsInTheParent()
    {
        QWidget host;
        host.resize(4000, 200);
        auto* panel = new AxisPanelDub(&host);
        // Away from the parent's left edge, so that positions in the panel and the reported ones
        // differ.
        panel->move(100, 0);
        panel->addBlock(line(1, 0, 1000));
        panel->setPanelMinimumHeight(122);
        host.show();
        QSignalSpy range(panel, &AxisPanelDub::rangeChanged);
        QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, QPoint(700, rowY));
        moveTo(panel, QPoint(720, rowY));
        moveTo(panel, QPoint(30, rowY)); // over a block: still reported
        QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, QPoint(30, rowY));
        moveTo(panel, QPoint(740, rowY), Qt::NoButton);
        // The press and the two moves are reported. The release is not, nor is the move without a
        // button after it.
        QCOMPARE(range.count(), 3);
        // The first argument is 0 for the press and 1 for a move. The second is the pointer's x
        // less the panel's offset of 100: 700 gives 600, and 30 gives -70, so it can be negative.
        QCOMPARE(range.at(0), (QList<QVariant>{0, 600}));
        QCOMPARE(range.at(1), (QList<QVariant>{1, 620}));
        QCOMPARE(range.at(2), (QList<QVariant>{1, -70}));
    }

    void pressOnEmptySpaceDropsTheCurrentBlock()
    {
        AxisPanelDub panel;
        fill(panel, {{0, 1000}}, AxisPanelDub::Decide);
        panel.setExtraData(key(1), proposal(0));
        panel.selectBlock(key(1));
        QVERIFY(panel.buttonBar());
        QSignalSpy selected(&panel, &AxisPanelDub::dialogBlockSelected);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(500, rowY));
        QVERIFY(!panel.currentBlock());
        QVERIFY(!panel.buttonBar());
        // Losing the current block this way is silent. Whoever listens to dialogBlockSelected
        // hears of blocks that are selected, not of an emptied selection.
        QCOMPARE(selected.count(), 0);
    }

    void labelFollowsTheDubbedText()
    {
        AxisPanelDub panel;
        auto* block = line(1, 0, 4000);
        block->translation = "TTTTTTTT";
        block->original = "";
        panel.addBlock(block);
        panel.setPanelMinimumHeight(122);
        // Paints the panel anew on each call and counts the bright pixels where the text is
        // expected, which avoids comparing glyphs that depend on the font.
        const auto inkAt = [&panel] {
            QImage image(panel.size(), QImage::Format_ARGB32);
            image.fill(Qt::black);
            panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            // The second text line: below the length, left of the block's middle.
            int ink = 0;
            for (int y = 18; y < 40; ++y)
                for (int x = 14; x < 100; ++x)
                    ink += image.pixelColor(x, y).lightness() > 200;
            return ink;
        };
        const int translated = inkAt();
        // The panel is not told of the change, so the next painting has to read the setting
        // itself. The original text is empty, and less ink must be left.
        GlobalSettings::instance()->dubTargetIsTranslation = false;
        QVERIFY(inkAt() < translated);
    }
};

QTEST_MAIN(TestAxisPanelDub)
#include "tst_axispaneldub.moc"
