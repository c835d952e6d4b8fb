#pragma once
// Modal dialogs that one class opens for another. Every such dialog runs through one handler,
// so headless runs can answer it without a modal loop.

#include <functional>

class QDialog;

namespace Common {

// Gets the dialog built but not shown; answers with the result exec() would have given. It may
// fill in the dialog's fields and press its buttons first.
using DialogHandler = std::function<int(QDialog*)>;

// Replaces the modal run by `handler`; an empty handler restores exec().
void setDialogHandler(DialogHandler handler);
int execDialog(QDialog* dialog);
// Whether a handler stands in for the modal run, so callers with a modal loop of their own hand
// the dialog to execDialog instead.
bool dialogHandlerInstalled();

} // namespace Common
