// Opening media and project files, the probe, the segment list and the cut runs.

#include "Frames/video/videocutpage.h"

#include "Frames/linedialogs/loadframeinfoprogressdialog.h"
#include "Frames/video/videotoolcommon.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "document/subctx_time.h"
#include "formats/zvuparser.h"
#include "media/common_audio.h"
#include "media/common_mediafiles.h"
#include "media/cuttask.h"
#include "media/videoframeinfo.h"
#include "player/bakaplayer.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {

QString timeText(const QTime& time, const char* format)
{
    return time.toString(QLatin1String(format));
}

// A decimal bit rate in bits per second as kilobits with "k" (1024 bits to the kilobit).
QString kiloBits(const QJsonValue& value)
{
    // The value has to be a JSON string, as ffprobe writes it: "1536000" becomes 1500 and then
    // "1500k". A missing or non-text value reads as 0 and gives "0k"; the division drops the
    // remainder.
    return QString::number(value.toString().toLongLong() / 1024) + QLatin1Char('k');
}

} // namespace

CutTask* VideoCutPage::currentTask() const
{
    return m_currentTask;
}

void VideoCutPage::openByType(const QString& path)
{
    if (Common::isVideoFile(path) || Common::isAudioFile(path))
        openMedia(path);
    else if (Common::isProjectFile(path))
        openProject(path);
}

void VideoCutPage::on_browseVideoButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("video file"),
                                                 QFileInfo(videoPathEdit->text()).absolutePath(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        openMedia(path);
}

void VideoCutPage::on_browseSubtitleButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("subtitle file"),
                                                 QFileInfo(subtitlePathEdit->text()).absolutePath(),
                                                 Common::fileFilter("ZvumlFileFilter"));
    if (!path.isEmpty())
        openProject(path);
}

void VideoCutPage::on_browseOutputButton_clicked()
{
    const QFileInfo media(videoPathEdit->text());
    const QString start = media.isFile() ? media.absolutePath()
                                         : GlobalSettings::instance()->value(GlobalSettings::UserDataPath);
    const QString folder = Common::getExistingDirectory(
        this, tr("Open Directory"), start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        outputPathEdit->setText(folder);
}

// The project is noted for the next cut even when a media file is already loaded, which then stays
// open. Only a player with nothing loaded takes the video named inside the project, and only if
// that file exists.
void VideoCutPage::openProject(const QString& path)
{
    subtitlePathEdit->setText(path);
    if (videoPlayer->isLoaded())
        return;
    const QString video = ZvuParser::readVideoPath(path);
    if (!video.isEmpty() && QFileInfo(video).isFile())
        openMedia(video);
}

// The probe is only started here; its answer comes later through readProbeResult. The output
// folder is set to the media's own folder on each opening, so a folder picked before is replaced.
void VideoCutPage::openMedia(const QString& path)
{
    videoPlayer->load(QDir::toNativeSeparators(path), QString());
    videoPlayer->showVideoPage();
    videoPathEdit->setText(path);
    outputPathEdit->setText(QFileInfo(path).absolutePath());
    probe(path);
    loadFrameIndex(path);
}

void VideoCutPage::probe(const QString& path)
{
    // Drops the fields of the previous file, so its duration cannot be read as this one's if the
    // new answer has no streams.
    formatFields.clear();
    probedPath = path;
    QPointer<VideoCutPage> page(this);
    Common::ffprobeJsonAsync(path, [page, path](const QString& json) {
        // An answer for a file that is no longer loaded is of no use.
        if (page && page->probedPath == path)
            page->readProbeResult(json);
    });
}

// Text that is no JSON object, or an empty one, leaves the earlier bit rates and duration in
// place. An object without streams clears the bit rates, and after probe() the duration becomes 0.
void VideoCutPage::readProbeResult(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject() || document.object().isEmpty())
        return;
    m_overallBitRate.clear();
    m_videoBitRate.clear();
    m_audioBitRate.clear();
    const QJsonObject format = document.object().value(QStringLiteral("format")).toObject();
    const QJsonArray streams = document.object().value(QStringLiteral("streams")).toArray();
    if (!streams.isEmpty()) {
        m_overallBitRate = kiloBits(format.value(QStringLiteral("bit_rate")));
        for (const QJsonValue& value : streams) {
            const QJsonObject stream = value.toObject();
            const QString type = stream.value(QStringLiteral("codec_type")).toString();
            // With several streams of one type, the last one that states a bit rate wins.
            if (!stream.contains(QStringLiteral("bit_rate")))
                continue;
            if (type == QLatin1String("video"))
                m_videoBitRate = kiloBits(stream.value(QStringLiteral("bit_rate")));
            else if (type == QLatin1String("audio"))
                m_audioBitRate = kiloBits(stream.value(QStringLiteral("bit_rate")));
        }
        formatFields = VideoToolCommon::textMembers(format);
        // The two rates are kept only as a pair. If one is missing both are replaced: video takes
        // the rate of the whole file and audio takes 160k, even when one stream had stated its
        // own.
        if (m_videoBitRate.isEmpty() || m_audioBitRate.isEmpty()) {
            m_videoBitRate = kiloBits(format.value(QStringLiteral("bit_rate")));
            m_audioBitRate = QStringLiteral("160k");
        }
    }
    // ffprobe gives seconds as text, so "12.5" becomes 12500 ms; a missing field reads as 0, which
    // on_divideButton_clicked refuses.
    const double seconds = formatFields.value(QStringLiteral("duration")).toDouble();
    m_duration = int(seconds * 1000);
    videoTotalTimeEdit->setText(QTime(0, 0).addMSecs(m_duration).toString(QStringLiteral("hh:mm:ss,zzz")));
}

