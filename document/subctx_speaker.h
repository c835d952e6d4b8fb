#pragma once
// The speaker name a text writer puts in front of a line.

#include "document/subctx.h"

#include <QString>

namespace SubCtx {

// Nothing for a line without a character or for mode 0; 1: the character, 2: its voice actor,
// 3: both as "[character]actor", each followed by ":".
QString speakerPrefix(const SubtitleData& document, const SubtitleDialog& dialog, int speakerMode);

} // namespace SubCtx
