// The cloud template chooser against the stand-in service, and the template name prompt.
#include "Frames/checker/changecorrecttemplatedialog.h"
#include "Frames/checker/uploadtoclouddialog.h"
#include "core/globalsettings.h"
#include "tests/support/fakeservice.h"
#include "tests/support/messagelog.h"
#include "tests/support/timezoneoverride.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// Upper limit for the polling waits, which return as soon as their condition holds.
constexpr int kWaitMs = 10000;
// Shows up as the text "41" in the forms the service receives.
constexpr qint64 kTask = 41;

// The id and time are taken as raw JSON values, so a record can carry a number or a string for
// them.
QJsonObject record(const QJsonValue& id, const QString& name, const QString& url,
                   const QJsonValue& time, int isUse)
{
    return {{"templateId", id}, {"templateName", name}, {"template", url},
            {"lastModifyTimeNum", time}, {"isUse", isUse}};
}

// Row 1 is the one in use. Its id is 2^53 + 1, which a double cannot hold, so it is sent as a
// string. Its time is 2024-12-31 16:00 UTC and that of row 2 is 2025-01-01 00:00 UTC, so the date
// shown for row 1 depends on the time zone.
QJsonArray threeTemplates()
{
    return {record(5, "Netflix", "http://127.0.0.1:1/t/5.json", 0, 0),
            record("9007199254740993", QString::fromUtf8("校对"), "http://127.0.0.1:1/t/big.json",
                   qint64(1735660800000LL), 1),
            record(8, "Short", QString(), qint64(1735689600000LL), 0)};
}

} // namespace

// The dialogs run against a local service whose replies are set by each test. A chooser asks for
// its list when it is built, so the reply must be set before that, and rows appear only after the
// event loop has run. Message boxes and nested dialogs go through the handlers installed in
// init(), which record the text or let m_onDialog play the user.
class TestTemplateDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void namePrompt_data();
    void namePrompt();
    void namePromptCutsALongCurrentName();

    void chooserListsTheTasksTemplates();
    void radioChoiceIsExclusive();
    void okGivesTheCheckedTemplate();
    void okWithoutAChoiceAsks();
    void renameSendsNoContent();
    void failedRenameShowsTheMessage();
    void unusableListings_data();
    void unusableListings();
    void aThousandTemplates();
    void aLateListingIsDropped();

private:
    std::unique_ptr<ChangeCorrectTemplateDialog> listedChooser(const QJsonValue& data);
    // Returns a table that may still be empty; callers wait for the row count first.
    static QTableWidget* table(QWidget& dialog)
    {
        return dialog.findChild<QTableWidget*>(QStringLiteral("correctTemplateTable"));
    }
    // The radio button sits inside a wrapper widget in column 0, next to the item that holds the
    // row's data. The row must exist, because the cell widget is used without a check.
    static QRadioButton* radio(QWidget& dialog, int row)
    {
        return table(dialog)->cellWidget(row, 0)->findChild<QRadioButton*>();
    }

    // One service for the whole run; init() clears its replies and requests so that counts start
    // at zero in each test.
    FakeService m_service;
    QStringList m_boxes;
    // Acts on a nested dialog in place of the user. When it is empty, the dialog is left untouched
    // and its current result is returned.
    std::function<void(QDialog*)> m_onDialog;
};

// The settings have to name the local service, its keys and its cookie domain before any chooser
// is built, since building one sends a request.
void TestTemplateDialogs::initTestCase()
{
    QVERIFY(m_service.start());
    GlobalSettings* settings = GlobalSettings::instance();
    settings->setValue(GlobalSettings::RequestHost, m_service.apiUrl());
    settings->setValue(GlobalSettings::SignKey, FakeService::signKey());
    settings->setValue(GlobalSettings::SkKey, FakeService::skKey());
    settings->setValue(GlobalSettings::CookieMatchDomain, QStringLiteral("127.0.0.1"));
}

void TestTemplateDialogs::init()
{
    m_boxes.clear();
    m_onDialog = nullptr;
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        // Titles are expected to be empty. The prefix makes a box with a title fail the text
        // comparisons.
        m_boxes << (request.title.isEmpty() ? request.text : "titled: " + request.text);
        return 0;
    });
    // The handler takes the place of showing the dialog: m_onDialog clicks its buttons, and the
    // result those clicks left is handed to the caller.
    Common::setDialogHandler([this](QDialog* dialog) {
        if (m_onDialog)
            m_onDialog(dialog);
        return dialog->result();
    });
    m_service.clearReplies();
    m_service.clearRequests();
}

