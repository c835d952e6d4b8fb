// The sub-unit strip and its tiles: the texts of a tile, row ranges kept contiguous, finding the
// part of a row, and which changes of the current tile are announced.

#include "Frames/cloud/subunitcontainer.h"
#include "Frames/cloud/subunitwidget.h"

#include "core/common_files.h"
#include "tests/support/reviewshot.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QtTest>

namespace {

// Feeds a strip with parts described by first row and row count, then reads back tiles, ranges and
// signals. Small helpers build a part, read a tile's label and turn the strip into a list of
// pairs, so a whole strip can be compared in one step. Each test and data row gets a new strip,
// set up before any part is added, and the strip is deleted afterwards. Rows are counted from 1
// and a part ends at first row plus count minus 1.
SubUnitInfo part(int firstRow, int rowCount, const QString& name = QStringLiteral("Part"))
{
    SubUnitInfo info;
    info.name = name;
    info.firstRow = firstRow;
    info.rowCount = rowCount;
    return info;
}

QString label(const SubUnitWidget* tile, const char* name)
{
    return tile->findChild<QLabel*>(QLatin1String(name))->text();
}

using Ranges = QList<QPair<int, int>>;

} // namespace

class TestSubUnitContainer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tileTexts_data();
    void tileTexts();
    void emptyRowCountKeepsTheLabel();
    void adjustRowCount_data();
    void adjustRowCount();
    void locateRow_data();
    void locateRow();
    void selectionSignals();
    void selectedTileIsRestyled();
    void clearEmptiesTheStrip();
    void pageLookShot();

private:
    // The pairs are first row and row count, not first and last row, and they have to be given
    // contiguously.
    void fill(const Ranges& ranges)
    {
        for (const auto& range : ranges)
            m_strip->addSubUnit(part(range.first, range.second));
    }
    Ranges ranges() const
    {
        Ranges result;
        for (const SubUnitWidget* tile : m_strip->subUnitWidgets())
            result << qMakePair(tile->subUnitInfo().firstRow, tile->subUnitInfo().rowCount);
        return result;
    }

    SubUnitContainer* m_strip = nullptr;
};

void TestSubUnitContainer::init()
{
    // Without a parent, so cleanup() has to delete it.
    m_strip = new SubUnitContainer;
    m_strip->setupContent();
}

void TestSubUnitContainer::cleanup()
{
    delete m_strip;
}

void TestSubUnitContainer::tileTexts_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("timeLabel");

    // With no ready-made time text the label is put together from start and end.
    QTest::newRow("minutes") << "" << "0" << "12.5" << "" << "Part1" << "0~12.5minute";
    // A given time text replaces the minutes even though start and end are set.
    QTest::newRow("time text wins") << "" << "0" << "12.5" << "00:10-00:20" << "Part1" << "00:10-00:20";
    QTest::newRow("second name") << "proofread" << "3.1" << "4" << "" << "Part1 / proofread" << "3.1~4minute";
    // Without an end or a time text no range can be shown, and the label stays blank although a
    // start is given.
    QTest::newRow("no end leaves the label") << "" << "1" << "" << "x" << "Part1" << "";
}

void TestSubUnitContainer::tileTexts()
{
    QFETCH(QString, second);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, time);
    QFETCH(QString, name);
    QFETCH(QString, timeLabel);
    SubUnitInfo info = part(41, 20, QStringLiteral("Part1"));
    info.secondName = second;
    info.startText = start;
    info.endText = end;
    info.timeText = time;
    const SubUnitWidget* tile = m_strip->addSubUnit(info);
    QCOMPARE(label(tile, "progressLabel"), name);
    QCOMPARE(label(tile, "timeLabel"), timeLabel);
    QCOMPARE(tile->findChild<QLabel*>("timeLabel")->toolTip(), timeLabel);
    // 41 + 20 - 1 = 60: the last row shown belongs to the part.
    QCOMPARE(label(tile, "rowscopeLabel"), QStringLiteral("41row~60row"));
    QVERIFY(tile->minimumWidth() >= 110 && tile->minimumHeight() >= 50);
}

void TestSubUnitContainer::emptyRowCountKeepsTheLabel()
{
    // With a count of 0 the last row would be 4, before the first, so no range is written.
    SubUnitWidget* tile = m_strip->addSubUnit(part(5, 0));
    QVERIFY(label(tile, "rowscopeLabel").isEmpty());
    tile->setRowRange(5, 3);
    QCOMPARE(label(tile, "rowscopeLabel"), QStringLiteral("5row~7row"));
    tile->setRowRange(9, 0);
    // The label keeps the last range that had rows, while the stored info already moves to row 9.
    // Read positions from subUnitInfo(), not from the label.
    QCOMPARE(label(tile, "rowscopeLabel"), QStringLiteral("5row~7row"));
    QCOMPARE(tile->subUnitInfo().firstRow, 9);
}

