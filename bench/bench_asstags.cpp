#include "formats/assparser.h"

#include "bench/benchtiming.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

// The override-tag parser against two yardsticks over the same lines, both written here: building
// the JSON shape the parser returns for each line (what its callers read, so what it cannot do
// without), and a plain tokenizer (plain text and tag texts cut out as strings, nothing
// interpreted). Each benchmark prints its time as a multiple of each: "x_json_shape" and
// "x_tokenizer".

namespace {

constexpr int kDialogueLines = 100000;
constexpr int kKaraokeLines = 20000;
constexpr int kSyllables = 12;

// Film dialogue: mostly plain lines, some of two rows, one in ten in italics or placed.
QStringList dialogueLines()
{
    QStringList lines;
    for (int i = 0; i < kDialogueLines; ++i) {
        switch (i % 20) {
        case 0:
            lines << QStringLiteral("{\\i1}The radio crackles, then falls silent.{\\i0}");
            break;
        case 10:
            lines << QStringLiteral("{\\an8\\pos(960,80)}HARBOUR MASTER'S OFFICE");
            break;
        case 1:
        case 11:
            lines << QStringLiteral("I told you already, we leave at dawn.");
            break;
        case 2:
        case 12:
            lines << QStringLiteral("- Where is he?\\N- Down by the harbour, with the boats.");
            break;
        default:
            lines << QStringLiteral("Line %1 of the film, said quickly and without a pause.")
                         .arg(i);
        }
    }
    return lines;
}

// Karaoke lines as timing tools write them: a head block, then one block per syllable.
QStringList karaokeLines()
{
    QStringList lines;
    for (int i = 0; i < kKaraokeLines; ++i) {
        QString line =
            QStringLiteral("{\\an8\\pos(%1,50.5)\\fad(100,200)\\bord2.5\\blur0.5\\fnNoto Sans"
                           "\\fs42\\c&HFFFFFF&\\3c&H000000&\\1a&H00&}")
                .arg(320 + i % 640);
        for (int s = 0; s < kSyllables; ++s)
            line +=
                QStringLiteral(
                    "{\\kf%1\\1c&H00FFFF&\\t(%2,%3,0.8,\\fscx120\\fscy120\\clip(0,0,%4,100))}ka%5 ")
                    .arg(20 + s)
                    .arg(s * 250)
                    .arg(s * 250 + 250)
                    .arg(100 + s * 40)
                    .arg(s);
        lines << line;
    }
    return lines;
}

// The yardstick: the plain texts and the tag texts of a line (backslashes inside parentheses
// stay in their tag), each as a string of its own.
int tokenize(const QString& line, QStringList& tokens)
{
    tokens.clear();
    int from = 0;
    while (from < line.size()) {
        const int open = line.indexOf(QLatin1Char('{'), from);
        const int close = open < 0 ? -1 : line.indexOf(QLatin1Char('}'), open);
        if (close < 0) {
            tokens << line.mid(from);
            break;
        }
        tokens << line.mid(from, open - from);
        int depth = 0;
        int start = open + 1;
        for (int i = start; i < close; ++i) {
            const QChar c = line.at(i);
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')') && depth > 0)
                --depth;
            else if (c == QLatin1Char('\\') && depth == 0) {
                tokens << line.mid(start, i - start);
                start = i + 1;
            }
        }
        tokens << line.mid(start, close - start);
        from = close + 1;
    }
    return tokens.size();
}

// The JSON shape of a line without tags: its raw and combined texts and one parsed segment with
// empty tags and drawing, each object built as a filled-in copy of a finished one (the cheapest
// way Qt offers). Whatever the parser does beyond this is its own cost.
QJsonObject plainDescription(const QString& line)
{
    static const QJsonObject emptySegment{
        {"tags", QJsonArray()}, {"text", QString()}, {"drawing", QJsonArray()}};
    static const QJsonObject emptyDescription{
        {"raw", QString()}, {"combined", QString()}, {"parsed", QJsonArray()}};
    const QJsonValue text(line);
    QJsonObject segment = emptySegment;
    segment[QStringLiteral("text")] = text;
    QJsonObject description = emptyDescription;
    description[QStringLiteral("raw")] = text;
    description[QStringLiteral("combined")] = text;
    description[QStringLiteral("parsed")] = QJsonArray{segment};
    return description;
}

