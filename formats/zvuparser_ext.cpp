/*
 * Stores what a subtitle line carries beyond its plain text, namely ruby, vertical attributes,
 * laid out pieces and spelling marks, as XML, and reads it back. The line's finished layout
 * travels along: writing takes it from the shared layout cache if it still fits the line, and
 * reading puts it back there. That cache is global, keyed by the line's index and used under its
 * mutex. Before readSubExt runs, the dialog must have its index, its fields and its ruby and
 * vertical flags, since these decide what is read and what the cache entry is compared with later.
 */
#include "formats/zvuparser.h"

#include "formats/assrelocationoutput.h"

#include <QMutexLocker>

namespace {

// Pairs the key used in memory with the attribute name in the file. Both directions go through the
// same table, so a ruby attribute missing from it is not saved.
struct RubyAttribute {
    const char* key;
    const char* attribute;
};

const RubyAttribute kRubyAttributes[] = {
    {"ruby_fn", "fn"}, {"ruby_fs", "fs"},     {"ruby_fa", "an"},     {"ruby_fc", "fc"},
    {"ruby_fd", "fd"}, {"ruby_fshp", "fshp"}, {"ruby_fsvp", "fsvp"},
};

// Words of other types are dropped on writing. Reading does not filter and takes whatever type the
// file gives.
bool isStoredSpelling(const SubCtx::SpellWord& word)
{
    return word.type == 0 || word.type == 2 || word.type == 3;
}

ZvuXmlElement writeRubyList(const QMap<int, SubExtRubyItem>& items)
{
    ZvuXmlElement rubyList(QStringLiteral("rubyList"));
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        ZvuXmlElement& ruby = rubyList.appendChild(ZvuXmlElement(QStringLiteral("ruby"), it->text));
        // The id is the map key, not the item's own id field. readRubyList sets both from this
        // number.
        ruby.setAttribute(QStringLiteral("id"), QString::number(it.key()));
        for (const RubyAttribute& attribute : kRubyAttributes) {
            const auto value = it->attributes.constFind(QLatin1String(attribute.key));
            if (value != it->attributes.cend())
                ruby.setAttribute(QLatin1String(attribute.attribute), value->toString());
        }
    }
    return rubyList;
}

// Keys that make no element name are left out rather than spoil the file.
ZvuXmlElement writeVertAttr(const QVariantMap& vertAttr)
{
    ZvuXmlElement element(QStringLiteral("vertAttr"));
    for (auto it = vertAttr.cbegin(); it != vertAttr.cend(); ++it) {
        // The key becomes the element's name, so a key with a space in it, for example, cannot be
        // stored.
        if (ZvuXmlElement::isValidName(it.key()))
            element.appendChild(ZvuXmlElement(it.key(), it->toString()));
    }
    return element;
}

