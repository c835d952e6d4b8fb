#pragma once
// Inserts new lines at a row: fresh run-time keys on every redo, no postils, no server id, and
// the page's tag-mode tags when there are any.

#include "table/tablecommandcontext.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUndoCommand>
#include <QVector>

class AddNewLinesCommand : public QUndoCommand
{
public:
    using Tags = QList<QPair<QString, QString>>;

    AddNewLinesCommand(QTableView* view, int insertRow, const QList<SubCtx::SubtitleDialog>& lines,
                       const QString& partId, CommonCommandCallBack* callBack,
                       const Tags& tagModeTags, bool sortAfterInsert);

    void undo() override;
    void redo() override;

private:
    QList<SubCtx::SubtitleDialog> preparedLines() const;

    TableCommandContext m_context;
    int m_insertRow;
    QList<SubCtx::SubtitleDialog> m_lines;
    QString m_partId;
    Tags m_tagModeTags;
    bool m_sortAfterInsert;
    QVector<int> m_sortOrder; // the row before the sort of each row after it, when sorted
};
