#pragma once
// The time ruler a track table shows as its header, above the strips of its rows and not above
// their name column.

#include "timeline/axishscale.h"

#include <QHeaderView>

class AudioAxisItemWidget : public QHeaderView, public AxisHScale {
    Q_OBJECT

public:
    // The ruler begins this far right of the section's left edge, past the rows' name column.
    static constexpr int nameColumnWidth = 100;

    explicit AudioAxisItemWidget(Qt::Orientation orientation, QWidget* parent = nullptr);

    int tickStep() const { return m_tickStep; }
    void setAxisDuration(int ms) override;
    void setHScale(float scale) override;
    QSize sizeHint() const override;
    void drawRuler(QPainter* painter, const QRect& rect) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int m_tickStep = 2000;
};
