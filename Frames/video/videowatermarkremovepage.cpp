/*
 * Sets up the page on which watermark areas are marked over a video or picture, with a player, a
 * mask widget in the same column, number boxes, a list of time parts and the run buttons. The
 * constructor builds the form first, because later steps use its widgets, and joins slots to
 * buttons by name at the end. Drops, the browse button and the player's own request lead to
 * openFile, which resets masks, boxes and time list. Mask geometry travels both ways: drags arrive
 * as signals of the mask widget, typed numbers go through applySpinsToMask.
 */
#include "Frames/video/videowatermarkremovepage.h"

#include "Frames/video/videowatermarkmaskeditwidget.h"
#include "Frames/video/watermarkmaskeditlist.h"
#include "core/common_files.h"
#include "media/common_mediafiles.h"
#include "media/watermarkremovetask.h"
#include "player/bakaplayer.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"
#include "widgets/messagewidget.h"
#include "widgets/subtitletimeedit.h"
#include "widgets/trackslider.h"

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStyleOption>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Used twice: as the fixed width of the log pane and as what the page gives up while that pane is
// hidden, 1175 - 350 = 825.
constexpr int outputPaneWidth = 350;
const char* const zeroTimes = "00:00:00,000/00:00:00,000";

// The object name is more than a label: connectSlotsByName finds slots such as
// on_browseOutputButton_clicked by it, so a renamed button loses its slot. The default size is
// invalid, which leaves the button free to size itself.
QPushButton* button(const char* name, const QString& text, QWidget* parent, const QSize& size = {})
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    if (size.isValid())
        b->setFixedSize(size);
    return b;
}

// Values are pulled into the range, at the start as well as later: with a minimum of 1 the box
// starts at 1, and setting -5 also gives 1.
QSpinBox* spin(const char* name, int minimum, int maximum, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(minimum, maximum);
    return s;
}

QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit* lineEdit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

} // namespace

VideoWatermarkRemovePage::VideoWatermarkRemovePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoWatermarkRemovePage"));
    buildForm();
    setAcceptDrops(true);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_removewatermark.qss")));

    videoPlayer->setDropHintText(tr("You can drag file or picture to edit"));
    makingInfoOutput->hide();
    resize(width() - outputPaneWidth, height());

    maskFrame = new QFrame(frame_3);
    maskFrame->setObjectName(QStringLiteral("maskFrame"));
    maskFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    maskFrame->setStyleSheet(QStringLiteral("background-color: blank;"));
    maskFrame->hide();
    // The mask frame shares the column with the player and sits above it, hidden at first. The
    // cast relies on buildPlayerArea giving frame_3 a QVBoxLayout.
    static_cast<QVBoxLayout*>(frame_3->layout())->insertWidget(0, maskFrame);
    maskWidget = new VideoWatermarkMaskEditWidget(maskFrame);
    maskWidget->setObjectName(QStringLiteral("maskWidget"));
    // The mask widget reports what a drag asks for and leaves the storing to this page; without
    // these connections a drag would change nothing.
    connect(maskWidget, &VideoWatermarkMaskEditWidget::createMaskRect, this,
            &VideoWatermarkRemovePage::onCreateMaskRect);
    connect(maskWidget, &VideoWatermarkMaskEditWidget::updateMaskRect, this,
            &VideoWatermarkRemovePage::onUpdateMaskRect);
    connect(maskWidget, &VideoWatermarkMaskEditWidget::switchMaskRect, this,
            &VideoWatermarkRemovePage::onSwitchMaskRect);
    connect(maskWidget, &VideoWatermarkMaskEditWidget::resizeWidget, this,
            &VideoWatermarkRemovePage::onResizeWidget);
    // Connected after buildForm has set 100 in the width and height boxes, so those first values
    // do not reach applySpinsToMask.
    for (QSpinBox* box : {leftSpin, topSpin, widthSpin, heightSpin})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this] { applySpinsToMask(true); });
    splitter->setSizes({height() / 2, height() / 2});

    connectPlayer();
    createShortcuts();
    updateShortcuts();
    Common::addCopyContextMenu(this, videoTimeEdit);
    Common::addCopyContextMenu(this, videoFrameEdit);

    auto* proxy = new DragDropProxy(this);
    proxy->setTarget(this);
    connect(proxy, &DragDropProxy::dropTriggered, this, [this](QDropEvent* event) {
        // Of several dropped files the first is opened; openFile ignores it if it is neither
        // picture nor video.
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty())
            openFile(urls.first().toLocalFile());
    });

    // These fields would take the Delete key for themselves; eventFilter hands it to the masks
    // while the mask widget is visible.
    for (QWidget* watched : std::initializer_list<QWidget*>{leftSpin, topSpin, widthSpin, heightSpin,
                                                            videoPathEdit, outputPathEdit,
                                                            startTimeLineEdit, endTimeLineEdit})
        watched->installEventFilter(this);
    timeModifyButton->hide();
    lastScreenshotPos = -1;
    // Set up but not started here; once running it calls refreshScreenshot every 500 ms.
    screenshotTimer = new QTimer(this);
    screenshotTimer->setInterval(500);
    connect(screenshotTimer, &QTimer::timeout, this, &VideoWatermarkRemovePage::refreshScreenshot);
    connect(videoPlayer, &BakaPlayer::screenshotFinished, this,
            &VideoWatermarkRemovePage::showScreenshot);
    // Must come after the buttons exist and have their names, since the slots are matched against
    // the children present now.
    QMetaObject::connectSlotsByName(this);
}