// Both a finished index and one with frame errors are kept and shown in the frame field. With
// another result the index is cleared and the field hidden, so no counter is shown for it. A
// player without frame info skips all of this.
void VideoCutPage::loadFrameIndex(const QString& path)
{
    const QSharedPointer<VideoFrameInfo> frameInfo = videoPlayer->frameInfo();
    if (!frameInfo)
        return;
    frameInfo->setVideoFile(QDir::toNativeSeparators(path));
    LoadFrameInfoProgressDialog dialog(frameInfo, this);
    Common::execDialog(&dialog);
    const int result = dialog.loadResult();
    videoPlayer->setCachedPosition(0);
    if (result == LoadFrameInfoProgressDialog::FrameError)
        Common::informationBox(tr("There is an error in your video frame, please use the \"video "
                                  "suppression\" function to re suppress"),
                               tr("OK"), this);
    if (result == LoadFrameInfoProgressDialog::Done || result == LoadFrameInfoProgressDialog::FrameError) {
        videoFrameEdit->setText(frameInfo->frameCounterText());
        videoFrameEdit->show();
        return;
    }
    frameInfo->clear();
    videoFrameEdit->clear();
    videoFrameEdit->hide();
}

void VideoCutPage::on_seekToStartButton_clicked()
{
    videoPlayer->seek(SubCtx::parseTime(startTimeLineEdit->text()));
}

void VideoCutPage::on_seekToEndButton_clicked()
{
    videoPlayer->seek(SubCtx::parseTime(endTimeLineEdit->text()));
}

void VideoCutPage::on_curTimeToStartButton_clicked()
{
    startTimeLineEdit->setValue(int(videoPlayer->currentTime()));
}

void VideoCutPage::on_curTimeToEndButton_clicked()
{
    endTimeLineEdit->setValue(int(videoPlayer->currentTime()));
}

// Reads both edits strictly in the list's format and reports whether they form a segment. The
// outputs are written even when the result is false, so callers must test it before using them.
// Equal times give a difference of 0 and are refused, and since a QTime ends with the day, a
// segment cannot run past midnight.
bool VideoCutPage::readSegmentTimes(QTime* start, QTime* end) const
{
    const QString format = QStringLiteral("hh:mm:ss,zzz");
    *start = QTime::fromString(startTimeLineEdit->text(), format);
    *end = QTime::fromString(endTimeLineEdit->text(), format);
    return start->isValid() && end->isValid() && start->msecsTo(*end) > 0;
}

void VideoCutPage::setSegment(QListWidgetItem* item, const QTime& start, const QTime& end) const
{
    const char* format = "hh:mm:ss,zzz";
    // The times kept under the two roles are what cutting and editing read; the text is for
    // display only. From 1 s to 3.5 s it shows "00:00:01,000-00:00:03,500, Duration:00:00:02,500"
    // when untranslated.
    item->setData(StartRole, start);
    item->setData(EndRole, end);
    item->setText(timeText(start, format) + QLatin1Char('-') + timeText(end, format) + QStringLiteral(", ")
                  + tr("Duration:") + timeText(QTime(0, 0).addMSecs(start.msecsTo(end)), format));
}

void VideoCutPage::appendSegment(const QTime& start, const QTime& end)
{
    auto* item = new QListWidgetItem;
    setSegment(item, start, end);
    partTimeList->addItem(item);
}

