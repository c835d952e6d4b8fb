#pragma once
// Four player settings of the edit page: time-update interval, rotation, speed and audio track.
// It holds no player; every change leaves as a signal for the page to apply.

#include <QDialog>
#include <QList>
#include <QPair>

class QComboBox;
class QSpinBox;

class PlayerControlDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlayerControlDialog(QWidget* parent = nullptr);

    // (text, track number) pairs, in order; the first becomes current.
    void setAudioTracks(const QList<QPair<QString, int>>& tracks);
    void clearAudioTracks();
    // The speed the player plays at, however it was set; shown without being chosen again.
    void showSpeed(double speed);

signals:
    void timeUpdateChanged(bool updateEnabled, int interval);
    void rotateChanged(int angle);
    void speedChanged(double speed);
    void audioTrackChanged(int track);

private slots:
    void on_timeUpdateIntervalSpin_valueChanged(int value);
    void on_rotateCombo_currentTextChanged(const QString& text);
    void on_speedCombo_currentTextChanged(const QString& text);
    void on_audioTrackCombo_currentIndexChanged(int index);

private:
    void buildForm();

    QSpinBox* m_timeUpdateIntervalSpin = nullptr;
    QComboBox* m_rotateCombo = nullptr;
    QComboBox* m_speedCombo = nullptr;
    QComboBox* m_audioTrackCombo = nullptr;
};