void TestSubUnitContainer::adjustRowCount_data()
{
    QTest::addColumn<Ranges>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("delta");
    QTest::addColumn<Ranges>("after");
    QTest::addColumn<int>("returned");

    const Ranges three{{1, 10}, {11, 5}, {16, 7}};
    // The second part grows from 5 to 8 rows and the third moves from 16 to 19. The returned value
    // is the first row of the changed part, here 11.
    QTest::newRow("lines added to the middle") << three << 1 << 3 << Ranges{{1, 10}, {11, 8}, {19, 7}} << 11;
    QTest::newRow("lines removed from the first") << three << 0 << -4 << Ranges{{1, 6}, {7, 5}, {12, 7}} << 1;
    // An index without a part changes nothing and returns 1, the same value as for a change to the
    // first part, so the result alone does not reveal a bad index.
    QTest::newRow("no such part") << three << 5 << 2 << three << 1;
    QTest::newRow("negative index") << three << -1 << 2 << three << 1;
    // The count stops at 0, and the next part moves up by the 5 rows really removed, from 16 to
    // 11. Moving it by all 9 would put it at 7, inside the first part.
    QTest::newRow("more removed than held") << three << 1 << -9 << Ranges{{1, 10}, {11, 0}, {11, 7}} << 11;
    QTest::newRow("empty strip") << Ranges() << 0 << 1 << Ranges() << 1;
    Ranges hundred;
    Ranges shifted;
    for (int i = 0; i < 100; ++i) {
        hundred << qMakePair(1 + i * 3, 3);
        // Part 50 starts at 151 and keeps its start while it grows to 5 rows. Part 51 moves from
        // 154 to 156, and so does each later one by 2.
        shifted << qMakePair(i <= 50 ? 1 + i * 3 : 1 + i * 3 + 2, i == 50 ? 5 : 3);
    }
    QTest::newRow("a hundred parts") << hundred << 50 << 2 << shifted << 151;
}

void TestSubUnitContainer::adjustRowCount()
{
    QFETCH(Ranges, before);
    QFETCH(int, index);
    QFETCH(int, delta);
    QFETCH(Ranges, after);
    QFETCH(int, returned);
    fill(before);
    QCOMPARE(m_strip->adjustRowCount(index, delta), returned);
    QCOMPARE(ranges(), after);
    // last() must not be called on an empty list, which the empty strip row would do.
    if (!after.isEmpty())
        QCOMPARE(m_strip->subUnitStartRow(after.size() - 1), after.last().first);
    // One past the last part, where the start row falls back to 1.
    QCOMPARE(m_strip->subUnitStartRow(after.size()), 1);
}

void TestSubUnitContainer::locateRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("index");
    QTest::newRow("first row") << 1 << 0;
    // The second part covers rows 11 to 15, so 15 is still inside and 16 belongs to no part.
    QTest::newRow("last row of the second") << 15 << 1;
    QTest::newRow("past the end") << 16 << -1;
    QTest::newRow("before the start") << 0 << -1;
}

void TestSubUnitContainer::locateRow()
{
    QFETCH(int, row);
    QFETCH(int, index);
    // Asked before any part is added: an empty strip has no part for any row.
    QCOMPARE(m_strip->locateRow(row), -1);
    fill({{1, 10}, {11, 5}});
    QCOMPARE(m_strip->locateRow(row), index);
}

void TestSubUnitContainer::selectionSignals()
{
    fill({{1, 2}, {3, 2}, {5, 2}});
    QSignalSpy changed(m_strip, &SubUnitContainer::subUnitWidgetSelectionChanged);
    QVERIFY(!m_strip->currentSubUnitWidget());
    // The index is 0 even though no tile is current yet, so whether there is a selection has to be
    // asked of currentSubUnitWidget().
    QCOMPARE(m_strip->currentIndex(), 0);

    m_strip->setCurrentSubUnit(2, true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_strip->currentIndex(), 2);
    QVERIFY(m_strip->subUnitWidgets().at(2)->isSelected());

    // A press on the current tile's frame changes nothing; on another it moves the selection.
    QWidget* currentFrame = m_strip->subUnitWidgets().at(2)->findChild<QWidget*>("subUnitFrame");
    QTest::mousePress(currentFrame, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QTest::mousePress(m_strip->subUnitWidgets().at(0)->findChild<QWidget*>("subUnitFrame"), Qt::LeftButton);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().first().toInt(), 0);
    QVERIFY(!m_strip->subUnitWidgets().at(2)->isSelected());

    // changeCurrentSubUnit() stays silent when the tile is already current, whereas
    // setCurrentSubUnit() below announces the same index again.
    m_strip->changeCurrentSubUnit(0, true);
    QCOMPARE(changed.count(), 2);
    m_strip->setCurrentSubUnit(0, true);
    QCOMPARE(changed.count(), 3);
    // With false the selection moves without a signal. The two calls that follow name no tile, so
    // they neither announce anything nor move the current index away from 1.
    m_strip->setCurrentSubUnit(1, false);
    m_strip->setCurrentSubUnit(3, true);
    m_strip->setCurrentSubUnit(-1, true);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(m_strip->currentIndex(), 1);
}

