// The clearance check of the timeline tool strip: line edges a few frames from a shot change,
// the gap table's rows and texts, and its "view", "eliminate" and "ignore" buttons.

#include "media/videoframeinfo.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelwavebyframe.h"
#include "timeline/axisprocesswidget.h"

#include "../support/memorysubtitlemodel.h"
#include "../support/reviewshot.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using ShotChanges = AxisProcessWidget::ShotChanges;
using Lines = QList<QPair<int, int>>; // start, end in ms

namespace {

// 25 frames a second: frame i at i × 40 ms.
QSharedPointer<VideoFrameInfo> steadyIndex(int frames)
{
    auto info = QSharedPointer<VideoFrameInfo>::create();
    info->setStartTimeAndDuration(0, frames * 0.04);
    for (int i = 0; i < frames; ++i) {
        VideoFrameInfo::Frame frame;
        frame.orderTime = frame.ptsTime = i * 0.04;
        info->addPacket(frame);
    }
    info->setFrameCount(frames);
    return info;
}

ShotChanges shotsAt(const QList<int>& frames)
{
    // Keeps the order and duplicates of the given frames, and takes frames outside the index too;
    // rowsAndTexts() depends on both.
    ShotChanges shots;
    for (int frame : frames)
        shots.append({frame, frame * 40});
    return shots;
}

void fill(MemoryModel& model, const Lines& lines)
{
    QList<SubCtx::SubtitleDialog> dialogs;
    for (const auto& line : lines) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = line.first;
        dialog.end = line.second;
        dialogs << dialog;
    }
    // The model is still empty, so each line's row equals its place in the list, the number shown
    // as "Sub 0".
    model.insertDialogs(0, dialogs, false, QString());
}

} // namespace

// Each test, and each data row, starts with a new strip, panel, model and 3000-frame index. fill()
// puts lines into the model, checkClearance() compares their edges with the shot changes and lists
// the gaps in the table, and most tests then click a row's links. What a click does is read from
// the table, the notice label and the panel's signals. Tests that check a moved edge need
// addBlocks() as well, because the edges are moved on the panel's blocks.
class TestClearanceCheck : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsAndTexts_data();
    void rowsAndTexts();
    void noFrameIndexDoesNothing();
    void noticeCountsIgnoredGaps();
    void viewAsksForHintAndShowsTime();
    void eliminateMovesEdgeAndViewsNext();
    void eliminateKeepsLinesAFrameLong_data();
    void eliminateKeepsLinesAFrameLong();
    void lastRowRemovedViewsNothing();
    void deletedLineIsSkipped();
    void linksFollowRowsIntoView();
    void linksShowTheirWholeWords_data();
    void linksShowTheirWholeWords();
    void everyRemovalViewsTheNextRow();
    void manyDeletedLinesBeforeTheNextView();
    void shotTimeInWholeMilliseconds_data();
    void shotTimeInWholeMilliseconds();
    void rowLinksReadWhole();

private:
    QTableWidget* table() const { return m_strip->findChild<QTableWidget*>("tableWidget"); }
    QString notice() const { return m_strip->findChild<QLabel*>("gapNotifyLabel")->text(); }
    QStringList rowTexts() const;
    QPushButton* rowButton(int row, const QString& text) const;
    void addBlocks();
    void fillOneGapPerLine(int lines, int frameStep = 10);

    AxisProcessWidget* m_strip = nullptr;
    AxisPanelWaveByFrame* m_panel = nullptr;
    MemoryModel* m_model = nullptr;
    QSharedPointer<VideoFrameInfo> m_index;
};

void TestClearanceCheck::init()
{
    m_strip = new AxisProcessWidget;
    m_panel = new AxisPanelWaveByFrame;
    m_index = steadyIndex(3000);
    m_panel->setFrameInfo(m_index);
    m_strip->axisContainer()->setAxisPanel(m_panel);
    m_model = new MemoryModel;
}

