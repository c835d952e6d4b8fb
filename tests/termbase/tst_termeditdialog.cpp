// The term form: its three refusals through the message-box seam, the objection row per mode,
// the list of term bases and what `term` gives back.

#include "Frames/termbase/termeditdialog.h"
#include "widgets/common_boxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// Drives a TermEditDialog through its setters and through child widgets found by object name, then
// compares what term(), selectedTermBaseIds() and the window itself report. init() swaps the
// message box for a handler that records each request in m_boxes and answers 0, so a refusal
// becomes a comparable string and no modal box holds up the run. cleanup() removes that handler.
// Each _data function fills the rows for the slot of the same name, and init() and cleanup() run
// around every row.
class TestTermEditDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formPerMode_data();
    void formPerMode();
    void okPressed_data();
    void okPressed();
    void textsAreTrimmedOnlyForTheChecks();
    void termKeepsIdStatusAndFreeCategory();
    void termBasesBeforeAndAfterTheSelection();
    void heights();

private:
    QStringList m_boxes;
};

namespace {

// Needs both the type and the object name to match, so the names given to the widgets in the form
// are part of what these tests rely on. Gives null when nothing matches.
template <typename T>
T* child(QObject* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

// The ids run 5, 50000001, 7, sorted neither by id nor by name, so a result in list order can be
// told from a sorted one.
const QList<QPair<QString, qint64>> kBases{{"Ships", 5}, {"Film", 50000001}, {"Ports", 7}};

} // namespace

void TestTermEditDialog::init()
{
    m_boxes.clear();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        QStringList buttons;
        for (const Common::MessageBoxButton& button : request.buttons)
            buttons << button.text;
        // Title, text and button texts are joined by bars. An empty title with a single Ok button
        // gives "|text|Ok", which is why the expected strings start with a bar.
        m_boxes << QStringList{request.title, request.text, buttons.join(',')}.join('|');
        return 0;
    });
}

void TestTermEditDialog::cleanup()
{
    // The handler captured this test object, so it must not stay registered after the test.
    Common::setMessageBoxHandler({});
}

void TestTermEditDialog::formPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("objection");
    QTest::newRow("add") << 0 << "Add term" << false;
    QTest::newRow("edit") << 1 << "Edit term" << true;
    // Mode 4 is neither 0 nor 1: it gets a title of its own but shows the objection row, so among
    // these rows only mode 0 hides it.
    QTest::newRow("another mode") << 4 << "Term edit" << true;
}

void TestTermEditDialog::formPerMode()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(bool, objection);
    TermEditDialog dialog(mode);
    QCOMPARE(dialog.windowTitle(), title);
    // isHidden() is asked because the dialog is never shown: isVisible() would be false for every
    // child, whether the form had hidden it or not.
    QCOMPARE(!child<QLabel>(&dialog, "objectionLabel")->isHidden(), objection);
    QCOMPARE(!child<QLineEdit>(&dialog, "objectionEdit")->isHidden(), objection);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    auto* category = child<QComboBox>(&dialog, "categoryCombo");
    QVERIFY(category->isEditable());
    QCOMPARE(category->count(), 4);
    QCOMPARE(category->itemText(3), QStringLiteral("Organization"));
    QVERIFY(category->currentText().isEmpty());

    // A hidden objection is still given back as it came.
    TBCtx::Term given;
    // This matters for the "add" row, where the objection field is hidden yet must still carry the
    // text from setTerm() to term().
    given.objection = QStringLiteral("raised before");
    dialog.setTerm(given);
    QCOMPARE(dialog.term().objection, QStringLiteral("raised before"));
    QVERIFY(TermEditDialog(0).term().objection.isEmpty());
}

void TestTermEditDialog::okPressed_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<QList<qint64>>("checked");
    QTest::addColumn<QString>("message"); // empty: accepted
    // The refusals are compared letter for letter, so a changed wording in the dialog has to be
    // changed here as well.
    const QString noOriginal = QStringLiteral("|The term original should no be empty!|Ok");
    const QString noTranslation = QStringLiteral("|The term translation should no be empty!|Ok");
    const QString noBase = QStringLiteral("|Please select one or more term bases!|Ok");
    QTest::newRow("an original of spaces") << "  \t " << "port" << false << QList<qint64>{} << noOriginal;
    // Three grounds for refusal hold at once here, yet one message is expected: the checks run in
    // order and stop at the first that fails.
    QTest::newRow("both empty: the original first") << "" << "" << true << QList<qint64>{} << noOriginal;
    QTest::newRow("a translation of spaces") << "harbour" << "   " << false << QList<qint64>{} << noTranslation;
    QTest::newRow("no base checked") << "harbour" << "port" << true << QList<qint64>{} << noBase;
    QTest::newRow("the list hidden needs no base") << "harbour" << "port" << false << QList<qint64>{} << "";
    QTest::newRow("one base checked") << "harbour" << "port" << true << QList<qint64>{7} << "";
}

