#pragma once
// Switches the punctuation filter; each call of the toggle flips it, so undo and redo share it.

#include <QUndoCommand>

#include <functional>

class PunctDisplayChangeCommand : public QUndoCommand
{
public:
    explicit PunctDisplayChangeCommand(std::function<void()> toggle);

    void undo() override;
    void redo() override;

private:
    std::function<void()> m_toggle;
};
