// The checker window's templates: files, upload, update, change and fetch against the stand-in
// service, and the cache files they leave.
#include "Frames/checker/changecorrecttemplatedialog.h"
#include "Frames/checker/checkerrordialog.h"
#include "Frames/checker/correcttemplatestore.h"
#include "core/globalsettings.h"
#include "tests/support/fakeservice.h"
#include "tests/support/messagelog.h"
#include "tests/support/readonlyfolder.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Upper limit for waits on the fake service; a wait ends as soon as its condition holds.
constexpr int kWaitMs = 10000;
constexpr qint64 kTask = 41;
// Too large for a 32-bit int and with non-zero last digits, so a time that is narrowed or rounded
// on its way fails the comparisons.
constexpr qint64 kTime = 1735660800123LL;

// Every rule switched and set away from its default, non-ASCII lists included.
CheckSettings unusualSettings()
{
    CheckSettings settings = CheckRules::defaultSettings();
    for (const CheckRules::Rule& rule : CheckRules::rules()) {
        // Ids divisible by 3 are off and the others on: rules 2, 4, 5 and 7 are on, 3 and 51 off.
        // Tests that flip single rules rely on this.
        settings.enabled[rule.id] = rule.id % 3 != 0;
        // Rules without a stored number keep their default, because a template cannot carry it and
        // the comparison after a round trip would fail. The others get minimum + 1 where the range
        // has room for it.
        if (rule.member != CheckRules::NoParameter && rule.member != CheckRules::Unstored
            && rule.member != CheckRules::Contents)
            settings.values[rule.id] = rule.maximum > rule.minimum ? rule.minimum + 1 : rule.minimum;
        // Quotes outside ASCII, spaces at the edges and an empty entry show up any trimming,
        // dropping or wrong encoding. The id as last entry makes each list different, so lists
        // mixed up between rules are noticed too.
        if (rule.member == CheckRules::Contents)
            settings.contents[rule.id] = QStringList{QString::fromUtf8("“引号”"), QStringLiteral(" x "),
                                          QString(), QString::number(rule.id)};
    }
    return settings;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives a marker text instead of an empty array, so that a
    // missing file never compares equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure. The file is closed, and so flushed, when `file` goes out of
    // scope on return.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// QCOMPARE returns only from the function it stands in. After a mismatch the test is marked as
// failed, but the caller goes on with its next line.
void compareSettings(const CheckSettings& actual, const CheckSettings& expected)
{
    QCOMPARE(actual.enabled, expected.enabled);
    QCOMPARE(actual.values, expected.values);
    QCOMPARE(actual.contents, expected.contents);
}

// Builds the service's answer to a successful save. Id and time are JSON values rather than
// numbers, so that tests can send them as strings or as a wrong type.
QJsonObject savedReply(const QJsonValue& id, const QJsonValue& time)
{
    return {{"code", 200}, {"data", QJsonObject{{"templateId", id}, {"lastModifyTime", time}}}};
}

} // namespace

// Each test drives a window by calling its slots by name. Message boxes, file choosers and dialogs
// go to handlers that init() installs: they note what would be shown in m_boxes and answer from
// m_files and m_onDialog, so no test waits for a user. Network calls go to m_service, and its
// answers arrive only while the event loop runs, which is why the tests wait with
// QTRY_COMPARE_WITH_TIMEOUT or qWait.
class TestCheckerTemplates : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exportThenImportKeepsEveryRule();
    void importOfSomeRulesKeepsTheOthers();
    void unusableImportsChangeNothing_data();
    void unusableImportsChangeNothing();
    void failedExportKeepsTheOldFile();

    void uploadCachesAndRelates();
    void uploadRefusedOrCancelled_data();
    void uploadRefusedOrCancelled();
    void hostileNameStaysInTheCacheFolder();
    void updateNeedsATemplate();

    void changeFetchesAppliesAndRecords();
    void changeWithEmptyUrlSendsNothing();
    void failedChangeShowsTheMessage();
    void untrustedFetchKeepsTheCache_data();
    void untrustedFetchKeepsTheCache();
    void cachedTemplateLoads();
    void lateAnswersAfterTheWindowAreDropped();

