// The AI transcription set-up panel: language lists, accents, the checks before a task, the cost
// and the existing-result query, and the task creation, against the stand-in service.

#include "../support/standinsession.h"

#include "Frames/cloud/aitranslatesubtitle.h"
#include "Frames/cloud/prepareaitransdialog.h"
#include "core/languagehelper.h"
#include "widgets/common_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// The application worker's query as the panels reach it by name.
class StandInWorker : public QObject {
    Q_OBJECT
public:
    // One entry per query, holding accent key, media MD5 and target language in that order.
    QList<QStringList> queries;

signals:
    // Emitted by the tests themselves to play the worker's answer, at the moment that suits them.
    void finishedAiQueryResult(int time);

public slots:
    // Reached by name, so the compiler does not notice a change here: the slot's name and
    // parameter types have to stay as the panel calls them.
    void doAiQueryResult(const QString& accentKey, const QString& mediaMd5,
                         const QString& targetLanguage)
    {
        queries << QStringList{accentKey, mediaMd5, targetLanguage};
    }
};

// The order matters: en-US is what a new panel has selected, and en-GB is picked by index 1. The
// reply has no code member and still counts as a success.
const QJsonObject twoAccents{
    {"data", QJsonArray{QJsonObject{{"key", "en-US"}, {"value", "American"}},
                        QJsonObject{{"key", "en-GB"}, {"value", "British"}}}}};

int indexOfLanguage(const QComboBox* combo, int id)
{
    // Searches by the language id in the item data and gives -1 when the list does not hold it.
    return combo->findData(id);
}

} // namespace

class TestPrepareAITransDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void targetListLeavesOutTheSource_data();
    void targetListLeavesOutTheSource();
    void accents_data();
    void accents();
    void checksBeforeAccepting_data();
    void checksBeforeAccepting();
    void agreementTextsOfTheTwoButtons();
    void taskNameTakesSixtyCharacters();
    void sourceLanguageIsRemembered_data();
    void sourceLanguageIsRemembered();
    void existingResultQuery_data();
    void existingResultQuery();
    void createsTheTask_data();
    void createsTheTask();
    void taskCreationFailures_data();
    void taskCreationFailures();

private:
    // Makes the panel for a new file of 3 minutes; the space in the path shows up in the task
    // name. Call it once per test, since cleanup() deletes just the last panel. The accents are in
    // the list when it returns, and the tests read them without waiting.
    PrepareAITransDialog* newFilePanel()
    {
        m_panel = new PrepareAITransDialog(QStringLiteral("/media/clip one.mp4"), 3);
        // Half a second, so that the replies held back for 3000 ms run into the limit.
        m_panel->setServerWaitLimit(500);
        return m_panel;
    }
    QComboBox* combo(const char* name) { return m_panel->findChild<QComboBox*>(name); }
    QLabel* label(const char* name) { return m_panel->findChild<QLabel*>(name); }
    QPushButton* button(const char* name) { return m_panel->findChild<QPushButton*>(name); }
    // Counts since init(), which clears the recorded requests. Tests compare two readings to see
    // whether an action asked again.
    int accentRequests() { return m_service.requestsTo("/pc/queryLanguageCode").size(); }

    FakeService m_service;
    // Registered once for all panels and never replaced, so it has to live as long as the test
    // object.
    StandInWorker m_worker;
    QStringList m_boxes;
    QList<QMessageBox::Icon> m_icons;
    PrepareAITransDialog* m_panel = nullptr;
    AITranslateSubtitle* m_page = nullptr;
};

void TestPrepareAITransDialog::initTestCase()
{
    // Notes text and icon of each box and answers 0. The two lists grow together, so equal
    // positions belong to the same box.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        m_icons << request.icon;
        return 0;
    });
    QVERIFY(m_service.start());
    useStandInApi(m_service);
    GS::instance()->setValue(GS::MainHost, m_service.webUrl());
    // A static setting: panels created later, also the one embedded in the page, use this worker.
    PrepareAITransDialog::setResultQueryWorker(&m_worker);
}

