#pragma once
// The service's JSON of cloud term bases and terms, and where the program keeps the TBX copy of
// a cloud base. Members missing or of another type read as empty, 0 or the unknown language.

#include "termbase/tbctx_termbase.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace CloudTermJson {

// Ids and times of milliseconds arrive as JSON numbers too wide for an int.
qint64 idOf(const QJsonValue& value);
// -1 for a code the language table does not know.
int languageIdOf(const QString& code);
// The service sends the original form first; the other lines are its declensions.
QStringList declensionOf(const QString& text);
TBCtx::Term termOf(const QJsonObject& object);
// Id, name, languages and time of a term base object; no terms.
TBCtx::TermBase termBaseOf(const QJsonObject& object);

// UserDataPath + "/term_base": the only folder the copies are written to.
QString copiesFolder();
QString copyPath(qint64 id, const QString& name);

} // namespace CloudTermJson
