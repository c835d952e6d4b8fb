// The PGS and VobSub routes: a frame range for the encoder on the worker's thread, the frame
// lookup it calls back, and the conversion of the finished ".sup" into VobSub.

#include "Frames/ocr/exportgraphicdialog.h"

#include "ass/csriwrapper.h"
#include "core/common_paths.h"
#include "media/common_audio.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMetaMethod>
#include <QSpinBox>
#include <QStringList>
#include <QThread>
#include <QtDebug>

#include <algorithm>
#include <cmath>

// What the run renderers of one PGS export share, read-only: the rendered document's header
// and styles, the time-ordered lines and the line set of each run of frames.
struct ExportGraphicDialog::RunPlan {
    SubCtx::SubtitleData document;
    TranslationProperty languages;
    QList<SubCtx::SubtitleDialog> lines;
    float rate = 25.0f;
    QSize size;
    int initFrame = 0;
    int countFrames = 0;
    // `starts`, `lineSets` and `linesDone` run in parallel: entry r of each describes run r, which
    // lasts until the first frame of the next entry.
    QVector<int> starts;
    QVector<QList<int>> lineSets;
    QVector<int> linesDone; // distinct lines shown up to and including each run
};

// Turns the lines' times into a frame range, plans the runs over it and hands the range to the
// encoder through exportPgs. The end of the export comes back through onExportPgsFinished, which
// also releases the form.
void ExportGraphicDialog::startPgsExport(const QString& outputPath, const QString& rateText)
{
    const QList<SubCtx::SubtitleDialog>& lines = m_exportDocument.primaryPart.dialogs;
    if (lines.isEmpty()) {
        // Without lines there is no frame range: nothing to encode.
        showExportResult(1);
        m_progressLabel->hide();
        return;
    }
    setExporting(true);
    bool number = false;
    float rate = rateText.toFloat(&number);
    if (!number || rate < 1 || rate > 1000)
        rate = 25;
    m_exportRate = rate;
    // Fraction for a rate without a row of its own: 12.5 becomes 12500/1000. A row with the same
    // text replaces it with its own pair.
    int numerator = int(std::ceil(rate * 1000.0f));
    int denominator = 1000;
    for (const FrameRate& row : exportFrameRates()) {
        if (row.text == rateText) {
            numerator = row.numerator;
            denominator = row.denominator;
        }
    }
    // Starts and ends are pooled and sorted because the document's lines need not be in time
    // order, and the line that starts last need not end last.
    QList<int> times;
    times.reserve(lines.size() * 2);
    for (const SubCtx::SubtitleDialog& line : lines)
        times << line.start << line.end;
    std::sort(times.begin(), times.end());
    const int first = times.first();
    const int last = times.last();
    m_timeOffset = first / 1000.0;
    // Rounded outwards so that both ends are covered: at 25 fps, times from 1010 to 2030 ms give
    // floor(25.25) = 25 and ceil(50.75) = 51, so `count` is 27.
    const double firstFrame = std::floor(first / 1000.0 * rate);
    const double lastFrame = std::ceil(last / 1000.0 * rate);
    const int count = int(lastFrame - firstFrame + 1);
    // The cache key holds line indexes and nothing about styles or size, so a picture left from an
    // earlier export could match a line set of this one; the cache has to be emptied here.
    m_scanIndex = 0;
    m_hasCacheKey = false;
    m_cacheKey.clear();
    m_cacheImage = QImage();
    if (!isSignalConnected(QMetaMethod::fromSignal(&ExportGraphicDialog::exportPgs))) {
        // No encoder listens: the export could never end.
        onExportPgsFinished(1);
        return;
    }
    // Both steps come before the signal: a listener may ask for frames at once, and hasRunPlan
    // compares its arguments with the range planned here.
    m_rendererLent = true;
    planRuns(int(firstFrame), count);
    emit exportPgs(outputPath, numerator, denominator, int(firstFrame), count,
                   m_videoWSpin->value(), m_videoHSpin->value(), this);
}

// The encoder asks for frames firstFrame .. firstFrame + count; neighbouring frames showing the
// same line set give the same picture, rendered at the set's first frame as readFrame does.
void ExportGraphicDialog::planRuns(int firstFrame, int count)
{
    // A frame source replaces the renderer, so no runs are planned and the plan of an earlier
    // export is dropped; hasRunPlan then answers false.
    if (m_frameSource) {
        m_runPlan.reset();
        return;
    }
    auto plan = std::make_shared<RunPlan>();
    plan->document = renderHeader();
    plan->languages = m_openDocument.languages;
    plan->lines = m_timeOrdered;
    plan->rate = m_exportRate;
    plan->size = QSize(m_videoWSpin->value(), m_videoHSpin->value());
    plan->initFrame = firstFrame;
    plan->countFrames = count;
    QSet<int> shown;
    int scanIndex = 0;
    for (int frame = firstFrame; frame <= firstFrame + count; ++frame) {
        const QList<int> visible = visibleLines(frame, scanIndex);
        if (!plan->starts.isEmpty() && visible == plan->lineSets.constLast())
            continue;
        for (int index : visible)
            shown.insert(index);
        plan->starts.append(frame);
        plan->lineSets.append(visible);
        plan->linesDone.append(shown.size());
    }
    m_runPlan = std::move(plan);
}

