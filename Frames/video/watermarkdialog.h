#pragma once
// Where a picture watermark sits on an encoded video and the size it is scaled to. The last
// confirmed choice is remembered; a choice closed without OK lasts only as long as the dialog.

#include "media/ffmpegcontext.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class WatermarkDialog : public QDialog {
    Q_OBJECT
public:
    explicit WatermarkDialog(QWidget* parent = nullptr);

    // The controls as they are, confirmed or not.
    FFmpegContext::WatermarkParams watermarkParams() const;
    void setWatermarkParams(const FFmpegContext::WatermarkParams& params);

private slots:
    void on_imageBrowseButton_clicked();
    void on_imageSizeCheckBox_toggled(bool checked);
    void on_okButton_clicked();

private:
    void loadSettings();
    void saveSettings() const;

    QLineEdit* imageLineEdit;
    QRadioButton* leftRadioButton;
    QRadioButton* rightRadioButton;
    QRadioButton* topRadioButton;
    QRadioButton* bottomRadioButton;
    QSpinBox* leftOrRightSpinBox;
    QSpinBox* topOrBottomSpinBox;
    QCheckBox* imageSizeCheckBox;
    QSpinBox* widthSpinBox;
    QSpinBox* heightSpinBox;
};
