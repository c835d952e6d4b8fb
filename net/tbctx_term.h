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
    int status = 2; // the server's review state; 1 can still be confirmed, 2 and 3 are established
    QString statusStr;
    QString status4TransStr;
};

} // namespace TBCtx

Q_DECLARE_METATYPE(TBCtx::Term)
