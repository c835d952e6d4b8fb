#include "formats/encoding.h"

#include <iconv.h>

namespace Encoding {

bool iconvConvert(const char* fromName, const char* toName, const char* input,
                  std::size_t inputLength, char* output, std::size_t& outputSize)
{
    const std::size_t capacity = outputSize;
    outputSize = 0;
    if (capacity == 0)
        return false;
    iconv_t converter = iconv_open(toName, fromName);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;

    char* in = const_cast<char*>(input);
    std::size_t inLeft = inputLength;
    char* out = output;
    std::size_t outLeft = capacity - 1;
    // A non-zero count means characters were replaced, which the caller could not undo.
    bool ok = iconv(converter, &in, &inLeft, &out, &outLeft) == 0;
    // Stateful sets end with a sequence that returns to the initial shift state.
    if (ok)
        ok = iconv(converter, nullptr, nullptr, &out, &outLeft) == 0;
    iconv_close(converter);
    if (!ok)
        return false;

    *out = '\0';
    outputSize = static_cast<std::size_t>(out - output);
    return true;
}

} // namespace Encoding
