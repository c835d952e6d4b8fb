// The ruby page of the line editor and the ruby setting dialog.
#include "asseditortesting.h"

#include "Frames/asseditor/assshowrubyeditdialog.h"
#include "Frames/asseditor/assshowvtohdialog.h"
#include "core/common_files.h"
#include "formats/assparser.h"
#include "widgets/common_dialogs.h"
#include "widgets/customdoublespinbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include "widgets/common_boxes.h"
#include "widgets/dialogtextedit.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

using namespace asseditortesting;

namespace {

// Resolves the ruby ids on the text pieces against the line's item map, so tests see a ruby as the
// text carries it and not merely as an entry left in the map.
QList<AssRubyRef> spans(const SubCtx::SubtitleDialog& line)
{
    return AssParser::collectRubySpans(line.ext.originalPieces, line.ext.ruby.items());
}

AssRubyRef ref(int start, const QString& base, int id, const QString& text,
               const QVariantMap& attributes = {})
{
    return {start, base, {id, text, attributes}};
}

// Joins label and item data as "Top=2", so one list comparison fixes the order, the wording and
// the stored value of the entries together.
QStringList comboEntries(const QComboBox* combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i) + "=" + combo->itemData(i).toString();
    return entries;
}

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name and runs that slot once
// per row, with init() before and cleanup() after each run. Tests therefore share only state that
// lives outside them, and these two functions reset it.
class TestAssShowRuby : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialogItemSets_data();
    void dialogItemSets();
    void dialogSizeRoundTrip();
    void dialogUnknownAlignment();
    void addRubyEnabledBySelection();
    void newRubyDefaults_data();
    void newRubyDefaults();
    void rememberedAttributesReplaceDefaults();
    void closingWithoutKanaChangesNothing();
    void emptyKanaRemovesTheRuby();
    void clearRubyAtCursor_data();
    void clearRubyAtCursor();
    void typingInsideExtends();
    void attributeReachesThePage();
    void tagChangeKeepsTheRuby();
    void rubyQuestionAnswers_data();
    void rubyQuestionAnswers();
    void contextMenu_data();
    void contextMenu();
    void noFreeRubyId();
    void fiveHundredRubies();
    void rubyCommitKeepsDrawings();
    void pictures();

private:
    // Answers the ruby dialog by typing `kana` into its kana cell.
    void answerRubyDialogWith(const QString& kana);
    std::unique_ptr<EditorFixture> openLine(const SubCtx::SubtitleDialog& line);
    // Written by the handler from answerRubyDialogWith(): true if the kana cell already had an
    // open line edit when the dialog was handed over. It stays false if no dialog was requested,
    // because init() resets it.
    bool m_startedEditing = false;
};

void TestAssShowRuby::init()
{
    // -1 stands for no translation language, so the lines in these tests carry an original text
    // only.
    setLanguages(-1, false);
    // The remembered attributes outlive a single editor. Without clearing them, a ruby made in one
    // test would change the defaults that newRubyDefaults() expects.
    AssShowDialog::rememberedRubyAttributes().clear();
    m_startedEditing = false;
}

void TestAssShowRuby::cleanup()
{
    // Handlers capture the test object or locals by reference. Dropping them here also covers a
    // test that returned early from a failed QCOMPARE, so that no later dialog calls into a
    // finished function.
    Common::setDialogHandler({});
}

void TestAssShowRuby::answerRubyDialogWith(const QString& kana)
{
    // The handler takes the place of a user in front of the dialog. It always answers Rejected,
    // yet the callers expect the kana to be stored, so a ruby is committed by the cell edit itself
    // and not by accepting the dialog.
    Common::setDialogHandler([this, kana](QDialog* dialog) {
        auto* table = dialog->findChild<QTableWidget*>("rubyMapTableWidget");
        // Row 0, column 1 is the kana cell. indexWidget() returns the editor that is open on it,
        // or null, which makes the flag false.
        m_startedEditing = qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(0, 1)));
        // An empty argument leaves the cell untouched, which plays a user who closes the dialog
        // without typing. It does not write an empty kana.
        if (!kana.isEmpty())
            table->item(0, 1)->setText(kana);
        return int(QDialog::Rejected);
    });
}

