#pragma once
// Fills a frame index from the probe: the container's duration first, then the packet list of
// the first video stream, read while the probe prints it so the event loop keeps running.

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class PacketListingParser;
class QProcess;
class VideoFrameInfo;

class VideoFrameInfoLoader : public QObject {
    Q_OBJECT

public:
    explicit VideoFrameInfoLoader(QObject* parent = nullptr);
    ~VideoFrameInfoLoader() override;

    // Clears the index and fills it; the index's frameInfoLoaded marks the end, then finished.
    void start(VideoFrameInfo* info, const QString& videoPath);
    bool isRunning() const;

signals:
    void error(const QString& text);
    void finished();

private:
    void readDuration();
    void startPacketListing();
    void readPackets();
    void finishPackets();
    void end();
    QProcess* startProbe(const QStringList& arguments, void (VideoFrameInfoLoader::*onEnd)());

    QPointer<VideoFrameInfo> m_info;
    QString m_path;
    QProcess* m_process = nullptr;
    std::unique_ptr<PacketListingParser> m_parser;
};
