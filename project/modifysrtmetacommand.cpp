/*
 * Undo and redo both go through apply(), which puts the given options and version into the kept
 * document and passes them to the model, the project and the page.
 */
#include "project/modifysrtmetacommand.h"

#include "document/commoncommandcallback.h"
#include "document/projectdata.h"
#include "table/subtitlemodelbase.h"

#include <QAbstractItemView>

// The version is taken from the data as handed in, before the first redo() replaces it.
ModifySrtMetaCommand::ModifySrtMetaCommand(QAbstractItemView* view, ProjectData* projectData,
                                           const SubCtx::SubtitleData& data,
                                           const QVariantMap& newMeta, const QVariantMap& oldMeta,
                                           CommonCommandCallBack* callBack)
    : m_view(view)
    , m_model(qobject_cast<SubtitleModelBase*>(view->model()))
    , m_data(data)
    , m_newMeta(newMeta)
    , m_oldMeta(oldMeta)
    , m_callBack(callBack)
    , m_projectData(projectData)
    , m_oldVersion(data.version)
{
    if (m_callBack)
        m_partIndex = m_callBack->getCurrentPartIndex();
}

void ModifySrtMetaCommand::undo()
{
    apply(m_oldMeta, m_oldVersion);
}

void ModifySrtMetaCommand::redo()
{
    // The new options are stored with version "2"; undo puts back the version the document had.
    apply(m_newMeta, QStringLiteral("2"));
}

void ModifySrtMetaCommand::apply(const QVariantMap& meta, const QString& version)
{
    if (m_callBack)
        m_callBack->switchToPart(m_partIndex);
    // The rest of m_data stays as it was at construction, and setDocumentInfo() gets the whole of
    // it.
    m_data.srtMeta = meta;
    m_data.version = version;
    if (m_model)
        m_model->setDocumentInfo(m_data);
    m_projectData->setSrtMeta(meta);
    if (m_callBack) {
        m_callBack->updateModified(true);
        m_callBack->updateSrtStyle(meta);
    }
}
