#include "Frames/linedialogs/generateblankvideoprogressdialog.h"

#include "media/generateblankvideo.h"

#include <QDebug>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kCancelButtonWidth = 100;

} // namespace

GenerateBlankVideoProgressDialog::GenerateBlankVideoProgressDialog(QObject* job, QWidget* parent)
    : ToolProgressDialog(tr("A blank video is being created, please wait"), tr("Cancel"),
                         kCancelButtonWidth, parent),
      m_job(qobject_cast<GenerateBlankVideo*>(job))
{
    setObjectName(QStringLiteral("GenerateBlankVideoProgressDialog"));
    setWindowTitle(tr("Blank Video"));
    connect(cancelButton(), &QPushButton::clicked, this,
            &GenerateBlankVideoProgressDialog::onCancel);
    if (!m_job)
        return;
    connect(m_job, &GenerateBlankVideo::finished, this, &GenerateBlankVideoProgressDialog::onFinished);
    connect(m_job, &GenerateBlankVideo::progressed, this,
            &GenerateBlankVideoProgressDialog::onProgressed);
    m_job->start();
}

void GenerateBlankVideoProgressDialog::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // The job reports a run that could not start, or that was killed, as a crash.
    if (exitStatus == QProcess::NormalExit && exitCode == 0) {
        m_result = 1;
        accept();
        return;
    }
    qWarning().noquote() << "The blank video was not made: ffmpeg ended with code" << exitCode
                         << (exitStatus == QProcess::CrashExit ? "(crash or no start)" : "");
    reject();
}

void GenerateBlankVideoProgressDialog::onProgressed(float progress)
{
    progressBar()->setValue(std::clamp(int(progress * 100), 0, 100));
}

void GenerateBlankVideoProgressDialog::onCancel()
{
    if (m_job) {
        m_job->disconnect(this);
        m_job->kill();
    }
    reject();
}
