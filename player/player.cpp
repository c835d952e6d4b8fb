/*
 * Lays out a video surface, a seek bar and a row of playback controls, and keeps them in step with
 * the MpvWidget child that does the playing. Clicks, slider moves, the wheel and calls from the
 * front end become calls on that child; the state, time, volume and speed it announces come back
 * as signals that set icons, labels and sliders. The form has to be built before the signals are
 * connected, because the connections use its widgets. A length of 0 stands for one not known, so
 * code that divides by the length tests it first.
 */
#include "player/player.h"

#include "core/common_files.h"
#include "player/customslider.h"
#include "player/mpvwidget.h"
#include "player/playerutil.h"
#include "player/seekbar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The bar counts in parts of the file's length, not in seconds, so its range stays the same for
// every file. In a file of 7200 s one step is 0.0072 s.
constexpr int kSeekBarRange = 1000000;
constexpr int kMessageMs = 1000;

// The last speed any player of the process announced, so a repeated value shows no message.
double& rememberedSpeed()
{
    // Handed out by reference: onSpeedChanged both compares with it and assigns through it.
    static double speed = 1.0;
    return speed;
}

// Looks the text up in the context "PlayerView"; tr() would search under this class's own name and
// miss a translation filed there.
QString viewText(const char* text)
{
    return QCoreApplication::translate("PlayerView", text);
}

