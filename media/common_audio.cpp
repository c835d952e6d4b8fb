/*
 * Runs ffmpeg, ffprobe and soundstretch to adjust, join, trim, generate and probe audio. The
 * ffmpeg jobs go through execFFmpegWork(), which holds the caller until the tool ends while events
 * keep running; ffprobeJsonAsync() returns at once and answers through callbacks. Adjusting,
 * joining and trimming return the result's path, or an empty string on failure. Adjusting and
 * resampling accept one file as both input and output, so they write to a work file and move it
 * into place at the end.
 */
#include "media/common_audio.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "media/ffmpegwork.h"
#include "core/mediatask.h"
#include "media/mediatool.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSharedPointer>

#include <algorithm>
#include <cmath>

namespace Common {

namespace {

constexpr double kUnchangedTolerance = 0.00001;

// Each silenceremove trims only the start, so the clip is reversed to bring its end to the front,
// trimmed again and reversed back. start_silence=0.1 leaves up to a tenth of a second of quiet at
// each end.
const QString kSilenceFilter = QStringLiteral(
    "silenceremove=start_periods=1:start_duration=0:start_silence=0.1:start_threshold=-50dB:"
    "detection=peak,areverse,silenceremove=start_periods=1:start_duration=0:start_silence=0.1:"
    "start_threshold=-50dB:detection=peak,areverse");

constexpr int kClipSampleRate = 48000;

bool isUnchanged(double factor)
{
    return std::abs(factor - 1) < kUnchangedTolerance;
}

// Runs ffmpeg with `arguments` and waits in a local event loop, so the caller's thread keeps
// handling events. False (after logging the tool's messages) unless ffmpeg ended normally with 0.
bool runFFmpegJob(const QStringList& arguments)
{
    FFmpegWork work;
    work.setArguments(arguments);
    QObject::connect(&work, &FFmpegWork::outputed, [](FFmpegWork::OutputType type, const QString& content) {
        if (type == FFmpegWork::CommandLine)
            qDebug().noquote() << content;
    });
    if (execFFmpegWork(work) == 0)
        return true;
    qDebug().noquote() << work.output();
    return false;
}

QString volumeFilter(double volume)
{
    return QStringLiteral("volume=%1").arg(QString::number(volume, 'g', 6));
}

// Turns factors around 1 into soundstretch's signed changes, with no option for a factor of 1. A
// tempo of 1.25 gives -tempo=25.000 and a pitch of 1.2 gives -pitch=6.000; a tempo of 0.04 would
// be -96 and is held at -95.000.
QStringList tempoAndPitchOptions(double tempo, double pitch)
{
    QStringList options;
    if (!qFuzzyCompare(tempo, 1.0))
        options << QStringLiteral("-tempo=%1").arg(qBound(-95.0, (tempo - 1) * 100, 5000.0), 0, 'f', 3);
    if (!qFuzzyCompare(pitch, 1.0))
        options << QStringLiteral("-pitch=%1").arg(qBound(-60.0, (pitch - 1) * 30, 60.0), 0, 'f', 3);
    return options;
}

bool runSoundStretch(const QString& input, const QString& output, double tempo, double pitch)
{
    const QString program = toolPath(QStringLiteral("soundstretch"));
    const QStringList arguments = QStringList{input, output} + tempoAndPitchOptions(tempo, pitch);
    qDebug().noquote() << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    int exitCode = 0;
    const QString messages = runProcessWithEnv(program, arguments,
                                               QProcessEnvironment::systemEnvironment(), QString(),
                                               -1, &exitCode);
    if (exitCode == 0 && QFileInfo::exists(output))
        return true;
    qDebug().noquote() << QStringLiteral("audioPostAdjustments:") + messages;
    return false;
}

// Canonical paths resolve links and relative parts, so two spellings of one file match. They are
// empty for a missing file, and the first test keeps two missing files from counting as the same.
bool isSameFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// A WAV clip keeps its sound, silence included; only its rate (and sample size) becomes that
// of every other clip, so joins and tracks that take one format for all files keep its length.
QString resampledWav(const QString& input, const QString& output)
{
    const QString converted = derivedFilePath(output, QStringLiteral("_48k"), QStringLiteral("wav"));
    // The order matters: a failed conversion stops the chain with the input untouched, and the
    // input goes before the rename because output may be the same path, which QFile::rename()
    // won't overwrite.
    if (!runFFmpegJob({QStringLiteral("-i"), input, QStringLiteral("-ar"), QString::number(kClipSampleRate),
                       QStringLiteral("-sample_fmt"), QStringLiteral("s16"), QStringLiteral("-y"), converted})
        || !QFile::remove(input) || !QFile::rename(converted, output)) {
        QFile::remove(converted);
        return {};
    }
    return output;
}

// Moves the finished work to the output. The output may be the input itself, which must then
// survive until the work is done.
bool deliverAdjustedAudio(const QString& current, const QString& inputPath,
                          const QString& outputPath)
{
    // No step changed anything, so the input is copied and not moved: it stays with the caller.
    if (current == inputPath)
        return isSameFile(inputPath, outputPath) || QFile::copy(inputPath, outputPath);
    // The source is given up only now that the finished work exists, to free its name for the
    // rename.
    if (isSameFile(inputPath, outputPath))
        QFile::remove(outputPath);
    return QFile::rename(current, outputPath);
}

QString concatOutputPath(const QString& suffix)
{
    return QDir::toNativeSeparators(tempPath() + QStringLiteral("/concat_%1.%2").arg(timestampId(), suffix));
}

// The joined file, or empty when ffmpeg failed.
QString joinAudioFiles(const QStringList& files, const QString& suffix)
{
    QStringList arguments;
    for (const QString& file : files)
        // Absolute, so that ffmpeg never reads a name such as "a:b.wav" as a protocol.
        arguments << QStringLiteral("-i") << QFileInfo(file).absoluteFilePath();
    const QString output = concatOutputPath(suffix);
    arguments << QStringLiteral("-filter_complex")
              << QStringLiteral("concat=n=%1:v=0:a=1").arg(files.size()) << QStringLiteral("-y")
              << output;
    return runFFmpegJob(arguments) ? output : QString();
}

// A concat list line; a quote inside a path closes, escapes and reopens the quoted text.
QString concatListLine(const QString& file)
{
    // For /x/it's.wav the line is file '/x/it'\''s.wav'.
    QString quoted = QDir::fromNativeSeparators(QFileInfo(file).absoluteFilePath());
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QStringLiteral("file '%1'\n").arg(quoted);
}

// All files in one ffmpeg run through the concat demuxer: long lists would otherwise re-encode a
// growing file again and again.
QString joinListedAudioFiles(const QStringList& files, const QString& suffix)
{
    // The demuxer skips a list entry it cannot open and still succeeds.
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile()) {
            qDebug().noquote() << QStringLiteral("concatAudioFiles: missing") << file;
            return {};
        }
    }
    const QString output = concatOutputPath(suffix);
    const QString listPath = output + QStringLiteral(".txt");
    // The entries are absolute paths, which the demuxer refuses unless it is run with -safe 0.
    QByteArray lines;
    for (const QString& file : files)
        lines += concatListLine(file).toUtf8();
    // A list cut short on a full disk would join fewer files and still succeed.
    const bool joined = writeFile(listPath, lines)
        && runFFmpegJob({QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"),
                         QStringLiteral("0"), QStringLiteral("-i"), listPath,
                         QStringLiteral("-y"), output});
    QFile::remove(listPath);
    if (joined)
        return output;
    QFile::remove(output);
    return {};
}

} // namespace

