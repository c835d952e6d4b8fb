// The word list of the highlight tool: adding, editing, importing and exporting words, and the
// requests each change sends to the page.

#include "widgets/wordshighlightdialog.h"

#include "widgets/common_filechooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// Each test works on a fresh dialog through its named buttons and list. Opening a modal box blocks
// the click that caused it, so the answer is arranged first and the click made after it; results
// are read from the dialog's getters and from signal spies.
class TestWordsHighlightDialog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row. The handler set by answerFile is not
    // tied to a dialog and may hold a pointer to a test's local list, so it must not outlive that
    // test.
    void cleanup() { Common::setFileChooserHandler({}); }
    void addTrimsTheWord_data();
    void addTrimsTheWord();
    void editChangesTheCurrentWord_data();
    void editChangesTheCurrentWord();
    void removeAndClearRequestAgain();
    void scopeChecksRequestAgain();
    void importAddsEveryLine_data();
    void importAddsEveryLine();
    void exportJoinsWithCrLf();
    void cancelAndFilter();
    void closeHidesAndKeepsTheWords();

private:
    // Runs `answer` on the modal dialog the next action opens.
    static void answerModal(std::function<void(QWidget*)> answer);
    static void answerText(const QString& text, bool accept = true);
    static void answerFile(const QString& path, QStringList* filters = nullptr);
    static void click(WordsHighlightDialog& dialog, const char* name);
    static QListWidget* list(WordsHighlightDialog& dialog);
};

void TestWordsHighlightDialog::answerModal(std::function<void(QWidget*)> answer)
{
    // The zero timer fires in the event loop of the modal dialog, so this has to be called before
    // the action that opens it, with no event processing in between. The lambda holds a copy of
    // answer, because this function has returned by then. With no modal dialog open the answer is
    // dropped.
    QTimer::singleShot(0, qApp, [answer] {
        if (QWidget* modal = QApplication::activeModalWidget())
            answer(modal);
    });
}

void TestWordsHighlightDialog::answerText(const QString& text, bool accept)
{
    answerModal([text, accept](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        if (!input)
            return;
        // The text is set even when the box is then rejected, so a cancelled entry shows that
        // typed text is discarded.
        input->setTextValue(text);
        accept ? input->accept() : input->reject();
    });
}

void TestWordsHighlightDialog::answerFile(const QString& path, QStringList* filters)
{
    // Stands in for the file dialog and picks path at once. filters, if given, receives the
    // request's filter cut at Qt's ;; separator, and must stay alive until the click is done.
    Common::setFileChooserHandler([path, filters](const Common::FileChooserRequest& request) {
        if (filters)
            *filters = request.filter.split(QStringLiteral(";;"));
        return QStringList{path};
    });
}

void TestWordsHighlightDialog::click(WordsHighlightDialog& dialog, const char* name)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
}

QListWidget* TestWordsHighlightDialog::list(WordsHighlightDialog& dialog)
{
    return dialog.findChild<QListWidget*>(QStringLiteral("wordsList"));
}

void TestWordsHighlightDialog::addTrimsTheWord_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("words");
    // Words are trimmed at the ends but not checked for duplicates; a blank or cancelled entry
    // adds nothing.
    QTest::newRow("trimmed") << QStringLiteral("  hello world \t") << true
                             << QStringList{"first", "hello world"};
    QTest::newRow("duplicate") << QStringLiteral("first") << true
                               << QStringList{"first", "first"};
    QTest::newRow("blank") << QStringLiteral("   ") << true << QStringList{"first"};
    QTest::newRow("cancelled") << QStringLiteral("word") << false << QStringList{"first"};
}

