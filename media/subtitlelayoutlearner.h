#pragma once
// Learns where burnt-in text reliably shows inside the subtitle rectangle. The rectangle is cut
// into square units as wide as it is high; after enough saved subtitle images the units that
// most often held text give a small area that decides presence and a wider one that decides
// change, so later frames are judged on a fraction of their pixels.

#include <QImage>
#include <QList>
#include <QRect>

// Grey values that count as subtitle text: level - tolerance to level + tolerance.
struct GreyMatch {
    int level = 240;
    int tolerance = 18;

    bool matches(int value) const { return value >= level - tolerance && value <= level + tolerance; }
    // Matching pixels of an 8-bit grey image.
    int count(const QImage& grey) const;
    // Text-like amount of matching pixels: at least one per column, at most half the area.
    bool looksLikeText(const QImage& grey) const;
};

class SubtitleLayoutLearner {
public:
    static constexpr int kImagesToLearn = 30;

    void reset();
    // Feeds one saved subtitle image; nothing once the layout is learned.
    void learn(const QImage& grey, const GreyMatch& match);

    bool isLearned() const { return m_learned; }
    int learnedCount() const { return m_learnedCount; }
    QList<int> weights() const { return m_weights; }
    int first() const { return m_first; }
    int peak() const { return m_peak; }
    float balance() const { return m_balance; }
    bool alignedLeft() const { return m_alignedLeft; }
    QRect compareRect() const { return m_compareRect; }
    QRect checkRect() const { return m_checkRect; }

private:
    void settle(int unit);

    QList<int> m_weights;
    int m_learnedCount = 0;
    bool m_learned = false;
    int m_first = -1;
    int m_peak = 0;
    float m_balance = 1.0f;
    bool m_alignedLeft = false;
    QRect m_compareRect;
    QRect m_checkRect;
};
