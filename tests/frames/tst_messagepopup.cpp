// The system message popup: every route of a message becomes its web address, at most 20
// messages are listed, and "read all" closes at once and reports only a confirmed success.

#include "Frames/start/messagepopup.h"
#include "core/globalsettings.h"
#include "tests/support/fakeservice.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

using GS = GlobalSettings;

const char kMain[] = "http://127.0.0.1:9/main";
const char kWork[] = "http://127.0.0.1:9/work";

QJsonObject messagesReply(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"title", QStringLiteral("message %1").arg(i)},
                                {"forward", QStringLiteral("/pc/bussi/detail?taskId=%1").arg(i)},
                                {"content", "unused"}});
    return QJsonObject{{"data", QJsonObject{{"list", list}}}};
}

} // namespace

class TestMessagePopup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void forwardAddress_data();
    void forwardAddress();
    void clickOpensAndCloses_data();
    void clickOpensAndCloses();
    void listsAtMostTwentyMessages();
    void badRepliesLeaveTheListEmpty_data();
    void badRepliesLeaveTheListEmpty();
    void readAll_data();
    void readAll();
    void lateReplyAfterThePopupIsGone();

private:
    QListWidget* listOf(MessagePopup& popup) { return popup.findChild<QListWidget*>("listWidget"); }

    FakeService service;
};

void TestMessagePopup::initTestCase()
{
    QVERIFY(service.start());
    GS* settings = GS::instance();
    settings->setValue(GS::RequestHost, service.apiUrl());
    settings->setValue(GS::SignKey, FakeService::signKey());
    settings->setValue(GS::SkKey, FakeService::skKey());
    settings->setValue(GS::MainHost, kMain);
    settings->setValue(GS::WorkHost, kWork);
    settings->setValue(GS::SystemNoticeUrl, "http://127.0.0.1:9/notice");
}

void TestMessagePopup::init()
{
    service.clearRequests();
    service.clearReplies();
    GS::instance()->memberId = 77;
    GS::instance()->memberRole = 1;
}

void TestMessagePopup::forwardAddress_data()
{
    QTest::addColumn<QString>("forward");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("expected");
    const QString main = kMain;
    const QString work = kWork;
    QTest::newRow("task with name") << "/pc/bussi/detail?taskId=12&taskName=Ep%201" << 1
                                    << work + "/#/son-task-details/12?taskName=Ep%201";
    QTest::newRow("task name in markup") << "/pc/bussi/detail?taskId=12&taskName=%3Cb%3EEp%E5%AD%97%3C/b%3E" << 1
                                         << work + "/#/son-task-details/12?taskName=Ep%E5%AD%97";
    QTest::newRow("task name only markup") << "/pc/bussi/detail?taskId=12&taskName=%3Cb%3E%3C/b%3E" << 1
                                           << work + "/#/son-task-details/12";
    QTest::newRow("task without name") << "/pc/bussi/detail?taskId=12" << 1 << work + "/#/son-task-details/12";
    QTest::newRow("task, no query") << "/pc/bussi/detail" << 1 << work + "/#/son-task-details/";
    QTest::newRow("practice") << "x/practise/detail?id=3" << 1 << main + "/html/practice/detail.html?isInvite=1";
    QTest::newRow("practice before cert") << "practise/detail member/cert" << 1
                                          << main + "/html/practice/detail.html?isInvite=1";
    QTest::newRow("acert") << "member/acert" << 1 << work + "/#/account/base-info";
    QTest::newRow("cert") << "member/cert" << 1 << work + "/#/account/base-info";
    QTest::newRow("member, role 0") << "member/detail" << 0 << main + "/html/userhome/index-unit.html?mid=77";
    QTest::newRow("member, role 1") << "member/detail" << 1 << main + "/html/userhome/index-unit.html?mid=77";
    QTest::newRow("member, role 2") << "member/detail" << 2 << main + "/html/userhome/index-company.html?mid=77";
    QTest::newRow("member, role 4") << "member/detail" << 4 << main + "/html/userhome/index-company.html?mid=77";
    QTest::newRow("member, role 5") << "member/detail" << 5 << "";
    QTest::newRow("member, role -1") << "member/detail" << -1 << "";
    QTest::newRow("daily order") << "/dailyOrder/detail?orderId=5&orderNum=D-9" << 1
                                 << work + "/#/quick-translation-details/5?name=D-9";
    QTest::newRow("pro order") << "/proOrder/detail?orderId=6&orderNum=P-1" << 1
                               << work + "/#/professional-translation-details/6?name=P-1";
    QTest::newRow("case matters") << "/BUSSI/DETAIL?taskId=1" << 1 << "";
    QTest::newRow("markup forward") << "<script>alert(1)</script>" << 1 << "";
    QTest::newRow("empty") << "" << 1 << "";
}

void TestMessagePopup::forwardAddress()
{
    QFETCH(QString, forward);
    QFETCH(int, role);
    QFETCH(QString, expected);
    GS::instance()->memberRole = role;
    QCOMPARE(MessagePopup::forwardAddress(forward), expected);
}

