#include "Frames/video/blankvideooptiondialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace {

struct LastValues {
    QString color = QStringLiteral("#000000");
    int width = 1920;
    int height = 1080;
    QString frameRate = QStringLiteral("25");
    int duration = 60;
};

LastValues& lastValues()
{
    static LastValues values;
    return values;
}

QSpinBox* spin(const char* name, int minimum, int maximum, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

} // namespace

BlankVideoOptionDialog::BlankVideoOptionDialog(bool hideDuration, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Blank Video"));
    const LastValues& last = lastValues();
    m_colorEdit = new QLineEdit(last.color, this);
    m_colorEdit->setObjectName(QStringLiteral("colorEdit"));
    m_colorEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("#[0-9A-Fa-f]{6}")), m_colorEdit));
    // Encoders want even sizes.
    m_widthSpin = spin("spinBoxWidth", 16, 7680, last.width, this);
    m_widthSpin->setSingleStep(2);
    m_heightSpin = spin("spinBoxHeight", 16, 4320, last.height, this);
    m_heightSpin->setSingleStep(2);
    m_frameRateCombo = new QComboBox(this);
    m_frameRateCombo->setObjectName(QStringLiteral("frameRateCombo"));
    m_frameRateCombo->addItems({QStringLiteral("23.976"), QStringLiteral("24"),
                                QStringLiteral("25"), QStringLiteral("29.97"),
                                QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("60")});
    m_frameRateCombo->setCurrentText(last.frameRate);
    m_durationSpin = spin("spinBoxDuration", 1, 24 * 3600, last.duration, this);

    auto* form = new QFormLayout(this);
    form->addRow(tr("Colour:"), m_colorEdit);
    form->addRow(tr("Width:"), m_widthSpin);
    form->addRow(tr("Height:"), m_heightSpin);
    form->addRow(tr("Frame rate:"), m_frameRateCombo);
    auto* durationLabel = new QLabel(tr("Duration (s):"), this);
    form->addRow(durationLabel, m_durationSpin);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &BlankVideoOptionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    if (hideDuration) {
        durationLabel->hide();
        m_durationSpin->hide();
        setFixedHeight(200);
    }
}

QColor BlankVideoOptionDialog::color() const
{
    const QColor chosen(m_colorEdit->text());
    return chosen.isValid() ? chosen : QColor(Qt::black);
}

int BlankVideoOptionDialog::videoWidth() const
{
    return m_widthSpin->value() & ~1;
}

int BlankVideoOptionDialog::videoHeight() const
{
    return m_heightSpin->value() & ~1;
}

QString BlankVideoOptionDialog::frameRate() const
{
    return m_frameRateCombo->currentText();
}

int BlankVideoOptionDialog::durationSeconds() const
{
    return m_durationSpin->value();
}

void BlankVideoOptionDialog::accept()
{
    LastValues& last = lastValues();
    last.color = color().name();
    last.width = videoWidth();
    last.height = videoHeight();
    last.frameRate = frameRate();
    last.duration = durationSeconds();
    QDialog::accept();
}
