/*
 * Reads, cuts and rewrites the ASS override blocks in a line's text by index scans and regular
 * expressions. Patterns run on the copy from matchableText, but results are cut from the caller's
 * text at the match positions, which works because the copy keeps each unit at its index.
 * replaceResetStyle first asks resetStyleName for the current name and then adds, removes or
 * renames; removal touches the leading blocks, renaming the whole text. The dialog methods apply
 * such replacements to both the translation and the original.
 */
#include "document/subctx_overridetags.h"

#include "core/common_patterns.h"

#include <QRegularExpression>

namespace SubCtx {

namespace {

const QString kTagOpen = QStringLiteral("{\\");

// A reset tag inside a block: what precedes it in the block, "\r", the name, the end of the name.
const QRegularExpression& resetTagPattern()
{
    // In "{\fs20\rAlt\b1}" the groups are "{\fs20", "\r", "Alt" and "\". The name may contain
    // spaces but no tab or line feed.
    static const QRegularExpression pattern(QStringLiteral("(\\{.*?)(\\\\r)([\\S ]+?)([\\\\\\}])"));
    return pattern;
}

// Puts `tag` in place of every reset tag; built by hand so a style name is never read as a
// back-reference.
QString rewriteResetTags(const QString& text, const QString& tag)
{
    QString result;
    int copied = 0;
    QRegularExpressionMatchIterator it = resetTagPattern().globalMatch(matchableText(text));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Groups 2 and 3 give way to the tag, 1 and 4 are kept: with "\rNew", "{\b1\rAlt}Hi"
        // becomes "{\b1\rNew}Hi".
        result += text.midRef(copied, match.capturedEnd(1) - copied);
        result += tag;
        result += text.midRef(match.capturedStart(4), match.capturedLength(4));
        copied = match.capturedEnd();
    }
    result += text.midRef(copied);
    return result;
}

void removeResetStyle(QString& text, const QString& current)
{
    QString tags;
    QString rest;
    if (!splitLeadingTags(text, tags, rest))
        return;
    // Blocks that hold just this reset go whole. The next step takes resets out of mixed blocks,
    // so "{\b1\rAlt}" becomes "{\b1}", and a lone reset to another name leaves "{}", which is
    // removed last.
    tags.remove(kTagOpen + QLatin1Char('r') + current + QLatin1Char('}'));
    tags = rewriteResetTags(tags, QString());
    tags.remove(QStringLiteral("{}"));
    text = tags + rest;
}

QString takeValue(QString& text, const QString& prefix, const QString& terminator,
                  const QString& stop)
{
    // Index 3 below relies on the three-character prefix. With prefix "{\k" and terminator "}",
    // "{\k20}abc" yields "20" and leaves "abc".
    if (text.size() <= 4 || prefix.size() != 3 || terminator.size() != 1
        || !text.startsWith(prefix))
        return QString();
    const QChar end = terminator.at(0);
    for (int i = 3; i < text.size(); ++i) {
        if (text.at(i) == end) {
            // A terminator right behind the prefix gives an empty value and still cuts the text,
            // so an empty result does not prove that nothing was removed.
            const QString value = text.mid(3, i - 3);
            text.remove(0, i + 1);
            return value;
        }
        // A stop string that is not exactly one character is ignored; takeTagValue relies on this
        // by passing an empty one.
        if (stop.size() == 1 && text.at(i) == stop.at(0))
            return QString();
    }
    return QString();
}

} // namespace

// Neither out-parameter may be the text itself, since tags is written before rest is cut from
// text.
bool splitLeadingTags(const QString& text, QString& tags, QString& rest)
{
    if (text.size() <= 3)
        return false;
    if (!text.startsWith(kTagOpen)) {
        tags.clear();
        rest = text;
        return true;
    }
    int i = 2;
    while (i < text.size()) {
        if (text.at(i) != QLatin1Char('}')) {
            ++i;
            continue;
        }
        int next = i + 1;
        while (next < text.size() && text.at(next) == QLatin1Char('\n'))
            ++next;
        if (next == text.size()) {
            tags = text;
            rest.clear();
            return true;
        }
        // A plain brace comment such as "{note}" ends the run and belongs to the rest.
        if (text.midRef(next, 2) != kTagOpen) {
            tags = text.left(next);
            rest = text.mid(next);
            return true;
        }
        i = next + 3;
    }
    // Closed blocks before the open one do not count either: "{\b1}{\i1Hi" gives no tags at all.
    tags.clear();
    rest = text;
    return true;
}

