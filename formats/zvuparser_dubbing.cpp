/*
 * Turns the dubbing part of a subtitle document into XML elements and back. A line's synthetic and
 * clone records, with its dictionary ids, go out through writeDubData and come back either from a
 * finished element tree or straight from a stream reader. Both ways in share one attribute reader
 * driven by tables, so they give an absent attribute the same value. The voice characters, their
 * sample slices and the pronouncing dictionaries belong to the whole document. Characters have to
 * be read before slices, because slices are attached to characters already present and reading
 * characters replaces the whole set.
 */
#include "formats/zvuparser.h"

#include "formats/plainnumber.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Fixed notation keeps the given number of decimals and never uses an exponent: with 2 decimals, 1
// becomes "1.00" and 1.234 becomes "1.23". Digits beyond that are lost on a round trip.
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// A lang of -1 marks a synthetic record that holds nothing. The test decides both whether
// writeDubData writes the record and whether keepsDubData asks for a dub element at all.
bool keepsSynthetic(const SubCtx::DubData& record)
{
    return record.lang != -1;
}

// A clone record also counts when its lang is still -1, as long as it has a voice id.
bool keepsClone(const SubCtx::DubData& record)
{
    return record.lang != -1 || !record.voiceId.isEmpty();
}

// Builds the element for one record, with the line's text as content. The attribute names are
// spelled out here and again in the tables that readRecord uses, so a name changed in one place
// has to change in the other, or the value reads back as absent.
ZvuXmlElement writeRecord(const QString& name, const SubCtx::DubData& record, bool clone)
{
    ZvuXmlElement element(name, record.text);
    element.setAttribute(QStringLiteral("lang"), QString::number(record.lang));
    if (clone) {
        element.setAttribute(QStringLiteral("voice-id"), record.voiceId);
        // styleCode serves both kinds of record: a clone stores its MD5 there, a synthetic record
        // its style.
        element.setAttribute(QStringLiteral("updateMd5"), record.styleCode);
    } else {
        element.setAttribute(QStringLiteral("lang-code"), record.langCode);
        element.setAttribute(QStringLiteral("voice-code"), record.voiceCode);
        element.setAttribute(QStringLiteral("style-code"), record.styleCode);
    }
    // At a scale of 1.0 or less these three attributes are left out, and the reader then fills in
    // 1.0, 1000 and 0.
    if (record.videoScale > 1.0) {
        element.setAttribute(QStringLiteral("video-scale"), fixed(record.videoScale, 5));
        element.setAttribute(QStringLiteral("scale-linespace"),
                             QString::number(record.scaleLinespace));
        element.setAttribute(QStringLiteral("scale-offset"), QString::number(record.scaleOffset));
    }
    // A line the dubbing moved keeps where it stood before, stretched or not.
    if (record.videoScale > 1.0 || record.oldFrom != -1) {
        // A stretched line that was not moved, say scale 1.25 with oldFrom at -1, writes old-from
        // as "-1", which is the same value the reader gives when the attribute is absent.
        element.setAttribute(QStringLiteral("old-from"), QString::number(record.oldFrom));
        element.setAttribute(QStringLiteral("old-to"), QString::number(record.oldTo));
    }
    element.setAttribute(QStringLiteral("speed"), fixed(record.speed, 2));
    element.setAttribute(QStringLiteral("volume"), fixed(record.volume, 2));
    element.setAttribute(QStringLiteral("pitch"), fixed(record.pitch, 2));
    element.setAttribute(QStringLiteral("similarity"), fixed(record.similarity, 2));
    element.setAttribute(QStringLiteral("stability"), fixed(record.stability, 2));
    element.setAttribute(QStringLiteral("status"), QString::number(record.status));
    element.setAttribute(QStringLiteral("duration"), QString::number(record.duration));
    return element;
}

// Where a record keeps an attribute, and what an absent one leaves there.
struct TextAttribute {
    const char* name;
    QString SubCtx::DubData::*member;
};
struct IntegerAttribute {
    const char* name;
    int SubCtx::DubData::*member;
    int absent;
};
struct RealAttribute {
    const char* name;
    double SubCtx::DubData::*member;
    double absent;
};

// A clone record has a voice id and the MD5 of its reference, a synthetic one the language and
// voice codes and a style.
const TextAttribute kCloneTexts[] = {{"voice-id", &SubCtx::DubData::voiceId},
                                     {"updateMd5", &SubCtx::DubData::styleCode}};
