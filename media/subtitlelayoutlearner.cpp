/*
 * Counts, for each square unit of the subtitle strip, in how many images it looked like text, and
 * derives two rectangles from the counts. learn() adds one image at a time and calls settle() on
 * the thirtieth, after which further images are ignored until reset(). The images in between must
 * share one size, because the first one fixes the number of units.
 */
#include "media/subtitlelayoutlearner.h"

#include <QtDebug>

#include <algorithm>
#include <cmath>

int GreyMatch::count(const QImage& grey) const
{
    int matching = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            matching += matches(line[x]) ? 1 : 0;
    }
    return matching;
}

bool GreyMatch::looksLikeText(const QImage& grey) const
{
    // For a 40 x 40 unit this accepts 40 to 800 matching pixels, wherever they lie.
    const int matching = count(grey);
    return grey.width() <= matching && matching <= grey.width() * grey.height() / 2;
}

void SubtitleLayoutLearner::reset()
{
    *this = SubtitleLayoutLearner();
}

void SubtitleLayoutLearner::learn(const QImage& grey, const GreyMatch& match)
{
    if (m_learned)
        return;
    ++m_learnedCount;
    const int unit = grey.height();
    const int width = grey.width();
    if (unit <= 0)
        return;
    // Rounds up so the remainder gets a unit too: width 1000 and height 60 give 17 units, the last
    // only 40 wide.
    if (m_weights.isEmpty())
        m_weights = QList<int>::fromVector(QVector<int>((width + unit - 1) / unit, 0));
    for (int i = 0; i < m_weights.size(); ++i) {
        const int x = i * unit;
        const QImage part = grey.copy(x, 0, std::min(unit, width - x), unit);
        if (match.looksLikeText(part))
            ++m_weights[i];
    }
    if (m_learnedCount >= kImagesToLearn)
        settle(unit);
}

void SubtitleLayoutLearner::settle(int unit)
{
    m_learned = true;
    const int n = m_weights.size();
    m_first = -1;
    for (int i = 0; i < n; ++i) {
        // The first unit that held text in at least 15 of the 30 images.
        if (m_weights.at(i) >= kImagesToLearn / 2) {
            m_first = i;
            break;
        }
    }
    m_peak = int(std::max_element(m_weights.cbegin(), m_weights.cend()) - m_weights.cbegin());
    int left = 0;
    int right = 0;
    // With an odd number of units the middle one counts for neither half.
    for (int i = 0; i < n / 2; ++i) {
        left += m_weights.at(i);
        right += m_weights.at(n - 1 - i);
    }
    const int smaller = std::min(left, right);
    // The difference relative to the lighter half: 120 against 100 gives 0.2, above the 0.1 limit
    // for centred text.
    m_balance = smaller == 0 ? 1.0f : float(std::abs(left - right)) / float(smaller);
    qDebug() << "weightDiff:" << m_balance;
    m_alignedLeft = m_balance > 0.1f;
    if (m_alignedLeft) {
        m_compareRect = QRect(m_first * unit, 0, 7 * unit, unit);
        m_checkRect = QRect(m_first * unit, 0, 2 * unit, unit);
        qDebug() << "align: left";
    } else {
        // Centred on the fullest unit: with peak 8 and unit 60, the compare area spans x 300 to
        // 720 and the check area 450 to 570, the peak unit plus half a unit on either side.
        m_compareRect = QRect((m_peak - 3) * unit, 0, 7 * unit, unit);
        m_checkRect = QRect(int((m_peak - 0.5) * unit), 0, 2 * unit, unit);
        qDebug() << "align: center";
    }
    qDebug() << "m_unitWeights:" << m_weights;
    qDebug() << "precise compare rect:" << m_compareRect;
    qDebug() << "precise check sub rect:" << m_checkRect;
}
