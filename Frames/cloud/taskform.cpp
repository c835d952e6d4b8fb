#include "Frames/cloud/taskform.h"

#include "Frames/cloud/taskeditdialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace TaskForm {

QLineEdit* lineEdit(const QString& name, QWidget* parent, bool password)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedHeight(RowHeight);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QComboBox* comboBox(const QString& name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setFixedHeight(RowHeight);
    combo->setView(new QListView(combo));
    return combo;
}

QPushButton* fixedButton(const QString& name, const QString& text, int width, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // At least that wide; wider where the text needs it.
    button->setFixedHeight(RowHeight);
    button->setMinimumWidth(width);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QLabel* notifyLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(TaskEditDialog::redNotice(text), parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSize(8);
    label->setFont(font);
    label->hide();
    return label;
}

void setPasswordRows(const QList<QWidget*>& rows, QLabel* notice, const QLineEdit* password,
                     const QLineEdit* confirmation, bool visible)
{
    for (QWidget* widget : rows)
        widget->setVisible(visible);
    notice->setVisible(visible && password->text() != confirmation->text());
}

} // namespace TaskForm
