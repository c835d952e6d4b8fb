/*
 * Keeps each choice in its item's data, as a template name, an empty string or the preview marker,
 * so that selecting the marked item opens the preview dialog and a template accepted there becomes
 * the selection.
 */
#include "ass/styletemplatecombobox.h"

#include "widgets/common_dialogs.h"
#include "ass/assstylemanager.h"
#include "ass/stylepreviewdialog.h"

#include <QListView>

const QString StyleTemplateComboBox::kPreviewItemData = QStringLiteral("_preview_");

StyleTemplateComboBox::StyleTemplateComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setView(new QListView(this));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StyleTemplateComboBox::onCurrentIndexChanged);
    reload();
}

void StyleTemplateComboBox::reload()
{
    // With an empty library the preview item becomes current while the items are refilled;
    // that must not open the preview.
    m_reloading = true;
    // Also removes the "Keep original style" item, so insertKeepOriginalItem() must follow each
    // reload that should still offer it.
    clear();
    for (const QString& name : AssStyleManager::instance()->templateNames())
        addItem(name, name);
    addItem(tr("(Preview...)"), kPreviewItemData);
    m_reloading = false;
}

void StyleTemplateComboBox::insertKeepOriginalItem()
{
    insertItem(0, tr("Keep original style"), QString());
    setCurrentIndex(0);
}

QString StyleTemplateComboBox::currentTemplate() const
{
    return currentData().toString();
}

int StyleTemplateComboBox::indexOfTemplate(const QString& name) const
{
    // Gives -1 for an unknown name; passed to setCurrentIndex(), that leaves nothing selected.
    return findData(name);
}

void StyleTemplateComboBox::onCurrentIndexChanged(int index)
{
    // A change of index made below enters this slot again; for a template the nested call ends
    // here, since its data is not the marker.
    if (m_reloading || itemData(index).toString() != kPreviewItemData)
        return;
    // The preview item never stays selected.
    setCurrentIndex(0);
    StylePreviewDialog dialog(this, false);
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    const QString chosen = dialog.selectedTemplate();
    setCurrentIndex(chosen.isEmpty() ? 0 : indexOfTemplate(chosen));
}