QString leadingTagBlocks(const QString& text)
{
    if (!text.startsWith(QLatin1Char('{')))
        return QString();
    int close = text.indexOf(QLatin1Char('}'));
    if (close < 0)
        return QString();
    // A later block that is never closed just ends the run: "{a}{b" gives "{a}".
    while (close + 1 < text.size() && text.at(close + 1) == QLatin1Char('{')) {
        const int next = text.indexOf(QLatin1Char('}'), close + 2);
        if (next < 0)
            break;
        close = next;
    }
    return text.left(close + 1);
}

QString takeTagValue(QString& text, const QString& prefix, const QString& terminator)
{
    return takeValue(text, prefix, terminator, QString());
}

QString takeTagValueUntil(QString& text, const QString& prefix, const QString& terminator,
                          const QString& stop)
{
    return takeValue(text, prefix, terminator, stop);
}

QString resetStyleName(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("\\{.*?\\\\r([\\S ]+?)[\\\\\\}]"));
    const QRegularExpressionMatch match = pattern.match(matchableText(text));
    // Without a match the start is -1 and the length 0, which mid() turns into an empty string.
    return text.mid(match.capturedStart(1), match.capturedLength(1));
}

void replaceResetStyle(QString& text, const QString& newName)
{
    const QString current = resetStyleName(text);
    if (current.isEmpty()) {
        if (!newName.isEmpty())
            text.prepend(kTagOpen + QLatin1Char('r') + newName + QLatin1Char('}'));
        return;
    }
    if (newName.isEmpty())
        removeResetStyle(text, current);
    else
        text = rewriteResetTags(text, QStringLiteral("\\r") + newName);
}

void replaceAssTags(QString& text, const QString& replacement)
{
    // Every override block opens with "{\"; most lines of a film hold none, and the search
    // would cost each of them a copy and a pass of the pattern.
    if (text.contains(QLatin1String("{\\")))
        replaceMatches(text, Common::kAssOverridePattern, replacement);
}

void SubtitleDialog::removeAssTags()
{
    replaceAssTags(ext.translation, QString());
    replaceAssTags(ext.original, QString());
}

void SubtitleDialog::removeEmTags()
{
    // Case is ignored, and the words between the tags stay. A tag with any attribute other than
    // one non-empty, double-quoted style is left alone.
    static const QRegularExpression pattern(QStringLiteral("(?i)</?(em( style=\"[^\"]+\")?)>"));
    replaceMatches(ext.translation, pattern, QString());
    replaceMatches(ext.original, pattern, QString());
}

void removeTagsFromDialogs(QList<SubtitleDialog>& dialogs)
{
    for (SubtitleDialog& dialog : dialogs)
        dialog.removeAssTags();
}

QString matchableText(const QString& text)
{
    QString copy = text;
    // Valid pairs are stepped over as a whole. The copy shares the text's data until the first
    // write, so a text without lone surrogates costs no real copy.
    for (int i = 0; i < copy.size(); ++i) {
        const QChar unit = copy.at(i);
        if (unit.isHighSurrogate() && i + 1 < copy.size() && copy.at(i + 1).isLowSurrogate())
            ++i;
        else if (unit.isSurrogate())
            copy[i] = QChar::ReplacementCharacter;
    }
    return copy;
}

void replaceMatches(QString& text, const QRegularExpression& pattern, const QString& replacement)
{
    QRegularExpressionMatchIterator it = pattern.globalMatch(matchableText(text));
    if (!it.hasNext())
        return;
    QString result;
    int copied = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += text.midRef(copied, match.capturedStart() - copied);
        result += replacement;
        copied = match.capturedEnd();
    }
    result += text.midRef(copied);
    // Assigned last, because the loop still cuts its pieces from the old text.
    text = result;
}

} // namespace SubCtx
