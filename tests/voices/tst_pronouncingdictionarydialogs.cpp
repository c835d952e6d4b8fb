// The pronunciation dictionary dialogs: the entry editor, the dictionary list with import and
// export, and the relation dialog, driven through their buttons, table and name editors.

#include "Frames/voices/pronouncingdictionarydialog.h"
#include "Frames/voices/pronouncingdictionaryeditdialog.h"
#include "Frames/voices/pronouncingdictionaryrelationdialog.h"
#include "core/globalsettings.h"
#include "document/pronouncingdictionaryjson.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include "../support/namedchild.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using Dictionary = SubCtx::PronouncingDictionary;
using Entry = SubCtx::PronouncingDictionary::Entry;
using Dictionaries = QMap<QString, Dictionary>;

namespace {

// Builds a dictionary in one expression. Without entries it is empty, which suits tests that only
// care about names and ids. The maps below use the same text as key and as name.
Dictionary dictionary(const QString& name, qint64 id, const QList<Entry>& entries = {})
{
    Dictionary made;
    made.name = name;
    made.id = id;
    made.entries = entries;
    return made;
}

// Lets removed editors go and the queued finish steps run.
void settle()
{
    // DeferredDelete is sent by name because processEvents() alone may leave deleteLater() objects
    // waiting when no event loop is running. Handling one event can post another, hence several
    // rounds instead of one.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// indexWidget() gives null where no editor is open and qobject_cast passes null through, so the
// result also tells whether the cell is being edited.
QLineEdit* editorAt(QAbstractItemView* view, const QModelIndex& index)
{
    return qobject_cast<QLineEdit*>(view->indexWidget(index));
}

// Finishes an open name editor with Return. The editor must already be open on the index, after an
// add, a modify or a refused name. A failed check leaves only this helper: the test is marked as
// failed, but its next lines still run.
void typeName(QAbstractItemView* view, const QModelIndex& index, const QString& text)
{
    QLineEdit* editor = editorAt(view, index);
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Without this the caller would look at the model before the queued commit has reached it.
    settle();
}

// Gives up an open name editor. On a row that was just added, the tests expect the row to vanish
// with it.
void escapeName(QAbstractItemView* view, const QModelIndex& index)
{
    QLineEdit* editor = editorAt(view, index);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
}

// The view reports a double-click only after a press on the same cell.
void doubleClick(QAbstractItemView* view, const QModelIndex& index)
{
    // visualRect() is in viewport coordinates, so the mouse events have to go to the viewport and
    // not to the view itself.
    const QPoint point = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
}

// QPushButton::click() does nothing on a disabled button but works on one that is not shown, so
// some tests never show their dialog. The slots run before it returns: if a button opens a modal
// dialog, the code that drives that dialog must be queued beforehand.
void click(QObject* parent, const char* name)
{
    auto* button = child<QPushButton>(parent, name);
    QVERIFY2(button, name);
    button->click();
}

} // namespace

// Each test scripts its message box answers and file paths first, then drives a dialog and
// compares the texts that were collected. Slots ending in _data supply the rows for the slot of
// the same name, and init() and cleanup() run around every row.
class TestPronouncingDictionaryDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editorStartsEmptyAndCollectsSorted();
    void editorSaveChecks_data();
    void editorSaveChecks();
    void editorUnsavedRowsGo();
    void editorSayAsKinds();
    void editorEscapeKeepsTheDialog();

    void listAddAndName();
    void listRenames_data();
    void listRenames();
    void listDeletesTheSelectedRows();
    void listImport_data();
    void listImport();
    void listExport();
    void listEditsEntriesOfARow();
    void listCheckMode();

    void relationAddCreatesAtOnce();
    void relationTakenNameThenEscape();
    void relationCheckListReplacesTheNames();
    void relationRemoveWithoutQuestion();
    void relationIdsOfTheListedNames();

private:
    int answer(const Common::MessageBoxRequest& request);

    // Texts of the message boxes asked for since the last clear, in order.
    QStringList m_boxes;
    // Answers still to be given, first one next. In the delete and export questions 1 goes ahead
    // and 0 stops.
    QList<int> m_answers;
    // Paths the file chooser will hand out, one per call.
    QStringList m_chosen;
    // Lives as long as the test object, so files written by one test or data row are still there
    // for the next.
    QTemporaryDir m_dir;
};

