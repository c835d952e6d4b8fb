#include "Frames/asseditor/assmaskeditdialog.h"

#include <QHBoxLayout>
#include <QPushButton>

AssMaskEditDialog::AssMaskEditDialog(QWidget* parent)
    : QDialog(parent)
    , m_createButton(new QPushButton(tr("Create"), this))
    , m_modifyButton(new QPushButton(tr("Modify"), this))
{
    setWindowTitle(tr("Mask editor"));
    m_createButton->setObjectName(QStringLiteral("createButton"));
    m_modifyButton->setObjectName(QStringLiteral("modifyButton"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_createButton);
    layout->addWidget(m_modifyButton);
    connect(m_createButton, &QPushButton::clicked, this, [this] { acceptInMode(CreateMode); });
    connect(m_modifyButton, &QPushButton::clicked, this, [this] { acceptInMode(ModifyMode); });
}

void AssMaskEditDialog::setScreenshot(const QImage& image)
{
    m_screenshot = image;
}

QImage AssMaskEditDialog::screenshot() const
{
    return m_screenshot;
}

void AssMaskEditDialog::setSubtitleData(const SubCtx::SubtitleData& /*document*/) {}

AssMaskEditDialog::MaskSettings AssMaskEditDialog::maskSettings() const
{
    return m_settings;
}

void AssMaskEditDialog::setMaskSettings(const MaskSettings& settings)
{
    m_settings = settings;
}

void AssMaskEditDialog::loadMaskLine(const QString& text, int /*playResX*/, int /*playResY*/,
                                     int /*imageWidth*/, int /*imageHeight*/)
{
    m_maskText = text;
}

SubCtx::SubtitleDialog AssMaskEditDialog::maskDialog() const
{
    SubCtx::SubtitleDialog line;
    line.start = m_settings.start;
    line.end = m_settings.end;
    line.ext.translation = m_maskText;
    return line;
}

int AssMaskEditDialog::mode() const
{
    return m_mode;
}

void AssMaskEditDialog::setPreviewAspect(float aspect)
{
    m_previewAspect = aspect;
}

float AssMaskEditDialog::previewAspect() const
{
    return m_previewAspect;
}

QPushButton* AssMaskEditDialog::createButton() const
{
    return m_createButton;
}

QPushButton* AssMaskEditDialog::modifyButton() const
{
    return m_modifyButton;
}

void AssMaskEditDialog::acceptInMode(int mode)
{
    m_mode = mode;
    accept();
}