// Runs the work inside a loop supplied by MediaTask and ends that loop with ffmpeg's exit code, or
// with -1 after a crash. The terminater is linked both ways: its terminate signal stops the
// process, and the process's end is reported to it before the loop is left.
int execFFmpegWork(FFmpegWork& work, QSharedPointer<MediaTaskTerminater> terminater)
{
    int exitCode = 0;
    MediaTask::instance()->exec(
        [&work](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            QObject::connect(&work, &FFmpegWork::finished, &loop,
                             [&loop, terminater](int code, QProcess::ExitStatus status) {
                                 const int result = status == QProcess::NormalExit ? code : -1;
                                 terminater->exitWithCode(result);
                                 loop.exit(result);
                             });
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &work, &FFmpegWork::stop);
            work.start();
        },
        -1, &exitCode, terminater);
    // The handler refers to the loop, so it must not stay connected after this call, which the
    // work may outlive. The null receiver drops every connection to finished, including any the
    // caller made.
    QObject::disconnect(&work, &FFmpegWork::finished, nullptr, nullptr);
    return exitCode;
}

bool runFFmpeg(const QStringList& arguments)
{
    return runFFmpegJob(arguments);
}

// Applies the volume with ffmpeg first, then tempo and pitch together with soundstretch, each step
// reading the file that current names. Steps with nothing to change are skipped, so three factors
// of 1 end in a plain copy, or in no work at all when both paths are one file.
QString audioPostAdjustments(double volume, double tempo, double pitch, const QString& inputPath,
                             const QString& outputPath)
{
    if (!QFileInfo::exists(inputPath))
        return {};
    // Neither QFile::copy() nor QFile::rename() replaces a file, so an old output goes first, and
    // is gone even if a later step fails. When it is also the input it must stay as the source.
    if (!isSameFile(inputPath, outputPath))
        QFile::remove(outputPath);

    const QString volumeFile = derivedFilePath(inputPath, QStringLiteral("_tmp1"), QStringLiteral("wav"));
    const QString stretchFile = derivedFilePath(inputPath, QStringLiteral("_tmp2"), QStringLiteral("wav"));
    const auto fail = [&] {
        QFile::remove(volumeFile);
        QFile::remove(stretchFile);
        return QString();
    };

    QString current = inputPath;
    if (!isUnchanged(volume)) {
        if (!runFFmpegJob({QStringLiteral("-i"), current, QStringLiteral("-filter:a"),
                           volumeFilter(volume), QStringLiteral("-y"), volumeFile}))
            return fail();
        current = volumeFile;
    }
    if (!isUnchanged(tempo) || !isUnchanged(pitch)) {
        if (!runSoundStretch(current, stretchFile, tempo, pitch))
            return fail();
        current = stretchFile;
    }
    if (!deliverAdjustedAudio(current, inputPath, outputPath)) {
        qDebug().noquote() << QStringLiteral("audioPostAdjustments: cannot write") << outputPath;
        return fail();
    }
    // stretchFile needs no removal: if it was made, it has been renamed to the output. volumeFile
    // is left over only when both steps ran.
    QFile::remove(volumeFile);
    return outputPath;
}

