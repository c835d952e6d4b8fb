#include "Frames/linedialogs/listenrecorddialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "core/common_files.h"
#include "media/common_mediafiles.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"
#include "core/globalsettings.h"
#include "document/subctx_time.h"
#include "player/bakaplayer.h"
#include "widgets/sidebaredit.h"
#include "widgets/trackslider.h"
#include "widgets/volumewidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString kNoTime = QStringLiteral("00:00:00,000/00:00:00,000");
constexpr int kIntensiveTimeMs = 500;
constexpr int kPopupGap = 5;

} // namespace

ListenRecordDialog::ListenRecordDialog(QWidget* parent) : QDialog(parent)
{
    buildForm();
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/listen_record.qss")));
    m_player->setIntensiveTime(true, kIntensiveTimeMs);
    m_player->setVideoDropHint();
    connectPlayer();

    m_volumeButton->installEventFilter(this);
    m_volumePopup = new VolumeWidget(this);
    m_volumePopup->hide();
    connect(m_player, &BakaPlayer::volumeChanged, m_volumePopup, &VolumeWidget::setVolume);
    connect(m_volumePopup, &VolumeWidget::volumeChanged, this, &ListenRecordDialog::applyVolume);

    initShortcuts();
    updateShortcuts();
    Common::addCopyContextMenu(this, m_timeEdit);

    auto* dropProxy = new DragDropProxy(this);
    dropProxy->setTarget(this);
    connect(dropProxy, &DragDropProxy::dropTriggered, this, &ListenRecordDialog::openDroppedFile);
}

void ListenRecordDialog::buildForm()
{
    setObjectName(QStringLiteral("ListenRecordDialog"));
    setWindowTitle(tr("Listen record"));
    resize(793, 737);
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(buildPlayerPane());
    splitter->addWidget(buildTextPane());
    splitter->setSizes({height() / 2, height() / 2});
    layout->addWidget(splitter);
}

QWidget* ListenRecordDialog::buildPlayerPane()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    m_player = new BakaPlayer(frame);
    m_player->setObjectName(QStringLiteral("videoPlayer"));
    m_player->setAcceptDrops(true);
    column->addWidget(m_player, 1);
    m_tracker = new TrackSlider(frame);
    m_tracker->setObjectName(QStringLiteral("videoTracker"));
    m_tracker->setOrientation(Qt::Horizontal);
    column->addWidget(m_tracker);

    auto* controls = new QFrame(frame);
    controls->setObjectName(QStringLiteral("playerControlFrame"));
    controls->setFixedHeight(50);
    auto* rows = new QVBoxLayout(controls);
    rows->setSpacing(0);
    rows->setContentsMargins(15, 0, 10, 5);
    m_timeEdit = new QLineEdit(kNoTime, controls);
    m_timeEdit->setObjectName(QStringLiteral("videoTimeEdit"));
    m_timeEdit->setReadOnly(true);
    m_timeEdit->setMinimumSize(170, 16);
    m_timeEdit->setFocusPolicy(Qt::StrongFocus);
    m_timeEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(m_timeEdit);
    timeRow->addStretch();
    rows->addLayout(timeRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(12);
    m_stopButton = transportButton("stopButton", tr("stop"));
    m_dec3sButton = transportButton("dec3sButton", tr("back 3s"));
    m_dec1sButton = transportButton("dec1sButton", tr("back 1s"));
    m_playPauseButton = transportButton("playPauseButton", tr("play"));
    m_add1sButton = transportButton("add1sButton", tr("forward 1s"));
    m_add3sButton = transportButton("add3sButton", tr("forward 3s"));
    for (QPushButton* button : {m_stopButton, m_dec3sButton, m_dec1sButton, m_playPauseButton,
                                m_add1sButton, m_add3sButton})
        buttonRow->addWidget(button);
    buttonRow->addStretch();
    auto* speedLabel = new QLabel(tr("speed"), controls);
    speedLabel->setObjectName(QStringLiteral("speedLabel"));
    speedLabel->setFixedHeight(22);
    speedLabel->setAlignment(Qt::AlignCenter);
    speedLabel->setStyleSheet(QStringLiteral("margin-bottom:2px;"));
    buttonRow->addWidget(speedLabel);
    m_speedComboBox = new QComboBox(controls);
    m_speedComboBox->setObjectName(QStringLiteral("speedComboBox"));
    m_speedComboBox->setFixedSize(45, 22);
    m_speedComboBox->setFocusPolicy(Qt::NoFocus);
    m_speedComboBox->addItems({QStringLiteral("0.5"), QStringLiteral("0.75"), QStringLiteral("1.0"),
                               QStringLiteral("1.5"), QStringLiteral("2.0")});
    buttonRow->addWidget(m_speedComboBox);
    m_volumeButton = transportButton("volumeButton", tr("volume"));
    m_volumeButton->setProperty("mute", false);
    buttonRow->addWidget(m_volumeButton);
    rows->addLayout(buttonRow);
    column->addWidget(controls);
    return frame;
}

