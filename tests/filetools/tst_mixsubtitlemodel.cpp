// One side of the mix window: the cells of its rows, writing it back, and how its delegate paints
// marked rows and two-text lines, checked on grabbed pixels.

#include "Frames/filetools/mixsubtitledelegate.h"
#include "Frames/filetools/mixsubtitlemodel.h"
#include "formats/srtparser.h"
#include "tests/support/cues.h"

#include <QHeaderView>
#include <QStyleFactory>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Line = SubCtx::SubtitleDialog;

// Fills nothing but the primary part's dialogs; the rest of the document keeps its defaults.
SubCtx::SubtitleData documentOf(const QList<Line>& lines)
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    return document;
}

// Compared for exact equality, so pixels that antialiasing blends with the background don't count
// as cyan.
const QColor kCyan(QStringLiteral("#4affff"));

// Pixels of the colour within the rectangle of the image.
int count(const QImage& image, const QRect& area, const QColor& colour)
{
    // QRect's bottom() and right() are inclusive, hence the <= in both loops. An empty rectangle
    // gives 0.
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++found;
    return found;
}

// Pixels that differ from the background.
int inked(const QImage& image, const QRect& area)
{
    // Anything not pure white counts as ink, so the views below must paint a white background
    // without grid lines. The area has to lie inside the image, because an invalid pixel colour
    // would count as ink too.
    return area.width() * area.height() - count(image, area, Qt::white);
}

} // namespace

class TestMixSubtitleModel : public QObject
{
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void rowsInsertedLaterAreFilled();
    void reloadDropsTheRowsAtOnce();
    void saveKeepsEmptyLines();
    void markedRowsPaintCyanWithTheMark();
    void twoTextsShareTheTextCell();
};

// Each row gives the order, the translation and the expected text cell for the original "O". The
// last row checks that an empty translation adds no stray line break.
void TestMixSubtitleModel::cells_data()
{
    QTest::addColumn<bool>("translationFirst");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("text");
    QTest::newRow("translation first") << true << "T" << "T\nO";
    QTest::newRow("original first") << false << "T" << "O\nT";
    QTest::newRow("no translation") << true << "" << "O";
}

void TestMixSubtitleModel::cells()
{
    QFETCH(bool, translationFirst);
    QFETCH(QString, translation);
    QFETCH(QString, text);
    MixSubtitleModel model;
    // Set before load(), so the rows are filled with the order already in place.
    model.setTranslationProperty({0, 16, translationFirst, false});
    // The second row is the one examined, so its number "2" shows that numbering starts at 1.
    // 3723004 ms is 3600000 + 120000 + 3000 + 4, which reads 01:02:03,004.
    model.load(documentOf({cue(0, 1000, QStringLiteral("x")),
                           cue(3723004, 3724500, QStringLiteral("O"), translation)}));
    QCOMPARE(model.columnCount(), 7);
    QCOMPARE(model.item(1, 0)->text(), QStringLiteral("2"));
    QCOMPARE(model.item(1, 1)->text(), QStringLiteral("01:02:03,004"));
    QCOMPARE(model.item(1, 2)->text(), QStringLiteral("01:02:04,500"));
    QCOMPARE(model.item(1, 3)->text(), text);
    // The last three columns must hold items even though their text is empty, because item() is
    // dereferenced here.
    for (int column = 4; column < 7; ++column)
        QCOMPARE(model.item(1, column)->text(), QString());
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    // Both sides are booleans: every column must be centred exactly, except the text column 3,
    // which must not be.
    for (int column = 0; column < 7; ++column)
        QCOMPARE(model.item(1, column)->textAlignment() == centred, column != 3);
}

void TestMixSubtitleModel::rowsInsertedLaterAreFilled()
{
    MixSubtitleModel model;
    model.load(documentOf({cue(0, 1000, QStringLiteral("a")), cue(2000, 3000, QStringLiteral("c"))}));
    // Goes between "a" and "c", so "c" moves to row 2 and its number has to be renewed to "3".
    model.insertDialog(1, cue(1000, 2000, QStringLiteral("b")), false, QStringLiteral("-1"));
    QCOMPARE(model.item(1, 3)->text(), QStringLiteral("b"));
    QCOMPARE(model.item(2, 0)->text(), QStringLiteral("3"));
    model.updateDialog(0, cue(0, 500, QStringLiteral("A")));
    QCOMPARE(model.item(0, 2)->text(), QStringLiteral("00:00:00,500"));
    QCOMPARE(model.item(0, 3)->text(), QStringLiteral("A"));
}

void TestMixSubtitleModel::reloadDropsTheRowsAtOnce()
{
    QList<Line> lines;
    for (int i = 0; i < 2000; ++i)
        lines << cue(i * 10, i * 10 + 5, QString::number(i));
    MixSubtitleModel model;
    model.load(documentOf(lines));
    int removals = 0;
    // Connected after the first load, so only the reload is counted. Removal in one block and a
    // model reset are both accepted, as each adds 1; dropping the 2000 rows singly would give
    // 2000.
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [&removals] { ++removals; });
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, [&removals] { ++removals; });
    model.load(documentOf({cue(0, 1, QStringLiteral("new"))}));
    QCOMPARE(removals, 1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.item(0, 3)->text(), QStringLiteral("new"));
}

