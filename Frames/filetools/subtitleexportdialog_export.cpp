// What the Export button does: assemble, prepare, ask for the file, split, write, remember.

#include "Frames/filetools/subtitleexportdialog.h"

#include "ass/assstylemanager.h"
#include "ass/styletemplatecombobox.h"
#include "core/globalsettings.h"
#include "core/common_files.h"
#include "document/projectdata.h"
#include "document/subctx_bilingualstyles.h"
#include "document/subctx_overridetags.h"
#include "formats/assparser.h"
#include "formats/common_encodedtext.h"
#include "formats/ebu3264options.h"
#include "formats/ebu3264parser.h"
#include "formats/fcpxmlparser.h"
#include "formats/srtparser.h"
#include "formats/titleexport.h"
#include "formats/ttmlparser.h"
#include "formats/v5xmemlparser.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>
#include <memory>

namespace {

GlobalSettings* settings()
{
    return GlobalSettings::instance();
}

// The main lines sit in primaryPart and the further parts in a list beside it, so a change meant
// for the whole document has to visit both. Each call gets one part's line list by reference and
// edits it in place.
template <typename Change>
void forEachPart(SubCtx::SubtitleData& document, Change change)
{
    change(document.primaryPart.dialogs);
    for (SubCtx::SubtitlePart& part : document.parts)
        change(part.dialogs);
}

void removeAssCodes(SubCtx::SubtitleData& document)
{
    forEachPart(document, [](QList<SubCtx::SubtitleDialog>& lines) {
        SubCtx::removeTagsFromDialogs(lines);
    });
}

// Resets are resolved against the styles the document holds at the time of the call, so a style
// template has to be applied first, as prepareTexts does. SRT with its codes kept passes true for
// bothTexts, ASS passes false.
void resolveStyleResets(SubCtx::SubtitleData& document, bool bothTexts)
{
    const QList<SubCtx::SubtitleStyle> styles = document.styles;
    forEachPart(document, [&styles, bothTexts](QList<SubCtx::SubtitleDialog>& lines) {
        SubCtx::applyResetStyles(lines, styles, bothTexts);
    });
}

// Rounds up to a whole frame: at 25 fps 1000 ms gives exactly 25, while 1001 ms gives 25.025 and
// so 26. Start and end are rounded alike, so a line ending where the next one starts shares that
// frame number with it.
int frameOf(int milliseconds, double fps)
{
    return int(std::ceil(milliseconds / 1000.0 * fps));
}

} // namespace

// Gives whole milliseconds per frame, with which ebuOptions turns the part of an offset below one
// second into a frame number. An index outside 0 to 5 gets 40, so the result is never zero and can
// be divided by.
int SubtitleExportDialog::ebuFrameMilliseconds(int tvStandard)
{
    static const int perFrame[] = {41, 41, 40, 33, 33, 33};
    return tvStandard >= 0 && tvStandard < 6 ? perFrame[tvStandard] : 40;
}

