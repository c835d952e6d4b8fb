/*
 * Holds the single cache object, created on first use, and the operations that change both
 * containers together.
 */
#include "Frames/timing/alignvoicecache.h"

AlignVoiceCache& AlignVoiceCache::instance()
{
    static AlignVoiceCache cache;
    return cache;
}

void AlignVoiceCache::store(int language, const QList<AlignVoiceInfo>& list)
{
    m_inFlight.remove(language);
    m_lists.insert(language, list);
    // Comes last, so that listeners already find the list stored and the request closed.
    emit listArrived(language, list);
}

void AlignVoiceCache::clear()
{
    m_lists.clear();
    m_inFlight.clear();
}