QString concatAudioFiles(const QStringList& files)
{
    if (files.isEmpty())
        return {};
    // A lone file comes back as its own path, not as a copy, so a caller that deletes the result
    // deletes the source.
    if (files.size() == 1)
        return files.first();
    const QString suffix = QFileInfo(files.first()).suffix();
    // The demuxer reads its list a line at a time, and no escape carries a line break.
    const bool listable = std::none_of(files.cbegin(), files.cend(), [](const QString& file) {
        return file.contains(QLatin1Char('\n')) || file.contains(QLatin1Char('\r'));
    });
    // Three files go through the filter and four through the list, unless a path holds a line
    // break. The first file's suffix becomes the output's either way.
    return files.size() > 3 && listable ? joinListedAudioFiles(files, suffix)
                                        : joinAudioFiles(files, suffix);
}

// Prepares a clip and uses up its input: after a success callers should go on with the returned
// path only. A wav file keeps its silence and is just resampled or renamed; other formats are
// trimmed and converted to 48000 Hz.
QString trimAudioSilence(const QString& inputPath, const QString& outputPath)
{
    if (!QFileInfo::exists(inputPath))
        return {};
    if (QFileInfo(inputPath).suffix() == QLatin1String("wav")) {
        const QString output = outputPath.isEmpty() ? inputPath : outputPath;
        if (!isSameFile(inputPath, output) && QFileInfo::exists(output))
            return {};
        // A missing rate reads as 0 and is let through as it is: a 44100 Hz clip is resampled,
        // while 48000 and 0 lead to a rename at most.
        const int rate = MediaTool::mediaInfo(inputPath).value(MediaTool::SampleRate).toInt();
        if (rate > 0 && rate != kClipSampleRate)
            return resampledWav(inputPath, output);
        if (isSameFile(inputPath, output))
            return output;
        return QFile::rename(inputPath, output) ? output : QString();
    }

    const QString output =
        outputPath.isEmpty() ? derivedFilePath(inputPath, QString(), QStringLiteral("wav")) : outputPath;
    if (!runFFmpegJob({QStringLiteral("-i"), inputPath, QStringLiteral("-filter_complex"),
                       kSilenceFilter, QStringLiteral("-ar"), QString::number(kClipSampleRate),
                       QStringLiteral("-sample_fmt"), QStringLiteral("s16"), QStringLiteral("-y"),
                       output})) {
        // A half-written clip must not pass for a converted one later.
        if (!isSameFile(inputPath, output))
            QFile::remove(output);
        return {};
    }
    QFile::remove(inputPath);
    return output;
}

