#pragma once
// The extra ffmpeg output arguments of one encode job: built from a few controls, or typed by hand
// while "Custom arguments" is on. A typed list is never rebuilt behind the user's back.

#include <QDialog>
#include <QString>
#include <QStringList>

namespace Ui {
class AdvVideoMakeSettingDialog;
}

class AdvVideoMakeSettingDialog : public QDialog {
    Q_OBJECT
public:
    explicit AdvVideoMakeSettingDialog(QWidget* parent = nullptr);
    ~AdvVideoMakeSettingDialog() override;

    // Only the 8-bit test of the profile reads the source video.
    void setVideoFile(const QString& path);
    QString videoFile() const { return m_videoFile; }
    // The shown text cut into arguments, whichever mode the dialog is in.
    QStringList customArgs() const;
    // Takes a list customArgs returned; an option no control knows turns custom mode on.
    void setArgs(const QStringList& arguments);
    // The controls' defaults and an empty text until the next rebuild.
    void resetArgs();
    void setProfileLevelEnabled(bool enabled);
    bool profileLevelEnabled() const;
    // Empty enables the choice again, keeping its selection.
    void setForcedPixelFormat(const QString& name);
    QString forcedPixelFormat() const { return m_forcedPixelFormat; }

    // Blank-separated words; a double-quoted run after a blank (or at the start) is one word.
    static QStringList splitArguments(const QString& text);

private slots:
    void on_deinterlaceCombo_currentIndexChanged(int index);
    void on_frameRateTypeCombo_currentIndexChanged(int index);
    void on_frameRateValueCombo_currentTextChanged(const QString& text);
    void on_profileCombo_currentIndexChanged(int index);
    void on_levelCombo_currentIndexChanged(int index);
    void on_pixFmtCombo_currentIndexChanged(int index);
    void on_threadCombo_currentIndexChanged(int index);
    void on_dualSoundCheck_stateChanged(int state);
    void on_customArgsCheck_toggled(bool checked);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void fillCombos();
    void updateArgs();
    bool outputIs8Bit() const;
    void selectByData(class QComboBox* combo, const QString& value);
    void selectByText(class QComboBox* combo, const QString& value);

    Ui::AdvVideoMakeSettingDialog* ui;
    QStringList builtArgs;
    QString m_videoFile;
    QString m_forcedPixelFormat;
};
