// The cloud term bases: the list dialog against the stand-in's list reply (filter, select all,
// the partial state, late and failed replies) and the readers of the service's term JSON.

#include "Frames/termbase/termbasesdialog.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "termbase/cloudtermjson.h"
#include "tests/support/fakeservice.h"
#include "tests/support/standinsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The outcome of the lookup is ignored, so for an unknown code the result is whatever name an
// untouched LanguageInfo has. Tests that rely on a real name check that it is not empty.
QString languageName(const QString& code)
{
    LanguageInfo info;
    LanguageHelper::instance()->findByCode(code, &info);
    return info.name;
}

// Builds one entry in the shape the list reply uses. JSON numbers are doubles, which hold
// millisecond times exactly up to 2^53, so the cast loses nothing here.
QJsonObject listedBase(qint64 id, const QString& name, const QString& source,
                       const QString& target, qint64 time = 0)
{
    return {{"baseId", id},          {"tname", name},
            {"sourceLang", source},  {"targetLang", target},
            {"lastModifyTimeNum", double(time)}};
}

// The rows of the filter and selection tests depend on these entries and their order. The names
// mix upper and lower case for the keyword filter, and the last id is above 4294967295, so an id
// squeezed through 32 bits would come back different.
const QJsonArray kListed{listedBase(1, "ships", "en", "de"), listedBase(2, "Ships of war", "en", "cn"),
                         listedBase(3, "Trees", "de", "en"), listedBase(5000000000LL, "shipyard", "cn", "de")};

} // namespace

// Each test starts with a new dialog that init fills directly through setTermBases, so the table
// tests need no reply from the service. The tests about replies drop that dialog and build their
// own after setting what the service answers, because the dialog asks for its list as it is
// constructed. The fake service, the user data folder and the global settings are shared by the
// whole run.
class TestTermBasesDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listReplyFillsTheTable();
    void filter_data();
    void filter();
    void resetShowsEveryRow();
    void selectAllOverHiddenRows();
    void partialState();
    void replyAfterCloseIsDropped();
    void failedListLeavesTheTableEmpty();
    void declension_data();
    void declension();
    void termMembersMissingOrOfAnotherType();
    void copyPathStaysInTheFolder_data();
    void copyPathStaysInTheFolder();

private:
    // Widgets are found by object name, so the names used in these tests are a contract with the
    // dialog: findChild gives null for a name that no child has.
    QTableWidget* table() const { return m_dialog->findChild<QTableWidget*>("termBasesTable"); }
    QCheckBox* selectAll() const { return m_dialog->findChild<QCheckBox*>("selectAllCheck"); }
    QStringList visibleNames() const;
    // The check box of a row sits in column 0, in the same item as the name. Setting it from code
    // has to move the select-all box as well, which partialState relies on.
    void check(int row, bool checked)
    {
        table()->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

    // Members are destroyed in reverse order, so the service declared first outlives the dialog
    // that talks to it.
    FakeService m_service;
    QTemporaryDir m_userData;
    std::unique_ptr<TermBasesDialog> m_dialog;
};

void TestTermBasesDialog::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInService(m_service);
    // Paths derived from the user data setting now fall in a temporary folder that is removed with
    // this object. copyPathStaysInTheFolder expects its results below it.
    GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, m_userData.path());
}

void TestTermBasesDialog::init()
{
    m_service.clearRequests();
    m_service.clearReplies();
    // The settings object lives as long as the process, so both languages are put back to -1, the
    // value of an unset language, before the dialog is built.
    GlobalSettings::instance()->translationProperty.originalLanguage = -1;
    GlobalSettings::instance()->translationProperty.translationLanguage = -1;
    m_dialog = std::make_unique<TermBasesDialog>();
    m_dialog->setTermBases(kListed);
}

void TestTermBasesDialog::cleanup()
{
    m_dialog.reset();
}

QStringList TestTermBasesDialog::visibleNames() const
{
    QStringList names;
    for (int row = 0; row < table()->rowCount(); ++row) {
        // Filtering hides rows and does not remove them, so the row count stays the same and
        // visibility has to be asked row by row.
        if (!table()->isRowHidden(row))
            names << table()->item(row, 0)->text();
    }
    return names;
}

