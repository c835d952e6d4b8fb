#include "widgets/customprogressbutton.h"

#include <QPainter>

namespace {

constexpr int kIdleDelayMs = 1000;
constexpr int kBarHeight = 3;

} // namespace

CustomProgressButton::CustomProgressButton(int kind, QWidget* parent)
    : QPushButton(parent), m_kind(kind)
{
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(kIdleDelayMs);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { setTransferState(Idle); });
}

int CustomProgressButton::kind() const
{
    return m_kind;
}

void CustomProgressButton::setButtonSize(int width, int height)
{
    setFixedSize(width, height);
}

void CustomProgressButton::setTransferState(int state)
{
    m_state = state;
    update();
}

int CustomProgressButton::transferState() const
{
    return m_state;
}

void CustomProgressButton::setProgress(int percent)
{
    m_progress = percent;
    if (percent < 100) {
        m_idleTimer.stop();
        setTransferState(Transferring);
    } else {
        m_idleTimer.start();
    }
    update();
}

int CustomProgressButton::progress() const
{
    return m_progress;
}

void CustomProgressButton::setActive(bool active)
{
    m_active = active;
}

bool CustomProgressButton::isActive() const
{
    return m_active;
}

void CustomProgressButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (m_state != Transferring)
        return;
    QPainter painter(this);
    const int barWidth = width() * qBound(0, m_progress, 100) / 100;
    painter.fillRect(0, height() - kBarHeight, barWidth, kBarHeight, palette().highlight());
}
