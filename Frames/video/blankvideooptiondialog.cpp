/*
 * Asks for size, colour, frame rate and duration of a blank video and remembers the last accepted
 * answers for as long as the program runs. The constructor fills the controls from one shared set
 * of values, and the Ok slot writes them back. The static getters read the same set, so they work
 * without a dialog and give the defaults until Ok is first pressed. Cancel leaves the set
 * untouched.
 */
#include "Frames/video/blankvideooptiondialog.h"

#include "widgets/colorbutton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The defaults of the first dialog; the duration is in seconds. The frame rate is kept as text, so
// it reaches ffmpeg exactly as listed.
struct BlankVideoValues {
    QSize size{1280, 720};
    QColor color{85, 255, 255};
    int duration = 600;
    QString frameRate = QStringLiteral("23.976");
};

// Made on first use, never during static initialisation.
BlankVideoValues& values()
{
    static BlankVideoValues shared;
    return shared;
}

QSpinBox* spin(const char* name, int maximum, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // Set before the value, which the spin box's initial maximum of 99 would otherwise cut.
    box->setRange(1, maximum);
    box->setValue(value);
    return box;
}

QPushButton* pushButton(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    // connectSlotsByName pairs this name with the slot, for example "okButton" with
    // on_okButton_clicked.
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

BlankVideoOptionDialog::BlankVideoOptionDialog(bool hideDuration, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Blank Video Option"));
    setFixedSize(420, 250);
    const BlankVideoValues& last = values();
    spinBoxResX = spin("spinBoxResX", 10000, last.size.width(), this);
    spinBoxResY = spin("spinBoxResY", 10000, last.size.height(), this);
    colorButton = new ColorButton(this, true);
    colorButton->setObjectName(QStringLiteral("colorButton"));
    colorButton->setStyleSheet(QStringLiteral(
        "ColorButton{border-radius: 0px; background-color: transparent;}ColorButton:hover{border: 1px "
        "solid #878787; background-color: transparent;}"));
    colorButton->setColor(last.color);
    fpsCombo = new QComboBox(this);
    fpsCombo->setObjectName(QStringLiteral("fpsCombo"));
    fpsCombo->addItems({QStringLiteral("23.976"), QStringLiteral("24"), QStringLiteral("25"),
                        QStringLiteral("29.97"), QStringLiteral("30"), QStringLiteral("59.94"),
                        QStringLiteral("60")});
    // findText gives -1 for a rate that is not listed, and qMax turns that into the first entry,
    // 23.976. "25" is found at index 2.
    fpsCombo->setCurrentIndex(qMax(0, fpsCombo->findText(last.frameRate)));
    spinBoxDuration = spin("spinBoxDuration", 100000, last.duration, this);

    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Video Resolution:"), this), 0, 0);
    auto* resolution = new QHBoxLayout;
    resolution->addWidget(spinBoxResX);
    resolution->addWidget(new QLabel(QStringLiteral("X"), this));
    resolution->addWidget(spinBoxResY);
    grid->addLayout(resolution, 0, 1);
    grid->addWidget(new QLabel(tr("Color:"), this), 1, 0);
    grid->addWidget(colorButton, 1, 1);
    grid->addWidget(new QLabel(tr("Frame Rate(fps):"), this), 2, 0);
    grid->addWidget(fpsCombo, 2, 1);
    auto* durationLabel = new QLabel(tr("Duration(second):"), this);
    grid->addWidget(durationLabel, 3, 0);
    grid->addWidget(spinBoxDuration, 3, 1);
    column->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pushButton("okButton", tr("Ok"), this));
    buttons->addWidget(pushButton("cancelButton", tr("Cancel"), this));
    column->addLayout(buttons);
    // The hidden spin box still holds the remembered duration, so Ok stores it back unchanged.
    // Only the height shrinks; the width stays 420.
    if (hideDuration) {
        durationLabel->hide();
        spinBoxDuration->hide();
        setFixedHeight(200);
    }
    QMetaObject::connectSlotsByName(this);
}

BlankVideoOptionDialog::~BlankVideoOptionDialog() = default;

QSize BlankVideoOptionDialog::blankVideoSize() { return values().size; }
QColor BlankVideoOptionDialog::blankVideoColor() { return values().color; }
int BlankVideoOptionDialog::blankVideoDuration() { return values().duration; }
QString BlankVideoOptionDialog::blankVideoFrameRate() { return values().frameRate; }

QString BlankVideoOptionDialog::colorSourceText(const QColor& color, int durationSeconds,
                                                const QString& frameRate, const QSize& size)
{
    const QString hex = QString::asprintf("%02X%02X%02X", color.red(), color.green(), color.blue());
    return QStringLiteral("color=c=#%1@0.0:duration=%2:r=%3:s=%4x%5")
        .arg(hex)
        .arg(durationSeconds)
        .arg(frameRate)
        .arg(size.width())
        .arg(size.height());
}

void BlankVideoOptionDialog::on_okButton_clicked()
{
    // The values are stored before accept, so code that reacts to the accepted signal already
    // reads the new ones.
    BlankVideoValues& last = values();
    last.size = QSize(spinBoxResX->value(), spinBoxResY->value());
    last.color = colorButton->color();
    last.duration = spinBoxDuration->value();
    // The fallback keeps the rate from being stored empty, which would leave "r=" without a value
    // in the colour source.
    last.frameRate = fpsCombo->currentText().isEmpty() ? QStringLiteral("25") : fpsCombo->currentText();
    accept();
}

void BlankVideoOptionDialog::on_cancelButton_clicked()
{
    reject();
}
