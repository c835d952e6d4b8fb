#pragma once
// What to highlight in subtitle text, and the cutting of a text into highlighted runs. Pure
// functions, safe on any thread.

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace HighlightHelper {

// Longer first; equal lengths in ascending order of UTF-16 code units.
bool compareLongestFirst(const QString& a, const QString& b);

struct HighlightCondition {
    QStringList keywords; // empty entries are ignored
    bool wholeWord = false;
    bool caseSensitive = false;
    int scope = 0; // bit 1: translation lines, bit 2: original lines
    int type = 0;  // the type of the runs this condition finds

    // Keywords enter the patterns as their SubCtx::matchableText copies, so search the
    // matchable copy of a text too.
    // One pattern for all keywords; false when every keyword is empty.
    bool toRegularExpression(QRegularExpression& expression) const;
    // The keywords in patterns of a little over 20000 characters at most each, so that whole
    // term bases stay within what the engine compiles; false when no pattern was made.
    bool toRegularExpressions(QList<QRegularExpression>& expressions) const;
};

// (segment, type) runs in text order; joined, the segments give back the text. Type 0 is plain
// text, 3 a hit that equals none of its condition's keywords letter for letter.
QList<QPair<QString, int>> splitByConditions(const QString& text,
                                             const QList<HighlightCondition>& conditions);

} // namespace HighlightHelper

Q_DECLARE_METATYPE(HighlightHelper::HighlightCondition)
