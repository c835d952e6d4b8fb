// The player beside the table: transport, read-outs, loading and closing a video, the preview
// subtitle it draws over the picture, the track-dialog and frame-align modes, the volume popup
// and the buttons' shortcut tool tips.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/asseditor/assmaskeditdialog.h"
#include "Frames/asseditor/asspictureeditdialog.h"
#include "Frames/asseditor/assshowdialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/linedialogs/jumptimedialog.h"
#include "Frames/linedialogs/playercontroldialog.h"
#include "Frames/linedialogs/loadframeinfoprogressdialog.h"
#include "Frames/playersubtitle.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/delaytask.h"
#include "core/globalsettings.h"
#include "core/md5calculator.h"
#include "media/mediatool.h"
#include "project/autosavewriter.h"
#include "project/projectmanage.h"
#include "table/subtitledialogfilterbase.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_shortcuts.h"
#include "widgets/volumewidget.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLocale>
#include <QSpacerItem>
#include <QShortcut>
#include <QStyle>
#include <QTime>
#include <QUndoStack>
#include <QUuid>
#include <QWheelEvent>
#include <QtConcurrent>

#include <algorithm>
#include <utility>

namespace {
using Key = GlobalSettings::SettingKey;

// Ties the video player to the page's controls, table and document. Signals of the player move the
// slider and the read-outs, while buttons, slider and wheel call into the player. Document changes
// go another way: they post a task that writes a preview script to one temporary file and has the
// player load it if its content changed. Long scripts are made off the GUI thread, one at a time,
// and a serial number tells whether a finished one is still wanted. initPlayer comes first, as it
// creates the volume popup and the preview writer the other methods use.
const QString kEmptyTimeReadout = QStringLiteral("00:00:00,000/00:00:00,000");
// A line edit's frame and the margins it keeps around its text, both sides.
constexpr int kReadoutMargins = 12;
// The player buttons stand this far apart, and closer, down to the least, beside a wide panel.
constexpr int kButtonGap = 12;
constexpr int kLeastButtonGap = 4;

// Between each two buttons of the row a gap that shrinks before the row is cut.
void giveWayBetweenButtons(QHBoxLayout* row)
{
    // The layout adds no spacing of its own for spacer items, so two buttons stand 4 + 8 = 12 px
    // apart at the preferred width and 4 px apart once the spacer has shrunk away.
    row->setSpacing(kLeastButtonGap);
    // Running backwards keeps the remaining indexes right, because an insertion shifts only items
    // already handled. It stops at 1, as each step also looks at the item before.
    for (int index = row->count() - 1; index > 0; --index) {
        if (row->itemAt(index)->widget() && row->itemAt(index - 1)->widget())
            row->insertSpacerItem(index, new QSpacerItem(kButtonGap - kLeastButtonGap, 0,
                                                         QSizePolicy::Preferred, QSizePolicy::Minimum));
    }
}

// In percent. incVolume stops here, and the tool tip drops its hint about going louder.
constexpr int kMaxVolume = 300;
// Shown in the tool tip until the player or the popup first reports a volume; it does not set the
// player's.
constexpr int kInitialVolume = 25;
constexpr int kVolumeTipMs = 2000;

QString settingValue(Key key)
{
    return GlobalSettings::instance()->value(key);
}

QString clockText(qint64 ms)
{
    // The C locale keeps plain digits whatever the system language is. For example, 3723004 ms
    // reads 01:02:03,004.
    return QLocale::c().toString(QTime::fromMSecsSinceStartOfDay(int(ms)),
                                 QStringLiteral("hh:mm:ss,zzz"));
}

// An unknown, zero or negative sample aspect ratio draws square pixels.
float sampleAspectFactor(const QMap<int, QVariant>& info)
{
    // A missing entry fails the conversion just as text that is no number does, and ok carries
    // both cases to the fallback.
    bool ok = false;
    const float factor = info.value(13).toFloat(&ok);
    return ok && factor > 0 ? factor : 1.0f;
}

} // namespace

QString SubtitleEditPage::renderedSubtitleFile()
{
    // The static id is made once per run, so the path stays the same for each rewrite and reload,
    // and two running instances of the program do not overwrite each other's file. Pages within
    // one process share the path.
    static const QString uuid = QUuid::createUuid().toString();
    return QDir::toNativeSeparators(Common::tempPath() + QStringLiteral("/rendered_subtitle") + uuid);
}

