/*
 * Gives the subtitle records their equality, their order by start time, their stream form and
 * their meta-type registration, and joins and splits voice codes. Equality is built from the
 * inside out: a line compares its extension data, which compares pieces, which compare their
 * items. A line is streamed as seven values and read back in the same order into locals, which
 * reach the target only after the whole read has succeeded. The stream's status carries errors
 * between the readers: whichever meets bad data sets it, and the loops and the final check stop on
 * it.
 */
#include "document/subctx.h"

#include "document/subctx_styles.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

namespace SubCtx {

bool operator==(const SpellWord& a, const SpellWord& b)
{
    return a.from == b.from && a.to == b.to && a.type == b.type && a.word == b.word;
}

bool operator==(const AssPieceItem& a, const AssPieceItem& b)
{
    return a.text == b.text && a.rubyId == b.rubyId && a.hori == b.hori;
}

bool operator==(const AssPiece& a, const AssPiece& b)
{
    return a.compileTag == b.compileTag && a.drawText == b.drawText && a.items == b.items;
}

bool operator==(const SubExtData& a, const SubExtData& b)
{
    // The two plain texts come first, so lines with different wording are told apart before the
    // nested pieces are walked.
    return a.translation == b.translation && a.original == b.original
        && a.originalPieces == b.originalPieces && a.translationPieces == b.translationPieces
        && a.vertAttr == b.vertAttr && a.ruby == b.ruby
        && a.originalSpelling == b.originalSpelling
        && a.translationSpelling == b.translationSpelling;
}

bool operator!=(const SubExtData& a, const SubExtData& b)
{
    return !(a == b);
}

bool operator==(const ForceAlignInfo& a, const ForceAlignInfo& b)
{
    return a.lang == b.lang && a.langCode == b.langCode && a.voiceCode == b.voiceCode;
}

SubtitleDialog::SubtitleDialog()
{
    ext.translation = QStringLiteral("");
    ext.original = QStringLiteral("");
    initDefaultDialogFields(assFields);
}

bool operator==(const SubtitleDialog& a, const SubtitleDialog& b)
{
    // The ASS fields, tags and character take no part, so two lines that differ only in those are
    // equal, although the stream form carries all three.
    return a.start == b.start && a.end == b.end && a.ext == b.ext && a.vertical == b.vertical
        && a.hasRuby == b.hasRuby;
}

bool operator!=(const SubtitleDialog& a, const SubtitleDialog& b)
{
    return !(a == b);
}

bool operator<(const SubtitleDialog& a, const SubtitleDialog& b)
{
    // Only the start counts, so lines with equal starts are equivalent and keep their relative
    // order only under a stable sort. Equivalent here does not mean equal by operator==.
    return a.start < b.start;
}

namespace {

// The clipboard form comes from other processes, so its two containers are read by hand: Qt's
// own readers reserve room for whatever count the bytes claim, and its variant reader decodes
// any registered type (fonts, pictures) from them.

// Smallest stream form of one entry: a map entry is a key (length only), a type id and the
// null flag; a tag is two texts (lengths only).
constexpr qint64 kMinimumFieldBytes = 4 + 4 + 1;
constexpr qint64 kMinimumTagBytes = 4 + 4;

// A count the remaining bytes cannot hold marks the data corrupt. The clipboard hands the whole
// form over at once, so the bytes available are all there are.
quint32 readCount(QDataStream& stream, qint64 minimumEntryBytes)
{
    quint32 count = 0;
    stream >> count;
    const QIODevice* device = stream.device();
    // Without a device nothing counts as available, so any count above 0 is then corrupt.
    const qint64 available = device ? device->bytesAvailable() : 0;
    // With 50 bytes left, a claim of 100 tags needs at least 800 and is refused before anything is
    // read. The count is widened first because a large 32-bit count times the entry size would
    // overflow 32 bits.
    if (stream.status() == QDataStream::Ok && qint64(count) * minimumEntryBytes > available)
        stream.setStatus(QDataStream::ReadCorruptData);
    // Zero on failure keeps the caller's loop from running at all.
    return stream.status() == QDataStream::Ok ? count : 0;
}

// The value types ASS fields hold: numbers, flags and texts.
bool isFieldValueType(quint32 typeId)
{
    // The list is closed on purpose of the check in readFieldValue: a field holding another type
    // is written by operator<< but makes the whole line unreadable, so a new kind of field value
    // needs its type added here.
    switch (typeId) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
        return true;
    default:
        return false;
    }
}

QVariant readFieldValue(QDataStream& stream)
{
    quint32 typeId = 0;
    qint8 isNull = 0; // says nothing about these types that their value does not
    stream >> typeId;
    // Streams from format Qt_4_2 on carry this byte. Leaving it unread would shift everything
    // after it by one byte.
    if (stream.version() >= QDataStream::Qt_4_2)
        stream >> isNull;
    if (stream.status() != QDataStream::Ok)
        return {};
    if (!isFieldValueType(typeId)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
    // Creates a default value of the type, which load then fills in place. For the unknown type
    // the variant stays invalid and no value bytes are read.
    QVariant value(int(typeId), nullptr);
    if (value.isValid() && !QMetaType::load(stream, int(typeId), value.data()))
        stream.setStatus(QDataStream::ReadCorruptData);
    return value;
}

void readFieldMap(QDataStream& stream, QVariantMap& fields)
{
    const quint32 count = readCount(stream, kMinimumFieldBytes);
    // The status is checked again before each entry, so a cut-off stream ends the loop at the
    // first entry that fails.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString key;
        stream >> key;
        const QVariant value = readFieldValue(stream);
        // An entry goes in even when its value failed to read, since the caller discards the whole
        // map in that case. A repeated key keeps its last value.
        fields.insert(key, value);
    }
}

void readTagList(QDataStream& stream, QList<QPair<QString, QString>>& tags)
{
    const quint32 count = readCount(stream, kMinimumTagBytes);
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QPair<QString, QString> tag;
        stream >> tag.first >> tag.second;
        tags.append(tag);
    }
}

} // namespace

