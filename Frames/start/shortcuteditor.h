#pragma once
// The shortcut category of the settings page: the operations in groups with their key
// combinations, a capture box, assign, remove and reset all, refusing combinations in use.

#include "core/globalsettings.h"

#include <QVector>
#include <QWidget>

class KeyPressEdit;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class QxtGlobalShortcut;

class ShortcutEditor : public QWidget {
    Q_OBJECT
public:
    struct Operation {
        GlobalSettings::SettingKey key;
        const char* name;
    };
    struct Group {
        const char* name;
        QVector<Operation> operations;
    };
    // The listed operations in display order; translated in the context "SettingPage".
    static const QVector<Group>& groups();

    explicit ShortcutEditor(QWidget* parent = nullptr);
    ~ShortcutEditor() override;

signals:
    void shortcutsApply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_shortcutsTree_itemSelectionChanged();
    void onShortcutEditPressed(const QString& pressText);
    void on_assignButton_clicked();
    void on_removeButton_clicked();
    void on_resetAllButton_clicked();

private:
    void fillTree();
    // The key of the selected operation; false when none or a group row is selected.
    bool selectedKey(GlobalSettings::SettingKey* key) const;
    QString holderOf(const QString& nativeText) const;
    void storeListEntries(GlobalSettings::SettingKey key);
    void refreshItem(QTreeWidgetItem* item);
    void grabHotKeys();

    QTreeWidget* m_tree = nullptr;
    QComboBox* m_keyboardList = nullptr;
    KeyPressEdit* m_captureEdit = nullptr;
    QxtGlobalShortcut* m_altSpace = nullptr;
    QxtGlobalShortcut* m_altF4 = nullptr;
};
