/*
 * Builds the widgets of a transfer row from left to right and hands back pointers to those the row
 * updates later. build() has to run first, because addButton() uses the button frame and layout it
 * creates. The widgets belong to the row through Qt's parent links, so the returned struct is a
 * plain set of pointers that can be copied or dropped without destroying anything. They are valid
 * as long as the row lives.
 */
#include "Frames/transfer/transferrowform.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The object name is what style sheets and findChild() can address the label by.
QLabel* label(QWidget* parent, const char* name)
{
    auto* result = new QLabel(parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

TransferRowForm TransferRowForm::build(QWidget* row, int statusWidth, int buttonsWidth)
{
    TransferRowForm form;
    // This installs the row's layout. A widget holds one layout at a time, so build() is meant to
    // run once for a row.
    auto* line = new QHBoxLayout(row);
    line->setSpacing(6);
    line->setContentsMargins(11, 0, 30, 0);
    auto* icon = new QFrame(row);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setFixedSize(27, 27);
    line->addWidget(icon);

    auto* nameFrame = new QFrame(row);
    nameFrame->setObjectName(QStringLiteral("frame_2"));
    nameFrame->setMinimumWidth(100);
    nameFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* names = new QVBoxLayout(nameFrame);
    names->setSpacing(0);
    names->setContentsMargins(11, 15, 11, 15);
    form.taskNameLabel = label(nameFrame, "taskNameLabel");
    form.sizeLabel = label(nameFrame, "sizeLabel");
    names->addWidget(form.taskNameLabel);
    names->addWidget(form.sizeLabel);
    line->addWidget(nameFrame);

    form.statusLabel = label(row, "statusLabel");
    form.statusLabel->setFixedWidth(statusWidth);
    // A reason the row gives may take a second line; the row is tall enough for two.
    form.statusLabel->setWordWrap(true);
    line->addWidget(form.statusLabel);

    auto* progressFrame = new QFrame(row);
    progressFrame->setObjectName(QStringLiteral("frame"));
    progressFrame->setFixedWidth(350);
    auto* progress = new QHBoxLayout(progressFrame);
    form.progressBar = new QProgressBar(progressFrame);
    form.progressBar->setObjectName(QStringLiteral("progressBar"));
    form.progressBar->setFixedSize(150, 10);
    form.progressBar->setRange(0, 100);
    form.progressBar->setValue(0);
    form.progressBar->setTextVisible(false);
    form.speedLabel = label(progressFrame, "speedLabel");
    form.speedLabel->setFixedWidth(85);
    form.leftTimeLabel = label(progressFrame, "leftTimeLabel");
    progress->addWidget(form.progressBar);
    progress->addWidget(form.speedLabel);
    // The bar takes 150 and the speed 85 of the frame's 350 pixels; the stretch gives this label
    // what margins and spacing leave.
    progress->addWidget(form.leftTimeLabel, 1);
    line->addWidget(progressFrame);

    form.finishedTimeLabel = label(row, "finishedTimeLabel");
    form.finishedTimeLabel->setFixedWidth(100);
    form.finishedTimeLabel->setAlignment(Qt::AlignCenter);
    line->addWidget(form.finishedTimeLabel);

    form.buttonFrame = new QFrame(row);
    form.buttonFrame->setObjectName(QStringLiteral("frame_3"));
    form.buttonFrame->setFixedWidth(buttonsWidth);
    form.buttons = new QHBoxLayout(form.buttonFrame);
    form.buttons->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer comes before the buttons, so they gather at the right edge however few
    // there are.
    form.buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    line->addWidget(form.buttonFrame);
    return form;
}

QPushButton* TransferRowForm::addButton(const char* name, const QString& toolTip)
{
    // The caller connects the button; its parent frame deletes it.
    auto* button = new QPushButton(buttonFrame);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(22, 22);
    button->setToolTip(toolTip);
    buttons->addWidget(button);
    return button;
}
