/*
 * Passes a translated title to PlaceholderPage, which supplies the interface.
 */
#include "Frames/spleeterguipage.h"

SpleeterGuiPage::SpleeterGuiPage(QWidget* parent) : PlaceholderPage(tr("Spleeter Gui"), parent) {}
