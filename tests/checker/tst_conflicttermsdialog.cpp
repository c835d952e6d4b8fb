// The list of conflicting terms: appending, removal per term base, Process and Cancel.
#include "Frames/checker/conflicttermsdialog.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// The declension and the remark are derived from the other arguments, so a test can check fields
// that the three-column table does not show: term(2, "dog", ...) carries the declension {"dogs"}
// and the remark "remark 2".
TBCtx::Term term(qint64 id, const QString& original, const QString& translation)
{
    TBCtx::Term t;
    t.id = id;
    t.originalText = original;
    t.translateText = translation;
    t.declension = QStringList{original + "s"};
    t.remark = QStringLiteral("remark %1").arg(id);
    return t;
}

} // namespace

class TestConflictTermsDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formAsBuilt();
    void firstAppendBecomesCurrent();
    void removalTakesTheUpperRowOfABase();
    void unknownBaseChangesNothing();
    void processHandsTheWholeTermBack();
    void processWithAnEmptyListDoesNothing();
    void cancelEmptiesThenHides();
    void closeButtonKeepsTheRows();
    void aThousandRows();

private:
    // The lookup goes by object name at each call; the names here and in button() must match those
    // of the form, since findChild() gives null for an unknown name and the callers use the result
    // directly.
    QTableWidget* table() { return m_dialog->findChild<QTableWidget*>(QStringLiteral("conflictTermsTable")); }
    QPushButton* button(const char* name) { return m_dialog->findChild<QPushButton*>(QLatin1String(name)); }
    // Reads column 1 from top to bottom, so comparing with the result checks the order of the rows
    // as well as their number.
    QStringList originals()
    {
        QStringList texts;
        for (int row = 0; row < table()->rowCount(); ++row)
            texts << table()->item(row, 1)->text();
        return texts;
    }

    // QtTest runs init() and cleanup() around each test function, so every test starts with a new
    // dialog and no rows are left from the one before.
    ConflictTermsDialog* m_dialog = nullptr;
};

void TestConflictTermsDialog::init()
{
    m_dialog = new ConflictTermsDialog;
}

void TestConflictTermsDialog::cleanup()
{
    delete m_dialog;
}

void TestConflictTermsDialog::formAsBuilt()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Conflict terms"));
    QCOMPARE(table()->columnCount(), 3);
    QCOMPARE(table()->horizontalHeaderItem(0)->text(), QStringLiteral("Term base"));
    QCOMPARE(table()->horizontalHeaderItem(2)->text(), QStringLiteral("Term translation"));
    QCOMPARE(table()->columnWidth(1), 150);
    QCOMPARE(button("processButton")->size(), QSize(70, 28));
    // The lookup by name succeeds only once the type has been registered, which a queued
    // connection or a QSignalSpy needs in order to copy a term passed as a signal argument.
    QVERIFY(QMetaType::type("TBCtx::Term") != QMetaType::UnknownType);
}

void TestConflictTermsDialog::firstAppendBecomesCurrent()
{
    m_dialog->appendTerm(3, QStringLiteral("Films"), term(1, "cat", "猫"));
    QCOMPARE(table()->currentRow(), 0);
    QCOMPARE(table()->item(0, 0)->text(), QStringLiteral("Films"));
    QCOMPARE(table()->item(0, 2)->text(), QString::fromUtf8("猫"));
    // The id of the term base travels as item data of column 0, apart from the displayed name.
    QCOMPARE(table()->item(0, 0)->data(ConflictTermsDialog::kBaseIdRole).toLongLong(), qint64(3));
    m_dialog->appendTerm(4, QStringLiteral("Games"), term(2, "dog", "狗"));
    // Moving off row 0 makes the check below meaningful: the third append must neither jump to its
    // own row 2 nor go back to row 0.
    table()->setCurrentCell(1, 0);
    m_dialog->appendTerm(3, QStringLiteral("Films"), term(3, "cow", "牛"));
    QCOMPARE(table()->currentRow(), 1);
    QCOMPARE(originals(), (QStringList{"cat", "dog", "cow"}));
}

void TestConflictTermsDialog::removalTakesTheUpperRowOfABase()
{
    m_dialog->appendTerm(3, QStringLiteral("Films"), term(1, "cat", "猫"));
    m_dialog->appendTerm(4, QStringLiteral("Games"), term(2, "dog", "狗"));
    m_dialog->appendTerm(3, QStringLiteral("Films"), term(3, "cow", "牛"));
    table()->setCurrentCell(2, 0); // the lower row of base 3 was the one processed
    // The base id decides, not the current row: "cat" in row 0 goes although row 2 of the same
    // base is current.
    m_dialog->removeTermByTermBaseId(3);
    QCOMPARE(originals(), (QStringList{"dog", "cow"}));
    // One call removes one row, so the second row of base 3 takes a second call.
    m_dialog->removeTermByTermBaseId(3);
    QCOMPARE(originals(), QStringList{"dog"});
    // A row is still current after the removals, here the only one left.
    QCOMPARE(table()->currentRow(), 0);
    m_dialog->removeTermByTermBaseId(4);
    QCOMPARE(table()->rowCount(), 0);
}

