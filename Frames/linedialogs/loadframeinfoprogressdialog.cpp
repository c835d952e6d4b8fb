/*
 * Runs ffprobe twice in the background to fill a VideoFrameInfo, driven by QProcess signals while
 * the dialog stays responsive. The constructor clears the index, wires both processes and starts
 * the duration probe; when that ends, the packet listing starts and its output goes through the
 * parser chunk by chunk, moving the progress bar. Normal ends and failed starts meet in finish(),
 * which announces the index and closes the dialog with reject even on success. The outcome
 * therefore has to be read from loadResult, not from the dialog code.
 */
#include "Frames/linedialogs/loadframeinfoprogressdialog.h"

#include "core/common_paths.h"
#include "media/packetlistingparser.h"
#include "media/videoframeinfo.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kSkipButtonWidth = 286;
// Applies to each process in turn, so destroying the dialog can block for up to two seconds.
constexpr int kKillWaitMs = 1000;

// The probe prints the duration as a string; a number is taken as well.
double jsonSeconds(const QJsonValue& value)
{
    // The string "12.5" and the number 12.5 both give 12.5; a missing value or text that is no
    // number gives 0.
    return value.isString() ? value.toString().toDouble() : value.toDouble();
}

} // namespace

LoadFrameInfoProgressDialog::LoadFrameInfoProgressDialog(QSharedPointer<VideoFrameInfo> frameInfo,
                                                         QWidget* parent)
    : ToolProgressDialog(tr("Video frame index in progress, please wait"),
                         tr("Skip, give up frame by frame fast forward function"),
                         kSkipButtonWidth, parent),
      m_frameInfo(std::move(frameInfo))
{
    setObjectName(QStringLiteral("LoadFrameInfoProgressDialog"));
    setWindowTitle(QStringLiteral("LoadFrameInfoProgressDialog"));
    // Skip takes the same way out as any other close: reject leads to done(), which stops both
    // runs.
    connect(cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    // With a null frameInfo the path stays empty and no probe starts, so the slots that use
    // m_frameInfo unchecked are not reached. The path is read after the clear, which therefore has
    // to leave it in place.
    if (m_frameInfo) {
        m_frameInfo->clear();
        m_videoPath = m_frameInfo->videoFile();
    }

    // Both processes are created before anything starts, because stopProbes and the destructor use
    // the two pointers without a null check.
    m_maxFrameProcess = new QProcess(this);
    connect(m_maxFrameProcess, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &LoadFrameInfoProgressDialog::onMaxFrameFinished);
    connect(m_maxFrameProcess, &QProcess::errorOccurred, this,
            &LoadFrameInfoProgressDialog::onMaxFrameErrorOccurred);
    connect(m_maxFrameProcess, &QProcess::readyReadStandardError, this,
            &LoadFrameInfoProgressDialog::onMaxFrameReadyReadStdErr);
    connect(m_maxFrameProcess, &QProcess::readyReadStandardOutput, this,
            &LoadFrameInfoProgressDialog::onMaxFrameReadyReadStdOut);

    m_packetInfoProcess = new QProcess(this);
    connect(m_packetInfoProcess, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &LoadFrameInfoProgressDialog::onPacketInfoFinished);
    connect(m_packetInfoProcess, &QProcess::errorOccurred, this,
            &LoadFrameInfoProgressDialog::onPacketInfoErrorOccurred);
    connect(m_packetInfoProcess, &QProcess::readyReadStandardError, this,
            &LoadFrameInfoProgressDialog::onPacketInfoReadyReadStdErr);
    connect(m_packetInfoProcess, &QProcess::readyReadStandardOutput, this,
            &LoadFrameInfoProgressDialog::onPacketInfoReadyReadStdOut);

    // Limits the JSON to the container's start time and duration plus the start time of the first
    // video stream. Quiet logging keeps messages off the error channel.
    if (!m_videoPath.isEmpty()) {
        startProbe(m_maxFrameProcess,
                   {QStringLiteral("-i"), m_videoPath, QStringLiteral("-v"), QStringLiteral("quiet"),
                    QStringLiteral("-of"), QStringLiteral("json"), QStringLiteral("-show_format"),
                    QStringLiteral("-select_streams"),
                    QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                    QStringLiteral("format=start_time,duration:stream=start_time")});
    }
}

LoadFrameInfoProgressDialog::~LoadFrameInfoProgressDialog()
{
    // Repeated here because a dialog can be destroyed without passing through done(). The waits
    // let the killed processes end before QObject deletes them as children.
    stopProbes();
    m_maxFrameProcess->waitForFinished(kKillWaitMs);
    m_packetInfoProcess->waitForFinished(kKillWaitMs);
}

void LoadFrameInfoProgressDialog::done(int result)
{
    // The connections cut here are made in the constructor alone, so a closed dialog cannot load
    // again; a new load needs a new dialog.
    stopProbes();
    ToolProgressDialog::done(result);
}

void LoadFrameInfoProgressDialog::startProbe(QProcess* process, const QStringList& arguments)
{
    process->start(Common::toolPath(QStringLiteral("ffprobe")), arguments, QIODevice::ReadOnly);
}

void LoadFrameInfoProgressDialog::stopProbes()
{
    for (QProcess* process : {m_maxFrameProcess, m_packetInfoProcess}) {
        // Must come before the kill. A killed process still emits finished, and onMaxFrameFinished
        // ignores the exit status, so it would start the packet listing while the dialog is
        // closing.
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning)
            process->kill();
    }
}

