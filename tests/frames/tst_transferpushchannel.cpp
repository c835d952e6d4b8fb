/*
 * Stores four uploads that wait for their AI result, logs in and follows one pushed status message
 * into the page's rows and the stored records. The order counts: the tasks are stored before the
 * page is built, and the page exists before the login opens the channel, because the query for
 * their states goes out as soon as the connection stands.
 */
#include "Frames/transfer/filetransferpage.h"
#include "Frames/transfer/uploadtaskitemwidget.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "tests/support/eventwait.h"
#include "tests/support/fakeservice.h"
#include "tests/support/standinsession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using GS = GlobalSettings;
using Upload = LocalStorage::UploadTaskItem;

// The AI follow-up of finished uploads over the real push channel of the stand-in service.
class TestTransferPushChannel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aiStatusComesOverThePushChannel();

private:
    QJsonArray batchQueries();

    FakeService m_service;
};

void TestTransferPushChannel::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInService(m_service);
}

void TestTransferPushChannel::cleanupTestCase()
{
    logOutIfLoggedIn();
}

// Each recorded frame holds its message as JSON text. Frames with another EventKey are dropped and
// one entry is kept per query, so "[[503,502,501,500]]" means a single query for four tasks.
QJsonArray TestTransferPushChannel::batchQueries()
{
    QJsonArray queries;
    for (const QJsonValue& frame : m_service.frames()) {
        const QJsonObject query = QJsonDocument::fromJson(frame.toObject().value("text").toString().toUtf8()).object();
        if (query.value("EventKey").toString() == QLatin1String("BatchAiStatus"))
            queries.append(query.value("EventData"));
    }
    return queries;
}

void TestTransferPushChannel::aiStatusComesOverThePushChannel()
{
    const QList<int> codes{2, 3, -3, 1};
    for (int i = 0; i < codes.size(); ++i) {
        Upload task;
        task.taskId = 500 + i;
        // The name repeats the code, so the resulting state can be looked up by code whatever
        // order the rows have.
        task.taskName = QString::number(codes.at(i));
        task.taskState = 8;
        task.needRefreshServerFile = true;
        GS::instance()->localStorage()->addUploadTask(task);
    }
    FileTransferPage page;
    QSignalSpy done(&page, &FileTransferPage::uploadTaskAIGenerateCompleted);
    // Logging in opens the channel; its connection asks at once, in list order (newest on top).
    GS::instance()->setLoggedIn();
    QVERIFY(waitFor([&] { return !batchQueries().isEmpty(); }));
    QCOMPARE(QJsonDocument(batchQueries()).toJson(QJsonDocument::Compact), QByteArray("[[503,502,501,500]]"));

    QJsonArray statuses;
    for (int i = 0; i < codes.size(); ++i)
        statuses.append(QJsonObject{{"taskId", 500 + i}, {"code", codes.at(i)}});
    QCOMPARE(m_service.push(QJsonObject{{"type", 4}, {"message", statuses}}), 1);
    // Code 1 leaves its task in state 8 and raises no signal, hence three completions for four
    // statuses.
    QVERIFY(waitFor([&] { return done.count() == 3; }));

    QMap<QString, int> states;
    for (const UploadTaskItemWidget* row : page.uploadRows(true))
        states.insert(row->task().taskName, row->taskState());
    QCOMPARE(states, (QMap<QString, int>{{"2", 10}, {"3", 9}, {"-3", 9}, {"1", 8}}));
    // The new states must be in storage as well, not just in the rows.
    for (const Upload& task : GS::instance()->localStorage()->uploadTasks())
        QCOMPARE(task.taskState, states.value(task.taskName));
}

QTEST_MAIN(TestTransferPushChannel)
#include "tst_transferpushchannel.moc"
