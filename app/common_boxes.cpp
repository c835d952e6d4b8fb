/*
 * Shows modal message boxes, or hands the request to a replacement handler when one is set. The
 * question and information helpers build a request and compare the button index that
 * execMessageBox returns, so the order of buttons in a request decides what the answer means. The
 * handler is shared by the whole program, and replacing it affects the boxes asked for afterwards.
 */
#include "app/common_boxes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

namespace Common {

namespace {
MessageBoxHandler& boxHandler()
{
    // Created on first use, so a handler can be set even during static initialisation. It starts
    // empty, which selects the real box.
    static MessageBoxHandler handler;
    return handler;
}
} // namespace

void setMessageBoxHandler(MessageBoxHandler handler)
{
    boxHandler() = std::move(handler);
}

int execMessageBox(const MessageBoxRequest& request)
{
    // With a handler set no widget is created, and writing to checkBoxState is left to the
    // handler.
    if (boxHandler())
        return boxHandler()(request);

    QMessageBox box(request.parent);
    if (!request.title.isEmpty())
        box.setWindowTitle(request.title);
    box.setIcon(request.icon);
    box.setText(request.text);
    QVector<QAbstractButton*> buttons;
    for (const MessageBoxButton& button : request.buttons) {
        QPushButton* added = box.addButton(button.text, button.role);
        // A text such as "No(&N)" already gives the button Alt+N; setting the shortcut replaces
        // that with the requested key.
        if (!button.shortcut.isEmpty())
            added->setShortcut(button.shortcut);
        if (request.buttonWidth > 0)
            added->setFixedWidth(request.buttonWidth);
        buttons.append(added);
    }
    if (request.checkBoxState) {
        auto* checkBox = new QCheckBox(request.checkBoxText, &box);
        checkBox->setChecked(*request.checkBoxState);
        box.setCheckBox(checkBox);
    }
    box.exec();
    // The state is written back whichever button ended the box, a refusal included. The pointer
    // must therefore stay valid until exec returns.
    if (request.checkBoxState)
        *request.checkBoxState = box.checkBox()->isChecked();
    // The index follows the request's order, not the platform's layout on screen. Without a
    // clicked button the search is for null and gives -1.
    return buttons.indexOf(box.clickedButton());
}

namespace {
MessageBoxRequest yesNoRequest(const QString& text, QWidget* parent, const QString& title,
                               const QString& noText = {}, const QString& yesText = {})
{
    MessageBoxRequest request;
    request.icon = QMessageBox::Question;
    request.title = title;
    request.text = text;
    // "No" has index 0 and "Yes" index 1. The question helpers test for 1, so 0 and -1 both count
    // as no; swapping the entries would invert the answers.
    request.buttons = {
        {noText.isEmpty() ? QCoreApplication::translate("Common", "No(&N)") : noText,
         QMessageBox::RejectRole, QKeySequence(Qt::Key_N)},
        {yesText.isEmpty() ? QCoreApplication::translate("Common", "Yes(&Y)") : yesText,
         QMessageBox::AcceptRole, QKeySequence(Qt::Key_Y)}};
    request.buttonWidth = 80;
    request.parent = parent;
    return request;
}
} // namespace

bool questionBox(const QString& text, QWidget* parent, const QString& title)
{
    return execMessageBox(yesNoRequest(text, parent, title)) == 1;
}

bool questionBoxWithCheckBox(const QString& text, const QString& checkText, bool* checked,
                             QWidget* parent, const QString& noText, const QString& yesText,
                             const QString& title)
{
    MessageBoxRequest request = yesNoRequest(text, parent, title, noText, yesText);
    request.checkBoxText = checkText;
    request.checkBoxState = checked;
    return execMessageBox(request) == 1;
}

bool informationBox(const QString& text, const QString& buttonText, QWidget* parent,
                    const QString& title)
{
    MessageBoxRequest request;
    request.icon = QMessageBox::Information;
    request.title = title;
    request.text = text;
    request.buttons = {{buttonText, QMessageBox::AcceptRole}};
    request.parent = parent;
    // The single button has index 0, so an answer of -1 gives false.
    return execMessageBox(request) == 0;
}

} // namespace Common
