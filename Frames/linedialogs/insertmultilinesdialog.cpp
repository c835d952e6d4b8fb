#include "Frames/linedialogs/insertmultilinesdialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "core/globalsettings.h"
#include "document/subctx_time.h"
#include "widgets/subtitletimeedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using LineDialogForm::namedLabel;

QLabel* noteLabel(const char* objectName, const QString& text, QWidget* parent)
{
    QLabel* label = namedLabel(objectName, text, parent);
    QFont font = label->font();
    font.setPointSize(8);
    label->setFont(font);
    return label;
}

QRadioButton* namedRadio(const char* objectName, const QString& text, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QLatin1String(objectName));
    return radio;
}

} // namespace

InsertMultiLinesDialog::InsertMultiLinesDialog(QWidget* parent) : QDialog(parent)
{
    buildForm();
    LineDialogForm::setPlainDialogFlags(this);

    m_lineCountEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_lineCountEdit->setRange(1, 100000);
    m_lineCountEdit->setValue(3);

    m_durationEdit->setEnabled(false);
    m_durationEdit->setValue(1000);
    m_setDurationCheck->setChecked(true);

    const QString blankTime = GlobalSettings::instance()->value(GlobalSettings::BlankTimeValue);
    if (!blankTime.isEmpty())
        m_durationEdit->setValue(SubCtx::parseTime(blankTime));
}

void InsertMultiLinesDialog::buildForm()
{
    setWindowTitle(tr("Insert multi lines"));
    setMinimumSize(450, 320);
    setMaximumSize(450, 341);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(20);

    grid->addWidget(namedLabel("labelInsertPosition", tr("Insert Position:"), this), 0, 0);
    m_behindButton = namedRadio("behindButton", tr("behind"), this);
    QRadioButton* before = namedRadio("beforeButton", tr("before"), this);
    m_positionGroup = new QButtonGroup(this);
    m_positionGroup->setObjectName("buttonGroup_2");
    m_positionGroup->addButton(m_behindButton);
    m_positionGroup->addButton(before);
    m_behindButton->setChecked(true);
    auto* positionRow = new QHBoxLayout;
    // A row inside the grid takes no spacing of its own: the grid's two spacings differ.
    positionRow->setSpacing(12);
    positionRow->addWidget(m_behindButton);
    positionRow->addWidget(before);
    positionRow->addStretch();
    grid->addLayout(positionRow, 0, 2);

    grid->addWidget(namedLabel("label", tr("Line count:"), this), 1, 0);
    m_lineCountEdit = new QSpinBox(this);
    m_lineCountEdit->setObjectName("lineCountEdit");
    grid->addWidget(m_lineCountEdit, 1, 2);

    m_setDurationCheck = new QCheckBox(tr("Set duration:"), this);
    m_setDurationCheck->setObjectName("setDurationCheck");
    m_durationEdit = new SubtitleTimeEdit(this);
    m_durationEdit->setObjectName("durationEdit");
    m_durationEdit->setFixedHeight(28);
    m_durationEdit->setSignVisible(false);
    grid->addWidget(m_setDurationCheck, 2, 0);
    grid->addWidget(m_durationEdit, 2, 2);

    grid->addWidget(namedLabel("labelSubtitleContent", tr("Default subtitle content:"), this), 3,
                    0);
    QRadioButton* blank = namedRadio("blankButton", tr("fill blank"), this);
    m_orderButton = namedRadio("orderButton", tr("fill order"), this);
    m_contentGroup = new QButtonGroup(this);
    m_contentGroup->setObjectName("buttonGroup");
    m_contentGroup->addButton(blank);
    m_contentGroup->addButton(m_orderButton);
    m_orderButton->setChecked(true);
    auto* contentColumn = new QVBoxLayout;
    contentColumn->addWidget(blank);
    contentColumn->addWidget(noteLabel("label_3", tr("   Do not fill in any subtitles"), this));
    contentColumn->addWidget(m_orderButton);
    contentColumn->addWidget(
        noteLabel("label_4", tr("   Namely, fill in \"1 blank timeline\""), this));
    grid->addLayout(contentColumn, 3, 2);
    layout->addLayout(grid);

    const auto [ok, close] =
        LineDialogForm::addButtonRow(layout, tr("Ok"), "closeButton", tr("Close"), {100, 28}, this);

    connect(m_setDurationCheck, &QCheckBox::stateChanged, this,
            &InsertMultiLinesDialog::on_setDurationCheck_stateChanged);
    connect(ok, &QPushButton::clicked, this, &InsertMultiLinesDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &InsertMultiLinesDialog::on_closeButton_clicked);
}

int InsertMultiLinesDialog::lineCount() const
{
    return m_lineCount;
}

bool InsertMultiLinesDialog::isDurationSet() const
{
    return m_durationSet;
}

QString InsertMultiLinesDialog::durationText() const
{
    return m_durationText;
}

bool InsertMultiLinesDialog::isInsertBehind() const
{
    return m_insertBehind;
}

bool InsertMultiLinesDialog::isOrderFill() const
{
    return m_contentGroup->checkedButton() == m_orderButton;
}

void InsertMultiLinesDialog::on_setDurationCheck_stateChanged(int state)
{
    m_durationEdit->setEnabled(state == Qt::Checked);
}

void InsertMultiLinesDialog::on_okButton_clicked()
{
    m_lineCount = m_lineCountEdit->value();
    m_durationSet = m_setDurationCheck->checkState() == Qt::Checked;
    m_durationText = m_durationEdit->text();
    m_insertBehind = m_positionGroup->checkedButton() == m_behindButton;
    accept();
}

void InsertMultiLinesDialog::on_closeButton_clicked()
{
    reject();
}