void TestTermEditDialog::okPressed()
{
    QFETCH(QString, original);
    QFETCH(QString, translation);
    QFETCH(bool, listShown);
    QFETCH(QList<qint64>, checked);
    QFETCH(QString, message);
    TermEditDialog dialog(0);
    dialog.setTermBaseListVisible(listShown);
    dialog.setTermBases(kBases);
    dialog.setSelectedTermBaseIds(checked);
    child<QLineEdit>(&dialog, "originEdit")->setText(original);
    child<QLineEdit>(&dialog, "translationEdit")->setText(translation);
    child<QPushButton>(&dialog, "okButton")->click();
    // The whole list is compared, so a second box after the expected one also fails the row.
    QCOMPARE(m_boxes, message.isEmpty() ? QStringList{} : QStringList{message});
    // A dialog that was never finished also reports Rejected, which is 0, so in the refused rows
    // this shows that OK did not accept the form.
    QCOMPARE(dialog.result(), int(message.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(dialog.selectedTermBaseIds(), checked);
}

// The counterpart of the rows made of spaces above: spaces around real text pass the checks, and
// term() must give them back untouched.
void TestTermEditDialog::textsAreTrimmedOnlyForTheChecks()
{
    TermEditDialog dialog(1);
    child<QLineEdit>(&dialog, "originEdit")->setText(QStringLiteral("  harbour "));
    child<QLineEdit>(&dialog, "translationEdit")->setText(QStringLiteral(" 港口"));
    child<QLineEdit>(&dialog, "remarkEdit")->setText(QStringLiteral(" busy "));
    child<QPushButton>(&dialog, "okButton")->click();
    QVERIFY(m_boxes.isEmpty());
    const TBCtx::Term term = dialog.term();
    QCOMPARE(term.originalText, QStringLiteral("  harbour "));
    QCOMPARE(term.translateText, QStringLiteral(" 港口"));
    QCOMPARE(term.remark, QStringLiteral(" busy "));
}

void TestTermEditDialog::termKeepsIdStatusAndFreeCategory()
{
    TermEditDialog dialog(1);
    // With no setTerm() call the form reports id -1 and status 2.
    QCOMPARE(dialog.term().id, qint64(-1));
    QCOMPARE(dialog.term().status, 2);
    TBCtx::Term given;
    given.id = 7;
    given.status = 1;
    given.statusStr = QStringLiteral("open");
    given.declension = QStringList{"harbours"};
    given.originalText = QStringLiteral("harbour");
    given.category = QStringLiteral("Ship names");
    given.reference = QStringLiteral("atlas");
    given.objection = QStringLiteral("too wide");
    dialog.setTerm(given);
    QCOMPARE(child<QComboBox>(&dialog, "categoryCombo")->currentText(), QStringLiteral("Ship names"));
    QCOMPARE(child<QLineEdit>(&dialog, "objectionEdit")->text(), QStringLiteral("too wide"));
    child<QLineEdit>(&dialog, "translationEdit")->setText(QStringLiteral("port"));
    // The combo is editable, so setCurrentText() writes its edit field without needing a matching
    // entry in the list.
    child<QComboBox>(&dialog, "categoryCombo")->setCurrentText(QStringLiteral("Docks"));
    // The id, status, statusStr and declension are not touched between the two calls and must come
    // back as given, while the translation and category must be the ones entered since.
    const TBCtx::Term term = dialog.term();
    QCOMPARE(term.id, qint64(7));
    QCOMPARE(term.status, 1);
    QCOMPARE(term.statusStr, QStringLiteral("open"));
    QCOMPARE(term.declension, QStringList{"harbours"});
    QCOMPARE(term.originalText, QStringLiteral("harbour"));
    QCOMPARE(term.translateText, QStringLiteral("port"));
    QCOMPARE(term.category, QStringLiteral("Docks"));
    QCOMPARE(term.reference, QStringLiteral("atlas"));
}

void TestTermEditDialog::termBasesBeforeAndAfterTheSelection()
{
    TermEditDialog dialog(0);
    auto* list = child<QListWidget>(&dialog, "termBaseList");
    dialog.setTermBases(kBases);
    QCOMPARE(list->count(), 3);
    for (int row = 0; row < list->count(); ++row) {
        QCOMPARE(list->item(row)->checkState(), Qt::Unchecked);
        QVERIFY(list->item(row)->flags() & Qt::ItemIsUserCheckable);
        // Role 5000 carries the term base id. The test reads it by number, so both sides must keep
        // the same role.
        QCOMPARE(list->item(row)->data(5000).toLongLong(), kBases.at(row).second);
        QCOMPARE(list->item(row)->text(), kBases.at(row).first);
    }
    // The ids are passed out of list order and 99 belongs to no row. The answer follows the list,
    // Film then Ports, and leaves 99 out.
    dialog.setSelectedTermBaseIds({7, 50000001, 99});
    QCOMPARE(dialog.selectedTermBaseIds(), QList<qint64>({50000001, 7}));
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);

    // A later list starts from the selection.
    dialog.setTermBases({{"Ports", 7}, {"New", 8}});
    // Id 7 was selected under the old list and comes up checked in the new one; 8 was not, so it
    // starts unchecked.
    QCOMPARE(dialog.selectedTermBaseIds(), QList<qint64>{7});
    dialog.setSelectedTermBaseIds({});
    QVERIFY(dialog.selectedTermBaseIds().isEmpty());
}

void TestTermEditDialog::heights()
{
    TermEditDialog dialog(0);
    auto* list = child<QListWidget>(&dialog, "termBaseList");
    QVERIFY(list->isHidden());
    // The list starts hidden and the form is 290 high. Showing it gives 460, hiding it gives 290
    // again, and the width stays the same throughout.
    QCOMPARE(dialog.height(), 290);
    const int width = dialog.width();
    dialog.setTermBaseListVisible(true);
    QVERIFY(!list->isHidden());
    QCOMPARE(dialog.height(), 460);
    QCOMPARE(dialog.width(), width);
    dialog.setTermBaseListVisible(false);
    QCOMPARE(dialog.height(), 290);
}

QTEST_MAIN(TestTermEditDialog)
#include "tst_termeditdialog.moc"