VideoWatermarkRemovePage::~VideoWatermarkRemovePage() = default;

void VideoWatermarkRemovePage::buildForm()
{
    setWindowTitle(tr("VideoRemoveWatermarkPage"));
    resize(1175, 800);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_2 = new QSplitter(Qt::Horizontal, this);
    splitter_2->setObjectName(QStringLiteral("splitter_2"));
    layout->addWidget(splitter_2);
    // A widget created with a QSplitter as its parent joins that splitter by itself, so this one
    // lands left of the log pane without addWidget.
    splitter = new QSplitter(Qt::Vertical, splitter_2);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(buildPlayerArea());
    splitter->addWidget(buildControls());
    makingInfoOutput = new QTextEdit(splitter_2);
    makingInfoOutput->setObjectName(QStringLiteral("makingInfoOutput"));
    makingInfoOutput->setReadOnly(true);
    makingInfoOutput->setFixedWidth(outputPaneWidth);
    splitter_2->addWidget(makingInfoOutput);
}

QWidget* VideoWatermarkRemovePage::buildPlayerArea()
{
    frame_3 = new QFrame(splitter);
    frame_3->setObjectName(QStringLiteral("frame_3"));
    frame_3->setMinimumHeight(300);
    auto* column = new QVBoxLayout(frame_3);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setContentsMargins(0, 0, 0, 0);
    videoPlayer = new BakaPlayer(frame_3);
    videoPlayer->setObjectName(QStringLiteral("videoPlayer"));
    // Stretch 1 gives the player the spare height; slider and control bar keep their own.
    column->addWidget(videoPlayer, 1);
    videoTracker = new TrackSlider(frame_3);
    videoTracker->setObjectName(QStringLiteral("videoTracker"));
    videoTracker->setOrientation(Qt::Horizontal);
    column->addWidget(videoTracker);

    auto* controls = new QFrame(frame_3);
    controls->setObjectName(QStringLiteral("playerControlFrame"));
    controls->setFixedHeight(50);
    auto* row = new QHBoxLayout(controls);
    videoTimeEdit = lineEdit("videoTimeEdit", controls);
    videoTimeEdit->setReadOnly(true);
    videoTimeEdit->setText(QLatin1String(zeroTimes));
    videoFrameEdit = lineEdit("videoFrameEdit", controls);
    videoFrameEdit->setReadOnly(true);
    videoFrameEdit->setText(QStringLiteral("000000/000000"));
    videoFrameEdit->hide();
    row->addWidget(videoTimeEdit);
    row->addWidget(videoFrameEdit);
    row->addStretch();
    const QSize small(25, 25);
    const std::pair<const char*, QString> transport[] = {
        {"dec3sButton", tr("back 3s")},  {"dec1sButton", tr("back 1s")},
        {"playPauseButton", tr("play")}, {"add1sButton", tr("forward 1s")},
        {"add3sButton", tr("forward 3s")}};
    // The four seek buttons are reached through their object names. playPauseButton is also kept
    // as a pointer because connectPlayer makes it checkable and disables it.
    for (const auto& [name, tip] : transport) {
        QPushButton* b = button(name, QString(), controls, small);
        b->setToolTip(tip);
        row->addWidget(b);
        if (qstrcmp(name, "playPauseButton") == 0)
            playPauseButton = b;
    }
    row->addStretch();
    column->addWidget(controls);
    return frame_3;
}

