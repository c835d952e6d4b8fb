// Mixing both sides, row by row, into one bilingual file.

#include "Frames/filetools/mixsubtitledialog.h"

#include "Frames/filetools/mixsubtitlemodel.h"
#include "Frames/linedialogs/mixoptiondialog.h"
#include "core/common_files.h"
#include "document/subctx_lines.h"
#include "document/subctx_overridetags.h"
#include "formats/subtitleparserbase.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <memory>

namespace {

// These values are compared with the selections the option window returns, so the numbers must
// stay in step with it.
enum Selection { All = 0, Translation = 1, Original = 2, None = 3 };
constexpr int kAssFormat = 1;

// None, like any unknown value, yields an empty text. Joining follows the order of the side the
// line comes from, not that of the mix.
QString selectedText(const SubCtx::SubtitleDialog& line, int selection, bool translationFirst)
{
    switch (selection) {
    case All:
        return SubCtx::joinTexts(line.ext, translationFirst);
    case Translation:
        return line.ext.translation;
    case Original:
        return line.ext.original;
    default:
        return QString();
    }
}

// A leading "\r" reset goes with its style name: a block that holds nothing else goes whole,
// otherwise the block stays with its other tags, whether the name is a style or not. The name
// ends within the first block, so text after that block is never taken for it.
QString withoutLeadingReset(QString text, const SubCtx::SubtitleData& document)
{
    if (document.format != kAssFormat)
        return text;
    // The first call handles a name followed by further tags. In "{\rTop}Hello" no backslash comes
    // before the closing brace, so the text stays unchanged and the second call removes the whole
    // block, leaving "Hello".
    const QString before = text;
    SubCtx::takeTagValueUntil(text, QStringLiteral("{\\r"), QStringLiteral("\\"),
                              QStringLiteral("}"));
    // The backslash that ended the name went with it, so the block's opening is put back:
    // "{\rTop\i1}Hello" ends as "{\i1}Hello".
    if (text != before)
        text.prepend(QStringLiteral("{\\"));
    else
        SubCtx::takeTagValue(text, QStringLiteral("{\\r"), QStringLiteral("}"));
    return text;
}

void setLanguage(TranslationProperty& record, bool intoTranslation, int language)
{
    (intoTranslation ? record.translationLanguage : record.originalLanguage) = language;
}

// Which language each chosen single text brings to the mix; "All" takes a side's whole record.
void mixLanguages(TranslationProperty& out, const MixOptionDialog& options,
                  const TranslationProperty& left, const TranslationProperty& right)
{
    // Mode 0 puts the left side in the translation slot and the right side in the original slot;
    // any other mode swaps them. mixSubtitles places the texts by the same test, and the two must
    // agree.
    const bool leftUp = options.mixMode() == 0;
    const auto pick = [](int selection, const TranslationProperty& side) {
        return selection == Translation ? side.translationLanguage : side.originalLanguage;
    };
    // With mode 0, the left translation and the right original chosen, the mix gets the left
    // side's translation language and the right side's original language. A side set to None
    // changes nothing.
    if (options.leftSelection() == Translation || options.leftSelection() == Original)
        setLanguage(out, leftUp, pick(options.leftSelection(), left));
    if (options.rightSelection() == Translation || options.rightSelection() == Original)
        setLanguage(out, !leftUp, pick(options.rightSelection(), right));
    // Whole records are assigned after the single languages and replace them. If both sides are
    // set to All, the right one is assigned last and stands.
    if (options.leftSelection() == All)
        out = left;
    if (options.rightSelection() == All)
        out = right;
}

// Fills the shorter side so that both lists can be read at the same index. With 3 lines against 5,
// the shorter side gets 2 empty lines, marked with the default tag.
void padWithMarkedLines(QList<SubCtx::SubtitleDialog>& lines, int count)
{
    SubCtx::SubtitleDialog padding;
    padding.tags.append(MixSubtitleDialog::defaultTag());
    while (lines.size() < count)
        lines.append(padding);
}

} // namespace

void MixSubtitleDialog::on_mixButton_clicked()
{
    if (m_left.fileEdit->text().isEmpty() || m_right.fileEdit->text().isEmpty()) {
        Common::informationBox(tr("Please load both subtitle files!"), tr("OK"), this);
        return;
    }
    SubCtx::SubtitleData document;
    if (mixSubtitles(document))
        writeMix(document);
}