void TestTermBasesDialog::listReplyFillsTheTable()
{
    // The dialog from init has already sent its request, so it is dropped. The reply has to be set
    // before the next dialog is constructed, since construction is what asks for the list.
    m_dialog.reset();
    m_service.clearRequests();
    m_service.setReply("/pc/queryMemTermBases",
                       {{"code", 200},
                        {"data", QJsonArray{listedBase(7, "Ships", "en", "xx-unknown", 86400000)}}});
    TermBasesDialog dialog;
    auto* rows = dialog.findChild<QTableWidget*>("termBasesTable");
    QTRY_COMPARE_WITH_TIMEOUT(rows->rowCount(), 1, 10000);
    QCOMPARE(rows->columnCount(), 4);
    QCOMPARE(rows->horizontalHeaderItem(3)->text(), QStringLiteral("Last modified time"));
    QCOMPARE(rows->item(0, 0)->text(), QStringLiteral("Ships"));
    // The id is not shown as text; it travels with the name cell under its own role.
    QCOMPARE(rows->item(0, 0)->data(TermBasesDialog::TermBaseIdRole).toLongLong(), qint64(7));
    QCOMPARE(rows->item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(rows->item(0, 1)->text(), languageName("en"));
    // A language code that is not known leaves the cell empty instead of showing the raw code.
    QVERIFY(rows->item(0, 2)->text().isEmpty());
    // 86400000 ms is one day after the epoch. The expected text goes through the same conversion
    // to local time, so the check holds in any time zone.
    QCOMPARE(rows->item(0, 3)->text(),
             QDateTime::fromMSecsSinceEpoch(86400000).toString("yyyy-MM-dd hh:mm"));
}

void TestTermBasesDialog::filter_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("none") << "" << "" << "" << QStringList{"ships", "Ships of war", "Trees", "shipyard"};
    // The keyword matches without regard to case and anywhere in the name, so "SHIP" keeps three
    // of the four and drops "Trees".
    QTest::newRow("capital keyword") << "SHIP" << "" << ""
                                     << QStringList{"ships", "Ships of war", "shipyard"};
    QTest::newRow("source") << "" << "en" << "" << QStringList{"ships", "Ships of war"};
    QTest::newRow("target") << "" << "" << "de" << QStringList{"ships", "shipyard"};
    // The conditions are combined with and: "ship" leaves three names, and of those only
    // "shipyard" goes from cn to de.
    QTest::newRow("all three") << "ship" << "cn" << "de" << QStringList{"shipyard"};
    QTest::newRow("nothing") << "oak" << "" << "" << QStringList{};
}

void TestTermBasesDialog::filter()
{
    QFETCH(QString, keyword);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QStringList, shown);
    m_dialog->findChild<QLineEdit*>("keywordEdit")->setText(keyword);
    auto choose = [this](const char* name, const QString& code) {
        auto* combo = m_dialog->findChild<QComboBox*>(name);
        // Entry 0 stands for no language filter. The other entries carry the language name as
        // their data, not the code, so the code is turned into a name first. findData gives -1 for
        // a name that is not in the box, which the next check catches.
        combo->setCurrentIndex(code.isEmpty() ? 0 : combo->findData(languageName(code)));
        QVERIFY(combo->currentIndex() >= 0);
    };
    choose("fromLangCombo", source);
    choose("toLangCombo", target);
    // An empty name would make the lookups by name above meaningless, so the test makes sure the
    // code is really known.
    QVERIFY(!languageName("cn").isEmpty());
    // Return in the keyword field has to run the search, as the search button does in the tests
    // below.
    QTest::keyClick(m_dialog->findChild<QLineEdit*>("keywordEdit"), Qt::Key_Return);
    QCOMPARE(visibleNames(), shown);
}

