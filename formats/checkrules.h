#pragma once
// The error checker's catalogue of 52 rules: what each one reports, its parameter and its member
// in a check template, and the run of one rule over the rows of one or more parts. The rules
// read their parameters from CheckSettings, which the checker window fills from its widgets
// before each rule, so a rule always tests with the values shown at that moment.

#include "document/subctx.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QJsonArray;
class QJsonDocument;
class SubtitleLinguistBase;

// At least one ASCII letter and no letter a..z; other characters neither count nor prevent it.
bool isAllUpperCase(const QString& text);
// A run of exactly n copies of the character, with no further copy on either side.
bool containsRunOf(const QString& text, QChar character, int n);
// Case-sensitive tests of the entries in order; an empty list never matches.
bool containsAny(const QString& text, const QStringList& list);
bool startsWithAny(const QString& text, const QStringList& list);
bool endsWithAny(const QString& text, const QStringList& list);
// The strings in list order, as the contents rules keep their lists.
QJsonArray stringListToJsonArray(const QStringList& list);

// The switches, parameters and contents lists of the rules, indexed by rule id.
struct CheckSettings {
    QVector<bool> enabled;
    QVector<int> values;           // rules without a parameter ignore theirs
    QVector<QStringList> contents; // used by the customised-contents rules only
};

// One reported row of one part, with a copy of its line.
using CheckHit = QPair<int, SubCtx::SubtitleDialog>;
// One hit list per row list, in the order of the row lists.
using CheckHits = QList<QList<CheckHit>>;
// Copies the line of a row of a part into `line`; false when the part has no such row.
using CheckLineSource = std::function<bool(int part, int row, SubCtx::SubtitleDialog& line)>;

class CheckRules {
public:
    enum Kind { EachRow, WithPrevious, WithNext };
    // The member that carries a rule's parameter in a template; Unstored parameters have none.
    enum Member { NoParameter, Time, Spacing, Limit, Count, Contents, Unstored };

    struct Rule {
        int id;
        const char* name; // member name in a check template
        const char* text; // source text of the context "CheckErrorDialog"
        QColor color;
        Kind kind;
        Member member;
        int defaultValue;
        int minimum;
        int maximum;
    };

    static constexpr int RuleCount = 52;
    enum : int {
        StartTimeLater = 0,
        TextMisplaced = 21,
        TransHasDuplicateCharacters = 30,
        OrigHasDuplicateCharacters = 31,
        TranslationContainsCustomizedContents = 46,
        OriginalEndsWithCustomizedContents = 51,
    };

    static const QMap<int, QString> kDuplicateCharPatterns;
    static const QRegularExpression kEdgeSpacePattern;
    static const QRegularExpression kSpacedDialoguePattern;
    static const QRegularExpression kMultiSpacePattern;
    static const QRegularExpression kRepeatedWordPattern;
    static const QRegularExpression kLeadingCapitalsPattern;
    static const QRegularExpression kLatinPunctuationPattern;

    static const QVector<Rule>& rules();
    // Every switch off, every parameter at its default, every list empty.
    static CheckSettings defaultSettings();

    // The rule object of a template, and its application: numbers missing or of another type
    // count as 0, every number is clamped to the rule's range.
    static QJsonObject ruleJson(int id, const CheckSettings& settings);
    static void applyRuleJson(int id, const QJsonObject& object, CheckSettings& settings);
    // One member per rule, named by the rule's name.
    static QJsonObject templateJson(const CheckSettings& settings);
    // Rules without a member keep their state; a document that is not an object changes nothing.
    static void applyTemplateJson(const QJsonDocument& document, CheckSettings& settings);

    // Made at the start of a run: the misplaced-text rule asks one linguist, made for the
    // language pair of that moment, for every line of the run.
    explicit CheckRules(const CheckSettings& settings);
    ~CheckRules();
    CheckRules(const CheckRules&) = delete;
    CheckRules& operator=(const CheckRules&) = delete;

    void setSettings(const CheckSettings& settings);
    const CheckSettings& settings() const { return m_settings; }

    // `other` is the previous row for WithPrevious rules, the next for WithNext rules, unused
    // for EachRow rules.
    bool reports(int id, const SubCtx::SubtitleDialog& row,
                 const SubCtx::SubtitleDialog& other = {}) const;
    // The rule over each row list; a neighbour is the neighbour in the list. Rows the source
    // does not have are left out of their list before the rule looks at it.
    CheckHits collect(int id, const QList<QList<int>>& rowsPerPart,
                      const CheckLineSource& lineAt) const;

private:
    struct CachedPattern {
        int value = -1;
        int language = -2;
        QRegularExpression pattern;
    };

    bool reportsPlain(int id, const SubCtx::SubtitleDialog& plain) const;
    bool reportsMeasured(int id, const SubCtx::SubtitleDialog& row) const;
    bool hasDuplicateCharacters(int id, const QString& text, int language) const;
    bool hasRunOf(int id, const QString& text, QChar character) const;
    bool isMisplaced(const SubCtx::SubtitleDialog& row) const;

    CheckSettings m_settings;
    std::unique_ptr<SubtitleLinguistBase> m_linguist;
    mutable QVector<CachedPattern> m_patterns;
};
