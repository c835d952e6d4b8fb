#pragma once
// Dialogs that come back where the user left them, and windows that fit the screen they open on.

class QApplication;
class QDialog;
class QPoint;
class QRect;
class QSize;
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

// The top left corner of a window of `size` that stands next to `avoid` and leaves it free,
// inside `screen`: below it, else above, to its right or to its left, centred along that side.
// A screen with no room on any side gets the place below, moved up into the screen.
QPoint placeBeside(const QSize& size, const QRect& avoid, const QRect& screen);
// Moves `window` beside `avoid` (a visible window) on the screen that shows `avoid`.
void moveBeside(QWidget* window, const QWidget* avoid);

} // namespace Common
