#pragma once
// Writes ruby and vertical lines as positioned ASS events. Finished layouts are kept for the
// whole process by line index, so an unchanged line is not laid out again and project files
// can carry them.

#include "document/subctx.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>

struct AssLayoutCacheEntry {
    bool hasRuby = false;
    bool vertical = false;
    bool singleLanguage = false; // the settings had no translation language
    double parFactor = 0.0;
    QVariantMap assFields;
    SubCtx::SubExtData ext;
    QString text; // the positioned "Dialogue: " lines
};

class AssRelocationOutput : public QObject
{
    Q_OBJECT

public:
    // One laid-out glyph; lengths in 1/64 pixel unless a step has turned them into pixels.
    struct GlyphBox {
        uint codepoint = 0;
        int x = 0; // pen position on the baseline
        int y = 0;
        int left = 0; // the glyph's box around the pen, y growing downwards
        int top = 0;
        int right = 0;
        int bottom = 0;
        int ascent = 0;
        int descent = 0;
        int advance = 0;
        int rubyId = 0;
        int group = 0;
    };

    // One row (one column of vertical text) of glyphs, spaces and line feeds left out.
    struct LayoutItem {
        bool newRow = false; // on another baseline than the row before
        double heightRatio = 1.0; // (ascender - descender) / units per EM of the first face
        QList<GlyphBox> boxes;
    };

    explicit AssRelocationOutput(QObject* parent = nullptr);

    // GUI thread only; created on first use.
    static QMap<int, AssLayoutCacheEntry>& layoutCache();
};
