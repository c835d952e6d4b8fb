#pragma once
// Writes a Blu-ray presentation-graphics stream (".sup"): events of prepared index images are
// grouped into epochs and written as display sets stamped on the 90 kHz clock.

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <array>
#include <deque>
#include <memory>

class PgsWriter {
public:
    struct Rect {
        qint32 x = 0;
        qint32 y = 0;
        qint32 width = 0;
        qint32 height = 0;

        bool operator==(const Rect& other) const
        {
            return x == other.x && y == other.y && width == other.width
                && height == other.height;
        }
        bool operator!=(const Rect& other) const { return !(*this == other); }

        bool isEmpty() const { return width <= 0 || height <= 0; }
        qint64 area() const { return qint64(width) * height; }
        // The bounding box of both; an empty rectangle adds nothing.
        Rect united(const Rect& other) const;
        bool contains(const Rect& inner) const;
    };

    // Words packed red | green << 8 | blue << 16 | alpha << 24; word 0 is transparent.
    using Palette = std::array<quint32, 256>;

    static constexpr int MaxEpochObjects = 64;

    // Null when the file cannot be opened; the reason goes to the log.
    static std::unique_ptr<PgsWriter> open(const QString& path, int width, int height, int fpsNum,
                                           int fpsDen);
    // A writer that is not closed leaves no file behind.
    ~PgsWriter();

    // `indexImage` is the whole frame, one byte a pixel, row stride = frame width; it and the
    // palette are only read during the call. Two objects are put bottom first in place.
    void addEvent(const quint8* indexImage, int objectCount, Rect objects[2],
                  const Palette& palette, int startFrame, int endFrame);
    // Writes the open epoch and commits the file; false when the file could not be written.
    bool close();

    // The run-length code of the rectangle's pixels, rows ending with 0x00 0x00.
    static QByteArray encodeRle(const quint8* indexImage, int frameWidth, int frameHeight,
                                const Rect& rect);
    // At most two windows covering every rectangle with the smallest total area, bottom first.
    static QVector<Rect> findWindows(QVector<Rect> rects);
    // The PDS entries (id, Y, Cr, Cb, alpha) of the palette; `sd` chooses BT.601 over BT.709.
    static QByteArray paletteEntries(const Palette& palette, bool sd);
    static quint8 frameRateCode(int fpsNum, int fpsDen);

private:
    struct Event {
        int startFrame = 0;
        int endFrame = 0;
        int objectCount = 0;
        Rect objects[2];
        QByteArray rle[2];
        Palette palette{};
    };

    PgsWriter(int width, int height, int fpsNum, int fpsDen);

    qint64 presentationTime(int frame) const;
    void flushEpoch();
    void writeDisplaySet(const Event& event, bool first);
    void writeEpochEnd();
    void writeObject(qint64 pts, qint64 dts, int objectId, const Rect& rect,
                     const QByteArray& rle);
    void writeSegment(quint8 type, qint64 pts, qint64 dts, const QByteArray& payload);
    QByteArray compositionHeader(quint8 state, int objectCount) const;
    QByteArray windowDefinition() const;

    QSaveFile m_file;
    bool m_writeFailed = false;
    int m_width;
    int m_height;
    bool m_sd;
    double m_ticksPerFrame;
    quint8 m_frameRateCode;
    qint64 m_planeClearTime;
    bool m_epochOpen = false;
    quint16 m_compositionNumber = 0;
    int m_lastQueuedEnd = -2;
    int m_lastWrittenEnd = -2;
    int m_epochObjectCount = 0;
    int m_layoutCounter = 0;
    int m_objectIdBase = 0;
    qint64 m_lastEndPts = 0;
    qint64 m_lastWindowTime = 0;
    QVector<Rect> m_windows;
    std::deque<Event> m_queue;
};
