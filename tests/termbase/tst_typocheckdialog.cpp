// The spelling check against the stand-in service: what is sent and when the run ends, which
// findings are listed, the verdicts written into the lines, and rows that show text, never markup.

#include "Frames/termbase/typocheckdialog.h"
#include "document/projectdata.h"
#include "table/subtitletablemodel.h"
#include "tests/support/standinsession.h"
#include "tests/support/reviewshot.h"
#include "widgets/common_boxes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Upper limit in milliseconds for the polled waits. They return as soon as their condition holds,
// so the limit costs time only on a failure. It has to stay above the longest delayed reply used
// here, 2000 ms, plus the dialog's steps.
constexpr int kWaitMs = 8000;
const QString kCheckPath = QStringLiteral("/pc/spellCheckTxt");
const QString kDialectPath = QStringLiteral("/pc/querySpellCheckLcode");

using Pairs = QList<QPair<QString, QString>>; // (original, translation)

// Builds lines whose id and index count from 1. The second pair gets id "2", start 1000 and end
// 1900. The ids matter: applyEmitted and the verdict tests recognise a line by them.
SubCtx::SubtitleData document(const Pairs& lines)
{
    SubCtx::SubtitleData data;
    for (int i = 0; i < lines.size(); ++i) {
        SubCtx::SubtitleDialog line;
        line.id = QString::number(i + 1);
        line.index = i + 1;
        line.start = i * 1000;
        line.end = i * 1000 + 900;
        line.ext.original = lines.at(i).first;
        line.ext.translation = lines.at(i).second;
        data.primaryPart.dialogs.append(line);
    }
    return data;
}

// One finding as the service reports it. The range is half open, so 0 to 4 covers "Helo"; an empty
// replacement means that nothing is suggested.
QJsonObject finding(int from, int to, const QString& replacement, const QString& message)
{
    return {{"fromPos", from}, {"toPos", to}, {"replacement", replacement}, {"message", message}};
}

// The suggestion travels twice, as the replacement and inside the tags of the message. Rows are
// expected to show the message with its tags removed.
QJsonObject suggesting(int from, int to, const QString& replacement)
{
    return finding(from, to, replacement,
                   QStringLiteral("Possible typo, suggestion: <suggestion>%1</suggestion>").arg(replacement));
}

// The same findings answer each request the rule serves, whatever text was sent, so a test with
// two non-empty lines gets them twice. A delay is added only when hangMs is positive.
QJsonObject reply(const QJsonArray& findings, int hangMs = 0)
{
    QJsonObject rule{{"data", findings}};
    if (hangMs > 0)
        rule.insert("hang_ms", hangMs);
    return rule;
}

} // namespace

// Each test gets a fresh dialog, model and project, while the service lives for the whole class. A
// test loads lines, sets the reply, starts a run and then reads the result table, the recorded
// boxes and the requests that arrived.
class TestTypoCheckDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialectLists_data();
    void dialectLists();
    void noOptionChecked();
    void sendsEveryNonEmptySide();
    void oneLinePerStep();
    void slowAnswerStillListedBeforeCompletion();
    void stopDropsLateAnswers();
    void refusalShownOncePerRun();
    void failedRequestsLeaveLinesUnchecked_data();
    void failedRequestsLeaveLinesUnchecked();
    void verdictStoredAndRemembered_data();
    void verdictStoredAndRemembered();
    void twoEntriesDropAtMostTwo();
    void termWordHidesFinding_data();
    void termWordHidesFinding();
    void acceptShiftsLaterFindings();
    void acceptKeepsOverrideBlocks_data();
    void acceptKeepsOverrideBlocks();
    void verdictWithoutPermissionDoesNothing();
    void numbering_data();
    void numbering();
    void allPartsVerdictReachesItsPart();
    void resetWhileCheckingAsksNothing();
    void rowsShowText_data();
    void rowsShowText();
    void screenshot();

