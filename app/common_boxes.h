#pragma once
// Modal message boxes. Every box goes through one handler, so headless runs can answer them.

#include <QMessageBox>
#include <QString>
#include <QVector>

#include <functional>

class QWidget;

namespace Common {

struct MessageBoxButton {
    QString text;
    QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
};

struct MessageBoxRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QVector<MessageBoxButton> buttons;
    QWidget* parent = nullptr;
};

// Answers with the index of the button clicked, or -1 when the box was closed without one.
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Replaces the modal box by `handler`; an empty handler restores the real box.
void setMessageBoxHandler(MessageBoxHandler handler);
int execMessageBox(const MessageBoxRequest& request);

bool informationBox(const QString& text, const QString& buttonText, QWidget* parent = nullptr,
                    const QString& title = {});

} // namespace Common
