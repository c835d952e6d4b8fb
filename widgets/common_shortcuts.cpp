/*
 * Converts shortcut texts between two notations and ties key presses to callbacks. Both
 * conversions share one routine that works part by part. Window shortcuts belong to their widget,
 * while system-wide ones are created under a parent and can be deleted earlier through the
 * caller's pointer.
 */
#include "widgets/common_shortcuts.h"

#include "widgets/qxtglobalshortcut.h"

#include <QDebug>
#include <QKeySequence>
#include <QShortcut>
#include <QStringList>

namespace Common {

namespace {

QString convertSequences(const QString& text, QKeySequence::SequenceFormat from,
                         QKeySequence::SequenceFormat to)
{
    // The split keeps empty parts, so places in the list hold: "Ctrl+C;;F2" gives three parts and
    // is joined again with both separators.
    QStringList parts = text.split(QLatin1Char(';'));
    for (QString& part : parts)
        part = QKeySequence::fromString(part, from).toString(to);
    return parts.join(QLatin1Char(';'));
}

} // namespace

QString shortcutNativeToPortable(const QString& text)
{
    return convertSequences(text, QKeySequence::NativeText, QKeySequence::PortableText);
}

QString shortcutPortableToNative(const QString& text)
{
    return convertSequences(text, QKeySequence::PortableText, QKeySequence::NativeText);
}

QShortcut* addShortcut(QWidget* widget, const QString& portableText,
                       const std::function<void()>& action)
{
    auto* shortcut = new QShortcut(widget);
    shortcut->setKey(QKeySequence::fromString(portableText, QKeySequence::PortableText));
    // The shortcut is also the context of the connection, so the callback goes when the shortcut
    // does. The action is called without a test and must not be empty.
    QObject::connect(shortcut, &QShortcut::activated, shortcut, action);
    return shortcut;
}

QxtGlobalShortcut* registerGlobalShortcut(const QKeySequence& sequence, QObject* parent,
                                          const std::function<void(const QString&)>& action)
{
    const QString portable = sequence.toString(QKeySequence::PortableText);
    auto* shortcut = new QxtGlobalShortcut(parent);
    if (!shortcut->setShortcut(sequence))
        qWarning().noquote() << QStringLiteral("Error: Failed to set shortcut %1").arg(portable);
    // Text and action are captured by value, as the caller's references may be gone when the key
    // is pressed.
    QObject::connect(shortcut, &QxtGlobalShortcut::activated, shortcut, [portable, action] {
        qDebug().noquote() << portable + QStringLiteral(" shortcut pressed!");
        if (action)
            action(portable);
    });
    return shortcut;
}

// Takes the pointer by reference so the caller's own variable becomes null; a second call then
// deletes nothing.
void safeDeleteShortcut(QxtGlobalShortcut*& shortcut)
{
    if (!shortcut) {
        qDebug().noquote() << QStringLiteral("Pointer is null.");
        return;
    }
    delete shortcut;
    shortcut = nullptr;
}

} // namespace Common
