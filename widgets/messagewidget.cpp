/*
 * Opens a toast as a dialog that deletes itself after fading.
 */
#include "widgets/messagewidget.h"

namespace Common {

void showMessage(QWidget* parent, const QString& text, const QSize& size, int displayTimeMs)
{
    (new MessageWidget<QDialog>(parent, text, size, displayTimeMs))->popUp();
}

} // namespace Common
