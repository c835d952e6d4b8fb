/*
 * Takes a media file through a chain of asynchronous stages to a painted waveform: a probe on a
 * worker thread, an ffmpeg extraction where the format needs one, the waveform tool, then the
 * renderer's load. Each stage is started by the completion of the one before it. Completions carry
 * the run number they were started under and are ignored once m_run has moved on. The selection
 * and the play position are kept in milliseconds and turned into pixels when painting, so they
 * hold their place when the scale changes.
 */
#include "timeline/audiowaveformwidget.h"

#include "core/common_files.h"
#include "media/common_mediafiles.h"
#include "core/common_paths.h"
#include "widgets/common_views.h"
#include "media/mediatool.h"
#include "timeline/audiowaveformrenderer.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QtConcurrent>

#include <algorithm>
#include <climits>

namespace {
// Shorter media still get an axis of one minute: a file of 5 seconds asks for 60000 ms.
constexpr int minimumDurationMs = 60000;

// Judges by the suffix alone, ignoring case; these files are handed to the waveform tool without
// an extraction.
bool goesStraightToTheTool(const QString& path)
{
    static const QStringList suffixes{QStringLiteral("mp3"), QStringLiteral("wav"),
                                      QStringLiteral("flac"), QStringLiteral("ogg")};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

// The data file made under such a name must outlive its load, because copying a renderer reads it
// again.
QString tempFile(const QString& prefix, const QString& suffix)
{
    return QDir::toNativeSeparators(Common::tempPath() + QLatin1Char('/') + prefix
                                    + Common::timestampId() + suffix);
}
}

// What the probing tools say about a file, found off the GUI thread.
struct AudioWaveformWidget::Probe {
    // A direct file fills isAudio and durationMs, one that needs extraction fills rawJson; the
    // fields of the other path keep their defaults.
    bool isAudio = false;
    int durationMs = 0;
    QString rawJson;
};

AudioWaveformWidget::AudioWaveformWidget(QWidget* parent)
    : QWidget(parent)
    , m_playCursorPen(QBrush(QColor("#f914d4")), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin)
    , m_renderer(new AudioWaveformRenderer)
{
    const QPixmap cursor(QStringLiteral(":/icons/crossCursor.png"));
    if (!cursor.isNull()) {
        m_rangeCursor = cursor.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // A hot spot of -1, -1 puts the active point at the centre of the pixmap.
        setCursor(QCursor(m_rangeCursor, -1, -1));
    }
}

AudioWaveformWidget::~AudioWaveformWidget()
{
    // Jobs are cut off first because their completions use the renderer, which has no parent and
    // is deleted here.
    stopJobs();
    delete m_renderer;
}

// Loading

void AudioWaveformWidget::loadFile(const QString& path)
{
    // Raises the run number before anything new starts, so that late results of the previous file
    // are dropped.
    resetWaveform();
    m_waveformLoaded = false;
    const bool video = Common::isVideoFileBySuffix(path);
    if (!video && goesStraightToTheTool(path)) {
        probeThen(path, true);
        return;
    }
    // Videos and the remaining audio formats have to exist as a file, since ffmpeg converts them
    // first.
    const bool extracted = video || Common::isAudioFileBySuffix(path);
    if (extracted && QFileInfo(path).isFile())
        probeThen(path, false);
}

// The probes start child processes and wait for them: long enough to stall the window.
void AudioWaveformWidget::probeThen(const QString& path, bool direct)
{
    // Copied into the completion below: work started with QtConcurrent::run cannot be cancelled,
    // so an outdated probe is recognised by its number.
    const quint64 run = m_run;
    auto* watcher = new QFutureWatcher<Probe>(this);
    m_probe = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, run, path, direct] {
        const Probe probe = watcher->result();
        watcher->deleteLater();
        // A newer probe may already be stored here, so a watcher clears only its own entry.
        if (m_probe == watcher)
            m_probe = nullptr;
        if (run != m_run)
            return;
        if (direct)
            loadDirect(path, probe);
        else
            extractAudio(path, probe);
    });
    // The future is set after connecting, so a quick probe cannot finish unnoticed. The worker
    // captures copies and not the widget, which may be gone before it ends.
    watcher->setFuture(QtConcurrent::run([path, direct] {
        Probe probe;
        if (direct) {
            probe.isAudio = Common::isAudioFile(path);
            if (probe.isAudio)
                probe.durationMs = MediaTool::mediaDuration(path);
        } else {
            probe.rawJson = MediaTool::mediaInfo(path).value(MediaTool::RawProbeOutput).toString();
        }
        return probe;
    }));
}