void TestPrepareAITransDialog::init()
{
    m_service.clearRequests();
    m_service.clearReplies();
    // Has to be set before a panel exists, because a new panel asks for the accents straight away.
    // Tests that need another answer override it before calling newFilePanel().
    m_service.setReply("/pc/queryLanguageCode", twoAccents);
    m_worker.queries.clear();
    m_boxes.clear();
    m_icons.clear();
    // The panel starts from the stored index and stores a new one when accepted, so it is reset to
    // the first language for each test.
    GS::instance()->setValue(GS::AITransFromLanguage, QStringLiteral("0"));
    GS::instance()->setLoggedIn();
}

void TestPrepareAITransDialog::cleanup()
{
    delete m_panel;
    m_panel = nullptr;
    delete m_page;
    m_page = nullptr;
    // A test may have logged out already, so the state is checked first.
    if (GS::instance()->hasLogin())
        GS::instance()->setLoggedOut();
}

void TestPrepareAITransDialog::targetListLeavesOutTheSource_data()
{
    QTest::addColumn<int>("sourceIndex");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
    // The index of the last language, whatever the length of the list.
    QTest::newRow("last") << LanguageHelper::instance()->knownLanguages().size() - 1;
}

void TestPrepareAITransDialog::targetListLeavesOutTheSource()
{
    QFETCH(int, sourceIndex);
    newFilePanel();
    QComboBox* source = combo("fromLanguageCombo");
    QComboBox* target = combo("toLanguageCombo");
    const QList<LanguageInfo> known = LanguageHelper::instance()->knownLanguages();
    QCOMPARE(source->count(), known.size());
    // Moves to another language first, because a combo box reports no change when its current
    // index is set again. For source 0 it goes to 1 and back, for the others by way of 0.
    source->setCurrentIndex(sourceIndex == 0 ? 1 : 0);
    // Moves the target off its first entry, so that the reset to "No translation" can be seen
    // below.
    target->setCurrentIndex(3);
    source->setCurrentIndex(sourceIndex);
    const int sourceId = source->currentData().toInt();
    // The target list is as long as the source list: one language is left out and "No translation"
    // is added.
    QCOMPARE(target->count(), known.size());
    QCOMPARE(target->itemText(0), QStringLiteral("No translation"));
    QCOMPARE(target->itemData(0).toInt(), -1);
    QCOMPARE(target->currentIndex(), 0);
    QCOMPARE(indexOfLanguage(target, sourceId), -1);
    QCOMPARE(m_panel->destLang(), QString());
    // The source changed several times, yet there are two accents: each answer replaces the list
    // instead of adding to it.
    QCOMPARE(combo("accentCombo")->count(), 2);
    // The last request must ask for the language now chosen and not for the one passed on the way.
    QCOMPARE(FakeService::field(m_service.requestsTo("/pc/queryLanguageCode").last(), "form", "from"),
             known.at(sourceIndex).code);
}

void TestPrepareAITransDialog::accents_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("in reply order") << twoAccents << QStringList{"en-US", "en-GB"} << QStringList();
    QTest::newRow("empty list") << QJsonObject{{"data", QJsonArray()}} << QStringList()
                                << QStringList();
    QTest::newRow("data not a list") << QJsonObject{{"data", QJsonObject{{"key", "x"}}}}
                                     << QStringList() << QStringList();
    // An element without a key is kept, with an empty string as its key.
    QTest::newRow("element without a key")
        << QJsonObject{{"data", QJsonArray{QJsonObject{{"value", "Nameless"}}}}} << QStringList{""}
        << QStringList();
    // Two refusals treated differently: a 402 shows the service's text in a box, a 500 leaves the
    // list empty without one.
    QTest::newRow("402 tells the server text")
        << QJsonObject{{"code", 402}, {"desc", "Not for you"}} << QStringList()
        << QStringList{"Not for you"};
    QTest::newRow("500 is only logged") << QJsonObject{{"code", 500}, {"desc", "Busy"}}
                                        << QStringList() << QStringList();
    QTest::newRow("no answer") << QJsonObject{{"hang_ms", 3000}} << QStringList() << QStringList();
}

void TestPrepareAITransDialog::accents()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, boxes);
    m_service.setReply("/pc/queryLanguageCode", reply);
    newFilePanel();
    QStringList shown;
    for (int i = 0; i < combo("accentCombo")->count(); ++i)
        shown << combo("accentCombo")->itemData(i).toString();
    QCOMPARE(shown, keys);
    QCOMPARE(m_boxes, boxes);
    // value(0) gives an empty string for an empty list, so this also covers a panel without
    // accents.
    QCOMPARE(m_panel->accentKey(), keys.value(0));
}

