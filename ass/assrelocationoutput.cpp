/*
 * Hands out one shared layout cache by reference, so callers change it in place.
 */
#include "ass/assrelocationoutput.h"

AssRelocationOutput::AssRelocationOutput(QObject* parent)
    : QObject(parent)
{
}

QMap<int, AssLayoutCacheEntry>& AssRelocationOutput::layoutCache()
{
    static QMap<int, AssLayoutCacheEntry> cache;
    return cache;
}
