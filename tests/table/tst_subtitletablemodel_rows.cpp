/*
 * Checks that the table model replaces its contents with a single reset and that its cells then
 * answer and edit like those of an ordinary item model. Each test fills a model from a small
 * generated document and compares rows, texts and signal counts with that document. Where a model
 * tester is attached, it goes on before the first load, so the load and the edits after it run
 * under its checks.
 */
#include "app/globalsettings.h"
#include "document/subctx_lines.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

namespace {

// Line i starts at i * 1000 and lasts 800, so neighbours never overlap. The prefix goes into the
// original text only, which lets a reload be told apart by it.
SubCtx::SubtitleData documentOf(int lines, const QString& prefix = QStringLiteral("line"))
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 1000;
        dialog.end = i * 1000 + 800;
        dialog.ext.original = QStringLiteral("%1 %2").arg(prefix).arg(i);
        dialog.ext.translation = QStringLiteral("行 %1").arg(i);
        document.primaryPart.dialogs.append(dialog);
    }
    return document;
}

// Every signal through which a view or proxy would follow the rows one by one.
struct RowSignals {
    // Counting starts at construction, so this has to be created after any load that only prepares
    // the model.
    explicit RowSignals(QAbstractItemModel* model)
        : inserted(model, &QAbstractItemModel::rowsInserted)
        , removed(model, &QAbstractItemModel::rowsRemoved)
        , changed(model, &QAbstractItemModel::dataChanged)
        , reset(model, &QAbstractItemModel::modelReset)
    {
    }
    // One string for all four counts, so a failed comparison shows every kind of signal at once.
    QString counts() const
    {
        return QStringLiteral("inserted %1 removed %2 changed %3 reset %4")
            .arg(inserted.count())
            .arg(removed.count())
            .arg(changed.count())
            .arg(reset.count());
    }
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy changed;
    QSignalSpy reset;
};

} // namespace

class TestSubtitleTableModelRows : public QObject
{
    Q_OBJECT

private slots:
    // Lets work still running in the global thread pool finish before the next test begins.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

    void loadingIsOneReset()
    {
        SubtitleTableModel model;
        // Puts rows in place first, so that the load under watch has to replace something;
        // dropping them one by one would show up as removals.
        model.load(documentOf(3));
        const RowSignals spies(&model);
        model.load(documentOf(500));
        QCOMPARE(spies.counts(), QStringLiteral("inserted 0 removed 0 changed 0 reset 1"));
        QCOMPARE(model.rowCount(), 500);
    }

    void clearingIsOneReset()
    {
        SubtitleTableModel model;
        model.load(documentOf(500));
        const RowSignals spies(&model);
        model.clear(0);
        QCOMPARE(spies.counts(), QStringLiteral("inserted 0 removed 0 changed 0 reset 1"));
        QCOMPARE(model.rowCount(), 0);
        // The columns must survive a clear that leaves no rows.
        QCOMPARE(model.columnCount(), SubtitleTableModel::kColumnCount);
    }

    void rowsShowTheirLines()
    {
        // With this target the dub text column shows the original, which the loop below relies on.
        GlobalSettings::instance()->dubTargetIsTranslation = false;
        SubtitleTableModel model;
        QAbstractItemModelTester tester(&model);
        const SubCtx::SubtitleData document = documentOf(3);
        model.load(document);
        for (int row = 0; row < 3; ++row) {
            const SubCtx::SubtitleDialog& line = document.primaryPart.dialogs.at(row);
            QCOMPARE(model.dialogAt(row).ext.original, line.ext.original);
            QCOMPARE(model.item(row, SubtitleTableModel::IndexColumn)->text(),
                     QString::number(row + 1));
            QCOMPARE(model.item(row, SubtitleTableModel::DialogColumn)->text(),
                     SubCtx::joinTexts(
                         line.ext, GlobalSettings::instance()->translationProperty.translationLineFirst));
            QCOMPARE(model.item(row, SubtitleTableModel::DubTextColumn)->text(), line.ext.original);
            // Right after a load the index cell of each row still counts as pending.
            QVERIFY(model.isItemPending(model.item(row, SubtitleTableModel::IndexColumn)));
        }
        model.load(documentOf(2, QStringLiteral("again")));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.dialogAt(1).ext.original, QStringLiteral("again 1"));
        model.clear(0);
        // Asking for a row that is no longer there has to give an empty line.
        QCOMPARE(model.dialogAt(0).ext.original, QString());
    }

    // Cells without content are made only when something is stored in them; until then they
    // answer as an empty cell would.
    void emptyCellsBehaveAsCellsOfTheTable()
    {
        SubtitleTableModel model;
        QAbstractItemModelTester tester(&model);
        model.load(documentOf(2));
        // Row 1, column 5 is a cell the load puts nothing in.
        const QModelIndex empty = model.index(1, 5);
        QVERIFY(!model.data(empty).isValid());
        // An unmade cell must offer the flags of a default item, or a view would treat it
        // differently from a made one.
        QCOMPARE(model.flags(empty), QStandardItem().flags());

        const QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(empty, QStringLiteral("note")));
        // Making the item and storing the text must together reach the views as one change.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.data(empty).toString(), QStringLiteral("note"));
        // The item made on demand has to be of the model's own type, not a plain QStandardItem.
        QVERIFY(dynamic_cast<SubtitleModelItem*>(model.item(1, 5)));
        QCOMPARE(model.dialogAt(1).ext.original, QStringLiteral("line 1"));
    }

    void rowsStayEditableAfterLoading()
    {
        SubtitleTableModel model;
        QAbstractItemModelTester tester(&model);
        model.load(documentOf(4));
        SubCtx::SubtitleDialog inserted;
        inserted.ext.original = QStringLiteral("inserted");
        model.insertDialog(1, inserted, false, QString());
        QVERIFY(model.removeRows(3, 1));
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.dialogAt(1).ext.original, QStringLiteral("inserted"));
        QCOMPARE(model.dialogAt(3).ext.original, QStringLiteral("line 3"));
        QCOMPARE(model.item(3, SubtitleTableModel::IndexColumn)->text(), QStringLiteral("4"));
        model.updateDialog(0, inserted);
        QCOMPARE(model.dialogAt(0).ext.original, QStringLiteral("inserted"));
    }
};

QTEST_MAIN(TestSubtitleTableModelRows)
#include "tst_subtitletablemodel_rows.moc"
