/*
 * Keeps one copy of the document and swaps the options and version inside it, instead of holding
 * an old and a new document.
 */
#pragma once
// Changes the SRT display options of the document and of every part.

#include "document/subctx.h"

#include <QUndoCommand>
#include <QVariantMap>

class CommonCommandCallBack;
class ProjectData;
class QAbstractItemView;
class SubtitleModelBase;

class ModifySrtMetaCommand : public QUndoCommand
{
public:
    ModifySrtMetaCommand(QAbstractItemView* view, ProjectData* projectData,
                         const SubCtx::SubtitleData& data, const QVariantMap& newMeta,
                         const QVariantMap& oldMeta, CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

private:
    void apply(const QVariantMap& meta, const QString& version);

    QAbstractItemView* m_view;
    SubtitleModelBase* m_model;
    SubCtx::SubtitleData m_data;
    QVariantMap m_newMeta;
    QVariantMap m_oldMeta;
    CommonCommandCallBack* m_callBack;
    int m_partIndex = -1;
    ProjectData* m_projectData;
    // Kept apart from m_data, whose own version apply() overwrites on each run.
    QString m_oldVersion;
};