// Opens the line as row 0 of a one-line model. The caller owns the fixture, and widget pointers
// taken from it are valid only while it lives. Tests that read the model after an edit rely on
// applyLikePage() being part of this setup.
std::unique_ptr<EditorFixture> TestAssShowRuby::openLine(const SubCtx::SubtitleDialog& line)
{
    auto fixture = std::make_unique<EditorFixture>(QList<SubCtx::SubtitleDialog>{line});
    fixture->applyLikePage();
    fixture->open(0);
    return fixture;
}

void TestAssShowRuby::dialogItemSets_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QStringList>("orientation");
    QTest::addColumn<QStringList>("alignment");
    QTest::addColumn<QString>("alignTwo");
    // Item data is not the list position: in the vertical set "Top" stands second but carries 2,
    // while "Bottom" stands third and carries 1.
    QTest::newRow("vertical") << true << QStringList{"on right=0", "on left=1"}
                              << QStringList{"Center=0", "Top=2", "Bottom=1", "Scattered=3"}
                              << "Top";
    QTest::newRow("horizontal") << false << QStringList{"on top=0", "on bottom=1"}
                                << QStringList{"Center=0", "Right=1", "Left=2", "Scattered=3"}
                                << "Left";
}

void TestAssShowRuby::dialogItemSets()
{
    QFETCH(bool, vertical);
    QFETCH(QStringList, orientation);
    QFETCH(QStringList, alignment);
    QFETCH(QString, alignTwo);
    AssShowRubyEditDialog dialog;
    dialog.setVertical(vertical);
    auto* orientationCombo = dialog.findChild<QComboBox*>("rubyOrientationCombo");
    auto* alignmentCombo = dialog.findChild<QComboBox*>("rubyAlignmentCombo");
    QCOMPARE(comboEntries(orientationCombo), orientation);
    QCOMPARE(comboEntries(alignmentCombo), alignment);
    // Value "2" must be looked up by item data. In the vertical row a lookup by position would
    // give "Bottom" instead of the expected "Top"; in the horizontal row both ways lead to "Left",
    // so only the vertical row tells them apart.
    dialog.setRuby(ref(0, "ab", 1, "k", {{"ruby_fa", "2"}}));
    QCOMPARE(alignmentCombo->currentText(), alignTwo);
}

void TestAssShowRuby::dialogSizeRoundTrip()
{
    AssShowRubyEditDialog dialog;
    dialog.setRuby(ref(0, "ab", 4, "k"));
    // The spy is attached after setRuby(), so filling the widgets is not counted and the single
    // signal comes from the spin box change.
    QSignalSpy changes(&dialog, &AssShowRubyEditDialog::rubyAttrChanged);
    dialog.findChild<CustomDoubleSpinBox*>("rubyFontSizeSpin")->setValue(12.5);
    QCOMPARE(changes.count(), 1);
    // The signal carries the attribute name, the value as text and the ruby id, here 4 from the
    // reference above. The number 12.5 must become "12.5" and later parse back to the same value
    // in a second dialog.
    QCOMPARE(changes.first(), (QVariantList{"ruby_fs", "12.5", 4}));
    const AssRubyRef stored = dialog.editResult().first();
    QCOMPARE(stored.ruby.attributes.value("ruby_fs").toString(), QStringLiteral("12.5"));
    AssShowRubyEditDialog again;
    again.setRuby(stored);
    QCOMPARE(again.findChild<CustomDoubleSpinBox*>("rubyFontSizeSpin")->value(), 12.5);
}

