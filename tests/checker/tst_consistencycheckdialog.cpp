// The consistency check: identical originals translated differently, listed group by group.
#include "Frames/checker/consistencycheckdialog.h"
#include "document/subctx_linekey.h"
#include "table/subtitletablemodel.h"
#include "widgets/messagewidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

using Pairs = QList<QPair<QString, QString>>; // (original, translation)

// Pair i becomes row i and lasts from i * 1000 to i * 1000 + 900, so the lines are in time order
// without overlaps. No line keys are set here; a test that needs them adds them before loading.
SubCtx::SubtitleData document(const Pairs& lines)
{
    SubCtx::SubtitleData data;
    for (int i = 0; i < lines.size(); ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 1000;
        line.end = i * 1000 + 900;
        line.ext.original = lines.at(i).first;
        line.ext.translation = lines.at(i).second;
        data.primaryPart.dialogs.append(line);
    }
    return data;
}

// Finds the message widgets among all descendants of the widget and takes the first label of each.
// A toast without a label would break the lookup.
QStringList toastsOver(QWidget& widget)
{
    QStringList texts;
    for (auto* toast : widget.findChildren<Common::MessageWidget<QDialog>*>())
        texts << toast->findChild<QLabel*>()->text();
    return texts;
}

} // namespace

class TestConsistencyCheckDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formAsBuilt();
    void sameOriginalTranslatedTwoWays();
    void grouping_data();
    void grouping();
    void aCleanDocumentSaysSo();
    void separatorsSelectNothing();
    void aListedLineIsFoundAfterRowsChange_data();
    void aListedLineIsFoundAfterRowsChange();
    void resetClearsTheTable();
    void fiftyThousandLines();

private:
    QTableWidget* results() { return m_dialog->findChild<QTableWidget*>(QStringLiteral("resultTable")); }
    // Goes through the button, so its connection is tested along with the check itself.
    void check() { m_dialog->findChild<QPushButton*>(QStringLiteral("checkButton"))->click(); }

    SubtitleTableModel* m_model = nullptr;
    ConsistencyCheckDialog* m_dialog = nullptr;
};

void TestConsistencyCheckDialog::init()
{
    m_model = new SubtitleTableModel;
    m_dialog = new ConsistencyCheckDialog;
    m_dialog->setModel(m_model);
}

void TestConsistencyCheckDialog::cleanup()
{
    // The dialog was given the model in init() and goes first, so it never outlives it.
    delete m_dialog;
    delete m_model;
}

void TestConsistencyCheckDialog::formAsBuilt()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Consistency check"));
    QCOMPARE(results()->columnCount(), 4);
    QCOMPARE(results()->horizontalHeaderItem(3)->text(), QStringLiteral("Dialog"));
    QCOMPARE(results()->columnWidth(3), 400);
    QCOMPARE(m_dialog->findChild<QPushButton*>(QStringLiteral("checkButton"))->size(), QSize(80, 28));
    QVERIFY(m_dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
}

void TestConsistencyCheckDialog::sameOriginalTranslatedTwoWays()
{
    // Rows 0, 2 and 3 share the original "Hello". Row 3 repeats the translation of row 0, so only
    // rows 0 and 2 are listed, followed by a separator: three table rows.
    m_model->load(document({{"Hello", "A"}, {"Bye", "C"}, {"Hello", "B"}, {"Hello", "A"}}));
    check();
    QCOMPARE(results()->rowCount(), 3);
    for (int column = 0; column < 4; ++column) {
        // A listed row shows what the subtitle model displays for its source row, column by
        // column, so both must keep the same column order.
        QCOMPARE(results()->item(0, column)->text(), m_model->index(0, column).data().toString());
        QCOMPARE(results()->item(1, column)->text(), m_model->index(2, column).data().toString());
        // A separator still needs an item in every column, though its text is empty; item() would
        // be null otherwise.
        QVERIFY(results()->item(2, column)->text().isEmpty());
    }
    QCOMPARE(results()->item(0, 0)->data(ConsistencyCheckDialog::kRowRole).toInt(), 0);
    QCOMPARE(results()->item(1, 0)->data(ConsistencyCheckDialog::kRowRole).toInt(), 2);
    // An absent row number has to be told by isValid(): toInt() on an empty value gives 0, which
    // is also a real row.
    QVERIFY(!results()->item(2, 0)->data(ConsistencyCheckDialog::kRowRole).isValid());
    QCOMPARE(results()->item(0, 1)->textAlignment(), int(Qt::AlignCenter));
    // Errors are the listed lines, without separators: 2 here, not 1 group and not 3 table rows.
    QCOMPARE(toastsOver(*m_dialog), QStringList{"Check completed, there are 2 error(s)"});
}

