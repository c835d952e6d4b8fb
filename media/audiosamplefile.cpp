/*
 * Decodes WAV and AIFF/AIFC audio into doubles, scaling integer samples to run from -1 up to just
 * below 1. load() maps the file, picks a decoder from its first four bytes and passes it a Bytes
 * view, whose wav flag sets the byte order of the reads. Each decoder finds its two chunks, checks
 * the header fields and only then replaces samples. The view points into the mapping, which ends
 * with the QFile, so it must not outlive the call that made it. readWavHeader() uses the same view
 * but decodes no samples and logs nothing.
 */
#include "media/audiosamplefile.h"

#include <QFile>
#include <QtDebug>

#include <array>
#include <cstring>

namespace {

const QString kReadSamplesError = QStringLiteral(
    "ERROR: read file error as the metadata indicates more samples than there are in the file data");
const QString kBitDepthError =
    QStringLiteral("ERROR: this file has a bit depth that is not 8, 16, 24 or 32 bits");

// The sample rates an AIFF header may name, compared by their 80-bit encodings.
constexpr std::array<int, 19> kAiffRates{8000,  11025,  16000,  22050,  32000,   37800,  44056,
                                         44100, 47250,  48000,  50000,  50400,   88200,  96000,
                                         176400, 192000, 352800, 2822400, 5644800};

// The big-endian IEEE 754 extended-precision encoding of a positive whole number.
std::array<uchar, 10> extendedEncoding(quint32 value)
{
    // The value must not be zero, for the search needs a set bit to stop at. 44100 has its highest
    // bit at 15, so the exponent is 16383 + 15 = 16398 (0x400E) and the mantissa is 0xAC44 shifted
    // up by 48; the ten bytes are 40 0E AC 44 and six zeros.
    int top = 31;
    while (!(value & (1u << top)))
        --top;
    const quint16 exponent = quint16(16383 + top);
    const quint64 mantissa = quint64(value) << (63 - top);
    std::array<uchar, 10> bytes{};
    bytes[0] = uchar(exponent >> 8);
    bytes[1] = uchar(exponent);
    for (int i = 0; i < 8; ++i)
        bytes[2 + i] = uchar(mantissa >> (56 - 8 * i));
    return bytes;
}

} // namespace

// The file's bytes with reads that never pass its end: every caller checks the range first.
struct AudioSampleFile::Bytes {
    const uchar* data = nullptr;
    qint64 size = 0;
    // WAV is little-endian with unsigned 8-bit samples; AIFF big-endian with signed ones.
    bool wav = true;

    bool holds(qint64 position, qint64 length) const
    {
        // Subtracting once position <= size is known keeps the test from overflowing, however
        // large the length. With size 100 and position 96, length 4 passes and length 5 fails.
        return position >= 0 && length >= 0 && position <= size && length <= size - position;
    }
    bool nameAt(qint64 position, const char* name) const
    {
        return holds(position, 4) && std::memcmp(data + position, name, 4) == 0;
    }
    quint32 unsigned32(qint64 position) const
    {
        const uchar* p = data + position;
        return wav ? quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24
                            : quint32(p[3]) | quint32(p[2]) << 8 | quint32(p[1]) << 16 | quint32(p[0]) << 24;
    }
    quint16 unsigned16(qint64 position) const
    {
        const uchar* p = data + position;
        return wav ? quint16(p[0] | p[1] << 8) : quint16(p[1] | p[0] << 8);
    }
    qint32 signed24(qint64 position) const
    {
        const uchar* p = data + position;
        const quint32 value = wav ? quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16
                                           : quint32(p[2]) | quint32(p[1]) << 8 | quint32(p[0]) << 16;
        // Shifting up puts the sample's sign bit on that of the 32-bit value, and shifting back
        // spreads it: 0xFFFFFF becomes 0xFFFFFF00, that is -256, and then -1.
        return qint32(value << 8) >> 8;
    }
    float float32(qint64 position) const
    {
        const quint32 bits = unsigned32(position);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // The chunk's position, or -1; a stored size that runs past the end ends the walk.
    qint64 findChunk(const char* name) const
    {
        if (std::strlen(name) != 4)
            return -1;
        qint64 position = 12;
        while (position < size - 4) {
            // Only the four name bytes are known to exist here; callers check the rest of the
            // chunk with holds() before they read its fields.
            if (nameAt(position, name))
                return position;
            if (!holds(position + 4, 4))
                return -1;
            // A chunk at 12 with a stored size of 16 puts the next one at 36. The size is added as
            // an unsigned value in 64 bits, so the position grows by at least 8 each turn and the
            // walk must end.
            position += 8 + qint64(unsigned32(position + 4));
            if (position > size)
                return -1;
        }
        return -1;
    }
    double sample(qint64 position, int bits, bool floats) const
    {
        // The depth must be checked beforehand, as anything but 8, 16 or 24 falls to the 32-bit
        // read. Unsigned 8-bit samples centre on 128: 0 gives -1.0, 128 gives 0 and 255 gives
        // 0.9921875. The floats flag counts only at 32 bits, and float values pass through
        // unscaled.
        switch (bits) {
        case 8:
            return wav ? (int(data[position]) - 128) / 128.0 : qint8(data[position]) / 128.0;
        case 16:
            return qint16(unsigned16(position)) / 32768.0;
        case 24:
            return signed24(position) / 8388608.0;
        default:
            return floats ? double(float32(position)) : qint32(unsigned32(position)) / 2147483648.0;
        }
    }
};

bool AudioSampleFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportError(QStringLiteral("ERROR: File doesn't exist or otherwise can't load file\n"));
        return false;
    }
    // Mapped rather than copied: a film's WAV extract is more than a gigabyte.
    Bytes bytes;
    bytes.size = file.size();
    // An empty file skips the mapping and leaves data null; nameAt() then fails its range check
    // before touching the pointer, and the file ends as NotAudio.
    if (bytes.size > 0) {
        bytes.data = file.map(0, bytes.size);
        if (!bytes.data) {
            reportError(QStringLiteral("ERROR: Couldn't read entire file\n"));
            return false;
        }
    }
    if (bytes.nameAt(0, "RIFF")) {
        fileKind = Wav;
        return decodeWav(bytes);
    }
    if (bytes.nameAt(0, "FORM")) {
        fileKind = Aiff;
        // Must come before decodeAiff(), whose chunk walk already reads big-endian sizes.
        bytes.wav = false;
        return decodeAiff(bytes);
    }
    fileKind = NotAudio;
    reportError(QStringLiteral("Audio File Type: Error"));
    return false;
}