// Stands in for the user at a message box: it notes the text and uses up one scripted answer. With
// {1, 0} the first box gets 1 and the second 0; once the list is empty every further box gets 0.
int TestPronouncingDictionaryDialogs::answer(const Common::MessageBoxRequest& request)
{
    m_boxes << request.text;
    return m_answers.isEmpty() ? 0 : m_answers.takeFirst();
}

void TestPronouncingDictionaryDialogs::init()
{
    // Leftover answers or paths from the previous test would otherwise be handed to this one.
    m_boxes.clear();
    m_answers.clear();
    m_chosen.clear();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) { return answer(request); });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
        // With no path scripted the chooser returns an empty list, as if nothing had been picked.
        return m_chosen.isEmpty() ? QStringList() : QStringList{m_chosen.takeFirst()};
    });
}

void TestPronouncingDictionaryDialogs::cleanup()
{
    // Both handlers hold a pointer to this object, so they are taken out again after each test.
    Common::setMessageBoxHandler({});
    Common::setFileChooserHandler({});
}

// ---- entry editor --------------------------------------------------------------------------

void TestPronouncingDictionaryDialogs::editorStartsEmptyAndCollectsSorted()
{
    PronouncingDictionaryEditDialog dialog;
    dialog.setDictionary(dictionary(QStringLiteral("names"), 7));
    dialog.show();
    auto* table = child<QTableView>(&dialog, "tableView");
    QCOMPARE(table->model()->rowCount(), 0);
    // Added in the order b, a, so that the sorted result below cannot come from insertion order.
    for (const QString& word : {QStringLiteral("b"), QStringLiteral("a")}) {
        click(&dialog, "addButton");
        QVERIFY(child<QFrame>(&dialog, "editFrame")->isVisible());
        // A new row starts with type 5, which is why both expected entries carry it though no type
        // is chosen here.
        QCOMPARE(child<QComboBox>(&dialog, "typeCombo")->currentData().toInt(), 5);
        // The padding must be trimmed on save: "  b " is expected back as "b".
        child<QLineEdit>(&dialog, "wordEdit")->setText(QStringLiteral("  ") + word + QStringLiteral(" "));
        child<QLineEdit>(&dialog, "contentEdit")->setText(word.toUpper());
        click(&dialog, "saveButton");
        QVERIFY(!child<QFrame>(&dialog, "editFrame")->isVisible());
    }
    click(&dialog, "closeButton");
    const Dictionary result = dialog.dictionary();
    // Name and id do not appear in the editor's inputs here, yet they have to come back unchanged
    // with the new entries.
    QCOMPARE(result.name, QStringLiteral("names"));
    QCOMPARE(result.id, qint64(7));
    QCOMPARE(dialog.entryCount(), 2);
    QCOMPARE(result.entries.at(0), (Entry{5, QStringLiteral("a"), QStringLiteral("A")}));
    QCOMPARE(result.entries.at(1), (Entry{5, QStringLiteral("b"), QStringLiteral("B")}));
}

void TestPronouncingDictionaryDialogs::editorSaveChecks_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("message");
    // Entries after closing. The dictionary starts with one, so 1 means the new row was refused
    // and 2 that it was saved.
    QTest::addColumn<int>("entries");

    // Three blanks count as empty because the word is trimmed before the check.
    QTest::newRow("empty word") << "   " << 5 << "x" << "Failed to save. Word cannot be empty." << 1;
    QTest::newRow("same word") << "Who" << 5 << "x"
                               << "Failed to save. The dictionary already contains the same word." << 1;
    // Words are compared with case, so "WHO" may stand beside "Who".
    QTest::newRow("other case") << "WHO" << 5 << "x" << QString() << 2;
    // Only the word is mandatory here; an entry of type 1 is saved with empty content and without
    // a message.
    QTest::newRow("pinyin without content") << "zz" << 1 << "" << QString() << 2;
}

