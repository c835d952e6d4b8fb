/*
 * Wraps a BakaPlayer in a compact form and keeps slider, read-outs, buttons and volume popup in
 * step with it. The constructor builds the form first, because the connecting methods after it use
 * the widgets made there. User actions go down to the player, and its signals come back to the
 * on... slots, which refresh the widgets and pass the news to the host. m_currentFile remembers
 * what openVideo loaded until closeVideo clears it, and the frame read-out being shown doubles as
 * the sign that a frame index was built. Picked and dropped files end in announceFile, which opens
 * nothing.
 */
#include "Frames/videoplayerwrapwidget.h"

#include "Frames/linedialogs/loadframeinfoprogressdialog.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "core/common_files.h"
#include "media/common_mediafiles.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"
#include "core/globalsettings.h"
#include "document/subctx_time.h"
#include "media/videoframeinfo.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "widgets/trackslider.h"
#include "widgets/volumewidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Shown before any video and again after a stop; showTimes writes its two times in the same
// layout, position before the slash and length after it.
const QString kNoTime = QStringLiteral("00:00:00,000/00:00:00,000");
constexpr int kIntensiveTimeMs = 500;
constexpr int kPopupGap = 5;

// An untranslated key would be taken for a pattern that no file name matches.
QString videoFileFilter()
{
    const char* key = "VideoFileFilter";
    const QString filter = QCoreApplication::translate("Application", key);
    // translate gives back the key itself when no translation is installed, so equality means the
    // filter has to be put together here.
    if (filter != QLatin1String(key))
        return filter;
    QStringList patterns;
    // The star goes directly before the suffix, so ".mp4" and ".mkv" become "*.mp4 *.mkv", the
    // blank-separated form a Qt file filter expects.
    for (const QString& suffix : Common::videoSuffixes())
        patterns << QLatin1Char('*') + suffix;
    return QCoreApplication::translate("VideoPlayerWrapWidget", "Video files (%1);;All files (*)")
        .arg(patterns.join(QLatin1Char(' ')));
}

// Makes a line edit that serves as a selectable label. The custom menu policy turns off Qt's own
// edit menu, leaving room for the copy menu the constructor adds.
QLineEdit* readout(const char* objectName, const QString& text, int minimumWidth, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setReadOnly(true);
    edit->setMinimumSize(minimumWidth, 16);
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    return edit;
}

} // namespace

// The read-outs, buttons and player must exist before the lines after buildForm touch them. Fill
// buttons and speed choice start hidden, and a host that wants them turns them on.
VideoPlayerWrapWidget::VideoPlayerWrapWidget(QWidget* parent) : QWidget(parent)
{
    buildForm();
    // A widget of our own class paints the ground its sheet gives it only when asked to.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_player_wrap.qss")));
    // Stays hidden until buildFrameIndex succeeds; other methods test isHidden on it to learn
    // whether there is a frame count to show.
    m_frameEdit->hide();
    m_player->setIntensiveTime(true, kIntensiveTimeMs);
    connectPlayer();
    connectVolume();
    Common::addCopyContextMenu(this, m_timeEdit);
    Common::addCopyContextMenu(this, m_frameEdit);
    auto* dropProxy = new DragDropProxy(this);
    dropProxy->setTarget(this);
    connect(dropProxy, &DragDropProxy::dropTriggered, this, &VideoPlayerWrapWidget::dropFile);
    setFillButtonsVisible(false);
    setSpeedVisible(false);
}

