#pragma once
// Shortcut texts between the stored and the displayed form, window and system-wide shortcuts.

#include <QString>

#include <functional>

class QKeySequence;
class QObject;
class QShortcut;
class QWidget;
class QxtGlobalShortcut;

namespace Common {

// Lists of sequences separated by ";" between the display text and the stored (portable) text;
// empty parts stay empty.
QString shortcutNativeToPortable(const QString& text);
QString shortcutPortableToNative(const QString& text);

QShortcut* addShortcut(QWidget* widget, const QString& portableText,
                       const std::function<void()>& action);
// A failed registration is logged; the object is returned all the same and never fires.
// `action` receives the sequence in portable text.
QxtGlobalShortcut* registerGlobalShortcut(const QKeySequence& sequence, QObject* parent,
                                          const std::function<void(const QString&)>& action);
// Deletes the hot key (releasing its grab) and clears the pointer; an empty pointer is logged.
void safeDeleteShortcut(QxtGlobalShortcut*& shortcut);

} // namespace Common