void TestPronouncingDictionaryDialogs::editorSaveChecks()
{
    QFETCH(QString, word);
    QFETCH(int, type);
    QFETCH(QString, content);
    QFETCH(QString, message);
    QFETCH(int, entries);

    PronouncingDictionaryEditDialog dialog;
    dialog.setDictionary(dictionary(QStringLiteral("d"), 1, {{5, QStringLiteral("Who"), QStringLiteral("W H O")}}));
    dialog.show();
    click(&dialog, "addButton");
    auto* combo = child<QComboBox>(&dialog, "typeCombo");
    // The types are stored as item data and need not match the positions in the list, so the index
    // is looked up from the type.
    combo->setCurrentIndex(combo->findData(type));
    child<QLineEdit>(&dialog, "wordEdit")->setText(word);
    child<QLineEdit>(&dialog, "contentEdit")->setText(content);
    click(&dialog, "saveButton");
    QCOMPARE(m_boxes, message.isEmpty() ? QStringList() : QStringList{message});
    // A refused save keeps the frame open on the row.
    QCOMPARE(child<QFrame>(&dialog, "editFrame")->isVisible(), !message.isEmpty());
    // Closing while a refused row is still open drops that row, which leaves the count at 1 in the
    // refused cases.
    click(&dialog, "closeButton");
    QCOMPARE(dialog.entryCount(), entries);

    // Saving a row again under its own word is no duplicate.
    PronouncingDictionaryEditDialog again;
    again.setDictionary(dictionary(QStringLiteral("d"), 1, {{5, QStringLiteral("Who"), QStringLiteral("W H O")}}));
    again.show();
    auto* table = child<QTableView>(&again, "tableView");
    // Double-clicking an existing row opens it in the edit frame with its word filled in, so only
    // the content has to change.
    doubleClick(table, table->model()->index(0, 1));
    child<QLineEdit>(&again, "contentEdit")->setText(QStringLiteral("double u"));
    // In the refused cases the first half has left its message here.
    m_boxes.clear();
    click(&again, "saveButton");
    QCOMPARE(m_boxes, QStringList());
    click(&again, "closeButton");
    QCOMPARE(again.dictionary().entries.first().value, QStringLiteral("double u"));
}

void TestPronouncingDictionaryDialogs::editorUnsavedRowsGo()
{
    PronouncingDictionaryEditDialog dialog;
    dialog.setDictionary(dictionary(QStringLiteral("d"), 1, {{5, QStringLiteral("a"), QStringLiteral("A")}}));
    dialog.show();
    auto* table = child<QTableView>(&dialog, "tableView");
    // The button puts a row into the table at once, before anything is saved: the count goes from
    // 1 to 2. Selecting another row drops the unsaved one and brings it back to 1.
    click(&dialog, "addButton");
    QCOMPARE(table->model()->rowCount(), 2);
    table->selectRow(0);
    QCOMPARE(table->model()->rowCount(), 1);

    click(&dialog, "addButton");
    // Typed text alone does not make an entry; without a click on save, closing discards it.
    child<QLineEdit>(&dialog, "wordEdit")->setText(QStringLiteral("typed"));
    click(&dialog, "closeButton");
    QCOMPARE(dialog.dictionary().entries, (QList<Entry>{{5, QStringLiteral("a"), QStringLiteral("A")}}));
}

void TestPronouncingDictionaryDialogs::editorSayAsKinds()
{
    PronouncingDictionaryEditDialog dialog;
    // "year" is not a kind the editor can show: the content column stays blank, and opening the
    // row puts the combo on "address". Saving without touching anything then replaces "year" with
    // "address".
    dialog.setDictionary(dictionary(QStringLiteral("d"), 1, {{0, QStringLiteral("2024"), QStringLiteral("year")}}));
    dialog.show();
    auto* table = child<QTableView>(&dialog, "tableView");
    QCOMPARE(table->model()->index(0, 2).data().toString(), QString());
    doubleClick(table, table->model()->index(0, 1));
    auto* kinds = child<QComboBox>(&dialog, "contentCombo");
    QVERIFY(kinds->isVisible());
    // For type 0 the content is picked from the combo, which takes the place of the free text
    // field.
    QVERIFY(!child<QLineEdit>(&dialog, "contentEdit")->isVisible());
    QCOMPARE(kinds->currentData().toString(), QStringLiteral("address"));
    QCOMPARE(kinds->count(), 8);
    click(&dialog, "saveButton");
    click(&dialog, "closeButton");
    QCOMPARE(dialog.dictionary().entries.first().value, QStringLiteral("address"));
}

