#pragma once
// Lengths, word counts and right-to-left marks of a line's text, and the text a line sends to
// the service: measured the same way by every page, with the ASS override blocks left out.
// Lengths are UTF-16 code units. Safe to call from any thread.

#include <QString>

namespace SubCtx {
struct SubtitleData;
}

namespace Common {

// Without override blocks, line breaks, direction and zero-width marks. Chinese, Japanese and
// Korean lines count each wide unit as one and the others by the setting
// NoEastAsiaCharCountAsOne (how many make one; 2 unless the setting is a positive integer).
int displayLength(const QString& text, int languageId);
// Chinese, Japanese, Thai and Tibetan count code units; other languages count words between
// white space and ",.?!:;". Override blocks never count.
int countWords(const QString& text, int languageId);

QString removeBidiControls(const QString& text);
// Every run between override blocks that holds a right-to-left letter is embedded in U+202B ...
// U+202C; existing marks are dropped first, so a second call changes nothing.
QString wrapRtlSegments(const QString& text);

// The text a line sends to the service. Mode 0 applies no replace-space rule, mode 2 the
// translation's, any other mode the original's. Override blocks go for ASS documents; the text
// is trimmed whenever something was applied.
QString processedDialogText(const SubCtx::SubtitleData& document, const QString& text, int mode);
// The whole text is one of the stand-in lines of an untranslated entry.
bool hasPlaceholderText(const QString& text);

} // namespace Common
