/*
 * Mirrors four spin boxes into one QRect. An edit in a box changes the matching part of m_rect and
 * emits rectChanged with the rectangle before and after, while setRect goes the other way and
 * writes the boxes.
 */
#include "Frames/ocr/rectspinsmonitor.h"

#include <QSpinBox>

RectSpinsMonitor::RectSpinsMonitor(QSpinBox* left, QSpinBox* top, QSpinBox* width,
                                   QSpinBox* height, QObject* parent)
    : QObject(parent)
    , m_left(left)
    , m_top(top)
    , m_width(width)
    , m_height(height)
    , m_rect(left->value(), top->value(), width->value(), height->value())
{
    for (QSpinBox* spin : {left, top, width, height})
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this,
                &RectSpinsMonitor::onSpinValueChanged);
}

void RectSpinsMonitor::setRect(const QRect& rect)
{
    const QList<QSpinBox*> spins{m_left, m_top, m_width, m_height};
    // Without the block, each setValue below would run onSpinValueChanged and emit a half-updated
    // rectangle.
    for (QSpinBox* spin : spins)
        spin->blockSignals(true);
    m_left->setValue(rect.left());
    m_top->setValue(rect.top());
    m_width->setValue(rect.width());
    m_height->setValue(rect.height());
    m_rect = rect;
    for (QSpinBox* spin : spins)
        spin->blockSignals(false);
}

void RectSpinsMonitor::onSpinValueChanged(int value)
{
    const QRect old = m_rect;
    // The sending box decides which part changes. Moving keeps the size: a left of 30 turns (10,
    // 20, 100 x 50) into (30, 20, 100 x 50).
    QObject* spin = sender();
    if (spin == m_left)
        m_rect.moveLeft(value);
    else if (spin == m_top)
        m_rect.moveTop(value);
    else if (spin == m_width)
        m_rect.setWidth(value);
    else if (spin == m_height)
        m_rect.setHeight(value);
    emit rectChanged(old, m_rect);
}