bool AudioSampleFile::readWavHeader(const QString& path, WavHeader& header)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return false;
    Bytes bytes;
    bytes.size = file.size();
    bytes.data = file.map(0, bytes.size);
    if (!bytes.data || !bytes.nameAt(0, "RIFF") || !bytes.nameAt(8, "WAVE"))
        return false;
    const qint64 data = bytes.findChunk("data");
    const qint64 format = bytes.findChunk("fmt ");
    if (data < 0 || format < 0 || !bytes.holds(format, 24) || !bytes.holds(data, 8))
        return false;
    header.formatCode = bytes.unsigned16(format + 8);
    header.channels = bytes.unsigned16(format + 10);
    header.sampleRate = int(bytes.unsigned32(format + 12));
    header.bitDepth = bytes.unsigned16(format + 22);
    const int blockSize = bytes.unsigned16(format + 20);
    if (blockSize == 0)
        return false;
    // The stored size is cut to the bytes present: 4000 claimed but 1000 there, in blocks of 4,
    // gives 250 frames.
    header.frames = qMin<qint64>(bytes.unsigned32(data + 4), bytes.size - data - 8) / blockSize;
    return true;
}

void AudioSampleFile::reportError(const QString& message) const
{
    if (logErrors)
        qWarning().noquote() << message.trimmed();
}

bool AudioSampleFile::decodeWav(const Bytes& bytes)
{
    const qint64 data = bytes.findChunk("data");
    const qint64 format = bytes.findChunk("fmt ");
    if (data < 0 || format < 0 || !bytes.nameAt(8, "WAVE") || !bytes.holds(format, 24)
        || !bytes.holds(data, 8)) {
        reportError(QStringLiteral("ERROR: this doesn't seem to be a valid .WAV file"));
        return false;
    }
    const int formatCode = bytes.unsigned16(format + 8);
    const int channels = bytes.unsigned16(format + 10);
    // sampleRate and bitDepth change before the checks below, so after a refusal they come from
    // the refused file while samples may still hold an earlier one.
    sampleRate = int(bytes.unsigned32(format + 12));
    const qint64 bytesPerSecond = bytes.unsigned32(format + 16);
    const int blockSize = bytes.unsigned16(format + 20);
    bitDepth = bytes.unsigned16(format + 22);
    if (formatCode != 1 && formatCode != 3 && formatCode != 65534) {
        reportError(QStringLiteral("ERROR: this .WAV file is encoded in a format that this library "
                                   "does not support at present"));
        return false;
    }
    if (channels < 1 || channels > 128) {
        reportError(QStringLiteral(
            "ERROR: this WAV file seems to be an invalid number of channels (or corrupted?)"));
        return false;
    }
    // 48000 Hz stereo at 16 bits must state 48000 * 2 * 16 / 8 = 192000 bytes a second and blocks
    // of 4. The rate goes back through quint32 so that one above the int range doesn't turn
    // negative in the product.
    if (bytesPerSecond != qint64(quint32(sampleRate)) * channels * bitDepth / 8
        || blockSize != channels * (bitDepth / 8)) {
        reportError(
            QStringLiteral("ERROR: the header data in this WAV file seems to be inconsistent"));
        return false;
    }
    // A depth of 0 with a block size of 0 passes the test above; refusing it here, with at least
    // one channel assured, keeps blockSize from being zero in the division below.
    if (bitDepth != 8 && bitDepth != 16 && bitDepth != 24 && bitDepth != 32) {
        reportError(kBitDepthError);
        return false;
    }
    // An extensible header names its sample kind in the first bytes of its sub-format; ffmpeg
    // writes floats so, which read as integers would be noise.
    const bool floats = formatCode == 3
                        || (formatCode == 65534 && bytes.unsigned32(format + 4) >= 40
                            && bytes.holds(format, 34) && bytes.unsigned16(format + 32) == 3);
    const qint64 start = data + 8;
    const qint64 perChannel = qint64(bytes.unsigned32(data + 4)) / blockSize;
    const int sampleBytes = bitDepth / 8;
    // One vector per channel, though only the first is filled; the others stay empty.
    samples.assign(size_t(channels), std::vector<double>());
    std::vector<double>& first = samples.front();
    // A header may claim more than the file holds; reserve only what is there.
    first.reserve(size_t(qMin(perChannel, (bytes.size - start) / blockSize + 1)));
    for (qint64 i = 0; i < perChannel; ++i) {
        // Stepping by whole blocks lands on the first channel each time: 16-bit stereo reads 2
        // bytes at start, start + 4, start + 8 and so on.
        const qint64 position = start + i * blockSize;
        if (!bytes.holds(position, sampleBytes)) {
            reportError(kReadSamplesError);
            return false;
        }
        first.push_back(bytes.sample(position, bitDepth, floats));
    }
    return true;
}

