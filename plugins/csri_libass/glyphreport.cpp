#include "glyphreport.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>

namespace {

constexpr uint32_t kFirstTurned = 0x02F1; // libass turns an "@" font's characters from here up

// Faces stay open for the process, as libass keeps its own; used under the plug-in's lock.
struct Faces {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> byKey;
    std::map<std::string, FT_Face> matches; // fontconfig's answers, which cost far more
    std::map<FT_Face, hb_font_t*> shapers;
    std::map<std::pair<FT_Face, uint32_t>, FT_UInt> verticalForms;

    FT_Face open(const std::string& file, int index)
    {
        const std::string key = file + '#' + std::to_string(index);
        auto found = byKey.find(key);
        if (found != byKey.end())
            return found->second;
        FT_Face face = nullptr;
        if (!library && FT_Init_FreeType(&library) != 0)
            return nullptr;
        if (FT_New_Face(library, file.c_str(), index, &face) != 0)
            face = nullptr;
        byKey[key] = face;
        return face;
    }
};

Faces& faces()
{
    static Faces state;
    return state;
}

// The face fontconfig matches for the family and style; with a code point, one that has it.
FT_Face matchFaceUncached(const std::string& family, bool bold, bool italic, uint32_t codepoint)
{
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (codepoint) {
        FcCharSet* charset = FcCharSetCreate();
        FcCharSetAddChar(charset, codepoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, charset);
        FcCharSetDestroy(charset);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    FT_Face face = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        face = faces().open(reinterpret_cast<const char*>(file), index);
    }
    FcPatternDestroy(match);
    return face;
}

FT_Face matchFace(const std::string& family, bool bold, bool italic, uint32_t codepoint)
{
    const std::string key = family + '|' + char('0' + bold) + char('0' + italic) + '|'
        + std::to_string(codepoint);
    auto found = faces().matches.find(key);
    if (found == faces().matches.end())
        found = faces().matches.emplace(key, matchFaceUncached(family, bold, italic, codepoint)).first;
    return found->second;
}

FT_Face faceFor(const std::string& family, bool bold, bool italic, uint32_t codepoint)
{
    FT_Face face = matchFace(family, bold, italic, 0);
    if (face && FT_Get_Char_Index(face, codepoint) != 0)
        return face;
    FT_Face fallback = matchFace(family, bold, italic, codepoint);
    return fallback ? fallback : face;
}

// The glyph libass draws for a character of an "@" font: its vertical form, where the face has
// one, as HarfBuzz substitutes it.
FT_UInt verticalForm(FT_Face face, uint32_t codepoint)
{
    Faces& state = faces();
    const auto key = std::make_pair(face, codepoint);
    const auto known = state.verticalForms.find(key);
    if (known != state.verticalForms.end())
        return known->second;
    hb_font_t*& font = state.shapers[face];
    if (!font)
        font = hb_ft_font_create_referenced(face);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, &codepoint, 1, 0, 1);
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    const hb_feature_t features[] = {{HB_TAG('v', 'e', 'r', 't'), 1, 0, ~0u},
                                     {HB_TAG('v', 'k', 'n', 'a'), 1, 0, ~0u}};
    hb_shape(font, buffer, features, 2);
    unsigned int count = 0;
    const hb_glyph_info_t* shaped = hb_buffer_get_glyph_infos(buffer, &count);
    const FT_UInt index = count == 1 ? shaped[0].codepoint : FT_Get_Char_Index(face, codepoint);
    hb_buffer_destroy(buffer);
    state.verticalForms.emplace(key, index);
    return index;
}

// libass sizes a face so that its Windows ascent plus descent (else its ascender minus
// descender) spans the font size.
void verticalMetrics(FT_Face face, double& ascender, double& descender)
{
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        ascender = os2->usWinAscent;
        descender = os2->usWinDescent;
    } else {
        ascender = face->ascender;
        descender = -face->descender;
    }
}

size_t decodeUtf8(const char* text, size_t length, uint32_t& codepoint)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead >= 0x80 && lead < 0xC0)
        size = 1;
    size = std::min(size, length);
    codepoint = size == 1 ? lead : lead & (0xFF >> (size + 1));
    for (size_t i = 1; i < size; ++i)
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return size;
}