const TextAttribute kSyntheticTexts[] = {{"lang-code", &SubCtx::DubData::langCode},
                                         {"voice-code", &SubCtx::DubData::voiceCode},
                                         {"style-code", &SubCtx::DubData::styleCode}};
// Shared by both kinds of record. An absent lang gives 0 and not -1, so a record that was read
// from an element without lang still counts as kept and is written again.
const IntegerAttribute kIntegers[] = {
    {"lang", &SubCtx::DubData::lang, 0},
    {"scale-linespace", &SubCtx::DubData::scaleLinespace, 1000},
    {"scale-offset", &SubCtx::DubData::scaleOffset, 0},
    {"old-from", &SubCtx::DubData::oldFrom, -1},
    {"old-to", &SubCtx::DubData::oldTo, -1},
    {"status", &SubCtx::DubData::status, 0},
    {"duration", &SubCtx::DubData::duration, 0},
};
// The absent value of video-scale is 1.0, the limit at which writeRecord stops writing it. The
// other values here are always written, so their defaults matter for files that lack them.
const RealAttribute kReals[] = {
    {"video-scale", &SubCtx::DubData::videoScale, 1.0},
    {"speed", &SubCtx::DubData::speed, 0.0},
    {"volume", &SubCtx::DubData::volume, 1.0},
    {"pitch", &SubCtx::DubData::pitch, 1.0},
    {"similarity", &SubCtx::DubData::similarity, 0.5},
    {"stability", &SubCtx::DubData::stability, 0.5},
};

// One attribute's place in a record: at most one of the members is set.
struct RecordPlace {
    QString SubCtx::DubData::*text = nullptr;
    int SubCtx::DubData::*integer = nullptr;
    double SubCtx::DubData::*real = nullptr;
};

using NamedPlace = std::pair<QLatin1String, RecordPlace>;

// Gives the lookup list for one kind of record: its own texts first, then the integers and reals
// common to both. The returned reference stays valid for the rest of the program because the lists
// are static.
const std::vector<NamedPlace>& recordPlaces(bool clone)
{
    // Generic because the two text tables are arrays of different lengths, 2 and 3, and so of
    // different types.
    const auto places = [](const auto& texts) {
        std::vector<NamedPlace> found;
        for (const TextAttribute& attribute : texts)
            found.push_back({QLatin1String(attribute.name), {attribute.member, nullptr, nullptr}});
        for (const IntegerAttribute& attribute : kIntegers)
            found.push_back({QLatin1String(attribute.name), {nullptr, attribute.member, nullptr}});
        for (const RealAttribute& attribute : kReals)
            found.push_back({QLatin1String(attribute.name), {nullptr, nullptr, attribute.member}});
        return found;
    };
    // Each list is built once, on the first call, and only read after that. The names point at the
    // string literals in the tables and are not copied.
    static const std::vector<NamedPlace> clonePlaces = places(kCloneTexts);
    static const std::vector<NamedPlace> syntheticPlaces = places(kSyntheticTexts);
    return clone ? clonePlaces : syntheticPlaces;
}

// A score of short names, most of them of different lengths: a look at each costs less than a
// hash of the name.
RecordPlace placeOf(QStringView name, bool clone)
{
    for (const NamedPlace& named : recordPlaces(clone)) {
        if (ZvuXmlElement::isName(name, named.first))
            return named.second;
    }
    // An unknown name gives a place with all members null, which readRecord skips. A "lang-code"
    // on a clone record ends here, since the clone list does not hold it.
    return {};
}

// These overloads let readRecord go over the attributes of a ZvuXmlElement and of a stream reader
// with the same code. The views own nothing, so they may be used only while the attribute lives.
// They have to stay declared above the template, or its calls would not find them.
QStringView nameOf(const QPair<QString, QString>& attribute)
{
    return attribute.first;
}
QStringView valueOf(const QPair<QString, QString>& attribute)
{
    return attribute.second;
}
QStringView nameOf(const QXmlStreamAttribute& attribute)
{
    return attribute.qualifiedName();
}
QStringView valueOf(const QXmlStreamAttribute& attribute)
{
    return attribute.value();
}

