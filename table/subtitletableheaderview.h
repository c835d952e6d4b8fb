#pragma once
// The subtitle table's horizontal header: clickable, movable sections with a thin separator
// between them. The section at visual position 0 never moves and nothing moves in front of it.

#include <QHeaderView>

class SubtitleTableHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit SubtitleTableHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void keepFirstPosition(int logicalIndex, int oldVisualIndex, int newVisualIndex);
};
