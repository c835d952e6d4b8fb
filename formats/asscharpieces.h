#pragma once
// A line's pieces split into single characters, the unit the ruby and vertical layout count in.
// A character is a whole code point: a surrogate pair is one character.

#include "document/subctx.h"

#include <QList>
#include <QString>

struct AssCharItem {
    char32_t character = 0;
    int rubyId = 0;
    bool hori = false;
};

struct AssCharPiece {
    QString compileTag;
    QString drawText;
    QList<AssCharItem> items;
};

// One piece per piece, with one item per character of its text items, in order.
QList<AssCharPiece> toCharPieces(const QList<SubCtx::AssPiece>& pieces);
