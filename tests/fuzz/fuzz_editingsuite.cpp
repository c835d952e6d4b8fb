// The editing-suite readers: FCPXML, XMEML sequences and EDIUS title documents. Each text is
// read by all three; there is nothing to compare, so run for crashes, hangs and undefined
// behaviour.

#include "formats/v5xmemlparser.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const QString input = FuzzSupport::text(data, size);
    for (const int format : {11, 15}) {
        SubCtx::SubtitleData document;
        FuzzSupport::parserFor(format, FuzzSupport::kEnglishChinese)->parse(input, document);
    }
    QString title;
    V5XmemlParser::readTitleDocumentText(input, title);
    return 0;
}
