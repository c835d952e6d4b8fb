/*
 * Looks for the places of a project's subtitles in an edited video by comparing its sound with
 * that of the unedited one. A start click checks the paths, then startTracking extracts both sound
 * tracks with ffmpeg, one after the other, and gives them to a SubMatch worker on its own thread.
 * The worker's signals lead back to onProcessing, onFinished and onStopped. While a run lasts,
 * findStartButton is disabled, and on_stopButton_clicked relies on that. Extracted files are
 * listed in m_temporaryFiles and are removed only after endRun has waited for any worker thread.
 */
#include "Frames/video/subtitletrackingdialog.h"
#include "ui_subtitletrackingdialog.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/mediatask.h"
#include "core/mediataskterminater.h"
#include "media/common_mediafiles.h"
#include "media/mediatool.h"
#include "media/submatch.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QThread>
#include <QUrl>
#include <QtDebug>

SubtitleTrackingDialog::SubtitleTrackingDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::SubtitleTrackingDialog)
    , m_terminater(new MediaTaskTerminater)
{
    // The generated setupUi also connects the on_..._clicked slots by object name, which is why no
    // connect calls for them follow.
    ui->setupUi(this);
    for (QPushButton* browse : {ui->browseVideoBeforeButton, ui->browseVideoAfterButton, ui->browseProjectButton})
        Common::showAsFolderButton(browse);
    setAcceptDrops(true);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // Accepts fractions below one, such as "0.25" or ".5", but not "1.0".
    ui->audioThresholdEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^0?[.]\\d+$")), this));
    // Needs a first digit other than 0 and at least one more, so 10 is the smallest complete
    // value.
    ui->maxLengthEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[1-9]\\d+$")), this));
    ui->notifyLabel->show();
    ui->saveButton->hide();
    ui->saveButton->setStyleSheet(QStringLiteral(
        "QPushButton#saveButton  { background:transparent; border:none; color:#3b96ec; }"
        "QPushButton#saveButton:hover{ color:#7598db; }QPushButton#saveButton : pressed{ color:#3598db; }"));
    // The fields hand drops to the dialog, which decides where a path goes.
    for (QLineEdit* field : {ui->videoBeforePathEdit, ui->videoAfterPathEdit, ui->projectPathEdit})
        field->setAcceptDrops(false);
    auto* dropProxy = new DragDropProxy(this);
    dropProxy->setTarget(this);
    connect(dropProxy, &DragDropProxy::dropTriggered, this, &SubtitleTrackingDialog::onDrop);
}

// The stop request has to come before endRun, which would otherwise block until the whole search
// is done. The temporary files go once the thread that uses them has ended.
SubtitleTrackingDialog::~SubtitleTrackingDialog()
{
    if (m_worker)
        m_worker->requestStop();
    endRun();
    removeTemporaryFiles();
    delete ui;
}

// Asks the run to stop first and then waits for the thread, so closing may take as long as the
// worker needs to notice the request.
void SubtitleTrackingDialog::closeEvent(QCloseEvent* event)
{
    on_stopButton_clicked();
    endRun();
    QDialog::closeEvent(event);
}

void SubtitleTrackingDialog::browse(QLineEdit* field, const char* filterKey)
{
    // Opens in the folder of the path the field already holds.
    const QString chosen = Common::getOpenFileName(
        this, tr("video file"), QFileInfo(field->text().trimmed()).absolutePath(),
        QCoreApplication::translate("Application", filterKey));
    if (!chosen.isEmpty())
        field->setText(chosen);
}

void SubtitleTrackingDialog::on_browseVideoBeforeButton_clicked()
{
    browse(ui->videoBeforePathEdit, "VideoFileFilter");
}

void SubtitleTrackingDialog::on_browseVideoAfterButton_clicked()
{
    browse(ui->videoAfterPathEdit, "VideoFileFilter");
}

