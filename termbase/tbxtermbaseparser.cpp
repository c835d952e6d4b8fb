/*
 * Turns TBX documents into term bases and back. Reading loads the whole document into a DOM, takes
 * the original language from the root and then adds one term for each child element of the body.
 * Writing goes the other way through a template: it is streamed into a memory buffer, the entries
 * are put in just before the body closes, and only a complete buffer is handed to the disk. Both
 * directions share one table of language codes, which the constructor turns into two lookups.
 */
#include "termbase/tbxtermbaseparser.h"

#include "core/common_files.h"
#include "formats/encoding.h"
#include "formats/xmlcharacters.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

struct LanguageCodes {
    int language;
    QStringList codes; // the first is the one written
};

// Built at the first call and then shared. Several codes may read as one language, but one is
// written: "zh", "cn" and "ch" all read as 16, and 16 is written as "zh". A code must stand in one
// row only, or the later row would take it over.
const QList<LanguageCodes>& codeTable()
{
    static const QList<LanguageCodes> table = {
        {-1, {QString()}}, {0, {"en"}},   {16, {"zh", "cn", "ch"}},
        {8, {"ja"}},       {54, {"ar"}},  {27, {"bg"}},
        {17, {"cs"}},      {1, {"da"}},   {5, {"de"}},
        {18, {"el"}},      {14, {"es"}},  {24, {"et"}},
        {3, {"fi"}},       {4, {"fr"}},   {23, {"hu"}},
        {7, {"it"}},       {9, {"ko"}},   {2, {"nl"}},
        {11, {"pl"}},      {12, {"pt"}},  {22, {"ro"}},
        {13, {"ru"}},      {63, {"sl"}},  {15, {"sv"}},
        {53, {"th"}},      {66, {"vi"}},  {35, {"hi"}},
        {40, {"ms"}},      {34, {"uk"}},  {38, {"id"}},
        {96, {"mn"}},      {105, {"bo"}}, {617, {"ug"}},
        {33, {"tr"}},      {50, {"ur"}},
    };
    return table;
}

const QString kXmlLang = QStringLiteral("xml:lang");

// Qt gives a null element for a missing child and for any child of a null element, so a document
// lacking any step of this path ends in a null body, which `read` tests for.
QDomElement bodyOf(const QDomDocument& document)
{
    return document.documentElement()
        .firstChildElement(QStringLiteral("text"))
        .firstChildElement(QStringLiteral("body"));
}

// Checks the same six texts that writeEntries writes; a field added there belongs here too, or its
// losses would go uncounted.
bool holdsForbidden(const TBCtx::Term& term)
{
    for (const QString* text : {&term.originalText, &term.translateText, &term.category,
                                &term.remark, &term.reference, &term.objection}) {
        if (XmlCharacters::firstForbidden(*text) >= 0)
            return true;
    }
    return false;
}

// Only the characters XML 1.0 can hold: a file holding another would not open again.
void writeTextElement(QXmlStreamWriter& writer, const QString& name, const QString& text)
{
    writer.writeTextElement(name, XmlCharacters::kept(text));
}

void writeLangSet(QXmlStreamWriter& writer, const QString& code, const QString& text)
{
    writer.writeStartElement(QStringLiteral("langSet"));
    writer.writeAttribute(kXmlLang, code);
    writer.writeStartElement(QStringLiteral("tig"));
    writeTextElement(writer, QStringLiteral("term"), text);
    writer.writeEndElement();
    writer.writeEndElement();
}

} // namespace

TbxTermBaseParser::TbxTermBaseParser()
{
    for (const LanguageCodes& row : codeTable()) {
        m_codeOfLanguage.insert(row.language, row.codes.first());
        for (const QString& code : row.codes)
            m_languageOfCode.insert(code, row.language);
    }
}

QString TbxTermBaseParser::codeOfLanguage(int language) const
{
    return m_codeOfLanguage.value(language);
}

int TbxTermBaseParser::languageOfCode(const QString& code) const
{
    return m_languageOfCode.value(code, -1);
}

bool TbxTermBaseParser::read(const QString& path, TBCtx::TermBase& base)
{
    QString text;
    Encoding::readFileAuto(path, text);
    // Qt's DOM loads no external entities. What a malformed file had before its fault is not
    // taken: the file reads as one without a body.
    QDomDocument document;
    if (!document.setContent(text))
        document = QDomDocument();
    const QDomElement root = document.documentElement();
    const QString sourceCode = root.attribute(kXmlLang).toLower();
    // Set before the body is looked for, so a read that returns false has still replaced the
    // base's original language.
    base.originalLanguage = languageOfCode(sourceCode);
    const QDomElement body = bodyOf(document);
    if (body.isNull())
        return false;

    bool translationLanguageSet = false;
    for (QDomElement entry = body.firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement()) {
        TBCtx::Term term;
        for (QDomElement field = entry.firstChildElement(); !field.isNull();
             field = field.nextSiblingElement()) {
            const QString tag = field.tagName();
            if (tag == QLatin1String("langSet")) {
                // Codes are compared in lower case because the writer puts them in lower case on
                // the root and in upper case on the language sets: "zh" there and "ZH" here must
                // match.
                const QString code = field.attribute(kXmlLang).toLower();
                const QString value = field.firstChildElement(QStringLiteral("tig"))
                                          .firstChildElement(QStringLiteral("term"))
                                          .text();
                if (code == sourceCode) {
                    term.originalText = value;
                } else {
                    term.translateText = value;
                    // The first language set that differs from the root's decides the translation
                    // language for the whole base. Later ones still give their text, whatever
                    // their code, and within one entry the last of them wins.
                    if (!translationLanguageSet) {
                        base.translationLanguage = languageOfCode(code);
                        translationLanguageSet = true;
                    }
                }
            } else if (tag == QLatin1String("category")) {
                term.category = field.text();
            } else if (tag == QLatin1String("remark")) {
                term.remark = field.text();
            } else if (tag == QLatin1String("reference")) {
                term.reference = field.text();
            } else if (tag == QLatin1String("objection")) {
                term.objection = field.text();
            }
        }
        // The entry's own id attribute is not read, so it has no say in the id under which the
        // term is stored.
        base.addTerm(term);
    }
    return true;
}

