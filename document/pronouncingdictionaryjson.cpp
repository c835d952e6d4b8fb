/*
 * Turns pronunciation dictionaries into a JSON file and back. A root object holds the array of
 * dictionaries, and each of those holds its id, name and array of entries. The writers and readers
 * mirror each other and share the key constants, so a change to the layout must be made on both
 * sides. A malformed entry fails its dictionary and with it the whole read, and the ok flag tells
 * that result from a file that holds no dictionaries.
 */
#include "document/pronouncingdictionaryjson.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace SubCtx {
namespace {

const QString kDicts = QStringLiteral("dicts");
const QString kDict = QStringLiteral("dict");
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kKey = QStringLiteral("key");
const QString kType = QStringLiteral("type");
const QString kValue = QStringLiteral("value");

QJsonObject entryToJson(const PronouncingDictionary::Entry& entry)
{
    return QJsonObject{{kKey, entry.key}, {kType, QString::number(entry.type)}, {kValue, entry.value}};
}

QJsonObject dictionaryToJson(const PronouncingDictionary& dictionary)
{
    QJsonArray entries;
    for (const PronouncingDictionary::Entry& entry : dictionary.entries)
        entries.append(entryToJson(entry));
    // A JSON number is commonly read as a double, exact only up to 2^53, while text keeps every
    // digit of a 64-bit id.
    return QJsonObject{{kDict, entries}, {kId, QString::number(dictionary.id)}, {kName, dictionary.name}};
}

bool hasAll(const QJsonObject& object, std::initializer_list<QString> keys)
{
    // Checks presence only, so a key with a value of the wrong type still passes.
    return std::all_of(keys.begin(), keys.end(), [&](const QString& key) { return object.contains(key); });
}

bool readEntry(const QJsonValue& value, PronouncingDictionary::Entry& entry)
{
    // A value that is not an object becomes an empty object here and then fails the key check.
    const QJsonObject object = value.toObject();
    if (!hasAll(object, {kType, kKey, kValue}))
        return false;
    // The type must be text: toString yields nothing for a JSON number, which would then read as
    // 0.
    entry.type = object.value(kType).toString().toInt();
    entry.key = object.value(kKey).toString();
    entry.value = object.value(kValue).toString();
    return true;
}

bool readDictionary(const QJsonValue& value, PronouncingDictionary& dictionary)
{
    const QJsonObject object = value.toObject();
    if (!hasAll(object, {kId, kName}))
        return false;
    dictionary.id = object.value(kId).toString().toLongLong();
    dictionary.name = object.value(kName).toString();
    // The entry array is not among the required keys: without it the dictionary is read with no
    // entries.
    for (const QJsonValue& entryValue : object.value(kDict).toArray()) {
        PronouncingDictionary::Entry entry;
        if (!readEntry(entryValue, entry))
            return false;
        dictionary.entries << entry;
    }
    return true;
}

} // namespace

QJsonDocument dictionariesToJson(const PronouncingDictionaries& dictionaries)
{
    QJsonArray array;
    for (const PronouncingDictionary& dictionary : dictionaries)
        array.append(dictionaryToJson(dictionary));
    return QJsonDocument(QJsonObject{{kDicts, array}});
}

PronouncingDictionaries dictionariesFromJson(const QJsonDocument& document, bool& ok)
{
    ok = false;
    const QJsonObject root = document.object();
    if (!document.isObject() || !root.contains(kDicts))
        return {};
    PronouncingDictionaries dictionaries;
    for (const QJsonValue& value : root.value(kDicts).toArray()) {
        PronouncingDictionary dictionary;
        if (!readDictionary(value, dictionary))
            return {};
        // The name is the map key, so of two dictionaries with one name the later replaces the
        // earlier.
        dictionaries.insert(dictionary.name, dictionary);
    }
    ok = true;
    return dictionaries;
}

QJsonDocument dictionaryDocumentFromBytes(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // A failed parse gives a null document, which dictionariesFromJson rejects because it is not
    // an object.
    return QJsonDocument::fromJson(text.toUtf8());
}

QByteArray dictionaryFileBytes(const PronouncingDictionaries& dictionaries)
{
    return dictionariesToJson(dictionaries).toJson(QJsonDocument::Compact);
}

qint64 newDictionaryId(const PronouncingDictionaries& dictionaries)
{
    qint64 largest = 0;
    for (const PronouncingDictionary& dictionary : dictionaries)
        largest = std::max(largest, dictionary.id);
    // With the clock at 1000 and a largest id of 1000 the result is 1001. The previous new
    // dictionary must already be in the map for this to hold.
    return std::max(QDateTime::currentMSecsSinceEpoch(), largest + 1);
}

bool sameEntries(const PronouncingDictionary& a, const PronouncingDictionary& b)
{
    return a.entries == b.entries;
}

} // namespace SubCtx
