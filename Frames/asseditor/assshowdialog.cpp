#include "Frames/asseditor/assshowdialog.h"

AssShowDialog::AssShowDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Ass Show"));
}

void AssShowDialog::setModel(SubtitleModelBase* model)
{
    m_model = model;
}

void AssShowDialog::setFrameInfo(VideoFrameInfo* frameInfo)
{
    m_frameInfo = frameInfo;
}

void AssShowDialog::setEditorVisible(bool visible)
{
    setVisible(visible);
}

void AssShowDialog::setPreviewAspect(float aspect)
{
    m_previewAspect = aspect;
}

void AssShowDialog::setCurrentRow(int row)
{
    m_row = row;
    m_rubyPageShown = false;
}

int AssShowDialog::currentRow() const
{
    return m_row;
}

void AssShowDialog::reloadStyleLists() {}

void AssShowDialog::showRubyPage()
{
    m_rubyPageShown = true;
}

bool AssShowDialog::isRubyPageShown() const
{
    return m_rubyPageShown;
}

// The preview and its delayed frame task come with the editor's pages.
void AssShowDialog::requestFrameLater(bool /*refresh*/, bool /*screenShot*/) {}

void AssShowDialog::setSubtitleImage(const QImage& image)
{
    m_image = image;
}

void AssShowDialog::onSetContentLock(bool locked)
{
    m_contentLocked = locked;
}
