#pragma once
// Line lengths and similarity of texts, measured the same way by every page; the measures that
// leave out override blocks are in document/common_dialogtext. Lengths are UTF-16 code units.
// Safe to call from any thread.

#include <QChar>
#include <QString>

namespace Common {

// Hangul Jamo and everything from the CJK radicals up, surrogate halves included.
bool isWideChar(QChar unit);
int maxLineLength(const QString& text);
// Levenshtein distance of the code units, case-sensitive, in one row of the shorter length.
int editDistance(const QString& a, const QString& b);
// 1 - editDistance / longer length; 1 for two empty texts.
float textSimilarity(const QString& a, const QString& b);
// editDistance when it is at most `limit`, else limit + 1. Time grows with the longer length
// times the limit, and stops early once the limit is certainly passed.
int boundedEditDistance(const QString& a, const QString& b, int limit);
// textSimilarity(a, b) >= threshold, with the same single-precision result, in time bounded by
// the distance the threshold allows.
bool isSimilarAtLeast(const QString& a, const QString& b, float threshold);

// Only spaces, tabs and line breaks; other spaces are content.
bool isBlank(const QString& text);

double radiansToDegrees(double x);
double degreesToRadians(double x);

} // namespace Common
