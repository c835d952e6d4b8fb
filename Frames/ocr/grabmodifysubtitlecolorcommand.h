#pragma once
// One undo step of the subtitle colour of the recognition set-up.

#include <QColor>
#include <QUndoCommand>

class GrabVideoSubtitleWidget;

class GrabModifySubtitleColorCommand : public QUndoCommand {
public:
    GrabModifySubtitleColorCommand(GrabVideoSubtitleWidget* widget, const QColor& oldColor,
                                   const QColor& newColor);

    void undo() override;
    void redo() override;

private:
    GrabVideoSubtitleWidget* m_widget;
    QColor m_oldColor;
    QColor m_newColor;
};