// Call it once, after m_md5, m_undoStack and m_playerSubtitleTask exist: the connections below use
// them, and a second call would make each connection twice.
void SubtitleEditPage::initPlayer()
{
    BakaPlayer* player = ui->videoPlayer;
    ui->videoFrameEdit->hide();
    player->setIntensiveTime(true, settingValue(Key::NoticeIntervalOne).toInt());
    player->setUseAudioPts(settingValue(Key::UseAudioPts) == QLatin1String("1"));

    connect(player, &BakaPlayer::played, this, &SubtitleEditPage::onVideoPlayed);
    connect(player, &BakaPlayer::stopped, this, &SubtitleEditPage::onVideoStopped);
    connect(player, &BakaPlayer::timeChanged, this, &SubtitleEditPage::onVideoTimeChanged);
    connect(player, &BakaPlayer::blankVideo, this, &SubtitleEditPage::onOpenBlankVideoClicked);
    connect(player, qOverload<bool>(&BakaPlayer::pause), this, &SubtitleEditPage::onPaused);
    connect(player, &BakaPlayer::clicked, this, &SubtitleEditPage::on_playPauseButton_clicked);
    connect(player, &BakaPlayer::playControl, this, &SubtitleEditPage::playControl);
    connect(player, &BakaPlayer::videoParamsChanged, this, &SubtitleEditPage::onVideoParamsChanged);
    // Each loaded medium starts with the stored volume, read at that moment and not when the
    // connection is made.
    connect(player, &BakaPlayer::loaded, this, [player] {
        player->setVolume(settingValue(Key::PlayerVolumeNormalizationValue).toInt(), false);
    });
    connect(player, &BakaPlayer::openFile, this, &SubtitleEditPage::onOpenFile);

    ui->playPauseButton->setCheckable(true);
    // There is nothing to play yet. onVideoPlayed and onPaused enable the button, and
    // closeVideoFile disables it again.
    ui->playPauseButton->setEnabled(false);
    ui->videoTracker->setMouseTracking(true);
    ui->videoTracker->setEnabled(false);
    ui->dialogTimeoffsetLabel->setToolTip(
        tr("The frame time, relative to the start and end time of the current caption"));

    // sliderMoved comes only from the user's dragging, not from setValue, so the position updates
    // in onVideoTimeChanged do not seek the player back.
    connect(ui->videoTracker, &QSlider::sliderMoved, player, qOverload<int>(&BakaPlayer::seek));
    connect(ui->videoTracker, &QSlider::sliderPressed, player, qOverload<>(&BakaPlayer::seek));
    connect(ui->videoTracker, &TrackSlider::onLeave, player, &BakaPlayer::onTimeSliderLeave);
    connect(ui->videoTracker, &TrackSlider::onHover, player, &BakaPlayer::onTimeSliderHover);
    connect(ui->videoTracker, &TrackSlider::onWheel, this, &SubtitleEditPage::onVideoTrackerWheel);
    connect(ui->playerControlFrame, &WheelCaptureFrame::onWheel, this,
            &SubtitleEditPage::onVideoTrackerWheel);

    // The sum is made in the background; until this signal m_videoMd5 stays empty, as loadVideo
    // left it.
    connect(m_md5, &Md5Calculator::finished, this,
            [this] { m_videoMd5 = QString::fromLatin1(m_md5->result().toHex()); });
    initVolume();
    initButtonToolTips();
    giveWayBetweenButtons(ui->horizontalLayout_frame8);
    // The readout's 170 px are the least: the fonts here may draw a whole time pair wider.
    QLineEdit* readout = ui->videoTimeEdit;
    // The style's font must be applied before the text is measured, or the width would belong to
    // another font.
    readout->ensurePolished();
    const int textWidth = readout->fontMetrics().horizontalAdvance(kEmptyTimeReadout);
    // The larger width wins: a text of 180 px needs 192, while one of 150 px needs 162 and leaves
    // the form's 170 in place.
    readout->setMinimumWidth(std::max(readout->minimumWidth(), textWidth + kReadoutMargins));
    followDocumentOnPlayer();
}

// The volume lives in the player, the popup and the settings, and these connections keep them
// equal. A change in the popup goes to the player and is stored; one reported by the player goes
// to the popup; one made in the settings goes to the player.
void SubtitleEditPage::initVolume()
{
    // The filter lets the page see the wheel events of the button, which forwardVolumeWheel passes
    // on to the open popup.
    ui->volumeButton->installEventFilter(this);
    m_volumePopup = new VolumeWidget(this);
    m_volumePopup->hide();
    setVolumeToolTip(kInitialVolume, false);
    connect(ui->videoPlayer, &BakaPlayer::volumeChanged, this, [this](int volume) {
        m_volumePopup->setVolume(volume);
        setVolumeToolTip(volume, true);
    });
    connect(m_volumePopup, &VolumeWidget::volumeChanged, this, [this](int volume) {
        ui->videoPlayer->setVolume(volume, true);
        // A style sheet does not notice a changed dynamic property by itself, so the button is
        // unpolished and polished again to pick up the rule for "mute".
        ui->volumeButton->setProperty("mute", volume == 0);
        ui->volumeButton->style()->unpolish(ui->volumeButton);
        ui->volumeButton->style()->polish(ui->volumeButton);
        setVolumeToolTip(volume, true);
        GlobalSettings::instance()->setValue(Key::PlayerVolumeNormalizationValue,
                                             QString::number(volume));
    });
    // The settings object is shared by the whole application and not owned by the page, so this
    // connection is recorded in m_connections.
    m_connections << connect(GlobalSettings::instance(), &GlobalSettings::settingChanged, this,
                             [this](Key key, const QString& value) {
                                 if (key == Key::PlayerVolumeNormalizationValue)
                                     ui->videoPlayer->setVolume(value.toInt(), false);
                             });
}

void SubtitleEditPage::setVolumeToolTip(int volume, bool withHint)
{
    // At 80 with the hint wanted, the tip reads "volume: 80%" followed by the hint; at 300 the
    // hint is left out because the volume cannot rise further.
    QString tip = tr("volume") + QStringLiteral(": ") + QString::number(volume) + QStringLiteral("%");
    if (withHint && volume < kMaxVolume)
        tip += QLatin1Char(' ') + tr("Press the upper key head to continue to increase");
    ui->volumeButton->setToolTip(tip);
    ui->volumeButton->setToolTipDuration(kVolumeTipMs);
}

bool SubtitleEditPage::forwardVolumeWheel(QObject* watched, QEvent* event)
{
    // The popup is tested for null because the method relies on initVolume having made it. With
    // the popup closed the result is false and the button's wheel event is not taken.
    if (watched != ui->volumeButton || event->type() != QEvent::Wheel || !m_volumePopup
        || !m_volumePopup->isVisible())
        return false;
    // sendEvent delivers at once and does not take ownership, so the caller's event can be passed
    // on as it is. True then reports it as handled.
    QCoreApplication::sendEvent(m_volumePopup, event);
    return true;
}

void SubtitleEditPage::playControl(int key)
{
    // Several shortcuts may be stored under one key, and each is fired. Emitting activated runs
    // the same slots as the real key press would.
    for (QShortcut* shortcut : m_playerShortcuts.values(key))
        emit shortcut->activated();
}

void SubtitleEditPage::on_playPauseButton_clicked()
{
    // Clicks on the picture arrive here too, and they are not held back by a disabled button.
    if (!ui->playPauseButton->isEnabled())
        return;
    ui->videoPlayer->playPause();
    ui->videoPlayer->showVideoPage();
    // The button is checkable and has already toggled itself on a click, so its state is set again
    // from what the player really does.
    ui->playPauseButton->setChecked(!ui->videoPlayer->isPaused());
}

