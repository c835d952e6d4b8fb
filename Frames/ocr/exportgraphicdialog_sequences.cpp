// The picture-sequence routes (one full-frame PNG per line placed by an editing-suite XML) and
// the transparent video that ffmpeg draws from the project's ASS text.

#include "Frames/ocr/exportgraphicdialog.h"

#include "ass/csriwrapper.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/orderedjobs.h"
#include "document/subctx_bilingualstyles.h"
#include "formats/common_encodedtext.h"
#include "formats/fcpxmlparser.h"
#include "formats/subtitleparserbase.h"
#include "formats/v5xmemlparser.h"
#include "media/ffmpegwork.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtDebug>

#include <chrono>
#include <cmath>
#include <memory>

QString ExportGraphicDialog::sequencePictureName(const QString& base, int lineIndex)
{
    // The number is the index plus one, padded to four digits and wider beyond that: index 9999
    // gives "movie10000.png". arg works on the literal alone, so a percent sign in `base` stays as
    // it is.
    return base + QStringLiteral("%1.png").arg(lineIndex + 1, 4, 10, QLatin1Char('0'));
}

// What the picture jobs of one sequence export share, read-only.
struct ExportGraphicDialog::SequencePlan {
    SubCtx::SubtitleData document;
    TranslationProperty languages;
    QList<SubCtx::SubtitleDialog> lines;
    QSize size;
    QString folder;
    QString base;
};

bool ExportGraphicDialog::savePicture(CsriWrapper& renderer, const SequencePlan& plan, int index)
{
    const SubCtx::SubtitleDialog& line = plan.lines.at(index);
    // The line is drawn alone even where others overlap it, at the middle of its time: 1000 to
    // 2000 ms gives 1.5 seconds. The sum is taken in double, so two large times cannot overflow.
    const QImage image = renderThrough(renderer, plan.document, plan.languages, plan.lines, {index},
                                       (double(line.start) + line.end) / 2000.0, plan.size,
                                       plan.size, true);
    if (image.isNull())
        return false;
    // QImage::save(path) leaves its last flush unchecked: on a full disk the picture is cut.
    QSaveFile file(plan.folder + QLatin1Char('/') + sequencePictureName(plan.base, index));
    if (!Common::openSaveFile(file))
        return false;
    const bool written = image.convertToFormat(QImage::Format_ARGB32).save(&file, "PNG");
    return Common::commitSaveFile(file, written);
}

// Starts the picture jobs and returns; takeSequencePictures collects their results and calls
// `finish` after the last one. Until then m_sequencePaths and m_sequenceFinish must stay as set
// here.
void ExportGraphicDialog::writeSequencePictures(const QString& chosenPath,
                                                std::function<void(const QStringList&)> finish)
{
    const QFileInfo chosen(chosenPath);
    auto plan = std::make_shared<SequencePlan>();
    // baseName stops at the first dot: "movie.en.xml" gives pictures "movie0001.png" onwards in
    // the folder "movie-images".
    plan->base = chosen.baseName();
    const QString folderName = plan->base + QStringLiteral("-images");
    plan->folder = chosen.absolutePath() + QDir::separator() + folderName;
    if (!QDir().mkpath(plan->folder)) {
        showExportResult(1);
        return;
    }
    plan->document = renderHeader();
    plan->languages = m_openDocument.languages;
    plan->lines = m_exportDocument.primaryPart.dialogs;
    plan->size = QSize(m_videoWSpin->value(), m_videoHSpin->value());
    m_sequencePaths.clear();
    // The paths are built before the pictures exist, with the naming function savePicture also
    // uses, so entry i belongs to line i.
    for (int i = 0; i < plan->lines.size(); ++i)
        m_sequencePaths.append(folderName + QLatin1Char('/') + sequencePictureName(plan->base, i));
    m_sequenceFinish = std::move(finish);
    m_imageCounter = 0;
    setExporting(true);
    const std::shared_ptr<const SequencePlan> shared = std::move(plan);
    // Each call gives a job function with a renderer of its own, while the plan is shared as const
    // and can be read by several threads.
    const auto makeJob = [shared]() -> OrderedJobs<char>::Job {
        auto renderer = std::make_shared<CsriWrapper>(0);
        renderer->setThreadRenderer(true);
        return [renderer, shared](int index, char&) {
            return savePicture(*renderer, *shared, index) ? 0 : 1;
        };
    };
    // A finished job holds no picture, so the jobs may run far ahead of the window's pace.
    m_sequenceJobs = std::make_unique<OrderedJobs<char>>(
        shared->lines.size(), exportThreads(), shared->lines.size(), makeJob,
        [this] {
            // Queued, so the results are taken from the dialog's event loop and not inside the
            // callback: takeSequencePictures can destroy m_sequenceJobs, the object calling back.
            QMetaObject::invokeMethod(this, &ExportGraphicDialog::takeSequencePictures,
                                      Qt::QueuedConnection);
        });
    // Without lines there is no job to finish and call back, so the export is completed here with
    // an empty list of paths.
    if (shared->lines.isEmpty())
        takeSequencePictures();
}

