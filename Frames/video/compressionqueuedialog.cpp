#include "Frames/video/compressionqueuedialog.h"

CompressionQueueDialog::CompressionQueueDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
}
