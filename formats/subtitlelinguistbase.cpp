#include "formats/subtitlelinguistbase.h"

#include "core/common_files.h"
#include "core/common_text.h"
#include "document/subctx_overridetags.h"
#include "formats/chandjplinguist.h"
#include "formats/chandnojplinguist.h"
#include "formats/commonlinguist.h"
#include "core/languagehelper.h"
#include "formats/looplinguist.h"
#include "formats/notranslationlinguist.h"

#include <QJsonDocument>
#include <QThreadPool>
#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int kJapanese = 8;
constexpr float kSameTextSimilarity = 0.6f;
// Beyond this many code units a line is no subtitle text, and comparing two of them would cost
// the product of their lengths: such lines are judged different.
constexpr int kMaxComparedLength = 500;

bool isBlank(const QString& line)
{
    return std::all_of(line.cbegin(), line.cend(), [](QChar unit) { return unit.isSpace(); });
}

QString withoutTagBlocks(QString text)
{
    // Most lines have no block at all; they need no pattern search.
    if (text.contains(QLatin1Char('{')))
        SubCtx::replaceAssTags(text, QString());
    return text;
}

// The white space of "\s" in a pattern without Unicode properties.
bool isAsciiSpace(QChar unit)
{
    const ushort code = unit.unicode();
    return code == ' ' || (code >= '\t' && code <= '\r');
}

// The ASCII punctuation; "$+<=>^`|~" are symbols.
constexpr std::array<bool, 0x80> kAsciiPunctuation = [] {
    std::array<bool, 0x80> table{};
    for (const char* c = "!\"#%&'()*,-./:;?@[\\]_{}"; *c; ++c)
        table[static_cast<unsigned char>(*c)] = true;
    return table;
}();

bool isPunctuation(uint code)
{
    if (code < 0x80)
        return kAsciiPunctuation[code];
    // The unified ideographs, most of a Chinese line, are letters or unassigned.
    if (code >= 0x4E00 && code <= 0x9FFF)
        return false;
    return QChar::isPunct(code);
}

// Copies the characters of `text` outside the Unicode punctuation categories ("\p{P}" in a
// pattern) to `out`, which has room for all of them; returns how many were copied.
int copyWithoutPunctuation(const QString& text, QChar* out)
{
    QChar* const begin = out;
    const QChar* in = text.constData();
    const QChar* end = in + text.size();
    while (in < end) {
        const bool pair = in->isHighSurrogate() && in + 1 < end && in[1].isLowSurrogate();
        const uint code = pair ? QChar::surrogateToUcs4(in[0], in[1]) : in->unicode();
        if (!isPunctuation(code)) {
            *out++ = in[0];
            if (pair)
                *out++ = in[1];
        }
        in += pair ? 2 : 1;
    }
    return static_cast<int>(out - begin);
}

// Trims the first `size` characters of `data`, makes every run of two or more ASCII white-space
// characters one blank and lower-cases ASCII letters, in place; returns the new size.
// `beyondAscii` tells whether other characters remain, which only full lower-casing handles.
// Lower-casing neither makes nor takes white space, so the order of the steps does not matter.
int trimCollapseAndLowerAscii(QChar* data, int size, bool& beyondAscii)
{
    int first = 0;
    int last = size;
    while (first < last && data[first].isSpace())
        ++first;
    while (last > first && data[last - 1].isSpace())
        --last;
    int kept = 0;
    beyondAscii = false;
    for (int i = first; i < last;) {
        if (isAsciiSpace(data[i])) {
            int run = i;
            while (run < last && isAsciiSpace(data[run]))
                ++run;
            data[kept++] = run - i >= 2 ? QChar(QLatin1Char(' ')) : data[i];
            i = run;
            continue;
        }
        ushort code = data[i++].unicode();
        if (code >= 'A' && code <= 'Z')
            code += 'a' - 'A';
        beyondAscii |= code >= 0x80;
        data[kept++] = QChar(code);
    }
    return kept;
}

// Plain code units, so that sizing the buffer writes nothing.
using NormalisingBuffer = QVarLengthArray<char16_t, 256>;

