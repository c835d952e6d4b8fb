/*
 * Lets the user choose a picture watermark's path, side, margins and optional size, and hands the
 * choice over as FFmpegContext::WatermarkParams. The constructor builds the controls, connects the
 * slots by object name and fills the controls from GlobalSettings, going through
 * setWatermarkParams. OK writes the controls back to GlobalSettings before it accepts the dialog.
 * The controls are the dialog's only state, so watermarkParams returns what they show at that
 * moment.
 */
#include "Frames/video/watermarkdialog.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "widgets/common_filechooser.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The upper limit of the margins and also of the custom width and height.
constexpr int kMaxMargin = 4096;

// Returns the widget with its own type, so that it can be created, named and assigned in one
// expression. The names are not decoration: connectSlotsByName finds the senders by them.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    return named(new QLabel(text, parent), name);
}

// The range has to be set before a value: a new QSpinBox stops at 99, so the default size of 256
// would be cut to 99.
QSpinBox* spin(const char* name, int minimum, int maximum, QWidget* parent)
{
    auto* box = named(new QSpinBox(parent), name);
    box->setRange(minimum, maximum);
    return box;
}

// Must stay in step with loadSettings, where just "1" counts as on.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

WatermarkDialog::WatermarkDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("WatermarkDialog"));
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/watermark.qss")));
    resize(496, 211);

    imageLineEdit = named(new QLineEdit(this), "imageLineEdit");
    auto* browse = named(new QPushButton(this), "imageBrowseButton");
    browse->setFixedSize(20, 13);
    leftRadioButton = named(new QRadioButton(tr("left"), this), "leftRadioButton");
    rightRadioButton = named(new QRadioButton(tr("right"), this), "rightRadioButton");
    // The four radio buttons share one parent and would otherwise exclude each other as a single
    // set. Two groups let one side and one vertical edge be chosen independently.
    auto* horizontal = named(new QButtonGroup(this), "buttonGroup");
    horizontal->addButton(leftRadioButton);
    horizontal->addButton(rightRadioButton);
    leftRadioButton->setChecked(true);
    leftOrRightSpinBox = spin("leftOrRightSpinBox", 0, kMaxMargin, this);
    topRadioButton = named(new QRadioButton(tr("top"), this), "topRadioButton");
    bottomRadioButton = named(new QRadioButton(tr("bottom"), this), "bottomRadioButton");
    auto* vertical = named(new QButtonGroup(this), "buttonGroup_2");
    vertical->addButton(topRadioButton);
    vertical->addButton(bottomRadioButton);
    topRadioButton->setChecked(true);
    topOrBottomSpinBox = spin("topOrBottomSpinBox", 0, kMaxMargin, this);
    imageSizeCheckBox = named(new QCheckBox(tr("image size"), this), "imageSizeCheckBox");
    widthSpinBox = spin("widthSpinBox", 2, kMaxMargin, this);
    heightSpinBox = spin("heightSpinBox", 2, kMaxMargin, this);
    widthSpinBox->setValue(256);
    heightSpinBox->setValue(256);
    // Matches the unchecked size box; on_imageSizeCheckBox_toggled switches both from then on.
    widthSpinBox->setEnabled(false);
    heightSpinBox->setEnabled(false);
    auto* ok = named(new QPushButton(tr("Ok"), this), "okButton");

    auto* grid = new QGridLayout(this);
    grid->addWidget(label("label", tr("picture path"), this), 0, 0);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(imageLineEdit);
    pathRow->addWidget(browse);
    grid->addLayout(pathRow, 0, 1, 1, 5);
    grid->addWidget(label("label_2", tr("leftright"), this), 1, 0);
    grid->addWidget(leftRadioButton, 1, 1);
    grid->addWidget(rightRadioButton, 1, 2);
    grid->addWidget(leftOrRightSpinBox, 1, 3);
    grid->addWidget(label("label_8", tr("px"), this), 1, 4);
    grid->addWidget(label("label_3", tr("topbotton"), this), 2, 0);
    grid->addWidget(topRadioButton, 2, 1);
    grid->addWidget(bottomRadioButton, 2, 2);
    grid->addWidget(topOrBottomSpinBox, 2, 3);
    grid->addWidget(label("label_9", tr("px"), this), 2, 4);
    grid->addWidget(imageSizeCheckBox, 3, 0);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(label("label_5", tr("width"), this));
    sizeRow->addWidget(widthSpinBox);
    sizeRow->addWidget(label("label_4", tr("px"), this));
    sizeRow->addWidget(label("label_6", tr("height"), this));
    sizeRow->addWidget(heightSpinBox);
    sizeRow->addWidget(label("label_7", tr("px"), this));
    grid->addLayout(sizeRow, 3, 1, 1, 5);
    grid->addWidget(ok, 4, 5);

    // Pairs slots such as on_okButton_clicked with the child named okButton, so it must come after
    // the controls are created and named. A renamed control or slot loses its connection without a
    // build error.
    QMetaObject::connectSlotsByName(this);
    loadSettings();
}

