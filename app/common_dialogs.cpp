/*
 * Runs modal dialogs through one replaceable handler shared by the whole process, and falls back
 * to the dialog's own exec() while that handler is empty.
 */
#include "app/common_dialogs.h"

#include <QDialog>

namespace Common {

namespace {
DialogHandler& dialogHandler()
{
    static DialogHandler handler;
    return handler;
}
} // namespace

void setDialogHandler(DialogHandler handler)
{
    dialogHandler() = std::move(handler);
}

int execDialog(QDialog* dialog)
{
    const DialogHandler& handler = dialogHandler();
    return handler ? handler(dialog) : dialog->exec();
}

} // namespace Common