// A tag-free line without punctuation, trimmed, lower case, inner white space runs as one blank.
// Done by hand in a buffer on the stack: every two-line entry of a read passes here. The result
// may refer to `buffer`.
QString normalisedForComparison(const QString& text, NormalisingBuffer& buffer)
{
    buffer.resize(text.size());
    QChar* data = reinterpret_cast<QChar*>(buffer.data());
    bool beyondAscii = false;
    const int size =
        trimCollapseAndLowerAscii(data, copyWithoutPunctuation(text, data), beyondAscii);
    if (!beyondAscii)
        return QString::fromRawData(data, size);
    return QString::fromRawData(data, size).toLower();
}

// Two lines, given tag-free, are the same text when the similarity of their normalised forms (1
// minus the edit distance over the longer length) is at least 0.6. Trimming a line before its
// blocks are removed changes nothing here: a block starts and ends with a brace.
bool isSameText(const QString& a, const QString& b)
{
    NormalisingBuffer aBuffer;
    NormalisingBuffer bBuffer;
    const QString normalisedA = normalisedForComparison(a, aBuffer);
    const QString normalisedB = normalisedForComparison(b, bBuffer);
    if (normalisedA.size() > kMaxComparedLength || normalisedB.size() > kMaxComparedLength)
        return false;
    return Common::isSimilarAtLeast(normalisedA, normalisedB, kSameTextSimilarity);
}

// Below this many entries a read is split on the calling thread: handing out the work would
// cost more than it saves.
constexpr int kParallelSplitEntries = 500;
constexpr int kChunksPerThread = 4;
constexpr int kMinChunkEntries = 64;

// Entries [first, last) of a read.
struct EntryRange {
    int first;
    int last;
};

// Contiguous ranges covering entries 0 .. count - 1, a few per thread of the pool so that a slow
// chunk does not hold the others up.
QVector<EntryRange> entryChunks(int count)
{
    const int threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    const int chunks = threads * kChunksPerThread;
    const int chunkEntries = std::max(kMinChunkEntries, (count + chunks - 1) / chunks);
    QVector<EntryRange> ranges;
    for (int first = 0; first < count; first += chunkEntries)
        ranges.append({first, std::min(count, first + chunkEntries)});
    return ranges;
}

// Positions of lines in an entry.
using Rows = QVarLengthArray<int, 8>;

// The lines joined by line feeds; a single line is shared, not copied.
QString joinedLines(const QStringList& lines)
{
    return lines.size() == 1 ? lines.first() : lines.join(QLatin1Char('\n'));
}

// The lines at the positions, joined by line feeds.
QString joinedRows(const QStringList& lines, const Rows& rows)
{
    if (rows.size() == 1)
        return lines.at(rows.first());
    QString joined;
    for (int k = 0; k < rows.size(); ++k) {
        if (k > 0)
            joined += QLatin1Char('\n');
        joined += lines.at(rows.at(k));
    }
    return joined;
}

} // namespace

SubtitleLinguistBase::SubtitleLinguistBase(const TranslationProperty& property)
    : translationProperty(property)
{
    const QJsonObject patterns = loadLanguagePatterns();
    originalPattern = LanguagePattern(patternText(patterns, property.originalLanguage));
    translationPattern = LanguagePattern(patternText(patterns, property.translationLanguage));
}

SubtitleLinguistBase::~SubtitleLinguistBase() = default;

SubtitleLinguistBase* SubtitleLinguistBase::create(const TranslationProperty& property)
{
    const int original = property.originalLanguage;
    const int translation = property.translationLanguage;
    if (original != -1) {
        if (translation == -1)
            return new NoTranslationLinguist(property);
        if (original == translation || property.splitByPosition)
            return new LoopLinguist(property);
    }
    if (!isChinese(original) && !isChinese(translation))
        return new CommonLinguist(property);
    if (original == kJapanese || translation == kJapanese)
        return new ChAndJpLinguist(property);
    return new ChAndNoJpLinguist(property);
}

QJsonObject SubtitleLinguistBase::loadLanguagePatterns()
{
    // The resource is compiled in and never changes; every read makes a splitter.
    static const QJsonObject patterns = QJsonDocument::fromJson(
        Common::readTextFile(QStringLiteral(":/regex/languages.re")).toUtf8()).object();
    return patterns;
}

QString SubtitleLinguistBase::patternText(const QJsonObject& patterns, int languageId)
{
    LanguageInfo language;
    if (!LanguageHelper::instance()->findById(languageId, &language) || language.code.isEmpty())
        return {};
    return patterns.value(language.code).toString();
}

