/*
 * Paints popup items through the standard styled delegate, with the selection highlight kept off
 * the item's decoration.
 */
#include "Frames/video/comboboxitemdelegate.h"

namespace Common {

void ComboBoxItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyleOptionViewItem plain(option);
    plain.showDecorationSelected = false;
    QStyledItemDelegate::paint(painter, plain, index);
}

} // namespace Common