// A dubbing line holds some twenty attributes: each is looked at once, over the values an absent
// one leaves.
// All but the text.
template <typename Attributes>
void readRecord(const Attributes& attributes, SubCtx::DubData& record, bool clone)
{
    // Everything the tables cover is reset first, so a record used before keeps no stale value for
    // an attribute missing now. Text members that belong only to the other kind are not touched:
    // reading a clone leaves langCode and voiceCode as they were.
    const auto clearTexts = [&record](const auto& texts) {
        for (const TextAttribute& attribute : texts)
            (record.*attribute.member).clear();
    };
    if (clone)
        clearTexts(kCloneTexts);
    else
        clearTexts(kSyntheticTexts);
    for (const IntegerAttribute& attribute : kIntegers)
        record.*attribute.member = attribute.absent;
    for (const RealAttribute& attribute : kReals)
        record.*attribute.member = attribute.absent;
    // Attributes may come in any order, as each one finds its own member by name.
    for (const auto& attribute : attributes) {
        const RecordPlace place = placeOf(nameOf(attribute), clone);
        if (place.text)
            record.*place.text = valueOf(attribute).toString();
        else if (place.integer)
            record.*place.integer = PlainNumber::toInt(valueOf(attribute));
        else if (place.real)
            record.*place.real = PlainNumber::toDouble(valueOf(attribute));
    }
    // A status of 2 does not survive loading: a record written with 2 comes back with 1. This has
    // to follow the loop, which sets the status from the file.
    if (record.status == 2)
        record.status = 1;
}

// Ties an element name to the record it fills and to the attribute set it uses. The names must
// match those writeDubData gives its children.
struct RecordKind {
    QLatin1String name;
    SubCtx::DubData SubCtx::SubtitleDialog::*record;
    bool clone;
};

// readDubStream uses the position in this array as the index of its flags, and sizes the flags
// from the array, so a new kind needs no change there.
const RecordKind kRecordKinds[] = {
    {QLatin1String("dub-trans"), &SubCtx::SubtitleDialog::dubTrans, false},
    {QLatin1String("dub-origin"), &SubCtx::SubtitleDialog::dubOrigin, false},
    {QLatin1String("clone-trans"), &SubCtx::SubtitleDialog::cloneTrans, true},
    {QLatin1String("clone-origin"), &SubCtx::SubtitleDialog::cloneOrigin, true},
};

// What text.toLongLong() gives.
qint64 dictionaryId(QStringView text)
{
    // Up to 18 digits always fit; anything else goes to Qt.
    if (text.size() > 18)
        return text.toString().toLongLong();
    // Builds the number digit by digit: "407" goes through 4 and 40 to 407. Empty text leaves 0,
    // which is also what toLongLong gives for it.
    qint64 id = 0;
    for (const QChar c : text) {
        // A sign, a space or a digit outside ASCII leaves the short way, and Qt parses the whole
        // text from the start.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return text.toString().toLongLong();
        id = id * 10 + (c.unicode() - '0');
    }
    return id;
}

// Adds the ids of a list joined with '|' to those the dialog already has, without clearing them
// first. Empty parts are passed over: "12||7" gives 12 from positions 0 to 2, nothing at 3, and 7
// from 4 to the end.
void readDictionaryIds(QStringView list, SubCtx::SubtitleDialog& dialog)
{
    for (int from = 0; from < list.size();) {
        int to = list.indexOf(QLatin1Char('|'), from);
        // The last id has no separator after it and runs to the end of the list.
        if (to < 0)
            to = list.size();
        if (to > from)
            dialog.dictIds.insert(dictionaryId(list.mid(from, to - from)));
        // Steps over the separator. After the last id this is one past the size, which ends the
        // loop.
        from = to + 1;
    }
}

} // namespace

