// The operations of MpvWidget that make mpv do something.

#include "player/mpvwidget.h"

#include "player/mpvapi.h"
#include "player/playerutil.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// The highest speed libmpv takes.
constexpr double kTopSpeed = 100.0;
constexpr int kPlayChecksAfterStep = 100;
constexpr int kPlayCheckIntervalMs = 10;

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// A position to the millisecond, however late: six significant digits would round a seek past
// 1000 s to 10 ms and past 10000 s to 100 ms, onto another frame.
QString position(double seconds)
{
    QString text = QString::number(seconds, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

const QStringList& mediaPatterns()
{
    static const QStringList patterns{
        "*.mp3",  "*.ogg",  "*.wav",  "*.wma",  "*.m4a",  "*.aac",    "*.ac3",  "*.ape",  "*.flac",
        "*.ra",   "*.mka",  "*.dts",  "*.opus", "*.avi",  "*.divx",   "*.mpg",  "*.mpeg", "*.m1v",
        "*.m2v",  "*.mpv",  "*.dv",   "*.3gp",  "*.mov",  "*.mp4",    "*.m4v",  "*.mqv",  "*.dat",
        "*.vcd",  "*.ogm",  "*.ogv",  "*.asf",  "*.wmv",  "*.vob",    "*.mkv",  "*.ram",  "*.flv",
        "*.rm",   "*.ts",   "*.rmvb", "*.dvr-ms", "*.m2t", "*.m2ts",  "*.rec",  "*.f4v",  "*.hdmov",
        "*.webm", "*.vp8",  "*.letv", "*.hlv"};
    return patterns;
}

} // namespace

void MpvWidget::LoadFile(const QString& f)
{
    PlayFile(f);
}

bool MpvWidget::PlayFile(const QString& f)
{
    if (f.isEmpty())
        return false;
    if (path.isEmpty()) {
        OpenFile(f);
        setFile(f);
        return true;
    }
    if (!QFile::exists(path + f)) {
        ShowText(tr("File no longer exists"));
        return false;
    }
    OpenFile(path + f);
    setFile(f);
    Play();
    return true;
}

void MpvWidget::OpenFile(const QString& f)
{
    sendLoadfile({QStringLiteral("loadfile"), f});
}

void MpvWidget::sendLoadfile(const QStringList& words)
{
    if (!api->hasHandle())
        return;
    if (!renderContextMode()) {
        int64_t window = static_cast<int64_t>(winId());
        api->setPropertyAsync(propertyReply, "options/wid", MPV_FORMAT_INT64, &window);
    }
    requestReported(words);
}

void MpvWidget::Play()
{
    if (!fileOpen() || !api->hasHandle())
        return;
    asyncFlag("pause", false);
    changePlayState(Mpv::Playing);
}

void MpvWidget::Pause()
{
    if (!fileOpen() || !api->hasHandle())
        return;
    asyncFlag("pause", true);
    changePlayState(Mpv::Paused);
}

void MpvWidget::PlayPause(const QString&)
{
    if (!fileOpen()) {
        PlayFile(file);
        return;
    }
    asyncCommand({QStringLiteral("cycle"), QStringLiteral("pause")});
    if (playState == Mpv::Playing)
        changePlayState(Mpv::Paused);
    else if (playState == Mpv::Paused)
        changePlayState(Mpv::Playing);
}

void MpvWidget::Stop()
{
    asyncCommand({QStringLiteral("stop")});
    file.clear();
}

void MpvWidget::StopUnload()
{
    requestReported({QStringLiteral("stop")});
}

void MpvWidget::Restart()
{
    if (!fileOpen())
        return;
    seekExact(0);
    Play();
}

void MpvWidget::Rewind()
{
    if (playState == Mpv::Playing && time > 2) {
        seekExact(0);
        Play();
        return;
    }
    asyncCommand({QStringLiteral("stop")});
    file.clear();
}

void MpvWidget::Mute(bool b)
{
    if (fileOpen())
        changeFlag("ao-mute", b);
    setMute(b);
}

// ---- seeking ----

void MpvWidget::sendSeek(const QStringList& words, double target)
{
    requestSeek(words);
    seekUnderWay = true;
    seekTarget = target;
    framesOwed = 0; // libmpv drops the steps it still owes at a seek
    heldStepTarget = -1; // a later seek is where the page wants to be
}

// libmpv answers a seek before it restarts playback there, so a restart it reports while a seek
// is unanswered belongs to an earlier seek or to the start of the file, and reports a position
// the seek has not reached.
void MpvWidget::requestSeek(const QStringList& words)
{
    if (!api->hasHandle() || waitForPlayer([this, words] { requestSeek(words); }))
        return;
    ++seeksUnanswered;
    request(words, [this](int error) {
        seeksUnanswered = std::max(0, seeksUnanswered - 1);
        // A refused seek brings no restart to end it.
        if (error < 0 && seeksUnanswered == 0)
            seekUnderWay = false;
    });
}

void MpvWidget::seekExact(double seconds)
{
    sendSeek({QStringLiteral("seek"), mpvPosition(seconds), QStringLiteral("absolute+exact")},
             seconds);
}

void MpvWidget::setVideoStartDelay(double seconds)
{
    videoStartDelay = std::max(0.0, seconds);
    applyVideoStartDelay();
}

void MpvWidget::applyVideoStartDelay()
{
    setPropertyText(propertyReply, "sub-delay", number(videoStartDelay));
}

QString MpvWidget::mpvPosition(double seconds) const
{
    return position(seconds + videoStartDelay);
}

void MpvWidget::setSeekLead(double seconds)
{
    seekLead = seconds;
    if (fileOpen())
        applySeekLead();
}

void MpvWidget::applySeekLead()
{
    static const QStringList landingAnywhere{QStringLiteral("mpegts"), QStringLiteral("mpeg")};
    const bool lead = landingAnywhere.contains(fileFormat);
    setPropertyText(propertyReply, "hr-seek-demuxer-offset", number(lead ? seekLead : 0));
}

void MpvWidget::Seek(double pos, bool relative, bool osd)
{
    if (!fileOpen())
        return;
    QStringList words;
    if (osd)
        words << QStringLiteral("osd-msg");
    words << QStringLiteral("seek");
    if (relative)
        words << (pos >= 0 ? QStringLiteral("+") + position(pos) : position(pos));
    else
        words << mpvPosition(pos) << QStringLiteral("absolute+exact");
    sendSeek(words, relative ? timeSeconds + pos : pos);
}

int MpvWidget::Relative(int pos)
{
    const int offset = pos - lastRelativePosition;
    lastRelativePosition = pos;
    return offset;
}

void MpvWidget::seekClamped(double delta)
{
    seekClampedToward(stepOrigin() + delta);
}

// Clamped to a length the file does not have yet, a step would land on 0: until libmpv has told
// the length, the step is held.
void MpvWidget::seekClampedToward(double target)
{
    if (!fileOpen())
        return;
    if (lengthSettled)
        seekClampedTo(target);
    else
        heldStepTarget = target;
}

// A file without a length steps from the position alone.
void MpvWidget::seekClampedTo(double target)
{
    if (target <= 0)
        seekExact(0);
    else if (fileInfo.length > 0 && target > fileInfo.length)
        seekExact(fileInfo.length);
    else
        seekExact(target);
}

void MpvWidget::sendHeldStep()
{
    const double target = std::exchange(heldStepTarget, -1.0);
    if (target >= 0 && fileOpen())
        seekClampedTo(target);
}

void MpvWidget::setAbLoop(double a, double b)
{
    setPropertyText(propertyReply, "ab-loop-a", mpvPosition(a));
    setPropertyText(propertyReply, "ab-loop-b", mpvPosition(b));
    if (fileOpen())
        seekExact(a);
}

void MpvWidget::clearAbLoop()
{
    setPropertyText(propertyReply, "ab-loop-a", QStringLiteral("-1"));
    setPropertyText(propertyReply, "ab-loop-b", QStringLiteral("-1"));
}

// ---- frames and chapters ----

void MpvWidget::FrameStep()
{
    if (waitForPlayer([this] { FrameStep(); }))
        return;
    // Without a picture libmpv does not step, and no position would end the wait.
    const bool steps = fileOpen() && api->hasHandle() && !fileInfo.videoParams.codec.isEmpty();
    if (steps && playState == Mpv::Paused)
        hurryFrameStep(true);
    asyncCommand({QStringLiteral("frame_step")});
    if (steps) {
        frameStepping = true;
        ++framesOwed;
        frameStepStart = timeSeconds;
        frameStepTarget = -1;
        frameStepTimer->start();
    }
}

void MpvWidget::stepFrameTo(double seconds)
{
    if (waitForPlayer([this, seconds] { stepFrameTo(seconds); }))
        return;
    FrameStep();
    if (frameStepping)
        frameStepTarget = seconds;
}

// While a frame step or a reopening is under way, `command` waits for its end.
bool MpvWidget::waitForPlayer(std::function<void()> command)
{
    if (!frameStepping && reopen == Reopen::None)
        return false;
    waitingCommands.push_back(std::move(command));
    return true;
}

void MpvWidget::sendWaitingCommands()
{
    std::vector<std::function<void()>> waiting;
    waiting.swap(waitingCommands);
    for (const std::function<void()>& command : waiting)
        command();
}

// libmpv shows a stepped frame when it is due at the playing speed, a frame's duration after the
// one shown; at its top speed the frame is shown as soon as it is decoded. The speed chosen
// comes back before anything else is sent.
void MpvWidget::hurryFrameStep(bool hurry)
{
    if (hurry == std::exchange(frameStepHurried, hurry) || !api->hasHandle())
        return;
    double value = hurry ? kTopSpeed : speed;
    api->setPropertyAsync(propertyReply, "speed", MPV_FORMAT_DOUBLE, &value);
}

void MpvWidget::endFrameStep(bool sendWaiting)
{
    frameStepping = false;
    frameStepTimer->stop();
    const bool hurried = frameStepHurried;
    hurryFrameStep(false);
    const double target = std::exchange(frameStepTarget, -1.0);
    if (!sendWaiting) {
        framesOwed = 0; // the file is gone, and its steps with it
        waitingCommands.clear();
        return;
    }
    std::vector<std::function<void()>> waiting;
    waiting.swap(waitingCommands);
    if (target >= 0 && playState == Mpv::Paused && qAbs(timeSeconds - target) > samePositionSeconds)
        seekExact(target);
    for (const std::function<void()>& command : waiting)
        command();
    unpauseAfterStep = playState == Mpv::Playing;
    if (hurried && unpauseAfterStep)
        confirmPlayAfterStep(kPlayChecksAfterStep);
}

// A hurried step can pause libmpv on its frame after the unpause sent at the step's end, with no
// pause reported in between: libmpv is asked, for about as long as a step may take, until it
// reads paused once, which is undone.
void MpvWidget::confirmPlayAfterStep(int checks)
{
    const int generation = fileGeneration;
    readProperty(QStringLiteral("pause"), [this, checks, generation](const QVariant& paused) {
        if (generation != fileGeneration || playState != Mpv::Playing || frameStepping)
            return;
        if (paused.toBool())
            asyncFlag("pause", false);
        else if (checks > 1)
            QTimer::singleShot(kPlayCheckIntervalMs, this,
                               [this, checks] { confirmPlayAfterStep(checks - 1); });
    });
}

// The pause that ends a step can reach libmpv after the unpause sent at the step's end, which
// it then swallows: the first pause reported after such an unpause is undone once.
void MpvWidget::notePauseReported(bool paused)
{
    if (paused && std::exchange(unpauseAfterStep, false) && playState == Mpv::Playing)
        asyncFlag("pause", false);
}

// libmpv pauses itself once it has shown the frames its steps owe. When it gets there only after
// the wait for the step gave way, an unpause sent since would be lost: it is sent again.
void MpvWidget::noteFrameShown()
{
    if (framesOwed == 0 || --framesOwed > 0)
        return;
    if (!frameStepping && playState == Mpv::Playing)
        asyncFlag("pause", false);
}

void MpvWidget::FrameBackStep()
{
    asyncCommand({QStringLiteral("frame_back_step")});
    seekUnderWay = fileOpen();
    if (seekUnderWay) {
        seekTarget = timeSeconds;
        framesOwed = 0;
    }
}

void MpvWidget::Chapter(int n)
{
    if (!api->hasHandle())
        return;
    int64_t chapter = n;
    api->setPropertyAsync(propertyReply, "chapter", MPV_FORMAT_INT64, &chapter);
}

void MpvWidget::NextChapter()
{
    asyncCommand({QStringLiteral("add"), QStringLiteral("chapter"), QStringLiteral("1")});
}

void MpvWidget::PreviousChapter()
{
    asyncCommand({QStringLiteral("add"), QStringLiteral("chapter"), QStringLiteral("-1")});
}

// ---- audio ----

void MpvWidget::Volume(int v, bool osd)
{
    if (fileOpen()) {
        changeDouble("volume", v);
        if (osd)
            ShowText(tr("Volume: %0%").arg(v));
    } else {
        setOptionDouble("volume", qBound(0, v, 300));
    }
    setVolume(v);
}

void MpvWidget::setMpvVolume(int i, bool osd)
{
    if (fileOpen()) {
        Volume(i, osd);
        return;
    }
    setOptionDouble("volume", qBound(0, i, 300));
}

// The speed asked for is the one announced; one that libmpv refuses leaves it at its old one, so
// what actually plays is announced then.
void MpvWidget::Speed(double s)
{
    if (fileOpen()) {
        request({QStringLiteral("set"), QStringLiteral("speed"), number(s)}, [this](int error) {
            if (error >= 0)
                return;
            HandleErrorCode(error);
            readProperty(QStringLiteral("speed"), [this](const QVariant& value) {
                if (value.userType() == QMetaType::Double && !frameStepHurried)
                    setSpeed(value.toDouble());
            });
        });
    }
    setSpeed(s);
}

void MpvWidget::decSpeed10()
{
    qDebug() << "MpvWidget::decSpeed10";
    Speed(speed - 0.1);
}

void MpvWidget::incSpeed10()
{
    qDebug() << "MpvWidget::incSpeed10";
    Speed(speed + 0.1);
}

void MpvWidget::doubleSpeed()
{
    qDebug() << "MpvWidget::doubleSpeed";
    Speed(speed * 2);
}

void MpvWidget::halveSpeed()
{
    qDebug() << "MpvWidget::halveSpeed";
    Speed(speed * 0.5);
}

void MpvWidget::normalSpeed()
{
    Speed(1.0);
}

// ---- tracks ----

void MpvWidget::Vid(int n)
{
    asyncCommand({QStringLiteral("set"), QStringLiteral("vid"), QString::number(n)});
}

void MpvWidget::Aid(int n)
{
    asyncCommand({QStringLiteral("set"), QStringLiteral("aid"), QString::number(n)});
}

void MpvWidget::Sid(int n)
{
    asyncCommand({QStringLiteral("set"), QStringLiteral("sid"), QString::number(n)});
}

void MpvWidget::ShowSubtitles(bool b)
{
    changeFlag("sub-visibility", b);
    if (b != subtitleVisibility)
        setSubtitleVisibility(b);
}

void MpvWidget::SubtitleScale(double scale, bool relative)
{
    asyncCommand({relative ? QStringLiteral("add") : QStringLiteral("set"),
                  QStringLiteral("sub-scale"), number(scale)});
}

// The track list is read once libmpv has added the file: the new track is named.
void MpvWidget::AddAudioTrack(const QString& f)
{
    if (f.isEmpty())
        return;
    const QList<Mpv::Track> old = fileInfo.tracks;
    request({QStringLiteral("audio-add"), f}, [this, old](int error) {
        HandleErrorCode(error);
        readProperty(QStringLiteral("track-list"), [this, old](const QVariant& tracks) {
            takeTracks(tracks);
            QList<Mpv::Track> fresh = fileInfo.tracks;
            for (const Mpv::Track& track : old)
                fresh.removeOne(track);
            if (fresh.isEmpty())
                return;
            const Mpv::Track& t = fresh.first();
            ShowText(QStringLiteral("%0: %1 (%2)")
                         .arg(QString::number(t.id), t.title,
                              t.external ? QStringLiteral("external") : t.lang));
        });
    });
}

// ---- picture ----

void MpvWidget::Aspect(const QString& a)
{
    asyncCommand({QStringLiteral("set"), QStringLiteral("video-aspect-override"), a});
}

void MpvWidget::setRotation(int degrees)
{
    asyncCommand({QStringLiteral("set"), QStringLiteral("video-rotate"), QString::number(degrees)});
}

void MpvWidget::Deinterlace(bool b)
{
    if (!api->hasHandle())
        return;
    setPropertyText(reportedReply, "deinterlace", b ? QStringLiteral("yes") : QStringLiteral("auto"));
    ShowText(tr("Deinterlacing: %0").arg(b ? tr("enabled") : tr("disabled")));
}

void MpvWidget::Interpolate(bool b)
{
    if (vo.isEmpty())
        vo = currentVo;
    const QString marker = QStringLiteral(":interpolation");
    QStringList parts = vo.split(QLatin1Char(','));
    for (QString& part : parts) {
        const int at = part.indexOf(marker);
        if (b && at < 0)
            part += marker;
        else if (!b && at >= 0)
            part.remove(at, marker.size());
    }
    setVo(parts.join(QLatin1Char(',')));
    SetOption(QStringLiteral("vo"), vo);
    ShowText(tr("Motion Interpolation: %0").arg(b ? tr("enabled") : tr("disabled")));
}

void MpvWidget::Vo(const QString& s)
{
    setVo(s);
    SetOption(QStringLiteral("vo"), s);
}

// ---- screenshots ----

void MpvWidget::Screenshot(bool withSubs)
{
    request({QStringLiteral("screenshot"),
             withSubs ? QStringLiteral("subtitles") : QStringLiteral("video")},
            [this](int error) {
                HandleErrorCode(error);
                emit screenshotFinished();
            });
}

void MpvWidget::ScreenshotFormat(const QString& s)
{
    setScreenshotFormat(s);
    SetOption(QStringLiteral("screenshot-format"), s);
}

void MpvWidget::ScreenshotTemplate(const QString& s)
{
    setScreenshotTemplate(s);
    SetOption(QStringLiteral("screenshot-template"), s);
}

void MpvWidget::ScreenshotDirectory(const QString& s)
{
    setScreenshotDir(s);
    SetOption(QStringLiteral("screenshot-directory"), s);
}

// ---- overlays ----

void MpvWidget::AddOverlay(int id, int x, int y, const QString& file, int offset, int w, int h)
{
    requestReported({QStringLiteral("overlay_add"), QString::number(id), QString::number(x),
                 QString::number(y), file, QString::number(offset), QStringLiteral("bgra"),
                 QString::number(w), QString::number(h), QString::number(w * 4)});
}

void MpvWidget::RemoveOverlay(int id)
{
    asyncCommand({QStringLiteral("overlay_remove"), QString::number(id)});
}

// ---- playlist ----

QString MpvWidget::LoadPlaylist(const QString& f)
{
    if (f.isEmpty())
        return QString();
    if (f == QLatin1String("-") || PlayerUtil::isValidUrl(f)) {
        setPath(QString());
        return f;
    }
    const QFileInfo info(f);
    if (info.isDir()) {
        setPath(QDir::toNativeSeparators(info.absoluteFilePath() + QLatin1Char('/')));
        return PopulatePlaylist();
    }
    if (info.isFile()) {
        setPath(QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/')));
        PopulatePlaylist();
        return info.fileName();
    }
    if (info.exists())
        return f;
    ShowText(tr("File does not exist"));
    return QString();
}

QString MpvWidget::PopulatePlaylist()
{
    if (path.isEmpty())
        return QString();
    QStringList filters = mediaPatterns();
    if (!file.isEmpty())
        filters << QStringLiteral("*.%1").arg(file.mid(file.lastIndexOf(QLatin1Char('.')) + 1));
    const QStringList names = QDir(path).entryList(filters, QDir::Files, QDir::NoSort);
    return names.isEmpty() ? QString() : names.first();
}