private:
    std::unique_ptr<CheckErrorDialog> checker(const CheckSettings& settings);
    // Accepts the name prompt with `name`.
    void answerPromptWith(const QString& name);
    // Picks the chooser's row `row` once its list has come.
    void answerChooserWithRow(int row);
    void uploadAbc(CheckErrorDialog& window);
    // Follows from the UserDataPath that initTestCase() sets; the two must change together.
    QString cacheFolder() const { return m_dir.filePath("user/correct_template"); }

    // One service runs for all tests; init() clears its replies and its request list, so request
    // counts start at zero in each test.
    FakeService m_service;
    QTemporaryDir m_dir;
    // What was shown, in order: plain message texts, "titled: " before the text of a box with a
    // title, and "chooser: " with the filter of a file chooser.
    QStringList m_boxes;
    // Paths for the file choosers to come. Each chooser takes the first one; with none left it
    // gets an empty list, as if nothing was picked.
    QStringList m_files;
    // Called with each dialog the handler receives, to fill it in and close it. When null, the
    // dialog is left untouched.
    std::function<void(QDialog*)> m_onDialog;
};

// Runs once before all tests. The settings point requests, keys and cookies at the local service
// and put the user data below the temporary folder, so the cache files disappear with m_dir.
void TestCheckerTemplates::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_service.start());
    GlobalSettings* settings = GlobalSettings::instance();
    settings->setValue(GlobalSettings::RequestHost, m_service.apiUrl());
    settings->setValue(GlobalSettings::SignKey, FakeService::signKey());
    settings->setValue(GlobalSettings::SkKey, FakeService::skKey());
    settings->setValue(GlobalSettings::CookieMatchDomain, QStringLiteral("127.0.0.1"));
    settings->setValue(GlobalSettings::UserDataPath, m_dir.filePath("user"));
}

void TestCheckerTemplates::init()
{
    m_boxes.clear();
    m_files.clear();
    m_onDialog = nullptr;
    // Several tests check that the cache folder does not exist afterwards; that says something
    // only if an earlier test left none behind.
    QDir(cacheFolder()).removeRecursively();
    GlobalSettings::instance()->setValue(GlobalSettings::CheckErrorSetting, QString());
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        // The prefix makes a box that unexpectedly has a title fail the comparison with the plain
        // text.
        m_boxes << (request.title.isEmpty() ? request.text : "titled: " + request.text);
        return 0;
    });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest& request) {
        m_boxes << "chooser: " + request.filter;
        return m_files.isEmpty() ? QStringList() : QStringList{m_files.takeFirst()};
    });
    Common::setDialogHandler([this](QDialog* dialog) {
        if (m_onDialog)
            m_onDialog(dialog);
        // The handler does not run the dialog itself. The result is what a click or reject() in
        // m_onDialog left, and for an untouched dialog it is QDialog's initial 0, which is
        // Rejected.
        return dialog->result();
    });
    m_service.clearReplies();
    m_service.clearRequests();
}

void TestCheckerTemplates::cleanup()
{
    // The handlers capture this object and would dangle if they stayed installed after it is gone.
    Common::setMessageBoxHandler({});
    Common::setFileChooserHandler({});
    Common::setDialogHandler({});
}

// Hands the rules over as the window gets them at a normal start: they are written to the setting
// as template JSON first, because the constructor reads them from there. Numbers that a template
// does not store therefore come out as defaults. The task id 41 is what the requests must carry
// later.
std::unique_ptr<CheckErrorDialog> TestCheckerTemplates::checker(const CheckSettings& settings)
{
    GlobalSettings::instance()->setValue(
        GlobalSettings::CheckErrorSetting,
        QString::fromUtf8(QJsonDocument(CheckRules::templateJson(settings)).toJson()));
    auto window = std::make_unique<CheckErrorDialog>();
    window->setTaskId(kTask);
    return window;
}

