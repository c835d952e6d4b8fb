/*
 * Keeps a term base's terms in a map ordered by id and hands out local base and term ids from two
 * counters shared by the whole process.
 */
#include "net/tbctx_termbase.h"

#include <atomic>

namespace TBCtx {

namespace {
// Atomic, so two threads that ask at the same moment still get different ids.
std::atomic<qint64> g_nextBaseId{TermBase::FirstLocalBaseId};
std::atomic<qint64> g_nextTermId{TermBase::FirstLocalTermId};
} // namespace

qint64 TermBase::nextLocalId()
{
    return g_nextBaseId++;
}

qint64 TermBase::addTerm(const TBCtx::Term& term)
{
    TBCtx::Term stored = term;
    if (stored.id == -1)
        stored.id = g_nextTermId++;
    m_terms.insert(stored.id, stored);
    return stored.id;
}

void TermBase::updateTerm(qint64 id, const TBCtx::Term& term)
{
    if (!m_terms.contains(id))
        return;
    TBCtx::Term stored = term;
    // The map key wins over the id the caller's term carries, so key and stored id stay equal.
    stored.id = id;
    m_terms.insert(id, stored);
}

bool TermBase::removeTerm(qint64 id)
{
    return m_terms.remove(id) > 0;
}

bool TermBase::term(qint64 id, TBCtx::Term& out) const
{
    const auto it = m_terms.constFind(id);
    if (it == m_terms.constEnd())
        return false;
    out = it.value();
    return true;
}

QList<TBCtx::Term> TermBase::terms() const
{
    return m_terms.values();
}

int TermBase::termCount() const
{
    return m_terms.size();
}

void TermBase::clearTerms()
{
    m_terms.clear();
}

} // namespace TBCtx
