// Machine translation on the edit page: one line and a batch with their quota booking, the word
// look-up and the submission of a task part, against the loopback stand-in service. Every box
// goes through a recording host or the recording box handler.

#include "Frames/cloud/translatebatchdialog.h"
#include "Frames/cloud/translationpropertydialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "Frames/linedialogs/lookupworddialog.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "tests/support/fakeservice.h"
#include "tests/support/standinsession.h"
#include "tests/support/editpagetesthost.h"
#include "tests/support/namedchild.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUndoStack>
#include <QtTest>

namespace {

using GS = GlobalSettings;
using Dialog = EditPageHost::Dialog;

// Upper limit for the polling checks, which go on as soon as their condition holds, so only a
// failing test spends the full ten seconds. It lies above the 2000 ms server wait limit that some
// tests set on the page.
constexpr int kWaitMs = 10000;

// Runs like the real dialog but without showing it: exec waits for the batches to finish.
class HeadlessBatchDialog : public TranslateBatchDialog {
public:
    using TranslateBatchDialog::TranslateBatchDialog;
    // Blocks in a local event loop until the dialog emits finished, then returns the code the
    // dialog was closed with. Because of this a batch call on the page comes back only after its
    // work has ended. A dialog that had finished before this call would leave the loop waiting
    // forever.
    int exec() override
    {
        ++execs;
        QEventLoop loop;
        connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        loop.exec();
        return result();
    }
    // Static because the host builds the dialog for the page and the test holds no pointer to it.
    // init() sets it back to 0, so a count belongs to one test.
    static int execs;
};
int HeadlessBatchDialog::execs = 0;

// Replaces the language choice of a user: exec fills in a prepared language and returns a prepared
// result without opening a window.
class LanguageDialog : public TranslationPropertyDialog {
public:
    LanguageDialog(int result, int translation, QWidget* parent)
        : TranslationPropertyDialog(parent), m_result(result), m_translation(translation)
    {
    }
    // The language is written to the dialog whatever the result is. A cancelled dialog with 16
    // chosen therefore still carries 16, and the test notices if the page takes it over without
    // looking at the result.
    int exec() override
    {
        TranslationProperty pair = translationProperty();
        pair.originalLanguage = 0;
        pair.translationLanguage = m_translation;
        setTranslationProperty(pair);
        return m_result;
    }

private:
    int m_result;
    int m_translation;
};

// Takes the page's requests for boxes and dialogs, notes their texts and answers from a queue, so
// no test waits for a user. Toasts and message boxes share one list, which lets a test compare
// their order as well as their texts.
class RecordingHost : public EditPageHost {
public:
    // Notes the text and the button captions, then takes the next queued answer. Answers are used
    // up in the order of the boxes: with 1 and 0 queued, the first box gets 1 and the second 0. An
    // empty queue gives -1, which stands for a box closed without a choice.
    int messageBox(const Common::MessageBoxRequest& request) override
    {
        boxes << request.text;
        QStringList texts;
        for (const Common::MessageBoxButton& button : request.buttons)
            texts << button.text;
        // One entry per message box, such as "Ok|Go to task detail". Toasts add to boxes but not
        // here, so the two lists share their indexes only as long as no toast came before.
        buttons << texts.join('|');
        return answers.isEmpty() ? -1 : answers.takeFirst();
    }
    QStringList chooseFiles(const Common::FileChooserRequest&) override { return {}; }
    void toast(QWidget*, const QString& text, const QSize&, int) override { boxes << text; }
    // Only the language dialog is replaced; other kinds are still built by the base class.
    QWidget* createDialog(Dialog dialog, QWidget* parent) override
    {
        if (dialog == Dialog::TranslationProperty)
            return new LanguageDialog(languageResult, languageChosen, parent);
        return EditPageHost::createDialog(dialog, parent);
    }
    TranslateBatchDialog* createTranslateBatchDialog(SubtitleTableView* view, qint64 taskId,
                                                     CommonCommandCallBack* callback,
                                                     QWidget* parent) override
    {
        return new HeadlessBatchDialog(view, taskId, callback, parent);
    }

    QStringList boxes;
    QStringList buttons;
    QList<int> answers;
    // Defaults to a cancelled dialog without a language, so a test that expects the language
    // question has to set both values.
    int languageResult = QDialog::Rejected;
    int languageChosen = -1;
};

} // namespace

