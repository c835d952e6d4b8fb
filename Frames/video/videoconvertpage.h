#pragma once
// Converts one video with ffmpeg: container, codecs, picture size, frame rate, speed and sound
// settings, with the command line, progress lines and the verdict in a log.

#include <QProcess>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;

class VideoConvertPage : public QWidget {
    Q_OBJECT
public:
    explicit VideoConvertPage(QWidget* parent = nullptr);

    // The list for the current choices, as logged: the installed ffmpeg gets it adapted.
    QStringList convertArguments() const;
    // Factors between 0.5 and 2 whose product is the speed, each as "%f".
    static QStringList atempoFilters(double speed);
    QProcess* process() const { return convertProcess; }
    void setVideoFile(const QString& path);

private slots:
    void on_browseVideoButton_clicked();
    void on_browseOutputButton_clicked();
    void on_startConvertButton_clicked();
    void on_stopConvertButton_clicked();
    void onStarted();
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onErrorOccurred(QProcess::ProcessError error);
    void onReadyReadStdErr();
    void onReadyReadStdOut();
    void on_videoSettingCheckBox_clicked(bool checked);
    void on_audioSettingCheckBox_clicked(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm();
    void updateOutputPath(const QString& suffix);
    void appendColored(const QString& text, const QString& color);
    bool isRunning() const { return convertProcess->state() != QProcess::NotRunning; }

    QLineEdit* videoPathEdit;
    QLineEdit* outputPathEdit;
    QComboBox* videoFormatComboBox;
    QComboBox* audioFormatComboBox;
    QComboBox* outputFormatComboBox;
    QCheckBox* videoSettingCheckBox;
    QSpinBox* videoWidthSpinBox;
    QSpinBox* videoHeightSpinBox;
    QComboBox* frameRateComboBox;
    QSpinBox* videoBitrateSpinBox;
    QDoubleSpinBox* speedSpinBox;
    QCheckBox* audioSettingCheckBox;
    QComboBox* sampleRateComboBox;
    QComboBox* channelsComboBox;
    QSpinBox* audioBitrateSpinBox;
    QPushButton* startConvertButton;
    QTextEdit* makingInfoOutput;

    QProcess* convertProcess;
    QByteArray lastStdErr;
    int inputDuration = -1;
};
