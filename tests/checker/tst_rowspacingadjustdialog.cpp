// The row-spacing preview: which ends move, what the preview cells show, the frame-rate text, and
// the table editor applying an accepted run as one undo step.
#include "Frames/checker/rowspacingadjustdialog.h"
#include "Frames/linedialogs/modallineeditdialogs.h"
#include "table/lineeditdialogs.h"
#include "table/subtitletableeditor.h"
#include "widgets/common_dialogs.h"

#include "../support/tablecommandfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

using namespace TableTesting;

namespace {

using Spans = QList<QPair<int, int>>;

// The text of each line names its start time, as in "at 3500", so a cell or a changed line can be
// traced to its source row.
QList<SubtitleDialog> linesOf(const Spans& spans)
{
    QList<SubtitleDialog> lines;
    for (const auto& span : spans)
        lines << line(span.first, span.second, QString("at %1").arg(span.first));
    return lines;
}

// "row:end" of every changed line.
QStringList changesOf(const RowSpacingAdjustDialog& dialog)
{
    QStringList changes;
    for (const auto& change : dialog.modifiedDialogs())
        changes << QString("%1:%2").arg(change.first).arg(change.second.end);
    return changes;
}

// Reads the display text from the preview's own model, not from the table model behind it, and so
// works without showing the dialog.
QString cell(QWidget& dialog, int row, int column)
{
    auto* table = dialog.findChild<QTableView*>("subtitleTable");
    return table->model()->index(row, column).data().toString();
}

template <typename T>
T* child(QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1String(name));
    // Stops a debug build right at a wrong object name instead of at a later use of the null
    // pointer.
    Q_ASSERT(found);
    return found;
}

} // namespace

// The alias keeps the comma of QPair<int, int> out of the macro's argument, and the macro has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Spans)

class TestRowSpacingAdjustDialog : public QObject {
    Q_OBJECT

private slots:
    void movesEnds_data()
    {
        QTest::addColumn<Spans>("spans");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QStringList>("changes");
        // Only a gap smaller than the minimum is widened; 100 against 100 stays.
        QTest::newRow("gap equal to the minimum") << Spans{{0, 900}, {1000, 1500}} << 100
                                                   << QStringList{};
        // The end moves to the next start minus the minimum: 1000 - 100 = 900.
        QTest::newRow("gap below the minimum") << Spans{{0, 950}, {1000, 1500}} << 100
                                               << QStringList{"0:900"};
        // An overlap is a negative gap and is resolved in the same way as long as it stays below
        // 1000 ms; the next case, at exactly 1000, is left alone.
        QTest::newRow("overlap of 999") << Spans{{0, 1999}, {1000, 1500}} << 100
                                        << QStringList{"0:900"};
        QTest::newRow("overlap of 1000") << Spans{{0, 2000}, {1000, 1500}} << 100
                                         << QStringList{};
        // The new end is 1100 - 200 = 900, before the line's own start of 1000. The preview
        // reports it as computed and does not clamp it.
        QTest::newRow("end before its own start") << Spans{{1000, 1050}, {1100, 1500}} << 200
                                                  << QStringList{"0:900"};
        // With a minimum of 0, touching lines already satisfy it. Only row 1, which ends at 1500
        // while row 2 starts at 1400, is cut.
        QTest::newRow("zero resolves only overlaps")
            << Spans{{0, 1000}, {1000, 1500}, {1400, 2000}, {2000, 3000}} << 0
            << QStringList{"1:1400"};
        // Neighbours are taken by row. Row 0 ends at 6000 and row 1 starts at 1000, an overlap too
        // large to touch; row 1 ends at 2050 - 100 = 1950.
        QTest::newRow("model order, not time order")
            << Spans{{5000, 6000}, {1000, 2000}, {2050, 3000}} << 100
            << QStringList{"1:1950"};
        // The last line has no next start to measure against. Row 0 has a gap of 20 and moves to
        // 920 - 100 = 820.
        QTest::newRow("the last line never changes") << Spans{{0, 900}, {920, 99999}} << 100
                                                     << QStringList{"0:820"};
        QTest::newRow("one row") << Spans{{0, 900}} << 100 << QStringList{};
        QTest::newRow("no rows") << Spans{} << 100 << QStringList{};
    }

