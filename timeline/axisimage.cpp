/*
 * Turns a PNG into a file of bare RGBA rows without its transparent top and bottom, and later
 * loads that file into image chunks for drawing. Creation decodes row by row through libpng and
 * falls back to Qt's reader for interlaced or fully transparent pictures; its result names the raw
 * file but holds no pixels. Pixels arrive with the first acquirePixels or a direct load, and go
 * with the last releasePixels. The row range steers loading: a known range is read as it stands,
 * while 0 to 0 means that the whole file is read and then trimmed.
 */
#include "timeline/axisimage.h"

#include "core/common_files.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QFutureWatcher>
#include <QSaveFile>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <png.h>

namespace {
// Raw files have no header and no padding, so a row is the width times this and its offset is its
// index times that.
constexpr int bytesPerPixel = 4;

// Reading pixels as QRgb holds for 32-bit ARGB and RGB images, which trimWithQImage makes sure of
// before it calls.
bool rowHasInk(const QImage& image, int row)
{
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(row));
    return std::any_of(pixels, pixels + image.width(), [](QRgb p) { return qAlpha(p) != 0; });
}

// Chunks are Format_RGBA8888, whose bytes lie in the order R, G, B, A on any machine, so alpha is
// the fourth byte.
bool chunkRowHasInk(const QImage& chunk, int row)
{
    const uchar* bytes = chunk.constScanLine(row);
    for (int x = 0; x < chunk.width(); ++x) {
        if (bytes[x * bytesPerPixel + 3] != 0)
            return true;
    }
    return false;
}

// Rows [first, last] of a 32-bit picture as straight RGBA bytes, converted row by row so the
// peak stays near the decoded picture itself, even for a two-hour film.
bool writeRawRows(const QImage& image, int first, int last, const QString& path)
{
    QSaveFile file(path);
    if (!Common::openSaveFile(file))
        return false;
    std::vector<uchar> row(size_t(image.width()) * bytesPerPixel);
    for (int y = first; y <= last; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            uchar* out = row.data() + size_t(x) * bytesPerPixel;
            out[0] = uchar(qRed(pixels[x]));
            out[1] = uchar(qGreen(pixels[x]));
            out[2] = uchar(qBlue(pixels[x]));
            out[3] = uchar(qAlpha(pixels[x]));
        }
        if (file.write(reinterpret_cast<const char*>(row.data()), qint64(row.size()))
            != qint64(row.size()))
            return false;
    }
    return Common::commitSaveFile(file);
}

struct PngRows {
    int width = 0;
    int height = 0;
    int first = 0; // first row with ink, or 0 when none has
    int last = 0;
};

// libpng requires an error handler that does not return. The jump lands at the setjmp in
// writeRawRowsFromPng, which then reports false.
void pngError(png_structp png, png_const_charp message)
{
    qDebug().noquote() << "AxisImage::create png:" << message;
    png_longjmp(png, 1);
}

// Swallows the warnings libpng would otherwise print; decoding goes on after them.
void pngWarning(png_structp, png_const_charp) {}

// Decodes the picture a row at a time as RGBA and writes the rows from the first to the last
// with ink into the raw file, so the peak stays at one row even for a two-hour picture.
// Interlaced pictures cannot be read that way: they report false with interlaced set.
bool writeRawRowsFromPng(FILE* input, QSaveFile* output, std::vector<uchar>* row, PngRows* rows,
                         bool* interlaced)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    volatile bool ok = false; // read after a jump out of the decoder
    // A libpng error further down comes back here with 1, skips the block and reaches the clean-up
    // with ok still false. The row buffer belongs to the caller, so the jump passes over no
    // destructor of it.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, input);
        png_read_info(png, info);
        *interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
        const int colourType = png_get_color_type(png, info);
        rows->width = int(png_get_image_width(png, info));
        rows->height = int(png_get_image_height(png, info));
        if (!*interlaced && rows->width > 0 && rows->height > 0) {
            // These settings bring every colour type to 8-bit RGBA: palettes, low depths and
            // transparency entries are expanded, 16-bit samples cut, grey spread over three
            // channels and opaque pictures given alpha 0xff. They must precede
            // png_read_update_info, or the rows would not have the width times 4 bytes that the
            // buffer is sized for.
            png_set_expand(png);
            png_set_strip_16(png);
            if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
                png_set_gray_to_rgb(png);
            png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
            png_read_update_info(png, info);
            const size_t rowBytes = size_t(rows->width) * bytesPerPixel;
            row->resize(rowBytes);
            int found = -1;
            int last = -1;
            // From the first row with ink on, each row is written, since only later rows tell a
            // gap from the tail. With 10 rows and ink in rows 3 and 6, rows 3 to 9 go out and the
            // file is then cut to 6 - 3 + 1 = 4 rows.
            for (int y = 0; y < rows->height; ++y) {
                png_read_row(png, row->data(), nullptr);
                bool ink = false;
                for (size_t i = 3; i < rowBytes && !ink; i += bytesPerPixel)
                    ink = (*row)[i] != 0;
                if (ink && found < 0)
                    found = y;
                if (ink)
                    last = y;
                if (found >= 0)
                    output->write(reinterpret_cast<const char*>(row->data()), qint64(rowBytes));
            }
            if (found >= 0) {
                rows->first = found;
                rows->last = last;
                // The trailing transparent rows were written on the way: cut them off.
                ok = output->resize(qint64(last - found + 1) * qint64(rowBytes));
            } else {
                rows->last = -1; // nothing visible: the caller keeps the picture uncut
                ok = true;
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}
}

