/*
 * Draws one text cell of the results table line by line, filling the runs that match the term. The
 * cell's item supplies an edit flag, which picks the grey of unmatched text, and an optional
 * highlight condition, which HighlightHelper uses to cut each line into typed runs. Each run is
 * measured, clipped, filled and drawn, and the next one starts where it ended.
 */
#include "Frames/termbase/termschecktabledelegate.h"

#include "Frames/termbase/termscheckwidget.h"
#include "formats/highlighthelper.h"

#include <QApplication>
#include <QPainter>

namespace {

struct RunStyle {
    QColor text;
    QColor fill; // invalid: none
};

// TermsCheckWidget gives type 2 to a match with the term's own letters and type 3 to one that
// ignores case. Unmatched runs take the default branch, whose invalid fill makes paint skip the
// background.
RunStyle runStyle(int runType, bool edited)
{
    switch (runType) {
    case 1:
        return {QColor(QStringLiteral("#333333")), QColor(QStringLiteral("#ffff31"))};
    case 2:
        return {QColor(QStringLiteral("#333333")), QColor(QStringLiteral("#fbac38"))};
    case 3:
        return {QColor(QStringLiteral("#333333")), QColor(QStringLiteral("#1cb0bf"))};
    default:
        return {QColor(edited ? QStringLiteral("#989898") : QStringLiteral("#dddddd")), QColor()};
    }
}

} // namespace

void TermsCheckTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool edited = index.data(TermsCheckWidget::EditFlagRole).toInt() == 1;
    const QVariant conditionData = index.data(TermsCheckWidget::ConditionRole);
    QList<HighlightHelper::HighlightCondition> conditions;
    if (conditionData.canConvert<HighlightHelper::HighlightCondition>()) {
        const auto condition = conditionData.value<HighlightHelper::HighlightCondition>();
        // A condition without keywords has nothing to mark, so the stock painting does the whole
        // cell. A cell with no condition at all goes on below with an empty list.
        if (condition.keywords.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        conditions << condition;
    }
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);

    // The option's text has its line feeds turned into line separators; split the item's own.
    QStringList textLines = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\n'));
    for (QString& textLine : textLines)
        if (textLine.endsWith(QLatin1Char('\r')))
            textLine.chop(1);
    const int slice = opt.rect.height() / textLines.size();
    painter->save();
    painter->setFont(opt.font);
    for (int i = 0; i < textLines.size(); ++i) {
        QRect remaining(opt.rect.left(), opt.rect.top() + i * slice, opt.rect.width(), slice);
        for (const auto& [segment, type] : HighlightHelper::splitByConditions(textLines.at(i), conditions)) {
            const QRect bounds =
                painter->boundingRect(remaining, int(opt.displayAlignment), segment);
            const QRect clip = bounds.intersected(remaining);
            if (clip.isEmpty())
                continue;
            const RunStyle run = runStyle(type, edited);
            const QPen pen = painter->pen();
            if (run.fill.isValid())
                painter->fillRect(clip, run.fill);
            painter->setPen(run.text);
            painter->drawText(clip, int(opt.displayAlignment), segment);
            painter->setPen(pen);
            // Moves the free area past the drawn run. Once a line has used up the cell's width the
            // area is empty, so later runs are skipped instead of spilling into the next column.
            remaining.setLeft(clip.right() + 1);
        }
    }
    painter->restore();
}
