// TTML files: what is read, written and read again must agree.

#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    FuzzSupport::checkReadWriteRead(3, FuzzSupport::text(data, size));
    return 0;
}