// A fresh copy of a description, built key by key and item by item as the parser builds its own:
// the cost of the JSON shape alone, whatever the parser does to find its values.
QJsonValue rebuilt(const QJsonValue& value)
{
    if (value.isObject()) {
        const QJsonObject source = value.toObject();
        QJsonObject copy;
        for (auto it = source.begin(); it != source.end(); ++it)
            copy.insert(it.key(), rebuilt(it.value()));
        return copy;
    }
    if (value.isArray()) {
        QJsonArray copy;
        for (const QJsonValue& item : value.toArray())
            copy.append(rebuilt(item));
        return copy;
    }
    return value;
}

// Each iteration also runs the yardsticks (untimed by the framework); the ratios are of the best
// runs of each, which a busy machine disturbs least.
template <typename Describe>
void describeLines(benchmark::State& state, const QStringList& lines, const Describe& describe)
{
    QStringList tokens;
    const auto tokenizeAll = [&] {
        int count = 0;
        for (const QString& line : lines)
            count += tokenize(line, tokens);
        benchmark::DoNotOptimize(count);
    };
    const auto parseAll = [&] {
        int segments = 0;
        for (const QString& line : lines)
            segments += describe(line).value(QLatin1String("parsed")).toArray().size();
        benchmark::DoNotOptimize(segments);
    };
    QVector<QJsonObject> shapes;
    shapes.reserve(lines.size());
    for (const QString& line : lines)
        shapes << describe(line);
    const auto shapeAll = [&shapes] {
        int segments = 0;
        for (const QJsonObject& shape : shapes)
            segments += rebuilt(shape).toObject().value(QLatin1String("parsed")).toArray().size();
        benchmark::DoNotOptimize(segments);
    };
    double bestOurs = std::numeric_limits<double>::max();
    double bestShape = std::numeric_limits<double>::max();
    double bestTokenizer = std::numeric_limits<double>::max();
    for (auto _ : state) {
        bestOurs = std::min(bestOurs, secondsOfRun(parseAll));
        state.PauseTiming();
        bestShape = std::min(bestShape, secondsOfRun(shapeAll));
        bestTokenizer = std::min(bestTokenizer, secondsOfRun(tokenizeAll));
        state.ResumeTiming();
    }
    state.counters["x_json_shape"] = bestOurs / bestShape;
    state.counters["x_tokenizer"] = bestOurs / bestTokenizer;
    state.SetItemsProcessed(state.iterations() * lines.size());
}

void parseLines(benchmark::State& state, const QStringList& lines)
{
    describeLines(state, lines, &AssParser::parseText);
}

void BM_ParseDialogue(benchmark::State& state)
{
    parseLines(state, dialogueLines());
}
BENCHMARK(BM_ParseDialogue)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_JsonFloorDialogue(benchmark::State& state)
{
    describeLines(state, dialogueLines(), &plainDescription);
}
BENCHMARK(BM_JsonFloorDialogue)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ParseKaraoke(benchmark::State& state)
{
    parseLines(state, karaokeLines());
}
BENCHMARK(BM_ParseKaraoke)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_TokenizeKaraoke(benchmark::State& state)
{
    const QStringList lines = karaokeLines();
    QStringList tokens;
    for (auto _ : state) {
        int count = 0;
        for (const QString& line : lines)
            count += tokenize(line, tokens);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kKaraokeLines);
}
BENCHMARK(BM_TokenizeKaraoke)->Unit(benchmark::kMillisecond);

void BM_ParseAndWriteKaraoke(benchmark::State& state)
{
    const QStringList lines = karaokeLines();
    for (auto _ : state) {
        qint64 length = 0;
        for (const QString& line : lines) {
            const QJsonArray segments =
                AssParser::parseText(line).value(QLatin1String("parsed")).toArray();
            length += AssParser::segmentsToStrings(segments).join(QString()).size();
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kKaraokeLines);
}
BENCHMARK(BM_ParseAndWriteKaraoke)->Unit(benchmark::kMillisecond);

// A transform nested in itself thousands of times, as broken or generated scripts hold: written
// back, each level wraps the levels inside it, which must not cost a copy of them per level.
void BM_RewriteNestedTransforms(benchmark::State& state)
{
    const int levels = int(state.range(0));
    const QString block = QStringLiteral("\\t(0,1,").repeated(levels) + QStringLiteral("\\b1")
                          + QString(levels, QLatin1Char(')'));
    for (auto _ : state) {
        const QString written =
            AssParser::tagsToText(AssParser::parseTags(block), QStringLiteral("tags"), 0);
        benchmark::DoNotOptimize(written.size());
    }
}
BENCHMARK(BM_RewriteNestedTransforms)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
