#pragma once
// Modal message boxes. Every box goes through one handler, so headless runs can answer them.

#include <QKeySequence>
#include <QMessageBox>
#include <QString>
#include <QVector>

#include <functional>

class QWidget;

namespace Common {

struct MessageBoxButton {
    MessageBoxButton(QString text = {}, QMessageBox::ButtonRole role = QMessageBox::AcceptRole,
                     QKeySequence shortcut = {})
        : text(std::move(text)), role(role), shortcut(std::move(shortcut))
    {
    }

    // A toolkit button (text and role of its own) instead of the text and role above.
    static MessageBoxButton standard(QMessageBox::StandardButton button)
    {
        MessageBoxButton result;
        result.standardButton = button;
        return result;
    }

    QString text;
    QMessageBox::ButtonRole role;
    QKeySequence shortcut;
    QMessageBox::StandardButton standardButton = QMessageBox::NoButton;
};

struct MessageBoxRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QVector<MessageBoxButton> buttons;
    int buttonWidth = 0; // every button this wide when not 0
    QWidget* parent = nullptr;
    // A check box below the text when checkBoxState is set; it starts from and is written back to
    // *checkBoxState (a handler standing in for the box writes it too).
    QString checkBoxText;
    bool* checkBoxState = nullptr;
    int defaultButton = -1; // index of the button Return presses, -1 for the toolkit's choice
    bool windowsButtonOrder = false; // affirmative button first, whatever the platform's order
    // When above 0, the first button's text is followed by "(%1s)" with the seconds left, counted
    // down once a second; at 0 the second button is clicked.
    int countdownSeconds = 0;
    // Index of the button Escape and closing the window click, -1 for the toolkit's choice.
    int escapeButton = -1;
    // Index of a button that is added (it may still be the escape button) but not shown.
    int hiddenButton = -1;
    // Least size of the message text; a height also puts the text at the top.
    int minimumLabelWidth = 0;
    int minimumLabelHeight = 0;
    // A window the box tells about, such as a tool window whose request it answers: when it is
    // shown, the box stands beside it and leaves its buttons free, not over its parent's middle.
    QWidget* besideWindow = nullptr;
};

// The title of a box with no subject of its own: the program's name, since an untitled box
// reads as a stray window.
QString untitledBoxTitle();

// Answers with the index of the button clicked, or -1 when the box was closed without one.
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Replaces the modal box by `handler`; an empty handler restores the real box.
void setMessageBoxHandler(MessageBoxHandler handler);
int execMessageBox(const MessageBoxRequest& request);

// The requests of the boxes below, for callers that route them through a handler of their own.
MessageBoxRequest yesNoRequest(const QString& text, QWidget* parent, const QString& title = {},
                               const QString& noText = {}, const QString& yesText = {});
MessageBoxRequest informationRequest(const QString& text, const QString& buttonText,
                                     QWidget* parent = nullptr, const QString& title = {});

// "No(&N)" and "Yes(&Y)" (or the given texts) with the keys N and Y, 80 pixels wide; true on Yes.
bool questionBoxWithCheckBox(const QString& text, const QString& checkText, bool* checked,
                             QWidget* parent = nullptr, const QString& noText = {},
                             const QString& yesText = {}, const QString& title = {});

// Modal question with "No(&N)" and "Yes(&Y)"; true on Yes.
bool questionBox(const QString& text, QWidget* parent = nullptr, const QString& title = {});

bool informationBox(const QString& text, const QString& buttonText, QWidget* parent = nullptr,
                    const QString& title = {});
// As informationBox, with the critical icon.
bool criticalBox(const QString& text, const QString& buttonText, QWidget* parent = nullptr,
                 const QString& title = {});

// Information box whose reject button `countdownText` counts `seconds` down, then the accept
// button `acceptText` clicks itself. Buttons `buttonWidth` wide when not 0. 1 when accepted, else -1.
int countdownBox(const QString& text, const QString& countdownText, const QString& acceptText,
                 int seconds, int buttonWidth = 0, QWidget* parent = nullptr,
                 const QString& title = {});

// Answers of yesNoCancelBox.
enum YesNoCancelAnswer { BoxYes = 0x4000, BoxNo = 0x10000, BoxCancel = 0x400000 };
// "No(&N)", "Yes(&Y)" (the default) and, when showCancel, "Cancel" (also Escape and closing).
int yesNoCancelBox(const QString& text, QWidget* parent, bool showCancel,
                   const QString& noText = {}, const QString& yesText = {},
                   const QString& cancelText = {}, int minimumLabelWidth = 0,
                   int minimumLabelHeight = 0, const QString& title = {});

// One "OK" button 80 pixels wide; true when it was clicked.
bool okMessageBox(const QString& text, QWidget* parent = nullptr, const QString& title = {});
// Information box with a reject and an accept button, `buttonWidth` wide when not 0; 1 when
// accepted, else -1.
int twoButtonBox(const QString& text, const QString& rejectText, const QString& acceptText,
                 int buttonWidth = 0, QWidget* parent = nullptr, const QString& title = {});
// As twoButtonBox with the given icon, the keys N and Y and the width always applied.
int twoButtonBoxWithIcon(const QString& text, const QString& rejectText, const QString& acceptText,
                         int buttonWidth, QMessageBox::Icon icon, QWidget* parent = nullptr,
                         const QString& title = {});
} // namespace Common