void AudioWaveformWidget::loadDirect(const QString& path, const Probe& probe)
{
    if (!probe.isAudio)
        return;
    m_mediaDuration = probe.durationMs;
    emit setDuration(std::max(minimumDurationMs, m_mediaDuration));
    // This only starts the tool. Its end arrives through the event loop, so the source path below
    // is set before waveformCreated goes out.
    generateWaveform(path);
    m_renderer->setSourceFile(path);
    emit showFileChanged();
}

void AudioWaveformWidget::extractAudio(const QString& path, const Probe& probe)
{
    const QJsonObject root = QJsonDocument::fromJson(probe.rawJson.toUtf8()).object();
    const QJsonArray streams = root.value(QStringLiteral("streams")).toArray();
    if (streams.isEmpty()) {
        fail();
        return;
    }
    // The duration is text in seconds, such as "12.5" for 12500 ms; a missing or unreadable one
    // counts as 0. Clamping happens before the conversion, because a double too large for an int
    // has no defined result.
    const double seconds =
        root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
    m_mediaDuration = int(std::clamp(seconds * 1000, 0.0, double(INT_MAX)));
    emit setDuration(std::max(minimumDurationMs, m_mediaDuration));
    m_renderer->setSourceFile(path);
    emit showFileChanged();

    // The first audio stream wins. Its index counts streams of every type, which is what -map
    // expects: with video at 0 and audio at 1, the argument becomes "0:1".
    int index = -1;
    for (const QJsonValue& stream : streams) {
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == QLatin1String("audio")) {
            index = stream.toObject().value(QStringLiteral("index")).toInt(-1);
            break;
        }
    }
    if (index == -1) {
        fail();
        return;
    }
    // Writes mono FLAC at 16000 Hz, one of the formats the waveform tool is given directly. -y
    // answers ffmpeg's overwrite question in advance, as nobody can answer it here.
    const QString output = tempFile(QStringLiteral("temp_audio_"), QStringLiteral(".flac"));
    const QStringList arguments{QStringLiteral("-i"), path, QStringLiteral("-vn"),
                                QStringLiteral("-acodec"), QStringLiteral("flac"),
                                QStringLiteral("-ar"), QStringLiteral("16000"),
                                QStringLiteral("-map"), QStringLiteral("0:%1").arg(index),
                                QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-y"), output};
    qDebug().noquote() << Common::toolPath(QStringLiteral("ffmpeg")) + QLatin1Char(' ')
            + arguments.join(QLatin1Char(' '));
    auto* job = new MediaTool(this);
    m_extractJob = job;
    job->setArguments(arguments);
    // The number keeps a completion of an abandoned extraction from starting the waveform tool for
    // the wrong file.
    const quint64 run = m_run;
    connect(job, &MediaTool::completed, this,
            [this, job, run, output](int exitCode, QProcess::ExitStatus exitStatus) {
                if (run == m_run)
                    extractionEnded(job, output, exitCode, exitStatus);
            });
    job->start();
}

void AudioWaveformWidget::extractionEnded(MediaTool* job, const QString& output, int exitCode,
                                          QProcess::ExitStatus exitStatus)
{
    qDebug() << "extract audio" << "code:" << exitCode << "exit status:" << exitStatus;
    // Handles one completion per job. Deletion is deferred because this runs inside the job's own
    // signal.
    disconnect(job, nullptr, this, nullptr);
    job->deleteLater();
    if (m_extractJob == job)
        m_extractJob = nullptr;
    // An exit code of 0 means success only if the process was not ended by a crash.
    if (exitCode == 0 && exitStatus == QProcess::NormalExit)
        generateWaveform(output);
    else
        fail();
}

// Neither stops earlier jobs nor starts a new run; loadFile does both through resetWaveform before
// coming here.
void AudioWaveformWidget::generateWaveform(const QString& audioPath)
{
    const QString dataFile = tempFile(QStringLiteral("waves_"), QStringLiteral(".dat"));
    // Asks for 50 data points per second, which is 320 samples per point at 16000 Hz. The renderer
    // fits them to the current scale, so zooming needs no new data file.
    const QStringList arguments{QStringLiteral("-i"), audioPath, QStringLiteral("-o"), dataFile,
                                QStringLiteral("--pixels-per-second"), QStringLiteral("50")};
    const QString program = Common::toolPath(QStringLiteral("audiowaveform"));
    qDebug().noquote() << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    auto* job = new QProcess(this);
    m_waveJob = job;
    const quint64 run = m_run;
    connect(job, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, job, run, audioPath, dataFile](int exitCode, QProcess::ExitStatus exitStatus) {
                if (run == m_run)
                    waveformEnded(job, audioPath, dataFile, exitCode, exitStatus);
            });
    // A tool that never starts sends no finished; queued, so the failure follows this call.
    connect(
        job, &QProcess::errorOccurred, this,
        [this, job, run, audioPath, dataFile](QProcess::ProcessError error) {
            // Other errors are left alone, since a process that did start reports its end through
            // finished. The made-up exit values send waveformEnded down its failure path.
            if (run == m_run && error == QProcess::FailedToStart)
                waveformEnded(job, audioPath, dataFile, -1, QProcess::CrashExit);
        },
        Qt::QueuedConnection);
    job->start(program, arguments, QIODevice::ReadWrite);
}