void TestMessagePopup::clickOpensAndCloses_data()
{
    QTest::addColumn<QString>("forward");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("route") << "member/cert" << QStringList{QString(kWork) + "/#/account/base-info"};
    QTest::newRow("no route") << "nowhere" << QStringList();
}

void TestMessagePopup::clickOpensAndCloses()
{
    QFETCH(QString, forward);
    QFETCH(QStringList, opened);
    service.setReply("/pc/queryMsgDetail",
                     QJsonObject{{"data", QJsonObject{{"list", QJsonArray{QJsonObject{{"title", "t"}, {"forward", forward}}}}}}});
    MessagePopup popup;
    QSignalSpy urls(&popup, &MessagePopup::tryOpenUrl);
    popup.show();
    QTRY_COMPARE(listOf(popup)->count(), 1);
    QListWidgetItem* item = listOf(popup)->item(0);
    QCOMPARE(item->text(), QString("t"));
    QCOMPARE(item->sizeHint(), QSize(120, 36));
    popup.on_listWidget_itemClicked(item);
    QStringList emitted;
    for (const QList<QVariant>& arguments : urls)
        emitted << arguments.first().toString();
    QCOMPARE(emitted, opened);
    QVERIFY(!popup.isVisible());
    popup.on_listWidget_itemClicked(nullptr);
}

void TestMessagePopup::listsAtMostTwentyMessages()
{
    service.setReply("/pc/queryMsgDetail", messagesReply(25));
    MessagePopup popup;
    QCOMPARE(popup.size(), QSize(360, 425));
    popup.show();
    QTRY_COMPARE(listOf(popup)->count(), 20);
    QCOMPARE(listOf(popup)->item(19)->text(), QString("message 19"));
    const QJsonArray requests = service.requestsTo("/pc/queryMsgDetail");
    QCOMPARE(requests.size(), 1);
    const QJsonArray form = requests.first().toObject().value("form").toArray();
    QVERIFY(form.contains(QJsonArray{"pageNo", "1"}));
    QVERIFY(form.contains(QJsonArray{"pageSize", "20"}));

    // Each showing asks again and starts from an empty list.
    popup.hide();
    service.setReply("/pc/queryMsgDetail", messagesReply(2));
    popup.show();
    QTRY_COMPARE(listOf(popup)->count(), 2);
    QCOMPARE(service.requestsTo("/pc/queryMsgDetail").size(), 2);
}

void TestMessagePopup::badRepliesLeaveTheListEmpty_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::newRow("refused") << QJsonObject{{"code", 500}, {"desc", "no"}};
    QTest::newRow("list not array") << QJsonObject{{"data", QJsonObject{{"list", "x"}}}};
    QTest::newRow("data missing") << QJsonObject{{"json", QJsonObject{{"code", 200}}}};
    QTest::newRow("cut-off body") << QJsonObject{{"raw_body", R"({"code":200,"data":{"list":[{"tit)"}, {"content_type", "application/json"}};
}

void TestMessagePopup::badRepliesLeaveTheListEmpty()
{
    QFETCH(QJsonObject, rule);
    service.setReply("/pc/queryMsgDetail", rule);
    MessagePopup popup;
    popup.show();
    QTRY_COMPARE(service.requestsTo("/pc/queryMsgDetail").size(), 1);
    QTest::qWait(300);
    QCOMPARE(listOf(popup)->count(), 0);
}

void TestMessagePopup::readAll_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<int>("done");
    QTest::newRow("confirmed") << QJsonObject() << 1;
    QTest::newRow("refused") << QJsonObject{{"code", 500}, {"desc", "no"}} << 0;
}

void TestMessagePopup::readAll()
{
    QFETCH(QJsonObject, rule);
    QFETCH(int, done);
    service.setReply("/pc/doReadMsg4Batch", rule);
    MessagePopup popup;
    QSignalSpy readAllDone(&popup, &MessagePopup::readAllActionDone);
    popup.show();
    popup.findChild<QPushButton*>("readAllButton")->click();
    QVERIFY(!popup.isVisible());
    QCOMPARE(readAllDone.count(), 0);
    QTRY_COMPARE(service.requestsTo("/pc/doReadMsg4Batch").size(), 1);
    QTest::qWait(300);
    QCOMPARE(readAllDone.count(), done);
}

void TestMessagePopup::lateReplyAfterThePopupIsGone()
{
    service.setReply("/pc/queryMsgDetail", QJsonObject{{"hang_ms", 300}, {"data", messagesReply(3).value("data")}});
    auto* popup = new MessagePopup;
    popup->show();
    delete popup;
    QTRY_COMPARE(service.requestsTo("/pc/queryMsgDetail").size(), 1);
    QTest::qWait(600);
}

QTEST_MAIN(TestMessagePopup)
#include "tst_messagepopup.moc"