void SubtitleTrackingDialog::on_browseProjectButton_clicked()
{
    browse(ui->projectPathEdit, "ZvumlFileFilter");
}

bool SubtitleTrackingDialog::checkInput(const QString& name, const QString& path)
{
    if (path.isEmpty()) {
        Common::informationBox(tr("Please select %1 before searching").arg(name), tr("OK"), this);
        return false;
    }
    if (!QFileInfo::exists(path)) {
        Common::informationBox(tr("%1 %2 does not exist").arg(name, path), tr("OK"), this);
        return false;
    }
    return true;
}

void SubtitleTrackingDialog::on_findStartButton_clicked()
{
    const QString before = ui->videoBeforePathEdit->text().trimmed();
    const QString after = ui->videoAfterPathEdit->text().trimmed();
    // The checks stop at the first one that fails, so the user gets one message at a time.
    if (!checkInput(tr("Video before editing"), before) || !checkInput(tr("Edit post video"), after)
        || !checkInput(tr("Subtitle project file"), ui->projectPathEdit->text().trimmed()))
        return;
    if (before == after) {
        Common::informationBox(tr("The selected pre and post clip videos are the same"), tr("OK"), this);
        return;
    }
    // Has to come before startTracking, which handles events while ffmpeg runs: a Stop click
    // arriving then is obeyed only if this button is disabled, and a second start is kept out.
    ui->findStartButton->setEnabled(false);
    m_resultText.clear();
    ui->saveButton->hide();
    ui->notifyLabel->show();
    ui->notifyLabel->setText(QString());
    const int code = startTracking();
    // A stopped extraction also gives a code other than 0, so the flag is tested first to tell a
    // stop from a failure.
    if (m_stopFlag) {
        setNotice(Notice::Error, tr("Find Terminated"));
        ui->findStartButton->setEnabled(true);
        removeTemporaryFiles();
    } else if (code != 0) {
        setNotice(Notice::Error, tr("Find failure"));
        ui->findStartButton->setEnabled(true);
        removeTemporaryFiles();
    } else {
        // Code 0 means that the worker has started, not that it is done. The button stays disabled
        // and the temporary files stay in place until onFinished or onStopped; this call only
        // shows the first stage as 0/0 until the worker reports.
        onProcessing(0, 0, 0);
    }
    m_stopFlag = false;
}

// Returns 0 once the worker thread is started, -1 when the sound of the first video can't be
// extracted and -2 for the second. Only the video before editing gets the project, since the
// subtitles are timed to it.
int SubtitleTrackingDialog::startTracking()
{
    SubMatchVideoInfo before(ui->videoBeforePathEdit->text().trimmed());
    before.prepareAudio();
    QString beforeAudio;
    if (!extractAudio(before.videoPath(), before.sampleRate(), beforeAudio, QStringLiteral("old_audio")))
        return -1;
    SubMatchVideoInfo after(ui->videoAfterPathEdit->text().trimmed());
    after.prepareAudio();
    QString afterAudio;
    if (!extractAudio(after.videoPath(), after.sampleRate(), afterAudio, QStringLiteral("new_audio")))
        return -2;
    before.setAudioPath(beforeAudio);
    before.setProjectPath(ui->projectPathEdit->text().trimmed());
    after.setAudioPath(afterAudio);

    const QString lengthText = ui->maxLengthEdit->text();
    const QString thresholdText = ui->audioThresholdEdit->text();
    // An empty field falls back to its placeholder, so the placeholders in the form must be plain
    // numbers; other text would be read as 0.
    const int maxLength = (lengthText.isEmpty() ? ui->maxLengthEdit->placeholderText() : lengthText).toInt();
    const float threshold =
        (thresholdText.isEmpty() ? ui->audioThresholdEdit->placeholderText() : thresholdText).toFloat();

    // Created without a parent, because Qt refuses to move an object that has one to another
    // thread.
    m_worker = new SubMatch(before, after);
    m_worker->setMaxMatchLength(maxLength);
    m_worker->setAudioThreshold(threshold);
    m_thread = new QThread;
    m_worker->moveToThread(m_thread);
    // Both go once the thread has ended, and with the worker the samples of both videos.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    // The worker now belongs to the new thread, so doStart runs there, while its signals to the
    // dialog are queued and handled on the dialog's thread, where widgets may be used.
    connect(m_thread, &QThread::started, m_worker, &SubMatch::doStart);
    connect(m_worker, &SubMatch::subMatchProcessing, this, &SubtitleTrackingDialog::onProcessing);
    connect(m_worker, &SubMatch::subMatchFinish, this, &SubtitleTrackingDialog::onFinished);
    connect(m_worker, &SubMatch::subMatchStoped, this, &SubtitleTrackingDialog::onStopped);
    // The run is busy on its thread; the flag it reads is atomic, so the request goes to it at once.
    connect(this, &SubtitleTrackingDialog::stopSubmatch, m_worker, &SubMatch::doStop, Qt::DirectConnection);
    m_thread->start(QThread::InheritPriority);
    return 0;
}

