/*
 * Builds an empty dialog window with minimise, maximise and close buttons.
 */
#include "Frames/video/videoconcatdialog.h"

VideoConcatDialog::VideoConcatDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
}
