/*
 * Keeps the volume in m_volume, which can exceed what the slider shows, as the slider ends at 100.
 * Slider moves, wheel turns and single steps go through applyVolume, which emits volumeChanged;
 * setVolume stores and shows without emitting. The slider's events pass through eventFilter, which
 * sends its wheel turns to the popup and hides the popup when the slider loses focus.
 */
#include "widgets/volumewidget.h"

#include "ui_volumewidget.h"
#include "widgets/slidertrackerstyle.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace {

constexpr int maximumVolume = 300;
constexpr int sliderMaximum = 100;
constexpr int wheelNotch = 120;
constexpr int percentPerNotch = 5;

} // namespace

VolumeWidget::VolumeWidget(QWidget* parent) : QWidget(parent), ui(new Ui::VolumeWidget)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setFixedSize(35, 113);
    ui->volumeSlider->installEventFilter(this);
    ui->volumeSlider->setRange(0, sliderMaximum);
    ui->volumeSlider->setSingleStep(5);
    // setupUi has already connected on_volumeSlider_valueChanged by name, so a value that differs
    // from the slider's current one also reaches the label through applyVolume.
    ui->volumeSlider->setValue(m_volume);
    m_sliderStyle = new SliderTrackerStyle(ui->volumeSlider->style());
    // QWidget::setStyle takes no ownership, so the destructor deletes the style.
    ui->volumeSlider->setStyle(m_sliderStyle);
}

VolumeWidget::~VolumeWidget()
{
    // The slider is a child and outlives this destructor's body, so it must let go of the style
    // before the style is deleted.
    ui->volumeSlider->setStyle(nullptr);
    delete m_sliderStyle;
    delete ui;
}

int VolumeWidget::volume() const
{
    return m_volume;
}

void VolumeWidget::setVolume(int value)
{
    if (value <= sliderMaximum)
        setSliderQuietly(value);
    showVolume(value);
    m_volume = value;
}

void VolumeWidget::applyVolume(int volume)
{
    m_volume = volume;
    showVolume(volume);
    emit volumeChanged(volume);
}

void VolumeWidget::increaseVolume()
{
    applyVolume(qMin(m_volume + 1, maximumVolume));
}

void VolumeWidget::decreaseVolume()
{
    applyVolume(qMax(m_volume - 1, 0));
}

void VolumeWidget::on_volumeSlider_valueChanged(int value)
{
    applyVolume(value);
}

bool VolumeWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->volumeSlider) {
        if (event->type() == QEvent::FocusOut) {
            hide();
        } else if (event->type() == QEvent::Wheel) {
            // The popup's rule (5 % a notch up to 300 %) holds over the slider too.
            auto* wheel = static_cast<QWheelEvent*>(event);
            // Rebuilt with the position in the popup's coordinates, because wheelEvent tests it
            // against the popup's rect().
            QWheelEvent mapped(ui->volumeSlider->mapTo(this, wheel->position().toPoint()),
                               wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                               wheel->buttons(), wheel->modifiers(), wheel->phase(),
                               wheel->inverted(), wheel->source());
            wheelEvent(&mapped);
            // Keeps the slider from handling the same turn a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VolumeWidget::wheelEvent(QWheelEvent* event)
{
    if (rect().contains(event->position().toPoint()) && ui->volumeSlider->isVisible()) {
        const int notches = event->angleDelta().y() / wheelNotch;
        // Two notches up from 295 would be 305 and stop at 300.
        applyVolume(qBound(0, m_volume + notches * percentPerNotch, maximumVolume));
        setSliderQuietly(qMin(m_volume, sliderMaximum));
    }
    QWidget::wheelEvent(event);
}

void VolumeWidget::showEvent(QShowEvent* event)
{
    QApplication::setActiveWindow(this);
    // The popup closes on the slider's FocusOut, so the slider must have the focus first.
    ui->volumeSlider->setFocus();
    QWidget::showEvent(event);
}

void VolumeWidget::showVolume(int volume)
{
    ui->labelVolumeSize->setText(QString::number(volume) + QLatin1Char('%'));
}

void VolumeWidget::setSliderQuietly(int volume)
{
    // Without the blocker valueChanged would run applyVolume: three notches from 90 give 105, the
    // slider goes to 100, and 100 would overwrite m_volume.
    const QSignalBlocker blocker(ui->volumeSlider);
    ui->volumeSlider->setValue(volume);
}
