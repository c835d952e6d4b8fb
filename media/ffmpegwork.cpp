/*
 * Runs an ffmpeg job through a QProcess. start() resets the job state, measures the volume in a
 * nested FFmpegWork when the params ask for one, then builds the arguments and launches them; a
 * two-pass job launches again from onFinished(). Both output channels feed readProgress(), which
 * keeps the text and turns status lines into percent, speed and remaining time. Each ending passes
 * through endRun(), the one place that emits finished(). Apart from the jobs, static functions
 * probe hardware encoders and gather the working ones in a list guarded by a mutex.
 */
#include "media/ffmpegwork.h"

#include "core/common_paths.h"
#include "media/ffmpeglaunch.h"
#include "media/mediatool.h"

#include <QDebug>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <cmath>

namespace {

struct HardwareEncoderList {
    QMutex mutex;
    QList<QPair<int, QString>> encoders;
};

HardwareEncoderList& hardwareEncoderList()
{
    static HardwareEncoderList list;
    return list;
}

void appendHardwareEncoder(int codecFamily, const QString& encoder)
{
    HardwareEncoderList& list = hardwareEncoderList();
    QMutexLocker locker(&list.mutex);
    list.encoders.append({codecFamily, encoder});
}

// Tries the encoder in a real ffmpeg run and takes exit code 0 as proof that it works. The process
// has no parent, so its own handlers must delete it.
void startEncoderProbe(const QString& ffmpeg, int codecFamily, const QString& encoder)
{
    auto* process = new QProcess;
    // With null devices ffmpeg cannot wait for input, and output that nobody reads is not
    // collected.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                     [process, codecFamily, encoder](int exitCode, QProcess::ExitStatus status) {
                         if (exitCode == 0 && status == QProcess::NormalExit)
                             appendHardwareEncoder(codecFamily, encoder);
                         process->deleteLater();
                     });
    // A probe that cannot start never finishes.
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    // The output is named after the encoder, so probes running side by side do not write to the
    // same file. "-y" is needed because a question about overwriting could not be answered.
    process->start(ffmpeg, {QStringLiteral("-hwaccel"), QStringLiteral("auto"), QStringLiteral("-f"),
                            QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("mandelbrot"),
                            QStringLiteral("-vcodec"), encoder, QStringLiteral("-t"), QStringLiteral("0"),
                            QStringLiteral("-y"),
                            Common::tempPath() + QLatin1Char('/') + encoder + QStringLiteral(".mp4")});
}

// The first lines of a run report absurd speeds.
constexpr float kMaxPlausibleSpeed = 50;

// ffmpeg's "hh:mm:ss.ff" status time; false for "N/A" and negative times.
bool parseProgressTime(const QString& text, int* ms)
{
    const QString time = text.trimmed();
    // Before the first output timestamp ffmpeg prints "-00:00:01.00": the sign goes with the
    // whole time, and "-00" alone reads as 0 hours.
    if (time.startsWith(QLatin1Char('-')))
        return false;
    // "00:01:02.50" gives 0 + 60000 + 2500 = 62500 ms. "N/A" has a single field and is rejected
    // here; on failure *ms is left untouched.
    const QStringList fields = time.split(QLatin1Char(':'));
    if (fields.size() != 3)
        return false;
    bool hoursOk = false, minutesOk = false, secondsOk = false;
    const int hours = fields.at(0).toInt(&hoursOk);
    const int minutes = fields.at(1).toInt(&minutesOk);
    const double seconds = fields.at(2).toDouble(&secondsOk);
    if (!hoursOk || !minutesOk || !secondsOk || hours < 0 || minutes < 0 || seconds < 0)
        return false;
    *ms = hours * 3600000 + minutes * 60000 + int(std::lround(seconds * 1000));
    return true;
}

QDateTime durationAsDateTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace

