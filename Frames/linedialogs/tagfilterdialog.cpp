/*
 * Lists tags as checkable rows and takes a snapshot of the checked ones in m_selected when Ok is
 * pressed. The opener adds the rows with addTag, then presets them with setSelectedTags, which can
 * tick just the rows already present, and reads selectedTags after exec. Ticks changed without
 * pressing Ok never reach the result.
 */
#include "Frames/linedialogs/tagfilterdialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "Frames/linedialogs/tagfilteritemwidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TagFilterDialog::TagFilterDialog(bool showAllSelect, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Tag Filter"));
    LineDialogForm::setPlainDialogFlags(this);
    resize(440, 450);
    setMinimumSize(440, 450);
    setMaximumWidth(600);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* top = new QHBoxLayout;
    m_checkBoxAllSelect = new QCheckBox(tr("All Select"), this);
    m_checkBoxAllSelect->setObjectName("checkBoxAllSelect");
    // The box is created even when hidden, so the connection and the slot below need no null test.
    m_checkBoxAllSelect->setVisible(showAllSelect);
    top->addWidget(m_checkBoxAllSelect);
    top->addStretch();
    layout->addLayout(top);
    m_tagList = new QListWidget(this);
    m_tagList->setObjectName("tagList");
    m_tagList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tagList->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_tagList);
    const auto [ok, close] =
        LineDialogForm::addButtonRow(layout, tr("Ok"), "closeButton", tr("Close"), {80, 28}, this);
    // Uses clicked rather than toggled, so just a user's click, not a setChecked call, overwrites
    // the rows.
    connect(m_checkBoxAllSelect, &QCheckBox::clicked, this,
            &TagFilterDialog::on_checkBoxAllSelect_clicked);
    connect(ok, &QPushButton::clicked, this, &TagFilterDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &TagFilterDialog::on_closeButton_clicked);
    connect(m_tagList, &QListWidget::itemDoubleClicked, this,
            &TagFilterDialog::on_tagList_itemDoubleClicked);
}

void TagFilterDialog::addTag(const SubCtx::SubtitleTag& tag)
{
    // Giving the list to the constructor appends the item at once; setItemWidget needs an item
    // that is already in the list.
    auto* item = new QListWidgetItem(m_tagList);
    // The view sizes rows from the item, not from the widget placed on it, so the height must be
    // given here.
    item->setSizeHint(QSize(0, 30));
    auto* widget = new TagFilterItemWidget;
    widget->setTag(tag);
    m_tagList->setItemWidget(item, widget);
}

void TagFilterDialog::setSelectedTags(const QList<QPair<QString, QString>>& tags)
{
    for (int row = 0; row < m_tagList->count(); ++row) {
        const QString name = rowWidget(row)->tag().name;
        for (const auto& pair : tags) {
            // The superior in pair.first is ignored, so rows sharing a name are all ticked.
            if (pair.second == name)
                rowWidget(row)->setChecked(true);
        }
    }
}

QList<QPair<QString, QString>> TagFilterDialog::selectedTags() const
{
    QList<QPair<QString, QString>> pairs;
    for (const SubCtx::SubtitleTag& tag : m_selected)
        pairs.append({tag.top, tag.name});
    return pairs;
}

void TagFilterDialog::on_checkBoxAllSelect_clicked()
{
    for (int row = 0; row < m_tagList->count(); ++row)
        rowWidget(row)->setChecked(m_checkBoxAllSelect->isChecked());
}

void TagFilterDialog::on_okButton_clicked()
{
    // Cleared first so that a second run of the same dialog does not add to the earlier result.
    m_selected.clear();
    for (int row = 0; row < m_tagList->count(); ++row) {
        if (rowWidget(row)->isChecked())
            m_selected << rowWidget(row)->tag();
    }
    accept();
}

void TagFilterDialog::on_closeButton_clicked()
{
    reject();
}

void TagFilterDialog::on_tagList_itemDoubleClicked(QListWidgetItem*) {}

// Gives null for a row without such a widget, and callers use the result unchecked, so rows must
// be added through addTag.
TagFilterItemWidget* TagFilterDialog::rowWidget(int row) const
{
    return qobject_cast<TagFilterItemWidget*>(m_tagList->itemWidget(m_tagList->item(row)));
}