void TestClearanceCheck::cleanup()
{
    // The strip goes first, because checkClearance() has handed it the model.
    delete m_strip;
    delete m_model;
}

QStringList TestClearanceCheck::rowTexts() const
{
    QStringList texts;
    for (int row = 0; row < table()->rowCount(); ++row)
        texts << table()->item(row, 0)->text();
    return texts;
}

QPushButton* TestClearanceCheck::rowButton(int row, const QString& text) const
{
    for (QPushButton* button : table()->cellWidget(row, 1)->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

void TestClearanceCheck::addBlocks()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        auto* block = new DialogBlock;
        // The key comes from the model's item, which is how blockForKey() later finds the block of
        // a line.
        block->key = m_model->item(row, 0);
        block->start = m_model->dialogAt(row).start;
        block->end = m_model->dialogAt(row).end;
        m_panel->addBlock(block);
    }
}

// Shot changes every `frameStep` frames, at least 10, each line starting one frame after one: a
// gap per line.
void TestClearanceCheck::fillOneGapPerLine(int lines, int frameStep)
{
    Lines starts;
    QList<int> shots;
    for (int k = 0; k < lines; ++k) {
        starts << qMakePair((frameStep * k + 1) * 40, (frameStep * k + 5) * 40);
        shots << frameStep * k;
    }
    fill(*m_model, starts);
    m_strip->checkClearance(m_model, shotsAt(shots), m_index, 4);
}

void TestClearanceCheck::rowsAndTexts_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QList<int>>("shots");
    QTest::addColumn<QStringList>("rows");
    // The word tells which way the edge moves onto the shot change: later is forward.
    QTest::newRow("start near two shot frames, list order")
        << Lines{{4040, 9000}} << QList<int>{103, 100}
        << QStringList{"Sub 0:Start time forward 0.08 seconds to 00:00:04.120",
                       "Sub 0:Start time backward 0.04 seconds to 00:00:04.000"};
    // A start lying exactly on a shot change gives no row at all, not even for frame 103 three
    // frames on.
    QTest::newRow("start on a shot frame is not listed")
        << Lines{{4000, 9000}} << QList<int>{100, 103} << QStringList();
    QTest::newRow("12 ms after the shot")
        << Lines{{4012, 9000}} << QList<int>{100}
        << QStringList{"Sub 0:Start time backward 0.01 seconds to 00:00:04.000"};
    // 0.005 s is shown as 0.01, so a gap this small does not read as zero.
    QTest::newRow("5 ms before and after")
        << Lines{{3995, 4005}} << QList<int>{100}
        << QStringList{"Sub 0:Start time forward 0.01 seconds to 00:00:04.000",
                       "Sub 0:End time backward 0.01 seconds to 00:00:04.000"};
    // The empty line gives no rows but keeps its number, so the next is still Sub 1. Frame 37 is
    // at 37 × 40 = 1480 ms, 20 ms before 1500.
    QTest::newRow("0 to 0 is skipped, 0 to 1500 is examined")
        << Lines{{0, 0}, {0, 1500}} << QList<int>{1, 37}
        << QStringList{"Sub 1:Start time forward 0.04 seconds to 00:00:00.040",
                       "Sub 1:End time backward 0.02 seconds to 00:00:01.480"};
    QTest::newRow("duplicate shot frames stay")
        << Lines{{4040, 9000}} << QList<int>{100, 100}
        << QStringList{"Sub 0:Start time backward 0.04 seconds to 00:00:04.000",
                       "Sub 0:Start time backward 0.04 seconds to 00:00:04.000"};
    // Frame 3001 is within four frames of the line, which spans frames 2998 and 2999, but the
    // index ends at 2999.
    QTest::newRow("shot frames outside the index are not listed")
        << Lines{{119920, 119960}} << QList<int>{3001, -2} << QStringList();
    QTest::newRow("no shot changes") << Lines{{4040, 9000}} << QList<int>{} << QStringList();
}

