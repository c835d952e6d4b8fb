/*
 * Wraps one DubbingItemWidget in a modal-style frame and moves a Values record into and out of it.
 * setModel comes first, because setValues asks the widget for its mode to decide which fields to
 * fill; values() then reads the widget back. Ok closes the dialog only after the widget has
 * accepted its rates.
 */
#include "Frames/dubbing/dubbingoptionsdialog.h"

#include "ui_dubbingoptionsdialog.h"

#include "Frames/dubbing/dubbingitemwidget.h"

DubbingOptionsDialog::DubbingOptionsDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DubbingOptionsDialog)
{
    // CustomizeWindowHint drops the platform's default title bar buttons, so just the title and
    // the close button named here are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    ui->setupUi(this);
    setStyleSheet(QStringLiteral("QFrame#optionsFrame {border: 1px solid #666;}"));
}

DubbingOptionsDialog::~DubbingOptionsDialog()
{
    delete ui;
}

DubbingItemWidget* DubbingOptionsDialog::itemWidget() const
{
    return ui->widget;
}

void DubbingOptionsDialog::setModel(SubtitleModelBase* model, int dubMode)
{
    ui->widget->setDubMode(model, dubMode);
}

int DubbingOptionsDialog::currentIndex() const
{
    return ui->widget->dubMode();
}

// Mode 1 takes the character, similarity and stability; any other mode takes the language code,
// voice and style, and leaves the cloned fields untouched.
void DubbingOptionsDialog::setValues(const Values& values)
{
    DubbingItemWidget* widget = ui->widget;
    widget->setLanguage(values.languageId);
    if (widget->dubMode() == 1) {
        widget->setVoiceTrack(values.character);
        widget->setSimilarity(values.similarity);
        widget->setStability(values.stability);
    } else {
        widget->setLanguageCode(values.languageCode);
        widget->setVoice(values.voice);
        widget->setStyle(values.styleCode);
    }
    widget->setSpeed(values.speed);
    widget->setVolume(values.volume);
    widget->setPitch(values.pitch);
}

// Both pages' fields are read whatever the mode. The mode itself is not in the result, so a caller
// that needs it asks currentIndex().
DubbingOptionsDialog::Values DubbingOptionsDialog::values() const
{
    const DubbingItemWidget* widget = ui->widget;
    Values values;
    values.languageId = widget->language();
    values.languageCode = widget->languageCode();
    values.voice = widget->voice();
    values.styleCode = widget->style();
    values.speed = widget->speed();
    values.volume = widget->volume();
    values.pitch = widget->pitch();
    values.similarity = widget->similarity();
    values.stability = widget->stability();
    values.character = widget->voiceTrack();
    return values;
}

// On a refused rate the dialog stays open, with the widget's toast telling why.
void DubbingOptionsDialog::on_okButton_clicked()
{
    if (ui->widget->validateRates())
        accept();
}

void DubbingOptionsDialog::on_closeButton_clicked()
{
    reject();
}
