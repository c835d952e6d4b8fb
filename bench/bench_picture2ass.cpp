// The picture editor's "Ok": the full conversion of a 192 x 144 thumbnail, the parsing of its
// 27,648 lines and their insertion with undo into a 50,000-line table, against the SRT reader on
// a file of as many cues. And imageToAssDrawing of 1000 x 1000 pixels against a plain loop that
// writes the same squares. Each iteration times both in turn; "ratio" is ours over the yardstick.

#include "Frames/asseditor/asspictureeditdialog.h"
#include "ass/imagetoassdrawing.h"
#include "bench/benchmain.h"
#include "bench/benchtiming.h"
#include "formats/srtparser.h"
#include "table/addnewlinescommand.h"
#include "table/subtitletablemodel.h"

#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUndoStack>

#include <algorithm>
#include <limits>

namespace {

// The 192 x 144 = 27,648 pixels set both the number of lines the insert has to bring and the
// number of cues in the SRT text, so the two sides stay equal in count when the size is changed
// here.
constexpr int kThumbnailWidth = 192;
constexpr int kThumbnailHeight = 144;
constexpr int kTableLines = 50000;

// Each pixel is computed from its position alone, so every run gets the same picture, and
// neighbours in a row always differ in red. Alpha stays within 128 to 255, so no pixel is fully
// transparent. At x = 200, y = 100: red 200, green 100, blue 20000 % 256 = 32, alpha 128 + 300 %
// 128 = 172.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgba(x % 256, y % 256, (x * y) % 256, 128 + (x + y) % 128);
    }
    return image;
}

// Cue i starts at i * 2000 ms and lasts 1500, so cues never overlap. The last of 27,648 starts at
// 55,294,000 ms, written 15:21:34,000, well within an int.
QString srtText(int cues)
{
    QString text;
    for (int i = 0; i < cues; ++i) {
        const int start = i * 2000;
        const auto stamp = [](int ms) {
            return QString::asprintf("%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60,
                                     ms / 1000 % 60, ms % 1000);
        };
        // The first arg() fills both %1 markers with the cue number; the two stamps then go into
        // %2 and %3 in a single call.
        text += QStringLiteral("%1\n%2 --> %3\nWhere are you going tonight? %1\n\n")
                    .arg(i + 1)
                    .arg(stamp(start), stamp(start + 1500));
    }
    return text;
}

// The undo commands are given a pointer to the view, and the view shows the model. Members are
// destroyed in reverse order, so the stack goes first and the model last; keep this order.
struct Table {
    Table()
    {
        view.setModel(&model);
        SubCtx::SubtitleData document;
        for (int i = 0; i < kTableLines; ++i) {
            SubCtx::SubtitleDialog line;
            line.start = i * 2000;
            line.end = line.start + 1500;
            line.ext.original = QStringLiteral("Where are you going tonight? %1").arg(i);
            document.primaryPart.dialogs << line;
        }
        model.load(document);
        // Work already queued on the global pool ends here, so it can't run into the timed part.
        QThreadPool::globalInstance()->waitForDone();
    }

    SubtitleTableModel model;
    QTableView view;
    QUndoStack stack;
};

void BM_PictureOkOverSrtRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("thumbnail.png"));
    gradient(kThumbnailWidth, kThumbnailHeight).save(path);
    AssPictureEditDialog dialog;
    dialog.openPicture(path);
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_ok"));
    Table table;
    int inserted = 0;
    QObject::connect(&dialog, &AssPictureEditDialog::sendInsertCommand, [&] {
        const QList<SubCtx::SubtitleDialog> lines = dialog.parseAssLines(dialog.assText());
        inserted = lines.size();
        // push() runs the command at once and the stack owns it. Undoing it straight away brings
        // the table back to its starting rows for the next iteration, and both directions count in
        // the measured time.
        table.stack.push(new AddNewLinesCommand(&table.view, 0, lines, QStringLiteral("-1"),
                                                nullptr, {}, false));
        table.stack.undo();
    });
    const QString srt = srtText(kThumbnailWidth * kThumbnailHeight);

    double bestOurs = std::numeric_limits<double>::max();
    double bestYardstick = std::numeric_limits<double>::max();
    for (auto _ : state) {
        bestOurs = std::min(bestOurs, secondsOfRun([&] { ok->click(); }));
        // A time counts only if every pixel gave a line and the undo left exactly 50,000 rows.
        if (inserted != kThumbnailWidth * kThumbnailHeight || table.model.rowCount() != kTableLines) {
            state.SkipWithError("the lines were not all inserted and taken back");
            break;
        }
        SubCtx::SubtitleData document;
        bestYardstick = std::min(bestYardstick, secondsOfRun([&] {
            SrtParser().parse(srt, document);
        }));
        benchmark::DoNotOptimize(document.primaryPart.dialogs.size());
    }
    // Nothing pauses the benchmark's clock, so its own time column covers both sides; only these
    // counters tell them apart.
    state.counters["ok_ms"] = bestOurs * 1000;
    state.counters["srt_read_ms"] = bestYardstick * 1000;
    state.counters["ratio"] = bestOurs / bestYardstick;
}
BENCHMARK(BM_PictureOkOverSrtRead)->Unit(benchmark::kMillisecond)->Iterations(5);

// The yardstick: the same text written pixel by pixel through QString::asprintf.
QString plainSquares(const QImage& image)
{
    // Premultiplying scales each colour by its alpha before it is written, and the text has to
    // match imageToAssDrawing character for character.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QString text;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        text += QStringLiteral("{\\p1\\bord0\\shad0\\fs1}");
        // ASS wants blue, green, red, and an alpha where 0 is opaque, hence 255 - alpha. The
        // gradient's first pixel, black with alpha 128, gives &H000000 and &H7F.
        for (int x = 0; x < pixels.width(); ++x)
            text += QString::asprintf("{\\1c&H%02X%02X%02X\\1a&H%02X}m 0 0 l 0 1 1 1 1 0",
                                      qBlue(row[x]), qGreen(row[x]), qRed(row[x]), 255 - qAlpha(row[x]));
        text += QStringLiteral("{\\p0}\\N");
    }
    return text + QLatin1Char('\n');
}

void BM_DrawingOverPlainLoop(benchmark::State& state)
{
    const QImage image = gradient(1000, 1000);
    double bestOurs = std::numeric_limits<double>::max();
    double bestYardstick = std::numeric_limits<double>::max();
    for (auto _ : state) {
        QString ours;
        bestOurs = std::min(bestOurs, secondsOfRun([&] { ours = imageToAssDrawing(image); }));
        if (ours.isEmpty()) {
            state.SkipWithError("no drawing for 1000 x 1000 pixels");
            break;
        }
        QString plain;
        bestYardstick = std::min(bestYardstick, secondsOfRun([&] { plain = plainSquares(image); }));
        // Compared outside both timed runs: the ratio means something only while the two loops
        // write identical text.
        if (plain != ours) {
            state.SkipWithError("the yardstick wrote another text");
            break;
        }
    }
    state.counters["drawing_ms"] = bestOurs * 1000;
    state.counters["plain_loop_ms"] = bestYardstick * 1000;
    state.counters["ratio"] = bestOurs / bestYardstick;
}
BENCHMARK(BM_DrawingOverPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

ZORVUE_WIDGETS_BENCHMARK_MAIN()
