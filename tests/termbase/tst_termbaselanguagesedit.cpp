// The languages and columns dialog: its boxes, the mapping, preselection, both checks through
// the message-box seam and its two heights.

#include "Frames/termbase/termbaselanguagesedit.h"
#include "core/languagehelper.h"
#include "widgets/common_boxes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

// Drives the languages dialog without showing it, by setting its boxes and clicking its buttons
// through their object names. Qt Test calls init() before and cleanup() after every test function
// and data row, so each run starts from a new dialog and an empty list of recorded messages.
// Message boxes go to a handler that notes them in m_boxes instead of waiting for a person. The
// tests then compare what the boxes show, what was recorded and what the dialog has stored.
class TestTermBaseLanguagesEdit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boxesAndDefaults();
    void setLanguagesKeepsABoxWithoutTheId();
    void heights();
    void okPressed_data();
    void okPressed();
    void aRefusedPairIsCorrectedAndAccepted();
    void cancelledWithoutOk();

private:
    // findChild() gives null for an unknown name and the callers use the result at once, so
    // renaming a box in the dialog crashes these tests instead of failing a check.
    QComboBox* box(const char* name) const { return m_dialog->findChild<QComboBox*>(name); }
    void choose(const char* name, int data) const
    {
        // A value that is not in the box makes findData() return -1, which clears the selection.
        // okPressed() would notice through its check of columnMapping().
        box(name)->setCurrentIndex(box(name)->findData(data));
    }
    void pressOk() const { m_dialog->findChild<QPushButton*>("okButton")->click(); }

    std::unique_ptr<TermBaseLanguagesEdit> m_dialog;
    QStringList m_boxes;
};

void TestTermBaseLanguagesEdit::init()
{
    m_boxes.clear();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        QStringList buttons;
        for (const Common::MessageBoxButton& button : request.buttons)
            buttons << button.text;
        // One line per message as title|text|buttons, for example "|Duplicated columns are not
        // allowed!|Ok" when the title is empty.
        m_boxes << QStringList{request.title, request.text, buttons.join(',')}.join('|');
        return 0;
    });
    m_dialog = std::make_unique<TermBaseLanguagesEdit>();
}

void TestTermBaseLanguagesEdit::cleanup()
{
    // The dialog goes first, so the handler, which captures this object, stays in place for as
    // long as the dialog exists.
    m_dialog.reset();
    Common::setMessageBoxHandler({});
}

