// Chinese conversion against the stand-in service: batches of 20 texts every 300 ms, the text
// the language pair chooses, and replies that never overwrite what changed while they travelled.

#include "Frames/linedialogs/chineseconversiondialog.h"
#include "widgets/common_boxes.h"
#include "core/globalsettings.h"
#include "tests/support/fakeservice.h"
#include "tests/linedialogs/modalanswer.h"
#include "tests/support/memorysubtitlemodel.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

namespace {

using GS = GlobalSettings;
using Choice = ChineseConversionDialog::TextChoice;

// Service path that converts text. Tests script its replies with setReply() and count the requests
// recorded under it.
const char kPath[] = "/pc/formatChinese";

// Builds a line from its two texts only. Start, end and the other members keep their defaults, so
// a test that needs a time sets it itself.
SubCtx::SubtitleDialog line(const QString& original, const QString& translation)
{
    SubCtx::SubtitleDialog dialog;
    dialog.ext.original = original;
    dialog.ext.translation = translation;
    return dialog;
}

// Row numbers from 0 to count - 1, so 3 gives 0, 1, 2 and 0 gives an empty list.
QList<int> rowsUpTo(int count)
{
    QList<int> rows;
    for (int row = 0; row < count; ++row)
        rows.append(row);
    return rows;
}

// A pair with just the two languages set. -1 as translation means the document has none, as the
// rows of textChoice_data() show.
TranslationProperty languages(int original, int translation)
{
    TranslationProperty property;
    property.originalLanguage = original;
    property.translationLanguage = translation;
    return property;
}

} // namespace

// Lets the enum travel through QVariant, which addColumn() and QFETCH in the textChoice tests
// need. It has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ChineseConversionDialog::TextChoice)

class TestChineseConversionDialog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each data row, not just each test function,
    // so no row sees the dialog or the messages of the row before.
    void initTestCase();
    void init();
    void cleanup();
    void textChoice_data();
    void textChoice();
    void batchesOfTwentyEvery300ms();
    void languagePairChoosesTheText_data();
    void languagePairChoosesTheText();
    void badRepliesLeaveTheirLinesAndAreCounted_data();
    void badRepliesLeaveTheirLinesAndAreCounted();
    void editBetweenSendAndReplyIsKept();
    void anotherDocumentIsNeverWritten();
    void documentReplacedWhileAReplyIsApplied();
    void unansweredBatchTimesOut();
    void stopAnsweredNoContinues();
    void stopAnsweredYesDropsLaterReplies();
    void twoLoginsListTheModesOnce();

private:
    // Fills the model with `count` lines of the given texts, numbered.
    void loadLines(int count, const QString& original, const QString& translation);
    // Hands the dialog rows 0 to rowCount - 1, shows it and presses its convert button. The model
    // must be loaded first.
    void startConversion(int rowCount);
    // False when no box came up within the time given, so callers wrap it in QVERIFY.
    bool waitForCompletion(int ms = 10000);
    QStringList sentTexts(int request);

    // Runs for the whole test case. init() empties its recorded requests and scripted replies, so
    // request counts start at zero in each test.
    FakeService service;
    MemoryModel model;
    QTableView view;
    // Made anew by init(). Timers and replies still pending for an earlier dialog therefore cannot
    // count towards the next test.
    std::unique_ptr<ChineseConversionDialog> dialog;
    // One entry for each line the dialog asks to change, which makes its size the number of
    // converted lines.
    std::unique_ptr<QSignalSpy> modified;
    // Texts of the boxes that are not two-button questions. The first entry is also what
    // waitForCompletion() takes as the end of a run.
    QStringList messages;
    // The answer the handler gives to the next two-button question. A test may change it in
    // mid-run, just before it presses stop.
    bool answerYes = false;
    int questions = 0;
};

