#pragma once
// Makes a video from an audio file and a subtitle file: a plain or fully transparent background
// of a chosen size and colour, the subtitles burnt in, the audio as its sound. Either input may
// be left out.

#include <QDialog>
#include <QProcess>
#include <QStringList>

#include "media/ffmpegwork.h"

class ColorButton;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

class AudioCompressDialog : public QDialog {
    Q_OBJECT
public:
    explicit AudioCompressDialog(QWidget* parent = nullptr);

    // The lavfi colour source: "color=c=#rrggbb[@0.0]:s=WxH[,format=rgba]".
    static QString colorSource(const QColor& color, int width, int height, bool transparent);
    // The latest start or end of the file's lines in seconds, six significant digits; empty
    // when the file has no line.
    static QString subtitleSpanSeconds(const QString& subtitlePath);
    // The sound's length in seconds, six significant digits; empty when unknown.
    static QString audioSeconds(const QString& audioPath);
    FFmpegWork* work() const { return ffmpegWork; }

public slots:
    void on_audioFileEdit_textChanged(const QString& text);
    void on_audioBrowseButton_clicked();
    void on_subtitleBrowseButton_clicked();
    void on_outputFileBrowseButton_clicked();
    void on_startCompressButton_clicked();
    void on_stopCompressButton_clicked();
    void onFFmpegWorkStarted() {}
    void onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString& text);
    void onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void toast(const QString& text);
    // False with a toast when the subtitle cannot be prepared.
    bool appendSubtitleFilter(const QString& subtitle, bool transparent, QStringList& arguments);

    QLineEdit* audioFileEdit;
    QLineEdit* subtitleFileEdit;
    QLineEdit* outputFileEdit;
    QSpinBox* videoWidthSpin;
    QSpinBox* videoHeightSpin;
    ColorButton* videoBgColorButton;
    QCheckBox* transparentBgCheck;
    QPlainTextEdit* outputInfoEdit;
    FFmpegWork* ffmpegWork;
    // From the start until the job's end, including the moments before the process runs.
    bool jobActive = false;
};
