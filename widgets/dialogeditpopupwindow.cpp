/*
 * Filters the key presses of the text box so that a few chords become signals or cursor jumps and
 * the rest reach the box. setDialogText stores the row that later change reports carry, so it has
 * to be called before the user edits; until then the row is -1. Edits leave through
 * on_dialogEdit_textChanged, which setupUi connects by its name.
 */
#include "widgets/dialogeditpopupwindow.h"

#include "ui_dialogeditpopupwindow.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QSignalBlocker>
#include <QTextCursor>

namespace {

QString portableText(int keyAndModifiers)
{
    return QKeySequence(keyAndModifiers).toString(QKeySequence::PortableText);
}

} // namespace

DialogEditPopupWindow::DialogEditPopupWindow(QWidget* parent)
    : QDialog(parent), ui(new Ui::DialogEditPopupWindow)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->dialogEdit->installEventFilter(this);
}

DialogEditPopupWindow::~DialogEditPopupWindow()
{
    delete ui;
}

void DialogEditPopupWindow::setDialogText(int row, const QString& text)
{
    m_row = row;
    // Filling the box is no user edit; without the blocker a visible popup would report it as a
    // change of the new row.
    const QSignalBlocker blocker(ui->dialogEdit);
    ui->dialogEdit->setPlainText(text);
    ui->dialogEdit->moveCursor(QTextCursor::End);
}

int DialogEditPopupWindow::row() const
{
    return m_row;
}

bool DialogEditPopupWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->dialogEdit || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const QString chord = portableText(int(keyEvent->modifiers()) | keyEvent->key());
    if (chord == portableText(Qt::CTRL | Qt::Key_Return)) {
        emit currentRowEdit();
        return true;
    }
    if (chord == portableText(Qt::ALT | Qt::Key_Return)) {
        emit nextRowEdit();
        return true;
    }
    if (keyEvent->modifiers() == Qt::NoModifier && moveCursorToTextEdge(keyEvent->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool DialogEditPopupWindow::moveCursorToTextEdge(int key)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const QString text = ui->dialogEdit->toPlainText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int position = ui->dialogEdit->textCursor().position();
    // With "ab\ncde", Up from position 1 or 2 jumps to 0, and Down from 3 to 6 goes to 6. Up at 0
    // is left to the box.
    if (key == Qt::Key_Up && position > 0 && position <= lines.first().size()) {
        ui->dialogEdit->moveCursor(QTextCursor::Start);
        return true;
    }
    if (key == Qt::Key_Down && position >= text.size() - lines.last().size()
        && position <= text.size()) {
        ui->dialogEdit->moveCursor(QTextCursor::End);
        return true;
    }
    return false;
}

void DialogEditPopupWindow::on_dialogEdit_textChanged()
{
    // Text that changes while the popup is hidden is not reported.
    if (isVisible())
        emit dialogTextChanged(m_row, ui->dialogEdit->toPlainText());
}