bool SubtitleLinguistBase::isChinese(int languageId)
{
    return languageId == 16 || languageId == 618 || languageId == 619;
}

QString SubtitleLinguistBase::tagFree(QString text)
{
    return withoutTagBlocks(std::move(text));
}

QStringList SubtitleLinguistBase::tagFreeLines(const QStringList& lines, bool trimmed)
{
    QStringList tagFreeForms;
    tagFreeForms.reserve(lines.size());
    for (const QString& line : lines)
        tagFreeForms.append(tagFree(trimmed ? line.trimmed() : line));
    return tagFreeForms;
}

bool SubtitleLinguistBase::holdsOnlyTags(const QStringList& lines,
                                         const QStringList& tagFreeLines)
{
    // With no brace left in any tag-free line, the joined lines hold exactly the lines' blocks;
    // only a leftover brace may open a block that closes across a joining blank.
    const bool braceLeft = std::any_of(tagFreeLines.cbegin(), tagFreeLines.cend(),
                                       [](const QString& line) { return line.contains(QLatin1Char('{')); });
    if (braceLeft)
        return tagFree(lines.join(QLatin1Char(' '))).trimmed().isEmpty();
    return std::all_of(tagFreeLines.cbegin(), tagFreeLines.cend(), isBlank);
}

bool SubtitleLinguistBase::split(const QStringList& lines, Texts* texts) const
{
    texts->first.clear();
    texts->second.clear();
    if (lines.isEmpty())
        return true;
    if (lines.size() == 1) {
        *texts = classify(lines.first());
        return true;
    }
    bool translationFirst = true;
    // Each line's blocks are searched once, for every test below.
    const QStringList tagFreeTrimmed = tagFreeLines(lines, true);
    if (splitDashHalves(lines, tagFreeTrimmed, texts, translationFirst))
        return translationFirst;
    if (lines.size() == 2 && isSameText(tagFreeTrimmed.at(0), tagFreeTrimmed.at(1))
        && !bothInOriginalLanguage(tagFreeTrimmed.at(0), tagFreeTrimmed.at(1))) {
        texts->first = lines.at(0);
        texts->second = lines.at(1);
        return true;
    }
    if (holdsOnlyTags(lines, tagFreeTrimmed)) {
        texts->second = lines.join(QLatin1Char('\n'));
        return true;
    }

    // First pass: the translation pattern decides, or the original pattern when the translation
    // has none. A blank line is a break typed at the end of the text before it and stays with
    // that text; only blank lines before any text go with the line after them. Lines are kept by
    // position until they are joined.
    Rows originalRows;
    Rows translationRows;
    Rows pendingRows;
    Rows* previousTarget = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (isBlank(line)) {
            (previousTarget ? *previousTarget : pendingRows).append(i);
            continue;
        }
        const QString& text = tagFreeTrimmed.at(i);
        Rows* target;
        if (text.isEmpty())
            target = originalRows.isEmpty() ? &translationRows : &originalRows;
        else if (!translationPattern.isEmpty())
            target = translationPattern.isFoundIn(text) ? &translationRows : &originalRows;
        else if (originalPattern.isEmpty()) {
            pendingRows.clear();
            continue;
        } else
            target = originalPattern.isFoundIn(text) ? &originalRows : &translationRows;
        target->append(pendingRows.constData(), pendingRows.size());
        target->append(i);
        pendingRows.clear();
        previousTarget = target;
        if (target == &originalRows && i == 0)
            translationFirst = false;
    }
    if (!originalRows.isEmpty()) {
        texts->first = joinedRows(lines, translationRows);
        texts->second = joinedRows(lines, originalRows);
        return translationFirst;
    }

    // Second pass when nothing was an original: the line with more characters of the original
    // language than of the translation language is one. Lines are kept trimmed here.
    QStringList originals;
    QStringList translations;
    QStringList pending;
    QStringList* previousList = nullptr;
    const int last = lines.size() - 1;
    for (int i = 0; i <= last; ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty()) {
            (previousList ? *previousList : pending).append(line);
            continue;
        }
        const QString& text = tagFreeTrimmed.at(i);
        QStringList* target = &translations;
        if (originalPattern.isFoundIn(text)) {
            if (originalPattern.countIn(text) > translationPattern.countIn(text)) {
                target = &originals;
                if (i == 0)
                    translationFirst = false;
            }
        } else if (text.isEmpty() && i == last && originals.isEmpty()) {
            target = &originals;
        }
        *target += pending;
        target->append(line);
        pending.clear();
        previousList = target;
    }
    texts->first = joinedLines(translations);
    texts->second = joinedLines(originals);
    return translationFirst;
}

