/*
 * Drives a dialog that edits a list of strings, clicking its buttons by object name and comparing
 * contents() afterwards. Adding and modifying open an input dialog that would wait for a user, so
 * InputAnswers installs a handler through Common::setDialogHandler() that answers it and records
 * how it was opened. The InputAnswers object has to exist before such a click, and its destructor
 * clears the handler again. Tests that open no input dialog do without it.
 */
#include "Frames/checker/customcontentsdialog.h"
#include "widgets/common_dialogs.h"

#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Answers every input dialog with `text` (accepted) or cancels it when `text` is null; records
// the titles and the texts each one was opened with.
struct InputAnswers {
    // Null and empty differ here: QString() cancels, while "" accepts an empty text.
    QString text;
    QStringList titles;
    QStringList shown;

    InputAnswers()
    {
        // The handler captures this object by pointer, so the object has to stay in place for as
        // long as the handler is installed.
        Common::setDialogHandler([this](QDialog* dialog) {
            auto* input = qobject_cast<QInputDialog*>(dialog);
            if (!input)
                return int(QDialog::Rejected);
            titles << input->windowTitle();
            // Read before setTextValue() below overwrites it, so this is the text the dialog
            // itself put there.
            shown << input->textValue();
            if (text.isNull())
                return int(QDialog::Rejected);
            input->setTextValue(text);
            return int(QDialog::Accepted);
        });
    }
    ~InputAnswers() { Common::setDialogHandler({}); }
};

void click(CustomContentsDialog& dialog, const char* name)
{
    auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
    // On failure QVERIFY marks the test as failed but returns from this helper only; the calling
    // test goes on.
    QVERIFY(button);
    button->click();
}

QListWidget* list(CustomContentsDialog& dialog)
{
    return dialog.findChild<QListWidget*>(QStringLiteral("contentList"));
}

} // namespace

class TestCustomContentsDialog : public QObject {
    Q_OBJECT
private slots:
    void keepsEntriesAsTyped();
    void addAppendsWhatWasTyped_data();
    void addAppendsWhatWasTyped();
    void modifyTheCurrentEntry();
    void doubleClickModifies();
    void removeEverySelectedEntry();
    void okAcceptsAndCancelRejects();
};

void TestCustomContentsDialog::keepsEntriesAsTyped()
{
    CustomContentsDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Customize contents"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    // Surrounding spaces, an empty entry and a duplicate must all come back: nothing is trimmed,
    // dropped or merged.
    const QStringList entries{" a ", "B", "", "B"};
    dialog.setContents(entries);
    QCOMPARE(dialog.contents(), entries);
    dialog.setContents({"x"});
    QCOMPARE(dialog.contents(), QStringList{"x"});
    // Extended selection lets the user mark several entries, which removal relies on.
    QCOMPARE(list(dialog)->selectionMode(), QAbstractItemView::ExtendedSelection);
}

void TestCustomContentsDialog::addAppendsWhatWasTyped_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("text") << "new one" << QStringList{"a", "new one"};
    // Accepting an empty text still adds an entry; only cancelling leaves the list as it was.
    QTest::newRow("empty text") << "" << QStringList{"a", ""};
    QTest::newRow("cancelled") << QString() << QStringList{"a"};
}

void TestCustomContentsDialog::addAppendsWhatWasTyped()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, expected);
    InputAnswers answers;
    answers.text = answer;
    CustomContentsDialog dialog;
    dialog.setContents({"a"});
    click(dialog, "addButton");
    QCOMPARE(answers.titles, QStringList{"Edit content"});
    QCOMPARE(answers.shown, QStringList{""});
    QCOMPARE(dialog.contents(), expected);
}

void TestCustomContentsDialog::modifyTheCurrentEntry()
{
    InputAnswers answers;
    answers.text = QStringLiteral("changed");
    CustomContentsDialog dialog;
    dialog.setContents({"a", "b"});
    // With no current entry the button must not even open the input dialog, hence the empty list
    // of titles below.
    list(dialog)->setCurrentRow(-1);
    click(dialog, "modifyButton");
    QVERIFY(answers.titles.isEmpty());

    list(dialog)->setCurrentRow(1);
    click(dialog, "modifyButton");
    QCOMPARE(answers.titles, QStringList{"Edit punctuation"});
    // The input opens with the text of the entry being changed, whereas adding opens it empty.
    QCOMPARE(answers.shown, QStringList{"b"});
    QCOMPARE(dialog.contents(), (QStringList{"a", "changed"}));

    answers.text = QString();
    click(dialog, "modifyButton");
    QCOMPARE(dialog.contents(), (QStringList{"a", "changed"}));
    answers.text = QStringLiteral("");
    click(dialog, "modifyButton");
    QCOMPARE(dialog.contents(), (QStringList{"a", ""}));
}

void TestCustomContentsDialog::doubleClickModifies()
{
    InputAnswers answers;
    answers.text = QStringLiteral("z");
    CustomContentsDialog dialog;
    dialog.setContents({"a", "b", "c"});
    dialog.show();
    // The item's rectangle and the mouse events need a window that has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListWidget* view = list(dialog);
    // visualItemRect() is in viewport coordinates, so the events below go to the viewport and not
    // to the list itself.
    const QPoint at = view->visualItemRect(view->item(2)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    // One entry in the record also proves that the double click opened the input only once.
    QCOMPARE(answers.shown, QStringList{"c"});
    QCOMPARE(dialog.contents(), (QStringList{"a", "b", "z"}));
}

void TestCustomContentsDialog::removeEverySelectedEntry()
{
    CustomContentsDialog dialog;
    dialog.setContents({"a", "b", "c", "d"});
    QListWidget* view = list(dialog);
    // Removing with nothing selected keeps all four entries, even if one of them is current.
    view->clearSelection();
    click(dialog, "removeButton");
    QCOMPARE(dialog.contents().size(), 4);
    // Rows 2 and 3 are adjacent on purpose for this check: removing by stored row numbers from the
    // top down would shift the later ones and leave the wrong entry.
    view->item(0)->setSelected(true);
    view->item(2)->setSelected(true);
    view->item(3)->setSelected(true);
    click(dialog, "removeButton");
    QCOMPARE(dialog.contents(), QStringList{"b"});
}

void TestCustomContentsDialog::okAcceptsAndCancelRejects()
{
    for (const char* name : {"okButton", "cancelButton"}) {
        CustomContentsDialog dialog;
        dialog.setContents({"a"});
        // Shown first, so that the check for invisibility after the click means something.
        dialog.show();
        click(dialog, name);
        QCOMPARE(dialog.result(), qstrcmp(name, "okButton") == 0 ? int(QDialog::Accepted)
                                                                  : int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        // The entries can still be read after the dialog has closed, whichever button was used.
        QCOMPARE(dialog.contents(), QStringList{"a"});
    }
}

QTEST_MAIN(TestCustomContentsDialog)
#include "tst_customcontentsdialog.moc"
