#pragma once
// Paints the text cells of the terms check results with the spans of the term filled: one
// colour where the term was found with its own letters, another where only the case differed.

#include <QStyledItemDelegate>

class TermsCheckTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
