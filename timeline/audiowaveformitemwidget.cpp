/*
 * Shows one row of a track table: a name column and, beside it, a waveform widget that holds the
 * file, colours and selection. The row forwards paths, durations, scales and pixel ranges to that
 * widget, and reads the file and background colour back for its own label and frames. setTrackType
 * sets colours, name and button pages together. Clicks on the topping, open and save buttons leave
 * the row as query signals and are not acted on here.
 */
#include "timeline/audiowaveformitemwidget.h"
#include "ui_audiowaveformitemwidget.h"

#include "core/common_files.h"
#include "timeline/audioaxisitemwidget.h"
#include "timeline/audiowaveformwidget.h"

#include <QPainter>
#include <QStyleOption>

namespace {
constexpr int rowHeight = 50;
constexpr int tallRowHeight = 76;

// The values are page indexes and must follow the page order of the stacked widgets in the form.
enum OpsPage { PinPage = 0, CheckPage = 1, EmptyPage = 2 };
enum FilePage { OpenPage = 0, SavePage = 1 };
}

AudioWaveformItemWidget::AudioWaveformItemWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::AudioWaveformItemWidget)
{
    ui->setupUi(this);
    // The rows' waveforms must start where the ruler's time 0 is drawn.
    ui->frame->setFixedWidth(AudioAxisItemWidget::nameColumnWidth);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/audio_waveform_item.qss"),
                                       QStringLiteral("UTF-8")));
    connect(ui->toppingButton, &QPushButton::clicked, this, &AudioWaveformItemWidget::queryTopping);
    connect(ui->openWaveButton, &QPushButton::clicked, this, &AudioWaveformItemWidget::queryOpenFile);
    connect(ui->saveWaveButton, &QPushButton::clicked, this,
            [this] { emit queryDownloadFile(ui->widget->sourceFile()); });
    connect(ui->widget, &AudioWaveformWidget::showFileChanged, this,
            &AudioWaveformItemWidget::updateFileLabel);
}

AudioWaveformItemWidget::~AudioWaveformItemWidget()
{
    // This frees just the holder of the pointers; the child widgets belong to this widget and go
    // with it.
    delete ui;
}

void AudioWaveformItemWidget::setShowFocus(bool on)
{
    if (on == m_showFocus)
        return;
    m_showFocus = on;
    // Emitted after m_showFocus is set but before the border changes, and not at all when the
    // state stays the same.
    emit focusChanged();
    ui->frameBase->setStyleSheet(on ? QStringLiteral("QFrame#frameBase { border: 1px solid white; }")
                                    : QStringLiteral("QFrame#frameBase { border: none; }"));
}

void AudioWaveformItemWidget::setTrackType(int mode, int kind, int number)
{
    m_trackKind = kind;
    // A kind outside this range keeps the former colours and name, though m_trackKind still takes
    // it.
    const bool known = kind >= SoundTrack && kind <= Standby;
    if (known) {
        ui->widget->setTrackColors(kind);
        setFrameColor(ui->widget->backgroundColor());
    }
    switch (kind) {
    case SoundTrack:
        ui->waveNameLabel->setText(tr("soundTrack"));
        ui->opsStackedWidget->setCurrentIndex(EmptyPage);
        break;
    case Music:
        ui->waveNameLabel->setText(tr("music"));
        break;
    case Voice:
        ui->waveNameLabel->setText(tr("voice"));
        break;
    case Standby:
        ui->waveNameLabel->setText(tr("standby %1").arg(number));
        break;
    default:
        break;
    }
    ui->waveNameLabel->setStyleSheet(QStringLiteral("QLabel#waveNameLabel { font-size: 11px; }"));
    // The name column is narrow: a long name is cut, and its tool tip shows it whole.
    ui->waveNameLabel->setToolTip(ui->waveNameLabel->text());
    setPages(mode, kind);
}

void AudioWaveformItemWidget::setPages(int mode, int kind)
{
    // Mode 0 gives standby tracks the pin page and the other known kinds an empty one; mode 1
    // gives the check page and file opening. In other modes the file page stays as it was.
    if (mode == 0) {
        if (kind == Standby)
            ui->opsStackedWidget->setCurrentIndex(PinPage);
        else if (kind >= SoundTrack && kind <= Voice)
            ui->opsStackedWidget->setCurrentIndex(EmptyPage);
        ui->fileStackedWidget->setCurrentIndex(kind == SoundTrack ? OpenPage : SavePage);
    } else if (mode == 1) {
        ui->opsStackedWidget->setCurrentIndex(CheckPage);
        ui->fileStackedWidget->setCurrentIndex(OpenPage);
    } else {
        ui->opsStackedWidget->setCurrentIndex(kind == Standby ? PinPage : CheckPage);
    }
}

