// Batch machine translation against the stand-in service: which batches go out and what they
// hold, how a reply's lines map back onto lines of several parts, placeholders, the closing
// errors, the stop question, late and out-of-order replies; and the language pair dialog.

#include "Frames/cloud/translatebatchdialog.h"
#include "Frames/cloud/translationpropertydialog.h"
#include "document/commoncommandcallback.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "tests/support/cues.h"
#include "tests/support/standinsession.h"
#include "widgets/common_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

// Upper limit for each wait on a reply. QTRY_COMPARE_WITH_TIMEOUT polls and returns as soon as the
// value fits, so a passing test doesn't spend this long; the longest delay set here, 900 ms, stays
// far below it.
constexpr int kWaitMs = 10000;

// Stands in for the editor behind the dialog. The dialog's results become visible through
// modifyDialog() alone; the queries give neutral answers and the other updates do nothing.
class TranslationCallBack : public CommonCommandCallBack
{
public:
    int getCurrentPartIndex() override { return 0; }
    void updatePartRowRange(int, int, bool) override {}
    bool switchToPart(int) override { return false; }
    bool queryOnlineRowState(int, void*, void*) override { return false; }
    bool fillLastModifyTime(SubCtx::SubtitleDialog&) override { return false; }
    void updateTranslateLanguages(int, int) override {}
    void applyFileStyle(const QString&, const SubCtx::SubtitleStyle&) override {}
    void modifyDialog(int row, const SubCtx::SubtitleDialog& line) override
    {
        // Keyed by row, so a comparison doesn't depend on the order in which replies arrive. A
        // second write to the same row would replace the first and leave no trace.
        written.insert(row, line.ext.translation);
    }
    void updateModified(bool) override {}
    void updateSrtStyle(const QVariantMap&) override {}
    void setPlayerDefaultStyle() override {}
    QString currentFile() override { return {}; }
    QStringList extraInputArgs() override { return {}; }
    QMap<int, QVariant> videoInfo() override { return {}; }
    bool checkOfflineOnly() override { return false; }

    // Outlives a single test along with the callback, so init() has to empty it.
    QMap<int, QString> written;
};

using Written = QMap<int, QString>;

// A successful reply whose text is the given lines joined with newlines, without one at the end.
// An empty entry becomes a blank line: {"Meer", "", "Sonne"} goes out as "Meer\n\nSonne".
QJsonObject txtReply(const QStringList& lines)
{
    return {{"code", 200}, {"data", QJsonObject{{"txt", lines.join('\n')}}}};
}

} // namespace

// One service, one message box handler and one callback serve the whole run, while init() and
// cleanup() give each test, and each data row of it, a fresh view and empty records. A test loads
// its lines, makes the dialog, sets the reply and calls start(), then compares the callback's
// rows, the recorded boxes and the dialog's result.
class TestTranslateBatchDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void onlyBatchesWithUntranslatedLinesGoOut();
    void replyPiecesFollowThePartCounts_data();
    void replyPiecesFollowThePartCounts();
    void sentTextAndPartCounts();
    void closingErrors_data();
    void closingErrors();
    void summaryNamesLinesWithoutTranslation_data();
    void summaryNamesLinesWithoutTranslation();
    void stopQuestion_data();
    void stopQuestion();
    void outOfOrderRepliesFillTheirOwnRows();
    void propertyDialogListsIgnoredFirst_data();
    void propertyDialogListsIgnoredFirst();

private:
    void load(const QList<SubCtx::SubtitleDialog>& lines);
    TranslateBatchDialog* makeDialog();
    QStringList sentTexts();

    FakeService m_service;
    SubtitleTableView* m_view = nullptr;
    TranslationCallBack m_callback;
    TranslateBatchDialog* m_dialog = nullptr;
    // Each box shown, as "title|text"; a box without a title starts with the bar.
    QStringList m_boxes;
    // Answers for the coming boxes, taken from the front. With none left the handler returns 0,
    // which stopQuestion() uses as "no".
    QList<int> m_answers;
};

void TestTranslateBatchDialog::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs without the
    // service.
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GlobalSettings::instance()->setLoggedIn();
    // Answers boxes in code, as nobody is there to click them. The handler runs inside the call
    // that asks, so an answer has to be queued before the action that brings up the box.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.title + QLatin1Char('|') + request.text;
        return m_answers.isEmpty() ? 0 : m_answers.takeFirst();
    });
}