// Each refused row breaks one condition and meets the others, so the box names the check that
// stopped it.
void TestPrepareAITransDialog::checksBeforeAccepting_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withAccents");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<QString>("box");

    QTest::newRow("logged out") << false << "a" << true << true << "Please login!";
    QTest::newRow("no name") << true << "" << true << true << "Please input a task name!";
    QTest::newRow("no accent") << true << "a" << false << true
                               << "Please check your accent settings!";
    QTest::newRow("not agreed") << true << "a" << true << false
                                << "Please accept the AI explanation!";
    QTest::newRow("all set") << true << "a" << true << true << "";
}

void TestPrepareAITransDialog::checksBeforeAccepting()
{
    QFETCH(bool, loggedIn);
    QFETCH(QString, name);
    QFETCH(bool, withAccents);
    QFETCH(bool, agreed);
    QFETCH(QString, box);
    // Must come before the panel is built, since that is when the accents are first asked for.
    if (!withAccents)
        m_service.setReply("/pc/queryLanguageCode", QJsonObject{{"data", QJsonArray()}});
    newFilePanel();
    // Done after the panel has been built, so the log-in is missing at the click and not during
    // the set-up.
    if (!loggedIn)
        GS::instance()->setLoggedOut();
    // Differs from the stored "0", which lets the last check tell a saved choice from an unsaved
    // one.
    combo("fromLanguageCombo")->setCurrentIndex(2);
    m_panel->findChild<QLineEdit*>("taskNameEdit")->setText(name);
    m_panel->findChild<QCheckBox*>("aiAcceptedCheck")->setChecked(agreed);
    // Read after the language change, which asks for accents itself. The difference below then
    // counts just what the click caused.
    const int requestsBefore = accentRequests();
    QSignalSpy accepted(m_panel, &PrepareAITransDialog::accept);
    QSignalSpy login(m_panel, &PrepareAITransDialog::tryLogin);

    QTest::mouseClick(button("createTaskButton"), Qt::LeftButton);
    QCOMPARE(m_boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(accepted.count(), box.isEmpty() ? 1 : 0);
    QCOMPARE(login.count(), loggedIn ? 0 : 1);
    // An empty accent list is asked for again.
    QCOMPARE(accentRequests() - requestsBefore, withAccents ? 0 : 1);
    // The language is remembered when the panel accepts. A refused click leaves the stored "0".
    QCOMPARE(GS::instance()->value(GS::AITransFromLanguage), box.isEmpty() ? "2" : "0");
}

// Both buttons refuse without the agreement, but each has its own wording. The first box comes
// from the panel for a new file, the second from the one inside the page.
void TestPrepareAITransDialog::agreementTextsOfTheTwoButtons()
{
    newFilePanel();
    m_panel->findChild<QCheckBox*>("aiAcceptedCheck")->setChecked(false);
    QTest::mouseClick(button("createTaskButton"), Qt::LeftButton);

    m_page = new AITranslateSubtitle;
    PrepareAITransDialog* embedded = m_page->setupPanel();
    // Embedded in the page, the panel hides its own create and close buttons and offers the
    // generate button instead.
    QVERIFY(!embedded->findChild<QPushButton*>("createTaskButton")->isVisibleTo(embedded));
    QVERIFY(!embedded->findChild<QPushButton*>("closeButton")->isVisibleTo(embedded));
    QPushButton* generate = embedded->findChild<QPushButton*>("generatorSubtitleBtn");
    QVERIFY(!generate->isEnabled());
    // The page has no media yet, so there are no minutes to show.
    QCOMPARE(embedded->findChild<QLabel*>("castAIValueLabel")->text(), QStringLiteral("--"));
    embedded->findChild<QCheckBox*>("aiAcceptedCheck")->setChecked(false);
    // The button starts disabled, and a click on a disabled button would never reach the check.
    embedded->setGenerateEnabled(true);
    QSignalSpy accepted(embedded, &PrepareAITransDialog::accept);
    QTest::mouseClick(generate, Qt::LeftButton);

    QCOMPARE(m_boxes, QStringList({"Please accept the AI explanation!",
                                   "Please check the \"Intelligent Transcription Service Agreement\""}));
    QCOMPARE(m_icons.last(), QMessageBox::Critical);
    QCOMPARE(accepted.count(), 0);
}

void TestPrepareAITransDialog::taskNameTakesSixtyCharacters()
{
    newFilePanel();
    auto* name = m_panel->findChild<QLineEdit*>("taskNameEdit");
    // The name suggested is the file name without its extension.
    QCOMPARE(name->text(), QStringLiteral("clip one"));
    QCOMPARE(label("videoLabel")->text(), QStringLiteral("clip one.mp4"));
    QCOMPARE(label("videoLabel")->toolTip(), QStringLiteral("/media/clip one.mp4"));
    QCOMPARE(label("castAIValueLabel")->text(), QStringLiteral("3 minute"));
    name->clear();
    // Typed key by key as a user would; of 70 characters the field keeps 60.
    QTest::keyClicks(name, QString(70, QLatin1Char('x')));
    QCOMPARE(name->text().size(), 60);
}

void TestPrepareAITransDialog::sourceLanguageIsRemembered_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("stored index") << "3" << 3;
    QTest::newRow("empty") << "" << 0;
    // A stored text that is not a number, or one past the end of the list, falls back to the first
    // language.
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("past the list") << "999" << 0;
}

