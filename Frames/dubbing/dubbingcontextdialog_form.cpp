// The form's start states: validators, the bit-rate and weight presets, and drag settings.

#include "Frames/dubbing/dubbingcontextdialog.h"

#include "ui_dubbingcontextdialog.h"

#include "timeline/axispaneldub.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

struct BitratePreset {
    const char* text;
    const char* video;
    const char* audio;
};

const BitratePreset kBitratePresets[] = {
    {QT_TRANSLATE_NOOP("DubbingContextDialog", "UserDefine"), "", ""},
    {QT_TRANSLATE_NOOP("DubbingContextDialog", "High: Video 1800K, Audio 192K"), "1800", "192"},
    {QT_TRANSLATE_NOOP("DubbingContextDialog", "Medium and high: video 1500K, audio 128K"), "1500",
     "128"},
    {QT_TRANSLATE_NOOP("DubbingContextDialog", "Medium: Video 1200K, Audio 96K"), "1200", "96"},
    {QT_TRANSLATE_NOOP("DubbingContextDialog", "Low: Video 600K, Audio 48K"), "600", "48"},
    {QT_TRANSLATE_NOOP("DubbingContextDialog", "Original bit rate"), "", ""},
};
constexpr int kUserDefinedBitrate = 0;
constexpr int kOriginalBitrate = 5;
constexpr int kVideoBitrateKey = 9;
constexpr int kAudioBitrateKey = 10;
constexpr int kWidthKey = 11;
constexpr int kHeightKey = 12;

} // namespace

void DubbingContextDialog::setUpForm()
{
    auto* decimal = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(([1-9]\\d+)|[0-9])(\\.\\d{1,2})?$")), this);
    auto* range = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(0(\\.\\d{0,2})?|1(\\.\\d{0,2})?|2(\\.0{0,2})?)$")),
        this);
    for (QLineEdit* edit : {ui->minRangeEdit, ui->maxRangeEdit, ui->maxRangeEdit0})
        edit->setValidator(decimal);
    for (QLineEdit* edit : {ui->minRangeEdit2, ui->maxRangeEdit2})
        edit->setValidator(range);
    for (QLineEdit* edit : {ui->videoBitrateLe, ui->audioBitrateLe}) {
        edit->setValidator(new QIntValidator(1, 9999, edit));
        edit->setReadOnly(true);
    }
    ui->videoWidthLe->setText(QStringLiteral("1920"));
    ui->videoHeightLe->setText(QStringLiteral("1080"));
    for (QLineEdit* edit : {ui->videoWidthLe, ui->videoHeightLe}) {
        edit->setValidator(new QIntValidator(1, 9999, edit));
        edit->setEnabled(false);
    }
    ui->resolutionchk->setChecked(true);
    for (QLineEdit* edit : {ui->musicWtLe, ui->vocalsWtLe}) {
        edit->setValidator(decimal);
        edit->setEnabled(false);
    }
    ui->bitrateCmb->setView(new QListView(ui->bitrateCmb));
    ui->wtCmb->setView(new QListView(ui->wtCmb));
    for (const BitratePreset& preset : kBitratePresets)
        ui->bitrateCmb->addItem(tr(preset.text));
    ui->bitrateCmb->setCurrentIndex(kOriginalBitrate);
    ui->wtCmb->addItem(tr("UserDefine"));
    ui->wtCmb->addItem(tr("Auto Calculation"));
    ui->wtCmb->setCurrentIndex(1);
    setTabOrder(ui->outputPathEdit, ui->videoBitrateLe);
    setTabOrder(ui->videoBitrateLe, ui->audioBitrateLe);
    setTabOrder(ui->audioBitrateLe, ui->videoWidthLe);
    setTabOrder(ui->videoWidthLe, ui->videoHeightLe);
    setTabOrder(ui->videoHeightLe, ui->musicWtLe);
    setTabOrder(ui->musicWtLe, ui->vocalsWtLe);
    for (QToolButton* button : {ui->dubOptionsButton, ui->editSubtitleButton,
                                ui->playOriginalButton, ui->playDubbingButton,
                                ui->mergeSubtitleButton, ui->removeLinesButton,
                                ui->relationDictButton})
        button->setEnabled(false);
    ui->saveBtn->hide();
    connect(ui->saveBtn, &QToolButton::clicked, this, &DubbingContextDialog::saveSignal);
    connect(ui->bitrateCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DubbingContextDialog::applyBitratePreset);
    connect(ui->resolutionchk, &QCheckBox::stateChanged, this, [this](int state) {
        if (state == Qt::Unchecked) {
            ui->videoWidthLe->setEnabled(true);
            ui->videoHeightLe->setEnabled(true);
        } else if (state == Qt::Checked) {
            applyVideoSize();
        }
    });
    connect(ui->wtCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                ui->musicWtLe->setEnabled(index == 0);
                ui->vocalsWtLe->setEnabled(index == 0);
            });
}

