// The .docx statistics reader: any bytes are read without a crash, a hang or a leak.

#include "formats/docxstatisticsreader.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const QString path =
        FuzzSupport::fileWith(QStringLiteral("input.docx"), FuzzSupport::bytes(data, size));
    DocumentStatistics statistics;
    DocxStatisticsReader::read(path, statistics);
    return 0;
}
