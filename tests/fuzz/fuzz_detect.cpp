// Format detection by a file's text, for every ending whose format the text decides. There is
// nothing to write back: run for crashes, hangs and undefined behaviour.

#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const QByteArray input = FuzzSupport::bytes(data, size);
    for (const char* name : {"input.xml", "input.txt", "input.stl", "input.sub"}) {
        const QString path = FuzzSupport::fileWith(QString::fromLatin1(name), input);
        std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::createForFile(path));
    }
    return 0;
}
