/*
 * Checks the delegate and header of the subtitle table, largely by painting them into images and
 * counting pixels of exact colours. Painting tests build a Table, adjust its model, delegate or
 * header, then call grab() and look inside the rectangles that cell() returns. Each image is a
 * snapshot, so a change must come before the grab that is to show it. Cut results are not computed
 * here: answerCut() hands them to the model. Other tests press keys in an editor or move header
 * sections, and check signals and indexes instead of pixels.
 */
#include "core/globalsettings.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletabledelegate.h"
#include "table/subtitletableheaderview.h"
#include "table/subtitletablemodel.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QtTest>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;
using Column = SubtitleTableModel::SubtitleTableColumn;
using CutResult = SubtitleTableModel::CutResult;

namespace {

// Colours are compared for equality, with no tolerance, so a shade that differs by one step counts
// as absent. kText is also put into the view's palette by Table; the others have to match what the
// delegate and header paint.
const QColor kText(QStringLiteral("#000000"));
const QColor kPending(QStringLiteral("#989898"));
const QColor kHighlightText(QStringLiteral("#333333"));
// The cut test looks for these three fills under the runs numbered 1, 2 and 3, in that order from
// left to right.
const QColor kFill1(QStringLiteral("#ffff31"));
const QColor kFill2(QStringLiteral("#fbac38"));
const QColor kFill3(QStringLiteral("#1cb0bf"));
const QColor kFrame(QStringLiteral("#4affff"));
// The colours our icons are drawn in.
const QColor kTagIcon(QStringLiteral("#f0b030"));
const QColor kPostilIcon(QStringLiteral("#4a9eff"));
const QColor kSeparator(QStringLiteral("#383838"));

SubtitleDialog line(const QString& original)
{
    SubtitleDialog result;
    result.start = 1000;
    result.end = 2000;
    result.ext.original = original;
    return result;
}

SubtitleData documentOf(const QList<SubtitleDialog>& lines)
{
    SubtitleData result;
    result.primaryPart.dialogs = lines;
    return result;
}

int countColour(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    // Clipping keeps pixelColor() within the image. An area wholly outside it counts 0, so a check
    // for an absent colour also passes on a cell that was never visible.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// The leftmost column holding the colour within the area, -1 when none does.
int firstColumnOf(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int x = area.left(); x <= area.right(); ++x)
        if (countColour(image, QRect(x, area.top(), 1, area.height()), colour) > 0)
            return x;
    return -1;
}

// A table with the delegate and header under test, in fixed colours and an unsmoothed font, so
// that every text pixel is exactly its pen's colour.
struct Table {
    // The view and delegate only point at each other and at the model, so all three live together
    // here for the whole test.
    SubtitleTableModel model;
    QTableView view;
    SubtitleTableDelegate delegate;

    explicit Table(const QList<SubtitleDialog>& lines)
    {
        // The view takes ownership of the header, which is why it is allocated with new while the
        // delegate is a plain member.
        view.setHorizontalHeader(new SubtitleTableHeaderView(Qt::Horizontal, &view));
        delegate.setView(&view);
        view.setItemDelegate(&delegate);
        QFont font(QStringLiteral("DejaVu Sans"), 10);
        font.setStyleStrategy(QFont::NoAntialias);
        view.setFont(font);
        QPalette palette = view.palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, kText);
        view.setPalette(palette);
        view.setShowGrid(false);
        model.load(documentOf(lines));
        // Sections exist only once the model is set; widths and heights given before this would
        // have nothing to apply to.
        view.setModel(&model);
        for (int column = 0; column < model.columnCount(); ++column)
            view.setColumnWidth(column, 40);
        view.setColumnWidth(Column::DialogColumn, 300);
        for (int row = 0; row < model.rowCount(); ++row)
            view.setRowHeight(row, 50);
        // grab() sees the visible part only, so the view has to be wide enough for all the
        // columns: many at 40 pixels and one at 300 fit into 1200.
        view.resize(1200, 400);
        view.show();
    }