void AudioWaveformWidget::waveformEnded(QProcess* job, const QString& audioPath,
                                        const QString& dataFile, int exitCode,
                                        QProcess::ExitStatus exitStatus)
{
    qDebug() << "generate waves" << "code:" << exitCode << "exit status:" << exitStatus;
    // Cuts both connections, so the end of a job is handled once whichever signal came first.
    disconnect(job, nullptr, this, nullptr);
    job->deleteLater();
    if (m_waveJob == job)
        m_waveJob = nullptr;
    if (exitCode != 0 || exitStatus != QProcess::NormalExit) {
        fail();
        return;
    }
    // The tool can succeed and its file still fail to load, so listeners get the result of the
    // load and not of the process.
    m_waveformLoaded = m_renderer->load(dataFile);
    m_renderer->setAudioFile(audioPath);
    emit waveformCreated(m_waveformLoaded);
    update();
}

// Ends a run without a waveform; no further stage is started after it.
void AudioWaveformWidget::fail()
{
    emit waveformCreated(false);
}

void AudioWaveformWidget::stopJobs()
{
    if (m_probe) {
        // Disconnecting comes before stopping for all three jobs, because ending a process can
        // itself set off its completion. A probe already running goes on to its end on the worker
        // thread, with no one listening.
        disconnect(m_probe, nullptr, this, nullptr);
        m_probe->deleteLater();
        m_probe = nullptr;
    }
    if (m_extractJob) {
        disconnect(m_extractJob, nullptr, this, nullptr);
        m_extractJob->stop();
        m_extractJob->deleteLater();
        m_extractJob = nullptr;
    }
    if (m_waveJob) {
        disconnect(m_waveJob, nullptr, this, nullptr);
        m_waveJob->kill();
        m_waveJob->deleteLater();
        m_waveJob = nullptr;
    }
}

void AudioWaveformWidget::resetWaveform()
{
    stopJobs();
    // Completions that still slip through carry the old number and fail the comparison.
    ++m_run;
    m_renderer->clear();
    // Zero means no media length is known, and then the width set from outside stays.
    if (m_mediaDuration != 0) {
        setAxisDuration(minimumDurationMs);
        m_mediaDuration = 0;
    }
    update();
}

bool AudioWaveformWidget::isRunning() const
{
    // Each pointer is nulled when its stage ends or is stopped, so one that is set stands for work
    // in progress.
    return m_probe || m_extractJob || m_waveJob;
}

// Scale, renderers and colours

void AudioWaveformWidget::setAxisDuration(int ms)
{
    // Kept so that setHScale can work out the width again for the same duration.
    m_duration = ms;
    Common::setClampedFixedWidth(this, timeToPixels(ms));
}

void AudioWaveformWidget::setHScale(float scale)
{
    if (!changesScale(scale))
        return;
    m_hScale = scale;
    Common::setClampedFixedWidth(this, timeToPixels(m_duration));
    // The renderer holds a scale of its own. Both have to change together, or the waveform would
    // no longer line up with the selection and the play cursor.
    m_renderer->setHScale(scale);
    update();
}

QString AudioWaveformWidget::sourceFile() const
{
    return m_renderer->isLoaded() ? m_renderer->sourceFile() : QString();
}

QString AudioWaveformWidget::audioFile() const
{
    return m_renderer->isLoaded() ? m_renderer->audioFile() : QString();
}

void AudioWaveformWidget::replaceRenderer(const AudioWaveformRenderer* other)
{
    if (!other)
        return;
    AudioWaveformRenderer* old = m_renderer;
    // `other` stays with its owner, as only a copy is taken. Deferred deletion keeps pointers
    // obtained from renderer() valid until control returns to the event loop.
    m_renderer = new AudioWaveformRenderer(*other);
    old->deleteLater();
}

void AudioWaveformWidget::swapWaveform(AudioWaveformWidget* other)
{
    if (!other)
        return;
    // Ownership moves with the pointers, so each strip later deletes the renderer it ends up with.
    // The gain and the file paths live in the renderer and move along; selection and media
    // duration stay.
    std::swap(m_renderer, other->m_renderer);
    update();
    other->update();
}

