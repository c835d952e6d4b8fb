/*
 * Converts styled subtitle text between pieces, which nest items and text, and flat lists with one
 * entry per UTF-16 unit, and carries ruby ids and horizontal flags from old text to new.
 * Flattening makes a position in the visible text a plain index, so marks can be copied, compared
 * and edited by position and then grouped into items again. Pieces without characters have no
 * entry in such a list; keepCharlessPieces() puts them back afterwards. Surrogate pairs are kept
 * whole when items are rebuilt from cells, when marks are carried over an edit and when a range is
 * toggled.
 */
#include "Frames/asseditor/asstextcells.h"

#include <QVector>
#include <algorithm>

namespace {

// The part of a character that decides its item. The defaults, id 0 and not horizontal, mean
// unmarked.
struct CharMark {
    QChar character;
    int rubyId = 0;
    bool hori = false;
};

// Piece and item borders disappear here, and empty items leave no trace, so an index into the
// result is a position in the visible text.
QList<CharMark> charMarks(const QList<SubCtx::AssPiece>& pieces)
{
    QList<CharMark> marks;
    for (const SubCtx::AssPiece& piece : pieces)
        for (const SubCtx::AssPieceItem& item : piece.items)
            for (const QChar c : item.text)
                marks.append({c, item.rubyId, item.hori});
    return marks;
}

// A new item wherever the ruby id or the horizontal flag changes.
QList<SubCtx::AssPieceItem> groupItems(const QList<CharMark>& marks)
{
    QList<SubCtx::AssPieceItem> items;
    for (const CharMark& mark : marks) {
        // Ids 0, 0, 3, 3 with equal flags give two items of two characters each. An empty list
        // gives no items at all.
        if (items.isEmpty() || items.last().rubyId != mark.rubyId || items.last().hori != mark.hori)
            items.append({QString(), mark.rubyId, mark.hori});
        items.last().text.append(mark.character);
    }
    return items;
}

bool hasCharacters(const SubCtx::AssPiece& piece)
{
    for (const SubCtx::AssPieceItem& item : piece.items)
        if (!item.text.isEmpty())
            return true;
    return false;
}

// Compares only the tags and the drawing, since the text may have been edited between the two.
bool sameTags(const SubCtx::AssPiece& a, const SubCtx::AssPiece& b)
{
    return a.compileTag == b.compileTag && a.drawText == b.drawText;
}

// The mark both neighbours of an edited stretch share; none at either end of the text.
CharMark sharedMark(const QList<CharMark>& marks, int before, int after)
{
    if (before < 0 || after >= marks.size())
        return {};
    // The two marks are judged separately: ids 3 and 5 give id 0, yet the flag stays set if both
    // neighbours are horizontal.
    const CharMark& left = marks.at(before);
    const CharMark& right = marks.at(after);
    return {QChar(), left.rubyId == right.rubyId ? left.rubyId : 0, left.hori && right.hori};
}

// A ruby runs through the consecutive items of its id; the empty item of a piece without
// characters inside it would split it in two, so such a piece loses its empty items.
void joinRubiesAcrossCharlessPieces(QList<SubCtx::AssPiece>& pieces)
{
    // The extra last entry stays 0, so looking at i + 1 is valid for the last piece and reads as
    // no ruby following.
    QVector<int> nextRuby(pieces.size() + 1, 0); // the ruby id of the first character from i on
    for (int i = pieces.size() - 1; i >= 0; --i) {
        // Starts from the value of the piece behind, so a piece without characters passes on what
        // follows it.
        nextRuby[i] = nextRuby[i + 1];
        for (const SubCtx::AssPieceItem& item : pieces.at(i).items)
            if (!item.text.isEmpty()) {
                nextRuby[i] = item.rubyId;
                break;
            }
    }
    int previousRuby = 0; // the ruby id of the last character so far
    for (int i = 0; i < pieces.size(); ++i) {
        SubCtx::AssPiece& piece = pieces[i];
        if (!hasCharacters(piece)) {
            // Only a gap with the same nonzero id on both sides is cleared. With ruby 3 before and
            // after, the items go; with 3 before and 4 after, they stay.
            if (previousRuby != 0 && previousRuby == nextRuby[i + 1])
                piece.items.clear();
            continue;
        }
        for (const SubCtx::AssPieceItem& item : piece.items)
            if (!item.text.isEmpty())
                previousRuby = item.rubyId;
    }
}

bool isPairTail(const AssTextCells& cells, int i)
{
    // The upper bound matters because widenToWholePairs() may ask about an end equal to the number
    // of cells.
    return i > 0 && i < cells.size() && cells.at(i).character.isLowSurrogate()
           && cells.at(i - 1).character.isHighSurrogate();
}

} // namespace