private:
    // The widgets are looked up by object name, so renaming one in the dialog makes these lookups
    // return null.
    QTableWidget* results() const { return m_dialog->findChild<QTableWidget*>("resultTable"); }
    QGroupBox* group(const char* name) const { return m_dialog->findChild<QGroupBox*>(name); }
    QComboBox* combo(const char* name) const { return m_dialog->findChild<QComboBox*>(name); }
    // Column 3 holds the verdict widget. It carries the finding's from, to and text as properties
    // and contains the buttons.
    QWidget* verdict(int row) const { return results()->cellWidget(row, 3); }
    QPushButton* verdictButton(int row, const QString& state) const;
    void load(const Pairs& lines);
    // Starts a run and waits for its completion box.
    void runToCompletion();
    void start() { m_dialog->on_checkButton_clicked(); }
    int checkRequests() { return m_service.requestsTo(kCheckPath).size(); }
    // The emitted line written back into the table, as the page does.
    void applyEmitted(const QSignalSpy& spy);

    FakeService m_service;
    SubtitleTableModel* m_model = nullptr;
    ProjectData* m_project = nullptr;
    // The dialog receives the addresses of both sets in init, so a test can fill them afterwards.
    // They must outlive the dialog.
    QSet<QString> m_originalTerms;
    QSet<QString> m_translationTerms;
    TypoCheckDialog* m_dialog = nullptr;
    // Each entry is the title, a bar and the text. The boxes expected here have no title, hence
    // the leading bar.
    QStringList m_boxes;
    // Number of result rows at the moment the latest box appeared, or -1 when there was no box or
    // no table.
    int m_rowsAtBox = -1;
};

void TestTypoCheckDialog::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GlobalSettings::instance()->setLoggedIn();
    // Boxes are recorded instead of shown, so a run does not stop to wait for a click. The row
    // count is taken here because only this moment tells whether the findings were listed before
    // the box.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.title + QLatin1Char('|') + request.text;
        m_rowsAtBox = results() ? results()->rowCount() : -1;
        return 0;
    });
}

void TestTypoCheckDialog::init()
{
    m_service.clearReplies();
    m_service.clearRequests();
    m_boxes.clear();
    m_rowsAtBox = -1;
    m_originalTerms.clear();
    m_translationTerms.clear();
    m_project = new ProjectData;
    // These settings belong to a singleton that outlives the test, and dialectLists changes them.
    // They are reset before the dialog is created so that no test depends on the one before it.
    GlobalSettings::instance()->translationProperty = TranslationProperty();
    m_model = new SubtitleTableModel;
    m_dialog = new TypoCheckDialog;
    m_dialog->setModel(m_model);
    m_dialog->setProjectData(m_project);
    m_dialog->setTermWordSets(&m_originalTerms, &m_translationTerms);
    // Answers the dialog's request for permission at once, before the emitting call returns. The
    // dialog is also the context object, which lets a test remove this answer with a disconnect on
    // the dialog.
    connect(m_dialog, &TypoCheckDialog::chkProjectPermission, m_dialog,
            [this] { m_dialog->setProjectPermission(true); });
}

// The dialog goes first because it was given pointers to the model and the project.
void TestTypoCheckDialog::cleanup()
{
    delete m_dialog;
    delete m_model;
    delete m_project;
}

// Picks the button by its state property, such as "accept", "reject" or "ignore", so captions can
// change freely. The result is null when the row has no such button.
QPushButton* TestTypoCheckDialog::verdictButton(int row, const QString& state) const
{
    for (auto* button : verdict(row)->findChildren<QPushButton*>()) {
        if (button->property("state").toString() == state)
            return button;
    }
    return nullptr;
}

void TestTypoCheckDialog::load(const Pairs& lines)
{
    m_model->load(document(lines));
}

// The wait looks through all boxes recorded so far. Before a second run in the same test m_boxes
// must be cleared, or the completion box of the first run ends the wait at once.
void TestTypoCheckDialog::runToCompletion()
{
    start();
    QTRY_VERIFY_WITH_TIMEOUT(m_boxes.contains("|Spelling check completed!"), kWaitMs);
}

// The dialog only emits a changed line, so the test has to put it into the model itself. The line
// is matched by id, the rows are copied with that one exchanged, and the whole model is loaded
// again.
void TestTypoCheckDialog::applyEmitted(const QSignalSpy& spy)
{
    // Takes the latest emission, so one spy can serve several verdicts in a row.
    const auto lines = spy.last().at(0).value<QList<SubCtx::SubtitleDialog>>();
    QCOMPARE(lines.size(), 1);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->dialogAt(row).id == lines.first().id) {
            SubCtx::SubtitleData data;
            for (int other = 0; other < m_model->rowCount(); ++other)
                data.primaryPart.dialogs << (other == row ? lines.first() : m_model->dialogAt(other));
            m_model->load(data);
            return;
        }
    }
    QFAIL("the emitted line is not in the table");
}

