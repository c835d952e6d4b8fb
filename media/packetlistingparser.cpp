#include "media/packetlistingparser.h"

#include "media/videoframeinfo.h"

#include <algorithm>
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

// "N/A", "nan" and anything else that is not a finite number is no time at all. from_chars
// ignores the C locale, which the application may have set to one with a decimal comma.
bool readSeconds(const char* begin, const char* end, double& value)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    double read = 0;
    if (std::from_chars(begin, end, read).ec != std::errc() || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

// The probe prints six decimals; compared as whole microseconds, equal texts are equal times.
qint64 microseconds(double seconds)
{
    return qint64(std::llround(seconds * 1e6));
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
        m_packet.hasPts = readSeconds(begin + sizeof pts - 1, end, m_packet.ptsTime);
    } else if (startsWith(begin, end, dts, sizeof dts - 1)) {
        m_packet.hasDts = readSeconds(begin + sizeof dts - 1, end, m_packet.dtsTime);
    } else if (startsWith(begin, end, flags, sizeof flags - 1)) {
        const char* flag = begin + sizeof flags - 1;
        m_packet.keyFrame = end - flag >= 2 && (flag[0] == 'K' || flag[0] == 'k') && flag[1] == '_';
    }
}

// A packet without a presentation time (MPEG program streams leave it out on many I and P
// frames) is a reference frame, shown once the B-frames decoded after it are: at the first
// later decoding time at which no other packet is shown. Every packet shown at a decoding time
// has been read by the time that decoding time comes, so each wait ends within a few packets.
// Ordered by its own decoding time instead, it would take a B-frame's place and one of the two
// would be lost.
void PacketListingParser::addPacket()
{
    ++m_packetCount;
    const Packet packet = m_packet;
    m_lastOrderTime = packet.hasPts ? packet.ptsTime : packet.dtsTime;
    if (m_info.startTime() == -1)
        m_info.setStartTimeAndDuration(m_lastOrderTime, m_info.duration());
    if (packet.hasPts)
        present(packet, packet.ptsTime);
    if (packet.hasDts) {
        if (!m_waiting.empty() && !isPresented(packet.dtsTime)) {
            present(m_waiting.front(), packet.dtsTime);
            m_waiting.pop_front();
        }
        if (m_seenDts && packet.dtsTime > m_lastDts)
            m_dtsStep = packet.dtsTime - m_lastDts;
        m_lastDts = packet.dtsTime;
        m_seenDts = true;
    }
    if (!packet.hasPts)
        m_waiting.push_back(packet);
    forgetBefore(m_waiting.empty() ? m_lastDts : std::min(m_waiting.front().dtsTime, m_lastDts));
}

void PacketListingParser::finish()
{
    if (!m_pending.isEmpty())
        readLine(m_pending.constData(), m_pending.constData() + m_pending.size());
    m_pending.clear();
    m_inPacket = false;
    // The last reference frames are shown after everything read: at their own decoding time
    // when that is free, else a frame step after the last one, or after that.
    double next = m_lastDts + m_dtsStep;
    for (const Packet& packet : m_waiting) {
        if (!isPresented(packet.dtsTime) || m_dtsStep <= 0) {
            present(packet, packet.dtsTime);
            continue;
        }
        while (isPresented(next))
            next += m_dtsStep;
        present(packet, next);
    }
    m_waiting.clear();
    m_presented.clear();
}

void PacketListingParser::present(const Packet& packet, double seconds)
{
    const qint64 key = microseconds(seconds);
    m_presented.insert(std::upper_bound(m_presented.begin(), m_presented.end(), key), key);
    VideoFrameInfo::Frame frame;
    frame.orderTime = seconds;
    frame.ptsTime = seconds;
    frame.dtsTime = packet.dtsTime;
    frame.keyFrame = packet.keyFrame;
    m_info.addPacket(frame);
}

bool PacketListingParser::isPresented(double seconds) const
{
    return std::binary_search(m_presented.begin(), m_presented.end(), microseconds(seconds));
}

// Times before the given one are asked about no more: packets still to come are decoded, and
// the waiting ones shown, after it.
void PacketListingParser::forgetBefore(double seconds)
{
    m_presented.erase(m_presented.begin(),
                      std::lower_bound(m_presented.begin(), m_presented.end(), microseconds(seconds)));
}