AssTextCells piecesToCells(const QList<SubCtx::AssPiece>& pieces, const AssRubyItems& rubyItems)
{
    QMap<int, QSharedPointer<AssRuby>> rubies;
    // Builds one shared AssRuby per id before any cell exists, so all cells of a ruby point at the
    // same object even across pieces. An id without an entry in rubyItems leaves its cells with a
    // null ruby.
    for (const SubCtx::AssPiece& piece : pieces)
        for (const SubCtx::AssPieceItem& item : piece.items)
            if (item.rubyId != 0 && rubyItems.contains(item.rubyId) && !rubies.contains(item.rubyId)) {
                const SubExtRubyItem& ruby = rubyItems[item.rubyId];
                rubies.insert(item.rubyId, QSharedPointer<AssRuby>::create(
                                               AssRuby{item.rubyId, ruby.text, ruby.attributes}));
            }
    AssTextCells cells;
    for (const SubCtx::AssPiece& piece : pieces) {
        // Each piece gets its own object even when its tags equal those of its neighbour, because
        // cellsToPieces() finds the borders by pointer and not by content.
        const auto info =
            QSharedPointer<AssPieceInfo>::create(AssPieceInfo{piece.compileTag, piece.drawText});
        for (const SubCtx::AssPieceItem& item : piece.items)
            for (const QChar c : item.text)
                cells.append({c, info, rubies.value(item.rubyId), item.hori});
    }
    return cells;
}

AssCellPieces cellsToPieces(const AssTextCells& cells)
{
    AssCellPieces result;
    QList<QList<CharMark>> pieceMarks;
    const AssPieceInfo* lastInfo = nullptr;
    const AssRuby* lastRuby = nullptr;
    for (int i = 0; i < cells.size(); ++i) {
        const AssTextChar& cell = cells.at(i);
        // Cells without piece information join the piece before them; leading ones the first.
        if (cell.piece && cell.piece.data() != lastInfo) {
            // A null lastInfo with a piece already open means that only cells without information
            // came before, so that piece takes over these tags. Cells with information none, A, A,
            // B thus give two pieces, the first with three characters.
            if (pieceMarks.isEmpty() || lastInfo != nullptr) {
                result.pieces.append(SubCtx::AssPiece());
                pieceMarks.append(QList<CharMark>());
            }
            result.pieces.last().compileTag = cell.piece->compileTag;
            result.pieces.last().drawText = cell.piece->drawText;
            lastInfo = cell.piece.data();
        } else if (pieceMarks.isEmpty()) {
            result.pieces.append(SubCtx::AssPiece());
            pieceMarks.append(QList<CharMark>());
        }
        // Runs once at the start of each run of a ruby; a later run with the same id overwrites
        // the entry.
        if (cell.ruby && cell.ruby.data() != lastRuby)
            result.rubyItems.insert(cell.ruby->id,
                                    {cell.ruby->id, cell.ruby->text, cell.ruby->attributes});
        lastRuby = cell.ruby.data();
        CharMark mark{cell.character, cell.ruby ? cell.ruby->id : 0, cell.hori};
        // The halves of a pair are never split between items.
        if (isPairTail(cells, i) && !pieceMarks.last().isEmpty()) {
            mark.rubyId = pieceMarks.last().last().rubyId;
            mark.hori = pieceMarks.last().last().hori;
        }
        pieceMarks.last().append(mark);
    }
    for (int i = 0; i < result.pieces.size(); ++i)
        result.pieces[i].items = groupItems(pieceMarks.at(i));
    return result;
}

// Works purely by position and so suits text whose characters have not shifted;
// carryCharMarksOverEdit() aligns the marks first and then calls this.
QList<SubCtx::AssPiece> carryCharMarks(const QList<SubCtx::AssPiece>& oldPieces,
                                       const QList<SubCtx::AssPiece>& newPieces)
{
    const QList<CharMark> oldMarks = charMarks(oldPieces);
    QList<SubCtx::AssPiece> result = newPieces;
    int position = 0;
    for (SubCtx::AssPiece& piece : result) {
        QList<CharMark> marks = charMarks({piece});
        for (CharMark& mark : marks) {
            const CharMark old = position < oldMarks.size() ? oldMarks.at(position) : CharMark{};
            mark.rubyId = old.rubyId;
            mark.hori = old.hori;
            ++position;
        }
        // Regrouping also drops empty items, so a piece without characters ends up with none.
        piece.items = groupItems(marks);
    }
    return result;
}

void widenToWholePairs(const AssTextCells& cells, int& start, int& end)
{
    if (isPairTail(cells, start))
        --start;
    // A low half at end means its high half is the last cell inside the range, so end moves past
    // it.
    if (isPairTail(cells, end))
        ++end;
}