QWidget* ListenRecordDialog::buildTextPane()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_2"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    m_recordEdit = new SidebarEdit(frame);
    m_recordEdit->setObjectName(QStringLiteral("recordEdit"));
    column->addWidget(m_recordEdit, 1);

    auto* row = new QHBoxLayout;
    m_clearCheck = new QCheckBox(tr("Clear after export"), frame);
    m_clearCheck->setObjectName(QStringLiteral("clearCheck"));
    m_clearCheck->setChecked(true);
    row->addWidget(m_clearCheck);
    row->addStretch();
    auto* moreLabel = new QLabel(tr("ESC focus to enter the player, "), frame);
    moreLabel->setObjectName(QStringLiteral("moreLabel"));
    row->addWidget(moreLabel);
    m_moreButton = new QPushButton(tr("more shortcut keys."), frame);
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    row->addWidget(m_moreButton);
    m_clearButton = LineDialogForm::fixedButton("clearButton", tr("Clear"), {80, 28}, frame);
    m_exportToFileButton =
        LineDialogForm::fixedButton("exportToFileButton", tr("Export to file"), {90, 28}, frame);
    m_exportToEditorButton = LineDialogForm::fixedButton("exportToEditorButton",
                                                         tr("Export to editor"), {130, 28}, frame);
    for (QPushButton* button : {m_clearButton, m_exportToFileButton, m_exportToEditorButton})
        row->addWidget(button);
    column->addLayout(row);
    return frame;
}

QPushButton* ListenRecordDialog::transportButton(const char* objectName, const QString& toolTip)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(25, 25);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setToolTip(toolTip);
    return button;
}

void ListenRecordDialog::connectPlayer()
{
    connect(m_player, &BakaPlayer::played, this, &ListenRecordDialog::onVideoPlayed);
    connect(m_player, &BakaPlayer::stopped, this, &ListenRecordDialog::onVideoStopped);
    connect(m_player, &BakaPlayer::timeChanged, this, &ListenRecordDialog::onVideoTimeChanged);
    connect(m_player, qOverload<bool>(&BakaPlayer::pause), this, &ListenRecordDialog::onPaused);
    connect(m_player, &BakaPlayer::openFile, this, &ListenRecordDialog::openChosenFile);
    connect(m_player, &BakaPlayer::clicked, this, &ListenRecordDialog::on_playPauseButton_clicked);
    connect(m_tracker, &QSlider::sliderMoved, m_player, qOverload<int>(&BakaPlayer::seek));
    connect(m_tracker, &TrackSlider::onHover, m_player, &BakaPlayer::onTimeSliderHover);

    const QList<QPair<QPushButton*, void (ListenRecordDialog::*)()>> buttons{
        {m_stopButton, &ListenRecordDialog::on_stopButton_clicked},
        {m_dec3sButton, &ListenRecordDialog::on_dec3sButton_clicked},
        {m_dec1sButton, &ListenRecordDialog::on_dec1sButton_clicked},
        {m_playPauseButton, &ListenRecordDialog::on_playPauseButton_clicked},
        {m_add1sButton, &ListenRecordDialog::on_add1sButton_clicked},
        {m_add3sButton, &ListenRecordDialog::on_add3sButton_clicked},
        {m_volumeButton, &ListenRecordDialog::on_volumeButton_clicked},
        {m_clearButton, &ListenRecordDialog::on_clearButton_clicked},
        {m_exportToFileButton, &ListenRecordDialog::on_exportToFileButton_clicked},
        {m_exportToEditorButton, &ListenRecordDialog::on_exportToEditorButton_clicked},
        {m_moreButton, &ListenRecordDialog::on_moreButton_clicked}};
    for (const auto& [button, slot] : buttons)
        connect(button, &QPushButton::clicked, this, slot);

    m_playPauseButton->setCheckable(true);
    m_playPauseButton->setEnabled(false);
    m_tracker->setMouseTracking(true);
    m_tracker->setEnabled(false);
    m_speedComboBox->setCurrentText(QStringLiteral("1.0"));
    // The items carry no data: the speed is the text shown.
    connect(m_speedComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_player->setSpeed(m_speedComboBox->itemText(index).toDouble());
    });
}

