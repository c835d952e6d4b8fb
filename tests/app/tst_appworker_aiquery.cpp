/*
 * Checks which number AppWorker signals for each kind of answer to queryMemberAiResult. Each row
 * sets the fake service's reply, queues one query on the worker's own thread and waits for
 * finishedAiQueryResult, then compares the number and the form that was sent. The expected log
 * lines are announced before the query, because QtTest fails a test whose announced message does
 * not come. An answer with no usable number must give -1.
 */
#include "app/appworker.h"
#include "widgets/common_boxes.h"
#include "core/globalsettings.h"
#include "tests/support/fakeservice.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

const QString kPath = QStringLiteral("/console/synctask/queryMemberAiResult");

} // namespace

class TestAppWorkerAiQuery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answers_data();
    void answers();

private:
    FakeService m_service;
    QThread m_thread;
    // Has no parent, since moveToThread refuses an object that has one; cleanupTestCase deletes
    // it.
    AppWorker* m_worker = nullptr;
};

void TestAppWorkerAiQuery::initTestCase()
{
    // Answers any box at once, so that none can wait for a user.
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
    QVERIFY(m_service.start());
    GlobalSettings* settings = GlobalSettings::instance();
    settings->setValue(GlobalSettings::RequestHost, m_service.apiUrl());
    settings->setValue(GlobalSettings::SkKey, FakeService::skKey());
    settings->setValue(GlobalSettings::SignKey, FakeService::signKey());
    m_worker = new AppWorker;
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

// The thread must have ended before the worker is deleted from this one, as it could otherwise
// still be delivering an event to it.
void TestAppWorkerAiQuery::cleanupTestCase()
{
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

// A log text starting with "^" is taken as a pattern, any other must match exactly.
void TestAppWorkerAiQuery::answers_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("log");

    const QString ok = QStringLiteral("ServerRequest::queryMemberAiResult ok");
    QTest::newRow("number") << QJsonObject{{"code", 200}, {"data", 37}} << 37 << ok;
    // Zero is a real cost and must not be mixed up with the unknown one, -1.
    QTest::newRow("zero") << QJsonObject{{"code", 200}, {"data", 0}} << 0 << ok;
    QTest::newRow("number as text") << QJsonObject{{"code", 200}, {"data", "12"}} << 12 << ok;
    // An answer without a number says nothing of the cost: it is not "free".
    QTest::newRow("text that is no number")
        << QJsonObject{{"code", 200}, {"data", "pending"}} << -1 << ok;
    QTest::newRow("object") << QJsonObject{{"code", 200}, {"data", QJsonObject{{"t", 5}}}} << -1
                            << ok;
    QTest::newRow("no data") << QJsonObject{{"code", 200}} << -1 << ok;
    // -3 must come out as -1, so that a receiver has one value to test for.
    QTest::newRow("negative") << QJsonObject{{"code", 200}, {"data", -3}} << -1 << ok;
    QTest::newRow("service refuses")
        << QJsonObject{{"code", 500}, {"desc", "busy"}, {"data", "busy"}} << -1
        << "ServerRequest::queryMemberAiResult error 500 \"busy\"";
    // The pattern leaves the error number open.
    QTest::newRow("HTTP error") << QJsonObject{{"http_status", 502}} << -1
                                << "^ServerRequest::queryMemberAiResult error \\d+ ";
    QTest::newRow("reply not JSON")
        << QJsonObject{{"raw_body", "<html></html>"}, {"content_type", "text/html"}} << -1
        << "ServerRequest::queryMemberAiResult error -1 \"read doc error\"";
}

void TestAppWorkerAiQuery::answers()
{
    QFETCH(QJsonObject, rule);
    QFETCH(int, expected);
    QFETCH(QString, log);

    m_service.clearRequests();
    m_service.setReply(kPath, rule);
    if (log.startsWith('^'))
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(log));
    else
        QTest::ignoreMessage(QtDebugMsg, log.toUtf8().constData());
    // A reply accepted with code 200 but without a usable number logs "ok" and then this warning;
    // a refused one logs its error line instead.
    if (expected == -1 && log.endsWith(" ok"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the cost is unknown"));
    // Set up before the call is queued, so that a quick answer cannot be missed.
    QSignalSpy finished(m_worker, &AppWorker::finishedAiQueryResult);
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->doAiQueryResult("en-US", "0123abcd", "zh"); },
        Qt::QueuedConnection);
    QVERIFY(finished.wait(15000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), expected);

    const QJsonArray sent = m_service.requestsTo(kPath);
    QCOMPARE(sent.size(), 1);
    // Compared as a list, so the order of the fields counts as well as their values.
    QCOMPARE(sent.first().toObject().value("form").toArray(),
             (QJsonArray{QJsonArray{"lcode", "en-US"}, QJsonArray{"videoMd5", "0123abcd"},
                         QJsonArray{"destLang", "zh"}}));
}

QTEST_MAIN(TestAppWorkerAiQuery)
#include "tst_appworker_aiquery.moc"
