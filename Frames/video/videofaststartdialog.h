#pragma once
// Rewrites a batch of MP4 and MOV files with their index at the front, optionally re-encoded
// with denser key frames so that seeking lands precisely.

#include "media/ffmpegwork.h"

#include <QDialog>
#include <QSet>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class VideoFastStartDialog : public QDialog {
    Q_OBJECT
public:
    explicit VideoFastStartDialog(QWidget* parent = nullptr);

    void addFile(const QString& path);
    void addFilesOfFolder(const QString& folder);
    static bool isMp4OrMov(const QString& path);
    static QString outputPath(const QString& entry);
    static QString temporaryVideoPath(const QString& entry);
    static QString temporaryAudioPath(const QString& entry);
    FFmpegWork* job() const { return ffmpegWork; }
    bool isRunning() const { return running; }

private slots:
    void on_addDirButton_clicked();
    void on_addFileButton_clicked();
    void on_removeButton_clicked();
    void on_clearButton_clicked();
    void on_processButton_clicked();
    void on_stopButton_clicked();
    void onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString& content);
    void onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void processNext();
    void startRun(const QStringList& arguments, const QStringList& writes);
    void setBatchControlsEnabled(bool enabled);
    void removeWritten(const QStringList& paths);
    bool precisionMode(const QString& entry) const;

    QListWidget* fileList;
    QComboBox* precisionCmb;
    QPlainTextEdit* outputEdit;
    QLabel* msgLabel;
    QList<QPushButton*> listButtons;
    QPushButton* processButton;

    FFmpegWork* ffmpegWork;
    int currentEntry = -1;
    int step = 0;
    bool running = false;
    // Entries with a failed run in this batch.
    QSet<int> failedEntries;
    // Files this batch's runs have written, the only ones a stop may delete.
    QSet<QString> writtenFiles;
};