void ListenRecordDialog::initShortcuts()
{
    const QList<QPair<int, std::function<void()>>> entries{
        {GlobalSettings::PlayPause, [this] { on_playPauseButton_clicked(); }},
        {GlobalSettings::ForwardOneSecond, [this] { on_add1sButton_clicked(); }},
        {GlobalSettings::BackwardOneSecond, [this] { on_dec1sButton_clicked(); }},
        {GlobalSettings::ForwardThreeSecond, [this] { on_add3sButton_clicked(); }},
        {GlobalSettings::BackwardThreeSecond, [this] { on_dec3sButton_clicked(); }}};
    for (const auto& [key, action] : entries) {
        auto* shortcut = new QShortcut(this);
        connect(shortcut, &QShortcut::activated, this, action);
        m_shortcuts.append({key, shortcut});
    }
    auto* backToText = new QShortcut(QKeySequence(Qt::Key_Down), this);
    connect(backToText, &QShortcut::activated, this, [this] { m_recordEdit->setFocus(); });
}

void ListenRecordDialog::updateShortcuts()
{
    for (const ShortcutEntry& entry : qAsConst(m_shortcuts)) {
        const QString value =
            GlobalSettings::instance()->value(GlobalSettings::SettingKey(entry.settingKey));
        for (const QString& piece : value.split(QLatin1Char(';'))) {
            if (!piece.isEmpty())
                entry.shortcut->setKey(QKeySequence::fromString(piece, QKeySequence::PortableText));
        }
    }
}

void ListenRecordDialog::on_playPauseButton_clicked()
{
    m_playPauseButton->setEnabled(true);
    m_player->playPause();
    m_player->showVideoPage();
    m_playPauseButton->setChecked(!m_player->isPaused());
}

void ListenRecordDialog::onPaused(bool p)
{
    m_playPauseButton->setEnabled(true);
    m_playPauseButton->setChecked(!p);
    if (!p) {
        m_playPauseButton->setToolTip(tr("pause"));
        return;
    }
    if (m_playPauseButton->toolTip() != tr("play")) {
        // Paused from the keyboard the user stays in the controls; otherwise back to typing.
        if (m_escapePaused) {
            m_escapePaused = false;
            m_playPauseButton->setFocus();
        } else {
            m_recordEdit->setFocus();
        }
    }
    m_playPauseButton->setToolTip(tr("play"));
}

void ListenRecordDialog::on_stopButton_clicked()
{
    m_player->stopUnload();
}

void ListenRecordDialog::onVideoPlayed()
{
    m_playPauseButton->setEnabled(true);
    m_tracker->setEnabled(true);
    m_tracker->setRange(0, int(m_player->totalTime()));
    const bool paused = m_player->isPaused();
    m_playPauseButton->setChecked(!paused);
    m_playPauseButton->setToolTip(paused ? tr("play") : tr("pause"));
}

void ListenRecordDialog::onVideoTimeChanged()
{
    if (m_tracker->isSliderDown())
        return;
    m_tracker->setValue(int(m_player->currentTime()));
    m_timeEdit->setText(SubCtx::timeToString(int(m_player->currentTime()), QStringLiteral(","))
                        + QLatin1Char('/')
                        + SubCtx::timeToString(int(m_player->totalTime()), QStringLiteral(",")));
}

