#pragma once
// Lays its children out in one row (left group, right-aligned group at the far end) while they
// fit, and flows them into wrapped rows when they do not; its height follows the rows.

#include <QPointer>
#include <QVector>
#include <QWidget>

class FlowContainer : public QWidget {
    Q_OBJECT
public:
    explicit FlowContainer(QWidget* parent = nullptr);
    ~FlowContainer() override;

    // `alignment` Qt::AlignRight puts the widget into the right group of the single row.
    void addWidget(QWidget* widget, int alignment = 0);
    // Takes over the widgets of the current layout, in layout order, and removes the layout.
    void adoptLayout();

    void setMargins(int left, int top, int right, int bottom);
    QMargins margins() const;
    void setSpacing(int horizontal, int vertical);
    int horizontalSpacing() const;
    int verticalSpacing() const;

protected:
    // A child shown, hidden or resized asks for a lay-out; the flow has no QLayout to take it.
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Item {
        QPointer<QWidget> widget;
        int alignment = 0;
    };

    void relayout();
    bool needsWrap() const;
    void layoutFlow();
    void layoutRow();
    bool isShownItem(int index) const;
    // True when the shown widget after `index` would pass the right margin starting at `x`.
    bool nextPassesEdge(int index, int x) const;
    void fixHeight(int height);

    QVector<Item> m_items;
    int m_left = 5;
    int m_top = 5;
    int m_right = 5;
    int m_bottom = 5;
    int m_horizontalSpacing = 3;
    int m_verticalSpacing = 3;
};
