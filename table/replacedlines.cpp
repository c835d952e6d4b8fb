/*
 * Each entry holds a line's times and, for a line kept whole, its place in a second list.
 */
#include "table/replacedlines.h"

#include <utility>

void ReplacedLines::appendWhole(SubCtx::SubtitleDialog&& old)
{
    // The size before the append is the place the line will take, and its times are read before it
    // is moved away.
    m_entries.append({old.start, old.end, QString(), m_wholeLines.size()});
    m_wholeLines.append(std::move(old));
}

void ReplacedLines::appendTimes(const SubCtx::SubtitleDialog& old)
{
    m_entries.append({old.start, old.end, old.time, -1});
}

const SubCtx::SubtitleDialog* ReplacedLines::wholeLine(int i) const
{
    const int whole = m_entries.at(i).whole;
    return whole >= 0 ? &m_wholeLines.at(whole) : nullptr;
}

SubCtx::SubtitleDialog ReplacedLines::line(int i, const SubCtx::SubtitleDialog& replacement) const
{
    if (const SubCtx::SubtitleDialog* whole = wholeLine(i))
        return *whole;
    const Entry& entry = m_entries.at(i);
    SubCtx::SubtitleDialog old = replacement;
    old.start = entry.start;
    old.end = entry.end;
    old.time = entry.time;
    return old;
}
