#pragma once
// One watermark area: where it lies in the video and on screen, the time ranges it applies in,
// and what the mouse last found over it.

#include <QList>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>

class WatermarkMaskEdit {
public:
    // Hover areas: corner handles, edge handles, the inside, and outside the mask.
    enum HitArea {
        TopLeft = 1,
        TopRight = 2,
        BottomLeft = 3,
        BottomRight = 4,
        Top = 5,
        Bottom = 6,
        Left = 7,
        Right = 8,
        Inside = 9,
        Outside = 10
    };
    using Range = QPair<QString, QString>; // "hh:mm:ss,zzz" start and end

    QRect videoRect{1, 1, 100, 100};
    QRect rect;
    QRect pressRect;
    QList<Range> ranges;
    bool hovered = false;
    int hitArea = Outside;

    bool contains(const QPoint& point) const { return rect.contains(point); }
    bool closeAreaContains(const QPoint& point) const;
    // Sets hitArea from the point and returns it; only the part of a handle inside the mask counts.
    int hitTest(const QPoint& point);
    // pressRect changed by the drag from press to current for the last hit area.
    QRect draggedRect(const QPoint& current, const QPoint& press) const;

    // The eight handle squares on `outline` (the mask grown by one pixel), in hit-area order.
    static QList<QRectF> handleSquares(const QRect& outline);

    void appendRange(const QString& start, const QString& end) { ranges.append({start, end}); }
    void rangeAt(int index, Range& range) const;
    void replaceRange(int index, const QString& start, const QString& end);
    void removeRange(int index);
    void clearRanges() { ranges.clear(); }
    int rangeCount() const { return ranges.size(); }

private:
    bool validIndex(int index) const { return index >= 0 && index < ranges.size(); }
};