void TestPronouncingDictionaryDialogs::editorEscapeKeepsTheDialog()
{
    PronouncingDictionaryEditDialog dialog;
    dialog.setDictionary(dictionary(QStringLiteral("d"), 1, {{5, QStringLiteral("a"), QStringLiteral("A")}}));
    // The start values are the opposite of what is expected, so the test also fails if the timer
    // callback never runs.
    bool editing = false;
    bool editingAfterEscape = true;
    bool openAfterEscape = false;
    // exec() blocks, so the steps are queued first and run inside its event loop. Capturing by
    // reference works because exec() returns before these locals go out of scope.
    QTimer::singleShot(0, &dialog, [&] {
        auto* table = child<QTableView>(&dialog, "tableView");
        doubleClick(table, table->model()->index(0, 1));
        editing = child<QFrame>(&dialog, "editFrame")->isVisible();
        // The key goes to the dialog itself, where QDialog would normally reject and close. Here
        // the first Escape must only leave the edit frame.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        editingAfterEscape = child<QFrame>(&dialog, "editFrame")->isVisible();
        openAfterEscape = dialog.isVisible() && child<QPushButton>(&dialog, "addButton")->isEnabled();
        // Ends the loop of exec(); without it the test would hang.
        dialog.close();
    });
    dialog.exec();
    QVERIFY(editing);
    QVERIFY(!editingAfterEscape);
    QVERIFY(openAfterEscape);
    QCOMPARE(dialog.entryCount(), 1);
}

// ---- dictionary list -----------------------------------------------------------------------

void TestPronouncingDictionaryDialogs::listAddAndName()
{
    // The arguments are the dictionaries, the mode and the names to check. Mode 0 is the editable
    // list, mode 1 the one with check marks.
    PronouncingDictionaryDialog dialog({}, 0, {});
    dialog.show();
    auto* table = child<QTableView>(&dialog, "tableView");
    click(&dialog, "addButton");
    escapeName(table, table->model()->index(0, 0));
    QCOMPARE(table->model()->rowCount(), 0);
    QVERIFY(dialog.dictionaries().isEmpty());

    // New ids are expected to be the creation time in milliseconds, so the id cannot be smaller
    // than this. Such a time has 13 digits, for example 1700000000000.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    click(&dialog, "addButton");
    typeName(table, table->model()->index(0, 0), QStringLiteral("brands"));
    const Dictionaries result = dialog.dictionaries();
    QCOMPARE(result.keys(), QStringList{QStringLiteral("brands")});
    QVERIFY(result.first().entries.isEmpty());
    QVERIFY(result.first().id >= before);
    QCOMPARE(QString::number(result.first().id).size(), 13);
    // Column 1 shows the number of entries, 0 for a new dictionary.
    QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("0"));
    // "Close" hands the changes over as well.
    click(&dialog, "closeButton");
    // Closing counts as rejected, so a caller cannot use the result code to tell whether anything
    // changed.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.dictionaries().keys(), QStringList{QStringLiteral("brands")});
}

void TestPronouncingDictionaryDialogs::listRenames_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("names");

    // The names come back in key order: renaming A to C turns {A, B} into {B, C}.
    QTest::newRow("free") << "C" << QString() << QStringList{"B", "C"};
    QTest::newRow("taken") << "B" << "There is already a dictionary with the same name, please rename it!"
                           << QStringList{"A", "B"};
    QTest::newRow("empty") << "" << "Dictionary name cannot be empty" << QStringList{"A", "B"};
    // Keeping the old name is not a clash with itself and brings no message.
    QTest::newRow("same") << "A" << QString() << QStringList{"A", "B"};
}

