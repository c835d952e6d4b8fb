/*
 * Runs accept() over lines from one of two sources: filterRows() asks the model and yields row
 * numbers, while filterData() reads the given document and never touches the model, so it works
 * without one.
 */
#include "table/subtitledialogfilterbase.h"

#include "table/subtitlemodelbase.h"

SubtitleDialogFilterBase::SubtitleDialogFilterBase(const SubtitleModelBase* model)
    : m_model(model)
{
}

SubtitleDialogFilterBase::~SubtitleDialogFilterBase() = default;

QList<int> SubtitleDialogFilterBase::filterRows() const
{
    QList<int> rows;
    if (!m_model)
        return rows;
    // Read in place: a load of a series filters every row.
    const SubCtx::SubtitleDialog none;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = m_model->dialogPointer(row);
        // A row that holds no line is judged as a default-constructed one, so accept() still
        // decides on it.
        if (accept(line ? *line : none))
            rows.append(row);
    }
    return rows;
}

SubCtx::SubtitleData
SubtitleDialogFilterBase::filterData(const SubCtx::SubtitleData& document) const
{
    SubCtx::SubtitleData filtered = document;
    filtered.primaryPart.dialogs.clear();
    for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
        if (accept(dialog))
            filtered.primaryPart.dialogs.append(dialog);
    }
    return filtered;
}