void TestTypoCheckDialog::dialectLists_data()
{
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<int>("requests");
    // A translation language gives one request for each side; -1 stands for no translation and
    // leaves only the request for the original.
    QTest::newRow("with translation") << 16 << 2;
    QTest::newRow("no translation") << -1 << 1;
}

void TestTypoCheckDialog::dialectLists()
{
    QFETCH(int, translationLanguage);
    QFETCH(int, requests);
    GlobalSettings::instance()->translationProperty.translationLanguage = translationLanguage;
    m_service.setReply(kDialectPath,
                       reply({QJsonObject{{"key", "en-US"}, {"value", "English (US)"}},
                              QJsonObject{{"key", "en-GB"}, {"value", "English (GB)"}}}));
    m_dialog->loadDialects();
    QTRY_COMPARE_WITH_TIMEOUT(combo("originalDialectCombo")->count(), 2, kWaitMs);
    QCOMPARE(combo("originalDialectCombo")->itemText(1), QStringLiteral("English (GB)"));
    QCOMPARE(combo("originalDialectCombo")->itemData(1).toString(), QStringLiteral("en-GB"));
    // Without a translation language the group must be both disabled and unchecked, so that side
    // cannot take part in a run.
    QCOMPARE(group("translationGroup")->isEnabled(), translationLanguage != -1);
    QCOMPARE(group("translationGroup")->isChecked(), translationLanguage != -1);
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo(kDialectPath).size(), requests, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(combo("translationDialectCombo")->count(), requests == 2 ? 2 : 0, kWaitMs);
    QStringList languages;
    for (const QJsonValue& request : m_service.requestsTo(kDialectPath))
        languages << FakeService::field(request, "form", "lang");
    // Sorted because the two requests may arrive in either order.
    languages.sort();
    QCOMPARE(languages, requests == 2 ? QStringList({"cn", "en"}) : QStringList{"en"});
}

void TestTypoCheckDialog::noOptionChecked()
{
    load({{"Helo", "你好"}});
    group("originalGroup")->setChecked(false);
    group("translationGroup")->setChecked(false);
    start();
    QCOMPARE(m_boxes, QStringList{"|Please select a check option at least!"});
    // Longer than the 500 ms step, so a timer started by mistake would have sent its first line by
    // now.
    QTest::qWait(600);
    QCOMPARE(checkRequests(), 0);
}

// Of the eight sides four are empty and must not be sent. The override block is dropped from what
// is sent: "one {\\i1}two" arrives as "one two".
void TestTypoCheckDialog::sendsEveryNonEmptySide()
{
    load({{"one {\\i1}two", "un"}, {"", "deux"}, {"three", ""}, {"", ""}});
    m_service.setReply(kCheckPath, reply({}));
    runToCompletion();
    const QJsonArray sent = m_service.requestsTo(kCheckPath);
    QStringList texts;
    for (const QJsonValue& request : sent)
        texts << FakeService::field(request, "form", "txt");
    // The two sides of a line are in flight together, so their order is the service's.
    texts.sort();
    QCOMPARE(texts, QStringList({"deux", "one two", "three", "un"}));
    QCOMPARE(results()->rowCount(), 0);
    QVERIFY(m_dialog->findChild<QLabel*>("checkingLabel")->text().isEmpty());
}

void TestTypoCheckDialog::oneLinePerStep()
{
    load({{"one", "un"}, {"", "deux"}, {"", ""}, {"three", ""}});
    m_service.setReply(kCheckPath, reply({}));
    start();
    auto* timer = m_dialog->findChild<QTimer*>("stepTimer");
    QCOMPARE(timer->interval(), 500);
    // Stepped by hand from here on.
    timer->setInterval(3600 * 1000);
    // Running totals after each step. The first line sends both sides (2), the second only its
    // translation (3), the empty third line uses up a step without sending (still 3), and the last
    // sends its original (4).
    const QList<int> sentAfterStep{2, 3, 3, 4};
    for (int expected : sentAfterStep) {
        m_dialog->onCheckTimeout();
        QTRY_COMPARE_WITH_TIMEOUT(checkRequests(), expected, kWaitMs);
    }
    // The last line sent, the run ends with its last answer, not with another step.
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes, QStringList{"|Spelling check completed!"}, kWaitMs);
    QCOMPARE(checkRequests(), 4);
    QVERIFY(!timer->isActive());
}

