#pragma once
// The small widgets the task dialogs share: 28-pixel edits and boxes, fixed buttons, hidden red
// notices and the password rows that show and hide together.

#include <QList>
#include <QString>

class QComboBox;
class QFrame;
class QGridLayout;
class QRadioButton;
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
// The encryption choice of a video task, its two password rows and their notice.
struct PasswordRows {
    QLabel* encryptionLabel = nullptr;
    QFrame* frame = nullptr;
    QRadioButton* no = nullptr;
    QRadioButton* yes = nullptr;
    QLabel* passwordLabel = nullptr;
    QLineEdit* password = nullptr;
    QLabel* confirmationLabel = nullptr;
    QLineEdit* confirmation = nullptr;
    QLabel* notice = nullptr;

    // The notice shows only while the rows are shown and the two edits differ.
    void setRowsVisible(bool visible) const;
    // The choice takes rows first; the fields span `span` columns from `column`.
    static PasswordRows addTo(QGridLayout* grid, int firstRow, int column, int span, QWidget* parent);
};

} // namespace TaskForm