    // Grabbing the viewport rather than the view leaves the headers out, so the rectangles from
    // visualRect() can be used on the image without an offset.
    QImage grab() { return view.viewport()->grab().toImage(); }
    // The index belongs to `model`, so this is meant for a view that shows that model directly and
    // not through a proxy.
    QRect cell(int row, int column) const { return view.visualRect(model.index(row, column)); }

    // Stores a cut as the worker would answer it.
    void answerCut(int row, const CutResult& cut)
    {
        // Asks for the requests of this one row and echoes the key and number of the first, so the
        // answer carries the same identification as the request. The row must therefore still have
        // a request open.
        const QList<WordCutRequest> requests = model.wordCutRequests(row, row, {});
        QVERIFY(!requests.isEmpty());
        model.onFinishedCutForWords(requests.first().rowKey, requests.first().number, cut);
    }
};

// Merely having a condition set changes the painting: a cell whose cut has not arrived turns grey,
// as the waiting-cell test shows, while without conditions it is painted as plain text.
HighlightHelper::HighlightCondition condition()
{
    HighlightHelper::HighlightCondition result;
    result.keywords = QStringList{QStringLiteral("beta")};
    result.scope = 3;
    result.type = 1;
    return result;
}

} // namespace

class TestSubtitleTableDelegate : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before every test and every data row. The settings object is shared by the
    // whole process, so the value is set anew each time instead of relying on what ran before.
    void init() { GlobalSettings::instance()->dubTargetIsTranslation = true; }

    void linesTakeEqualBandsAndAnEmptyLastLineItsOwn()
    {
        Table table({line(QStringLiteral("A"))});
        table.view.setRowHeight(0, 200);
        // The trailing line break makes a fourth, empty line. It must take up a band like the
        // others: in a cell 200 high each band gets 50 pixels, and the text sits in the upper
        // three.
        table.model.item(0, Column::DialogColumn)->setText(QStringLiteral("AAA\nBBB\nCCC\n"));
        const QImage image = table.grab();
        const QRect cell = table.cell(0, Column::DialogColumn);
        const int band = cell.height() / 4;
        for (int i = 0; i < 4; ++i) {
            const int top = cell.top() + i * band;
            // Each line is centred in its own band, far from the band's edges.
            const int inBand =
                countColour(image, QRect(cell.left(), top, cell.width(), band), kText);
            // Leaves out 15 pixels at the top and bottom of the band. With bands of 50 that is the
            // middle 20 rows, and equal counts mean that no text pixel lies outside them.
            const int inMiddle =
                countColour(image, QRect(cell.left(), top + 15, cell.width(), band - 30), kText);
            QVERIFY2(i < 3 ? inBand > 0 : inBand == 0, qPrintable(QString::number(i)));
            QCOMPARE(inMiddle, inBand);
        }
    }

    void manyLinesInALowRowPaintWithoutFailing()
    {
        QStringList lines;
        for (int i = 0; i < 20; ++i)
            lines << QString(500, QLatin1Char('w'));
        Table table({line(lines.join(QLatin1Char('\n')))});
        // Twenty lines share 10 pixels, half a pixel each, so a whole-number band height comes out
        // as 0. Each line is also far wider than the column.
        table.view.setRowHeight(0, 10);
        QVERIFY(!table.grab().isNull());
    }

    void waitingCellIsGreyAndCutCellShowsItsRuns()
    {
        SubtitleDialog twoTexts = line(QStringLiteral("alpha beta gamma delta"));
        twoTexts.ext.translation = QStringLiteral("plain words");
        Table table({twoTexts});
        table.delegate.setHighlightConditions({condition()});
        const QRect cell = table.cell(0, Column::DialogColumn);
        const QStringList lines =
            table.model.index(0, Column::DialogColumn).data().toString().split('\n');
        // The cell joins both texts with a line break, translation first. The cut answer below is
        // keyed by these same strings, and the two halves of the cell are checked in this order.
        QCOMPARE(lines, (QStringList{QStringLiteral("plain words"),
                                     QStringLiteral("alpha beta gamma delta")}));

        QImage image = table.grab();
        QVERIFY(countColour(image, cell, kPending) > 0);
        // No pixel in the normal text colour may remain: the whole cell waits, including the
        // translation, which does not contain the keyword.
        QCOMPARE(countColour(image, cell, kText), 0);

        // The runs of a line joined together give back its exact text, spaces included. Number 0
        // marks a run that stays plain; the first line is a single such run.
        table.answerCut(0, {{lines.at(0), {{lines.at(0), 0}}},
                            {lines.at(1),
                             {{QStringLiteral("alpha "), 0},
                              {QStringLiteral("beta"), 1},
                              {QStringLiteral(" "), 0},
                              {QStringLiteral("gamma"), 2},
                              {QStringLiteral(" "), 0},
                              {QStringLiteral("delta"), 3}}}});
        image = table.grab();
        QCOMPARE(countColour(image, cell, kPending), 0);
        // The row is 50 high and holds two lines, so each gets 25 pixels: the translation above,
        // the original below.
        const QRect firstBand(cell.left(), cell.top(), cell.width(), cell.height() / 2);
        const QRect secondBand = firstBand.translated(0, cell.height() / 2);
        QVERIFY(countColour(image, firstBand, kText) > 0);
        QCOMPARE(countColour(image, firstBand, kFill1), 0);
        QVERIFY(countColour(image, secondBand, kHighlightText) > 0);
        // "alpha" is the leftmost run and has number 0, so the normal text colour must start
        // before the first fill.
        const int plain = firstColumnOf(image, secondBand, kText);
        const int first = firstColumnOf(image, secondBand, kFill1);
        const int second = firstColumnOf(image, secondBand, kFill2);
        const int third = firstColumnOf(image, secondBand, kFill3);
        // The runs follow each other on one line.
        QVERIFY(plain >= 0 && plain < first);
        QVERIFY(first < second);
        QVERIFY(second < third);
    }

    void withoutConditionsAnUncutCellIsPlain()
    {
        // No cut has been answered here either; the only difference from the waiting cell is that
        // no condition is set.
        Table table({line(QStringLiteral("alpha beta"))});
        const QImage image = table.grab();
        const QRect cell = table.cell(0, Column::DialogColumn);
        QVERIFY(countColour(image, cell, kText) > 0);
        QCOMPARE(countColour(image, cell, kPending), 0);
    }

    void tagColourAndIcons_data()
    {
        QTest::addColumn<QString>("tagName");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("name in the tag colours") << QStringLiteral("Red") << true;
        QTest::newRow("name not in the tag colours") << QStringLiteral("Other") << false;
    }

    void tagColourAndIcons()
    {
        QFETCH(QString, tagName);
        QFETCH(bool, coloured);
        SubtitleDialog tagged = line(QStringLiteral("text"));
        // The first member of the tag stays empty; the name alone decides whether the colour map
        // below applies.
        tagged.tags = {{QString(), tagName}};
        Table table({tagged});
        table.view.setColumnWidth(Column::IndexColumn, 120);
        const QColor red(Qt::red);
        table.delegate.setHighlightMap({{QStringLiteral("Red"), red}});
        const QImage image = table.grab();
        const QRect number = table.cell(0, Column::IndexColumn);
        const QRect dialog = table.cell(0, Column::DialogColumn);
        // The two counts are opposites: a known tag replaces the normal text colour completely,
        // and an unknown one leaves it untouched.
        QCOMPARE(countColour(image, dialog, red) > 0, coloured);
        QCOMPARE(countColour(image, dialog, kText) > 0, !coloured);
        // The cell is 120 wide, so the tag icon has to show within its first 60 pixels. An unknown
        // tag gets no icon at all.
        const QRect leftHalf(number.left(), number.top(), number.width() / 2, number.height());
        QCOMPARE(countColour(image, leftHalf, kTagIcon) > 0, coloured);
        QCOMPARE(countColour(image, number, kPostilIcon), 0);
    }

    void postilIconFollowsTheNumber()
    {
        SubtitleDialog annotated = line(QStringLiteral("text"));
        annotated.postils = {SubCtx::SubtitlePostil{QStringLiteral("note"), {}, {}, {}}};
        Table table({annotated});
        table.view.setColumnWidth(Column::IndexColumn, 120);
        const QImage image = table.grab();
        const QRect number = table.cell(0, Column::IndexColumn);
        const int digits = firstColumnOf(image, number, kText);
        const int icon = firstColumnOf(image, number, kPostilIcon);
        QVERIFY(digits >= 0);
        QVERIFY(icon > digits);
        // A square of 16 pixels from the icon's left edge, centred on the height of the cell: in a
        // row of 50 starting at 0 it covers rows 16 to 31.
        const QRect iconArea(icon, number.center().y() - 8, 16, 16);
        QVERIFY(countColour(image, iconArea, kPostilIcon) > 0);
        QCOMPARE(countColour(image, table.cell(0, Column::FromColumn), kPostilIcon), 0);
    }

    void currentRowFrameClosesAtVisualPositionsZeroAndFourteen()
    {
        Table table({line(QStringLiteral("a")), line(QStringLiteral("b"))});
        table.view.setColumnWidth(Column::DialogColumn, 40);
        QHeaderView* header = table.view.horizontalHeader();
        // Columns 3 and 14 trade places; 14 is then the one in position 3.
        header->moveSection(header->visualIndex(Column::DialogColumn), 14);
        // The first move shifts sections 4 to 14 one place left, which puts 14 in position 13.
        // Moving it on to 3 pushes the ones between back to where they were, so only the two have
        // changed places.
        header->moveSection(header->visualIndex(Column::PostilColumn), 3);
        QCOMPARE(header->logicalIndex(14), int(Column::DialogColumn));
        table.model.setRowCurrent(1, true);
        const QImage image = table.grab();

        for (int column = 0; column <= Column::PostilColumn; ++column) {
            const QRect cell = table.cell(1, column);
            QVERIFY2(countColour(image, QRect(cell.left(), cell.top(), cell.width(), 1), kFrame)
                         == cell.width(),
                     qPrintable(QString::number(column)));
            QCOMPARE(countColour(image, QRect(cell.left(), cell.bottom(), cell.width(), 1), kFrame),
                     cell.width());
            // The sides of the frame belong to positions on the screen, not to column numbers.
            // After the swap the right side must be drawn by the dialog column, and the postil
            // column in position 3 must have none.
            const bool leftEdge = header->visualIndex(column) == 0;
            const bool rightEdge = header->visualIndex(column) == 14;
            // Compared with the full height rather than with zero, because the top and bottom
            // lines of the frame leave some pixels in the edge columns of every cell.
            QCOMPARE(countColour(image, QRect(cell.left(), cell.top(), 1, cell.height()), kFrame)
                         == cell.height(),
                     leftEdge);
            QCOMPARE(countColour(image, QRect(cell.right(), cell.top(), 1, cell.height()), kFrame)
                         == cell.height(),
                     rightEdge);
        }
        // The frame ends at position 14, so the dub index column stays free of it, and so does the
        // row that is not current.
        QCOMPARE(countColour(image, table.cell(1, Column::DubIndex), kFrame), 0);
        QCOMPARE(countColour(image, table.cell(0, Column::FromColumn), kFrame), 0);
    }

    void throughAProxyItPaintsLikeThePlainDelegate()
    {
        Table table({line(QStringLiteral("alpha beta"))});
        // The condition and the current row would give grey text and a frame if the view showed
        // the model directly, so an equal image proves that neither is painted through a proxy.
        table.delegate.setHighlightConditions({condition()});
        table.model.setRowCurrent(0, true);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&table.model);
        table.view.setModel(&proxy);
        const QImage ours = table.grab();
        QStyledItemDelegate plain;
        table.view.setItemDelegate(&plain);
        QCOMPARE(table.grab(), ours);
        QCOMPARE(countColour(ours, table.view.rect(), kFrame), 0);
    }

    void ctrlEnterAsksForTheCommit_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("requested");
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Enter) << int(Qt::ControlModifier) << true;
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
        // The modifiers must be exactly Ctrl; an additional Shift makes it an ordinary key press.
        QTest::newRow("Ctrl+Shift+Return")
            << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    }

    void ctrlEnterAsksForTheCommit()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, requested);
        SubtitleTableDelegate delegate;
        QWidget parent;
        // The editor becomes a child of `parent` and is deleted with it, so the test does not
        // delete it.
        QWidget* editor = delegate.createEditor(&parent, QStyleOptionViewItem(), QModelIndex());
        QVERIFY(qobject_cast<QPlainTextEdit*>(editor));
        QCOMPARE(editor->parent(), &parent);
        // No view opens this editor, so the test itself has to connect it to the delegate's event
        // filter.
        editor->installEventFilter(&delegate);
        QSignalSpy commits(&delegate, &SubtitleTableDelegate::editorCommitRequested);
        QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(commits.count(), requested ? 1 : 0);
        if (requested)
            QCOMPARE(commits.first().first().value<QWidget*>(), editor);
    }

    void sectionZeroStaysFirst_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("moves");
        // Both numbers are visual positions. In a fresh header they equal the column numbers, so
        // here column 3 is dropped on 0 and must return to 3.
        QTest::newRow("onto position 0") << 3 << 0 << false;
        QTest::newRow("the section at position 0") << 0 << 4 << false;
        QTest::newRow("elsewhere") << 2 << 5 << true;
    }

    void sectionZeroStaysFirst()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, moves);
        Table table({line(QStringLiteral("a"))});
        QHeaderView* header = table.view.horizontalHeader();
        QVERIFY(header->sectionsMovable());
        QVERIFY(header->sectionsClickable());
        QSignalSpy moved(header, &QHeaderView::sectionMoved);
        // Taken before the move, since afterwards `from` may hold another section.
        const int logical = header->logicalIndex(from);
        header->moveSection(from, to);
        // Only the user's move is announced, not the correction.
        QCOMPARE(moved.count(), 1);
        // Holds in all three cases, whether the move was undone or kept: 0 to 4 is reversed, while
        // 2 to 5 leaves column 2 in position 5.
        QCOMPARE(header->logicalIndex(0), 0);
        QCOMPARE(header->visualIndex(logical), moves ? to : from);
    }

    void headerSectionsAreSeparated()
    {
        Table table({line(QStringLiteral("a"))});
        QHeaderView* header = table.view.horizontalHeader();
        header->setFixedHeight(40);
        const QImage image = header->viewport()->grab().toImage();
        // The last pixel column inside the section: one that starts at 40 and is 40 wide ends at
        // 79, hence the -1.
        const int right = header->sectionViewportPosition(Column::FromColumn)
                          + header->sectionSize(Column::FromColumn) - 1;
        // With a height of 40 the separator fills rows 10 to 29, all 20 of them, and the two
        // checks below require the 10 rows above and below to be free of it.
        QCOMPARE(countColour(image, QRect(right, 10, 1, 20), kSeparator), 20);
        QCOMPARE(countColour(image, QRect(right, 0, 1, 10), kSeparator), 0);
        QCOMPARE(countColour(image, QRect(right, 30, 1, 10), kSeparator), 0);
    }
};

QTEST_MAIN(TestSubtitleTableDelegate)
#include "tst_subtitletabledelegate.moc"
