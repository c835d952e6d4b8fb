#pragma once

#include "document/subctx.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QMap>
#include <QString>

// The dictionary file through which all pronunciation dictionaries of a document travel.
// Numbers are written as strings; reading is all or nothing.
namespace SubCtx {

using PronouncingDictionaries = QMap<QString, PronouncingDictionary>;

QJsonDocument dictionariesToJson(const PronouncingDictionaries& dictionaries);
PronouncingDictionaries dictionariesFromJson(const QJsonDocument& document, bool& ok);
// UTF-8 with an optional leading byte-order mark; text that is not JSON gives an empty document.
QJsonDocument dictionaryDocumentFromBytes(const QByteArray& bytes);
QByteArray dictionaryFileBytes(const PronouncingDictionaries& dictionaries);
// A clock id that no dictionary of the map has yet, so two dictionaries named in one millisecond differ.
qint64 newDictionaryId(const PronouncingDictionaries& dictionaries);
// Dictionaries count as different only when their entry lists differ.
bool sameEntries(const PronouncingDictionary& a, const PronouncingDictionary& b);

} // namespace SubCtx