// Writes the sound of a video to a temporary file at the given sample rate and returns only when
// ffmpeg has ended or was stopped. outPath is set on success alone. The tag tells the files of the
// two videos apart.
bool SubtitleTrackingDialog::extractAudio(const QString& videoPath, int sampleRate, QString& outPath,
                                          const QString& tag)
{
    if (videoPath.isEmpty()) {
        qDebug().noquote() << tr("Failed to detach audio. The input file is incorrect!");
        return false;
    }
    QDir().mkpath(Common::tempPath());
    const QString output = QDir::toNativeSeparators(Common::tempPath() + QStringLiteral("/temp_subMatch_") + tag
                                                    + Common::timestampId() + QStringLiteral(".flac"));
    // The format is set by -f wav, so the file holds WAV data although its name ends in .flac.
    const QStringList arguments{QStringLiteral("-i"),  videoPath, QStringLiteral("-f"),
                                QStringLiteral("wav"), QStringLiteral("-ar"), QString::number(sampleRate),
                                QStringLiteral("-y"),  output};
    // Listed before ffmpeg runs, so that a partial file from a failed or stopped extraction is
    // removed too.
    m_temporaryFiles << output;
    MediaTool tool;
    // Lets a Stop click reach this ffmpeg run. The tool is local, so the connection ends with this
    // method.
    connect(m_terminater.data(), &MediaTaskTerminater::terminate, &tool, &MediaTool::stop);
    qDebug().noquote() << QCoreApplication::applicationDirPath() + QStringLiteral("/ffmpeg ")
                              + arguments.join(QLatin1Char(' '));
    // Starts as a failure, so a run that ends without delivering a code isn't taken for a success.
    int exitCode = -1;
    MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            // The loop is the context of the connection, so the lambda can't run after the loop it
            // refers to is gone.
            connect(&tool, &MediaTool::completed, &loop, [&loop, terminater](int code) {
                terminater->exitWithCode(code);
                loop.exit(code);
            });
            tool.setArguments(arguments);
            tool.start();
        },
        -1, &exitCode, m_terminater);
    // Comes before the test of the code: a stop counts even if ffmpeg ended with 0, and it isn't
    // logged as a failure.
    if (m_stopFlag)
        return false;
    if (exitCode != 0) {
        qDebug().noquote() << tr("Failed to detach audio.");
        return false;
    }
    outPath = output;
    return true;
}