void TestPrepareAITransDialog::sourceLanguageIsRemembered()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    GS::instance()->setValue(GS::AITransFromLanguage, stored);
    newFilePanel();
    QCOMPARE(combo("fromLanguageCombo")->currentIndex(), index);
    // The restored source has to be missing from the target list as well, and not just one chosen
    // later by hand.
    QCOMPARE(indexOfLanguage(combo("toLanguageCombo"),
                             combo("fromLanguageCombo")->currentData().toInt()),
             -1);
}

void TestPrepareAITransDialog::existingResultQuery_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("free");
    QTest::addColumn<QString>("tip"); // none when empty
    QTest::newRow("free") << 0 << true
                          << "The video has been intelligently translated, and this task is free";
    // A failed query or an answer without a number leaves the cost unknown, never free.
    QTest::newRow("unknown") << -1 << false << "Whether this task is free could not be learnt from the service";
    // A number other than 0 shows no tip, and the cost stays as it was.
    QTest::newRow("charged") << 7 << false << "";
}

void TestPrepareAITransDialog::existingResultQuery()
{
    QFETCH(int, answer);
    QFETCH(bool, free);
    QFETCH(QString, tip);
    newFilePanel();
    // Without the file's MD5 there is nothing to ask about: the call returns false and the worker
    // is left alone.
    QVERIFY(!m_panel->refreshCost());
    QVERIFY(m_worker.queries.isEmpty());

    m_panel->setMd5(QStringLiteral("ab12"));
    // "No translation" reaches the worker as an empty target language, the third part of the query
    // below.
    combo("toLanguageCombo")->setCurrentIndex(0);
    QVERIFY(m_panel->refreshCost());
    QTRY_COMPARE(m_worker.queries.size(), 1);
    QCOMPARE(m_worker.queries.last(), QStringList({"en-US", "ab12", ""}));
    // No task can be started while the answer is open, since the cost shown may still change.
    QVERIFY(!button("createTaskButton")->isEnabled());

    emit m_worker.finishedAiQueryResult(answer);
    QVERIFY(button("createTaskButton")->isEnabled());
    QCOMPARE(label("freeTipLbl")->isVisibleTo(m_panel), !tip.isEmpty());
    if (!tip.isEmpty())
        QCOMPARE(label("freeTipLbl")->text(), tip);
    // Just a 0 brings the cost down to nothing. After -1 the 3 minutes stay, so an unknown cost is
    // not shown as free.
    QCOMPARE(label("castAIValueLabel")->text(), free ? "0 minute" : "3 minute");

    // Another panel's answer leaves a panel that did not ask alone.
    button("createTaskButton")->setEnabled(false);
    // The panel has had its answer and is not waiting for another. Had it reacted to this one, the
    // button would be enabled again.
    emit m_worker.finishedAiQueryResult(0);
    QVERIFY(!button("createTaskButton")->isEnabled());
}

