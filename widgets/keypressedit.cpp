/*
 * Turns each key press into the text of a key sequence and emits it, leaving the field's content
 * alone.
 */
#include "widgets/keypressedit.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta
        || key == Qt::Key_Alt;
}

// A modifier pressed on its own is reported as the held modifiers alone.
QKeySequence pressedSequence(const QKeyEvent& event)
{
    const int modifiers = int(event.modifiers());
    if (modifiers != Qt::NoModifier && isModifierKey(event.key()))
        return QKeySequence(modifiers);
    // Modifier bits lie above the key codes, so Ctrl and S combine into "Ctrl+S".
    return QKeySequence(modifiers | event.key());
}

} // namespace

KeyPressEdit::KeyPressEdit(QWidget* parent) : QLineEdit(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

KeyPressEdit::~KeyPressEdit() = default;

void KeyPressEdit::keyPressEvent(QKeyEvent* event)
{
    // QLineEdit's handler is not called, so neither typing nor editing keys change the text.
    emit keyPressText(pressedSequence(*event).toString(QKeySequence::PortableText));
}

void KeyPressEdit::inputMethodEvent(QInputMethodEvent* event)
{
    event->ignore();
}