// The answer takes 2000 ms, much longer than a step, so the only line has long been sent when it
// arrives. Completion must wait for it: the row count recorded with the box has to be 1 already.
void TestTypoCheckDialog::slowAnswerStillListedBeforeCompletion()
{
    load({{"Helo world", ""}});
    group("translationGroup")->setChecked(false);
    m_service.setReply(kCheckPath, reply({suggesting(0, 4, "Hello")}, 2000));
    runToCompletion();
    QCOMPARE(m_rowsAtBox, 1);
    QCOMPARE(m_boxes.count("|Spelling check completed!"), 1);
    QCOMPARE(m_dialog->findChild<QLabel*>("resultLabel")->text(), QStringLiteral("1 errors checked"));
}

void TestTypoCheckDialog::stopDropsLateAnswers()
{
    load({{"Helo world", ""}});
    group("translationGroup")->setChecked(false);
    m_service.setReply(kCheckPath, reply({suggesting(0, 4, "Hello")}, 1000));
    start();
    QTRY_COMPARE_WITH_TIMEOUT(checkRequests(), 1, kWaitMs);
    m_dialog->on_stopCheckButton_clicked();
    // Covers the 1000 ms delay of the answer and another step. After a stop neither the late
    // finding nor a completion box may appear.
    QTest::qWait(1600);
    QCOMPARE(results()->rowCount(), 0);
    QVERIFY(m_boxes.isEmpty());
}

// The first step sends both sides of line one, and both are refused. That must give a single box
// and end the run, so the count stays at 2 although two more lines are waiting. A new run may show
// the refusal again.
void TestTypoCheckDialog::refusalShownOncePerRun()
{
    load({{"a", "b"}, {"c", "d"}, {"e", "f"}});
    m_service.setReply(kCheckPath, {{"code", 403}, {"desc", "No spelling quota"}});
    start();
    QTRY_VERIFY_WITH_TIMEOUT(!m_boxes.isEmpty(), kWaitMs);
    QTest::qWait(1200);
    QCOMPARE(m_boxes, QStringList{"|No spelling quota"});
    QCOMPARE(checkRequests(), 2);
    start();
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 2, kWaitMs);
}

void TestTypoCheckDialog::failedRequestsLeaveLinesUnchecked_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QString>("reason");
    // Two failed lines: a closed connection is tried twice, so it takes two turns of the rule.
    QTest::newRow("service error") << QJsonObject{{"code", 500}, {"desc", "busy"}, {"times", 2}} << "busy";
    // An empty reason means that the wording is left open; the test then only asks for some text
    // after the prefix.
    QTest::newRow("bad gateway") << QJsonObject{{"http_status", 502}, {"times", 2}} << "";
    QTest::newRow("closed connection") << QJsonObject{{"close", true}, {"times", 4}} << "";
}

// Three lines meet a rule that fails two of them. The run must go on to the third line and then
// report how many were left unchecked, instead of ending as if it were complete.
void TestTypoCheckDialog::failedRequestsLeaveLinesUnchecked()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QString, reason);
    load({{"one", ""}, {"two", ""}, {"three", ""}});
    group("translationGroup")->setChecked(false);
    m_service.setReply(kCheckPath, rule);
    start();
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, kWaitMs);
    const QString prefix = QStringLiteral("|Spelling check ended, but 2 lines could not be checked: ");
    QVERIFY2(m_boxes.first().startsWith(prefix), qPrintable(m_boxes.first()));
    const QString shown = m_boxes.first().mid(prefix.size());
    QVERIFY(!shown.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(shown, reason);
    QCOMPARE(m_dialog->findChild<QLabel*>("resultLabel")->text(),
             QStringLiteral("0 errors checked, 2 lines not checked"));

    // A run that reaches the service again ends as a clean one.
    m_boxes.clear();
    // The failing rule is used up by now, so this run succeeds. Its label must not carry over the
    // count of unchecked lines.
    runToCompletion();
    QCOMPARE(m_dialog->findChild<QLabel*>("resultLabel")->text(), QStringLiteral("0 errors checked"));
}

