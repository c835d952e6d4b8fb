#pragma once
// Pieces the request functions build their fields and bodies from.

#include "net/serverrequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

class QFile;
class QHttpMultiPart;

namespace ServerRequest {

// Milliseconds since 1970-01-01 UTC in decimal, read once per request.
QString currentTimeText();
QString flagText(bool on);
QJsonArray idArray(const QList<qint64>& ids);
// A field list that starts with one id.
Params idParams(const QString& key, qint64 id);
// An id or time of a reply, a number or a decimal text; ids pass 2^31, where toInt() answers 0.
qint64 replyInt64(const QJsonValue& value);

// Appends "t" and "sign", the signature over the fields so far as unencoded "key=value" pairs
// joined with "&".
void appendSignature(Params& params);
// POST of the object as compact JSON.
void postJsonObject(const QString& path, const QJsonObject& body, SuccessCallback success,
                    FailureCallback failure);

// A part streaming the file, opened read-only and owned by the multipart body; "%1" of the
// disposition is the file name without folders. A file that cannot be opened goes as an empty
// body and gives null, otherwise the open file is returned.
QFile* appendFilePart(QHttpMultiPart* multiPart, const QString& path, const QByteArray& contentType,
                      const QString& disposition);
void appendValuePart(QHttpMultiPart* multiPart, const QString& disposition, const QString& value);

} // namespace ServerRequest