void ListenRecordDialog::onVideoStopped()
{
    m_playPauseButton->setChecked(false);
    m_tracker->setValue(0);
    m_tracker->setEnabled(false);
    m_timeEdit->setText(kNoTime);
}

void ListenRecordDialog::on_volumeButton_clicked()
{
    const QPoint corner = m_volumeButton->mapToGlobal(QPoint(0, 0));
    m_volumePopup->move(corner.x() + (m_volumeButton->width() - m_volumePopup->width()) / 2,
                        corner.y() - m_volumePopup->height() - kPopupGap);
    m_volumePopup->setVisible(!m_volumePopup->isVisible());
}

void ListenRecordDialog::on_dec3sButton_clicked() { m_player->seekBy(-3); }
void ListenRecordDialog::on_dec1sButton_clicked() { m_player->seekBy(-1); }
void ListenRecordDialog::on_add1sButton_clicked() { m_player->seekBy(1); }
void ListenRecordDialog::on_add3sButton_clicked() { m_player->seekBy(3); }

void ListenRecordDialog::on_clearButton_clicked()
{
    if (Common::questionBox(tr("Are you sure to clear?"), this))
        m_recordEdit->clear();
}

// All or nothing; a file that cannot be written is named, and the text stays for another try.
void ListenRecordDialog::on_exportToFileButton_clicked()
{
    const QString path = Common::getSaveFileName(this, tr("Export to file"), QString(),
                                                 tr("Text file (*.txt);;all files (*.*)"));
    if (path.isEmpty())
        return;
    const QString text = m_recordEdit->toPlainText().replace(QLatin1Char('\n'),
                                                             QLatin1String("\r\n"));
    if (!Common::writeFile(path, text.toUtf8())) {
        Common::informationBox(
            Common::withDiskFullNote(tr("Could not write \"%1\".").arg(QDir::toNativeSeparators(path))),
            tr("Ok"), this);
        return;
    }
    if (m_clearCheck->isChecked())
        m_recordEdit->clear();
}

void ListenRecordDialog::on_exportToEditorButton_clicked()
{
    emit textLoadRequested(m_recordEdit->toPlainText());
    if (m_clearCheck->isChecked())
        m_recordEdit->clear();
    close();
}

void ListenRecordDialog::on_moreButton_clicked()
{
    emit moreShortcutKeySetting();
    close();
}

void ListenRecordDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    m_playPauseButton->setFocus();
    if (m_player->isPlaying()) {
        const bool wasBlocked = m_player->blockSignals(true);
        m_player->pause();
        m_player->blockSignals(wasBlocked);
        m_escapePaused = true;
        // A player that reports the pause at once did so while blocked: take it as reported,
        // or the button would go on showing "pause" and the flag would wait for the next pause.
        if (m_player->isPaused())
            onPaused(true);
    }
    // Escape never rejects: the window stays for typing.
    event->ignore();
}

void ListenRecordDialog::closeEvent(QCloseEvent* event)
{
    hide();
    event->ignore();
}

bool ListenRecordDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_volumeButton && event->type() == QEvent::Wheel && m_volumePopup->isVisible()) {
        if (auto* slider = m_volumePopup->findChild<QSlider*>())
            QApplication::sendEvent(slider, event);
    }
    return QDialog::eventFilter(watched, event);
}

void ListenRecordDialog::openChosenFile()
{
    const QString path = Common::getOpenFileName(this, tr("video file"));
    if (!path.isEmpty())
        loadMedia(path);
}

void ListenRecordDialog::openDroppedFile(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    const QString path = urls.first().toLocalFile();
    if (Common::isVideoFile(path) || Common::isAudioFile(path))
        loadMedia(path);
}

void ListenRecordDialog::loadMedia(const QString& path)
{
    m_player->load(QDir::toNativeSeparators(path), QString());
    m_player->showVideoPage();
}

void ListenRecordDialog::applyVolume(int volume)
{
    m_player->setVolume(volume, true);
    m_volumeButton->setProperty("mute", volume == 0);
    m_volumeButton->style()->unpolish(m_volumeButton);
    m_volumeButton->style()->polish(m_volumeButton);
}
