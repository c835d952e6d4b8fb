/*
 * Runs the queue on a pool of FFmpegWork runners. The works map ties each runner to the index of
 * its task, or to -1 when idle, and currentTask moves through the queue. Starting copies the form
 * into templateParams, resets the rows and feeds the idle runners; startNextTask builds each job
 * from the task and the template through taskJob. A finish signal records the result, frees the
 * runner and moves currentTask on, until the last busy runner finds no task left and calls
 * finishRun. During a stop the finish handler hands out nothing more.
 */
#include "Frames/video/compressionqueuedialog.h"
#include "ui_compressionqueuedialog.h"

#include "Frames/video/adsettingdialog.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "document/subctx_srtoptions.h"
#include "media/mediatool.h"
#include "project/subtitlemakehelper.h"
#include "widgets/common_boxes.h"
#include "widgets/common_confirm.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTime>

namespace {

const QColor commandColour(QStringLiteral("#eeee88"));
const QColor successColour(QStringLiteral("#88ff88"));
const QColor failureColour(QStringLiteral("#ff8888"));

int editNumber(const QLineEdit* edit)
{
    // Text that is not a whole number gives 0.
    return edit->text().trimmed().toInt();
}

bool isNvencEncoder(const QString& encoder)
{
    return encoder == QLatin1String("h264_nvenc") || encoder == QLatin1String("hevc_nvenc");
}

} // namespace

// A runner holds its task from the moment it takes it until it finishes, through the volume
// pre-pass and the probes, when no process of its own may be running.
bool CompressionQueueDialog::isRunning() const
{
    for (auto work = works.cbegin(); work != works.cend(); ++work) {
        if (work.key()->isRunning() || work.value() >= 0)
            return true;
    }
    return false;
}

// A runner counts as idle by its map entry alone, the same test startNextTask uses to pick one.
bool CompressionQueueDialog::hasIdleWork() const
{
    return std::any_of(works.cbegin(), works.cend(), [](int task) { return task < 0; });
}

// Refuses while a runner holds a task, so the shrinking loop removes idle ones only.
bool CompressionQueueDialog::setWorkCount(int count)
{
    if (isRunning())
        return false;
    while (works.size() < count) {
        auto* work = new FFmpegWork(this);
        connect(work, &FFmpegWork::started, this, &CompressionQueueDialog::onFFmpegWorkStarted);
        connect(work, &FFmpegWork::finished, this, &CompressionQueueDialog::onFFmpegWorkFinished);
        connect(work, &FFmpegWork::outputed, this, &CompressionQueueDialog::onFFmpegWorkOutputed);
        works.insert(work, -1);
    }
    // The count >= 0 test is for a negative count: the size would stay above it even at 0, and
    // firstKey() needs a non-empty map. A count of 0, as from text that is no number, empties the
    // pool.
    while (works.size() > count && count >= 0) {
        FFmpegWork* work = works.firstKey();
        works.remove(work);
        work->deleteLater();
    }
    return true;
}

void CompressionQueueDialog::on_taskNumberCombo_currentIndexChanged(int)
{
    setWorkCount(ui->taskNumberCombo->currentText().toInt());
}

void CompressionQueueDialog::stopAll()
{
    for (auto work = works.cbegin(); work != works.cend(); ++work) {
        // The same test as in isRunning, so a runner that has taken a task but has no process yet
        // is told to stop as well.
        if (work.key()->isRunning() || work.value() >= 0)
            work.key()->stop();
    }
}

