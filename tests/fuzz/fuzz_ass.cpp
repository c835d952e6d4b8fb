// ASS and SSA scripts: what is read, written and read again must agree.

#include "tests/fuzz/fuzzsupport.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    SubCtx::SubtitleData first;
    SubCtx::SubtitleData second;
    if (!FuzzSupport::readWrittenBack(kAssFormat, FuzzSupport::text(data, size), first, second))
        return 0;
    forgetWhatIsNotWritten(first);
    forgetWhatIsNotWritten(second);
    FuzzSupport::expectSame(FuzzSupport::describe(first), FuzzSupport::describe(second),
                            "the written script reads back differently");
    return 0;
}
