#include "Frames/cloud/smarttranslatedialog.h"

SmartTranslateDialog::SmartTranslateDialog(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("Smart translation"));
}
