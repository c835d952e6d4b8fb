// The video making page on a subtitle path change: it reads the file with encoding detection,
// parses it, finds the last end time and checks every font the styles and "\fn" overrides name,
// on the GUI thread. The yardstick is the same reading and parsing alone.

#include "Frames/video/videomakingpage.h"
#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "document/subctx.h"
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTime>

#include <limits>
#include <memory>

namespace {

QByteArray assBytes(int lines)
{
    QString text = QStringLiteral(
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 1920\nPlayResY: 1080\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
        "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
        "MarginR, MarginV, Encoding\n"
        "Style: Default,DejaVu Sans,60,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,"
        "10,10,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n");
    for (int i = 0; i < lines; ++i) {
        const int ms = i * 2000;
        const auto stamp = [](int t) {
            return QTime::fromMSecsSinceStartOfDay(t % 86400000).toString(QStringLiteral("h:mm:ss.zzz")).chopped(1);
        };
        const QString font = i % 10 == 0 ? QStringLiteral("{\\fnFont%1}").arg(i % 7) : QString();
        text += QStringLiteral("Dialogue: 0,%1,%2,Default,,0,0,0,,%3Line %4 of the film, long enough to be real\\N"
                               "第%4行的译文\n")
                    .arg(stamp(ms), stamp(ms + 1500), font)
                    .arg(i + 1);
    }
    return text.toUtf8();
}

// Argument: the number of lines. Each iteration points the page at the file (from an empty
// path) and, as the yardstick, reads and parses the file alone; counters give the fastest of
// each and "ratio", the page's over the yardstick's.
void BM_SubtitleChangeOverParsing(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("film.ass"));
    QFile file(path);
    const QByteArray bytes = assBytes(int(state.range(0)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the film");
        return;
    }
    file.close();
    VideoMakingPage page;
    auto* edit = page.findChild<QLineEdit*>(QStringLiteral("subtitlePathEdit"));
    double parseBest = std::numeric_limits<double>::max();
    double changeBest = std::numeric_limits<double>::max();
    for (auto _ : state) {
        edit->clear();
        parseBest = std::min(parseBest, 1000 * secondsOfRun([&] {
                                            QString text;
                                            Encoding::readFileAuto(path, text);
                                            SubCtx::SubtitleData document;
                                            std::unique_ptr<SubtitleParserBase> parser(
                                                SubtitleParserBase::createForFile(path));
                                            parser->parse(text, document);
                                            benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
                                        }));
        const double change = 1000 * secondsOfRun([&] { edit->setText(path); });
        changeBest = std::min(changeBest, change);
        state.SetIterationTime(change / 1000);
    }
    state.counters["parse_ms"] = parseBest;
    state.counters["change_ms"] = changeBest;
    state.counters["ratio"] = changeBest / parseBest;
}
BENCHMARK(BM_SubtitleChangeOverParsing)->Arg(1500)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
