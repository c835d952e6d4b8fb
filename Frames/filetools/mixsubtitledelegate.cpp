/*
 * Draws the cells of the mix tables. paint copies the option, fills it from the model and picks
 * one of three routes: rows with tags go to paintMarked, the text cell of other rows goes to
 * paintTwoTexts, and the rest go to the base class. Both special routes draw the style's item
 * panel first, so the selection background lies under the text.
 */
#include "Frames/filetools/mixsubtitledelegate.h"

#include "Frames/filetools/mixsubtitlemodel.h"

#include <QApplication>
#include <QPainter>

namespace {

const QColor kMarkedTextColour(QStringLiteral("#4affff"));

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

void drawPanel(QPainter* painter, const QStyleOptionViewItem& option)
{
    styleOf(option)->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
}

QPalette::ColorGroup colourGroup(QStyle::State state)
{
    // Disabled is tested first, so a disabled cell in an inactive window still takes the disabled
    // colours.
    if (!(state & QStyle::State_Enabled))
        return QPalette::Disabled;
    if (!(state & QStyle::State_Active))
        return QPalette::Inactive;
    return QPalette::Active;
}

} // namespace

void MixSubtitleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    item.state &= ~QStyle::State_HasFocus;
    // Null for any other model, such as a proxy, which then gets the standard painting.
    const auto* model = qobject_cast<const MixSubtitleModel*>(index.model());
    if (!model) {
        QStyledItemDelegate::paint(painter, item, index);
        return;
    }
    // The tag test comes before the column test, so a marked row draws its text cell as one block,
    // not as two halves.
    if (!model->dialogTags(index.row()).isEmpty())
        paintMarked(painter, item, index);
    else if (index.column() == MixSubtitleModel::TextColumn)
        paintTwoTexts(painter, item);
    else
        QStyledItemDelegate::paint(painter, item, index);
}

void MixSubtitleDelegate::paintMarked(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    drawPanel(painter, option);
    painter->save();
    painter->setFont(option.font);
    painter->setPen(kMarkedTextColour);
    QRect bounds;
    painter->drawText(option.rect, int(option.displayAlignment), option.text, &bounds);
    painter->restore();
    if (index.column() != MixSubtitleModel::IndexColumn)
        return;
    const QPixmap& icon = markIcon();
    // bounds is where the text really landed: text starting at x = 40 puts the icon's centre at x
    // = 28.
    const QPoint centre(bounds.left() - 12, option.rect.center().y());
    painter->drawPixmap(centre - QPoint(icon.width() / 2, icon.height() / 2), icon);
}

void MixSubtitleDelegate::paintTwoTexts(QPainter* painter, const QStyleOptionViewItem& option) const
{
    drawPanel(painter, option);
    const QPalette::ColorRole role =
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(colourGroup(option.state), role));
    const QStringList parts = option.text.split(QLatin1Char('\n'));
    const int alignment = int(option.displayAlignment);
    if (parts.size() == 1) {
        painter->drawText(option.rect, alignment, parts.first());
    } else {
        const QRect& cell = option.rect;
        // A cell with top 0 and height 40 gives middle 20; QRect's corner points are inclusive, so
        // the halves are 0 to 19 and 20 to 39.
        const int middle = cell.top() + cell.height() / 2;
        painter->drawText(QRect(QPoint(cell.left(), cell.top()), QPoint(cell.right(), middle - 1)),
                          alignment, parts.at(0));
        painter->drawText(QRect(QPoint(cell.left(), middle), cell.bottomRight()), alignment,
                          parts.at(1));
    }
    painter->restore();
}

const QPixmap& MixSubtitleDelegate::markIcon() const
{
    if (m_markIcon.isNull())
        m_markIcon.load(QStringLiteral(":/icons/tag_icon.png"));
    return m_markIcon;
}