// QProcess emits no finished signal for a program that never started, so without this call the
// dialog would stay open until Skip.
void LoadFrameInfoProgressDialog::failToStart(const QString& pass)
{
    qWarning().noquote() << "ffprobe could not be started for the" << pass << "of" << m_videoPath;
    m_loadResult = Failed;
    finish();
}

void LoadFrameInfoProgressDialog::finish()
{
    // Sent for failed loads as well, so a receiver cannot take it as a sign of success. Skip goes
    // straight to reject and does not pass here.
    if (m_frameInfo)
        emit m_frameInfo->frameInfoLoaded();
    reject();
}

void LoadFrameInfoProgressDialog::onMaxFrameReadyReadStdOut()
{
    // The JSON may arrive in several pieces, so it is collected here and parsed once the process
    // has finished.
    m_formatOutput += m_maxFrameProcess->readAllStandardOutput();
}

void LoadFrameInfoProgressDialog::onMaxFrameReadyReadStdErr()
{
    qDebug().noquote() << "onMaxFrameReadyReadStdErr"
                       << QString::fromUtf8(m_maxFrameProcess->readAllStandardError());
}

void LoadFrameInfoProgressDialog::onMaxFrameErrorOccurred(QProcess::ProcessError error)
{
    qDebug().noquote() << "onMaxFrameErrorOccurred" << m_maxFrameProcess->errorString();
    if (error == QProcess::FailedToStart)
        failToStart(QStringLiteral("duration"));
}

void LoadFrameInfoProgressDialog::onMaxFrameFinished(int, QProcess::ExitStatus)
{
    // Picks up whatever is still unread before parsing. The exit code plays no part: the JSON
    // decides, and output that cannot be parsed is treated like no output.
    onMaxFrameReadyReadStdOut();
    // No output at all tells nothing about the file: the packet listing is tried all the same.
    const QJsonDocument document = QJsonDocument::fromJson(m_formatOutput);
    if (!document.isNull()) {
        const QJsonObject format = document.object().value(QLatin1String("format")).toObject();
        // Valid JSON without a duration ends the load before the second pass, and loadResult keeps
        // its initial Failed.
        if (!format.contains(QLatin1String("duration"))) {
            qDebug().noquote() << "File couldn't be opened";
            emit frameInfoNotifyError(tr("File couldn't be opened"));
            finish();
            return;
        }
        // The whole document is passed along because the stream's start time lies outside the
        // format object.
        m_frameInfo->setStartFromProbe(document.object(),
                                       jsonSeconds(format.value(QLatin1String("duration"))));
    }
    startPacketInfo();
}

