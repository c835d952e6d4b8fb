// Character-set guessing and decoding of file bytes, and the broadcast re-encoding. There is no
// writer to compare with: run for crashes, hangs and undefined behaviour, with decoded text
// holding no lone surrogate and the output limits of the fixed-size conversions held.

#include "document/subctx_overridetags.h"
#include "formats/codecconverter.h"
#include "formats/encoding.h"
#include "tests/fuzz/fuzzsupport.h"

#include <vector>

namespace {

// Small enough that long inputs meet the limit.
constexpr int kOutputCapacity = 64;

// Every later step, from matching patterns to writing UTF-8, expects whole characters.
void expectWholeCharacters(const QString& text, const char* what)
{
    FuzzSupport::expectSame(text, SubCtx::matchableText(text), what);
}

void decodeAs(const QByteArray& input, const QByteArray& name)
{
    QString text;
    if (Encoding::decode(input, name, text))
        expectWholeCharacters(text, "decoding left a lone surrogate");
}

void convertBounded(const QByteArray& input, const char* from, const char* to)
{
    const CodecConverter converter(from, to);
    converter.convert(input.toStdString());
    std::vector<char> output(kOutputCapacity + 1, '\x7f');
    const int written = converter.convert(input.constData(), input.size(), output.data(),
                                          kOutputCapacity);
    if (written < 0 || written > kOutputCapacity || output[kOutputCapacity] != '\x7f')
        FuzzSupport::fail("a conversion wrote past its capacity", QString::number(written),
                          QString::number(kOutputCapacity));
}

void iconvBounded(const QByteArray& input)
{
    std::vector<char> output(kOutputCapacity + 1);
    std::size_t size = output.size();
    if (Encoding::iconvConvert("UTF-8", "UTF-16LE", input.constData(), input.size(), output.data(),
                               size)
        && size >= output.size())
        FuzzSupport::fail("iconv left no room for the zero byte", QString::number(size),
                          QString::number(output.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const QByteArray input = FuzzSupport::bytes(data, size);
    QString text;
    Encoding::decodeAuto(input, text);
    expectWholeCharacters(text, "the guessed decoding left a lone surrogate");
    Encoding::sniffGb18030(input.constData(), input.size());
    for (const char* name : {"UTF-8", "UTF-16LE", "GB18030", "Big5", "Shift-JIS", "EUC-KR",
                             "windows-1250", "windows-1252"})
        decodeAs(input, name);
    convertBounded(input, "windows-1252", "UTF-8");
    convertBounded(input, "UTF-8", "ISO-6937-2");
    iconvBounded(input);
    return 0;
}
