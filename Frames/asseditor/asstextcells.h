#pragma once
// The character cells of the ruby text editor and the transpose dialog: one cell per position
// of the text box, each pointing at the piece and the ruby it belongs to. Cells of one piece
// share one AssPieceInfo and cells of one ruby one AssRuby, so a single change reaches them all.

#include "document/subctx.h"
#include "document/subextrubyitem.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSharedPointer>
#include <QVariantMap>
#include <QWeakPointer>

struct AssPieceInfo {
    QString compileTag;
    QString drawText;
};

struct AssRuby {
    int id = 0;
    QString text;
    QVariantMap attributes;
};

struct AssTextChar {
    QChar character;
    QSharedPointer<AssPieceInfo> piece;
    QSharedPointer<AssRuby> ruby;
    bool hori = false;
};

using AssTextCells = QList<AssTextChar>;
using AssRubyItems = QMap<int, SubExtRubyItem>;

struct AssCellPieces {
    QList<SubCtx::AssPiece> pieces;
    AssRubyItems rubyItems;
};

// Character format properties of a cell in a text box.
enum AssTextCellProperty {
    CellRubyProperty = 0x100001,
    CellHoriProperty = 0x100002,
    CellPieceProperty = 0x100003
};

AssTextCells piecesToCells(const QList<SubCtx::AssPiece>& pieces, const AssRubyItems& rubyItems);
AssCellPieces cellsToPieces(const AssTextCells& cells);
// The new pieces with the i-th character taking the ruby id and horizontal flag of the i-th
// old character; characters beyond the old ones get neither.
QList<SubCtx::AssPiece> carryCharMarks(const QList<SubCtx::AssPiece>& oldPieces,
                                       const QList<SubCtx::AssPiece>& newPieces);
// carryCharMarks for a visible text that was edited: the characters before and after the edited
// stretch keep their marks, and characters typed into it take a ruby id or the horizontal flag
// only where the characters on both sides of it share that mark. Without any old mark the new
// pieces stay as they are.
QList<SubCtx::AssPiece> carryCharMarksOverEdit(const QList<SubCtx::AssPiece>& oldPieces,
                                               const QList<SubCtx::AssPiece>& newPieces);
// The new pieces with the old pieces that hold no characters (drawings, blocks without text),
// which no cell carries, put back among them in their old order.
QList<SubCtx::AssPiece> keepCharlessPieces(const QList<SubCtx::AssPiece>& oldPieces,
                                           const QList<SubCtx::AssPiece>& newPieces);
bool hasRubyMark(const QList<SubCtx::AssPiece>& pieces);
// Marks [start, end) horizontal unless all of it already is, then unmarks it. A range outside
// the cells changes nothing; one that splits a surrogate pair takes the whole pair.
void toggleHorizontal(AssTextCells& cells, int start, int end);
// Widens [start, end) so that it splits no surrogate pair of the cells.
void widenToWholePairs(const AssTextCells& cells, int& start, int& end);

Q_DECLARE_METATYPE(QWeakPointer<AssRuby>)
Q_DECLARE_METATYPE(QWeakPointer<AssPieceInfo>)