// Alike rows are a text beside its translation only when they can be in two languages: two rows
// of the original's language are the original on two rows, however alike they read.
bool SubtitleLinguistBase::bothInOriginalLanguage(const QString& first, const QString& second) const
{
    if (originalPattern.isEmpty()
        || translationProperty.originalLanguage == translationProperty.translationLanguage)
        return false;
    const auto isOriginal = [this](const QString& text) {
        return originalPattern.countIn(text) > translationPattern.countIn(text);
    };
    return isOriginal(first) && isOriginal(second);
}

void SubtitleLinguistBase::fillLines(QStringList& lines, const QStringView* views, int count)
{
    if (lines.size() > count)
        lines.erase(lines.begin() + count, lines.end());
    for (int k = 0; k < count; ++k) {
        if (k < lines.size())
            lines[k].setUnicode(views[k].data(), static_cast<int>(views[k].size()));
        else
            lines.append(views[k].toString());
    }
}

QVector<SubtitleLinguistBase::Split> SubtitleLinguistBase::splitEach(int count,
                                                                     const LinesOf& linesOf) const
{
    QVector<Split> splits(count);
    // Each chunk writes only its own entries, through a pointer taken before any thread starts.
    Split* const out = splits.data();
    const auto splitRange = [&](const EntryRange& range) {
        QStringList lines;
        for (int i = range.first; i < range.last; ++i) {
            linesOf(i, lines);
            out[i].translationFirst = split(lines, &out[i].texts);
        }
    };
    if (count < kParallelSplitEntries || !splitsSlowly()) {
        splitRange({0, count});
        return splits;
    }
    QVector<EntryRange> chunks = entryChunks(count);
    QtConcurrent::blockingMap(chunks, splitRange);
    return splits;
}

void SubtitleLinguistBase::splitInto(QList<SubCtx::SubtitleDialog>& dialogs, int first,
                                     const LinesOf& linesOf) const
{
    QVector<Split> splits = splitEach(dialogs.size() - first, linesOf);
    for (int i = 0; i < splits.size(); ++i) {
        SubCtx::SubtitleDialog& dialog = dialogs[first + i];
        dialog.ext.translation = std::move(splits[i].texts.first);
        dialog.ext.original = std::move(splits[i].texts.second);
        dialog.torder = splits[i].translationFirst ? 1 : 2;
    }
}

void SubtitleLinguistBase::splitInto(QList<SubCtx::SubtitleDialog>& dialogs, int first,
                                     const QStringList& lines, const QVector<int>& lineEnds) const
{
    splitInto(dialogs, first, [&](int entry, QStringList& entryLines) {
        const int start = entry == 0 ? 0 : lineEnds.at(entry - 1);
        entryLines = lines.mid(start, lineEnds.at(entry) - start);
    });
}

SubtitleLinguistBase::Texts SubtitleLinguistBase::classify(const QString& text) const
{
    if (translationPattern.isFoundIn(tagFree(text)))
        return {text, QString()};
    return {QString(), text};
}

bool SubtitleLinguistBase::splitDashHalves(const QStringList& lines,
                                           const QStringList& tagFreeTrimmed, Texts* texts,
                                           bool& translationFirst) const
{
    if (lines.size() < 4 || lines.size() % 2 != 0)
        return false;
    const bool allDashed = std::all_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.isEmpty() || line.startsWith(QLatin1Char('-'));
    });
    if (!allDashed)
        return false;

    QStringList originals;
    QStringList translations;
    const int half = lines.size() / 2;
    for (int from : {0, half}) {
        QStringList kept;
        QString joined;
        for (int i = from; i < from + half; ++i) {
            if (isBlank(lines.at(i)))
                continue;
            kept.append(lines.at(i));
            joined += tagFreeTrimmed.at(i);
        }
        const bool isOriginal = originalPattern.isFoundIn(joined);
        (isOriginal ? originals : translations) += kept;
        if (from == 0)
            translationFirst = !isOriginal;
    }
    texts->first = joinedLines(translations);
    texts->second = joinedLines(originals);
    return true;
}
