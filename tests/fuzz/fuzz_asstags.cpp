// The override-tag parser: a block's tags written back as text, and a line rebuilt from its
// pieces, must write and rebuild to themselves.

#include "formats/assparser.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

QString rewritten(const QString& block)
{
    return AssParser::tagsToText(AssParser::parseTags(block), QStringLiteral("tags"), 0);
}

// Compared as text: unknown tags and spellings of the same tag (a bare "\clip" and "\clip()")
// become one written form, which must then stay as it is.
void checkBlock(const QString& block)
{
    const QString once = rewritten(block);
    FuzzSupport::expectSame(once, rewritten(once), "written tags rewrite differently");
}

QString rebuilt(const QString& line)
{
    return AssParser::piecesToText(AssParser::parseTextPieces(line));
}

// Written from its segments, the line is the same as rebuilt from its pieces.
void checkLine(const QString& line)
{
    const QJsonArray segments = AssParser::parseText(line).value(QLatin1String("parsed")).toArray();
    bool inText = false;
    AssParser::segmentAtPosition(segments, line.size() / 2, inText);
    const QString once = rebuilt(line);
    FuzzSupport::expectSame(once, AssParser::segmentsToStrings(segments).join(QString()),
                            "segments and pieces write the line differently");
    FuzzSupport::expectSame(once, rebuilt(once), "a rebuilt line rebuilds differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const QString input = FuzzSupport::text(data, size);
    checkBlock(input);
    checkLine(input);
    return 0;
}