void SubtitleTrackingDialog::onProcessing(int stage, int current, int total)
{
    // The order must match the stage numbers. QT_TR_NOOP only marks the texts for translation;
    // tr() looks them up when shown. Stage 2 with 3 of 10 gives "Finding clip point 3/10".
    static const char* const kTexts[] = {
        QT_TR_NOOP("Calculating characteristics of video before clipping %1/%2"),
        QT_TR_NOOP("Calculating the characteristics of the video after clipping %1/%2"),
        QT_TR_NOOP("Finding clip point %1/%2")};
    // Keeps the index inside the three texts; other stages leave the notice unchanged.
    if (stage < 0 || stage > 2)
        return;
    setNotice(Notice::Normal, tr(kTexts[stage]).arg(current).arg(total));
}

void SubtitleTrackingDialog::onFinished(const QString& projectText)
{
    // Read before endRun, because the worker is deleted once its thread has ended.
    const int placed = m_worker ? m_worker->placedLines() : 0;
    endRun();
    removeTemporaryFiles();
    ui->findStartButton->setEnabled(true);
    setNotice(Notice::Normal,
              tr("After searching, %1 subtitles are found. It seems that the axis needs to be punched again")
                  .arg(placed));
    ui->saveButton->show();
    // Kept before the save dialog opens, so that a user who cancels it can still save with the
    // button.
    m_resultText = projectText;
    saveResult(projectText);
}

// m_resultText was emptied at the start and only onFinished fills it, so a stopped run leaves
// nothing to save.
void SubtitleTrackingDialog::onStopped()
{
    ui->findStartButton->setEnabled(true);
    endRun();
    removeTemporaryFiles();
}

void SubtitleTrackingDialog::on_stopButton_clicked()
{
    if (ui->findStartButton->isEnabled())
        return;
    // Set before the signals go out, since extractAudio reads it as soon as its ffmpeg run ends.
    // Both signals are sent because the stop may fall in either phase: terminate reaches the
    // ffmpeg run, stopSubmatch the worker.
    m_stopFlag = true;
    emit m_terminater->terminate();
    emit stopSubmatch();
}

void SubtitleTrackingDialog::on_saveButton_clicked()
{
    if (!m_resultText.isEmpty())
        saveResult(m_resultText);
}

void SubtitleTrackingDialog::saveResult(const QString& text)
{
    const QString path = Common::getSaveFileName(this, QString(), QString(),
                                                 QCoreApplication::translate("Application", "ZvumlFileFilter"));
    if (path.isEmpty())
        return;
    if (!Common::writeTextFile(path, text, QStringLiteral("UTF-8")))
        Common::informationBox(tr("Unable to write %1").arg(path), tr("OK"), this);
}

void SubtitleTrackingDialog::setNotice(Notice kind, const QString& text)
{
    // A normal notice sets an empty style, which takes away the red of an earlier error.
    ui->notifyLabel->setStyleSheet(kind == Notice::Error ? QStringLiteral("QLabel { color:#ed554e }") : QString());
    ui->notifyLabel->setText(text);
}

void SubtitleTrackingDialog::onDrop(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(urls.first().toLocalFile());
    // A project has one possible field and may be dropped anywhere. A video could belong to either
    // of two, so it counts only when dropped right on one of them.
    const QWidget* over = childAt(event->pos());
    if (Common::isProjectFile(path))
        ui->projectPathEdit->setText(path);
    else if (Common::isVideoFile(path) && over == ui->videoBeforePathEdit)
        ui->videoBeforePathEdit->setText(path);
    else if (Common::isVideoFile(path) && over == ui->videoAfterPathEdit)
        ui->videoAfterPathEdit->setText(path);
}

// quit() takes effect only when the worker returns to its thread's event loop, and wait() blocks
// the dialog until then. A caller that wants to cut a search short has to request the stop first.
void SubtitleTrackingDialog::endRun()
{
    if (!m_thread)
        return;
    m_thread->quit();
    m_thread->wait();
}

void SubtitleTrackingDialog::removeTemporaryFiles()
{
    // A listed file may never have been written; remove() then just returns false, and the list is
    // emptied all the same.
    for (const QString& path : qAsConst(m_temporaryFiles))
        QFile::remove(path);
    m_temporaryFiles.clear();
}