void TestMixSubtitleModel::saveKeepsEmptyLines()
{
    QTemporaryDir dir;
    MixSubtitleModel model;
    model.load(documentOf({cue(0, 1000, QStringLiteral("one")), cue(1000, 2000, QString()),
                           cue(2000, 3000, QStringLiteral("three"))}));
    const QString path = dir.filePath(QStringLiteral("side.srt"));
    QVERIFY(model.saveToFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file must open with the UTF-8 byte order mark.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // One arrow per cue, so the cue with empty text must be written as well.
    QCOMPARE(bytes.count("-->"), 3);
    // The "missing" directory doesn't exist, so the save must report failure.
    QVERIFY(!model.saveToFile(dir.filePath(QStringLiteral("missing/side.srt"))));
}

void TestMixSubtitleModel::markedRowsPaintCyanWithTheMark()
{
    MixSubtitleModel model;
    Line marked = cue(0, 1000, QStringLiteral("marked"), QStringLiteral("line"));
    // This tag makes row 1 the marked one; row 0 goes without it and serves as the control.
    marked.tags << qMakePair(QStringLiteral("默认标记"), QStringLiteral("默认标记"));
    model.load(documentOf({cue(0, 1000, QStringLiteral("plain")), marked}));
    QTableView view;
    // Style, font and palette are fixed so that the pixel checks don't depend on the desktop's
    // settings.
    view.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    view.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    view.setPalette(palette);
    view.setModel(&model);
    // The view doesn't take ownership of a delegate, so the parent passed here is what deletes it.
    view.setItemDelegate(new MixSubtitleDelegate(&view));
    view.setShowGrid(false);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(40);
    view.setColumnWidth(0, 80);
    view.resize(900, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The viewport is grabbed, not the whole view, because visualRect() answers in viewport
    // coordinates. RGB32 has no alpha, so colours can be compared directly.
    const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Only the first four columns carry text that could be painted cyan.
    for (int column = 0; column < 4; ++column) {
        QVERIFY2(count(image, view.visualRect(model.index(1, column)), kCyan) > 0,
                 qPrintable(QStringLiteral("column %1").arg(column)));
        QCOMPARE(count(image, view.visualRect(model.index(0, column)), kCyan), 0);
    }
    // The mark stands just left of the number, which is centred in its 80 pixels.
    const QRect number = view.visualRect(model.index(1, 0));
    // With 80 pixels the strip is 80 / 2 - 6 = 34 wide; the 6 pixels leave room for the left half
    // of the centred digit.
    const QRect beforeNumber(number.left(), number.top(), number.width() / 2 - 6, number.height());
    QVERIFY(inked(image, beforeNumber) > 20);
    const QRect plainNumber = view.visualRect(model.index(0, 0));
    // The same strip in the unmarked row must be blank, which shows that the ink above comes from
    // the mark and not from the number.
    QCOMPARE(inked(image, QRect(plainNumber.topLeft(), beforeNumber.size())), 0);
}

void TestMixSubtitleModel::twoTextsShareTheTextCell()
{
    MixSubtitleModel model;
    model.load(documentOf({cue(0, 1000, QStringLiteral("LOWER"), QStringLiteral("UPPER")),
                           cue(0, 1000, QStringLiteral("single"))}));
    QTableView view;
    view.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    view.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    view.setPalette(palette);
    view.setModel(&model);
    view.setItemDelegate(new MixSubtitleDelegate(&view));
    view.setShowGrid(false);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(40);
    view.setColumnWidth(3, 400);
    view.resize(900, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Splits a cell without overlap, as QRect's corner points are inclusive: a cell 40 high at top
    // 0 gives rows 0 to 19 and 20 to 39.
    const auto halves = [](const QRect& cell) {
        const int middle = cell.top() + cell.height() / 2;
        return qMakePair(QRect(QPoint(cell.left(), cell.top()), QPoint(cell.right(), middle - 1)),
                         QRect(QPoint(cell.left(), middle), cell.bottomRight()));
    };
    const auto two = halves(view.visualRect(model.index(0, 3)));
    QVERIFY(inked(image, two.first) > 0);
    QVERIFY(inked(image, two.second) > 0);
    // "UPPER" above, "LOWER" below: each half holds a text of its own, drawn in the text colour.
    QVERIFY(count(image, two.first, Qt::black) > 0);
    QVERIFY(count(image, two.second, Qt::black) > 0);
    // One text is centred over the whole cell, so it crosses the middle.
    const QRect single = view.visualRect(model.index(1, 3));
    const int middle = single.top() + single.height() / 2;
    // Looks at the two pixel rows around the middle; for a cell from 40 to 79 these are 59 and 60.
    QVERIFY(inked(image, QRect(single.left(), middle - 1, single.width(), 2)) > 0);
    // The counterpart for two texts: three pixel rows around the split, 18 to 20 in a cell from 0
    // to 39, must stay blank, so neither text reaches into the other's half.
    QCOMPARE(inked(image, QRect(two.first.left(), two.first.bottom() - 1, two.first.width(), 3)),
             0);
}

// Supplies main() with the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestMixSubtitleModel)
#include "tst_mixsubtitlemodel.moc"