// Stacks player, seek slider and control bar in one frame and then connects the slots by name. The
// object names set here are therefore part of the wiring, not just handles for the style sheet.
void VideoPlayerWrapWidget::buildForm()
{
    setObjectName(QStringLiteral("VideoPlayerWrapWidget"));
    setWindowTitle(tr("VideoPlayerWrapWidget"));
    resize(433, 300);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(m_frame);

    auto* column = new QVBoxLayout(m_frame);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);
    m_player = new BakaPlayer(m_frame);
    m_player->setObjectName(QStringLiteral("videoPlayer"));
    m_player->setAcceptDrops(true);
    // The stretch of 1 gives the player all spare height, while slider and control bar keep
    // theirs.
    column->addWidget(m_player, 1);
    m_tracker = new TrackSlider(m_frame);
    m_tracker->setObjectName(QStringLiteral("videoTracker"));
    column->addWidget(m_tracker);

    auto* controls = new QFrame(m_frame);
    controls->setObjectName(QStringLiteral("playerControlFrame"));
    // Leaves room for both rows: 16 for the read-outs, 25 for the buttons and 5 of bottom margin
    // make 46 of the 50 pixels.
    controls->setFixedHeight(50);
    controls->setFrameShape(QFrame::StyledPanel);
    controls->setFrameShadow(QFrame::Raised);
    auto* rows = new QVBoxLayout(controls);
    rows->setObjectName(QStringLiteral("verticalLayout_9"));
    rows->setSpacing(0);
    rows->setContentsMargins(15, 0, 10, 5);
    rows->addLayout(buildReadoutRow());
    rows->addLayout(buildButtonRow());
    column->addWidget(controls);
    // Has to run after the children exist and carry their names: it ties "stopButton" to
    // on_stopButton_clicked and "videoTracker" to on_videoTracker_sliderReleased. Renaming a
    // widget without its slot silently cuts that link.
    QMetaObject::connectSlotsByName(this);
}

QHBoxLayout* VideoPlayerWrapWidget::buildReadoutRow()
{
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_6"));
    row->setSpacing(6);
    m_timeEdit = readout("videoTimeEdit", kNoTime, 170, this);
    row->addWidget(m_timeEdit);
    row->addSpacerItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_frameEdit = readout("videoFrameEdit", QStringLiteral("000000/000000"), 90, this);
    m_frameEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_frameEdit);
    return row;
}

// Builds the transport buttons from left to right. Speed frame and spacer widget both expand, and
// setSpeedVisible shows one of them at a time so that the row stays filled.
QHBoxLayout* VideoPlayerWrapWidget::buildButtonRow()
{
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_5"));
    row->setSpacing(12);
    addButton(row, "stopButton", tr("stop"));
    addButton(row, "dec3sButton", tr("back 3s"));
    addButton(row, "dec1sButton", tr("back 1s"));
    m_playPauseButton = addButton(row, "playPauseButton", tr("play"));
    addButton(row, "add1sButton", tr("forward 1s"));
    addButton(row, "add3sButton", tr("forward 3s"));
    m_fillStartTimeButton = addButton(row, "fillStartTimeButton", tr("fill start time"));
    m_fillEndTimeButton = addButton(row, "fillEndTimeButton", tr("fill end time"));
    m_dialogTrackButton = addButton(row, "dialogTrackButton", tr("track dialog"));
    m_dialogTrackButton->setCheckable(true);

    m_speedFrame = new QFrame(this);
    m_speedFrame->setObjectName(QStringLiteral("speedFrame"));
    m_speedFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_speedFrame->setMinimumWidth(20);
    auto* speedRow = new QHBoxLayout(m_speedFrame);
    speedRow->setObjectName(QStringLiteral("horizontalLayout"));
    speedRow->setSpacing(12);
    speedRow->setContentsMargins(0, 0, 0, 0);
    speedRow->addSpacerItem(new QSpacerItem(6, 18, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* speedLabel = new QLabel(tr("speed"), m_speedFrame);
    speedLabel->setObjectName(QStringLiteral("speedLabel"));
    speedLabel->setFixedHeight(22);
    speedLabel->setStyleSheet(QStringLiteral("margin-bottom:2px;"));
    speedRow->addWidget(speedLabel);
    m_speedComboBox = new QComboBox(m_speedFrame);
    m_speedComboBox->setObjectName(QStringLiteral("speedComboBox"));
    m_speedComboBox->setFixedSize(45, 22);
    m_speedComboBox->addItems({QStringLiteral("0.5"), QStringLiteral("0.75"), QStringLiteral("1.0"),
                               QStringLiteral("1.5"), QStringLiteral("2.0")});
    speedRow->addWidget(m_speedComboBox);
    row->addWidget(m_speedFrame);

    m_volumeButton = addButton(row, "volumeButton", tr("volume"));
    m_spacerWidget = new QWidget(this);
    m_spacerWidget->setObjectName(QStringLiteral("horizontalSpacerWidget"));
    m_spacerWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_spacerWidget);
    return row;
}

// The object name decides which on_..._clicked slot the button reaches, so it must match the
// slot's name exactly.
QPushButton* VideoPlayerWrapWidget::addButton(QHBoxLayout* row, const char* objectName,
                                              const QString& toolTip)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(25, 25);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setToolTip(toolTip);
    row->addWidget(button);
    return button;
}