void TestCheckerTemplates::answerPromptWith(const QString& name)
{
    // `name` is captured by value, since the function runs only when the prompt opens, after this
    // call has returned.
    m_onDialog = [name](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEditName"))->setText(name);
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    };
}

void TestCheckerTemplates::answerChooserWithRow(int row)
{
    m_onDialog = [row](QDialog* dialog) {
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("correctTemplateTable"));
        // qWaitFor keeps the event loop running, so the answer with the list can arrive. On a
        // timeout nothing is clicked, the dialog counts as rejected and the test fails at its own
        // checks.
        if (!QTest::qWaitFor([&] { return table->rowCount() > row; }, kWaitMs))
            return;
        // A click on the checked button would uncheck it.
        auto* radio = table->cellWidget(row, 0)->findChild<QRadioButton*>();
        if (!radio->isChecked())
            radio->click();
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    };
}

// Starts an upload that will be answered with id 7 and kTime. The name prompt is settled within
// the call, but the answer comes later, so callers must wait for relateCorrectTemplate before they
// look at the result.
void TestCheckerTemplates::uploadAbc(CheckErrorDialog& window)
{
    m_service.setReply("/pc/saveCorrectTemplate", savedReply(7, kTime));
    answerPromptWith(QStringLiteral("abc"));
    QMetaObject::invokeMethod(&window, "on_saveCloudButton_clicked");
}

void TestCheckerTemplates::exportThenImportKeepsEveryRule()
{
    const QString path = m_dir.filePath("exported.json");
    auto source = checker(unusualSettings());
    // Checked before the export, so that a wrong rule here points to loading from the setting and
    // not to the file.
    compareSettings(source->ruleSettings(), unusualSettings());
    m_files << path;
    QMetaObject::invokeMethod(source.get(), "on_exportButton_clicked");
    QCOMPARE(m_boxes, QStringList{"chooser: Check templates (*.json);;all files (*.*)"});
    const QByteArray exported = readBytes(path);
    // The exported file is indented over several lines, unlike the compact text kept in the
    // setting.
    QVERIFY(exported.contains('\n'));
    QCOMPARE(QJsonDocument::fromJson(exported).object().size(), CheckRules::RuleCount);

    // Starts from the defaults, so every unusual value found afterwards must have come out of the
    // file.
    auto target = checker(CheckRules::defaultSettings());
    m_files << path;
    QMetaObject::invokeMethod(target.get(), "on_importButton_clicked");
    compareSettings(target->ruleSettings(), unusualSettings());
}

void TestCheckerTemplates::importOfSomeRulesKeepsTheOthers()
{
    const QString path = m_dir.filePath("two.json");
    QVERIFY(writeBytes(path, R"({"ZeroDuration": {"enabled": false},
                                "DurationLess": {"enabled": true, "time": 700},
                                "NoSuchRule": {"enabled": true}})"));
    auto window = checker(unusualSettings());
    m_files << path;
    QMetaObject::invokeMethod(window.get(), "on_importButton_clicked");
    // Rule 2 is on in the unusual settings and goes off; rule 4 is on already and only its time
    // changes to 700. The unknown rule name is passed over without spoiling the rest.
    CheckSettings expected = unusualSettings();
    expected.enabled[2] = false;
    expected.enabled[4] = true;
    expected.values[4] = 700;
    compareSettings(window->ruleSettings(), expected);
}

