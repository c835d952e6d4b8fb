#pragma once
// Listen and type: a player with its own transport bar over a text area, driven from the
// keyboard while typing. The text goes to a file or to the subtitle editor; closing only hides
// the window, so text, media and shortcuts survive until the program ends.

#include <QDialog>

class BakaPlayer;
class QCheckBox;
class QComboBox;
class QDropEvent;
class QLineEdit;
class QPushButton;
class QShortcut;
class SidebarEdit;
class TrackSlider;
class VolumeWidget;

class ListenRecordDialog : public QDialog {
    Q_OBJECT
public:
    explicit ListenRecordDialog(QWidget* parent = nullptr);

    BakaPlayer* player() const { return m_player; }

signals:
    void textLoadRequested(const QString& record);
    void moreShortcutKeySetting();

public slots:
    // Rebinds the transport shortcuts from their settings.
    void updateShortcuts();
    void on_playPauseButton_clicked();
    void onPaused(bool p);
    void on_stopButton_clicked();
    void onVideoPlayed();
    void onVideoTimeChanged();
    void onVideoStopped();
    void on_volumeButton_clicked();
    void on_dec3sButton_clicked();
    void on_dec1sButton_clicked();
    void on_add1sButton_clicked();
    void on_add3sButton_clicked();
    void on_clearButton_clicked();
    void on_exportToFileButton_clicked();
    void on_exportToEditorButton_clicked();
    void on_moreButton_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ShortcutEntry {
        int settingKey; // a GlobalSettings::SettingKey
        QShortcut* shortcut;
    };

    void buildForm();
    QWidget* buildPlayerPane();
    QWidget* buildTextPane();
    QPushButton* transportButton(const char* objectName, const QString& toolTip);
    void connectPlayer();
    void initShortcuts();
    void openChosenFile();
    void openDroppedFile(QDropEvent* event);
    void loadMedia(const QString& path);
    void applyVolume(int volume);

    BakaPlayer* m_player = nullptr;
    TrackSlider* m_tracker = nullptr;
    QLineEdit* m_timeEdit = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_dec3sButton = nullptr;
    QPushButton* m_dec1sButton = nullptr;
    QPushButton* m_playPauseButton = nullptr;
    QPushButton* m_add1sButton = nullptr;
    QPushButton* m_add3sButton = nullptr;
    QComboBox* m_speedComboBox = nullptr;
    QPushButton* m_volumeButton = nullptr;
    SidebarEdit* m_recordEdit = nullptr;
    QCheckBox* m_clearCheck = nullptr;
    QPushButton* m_moreButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_exportToFileButton = nullptr;
    QPushButton* m_exportToEditorButton = nullptr;
    VolumeWidget* m_volumePopup = nullptr;
    QList<ShortcutEntry> m_shortcuts;
    bool m_escapePaused = false;
};
