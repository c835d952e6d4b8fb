/*
 * Renders characters with QPainter on first use, packs them into textures and then draws text as
 * textured quads. print sets up the GL state and runs drawText five times; drawText asks glyph for
 * each character, and glyph either finds it in the cache or paints it and stores it through
 * placeGlyph and addTexture. Cached glyphs and textures are kept until the destructor, across font
 * changes too.
 */
#include "ass/gltextrenderer.h"

#include "ass/gldrawer.h"

#include <QDebug>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr int kGlyphTextureSize = 512;

// Code points, so that a surrogate pair stays one glyph.
QStringList characters(const QString& text)
{
    QStringList result;
    for (int i = 0; i < text.size(); ++i) {
        // A high surrogate takes the unit after it along; one at the very end of the text stands
        // alone.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        result.append(text.mid(i, length));
        i += length - 1;
    }
    return result;
}

} // namespace

GLTextRenderer::GLTextRenderer() : m_font(QStringLiteral("Sans"), 10) {}

// Deleting textures needs a current context, so destroy the renderer while the context that holds
// them is current.
GLTextRenderer::~GLTextRenderer()
{
    if (!GLDrawer::hasCurrentContext())
        return;
    for (const GlyphTexture& texture : m_textures)
        glDeleteTextures(1, &texture.name);
}

// The cache needs no clearing, because its keys include the font key. Going back to an earlier
// font finds its glyphs again.
void GLTextRenderer::setFont(const QFont& font)
{
    m_font = font;
}

void GLTextRenderer::setColour(const QColor& colour)
{
    m_colour[0] = float(colour.redF());
    m_colour[1] = float(colour.greenF());
    m_colour[2] = float(colour.blueF());
    m_colour[3] = float(colour.alphaF());
}

// Adds up single-character advances just as drawText does, so the width matches what is printed.
// The outline's extra pixel on each side is not counted. It needs no GL context, and empty text
// gives 0 by 0.
QSize GLTextRenderer::measure(const QString& text) const
{
    const QFontMetrics metrics(m_font);
    QSize size(0, 0);
    for (const QString& character : characters(text)) {
        size.rwidth() += metrics.horizontalAdvance(character);
        size.setHeight(std::max(size.height(), metrics.height()));
    }
    return size;
}

bool GLTextRenderer::addTexture()
{
    if (m_textureSize == 0) {
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        // Capped at 512 and never below 64: a limit of 2048 gives 512, and a query that leaves 0
        // gives 64. The size is settled once, as placeGlyph assumes it for whichever texture it
        // fills.
        m_textureSize = std::min(kGlyphTextureSize, std::max(int(maxSize), 64));
    }
    // Clears errors left by earlier GL calls, so that the check below reports on this allocation
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    GlyphTexture texture;
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    // Glyphs are packed without gaps and drawn at one texel per pixel; linear filtering could
    // blend in a neighbour's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // Reserves storage without data. The contents are undefined until placeGlyph uploads into
    // them, and texture rectangles cover just the uploaded parts.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_textureSize, m_textureSize, 0, GL_ALPHA,
                 GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR) {
        qDebug() << "Internal OpenGL text renderer error: Could not allocate text texture";
        glDeleteTextures(1, &texture.name);
        return false;
    }
    m_textures.push_back(texture);
    return true;
}

