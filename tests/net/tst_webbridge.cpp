// The bridge turns the pages' messages into signals, with the documented conversions, and its
// signal and slot names and order stay what page script relies on.

#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/logger.h"
#include "net/webbridge.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Spies on every signal of the bridge; the test then asks which ones fired.
class BridgeSpies {
public:
    // Takes the signals from the bridge's own meta-object, starting at methodOffset(), so those
    // inherited from QObject, such as destroyed, are left out. Only emissions after construction
    // are counted, so a test must create the spies before it sends its message.
    explicit BridgeSpies(WebBridge* bridge)
    {
        const QMetaObject* meta = bridge->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // Names and spies grow together, so one index serves both lists. The leading "2" is
            // the code the SIGNAL() macro puts before a signature, and QSignalSpy does not accept
            // the string without it.
            names << QString::fromLatin1(method.name());
            spies.push_back(std::make_unique<QSignalSpy>(bridge,
                                                         ("2" + method.methodSignature()).constData()));
        }
    }
    // The names of the signals that fired, each once per emission.
    QStringList fired() const
    {
        // The result is grouped in declaration order, not in order of time: a dragLeave sent
        // before a dragEnter is still listed after it. A signal that fired three times appears
        // three times in a row.
        QStringList result;
        for (size_t i = 0; i < spies.size(); ++i)
            for (int n = 0; n < spies[i]->count(); ++n)
                result << names[int(i)];
        return result;
    }
    // Gives the arguments of the first emission only. An unknown name, a signal that never fired
    // and a signal without parameters all give an empty list, so callers check fired() first to
    // tell them apart.
    QVariantList arguments(const QString& name) const
    {
        const int index = names.indexOf(name);
        return index >= 0 && !spies[size_t(index)]->isEmpty() ? spies[size_t(index)]->first()
                                                              : QVariantList();
    }

private:
    QStringList names;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

// Joins the text of every matching file in the log directory, including entries left there before
// the current test function. Callers therefore compare counts taken before and after, or look for
// a marker. A file that cannot be opened is skipped without an error.
QString readLog()
{
    Logger::instance()->init(Common::logPath());
    QString text;
    for (const QString& name : QDir(Common::logPath()).entryList({"*_log.txt"}, QDir::Files)) {
        QFile file(Common::logPath() + "/" + name);
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A function ending in _data supplies
// the rows for the one with the same name without that ending; initTestCase runs once at the
// start, and init before each test function and each data row.
class TestWebBridge : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void metaObjectOrder();
    void notifyEmits_data();
    void notifyEmits();
    void versionIsStoredWithoutSignal_data();
    void versionIsStoredWithoutSignal();
    void loginSuccessPassesTheWholeDocument();
    void loginWithoutMemberIdIsRefused_data();
    void loginWithoutMemberIdIsRefused();
    void dragNoticesPassThroughUnchanged();
    void oversizedAndFloodedMessagesAreHandled();
    void loginRecordNeverReachesTheLog();

private:
    // One bridge serves all tests. Each test makes its own BridgeSpies, so emissions from earlier
    // tests are not counted.
    WebBridge bridge;
};

void TestWebBridge::initTestCase()
{
    QVERIFY(QDir().mkpath(Common::logPath()));
    Logger::instance()->init(Common::logPath());
}

// The version lives in a process-wide object, so a value stored by one row would otherwise still
// be there in the next. notifyEmits relies on this reset when it checks that webVersion is empty.
void TestWebBridge::init()
{
    GlobalSettings::instance()->webVersion.clear();
}

// Compares names, spelling, parameter types and order as one list, so renaming, moving, adding or
// removing a signal or slot of the bridge fails here. A deliberate change needs the same edit in
// this list.
void TestWebBridge::metaObjectOrder()
{
    const QStringList expected = {
        "signal loginSuccess(QJsonDocument)",
        "signal logout()",
        "signal downloadRequsted(QString,QString)",
        "signal batchDownloadRequsted(QString,QString)",
        "signal uploadVideo(qlonglong,int,bool)",
        "signal batchUploadRequsted(int,int)",
        "signal dragUpload(int,int,QStringList)",
        "signal showFileQueue(int)",
        "signal createTaskNotified()",
        "signal beginTranslate(qlonglong,qlonglong)",
        "signal loginPageResize(int,int)",
        "signal noUnreadSystemMsg()",
        "signal termConflictPageLoaded()",
        "signal termConflictPageResized(int,int)",
        "signal termConflictProcessDone(bool)",
        "signal createProjectRequested(qlonglong,QString,QString)",
        "signal getClientVersion()",
        "signal viewEncrypVideo(qlonglong,int,int)",
        "signal registerDragProxy()",
        "signal unregisterDragProxy()",
        "signal dragFile(QString)",
        "signal dragEnter()",
        "signal dragLeave()",
        "signal openAIPage(int)",
        "slot notify(QString)",
        "slot onDragFile(QString)",
        "slot onDragEnter()",
        "slot onDragLeave()",
    };
    QStringList actual;
    const QMetaObject* meta = bridge.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // A method that is neither signal nor slot, such as a Q_INVOKABLE one, becomes "other". No
        // expected line starts that way, so adding one fails the comparison.
        const QString kind = method.methodType() == QMetaMethod::Signal ? "signal"
                             : method.methodType() == QMetaMethod::Slot ? "slot"
                                                                        : "other";
        actual << kind + " " + QString::fromLatin1(method.methodSignature());
    }
    QCOMPARE(actual, expected);
}