void TestAssShowRuby::dialogUnknownAlignment()
{
    AssShowRubyEditDialog dialog;
    // Neither "9" nor "x" matches the data of an entry, so both combos must show no selection
    // rather than fall back to the first entry, which would pass for a real setting.
    dialog.setRuby(ref(0, "ab", 1, "k", {{"ruby_fa", "9"}, {"ruby_fd", "x"}, {"ruby_fs", "big"}}));
    QCOMPARE(dialog.findChild<QComboBox*>("rubyAlignmentCombo")->currentIndex(), -1);
    QCOMPARE(dialog.findChild<QComboBox*>("rubyOrientationCombo")->currentIndex(), -1);
    // Without kana the attributes stay locked.
    dialog.setRuby(ref(0, "ab", 1, QString()));
    QVERIFY(!dialog.findChild<QComboBox*>("rubyAlignmentCombo")->isEnabled());
}

void TestAssShowRuby::addRubyEnabledBySelection()
{
    auto fixture = openLine(line(0, 1000, QString(), "abcd"));
    auto* edit = fixture->child<QTextEdit>("rubyTextEdit");
    auto* add = fixture->child<QPushButton>("addRubyPushButton");
    QVERIFY(!add->isEnabled());
    select(edit, 1, 3);
    QVERIFY(add->isEnabled());
    // A selection from 2 to 2 is just a cursor. It has no base text for a ruby to sit on, so the
    // button must be disabled again after having been enabled.
    select(edit, 2, 2);
    QVERIFY(!add->isEnabled());
}

void TestAssShowRuby::newRubyDefaults_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<int>("start");
    QTest::addColumn<QVariantMap>("attributes");
    // A line without a break gets no ruby_fd at all; only a text of two lines needs a side. There
    // the first line gets "0" and the second "1", which the horizontal combo lists as "on top" and
    // "on bottom".
    QTest::newRow("one line") << "abcd" << 1 << QVariantMap{{"ruby_fs", "24"}};
    QTest::newRow("first line") << "ab\\Ncd" << 0 << QVariantMap{{"ruby_fs", "24"}, {"ruby_fd", "0"}};
    // The line feed counts as one character: in "ab", feed, "cd" the letter c is at 3.
    QTest::newRow("second line") << "ab\\Ncd" << 3 << QVariantMap{{"ruby_fs", "24"}, {"ruby_fd", "1"}};
}

void TestAssShowRuby::newRubyDefaults()
{
    QFETCH(QString, original);
    QFETCH(int, start);
    QFETCH(QVariantMap, attributes);
    // The rows spell the break as \N, while the stored text uses a line feed. The replacement
    // shortens "ab\Ncd" from six to five characters, and the start positions count in the shorter
    // text.
    auto fixture = openLine(line(0, 1000, QString(), QString(original).replace("\\N", "\n")));
    answerRubyDialogWith("kana");
    select(fixture->child<QTextEdit>("rubyTextEdit"), start, start + 1);
    fixture->child<QPushButton>("addRubyPushButton")->click();
    // Shows both that the dialog was requested and that its kana cell was open for typing without
    // a further click.
    QVERIFY(m_startedEditing);
    const QList<AssRubyRef> refs = spans(fixture->editor->workingLine());
    QCOMPARE(refs.size(), 1);
    QCOMPARE(refs.first().start, start);
    QCOMPARE(refs.first().ruby.text, QStringLiteral("kana"));
    QCOMPARE(refs.first().ruby.attributes, attributes);
    QVERIFY(fixture->editor->workingLine().hasRuby);
    // The working line alone would not prove that the edit left the editor, so the model's copy is
    // checked as well.
    QCOMPARE(fixture->model.dialogAt(0).ext.ruby.items().size(), 1);
}