void TbxTermBaseParser::write(const TBCtx::TermBase& base, const QString& path)
{
    // Failure is assumed first, so each early return below reports it without further work, and no
    // note of an earlier call survives.
    setLastWriteOk(false);
    setLastNote({});
    QByteArray document;
    // The document is complete in memory before the path is touched; a template that cannot be
    // filled leaves the existing file alone.
    if (!fillTemplate(base, document))
        return;
    if (!Common::writeFile(path, document)) {
        setLastNote(Common::diskFullNote());
        return;
    }
    setLastWriteOk(true);
    const QList<TBCtx::Term> terms = base.terms();
    // Counts terms, not fields: a term with forbidden characters in both its remark and its
    // category counts once. The note is set only after the file was written, since it speaks of a
    // finished save.
    const int changed = int(std::count_if(terms.cbegin(), terms.cend(), holdsForbidden));
    if (changed > 0)
        setLastNote(QCoreApplication::translate(
                        "TbxTermBaseParser",
                        "Terms changed by the save: %1. They held control characters a TBX file "
                        "cannot hold, which were left out.")
                        .arg(changed));
}

// The template copied element by element, the root's language added and the entries put into
// its body. A stream copy keeps the template's attribute order, so the file is the same every
// time; a DOM would write attributes in hash order.
bool TbxTermBaseParser::fillTemplate(const TBCtx::TermBase& base, QByteArray& document) const
{
    QXmlStreamReader reader(Common::readTextFile(QStringLiteral(":/tbx/template.tbx")));
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    // Written by hand because the loop below copies elements and text only; the template's own
    // declaration and its comments fall into the default case and are dropped.
    buffer.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    const QString originalCode = codeOfLanguage(base.originalLanguage);
    const QString translationCode = codeOfLanguage(base.translationLanguage);
    // The whole path is compared rather than the name alone, so an element called body at another
    // depth is not filled.
    const QStringList bodyPath{QStringLiteral("martif"), QStringLiteral("text"),
                               QStringLiteral("body")};
    QStringList open;
    bool bodyFilled = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            writer.writeStartElement(reader.name().toString());
            writer.writeAttributes(reader.attributes());
            // No element is open yet only at the root, which is therefore the one that gets the
            // language. `read` takes it from there.
            if (open.isEmpty())
                writer.writeAttribute(kXmlLang, originalCode.toLower());
            open << reader.name().toString();
            break;
        case QXmlStreamReader::EndElement:
            // At the body's end tag the writer still has the body open, so the entries land inside
            // it, after anything the template already holds there. The test must come before
            // removeLast, while the path still ends in the body.
            if (open == bodyPath && !bodyFilled) {
                writeEntries(writer, base, originalCode.toUpper(), translationCode.toUpper());
                bodyFilled = true;
            }
            writer.writeEndElement();
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            // The template's indentation is left out because the writer makes its own; copying
            // both would double the line breaks.
            if (!reader.isWhitespace())
                writer.writeCharacters(reader.text().toString());
            break;
        default:
            break;
        }
    }
    writer.writeEndDocument();
    // A template that breaks off or has no body at the expected path counts as a failure, so a
    // file without its entries is never written.
    return !reader.hasError() && bodyFilled;
}

void TbxTermBaseParser::writeEntries(QXmlStreamWriter& writer, const TBCtx::TermBase& base,
                                     const QString& originalCode, const QString& translationCode)
{
    int index = 0;
    for (const TBCtx::Term& term : base.terms()) {
        writer.writeStartElement(QStringLiteral("termEntry"));
        // The ids are i1, i2 and so on in the base's order, numbered afresh at each write and
        // unrelated to the terms' own ids.
        writer.writeAttribute(QStringLiteral("id"), QStringLiteral("i%1").arg(++index));
        writeLangSet(writer, originalCode, term.originalText);
        writeLangSet(writer, translationCode, term.translateText);
        writeTextElement(writer, QStringLiteral("category"), term.category);
        writeTextElement(writer, QStringLiteral("remark"), term.remark);
        writeTextElement(writer, QStringLiteral("reference"), term.reference);
        writeTextElement(writer, QStringLiteral("objection"), term.objection);
        writer.writeEndElement();
    }
}
