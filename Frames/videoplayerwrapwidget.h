#pragma once
// The small player of the timing and recognition pages: the player front end with a seek slider
// and a transport bar of its own (time and frame read-outs, steps, volume popup, optional fill
// buttons and speed choice). A file the user picks or drops is only classified and announced;
// the host decides whether to open it.

#include <QString>
#include <QWidget>

class BakaPlayer;
class QComboBox;
class QDropEvent;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class TrackSlider;
class VolumeWidget;

class VideoPlayerWrapWidget : public QWidget {
    Q_OBJECT
public:
    explicit VideoPlayerWrapWidget(QWidget* parent = nullptr);

    // Loads an existing file that is not the one already open; with the frame index enabled the
    // index is built first.
    void openVideo(const QString& path, const QString& decryptionKey = QString());
    void closeVideo();
    BakaPlayer* player() const { return m_player; }
    QFrame* frame() const { return m_frame; }
    QString currentFile() const { return m_currentFile; }
    bool isDialogTrackChecked() const;
    void setFillButtonsVisible(bool visible);
    void setSpeedVisible(bool visible);
    void setFrameIndexEnabled(bool enabled) { m_frameIndexEnabled = enabled; }
    void setCloseOnStop(bool closeOnStop) { m_closeOnStop = closeOnStop; }

signals:
    void played();
    void stopped();
    void closed();
    void pause(bool isPause);
    void setVideo(const QString& file);
    void setProject(const QString& file);
    void blankVideo();
    void fillStartTime();
    void fillEndTime();

public slots:
    void onPlayPause() { on_playPauseButton_clicked(); }
    void onStop() { on_stopButton_clicked(); }
    void onDec3s() { on_dec3sButton_clicked(); }
    void onDec1s() { on_dec1sButton_clicked(); }
    void onAdd1s() { on_add1sButton_clicked(); }
    void onAdd3s() { on_add3sButton_clicked(); }
    void onIncVolume();
    void onDecVolume();
    void onPaused(bool isPause);
    void onVideoPlayed();
    void onVideoTimeChanged();
    void onVideoStopped();
    void on_playPauseButton_clicked();
    void on_stopButton_clicked();
    void on_volumeButton_clicked();
    void on_dec3sButton_clicked();
    void on_dec1sButton_clicked();
    void on_add1sButton_clicked();
    void on_add3sButton_clicked();
    void on_fillStartTimeButton_clicked() { emit fillStartTime(); }
    void on_fillEndTimeButton_clicked() { emit fillEndTime(); }
    void on_dialogTrackButton_clicked() {}
    void on_videoTracker_sliderReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QHBoxLayout* buildReadoutRow();
    QHBoxLayout* buildButtonRow();
    QPushButton* addButton(QHBoxLayout* row, const char* objectName, const QString& toolTip);
    void connectPlayer();
    void connectVolume();
    void chooseFile();
    void dropFile(QDropEvent* event);
    void announceFile(const QString& path);
    void buildFrameIndex(const QString& path);
    void applyStoredVolume();
    void applyVolume(int volume);
    void showTimes();
    void refreshFrameCounter();

    BakaPlayer* m_player = nullptr;
    QFrame* m_frame = nullptr;
    TrackSlider* m_tracker = nullptr;
    QLineEdit* m_timeEdit = nullptr;
    QLineEdit* m_frameEdit = nullptr;
    QPushButton* m_playPauseButton = nullptr;
    QPushButton* m_volumeButton = nullptr;
    QPushButton* m_fillStartTimeButton = nullptr;
    QPushButton* m_fillEndTimeButton = nullptr;
    QPushButton* m_dialogTrackButton = nullptr;
    QFrame* m_speedFrame = nullptr;
    QComboBox* m_speedComboBox = nullptr;
    QWidget* m_spacerWidget = nullptr;
    VolumeWidget* m_volumePopup = nullptr;
    QString m_currentFile;
    bool m_frameIndexEnabled = false;
    bool m_closeOnStop = false;
};
