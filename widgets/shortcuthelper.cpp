/*
 * Makes a QShortcut for each non-empty part of a setting's semicolon-separated text and rebuilds
 * them when that setting changes. The action is stored beside its shortcuts, so a rebuild can
 * connect it again.
 */
#include "widgets/shortcuthelper.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <utility>

ShortcutHelper::ShortcutHelper(QObject* parent) : QObject(parent)
{
    connect(GlobalSettings::instance(), &GlobalSettings::settingChanged, this,
            &ShortcutHelper::onSettingChanged);
}

ShortcutHelper::~ShortcutHelper()
{
    for (Binding& binding : m_bindings)
        deleteShortcuts(binding);
    m_bindings.clear();
}

void ShortcutHelper::bindShortcut(GlobalSettings::SettingKey key, std::function<void()> action)
{
    Binding binding;
    if (createShortcuts(key, std::move(action), binding))
        m_bindings.insert(key, binding);
}

void ShortcutHelper::onSettingChanged(GlobalSettings::SettingKey key, const QString& newSetting)
{
    Q_UNUSED(newSetting)
    auto it = m_bindings.find(key);
    if (it == m_bindings.end())
        return;
    // The old shortcuts go first: two with the same keys in one window are ambiguous, and neither
    // would signal activated.
    deleteShortcuts(*it);
    // If the setting is now empty, the entry keeps its action, so a later value binds it again.
    createShortcuts(key, it->action, *it);
}

bool ShortcutHelper::createShortcuts(GlobalSettings::SettingKey key, std::function<void()> action,
                                     Binding& binding)
{
    auto* page = qobject_cast<QWidget*>(parent());
    const QString setting = GlobalSettings::instance()->value(key);
    if (!page || setting.isEmpty() || !action)
        return false;

    binding.action = std::move(action);
    binding.shortcuts.clear();
    // "Ctrl+S;F2;" makes two shortcuts; the empty part after the last semicolon is skipped.
    const QStringList parts = setting.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        auto* shortcut = new QShortcut(page);
        shortcut->setKey(QKeySequence::fromString(part, QKeySequence::PortableText));
        connect(shortcut, &QShortcut::activated, this, binding.action);
        binding.shortcuts.append(shortcut);
    }
    return true;
}

void ShortcutHelper::deleteShortcuts(Binding& binding)
{
    for (QPointer<QShortcut>& shortcut : binding.shortcuts) {
        // Null when the page has already deleted the shortcut, and deleting null does nothing.
        delete shortcut.data();
        shortcut = nullptr;
    }
}
