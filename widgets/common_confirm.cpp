/*
 * Puts a question or count-down before an action and turns the answer into go ahead or stop. The
 * two askers read a setting first and open no box unless it holds "1"; afterwards they write the
 * setting that decides about the next call. The quota question only picks a setting and a text,
 * then goes through the check box asker. Shutting down takes a separate path through a replaceable
 * handler shared by its setter and its caller.
 */
#include "widgets/common_confirm.h"

#include "widgets/common_boxes.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>

namespace Common {

namespace {

const QString kAsk = QStringLiteral("1");

bool asks(GlobalSettings::SettingKey key)
{
    return GlobalSettings::instance()->value(key) == kAsk;
}

// The static is built on first use, and the returned reference lets the setter and
// shutdownComputer work on the same object.
std::function<void()>& shutdownHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

bool askYesNoOnce(QWidget* parent, GlobalSettings::SettingKey key, const QString& text,
                  const QString& title)
{
    if (!asks(key))
        return true;
    MessageBoxRequest request;
    request.icon = QMessageBox::Question;
    request.title = title;
    request.text = text;
    request.buttons = {MessageBoxButton::standard(QMessageBox::Yes),
                       MessageBoxButton::standard(QMessageBox::No)};
    request.defaultButton = 1;
    request.windowsButtonOrder = true;
    request.parent = parent;
    // 0 is the place of Yes in the button list. Any other result leaves the setting at "1".
    if (execMessageBox(request) != 0)
        return false;
    GlobalSettings::instance()->setValue(key, QStringLiteral("0"));
    return true;
}

bool confirmWithDontRemind(QWidget* parent, GlobalSettings::SettingKey key, const QString& text,
                           const QString& title)
{
    if (!asks(key))
        return true;
    bool dontRemind = false;
    const bool confirmed = questionBoxWithCheckBox(
        text, QCoreApplication::translate("QObject", "Don't remind me again"), &dontRemind, parent,
        QCoreApplication::translate("QObject", "Cancel"),
        QCoreApplication::translate("QObject", "Ok"), title);
    // Stored before the answer is returned, so a ticked box with Cancel gives false now and true,
    // unasked, next time.
    GlobalSettings::instance()->setValue(key, dontRemind ? QStringLiteral("0") : kAsk);
    return confirmed;
}

bool confirmQuotaUse(QWidget* parent, int type, int amount)
{
    static const QMap<int, GlobalSettings::SettingKey> askAgainKeys = {
        {1, GlobalSettings::ConfirmWhenAIListen},
        {2, GlobalSettings::ConfirmWhenAITrans},
        {3, GlobalSettings::ConfirmWhenOcrImage},
        {4, GlobalSettings::ConfirmWhenDub},
    };
    const auto key = askAgainKeys.constFind(type);
    if (key == askAgainKeys.constEnd())
        return false;
    // The number goes in after translation, because the lookup needs the source text with its %1
    // unchanged. Type 2 with 500 reads "consume the 500 character limit".
    const QString text = type == 2
        ? QCoreApplication::translate(
            "QObject", "The current content will consume the %1 character limit of the account.")
        : QCoreApplication::translate(
            "QObject", "The current content will consume %1 minutes of the account.");
    return confirmWithDontRemind(parent, *key, text.arg(amount), QString());
}

void confirmAndRun(const QString& text, const QString& acceptText, const QString& countdownText,
                   int seconds, const std::function<void()>& action)
{
    // Only result 1 counts as accepted. The test of the action matters because calling an empty
    // std::function throws.
    if (countdownBox(text, countdownText, acceptText, seconds, 80, nullptr, QString()) == 1
        && action)
        action();
}

void shutdownComputer()
{
    if (shutdownHandler()) {
        shutdownHandler()();
        return;
    }
    // Detached, so the command does not depend on this process staying alive.
    QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
}

void setShutdownHandler(std::function<void()> handler)
{
    shutdownHandler() = std::move(handler);
}

} // namespace Common
