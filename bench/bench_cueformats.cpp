#include "formats/srtparser.h"
#include "formats/vttparser.h"

#include <benchmark/benchmark.h>

#include <QStringView>

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// A season compilation: 50,000 two-language cues, English original first, with an inline tag.
constexpr int kCues = 50000;
// A feature film, and a text long enough that set-up costs vanish.
constexpr int kFilmCues = 1500;
constexpr int kLongCues = 100000;

SubCtx::SubtitleData compilation(int cues = kCues)
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs.reserve(cues);
    for (int i = 0; i < cues; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = i * 2000 + 1500;
        dialog.torder = 2;
        dialog.ext.original = QStringLiteral("Line %1 of the <i>set</i>, said slowly.").arg(i);
        dialog.ext.translation = QStringLiteral("合集里的第%1句台词，慢慢地说。").arg(i);
        document.primaryPart.dialogs.append(dialog);
    }
    return document;
}

QString srtText(int cues, int languages)
{
    QString text;
    SrtParser().save(compilation(cues), text, languages == 2, false, 0, false, false);
    return text;
}

TranslationProperty languagePair(int languages)
{
    return {0, languages == 2 ? 16 : -1, true, false};
}

template <class Parser>
void BM_Write(benchmark::State& state)
{
    const SubCtx::SubtitleData document = compilation();
    for (auto _ : state) {
        Parser parser;
        QString text;
        parser.save(document, text, true, false, 0, false, false);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}

template <class Parser>
void BM_Read(benchmark::State& state)
{
    QString text;
    Parser().save(compilation(), text, true, false, 0, false, false);
    for (auto _ : state) {
        Parser parser;
        parser.setTranslationProperty({0, 16, true, false});
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}

// The yardstick: what any SRT reader has to do, written plainly. Lines end in CR LF, a cue is a
// number, a time line of two fixed-width times and text lines up to a blank line; no leniency,
// no language split, the texts joined as they stand.
int fixedTime(QStringView text)
{
    const auto digits = [text](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + (text.at(i).unicode() - '0');
        return value;
    };
    return ((digits(0, 2) * 60 + digits(3, 2)) * 60 + digits(6, 2)) * 1000 + digits(9, 3);
}

QList<SubCtx::SubtitleDialog> plainSrtRead(const QString& text)
{
    QList<SubCtx::SubtitleDialog> dialogs;
    SubCtx::SubtitleDialog dialog;
    QString body;
    int lineInCue = 0;
    const QChar* const end = text.constData() + text.size();
    for (const QChar* p = text.constData(); p < end;) {
        const QChar* lineEnd = p;
        while (lineEnd < end && *lineEnd != QLatin1Char('\r'))
            ++lineEnd;
        const QStringView line(p, lineEnd - p);
        p = lineEnd + 2;
        if (line.isEmpty()) {
            dialog.ext.original = body;
            dialogs.append(dialog);
            body.clear();
            lineInCue = 0;
            continue;
        }
        if (lineInCue == 0) {
            dialog.index = line.toInt();
        } else if (lineInCue == 1) {
            dialog.start = fixedTime(line.left(12));
            dialog.end = fixedTime(line.mid(17, 12));
        } else {
            if (!body.isEmpty())
                body += QLatin1Char('\n');
            body += line;
        }
        ++lineInCue;
    }
    return dialogs;
}

// Arguments: cue count, languages per cue (1 or 2).
void BM_PlainSrtRead(benchmark::State& state)
{
    const QString text = srtText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const QList<SubCtx::SubtitleDialog> dialogs = plainSrtRead(text);
        benchmark::DoNotOptimize(dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SrtRead(benchmark::State& state)
{
    const int languages = static_cast<int>(state.range(1));
    const QString text = srtText(static_cast<int>(state.range(0)), languages);
    for (auto _ : state) {
        SrtParser parser;
        parser.setTranslationProperty(languagePair(languages));
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Prints as the console does, then each SRT read over the yardstick with the same arguments.
// Run with --benchmark_repetitions to steady the ratios on a busy machine.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // The fastest repetition: the machine's other load only ever adds time.
            const auto known = m_realTimes.find(run.run_name.str());
            if (known == m_realTimes.end() || run.GetAdjustedRealTime() < known->second)
                m_realTimes[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(reports);
    }

    void Finalize() override
    {
        const std::string subject = "BM_SrtRead/";
        const std::string yardstick = "BM_PlainSrtRead/";
        for (const auto& [name, time] : m_realTimes) {
            if (name.rfind(subject, 0) != 0)
                continue;
            const auto plain = m_realTimes.find(yardstick + name.substr(subject.size()));
            if (plain != m_realTimes.end() && plain->second > 0)
                std::cout << name << " / plain reader: " << time / plain->second << "x\n";
        }
        ConsoleReporter::Finalize();
    }

private:
    std::map<std::string, double> m_realTimes;
};

BENCHMARK_TEMPLATE(BM_Write, SrtParser)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, SrtParser)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Write, VttParser)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, VttParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSrtRead)->ArgsProduct({{kFilmCues, kLongCues}, {1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SrtRead)->ArgsProduct({{kFilmCues, kLongCues}, {1, 2}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