void TestTranslateBatchDialog::init()
{
    m_service.clearReplies();
    m_service.clearRequests();
    m_boxes.clear();
    m_answers.clear();
    m_callback.written.clear();
    m_view = new SubtitleTableView;
    // The settings are global and propertyDialogListsIgnoredFirst() changes them, so they are set
    // anew each time. Original language 0 is the one sent as "en".
    GlobalSettings::instance()->translationProperty = TranslationProperty{0, 16, true, false};
}

void TestTranslateBatchDialog::cleanup()
{
    // The dialog was given the view's pointer, so it goes first. Cleanup also runs after a failed
    // check, which leaves the test early. The pointer is reset because a test without a dialog
    // would otherwise delete it a second time; the view needs no reset, as init() replaces it.
    delete m_dialog;
    m_dialog = nullptr;
    delete m_view;
}

// Call this before makeDialog(): charCount() is already expected to be right before start().
void TestTranslateBatchDialog::load(const QList<SubCtx::SubtitleDialog>& lines)
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    m_view->loadSubtitleData(document);
}

TranslateBatchDialog* TestTranslateBatchDialog::makeDialog()
{
    // The 55 and the serial number are expected back as taskId and serialNo in the request's form.
    // cleanup() deletes the dialog.
    m_dialog = new TranslateBatchDialog(m_view, 55, &m_callback);
    m_dialog->setSerialNo(QStringLiteral("SN-7"));
    return m_dialog;
}

QStringList TestTranslateBatchDialog::sentTexts()
{
    QStringList texts;
    for (const QJsonValue& request : m_service.requestsTo("/pc/translate"))
        texts << FakeService::field(request, "form", "txt");
    return texts;
}

// 25 rows: row 3 untranslated, rows 10 to 19 all done, row 22 a placeholder.
void TestTranslateBatchDialog::onlyBatchesWithUntranslatedLinesGoOut()
{
    QList<SubCtx::SubtitleDialog> lines;
    QStringList first;
    QStringList last;
    int characters = 0;
    // Batches are ten rows each: 0 to 9, 10 to 19 and 20 to 24. One line that lacks a translation
    // is enough to send its whole batch, with the finished lines in it.
    for (int row = 0; row < 25; ++row) {
        QString translation = QStringLiteral("t%1").arg(row);
        // A translation made up of style tags alone counts as missing.
        if (row == 3)
            translation = QStringLiteral("{\\i1}{\\b0}");
        if (row == 22)
            translation = QStringLiteral("字幕");
        const QString original = QStringLiteral("line %1").arg(row);
        lines << cue(row * 1000, row * 1000 + 900, original, translation);
        if (row < 10)
            first << original;
        if (row >= 20)
            last << original;
        // Counts the text of both batches that go out, finished lines included: ten originals of 6
        // characters and five of 7 make 95.
        if (row < 10 || row >= 20)
            characters += original.size();
    }
    load(lines);
    makeDialog();
    QCOMPARE(m_dialog->charCount(), characters);
    // Both batches get this same reply. Row 22 is at index 2 of its batch and takes "m2", row 3
    // takes "m3"; the five surplus lines of the second reply go nowhere.
    m_service.setReply("/pc/translate", txtReply({"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9"}));
    // Connected before start(), so that the signal can't be missed.
    QSignalSpy finished(m_dialog, &QDialog::finished);
    m_dialog->start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(sentTexts(), (QStringList{first.join('\n'), last.join('\n')}));
    const QJsonValue request = m_service.requestsTo("/pc/translate").first();
    QCOMPARE(FakeService::field(request, "form", "from"), QStringLiteral("en"));
    QCOMPARE(FakeService::field(request, "form", "taskId"), QStringLiteral("55"));
    QCOMPARE(FakeService::field(request, "form", "serialNo"), QStringLiteral("SN-7"));
    // The other rows of the two batches keep the translation they had. The parentheses keep the
    // preprocessor from splitting the macro's arguments at the commas of the map.
    QCOMPARE(m_callback.written, (QMap<int, QString>{{3, "m3"}, {22, "m2"}}));
    QCOMPARE(m_boxes, QStringList{"|Translate completed!"});
    // Progress counts the batches sent, so the skipped middle one is not in the total.
    QCOMPARE(m_dialog->findChild<QProgressBar*>("progressBar")->value(), 2);
    QCOMPARE(m_dialog->findChild<QProgressBar*>("progressBar")->maximum(), 2);
}