// Returns false after telling the user which pair of fields is incomplete. templateParams may then
// be partly updated, since values are written as the checks go on.
bool CompressionQueueDialog::writeTemplate()
{
    const QPair<QAbstractButton*, int> modes[] = {{ui->abrRadio, FFmpegContext::Abr},
                                                  {ui->gpuRadio, FFmpegContext::Hwaccel},
                                                  {ui->crfRadio, FFmpegContext::Crf},
                                                  {ui->twoPassRadio, FFmpegContext::TwoPass},
                                                  {ui->GPU2PassRadio, FFmpegContext::Gpu2Pass}};
    for (const auto& mode : modes) {
        if (mode.first->isChecked())
            templateParams.rateMode = mode.second;
    }
    // In the other modes crf keeps its earlier value.
    if (templateParams.rateMode == FFmpegContext::Crf)
        templateParams.crf = ui->crfSpin->value();
    // With the box checked the stored rates stay as they are, and taskJob takes those of the
    // source instead.
    if (!ui->keepBitrateCheck->isChecked()) {
        if (ui->videoBitrateEdit->text().trimmed().isEmpty() || ui->audioBitrateEdit->text().trimmed().isEmpty()) {
            Common::informationBox(tr("Please set video bit rate and audio bit rate!"), tr("OK"), this);
            return false;
        }
        // The fields count in units of 1024: an entry of 2000 is stored as 2048000.
        templateParams.videoBitrate = editNumber(ui->videoBitrateEdit) * 1024;
        templateParams.audioBitrate = editNumber(ui->audioBitrateEdit) * 1024;
    }
    if (!ui->keepResolutionCheck->isChecked()) {
        if (ui->videoWidthEdit->text().trimmed().isEmpty() || ui->videoHeightEdit->text().trimmed().isEmpty()) {
            Common::informationBox(tr("Please set video width and height!"), tr("OK"), this);
            return false;
        }
        templateParams.width = editNumber(ui->videoWidthEdit);
        templateParams.height = editNumber(ui->videoHeightEdit);
    }
    // first() needs a non-empty list, so templateParams must hold at least one watermark by now.
    templateParams.watermarks.first().enabled = ui->watermarkCheck->isChecked();
    templateParams.useAvs = ui->useAvsCheck->isChecked();
    templateParams.adEnabled = ui->adCheck->isChecked();
    if (templateParams.adEnabled)
        templateParams.ad = adSettingDialog->adParams();
    return true;
}

void CompressionQueueDialog::on_startCompressButton_clicked()
{
    if (isRunning())
        return;
    // The labels are themselves the counters that addToLabel raises, so they go back to zero
    // before a task can finish.
    ui->finishedLabel->setText(QStringLiteral("0"));
    ui->failedLabel->setText(QStringLiteral("0"));
    if (!writeTemplate())
        return;
    ui->outputInfoEdit->clear();
    appendOutput(tr("Start compressing..."));
    setSummaryHidden(tasks.isEmpty());
    // Every row goes back to Ready, so tasks completed in an earlier run are compressed again.
    for (int row = 0; row < tasks.size(); ++row)
        setTaskState(row, Ready);
    // An empty queue starts no runner and so never gets to finishRun, which would enable the box
    // again.
    if (!tasks.isEmpty())
        ui->taskNumberCombo->setEnabled(false);
    // A runner that cannot launch finishes at once and takes the next task itself, so the
    // index moves on from wherever that left it.
    currentTask = -1;
    // With two runners and five tasks this normally hands out 0 and 1 and ends because no runner
    // is idle; the finish handler hands out the rest.
    while (currentTask + 1 < tasks.size() && hasIdleWork()) {
        ++currentTask;
        startNextTask();
    }
}

void CompressionQueueDialog::prepareSubtitles(FFmpegContext::Params& job) const
{
    // Works on a copy, so the fixed 1280 by 720 script size replaces such entries for this job
    // without touching srtMeta.
    QVariantMap style = srtMeta;
    style.insert(QStringLiteral("PlayResX"), QStringLiteral("1280"));
    style.insert(QStringLiteral("PlayResY"), QStringLiteral("720"));
    for (auto& input : job.inputs) {
        if (input.second.isEmpty())
            continue;
        QString clause;
        QString key;
        if (Common::isSrtFile(input.second)) {
            clause = SubCtx::forceStyleArgument(style);
            key = input.second;
        } else {
            // clause goes in empty, so only what makeStyledSubtitle writes into it can take such a
            // file past the check below; otherwise just the new path is used.
            input.second = SubtitleMakeHelper::makeStyledSubtitle(input.second, clause, true);
            key = input.second;
        }
        if (clause.isEmpty())
            continue;
        // With useAvs the style goes into a generated ASS file. Otherwise the clause is stored
        // under the subtitle's path, so each input can have its own.
        if (job.useAvs)
            input.second = SubtitleMakeHelper::makeTemplateAss(input.second, QSize(1280, 720), true, style);
        else
            job.forceStyles.insert(key, clause);
    }
}

// Applies the chosen codec only if the container behind the output suffix allows it; otherwise, or
// for an unknown suffix, the codec already in the job stays.
void CompressionQueueDialog::pickVideoCodec(FFmpegContext::Params& job) const
{
    const int id = ui->videoCodecCombo->currentData().toInt();
    const QString suffix = QFileInfo(job.output).suffix().toLower();
    for (int container : FFmpegContext::containerIds()) {
        if (FFmpegContext::containerSuffix(container) != suffix)
            continue;
        if (FFmpegContext::containerCodecs(container).first.contains(id))
            job.videoCodecId = id;
        return;
    }
}

