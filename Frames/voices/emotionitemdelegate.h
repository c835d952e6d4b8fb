#pragma once
// Edits the emotion of a cloned voice in a table cell: a combo of the known emotions, their
// translated labels shown, their keys stored with the character.

#include <QItemDelegate>
#include <QList>
#include <QPair>
#include <QString>

class EmotionItemDelegate : public QItemDelegate {
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;

    // (label, key) in the order the combo offers them; built once.
    static const QList<QPair<QString, QString>>& emotionTable();
    // A key without a label is shown as it is, a label no key has is stored as it is.
    static QString labelOfKey(const QString& key);
    static QString keyOfLabel(const QString& label);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
