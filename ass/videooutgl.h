#pragma once
// Draws video frames of any size as a grid of power-of-two textures through one display list.
// Needs a compatibility-profile context current on the calling thread; without one every call
// does nothing.

#include <QVector>
#include <QtGlobal>

#include <functional>

class VideoOutGL
{
public:
    // BGRA pixels, 4 bytes each; rows pitch bytes apart.
    struct Frame {
        const uchar* data = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
        bool flipped = false;
    };

    struct Tile {
        unsigned texture = 0;
        qint64 sourceOffset = 0; // bytes into the frame data
        int sourceHeight = 0;
        int sourceWidth = 0;
        int textureWidth = 0;
        int textureHeight = 0;
        // The quad in frame pixels and the texture coordinates it shows.
        int left = 0, top = 0, right = 0, bottom = 0;
        float texLeft = 0.f, texTop = 0.f, texRight = 1.f, texBottom = 1.f;
    };

    // A limit above 0 caps the driver's maximum texture size, so that frames tile sooner.
    explicit VideoOutGL(int textureSizeLimit = 0);
    ~VideoOutGL();
    VideoOutGL(const VideoOutGL&) = delete;
    VideoOutGL& operator=(const VideoOutGL&) = delete;

    void uploadFrame(const Frame& frame);
    void render(int x, int y, int width, int height);

    int maxTextureSize() const { return m_maxTextureSize; }
    bool rectangularTextures() const { return m_rectangularTextures; }
    int internalFormat() const { return m_internalFormat; }
    const QVector<Tile>& tiles() const { return m_tiles; }

    // The tiles of a frame: adjacent tiles overlap by two source pixels and skip their outer
    // texel on shared edges, so linear filtering shows no seam. Source offsets follow the pitch.
    static QVector<Tile> tileLayout(int width, int height, int pitch, int bytesPerPixel,
                                    int maxTextureSize, bool rectangularTextures);
    // Halves the reported size while it is above 64 and fails the test.
    static int largestPassingSize(int reportedSize, const std::function<bool(int)>& passes);

private:
    void probeCapabilities();
    void setUp(int width, int height, int pitch, unsigned format, bool flipped);
    void compileDisplayList(int width, int height, bool flipped);
    void allocateTextures(unsigned format);
    void deleteTextures();

    const int m_textureSizeLimit;
    int m_maxTextureSize = 0;
    bool m_rectangularTextures = false;
    int m_internalFormat = 0;
    int m_frameWidth = -1;
    int m_frameHeight = -1;
    int m_framePitch = -1;
    unsigned m_frameFormat = 0;
    bool m_frameFlipped = false;
    QVector<unsigned> m_textureNames;
    QVector<Tile> m_tiles;
    unsigned m_displayList = 0;
};
