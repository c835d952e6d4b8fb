/*
 * Undo and redo run the same steps through apply() and differ just in the document and part list
 * they pass.
 */
#include "project/loadsubtitledatacommand.h"

#include "document/commoncommandcallback.h"
#include "document/projectdata.h"
#include "table/subtitlemodelbase.h"

#include <QAbstractItemView>

LoadSubtitleDataCommand::LoadSubtitleDataCommand(
    QAbstractItemView* view, ProjectData* projectData, const SubCtx::SubtitleData& newData,
    const SubCtx::SubtitleData& oldData, const QList<ProjectPart>& newParts,
    const QList<ProjectPart>& oldParts, CommonCommandCallBack* callBack)
    : m_view(view)
    , m_model(qobject_cast<SubtitleModelBase*>(view->model()))
    , m_newData(newData)
    , m_oldData(oldData)
    , m_newParts(newParts)
    , m_oldParts(oldParts)
    , m_callBack(callBack)
    , m_projectData(projectData)
{
    // Remembered here, so that a later undo goes back to the part that was current when the
    // command was made.
    if (m_callBack)
        m_partIndex = m_callBack->getCurrentPartIndex();
}

void LoadSubtitleDataCommand::undo()
{
    apply(m_oldData, m_oldParts);
}

void LoadSubtitleDataCommand::redo()
{
    apply(m_newData, m_newParts);
}

void LoadSubtitleDataCommand::apply(const SubCtx::SubtitleData& document,
                                    const QList<ProjectPart>& parts)
{
    if (m_callBack)
        m_callBack->switchToPart(m_partIndex);
    // The model is null when the view shows another model class; the parts are still stored then.
    if (m_model) {
        m_model->load(document);
        if (m_model->rowCount() > 0)
            m_view->scrollTo(m_model->index(0, 0));
    }
    // Parts are matched by position, so both lists must follow the project's part order.
    for (int i = 0; i < parts.size(); ++i)
        m_projectData->setPartData(i, parts.at(i).data);
    if (document.subType == 1 && m_callBack)
        m_callBack->setPlayerDefaultStyle();
}
