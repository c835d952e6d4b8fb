#pragma once
// Remuxes a Matroska video into an MP4 beside it: the video stream copied, the audio made AAC.
// Only a file whose probed container is Matroska is converted.

#include <QDialog>
#include <QProcess>
#include <QStringList>

#include "media/ffmpegwork.h"

class QLineEdit;
class QPlainTextEdit;

class MkvToMp4Dialog : public QDialog {
    Q_OBJECT
public:
    explicit MkvToMp4Dialog(QWidget* parent = nullptr);

    // "<folder>/<complete base name>_mp4.mp4", absolute, with forward slashes.
    static QString outputPath(const QString& input);
    static QStringList convertArguments(const QString& input, const QString& output);
    FFmpegWork* work() const { return ffmpegWork; }
    bool isMkvFile() const { return isMkv; }
    void chooseFile(const QString& path);

public slots:
    void on_browseButton_clicked();
    void on_convertButton_clicked();
    void on_stopConvertButton_clicked();
    void onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString& text);
    void onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void onProbed(const QString& json);

    QLineEdit* fileEdit;
    QPlainTextEdit* outputEdit;
    FFmpegWork* ffmpegWork;
    bool isMkv = false;
    // From the start until the job's end, including the moments before the process runs.
    bool jobActive = false;
};
