/*
 * Shows a video player as the second page of a stack whose first page offers to open a file, and
 * turns the player's notifications into signals for the surrounding program. A load records the
 * path and asks the player for the file; the play states that come back then drive the rest,
 * pausing a fresh file at its start and bringing a finished one back paused. Loading does not turn
 * the page, so a caller also has to ask for the video page. Position reports pass through one
 * method, which thins them out and ends a play range. Full screen makes the stack itself a window
 * and later puts it back.
 */
#include "player/bakaplayer.h"

#include "core/globalsettings.h"
#include "media/mediatool.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "widgets/messagewidget.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTime>
#include <QtConcurrent>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

const QSize kMessageSize(200, 80);
constexpr int kRestartMs = 100;
constexpr int kReloadMs = 1000;
// The shortcut settings form one unbroken run of enum values, both ends included. onKeyPress walks
// it by number, so a shortcut placed outside the run would not be found.
constexpr int kFirstShortcut = GlobalSettings::OpenVideo;
constexpr int kLastShortcut = GlobalSettings::VolumeDown;

// Free functions have no tr() of their own, so the context is named here. A string without a
// translation under that context comes back as the source text.
QString text(const char* source)
{
    return QCoreApplication::translate("BakaPlayer", source);
}

// Takes a plain int so that onKeyPress can count through the settings.
QString settingValue(int key)
{
    return GlobalSettings::instance()->value(static_cast<GlobalSettings::SettingKey>(key));
}

QLabel* hintStyledLabel(const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setStyleSheet(QStringLiteral("font-size:16px"));
    return label;
}

} // namespace

BakaPlayer::BakaPlayer(QWidget* parent) : QWidget(parent)
{
    setAcceptDrops(true);
    m_frameInfo = QSharedPointer<VideoFrameInfo>::create();
    m_contextMenu = new QMenu(this);
    m_player = new Player(this);
    m_player->setControlsHidden(true);

    m_stack = new QStackedWidget(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The order of the two additions fixes the page numbers used throughout: 0 is the open-file
    // page, 1 the video.
    m_openFilePage = buildOpenFilePage();
    m_stack->addWidget(m_openFilePage);
    m_stack->addWidget(m_player);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    // Close and key events reach the stack, not this widget, once the stack is a window of its
    // own; the filter catches them there.
    m_stack->installEventFilter(this);

    setRenderOption(settingValue(GlobalSettings::PlayerRenderVideoOptionOne));
    // Only the text "1" turns hardware decoding on; an empty or different value turns it off.
    setHardwareDecoding(settingValue(GlobalSettings::PlayerHwDecEnabledOne) == QLatin1String("1"));
    // Needs the player, the frame info and the buttons of the open-file page, so it comes after
    // all of them exist.
    connectPlayer();
}

BakaPlayer::~BakaPlayer() = default;

// Also fills the members for the button, link and labels, which connectPlayer and the drop-hint
// setters use later.
QWidget* BakaPlayer::buildOpenFilePage()
{
    auto* page = new QWidget(this);
    m_openFileButton = new QPushButton(page);
    m_openFileButton->setFixedSize(188, 46);
    m_openFileButton->setIcon(QIcon(QStringLiteral(":/icons/openfile.png")));
    m_openFileButton->setIconSize(QSize(188, 46));
    // The picture is the whole button: a button face would show at its rounded corners.
    m_openFileButton->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;}"));
    m_hintLabel = hintStyledLabel(text("You can drag file to edit"), page);
    m_youMayLabel = hintStyledLabel(text("You may"), page);
    // Right alignment keeps the words next to the link when a translation is shorter than the
    // fixed width.
    m_youMayLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_youMayLabel->setFixedWidth(115);
    m_openLink = new QPushButton(text("open"), page);
    m_openLink->setFixedSize(40, 20);
    m_openLink->setCursor(Qt::PointingHandCursor);
    m_openLink->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent;font-size:16px;color:rgba(113,205,234,1);"
        "text-decoration:underline;border:none;}"
        "QPushButton:hover{color:rgba(0,177,234,1);}"));
    m_blankVideoLabel = hintStyledLabel(text("a blank video"), page);
    m_blankVideoLabel->setTextFormat(Qt::AutoText);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_openFileButton);
    auto* linkRow = new QHBoxLayout;
    linkRow->setContentsMargins(0, 0, 0, 0);
    // The link is a word of the sentence: a language that spaces its words needs the gap.
    m_youMayLabel->ensurePolished();
    // The 16px font comes from the style sheet, which takes effect on polishing. Measured earlier,
    // the space could have the width of the default font.
    linkRow->setSpacing(m_youMayLabel->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    linkRow->addWidget(m_youMayLabel);
    linkRow->addWidget(m_openLink);
    linkRow->addWidget(m_blankVideoLabel);
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    column->addLayout(buttonRow);
    column->addWidget(m_hintLabel, 0, Qt::AlignHCenter);
    column->addLayout(linkRow);
    column->addStretch();
    column->setAlignment(buttonRow, Qt::AlignHCenter);
    column->setAlignment(linkRow, Qt::AlignHCenter);
    return page;
}

