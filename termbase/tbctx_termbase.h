#pragma once
// A term base: its terms by id in the order they were added, its languages and when it last
// changed. Local bases and new terms take their ids from process-wide counters that start far
// above the ids the server hands out, so a local id never meets a cloud one in the term-to-base
// map.

#include "net/tbctx_term.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include <list>

namespace TBCtx {

class TermBase {
public:
    // Not persisted: both start afresh at every program start.
    static qint64 nextBaseId;
    static qint64 nextTermId;

    // Takes the next base id.
    TermBase();
    // A copy keeps the source's id and takes no number.
    TermBase(const TermBase& other);
    TermBase& operator=(const TermBase& other);

    qint64 id;
    QString name;
    qint64 lastModifyTime = 0;
    int originalLanguage = -1;
    int translationLanguage = -1;

    // A term with id -1 is stored under the next term id; the caller's term keeps -1. A term
    // whose id is already stored replaces it and moves to the end.
    qint64 addTerm(const TBCtx::Term& term);
    // Only a stored term, and only by a term of the same id; it keeps its place.
    void updateTerm(qint64 id, const TBCtx::Term& term);
    // 1 when a term was removed, else 0.
    int removeTerm(qint64 id);
    bool term(qint64 id, TBCtx::Term& out) const;
    // In the order they were added.
    QList<TBCtx::Term> terms() const;
    int termCount() const;
    void clearTerms();

private:
    struct Entry {
        TBCtx::Term term;
        std::list<qint64>::iterator position;
    };

    void copyTermsFrom(const TermBase& other);

    QHash<qint64, Entry> m_termMap;
    std::list<qint64> m_order;
};

} // namespace TBCtx

Q_DECLARE_METATYPE(TBCtx::TermBase)
