/*
 * Builds, merges and serialises tag definitions, works out renamed tags and finds the lines whose
 * tags fit a selection. A tag is a pair of group and name, and an empty group marks a top-level
 * tag. The built-in table feeds defaultTags(), which mergeTags() calls when neither document has
 * definitions. Row searches run from rowsMatchingTagsPerPart() through rowsMatchingTags() to
 * dialogMatches(), which compares line tags with selected ones through pairMatches().
 */
#include "document/subctx_tags.h"

#include "core/constants.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace SubCtx {

namespace {

struct BuiltinTag {
    const char* group; // null for a top-level tag
    const char* name;
    const char* color;
};

// A group's own row and its members' rows must hold the same text, because pairMatches() links
// them by comparing strings; hence the shared constants. The macro only marks a text for
// translation, and translated() looks it up later.
const char* const kTranslationError = QT_TRANSLATE_NOOP("QObject", "translation error");
const char* const kLowFault = QT_TRANSLATE_NOOP("QObject", "low fault");
const char* const kDictationErrors = QT_TRANSLATE_NOOP("QObject", "dictation errors");
const char* const kTimelineError = QT_TRANSLATE_NOOP("QObject", "timeline error");
const char* const kMinorityLanguage = QT_TRANSLATE_NOOP("QObject", "minority language");

// Table order is list order, and defaultTags() marks the first row as in use.
const BuiltinTag kBuiltinTags[] = {
    {nullptr, QT_TRANSLATE_NOOP("QObject", "default tag"), "#4affff"},
    {nullptr, QT_TRANSLATE_NOOP("QObject", "hard subtitles"), "#339966"},
    {nullptr, QT_TRANSLATE_NOOP("QObject", "lyrics"), "#ccffff"},
    {nullptr, QT_TRANSLATE_NOOP("QObject", "cropping"), "#ffcccc"},
    {nullptr, QT_TRANSLATE_NOOP("QObject", "sensitive words"), "#ffff99"},
    {nullptr, kTranslationError, "#ccccff"},
    {kTranslationError, QT_TRANSLATE_NOOP("QObject", "mistranslation"), "#ff9966"},
    {kTranslationError, QT_TRANSLATE_NOOP("QObject", "misrepresentation"), "#ff6666"},
    {kTranslationError, QT_TRANSLATE_NOOP("QObject", "syntax error"), "#ffcccc"},
    {nullptr, kLowFault, "#ffcc99"},
    {kLowFault, QT_TRANSLATE_NOOP("QObject", "miss translating"), "#ccff99"},
    {kLowFault, QT_TRANSLATE_NOOP("QObject", "formal error"), "#cccccc"},
    {kLowFault, QT_TRANSLATE_NOOP("QObject", "punctuation Abuse"), "#99ccff"},
    {kLowFault, QT_TRANSLATE_NOOP("QObject", "broken sentences are not reasonable"), "#66cc99"},
    {kLowFault, QT_TRANSLATE_NOOP("QObject", "Character length is not compliant"), "#ff9900"},
    {nullptr, kDictationErrors, "#ccff00"},
    {kDictationErrors, QT_TRANSLATE_NOOP("QObject", "mishear"), "#cc3399"},
    {kDictationErrors, QT_TRANSLATE_NOOP("QObject", "mislisten"), "#993366"},
    {nullptr, kTimelineError, "#666633"},
    {kTimelineError, QT_TRANSLATE_NOOP("QObject", "inaccurate timeline"), "#cccc99"},
    {kTimelineError, QT_TRANSLATE_NOOP("QObject", "timeline overlap"), "#009966"},
    {nullptr, kMinorityLanguage, "#0099cc"},
    {kMinorityLanguage, QT_TRANSLATE_NOOP("QObject", "english"), "#006600"},
    {kMinorityLanguage, QT_TRANSLATE_NOOP("QObject", "french"), "#336699"},
    {kMinorityLanguage, QT_TRANSLATE_NOOP("QObject", "spanish"), "#ff0033"},
    {kMinorityLanguage, QT_TRANSLATE_NOOP("QObject", "russian"), "#663399"},
    {kMinorityLanguage, QT_TRANSLATE_NOOP("QObject", "korean"), "#333333"},
    {kMinorityLanguage, QT_TRANSLATE_NOOP("QObject", "japanese"), "#996666"},
};

QString translated(const char* text)
{
    // A null group turns into an empty string, the mark of a top-level tag. The text comes out in
    // the language loaded at the time of the call.
    return text ? QCoreApplication::translate("QObject", text) : QString();
}

bool hasTagIgnoringCase(const QList<SubtitleTag>& tags, const SubtitleTag& tag)
{
    for (const SubtitleTag& own : tags) {
        if (own.top.compare(tag.top, Qt::CaseInsensitive) == 0
            && own.name.compare(tag.name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A top-level selection takes the tag itself and its members; a member selection takes any
// member of that name, whatever its group.
bool pairMatches(const QPair<QString, QString>& tag, const QPair<QString, QString>& selected)
{
    const QString& group = tag.first;
    const QString& name = tag.second;
    // Without this an empty pair would fit every top-level tag, whose group is empty too.
    if (selected.second.isEmpty())
        return false;
    // ("", "low fault") takes ("low fault", "formal error") through its group and ("", "low
    // fault") through its name.
    if (selected.first.isEmpty())
        return group == selected.second || (group.isEmpty() && name == selected.second);
    return !group.isEmpty() && name == selected.second;
}

bool dialogMatches(const SubtitleDialog& dialog, const QList<QPair<QString, QString>>& selection)
{
    // The two keywords count only when their pair stands alone; among several pairs they are
    // treated as ordinary group names.
    if (selection.size() == 1) {
        const QString& group = selection.first().first;
        if (group == QLatin1String("all"))
            return true;
        if (group == QLatin1String("no tagged") && dialog.tags.isEmpty())
            return true;
    }
    for (const auto& tag : dialog.tags) {
        for (const auto& selected : selection) {
            if (pairMatches(tag, selected))
                return true;
        }
    }
    return false;
}

} // namespace

void defaultTags(QList<SubtitleTag>& tags)
{
    // The list may already hold tags: with three present, the first built-in lands at index 3 and
    // gets the flag below.
    const int first = tags.size();
    for (const BuiltinTag& builtin : kBuiltinTags) {
        SubtitleTag tag;
        tag.top = translated(builtin.group);
        tag.color = QColor(QLatin1String(builtin.color));
        tag.builtin = 1;
        tag.name = translated(builtin.name);
        tags.append(tag);
    }
    tags[first].inUse = 1;
}

QString renamedTagName(const QString& name, const QMap<QString, QColor>& definedNames,
                       const QMap<QString, QString>& renames)
{
    // One lookup, never a chain: with A to B and B to A, A ends as B and B as A.
    const QString renamed = renames.value(name, name);
    return definedNames.contains(renamed) ? renamed : kDefaultTagName;
}

QJsonArray tagsToJson(const QList<SubtitleTag>& tags)
{
    QJsonArray marks;
    for (const SubtitleTag& tag : tags) {
        // The colour goes out as "#rrggbb", so its alpha is not kept.
        marks.append(QJsonObject{{QStringLiteral("top"), tag.top},
                                 {QStringLiteral("value"), tag.name},
                                 {QStringLiteral("inUse"), tag.inUse},
                                 {QStringLiteral("builtin"), tag.builtin},
                                 {QStringLiteral("color"), tag.color.name()}});
    }
    return marks;
}

void SubtitleData::mergeTags(const SubtitleData& other)
{
    // Built-ins come in only when both sides are empty, and only then does the current tag change.
    if (tags.isEmpty() && other.tags.isEmpty()) {
        defaultTags(tags);
        currentTag = tags.first();
        return;
    }
    // On a clash this document's own definition stays, colour included. New tags are gathered
    // apart, so those of `other` are compared with the tags held before the merge and not with one
    // another.
    QList<SubtitleTag> added;
    for (const SubtitleTag& tag : other.tags) {
        if (!hasTagIgnoringCase(tags, tag))
            added.append(tag);
    }
    tags += added;
}

QString tagColorCss(const SubtitleData& document, const QPair<QString, QString>& tag)
{
    for (const SubtitleTag& own : document.tags) {
        // Case matters here, unlike in mergeTags(). Alpha runs from 0 to 255: opaque #339966 gives
        // "rgba(51,153,102,255)".
        if (own.top == tag.first && own.name == tag.second) {
            const QColor& c = own.color;
            return QStringLiteral("rgba(%1,%2,%3,%4)")
                .arg(c.red())
                .arg(c.green())
                .arg(c.blue())
                .arg(c.alpha());
        }
    }
    return QString();
}

void rowsMatchingTags(const QList<SubtitleDialog>& dialogs, QList<int>& rows,
                      const QList<QPair<QString, QString>>& selection)
{
    // Rows are appended without clearing, so a caller that reuses the list must empty it first.
    for (int i = 0; i < dialogs.size(); ++i) {
        if (dialogMatches(dialogs.at(i), selection))
            rows.append(i);
    }
}

QList<QList<int>> rowsMatchingTagsPerPart(const SubtitleData& document,
                                          const QList<QPair<QString, QString>>& selection)
{
    // Entry 0 is the primary part and entry i + 1 is parts[i]; a part without a match still adds
    // an empty list, which keeps these positions.
    QList<QList<int>> result;
    QList<int> rows;
    rowsMatchingTags(document.primaryPart.dialogs, rows, selection);
    result.append(rows);
    for (const SubtitlePart& part : document.parts) {
        rows.clear();
        rowsMatchingTags(part.dialogs, rows, selection);
        result.append(rows);
    }
    return result;
}

} // namespace SubCtx