// Maps a format number to the save dialog's caption and filter and to the extension, which carries
// its dot because suggestedPath appends it as it stands. Formats can share one: 3 and 13 both use
// .ttml, 7 and 12 both .stl, so a path alone does not tell which writer made the file.
SubtitleExportDialog::Target SubtitleExportDialog::targetOf(int format) const
{
    const auto target = [this](const char* caption, const char* filter, const char* extension) {
        return Target{tr(caption), tr(filter), QLatin1String(extension)};
    };
    switch (format) {
    case 0:
        // Two entries of the format box share number 0, so only the shown text tells them apart.
        // The comparison uses the translated caption and fails if the box is filled with any other
        // wording.
        if (m_formatCombo->currentText() == tr("Ulead Video Studio(*.utf)"))
            return target("Export utf subtitle", "utf subtitle (*.utf)", ".utf");
        return target("Export srt subtitle", "Srt subtitle (*.srt);;all files (*.*)", ".srt");
    case 1:
        return target("Export ass subtitle", "Ass subtitle (*.ass);;all files (*.*)", ".ass");
    case 2:
        return target("Export WebVTT subtitle", "WebVTT subtitle (*.vtt);;all files (*.*)", ".vtt");
    case 3:
        return target("Export ttml subtitle", "TTML subtitle (*.ttml);;all files (*.*)", ".ttml");
    case 4:
        return target("Export text subtitle", "Text subtitle (*.txt);;all files (*.*)", ".txt");
    case 5:
        return target("Export csv subtitle", "Text subtitle (*.csv);;all files (*.*)", ".csv");
    case 6:
        return target("Export zvu subtitle", "Zvuml subtitle (*.zvuml);;all files (*.*)", ".zvuml");
    case 7:
        return target("Export Spruce STL subtitle", "Spruce STL subtitle (*.stl);;all files (*.*)",
                      ".stl");
    case 8:
        return target("Export MicroDVD subtitle", "MicroDVD subtitle (*.sub);;all files (*.*)",
                      ".sub");
    case 11:
        return target("Export Final Cut Pro 7 xml subtitle", "Final Cut Pro 7 XML files (*.xml)",
                      ".xml");
    case 12:
        return target("EBU Tech 3264 subtitle", "EBU STL subtitle (*.stl);;all files (*.*)", ".stl");
    case 13:
        return target("Export EBU-TT-D subtitle", "TTML subtitle (*.ttml);;all files (*.*)", ".ttml");
    case 15:
        return target("Export Final Cut Pro xml subtitle", "FCP XML files (*.fcpxml)", ".fcpxml");
    case 16:
        return target("Export SubViewer subtitle", "SubViewer files (*.sbv)", ".sbv");
    case 17:
        return target("Export Avid Media Composer subtitle", "Avid Caption (*.txt)", ".txt");
    case 18:
        return target("Export Text Script subtitle", "Script File (*.txt)", ".txt");
    case 100:
        return target("Export Premiere Pro xml subtitle", "Premiere Pro XML files + PRTL(*.xml)",
                      ".xml");
    case 101:
        return target("Export Premiere Pro xml native subtitle sequence",
                      "Premiere Pro Xml Native Sequence(*.xml)", ".xml");
    case 102:
        return target("Export Edius xml subtitle", "Edius Xml + ETL(*.xml)", ".xml");
    default:
        return {};
    }
}

// Everything that can still be called off comes before the write. An unsupported rate, a cancelled
// file dialog or a declined replacement returns with the dialog open and no settings stored. Once
// a write has been tried the dialog closes whether or not it succeeded, and m_exported and
// m_failureText carry the outcome.
void SubtitleExportDialog::on_exportButton_clicked()
{
    const int format = currentFormat();
    const double fps = m_frameRateCombo->currentText().toDouble();
    // Only a failing write fills this text, so one left from an earlier run would be taken for a
    // result of this one.
    m_failureText.clear();
    // The caller tells a full disk from what this export's own writes found.
    Common::beginSave();
    // The rate is tested before any work is done, so the user can pick another one and press the
    // button again.
    if (format == 15 && !FcpxmlParser::isSupportedFrameRate(fps)) {
        Common::informationBox(tr("Final Cut Pro XML cannot be written at %1 frames per second.")
                                   .arg(m_frameRateCombo->currentText()),
                               tr("OK"), this);
        return;
    }
    SubCtx::SubtitleData document = assembleDocument();
    prepareTexts(format, document);
    // The EBU STL writer and the SRT of one language after the other write what they are given.
    if (SubtitleParserBase::readersNeedStartOrder(format)) {
        SubtitleParserBase::sortByStart(document.primaryPart.dialogs);
        for (SubCtx::SubtitlePart& part : document.parts)
            SubtitleParserBase::sortByStart(part.dialogs);
    }
    const Target target = targetOf(format);
    const QString chosen = Common::getSaveFileName(this, target.caption,
                                                   suggestedPath(target.extension), target.filter);
    if (chosen.isEmpty())
        return;

    // Format 12 produces bytes instead of text and has its own writer. Format 6 goes out as one
    // document with any parts it holds, whatever the split box says.
    if (format == 12) {
        m_exported = writeEbu(document, chosen);
    } else if (format == 6) {
        m_exported = writeDocuments(format, {document}, {chosen});
    } else {
        // Numbers from 100 up go to writeTitles as a single document and are never split.
        const QList<SubCtx::SubtitleData> documents =
            format >= 100 ? QList<SubCtx::SubtitleData>{document} : splitDocument(document);
        const QStringList paths =
            documents.size() > 1 ? partPaths(chosen, documents.size()) : QStringList{chosen};
        if (documents.size() > 1 && !confirmReplacingParts(paths))
            return;
        m_exported = writeDocuments(format, documents, paths);
    }
    // A failed write gets here too, so the folder and the choices are remembered in either case.
    storeSettings(chosen);
    accept();
}

