/*
 * Edits the advertisement settings: head and tail videos, three subtitle files and a picture
 * watermark. The constructor fills the form from GlobalSettings, the user changes the widgets, and
 * OK writes every value back as text. adParams turns the current form into the parameters for
 * FFmpegContext, reading the widgets and not the store, so it also reflects edits that were not
 * saved. The alignments table is shared by loading, saving and adParams and must keep the order of
 * the alignment box.
 */
#include "Frames/video/adsettingdialog.h"
#include "ui_adsettingdialog.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "widgets/common_filechooser.h"

#include <QDir>

namespace {

using Key = GlobalSettings::SettingKey;

// Writes the form that storedFlag reads back; the two have to change together.
QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool storedFlag(Key key)
{
    // Just the exact text 1 counts as on, so an empty or any other text reads as off.
    return GlobalSettings::instance()->value(key) == QLatin1String("1");
}

int storedNumber(Key key)
{
    // toInt gives 0 for empty text or text that is not a whole number, so such a setting loads as
    // 0 without an error.
    return GlobalSettings::instance()->value(key).toInt();
}

QString storedText(Key key)
{
    return GlobalSettings::instance()->value(key);
}

void store(Key key, const QString& text)
{
    GlobalSettings::instance()->setValue(key, text);
}

// Items of the alignment box as (left, top), in the box's order.
const QPair<bool, bool> alignments[] = {{true, true}, {false, true}, {false, false}, {true, false}};

} // namespace

AdSettingDialog::AdSettingDialog(QWidget* parent) : QDialog(parent), ui(new Ui::AdSettingDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // mkpath creates missing parent folders too and succeeds when the folder already exists, so
    // this can run each time the dialog is built.
    QDir().mkpath(Common::dataRootPath() + QStringLiteral("/advertisement"));
    // Both spins start disabled because setChecked emits toggled only on a change: a box that is
    // already off and is stored as off would never run the handler that disables its spin.
    ui->headVideoVolNormalizationSpin->setEnabled(false);
    ui->tailVideoVolNormalizationSpin->setEnabled(false);
    // The items must be in place before loadSettings, which selects one by index, and their order
    // must match the alignments table.
    ui->alignCombo->addItems({tr("Top left"), tr("Top right"), tr("Bottom right"), tr("Bottom left")});
    loadSettings();
}

AdSettingDialog::~AdSettingDialog()
{
    // This frees the generated form structure; the widgets themselves are children of the dialog
    // and go with it.
    delete ui;
}

// Builds the parameters group by group. A group that is not checked leaves its fields at the
// defaults of AdParams, even if its edit still holds a path.
FFmpegContext::AdParams AdSettingDialog::adParams() const
{
    FFmpegContext::AdParams params;
    if (ui->headVideoGroup->isChecked()) {
        params.headVideo = ui->headVideoEdit->text();
        // The volume is passed on only when normalization is ticked; otherwise the default of
        // AdParams stays, whatever the disabled spin shows.
        if (ui->headVideoVolNormalizationCheck->isChecked())
            params.headVideoVolume = ui->headVideoVolNormalizationSpin->value();
    }
    if (ui->headSubtitleGroup->isChecked()) {
        params.headSubtitle = ui->headSubtitleEdit->text();
        params.headSubtitleStart = ui->headSubtitleStartTimeEdit->value();
    }
    if (ui->tailSubtitleGroup->isChecked()) {
        params.tailSubtitle = ui->tailSubtitleEdit->text();
        params.tailSubtitleStart = ui->tailSubtitleStartTimeEdit->value();
    }
    if (ui->bodySubtitleGroup->isChecked()) {
        params.bodySubtitle = ui->bodySubtitleEdit->text();
        params.bodySubtitleStart = ui->bodySubtitleStartTimeEdit->value();
    }
    if (ui->tailVideoGroup->isChecked()) {
        params.tailVideo = ui->tailVideoEdit->text();
        if (ui->tailVideoVolNormalizationCheck->isChecked())
            params.tailVideoVolume = ui->tailVideoVolNormalizationSpin->value();
    }
    if (ui->watermarkGroup->isChecked()) {
        FFmpegContext::WatermarkParams& watermark = params.watermark;
        watermark.enabled = true;
        watermark.picture = ui->watermarkEdit->text();
        // currentIndex is -1 when nothing is selected, and qBound turns that into item 0, top
        // left. Item 2 gives (false, false), which is the bottom right corner.
        const QPair<bool, bool> alignment = alignments[qBound(0, ui->alignCombo->currentIndex(), 3)];
        watermark.alignLeft = alignment.first;
        watermark.alignTop = alignment.second;
        watermark.marginX = ui->xMarginSpin->value();
        watermark.marginY = ui->yMarginSpin->value();
        // The watermark accepts a list of time ranges, and the form supplies exactly one, from
        // start to end.
        watermark.ranges = {{ui->watermarkStartTimeEdit->value(), ui->watermarkEndTimeEdit->value()}};
        watermark.customSize = ui->imageSizeCheckBox->isChecked();
        // The size is filled in even when customSize is false, so the flag and not the size tells
        // whether the user asked for it.
        watermark.size = QSize(ui->widthSpinBox->value(), ui->heightSpinBox->value());
    }
    return params;
}

