// Keys of the mask editor: Ctrl+Z and Ctrl+Y walk its own undo stack, the arrows nudge the shape,
// and a time edit keeps every other key to itself. Only presses act, so one keystroke is one
// step; the shortcut check of an acting key is taken so that no shortcut acts on it too.

#include "Frames/asseditor/assmaskeditdialog.h"

#include "ui_assmaskeditdialog.h"

#include <QKeyEvent>
#include <QUndoStack>

AssMaskEditDialog::KeyRole AssMaskEditDialog::keyRole(const QKeyEvent* event)
{
    // Here the platform's redo is Ctrl+Shift+Z, which must not undo.
    if (event->matches(QKeySequence::Redo))
        return KeyRole::Redo;
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Z)
            return KeyRole::Undo;
        if (event->key() == Qt::Key_Y)
            return KeyRole::Redo;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return KeyRole::Nudge;
    default:
        return KeyRole::None;
    }
}

bool AssMaskEditDialog::isTimeEdit(const QObject* object) const
{
    return object == ui->fromTimeEdit || object == ui->toTimeEdit;
}

bool AssMaskEditDialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const KeyRole role = keyRole(key);
    if (role != KeyRole::None) {
        if (type == QEvent::KeyPress) {
            if (role == KeyRole::Undo)
                m_undoStack->undo();
            else if (role == KeyRole::Redo)
                m_undoStack->redo();
            else
                nudgeByKey(key);
        }
        event->accept();
        return true;
    }
    // Delivered here and consumed, accepted or not, so Enter and Escape typed in a time edit never
    // reach the dialog.
    if (type != QEvent::ShortcutOverride && isTimeEdit(watched)) {
        watched->event(event);
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Alt is tested before Shift.
void AssMaskEditDialog::nudgeByKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int step = modifiers & Qt::AltModifier ? 10 : modifiers & Qt::ShiftModifier ? 5 : 1;
    int direction = ImageEditGraphicsView::Left;
    switch (event->key()) {
    case Qt::Key_Up:
        direction = ImageEditGraphicsView::Up;
        break;
    case Qt::Key_Right:
        direction = ImageEditGraphicsView::Right;
        break;
    case Qt::Key_Down:
        direction = ImageEditGraphicsView::Down;
        break;
    default:
        break;
    }
    ui->graphicsView->moveItem(direction, step);
}
