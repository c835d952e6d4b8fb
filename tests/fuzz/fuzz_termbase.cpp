// Term base files (TBX, XLSX and text), the first byte choosing the type: what is read, written
// and read again holds the same number of terms.

#include "termbase/termbaseparserbase.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

const char* const kSuffixes[] = {".tbx", ".xlsx", ".txt"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::ensureApplication();
    const int type = data[0] % 3;
    const QString suffix = QString::fromLatin1(kSuffixes[type]);
    const QString input =
        FuzzSupport::fileWith(QStringLiteral("input") + suffix, FuzzSupport::bytes(data + 1, size - 1));
    TBCtx::TermBase first;
    if (!TermBaseParserBase::create(type)->read(input, first))
        return 0;
    const QString output = Common::tempPath() + QStringLiteral("/written") + suffix;
    const std::unique_ptr<TermBaseParserBase> writer = TermBaseParserBase::create(type);
    writer->write(first, output);
    if (!writer->lastWriteOk())
        FuzzSupport::fail("the terms could not be written", QString(), QString());
    TBCtx::TermBase second;
    if (!TermBaseParserBase::create(type)->read(output, second))
        FuzzSupport::fail("the written file does not read back", QString(), QString());
    FuzzSupport::expectSame(QString::number(first.terms().size()),
                            QString::number(second.terms().size()),
                            "the written file holds another number of terms");
    return 0;
}
