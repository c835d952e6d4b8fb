/*
 * Finds the height by laying out the same HTML in a temporary word-wrapping QLabel and asking its
 * heightForWidth().
 */
#include "Frames/termbase/customtextedit.h"

#include <QLabel>

CustomTextEdit::CustomTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
}

QSize CustomTextEdit::sizeHint() const
{
    QLabel measure;
    measure.setWordWrap(true);
    measure.resize(size());
    measure.setText(toHtml());
    return {QTextEdit::sizeHint().width(), measure.heightForWidth(width())};
}
