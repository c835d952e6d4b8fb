#pragma once
// Reads the probe's packet listing ("-show_packets" in its default form) into a frame index,
// a chunk at a time, so a film's listing is taken in while the probe still prints it.

#include <QByteArray>
#include <QtGlobal>

#include <deque>
#include <vector>

class VideoFrameInfo;

class PacketListingParser {
public:
    // With a start time of -1 (unknown) on the index, the first packet's time sets it.
    explicit PacketListingParser(VideoFrameInfo& info);

    // Chunks may split lines anywhere.
    void feed(const QByteArray& chunk);
    // Takes in a last line that lacks its line end; a block the probe did not close is dropped.
    // Packets still waiting for their presentation time get one.
    void finish();
    int packetCount() const;
    // The time of the packet parsed last, absolute; 0 before the first.
    double lastOrderTime() const;

private:
    struct Packet {
        double ptsTime = 0;
        double dtsTime = 0;
        bool hasPts = false;
        bool hasDts = false;
        bool keyFrame = false;
    };

    void readLine(const char* begin, const char* end);
    void addPacket();
    void present(const Packet& packet, double seconds);
    bool isPresented(double seconds) const;
    void forgetBefore(double seconds);

    VideoFrameInfo& m_info;
    QByteArray m_pending;
    Packet m_packet;
    bool m_inPacket = false;
    int m_packetCount = 0;
    double m_lastOrderTime = 0;
    // Packets without a presentation time, in decoding order, and the presentation times (in
    // microseconds, sorted) still needed to find theirs: no more than the frames decoded ahead
    // of the one shown.
    std::deque<Packet> m_waiting;
    std::vector<qint64> m_presented;
    double m_lastDts = 0;
    double m_dtsStep = 0;
    bool m_seenDts = false;
};
