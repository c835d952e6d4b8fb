#pragma once
// The AviSynth source filters of the video and the audio.

#include <QDialog>

class QComboBox;

class AvsSettingDialog : public QDialog {
    Q_OBJECT
public:
    enum SourceFilter { FFmpegSource = 0, LSMASHSource = 1 };

    explicit AvsSettingDialog(QWidget* parent = nullptr);

    int videoFilter() const;
    int audioFilter() const;

private:
    QComboBox* videoFilterCombo;
    QComboBox* audioFilterCombo;
};
