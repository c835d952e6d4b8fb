/*
 * Builds a window that plays a video next to the form fields for its time ranges, and keeps the
 * controls in step with the player. The constructor creates the widgets first and wires the player
 * second, because the wiring uses the widget pointers. Buttons, shortcuts and clicks on the
 * picture share the same slots, which only give the player orders. The player answers with
 * signals, and their handlers update slider, time text and play button, so the display follows
 * what the player reports. Messages go to a read-only log through one colouring helper.
 */
#include "Frames/video/videocutpage.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "player/bakaplayer.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"
#include "widgets/subtitletimeedit.h"
#include "widgets/trackslider.h"
#include "widgets/volumewidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStyleOption>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Vertical space in pixels between the volume popup and the button below it.
constexpr int kPopupGap = 5;

// Formats milliseconds as a clock time: 3723004 becomes "01:02:03,004". QTime wraps at midnight,
// so a length of 24 hours or more starts again from zero: 25 hours gives "01:00:00,000".
QString timeText(int ms)
{
    return QTime(0, 0).addMSecs(ms).toString(QStringLiteral("hh:mm:ss,zzz"));
}

} // namespace

VideoCutPage::VideoCutPage(QWidget* parent) : QWidget(parent)
{
    buildForm();
    // Qt::Dialog makes the page a window of its own even when it has a parent; the hints ask for
    // minimise, maximise and close buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAcceptDrops(true);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_cut.qss")));
    connectPlayer();

    auto* proxy = new DragDropProxy(this);
    proxy->setTarget(this);
    connect(proxy, &DragDropProxy::dropTriggered, this, [this](QDropEvent* event) {
        // Only the first URL of a drop is opened; further ones are ignored, and a drop without
        // URLs does nothing.
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty())
            openByType(urls.first().toLocalFile());
    });
    timeModifyButton->hide();
}

// Creates the widgets and their layout. The object names are part of the behaviour: the automatic
// slot connection at the end depends on them, so renaming a widget means renaming its slots too.
void VideoCutPage::buildForm()
{
    setObjectName(QStringLiteral("VideoCutPage"));
    setWindowTitle(tr("VideoCutPage"));
    resize(1209, 754);
    auto* layout = new QHBoxLayout(this);
    auto* outer = Common::named(new QSplitter(Qt::Horizontal, this), "splitter_2");
    auto* inner = Common::named(new QSplitter(Qt::Vertical, outer), "splitter");
    inner->addWidget(buildPlayerArea());
    inner->addWidget(buildWorkArea());
    outer->addWidget(inner);
    makingInfoOutput = Common::named(new QTextEdit(outer), "makingInfoOutput");
    makingInfoOutput->setReadOnly(true);
    makingInfoOutput->setFixedWidth(350);
    outer->addWidget(makingInfoOutput);
    layout->addWidget(outer);
    // QSplitter treats these sizes as relative weights, so equal numbers split the height evenly
    // between player and form, whatever height the window really gets.
    inner->setSizes({height() / 2, height() / 2});
    // Connects slots named on_<object>_<signal> to children that exist at this moment, for example
    // on_add1sButton_clicked to "add1sButton". It therefore has to follow both build functions; a
    // widget created later would need its own connect.
    QMetaObject::connectSlotsByName(this);
}