// Starts from the task's own parameters, which keeps its video and output paths, and overlays the
// template. The last two calls need the job this far: pickVideoCodec reads job.output, and
// prepareSubtitles reads job.useAvs.
FFmpegContext::Params CompressionQueueDialog::taskJob(int index) const
{
    FFmpegContext::Params job = tasks.at(index).params;
    job.rateMode = templateParams.rateMode;
    job.crf = templateParams.crf;
    job.pass = templateParams.pass;
    // value(0) yields an empty pair for an empty list. Only the first input is measured; its rates
    // and size stand for the whole job when the keep boxes are checked.
    const FFmpegContext::MediaInfo info = MediaTool::mediaInfo(job.inputs.value(0).first);
    if (ui->keepBitrateCheck->isChecked()) {
        job.videoBitrate = info.value(MediaTool::VideoBitRate).toInt();
        job.audioBitrate = info.value(MediaTool::AudioBitRate).toInt();
    } else {
        job.videoBitrate = templateParams.videoBitrate;
        job.audioBitrate = templateParams.audioBitrate;
    }
    if (ui->keepResolutionCheck->isChecked()) {
        job.width = info.value(MediaTool::DisplayWidth).toInt();
        job.height = info.value(MediaTool::DisplayHeight).toInt();
    } else {
        job.width = templateParams.width;
        job.height = templateParams.height;
    }
    job.watermarks = templateParams.watermarks;
    job.useAvs = templateParams.useAvs;
    const bool hardware = job.rateMode == FFmpegContext::Hwaccel || job.rateMode == FFmpegContext::Gpu2Pass;
    if (job.useAvs) {
        // A fresh name per job keeps parallel runners from sharing a script.
        job.avsScriptPath = Common::avsCachePath() + QLatin1Char('/') + Common::createUuid() + QStringLiteral(".avs");
    } else if (hardware && isNvencEncoder(FFmpegWork::hardwareEncoder(ui->videoCodecCombo->currentData().toInt()))) {
        // The cuvid decoders exist only beside an NVENC encoder.
        const QString codec = info.value(MediaTool::VideoCodec).toString();
        if (codec == QLatin1String("h264"))
            job.hwDecodeArgs = QStringList{QStringLiteral("-c:v"), QStringLiteral("h264_cuvid")};
        else if (codec == QLatin1String("hevc"))
            job.hwDecodeArgs = QStringList{QStringLiteral("-c:v"), QStringLiteral("hevc_cuvid")};
    }
    job.adEnabled = templateParams.adEnabled;
    job.ad = templateParams.ad;
    job.extraArgs = templateParams.extraArgs;
    job.volume = templateParams.volume;
    pickVideoCodec(job);
    prepareSubtitles(job);
    return job;
}

void CompressionQueueDialog::startNextTask()
{
    // The test is >= because each finish adds one: with five tasks and two runners the index
    // reaches 5 and then 6. The first of these finds the other runner busy and returns; the second
    // ends the run.
    if (currentTask >= tasks.size()) {
        if (!isRunning())
            finishRun();
        return;
    }
    if (currentTask < 0)
        return;
    FFmpegWork* idle = nullptr;
    for (auto work = works.cbegin(); work != works.cend() && !idle; ++work) {
        if (work.value() < 0)
            idle = work.key();
    }
    if (!idle)
        return;
    // The probes below process events, so another runner may finish and start the next task
    // meanwhile: this runner and this index are taken first.
    const int index = currentTask;
    works[idle] = index;
    const FFmpegContext::Params job = taskJob(index);
    idle->setParams(job);
    idle->start();
    if (QTableWidgetItem* item = ui->taskTable->item(index, 0))
        ui->taskTable->scrollToItem(item);
}