void TestTypoCheckDialog::verdictStoredAndRemembered_data()
{
    QTest::addColumn<QJsonObject>("first");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QJsonObject>("second");
    QTest::addColumn<int>("rowsNextRun");
    QTest::addColumn<int>("storedType");
    QTest::addColumn<QString>("storedWord");

    const QJsonObject plain = finding(0, 4, "", "Unknown word");
    // A reject is stored as type 0 with the suggested word and drops a finding only if range and
    // suggestion both match. After "Hello" was rejected, "Help" at the same range is listed again.
    QTest::newRow("reject drops the same suggestion")
        << suggesting(0, 4, "Hello") << "reject" << suggesting(0, 4, "Hello") << 0 << 0 << "Hello";
    QTest::newRow("reject keeps another suggestion")
        << suggesting(0, 4, "Hello") << "reject" << suggesting(0, 4, "Help") << 1 << 0 << "Hello";
    // An ignore is stored as type 2 with the word from the line itself, "Helo". It drops a finding
    // at that range whatever is suggested, but not one at 5 to 10.
    QTest::newRow("ignore drops any finding at the range")
        << plain << "ignore" << suggesting(0, 4, "Help") << 0 << 2 << "Helo";
    QTest::newRow("ignore keeps another range")
        << plain << "ignore" << finding(5, 10, "", "Unknown word") << 1 << 2 << "Helo";
}

void TestTypoCheckDialog::verdictStoredAndRemembered()
{
    QFETCH(QJsonObject, first);
    QFETCH(QString, state);
    QFETCH(QJsonObject, second);
    QFETCH(int, rowsNextRun);
    QFETCH(int, storedType);
    QFETCH(QString, storedWord);

    load({{"other", ""}, {"Helo world", ""}});
    group("translationGroup")->setChecked(false);
    m_service.setReply(kCheckPath, reply({first}, 0));
    runToCompletion();
    // Both lines get the same reply, so each has a row: "other" comes first and "Helo world"
    // second.
    QCOMPARE(results()->rowCount(), 2);
    QSignalSpy modified(m_dialog, &TypoCheckDialog::modifyProjectData);
    // Row 1 belongs to the second line: "other" has no range [0, 4) equal to its word.
    verdictButton(1, state)->click();
    QCOMPARE(modified.size(), 1);
    QCOMPARE(results()->rowCount(), 1);
    const auto line = modified.first().at(0).value<QList<SubCtx::SubtitleDialog>>().first();
    QCOMPARE(line.id, QStringLiteral("2"));
    QCOMPARE(line.ext.originalSpelling.size(), 1);
    const SubCtx::SpellWord stored = line.ext.originalSpelling.first();
    QCOMPARE(stored.from, 0);
    QCOMPARE(stored.to, 4);
    QCOMPARE(stored.type, storedType);
    QCOMPARE(stored.word, storedWord);
    // A reject or ignore adds an entry to the line and leaves its text alone.
    QCOMPARE(line.ext.original, QStringLiteral("Helo world"));
    // The next run reads the stored verdict from the model. Without this write-back the line would
    // have no entry, and the finding would be listed again.
    applyEmitted(modified);

    m_boxes.clear();
    m_service.setReply(kCheckPath, reply({second}, 0));
    runToCompletion();
    // The 1 is the row of "other", which received no verdict and therefore keeps its finding in
    // each case.
    QCOMPARE(results()->rowCount(), 1 + rowsNextRun);
}

// Two stored entries both fit the range 0 to 4, and three equal findings come back. One row is
// left, so an entry does not drop every finding it matches.
void TestTypoCheckDialog::twoEntriesDropAtMostTwo()
{
    SubCtx::SubtitleData data = document({{"Helo world", ""}});
    data.primaryPart.dialogs[0].ext.originalSpelling = {{0, 4, 0, "Hello"}, {0, 4, 2, "Helo"}};
    m_model->load(data);
    group("translationGroup")->setChecked(false);
    m_service.setReply(kCheckPath, reply({suggesting(0, 4, "Hello"), suggesting(0, 4, "Hello"),
                                          suggesting(0, 4, "Hello")}));
    runToCompletion();
    QCOMPARE(results()->rowCount(), 1);
}

void TestTypoCheckDialog::termWordHidesFinding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<int>("rows");
    // The finding covers the first "Yorkk", which is not part of the term. It is hidden all the
    // same, because the term occurs later in the line and contains that word. The lower-case term
    // matches "New Yorkk", so case does not count.
    QTest::newRow("inside a term elsewhere") << "Yorkk is in New Yorkk" << QStringList{"new yorkk"} << 0;
    QTest::newRow("no term") << "Yorkk is in New Yorkk" << QStringList{} << 1;
    // The set holds the term but the line does not contain it, so sharing a word with a known term
    // is not enough to hide a finding.
    QTest::newRow("term of the other side only") << "Yorkk is in Boston" << QStringList{"new yorkk"} << 1;
}

