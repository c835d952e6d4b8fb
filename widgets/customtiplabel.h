#pragma once
// The window of CustomToolTip: at most one exists; a new one replaces the one before.

#include <QBasicTimer>
#include <QLabel>
#include <QPointer>
#include <QRect>

class CustomTipLabel : public QLabel {
    Q_OBJECT
public:
    // `displayTimeMs` of 0 or less reads the time from the text's length.
    CustomTipLabel(const QString& text, int displayTimeMs);
    ~CustomTipLabel() override;

    // The label that exists now, or null.
    static CustomTipLabel* current();
    static int readingTimeMs(const QString& text, int displayTimeMs);

    void reuseTip(const QString& text, int displayTimeMs);
    // Leaving `rect` (in `widget`'s coordinates) hides the tip; a rectangle needs a widget.
    void setTipRect(QWidget* widget, const QRect& rect);
    // False when the tip already shows `text` for `widget` and `localPos` is inside its rectangle.
    bool tipChanged(const QPoint& localPos, const QString& text, const QWidget* widget) const;
    void placeTip(const QPoint& globalPos, const QWidget* widget);
    void hideTip();
    void hideTipImmediately();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restartExpiryTimer(int displayTimeMs);
    bool leftTipRect(const QPoint& localPos) const;

    QBasicTimer m_hideTimer;
    QBasicTimer m_expiryTimer;
    QPointer<QWidget> m_widget;
    QRect m_rect;
};
