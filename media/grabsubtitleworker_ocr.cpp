// Packing the subtitle images, their recognition by the service and the SRT file.

#include "media/grabsubtitleworker.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/common_text.h"
#include "core/mediatask.h"
#include "core/mediataskterminater.h"
#include "media/batchocrresultcheck.h"
#include "net/serverrequest_requests.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTextStream>
#include <QTime>
#include <QTimer>
#include <QtDebug>

namespace {

constexpr float kJoinSimilarity = 0.8f;

QString srtTime(int ms)
{
    // 3723004 gives 01:02:03,004. QTime wraps at midnight, so the time has to stay below 24 hours.
    return QTime(0, 0).addMSecs(ms).toString(QStringLiteral("hh:mm:ss,zzz"));
}

// Repeats of one line come back as neighbours: equal texts join across a gap, nearly equal
// ones only where the second starts as the first ends.
WebSocketClient::OcrLines mergedLines(const WebSocketClient::OcrLines& items)
{
    WebSocketClient::OcrLines lines;
    for (const auto& item : items) {
        if (!lines.isEmpty()) {
            // The kept line grows in place and retains its start and text: "Hello" from 1000 to
            // 2000 and again from 2500 to 3000 become one line from 1000 to 3000. A merely similar
            // text would have to start at exactly 2000.
            auto& kept = lines.last();
            const bool equal = kept.second == item.second;
            const bool adjacentAlike = kept.first.second == item.first.first
                && Common::textSimilarity(kept.second, item.second) >= kJoinSimilarity;
            if (equal || adjacentAlike) {
                kept.first.second = item.first.second;
                continue;
            }
        }
        lines.append(item);
    }
    return lines;
}

// A line of no length or without text would be an empty or unreadable cue.
WebSocketClient::OcrLines writableLines(const WebSocketClient::OcrLines& items)
{
    WebSocketClient::OcrLines lines;
    for (const auto& item : items) {
        if (item.first.first >= 0 && item.first.first < item.first.second && !item.second.trimmed().isEmpty())
            lines.append(item);
    }
    return lines;
}

} // namespace

// Packs the jpg files of the image folder and names the archive after its MD5. That name matters
// later: batchOcrImages takes its base as the key under which the results are asked for.
bool GrabSubtitleWorker::compressSubtitleImages()
{
    enterStage(CompressSubtitleImages);
    QDir folder(m_imagesDir);
    // No shell expands a pattern here: the packer gets the image names themselves.
    const QStringList images =
        folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    if (folder.entryList(QDir::Files).isEmpty() || images.isEmpty()) {
        m_errorCode = NoGrabImages;
        return false;
    }
    // A leftover archive goes first, so that finding the file after packing shows that this run
    // produced it.
    if (QFileInfo::exists(m_archivePath))
        QFile::remove(m_archivePath);
    const QStringList arguments =
        QStringList{QStringLiteral("--format"), QStringLiteral("zip"), QStringLiteral("-cvf"),
                    m_archivePath, QStringLiteral("--")}
        + images;
    QString output;
    const bool packed = runPacker(arguments, output);
    // Tested before the packer's result, because a stop kills the packer and would otherwise be
    // reported as CommpressError.
    if (m_stopped) {
        m_errorCode = Interrupted;
        return false;
    }
    if (!packed || !QFileInfo::exists(m_archivePath)) {
        qDebug().noquote() << "compressSubtitleImages:" << output;
        m_errorCode = CommpressError;
        return false;
    }
    const QString md5 = Common::fileMd5(m_archivePath, m_terminater);
    if (m_stopped) {
        m_errorCode = Interrupted;
        return false;
    }
    const QString named = folder.absoluteFilePath(md5 + QStringLiteral(".zip"));
    if (named != m_archivePath) {
        // QFile::rename does not overwrite, so a file that already bears this name has to go
        // first.
        QFile::remove(named);
        if (!QFile::rename(m_archivePath, named)) {
            m_errorCode = CommpressError;
            return false;
        }
    }
    m_archivePath = named;
    // Outlives the run, which clears m_archivePath at its end, so that a later run can upload the
    // archive again.
    m_lastArchivePath = named;
    return true;
}

// Runs bsdtar inside the image folder, where the bare file names resolve, and waits in an event
// loop for its end. output receives both channels merged; the result is true only for a normal
// exit with code 0.
bool GrabSubtitleWorker::runPacker(const QStringList& arguments, QString& output)
{
    const QString program = Common::toolPath(QStringLiteral("bsdtar"));
    qDebug().noquote() << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    if (program.isEmpty()) {
        output = QStringLiteral("bsdtar not found");
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(m_imagesDir);
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    int exitCode = -1;
    MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            QObject::connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished),
                             &loop, &QEventLoop::quit);
            // A program that cannot be started emits no finished signal, so this error has to end
            // the loop itself; after a crash finished still comes.
            QObject::connect(&process, &QProcess::errorOccurred, &loop,
                             [&loop](QProcess::ProcessError error) {
                                 if (error == QProcess::FailedToStart)
                                     loop.quit();
                             });
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &loop,
                             [&process] { process.kill(); });
            process.start(program, arguments);
            // Covers a stop that came before terminate was connected; the kill leads to finished,
            // which ends the loop.
            if (m_stopped)
                process.kill();
        },
        -1, nullptr, m_terminater);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
    output = QString::fromLocal8Bit(process.readAll());
    // exitStatus reads NormalExit also when the program never started, hence the second test. In
    // the other cases exitCode stays -1 and counts as a failure.
    if (process.exitStatus() == QProcess::NormalExit && process.error() != QProcess::FailedToStart)
        exitCode = process.exitCode();
    return exitCode == 0;
}

