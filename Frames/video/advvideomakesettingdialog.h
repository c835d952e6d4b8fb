#pragma once
// Extra encoder arguments of the video making page, typed as one line. The profile and level
// choices and the pixel format list come with the full dialog; until then only their switches
// are kept.

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;

class AdvVideoMakeSettingDialog : public QDialog {
    Q_OBJECT
public:
    explicit AdvVideoMakeSettingDialog(QWidget* parent = nullptr);

    void setVideoFile(const QString& path);
    QString videoFile() const { return m_videoFile; }
    QStringList customArgs() const;
    void setArgs(const QStringList& arguments);
    void resetArgs();
    void setProfileLevelEnabled(bool enabled);
    bool profileLevelEnabled() const { return m_profileLevelEnabled; }
    // Empty enables the choice again.
    void setForcedPixelFormat(const QString& name);
    QString forcedPixelFormat() const { return m_forcedPixelFormat; }

private:
    QLineEdit* argsEdit;
    QString m_videoFile;
    bool m_profileLevelEnabled = true;
    QString m_forcedPixelFormat;
};
