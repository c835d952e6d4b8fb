#pragma once
// The cloud check templates outside the checker window: their cache files, the trust given to
// what the service and the user's files deliver, and the numbers of the service's replies.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace CorrectTemplateStore {

// Files larger than this are not read as templates.
constexpr qint64 kMaxTemplateBytes = 16 * 1024 * 1024;
constexpr int kMaxNameLength = 100;

// UserDataPath + "/correct_template".
QString cacheFolder();
// id + "_" + the name made one safe file name, cut to kMaxNameLength characters, + ".json".
QString cacheFileName(qint64 templateId, const QString& name);
// The cache file in cacheFolder(); empty when the name could still lead outside it.
QString cachePath(qint64 templateId, const QString& name);
// All or nothing, the folder made when missing; false when nothing was written.
bool writeCache(const QString& path, const QByteArray& bytes);

// True only for a JSON object, which `object` then receives.
bool parseTemplate(const QByteArray& bytes, QJsonObject& object);
// A file of at most kMaxTemplateBytes that holds a JSON object.
bool readTemplateFile(const QString& path, QJsonObject& object);

// A number of the service, also when it comes as a string of digits; 0 when it is neither.
qint64 int64Of(const QJsonValue& value);
// Template contents are fetched from http and https addresses only.
bool isFetchableUrl(const QString& url);

} // namespace CorrectTemplateStore