// Fills the widgets from the same keys that saveSettings writes. A new setting needs a line in
// both, and usually one in adParams and in the clear handler. Setting the check boxes here also
// runs their toggled handlers when the state changes, which brings the dependent spins into line.
void AdSettingDialog::loadSettings()
{
    ui->headVideoGroup->setChecked(storedFlag(GlobalSettings::AdHeadVideoEnabled));
    ui->headVideoEdit->setText(storedText(GlobalSettings::AdHeadVideoFile));
    ui->headVideoVolNormalizationCheck->setChecked(storedFlag(GlobalSettings::AdHeadVideoVolumeNormalizationEnabled));
    ui->headVideoVolNormalizationSpin->setValue(storedNumber(GlobalSettings::AdHeadVideoVolumeNormalizationValue));
    ui->headSubtitleGroup->setChecked(storedFlag(GlobalSettings::AdHeadSubtitleEnabled));
    ui->headSubtitleEdit->setText(storedText(GlobalSettings::AdHeadSubtitleFile));
    ui->headSubtitleStartTimeEdit->setValue(storedNumber(GlobalSettings::AdHeadSubtitleStartTime));
    ui->tailSubtitleGroup->setChecked(storedFlag(GlobalSettings::AdTailSubtitleEnabled));
    ui->tailSubtitleEdit->setText(storedText(GlobalSettings::AdTailSubtitleFile));
    ui->tailSubtitleStartTimeEdit->setValue(storedNumber(GlobalSettings::AdTailSubtitleStartTime));
    ui->bodySubtitleGroup->setChecked(storedFlag(GlobalSettings::AdBodySubtitleEnabled));
    ui->bodySubtitleEdit->setText(storedText(GlobalSettings::AdBodySubtitleFile));
    ui->bodySubtitleStartTimeEdit->setValue(storedNumber(GlobalSettings::AdBodySubtitleStartTime));
    ui->tailVideoGroup->setChecked(storedFlag(GlobalSettings::AdTailVideoEnabled));
    ui->tailVideoEdit->setText(storedText(GlobalSettings::AdTailVideoFile));
    ui->tailVideoVolNormalizationCheck->setChecked(storedFlag(GlobalSettings::AdTailVideoVolumeNormalizationEnabled));
    ui->tailVideoVolNormalizationSpin->setValue(storedNumber(GlobalSettings::AdTailVideoVolumeNormalizationValue));
    ui->watermarkGroup->setChecked(storedFlag(GlobalSettings::AdWatermarkEnabled));
    ui->watermarkEdit->setText(storedText(GlobalSettings::AdWatermarkFile));
    const QPair<bool, bool> alignment(storedFlag(GlobalSettings::AdWatermarkAlignLeft),
                                      storedFlag(GlobalSettings::AdWatermarkAlignTop));
    // The box has no stored index, so it is found from the two flags. The table holds all four
    // combinations once, so exactly one item matches: left off and top on selects item 1, top
    // right, and both off selects item 2, bottom right.
    for (int item = 0; item < 4; ++item) {
        if (alignments[item] == alignment)
            ui->alignCombo->setCurrentIndex(item);
    }
    ui->xMarginSpin->setValue(storedNumber(GlobalSettings::AdWatermarkXMargin));
    ui->yMarginSpin->setValue(storedNumber(GlobalSettings::AdWatermarkYMargin));
    ui->watermarkStartTimeEdit->setValue(storedNumber(GlobalSettings::AdWatermarkStartTime));
    ui->watermarkEndTimeEdit->setValue(storedNumber(GlobalSettings::AdWatermarkEndTime));
    ui->imageSizeCheckBox->setChecked(storedFlag(GlobalSettings::AdWatermarkCustomSizeEnabled));
    ui->widthSpinBox->setValue(storedNumber(GlobalSettings::AdWatermarkCustomWidth));
    ui->heightSpinBox->setValue(storedNumber(GlobalSettings::AdWatermarkCustomHeight));
}