class TestEditPageTranslate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void preconditions_data();
    void preconditions();
    void oneLineBooksTheTagFreeLength();
    void emptyOriginalBooksNothing();
    void refusedConfirmationBooksNothing();
    void missingTargetLanguageIsAskedFor_data();
    void missingTargetLanguageIsAskedFor();
    void quotaFailures_data();
    void quotaFailures();
    void translationFailures_data();
    void translationFailures();
    void answerWithoutTextKeepsTheTranslation_data();
    void answerWithoutTextKeepsTheTranslation();
    void batchWithNothingToTranslate();
    void batchFillsOnlyUntranslatedLines();
    void wordLookup();
    void submissionRoles_data();
    void submissionRoles();
    void submission_data();
    void submission();
    void failedPushEndsTheSubmission_data();
    void failedPushEndsTheSubmission();

private:
    void loadLines(const QList<SubCtx::SubtitleDialog>& lines, int partCount = 1);
    // The open document becomes the recorded project of cloud task 77, member 8.
    void openAsTask();
    void loggedInWithLanguages();
    QJsonArray requests(const QString& path) { return m_service.requestsTo(path); }

    FakeService m_service;
    RecordingHost m_host;
    SubtitleEditPage* m_page = nullptr;
    QTemporaryDir m_dir;
    // Texts of the boxes that go through the common handlers and not through the host, such as the
    // confirmation before a translation and the notice that a batch is complete. A test must look
    // in the right one of the two lists.
    QStringList m_handlerBoxes;
    int m_handlerAnswer = -1;
};

// The handlers capture this and stay installed for all tests, so their results go into members
// that init() clears. The service is started before the API is pointed at it; if the start fails,
// QVERIFY leaves the function and Qt Test runs none of the test functions.
void TestEditPageTranslate::initTestCase()
{
    GS::instance()->init();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_handlerBoxes << request.text;
        return m_handlerAnswer;
    });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest& request) {
        m_handlerBoxes << request.caption;
        return QStringList();
    });
    QVERIFY(m_service.start());
    useStandInApi(m_service);
    // Points the user data path at a temporary directory, which QTemporaryDir removes when the
    // test object is destroyed.
    GS::instance()->setValue(GS::UserDataPath, m_dir.path());
}

// Resets what outlives a single test: the settings singleton, the service's requests and replies,
// the handler's list and the static counter. Without this a request or a login from one test would
// count in the next.
void TestEditPageTranslate::init()
{
    GS* settings = GS::instance();
    settings->setLoggedOut();
    settings->translationProperty = TranslationProperty();
    // Switches the confirmation off. With it on, the default handler answer of -1 would end a
    // translation before its booking, as refusedConfirmationBooksNothing() shows.
    settings->setValue(GS::ConfirmWhenAITrans, QStringLiteral("0"));
    m_service.clearRequests();
    m_service.clearReplies();
    m_handlerBoxes.clear();
    m_handlerAnswer = -1;
    HeadlessBatchDialog::execs = 0;
    m_host = RecordingHost();
    m_page = new SubtitleEditPage;
    // The page gets the address of a member, which stays valid until after cleanup() has deleted
    // the page.
    m_page->setHost(&m_host);
}

// Also runs after a failed check, which leaves its test function early, so the page is deleted
// here and not at the end of the tests.
void TestEditPageTranslate::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

// Builds a document by hand and fills both the project data and the table with it. All lines go
// into the primary part, which counts as the first one; further parts are empty and only have an
// id. With partCount 2 the loop runs once, giving the ids 900 and 901.
void TestEditPageTranslate::loadLines(const QList<SubCtx::SubtitleDialog>& lines, int partCount)
{
    SubCtx::SubtitleData document;
    document.primaryPart.id = QStringLiteral("900");
    document.languages = TranslationProperty{0, 16, true, false};
    document.primaryPart.dialogs = lines;
    for (int i = 1; i < partCount; ++i) {
        SubCtx::SubtitlePart part;
        part.id = QString::number(900 + i);
        document.parts << part;
    }
    m_page->projectData().loadParts(document, QString());
    m_page->projectData().setCurrentPartIndex(0);
    child<SubtitleTableView>(m_page, "subtitleTable")->loadSubtitleData(document);
    m_page->setCurrentFile(m_dir.filePath(QStringLiteral("lines.srt")));
    // The one-line tests translate the selected line and then check row 0, so that row is selected
    // here.
    child<SubtitleTableView>(m_page, "subtitleTable")->selectRow(0);
}

