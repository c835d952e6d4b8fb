// The subtitle table view on a feature film: loading a document into the shown view, and the
// time of one frame while scrolling through it with 50 highlighted words, against a plain
// QTableView over the same model as the yardstick.
//
// `bench_tableview --screenshot=FILE.png` instead draws a 1,500-line two-language document with
// highlights, tags and postils, cut by the worker on its own thread, and saves the picture.

#include "app/appworker.h"
#include "formats/highlighthelper.h"
#include "bench/benchmain.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include <cstring>

namespace {

constexpr int kRows = 10000;
constexpr int kScreenshotRows = 1500;
constexpr int kHighlightWords = 50;
constexpr int kTableSection = 703 | 1 << 14; // the translate page's columns and the postils
const QSize kViewSize(1600, 900);

const QStringList& vocabulary()
{
    static const QStringList words = [] {
        QStringList list;
        for (int i = 0; i < 400; ++i)
            list << QStringLiteral("word%1").arg(i);
        return list;
    }();
    return words;
}

// Every eighth word of the vocabulary, in three groups: types 1, 2 and 3.
QList<HighlightHelper::HighlightCondition> highlightConditions()
{
    QList<HighlightHelper::HighlightCondition> conditions;
    for (int type = 1; type <= 3; ++type) {
        HighlightHelper::HighlightCondition condition;
        condition.scope = 3;
        condition.type = type;
        condition.wholeWord = true;
        for (int i = type - 1; i < kHighlightWords; i += 3)
            condition.keywords << vocabulary().at(i * 8);
        conditions << condition;
    }
    return conditions;
}

QString sentence(int row, int words)
{
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts << vocabulary().at((row * 7 + i * 13) % vocabulary().size());
    return parts.join(QLatin1Char(' '));
}

const QStringList kTagNames{QStringLiteral("Review"), QStringLiteral("Timing"),
                            QStringLiteral("Names")};
const QList<QColor> kTagColours{QColor(QStringLiteral("#ff8080")),
                                QColor(QStringLiteral("#80c0ff")),
                                QColor(QStringLiteral("#a0e080"))};

SubCtx::SubtitleData sampleDocument(int rows)
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < kTagNames.size(); ++i) {
        SubCtx::SubtitleTag tag;
        tag.name = kTagNames.at(i);
        tag.color = kTagColours.at(i);
        document.tags << tag;
    }
    for (int row = 0; row < rows; ++row) {
        SubCtx::SubtitleDialog line;
        line.start = row * 2000;
        line.end = row * 2000 + 1800;
        line.ext.original = sentence(row, 8);
        if (row % 5 == 2)
            line.ext.original += QLatin1Char('\n') + sentence(row + 1, 6);
        line.ext.translation = sentence(row + 3, 7);
        if (row % 7 == 3)
            line.tags << qMakePair(QString(), kTagNames.at(row % kTagNames.size()));
        for (int i = 0; row % 11 == 5 && i < 1 + row % 5; ++i)
            line.postils << SubCtx::SubtitlePostil{sentence(row + i, 5), QStringLiteral("proof"),
                                                   QStringLiteral("42"),
                                                   QDateTime(QDate(2026, 12, 1), QTime(9, i))};
        document.primaryPart.dialogs << line;
    }
    return document;
}

QMap<QString, QColor> tagColourMap()
{
    QMap<QString, QColor> map;
    for (int i = 0; i < kTagNames.size(); ++i)
        map.insert(kTagNames.at(i), kTagColours.at(i));
    return map;
}

// The view as the edit page's form sets it up.
void setUpLikeThePage(SubtitleTableView& view)
{
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setAutoScroll(false);
    view.verticalHeader()->hide();
    view.applyTableSection(kTableSection);
    view.setHighlightMap(tagColourMap());
    view.resize(kViewSize);
}

// Cuts every row as the worker would, before the clock runs.
void cutAllRows(SubtitleTableView& view)
{
    auto* model = static_cast<SubtitleTableModel*>(view.subtitleModel());
    AppWorker worker;
    worker.bindSubtitleModel(model);
    const QList<HighlightHelper::HighlightCondition> conditions = view.highlightConditions();
    worker.setHighlightConditionsProvider([conditions] { return conditions; });
    worker.setVisibleRows(0, model->rowCount() - 1);
    worker.doCutForWords();
}

struct ShownTable {
    SubtitleTableView view;
    explicit ShownTable(int rows)
    {
        setUpLikeThePage(view);
        view.show();
        view.loadSubtitleData(sampleDocument(rows));
        QApplication::processEvents();
    }
};

void scrollFrames(benchmark::State& state, QAbstractItemView& view)
{
    QScrollBar* bar = view.verticalScrollBar();
    const int step = qMax(1, bar->pageStep() / 3);
    int value = 0;
    for (auto _ : state) {
        value = value + step > bar->maximum() ? 0 : value + step;
        bar->setValue(value);
        view.viewport()->repaint();
    }
    state.counters["frames/s"] =
        benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
}

void BM_LoadIntoShownView(benchmark::State& state)
{
    const SubCtx::SubtitleData document = sampleDocument(int(state.range(0)));
    SubtitleTableView view;
    setUpLikeThePage(view);
    view.show();
    for (auto _ : state) {
        view.loadSubtitleData(document);
        view.viewport()->repaint();
    }
}
BENCHMARK(BM_LoadIntoShownView)->Arg(kRows)->Arg(50000)->Unit(benchmark::kMillisecond);

// Yardstick of the load: the same document into the model alone.
void BM_LoadModelOnly(benchmark::State& state)
{
    const SubCtx::SubtitleData document = sampleDocument(int(state.range(0)));
    SubtitleTableModel model;
    for (auto _ : state)
        model.load(document);
}
BENCHMARK(BM_LoadModelOnly)->Arg(kRows)->Arg(50000)->Unit(benchmark::kMillisecond);