// Builds the picture, the slider and the button row. The returned frame gets its final parent when
// the caller adds it to the splitter.
QWidget* VideoCutPage::buildPlayerArea()
{
    auto* frame = Common::named(new QFrame(this), "frame_3");
    auto* column = new QVBoxLayout(frame);
    videoPlayer = Common::named(new BakaPlayer(frame), "videoPlayer");
    column->addWidget(videoPlayer, 1);
    videoTracker = Common::named(new TrackSlider(frame), "videoTracker");
    videoTracker->setOrientation(Qt::Horizontal);
    videoTracker->setMouseTracking(true);
    // There is nothing to seek in until a video plays: onVideoPlayed enables the slider and
    // onVideoStopped disables it again.
    videoTracker->setEnabled(false);
    column->addWidget(videoTracker);
    auto* row = new QHBoxLayout;
    auto readOnly = [frame](const char* name, const QString& text) {
        auto* edit = Common::named(new QLineEdit(text, frame), name);
        edit->setReadOnly(true);
        return edit;
    };
    videoTimeEdit = readOnly("videoTimeEdit", QStringLiteral("00:00:00,000/00:00:00,000"));
    videoFrameEdit = readOnly("videoFrameEdit", QStringLiteral("000000/000000"));
    // Hidden at first, and onVideoTimeChanged fills it only while it is visible.
    videoFrameEdit->hide();
    row->addWidget(videoTimeEdit);
    row->addWidget(videoFrameEdit);
    // Object name and tooltip of each button, in order from left to right. The name decides which
    // slot a click reaches.
    const std::pair<const char*, QString> buttons[] = {
        {"stopButton", tr("stop")},       {"dec3sButton", tr("back 3s")},
        {"dec1sButton", tr("back 1s")},   {"playPauseButton", tr("play")},
        {"add1sButton", tr("forward 1s")}, {"add3sButton", tr("forward 3s")},
        {"volumeButton", tr("volume")}};
    for (const auto& [name, tip] : buttons) {
        auto* button = Common::named(new QPushButton(frame), name);
        button->setToolTip(tip);
        row->addWidget(button);
    }
    // The loop keeps no pointers, so the two buttons needed later are looked up by name. The
    // strings must match the table above; otherwise findChild returns null and the next use of the
    // pointer fails.
    playPauseButton = frame->findChild<QPushButton*>(QStringLiteral("playPauseButton"));
    volumeButton = frame->findChild<QPushButton*>(QStringLiteral("volumeButton"));
    // Dynamic property that style sheet selectors can test; applyVolume keeps it up to date.
    volumeButton->setProperty("mute", false);
    videoTotalTimeEdit = readOnly("videoTotalTimeEdit", QString());
    row->addWidget(videoTotalTimeEdit);
    column->addLayout(row);
    return frame;
}

// Builds the lower half: file paths, start and end time, division into slices, the list of parts
// and the action buttons.
QWidget* VideoCutPage::buildWorkArea()
{
    auto* frame = Common::named(new QFrame(this), "frame_4");
    auto* column = new QVBoxLayout(frame);

    auto* files = Common::named(new QGroupBox(tr("File"), frame), "groupBox");
    auto* fileGrid = new QGridLayout(files);
    // Adds one row of label, edit and folder button, and returns the edit so that the caller can
    // store it in a field.
    auto pathRow = [files, fileGrid](int row, const char* labelName, const QString& text,
                                     const char* editName, const char* buttonName) {
        fileGrid->addWidget(Common::named(new QLabel(text, files), labelName), row, 0);
        auto* edit = Common::named(new QLineEdit(files), editName);
        fileGrid->addWidget(edit, row, 1);
        fileGrid->addWidget(Common::folderButton(buttonName, files), row, 2);
        return edit;
    };
    videoPathEdit = pathRow(0, "videoLabel", tr("video file"), "videoPathEdit", "browseVideoButton");
    subtitlePathEdit = pathRow(1, "subtitleLabel", tr("subtitle"), "subtitlePathEdit", "browseSubtitleButton");
    outputPathEdit = pathRow(2, "exportSubtitleLabel", tr("output dir"), "outputPathEdit", "browseOutputButton");
    column->addWidget(files);

    auto* times = Common::named(new QGroupBox(tr("Time cut"), frame), "groupBox_2");
    auto* timeGrid = new QGridLayout(times);
    // Same pattern for a time: label, time edit, a button to fill in the current time and one to
    // seek there. Only the edit is returned; the buttons are reached through their object names.
    auto timeRow = [times, timeGrid](int row, const char* labelName, const QString& text,
                                     const char* editName, const char* fillName, const char* seekName) {
        timeGrid->addWidget(Common::named(new QLabel(text, times), labelName), row, 0);
        auto* edit = Common::named(new SubtitleTimeEdit(times), editName);
        timeGrid->addWidget(edit, row, 1);
        timeGrid->addWidget(Common::named(new QPushButton(tr("Fill Current time"), times), fillName), row, 2);
        timeGrid->addWidget(Common::named(new QPushButton(times), seekName), row, 3);
        return edit;
    };
    startTimeLineEdit = timeRow(0, "label_2", tr("start time"), "startTimeLineEdit",
                                "curTimeToStartButton", "seekToStartButton");
    endTimeLineEdit = timeRow(1, "label_3", tr("end time"), "endTimeLineEdit",
                              "curTimeToEndButton", "seekToEndButton");
    timeGrid->addWidget(Common::named(new QPushButton(tr("append paragraph"), times), "timeAppendButton"), 2, 1);
    timeModifyButton = Common::named(new QPushButton(tr("modify"), times), "timeModifyButton");
    timeGrid->addWidget(timeModifyButton, 2, 2);
    column->addWidget(times);

    auto* divide = Common::named(new QGroupBox(tr("Divide setting"), frame), "groupBox_3");
    auto* divideRow = new QHBoxLayout(divide);
    divideRow->addWidget(Common::named(new QLabel(tr("Divide"), divide), "label_4"));
    sliceSpinBox = Common::named(new QSpinBox(divide), "sliceSpinBox");
    // One slice would leave the range undivided. With the default maximum of QSpinBox the choice
    // runs from 2 to 99.
    sliceSpinBox->setMinimum(2);
    divideRow->addWidget(sliceSpinBox);
    divideRow->addWidget(Common::named(new QLabel(tr("slice"), divide), "label"));
    divideRow->addWidget(Common::named(new QPushButton(tr("divide verage"), divide), "divideButton"));
    divideRow->addStretch();
    column->addWidget(divide);

    partTimeList = Common::named(new QListWidget(frame), "partTimeList");
    // Lets several parts be selected at once with Ctrl or Shift.
    partTimeList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(partTimeList, 1);
    auto* actions = new QHBoxLayout;
    startCutButton = Common::named(new QPushButton(tr("start cut"), frame), "startCutButton");
    actions->addWidget(startCutButton);
    actions->addWidget(Common::named(new QPushButton(tr("stop"), frame), "stopCutButton"));
    transcodeCheckBox = Common::named(new QCheckBox(tr("transcode"), frame), "transcodeCheckBox");
    transcodeCheckBox->setChecked(true);
    actions->addWidget(transcodeCheckBox);
    actions->addStretch();
    actions->addWidget(Common::named(new QPushButton(tr("remove"), frame), "timeRemoveButton"));
    actions->addWidget(Common::named(new QPushButton(tr("clear"), frame), "timeClearButton"));
    column->addLayout(actions);
    return frame;
}

