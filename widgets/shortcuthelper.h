#pragma once
// Keeps a page's window shortcuts in step with the shortcut settings.

#include "core/globalsettings.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QShortcut;

class ShortcutHelper : public QObject {
    Q_OBJECT
public:
    // `parent` is the page widget the shortcuts belong to.
    explicit ShortcutHelper(QObject* parent);
    ~ShortcutHelper() override;

    // A key whose setting is empty now, or an empty action, stays unbound for good.
    void bindShortcut(GlobalSettings::SettingKey key, std::function<void()> action);

public slots:
    void onSettingChanged(GlobalSettings::SettingKey key, const QString& newSetting);

private:
    struct Binding {
        // Guarded: the page may delete its children before the helper.
        QList<QPointer<QShortcut>> shortcuts;
        std::function<void()> action;
    };

    bool createShortcuts(GlobalSettings::SettingKey key, std::function<void()> action,
                         Binding& binding);
    static void deleteShortcuts(Binding& binding);

    QMap<GlobalSettings::SettingKey, Binding> m_bindings;
};
