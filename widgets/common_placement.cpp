#include "widgets/common_placement.h"

#include <QDialog>
#include <QGuiApplication>

namespace Common {

void forgetPlaceOffScreens(QDialog* dialog)
{
    // QDialog places a window that was never moved when it shows it.
    if (!QGuiApplication::screenAt(dialog->pos()))
        dialog->setAttribute(Qt::WA_Moved, false);
}

} // namespace Common
