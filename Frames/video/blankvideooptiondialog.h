#pragma once
// The look of a generated blank video: frame size, background colour, duration in seconds and
// frame rate. The values chosen last are kept for the whole run of the program, never stored.

#include <QColor>
#include <QDialog>
#include <QSize>
#include <QString>

class ColorButton;
class QComboBox;
class QSpinBox;

class BlankVideoOptionDialog : public QDialog {
    Q_OBJECT
public:
    // With hideDuration the length comes from elsewhere and its row is not shown.
    explicit BlankVideoOptionDialog(bool hideDuration, QWidget* parent = nullptr);
    ~BlankVideoOptionDialog() override;

    static QSize blankVideoSize();
    static QColor blankVideoColor();
    static int blankVideoDuration();
    static QString blankVideoFrameRate();
    // ffmpeg's lavfi colour source for these values.
    static QString colorSourceText(const QColor& color, int durationSeconds, const QString& frameRate,
                                   const QSize& size);

public slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    QSpinBox* spinBoxResX;
    QSpinBox* spinBoxResY;
    ColorButton* colorButton;
    QComboBox* fpsCombo;
    QSpinBox* spinBoxDuration;
};
