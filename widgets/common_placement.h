#pragma once
// Dialogs that come back where the user left them, and windows that fit the screen they open on.

class QApplication;
class QDialog;
class QWidget;

namespace Common {

// A dialog shown again keeps its last place, which may since have left every screen (a screen
// taken away, a place kept from another layout). Called before showing: such a dialog forgets
// its place and gets its default placement, over its parent.
void forgetPlaceOffScreens(QDialog* dialog);

// A window's size measured for a large screen: one larger than the free area of its screen
// (the desktop's panels and its own frame left out) shrinks to it, as far as its layout lets it.
void fitIntoScreen(QWidget* window);
// From now on every window and dialog of the application fits its screen as it shows.
void fitWindowsIntoScreens(QApplication* application);

} // namespace Common