double numberAfter(const std::string& tag, size_t prefix)
{
    return std::strtod(tag.c_str() + prefix, nullptr);
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool isNumberStart(const std::string& tag, size_t at)
{
    return at < tag.size() && (std::isdigit(static_cast<unsigned char>(tag[at])) || tag[at] == '.');
}

bool isSignedNumberStart(const std::string& tag, size_t at)
{
    return isNumberStart(tag, at) || (at < tag.size() && tag[at] == '-' && isNumberStart(tag, at + 1));
}

// Index 1 and up as "&HBBGGRR&"; libass hands it back as the image's red, green and blue.
std::string colourOf(size_t index)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "&H%02X%02X%02X&", unsigned(index & 0xFF),
                  unsigned((index >> 8) & 0xFF), unsigned((index >> 16) & 0xFF));
    return buffer;
}

// A character's coverage, summed as mass and first moments about the frame's origin, in pixels.
// The renderer draws each outline at a fraction of a pixel and covers each pixel by the share
// of it the outline covers, so the centre of the coverage is the centre of the outline's area to
// a small fraction of a pixel.
struct Ink {
    double mass = 0, momentX = 0, momentY = 0;

    bool any() const { return mass > 0; }
    double centreX() const { return momentX / mass; }
    double centreY() const { return momentY / mass; }
};

void addCoverage(const ASS_Image& image, Ink& ink)
{
    for (int y = 0; y < image.h; ++y) {
        const unsigned char* row = image.bitmap + ptrdiff_t(y) * image.stride;
        double rowMass = 0, rowMoment = 0;
        for (int x = 0; x < image.w; ++x) {
            rowMass += row[x];
            rowMoment += row[x] * (x + 0.5);
        }
        ink.mass += rowMass;
        ink.momentX += rowMoment + rowMass * image.dst_x;
        ink.momentY += rowMass * (image.dst_y + y + 0.5);
    }
}

// The centre of an outline's area, from its contours as FreeType walks them, curves as short
// chords; in the outline's units, y up. False for an outline without area.
struct AreaMoments {
    double lastX = 0, lastY = 0;
    double twiceArea = 0, momentX = 0, momentY = 0;

    void chord(double x, double y)
    {
        const double cross = lastX * y - x * lastY;
        twiceArea += cross;
        momentX += (lastX + x) * cross;
        momentY += (lastY + y) * cross;
        lastX = x;
        lastY = y;
    }
    void conic(const FT_Vector& control, const FT_Vector& to)
    {
        const double fromX = lastX, fromY = lastY;
        for (int i = 1; i <= kChordsPerCurve; ++i) {
            const double t = double(i) / kChordsPerCurve, u = 1 - t;
            chord(u * u * fromX + 2 * u * t * control.x + t * t * to.x,
                  u * u * fromY + 2 * u * t * control.y + t * t * to.y);
        }
    }
    void cubic(const FT_Vector& first, const FT_Vector& second, const FT_Vector& to)
    {
        const double fromX = lastX, fromY = lastY;
        for (int i = 1; i <= kChordsPerCurve; ++i) {
            const double t = double(i) / kChordsPerCurve, u = 1 - t;
            chord(u * u * u * fromX + 3 * u * u * t * first.x + 3 * u * t * t * second.x
                      + t * t * t * to.x,
                  u * u * u * fromY + 3 * u * u * t * first.y + 3 * u * t * t * second.y
                      + t * t * t * to.y);
        }
    }

    static constexpr int kChordsPerCurve = 16;
};

bool areaCentre(FT_Outline& outline, double& x, double& y)
{
    FT_Outline_Funcs walk {};
    walk.move_to = [](const FT_Vector* to, void* user) {
        auto* moments = static_cast<AreaMoments*>(user);
        moments->lastX = to->x;
        moments->lastY = to->y;
        return 0;
    };
    walk.line_to = [](const FT_Vector* to, void* user) {
        static_cast<AreaMoments*>(user)->chord(to->x, to->y);
        return 0;
    };
    walk.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
        static_cast<AreaMoments*>(user)->conic(*control, *to);
        return 0;
    };
    walk.cubic_to = [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to,
                       void* user) {
        static_cast<AreaMoments*>(user)->cubic(*first, *second, *to);
        return 0;
    };
    AreaMoments moments;
    if (FT_Outline_Decompose(&outline, &walk, &moments) != 0 || moments.twiceArea == 0)
        return false;
    x = moments.momentX / (3 * moments.twiceArea);
    y = moments.momentY / (3 * moments.twiceArea);
    return true;
}