void TestConsistencyCheckDialog::grouping_data()
{
    QTest::addColumn<Pairs>("lines");
    // Model rows in the order they are displayed, with -1 for the separator that closes each
    // group.
    QTest::addColumn<QVector<int>>("listed");
    QTest::addColumn<int>("errors");
    // "x" comes first with rows 0, 2 and 4, then "y" with 1 and 3. Five lines and two separators
    // make seven entries but five errors.
    QTest::newRow("groups in the order of their first lines")
        << Pairs{{"x", "1"}, {"y", "1"}, {"x", "2"}, {"y", "2"}, {"x", "3"}}
        << QVector<int>{0, 2, 4, -1, 1, 3, -1} << 5;
    // Without its block the first original is "Hi" too, so both rows fall into one group.
    QTest::newRow("override blocks in originals do not count")
        << Pairs{{"{\\i1}Hi", "X"}, {"Hi", "Y"}} << QVector<int>{0, 1, -1} << 2;
    QTest::newRow("override blocks in translations count")
        << Pairs{{"Hi", "{\\b1}X"}, {"Hi", "X"}} << QVector<int>{0, 1, -1} << 2;
    QTest::newRow("case differs") << Pairs{{"Hi", "X"}, {"hi", "Y"}} << QVector<int>() << 0;
    QTest::newRow("trailing space") << Pairs{{"Hi", "X"}, {"Hi ", "Y"}} << QVector<int>() << 0;
    // An original made of nothing but a block is empty once the block is removed, and empty
    // originals form no group, however much their translations differ.
    QTest::newRow("empty originals") << Pairs{{"", "X"}, {"", "Y"}, {"{\\i1}", "Z"}, {"{\\b1}", "W"}}
                                     << QVector<int>() << 0;
    // Two equal empty translations are a single variant, so untranslated repeats are not reported.
    QTest::newRow("no translations") << Pairs{{"a", ""}, {"a", ""}, {"b", ""}} << QVector<int>() << 0;
    QTest::newRow("an empty translation is one variant")
        << Pairs{{"a", ""}, {"a", "T"}} << QVector<int>{0, 1, -1} << 2;
    QTest::newRow("each variant by its first line")
        << Pairs{{"a", "A"}, {"a", "A"}, {"a", "B"}, {"a", "B"}, {"a", "C"}}
        << QVector<int>{0, 2, 4, -1} << 3;
}

void TestConsistencyCheckDialog::grouping()
{
    QFETCH(Pairs, lines);
    QFETCH(QVector<int>, listed);
    QFETCH(int, errors);
    m_model->load(document(lines));
    // Starting from -1 shows whether the count is really written, since several cases expect 0.
    int counted = -1;
    // The static function is checked first without the dialog; the check through the button must
    // then fill one table row for each entry, separators included.
    QCOMPARE(ConsistencyCheckDialog::inconsistentRows(*m_model, counted), listed);
    QCOMPARE(counted, errors);
    check();
    QCOMPARE(results()->rowCount(), listed.size());
}

void TestConsistencyCheckDialog::aCleanDocumentSaysSo()
{
    m_model->load(document({{"a", "A"}, {"a", "A"}}));
    check();
    QCOMPARE(results()->rowCount(), 0);
    QCOMPARE(toastsOver(*m_dialog), QStringList{"Check completed, no errors"});
}

