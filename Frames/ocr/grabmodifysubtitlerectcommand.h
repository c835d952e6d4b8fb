#pragma once
// One undo step of the subtitle rectangle of the recognition set-up.

#include <QRect>
#include <QUndoCommand>

class GrabVideoSubtitleWidget;

class GrabModifySubtitleRectCommand : public QUndoCommand {
public:
    GrabModifySubtitleRectCommand(GrabVideoSubtitleWidget* widget, const QRect& oldRect,
                                  const QRect& newRect);

    void undo() override;
    void redo() override;

private:
    GrabVideoSubtitleWidget* m_widget;
    QRect m_oldRect;
    QRect m_newRect;
};
