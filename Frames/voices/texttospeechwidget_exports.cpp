/*
 * Turns the voiced lines into files on disk. The three export slots share startExport, which stops
 * unless every line has a usable clip, then builds a document copy with a fresh timeline and asks
 * for the target file. From there the slots work on that copy and on the cached clips, so tags and
 * languages can be stripped without touching the table. The WAV and the SRT agree in time because
 * the 10 added between lines in exportDocument is also the length of the silence put between
 * clips.
 */
#include "Frames/voices/texttospeechwidget.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "document/subctx_overridetags.h"
#include "formats/srtparser.h"
#include "media/common_audio.h"
#include "media/mediatool.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <algorithm>

namespace {

// Quotes the field at all times, so commas and line breaks in a line stay inside it, and doubles
// inner quotes: say "hi" becomes "say ""hi""".
QString csvField(QString text)
{
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The joined file takes the chosen place; a single clip is its own join and stays in the cache.
bool deliverJoinedAudio(const QString& joined, const QString& clip, const QString& target)
{
    // Neither QFile::copy nor QFile::rename overwrites an existing file, so the old target has to
    // go first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    // Renaming a single clip would take it out of the cache while its line still refers to it,
    // hence the copy.
    return joined == clip ? QFile::copy(joined, target) : QFile::rename(joined, target);
}

} // namespace

QString TextToSpeechWidget::exportFilter(const char* key) const
{
    // tr returns its key unchanged when there is no translation; that is the sign to fall back to
    // the common filter table.
    const QString translated = tr(key);
    return translated == QLatin1String(key) ? Common::fileFilter(key) : translated;
}

SubCtx::SubtitleData TextToSpeechWidget::exportDocument() const
{
    SubCtx::SubtitleData document = buildDocument();
    int sum = 0;
    // Lays the lines end to end by clip duration. Durations of 1000 and 500 give 0 to 1000 and
    // 1010 to 1510.
    for (SubCtx::SubtitleDialog& line : document.primaryPart.dialogs) {
        line.start = sum;
        sum += line.dubOrigin.duration;
        line.end = sum;
        // Must stay equal to the silence length in on_exportEntireDubbingButton_clicked, or the
        // subtitles drift from the joined audio by the difference at every line.
        sum += 10;
    }
    return document;
}

bool TextToSpeechWidget::startExport(SubCtx::SubtitleData& document, const char* filterKey,
                                     QString& target)
{
    // Runs before the document is built, since it can reset rows whose clip is missing. Past this
    // point each line has status 3, a clip file and a duration other than 0.
    if (!verifyClips(true))
        return false;
    document = exportDocument();
    // verifyClips is true for an empty table, so that case is caught here, without a message.
    if (document.primaryPart.dialogs.isEmpty())
        return false;
    target = Common::getSaveFileName(this, QString(), QString(), exportFilter(filterKey));
    // An empty path means the file dialog was cancelled.
    return !target.isEmpty();
}

void TextToSpeechWidget::on_exportEntireDubbingButton_clicked()
{
    SubCtx::SubtitleData document;
    QString target;
    if (!startExport(document, QT_TR_NOOP("WavFileFilter"), target))
        return;
    // The silence is kept beside the clips and generated again for each export.
    const QString silence = clipPath(QStringLiteral("null_10.wav"));
    if (!Common::generateSilentAudio(silence, 10)) {
        qDebug().noquote() << "TextToSpeechWidget: genNullAudio failure!";
        inform(tr("Export audio failure!"), this);
        return;
    }
    QStringList files;
    const QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    for (int row = 0; row < lines.size(); ++row) {
        const QString clip = clipPath(lines.at(row).dubOrigin.text);
        // The join would pass over a clip it cannot decode and give a shorter file.
        if (!MediaTool::hasAudioStream(clip)) {
            inform(tr("The dubbing of line %1 cannot be read, nothing was exported.").arg(row + 1), this);
            return;
        }
        // Silence goes between clips only, not before the first or after the last: 3 clips make 5
        // entries.
        if (!files.isEmpty())
            files << silence;
        files << clip;
    }
    const QString joined = Common::concatAudioFiles(files);
    if (joined.isEmpty() || !QFileInfo::exists(joined)) {
        inform(tr("Export audio failure!"), this);
        return;
    }
    if (!deliverJoinedAudio(joined, files.first(), target)) {
        // With a single line the joined path is the cached clip itself, which must survive a
        // failed save.
        if (joined != files.first())
            QFile::remove(joined);
        inform(Common::withDiskFullNote(tr("Failed to save %1").arg(QDir::toNativeSeparators(target))), this);
        return;
    }
    Common::showInExplorer(target);
}

void TextToSpeechWidget::on_exportSegmentedDubbingButton_clicked()
{
    SubCtx::SubtitleData document;
    QString target;
    if (!startExport(document, QT_TR_NOOP("ZipFileFilter"), target))
        return;
    // The CSV gets the text without override tags; only the exported copy is changed.
    SubCtx::removeTagsFromDialogs(document.primaryPart.dialogs);
    const QString staging = clipPath(QStringLiteral("exp_seg"));
    // Files left by an earlier export have to go: QFile::copy refuses an existing name, so an old
    // 0001.wav would stop the export at its first line.
    if (QFileInfo::exists(staging))
        Common::clearDirectory(staging);
    else
        QDir().mkpath(staging);
    // Drops only the last suffix: a script named talk.v2.json gives talk.v2.csv.
    const QString csvName = QFileInfo(m_scriptPath).completeBaseName() + QStringLiteral(".csv");
    QStringList rows;
    QStringList entries{csvName};
    int number = 0;
    for (const SubCtx::SubtitleDialog& line : qAsConst(document.primaryPart.dialogs)) {
        // Four digits at least, so names sort in line order: 1 gives 0001.wav, 12 gives 0012.wav.
        // The width is a minimum, and 10000 is not cut.
        const QString name = QStringLiteral("%1.wav").arg(++number, 4, 10, QLatin1Char('0'));
        const QString source = clipPath(line.dubOrigin.text);
        const QString copy = staging + QLatin1Char('/') + name;
        if (!QFile::copy(source, copy)) {
            qDebug().noquote() << QStringLiteral("TextToSpeechWidget:exportSegmentedDubbing copy file failure! %1-->%2")
                                      .arg(source, copy);
            inform(tr("Export audio failure!"), this);
            return;
        }
        // Pairs the text with the clip's name inside the zip, not with its name in the cache.
        rows << csvField(line.ext.original) + QLatin1Char(',') + csvField(name);
        entries << name;
    }
    if (!Common::writeFile(staging + QLatin1Char('/') + csvName, rows.join(QStringLiteral("\r\n")).toUtf8())) {
        inform(tr("Export audio failure!"), this);
        return;
    }
    // The folder's own names, sorted: without a shell a "*" would reach the packer literally.
    std::sort(entries.begin(), entries.end());
    // Packed beside the chosen file first, so that a failed pack leaves an existing one whole.
    const QFileInfo chosen(target);
    const QString packed = Common::uniqueFilePath(Common::fitFileName(
        chosen.absolutePath() + QLatin1Char('/') + chosen.completeBaseName(), QStringLiteral(".partial.zip")));
    const QString program = Common::toolPath(QStringLiteral("bsdtar"));
    // Members are bare names, which resolve because the packer runs with the staging folder as its
    // working directory; packed is an absolute path for the same reason.
    const QStringList arguments =
        QStringList{QStringLiteral("--format"), QStringLiteral("zip"), QStringLiteral("-cvf"), packed}
        + Common::bsdtarMembers(entries);
    qDebug().noquote() << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    // Starts as a failure, so a process that never reports an exit code is not taken for a
    // success.
    int exitCode = -1;
    const QString output = Common::runProcessWithEnv(program, arguments, QProcessEnvironment::systemEnvironment(),
                                                     staging, -1, &exitCode);
    // The order matters: the chosen file is replaced only after the packer reported success and
    // its output exists.
    if (exitCode == 0 && QFileInfo::exists(packed) && Common::renameOver(packed, target)) {
        Common::showInExplorer(target);
        return;
    }
    // Reached on any failure of the pack or the rename; removing a file that was never written
    // does nothing.
    QFile::remove(packed);
    qDebug().noquote() << "TextToSpeechWidget:exportSegmentedDubbing" << output;
    inform(tr("Export audio failure!"), this);
}

void TextToSpeechWidget::on_exportSubtitleButton_clicked()
{
    SubCtx::SubtitleData document;
    QString target;
    if (!startExport(document, QT_TR_NOOP("SrtFileFilter"), target))
        return;
    // Tags are dropped from the copy, while its times stay those of exportDocument and so match
    // the joined WAV.
    SubCtx::removeTagsFromDialogs(document.primaryPart.dialogs);
    // The spoken side alone.
    document.languages.translationLanguage = -1;
    SrtParser parser;
    QString text;
    parser.save(document, text, false, false, 0, false, false);
    if (!Common::writeFile(target, text.toUtf8())) {
        inform(Common::withDiskFullNote(tr("Failed to save %1").arg(QDir::toNativeSeparators(target))), this);
        return;
    }
    Common::showInExplorer(target);
}
