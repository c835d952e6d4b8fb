#include "Frames/exportgraphicdialog.h"

#include <utility>

ExportGraphicDialog::ExportGraphicDialog(QWidget* parent)
    : QDialog(parent)
{
}

void ExportGraphicDialog::setFrameSource(FrameSource source)
{
    m_frameSource = std::move(source);
}

int ExportGraphicDialog::readFrame(int width, int height, int frame, bool rereading,
                                   QImage& image)
{
    // Without a renderer there is no image to give.
    return m_frameSource ? m_frameSource(width, height, frame, rereading, image) : -1;
}

void ExportGraphicDialog::onExportPgsFinished(int result)
{
    // The result is shown by the dialog's export controls, which this form does not have yet.
    Q_UNUSED(result)
}