void TestClearanceCheck::rowsAndTexts()
{
    QFETCH(Lines, lines);
    QFETCH(QList<int>, shots);
    QFETCH(QStringList, rows);
    fill(*m_model, lines);
    m_strip->checkClearance(m_model, shotsAt(shots), m_index, 4);
    QCOMPARE(rowTexts(), rows);
    QCOMPARE(notice(), QStringLiteral("%1 gaps detected").arg(rows.size()));
    QCOMPARE(m_strip->gapInfos().size(), rows.size());
}

void TestClearanceCheck::noFrameIndexDoesNothing()
{
    fill(*m_model, {{4040, 9000}});
    m_strip->checkClearance(m_model, shotsAt({100}), m_index, 4);
    QCOMPARE(table()->rowCount(), 1);
    // Neither a null nor an empty index clears the earlier result: the row and the notice of the
    // first check stay, although two shot changes are passed.
    m_strip->checkClearance(m_model, shotsAt({100, 103}), {}, 4);
    m_strip->checkClearance(m_model, shotsAt({100, 103}), QSharedPointer<VideoFrameInfo>::create(), 4);
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(notice(), QStringLiteral("1 gaps detected"));
}

void TestClearanceCheck::noticeCountsIgnoredGaps()
{
    // Five edges lie one frame after a shot change; the sixth, at 30000 ms, has none near. Gaps
    // ignored below leave the table but stay in the count of 5.
    fill(*m_model, {{4040, 8040}, {12040, 16040}, {20040, 30000}});
    m_strip->checkClearance(m_model, shotsAt({100, 200, 300, 400, 500}), m_index, 4);
    QCOMPARE(table()->rowCount(), 5);
    rowButton(0, "ignore")->click();
    rowButton(0, "ignore")->click();
    QCOMPARE(notice(), QStringLiteral("5 gaps detected, 2 ignored"));
    QCOMPARE(m_strip->ignoredCount(), 2);
    // An eliminated gap leaves the count, so 5 becomes 4. This needs no block: none was added to
    // the panel here.
    rowButton(0, "eliminate")->click();
    QCOMPARE(notice(), QStringLiteral("4 gaps detected, 2 ignored"));
    // Clearing drops the two rows still listed and keeps the two ignored, so 4 becomes 2. The next
    // check starts the ignored count anew.
    m_strip->clearGapRows();
    QCOMPARE(notice(), QStringLiteral("2 gaps detected, 2 ignored"));
    m_strip->checkClearance(m_model, shotsAt({100}), m_index, 4);
    QCOMPARE(notice(), QStringLiteral("1 gaps detected"));
}

void TestClearanceCheck::viewAsksForHintAndShowsTime()
{
    m_strip->resize(800, 600);
    m_strip->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_strip));
    fill(*m_model, {{6040, 9000}});
    m_strip->checkClearance(m_model, shotsAt({150}), m_index, 4);
    QVERIFY(!m_strip->axisContainer()->isTimeVisible(6040));
    QSignalSpy seeks(m_panel, &AxisPanelWaveByFrame::axisSeekToFrame);
    rowButton(0, "view")->click();
    QCOMPARE(seeks.size(), 1);
    // The seek goes to the shot change, frame 150, and not to the line's start at frame 151.
    QCOMPARE(seeks.first().first().toInt(), 150);
    QVERIFY(m_strip->axisContainer()->isTimeVisible(6040));
}