bool AudioSampleFile::decodeAiff(const Bytes& bytes)
{
    const bool compressed = bytes.nameAt(8, "AIFC");
    const qint64 common = bytes.findChunk("COMM");
    const qint64 sound = bytes.findChunk("SSND");
    if (common < 0 || sound < 0 || !(compressed || bytes.nameAt(8, "AIFF"))
        || !bytes.holds(common, 26) || !bytes.holds(sound, 16)) {
        reportError(QStringLiteral("ERROR: this doesn't seem to be a valid AIFF file"));
        return false;
    }
    const int channels = bytes.unsigned16(common + 8);
    const qint64 perChannel = bytes.unsigned32(common + 10);
    bitDepth = bytes.unsigned16(common + 14);
    sampleRate = 0;
    for (int rate : kAiffRates) {
        const std::array<uchar, 10> encoding = extendedEncoding(quint32(rate));
        // Comparing the ten bytes at common + 16 avoids decoding an extended float; they end at
        // common + 26, the range checked above. A rate without an exact match leaves sampleRate at
        // 0.
        if (std::memcmp(bytes.data + common + 16, encoding.data(), encoding.size()) == 0)
            sampleRate = rate;
    }
    if (sampleRate == 0) {
        reportError(QStringLiteral("ERROR: this AIFF file has an unsupported sample rate"));
        return false;
    }
    if (channels != 1 && channels != 2) {
        reportError(QStringLiteral("ERROR: this AIFF file seems to be neither mono nor stereo "
                                   "(perhaps multi-track, or corrupted?)"));
        return false;
    }
    if (bitDepth != 8 && bitDepth != 16 && bitDepth != 24 && bitDepth != 32) {
        reportError(kBitDepthError);
        return false;
    }
    const int sampleBytes = bitDepth / 8;
    const qint64 start = sound + 16 + qint64(bytes.unsigned32(sound + 8));
    const qint64 total = perChannel * channels * sampleBytes;
    // The stored chunk size also counts the two 4-byte fields before the samples: 1000 stereo
    // frames at 16 bits are 4000 bytes, so 4008 must be stored. As the file must hold the total, a
    // false frame count can't reach reserve() below.
    if (qint64(bytes.unsigned32(sound + 4)) != total + 8 || !bytes.holds(start, total)) {
        reportError(QStringLiteral("ERROR: the metadatafor this file doesn't seem right"));
        return false;
    }
    samples.assign(size_t(channels), std::vector<double>());
    for (std::vector<double>& channel : samples)
        channel.reserve(size_t(perChannel));
    for (qint64 i = 0; i < perChannel; ++i) {
        for (int channel = 0; channel < channels; ++channel) {
            // Channels are interleaved: frame 3, channel 1 of 16-bit stereo lies (3 * 2 + 1) * 2 =
            // 14 bytes past start.
            const qint64 position = start + (i * channels + channel) * sampleBytes;
            if (!bytes.holds(position, sampleBytes)) {
                reportError(kReadSamplesError);
                return false;
            }
            samples[size_t(channel)].push_back(bytes.sample(position, bitDepth, compressed));
        }
    }
    return true;
}
