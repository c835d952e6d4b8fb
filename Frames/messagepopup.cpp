/*
 * Fixes the menu at 360 by 425 pixels, whatever it holds.
 */
#include "Frames/messagepopup.h"

MessagePopup::MessagePopup(QWidget* parent) : QMenu(parent)
{
    setFixedSize(360, 425);
}
