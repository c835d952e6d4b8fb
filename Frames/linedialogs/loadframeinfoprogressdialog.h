#pragma once
// Builds a video's frame index with two probe runs, the container's duration first, then the
// packet list of the first video stream, and shows how far the listing has come. Skip gives up
// the index; read loadResult after exec.

#include "Frames/linedialogs/toolprogressdialog.h"

#include <QProcess>
#include <QSharedPointer>

#include <memory>

class PacketListingParser;
class VideoFrameInfo;

class LoadFrameInfoProgressDialog : public ToolProgressDialog {
    Q_OBJECT
public:
    enum Result { Done = 0, Failed = 1, FrameError = 2 };

    // Clears the index and starts at once on its video file; with no file it waits for Skip.
    explicit LoadFrameInfoProgressDialog(QSharedPointer<VideoFrameInfo> frameInfo,
                                         QWidget* parent = nullptr);
    ~LoadFrameInfoProgressDialog() override;

    int loadResult() const { return m_loadResult; }
    qint64 packetCount() const { return m_packetCount; }

    // Every close stops both runs, so nothing reaches the index once the caller has it back.
    void done(int result) override;

signals:
    void frameInfoNotifyError(const QString& msg);

public slots:
    void onMaxFrameFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onMaxFrameErrorOccurred(QProcess::ProcessError error);
    void onMaxFrameReadyReadStdErr();
    void onMaxFrameReadyReadStdOut();
    void onPacketInfoErrorOccurred(QProcess::ProcessError error);
    void onPacketInfoFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onPacketInfoReadyReadStdErr();
    void onPacketInfoReadyReadStdOut();

private:
    void startPacketInfo();
    void startProbe(QProcess* process, const QStringList& arguments);
    void failToStart(const QString& pass);
    void finish();
    void stopProbes();

    QSharedPointer<VideoFrameInfo> m_frameInfo;
    QString m_videoPath;
    QProcess* m_maxFrameProcess = nullptr;
    QProcess* m_packetInfoProcess = nullptr;
    QByteArray m_formatOutput;
    std::unique_ptr<PacketListingParser> m_parser;
    qint64 m_packetCount = 0;
    int m_loadResult = Failed;
};
