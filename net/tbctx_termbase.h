#pragma once
// A term base: its terms by id, its languages and when it last changed. Local bases and new
// terms take their ids from process-wide counters that start far above the ids the server hands
// out for the same run, so a local id never meets a cloud one in the term-to-base map.

#include "net/tbctx_term.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

namespace TBCtx {

class TermBase {
public:
    static constexpr qint64 FirstLocalBaseId = 50000000;
    static constexpr qint64 FirstLocalTermId = 80000000;

    // The next local base id; every call gives a new one.
    static qint64 nextLocalId();

    qint64 id = -1;
    QString name;
    qint64 lastModifyTime = 0;
    int originalLanguage = -1;
    int translationLanguage = -1;

    // A term with id -1 gets the next local term id; the id it was stored under is returned.
    qint64 addTerm(const TBCtx::Term& term);
    void updateTerm(qint64 id, const TBCtx::Term& term);
    bool removeTerm(qint64 id);
    bool term(qint64 id, TBCtx::Term& out) const;
    // In id order.
    QList<TBCtx::Term> terms() const;
    int termCount() const;
    void clearTerms();

private:
    QMap<qint64, TBCtx::Term> m_terms;
};

} // namespace TBCtx

Q_DECLARE_METATYPE(TBCtx::TermBase)
