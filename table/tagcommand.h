#pragma once
// Sets the tags of rows: each row its own list when there is one per row, else the first list
// for every row.

#include "widgets/common_views.h"
#include "table/tablecommandcontext.h"

#include <QList>
#include <QPair>
#include <QUndoCommand>

class TagCommand : public QUndoCommand
{
public:
    using Tags = QList<QPair<QString, QString>>;

    TagCommand(QTableView* view, const QList<int>& rows, const QList<Tags>& newTags,
               CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

private:
    TableCommandContext m_context;
    QList<int> m_rows;
    QList<Tags> m_newTags;
    QList<Tags> m_oldTags;
    QList<Common::RowRange> m_ranges;
};
