/*
 * Turns JSON objects into terms and term bases and builds the paths of local copies. Missing keys
 * raise no error: they leave empty texts, zero numbers and, for a language, -1.
 */
#include "termbase/cloudtermjson.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"

#include <QStringList>
#include <QVariant>

namespace CloudTermJson {

// Going through QVariant accepts a number as well as a string of digits, so 42 and "42" both give
// 42; null or unreadable text gives 0.
qint64 idOf(const QJsonValue& value)
{
    return value.toVariant().toLongLong();
}

int languageIdOf(const QString& code)
{
    LanguageInfo info;
    return LanguageHelper::instance()->findByCode(code, &info) ? info.id : -1;
}

QStringList declensionOf(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('\n'));
    // Splitting yields at least one part even for empty text, so there is always a first one to
    // remove: "a\nb\nc" gives b and c, and "a" gives an empty list.
    parts.removeFirst();
    return parts;
}

TBCtx::Term termOf(const QJsonObject& object)
{
    TBCtx::Term term;
    term.id = idOf(object.value("termId"));
    term.originalText = object.value("originalText").toString();
    term.translateText = object.value("translateText").toString();
    term.category = object.value("category").toString();
    term.remark = object.value("remark").toString();
    term.reference = object.value("reference").toString();
    term.status = object.value("status").toInt();
    term.statusStr = object.value("statusStr").toString();
    term.status4TransStr = object.value("status4TransStr").toString();
    term.objection = object.value("objection").toString();
    term.declension = declensionOf(object.value("declension").toString());
    return term;
}

TBCtx::TermBase termBaseOf(const QJsonObject& object)
{
    TBCtx::TermBase base;
    base.id = idOf(object.value("baseId"));
    base.name = object.value("tname").toString();
    base.originalLanguage = languageIdOf(object.value("sourceLang").toString());
    base.translationLanguage = languageIdOf(object.value("targetLang").toString());
    base.lastModifyTime = idOf(object.value("lastModifyTimeNum"));
    return base;
}

QString copiesFolder()
{
    return GlobalSettings::instance()->value(GlobalSettings::UserDataPath)
        + QStringLiteral("/term_base");
}

QString copyPath(qint64 id, const QString& name)
{
    // The id stands before the name, so bases that share a name still differ at the start of their
    // file names.
    return Common::fitFileName(copiesFolder() + QLatin1Char('/') + QString::number(id)
                                   + QLatin1Char('_') + Common::safeFileName(name),
                               QStringLiteral(".tbx"));
}

} // namespace CloudTermJson