void TestWordsHighlightDialog::addTrimsTheWord()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QStringList, words);
    WordsHighlightDialog dialog;
    // The first word is added before the spy exists, so its request is not counted, and it already
    // turns highlighting on for the rows that add nothing.
    answerText(QStringLiteral("first"));
    click(dialog, "addButton");
    QSignalSpy requested(&dialog, &WordsHighlightDialog::highlightRequested);
    answerText(typed, accepted);
    click(dialog, "addButton");
    QCOMPARE(dialog.words(), words);
    // Two words in the list mean 1 counted request; a blank or cancelled entry must give 0.
    QCOMPARE(requested.count(), words.size() - 1);
    QCOMPARE(dialog.isHighlightActive(), 1);
}

void TestWordsHighlightDialog::editChangesTheCurrentWord_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("requests");
    QTest::newRow("button") << false << QStringLiteral(" two ") << QStringList{"a", "two"} << 1;
    QTest::newRow("double click") << true << QStringLiteral("c") << QStringList{"a", "c"} << 1;
    QTest::newRow("blank") << false << QStringLiteral(" ") << QStringList{"a", "b"} << 0;
}

void TestWordsHighlightDialog::editChangesTheCurrentWord()
{
    QFETCH(bool, doubleClick);
    QFETCH(QString, typed);
    QFETCH(QStringList, words);
    QFETCH(int, requests);
    WordsHighlightDialog dialog;
    QListWidget* wordsList = list(dialog);
    wordsList->addItems({QStringLiteral("a"), QStringLiteral("b")});
    wordsList->setCurrentRow(1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy requested(&dialog, &WordsHighlightDialog::highlightRequested);
    // Arranged after the wait above, whose event processing would use up the timer before the edit
    // box is open.
    answerText(typed);
    if (doubleClick) {
        const QRect rect = wordsList->visualItemRect(wordsList->item(1));
        // A double click starts with a press, as the view expects.
        QTest::mousePress(wordsList->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(wordsList->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    } else {
        click(dialog, "editButton");
    }
    QCOMPARE(dialog.words(), words);
    QCOMPARE(requested.count(), requests);
}

void TestWordsHighlightDialog::removeAndClearRequestAgain()
{
    WordsHighlightDialog dialog;
    QListWidget* wordsList = list(dialog);
    wordsList->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // The selected rows are not adjacent: once a is gone, c has moved from row 2 to row 1, so
    // removal by row numbers noted beforehand, first to last, would miss it.
    wordsList->item(0)->setSelected(true);
    wordsList->item(2)->setSelected(true);
    QSignalSpy requested(&dialog, &WordsHighlightDialog::highlightRequested);
    click(dialog, "removeButton");
    QCOMPARE(dialog.words(), QStringList{"b"});
    click(dialog, "clearButton");
    QVERIFY(dialog.words().isEmpty());
    // One request each for removing and clearing, even though the list is then empty.
    QCOMPARE(requested.count(), 2);
}

void TestWordsHighlightDialog::scopeChecksRequestAgain()
{
    WordsHighlightDialog dialog;
    // The scope is a sum: translation counts 1 and original 2. Both start checked, giving 3;
    // clearing translation leaves 2 and clearing original leaves 0.
    QCOMPARE(dialog.textScope(), 3);
    QVERIFY(!dialog.isWholeWord());
    QCOMPARE(dialog.isHighlightActive(), 0);
    QSignalSpy requested(&dialog, &WordsHighlightDialog::highlightRequested);
    auto* translation = dialog.findChild<QCheckBox*>(QStringLiteral("translationCheck"));
    auto* original = dialog.findChild<QCheckBox*>(QStringLiteral("originalCheck"));
    auto* wholeWord = dialog.findChild<QCheckBox*>(QStringLiteral("wholeWordCheck"));
    QTest::mouseClick(translation, Qt::LeftButton);
    QCOMPARE(dialog.textScope(), 2);
    QTest::mouseClick(original, Qt::LeftButton);
    QCOMPARE(dialog.textScope(), 0);
    QTest::mouseClick(wholeWord, Qt::LeftButton);
    QVERIFY(dialog.isWholeWord());
    // Each box sends a request at once, and this turns highlighting on although no highlight
    // button was clicked.
    QCOMPARE(requested.count(), 3);
    QCOMPARE(dialog.isHighlightActive(), 1);
}

void TestWordsHighlightDialog::importAddsEveryLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("words");
    // A run of line breaks counts as one, so the blank line vanishes, but the break at the end
    // leaves an empty last word. CR LF gives the same list.
    QTest::newRow("LF") << QByteArray("a\n\nb\n") << QStringList{"a", "b", ""};
    QTest::newRow("CR LF") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "b", ""};
    // Unlike typed words, imported ones keep their outer spaces.
    QTest::newRow("no final break") << QByteArray(" a \r\nb") << QStringList{" a ", "b"};
    // The three BOM bytes are dropped, and the next three decode to the single character U+8BCD.
    QTest::newRow("UTF-8 BOM") << QByteArray("\xef\xbb\xbf\xe8\xaf\x8d\r\nword")
                               << QStringList{QStringLiteral("\u8bcd"), "word"};
}

void TestWordsHighlightDialog::importAddsEveryLine()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, words);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("words.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    WordsHighlightDialog dialog;
    list(dialog)->addItem(QStringLiteral("kept"));
    QSignalSpy requested(&dialog, &WordsHighlightDialog::highlightRequested);
    QStringList filters;
    answerFile(path, &filters);
    click(dialog, "importButton");
    QCOMPARE(dialog.words(), QStringList{"kept"} + words);
    // One request for the whole file, not one for each line.
    QCOMPARE(requested.count(), 1);
    // An untranslated filter key would list no file at all.
    QVERIFY(filters.first().contains(QStringLiteral("*.txt")));
}