void CompressionQueueDialog::finishRun()
{
    if (ui->shutdownCheck->isChecked()) {
        Common::confirmAndRun(tr("Compression queue is completed, and the machine is about to shut down"), tr("Ok"),
                              tr("Cancle"), 60, [] {
                                  // quit() only tells the event loop to end and returns, so the
                                  // shutdown call is still reached.
                                  QCoreApplication::quit();
                                  Common::shutdownComputer();
                              });
    }
    ui->msgLabel->clear();
    ui->taskNumberCombo->setEnabled(true);
    QStringList failed;
    // Only Error counts; stopped tasks are left out. The numbers start at 1, so indexes 0 and 3
    // are reported as 1 and 4.
    for (int i = 0; i < tasks.size(); ++i) {
        if (tasks.at(i).state == Error)
            failed << QString::number(i + 1);
    }
    if (!failed.isEmpty())
        Common::informationBox(tr("Suppression completed, task %1 Failed").arg(failed.join(tr(" "))), tr("OK"), this);
}

void CompressionQueueDialog::setTaskState(int index, TaskState state)
{
    // Ignoring an index out of range lets onFFmpegWorkStarted pass on the -1 it gets for an
    // unknown runner.
    if (index < 0 || index >= tasks.size())
        return;
    tasks[index].state = state;
    refreshRowState(index);
}

void CompressionQueueDialog::addToLabel(QLabel* label)
{
    label->setText(QString::number(label->text().toInt() + 1));
}

void CompressionQueueDialog::onFFmpegWorkStarted()
{
    auto* work = qobject_cast<FFmpegWork*>(sender());
    setTaskState(works.value(work, -1), Compressing);
}

void CompressionQueueDialog::onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString& content)
{
    auto* work = qobject_cast<FFmpegWork*>(sender());
    // Output that arrives once the runner is idle again has no row to go to and is dropped.
    const int task = works.value(work, -1);
    if (task < 0)
        return;
    appendOutput(tr("Task %1").arg(task + 1) + QStringLiteral(" : ") + content,
                 type == FFmpegWork::CommandLine ? commandColour : QColor());
    // percent() is a fraction, and the cast cuts off the decimals: 0.427 is shown as 42.
    QString progress = tr("Percent: %1%, cost: %2, remain: %3")
                           .arg(int(work->percent() * 100))
                           .arg(work->elapsedTime().time().toString(QStringLiteral("hh:mm:ss")),
                                work->remainingTime().time().toString(QStringLiteral("hh:mm:ss")));
    const FFmpegContext::Params params = work->params();
    // Both two-pass modes count their passes from 0; the other modes show no pass.
    if (params.rateMode == FFmpegContext::TwoPass || params.rateMode == FFmpegContext::Gpu2Pass) {
        if (params.pass == 0)
            progress.prepend(tr("Pass one") + QLatin1Char(' '));
        else if (params.pass == 1)
            progress.prepend(tr("Pass two") + QLatin1Char(' '));
    }
    setRowProgressText(task, progress);
}

void CompressionQueueDialog::onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    auto* work = qobject_cast<FFmpegWork*>(sender());
    const int task = works.value(work, -1);
    if (task < 0)
        return;
    // Tested before stopping, so a task that ends well during a stop still counts as completed.
    // The exit code is meaningful only after a normal exit, hence both conditions.
    if (exitCode == 0 && exitStatus == QProcess::NormalExit) {
        appendOutput(tr("Task %1").arg(task + 1) + tr("Compress completed."), successColour);
        setTaskState(task, Completed);
        addToLabel(ui->finishedLabel);
    } else if (stopping) {
        appendOutput(tr("Task %1").arg(task + 1) + tr("Stopped."), failureColour);
        setTaskState(task, Stopped);
    } else {
        appendOutput(tr("Task %1").arg(task + 1) + tr("Compress error."), failureColour);
        setTaskState(task, Error);
        addToLabel(ui->failedLabel);
    }
    if (ui->taskNumberCombo->currentText() == QLatin1String("1"))
        ui->msgLabel->clear();
    // Freed before the calls below: isRunning would otherwise still see this runner as busy, and
    // startNextTask would not find it idle.
    works[work] = -1;
    // No new task is taken during a stop; the last runner to finish clears the flag for the next
    // start.
    if (stopping) {
        if (!isRunning())
            stopping = false;
        return;
    }
    ++currentTask;
    startNextTask();
}

void CompressionQueueDialog::on_stopCompressButton_clicked()
{
    if (!isRunning())
        return;
    if (!Common::questionBox(tr("Want to stop?"), this))
        return;
    // Set before stopAll, so that a finish signalled from within stop() is already treated as
    // stopped and starts nothing new.
    stopping = true;
    stopAll();
    // A stopped run returns before it gets to finishRun, so the box is enabled here.
    ui->taskNumberCombo->setEnabled(true);
}