// Both handlers capture this, so they are removed after each test.
void TestTemplateDialogs::cleanup()
{
    Common::setMessageBoxHandler({});
    Common::setDialogHandler({});
}

// Sets the reply first, because the constructor sends the query. The returned chooser may have no
// rows yet.
std::unique_ptr<ChangeCorrectTemplateDialog> TestTemplateDialogs::listedChooser(const QJsonValue& data)
{
    m_service.setReply("/pc/queryCorrectTemplates", {{"code", 200}, {"data", data}});
    auto chooser = std::make_unique<ChangeCorrectTemplateDialog>(kTask);
    return chooser;
}

// The limit is ten characters, inclusive: eleven are refused. Blanks are not trimmed, so ten of
// them count as a name. The Chinese name is ten characters but thirty UTF-8 bytes, which shows
// that bytes are not what is counted.
void TestTemplateDialogs::namePrompt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("box");
    QTest::newRow("empty") << QString() << false << "The name cannot be empty!";
    QTest::newRow("eleven characters") << "abcdefghijk" << false << "A name is longer than 10 words!";
    QTest::newRow("ten blanks") << QString(10, QLatin1Char(' ')) << true << QString();
    QTest::newRow("ten characters") << QString::fromUtf8("模板一二三四五六七八") << true << QString();
}

void TestTemplateDialogs::namePrompt()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, box);
    UploadToCloudDialog prompt{QString()};
    QCOMPARE(prompt.windowTitle(), QStringLiteral("Upload to Cloud"));
    auto* edit = prompt.findChild<QLineEdit*>(QStringLiteral("lineEditName"));
    QCOMPARE(edit->maxLength(), 10);
    QVERIFY(edit->text().isEmpty());
    // Text longer than the field takes can still arrive (a paste into a changed form).
    edit->setMaxLength(32767);
    edit->setText(typed);
    prompt.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    // A refused name must leave the prompt unaccepted as well as show the box.
    QCOMPARE(prompt.result() == QDialog::Accepted, accepted);
    QCOMPARE(m_boxes, box.isEmpty() ? QStringList() : QStringList{box});
    if (accepted)
        QCOMPARE(prompt.name(), typed);
}

// With a current name the prompt has another title and fills the field. Twelve letters are cut to
// the ten that fit, and name() returns the cut text, not the one passed in.
void TestTemplateDialogs::namePromptCutsALongCurrentName()
{
    UploadToCloudDialog prompt(QStringLiteral("abcdefghijkl"));
    QCOMPARE(prompt.windowTitle(), QStringLiteral("modify name"));
    QCOMPARE(prompt.findChild<QLineEdit*>(QStringLiteral("lineEditName"))->text(),
             QStringLiteral("abcdefghij"));
    prompt.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QCOMPARE(prompt.result(), int(QDialog::Accepted));
    QCOMPARE(prompt.name(), QStringLiteral("abcdefghij"));

    UploadToCloudDialog closed(QStringLiteral("x"));
    closed.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    QCOMPARE(closed.result(), int(QDialog::Rejected));
}