void BakaPlayer::connectPlayer()
{
    MpvWidget* mpv = m_player->mpvWidget();
    connect(m_player, &Player::volumeChanged, this, &BakaPlayer::volumeChange);
    connect(m_openFileButton, &QPushButton::clicked, this, &BakaPlayer::openFile);
    connect(m_openLink, &QPushButton::clicked, this, &BakaPlayer::blankVideo);
    connect(m_player, &Player::doubleClicked, this, [this] {
        if (m_stack->currentIndex() == 1)
            toggleFullScreen();
    });
    connect(m_player, &Player::msecsTimeChanged, this, &BakaPlayer::setCurrentTime);
    // The frame info is shared and may outlive this widget. With mpv as the receiver, the
    // connection ends when that widget goes.
    connect(m_frameInfo.data(), &VideoFrameInfo::frameInfoLoaded, mpv,
            [this, mpv] { mpv->setSeekLead(m_frameInfo->keyFrameReach()); });
    connect(m_player, &Player::totalTime, this, &BakaPlayer::setTotalTime);
    connect(mpv, &MpvWidget::videoParamsChanged, this, &BakaPlayer::videoParamsChanged);
    connect(mpv, &MpvWidget::screenshotFinished, this, &BakaPlayer::screenshotFinished);
    connect(mpv, &MpvWidget::onShowText, this, &BakaPlayer::showOnScreenMessage);
    connect(mpv, &MpvWidget::playStateChanged, this, &BakaPlayer::onPlayStateChanged);
    // On the video page a click is simply passed on. On the open-file page it counts only inside
    // the rectangle of the open button, and then does what the button does.
    connect(m_player, &Player::clicked, this, [this](const QPoint& pos) {
        if (m_stack->currentIndex() == 1)
            emit clicked();
        else if (m_openFileButton->geometry().contains(pos))
            emit openFile();
    });
    connect(m_player, &Player::escape, this, [this] {
        if (isFullScreen())
            leaveFullScreen(false);
    });
    m_player->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the player's coordinates, while popup expects screen coordinates.
    connect(m_player, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_contextMenu->popup(m_player->mapToGlobal(pos)); });
    connect(m_player, &Player::keyPress, this, &BakaPlayer::onKeyPress);
}

QSize BakaPlayer::sizeHint() const
{
    return QSize(640, 480);
}

// A QWidget subclass gets no style sheet background by itself; drawing the PE_Widget primitive
// supplies it.
void BakaPlayer::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// ---- loading ----

