#include "Frames/video/unitconversiondialog.h"

UnitConversionDialog::UnitConversionDialog(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("Unit conversion"));
}
