/*
 * Takes a line number from a spin box and passes it on through locateRow, leaving the selecting to
 * the receiver. Locate does not hide the window itself: the receiver calls hideUnlessKeptOpen
 * afterwards, which obeys the check box. The check box is kept in the global settings, while the
 * window position is held in this object and lasts as long as it does.
 */
#include "Frames/linedialogs/locatelinedialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "core/globalsettings.h"
#include "widgets/common_placement.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

LocateLineDialog::LocateLineDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Locate Line"));
    setFixedSize(350, 200);
    LineDialogForm::setPlainDialogFlags(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, layout->contentsMargins().top(), 20,
                               layout->contentsMargins().bottom());
    auto* label = new QLabel(tr("Please enter the serial number:"), this);
    label->setObjectName("label");
    label->setMinimumHeight(30);
    layout->addWidget(label);
    m_spinboxSerialNumber = new QSpinBox(this);
    m_spinboxSerialNumber->setObjectName("spinboxSerialNumber");
    // The lower bound of 1 means locateRow cannot carry 0 or a negative number.
    m_spinboxSerialNumber->setRange(1, 100000);
    m_spinboxSerialNumber->setValue(1);
    layout->addWidget(m_spinboxSerialNumber);
    m_checkboxCloseWindow = new QCheckBox(tr("Do not close this window after positioning"), this);
    m_checkboxCloseWindow->setObjectName("checkboxCloseWindow");
    layout->addWidget(m_checkboxCloseWindow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* locate = LineDialogForm::fixedButton("locateButton", tr("Locate"), {70, 28}, this);
    QPushButton* cancel = LineDialogForm::fixedButton("cancelButton", tr("Cancel"), {70, 28}, this);
    buttons->addWidget(locate);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Restored before toggled is connected, so loading the setting does not write it back. Any
    // stored value other than "1" leaves the box unticked.
    m_checkboxCloseWindow->setChecked(
        GlobalSettings::instance()->value(GlobalSettings::LocateRowNoCloseWindow)
        == QLatin1String("1"));
    connect(locate, &QPushButton::clicked, this, &LocateLineDialog::on_locateButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &LocateLineDialog::on_cancelButton_clicked);
    connect(m_checkboxCloseWindow, &QCheckBox::toggled, this,
            &LocateLineDialog::on_checkboxCloseWindow_toggled);
}

void LocateLineDialog::showAtLastPosition()
{
    // Before the first save there is no position to restore, and the window opens at its default
    // placement.
    if (m_positionSaved)
        move(m_lastPosition);
    show();
}

void LocateLineDialog::setVisible(bool visible)
{
    // show() ends up here too, so a position just restored by showAtLastPosition is checked before
    // the window appears. A window already visible is left where it is.
    if (visible && !isVisible())
        Common::forgetPlaceOffScreens(this);
    QDialog::setVisible(visible);
}

void LocateLineDialog::hideUnlessKeptOpen()
{
    if (!m_checkboxCloseWindow->isChecked())
        hide();
}

void LocateLineDialog::closeEvent(QCloseEvent* event)
{
    savePosition();
    QDialog::closeEvent(event);
}

void LocateLineDialog::on_locateButton_clicked()
{
    // Read before the signal, so the state at the moment of the click counts whatever a receiver
    // does. The position can still be read after the receiver has hidden the window.
    const bool keptOpen = m_checkboxCloseWindow->isChecked();
    emit locateRow(m_spinboxSerialNumber->value());
    if (!keptOpen)
        savePosition();
}

void LocateLineDialog::on_cancelButton_clicked()
{
    // hide() raises no close event, so closeEvent does not save the position here and it has to be
    // done explicitly.
    hide();
    savePosition();
}

void LocateLineDialog::on_checkboxCloseWindow_toggled(bool checked)
{
    GlobalSettings::instance()->setValue(GlobalSettings::LocateRowNoCloseWindow,
                                         checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void LocateLineDialog::savePosition()
{
    m_lastPosition = pos();
    m_positionSaved = true;
}
