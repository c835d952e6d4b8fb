/*
 * Owns the masks through raw pointers and keeps track of the current one. Adding a mask makes it
 * current, removing one makes the first remaining mask current, and lookups go through the list in
 * order.
 */
#include "Frames/video/watermarkmaskeditlist.h"

WatermarkMaskEditList::~WatermarkMaskEditList()
{
    qDeleteAll(masks);
}

WatermarkMaskEdit* WatermarkMaskEditList::add(const QRect& rect)
{
    WatermarkMaskEdit* mask = addDefault();
    mask->rect = rect;
    return mask;
}

WatermarkMaskEdit* WatermarkMaskEditList::addDefault()
{
    auto* mask = new WatermarkMaskEdit;
    masks.append(mask);
    current = mask;
    return mask;
}

// Deletes the old masks, so pointers to them must not be used afterwards; one default mask
// remains.
WatermarkMaskEdit* WatermarkMaskEditList::reset()
{
    qDeleteAll(masks);
    masks.clear();
    current = nullptr;
    return addDefault();
}

void WatermarkMaskEditList::remove(WatermarkMaskEdit* mask)
{
    masks.removeOne(mask);
    delete mask;
    current = masks.value(0, nullptr);
}

void WatermarkMaskEditList::removeCurrent()
{
    if (current)
        remove(current);
}

// Where masks overlap, the one added first wins.
WatermarkMaskEdit* WatermarkMaskEditList::maskAt(const QPoint& point) const
{
    for (WatermarkMaskEdit* mask : masks) {
        if (mask->contains(point))
            return mask;
    }
    return nullptr;
}

bool WatermarkMaskEditList::hasCloseAreaAt(const QPoint& point) const
{
    for (const WatermarkMaskEdit* mask : masks) {
        if (mask->closeAreaContains(point))
            return true;
    }
    return false;
}

void WatermarkMaskEditList::removeAtCloseArea(const QPoint& point)
{
    for (WatermarkMaskEdit* mask : masks) {
        if (mask->closeAreaContains(point)) {
            // Return at once: remove has changed the list that the loop is walking.
            remove(mask);
            return;
        }
    }
}

// A null mask just clears the hover state everywhere.
void WatermarkMaskEditList::setHovered(WatermarkMaskEdit* mask, bool on)
{
    for (WatermarkMaskEdit* each : masks)
        each->hovered = false;
    if (mask)
        mask->hovered = on;
}