void TestTypoCheckDialog::termWordHidesFinding()
{
    QFETCH(QString, text);
    QFETCH(QStringList, terms);
    QFETCH(int, rows);
    m_originalTerms = QSet<QString>(terms.begin(), terms.end());
    load({{text, ""}});
    group("translationGroup")->setChecked(false);
    m_service.setReply(kCheckPath, reply({suggesting(0, 5, "York")}));
    runToCompletion();
    QCOMPARE(results()->rowCount(), rows);
}

// Follows the remaining rows of one line while its text changes under them. The first two findings
// share a range, so accepting one leaves a row at the same start, and the third lies behind both.
void TestTypoCheckDialog::acceptShiftsLaterFindings()
{
    load({{"teh cat and teh dog", ""}});
    group("translationGroup")->setChecked(false);
    m_service.setReply(kCheckPath, reply({suggesting(0, 3, "there"), suggesting(0, 3, "the"),
                                          suggesting(12, 15, "the")}));
    runToCompletion();
    QCOMPARE(results()->rowCount(), 3);
    QSignalSpy modified(m_dialog, &TypoCheckDialog::modifyProjectData);
    verdictButton(0, "accept")->click();
    QCOMPARE(modified.size(), 1);
    QCOMPARE(modified.first().at(0).value<QList<SubCtx::SubtitleDialog>>().first().ext.original,
             QStringLiteral("there cat and teh dog"));
    QCOMPARE(results()->rowCount(), 2);
    // Same start: unchanged; later: moved by the two added characters.
    QCOMPARE(verdict(0)->property("from").toInt(), 0);
    // The end stays at 3 although the word now runs to 5: a row with the same start is not
    // adjusted.
    QCOMPARE(verdict(0)->property("to").toInt(), 3);
    QCOMPARE(verdict(1)->property("from").toInt(), 14);
    QCOMPARE(verdict(1)->property("to").toInt(), 17);
    // The moved row also takes over the new text. Its verdict is accepted below because this text
    // equals the line in the model.
    QCOMPARE(verdict(1)->property("text").toString(), QStringLiteral("there cat and teh dog"));
    // Must come before the next click, since a verdict only acts while the row's text still equals
    // the line.
    applyEmitted(modified);
    verdictButton(1, "accept")->click();
    QCOMPARE(modified.size(), 2);
    QCOMPARE(modified.last().at(0).value<QList<SubCtx::SubtitleDialog>>().first().ext.original,
             QStringLiteral("there cat and the dog"));
    // An equal length moves nothing, so row 0 still holds the old text: once the line has
    // changed, its verdict changes nothing and the row stays.
    applyEmitted(modified);
    QCOMPARE(verdict(0)->property("text").toString(), QStringLiteral("there cat and teh dog"));
    verdictButton(0, "accept")->click();
    QCOMPARE(modified.size(), 2);
    QCOMPARE(results()->rowCount(), 1);
}

// Ranges count the visible text without the override blocks. In "a{\\b1} teh" the visible text is
// "a teh", so 2 to 5 is "teh" and the block before it stays in place.
void TestTypoCheckDialog::acceptKeepsOverrideBlocks_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("result");
    QTest::newRow("no blocks") << "teh cat" << 0 << 3 << true << "the cat";
    QTest::newRow("blocks around the range") << "{\\i1}teh{\\i0} cat" << 0 << 3 << true << "{\\i1}the{\\i0} cat";
    QTest::newRow("block before the range") << "a{\\b1} teh" << 2 << 5 << true << "a{\\b1} the";
    // The block lies inside the word, so replacing the range would have to drop or move it. The
    // call refuses and leaves the text as it was.
    QTest::newRow("range over a block") << "te{\\i1}h cat" << 0 << 3 << false << "te{\\i1}h cat";
    // The end of the range may equal the length of the text, here 7; a larger end is refused.
    QTest::newRow("at the end") << "cat teh" << 4 << 7 << true << "cat the";
    QTest::newRow("beyond the text") << "teh" << 1 << 9 << false << "teh";
    QTest::newRow("negative") << "teh" << -1 << 2 << false << "teh";
    QTest::newRow("from after to") << "teh" << 2 << 1 << false << "teh";
}

// The function changes its first argument in place and returns whether it did. The text is
// therefore compared in the refused cases too, where it must be unchanged.
void TestTypoCheckDialog::acceptKeepsOverrideBlocks()
{
    QFETCH(QString, stored);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, done);
    QFETCH(QString, result);
    QCOMPARE(TypoCheckDialog::replaceOutsideBlocks(stored, from, to, QStringLiteral("the")), done);
    QCOMPARE(stored, result);
}

