/*
 * Splits the lines of a bilingual subtitle into translation (`first`) and original (`second`), and
 * finds rows whose texts are not in the expected languages. The split cuts once, at the first
 * change of detected language. Detection sees the tag-free forms, while the returned texts keep
 * their tags.
 */
#include "formats/commonlinguist.h"

#include "core/languagehelper.h"

CommonLinguist::CommonLinguist(const TranslationProperty& property)
    : SubtitleLinguistBase(property)
{
}

bool CommonLinguist::split(const QStringList& lines, Texts* texts) const
{
    texts->first.clear();
    texts->second.clear();
    if (lines.isEmpty())
        return true;
    // A single line has no language change to cut at, so the translation's character pattern alone
    // picks its side.
    if (lines.size() == 1) {
        if (translationPattern.isFoundIn(tagFree(lines.first())))
            texts->first = lines.first();
        else
            texts->second = lines.first();
        return true;
    }
    const QStringList tagFreeForms = tagFreeLines(lines, false);
    if (holdsOnlyTags(lines, tagFreeForms)) {
        texts->second = lines.join(QLatin1Char('\n'));
        return false;
    }

    // The head runs while the lines are in the language of the first line with text; the first
    // line in another language starts the tail.
    int headLanguage = -1;
    // A separate flag marks the first detection, so whatever value the detector gives, -1
    // included, can be the head's language.
    bool languageKnown = false;
    int tailStart = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QString& text = tagFreeForms.at(i);
        if (text.trimmed().isEmpty())
            continue;
        const int language = detectLanguage(text);
        if (!languageKnown) {
            headLanguage = language;
            languageKnown = true;
        } else if (language != headLanguage) {
            // The search stops at the first change: for languages A, A, B, A the tail starts at
            // index 2 and keeps the last line too.
            tailStart = i;
            break;
        }
    }
    const QString head = lines.mid(0, tailStart).join(QLatin1Char('\n'));
    // With one language throughout, the detected language picks the side; anything but the
    // original language counts as translation.
    if (tailStart == lines.size()) {
        if (headLanguage == translationProperty.originalLanguage) {
            texts->second = head;
            return false;
        }
        texts->first = head;
        return true;
    }
    const QString tail = lines.mid(tailStart).join(QLatin1Char('\n'));
    // With two languages, the configured line order decides which part is the translation, not the
    // languages detected.
    if (translationProperty.translationLineFirst) {
        texts->first = head;
        texts->second = tail;
        return true;
    }
    texts->second = head;
    texts->first = tail;
    return false;
}

QList<int> CommonLinguist::findMismatches(const QList<SubCtx::SubtitleDialog>& dialogs) const
{
    QList<int> mismatches;
    for (int i = 0; i < dialogs.size(); ++i) {
        const SubCtx::SubExtData& ext = dialogs.at(i).ext;
        // One wrong side is enough, and a row is listed once, by its index in `dialogs`.
        if (detectLanguage(ext.original) != translationProperty.originalLanguage
            || detectLanguage(ext.translation) != translationProperty.translationLanguage)
            mismatches.append(i);
    }
    return mismatches;
}

int CommonLinguist::detectLanguage(const QString& text) const
{
    return LanguageHelper::detectLanguage(text);
}