bool BakaPlayer::load(const QString& path, const QString& decryptionKey)
{
    if (!m_player)
        return false;
    // Only a playing file is stopped first; a paused one is replaced directly. unload also turns
    // back to page 0, so the video page has to be shown again afterwards.
    if (m_playState == Mpv::Playing)
        unload();
    // A refused key ends the load before the path, the load count or the player's file is touched.
    // Without a key, a key remembered from earlier means its watermark may still be drawn, so it
    // is removed.
    if (!decryptionKey.isEmpty()) {
        if (!setDecryptionKey(decryptionKey))
            return false;
        setWatermarkText(GlobalSettings::instance()->userLabel);
    } else if (!m_decryptionKey.isEmpty()) {
        clearWatermark();
    }
    m_currentFile = path;
    m_loaded = true;
    // Lets the delayed restart in onStop notice that another file was asked for in the meantime.
    ++m_loadsAsked;
    m_lastTimeSignal = 0;
    // Has to follow the assignment of m_currentFile, because the probe's answer is dropped when
    // its path differs from that member.
    probeVideoStartDelay(path);
    MpvWidget* mpv = m_player->mpvWidget();
    // In any other render mode m_firstLoad stays set, so the first file loaded after a switch to
    // this mode still gets the second opening.
    const bool firstInRenderMode =
        m_player->renderOption() == QLatin1String("opengl-cb") && m_firstLoad;
    m_player->Load(path);
    // The delayed call reads m_currentFile when it fires, so if another file is loaded within that
    // second, the newer one is reopened.
    if (firstInRenderMode) {
        m_firstLoad = false;
        // libmpv gives a file opened before the picture is set up no picture: the first file is
        // opened again a moment later, where it then stands, so a seek or a step made meanwhile
        // holds.
        if (!mpv->isRenderReady())
            QTimer::singleShot(kReloadMs, this, [this, mpv] { mpv->reopenInPlace(m_currentFile); });
    }
    // Read and cleared by onPlay, which pauses the new file as soon as it starts.
    setProperty("justLoaded", true);
    return true;
}

void BakaPlayer::prepareLoad(bool) {}
void BakaPlayer::setSubtitleEncoding(const QString&) {}

// Times count from the video's first frame on every container, as the frame index does. The
// index's own probe of the file serves when there is one; otherwise the probe takes a tenth of a
// second, so it runs beside the load and its answer is applied on return.
void BakaPlayer::probeVideoStartDelay(const QString& path)
{
    MpvWidget* mpv = m_player->mpvWidget();
    double indexed = 0;
    if (m_frameInfo && m_frameInfo->probedStartDelay(path, indexed)) {
        mpv->setVideoStartDelay(indexed);
        return;
    }
    // The delay of the previous file must not carry over while the probe is still running.
    mpv->setVideoStartDelay(0);
    // One watcher per probe: several may run at once after quick loads, and each deletes itself
    // when finished.
    auto* watcher = new QFutureWatcher<double>(this);
    connect(watcher, &QFutureWatcher<double>::finished, this, [this, watcher, mpv, path] {
        watcher->deleteLater();
        const double delay = watcher->result();
        // An answer for a file that has since been replaced is dropped. A delay equal to the one
        // in force, such as 0 after the reset above, needs no refresh.
        if (path != m_currentFile || delay == mpv->videoStartDelaySeconds())
            return;
        mpv->setVideoStartDelay(delay);
        // With a file already up, its information is loaded again under the corrected delay.
        if (mpv->getPlayState() > 0)
            mpv->LoadFileInfo();
    });
    // The future is set after the connection is made, so that a probe that finishes at once is not
    // missed.
    watcher->setFuture(QtConcurrent::run(&MediaTool::videoStartDelay, path));
}

// Leaves m_closing alone, so the stop that follows still counts as one after which the video may
// be brought back; closeMedia is the call that rules this out.
void BakaPlayer::unload()
{
    m_player->mpvWidget()->StopUnload();
    m_loaded = false;
    m_stack->setCurrentIndex(0);
}

void BakaPlayer::closeMedia()
{
    // Only a stop still to come, or the one being handled, reads the mark; left set by a close
    // while nothing plays, it would cancel the restart after a later, unrelated stop.
    m_closing = m_started || m_player->mpvWidget()->getPlayState() > 0;
    // The mark has to be in place before this call, since onStop reads it when the stop is
    // reported.
    unload();
}