    void movesEnds()
    {
        QFETCH(Spans, spans);
        QFETCH(int, minimum);
        QFETCH(QStringList, changes);
        Table table;
        table.load(linesOf(spans));
        RowSpacingAdjustDialog dialog(&table.model);
        // For a minimum of 100 this sets the value the spin box already has and emits nothing, so
        // those cases check the state in which the dialog opens.
        child<QSpinBox>(dialog, "spacingSpin")->setValue(minimum);
        QCOMPARE(changesOf(dialog), changes);
        QCOMPARE(child<QLabel>(dialog, "msgLabel")->text(),
                 QString("%1 row(s) modified").arg(changes.size()));
        // Start times and texts stay as they were.
        for (const auto& change : dialog.modifiedDialogs()) {
            QCOMPARE(change.second.start, spans.at(change.first).first);
            QCOMPARE(change.second.ext.original, table.model.dialogAt(change.first).ext.original);
        }
    }

    // A dozen lines and their whole text column in view at once.
    void opensShowingWholeRows()
    {
        // Each gap is 50, below the opening minimum of 100, so eleven of the twelve rows show the
        // longer text of a changed line.
        Spans spans;
        for (int i = 0; i < 12; ++i)
            spans << qMakePair(i * 1000, i * 1000 + 950);
        Table table;
        table.load(linesOf(spans));
        RowSpacingAdjustDialog dialog(&table.model);
        dialog.show();
        // A scroll bar in a window that is not shown counts as invisible, so the checks below need
        // the window on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* view = child<QTableView>(dialog, "subtitleTable");
        QVERIFY(!view->horizontalScrollBar()->isVisible());
        QVERIFY(!view->verticalScrollBar()->isVisible());
        QVERIFY(view->columnWidth(4) >= 400);
    }

    void startsAtOneHundredAndFollowsTheValue()
    {
        Table table;
        // The gaps are 150, 100 and 60, so each value of the spin box below selects a different
        // set of rows.
        table.load(linesOf({{0, 850}, {1000, 1900}, {2000, 2940}, {3000, 4000}}));
        RowSpacingAdjustDialog dialog(&table.model);
        auto* spin = child<QSpinBox>(dialog, "spacingSpin");
        QCOMPARE(spin->value(), 100);
        QCOMPARE(changesOf(dialog), (QStringList{"2:2900"}));
        spin->setValue(200);
        QCOMPARE(changesOf(dialog), (QStringList{"0:800", "1:1800", "2:2800"}));
        // Rows 0 and 1 return to their original ends and row 2 moves to 3000 - 70 = 2930. Each
        // step therefore starts from the model's times, not from the previous preview.
        spin->setValue(70);
        QCOMPARE(changesOf(dialog), (QStringList{"2:2930"}));
        // The dialog only previews; the table model keeps its end of 2940.
        QCOMPARE(table.model.dialogAt(2).end, 2940);
    }

    void previewCells()
    {
        Table table;
        table.load(linesOf({{1000, 1050}, {1100, 2000}, {3500, 4000}}));
        RowSpacingAdjustDialog dialog(&table.model);
        child<QSpinBox>(dialog, "spacingSpin")->setValue(200);
        // A changed end shows the old and the new time: 1100 - 200 = 900.
        QCOMPARE(cell(dialog, 0, 2), QString("00:00:01,050->00:00:00,900"));
        // The gap column goes from 1100 - 1050 = 50 to the chosen minimum.
        QCOMPARE(cell(dialog, 0, 3), QString("50->200"));
        QCOMPARE(cell(dialog, 1, 2), QString("00:00:02,000"));
        // An unchanged gap shows one number, with a comma between thousands: 3500 - 2000 = 1500.
        QCOMPARE(cell(dialog, 1, 3), QString("1,500"));
        QCOMPARE(cell(dialog, 2, 4), QString("at 3500"));
        QCOMPARE(child<QLabel>(dialog, "msgLabel")->text(), QString("1 row(s) modified"));
    }