// Used for both the original and the translation, told apart by the name of the outer element.
// Each child is finished before its next sibling is appended, so no reference is used after its
// parent has grown.
ZvuXmlElement writePieces(const QString& name, const QList<SubCtx::AssPiece>& pieces)
{
    ZvuXmlElement element(name);
    for (const SubCtx::AssPiece& piece : pieces) {
        ZvuXmlElement& assPiece = element.appendChild(ZvuXmlElement(QStringLiteral("assPiece")));
        ZvuXmlElement& info = assPiece.appendChild(ZvuXmlElement(QStringLiteral("pieceInfo")));
        info.appendChild(ZvuXmlElement(QStringLiteral("compileTag"), piece.compileTag));
        info.appendChild(ZvuXmlElement(QStringLiteral("drawText"), piece.drawText));
        ZvuXmlElement& text = assPiece.appendChild(ZvuXmlElement(QStringLiteral("text")));
        for (const SubCtx::AssPieceItem& item : piece.items) {
            ZvuXmlElement& str = text.appendChild(ZvuXmlElement(QStringLiteral("str"), item.text));
            str.setAttribute(QStringLiteral("rubyId"), QString::number(item.rubyId));
            str.setAttribute(QStringLiteral("hori"),
                             item.hori ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    return element;
}

// The cached layout of the line, when it was made for the line as it is now.
bool matchingLayout(const SubCtx::SubtitleDialog& dialog, AssLayoutCacheEntry& layout)
{
    // Held until the return, so the entry cannot change between the comparison and the copy. The
    // caller gets its own copy and needs no lock.
    QMutexLocker lock(&AssRelocationOutput::layoutCacheMutex());
    const QMap<int, AssLayoutCacheEntry>& cache = AssRelocationOutput::layoutCache();
    const auto entry = cache.constFind(dialog.index);
    // An entry made before the ruby, the direction or the extra data changed is refused, and
    // layout is then left as it was.
    if (entry == cache.cend() || entry->hasRuby != dialog.hasRuby
        || entry->vertical != dialog.vertical || entry->ext != dialog.ext)
        return false;
    layout = entry.value();
    return true;
}

// The derived styles come once all lines are read; the digest counts those this line needs.
QByteArray readLayoutDigest(SubCtx::SubtitleData document, const SubCtx::SubtitleDialog& dialog)
{
    // The document was taken by value, so switching the styles for this line works on a copy and
    // the caller's document stays as it is. The switch must come before the digest, which is
    // computed from the switched styles.
    SubCtx::SubtitleDialog().switchLayoutStyles(dialog, document);
    return AssRelocationOutput::layoutDigest(document, dialog);
}

void readRubyList(const ZvuXmlElement& rubyList, SubExtRubyAttribute& ruby)
{
    // Works on a copy that starts with the items already there. An id found in the file replaces
    // the old item, the others stay, and setItems puts the result back.
    QMap<int, SubExtRubyItem> items = ruby.items();
    for (const ZvuXmlElement* element : rubyList.elementsByTagName(QStringLiteral("ruby"))) {
        SubExtRubyItem item;
        item.id = element->attribute(QStringLiteral("id")).toInt();
        item.text = element->text();
        for (const RubyAttribute& attribute : kRubyAttributes) {
            // An empty value is treated as absent, so an attribute that was written empty does not
            // come back.
            const QString value = element->attribute(QLatin1String(attribute.attribute));
            if (!value.isEmpty())
                item.attributes.insert(QLatin1String(attribute.key), value);
        }
        items.insert(item.id, item);
    }
    ruby.setItems(items);
}

// Appends to the list without clearing it, so reading twice into the same line would double its
// pieces. A piece without pieceInfo keeps its default tag and drawing.
void readPieces(const ZvuXmlElement& element, QList<SubCtx::AssPiece>& pieces)
{
    for (const ZvuXmlElement* assPiece : element.elementsByTagName(QStringLiteral("assPiece"))) {
        SubCtx::AssPiece piece;
        if (const ZvuXmlElement* info = assPiece->firstChildElement(QStringLiteral("pieceInfo"))) {
            if (const ZvuXmlElement* tag = info->firstChildElement(QStringLiteral("compileTag")))
                piece.compileTag = tag->text();
            if (const ZvuXmlElement* draw = info->firstChildElement(QStringLiteral("drawText")))
                piece.drawText = draw->text();
        }
        const ZvuXmlElement& text = assPiece->child(QStringLiteral("text"));
        for (const ZvuXmlElement* str : text.elementsByTagName(QStringLiteral("str"))) {
            SubCtx::AssPieceItem item;
            item.text = str->text();
            item.rubyId = str->attribute(QStringLiteral("rubyId")).toInt();
            // Just the number 1 counts as horizontal; text that is not a number parses as 0 and
            // gives false.
            item.hori = str->attribute(QStringLiteral("hori")).toInt() == 1;
            piece.items.append(item);
        }
        pieces.append(piece);
    }
}

// Appends as readPieces does, so the list should be empty beforehand.
void readSpellWords(const ZvuXmlElement& element, QList<SubCtx::SpellWord>& words)
{
    for (const ZvuXmlElement* w : element.elementsByTagName(QStringLiteral("w"))) {
        SubCtx::SpellWord word;
        word.from = w->attribute(QStringLiteral("from")).toInt();
        word.to = w->attribute(QStringLiteral("to")).toInt();
        word.type = w->attribute(QStringLiteral("type")).toInt();
        word.word = w->text();
        words.append(word);
    }
}

} // namespace

// Empty parts get no element, so a plain line without a fitting layout gives a subExt with no
// children.
ZvuXmlElement ZvuParser::writeSubExt(const SubCtx::SubtitleDialog& dialog)
{
    ZvuXmlElement subExt(QStringLiteral("subExt"));
    const SubCtx::SubExtData& ext = dialog.ext;
    if (!ext.ruby.items().isEmpty())
        subExt.appendChild(writeRubyList(ext.ruby.items()));
    if (!ext.vertAttr.isEmpty())
        subExt.appendChild(writeVertAttr(ext.vertAttr));
    if (!ext.originalPieces.isEmpty())
        subExt.appendChild(writePieces(QStringLiteral("origPiece"), ext.originalPieces));
    // Translation pieces are stored for vertical lines alone, the same condition under which
    // readSubExt takes them back.
    if (dialog.vertical && !ext.translationPieces.isEmpty())
        subExt.appendChild(writePieces(QStringLiteral("transPiece"), ext.translationPieces));
    AssLayoutCacheEntry layout;
    if (matchingLayout(dialog, layout) && !layout.text.isEmpty()) {
        ZvuXmlElement& cache =
            subExt.appendChild(ZvuXmlElement(QStringLiteral("assCache"), layout.text));
        // Six significant digits are kept, without trailing zeros: 1.3333333 is stored as
        // "1.33333" and 1.5 as "1.5".
        cache.setAttribute(QStringLiteral("par"), QString::number(layout.parFactor, 'g', 6));
    }
    return subExt;
}

void ZvuParser::readSubExt(const ZvuXmlElement& subExt, const SubCtx::SubtitleData& document,
                           SubCtx::SubtitleDialog& dialog)
{
    SubCtx::SubExtData& ext = dialog.ext;
    if (const ZvuXmlElement* rubyList = subExt.firstChildElement(QStringLiteral("rubyList")))
        readRubyList(*rubyList, ext.ruby);
    // The values come back as strings whatever type they had in the map: a number 3 returns as the
    // text "3".
    for (const ZvuXmlElement* entry : subExt.child(QStringLiteral("vertAttr")).childElements())
        ext.vertAttr.insert(entry->name(), entry->text());
    // Original pieces are needed for ruby as well as for vertical text; for other lines the
    // element is passed over.
    if (dialog.vertical || dialog.hasRuby)
        readPieces(subExt.child(QStringLiteral("origPiece")), ext.originalPieces);
    if (dialog.vertical)
        readPieces(subExt.child(QStringLiteral("transPiece")), ext.translationPieces);

    // Has to come last: the entry takes a copy of ext, and matchingLayout later compares that copy
    // with the line. Taken before the ruby and the pieces were read, it would not match and the
    // layout would be lost on the next save.
    if (const ZvuXmlElement* cache = subExt.firstChildElement(QStringLiteral("assCache"))) {
        AssLayoutCacheEntry entry;
        entry.hasRuby = dialog.hasRuby;
        entry.vertical = dialog.vertical;
        // The file does not say; the document's own pair is what the settings take on opening.
        entry.singleLanguage = document.languages.translationLanguage == -1;
        entry.parFactor = cache->attribute(QStringLiteral("par")).toDouble();
        entry.assFields = dialog.assFields;
        entry.ext = ext;
        entry.text = cache->text();
        entry.digest = readLayoutDigest(document, dialog);
        // Taken after the digest is ready, so the lock covers nothing but the insertion.
        QMutexLocker lock(&AssRelocationOutput::layoutCacheMutex());
        AssRelocationOutput::layoutCache().insert(dialog.index, entry);
    }
}

// The tests look at the whole list, not at the types. A list with no word of a stored type still
// gives an element, but an empty one.
ZvuXmlElement ZvuParser::writeSpelling(const SubCtx::SubtitleDialog& dialog)
{
    ZvuXmlElement spell(QStringLiteral("spell"));
    if (!dialog.ext.translationSpelling.isEmpty())
        spell.appendChild(
            writeSpellWords(QStringLiteral("translation"), dialog.ext.translationSpelling));
    if (!dialog.ext.originalSpelling.isEmpty())
        spell.appendChild(writeSpellWords(QStringLiteral("original"), dialog.ext.originalSpelling));
    return spell;
}

// The word is the element's text, and its range and type are attributes. readSpellWords relies on
// the same names.
ZvuXmlElement ZvuParser::writeSpellWords(const QString& name, const QList<SubCtx::SpellWord>& words)
{
    ZvuXmlElement element(name);
    for (const SubCtx::SpellWord& word : words) {
        if (!isStoredSpelling(word))
            continue;
        ZvuXmlElement& w = element.appendChild(ZvuXmlElement(QStringLiteral("w"), word.word));
        w.setAttribute(QStringLiteral("from"), QString::number(word.from));
        w.setAttribute(QStringLiteral("to"), QString::number(word.to));
        w.setAttribute(QStringLiteral("type"), QString::number(word.type));
    }
    return element;
}

// Each list is read on its own, and one without an element in the file stays as it is.
void ZvuParser::readSpelling(const ZvuXmlElement& spell, SubCtx::SubtitleDialog& dialog)
{
    if (const ZvuXmlElement* translation = spell.firstChildElement(QStringLiteral("translation")))
        readSpellWords(*translation, dialog.ext.translationSpelling);
    if (const ZvuXmlElement* original = spell.firstChildElement(QStringLiteral("original")))
        readSpellWords(*original, dialog.ext.originalSpelling);
}