void TestTranslateBatchDialog::replyPiecesFollowThePartCounts_data()
{
    // The number of lines each sent text took up, as partCount() gives it.
    QTest::addColumn<QList<int>>("parts");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("candidates");

    // A count of 0 still uses up one reply line, because an empty text is sent as a blank line.
    // Here the second line is skipped that way and the last two form the third piece.
    QTest::newRow("one, none, two") << QList<int>{1, 0, 2} << "Hallo\n\nzwei\nZeilen"
                                    << QStringList{"Hallo", "", "zwei\nZeilen"};
    // The second piece wants two lines and finds one, so it ends in a newline with nothing after
    // it; the third finds none and is empty. The number of pieces stays that of the parts.
    QTest::newRow("fewer lines than sent") << QList<int>{1, 2, 1} << "eins\nzwei"
                                           << QStringList{"eins", "zwei\n", ""};
    QTest::newRow("empty pieces kept") << QList<int>{1, 1} << "\nb" << QStringList{"", "b"};
}

void TestTranslateBatchDialog::replyPiecesFollowThePartCounts()
{
    QFETCH(QList<int>, parts);
    QFETCH(QString, reply);
    QFETCH(QStringList, candidates);
    QCOMPARE(TranslateBatchDialog::replyPieces(parts, reply), candidates);
}

void TestTranslateBatchDialog::sentTextAndPartCounts()
{
    // Tags go, CRLF becomes a plain newline and the blank line inside is dropped, while the
    // newline at the end stays.
    QCOMPARE(TranslateBatchDialog::sendableText(QStringLiteral("{\\b1}two\r\n\r\nlines\n")),
             QStringLiteral("two\nlines\n"));
    // An empty text counts as 0, though splitting it at newlines would give one piece.
    QCOMPARE(TranslateBatchDialog::partCount(QString()), 0);
    QCOMPARE(TranslateBatchDialog::partCount(QStringLiteral("a")), 1);
    QCOMPARE(TranslateBatchDialog::partCount(QStringLiteral("a\nb")), 2);

    // The counts are 1, 0 and 2, so the four reply lines are shared out as "Hallo", "x" and
    // "zwei\nZeilen". The "x" falls to the row without text and is not written.
    load({cue(0, 1, "Hello"), cue(2, 3, ""), cue(4, 5, "two\r\nlines")});
    makeDialog();
    m_service.setReply("/pc/translate", txtReply({"Hallo", "x", "zwei", "Zeilen"}));
    QSignalSpy finished(m_dialog, &QDialog::finished);
    m_dialog->start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QCOMPARE(sentTexts(), QStringList{"Hello\n\ntwo\nlines"});
    QCOMPARE(m_callback.written, (QMap<int, QString>{{0, "Hallo"}, {2, "zwei\nZeilen"}}));
}

// Every failure ends the run with the reason, never leaving it waiting for a Stop.
void TestTranslateBatchDialog::closingErrors_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QString>("box"); // ends with "*": only its beginning is known
    // The refusal is in the code of the JSON body; a failing HTTP status is set separately with
    // http_status.
    const auto refusal = [](int code) { return QJsonObject{{"code", code}, {"desc", "refused"}}; };
    QTest::newRow("402") << refusal(402) << "|refused";
    QTest::newRow("403") << refusal(403) << "|refused";
    QTest::newRow("405") << refusal(405) << "|refused";
    // The request layer shows the service's message of a 404 itself.
    QTest::newRow("404") << refusal(404) << "|refused";
    // Unlike the codes above, this one gets a general introduction before the service's text.
    QTest::newRow("500 with its text") << refusal(500) << "|Machine translation failed: refused";
    QTest::newRow("HTTP 500") << QJsonObject{{"http_status", 500}, {"raw_body", "oops"}}
                              << "|Machine translation failed: *";
    QTest::newRow("closed connection") << QJsonObject{{"close", true}}
                                       << "|Machine translation failed: *";
    QTest::newRow("not JSON")
        << QJsonObject{{"raw_body", "<html>busy</html>"}}
        << "|Machine translation failed: the translation service gave no usable answer.";
}

