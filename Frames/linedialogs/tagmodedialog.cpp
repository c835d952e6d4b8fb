/*
 * Lets the user tick tags and returns them as full tags or as (superior, name) pairs, both drawn
 * from m_selected. The opener fills the rows with addTag before exec. Pressing the accept button
 * collects the ticked rows, and unlike the tag filter this dialog refuses an empty choice, so an
 * accepted result holds at least one tag.
 */
#include "Frames/linedialogs/tagmodedialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "Frames/linedialogs/tagmodeitemwidget.h"
#include "widgets/common_boxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TagModeDialog::TagModeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("TagModeDialog"));
    LineDialogForm::setPlainDialogFlags(this);
    resize(400, 450);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* label = new QLabel(tr("Please select tags:"), this);
    label->setObjectName("label");
    layout->addWidget(label);
    m_tagList = new QListWidget(this);
    m_tagList->setObjectName("tagList");
    m_tagList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tagList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Hover and selection get no background of their own, so the check boxes are what marks a
    // chosen row.
    m_tagList->setStyleSheet(QStringLiteral(
        "QListWidget::item:hover,QListWidget::item:selected{background:transparent;padding:10px;}"));
    layout->addWidget(m_tagList);
    auto* tip = new QLabel(tr("Tip: after the tag mode is started, the newly added caption will "
                              "automatically apply the tag you selected above."),
                           this);
    tip->setObjectName("tagListNotify");
    QFont font = tip->font();
    font.setPointSize(8);
    tip->setFont(font);
    tip->setWordWrap(true);
    layout->addWidget(tip);
    const auto [ok, close] =
        LineDialogForm::addButtonRow(layout, tr("Use"), "closeButton", tr("Close"), {80, 28}, this);
    connect(ok, &QPushButton::clicked, this, &TagModeDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &TagModeDialog::on_closeButton_clicked);
    connect(m_tagList, &QListWidget::itemDoubleClicked, this,
            &TagModeDialog::on_tagList_itemDoubleClicked);
}

void TagModeDialog::addTag(const SubCtx::SubtitleTag& tag)
{
    // The constructor already appends the item to the list, as setItemWidget below requires.
    auto* item = new QListWidgetItem(m_tagList);
    // The fixed height is needed because the view does not measure the row's widget.
    item->setSizeHint(QSize(0, 30));
    auto* widget = new TagModeItemWidget;
    widget->setTag(tag);
    m_tagList->setItemWidget(item, widget);
}

QList<SubCtx::SubtitleTag> TagModeDialog::selectedTags() const
{
    return m_selected;
}

QList<QPair<QString, QString>> TagModeDialog::selectedTagPairs() const
{
    QList<QPair<QString, QString>> pairs;
    for (const SubCtx::SubtitleTag& tag : m_selected)
        pairs.append({tag.top, tag.name});
    return pairs;
}

void TagModeDialog::on_okButton_clicked()
{
    // Rebuilt on each press. After a refusal it is therefore empty, and closing the dialog then
    // leaves no selection from an earlier press.
    m_selected.clear();
    for (int row = 0; row < m_tagList->count(); ++row) {
        if (rowWidget(row)->isChecked())
            m_selected << rowWidget(row)->tag();
    }
    if (m_selected.isEmpty()) {
        Common::informationBox(tr("No tag selected, unable to open tag mode!"), tr("Ok"), this);
        // Returns without accepting, so the user can tick a tag and press again.
        return;
    }
    accept();
}

void TagModeDialog::on_closeButton_clicked()
{
    reject();
}

// A double-click on a row has no effect of its own here, while in the tag manager the same signal
// opens the editor.
void TagModeDialog::on_tagList_itemDoubleClicked(QListWidgetItem*) {}

// The cast gives null unless the row was filled by addTag, and the Ok slot uses it unchecked.
TagModeItemWidget* TagModeDialog::rowWidget(int row) const
{
    return qobject_cast<TagModeItemWidget*>(m_tagList->itemWidget(m_tagList->item(row)));
}