void TestCheckerTemplates::unusableImportsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The rule would switch ZeroDuration off if the array around it were accepted, and rule 2 is
    // on before the import.
    QTest::newRow("array") << QByteArray(R"([{"ZeroDuration": {"enabled": false}}])");
    QTest::newRow("broken") << QByteArray(R"({"ZeroDuration": {"enabled": fa)");
    QTest::newRow("empty") << QByteArray();
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10);
    // Well-formed JSON with an object at the top, so its size is the only reason to turn it down:
    // the filler alone is kMaxTemplateBytes long and the text around it pushes the file over that
    // limit.
    QTest::newRow("over 16 MB")
        << "{\"ZeroDuration\":{},\"x\":\"" + QByteArray(int(CorrectTemplateStore::kMaxTemplateBytes), 'a') + "\"}";
}

void TestCheckerTemplates::unusableImportsChangeNothing()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir.filePath("unusable.json");
    QVERIFY(writeBytes(path, bytes));
    auto window = checker(unusualSettings());
    m_files << path;
    QMetaObject::invokeMethod(window.get(), "on_importButton_clicked");
    compareSettings(window->ruleSettings(), unusualSettings());
    QCOMPARE(m_boxes.size(), 1); // the chooser alone, no message
}

void TestCheckerTemplates::failedExportKeepsTheOldFile()
{
    const QString folder = m_dir.filePath("readonly");
    ReadOnlyFolder guard(folder);
    if (!guard.binds())
        QSKIP("this system cannot make a folder refuse writes");
    const QString path = guard.filePath("old.json");
    // The old file must be written before the folder becomes read-only, as it could not be created
    // afterwards.
    QVERIFY(writeBytes(path, "old content"));
    QVERIFY(guard.makeReadOnly());
    auto window = checker(unusualSettings());
    m_files << path;
    QMetaObject::invokeMethod(window.get(), "on_exportButton_clicked");
    // The chooser's entry comes first, the failure message second.
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes.at(1), QStringLiteral("Export failed."));
    QCOMPARE(readBytes(path), QByteArray("old content"));
}

void TestCheckerTemplates::uploadCachesAndRelates()
{
    auto window = checker(unusualSettings());
    // The spy must exist before the upload starts, otherwise a signal could be missed.
    QSignalSpy related(window.get(), &CheckErrorDialog::relateCorrectTemplate);
    uploadAbc(*window);
    QTRY_COMPARE_WITH_TIMEOUT(related.size(), 1, kWaitMs);

    const QJsonArray sent = m_service.requestsTo("/pc/saveCorrectTemplate");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(FakeService::field(sent.at(0), "form", "taskId"), QStringLiteral("41"));
    QCOMPARE(FakeService::field(sent.at(0), "form", "templateName"), QStringLiteral("abc"));
    // A first upload sends no template id at all; the field appears only when an existing template
    // is updated.
    QCOMPARE(FakeService::field(sent.at(0), "form", "templateId"), QStringLiteral("<absent>"));
    QCOMPARE(FakeService::field(sent.at(0), "form", "content"), window->templateText());

    // Cache files are named after id and template name: 7 and "abc" give 7_abc.json.
    const QString path = cacheFolder() + "/7_abc.json";
    QCOMPARE(related.at(0).at(0).toLongLong(), qint64(7));
    QCOMPARE(related.at(0).at(1).toLongLong(), kTime);
    // Both sides are made absolute, so a different spelling of the same path does not matter.
    QCOMPARE(QFileInfo(related.at(0).at(2).toString()).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(readBytes(path), window->templateText().toUtf8());
    QCOMPARE(window->relatedTemplateId(), qint64(7));
    QCOMPARE(window->relatedTemplateModifyTime(), kTime);
    QCOMPARE(window->relatedTemplateName(), QStringLiteral("abc"));
    // The answer to a save carries no address, so none is recorded.
    QVERIFY(window->relatedTemplateUrl().isEmpty());
    QCOMPARE(m_boxes, QStringList());

    // The cache read back into another window gives the same rules, lists outside ASCII included.
    auto reader = checker(CheckRules::defaultSettings());
    reader->loadRelatedTemplate(7, path);
    QCOMPARE(reader->relatedTemplateId(), qint64(7));
    compareSettings(reader->ruleSettings(), unusualSettings());
}

void TestCheckerTemplates::uploadRefusedOrCancelled_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("boxes");
    // The reply is empty because a cancelled prompt must not lead to a request.
    QTest::newRow("cancelled") << QJsonObject() << true << QStringList();
    QTest::newRow("service refuses") << QJsonObject{{"code", 500}, {"desc", "quota used up"}}
                                     << false << QStringList{"quota used up"};
    // A code of 200 without a usable id is not a success, yet it shows no message either: only a
    // `desc` from the service reaches the user here.
    QTest::newRow("answer without an id") << QJsonObject{{"code", 200}, {"data", QJsonObject()}}
                                          << false << QStringList();
    QTest::newRow("id of the wrong type") << savedReply(QJsonArray{7}, kTime) << false << QStringList();
}