// Points the settings at the local service before init() creates the first dialog. The view keeps
// the same model throughout; only the model's content changes between tests.
void TestChineseConversionDialog::initTestCase()
{
    QVERIFY(service.start());
    GS* settings = GS::instance();
    settings->setValue(GS::RequestHost, service.apiUrl());
    settings->setValue(GS::SignKey, FakeService::signKey());
    settings->setValue(GS::SkKey, FakeService::skKey());
    view.setModel(&model);
}

// Resets what the tests share, then builds a dialog with its observers. The message box handler is
// in place before the dialog exists, so no box can open a real window and block the run.
void TestChineseConversionDialog::init()
{
    service.clearRequests();
    service.clearReplies();
    messages.clear();
    questions = 0;
    answerYes = false;
    // The default pair is a Chinese original without translation, so tests that load only
    // originals get them converted. Tests of other pairs overwrite it before they start the
    // conversion.
    GS::instance()->translationProperty = languages(16, -1);
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        // Boxes are told apart by their number of buttons: two make a question, answered with 1
        // for yes or 0 for no. Anything else is recorded as a message.
        if (request.buttons.size() == 2) {
            ++questions;
            return answerYes ? 1 : 0;
        }
        messages.append(request.text);
        return 0;
    });
    dialog = std::make_unique<ChineseConversionDialog>();
    dialog->setTableView(&view);
    // The spy is connected before the model. Qt calls slots in the order of connection, so a slot
    // that a test adds later runs when the line is already counted and written.
    modified = std::make_unique<QSignalSpy>(dialog.get(),
                                            &ChineseConversionDialog::dialogModifyRequested);
    // What the page does with each converted line.
    connect(dialog.get(), &ChineseConversionDialog::dialogModifyRequested, &model,
            [this](int row, const SubCtx::SubtitleDialog& newLine) { model.updateDialog(row, newLine); });
}

// The dialog goes first, while the handler that captures this test object is still installed. Then
// the handler is emptied so that nothing keeps a pointer to the object.
void TestChineseConversionDialog::cleanup()
{
    dialog.reset();
    Common::setMessageBoxHandler({});
}

// Each %1 becomes the line number, counted from 0: "汉语 %1" with 45 lines ends at "汉语 44". A text
// without the marker comes back from arg() unchanged, so all lines are then equal. Loading
// replaces the whole document, which some tests do while a reply is on its way.
void TestChineseConversionDialog::loadLines(int count, const QString& original,
                                            const QString& translation)
{
    SubCtx::SubtitleData document;
    for (int i = 0; i < count; ++i)
        document.primaryPart.dialogs.append(line(original.arg(i), translation.arg(i)));
    model.load(document);
    QCOMPARE(model.rowCount(), count);
}

void TestChineseConversionDialog::startConversion(int rowCount)
{
    dialog->setRows(rowsUpTo(rowCount));
    dialog->show();
    child<QPushButton>(dialog.get(), "convertButton")->click();
}

// Polls the messages filled by the handler. qWait() keeps the event loop running, without which
// neither the send timer nor the network replies would be served.
bool TestChineseConversionDialog::waitForCompletion(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (messages.isEmpty() && clock.elapsed() < ms)
        QTest::qWait(20);
    return !messages.isEmpty();
}

// The texts carried by the request with the given index, in the order sent. A request that has not
// been made gives an empty list, so a comparison fails instead of reading past the end.
QStringList TestChineseConversionDialog::sentTexts(int request)
{
    const QJsonArray records = service.requestsTo(kPath);
    if (request >= records.size())
        return {};
    QStringList texts;
    for (const QJsonValue& text : records.at(request)["json"]["contents"].toArray())
        texts.append(text.toString());
    return texts;
}

