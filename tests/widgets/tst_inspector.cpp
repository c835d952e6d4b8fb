// The inspector asks the loopback debugging port for its page only while it is shown.

#include "widgets/inspector.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>

// Stands in for the engine's debugging server: answers every request with a small page and
// keeps the request heads.
class DebuggingPageServer : public QObject {
    Q_OBJECT
public:
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 18999); }
    // The engine asks for the icon on its own schedule; only the page requests count.
    int pageRequests() const
    {
        return int(std::count_if(requests.cbegin(), requests.cend(), [](const QString& head) {
            return head.startsWith(QStringLiteral("GET / HTTP/1.1\r\n"));
        }));
    }
    QStringList requests;

    DebuggingPageServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }

private:
    void answer(QTcpSocket* socket)
    {
        const QByteArray head = socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        requests << QString::fromLatin1(head);
        const QByteArray body = "<html><head><title>Inspectable pages</title></head></html>";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                      "Content-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};

class TestInspector : public QObject {
    Q_OBJECT

private slots:
    void formAndAddress();
    void loadsThePageOnlyWhileShown();
    void staysUsableWithoutServer();

private:
    static QWebEngineView* view(Inspector& inspector);
    static void clickClose(Inspector& inspector);
};

QWebEngineView* TestInspector::view(Inspector& inspector)
{
    return inspector.findChild<QWebEngineView*>();
}

void TestInspector::clickClose(Inspector& inspector)
{
    QTest::mouseClick(inspector.findChild<QPushButton*>(QStringLiteral("btnClose")),
                      Qt::LeftButton);
}

void TestInspector::formAndAddress()
{
    QCOMPARE(Inspector::debuggingPageUrl(), QUrl(QStringLiteral("http://127.0.0.1:18999")));
    Inspector inspector;
    QVERIFY(inspector.isVisible());
    QCOMPARE(inspector.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(inspector.size(), QSize(1280, 768));
    QCOMPARE(inspector.findChild<QPushButton*>(QStringLiteral("btnClose"))->geometry(),
             QRect(600, 745, 80, 20));
    QCOMPARE(view(inspector)->parentWidget(),
             inspector.findChild<QWidget*>(QStringLiteral("frame")));
}

void TestInspector::loadsThePageOnlyWhileShown()
{
    DebuggingPageServer server;
    if (!server.listen())
        QSKIP("port 18999 is taken on this machine");
    Inspector inspector;
    QSignalSpy loaded(view(inspector), &QWebEngineView::loadFinished);
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.first().first().toBool());
    QCOMPARE(view(inspector)->title(), QStringLiteral("Inspectable pages"));
    QVERIFY(!server.requests.isEmpty());
    QVERIFY(server.requests.first().startsWith(QStringLiteral("GET / HTTP/1.1\r\n")));
    QVERIFY(server.requests.first().contains(QStringLiteral("\r\nHost: 127.0.0.1:18999\r\n")));

    clickClose(inspector);
    QVERIFY(inspector.isHidden());
    QCOMPARE(view(inspector)->url(), QUrl(QStringLiteral("about:blank")));
    QCOMPARE(server.pageRequests(), 1);
    QTest::qWait(300);
    QCOMPARE(server.pageRequests(), 1);

    loaded.clear();
    inspector.reloadAndShow();
    QVERIFY(inspector.isVisible());
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.last().first().toBool());
    QCOMPARE(server.pageRequests(), 2);
    QCOMPARE(view(inspector)->url(), QUrl(QStringLiteral("http://127.0.0.1:18999/")));
}

void TestInspector::staysUsableWithoutServer()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 18999))
        QSKIP("port 18999 is taken on this machine");
    probe.close();
    Inspector inspector;
    QSignalSpy loaded(view(inspector), &QWebEngineView::loadFinished);
    QVERIFY(loaded.wait(20000));
    QVERIFY(!loaded.first().first().toBool());
    clickClose(inspector);
    QVERIFY(inspector.isHidden());
    inspector.reloadAndShow();
    QVERIFY(inspector.isVisible());
}

QTEST_MAIN(TestInspector)
#include "tst_inspector.moc"
