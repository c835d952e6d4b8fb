// The ".zvuml" project file: what is read, written and read again must write the same file. The
// file carries more than the shared description covers, and the writer fills in defaults (the
// SRT display options) that a file without them reads as empty, so the written files compare.

#include "tests/fuzz/fuzzsupport.h"

namespace {

constexpr int kProjectFormat = 6;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    SubCtx::SubtitleData first;
    SubCtx::SubtitleData second;
    if (!FuzzSupport::readWrittenBack(kProjectFormat, FuzzSupport::text(data, size), first,
                                      second))
        return 0;
    FuzzSupport::expectSame(FuzzSupport::written(kProjectFormat, first),
                            FuzzSupport::written(kProjectFormat, second),
                            "the project reads back into a document that writes differently");
    return 0;
}