// Stops the file but, unlike unload, keeps the current page and m_loaded, so a message shown with
// the stop stays on the video page.
void BakaPlayer::stopUnload()
{
    m_player->mpvWidget()->StopUnload();
}

void BakaPlayer::showVideoPage()
{
    m_stack->setCurrentIndex(1);
}

bool BakaPlayer::isLoaded() const { return m_loaded; }
// These answer from m_playState, which changes only with the widget's notifications. Right after
// play() or pause() they may still give the earlier state.
bool BakaPlayer::isPlaying() const { return m_playState == Mpv::Playing; }
bool BakaPlayer::isPaused() const { return m_playState == Mpv::Paused; }
bool BakaPlayer::isStopped() const { return m_playState == Mpv::Stopped; }
qint64 BakaPlayer::currentTime() const { return m_currentTime; }
qint64 BakaPlayer::totalTime() const { return m_totalTime; }
double BakaPlayer::timeSeconds() const { return m_player->timeSeconds(); }
void BakaPlayer::setCachedPosition(double seconds) { m_player->mpvWidget()->timeSeconds = seconds; }
QString BakaPlayer::currentFile() const { return m_currentFile; }
QString BakaPlayer::decryptionKey() const { return m_decryptionKey; }

bool BakaPlayer::setDecryptionKey(const QString& key)
{
    // The player decides first: if it refuses the key, the remembered key and the watermark stay
    // as they were.
    if (!m_player->setDecryptionKey(key))
        return false;
    // The watermark goes with the key it marks: with no key left, a later load without one
    // could no longer tell that it is still drawn.
    if (key.isEmpty() && !m_decryptionKey.isEmpty())
        clearWatermark();
    m_decryptionKey = key;
    return true;
}

void BakaPlayer::setWatermarkText(const QString& watermark)
{
    m_player->setWatermarkText(watermark);
}

void BakaPlayer::clearWatermark()
{
    m_player->clearFilterGraph();
}

// ---- play state ----

void BakaPlayer::onPlayStateChanged(Mpv::PlayState s)
{
    // The page answers a start by playing and pausing within this same notification, so the
    // widget's state may already be newer than s.
    m_playState = m_player->mpvWidget()->getPlayState();
    // The signals follow s, so a state is announced even when a newer one has already overtaken
    // it; isPlaying and its siblings follow m_playState.
    switch (s) {
    case Mpv::Started:
        m_started = true;
        onPlay();
        break;
    case Mpv::Loaded:
        // A frame-index error that arrived before the file was loaded waits here. It is shown and
        // cleared, so that it cannot hit the next file, and the file is stopped instead of being
        // announced as loaded.
        if (m_pendingError.isEmpty()) {
            m_loadedOk = true;
            emit loaded();
        } else {
            m_player->mpvWidget()->ShowText(m_pendingError, 1000);
            m_pendingError.clear();
            stopUnload();
        }
        break;
    case Mpv::Playing:
        // pause(bool) is the signal that reports the state; pause() without an argument is the
        // command.
        emit pause(false);
        break;
    case Mpv::Paused:
        emit pause(true);
        break;
    case Mpv::Stopped:
        onStop();
        // A range that reaches past the last frame never gets a time report beyond its end, so the
        // stop of the file ends it here.
        if (m_playRangeActive)
            emit playRangeEnded();
        m_playRangeActive = false;
        // From now on a frame-index error is kept for the next load instead of stopping the
        // player.
        m_loadedOk = false;
        break;
    default:
        break;
    }
}

void BakaPlayer::onPlay()
{
    // Holds a new file at its start until the user plays it; the mark is cleared so that it
    // applies to one start only.
    if (property("justLoaded").toBool()) {
        onPause();
        setProperty("justLoaded", false);
    }
    if (m_pauseNextStart)
        onPause();
    emit played();
}

