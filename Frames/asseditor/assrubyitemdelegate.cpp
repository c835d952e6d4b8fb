/*
 * Carries a cell's Qt::EditRole text into a QLineEdit and back; the unchecked casts hold because
 * createEditor makes a QLineEdit for each cell, and a blank entry is stored as an empty string.
 */
#include "Frames/asseditor/assrubyitemdelegate.h"

#include <QLineEdit>

QWidget* AssRubyItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex&) const
{
    return new QLineEdit(parent);
}

void AssRubyItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void AssRubyItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const
{
    model->setData(index, static_cast<QLineEdit*>(editor)->text().trimmed(), Qt::EditRole);
}