void SubtitleEditPage::onPaused(bool p)
{
    // Checked means playing. A pause report shows that a medium is there, so the button is enabled
    // here as well.
    ui->playPauseButton->setEnabled(true);
    ui->playPauseButton->setChecked(!p);
    ui->playPauseButton->setToolTip(p ? tr("play") : tr("pause"));
}

void SubtitleEditPage::on_stopButton_clicked()
{
    ui->videoPlayer->stopUnload();
}

void SubtitleEditPage::on_dec1sButton_clicked()
{
    ui->videoPlayer->seekBy(-1);
}

void SubtitleEditPage::on_add1sButton_clicked()
{
    ui->videoPlayer->seekBy(1);
}

void SubtitleEditPage::on_dec3sButton_clicked()
{
    // The position before the step is remembered, so a press of the forward button that comes
    // before the player reports the new position is ignored.
    m_last3sPosition = ui->videoPlayer->timeSeconds();
    ui->videoPlayer->seekBy(-3);
}

void SubtitleEditPage::on_add3sButton_clicked()
{
    // A second step before the player reported the first one's position would jump 6 s.
    const double position = ui->videoPlayer->timeSeconds();
    // Exact comparison is meant: the value is the very one read earlier. Pressed at 12.5 s, a
    // second press is dropped while the player still says 12.5 and accepted once it reports
    // another position.
    if (position == m_last3sPosition)
        return;
    m_last3sPosition = position;
    ui->videoPlayer->seekBy(3);
}

void SubtitleEditPage::incSpeed10()
{
    ui->videoPlayer->incSpeed10();
}

void SubtitleEditPage::decSpeed10()
{
    ui->videoPlayer->decSpeed10();
}

void SubtitleEditPage::doubleSpeed()
{
    ui->videoPlayer->doubleSpeed();
}

void SubtitleEditPage::halveSpeed()
{
    ui->videoPlayer->halveSpeed();
}

void SubtitleEditPage::normalSpeed()
{
    ui->videoPlayer->normalSpeed();
}

void SubtitleEditPage::incVolume()
{
    // The step goes through the popup and not straight to the player, so that the popup's own
    // handler can update the player, the tool tip and the setting together.
    m_volumePopup->applyVolume(std::min(m_volumePopup->volume() + 1, kMaxVolume));
}

void SubtitleEditPage::decVolume()
{
    m_volumePopup->applyVolume(std::max(m_volumePopup->volume() - 1, 0));
}

void SubtitleEditPage::on_volumeButton_clicked()
{
    const QPoint corner = ui->volumeButton->mapToGlobal(QPoint(0, 0));
    // The popup is centred above the button with a gap of 5 px. For a button at x 100 that is 30
    // wide and a popup 40 wide, x becomes 100 + (30 - 40) / 2 = 95.
    m_volumePopup->move(corner.x() + (ui->volumeButton->width() - m_volumePopup->width()) / 2,
                        corner.y() - m_volumePopup->height() - 5);
    // A second click on the button closes the popup.
    m_volumePopup->setVisible(m_volumePopup->isHidden());
}

void SubtitleEditPage::onUsingAudioTime(bool bUse)
{
    ui->videoPlayer->setUseAudioPts(bUse);
}

void SubtitleEditPage::onVideoParamsChanged(const Mpv::VideoParams& /*params*/)
{
    applyPlayerSubtitleStyle();
}

void SubtitleEditPage::applyPlayerSubtitleStyle()
{
    // The style is taken from the table's document, so the right document information must be in
    // the model before this runs. Type 1 gets the default style; other types use the SRT settings
    // stored with the document.
    const SubCtx::SubtitleData info = ui->subtitleTable->subtitleModel()->documentInfo();
    if (info.subType == 1)
        setPlayerDefaultStyle();
    else
        updateSrtStyle(info.srtMeta);
}

void SubtitleEditPage::showTimeReadouts()
{
    BakaPlayer* player = ui->videoPlayer;
    ui->videoTimeEdit->setText(clockText(player->currentTime()) + QLatin1Char('/')
                               + clockText(player->totalTime()));
    // The frame counter is filled only while it shows; loadFrameIndex reveals it when a frame
    // index is available.
    if (ui->videoFrameEdit->isVisible())
        ui->videoFrameEdit->setText(player->frameCounterText());
}

void SubtitleEditPage::onVideoPlayed()
{
    BakaPlayer* player = ui->videoPlayer;
    // The range comes before the value, because a slider clamps its value to the range and would
    // cut a position beyond the previous video's end.
    ui->videoTracker->setRange(0, int(player->totalTime()));
    ui->videoTracker->setValue(int(player->currentTime()));
    showTimeReadouts();
    ui->playPauseButton->setEnabled(true);
    ui->videoTracker->setEnabled(true);
}

void SubtitleEditPage::onVideoStopped()
{
    ui->playPauseButton->setChecked(false);
    ui->videoTracker->setValue(0);
    ui->videoTracker->setEnabled(false);
    ui->videoTimeEdit->setText(kEmptyTimeReadout);
    if (ui->videoFrameEdit->isVisible())
        ui->videoFrameEdit->setText(ui->videoPlayer->frameCounterText());
}

void SubtitleEditPage::onVideoTimeChanged()
{
    // While the user holds the handle, a new value would pull it away from the mouse. The
    // read-outs wait too and are brought up to date by on_videoTracker_sliderReleased.
    if (!ui->videoTracker->isSliderDown()) {
        ui->videoTracker->setValue(int(ui->videoPlayer->currentTime()));
        showTimeReadouts();
        applyFrameAlignStep();
        // An empty line, with start and end both 0, asks for the offset to the table's current
        // row.
        calcDialogTimeoffset(SubCtx::SubtitleDialog());
    }
    // Runs during a drag as well, so a tracked row keeps following the picture while the user
    // searches.
    followPlayTime();
}

