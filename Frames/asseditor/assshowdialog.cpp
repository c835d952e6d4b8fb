#include "Frames/asseditor/assshowdialog.h"

AssShowDialog::AssShowDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("ASS editor"));
}

void AssShowDialog::setModel(SubtitleModelBase* model)
{
    m_model = model;
}

void AssShowDialog::setFrameInfo(const QSharedPointer<VideoFrameInfo>& frameInfo)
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

float AssShowDialog::previewAspect() const
{
    return m_previewAspect;
}

void AssShowDialog::setCurrentRow(int row)
{
    m_currentRow = row;
    m_rubyPageShown = false;
}

int AssShowDialog::currentRow() const
{
    return m_currentRow;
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

void AssShowDialog::requestFrameLater(bool refresh, bool screenShot)
{
    m_frameRequests << qMakePair(refresh, screenShot);
}

QList<QPair<bool, bool>> AssShowDialog::frameRequests() const
{
    return m_frameRequests;
}

QImage AssShowDialog::subtitleImage() const
{
    return m_image;
}

bool AssShowDialog::contentLocked() const
{
    return m_contentLocked;
}

void AssShowDialog::setSubtitleImage(const QImage& image)
{
    m_image = image;
}

void AssShowDialog::onSetContentLock(bool locked)
{
    m_contentLocked = locked;
}
