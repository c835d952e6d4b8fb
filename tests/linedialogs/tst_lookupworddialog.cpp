// The word lookup against the stand-in service: the status line, the entry under the newest
// word, failures shown as plain text, and Detail.

#include "Frames/linedialogs/lookupworddialog.h"
#include "core/globalsettings.h"
#include "tests/linedialogs/modalanswer.h"
#include "tests/support/fakeservice.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// The same path scripts the fake reply and picks out the recorded requests, so a test cannot set a
// reply for one endpoint and count calls to another.
const char kPath[] = "/pc/seekWord";

// Wraps the text as data.cxs, the place from which the dialog takes what it shows under the word.
QJsonObject entry(const QString& text)
{
    return QJsonObject{{"data", QJsonObject{{"cxs", text}}}};
}

} // namespace

class TestLookupWordDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void showsTheEntryUnderTheWord_data();
    void showsTheEntryUnderTheWord();
    void failureShowsTheMessageAsPlainText();
    void replyToAnOlderLookupIsDropped();
    void detailEmitsTheNewestLookupAndHides();
    void closingHides();
    void placeOffEveryScreenIsNotKept();

private:
    QPlainTextEdit* editor() { return child<QPlainTextEdit>(dialog.get(), "translationText"); }
    QLabel* status() { return child<QLabel>(dialog.get(), "msgLabel"); }

    // Declared before the dialog, so it is destroyed after it: the dialog and its lookups go while
    // the service object still exists.
    FakeService service;
    std::unique_ptr<LookupWordDialog> dialog;
};

// The host and both keys must be in the settings before a lookup is sent. They are set once, since
// the service runs for the whole test class.
void TestLookupWordDialog::initTestCase()
{
    QVERIFY(service.start());
    GS* settings = GS::instance();
    settings->setValue(GS::RequestHost, service.apiUrl());
    settings->setValue(GS::SignKey, FakeService::signKey());
    settings->setValue(GS::SkKey, FakeService::skKey());
}

void TestLookupWordDialog::init()
{
    // The service is shared by the tests, so old records would break the checks for exactly one
    // request, and an old scripted reply could answer the next test.
    service.clearRequests();
    service.clearReplies();
    // The new dialog is built before the assignment deletes the previous one, so the two exist
    // together for a moment.
    dialog = std::make_unique<LookupWordDialog>();
    dialog->show();
}

void TestLookupWordDialog::showsTheEntryUnderTheWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one word") << "apple" << entry("n. a fruit") << "apple\nn. a fruit";
    QTest::newRow("several words") << "take off" << entry("v. leave the ground")
                                   << "take off\nv. leave the ground";
    // A reply without cxs is not treated as a failure: the word and its line break appear with
    // nothing after them.
    QTest::newRow("no cxs") << "pear" << QJsonObject{{"data", QJsonObject{}}} << "pear\n";
    // Both the word and the entry carry tags, and toPlainText gives them back only if neither was
    // inserted as HTML.
    QTest::newRow("markup kept as text") << "<b>x</b>" << entry("<i>y</i>") << "<b>x</b>\n<i>y</i>";
}

void TestLookupWordDialog::showsTheEntryUnderTheWord()
{
    QFETCH(QString, word);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, shown);
    service.setReply(kPath, reply);
    dialog->lookup(word, "en", "cn");
    // These three checks run before the test returns to the event loop, so they see the waiting
    // state: a visible status line and an empty editor.
    QCOMPARE(status()->text(), QStringLiteral("Looking up..."));
    QVERIFY(status()->isVisible());
    QVERIFY(editor()->toPlainText().isEmpty());
    // QTRY_COMPARE runs the event loop until the text matches or its timeout passes, which lets
    // the reply arrive.
    QTRY_COMPARE(editor()->toPlainText(), shown);
    QVERIFY(!status()->isVisible());
    const QJsonArray records = service.requestsTo(kPath);
    QCOMPARE(records.size(), 1);
    // The word goes out unchanged in the form field, blanks and tags included, as the rows "take
    // off" and "<b>x</b>" show.
    QCOMPARE(FakeService::field(records.at(0), "form", "keyword"), word);
    QCOMPARE(FakeService::field(records.at(0), "form", "from"), QStringLiteral("en"));
    QCOMPARE(FakeService::field(records.at(0), "form", "to"), QStringLiteral("cn"));
    QCOMPARE(FakeService::field(records.at(0), "form", "isShowSub"), QStringLiteral("1"));
}

