#pragma once
// The display options of SRT subtitles ("sub-font", "sub-color" ...) in ASS terms, for burning
// them into a video.

#include "document/subctx.h"

namespace SubCtx {

// ":force_style=..." for the options of the subtitles filter, empty for an empty map. Values
// are escaped for the single-quoted options text the callers put it in.
QString forceStyleArgument(const QVariantMap& options);

} // namespace SubCtx
