#include "Frames/linedialogs/jumptimedialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "document/subctx_time.h"
#include "widgets/subtitletimeedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

JumpTimeDialog::JumpTimeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Jump to Specify Time"));
    setFixedSize(300, 150);
    LineDialogForm::setPlainDialogFlags(this);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Please enter the specified time:"), this);
    label->setObjectName("label");
    label->setFixedHeight(20);
    layout->addWidget(label);
    m_timeEdit = new SubtitleTimeEdit(this);
    m_timeEdit->setObjectName("timeEdit");
    m_timeEdit->setMinimumHeight(28);
    m_timeEdit->setSignVisible(false);
    m_timeEdit->setValue(0);
    layout->addWidget(m_timeEdit);

    const auto [ok, cancel] =
        LineDialogForm::addButtonRow(layout, tr("Ok"), "cancelButton", tr("Cancel"), {80, 28},
                                     this);
    connect(ok, &QPushButton::clicked, this, &JumpTimeDialog::on_okButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &JumpTimeDialog::on_cancelButton_clicked);
}

void JumpTimeDialog::on_okButton_clicked()
{
    hide();
    emit jumpTime(SubCtx::parseTime(m_timeEdit->text()));
}

void JumpTimeDialog::on_cancelButton_clicked()
{
    hide();
}