void TestPrepareAITransDialog::createsTheTask_data()
{
    QTest::addColumn<bool>("translate");
    QTest::addColumn<bool>("longSentences");
    QTest::addColumn<QString>("destLang");
    QTest::addColumn<int>("isTrans");
    QTest::newRow("no translation") << false << false << "" << 0;
    QTest::newRow("into Chinese, long") << true << true << "cn" << 1;
}

void TestPrepareAITransDialog::createsTheTask()
{
    QFETCH(bool, translate);
    QFETCH(bool, longSentences);
    QFETCH(QString, destLang);
    QFETCH(int, isTrans);
    // The id is 2^53 + 1 and comes as a string. As a double it would be rounded to
    // 9007199254740992, so the comparison below fails if it is ever read as a JSON number.
    m_service.setReply("/pc/synctask/createAiTask", {{"data", "9007199254740993"}});
    newFilePanel();
    // 16 is the id of the language whose code the request gives as "cn". The entry is found by id
    // because its position changes with the source language.
    if (translate)
        combo("toLanguageCombo")->setCurrentIndex(indexOfLanguage(combo("toLanguageCombo"), 16));
    m_panel->findChild<QCheckBox*>("LongSentencecheckBox")->setChecked(longSentences);
    // The second accent is chosen, so lcode must follow the selection; the first entry would give
    // en-US.
    combo("accentCombo")->setCurrentIndex(1);

    // Returns after the service has answered, so the id and the request can be checked at once.
    QVERIFY(m_panel->createTask(QStringLiteral("SN-3")));
    QCOMPARE(m_panel->createdTaskId(), qint64(9007199254740993LL));
    const QJsonArray created = m_service.requestsTo("/pc/synctask/createAiTask");
    QCOMPARE(created.size(), 1);
    const QJsonObject body = created.first().toObject().value("json").toObject();
    QCOMPARE(body.value("taskName").toString(), QStringLiteral("clip one"));
    QCOMPARE(body.value("origLang").toString(), QStringLiteral("en"));
    QCOMPARE(body.value("destLang").toString(), destLang);
    QCOMPARE(body.value("isTrans").toInt(), isTrans);
    QCOMPARE(body.value("serialNo").toString(), QStringLiteral("SN-3"));
    QCOMPARE(body.value("aiLongSentence").toBool(), longSentences);
    QCOMPARE(body.value("lcode").toString(), QStringLiteral("en-GB"));
    QVERIFY(!body.contains("transArea") && !body.contains("taskEndTime"));
    QVERIFY(m_boxes.isEmpty());
    // A task that was created keeps its charge, so nothing is given back.
    QVERIFY(m_service.requestsTo("/pc/closeConsume").isEmpty());
}

void TestPrepareAITransDialog::taskCreationFailures_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("box");
    QTest::newRow("refused") << QJsonObject{{"code", 500}, {"desc", "No task"}} << "No task";
    // The 3000 ms are far beyond the 500 ms limit set in newFilePanel().
    QTest::newRow("no answer") << QJsonObject{{"hang_ms", 3000}}
                               << "The task was not created: the service did not answer in time.";
    // A successful answer whose data holds no id still counts as a failure.
    QTest::newRow("no task id") << QJsonObject{{"data", QJsonObject()}}
                                << "The task was not created: the service gave no task id.";
}

// Whatever the reason, a failure ends the same way: createTask() returns false, the id is -1, one
// box explains it, and the button can be used for another try.
void TestPrepareAITransDialog::taskCreationFailures()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, box);
    m_service.setReply("/pc/synctask/createAiTask", reply);
    newFilePanel();
    QVERIFY(!m_panel->createTask(QStringLiteral("SN-4")));
    QCOMPARE(m_panel->createdTaskId(), qint64(-1));
    QCOMPARE(m_boxes, QStringList{box});
    QVERIFY(button("createTaskButton")->isEnabled());
    // The minutes charged for it are given back, once.
    QTRY_COMPARE(m_service.requestsTo("/pc/closeConsume").size(), 1);
    // The serial number passed to createTask() comes back here, which ties the refund to the
    // charge it belongs to.
    QCOMPARE(FakeService::field(m_service.requestsTo("/pc/closeConsume").first(), "form", "serialNo"),
             QStringLiteral("SN-4"));
}

QTEST_MAIN(TestPrepareAITransDialog)
#include "tst_prepareaitransdialog.moc"
