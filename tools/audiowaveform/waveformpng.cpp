/*
 * Turns the peaks into an RGBA picture through libpng. write() reduces them once to a range of
 * rows per column; encode() then has RowSource paint each row from those ranges into one reused
 * buffer and passes it to libpng, whose output reaches a QSaveFile through a callback. A libpng
 * error jumps back into encode(), so write() still frees the structures and reports the failure.
 */
#include "waveformpng.h"

#include "media/waveformbuffer.h"

#include <QSaveFile>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <vector>

namespace {
struct Extent {
    int top = 0;
    int bottom = -1; // an empty column draws nothing
};

// Sample 0 falls on the middle row and larger samples lie higher, on smaller row numbers. With a
// height of 250, 0 gives row 125, 32767 gives row 0, and -32768 gives 250, which the clamp brings
// back to 249.
int rowOf(int sample, int height)
{
    const double half = height / 2.0;
    return std::clamp(int(std::floor(half - sample * half / 32768.0)), 0, height - 1);
}

std::vector<Extent> columnExtents(const WaveformBuffer& peaks, int width, int height)
{
    std::vector<Extent> extents(static_cast<size_t>(width));
    // Points past the width are dropped; columns past the last point keep the empty extent and
    // show only background.
    const int columns = std::min(width, peaks.size());
    for (int x = 0; x < columns; ++x) {
        extents[size_t(x)].top = rowOf(peaks.maxSample(0, x), height);
        extents[size_t(x)].bottom = rowOf(peaks.minSample(0, x), height);
    }
    return extents;
}

void writeToFile(png_structp png, png_bytep data, png_size_t length)
{
    auto* file = static_cast<QSaveFile*>(png_get_io_ptr(png));
    // A short write counts as a failure; png_error does not return but jumps to the setjmp in
    // encode().
    if (file->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        png_error(png, "write failed");
}

// With a null flush callback libpng would fall back on its default, which takes the io pointer for
// a C FILE, not a QSaveFile.
void flushNothing(png_structp) {}

struct RowSource {
    const std::vector<Extent>* extents;
    const WaveformPng::Colour* waveform;
    const WaveformPng::Colour* background;
    std::vector<png_byte>* row;

    void fill(int y) const
    {
        png_byte* pixel = row->data();
        for (const Extent& extent : *extents) {
            // Both ends count, so a column whose minimum and maximum share a row still gets one
            // pixel.
            const auto& colour = (y >= extent.top && y <= extent.bottom) ? *waveform : *background;
            std::copy(colour.begin(), colour.end(), pixel);
            pixel += 4;
        }
    }
};

// libpng reports errors by a long jump back here, so nothing with a destructor lives in this
// frame: every buffer belongs to the caller.
bool encode(png_structp png, png_infop info, int width, int height, const RowSource& source)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Must precede the header: libpng's default limit of a million pixels per side would reject
    // wider pictures there.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Rows repeat their neighbours; the fastest level already compresses them well.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        source.fill(y);
        png_write_row(png, source.row->data());
    }
    png_write_end(png, info);
    return true;
}
} // namespace

bool WaveformPng::parseColour(const QString& text, Colour* colour)
{
    if (text.size() != 6 && text.size() != 8)
        return false;
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok)
        return false;
    // Six digits get full opacity: 989898 becomes 0x989898ff.
    const uint rgba = text.size() == 6 ? (value << 8) | 0xff : value;
    *colour = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    return true;
}

WaveformPng::WaveformPng(int width, int height, Colour waveform, Colour background)
    : width(width)
    , height(height)
    , waveform(waveform)
    , background(background)
{
}

bool WaveformPng::write(const QString& path, const WaveformBuffer& peaks)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Failed to write image file: %1: %2").arg(path, file.errorString());
        return false;
    }
    const std::vector<Extent> extents = columnExtents(peaks, width, height);
    std::vector<png_byte> row(static_cast<size_t>(width) * 4);
    const RowSource source{&extents, &waveform, &background, &row};

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &file, &writeToFile, &flushNothing);
        written = encode(png, info, width, height, source);
    }
    png_destroy_write_struct(&png, &info);
    // Returning without commit() lets the QSaveFile discard its temporary file, leaving the target
    // untouched.
    if (!written || !file.flush() || !file.commit()) {
        error = QStringLiteral("Failed to write image file: %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
