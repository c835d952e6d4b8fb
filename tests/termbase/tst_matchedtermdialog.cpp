// The matched-term window: its rows, the texts it gives the edit boxes, the automatic copy, each
// row's menu, the hide switch, where it appears, and that it reads under the edit page's style.

#include "Frames/termbase/matchedtermdialog.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "tests/support/catchrealboxes.h"
#include "tests/support/contrast.h"
#include "tests/support/fakeservice.h"
#include "tests/support/standinsession.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Status defaults to 0. The status text is built from the number, so a cell reading "state 1"
// proves the column shows the text and not the bare status.
TBCtx::Term term(qint64 id, const QString& original, const QString& translation, int status = 0)
{
    TBCtx::Term made;
    made.id = id;
    made.originalText = original;
    made.translateText = translation;
    made.status = status;
    made.status4TransStr = QStringLiteral("state %1").arg(status);
    return made;
}

QStringList entryTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

} // namespace

// The service and the settings are set up once, while init and cleanup run around every test
// function and every data row. Each row therefore starts with a new window holding the same two
// terms.
class TestMatchedTermDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsAndTheirTexts();
    void automaticCopy_data();
    void automaticCopy();
    void termMenu_data();
    void termMenu();
    void refusedConfirmationIsShown();
    void hideSwitch();
    void placedInTheCornerThenWhereLeft();
    void placeOffEveryScreenIsDropped();
    void readableUnderTheEditPageStyle();

private:
    // Looked up by object name at each call, because m_dialog is replaced before every test.
    QTableWidget* table() const { return m_dialog->findChild<QTableWidget*>("termsTable"); }
    QCheckBox* check(const char* name) const { return m_dialog->findChild<QCheckBox*>(name); }

    // Texts of the message boxes caught so far. cleanup fails if any remain, so a test that
    // expects a box must clear the list itself.
    QStringList m_boxes;
    QTemporaryDir m_dir;
    FakeService m_service;
    // Owns the dialog as its child. Both pointers dangle between cleanup and the next init.
    QWidget* m_parent = nullptr;
    MatchedTermDialog* m_dialog = nullptr;
};

// A failure here makes Qt Test skip the test functions, so none runs without the service. The user
// data path leads into the temporary directory, which is removed with this object.
void TestMatchedTermDialog::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInService(m_service);
    catchRealBoxes(m_boxes);
    GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, m_dir.path());
    GlobalSettings::instance()->setLoggedIn();
}

// The tests' numbers rest on these values: term 7 belongs to base 70, term 8 has no base entry,
// and only term 7 has status 1.
void TestMatchedTermDialog::init()
{
    m_parent = new QWidget;
    m_parent->setObjectName(QStringLiteral("SubtitleEditPage"));
    m_parent->setGeometry(100, 100, 1200, 700);
    m_dialog = new MatchedTermDialog(m_parent);
    m_dialog->setTermBaseIds({{7, 70}});
    m_dialog->setMatchedTerms({term(7, "harbour", "Hafen", 1), term(8, "sea", "Meer")});
}

// Deleting the parent deletes the dialog too. It comes before the check because a failing QVERIFY2
// returns at once and would leave both behind.
void TestMatchedTermDialog::cleanup()
{
    delete m_parent;
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('|')));
}

void TestMatchedTermDialog::rowsAndTheirTexts()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Matched terms"));
    QCOMPARE(table()->rowCount(), 2);
    const QStringList headers{"Index", "Term original", "Term translation", "Term status",
                              "Term operation"};
    for (int column = 0; column < headers.size(); ++column)
        QCOMPARE(table()->horizontalHeaderItem(column)->text(), headers.at(column));
    // The index column counts from 1, so row 1 reads "2".
    QCOMPARE(table()->item(1, 0)->text(), QStringLiteral("2"));
    QCOMPARE(table()->item(0, 3)->text(), QStringLiteral("state 1"));
    QCOMPARE(m_dialog->termTextAt(0, false), QStringLiteral("harbour"));
    QCOMPARE(m_dialog->termTextAt(1, true), QStringLiteral("Meer"));
    // Row 2 is one past the end and -1 is before the start; both give an empty text.
    QVERIFY(m_dialog->termTextAt(2, true).isEmpty());
    QVERIFY(m_dialog->termTextAt(-1, false).isEmpty());

    // A new answer replaces the rows.
    m_dialog->setMatchedTerms({term(9, "bay", "Bucht")});
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(m_dialog->termTextAt(0, true), QStringLiteral("Bucht"));
}