// Gives the page a stored project and the matching task fields. Both callers load their lines
// first. The project state is invalidated after the fields are set, so that the page does not go
// on with what it worked out before.
void TestEditPageTranslate::openAsTask()
{
    LocalStorage::TaskProjectItem task;
    task.name = QStringLiteral("task");
    task.taskId = 77;
    m_page->projectData().localProjectId = GS::instance()->localStorage()->addTaskProject(task);
    m_page->projectData().taskId = 77;
    m_page->projectData().taskMemberId = 8;
    m_page->projectData().isShowSubmit = true;
    m_page->invalidateProjectState();
    // Shorter than the 8000 ms for which the "never answered" rows hold back a reply, so those
    // rows end through the page's own limit.
    m_page->setServerWaitLimit(2000);
}

// Languages 0 and 16 reach the service as "en" and "cn", as oneLineBooksTheTagFreeLength() checks.
void TestEditPageTranslate::loggedInWithLanguages()
{
    GS::instance()->setLoggedIn();
    GS::instance()->translationProperty.originalLanguage = 0;
    GS::instance()->translationProperty.translationLanguage = 16;
}

// Each row breaks a single condition and keeps the other two, so the message shows which check
// stopped the page. The same three cases run for one line and for the batch, six rows in all.
void TestEditPageTranslate::preconditions_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("editRole");
    QTest::addColumn<QString>("message");
    const QString noFile = "Please load subtitle files before using 'Machine Translation'!";
    for (bool batch : {false, true}) {
        const QByteArray kind = batch ? "batch: " : "line: ";
        QTest::newRow(kind + "no subtitle") << batch << false << true << 1 << noFile;
        QTest::newRow(kind + "no login") << batch << true << false << 1 << "Please login!";
        QTest::newRow(kind + "read-only task")
            << batch << true << true << 2 << "The current content is not editable!";
    }
}

void TestEditPageTranslate::preconditions()
{
    QFETCH(bool, batch);
    QFETCH(bool, loaded);
    QFETCH(bool, loggedIn);
    QFETCH(int, editRole);
    QFETCH(QString, message);
    if (loaded)
        loadLines({textLine("sea", "")});
    loggedInWithLanguages();
    if (!loggedIn)
        GS::instance()->setLoggedOut();
    // Role 1 may edit and role 2 may not. The role is set after loading, and the state is
    // invalidated before the slot is called so that the new role counts.
    m_page->projectData().localProjectId = 4242;
    m_page->projectData().editRole = editRole;
    m_page->invalidateProjectState();
    batch ? m_page->onMachineTransBatch() : m_page->onMachineTrans();
    QCOMPARE(m_host.boxes, QStringList{message});
    // Runs the event loop for a moment, so that a request sent by mistake could still arrive
    // before the count is taken.
    QTest::qWait(50);
    QCOMPARE(requests("/pc/transConsume").size(), 0);
}

// Follows one line from booking to translation. The formatting tags are left out of both the
// booked length and the sent text: "Hello sea" has 5 + 1 + 3 = 9 characters. The serial number
// from the booking has to come back in the translation request.
void TestEditPageTranslate::oneLineBooksTheTagFreeLength()
{
    loggedInWithLanguages();
    loadLines({textLine("{\\i1}Hello{\\i0} sea", "old")});
    m_page->projectData().taskId = 55;
    m_service.setReply("/pc/transConsume", {{"code", 200}, {"data", "SN-1"}});
    m_service.setReply("/pc/translate", {{"code", 200}, {"data", QJsonObject{{"txt", "你好海"}}}});
    m_page->onMachineTrans();
    QTRY_COMPARE_WITH_TIMEOUT(child<SubtitleTableView>(m_page, "subtitleTable")->subtitleModel()->dialogAt(0).ext.translation,
                              QStringLiteral("你好海"), kWaitMs);
    QVERIFY2(m_host.boxes.isEmpty(), qPrintable(m_host.boxes.join('|')));
    // Replacing "old" is a single undo step.
    QCOMPARE(m_page->undoStack()->count(), 1);
    const QJsonValue consume = requests("/pc/transConsume").first();
    // A single line is booked as type 201, a batch as type 200.
    QCOMPARE(FakeService::field(consume, "form", "consumeType"), QStringLiteral("201"));
    QCOMPARE(FakeService::field(consume, "form", "quantity"), QStringLiteral("9"));
    QCOMPARE(FakeService::field(consume, "form", "taskId"), QStringLiteral("55"));
    const QJsonValue translate = requests("/pc/translate").first();
    QCOMPARE(FakeService::field(translate, "form", "txt"), QStringLiteral("Hello sea"));
    QCOMPARE(FakeService::field(translate, "form", "serialNo"), QStringLiteral("SN-1"));
    QCOMPARE(FakeService::field(translate, "form", "from"), QStringLiteral("en"));
    QCOMPARE(FakeService::field(translate, "form", "to"), QStringLiteral("cn"));
}