void TestLookupWordDialog::failureShowsTheMessageAsPlainText()
{
    service.setReply(kPath, {{"code", 500}, {"desc", "<b>No entry</b> found"}});
    dialog->lookup("zzz", "en", "cn");
    QTRY_COMPARE(status()->text(), QStringLiteral("<b>No entry</b> found"));
    // A label's text() returns the source string in either format, so the comparison above would
    // also pass for rich text. Only the format shows that the tags are displayed literally.
    QCOMPARE(status()->textFormat(), Qt::PlainText);
    QVERIFY(status()->isVisible());
    QVERIFY(editor()->toPlainText().isEmpty());
}

void TestLookupWordDialog::replyToAnOlderLookupIsDropped()
{
    QJsonObject slow = entry("the old entry");
    slow.insert("hang_ms", 700);
    slow.insert("times", 1);
    service.setReply(kPath, slow);
    dialog->lookup("first", "en", "cn");
    // The first request must have reached the service before the reply is replaced, or the first
    // lookup could be answered with the new entry.
    QTRY_COMPARE(service.requestsTo(kPath).size(), 1);
    service.setReply(kPath, entry("the new entry"));
    dialog->lookup("second", "en", "jp");
    QTRY_COMPARE(editor()->toPlainText(), QStringLiteral("second\nthe new entry"));
    // The wait of 1000 ms is longer than the 700 given as hang_ms, so a late first reply would
    // have come in by now and overwritten the second entry.
    QTest::qWait(1000);
    QCOMPARE(editor()->toPlainText(), QStringLiteral("second\nthe new entry"));
    QVERIFY(!status()->isVisible());
}

void TestLookupWordDialog::detailEmitsTheNewestLookupAndHides()
{
    service.setReply(kPath, {{"hang_ms", 500}});
    QSignalSpy detail(dialog.get(), &LookupWordDialog::detailRequested);
    // Two lookups in a row without waiting: Detail must carry the word and both languages of the
    // second, although neither reply has been handled yet.
    dialog->lookup("first", "en", "cn");
    dialog->lookup("big apple", "en", "kor");
    child<QPushButton>(dialog.get(), "detailButton")->click();
    // The click emits directly, so the signal can be counted at once. The hidden dialog is kept
    // alive for the reply that follows.
    QCOMPARE(detail.size(), 1);
    QCOMPARE(detail.at(0), (QVariantList{"big apple", "en", "kor"}));
    QVERIFY(!dialog->isVisible());
    // The reply still fills the hidden dialog.
    QTRY_COMPARE(editor()->toPlainText(), QStringLiteral("big apple\n"));
}

void TestLookupWordDialog::closingHides()
{
    // Closing must only hide the dialog: the same object is shown again and has to keep its size
    // of 420 by 300.
    dialog->setGeometry(120, 130, 420, 300);
    child<QPushButton>(dialog.get(), "closeButton")->click();
    QVERIFY(!dialog->isVisible());
    dialog->show();
    QCOMPARE(dialog->size(), QSize(420, 300));
}

void TestLookupWordDialog::placeOffEveryScreenIsNotKept()
{
    const QPoint placed = dialog->pos();
    // The starting place must lie on a screen, otherwise coming back to it would prove nothing.
    QVERIFY(QGuiApplication::screenAt(placed));
    // This point is taken to lie outside every screen of the test machine. After hiding and
    // showing, the dialog must be back at the earlier place and not at this one.
    dialog->move(5799, 5599);
    child<QPushButton>(dialog.get(), "closeButton")->click();
    dialog->show();
    QCOMPARE(dialog->pos(), placed);
}

QTEST_MAIN(TestLookupWordDialog)
#include "tst_lookupworddialog.moc"