void BakaPlayer::onStop()
{
    // Emitted while m_started is still true: a directly connected listener that calls closeMedia
    // sets m_closing in time for the test below.
    emit stopped();
    if (m_started && !m_closing) {
        // After the end the video stays ready, paused at its start. When another file is
        // already open, toggling pause would let it run a frame before the pause.
        // A file asked for since the stop is opening already: opened once more it would stop
        // itself again.
        QTimer::singleShot(kRestartMs, this, [this, loadsAtStop = m_loadsAsked] {
            // loadsAtStop is the count when the timer was set. If it was 3 then and m_loadsAsked
            // is 4 now, a load came within the 100 ms and playPause is skipped, while the pause
            // below still applies.
            if (m_player->mpvWidget()->getPlayState() < 0 && m_loadsAsked == loadsAtStop)
                playPause();
            onPause();
        });
        m_pauseNextStart = true;
    }
    // Both flags belong to a single stop. Cleared here, a further stop without a start in between
    // schedules no restart.
    m_started = false;
    m_closing = false;
}

void BakaPlayer::play() { m_player->mpvWidget()->Play(); }
void BakaPlayer::pause() { m_player->mpvWidget()->Pause(); }
void BakaPlayer::onPause() { m_player->mpvWidget()->Pause(); }

void BakaPlayer::playPause()
{
    // Just before pausing, listeners are told to read the time once more, because setCurrentTime
    // may have held back the latest report.
    if (isPlaying())
        emit timeChanged();
    m_player->mpvWidget()->PlayPause(QString());
}

void BakaPlayer::setMute(bool) {}

void BakaPlayer::setVolume(int volume, bool osd)
{
    m_player->mpvWidget()->setMpvVolume(volume, osd);
}

void BakaPlayer::setVolume(int volume)
{
    setVolume(volume, true);
}

void BakaPlayer::volumeChange(int volume)
{
    emit volumeChanged(volume);
}

// ---- positions and ranges ----

void BakaPlayer::setCurrentTime(qint64 time)
{
    m_currentTime = time;
    // While paused, each report goes out, so a seek or step shows at once. While playing,
    // m_intensiveTime thins the signal out: with the last signal at 1000 and an interval of 200, a
    // report of 1200 is held back and 1201 goes out. The absolute difference also lets a long jump
    // backwards through.
    if (m_playState == Mpv::Paused) {
        emit timeChanged();
    } else if (!m_intensiveTime || qAbs(time - m_lastTimeSignal) > m_intensiveInterval) {
        m_lastTimeSignal = time;
        emit timeChanged();
    }
    if (m_playRangeActive) {
        emit playRangeTimeChanged(time);
        // An end of 0 or less means no end in this test. With an end of 5000, a report of 5000
        // plays on, while 5033 pauses the player and seeks back to 5000.
        if (m_playRangeEnd > 0 && time > m_playRangeEnd) {
            onPause();
            // The report comes a frame past the end at best: the range stops on its end.
            m_player->seekMs(m_playRangeEnd);
            // Cleared before the signal, so a listener can start the next range from its handler
            // without having it cancelled here.
            m_playRangeActive = false;
            emit playRangeEnded();
        }
    }
    // Not thinned out: this signal carries each report, including those withheld from timeChanged.
    emit intensiveTimeChanged(time);
}

void BakaPlayer::setTotalTime(qint64 time)
{
    qDebug() << "total time:" << time;
    // A length that is not positive is ignored, and the last good one stays as the limit for seek.
    if (time <= 0)
        return;
    m_totalTime = time;
    // onPlay emits the same signal at the start, so a listener can get it more than once for a
    // file; this time the length is known.
    emit played();
}

void BakaPlayer::setIntensiveTime(bool on, qint64 interval)
{
    m_intensiveTime = on;
    m_intensiveInterval = interval;
}

// Times are in milliseconds. A range that is still active is replaced without playRangeEnded being
// emitted for it.
void BakaPlayer::playRange(qint64 start, qint64 end)
{
    m_playRangeStart = start;
    m_playRangeEnd = end;
    m_player->seekMs(start);
    m_playRangeActive = true;
    // A player that is already playing just goes on from the new position; calling playPause then
    // would pause it.
    if (m_playState == Mpv::Paused || m_playState == Mpv::Stopped)
        playPause();
}