void TestClearanceCheck::eliminateMovesEdgeAndViewsNext()
{
    fill(*m_model, {{4040, 8080}, {12040, 16000}});
    addBlocks();
    m_strip->checkClearance(m_model, shotsAt({100, 201, 300}), m_index, 4);
    QCOMPARE(table()->rowCount(), 3);
    QSignalSpy changed(m_panel, &SubtitleAxisPanel::dialogBlockChanged);
    QSignalSpy seeks(m_panel, &AxisPanelWaveByFrame::axisSeekToFrame);
    rowButton(1, "eliminate")->click();
    QCOMPARE(changed.size(), 1);
    auto* block = changed.first().first().value<DialogBlock*>();
    QCOMPARE(block->key, static_cast<BlockKeyType>(m_model->item(0, 0)));
    QCOMPARE(block->end, 8040);
    QCOMPARE(block->start, 4040);
    QCOMPARE(m_panel->blockForKey(m_model->item(0, 0))->end, 8040);
    QCOMPARE(table()->rowCount(), 2);
    // The gap hint goes without a seek, then the row now in its place is viewed.
    QCOMPARE(seeks.size(), 1);
    QCOMPARE(seeks.first().first().toInt(), 300);
}

void TestClearanceCheck::eliminateKeepsLinesAFrameLong_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("shotFrame");
    QTest::addColumn<int>("row"); // 0 the start's row, 1 the end's
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newEnd");
    // The start is frame 25. Frame 34 is at 1360 ms, past the end at 1200, so the move is refused;
    // frame 22, at 880 ms, does the same to the end.
    QTest::newRow("start past the end") << 1000 << 1200 << 34 << 0 << 1000 << 1200;
    QTest::newRow("end before the start") << 1000 << 1200 << 22 << 1 << 1000 << 1200;
    // Moving to 29 × 40 = 1160 would leave 30 ms, less than the 40 of a frame. With an end at 1200
    // exactly 40 remain, which is allowed.
    QTest::newRow("shorter than a frame") << 1000 << 1190 << 29 << 0 << 1000 << 1190;
    QTest::newRow("a frame long") << 1000 << 1200 << 29 << 0 << 1160 << 1200;
}

// As "Eliminate all" does, the row's own button never leaves a line shorter than one frame.
void TestClearanceCheck::eliminateKeepsLinesAFrameLong()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, shotFrame);
    QFETCH(int, row);
    QFETCH(int, newStart);
    QFETCH(int, newEnd);
    fill(*m_model, {{start, end}});
    addBlocks();
    // A limit of 10 puts both edges in the table, as the column "row" needs: frame 34 is 9 from
    // the start and 4 from the end.
    m_strip->checkClearance(m_model, shotsAt({shotFrame}), m_index, 10);
    QCOMPARE(table()->rowCount(), 2);
    QSignalSpy changed(m_panel, &SubtitleAxisPanel::dialogBlockChanged);
    QSignalSpy left(m_strip, &AxisProcessWidget::edgesLeftInPlace);
    rowButton(row, "eliminate")->click();
    const DialogBlock* block = m_panel->blockForKey(m_model->item(0, 0));
    QCOMPARE(block->start, newStart);
    QCOMPARE(block->end, newEnd);
    // A refused move reports one edge through edgesLeftInPlace and sends no dialogBlockChanged.
    // The row goes in either case.
    const bool moved = newStart != start || newEnd != end;
    QCOMPARE(changed.size(), moved ? 1 : 0);
    QCOMPARE(left.size(), moved ? 0 : 1);
    if (!moved)
        QCOMPARE(left.first().first().toInt(), 1);
    QCOMPARE(table()->rowCount(), 1);
}

void TestClearanceCheck::lastRowRemovedViewsNothing()
{
    fill(*m_model, {{4040, 9000}, {12040, 16000}});
    m_strip->checkClearance(m_model, shotsAt({100, 300}), m_index, 4);
    QSignalSpy seeks(m_panel, &AxisPanelWaveByFrame::axisSeekToFrame);
    // After a removal the row that moves up into the place is viewed. Below the last row there is
    // none, so no seek follows even with row 0 still listed.
    rowButton(1, "ignore")->click();
    QCOMPARE(seeks.size(), 0);
    rowButton(0, "ignore")->click();
    QCOMPARE(seeks.size(), 0);
    QCOMPARE(table()->rowCount(), 0);
}