// Each row holds a message, the one signal it must cause and that signal's arguments. An empty
// signal name means that nothing may be emitted.
void TestWebBridge::notifyEmits_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QVariantList>("arguments");
    const QString none;
    const QVariantList noArgs;
    // Builds ids as qlonglong, the parameter type the signals declare for them, instead of the int
    // a plain literal would give.
    const auto ll = [](qlonglong v) { return QVariant(v); };

    // Nothing at all.
    QTest::newRow("not JSON") << "{action: logOut" << none << noArgs;
    QTest::newRow("empty text") << "" << none << noArgs;
    // The element inside is a valid logOut message, but the outermost value has to be an object.
    QTest::newRow("array") << R"([{"action":"logOut"}])" << none << noArgs;
    QTest::newRow("no action") << R"({"width":3})" << none << noArgs;
    QTest::newRow("action not text") << R"({"action":7})" << none << noArgs;
    QTest::newRow("unknown action") << R"({"action":"reboot"})" << none << noArgs;
    QTest::newRow("LOGOUT in capitals") << R"({"action":"LOGOUT"})" << none << noArgs;
    QTest::newRow("scalar document") << R"("logOut")" << none << noArgs;

    // Actions without members.
    QTest::newRow("logOut") << R"({"action":"logOut"})" << "logout" << noArgs;
    QTest::newRow("createTaskNotify") << R"({"action":"createTaskNotify"})" << "createTaskNotified" << noArgs;
    QTest::newRow("noUnreadSystemMsgNotify") << R"({"action":"noUnreadSystemMsgNotify"})" << "noUnreadSystemMsg" << noArgs;
    QTest::newRow("termConflictLoadNotify") << R"({"action":"termConflictLoadNotify"})" << "termConflictPageLoaded" << noArgs;
    QTest::newRow("getClientVersion") << R"({"action":"getClientVersion"})" << "getClientVersion" << noArgs;
    QTest::newRow("registerDragProxy") << R"({"action":"registerDragProxy"})" << "registerDragProxy" << noArgs;
    QTest::newRow("unregisterDragProxy") << R"({"action":"unregisterDragProxy"})" << "unregisterDragProxy" << noArgs;

    // uploadVideo: int64 task id from every JSON type, int defaults, isSecret only when 1.
    QTest::newRow("uploadVideo string id, defaults") << R"({"action":"uploadVideo","taskId":"123"})"
        << "uploadVideo" << QVariantList{ll(123), -1, false};
    QTest::newRow("uploadVideo secret true is not 1") << R"({"action":"uploadVideo","taskId":"123","isSecret":true})"
        << "uploadVideo" << QVariantList{ll(123), -1, false};
    // 9007199254740 does not fit in 32 bits, so this row shows that the id keeps its full width on
    // the way to the signal.
    QTest::newRow("uploadVideo all given") << R"({"action":"uploadVideo","taskId":9007199254740,"createType":2,"isSecret":1})"
        << "uploadVideo" << QVariantList{ll(9007199254740LL), 2, true};
    // The two number rules differ: the id 7.6 is rounded to 8, while the createType 2.5 is not a
    // whole number and gives the default -1, not 2 or 3.
    QTest::newRow("uploadVideo fraction id rounds") << R"({"action":"uploadVideo","taskId":7.6,"createType":2.5})"
        << "uploadVideo" << QVariantList{ll(8), -1, false};
    QTest::newRow("uploadVideo true id is 1") << R"({"action":"uploadVideo","taskId":true,"createType":null})"
        << "uploadVideo" << QVariantList{ll(1), -1, false};
    // The id text must be a number as a whole: "12a" gives 0, not 12. Text is converted for ids
    // only, so the createType "2" falls back to -1.
    QTest::newRow("uploadVideo unparsable id") << R"({"action":"uploadVideo","taskId":"12a","createType":"2"})"
        << "uploadVideo" << QVariantList{ll(0), -1, false};
    QTest::newRow("uploadVideo object id") << R"({"action":"uploadVideo","taskId":{"v":1},"isSecret":"1"})"
        << "uploadVideo" << QVariantList{ll(0), -1, false};
    // 4294967296 is 2 to the power 32, and cutting it to 32 bits would leave 0. Expecting -1 shows
    // that an out-of-range number counts as missing instead of being cut.
    QTest::newRow("uploadVideo createType beyond 32 bits") << R"({"action":"uploadVideo","taskId":null,"createType":4294967296})"
        << "uploadVideo" << QVariantList{ll(0), -1, false};

    // Members inside "data".
    QTest::newRow("notifyBatchUpload") << R"({"action":"notifyBatchUpload","data":{"teamId":4,"directoryId":11}})"
        << "batchUploadRequsted" << QVariantList{4, 11};
    // The same values outside "data" are ignored, and the signal still goes out with zeros.
    // Receivers must be ready for 0 as an id.
    QTest::newRow("notifyBatchUpload at top level") << R"({"action":"notifyBatchUpload","teamId":4,"directoryId":11})"
        << "batchUploadRequsted" << QVariantList{0, 0};
    QTest::newRow("notifyBatchUpload data not object") << R"({"action":"notifyBatchUpload","data":[4,11]})"
        << "batchUploadRequsted" << QVariantList{0, 0};
    // Here teamId arrives as a number and leaves as the text "3".
    QTest::newRow("notifyBatchDownload") << R"({"action":"notifyBatchDownload","data":{"teamId":3,"directoryIds":"4,5"}})"
        << "batchDownloadRequsted" << QVariantList{"3", "4,5"};
    // The reverse of the row above: a teamId given as text is not accepted and becomes "0". Ids
    // given as an array are not joined; they become an empty text.
    QTest::newRow("notifyBatchDownload array ids") << R"({"action":"notifyBatchDownload","data":{"teamId":"3","directoryIds":[4,5]}})"
        << "batchDownloadRequsted" << QVariantList{"0", ""};
    QTest::newRow("notifyBatchDownload number ids") << R"({"action":"notifyBatchDownload","data":{"directoryIds":45}})"
        << "batchDownloadRequsted" << QVariantList{"0", ""};

    // Lists and texts.
    QTest::newRow("dragFilesUpload mixed path") << R"({"action":"dragFilesUpload","teamId":2,"dirId":6,"path":["/a b.srt",5]})"
        << "dragUpload" << QVariantList{2, 6, QStringList{"/a b.srt", ""}};
    // A single text is not taken as a list of one path; the list stays empty.
    QTest::newRow("dragFilesUpload path not array") << R"({"action":"dragFilesUpload","teamId":"2","path":"/etc/passwd"})"
        << "dragUpload" << QVariantList{0, 0, QStringList()};
    QTest::newRow("notifyFileQueue") << R"({"action":"notifyFileQueue","tabType":1})" << "showFileQueue" << QVariantList{1};
    // true gives 0 here, while as a task id it counts as 1: plain int members accept whole numbers
    // only.
    QTest::newRow("notifyFileQueue bool") << R"({"action":"notifyFileQueue","tabType":true})" << "showFileQueue" << QVariantList{0};
    QTest::newRow("notifyDownload") << R"({"action":"notifyDownload","url":"http://127.0.0.1/f","filename":"a.srt"})"
        << "downloadRequsted" << QVariantList{"http://127.0.0.1/f", "a.srt"};
    QTest::newRow("notifyDownload wrong types") << R"({"action":"notifyDownload","url":5,"filename":{"x":1}})"
        << "downloadRequsted" << QVariantList{"", ""};

    // begin2TranslateDetail: absent member differs from null.
    QTest::newRow("begin2TranslateDetail no member") << R"({"action":"begin2TranslateDetail","taskId":5})"
        << "beginTranslate" << QVariantList{ll(5), ll(-1)};
    QTest::newRow("begin2TranslateDetail null member") << R"({"action":"begin2TranslateDetail","taskId":5,"taskMemberId":null})"
        << "beginTranslate" << QVariantList{ll(5), ll(0)};
    QTest::newRow("begin2TranslateDetail string member") << R"({"action":"begin2TranslateDetail","taskId":"5","taskMemberId":"77"})"
        << "beginTranslate" << QVariantList{ll(5), ll(77)};

    // Sizes and flags.
    QTest::newRow("loginResize") << R"({"action":"loginResize","width":500,"height":420})" << "loginPageResize" << QVariantList{500, 420};
    QTest::newRow("loginResize strings") << R"({"action":"loginResize","width":"500","height":420.5})" << "loginPageResize" << QVariantList{0, 0};
    // Sizes are not clamped: a negative width and the largest 32-bit int both pass through as
    // sent.
    QTest::newRow("termConflictPageResize") << R"({"action":"termConflictPageResize","width":-3,"height":2147483647})"
        << "termConflictPageResized" << QVariantList{-3, 2147483647};
    QTest::newRow("termConflictProcessDone true") << R"({"action":"termConflictProcessDone","done":true})"
        << "termConflictProcessDone" << QVariantList{true};
    // Only a JSON true counts as done. This is the opposite of isSecret in uploadVideo, where 1
    // counts and true does not.
    QTest::newRow("termConflictProcessDone number") << R"({"action":"termConflictProcessDone","done":1})"
        << "termConflictProcessDone" << QVariantList{false};
    QTest::newRow("createProjectRequested") << R"({"action":"createProjectRequested","projectId":"42","sourceLang":"English","destLang":"French"})"
        << "createProjectRequested" << QVariantList{ll(42), "English", "French"};
    QTest::newRow("createProjectRequested wrong types") << R"({"action":"createProjectRequested","projectId":[1],"sourceLang":1,"destLang":null})"
        << "createProjectRequested" << QVariantList{ll(0), "", ""};
    // isSecret is passed on as an int in this signal, not turned into a bool as in uploadVideo.
    QTest::newRow("notifySecret") << R"({"action":"notifySecret","taskId":8,"isSecret":1,"isPreview":1})"
        << "viewEncrypVideo" << QVariantList{ll(8), 1, 1};
    QTest::newRow("notifySecret defaults") << R"({"action":"notifySecret","isSecret":"1"})"
        << "viewEncrypVideo" << QVariantList{ll(0), 0, 0};
    QTest::newRow("openAIPage") << R"({"action":"openAIPage","type":3})" << "openAIPage" << QVariantList{3};
    QTest::newRow("openAIPage missing type") << R"({"action":"openAIPage"})" << "openAIPage" << QVariantList{0};
}