void AudioWaveformItemWidget::setName(const QString& name)
{
    ui->waveNameLabel->setText(name);
    ui->waveNameLabel->setToolTip(name);
}

QString AudioWaveformItemWidget::name() const
{
    return ui->waveNameLabel->text();
}

QCheckBox* AudioWaveformItemWidget::checkBox() const
{
    return ui->checkBox;
}

bool AudioWaveformItemWidget::isChecked() const
{
    return ui->checkBox->isChecked();
}

void AudioWaveformItemWidget::setChecked(bool checked)
{
    ui->checkBox->setChecked(checked);
}

QPushButton* AudioWaveformItemWidget::toppingButton() const
{
    return ui->toppingButton;
}

AudioWaveformWidget* AudioWaveformItemWidget::waveformWidget() const
{
    return ui->widget;
}

int AudioWaveformItemWidget::opsPage() const
{
    return ui->opsStackedWidget->currentIndex();
}

int AudioWaveformItemWidget::filePage() const
{
    return ui->fileStackedWidget->currentIndex();
}

void AudioWaveformItemWidget::loadFile(const QString& path)
{
    ui->widget->loadFile(path);
}

void AudioWaveformItemWidget::updateFileLabel()
{
    ui->wavePathLabel->setText(ui->widget->sourceFile());
}

void AudioWaveformItemWidget::setFrameColor(const QColor& color)
{
    const QString rgb =
        QStringLiteral("rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
    // Selecting by object name keeps the colour from spreading to the child widgets in the frame.
    ui->frame->setStyleSheet(QStringLiteral("QFrame#frame { background-color: %1; }").arg(rgb));
    ui->frame_2->setStyleSheet(QStringLiteral("QFrame#frame_2 { background-color: %1; }").arg(rgb));
}

void AudioWaveformItemWidget::setFileControlsVisible(bool visible)
{
    ui->fileStackedWidget->setVisible(visible);
    ui->wavePathLabel->setVisible(visible);
    m_tallRow = visible;
}

void AudioWaveformItemWidget::swapWith(AudioWaveformItemWidget* other)
{
    if (!other)
        return;
    const QString name = this->name();
    setName(other->name());
    other->setName(name);
    AudioWaveformWidget* mine = ui->widget;
    AudioWaveformWidget* theirs = other->ui->widget;
    // Colours and waveforms change places first, because the frame colours and file labels below
    // are read back from the two waveform widgets. The widgets themselves, the track kinds and the
    // check boxes stay in their rows.
    mine->swapColors(theirs);
    mine->swapWaveform(theirs);
    other->setFrameColor(theirs->backgroundColor());
    other->updateFileLabel();
    setFrameColor(mine->backgroundColor());
    updateFileLabel();
    const QPair<int, int> selection = mine->selectedPixelRange();
    mine->setSelectedPixelRange(theirs->selectedPixelRange());
    theirs->setSelectedPixelRange(selection);
}

void AudioWaveformItemWidget::onRangeChanged(int flag, int pos)
{
    // Flag 0 starts a new selection whose two ends are both pos; other flags pass pos on to extend
    // the present one.
    if (flag == 0)
        ui->widget->setSelectedPixelRange({pos, pos});
    else
        ui->widget->extendSelection(pos);
    ui->widget->update();
}

void AudioWaveformItemWidget::setAxisDuration(int ms)
{
    m_duration = ms;
    ui->widget->setAxisDuration(ms);
}

void AudioWaveformItemWidget::setHScale(float scale)
{
    // The row keeps the scale through its base class and hands the same one to the waveform, so
    // both work from one value.
    AxisHScale::setHScale(scale);
    ui->widget->setHScale(scale);
}

QSize AudioWaveformItemWidget::sizeHint() const
{
    // With a waveform 500 wide and the name column of 100, a tall row asks for 602 x 76 and a low
    // one for 600 x 50.
    if (m_tallRow)
        return {ui->frame->width() + ui->widget->width() + 2, tallRowHeight};
    return {ui->widget->width() + ui->frame->width(), rowHeight};
}

void AudioWaveformItemWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own paintEvent has to draw this itself, or a style sheet's
    // background and border for it do not appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
