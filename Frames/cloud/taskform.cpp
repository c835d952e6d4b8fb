/*
 * Builds the small form widgets that dialogs put into their grids, each with an object name and
 * the shared row height or notice font. The single-widget functions create one child of the given
 * parent and hand it back without placing it in a layout. PasswordRows::addTo combines them into a
 * block of four grid rows and returns a struct of plain pointers, on which setRowsVisible later
 * acts. The Qt parent owns the widgets, so a PasswordRows may be copied freely but must not be
 * used once that parent is gone.
 */
#include "Frames/cloud/taskform.h"

#include "Frames/cloud/taskeditdialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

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
    // A fixed policy holds the button at its size hint, raised to the minimum width where the hint
    // is smaller: with a width of 70, a hint of 50 gives 70 and a hint of 90 gives 90.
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
    // Starts hidden, so the form opens without a warning; whoever checks the input shows it.
    label->hide();
    return label;
}

void PasswordRows::setRowsVisible(bool visible) const
{
    for (QWidget* widget : {static_cast<QWidget*>(passwordLabel), static_cast<QWidget*>(password),
                            static_cast<QWidget*>(confirmationLabel), static_cast<QWidget*>(confirmation)})
        widget->setVisible(visible);
    // Works from the texts at the moment of the call, so it has to be called again after an edit
    // for the notice to follow. Two empty edits count as equal.
    notice->setVisible(visible && password->text() != confirmation->text());
}

PasswordRows PasswordRows::addTo(QGridLayout* grid, int firstRow, int column, int span, QWidget* parent)
{
    // A plain struct has no tr() of its own, so the texts are looked up in the context of
    // TaskEditDialog, where their translations are filed.
    const auto text = [](const char* source) { return QCoreApplication::translate("TaskEditDialog", source); };
    PasswordRows rows;
    rows.encryptionLabel = new QLabel(text("Encryption"), parent);
    rows.encryptionLabel->setObjectName(QStringLiteral("encryptionLabel"));
    rows.frame = new QFrame(parent);
    rows.frame->setObjectName(QStringLiteral("pwdRadioFrame"));
    auto* radios = new QHBoxLayout(rows.frame);
    radios->setContentsMargins(0, 0, 0, 0);
    // Radio buttons exclude each other among siblings, so the frame as their parent keeps this
    // pair apart from other radio buttons of the dialog. Neither is checked here.
    rows.no = new QRadioButton(text("No"), rows.frame);
    rows.no->setObjectName(QStringLiteral("noRadioButton"));
    rows.yes = new QRadioButton(text("Yes"), rows.frame);
    rows.yes->setObjectName(QStringLiteral("yesRadioButton"));
    radios->addWidget(rows.no);
    radios->addWidget(rows.yes);
    radios->addStretch();
    rows.passwordLabel = new QLabel(TaskEditDialog::starred(text("Password")), parent);
    rows.passwordLabel->setObjectName(QStringLiteral("pwdLabel"));
    rows.password = lineEdit(QStringLiteral("pwdLineEdit"), parent, true);
    rows.confirmationLabel = new QLabel(TaskEditDialog::starred(text("Confirm password")), parent);
    rows.confirmationLabel->setObjectName(QStringLiteral("confirmPwdLabel"));
    rows.confirmation = lineEdit(QStringLiteral("confirmPwdLineEdit"), parent, true);
    rows.notice = notifyLabel(QStringLiteral("pwdNotifyLabel"),
                              text("The password and confirmation password are inconsistent"), parent);
    grid->addWidget(rows.encryptionLabel, firstRow, 0);
    grid->addWidget(rows.frame, firstRow, column, 1, span);
    grid->addWidget(rows.passwordLabel, firstRow + 1, 0);
    grid->addWidget(rows.password, firstRow + 1, column, 1, span);
    grid->addWidget(rows.confirmationLabel, firstRow + 2, 0);
    grid->addWidget(rows.confirmation, firstRow + 2, column, 1, span);
    // The fourth row: with firstRow 5 the block fills rows 5 to 8, and the caller's next row is 9.
    grid->addWidget(rows.notice, firstRow + 3, column, 1, span);
    return rows;
}

} // namespace TaskForm