// The project supplies the lines only when it has more than one part; otherwise they come from the
// model, which also covers a null m_project.
SubCtx::SubtitleData SubtitleExportDialog::assembleDocument() const
{
    SubCtx::SubtitleData document;
    const int parts = m_project ? m_project->partCount() : 0;
    if (parts > 1) {
        // Parts stay apart for format 6 unless they are to be combined, and for a split into as
        // many files as there are parts. With 3 parts, a split count of 3 lets splitDocument cut
        // at the part borders, while 2 gives it merged lines to cut by number. A value left in a
        // hidden split box does not count.
        const bool keepParts = (currentFormat() == 6 && !m_combineCheck->isChecked())
                               || (!m_splitSpin->isHidden() && m_splitSpin->value() == parts);
        m_project->mergedSubtitleData(document, keepParts);
    } else {
        m_model->subtitleData(document, {});
    }
    return document;
}

// Works on the assembled document before it is split, so the pieces inherit the result. The ASS
// box decides for formats 0, 2 to 5 and 13; formats 7, 8, 11, 12 and 16 to 18 lose their codes
// regardless, and numbers without a case pass through unchanged.
void SubtitleExportDialog::prepareTexts(int format, SubCtx::SubtitleData& document) const
{
    const bool keepAss = m_assCheck->isChecked();
    switch (format) {
    case 0:
        if (keepAss)
            resolveStyleResets(document, true);
        else
            removeAssCodes(document);
        break;
    case 1: {
        const QString name = m_styleTemplateCombo->currentTemplate();
        if (m_header.format == 6 && m_header.subType == 0 && !name.isEmpty()) {
            // A template that cannot be found is only logged, and the export goes on with the
            // document's own styles.
            SubCtx::SubtitleData styleTemplate;
            // Applying an empty template would strip every style the document has.
            if (AssStyleManager::instance()->templateData(name, styleTemplate))
                SubCtx::applyBilingualStyles(document, styleTemplate, settings()->translationProperty);
            else
                qWarning() << "Export: no style template named" << name;
        }
        // This has to follow the template, so that resets refer to the styles just applied. It is
        // left out when the two languages go into separate layers.
        if (!m_separateCheck->isChecked())
            resolveStyleResets(document, false);
        break;
    }
    case 2:
    case 3:
    case 4:
    case 5:
    case 13:
        if (!keepAss)
            removeAssCodes(document);
        break;
    case 7:
    case 8:
    case 11:
    case 12:
    case 16:
    case 17:
    case 18:
        removeAssCodes(document);
        break;
    default:
        break;
    }
}

// The radio button decides whether the video or the subtitle lends its name. Only the last suffix
// is dropped, so film.en.srt exported as WebVTT suggests film.en.vtt.
QString SubtitleExportDialog::suggestedPath(const QString& extension) const
{
    const QString named = m_byVideoRadio->isChecked() ? m_videoPath : m_subtitlePath;
    QString folder = m_outputPathEdit->text();
    // Before the first export no folder is known; the root folder would be no suggestion.
    if (folder.isEmpty() && !named.isEmpty())
        folder = QFileInfo(named).absolutePath();
    return folder + QLatin1Char('/') + QFileInfo(named).completeBaseName() + extension;
}

// Returns as many documents as the split box asks for, in the order of the lines. Each starts from
// a copy of the document without its lines, so each file has the styles and other shared data it
// needs to stand alone.
QList<SubCtx::SubtitleData> SubtitleExportDialog::splitDocument(
    const SubCtx::SubtitleData& document) const
{
    const int count = m_splitSpin->value();
    if (count <= 1)
        return {document};
    SubCtx::SubtitleData header = document;
    header.primaryPart.dialogs.clear();
    header.parts.clear();
    QList<SubCtx::SubtitleData> pieces;
    // This is the split for which assembleDocument kept the parts apart: the first part is
    // primaryPart and the others follow in document.parts. The two conditions belong together;
    // changing one alone would send merged lines down this branch.
    if (m_project && count == m_project->partCount()) {
        SubCtx::SubtitleData first = header;
        first.primaryPart = document.primaryPart;
        pieces << first;
        for (const SubCtx::SubtitlePart& part : document.parts) {
            SubCtx::SubtitleData piece = header;
            piece.primaryPart.dialogs = part.dialogs;
            pieces << piece;
        }
        return pieces;
    }
    const QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    // The division drops the remainder and the last piece takes it: 10 lines in 3 pieces give 3, 3
    // and 4. With fewer lines than pieces chunk is 0, so 2 lines in 3 pieces give 0, 0 and 2, and
    // the number of pieces still equals count.
    const int chunk = lines.size() / count;
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleData piece = header;
        const int length = i + 1 < count ? chunk : lines.size() - chunk * (count - 1);
        piece.primaryPart.dialogs = lines.mid(i * chunk, length);
        pieces << piece;
    }
    return pieces;
}