void TestTemplateDialogs::chooserListsTheTasksTemplates()
{
    // In POSIX notation the sign is reversed: "CST-8" is eight hours ahead of UTC. It is set
    // before the chooser exists so that the times are formatted in that zone.
    TimeZoneOverride eastOfUtc("CST-8");
    MessageLog log;
    auto chooser = listedChooser(threeTemplates());
    QTableWidget* rows = table(*chooser);
    QTRY_COMPARE_WITH_TIMEOUT(rows->rowCount(), 3, kWaitMs);
    QVERIFY(log.hasLineStartingWith("ServerRequest::queryCorrectTemplates ok"));
    const QJsonArray sent = m_service.requestsTo("/pc/queryCorrectTemplates");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(FakeService::field(sent.at(0), "form", "taskId"), QStringLiteral("41"));

    QCOMPARE(chooser->windowTitle(), QStringLiteral("change correct template"));
    QCOMPARE(radio(*chooser, 0)->text(), QStringLiteral("Netflix"));
    QCOMPARE(radio(*chooser, 1)->text(), QString::fromUtf8("校对"));
    // Going through a double would give 9007199254740992, one less.
    QCOMPARE(rows->item(1, 0)->data(ChangeCorrectTemplateDialog::kIdRole).toLongLong(),
             qint64(9007199254740993LL));
    // Time 0 is shown as a real date, the epoch shifted by eight hours. Row 1 likewise moves from
    // 16:00 UTC to midnight of the next day.
    QCOMPARE(rows->item(0, 1)->text(), QStringLiteral("1970-01-01 08:00"));
    QCOMPARE(rows->item(1, 1)->text(), QStringLiteral("2025-01-01 00:00"));
    QCOMPARE(rows->item(2, 1)->data(ChangeCorrectTemplateDialog::kTimeRole).toLongLong(),
             qint64(1735689600000LL));
    QCOMPARE(rows->rowHeight(0), 40);
    QCOMPARE(rows->columnWidth(1), 140);
    QCOMPARE((QList<bool>{radio(*chooser, 0)->isChecked(), radio(*chooser, 1)->isChecked(),
                          radio(*chooser, 2)->isChecked()}),
             (QList<bool>{false, true, false}));
    QCOMPARE(rows->cellWidget(2, 2)->findChild<QPushButton*>()->text(), QStringLiteral("modify"));
}

// Qt makes radio buttons exclusive only among siblings. These sit in separate cells, so the dialog
// has to clear the others itself; the test clicks below and then above the earlier choice.
void TestTemplateDialogs::radioChoiceIsExclusive()
{
    auto chooser = listedChooser(threeTemplates());
    QTRY_COMPARE_WITH_TIMEOUT(table(*chooser)->rowCount(), 3, kWaitMs);
    radio(*chooser, 2)->click();
    QCOMPARE((QList<bool>{radio(*chooser, 0)->isChecked(), radio(*chooser, 1)->isChecked(),
                          radio(*chooser, 2)->isChecked()}),
             (QList<bool>{false, false, true}));
    radio(*chooser, 0)->click();
    QCOMPARE((QList<bool>{radio(*chooser, 0)->isChecked(), radio(*chooser, 1)->isChecked(),
                          radio(*chooser, 2)->isChecked()}),
             (QList<bool>{true, false, false}));
}

// Nothing is clicked in the list: the row marked as in use is the initial choice, and OK returns
// it with id, time, name and URL intact.
void TestTemplateDialogs::okGivesTheCheckedTemplate()
{
    auto chooser = listedChooser(threeTemplates());
    QTRY_COMPARE_WITH_TIMEOUT(table(*chooser)->rowCount(), 3, kWaitMs);
    chooser->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QCOMPARE(chooser->result(), int(QDialog::Accepted));
    const ChangeCorrectTemplateDialog::Choice choice = chooser->chosenTemplate();
    QCOMPARE(choice.templateId, qint64(9007199254740993LL));
    QCOMPARE(choice.lastModifyTime, qint64(1735660800000LL));
    QCOMPARE(choice.name, QString::fromUtf8("校对"));
    QCOMPARE(choice.url, QStringLiteral("http://127.0.0.1:1/t/big.json"));
    QVERIFY(m_boxes.isEmpty());

    // Cancel is clicked without waiting for the rows, so it has to work while the list is still
    // being fetched.
    auto cancelled = listedChooser(threeTemplates());
    cancelled->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    QCOMPARE(cancelled->result(), int(QDialog::Rejected));
}

