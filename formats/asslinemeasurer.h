#pragma once
// Where the renderer puts the glyphs of a one-line script. The ASS writer's ruby and vertical
// layouts and its line measures need it, but the renderer sits above the formats: start-up
// installs the function that asks it.

#include "document/subctx.h"
#include "formats/assrelocationoutput.h"

#include <QList>

#include <functional>

class AssLineMeasurer
{
public:
    using Layout = std::function<QList<AssRelocationOutput::LayoutItem>(
        const SubCtx::SubtitleData& document, bool bilingual)>;

    // Before any writer thread runs.
    static void install(Layout layout);

    // The glyph lines of a document holding one line timed 0 to 5000 ms, at its play
    // resolution; empty when it cannot be measured, as without an installed layout.
    static QList<AssRelocationOutput::LayoutItem>
    layoutDocument(const SubCtx::SubtitleData& document, bool bilingual);

private:
    static Layout& installed();
};