// The page stops with a message before it books anything, even though the line has a translation.
void TestEditPageTranslate::emptyOriginalBooksNothing()
{
    loggedInWithLanguages();
    loadLines({textLine("", "kept")});
    m_page->onMachineTrans();
    QCOMPARE(m_host.boxes, QStringList{"The original text is empty!"});
    QTest::qWait(50);
    QCOMPARE(requests("/pc/transConsume").size(), 0);
}

void TestEditPageTranslate::refusedConfirmationBooksNothing()
{
    loggedInWithLanguages();
    loadLines({textLine("sea", "")});
    GS::instance()->setValue(GS::ConfirmWhenAITrans, QStringLiteral("1"));
    // The confirmation goes through the common handler, so the answer is set there and not in the
    // host's queue.
    m_handlerAnswer = -1; // closed without a choice
    m_page->onMachineTrans();
    QCOMPARE(m_handlerBoxes.size(), 1);
    // The question names the amount to be booked, 3 for "sea".
    QVERIFY(m_handlerBoxes.first().contains(QLatin1String("3")));
    QTest::qWait(50);
    QCOMPARE(requests("/pc/transConsume").size(), 0);
}

void TestEditPageTranslate::missingTargetLanguageIsAskedFor_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("accepted with a language") << int(QDialog::Accepted) << 16 << true;
    QTest::newRow("accepted without one") << int(QDialog::Accepted) << -1 << false;
    // A language is chosen here as well, so only the rejected result can stop the page.
    QTest::newRow("cancelled") << int(QDialog::Rejected) << 16 << false;
}

void TestEditPageTranslate::missingTargetLanguageIsAskedFor()
{
    QFETCH(int, result);
    QFETCH(int, chosen);
    QFETCH(bool, goesOn);
    loggedInWithLanguages();
    // Has to follow loggedInWithLanguages(), which sets the target to 16.
    GS::instance()->translationProperty.translationLanguage = -1;
    loadLines({textLine("sea", "")});
    m_host.languageResult = result;
    m_host.languageChosen = chosen;
    // Refusing the booking ends the run at a known point: the request shows that the page went on,
    // and no translation reply is needed.
    m_service.setReply("/pc/transConsume", {{"code", 500}, {"desc", "stop here"}});
    m_page->onMachineTrans();
    // Only the first box is compared, because the refused booking adds a second one in the row
    // that goes on.
    QCOMPARE(m_host.boxes.value(0), QStringLiteral("The target language is unspecified, please specify!"));
    QCOMPARE(GS::instance()->translationProperty.translationLanguage, goesOn ? 16 : -1);
    // Counted without polling, so the booking has to be over when onMachineTrans() returns.
    QCOMPARE(requests("/pc/transConsume").size(), goesOn ? 1 : 0);
}

// The rows fix where the shown reason comes from. Codes -4 and -5 have texts of their own, and -5
// puts the needed 3 characters and the 12 from the reply into its message. Other codes show the
// service's reason, also when it stands in desc alone, and a general network text when there is
// none.
void TestEditPageTranslate::quotaFailures_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("account disabled") << QJsonObject{{"code", -4}, {"desc", "disabled"}}
                                      << QStringList{"Your account has been disabled and cannot be used"};
    QTest::newRow("quota too small")
        << QJsonObject{{"code", -5}, {"desc", "12"}, {"data", "12"}}
        << QStringList{"The current content needs to consume 3 character quota, but the account "
                       "quota is 12 character quota. The quota is insufficient. Please go to the "
                       "recharge center to recharge."};
    QTest::newRow("other refusal") << QJsonObject{{"code", 500}, {"desc", "busy"}, {"data", "busy"}} << QStringList{"busy"};
    QTest::newRow("refusal with its reason in desc only")
        << QJsonObject{{"code", 500}, {"desc", "busy"}} << QStringList{"busy"};
    QTest::newRow("refusal without a reason")
        << QJsonObject{{"code", 500}, {"data", ""}}
        << QStringList{"Network abnormal, please try again later"};
    // An empty list means that the host is asked for no box at all when the wait runs out.
    QTest::newRow("never answered") << QJsonObject{{"hang_ms", 8000}} << QStringList();
}