void AudioWaveformWidget::swapColors(AudioWaveformWidget* other)
{
    if (!other)
        return;
    // Nothing is repainted here; the colours show at the next paint.
    std::swap(m_background, other->m_background);
    std::swap(m_wavePen, other->m_wavePen);
}

void AudioWaveformWidget::setTrackColors(int kind)
{
    const char* background = nullptr;
    const char* wave = nullptr;
    switch (kind) {
    case 0:
        background = "#227349";
        wave = "#19ff8e";
        break;
    case 1:
    case 2:
        background = "#353260";
        wave = "#655dc4";
        break;
    case 3:
        background = "#000000";
        wave = "#d2deec";
        break;
    default:
        return;
    }
    m_background = QColor(background);
    m_wavePen = QPen(QColor(wave));
}

void AudioWaveformWidget::setGain(double gain)
{
    m_renderer->setGain(gain);
}

double AudioWaveformWidget::gain() const
{
    return m_renderer->gain();
}

void AudioWaveformWidget::setAutoGain(bool on)
{
    m_renderer->setAutoGain(on);
}

// Selection

QPair<int, int> AudioWaveformWidget::selectedTimeRange() const
{
    return {std::min(m_selectionStart, m_selectionEnd), std::max(m_selectionStart, m_selectionEnd)};
}

QPair<int, int> AudioWaveformWidget::selectedPixelRange() const
{
    const int a = timeToPixels(m_selectionStart);
    const int b = timeToPixels(m_selectionEnd);
    return {std::min(a, b), std::max(a, b)};
}

void AudioWaveformWidget::setSelectedPixelRange(QPair<int, int> px)
{
    // The order is kept: `first` becomes the fixed end and `second` the end that extendSelection
    // moves.
    m_selectionStart = pixelsToTime(px.first);
    m_selectionEnd = pixelsToTime(px.second);
}

int AudioWaveformWidget::clampedX(int x) const
{
    // In a strip 800 pixels wide, -5 becomes 0 and 950 becomes 799. The inner max covers a width
    // of 0, since std::clamp needs a lower bound no greater than the upper.
    return std::clamp(x, 0, std::max(0, width() - 1));
}

void AudioWaveformWidget::extendSelection(int x)
{
    // A drag goes on receiving moves outside the strip, hence the clamping. Repainting is left to
    // the caller.
    m_selectionEnd = pixelsToTime(clampedX(x));
    emit rangeChanged();
}

void AudioWaveformWidget::setRangeSelectMode(bool on)
{
    m_rangeSelectMode = on;
    emit rangeSelectModeChanged();
    // Without the cursor image the mode still changes, but the cursor stays as it is.
    if (m_rangeCursor.isNull())
        return;
    if (on)
        setCursor(QCursor(m_rangeCursor, -1, -1));
    else
        setCursor(Qt::ArrowCursor);
}

// Events

void AudioWaveformWidget::paintEvent(QPaintEvent* event)
{
    // Only the exposed part is painted. The layers build up in order: background, selection,
    // waveform, play cursor.
    const QRect rect = event->rect();
    QPainter painter(this);
    // Black stands in until track colours have been set.
    const QColor background = m_background.isValid() ? m_background : QColor(Qt::black);
    painter.fillRect(rect, background);
    const QPair<int, int> selection = selectedPixelRange();
    const int selectionWidth = selection.second - selection.first;
    painter.fillRect(QRect(selection.first, rect.top(), selectionWidth, rect.height()),
                     AudioWaveformRenderer::selectionColor(background));
    m_renderer->draw(&painter, rect, m_wavePen, selection.first, selectionWidth);
    if (m_playTime != -1) {
        const int x = timeToPixels(m_playTime);
        painter.setPen(m_playCursorPen);
        painter.drawLine(x, rect.top(), x, rect.bottom());
    }
}

void AudioWaveformWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_rangeSelectMode) {
        m_selecting = true;
        // A press collapses the selection to a single point, from which the drag then extends.
        setSelectedPixelRange({event->pos().x(), event->pos().x()});
        emit rangeSelectd(m_selectionStart, m_selectionEnd);
    }
    QWidget::mousePressEvent(event);
}

void AudioWaveformWidget::mouseMoveEvent(QMouseEvent* event)
{
    // m_selecting makes sure the drag began with a press in range mode, even if the mode was
    // switched on in between.
    if (m_rangeSelectMode && m_selecting) {
        extendSelection(event->pos().x());
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void AudioWaveformWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_rangeSelectMode && m_selecting) {
        m_selecting = false;
        update();
    }
    // Sent on every release, in range mode or not, and in drag order: dragging left from 900 to
    // 400 ms reports start 900 and end 400.
    emit rangeSelectd(m_selectionStart, m_selectionEnd);
    QWidget::mouseReleaseEvent(event);
}
