#include "document/subctx_time.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kValues = 1000000;

// A million times spread over about -12 to +12 hours (86 ms apart), each written and read back.
void BM_TimeToStringAndParse(benchmark::State& state)
{
    const QString separator = QStringLiteral(",");
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < kValues; ++i) {
            const int ms = (i - kValues / 2) * 86;
            sum += SubCtx::parseTime(SubCtx::timeToString(ms, separator));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_TimeToStringAndParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