void TestAssShowRuby::rememberedAttributesReplaceDefaults()
{
    auto fixture = openLine(line(0, 1000, QString(), "ab\ncd"));
    answerRubyDialogWith("one");
    auto* edit = fixture->child<QTextEdit>("rubyTextEdit");
    select(edit, 0, 1);
    fixture->child<QPushButton>("addRubyPushButton")->click();
    // Added by hand to what the first ruby left behind, so that the second ruby must take up a
    // value that no default supplies.
    AssShowDialog::rememberedRubyAttributes().insert("ruby_fn", "Serif");
    answerRubyDialogWith("two");
    select(edit, 3, 4);
    fixture->child<QPushButton>("addRubyPushButton")->click();
    const QList<AssRubyRef> refs = spans(fixture->editor->workingLine());
    QCOMPARE(refs.size(), 2);
    QCOMPARE(refs.at(1).ruby.id, 2);
    // The second ruby starts at 3, on the second line, where the default would be ruby_fd "1". The
    // expected "0" can only come from the first ruby, made on the first line, so remembered values
    // win over the position.
    QCOMPARE(refs.at(1).ruby.attributes,
             (QVariantMap{{"ruby_fs", "24"}, {"ruby_fd", "0"}, {"ruby_fn", "Serif"}}));
    auto* table = fixture->child<QTableWidget>("rubyMapTableWidget");
    QCOMPARE(table->rowCount(), 2);
}

void TestAssShowRuby::closingWithoutKanaChangesNothing()
{
    auto fixture = openLine(line(0, 1000, QString(), "abcd"));
    QSignalSpy rows(fixture->editor.get(), &AssShowDialog::modifyCurrentRow);
    answerRubyDialogWith(QString());
    select(fixture->child<QTextEdit>("rubyTextEdit"), 0, 2);
    fixture->child<QPushButton>("addRubyPushButton")->click();
    // The ruby must not be written before kana is typed; otherwise closing the dialog would leave
    // an empty ruby and a needless row change.
    QCOMPARE(rows.count(), 0);
    QVERIFY(spans(fixture->editor->workingLine()).isEmpty());
}

// Builds the line most tests start from. The characters are a=0, b=1, line feed=2, c=3, d=4, and
// ruby 5 covers 1 up to but not including 4, across the break. The id on the piece must equal the
// key in the item map, the joined pieces must equal the original text, and hasRuby is set by hand
// to agree with them.
SubCtx::SubtitleDialog rubyLine()
{
    SubCtx::SubtitleDialog marked = line(0, 1000, QString(), "ab\ncd");
    marked.ext.originalPieces = {{QString(), QString(), {{"a", 0, false}, {"b\nc", 5, false}, {"d", 0, false}}}};
    marked.ext.ruby.setItems({{5, SubExtRubyItem{5, "k", {}}}});
    marked.hasRuby = true;
    return marked;
}

void TestAssShowRuby::emptyKanaRemovesTheRuby()
{
    auto fixture = openLine(rubyLine());
    auto* table = fixture->child<QTableWidget>("rubyMapTableWidget");
    QCOMPARE(table->rowCount(), 1);
    // The table shows the line feed in the base text as a visible backslash and n, which keeps the
    // cell on one line.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("b\\nc"));
    // Emptying the kana cell counts as deleting the ruby: the span, the hasRuby flag and the table
    // row go together, while the base text stays as it was.
    table->item(0, 1)->setText(QString());
    QVERIFY(spans(fixture->editor->workingLine()).isEmpty());
    QVERIFY(!fixture->editor->workingLine().hasRuby);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(fixture->model.dialogAt(0).ext.original, QStringLiteral("ab\ncd"));
}

void TestAssShowRuby::clearRubyAtCursor_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("rubies");
    // The character after the cursor decides. At 1 that is b, which carries the ruby; at 4 it is
    // d, which does not, although the cursor touches the end of the marked run.
    QTest::newRow("before the first character") << 1 << 0;
    QTest::newRow("after the last character") << 4 << 1;
}

void TestAssShowRuby::clearRubyAtCursor()
{
    QFETCH(int, cursor);
    QFETCH(int, rubies);
    auto fixture = openLine(rubyLine());
    select(fixture->child<QTextEdit>("rubyTextEdit"), cursor, cursor);
    fixture->child<QPushButton>("clearRubyPushButton")->click();
    QCOMPARE(spans(fixture->editor->workingLine()).size(), rubies);
    QCOMPARE(fixture->child<QTableWidget>("rubyMapTableWidget")->rowCount(), rubies);
}