void BakaPlayer::stopPlayRange()
{
    // Without an active range nothing is paused or emitted, so a range that has ended is not
    // reported a second time.
    if (!m_playRangeActive)
        return;
    m_playRangeActive = false;
    onPause();
    emit playRangeEnded();
}

bool BakaPlayer::isPlayRangeActive() const
{
    return m_playRangeActive;
}

void BakaPlayer::seek() {}
void BakaPlayer::onTimeSliderLeave() {}

void BakaPlayer::seek(int msec)
{
    // A target past the known length is ignored, not moved to the end.
    if (msec > m_totalTime)
        return;
    m_player->seekMs(msec);
    // Leaving the range ends it without a pause. For a range from 2000 to 5000, a seek to 6000
    // emits playRangeEnded and a playing video plays on, while 5000 still counts as inside.
    if (m_playRangeActive && (msec < m_playRangeStart || msec > m_playRangeEnd)) {
        m_playRangeActive = false;
        emit playRangeEnded();
    }
}

void BakaPlayer::seekBy(qint64 seconds)
{
    m_player->seekClamped(seconds);
}

void BakaPlayer::onTimeSliderHover(int, int value, QPoint point_pos, QPoint)
{
    // The slider value is taken as milliseconds from midnight: 3725000 shows as 01:02:05. QTime
    // wraps at 24 hours.
    QToolTip::showText(point_pos, QTime(0, 0).addMSecs(value).toString(QStringLiteral("hh:mm:ss")));
}

// ---- speed and other forwards ----

void BakaPlayer::setSpeed(double speed) { m_player->mpvWidget()->Speed(speed); }

void BakaPlayer::decSpeed10()
{
    qDebug() << "BakaPlayer::decSpeed10";
    m_player->mpvWidget()->decSpeed10();
}

void BakaPlayer::incSpeed10()
{
    qDebug() << "BakaPlayer::incSpeed10";
    m_player->mpvWidget()->incSpeed10();
}

void BakaPlayer::doubleSpeed()
{
    qDebug() << "BakaPlayer::doubleSpeed";
    m_player->mpvWidget()->doubleSpeed();
}

void BakaPlayer::halveSpeed()
{
    qDebug() << "BakaPlayer::halveSpeed";
    m_player->mpvWidget()->halveSpeed();
}

void BakaPlayer::normalSpeed()
{
    qDebug() << "BakaPlayer::normalSpeed";
    m_player->mpvWidget()->normalSpeed();
}

// Dividing by 1000.0 keeps the fraction when converting milliseconds to seconds, so 1500 becomes
// 1.5.
void BakaPlayer::setAbLoop(qint64 a, qint64 b) { m_player->mpvWidget()->setAbLoop(a / 1000.0, b / 1000.0); }
void BakaPlayer::clearAbLoop() { m_player->mpvWidget()->clearAbLoop(); }
void BakaPlayer::setVideoRotation(int degrees) { m_player->mpvWidget()->setRotation(degrees); }

void BakaPlayer::setAudioTrack(int id)
{
    if (m_player && m_player->mpvWidget())
        m_player->mpvWidget()->Aid(id);
}

void BakaPlayer::setSubtitlesVisible(bool visible) { m_player->mpvWidget()->ShowSubtitles(visible); }
void BakaPlayer::setUseAudioPts(bool on) { m_player->mpvWidget()->setUseAudioPts(on); }
void BakaPlayer::screenshot(bool withSubs) { m_player->mpvWidget()->Screenshot(withSubs); }

void BakaPlayer::setScreenshotTemplate(const QString& screenshotTemplate)
{
    m_player->mpvWidget()->ScreenshotTemplate(screenshotTemplate);
}

void BakaPlayer::setScreenshotDirectory(const QString& directory)
{
    m_player->mpvWidget()->ScreenshotDirectory(directory);
}

