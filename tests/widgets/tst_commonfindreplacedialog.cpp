// The find and replace dialog turns each button into one request built from its own tab.

#include "widgets/commonfindreplacedialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using Context = CommonFindReplaceDialog::FindReplaceContext;

namespace {

// The values index the spies array in buttonsEmitTheirTabsContext, so their order must match the
// order in which the spies are listed there. FindNext is 1, for example, and picks the second spy.
enum Emitted { FindPrevious, FindNext, ReplaceSelectedText, ReplaceInAll };

} // namespace

// Qt Test runs init before and cleanup after each test function and each data row, so a test
// starts with a newly built dialog and leaves no text, option or tab choice behind.
class TestCommonFindReplaceDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buildsTheForm();
    void buttonsEmitTheirTabsContext_data();
    void buttonsEmitTheirTabsContext();
    void tabsShareNoOptions();
    void returnInAFieldPressesNoButton();
    void switchTabFocusesTheFirstField_data();
    void switchTabFocusesTheFirstField();
    void takesFilledTexts();

private:
    // Finds a widget by type and object name. A wrong name or a widget of another type ends in
    // qFatal, which aborts the run, so callers use the result without a null check.
    template<typename T>
    T* child(const char* name) const
    {
        auto* widget = m_dialog->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }

    // Created without a parent and owned by this class; it is valid between init and cleanup.
    CommonFindReplaceDialog* m_dialog = nullptr;
};

void TestCommonFindReplaceDialog::init()
{
    m_dialog = new CommonFindReplaceDialog;
}

void TestCommonFindReplaceDialog::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
}

void TestCommonFindReplaceDialog::buildsTheForm()
{
    QCOMPARE(m_dialog->objectName(), QStringLiteral("CommonFindReplaceDialog"));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Find/Replace"));
    QCOMPARE(m_dialog->size(), QSize(585, 238));
    // windowType() masks the flags down to the type bits, so the hints need the separate check
    // that follows. That hint combines the minimize and maximize bits, and the negated test
    // demands that both are off.
    QCOMPARE(m_dialog->windowType(), Qt::Dialog);
    QVERIFY(!(m_dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!m_dialog->isModal());
    auto* tabs = child<QTabWidget>("tabWidget");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Find"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Replace"));
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("findTab"));
    QCOMPARE(tabs->widget(1)->objectName(), QStringLiteral("replaceTab"));

    // A button whose text needs more than the form's width is fixed at the width it needs.
    const struct {
        const char* name;
        const char* text;
        QSize size;
        // When true, the expected width comes from the button's size hint at run time and size
        // gives only its lower bound.
        bool widened;
    } buttons[] = {
        {"findPrevButton", "Find previous", {100, 28}, false},
        {"findNextButton", "Find next", {100, 28}, false},
        {"findForReplaceButton", "Find", {70, 28}, false},
        {"replaceSelectedTextButton", "Replace selected text", {70, 28}, true},
        {"replaceAllButton", "Replace in all", {90, 28}, false},
    };
    for (const auto& expected : buttons) {
        auto* button = child<QPushButton>(expected.name);
        QCOMPARE(button->text(), QString::fromLatin1(expected.text));
        // The text's width depends on font and style, so no constant can be given for the widened
        // button. The check after this keeps 70 as its floor; for the other buttons that check
        // holds trivially, as both sizes are the same.
        const QSize size = expected.widened ? QSize(button->sizeHint().width(), 28) : expected.size;
        QVERIFY(size.width() >= expected.size.width());
        // Equal minimum and maximum sizes are what makes a button fixed, so both are compared.
        QCOMPARE(button->minimumSize(), size);
        QCOMPARE(button->maximumSize(), size);
        // In a QDialog the Return key presses the default or an auto-default button, and push
        // buttons there are auto-default unless told otherwise. Both must be off for
        // returnInAFieldPressesNoButton to hold.
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->isDefault());
    }
    for (const char* name : {"findEdit", "fromEdit", "toEdit"}) {
        // Only the height is pinned; the width is left free for the layout.
        QCOMPARE(child<QLineEdit>(name)->minimumHeight(), 28);
        QCOMPARE(child<QLineEdit>(name)->maximumHeight(), 28);
    }
    QCOMPARE(child<QCheckBox>("findCaseCheck")->text(), QStringLiteral("Case sensitive"));
    QCOMPARE(child<QCheckBox>("replaceWholeWordCheck")->text(), QStringLiteral("Whole word"));
}