// A failed booking must end the whole action: one booking request, no translation request and
// nothing on the undo stack.
void TestEditPageTranslate::quotaFailures()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QStringList, boxes);
    loggedInWithLanguages();
    loadLines({textLine("sea", "")});
    m_page->setServerWaitLimit(2000);
    m_service.setReply("/pc/transConsume", rule);
    m_page->onMachineTrans();
    QCOMPARE(m_host.boxes, boxes);
    QCOMPARE(requests("/pc/transConsume").size(), 1);
    QCOMPARE(requests("/pc/translate").size(), 0);
    QCOMPARE(m_page->undoStack()->count(), 0);
}

void TestEditPageTranslate::translationFailures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown"); // empty: the page says nothing
    QTest::newRow("402") << 402 << "refused";
    QTest::newRow("403") << 403 << "refused";
    QTest::newRow("405") << 405 << "refused";
    // The request layer shows the service's text of a 404 itself.
    QTest::newRow("404") << 404 << "";
    // For this code the page shows its own text and not the "refused" from the reply, unlike 402,
    // 403 and 405.
    QTest::newRow("500") << 500 << "The translation service returned no text.";
}

void TestEditPageTranslate::translationFailures()
{
    QFETCH(int, code);
    QFETCH(QString, shown);
    loggedInWithLanguages();
    loadLines({textLine("sea", "kept")});
    // The booking succeeds, so whatever is shown comes from the translation request.
    m_service.setReply("/pc/transConsume", {{"code", 200}, {"data", "SN"}});
    m_service.setReply("/pc/translate", {{"code", code}, {"desc", "refused"}});
    m_page->onMachineTrans();
    QTRY_COMPARE_WITH_TIMEOUT(requests("/pc/translate").size(), 1, kWaitMs);
    if (!shown.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(m_host.boxes, QStringList{shown}, kWaitMs);
    // Gives a second box time to turn up. For 404 this wait is the main check, as there is no box
    // to poll for.
    QTest::qWait(100);
    QCOMPARE(m_host.boxes.size(), shown.isEmpty() ? 0 : 1);
    QCOMPARE(child<SubtitleTableView>(m_page, "subtitleTable")->subtitleModel()->dialogAt(0).ext.translation, QStringLiteral("kept"));
}

// Covers replies that report success but carry no usable text, and replies that fail below the
// JSON level. All of them lead to the same message.
void TestEditPageTranslate::answerWithoutTextKeepsTheTranslation_data()
{
    const QString said = QStringLiteral("The translation service returned no text.");
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QStringList>("boxes");
    // Wraps the given data in a reply with code 200, so these rows differ in their data alone.
    const auto success = [](const QJsonValue& data) {
        return QJsonObject{{"code", 200}, {"data", data}};
    };
    QTest::newRow("no text") << success(QJsonObject()) << QStringList{said};
    QTest::newRow("empty text") << success(QJsonObject{{"txt", ""}}) << QStringList{said};
    QTest::newRow("null text") << success(QJsonObject{{"txt", QJsonValue::Null}}) << QStringList{said};
    QTest::newRow("null data") << success(QJsonValue::Null) << QStringList{said};
    QTest::newRow("a list") << success(QJsonArray{"海"}) << QStringList{said};
    QTest::newRow("a number") << success(7) << QStringList{said};
    QTest::newRow("HTTP 500") << QJsonObject{{"http_status", 500}, {"raw_body", "oops"}}
                              << QStringList{said};
    QTest::newRow("closed connection") << QJsonObject{{"close", true}} << QStringList{said};
    QTest::newRow("not JSON") << QJsonObject{{"raw_body", "<html>busy</html>"}}
                              << QStringList{said};
}

void TestEditPageTranslate::answerWithoutTextKeepsTheTranslation()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QStringList, boxes);
    loggedInWithLanguages();
    loadLines({textLine("sea", "kept")});
    m_service.setReply("/pc/transConsume", {{"code", 200}, {"data", "SN"}});
    m_service.setReply("/pc/translate", rule);
    m_page->onMachineTrans();
    // Accepts more than one request, so a repeat after a closed connection does not fail the row.
    QTRY_VERIFY_WITH_TIMEOUT(requests("/pc/translate").size() >= 1, kWaitMs);
    if (!boxes.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(m_host.boxes, boxes, kWaitMs);
    QTest::qWait(200);
    QCOMPARE(m_host.boxes, boxes);
    QCOMPARE(child<SubtitleTableView>(m_page, "subtitleTable")->subtitleModel()->dialogAt(0).ext.translation,
             QStringLiteral("kept"));
    // An empty undo stack shows that the old translation was never touched, and not that it was
    // overwritten and put back.
    QCOMPARE(m_page->undoStack()->count(), 0);
}

