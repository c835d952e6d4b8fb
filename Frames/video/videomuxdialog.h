#pragma once
// Puts one video, audio files with their own offsets and (for Matroska) subtitles into one file
// by stream copy. A raw H.265 stream is first wrapped into fragmented MP4 by a second ffmpeg
// that feeds the first through a pipe.

#include "media/ffmpegwork.h"

#include <QDialog>
#include <QProcess>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class VideoMuxDialog : public QDialog {
    Q_OBJECT
public:
    enum ItemRole { PathRole = 5000, OffsetRole = 5001 };

    explicit VideoMuxDialog(QWidget* parent = nullptr);
    ~VideoMuxDialog() override;

    void setVideoFile(const QString& path);
    void addAudioFile(const QString& path);
    void addSubtitleFile(const QString& path);
    // The arguments of the run that writes the output; in the piped form its input 0 is the pipe.
    QStringList muxArguments() const;
    // The first run of the piped form: the raw stream as fragmented MP4 on standard output.
    static QStringList pipeSourceArguments(const QString& video);
    bool isPiped() const;
    bool isRunning() const;

private slots:
    void on_mkvRadio_toggled(bool checked);
    void on_mp4Radio_toggled(bool checked);
    void on_browseVideoButton_clicked();
    void on_addAudioButton_clicked();
    void on_setAudioOffsetButton_clicked();
    void on_removeAudioButton_clicked();
    void on_clearAudioButton_clicked();
    void on_addSubtitleButton_clicked();
    void on_removeSubtitleButton_clicked();
    void on_clearSubtitleButton_clicked();
    void on_browseOutputButton_clicked();
    void on_startMuxButton_clicked();
    void on_stopButton_clicked();
    void onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString& content);
    void onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onErrorOccurred(QProcess::ProcessError error);

private:
    void buildForm();
    void setAudioText(QListWidgetItem* item);
    void appendLog(const QString& text);
    void startPiped();
    void onPipeFinished();
    void onDropped(const QString& path);

    QRadioButton* m_mkvRadio;
    QRadioButton* m_mp4Radio;
    QLineEdit* m_videoEdit;
    QListWidget* m_audioList;
    QListWidget* m_subtitleList;
    QLineEdit* m_outputEdit;
    QPlainTextEdit* m_outputInfoEdit;
    FFmpegWork* m_work;
    QProcess* m_pipeSource;
    QProcess* m_pipeSink;
    bool m_pipeFailed = false;
    bool m_pipeRunning = false;
};
