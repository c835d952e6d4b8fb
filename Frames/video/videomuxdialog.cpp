#include "Frames/video/videomuxdialog.h"

VideoMuxDialog::VideoMuxDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
}