// Both lines already have a translation, so the page must stop before it builds a batch dialog or
// books quota.
void TestEditPageTranslate::batchWithNothingToTranslate()
{
    loggedInWithLanguages();
    loadLines({textLine("sea", "海"), textLine("sky", "天")});
    m_page->onMultiLineTranslate();
    QCOMPARE(m_host.boxes, QStringList{"Please clear the translation before translating!"});
    QCOMPARE(HeadlessBatchDialog::execs, 0);
    QCOMPARE(requests("/pc/transConsume").size(), 0);
}

// Twelve lines: the first batch of ten has an empty and a placeholder translation, the second
// two are done.
void TestEditPageTranslate::batchFillsOnlyUntranslatedLines()
{
    loggedInWithLanguages();
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < 12; ++i)
        lines << textLine(QStringLiteral("o%1").arg(i), i == 3 ? QString() : QStringLiteral("t%1").arg(i));
    // Tests the cleaning of the text as well: the tag goes, and the two line breaks with the blank
    // line between them shrink to one, leaving "two\nlines".
    lines[4].ext.original = QStringLiteral("{\\b1}two\r\n\r\nlines");
    // This placeholder counts as untranslated, so row 7 is to be filled like the empty row 3.
    lines[7].ext.translation = QStringLiteral("字幕");
    loadLines(lines);
    m_service.setReply("/pc/transConsume", {{"code", 200}, {"data", "SN-B"}});
    QStringList reply;
    // Eleven reply lines for ten rows, because row 4 sends two lines. Rows 0 to 3 match m0 to m3,
    // row 4 takes m4 and m5, and from row 5 on the index is one higher: row 7 gets m8 and row 9
    // gets m10.
    for (int i = 0; i < 11; ++i)
        reply << QStringLiteral("m%1").arg(i);
    m_service.setReply("/pc/translate", {{"code", 200}, {"data", QJsonObject{{"txt", reply.join('\n')}}}});

    // Returns after the headless dialog has finished, so the checks below need no polling.
    m_page->onMachineTransBatch();

    QCOMPARE(HeadlessBatchDialog::execs, 1);
    const QJsonValue consume = requests("/pc/transConsume").first();
    QCOMPARE(FakeService::field(consume, "form", "consumeType"), QStringLiteral("200"));
    // o0..o9 without o4 (18 characters) plus "two\nlines" (9).
    QCOMPARE(FakeService::field(consume, "form", "quantity"), QStringLiteral("27"));
    // The second batch, o10 and o11, has nothing to fill and sends no request.
    QCOMPARE(requests("/pc/translate").size(), 1);
    QCOMPARE(FakeService::field(requests("/pc/translate").first(), "form", "serialNo"),
             QStringLiteral("SN-B"));
    SubtitleModelBase* model = child<SubtitleTableView>(m_page, "subtitleTable")->subtitleModel();
    QCOMPARE(model->dialogAt(3).ext.translation, QStringLiteral("m3"));
    QCOMPARE(model->dialogAt(2).ext.translation, QStringLiteral("t2"));
    QCOMPARE(model->dialogAt(5).ext.translation, QStringLiteral("t5"));
    // Row 4 took two reply lines, so row 7 has the ninth.
    QCOMPARE(model->dialogAt(7).ext.translation, QStringLiteral("m8"));
    // Matches the two rows that were filled, 3 and 7.
    QCOMPARE(m_page->undoStack()->count(), 2);
    QCOMPARE(m_handlerBoxes, QStringList{"Translate completed!"});
}