void TestCheckerTemplates::uploadRefusedOrCancelled()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, cancel);
    QFETCH(QStringList, boxes);
    auto window = checker(unusualSettings());
    QSignalSpy related(window.get(), &CheckErrorDialog::relateCorrectTemplate);
    m_service.setReply("/pc/saveCorrectTemplate", reply);
    if (cancel)
        m_onDialog = [](QDialog* dialog) { dialog->reject(); };
    else
        answerPromptWith(QStringLiteral("abc"));
    QMetaObject::invokeMethod(window.get(), "on_saveCloudButton_clicked");
    if (!cancel)
        QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo("/pc/saveCorrectTemplate").size(), 1, kWaitMs);
    // There is no event to wait for when nothing should happen, so the test gives a wrong reaction
    // time to appear.
    QTest::qWait(200);
    QCOMPARE(m_boxes, boxes);
    QCOMPARE(related.size(), 0);
    // -1 stands for "no template related".
    QCOMPARE(window->relatedTemplateId(), qint64(-1));
    QVERIFY(window->relatedTemplateName().isEmpty());
    // Not even the empty folder may be created by a save that failed.
    QVERIFY(!QFileInfo::exists(cacheFolder()));
    if (cancel)
        QCOMPARE(m_service.requestsTo("/pc/saveCorrectTemplate").size(), 0);
}

void TestCheckerTemplates::hostileNameStaysInTheCacheFolder()
{
    // Listed before the upload, so that a file landing in the temporary folder shows as a
    // difference.
    const QStringList outside = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    auto window = checker(unusualSettings());
    QSignalSpy related(window.get(), &CheckErrorDialog::relateCorrectTemplate);
    // Id and time come as strings this time; both must still be read as numbers.
    m_service.setReply("/pc/saveCorrectTemplate", savedReply("7", QString::number(kTime)));
    answerPromptWith(QStringLiteral("../../x"));
    QMetaObject::invokeMethod(window.get(), "on_saveCloudButton_clicked");
    QTRY_COMPARE_WITH_TIMEOUT(related.size(), 1, kWaitMs);
    QCOMPARE(related.at(0).at(1).toLongLong(), kTime);
    // The slashes in "../../x" become underscores, which turns the name into the single file name
    // part ".._.._x".
    QCOMPARE(QDir(cacheFolder()).entryList(QDir::Files), QStringList{"7_.._.._x.json"});
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outside);
    QCOMPARE(QDir(m_dir.filePath("user")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"correct_template"});
    // Only the file name is altered; the window keeps the template name as typed.
    QCOMPARE(window->relatedTemplateName(), QStringLiteral("../../x"));
}

