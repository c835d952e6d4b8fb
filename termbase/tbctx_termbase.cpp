/*
 * Holds the terms in two structures that must agree: a hash from id to term, and a linked list of
 * the ids that gives the order. Each hash entry also keeps its id's position in the list, so
 * replacing or removing a term needs no search through the order. Adding, removing and clearing
 * change both; updating touches the hash alone, which leaves the order as it was.
 */
#include "termbase/tbctx_termbase.h"

namespace TBCtx {

qint64 TermBase::nextBaseId = 50000000;
qint64 TermBase::nextTermId = 80000000;

TermBase::TermBase()
    : id(nextBaseId++)
{
}

TermBase::TermBase(const TermBase& other)
    : id(other.id)
    , name(other.name)
    , lastModifyTime(other.lastModifyTime)
    , originalLanguage(other.originalLanguage)
    , translationLanguage(other.translationLanguage)
{
    copyTermsFrom(other);
}

TermBase& TermBase::operator=(const TermBase& other)
{
    // Without this check a self-assignment would lose the terms, because copyTermsFrom clears the
    // hash before it reads the other base's.
    if (this == &other)
        return *this;
    id = other.id;
    name = other.name;
    lastModifyTime = other.lastModifyTime;
    originalLanguage = other.originalLanguage;
    translationLanguage = other.translationLanguage;
    copyTermsFrom(other);
    return *this;
}

// The entries point into the order list, so they are rebuilt against this base's own list.
void TermBase::copyTermsFrom(const TermBase& other)
{
    m_order = other.m_order;
    m_termMap.clear();
    m_termMap.reserve(other.m_termMap.size());
    for (auto it = m_order.begin(); it != m_order.end(); ++it)
        m_termMap.insert(*it, Entry{other.m_termMap.value(*it).term, it});
}

qint64 TermBase::addTerm(const TBCtx::Term& term)
{
    TBCtx::Term stored = term;
    if (stored.id == -1)
        stored.id = nextTermId++;
    const auto found = m_termMap.find(stored.id);
    if (found == m_termMap.end()) {
        m_order.push_back(stored.id);
        m_termMap.insert(stored.id, Entry{stored, std::prev(m_order.end())});
    } else {
        // With ids 5, 7 and 9 stored, adding 5 again gives the order 7, 9, 5. The erase
        // invalidates the old position, so the entry must get the new one below.
        m_order.erase(found->position);
        m_order.push_back(stored.id);
        found->term = stored;
        found->position = std::prev(m_order.end());
    }
    return stored.id;
}

void TermBase::updateTerm(qint64 id, const TBCtx::Term& term)
{
    const auto found = m_termMap.find(id);
    if (found == m_termMap.end() || term.id != id)
        return;
    found->term = term;
}

int TermBase::removeTerm(qint64 id)
{
    const auto found = m_termMap.find(id);
    if (found == m_termMap.end())
        return 0;
    // The position lives in the hash entry, so the list is changed before that entry goes.
    m_order.erase(found->position);
    m_termMap.erase(found);
    return 1;
}

bool TermBase::term(qint64 id, TBCtx::Term& out) const
{
    const auto found = m_termMap.constFind(id);
    if (found == m_termMap.constEnd())
        return false;
    out = found->term;
    return true;
}

QList<TBCtx::Term> TermBase::terms() const
{
    QList<TBCtx::Term> list;
    list.reserve(int(m_order.size()));
    // Each listed id has an entry, so the lookup needs no check for the end.
    for (const qint64 termId : m_order)
        list.append(m_termMap.constFind(termId)->term);
    return list;
}

int TermBase::termCount() const
{
    return m_termMap.size();
}

void TermBase::clearTerms()
{
    m_termMap.clear();
    m_order.clear();
}

} // namespace TBCtx