void TestTemplateDialogs::okWithoutAChoiceAsks()
{
    QJsonArray unused = threeTemplates();
    // QJsonArray::at() gives a copy, so the changed object has to be put back with replace().
    QJsonObject used = unused.at(1).toObject();
    used.insert("isUse", 0);
    unused.replace(1, used);
    // Covers rows with none chosen and no rows at all; both ask the user and keep the chooser from
    // being accepted.
    for (const QJsonArray& list : {unused, QJsonArray()}) {
        m_boxes.clear();
        auto chooser = listedChooser(list);
        // Qt sends a request again when a kept-alive connection drops under it, so count at least one.
        QTRY_VERIFY_WITH_TIMEOUT(!m_service.requestsTo("/pc/queryCorrectTemplates").isEmpty(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(table(*chooser)->rowCount(), list.size(), kWaitMs);
        // For the empty list the row count is 0 from the start and proves nothing, so the reply
        // gets a moment to be handled.
        QTest::qWait(50);
        chooser->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        QCOMPARE(chooser->result(), int(QDialog::Rejected));
        QCOMPARE(m_boxes, QStringList{"Please select a template!"});
        // Otherwise the second pass would find the first pass's request and not wait for its own.
        m_service.clearRequests();
    }
}

// The new name is to appear in the radio button and in the item's data, since both hold it. The
// save form must carry the task, id and name but no content field.
void TestTemplateDialogs::renameSendsNoContent()
{
    auto chooser = listedChooser(threeTemplates());
    QTRY_COMPARE_WITH_TIMEOUT(table(*chooser)->rowCount(), 3, kWaitMs);
    m_service.setReply("/pc/saveCorrectTemplate",
                       {{"code", 200}, {"data", QJsonObject{{"templateId", 5}, {"lastModifyTime", 9}}}});
    QString shownName;
    // Runs inside the click on "modify" below. It notes the name the prompt opened with, types
    // another and confirms.
    m_onDialog = [&](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("lineEditName"));
        shownName = edit->text();
        edit->setText(QStringLiteral("Renamed"));
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    };
    table(*chooser)->cellWidget(0, 2)->findChild<QPushButton*>()->click();
    QCOMPARE(shownName, QStringLiteral("Netflix"));
    // The label changes only after the service has answered, so it is polled. Once it has changed,
    // the request is certain to have been recorded.
    QTRY_COMPARE_WITH_TIMEOUT(radio(*chooser, 0)->text(), QStringLiteral("Renamed"), kWaitMs);
    QCOMPARE(table(*chooser)->item(0, 0)->data(ChangeCorrectTemplateDialog::kNameRole).toString(),
             QStringLiteral("Renamed"));
    const QJsonArray sent = m_service.requestsTo("/pc/saveCorrectTemplate");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(FakeService::field(sent.at(0), "form", "taskId"), QStringLiteral("41"));
    QCOMPARE(FakeService::field(sent.at(0), "form", "templateId"), QStringLiteral("5"));
    QCOMPARE(FakeService::field(sent.at(0), "form", "templateName"), QStringLiteral("Renamed"));
    QCOMPARE(FakeService::field(sent.at(0), "form", "content"), QStringLiteral("<absent>"));
    // The rename leaves the choice alone.
    QVERIFY(!radio(*chooser, 0)->isChecked());
    QVERIFY(radio(*chooser, 1)->isChecked());

    // A cancelled prompt sends nothing.
    m_onDialog = [](QDialog* dialog) { dialog->reject(); };
    table(*chooser)->cellWidget(2, 2)->findChild<QPushButton*>()->click();
    // Gives an unwanted request time to arrive before the count is compared again.
    QTest::qWait(100);
    QCOMPARE(m_service.requestsTo("/pc/saveCorrectTemplate").size(), 1);
}

// The box must show the service's own desc text, and the row must keep its old name, which rules
// out renaming the row before the reply is known.
void TestTemplateDialogs::failedRenameShowsTheMessage()
{
    auto chooser = listedChooser(threeTemplates());
    QTRY_COMPARE_WITH_TIMEOUT(table(*chooser)->rowCount(), 3, kWaitMs);
    m_service.setReply("/pc/saveCorrectTemplate", {{"code", 500}, {"desc", "name taken"}});
    m_onDialog = [](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEditName"))->setText(QStringLiteral("Other"));
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    };
    table(*chooser)->cellWidget(1, 2)->findChild<QPushButton*>()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes, QStringList{"name taken"}, kWaitMs);
    QCOMPARE(radio(*chooser, 1)->text(), QString::fromUtf8("校对"));
}

