/*
 * Estimates a file's rows by counting a marker of its format in the first mebibyte and scaling the
 * count to the file's size. The constructor reads the file once; fits() then weighs the bytes
 * needed against the free memory from the set source or the kernel. A failed reading gives 0 rows
 * or -1 bytes free, and neither holds the open back.
 */
#include "table/openmemoryestimate.h"

#include "formats/subtitleparserbase.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace {

// Enough of the head to hold many lines of any format, read in a moment.
constexpr qint64 kSampleBytes = 1024 * 1024;

// What every line of the format holds once: the SRT and WebVTT time arrow, an ASS event, the
// project's start time.
QByteArray lineMarker(int format)
{
    switch (format) {
    case 0:
    case 2:
        return QByteArrayLiteral("-->");
    case 1:
        // The newline ties the match to the start of a line, so the word inside a text is not
        // counted.
        return QByteArrayLiteral("\nDialogue:");
    case 6:
        return QByteArrayLiteral("<start-time");
    default:
        return {};
    }
}

qint64 meminfoAvailableBytes()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray field("MemAvailable:");
    for (const QByteArray& line : meminfo.readAll().split('\n')) {
        if (!line.startsWith(field))
            continue;
        bool ok = false;
        const qint64 kib = line.mid(field.size()).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kib * 1024 : -1;
    }
    return -1;
}

OpenMemoryEstimate::AvailableSource& availableSource()
{
    static OpenMemoryEstimate::AvailableSource source;
    return source;
}

} // namespace

OpenMemoryEstimate::OpenMemoryEstimate(const QString& path)
{
    const QByteArray marker = lineMarker(SubtitleParserBase::detectFormat(path));
    QFile file(path);
    if (marker.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const qint64 size = file.size();
    const QByteArray sample = file.read(kSampleBytes);
    if (sample.isEmpty())
        return;
    const qint64 inSample = sample.count(marker);
    // A file read whole is counted exactly; for 3 MiB with 500 markers in the sample the result is
    // 1500.
    m_rows = sample.size() >= size ? inSample : inSample * size / sample.size();
}

bool OpenMemoryEstimate::fits() const
{
    const qint64 available = availableBytes();
    return available < 0 || neededBytes() <= available;
}

qint64 OpenMemoryEstimate::availableBytes()
{
    return availableSource() ? availableSource()() : meminfoAvailableBytes();
}

void OpenMemoryEstimate::setAvailableSource(AvailableSource source)
{
    availableSource() = std::move(source);
}