// Stores the whole form, including the values of groups that are switched off, so a file path is
// still there when its group is enabled again later.
void AdSettingDialog::saveSettings() const
{
    const QPair<bool, bool> alignment = alignments[qBound(0, ui->alignCombo->currentIndex(), 3)];
    store(GlobalSettings::AdHeadVideoEnabled, flagText(ui->headVideoGroup->isChecked()));
    store(GlobalSettings::AdHeadVideoFile, ui->headVideoEdit->text());
    store(GlobalSettings::AdHeadVideoVolumeNormalizationEnabled, flagText(ui->headVideoVolNormalizationCheck->isChecked()));
    // QString::number writes plain digits without locale grouping, which toInt in storedNumber can
    // read back.
    store(GlobalSettings::AdHeadVideoVolumeNormalizationValue, QString::number(ui->headVideoVolNormalizationSpin->value()));
    store(GlobalSettings::AdHeadSubtitleEnabled, flagText(ui->headSubtitleGroup->isChecked()));
    store(GlobalSettings::AdHeadSubtitleFile, ui->headSubtitleEdit->text());
    store(GlobalSettings::AdHeadSubtitleStartTime, QString::number(ui->headSubtitleStartTimeEdit->value()));
    store(GlobalSettings::AdTailSubtitleEnabled, flagText(ui->tailSubtitleGroup->isChecked()));
    store(GlobalSettings::AdTailSubtitleFile, ui->tailSubtitleEdit->text());
    store(GlobalSettings::AdTailSubtitleStartTime, QString::number(ui->tailSubtitleStartTimeEdit->value()));
    store(GlobalSettings::AdBodySubtitleEnabled, flagText(ui->bodySubtitleGroup->isChecked()));
    store(GlobalSettings::AdBodySubtitleFile, ui->bodySubtitleEdit->text());
    store(GlobalSettings::AdBodySubtitleStartTime, QString::number(ui->bodySubtitleStartTimeEdit->value()));
    store(GlobalSettings::AdTailVideoEnabled, flagText(ui->tailVideoGroup->isChecked()));
    store(GlobalSettings::AdTailVideoFile, ui->tailVideoEdit->text());
    store(GlobalSettings::AdTailVideoVolumeNormalizationEnabled, flagText(ui->tailVideoVolNormalizationCheck->isChecked()));
    store(GlobalSettings::AdTailVideoVolumeNormalizationValue, QString::number(ui->tailVideoVolNormalizationSpin->value()));
    store(GlobalSettings::AdWatermarkEnabled, flagText(ui->watermarkGroup->isChecked()));
    store(GlobalSettings::AdWatermarkFile, ui->watermarkEdit->text());
    // The corner is stored as two flags rather than an index: item 3, bottom left, becomes 1 for
    // left and 0 for top.
    store(GlobalSettings::AdWatermarkAlignLeft, flagText(alignment.first));
    store(GlobalSettings::AdWatermarkAlignTop, flagText(alignment.second));
    store(GlobalSettings::AdWatermarkXMargin, QString::number(ui->xMarginSpin->value()));
    store(GlobalSettings::AdWatermarkYMargin, QString::number(ui->yMarginSpin->value()));
    store(GlobalSettings::AdWatermarkStartTime, QString::number(ui->watermarkStartTimeEdit->value()));
    store(GlobalSettings::AdWatermarkEndTime, QString::number(ui->watermarkEndTimeEdit->value()));
    store(GlobalSettings::AdWatermarkCustomSizeEnabled, flagText(ui->imageSizeCheckBox->isChecked()));
    store(GlobalSettings::AdWatermarkCustomWidth, QString::number(ui->widthSpinBox->value()));
    store(GlobalSettings::AdWatermarkCustomHeight, QString::number(ui->heightSpinBox->value()));
}