// A file already at the path counts as done, whatever its length. Otherwise a duration of 1500
// makes the source anullsrc=r=48000:cl=mono:duration=1500ms.
bool generateSilentAudio(const QString& path, int durationMs)
{
    if (QFileInfo::exists(path))
        return true;
    return runFFmpegJob({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("anullsrc=r=48000:cl=mono:duration=%1ms").arg(durationMs),
                         QStringLiteral("-y"), path})
           && QFileInfo::exists(path);
}

// True means only that the probe listed a stream, so callers must still check index, which is -1
// without an audio stream. It counts streams of all kinds: with video at 0 and audio at 1 it is 1.
// For a missing file, index and probeInfo are left as they were.
bool findAudioStreamIndex(const QString& path, int& index, QMap<int, QVariant>& probeInfo)
{
    if (!QFileInfo::exists(path))
        return false;
    index = -1;
    probeInfo = MediaTool::mediaInfo(path);
    const QJsonDocument document =
        QJsonDocument::fromJson(probeInfo.value(MediaTool::RawProbeOutput).toString().toUtf8());
    const QJsonArray streams = document.object().value(QLatin1String("streams")).toArray();
    if (streams.isEmpty())
        return false;
    for (const QJsonValue& value : streams) {
        const QJsonObject stream = value.toObject();
        if (stream.value(QLatin1String("codec_type")).toString() == QLatin1String("audio")) {
            index = stream.value(QLatin1String("index")).toInt(-1);
            break;
        }
    }
    return true;
}

// hasVideo tells apart the two meanings of an empty result: 0 when no video track was found, 1
// when there are tracks but none with a known constant rate. The first track that has one wins.
QString videoConstantFrameRate(const QString& path, int* hasVideo)
{
    if (hasVideo)
        *hasVideo = 0;
    if (!QFileInfo::exists(path))
        return {};
    const QList<MediaTool::VideoTrackRate> tracks = MediaTool::videoTrackRates(path);
    if (hasVideo && !tracks.isEmpty())
        *hasVideo = 1;
    for (const MediaTool::VideoTrackRate& track : tracks) {
        if (track.constant && !track.frameRate.isEmpty())
            return track.frameRate;
    }
    return {};
}

// Returns without waiting for the result; callback gets the whole JSON text on success, failed is
// called otherwise, and never both. Either may be empty.
void ffprobeJsonAsync(const QString& path, const std::function<void(const QString&)>& callback,
                      const std::function<void()>& failed)
{
    qDebug().noquote() << QStringLiteral("ffprobe:") << path;
    // The process must outlive this call, so it belongs to the application and is deleted when it
    // ends or fails to start.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setObjectName(QStringLiteral("ffprobe"));
    process->setStandardErrorFile(QProcess::nullDevice());
    auto chunks = QSharedPointer<QStringList>::create();

    QObject::connect(process, &QProcess::started, process, [] { qDebug() << "ffprobe started"; });
    QObject::connect(process, &QProcess::readyReadStandardOutput, process, [process, chunks] {
        chunks->append(QString::fromUtf8(process->readAllStandardOutput()));
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        // Other errors, such as a crash, are left to the finished handler, or failed would run
        // twice.
        qDebug() << "ffprobe error" << error;
        // No finished() follows a failed start.
        if (error == QProcess::FailedToStart) {
            process->deleteLater();
            if (failed)
                failed();
        }
    });
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                     [process, chunks, callback, failed](int exitCode, QProcess::ExitStatus status) {
                         qDebug() << "ffprobe finished" << exitCode << status;
                         chunks->append(QString::fromUtf8(process->readAllStandardOutput()));
                         process->deleteLater();
                         const bool succeeded = exitCode == 0 && status == QProcess::NormalExit;
                         if (succeeded && callback)
                             callback(chunks->join(QString()));
                         else if (!succeeded && failed)
                             failed();
                     });
    process->start(toolPath(QStringLiteral("ffprobe")),
                   {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-show_format"),
                    QStringLiteral("-show_streams"), QStringLiteral("-of"), QStringLiteral("json"), path});
}

} // namespace Common
