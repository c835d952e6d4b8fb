// Return and Enter only emit returnPressed: editing does not finish, the dialog does not close.

#include "widgets/customlineedit.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestCustomLineEdit : public QObject {
    Q_OBJECT

private slots:
    void returnOnlyEmitsReturnPressed_data();
    void returnOnlyEmitsReturnPressed();
    void otherKeysAreTheLineEditsOwn();
};

void TestCustomLineEdit::returnOnlyEmitsReturnPressed_data()
{
    // The key travels as an int because Qt::Key is not a column type here; the test casts it back
    // before the click.
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TestCustomLineEdit::returnOnlyEmitsReturnPressed()
{
    QFETCH(int, key);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new CustomLineEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // A Return that the edit passes on would make QDialog click this default button, and the
    // connection below would then accept the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(edit);
    layout->addWidget(ok);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    // A plain QLineEdit emits this signal on Return together with returnPressed, so a count of 0
    // marks the difference.
    QSignalSpy finished(edit, &QLineEdit::editingFinished);
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(returned.count(), 1);
    QCOMPARE(finished.count(), 0);
    QVERIFY(dialog.isVisible());
    // A dialog that was accepted would return 1 here.
    QCOMPARE(dialog.result(), 0);
}

void TestCustomLineEdit::otherKeysAreTheLineEditsOwn()
{
    CustomLineEdit edit;
    // Key events go straight to the widget, so it needs neither a window nor the focus.
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("a"));
}

QTEST_MAIN(TestCustomLineEdit)
#include "tst_customlineedit.moc"
