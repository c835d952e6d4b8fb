/*
 * Drives the find and replace dialog through its named controls and checks the signals it emits,
 * each carrying a context with texts, scope and options. Message boxes and file choosers are
 * answered by handlers that init() installs, so tests run without a user; one test removes the
 * message box handler to measure the real box. Two things outlast a dialog: the histories in the
 * settings and the pair template in the data root. init() clears both, and tests of persistence
 * destroy one dialog before they build the next, because the template is read on construction and
 * checked after destruction.
 */
#include "Frames/linedialogs/findreplacedialog.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"

#include "modalanswer.h"
#include "tests/support/reviewshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QComboBox>
#include <QPainter>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using Context = FindReplaceDialog::FindReplaceContext;
using Pairs = QList<QPair<QString, QString>>;
using Key = GlobalSettings::SettingKey;

namespace {

// The template the dialog loads and saves without being asked. It is resolved at each call from
// the current data root.
QString defaultTemplatePath()
{
    return Common::dataRootPath() + "/find_template.txt";
}

// The raw bytes, so byte order mark and line breaks can be compared. A missing file gives the same
// empty result as an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ends the run when the fixture cannot be written in full, since a test on a partial file would
// report a misleading failure. The file is closed on return, before a dialog opens it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
}

// The list entries from top to bottom. Text that is only typed into the edit field is not among
// them, which is how the history tests tell the two apart.
QStringList comboTexts(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// Each test builds its own dialog on the stack. The two lists connect the tests with the handlers:
// one records the boxes shown, the other supplies the paths to choose.
class TestFindReplaceDialog : public QObject {
    Q_OBJECT

    QStringList m_boxes;
    // A queue: each chooser that opens takes the first path. An empty queue answers with no path,
    // as a cancelled chooser would.
    QStringList m_chosenPaths;

    // Finds the button by object name and sends it a real press and release, so the dialog reacts
    // as it would to a user.
    void click(FindReplaceDialog& dialog, const char* button)
    {
        QTest::mouseClick(child<QPushButton>(&dialog, button), Qt::LeftButton);
    }

    // Pairs added through the From and To fields.
    void addPairs(FindReplaceDialog& dialog, const Pairs& pairs)
    {
        // setCurrentText() on an editable combo box fills the edit field without adding a list
        // entry, so entering pairs this way leaves the drop-down lists as they were.
        for (const auto& pair : pairs) {
            child<QComboBox>(&dialog, "replaceFromCombo")->setCurrentText(pair.first);
            child<QComboBox>(&dialog, "replaceToCombo")->setCurrentText(pair.second);
            click(dialog, "addPairButton");
        }
    }

private slots:
    // The folder has to exist before a test writes a template into it directly.
    void initTestCase() { QVERIFY(QDir().mkpath(Common::dataRootPath())); }

    void init()
    {
        // QSignalSpy stores arguments as QVariant, so the context type must be registered before a
        // spy can record it.
        qRegisterMetaType<Context>();
        // Left in place, the pairs saved by the previous test would be loaded by the next dialog
        // and change its row counts and its file.
        QFile::remove(defaultTemplatePath());
        GlobalSettings::instance()->setValue(Key::FindReplaceKeywords, "");
        m_boxes.clear();
        m_chosenPaths.clear();
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            m_boxes << request.text;
            // 1 accepts the question: clearAsksThenEmptiesTheTable() relies on it to get the table
            // cleared.
            return 1;
        });
        Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
            return m_chosenPaths.isEmpty() ? QStringList() : QStringList{m_chosenPaths.takeFirst()};
        });
    }

    // Both handlers capture this object, so they are emptied when a test ends.
    void cleanup()
    {
        Common::setMessageBoxHandler({});
        Common::setFileChooserHandler({});
    }

    // The signals are stored as the strings that SIGNAL() makes, so one test body can build its
    // spy from the data row.
    void findButtonsEmitTheFindTab_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("signal");
        QTest::newRow("previous") << "findPrevButton" << SIGNAL(findPrevious(FindReplaceDialog::FindReplaceContext));
        QTest::newRow("next") << "findNextButton" << SIGNAL(findNext(FindReplaceDialog::FindReplaceContext));
        QTest::newRow("filter") << "filterButton" << SIGNAL(filter(FindReplaceDialog::FindReplaceContext));
    }

    // Changes two defaults, then checks each context member, so a mixed-up option shows at once.
    // The emitted context must also equal what findContext() returns.
    void findButtonsEmitTheFindTab()
    {
        QFETCH(QString, button);
        QFETCH(QString, signal);
        FindReplaceDialog dialog;
        QSignalSpy spy(&dialog, qPrintable(signal));
        child<QCheckBox>(&dialog, "findTransCheck")->setChecked(false);
        child<QCheckBox>(&dialog, "findCaseCheck")->setChecked(true);
        dialog.setFindText("word");
        click(dialog, qPrintable(button));
        QCOMPARE(spy.count(), 1);
        const Context context = spy.first().first().value<Context>();
        // With the translation box off the scope is 2; replaceTabBuildsOnePair() leaves the boxes
        // of its tab alone and gets 3.
        QCOMPARE(context.scope, quint32(2));
        QCOMPARE(context.lineIndex, 0);
        QCOMPARE(context.findText, QString("word"));
        QVERIFY(context.pairs.isEmpty());
        QVERIFY(context.caseSensitive && !context.wholeWord && !context.regExp && context.loop);
        QCOMPARE(context, dialog.findContext());
    }

    // The key goes straight to the line edit. One press must give exactly one signal and one
    // history entry, even though both the edit field and the dialog can react to Return.
    void returnInTheFindFieldFindsNext()
    {
        FindReplaceDialog dialog;
        dialog.show();
        QSignalSpy spy(&dialog, &FindReplaceDialog::findNext);
        QLineEdit* edit = child<QComboBox>(&dialog, "findCombo")->lineEdit();
        QTest::keyClicks(edit, "abc");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().value<Context>().findText, QString("abc"));
        QCOMPARE(comboTexts(child<QComboBox>(&dialog, "findCombo")), QStringList{"abc"});
    }

    // Keys typed reach the window's focus widget, which for an editable combo box is the box
    // itself and not its line edit.
    void returnTypedIntoTheWindowFindsNext_data()
    {
        // The main key and the one on the number pad have different key codes, and both must
        // search.
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    // Sends the key through the window instead of a chosen widget, so it takes the route of real
    // keyboard input.
    void returnTypedIntoTheWindowFindsNext()
    {
        QFETCH(int, key);
        FindReplaceDialog dialog;
        dialog.show();
        // Keyboard focus belongs to the active window, so the test waits for activation before it
        // relies on the focus widget.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QSignalSpy next(&dialog, &FindReplaceDialog::findNext);
        QSignalSpy previous(&dialog, &FindReplaceDialog::findPrevious);
        QWidget* focus = dialog.focusWidget();
        QVERIFY(focus);
        QTest::keyClicks(focus, "abc");
        QCOMPARE(child<QComboBox>(&dialog, "findCombo")->currentText(), QString("abc"));
        QTest::keyClick(dialog.windowHandle(), Qt::Key(key));
        QCOMPARE(next.count(), 1);
        QCOMPARE(next.first().first().value<Context>().findText, QString("abc"));
        // In a QDialog, Return can also press an auto-default button. This makes sure the key does
        // not start a backward search as well.
        QCOMPARE(previous.count(), 0);
        QCOMPARE(comboTexts(child<QComboBox>(&dialog, "findCombo")), QStringList{"abc"});
    }

    // A dialog closed at a place where no screen is must come back where it was first shown, or
    // the user could not reach it. The first check makes sure that the starting place is itself on
    // a screen.
    void placeOffEveryScreenIsNotKept()
    {
        FindReplaceDialog dialog;
        dialog.show();
        const QPoint placed = dialog.pos();
        QVERIFY(QGuiApplication::screenAt(placed));
        dialog.move(5799, 5599);
        dialog.close();
        dialog.showNormal();
        QCOMPARE(dialog.pos(), placed);
    }

    void regExpPreparation_data()
    {
        QTest::addColumn<bool>("regExp");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("emitted");
        QTest::newRow("single backslash") << true << R"(\u0041)" << R"(\x{0041})";
        QTest::newRow("double backslash") << true << R"(a\\u00e9b)" << R"(a\x{00e9}b)";
        QTest::newRow("not a pattern") << false << R"(\u0041)" << R"(\u0041)";
        QTest::newRow("too few digits") << true << R"(\u004)" << R"(\u004)";
    }

    void regExpPreparation()
    {
        QFETCH(bool, regExp);
        QFETCH(QString, typed);
        QFETCH(QString, emitted);
        FindReplaceDialog dialog;
        child<QCheckBox>(&dialog, "findRegExpCheck")->setChecked(regExp);
        dialog.setFindText(typed);
        QCOMPARE(dialog.findContext().findText, emitted);
    }

    // Without batch mode the two fields make a single pair. References in the replacement change
    // from $ to a backslash, so "$1 minutes $12" becomes "\1 minutes \12", while the pattern
    // itself passes unchanged.
    void replaceTabBuildsOnePair()
    {
        FindReplaceDialog dialog;
        QSignalSpy spy(&dialog, &FindReplaceDialog::replaceInAll);
        child<QCheckBox>(&dialog, "replaceRegExpCheck")->setChecked(true);
        dialog.setReplaceFromText(R"((\d+) min)");
        child<QComboBox>(&dialog, "replaceToCombo")->setCurrentText("$1 minutes $12");
        click(dialog, "replaceAllButton");
        const Context context = spy.first().first().value<Context>();
        QCOMPARE(context.pairs, (Pairs{{R"((\d+) min)", R"(\1 minutes \12)"}}));
        QCOMPARE(context.scope, quint32(3));
        QVERIFY(context.regExp);
    }

    // The find button of the replace tab shares the findNext signal with the find tab, so its
    // receiver must rely on the context and not on the tab.
    void replaceButtonsEmitTheirSignals_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("signal");
        QTest::newRow("find") << "findForReplaceButton" << SIGNAL(findNext(FindReplaceDialog::FindReplaceContext));
        QTest::newRow("selected text") << "replaceSelectedTextButton" << SIGNAL(replaceSelectedText(FindReplaceDialog::FindReplaceContext));
        QTest::newRow("selected rows") << "replaceSelectedRowsButton" << SIGNAL(replaceInSelectedRows(FindReplaceDialog::FindReplaceContext));
        QTest::newRow("all") << "replaceAllButton" << SIGNAL(replaceInAll(FindReplaceDialog::FindReplaceContext));
    }

    // Each button must send the context of the replace tab, including a search limited to one
    // line.
    void replaceButtonsEmitTheirSignals()
    {
        QFETCH(QString, button);
        QFETCH(QString, signal);
        FindReplaceDialog dialog;
        QSignalSpy spy(&dialog, qPrintable(signal));
        child<QCheckBox>(&dialog, "byLineCheck")->setChecked(true);
        child<QSpinBox>(&dialog, "lineSpin")->setValue(3);
        dialog.setReplaceFromText("x");
        click(dialog, qPrintable(button));
        QCOMPARE(spy.count(), 1);
        const Context context = spy.first().first().value<Context>();
        QCOMPARE(context.scope, quint32(4));
        // The spin box counts lines from 1 and the context from 0, so 3 becomes 2.
        QCOMPARE(context.lineIndex, 2);
        // An empty To field is a valid replacement that deletes the match, so the pair is still
        // sent.
        QCOMPARE(context.pairs, (Pairs{{"x", ""}}));
    }

    // Searching one line and searching by text side exclude each other in both directions:
    // checking the line option clears both sides, and checking one side clears the line option.
    void byLineExcludesTheScopes()
    {
        FindReplaceDialog dialog;
        auto* byLine = child<QCheckBox>(&dialog, "byLineCheck");
        auto* trans = child<QCheckBox>(&dialog, "replaceTransCheck");
        auto* original = child<QCheckBox>(&dialog, "replaceOriginalCheck");
        byLine->setChecked(true);
        QVERIFY(!trans->isChecked() && !original->isChecked());
        original->setChecked(true);
        QVERIFY(!byLine->isChecked());
    }

    // Turning patterns on clears the whole-word option as well as disabling it, so no hidden
    // setting stays in force. Turning them off enables the box again.
    void regExpDisablesWholeWord()
    {
        FindReplaceDialog dialog;
        auto* wholeWord = child<QCheckBox>(&dialog, "findWholeWordCheck");
        wholeWord->setChecked(true);
        child<QCheckBox>(&dialog, "findRegExpCheck")->setChecked(true);
        QVERIFY(!wholeWord->isChecked() && !wholeWord->isEnabled());
        child<QCheckBox>(&dialog, "findRegExpCheck")->setChecked(false);
        QVERIFY(wholeWord->isEnabled());
    }

    // Follows batch mode from an empty table to a partly checked one. The dialog is 280 high on
    // both tabs and grows to 480 only while the pair table is shown.
    void batchModeSendsCheckedPairsAndSetsTheHeight()
    {
        FindReplaceDialog dialog;
        dialog.show();
        QCOMPARE(dialog.height(), 280);
        dialog.switchTab(1);
        QCOMPARE(dialog.height(), 280);
        auto* regExp = child<QCheckBox>(&dialog, "replaceRegExpCheck");
        regExp->setChecked(true);
        child<QCheckBox>(&dialog, "useReplaceBatchCheck")->setChecked(true);
        QCOMPARE(dialog.height(), 480);
        // The pattern option was checked just before, so this shows that batch mode clears it and
        // does not merely lock it.
        QVERIFY(!regExp->isChecked() && !regExp->isEnabled());
        QVERIFY(child<QFrame>(&dialog, "replaceBatchFrame")->isVisible());
        auto* selectAll = child<QCheckBox>(&dialog, "selectAllPairsCheck");
        // Before any pair is added the box shows the partial state. After that it follows the
        // rows: checked when all are, partial when some are.
        QCOMPARE(selectAll->checkState(), Qt::PartiallyChecked);

        addPairs(dialog, {{"a", "b"}, {"c", "d"}, {"e", "f"}});
        QCOMPARE(selectAll->checkState(), Qt::Checked);
        auto* table = child<QTableWidget>(&dialog, "replacePairTable");
        // Unchecking the middle row must leave it out of the request while the other two keep
        // their order.
        table->item(1, 0)->setCheckState(Qt::Unchecked);
        QCOMPARE(selectAll->checkState(), Qt::PartiallyChecked);
        QSignalSpy spy(&dialog, &FindReplaceDialog::replaceInAll);
        click(dialog, "replaceAllButton");
        QCOMPARE(spy.first().first().value<Context>().pairs, (Pairs{{"a", "b"}, {"e", "f"}}));

        // From the partial state a click checks every row, and the next one unchecks them all.
        selectAll->click();
        QCOMPARE(selectAll->checkState(), Qt::Checked);
        selectAll->click();
        QCOMPARE(selectAll->checkState(), Qt::Unchecked);
        click(dialog, "replaceAllButton");
        // The previous request carried two pairs, so an empty list here also proves that the
        // button still emits when no row is checked.
        QVERIFY(spy.last().first().value<Context>().pairs.isEmpty());

        dialog.switchTab(0);
        QCOMPARE(dialog.height(), 280);
    }

    void resultBoxLeavesTheButtonsFree_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("place");
        // In the middle a box with no place of its own would cover the buttons.
        QTest::newRow("find tab, buttons in the screen middle") << 0 << false << "middle";
        QTest::newRow("replace tab, screen bottom") << 1 << false << "bottom";
        QTest::newRow("pairs shown, screen top") << 1 << true << "top";
    }

    // The box that tells the outcome of a request is shown beside the dialog: the buttons for the
    // next request stay in view wherever the user put the dialog.
    void resultBoxLeavesTheButtonsFree()
    {
        QFETCH(int, tab);
        QFETCH(bool, batch);
        QFETCH(QString, place);
        // The handler from init() would answer without a window. Without it execMessageBox() opens
        // the real box, whose place is measured.
        Common::setMessageBoxHandler({});
        FindReplaceDialog dialog;
        dialog.switchTab(tab);
        child<QCheckBox>(&dialog, "useReplaceBatchCheck")->setChecked(batch);
        if (batch)
            addPairs(dialog, {{"colour", "color"}, {"grey", "gray"}});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect screen = dialog.screen()->availableGeometry();
        // Distance from the top of the window frame to the button: its place inside the dialog
        // plus the height of the title bar. Subtracting it from the screen centre puts the button
        // row in the middle.
        const int buttonsDown = child<QPushButton>(&dialog, "findNextButton")->mapTo(&dialog, QPoint()).y()
            + dialog.geometry().top() - dialog.frameGeometry().top();
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. On a screen with
        // rows 0 to 799 a frame 300 high gets top 500 and ends exactly at row 799.
        const int top = place == "top"  ? screen.top()
                      : place == "bottom" ? screen.bottom() + 1 - dialog.frameGeometry().height()
                                          : screen.center().y() - buttonsDown;
        dialog.move(screen.center().x() - dialog.width() / 2, top);
        // A window system may apply a move later, and the box is placed relative to the dialog, so
        // the test waits until the move has arrived.
        QTRY_COMPARE(dialog.frameGeometry().top(), top);

        Common::MessageBoxRequest request = Common::informationRequest("Complete 3 replacements.", "OK");
        request.besideWindow = &dialog;
        QRect box;
        // execMessageBox() blocks until the box closes. The timer fires in the event loop it runs,
        // where the box can be measured, drawn and closed.
        QTimer::singleShot(0, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            QVERIFY(shown);
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            QTest::qWait(50);
            box = shown->frameGeometry();
            // The screen as the user sees it, drawn from the two windows.
            QPixmap picture(screen.size());
            picture.fill(Qt::darkGray);
            QPainter painter(&picture);
            painter.drawPixmap(dialog.geometry().topLeft() - screen.topLeft(), dialog.grab());
            painter.drawPixmap(shown->geometry().topLeft() - screen.topLeft(), shown->grab());
            painter.end();
            // Characters outside the listed ones become hyphens, one for each run, so "replace
            // tab, screen bottom" gives find-result-replace-tab-screen-bottom.png.
            QVERIFY(keepReviewShot(picture, QStringLiteral("find-result-%1.png")
                                                .arg(QTest::currentDataTag())
                                                .replace(QRegularExpression("[^a-z0-9.-]+"), "-")));
            // Ends the blocking call below. It comes last because the picture and the measured
            // frame need the box still open.
            shown->close();
        });
        Common::execMessageBox(request);
        // The rectangle starts empty, so this fails when the timer never got as far as measuring a
        // box.
        QVERIFY(!box.isEmpty());
        QVERIFY2(screen.contains(box), qPrintable(QString("box %1,%2 %3x%4").arg(box.x()).arg(box.y())
                                                       .arg(box.width()).arg(box.height())));
        // Compares in screen coordinates, as the frame of the box is. Buttons of the hidden tab or
        // of the hidden pair table cover nothing and are skipped.
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (!button->isVisible())
                continue;
            const QRect shown(button->mapToGlobal(QPoint()), button->size());
            QVERIFY2(!box.intersects(shown), qPrintable(button->objectName()));
        }
    }

    // Rows 3 and 1 are selected in descending order. Removing row 1 first would move "d" from row
    // 3 to row 2, so this catches a removal that works with stale row numbers: exactly "a" and "c"
    // may remain.
    void removesExactlyTheSelectedRows()
    {
        FindReplaceDialog dialog;
        addPairs(dialog, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
        auto* table = child<QTableWidget>(&dialog, "replacePairTable");
        for (int row : {3, 1})
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        click(dialog, "removePairButton");
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QString("a"));
        QCOMPARE(table->item(1, 0)->text(), QString("c"));
    }

    // The table is emptied after one question, which the handler accepts. The box for all pairs
    // then shows unchecked.
    void clearAsksThenEmptiesTheTable()
    {
        FindReplaceDialog dialog;
        addPairs(dialog, {{"a", "1"}});
        click(dialog, "clearTemplateButton");
        QCOMPARE(m_boxes, QStringList{"Are you sure to clear?"});
        QCOMPARE(child<QTableWidget>(&dialog, "replacePairTable")->rowCount(), 0);
        QCOMPARE(child<QCheckBox>(&dialog, "selectAllPairsCheck")->checkState(), Qt::Unchecked);
    }

    // Two contexts are equal only when every tested member is: the loop option, the pairs and the
    // line index each break equality alone. Pairs compare with case, so "b" and "B" differ.
    void equality()
    {
        FindReplaceDialog dialog;
        dialog.setFindText("x");
        const Context first = dialog.findContext();
        QCOMPARE(dialog.findContext(), first);
        child<QCheckBox>(&dialog, "findLoopCheck")->setChecked(false);
        QVERIFY(dialog.findContext() != first);
        Context paired = first;
        paired.pairs = {{"a", "b"}};
        Context other = paired;
        QCOMPARE(other, paired);
        other.pairs = {{"a", "B"}};
        QVERIFY(other != paired);
        other = paired;
        other.lineIndex = 1;
        QVERIFY(other != paired);
    }

    // After t1 to t11 the list holds t11 down to t2, as t1 fell out. Searching t5 again moves it
    // to the front without a duplicate. T5 differs in case, so it is a new entry and pushes out
    // t2, which leaves t3 as the oldest.
    void historyKeepsTenNewestFirst()
    {
        FindReplaceDialog dialog;
        auto* combo = child<QComboBox>(&dialog, "findCombo");
        for (int i = 1; i <= 11; ++i) {
            dialog.setFindText(QString("t%1").arg(i));
            click(dialog, "findNextButton");
        }
        dialog.setFindText("t5");
        click(dialog, "findNextButton");
        dialog.setFindText("T5");
        click(dialog, "findNextButton");
        QCOMPARE(comboTexts(combo), (QStringList{"T5", "t5", "t11", "t10", "t9", "t8", "t7",
                                                 "t6", "t4", "t3"}));
    }

    // The slot runs while the signal is being emitted and must still see the old, empty list. The
    // search text joins the history only after the receiver has returned.
    void historyIsUpdatedAfterTheReceiver()
    {
        FindReplaceDialog dialog;
        QStringList seen;
        connect(&dialog, &FindReplaceDialog::findNext, &dialog,
                [&] { seen = comboTexts(child<QComboBox>(&dialog, "findCombo")); });
        dialog.setFindText("abc");
        click(dialog, "findNextButton");
        QVERIFY(seen.isEmpty());
    }

    // The inner block destroys the first dialog before the second is built, so the entries can
    // only come from the settings. One replace fills both the From and the To history. The lists
    // return but the find field starts blank.
    void historiesSurviveANewDialog()
    {
        {
            FindReplaceDialog dialog;
            dialog.setFindText("f");
            click(dialog, "findNextButton");
            dialog.setReplaceFromText("from");
            child<QComboBox>(&dialog, "replaceToCombo")->setCurrentText("to");
            click(dialog, "replaceAllButton");
        }
        FindReplaceDialog again;
        QCOMPARE(comboTexts(child<QComboBox>(&again, "findCombo")), QStringList{"f"});
        QCOMPARE(comboTexts(child<QComboBox>(&again, "replaceFromCombo")), QStringList{"from"});
        QCOMPARE(comboTexts(child<QComboBox>(&again, "replaceToCombo")), QStringList{"to"});
        QVERIFY(child<QComboBox>(&again, "findCombo")->currentText().isEmpty());
    }

    // Stored text may be damaged or edited by hand. Anything other than an object with lists gives
    // an empty history, entries that are not strings are passed over, and the limit of ten applies
    // on loading too.
    void badHistoriesAreSkipped_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("find");
        QTest::newRow("not JSON") << "{find" << QStringList{};
        QTest::newRow("an array") << R"(["a"])" << QStringList{};
        QTest::newRow("non-strings skipped") << R"({"find":[1,"a",null,"b"]})" << QStringList{"a", "b"};
        QString many;
        // Builds "0","1","2" and so on, with a comma before every entry but the first. The first
        // ten are kept, since the newest stand in front.
        for (int i = 0; i < 10000; ++i)
            many += QString(i ? ",\"%1\"" : "\"%1\"").arg(i);
        QTest::newRow("ten thousand") << "{\"find\":[" + many + "]}"
                                      << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    }

    void badHistoriesAreSkipped()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, find);
        // Has to be stored before the dialog is built, as the histories are read on construction.
        GlobalSettings::instance()->setValue(Key::FindReplaceKeywords, stored);
        FindReplaceDialog dialog;
        QCOMPARE(comboTexts(child<QComboBox>(&dialog, "findCombo")), find);
    }

    // A pair is written as its From line, its To line and an empty line, after a UTF-8 byte order
    // mark. The empty replacement of "a" therefore gives three breaks in a row, and reading must
    // not take its empty line for the separator.
    void pairsReachTheDefaultFileAndComeBack()
    {
        {
            FindReplaceDialog dialog;
            addPairs(dialog, {{"a", ""}, {"c", "d"}});
        }
        // The literal is split after \xBF because "a" is a hex digit and would otherwise become
        // part of the escape.
        QCOMPARE(fileBytes(defaultTemplatePath()),
                 QByteArray("\xEF\xBB\xBF" "a\r\n\r\n\r\nc\r\nd\r\n\r\n"));
        FindReplaceDialog again;
        auto* table = child<QTableWidget>(&again, "replacePairTable");
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 1)->text(), QString());
        QCOMPARE(table->item(1, 1)->text(), QString("d"));
        QCOMPARE(table->item(1, 0)->checkState(), Qt::Checked);
    }

    // Files that do not fully follow the pair format: mixed line breaks, a separator that is not
    // quite empty, and bytes that are no text at all.
    void unreadableTemplateStaysAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("pair added with LF breaks")
            << QByteArray("\xEF\xBB\xBF" "colour\r\ncolor\r\n\r\nfavour\nfavor\n\nhonour\r\nhonor\r\n\r\n");
        QTest::newRow("blank separator holding a space")
            << QByteArray("\xEF\xBB\xBF" "a\r\nb\r\n \r\nc\r\nd\r\n\r\n");
        QByteArray binary(4096, Qt::Uninitialized);
        // A fixed seed makes the same 4096 bytes on every run, so a failure can be repeated. The
        // top byte of the state is used because the low bits of such a generator repeat quickly.
        quint32 state = 12345;
        for (char& byte : binary) {
            state = state * 1103515245u + 12345u;
            byte = char(state >> 24);
        }
        QTest::newRow("binary") << binary;
    }

    // The dialog is opened and closed without a change. It must not write back the part it
    // understood, as that would destroy the rest of the user's file.
    void unreadableTemplateStaysAsItWas()
    {
        QFETCH(QByteArray, bytes);
        writeBytes(defaultTemplatePath(), bytes);
        { FindReplaceDialog dialog; }
        QCOMPARE(fileBytes(defaultTemplatePath()), bytes);
    }

    // Once the user changes the table, the table wins. Reading stops at the separator holding a
    // space, so only a/b was loaded; with e/f added, the file is written anew in the regular
    // format and c/d is gone.
    void changedTableReplacesAnUnreadableTemplate()
    {
        writeBytes(defaultTemplatePath(), "\xEF\xBB\xBF" "a\r\nb\r\n \r\nc\r\nd\r\n\r\n");
        {
            FindReplaceDialog dialog;
            addPairs(dialog, {{"e", "f"}});
        }
        QCOMPARE(fileBytes(defaultTemplatePath()),
                 QByteArray("\xEF\xBB\xBF" "a\r\nb\r\n\r\ne\r\nf\r\n\r\n"));
    }

    // Saves two pairs, clears the table and loads them back, so the rows at the end can only come
    // from the file.
    void saveAndLoadThroughTheChooser()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pairs.txt");
        FindReplaceDialog dialog;
        addPairs(dialog, {{"a", "b"}, {"c", "d"}});
        m_chosenPaths = QStringList{path};
        click(dialog, "saveTemplateButton");
        QCOMPARE(fileBytes(path), QByteArray("\xEF\xBB\xBF" "a\r\nb\r\n\r\nc\r\nd\r\n\r\n"));
        click(dialog, "clearTemplateButton");
        m_chosenPaths = QStringList{path};
        click(dialog, "loadTemplateButton");
        QCOMPARE(child<QTableWidget>(&dialog, "replacePairTable")->rowCount(), 2);
        // The queue is empty now, so the chooser counts as cancelled and the table must keep its
        // two rows.
        click(dialog, "loadTemplateButton");
        QCOMPARE(child<QTableWidget>(&dialog, "replacePairTable")->rowCount(), 2);
        // The one box is the question before clearing. Saving, loading and cancelling show none.
        QCOMPARE(m_boxes.size(), 1);
    }

    // "plain" is a file, so no folder can be made beneath it and the save has to fail. The box
    // must name the path, and the default template must stay unchanged both while the dialog is
    // open and after it is destroyed.
    void failedSaveShowsTheBoxAndKeepsTheOldFile()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("plain"), "x");
        const QByteArray old("\xEF\xBB\xBF" "old\r\npair\r\n\r\n");
        writeBytes(defaultTemplatePath(), old);
        {
            FindReplaceDialog dialog;
            const QString bad = dir.filePath("plain/sub/pairs.txt");
            m_chosenPaths = QStringList{bad};
            click(dialog, "saveTemplateButton");
            QCOMPARE(m_boxes.size(), 1);
            QVERIFY(m_boxes.first().contains(bad));
            QCOMPARE(fileBytes(defaultTemplatePath()), old);
        }
        QCOMPARE(fileBytes(defaultTemplatePath()), old);
    }
};

// Supplies main() with a QApplication. The moc output below is needed because the test class is
// declared in this source file.
QTEST_MAIN(TestFindReplaceDialog)
#include "tst_findreplacedialog.moc"
