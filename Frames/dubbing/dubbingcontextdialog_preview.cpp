// Listening before synthesis: a line's dub or original sound, a range of a file, and a block of
// dubbed lines mixed over the picture.

#include "Frames/dubbing/dubbingcontextdialog.h"

#include "ui_dubbingcontextdialog.h"

#include "Frames/dubbing/dubpreviewcommand.h"
#include "core/common_paths.h"
#include "media/mediatool.h"
#include "media/videopreview.h"
#include "table/subtitletablemodel.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformwidget.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Plays sound and picture for checking a line before the final synthesis. Single sounds and ranges
// go through one shared preview object, so each new command replaces the one set on it before. A
// block of lines instead runs as a pair of processes, an encoder piped into a player, which delete
// themselves when they end. While a track plays, the player's status text is parsed to move the
// play cursor on that track's waveform, and the exit handler clears the cursors again.
constexpr int kAudioCodecKey = 3;

} // namespace

void DubbingContextDialog::setToolResolver(ToolResolver resolver)
{
    m_toolResolver = std::move(resolver);
}

// A resolver, once set, answers for each tool name alone: there is no fall back to
// Common::toolPath if it returns an empty path. The picture trials look up ffmpeg here too.
QString DubbingContextDialog::toolPath(const QString& name) const
{
    return m_toolResolver ? m_toolResolver(name) : Common::toolPath(name);
}

void DubbingContextDialog::startPreview(const QStringList& arguments)
{
    m_videoPreview->setCommand(toolPath(QStringLiteral("ffplay")), arguments);
    m_videoPreview->start();
}

void DubbingContextDialog::onPlayDub(SubCtx::SubtitleDialog dlg)
{
    // The record's text field holds the name of the dub's sound file, not the words of the line.
    startPreview(DubPreviewCommand::playDub(dubFilePath(currentRecord(dlg).text)));
}

void DubbingContextDialog::on_playDubbingButton_clicked()
{
    const QList<int> rows = selectedRows();
    if (rows.size() != 1 || !m_subtitleModel)
        return;
    const SubCtx::SubtitleDialog line = m_subtitleModel->dialogAt(rows.first());
    // Status 0 has no options yet and 1 has options but no sound. Any other value is taken as
    // playable, so a new status below "dubbed" needs its own case here.
    switch (currentRecord(line).status) {
    case 0:
        inform(tr("Please first set the \"dubbing options\" and click on \"dubbing\" before "
                  "conducting a trial listening"),
               this);
        break;
    case 1:
        inform(tr("Please click on \"dubbing\" before conducting a trial listening"), this);
        break;
    default:
        onPlayDub(line);
        break;
    }
}

void DubbingContextDialog::on_playOriginalButton_clicked()
{
    const QString video = ui->videoPathEdit->text().trimmed();
    const QList<int> rows = selectedRows();
    if (!QFileInfo(video).isFile() || rows.size() != 1 || !m_subtitleModel)
        return;
    const SubCtx::SubtitleDialog line = m_subtitleModel->dialogAt(rows.first());
    // An empty or reversed range, such as 5000 to 5000, leaves nothing to play.
    if (line.start >= line.end)
        return;
    const QStringList extra = m_extraInputArgsCallback ? m_extraInputArgsCallback() : QStringList();
    startPreview(DubPreviewCommand::playOriginal(extra, video, line.start, line.end));
}

// The caller names the program itself, so the tool resolver is not asked here.
void DubbingContextDialog::onPlaySampleSound(QString program, QStringList arguments)
{
    m_videoPreview->setCommand(program, arguments);
    m_videoPreview->start();
}

// True means only that a path was given and the command was handed over; a missing file or a
// reversed range is not noticed here.
bool DubbingContextDialog::playAudioRange(const QString& path, int from, int to)
{
    if (path.isEmpty())
        return false;
    startPreview(DubPreviewCommand::playRange(path, from, to));
    return true;
}

