/*
 * Pastes plain text at the cursor and carries the user state of the block there over to the block
 * where the text ends.
 */
#include "Frames/asseditor/customassstyleexttextedit.h"

#include <QMimeData>
#include <QTextBlock>

CustomAssStyleExtTextEdit::CustomAssStyleExtTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
}

void CustomAssStyleExtTextEdit::insertFromMimeData(const QMimeData* source)
{
    QTextCursor cursor = textCursor();
    const int userState = cursor.block().userState();
    cursor.insertText(source->text());
    cursor.block().setUserState(userState);
    setTextCursor(cursor);
}
