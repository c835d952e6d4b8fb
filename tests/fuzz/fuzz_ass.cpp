// ASS and SSA scripts: what is read, written and read again must agree.

#include "tests/fuzz/fuzzsupport.h"

namespace {

constexpr int kAssFormat = 1;

// The writer keeps only the tag mark in an event's name, never a speaker name read from a file;
// the mark itself is compared as the line's tags.
void forgetNames(SubCtx::SubtitleData& document)
{
    for (SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
        line.assFields.remove(QStringLiteral("Name"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    SubCtx::SubtitleData first;
    SubCtx::SubtitleData second;
    if (!FuzzSupport::readWrittenBack(kAssFormat, FuzzSupport::text(data, size), first, second))
        return 0;
    forgetNames(first);
    forgetNames(second);
    FuzzSupport::expectSame(FuzzSupport::describe(first), FuzzSupport::describe(second),
                            "the written script reads back differently");
    return 0;
}