// enabled is set to true whatever the controls say. The size is filled in even when customSize is
// false, so a reader has to check customSize first.
FFmpegContext::WatermarkParams WatermarkDialog::watermarkParams() const
{
    FFmpegContext::WatermarkParams params;
    params.enabled = true;
    params.picture = imageLineEdit->text();
    params.alignLeft = leftRadioButton->isChecked();
    params.alignTop = topRadioButton->isChecked();
    params.marginX = leftOrRightSpinBox->value();
    params.marginY = topOrBottomSpinBox->value();
    params.customSize = imageSizeCheckBox->isChecked();
    params.size = QSize(widthSpinBox->value(), heightSpinBox->value());
    return params;
}

// params.enabled is not read, as the dialog has no control for it. Numbers outside a spin box's
// range are clamped: a width of 0 shows as 2.
void WatermarkDialog::setWatermarkParams(const FFmpegContext::WatermarkParams& params)
{
    imageLineEdit->setText(params.picture);
    (params.alignLeft ? leftRadioButton : rightRadioButton)->setChecked(true);
    (params.alignTop ? topRadioButton : bottomRadioButton)->setChecked(true);
    leftOrRightSpinBox->setValue(params.marginX);
    topOrBottomSpinBox->setValue(params.marginY);
    imageSizeCheckBox->setChecked(params.customSize);
    // setChecked emits toggled just when the state changes, so the slot is called directly to
    // bring the size boxes in line in either case.
    on_imageSizeCheckBox_toggled(params.customSize);
    widthSpinBox->setValue(params.size.width());
    heightSpinBox->setValue(params.size.height());
}

// Opens in the folder of the picture now in the field. An empty result leaves the field unchanged.
void WatermarkDialog::on_imageBrowseButton_clicked()
{
    const QString folder = QFileInfo(imageLineEdit->text()).absolutePath();
    const QString file = Common::getOpenFileName(this, tr("image file"), folder,
                                                 Common::fileFilter("ImageFileFilter"));
    if (!file.isEmpty())
        imageLineEdit->setText(QDir::toNativeSeparators(file));
}

void WatermarkDialog::on_imageSizeCheckBox_toggled(bool checked)
{
    widthSpinBox->setEnabled(checked);
    heightSpinBox->setEnabled(checked);
}

// Saving comes first, so that code reacting to the accepted dialog already finds the new settings.
void WatermarkDialog::on_okButton_clicked()
{
    saveSettings();
    accept();
}

// Text that is not a number reads as 0, and a flag other than "1" as off. An empty align-left
// setting therefore selects the right button, and an empty width ends up as 2.
void WatermarkDialog::loadSettings()
{
    const GlobalSettings* settings = GlobalSettings::instance();
    const auto number = [settings](GlobalSettings::SettingKey key) { return settings->value(key).toInt(); };
    const auto isOn = [settings](GlobalSettings::SettingKey key) {
        return settings->value(key) == QLatin1String("1");
    };
    FFmpegContext::WatermarkParams params;
    params.picture = QDir::toNativeSeparators(settings->value(GlobalSettings::WatermarkFile));
    params.alignLeft = isOn(GlobalSettings::WatermarkAlignLeft);
    params.alignTop = isOn(GlobalSettings::WatermarkAlignTop);
    params.marginX = number(GlobalSettings::WatermarkXMargin);
    params.marginY = number(GlobalSettings::WatermarkYMargin);
    params.customSize = isOn(GlobalSettings::WatermarkCustomSizeEnabled);
    params.size = QSize(number(GlobalSettings::WatermarkCustomWidth), number(GlobalSettings::WatermarkCustomHeight));
    // Going through the setter applies the same clamping and enabling as for values passed in by a
    // caller.
    setWatermarkParams(params);
}

// Stores the size even while the size box is unchecked, so the numbers are there when it is ticked
// again. The keys and text forms must match those that loadSettings reads.
void WatermarkDialog::saveSettings() const
{
    GlobalSettings* settings = GlobalSettings::instance();
    settings->setValue(GlobalSettings::WatermarkFile, imageLineEdit->text());
    settings->setValue(GlobalSettings::WatermarkAlignLeft, flag(leftRadioButton->isChecked()));
    settings->setValue(GlobalSettings::WatermarkAlignTop, flag(topRadioButton->isChecked()));
    settings->setValue(GlobalSettings::WatermarkXMargin, QString::number(leftOrRightSpinBox->value()));
    settings->setValue(GlobalSettings::WatermarkYMargin, QString::number(topOrBottomSpinBox->value()));
    settings->setValue(GlobalSettings::WatermarkCustomSizeEnabled, flag(imageSizeCheckBox->isChecked()));
    settings->setValue(GlobalSettings::WatermarkCustomWidth, QString::number(widthSpinBox->value()));
    settings->setValue(GlobalSettings::WatermarkCustomHeight, QString::number(heightSpinBox->value()));
}