void TestCheckerTemplates::updateNeedsATemplate()
{
    auto window = checker(unusualSettings());
    QMetaObject::invokeMethod(window.get(), "on_updateButton_clicked");
    QTest::qWait(200);
    QCOMPARE(m_service.requestsTo("/pc/saveCorrectTemplate").size(), 0);

    QSignalSpy related(window.get(), &CheckErrorDialog::relateCorrectTemplate);
    uploadAbc(*window);
    QTRY_COMPARE_WITH_TIMEOUT(related.size(), 1, kWaitMs);
    // Removes the upload from the list, so the one request counted below is the update.
    m_service.clearRequests();
    // A time 5 higher than the first makes it visible that the update's answer replaced the old
    // one.
    m_service.setReply("/pc/saveCorrectTemplate", savedReply(7, kTime + 5));
    QMetaObject::invokeMethod(window.get(), "on_updateButton_clicked");
    QTRY_COMPARE_WITH_TIMEOUT(related.size(), 2, kWaitMs);
    const QJsonArray sent = m_service.requestsTo("/pc/saveCorrectTemplate");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(FakeService::field(sent.at(0), "form", "templateId"), QStringLiteral("7"));
    QCOMPARE(FakeService::field(sent.at(0), "form", "templateName"), QStringLiteral("abc"));
    QCOMPARE(FakeService::field(sent.at(0), "form", "content"), window->templateText());
    QCOMPARE(related.at(1).at(1).toLongLong(), kTime + 5);
    QCOMPARE(window->relatedTemplateModifyTime(), kTime + 5);

    m_service.setReply("/pc/saveCorrectTemplate", {{"code", 403}, {"desc", "not the admin"}});
    QMetaObject::invokeMethod(window.get(), "on_updateButton_clicked");
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes, QStringList{"not the admin"}, kWaitMs);
    // A refused update keeps the time of the last successful save.
    QCOMPARE(window->relatedTemplateModifyTime(), kTime + 5);
}

