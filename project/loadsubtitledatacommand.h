/*
 * Holds the document and the parts of both states in full, so either direction can be applied
 * without asking the model what it held before.
 */
#pragma once
// Replaces the whole document and its parts, e.g. after an SRT/ASS conversion.

#include "document/projectpart.h"
#include "document/subctx.h"

#include <QList>
#include <QUndoCommand>

class CommonCommandCallBack;
class ProjectData;
class QAbstractItemView;
class SubtitleModelBase;

class LoadSubtitleDataCommand : public QUndoCommand
{
public:
    LoadSubtitleDataCommand(QAbstractItemView* view, ProjectData* projectData,
                            const SubCtx::SubtitleData& newData,
                            const SubCtx::SubtitleData& oldData,
                            const QList<ProjectPart>& newParts, const QList<ProjectPart>& oldParts,
                            CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

private:
    void apply(const SubCtx::SubtitleData& document, const QList<ProjectPart>& parts);

    // Must not be null: the constructor asks it for its model. The command owns none of its
    // pointers, so their objects must outlive the undo stack's entry.
    QAbstractItemView* m_view;
    SubtitleModelBase* m_model;
    SubCtx::SubtitleData m_newData;
    SubCtx::SubtitleData m_oldData;
    QList<ProjectPart> m_newParts;
    QList<ProjectPart> m_oldParts;
    CommonCommandCallBack* m_callBack;
    // Set and read just when there is a callback; otherwise it stays -1.
    int m_partIndex = -1;
    ProjectData* m_projectData;
};