void TestCommonFindReplaceDialog::buttonsEmitTheirTabsContext_data()
{
    QTest::addColumn<QString>("button");
    // Holds an Emitted value as a plain int, a type Qt Test can store and fetch without
    // registering a metatype.
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("textToReplace");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWord");
    // The find tab holds "needle" with case on; the replace tab "from"/"to" with whole word on.
    QTest::newRow("find previous") << "findPrevButton" << int(FindPrevious) << "needle" << ""
                                   << "" << true << false;
    QTest::newRow("find next") << "findNextButton" << int(FindNext) << "needle" << "" << ""
                               << true << false;
    // This button shares the findNext signal with the find tab. The replace tab's first field
    // fills both findText and textToReplace, so "from" appears twice.
    QTest::newRow("find on the replace tab")
        << "findForReplaceButton" << int(FindNext) << "from" << "from" << "to" << false << true;
    QTest::newRow("replace selected text") << "replaceSelectedTextButton"
                                           << int(ReplaceSelectedText) << "from" << "from"
                                           << "to" << false << true;
    QTest::newRow("replace in all") << "replaceAllButton" << int(ReplaceInAll) << "from"
                                    << "from" << "to" << false << true;
}

// Both tabs are filled with different texts and options before one button is clicked, so a value
// taken from the wrong tab shows up in the comparison.
void TestCommonFindReplaceDialog::buttonsEmitTheirTabsContext()
{
    QFETCH(QString, button);
    QFETCH(int, emitted);
    QFETCH(QString, findText);
    QFETCH(QString, textToReplace);
    QFETCH(QString, replacement);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWord);

    m_dialog->show();
    QTest::keyClicks(child<QLineEdit>("findEdit"), QStringLiteral("needle"));
    QTest::mouseClick(child<QCheckBox>("findCaseCheck"), Qt::LeftButton);
    m_dialog->switchTab(1);
    QTest::keyClicks(child<QLineEdit>("fromEdit"), QStringLiteral("from"));
    QTest::keyClicks(child<QLineEdit>("toEdit"), QStringLiteral("to"));
    QTest::mouseClick(child<QCheckBox>("replaceWholeWordCheck"), Qt::LeftButton);
    // The prefixes match findPrevButton and findNextButton but not findForReplaceButton, which
    // also starts with "find" yet sits on the replace tab. The button's own tab must be in front
    // before the click.
    m_dialog->switchTab(button.startsWith(QLatin1String("findP"))
                                || button.startsWith(QLatin1String("findN"))
                            ? 0
                            : 1);

    // The spies start after the fields are filled, so they count what the click causes. A
    // QSignalSpy cannot be copied; each element is built in place, which needs C++17.
    QSignalSpy spies[] = {
        QSignalSpy(m_dialog, &CommonFindReplaceDialog::findPrevious),
        QSignalSpy(m_dialog, &CommonFindReplaceDialog::findNext),
        QSignalSpy(m_dialog, &CommonFindReplaceDialog::replaceSelectedText),
        QSignalSpy(m_dialog, &CommonFindReplaceDialog::replaceInAll),
    };
    QTest::mouseClick(child<QPushButton>(qPrintable(button)), Qt::LeftButton);
    // Checks the silent signals too: for "find on the replace tab" emitted is 1, so the counts
    // must be 0, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(spies[i].count(), i == emitted ? 1 : 0);
    // The first at(0) picks the emission and the second its first argument. The loop above has
    // already shown that there is exactly one emission to read.
    const auto context = spies[emitted].at(0).at(0).value<Context>();
    QCOMPARE(context.findText, findText);
    QCOMPARE(context.textToReplace, textToReplace);
    QCOMPARE(context.replacement, replacement);
    QCOMPARE(context.caseSensitive, caseSensitive);
    QCOMPARE(context.wholeWord, wholeWord);
}