// Wires the player's reports to this widget and the slider's moves to the player. Play button and
// slider start disabled, as there is nothing to seek or pause yet.
void VideoPlayerWrapWidget::connectPlayer()
{
    connect(m_player, &BakaPlayer::played, this, &VideoPlayerWrapWidget::onVideoPlayed);
    connect(m_player, &BakaPlayer::stopped, this, &VideoPlayerWrapWidget::onVideoStopped);
    connect(m_player, &BakaPlayer::timeChanged, this, &VideoPlayerWrapWidget::onVideoTimeChanged);
    connect(m_player, &BakaPlayer::openFile, this, &VideoPlayerWrapWidget::chooseFile);
    connect(m_player, &BakaPlayer::blankVideo, this, &VideoPlayerWrapWidget::blankVideo);

    m_playPauseButton->setCheckable(true);
    m_playPauseButton->setEnabled(false);
    connect(m_player, qOverload<bool>(&BakaPlayer::pause), this, &VideoPlayerWrapWidget::onPaused);

    // Without mouse tracking Qt reports moves only while a button is held, and hovering over the
    // slider would go unnoticed.
    m_tracker->setMouseTracking(true);
    m_tracker->setEnabled(false);
    // sliderMoved comes from the user's dragging and not from setValue, so the position updates in
    // onVideoTimeChanged do not turn into seeks.
    connect(m_tracker, &QSlider::sliderMoved, m_player, qOverload<int>(&BakaPlayer::seek));
    connect(m_tracker, &QSlider::sliderPressed, m_player, qOverload<>(&BakaPlayer::seek));
    connect(m_tracker, &TrackSlider::onLeave, m_player, &BakaPlayer::onTimeSliderLeave);
    connect(m_tracker, &TrackSlider::onHover, m_player, &BakaPlayer::onTimeSliderHover);

    connect(m_player, &BakaPlayer::clicked, this, &VideoPlayerWrapWidget::on_playPauseButton_clicked);
    connect(m_player, &BakaPlayer::loaded, this, &VideoPlayerWrapWidget::applyStoredVolume);
    // Once the file has loaded the player restores the volume it last heard of from libmpv,
    // which may not yet be the one set at loading: the stored one is set again after that.
    connect(m_player, &BakaPlayer::played, this, &VideoPlayerWrapWidget::applyStoredVolume,
            Qt::QueuedConnection);

    // Chosen before the connection below is made, so that picking the default does not call
    // setSpeed. The combo would otherwise stay at its first entry, "0.5".
    m_speedComboBox->setCurrentText(QStringLiteral("1.0"));
    // The speed is the text shown.
    connect(m_speedComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_player->setSpeed(m_speedComboBox->itemText(index).toDouble());
    });
    // The keys change the speed too.
    connect(m_player->player()->mpvWidget(), &MpvWidget::speedChanged, m_speedComboBox,
            [this](double speed) { Common::showSpeedChoice(m_speedComboBox, speed); });
}