void TestTypoCheckDialog::verdictWithoutPermissionDoesNothing()
{
    load({{"Helo", ""}});
    group("translationGroup")->setChecked(false);
    m_service.setReply(kCheckPath, reply({suggesting(0, 4, "Hello")}));
    runToCompletion();
    disconnect(m_dialog, &TypoCheckDialog::chkProjectPermission, m_dialog, nullptr);
    // Set explicitly, since the answer connected in init may already have granted the permission.
    // With that answer disconnected, the request made by the click stays unanswered.
    m_dialog->setProjectPermission(false);
    QSignalSpy modified(m_dialog, &TypoCheckDialog::modifyProjectData);
    verdictButton(0, "reject")->click();
    QCOMPARE(modified.size(), 0);
    // The row must stay, so the verdict can be given again once the permission is there.
    QCOMPARE(results()->rowCount(), 1);
}

void TestTypoCheckDialog::numbering_data()
{
    QTest::addColumn<int>("partChoice");
    QTest::addColumn<int>("rowNumberBase");
    QTest::addColumn<QString>("number");
    // The finding is in the second line. Counted from 1 that is number 2; with a row base of 10
    // the table's numbering gives 10 + 1 = 11.
    QTest::newRow("allPart counts from 1") << 1 << 10 << "2";
    QTest::newRow("curPart follows the table") << 0 << 10 << "11";
}

void TestTypoCheckDialog::numbering()
{
    QFETCH(int, partChoice);
    QFETCH(int, rowNumberBase);
    QFETCH(QString, number);
    load({{"", ""}, {"Helo", ""}});
    m_model->setRowNumberBase(rowNumberBase);
    combo("partComboBox")->setCurrentIndex(partChoice);
    group("translationGroup")->setChecked(false);
    m_service.setReply(kCheckPath, reply({suggesting(0, 4, "Hello")}));
    runToCompletion();
    QCOMPARE(results()->rowCount(), 1);
    QCOMPARE(results()->item(0, 0)->text(), number);
    QSignalSpy located(m_dialog, &TypoCheckDialog::locateRow);
    // Selecting a cell is what asks the page to go to the line. The signal carries the line
    // itself, so its id is "2" even when the row shows 11.
    results()->setCurrentCell(0, 1);
    QCOMPARE(located.size(), 1);
    QCOMPARE(located.first().at(0).value<SubCtx::SubtitleDialog>().id, QStringLiteral("2"));
}

// The finding lies in the second part while the table shows only the first. The verdict must reach
// the line through the project, not through the row of the loaded table.
void TestTypoCheckDialog::allPartsVerdictReachesItsPart()
{
    const Pairs firstLines{{"", ""}, {"", ""}};
    const Pairs secondLines{{"", ""}, {"Helo", ""}};
    int firstRow = 1;
    for (const Pairs& lines : {firstLines, secondLines}) {
        ProjectPart part;
        part.id = firstRow;
        part.firstRow = firstRow;
        part.data = document(lines);
        // Each part numbers its lines from 1, so the prefix makes the ids unique across parts:
        // "p1-1", "p1-2", "p3-1" and "p3-2".
        for (SubCtx::SubtitleDialog& line : part.data.primaryPart.dialogs)
            line.id = QStringLiteral("p%1-%2").arg(firstRow).arg(line.id);
        m_project->appendPart(part);
        firstRow += lines.size();
    }
    load(firstLines);
    group("translationGroup")->setChecked(false);
    m_service.setReply(kCheckPath, reply({suggesting(0, 4, "Hello")}));
    runToCompletion();
    QCOMPARE(checkRequests(), 1);
    QCOMPARE(results()->rowCount(), 1);
    // The second part starts at row 3 and the finding is in its second line, which gives 3 + 1 =
    // 4.
    QCOMPARE(results()->item(0, 0)->text(), QStringLiteral("4"));
    QSignalSpy modified(m_dialog, &TypoCheckDialog::modifyProjectData);
    verdictButton(0, "accept")->click();
    QCOMPARE(modified.size(), 1);
    const auto line = modified.first().at(0).value<QList<SubCtx::SubtitleDialog>>().first();
    QCOMPARE(line.id, QStringLiteral("p3-2"));
    QCOMPARE(line.ext.original, QStringLiteral("Hello"));
}

