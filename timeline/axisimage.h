#pragma once
// A waveform or spectrum picture of a whole medium as raw RGBA pixels in chunks at most 1024
// columns wide, loaded only while some panel shows it.

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QObject;
class QPainter;
class QRect;

class AxisImage {
public:
    AxisImage() = default;
    AxisImage(const AxisImage& other);
    AxisImage& operator=(const AxisImage& other);

    // Cuts the transparent rows above and below the picture and writes the rest, at the full
    // width, as "<base name>.raw" beside it. Touches no GUI object. Empty on any failure.
    static AxisImage create(const QString& pngPath, int width, int height);
    // The same off the calling thread; done runs on context's thread unless context is gone.
    static void createAsync(const QString& pngPath, int width, int height, QObject* context,
                            std::function<void(const AxisImage&)> done);

    bool setRawFile(const QString& path, int width, int height, bool findRows);

    bool isValid() const { return m_valid; }
    int width() const { return m_width; }
    int height() const;
    bool isEmpty() const { return m_chunks.isEmpty(); }
    bool hasRowRange() const { return m_firstRow != 0 || m_lastRow != 0; }
    int firstRow() const { return m_firstRow; }
    int lastRow() const { return m_lastRow; }
    int useCount() const { return m_useCount; }
    QString rawFile() const { return m_rawFile; }
    const QList<QImage>& chunks() const { return m_chunks; }

    void acquirePixels();
    void releasePixels();
    bool load();
    bool caleTrimHeight();
    void clear() { m_chunks.clear(); }

    AxisImage copy(int x, int y, int w, int h) const;
    void draw(QPainter* painter, const QRect& target) const;
    void invertPixels(QImage::InvertMode mode = QImage::InvertRgb);

    static constexpr int defaultChunkWidth = 1024;

private:
    int chunkCount() const;
    int chunkColumns(int index) const;

    int m_firstRow = 0;
    int m_lastRow = 0;
    int m_width = 0;
    int m_rawHeight = 0;
    int m_chunkWidth = defaultChunkWidth;
    int m_useCount = 0;
    bool m_valid = false;
    QString m_rawFile;
    QList<QImage> m_chunks;
};