void DubbingContextDialog::applyBitratePreset(int index)
{
    ui->videoBitrateLe->setReadOnly(true);
    ui->audioBitrateLe->setReadOnly(true);
    QString video;
    QString audio;
    if (index == kUserDefinedBitrate) {
        ui->videoBitrateLe->setReadOnly(false);
        ui->audioBitrateLe->setReadOnly(false);
    } else if (index == kOriginalBitrate) {
        if (m_videoInfo.contains(kVideoBitrateKey))
            video = QString::number(m_videoInfo.value(kVideoBitrateKey).toLongLong() / 1024);
        if (m_videoInfo.contains(kAudioBitrateKey))
            audio = QString::number(m_videoInfo.value(kAudioBitrateKey).toLongLong() / 1024);
    } else if (index > 0 && index < kOriginalBitrate) {
        video = QString::fromLatin1(kBitratePresets[index].video);
        audio = QString::fromLatin1(kBitratePresets[index].audio);
    }
    if (!video.isEmpty())
        ui->videoBitrateLe->setText(video);
    if (!audio.isEmpty())
        ui->audioBitrateLe->setText(audio);
    if (ui->resolutionchk->isChecked())
        applyVideoSize();
}

void DubbingContextDialog::applyVideoSize()
{
    const auto side = [this](int key, const char* fallback) {
        return m_videoInfo.contains(key) ? m_videoInfo.value(key).toString()
                                         : QString::fromLatin1(fallback);
    };
    ui->videoWidthLe->setText(side(kWidthKey, "1920"));
    ui->videoHeightLe->setText(side(kHeightKey, "1080"));
    ui->videoWidthLe->setEnabled(false);
    ui->videoHeightLe->setEnabled(false);
}

void DubbingContextDialog::setUpDragSettings()
{
    m_dragSettingsDialog = new QDialog(this, Qt::Dialog | Qt::WindowCloseButtonHint);
    m_dragSettingsDialog->setObjectName(QStringLiteral("dragSettingsDialog"));
    m_dragSettingsDialog->setWindowTitle(tr("DragSettings"));
    auto* layout = new QVBoxLayout(m_dragSettingsDialog);
    auto* group = new QGroupBox(tr("settings"), m_dragSettingsDialog);
    auto* grid = new QGridLayout(group);
    grid->setColumnMinimumWidth(0, 20);
    m_moveCurrentLineRadio = new QRadioButton(tr("The current line moves between gaps"), group);
    m_moveCurrentLineRadio->setObjectName(QStringLiteral("moveCurrentLineRadio"));
    m_moveAllLinesRadio = new QRadioButton(tr("All lines move between gaps"), group);
    m_moveAllLinesRadio->setObjectName(QStringLiteral("moveAllLinesRadio"));
    m_moveAllLinesRadio->setChecked(true);
    grid->addWidget(m_moveCurrentLineRadio, 0, 1);
    grid->addWidget(m_moveAllLinesRadio, 1, 1);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"), m_dragSettingsDialog);
    ok->setObjectName(QStringLiteral("dragSettingsOk"));
    ok->setMinimumSize(70, 28);
    ok->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, m_dragSettingsDialog, &QDialog::accept);
    m_dragSettingsDialog->setProperty("move", 1);
    connect(ui->dragBtn, &QPushButton::clicked, this, &DubbingContextDialog::onDragSettingsClicked);
    connect(ui->dragChk, &QCheckBox::stateChanged, this, [this](int state) {
        if (state != Qt::PartiallyChecked)
            applyDragMode();
    });
}

void DubbingContextDialog::onDragSettingsClicked()
{
    if (execDialog(m_dragSettingsDialog) == QDialog::Accepted) {
        m_dragSettingsDialog->setProperty("move", m_moveCurrentLineRadio->isChecked() ? 0 : 1);
    } else {
        const bool all = m_dragSettingsDialog->property("move").toInt() == 1;
        (all ? m_moveAllLinesRadio : m_moveCurrentLineRadio)->setChecked(true);
    }
    applyDragMode();
}

void DubbingContextDialog::applyDragMode()
{
    const int mode = m_moveCurrentLineRadio->isChecked() ? AxisPanelDub::Move
                                                          : AxisPanelDub::MoveAndPush;
    m_dubPanel->setButtonMode(ui->dragChk->isChecked() ? mode : AxisPanelDub::Decide);
}