void SubtitleEditPage::applyFrameAlignStep()
{
    if (!m_frameStepped)
        return;
    // Cleared before the other checks: a step that cannot be used is dropped, and does not move a
    // line's time at some later position report.
    m_frameStepped = false;
    if (!m_frameAlignMode || m_frameAlignTarget == 0 || m_frameAlignRow < 0
        || subtitleLock().lockTime)
        return;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // Rows may have been removed since the target row was chosen.
    if (m_frameAlignRow >= model->rowCount())
        return;
    const SubCtx::SubtitleDialog line = model->dialogAt(m_frameAlignRow);
    const int t = int(ui->videoPlayer->currentTime());
    // Target 1 moves the start and any other value left here the end. With a line from 1000 to
    // 3000 and the player at 1200, the result is 1200 to 3000 or 1000 to 1200.
    if (m_frameAlignTarget == 1)
        deferDialogTime(m_frameAlignRow, t, line.end);
    else
        deferDialogTime(m_frameAlignRow, line.start, t);
}

void SubtitleEditPage::deferDialogTime(int row, int start, int end)
{
    // The values are captured by copy, so the task writes the times worked out now, even if the
    // player has moved on when it runs.
    m_playerTimeTask->post([this, row, start, end] { modifyRowTime(row, start, end); });
}

void SubtitleEditPage::onVideoTrackerWheel(int /*orientation*/, int wheelStep)
{
    // The sign gives the direction and the size the number of frames: -2 steps two frames forward,
    // 2 steps two back.
    if (wheelStep < 0)
        ui->videoPlayer->stepForwardFrames(-wheelStep);
    else
        ui->videoPlayer->stepBackwardFrames(wheelStep);
}

void SubtitleEditPage::on_videoTracker_sliderReleased()
{
    showTimeReadouts();
}

void SubtitleEditPage::on_videoAutoSeekButton_toggled(bool checked)
{
    // Auto seek and dialog tracking switch each other off. The nested toggle arrives with checked
    // false and does nothing more, so the two handlers do not call each other in a circle.
    if (checked)
        ui->dialogTrackButton->setChecked(false);
}

void SubtitleEditPage::on_dialogTrackButton_toggled(bool checked)
{
    if (!checked)
        return;
    // Tracking lets the play time choose the row, so it also ends the frame-align mode, which
    // works on a chosen row.
    ui->alignFrameButton->setChecked(false);
    ui->videoAutoSeekButton->setChecked(false);
}

void SubtitleEditPage::on_hideSubtitleButton_clicked()
{
    const bool hidden = ui->hideSubtitleButton->isChecked();
    ui->videoPlayer->setSubtitlesVisible(!hidden);
    // While subtitles are hidden, reloadPlayerSubtitle skips the player, which may therefore hold
    // an old script; showing them again loads the current file.
    if (!hidden)
        reloadPlayerSubtitle(renderedSubtitleFile());
}

void SubtitleEditPage::on_jumpTimeButton_clicked()
{
    // The file is looked up again, since it may have been moved or deleted after it was loaded.
    if (m_currentVideo.isEmpty() || !QFileInfo::exists(m_currentVideo)) {
        m_host->inform(tr("The video file is not loaded!"), this);
        return;
    }
    showChildDialog(m_jumpTimeDialog);
}

void SubtitleEditPage::on_playControlButton_clicked()
{
    showChildDialog(playerControlDialog());
}