void VideoCutPage::on_timeAppendButton_clicked()
{
    QTime start;
    QTime end;
    if (!readSegmentTimes(&start, &end)) {
        VideoToolCommon::toast(this, tr("end time must greater than start time"));
        return;
    }
    appendSegment(start, end);
}

void VideoCutPage::on_timeModifyButton_clicked()
{
    const QList<QListWidgetItem*> selected = partTimeList->selectedItems();
    if (selected.isEmpty())
        return;
    QTime start;
    QTime end;
    if (!readSegmentTimes(&start, &end)) {
        VideoToolCommon::toast(this, tr("end time must greater than start time"));
        return;
    }
    // Only the first selected row is rewritten, in place, so its number and output name stay the
    // same.
    setSegment(selected.first(), start, end);
}

void VideoCutPage::on_timeRemoveButton_clicked()
{
    // Deleting a QListWidgetItem also takes it out of its list. The rows below move up, and with
    // them the part numbers in their output names.
    qDeleteAll(partTimeList->selectedItems());
}

void VideoCutPage::on_timeClearButton_clicked()
{
    partTimeList->clear();
}

void VideoCutPage::on_divideButton_clicked()
{
    // Segments are times of one day.
    constexpr int kDayMs = 24 * 3600 * 1000;
    // An unknown or empty duration has nothing to divide. 24 hours itself is refused too, because
    // QTime would wrap it to 00:00:00.
    if (m_duration <= 0 || m_duration >= kDayMs)
        return;
    partTimeList->clear();
    const int count = sliceSpinBox->value();
    // The count is a divisor, so the spin box has to give at least 1. The remainder goes to the
    // last segment: 10000 ms in 3 parts gives steps of 3333 and segments 0-3333, 3333-6666 and
    // 6666-10000.
    const int step = m_duration / count;
    const QTime midnight(0, 0);
    for (int i = 0; i < count; ++i)
        appendSegment(midnight.addMSecs(i * step), midnight.addMSecs(i + 1 == count ? m_duration : (i + 1) * step));
}

void VideoCutPage::on_partTimeList_itemDoubleClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    const QTime midnight(0, 0);
    startTimeLineEdit->setValue(midnight.msecsTo(item->data(StartRole).toTime()));
    endTimeLineEdit->setValue(midnight.msecsTo(item->data(EndRole).toTime()));
}

QString VideoCutPage::partPath(const QString& folder, const QString& source, int number)
{
    // completeBaseName drops only the last extension: number 2 of talk.v1.mp4 becomes
    // talk.v1_part2.mp4. The "_part" piece is translated, so names can differ between interface
    // languages.
    const QFileInfo info(source);
    return QDir(folder).filePath(info.completeBaseName() + tr("_part") + QString::number(number)
                                 + QLatin1Char('.') + info.suffix());
}

// Builds the lists from the form as it stands, so they change with the fields, the check box and
// the row order. The output path has to stay the last argument, because on_startCutButton_clicked
// reads it from there for its checks and for the project parts.
QList<QStringList> VideoCutPage::cutArguments() const
{
    const QString media = videoPathEdit->text();
    const bool audio = transcodeCheckBox->isChecked() && Common::isAudioFile(media);
    const char* format = "hh:mm:ss.zzz";
    QList<QStringList> lists;
    for (int row = 0; row < partTimeList->count(); ++row) {
        const QListWidgetItem* item = partTimeList->item(row);
        const QString start = timeText(item->data(StartRole).toTime(), format);
        const QString end = timeText(item->data(EndRole).toTime(), format);
        const QString out = partPath(outputPathEdit->text(), media, row + 1);
        // -ss and -to stand behind -i, so ffmpeg treats them as output options: both are times of
        // the source, and material before the start is read and thrown away.
        const QStringList range{"-i", media, "-ss", start, "-to", end};
        // Without transcoding the packets are copied, and -avoid_negative_ts shifts their time
        // stamps so that none is below zero. Audio files are encoded at the overall rate, while
        // other media use the separate video and audio rates from the probe.
        if (!transcodeCheckBox->isChecked())
            lists << QStringList{"-accurate_seek", "-hide_banner"} + range
                         + QStringList{"-c", "copy", "-avoid_negative_ts", "1", "-y", out};
        else if (audio)
            lists << QStringList{"-hide_banner"} + range + QStringList{"-ab", m_overallBitRate, "-y", out};
        else
            lists << QStringList{"-hide_banner"} + range
                         + QStringList{"-vcodec", "libx264", "-vb", m_videoBitRate, "-acodec",
                                       "libfdk_aac", "-ab", m_audioBitRate, "-y", out};
    }
    return lists;
}

