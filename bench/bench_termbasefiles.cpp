// Term bases: 100,000 terms added to one base and listed, beside a QVector append of the same
// terms; a 50,000-term TBX and XLSX read and written, beside a plain QXmlStreamReader pass over
// the same TBX file.

#include "bench/benchmain.h"
#include "termbase/tbxtermbaseparser.h"
#include "termbase/xlsxtermbaseparser.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVector>
#include <QXmlStreamReader>

namespace {

QList<TBCtx::Term> makeTerms(int count)
{
    QList<TBCtx::Term> terms;
    for (int i = 0; i < count; ++i) {
        TBCtx::Term term;
        term.originalText = QStringLiteral("harbour light %1").arg(i);
        term.translateText = QStringLiteral("港口的灯 %1").arg(i);
        term.category = QStringLiteral("Place name");
        term.remark = QStringLiteral("remark %1").arg(i % 97);
        terms << term;
    }
    return terms;
}

TBCtx::TermBase makeBase(int count)
{
    TBCtx::TermBase base;
    base.originalLanguage = 0;
    base.translationLanguage = 16;
    for (const TBCtx::Term& term : makeTerms(count))
        base.addTerm(term);
    return base;
}

QTemporaryDir& benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The 50,000-term files, written once.
QString fileOf(TermBaseParserBase&& parser, const QString& name)
{
    const QString path = benchDir().filePath(name);
    if (!QFile::exists(path))
        parser.write(makeBase(50000), path);
    return path;
}

void BM_QVectorAppendYardstick(benchmark::State& state)
{
    const QList<TBCtx::Term> terms = makeTerms(100000);
    for (auto _ : state) {
        QVector<TBCtx::Term> vector;
        for (const TBCtx::Term& term : terms)
            vector.append(term);
        QList<TBCtx::Term> listed = vector.toList();
        benchmark::DoNotOptimize(listed);
    }
}
BENCHMARK(BM_QVectorAppendYardstick)->Unit(benchmark::kMillisecond);

void BM_AddAndList100000Terms(benchmark::State& state)
{
    const QList<TBCtx::Term> terms = makeTerms(100000);
    for (auto _ : state) {
        TBCtx::TermBase base;
        for (const TBCtx::Term& term : terms)
            base.addTerm(term);
        QList<TBCtx::Term> listed = base.terms();
        benchmark::DoNotOptimize(listed);
    }
}
BENCHMARK(BM_AddAndList100000Terms)->Unit(benchmark::kMillisecond);

void BM_QXmlStreamReaderPassYardstick(benchmark::State& state)
{
    QFile file(fileOf(TbxTermBaseParser(), QStringLiteral("yardstick.tbx")));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        QXmlStreamReader reader(bytes);
        int terms = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement
                && reader.name() == QLatin1String("term"))
                ++terms;
        }
        benchmark::DoNotOptimize(terms);
    }
}
BENCHMARK(BM_QXmlStreamReaderPassYardstick)->Unit(benchmark::kMillisecond);

void BM_TbxRead50000Terms(benchmark::State& state)
{
    const QString path = fileOf(TbxTermBaseParser(), QStringLiteral("yardstick.tbx"));
    for (auto _ : state) {
        TBCtx::TermBase base;
        TbxTermBaseParser().read(path, base);
        benchmark::DoNotOptimize(base.termCount());
    }
}
BENCHMARK(BM_TbxRead50000Terms)->Unit(benchmark::kMillisecond);

void BM_TbxWrite50000Terms(benchmark::State& state)
{
    const TBCtx::TermBase base = makeBase(50000);
    const QString path = benchDir().filePath(QStringLiteral("written.tbx"));
    for (auto _ : state)
        TbxTermBaseParser().write(base, path);
}
BENCHMARK(BM_TbxWrite50000Terms)->Unit(benchmark::kMillisecond);

void BM_XlsxRead50000Terms(benchmark::State& state)
{
    const QString path = fileOf(XlsxTermBaseParser(), QStringLiteral("terms.xlsx"));
    for (auto _ : state) {
        TBCtx::TermBase base;
        XlsxTermBaseParser().read(path, base);
        benchmark::DoNotOptimize(base.termCount());
    }
}
BENCHMARK(BM_XlsxRead50000Terms)->Unit(benchmark::kMillisecond);

void BM_XlsxWrite50000Terms(benchmark::State& state)
{
    const TBCtx::TermBase base = makeBase(50000);
    const QString path = benchDir().filePath(QStringLiteral("written.xlsx"));
    for (auto _ : state)
        XlsxTermBaseParser().write(base, path);
}
BENCHMARK(BM_XlsxWrite50000Terms)->Unit(benchmark::kMillisecond);

} // namespace

ZORVUE_BENCHMARK_MAIN()