void TestTermBasesDialog::resetShowsEveryRow()
{
    m_dialog->findChild<QLineEdit*>("keywordEdit")->setText("oak");
    m_dialog->findChild<QPushButton*>("searchButton")->click();
    QVERIFY(visibleNames().isEmpty());
    m_dialog->findChild<QPushButton*>("resetButton")->click();
    QCOMPARE(visibleNames().size(), 4);
    QVERIFY(m_dialog->findChild<QLineEdit*>("keywordEdit")->text().isEmpty());
    QCOMPARE(m_dialog->findChild<QComboBox*>("fromLangCombo")->currentIndex(), 0);
}

// Selecting and filtering are separate: the select-all box acts on hidden rows too, while
// selectedTermBaseIds reports checked rows that are visible. With "ship" as keyword, row 2
// ("Trees") is hidden and gets checked, but its id 3 is missing from the result.
void TestTermBasesDialog::selectAllOverHiddenRows()
{
    m_dialog->findChild<QLineEdit*>("keywordEdit")->setText("ship");
    m_dialog->findChild<QPushButton*>("searchButton")->click();
    selectAll()->click();
    for (int row = 0; row < table()->rowCount(); ++row)
        QCOMPARE(table()->item(row, 0)->checkState(), Qt::Checked);
    QCOMPARE(selectAll()->checkState(), Qt::Checked);
    QCOMPARE(m_dialog->selectedTermBaseIds(), (QList<qint64>{1, 2, 5000000000LL}));

    // The second click has to clear the hidden row as well, or it would turn up as selected once
    // the filter is lifted.
    selectAll()->click();
    for (int row = 0; row < table()->rowCount(); ++row)
        QCOMPARE(table()->item(row, 0)->checkState(), Qt::Unchecked);
    QVERIFY(m_dialog->selectedTermBaseIds().isEmpty());
}

void TestTermBasesDialog::partialState()
{
    m_dialog.reset();
    m_dialog = std::make_unique<TermBasesDialog>();
    // With three rows, one or two checked rows give the partial state, three give checked and none
    // gives unchecked.
    m_dialog->setTermBases({kListed.at(0), kListed.at(1), kListed.at(2)});
    check(1, true);
    QCOMPARE(selectAll()->checkState(), Qt::PartiallyChecked);
    check(0, true);
    QCOMPARE(selectAll()->checkState(), Qt::PartiallyChecked);
    check(2, true);
    QCOMPARE(selectAll()->checkState(), Qt::Checked);
    for (int row = 0; row < 3; ++row)
        check(row, false);
    QCOMPARE(selectAll()->checkState(), Qt::Unchecked);
    // From the partial state a click checks every row.
    check(0, true);
    selectAll()->click();
    QCOMPARE(m_dialog->selectedTermBaseIds(), (QList<qint64>{1, 2, 3}));
}

void TestTermBasesDialog::replyAfterCloseIsDropped()
{
    // The reply is held back for 300 ms, which leaves time to destroy the dialog between its
    // request and the answer.
    m_service.setReply("/pc/queryMemTermBases",
                       {{"code", 200}, {"data", kListed}, {"hang_ms", 300}});
    m_dialog.reset();
    // Earlier dialogs' requests may still be on their way, so the count only has to grow.
    const int earlier = m_service.requestsTo("/pc/queryMemTermBases").size();
    auto dialog = std::make_unique<TermBasesDialog>();
    // Without this wait the dialog could be gone before its request has left, and no late reply
    // would come at all.
    QTRY_VERIFY_WITH_TIMEOUT(m_service.requestsTo("/pc/queryMemTermBases").size() > earlier, 10000);
    dialog.reset();
    QTest::qWait(600); // the reply arrives after the dialog is gone
    // There is no state left to compare. The test passes if the process gets through the wait, in
    // which a handler still using the destroyed dialog could crash it.
    QVERIFY(true);
}