// Shared by the browse buttons; filterKey selects which file types the chooser offers.
void AdSettingDialog::browse(QLineEdit* field, const char* filterKey)
{
    const QString path = Common::getOpenFileName(this, QString(), QString(), Common::fileFilter(filterKey));
    // A cancelled chooser returns an empty path, and the field then keeps its former text. On
    // Windows the chosen path is shown with backslashes.
    if (!path.isEmpty())
        field->setText(QDir::toNativeSeparators(path));
}

// Qt connects this and the other on_ handlers by name during setupUi, so renaming a widget in the
// form without its handler breaks the connection while the code still compiles.
void AdSettingDialog::on_headVideoBrowseButton_clicked()
{
    browse(ui->headVideoEdit, "VideoFileFilter");
}

void AdSettingDialog::on_tailVideoBrowseButton_clicked()
{
    browse(ui->tailVideoEdit, "VideoFileFilter");
}

void AdSettingDialog::on_headSubtitleBrowseButton_clicked()
{
    browse(ui->headSubtitleEdit, "SrtAssFileFilter");
}

void AdSettingDialog::on_bodySubtitleBrowseButton_clicked()
{
    browse(ui->bodySubtitleEdit, "SrtAssFileFilter");
}

void AdSettingDialog::on_tailSubtitleBrowseButton_clicked()
{
    browse(ui->tailSubtitleEdit, "SrtAssFileFilter");
}

void AdSettingDialog::on_watermarkBrowseButton_clicked()
{
    browse(ui->watermarkEdit, "ImageFileFilter");
}

void AdSettingDialog::on_headVideoVolNormalizationCheck_toggled(bool checked)
{
    // Disabling the spin does not reset it: saveSettings still stores its number, and it is back
    // in use once the box is ticked.
    ui->headVideoVolNormalizationSpin->setEnabled(checked);
}

void AdSettingDialog::on_tailVideoVolNormalizationCheck_toggled(bool checked)
{
    ui->tailVideoVolNormalizationSpin->setEnabled(checked);
}

void AdSettingDialog::on_imageSizeCheckBox_toggled(bool checked)
{
    ui->widthSpinBox->setEnabled(checked);
    ui->heightSpinBox->setEnabled(checked);
}

// Resets widgets only. The stored settings stay as they were until OK is clicked.
void AdSettingDialog::on_clearButton_clicked()
{
    for (QGroupBox* group : {ui->headVideoGroup, ui->headSubtitleGroup, ui->tailSubtitleGroup, ui->bodySubtitleGroup,
                             ui->tailVideoGroup, ui->watermarkGroup})
        group->setChecked(false);
    ui->imageSizeCheckBox->setChecked(false);
    for (QLineEdit* field : {ui->headVideoEdit, ui->headSubtitleEdit, ui->tailSubtitleEdit, ui->bodySubtitleEdit,
                             ui->tailVideoEdit, ui->watermarkEdit})
        field->clear();
    ui->headVideoDownloadProgressLabel->clear();
    ui->tailVideoDownloadProgressLabel->clear();
    for (SubtitleTimeEdit* time : {ui->headSubtitleStartTimeEdit, ui->tailSubtitleStartTimeEdit,
                                   ui->bodySubtitleStartTimeEdit, ui->watermarkStartTimeEdit, ui->watermarkEndTimeEdit})
        time->setValue(0);
    ui->xMarginSpin->setValue(0);
    ui->yMarginSpin->setValue(0);
    // The size goes back to 256 by 256 instead of 0, so ticking the custom size again starts from
    // a visible picture.
    ui->widthSpinBox->setValue(256);
    ui->heightSpinBox->setValue(256);
}

void AdSettingDialog::on_okButton_clicked()
{
    // This is the step that makes the edits lasting; closing the window by its title bar button
    // does not pass through here and leaves the store unchanged.
    saveSettings();
    close();
}
