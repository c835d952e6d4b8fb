#pragma once
// A tool tip whose height and style sheet the caller may fix, shown in its own label window.

#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

class CustomToolTip {
public:
    CustomToolTip() = delete;

    // `fixedHeight` of 0 or less leaves the height to the text; an empty text hides the tip.
    static void showText(const QPoint& globalPos, const QString& text, int fixedHeight,
                         bool unused, QWidget* widget);
    // `displayTimeMs` -1 reads the time from the text's length.
    static void showText(const QPoint& globalPos, const QString& text, int fixedHeight,
                         bool unused, QWidget* widget, const QRect& rect, int displayTimeMs);

    // Both apply to the tip shown now, if any.
    static void setStyleSheet(const QString& styleSheet);
    static void setFixedWidth(int width);

    static bool isVisible();
    static QString text();
    static QPalette palette();
    static void setPalette(const QPalette& palette);
    static QFont font();
    static void setFont(const QFont& font);
};