void TestWebBridge::notifyEmits()
{
    QFETCH(QString, message);
    QFETCH(QString, signal);
    QFETCH(QVariantList, arguments);
    BridgeSpies spies(&bridge);
    bridge.notify(message);
    // Comparing the whole list also catches a second signal or a repeated emission, not just a
    // missing one.
    QCOMPARE(spies.fired(), signal.isEmpty() ? QStringList() : QStringList{signal});
    if (!signal.isEmpty())
        QCOMPARE(spies.arguments(signal), arguments);
    // Holds for every row, so no message in this table may touch the stored version.
    QVERIFY(GlobalSettings::instance()->webVersion.isEmpty());
}

void TestWebBridge::versionIsStoredWithoutSignal_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("version");
    QTest::newRow("text") << R"({"action":"version","version":"2.4.0"})" << "2.4.0";
    QTest::newRow("missing") << R"({"action":"version"})" << "";
    QTest::newRow("number") << R"({"action":"version","version":240})" << "";
}

void TestWebBridge::versionIsStoredWithoutSignal()
{
    QFETCH(QString, message);
    QFETCH(QString, version);
    // Starting from "old" separates a version overwritten with empty text from one left untouched.
    // The "missing" and "number" rows both expect the old value to be gone.
    GlobalSettings::instance()->webVersion = "old";
    BridgeSpies spies(&bridge);
    bridge.notify(message);
    QCOMPARE(GlobalSettings::instance()->webVersion, version);
    QVERIFY(spies.fired().isEmpty());
}