void TestTermBaseLanguagesEdit::boxesAndDefaults()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Term base languages"));
    QVERIFY(!(m_dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(m_dialog->windowFlags() & Qt::WindowCloseButtonHint);
    const QList<LanguageInfo> known = LanguageHelper::instance()->knownLanguages();
    for (const char* name : {"originalLangCombo", "translationLangCombo"}) {
        QCOMPARE(box(name)->count(), known.size());
        QCOMPARE(box(name)->currentIndex(), 0);
        QCOMPARE(box(name)->itemText(3), known.at(3).name);
        QCOMPARE(box(name)->itemData(3, Qt::UserRole).toInt(), known.at(3).id);
        QVERIFY(box(name)->findData(-1) < 0);
    }
    QStringList columns{"None"};
    for (char letter = 'A'; letter <= 'J'; ++letter)
        columns << QStringLiteral("Column %1").arg(letter);
    for (const char* name : {"catColCombo", "remarkColCombo", "refColCombo", "origColCombo",
                             "transColCombo"}) {
        // Original and translation must have a column, so their boxes have no "None" and their
        // data starts at 1. Index 0 is Column A with data 1 there, but "None" with data 0 in the
        // other three.
        const bool always = QByteArray(name).startsWith("orig") || QByteArray(name).startsWith("trans");
        QStringList texts;
        for (int i = 0; i < box(name)->count(); ++i) {
            texts << box(name)->itemText(i);
            QCOMPARE(box(name)->itemData(i).toInt(), i + (always ? 1 : 0));
        }
        QCOMPARE(texts, always ? columns.mid(1) : columns);
        // The exact class name is compared, so a view of a class derived from QListView would fail
        // too.
        QVERIFY(box(name)->view()->metaObject()->className() == QByteArray("QListView"));
    }
    QCOMPARE(m_dialog->columnMapping(), QList<int>({1, 2, 3, 4, 5}));
    QCOMPARE(box("origColCombo")->currentText(), QStringLiteral("Column A"));
    QCOMPARE(box("refColCombo")->currentText(), QStringLiteral("Column E"));
    QCOMPARE(m_dialog->originalLanguage(), 0);
    // Both language boxes stand at index 0 here, yet the translation is 16: the getters report the
    // stored pair, not the selection.
    QCOMPARE(m_dialog->translationLanguage(), 16);
}

void TestTermBaseLanguagesEdit::setLanguagesKeepsABoxWithoutTheId()
{
    m_dialog->setLanguages(5, 4);
    QCOMPARE(box("originalLangCombo")->currentData().toInt(), 5);
    QCOMPARE(box("translationLangCombo")->currentData().toInt(), 4);
    // Neither id is in the boxes, so both keep the 5 and 4 chosen above rather than going blank.
    m_dialog->setLanguages(-1, 99999);
    QCOMPARE(box("originalLangCombo")->currentData().toInt(), 5);
    QCOMPARE(box("translationLangCombo")->currentData().toInt(), 4);
    // Choosing is not storing: only an accepted OK does.
    QCOMPARE(m_dialog->originalLanguage(), 0);
}

void TestTermBaseLanguagesEdit::heights()
{
    auto* group = m_dialog->findChild<QGroupBox*>("xlsxColumnsGroup");
    // isHidden() is asked because the dialog is not shown: isVisible() would be false for the
    // group in both modes.
    QVERIFY(group->isHidden());
    QCOMPARE(m_dialog->height(), 150);
    const int width = m_dialog->width();
    m_dialog->setXlsxMode(true);
    QVERIFY(!group->isHidden());
    QCOMPARE(m_dialog->height(), 350);
    QCOMPARE(m_dialog->width(), width);
    m_dialog->setXlsxMode(false);
    QVERIFY(group->isHidden());
    QCOMPARE(m_dialog->height(), 150);
}

void TestTermBaseLanguagesEdit::okPressed_data()
{
    QTest::addColumn<bool>("xlsx");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<QString>("message"); // empty: accepted
    const QString duplicated = QStringLiteral("|Duplicated columns are not allowed!|Ok");
    const QString same =
        QStringLiteral("|The original and the translation cannot be entered in the same way!|Ok");
    // The three zeros stand for "None" and do not count as duplicates of one another.
    QTest::newRow("three times None") << true << QList<int>{1, 2, 0, 0, 0} << 0 << 16 << QString();
    QTest::newRow("original and translation on A")
        << true << QList<int>{1, 1, 0, 0, 0} << 0 << 16 << duplicated;
    QTest::newRow("remark and reference on J")
        << true << QList<int>{3, 2, 1, 10, 10} << 0 << 16 << duplicated;
    QTest::newRow("duplicates are not looked for without XLSX")
        << false << QList<int>{1, 1, 1, 1, 1} << 5 << 4 << QString();
    QTest::newRow("the same language") << false << QList<int>{1, 2, 3, 4, 5} << 5 << 5 << same;
    // Both rules are broken here, and one message is expected, the one about columns.
    QTest::newRow("columns checked before languages")
        << true << QList<int>{2, 2, 3, 4, 5} << 5 << 5 << duplicated;
}

void TestTermBaseLanguagesEdit::okPressed()
{
    QFETCH(bool, xlsx);
    QFETCH(QList<int>, columns);
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(QString, message);
    m_dialog->setXlsxMode(xlsx);
    // The order of columnMapping(): original, translation, category, remark, reference. The lists
    // in the data rows follow it.
    const char* names[] = {"origColCombo", "transColCombo", "catColCombo", "remarkColCombo",
                           "refColCombo"};
    for (int field = 0; field < 5; ++field)
        choose(names[field], columns.at(field));
    QCOMPARE(m_dialog->columnMapping(), columns);
    m_dialog->setLanguages(original, translation);
    pressOk();
    QCOMPARE(m_boxes, message.isEmpty() ? QStringList{} : QStringList{message});
    // Rejected is also the result of a dialog that nobody has closed, so a refusal is proved by
    // the recorded message and the unchanged languages together with this value.
    QCOMPARE(m_dialog->result(), int(message.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
    // A refused pair must leave the stored defaults, 0 and 16, as they were.
    QCOMPARE(m_dialog->originalLanguage(), message.isEmpty() ? original : 0);
    QCOMPARE(m_dialog->translationLanguage(), message.isEmpty() ? translation : 16);
}

void TestTermBaseLanguagesEdit::aRefusedPairIsCorrectedAndAccepted()
{
    m_dialog->setLanguages(7, 7);
    pressOk();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    m_dialog->setLanguages(7, 13);
    pressOk();
    // Still one message: the count from the first click has not grown, so the second OK was
    // accepted silently.
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->originalLanguage(), 7);
    QCOMPARE(m_dialog->translationLanguage(), 13);
}

void TestTermBaseLanguagesEdit::cancelledWithoutOk()
{
    m_dialog->setLanguages(3, 3);
    pressOk(); // refused: nothing stored
    m_dialog->findChild<QPushButton*>("cancelButton")->click();
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(m_dialog->originalLanguage(), 0);
    QCOMPARE(m_dialog->translationLanguage(), 16);
}

QTEST_MAIN(TestTermBaseLanguagesEdit)
#include "tst_termbaselanguagesedit.moc"
