/*
 * Decides which subtitle lines break which rule of a fixed catalogue, and turns the rules'
 * settings into JSON and back. A rule's id is its position in rules() and also the index into the
 * settings' lists and the pattern cache, so all of these must keep the same order and length.
 * collect() fetches the rows of each part, pairs them with a neighbour where the rule's kind asks
 * for one, and puts each to reports(). That method answers the timing rules itself, leaves
 * misplaced texts to the linguist, and hands the others to reportsMeasured() or, with the ASS tags
 * removed, to reportsPlain().
 */
#include "formats/checkrules.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "document/common_dialogtext.h"
#include "document/subctx_lines.h"
#include "formats/subtitlelinguistbase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtGlobal>

#include <algorithm>
#include <limits>

// Looks at the ASCII letters only; digits, marks and other letters neither help nor hinder. "OK
// 12!" passes, "Ok" fails at its first small letter, and a text without an ASCII capital, such as
// "123" or an empty one, fails too.
bool isAllUpperCase(const QString& text)
{
    bool hasLetter = false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 'a' && u <= 'z')
            return false;
        if (u >= 'A' && u <= 'Z')
            hasLetter = true;
    }
    return hasLetter;
}

namespace {

// The run must be exactly n long, because another character or an edge of the text has to stand on
// each side. For a space and n = 2, "a  b" matches while "a b" and "a   b" do not. Escaping lets a
// character with a meaning in patterns, such as a dot, stand for itself.
QRegularExpression runPattern(QChar character, int n)
{
    const QString e = QRegularExpression::escape(QString(character));
    return QRegularExpression(QStringLiteral("(^|[^%1])%1{%2}($|[^%1])").arg(e).arg(n));
}

} // namespace

bool containsRunOf(const QString& text, QChar character, int n)
{
    return runPattern(character, n).match(text).hasMatch();
}

// Entries are plain text compared with regard to case, not patterns, and an empty list matches
// nothing. The same holds for the two functions that follow.
bool containsAny(const QString& text, const QStringList& list)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const QString& entry) { return text.contains(entry); });
}

bool startsWithAny(const QString& text, const QStringList& list)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const QString& entry) { return text.startsWith(entry); });
}

bool endsWithAny(const QString& text, const QStringList& list)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const QString& entry) { return text.endsWith(entry); });
}

