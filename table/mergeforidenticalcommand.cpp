/*
 * Groups the chosen rows by their times and folds each group of two or more into its first row.
 * redo works out the groups anew from the model and records the kept lines as they were and the
 * removed ones with row and part; undo relies on these records. All recorded row numbers refer to
 * the table before the removal.
 */
#include "table/mergeforidenticalcommand.h"

#include "table/subtitlemodelbase.h"

#include <QMap>

#include <algorithm>

MergeForIdenticalCommand::MergeForIdenticalCommand(QTableView* view, const QList<int>& rows,
                                                   CommonCommandCallBack* callBack)
    : m_context(view, callBack)
{
    const int rowCount = m_context.model()->rowCount();
    for (int row : rows)
        if (row >= 0 && row < rowCount && !m_rows.contains(row))
            m_rows << row;
}

void MergeForIdenticalCommand::redo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    m_modifiedLines.clear();
    m_removedLines.clear();

    // The key joins both times, as in "1000-2000". The map sorts by this text and not by row, so
    // removed rows are collected out of order.
    QMap<QString, QList<int>> groups;
    for (int row : qAsConst(m_rows)) {
        const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
        if (line)
            groups[QStringLiteral("%1-%2").arg(line->start).arg(line->end)] << row;
    }

    m_mergedCount = 0;
    const QString styleKey = QStringLiteral("Style");
    for (const QList<int>& group : qAsConst(groups)) {
        if (group.size() < 2)
            continue;
        m_mergedCount += group.size();
        // First in the order given, not necessarily the topmost: for rows 7 and 3 with equal
        // times, 7 stays and 3 goes.
        const int kept = group.first();
        SubCtx::SubtitleDialog merged = model->dialogAt(kept);
        // Stored before any text is appended, so undo can restore the line.
        m_modifiedLines.append({kept, merged});
        for (int i = 1; i < group.size(); ++i) {
            const int row = group.at(i);
            const SubCtx::SubtitleDialog line = model->dialogAt(row);
            const QString style = line.assFields.value(styleKey).toString();
            if (!line.ext.translation.isEmpty())
                appendText(merged.ext.translation, line.ext.translation, style);
            if (!line.ext.original.isEmpty())
                appendText(merged.ext.original, line.ext.original, style);
            m_removedLines.append({row, line, m_context.partIdOfRow(row)});
        }
        // Must happen before the removal below, which would shift `kept`.
        model->updateDialog(kept, merged, true);
    }

    // Ascending order makes the first entry the topmost removed row, from which renumbering
    // starts.
    std::sort(m_removedLines.begin(), m_removedLines.end(),
              [](const TakenRow& a, const TakenRow& b) { return a.row < b.row; });
    QList<int> removedRows;
    for (const TakenRow& taken : qAsConst(m_removedLines))
        removedRows << taken.row;
    model->removeRowList(removedRows);
    if (m_removedLines.isEmpty())
        return;
    model->renumberRows(m_removedLines.first().row);
    m_context.updateRowRange(-m_removedLines.size(), false);
}

void MergeForIdenticalCommand::undo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> lines;
    QStringList partIds;
    for (const TakenRow& taken : qAsConst(m_removedLines)) {
        rows << taken.row;
        lines << taken.line;
        partIds << taken.partId;
    }
    // The removed rows go back first; only then do the row numbers of the modified lines fit
    // again.
    model->insertDialogsAt(rows, lines, true, partIds);
    for (const auto& modified : qAsConst(m_modifiedLines))
        model->updateDialog(modified.first, modified.second, true);
    if (m_removedLines.isEmpty())
        return;
    model->renumberRows(m_removedLines.first().row);
    m_context.updateRowRange(m_removedLines.size(), false);
}

void MergeForIdenticalCommand::appendText(QString& merged, const QString& text,
                                          const QString& style) const
{
    merged += QLatin1Char('\n');
    // For a style named Sign the text is preceded by {\rSign}; a style the document lacks adds
    // nothing.
    if (!style.isEmpty() && m_context.model()->hasStyle(style))
        merged += QStringLiteral("{\\r") + style + QLatin1Char('}');
    merged += text;
}