// 16, 618 and 619 count as Chinese here, 0 and 8 do not. Without a translation the original is
// chosen whatever its language. With two languages the choice needs exactly one Chinese side; both
// or neither give None.
void TestChineseConversionDialog::textChoice_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<Choice>("expected");
    QTest::newRow("no translation") << 0 << -1 << Choice::Original;
    QTest::newRow("no translation, Chinese") << 16 << -1 << Choice::Original;
    QTest::newRow("English to Chinese") << 0 << 16 << Choice::Translation;
    QTest::newRow("Japanese to Taiwan") << 8 << 618 << Choice::Translation;
    QTest::newRow("Hong Kong to English") << 619 << 0 << Choice::Original;
    QTest::newRow("Chinese to Chinese") << 16 << 618 << Choice::None;
    QTest::newRow("neither") << 0 << 8 << Choice::None;
}

void TestChineseConversionDialog::textChoice()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(Choice, expected);
    QCOMPARE(ChineseConversionDialog::textChoice(languages(original, translation)), expected);
}

// 45 lines have to leave as 20, 20 and 5, spaced by the timer. The row order must hold across
// batches, which the last text sent and the numbered results check.
void TestChineseConversionDialog::batchesOfTwentyEvery300ms()
{
    loadLines(45, QStringLiteral("汉语 %1"), QString());
    // Started before the click, so the measured time includes the wait before the first batch.
    // Four ticks of 300 ms less 50 ms of timer tolerance make the lower limit 1150 ms.
    QElapsedTimer clock;
    clock.start();
    startConversion(45);
    QVERIFY(waitForCompletion());
    QCOMPARE(messages, QStringList{"Convert completed!"});
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Three ticks send, the fourth completes.
    QVERIFY(clock.elapsed() >= 4 * 300 - 50);

    const QJsonArray records = service.requestsTo(kPath);
    QCOMPARE(records.size(), 3);
    QCOMPARE(sentTexts(0).size(), 20);
    QCOMPARE(sentTexts(1).size(), 20);
    QCOMPARE(sentTexts(2).size(), 5);
    QCOMPARE(sentTexts(2).last(), QStringLiteral("汉语 44"));
    // The gap is taken from the arrival times the service recorded. The range of 200 to 1000 ms
    // around the nominal 300 leaves room for a loaded machine but still catches batches sent all
    // at once.
    for (int i = 1; i < records.size(); ++i) {
        const qint64 gap = records.at(i)["time_ms"].toVariant().toLongLong()
            - records.at(i - 1)["time_ms"].toVariant().toLongLong();
        QVERIFY2(gap >= 200 && gap <= 1000, qPrintable(QString::number(gap)));
    }
    QCOMPARE(modified->size(), 45);
    for (int row = 0; row < 45; ++row)
        QCOMPARE(model.dialogAt(row).ext.original, QStringLiteral("漢語 %1").arg(row));
}

// An empty "sent" column means that no request may be made at all. The last two columns are the
// texts expected in the model afterwards.
void TestChineseConversionDialog::languagePairChoosesTheText_data()
{
    QTest::addColumn<int>("originalLanguage");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("newOriginal");
    QTest::addColumn<QString>("newTranslation");
    QTest::newRow("Chinese original, English translation")
        << 16 << 0 << "说话" << "speak" << "说话" << "說話" << "speak";
    // The original also holds a Chinese character, which must survive: the language pair picks the
    // side, not the content of the texts.
    QTest::newRow("English original, Chinese translation")
        << 0 << 16 << "speak 汉" << "说话" << "说话" << "speak 汉" << "說話";
    QTest::newRow("no translation") << 0 << -1 << "电视" << "" << "电视" << "電視" << "";
    QTest::newRow("both Chinese") << 16 << 619 << "说话" << "说话" << "" << "说话" << "说话";
    QTest::newRow("neither Chinese") << 0 << 8 << "说话" << "说话" << "" << "说话" << "说话";
    // The pair picks the translation, and "speak" has nothing to convert. The Chinese original
    // must not be taken in its place, so nothing is sent.
    QTest::newRow("chosen text without Chinese") << 0 << 16 << "说话" << "speak" << ""
                                                 << "说话" << "speak";
}

