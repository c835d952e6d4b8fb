#pragma once
// One term of a term base.

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace TBCtx {

struct Term {
    qint64 id = -1; // -1: not yet stored
    QString originalText;
    QStringList declension; // other forms of the original
    QString translateText;
    QString category;
    QString remark;
    QString reference;
    QString objection;
    int status = 0; // the server's; 2 and 3 mark a confirmed term
    QString statusStr;
    QString status4TransStr;
};

} // namespace TBCtx

Q_DECLARE_METATYPE(TBCtx::Term)
