#include "Frames/asseditor/assmaskeditdialog.h"

#include <QHBoxLayout>
#include <QPushButton>

AssMaskEditDialog::AssMaskEditDialog(QWidget* parent)
    : QDialog(parent)
    , m_createButton(new QPushButton(tr("Create"), this))
    , m_modifyButton(new QPushButton(tr("Modify"), this))
{
    setWindowTitle(tr("Mask edit"));
    m_createButton->setObjectName(QStringLiteral("createButton"));
    m_modifyButton->setObjectName(QStringLiteral("modifyButton"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_createButton);
    layout->addWidget(m_modifyButton);
    connect(m_createButton, &QPushButton::clicked, this, [this] {
        m_mode = CreateMode;
        accept();
    });
    connect(m_modifyButton, &QPushButton::clicked, this, [this] {
        m_mode = ModifyMode;
        accept();
    });
}

void AssMaskEditDialog::setScreenshot(const QImage& image)
{
    m_screenshot = image;
}

QImage AssMaskEditDialog::screenshot() const
{
    return m_screenshot;
}

void AssMaskEditDialog::setSubtitleData(const SubCtx::SubtitleData& document)
{
    m_document = document;
}

AssMaskEditDialog::MaskSettings AssMaskEditDialog::maskSettings() const
{
    return m_settings;
}

void AssMaskEditDialog::setMaskSettings(const MaskSettings& settings)
{
    m_settings = settings;
}

// Turning the drawing into editable shapes comes with the canvas; the line is kept meanwhile.
void AssMaskEditDialog::loadMaskLine(const QString& text, int /*playResX*/, int /*playResY*/,
                                     int /*imageWidth*/, int /*imageHeight*/)
{
    m_loadedLine = text;
}

// The drawing is made by the canvas; meanwhile the line carries the times only.
SubCtx::SubtitleDialog AssMaskEditDialog::maskDialog() const
{
    SubCtx::SubtitleDialog line;
    line.start = m_settings.startTime;
    line.end = m_settings.endTime;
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

QPushButton* AssMaskEditDialog::createButton() const
{
    return m_createButton;
}

QPushButton* AssMaskEditDialog::modifyButton() const
{
    return m_modifyButton;
}
