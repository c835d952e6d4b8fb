// ASS and SSA scripts: what is read, written and read again must agree.

#include "tests/fuzz/fuzzsupport.h"

#include <algorithm>

namespace {

constexpr int kAssFormat = 1;

// Event times are written in centiseconds, the format's own unit.
constexpr int kTimeUnitMs = 10;

// What the writer does not carry over by design: it always writes a V4+ script, times in
// centiseconds even when read with milliseconds, and only the tag mark in an event's name, never
// a speaker name read from a file (the mark itself is compared as the line's tags).
void forgetWhatIsNotWritten(SubCtx::SubtitleData& document)
{
    document.scriptInfo.remove(QStringLiteral("ScriptType"));
    for (SubCtx::SubtitleDialog& line : document.primaryPart.dialogs) {
        line.assFields.remove(QStringLiteral("Name"));
        line.start -= line.start % kTimeUnitMs;
        line.end -= line.end % kTimeUnitMs;
    }
}

// The writer turns SSA styles into V4+ ones, which read back with other fields.
bool hasSsaStyles(const SubCtx::SubtitleData& document)
{
    return std::any_of(document.styles.cbegin(), document.styles.cend(),
                       [](const SubCtx::SubtitleStyle& style) {
                           return style.contains(QStringLiteral("TertiaryColour"))
                                  || style.contains(QStringLiteral("AlphaLevel"));
                       });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    SubCtx::SubtitleData first;
    SubCtx::SubtitleData second;
    if (!FuzzSupport::readWrittenBack(kAssFormat, FuzzSupport::text(data, size), first, second))
        return 0;
    // An SSA script must settle once written as V4+.
    if (hasSsaStyles(first)
        && !FuzzSupport::readWrittenBack(kAssFormat, FuzzSupport::written(kAssFormat, first),
                                         first, second))
        return 0;
    forgetWhatIsNotWritten(first);
    forgetWhatIsNotWritten(second);
    FuzzSupport::expectSame(FuzzSupport::describe(first), FuzzSupport::describe(second),
                            "the written script reads back differently");
    return 0;
}