// Numbers start at 1 and go before the last suffix: film.en.srt with a count of 2 becomes
// film.en_part1.srt and film.en_part2.srt in the same folder.
QStringList SubtitleExportDialog::partPaths(const QString& chosen, int count) const
{
    const QFileInfo file(chosen);
    QStringList paths;
    for (int i = 1; i <= count; ++i)
        paths << file.absolutePath() + QLatin1Char('/') + file.completeBaseName()
                     + QStringLiteral("_part%1.").arg(i) + file.suffix();
    return paths;
}

// The save dialog asked only about the chosen file, which a split export never writes.
bool SubtitleExportDialog::confirmReplacingParts(const QStringList& paths)
{
    const int existing = int(std::count_if(paths.cbegin(), paths.cend(),
                                           [](const QString& path) { return QFileInfo::exists(path); }));
    if (existing == 0)
        return true;
    // The count goes to tr() as its number argument, which fills in %n and lets a translation
    // choose its plural form.
    return Common::questionBox(
        tr("%n of the part files already exist and will be replaced. Continue?", nullptr, existing),
        this);
}

// Documents and paths are matched by index, so paths needs at least as many entries as documents.
// The first failure ends the loop: parts already written stay on disk and m_exportedFilePath keeps
// its former value.
bool SubtitleExportDialog::writeDocuments(int format, const QList<SubCtx::SubtitleData>& documents,
                                          const QStringList& paths)
{
    // Format 6 is written in UTF-8 whatever the encoding box shows.
    const QString codec = format == 6 ? QStringLiteral("UTF-8") : m_codecCombo->currentText();
    for (int i = 0; i < documents.size(); ++i) {
        const bool written = format >= 100 ? writeTitles(format, documents.at(i), paths.at(i))
                                           : writeText(format, documents.at(i), paths.at(i), codec);
        if (!written)
            return false;
    }
    // After a split this is the first part, since no file is written under the chosen name itself.
    m_exportedFilePath = paths.value(0);
    return true;
}

bool SubtitleExportDialog::writeText(int format, const SubCtx::SubtitleData& document,
                                     const QString& path, const QString& codec)
{
    const bool separate = format != 6 && m_separateCheck->isChecked();
    QString text;
    // ASS is handled apart from the other formats because its two-layer output is a method of
    // AssParser itself, fed with the document's styles. It asks for a byte order mark without
    // consulting takesByteOrderMark.
    if (format == 1) {
        AssParser writer;
        writer.setTranslationProperty(settings()->translationProperty);
        writer.setKeepEmptyLines(m_retainEmptyCheck->isChecked());
        if (separate)
            writer.writeTwoLayers(document, document.styles, text);
        else
            writer.save(document, text, false, false, 0, false, false);
        return writeInCharset(document, path, text, codec, true);
    }
    // The rate is set on the class and not on one writer, so it is shared by the parsers and stays
    // in force after this export.
    SubtitleParserBase::setFrameRate(m_frameRateCombo->currentText().toDouble());
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(format));
    writer->setTranslationProperty(settings()->translationProperty);
    writer->setKeepEmptyLines(m_retainEmptyCheck->isChecked());
    writer->setVideoWidth(m_widthSpin->value());
    writer->setVideoHeight(m_heightSpin->value());
    writer->setOutputPath(path);
    // Both casts are unchecked and rely on create() returning an SrtParser for 0 and a TtmlParser
    // for 13; a change there has to be matched here.
    if (format == 0 && separate) {
        static_cast<SrtParser*>(writer.get())->writeTranslationThenOriginal(document, text);
    } else if (format == 13) {
        static_cast<TtmlParser*>(writer.get())->writeEbuTtD(document, text, false);
    } else {
        // Only format 5 with the prefix box ticked passes 3; otherwise the writer gets 0.
        const int speakerPrefix = format == 5 && m_prefixCheck->isChecked() ? 3 : 0;
        writer->save(document, text, false, false, speakerPrefix, false, false);
    }
    return writeInCharset(document, path, text, codec,
                          SubtitleParserBase::takesByteOrderMark(format));
}

