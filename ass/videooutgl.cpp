/*
 * Splits a BGRA frame into tiles, keeps one OpenGL texture per tile and draws them through a
 * single precompiled display list. An upload first runs the setup, which returns at once while
 * size, pitch, format and orientation are unchanged; otherwise it probes the driver, frees the old
 * objects, computes the tiles, compiles the list and allocates the textures. The pixels then go
 * into the textures, and a render replays the list, showing whatever was uploaded last. An upload
 * must therefore come before the first render. The tile array ties it together: its texture names,
 * quads and source offsets have to match both list and textures.
 */
#include "ass/videooutgl.h"

#include "ass/gldrawer.h"

#include <QDebug>

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr int kSmallestTextureSize = 64;

// Gives 1 for values up to 1, and a power of two is returned unchanged: 1024 stays 1024, 1080
// becomes 2048. The doubling would overflow an int for values above 2^30.
int nextPowerOfTwo(int value)
{
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

bool testTexture(int width, int height, GLint format)
{
    // A proxy target makes the driver judge size and format without allocating anything. If it
    // refuses, the level's properties read back as 0, which is what the return value tests.
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    GLint components = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_COMPONENTS, &components);
    // Drains errors raised by the probe, so that the check in compileDisplayList doesn't report
    // them as its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    qDebug() << "video/out/gl" << "VideoOutGL::TestTexture: " << width << "x" << height;
    return components != 0;
}

} // namespace

VideoOutGL::VideoOutGL(int textureSizeLimit) : m_textureSizeLimit(textureSizeLimit) {}

VideoOutGL::~VideoOutGL()
{
    // Deleting GL names needs a current context, so nothing is deleted without one.
    if (GLDrawer::hasCurrentContext())
        deleteTextures();
}

int VideoOutGL::largestPassingSize(int reportedSize, const std::function<bool(int)>& passes)
{
    // Works by halving: if 16384 and 8192 fail and 4096 passes, the result is 4096. A size that is
    // no power of two can end below 64, as 100 gives 50, but the result stays positive.
    int size = std::max(reportedSize, kSmallestTextureSize);
    while (size > kSmallestTextureSize && !passes(size))
        size /= 2;
    return size;
}

void VideoOutGL::probeCapabilities()
{
    // A nonzero size marks the probe as done. largestPassingSize can't return 0, so the driver is
    // asked once per object.
    if (m_maxTextureSize != 0)
        return;
    if (testTexture(64, 64, GL_RGBA8))
        m_internalFormat = GL_RGBA8;
    else if (testTexture(64, 64, GL_RGBA))
        m_internalFormat = GL_RGBA;
    else
        qDebug() << "video/out/gl" << "Could not create a 64x64 RGB texture in any format.";

    GLint reported = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &reported);
    if (m_textureSizeLimit > 0)
        reported = std::min(reported, GLint(m_textureSizeLimit));
    const GLint format = m_internalFormat;
    m_maxTextureSize = largestPassingSize(reported, [format](int size) {
        return testTexture(size, size, format);
    });
    qDebug() << "video/out/gl" << "Maximum texture size is " << m_maxTextureSize << "x"
             << m_maxTextureSize;
    // Asks for a 2:1 texture at the largest size. If the driver refuses it, tileLayout makes each
    // tile square.
    m_rectangularTextures = testTexture(m_maxTextureSize, m_maxTextureSize / 2, format);
}

QVector<VideoOutGL::Tile> VideoOutGL::tileLayout(int width, int height, int pitch,
                                                 int bytesPerPixel, int maxTextureSize,
                                                 bool rectangularTextures)
{
    QVector<Tile> tiles;
    if (width <= 0 || height <= 0)
        return tiles;
    const int maxSize = std::max(maxTextureSize, kSmallestTextureSize);
    // Neighbouring tiles start two pixels less than a texture apart, which gives the overlap. For
    // 1920x1080 and a limit of 1024 the step is 1022, so there are 2 columns and 2 rows.
    const int step = maxSize - 2;
    const int rows = (height + step - 1) / step;
    const int columns = (width + step - 1) / step;
    tiles.reserve(rows * columns);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const bool lastRow = i == rows - 1;
            const bool lastColumn = j == columns - 1;
            Tile tile;
            const int x0 = j * step;
            const int y0 = i * step;
            // In that example the second column starts at 1022 and holds the remaining 898 pixels;
            // the second row holds 58 lines, for which a 64-line texture is enough if rectangles
            // are allowed.
            tile.sourceWidth = std::min(width - x0, maxSize);
            tile.sourceHeight = std::min(height - y0, maxSize);
            // Computed in 64 bits, as the byte offset into a large frame can exceed an int.
            tile.sourceOffset = qint64(y0) * pitch + qint64(x0) * bytesPerPixel;
            tile.textureWidth = nextPowerOfTwo(tile.sourceWidth);
            tile.textureHeight = nextPowerOfTwo(tile.sourceHeight);
            if (!rectangularTextures)
                tile.textureWidth = tile.textureHeight =
                    std::max(tile.textureWidth, tile.textureHeight);
            tile.texLeft = j > 0 ? 1.f / tile.textureWidth : 0.f;
            tile.texTop = i > 0 ? 1.f / tile.textureHeight : 0.f;
            tile.texRight = lastColumn ? 1.f : 1.f - 1.f / tile.textureWidth;
            tile.texBottom = lastRow ? 1.f : 1.f - 1.f / tile.textureHeight;
            // Quads must shrink by the same texel as the texture coordinates, or the picture would
            // be stretched. With the 1024 limit the first column ends at 0 + 1024 - 1 = 1023 and
            // the second starts at 1022 + 1 = 1023, so they meet exactly.
            tile.left = x0 + (j > 0 ? 1 : 0);
            tile.top = y0 + (i > 0 ? 1 : 0);
            // The last column and row cover their whole texture, padding included: 1022 + 1024 =
            // 2046 for a width of 1920. The projection clips what lies beyond the frame.
            tile.right = x0 + tile.textureWidth - (lastColumn ? 0 : 1);
            tile.bottom = y0 + tile.textureHeight - (lastRow ? 0 : 1);
            tiles.append(tile);
        }
    }
    return tiles;
}