void TestMatchedTermDialog::automaticCopy_data()
{
    QTest::addColumn<bool>("autoCopy");
    QTest::addColumn<bool>("withTerms");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("on") << true << true << "Hafen";
    QTest::newRow("off") << false << true << "before";
    QTest::newRow("no terms") << true << false << "before";
}

void TestMatchedTermDialog::automaticCopy()
{
    QFETCH(bool, autoCopy);
    QFETCH(bool, withTerms);
    QFETCH(QString, clipboard);
    // The box starts checked in a new window; the data row then sets its own state.
    QVERIFY(check("autoCopyTermTransCheck")->isChecked());
    check("autoCopyTermTransCheck")->setChecked(autoCopy);
    if (!withTerms)
        m_dialog->setMatchedTerms({});
    // The known text separates "nothing copied" from "an empty text copied". It is set last, so
    // only copyFirstTerm can replace it.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    m_dialog->copyFirstTerm();
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

// entry is the position of the action in the menu. Each row expects one effect and leaves the
// other columns empty, which also checks that the action does nothing else. target lists the base
// id, then the term id.
void TestMatchedTermDialog::termMenu_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QList<qint64>>("target");

    const QList<qint64> none;
    QTest::newRow("copy original") << 0 << 0 << "harbour" << "" << "" << none;
    QTest::newRow("copy translation") << 1 << 1 << "Meer" << "" << "" << none;
    QTest::newRow("append") << 0 << 2 << "" << "Hafen" << "" << none;
    QTest::newRow("insert") << 1 << 3 << "" << "" << "Meer" << none;
    QTest::newRow("target") << 0 << 4 << "" << "" << "" << QList<qint64>{70, 7};
    // Term 8 is not in the map given to setTermBaseIds, so its base id is reported as 0.
    QTest::newRow("target, base unknown") << 1 << 4 << "" << "" << "" << QList<qint64>{0, 8};
}

void TestMatchedTermDialog::termMenu()
{
    QFETCH(int, row);
    QFETCH(int, entry);
    QFETCH(QString, clipboard);
    QFETCH(QString, appended);
    QFETCH(QString, inserted);
    QFETCH(QList<qint64>, target);
    // The spies must exist before the action is triggered, since they record only later signals.
    QSignalSpy appends(m_dialog, &MatchedTermDialog::appendToTranslationRequested);
    QSignalSpy inserts(m_dialog, &MatchedTermDialog::insertToCursorRequested);
    QSignalSpy targets(m_dialog, &MatchedTermDialog::targetTerm);
    QApplication::clipboard()->clear();

    auto* button = table()->cellWidget(row, MatchedTermDialog::OperationColumn)
                       ->findChild<QPushButton*>(QStringLiteral("termMenuButton"));
    QVERIFY(button);
    // click() returns while the menu is still open, so the menu must not block; the active popup
    // is then that menu.
    button->click();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Only a term still to be confirmed offers the confirmation.
    QStringList entries{"Copy original", "Copy translation", "Append to translation",
                        "Insert to cursor", "Target term"};
    if (row == 0)
        entries << QStringLiteral("Confirm term");
    QCOMPARE(entryTexts(menu), entries);
    // QPointer turns null when the menu is destroyed. The destruction may wait for the event loop,
    // hence the retrying check, and the action is triggered first, while it still exists.
    QPointer<QMenu> alive(menu);
    menu->actions().at(entry)->trigger();
    menu->close();
    QTRY_VERIFY(!alive);

    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // value() gives an empty default when no signal came, so one comparison covers both the rows
    // that expect a text and those that do not.
    QCOMPARE(appends.value(0).value(0).toString(), appended);
    QCOMPARE(inserts.value(0).value(0).toString(), inserted);
    QList<qint64> targeted;
    // first() on an empty list is not allowed, so targeted stays empty when no signal was sent.
    if (!targets.isEmpty())
        targeted << targets.first().at(0).toLongLong() << targets.first().at(1).toLongLong();
    QCOMPARE(targeted, target);
}

