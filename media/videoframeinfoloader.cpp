/*
 * Runs ffprobe twice in a row without blocking and passes the answers to a VideoFrameInfo. start
 * asks for start time and duration, readDuration stores them and launches the packet listing,
 * readPackets feeds output to the parser as it arrives, and finishPackets takes the rest. The
 * order matters because packet times are stored relative to the start time. Success and failure
 * both leave through end, and m_process doubles as the running flag.
 */
#include "media/videoframeinfoloader.h"

#include "core/common_paths.h"
#include "media/packetlistingparser.h"
#include "media/videoframeinfo.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

VideoFrameInfoLoader::VideoFrameInfoLoader(QObject* parent)
    : QObject(parent)
{
}

VideoFrameInfoLoader::~VideoFrameInfoLoader()
{
    if (m_process) {
        // Disconnecting first keeps the finished signal that the kill brings about from calling a
        // slot on an object being destroyed.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

bool VideoFrameInfoLoader::isRunning() const
{
    return m_process != nullptr;
}

void VideoFrameInfoLoader::start(VideoFrameInfo* info, const QString& videoPath)
{
    if (m_process || !info)
        return;
    m_info = info;
    // Absolute, so a name that starts with "-" is never taken for an option.
    m_path = QFileInfo(videoPath).absoluteFilePath();
    m_info->clear();
    // The name is set before the probe answers, since setStartFromProbe records it as the probed
    // file.
    m_info->setVideoFile(videoPath);
    m_process = startProbe({QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-of"),
                            QStringLiteral("json"), QStringLiteral("-show_format"),
                            QStringLiteral("-select_streams"),
                            QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                            QStringLiteral("format=start_time,duration:stream=start_time"),
                            m_path},
                           &VideoFrameInfoLoader::readDuration);
}

QProcess* VideoFrameInfoLoader::startProbe(const QStringList& arguments, void (VideoFrameInfoLoader::*onEnd)())
{
    auto* process = new QProcess(this);
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, onEnd);
    // A probe that cannot start ends as an empty answer, like one that fails; queued, because
    // the error may come from inside start.
    connect(process, &QProcess::errorOccurred, this, [this, onEnd](QProcess::ProcessError problem) {
        // Other errors, such as a crash, are followed by finished, so calling onEnd for them too
        // would run it twice.
        if (problem == QProcess::FailedToStart)
            QMetaObject::invokeMethod(this, onEnd, Qt::QueuedConnection);
    });
    process->start(Common::toolPath(QStringLiteral("ffprobe")), arguments);
    return process;
}

void VideoFrameInfoLoader::readDuration()
{
    const QByteArray output = m_process->readAllStandardOutput();
    // This runs from the process's own signal, so the process is deleted later; clearing the
    // pointer lets the next probe take its place.
    m_process->deleteLater();
    m_process = nullptr;
    const QJsonObject probe = QJsonDocument::fromJson(output).object();
    const QJsonObject format = probe.value(QLatin1String("format")).toObject();
    bool known = false;
    const double duration = format.value(QLatin1String("duration")).toString().toDouble(&known);
    // An info object destroyed meanwhile ends the run the same way as an unreadable duration.
    if (!known || !m_info) {
        const QString text = QStringLiteral("File couldn't be opened");
        qDebug().noquote() << text;
        emit error(text);
        end();
        return;
    }
    m_info->setStartFromProbe(probe, duration);
    startPacketListing();
}

void VideoFrameInfoLoader::startPacketListing()
{
    m_parser = std::make_unique<PacketListingParser>(*m_info);
    m_process = startProbe({QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                            QStringLiteral("-show_packets"), QStringLiteral("-show_entries"),
                            QStringLiteral("packet=pts_time,dts_time,flags"), QStringLiteral("-of"),
                            QStringLiteral("default"), m_path},
                           &VideoFrameInfoLoader::finishPackets);
    // Output not yet read stays in QProcess's buffer, and finishPackets reads what is left.
    connect(m_process, &QProcess::readyReadStandardOutput, this, &VideoFrameInfoLoader::readPackets);
}

void VideoFrameInfoLoader::readPackets()
{
    // The parser was built on *m_info, so nothing is fed once that object is gone.
    if (m_info)
        m_parser->feed(m_process->readAllStandardOutput());
}

void VideoFrameInfoLoader::finishPackets()
{
    readPackets();
    m_process->deleteLater();
    m_process = nullptr;
    if (m_info) {
        m_parser->finish();
        m_info->setFrameCount(m_parser->packetCount());
    }
    // Parser and process are both cleared before end, as a slot on finished may start the next
    // run.
    m_parser.reset();
    end();
}

void VideoFrameInfoLoader::end()
{
    if (m_info)
        emit m_info->frameInfoLoaded();
    emit finished();
}