namespace {
// Through Qt's reader, which holds the whole decoded picture: for the pictures libpng cannot
// hand over row by row.
bool trimWithQImage(const QString& pngPath, const QString& rawPath, PngRows* rows)
{
    QImageReader reader(pngPath);
    QImage picture = reader.read();
    if (picture.isNull()) {
        qDebug().noquote() << "AxisImage::create cannot read" << pngPath << reader.errorString();
        return false;
    }
    // The helpers read straight QRgb values, so other formats, premultiplied ones among them, are
    // converted first. RGB32 may pass because its alpha reads as 255.
    if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    int first = 0;
    while (first < picture.height() && !rowHasInk(picture, first))
        ++first;
    int last = picture.height() - 1;
    if (first == picture.height())
        first = 0; // nothing visible: kept uncut
    else
        while (last > first && !rowHasInk(picture, last))
            --last;
    *rows = {picture.width(), picture.height(), first, last};
    return writeRawRows(picture, first, last, rawPath);
}

// Cancels its own save file before handing over to trimWithQImage, which opens another one for the
// same path and fills rows anew. A last row of -1 after a good decode is the sign that no row had
// ink.
bool trimToRaw(const QString& pngPath, const QString& rawPath, PngRows* rows)
{
    FILE* input = fopen(QFile::encodeName(pngPath).constData(), "rb");
    if (!input)
        return false;
    QSaveFile output(rawPath);
    std::vector<uchar> row;
    bool interlaced = false;
    bool ok = Common::openSaveFile(output)
        && writeRawRowsFromPng(input, &output, &row, rows, &interlaced);
    fclose(input);
    if (interlaced) {
        output.cancelWriting();
        return trimWithQImage(pngPath, rawPath, rows);
    }
    if (ok && rows->last < 0) {
        output.cancelWriting();
        return trimWithQImage(pngPath, rawPath, rows);
    }
    if (!ok || !Common::commitSaveFile(output)) {
        qDebug().noquote() << "AxisImage::create cannot convert" << pngPath << "to" << rawPath;
        return false;
    }
    return true;
}
}

AxisImage::AxisImage(const AxisImage& other)
{
    *this = other;
}

AxisImage& AxisImage::operator=(const AxisImage& other)
{
    // Without this check, assigning an image to itself would set its use count to 0.
    if (this == &other)
        return *this;
    m_firstRow = other.m_firstRow;
    m_lastRow = other.m_lastRow;
    m_width = other.m_width;
    m_rawHeight = other.m_rawHeight;
    m_chunkWidth = other.m_chunkWidth;
    // Uses are counted per object. The copy shares the pixels through QImage, but nobody has
    // acquired them through it, so its first acquirePixels reads the file again.
    m_useCount = 0;
    m_valid = other.m_valid;
    m_rawFile = other.m_rawFile;
    m_chunks = other.m_chunks;
    return *this;
}

