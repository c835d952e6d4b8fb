#pragma once
// Text in named character sets.

#include <cstddef>

namespace Encoding {

// One iconv conversion of `input` between two character sets named as iconv knows them.
// `outputSize` is the capacity of `output` on entry and the number of bytes written on return
// (a zero byte follows them, so the capacity must leave room for it). False when iconv does not
// know a name, the output does not fit, or any character could not be converted reversibly;
// `outputSize` is then 0.
bool iconvConvert(const char* fromName, const char* toName, const char* input,
                  std::size_t inputLength, char* output, std::size_t& outputSize);

} // namespace Encoding