// Walks through the refusals in the order in which the page checks them: login, target language,
// selection. Each step removes one obstacle. The host's list keeps growing, so last() is the
// newest message, and a size of 3 after the fourth click means that this click was not refused.
void TestEditPageTranslate::wordLookup()
{
    m_page->on_queryWordsButton_clicked();
    QCOMPARE(m_host.boxes, QStringList{"You should log in first. Log in?"});
    loggedInWithLanguages();
    GS::instance()->translationProperty.translationLanguage = -1;
    m_page->on_queryWordsButton_clicked();
    QCOMPARE(m_host.boxes.last(), QStringLiteral("Word loop up not supported in no translation subtitle!"));
    GS::instance()->translationProperty.translationLanguage = 16;
    m_page->on_queryWordsButton_clicked();
    QCOMPARE(m_host.boxes.last(), QStringLiteral("Please select texts!"));

    child<QPlainTextEdit>(m_page, "upDialogEdit")->setPlainText(QStringLiteral("the harbour"));
    QTextCursor cursor = child<QPlainTextEdit>(m_page, "upDialogEdit")->textCursor();
    // Selects "harbour", which covers positions 4 to 10; the end position 11 lies behind the last
    // letter. textCursor() returns a copy, so the selection takes effect only with
    // setTextCursor().
    cursor.setPosition(4);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    child<QPlainTextEdit>(m_page, "upDialogEdit")->setTextCursor(cursor);
    m_page->show();
    m_page->on_queryWordsButton_clicked();
    QCOMPARE(m_host.boxes.size(), 3);
    // The dialog is still visible after the slot has returned, so it must be opened without
    // blocking and as a descendant of the page.
    auto* dialog = m_page->findChild<LookupWordDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(requests("/pc/seekWord").size(), 1, kWaitMs);
}

// Roles 2 and 3 are turned away with a message of their own; only role 1 gets as far as the
// question.
void TestEditPageTranslate::submissionRoles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("no permission") << 2 << QStringList{"Your account does not have permission to edit this task."};
    QTest::newRow("not a participant")
        << 3 << QStringList{"You are no longer a participant in this task and cannot submit your work."};
    QTest::newRow("answered no") << 1 << QStringList{"Are you sure to submit the part?"};
}

void TestEditPageTranslate::submissionRoles()
{
    QFETCH(int, role);
    QFETCH(QStringList, boxes);
    m_page->on_completeTransButton_clicked();
    QVERIFY2(m_host.boxes.isEmpty(), "nothing without a login");
    loggedInWithLanguages();
    loadLines({textLine("sea", "")});
    m_page->projectData().editRole = role;
    // Answers the question of role 1 with no, which must leave the role as it is and send nothing.
    m_host.answers << 0;
    m_page->on_completeTransButton_clicked();
    QCOMPARE(m_host.boxes, boxes);
    QTest::qWait(50);
    QCOMPARE(requests("/pc/submitTask").size(), 0);
    QCOMPARE(m_page->projectData().editRole, role);
}

// The part id shows which part is submitted: 900, the current one, when nothing is modified, and
// 901 when only the other part is. A final answer of 1 picks the second button of the success box,
// "Go to task detail".
void TestEditPageTranslate::submission_data()
{
    QTest::addColumn<bool>("modifiedOther");
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<int>("finalAnswer");
    QTest::addColumn<QString>("partId");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("navigates");
    const QJsonObject ok{{"code", 200}};
    QTest::newRow("unmodified: current part") << false << ok << 0 << "900" << true << false;
    QTest::newRow("to the task detail") << false << ok << 1 << "900" << true << true;
    QTest::newRow("other part modified") << true << ok << 0 << "901" << true << false;
    QTest::newRow("refused") << false << QJsonObject{{"code", 500}, {"desc", "no"}} << 0 << "900"
                             << false << false;
    QTest::newRow("never answered") << false << QJsonObject{{"hang_ms", 8000}} << 0 << "900"
                                    << false << false;
}

