#include "media/packetlistingparser.h"

#include "media/videoframeinfo.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool startsWith(const char* begin, const char* end, const char* prefix, size_t length)
{
    return size_t(end - begin) >= length && std::memcmp(begin, prefix, length) == 0;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// "N/A", "nan" and anything else that is not a finite number count as 0: the list must stay
// sorted. from_chars ignores the C locale, which the application may have set to one with a
// decimal comma.
double seconds(const char* begin, const char* end)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    double value = 0;
    if (std::from_chars(begin, end, value).ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

} // namespace

PacketListingParser::PacketListingParser(VideoFrameInfo& info)
    : m_info(info)
{
}

void PacketListingParser::feed(const QByteArray& chunk)
{
    m_pending.append(chunk);
    const char* data = m_pending.constData();
    const char* const end = data + m_pending.size();
    const char* lineStart = data;
    while (const char* lineEnd = static_cast<const char*>(std::memchr(lineStart, '\n', size_t(end - lineStart)))) {
        readLine(lineStart, lineEnd);
        lineStart = lineEnd + 1;
    }
    m_pending.remove(0, int(lineStart - data));
}

void PacketListingParser::finish()
{
    if (!m_pending.isEmpty())
        readLine(m_pending.constData(), m_pending.constData() + m_pending.size());
    m_pending.clear();
    m_inPacket = false;
}

int PacketListingParser::packetCount() const
{
    return m_packetCount;
}

double PacketListingParser::lastOrderTime() const
{
    return m_lastOrderTime;
}

void PacketListingParser::readLine(const char* begin, const char* end)
{
    if (end > begin && end[-1] == '\r')
        --end;
    static constexpr char open[] = "[PACKET]";
    static constexpr char close[] = "[/PACKET]";
    static constexpr char pts[] = "pts_time=";
    static constexpr char dts[] = "dts_time=";
    static constexpr char flags[] = "flags=";
    if (startsWith(begin, end, open, sizeof open - 1)) {
        m_packet = {};
        m_inPacket = true;
    } else if (!m_inPacket) {
        return;
    } else if (startsWith(begin, end, close, sizeof close - 1)) {
        addPacket();
        m_inPacket = false;
    } else if (startsWith(begin, end, pts, sizeof pts - 1)) {
        m_packet.ptsTime = seconds(begin + sizeof pts - 1, end);
    } else if (startsWith(begin, end, dts, sizeof dts - 1)) {
        m_packet.dtsTime = seconds(begin + sizeof dts - 1, end);
    } else if (startsWith(begin, end, flags, sizeof flags - 1)) {
        const char* flag = begin + sizeof flags - 1;
        m_packet.keyFrame = end - flag >= 2 && (flag[0] == 'K' || flag[0] == 'k') && flag[1] == '_';
    }
}

void PacketListingParser::addPacket()
{
    ++m_packetCount;
    VideoFrameInfo::Frame frame;
    frame.ptsTime = m_packet.ptsTime;
    frame.dtsTime = m_packet.dtsTime;
    frame.keyFrame = m_packet.keyFrame;
    // Packets without a presentation time are ordered by their decoding time.
    frame.orderTime =
        !(m_packet.ptsTime > 0) && m_packet.dtsTime > 0 ? m_packet.dtsTime : m_packet.ptsTime;
    m_lastOrderTime = frame.orderTime;
    if (m_info.startTime() == -1)
        m_info.setStartTimeAndDuration(frame.orderTime, m_info.duration());
    m_info.addPacket(frame);
}