void TestCheckerTemplates::changeFetchesAppliesAndRecords()
{
    CheckSettings served = CheckRules::defaultSettings();
    served.enabled[2] = true;
    served.contents[51] = QStringList{QString::fromUtf8("完")};
    const QByteArray body = QJsonDocument(CheckRules::templateJson(served)).toJson();
    m_service.addFile("/t/9.json", body);
    // Row 0 is marked as in use and row 1 is not, so picking row 1 needs a real click. Row 1 also
    // has its id and time as strings, while row 0 has numbers, and both forms must be understood.
    m_service.setReply("/pc/queryCorrectTemplates",
                       {{"code", 200},
                        {"data", QJsonArray{QJsonObject{{"templateId", 3}, {"templateName", "a"},
                                                        {"template", m_service.webUrl() + "/t/3.json"},
                                                        {"lastModifyTimeNum", 1}, {"isUse", 1}},
                                            QJsonObject{{"templateId", "9"}, {"templateName", "Nine"},
                                                        {"template", m_service.webUrl() + "/t/9.json"},
                                                        {"lastModifyTimeNum", QString::number(kTime)},
                                                        {"isUse", 0}}}}});
    auto window = checker(unusualSettings());
    QSignalSpy related(window.get(), &CheckErrorDialog::relateCorrectTemplate);
    MessageLog log;
    answerChooserWithRow(1);
    QMetaObject::invokeMethod(window.get(), "on_changeTemplateButton_clicked");
    // Compared without waiting: id, name and address are taken over before the slot returns, while
    // the template itself arrives later.
    QCOMPARE(window->relatedTemplateId(), qint64(9));
    QCOMPARE(window->relatedTemplateName(), QStringLiteral("Nine"));
    QCOMPARE(window->relatedTemplateUrl(), m_service.webUrl() + "/t/9.json");
    // The signal and the message are waited for separately, so the test does not depend on which
    // comes first.
    QTRY_COMPARE_WITH_TIMEOUT(related.size(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes, QStringList{"Change the template successfully"}, kWaitMs);

    compareSettings(window->ruleSettings(), served);
    const QString path = cacheFolder() + "/9_Nine.json";
    // The cache keeps the bytes as served, without writing the JSON anew.
    QCOMPARE(readBytes(path), body);
    QCOMPARE(related.at(0).at(0).toLongLong(), qint64(9));
    QCOMPARE(related.at(0).at(1).toLongLong(), kTime);
    QCOMPARE(QFileInfo(related.at(0).at(2).toString()).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    const QJsonArray changed = m_service.requestsTo("/pc/changeCorrectTemplate");
    QCOMPARE(changed.size(), 1);
    QCOMPARE(FakeService::field(changed.at(0), "form", "taskId"), QStringLiteral("41"));
    QCOMPARE(FakeService::field(changed.at(0), "form", "templateId"), QStringLiteral("9"));
    QCOMPARE(m_service.requestsTo("/t/9.json", "web").size(), 1);
    // The log tells the size, never the template.
    QVERIFY(log.hasLineStartingWith(QStringLiteral("ServerRequest::getCorrectTemplateData ok %1")
                                        .arg(body.size())));
    for (const QString& line : log.lines())
        QVERIFY2(!line.contains("ZeroDuration"), qPrintable(line));
}

void TestCheckerTemplates::changeWithEmptyUrlSendsNothing()
{
    m_service.setReply("/pc/queryCorrectTemplates",
                       {{"code", 200},
                        {"data", QJsonArray{QJsonObject{{"templateId", 3}, {"templateName", "a"},
                                                        {"template", ""}, {"isUse", 1}}}}});
    auto window = checker(unusualSettings());
    answerChooserWithRow(0);
    QMetaObject::invokeMethod(window.get(), "on_changeTemplateButton_clicked");
    QTest::qWait(300);
    QCOMPARE(m_service.requestsTo("/pc/changeCorrectTemplate").size(), 0);
    QCOMPARE(m_service.requests("web").size(), 0);
    // Confirming a row without an address leaves the window without a template, the same as never
    // having chosen one.
    QCOMPARE(window->relatedTemplateId(), qint64(-1));
    QCOMPARE(m_boxes, QStringList());

    // Second case in the same window: leaving the chooser must not send anything either.
    m_onDialog = [](QDialog* dialog) { dialog->reject(); };
    QMetaObject::invokeMethod(window.get(), "on_changeTemplateButton_clicked");
    QTest::qWait(200);
    QCOMPARE(m_service.requestsTo("/pc/changeCorrectTemplate").size(), 0);
}

void TestCheckerTemplates::failedChangeShowsTheMessage()
{
    m_service.setReply("/pc/queryCorrectTemplates",
                       {{"code", 200},
                        {"data", QJsonArray{QJsonObject{{"templateId", 3}, {"templateName", "a"},
                                                        {"template", m_service.webUrl() + "/none"},
                                                        {"isUse", 1}}}}});
    // The list can be read, but recording the choice is refused; the user must see the service's
    // own text.
    m_service.setReply("/pc/changeCorrectTemplate", {{"code", 500}, {"desc", "task closed"}});
    auto window = checker(unusualSettings());
    answerChooserWithRow(0);
    QMetaObject::invokeMethod(window.get(), "on_changeTemplateButton_clicked");
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes, QStringList{"task closed"}, kWaitMs);
}

void TestCheckerTemplates::untrustedFetchKeepsTheCache_data()
{
    // A path starting with '/' is put behind the service's web address, anything else is used as
    // it stands. `rule` tells the service how to answer; when empty, nothing is set for that path.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("rule");
    QTest::newRow("html page") << "/t/html" << QJsonObject();
    QTest::newRow("cut off") << "/t/cut" << QJsonObject{{"raw_body", R"({"ZeroDuration":{"ena)"}};
    QTest::newRow("array") << "/t/array" << QJsonObject{{"raw_body", R"([{"ZeroDuration":{}}])"}};
    // The body "{}" is a valid object, so the 404 status alone must be enough to refuse it.
    QTest::newRow("not found") << "/t/404" << QJsonObject{{"http_status", 404}, {"raw_body", "{}"}};
    QTest::newRow("not http") << "file:///etc/hostname" << QJsonObject();
}

void TestCheckerTemplates::untrustedFetchKeepsTheCache()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, rule);
    CheckSettings good = CheckRules::defaultSettings();
    good.enabled[5] = true;
    const QByteArray goodBody = QJsonDocument(CheckRules::templateJson(good)).toJson();
    m_service.addFile("/t/good.json", goodBody);
    auto window = checker(unusualSettings());
    QSignalSpy related(window.get(), &CheckErrorDialog::relateCorrectTemplate);
    // The first fetch succeeds and leaves a good cache file, which the second one must not damage.
    window->setCorrectTemplate(12, kTime, m_service.webUrl() + "/t/good.json");
    window->fetchCorrectTemplate();
    QTRY_COMPARE_WITH_TIMEOUT(related.size(), 1, kWaitMs);
    const QString cache = related.at(0).at(2).toString();
    QCOMPARE(readBytes(cache), goodBody);

    if (!rule.isEmpty())
        m_service.setReply(path, rule, "web");
    const QString url = path.startsWith('/') ? m_service.webUrl() + path : path;
    // Same id with a newer time, so the failing fetch concerns the same template as the good one.
    window->setCorrectTemplate(12, kTime + 1, url);
    window->fetchCorrectTemplate();
    // Only an address on the service leaves a request to wait for.
    if (path.startsWith('/'))
        QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo(path, "web").size(), 1, kWaitMs);
    QTest::qWait(200);
    QCOMPARE(related.size(), 1);
    QCOMPARE(readBytes(cache), goodBody);
    // The rules of the first fetch stay in force too, not just its file.
    compareSettings(window->ruleSettings(), good);
}

