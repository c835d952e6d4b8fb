#include "core/common_text.h"

#include <algorithm>
#include <vector>

namespace Common {

namespace {

constexpr double kPi = 3.1415926535898;

// In single precision, as every caller compares it.
float similarityOf(int distance, int longerLength)
{
    return 1.0f - static_cast<float>(distance) / static_cast<float>(longerLength);
}

} // namespace

bool isWideChar(QChar unit)
{
    const ushort u = unit.unicode();
    return (u >= 0x1100 && u <= 0x11FF) || u >= 0x2E80;
}

int maxLineLength(const QString& text)
{
    int longest = 0;
    int current = 0;
    for (const QChar unit : text) {
        if (unit == QLatin1Char('\r') || unit == QLatin1Char('\n')) {
            current = 0;
            continue;
        }
        longest = std::max(longest, ++current);
    }
    return longest;
}

int editDistance(const QString& a, const QString& b)
{
    const QString& shorter = a.size() <= b.size() ? a : b;
    const QString& longer = a.size() <= b.size() ? b : a;
    const int columns = shorter.size();
    if (columns == 0)
        return longer.size();
    const QChar* across = shorter.constData();
    std::vector<int> row(columns + 1);
    for (int j = 0; j <= columns; ++j)
        row[j] = j;
    for (int i = 1; i <= longer.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        const QChar unit = longer.at(i - 1);
        for (int j = 1; j <= columns; ++j) {
            const int above = row[j];
            const int substitution = diagonal + (unit == across[j - 1] ? 0 : 1);
            row[j] = std::min({substitution, above + 1, row[j - 1] + 1});
            diagonal = above;
        }
    }
    return row[columns];
}

float textSimilarity(const QString& a, const QString& b)
{
    const int longer = std::max(a.size(), b.size());
    if (longer == 0)
        return 1.0f;
    return similarityOf(editDistance(a, b), longer);
}

int boundedEditDistance(const QString& a, const QString& b, int limit)
{
    const QString& shorter = a.size() <= b.size() ? a : b;
    const QString& longer = a.size() <= b.size() ? b : a;
    const int columns = shorter.size();
    const int rows = longer.size();
    limit = std::max(limit, 0);
    const int beyond = limit + 1;
    if (rows - columns >= beyond)
        return beyond;
    if (columns == 0)
        return rows;
    // Only cells within `limit` of the diagonal can lie on a path of at most `limit` edits;
    // every other cell counts as `beyond`. Columns enter the band in order, so a column's first
    // use finds its initial value.
    const QChar* across = shorter.constData();
    std::vector<int> row(columns + 1);
    for (int j = 0; j <= columns; ++j)
        row[j] = std::min(j, beyond);
    for (int i = 1; i <= rows; ++i) {
        const int first = std::max(1, i - limit);
        const int last = std::min(columns, i + limit);
        int diagonal = row[first - 1];
        int left = beyond;
        if (first == 1) {
            row[0] = std::min(i, beyond);
            left = row[0];
        }
        int rowMinimum = left;
        const QChar unit = longer.at(i - 1);
        for (int j = first; j <= last; ++j) {
            const int above = row[j];
            const int substitution = diagonal + (unit == across[j - 1] ? 0 : 1);
            left = std::min({substitution, above + 1, left + 1, beyond});
            row[j] = left;
            diagonal = above;
            rowMinimum = std::min(rowMinimum, left);
        }
        // Every path to the last cell crosses this row.
        if (rowMinimum >= beyond)
            return beyond;
    }
    return row[columns];
}

bool isSimilarAtLeast(const QString& a, const QString& b, float threshold)
{
    const int longer = std::max(a.size(), b.size());
    if (longer == 0)
        return 1.0f >= threshold;
    // The similarity falls as the distance grows: find the largest distance that still passes.
    int passing = -1;
    int failing = longer + 1;
    while (failing - passing > 1) {
        const int middle = passing + (failing - passing) / 2;
        (similarityOf(middle, longer) >= threshold ? passing : failing) = middle;
    }
    return passing >= 0 && boundedEditDistance(a, b, passing) <= passing;
}

bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar unit) {
        return unit == QLatin1Char('\r') || unit == QLatin1Char('\n') || unit == QLatin1Char('\t')
            || unit == QLatin1Char(' ');
    });
}

double radiansToDegrees(double x)
{
    return x / kPi * 180;
}

double degreesToRadians(double x)
{
    return x * kPi / 180;
}

} // namespace Common