SubCtx::SubtitleData ExportGraphicDialog::renderHeader() const
{
    SubCtx::SubtitleData document = renderDocument();
    document.primaryPart.dialogs.clear();
    document.parts.clear();
    return document;
}

// One core is left to the encoding thread and the window; a frame in flight at 1920 x 1080
// holds 16 MB, so a few threads are enough to keep the encoder fed.
int ExportGraphicDialog::exportThreads()
{
    return std::clamp(QThread::idealThreadCount() - 1, 1, 8);
}

bool ExportGraphicDialog::hasRunPlan(int initFrame, int countFrames) const
{
    return m_runPlan && m_runPlan->initFrame == initFrame
        && m_runPlan->countFrames == countFrames;
}

QVector<int> ExportGraphicDialog::runStarts() const
{
    return m_runPlan ? m_runPlan->starts : QVector<int>();
}

// The returned function shares ownership of its renderer and plan, so it stays usable after a
// later export replaces m_runPlan; copies of it share one renderer. Call this once hasRunPlan has
// answered true, since the function reads the plan.
ExportGraphicDialog::RunRenderer ExportGraphicDialog::makeRunRenderer() const
{
    auto renderer = std::make_shared<CsriWrapper>(0);
    renderer->setThreadRenderer(true);
    const std::shared_ptr<const RunPlan> plan = m_runPlan;
    return [renderer, plan](int run, QImage& image) {
        const QList<int>& lineSet = plan->lineSets.at(run);
        if (lineSet.isEmpty())
            return 0;
        // The run's first frame stands for the whole run: at 25 fps a run starting at frame 31 is
        // rendered for 31 / 25 = 1.24 seconds.
        image = renderThrough(*renderer, plan->document, plan->languages, plan->lines, lineSet,
                              plan->starts.at(run) / double(plan->rate), plan->size, plan->size,
                              true);
        return image.isNull() ? -1 : 1;
    };
}

void ExportGraphicDialog::reportRunsEncoded(int runs)
{
    const std::shared_ptr<const RunPlan> plan = m_runPlan;
    if (!plan || runs < 1 || runs > plan->linesDone.size())
        return;
    // `runs` is a count, so the last encoded run is at runs - 1. With linesDone 1, 2, 2, the
    // second run reports 2 and the third stays silent.
    const int done = plan->linesDone.at(runs - 1);
    // Most runs show no new line: the window is told only when the count moves.
    if (runs > 1 && plan->linesDone.at(runs - 2) == done)
        return;
    const int total = plan->lines.size();
    QMetaObject::invokeMethod(this, [this, done, total] { setProgress(done, total); },
                              Qt::QueuedConnection);
}

QList<int> ExportGraphicDialog::visibleLines(int frame, int& scanIndex) const
{
    // A line shows from its start up to, but not including, its end: at 25 fps frame 50 is 2000
    // ms, so a line ending at 2000 is gone and one starting there is shown.
    const int ms = int(std::floor(frame / double(m_exportRate) * 1000));
    QList<int> visible;
    for (int i = scanIndex; i < m_timeOrdered.size(); ++i) {
        const SubCtx::SubtitleDialog& line = m_timeOrdered.at(i);
        // Relies on m_timeOrdered being sorted by start: no later line can have begun yet.
        if (line.start > ms)
            break;
        if (line.end > ms)
            visible.append(i);
    }
    // Lines before the first visible one have ended and cannot return while frames increase, so
    // the next search skips them. With nothing visible the index stays where it was.
    if (!visible.isEmpty())
        scanIndex = visible.first();
    return visible;
}

void ExportGraphicDialog::startVobSubExport(const QString& chosenPath)
{
    m_subPath = chosenPath;
    QDir().mkpath(Common::tempPath());
    m_tempSupPath = QDir::toNativeSeparators(Common::tempPath()
                                             + QStringLiteral("/temp_vobsub_%1.sup")
                                                   .arg(Common::timestampId()));
    QFile::remove(m_tempSupPath);
    startPgsExport(m_tempSupPath, m_exportFrameRateCombo->currentText());
}

