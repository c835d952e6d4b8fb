/*
 * Shows one tip window at a time and decides when it goes away. The constructor registers the
 * label in s_current, filters the application's events and fills the tip through reuseTip, which
 * also starts the expiry timer. Closing has two speeds: clicks, wheel, focus and activation
 * changes close the tip at once, while leaving a widget or the tip's rectangle starts a short
 * delay that a reuse cancels. Both routes end in hideTipImmediately, which schedules the label's
 * deletion; the destructor then clears s_current.
 */
#include "widgets/customtiplabel.h"

#include "core/common_files.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr int kHideDelayMs = 300;
constexpr int kBaseReadingMs = 10000;
constexpr int kReadingMsPerChar = 40;
constexpr int kFreeChars = 100;

CustomTipLabel* s_current = nullptr;

// Screen under the position, else the widget's, else the primary one.
QRect screenRect(const QPoint& globalPos, const QWidget* widget)
{
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos))
        return screen->geometry();
    if (widget)
        return widget->screen()->geometry();
    return QGuiApplication::primaryScreen()->geometry();
}

bool hidesAtOnce(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Close:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

CustomTipLabel::CustomTipLabel(const QString& text, int displayTimeMs)
    : QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    // The earlier label may be closed and still waiting for its deferred deletion. It has to go
    // before s_current is overwritten, or the pointer to it would be lost.
    delete s_current;
    s_current = this;
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft);
    setIndent(1);
    qApp->installEventFilter(this);
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    setMouseTracking(true);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/CustomTipLabel.qss")));
    reuseTip(text, displayTimeMs);
}

CustomTipLabel::~CustomTipLabel()
{
    if (s_current == this)
        s_current = nullptr;
}

CustomTipLabel* CustomTipLabel::current()
{
    return s_current;
}

int CustomTipLabel::readingTimeMs(const QString& text, int displayTimeMs)
{
    if (displayTimeMs > 0)
        return displayTimeMs;
    // A text of 150 characters stays for 10000 + 40 * 50 = 12000 ms; up to 100 characters the base
    // time holds.
    return kBaseReadingMs + kReadingMsPerChar * std::max(0, int(text.size()) - kFreeChars);
}

void CustomTipLabel::reuseTip(const QString& text, int displayTimeMs)
{
    // Plain text keeps its own line breaks; only rich text is wrapped.
    setWordWrap(Qt::mightBeRichText(text));
    setText(text);
    const QFontMetrics metrics(font());
    QSize extra(1, 0);
    // Some fonts draw their descenders one pixel below the box the size hint allows.
    if (metrics.descent() == 2 && metrics.ascent() >= 11)
        ++extra.rheight();
    resize(sizeHint() + extra);
    restartExpiryTimer(displayTimeMs);
}

void CustomTipLabel::setTipRect(QWidget* widget, const QRect& rect)
{
    if (!rect.isNull() && !widget) {
        qWarning("CustomToolTip::setTipRect: Cannot pass null widget if rect is set");
        return;
    }
    m_widget = widget;
    m_rect = rect;
}

bool CustomTipLabel::tipChanged(const QPoint& localPos, const QString& text,
                                const QWidget* widget) const
{
    if (this->text() != text || widget != m_widget)
        return true;
    // Without a rectangle, the same text and widget count as unchanged wherever the cursor is, so
    // the tip stays put.
    return !m_rect.isNull() && !m_rect.contains(localPos);
}

void CustomTipLabel::placeTip(const QPoint& globalPos, const QWidget* widget)
{
    const QRect screen = screenRect(globalPos, widget);
    // The tip starts right of and below the position and flips to the other side where it would
    // cross an edge. On a 1920 x 1080 screen at the origin, a 200 x 30 tip for (1900, 1070) starts
    // at (1902, 1086), then flips to x = 1902 - 204 = 1698 and y = 1086 - 54 = 1032.
    QPoint p = globalPos + QPoint(2, 16);
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    if (p.x() + width() > screenRight)
        p.rx() -= 4 + width();
    if (p.y() + height() > screenBottom)
        p.ry() -= 24 + height();
    if (p.y() < screen.y())
        p.setY(screen.y());
    if (p.x() + width() > screenRight)
        p.setX(screenRight - width());
    // Clamping the left edge after the right one lets a tip wider than the screen lose its end,
    // not its beginning.
    if (p.x() < screen.x())
        p.setX(screen.x());
    if (p.y() + height() > screenBottom)
        p.setY(screenBottom - height());
    move(p);
}

void CustomTipLabel::hideTip()
{
    // Repeated calls leave a running delay alone, so a stream of mouse moves cannot postpone the
    // hiding.
    if (!m_hideTimer.isActive())
        m_hideTimer.start(kHideDelayMs, this);
}

void CustomTipLabel::hideTipImmediately()
{
    // Deletion is deferred because this can run inside the label's own event filter or timer
    // handler. Until it happens current() still returns the closed label, so a non-null result
    // does not mean that a tip is showing.
    close();
    deleteLater();
}

void CustomTipLabel::restartExpiryTimer(int displayTimeMs)
{
    m_expiryTimer.start(readingTimeMs(text(), displayTimeMs), this);
    m_hideTimer.stop();
}

bool CustomTipLabel::leftTipRect(const QPoint& localPos) const
{
    return !m_rect.isNull() && !m_rect.contains(localPos);
}

bool CustomTipLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (hidesAtOnce(event->type())) {
        hideTipImmediately();
    } else if (event->type() == QEvent::Leave) {
        hideTip();
    } else if (event->type() == QEvent::MouseMove && watched == m_widget) {
        // The rectangle is in m_widget's coordinates, as is the position of a move sent to
        // m_widget; moves sent to other objects could not be compared with it.
        if (leftTipRect(static_cast<QMouseEvent*>(event)->pos()))
            hideTip();
    }
    return false;
}

void CustomTipLabel::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_hideTimer.timerId() && event->timerId() != m_expiryTimer.timerId()) {
        QLabel::timerEvent(event);
        return;
    }
    m_hideTimer.stop();
    m_expiryTimer.stop();
    hideTipImmediately();
}

void CustomTipLabel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = m_widget ? m_widget->mapFromGlobal(event->globalPos()) : event->globalPos();
    if (leftTipRect(pos))
        hideTip();
    QLabel::mouseMoveEvent(event);
}

void CustomTipLabel::paintEvent(QPaintEvent* event)
{
    QStylePainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_Frame, option);
    // Ended by hand because QLabel opens a painter of its own, and a widget can have just one
    // active at a time.
    painter.end();
    QLabel::paintEvent(event);
}

void CustomTipLabel::resizeEvent(QResizeEvent* event)
{
    QStyleHintReturnMask frameMask;
    QStyleOption option;
    option.initFrom(this);
    if (style()->styleHint(QStyle::SH_ToolTip_Mask, &option, this, &frameMask))
        setMask(frameMask.region);
    QLabel::resizeEvent(event);
}