// Writes one child for each character. appendChild gives back the child inside the tree, so
// attributes set through the reference land in the returned element. Samples are not written here
// but by writeDetectSlices.
ZvuXmlElement ZvuParser::writeCharacters(const SubCtx::SubtitleVoiceCharacters& characters)
{
    ZvuXmlElement element(QStringLiteral("characters"));
    for (const SubCtx::VoiceCharacter& character : characters) {
        ZvuXmlElement& entry = element.appendChild(ZvuXmlElement(QStringLiteral("character")));
        const SubCtx::VoiceActor& actor = character.actor;
        entry.setAttribute(QStringLiteral("name"), character.name);
        entry.setAttribute(QStringLiteral("voice-actor"), actor.voiceActor);
        entry.setAttribute(QStringLiteral("language"), QString::number(actor.language));
        entry.setAttribute(QStringLiteral("accent"), QString::number(actor.accent));
        entry.setAttribute(QStringLiteral("voice"), actor.voice);
        entry.setAttribute(QStringLiteral("style"), actor.style);
        entry.setAttribute(QStringLiteral("spd"), fixed(actor.speed, 2));
        entry.setAttribute(QStringLiteral("volume"), fixed(actor.volume, 2));
        entry.setAttribute(QStringLiteral("pitch"), fixed(actor.pitch, 2));
        entry.setAttribute(QStringLiteral("audition"), actor.audition);
        entry.setAttribute(QStringLiteral("clone-emotion"), character.track.cloneEmotion);
        entry.setAttribute(QStringLiteral("clone-audition"), character.track.cloneAudition);
        entry.setAttribute(QStringLiteral("clone-updateMd5"), character.track.cloneUpdateMd5);
        entry.setAttribute(QStringLiteral("voice-id"), character.track.voiceId);
    }
    return element;
}

// Writes the samples apart from the characters and ties them together by name. A character without
// samples still gets an empty slices element, which makes readDetectSlices clear that character's
// list.
ZvuXmlElement ZvuParser::writeDetectSlices(const SubCtx::SubtitleVoiceCharacters& characters)
{
    ZvuXmlElement element(QStringLiteral("detect-slices"));
    for (const SubCtx::VoiceCharacter& character : characters) {
        ZvuXmlElement& slices = element.appendChild(ZvuXmlElement(QStringLiteral("slices")));
        // The reader finds the character by the name it was stored under.
        slices.setAttribute(QStringLiteral("character"), character.name);
        for (const SubCtx::VoiceTrackUploadContent& sample : character.track.samples) {
            ZvuXmlElement& slice = slices.appendChild(ZvuXmlElement(QStringLiteral("slice")));
            slice.setAttribute(QStringLiteral("videoMd5"), sample.videoMd5);
            slice.setAttribute(QStringLiteral("fileMd5"), sample.fileMd5);
            slice.setAttribute(QStringLiteral("from"), QString::number(sample.from));
            slice.setAttribute(QStringLiteral("to"), QString::number(sample.to));
            slice.setAttribute(QStringLiteral("url"), sample.url);
        }
    }
    return element;
}

// The map key is not written. readDubDictionaries uses the dictionary's name as the key, so the
// two should agree for a round trip to keep it.
ZvuXmlElement
ZvuParser::writeDubDictionaries(const QMap<QString, SubCtx::PronouncingDictionary>& dictionaries)
{
    ZvuXmlElement element(QStringLiteral("dub-dictionaries"));
    for (const SubCtx::PronouncingDictionary& dictionary : dictionaries) {
        ZvuXmlElement& dict = element.appendChild(ZvuXmlElement(QStringLiteral("dict")));
        dict.setAttribute(QStringLiteral("id"), QString::number(dictionary.id));
        dict.setAttribute(QStringLiteral("name"), dictionary.name);
        for (const SubCtx::PronouncingDictionary::Entry& entry : dictionary.entries) {
            ZvuXmlElement& item = dict.appendChild(ZvuXmlElement(QStringLiteral("entry")));
            item.setAttribute(QStringLiteral("type"), QString::number(entry.type));
            item.setAttribute(QStringLiteral("key"), entry.key);
            item.setAttribute(QStringLiteral("value"), entry.value);
        }
    }
    return element;
}

// True exactly when writeDubData would put something into its element. The conditions are the same
// in both and have to change together, or data is dropped or an empty dub element is written.
bool ZvuParser::keepsDubData(const SubCtx::SubtitleDialog& dialog)
{
    return keepsSynthetic(dialog.dubTrans) || keepsSynthetic(dialog.dubOrigin)
           || keepsClone(dialog.cloneTrans) || keepsClone(dialog.cloneOrigin)
           || !dialog.dictIds.isEmpty();
}

