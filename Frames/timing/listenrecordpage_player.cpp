// Transport, volume, speed, focus commands and the keyboard shortcuts of the dictation page.

#include "Frames/timing/listenrecordpage.h"
#include "ui_listenrecordpage.h"

#include "core/globalsettings.h"
#include "document/subctx_time.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "widgets/common_views.h"
#include "widgets/displayshortcut.h"
#include "widgets/volumewidget.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QShortcut>
#include <QSlider>
#include <QStyle>

namespace {
// Takes the place of the current/total pair that onVideoTimeChanged() writes, for the time when no
// video is loaded.
const QString kNoTime = QStringLiteral("00:00:00,000/00:00:00,000");
constexpr int kPopupGap = 5;
// These indexes count the items already in the form's layouts. Adding a widget in front of one of
// them shifts where the button or the panel lands.
constexpr int kCloseButtonIndex = 5;
constexpr int kShortcutPanelIndex = 2;
constexpr int kFocusRow = 7;
constexpr int kFocusColumn = 2;

QString timeText(qint64 ms)
{
    // The cast to int is enough for about 24.8 days of milliseconds.
    return SubCtx::timeToString(int(ms), QStringLiteral(","));
}
} // namespace

void ListenRecordPage::connectPlayer()
{
    BakaPlayer* player = ui->videoPlayer;
    connect(player, &BakaPlayer::played, this, &ListenRecordPage::onVideoPlayed);
    connect(player, &BakaPlayer::stopped, this, &ListenRecordPage::onVideoStopped);
    connect(player, &BakaPlayer::timeChanged, this, &ListenRecordPage::onVideoTimeChanged);
    // pause is overloaded, so the variant carrying the new state has to be picked by its parameter
    // type.
    connect(player, qOverload<bool>(&BakaPlayer::pause), this, &ListenRecordPage::onPaused);
    connect(player, &BakaPlayer::clicked, this, &ListenRecordPage::on_playPauseButton_clicked);
    connect(player, &BakaPlayer::openFile, this, &ListenRecordPage::browseVideo);

    ui->playPauseButton->setCheckable(true);
    // The button and the slider stay disabled until a signal of the player or the play command
    // enables them.
    ui->playPauseButton->setEnabled(false);
    // Mouse tracking delivers move events without a pressed button, which hovering over the slider
    // depends on.
    ui->videoTracker->setMouseTracking(true);
    ui->videoTracker->setEnabled(false);
    // sliderMoved comes from the user's dragging and not from setValue(), so the position updates
    // in onVideoTimeChanged() do not turn into seeks.
    connect(ui->videoTracker, &QSlider::sliderMoved, player, qOverload<int>(&BakaPlayer::seek));
    connect(ui->videoTracker, &TrackSlider::onHover, player, &BakaPlayer::onTimeSliderHover);

    // Set before the connection below, so that choosing the initial entry does not call
    // setSpeed().
    ui->speedComboBox->setCurrentText(QStringLiteral("1.0"));
    connect(ui->speedComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                ui->videoPlayer->setSpeed(ui->speedComboBox->itemText(index).toDouble());
            });
    // The keys change the speed too.
    connect(ui->videoPlayer->player()->mpvWidget(), &MpvWidget::speedChanged, ui->speedComboBox,
            [this](double speed) { Common::showSpeedChoice(ui->speedComboBox, speed); });
}

void ListenRecordPage::connectVolume()
{
    // Sends the button's events through eventFilter() of this page.
    ui->volumeButton->installEventFilter(this);
    ui->volumeButton->setProperty("mute", false);
    m_volumePopup = new VolumeWidget(this);
    m_volumePopup->hide();
    // The popup follows the player, while changes made in the popup go through onVolumeChanged()
    // to the player and to the look of the button.
    connect(ui->videoPlayer, &BakaPlayer::volumeChanged, m_volumePopup, &VolumeWidget::setVolume);
    connect(m_volumePopup, &VolumeWidget::volumeChanged, this, &ListenRecordPage::onVolumeChanged);
}