// Each rule is a whole reply. Elements that are not objects give no row, but any object does, even
// an empty one; hence 0 rows for the array of 1, "x" and an empty array, and 2 rows for the last
// case.
void TestTemplateDialogs::unusableListings_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<int>("rows");
    QTest::newRow("failed") << QJsonObject{{"code", 500}, {"desc", "no"}} << 0;
    QTest::newRow("data not an array") << QJsonObject{{"code", 200}, {"data", QJsonObject{{"a", 1}}}} << 0;
    QTest::newRow("html") << QJsonObject{{"raw_body", "<html>502</html>"}, {"content_type", "text/html"}} << 0;
    QTest::newRow("elements not objects")
        << QJsonObject{{"code", 200}, {"data", QJsonArray{1, "x", QJsonArray()}}} << 0;
    QTest::newRow("members missing or of wrong types")
        << QJsonObject{{"code", 200},
                       {"data", QJsonArray{QJsonObject(),
                                           QJsonObject{{"templateId", "x"}, {"templateName", 5},
                                                       {"template", QJsonArray()},
                                                       {"lastModifyTimeNum", "later"},
                                                       {"isUse", "1"}}}}}
        << 2;
}

void TestTemplateDialogs::unusableListings()
{
    QFETCH(QJsonObject, rule);
    QFETCH(int, rows);
    m_service.setReply("/pc/queryCorrectTemplates", rule);
    ChangeCorrectTemplateDialog chooser(kTask);
    QTRY_VERIFY_WITH_TIMEOUT(!m_service.requestsTo("/pc/queryCorrectTemplates").isEmpty(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(table(chooser)->rowCount(), rows, kWaitMs);
    // Where 0 rows are expected the wait above passes at once, so the count is checked again after
    // the reply has had time to add rows.
    QTest::qWait(100);
    QCOMPARE(table(chooser)->rowCount(), rows);
    // In row 1 the string "1" for isUse still selects the row. The id "x" reads as 0 and the array
    // given as the URL reads as empty, and OK must hand on those defaults.
    if (rows == 2) {
        QVERIFY(radio(chooser, 1)->isChecked());
        chooser.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        QCOMPARE(chooser.chosenTemplate().templateId, qint64(0));
        QVERIFY(chooser.chosenTemplate().url.isEmpty());
    }
}

// Checks that listing and choosing still work with many rows and 300-letter names. Ids are the row
// number plus one, so row 998 has id 999, and row 999 starts out as the chosen one.
void TestTemplateDialogs::aThousandTemplates()
{
    QJsonArray list;
    for (int i = 0; i < 1000; ++i)
        list.append(record(i + 1, QString(300, QChar('a' + i % 26)), "http://h.test/../../" + QString::number(i),
                           qint64(i) * 60000, i == 999));
    auto chooser = listedChooser(list);
    QTRY_COMPARE_WITH_TIMEOUT(table(*chooser)->rowCount(), 1000, kWaitMs);
    // Choosing row 998 must clear the initial choice in the last row, and OK must then return id
    // 999.
    table(*chooser)->cellWidget(998, 0)->findChild<QRadioButton*>()->click();
    QVERIFY(!radio(*chooser, 999)->isChecked());
    chooser->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QCOMPARE(chooser->chosenTemplate().templateId, qint64(999));
}

// The service holds its reply for 300 ms, and the chooser is destroyed once the request has
// arrived but before the answer. The chooser is built directly because listedChooser() would
// replace the delayed reply.
void TestTemplateDialogs::aLateListingIsDropped()
{
    m_service.setReply("/pc/queryCorrectTemplates",
                       {{"code", 200}, {"data", threeTemplates()}, {"hang_ms", 300}});
    // Attached before the request is sent, so that a success line logged at any later point would
    // be caught.
    MessageLog log;
    auto chooser = std::make_unique<ChangeCorrectTemplateDialog>(kTask);
    QTRY_VERIFY_WITH_TIMEOUT(!m_service.requestsTo("/pc/queryCorrectTemplates").isEmpty(), kWaitMs);
    chooser.reset();
    // Waits well past the 300 ms delay; a shorter wait could pass merely because the reply had not
    // come yet.
    QTest::qWait(800);
    QVERIFY(!log.hasLineStartingWith("ServerRequest::queryCorrectTemplates ok"));
}

// As the class is declared in this .cpp, the moc output included below is what makes its private
// slots callable by the test runner.
QTEST_MAIN(TestTemplateDialogs)
#include "tst_templatedialogs.moc"