void VideoOutGL::deleteTextures()
{
    if (!m_textureNames.isEmpty()) {
        glDeleteTextures(GLsizei(m_textureNames.size()), m_textureNames.constData());
        glDeleteLists(m_displayList, 1);
    }
    m_textureNames.clear();
    m_tiles.clear();
    // Zero makes render do nothing until setUp has compiled a new list.
    m_displayList = 0;
}

void VideoOutGL::setUp(int width, int height, int pitch, unsigned format, bool flipped)
{
    // Pitch counts as well as size, because the source offsets of the tiles are derived from it.
    // The initial width of -1 makes the first valid frame differ.
    if (width == m_frameWidth && height == m_frameHeight && pitch == m_framePitch
        && format == m_frameFormat && flipped == m_frameFlipped)
        return;
    qDebug() << "video/out/gl" << "Video size: " << width << "x" << height;
    probeCapabilities();
    deleteTextures();
    m_frameWidth = width;
    m_frameHeight = height;
    m_framePitch = pitch;
    m_frameFormat = format;
    m_frameFlipped = flipped;

    m_tiles = tileLayout(width, height, pitch, 4, m_maxTextureSize, m_rectangularTextures);
    m_textureNames.resize(m_tiles.size());
    glGenTextures(GLsizei(m_textureNames.size()), m_textureNames.data());
    for (int t = 0; t < m_tiles.size(); ++t)
        m_tiles[t].texture = m_textureNames[t];

    // The list records texture names, so they must be generated first. The allocation has to stay
    // outside the list, or it would be recorded and repeated on every render.
    compileDisplayList(width, height, flipped);
    allocateTextures(format);
}

void VideoOutGL::compileDisplayList(int width, int height, bool flipped)
{
    m_displayList = glGenLists(1);
    glNewList(m_displayList, GL_COMPILE);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    // glClear ignores the viewport, so the area around the video is cleared too.
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glShadeModel(GL_FLAT);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Identity is loaded before the push, so the pop leaves an identity projection, not the
    // caller's.
    glPushMatrix();
    // Unflipped, y grows downwards and the first row of the data is at the top; flipped, it lands
    // at the bottom.
    if (flipped)
        glOrtho(0, width, 0, height, -1000, 1000);
    else
        glOrtho(0, width, height, 0, -1000, 1000);
    glEnable(GL_TEXTURE_2D);
    for (const Tile& tile : qAsConst(m_tiles)) {
        glBindTexture(GL_TEXTURE_2D, tile.texture);
        glColor4f(1.f, 1.f, 1.f, 1.f);
        glBegin(GL_QUADS);
        glTexCoord2f(tile.texLeft, tile.texTop);
        glVertex2i(tile.left, tile.top);
        glTexCoord2f(tile.texRight, tile.texTop);
        glVertex2i(tile.right, tile.top);
        glTexCoord2f(tile.texRight, tile.texBottom);
        glVertex2i(tile.right, tile.bottom);
        glTexCoord2f(tile.texLeft, tile.texBottom);
        glVertex2i(tile.left, tile.bottom);
        glEnd();
        // glGetError isn't stored in a list: it runs now, during compilation, and not on render.
        if (const GLenum error = glGetError(); error != GL_NO_ERROR)
            qDebug() << "video/out/gl" << "GL_QUADS" << error;
    }
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    glEndList();
}

void VideoOutGL::allocateTextures(unsigned format)
{
    for (const Tile& tile : qAsConst(m_tiles)) {
        qDebug() << "video/out/gl" << "Using texture size: " << tile.textureWidth << "x"
                 << tile.textureHeight;
        glBindTexture(GL_TEXTURE_2D, tile.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, m_internalFormat, tile.textureWidth, tile.textureHeight, 0,
                     format, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps. With level 0 alone the texture would be
        // incomplete and wouldn't be drawn.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    }
}

void VideoOutGL::uploadFrame(const Frame& frame)
{
    // The pitch must be a multiple of 4 because the row length below is given in pixels, not
    // bytes. Negative pitches fail the width test.
    if (frame.width <= 0 || frame.height <= 0 || !frame.data
        || qint64(frame.pitch) < qint64(frame.width) * 4 || frame.pitch % 4 != 0
        || !GLDrawer::hasCurrentContext())
        return;
    setUp(frame.width, frame.height, frame.pitch, GL_BGRA, frame.flipped);
    // Tiles are narrower than the frame, so GL must be told how far apart the source rows are. It
    // is reset to 0 afterwards, since later uploads elsewhere would inherit it.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, frame.pitch / 4);
    for (const Tile& tile : qAsConst(m_tiles)) {
        glBindTexture(GL_TEXTURE_2D, tile.texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tile.sourceWidth, tile.sourceHeight, GL_BGRA,
                        GL_UNSIGNED_BYTE, frame.data + tile.sourceOffset);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void VideoOutGL::render(int x, int y, int width, int height)
{
    if (m_displayList == 0 || !GLDrawer::hasCurrentContext())
        return;
    glViewport(x, y, width, height);
    glCallList(m_displayList);
    // The list leaves the projection matrix selected; this hands back an identity modelview matrix
    // as the current one.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