// Wires the player to the controls in both directions. Runs once, after buildForm; a second run
// would double the connections and shortcuts.
void VideoCutPage::connectPlayer()
{
    videoPlayer->setIntensiveTime(true, 500);
    videoPlayer->setVideoDropHint();
    connect(videoPlayer, &BakaPlayer::played, this, &VideoCutPage::onVideoPlayed);
    connect(videoPlayer, &BakaPlayer::stopped, this, &VideoCutPage::onVideoStopped);
    connect(videoPlayer, &BakaPlayer::timeChanged, this, &VideoCutPage::onVideoTimeChanged);
    connect(videoPlayer, &BakaPlayer::openFile, this, [this] {
        const QString path = Common::getOpenFileName(this, tr("video file"));
        // An empty path means that no file was chosen, so the current video stays as it is.
        if (!path.isEmpty())
            openByType(path);
    });
    // The checked state stands for "playing". The button stays disabled until a play or pause
    // handler enables it.
    playPauseButton->setCheckable(true);
    playPauseButton->setEnabled(false);
    connect(videoPlayer, QOverload<bool>::of(&BakaPlayer::pause), this, &VideoCutPage::onPaused);
    // sliderMoved is emitted only while the slider is held down, so the setValue calls that follow
    // playback do not cause seeks. The QOverload casts are needed because seek and pause have
    // several overloads.
    connect(videoTracker, &QSlider::sliderMoved, videoPlayer, QOverload<int>::of(&BakaPlayer::seek));
    connect(videoTracker, &QSlider::sliderPressed, videoPlayer, QOverload<>::of(&BakaPlayer::seek));
    connect(videoTracker, &TrackSlider::onLeave, videoPlayer, &BakaPlayer::onTimeSliderLeave);
    connect(videoTracker, &TrackSlider::onHover, videoPlayer, &BakaPlayer::onTimeSliderHover);
    connect(videoPlayer, &BakaPlayer::clicked, this, &VideoCutPage::on_playPauseButton_clicked);
    // Lets eventFilter see wheel turns over the button.
    volumeButton->installEventFilter(this);
    volumePopup = new VolumeWidget(this);
    volumePopup->resize(40, 100);
    volumePopup->hide();
    // Volume travels both ways: a change in the player moves the popup, and a change in the popup
    // reaches the player through applyVolume.
    connect(videoPlayer, &BakaPlayer::volumeChanged, volumePopup, &VolumeWidget::setVolume);
    connect(volumePopup, &VolumeWidget::volumeChanged, this, &VideoCutPage::applyVolume);
    // The shortcut objects must exist before updateShortcuts can give them keys.
    initShortcuts();
    updateShortcuts();
    for (QLineEdit* edit : {videoTimeEdit, videoFrameEdit}) {
        // With this policy Qt emits customContextMenuRequested instead of opening the built-in
        // menu of the line edit.
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        Common::addCopyContextMenu(this, edit);
    }
}