// Links popup, player and stored setting. A change in the player moves the popup, a change in the
// popup goes through applyVolume, and a change of the setting made elsewhere reaches the player by
// the lambda below.
void VideoPlayerWrapWidget::connectVolume()
{
    // Lets eventFilter see wheel turns over the button, which a QPushButton has no use for.
    m_volumeButton->installEventFilter(this);
    m_volumePopup = new VolumeWidget(this);
    m_volumePopup->hide();
    connect(m_player, &BakaPlayer::volumeChanged, m_volumePopup, &VolumeWidget::setVolume);
    connect(m_volumePopup, &VolumeWidget::volumeChanged, this, &VideoPlayerWrapWidget::applyVolume);
    connect(GlobalSettings::instance(), &GlobalSettings::settingChanged, this,
            [this](GlobalSettings::SettingKey key, const QString& value) {
                if (key == GlobalSettings::PlayerVolumeNormalizationValue)
                    m_player->setVolume(value.toInt(), false);
            });
}

bool VideoPlayerWrapWidget::isDialogTrackChecked() const
{
    return m_dialogTrackButton->isChecked();
}

// The dialog track button belongs to the same group as the two fill buttons and is shown or hidden
// with them.
void VideoPlayerWrapWidget::setFillButtonsVisible(bool visible)
{
    m_fillStartTimeButton->setVisible(visible);
    m_fillEndTimeButton->setVisible(visible);
    m_dialogTrackButton->setVisible(visible);
}

// The spacer takes the place of the speed frame when that is hidden; with neither shown the
// buttons would spread over the free width.
void VideoPlayerWrapWidget::setSpeedVisible(bool visible)
{
    m_speedFrame->setVisible(visible);
    m_spacerWidget->setVisible(!visible);
}

// A path that is no existing file, or that names the current one, is ignored. The comparison uses
// absolute paths, so a relative path to the open file counts as the same file.
void VideoPlayerWrapWidget::openVideo(const QString& path, const QString& decryptionKey)
{
    const QFileInfo file(path);
    if (!file.isFile() || file.absoluteFilePath() == m_currentFile)
        return;
    // Built before loading, while the modal progress dialog holds up this method; the video is
    // loaded whether or not the index succeeds.
    if (m_frameIndexEnabled)
        buildFrameIndex(path);
    m_player->load(QDir::toNativeSeparators(path), decryptionKey);
    m_player->showVideoPage();
    // Remembered only when the player reports the file as loaded. After a failure the path differs
    // from m_currentFile as before, so the same file can be tried again.
    if (m_player->isLoaded())
        m_currentFile = file.absoluteFilePath();
}

// Fills the player's frame index behind a progress dialog and shows or hides the frame read-out by
// the result. Does nothing when the player has no index object.
void VideoPlayerWrapWidget::buildFrameIndex(const QString& path)
{
    const QSharedPointer<VideoFrameInfo> index = m_player->frameInfo();
    if (!index)
        return;
    index->setVideoFile(QDir::toNativeSeparators(path));
    int result = LoadFrameInfoProgressDialog::Failed;
    {
        // The inner block destroys the dialog before a message box can appear; its result is
        // copied out beforehand.
        LoadFrameInfoProgressDialog dialog(index);
        connect(&dialog, &LoadFrameInfoProgressDialog::frameInfoNotifyError, m_player,
                &BakaPlayer::onFrameInfoNotifyError);
        Common::execDialog(&dialog);
        result = dialog.loadResult();
    }
    m_player->setCachedPosition(0);
    if (result == LoadFrameInfoProgressDialog::FrameError) {
        Common::informationBox(tr("There is an error in your video frame, please use the \"video "
                                  "suppression\" function to re suppress"),
                               tr("Ok"), this);
    }
    // A frame error still leaves an index that is used: the user gets the warning and the counter
    // as well. Any other failure or a cancel empties the index and hides the read-out.
    if (result == LoadFrameInfoProgressDialog::Done
        || result == LoadFrameInfoProgressDialog::FrameError) {
        m_frameEdit->setText(index->frameCounterText());
        m_frameEdit->show();
    } else {
        index->clear();
        m_frameEdit->clear();
        m_frameEdit->hide();
    }
}