QJsonArray stringListToJsonArray(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

// Keyed by language id; a language without an entry gives no hit. The first group takes one
// character and \1 asks for the same one again, while %1 receives the rule's parameter p. A match
// therefore needs at least p + 1 equal characters in a row: with p = 1 a doubled character is
// enough.
const QMap<int, QString> CheckRules::kDuplicateCharPatterns{
    {16, QStringLiteral("([\\x{4e00}-\\x{9fa5}])(\\1){%1,}")},
    {8, QStringLiteral("([\\x{3040}-\\x{309F}\\x{30A0}-\\x{30FF}\\x{31F0}-\\x{31FF}])(\\1){%1,}")},
    {53, QStringLiteral("([\\x{0E00}-\\x{0E7F}])(\\1){%1,}")},
    {105, QStringLiteral("([\\x{0F00}-\\x{0FFF}])(\\1){%1,}")},
};
// Without the multiline option ^ and $ stand for the edges of the whole text, so spaces around a
// line feed inside it are not found by this pattern.
const QRegularExpression CheckRules::kEdgeSpacePattern(QStringLiteral("^\\s+|\\s+$"));
// Two dashed phrases count only with two or more white spaces before the second dash: "-Hi  -Yes"
// matches, "-Hi -Yes" does not.
const QRegularExpression CheckRules::kSpacedDialoguePattern(QString::fromUtf8(
    "-{1,}[\\p{L}\\p{M}\\p{N}\\w\\s，,'\":：]+\\s{2,}-{1,}[\\p{L}\\p{M}\\p{N}\\w\\s，,'\":：]+"));
// A line feed is white space as well, so a single space before a line feed already makes two.
const QRegularExpression CheckRules::kMultiSpacePattern(QStringLiteral("\\s{2,}"));
// The closing \b keeps a word from matching the start of a longer one: "the the" is a hit, "the
// then" is not. Case counts, so "The the" is none either.
const QRegularExpression CheckRules::kRepeatedWordPattern(
    QStringLiteral("\\b([\\p{L}\\p{M}\\p{N}\\w]+)\\b\\s+\\1\\b"));
// Anchored to the start of the whole text and open to capitals of any script: "NASA" at the front
// matches, "Nasa" does not.
const QRegularExpression CheckRules::kLeadingCapitalsPattern(QStringLiteral("^\\p{Lu}{2,}"));
const QRegularExpression CheckRules::kLatinPunctuationPattern(
    QStringLiteral("[`\\-=\\[\\]\\\\;',./~!@#$%\\^&*()_+{}|:\"<>?]"));

namespace {

using SubCtx::SubtitleDialog;

// Read on first use: the resources are there only once the application has started.
const QRegularExpression& chinesePunctuation()
{
    static const QRegularExpression pattern(
        Common::readTextFile(QStringLiteral(":/regex/ch_punctuation.re")));
    return pattern;
}

const QRegularExpression& placeholderText()
{
    static const QRegularExpression pattern(
        Common::readTextFile(QStringLiteral(":/regex/placeholder_subtitle.re")));
    return pattern;
}

bool matches(const QRegularExpression& pattern, const QString& text)
{
    return pattern.match(text).hasMatch();
}

TranslationProperty languagePair()
{
    return GlobalSettings::instance()->translationProperty;
}

// Both times are widened before the subtraction, so a line that ends before it starts gives a
// negative number, which speed() and the duration rules rely on.
qint64 duration(const SubtitleDialog& line)
{
    return qint64(line.end) - qint64(line.start);
}

// Counts line feeds, not filled lines: an empty text has one line, and a line feed at the end adds
// another.
int lineCount(const QString& text)
{
    return text.count(QLatin1Char('\n')) + 1;
}

// The display lengths of the parts between line feeds, empty parts included.
QVector<int> partLengths(const QString& text, int language)
{
    QVector<int> lengths;
    for (const QString& part : text.split(QLatin1Char('\n')))
        lengths.append(Common::displayLength(part, language));
    return lengths;
}

int shortestPart(const QString& text, int language)
{
    const QVector<int> lengths = partLengths(text, language);
    // Splitting keeps empty parts, so even an empty text yields one length and the iterator can be
    // dereferenced. Skipping empty parts in partLengths() would break that, here and in
    // longestPart().
    return *std::min_element(lengths.begin(), lengths.end());
}

int longestPart(const QString& text, int language)
{
    const QVector<int> lengths = partLengths(text, language);
    return *std::max_element(lengths.begin(), lengths.end());
}

// Characters per second, truncated; -1 when the line has no positive duration.
qint64 speed(const QString& text, int language, const SubtitleDialog& line)
{
    const qint64 ms = duration(line);
    if (ms <= 0)
        return -1;
    // Multiplies before dividing, so that only the final result loses its fraction: a display
    // length of 32 over 3000 ms gives 32000 / 3000 = 10, which does not exceed a limit of 10.
    return qint64(Common::displayLength(text, language)) * 1000 / ms;
}

bool isEmptyText(const QString& text)
{
    return text.isEmpty() || matches(placeholderText(), text);
}

// The JSON key for a rule's parameter. A null result tells ruleJson() and applyRuleJson() to
// handle nothing but "enabled", so an Unstored parameter lives in the settings without ever
// reaching the JSON.
const char* memberName(CheckRules::Member member)
{
    switch (member) {
    case CheckRules::Time:
        return "time";
    case CheckRules::Spacing:
        return "spacing";
    case CheckRules::Limit:
        return "limit";
    case CheckRules::Count:
        return "count";
    case CheckRules::Contents:
        return "contents";
    case CheckRules::NoParameter:
    case CheckRules::Unstored:
        break;
    }
    return nullptr;
}

int clampedNumber(const QJsonValue& value, int minimum, int maximum)
{
    // A missing value or one that is not a number counts as 0 and is then clamped: a limit rule
    // ends up with its minimum of 1, not with its default. Clamping happens in double, before the
    // conversion, so that a huge number cannot overflow the int; fractions are cut off.
    const double number = value.isDouble() ? value.toDouble() : 0.0;
    return int(qBound(double(minimum), number, double(maximum)));
}

// Builds the catalogue in id order without gaps, which rules().at(id) depends on: a new rule
// belongs at the end, and the id lists in reports(), reportsMeasured() and reportsPlain() have to
// learn about it. The last three numbers of an entry are the default, the minimum and the maximum.
// The names serve as JSON keys, so changing even their spelling would cut stored templates off
// from their rules.
QVector<CheckRules::Rule> makeRules()
{
    using R = CheckRules;
    constexpr int noMin = std::numeric_limits<int>::min();
    constexpr int noMax = std::numeric_limits<int>::max();
    auto plain = [](int id, const char* name, const char* text, const char* color) {
        return R::Rule{id, name, text, QColor(color), R::EachRow, R::NoParameter, 0, 0, 0};
    };
    auto limit = [](int id, const char* name, const char* text, const char* color, int value,
                    int maximum) {
        return R::Rule{id, name, text, QColor(color), R::EachRow, R::Limit, value, 1, maximum};
    };
    auto count = [](int id, const char* name, const char* text, const char* color) {
        return R::Rule{id, name, text, QColor(color), R::EachRow, R::Count, 2, 1, 99};
    };
    auto contents = [](int id, const char* name, const char* text, const char* color) {
        return R::Rule{id, name, text, QColor(color), R::EachRow, R::Contents, 0, 0, 0};
    };
    // The parameter is the number of repeats after the first character, so the value 1 reports
    // doubled characters; being Unstored, it stays out of the templates.
    auto repeat = [](int id, const char* name, const char* text, const char* color) {
        return R::Rule{id, name, text, QColor(color), R::EachRow, R::Unstored, 1, 1, 100};
    };
    // The texts are only marked for translation here; whoever shows them has to look them up in
    // the "CheckErrorDialog" context.
    return {
        plain(0, "StartTimeLater", QT_TRANSLATE_NOOP("CheckErrorDialog", "Start time later than end time"), "#b0c4de"),
        {1, "TimeOverlapped", QT_TRANSLATE_NOOP("CheckErrorDialog", "Time overlapped"), QColor("#00ff80"), R::WithPrevious, R::NoParameter, 0, 0, 0},
        plain(2, "ZeroDuration", QT_TRANSLATE_NOOP("CheckErrorDialog", "Zero duration"), "#ff80ff"),
        {3, "DurationGreater", QT_TRANSLATE_NOOP("CheckErrorDialog", "Duration greater"), QColor("#ff8040"), R::EachRow, R::Time, 5000, noMin, noMax},
        {4, "DurationLess", QT_TRANSLATE_NOOP("CheckErrorDialog", "Duration less"), QColor("#ff8080"), R::EachRow, R::Time, 500, noMin, noMax},
        {5, "RowSpacingLess", QT_TRANSLATE_NOOP("CheckErrorDialog", "Row spacing less than the set value"), QColor("#81d3f8"), R::WithNext, R::Spacing, 100, 0, 1000},
        limit(6, "LinesExceed", QT_TRANSLATE_NOOP("CheckErrorDialog", "Lines exceed"), "#8080ff", 2, 99),
        limit(7, "TranslationLinesExceed", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation lines exceed"), "#de4040", 2, 99),
        limit(8, "OriginalLinesExceed", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original lines exceed"), "#4080ff", 2, 99),
        limit(9, "TranslationExceed", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation exceed"), "#ff8080", 18, 999),
        limit(10, "OriginalExceed", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original exceed"), "#ff8040", 80, 999),
        limit(11, "TranslationLessButHasMultiLines", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation less but has multi lines"), "#8080ff", 18, 999),
        limit(12, "OriginalLessButnHasMultilines", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original less but has multi lines"), "#408040", 60, 999),
        limit(13, "TranslationHasLineLess", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation has line less"), "#ff8040", 18, 999),
        limit(14, "TranslationHasLineExceed", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation has line exceed char(s)"), "#ff4040", 25, 999),
        limit(15, "OriginalHasLineLess", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original has line less"), "#008080", 60, 999),
        limit(16, "OriginalLongestLineExceed", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original has line exceed char(s)"), "#ff0040", 90, 999),
        limit(17, "TranslationWordSpeedLess", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation word speed less"), "#e0ff00", 2, 999),
        limit(18, "TranslationWordSpeedExceed", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation word speed exceed"), "#00e040", 10, 999),
        limit(19, "OriginalWordSpeedLess", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original word speed less"), "#40e0e0", 20, 999),
        limit(20, "OriginalWordSpeedExceed", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original word speed exceed"), "#4080e0", 50, 999),
        plain(21, "TextMisplaced", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original or translation may misplaced"), "#ff8040"),
        plain(22, "TransHasExtraSpacesOnBOrE", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation has extra spaces at the beginning/end of a sentence"), "#3f7faf"),
        plain(23, "OrigHasExtraSpacesOnBOrE", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original  has extra spaces at the beginning/end of a sentence"), "#af80a0"),
        plain(24, "TransHasExtraSpacesInTheM", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation sentence has extra spaces"), "#563487"),
        plain(25, "OrigHasExtraSpacesInTheM", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original sentence has extra spaces"), "#235466"),
        plain(26, "TransHasMultipleConsecutiveSpaces", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation has multiple consecutive spaces"), "#006666"),
        plain(27, "OrigHasMultipleConsecutiveSpaces", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original has multiple consecutive spaces"), "#208040"),
        plain(28, "TransHasRepeatedWordsOrPhrases", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation has repeated words/phrases"), "#502f40"),
        plain(29, "OrigHasRepeatedWordsOrPhrases", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original has repeated words/phrases"), "#667040"),
        repeat(30, "TransHasDuplicateCharacters", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation has duplicate characters"), "#80ff40"),
        repeat(31, "OrigHasDuplicateCharacters", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original has duplicate characters"), "#8040ff"),
        plain(32, "TransHasMultUppercaseLettersAtTheB", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation has capitalize multiple letters at the beginning of a sentence"), "#f8f040"),
        plain(33, "OrigHasMultUppercaseLettersAtTheB", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original has capitalize multiple letters at the beginning of a sentence"), "#4f8f00"),
        plain(34, "TranslationEmpty", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation empty"), "#5555ff"),
        plain(35, "OriginalEmpty", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original empty"), "#de4040"),
        plain(36, "TranslationAllUpperCase", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation all upper case"), "#40e0e0"),
        plain(37, "OriginalAllUpperCase", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original all upper case"), "#8080ff"),
        plain(38, "TranslationContainChPunc", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains Chinese punctuations"), "#ff80ff"),
        plain(39, "OriginalContainChPunc", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains Chinese punctuations"), "#ff80ff"),
        plain(40, "TranslationContainLatinPunc", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains Latin punctuations"), "#00ff80"),
        plain(41, "OriginalContainLatinPunc", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains Latin punctuations"), "#ff8080"),
        count(42, "TranslationContainChSpace", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains Chinese white spaces"), "#808080"),
        count(43, "OriginalContainChSpace", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains Chinese white spaces"), "#8080ff"),
        count(44, "TranslationContainLatinSpace", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains Latin white spaces"), "#5555ff"),
        count(45, "OriginalContainLatinSpace", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains Latin white spaces"), "#de4040"),
        contents(46, "TranslationContainsCustomizedContents", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains customized contents"), "#8080ff"),
        contents(47, "OriginalContainsCustomizedContents", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains customized contents"), "#ff80ff"),
        contents(48, "TranslationStartsWithCustomizedContents", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation starts with customized contents"), "#4080ff"),
        contents(49, "OriginalStartsWithCustomizedContents", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original starts with customized contents"), "#ff40f0"),
        contents(50, "TranslationEndsWithCustomizedContents", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation ends with customized contents"), "#408080"),
        contents(51, "OriginalEndsWithCustomizedContents", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original ends with customized contents"), "#5555ff"),
    };
}

} // namespace

const QVector<CheckRules::Rule>& CheckRules::rules()
{
    // Built on the first call and then shared, so the references handed out stay valid and no
    // other static object has to exist beforehand.
    static const QVector<Rule> catalogue = makeRules();
    return catalogue;
}

// All rules start switched off. The three lists get one entry per rule, including empty contents
// for rules that take none, because reportsPlain() reads contents.at(id) before it knows which
// rule it has.
CheckSettings CheckRules::defaultSettings()
{
    CheckSettings settings;
    settings.enabled.fill(false, RuleCount);
    settings.contents.resize(RuleCount);
    for (const Rule& rule : rules())
        settings.values.append(rule.defaultValue);
    return settings;
}

QJsonObject CheckRules::ruleJson(int id, const CheckSettings& settings)
{
    QJsonObject object{{QStringLiteral("enabled"), settings.enabled.value(id)}};
    const Rule& rule = rules().at(id);
    const char* member = memberName(rule.member);
    if (!member)
        return object;
    // Contents rules keep a list of strings where the other stored rules keep one number; the two
    // live in separate lists under the same id.
    if (rule.member == Contents)
        object.insert(QLatin1String(member), stringListToJsonArray(settings.contents.at(id)));
    else
        object.insert(QLatin1String(member), settings.values.at(id));
    return object;
}

void CheckRules::applyRuleJson(int id, const QJsonObject& object, CheckSettings& settings)
{
    // An object without "enabled" switches the rule off, whatever its state was before.
    settings.enabled[id] = object.value(QStringLiteral("enabled")).toBool(false);
    const Rule& rule = rules().at(id);
    const char* member = memberName(rule.member);
    if (!member)
        return;
    const QJsonValue value = object.value(QLatin1String(member));
    if (rule.member != Contents) {
        settings.values[id] = clampedNumber(value, rule.minimum, rule.maximum);
        return;
    }
    QStringList entries;
    // Going through a variant also accepts entries that are not strings: the number 5 becomes "5".
    // A value that is no array gives no entries and so empties the list.
    for (const QJsonValue& entry : value.toArray())
        entries.append(entry.toVariant().toString());
    settings.contents[id] = entries;
}

QJsonObject CheckRules::templateJson(const CheckSettings& settings)
{
    QJsonObject document;
    for (const Rule& rule : rules())
        document.insert(QLatin1String(rule.name), ruleJson(rule.id, settings));
    return document;
}

// Rules the document does not name keep their present settings, and names the catalogue does not
// know are ignored. A document that holds no object therefore changes nothing.
void CheckRules::applyTemplateJson(const QJsonDocument& document, CheckSettings& settings)
{
    const QJsonObject object = document.object();
    for (const Rule& rule : rules()) {
        const auto member = object.constFind(QLatin1String(rule.name));
        if (member != object.constEnd())
            applyRuleJson(rule.id, member.value().toObject(), settings);
    }
}

// The pattern cache gets one slot per rule id from the start, so the tests can index it directly;
// a slot is filled when its rule first needs it.
CheckRules::CheckRules(const CheckSettings& settings)
    : m_settings(settings)
    , m_linguist(SubtitleLinguistBase::create(languagePair()))
    , m_patterns(RuleCount)
{
}

CheckRules::~CheckRules() = default;

void CheckRules::setSettings(const CheckSettings& settings)
{
    // The cached patterns can stay: each remembers the parameter it was compiled for and is
    // replaced at its next use if the new settings differ.
    m_settings = settings;
}

bool CheckRules::reports(int id, const SubtitleDialog& row, const SubtitleDialog& other) const
{
    // value() gives 0 for an id outside the list, so this line may run before the range check
    // further down.
    const int p = m_settings.values.value(id);
    switch (id) {
    case 0:
        return row.start > row.end;
    case 1:
        // Here the other row is the previous one. A line that starts exactly when that one ends
        // does not overlap it.
        return row.start < other.end;
    case 2:
        return row.start == row.end;
    case 3:
        return duration(row) > p;
    case 4:
        // Zero and negative durations are also below a positive parameter, so such a line is
        // reported here as well as by rule 2 or 0.
        return duration(row) < p;
    case 5: {
        // Here the other row is the next one. With the default of 100, gaps of 99 and of -500 are
        // reported, while 100 and -1000 are not: an overlap of less than a second still counts as
        // too little spacing.
        const qint64 gap = qint64(other.start) - qint64(row.end);
        return gap > -1000 && gap < p;
    }
    case TextMisplaced:
        // The row goes in with its tags, since the linguist that looks for Chinese characters
        // removes them from its own copy.
        return isMisplaced(row);
    default:
        break;
    }
    // Must come before the two helpers, which index the settings with at() and need an id inside
    // the catalogue.
    if (id < 0 || id >= RuleCount)
        return false;
    if ((id >= 6 && id <= 8) || (id >= 11 && id <= 20))
        return reportsMeasured(id, row);
    // Works on a copy because removing the tags changes the line, while the caller's row, which
    // collect() returns with its hits, has to stay as it is.
    SubtitleDialog plain = row;
    plain.removeAssTags();
    return reportsPlain(id, plain);
}

bool CheckRules::reportsMeasured(int id, const SubtitleDialog& row) const
{
    const int p = m_settings.values.at(id);
    const TranslationProperty pair = languagePair();
    const QString& t = row.ext.translation;
    const QString& o = row.ext.original;
    const int lt = pair.translationLanguage;
    const int lo = pair.originalLanguage;
    const QChar lf(QLatin1Char('\n'));
    switch (id) {
    case 6:
        // Counts the lines of both texts joined, whereas rules 7 and 8 count each text by itself.
        return lineCount(SubCtx::joinTexts(row.ext, true)) > p;
    case 7:
        return lineCount(t) > p;
    case 8:
        return lineCount(o) > p;
    case 11:
        // The whole text is measured, not its parts: the rule reports a text that is broken into
        // lines although its total length is below the limit.
        return t.contains(lf) && Common::displayLength(t, lt) < p;
    case 12:
        return o.contains(lf) && Common::displayLength(o, lo) < p;
    case 13:
        return shortestPart(t, lt) < p;
    case 14:
        return longestPart(t, lt) > p;
    case 15:
        return shortestPart(o, lo) < p;
    case 16:
        return longestPart(o, lo) > p;
    case 17: {
        const qint64 s = speed(t, lt, row);
        // speed() returns -1 for a line without a positive duration. That would pass as slower
        // than any limit, so it is shut out here; the tests for too fast need no such guard, as -1
        // exceeds no limit from 0 up.
        return s >= 0 && s < p;
    }
    case 18:
        return speed(t, lt, row) > p;
    case 19: {
        const qint64 s = speed(o, lo, row);
        return s >= 0 && s < p;
    }
    case 20:
        return speed(o, lo, row) > p;
    default:
        return false;
    }
}

bool CheckRules::reportsPlain(int id, const SubtitleDialog& plain) const
{
    // Even ids test the translation from rule 22 on; rules 9 and 10 are the pair before.
    const bool translation = (id == 9) || (id != 10 && id % 2 == 0);
    const QString& text = translation ? plain.ext.translation : plain.ext.original;
    const TranslationProperty pair = languagePair();
    const int language = translation ? pair.translationLanguage : pair.originalLanguage;
    // Read for every rule that gets here, not just those with contents, so the list must be as
    // long as the catalogue.
    const QStringList& list = m_settings.contents.at(id);
    switch (id) {
    case 9:
    case 10:
        return Common::displayLength(text, language) > m_settings.values.at(id);
    case 22:
    case 23:
        return matches(kEdgeSpacePattern, text);
    case 24:
    case 25:
        return matches(kSpacedDialoguePattern, text);
    case 26:
    case 27:
        return matches(kMultiSpacePattern, text);
    case 28:
    case 29:
        return matches(kRepeatedWordPattern, text);
    case 30:
    case 31:
        return hasDuplicateCharacters(id, text, language);
    case 32:
    case 33:
        return matches(kLeadingCapitalsPattern, text);
    case 34:
    case 35:
        // The tags are gone by now, so a text that consisted of nothing but ASS tags counts as
        // empty too.
        return isEmptyText(text);
    case 36:
    case 37:
        return isAllUpperCase(text);
    case 38:
    case 39:
        return matches(chinesePunctuation(), text);
    case 40:
    case 41:
        return matches(kLatinPunctuationPattern, text);
    case 42:
    case 43:
        return hasRunOf(id, text, QChar(0x3000));
    case 44:
    case 45:
        return hasRunOf(id, text, QLatin1Char(' '));
    case 46:
    case 47:
        return containsAny(text, list);
    case 48:
    case 49:
        return startsWithAny(text, list);
    case 50:
    case 51:
        return endsWithAny(text, list);
    default:
        return false;
    }
}

// The pattern of a rule is compiled again only when its parameter or language changed: the
// answers are those of a fresh compile, without its cost on every line.
bool CheckRules::hasDuplicateCharacters(int id, const QString& text, int language) const
{
    const auto found = kDuplicateCharPatterns.constFind(language);
    if (found == kDuplicateCharPatterns.constEnd())
        return false;
    // A const method writes to this slot, so one CheckRules object must not run its tests on
    // several threads at once. Rules 30 and 31 have a slot each and do not displace each other's
    // pattern when the two languages differ.
    CachedPattern& cached = m_patterns[id];
    const int p = m_settings.values.at(id);
    if (cached.value != p || cached.language != language)
        cached = {p, language, QRegularExpression(found.value().arg(p))};
    return matches(cached.pattern, text);
}

bool CheckRules::hasRunOf(int id, const QString& text, QChar character) const
{
    CachedPattern& cached = m_patterns[id];
    const int p = m_settings.values.at(id);
    // The character is not compared, because each id passes the same one every time: U+3000 for 42
    // and 43, a space for 44 and 45. A rule that varied it would have to add it to the comparison.
    // The language plays no part and is stored as -1.
    if (cached.value != p)
        cached = {p, -1, runPattern(character, p)};
    return matches(cached.pattern, text);
}

bool CheckRules::isMisplaced(const SubtitleDialog& row) const
{
    // Wraps the row in a list of one, so a single index in the answer means that this row is
    // misplaced. Without a linguist nothing is reported.
    return m_linguist && m_linguist->findMismatches({row}).size() == 1;
}

CheckHits CheckRules::collect(int id, const QList<QList<int>>& rowsPerPart,
                              const CheckLineSource& lineAt) const
{
    // The id must belong to the catalogue here, unlike in reports(), which answers false for
    // others. Whether the rule is enabled is not asked; that is up to the caller.
    const Kind kind = rules().at(id).kind;
    CheckHits hits;
    for (int part = 0; part < rowsPerPart.size(); ++part) {
        QList<int> rows;
        QList<SubtitleDialog> lines;
        SubtitleDialog line;
        for (const int row : rowsPerPart.at(part)) {
            // Rows the source refuses drop out before neighbours are paired. If it refuses row 4
            // of 3, 4 and 5, row 5 is compared with row 3. Rows and lines grow together, so
            // position j means the same row in both.
            if (!lineAt(part, row, line))
                continue;
            rows.append(row);
            lines.append(line);
        }
        QList<CheckHit> partHits;
        for (int j = 0; j < rows.size(); ++j) {
            bool hit = false;
            // The first row has no previous one and the last has no next one, so neither is
            // reported by the rules that need it; neighbours are never taken from another part.
            if (kind == EachRow)
                hit = reports(id, lines.at(j));
            else if (kind == WithPrevious)
                hit = j > 0 && reports(id, lines.at(j), lines.at(j - 1));
            else
                hit = j + 1 < rows.size() && reports(id, lines.at(j), lines.at(j + 1));
            if (hit)
                partHits.append({rows.at(j), lines.at(j)});
        }
        // Added even when empty, so that the position in the result is still the number of the
        // part.
        hits.append(partHits);
    }
    return hits;
}