void TestSubUnitContainer::selectedTileIsRestyled()
{
    // Qt does not re-evaluate a property selector by itself when the property changes. The tile
    // has to be polished again, which is why the test compares painted colours and not just the
    // property.
    m_strip->setStyleSheet(QStringLiteral(
        "SubUnitWidget QFrame#subUnitFrame { background: #474646; }"
        "SubUnitWidget[selected=\"true\"] QFrame#subUnitFrame { background: #3988fb; }"));
    fill({{1, 1}});
    SubUnitWidget* tile = m_strip->subUnitWidgets().first();
    // The tile is never shown, so it gets a fixed size to paint in.
    tile->resize(200, 80);
    auto* frame = tile->findChild<QWidget*>("subUnitFrame");
    auto colourAtFrame = [&] {
        // Grabs the tile anew on each call and reads one pixel, horizontally centred and about
        // five sixths of the way down the frame.
        return tile->grab().toImage().pixelColor(frame->geometry().center() + QPoint(0, frame->height() / 3));
    };
    QCOMPARE(colourAtFrame(), QColor("#474646"));
    // No signal is asked for, so the new look must not depend on the announcement.
    m_strip->setCurrentSubUnit(0, false);
    QCOMPARE(tile->property("selected").toBool(), true);
    QCOMPARE(colourAtFrame(), QColor("#3988fb"));
}

void TestSubUnitContainer::clearEmptiesTheStrip()
{
    fill({{1, 1}, {2, 1}});
    m_strip->setCurrentSubUnit(1, false);
    QPointer<SubUnitWidget> tile = m_strip->subUnitWidgets().first();
    m_strip->clear();
    // The QPointer turns null once the tile is destroyed. No event loop runs in between, so
    // clear() has to delete at once and not with deleteLater().
    QVERIFY(tile.isNull());
    QCOMPARE(m_strip->count(), 0);
    QVERIFY(!m_strip->currentSubUnitWidget());
    // A cleared strip answers like one that never had parts, with 1.
    QCOMPARE(m_strip->adjustRowCount(0, 1), 1);
}

// With ZORVUE_SHOT_DIR set: three tiles, the second current, under the edit page's style sheet.
void TestSubUnitContainer::pageLookShot()
{
    QWidget page;
    page.setObjectName(QStringLiteral("SubtitleEditPage"));
    page.setAttribute(Qt::WA_StyledBackground);
    page.setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/subtitle_edit.qss"), QStringLiteral("UTF-8")));
    auto* layout = new QVBoxLayout(&page);
    // A strip of its own inside the page, which owns and deletes it. The one from init() is not
    // used here.
    auto* strip = new SubUnitContainer(&page);
    strip->setupContent();
    layout->addWidget(strip);
    const char* steps[] = {"translate", "proofread", ""};
    for (int i = 0; i < 3; ++i) {
        // The second tile gets rows 41 to 80 and the minutes 12.5 to 25.0. One decimal is kept
        // even for whole numbers, so the first tile starts at 0.0.
        SubUnitInfo info = part(1 + i * 40, 40, QStringLiteral("Part%1").arg(i + 1));
        info.secondName = QLatin1String(steps[i]);
        info.startText = QString::number(i * 12.5, 'f', 1);
        info.endText = QString::number((i + 1) * 12.5, 'f', 1);
        strip->addSubUnit(info);
    }
    strip->setCurrentSubUnit(1, false);
    page.resize(520, 110);
    page.show();
    // The page has to be on screen before it is grabbed, so that layout and style sheet have been
    // applied.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(keepReviewShot(page.grab(), QStringLiteral("subunits_three.png")));
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestSubUnitContainer)
#include "tst_subunitcontainer.moc"