// A character set that cannot hold the text fails the export before anything is written, and
// the user learns the first line that stands in the way.
bool SubtitleExportDialog::writeInCharset(const SubCtx::SubtitleData& document,
                                          const QString& path, const QString& text,
                                          const QString& codec, bool byteOrderMark)
{
    if (!Common::canEncodeText(text, codec)) {
        m_failureText = unwritableText(document, codec);
        return false;
    }
    return Common::writeEncodedTextFile(path, text, codec, byteOrderMark);
}

// Searches again line by line, the original before the translation, because the check of the whole
// text only says that something does not fit. Line numbers in the message count from 1.
QString SubtitleExportDialog::unwritableText(const SubCtx::SubtitleData& document,
                                             const QString& codec) const
{
    const QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    for (int i = 0; i < lines.size(); ++i) {
        for (const QString& text : {lines.at(i).ext.original, lines.at(i).ext.translation}) {
            // The codec and the text go in through one arg() call, so a %2 or %3 inside the
            // subtitle text is not taken for a placeholder.
            if (!Common::canEncodeText(text, codec))
                return tr("Line %1 cannot be written in %2: %3").arg(i + 1).arg(codec, text);
        }
    }
    // Reached when each line of the main part fits by itself, for instance if the character stands
    // in text the writer put around the lines.
    return tr("The subtitle cannot be written in %1.").arg(codec);
}

// The parser fills a byte array in memory and is asked about problems afterwards, so a failed
// conversion never touches the file at the path.
bool SubtitleExportDialog::writeEbu(const SubCtx::SubtitleData& document, const QString& path)
{
    const Ebu3264Options options = ebuOptions();
    Ebu3264Parser writer;
    writer.setOptions(options);
    QByteArray bytes;
    writer.write(document, bytes, 0);
    // As in the text formats' legacy character sets, a "?" for each missing character would
    // pass unnoticed.
    if (writer.unwritableLine() != -1) {
        // The parser reports only the line, not which language failed. If the original fits the
        // code page, the translation must be the one that does not.
        const SubCtx::SubtitleDialog& line = document.primaryPart.dialogs.at(writer.unwritableLine());
        const QString& text = Ebu3264Parser::canWrite(line.ext.original, options.codePage)
                                  ? line.ext.translation
                                  : line.ext.original;
        m_failureText = tr("Line %1 cannot be written in %2: %3")
                            .arg(writer.unwritableLine() + 1)
                            .arg(m_ebuCodePageCombo->currentText(), text);
        return false;
    }
    // No message is set here, so m_failureText stays empty for a failed conversion or a disk
    // error.
    if (writer.conversionFailed() || !Common::writeFile(path, bytes))
        return false;
    m_exportedFilePath = path;
    return true;
}

Ebu3264Options SubtitleExportDialog::ebuOptions() const
{
    Ebu3264Options options;
    options.tvStandard = m_tvStandardCombo->currentData().toInt();
    options.codePage = m_ebuCodePageCombo->currentData().toInt();
    // Text that is not a number, an empty box included, reads as 0.
    options.maxCharPerRow = m_maxCharEdit->text().toInt();
    options.lineWrapType = m_lineWrapCombo->currentData().toInt();
    options.translateAlignments = m_translateAlignmentsCheck->isChecked();
    const int offset = m_timecodeOffsetEdit->value();
    // The offset in milliseconds becomes hours, minutes, seconds and frames, with hours wrapping
    // at 24. At 40 ms per frame 3723480 gives 1, 2, 3 and 480 / 40 = 12. tvStandard must be filled
    // before this, because it selects the frame length.
    options.timecodeOffset = {std::uint8_t(offset / 3600000 % 24), std::uint8_t(offset / 60000 % 60),
                              std::uint8_t(offset / 1000 % 60),
                              std::uint8_t(offset % 1000 / ebuFrameMilliseconds(options.tvStandard))};
    options.offsetEndTime = m_offsetEndCheck->isChecked();
    options.displayStandard = std::uint8_t(m_displayStandardCombo->currentData().toInt());
    return options;
}

