#pragma once
// The watermark masks of one picture, in creation order: the order of hit tests and of the
// filters. Owns its masks.

#include "Frames/video/watermarkmaskedit.h"

#include <QList>
#include <QPoint>
#include <QRect>

class WatermarkMaskEditList {
public:
    WatermarkMaskEditList() = default;
    WatermarkMaskEditList(const WatermarkMaskEditList&) = delete;
    WatermarkMaskEditList& operator=(const WatermarkMaskEditList&) = delete;
    ~WatermarkMaskEditList();

    WatermarkMaskEdit* add(const QRect& rect);
    WatermarkMaskEdit* addDefault();
    // Leaves one default mask.
    WatermarkMaskEdit* reset();
    void removeCurrent();
    WatermarkMaskEdit* maskAt(const QPoint& point) const;
    bool hasCloseAreaAt(const QPoint& point) const;
    void removeAtCloseArea(const QPoint& point);
    // Clears every mark first; a null mask leaves them all cleared.
    void setHovered(WatermarkMaskEdit* mask, bool on);
    WatermarkMaskEdit* at(int index) const { return masks.value(index, nullptr); }
    int size() const { return masks.size(); }

    QList<WatermarkMaskEdit*> masks;
    WatermarkMaskEdit* current = nullptr;
    bool pictureMode = false;

private:
    void remove(WatermarkMaskEdit* mask);
};