void LoadFrameInfoProgressDialog::startPacketInfo()
{
    m_packetCount = 0;
    // The parser has to exist before the probe starts, since the output slots use it unchecked. It
    // works on the index by reference, which m_frameInfo keeps alive.
    m_parser = std::make_unique<PacketListingParser>(*m_frameInfo);
    startProbe(m_packetInfoProcess,
               {QStringLiteral("-i"), m_videoPath, QStringLiteral("-select_streams"),
                QStringLiteral("v:0"), QStringLiteral("-show_packets"),
                QStringLiteral("-show_entries"), QStringLiteral("packet=pts_time,dts_time,flags"),
                QStringLiteral("-of"), QStringLiteral("default")});
}

void LoadFrameInfoProgressDialog::onPacketInfoErrorOccurred(QProcess::ProcessError error)
{
    // A crash still ends in finished; only a run that never started needs ending here.
    if (error == QProcess::FailedToStart)
        failToStart(QStringLiteral("packet listing"));
}

void LoadFrameInfoProgressDialog::onPacketInfoReadyReadStdOut()
{
    // A chunk can end in the middle of a packet's text, so packets are counted by the parser and
    // not per chunk. Empty reads are normal, as onPacketInfoFinished calls this once more to drain
    // the pipe.
    const QByteArray chunk = m_packetInfoProcess->readAllStandardOutput();
    if (chunk.isEmpty())
        return;
    const int before = m_parser->packetCount();
    m_parser->feed(chunk);
    m_packetCount = m_parser->packetCount();
    const double duration = m_frameInfo->duration();
    // Without a known duration there is no percentage to show; the packets have been fed by then,
    // so just the bar stands still.
    if (duration <= 0)
        return;
    const double orderTime = m_packetCount > before ? m_parser->lastOrderTime() : 0;
    // With a start of 2 s, a duration of 50 s and a last packet at 27 s, elapsed is 25 and the bar
    // shows 50. Packets before the start count as 0, and those beyond the duration stop at 100.
    const double elapsed = std::max(0.0, orderTime - m_frameInfo->startTime());
    progressBar()->setValue(std::min(100, int(elapsed * 100 / duration)));
}

void LoadFrameInfoProgressDialog::onPacketInfoReadyReadStdErr()
{
    static const QRegularExpression frameError(
        QStringLiteral("Missing\\s+key\\s+frame|Cannot\\s+find\\s+an\\s+index"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(m_packetInfoProcess->readAllStandardError());
    // Error text other than these two messages is dropped without affecting the result.
    if (!frameError.match(text).hasMatch())
        return;
    qWarning().noquote() << text;
    m_loadResult = FrameError;
}

void LoadFrameInfoProgressDialog::onPacketInfoFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // The order matters: errors are read first so that a FrameError is known before the result is
    // settled, then the remaining packets are fed, and then the parser is closed and its final
    // count taken.
    onPacketInfoReadyReadStdErr();
    onPacketInfoReadyReadStdOut();
    m_parser->finish();
    m_packetCount = m_parser->packetCount();
    m_frameInfo->setFrameCount(int(m_packetCount));
    // What was listed stays in the index, but a listing cut short by a crash is no index.
    if (exitStatus != QProcess::NormalExit || exitCode != 0) {
        qWarning().noquote() << "ffprobe's packet listing of" << m_videoPath << "ended with code"
                             << exitCode << (exitStatus == QProcess::CrashExit ? "(crash)" : "");
        // A bad exit overrides an earlier FrameError. After a clean exit the initial Failed
        // becomes Done, while a FrameError is left standing.
        m_loadResult = Failed;
    } else if (m_loadResult == Failed) {
        m_loadResult = Done;
    }
    finish();
}
