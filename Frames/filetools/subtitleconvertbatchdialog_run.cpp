// One batch run: every input converted into texts first, then one question about outputs that
// exist, then the writes; the run ends with one box naming what failed.

#include "Frames/filetools/subtitleconvertbatchdialog.h"

#include "ass/assstylemanager.h"
#include "ass/styletemplatecombobox.h"
#include "core/common_files.h"
#include "core/languagehelper.h"
#include "document/subctx_bilingualstyles.h"
#include "document/subctx_overridetags.h"
#include "document/subctx_styles.h"
#include "document/subctx_tags.h"
#include "formats/common_encodedtext.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"
#include "formats/titleexport.h"
#include "formats/v5xmemlparser.h"
#include "widgets/common_boxes.h"
#include "widgets/loadingframe.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include <cmath>
#include <memory>

namespace {

const int kProjectValue = 6;

// Empties one of the two texts and keeps the lines themselves, so a single-language copy has the
// same lines and times as the whole document.
void clearTexts(SubCtx::SubtitleData& document, bool original)
{
    for (SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
        (original ? line.ext.original : line.ext.translation).clear();
}

// Rounds up: at 25 frames a second 1000 ms is frame 25, and 1001 ms, 25.025, is already frame 26.
int frameOf(int milliseconds, double fps)
{
    return int(std::ceil(milliseconds / 1000.0 * fps));
}

// No paths, no heading: a list without entries adds nothing to the final box.
QString listed(const QString& heading, const QStringList& paths)
{
    return paths.isEmpty() ? QString() : QStringLiteral("\n\n") + heading + QLatin1Char('\n') + paths.join('\n');
}

} // namespace

// State of one press of the start button, local to the slot, so readers and writers are freed with
// it. The convert methods queue outputs and note failures here; the slot writes the queue after
// the loop.
struct SubtitleConvertBatchDialog::Run {
    int sourceValue = 0;
    int destinationValue = 0;
    int destinationFormat = 0;
    std::unique_ptr<SubtitleParserBase> reader;
    std::unique_ptr<SubtitleParserBase> writer;
    std::unique_ptr<SubtitleParserBase> srtWriter;
    std::unique_ptr<SubtitleParserBase> assWriter;
    int offset = 0;
    QString folder;
    QString codec;
    struct Output {
        QString path;
        QString text;
        // Index into the input list, so that a write that fails counts against the file it came
        // from.
        int input;
    };
    QList<Output> outputs;
    int input = 0;
    // A set, since one project can yield three outputs and still counts as one failed input.
    QSet<int> failedInputs;
    QStringList unreadable;
    QStringList otherFormat;
    QStringList unwritable;
    QStringList renamed;
    QStringList notReplaced;
};

void SubtitleConvertBatchDialog::on_startButton_clicked()
{
    const QString folder = m_outputDirEdit->text();
    if (folder.isEmpty()) {
        Common::informationBox(tr("Output dir is empty!"), tr("OK"), this);
        return;
    }
    Run run;
    run.sourceValue = sourceValue();
    run.destinationValue = destinationValue();
    // Equal values are allowed for projects, where 6 to 6 means writing the subtitle in the
    // project's own format.
    if (run.sourceValue != kProjectValue && run.sourceValue == run.destinationValue) {
        Common::informationBox(tr("Source subtitle type and destination are same!"), tr("OK"), this);
        return;
    }
    if (!QDir().mkpath(folder)) {
        Common::informationBox(tr("The output folder %1 cannot be created.").arg(folder), tr("OK"), this);
        return;
    }
    const int sourceFormat = formatNumberOfItem(run.sourceValue);
    run.destinationFormat = formatNumberOfItem(run.destinationValue);
    run.reader.reset(SubtitleParserBase::create(sourceFormat));
    run.writer.reset(SubtitleParserBase::create(run.destinationFormat));
    run.srtWriter.reset(SubtitleParserBase::create(0));
    run.assWriter.reset(SubtitleParserBase::create(1));
    // All three need the setting: convertProject() saves with srtWriter or assWriter when the
    // project's format is kept, otherwise with writer.
    for (SubtitleParserBase* writer : {run.writer.get(), run.srtWriter.get(), run.assWriter.get()})
        if (writer)
            writer->setKeepEmptyLines(m_retainEmptyLineCheck->isChecked());
    run.offset = m_offsetTimeCheck->isChecked() ? m_offsetTimeEdit->value() : 0;
    run.folder = folder;
    run.codec = m_textCodecCombo->currentText();
    // A setting shared by all parsers, so it comes before any file is read or saved.
    SubtitleParserBase::setFrameRate(m_frameRateComboBox->currentText().toDouble());

    setRunning(true);
    const QStringList inputs = files();
    for (run.input = 0; run.input < inputs.size(); ++run.input) {
        const QString& path = inputs.at(run.input);
        if (SubtitleParserBase::detectFormat(path) != sourceFormat) {
            run.otherFormat << path;
            run.failedInputs << run.input;
            continue;
        }
        const bool converted = run.sourceValue == kProjectValue ? convertProject(run, path)
                                                                : convertFile(run, path);
        if (!converted)
            run.failedInputs << run.input;
        m_loadingFrame->setText(tr("Processing %1 / %2...").arg(run.input + 1).arg(inputs.size()));
        QCoreApplication::processEvents();
    }

    // Asked once, before anything is replaced.
    QSet<QString> planned;
    QStringList existing;
    // Looked up before the first write, so files made by this run are not taken for existing ones;
    // planned keeps a path shared by two inputs from being listed twice.
    for (const Run::Output& output : qAsConst(run.outputs))
        if (!planned.contains(output.path) && QFileInfo::exists(output.path)) {
            existing << output.path;
            planned << output.path;
        }
    const bool replace = existing.isEmpty()
                         || Common::questionBox(tr("These output files already exist:\n%1\nReplace them?")
                                                    .arg(existing.join('\n')),
                                                this);
    m_written.clear();
    QSet<QString> writtenThisRun;
    for (const Run::Output& output : qAsConst(run.outputs)) {
        QString path = output.path;
        // With a/x.srt and b/x.srt among the inputs, both outputs are x.ass in the same folder;
        // the second one ends up here if the first was written.
        if (writtenThisRun.contains(path)) {
            // A second input of the same name would silently replace the first conversion.
            path = Common::uniqueFilePath(path);
            run.renamed << QStringLiteral("%1 -> %2").arg(output.path, path);
        } else if (!replace && existing.contains(path)) {
            run.notReplaced << path;
            run.failedInputs << output.input;
            continue;
        }
        if (Common::writeEncodedTextFile(path, output.text, run.codec,
                                         SubtitleParserBase::takesByteOrderMark(destinationValue()))) {
            m_written << path;
            // The planned name is stored along with the real one, so a third input of that name is
            // diverted too.
            writtenThisRun << output.path << path;
        } else {
            run.unwritable << path;
            run.failedInputs << output.input;
        }
    }
    setRunning(false);

    // Counts inputs, not outputs: of 5 inputs with one project that failed on two outputs, 4 are
    // converted.
    const int converted = inputs.size() - run.failedInputs.size();
    const QString details =
        listed(tr("Not of the source format:"), run.otherFormat)
        + listed(tr("Could not be read or parsed:"), run.unreadable)
        + listed(tr("Could not be written:"), run.unwritable)
        + listed(tr("Not replaced:"), run.notReplaced)
        + listed(tr("Written under another name, as an earlier file of the run had the same name:"),
                 run.renamed);
    Common::informationBox((converted > 0 ? tr("Conversion completed!")
                                          : tr("Conversion failed! Please select the correct source format."))
                               + details,
                           tr("OK"), this);
    if (!m_written.isEmpty())
        Common::showInExplorer(m_written.first());
}

// An empty result of readFileAuto() counts as failure and parse() is then not called. Both kinds
// of failure end in the same list.
bool SubtitleConvertBatchDialog::readDocument(Run& run, SubtitleParserBase* reader, const QString& path,
                                              SubCtx::SubtitleData& document)
{
    QString text;
    if (Encoding::readFileAuto(path, text).isEmpty() || !reader->parse(text, document)) {
        run.unreadable << path;
        return false;
    }
    return true;
}

// completeBaseName() cuts only the last ending: show.en.srt becomes show.en.ass. The input's own
// folder is dropped, which is how two inputs can get the same path.
QString SubtitleConvertBatchDialog::outputPath(Run& run, const QString& input, const QString& suffix)
{
    return QDir::toNativeSeparators(run.folder + QLatin1Char('/') + QFileInfo(input).completeBaseName()
                                    + suffix);
}

bool SubtitleConvertBatchDialog::convertFile(Run& run, const QString& path)
{
    SubCtx::SubtitleData document;
    const bool toProject = run.destinationFormat == 6;
    if (toProject)
        run.reader->setTranslationProperty({m_originalLangComboBox->currentData().toInt(),
                                            m_transLangComboBox->currentData().toInt(), true, false});
    if (!readDocument(run, run.reader.get(), path, document))
        return false;
    if (toProject) {
        SubCtx::defaultTags(document.tags);
        document.currentTag = document.tags.value(0);
        SubCtx::upgradeVersion(document.version);
    }
    QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    // Parser format numbers: 0 is SRT, 5 CSV, 1 ASS, 2 WebVTT. WebVTT loses its override tags
    // whatever the box says; a ZVUML project keeps them.
    switch (run.destinationFormat) {
    case 0:
    case 5:
        if (!m_keepAssCodeCheck->isChecked())
            SubCtx::removeTagsFromDialogs(lines);
        break;
    case 1:
        // A fixed pair of languages is passed, as the language boxes are hidden for this
        // destination. The result is not needed: without a template the conversion goes on.
        applyTemplate(document, {0, 16, true, false});
        break;
    case 2:
        SubCtx::removeTagsFromDialogs(lines);
        break;
    default:
        break;
    }
    shiftTimes(document, run.offset);
    // Set after parsing, so the boxes win over what the parser left there.
    document.languages.originalLanguage = m_originalLangComboBox->currentData().toInt();
    document.languages.translationLanguage = m_transLangComboBox->currentData().toInt();
    QString text;
    run.writer->save(document, text, true, false, 0, false, false);
    run.outputs << Run::Output{outputPath(run, path, suffixOfItem(run.destinationValue)), text, run.input};
    return true;
}

// Queues up to three outputs: the whole document, then on request one with only the original texts
// and one with only the translations. The first failure ends the project, but outputs queued
// before it are still written.
bool SubtitleConvertBatchDialog::convertProject(Run& run, const QString& path)
{
    SubCtx::SubtitleData document;
    if (!readDocument(run, run.reader.get(), path, document))
        return false;
    // Everything after this works on primaryPart alone, so the parts have to be merged first.
    document.mergeParts();
    // For a kept format: item value 2 gives .ass, 1 gives .srt. writeDocument() picks its writer
    // by the same subType test, and the two must agree.
    QString suffix = suffixOfItem(document.subType == 1 ? 2 : 1);
    if (run.destinationValue != kProjectValue)
        suffix = suffixOfItem(run.destinationValue);
    shiftTimes(document, run.offset);
    // A hidden keep-code box, as for ASS or a kept format, means the tags stay, except for WebVTT.
    // isHidden() looks at the box alone, so it holds even while the window is closed.
    if (run.destinationFormat == 2 || (!m_keepAssCodeCheck->isHidden() && !m_keepAssCodeCheck->isChecked()))
        SubCtx::removeTagsFromDialogs(document.primaryPart.dialogs);
    if (!m_assTemplateCombo->isHidden())
        applyTemplate(document, document.languages);
    if (!writeDocument(run, outputPath(run, path, suffix), document))
        return false;
    if (!m_exportAsSingleCheck->isChecked())
        return true;
    const QString baseName = QFileInfo(path).completeBaseName();
    // Puts the upper-case language code before the ending: show.zvuml with code en and an SRT
    // output becomes show.EN.srt.
    const auto copyPath = [&](int language) {
        LanguageInfo info;
        LanguageHelper::instance()->findById(language, &info);
        return QDir::toNativeSeparators(run.folder + QLatin1Char('/') + baseName + QLatin1Char('.')
                                        + info.code.toUpper() + suffix);
    };
    // Copies, because clearTexts() changes its document and the full one is needed again for the
    // translation.
    SubCtx::SubtitleData original = document;
    clearTexts(original, false);
    if (!writeDocument(run, copyPath(document.languages.originalLanguage), original))
        return false;
    // -1 stands for no translation, so the original copy is the last one.
    if (document.languages.translationLanguage == -1)
        return true;
    SubCtx::SubtitleData translation = document;
    clearTexts(translation, true);
    return writeDocument(run, copyPath(document.languages.translationLanguage), translation);
}

// Only turns the document into text and queues it; nothing reaches the disk here.
bool SubtitleConvertBatchDialog::writeDocument(Run& run, const QString& path,
                                               const SubCtx::SubtitleData& document)
{
    QString text;
    if (run.destinationFormat == 11) {
        text = premiereTextSequence(document, path);
        if (text.isEmpty()) {
            run.unwritable << path;
            return false;
        }
    } else if (run.destinationValue == kProjectValue) {
        (document.subType == 1 ? run.assWriter : run.srtWriter)->save(document, text, false, false, 0, false, false);
    } else {
        run.writer->save(document, text, true, false, 0, false, false);
    }
    run.outputs << Run::Output{path, text, run.input};
    return true;
}

// The lists run in parallel, one entry per line in the same order, so an entry must go into all of
// them.
QString SubtitleConvertBatchDialog::premiereTextSequence(const SubCtx::SubtitleData& document,
                                                         const QString& path) const
{
    const double fps = m_frameRateComboBox->currentText().toDouble();
    const int width = m_widthSpinbox->value();
    const int height = m_heightSpinbox->value();
    TitleExport titles;
    QByteArrayList texts, starts, ends, durations;
    QList<QPointF> positions;
    for (const SubCtx::SubtitleDialog& line : document.primaryPart.dialogs) {
        const qint64 start = frameOf(line.start, fps);
        const qint64 end = frameOf(line.end, fps);
        starts << QByteArray::number(start);
        ends << QByteArray::number(end);
        // The end frame is counted in: 1000 to 2000 ms at 25 frames a second is 25 to 50, a
        // duration of 26.
        durations << QByteArray::number(end - start + 1);
        QPointF position;
        texts << titles.writeLineTitle(QFileInfo(path), QString(), document, line, TitleExport::PremiereText,
                                       false, width, height, position)
                     .toUtf8();
        positions << position;
    }
    QByteArray sequence = V5XmemlParser::writePremiereTextXmeml(
        texts, QFileInfo(path).baseName().toUtf8(), starts, ends, durations, QByteArray::number(width),
        QByteArray::number(height), fps, positions);
    sequence.replace('\t', QByteArray(4, ' '));
    return QString::fromUtf8(sequence);
}

void SubtitleConvertBatchDialog::shiftTimes(SubCtx::SubtitleData& document, int offset) const
{
    // Times stop at 0: with an offset of -1500, 1000 to 3000 becomes 0 to 1500, and 500 to 1200
    // becomes 0 to 0 but stays in the document.
    for (SubCtx::SubtitleDialog& line : document.primaryPart.dialogs) {
        line.start = qMax(0, line.start + offset);
        line.end = qMax(0, line.end + offset);
    }
}

// A missing template keeps the document's own styles.
bool SubtitleConvertBatchDialog::applyTemplate(SubCtx::SubtitleData& document,
                                               const TranslationProperty& languages) const
{
    const QString name = m_assTemplateCombo->currentTemplate();
    SubCtx::SubtitleData styleTemplate;
    if (name.isEmpty() || !AssStyleManager::instance()->templateData(name, styleTemplate)) {
        qWarning() << "Batch conversion: no style template named" << name;
        return false;
    }
    SubCtx::applyBilingualStyles(document, styleTemplate, languages);
    return true;
}
