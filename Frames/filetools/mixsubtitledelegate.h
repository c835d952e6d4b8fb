#pragma once
// Paints the rows of the mix window: a marked line in cyan with the mark before its number, and
// the two texts of a line in the upper and lower half of its text cell.

#include <QPixmap>
#include <QStyledItemDelegate>

class MixSubtitleDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    void paintMarked(QPainter* painter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const;
    void paintTwoTexts(QPainter* painter, const QStyleOptionViewItem& option) const;
    const QPixmap& markIcon() const;

    mutable QPixmap m_markIcon; // loaded on the first marked row
};
