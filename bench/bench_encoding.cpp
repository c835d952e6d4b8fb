/*
 * Measures character set detection and decoding together, on about 1 MB of bilingual cues in each
 * encoding; the bytes are built and the guess checked once before the timed loop.
 */
#include "formats/encoding.h"

#include <QTextCodec>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTextBytes = 1 << 20;
// The benchmark's Arg picks the entry, which must also match the name decodeAuto returns, apart
// from case.
const char* const kCodecs[] = {"UTF-8", "GB18030"};

// Numbered bilingual cues until the encoded text reaches 1 MB. No cue holds "字幕", so the
// GB18030 sniff misses and the general detector reads every byte.
QByteArray subtitleBytes(const char* codecName)
{
    QTextCodec* codec = QTextCodec::codecForName(codecName);
    QByteArray bytes;
    for (int cue = 1; bytes.size() < kTextBytes; ++cue) {
        // Starts are multiples of 3, so second % 60 is at most 57 and the end stays within the
        // same minute: cue 39 runs from 00:01:57,000 to 00:01:59,500.
        const int second = cue * 3;
        const QString text =
            QStringLiteral("%1\n00:%2:%3,000 --> 00:%2:%4,500\n"
                           "他每天早上六点起床，坐地铁去上班，晚上很晚才回家。\n"
                           "He gets up at six every morning and takes the subway to work.\n\n")
                .arg(cue)
                .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                .arg(second % 60, 2, 10, QLatin1Char('0'))
                .arg((second + 2) % 60, 2, 10, QLatin1Char('0'));
        bytes += codec->fromUnicode(text);
    }
    return bytes;
}

void BM_DecodeAuto(benchmark::State& state)
{
    const char* codecName = kCodecs[state.range(0)];
    const QByteArray bytes = subtitleBytes(codecName);
    QString text;
    // compare gives nonzero on a mismatch; the error then keeps the loop from timing a wrong
    // decode.
    if (Encoding::decodeAuto(bytes, text).compare(QLatin1String(codecName), Qt::CaseInsensitive))
        state.SkipWithError("the detector guessed another character set");
    for (auto _ : state) {
        Encoding::decodeAuto(bytes, text);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetLabel(codecName);
    // Throughput counts encoded input bytes, not decoded characters.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeAuto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
