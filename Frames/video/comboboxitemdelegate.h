#pragma once
// Draws a combo box's popup as a plain item view, so checkable items show their check boxes.

#include <QStyledItemDelegate>

namespace Common {

class ComboBoxItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace Common