// One title per line takes seconds for a long film: the window keeps painting and shows how far
// it got, while the buttons wait.
bool SubtitleExportDialog::writeTitles(int format, const SubCtx::SubtitleData& document,
                                       const QString& path)
{
    const double fps = m_frameRateCombo->currentText().toDouble();
    const int width = m_widthSpin->value();
    const int height = m_heightSpin->value();
    const QFileInfo xmlFile(path);
    const QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    // The empty button text leaves the progress window without a Cancel button.
    QProgressDialog progress(tr("Exporting titles..."), QString(), 0, lines.size(), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // processEvents() in the loop delivers clicks as well, and the progress window does not appear
    // at once. The disabled buttons keep a second export or a close from starting in the middle of
    // this one.
    setBusy(true);
    TitleExport titles;
    QByteArrayList entries, starts, ends, durations;
    QList<QPointF> positions;
    bool ok = true;
    for (int i = 0; i < lines.size() && ok; ++i) {
        const SubCtx::SubtitleDialog& line = lines.at(i);
        const int start = frameOf(line.start, fps);
        const int end = frameOf(line.end, fps);
        starts << QByteArray::number(start);
        ends << QByteArray::number(end);
        // Counts the first and the last frame: 1000 to 2000 ms at 25 fps gives start 25, end 50
        // and duration 26.
        durations << QByteArray::number(end - start + 1);
        QPointF position;
        const QString index =
            format == TitleExport::PremiereText ? QString() : QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        const QString entry = titles.writeLineTitle(xmlFile, index, document, line, format, false,
                                                    width, height, position);
        // The entry is a path relative to the folder of the XML file, and success is judged by
        // whether a file stands there. PremiereText entries are not looked up as files.
        if (format != TitleExport::PremiereText
            && !QFileInfo::exists(xmlFile.absolutePath() + QLatin1Char('/') + entry))
            ok = false;
        // The lists grow by one entry per line, so the same index means the same line in all of
        // them when the sequence is written.
        entries << entry.toUtf8();
        positions << position;
        progress.setValue(i + 1);
        QCoreApplication::processEvents();
    }
    // The buttons come back before the result is looked at, so a failed title does not leave them
    // disabled.
    setBusy(false);
    if (!ok)
        return false;
    const QByteArray name = xmlFile.baseName().toUtf8();
    const QByteArray widthText = QByteArray::number(width);
    const QByteArray heightText = QByteArray::number(height);
    // Only the PremiereText sequence takes the positions collected above; the other writer gets
    // the same lists without them.
    QByteArray sequence =
        format == TitleExport::PremiereText
            ? V5XmemlParser::writePremiereTextXmeml(entries, name, starts, ends, durations,
                                                    widthText, heightText, fps, positions)
            : V5XmemlParser::writeTitleFileXmeml(entries, name, starts, ends, durations, widthText,
                                                 heightText, fps);
    sequence.replace('\t', QByteArray(4, ' '));
    // An empty sequence counts as a failure and is not written, which keeps an empty file from
    // passing as an export.
    if (sequence.isEmpty()
        || !Common::writeEncodedTextFile(path, QString::fromUtf8(sequence), m_codecCombo->currentText()))
        return false;
    return true;
}

void SubtitleExportDialog::setBusy(bool busy)
{
    m_exportButton->setEnabled(!busy);
    m_closeButton->setEnabled(!busy);
}

// Only the folder of the chosen file is kept, not its name, and it is stored with the platform's
// own separators.
void SubtitleExportDialog::storeSettings(const QString& chosen)
{
    settings()->setValue(GlobalSettings::LastExportEncoding, m_codecCombo->currentText());
    settings()->setValue(GlobalSettings::ExportSrtKeepAss,
                         m_assCheck->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    settings()->setValue(GlobalSettings::ExportPathMode,
                         QString::number(m_pathModeCombo->currentIndex()));
    settings()->setValue(GlobalSettings::LastExportPath,
                         QDir::toNativeSeparators(QFileInfo(chosen).absolutePath()));
}
