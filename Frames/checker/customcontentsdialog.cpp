/*
 * Edits a list of texts in which the list widget itself is the only store. The caller fills it
 * with setContents() and reads it back with contents(). Adding and modifying share one text
 * prompt, and each change goes straight into the widget. Ok and Cancel differ only in the dialog's
 * result, so the caller must look at that before taking the texts over.
 */
#include "Frames/checker/customcontentsdialog.h"

#include "widgets/common_dialogs.h"

#include <QBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>

namespace {

// CustomizeWindowHint turns off the default title bar buttons, so only those named here are asked
// for.
constexpr Qt::WindowFlags kCloseOnly =
    Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;

// The name is more than a label: connectSlotsByName() pairs "addButton" with
// on_addButton_clicked(), so the two must be changed together.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(70, 28);
    return b;
}

} // namespace

CustomContentsDialog::CustomContentsDialog(QWidget* parent)
    : QDialog(parent, kCloseOnly)
{
    setWindowTitle(tr("Customize contents"));
    resize(354, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    auto* top = new QHBoxLayout;
    top->addWidget(button(this, "addButton", tr("Add")));
    top->addWidget(button(this, "modifyButton", tr("Modify")));
    top->addWidget(button(this, "removeButton", tr("Remove")));
    top->addStretch();
    layout->addLayout(top);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("contentList"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_list);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(button(this, "okButton", tr("Ok")));
    bottom->addWidget(button(this, "cancelButton", tr("Cancel")));
    layout->addLayout(bottom);

    QMetaObject::connectSlotsByName(this);
}

void CustomContentsDialog::setContents(const QStringList& contents)
{
    // Replaces the earlier entries; without the clear, a second call would append to them.
    m_list->clear();
    m_list->addItems(contents);
}

QStringList CustomContentsDialog::contents() const
{
    QStringList texts;
    for (int i = 0; i < m_list->count(); ++i)
        texts.append(m_list->item(i)->text());
    return texts;
}

// `text` goes in as the initial value and comes back edited. On cancel it stays unchanged and
// false is returned, so callers leave the list alone.
bool CustomContentsDialog::askText(const QString& title, QString& text)
{
    QInputDialog input(this, kCloseOnly);
    input.setWindowTitle(title);
    input.setInputMode(QInputDialog::TextInput);
    input.setTextValue(text);
    if (Common::execDialog(&input) != QDialog::Accepted)
        return false;
    text = input.textValue();
    return true;
}

void CustomContentsDialog::on_addButton_clicked()
{
    QString text;
    if (askText(tr("Edit content"), text))
        m_list->addItem(text);
}

void CustomContentsDialog::on_modifyButton_clicked()
{
    modify(m_list->currentItem());
}

void CustomContentsDialog::on_contentList_itemDoubleClicked(QListWidgetItem* item)
{
    modify(item);
}

void CustomContentsDialog::modify(QListWidgetItem* item)
{
    // The Modify button passes the current item, which is null when the list has none.
    if (!item)
        return;
    QString text = item->text();
    if (askText(tr("Edit punctuation"), text))
        item->setText(text);
}

void CustomContentsDialog::on_removeButton_clicked()
{
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a separate
    // list of pointers, so the removals do not disturb the loop over it.
    qDeleteAll(m_list->selectedItems());
}

void CustomContentsDialog::on_okButton_clicked()
{
    accept();
}

void CustomContentsDialog::on_cancelButton_clicked()
{
    reject();
}