void VideoCutPage::on_startCutButton_clicked()
{
    const QString media = videoPathEdit->text();
    const QString folder = outputPathEdit->text();
    if (!VideoToolCommon::checkPath(this, media, tr("video"), false)
        || !VideoToolCommon::checkPath(this, folder, tr("subtitle output"), true))
        return;
    if (partTimeList->count() == 0)
        return;
    const QList<QStringList> lists = cutArguments();
    const QString project = subtitlePathEdit->text();
    const bool cutsProject = !project.isEmpty() && QFileInfo(project).isFile();
    for (int i = 0; i < lists.size(); ++i) {
        // All outputs are compared with their inputs before the new task exists, since -y
        // overwrites without asking. One clash stops the whole cut and leaves the log and an
        // earlier task untouched.
        if (VideoToolCommon::outputIsInput(this, lists.at(i).last(), media)
            || (cutsProject && VideoToolCommon::outputIsInput(this, partPath(folder, project, i + 1), project)))
            return;
    }
    clearMessage();
    // Only the newest task is ever spoken to.
    delete m_currentTask;
    m_currentTask = new CutTask(this, Common::toolPath(QStringLiteral("ffmpeg")), lists);
    if (cutsProject) {
        CutSubtitleInfo info;
        info.projectPath = QFileInfo(project).absoluteFilePath();
        const QTime midnight(0, 0);
        // The project part and the media part of a segment share one number, as both come from row
        // + 1: talk_part2.mp4 goes with the project's second part.
        for (int row = 0; row < lists.size(); ++row) {
            CutSegment segment;
            segment.start = midnight.msecsTo(partTimeList->item(row)->data(StartRole).toTime());
            segment.subtitlePartPath = partPath(folder, project, row + 1);
            segment.videoPartPath = lists.at(row).last();
            info.segments << segment;
        }
        m_currentTask->setSubtitleInfo(info);
    }
    // Stays disabled until exit arrives, so a second click cannot delete a task that is still
    // cutting.
    startCutButton->setEnabled(false);
    infoMessage(QStringLiteral("Start Cut."));
    // Connected before start(), so nothing the task sends while starting is lost.
    connect(m_currentTask, &CutTask::notify, this, &VideoCutPage::onTaskNotify);
    connect(m_currentTask, &CutTask::exit, this, [this](int code) {
        onFinished(code);
        startCutButton->setEnabled(true);
    });
    m_currentTask->start();
}

void VideoCutPage::on_stopCutButton_clicked()
{
    if (m_currentTask)
        m_currentTask->stop();
}

// Sorts the task's messages by their number: plain text, ffmpeg output to be searched for
// progress, errors, and two coloured kinds. Unlisted numbers are dropped.
void VideoCutPage::onTaskNotify(int type, const QString& info)
{
    switch (type) {
    case 0:
    case 1:
    case 4:
    case 5:
        infoMessage(info);
        break;
    case 2:
        onReadyReadStdErr(info);
        break;
    case 3:
        qDebug() << "error occured:" << info;
        errorMessage(QStringLiteral("\n\n") + info);
        break;
    case 6:
        colorMessage(info, QStringLiteral("green"));
        break;
    case 7:
        colorMessage(info, QStringLiteral("blue"));
        break;
    default:
        break;
    }
}

void VideoCutPage::onStarted()
{
    infoMessage(tr("start video cut"));
    // A negative value marks the duration as unknown until onReadyReadStdErr finds it in the log;
    // on_divideButton_clicked does nothing while it is.
    m_duration = -1;
}

void VideoCutPage::onFinished(int exitCode)
{
    startCutButton->setEnabled(true);
    infoMessage(tr("\nProcess finished exitcode=%1.").arg(exitCode) + VideoToolCommon::verdict(exitCode));
    makingInfoOutput->moveCursor(QTextCursor::End);
}

// Takes two things from the text: the input duration, where a negative result means there was
// none, and a progress line. Text without progress is not written to the log.
void VideoCutPage::onReadyReadStdErr(const QString& info)
{
    makingInfoOutput->setTextColor(QColor(VideoToolCommon::logGrey()));
    const int duration = VideoToolCommon::inputDurationMs(info);
    if (duration >= 0)
        m_duration = duration;
    const VideoToolCommon::ProgressLine progress = VideoToolCommon::progressLine(info);
    if (!progress.matched)
        return;
    infoMessage(tr("Current Time=%1").arg(QTime(0, 0).addMSecs(progress.timeMs).toString(QStringLiteral("hh:mm:ss.zzz")))
                + QStringLiteral(" FPS=") + progress.fps + QLatin1Char(' ') + tr("Speed=") + progress.speed
                + QLatin1Char(' '));
}
