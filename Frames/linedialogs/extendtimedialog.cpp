/*
 * Collects one length of time and keeps it for the code that opened the dialog. The constructor
 * builds the widgets and wires both buttons; OK parses the edit's text into m_extendTime and then
 * accepts, while Close just rejects. The value from extendTime is meant to be read after an
 * accepted result.
 */
#include "Frames/linedialogs/extendtimedialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "document/subctx_time.h"
#include "widgets/subtitletimeedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExtendTimeDialog::ExtendTimeDialog(int, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("ExtendTimeDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(tr("set extend time"), this);
    title->setObjectName("label");
    title->setMaximumHeight(30);
    layout->addWidget(title);

    auto* timeRow = new QHBoxLayout;
    auto* format = new QLabel(tr("h:m:s,ms"), this);
    format->setObjectName("label_2");
    m_timeEdit = new SubtitleTimeEdit(this);
    m_timeEdit->setObjectName("timeEdit");
    m_timeEdit->setFixedHeight(28);
    m_timeEdit->setSignVisible(false);
    timeRow->addWidget(format);
    timeRow->addWidget(m_timeEdit);
    layout->addLayout(timeRow);

    auto* notice = new QLabel(tr("Notice:Add this value to axis end, avoid overlay"), this);
    notice->setObjectName("label_3");
    notice->setWordWrap(true);
    layout->addWidget(notice);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = LineDialogForm::fixedButton("OkButton", tr("OK"), {70, 28}, this);
    QPushButton* close = LineDialogForm::fixedButton("closeButton", tr("Close"), {70, 28}, this);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &ExtendTimeDialog::on_OkButton_clicked);
    connect(close, &QPushButton::clicked, this, &ExtendTimeDialog::on_closeButton_clicked);

    LineDialogForm::setPlainDialogFlags(this);
    m_timeEdit->setValue(0);
}

// Stays 0 until OK is first pressed; typing in the edit does not change it.
int ExtendTimeDialog::extendTime() const
{
    return m_extendTime;
}

void ExtendTimeDialog::on_OkButton_clicked()
{
    // Stored before accept, so the value is already there when accept ends the dialog and its
    // caller reads it.
    m_extendTime = SubCtx::parseTime(m_timeEdit->text());
    accept();
}

// Leaves m_extendTime alone: 0 in a new dialog, or the last accepted value if this one is shown
// again.
void ExtendTimeDialog::on_closeButton_clicked()
{
    reject();
}