// Runs three equal lines through one language pair. The dialog was already built by init(), so the
// pair set here takes effect only because it is read after construction.
void TestChineseConversionDialog::languagePairChoosesTheText()
{
    QFETCH(int, originalLanguage);
    QFETCH(int, translationLanguage);
    QFETCH(QString, original);
    QFETCH(QString, translation);
    QFETCH(QString, sent);
    QFETCH(QString, newOriginal);
    QFETCH(QString, newTranslation);
    GS::instance()->translationProperty = languages(originalLanguage, translationLanguage);
    loadLines(3, original, translation);
    startConversion(3);
    // Completion is announced even when no line qualified and no request was made.
    QVERIFY(waitForCompletion());
    QCOMPARE(messages, QStringList{"Convert completed!"});
    if (sent.isEmpty()) {
        QCOMPARE(service.requestsTo(kPath).size(), 0);
    } else {
        QCOMPARE(service.requestsTo(kPath).size(), 1);
        // Equal texts are not merged: three lines with the same text make three entries, so
        // replies can be matched to lines by position.
        QCOMPARE(sentTexts(0), QStringList(QVector<QString>(3, sent).toList()));
    }
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(model.dialogAt(row).ext.original, newOriginal);
        QCOMPARE(model.dialogAt(row).ext.translation, newTranslation);
    }
}

// Each rule spoils the reply to the first batch of 20. Where the reply as a whole is unusable all
// 20 lines count as unconverted; a single bad entry costs only its own line.
void TestChineseConversionDialog::badRepliesLeaveTheirLinesAndAreCounted_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<int>("unconverted");
    QJsonArray nineteen;
    for (int i = 0; i < 19; ++i)
        nineteen.append("x");
    // 19 texts plus a null have the right length of 20. The entries can still be matched to their
    // lines, so 19 are applied and one is counted.
    QJsonArray notTexts = nineteen;
    notTexts.append(QJsonValue::Null);
    QTest::newRow("19 texts for 20") << QJsonObject{{"data", nineteen}, {"times", 1}} << 20;
    QTest::newRow("failure code") << QJsonObject{{"code", 500}, {"desc", "busy"}, {"times", 1}}
                                  << 20;
    QTest::newRow("HTTP error") << QJsonObject{{"http_status", 502}, {"times", 1}} << 20;
    QTest::newRow("cut off") << QJsonObject{{"close", true}, {"times", 2}} << 20;
    QTest::newRow("no data") << QJsonObject{{"json", QJsonObject{{"code", 200}}}, {"times", 1}}
                             << 20;
    QTest::newRow("one entry not a text") << QJsonObject{{"data", notTexts}, {"times", 1}} << 1;
}

// 25 lines make a batch of 20 that meets the rule and a batch of 5 that must still go through. The
// count in the message has to equal the number of lines left unchanged.
void TestChineseConversionDialog::badRepliesLeaveTheirLinesAndAreCounted()
{
    QFETCH(QJsonObject, rule);
    QFETCH(int, unconverted);
    service.setReply(kPath, rule);
    loadLines(25, QStringLiteral("汉语 %1"), QString());
    startConversion(25);
    QVERIFY(waitForCompletion());
    QCOMPARE(messages,
             QStringList{QStringLiteral("Convert completed! %1 lines could not be converted.")
                             .arg(unconverted)});
    int unchanged = 0;
    // A row may hold its old text, its converted text, or the "x" from the scripted reply.
    // Comparing with the row's own number also catches a result written to the wrong row.
    for (int row = 0; row < 25; ++row) {
        const QString text = model.dialogAt(row).ext.original;
        QVERIFY(text == QStringLiteral("汉语 %1").arg(row) || text == QStringLiteral("漢語 %1").arg(row)
                || text == QLatin1String("x"));
        unchanged += text == QStringLiteral("汉语 %1").arg(row);
    }
    QCOMPARE(unchanged, unconverted);
    // The second batch went through.
    QCOMPARE(model.dialogAt(24).ext.original, QStringLiteral("漢語 24"));
}