void TestPronouncingDictionaryDialogs::listRenames()
{
    QFETCH(QString, newName);
    QFETCH(QString, message);
    QFETCH(QStringList, names);

    // The id and the entry let the checks at the end show that a rename moves the whole dictionary
    // and does not make a new one.
    const Dictionary a = dictionary(QStringLiteral("A"), 11, {{5, QStringLiteral("x"), QStringLiteral("y")}});
    const Dictionary b = dictionary(QStringLiteral("B"), 22);
    PronouncingDictionaryDialog dialog({{a.name, a}, {b.name, b}}, 0, {});
    dialog.show();
    auto* table = child<QTableView>(&dialog, "tableView");
    table->selectRow(0);
    click(&dialog, "modifyButton");
    const QModelIndex first = table->model()->index(0, 0);
    typeName(table, first, newName);
    QCOMPARE(m_boxes, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialog.dictionaries().keys(), names);
    if (!message.isEmpty()) {
        // After a refusal the row has its old name back and its editor open again, so the editor
        // is closed here before the final checks.
        QCOMPARE(first.data().toString(), QStringLiteral("A"));
        QVERIFY2(editorAt(table, first), "the name is edited again");
        escapeName(table, first);
    }
    // Only the "free" case ends with a C; in the others the dictionary is still found under A.
    const Dictionary renamed = dialog.dictionaries().value(names.contains("C") ? "C" : "A");
    QCOMPARE(renamed.id, qint64(11));
    QCOMPARE(renamed.entries, a.entries);
    QCOMPARE(dialog.dictionaries().value("B").id, qint64(22));
}

void TestPronouncingDictionaryDialogs::listDeletesTheSelectedRows()
{
    Dictionaries map;
    // The map sorts its keys, so a, b and c are rows 0, 1 and 2. The ids are the character codes
    // 97, 98 and 99.
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        map.insert(name, dictionary(name, name.at(0).unicode()));
    PronouncingDictionaryDialog dialog(map, 0, {});
    dialog.show();
    auto* table = child<QTableView>(&dialog, "tableView");
    // Rows 2 and 0 are selected with a gap between them. Removing row 0 first would move c up to
    // row 1, so the deletion has to cope with shifting rows and leave exactly b.
    table->selectRow(2);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      table->visualRect(table->model()->index(0, 0)).center());
    // The first answer declines and all three stay; the same selection is then deleted with the
    // second.
    m_answers = {0};
    click(&dialog, "deleteButton");
    QCOMPARE(m_boxes, QStringList{"Are you sure you want to delete?"});
    QCOMPARE(dialog.dictionaries().size(), 3);
    m_answers = {1};
    click(&dialog, "deleteButton");
    QCOMPARE(dialog.dictionaries().keys(), QStringList{"b"});
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("b"));
}

void TestPronouncingDictionaryDialogs::listImport_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("names");

    // An import replaces the list and does not merge into it: even an empty file that parses
    // removes "kept".
    QTest::newRow("empty dicts") << QByteArray(R"({"dicts":[]})") << true << QStringList();
    QTest::newRow("one") << QByteArray(R"({"dicts":[{"dict":[],"id":"5","name":"new"}]})") << true
                         << QStringList{"new"};
    QTest::newRow("corrupt") << QByteArray("{not json") << false << QStringList{"kept"};
    // Valid JSON is not enough. A dictionary without a name rejects the file, and the list stays
    // as it was.
    QTest::newRow("no name") << QByteArray(R"({"dicts":[{"dict":[],"id":"5"}]})") << false
                             << QStringList{"kept"};
}

void TestPronouncingDictionaryDialogs::listImport()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(QStringList, names);

    const QString path = m_dir.filePath(QStringLiteral("import.pd"));
    QFile file(path);
    // Every data row writes to the same path, so the previous content is cut off first.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Closing flushes the bytes to disk before the dialog reads the file.
    file.close();
    PronouncingDictionaryDialog dialog({{"kept", dictionary("kept", 3)}}, 0, {});
    m_chosen = QStringList{path};
    click(&dialog, "importButton");
    QCOMPARE(m_boxes, accepted ? QStringList() : QStringList{"Import failed, dictionary file data is corrupt"});
    QCOMPARE(dialog.dictionaries().keys(), names);
    QCOMPARE(child<QTableView>(&dialog, "tableView")->model()->rowCount(), names.size());
}