void TestConflictTermsDialog::unknownBaseChangesNothing()
{
    m_dialog->appendTerm(3, QStringLiteral("Films"), term(1, "cat", "猫"));
    m_dialog->appendTerm(4, QStringLiteral("Games"), term(2, "dog", "狗"));
    // Row 1 is not the row the first append selects, so a call that reset the current row would
    // show.
    table()->setCurrentCell(1, 0);
    m_dialog->removeTermByTermBaseId(99);
    QCOMPARE(originals(), (QStringList{"cat", "dog"}));
    QCOMPARE(table()->currentRow(), 1);
}

void TestConflictTermsDialog::processHandsTheWholeTermBack()
{
    m_dialog->appendTerm(3, QStringLiteral("Films"), term(1, "cat", "猫"));
    // The id is 2^53 + 1, the smallest positive integer a double cannot hold; passed through a
    // double it would come back as 9007199254740992.
    m_dialog->appendTerm(9007199254740993LL, QStringLiteral("Games"), term(2, "dog", "狗"));
    QSignalSpy requested(m_dialog, &ConflictTermsDialog::conflictTermProcessRequested);
    // The current cell is in column 2 while the data is kept in column 0, so Process has to go by
    // the row.
    table()->setCurrentCell(1, 2);
    button("processButton")->click();
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.at(0).at(0).toLongLong(), qint64(9007199254740993LL));
    const auto sent = requested.at(0).at(1).value<TBCtx::Term>();
    QCOMPARE(sent.id, qint64(2));
    QCOMPARE(sent.declension, QStringList{"dogs"});
    QCOMPARE(sent.remark, QStringLiteral("remark 2"));
    // Processing only emits the signal; the row stays until removeTermByTermBaseId() is called.
    QCOMPARE(table()->rowCount(), 2);

    // A double click processes the current row.
    table()->setCurrentCell(0, 0);
    // The signal is emitted directly, so the window need not be shown nor the mouse simulated.
    emit table()->itemDoubleClicked(table()->item(0, 1));
    QCOMPARE(requested.size(), 2);
    QCOMPARE(requested.at(1).at(0).toLongLong(), qint64(3));

    // A value that is not a term gives a default term.
    table()->item(0, 0)->setData(ConflictTermsDialog::kTermRole, QStringLiteral("not a term"));
    button("processButton")->click();
    // QVariant::value() returns a default-constructed term when it cannot convert, and -1 is the
    // id of such a term.
    QCOMPARE(requested.at(2).at(1).value<TBCtx::Term>().id, qint64(-1));
    QVERIFY(requested.at(2).at(1).value<TBCtx::Term>().originalText.isEmpty());
}

void TestConflictTermsDialog::processWithAnEmptyListDoesNothing()
{
    QSignalSpy requested(m_dialog, &ConflictTermsDialog::conflictTermProcessRequested);
    button("processButton")->click();
    QCOMPARE(requested.size(), 0);
}

void TestConflictTermsDialog::cancelEmptiesThenHides()
{
    m_dialog->show();
    m_dialog->appendTerm(3, QStringLiteral("Films"), term(1, "cat", "猫"));
    m_dialog->appendTerm(4, QStringLiteral("Games"), term(2, "dog", "狗"));
    button("cancelButton")->click();
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(table()->rowCount(), 0);
    // Cancel leaves a usable dialog: the next append counts as a first one again and becomes
    // current.
    m_dialog->appendTerm(5, QStringLiteral("Books"), term(3, "owl", "鸮"));
    QCOMPARE(originals(), QStringList{"owl"});
    QCOMPARE(table()->currentRow(), 0);
}

void TestConflictTermsDialog::closeButtonKeepsTheRows()
{
    // A dialog that was never shown already counts as hidden, so without this call the check after
    // close() would prove nothing.
    m_dialog->show();
    m_dialog->appendTerm(3, QStringLiteral("Films"), term(1, "cat", "猫"));
    m_dialog->close();
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(originals(), QStringList{"cat"});
}

void TestConflictTermsDialog::aThousandRows()
{
    for (int i = 0; i < 1000; ++i)
        m_dialog->appendTerm(i % 10, QStringLiteral("Base %1").arg(i % 10), term(i, QString::number(i), "t"));
    QCOMPARE(table()->rowCount(), 1000);
    QCOMPARE(table()->currentRow(), 0);
    // Base 0 owns rows 0, 10, 20 and so on; only row 0 goes, and every later row moves up by one.
    // Row 0 then shows "1", and row 9 shows "10", the next term of base 0.
    m_dialog->removeTermByTermBaseId(0);
    QCOMPARE(table()->rowCount(), 999);
    QCOMPARE(table()->item(0, 1)->text(), QStringLiteral("1"));
    QCOMPARE(table()->item(9, 1)->text(), QStringLiteral("10"));
    m_dialog->clearTerms();
    QCOMPARE(table()->rowCount(), 0);
}

QTEST_MAIN(TestConflictTermsDialog)
#include "tst_conflicttermsdialog.moc"
