/*
 * Renders a sample in the styles of the chosen template and offers the choice to the caller. Each
 * change of the combo box makes sampleScript load the template, put a sample line into it and
 * write it out as script text, which the renderer draws for the preview label. Filling the combo
 * box in the constructor already triggers the first preview, so the form, the renderer and the
 * connection must exist before that. Apply and Close differ only in the dialog result;
 * selectedTemplate() answers after either.
 */
#include "ass/stylepreviewdialog.h"

#include "ass/assstyleeditdialog.h"
#include "ass/assstylemanager.h"
#include "ass/csriwrapper.h"
#include "formats/subtitleparserbase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

QPushButton* button(const QString& objectName, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setFixedSize(70, 28);
    return button;
}

} // namespace

StylePreviewDialog::StylePreviewDialog(QWidget* parent, bool showNotice)
    : QDialog(parent)
{
    buildForm();
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_renderer = new CsriWrapper(CsriWrapper::VsFilterMod);
    m_templateCombo->setView(new QListView(m_templateCombo));
    connect(m_templateCombo, &QComboBox::currentTextChanged, this,
            &StylePreviewDialog::on_styleTemplateCombo_currentIndexChanged);
    // findChild relies on buildForm having installed its layout, which makes the buttons children
    // of the dialog, and on the object names given there.
    connect(findChild<QPushButton*>(QStringLiteral("applyButton")), &QPushButton::clicked, this,
            &StylePreviewDialog::on_applyButton_clicked);
    connect(findChild<QPushButton*>(QStringLiteral("closeButton")), &QPushButton::clicked, this,
            &StylePreviewDialog::on_closeButton_clicked);
    // With an empty library nothing becomes current: no preview is drawn and selectedTemplate()
    // returns an empty string.
    m_templateCombo->addItems(AssStyleManager::instance()->templateNames());
    if (!showNotice) {
        m_hintLabel->hide();
        // Replaces both height limits of 556 set by buildForm; the hidden label takes no room in
        // the layout.
        setFixedHeight(536);
    }
}

StylePreviewDialog::~StylePreviewDialog()
{
    // The renderer was created without a parent, so the dialog has to delete it.
    delete m_renderer;
}

QString StylePreviewDialog::selectedTemplate() const
{
    return m_templateCombo->currentText();
}

void StylePreviewDialog::buildForm()
{
    setObjectName(QStringLiteral("StylePreviewDialog"));
    setWindowTitle(tr("Style preview"));
    resize(594, 556);
    setMaximumSize(594, 556);
    setMinimumHeight(556);
    m_previewLabel = new QLabel;
    m_previewLabel->setObjectName(QStringLiteral("previewLabel"));
    // These limits fix the width of the preview at 576 and let its height vary from 460 to 490.
    m_previewLabel->setMinimumSize(576, 460);
    m_previewLabel->setMaximumSize(576, 490);
    m_hintLabel = new QLabel(
        tr("Your current subtitle is SRT. You can only edit the ASS style by converting to ASS. "
           "After selecting the ASS style template, the conversion is performed for you:"));
    m_hintLabel->setObjectName(QStringLiteral("labelHint"));
    // The least height: the wrapped text takes more where the fonts here need it.
    m_hintLabel->setMinimumHeight(30);
    m_hintLabel->setWordWrap(true);
    m_templateCombo = new QComboBox;
    m_templateCombo->setObjectName(QStringLiteral("styleTemplateCombo"));
    m_templateCombo->setMinimumWidth(50);
    m_templateCombo->setMaximumWidth(300);
    m_templateCombo->setFixedHeight(28);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Style template:")));
    row->addWidget(m_templateCombo, 1);
    row->addStretch();
    row->addWidget(button(QStringLiteral("applyButton"), tr("Apply")));
    row->addWidget(button(QStringLiteral("closeButton"), tr("Close")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_previewLabel);
    layout->addWidget(m_hintLabel);
    layout->addLayout(row);
}

QString StylePreviewDialog::sampleScript(const QString& name, bool& found)
{
    SubCtx::SubtitleData document;
    // On failure the caller gets an empty text with found false and leaves the last picture in
    // place.
    found = AssStyleManager::instance()->templateData(name, document);
    if (!found)
        return {};
    SubCtx::SubtitleDialog line;
    line.start = 0;
    line.end = 5000;
    line.assFields.insert(QStringLiteral("Style"),
                          document.customInfo.value(QStringLiteral("TranslationTextStyle")));
    line.ext.translation = tr("Translation sample");
    // The \r tag switches the text after it to the named style: with "Small" stored, the text
    // starts with {\rSmall}. Without a stored name the tag is {\r}, which returns to the line's
    // own style.
    line.ext.original = QStringLiteral("{\\r")
                        + document.customInfo.value(QStringLiteral("OriginalTextStyle")).toString()
                        + QLatin1Char('}') + tr("Original sample");
    // Replaces any lines the template holds, so that only the sample is drawn.
    document.primaryPart.dialogs = {line};
    document.scriptInfo.insert(QStringLiteral("ScaledBorderAndShadow"), QStringLiteral("no"));
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(1));
    QString text;
    writer->save(document, text, true, false, 0, false, false);
    return text;
}

void StylePreviewDialog::on_styleTemplateCombo_currentIndexChanged(const QString& name)
{
    bool found = false;
    const QString script = sampleScript(name, found);
    if (!found)
        return;
    const QSize storage = AssStyleEditDialog::previewStorageSize();
    m_renderer->setContent(script);
    m_renderer->setStorageSize(storage.width(), storage.height());
    m_renderer->setSize(m_previewLabel->width(), m_previewLabel->height());
    // 2.5 seconds is the middle of the sample line, which lasts from 0 to 5000 milliseconds.
    m_previewLabel->setPixmap(QPixmap::fromImage(m_renderer->render(2.5, QImage())));
}

void StylePreviewDialog::on_applyButton_clicked()
{
    accept();
}

void StylePreviewDialog::on_closeButton_clicked()
{
    reject();
}
