#pragma once
// Quick looks at the ASS override blocks inside a line's text: plain scans and fixed patterns,
// no full tag parsing. Every function works on any single text; none of them fails.

#include "document/subctx.h"

class QRegularExpression;

namespace SubCtx {

// Splits the tag blocks at the very start of a text (with the line feeds right after them) from
// the rest. False, out-parameters untouched, for a text of three characters or fewer; a leading
// block that is never closed gives empty tags and the whole text as the rest.
bool splitLeadingTags(const QString& text, QString& tags, QString& rest);
// The run of adjacent brace blocks at the start of a text, backslash or not; empty when the text
// does not open with "{" or its first block is never closed.
QString leadingTagBlocks(const QString& text);
// The value between a three-character prefix at the start of the text and the first terminator
// after it; prefix, value and terminator are then cut from the text. Empty, text untouched, when
// the text (longer than four characters) does not start with the prefix or has no terminator.
QString takeTagValue(QString& text, const QString& prefix, const QString& terminator);
// As takeTagValue, but gives up when the stop character comes before any terminator.
QString takeTagValueUntil(QString& text, const QString& prefix, const QString& terminator,
                          const QString& stop);
// The style name of the first "\r" reset tag of the text; empty when there is none.
QString resetStyleName(const QString& text);
// An empty name removes the reset tag from the leading tags, another name renames every reset
// tag of the text, and a text without one gets "{\r" + name + "}" in front.
void replaceResetStyle(QString& text, const QString& newName);
// Every "{\...}" block becomes the replacement; plain brace comments stay.
void replaceAssTags(QString& text, const QString& replacement);
// SubtitleDialog::removeAssTags on every line.
void removeTagsFromDialogs(QList<SubtitleDialog>& dialogs);

// QRegularExpression finds nothing in a text that holds a lone surrogate. This copy has U+FFFD in
// their place and every other unit as it was, so match positions in it hold for the text itself.
QString matchableText(const QString& text);
// Every match of the pattern becomes the replacement, taken literally; lone surrogates stay.
void replaceMatches(QString& text, const QRegularExpression& pattern, const QString& replacement);

} // namespace SubCtx