void TestWordsHighlightDialog::exportJoinsWithCrLf()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.txt"));
    WordsHighlightDialog dialog;
    list(dialog)->addItems({QStringLiteral("a"), QStringLiteral("\u8bcd b")});
    QSignalSpy requested(&dialog, &WordsHighlightDialog::highlightRequested);
    answerFile(path);
    click(dialog, "exportButton");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Words are joined by CR LF with none after the last, as UTF-8 without a BOM. The file is
    // opened without QIODevice::Text, which would hide the carriage returns.
    QCOMPARE(file.readAll(), QByteArray("a\r\n\xe8\xaf\x8d b"));
    QCOMPARE(requested.count(), 0);
}

void TestWordsHighlightDialog::cancelAndFilter()
{
    WordsHighlightDialog dialog;
    QSignalSpy cancelled(&dialog, &WordsHighlightDialog::cancelHighlightRequested);
    QSignalSpy filtered(&dialog, &WordsHighlightDialog::filterRequested);
    click(dialog, "highlightButton");
    QCOMPARE(dialog.isHighlightActive(), 1);
    click(dialog, "cancelHighlightButton");
    QCOMPARE(dialog.isHighlightActive(), 0);
    click(dialog, "filterButton");
    // Filtering sends its own request and leaves highlighting off.
    QCOMPARE(dialog.isHighlightActive(), 0);
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(filtered.count(), 1);
}

void TestWordsHighlightDialog::closeHidesAndKeepsTheWords()
{
    QWidget page;
    // The page owns the dialog and deletes it when the test ends.
    auto* dialog = new WordsHighlightDialog(&page);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Words highlight"));
    list(*dialog)->addItem(QStringLiteral("kept"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->move(40, 50);
    const QRect geometry = dialog->geometry();
    // The same object is used after closing, so close must hide it and not delete it.
    QVERIFY(dialog->close());
    QVERIFY(dialog->isHidden());
    dialog->show();
    QCOMPARE(dialog->geometry(), geometry);
    QCOMPARE(dialog->words(), QStringList{"kept"});
}

QTEST_MAIN(TestWordsHighlightDialog)
#include "tst_wordshighlightdialog.moc"