// Where a point of a glyph's outline (font units, y up) lies about its pen, y down. libass turns
// the characters of an "@" font from U+02F1 up a quarter turn clockwise about a point set by
// the vertical advance and the typographic descender.
void aboutPen(FT_Face face, const FT_Glyph_Metrics& metrics, bool turned, double& x, double& y)
{
    if (!turned) {
        y = -y;
        return;
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const double descender = os2 ? os2->sTypoDescender : 0;
    const double upright = x;
    x = metrics.vertAdvance + descender - y;
    y = -descender - upright;
}

// A glyph's outline box around its pen, y down, and its advance, in font units; a turned
// glyph advances by the vertical advance.
struct OutlineBox {
    double left = 0, top = 0, right = 0, bottom = 0, advance = 0;
};

OutlineBox outlineBox(FT_Face face, const FT_Glyph_Metrics& metrics, bool turned)
{
    double lowX = metrics.horiBearingX, lowY = metrics.horiBearingY - metrics.height;
    double highX = metrics.horiBearingX + metrics.width, highY = metrics.horiBearingY;
    aboutPen(face, metrics, turned, lowX, lowY);
    aboutPen(face, metrics, turned, highX, highY);
    OutlineBox box;
    box.left = std::min(lowX, highX);
    box.right = std::max(lowX, highX);
    box.top = std::min(lowY, highY);
    box.bottom = std::max(lowY, highY);
    box.advance = turned ? metrics.vertAdvance : metrics.horiAdvance;
    return box;
}

// A line's own frame, x along it and y down across it, turned as the line is drawn: \frz turns
// a line counter-clockwise on screen.
class LineTurn
{
public:
    explicit LineTurn(double degrees)
        : m_cos(std::cos(degrees * M_PI / 180.0))
        , m_sin(std::sin(degrees * M_PI / 180.0))
    {
    }

    double screenX(double along, double across) const { return along * m_cos + across * m_sin; }
    double screenY(double along, double across) const { return across * m_cos - along * m_sin; }
    double along(double x, double y) const { return x * m_cos - y * m_sin; }
    double across(double x, double y) const { return x * m_sin + y * m_cos; }

    // The box on screen that holds a box of the line's frame.
    void screenBox(double left, double top, double right, double bottom, double& screenLeft,
                   double& screenTop, double& screenRight, double& screenBottom) const
    {
        const double xs[] = {screenX(left, top), screenX(right, top), screenX(left, bottom),
                             screenX(right, bottom)};
        const double ys[] = {screenY(left, top), screenY(right, top), screenY(left, bottom),
                             screenY(right, bottom)};
        screenLeft = *std::min_element(std::begin(xs), std::end(xs));
        screenRight = *std::max_element(std::begin(xs), std::end(xs));
        screenTop = *std::min_element(std::begin(ys), std::end(ys));
        screenBottom = *std::max_element(std::begin(ys), std::end(ys));
    }

private:
    double m_cos;
    double m_sin;
};

int32_t to64(double pixels)
{
    return int32_t(std::lround(pixels * 64.0));
}

// A glyph starts a new line when its pen lies more than half a line across the direction the
// line runs from the pen before: a turned line runs down the frame.
bool offLine(const zorvue_csri_glyph& glyph, const zorvue_csri_glyph& previous, double angle)
{
    const LineTurn turn(angle);
    const double across = turn.across(glyph.penX - previous.penX, glyph.penY - previous.penY);
    return std::abs(across) > (glyph.ascent + glyph.descent) / 2;
}

// The renderer sets the glyphs of a line on one baseline. Measured from ink, which the renderer
// draws at steps of a fraction of a pixel, their pens lie that much apart across the line;
// each takes the line's mean across it, so that a line is one baseline to the 1/64 pixel. A line
// whose pens lie a pixel or more apart across it (sheared, or turned about another axis) keeps
// them as they are.
void shareBaseline(zorvue_csri_glyph* first, zorvue_csri_glyph* end, double angle)
{
    if (end - first < 2)
        return;
    const LineTurn turn(angle);
    double sum = 0, lowest = 0, highest = 0;
    for (const zorvue_csri_glyph* glyph = first; glyph != end; ++glyph) {
        const double across = turn.across(glyph->penX, glyph->penY);
        lowest = glyph == first ? across : std::min(lowest, across);
        highest = glyph == first ? across : std::max(highest, across);
        sum += across;
    }
    if (highest - lowest >= 64)
        return;
    const double baseline = sum / double(end - first);
    for (zorvue_csri_glyph* glyph = first; glyph != end; ++glyph) {
        const double along = turn.along(glyph->penX, glyph->penY);
        glyph->penX = int32_t(std::lround(turn.screenX(along, baseline)));
        glyph->penY = int32_t(std::lround(turn.screenY(along, baseline)));
    }
}

} // namespace

