// The reverse check: which lines it lists, the pre-checked rows and their "Select all" box, and
// the source rows that "Process" hands on.
#include "Frames/checker/subtitlereversecheckdialog.h"
#include "widgets/common_boxes.h"

#include "../support/tablecommandfixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

using namespace TableTesting;

namespace {

constexpr int kEnglish = 0;
constexpr int kChinese = 16;

// Rows 1 and 3 hold their languages the wrong way round for English with Chinese.
QList<SubtitleDialog> mixedLines()
{
    return {line(0, 900, "Good morning", "早上好"), line(1000, 1900, "你好", "Hello"),
            line(2000, 2900, "Thank you", "谢谢"), line(3000, 3900, "再见", "Goodbye")};
}

// Table rows and model rows differ: the dialog lists a subset, and column 0 keeps the source row
// under item role 5000. For mixedLines() table rows 0 and 1 carry 1 and 3.
QList<int> listedRows(QTableWidget* table)
{
    QList<int> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows << table->item(row, 0)->data(5000).toInt();
    return rows;
}

} // namespace

// Each test builds a Checking first and the dialog second. The order matters twice: the dialog
// lists its rows from the settings and lines that Checking has put in place, and, declared later,
// it is destroyed while the model it points to still exists.
class TestSubtitleReverseCheckDialog : public QObject {
    Q_OBJECT