void TestMatchedTermDialog::refusedConfirmationIsShown()
{
    // Old requests are dropped so that first() below finds the one sent by this test.
    m_service.clearRequests();
    m_service.setReply("/pc/confirmTerms", {{"code", 500}, {"desc", "not yours"}});
    QMenu* menu = m_dialog->showTermMenu(0);
    QVERIFY(menu);
    // The confirmation is the last entry, and row 0 has it because its term has status 1.
    menu->actions().last()->trigger();
    menu->close();
    // The reply arrives through the event loop, so the box text is awaited.
    QTRY_COMPARE(m_boxes, QStringList{"not yours"});
    const QJsonObject sent =
        m_service.requestsTo("/pc/confirmTerms").first().toObject().value("json").toObject();
    // Base 70 comes from the map entry of term 7; the term ids travel as an array even for one
    // term.
    QCOMPARE(sent.value("baseId").toInt(), 70);
    QCOMPARE(sent.value("termIds").toArray(), QJsonArray{7});
    // The expected box must be cleared, or cleanup would report it.
    m_boxes.clear();
}

void TestMatchedTermDialog::hideSwitch()
{
    QSignalSpy asked(m_dialog, &MatchedTermDialog::showMatchedTerm);
    QCheckBox* hide = check("hideMatchedTermCheck");
    QVERIFY(!hide->isChecked());
    hide->setChecked(true);
    hide->setChecked(false);
    // The signal says "show", the opposite of the box: checking it sends false, unchecking it
    // sends true.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).at(0).toBool(), false);
    QCOMPARE(asked.at(1).at(0).toBool(), true);

    // The page's switch only moves the box, and asks nothing back.
    m_dialog->onShowMatchedTerm(false);
    QVERIFY(hide->isChecked());
    m_dialog->onShowMatchedTerm(true);
    QVERIFY(!hide->isChecked());
    // Still two signals: if the slot sent one back, page and window could answer each other in
    // turn.
    QCOMPARE(asked.size(), 2);
}

void TestMatchedTermDialog::placedInTheCornerThenWhereLeft()
{
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    // The page's client area in screen coordinates. With its corner at (100, 100) and a size of
    // 1200 by 700, right() is 1299 and bottom() 799, so the dialog's frame must end at 1249 and
    // 749.
    const QRect area(m_parent->mapToGlobal(QPoint(0, 0)), m_parent->size());
    QCOMPARE(m_dialog->frameGeometry().right(), area.right() - 50);
    QCOMPARE(m_dialog->frameGeometry().bottom(), area.bottom() - 50);

    m_dialog->move(m_dialog->pos() - QPoint(200, 100));
    // Taken after the move, so hiding and showing again must keep the new place instead of
    // returning to the corner.
    const QRect moved = m_dialog->geometry();
    m_dialog->hide();
    m_dialog->show();
    QCOMPARE(m_dialog->geometry(), moved);
}

// A place remembered on a screen that has gone gives way to the corner rule.
void TestMatchedTermDialog::placeOffEveryScreenIsDropped()
{
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    const QRect corner = m_dialog->frameGeometry();
    m_dialog->move(100000, 100000);
    m_dialog->hide();
    m_dialog->show();
    QCOMPARE(m_dialog->frameGeometry(), corner);
}

// Under the edit page's style sheet, which the window inherits from the page.
void TestMatchedTermDialog::readableUnderTheEditPageStyle()
{
    // One sheet goes on the application and the other on the parent, from which the dialog
    // inherits, so both apply to the texts measured below.
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    m_parent->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/subtitle_edit.qss")));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QApplication::processEvents();
    const QImage picture = m_dialog->grab().toImage();
    // When the variable is set, the picture is also saved under that path for viewing; the checks
    // do not depend on it.
    const QString shot = qEnvironmentVariable("MATCHED_TERM_SHOT");
    if (!shot.isEmpty())
        picture.save(shot);
    QList<QWidget*> texts{check("autoCopyTermTransCheck"), check("hideMatchedTermCheck"),
                          m_dialog->findChild<QLabel*>(QStringLiteral("label"))};
    for (QWidget* widget : texts) {
        const double ratio = textContrast(picture, m_dialog, widget);
        // A failure names the widget and its measured ratio.
        QVERIFY2(ratio >= 4.5,
                 qPrintable(QStringLiteral("%1: %2").arg(widget->objectName()).arg(ratio)));
    }
    // The application outlives this test, so its sheet is reset; the parent's sheet goes with the
    // parent.
    qApp->setStyleSheet(QString());
}

// Widgets and the clipboard need a QApplication, which this main creates.
QTEST_MAIN(TestMatchedTermDialog)
#include "tst_matchedtermdialog.moc"