// Three lines keep the run going for further steps after the first finding is listed. A reset
// during that time only empties the table; it neither asks for permission nor tells the page to
// forget the stored verdicts.
void TestTypoCheckDialog::resetWhileCheckingAsksNothing()
{
    load({{"Helo", ""}, {"Helo", ""}, {"Helo", ""}});
    group("translationGroup")->setChecked(false);
    m_service.setReply(kCheckPath, reply({suggesting(0, 4, "Hello")}));
    QSignalSpy asked(m_dialog, &TypoCheckDialog::chkProjectPermission);
    QSignalSpy forget(m_dialog, &TypoCheckDialog::signalResetSpellRejectAndIgnore);
    auto* resetButton = m_dialog->findChild<QPushButton*>("resetBtn");
    start();
    QTRY_VERIFY_WITH_TIMEOUT(results()->rowCount() > 0, kWaitMs);
    resetButton->click();
    // Checked straight after the click, before the event loop runs again, so no later answer can
    // have added a row.
    QCOMPARE(results()->rowCount(), 0);
    QCOMPARE(asked.size(), 0);
    QCOMPARE(forget.size(), 0);
    // The reset does not stop the run, which still has to reach its completion box. Only after
    // that does the same button ask for permission and emit the signal.
    QTRY_VERIFY_WITH_TIMEOUT(m_boxes.contains("|Spelling check completed!"), kWaitMs);
    resetButton->click();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(forget.size(), 1);
    QCOMPARE(forget.first().at(0).toBool(), false);
}

void TestTypoCheckDialog::rowsShowText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonObject>("found");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<QString>("shownSuggestion");
    // The range 2 to 5 is the literal "<i>". Only the suggestion tags of the message are removed;
    // other angle brackets and the ampersand have to appear as typed.
    QTest::newRow("markup in the line")
        << "a <i>b</i> & c" << suggesting(2, 5, "<b>")
        << "a <i>b</i> & c" << "<i> : <b>(Possible typo, suggestion: <b>)";
    QTest::newRow("markup in the message")
        << "Helo" << finding(0, 4, "", "<b>bold</b> suggestion without tags")
        << "Helo" << "Helo : (<b>bold</b> suggestion without tags)";
    // An end beyond the text is cut to its length, so 2 to 40 in "Helo" shows "lo".
    QTest::newRow("range beyond the text")
        << "Helo" << finding(2, 40, "", "Unknown") << "Helo" << "lo : (Unknown)";
    // A message of 10240 characters has to be shown in full, without being shortened.
    QTest::newRow("long message")
        << "Helo" << finding(0, 4, "", QString(10240, QLatin1Char('x')))
        << "Helo" << "Helo : (" + QString(10240, QLatin1Char('x')) + ")";
}

// The line's cell holds HTML, which is rendered to plain text for the comparison. Had the text
// been inserted unescaped, its tags would be taken as formatting and be missing from the result.
void TestTypoCheckDialog::rowsShowText()
{
    QFETCH(QString, text);
    QFETCH(QJsonObject, found);
    QFETCH(QString, shownText);
    QFETCH(QString, shownSuggestion);
    load({{text, ""}});
    group("translationGroup")->setChecked(false);
    m_service.setReply(kCheckPath, reply({found}));
    runToCompletion();
    QCOMPARE(results()->rowCount(), 1);
    QTextDocument shown;
    shown.setHtml(results()->cellWidget(0, 1)->property("text").toString());
    QCOMPARE(shown.toPlainText(), shownText);
    auto* suggestion = qobject_cast<QTextEdit*>(results()->cellWidget(0, 2));
    QCOMPARE(suggestion->toPlainText(), shownSuggestion);
    QVERIFY(suggestion->isReadOnly());
}

void TestTypoCheckDialog::screenshot()
{
    load({{"Ths is a tset of the spelling\ncheck.", ""}});
    group("translationGroup")->setChecked(false);
    // The positions count the line break as one character. "Ths" is 0 to 3, "tset" 9 to 13 and
    // "spelling" 21 to 29, which ends just before the break.
    m_service.setReply(kCheckPath,
                       reply({suggesting(0, 3, "This"), suggesting(9, 13, "test"),
                              finding(21, 29, "", "Unknown word in <i>this</i> dialect")}));
    m_dialog->resize(1400, 600);
    m_dialog->show();
    runToCompletion();
    // Gives the event loop time to lay out and paint the rows before the dialog is grabbed.
    QTest::qWait(200);
    QVERIFY(keepReviewShot(m_dialog->grab(), QStringLiteral("typocheckdialog.png")));
}

QTEST_MAIN(TestTypoCheckDialog)
#include "tst_typocheckdialog.moc"