AxisImage AxisImage::create(const QString& pngPath, int width, int height)
{
    const QFileInfo info(pngPath);
    if (!info.exists())
        return {};
    // completeBaseName drops just the last suffix: "a.b.png" becomes "a.b.raw".
    const QString rawPath = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
        + QStringLiteral(".raw");
    PngRows rows;
    if (!trimToRaw(pngPath, rawPath, &rows))
        return {};
    // A size other than the expected one is merely logged: the rows were written at the decoded
    // width, so that is the one to read them with.
    if (rows.width != width || rows.height != height)
        qDebug().noquote() << "AxisImage::create" << pngPath << "is" << rows.width << "x"
                           << rows.height << "not" << width << "x" << height;
    AxisImage image;
    // The margins are already gone, so no search for rows is asked for. If the file's size does
    // not fit, the image returned is invalid.
    image.setRawFile(rawPath, rows.width, rows.last - rows.first + 1, false);
    return image;
}

// Call it on the context's thread, since a QObject cannot take a parent that lives in another one.
void AxisImage::createAsync(const QString& pngPath, int width, int height, QObject* context,
                            std::function<void(const AxisImage&)> done)
{
    // The watcher lives with the context, so no callback comes after the context is gone.
    auto* watcher = new QFutureWatcher<AxisImage>(context);
    QObject::connect(watcher, &QFutureWatcher<AxisImage>::finished, watcher, [watcher, done]() {
        done(watcher->result());
        watcher->deleteLater();
    });
    // The future is set after the connection, so that a quick result is not missed. The lambda
    // holds its own copies of the path and sizes, which outlive this call.
    watcher->setFuture(QtConcurrent::run([=]() { return create(pngPath, width, height); }));
}

// Accepts a file of exactly width * height * 4 bytes, so 100 x 10 needs 4000. A refusal clears
// m_valid and leaves the other members as they were; pixels are not read here in either case.
bool AxisImage::setRawFile(const QString& path, int width, int height, bool findRows)
{
    m_valid = false;
    if (width <= 0 || height <= 0)
        return false;
    QFile file(path);
    // The cast makes the whole product 64-bit: 100000 x 10000 x 4 is 4,000,000,000, more than an
    // int holds.
    if (!file.exists() || file.size() != qint64(width) * height * bytesPerPixel)
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    m_width = width;
    m_rawHeight = height;
    m_rawFile = path;
    m_firstRow = 0;
    // A range of 0 to 0 reads as "no range" in hasRowRange and makes load look for the rows with
    // ink.
    m_lastRow = findRows ? 0 : height - 1;
    m_valid = true;
    return true;
}

// Both ends of the range count, so rows 3 to 6 give 4. For a file without a range the height can
// shrink when the first load trims it.
int AxisImage::height() const
{
    return hasRowRange() ? m_lastRow - m_firstRow + 1 : m_rawHeight;
}

// The count rises even when load fails, so each call needs its releasePixels, and a failed load is
// not tried again until the count is back at 0.
void AxisImage::acquirePixels()
{
    if (m_useCount == 0)
        load();
    ++m_useCount;
}

void AxisImage::releasePixels()
{
    // An extra release must not bring the count to -1, or the next acquirePixels would skip
    // loading.
    if (m_useCount == 0)
        return;
    if (--m_useCount == 0)
        clear();
}

// Rounds up: 2500 columns at 1024 a chunk give 3 chunks.
int AxisImage::chunkCount() const
{
    return m_chunkWidth > 0 ? (m_width + m_chunkWidth - 1) / m_chunkWidth : 0;
}

// The last chunk takes what is left: for index 2 of 2500 columns that is 2500 - 2048 = 452.
int AxisImage::chunkColumns(int index) const
{
    return std::min(m_chunkWidth, m_width - index * m_chunkWidth);
}

