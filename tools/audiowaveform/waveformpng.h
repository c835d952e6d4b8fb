#pragma once
// Draws channel 0 of peak data as a PNG, one vertical min-max line per point and column, with
// no axis or labels. Rows are encoded one at a time, so only one row and the column extents
// are ever held, whatever the width.

#include <QString>

#include <array>
#include <cstdint>

class WaveformBuffer;

class WaveformPng {
public:
    using Colour = std::array<uint8_t, 4>; // red, green, blue, alpha

    // "rrggbb" or "rrggbbaa" in hexadecimal; false for anything else.
    static bool parseColour(const QString& text, Colour* colour);

    WaveformPng(int width, int height, Colour waveform, Colour background);
    // All or nothing: the file is replaced only by a complete picture.
    bool write(const QString& path, const WaveformBuffer& peaks);
    QString errorString() const { return error; }

private:
    int width;
    int height;
    Colour waveform;
    Colour background;
    QString error;
};