void ListenRecordPage::createShortcuts()
{
    using Item = DisplayShortcut::ShortcutItem;
    // Each entry joins a key from the settings with its label and the command it runs. The lambdas
    // call the same slots as the buttons, so key and button cannot drift apart.
    const QVector<Item> player{
        {GlobalSettings::PlayPause, tr("Play/Pause"), [this] { on_playPauseButton_clicked(); }},
        {GlobalSettings::StopVideo, tr("StopVideo"), [this] { on_stopButton_clicked(); }},
        {GlobalSettings::ForwardOneSecond, tr("ForwardOneSecond"),
         [this] { on_add1sButton_clicked(); }},
        {GlobalSettings::ForwardThreeSecond, tr("ForwardThreeSecond"),
         [this] { on_add3sButton_clicked(); }},
        {GlobalSettings::BackwardOneSecond, tr("BackwardOneSecond"),
         [this] { on_dec1sButton_clicked(); }},
        {GlobalSettings::BackwardThreeSecond, tr("BackwardThreeSecond"),
         [this] { on_dec3sButton_clicked(); }},
        {GlobalSettings::PlayerDoubleSpeed, tr("PlayerDoubleSpeed"), [this] { cmdDoubleSpeed(); }},
        {GlobalSettings::PlayerHalveSpeed, tr("PlayerHalveSpeed"), [this] { cmdHalveSpeed(); }},
        {GlobalSettings::PlayerNormalSpeed, tr("PlayerNormalSpeed"), [this] { cmdNormalSpeed(); }},
        {GlobalSettings::VolumeUp, tr("VolumeUp"), [this] { cmdVolumeUp(); }},
        {GlobalSettings::VolumeDown, tr("VolumeDown"), [this] { cmdVolumeDown(); }}};
    const QVector<Item> editing{
        {GlobalSettings::Undo, tr("Undo"), [this] { cmdUndo(); }},
        {GlobalSettings::Redo, tr("Redo"), [this] { cmdRedo(); }},
        {GlobalSettings::SaveSubtitle, tr("SaveSubtitle"), [this] { cmdSave(); }},
        {GlobalSettings::Find, tr("Find"), [this] { cmdFind(); }},
        {GlobalSettings::Replace, tr("Replace"), [this] { cmdReplace(); }},
        {GlobalSettings::FindNext, tr("FindNext"), [this] { cmdFindNext(); }}};

    m_closeButton = new QPushButton(tr("close"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setMinimumSize(90, 28);
    ui->horizontalLayout->insertWidget(kCloseButtonIndex, m_closeButton);
    connect(m_closeButton, &QPushButton::clicked, this, &ListenRecordPage::closeProject);

    m_shortcutPanel = new DisplayShortcut(this);
    m_shortcutPanel->setObjectName(QStringLiteral("shortcutPanel"));
    m_shortcutPanel->setShortcuts({player, editing}, Qt::Vertical, true);
    ui->verticalLayout_3->insertWidget(kShortcutPanelIndex, m_shortcutPanel);
    // The two fixed keys are appended to the panel's own grid, which must therefore be a
    // QGridLayout with room from row 7 on: "Esc" goes to row 7 and "Down" to row 8, labels in
    // column 2 and keys in column 3. setShortcuts() has to come first.
    auto* grid = qobject_cast<QGridLayout*>(m_shortcutPanel->layout());
    const QList<QPair<QString, QString>> focusRows{{tr("FocusOnPlayer"), QStringLiteral("Esc")},
                                                   {tr("FocusOnText"), QStringLiteral("Down")}};
    for (int i = 0; i < focusRows.size(); ++i) {
        grid->addWidget(new QLabel(focusRows[i].first, m_shortcutPanel), kFocusRow + i,
                        kFocusColumn);
        grid->addWidget(new QLabel(focusRows[i].second, m_shortcutPanel), kFocusRow + i,
                        kFocusColumn + 1);
    }

    // These two keys are fixed here and not taken from the settings. A QShortcut applies to the
    // whole window by default, so the focus need not be on the page itself.
    auto* toPlayer = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(toPlayer, &QShortcut::activated, this, &ListenRecordPage::cmdFocusOnPlayer);
    auto* toText = new QShortcut(QKeySequence(Qt::Key_Down), this);
    connect(toText, &QShortcut::activated, this, &ListenRecordPage::cmdFocusOnText);
}

void ListenRecordPage::on_playPauseButton_clicked()
{
    ui->playPauseButton->setEnabled(true);
    ui->videoPlayer->playPause();
    ui->videoPlayer->showVideoPage();
    // A checkable button flips itself when clicked, but this slot is also reached from a shortcut
    // and from a click on the video, where it does not. Taking the state from the player keeps
    // "checked means playing" true for each of these ways.
    ui->playPauseButton->setChecked(!ui->videoPlayer->isPaused());
}

void ListenRecordPage::onPaused(bool p)
{
    ui->playPauseButton->setEnabled(true);
    ui->playPauseButton->setChecked(!p);
    // The tooltip names what a click would do next, not the present state.
    ui->playPauseButton->setToolTip(p ? tr("play") : tr("pause"));
}

void ListenRecordPage::on_stopButton_clicked()
{
    // The button, the slider and the time text are not touched here; onVideoStopped() resets them
    // when the player reports the stop.
    ui->videoPlayer->stopUnload();
}

void ListenRecordPage::onVideoPlayed()
{
    ui->playPauseButton->setEnabled(true);
    ui->videoTracker->setEnabled(true);
    // The range uses the same unit as the currentTime() values set later, so the two have to
    // change together.
    ui->videoTracker->setRange(0, int(ui->videoPlayer->totalTime()));
    // The slot receives no state, so the player is asked whether it is running.
    const bool paused = ui->videoPlayer->isPaused();
    ui->playPauseButton->setChecked(!paused);
    ui->playPauseButton->setToolTip(paused ? tr("play") : tr("pause"));
}

void ListenRecordPage::onVideoTimeChanged()
{
    // While the user holds the handle, a new value would pull it back under the mouse. The time
    // text pauses with it.
    if (ui->videoTracker->isSliderDown())
        return;
    const qint64 now = ui->videoPlayer->currentTime();
    ui->videoTracker->setValue(int(now));
    ui->videoTimeEdit->setText(timeText(now) + QLatin1Char('/')
                               + timeText(ui->videoPlayer->totalTime()));
}

void ListenRecordPage::onVideoStopped()
{
    ui->playPauseButton->setChecked(false);
    // setValue() emits no sliderMoved, so going back to 0 sends no seek to the player. The old
    // range remains until onVideoPlayed() sets a new one.
    ui->videoTracker->setValue(0);
    ui->videoTracker->setEnabled(false);
    ui->videoTimeEdit->setText(kNoTime);
}

void ListenRecordPage::on_volumeButton_clicked()
{
    const QPoint corner = ui->volumeButton->mapToGlobal(QPoint(0, 0));
    // Centres the popup over the button with a gap of 5 pixels. A button 30 wide at (300, 800) and
    // a popup of 40 by 120 give x = 300 + (30 - 40) / 2 = 295 and y = 800 - 120 - 5 = 675.
    const QPoint global(corner.x() + (ui->volumeButton->width() - m_volumePopup->width()) / 2,
                        corner.y() - m_volumePopup->height() - kPopupGap);
    // Moved before it is shown, so it does not appear in its old place first.
    m_volumePopup->move(global);
    m_volumePopup->setVisible(!m_volumePopup->isVisible());
}

void ListenRecordPage::on_dec3sButton_clicked()
{
    // The four step slots differ just in the signed offset from the current position: -3, -1, 1
    // and 3.
    ui->videoPlayer->seekBy(-3);
}

void ListenRecordPage::on_dec1sButton_clicked()
{
    ui->videoPlayer->seekBy(-1);
}

void ListenRecordPage::on_add1sButton_clicked()
{
    ui->videoPlayer->seekBy(1);
}

void ListenRecordPage::on_add3sButton_clicked()
{
    ui->videoPlayer->seekBy(3);
}

void ListenRecordPage::on_setShortcutButton_clicked()
{
    emit setShortcutsRequested();
}

void ListenRecordPage::cmdIncSpeed10()
{
    // The speed commands leave the combo box alone; it follows through the speedChanged connection
    // made in connectPlayer().
    ui->videoPlayer->incSpeed10();
}

void ListenRecordPage::cmdDecSpeed10()
{
    ui->videoPlayer->decSpeed10();
}

void ListenRecordPage::cmdDoubleSpeed()
{
    ui->videoPlayer->doubleSpeed();
}

void ListenRecordPage::cmdHalveSpeed()
{
    ui->videoPlayer->halveSpeed();
}

void ListenRecordPage::cmdNormalSpeed()
{
    ui->videoPlayer->normalSpeed();
}

void ListenRecordPage::cmdVolumeUp()
{
    // The volume keys act on the popup, not on the player. What the popup then reports through
    // volumeChanged reaches the player by way of onVolumeChanged().
    m_volumePopup->increaseVolume();
}

void ListenRecordPage::cmdVolumeDown()
{
    m_volumePopup->decreaseVolume();
}

void ListenRecordPage::onVolumeChanged(int volume)
{
    ui->videoPlayer->setVolume(volume, true);
    ui->volumeButton->setProperty("mute", volume == 0);
    // A style sheet is not evaluated again when a dynamic property changes. Unpolishing and
    // polishing the button makes a rule on "mute" take effect.
    ui->volumeButton->style()->unpolish(ui->volumeButton);
    ui->volumeButton->style()->polish(ui->volumeButton);
}

bool ListenRecordPage::passVolumeWheel(QEvent* event)
{
    // False tells the caller that the event was not used and may be handled as usual.
    if (!m_volumePopup->isVisible())
        return false;
    // The event goes straight to the slider inside the popup, which has to contain one.
    // sendEvent() delivers at once and leaves the event with its owner.
    QApplication::sendEvent(m_volumePopup->findChild<QSlider*>(), event);
    return true;
}

void ListenRecordPage::cmdFocusOnPlayer()
{
    ui->playPauseButton->setFocus();
    // Checked means playing, so the click can pause the video but not start it; pressing the key
    // again leaves it paused.
    if (ui->playPauseButton->isEnabled() && ui->playPauseButton->isChecked())
        ui->playPauseButton->click();
}

void ListenRecordPage::cmdFocusOnText()
{
    // Playback is left as it is, so a video paused by cmdFocusOnPlayer() stays paused.
    ui->recordEdit->setFocus();
}
