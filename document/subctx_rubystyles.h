#pragma once
// The derived styles that ruby and vertical lines are laid out with. They are kept beside the
// document's styles, keyed by the base style's name, and made only while some line needs them.

#include "document/subctx.h"

namespace SubCtx {

enum LayoutKind { LayoutVertical = 0, LayoutRuby = 1, LayoutVerticalRuby = 2 };

// Each stores the style derived from the named base style, replacing an older one; nothing
// happens when the document has no such base style.
void makeRubyStyle(const QString& baseName, SubtitleData& document);
void makeVerticalStyle(const QString& baseName, SubtitleData& document);
void makeVerticalRubyStyle(const QString& baseName, SubtitleData& document);
// Builds the derived style of that kind unless the document holds one already.
void ensureLayoutStyle(const QString& baseName, int kind, SubtitleData& document);
// Drops the derived style of that kind unless a line of the primary part still needs it.
void releaseLayoutStyle(const QString& baseName, int kind, SubtitleData& document);

} // namespace SubCtx
