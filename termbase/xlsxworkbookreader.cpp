/*
 * Reads the cell texts of a workbook's first sheet into memory. An .xlsx file is a zip package of
 * XML parts: the workbook part names the sheet by a relationship id, the relations part turns that
 * id into a path, and the sheet's cells may point into a separate list of shared strings. `open`
 * follows that chain and stores each non-empty cell under its row and column; cellText then
 * answers from the stored cells without touching the file.
 */
#include "termbase/xlsxworkbookreader.h"

#include "core/zippackage.h"

#include <QLocale>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

// The relationship id of the first sheet the workbook lists.
QString firstSheetRelation(const QByteArray& workbook)
{
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("sheet"))
            continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            // The name is compared without its prefix, so the relationship id is found whatever
            // prefix the workbook uses, and sheetId does not match.
            if (attribute.name() == QLatin1String("id"))
                return attribute.value().toString();
        }
        // The search ends at the first sheet even if it has no id; a later sheet is not taken
        // instead.
        return {};
    }
    return {};
}

// The part a workbook relationship points to, as a path inside the package.
QString relationTarget(const QByteArray& relations, const QString& id)
{
    QXmlStreamReader xml(relations);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
            && xml.attributes().value(QLatin1String("Id")) == id) {
            const QString target = xml.attributes().value(QLatin1String("Target")).toString();
            // A leading slash means a path from the package root, otherwise it is relative to the
            // xl folder: "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" give the same
            // part.
            return target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                       : QStringLiteral("xl/") + target;
        }
    }
    return {};
}

// The text runs of the string item the reader stands on, up to its end; phonetic runs are no
// part of the text.
QString readStringItem(QXmlStreamReader& xml)
{
    QString text;
    // Counts the open elements around the text, such as a formatted run, so that their end is not
    // taken for the item's. The two calls below consume their own end tags and are not counted.
    // Runs holding "ab" and "c" give "abc".
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (depth == 0)
                break;
            --depth;
        } else if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                xml.skipCurrentElement();
            else if (xml.name() == QLatin1String("t"))
                text += xml.readElementText();
            else
                ++depth;
        }
    }
    return text;
}

QStringList readSharedStrings(const QByteArray& bytes)
{
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        // Cells refer to these strings by position, so an item without text must still add an
        // empty one.
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << readStringItem(xml);
    }
    return strings;
}

// "C7" to row 7 and column 3; false for a text that is no cell reference.
bool parseReference(const QStringRef& reference, int& row, int& column)
{
    const int maxColumn = 16384;
    const int maxRow = 1048576;
    int position = 0;
    int col = 0;
    for (; position < reference.size(); ++position) {
        const ushort c = reference.at(position).unicode();
        if (c < 'A' || c > 'Z')
            break;
        // Letters are digits of base 26 that start at 1: "AB12" gives 1, then 1 * 26 + 2 = 28, and
        // row 12. Testing the limit at each step also keeps a long text from overflowing.
        col = col * 26 + (c - 'A' + 1);
        if (col > maxColumn)
            return false;
    }
    const int letters = position;
    qint64 number = 0;
    for (; position < reference.size(); ++position) {
        const ushort c = reference.at(position).unicode();
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
        if (number > maxRow)
            return false;
    }
    // Refuses a text without letters, without digits or with row 0, such as "7", "C" and "C0".
    if (letters == 0 || position == letters || number < 1)
        return false;
    // Both results are set only here, so after a refusal the caller still has the position it
    // passed in.
    row = int(number);
    column = col;
    return true;
}

// Gives the shortest digits that stand for the same double: a stored "0.10000000000000001" becomes
// "0.1". A text that is no number, the empty one included, comes back unchanged.
QString numberText(const QString& stored)
{
    bool ok = false;
    const double value = stored.toDouble(&ok);
    return ok ? QString::number(value, 'g', QLocale::FloatingPointShortest) : stored;
}

} // namespace

bool XlsxWorkbookReader::open(const QString& path)
{
    // Cleared first, so a failed `open` leaves no cells of an earlier workbook behind.
    m_cells.clear();
    m_tooLarge = false;
    ZipPackage zip(path, kMaxPartSize);
    QByteArray workbook;
    QByteArray relations;
    QByteArray sheet;
    QByteArray sharedStrings;
    const auto readPart = [this, &zip](const QString& name, QByteArray& bytes) {
        const bool whole = zip.readPart(name, bytes);
        // Once one part was too large the flag stays set and each later read fails too, which lets
        // `open` test it after several reads.
        m_tooLarge = m_tooLarge || zip.partTooLarge();
        return whole && !m_tooLarge;
    };
    if (!readPart(QStringLiteral("xl/workbook.xml"), workbook))
        return false;
    // The result is not needed: without relations no path is found, and the next test returns
    // false.
    readPart(QStringLiteral("xl/_rels/workbook.xml.rels"), relations);
    const QString sheetPath = relationTarget(relations, firstSheetRelation(workbook));
    if (m_tooLarge || sheetPath.isEmpty() || !readPart(sheetPath, sheet))
        return false;
    // A workbook may have no shared strings, so a missing part is accepted and only one that is
    // too large stops the reading.
    if (!readPart(QStringLiteral("xl/sharedStrings.xml"), sharedStrings) && m_tooLarge)
        return false;
    const QStringList shared = readSharedStrings(sharedStrings);

    QXmlStreamReader xml(sheet);
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int number = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // The row number is optional in the format; a row without one follows the row before
            // it.
            row = ok && number > 0 ? number : row + 1;
            column = 0;
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            int cellRow = row;
            int cellColumn = column + 1;
            // A cell without a usable reference lies right of the previous one: after "B2" it is
            // column 3 of the current row.
            if (attributes.hasAttribute(QLatin1String("r")))
                parseReference(attributes.value(QLatin1String("r")), cellRow, cellColumn);
            column = cellColumn;
            const QString type = attributes.value(QLatin1String("t")).toString();
            QString value;
            QString inlineText;
            // Each child must be consumed whole, or the loop would not end at the cell's own end
            // tag. A formula is skipped, so its cell gives the stored result.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v"))
                    value = xml.readElementText();
                else if (xml.name() == QLatin1String("is"))
                    inlineText = readStringItem(xml);
                else
                    xml.skipCurrentElement();
            }
            QString text;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                // An index outside the list gives an empty text.
                text = ok ? shared.value(index) : QString();
            } else if (type == QLatin1String("inlineStr")) {
                text = inlineText;
            } else if (type == QLatin1String("b")) {
                text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (type == QLatin1String("str") || type == QLatin1String("e")
                       || type == QLatin1String("d")) {
                text = value;
            } else {
                // Cells with no type or any other type count as numbers.
                text = numberText(value);
            }
            // Empty texts are not stored, since cellText returns the same empty string for a cell
            // it does not find.
            if (!text.isEmpty())
                m_cells.insert(key(cellRow, cellColumn), text);
        }
    }
    // A sheet that breaks off gives no cells at all, so a caller cannot take its first part for
    // the whole.
    if (xml.hasError()) {
        m_cells.clear();
        return false;
    }
    return true;
}

QString XlsxWorkbookReader::cellText(int row, int column) const
{
    return m_cells.value(key(row, column));
}
