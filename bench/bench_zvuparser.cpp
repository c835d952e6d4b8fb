#include "formats/zvuparser.h"
#include "bench/benchmain.h"

namespace {

// A dubbed feature: 10,000 two-language lines, each with a synthetic and a cloned voice, a
// dictionary, a spelling finding and a tag.
constexpr int kLines = 10000;

SubCtx::SubtitleData dubbedFeature()
{
    SubCtx::SubtitleData document;
    document.languages = {0, 16, true, false};
    document.primaryPart.id = QStringLiteral("1");
    document.primaryPart.dialogs.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = i * 2000 + 1500;
        dialog.id = QString::number(900000 + i);
        dialog.time = QString::number(1700000000000LL + i);
        dialog.ext.original =
            QStringLiteral("Line %1 of the feature, said slowly & clearly.").arg(i);
        dialog.ext.translation = QStringLiteral("正片里的第%1句台词，\n慢慢地说。").arg(i);
        dialog.ext.originalSpelling = {{5, 7, 0, QStringLiteral("of")}};
        dialog.tags = {{QStringLiteral("Review"), QStringLiteral("Check")}};
        dialog.character = QStringLiteral("Narrator");
        dialog.dubTrans.lang = 16;
        dialog.dubTrans.voiceCode = QStringLiteral("zh-F1");
        dialog.dubTrans.videoScale = 1.2;
        dialog.dubTrans.duration = 1800;
        dialog.dubTrans.text = QStringLiteral("%1-trans.wav").arg(i);
        dialog.cloneOrigin.voiceId = QStringLiteral("vc-42");
        dialog.cloneOrigin.duration = 1500;
        dialog.cloneOrigin.text = QStringLiteral("%1-clone.wav").arg(i);
        dialog.dictIds = {3, 12};
        document.primaryPart.dialogs.append(dialog);
    }
    return document;
}

QString featureText()
{
    ZvuParser parser;
    QString text;
    parser.save(dubbedFeature(), text, false, false, 0, false, false);
    return text;
}

void BM_WriteZvu(benchmark::State& state)
{
    const SubCtx::SubtitleData document = dubbedFeature();
    for (auto _ : state) {
        ZvuParser parser;
        parser.setStage(QStringLiteral("SubtitleEdit"));
        QString text;
        parser.save(document, text, false, false, 0, false, false);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_WriteZvu)->Unit(benchmark::kMillisecond);

void BM_ReadZvu(benchmark::State& state)
{
    const QString text = featureText();
    state.counters["MiB"] = text.toUtf8().size() / (1024.0 * 1024.0);
    for (auto _ : state) {
        ZvuParser parser;
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadZvu)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_BENCHMARK_MAIN()
