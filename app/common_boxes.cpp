#include "app/common_boxes.h"

#include <QPushButton>

namespace Common {

namespace {
MessageBoxHandler& boxHandler()
{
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
    if (boxHandler())
        return boxHandler()(request);

    QMessageBox box(request.parent);
    if (!request.title.isEmpty())
        box.setWindowTitle(request.title);
    box.setIcon(request.icon);
    box.setText(request.text);
    QVector<QAbstractButton*> buttons;
    for (const MessageBoxButton& button : request.buttons)
        buttons.append(box.addButton(button.text, button.role));
    box.exec();
    return buttons.indexOf(box.clickedButton());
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
    return execMessageBox(request) == 0;
}

} // namespace Common
