#pragma once
// A thin progress bar with rounded ends, as the transfer indicators carry under their picture.

#include <QProgressBar>

class CustomProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit CustomProgressBar(QWidget* parent = nullptr);

    // Radius of the track's ends and half the height of the filled band.
    void setRadius(int trackRadius, int chunkHalfHeight);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_trackRadius = 4;
    int m_chunkHalfHeight = 4;
};
