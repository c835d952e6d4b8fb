// The chip of a loaded term base: its display name, source label, close button and the values
// it holds.

#include "Frames/termbase/termbaseitemwidget.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Each test builds its own chip on the stack, so no state passes between them and their order does
// not matter.
class TestTermBaseItemWidget : public QObject {
    Q_OBJECT

private slots:
    void aNewChip();
    void displayName_data();
    void displayName();
    void sourceLabel();
    void closeButton();
    void theBaseIsHeldAndChangedInPlace();
};

void TestTermBaseItemWidget::aNewChip()
{
    TermBaseItemWidget chip;
    QCOMPARE(chip.source(), 0);
    QCOMPARE(chip.lastModifyTime(), qint64(0));
    QVERIFY(chip.path().isEmpty());
    QCOMPARE(chip.findChild<QLabel*>("typeLabel")->text(), QStringLiteral("Local"));
    QVERIFY(chip.findChild<QLabel*>("nameLabel")->text().isEmpty());
    QVERIFY(chip.findChild<QPushButton*>("closeBtn")->text().isEmpty());
    QCOMPARE(chip.windowTitle(), QStringLiteral("TermBaseItemWidget"));
    chip.setPath(QStringLiteral("/a/b.tbx"));
    // The value does not fit in 32 bits, so the time must stay a qint64 all the way through.
    chip.setLastModifyTime(1700000000123);
    QCOMPARE(chip.path(), QStringLiteral("/a/b.tbx"));
    QCOMPARE(chip.lastModifyTime(), qint64(1700000000123));
}

// The part up to the first underscore is dropped only if it is all digits and its number equals
// the base's id; otherwise the whole name is shown.
void TestTermBaseItemWidget::displayName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the id and a name") << "123_Film terms" << qint64(123) << "Film terms";
    QTest::newRow("another id") << "123_Film terms" << qint64(124) << "123_Film terms";
    QTest::newRow("no underscore") << "Film terms" << qint64(123) << "Film terms";
    QTest::newRow("only the first underscore") << "123_a_b" << qint64(123) << "a_b";
    QTest::newRow("not a number") << "abc_x" << qint64(123) << "abc_x";
    // Number parsing alone could accept a sign or a leading space, but here either one keeps the
    // name whole.
    QTest::newRow("a sign") << "+123_x" << qint64(123) << "+123_x";
    QTest::newRow("a space") << " 123_x" << qint64(123) << " 123_x";
    QTest::newRow("a leading zero is the same number") << "0123_x" << qint64(123) << "x";
    // The id is 0, which a failed conversion of the empty prefix would also give, so an empty
    // prefix must be refused before comparing.
    QTest::newRow("nothing before") << "_x" << qint64(0) << "_x";
    QTest::newRow("nothing after") << "50000000_" << qint64(50000000) << "";
    // This is 2^53 + 1, which a double cannot hold, so the id has to stay a 64-bit integer.
    QTest::newRow("a cloud id") << "9007199254740993_Ships" << qint64(9007199254740993) << "Ships";
}

void TestTermBaseItemWidget::displayName()
{
    QFETCH(QString, name);
    QFETCH(qint64, id);
    QFETCH(QString, shown);
    TBCtx::TermBase base;
    base.id = id;
    base.name = name;
    TermBaseItemWidget chip;
    chip.setTermBase(base);
    QCOMPARE(chip.findChild<QLabel*>("nameLabel")->text(), shown);
    // Only the label is shortened; the stored base keeps its full name.
    QCOMPARE(chip.termBase().name, name);
}

void TestTermBaseItemWidget::sourceLabel()
{
    TermBaseItemWidget chip;
    auto* label = chip.findChild<QLabel*>("typeLabel");
    chip.setSource(1);
    QCOMPARE(label->text(), QStringLiteral("Cloud"));
    chip.setSource(2);
    QCOMPARE(label->text(), QStringLiteral("Cloud"));
    // Sources 1 and 2 share a label, but the chip keeps the exact number.
    QCOMPARE(chip.source(), 2);
    chip.setSource(0);
    QCOMPARE(label->text(), QStringLiteral("Local"));
    QCOMPARE(chip.source(), 0);
}

void TestTermBaseItemWidget::closeButton()
{
    TermBaseItemWidget chip;
    auto* frame = chip.findChild<QFrame*>("btnFrame");
    auto* button = chip.findChild<QPushButton*>("closeBtn");
    // isHidden reads the frame's own flag. The chip is never shown, so isVisible would be false
    // throughout.
    QVERIFY(frame->isHidden());
    chip.setCloseButtonVisible(true);
    QVERIFY(!frame->isHidden());
    // A source other than the default lets the later check notice a click that resets the chip.
    chip.setSource(1);
    QSignalSpy closing(&chip, &TermBaseItemWidget::tryClose);
    button->click();
    QCOMPARE(closing.count(), 1);
    button->click();
    QCOMPARE(closing.count(), 2);
    // Asking is all it does.
    QVERIFY(!frame->isHidden());
    QCOMPARE(chip.source(), 1);
    chip.setCloseButtonVisible(false);
    QVERIFY(frame->isHidden());
}

// The chip holds its own copy, and termBase() gives access to that copy: the added term is counted
// there while base stays at 0.
void TestTermBaseItemWidget::theBaseIsHeldAndChangedInPlace()
{
    TBCtx::TermBase base;
    base.name = QStringLiteral("Ships");
    TermBaseItemWidget chip;
    chip.setTermBase(base);
    TBCtx::Term term;
    term.originalText = QStringLiteral("mast");
    const qint64 id = chip.termBase().addTerm(term);
    QCOMPARE(chip.termBase().termCount(), 1);
    QCOMPARE(base.termCount(), 0);
    QCOMPARE(chip.termBase().id, base.id);
    // Had termBase() returned a copy, the term added above would be gone and nothing would be
    // removed.
    QCOMPARE(chip.termBase().removeTerm(id), 1);
}

QTEST_MAIN(TestTermBaseItemWidget)
#include "tst_termbaseitemwidget.moc"
