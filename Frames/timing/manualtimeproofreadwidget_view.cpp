// What the manual timing page's timeline shows: zoom, overlap re-packing, waveform or spectrum,
// the flag, previous and next line, the hiding of long lines, and the play cursor, time label and
// scale sliders kept in step with the player and the panel.

#include "Frames/timing/manualtimeproofreadwidget.h"

#include "ui_manualtimeproofreadwidget.h"

#include "Frames/timing/hidedialogsettingdialog.h"
#include "player/bakaplayer.h"
#include "table/subtitletableeditor.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelwave.h"
#include "widgets/common_dialogs.h"

#include <QTime>

namespace {

using GS = GlobalSettings;

// Keeps the timeline's picture in step with the player, the sliders and the page's buttons. Scale
// changes from buttons, sliders or the container go to the container, and the panel's scaleChanged
// signal brings the result back to the sliders. Seeks on the panel are passed to the player, and
// the panel's current time feeds the time label. The settings for hiding lines are read from the
// global settings, edited in a dialog, then applied to the panel and stored.
constexpr float kHScaleStep = 10;
// The sliders show the scale in tenths: pixels per second / 10 and gain * 10.
constexpr float kSliderFactor = 10;

} // namespace

void ManualTimeProofreadWidget::connectPlaybackAndView()
{
    AxisContainer* container = ui->axisContainer;
    // One step of 10 in scale equals one step of the horizontal slider, which counts in tenths.
    connect(container, &AxisContainer::horiEnlarge, this, [this] { stepHScale(kHScaleStep); });
    connect(container, &AxisContainer::horiNarrow, this, [this] { stepHScale(-kHScaleStep); });
    connect(panel, &SubtitleAxisPanel::currentTime, this, [this](int ms) {
        // The milliseconds are read as a time of day, so 3723004 shows as 01:02:03,004. A value of
        // 24 hours or more is no valid QTime and gives an empty text.
        ui->labelTimeCode->setText(
            QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("hh:mm:ss,zzz")));
    });
    // A seek made on the timeline leaves the player paused at the new place.
    connect(panel, &AxisPanelWave::axisSeek, this, [this](int ms, int direction) {
        seekPlayer(ms, direction);
        ui->playerWrapWidget->player()->pause();
    });

    QSlider* hSlider = ui->axisHScaleSlider;
    QSlider* vSlider = ui->axisVScaleSlider;
    // The ranges are set before valueChanged is connected below. setRange may clamp the slider's
    // value and emit that signal, which would otherwise change the container's scale during
    // set-up.
    hSlider->setRange(int(container->minHScale() / kSliderFactor),
                      int(container->maxHScale() / kSliderFactor));
    vSlider->setRange(int(container->minVScale() * kSliderFactor),
                      int(container->maxVScale() * kSliderFactor));
    hSlider->setSingleStep(1);
    vSlider->setSingleStep(1);
    // The sliders follow the panel here and drive the container below. QSlider emits valueChanged
    // only if the value differs, which ends the circle: a scale of 120 sets 12, which sets 120
    // again, and the slider then stays at 12.
    connect(panel, &AxisPanelWave::scaleChanged, this, [hSlider, vSlider](float h, float v) {
        hSlider->setValue(qRound(h / kSliderFactor));
        vSlider->setValue(qRound(v * kSliderFactor));
    });
    connect(hSlider, &QSlider::valueChanged, container,
            [container](int value) { container->setHScale(value * kSliderFactor); });
    // The factor is a float, so the division keeps the fraction: slider value 15 gives a gain of
    // 1.5.
    connect(vSlider, &QSlider::valueChanged, container,
            [container](int value) { container->setVScale(value / kSliderFactor); });
}

void ManualTimeProofreadWidget::stepHScale(float delta)
{
    AxisContainer* container = ui->axisContainer;
    const float scale = panel->hScale() + delta;
    // A step that would pass a limit is dropped, not shortened: with a maximum of 400, a step up
    // from 395 leaves 395.
    if (scale < container->minHScale() || scale > container->maxHScale())
        return;
    container->setHScale(scale);
}

void ManualTimeProofreadWidget::on_enlargeButton_clicked()
{
    // Emitting the container's own signal sends the button through the same stepHScale connection
    // as a request from the container.
    emit ui->axisContainer->horiEnlarge();
}

void ManualTimeProofreadWidget::on_narrowButton_clicked()
{
    emit ui->axisContainer->horiNarrow();
}

void ManualTimeProofreadWidget::on_clearOverlapButton_clicked()
{
    panel->syncBlockOrder();
}

// The button offers the picture a press switches to.
void ManualTimeProofreadWidget::on_switchWavesOrSpectrumButton_clicked()
{
    panel->toggleSpectrum();
    QPushButton* button = ui->switchWavesOrSpectrumButton;
    // The state is read after the toggle, so it describes the picture now on screen.
    const bool waves = panel->isWaveformShown();
    button->setStyleSheet(QStringLiteral("QPushButton{background-image:url(:/icons/%1.png);}")
                              .arg(waves ? QStringLiteral("show_waves")
                                         : QStringLiteral("show_spectrum")));
    // These texts are looked up under the SubtitleEditPage context; tr() would search this class's
    // context and miss translations filed there.
    button->setToolTip(waves ? QCoreApplication::translate("SubtitleEditPage", "Spectrum mode")
                             : QCoreApplication::translate("SubtitleEditPage", "Waves mode"));
}

void ManualTimeProofreadWidget::on_locateAxisFlagButton_clicked()
{
    const int t = int(ui->playerWrapWidget->player()->currentTime());
    panel->setAxisFlag(t);
    ui->axisContainer->ensureTimeVisible(t);
}

void ManualTimeProofreadWidget::on_axisPrevDialogButton_clicked()
{
    tableEditor->selectPreviousRow();
}

void ManualTimeProofreadWidget::on_axisNextDialogButton_clicked()
{
    tableEditor->selectNextRow(false);
}

void ManualTimeProofreadWidget::on_hideDialogSettingButton_clicked()
{
    GS* settings = GS::instance();
    HideDialogSettingDialog dialog(this);
    // The switch is stored as text, and anything other than "1" counts as off. A threshold that is
    // not a number reads as 0.
    dialog.setHideEnabled(settings->value(GS::DurationDialogHiddenEnabled) == QLatin1String("1"));
    dialog.setThreshold(settings->value(GS::DurationHiddenThreshold).toInt());
    // Leaving the dialog without accepting changes neither the panel nor the stored settings.
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    const bool enabled = dialog.isHideEnabled();
    const int threshold = dialog.threshold();
    panel->setHideDialogEnabled(enabled);
    panel->setHideDialogThreshold(threshold);
    settings->setValue(GS::DurationDialogHiddenEnabled,
                       enabled ? QStringLiteral("1") : QStringLiteral("0"));
    settings->setValue(GS::DurationHiddenThreshold, QString::number(threshold));
}
