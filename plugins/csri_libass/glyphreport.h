#pragma once
// The glyph report of our libass plug-in. libass exposes no laid-out glyphs, so the event texts
// are rendered once more with every character in a colour of its own: each character then
// comes back as an image of its own, with libass's own layout, wrapping and kerning. The centre
// of its coverage is where the centre of its outline's area was drawn; the outline, advance and
// the face's metrics come from FreeType on the face fontconfig gives for its font, at libass's
// size and scale. pen = ink centre - outline centre, turned with the line; pens and boxes are
// as drawn on screen, in 1/64 pixel.

#include "ass/csri.h"

extern "C" {
#include <ass/ass.h>
}

#include <string>
#include <vector>

class GlyphReport
{
public:
    // The characters of every event of `track`, and a copy of it with the colours applied.
    GlyphReport(ASS_Library* library, ASS_Track* track);
    ~GlyphReport();
    GlyphReport(const GlyphReport&) = delete;
    GlyphReport& operator=(const GlyphReport&) = delete;

    // The glyphs of the events due at `ms`, laid out on `renderer` (frame size set by the caller).
    std::vector<zorvue_csri_glyph> measure(ASS_Renderer* renderer, long long ms, int frameHeight);

private:
    struct Font {
        std::string family;
        double size = 0.0; // script pixels
        double scaleX = 1.0;
        double scaleY = 1.0;
        double spacing = 0.0;
        double angle = 0.0; // degrees, counter-clockwise: the direction the line runs
        bool bold = false;
        bool italic = false;
    };
    struct Character {
        int event = 0;
        uint32_t codepoint = 0;
        bool breakBefore = false; // after a "\N"
        Font font;
    };

    void colourEvent(int id, const char* sourceText);
    Font styleFont(int index) const;
    int styleNamed(const std::string& name, int fallback) const;
    void applyTags(const std::string& block, int eventStyle, Font& font, bool& drawing) const;

    ASS_Track* m_track = nullptr; // ours: the coloured copy
    int m_playResY = 288;
    std::vector<Character> m_characters;
};