// Fills a local list and sets m_chunks after the whole file has been read, so a failure leaves the
// image without pixels instead of with half a picture.
bool AxisImage::load()
{
    clear();
    // A trim leaves its range behind, so a later load of the same image seeks straight to the
    // first row with ink and skips the search.
    const bool ranged = hasRowRange();
    const int firstRow = ranged ? m_firstRow : 0;
    const int rows = ranged ? height() : m_rawHeight;
    if (m_width <= 0 || rows <= 0)
        return false;
    QFile file(m_rawFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;

    QList<QImage> chunks;
    for (int i = 0; i < chunkCount(); ++i) {
        QImage chunk(chunkColumns(i), rows, QImage::Format_RGBA8888);
        if (chunk.isNull()) {
            qDebug() << "AxisImage::load malloc error!";
            return false;
        }
        chunks.append(chunk);
    }
    // One read per row, spread over the chunks: each chunk takes its own width of columns.
    const qint64 rowBytes = qint64(m_width) * bytesPerPixel;
    std::vector<char> row(static_cast<size_t>(rowBytes));
    if (!file.seek(qint64(firstRow) * rowBytes))
        return false;
    for (int y = 0; y < rows; ++y) {
        if (file.read(row.data(), rowBytes) != rowBytes) {
            qDebug().noquote() << "AxisImage::load short raw file" << m_rawFile;
            return false;
        }
        for (int i = 0; i < chunks.size(); ++i) {
            QImage& chunk = chunks[i];
            // Chunk 2 of 2500 columns takes 452 * 4 = 1808 bytes from offset 2 * 1024 * 4 = 8192.
            memcpy(chunk.scanLine(y), row.data() + qint64(i) * m_chunkWidth * bytesPerPixel,
                   size_t(chunk.width()) * bytesPerPixel);
        }
    }
    file.close();
    m_chunks = chunks;
    if (ranged)
        return !m_chunks.isEmpty();
    if (!caleTrimHeight()) {
        qDebug() << "AxisImage::caleTrimHeight error!";
        clear();
        return false;
    }
    // Drops the rows outside the range, so that the y given to copy counts from the first kept
    // row, as it does after a ranged load.
    for (QImage& chunk : m_chunks)
        chunk = chunk.copy(0, m_firstRow, chunk.width(), m_lastRow - m_firstRow + 1);
    return !m_chunks.isEmpty();
}

// Row numbers count from the top of the loaded chunks, so this has to run before load cuts them.
// Without chunks or ink it fails and leaves the range alone.
bool AxisImage::caleTrimHeight()
{
    if (m_chunks.isEmpty())
        return false;
    const int rows = m_chunks.first().height();
    const auto rowHasInkInChunks = [this](int y) {
        return std::any_of(m_chunks.cbegin(), m_chunks.cend(),
                           [y](const QImage& chunk) { return chunkRowHasInk(chunk, y); });
    };
    int first = 0;
    while (first < rows && !rowHasInkInChunks(first))
        ++first;
    if (first == rows)
        return false;
    m_firstRow = first;
    for (int y = rows - 1; y >= first; --y) {
        if (rowHasInkInChunks(y)) {
            m_lastRow = y;
            break;
        }
    }
    return true;
}

// Each chunk that overlaps the wanted columns gives one piece: x 1000 and w 100 take 24 columns
// from the first chunk and 76 from the second. The result names no raw file, so it cannot be
// loaded again, and its pieces have widths of their own.
AxisImage AxisImage::copy(int x, int y, int w, int h) const
{
    AxisImage result;
    x = std::max(x, 0);
    y = std::max(y, 0);
    w = std::min(w, m_width - x);
    h = std::min(h, height() - y);
    if (w <= 0 || h <= 0)
        return result;
    const int end = x + w; // one past the last column
    int chunkStart = 0;
    for (const QImage& chunk : m_chunks) {
        const int chunkEnd = chunkStart + chunk.width();
        if (chunkEnd > x && chunkStart < end) {
            const int from = std::max(x, chunkStart);
            const int to = std::min(end, chunkEnd);
            result.m_chunks.append(chunk.copy(from - chunkStart, y, to - from, h));
        }
        if (chunkEnd >= end)
            break;
        chunkStart = chunkEnd;
    }
    if (!result.m_chunks.isEmpty()) {
        result.m_width = w;
        result.m_rawHeight = h;
    }
    return result;
}

void AxisImage::draw(QPainter* painter, const QRect& target) const
{
    if (m_chunks.isEmpty() || m_width <= 0)
        return;
    const double scale = double(target.width()) / m_width;
    // Positions stay fractional so that rounding does not add up along the chunks: 2500 columns on
    // 1000 px give widths of 409.6, 409.6 and 180.8.
    double left = target.x();
    for (const QImage& chunk : m_chunks) {
        const double chunkWidth = scale * chunk.width();
        painter->drawImage(QRectF(left, target.y(), chunkWidth, target.height()), chunk);
        left += chunkWidth;
    }
}

// Changes the pixels in memory but not the file, so the next load brings the old colours back.
// QImage detaches first, which leaves copies of this image as they were.
void AxisImage::invertPixels(QImage::InvertMode mode)
{
    for (QImage& chunk : m_chunks)
        chunk.invertPixels(mode);
}
