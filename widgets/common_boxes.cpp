/*
 * Builds modal message boxes from a request and runs them. The convenience functions fill in a
 * MessageBoxRequest, pass it to execMessageBox and translate the answer, which is an index into
 * the request's buttons. execMessageBox asks the installed handler first and creates a real box
 * only without one. The order of the buttons in a request is therefore a contract between the
 * function that fills it, the handler and the test on the answer.
 */
#include "widgets/common_boxes.h"

#include "widgets/common_placement.h"
#include "widgets/winstyle.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace Common {

namespace {
// One handler for the whole process, created at first use. While it is empty it tests as false and
// real boxes appear.
MessageBoxHandler& boxHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

// The list keeps the order of request.buttons, whatever order the box shows them in; default,
// escape and hidden button and the answer all index into it.
QVector<QAbstractButton*> addButtons(QMessageBox& box, const MessageBoxRequest& request)
{
    QVector<QAbstractButton*> buttons;
    for (const MessageBoxButton& button : request.buttons) {
        QPushButton* added = button.standardButton != QMessageBox::NoButton
            ? box.addButton(button.standardButton)
            : box.addButton(button.text, button.role);
        // Set after the text, whose "&N" has already made a shortcut with Alt; this one replaces
        // it, so the plain key works.
        if (!button.shortcut.isEmpty())
            added->setShortcut(button.shortcut);
        if (request.buttonWidth > 0)
            added->setFixedWidth(request.buttonWidth);
        buttons.append(added);
    }
    return buttons;
}

// The box's own style does not reach the button box that orders the buttons.
void applyStyle(QMessageBox& box, QStyle* style)
{
    box.setStyle(style);
    if (auto* buttonBox = box.findChild<QDialogButtonBox*>())
        buttonBox->setStyle(style);
}

// Needs the buttons already added. An index outside the list, such as the default -1, is ignored.
void applyLayoutRequests(QMessageBox& box, const MessageBoxRequest& request,
                         const QVector<QAbstractButton*>& buttons)
{
    if (request.escapeButton >= 0 && request.escapeButton < buttons.size())
        box.setEscapeButton(buttons.at(request.escapeButton));
    if (request.hiddenButton >= 0 && request.hiddenButton < buttons.size())
        buttons.at(request.hiddenButton)->hide();
    // The name Qt gives the text label inside the box. If no such label is found, the size
    // requests are dropped and the box still works.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    if (request.minimumLabelWidth > 0)
        label->setMinimumWidth(request.minimumLabelWidth);
    if (request.minimumLabelHeight > 0) {
        label->setMinimumHeight(request.minimumLabelHeight);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

QString countdownLabel(const QString& text, int seconds)
{
    return text + QStringLiteral("(%1s)").arg(seconds);
}

// Shows the first button's text with the seconds left and clicks `accepting` at the end. With 3
// seconds the label reads 3, 2, 1, and the click comes at the third timeout.
QTimer* startCountdown(QMessageBox& box, const MessageBoxRequest& request,
                       QAbstractButton* counting, QAbstractButton* accepting)
{
    const QString text = request.buttons.at(0).text;
    counting->setText(countdownLabel(text, request.countdownSeconds));
    // Owned by the box, so it cannot outlive the buttons it changes.
    auto* timer = new QTimer(&box);
    timer->setInterval(1000);
    int remaining = request.countdownSeconds;
    // Captures copies; `mutable` lets this lambda's own `remaining` count down from one timeout to
    // the next.
    QObject::connect(timer, &QTimer::timeout, &box, [=]() mutable {
        if (--remaining > 0) {
            counting->setText(countdownLabel(text, remaining));
            return;
        }
        // Stopped before the click, so no further timeout can click a second time.
        timer->stop();
        accepting->click();
    });
    timer->start();
    return timer;
}

} // namespace

void setMessageBoxHandler(MessageBoxHandler handler)
{
    boxHandler() = std::move(handler);
}

QString untitledBoxTitle()
{
    return QCoreApplication::translate("MessageBox", "zvu");
}

namespace {

// The box takes its size as it shows: it is placed by its size before, then by its own.
void standBeside(QMessageBox& box, const QWidget* window)
{
    box.adjustSize();
    moveBeside(&box, window);
    // The window may be destroyed before the timer fires; the QPointer is null then and the box
    // stays where it is.
    QPointer<const QWidget> avoided(window);
    // A zero timer runs once the event loop of exec() is going. With the box as context, the call
    // is dropped if the box is gone.
    QTimer::singleShot(0, &box, [&box, avoided] {
        if (avoided && avoided->isVisible())
            moveBeside(&box, avoided);
    });
}

} // namespace

int execMessageBox(const MessageBoxRequest& request)
{
    // Returns before any widget is made, so the check box state and the countdown are the
    // handler's business.
    if (boxHandler())
        return boxHandler()(request);

    // Outlives the box that uses it.
    std::unique_ptr<WinStyle> windowsOrder;
    if (request.windowsButtonOrder)
        windowsOrder = std::make_unique<WinStyle>();
    QMessageBox box(request.parent);
    box.setWindowTitle(request.title.isEmpty() ? untitledBoxTitle() : request.title);
    box.setIcon(request.icon);
    box.setText(request.text);
    const QVector<QAbstractButton*> buttons = addButtons(box, request);
    if (request.defaultButton >= 0 && request.defaultButton < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.at(request.defaultButton)));
    // Comes after the buttons are added. The style itself is declared before the box because
    // locals are destroyed in reverse order and the box still refers to it.
    if (windowsOrder)
        applyStyle(box, windowsOrder.get());
    if (request.checkBoxState) {
        auto* checkBox = new QCheckBox(request.checkBoxText, &box);
        checkBox->setChecked(*request.checkBoxState);
        box.setCheckBox(checkBox);
    }
    applyLayoutRequests(box, request, buttons);
    QTimer* countdown = nullptr;
    // The countdown clicks the second button, so a request with fewer than two buttons runs
    // without it.
    if (request.countdownSeconds > 0 && buttons.size() >= 2)
        countdown = startCountdown(box, request, buttons.at(0), buttons.at(1));
    if (request.besideWindow && request.besideWindow->isVisible())
        standBeside(box, request.besideWindow);
    box.exec();
    // The box was closed by hand, perhaps with time left; no late timeout may click a button now.
    if (countdown)
        countdown->stop();
    // Written back however the box was closed, also after a rejection.
    if (request.checkBoxState)
        *request.checkBoxState = box.checkBox()->isChecked();
    // Without a clicked button the search is for null and gives -1.
    return buttons.indexOf(box.clickedButton());
}


bool questionBox(const QString& text, QWidget* parent, const QString& title)
{
    // Yes is index 1. No (0) and a box closed without an answer (-1) both give false.
    return execMessageBox(yesNoRequest(text, parent, title)) == 1;
}

bool questionBoxWithCheckBox(const QString& text, const QString& checkText, bool* checked,
                             QWidget* parent, const QString& noText, const QString& yesText,
                             const QString& title)
{
    MessageBoxRequest request = yesNoRequest(text, parent, title, noText, yesText);
    request.checkBoxText = checkText;
    // A null `checked` means no check box, and checkText is not used.
    request.checkBoxState = checked;
    return execMessageBox(request) == 1;
}

// No comes first and Yes second. The question boxes, yesNoCancelBox and twoButtonBoxWithIcon test
// for these indices, so the order must not change.
MessageBoxRequest yesNoRequest(const QString& text, QWidget* parent, const QString& title,
                               const QString& noText, const QString& yesText)
{
    MessageBoxRequest request;
    request.icon = QMessageBox::Question;
    request.title = title;
    request.text = text;
    request.buttons = {
        {noText.isEmpty() ? QCoreApplication::translate("Common", "No(&N)") : noText,
         QMessageBox::RejectRole, QKeySequence(Qt::Key_N)},
        {yesText.isEmpty() ? QCoreApplication::translate("Common", "Yes(&Y)") : yesText,
         QMessageBox::AcceptRole, QKeySequence(Qt::Key_Y)}};
    request.buttonWidth = 80;
    request.parent = parent;
    return request;
}
// The only button has index 0, which informationBox and criticalBox compare with.
MessageBoxRequest informationRequest(const QString& text, const QString& buttonText,
                                     QWidget* parent, const QString& title)
{
    MessageBoxRequest request;
    request.icon = QMessageBox::Information;
    request.title = title;
    request.text = text;
    request.buttons = {{buttonText, QMessageBox::AcceptRole}};
    request.parent = parent;
    return request;
}

bool informationBox(const QString& text, const QString& buttonText, QWidget* parent,
                    const QString& title)
{
    return execMessageBox(informationRequest(text, buttonText, parent, title)) == 0;
}

bool criticalBox(const QString& text, const QString& buttonText, QWidget* parent, const QString& title)
{
    MessageBoxRequest request = informationRequest(text, buttonText, parent, title);
    request.icon = QMessageBox::Critical;
    return execMessageBox(request) == 0;
}

int countdownBox(const QString& text, const QString& countdownText, const QString& acceptText,
                 int seconds, int buttonWidth, QWidget* parent, const QString& title)
{
    MessageBoxRequest request;
    request.icon = QMessageBox::Information;
    request.title = title;
    request.text = text;
    request.buttons = {{countdownText, QMessageBox::RejectRole},
                       {acceptText, QMessageBox::AcceptRole}};
    request.buttonWidth = buttonWidth;
    request.parent = parent;
    request.countdownSeconds = seconds;
    // A click on the accept button and a countdown that ran out give the same 1. With `seconds` at
    // 0 or below the box is a plain one with two buttons.
    return execMessageBox(request) == 1 ? 1 : -1;
}

int yesNoCancelBox(const QString& text, QWidget* parent, bool showCancel, const QString& noText,
                   const QString& yesText, const QString& cancelText, int minimumLabelWidth,
                   int minimumLabelHeight, const QString& title)
{
    MessageBoxRequest request = yesNoRequest(text, parent, title, noText, yesText);
    // Changing the roles leaves the indices alone, so the switch below still finds No at 0 and Yes
    // at 1.
    request.buttons[0].role = QMessageBox::NoRole;
    request.buttons[1].role = QMessageBox::YesRole;
    request.buttons.append(
        {cancelText.isEmpty() ? QCoreApplication::translate("Common", "Cancel") : cancelText,
         QMessageBox::ActionRole});
    request.defaultButton = 1;
    request.escapeButton = 2;
    // Hidden but still the escape button: Escape and closing the window answer BoxCancel even when
    // no Cancel is seen.
    if (!showCancel)
        request.hiddenButton = 2;
    request.minimumLabelWidth = minimumLabelWidth;
    request.minimumLabelHeight = minimumLabelHeight;
    switch (execMessageBox(request)) {
    case 0:
        return BoxNo;
    case 1:
        return BoxYes;
    // Takes index 2 as well as -1, so a handler that reports a closed box also means Cancel.
    default:
        return BoxCancel;
    }
}

bool okMessageBox(const QString& text, QWidget* parent, const QString& title)
{
    MessageBoxRequest request;
    request.icon = QMessageBox::Question;
    request.title = title;
    request.text = text;
    request.buttons = {{QCoreApplication::translate("Common", "OK"), QMessageBox::ApplyRole}};
    request.buttonWidth = 80;
    request.parent = parent;
    return execMessageBox(request) == 0;
}

int twoButtonBox(const QString& text, const QString& rejectText, const QString& acceptText,
                 int buttonWidth, QWidget* parent, const QString& title)
{
    MessageBoxRequest request;
    request.icon = QMessageBox::Information;
    request.title = title;
    request.text = text;
    request.buttons = {{rejectText, QMessageBox::RejectRole}, {acceptText, QMessageBox::AcceptRole}};
    request.buttonWidth = buttonWidth;
    request.parent = parent;
    // Rejecting (0) and closing (-1) are both reported as -1.
    return execMessageBox(request) == 1 ? 1 : -1;
}

int twoButtonBoxWithIcon(const QString& text, const QString& rejectText, const QString& acceptText,
                         int buttonWidth, QMessageBox::Icon icon, QWidget* parent,
                         const QString& title)
{
    // Built on yesNoRequest, so an empty text falls back to the No or Yes wording. The width
    // replaces the 80 set there, and 0 leaves the buttons their natural width.
    MessageBoxRequest request = yesNoRequest(text, parent, title, rejectText, acceptText);
    request.icon = icon;
    request.buttonWidth = buttonWidth;
    return execMessageBox(request) == 1 ? 1 : -1;
}

} // namespace Common