void TestCheckerTemplates::cachedTemplateLoads()
{
    CheckSettings cached = CheckRules::defaultSettings();
    cached.enabled[7] = true;
    const QString path = m_dir.filePath("cached.json");
    QVERIFY(writeBytes(path, QJsonDocument(CheckRules::templateJson(cached)).toJson()));
    auto window = checker(unusualSettings());
    // A missing cache file still sets the id, but the window's rules stay as they were.
    window->loadRelatedTemplate(15, m_dir.filePath("missing.json"));
    QCOMPARE(window->relatedTemplateId(), qint64(15));
    compareSettings(window->ruleSettings(), unusualSettings());
    window->loadRelatedTemplate(16, path);
    QCOMPARE(window->relatedTemplateId(), qint64(16));
    compareSettings(window->ruleSettings(), cached);
}

void TestCheckerTemplates::lateAnswersAfterTheWindowAreDropped()
{
    // Both answers are held back for 300 ms, which leaves time to destroy the window while they
    // are pending.
    m_service.setReply("/pc/saveCorrectTemplate", {{"code", 500}, {"desc", "late"}, {"hang_ms", 300}});
    m_service.setReply("/t/slow", {{"raw_body", "{}"}, {"hang_ms", 300}}, "web");
    auto window = checker(unusualSettings());
    answerPromptWith(QStringLiteral("abc"));
    QMetaObject::invokeMethod(window.get(), "on_saveCloudButton_clicked");
    window->setCorrectTemplate(12, kTime, m_service.webUrl() + "/t/slow");
    window->fetchCorrectTemplate();
    // Both requests must have reached the service before the window goes; otherwise there might be
    // no late answer to drop.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requests().size(), 2, kWaitMs);
    window.reset();
    // Longer than the 300 ms delay, so both answers fall due while the event loop runs. A callback
    // still acting for the window would show "late" or create the cache folder.
    QTest::qWait(800);
    QCOMPARE(m_boxes, QStringList());
    QVERIFY(!QFileInfo::exists(cacheFolder()));
}

QTEST_MAIN(TestCheckerTemplates)
#include "tst_checkertemplates.moc"
