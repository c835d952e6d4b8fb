// The override-tag parser: a block's tags written back as text must parse to the same tags, and a
// line rebuilt from its pieces must rebuild to itself.

#include "formats/assparser.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

// Unknown tags parse to empty objects, which the writers skip by design.
QJsonValue withoutUnknownTags(const QJsonValue& value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            *it = withoutUnknownTags(*it);
        return object;
    }
    if (!value.isArray())
        return value;
    QJsonArray kept;
    for (const QJsonValue& item : value.toArray()) {
        if (!(item.isObject() && item.toObject().isEmpty()))
            kept.append(withoutUnknownTags(item));
    }
    return kept;
}

QString compact(const QJsonArray& tags)
{
    return QString::fromUtf8(
        QJsonDocument(withoutUnknownTags(tags).toArray()).toJson(QJsonDocument::Compact));
}

void checkBlock(const QString& block)
{
    const QJsonArray tags = AssParser::parseTags(block);
    const QString text = AssParser::tagsToText(tags, QStringLiteral("tags"), 0);
    FuzzSupport::expectSame(compact(tags), compact(AssParser::parseTags(text)),
                            "written tags parse differently");
}

QString rebuilt(const QString& line)
{
    return AssParser::piecesToText(AssParser::parseTextPieces(line));
}

void checkLine(const QString& line)
{
    const QJsonArray segments = AssParser::parseText(line).value(QLatin1String("parsed")).toArray();
    AssParser::segmentsToStrings(segments);
    bool inText = false;
    AssParser::segmentAtPosition(segments, line.size() / 2, inText);
    const QString once = rebuilt(line);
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