QDataStream& operator<<(QDataStream& stream, const SubtitleDialog& dialog)
{
    // This order is the format, and operator>> must change with it. The casts fix the width of
    // both times at 32 bits, and the map and the tag list each go out as a count followed by their
    // entries, which is what the hand-written readers expect.
    stream << qint32(dialog.start) << qint32(dialog.end) << dialog.ext.translation
           << dialog.ext.original << dialog.assFields << dialog.tags << dialog.character;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, SubtitleDialog& dialog)
{
    qint32 start = 0;
    qint32 end = 0;
    QString translation;
    QString original;
    QVariantMap assFields;
    QList<QPair<QString, QString>> tags;
    QString character;
    stream >> start >> end >> translation >> original;
    readFieldMap(stream, assFields);
    readTagList(stream, tags);
    stream >> character;
    // Cut-off or foreign clipboard data must not leave a half-overwritten line behind.
    if (stream.status() != QDataStream::Ok)
        return stream;
    // Members that the stream does not carry, such as the ruby and the pieces, keep whatever the
    // target held before.
    dialog.start = start;
    dialog.end = end;
    dialog.ext.translation = translation;
    dialog.ext.original = original;
    dialog.assFields = assFields;
    dialog.tags = tags;
    dialog.character = character;
    return stream;
}

bool operator==(const PronouncingDictionary::Entry& a, const PronouncingDictionary::Entry& b)
{
    // The comparison of whole entry lists in sameEntries rests on this operator, so a field added
    // to the entry must be added here for its changes to be noticed.
    return a.type == b.type && a.key == b.key && a.value == b.value;
}

bool operator==(const VoiceTrackUploadContent& a, const VoiceTrackUploadContent& b)
{
    return a.videoMd5 == b.videoMd5 && a.fileMd5 == b.fileMd5 && a.url == b.url
        && a.from == b.from && a.to == b.to;
}

bool operator==(const AssComment& a, const AssComment& b)
{
    return a.before == b.before && a.fields == b.fields;
}

bool operator==(const VoiceCharacter& a, const VoiceCharacter& b)
{
    const VoiceActor& x = a.actor;
    const VoiceActor& y = b.actor;
    // Every listed value of the actor counts, but of the track just the clone emotion, voice id,
    // clone audition and clone update MD5 decide.
    return a.name == b.name && x.voiceActor == y.voiceActor && x.language == y.language
        && x.accent == y.accent && x.voice == y.voice && x.style == y.style
        && x.speed == y.speed && x.volume == y.volume && x.pitch == y.pitch
        && x.audition == y.audition && a.track.cloneEmotion == b.track.cloneEmotion
        && a.track.voiceId == b.track.voiceId && a.track.cloneAudition == b.track.cloneAudition
        && a.track.cloneUpdateMd5 == b.track.cloneUpdateMd5;
}

bool operator!=(const VoiceCharacter& a, const VoiceCharacter& b)
{
    return !(a == b);
}

namespace {

const QString kVoiceCodeSeparator = QStringLiteral("|||");

} // namespace

QString joinedVoiceCodes(const QString& voiceCode, const QString& dialectCode)
{
    // The separator is written even when the dialect code is empty, so "a" with no dialect gives
    // "a|||".
    return voiceCode + kVoiceCodeSeparator + dialectCode;
}

VoiceCodes splitVoiceCodes(const QString& joined)
{
    // The first separator splits, so "a|||b|||c" gives "a" and "b|||c", and a voice code must not
    // contain the separator itself. Text without one is taken whole as the voice code, with an
    // empty dialect code.
    const int separator = joined.indexOf(kVoiceCodeSeparator);
    if (separator < 0)
        return {joined, QString()};
    return {joined.left(separator), joined.mid(separator + kVoiceCodeSeparator.size())};
}

} // namespace SubCtx

namespace {

// Queued signals look the records up by these names.
void registerSubCtxMetaTypes()
{
    qRegisterMetaType<SubCtx::SubtitleDialog>("SubCtx::SubtitleDialog");
    qRegisterMetaType<SubCtx::SubtitleStyle>("SubCtx::SubtitleStyle");
    // A list is a meta type of its own, so registering the line type does not cover it.
    qRegisterMetaType<QList<SubCtx::SubtitleDialog>>("QList<SubCtx::SubtitleDialog>");
    qRegisterMetaType<SubCtx::SubPunctProcessInfo>("SubCtx::SubPunctProcessInfo");
    qRegisterMetaType<SubCtx::VoiceCharacter>("SubCtx::VoiceCharacter");
    qRegisterMetaType<SubCtx::SubtitleVoiceCharacters>("SubCtx::SubtitleVoiceCharacters");
    qRegisterMetaType<SubCtx::VoiceTrack>("SubCtx::VoiceTrack");
    qRegisterMetaType<SubCtx::VoiceActor>("SubCtx::VoiceActor");
    qRegisterMetaType<SubCtx::VoiceTrackUploadContent>("SubCtx::VoiceTrackUploadContent");
}

} // namespace

// Runs while the application object is being constructed, so the names are known before its event
// loop delivers a queued signal.
Q_COREAPP_STARTUP_FUNCTION(registerSubCtxMetaTypes)