void TestCommonFindReplaceDialog::tabsShareNoOptions()
{
    child<QCheckBox>("findCaseCheck")->setChecked(true);
    child<QCheckBox>("findWholeWordCheck")->setChecked(true);
    QVERIFY(m_dialog->findContext().caseSensitive);
    QVERIFY(m_dialog->findContext().wholeWord);
    QVERIFY(!m_dialog->replaceContext().caseSensitive);
    QVERIFY(!m_dialog->replaceContext().wholeWord);
    // The check box itself is read as well, so a widget that changed without reaching the context
    // would be noticed.
    QVERIFY(!child<QCheckBox>("replaceCaseCheck")->isChecked());
}

void TestCommonFindReplaceDialog::returnInAFieldPressesNoButton()
{
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QSignalSpy next(m_dialog, &CommonFindReplaceDialog::findNext);
    QSignalSpy previous(m_dialog, &CommonFindReplaceDialog::findPrevious);
    QSignalSpy all(m_dialog, &CommonFindReplaceDialog::replaceInAll);
    QTest::keyClick(child<QLineEdit>("findEdit"), Qt::Key_Return);
    m_dialog->switchTab(1);
    QTest::keyClick(child<QLineEdit>("fromEdit"), Qt::Key_Return);
    QCOMPARE(next.count() + previous.count() + all.count(), 0);
    // Return must not close the dialog either, so visibility is checked after both key presses.
    QVERIFY(m_dialog->isVisible());
}

void TestCommonFindReplaceDialog::switchTabFocusesTheFirstField_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expectedTab");
    QTest::addColumn<QString>("focused");
    // The test already stands on tab 1, so this row shows that choosing the current tab again
    // still moves the focus from toEdit to fromEdit.
    QTest::newRow("replace") << 1 << 1 << "fromEdit";
    QTest::newRow("find") << 0 << 0 << "findEdit";
    // With two tabs the valid indexes are 0 and 1. An ignored index must leave both the tab and
    // the focus as they were, hence tab 1 and toEdit.
    QTest::newRow("2 is ignored") << 2 << 1 << "toEdit";
    QTest::newRow("-1 is ignored") << -1 << 1 << "toEdit";
}

void TestCommonFindReplaceDialog::switchTabFocusesTheFirstField()
{
    QFETCH(int, index);
    QFETCH(int, expectedTab);
    QFETCH(QString, focused);
    m_dialog->show();
    // QApplication::focusWidget() is null while no window of the application is active, and the
    // last check calls through it.
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    // Start from the replace tab with the focus in its second field.
    m_dialog->switchTab(1);
    child<QLineEdit>("toEdit")->setFocus();
    m_dialog->switchTab(index);
    QCOMPARE(child<QTabWidget>("tabWidget")->currentIndex(), expectedTab);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

void TestCommonFindReplaceDialog::takesFilledTexts()
{
    m_dialog->setFindText(QStringLiteral("a"));
    m_dialog->setFromText(QStringLiteral("b"));
    m_dialog->setToText(QStringLiteral("c"));
    QCOMPARE(m_dialog->findContext().findText, QStringLiteral("a"));
    // The single "from" text is delivered in two members of the replace context, and both are
    // checked.
    QCOMPARE(m_dialog->replaceContext().findText, QStringLiteral("b"));
    QCOMPARE(m_dialog->replaceContext().textToReplace, QStringLiteral("b"));
    QCOMPARE(m_dialog->replaceContext().replacement, QStringLiteral("c"));
    // An empty find text goes out as it is.
    m_dialog->setFindText(QString());
    QSignalSpy next(m_dialog, &CommonFindReplaceDialog::findNext);
    QTest::mouseClick(child<QPushButton>("findNextButton"), Qt::LeftButton);
    QCOMPARE(next.count(), 1);
    QVERIFY(next.at(0).at(0).value<Context>().findText.isEmpty());
}

QTEST_MAIN(TestCommonFindReplaceDialog)
#include "tst_commonfindreplacedialog.moc"