    // A shown table paints the changed ends and gaps again after a step.
    void stepRepaintsThePairs()
    {
        Table table;
        table.load(linesOf({{0, 950}, {1000, 1900}, {2000, 3000}}));
        RowSpacingAdjustDialog dialog(&table.model);
        QAbstractItemModel* preview = child<QTableView>(dialog, "subtitleTable")->model();
        QSignalSpy changes(preview, &QAbstractItemModel::dataChanged);
        child<QSpinBox>(dialog, "spacingSpin")->setValue(200);
        // One signal covers all changed rows, rather than one for each cell.
        QCOMPARE(changes.size(), 1);
        const auto topLeft = changes.at(0).at(0).value<QModelIndex>();
        const auto bottomRight = changes.at(0).at(1).value<QModelIndex>();
        // The range has to include both column 2 with the ends and column 3 with the gaps, for
        // rows 0 and 1.
        QVERIFY(topLeft.row() == 0 && topLeft.column() <= 2);
        QVERIFY(bottomRight.row() >= 1 && bottomRight.column() >= 3);
        QCOMPARE(cell(dialog, 1, 2), QString("00:00:01,900->00:00:01,800"));
    }

    // A cut cell would hide the new end behind an ellipsis.
    void changedEndShowsWhole()
    {
        // The program's sheets give tables a larger font than the platform's.
        qApp->setStyleSheet("QTableView { font-size: 18px; }");
        // The style sheet applies to the whole application. The guard resets it even when a
        // failing check returns early, so later tests keep the platform's font.
        auto restoreSheet = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        Table table;
        // The gap of 50 lies below the opening minimum of 100, so row 0 shows an old and a new
        // time at once, the widest text of that column.
        table.load(linesOf({{0, 28 * 3600000 + 950}, {28 * 3600000 + 1000, 28 * 3600000 + 2000}}));
        RowSpacingAdjustDialog dialog(&table.model);
        auto* view = child<QTableView>(dialog, "subtitleTable");
        const QString end = cell(dialog, 0, 2);
        QVERIFY(end.contains("->"));
        // The column has to be strictly wider than the text, as a cell also needs room for its
        // margins.
        QVERIFY(view->columnWidth(2) > view->fontMetrics().horizontalAdvance(end));
    }

    void displaysModifiedRows()
    {
        Table table;
        table.load(linesOf({{0, 850}, {1000, 1900}, {2000, 2950}, {3000, 4000}}));
        RowSpacingAdjustDialog dialog(&table.model);
        auto* view = child<QTableView>(dialog, "subtitleTable");
        // Rows are hidden in the view, not filtered out of its model, so row numbers stay those of
        // the table.
        auto hiddenRows = [view] {
            QList<int> rows;
            for (int row = 0; row < view->model()->rowCount(); ++row)
                if (view->isRowHidden(row))
                    rows << row;
            return rows;
        };
        QCOMPARE(hiddenRows(), QList<int>{});
        child<QCheckBox>(dialog, "onlyModifiedCheck")->setChecked(true);
        QCOMPARE(hiddenRows(), (QList<int>{0, 1, 3}));
        // At 120 the gap of 100 after row 1 is too small as well, so the row appears at once,
        // without toggling the check box again.
        child<QSpinBox>(dialog, "spacingSpin")->setValue(120);
        QCOMPARE(hiddenRows(), (QList<int>{0, 3}));
        child<QCheckBox>(dialog, "onlyModifiedCheck")->setChecked(false);
        QCOMPARE(hiddenRows(), QList<int>{});
    }