// ffmpeg's stream goes straight into ffplay; neither runs through a shell, and the window never
// waits for them.
void DubbingContextDialog::onPreviewDub(ExtraData extData)
{
    const QString video = ui->videoPathEdit->text().trimmed();
    if (!QFileInfo(video).isFile() || extData.dialogs.isEmpty())
        return;
    // Must come before the two member pointers are overwritten below, or the running pair could no
    // longer be reached to be killed.
    stopBlockPreview();
    DubPreviewCommand::Block block;
    block.videoPath = video;
    // A separated track on disk takes the place of the video's own sound; the video is then not
    // probed and videoHasAudio keeps its default.
    if (!m_trackFiles.isEmpty() && QFileInfo::exists(m_trackFiles.first()))
        block.accompaniment = m_trackFiles.first();
    else
        block.videoHasAudio = MediaTool::mediaInfo(video).contains(kAudioCodecKey);
    for (const SubCtx::SubtitleDialog& line : qAsConst(extData.dialogs))
        block.lines << DubPreviewCommand::DubLine{line.start, line.end, currentRecord(line).text};
    // Only the preview of a single stretch proposal slows the picture. With several lines the
    // block keeps its default scale, as one factor could not serve them all.
    if (extData.state == ExtraData::StretchPictureProposal && extData.dialogs.size() == 1)
        block.pictureScale = currentRecord(extData.dialogs.first()).videoScale;
    // An empty name yields the dub folder. The lines above carry bare file names, which resolve
    // against this working directory.
    const QString folder = QDir::cleanPath(dubFilePath(QString()));
    auto* encoder = new QProcess(this);
    auto* player = new QProcess(this);
    for (QProcess* process : {encoder, player}) {
        process->setWorkingDirectory(folder);
        connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                [process](int code, QProcess::ExitStatus status) {
                    if (code != 0 || status != QProcess::NormalExit)
                        qWarning() << "dub preview:" << process->program() << "ended with" << code;
                    process->deleteLater();
                });
        connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
            qWarning() << "dub preview:" << process->program() << process->errorString();
            // A process that fails to start never emits finished, so it has to be deleted here.
            // After a crash finished still follows and does it.
            if (error == QProcess::FailedToStart)
                process->deleteLater();
        });
    }
    // The player ends the encoder with it: nothing else reads the encoder's stream.
    connect(player, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), encoder,
            [encoder] {
                if (encoder->state() != QProcess::NotRunning)
                    encoder->kill();
            });
    // Without an encoder the player would sit waiting for input that never comes.
    connect(encoder, &QProcess::errorOccurred, player, [player](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && player->state() != QProcess::NotRunning)
            player->kill();
    });
    // The pipe has to be set up before either process starts.
    encoder->setStandardOutputProcess(player);
    const QString ffmpeg = toolPath(QStringLiteral("ffmpeg"));
    const QString ffplay = toolPath(QStringLiteral("ffplay"));
    const QStringList encoderArguments = DubPreviewCommand::blockEncoder(block);
    const QStringList playerArguments = DubPreviewCommand::blockPlayer();
    qInfo().noquote() << DubPreviewCommand::shellLine(ffmpeg, encoderArguments) + QStringLiteral(" | ")
            + DubPreviewCommand::shellLine(ffplay, playerArguments);
    m_previewEncoder = encoder;
    m_previewPlayer = player;
    player->start(ffplay, playerArguments);
    encoder->start(ffmpeg, encoderArguments, QIODevice::ReadOnly);
}

void DubbingContextDialog::stopBlockPreview()
{
    // The processes delete themselves when they finish, so a null pointer is normal here. kill()
    // does not wait; the finished handlers clean up later and log the kill as an abnormal end.
    for (QProcess* process : {m_previewEncoder.data(), m_previewPlayer.data()}) {
        if (process && process->state() != QProcess::NotRunning)
            process->kill();
    }
}

// ffplay ends its status lines with "\r": the last complete one of a read tells the time.
void DubbingContextDialog::onPreviewNotify(int type, const QString& info)
{
    Q_UNUSED(type)
    if (!m_mainTrack->property("play").toBool())
        return;
    // Captures the clock before "M-A:". A line starting "12.50 M-A:" gives 12.5 seconds and so
    // 12500 ms below. Status lines with another clock label do not match and leave the cursor
    // where it is.
    static const QRegularExpression statusLine(
        QStringLiteral("(.+) M-A:.* fd=.* aq=.* vq=.* sq=.* f=.*"));
    const QStringList lines = info.split(QRegularExpression(QStringLiteral("[\\r\\n]")),
                                         Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return;
    const QRegularExpressionMatch match = statusLine.match(lines.last());
    // The clock reads "nan" until playback has a time.
    if (!match.hasMatch() || match.captured(1).contains(QLatin1String("nan")))
        return;
    bool ok = false;
    const double seconds = match.captured(1).trimmed().toDouble(&ok);
    if (!ok)
        return;
    // A negative index means the main track, others count into the separated tracks. An unset
    // property reads as 0, the first separated track, and an index past the end gives null.
    const int index = m_mainTrack->property("curAudio").toInt();
    AudioWaveformItemWidget* track = index < 0 ? m_mainTrack : m_separationTracks.value(index);
    if (!track)
        return;
    track->waveformWidget()->setPlayTime(static_cast<int>(seconds * 1000));
    track->waveformWidget()->update();
}

void DubbingContextDialog::onPreviewExit()
{
    for (AudioWaveformItemWidget* track : allTracks()) {
        // All tracks are reset, not just the one that played, since the current one may have
        // changed meanwhile.
        track->waveformWidget()->setPlayTime(-1);
        track->waveformWidget()->update();
    }
    // Once this is false, onPreviewNotify ignores status text that still arrives late.
    m_mainTrack->setProperty("play", false);
    ui->tableWidget->viewport()->update();
}
