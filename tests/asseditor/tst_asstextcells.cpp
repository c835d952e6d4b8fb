/*
 * Checks how styled subtitle text is turned into one cell per QChar and back, and how ruby and
 * horizontal marks are carried from old text to edited text. Many cases are tables: a _data slot
 * fills rows of input and expected pieces, and its partner fetches one row at a time and compares.
 * Small helpers build the items and rubies, so a row reads as text, ruby id and horizontal flag.
 * The code under test takes and returns plain values, and no state is kept between cases.
 */
#include "Frames/asseditor/asstextcells.h"

#include <QTest>

using Pieces = QList<SubCtx::AssPiece>;
// addColumn and QFETCH pass values through the meta-type system, so the column types have to be
// declared to it.
Q_DECLARE_METATYPE(Pieces)
Q_DECLARE_METATYPE(AssRubyItems)

namespace {

// Ruby id 0 stands for no ruby: it is what a cell with a null ruby turns into on the way back.
SubCtx::AssPieceItem item(const QString& text, int rubyId = 0, bool hori = false)
{
    return {text, rubyId, hori};
}

// The tag gives the ruby something besides id and text that has to survive the round trip.
SubExtRubyItem ruby(int id, const QString& text)
{
    return {id, text, {{QStringLiteral("ruby_fs"), QStringLiteral("22")}}};
}

} // namespace

// Qt Test runs the private slots in order of declaration. Before slot X it calls X_data, if there
// is one, and then runs X once per row, so the two names must match exactly.
class TestAssTextCells : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void rubySharedAcrossCells();
    void cellsWithoutPieceInfo();
    void pairTailFollowsHead();
    void carryCharMarks_data();
    void carryCharMarks();
    void toggleHorizontal_data();
    void toggleHorizontal();
    void carryOverEdit_data();
    void carryOverEdit();
    void keepCharlessPieces_data();
    void keepCharlessPieces();
};

// Rows must be in the form cellsToPieces produces, as the output is compared with the input.
// Neighbouring items of a piece with equal marks come back merged: item("a"), item("b") would
// return as "ab" and fail.
void TestAssTextCells::roundTrip_data()
{
    QTest::addColumn<Pieces>("pieces");
    QTest::addColumn<AssRubyItems>("rubies");
    QTest::newRow("plain") << Pieces{{QString(), QString(), {item("abc")}}} << AssRubyItems{};
    // Ruby 1 spans "ab" in one piece and "cd" in the next; both must return with the same id and a
    // single ruby entry.
    QTest::newRow("shared ruby across pieces")
        << Pieces{{"\\b1", QString(), {item("x"), item("ab", 1)}}, {"\\i1", QString(), {item("cd", 1)}}}
        << AssRubyItems{{1, ruby(1, "kana")}};
    // The unmarked "-" parts two runs of one ruby, which must still share id 2 afterwards.
    QTest::newRow("ruby split in two runs")
        << Pieces{{QString(), QString(), {item("ab", 2), item("-"), item("cd", 2)}}}
        << AssRubyItems{{2, ruby(2, "r")}};
    // Ruby and horizontal flag are independent: "b\nc" and "z" share ruby 3 but differ in the
    // flag, so they stay separate items.
    QTest::newRow("horizontal marks")
        << Pieces{{QString(), QString(), {item("a"), item("12", 0, true), item("b\nc", 3), item("z", 3, true)}}}
        << AssRubyItems{{3, ruby(3, "k")}};
    QTest::newRow("pair outside the BMP")
        << Pieces{{QString(), QString(), {item(QString::fromUtf8("a\xF0\x9F\x98\x80"), 4), item("b")}}}
        << AssRubyItems{{4, ruby(4, "smile")}};
    QTest::newRow("piece without items dropped from cells") << Pieces{{"\\b1", QString(), {item("a")}}}
                                                            << AssRubyItems{};
}

void TestAssTextCells::roundTrip()
{
    QFETCH(Pieces, pieces);
    QFETCH(AssRubyItems, rubies);
    const AssCellPieces back = cellsToPieces(piecesToCells(pieces, rubies));
    QCOMPARE(back.pieces, pieces);
    QCOMPARE(back.rubyItems, rubies);
}