void ExportGraphicDialog::takeSequencePictures()
{
    if (!m_sequenceJobs)
        return;
    const int total = m_sequenceJobs->count();
    int status = 0;
    char unused = 0;
    // Takes finished jobs strictly in line order without waiting: if picture 4 is ready before
    // picture 3, the loop stops at 3 and a later call takes both.
    while (m_imageCounter < total
           && m_sequenceJobs->take(m_imageCounter, std::chrono::milliseconds(0), status, unused)) {
        if (status != 0) {
            stopSequence();
            showExportResult(1);
            return;
        }
        m_sequenceJobs->taken(m_imageCounter);
        ++m_imageCounter;
    }
    setProgress(m_imageCounter, total);
    if (m_imageCounter < total)
        return;
    // The jobs are gone and the form is released before `finish` writes the XML; the callback is
    // moved out so that the member no longer holds it while it runs.
    stopSequence();
    const auto finish = std::move(m_sequenceFinish);
    finish(m_sequencePaths);
}

// Ends the export without a message; a caller that needs one shows it. With no jobs it does
// nothing, so a second call does not repeat setExporting(false).
void ExportGraphicDialog::stopSequence()
{
    if (!m_sequenceJobs)
        return;
    m_sequenceJobs.reset();
    setExporting(false);
}

void ExportGraphicDialog::finishSequence(const QString& chosenPath, const QByteArray& xml)
{
    QString text = QString::fromUtf8(xml);
    text.replace(QLatin1Char('\t'), QStringLiteral("    "));
    const bool written =
        !text.isEmpty() && Common::writeEncodedTextFile(chosenPath, text, QStringLiteral("UTF-8"));
    showExportResult(written ? 0 : 1);
}

void ExportGraphicDialog::exportFcp7Sequence(const QString& chosenPath, double rate)
{
    writeSequencePictures(chosenPath, [this, chosenPath, rate](const QStringList& paths) {
        writeFcp7Xml(chosenPath, rate, paths);
    });
}

void ExportGraphicDialog::writeFcp7Xml(const QString& chosenPath, double rate,
                                       const QStringList& paths)
{
    QByteArrayList relative;
    QByteArrayList starts;
    QByteArrayList ends;
    QByteArrayList durations;
    for (int i = 0; i < paths.size(); ++i) {
        // Path i is paired with line i, so the document's lines must keep their order and number
        // between the planning and this call.
        const SubCtx::SubtitleDialog& line = m_exportDocument.primaryPart.dialogs.at(i);
        // Both ends are rounded up and the duration counts both: at 25 fps, 1010 to 2030 ms gives
        // frames 26 and 51 and a duration of 26.
        const double startFrame = std::ceil(line.start / 1000.0 * rate);
        const double endFrame = std::ceil(line.end / 1000.0 * rate);
        relative.append(paths.at(i).toUtf8());
        starts.append(QByteArray::number(startFrame, 'g', 6));
        ends.append(QByteArray::number(endFrame, 'g', 6));
        durations.append(QByteArray::number(qint64(endFrame - startFrame + 1)));
    }
    finishSequence(chosenPath,
                   V5XmemlParser::writeImageXmeml(relative, QFileInfo(chosenPath).baseName().toUtf8(),
                                                  starts, ends, durations,
                                                  QByteArray::number(m_videoWSpin->value()),
                                                  QByteArray::number(m_videoHSpin->value()), rate));
}

void ExportGraphicDialog::exportFcpxSequence(const QString& chosenPath, double rate)
{
    writeSequencePictures(chosenPath, [this, chosenPath, rate](const QStringList& paths) {
        writeFcpxXml(chosenPath, rate, paths);
    });
}

void ExportGraphicDialog::writeFcpxXml(const QString& chosenPath, double rate,
                                       const QStringList& paths)
{
    QStringList names;
    QList<int> starts;
    QList<int> durations;
    for (int i = 0; i < paths.size(); ++i) {
        const SubCtx::SubtitleDialog& line = m_exportDocument.primaryPart.dialogs.at(i);
        names.append(QFileInfo(paths.at(i)).completeBaseName());
        // Times are passed on in milliseconds, with no rounding to frames here: 1010 to 2030 gives
        // start 1010 and duration 1020.
        starts.append(line.start);
        durations.append(line.end - line.start);
    }
    finishSequence(chosenPath, FcpxmlParser::writeImageSequence(
                                   paths, names, starts, durations, QStringLiteral("png"),
                                   QString::number(m_videoWSpin->value()),
                                   QString::number(m_videoHSpin->value()), rate));
}

