#pragma once
// Panel of shortcut tips: what each key does beside its configured key combinations, following
// later changes of the shortcut settings; it can also bind the keys for its window.

#include "core/globalsettings.h"

#include <QHash>
#include <QVector>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;

class DisplayShortcut : public QWidget {
    Q_OBJECT
public:
    struct ShortcutItem {
        int key; // GlobalSettings::SettingKey
        QString text;
        std::function<void()> action;
    };
    using ShortcutGroups = QVector<QVector<ShortcutItem>>;

    explicit DisplayShortcut(QWidget* parent = nullptr);

    // Fills the panel once. Horizontal: a row per group; otherwise a pair of columns per group.
    void setShortcuts(const ShortcutGroups& groups, Qt::Orientation orientation, bool bind);

private slots:
    void onSettingChanged(GlobalSettings::SettingKey key, const QString& newSetting);

private:
    void addClosingLine();

    QGridLayout* m_grid;
    QHash<int, QLabel*> m_keyLabels;
};
