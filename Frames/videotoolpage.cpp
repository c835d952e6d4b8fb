#include "Frames/videotoolpage.h"

VideoToolPage::VideoToolPage(QWidget* parent) : PlaceholderPage(tr("video tool"), parent) {}
