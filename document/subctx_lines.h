#pragma once
// The two texts of a line as one shown text, the replace-space rules applied before a file is
// written, the language pair of a list of lines.

#include "document/subctx.h"

namespace SubCtx {

// The non-empty texts, translation first when the flag is set, joined with one line feed.
QString joinTexts(const SubExtData& ext, bool translationFirst);
// The text with every CR LF, lone CR and Unicode line or paragraph separator made one line feed:
// pasted or imported texts hold them, and a writer that breaks lines only at line feeds would
// write them as characters that end its record.
QString withLineFeedBreaks(QString text);
// joinTexts of the texts with their breaks made line feeds first, so that a break ending the
// upper text stays its own and never merges with the one that joins them.
QString joinTextsWithLineFeeds(const SubExtData& ext, bool translationFirst);
// The line numbers each text takes within joinTexts(ext, translationLineFirst): `first` gets
// the translation's, `second` the original's.
void textLineIndexes(const SubExtData& ext, bool translationLineFirst, QSet<int>& first,
                     QSet<int>& second);

// When enabled, drops the run of the characters and spaces at the end of the text.
void removeTrailingChars(QString& text, bool enabled, const QString& characters);
// When enabled, every run of the characters becomes one space for a count of 1, else two.
void replaceMiddleChars(QString& text, bool enabled, const QString& characters, int count);
// Tail rule, middle rule, then white space trimmed from both ends even when both rules are off.
void applyReplaceSpace(QString& text, const SubPunctProcessRule& rule);
// SubtitleDialog::applyReplaceSpace on every line.
void applyReplaceSpaceToDialogs(QList<SubtitleDialog>& dialogs, const SubPunctProcessInfo& info);

// Guesses the languages from the texts with their tag blocks removed. Always fills both: 0 and
// -1 for an empty list; the translation stays -1 unless three or more lines carry both texts.
void detectLanguages(const QList<SubtitleDialog>& dialogs, int& originalLanguage,
                     int& translationLanguage);

// What was derived from a text the new line changed (ASS pieces, ruby) goes from the new line.
void dropStaleDerivedData(const SubtitleDialog& oldLine, SubtitleDialog& newLine);

// The two pieces of a line cut at `time`: the second starts a millisecond after the cut and
// carries no text.
QList<SubtitleDialog> splitLineAt(const SubtitleDialog& line, int time);

} // namespace SubCtx
