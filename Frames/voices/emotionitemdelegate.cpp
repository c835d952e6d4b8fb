/*
 * Maps emotion keys to translated labels and back, and offers the labels in a combo inside a table
 * cell. One static table of pairs feeds both lookups and the combo, so they cannot drift apart.
 * The view creates the editor, fills it from the cell and writes the shown label back.
 */
#include "Frames/voices/emotionitemdelegate.h"

#include <QComboBox>
#include <QCoreApplication>

const QList<QPair<QString, QString>>& EmotionItemDelegate::emotionTable()
{
    // Translated at the first call, so the labels keep the language in force then.
    static const QList<QPair<QString, QString>> table = [] {
        QList<QPair<QString, QString>> pairs;
        for (const char* key : {"general", "happy", "anger", "sad", "surprised", "excited"})
            pairs << qMakePair(QCoreApplication::translate("EmotionItemDelegate", key),
                               QString::fromLatin1(key));
        return pairs;
    }();
    return table;
}

QString EmotionItemDelegate::labelOfKey(const QString& key)
{
    for (const auto& pair : emotionTable()) {
        if (pair.second == key)
            return pair.first;
    }
    return key;
}

QString EmotionItemDelegate::keyOfLabel(const QString& label)
{
    for (const auto& pair : emotionTable()) {
        if (pair.first == label)
            return pair.second;
    }
    return label;
}

QWidget* EmotionItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    // Lets the user type an emotion of his own; keyOfLabel hands such a text back unchanged.
    combo->setEditable(true);
    for (const auto& pair : emotionTable())
        combo->addItem(pair.first, pair.second);
    return combo;
}

void EmotionItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const int found = combo->findText(index.data(Qt::DisplayRole).toString(),
                                      Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        combo->setCurrentIndex(found);
}

void EmotionItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const
{
    // The cell receives the label, not the key, so whoever stores it has to pass it through
    // keyOfLabel.
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

void EmotionItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