void TestWebBridge::loginSuccessPassesTheWholeDocument()
{
    const QString message = R"({"action":"loginSuccess","data":{"mid":"7","nickname":"n"}})";
    BridgeSpies spies(&bridge);
    bridge.notify(message);
    QCOMPARE(spies.fired(), QStringList{"loginSuccess"});
    // The signal carries the full message, "action" included, not just "data". The parsed
    // documents are compared, so spacing and member order do not matter. The mid in the message is
    // needed, as a login without one is refused.
    const QJsonDocument doc = spies.arguments("loginSuccess").value(0).toJsonDocument();
    QCOMPARE(doc, QJsonDocument::fromJson(message.toUtf8()));
}

// A login without a member id would log the user in as member 0, the member of local records.
void TestWebBridge::loginWithoutMemberIdIsRefused_data()
{
    // The text is a fragment spliced in after the action, hence the leading comma. The empty one
    // yields just {"action":"loginSuccess"}.
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("refused");
    QTest::newRow("no data") << "" << true;
    QTest::newRow("no mid") << R"(,"data":{"nickname":"n"})" << true;
    QTest::newRow("null") << R"(,"data":{"mid":null})" << true;
    QTest::newRow("zero") << R"(,"data":{"mid":0})" << true;
    QTest::newRow("negative") << R"(,"data":{"mid":-4})" << true;
    QTest::newRow("empty text") << R"(,"data":{"mid":""})" << true;
    QTest::newRow("not a number") << R"(,"data":{"mid":"seven"})" << true;
    // Stricter than the task ids, where 7.6 is rounded to 8: a member id with a fraction is
    // refused, not rounded to a neighbouring member.
    QTest::newRow("fraction") << R"(,"data":{"mid":7.5})" << true;
    QTest::newRow("number") << R"(,"data":{"mid":7})" << false;
    QTest::newRow("digits") << R"(,"data":{"mid":"66120934"})" << false;
}

