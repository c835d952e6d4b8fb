/*
 * Splits the text items of each piece into code points, each keeping the ruby id and `hori` flag
 * of its item; a piece without items still yields a piece.
 */
#include "formats/asscharpieces.h"

#include <QVector>

QList<AssCharPiece> toCharPieces(const QList<SubCtx::AssPiece>& pieces)
{
    QList<AssCharPiece> result;
    for (const SubCtx::AssPiece& piece : pieces) {
        AssCharPiece chars;
        chars.compileTag = piece.compileTag;
        chars.drawText = piece.drawText;
        for (const SubCtx::AssPieceItem& item : piece.items) {
            for (const uint codepoint : item.text.toUcs4())
                chars.items.append({char32_t(codepoint), item.rubyId, item.hori});
        }
        result.append(chars);
    }
    return result;
}
