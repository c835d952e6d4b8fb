/*
 * Runs a script through the libass renderer and gathers the glyphs it reports into lines of boxes.
 * setContent loads the script and registers glyphHook, render or measure then makes the renderer
 * report to the hook, and lines() hands out what was gathered. layoutDocument drives that path for
 * one document and keeps a helper per thread, so that documents with the same header only swap
 * their event lines.
 */
#include "ass/assfonthelper.h"

#include "ass/csriwrapper.h"
#include "document/subctx_styles.h"
#include "formats/assparser.h"

#include <memory>

namespace {

AssRelocationOutput::GlyphBox boxOf(const zorvue_csri_glyph& glyph)
{
    AssRelocationOutput::GlyphBox box;
    box.codepoint = glyph.codepoint;
    box.x = glyph.penX;
    box.y = glyph.penY;
    box.left = glyph.bboxLeft;
    box.top = glyph.bboxTop;
    box.right = glyph.bboxRight;
    box.bottom = glyph.bboxBottom;
    box.ascent = glyph.ascent;
    box.descent = glyph.descent;
    box.advance = glyph.advance;
    return box;
}

// An ascender of 1900 and a descender of -500 at 2000 units per EM give 1.2. A face without an EM
// size counts as 1, which also keeps the division from zero.
double heightRatioOf(const zorvue_csri_glyph& glyph)
{
    if (glyph.unitsPerEm <= 0)
        return 1.0;
    return (double(glyph.ascender) - double(glyph.descender)) / double(glyph.unitsPerEm);
}

// The renderer of a thread's last measurement. The lines of a document share its header and
// styles, which libass then reads once rather than once per line.
struct ReusedRenderer {
    QString header; // the script before its first event line
    std::unique_ptr<AssFontHelper> helper;
};

ReusedRenderer& reusedRenderer()
{
    thread_local ReusedRenderer reused;
    return reused;
}

} // namespace

AssFontHelper::AssFontHelper(QObject* parent)
    : QObject(parent)
    , m_renderer(new CsriWrapper(0))
{
}

AssFontHelper::~AssFontHelper()
{
    if (m_renderer->isRunning()) {
        m_renderer->quit();
        m_renderer->wait();
    }
    // Deleted here, not later: the writer's thread that measures has no event loop.
    delete m_renderer;
}

bool AssFontHelper::setContent(const QString& assText)
{
    // The hook goes in once the text is accepted. The replaceEvents path of layoutDocument sets no
    // hook again and relies on this one.
    return m_renderer->setContent(assText) && m_renderer->setGlyphReport(&AssFontHelper::glyphHook, this);
}

void AssFontHelper::setSize(int width, int height)
{
    m_renderer->setSize(width, height);
}

QImage AssFontHelper::render(double seconds, const QImage& background)
{
    m_lines.clear();
    return m_renderer->render(seconds, background);
}

bool AssFontHelper::measure(double seconds)
{
    m_lines.clear();
    return m_renderer->reportGlyphs(seconds);
}

QList<AssRelocationOutput::LayoutItem> AssFontHelper::lines() const
{
    return m_lines;
}

void AssFontHelper::glyphHook(void* user, const zorvue_csri_glyph* glyphs, size_t count)
{
    auto* helper = static_cast<AssFontHelper*>(user);
    if (!helper)
        return;
    QList<AssRelocationOutput::LayoutItem>& lines = helper->m_lines;
    lines.clear();
    AssRelocationOutput::LayoutItem current;
    bool breakPending = true;
    for (size_t i = 0; i < count; ++i) {
        const zorvue_csri_glyph& glyph = glyphs[i];
        // Only remembered here, as the break may sit on a space or line feed that is skipped
        // below; the next visible glyph then starts the line.
        if (glyph.lineBreak)
            breakPending = true;
        if (glyph.codepoint == 0x20 || glyph.codepoint == 0x0A)
            continue;
        if (breakPending) {
            if (!current.boxes.isEmpty())
                lines.append(current);
            current = AssRelocationOutput::LayoutItem();
            breakPending = false;
        }
        AssRelocationOutput::GlyphBox box = boxOf(glyph);
        // A mark laid out on the glyph before shares its place: both take half its advance.
        if (box.advance == 0 && glyph.skip && !current.boxes.isEmpty()) {
            // With several marks the halving goes on from the mark before: a base advance of 640
            // with two marks ends as 320, 160 and 160.
            AssRelocationOutput::GlyphBox& previous = current.boxes.last();
            previous.advance /= 2;
            box.y = previous.y;
            box.advance = previous.advance;
        }
        if (current.boxes.isEmpty())
            current.heightRatio = heightRatioOf(glyph);
        current.boxes.append(box);
    }
    if (!current.boxes.isEmpty())
        lines.append(current);
    // First glyphs at y 1000, 1000 and 1400 give newRow true, false, true: a break that stays on
    // the baseline starts an item but no row.
    for (int i = 0; i < lines.size(); ++i)
        lines[i].newRow = i == 0 || lines[i].boxes.first().y != lines[i - 1].boxes.first().y;
}

QList<AssRelocationOutput::LayoutItem> AssFontHelper::layoutDocument(const SubCtx::SubtitleData& document,
                                                                     bool bilingual)
{
    QString text;
    AssParser().save(document, text, bilingual, false, 0, false, false);
    ReusedRenderer& reused = reusedRenderer();
    // Without an event line indexOf gives -1 and this becomes 0, which rules out the reuse below.
    // Otherwise the header keeps its final line feed and the rest begins at "Dialogue: ".
    const int eventsStart = text.indexOf(QLatin1String("\nDialogue: ")) + 1;
    const bool sameHeader = reused.helper && eventsStart > 0 && reused.header == text.leftRef(eventsStart);
    if (!sameHeader || !reused.helper->m_renderer->replaceEvents(text.mid(eventsStart))) {
        // Cleared before loading, so that a refused text leaves no header that a later call could
        // take for the loaded one.
        reused.header.clear();
        if (!reused.helper)
            reused.helper = std::make_unique<AssFontHelper>();
        if (!reused.helper->setContent(text))
            return {};
        reused.header = text.left(eventsStart);
    }
    const QSize size = SubCtx::playResSize(document);
    reused.helper->setSize(size.width(), size.height());
    reused.helper->measure(2.5);
    return reused.helper->lines();
}