QWidget* VideoWatermarkRemovePage::buildControls()
{
    auto* frame = new QFrame(splitter);
    frame->setObjectName(QStringLiteral("frame_4"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(2);
    column->addWidget(buildFileBox());
    column->addWidget(buildPositionRow());
    column->addWidget(buildTimeBox(), 1);
    column->addWidget(buildRunButtons());
    return frame;
}

QWidget* VideoWatermarkRemovePage::buildFileBox()
{
    auto* box = new QGroupBox(tr("File"), this);
    box->setObjectName(QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(box);
    videoPathEdit = lineEdit("videoPathEdit", box);
    outputPathEdit = lineEdit("outputPathEdit", box);
    grid->addWidget(label("videoLabel", tr("video file"), box), 0, 0);
    grid->addWidget(videoPathEdit, 0, 1);
    grid->addWidget(Common::folderButton("browseVideoButton", box), 0, 2);
    grid->addWidget(label("exportSubtitleLabel", tr("output file"), box), 1, 0);
    grid->addWidget(outputPathEdit, 1, 1);
    grid->addWidget(Common::folderButton("browseOutputButton", box), 1, 2);
    return box;
}

QWidget* VideoWatermarkRemovePage::buildPositionRow()
{
    auto* frame = new QFrame(this);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(label("label_5", tr("Position and size"), frame));
    leftSpin = spin("leftSpin", 1, 10000, frame);
    topSpin = spin("topSpin", 1, 10000, frame);
    widthSpin = spin("widthSpin", 1, 10000, frame);
    widthSpin->setValue(100);
    heightSpin = spin("heightSpin", 1, 10000, frame);
    heightSpin->setValue(100);
    QSpinBox* band = spin("bandSpin", 4, 1000, frame);
    QLabel* bandLabel = label("label_10", tr("Band"), frame);
    const std::pair<QLabel*, QSpinBox*> pairs[] = {
        {label("label_6", tr("Left"), frame), leftSpin},
        {label("label_7", tr("Top"), frame), topSpin},
        {label("label_8", tr("Width"), frame), widthSpin},
        {label("label_9", tr("Height"), frame), heightSpin},
        {bandLabel, band}};
    for (const auto& [text, box] : pairs) {
        row->addWidget(text);
        row->addWidget(box);
    }
    // Hidden widgets take no room in the row. No member keeps the band box, but it can be found by
    // its object name.
    bandLabel->hide();
    band->hide();
    row->addStretch();
    return frame;
}

QWidget* VideoWatermarkRemovePage::buildTimeBox()
{
    groupBox_2 = new QGroupBox(tr("Time slicing"), this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setMinimumHeight(150);
    auto* row = new QHBoxLayout(groupBox_2);
    auto* grid = new QGridLayout;
    const QSize small(25, 25);
    startTimeLineEdit = new SubtitleTimeEdit(groupBox_2);
    startTimeLineEdit->setObjectName(QStringLiteral("startTimeLineEdit"));
    endTimeLineEdit = new SubtitleTimeEdit(groupBox_2);
    endTimeLineEdit->setObjectName(QStringLiteral("endTimeLineEdit"));
    grid->addWidget(button("seekToStartButton", QString(), groupBox_2, small), 0, 0);
    grid->addWidget(label("label_2", tr("start time"), groupBox_2), 0, 1);
    grid->addWidget(startTimeLineEdit, 0, 2);
    grid->addWidget(button("curTimeToStartButton", tr("Fill Current time"), groupBox_2), 0, 3);
    grid->addWidget(button("seekToEndButton", QString(), groupBox_2, small), 1, 0);
    grid->addWidget(label("label_3", tr("end time"), groupBox_2), 1, 1);
    grid->addWidget(endTimeLineEdit, 1, 2);
    grid->addWidget(button("curTimeToEndButton", tr("Fill Current time"), groupBox_2), 1, 3);
    // A member, unlike the other buttons here, because the constructor hides it.
    timeModifyButton = button("timeModifyButton", tr("modify"), groupBox_2);
    grid->addWidget(timeModifyButton, 2, 2);
    grid->addWidget(button("timeAppendButton", tr("append"), groupBox_2), 2, 3);
    row->addLayout(grid);
    auto* listColumn = new QVBoxLayout;
    partTimeList = new QListWidget(groupBox_2);
    partTimeList->setObjectName(QStringLiteral("partTimeList"));
    partTimeList->setMinimumSize(350, 150);
    partTimeList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listColumn->addWidget(partTimeList);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch();
    listButtons->addWidget(button("timeRemoveButton", tr("remove"), groupBox_2, QSize(80, 28)));
    listButtons->addWidget(button("timeClearButton", tr("clear"), groupBox_2, QSize(80, 28)));
    listColumn->addLayout(listButtons);
    row->addLayout(listColumn, 1);
    return groupBox_2;
}

QWidget* VideoWatermarkRemovePage::buildRunButtons()
{
    auto* frame = new QFrame(this);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 2, 4, 2);
    row->addStretch();
    startRemoveWatermark = button("startRemoveWatermark", tr("start Remove Watermark"), frame);
    row->addWidget(startRemoveWatermark);
    row->addWidget(button("stopRemoveWatermarkButton", tr("stop"), frame));
    row->addWidget(button("startPreviewRemoveWatermark", tr("preview Remove Watermark"), frame));
    // At least the form's size; wider where the text needs it, so no caption is cut.
    for (QPushButton* b : frame->findChildren<QPushButton*>())
        b->setMinimumSize(96, 28);
    return frame;
}

void VideoWatermarkRemovePage::connectPlayer()
{
    videoPlayer->setIntensiveTime(true, 500);
    videoPlayer->setVideoDropHint();
    connect(videoPlayer, &BakaPlayer::played, this, &VideoWatermarkRemovePage::onVideoPlayed);
    connect(videoPlayer, &BakaPlayer::stopped, this, &VideoWatermarkRemovePage::onVideoStopped);
    connect(videoPlayer, &BakaPlayer::timeChanged, this, &VideoWatermarkRemovePage::onVideoTimeChanged);
    connect(videoPlayer, qOverload<bool>(&BakaPlayer::pause), this, &VideoWatermarkRemovePage::onPaused);
    // The player asks for a file by its openFile signal; the page shows the chooser, and a
    // cancelled one returns an empty path and changes nothing.
    connect(videoPlayer, &BakaPlayer::openFile, this, [this] {
        const QString path = Common::getOpenFileName(this, tr("video file"));
        if (!path.isEmpty())
            openFile(path);
    });
    connect(videoPlayer, &BakaPlayer::clicked, this, &VideoWatermarkRemovePage::on_playPauseButton_clicked);
    playPauseButton->setCheckable(true);
    playPauseButton->setEnabled(false);

    // Needed for hovering: without tracking, moves arrive only while a mouse button is down.
    videoTracker->setMouseTracking(true);
    videoTracker->setEnabled(false);
    // sliderMoved fires for the user's dragging and not for setValue, so moving the slider from
    // code does not seek the player.
    connect(videoTracker, &QSlider::sliderMoved, videoPlayer, qOverload<int>(&BakaPlayer::seek));
    connect(videoTracker, &TrackSlider::onHover, videoPlayer, &BakaPlayer::onTimeSliderHover);
}

void VideoWatermarkRemovePage::createShortcuts()
{
    using Key = GlobalSettings::SettingKey;
    // Key, shortcut and action are kept together so that updateShortcuts can look up the setting
    // for each shortcut. The keys are not set here.
    const std::pair<Key, std::function<void()>> bindings[] = {
        {GlobalSettings::PlayPause, [this] { on_playPauseButton_clicked(); }},
        {GlobalSettings::ForwardOneSecond, [this] { on_add1sButton_clicked(); }},
        {GlobalSettings::BackwardOneSecond, [this] { on_dec1sButton_clicked(); }},
        {GlobalSettings::ForwardThreeSecond, [this] { on_add3sButton_clicked(); }},
        {GlobalSettings::BackwardThreeSecond, [this] { on_dec3sButton_clicked(); }},
        {GlobalSettings::ForwardOneFrame, [this] { onForwardOneFrame(); }},
        {GlobalSettings::BackwardOneFrame, [this] { onBackwardOneFrame(); }},
        {GlobalSettings::ForwardFrames, [this] { onForwardFrames(); }},
        {GlobalSettings::BackwardFrames, [this] { onBackwardFrames(); }},
        {GlobalSettings::ForwardOneKeyFrame, [this] { onForwardOneKeyFrame(); }},
        {GlobalSettings::BackwardOneKeyFrame, [this] { onBackwardOneKeyFrame(); }}};
    for (const auto& [key, action] : bindings) {
        auto* shortcut = new QShortcut(this);
        connect(shortcut, &QShortcut::activated, this, action);
        shortcuts.append({key, shortcut, action});
    }
    // Delete is fixed, not a setting, and acts while the mask widget can be seen; that needs
    // maskFrame shown too, because a child of a hidden parent is not visible.
    auto* remove = new QShortcut(QKeySequence::Delete, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(remove, &QShortcut::activated, this, [this] {
        if (maskWidget->isVisible())
            maskWidget->removeCurrentMask();
    });
    connect(GlobalSettings::instance(), &GlobalSettings::settingChanged, this,
            [this](GlobalSettings::SettingKey key) {
                // Other settings change without any effect here. For a player key one
                // updateShortcuts call re-reads the whole list, so the search ends at the first
                // match.
                for (const PlayerShortcut& entry : qAsConst(shortcuts)) {
                    if (entry.key == key) {
                        updateShortcuts();
                        return;
                    }
                }
            });
}

void VideoWatermarkRemovePage::updateShortcuts()
{
    for (const PlayerShortcut& entry : qAsConst(shortcuts)) {
        const QStringList parts = GlobalSettings::instance()->value(entry.key).split(QLatin1Char(';'));
        for (const QString& part : parts) {
            // An empty part is skipped, as it would clear the key. PortableText reads key names
            // independently of the platform's own spelling.
            if (!part.isEmpty())
                entry.shortcut->setKey(QKeySequence::fromString(part, QKeySequence::PortableText));
        }
    }
}

bool VideoWatermarkRemovePage::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, which is valid for key events only. Returning true keeps
    // the key from the field, so Delete removes a mask instead of a character; with the mask
    // widget hidden the field gets it as usual.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete
        && maskWidget->isVisible()) {
        maskWidget->removeCurrentMask();
        event->accept();
        return true;
    }
    // The page-wide Delete shortcut must not fire on top of the filtered key press.
    if (event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && maskWidget->isVisible()) {
        // Qt sends ShortcutOverride before it tries shortcuts. Once accepted, the key comes back
        // as a normal KeyPress and reaches the branch above.
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VideoWatermarkRemovePage::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void VideoWatermarkRemovePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // isHidden is about the player's own state, so a player inside a page that is merely not shown
    // yet does not count as hidden.
    if (videoPlayer->isHidden())
        setPlayerShown(true);
    fitMaskWidget();
}

void VideoWatermarkRemovePage::closeEvent(QCloseEvent* event)
{
    // Closing just hides the page, so file, masks and time list are still there when it is shown
    // again. Ignoring the event keeps Qt from going on with the close, and the object stays alive
    // for whoever holds a pointer to it.
    hide();
    event->ignore();
}

void VideoWatermarkRemovePage::toast(const QString& text)
{
    Common::showMessage(this, text, QSize(200, 80), 3000);
}

void VideoWatermarkRemovePage::openFile(const QString& path)
{
    // Checked before anything is touched, so a file of another kind leaves the one that is open as
    // it was.
    const bool picture = Common::isImageFile(path);
    if (!picture && !Common::isVideoFile(path))
        return;
    maskWidget->maskList()->pictureMode = picture;
    videoPlayer->prepareLoad(true);
    videoPlayer->load(QDir::toNativeSeparators(path));
    videoPlayer->showVideoPage();
    videoPathEdit->setText(path);
    setDefaultOutput(QFileInfo(path).suffix());
    // Time parts and masks belong to the file before and must not carry over.
    partTimeList->clear();
    maskWidget->resetMasks();

    // Each setValue that changes a box runs applySpinsToMask at once, while other boxes may still
    // hold old numbers, so the flag is lowered until the four are set.
    syncSpinsToMask = false;
    // Centres a 100 x 100 mask on the player: at 800 x 500 it starts at 350, 200. A video gets new
    // numbers further down.
    const int x = (videoPlayer->width() - 100) / 2;
    const int y = (videoPlayer->height() - 100) / 2;
    maskWidget->currentMask()->videoRect = QRect(x, y, 100, 100);
    leftSpin->setValue(x);
    topSpin->setValue(y);
    widthSpin->setValue(100);
    heightSpin->setValue(100);
    syncSpinsToMask = true;
    // The mask widget takes the player's size for the first file; after that this step is skipped.
    if (firstOpen) {
        maskWidget->resize(videoPlayer->size());
        firstOpen = false;
    }

    probeVideo(path);
    if (!picture) {
        loadFrameInfo(path);
        fitMaskWidget();
        // Now centred in the video instead of the player, so the size of the new file must be
        // known: 1920 x 1080 gives 910 and 490. The flag is up again by now, unlike for the start
        // values above.
        leftSpin->setValue((videoWidth - widthSpin->value()) / 2);
        topSpin->setValue((videoHeight - heightSpin->value()) / 2);
    } else {
        maskWidget->setImage(path);
    }
    partTimeList->setEnabled(!picture);
    // A picture has no running time to cut into parts.
    groupBox_2->setEnabled(!picture);
}

void VideoWatermarkRemovePage::on_browseVideoButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("video file"),
                                                 QFileInfo(videoPathEdit->text()).absolutePath(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        openFile(path);
}

void VideoWatermarkRemovePage::on_browseOutputButton_clicked()
{
    // The order of the tests matters: runTask may be null and is asked for its process last. While
    // that process runs, this button does not change the output path.
    if (running && runTask && runTask->process()->state() == QProcess::Running) {
        toast(tr("Is Running"));
        return;
    }
    const QString path = Common::getSaveFileName(this, tr("output file"), outputPathEdit->text(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        outputPathEdit->setText(path);
}
