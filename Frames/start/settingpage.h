/*
 * Declares the settings page and the wiring its constructor relies on. The build methods create
 * the controls, the load methods fill them from the store, and the private slots carry changes
 * back. Most slots are connected by name, so their names are tied to object names set in the
 * source file. The owner can select a category and receives two signals for changes it has to act
 * on.
 */
#pragma once
// The settings tab: a category list beside the pages of version, path, player, subtitle edit,
// shortcut and about options. Every control writes its key of the store as soon as it changes.

#include "core/globalsettings.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QStackedWidget;
class SubtitleTimeEdit;

class SettingPage : public QWidget {
    Q_OBJECT
public:
    // Everything is built and loaded in here; no further call is needed before showing the page.
    explicit SettingPage(QWidget* parent = nullptr);

    // Moves the list's current row, and the page follows through the selection slot. Rows count
    // from 0, in the order of addCategories.
    void setCurrentCategory(int row);
    int currentCategory() const;

signals:
    // Forwarded from the shortcut editor after it has written shortcuts to the store.
    void shortcutsApply();
    void usingAudioTime(bool bUse);

protected:
    // Watches the two time edits for the loss of focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    // The names follow on_objectName_signal. Renaming one side alone still compiles, but the slot
    // is no longer called.
    void on_classifiedList_itemSelectionChanged();
    void on_upgradeButton_clicked();
    void on_userDataPathBrowseButton_clicked();
    void on_userDataPathOpenButton_clicked();
    void on_openArchiveDirButton_clicked();
    void on_openLogPathButton_clicked();
    void on_clearWebCacheButton_clicked();
    void on_highDpiScalingModeCombo_currentIndexChanged(int index);
    void on_subtitleShapingModeCombo_currentIndexChanged(int index);
    void on_alignTimeButtonGroup_buttonClicked(QAbstractButton* button);
    void on_autoNextDialogCheck_toggled(bool checked);
    void on_useAudioPtsCheck_toggled(bool checked);
    void on_pressToPauseCheck_toggled(bool checked);
    void on_confirmRemoveCheck_toggled(bool checked);
    void on_offsetTimeTipEnabledCheck_toggled(bool checked);
    void on_subRenderedIntervalSpin_valueChanged(int value);
    void on_noEastAsiaCharSpin_valueChanged(int value);
    void on_axisAdjustSubNoSyncToPlayerCheck_toggled(bool checked);
    void on_playerRenderOptionCombo_currentIndexChanged(int index);
    void on_playerHwDecCheck_toggled(bool checked);
    void on_stepFrameSpin_valueChanged(int value);
    void on_trackModeCombo_currentIndexChanged(int index);
    void on_ignoreTrackInlineAssCheck_toggled(bool checked);
    void on_mountSubtitleCheckBox_toggled(bool checked);
    void on_contactLabel_linkActivated(const QString& link);
    // Connected explicitly, so this name is free of that pattern.
    void onSettingChanged(GlobalSettings::SettingKey key, const QString& newSetting);

private:
    QWidget* buildVersionPage();
    QWidget* buildPathPage();
    QWidget* buildPlayerPage();
    QWidget* buildSubEditPage();
    QWidget* buildShortcutPage();
    QWidget* buildAboutPage();
    void addCategories();
    void loadVersionAndPlayer();
    void loadSubEdit();
    void refreshAlignTimeExplain();

    // Set while the pages are built and owned by their Qt parents, so nothing deletes them by
    // hand.
    QListWidget* m_classifiedList = nullptr;
    QStackedWidget* m_settingStack = nullptr;
    QComboBox* m_highDpiCombo = nullptr;
    QComboBox* m_shapingCombo = nullptr;
    QLineEdit* m_userDataPathEdit = nullptr;
    QComboBox* m_renderCombo = nullptr;
    QSpinBox* m_stepFrameSpin = nullptr;
    QCheckBox* m_hwDecCheck = nullptr;
    QComboBox* m_trackModeCombo = nullptr;
    QCheckBox* m_ignoreTrackInlineAssCheck = nullptr;
    QButtonGroup* m_alignTimeGroup = nullptr;
    // Held as the base type, which is also what the group's click signal delivers for comparison.
    QAbstractButton* m_advanceButton = nullptr;
    QAbstractButton* m_delayButton = nullptr;
    SubtitleTimeEdit* m_alignTimeEdit = nullptr;
    QLabel* m_alignTimeExplainLabel = nullptr;
    SubtitleTimeEdit* m_blankTimeEdit = nullptr;
    QCheckBox* m_autoNextDialogCheck = nullptr;
    QCheckBox* m_useAudioPtsCheck = nullptr;
    QCheckBox* m_mountSubtitleCheck = nullptr;
    QCheckBox* m_pressToPauseCheck = nullptr;
    QCheckBox* m_confirmRemoveCheck = nullptr;
    QCheckBox* m_offsetTimeTipCheck = nullptr;
    QSpinBox* m_subRenderedIntervalSpin = nullptr;
    QSpinBox* m_noEastAsiaCharSpin = nullptr;
    QCheckBox* m_axisNoSyncCheck = nullptr;
};
