#include "widgets/common_dialogs.h"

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
    if (!handler)
        return dialog->exec();
    // Code that asks the dialog afterwards reads the answer as if it had run.
    const int result = handler(dialog);
    dialog->setResult(result);
    return result;
}

bool dialogHandlerInstalled()
{
    return bool(dialogHandler());
}

} // namespace Common