void FFmpegWork::detectHardwareEncoders()
{
    {
        // The block releases the lock before the probes start, since appendHardwareEncoder() takes
        // the same non-recursive mutex.
        HardwareEncoderList& list = hardwareEncoderList();
        QMutexLocker locker(&list.mutex);
        list.encoders.clear();
    }
    const QString ffmpeg = Common::toolPath(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return;
    const QList<QPair<int, QString>> candidates{
        {0, QStringLiteral("h264_nvenc")}, {0, QStringLiteral("h264_amf")},
        {0, QStringLiteral("h264_qsv")},   {1, QStringLiteral("hevc_nvenc")},
        {1, QStringLiteral("hevc_amf")},   {1, QStringLiteral("hevc_qsv")}};
    for (const auto& candidate : candidates)
        startEncoderProbe(ffmpeg, candidate.first, candidate.second);
}

QList<QPair<int, QString>> FFmpegWork::hardwareEncoders()
{
    // The caller gets a copy and can walk it without the lock while probes still append.
    HardwareEncoderList& list = hardwareEncoderList();
    QMutexLocker locker(&list.mutex);
    return list.encoders;
}

FFmpegWork::FFmpegWork(QObject* parent) : QObject(parent), process(new QProcess(this))
{
    // Queued connections need these types registered to carry the signal arguments.
    qRegisterMetaType<FFmpegWork::OutputType>();
    qRegisterMetaType<QProcess::ExitStatus>();
    qRegisterMetaType<QProcess::ProcessError>();
    // A missing tool leaves the program empty: the start fails and the job ends.
    process->setProgram(Common::toolPath(QStringLiteral("ffmpeg")));
    process->setWorkingDirectory(Common::tempPath());
    connect(process, &QProcess::started, this, &FFmpegWork::onStarted);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &FFmpegWork::onFinished);
    connect(process, &QProcess::errorOccurred, this, &FFmpegWork::onErrorOccurred);
    connect(process, &QProcess::readyReadStandardOutput, this, &FFmpegWork::onReadyReadStdOut);
    connect(process, &QProcess::readyReadStandardError, this, &FFmpegWork::onReadyReadStdErr);
}

// Counts up while the process runs and stands still at finishTime afterwards. Before any finish
// that time is invalid, and msecsTo() then gives 0.
QDateTime FFmpegWork::elapsedTime() const
{
    const QDateTime end = isRunning() ? QDateTime::currentDateTime() : finishTime;
    return durationAsDateTime(m_startTime.msecsTo(end));
}

QDateTime FFmpegWork::remainingTime() const
{
    // remaining is media time, so dividing by the speed gives waiting time: 60000 ms left at speed
    // 2 takes 30000 ms. A reported speed of 0 must not become the divisor.
    const float divisor = speed == 0 ? 1 : speed;
    return durationAsDateTime(qint64(remaining / divisor));
}

bool FFmpegWork::progressTimeMs(const QString& text, int* ms)
{
    return parseProgressTime(text, ms);
}

// A "-t" anywhere in the list wins over asking for the media's length: "-t 2.5" gives 2500. A
// result of 0 turns progress reporting off in readProgress().
int FFmpegWork::argumentsDuration(const QStringList& arguments)
{
    const int input = arguments.indexOf(QStringLiteral("-i"));
    if (input < 0 || input + 1 >= arguments.size())
        return 0;
    const int limit = arguments.indexOf(QStringLiteral("-t"));
    if (limit >= 0 && limit + 1 < arguments.size())
        return int(arguments.at(limit + 1).toDouble() * 1000);
    return MediaTool::mediaDuration(arguments.at(input + 1));
}

void FFmpegWork::start()
{
    abandonEarlierRun();
    // The new number makes the callback of an earlier volume pass recognise itself as outdated.
    ++generation;
    stopRequested = false;
    jobEnded = false;
    speed = 1;
    m_percent = 0;
    remaining = 0;
    totalDuration = explicitArgs.isEmpty() ? m_params.expectedDuration() : argumentsDuration(explicitArgs);
    if (needsVolumePass())
        startVolumePass();
    else
        startMainRun();
}

// Only asks for the end: finished() comes later, from the killed process or from the next step
// that checks stopRequested. The flag covers the moments between steps when no process exists.
void FFmpegWork::stop()
{
    stopRequested = true;
    if (volumePass)
        volumePass->stop();
    // A process still starting is killed too; its finished signal still arrives.
    if (process->state() != QProcess::NotRunning)
        process->kill();
}

// A new start while a run is still going must not receive that run's signals.
void FFmpegWork::abandonEarlierRun()
{
    if (volumePass) {
        // Disconnected first, because deleting the pass also ends its running process and nothing
        // of that may reach the new run.
        disconnect(volumePass, nullptr, this, nullptr);
        delete volumePass;
        volumePass = nullptr;
    }
    if (process->state() != QProcess::NotRunning) {
        // waitForFinished() would deliver the old run's signals from inside this call; blocked,
        // they cannot end the new job. The wait gives the QProcess up to 3 seconds to become free
        // for reuse.
        const QSignalBlocker blocker(process);
        process->kill();
        process->waitForFinished(3000);
    }
}

// A volume outside 0 to 100 means that no measuring is done. Explicit arguments replace the
// params, so a gain stored there would have no use.
bool FFmpegWork::needsVolumePass() const
{
    return explicitArgs.isEmpty() && !m_params.useAvs && m_params.volume >= 0 && m_params.volume <= 100
        && !m_params.inputs.isEmpty();
}