void SubtitleEditPage::showChildDialog(QWidget* dialog)
{
    // show does nothing for a dialog that is already open, so raise and activateWindow bring it
    // out from behind other windows.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void SubtitleEditPage::on_videoAndSubtitleDurationLabel_clicked()
{
    QApplication::clipboard()->setText(ui->videoAndSubtitleDurationLabel->text());
    showMessage(tr("The results have been copied to the system clipboard."));
}

void SubtitleEditPage::calcDialogTimeoffset(const SubCtx::SubtitleDialog& dlgData)
{
    QLineEdit* label = ui->dialogTimeoffsetLabel;
    if (m_currentFile.isEmpty() || m_currentVideo.isEmpty()) {
        label->clear();
        return;
    }
    SubCtx::SubtitleDialog line = dlgData;
    // Start and end both 0 stand for "no line given", and the current row is used. Without a
    // current row, -1 becomes 0 and the first row is taken, which is why an empty table must be
    // ruled out first.
    if (line.start == 0 && line.end == 0) {
        SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
        if (model->rowCount() == 0) {
            label->clear();
            return;
        }
        line = model->dialogAt(std::max(ui->subtitleTable->currentRow(), 0));
    }
    const qint64 t = ui->videoPlayer->currentTime();
    // The sign is printed even for positive values. With the player at 5200 ms and a line from
    // 5000 to 7000, the text is "+200ms;-1800ms".
    const QString text = QString::asprintf("%+lldms;%+lldms", static_cast<long long>(t - line.start),
                                           static_cast<long long>(t - line.end));
    label->setText(text);
    label->setFixedWidth(QFontMetrics(label->font()).horizontalAdvance(text) + 10);
}

void SubtitleEditPage::followPlayTime()
{
    if (!ui->dialogTrackButton->isChecked())
        return;
    const int t = int(ui->videoPlayer->currentTime());
    // The search for the row needs the concrete table model; with another kind of model, tracking
    // does nothing.
    auto* model = qobject_cast<SubtitleTableModel*>(ui->subtitleTable->subtitleModel());
    if (!model)
        return;
    const int chosen = PlayerSubtitle::rowUnderPlayHead(*model, t);
    // A negative result leaves the selection alone, and the row already selected is not selected
    // again at each time report.
    if (chosen >= 0 && chosen != ui->subtitleTable->currentRow())
        ui->subtitleTable->selectSingleRow(chosen);
}

void SubtitleEditPage::loadVideo(const QString& file, const QString& decryptionKey)
{
    // An empty path, a missing file and the video already loaded are ignored. To load the same
    // file with another key, close the video first.
    if (file.isEmpty() || !QFileInfo::exists(file) || file == m_currentVideo)
        return;
    BakaPlayer* player = ui->videoPlayer;
    // loadFrameIndex runs a dialog, whose event loop lets posted tasks through. The pair of calls
    // marks this span as long work, so that a preview refresh can put itself off; keep both calls
    // together.
    beginLongWork();
    loadFrameIndex(file, player->frameInfo());
    endLongWork();
    m_videoEncrypted = !decryptionKey.isEmpty();
    // No real position is negative, so the first three-second step in the new video is accepted
    // even at 0.
    m_last3sPosition = -1;
    player->load(QDir::toNativeSeparators(file), decryptionKey);
    player->showVideoPage();
    ui->label_video_path->setText(file);
    ui->labelInfoVideoPath->setText(file);
    m_currentVideo = file;
    // The former video's sum must not be taken for this one's while the new one is still being
    // calculated.
    m_videoMd5.clear();
    m_md5->setFile(file);
    m_md5->start();

    m_videoInfo = MediaTool::mediaInfo(file);
    m_videoDuration = m_videoInfo.value(4).toInt();
    // The export dialog and the style previews size themselves after it.
    GlobalSettings::instance()->videoSize =
        QSize(m_videoInfo.value(11).toInt(), m_videoInfo.value(12).toInt());
    const float previousFactor = m_sampleAspectFactor;
    m_sampleAspectFactor = sampleAspectFactor(m_videoInfo);
    applyVideoAspect(m_videoInfo.value(11).toInt(), m_videoInfo.value(12).toInt());
    // The preview script is made with the sample aspect, so a different factor calls for a new
    // script. It has to be requested before the reload below, and only when the page has a
    // document file.
    if (m_sampleAspectFactor != previousFactor && QFileInfo::exists(m_currentFile)) {
        SubCtx::SubtitleData document;
        m_projectManage->currentSubtitleData(document, true);
        writeRenderedSubtitle(document);
    }
    // Runs even when no script was rewritten, because the player now holds another medium.
    reloadPlayerSubtitle(renderedSubtitleFile());
    updateUiState();
    emit videoFileLoaded(m_currentVideo);
}

void SubtitleEditPage::applyVideoAspect(int width, int height)
{
    // Without both sides the aspect is unknown; the editors and the document keep the one they had.
    if (width <= 0 || height <= 0)
        return;
    // Converting first avoids integer division: 1920 by 1080 gives about 1.78, not 1.
    const double aspect = double(width) / double(height);
    m_previewAspect = float(aspect);
    // The show and picture dialogs may not have been created yet and are tested; the mask dialog
    // is used untested and must exist before a video is loaded.
    if (m_assShowDialog)
        m_assShowDialog->setPreviewAspect(m_previewAspect);
    m_assMaskEditDialog->setPreviewAspect(m_previewAspect);
    if (m_assPictureEditDialog)
        m_assPictureEditDialog->setPreviewAspect(m_previewAspect);
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // The information is copied, changed and set back whole, so the other fields of the document
    // keep their values.
    SubCtx::SubtitleData info = model->documentInfo();
    info.videoAspect = aspect;
    model->setDocumentInfo(info);
}

void SubtitleEditPage::loadFrameIndex(const QString& file,
                                      const QSharedPointer<VideoFrameInfo>& frameInfo)
{
    // Without a frame index object the video still loads, just without frame information.
    if (!frameInfo)
        return;
    frameInfo->setVideoFile(QDir::toNativeSeparators(file));
    LoadFrameInfoProgressDialog dialog(frameInfo);
    connect(&dialog, &LoadFrameInfoProgressDialog::frameInfoNotifyError, ui->videoPlayer,
            &BakaPlayer::onFrameInfoNotifyError);
    m_host->execDialog(&dialog);
    // The dialog lives on the stack, and its result is read after execDialog has returned.
    const int result = dialog.loadResult();
    ui->videoPlayer->setCachedPosition(0);
    if (result == LoadFrameInfoProgressDialog::FrameError)
        m_host->inform(tr("There is an error in your video frame, please use the \"video "
                          "suppression\" function to re suppress"),
                       this);
    // An index with a frame error is still kept and its counter shown, after the user has been
    // told. Any other outcome drops the partial index and hides the counter.
    if (result == LoadFrameInfoProgressDialog::Done
        || result == LoadFrameInfoProgressDialog::FrameError) {
        ui->videoFrameEdit->setText(frameInfo->frameCounterText());
        ui->videoFrameEdit->show();
        return;
    }
    frameInfo->clear();
    ui->videoFrameEdit->clear();
    ui->videoFrameEdit->hide();
}

void SubtitleEditPage::closeVideoFile()
{
    BakaPlayer* player = ui->videoPlayer;
    ui->label_video_path->setText(tr("<video empty>"));
    ui->labelInfoVideoPath->setText(tr("<video empty>"));
    player->closeMedia();
    // The key has to be asked for before the next step empties it, otherwise the watermark of an
    // encrypted video would stay.
    if (!player->decryptionKey().isEmpty())
        player->clearWatermark();
    player->setDecryptionKey(QString());
    m_videoEncrypted = false;
    ui->videoTracker->setValue(0);
    ui->videoTimeEdit->setText(kEmptyTimeReadout);
    ui->videoFrameEdit->hide();
    ui->dialogTimeoffsetLabel->clear();
    // Emptied before updateUiState, so that the controls are set for a page without a video.
    m_currentVideo.clear();
    m_videoMd5.clear();
    ui->playPauseButton->setEnabled(false);
    updateUiState();
    m_videoInfo.clear();
    GlobalSettings::instance()->videoSize = QSize();
    m_videoDuration = 0;
    // Sent last, so that listeners find the path, sum, size and duration already reset.
    emit videoFileUnloaded();
}

// Writes the preview without asking the player to load it; callers reload themselves if they need
// to. refreshPlayerSubtitle is the variant that does both.
void SubtitleEditPage::writeRenderedSubtitle(const SubCtx::SubtitleData& document)
{
    const SubCtx::SubtitleData shown = filteredForPlayer(document);
    if (isPreviewMadeLater(shown))
        writePreviewLater(shown, false);
    else
        writeShownPreview(shown);
}

bool SubtitleEditPage::writeShownPreview(const SubCtx::SubtitleData& shown)
{
    // A newer preview makes a script still being made on another thread stale, and its result is
    // then thrown away.
    ++m_previewSerial;
    // A script without events still has its header: no line to show is no file.
    return storeRenderedBytes(shown.primaryPart.dialogs.isEmpty()
                                  ? QByteArray()
                                  : previewBytes(documentText(shown, true)));
}

QByteArray SubtitleEditPage::previewBytes(const QString& text)
{
    // Empty bytes mean "no file" to storeRenderedBytes, so the byte order mark is added only to
    // real text.
    return text.isEmpty() ? QByteArray() : QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// True means the file changed, by being written or removed, and the player should load it again.
// False covers equal content, nothing to remove and a failed write.
bool SubtitleEditPage::storeRenderedBytes(const QByteArray& bytes)
{
    const QString path = renderedSubtitleFile();
    if (bytes.isEmpty()) {
        m_renderedBytes.clear();
        return QFile::remove(path);
    }
    // Equal bytes spare the player a reload. The file is checked as well, because something else
    // may have deleted it from the temporary folder.
    if (bytes == m_renderedBytes && QFileInfo(path).isFile())
        return false;
    if (!Common::writeFile(path, bytes)) {
        // The buffer tick writes every second; one box per failure, not one per tick.
        if (!m_renderedWriteFailed)
            m_host->inform(QCoreApplication::translate(
                               "Application",
                               "File written failed! Please delete app data directory."),
                           this);
        m_renderedWriteFailed = true;
        return false;
    }
    // After a success the next failure is reported again.
    m_renderedWriteFailed = false;
    m_renderedBytes = bytes;
    return true;
}

// A long document's script is made on another thread; the file is written (and the player
// reloaded) when it is ready, unless a newer preview came first. One script is made at a time:
// a film's copy and script each, for every change made while one is under way, would pile up.
void SubtitleEditPage::writePreviewLater(const SubCtx::SubtitleData& shown, bool reload)
{
    // Each request takes a new number, even one that has to wait, so the script under way is
    // already out of date when it finishes.
    const int serial = ++m_previewSerial;
    if (m_previewRunning) {
        // Only one request can wait: a newer one replaces it. If a preview of another kind has
        // raised the serial meanwhile, the waiting one does nothing.
        m_nextPreview = [this, shown, reload, serial] {
            if (serial == m_previewSerial)
                writePreviewLater(shown, reload);
        };
        return;
    }
    m_previewRunning = true;
    // The worker gets its own copies, since the page's members and the settings may change on the
    // GUI thread while the script is being made.
    const SubCtx::SubtitleData renderTemplate = m_renderTemplate;
    const double aspect = sampleAspect();
    const TranslationProperty languages = GlobalSettings::instance()->translationProperty;
    auto* watcher = new QFutureWatcher<QByteArray>(this);
    // With the page as context the slot runs on the GUI thread, where m_previewRunning, the serial
    // and the file state may be touched without locks.
    connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [this, watcher, serial, reload] {
        watcher->deleteLater();
        m_previewRunning = false;
        // The order of the tests counts: a stale result must not reach the file, while a current
        // one is stored even if no reload was asked for.
        if (serial == m_previewSerial && storeRenderedBytes(watcher->result()) && reload)
            reloadPlayerSubtitle(renderedSubtitleFile());
        // The waiting request is taken out before it is called, because running it may start a new
        // script and let another request wait.
        if (const std::function<void()> next = std::exchange(m_nextPreview, {}))
            next();
    });
    // The future is set after the connection, so that finished cannot be missed when the script is
    // ready at once. The lambda does not capture the page.
    watcher->setFuture(QtConcurrent::run([shown, renderTemplate, aspect, languages] {
        return previewBytes(previewText(shown, renderTemplate, aspect, languages));
    }));
}

bool SubtitleEditPage::isPreviewMadeLater(const SubCtx::SubtitleData& shown)
{
    // Lines laid out by measuring their glyphs are measured on the GUI thread.
    const QList<SubCtx::SubtitleDialog>& lines = shown.primaryPart.dialogs;
    // One vertical or ruby line is enough to keep even a long document on the GUI thread.
    return lines.size() >= kPreviewLinesOnGuiThread
        && std::none_of(lines.cbegin(), lines.cend(), [](const SubCtx::SubtitleDialog& line) {
               return line.vertical || line.hasRuby;
           });
}

const SubtitleDialogFilterBase* SubtitleEditPage::playerLineFilter() const
{
    // A null result means the player shows every line; callers must test for it.
    if (settingValue(Key::FilterActivedOnPlayer) != QLatin1String("1"))
        return nullptr;
    return currentLineFilter();
}

SubCtx::SubtitleData SubtitleEditPage::filteredForPlayer(const SubCtx::SubtitleData& document) const
{
    const SubtitleDialogFilterBase* filter = playerLineFilter();
    return filter ? filter->filterData(document) : document;
}

// A long document of no project's parts, shown whole, is what the table's rows hold, so the
// thread that makes its script may read their shared lines: a copy here would stall the page
// and hold a second film in memory.
bool SubtitleEditPage::previewReadsTableLines() const
{
    // Checks the cheap conditions first and goes through the rows only when they hold. Any doubt
    // gives false, and refreshPlayerSubtitle then gathers a document of its own.
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    const int rows = model->rowCount();
    if (rows < kPreviewLinesOnGuiThread || model->partsMode() || m_projectData.partCount() > 0
        || playerLineFilter())
        return false;
    for (int row = 0; row < rows; ++row) {
        const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
        if (line && (line->vertical || line->hasRuby))
            return false;
    }
    return true;
}

// The script is written a piece of lines at a time, each copied from the table's and let go of,
// so that no copy of them all is made; an edit of many lines has the writer let go of the rest
// when it starts, and its own change then asks for the next preview.
void SubtitleEditPage::writePreviewFromTableLines()
{
    // Call it only while no script is being made, as refreshPlayerSubtitle ensures: m_tablePreview
    // has room for a single job.
    const int serial = ++m_previewSerial;
    m_previewRunning = true;
    // Shared by the job, which fills it, and by m_tablePreview, which is read when the job is
    // done, so the bytes last until both have let go.
    auto bytes = std::make_shared<QByteArray>();
    AutoSaveWriter::Job job;
    job.lines = ui->subtitleTable->subtitleModel()->lineSnapshot();
    job.writeCopy = false;
    job.writeEachPiece = [bytes, renderTemplate = m_renderTemplate, aspect = sampleAspect(),
                          languages = GlobalSettings::instance()->translationProperty](
                             const SubCtx::SubtitleData& info, int lineCount,
                             const std::function<bool(QList<SubCtx::SubtitleDialog>&)>& next) {
        *bytes = previewBytes(
            previewTextInPieces(info, lineCount, next, renderTemplate, aspect, languages));
        return true;
    };
    // Stored before the job is posted, so onTablePreviewWritten finds the serial and the bytes
    // that belong to it.
    m_tablePreview = {serial, bytes};
    m_tablePreviewWriter->post(std::move(job));
}

void SubtitleEditPage::onTablePreviewWritten(bool abandoned)
{
    m_previewRunning = false;
    const TablePreview preview = std::exchange(m_tablePreview, {});
    // An abandoned job may have seen only some of the lines, so its bytes are not used, nor are
    // those of a job that a newer preview has overtaken.
    if (!abandoned && preview.serial == m_previewSerial && storeRenderedBytes(*preview.bytes))
        reloadPlayerSubtitle(renderedSubtitleFile());
    // A waiting request goes first. Without one, an abandoned script is asked for again, or the
    // picture would stay behind the document.
    if (const std::function<void()> next = std::exchange(m_nextPreview, {}))
        next();
    else if (abandoned)
        postPlayerSubtitleRefresh();
}

void SubtitleEditPage::reloadPlayerSubtitle(const QString& file)
{
    if (!ui->hideSubtitleButton->isChecked())
        ui->videoPlayer->setSubtitleFile(file);
}

void SubtitleEditPage::refreshPlayerSubtitle(const SubCtx::SubtitleData& document)
{
    // The filter runs before the choice of thread, so the number of lines shown decides and not
    // that of the whole document.
    const SubCtx::SubtitleData shown = filteredForPlayer(document);
    if (isPreviewMadeLater(shown))
        writePreviewLater(shown, true);
    else if (writeShownPreview(shown))
        reloadPlayerSubtitle(renderedSubtitleFile());
}

void SubtitleEditPage::refreshPlayerSubtitle()
{
    // The lines are read once the script under way is made, as they are then.
    if (m_previewRunning) {
        // Marks the script under way as out of date, so the player is not given a text that is
        // about to be replaced.
        ++m_previewSerial;
        // Replaces a request already waiting. The new one holds no document, only the wish to read
        // the lines when it runs.
        m_nextPreview = [this] { refreshPlayerSubtitle(); };
        return;
    }
    if (previewReadsTableLines()) {
        writePreviewFromTableLines();
        return;
    }
    SubCtx::SubtitleData document;
    m_projectManage->currentSubtitleData(document, true);
    refreshPlayerSubtitle(document);
}

void SubtitleEditPage::postPlayerSubtitleRefresh()
{
    // If long work is going on, the refresh is posted anew and not run directly, so it passes this
    // same check again.
    m_playerSubtitleTask->post([this] {
        // A long change turns the event loop between its chunks: its rows are whole, it is not.
        if (!deferDuringLongWork([this] { postPlayerSubtitleRefresh(); }))
            refreshPlayerSubtitle();
    });
}

// Every change of the document, by a command, its undo or redo, or written straight into the
// table, reaches the picture. Lines are announced by the model's own signals: its cells also
// change for what only the table shows. The task is the context: it is deleted first with the
// page, while the undo stack still announces its clearing.
void SubtitleEditPage::followDocumentOnPlayer()
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    DelayTask* task = m_playerSubtitleTask;
    // Made before the connections, as it is the receiver of one of them.
    m_tablePreviewWriter = new AutoSaveWriter(
        this, [this](const AutoSaveWriter::Done& done) { onTablePreviewWritten(done.abandoned); });
    // The signal comes before the change, so the writer gives up its snapshot in time and the edit
    // need not copy lines that are still shared.
    connect(model, &SubtitleModelBase::manyLinesAboutToChange, m_tablePreviewWriter,
            &AutoSaveWriter::letGoOfLines);
    const auto refresh = [this] { postPlayerSubtitleRefresh(); };
    // One command can set off this signal and several of the model's; each of them merely posts
    // the task, and none writes a script itself.
    connect(m_undoStack, &QUndoStack::indexChanged, task, refresh);
    connect(model, &SubtitleModelBase::dialogDataUpdated, task, refresh);
    connect(model, &SubtitleModelBase::dialogsUpdated, task, refresh);
    connect(model, &QAbstractItemModel::rowsInserted, task, refresh);
    connect(model, &QAbstractItemModel::rowsRemoved, task, refresh);
    connect(model, &QAbstractItemModel::layoutChanged, task, refresh);
    connect(model, &QAbstractItemModel::modelReset, task, refresh);
}

