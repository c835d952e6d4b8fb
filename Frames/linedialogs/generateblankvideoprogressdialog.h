#pragma once
// Follows the ffmpeg run that makes a blank video and lets the user cancel it. result is 1 only
// when ffmpeg ended normally with code 0, so the caller never opens a missing or half-written
// video.

#include "Frames/linedialogs/toolprogressdialog.h"

#include <QPointer>
#include <QProcess>

class GenerateBlankVideo;

class GenerateBlankVideoProgressDialog : public ToolProgressDialog {
    Q_OBJECT
public:
    // Starts the job at once; the caller keeps owning it. Without a job it waits for Cancel.
    explicit GenerateBlankVideoProgressDialog(QObject* job, QWidget* parent = nullptr);

    int result() const { return m_result; }

public slots:
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onProgressed(float progress);
    void onCancel();

private:
    QPointer<GenerateBlankVideo> m_job;
    int m_result = 0;
};