void FFmpegWork::startVolumePass()
{
    // The nested job has explicit arguments, so needsVolumePass() is false for it and it cannot
    // start a pass of its own.
    volumePass = new FFmpegWork(this);
    volumePass->setProgram(process->program());
    volumePass->setArguments({QStringLiteral("-i"), m_params.inputs.first().first, QStringLiteral("-af"),
                              QStringLiteral("volumedetect"), QStringLiteral("-vn"), QStringLiteral("-sn"),
                              QStringLiteral("-dn"), QStringLiteral("-f"), QStringLiteral("null"),
                              QProcess::nullDevice()});
    const FFmpegWork* pass = volumePass;
    // The run number is captured by value and compared on arrival, so a pass from before another
    // start() is ignored.
    connect(volumePass, &FFmpegWork::finished, this,
            [this, pass, run = generation](int exitCode, QProcess::ExitStatus exitStatus) {
                if (run == generation)
                    onVolumePassFinished(pass, exitCode, exitStatus);
            });
    emit outputed(ProcessOutput, tr("Detecting volume..."));
    // A slot of outputed() may have called stop() while the pass had no process to kill. The pass
    // never ran and will send no finished(), so the job is ended here.
    if (stopRequested) {
        volumePass->deleteLater();
        volumePass = nullptr;
        endRun(-1, QProcess::CrashExit);
        return;
    }
    volumePass->start();
}

void FFmpegWork::onVolumePassFinished(const FFmpegWork* pass, int exitCode, QProcess::ExitStatus exitStatus)
{
    // The report is copied before the pass is given up. deleteLater() is needed because this code
    // runs inside the pass's own finished signal.
    const QString passOutput = pass->output();
    volumePass->deleteLater();
    volumePass = nullptr;
    if (stopRequested) {
        endRun(exitCode, QProcess::CrashExit);
        return;
    }
    if (exitCode != 0 || exitStatus != QProcess::NormalExit) {
        endRun(exitCode, exitStatus);
        return;
    }
    float mean = 0;
    float max = 0;
    // The gain goes into m_params, which startMainRun() hands to the argument builder. A report
    // without volumes, as from an input without sound, is no failure: the gain becomes 0 so that
    // no earlier value is reused.
    if (!peakGainDb(passOutput, m_params.volume, &m_params.gainDb, &mean, &max)) {
        qWarning().noquote() << "no volume found in the detection run, the job runs without gain";
        m_params.gainDb = 0;
        startMainRun();
        return;
    }
    emit outputed(ProcessOutput, tr("Mean volume: %1dB, maximum volume: %2dB\n")
                                     .arg(QString::number(mean, 'g', 6), QString::number(max, 'g', 6)));
    startMainRun();
}

// The wanted peak in dB minus the measured one. With percent 50 and a max_volume of -3.0 dB, the
// target is 20 * log10(0.5) = -6.02 dB and the gain -3.02 dB; with percent 100 it is +3 dB.
bool FFmpegWork::peakGainDb(const QString& report, int percent, float* gainDb, float* meanDb, float* maxDb)
{
    // The two values stand on different lines, and [\s\S] crosses line breaks where a dot would
    // not.
    static const QRegularExpression volumes(
        QStringLiteral("mean_volume:\\s*([0-9\\.-]+)\\s*dB[\\s\\S]+max_volume:\\s*([0-9\\.-]+)\\s*dB"));
    const QRegularExpressionMatch match = volumes.match(report);
    if (!match.hasMatch())
        return false;
    const float mean = match.captured(1).trimmed().toFloat();
    const float max = match.captured(2).trimmed().toFloat();
    if (meanDb)
        *meanDb = mean;
    if (maxDb)
        *maxDb = max;
    // log10(0) is minus infinity; 1 percent gives a finite target of -40 dB.
    const int target = percent == 0 ? 1 : percent;
    *gainDb = float(20 * std::log10(target / 100.0) - max);
    return true;
}

// started() is emitted here and not in launch(), so a two-pass job announces itself once.
void FFmpegWork::startMainRun()
{
    args = explicitArgs.isEmpty() ? FFmpegContext::buildArguments(m_params) : explicitArgs;
    emit started();
    launch();
}