int ExportGraphicDialog::readFrame(int width, int height, int frame, bool rereading,
                                   QImage& image)
{
    if (m_frameSource)
        return m_frameSource(width, height, frame, rereading, image);
    if (rereading)
        m_scanIndex = 0;
    const double seconds = frame / double(m_exportRate);
    const QList<int> visible = visibleLines(frame, m_scanIndex);
    if (visible.isEmpty())
        return 0;
    QStringList keyParts;
    for (int index : visible) {
        keyParts.append(QString::number(index));
        m_renderedLines.insert(index);
    }
    const QString key = keyParts.join(QLatin1Char('_'));
    if (m_hasCacheKey && key == m_cacheKey) {
        image = m_cacheImage;
        return 1;
    }
    const QSize size(width, height);
    const QImage rendered = renderLines(m_timeOrdered, visible, seconds, size, size, true);
    ++m_imageCounter;
    const int done = m_renderedLines.size();
    const int total = m_exportDocument.primaryPart.dialogs.size();
    QMetaObject::invokeMethod(this, [this, done, total] { setProgress(done, total); },
                              Qt::QueuedConnection);
    // A failure leaves the cache as it was, so key and picture still belong together and this set
    // is rendered again at the next request.
    if (rendered.isNull())
        return -1;
    m_cacheKey = key;
    m_hasCacheKey = true;
    m_cacheImage = rendered;
    image = rendered;
    return 1;
}

void ExportGraphicDialog::onReadFrame(int width, int height, int frame, bool rereading)
{
    QImage image;
    const int result = readFrame(width, height, frame, rereading, image);
    emit readFrameFinished(result, result == 1 ? image : QImage());
}

void ExportGraphicDialog::onExportPgsFinished(int result)
{
    m_rendererLent = false;
    // convertPgsToVobSub answers true on failure, so either a missing ".sup" or a failed
    // conversion turns the success into 1.
    if (result == 0 && routeKey() == QLatin1String(".sub"))
        result = !QFileInfo::exists(m_tempSupPath) || convertPgsToVobSub() ? 1 : 0;
    showExportResult(result);
    setExporting(false);
    m_progressLabel->hide();
    refreshPreview();
}

// Works in two steps: ffmpeg re-encodes the first subtitle stream as dvdsub into a temporary
// Matroska file, then mkvextract writes track 0 of that file to m_subPath.
bool ExportGraphicDialog::convertPgsToVobSub()
{
    const QString matroska = QDir::toNativeSeparators(
        Common::tempPath() + QStringLiteral("/temp_vobsub_%1.mks").arg(Common::timestampId()));
    QFile::remove(matroska);
    const QStringList ffmpegArguments = {
        QStringLiteral("-fix_sub_duration"), QStringLiteral("-i"), m_tempSupPath,
        QStringLiteral("-map"), QStringLiteral("0:s:0"), QStringLiteral("-c:s"),
        QStringLiteral("dvdsub"), QStringLiteral("-output_ts_offset"),
        QString::number(m_timeOffset, 'f', 3), QStringLiteral("-y"), QStringLiteral("-f"),
        QStringLiteral("matroska"), matroska};
    qDebug().noquote() << Common::appDirPath() + QStringLiteral("/ffmpeg ")
                              + ffmpegArguments.join(QLatin1Char(' '));
    if (!Common::runFFmpeg(ffmpegArguments)) {
        qDebug() << "ffmpeg Pgs2Vobsub:";
        return true;
    }
    const QString mkvextract = Common::toolPath(QStringLiteral("mkvextract"));
    if (mkvextract.isEmpty()) {
        qDebug() << "mkvExtract: not found";
        return true;
    }
    const QStringList arguments = {matroska, QStringLiteral("tracks"),
                                   QStringLiteral("0:") + m_subPath};
    qDebug().noquote() << mkvextract + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    int exitCode = -1;
    const QString output = Common::runProcess(mkvextract, arguments, -1, &exitCode);
    if (exitCode != 0)
        qDebug().noquote() << "mkvExtract:" << output;
    if (exitCode != 0 && exitCode != 1)
        return true;
    // Exit code 1 only warns; the files themselves tell whether the track was written.
    const QFileInfo sub(m_subPath);
    // completeBaseName drops just the last suffix: for "movie.en.sub" the index is looked up as
    // "movie.en.idx" in the same folder.
    const QFileInfo index(sub.absolutePath() + QLatin1Char('/') + sub.completeBaseName()
                          + QStringLiteral(".idx"));
    return !sub.exists() || sub.size() == 0 || !index.exists() || index.size() == 0;
}