void TestPronouncingDictionaryDialogs::listExport()
{
    const QString path = m_dir.filePath(QStringLiteral("export.pd"));
    PronouncingDictionaryDialog dialog({}, 0, {});
    // Declining the question about the empty list must end the export before a file is created.
    m_answers = {0};
    click(&dialog, "exportButton");
    QCOMPARE(m_boxes, QStringList{"The current pronunciation dictionary is empty. Do you want to continue?"});
    QVERIFY(!QFile::exists(path));

    m_boxes.clear();
    // The 1 goes to the question about the empty list, the 0 to the box that reports success.
    m_answers = {1, 0};
    m_chosen = QStringList{path};
    click(&dialog, "exportButton");
    QCOMPARE(m_boxes.last(), QStringLiteral("Export Success."));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(R"({"dicts":[]})"));

    // A folder that cannot be written gets no success message.
    m_boxes.clear();
    m_answers = {1, 0};
    // The parent folders are never created, so the file cannot be opened for writing.
    m_chosen = QStringList{m_dir.filePath(QStringLiteral("missing/folder/export.pd"))};
    click(&dialog, "exportButton");
    QVERIFY(!m_boxes.contains(QStringLiteral("Export Success.")));
}

void TestPronouncingDictionaryDialogs::listEditsEntriesOfARow()
{
    PronouncingDictionaryDialog dialog({{"d", dictionary("d", 9)}}, 0, {});
    dialog.show();
    auto* table = child<QTableView>(&dialog, "tableView");
    table->selectRow(0);
    // The double-click does not return while the modal entry editor is open, so its steps are
    // queued before it. If no editor appears the callback just returns, and the entry count below
    // fails.
    QTimer::singleShot(0, this, [] {
        auto* editor = qobject_cast<PronouncingDictionaryEditDialog*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        click(editor, "addButton");
        child<QLineEdit>(editor, "wordEdit")->setText(QStringLiteral("w"));
        click(editor, "saveButton");
        // Lets the double-click return, after which the list must have taken over the new entry,
        // raised its count column from 0 to 1 and kept the id 9.
        editor->close();
    });
    doubleClick(table, table->model()->index(0, 0));
    QCOMPARE(dialog.dictionaries().value("d").entries.size(), 1);
    QCOMPARE(dialog.dictionaries().value("d").id, qint64(9));
    QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("1"));
}

void TestPronouncingDictionaryDialogs::listCheckMode()
{
    // Names are matched with case: "b" checks its row, while "B" matches nothing and is left out
    // of the checked names.
    PronouncingDictionaryDialog dialog({{"a", dictionary("a", 1)}, {"b", dictionary("b", 2)}}, 1, {"b", "B"});
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Associated dictionary"));
    QVERIFY(!child<QFrame>(&dialog, "editFrame")->isVisible());
    QCOMPARE(dialog.checkedNames(), QStringList{"b"});
    auto* table = child<QTableView>(&dialog, "tableView");
    table->selectRow(0);
    // In this mode a double-click must not open the entry editor.
    doubleClick(table, table->model()->index(0, 0));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(dialog.dictionaries().size(), 2);
}

// ---- relation dialog -----------------------------------------------------------------------

void TestPronouncingDictionaryDialogs::relationAddCreatesAtOnce()
{
    Dictionaries host{{"A", dictionary("A", 1)}};
    // The dialog keeps no dictionaries for the test to inspect; it hands a whole map to the first
    // callback and reads the current one from the second. The host is declared before the dialog
    // because both callbacks refer to it.
    PronouncingDictionaryRelationDialog dialog([&host](const Dictionaries& map) { host = map; },
                                               [&host] { return host; });
    dialog.setStringList({"A"});
    dialog.show();
    auto* list = child<QListView>(&dialog, "listView");
    click(&dialog, "addButton");
    // A fills row 0, so the new row is 1.
    typeName(list, list->model()->index(1, 0), QStringLiteral("N"));
    // The dictionary reaches the host as soon as its name is finished, not when the dialog closes.
    QCOMPARE(host.keys(), (QStringList{"A", "N"}));
    QVERIFY(host.value("N").id > 1);
    QVERIFY(host.value("N").entries.isEmpty());
    QCOMPARE(dialog.selectedIds(), (QSet<qint64>{1, host.value("N").id}));
    click(&dialog, "closeButton");
    QCOMPARE(host.size(), 2);
}