// Ends the current video completely. Forgetting the path is what allows openVideo to load the same
// file again, and closed() is sent last, when the state is already reset.
void VideoPlayerWrapWidget::closeVideo()
{
    m_player->closeMedia();
    m_frameEdit->hide();
    // Clearing the key also clears the watermark that came with it.
    m_player->setDecryptionKey(QString());
    m_currentFile.clear();
    emit closed();
}

// Also runs for a click on the picture and for the host's onPlayPause, so it cannot count on the
// button being enabled.
void VideoPlayerWrapWidget::on_playPauseButton_clicked()
{
    m_playPauseButton->setEnabled(true);
    m_player->playPause();
    m_player->showVideoPage();
    // A click has already flipped the checkable button by itself, a click on the picture has not.
    // Setting it from the player's state makes both agree: playing is checked, paused is not.
    m_playPauseButton->setChecked(!m_player->isPaused());
}

// Follows the player's own report, whatever caused the pause. With isPause true the button is
// unchecked and offers "play"; with false it is checked and offers "pause".
void VideoPlayerWrapWidget::onPaused(bool isPause)
{
    m_playPauseButton->setEnabled(true);
    m_playPauseButton->setChecked(!isPause);
    m_playPauseButton->setToolTip(isPause ? tr("play") : tr("pause"));
    emit pause(isPause);
}

// With m_closeOnStop off the player just unloads, m_currentFile stays and closed() is not sent.
// With it on, the whole video is closed.
void VideoPlayerWrapWidget::on_stopButton_clicked()
{
    if (!m_closeOnStop) {
        m_player->stopUnload();
        return;
    }
    closeVideo();
    // Comes after closeVideo, because a pause reported during closing would enable the button
    // again through onPaused.
    m_playPauseButton->setEnabled(false);
}

void VideoPlayerWrapWidget::on_dec3sButton_clicked() { m_player->seekBy(-3); }
void VideoPlayerWrapWidget::on_dec1sButton_clicked() { m_player->seekBy(-1); }
void VideoPlayerWrapWidget::on_add1sButton_clicked() { m_player->seekBy(1); }
void VideoPlayerWrapWidget::on_add3sButton_clicked() { m_player->seekBy(3); }

// Position and length both come from the player, not from the slider, whose value lags behind
// while it is held.
void VideoPlayerWrapWidget::showTimes()
{
    m_timeEdit->setText(SubCtx::timeToString(int(m_player->currentTime()), QStringLiteral(","))
                        + QLatin1Char('/')
                        + SubCtx::timeToString(int(m_player->totalTime()), QStringLiteral(",")));
}

void VideoPlayerWrapWidget::refreshFrameCounter()
{
    // isHidden tells whether the read-out itself was hidden. isVisible would also be false while
    // the whole page is not on screen, and the counter would then stop.
    if (m_frameIndexEnabled && !m_frameEdit->isHidden())
        m_frameEdit->setText(m_player->frameCounterText());
}

void VideoPlayerWrapWidget::onVideoTimeChanged()
{
    // While the user holds the handle, playback must not pull it away. The read-outs wait too and
    // are caught up when the slider is released.
    if (m_tracker->isSliderDown())
        return;
    m_tracker->setValue(int(m_player->currentTime()));
    showTimes();
    refreshFrameCounter();
}

void VideoPlayerWrapWidget::on_videoTracker_sliderReleased()
{
    showTimes();
    if (!m_frameEdit->isHidden())
        m_frameEdit->setText(m_player->frameCounterText());
}

void VideoPlayerWrapWidget::onVideoPlayed()
{
    m_playPauseButton->setEnabled(true);
    m_tracker->setEnabled(true);
    // The range is set here because the total length of the new file is taken from the player once
    // it plays; a stale range would put the handle in the wrong place.
    m_tracker->setRange(0, int(m_player->totalTime()));
    refreshFrameCounter();
    emit played();
}

