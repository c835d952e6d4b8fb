#pragma once
// Small audio jobs through ffmpeg, ffprobe and soundstretch, and questions about media streams.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QSharedPointer>

#include <functional>

class FFmpegWork;
class MediaTaskTerminater;

namespace Common {

// Starts the job (its arguments set) and waits in a local event loop until it ends or the
// terminater stops it: the exit code, -1 for a crash or a stop.
int execFFmpegWork(FFmpegWork& work, QSharedPointer<MediaTaskTerminater> terminater = {});

// Factors of 1.0 leave volume, tempo and pitch unchanged. `outputPath` (replaced when it exists),
// or empty on failure. The ffmpeg step waits in a local event loop; soundstretch blocks.
QString audioPostAdjustments(double volume, double tempo, double pitch, const QString& inputPath,
                             const QString& outputPath);
// Joins the files in order into the temporary folder; a single file is its own result.
QString concatAudioFiles(const QStringList& files);
// A 48000 Hz 16-bit WAV without leading and trailing silence; the input is deleted once converted.
// A WAV input keeps its sound (renamed to `outputPath` when one is given); one of another rate is
// brought to 48000 Hz 16-bit on the way.
QString trimAudioSilence(const QString& inputPath, const QString& outputPath = {});
// True at once when `path` exists already.
bool generateSilentAudio(const QString& path, int durationMs);

// `index` becomes the first audio stream's index, -1 when there is none; false when the file is
// missing or the probe gave no streams.
bool findAudioStreamIndex(const QString& path, int& index, QMap<int, QVariant>& probeInfo);
// The frame rate ("25.000") of the first video track with a constant rate, else empty.
// `hasVideo` becomes 1 when the file has a video track at all, else 0.
QString videoConstantFrameRate(const QString& path, int* hasVideo = nullptr);
// Returns at once; `callback` receives the whole JSON output when ffprobe succeeds, never otherwise;
// `failed` runs instead when it cannot start or ends with another code.
void ffprobeJsonAsync(const QString& path, const std::function<void(const QString&)>& callback,
                      const std::function<void()>& failed = {});
// Runs ffmpeg with `arguments` in a local event loop; false (its messages logged) unless it
// ended normally with 0.
bool runFFmpeg(const QStringList& arguments);

} // namespace Common