void TestAssShowRuby::typingInsideExtends()
{
    auto fixture = openLine(rubyLine());
    auto* edit = fixture->child<QTextEdit>("rubyTextEdit");
    // Position 2 lies between b and the line feed, with marked characters on both sides, so the
    // typed x joins the ruby and its base grows from three characters to four.
    select(edit, 2, 2);
    QTest::keyClicks(edit, "x");
    const SubCtx::SubtitleDialog working = fixture->editor->workingLine();
    QCOMPARE(spans(working).value(0).baseText, QStringLiteral("bx\nc"));
    // The upper text box writes the line feed as \N, so the same edit looks different there from
    // the base text checked above.
    QCOMPARE(fixture->child<QPlainTextEdit>("textEditUp")->toPlainText(),
             QStringLiteral("abx\\Ncd"));
}

void TestAssShowRuby::attributeReachesThePage()
{
    auto fixture = openLine(rubyLine());
    QSignalSpy styles(fixture->editor.get(), &AssShowDialog::modifyCurrentRowStyle);
    // The handler only changes the combo and answers Rejected, so the new attribute has to take
    // effect at once, without the dialog being accepted.
    Common::setDialogHandler([](QDialog* dialog) {
        dialog->findChild<QComboBox*>("rubyAlignmentCombo")->setCurrentIndex(3);
        return int(QDialog::Rejected);
    });
    auto* table = fixture->child<QTableWidget>("rubyMapTableWidget");
    // Emitting the signal directly stands in for a double click and needs no cell geometry. The
    // handler must already be installed, because it is what answers the dialog.
    emit table->cellDoubleClicked(0, 0);
    QCOMPARE(styles.count(), 1);
    // The fourth argument packs two values: the ruby id 5 in the low 16 bits and a 3 above them,
    // together 0x30005.
    QCOMPARE(styles.first().at(3).toInt(), 0x30000 | 5);
    QCOMPARE(styles.first().at(1).toMap().value("ruby_fa").toString(), QStringLiteral("3"));
    QCOMPARE(AssShowDialog::rememberedRubyAttributes().value("ruby_fa").toString(),
             QStringLiteral("3"));
    // The row keeps its own copy of the ruby under role 9500. It must follow the change too, or
    // the table would hold old attributes beside a line that has new ones.
    QCOMPARE(table->item(0, 0)->data(9500).value<AssRubyRef>().ruby.attributes.value("ruby_fa"),
             QVariant("3"));
}

void TestAssShowRuby::tagChangeKeepsTheRuby()
{
    auto fixture = openLine(rubyLine());
    auto* original = fixture->child<QPlainTextEdit>("textEditUp");
    QTextCursor cursor = original->textCursor();
    // Position 2 is right after b, inside the base text of the ruby. The bold tag thus lands
    // between b and the line feed and has to leave one span with the base text unchanged, not two
    // halves.
    cursor.setPosition(2);
    original->setTextCursor(cursor);
    fixture->child<QAbstractButton>("boldButton")->click();
    const SubCtx::SubtitleDialog working = fixture->editor->workingLine();
    QCOMPARE(working.ext.original, QStringLiteral("ab{\\b1}\ncd"));
    QCOMPARE(spans(working).size(), 1);
    QCOMPARE(spans(working).first().baseText, QStringLiteral("b\nc"));
    QCOMPARE(spans(fixture->model.dialogAt(0)).size(), 1);
    QVERIFY(working.hasRuby);
}

void TestAssShowRuby::rubyQuestionAnswers_data()
{
    QTest::addColumn<int>("answer"); // button index: 0 go to the ruby editor, 1 modify, 2 cancel
    QTest::addColumn<int>("rubies");
    QTest::addColumn<bool>("rubyPage");
    QTest::addColumn<int>("rows");
    // Only a direct modification drops the ruby, and it does so in exactly one row change. The
    // other two answers leave the line alone and differ only in which page is shown afterwards.
    QTest::newRow("directly modify") << 1 << 0 << false << 1;
    QTest::newRow("go to ruby editor") << 0 << 1 << true << 0;
    QTest::newRow("cancel") << 2 << 1 << false << 0;
}