// Backslash before every character of `special`, one level of the filter-graph syntax.
QString escaped(const QString& text, const QString& special)
{
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        // With ':' as special, a:b becomes a\:b. A backslash is doubled only when `special` holds
        // it, so a caller nesting two levels must list it in the outer one.
        if (special.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace

Player::Player(QWidget* parent) : QWidget(parent)
{
    // Comes first: everything below uses widgets and the MpvWidget that buildForm creates.
    buildForm();
    playbackLayoutWidget->hide();
    // A single click is announced only after the double-click interval has run out, so that
    // mouseDoubleClickEvent can still cancel it. The timer repeats by default, hence the stop in
    // its slot; without it one press would emit clicked again and again.
    clickTimer = new QTimer(this);
    connect(clickTimer, &QTimer::timeout, this, [this] {
        clickTimer->stop();
        emit clicked(lastPressPos);
        lastPressPos = QPoint(0, 0);
    });
    connect(this, &Player::remainingChanged, this, [this] { SetRemainingLabels(mpvFrame->getTime()); });
    connectVideo();
}

QPushButton* Player::makeButton(const QString& name, const QSize& maximum, const QString& icon,
                                const QSize& iconSize)
{
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setMaximumSize(maximum);
    button->setStyleSheet(QStringLiteral("border:none;"));
    button->setCursor(Qt::PointingHandCursor);
    // A button that took the focus would also take the keys, and keyPressEvent here would no
    // longer see them all.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(icon));
    button->setIconSize(iconSize);
    return button;
}

void Player::buildForm()
{
    setObjectName(QStringLiteral("PlayerView"));
    resize(656, 400);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/Player.qss")));

    auto* verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    mpvFrame = new MpvWidget(this);
    mpvFrame->setObjectName(QStringLiteral("mpvFrame"));
    mpvFrame->setMouseTracking(true);
    mpvFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout_2->addWidget(mpvFrame);

    seekBar = new SeekBar(this);
    seekBar->setObjectName(QStringLiteral("seekBar"));
    // Stays disabled until the Started state arrives in onPlayStateChanged.
    seekBar->setEnabled(false);
    seekBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    seekBar->setCursor(Qt::PointingHandCursor);
    seekBar->setFocusPolicy(Qt::NoFocus);
    seekBar->setOrientation(Qt::Horizontal);
    seekBar->setRange(0, kSeekBarRange);
    verticalLayout_2->addWidget(seekBar);

    playbackLayoutWidget = new QWidget(this);
    playbackLayoutWidget->setObjectName(QStringLiteral("playbackLayoutWidget"));
    auto* horizontalLayout_3 = new QHBoxLayout(playbackLayoutWidget);
    horizontalLayout_3->setSpacing(8);
    horizontalLayout_3->setContentsMargins(14, 5, 14, 5);
    auto* timeLayoutWidget = new QWidget(playbackLayoutWidget);
    timeLayoutWidget->setObjectName(QStringLiteral("timeLayoutWidget"));
    auto* horizontalLayout_4 = new QHBoxLayout(timeLayoutWidget);
    horizontalLayout_4->setSpacing(8);
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_3->addWidget(timeLayoutWidget);
    durationLabel = new QLabel(QStringLiteral("0:00:00"), playbackLayoutWidget);
    durationLabel->setObjectName(QStringLiteral("durationLabel"));
    durationLabel->setAlignment(Qt::AlignCenter);
    horizontalLayout_3->addWidget(durationLabel);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Created without a parent: addLayout below gives it one and moves its buttons and slider into
    // playbackLayoutWidget, so hiding that widget hides them too.
    auto* horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setSpacing(18);
    rewindButton = makeButton(QStringLiteral("rewindButton"), {16, 16},
                              QStringLiteral(":/img/default_reverse.svg"), {14, 16});
    previousButton = makeButton(QStringLiteral("previousButton"), {18, 16},
                                QStringLiteral(":/img/default_previous.svg"), {18, 16});
    playButton = makeButton(QStringLiteral("playButton"), {34, 34},
                            QStringLiteral(":/img/default_play.svg"), {34, 34});
    nextButton = makeButton(QStringLiteral("nextButton"), {18, 16},
                            QStringLiteral(":/img/default_next.svg"), {18, 16});
    muteButton = makeButton(QStringLiteral("muteButton"), {16, 16},
                            QStringLiteral(":/img/default_unmute.svg"), {16, 16});
    const std::pair<QPushButton*, QString> disabledIcons[] = {
        {rewindButton, QStringLiteral(":/img/disabled_reverse.svg")},
        {previousButton, QStringLiteral(":/img/disabled_previous.svg")},
        {playButton, QStringLiteral(":/img/disabled_play.svg")},
        {nextButton, QStringLiteral(":/img/disabled_next.svg")}};
    for (const auto& [button, file] : disabledIcons) {
        // icon() returns a copy, so the extended icon has to be set again. Without a picture for
        // the disabled mode Qt would derive a greyed one from the normal icon.
        QIcon icon = button->icon();
        icon.addFile(file, QSize(), QIcon::Disabled);
        button->setIcon(icon);
    }
    rewindButton->setFlat(true);
    playButton->setFlat(true);
    muteButton->setFlat(true);
    // Rewind and play wait for the first Started state. Previous and next stay clickable, since
    // seekClamped does nothing while no file is open.
    rewindButton->setEnabled(false);
    playButton->setEnabled(false);
    volumeSlider = new CustomSlider(this);
    volumeSlider->setObjectName(QStringLiteral("volumeSlider"));
    volumeSlider->setOrientation(Qt::Horizontal);
    volumeSlider->setRange(0, 100);
    volumeSlider->setPageStep(5);
    // Set before connectVideo runs, so this starting value is not sent to mpv as a volume.
    volumeSlider->setValue(50);
    volumeSlider->setTracking(true);
    volumeSlider->setFocusPolicy(Qt::NoFocus);
    for (QWidget* item : {static_cast<QWidget*>(rewindButton), static_cast<QWidget*>(previousButton),
                          static_cast<QWidget*>(playButton), static_cast<QWidget*>(nextButton),
                          static_cast<QWidget*>(muteButton), static_cast<QWidget*>(volumeSlider)})
        horizontalLayout_2->addWidget(item);
    horizontalLayout_3->addLayout(horizontalLayout_2);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    remainingLabel = new QLabel(QStringLiteral("-0:00:00"), playbackLayoutWidget);
    remainingLabel->setObjectName(QStringLiteral("remainingLabel"));
    remainingLabel->setAlignment(Qt::AlignCenter);
    remainingLabel->setCursor(Qt::PointingHandCursor);
    remainingLabel->setToolTip(viewText("Click to change between total and remaining time"));
    horizontalLayout_3->addWidget(remainingLabel);
    verticalLayout_2->addWidget(playbackLayoutWidget);
}

void Player::connectVideo()
{
    connect(mpvFrame, &MpvWidget::fileInfoChanged, this, &Player::onFileInfoChanged);
    connect(mpvFrame, &MpvWidget::chaptersChanged, this, [this](const QList<Mpv::Chapter>& chapters) {
        QList<int> times;
        for (const Mpv::Chapter& chapter : chapters)
            times << chapter.time;
        seekBar->setTicks(times);
    });
    connect(mpvFrame, &MpvWidget::playStateChanged, this, &Player::onPlayStateChanged);
    connect(mpvFrame, &MpvWidget::timeChanged, this, &Player::onTimeChanged);
    connect(mpvFrame, &MpvWidget::msecsTimeChanged, this, &Player::msecsTimeChanged);
    connect(mpvFrame, &MpvWidget::volumeChanged, this, [this](int v) {
        emit volumeChanged(v);
        // A plain setValue would emit valueChanged, and the connection made below would send the
        // volume straight back to mpv.
        volumeSlider->setValueNoSignal(v);
    });
    connect(mpvFrame, &MpvWidget::speedChanged, this, &Player::onSpeedChanged);
    connect(mpvFrame, &MpvWidget::subtitleVisibilityChanged, this, [this](bool visible) {
        if (showMessages)
            showText(visible ? tr("Subtitles visible") : tr("Subtitles hidden"));
    });
    connect(mpvFrame, &MpvWidget::muteChanged, this, [this](bool muted) {
        muteButton->setIcon(QIcon(muted ? QStringLiteral(":/img/default_mute.svg")
                                        : QStringLiteral(":/img/default_unmute.svg")));
        showText(muted ? tr("Muted") : tr("Unmuted"));
    });
    connect(seekBar, &QSlider::valueChanged, this, [this](int v) {
        // Turns the bar's value back into whole seconds: 250000 in a file of 200 s gives 50.
        // Relative then returns the distance from the position it last stored and stores the new
        // one: with 30 stored, the seek is +20.
        const int target = static_cast<int>(double(v) / kSeekBarRange * duration());
        mpvFrame->Seek(mpvFrame->Relative(target), true, false);
    });
    // Rewind goes back to the start only while playing past 2 s; otherwise it stops playback and
    // forgets the file.
    connect(rewindButton, &QPushButton::clicked, mpvFrame, &MpvWidget::Rewind);
    connect(previousButton, &QPushButton::clicked, this, [this] { seekClamped(-10); });
    connect(nextButton, &QPushButton::clicked, this, [this] { seekClamped(10); });
    // PlayPause ignores its argument. With no file open it tries to play the remembered one
    // instead of toggling.
    connect(playButton, &QPushButton::clicked, this, [this] { mpvFrame->PlayPause(QString()); });
    connect(muteButton, &QPushButton::clicked, this, [this] { mpvFrame->Mute(!mpvFrame->getMute()); });
    connect(volumeSlider, &QSlider::valueChanged, this, [this](int v) { mpvFrame->Volume(v, true); });
}

double Player::duration() const
{
    return mpvFrame->getFileInfo().length;
}

void Player::showText(const QString& text)
{
    mpvFrame->ShowText(text, kMessageMs);
}

void Player::onPlayStateChanged(Mpv::PlayState s)
{
    // Stored before the signal goes out, so a slot that reads the state sees the new one.
    playState = s;
    emit playStateChanged(s);
    switch (s) {
    case Mpv::Started:
        // Done once, at the first file: until then speed and subtitle changes show no message, so
        // values set during start-up stay quiet.
        if (!showMessages) {
            playButton->setEnabled(true);
            showMessages = true;
        }
        seekBar->setEnabled(true);
        rewindButton->setEnabled(true);
        // Every file opens paused on its first frame. Under load libmpv may show the next frame
        // between the two pause changes, so the position goes back to the start.
        mpvFrame->Play();
        mpvFrame->Pause();
        mpvFrame->Seek(0);
        SetPlayButtonIcon(true);
        break;
    case Mpv::Playing:
        playButton->setIcon(QIcon(QStringLiteral(":/img/default_pause.svg")));
        break;
    case Mpv::Paused:
        SetPlayButtonIcon(true);
        break;
    case Mpv::Stopped:
        playButton->setIcon(QIcon(QStringLiteral(":/img/default_play.svg")));
        break;
    default:
        break;
    }
}

void Player::onFileInfoChanged(const Mpv::FileInfo& info)
{
    const double d = info.length;
    // With no length known, a speed left over from an earlier file is put back to normal.
    if (d == 0 && mpvFrame->getSpeed() != 1)
        mpvFrame->Speed(1);
    seekBar->setTracking(static_cast<int>(d));
    SetRemainingLabels(static_cast<int>(d));
    if (d <= 0 && !mpvFrame->isRenderReady()) {
        // The picture was not ready: nudge playback and read the information again. A length
        // that arrived meanwhile makes the nudge needless, and it would move the player off a
        // frame the user has gone to, or pause a play pressed since.
        QTimer::singleShot(500, this, [this] {
            if (duration() > 0 || mpvFrame->isRenderReady())
                return;
            // Play records the state Playing, so the PlayPause after it flips to Paused: playback
            // is released for a moment and the player ends up paused again.
            mpvFrame->Play();
            mpvFrame->PlayPause(QString());
            mpvFrame->LoadFileInfo();
        });
    }
    // Announced in milliseconds, rounded to the nearest: 12.3456 s gives 12346. An unknown length
    // is not announced.
    if (d > 0)
        emit totalTime(static_cast<qint64>(d * 1000 + 0.5));
}

void Player::onTimeChanged(int seconds)
{
    // The length is a double, so the division below keeps its fraction: 50 s of 200 s puts the bar
    // at 250000. Without a length the bar stays where it is and only the labels move.
    const double d = duration();
    if (d > 0)
        seekBar->setValueNoSignal(static_cast<int>(seconds / d * kSeekBarRange));
    SetRemainingLabels(seconds);
}

void Player::onSpeedChanged(double speed)
{
    if (speed != rememberedSpeed() && showMessages)
        showText(tr("Speed: %0x").arg(QString::number(speed, 'g', 6)));
    // Stored even when no message was shown, so the same speed announced later, by this player or
    // another, stays quiet.
    rememberedSpeed() = speed;
}

void Player::SetRemainingLabels(int time)
{
    const double d = duration();
    // Without a length there is no total to show: the elapsed time stands alone and the right-hand
    // label disappears until a length is known.
    if (d == 0) {
        durationLabel->setText(PlayerUtil::formatTime(time, time));
        remainingLabel->hide();
        return;
    }
    const int total = static_cast<int>(d);
    remainingLabel->show();
    durationLabel->setText(PlayerUtil::formatTime(time, total));
    QString text = PlayerUtil::formatTime(total, total);
    const double speed = mpvFrame->getSpeed();
    // A refused or unset speed is never a divisor.
    if (speed != 1 && speed > 0) {
        // The time the whole file takes at this speed: 3600 s at 1.5 adds 2400 s in brackets after
        // the length.
        const int adjusted = static_cast<int>(d / speed);
        text += QStringLiteral("  (%0)").arg(PlayerUtil::formatTime(adjusted, adjusted));
    }
    remainingLabel->setText(text);
}

// The icon shows what a click will do, not what is happening: `play` is true while playback is
// paused.
void Player::SetPlayButtonIcon(bool play)
{
    playButton->setIcon(QIcon(play ? QStringLiteral(":/img/default_play.svg")
                                   : QStringLiteral(":/img/default_pause.svg")));
}

// ---- operations for the front end ----

void Player::setControlsHidden(bool hidden)
{
    // The constructor hides only the control row; this call sets the seek bar and the row
    // together.
    seekBar->setHidden(hidden);
    playbackLayoutWidget->setHidden(hidden);
}

void Player::setKeyForwarding(bool on)
{
    keyForwarding = on;
}

MpvWidget* Player::mpvWidget() const
{
    // The widget remains a child of this player and is deleted with it, so callers must not delete
    // it or keep the pointer longer.
    return mpvFrame;
}

double Player::timeSeconds() const
{
    return mpvFrame->timeSeconds;
}

void Player::seekMs(qint64 ms)
{
    // Dividing by 1000.0 keeps the milliseconds: 1500 becomes 1.5, where an integer division would
    // give 1. The seek is absolute and does nothing while no file is open.
    mpvFrame->Seek(ms / 1000.0, false, false);
}

void Player::seekTo(double seconds)
{
    mpvFrame->Seek(seconds, false, false);
}

// Here `seconds` is an offset, as in the -10 and +10 of the buttons. The landing point is kept
// between 0 and the file's length, if it has one.
void Player::seekClamped(double seconds)
{
    mpvFrame->seekClamped(seconds);
}

// Here `seconds` is a position in the file, not an offset. Until the length is settled MpvWidget
// holds the target, and a later one replaces it.
void Player::seekClampedToward(double seconds)
{
    mpvFrame->seekClampedToward(seconds);
}

void Player::setOption(const QString& key, const QString& value)
{
    if (mpvFrame)
        mpvFrame->SetOption(key, value);
}

void Player::setOption(const QString& key, double value)
{
    if (mpvFrame)
        mpvFrame->SetOption(key, value);
}

void Player::setHardwareDecoding(bool on)
{
    setOption(QStringLiteral("hwdec"), on ? QStringLiteral("auto-safe") : QStringLiteral("default"));
}

bool Player::setDecryptionKey(const QString& key)
{
    // No key empties the demuxer's options, so the next file opens without one.
    if (key.isEmpty()) {
        setOption(QStringLiteral("demuxer-lavf-o"), QString());
        return true;
    }
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    if (!hex.match(key).hasMatch()) {
        // The key itself never reaches the log.
        qWarning() << "decryption key refused: it is not hexadecimal";
        // The option is left untouched, so a key accepted earlier stays in force after a refusal.
        return false;
    }
    // Replaces the whole option, so other demuxer options set through it before are lost. True
    // means the text was accepted as hexadecimal, not that it fits a file.
    setOption(QStringLiteral("demuxer-lavf-o"), QStringLiteral("decryption_key=%1").arg(key));
    return true;
}

QString Player::watermarkGraph(const QString& text)
{
    // An empty text still yields a complete graph from [vid1] to [vo], unlike clearFilterGraph,
    // which hands over none.
    if (text.isEmpty())
        return QStringLiteral("[vid1]drawtext=text=''[vo]");
    // Two parsers read the text: the filter's option list, then the graph around it.
    const QString value = escaped(escaped(text, QStringLiteral("\\':")), QStringLiteral("\\'[],;"));
    // expansion=none keeps a percent sign in the text literal. The text moves 10 pixels a second,
    // right for W/10 seconds and then left, while y crosses the full height in the same time and
    // starts over: with W 1000 and H 500 it is at 500, 250 after 50 s. Commas inside the
    // expressions are escaped, or the graph parser would end the filter there.
    return QStringLiteral("[vid1]drawtext=text=%1:expansion=none:font='Noto Sans CJK SC'"
                          ":fontcolor=white@0.3:borderw=1:bordercolor=black@0.3:fontsize=24"
                          ":x=if(lt(mod(t*10/W\\,2)\\,1)\\,mod(t*10\\,W)\\,mod(W-t*10\\,W))"
                          ":y=mod(t*10*H/W\\,H)[vo]")
        .arg(value);
}

void Player::setWatermarkText(const QString& text)
{
    // Sets the whole filter graph, so the watermark replaces any graph set through this option
    // before.
    setOption(QStringLiteral("lavfi-complex"), watermarkGraph(text));
}

void Player::clearFilterGraph()
{
    setOption(QStringLiteral("lavfi-complex"), QString());
}

QString Player::renderOption() const
{
    return mpvFrame ? mpvFrame->renderOption() : QString();
}

void Player::setSubtitleFile(const QString& path)
{
    mpvFrame->setSubtitleFile(path);
}

// ---- slots ----

void Player::Load(const QString& f)
{
    // Only passes the request on; the controls come alive later, when MpvWidget reports Started.
    mpvFrame->LoadFile(f);
}

void Player::Pause()
{
    mpvFrame->Pause();
}

void Player::HideAllControls(bool, bool) {}

void Player::FullScreen(bool fs)
{
    // Changes the full-screen bit alone, so a maximized window is maximized again when it leaves
    // full screen.
    setWindowState(fs ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
}

// These setters store first and then emit, even when the value is unchanged: a directly connected
// slot that calls the same setter back would recurse without end.
void Player::setLang(const QString& s) { lang = s; emit langChanged(s); }
void Player::setOnTop(const QString& s) { onTop = s; emit onTopChanged(s); }
void Player::setAutoFit(int b) { autoFit = b; emit autoFitChanged(b); }
void Player::setMaxRecent(int b) { maxRecent = b; emit maxRecentChanged(b); }
void Player::setHidePopup(bool b) { hidePopup = b; emit hidePopupChanged(b); }
// The constructor connects this signal to SetRemainingLabels, so the labels are redrawn at once.
void Player::setRemaining(bool b) { remaining = b; emit remainingChanged(b); }
void Player::setScreenshotDialog(bool b) { screenshotDialog = b; emit screenshotDialogChanged(b); }
void Player::setGestures(bool b) { gestures = b; emit gesturesChanged(b); }
void Player::setResume(bool b) { resume = b; emit resumeChanged(b); }
void Player::setHideAllControls(bool b) { hideAllControls = b; emit hideAllControlsChanged(b); }
// Records and announces a state without touching mpv or the play button; Pause and the play button
// are what act on playback.
void Player::setPlayState(Mpv::PlayState s) { playState = s; emit playStateChanged(s); }

// ---- input ----

void Player::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        lastPressPos = event->pos();
        // Starting a timer that already runs restarts it, so two quick presses never give two
        // clicks.
        clickTimer->start(QApplication::doubleClickInterval());
    }
    QWidget::mousePressEvent(event);
}

void Player::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Both the position and the frame's geometry are in this widget's coordinates, so they compare
    // directly. Stopping the timer drops the single click that the first press had begun.
    if (event->button() == Qt::LeftButton && mpvFrame->geometry().contains(event->pos())) {
        clickTimer->stop();
        emit doubleClicked();
        event->accept();
        return;
    }
    // Qt's default treats this as another press, which comes back to mousePressEvent and starts
    // the click timer again: off the picture, a double click ends as one click.
    QWidget::mouseDoubleClickEvent(event);
}

void Player::wheelEvent(QWheelEvent* event)
{
    const int step = event->angleDelta().y() > 0 ? 5 : -5;
    // The wheel may go past the slider's 100, up to 300: from 298 a step up gives 300, and from 3
    // a step down gives 0.
    mpvFrame->Volume(qBound(0, mpvFrame->getVolume() + step, 300), true);
    QWidget::wheelEvent(event);
}

void Player::keyPressEvent(QKeyEvent* event)
{
    // Names the key with its modifiers, such as Ctrl+S. PortableText does not vary with language
    // or platform, which the comparison with Esc relies on; Ctrl+Esc is a different name and goes
    // on as an ordinary key.
    const QString key = QKeySequence(event->key() | int(event->modifiers()))
                            .toString(QKeySequence::PortableText);
    if (key == QLatin1String("Esc")) {
        // Announced whether or not keys are forwarded, and not passed on to the base class.
        emit escape();
        return;
    }
    if (keyForwarding)
        emit keyPress(key);
    QWidget::keyPressEvent(event);
}

// Left empty on purpose of effect: the event stays accepted, whereas QWidget's own handler would
// ignore it and let the parent widget receive it.
void Player::contextMenuEvent(QContextMenuEvent*) {}