void TestTranslateBatchDialog::closingErrors()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QString, box);
    // Two lines fit in one batch, so a single request fails and exactly one box is due.
    load({cue(0, 1, "sea"), cue(2, 3, "sky")});
    makeDialog();
    m_service.setReply("/pc/translate", rule);
    QSignalSpy finished(m_dialog, &QDialog::finished);
    m_dialog->start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    // Checked before first() is called, which needs a list that isn't empty.
    QCOMPARE(m_boxes.size(), 1);
    if (box.endsWith('*'))
        QVERIFY2(m_boxes.first().startsWith(box.chopped(1)), qPrintable(m_boxes.first()));
    else
        QCOMPARE(m_boxes.first(), box);
    QVERIFY(m_callback.written.isEmpty());
}

void TestTranslateBatchDialog::summaryNamesLinesWithoutTranslation_data()
{
    QTest::addColumn<QStringList>("originals");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<Written>("written");
    QTest::addColumn<QString>("box");
    const QStringList three{"sea", "sky", "sun"};
    QTest::newRow("every line") << three << txtReply({"Meer", "Himmel", "Sonne"})
                                << Written{{0, "Meer"}, {1, "Himmel"}, {2, "Sonne"}}
                                << "|Translate completed!";
    // The empty original still takes a line in the exchange, but it is not counted as lacking a
    // translation.
    QTest::newRow("a line without text is not asked for")
        << QStringList{"sea", "", "sun"} << txtReply({"Meer", "", "Sonne"})
        << Written{{0, "Meer"}, {2, "Sonne"}} << "|Translate completed!";
    QTest::newRow("fewer lines than sent")
        << three << txtReply({"Meer", "Himmel"})
        << Written{{0, "Meer"}, {1, "Himmel"}}
        << "|Translate completed! Lines without a translation: 1";
    QTest::newRow("an empty line among them")
        << three << txtReply({"Meer", "", "Sonne"}) << Written{{0, "Meer"}, {2, "Sonne"}}
        << "|Translate completed! Lines without a translation: 1";
    const QString none = QStringLiteral("|No line was translated: the translation service returned no text.");
    // Whitespace alone counts as no text. With no row filled, this message takes the place of a
    // count of 3.
    QTest::newRow("blank text") << three << txtReply({" ", "\t"}) << Written() << none;
    QTest::newRow("no text") << three << QJsonObject{{"code", 200}, {"data", QJsonObject()}}
                             << Written() << none;
}

void TestTranslateBatchDialog::summaryNamesLinesWithoutTranslation()
{
    QFETCH(QStringList, originals);
    QFETCH(QJsonObject, reply);
    // The alias is needed here: the comma in QMap<int, QString> would give QFETCH three arguments.
    QFETCH(Written, written);
    QFETCH(QString, box);
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < originals.size(); ++i)
        lines << cue(i * 1000, i * 1000 + 900, originals.at(i));
    load(lines);
    makeDialog();
    m_service.setReply("/pc/translate", reply);
    QSignalSpy finished(m_dialog, &QDialog::finished);
    m_dialog->start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    // The run ends as accepted even when no line was translated; the box alone tells the
    // difference.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_callback.written, written);
    QCOMPARE(m_boxes, QStringList{box});
}

void TestTranslateBatchDialog::stopQuestion_data()
{
    // Serves both as the answer to the box and as the number of finished signals expected right
    // after it.
    QTest::addColumn<int>("answer");
    QTest::newRow("no goes on") << 0;
    QTest::newRow("yes rejects and drops the late reply") << 1;
}

