#pragma once
// Dialogs that come back where the user left them.

class QDialog;

namespace Common {

// A dialog shown again keeps its last place, which may since have left every screen (a screen
// taken away, a place kept from another layout). Called before showing: such a dialog forgets
// its place and gets its default placement, over its parent.
void forgetPlaceOffScreens(QDialog* dialog);

} // namespace Common