void toggleHorizontal(AssTextCells& cells, int start, int end)
{
    if (start < 0 || end > cells.size() || start >= end)
        return;
    // Widening comes before the test, so both halves of a pair count in it and both are changed.
    widenToWholePairs(cells, start, end);
    bool allHori = true;
    for (int i = start; i < end; ++i)
        allHori = allHori && cells.at(i).hori;
    for (int i = start; i < end; ++i)
        cells[i].hori = !allHori;
}

QList<SubCtx::AssPiece> carryCharMarksOverEdit(const QList<SubCtx::AssPiece>& oldPieces,
                                               const QList<SubCtx::AssPiece>& newPieces)
{
    const QList<CharMark> oldMarks = charMarks(oldPieces);
    const bool marked = std::any_of(oldMarks.cbegin(), oldMarks.cend(), [](const CharMark& mark) {
        return mark.rubyId != 0 || mark.hori;
    });
    // Returning early also leaves the items of the new pieces exactly as they came, without
    // regrouping.
    if (!marked)
        return newPieces;
    QList<CharMark> newMarks = charMarks(newPieces);
    const int oldSize = oldMarks.size();
    const int newSize = newMarks.size();
    int head = 0;
    while (head < oldSize && head < newSize
           && oldMarks.at(head).character == newMarks.at(head).character)
        ++head;
    int tail = 0;
    // The limits keep the tail from overlapping the head. For "aa" changed to "aaa" the head takes
    // 2, the tail is held at 0, and the third character counts as typed.
    while (tail < oldSize - head && tail < newSize - head
           && oldMarks.at(oldSize - 1 - tail).character == newMarks.at(newSize - 1 - tail).character)
        ++tail;
    // For "abc" changed to "aXbc", head is 1 and tail is 2, so X takes what old characters 0 and 1
    // share. The b at new index 2 then reads old index 2 - 4 + 3 = 1.
    const CharMark typed = sharedMark(oldMarks, head - 1, oldSize - tail);
    for (int i = 0; i < newSize; ++i) {
        const CharMark& source = i < head               ? oldMarks.at(i)
                                 : i >= newSize - tail ? oldMarks.at(i - newSize + oldSize)
                                                       : typed;
        newMarks[i].rubyId = source.rubyId;
        newMarks[i].hori = source.hori;
        // The halves of a pair are never split between items.
        if (i > 0 && newMarks.at(i).character.isLowSurrogate()
            && newMarks.at(i - 1).character.isHighSurrogate()) {
            // The high half was settled one step earlier, so copying from it gives both halves the
            // final mark.
            newMarks[i].rubyId = newMarks.at(i - 1).rubyId;
            newMarks[i].hori = newMarks.at(i - 1).hori;
        }
    }
    // The old marks moved to where their characters stand now, carried by position.
    return carryCharMarks({SubCtx::AssPiece{QString(), QString(), groupItems(newMarks)}},
                          newPieces);
}

// Walks both lists in step, pairing each new piece with the next old piece that has characters and
// the same tags. Old pieces A, drawing, B and new pieces A, B give A, drawing, B.
QList<SubCtx::AssPiece> keepCharlessPieces(const QList<SubCtx::AssPiece>& oldPieces,
                                           const QList<SubCtx::AssPiece>& newPieces)
{
    QList<SubCtx::AssPiece> result;
    int next = 0; // the first old piece not yet passed
    // Old pieces with characters are passed without being added, because the new pieces already
    // stand for the text.
    const auto passUpTo = [&](int end) {
        for (; next < end; ++next)
            if (!hasCharacters(oldPieces.at(next)))
                result.append(oldPieces.at(next));
    };
    for (const SubCtx::AssPiece& piece : newPieces) {
        // If no old piece matches, next stays where it is, so the new piece is added alone and
        // later ones can still match.
        for (int i = next; i < oldPieces.size(); ++i)
            if (hasCharacters(oldPieces.at(i)) && sameTags(oldPieces.at(i), piece)) {
                passUpTo(i);
                // Steps past the matched piece so that a second new piece with equal tags cannot
                // pair with it again.
                next = i + 1;
                break;
            }
        result.append(piece);
    }
    passUpTo(oldPieces.size());
    // Has to wait until the charless pieces are back in place, since it looks at the characters on
    // both sides of them.
    joinRubiesAcrossCharlessPieces(result);
    return result;
}

bool hasRubyMark(const QList<SubCtx::AssPiece>& pieces)
{
    // Items count by their id alone, so a marked item with empty text also gives true.
    for (const SubCtx::AssPiece& piece : pieces)
        for (const SubCtx::AssPieceItem& item : piece.items)
            if (item.rubyId != 0)
                return true;
    return false;
}
