// EBU STL files: what is read, written and read again has the same lines and times.

#include "formats/ebu3264parser.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

QString linesOf(const SubCtx::SubtitleData& document)
{
    QString lines;
    for (const SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
        lines += QStringLiteral("%1 %2 %3\n").arg(line.start).arg(line.end).arg(line.ext.original);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const QByteArray input = FuzzSupport::bytes(data, size);
    SubCtx::SubtitleData first;
    if (!Ebu3264Parser().read(input, first))
        return 0;
    // The file's own frame rate and character table, so it is written as it was read; a rate
    // the writer has no code for cannot be written again frame for frame.
    Ebu3264Options options;
    const int rate = input.mid(6, 2).toInt();
    if (rate != 24 && rate != 25 && rate != 30 && rate > 0)
        return 0;
    options.tvStandard = rate == 30 ? 5 : rate == 24 ? 1 : 2;
    const QByteArray table = input.mid(12, 2);
    if (table.size() == 2 && table.at(0) == '0' && table.at(1) >= '1' && table.at(1) <= '4')
        options.codePage = table.at(1) - '0';
    Ebu3264Parser writer;
    writer.setOptions(options);
    QByteArray written;
    writer.write(first, written, 0);
    SubCtx::SubtitleData second;
    if (!Ebu3264Parser().read(written, second))
        FuzzSupport::fail("the written file does not read back", linesOf(first), QString());
    FuzzSupport::expectSame(linesOf(first), linesOf(second),
                            "the written file reads back differently");
    return 0;
}