void TestAssTextCells::rubySharedAcrossCells()
{
    // Ids absent from the ruby items give no ruby; unused ruby items do not come back.
    const Pieces pieces{{QString(), QString(), {item("ab", 1), item("c", 9)}}};
    // Three cells result, for a, b and c. Id 9 has no entry here, and no item uses id 5.
    const AssTextCells cells =
        piecesToCells(pieces, {{1, ruby(1, "k")}, {5, ruby(5, "unused")}});
    QCOMPARE(cells.size(), 3);
    QCOMPARE(cells.at(0).ruby, cells.at(1).ruby);
    // Cells of one piece share its piece info even when they come from different items.
    QVERIFY(cells.at(0).piece == cells.at(2).piece);
    QVERIFY(cells.at(2).ruby.isNull());
    const AssCellPieces back = cellsToPieces(cells);
    QCOMPARE(back.rubyItems.keys(), QList<int>{1});
    // The unknown id 9 is not preserved; it returns as 0.
    QCOMPARE(back.pieces.first().items.last().rubyId, 0);
}

void TestAssTextCells::cellsWithoutPieceInfo()
{
    AssTextCells cells = piecesToCells({{"\\b1", QString(), {item("ab")}}, {"\\i1", QString(), {item("c")}}}, {});
    cells.prepend({QChar('x'), {}, {}, false});
    // The cells now read x a b y c. A cell without piece info joins the piece before it, as y
    // joins "ab"; x has none before it and joins the one that follows.
    cells.insert(3, {QChar('y'), {}, {}, false});
    const Pieces expected{{"\\b1", QString(), {item("xaby")}}, {"\\i1", QString(), {item("c")}}};
    QCOMPARE(cellsToPieces(cells).pieces, expected);

    // When no cell has piece info, the text still comes back, in a single piece with empty tags.
    const AssTextCells loose{{QChar('p'), {}, {}, false}, {QChar('q'), {}, {}, false}};
    QCOMPARE(cellsToPieces(loose).pieces, (Pieces{{QString(), QString(), {item("pq")}}}));
    QVERIFY(cellsToPieces({}).pieces.isEmpty());
}

void TestAssTextCells::pairTailFollowsHead()
{
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    AssTextCells cells = piecesToCells({{QString(), QString(), {item("a" + pair)}}}, {});
    // Taken literally, this flag would split the pair between two items. The low half takes its
    // marks from the high half instead, so the flag has no effect.
    cells[2].hori = true; // only the low half marked
    const Pieces back = cellsToPieces(cells).pieces;
    QCOMPARE(back, (Pieces{{QString(), QString(), {item("a" + pair)}}}));
}

void TestAssTextCells::carryCharMarks_data()
{
    QTest::addColumn<Pieces>("oldPieces");
    QTest::addColumn<Pieces>("newPieces");
    QTest::addColumn<Pieces>("expected");
    // Marks go by character index and ignore piece borders: ruby 1 on indices 1 and 2 ends up on
    // "b" in the first new piece and "c" in the second.
    QTest::newRow("by position across new pieces")
        << Pieces{{QString(), QString(), {item("a"), item("bc", 1), item("d", 0, true)}}}
        << Pieces{{"\\b1", QString(), {item("ab")}}, {"\\i1", QString(), {item("cd")}}}
        << Pieces{{"\\b1", QString(), {item("a"), item("b", 1)}},
                  {"\\i1", QString(), {item("c", 1), item("d", 0, true)}}};
    QTest::newRow("beyond the old length")
        << Pieces{{QString(), QString(), {item("ab", 2, true)}}}
        << Pieces{{QString(), QString(), {item("wxyz")}}}
        << Pieces{{QString(), QString(), {item("wx", 2, true), item("yz")}}};
}

void TestAssTextCells::carryCharMarks()
{
    QFETCH(Pieces, oldPieces);
    QFETCH(Pieces, newPieces);
    QFETCH(Pieces, expected);
    // The slot has the same name as the function under test, so without the leading :: the call
    // would find the slot.
    QCOMPARE(::carryCharMarks(oldPieces, newPieces), expected);
}

