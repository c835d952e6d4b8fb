/*
 * Paints each header section as Qt does, with a thin vertical line added at its right edge, and
 * puts a section back right after a move that took it from or to visual position 0.
 */
#include "table/subtitletableheaderview.h"

#include <QColor>
#include <QPainter>
#include <QSignalBlocker>

namespace {

const QColor kSeparatorColor(QStringLiteral("#383838"));
constexpr int kSeparatorInset = 10;

} // namespace

SubtitleTableHeaderView::SubtitleTableHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    connect(this, &QHeaderView::sectionMoved, this, &SubtitleTableHeaderView::keepFirstPosition);
}

void SubtitleTableHeaderView::paintSection(QPainter* painter, const QRect& rect,
                                           int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    painter->save();
    painter->setPen(QPen(kSeparatorColor));
    painter->drawLine(rect.right(), rect.top() + kSeparatorInset, rect.right(),
                      rect.bottom() - kSeparatorInset);
    painter->restore();
}

void SubtitleTableHeaderView::keepFirstPosition(int, int oldVisualIndex, int newVisualIndex)
{
    if (oldVisualIndex != 0 && newVisualIndex != 0)
        return;
    // Moving the section back would emit sectionMoved again and call this slot for its own
    // correction, so the signals stay blocked until the section is back.
    const QSignalBlocker blocker(this);
    moveSection(newVisualIndex, oldVisualIndex);
}