// Writes just the records that hold something, so a missing child means an empty record and not a
// damaged one.
ZvuXmlElement ZvuParser::writeDubData(const SubCtx::SubtitleDialog& dialog)
{
    ZvuXmlElement dub(QStringLiteral("dub"));
    if (keepsSynthetic(dialog.dubTrans))
        dub.appendChild(writeRecord(QStringLiteral("dub-trans"), dialog.dubTrans, false));
    if (keepsSynthetic(dialog.dubOrigin))
        dub.appendChild(writeRecord(QStringLiteral("dub-origin"), dialog.dubOrigin, false));
    if (keepsClone(dialog.cloneTrans))
        dub.appendChild(writeRecord(QStringLiteral("clone-trans"), dialog.cloneTrans, true));
    if (keepsClone(dialog.cloneOrigin))
        dub.appendChild(writeRecord(QStringLiteral("clone-origin"), dialog.cloneOrigin, true));
    if (!dialog.dictIds.isEmpty()) {
        QList<qint64> ids = dialog.dictIds.values();
        // The ids come from a set without a fixed order. Sorting them as numbers makes the same
        // set give the same text each time: 30, 4 and 12 become "4|12|30".
        std::sort(ids.begin(), ids.end());
        QStringList texts;
        for (const qint64 id : ids)
            texts << QString::number(id);
        dub.setAttribute(QStringLiteral("dict-list"), texts.join(QLatin1Char('|')));
    }
    return dub;
}

// Reads from a finished tree. A record whose element is missing stays as it was in the dialog, and
// when an element name is repeated the first one counts.
void ZvuParser::readDubData(const ZvuXmlElement& dub, SubCtx::SubtitleDialog& dialog)
{
    for (const RecordKind& kind : kRecordKinds) {
        if (const ZvuXmlElement* element = dub.firstChildElement(kind.name)) {
            SubCtx::DubData& record = dialog.*kind.record;
            readRecord(element->attributes(), record, kind.clone);
            // readRecord leaves the text alone, so it is set here from the element's content.
            record.text = element->text();
        }
    }
    readDictionaryIds(dub.attribute(QStringLiteral("dict-list")), dialog);
}

// Does the work of readDubData without building a tree. The reader must stand on the start tag of
// the dub element. Returns false when the nesting goes deeper than depthLeft allows or the XML is
// broken; the dialog may then already hold the ids and some of the records.
bool ZvuParser::readDubStream(QXmlStreamReader& reader, ZvuXmlElement::NameTable& names,
                              std::size_t depthLeft, SubCtx::SubtitleDialog& dialog)
{
    // Checked first because depthLeft is unsigned: the depthLeft - 1 further down would wrap from
    // 0 to a huge limit.
    if (depthLeft == 0)
        return false;
    // The attributes belong to the tag the reader stands on, so they have to be taken before
    // nextChild moves it on.
    readDictionaryIds(reader.attributes().value(QLatin1String("dict-list")), dialog);
    bool read[std::size(kRecordKinds)] = {};
    QString text;
    while (ZvuXmlElement::nextChild(reader)) {
        const auto kind = std::find_if(
            std::cbegin(kRecordKinds), std::cend(kRecordKinds),
            [&](const RecordKind& known) { return ZvuXmlElement::isName(reader.qualifiedName(), known.name); });
        // For an unknown name this is the size of the array, one past the last flag. The test
        // below checks for the end first, so the flag is not looked up in that case.
        const std::size_t at = std::size_t(kind - std::cbegin(kRecordKinds));
        // The exchange marks the kind as read and tells whether it already was. A second element
        // of the same kind is skipped like an unknown one, so the first counts here as it does in
        // readDubData.
        if (kind == std::cend(kRecordKinds) || std::exchange(read[at], true)) {
            if (!ZvuXmlElement::skipSubtree(reader, depthLeft - 1))
                return false;
            continue;
        }
        SubCtx::DubData& record = dialog.*kind->record;
        // The attributes must be read before the text, since reading the text moves the reader off
        // the start tag.
        readRecord(reader.attributes(), record, kind->clone);
        // Starts afresh so that no text of the previous record can carry over.
        text = QString();
        if (!readChildText(reader, names, depthLeft - 1, text))
            return false;
        // As the element's text: none when empty.
        record.text = text.isEmpty() ? QString() : text;
    }
    // The loop may also have ended because the XML broke off, so the reader's error state decides.
    return !reader.hasError();
}