void TestEditPageTranslate::submission()
{
    QFETCH(bool, modifiedOther);
    QFETCH(QJsonObject, rule);
    QFETCH(int, finalAnswer);
    QFETCH(QString, partId);
    QFETCH(bool, succeeds);
    QFETCH(bool, navigates);
    loggedInWithLanguages();
    loadLines({textLine("sea", "")}, 2);
    openAsTask();
    if (modifiedOther) {
        // Index 1 is the part that loadLines() gave the id 901.
        m_page->projectData().markPartModified(1);
        m_page->setModified(true, false);
    }
    m_service.setReply("/pc/submitTask", rule);
    // The spies have to exist before the click, or signals sent during it would be missed.
    QSignalSpy navigated(m_page, &SubtitleEditPage::navigate);
    QSignalSpy switched(m_page, &SubtitleEditPage::switchTab);
    // The first answer confirms the submission, the second goes to the box with the result.
    m_host.answers << 1 << finalAnswer;

    m_page->on_completeTransButton_clicked();

    const QString last = succeeds ? QStringLiteral("The part has been submit successfully!")
                                  : QStringLiteral("Submit failed!");
    // Index 0 holds the confirmation. value() gives an empty string while the second box is still
    // to come, so polling does not read past the end of the list.
    QTRY_COMPARE_WITH_TIMEOUT(m_host.boxes.value(1), last, kWaitMs);
    const QJsonValue sent = requests("/pc/submitTask").first();
    QCOMPARE(FakeService::field(sent, "form", "taskId"), QStringLiteral("77"));
    QCOMPARE(FakeService::field(sent, "form", "taskMemberId"), QStringLiteral("8"));
    QCOMPARE(FakeService::field(sent, "form", "partId"), partId);
    // After a success the part becomes read-only and can no longer be submitted; after a failure
    // both values stay, so the user can try again.
    QCOMPARE(m_page->projectData().editRole, succeeds ? 2 : 1);
    QCOMPARE(m_page->projectData().isShowSubmit, !succeeds);
    if (succeeds)
        QCOMPARE(m_host.buttons.value(1), QStringLiteral("Ok|Go to task detail"));
    QCOMPARE(navigated.size(), navigates ? 1 : 0);
    QCOMPARE(switched.size(), navigates ? 1 : 0);
    // The waiting box is a real child of the page and not one recorded by the host. It must exist
    // and be hidden again, whatever the outcome.
    auto* waiting = m_page->findChild<QMessageBox*>();
    QVERIFY(waiting && !waiting->isVisible());
    QTest::qWait(succeeds ? 50 : 700); // a late answer changes nothing more
    QCOMPARE(m_host.boxes.size(), 2);
}

// Each row ends with the same failure box. What comes before it depends on whether the service
// refused or could not be reached in time.
void TestEditPageTranslate::failedPushEndsTheSubmission_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QStringList>("boxes");
    const QString failed = QStringLiteral("Submit failed!");
    const QString network = QStringLiteral(
        "Sorry, the current network connection is abnormal! If you click ok, we will continue to "
        "try to synchronize with the server and inform you that the synchronization is successful "
        "when the network recovers.");
    // The service's reason comes first, as a toast.
    QTest::newRow("refused") << QJsonObject{{"code", 500}, {"desc", "no"}}
                             << QStringList{QStringLiteral("Push subtitles failed: no"), failed};
    QTest::newRow("connection dropped") << QJsonObject{{"close", true}}
                                        << QStringList{network, failed};
    QTest::newRow("never answered") << QJsonObject{{"hang_ms", 8000}}
                                    << QStringList{network, failed};
}

// A modified part has to be pushed before the task is submitted. When the push fails, no
// submission may follow, and the role and the submit state must stay as they were.
void TestEditPageTranslate::failedPushEndsTheSubmission()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QStringList, boxes);
    loggedInWithLanguages();
    loadLines({textLine("sea", "")}, 2);
    openAsTask();
    m_page->projectData().markPartModified(1);
    m_page->setModified(true, false);
    m_service.setReply("/pc/synctask/pushAllSubs", rule);
    // Only the confirmation is answered; later message boxes get -1 from the empty queue.
    m_host.answers << 1;

    m_page->on_completeTransButton_clicked();

    auto* waiting = m_page->findChild<QMessageBox*>();
    // The slot returns while the push is still running, so the waiting box is visible here and has
    // to be gone once the failure is reported.
    QVERIFY(waiting && waiting->isVisible());
    // Skips the confirmation at index 0.
    QTRY_COMPARE_WITH_TIMEOUT(m_host.boxes.mid(1), boxes, kWaitMs);
    QVERIFY(!waiting->isVisible());
    QCOMPARE(requests("/pc/synctask/pushAllSubs").isEmpty(), false);
    QCOMPARE(requests("/pc/submitTask").size(), 0);
    QCOMPARE(m_page->projectData().editRole, 1);
    QVERIFY(m_page->projectData().isShowSubmit);
}

// The test class is declared in this source file, so the moc output has to be included here for
// its Q_OBJECT code to be compiled.
QTEST_MAIN(TestEditPageTranslate)
#include "tst_editpagetranslate.moc"