// Creates one shortcut per action, still without a key, and remembers which setting holds its key.
// A new action needs only another row in this table.
void VideoCutPage::initShortcuts()
{
    using Slot = void (VideoCutPage::*)();
    const QList<QPair<int, Slot>> entries{
        {GlobalSettings::PlayPause, &VideoCutPage::on_playPauseButton_clicked},
        {GlobalSettings::ForwardOneSecond, &VideoCutPage::on_add1sButton_clicked},
        {GlobalSettings::BackwardOneSecond, &VideoCutPage::on_dec1sButton_clicked},
        {GlobalSettings::ForwardThreeSecond, &VideoCutPage::on_add3sButton_clicked},
        {GlobalSettings::BackwardThreeSecond, &VideoCutPage::on_dec3sButton_clicked},
        {GlobalSettings::ForwardOneFrame, &VideoCutPage::onForwardOneFrame},
        {GlobalSettings::BackwardOneFrame, &VideoCutPage::onBackwardOneFrame},
        {GlobalSettings::ForwardFrames, &VideoCutPage::onForwardFrames},
        {GlobalSettings::BackwardFrames, &VideoCutPage::onBackwardFrames},
        {GlobalSettings::ForwardOneKeyFrame, &VideoCutPage::onForwardOneKeyFrame},
        {GlobalSettings::BackwardOneKeyFrame, &VideoCutPage::onBackwardOneKeyFrame}};
    for (const auto& [key, slot] : entries) {
        auto* shortcut = new QShortcut(this);
        connect(shortcut, &QShortcut::activated, this, slot);
        shortcutList.append({key, shortcut});
    }
}

// The shortcuts are children of the page, so callers must not delete them.
QList<QShortcut*> VideoCutPage::shortcuts() const
{
    QList<QShortcut*> result;
    for (const ShortcutEntry& entry : shortcutList)
        result << entry.shortcut;
    return result;
}

// Reads the key settings into the existing shortcuts. It creates no objects, so it can run again
// after the settings change.
void VideoCutPage::updateShortcuts()
{
    for (const ShortcutEntry& entry : qAsConst(shortcutList)) {
        const QString value =
            GlobalSettings::instance()->value(GlobalSettings::SettingKey(entry.settingKey));
        for (const QString& piece : value.split(QLatin1Char(';'))) {
            if (!piece.isEmpty())
                entry.shortcut->setKey(QKeySequence::fromString(piece, QKeySequence::PortableText));
        }
    }
}

// Also reached by shortcut and by a click on the picture, which work while the button is still
// disabled; hence the enabling here.
void VideoCutPage::on_playPauseButton_clicked()
{
    playPauseButton->setEnabled(true);
    videoPlayer->playPause();
    videoPlayer->showVideoPage();
    // A click has already toggled the checkable button by itself, while a shortcut has not.
    // Setting the state from the player gives the right result in both cases.
    playPauseButton->setChecked(!videoPlayer->isPaused());
}

// The tooltip names what the next click will do, not the current state: "play" while paused,
// "pause" while playing.
void VideoCutPage::onPaused(bool paused)
{
    playPauseButton->setEnabled(true);
    playPauseButton->setChecked(!paused);
    playPauseButton->setToolTip(paused ? tr("play") : tr("pause"));
}

// Resets no controls itself; that happens in onVideoStopped when the player reports the stop.
void VideoCutPage::on_stopButton_clicked()
{
    videoPlayer->stopUnload();
}

void VideoCutPage::onVideoPlayed()
{
    playPauseButton->setEnabled(true);
    videoTracker->setEnabled(true);
    // The slider counts in milliseconds, the unit that timeText expects for the same values. An
    // int holds almost 25 days of them.
    videoTracker->setRange(0, int(videoPlayer->totalTime()));
    onPaused(videoPlayer->isPaused());
}

void VideoCutPage::onVideoTimeChanged()
{
    // While the user holds the slider, playback must not pull it away; the time text stands still
    // for that time as well.
    if (videoTracker->isSliderDown())
        return;
    videoTracker->setValue(int(videoPlayer->currentTime()));
    // At 65250 of 600000 ms this shows "00:01:05,250/00:10:00,000".
    videoTimeEdit->setText(QStringLiteral("%1/%2").arg(timeText(int(videoPlayer->currentTime())),
                                                       timeText(int(videoPlayer->totalTime()))));
    if (videoFrameEdit->isVisible())
        videoFrameEdit->setText(videoPlayer->frameCounterText());
}

// Returns the controls to the state without a video. The play button is left enabled, and the
// slider keeps its old range until the next onVideoPlayed.
void VideoCutPage::onVideoStopped()
{
    playPauseButton->setChecked(false);
    videoTracker->setValue(0);
    videoTracker->setEnabled(false);
    videoTimeEdit->setText(QStringLiteral("00:00:00,000/00:00:00,000"));
    videoFrameEdit->hide();
}