void TestAssShowRuby::rubyQuestionAnswers()
{
    QFETCH(int, answer);
    QFETCH(int, rubies);
    QFETCH(bool, rubyPage);
    QFETCH(int, rows);
    auto fixture = openLine(rubyLine());
    auto* original = fixture->child<DialogTextEdit>("textEditUp");
    // The box is read-only as long as the line carries a ruby, so the key press below raises the
    // question instead of editing the text.
    QVERIFY(original->isReadOnly());
    int asked = 0;
    Common::setMessageBoxHandler([&](const Common::MessageBoxRequest&) {
        ++asked;
        return answer;
    });
    QSignalSpy changes(fixture->editor.get(), &AssShowDialog::modifyCurrentRow);
    QTest::keyClick(original, Qt::Key_A);
    // The handler refers to locals of this function, and cleanup() resets only the dialog handler,
    // so it has to be removed here.
    Common::setMessageBoxHandler({});
    QCOMPARE(asked, 1);
    QCOMPARE(changes.count(), rows);
    const SubCtx::SubtitleDialog working = fixture->editor->workingLine();
    QCOMPARE(spans(working).size(), rubies);
    QCOMPARE(working.hasRuby, rubies != 0);
    QCOMPARE(working.ext.ruby.items().size(), rubies);
    QCOMPARE(original->isReadOnly(), rubies != 0);
    QCOMPARE(fixture->child<QTableWidget>("rubyMapTableWidget")->rowCount(), rubies);
    QCOMPARE(fixture->editor->isRubyPageShown(), rubyPage);
    // The key that raised the question is not typed, even when the answer is to modify: the text
    // stays "ab", feed, "cd" in all three rows.
    QCOMPARE(fixture->model.dialogAt(0).ext.original, QStringLiteral("ab\ncd"));
}

void TestAssShowRuby::contextMenu_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<int>("rubies");
    QTest::newRow("Edit ruby") << "Edit ruby" << 1 << 1;
    QTest::newRow("Delete ruby") << "Delete ruby" << 0 << 0;
}