void BakaPlayer::setSubtitleFile(const QString& subFile) { m_player->setSubtitleFile(subFile); }
void BakaPlayer::setRenderOption(const QString& option) { m_player->mpvWidget()->setRenderOption(option); }
void BakaPlayer::setHardwareDecoding(bool on) { m_player->setHardwareDecoding(on); }
Player* BakaPlayer::player() const { return m_player; }
QMenu* BakaPlayer::contextMenu() const { return m_contextMenu; }
QSharedPointer<VideoFrameInfo> BakaPlayer::frameInfo() const { return m_frameInfo; }

// Lets ASS subtitles keep the styles of their script. The other options set by applySrtStyle are
// not reset; that method turns the override on again.
void BakaPlayer::disableAssOverride()
{
    m_player->setOption(QStringLiteral("sub-ass-override"), QStringLiteral("no"));
}

void BakaPlayer::applySrtStyle(const QMap<QString, QString>& options)
{
    // A missing key and an empty value are treated alike: both give the fallback.
    const auto textOr = [&options](const char* key, const char* fallback) {
        const QString value = options.value(QLatin1String(key));
        return value.isEmpty() ? QString::fromLatin1(fallback) : value;
    };
    // Only the exact text "yes" switches an option on; a missing key gives "no".
    const auto yesOrNo = [&options](const char* key) {
        return options.value(QLatin1String(key)) == QLatin1String("yes") ? QStringLiteral("yes")
                                                                         : QStringLiteral("no");
    };
    // Text that is not a number counts as 0.
    const auto integer = [&textOr](const char* key, const char* fallback) {
        // The fallback covers just a missing or empty value: an empty font size gives 45, but
        // "12.5" is not an integer and gives 0.
        return textOr(key, fallback).toInt();
    };
    Player* p = m_player;
    p->setOption(QStringLiteral("sub-ass-override"), QStringLiteral("yes"));
    p->setOption(QStringLiteral("sub-ass-force-style"), QStringLiteral("ScaledBorderAndShadow=yes"));
    p->setOption(QStringLiteral("sub-use-margins"), QStringLiteral("no"));
    p->setOption(QStringLiteral("sub-scale-by-window"), QStringLiteral("yes"));
    p->setOption(QStringLiteral("sub-scale-with-window"), QStringLiteral("yes"));
    p->setOption(QStringLiteral("sub-font"), textOr("sub-font", "Microsoft YaHei"));
    p->setOption(QStringLiteral("sub-font-size"), double(integer("sub-font-size", "45")));
    p->setOption(QStringLiteral("sub-color"), textOr("sub-color", "#FFFFFF"));
    p->setOption(QStringLiteral("sub-bold"), yesOrNo("sub-bold"));
    p->setOption(QStringLiteral("sub-italic"), yesOrNo("sub-italic"));
    p->setOption(QStringLiteral("sub-border-size"), double(integer("sub-border-size", "3")));
    p->setOption(QStringLiteral("sub-border-color"), textOr("sub-border-color", "#000000"));
    p->setOption(QStringLiteral("sub-shadow-offset"), double(integer("sub-shadow-offset", "0")));
    p->setOption(QStringLiteral("sub-shadow-color"), textOr("sub-shadow-color", "#000000"));
    p->setOption(QStringLiteral("sub-spacing"), double(integer("sub-spacing", "0")));
    p->setOption(QStringLiteral("sub-align-x"), textOr("sub-align-x", "center"));
    p->setOption(QStringLiteral("sub-align-y"), textOr("sub-align-y", "bottom"));
    p->setOption(QStringLiteral("sub-margin-x"), QString::number(integer("sub-margin-x", "25")));
    p->setOption(QStringLiteral("sub-margin-y"), QString::number(integer("sub-margin-y", "22")));
}

// ---- keys and full screen ----

void BakaPlayer::onKeyPress(const QString& key)
{
    // The settings are asked on each key press, so a changed shortcut needs no notice here. If two
    // actions share a key, the one with the lower setting number wins, and that number is what
    // playControl carries.
    for (int setting = kFirstShortcut; setting <= kLastShortcut; ++setting) {
        if (settingValue(setting) == key) {
            emit playControl(setting);
            return;
        }
    }
}