GlyphReport::GlyphReport(ASS_Library* library, ASS_Track* track)
{
    m_track = ass_new_track(library);
    if (!m_track)
        return;
    // A copy of the header, the styles and the events: only the event texts change.
    m_track->PlayResX = track->PlayResX;
    m_track->PlayResY = track->PlayResY;
    m_track->WrapStyle = track->WrapStyle;
    m_track->ScaledBorderAndShadow = track->ScaledBorderAndShadow;
    m_track->Kerning = track->Kerning;
    m_track->YCbCrMatrix = track->YCbCrMatrix;
    m_track->LayoutResX = track->LayoutResX;
    m_track->LayoutResY = track->LayoutResY;
    m_track->track_type = track->track_type;
    m_playResY = track->PlayResY > 0 ? track->PlayResY : 288;
    // A new track starts with a fallback style of its own; the copy takes the original's.
    for (int i = 0; i < m_track->n_styles; ++i)
        ass_free_style(m_track, i);
    m_track->n_styles = 0;
    for (int i = 0; i < track->n_styles; ++i) {
        const int id = ass_alloc_style(m_track);
        ASS_Style& style = m_track->styles[id];
        style = track->styles[i];
        style.Name = strdup(track->styles[i].Name ? track->styles[i].Name : "");
        style.FontName = strdup(track->styles[i].FontName ? track->styles[i].FontName : "");
    }
    m_track->default_style = track->default_style;
    for (int i = 0; i < track->n_events; ++i) {
        const int id = ass_alloc_event(m_track);
        ASS_Event& event = m_track->events[id];
        event = track->events[i];
        event.render_priv = nullptr;
        event.Name = strdup(track->events[i].Name ? track->events[i].Name : "");
        event.Effect = strdup(track->events[i].Effect ? track->events[i].Effect : "");
        event.Text = nullptr;
        colourEvent(id, track->events[i].Text);
    }
}

GlyphReport::~GlyphReport()
{
    if (m_track)
        ass_free_track(m_track);
}

void GlyphReport::colourEvent(int id, const char* sourceText)
{
    ASS_Event& event = m_track->events[id];
    const std::string text = sourceText ? sourceText : "";
    Font font = styleFont(event.Style);
    bool drawing = false;
    bool pendingBreak = false;
    std::string coloured;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t end = text.find('}', i);
            end = end == std::string::npos ? text.size() : end + 1;
            const std::string block = text.substr(i, end - i);
            applyTags(block, event.Style, font, drawing);
            coloured += block;
            i = end;
            continue;
        }
        if (text[i] == '\\' && i + 1 < text.size()
            && (text[i + 1] == 'N' || text[i + 1] == 'n' || text[i + 1] == 'h')) {
            pendingBreak = pendingBreak || text[i + 1] == 'N';
            coloured.append(text, i, 2);
            i += 2;
            continue;
        }
        uint32_t codepoint = 0;
        const size_t size = decodeUtf8(text.c_str() + i, text.size() - i, codepoint);
        if (!drawing && codepoint > 0x20) {
            m_characters.push_back({id, codepoint, pendingBreak, font});
            pendingBreak = false;
            const std::string colour = colourOf(m_characters.size());
            coloured += "{\\1c" + colour + "\\2c" + colour + "\\1a&H00&\\2a&H00&}";
        }
        coloured.append(text, i, size);
        i += size;
    }
    event.Text = strdup(coloured.c_str());
}