    struct Checking : Table {
        // Sets up the language pair, the four lines and the message box recorder. The tests pass
        // -1 for the case of no translation language.
        explicit Checking(int translationLanguage = kChinese)
        {
            // The property is global, so it is written for every Checking rather than left over
            // from the previous test.
            GlobalSettings::instance()->translationProperty =
                TranslationProperty{kEnglish, translationLanguage, true, false};
            load(mixedLines());
            // Records a box as "title|text" and answers 0, so no real box waits for a click. An
            // expected string that starts with "|" therefore also asserts an empty title.
            Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
                boxes << request.title + "|" + request.text;
                return 0;
            });
        }
        // The handler captures this, so it has to be removed before boxes goes away.
        ~Checking() { Common::setMessageBoxHandler({}); }

        QStringList boxes;
    };

    static QTableWidget* tableOf(QDialog& dialog)
    {
        return dialog.findChild<QTableWidget*>("subtitleTable");
    }
    static QCheckBox* selectAllOf(QDialog& dialog)
    {
        return dialog.findChild<QCheckBox*>("selectAllCheck");
    }
    // Changes the item itself, as a click on its check box would, so the dialog has to notice the
    // change through its table.
    static void setChecked(QDialog& dialog, int row, bool checked)
    {
        tableOf(dialog)->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

private slots:
    void listsReportedRowsChecked()
    {
        Checking c;
        SubtitleReverseCheckDialog dialog(&c.model);
        QTableWidget* table = tableOf(dialog);
        QCOMPARE(listedRows(table), (QList<int>{1, 3}));
        for (int row = 0; row < table->rowCount(); ++row)
            QCOMPARE(table->item(row, 0)->checkState(), Qt::Checked);
        const int columns[] = {0, 1, 2, 3};
        // Table row 1 shows model row 3, so the four cells are compared across that shift.
        for (const int column : columns)
            QCOMPARE(table->item(1, column)->text(),
                     c.model.index(3, column).data().toString());
        QCOMPARE(selectAllOf(dialog)->checkState(), Qt::Checked);
    }

    // Every column and every listed line in view at once, without scrolling.
    void opensShowingWholeRows()
    {
        Checking c;
        SubtitleReverseCheckDialog dialog(&c.model);
        dialog.show();
        // Scroll bars of a window that is not shown are not visible anyway, so the two checks
        // below mean something only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget* table = tableOf(dialog);
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        QVERIFY(!table->verticalScrollBar()->isVisible());
        QVERIFY2(table->columnWidth(3) >= 400, qPrintable(QString::number(table->columnWidth(3))));
    }

    // An empty list does not disable "Process": it still sends the signal once, with no rows, and
    // reports 0 lines.
    void noTranslationLanguageListsNothing()
    {
        Checking c(-1);
        SubtitleReverseCheckDialog dialog(&c.model);
        QCOMPARE(tableOf(dialog)->rowCount(), 0);
        // A spy records only what is emitted after it is attached, so it has to exist before the
        // click.
        QSignalSpy sent(&dialog, &SubtitleReverseCheckDialog::reverseSubtitleRequested);
        dialog.findChild<QPushButton*>("processButton")->click();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).at(0).value<QList<int>>(), QList<int>{});
        QCOMPARE(c.boxes, QStringList{"|Process completed, 0 line(s) swapped"});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Loading the four lines twice gives eight, of which rows 1, 3, 5 and 7 are listed. With four
    // rows the box can be seen going from partial to unchecked, and back to checked.
    void selectAllFollowsTheRows()
    {
        Checking c;
        c.load(mixedLines() + mixedLines());
        SubtitleReverseCheckDialog dialog(&c.model);
        QCOMPARE(tableOf(dialog)->rowCount(), 4);
        QCheckBox* box = selectAllOf(dialog);
        setChecked(dialog, 0, false);
        QCOMPARE(box->checkState(), Qt::PartiallyChecked);
        for (int row = 1; row < 4; ++row)
            setChecked(dialog, row, false);
        QCOMPARE(box->checkState(), Qt::Unchecked);
        for (int row = 0; row < 4; ++row)
            setChecked(dialog, row, true);
        QCOMPARE(box->checkState(), Qt::Checked);
    }

    void selectAllSetsEveryRow()
    {
        Checking c;
        SubtitleReverseCheckDialog dialog(&c.model);
        QCheckBox* box = selectAllOf(dialog);
        setChecked(dialog, 0, false);
        QCOMPARE(box->checkState(), Qt::PartiallyChecked);
        box->click();
        QCOMPARE(box->checkState(), Qt::Checked);
        QCOMPARE(tableOf(dialog)->item(0, 0)->checkState(), Qt::Checked);
        box->click();
        QCOMPARE(box->checkState(), Qt::Unchecked);
        QCOMPARE(tableOf(dialog)->item(0, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(tableOf(dialog)->item(1, 0)->checkState(), Qt::Unchecked);
        // A plain three-state QCheckBox would step from unchecked to partially checked here. The
        // dialog has to skip that state for user clicks, since partial only describes mixed rows.
        box->click();
        QCOMPARE(box->checkState(), Qt::Checked);
        QCOMPARE(tableOf(dialog)->item(1, 0)->checkState(), Qt::Checked);
    }

    // Unchecking table row 0 drops source row 1, which leaves 3. Nothing is connected that swaps
    // texts, so the box reports 0 lines although one row was sent.
    void processSendsCheckedSourceRows()
    {
        Checking c;
        SubtitleReverseCheckDialog dialog(&c.model);
        setChecked(dialog, 0, false);
        QSignalSpy sent(&dialog, &SubtitleReverseCheckDialog::reverseSubtitleRequested);
        dialog.findChild<QPushButton*>("processButton")->click();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).at(0).value<QList<int>>(), QList<int>{3});
        QCOMPARE(c.boxes, QStringList{"|Process completed, 0 line(s) swapped"});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The dialog hands rows on and changes nothing itself.
        QCOMPARE(c.model.dialogAt(3).ext.original, QString("再见"));
    }

    // The told number is what changed in the model, not what was checked: with both rows checked
    // and a page that refuses the swap, it is 0.
    void processSaysHowManyWereSwapped_data()
    {
        QTest::addColumn<bool>("bothChecked");
        QTest::addColumn<bool>("pageSwaps");
        QTest::addColumn<QString>("told");
        QTest::newRow("both swapped") << true << true << "Process completed, 2 line(s) swapped";
        QTest::newRow("one checked") << false << true << "Process completed, 1 line(s) swapped";
        QTest::newRow("a locked page") << true << false << "Process completed, 0 line(s) swapped";
    }

    void processSaysHowManyWereSwapped()
    {
        QFETCH(bool, bothChecked);
        QFETCH(bool, pageSwaps);
        QFETCH(QString, told);
        Checking c;
        SubtitleReverseCheckDialog dialog(&c.model);
        // Table row 0 is source row 1, so unchecking it leaves one row to swap.
        if (!bothChecked)
            setChecked(dialog, 0, false);
        // The page swaps the texts of the rows it is given, unless its content is locked.
        connect(&dialog, &SubtitleReverseCheckDialog::reverseSubtitleRequested, this,
                [&](const QList<int>& rows) {
                    for (int row : rows) {
                        // This is a copy; the model changes only through updateDialog, which the
                        // locked case skips.
                        SubtitleDialog swapped = c.model.dialogAt(row);
                        std::swap(swapped.ext.original, swapped.ext.translation);
                        if (pageSwaps)
                            c.model.updateDialog(row, swapped);
                    }
                });
        dialog.findChild<QPushButton*>("processButton")->click();
        QCOMPARE(c.boxes, QStringList{"|" + told});
    }

    // Closing and processing both end as Rejected, so the result cannot tell them apart. The
    // missing signal and message box do.
    void closeSendsNothing()
    {
        Checking c;
        SubtitleReverseCheckDialog dialog(&c.model);
        QSignalSpy sent(&dialog, &SubtitleReverseCheckDialog::reverseSubtitleRequested);
        dialog.findChild<QPushButton*>("closeButton")->click();
        QCOMPARE(sent.size(), 0);
        QCOMPARE(c.boxes, QStringList{});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

// The test class is declared in this .cpp, so its moc output has to be included here for the slots
// to be found and run.
QTEST_MAIN(TestSubtitleReverseCheckDialog)
#include "tst_subtitlereversecheckdialog.moc"