void SubtitleEditPage::initButtonToolTips()
{
    // A key of -1 means the button has no shortcut setting, and an empty text means the button's
    // own caption is used in the tip.
    struct Entry {
        QAbstractButton* button;
        int key;
        const char* text;
    };
    // QT_TR_NOOP only marks the texts for the translation tools; the translation happens in the
    // loop below through tr.
    const Entry keyed[] = {
        {ui->stopButton, Key::StopVideo, QT_TR_NOOP("stop")},
        {ui->dec3sButton, Key::BackwardThreeSecond, QT_TR_NOOP("back 3s")},
        {ui->dec1sButton, Key::BackwardOneSecond, QT_TR_NOOP("back 1s")},
        {ui->playPauseButton, Key::PlayPause, QT_TR_NOOP("play")},
        {ui->add1sButton, Key::ForwardOneSecond, QT_TR_NOOP("forward 1s")},
        {ui->add3sButton, Key::ForwardThreeSecond, QT_TR_NOOP("forward 3s")},
        {ui->alignCurrentButton, Key::AlignCurrent, QT_TR_NOOP("AlignCurrent")},
        {ui->alignAfterButton, Key::AlignAfter, QT_TR_NOOP("AlignAfter")},
        {ui->alignAllButton, Key::AlignAll, QT_TR_NOOP("AlignAll")},
        {ui->fillStartTimeButton, Key::FillStartTime, QT_TR_NOOP("fill start time")},
        {ui->fillEndTimeButton, Key::FillEndTime, QT_TR_NOOP("fill end time")},
        {ui->prevDialogButton, Key::PrevDialog, QT_TR_NOOP("Previous dialog")},
        {ui->nextDialogButton, Key::NextDialog, QT_TR_NOOP("Next dialog")},
        {ui->newLinesButton, Key::InsertMultiLines, QT_TR_NOOP("Add new lines")},
        {ui->removeLinesButton, Key::Delete, QT_TR_NOOP("Remove lines")},
        {ui->swapShowOrderButton, Key::SwapShowOrder, QT_TR_NOOP("Swap Show Order")},
        {ui->clearOriginalButton, Key::ClearOriginal, QT_TR_NOOP("Clear original")},
        {ui->clearTranslationButton, Key::ClearTranslation, QT_TR_NOOP("Clear translation")},
        {ui->addContentButton, Key::PrependAppend, QT_TR_NOOP("Add content")},
        {ui->tagButton, Key::Tag, QT_TR_NOOP("Tag")},
        {ui->findButton, Key::Find, QT_TR_NOOP("Find")},
        {ui->findNextButton, Key::FindNext, QT_TR_NOOP("Find next")},
        {ui->replaceButton, Key::Replace, QT_TR_NOOP("Replace")},
        {ui->locateDialogButton, Key::LocateDialog, QT_TR_NOOP("Locate")},
        {ui->locateByIndexButton, Key::LocateDialoyByIndex, QT_TR_NOOP("Locate by index")},
        {ui->ccProcessButton, Key::CCProcess, QT_TR_NOOP("CC process")},
        {ui->noShowPunctButton, -1, QT_TR_NOOP("Dont display punctuation")},
        {ui->mergeSingleButton, Key::MergeDialogs, QT_TR_NOOP("Merge single")},
        {ui->mergeMultiButton, Key::MergeDialogsMultiLine, QT_TR_NOOP("Merge multi")},
        {ui->mergeIdenticalButton, Key::MergeIdentical, QT_TR_NOOP("Merge identical")},
        {ui->splitButton, Key::SplitSubtitle, QT_TR_NOOP("Split subtitle")},
        {ui->styleSettingButton, Key::AssStyleApply, QT_TR_NOOP("Style setting")},
        {ui->clearAssCodeButton, Key::ClearAssCode, QT_TR_NOOP("Clear ass code")},
        {ui->contentCheckButton, Key::ContentCheckError, QT_TR_NOOP("Content check")},
        {ui->spellingCheckButton, Key::SpellingCheckError, ""},
        {ui->removeLineBreaksButton, -1, ""},
        {ui->swapLinesButton, -1, ""},
        {ui->cancelTagButton, -1, ""},
        {ui->tagManagerButton, -1, ""},
        {ui->tagModeButton, -1, ""},
        {ui->alignVideoTimeButton, -1, ""},
        {ui->adjustRowSpacingButton, -1, ""},
        {ui->offsetTimeButton, -1, ""},
        {ui->extendTimeButton, -1, ""},
        {ui->fpsButton, -1, ""},
        {ui->alignFrameButton, -1, QT_TR_NOOP("Frame Step align subtitle")},
        {ui->displayOverlapBtn, -1, QT_TR_NOOP("Display overlap")},
        {ui->styleManagerButton, -1, ""},
        {ui->videoMaskEditButton, -1, ""},
        {ui->imageToAssButton, -1, ""},
        {ui->styleSettingHelpButton, -1, ""},
        {ui->characterListButton, -1, ""},
        {ui->clearCharacterButton, -1, ""},
        {ui->syllableConsistencyButton, -1, ""},
        {ui->wordsHighlightButton, -1, ""},
        {ui->consistencyCheckButton, -1, ""},
        {ui->termsCheckButton, -1, ""},
        {ui->loadCloudTermBasesButton, -1, ""},
        {ui->loadLocalTermBasesButton, -1, ""},
        {ui->createLocalTermBaseButton, -1, ""},
        {ui->extractPlaceholdersButton, -1, ""},
        {ui->replacePlaceholdersButton, -1, ""},
        {ui->manageCloudTermBasesButton, -1, ""},
        {ui->showMatchedTermButton, -1, ""},
    };
    // The first character is tested so that an empty text stays empty: tr is not asked to
    // translate an empty string.
    for (const Entry& entry : keyed)
        m_buttonTips.append({entry.button, entry.key, *entry.text ? tr(entry.text) : QString()});
    updateButtonToolTips();
}

void SubtitleEditPage::updateButtonToolTips()
{
    // The shortcuts are read from the settings on each call, so calling this again after one has
    // changed brings the tips up to date.
    for (const ButtonTip& tip : qAsConst(m_buttonTips)) {
        QString text = tip.text.isEmpty() ? tip.button->text() : tip.text;
        const QString value =
            tip.key < 0 ? QString() : settingValue(static_cast<Key>(tip.key));
        // A button with the text "stop" and the shortcut F4 gets "stop (F4)"; without a shortcut
        // the brackets are left out.
        if (!value.isEmpty())
            text += QStringLiteral(" (") + Common::shortcutPortableToNative(value)
                + QStringLiteral(")");
        tip.button->setToolTip(text);
    }
}
