#pragma once
// Line lengths, word counts, similarity and right-to-left text, measured the same way by every
// page. Lengths are UTF-16 code units. Safe to call from any thread.

#include <QChar>
#include <QString>

namespace SubCtx {
struct SubtitleData;
}

namespace Common {

// Without override blocks, line breaks, direction and zero-width marks. Chinese, Japanese and
// Korean lines count each wide unit as one and the others by the setting
// NoEastAsiaCharCountAsOne (how many make one; 2 unless the setting is a positive integer).
int displayLength(const QString& text, int languageId);
// Hangul Jamo and everything from the CJK radicals up, surrogate halves included.
bool isWideChar(QChar unit);
// Chinese, Japanese, Thai and Tibetan count code units; other languages count words between
// white space and ",.?!:;". Override blocks never count.
int countWords(const QString& text, int languageId);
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

QString removeBidiControls(const QString& text);
// Every run between override blocks that holds a right-to-left letter is embedded in U+202B ...
// U+202C; existing marks are dropped first, so a second call changes nothing.
QString wrapRtlSegments(const QString& text);

// Only spaces, tabs and line breaks; other spaces are content.
bool isBlank(const QString& text);
// The text a line sends to the service. Mode 0 applies no replace-space rule, mode 2 the
// translation's, any other mode the original's. Override blocks go for ASS documents; the text
// is trimmed whenever something was applied.
QString processedDialogText(const SubCtx::SubtitleData& document, const QString& text, int mode);
// The whole text is one of the stand-in lines of an untranslated entry.
bool hasPlaceholderText(const QString& text);

double radiansToDegrees(double x);
double degreesToRadians(double x);

} // namespace Common