void TestClearanceCheck::deletedLineIsSkipped()
{
    fill(*m_model, {{4040, 9000}, {12040, 16000}});
    addBlocks();
    m_strip->checkClearance(m_model, shotsAt({100, 300}), m_index, 4);
    // Read before the removal, which moves this line up to row 0 of the model.
    const BlockKeyType survivor = m_model->item(1, 0);
    m_model->removeRow(0);
    QCOMPARE(m_strip->gapInfos().size(), 1);
    QCOMPARE(m_strip->gapInfos().first().item, survivor);

    QSignalSpy changed(m_panel, &SubtitleAxisPanel::dialogBlockChanged);
    QSignalSpy seeks(m_panel, &AxisPanelWaveByFrame::axisSeekToFrame);
    // The click on the deleted line's row drops that row and views the next instead, at frame 300.
    rowButton(0, "view")->click();
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(seeks.size(), 1);
    QCOMPARE(seeks.first().first().toInt(), 300);
    rowButton(0, "eliminate")->click();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().value<DialogBlock*>()->key, survivor);
}

void TestClearanceCheck::linksFollowRowsIntoView()
{
    m_strip->resize(800, 600);
    m_strip->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_strip));
    fillOneGapPerLine(300);
    QCOMPARE(table()->rowCount(), 300);
    table()->scrollToBottom();
    // The links of a row far down may come only after the scrolling, so the cell widget is waited
    // for before it is used.
    QTRY_VERIFY(table()->cellWidget(299, 1));
    QStringList texts;
    for (QPushButton* link : table()->cellWidget(299, 1)->findChildren<QPushButton*>()) {
        QCOMPARE(link->objectName(), QStringLiteral("gapLinkButton"));
        texts << link->text();
    }
    QCOMPARE(texts, (QStringList{"view", "eliminate", "ignore"}));
    QCOMPARE(table()->item(299, 0)->data(Qt::UserRole + 1).value<QObject*>(), rowButton(299, "view"));

    QSignalSpy seeks(m_panel, &AxisPanelWaveByFrame::axisSeekToFrame);
    rowButton(299, "view")->click();
    QCOMPARE(seeks.size(), 1);
    QCOMPARE(seeks.first().first().toInt(), 2990);
    rowButton(299, "ignore")->click();
    QCOMPARE(table()->rowCount(), 299);
    QCOMPARE(notice(), QStringLiteral("300 gaps detected, 1 ignored"));
}

void TestClearanceCheck::linksShowTheirWholeWords_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide strip") << 1900;
    QTest::newRow("laptop strip") << 1340;
}

// Each row's "view", "eliminate" and "ignore" show whole, inside the table.
void TestClearanceCheck::linksShowTheirWholeWords()
{
    QFETCH(int, width);
    m_strip->resize(width, 700);
    m_strip->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_strip));
    fillOneGapPerLine(3);
    QApplication::processEvents();
    const QRect inView = table()->viewport()->rect();
    for (QPushButton* link : table()->cellWidget(0, 1)->findChildren<QPushButton*>()) {
        const int need = link->fontMetrics().horizontalAdvance(link->text());
        // The links sit inside a cell widget, so their place has to be mapped to the viewport
        // before it can be compared with it.
        const QRect place(link->mapTo(table()->viewport(), QPoint(0, 0)), link->size());
        QVERIFY2(link->contentsRect().width() >= need && inView.contains(place),
                 qPrintable(QStringLiteral("%1: %2 px at %3 for %4 in %5")
                                .arg(link->text())
                                .arg(link->contentsRect().width())
                                .arg(place.left())
                                .arg(need)
                                .arg(inView.width())));
    }
}