bool BakaPlayer::isFullScreen() const
{
    // No separate flag is kept: the stack is a window exactly while it is taken out of the page,
    // so the window flags are the state.
    return m_stack->isWindow();
}

void BakaPlayer::toggleFullScreen()
{
    if (isFullScreen()) {
        leaveFullScreen(true);
        return;
    }
    // The Dialog flag turns the embedded stack into a top-level window. Changing the flags hides a
    // widget, so it has to be shown again, here by showFullScreen.
    m_stack->setWindowFlags(Qt::Dialog);
    m_stack->setStyleSheet(QStringLiteral("background-color:black;border:1px solid black;"));
    m_stack->activateWindow();
    m_stack->showFullScreen();
    // The controls appear in full screen unless the setting is "1"; within the page they stay
    // hidden.
    m_player->setControlsHidden(settingValue(GlobalSettings::VideoControl) == QLatin1String("1"));
    m_player->setKeyForwarding(true);
}

void BakaPlayer::leaveFullScreen(bool stopForwarding)
{
    // SubWindow makes the stack a child area of this widget again. As on the way in, the change of
    // flags hides it, so showNormal is needed.
    m_stack->setWindowFlags(Qt::SubWindow);
    m_stack->showNormal();
    m_player->setControlsHidden(true);
    if (stopForwarding)
        m_player->setKeyForwarding(false);
}

void BakaPlayer::hideFullScreenControls(bool hide)
{
    if (isFullScreen()) {
        m_player->setControlsHidden(hide);
        return;
    }
    // Outside full screen the controls are left alone, and the user is told why only if this
    // widget can be seen.
    if (isVisible())
        Common::showMessage(this, text("Video is not in fullscreen"), kMessageSize, 3000);
}

bool BakaPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_stack)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Close) {
        // Closing the full-screen window brings the video back into the page.
        if (isFullScreen())
            leaveFullScreen(false);
        // The close is refused and goes no further; otherwise the stack would be hidden and the
        // page left without its content.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // Escape and Space are acted on but not swallowed: the event still goes on to the stack.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape && isFullScreen())
            leaveFullScreen(false);
        else if (key == Qt::Key_Space && isFullScreen())
            playPause();
    }
    return QWidget::eventFilter(watched, event);
}

void BakaPlayer::showOnScreenMessage(const QString& message, int duration)
{
    auto* toast = new Common::MessageWidget<QWidget>(m_player->mpvWidget(), message, kMessageSize,
                                                     duration);
    toast->popUp();
}

void BakaPlayer::onFrameInfoNotifyError(const QString& msg)
{
    // The frame index can fail before or after the file has loaded. Afterwards the file is stopped
    // at once; before that, the message waits in m_pendingError until the Loaded state, and a
    // later error replaces an earlier one.
    if (m_loadedOk) {
        stopUnload();
        m_player->mpvWidget()->ShowText(msg, 1000);
    } else {
        m_pendingError = msg;
    }
}

// ---- open-file page ----

void BakaPlayer::setVideoDropHint()
{
    setDropHintText(text("You can drag video here"));
    // The label, link and closing words form one sentence, so they are hidden together.
    m_youMayLabel->hide();
    m_openLink->hide();
    m_blankVideoLabel->hide();
    m_dropHintMode = 1;
}

void BakaPlayer::setProjectDropHint()
{
    setDropHintText(text("You can drag video or zvumsl to edit"));
    m_youMayLabel->hide();
    m_openLink->hide();
    m_blankVideoLabel->hide();
    m_dropHintMode = 2;
}

void BakaPlayer::setDropHintText(const QString& hint)
{
    m_hintLabel->setText(hint);
}

// Tells which hint was chosen last: 1 for video only, 2 for video or project. setDropHintText by
// itself changes the words but not this number.
int BakaPlayer::dropHintMode() const
{
    return m_dropHintMode;
}