// Fills the newest texture row by row, left to right; a row is as tall as its tallest glyph. Needs
// at least one texture. False means the glyph does not fit, and glyph then tries again with a
// fresh texture.
bool GLTextRenderer::placeGlyph(const QImage& image, Glyph& glyph)
{
    if (image.width() > m_textureSize || image.height() > m_textureSize)
        return false;
    GlyphTexture& texture = m_textures.back();
    // With size 512 and nextX at 500, a glyph 20 wide would end at 520, so it starts a new row
    // below the present one.
    if (texture.nextX + image.width() > m_textureSize) {
        texture.rowTop += texture.rowHeight;
        texture.nextX = 0;
        texture.rowHeight = 0;
    }
    if (texture.rowTop + image.height() > m_textureSize)
        return false;
    glBindTexture(GL_TEXTURE_2D, texture.name);
    // RGBA rows are a multiple of 4 bytes long, so this alignment matches the image with no
    // padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, texture.nextX, texture.rowTop, image.width(),
                    image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.constBits());
    const float size = float(m_textureSize);
    glyph.texture = texture.name;
    // Texture coordinates are fractions of the side: a 64 pixel wide glyph at x = 128 in a 512
    // texture gets left 0.25 and width 0.125.
    glyph.texRect = QRectF(texture.nextX / size, texture.rowTop / size, image.width() / size,
                           image.height() / size);
    texture.nextX += image.width();
    texture.rowHeight = std::max(texture.rowHeight, image.height());
    return true;
}

// The reference points into the hash and may become invalid at the next insertion, so use it
// before asking for another glyph.
const GLTextRenderer::Glyph& GLTextRenderer::glyph(const QString& character)
{
    const auto key = qMakePair(character, m_font.key());
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end())
        return *found;

    const QFontMetrics metrics(m_font);
    Glyph glyph;
    glyph.width = metrics.horizontalAdvance(character);
    glyph.height = metrics.height();
    // A character without advance gets no image but is still cached, with texture 0.
    if (glyph.width > 0 && glyph.height > 0) {
        // White with the coverage as alpha, so the current colour tints it.
        QImage image(glyph.width, glyph.height, QImage::Format_RGBA8888);
        // Clear white rather than clear black keeps the colour channels white at soft edges, so
        // tinting does not darken them.
        image.fill(QColor(255, 255, 255, 0));
        QPainter painter(&image);
        painter.setFont(m_font);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), character);
        painter.end();
        // The emptiness test must come first, because placeGlyph takes the last texture
        // unconditionally. If both attempts fail, the glyph is cached with texture 0 and is not
        // tried again.
        const bool placed = (!m_textures.empty() && placeGlyph(image, glyph))
                            || (addTexture() && placeGlyph(image, glyph));
        if (!placed)
            glyph.texture = 0;
    }
    return *m_glyphs.insert(key, glyph);
}

void GLTextRenderer::drawText(const QString& text, int x, int y)
{
    int left = x;
    for (const QString& character : characters(text)) {
        const Glyph& cached = glyph(character);
        if (cached.texture != 0) {
            const QRectF& t = cached.texRect;
            const float right = float(left + cached.width);
            const float bottom = float(y + cached.height);
            const float vertices[] = {float(left), float(y), right, float(y),
                                      right, bottom, float(left), bottom};
            const float coords[] = {float(t.left()), float(t.top()), float(t.right()),
                                    float(t.top()), float(t.right()), float(t.bottom()),
                                    float(t.left()), float(t.bottom())};
            // Bound right before drawing, since glyph may have bound another texture while
            // uploading.
            glBindTexture(GL_TEXTURE_2D, cached.texture);
            glVertexPointer(2, GL_FLOAT, 0, vertices);
            glTexCoordPointer(2, GL_FLOAT, 0, coords);
            glDrawArrays(GL_QUADS, 0, 4);
        }
        // Advances even for a character without a texture, so the spacing agrees with measure.
        left += cached.width;
    }
}

void GLTextRenderer::print(const QString& text, int x, int y)
{
    if (text.isEmpty() || !GLDrawer::hasCurrentContext())
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    // Multiplies the white texels by the current colour, leaving the glyph's coverage to scale the
    // alpha.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    // The outline is the text in black, shifted one pixel in four directions. The coloured text
    // must come last to cover the middle.
    glColor4f(0.f, 0.f, 0.f, 1.f);
    drawText(text, x - 1, y);
    drawText(text, x + 1, y);
    drawText(text, x, y - 1);
    drawText(text, x, y + 1);
    glColor4f(m_colour[0], m_colour[1], m_colour[2], m_colour[3]);
    drawText(text, x, y);

    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}