void TestTermBasesDialog::failedListLeavesTheTableEmpty()
{
    m_service.setReply("/pc/queryMemTermBases", {{"http_status", 500}});
    m_dialog.reset();
    m_service.clearRequests();
    TermBasesDialog dialog;
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo("/pc/queryMemTermBases").size(), 1, 10000);
    // The table is empty before the reply too, so checking at once would prove nothing. The wait
    // gives the error reply time to arrive and be handled.
    QTest::qWait(200);
    QCOMPARE(dialog.findChild<QTableWidget*>("termBasesTable")->rowCount(), 0);
    QVERIFY(dialog.selectedTermBaseIds().isEmpty());
}

void TestTermBasesDialog::declension_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("forms");
    // The first line of the text is not one of the forms. "a\nb\n" splits into a, b and an empty
    // text, and dropping the first leaves b and the empty one; a single line leaves no forms.
    QTest::newRow("two lines and a break") << "a\nb\n" << QStringList{"b", ""};
    QTest::newRow("two lines") << "a\nb" << QStringList{"b"};
    QTest::newRow("one line") << "a" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestTermBasesDialog::declension()
{
    QFETCH(QString, text);
    QFETCH(QStringList, forms);
    QCOMPARE(CloudTermJson::termOf({{"declension", text}}).declension, forms);
}

void TestTermBasesDialog::termMembersMissingOrOfAnotherType()
{
    // Missing members give 0 for both id and status, not the -1 and 2 of a default-constructed
    // Term.
    const TBCtx::Term bare = CloudTermJson::termOf({});
    QCOMPARE(bare.id, qint64(0));
    QCOMPARE(bare.status, 0);
    QVERIFY(bare.originalText.isEmpty());
    // Only the id is lenient about its type. The status "3" is a string as well and yet reads as
    // 0, and the other members of a wrong type come out empty.
    const TBCtx::Term wrong = CloudTermJson::termOf(
        {{"termId", "12"}, {"originalText", 5}, {"status", "3"}, {"declension", QJsonArray{"x"}}});
    QCOMPARE(wrong.id, qint64(12)); // a numeric string still names the id
    QVERIFY(wrong.originalText.isEmpty());
    QCOMPARE(wrong.status, 0);
    QVERIFY(wrong.declension.isEmpty());
    // 5000000001 does not fit in 32 bits but is exact as a double, so it has to survive the
    // reading unchanged.
    const TBCtx::Term wide = CloudTermJson::termOf({{"termId", 5000000001.0}, {"status", 1}});
    QCOMPARE(wide.id, qint64(5000000001LL));
    QCOMPARE(wide.status, 1);

    // A language code that is not known gives -1, the same value a new base has, and the other
    // members are still read.
    const TBCtx::TermBase base = CloudTermJson::termBaseOf(
        {{"baseId", 9}, {"tname", "n"}, {"sourceLang", "xx-none"}, {"lastModifyTimeNum", 7.0}});
    QCOMPARE(base.id, qint64(9));
    QCOMPARE(base.originalLanguage, -1);
    QCOMPARE(base.lastModifyTime, qint64(7));
}

void TestTermBasesDialog::copyPathStaysInTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    // Separators turn into underscores and the dots stay: "../../x" becomes ".._.._x" between the
    // "301_" prefix and the suffix. Without separators the dots no longer step up a folder.
    QTest::newRow("parent steps") << "../../x" << "301_.._.._x.tbx";
    // A name that is nothing but two dots is replaced as a whole by one underscore, which follows
    // the one after the id.
    QTest::newRow("dot dot") << ".." << "301__.tbx";
    QTest::newRow("backslash") << "a\\b" << "301_a_b.tbx";
    QTest::newRow("control") << QString("a\nb") << "301_a_b.tbx";
    QTest::newRow("plain") << "Ships" << "301_Ships.tbx";
}

void TestTermBasesDialog::copyPathStaysInTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    const QFileInfo path(CloudTermJson::copyPath(301, name));
    QCOMPARE(path.fileName(), fileName);
    // The folder must be the same for each name in the table, whatever steps or separators the
    // name contains.
    QCOMPARE(path.absolutePath(), QDir(m_userData.path()).filePath("term_base"));
}

// The dialog is a widget, so this needs the full QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestTermBasesDialog)
#include "tst_termbasesdialog.moc"
