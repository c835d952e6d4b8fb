/*
 * Sets up a bare window with minimize, maximize and close buttons.
 */
#include "Frames/video/statisticsdialog.h"

StatisticsDialog::StatisticsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
}
