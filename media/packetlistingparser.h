#pragma once
// Reads the probe's packet listing ("-show_packets" in its default form) into a frame index,
// a chunk at a time, so a film's listing is taken in while the probe still prints it.

#include <QByteArray>

class VideoFrameInfo;

class PacketListingParser {
public:
    // The index's start time must be -1 (unknown): the first packet's order time sets it.
    explicit PacketListingParser(VideoFrameInfo& info);

    // Chunks may split lines anywhere.
    void feed(const QByteArray& chunk);
    // Takes in a last line that lacks its line end; a block the probe did not close is dropped.
    void finish();
    int packetCount() const;
    // The order time of the packet parsed last, absolute; 0 before the first.
    double lastOrderTime() const;

private:
    struct Packet {
        double ptsTime = 0;
        double dtsTime = 0;
        bool keyFrame = false;
    };

    void readLine(const char* begin, const char* end);
    void addPacket();

    VideoFrameInfo& m_info;
    QByteArray m_pending;
    Packet m_packet;
    bool m_inPacket = false;
    int m_packetCount = 0;
    double m_lastOrderTime = 0;
};