// Returns slider, times and button to their idle look. The frame read-out is left alone here,
// since hiding it belongs to closeVideo.
void VideoPlayerWrapWidget::onVideoStopped()
{
    m_playPauseButton->setChecked(false);
    m_tracker->setValue(0);
    m_tracker->setEnabled(false);
    m_timeEdit->setText(kNoTime);
    emit stopped();
}

void VideoPlayerWrapWidget::on_volumeButton_clicked()
{
    const QPoint corner = m_volumeButton->mapToGlobal(QPoint(0, 0));
    // Centres the popup over the button and puts it 5 pixels above. With a button 25 wide and a
    // popup 45 wide, the shift is (25 - 45) / 2 = -10, so 10 pixels stick out on each side.
    m_volumePopup->move(corner.x() + (m_volumeButton->width() - m_volumePopup->width()) / 2,
                        corner.y() - m_volumePopup->height() - kPopupGap);
    // Moved before it is shown, so it does not appear at its old place first; a second click hides
    // it.
    m_volumePopup->setVisible(!m_volumePopup->isVisible());
}

// Brings a newly loaded player to the volume kept in the settings. The text goes through toInt, so
// one that is no number counts as 0.
void VideoPlayerWrapWidget::applyStoredVolume()
{
    const QString volume =
        GlobalSettings::instance()->value(GlobalSettings::PlayerVolumeNormalizationValue);
    m_player->setVolume(volume.toInt(), false);
}

// Takes a volume chosen in the popup to the player, the button's look and the settings, from where
// applyStoredVolume reads it for the next file.
void VideoPlayerWrapWidget::applyVolume(int volume)
{
    m_player->setVolume(volume, true);
    m_volumeButton->setProperty("mute", volume == 0);
    // A style sheet does not look at a changed property by itself; taking the style off and
    // putting it on again makes selectors on "mute" apply.
    m_volumeButton->style()->unpolish(m_volumeButton);
    m_volumeButton->style()->polish(m_volumeButton);
    GlobalSettings::instance()->setValue(GlobalSettings::PlayerVolumeNormalizationValue,
                                         QString::number(volume));
}

// Goes through the popup rather than the player, so keys and slider share one value and one path
// to applyVolume.
void VideoPlayerWrapWidget::onIncVolume()
{
    m_volumePopup->increaseVolume();
}

void VideoPlayerWrapWidget::onDecVolume()
{
    m_volumePopup->decreaseVolume();
}

// Passes a wheel turn over the volume button on to the popup's slider, as long as the popup is
// open. The slider is found by its object name, and without such a child nothing is forwarded.
bool VideoPlayerWrapWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_volumeButton && event->type() == QEvent::Wheel && m_volumePopup->isVisible()) {
        if (auto* slider = m_volumePopup->findChild<QSlider*>(QStringLiteral("volumeSlider")))
            QCoreApplication::sendEvent(slider, event);
    }
    return QWidget::eventFilter(watched, event);
}

void VideoPlayerWrapWidget::chooseFile()
{
    // The filter narrows the choice to video in one hint mode; in the others the empty filter
    // leaves all files selectable.
    const QString filter = m_player->dropHintMode() == 1 ? videoFileFilter() : QString();
    const QString path = Common::getOpenFileName(this, tr("video file"), QString(), filter);
    if (!path.isEmpty())
        announceFile(path);
}

void VideoPlayerWrapWidget::dropFile(QDropEvent* event)
{
    // Only the first of several dropped files counts. A web address gives an empty local path and
    // is ignored.
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty() || urls.first().toLocalFile().isEmpty())
        return;
    announceFile(urls.first().toLocalFile());
}

// Media files go out as setVideo, subtitle texts and projects as setProject; anything else is
// dropped without a message. Media is tested first and wins if a file fits both groups.
void VideoPlayerWrapWidget::announceFile(const QString& path)
{
    if (Common::isVideoFile(path) || Common::isAudioFile(path))
        emit setVideo(path);
    else if (Common::isTextFile(path) || Common::isProjectFile(path))
        emit setProject(path);
}
