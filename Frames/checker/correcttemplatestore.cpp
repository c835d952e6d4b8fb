/*
 * Names, writes and reads the cache files of check templates and examines data before it is used
 * as a template. Paths come from cachePath(), whose empty result writeCache() turns into a
 * failure. File contents pass a size limit and then parseTemplate(), which downloaded bytes can be
 * given to directly. The functions keep no state between calls.
 */
#include "Frames/checker/correcttemplatestore.h"

#include "core/common_files.h"
#include "core/globalsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUrl>

namespace CorrectTemplateStore {

QString cacheFolder()
{
    return GlobalSettings::instance()->value(GlobalSettings::UserDataPath)
        + QStringLiteral("/correct_template");
}

QString cacheFileName(qint64 templateId, const QString& name)
{
    QString cut = name.left(kMaxNameLength);
    // A pair of surrogates cut in two would leave half a character in the name.
    if (!cut.isEmpty() && cut.at(cut.size() - 1).isHighSurrogate())
        cut.chop(1);
    return QString::number(templateId) + QLatin1Char('_') + Common::safeFileName(cut)
        + QStringLiteral(".json");
}

QString cachePath(qint64 templateId, const QString& name)
{
    const QString folder = QDir::cleanPath(QDir(cacheFolder()).absolutePath());
    const QString path = QDir::cleanPath(folder + QLatin1Char('/')
                                         + cacheFileName(templateId, name));
    // Both sides are absolute and cleaned in the same way, so comparing them as text is enough:
    // the file must lie directly in the folder.
    if (QFileInfo(path).absolutePath() != folder)
        return QString();
    return path;
}

bool writeCache(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return Common::writeFile(path, bytes);
}

bool parseTemplate(const QByteArray& bytes, QJsonObject& object)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    // Assigned only on success; after a failure the caller's object is as it was.
    object = document.object();
    return true;
}

bool readTemplateFile(const QString& path, QJsonObject& object)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxTemplateBytes)
        return false;
    // Asks for one byte more than allowed, so a file that turns out longer than the size reported
    // above is noticed and refused.
    const QByteArray bytes = file.read(kMaxTemplateBytes + 1);
    return bytes.size() <= kMaxTemplateBytes && parseTemplate(bytes, object);
}

qint64 int64Of(const QJsonValue& value)
{
    // "123" gives 123 and "12a" gives 0. Values of other kinds, such as null, a bool or a missing
    // field, fall through to the 0 below.
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().toLongLong(&ok);
        return ok ? number : 0;
    }
    return value.isDouble() ? value.toVariant().toLongLong() : 0;
}

bool isFetchableUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace CorrectTemplateStore