// Uploads the archive, waits for the recognised lines and writes them. After each wait m_stopped
// is tested first, since a wait that was stopped also returns false and has to be reported as
// Interrupted.
void GrabSubtitleWorker::batchOcrImages()
{
    enterStage(BatchOcrImages);
    if (!m_readFrames)
        m_archivePath = m_lastArchivePath;
    // The remembered archive lies in the image folder, which the next frame reading empties, so
    // its path can outlast the file.
    if (m_archivePath.isEmpty() || !QFileInfo(m_archivePath).isFile()) {
        m_serverErrorMessage = QStringLiteral("No archive to upload.");
        m_errorCode = ImageOcrError;
        return;
    }
    const QString key = QFileInfo(m_archivePath).baseName();
    const bool uploaded = uploadArchive(key);
    if (m_stopped) {
        m_errorCode = Interrupted;
        return;
    }
    if (!uploaded) {
        m_errorCode = ImageOcrError;
        return;
    }
    WebSocketClient::OcrLines items;
    const bool answered = waitForResults(key, items);
    if (m_stopped) {
        m_errorCode = Interrupted;
        return;
    }
    if (!answered) {
        m_errorCode = ImageOcrError;
        qDebug() << "BatchOcrResultCheck return fail!";
        return;
    }
    // Filtering comes before merging, so that a blank line between two equal ones does not keep
    // them apart. If nothing is left, no file is written and the error code stays NoError.
    const WebSocketClient::OcrLines lines = mergedLines(writableLines(items));
    if (!lines.isEmpty())
        writeSubtitleFile(lines);
}

// code starts at -1 and only the reply callback ends the wait with 0, so a service error and a
// stop both return false.
bool GrabSubtitleWorker::uploadArchive(const QString& key)
{
    Q_UNUSED(key)
    int code = -1;
    MediaTask::instance()->exec(
        [this](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            // A callback may come after the loop has gone; the pointer is then null and there is
            // nothing to wake.
            QPointer<QEventLoop> waiting(&loop);
            ServerRequest::batchOcr(
                m_archivePath, m_language, m_serialNo,
                [waiting](const QJsonDocument&) {
                    if (waiting)
                        MediaTask::endWait(waiting, 0);
                },
                [this, waiting](int errorCode, const QString& message) {
                    qDebug() << "ServerRequest::batchOcr error" << errorCode << message;
                    m_serverErrorCode = errorCode;
                    m_serverErrorMessage = message;
                    if (waiting)
                        MediaTask::endWait(waiting, -1);
                },
                terminater);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &loop,
                             [&loop] { loop.exit(-1); });
            if (m_stopped)
                terminater->exitWithCode(-1);
        },
        -1, &code, m_terminater);
    return code == 0;
}

// The wait ends when the check finishes, a stop is requested or the limit runs out. Only the limit
// sets timedOut, which keeps a silent service apart from a check that ended by itself.
bool GrabSubtitleWorker::waitForResults(const QString& key, WebSocketClient::OcrLines& lines)
{
    BatchOcrResultCheck check(m_resultPollMs, key, m_language);
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            QObject::connect(&check, &BatchOcrResultCheck::finished, &loop, &QEventLoop::quit);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &loop,
                             &QEventLoop::quit);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &check,
                             &BatchOcrResultCheck::stop);
            QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
                timedOut = true;
                loop.quit();
            });
            limit.start(m_resultWaitLimitMs);
            check.start();
            if (m_stopped)
                terminater->exit();
        },
        -1, nullptr, m_terminater);
    // Needed after a timeout above all, where the check has not ended by itself.
    check.stop();
    if (timedOut) {
        m_serverErrorMessage = QStringLiteral("No result from the service.");
        return false;
    }
    lines = check.results();
    return check.succeeded();
}

void GrabSubtitleWorker::writeSubtitleFile(const WebSocketClient::OcrLines& lines)
{
    QString text;
    const QString crlf = QStringLiteral("\r\n");
    for (int i = 0; i < lines.size(); ++i) {
        const auto& line = lines.at(i);
        // A cue is its number counted from 1, the times as in "00:00:01,000 --> 00:00:03,000", the
        // text and an empty line that separates it from the next.
        text += QString::number(i + 1) + crlf + srtTime(line.first.first)
            + QStringLiteral(" --> ") + srtTime(line.first.second) + crlf + line.second + crlf
            + crlf;
    }
    // The leading bytes are the UTF-8 byte order mark, by which a player can tell the encoding.
    if (Common::writeFile(m_outputFile, QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8()))
        m_outputWritten = true;
    else
        m_errorCode = OutputWriteFailed;
}
