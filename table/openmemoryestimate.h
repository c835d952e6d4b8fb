#pragma once
// What opening a subtitle file or project will take of the machine's memory, judged before the
// open starts from the file's size: a sample of its head gives the bytes a line takes in it,
// and each line costs what a row of the table and its line hold at the open's peak.

#include <QString>

#include <functional>

class OpenMemoryEstimate
{
public:
    // The peak bytes one row costs while an open fills the table: an SRT of 250,000 two-language
    // lines imported into the shown window rose the process by about 2.95 GB.
    static constexpr qint64 kPeakBytesPerRow = 12400;

    explicit OpenMemoryEstimate(const QString& path);

    // The lines the file holds, estimated; 0 for a format whose lines are not counted.
    qint64 rows() const { return m_rows; }
    qint64 neededBytes() const { return m_rows * kPeakBytesPerRow; }
    // False only where the machine is known to have less memory free than the open needs.
    bool fits() const;

    // The memory free for new work: MemAvailable, -1 when unknown.
    static qint64 availableBytes();
    // Tests stand for a machine with that much free; null reads /proc/meminfo again.
    using AvailableSource = std::function<qint64()>;
    static void setAvailableSource(AvailableSource source);

private:
    qint64 m_rows = 0;
};