// Heights that differ from the ones the rows are to get, so that every row is resized again.
void flattenRowHeights(QTableView& view)
{
    QHeaderView* rows = view.verticalHeader();
    const QSignalBlocker blocker(rows);
    rows->setUpdatesEnabled(false);
    for (int row = 0; row < view.model()->rowCount(); ++row)
        rows->resizeSection(row, 1);
    rows->setUpdatesEnabled(true);
}

// The view's own share of a load: the first row selected and every row's height set.
void BM_RowHeightsAfterLoad(benchmark::State& state)
{
    ShownTable table(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        flattenRowHeights(table.view);
        state.ResumeTiming();
        table.view.onSubtitleLoaded();
        table.view.viewport()->repaint();
    }
}
BENCHMARK(BM_RowHeightsAfterLoad)->Arg(kRows)->Arg(50000)->Unit(benchmark::kMillisecond);

// Yardstick: the same heights set one row at a time on the shown view.
void BM_RowHeightsOneByOne(benchmark::State& state)
{
    ShownTable table(int(state.range(0)));
    QList<int> heights;
    for (int row = 0; row < table.view.model()->rowCount(); ++row)
        heights << table.view.rowHeight(row);
    for (auto _ : state) {
        state.PauseTiming();
        flattenRowHeights(table.view);
        state.ResumeTiming();
        for (int row = 0; row < heights.size(); ++row)
            table.view.setRowHeight(row, heights.at(row));
        table.view.viewport()->repaint();
    }
}
BENCHMARK(BM_RowHeightsOneByOne)->Arg(kRows)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ScrollHighlighted(benchmark::State& state)
{
    ShownTable table(kRows);
    table.view.setHighlightConditions(highlightConditions());
    cutAllRows(table.view);
    scrollFrames(state, table.view);
}
BENCHMARK(BM_ScrollHighlighted)->Unit(benchmark::kMillisecond);

// While the worker has not answered: every subtitle cell in the pending colour.
void BM_ScrollPendingCuts(benchmark::State& state)
{
    ShownTable table(kRows);
    table.view.setHighlightConditions(highlightConditions());
    scrollFrames(state, table.view);
}
BENCHMARK(BM_ScrollPendingCuts)->Unit(benchmark::kMillisecond);

// Yardstick of a frame: a plain table with the stock delegate over the same rows and heights.
void BM_ScrollPlainTableView(benchmark::State& state)
{
    ShownTable table(kRows);
    QTableView plain;
    plain.setModel(table.view.model());
    plain.verticalHeader()->hide();
    for (int column = 0; column < table.view.model()->columnCount(); ++column) {
        plain.setColumnHidden(column, table.view.isColumnHidden(column));
        plain.setColumnWidth(column, table.view.columnWidth(column));
    }
    for (int row = 0; row < table.view.model()->rowCount(); ++row)
        plain.setRowHeight(row, table.view.rowHeight(row));
    plain.setStyleSheet(table.view.styleSheet());
    plain.resize(kViewSize);
    table.view.hide();
    plain.show();
    QApplication::processEvents();
    scrollFrames(state, plain);
}
BENCHMARK(BM_ScrollPlainTableView)->Unit(benchmark::kMillisecond);

// The worker on its own thread cuts the rows in view, as in the program.
int drawScreenshot(const QString& path)
{
    SubtitleTableView view;
    setUpLikeThePage(view);
    view.setWindowTitle(QStringLiteral("Subtitle table"));
    view.show();
    view.loadSubtitleData(sampleDocument(kScreenshotRows));
    view.setHighlightConditions(highlightConditions());

    QThread thread;
    auto* worker = new AppWorker;
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start();
    auto* model = static_cast<SubtitleTableModel*>(view.subtitleModel());
    worker->bindSubtitleModel(model);
    const QList<HighlightHelper::HighlightCondition> conditions = view.highlightConditions();
    worker->setHighlightConditionsProvider([conditions] { return conditions; });

    view.scrollToRow(20, QAbstractItemView::PositionAtTop);
    view.selectRows(24, 25);
    view.setCurrentIndex(model->index(23, 0));
    worker->setVisibleRows(view.rowAt(0), view.rowAt(view.viewport()->height() - 1));

    // Paints ask the model for cuts; the model starts the worker half a second after the last
    // paint, and the answers repaint the rows.
    QElapsedTimer clock;
    clock.start();
    const int lastRow = view.rowAt(view.viewport()->height() - 1);
    const auto allCut = [&] {
        for (int row = view.rowAt(0); row <= lastRow; ++row)
            if (model->item(row, SubtitleTableModel::DialogColumn)
                    ->data(SubtitleTableModel::kCutStateRole).toInt() != 2)
                return false;
        return true;
    };
    while (!allCut() && clock.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    QApplication::processEvents();
    const bool onScreen = QGuiApplication::platformName() == QLatin1String("xcb");
    const QPixmap picture =
        onScreen ? view.screen()->grabWindow(view.winId()) : view.grab();
    thread.quit();
    thread.wait();
    if (!picture.save(path))
        return 1;
    qInfo("%s: %dx%d, rows %d-%d cut: %s", qPrintable(path), picture.width(), picture.height(),
          view.rowAt(0), lastRow, allCut() ? "yes" : "no");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir root;
    if (!root.isValid())
        return 1;
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const char* const screenshotFlag = "--screenshot=";
    if (argc == 2 && std::strncmp(argv[1], screenshotFlag, std::strlen(screenshotFlag)) == 0)
        return drawScreenshot(QString::fromLocal8Bit(argv[1] + std::strlen(screenshotFlag)));
    return runRegisteredBenchmarks(argc, argv);
}
