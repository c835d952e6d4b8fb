#pragma once
// Draws text with a black one-pixel outline from glyphs cached in shared textures. Needs a
// compatibility-profile context current on the calling thread; without one it draws nothing.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPair>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

class GLTextRenderer
{
public:
    GLTextRenderer();
    ~GLTextRenderer();
    GLTextRenderer(const GLTextRenderer&) = delete;
    GLTextRenderer& operator=(const GLTextRenderer&) = delete;

    void setFont(const QFont& font);
    void setColour(const QColor& colour);
    // Total advance width and tallest glyph.
    QSize measure(const QString& text) const;
    // (x, y) is the top left of the text.
    void print(const QString& text, int x, int y);

private:
    struct Glyph {
        unsigned texture = 0;
        QRectF texRect;
        int width = 0;
        int height = 0;
    };
    struct GlyphTexture {
        unsigned name = 0;
        int nextX = 0;
        int rowTop = 0;
        int rowHeight = 0;
    };

    const Glyph& glyph(const QString& character);
    bool placeGlyph(const QImage& image, Glyph& glyph);
    bool addTexture();
    void drawText(const QString& text, int x, int y);

    QFont m_font;
    float m_colour[4] = {1.f, 1.f, 1.f, 1.f};
    int m_textureSize = 0;
    QHash<QPair<QString, QString>, Glyph> m_glyphs; // by character and font key
    std::vector<GlyphTexture> m_textures;
};
