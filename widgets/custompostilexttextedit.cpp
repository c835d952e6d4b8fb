#include "widgets/custompostilexttextedit.h"

#include <QKeyEvent>

CustomPostilExtTextEdit::CustomPostilExtTextEdit(QWidget* parent) : QTextEdit(parent) {}

CustomPostilExtTextEdit::~CustomPostilExtTextEdit() = default;

void CustomPostilExtTextEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (event->modifiers() != Qt::NoModifier || (key != Qt::Key_Up && key != Qt::Key_Down)) {
        if (event->modifiers() == Qt::AltModifier && key == Qt::Key_Delete)
            emit delThis();
        else
            QTextEdit::keyPressEvent(event);
        return;
    }
    const QString text = toPlainText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int position = textCursor().position();
    const bool handled = key == Qt::Key_Up
                             ? moveUp(position, lines.first().size())
                             : moveDown(position, text.size(), lines.last().size());
    if (!handled)
        QTextEdit::keyPressEvent(event);
}

bool CustomPostilExtTextEdit::moveUp(int position, int firstLineLength)
{
    if (position == 0) {
        emit moveToPrevCtrl();
        return true;
    }
    if (position > firstLineLength)
        return false;
    moveCursor(QTextCursor::Start);
    return true;
}

bool CustomPostilExtTextEdit::moveDown(int position, int textLength, int lastLineLength)
{
    if (position == textLength) {
        emit moveToNextCtrl();
        return true;
    }
    if (position < textLength - lastLineLength)
        return false;
    moveCursor(QTextCursor::End);
    return true;
}