void TestConsistencyCheckDialog::separatorsSelectNothing()
{
    // The table rows are a/A, a/B, separator, b/A, b/B, separator, so from the second group on
    // they run ahead of the model rows.
    m_model->load(document({{"a", "A"}, {"a", "B"}, {"b", "A"}, {"b", "B"}}));
    check();
    QCOMPARE(results()->rowCount(), 6);
    QSignalSpy selected(m_dialog, &ConsistencyCheckDialog::dialogRowSelected);
    // Table row 4 stands for model row 3. Rows 2 and 5 are separators and must stay silent, as
    // must clearing the current item.
    results()->setCurrentCell(4, 3);
    results()->setCurrentCell(2, 1);
    results()->setCurrentCell(1, 2);
    results()->setCurrentCell(5, 0);
    results()->setCurrentItem(nullptr);
    QCOMPARE(selected.size(), 2);
    QCOMPARE(selected.at(0).at(0).toInt(), 3);
    QCOMPARE(selected.at(1).at(0).toInt(), 1);
}

void TestConsistencyCheckDialog::aListedLineIsFoundAfterRowsChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("selected"); // -1: nothing
    // The chosen line was checked at row 3. Deleting row 0 moves it to 2, inserting before row 0
    // moves it to 4.
    QTest::newRow("a line above deleted") << "delete above" << 2;
    QTest::newRow("a line inserted above") << "insert above" << 4;
    QTest::newRow("the listed line deleted") << "delete listed" << -1;
}

// The check lists rows 1 and 3; the table changes before the second of them is chosen.
void TestConsistencyCheckDialog::aListedLineIsFoundAfterRowsChange()
{
    QFETCH(QString, change);
    QFETCH(int, selected);
    SubCtx::SubtitleData data = document({{"x", "1"}, {"a", "A"}, {"y", "2"}, {"a", "B"}});
    // Each line gets its own key before loading, as a row number alone cannot identify a line once
    // rows shift.
    for (SubCtx::SubtitleDialog& line : data.primaryPart.dialogs)
        line.key = SubCtx::newLineKey();
    m_model->load(data);
    check();
    QCOMPARE(results()->item(1, 0)->data(ConsistencyCheckDialog::kRowRole).toInt(), 3);
    if (change == "delete above")
        m_model->removeRowList({0});
    else if (change == "insert above")
        m_model->insertDialog(0, data.primaryPart.dialogs.first(), false, QStringLiteral("-1"));
    else
        m_model->removeRowList({3});
    QSignalSpy chosen(m_dialog, &ConsistencyCheckDialog::dialogRowSelected);
    // Table row 1 is the line with translation "B", the second of its group.
    results()->setCurrentCell(1, 3);
    QCOMPARE(chosen.size(), selected < 0 ? 0 : 1);
    if (selected >= 0)
        QCOMPARE(chosen.at(0).at(0).toInt(), selected);
}

void TestConsistencyCheckDialog::resetClearsTheTable()
{
    m_model->load(document({{"a", "A"}, {"a", "B"}}));
    check();
    QCOMPARE(results()->rowCount(), 3);
    m_dialog->reset();
    QCOMPARE(results()->rowCount(), 0);
    // A second check starts from an empty table.
    check();
    // The second run has to replace the rows of the first; appending would give 6.
    check();
    QCOMPARE(results()->rowCount(), 3);
}

void TestConsistencyCheckDialog::fiftyThousandLines()
{
    Pairs lines;
    // Each of the 10000 originals occurs five times, 10000 lines apart, with "B" and "A"
    // alternating from block to block. That makes two variants, first met at rows i and i + 10000:
    // 20000 errors, and 30000 entries with the separators.
    for (int i = 0; i < 50000; ++i)
        lines.append({QStringLiteral("original %1").arg(i % 10000), (i / 10000) % 2 ? "A" : "B"});
    m_model->load(document(lines));
    int errors = 0;
    const QVector<int> listed = ConsistencyCheckDialog::inconsistentRows(*m_model, errors);
    QCOMPARE(errors, 20000);
    QCOMPARE(listed.size(), 30000);
    QCOMPARE(listed.mid(0, 3), (QVector<int>{0, 10000, -1}));
    // Each group takes three entries, so the group of original 9999 starts at 9999 * 3 = 29997.
    QCOMPARE(listed.mid(29997, 3), (QVector<int>{9999, 19999, -1}));
}

QTEST_MAIN(TestConsistencyCheckDialog)
#include "tst_consistencycheckdialog.moc"