// Replaces the document's characters by those in the file. It must run before readDetectSlices:
// the characters made here start without samples from the file, and the clearing would throw away
// any attached earlier.
void ZvuParser::readCharacters(const ZvuXmlElement& meta, SubCtx::SubtitleData& document)
{
    const QList<const ZvuXmlElement*> entries =
        meta.child(QStringLiteral("characters")).elementsByTagName(QStringLiteral("character"));
    // Without entries the characters the document already has are kept.
    if (entries.isEmpty())
        return;
    document.characters.clear();
    for (const ZvuXmlElement* entry : entries) {
        SubCtx::VoiceCharacter character;
        SubCtx::VoiceActor& actor = character.actor;
        character.name = entry->attribute(QStringLiteral("name"));
        actor.voiceActor = entry->attribute(QStringLiteral("voice-actor"));
        actor.language = entry->attribute(QStringLiteral("language")).toInt();
        // Language 0 has no accent, so the file's value is ignored and -1 set. A language that is
        // not a number also parses as 0 and ends up here.
        actor.accent =
            actor.language == 0 ? -1 : entry->attribute(QStringLiteral("accent")).toInt();
        actor.voice = entry->attribute(QStringLiteral("voice"));
        actor.style = entry->attribute(QStringLiteral("style"));
        actor.speed = entry->attribute(QStringLiteral("spd")).toDouble();
        actor.volume = entry->attribute(QStringLiteral("volume")).toDouble();
        actor.pitch = entry->attribute(QStringLiteral("pitch")).toDouble();
        actor.audition = entry->attribute(QStringLiteral("audition"));
        character.track.cloneEmotion = entry->attribute(QStringLiteral("clone-emotion"));
        character.track.cloneAudition = entry->attribute(QStringLiteral("clone-audition"));
        character.track.cloneUpdateMd5 = entry->attribute(QStringLiteral("clone-updateMd5"));
        character.track.voiceId = entry->attribute(QStringLiteral("voice-id"));
        document.characters.insert(character.name, character);
    }
}

// Fills the samples of characters that are already in the document, looked up by name. Characters
// the file does not mention keep their samples.
void ZvuParser::readDetectSlices(const ZvuXmlElement& meta, SubCtx::SubtitleData& document)
{
    const ZvuXmlElement& detectSlices = meta.child(QStringLiteral("detect-slices"));
    for (const ZvuXmlElement* slices : detectSlices.elementsByTagName(QStringLiteral("slices"))) {
        const auto character =
            document.characters.find(slices->attribute(QStringLiteral("character")));
        // Slices for an unknown character or one with an empty name are dropped. The end test has
        // to come first, because the end iterator has no key to ask for.
        if (character == document.characters.end() || character.key().isEmpty())
            continue;
        QList<SubCtx::VoiceTrackUploadContent>& samples = character->track.samples;
        // The list in the file replaces the old one. If two slices elements name the same
        // character, the samples of the later one remain.
        samples.clear();
        for (const ZvuXmlElement* slice : slices->elementsByTagName(QStringLiteral("slice"))) {
            SubCtx::VoiceTrackUploadContent sample;
            sample.videoMd5 = slice->attribute(QStringLiteral("videoMd5"));
            sample.fileMd5 = slice->attribute(QStringLiteral("fileMd5"));
            sample.from = slice->attribute(QStringLiteral("from")).toInt();
            sample.to = slice->attribute(QStringLiteral("to")).toInt();
            sample.url = slice->attribute(QStringLiteral("url"));
            samples.append(sample);
        }
    }
}

// An absent element leaves the dictionaries alone, while one that is present but empty clears
// them. This differs from readCharacters, where an empty list changes nothing.
void ZvuParser::readDubDictionaries(const ZvuXmlElement& meta, SubCtx::SubtitleData& document)
{
    const ZvuXmlElement* element = meta.firstChildElement(QStringLiteral("dub-dictionaries"));
    if (!element)
        return;
    document.dubDictionaries.clear();
    for (const ZvuXmlElement* dict : element->elementsByTagName(QStringLiteral("dict"))) {
        SubCtx::PronouncingDictionary dictionary;
        dictionary.id = dict->attribute(QStringLiteral("id")).toLongLong();
        dictionary.name = dict->attribute(QStringLiteral("name"));
        for (const ZvuXmlElement* item : dict->elementsByTagName(QStringLiteral("entry"))) {
            SubCtx::PronouncingDictionary::Entry entry;
            entry.type = item->attribute(QStringLiteral("type")).toInt();
            entry.key = item->attribute(QStringLiteral("key"));
            entry.value = item->attribute(QStringLiteral("value"));
            dictionary.entries.append(entry);
        }
        // Keyed by name, not by id; the id stays inside the dictionary.
        document.dubDictionaries.insert(dictionary.name, dictionary);
    }
}
