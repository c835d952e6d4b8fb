// The import dialog on a 50,000-line subtitle file: one change of the text encoding decodes,
// parses and looks for the languages of the whole file again, on the GUI thread. The yardstick
// is decoding the same bytes alone with QTextCodec.

#include "Frames/filetools/importfiledialog.h"
#include "bench/benchmain.h"
#include "bench/benchtiming.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTime>

#include <limits>

namespace {

constexpr int kLines = 50000;

QByteArray filmBytes()
{
    QString text;
    for (int i = 0; i < kLines; ++i) {
        const int ms = i * 3000;
        text += QStringLiteral("%1\n%2 --> %3\nLine %1 of the original, long enough to be real\n"
                               "第%1行的译文，长度与真实字幕相当\n\n")
                    .arg(i + 1)
                    .arg(QTime::fromMSecsSinceStartOfDay(ms % 86400000).toString("hh:mm:ss,zzz"))
                    .arg(QTime::fromMSecsSinceStartOfDay((ms + 2500) % 86400000)
                             .toString("hh:mm:ss,zzz"));
    }
    return QTextCodec::codecForName("GB18030")->fromUnicode(text);
}

// Arguments: none. Each iteration switches the box to the other encoding and back to GB18030,
// timing the switch back, and decodes the bytes with the yardstick; the counters give the
// fastest of each and "ratio", the dialog's over the yardstick's.
void BM_EncodingChangeOverDecoding(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray bytes = filmBytes();
    const QString path = dir.filePath(QStringLiteral("film.srt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the film");
        return;
    }
    file.close();
    ImportFileDialog dialog(path, false, false, false, QString(), nullptr, 14);
    auto* codecs = dialog.findChild<QComboBox*>(QStringLiteral("codecCombo"));
    auto* preview = dialog.findChild<QPlainTextEdit*>(QStringLiteral("contentEdit"));
    QTextCodec* gb = QTextCodec::codecForName("GB18030");
    double decodeBest = std::numeric_limits<double>::max();
    double changeBest = std::numeric_limits<double>::max();
    for (auto _ : state) {
        codecs->setCurrentText(QStringLiteral("UTF-8"));
        QString decoded;
        decodeBest = std::min(decodeBest,
                              1000 * secondsOfRun([&] { decoded = gb->toUnicode(bytes); }));
        const double change = 1000 * secondsOfRun(
                                  [&] { codecs->setCurrentText(QStringLiteral("GB18030")); });
        changeBest = std::min(changeBest, change);
        state.SetIterationTime(change / 1000);
        if (dialog.content() != decoded)
            state.SkipWithError("the dialog read another text");
        if (preview->toPlainText().size() > 5120 + 20)
            state.SkipWithError("the preview holds more than its start");
    }
    state.counters["decode_ms"] = decodeBest;
    state.counters["change_ms"] = changeBest;
    state.counters["ratio"] = changeBest / decodeBest;
    state.counters["preview_chars"] = double(preview->toPlainText().size());
}
BENCHMARK(BM_EncodingChangeOverDecoding)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
