/*
 * Replaces the chosen rows with one line that spans their times and joins their texts. The
 * constructor computes text, times and postils once from the model; redo stores the rows it
 * removes and inserts the merged line at the topmost one, and undo swaps them back. Both depend on
 * m_rows being sorted and free of duplicates.
 */
#include "table/mergesubtitlecommand.h"

#include "widgets/common_views.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "table/subtitlemodelbase.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// With a space between them, the texts after the first lose their leading white space.
QString joinWithWordSpacing(QStringList texts, int languageId)
{
    // Languages written without spaces between words are joined directly, with their white space
    // untouched.
    if (!LanguageHelper::usesWordSpacing(languageId))
        return texts.join(QString());
    static const QRegularExpression leadingSpace(QStringLiteral("^\\s+"));
    for (int i = 1; i < texts.size(); ++i)
        texts[i].remove(leadingSpace);
    return texts.join(QLatin1Char(' '));
}

} // namespace

MergeSubtitleCommand::MergeSubtitleCommand(QTableView* view, const QList<int>& rows, int mode,
                                           CommonCommandCallBack* callBack)
    : m_context(view, callBack)
    , m_mode(mode)
{
    const SubtitleModelBase* model = m_context.model();
    for (int row : rows)
        if (row >= 0 && row < model->rowCount())
            m_rows << row;
    // std::unique drops only adjacent duplicates, so the sort must come first. It also makes the
    // first entry the topmost row.
    std::sort(m_rows.begin(), m_rows.end());
    m_rows.erase(std::unique(m_rows.begin(), m_rows.end()), m_rows.end());

    QList<int> times;
    QStringList translations;
    QStringList originals;
    // Read in place: a merge may take a whole series.
    const SubCtx::SubtitleDialog none;
    for (int row : qAsConst(m_rows)) {
        const SubCtx::SubtitleDialog* stored = model->dialogPointer(row);
        const SubCtx::SubtitleDialog& line = stored ? *stored : none;
        times << line.start << line.end;
        if (!line.ext.translation.isEmpty())
            translations << line.ext.translation;
        if (!line.ext.original.isEmpty())
            originals << line.ext.original;
        m_mergedPostils << line.postils;
    }
    joinTexts(translations, originals);
    // Earliest and latest of all starts and ends: 1000-4000 and 1500-2000 give 1000-4000, although
    // the later row ends sooner.
    std::sort(times.begin(), times.end());
    if (!times.isEmpty()) {
        m_start = times.first();
        m_end = times.last();
    }
}

void MergeSubtitleCommand::joinTexts(const QStringList& translations, const QStringList& originals)
{
    // The mode is tested as bit flags, and OneTextLine wins if both are set. With neither, the
    // merged text stays empty.
    if (m_mode & OneTextLine) {
        const TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
        m_mergedText.translation =
            joinWithWordSpacing(translations, languages.translationLanguage);
        m_mergedText.original = joinWithWordSpacing(originals, languages.originalLanguage);
    } else if (m_mode & TextLinePerLine) {
        m_mergedText.translation = translations.join(QLatin1Char('\n'));
        m_mergedText.original = originals.join(QLatin1Char('\n'));
    }
}

void MergeSubtitleCommand::redo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    m_currentRowBefore = Common::currentRow(m_context.view());
    if (m_rows.isEmpty())
        return;
    const int first = m_rows.first();
    // Copied before the removal; whatever is not overwritten below stays as it was in the first
    // row.
    SubCtx::SubtitleDialog merged = model->dialogAt(first);
    m_removedLines.clear();
    m_removedPartIds.clear();
    // Lines and part ids must be read while the rows still exist, since undo has no other source
    // for them.
    m_removedLines = model->linesOfRows(m_rows);
    for (int row : qAsConst(m_rows))
        m_removedPartIds << m_context.partIdOfRow(row);
    model->removeRowList(m_rows);
    merged.start = m_start;
    merged.end = m_end;
    merged.ext = m_mergedText;
    merged.postils = m_mergedPostils;
    TableCommandContext::resetDubbing(merged);
    model->insertDialog(first, merged, true, m_removedPartIds.first());
    model->renumberRows(first);
    Common::selectTableRow(m_context.view(), first);
    // Several rows become one, so 4 merged rows change the range by -3, and undo adds 3 again. A
    // single row leaves it alone.
    if (m_rows.size() > 1)
        m_context.updateRowRange(1 - m_rows.size(), false);
}

void MergeSubtitleCommand::undo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    if (m_rows.isEmpty())
        return;
    // The merged line sits at the first row and has to go before the stored row numbers are valid
    // again.
    model->removeRow(m_rows.first());
    // Put back as a removal's undo puts them back: the table's listeners hear once.
    model->setLoading(true);
    model->insertDialogsAt(m_rows, m_removedLines, true, m_removedPartIds);
    model->setLoading(false);
    // Comes after loading is switched off, as the one announcement for all the restored rows.
    m_context.announceRowCountChange(true);
    Common::selectTableRow(m_context.view(), m_currentRowBefore);
    if (m_rows.size() > 1)
        m_context.updateRowRange(m_rows.size() - 1, false);
}