GlyphReport::Font GlyphReport::styleFont(int index) const
{
    Font font;
    if (index < 0 || index >= m_track->n_styles)
        return font;
    const ASS_Style& style = m_track->styles[index];
    font.family = style.FontName ? style.FontName : "";
    font.size = style.FontSize;
    font.scaleX = style.ScaleX;
    font.scaleY = style.ScaleY;
    font.spacing = style.Spacing;
    font.angle = style.Angle;
    font.bold = style.Bold == 1 || style.Bold == -1 || style.Bold >= 700;
    font.italic = style.Italic != 0;
    return font;
}

// The tags of one override block that change the font or start a drawing. Tags inside a
// transform are skipped: their values are not in force from the start.
void GlyphReport::applyTags(const std::string& block, int eventStyle, Font& font,
                            bool& drawing) const
{
    size_t at = block.find('\\');
    while (at != std::string::npos) {
        size_t end = block.find_first_of("\\}", at + 1);
        if (block.compare(at + 1, 2, "t(") == 0) {
            const size_t close = block.find(')', at);
            end = close == std::string::npos ? std::string::npos : block.find_first_of("\\}", close);
        }
        const std::string tag = block.substr(at + 1, end == std::string::npos ? std::string::npos
                                                                              : end - at - 1);
        if (startsWith(tag, "fscx") && isNumberStart(tag, 4))
            font.scaleX = numberAfter(tag, 4) / 100.0;
        else if (startsWith(tag, "fscy") && isNumberStart(tag, 4))
            font.scaleY = numberAfter(tag, 4) / 100.0;
        else if (startsWith(tag, "fsp"))
            font.spacing = numberAfter(tag, 3);
        else if (startsWith(tag, "frz") && isSignedNumberStart(tag, 3))
            font.angle = numberAfter(tag, 3);
        else if (startsWith(tag, "fr") && isSignedNumberStart(tag, 2))
            font.angle = numberAfter(tag, 2);
        else if (startsWith(tag, "fs") && isNumberStart(tag, 2))
            font.size = numberAfter(tag, 2);
        else if (startsWith(tag, "fn"))
            font.family = tag.substr(2).empty() ? styleFont(eventStyle).family : tag.substr(2);
        else if (startsWith(tag, "b") && isNumberStart(tag, 1)) {
            const int weight = int(numberAfter(tag, 1));
            font.bold = weight == 1 || weight >= 700;
        } else if (startsWith(tag, "i") && isNumberStart(tag, 1))
            font.italic = numberAfter(tag, 1) != 0;
        else if (startsWith(tag, "r"))
            font = styleFont(tag.size() > 1 ? styleNamed(tag.substr(1), eventStyle) : eventStyle);
        else if (startsWith(tag, "p") && isNumberStart(tag, 1))
            drawing = numberAfter(tag, 1) > 0;
        at = end == std::string::npos || block[end] == '}' ? std::string::npos : end;
    }
}

int GlyphReport::styleNamed(const std::string& name, int fallback) const
{
    for (int i = 0; i < m_track->n_styles; ++i) {
        if (m_track->styles[i].Name && name == m_track->styles[i].Name)
            return i;
    }
    return fallback;
}

