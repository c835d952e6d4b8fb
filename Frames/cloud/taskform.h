#pragma once
// The small widgets the task dialogs share: 28-pixel edits and boxes, fixed buttons, hidden red
// notices and the password rows that show and hide together.

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace TaskForm {

constexpr int RowHeight = 28;

QLineEdit* lineEdit(const QString& name, QWidget* parent, bool password = false);
// With a list view, so single rows can be hidden.
QComboBox* comboBox(const QString& name, QWidget* parent);
// At least `width` wide, 28 high.
QPushButton* fixedButton(const QString& name, const QString& text, int width, QWidget* parent);
QLabel* notifyLabel(const QString& name, const QString& text, QWidget* parent);
// The notice shows only while the rows are shown and the two edits differ.
void setPasswordRows(const QList<QWidget*>& rows, QLabel* notice, const QLineEdit* password,
                     const QLineEdit* confirmation, bool visible);

} // namespace TaskForm