QString ExportGraphicDialog::documentAssText() const
{
    SubCtx::SubtitleData document = projectDocument();
    SubCtx::applyResetStyles(document.primaryPart.dialogs, document.styles, false);
    for (SubCtx::SubtitlePart& part : document.parts)
        SubCtx::applyResetStyles(part.dialogs, document.styles, false);
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(1));
    writer->setTranslationProperty(GlobalSettings::instance()->translationProperty);
    writer->setKeepEmptyLines(true);
    QString text;
    writer->save(document, text, false, false, 0, false, false);
    return text;
}

QString ExportGraphicDialog::escapedDuration(int seconds)
{
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    // The string holds two backslashes and a colon. A bare colon would end the option's value, and
    // ffmpeg unescapes twice, once for the filter graph and once for the filter's own options.
    const QString separator = QStringLiteral("\\\\:");
    return two(seconds / 3600) + separator + two(seconds % 3600 / 60) + separator
           + two(seconds % 60);
}

QString ExportGraphicDialog::transparentFilter(int width, int height, double rate, int lastEndMs,
                                               const QString& assPath)
{
    // The path is filled in last, so a "%1" inside it is not taken for a placeholder. The length
    // is the next whole second past the end: 2030 ms gives 3 seconds, and 2000 ms gives 3 as well.
    return QStringLiteral("color=c=black@0.0:s=%1x%2:r=%3:d=%4,format=rgba,subtitles=f=%5:alpha=1")
        .arg(width)
        .arg(height)
        .arg(QString::asprintf("%g", rate))
        .arg(escapedDuration(lastEndMs / 1000 + 1))
        .arg(QLatin1Char('\'') + assPath + QLatin1Char('\''));
}

void ExportGraphicDialog::exportTransparentMov(const QString& chosenPath, double rate)
{
    const QList<SubCtx::SubtitleDialog>& lines = m_exportDocument.primaryPart.dialogs;
    if (lines.isEmpty()) {
        showExportResult(1);
        return;
    }
    QDir().mkpath(Common::tempPath());
    QTemporaryDir folder(Common::tempPath() + QStringLiteral("/transparent_XXXXXX"));
    // ffmpeg still needs the script after this method returns, when `folder` is already destroyed;
    // automatic removal would take the file away from it.
    folder.setAutoRemove(false);
    if (!folder.isValid()) {
        qDebug() << "tmporaryDir Invalid";
        showExportResult(1);
        return;
    }
    const QString assName = QStringLiteral("tmp.ass");
    if (!Common::writeFile(folder.filePath(assName), documentAssText().toUtf8())) {
        showExportResult(1);
        return;
    }
    const int lastEnd = lines.last().end;
    m_movSeconds = lastEnd / 1000 + 1;
    // ffmpeg runs inside the folder, so no character of its path needs escaping in the filter.
    m_ffmpeg->setWorkingDirectory(folder.path());
    // The output path is made absolute because ffmpeg runs in the temporary folder, where a
    // relative one would be resolved. The -y option overwrites an existing file without asking.
    m_ffmpeg->setArguments({QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                            QStringLiteral("-i"),
                            transparentFilter(m_videoWSpin->value(), m_videoHSpin->value(), rate,
                                              lastEnd, assName),
                            QStringLiteral("-c:v"), QStringLiteral("png"),
                            QFileInfo(chosenPath).absoluteFilePath()});
    // Set before the start so that the handlers see this run's state; a stop left over from an
    // earlier run would make onFFmpegFinished report -1.
    m_movRunning = true;
    m_movStopped = false;
    m_ffmpeg->start();
}

void ExportGraphicDialog::onFFmpegStarted()
{
    m_ffmpeg->setTotalDuration(m_movSeconds * 1000);
}

void ExportGraphicDialog::onFFmpegOutputed()
{
    const QString format = QStringLiteral("hh:mm:ss");
    m_progressLabel->setText(tr("Elapsed: %1, remain: %2")
                                 .arg(m_ffmpeg->elapsedTime().toString(format),
                                      m_ffmpeg->remainingTime().toString(format)));
}

void ExportGraphicDialog::onFFmpegFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_movRunning = false;
    // The stop is checked first, since a stopped ffmpeg may also end with an error code or a crash
    // status and would then pass for a failure.
    if (m_movStopped)
        showExportResult(-1);
    else
        showExportResult(exitStatus == QProcess::NormalExit && exitCode == 0 ? 0 : 1);
}