// The reply is held back for 800 ms. Row 2 gets a new text in that time and row 3 only a new start
// time; the first must be left alone and counted, the second converted with its new time.
void TestChineseConversionDialog::editBetweenSendAndReplyIsKept()
{
    service.setReply(kPath, {{"hang_ms", 800}, {"times", 1}});
    loadLines(5, QStringLiteral("汉语 %1"), QString());
    startConversion(5);
    // Waits until the request has arrived. An edit made earlier could still be part of what is
    // sent, and the test would prove nothing.
    QTRY_COMPARE(service.requestsTo(kPath).size(), 1);
    SubCtx::SubtitleDialog edited = model.dialogAt(2);
    edited.ext.original = QStringLiteral("说话 edited");
    model.updateDialog(2, edited);
    SubCtx::SubtitleDialog moved = model.dialogAt(3);
    moved.start = 5000;
    model.updateDialog(3, moved);
    QVERIFY(waitForCompletion());
    QCOMPARE(messages, QStringList{"Convert completed! 1 lines could not be converted."});
    QCOMPARE(model.dialogAt(2).ext.original, QStringLiteral("说话 edited"));
    QCOMPARE(model.dialogAt(1).ext.original, QStringLiteral("漢語 1"));
    // A change of anything but the text is kept as well.
    QCOMPARE(model.dialogAt(3).ext.original, QStringLiteral("漢語 3"));
    QCOMPARE(model.dialogAt(3).start, 5000);
}

// The texts are equal before and after the reload, so comparing texts alone would let the reply
// through. The dialog has to notice that the document itself was replaced, and counts all 5 lines.
void TestChineseConversionDialog::anotherDocumentIsNeverWritten()
{
    service.setReply(kPath, {{"hang_ms", 800}, {"times", 1}});
    loadLines(5, QStringLiteral("汉语 %1"), QString());
    startConversion(5);
    QTRY_COMPARE(service.requestsTo(kPath).size(), 1);
    // The same texts, but another document.
    loadLines(5, QStringLiteral("汉语 %1"), QString());
    QVERIFY(waitForCompletion());
    QCOMPARE(messages, QStringList{"Convert completed! 5 lines could not be converted."});
    QCOMPARE(modified->size(), 0);
    QCOMPARE(model.dialogAt(0).ext.original, QStringLiteral("汉语 0"));
}

void TestChineseConversionDialog::documentReplacedWhileAReplyIsApplied()
{
    loadLines(5, QStringLiteral("汉语 %1"), QString());
    bool replaced = false;
    // Connected after the model's slot from init(), so row 0 is already written when the document
    // is replaced. The remaining 4 lines of the same reply must then be dropped: one signal, four
    // unconverted. The flag limits the reload to the first signal.
    connect(dialog.get(), &ChineseConversionDialog::dialogModifyRequested, this, [&] {
        if (!replaced) {
            replaced = true;
            loadLines(5, QStringLiteral("汉语 %1"), QString());
        }
    });
    startConversion(5);
    QVERIFY(waitForCompletion());
    QCOMPARE(messages, QStringList{"Convert completed! 4 lines could not be converted."});
    QCOMPARE(modified->size(), 1);
    QCOMPARE(model.dialogAt(1).ext.original, QStringLiteral("汉语 1"));
}

// The first 20 lines wait for a reply that takes 2500 ms against a limit of 400 ms, and the other
// 5 convert normally. Waiting at most 2000 ms for completion shows that the timeout ended the
// batch, not the late reply.
void TestChineseConversionDialog::unansweredBatchTimesOut()
{
    dialog->setBatchTimeout(400);
    service.setReply(kPath, {{"hang_ms", 2500}, {"times", 1}});
    loadLines(25, QStringLiteral("汉语 %1"), QString());
    startConversion(25);
    QVERIFY(waitForCompletion(2000));
    QCOMPARE(messages, QStringList{"Convert completed! 20 lines could not be converted."});
    QCOMPARE(modified->size(), 5);
    // The late reply changes nothing.
    QTest::qWait(2500);
    QCOMPARE(modified->size(), 5);
    QCOMPARE(model.dialogAt(0).ext.original, QStringLiteral("汉语 0"));
}