void VideoCutPage::on_volumeButton_clicked()
{
    const QPoint corner = volumeButton->mapToGlobal(QPoint(0, 0));
    // Centres the popup above the button. With a button 30 wide and the popup 40 by 100, the
    // offset is (30 - 40) / 2 = -5, so it starts 5 pixels further left, and its top lies 100 + 5
    // pixels above that of the button.
    volumePopup->move(corner.x() + (volumeButton->width() - volumePopup->width()) / 2,
                      corner.y() - volumePopup->height() - kPopupGap);
    volumePopup->setVisible(!volumePopup->isVisible());
}

void VideoCutPage::applyVolume(int volume)
{
    videoPlayer->setVolume(volume, true);
    volumeButton->setProperty("mute", volume == 0);
    // Qt does not evaluate property selectors again when a property changes; unpolish and polish
    // make the style sheet apply to the new "mute" value.
    volumeButton->style()->unpolish(volumeButton);
    volumeButton->style()->polish(volumeButton);
}

void VideoCutPage::onForwardOneFrame() { videoPlayer->frameStep(); }
void VideoCutPage::onBackwardOneFrame() { videoPlayer->frameBackStep(); }

// Reads the setting on each call, so a new value counts from the next step. "12" gives 12, while
// "abc", "0" and "-4" all give 10.
int VideoCutPage::frameStepNumber()
{
    bool isNumber = false;
    const int frames = GlobalSettings::instance()->value(GlobalSettings::FrameStepNumber).toInt(&isNumber);
    // A hand-edited setting that is no count of frames keeps the stored default.
    return isNumber && frames > 0 ? frames : 10;
}

void VideoCutPage::onForwardFrames()
{
    videoPlayer->stepForwardFrames(frameStepNumber());
}

void VideoCutPage::onBackwardFrames()
{
    videoPlayer->stepBackwardFrames(frameStepNumber());
}

void VideoCutPage::onForwardOneKeyFrame() { videoPlayer->seekNextKeyFrame(); }
void VideoCutPage::onBackwardOneKeyFrame() { videoPlayer->seekPreviousKeyFrame(); }
// seekBy takes signed seconds relative to the current position, unlike the slider, which passes an
// absolute position in milliseconds.
void VideoCutPage::on_dec3sButton_clicked() { videoPlayer->seekBy(-3); }
void VideoCutPage::on_dec1sButton_clicked() { videoPlayer->seekBy(-1); }
void VideoCutPage::on_add1sButton_clicked() { videoPlayer->seekBy(1); }
void VideoCutPage::on_add3sButton_clicked() { videoPlayer->seekBy(3); }

// Passes wheel turns over the volume button to the slider in the open popup, so the volume can be
// changed without moving the pointer onto it. With the popup closed, the wheel has no such effect.
bool VideoCutPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == volumeButton && event->type() == QEvent::Wheel && volumePopup->isVisible()) {
        // sendEvent delivers at once and does not take ownership, so the event can still go on to
        // the base class afterwards.
        if (auto* slider = volumePopup->findChild<QSlider*>())
            QApplication::sendEvent(slider, event);
    }
    return QWidget::eventFilter(watched, event);
}

// Closing only hides the window; the page and its contents stay in memory for the next show.
// Because the event is ignored, close() returns false.
void VideoCutPage::closeEvent(QCloseEvent* event)
{
    hide();
    event->ignore();
}

// A plain QWidget subclass does not paint its style sheet background by itself; drawing PE_Widget
// through the style does that.
void VideoCutPage::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// Inserts the text as it is, without adding a line break, so callers supply their own. The cursor
// then moves to the end, and the default grey is restored so that the colour does not carry over
// to later text.
void VideoCutPage::colorMessage(const QString& info, const QString& color)
{
    makingInfoOutput->setTextColor(QColor(color));
    makingInfoOutput->insertPlainText(info);
    makingInfoOutput->moveCursor(QTextCursor::End);
    makingInfoOutput->setTextColor(QColor(QStringLiteral("#989898")));
}

void VideoCutPage::errorMessage(const QString& error)
{
    colorMessage(error, QStringLiteral("red"));
}

void VideoCutPage::infoMessage(const QString& info)
{
    colorMessage(info, QStringLiteral("#989898"));
}

void VideoCutPage::clearMessage()
{
    makingInfoOutput->clear();
    // clear() can also reset the current character format, so the grey is set again afterwards.
    makingInfoOutput->setTextColor(QColor(QStringLiteral("#989898")));
}