std::vector<zorvue_csri_glyph> GlyphReport::measure(ASS_Renderer* renderer, long long ms,
                                                    int frameHeight)
{
    std::vector<zorvue_csri_glyph> glyphs;
    if (!m_track)
        return glyphs;
    std::vector<Ink> inks(m_characters.size());
    for (const ASS_Image* image = ass_render_frame(renderer, m_track, ms, nullptr); image;
         image = image->next) {
        if (image->type != ASS_Image::IMAGE_TYPE_CHARACTER)
            continue;
        const size_t index = ((image->color >> 24) << 16) | (((image->color >> 16) & 0xFF) << 8)
            | ((image->color >> 8) & 0xFF);
        if (index == 0 || index > inks.size())
            continue;
        addCoverage(*image, inks[index - 1]);
    }

    const double fontScale = double(frameHeight) / m_playResY;
    const zorvue_csri_glyph* previous = nullptr;
    size_t rowStart = 0;
    int rowEvent = -1;
    double rowAngle = 0;
    for (size_t i = 0; i < m_characters.size(); ++i) {
        const Character& character = m_characters[i];
        const ASS_Event& event = m_track->events[character.event];
        if (ms < event.Start || ms >= event.Start + event.Duration)
            continue;
        const bool vertical = !character.font.family.empty() && character.font.family[0] == '@';
        const std::string family = vertical ? character.font.family.substr(1) : character.font.family;
        FT_Face face = faceFor(family, character.font.bold, character.font.italic, character.codepoint);
        zorvue_csri_glyph glyph {};
        glyph.codepoint = character.codepoint;
        // About the pen, in pixels, y down, as the line runs: the outline's box and the centre
        // of its area.
        double left = 0, top = 0, right = 0, bottom = 0, centreX = 0, centreY = 0;
        if (face) {
            double ascender = 0, descender = 0;
            verticalMetrics(face, ascender, descender);
            const double unit = character.font.size * fontScale / std::max(1.0, ascender + descender);
            const double unitX = unit * character.font.scaleX;
            const double unitY = unit * character.font.scaleY;
            glyph.family = face->family_name;
            glyph.ascender = face->ascender;
            glyph.descender = face->descender;
            glyph.unitsPerEm = face->units_per_EM;
            glyph.ascent = to64(ascender * unitY);
            glyph.descent = to64(descender * unitY);
            const FT_UInt index = vertical ? verticalForm(face, character.codepoint)
                                           : FT_Get_Char_Index(face, character.codepoint);
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
                const bool turned = vertical && character.codepoint >= kFirstTurned;
                const FT_Glyph_Metrics& metrics = face->glyph->metrics;
                const OutlineBox box = outlineBox(face, metrics, turned);
                left = box.left * unitX;
                top = box.top * unitY;
                right = box.right * unitX;
                bottom = box.bottom * unitY;
                double x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
                if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE
                    && areaCentre(face->glyph->outline, x, y))
                    aboutPen(face, metrics, turned, x, y);
                centreX = x * unitX;
                centreY = y * unitY;
                glyph.skip = box.advance == 0;
                glyph.advance = box.advance == 0
                    ? 0
                    : to64(box.advance * unitX + character.font.spacing * fontScale);
            }
        }
        const LineTurn turn(character.font.angle);
        double screenLeft = 0, screenTop = 0, screenRight = 0, screenBottom = 0;
        turn.screenBox(left, top, right, bottom, screenLeft, screenTop, screenRight, screenBottom);
        glyph.bboxLeft = to64(screenLeft);
        glyph.bboxTop = to64(screenTop);
        glyph.bboxRight = to64(screenRight);
        glyph.bboxBottom = to64(screenBottom);
        const Ink& ink = inks[i];
        if (ink.any()) {
            glyph.penX = to64(ink.centreX() - turn.screenX(centreX, centreY));
            glyph.penY = to64(ink.centreY() - turn.screenY(centreX, centreY));
        } else if (previous) {
            glyph.penX = previous->penX + to64(turn.screenX(previous->advance / 64.0, 0));
            glyph.penY = previous->penY + to64(turn.screenY(previous->advance / 64.0, 0));
        }
        glyph.lineBreak = character.breakBefore
            || (previous && offLine(glyph, *previous, character.font.angle));
        if (glyph.lineBreak || character.event != rowEvent || character.font.angle != rowAngle) {
            shareBaseline(glyphs.data() + rowStart, glyphs.data() + glyphs.size(), rowAngle);
            rowStart = glyphs.size();
            rowEvent = character.event;
            rowAngle = character.font.angle;
        }
        glyphs.push_back(glyph);
        previous = &glyphs.back();
    }
    shareBaseline(glyphs.data() + rowStart, glyphs.data() + glyphs.size(), rowAngle);
    return glyphs;
}