void TestClearanceCheck::everyRemovalViewsTheNextRow()
{
    fillOneGapPerLine(200);
    QSignalSpy seeks(m_panel, &AxisPanelWaveByFrame::axisSeekToFrame);
    for (int removed = 1; removed <= 150; ++removed) {
        // No events are processed between the clicks, so the row that moves up must have its links
        // by the time click() returns.
        QPushButton* ignore = rowButton(0, "ignore");
        QVERIFY2(ignore, qPrintable(QString::number(removed)));
        ignore->click();
        QCOMPARE(seeks.size(), removed);
        // After removal n, line n is on top, with its shot change at frame 10 × n.
        QCOMPARE(seeks.last().first().toInt(), 10 * removed);
    }
    QCOMPARE(table()->rowCount(), 50);
    QCOMPARE(table()->item(0, 0)->text(), QStringLiteral("Sub 150:Start time backward 0.04 seconds to 00:01:00.000"));
    QCOMPARE(notice(), QStringLiteral("200 gaps detected, 150 ignored"));
}

void TestClearanceCheck::manyDeletedLinesBeforeTheNextView()
{
    // A long stretch of deleted lines between the row ignored and the next row with a line.
    constexpr int kLines = 40000;
    // The 3000 frames from init() would leave most shot changes outside the index, where they give
    // no gap. 40000 lines need shots up to frame 399990.
    m_index = steadyIndex(kLines * 10 + 10);
    m_panel->setFrameInfo(m_index);
    fillOneGapPerLine(kLines);
    QCOMPARE(table()->rowCount(), kLines);
    // Removes 39998 lines and leaves the first and the last. The single click below must then pass
    // all their rows and view the last line; a nested call per row would go that deep.
    m_model->removeRows(1, kLines - 2);
    QSignalSpy seeks(m_panel, &AxisPanelWaveByFrame::axisSeekToFrame);
    rowButton(0, "ignore")->click();
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(seeks.size(), 1);
    QCOMPARE(seeks.first().first().toInt(), (kLines - 1) * 10);
    // Gaps of deleted lines are no longer counted: one ignored and one left make 2.
    QCOMPARE(notice(), QStringLiteral("2 gaps detected, 1 ignored"));
}

void TestClearanceCheck::shotTimeInWholeMilliseconds_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("ms");

    QTest::newRow("zero") << 0.0 << 0;
    // 1.001 × 1000 comes out slightly under 1001 in double arithmetic, and cutting it off would
    // give 1000.
    QTest::newRow("1.001 s, below 1001 ms in binary") << 1.001 << 1001;
    QTest::newRow("4.35 s, below 4350 ms in binary") << 4.35 << 4350;
    QTest::newRow("an NTSC frame: truncated") << 1001.0 / 30000.0 << 33;
    // 2000.9994 must still be cut to 2000, so whatever makes up for binary error has to stay below
    // 0.0006 ms.
    QTest::newRow("just below a millisecond") << 2.0009994 << 2000;
    QTest::newRow("late in a long film") << 35999.999 << 35999999;
}

void TestClearanceCheck::shotTimeInWholeMilliseconds()
{
    QFETCH(double, seconds);
    QFETCH(int, ms);
    QCOMPARE(GapInfo::shotTimeMs(seconds), ms);
}

// A row's three links keep their whole words: the links column is as wide as they need.
void TestClearanceCheck::rowLinksReadWhole()
{
    m_strip->resize(800, 600);
    m_strip->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_strip));
    fillOneGapPerLine(3);
    QWidget* cell = table()->cellWidget(0, 1);
    QVERIFY(cell);
    QCoreApplication::processEvents();
    QVERIFY(keepReviewShot(m_strip->grab(), QStringLiteral("gap-links.png")));
    for (QPushButton* link : cell->findChildren<QPushButton*>()) {
        QVERIFY2(link->width() >= link->sizeHint().width(),
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(link->text()).arg(link->width()).arg(link->sizeHint().width())));
    }
    QVERIFY(table()->columnWidth(1) >= cell->sizeHint().width());
    // The links column ends inside the viewport, so no sideways scrolling is needed to reach
    // "ignore".
    QVERIFY(table()->columnViewportPosition(1) + table()->columnWidth(1) <= table()->viewport()->width());
}

QTEST_MAIN(TestClearanceCheck)
#include "tst_clearancecheck.moc"
