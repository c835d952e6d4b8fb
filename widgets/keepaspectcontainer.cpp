#include "widgets/keepaspectcontainer.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncated towards zero; a ratio of 0, infinity or NaN gives a length that is not finite,
// which has no integer value, so such a length becomes 0.
int truncatedLength(float length, int limit)
{
    if (!std::isfinite(length) || length <= 0.0f)
        return 0;
    return int(std::min(length, float(limit)));
}

} // namespace

KeepAspectContainer::KeepAspectContainer(QWidget* parent) : QWidget(parent) {}

KeepAspectContainer::~KeepAspectContainer() = default;

void KeepAspectContainer::setWidget(QWidget* widget)
{
    m_child = widget;
    layoutChild();
}

void KeepAspectContainer::setAspectRatio(float ratio)
{
    m_ratio = ratio;
    layoutChild();
}

void KeepAspectContainer::resizeEvent(QResizeEvent* event)
{
    layoutChild();
    QWidget::resizeEvent(event);
}

void KeepAspectContainer::layoutChild()
{
    if (!m_child)
        return;
    // Single precision throughout: 400 / (4/3) must come out as 300, not 299.
    const int w = width();
    const int h = height();
    if (float(w) / float(h) > m_ratio) {
        const int childWidth = truncatedLength(float(h) * m_ratio, w);
        m_child->setGeometry((w - childWidth) / 2, 0, childWidth, h);
    } else {
        const int childHeight = truncatedLength(float(w) / m_ratio, h);
        m_child->setGeometry(0, (h - childHeight) / 2, w, childHeight);
    }
}
