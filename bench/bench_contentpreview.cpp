// The text file preview on a 200 MB subtitle file: how long the GUI thread is held, against a
// preview that guesses and decodes on the GUI thread.

#include "bench/benchmain.h"
#include "formats/encoding.h"
#include "widgets/contentpreviewdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>


namespace {

constexpr qint64 fileBytes = 200LL * 1024 * 1024;

const QString& bigFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString filePath = dir.filePath(QStringLiteral("film.srt"));
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the 200 MB file");
        QByteArray block;
        for (int cue = 1; block.size() < 1024 * 1024; ++cue)
            block += QString::fromUtf8("%1\n00:01:02,345 --> 00:01:04,567\nCafé crème, señor — "
                                       "déjà vu\n\n")
                         .arg(cue)
                         .toUtf8();
        for (qint64 written = 0; written < fileBytes; written += block.size())
            file.write(block);
        return filePath;
    }();
    return path;
}

// Runs the event loop until the dialog shows its guess and preview; returns the longest time
// the loop went without serving a 1 ms timer.
qint64 waitForPreview(const ContentPreviewDialog& dialog)
{
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("labelTextEncodingIllustrate"));
    auto* edit = dialog.findChild<QPlainTextEdit*>(QStringLiteral("contentEdit"));
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestStall = 0;
    while (label->text().isEmpty() || edit->toPlainText().isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        longestStall = std::max(longestStall, sinceTick.restart());
    }
    return longestStall;
}

void synchronousPreview(benchmark::State& state)
{
    for (auto _ : state) {
        QString guessed;
        const QString name = Encoding::readFileAuto(bigFile(), guessed);
        QString decoded;
        Encoding::readFile(bigFile(), name.toLatin1(), decoded);
        benchmark::DoNotOptimize(decoded.left(5120));
    }
}

void dialogConstructor(benchmark::State& state)
{
    for (auto _ : state) {
        auto* dialog = new ContentPreviewDialog(bigFile());
        state.PauseTiming();
        waitForPreview(*dialog);
        delete dialog;
        state.ResumeTiming();
    }
}

void dialogTimeToPreview(benchmark::State& state)
{
    qint64 longestStall = 0;
    for (auto _ : state) {
        ContentPreviewDialog dialog(bigFile());
        longestStall = std::max(longestStall, waitForPreview(dialog));
    }
    state.counters["longest_gui_stall_ms"] = double(longestStall);
}

} // namespace

BENCHMARK(synchronousPreview)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(dialogConstructor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(dialogTimeToPreview)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
