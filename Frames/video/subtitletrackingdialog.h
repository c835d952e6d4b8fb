#pragma once
// Moves a project timed on a video before editing onto the edited video: extracts both videos'
// sound, runs the tracking worker on a thread of its own and saves the moved project.

#include <QDialog>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

class MediaTaskTerminater;
class QDropEvent;
class QThread;
class SubMatch;

namespace Ui {
class SubtitleTrackingDialog;
}

class SubtitleTrackingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SubtitleTrackingDialog(QWidget* parent = nullptr);
    ~SubtitleTrackingDialog() override;

signals:
    void stopSubmatch();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_browseVideoBeforeButton_clicked();
    void on_browseVideoAfterButton_clicked();
    void on_browseProjectButton_clicked();
    void on_findStartButton_clicked();
    void on_stopButton_clicked();
    void on_saveButton_clicked();

private:
    enum class Notice { Normal, Error };

    bool checkInput(const QString& name, const QString& path);
    bool extractAudio(const QString& videoPath, int sampleRate, QString& outPath, const QString& tag);
    int startTracking();
    void setNotice(Notice kind, const QString& text);
    void saveResult(const QString& text);
    void browse(class QLineEdit* field, const char* filterKey);
    void onProcessing(int stage, int current, int total);
    void onFinished(const QString& projectText);
    void onStopped();
    void onDrop(QDropEvent* event);
    // Waits for the run's thread, then lets the worker and the samples it holds go.
    void endRun();
    void removeTemporaryFiles();

    Ui::SubtitleTrackingDialog* ui;
    QSharedPointer<MediaTaskTerminater> m_terminater;
    bool m_stopFlag = false;
    QString m_resultText;
    QPointer<SubMatch> m_worker;
    QPointer<QThread> m_thread;
    QStringList m_temporaryFiles;
};
