#include "Frames/asseditor/asspictureeditdialog.h"

#include "formats/assparser.h"

AssPictureEditDialog::AssPictureEditDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Picture editor"));
}

void AssPictureEditDialog::setScreenshot(const QImage& image)
{
    m_screenshot = image;
}

QImage AssPictureEditDialog::screenshot() const
{
    return m_screenshot;
}

void AssPictureEditDialog::setSubtitleData(const SubCtx::SubtitleData& /*document*/) {}

void AssPictureEditDialog::setAssText(const QString& text)
{
    m_assText = text;
}

QString AssPictureEditDialog::assText() const
{
    return m_assText;
}

QList<SubCtx::SubtitleDialog> AssPictureEditDialog::parseAssLines(const QString& text) const
{
    QList<SubCtx::SubtitleDialog> lines;
    AssParser().parseDialogs(text, lines);
    return lines;
}

void AssPictureEditDialog::setPreviewAspect(float aspect)
{
    m_previewAspect = aspect;
}

float AssPictureEditDialog::previewAspect() const
{
    return m_previewAspect;
}

void AssPictureEditDialog::stopConversions()
{
    m_stopRequested = true;
}
