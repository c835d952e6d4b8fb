#pragma once
// Line splitters: which text lines of a two-language entry are the original and which the
// translation, for one language pair. Made per read or per operation, immutable afterwards.

#include "document/subctx.h"
#include "core/languagepattern.h"
#include "core/translationproperty.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <functional>

class SubtitleLinguistBase
{
public:
    // {translation, original}
    using Texts = QPair<QString, QString>;

    explicit SubtitleLinguistBase(const TranslationProperty& property);
    virtual ~SubtitleLinguistBase();

    // A new splitter for the pair, owned by the caller.
    static SubtitleLinguistBase* create(const TranslationProperty& property);

    struct Split {
        Texts texts;
        bool translationFirst = true;
    };
    // Fills `lines` with the lines of entry `index`; the list is reused from entry to entry.
    using LinesOf = std::function<void(int index, QStringList& lines)>;
    // Makes `lines` a copy of the views for a LinesOf. Its strings are refilled, not made anew,
    // so a read allocates little beyond the texts it keeps.
    static void fillLines(QStringList& lines, const QStringView* views, int count);

    // Fills `texts` from the entry's lines; true when the translation came first.
    virtual bool split(const QStringList& lines, Texts* texts) const;
    // `split` of every entry from 0 to `count` - 1, in order. No entry's split depends on
    // another's, so a large read is spread over the global thread pool in contiguous chunks;
    // `linesOf` is then called from several threads at once.
    QVector<Split> splitEach(int count, const LinesOf& linesOf) const;
    // `splitEach` of the lines of `dialogs` from `first` on, entry 0 being dialog `first`; each
    // dialog takes its two texts and the text order, 1 when the translation came first, else 2.
    void splitInto(QList<SubCtx::SubtitleDialog>& dialogs, int first, const LinesOf& linesOf) const;
    // The same with the entries' lines one entry after another in `lines`, those of entry i
    // ending before lineEnds[i].
    void splitInto(QList<SubCtx::SubtitleDialog>& dialogs, int first, const QStringList& lines,
                   const QVector<int>& lineEnds) const;
    // Indexes, ascending, of the lines whose texts do not fit the pair.
    virtual QList<int> findMismatches(const QList<SubCtx::SubtitleDialog>& dialogs) const = 0;
    virtual int detectLanguage(const QString& text) const = 0;
    // The text on exactly one side of the pair.
    virtual Texts classify(const QString& text) const;
    // Simplified, traditional or Taiwanese Chinese.
    static bool isChinese(int languageId);

protected:
    // Whether an entry's split costs enough that a large read gains by spreading it over threads;
    // a split that only joins lines does not.
    virtual bool splitsSlowly() const { return true; }

    // The whole pattern resource: language code -> character pattern.
    static QJsonObject loadLanguagePatterns();
    // The pattern text of a language; empty for an unknown id or a code without a member.
    static QString patternText(const QJsonObject& patterns, int languageId);
    // The text with every ASS override block removed.
    static QString tagFree(QString text);
    // Each line with its override blocks removed, after trimming it when `trimmed`.
    static QStringList tagFreeLines(const QStringList& lines, bool trimmed);
    // Whether the lines joined by blanks hold nothing but override blocks and white space; the
    // lines' tag-free forms, trimmed or not, spare a search of the joined text.
    static bool holdsOnlyTags(const QStringList& lines, const QStringList& tagFreeLines);

    // Dash dialogues whose speakers are given in one language and then in the other; the lines
    // come with their trimmed tag-free forms.
    bool splitDashHalves(const QStringList& lines, const QStringList& tagFreeTrimmed, Texts* texts,
                         bool& translationFirst) const;

    TranslationProperty translationProperty;
    LanguagePattern originalPattern;
    LanguagePattern translationPattern;

private:
    // Whether both rows, given tag-free, hold more characters of the original's language than of
    // the translation's, in a pair of two languages.
    bool bothInOriginalLanguage(const QString& first, const QString& second) const;

    SubtitleLinguistBase(const SubtitleLinguistBase&) = delete;
    SubtitleLinguistBase& operator=(const SubtitleLinguistBase&) = delete;
};