// The range includes start and excludes end: 1 to 3 touches cells 1 and 2.
void TestAssTextCells::toggleHorizontal_data()
{
    QTest::addColumn<QString>("marks"); // one letter per cell: h horizontal, '.' not
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two unmarked") << "...." << 1 << 3 << ".hh.";
    QTest::newRow("two marked") << ".hh." << 1 << 3 << "....";
    // One unmarked cell in the range is enough to mark them all; marks are removed only when the
    // whole range has them.
    QTest::newRow("mixed") << ".h.." << 1 << 3 << ".hh.";
    // A range that reaches outside the text is refused as a whole, not cut to fit: here cells 0
    // and 1 stay unmarked too.
    QTest::newRow("negative start") << "...." << -1 << 2 << "....";
    QTest::newRow("beyond the text") << "...." << 2 << 5 << "....";
    QTest::newRow("empty range") << "...." << 2 << 2 << "....";
}

void TestAssTextCells::toggleHorizontal()
{
    QFETCH(QString, marks);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, expected);
    AssTextCells cells;
    for (const QChar m : marks)
        cells.append({QChar('x'), {}, {}, m == 'h'});
    ::toggleHorizontal(cells, start, end);
    QString result;
    for (const AssTextChar& cell : cells)
        result.append(cell.hori ? 'h' : '.');
    QCOMPARE(result, expected);
}

void TestAssTextCells::carryOverEdit_data()
{
    // "bc" carries ruby 1, "d" stands horizontally.
    const Pieces marked{{QString(), QString(), {item("a"), item("bc", 1), item("d", 0, true)}}};
    QTest::addColumn<Pieces>("oldPieces");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<Pieces>("expected");
    QTest::newRow("same text") << marked << "abcd" << marked;
    QTest::newRow("no marks") << Pieces{{QString(), QString(), {item("abcd")}}} << "xabcd"
                              << Pieces{{QString(), QString(), {item("xabcd")}}};
    QTest::newRow("typed before")
        << marked << "xyabcd"
        << Pieces{{QString(), QString(), {item("xya"), item("bc", 1), item("d", 0, true)}}};
    // The new x has ruby 1 on both sides, so it takes that ruby.
    QTest::newRow("typed inside the ruby")
        << marked << "abxcd"
        << Pieces{{QString(), QString(), {item("a"), item("bxc", 1), item("d", 0, true)}}};
    // The neighbours c and d differ in their marks, so x takes neither.
    QTest::newRow("typed at the ruby's edge")
        << marked << "abcxd"
        << Pieces{{QString(), QString(), {item("a"), item("bc", 1), item("x"), item("d", 0, true)}}};
    QTest::newRow("typed after")
        << marked << "abcdx"
        << Pieces{{QString(), QString(), {item("a"), item("bc", 1), item("d", 0, true), item("x")}}};
    QTest::newRow("deleted inside")
        << marked << "acd"
        << Pieces{{QString(), QString(), {item("a"), item("c", 1), item("d", 0, true)}}};
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x81");
    QTest::newRow("pair typed inside")
        << marked << "ab" + smile + "cd"
        << Pieces{{QString(), QString(), {item("a"), item("b" + smile + "c", 1), item("d", 0, true)}}};
    // Both emoji have the same high half and differ only in the low one, so a comparison by QChar
    // sees half a character change. Both halves must still end up with ruby 2.
    QTest::newRow("pair replaced, halves together")
        << Pieces{{QString(), QString(), {item("a" + smile, 2), item("b")}}} << "a" + grin + "b"
        << Pieces{{QString(), QString(), {item("a" + grin, 2), item("b")}}};
}