// Starts the process for args, for the main run and again for the second pass. A job that cannot
// run ends with the same errorOccurred() and finished() pair as a failed start.
void FFmpegWork::launch()
{
    // A stop pressed in a slot of started or outputed comes before there is a process to kill.
    if (stopRequested) {
        endRun(-1, QProcess::CrashExit);
        return;
    }
    const QString refusal = FFmpegLaunch::unavailableReason(args);
    if (!refusal.isEmpty()) {
        emit outputed(ProcessOutput, refusal);
        emit errorOccurred(QProcess::FailedToStart);
        endRun(-1, QProcess::CrashExit);
        return;
    }
    // A missing working folder would make every start fail.
    if (!process->workingDirectory().isEmpty())
        QDir().mkpath(process->workingDirectory());
    // args keeps the builder's form; only the adapted copy is shown and run. The joined text is
    // for display, as the process receives the list itself and spaces in file names need no
    // quoting.
    const QStringList launched = FFmpegLaunch::adapt(args);
    emit outputed(CommandLine, process->program() + QLatin1Char(' ') + launched.join(QLatin1Char(' ')));
    process->setArguments(launched);
    // Cleared before the start, not on started: a quick process's output can be read before
    // its started signal arrives.
    if (timeOffset <= 0)
        m_output.clear();
    process->start(QIODevice::ReadWrite);
}

void FFmpegWork::endRun(int exitCode, QProcess::ExitStatus exitStatus)
{
    // Set before the signal, since a slot of finished() may call start(), which sets it back to
    // false.
    jobEnded = true;
    emit finished(exitCode, exitStatus);
}

void FFmpegWork::onStarted()
{
    // A run with an offset continues an earlier one, so the start time stays that of the whole
    // job.
    if (timeOffset > 0)
        return;
    m_startTime = QDateTime::currentDateTime();
}

void FFmpegWork::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_exitCode = exitCode;
    finishTime = QDateTime::currentDateTime();
    // The job may already have been ended elsewhere, and finished() must not be sent twice.
    if (jobEnded)
        return;
    // Checked before the second pass, so a stop between the passes is not followed by another
    // launch. The exit counts as a crash even if ffmpeg had just ended normally.
    if (stopRequested) {
        endRun(exitCode, QProcess::CrashExit);
        return;
    }
    // Only a clean first pass leads to the second. Setting pass to 1 changes what the builder is
    // given and makes the next finish fall through to endRun().
    const bool twoPass = m_params.rateMode == FFmpegContext::TwoPass || m_params.rateMode == FFmpegContext::Gpu2Pass;
    if (exitCode == 0 && exitStatus == QProcess::NormalExit && explicitArgs.isEmpty() && twoPass
        && m_params.pass == 0) {
        m_params.pass = 1;
        args = FFmpegContext::buildArguments(m_params);
        launch();
        return;
    }
    endRun(exitCode, exitStatus);
}

void FFmpegWork::onErrorOccurred(QProcess::ProcessError error)
{
    // Other errors are only passed on: after a crash QProcess still sends finished, and
    // onFinished() ends the job.
    emit errorOccurred(error);
    // A process that never started sends no finished signal of its own.
    if (error == QProcess::FailedToStart && !jobEnded) {
        m_exitCode = -1;
        finishTime = QDateTime::currentDateTime();
        endRun(-1, QProcess::CrashExit);
    }
}

void FFmpegWork::onReadyReadStdErr()
{
    readProgress(QString::fromUtf8(process->readAllStandardError()));
}

void FFmpegWork::onReadyReadStdOut()
{
    readProgress(QString::fromUtf8(process->readAllStandardOutput()));
}

void FFmpegWork::readProgress(const QString& text)
{
    if (text.isEmpty())
        return;
    m_output += text;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    emit outputed(ProcessOutput, trimmed);
    // Without a known length there is no fraction to report, and the division below would be by
    // zero.
    if (totalDuration == 0)
        return;
    static const QRegularExpression status(QStringLiteral("size=.+ time=(.+) bitrate=.* speed=(.+)x"));
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]"));
    // A chunk may hold several status lines; the last one is the freshest.
    const QStringList lines = trimmed.split(lineBreaks, Qt::SkipEmptyParts);
    // Lines without a usable time, such as "N/A", are passed over in favour of the one before.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QRegularExpressionMatch match = status.match(*line);
        int t = 0;
        if (!match.hasMatch() || !parseProgressTime(match.captured(1), &t))
            continue;
        // The offset adds what earlier runs of a split job covered: 10000 ms here after an offset
        // of 20000 counts as 30000.
        const int done = t + timeOffset;
        remaining = qMax(0, totalDuration - done);
        bool speedOk = false;
        const float reported = match.captured(2).trimmed().toFloat(&speedOk);
        if (speedOk)
            speed = reported > kMaxPlausibleSpeed ? 1 : reported;
        // A time past the expected end leaves the last percent standing, so the value never
        // exceeds 1.
        if (totalDuration >= done) {
            m_percent = float(done) / totalDuration;
            emit progressed(m_percent);
        }
        return;
    }
}
