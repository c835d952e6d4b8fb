// Typing into a line text editor that holds a very long text: a full stop with capitals after a
// sentence end, a letter with right-to-left runs wrapped, and painting the count gutter. The
// yardstick for the full stop is the same edit made by setting the whole text anew.

#include "bench/benchmain.h"
#include "widgets/dialogtextedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>


namespace {

// Lines of a subtitle-like text, `length` characters in all.
QString longText(int length, const QString& line)
{
    QString text;
    text.reserve(length + line.size());
    while (text.size() < length)
        text += line;
    text.truncate(length);
    return text;
}

void placeCursor(QPlainTextEdit& edit, int position)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
}

void type(QWidget& edit, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(&edit, &press);
}

const QString kLatinLine = QStringLiteral("so this is where we part ways, old friend\n");

void capitalizeAfterFullStop(benchmark::State& state)
{
    DialogTextEdit edit;
    edit.setAutoCapitalize(true);
    edit.setPlainText(longText(int(state.range(0)), kLatinLine));
    for (auto _ : state) {
        state.PauseTiming();
        placeCursor(edit, 2);
        state.ResumeTiming();
        type(edit, QStringLiteral("."));
        state.PauseTiming();
        edit.undo();
        edit.document()->undo();
        edit.document()->undo();
        state.ResumeTiming();
    }
}

// The same result reached by setting the whole text with the capital and putting the cursor
// back.
void capitalizeBySettingTheText(benchmark::State& state)
{
    QPlainTextEdit edit;
    const QString original = longText(int(state.range(0)), kLatinLine);
    edit.setPlainText(original);
    for (auto _ : state) {
        state.PauseTiming();
        placeCursor(edit, 2);
        state.ResumeTiming();
        edit.insertPlainText(QStringLiteral("."));
        QString text = edit.toPlainText();
        const int position = edit.textCursor().position();
        text[position + 1] = text.at(position + 1).toUpper();
        edit.setPlainText(text);
        placeCursor(edit, position);
        state.PauseTiming();
        edit.setPlainText(original);
        state.ResumeTiming();
    }
}

void typeWithRtlWrap(benchmark::State& state)
{
    DialogTextEdit edit;
    edit.setRtlWrap(1);
    edit.setPlainText(longText(int(state.range(0)),
                               QStringLiteral("\u0645\u0631\u062d\u0628\u0627 hello world\n")));
    for (auto _ : state) {
        placeCursor(edit, 0);
        type(edit, QStringLiteral("\u0628"));
    }
}

void paintGutter(benchmark::State& state)
{
    DialogTextEdit edit;
    edit.resize(600, 400);
    edit.setPlainText(longText(int(state.range(0)), kLatinLine));
    edit.show();
    QWidget* gutter = edit.findChild<SidebarEdit::SidebarArea*>();
    for (auto _ : state)
        benchmark::DoNotOptimize(gutter->grab());
}

} // namespace

BENCHMARK(capitalizeAfterFullStop)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(capitalizeBySettingTheText)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(typeWithRtlWrap)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(paintGutter)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const QTemporaryDir root;
    if (!root.isValid())
        return 1;
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
