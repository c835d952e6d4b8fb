#include "media/waveformbuffer.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QtEndian>

#include <algorithm>

namespace {
constexpr int kVersion1HeaderBytes = 20;
constexpr quint32 kEightBitFlag = 1;
// Far beyond any real track (a day of audio at 100 points per second is 35 MB of 16-bit
// mono data), so a corrupt length cannot make one read claim the memory.
constexpr qint64 kMaxDataBytes = qint64(512) * 1024 * 1024;

void reportLoadFailure(const char* path, const QString& message)
{
    qWarning().noquote()
        << QStringLiteral("Failed to read data file: %1\n%2\n").arg(QString::fromUtf8(path), message);
}

template <typename T>
T littleEndianAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

template <typename T>
void appendLittleEndian(QByteArray& bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, int(sizeof(T)));
}

bool validBits(int bits)
{
    if (bits == 8 || bits == 16)
        return true;
    qWarning().noquote() << "Invalid bits: must be either 8 or 16";
    return false;
}

int fileValue(int stored, int bits)
{
    return bits == 8 ? stored / 256 : stored;
}
} // namespace

bool WaveformBuffer::load(const char* path)
{
    values.clear();
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly)) {
        reportLoadFailure(path, file.errorString());
        return false;
    }
    qDebug().noquote() << QStringLiteral("Input file: ") + QString::fromUtf8(path);

    const QByteArray head = file.read(kVersion1HeaderBytes);
    if (head.size() >= 4) {
        const qint32 version = littleEndianAt<qint32>(head, 0);
        if (version != 1 && version != 2) {
            reportLoadFailure(path, QStringLiteral("Cannot load data file version: %1").arg(version));
            return false;
        }
    }
    if (head.size() < kVersion1HeaderBytes) {
        reportLoadFailure(path, file.error() != QFileDevice::NoError ? file.errorString()
                                                                      : QStringLiteral("Truncated header"));
        return false;
    }
    const qint32 version = littleEndianAt<qint32>(head, 0);
    const quint32 flags = littleEndianAt<quint32>(head, 4);
    rate = littleEndianAt<qint32>(head, 8);
    pointSamples = littleEndianAt<qint32>(head, 12);
    const quint32 length = littleEndianAt<quint32>(head, 16);

    channelCount = 1;
    if (version == 2) {
        const QByteArray channelField = file.read(4);
        if (channelField.size() < 4) {
            reportLoadFailure(path, QStringLiteral("Truncated header"));
            return false;
        }
        const qint32 count = littleEndianAt<qint32>(channelField, 0);
        if (count < 1 || count > kMaxChannels) {
            reportLoadFailure(path, QStringLiteral("Cannot load data file with %1 channels").arg(count));
            return false;
        }
        channelCount = count;
    }

    resolution = (flags & kEightBitFlag) ? 8 : 16;
    if (!readData(file, length, resolution / 8)) {
        reportLoadFailure(path, file.errorString());
        return false;
    }

    qDebug().noquote() << QStringLiteral("Channels: %1\nSample rate: %2 Hz\nBits: %3\nSamples per pixel: "
                                         "%4\nLength: %5 points")
                              .arg(channelCount)
                              .arg(rate)
                              .arg(resolution)
                              .arg(pointSamples)
                              .arg(size());

    bool accepted = true;
    if (pointSamples < 2) {
        reportLoadFailure(path, QStringLiteral("Invalid samples per pixel: %1, minimum 2").arg(pointSamples));
        accepted = false;
    } else if (rate < 1) {
        reportLoadFailure(path, QStringLiteral("Invalid sample rate: %1 Hz, minimum 1 Hz").arg(rate));
        accepted = false;
    }
    if (quint32(size()) != length)
        qDebug().noquote() << QStringLiteral("Expected %1 points, read %2 min and max points")
                                  .arg(length)
                                  .arg(size());
    return accepted;
}

bool WaveformBuffer::readData(QFile& file, quint32 length, int valueBytes)
{
    const qint64 pointBytes = qint64(2) * channelCount * valueBytes;
    const qint64 announced = qint64(length) * pointBytes;
    const qint64 present = std::max<qint64>(0, file.size() - file.pos());
    const qint64 wanted = std::min({announced, present, kMaxDataBytes}) / pointBytes * pointBytes;
    const QByteArray raw = file.read(wanted);
    if (raw.size() < wanted && file.error() != QFileDevice::NoError)
        return false;
    // A cut inside a point drops that point.
    const int count = int(raw.size() / pointBytes * pointBytes / valueBytes);
    values.resize(count);
    if (valueBytes == 1) {
        for (int i = 0; i < count; ++i)
            values[i] = qint16(qint8(raw[i]) * 256);
    } else {
        qFromLittleEndian<qint16>(raw.constData(), count, values.data());
    }
    return true;
}

QByteArray WaveformBuffer::header(int bits) const
{
    QByteArray bytes;
    appendLittleEndian<qint32>(bytes, channelCount == 1 ? 1 : 2);
    appendLittleEndian<quint32>(bytes, bits == 8 ? kEightBitFlag : 0);
    appendLittleEndian<qint32>(bytes, rate);
    appendLittleEndian<qint32>(bytes, pointSamples);
    appendLittleEndian<quint32>(bytes, quint32(size()));
    if (channelCount != 1)
        appendLittleEndian<qint32>(bytes, channelCount);
    return bytes;
}

bool WaveformBuffer::save(const QString& path, int bits) const
{
    if (!validBits(bits))
        return false;
    qDebug().noquote() << QStringLiteral("Resolution: %1 bits\nChannels: %2").arg(bits).arg(channelCount);
    QByteArray content = header(bits);
    const int valueBytes = bits / 8;
    const int dataStart = content.size();
    content.resize(dataStart + values.size() * valueBytes);
    char* out = content.data() + dataStart;
    for (const qint16 value : values) {
        if (bits == 8) {
            *out++ = char(fileValue(value, bits));
        } else {
            qToLittleEndian(value, out);
            out += 2;
        }
    }
    return writeAll(path, content);
}

bool WaveformBuffer::saveAsJson(const QString& path, int bits) const
{
    if (!validBits(bits))
        return false;
    QByteArray content = QStringLiteral("{\"version\":2,\"channels\":%1,\"sample_rate\":%2,"
                                        "\"samples_per_pixel\":%3,\"bits\":%4,\"length\":%5,\"data\":[")
                             .arg(channelCount)
                             .arg(rate)
                             .arg(pointSamples)
                             .arg(bits)
                             .arg(size())
                             .toLatin1();
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            content += ',';
        content += QByteArray::number(fileValue(values[i], bits));
    }
    content += "]}\n";
    return writeAll(path, content);
}

bool WaveformBuffer::writeAll(const QString& path, const QByteArray& content) const
{
    QSaveFile file(path);
    // Also built into the waveform tool, without the program's file helpers: the flush makes a
    // full disk fail the write before commit.
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush()
        && file.commit())
        return true;
    qWarning().noquote() << QStringLiteral("Failed to write data file:  %1\n%2\n").arg(path, file.errorString());
    return false;
}