// Pressing stop after the first batch asks once. Answered with no, the dialog stays open and the
// batches still to come are sent, so all 45 lines arrive.
void TestChineseConversionDialog::stopAnsweredNoContinues()
{
    loadLines(45, QStringLiteral("汉语 %1"), QString());
    startConversion(45);
    QTRY_COMPARE(service.requestsTo(kPath).size(), 1);
    child<QPushButton>(dialog.get(), "stopConvertButton")->click();
    QCOMPARE(questions, 1);
    QVERIFY(dialog->isVisible());
    QVERIFY(waitForCompletion());
    QCOMPARE(messages, QStringList{"Convert completed!"});
    QCOMPARE(modified->size(), 45);
}

// Answered with yes, the dialog closes as rejected, sends no further batch and ignores the reply
// under way.
void TestChineseConversionDialog::stopAnsweredYesDropsLaterReplies()
{
    service.setReply(kPath, {{"hang_ms", 600}});
    loadLines(45, QStringLiteral("汉语 %1"), QString());
    startConversion(45);
    QTRY_COMPARE(service.requestsTo(kPath).size(), 1);
    answerYes = true;
    child<QPushButton>(dialog.get(), "stopConvertButton")->click();
    QCOMPARE(questions, 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // 1200 ms is longer than the 600 ms delay of the reply and than several 300 ms ticks, so both
    // a late reply and a second batch would have shown up.
    QTest::qWait(1200);
    QCOMPARE(service.requestsTo(kPath).size(), 1);
    QCOMPARE(modified->size(), 0);
    QVERIFY(messages.isEmpty());
    // Closing when nothing runs asks nothing.
    dialog->show();
    child<QPushButton>(dialog.get(), "stopConvertButton")->click();
    QCOMPARE(questions, 1);
    QVERIFY(!dialog->isVisible());
}

// Each login makes the dialog ask for the modes again, and the second answer must replace the
// list, not extend it to four entries.
void TestChineseConversionDialog::twoLoginsListTheModesOnce()
{
    // Given with "2" first, but QJsonObject keeps its keys sorted, so "1" comes first in the combo
    // box and index 1 carries "2".
    const QJsonObject modes{{"2", "Traditional to simplified"}, {"1", "Simplified to traditional"}};
    service.setReply("/pc/queryChineseList", {{"data", modes}});
    auto* combo = child<QComboBox>(dialog.get(), "modeCombo");
    emit GS::instance()->loginStateChanged(true);
    QTRY_COMPARE(combo->count(), 2);
    emit GS::instance()->loginStateChanged(true);
    QTRY_COMPARE(service.requestsTo("/pc/queryChineseList").size(), 2);
    // The count is 2 before the second reply as well, so this wait gives the reply time to be
    // handled before the count is checked again.
    QTest::qWait(200);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Simplified to traditional"));
    QCOMPARE(combo->itemData(1).toString(), QStringLiteral("2"));

    combo->setCurrentIndex(1);
    loadLines(1, QStringLiteral("汉语 %1"), QString());
    startConversion(1);
    QVERIFY(waitForCompletion());
    // toInt() gives 0 for a JSON string, so the mode kept as the text "2" in the combo box has to
    // be sent as a number.
    QCOMPARE(service.requestsTo(kPath).at(0)["json"]["chineseType"].toInt(), 2);
}

// Supplies main() with a QApplication, which the widgets need. The class is declared in this
// source file, so its moc output is included right below.
QTEST_MAIN(TestChineseConversionDialog)
#include "tst_chineseconversiondialog.moc"
