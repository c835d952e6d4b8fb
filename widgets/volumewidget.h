#pragma once
// Frameless volume popup: a vertical slider up to 100 % and a label; the wheel goes on to 300 %.

#include <QWidget>

namespace Ui {
class VolumeWidget;
}

class SliderTrackerStyle;

class VolumeWidget : public QWidget {
    Q_OBJECT
public:
    explicit VolumeWidget(QWidget* parent = nullptr);
    ~VolumeWidget() override;

    int volume() const;
    // Stores, shows and emits volumeChanged.
    void applyVolume(int volume);
    void increaseVolume();
    void decreaseVolume();

signals:
    void volumeChanged(int value);

public slots:
    // Follows the player's own volume; emits nothing.
    void setVolume(int value);

private slots:
    void on_volumeSlider_valueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showVolume(int volume);
    void setSliderQuietly(int volume);

    Ui::VolumeWidget* ui;
    int m_volume = 25;
    SliderTrackerStyle* m_sliderStyle = nullptr;
};
