#pragma once
// Writes a copy of a video whose sound is the first stream of another file: the first stream of
// each input, in that order, with ffmpeg choosing the codecs for the output container.

#include <QDialog>
#include <QProcess>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class ReplaceAudioDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceAudioDialog(QWidget* parent = nullptr);

    static QStringList replaceArguments(const QString& video, const QString& audio,
                                        const QString& output);
    QProcess* process() const { return m_process; }

public slots:
    void on_browseVideoButton_clicked();
    void on_browseAudioButton_clicked();
    void on_browseOutputButton_clicked();
    void on_startButton_clicked();
    void on_stopButton_clicked();
    void onStarted() {}
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onErrorOccurred(QProcess::ProcessError error);
    void onReadyReadStdOut() {}
    void onReadyReadStdErr();

private:
    void setVideo(const QString& path);
    void endRun(const QString& result);

    QLineEdit* videoEdit;
    QLineEdit* audioEdit;
    QLineEdit* outputEdit;
    QPushButton* startButton;
    QPushButton* stopButton;
    QLabel* progressLabel;
    QPlainTextEdit* processOutputEdit;
    QProcess* m_process;
};
