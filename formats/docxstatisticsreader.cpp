/*
 * Fills one set of statistics from two sources: the counts stored in docProps/app.xml are copied,
 * while the East Asian characters are counted from the text of the body and notes. All parts pass
 * through one buffer, so each is evaluated before the next is loaded. A missing part does not stop
 * the reading of the others.
 */
#include "formats/docxstatisticsreader.h"

#include "core/zippackage.h"

#include <QXmlStreamReader>

#include <initializer_list>
#include <utility>

namespace {

// Takes a single UTF-16 unit. Both ends of a block belong to it: 0xFF00 counts, while 0x3000, the
// ideographic space, lies in no block.
bool isEastAsian(ushort unit)
{
    static const std::initializer_list<std::pair<ushort, ushort>> blocks = {
        {0x3040, 0x309F}, // Hiragana
        {0x30A0, 0x30FF}, // Katakana
        {0x3400, 0x4DBF}, // CJK Unified Ideographs Extension A
        {0x4E00, 0x9FFF}, // CJK Unified Ideographs
        {0xAC00, 0xD7AF}, // Hangul Syllables
        {0xF900, 0xFAFF}, // CJK Compatibility Ideographs
        {0xFF00, 0xFFEF}, // Halfwidth and Fullwidth Forms
    };
    for (const auto& block : blocks)
        if (unit >= block.first && unit <= block.second)
            return true;
    return false;
}

// The text of the runs ("t" elements) of a document part.
QString runText(const QByteArray& part)
{
    QString text;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        // name() leaves out the namespace prefix, so "w:t" matches too. readElementText stops at
        // the run's end tag, and the loop goes on from there.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return text;
}

// The stored counts; elements are matched by local name, the part carries a default namespace.
bool readStoredCounts(const QByteArray& app, DocumentStatistics& statistics)
{
    const std::initializer_list<std::pair<const char*, int*>> fields = {
        {"Pages", &statistics.pages},
        {"Words", &statistics.words},
        {"CharactersWithSpaces", &statistics.charsWithSpaces},
        {"Characters", &statistics.charsWithoutSpaces},
        {"Paragraphs", &statistics.paragraphs},
        {"Lines", &statistics.lines},
    };
    int found = 0;
    QXmlStreamReader xml(app);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const auto& field : fields) {
            if (xml.name() != QLatin1String(field.first))
                continue;
            bool ok = false;
            // A nested element makes readElementText raise a reader error, which ends the outer
            // loop and makes the result false.
            const int value = xml.readElementText().trimmed().toInt(&ok);
            *field.second = ok ? value : 0;
            found += ok ? 1 : 0;
            break;
        }
    }
    // With five readable counts out of six the result is false, yet the five stay in the
    // statistics.
    return found == int(fields.size()) && !xml.hasError();
}

} // namespace

bool DocxStatisticsReader::read(const QString& path, DocumentStatistics& statistics)
{
    statistics = {};
    ZipPackage package(path);
    if (!package.isOpen())
        return false;
    QByteArray part;
    bool complete = package.readPart(QStringLiteral("docProps/app.xml"), part) && readStoredCounts(part, statistics);
    // Read whatever became of the stored counts, so that the East Asian count does not depend on
    // them.
    const bool body = package.readPart(QStringLiteral("word/document.xml"), part);
    complete = complete && body;
    if (body)
        statistics.asianChars += eastAsianCharacters(runText(part));
    // Notes are optional parts.
    for (const QString& notes : {QStringLiteral("word/footnotes.xml"), QStringLiteral("word/endnotes.xml")})
        if (package.readPart(notes, part))
            statistics.asianChars += eastAsianCharacters(runText(part));
    return complete;
}

int DocxStatisticsReader::eastAsianCharacters(const QString& text)
{
    int count = 0;
    for (const QChar character : text)
        count += isEastAsian(character.unicode()) ? 1 : 0;
    return count;
}