void TestAssShowRuby::contextMenu()
{
    QFETCH(QString, action);
    QFETCH(int, dialogs);
    QFETCH(int, rubies);
    auto fixture = openLine(rubyLine());
    auto* table = fixture->child<QTableWidget>("rubyMapTableWidget");
    fixture->editor->showRubyPage();
    int opened = 0;
    Common::setDialogHandler([&opened](QDialog*) {
        ++opened;
        return int(QDialog::Rejected);
    });
    QStringList entries;
    // The menu runs its own event loop, so the emit below returns only after the menu has closed.
    // The timer has to be armed first; it then fires inside that loop and operates the menu.
    QTimer::singleShot(0, [&entries, action] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without a menu the list of entries stays empty, and the comparison after the emit
        // reports it.
        if (!menu)
            return;
        for (QAction* each : menu->actions()) {
            entries << each->text();
            if (each->text() == action)
                menu->setActiveAction(each);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    emit table->customContextMenuRequested(table->visualItemRect(table->item(0, 1)).center());
    QCOMPARE(entries, (QStringList{"Edit ruby", "Delete ruby"}));
    QCOMPARE(opened, dialogs);
    QCOMPARE(spans(fixture->editor->workingLine()).size(), rubies);
    QCOMPARE(table->rowCount(), rubies);
    // The second half needs a table without rows, which only the delete case leaves behind.
    if (rubies != 0)
        return;

    // Away from the rows no menu opens.
    bool menuShown = false;
    // If a menu did open, this would record and close it, so the test would fail instead of
    // waiting in the menu's loop.
    QTimer::singleShot(0, [&menuShown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    });
    emit table->customContextMenuRequested(QPoint(2, 2));
    // No menu means no inner event loop, so the timer has to be run here, while the flag it refers
    // to still exists.
    QCoreApplication::processEvents();
    QVERIFY(!menuShown);
}

void TestAssShowRuby::noFreeRubyId()
{
    SubCtx::SubtitleDialog full = rubyLine();
    QMap<int, SubExtRubyItem> items;
    // Fills every id from 1 to 65534 in the item map, although the text uses only id 5. The search
    // for a free id must therefore respect the map and not just the rubies in the text.
    for (int id = 1; id <= 65534; ++id)
        items.insert(id, SubExtRubyItem{id, "k", {}});
    full.ext.ruby.setItems(items);
    auto fixture = openLine(full);
    int opened = 0;
    Common::setDialogHandler([&opened](QDialog*) {
        ++opened;
        return int(QDialog::Rejected);
    });
    QSignalSpy changes(fixture->editor.get(), &AssShowDialog::modifyCurrentRow);
    select(fixture->child<QTextEdit>("rubyTextEdit"), 0, 1);
    // Has to be announced before the click. Qt Test also fails the test if the message never
    // comes, so this line checks the refusal as well as silencing it.
    QTest::ignoreMessage(QtDebugMsg, "addRuby: Maximum Ruby number reached!");
    fixture->child<QPushButton>("addRubyPushButton")->click();
    QCOMPARE(opened, 0);
    QCOMPARE(changes.count(), 0);
}

void TestAssShowRuby::fiveHundredRubies()
{
    // 2,000 characters; every fourth pair of them carries a ruby, one of them across a line feed.
    SubCtx::SubtitleDialog many = line(0, 1000, QString(), QString());
    SubCtx::AssPiece piece;
    QMap<int, SubExtRubyItem> items;
    // Each round adds two marked and two plain characters, so 500 rounds give 2,000. Ruby 250 has
    // the line feed in its base and later appears in table row 249.
    for (int id = 1; id <= 500; ++id) {
        const QString base = id == 250 ? QStringLiteral("k\n") : QStringLiteral("kj");
        piece.items << SubCtx::AssPieceItem{base, id, false} << SubCtx::AssPieceItem{"ab", 0, false};
        items.insert(id, SubExtRubyItem{id, QString::number(id), {}});
    }
    many.ext.originalPieces = {piece};
    // Deriving the text from the pieces keeps the two in agreement, which the editor's positions
    // depend on.
    many.ext.original = AssParser::piecesToText(many.ext.originalPieces);
    many.ext.ruby.setItems(items);
    many.hasRuby = true;
    QCOMPARE(many.ext.original.size(), 2000);
    auto fixture = openLine(many);
    auto* table = fixture->child<QTableWidget>("rubyMapTableWidget");
    QCOMPARE(table->rowCount(), 500);
    QCOMPARE(table->item(249, 0)->text(), QStringLiteral("k\\n"));

    fixture->child<QAbstractButton>("boldButton")->click();
    QCOMPARE(spans(fixture->model.dialogAt(0)).size(), 500);

    // The selection 0 to 4 covers "kj" of ruby 1 and the plain "ab" after it. Ruby 2 begins at 4,
    // just outside, so it must become the first one left, with its start unmoved.
    select(fixture->child<QTextEdit>("rubyTextEdit"), 0, 4);
    fixture->child<QPushButton>("clearRubyPushButton")->click();
    const QList<AssRubyRef> left = spans(fixture->model.dialogAt(0));
    QCOMPARE(left.size(), 499);
    QCOMPARE(left.first().start, 4);
    QCOMPARE(left.first().ruby.text, QStringLiteral("2"));
    QCOMPARE(table->rowCount(), 499);
}

void TestAssShowRuby::rubyCommitKeepsDrawings()
{
    const QString drawing = QStringLiteral("{\\p1}m 0 0 l 10 0 10 10{\\p0}");
    auto fixture = openLine(line(0, 1000, QString(), "ab" + drawing + "cd"));
    answerRubyDialogWith("kana");
    auto* edit = fixture->child<QTextEdit>("rubyTextEdit");
    // The ruby box leaves out the drawing commands, so its positions differ from those in the
    // original: 1 to 3 selects b and c, which stand on either side of the drawing.
    QCOMPARE(edit->toPlainText(), QStringLiteral("abcd"));
    select(edit, 1, 3);
    fixture->child<QPushButton>("addRubyPushButton")->click();
    QCOMPARE(spans(fixture->editor->workingLine()).value(0).baseText, QStringLiteral("bc"));
    // Typing in the ruby text box writes the original from its pieces.
    select(edit, 4, 4);
    QTest::keyClicks(edit, "e");
    const SubCtx::SubtitleDialog stored = fixture->model.dialogAt(0);
    // The box never showed the drawing, so it has to be put back at its place between b and c when
    // the typed e is written to the original.
    QCOMPARE(stored.ext.original, "ab" + drawing + "cde");
    QCOMPARE(AssParser::piecesToText(stored.ext.originalPieces), "ab" + drawing + "cde");
    QCOMPARE(spans(stored).value(0).baseText, QStringLiteral("bc"));
}

// With the application's style sheet: the ruby page with two marked runs and the transpose
// dialog, whose labels keep their texts whole. ZORVUE_SCREENSHOT_DIR keeps the pictures.
void TestAssShowRuby::pictures()
{
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    setLanguages(1, false);
    SubCtx::SubtitleDialog marked = line(0, 1000, QStringLiteral("To Tokyo, by the night train"),
                                         QStringLiteral("東京へ夜行列車で行く"));
    marked.ext.originalPieces = {{QString(), QString(),
                                  {{"東京", 1, false}, {"へ", 0, false}, {"夜行列車", 2, false},
                                   {"で行く", 0, false}}}};
    marked.ext.ruby.setItems({{1, SubExtRubyItem{1, "とうきょう", {}}},
                              {2, SubExtRubyItem{2, "やこうれっしゃ", {}}}});
    marked.hasRuby = true;
    marked.vertical = true;
    auto fixture = openLine(marked);
    fixture->editor->resize(1596, 867);
    fixture->editor->showRubyPage();
    QVERIFY(QTest::qWaitForWindowExposed(fixture->editor.get()));
    // Lets pending layout and paint events finish, so the grabbed picture shows the settled page.
    QCoreApplication::processEvents();
    QCOMPARE(fixture->child<QTableWidget>("rubyMapTableWidget")->rowCount(), 2);
    const QImage page = fixture->editor->grab().toImage();

    AssShowVToHDialog transpose;
    const AssRubyItems& rubies = marked.ext.ruby.items();
    // A copy, so that the horizontal run "Tokyo" is given to the transpose dialog without changing
    // the line the editor was opened with.
    SubCtx::SubtitleDialog horizontalRuns = marked;
    horizontalRuns.ext.translationPieces = {{QString(), QString(),
                                             {{"To ", 0, false}, {"Tokyo", 0, true}, {", by the night train", 0, false}}}};
    transpose.setOriginal(piecesToCells(horizontalRuns.ext.originalPieces, rubies));
    transpose.setTranslation(piecesToCells(horizontalRuns.ext.translationPieces, rubies));
    transpose.show();
    QVERIFY(QTest::qWaitForWindowExposed(&transpose));
    QCoreApplication::processEvents();
    for (const char* name : {"label_2", "label_3"}) {
        const auto* label = transpose.findChild<QLabel*>(QLatin1String(name));
        // A label narrower than its size hint would cut its text. The label's name serves as the
        // failure message, since both pass through the same check.
        QVERIFY2(label->width() >= label->sizeHint().width(), name);
    }
    QCOMPARE(transpose.findChild<QLabel*>("label_2")->width(),
             transpose.findChild<QLabel*>("label_3")->width());
    const QImage dialog = transpose.grab().toImage();

    const QString shots = qEnvironmentVariable("ZORVUE_SCREENSHOT_DIR");
    // Without the variable no files are written, but the checks above still run.
    if (!shots.isEmpty()) {
        QVERIFY(page.save(shots + QStringLiteral("/asseditor_rubypage.png")));
        QVERIFY(dialog.save(shots + QStringLiteral("/asseditor_transpose.png")));
    }
    // The style sheet applies to the whole application, so it is taken off again at the end.
    qApp->setStyleSheet(QString());
}

// Supplies a main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestAssShowRuby)
#include "tst_assshowruby.moc"
