#include "Frames/asseditor/asstextcells.h"

namespace {

struct CharMark {
    QChar character;
    int rubyId = 0;
    bool hori = false;
};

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
        if (items.isEmpty() || items.last().rubyId != mark.rubyId || items.last().hori != mark.hori)
            items.append({QString(), mark.rubyId, mark.hori});
        items.last().text.append(mark.character);
    }
    return items;
}

bool isPairTail(const AssTextCells& cells, int i)
{
    return i > 0 && i < cells.size() && cells.at(i).character.isLowSurrogate()
           && cells.at(i - 1).character.isHighSurrogate();
}

} // namespace

AssTextCells piecesToCells(const QList<SubCtx::AssPiece>& pieces, const AssRubyItems& rubyItems)
{
    QMap<int, QSharedPointer<AssRuby>> rubies;
    for (const SubCtx::AssPiece& piece : pieces)
        for (const SubCtx::AssPieceItem& item : piece.items)
            if (item.rubyId != 0 && rubyItems.contains(item.rubyId) && !rubies.contains(item.rubyId)) {
                const SubExtRubyItem& ruby = rubyItems[item.rubyId];
                rubies.insert(item.rubyId, QSharedPointer<AssRuby>::create(
                                               AssRuby{item.rubyId, ruby.text, ruby.attributes}));
            }
    AssTextCells cells;
    for (const SubCtx::AssPiece& piece : pieces) {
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
        piece.items = groupItems(marks);
    }
    return result;
}

void widenToWholePairs(const AssTextCells& cells, int& start, int& end)
{
    if (isPairTail(cells, start))
        --start;
    if (isPairTail(cells, end))
        ++end;
}

void toggleHorizontal(AssTextCells& cells, int start, int end)
{
    if (start < 0 || end > cells.size() || start >= end)
        return;
    widenToWholePairs(cells, start, end);
    bool allHori = true;
    for (int i = start; i < end; ++i)
        allHori = allHori && cells.at(i).hori;
    for (int i = start; i < end; ++i)
        cells[i].hori = !allHori;
}