void TestWebBridge::loginWithoutMemberIdIsRefused()
{
    QFETCH(QString, data);
    QFETCH(bool, refused);
    const QString refusal = "WebBridge: refused a login without a member id";
    // Earlier refusals may already be in the log, so the test looks at the growth: exactly one
    // more line for a refused login, none for an accepted one.
    const int logged = readLog().count(refusal);
    BridgeSpies spies(&bridge);
    bridge.notify(R"({"action":"loginSuccess")" + data + "}");
    QCOMPARE(spies.fired(), refused ? QStringList() : QStringList{"loginSuccess"});
    QCOMPARE(readLog().count(refusal), logged + (refused ? 1 : 0));
}

void TestWebBridge::dragNoticesPassThroughUnchanged()
{
    BridgeSpies spies(&bridge);
    // The apostrophe and the doubled backslash would change if the text were parsed, unescaped or
    // quoted again on its way. The slot must hand on the same string, still as JSON text and not
    // as a list.
    const QString files = R"(["/tmp/a'b.srt","/tmp/c\\d.ass"])";
    bridge.onDragFile(files);
    bridge.onDragEnter();
    bridge.onDragLeave();
    QCOMPARE(spies.fired(), (QStringList{"dragFile", "dragEnter", "dragLeave"}));
    QCOMPARE(spies.arguments("dragFile"), QVariantList{files});
}

void TestWebBridge::oversizedAndFloodedMessagesAreHandled()
{
    BridgeSpies spies(&bridge);
    // The url alone has 1024 * 1024 = 1048576 characters. The size check at the end shows that it
    // arrives without being shortened.
    const QString big = QString(R"({"action":"notifyDownload","url":"%1","filename":"f"})")
                            .arg(QString(1024 * 1024, QLatin1Char('x')));
    bridge.notify(big);
    // Each of the 1000 messages must give its own emission; merging or dropping repeats would
    // lower the count.
    for (int i = 0; i < 1000; ++i)
        bridge.notify(R"({"action":"noUnreadSystemMsgNotify"})");
    const QStringList fired = spies.fired();
    QCOMPARE(fired.count("downloadRequsted"), 1);
    QCOMPARE(fired.count("noUnreadSystemMsg"), 1000);
    QCOMPARE(spies.arguments("downloadRequsted").value(0).toString().size(), 1024 * 1024);
}

void TestWebBridge::loginRecordNeverReachesTheLog()
{
    // Each value is a distinctive text, so finding one in the log can only mean that this kind of
    // record was written there.
    bridge.notify(R"({"action":"loginSuccess","data":{"nickname":"nick-7731","userName":"user-5521",)"
                  R"("realName":"real-9043","mid":66120934,"qcUserSign":"sign-3309","pic":"pic-2287"}})");
    // Proves that the log is written and read back. Without a marker that must be present, an
    // empty log would pass the checks for absence below.
    bridge.notify(R"({"action":"logOut","marker":"after-login"})");
    const QString log = readLog();
    QVERIFY(log.contains("after-login"));
    QVERIFY(log.contains("loginSuccess"));
    // Two member names are listed beside the values, so writing out the record with its values
    // masked would fail as well. The whole log is searched, so any other test that causes one of
    // these texts to be logged also fails here.
    for (const char* member : {"nick-7731", "user-5521", "real-9043", "66120934", "sign-3309",
                                  "pic-2287", "nickname", "qcUserSign"})
        QVERIFY2(!log.contains(QLatin1String(member)), member);
}

// Runs on a QCoreApplication, so the test needs no display. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWebBridge)
#include "tst_webbridge.moc"