void TestPronouncingDictionaryDialogs::relationTakenNameThenEscape()
{
    Dictionaries host{{"A", dictionary("A", 1)}};
    PronouncingDictionaryRelationDialog dialog([&host](const Dictionaries& map) { host = map; },
                                               [&host] { return host; });
    // No names are set, so the list is empty although the host has A, and the added row is 0. The
    // clash below is therefore with the host's dictionaries, not with the listed names.
    dialog.show();
    auto* list = child<QListView>(&dialog, "listView");
    click(&dialog, "addButton");
    const QModelIndex row = list->model()->index(0, 0);
    typeName(list, row, QStringLiteral("A"));
    QCOMPARE(m_boxes, QStringList{"There is already a dictionary with the same name, please rename it!"});
    // The refused name is not kept in the row, and its editor opens again. Escape then removes the
    // row, and the host is left with A alone.
    QCOMPARE(row.data().toString(), QString());
    QVERIFY(editorAt(list, row));
    escapeName(list, row);
    QCOMPARE(list->model()->rowCount(), 0);
    QCOMPARE(host.keys(), QStringList{"A"});
}

void TestPronouncingDictionaryDialogs::relationCheckListReplacesTheNames()
{
    Dictionaries host{{"A", dictionary("A", 1)}, {"B", dictionary("B", 2)}};
    PronouncingDictionaryRelationDialog dialog([&host](const Dictionaries& map) { host = map; },
                                               [&host] { return host; });
    // The host has no "gone", so only B can be checked when the list opens.
    dialog.setStringList({"B", "gone"});
    QStringList checkedAtStart;
    // Queued before the click because the button opens the list as a modal dialog and waits for
    // it.
    QTimer::singleShot(0, this, [&checkedAtStart] {
        auto* list = qobject_cast<PronouncingDictionaryDialog*>(QApplication::activeModalWidget());
        if (!list)
            return;
        checkedAtStart = list->checkedNames();
        auto* model = qobject_cast<QStandardItemModel*>(child<QTableView>(list, "tableView")->model());
        // Rows follow the sorted names: A is 0 and B is 1. Swapping the two marks shows that the
        // result replaces the old names, "gone" included, and is not added to them.
        model->item(0, 0)->setCheckState(Qt::Checked);
        model->item(1, 0)->setCheckState(Qt::Unchecked);
        click(list, "closeButton");
    });
    click(&dialog, "relationButton");
    QCOMPARE(checkedAtStart, QStringList{"B"});
    QCOMPARE(dialog.stringList(), QStringList{"A"});
    QCOMPARE(dialog.selectedIds(), QSet<qint64>{1});
}

void TestPronouncingDictionaryDialogs::relationRemoveWithoutQuestion()
{
    // With "0" the names are removed without asking, so no message box may turn up below.
    GlobalSettings::instance()->setValue(GlobalSettings::ConfirmWhenRemovePronouncingDict, "0");
    Dictionaries host{{"A", dictionary("A", 1)}, {"B", dictionary("B", 2)}};
    PronouncingDictionaryRelationDialog dialog([&host](const Dictionaries& map) { host = map; },
                                               [&host] { return host; });
    dialog.setStringList({"A", "B"});
    dialog.show();
    auto* list = child<QListView>(&dialog, "listView");
    list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::Select);
    click(&dialog, "removeButton");
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(dialog.stringList(), QStringList{"B"});
    // Removing takes the name out of the relation only; the dictionary itself stays with the host.
    QCOMPARE(host.size(), 2);
}

void TestPronouncingDictionaryDialogs::relationIdsOfTheListedNames()
{
    Dictionaries host{{"A", dictionary("A", 1)}, {"B", dictionary("B", 2)}};
    PronouncingDictionaryRelationDialog dialog([&host](const Dictionaries& map) { host = map; },
                                               [&host] { return host; });
    dialog.setStringList({"A", "gone"});
    // A name the host does not know has no id and is skipped.
    QCOMPARE(dialog.selectedIds(), QSet<qint64>{1});
    dialog.setStringList({});
    QCOMPARE(dialog.selectedIds(), QSet<qint64>());
    // A scripted answer holds whatever names the host lists afterwards.
    dialog.setSelectedIds({2});
    // The id is turned into a name through the host, where 2 belongs to B.
    QCOMPARE(dialog.stringList(), QStringList{"B"});
    dialog.setStringList({"A"});
    // Once ids have been set they outrank the names: listing A, whose id is 1, still gives 2.
    QCOMPARE(dialog.selectedIds(), QSet<qint64>{2});
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestPronouncingDictionaryDialogs)
#include "tst_pronouncingdictionarydialogs.moc"