bool MixSubtitleDialog::mixSubtitles(SubCtx::SubtitleData& out)
{
    MixOptionDialog options(this);
    // Cancelling returns before out is touched, and on_mixButton_clicked then writes no file.
    if (execChild(options) != QDialog::Accepted)
        return false;
    SubCtx::SubtitleData left;
    SubCtx::SubtitleData right;
    m_left.model->subtitleData(left, {});
    m_right.model->subtitleData(right, {});
    // The mix starts as a copy of the left document without its lines, and the right side's
    // information and tags are merged into that. The lines are added one by one below.
    out = left;
    out.primaryPart.dialogs.clear();
    out.mergeCustomInfo(right);
    out.mergeTags(right);
    QList<SubCtx::SubtitleDialog>& leftLines = left.primaryPart.dialogs;
    QList<SubCtx::SubtitleDialog>& rightLines = right.primaryPart.dialogs;
    const int count = qMax(leftLines.size(), rightLines.size());
    padWithMarkedLines(leftLines, count);
    padWithMarkedLines(rightLines, count);

    // Both records are kept apart from out, since each side's joining order is still needed in the
    // loop.
    const TranslationProperty leftLanguages = m_left.model->translationProperty();
    const TranslationProperty rightLanguages = m_right.model->translationProperty();
    mixLanguages(out.languages, options, leftLanguages, rightLanguages);

    const bool leftUp = options.mixMode() == 0;
    const bool leftTimes = options.timesSource() == 0;
    out.primaryPart.dialogs.reserve(count);
    for (int row = 0; row < count; ++row) {
        const SubCtx::SubtitleDialog& l = leftLines.at(row);
        // The mixed line starts as the right one and so keeps its fields and, unless the left
        // times were chosen, its times.
        SubCtx::SubtitleDialog mixed = rightLines.at(row);
        // A marked left line passes on only the default tag; its own tags are not copied.
        if (!l.tags.isEmpty())
            mixed.tags.append(defaultTag());
        if (leftTimes) {
            mixed.start = l.start;
            mixed.end = l.end;
        }
        // Each text is checked against its own document, because the two files may have different
        // formats and only ASS texts lose a reset.
        const QString leftText = withoutLeadingReset(
            selectedText(l, options.leftSelection(), leftLanguages.translationLineFirst), left);
        const QString rightText = withoutLeadingReset(
            selectedText(rightLines.at(row), options.rightSelection(),
                         rightLanguages.translationLineFirst),
            right);
        // A line with nothing to show is left out, whatever the target format would keep.
        if (leftText.isEmpty() && rightText.isEmpty())
            continue;
        // Same placing as in mixLanguages, so each text lands in the slot that carries its
        // language.
        mixed.ext.translation = leftUp ? leftText : rightText;
        mixed.ext.original = leftUp ? rightText : leftText;
        out.primaryPart.dialogs.append(mixed);
    }
    return true;
}

void MixSubtitleDialog::writeMix(const SubCtx::SubtitleData& document)
{
    // The save window opens in the folder of the right file.
    const QString folder = QFileInfo(m_right.fileEdit->text()).path();
    const QString path = Common::getSaveFileName(
        this, tr("Save"), QDir::toNativeSeparators(folder + QLatin1Char('/') + tr("untitled")),
        QCoreApplication::translate("Application", "SrtAssZvumlFileFilterEx"));
    // An empty path means the user cancelled.
    if (path.isEmpty())
        return;
    // The chosen file name decides the output format, independent of the formats of the two
    // sources.
    const std::unique_ptr<SubtitleParserBase> writer(
        SubtitleParserBase::create(SubtitleParserBase::detectFormat(path)));
    QString text;
    writer->save(document, text, false, false, 0, false, false);
    // The byte order mark is put in front by hand, as toUtf8() does not add one.
    if (!Common::writeFile(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8())) {
        Common::informationBox(
            Common::withDiskFullNote(tr("The file cannot be written:\n%1").arg(QDir::toNativeSeparators(path))),
            tr("OK"), this);
        return;
    }
    // Reached only after a successful write, so a failed one does not open the file manager.
    revealFile(path);
}