void TestTranslateBatchDialog::stopQuestion()
{
    QFETCH(int, answer);
    load({cue(0, 1, "sea")});
    makeDialog();
    QJsonObject slow = txtReply({"Meer"});
    // Holds the reply back long enough for the stop button to be clicked while the batch is under
    // way.
    slow.insert("hang_ms", 700);
    m_service.setReply("/pc/translate", slow);
    QSignalSpy finished(m_dialog, &QDialog::finished);
    m_dialog->start();
    // Waits until the request has arrived, so that the stop meets a reply still to come.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo("/pc/translate").size(), 1, kWaitMs);
    m_answers << answer;
    // click() returns after the question has been asked and answered, so the checks below need no
    // wait.
    m_dialog->findChild<QPushButton*>("stopTransButton")->click();
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().startsWith("Service stop confirmation|Machine translation is in progress."));
    QCOMPARE(finished.count(), answer);
    if (answer == 1) {
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        // Longer than the 700 ms delay and with events processed meanwhile, so a late reply has
        // time to arrive and would show up as a written row.
        QTest::qWait(1000);
        QVERIFY(m_callback.written.isEmpty());
        QCOMPARE(m_boxes.size(), 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_callback.written, (QMap<int, QString>{{0, "Meer"}}));
    }
}

// The first batch's reply comes after the second's; it still fills its own rows.
void TestTranslateBatchDialog::outOfOrderRepliesFillTheirOwnRows()
{
    QList<SubCtx::SubtitleDialog> lines;
    // Twelve rows make two batches, rows 0 to 9 and rows 10 and 11.
    for (int row = 0; row < 12; ++row)
        lines << cue(row, row + 1, QStringLiteral("o%1").arg(row));
    load(lines);
    makeDialog();
    QStringList late;
    for (int i = 0; i < 10; ++i)
        late << QStringLiteral("late%1").arg(i);
    QJsonObject first = txtReply(late);
    first.insert("hang_ms", 900);
    // Limits the delayed reply to one request, so the second batch doesn't receive these texts.
    first.insert("times", 1);
    m_service.setReply("/pc/translate", first);
    QSignalSpy finished(m_dialog, &QDialog::finished);
    m_dialog->start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    // Ten rows are filled, all from the delayed reply; had it been matched to the second batch,
    // row 10 would hold one of its texts.
    QCOMPARE(m_callback.written.size(), 10);
    QCOMPARE(m_callback.written.value(0), QStringLiteral("late0"));
    QCOMPARE(m_callback.written.value(9), QStringLiteral("late9"));
    QVERIFY(!m_callback.written.contains(10));
}

void TestTranslateBatchDialog::propertyDialogListsIgnoredFirst_data()
{
    QTest::addColumn<int>("globalTranslation");
    QTest::addColumn<int>("shownIndex");
    QTest::newRow("none set shows Ignored") << -1 << 0;
    // The position in the list isn't fixed here; the test looks it up with findData() when it sees
    // -2.
    QTest::newRow("a language") << 16 << -2; // -2: the index of that language
}

void TestTranslateBatchDialog::propertyDialogListsIgnoredFirst()
{
    QFETCH(int, globalTranslation);
    QFETCH(int, shownIndex);
    GlobalSettings::instance()->translationProperty = TranslationProperty{0, globalTranslation, false, true};
    TranslationPropertyDialog dialog;
    auto* to = dialog.findChild<QComboBox*>("toLangCombo");
    auto* from = dialog.findChild<QComboBox*>("fromLangCombo");
    QCOMPARE(to->itemText(0), QStringLiteral("Ignored"));
    QCOMPARE(to->itemData(0).toInt(), -1);
    // Both lists offer the same number of languages; the extra entry is "Ignored", which the
    // original language doesn't have.
    QCOMPARE(to->count(), from->count() + 1);
    QCOMPARE(to->currentIndex(), shownIndex == -2 ? to->findData(globalTranslation) : shownIndex);
    // The dialog is not shown, so isVisible() would be false for every child. isHidden() tells
    // whether this box was hidden on its own account.
    QVERIFY(dialog.findChild<QCheckBox*>("transLineFirstCheck")->isHidden());
    // Choosing "Ignored" has to give -1 in both data rows, also where a language was set before.
    to->setCurrentIndex(0);
    const TranslationProperty chosen = dialog.translationProperty();
    QCOMPARE(chosen.translationLanguage, -1);
    QCOMPARE(chosen.originalLanguage, 0);
    QVERIFY(!chosen.translationLineFirst);
    QVERIFY(!chosen.splitByPosition);
}

// Creates the application object that the widgets need. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestTranslateBatchDialog)
#include "tst_translatebatchdialog.moc"
