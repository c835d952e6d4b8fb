#include "Frames/linedialogs/playercontroldialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "core/globalsettings.h"
#include "widgets/common_views.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace {

QComboBox* plainCombo(const char* objectName, const QStringList& items, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(objectName));
    combo->setFixedHeight(28);
    combo->setView(new QListView(combo));
    combo->addItems(items);
    return combo;
}

QStringList speedTexts()
{
    QStringList texts{QStringLiteral("0.5"), QStringLiteral("0.75"), QStringLiteral("1.0"),
                      QStringLiteral("1.5"), QStringLiteral("2.0")};
    for (int speed = 3; speed <= 15; ++speed)
        texts << QStringLiteral("%1.0").arg(speed);
    return texts;
}

} // namespace

PlayerControlDialog::PlayerControlDialog(QWidget* parent) : QDialog(parent)
{
    buildForm();
    LineDialogForm::setPlainDialogFlags(this);
    // A text that is no number reads 0; the spin box lifts it to its minimum.
    const qlonglong interval =
        GlobalSettings::instance()->value(GlobalSettings::NoticeIntervalOne).toLongLong();
    m_timeUpdateIntervalSpin->setValue(int(qBound<qlonglong>(0, interval, INT_MAX)));
}

void PlayerControlDialog::buildForm()
{
    setWindowTitle(tr("Player control"));
    resize(375, 190);
    m_timeUpdateIntervalSpin = new QSpinBox(this);
    m_timeUpdateIntervalSpin->setObjectName(QStringLiteral("timeUpdateIntervalSpin"));
    m_timeUpdateIntervalSpin->setFixedSize(60, 28);
    m_timeUpdateIntervalSpin->setRange(1, 10000);
    m_timeUpdateIntervalSpin->setValue(500);
    m_rotateCombo = plainCombo("rotateCombo", {QStringLiteral("0"), QStringLiteral("90"),
                                               QStringLiteral("180"), QStringLiteral("270")},
                               this);
    m_speedCombo = plainCombo("speedCombo", speedTexts(), this);
    m_speedCombo->setMinimumWidth(70);
    m_speedCombo->setCurrentIndex(2);
    m_audioTrackCombo = plainCombo("audioTrackCombo", {}, this);

    auto* layout = new QVBoxLayout(this);
    const QList<QPair<QPair<const char*, QString>, QWidget*>> rows{
        {{"label_4", tr("Time update")}, m_timeUpdateIntervalSpin},
        {{"label", tr("Rotate")}, m_rotateCombo},
        {{"label_2", tr("Play speed")}, m_speedCombo},
        {{"label_3", tr("Audio track")}, m_audioTrackCombo}};
    for (const auto& [label, control] : rows) {
        auto* row = new QHBoxLayout;
        auto* text = new QLabel(label.second, this);
        text->setObjectName(QLatin1String(label.first));
        row->addWidget(text);
        row->addWidget(control);
        row->addStretch();
        layout->addLayout(row);
    }
    layout->addStretch();

    // Bound after the form is set, so building it emits nothing.
    connect(m_timeUpdateIntervalSpin, qOverload<int>(&QSpinBox::valueChanged), this,
            &PlayerControlDialog::on_timeUpdateIntervalSpin_valueChanged);
    connect(m_rotateCombo, &QComboBox::currentTextChanged, this,
            &PlayerControlDialog::on_rotateCombo_currentTextChanged);
    connect(m_speedCombo, &QComboBox::currentTextChanged, this,
            &PlayerControlDialog::on_speedCombo_currentTextChanged);
    connect(m_audioTrackCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PlayerControlDialog::on_audioTrackCombo_currentIndexChanged);
}

void PlayerControlDialog::setAudioTracks(const QList<QPair<QString, int>>& tracks)
{
    m_audioTrackCombo->clear();
    for (const auto& [text, track] : tracks)
        m_audioTrackCombo->addItem(text, track);
}

void PlayerControlDialog::clearAudioTracks()
{
    m_audioTrackCombo->clear();
}

void PlayerControlDialog::showSpeed(double speed)
{
    Common::showSpeedChoice(m_speedCombo, speed);
}

void PlayerControlDialog::on_timeUpdateIntervalSpin_valueChanged(int value)
{
    emit timeUpdateChanged(true, value);
}

void PlayerControlDialog::on_rotateCombo_currentTextChanged(const QString& text)
{
    emit rotateChanged(text.toInt());
}

void PlayerControlDialog::on_speedCombo_currentTextChanged(const QString& text)
{
    emit speedChanged(text.toDouble());
}

void PlayerControlDialog::on_audioTrackCombo_currentIndexChanged(int index)
{
    emit audioTrackChanged(m_audioTrackCombo->itemData(index).toInt());
}