// The new text is cut after its first QChar, so a row's text must begin with a character that is
// not a pair.
void TestAssTextCells::carryOverEdit()
{
    QFETCH(Pieces, oldPieces);
    QFETCH(QString, newText);
    QFETCH(Pieces, expected);
    // Split in two pieces, so the carry also crosses pieces.
    const Pieces newPieces{{"\\b1", QString(), {item(newText.left(1))}},
                           {"\\b0", QString(), {item(newText.mid(1))}}};
    const Pieces carried = carryCharMarksOverEdit(oldPieces, newPieces);
    QString flat;
    for (const SubCtx::AssPiece& piece : carried)
        for (const SubCtx::AssPieceItem& each : piece.items)
            flat += each.text;
    QCOMPARE(flat, newText);
    // The cut between the two new pieces has to survive the carry.
    QCOMPARE(carried.first().items.first().text, newText.left(1));
    // Joined again, the marks read as expected.
    SubCtx::AssPiece joined{QString(), QString(), {}};
    for (const SubCtx::AssPiece& piece : carried)
        for (const SubCtx::AssPieceItem& each : piece.items) {
            // Neighbours with equal marks are merged across the cut, so the rows need not allow
            // for it: "x" and "ya" become "xya".
            if (!joined.items.isEmpty() && joined.items.last().rubyId == each.rubyId
                && joined.items.last().hori == each.hori)
                joined.items.last().text += each.text;
            else
                joined.items << each;
        }
    QCOMPARE(Pieces{joined}, expected);
}

void TestAssTextCells::keepCharlessPieces_data()
{
    // A piece can lack characters in two ways: this one has an item with empty text, the next one
    // has no items at all.
    const SubCtx::AssPiece drawing{"\\p1", "m 0 0 l 10 0 10 10", {item(QString())}};
    const SubCtx::AssPiece closing{"\\b0", QString(), {}};
    const SubCtx::AssPiece first{"\\b1", QString(), {item("ab")}};
    const SubCtx::AssPiece second{"\\p0", QString(), {item("cd")}};
    QTest::addColumn<Pieces>("oldPieces");
    QTest::addColumn<Pieces>("newPieces");
    QTest::addColumn<Pieces>("expected");
    QTest::newRow("drawing between runs")
        << Pieces{first, drawing, second, closing} << Pieces{first, second}
        << Pieces{first, drawing, second, closing};
    // Three typed characters and a ruby change the run before the drawing, yet the drawing must
    // still follow that run.
    const SubCtx::AssPiece longer{"\\b1", QString(), {item("xyzab", 3)}};
    QTest::newRow("marks and typing kept")
        << Pieces{first, drawing, second, closing} << Pieces{longer, second}
        << Pieces{longer, drawing, second, closing};
    QTest::newRow("leading drawing") << Pieces{drawing, second} << Pieces{second}
                                     << Pieces{drawing, second};
    // With the run before it gone, the drawing keeps its place ahead of the run that followed it.
    QTest::newRow("run deleted") << Pieces{first, drawing, second} << Pieces{second}
                                 << Pieces{drawing, second};
    QTest::newRow("every character deleted") << Pieces{first, drawing} << Pieces{}
                                             << Pieces{drawing};
    const SubCtx::AssPiece rubyStart{"\\b1", QString(), {item("a"), item("b", 2)}};
    const SubCtx::AssPiece rubyEnd{"\\p0", QString(), {item("c", 2), item("d")}};
    // The drawing returns without its empty item, which has ruby id 0 and would otherwise stand
    // between "b" and "c", both of ruby 2.
    QTest::newRow("drawing inside a ruby")
        << Pieces{first, drawing, second} << Pieces{rubyStart, rubyEnd}
        << Pieces{rubyStart, {drawing.compileTag, drawing.drawText, {}}, rubyEnd};
    QTest::newRow("no charless piece") << Pieces{first, second} << Pieces{second} << Pieces{second};
}

void TestAssTextCells::keepCharlessPieces()
{
    QFETCH(Pieces, oldPieces);
    QFETCH(Pieces, newPieces);
    QFETCH(Pieces, expected);
    QCOMPARE(::keepCharlessPieces(oldPieces, newPieces), expected);
}

// No application object is created, so cases added here must not need one, as widgets would.
QTEST_APPLESS_MAIN(TestAssTextCells)
#include "tst_asstextcells.moc"
