#include "Frames/linedialogs/offsettimedialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "core/globalsettings.h"
#include "widgets/subtitletimeedit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Lives as long as the process: the last offset is offered again, but never stored.
int& rememberedOffset()
{
    static int offset = 0;
    return offset;
}

} // namespace

OffsetTimeDialog::OffsetTimeDialog(int startTime, QWidget* parent)
    : QDialog(parent), m_newStartTime(startTime)
{
    buildForm();
    LineDialogForm::setPlainDialogFlags(this);
    m_newStartRadio->setChecked(true);
    m_newTimeEdit->setValue(startTime);
    m_offsetTimeEdit->setValue(rememberedOffset());
    m_offsetCurrentRadio->setChecked(true);
    m_offsetTimeEdit->setSignVisible(true);
    restoreChoices();
}

void OffsetTimeDialog::buildForm()
{
    setWindowTitle(tr("OffsetTimeDialog"));
    auto* layout = new QVBoxLayout(this);

    auto* modeBox = new QGroupBox(tr("Offset mode"), this);
    modeBox->setObjectName("groupBox");
    auto* modeGrid = new QGridLayout(modeBox);
    m_newStartRadio = new QRadioButton(tr("New start time"), modeBox);
    m_newStartRadio->setObjectName("newStartRadio");
    m_newTimeEdit = new SubtitleTimeEdit(modeBox);
    m_newTimeEdit->setObjectName("newTimeEdit");
    m_newTimeEdit->setSignVisible(false);
    m_offsetStartRadio = new QRadioButton(tr("Offset start time"), modeBox);
    m_offsetStartRadio->setObjectName("offsetStartRadio");
    m_offsetTimeEdit = new SubtitleTimeEdit(modeBox);
    m_offsetTimeEdit->setObjectName("offsetTimeEdit");
    modeGrid->addWidget(m_newStartRadio, 0, 0);
    modeGrid->addWidget(m_newTimeEdit, 0, 1);
    modeGrid->addWidget(m_offsetStartRadio, 1, 0);
    modeGrid->addWidget(m_offsetTimeEdit, 1, 1);
    layout->addWidget(modeBox);

    auto* targetBox = new QGroupBox(tr("Offset target"), this);
    targetBox->setObjectName("groupBox_2");
    auto* targetList = new QVBoxLayout(targetBox);
    auto addTarget = [&](const char* name, const QString& text) {
        auto* radio = new QRadioButton(text, targetBox);
        radio->setObjectName(name);
        targetList->addWidget(radio);
        return radio;
    };
    m_offsetCurrentRadio = addTarget("offsetCurrentRadio", tr("alter current line"));
    m_offsetFollowingRadio =
        addTarget("offsetFollowingRadio", tr("alter following lines(including selected)"));
    m_offsetAllRadio = addTarget("offsetAllRadio", tr("alter all lines"));
    m_offsetBetweenTagsRadio = addTarget("offsetBetweenTagsRadio", tr("alter lines between tags"));
    layout->addWidget(targetBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = LineDialogForm::fixedButton("OkButton", tr("OK"), {70, 28}, this);
    QPushButton* close = LineDialogForm::fixedButton("closeButton", tr("Close"), {70, 28}, this);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(m_newStartRadio, &QRadioButton::toggled, this,
            &OffsetTimeDialog::on_newStartRadio_toggled);
    connect(m_offsetStartRadio, &QRadioButton::toggled, this,
            &OffsetTimeDialog::on_offsetStartRadio_toggled);
    connect(ok, &QPushButton::clicked, this, &OffsetTimeDialog::on_OkButton_clicked);
    connect(close, &QPushButton::clicked, this, &OffsetTimeDialog::on_closeButton_clicked);
}

void OffsetTimeDialog::restoreChoices()
{
    GlobalSettings* settings = GlobalSettings::instance();
    if (settings->value(GlobalSettings::OffsetTimeMode) == QLatin1String("0"))
        m_newStartRadio->setChecked(true);
    else
        m_offsetStartRadio->setChecked(true);

    const QString target = settings->value(GlobalSettings::OffsetTimeTarget);
    const QList<QRadioButton*> radios = targetRadios();
    for (int i = 0; i < radios.size(); ++i) {
        if (target == QString::number(i))
            radios.at(i)->setChecked(true);
    }
}

QList<QRadioButton*> OffsetTimeDialog::targetRadios() const
{
    return {m_offsetCurrentRadio, m_offsetFollowingRadio, m_offsetAllRadio,
            m_offsetBetweenTagsRadio};
}

int OffsetTimeDialog::newStartTime() const
{
    return m_newStartTime;
}

int OffsetTimeDialog::isOffsetMode() const
{
    return m_newStartRadio->isChecked() ? 0 : 1;
}

int OffsetTimeDialog::offsetTime() const
{
    return m_offsetTimeEdit->value();
}

int OffsetTimeDialog::offsetTarget() const
{
    return m_target;
}

void OffsetTimeDialog::on_newStartRadio_toggled(bool checked)
{
    if (!checked)
        return;
    m_newTimeEdit->setEnabled(true);
    m_offsetTimeEdit->setEnabled(false);
}

void OffsetTimeDialog::on_offsetStartRadio_toggled(bool checked)
{
    if (!checked)
        return;
    m_newTimeEdit->setEnabled(false);
    m_offsetTimeEdit->setEnabled(true);
}

void OffsetTimeDialog::on_OkButton_clicked()
{
    GlobalSettings* settings = GlobalSettings::instance();
    settings->setValue(GlobalSettings::OffsetTimeMode,
                       m_newStartRadio->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    const QList<QRadioButton*> radios = targetRadios();
    m_target = 0;
    for (int i = 0; i < radios.size(); ++i) {
        if (radios.at(i)->isChecked()) {
            m_target = i;
            break;
        }
    }
    settings->setValue(GlobalSettings::OffsetTimeTarget, QString::number(m_target));
    m_newStartTime = m_newTimeEdit->value();
    m_offset = m_offsetTimeEdit->value();
    rememberedOffset() = m_offset;
    accept();
}

void OffsetTimeDialog::on_closeButton_clicked()
{
    reject();
}