    void frameRateText_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("text");
        // 1000 / 23.976 is 41.7, so the duration is rounded to the nearest millisecond, not cut.
        QTest::newRow("23.976") << "23.976" << "Frame rate is 23.976 fps, the duration of a frame is 42 ms.";
        QTest::newRow("25") << "25" << "Frame rate is 25.000 fps, the duration of a frame is 40 ms.";
        QTest::newRow("29.97") << "29.97" << "Frame rate is 29.970 fps, the duration of a frame is 33 ms.";
        // 1000 / 59.94 is 16.68, which rounds up to 17; 29.97 above gives 33.37 and rounds down.
        QTest::newRow("59.94") << "59.94" << "Frame rate is 59.940 fps, the duration of a frame is 17 ms.";
        // Text that is no number falls back to 25 fps, as do zero and a rate of 1001.
        QTest::newRow("abc") << "abc" << "Frame rate is 25.000 fps, the duration of a frame is 40 ms.";
        QTest::newRow("zero") << "0" << "Frame rate is 25.000 fps, the duration of a frame is 40 ms.";
        QTest::newRow("too high") << "1001" << "Frame rate is 25.000 fps, the duration of a frame is 40 ms.";
    }

    void frameRateText()
    {
        QFETCH(QString, rate);
        QFETCH(QString, text);
        Table table;
        // The model has no lines, which the dialog has to accept; changing the rate must not
        // produce changed rows either.
        RowSpacingAdjustDialog dialog(&table.model);
        auto* combo = child<QComboBox>(dialog, "fpsCombo");
        combo->setEditText(rate);
        QCOMPARE(child<QLabel>(dialog, "fpsDescLabel")->text(), text);
        QCOMPARE(dialog.modifiedDialogs().size(), 0);
    }

    void firstRateShownAtOnce()
    {
        Table table;
        RowSpacingAdjustDialog dialog(&table.model);
        // The description is filled in when the dialog opens, from the combo box's first entry,
        // before any edit.
        QCOMPARE(child<QLabel>(dialog, "fpsDescLabel")->text(),
                 QString("Frame rate is 23.976 fps, the duration of a frame is 42 ms."));
    }

    void editorApplies_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("firstEnd");
        QTest::newRow("Ok") << "okButton" << 1 << 900;
        QTest::newRow("Close") << "closeButton" << 0 << 950;
    }

    void editorApplies()
    {
        QFETCH(QString, button);
        QFETCH(int, steps);
        QFETCH(int, firstEnd);
        Table table;
        // The gaps are 50 and 10, so two lines change, to 900 and 1900, and the count of steps
        // shows that both go into one command.
        table.load(linesOf({{0, 950}, {1000, 1990}, {2000, 3000}}));
        ModalLineEditDialogs dialogs;
        // The editor reaches its dialogs through this global registration, which holds a pointer
        // to a local object and is therefore cleared again below.
        LineEditDialogs::install(&dialogs);
        SubtitleTableEditor::Tags tagMode;
        PartsCallBack callBack;
        // The editor gets pointers to the tag mode, the callback object and the undo stack, so
        // these are declared before it and outlive it.
        SubtitleTableEditor editor(&table.view, {[] { return 0; }, [] { return 0; }}, &tagMode,
                                   [] { return 0; }, [] { return true; }, [] { return true; },
                                   [] { return true; }, [] { return true; }, &table.stack,
                                   &callBack, nullptr);
        // Takes the place of a user: it clicks the button under test and hands back the result the
        // dialog has set. The name is captured by value.
        Common::setDialogHandler([button](QDialog* dialog) {
            dialog->findChild<QPushButton*>(button)->click();
            return dialog->result();
        });
        editor.adjustRowSpacing();
        // The handler and the registration are cleared before the first check, because a failing
        // QCOMPARE returns at once and would leave them to later tests.
        Common::setDialogHandler({});
        LineEditDialogs::install(nullptr);
        QCOMPARE(table.stack.count(), steps);
        QCOMPARE(table.model.dialogAt(0).end, firstEnd);
        QCOMPARE(table.model.dialogAt(1).end, steps ? 1900 : 1990);
        QCOMPARE(table.model.dialogAt(2).end, 3000);
        if (steps) {
            // A single undo has to restore both changed ends.
            table.stack.undo();
            QCOMPARE(table.model.dialogAt(0).end, 950);
            QCOMPARE(table.model.dialogAt(1).end, 1990);
        }
    }
};

QTEST_MAIN(TestRowSpacingAdjustDialog)
#include "tst_rowspacingadjustdialog.moc"
