#pragma once
// What the rows of one bulk change of lines held before it, an entry per line written, in the
// order they were written. A line that differed from the line replacing it in its times alone
// keeps only those: the rest of it is what the row holds now, so moving a film's lines holds no
// second copy of them. Cheap to copy: copies share the entries.

#include "document/subctx.h"

#include <QMetaType>
#include <QString>
#include <QVector>

class ReplacedLines
{
public:
    int size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void reserve(int count) { m_entries.reserve(count); }

    // The line a row held, kept whole.
    void appendWhole(SubCtx::SubtitleDialog&& old);
    // Of the line a row held, its times and modification stamp alone: the line that replaced
    // it differs in nothing else.
    void appendTimes(const SubCtx::SubtitleDialog& old);

    int start(int i) const { return m_entries.at(i).start; }
    int end(int i) const { return m_entries.at(i).end; }
    // The old line kept whole, or null where only its times were kept.
    const SubCtx::SubtitleDialog* wholeLine(int i) const;
    // The old line, given the line that replaced it: for a line kept whole, `replacement` is
    // not read.
    SubCtx::SubtitleDialog line(int i, const SubCtx::SubtitleDialog& replacement) const;

private:
    struct Entry {
        int start = 0;
        int end = 0;
        QString time;   // the modification stamp; only for a line kept by its times
        int whole = -1; // its place among the whole lines, -1 for a line kept by its times
    };

    QVector<Entry> m_entries;
    QVector<SubCtx::SubtitleDialog> m_wholeLines;
};

Q_DECLARE_METATYPE(ReplacedLines)
