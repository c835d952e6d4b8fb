// Throughput of the upload engine over loopback: a 1 GiB file to a minimal receiver on its own
// thread, and a smaller file to the Python stand-in host, which is far slower than the engine.

#include "core/globalsettings.h"
#include "bench/benchmain.h"
#include "net/uploader.h"
#include "tests/support/fakeservice.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kReceiverFileSize = 1024 * kMiB;
constexpr qint64 kStandInFileSize = 256 * kMiB;

// Reads each part's head, drops its body and answers as an upload host does: 201 with the range
// held so far, 200 with {"code":1} after the last byte.
class PartReceiver : public QTcpServer {
public:
    // The receiver is also the context of this connection, so accept() runs on the thread that
    // owns the receiver; after moveToThread() that is the worker, and the sockets live there too.
    PartReceiver() { connect(this, &QTcpServer::newConnection, this, &PartReceiver::accept); }

private:
    struct Connection {
        QByteArray head;
        // Doubles as the parser's state: below 0 a head is still being gathered, above 0 that many
        // body bytes are to come, and 0 means the part is complete and due an answer.
        qint64 bodyLeft = -1;
        qint64 end = 0;
        qint64 total = 0;
    };

    void accept()
    {
        while (QTcpSocket* socket = nextPendingConnection()) {
            // One state per connection, held by the readyRead handler and freed when the socket's
            // deletion drops that handler.
            auto state = std::make_shared<Connection>();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, state] { read(socket, *state); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    static void read(QTcpSocket* socket, Connection& state)
    {
        while (socket->bytesAvailable() > 0) {
            if (state.bodyLeft < 0) {
                state.head += socket->read(64 * 1024);
                const int headEnd = state.head.indexOf("\r\n\r\n");
                // An unfinished head stays in state.head; once the socket is drained the loop ends
                // and the next readyRead carries on from there.
                if (headEnd < 0)
                    continue;
                const QByteArray rest = state.head.mid(headEnd + 4);
                startBody(state, QString::fromLatin1(state.head.left(headEnd)));
                state.head.clear();
                // The read above may have run past the head, so those bytes count as body: with a
                // Content-Length of 1000 and 300 bytes already read, 700 are left.
                state.bodyLeft -= rest.size();
            } else {
                // Capped at bodyLeft so that bytes of a following request stay in the socket for
                // the head branch.
                state.bodyLeft -= socket->read(qMin(state.bodyLeft, qint64(4 * kMiB))).size();
            }
            if (state.bodyLeft == 0) {
                socket->write(answer(state));
                state.bodyLeft = -1;
            }
        }
    }

    static void startBody(Connection& state, const QString& head)
    {
        static const QRegularExpression length(QStringLiteral("(?mi)^Content-Length: *(\\d+)"));
        // The optional sign admits an empty range: "bytes 0--1/0" gives end -1 and total 0, which
        // answer() treats as complete.
        static const QRegularExpression range(QStringLiteral("(?mi)^X-Content-Range: *bytes (\\d+)-(-?\\d+)/(\\d+)"));
        const QRegularExpressionMatch rangeMatch = range.match(head);
        state.bodyLeft = length.match(head).captured(1).toLongLong();
        state.end = rangeMatch.captured(2).toLongLong();
        state.total = rangeMatch.captured(3).toLongLong();
    }

    static QByteArray answer(const Connection& state)
    {
        // The end offset is inclusive, hence the + 1: with a total of 1073741824, a part ending at
        // 1073741823 gets 200 and one ending at 4194303 gets 201. Earlier parts are not
        // remembered, so this relies on parts coming in ascending order.
        if (state.end + 1 >= state.total)
            return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 10\r\n\r\n{\"code\":1}";
        return "HTTP/1.1 201 Created\r\nRange: 0-" + QByteArray::number(state.end) + '/'
               + QByteArray::number(state.total) + "\r\nContent-Length: 0\r\n\r\n";
    }
};

QTemporaryDir* benchDir()
{
    static QTemporaryDir dir;
    return &dir;
}

QString fileOfSize(qint64 size)
{
    const QString path = benchDir()->filePath(QStringLiteral("upload-%1.bin").arg(size));
    QFile file(path);
    // The name depends only on the size, so a file of that size from an earlier call is reused.
    if (file.size() == size || !file.open(QIODevice::WriteOnly))
        return path;
    QByteArray block(int(4 * kMiB), Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 31 + i / 977);
    for (qint64 written = 0; written < size; written += block.size())
        file.write(block.constData(), qMin(qint64(block.size()), size - written));
    return path;
}

bool uploadOnce(const QString& host, const QString& path, const QString& session)
{
    Uploader uploader;
    uploader.setUploadTask(host, 0, path, session, QString(), QString());
    uploader.setProgressInterval(1000);
    bool done = false;
    QEventLoop loop;
    QObject::connect(&uploader, &Uploader::completed, &loop, [&] { done = true; loop.quit(); });
    QObject::connect(&uploader, &Uploader::error, &loop, &QEventLoop::quit);
    uploader.start();
    loop.exec();
    return done;
}

void runUploads(benchmark::State& state, const QString& host, qint64 size)
{
    GlobalSettings::instance()->setValue(GlobalSettings::UploadSignatureKey, FakeService::uploadSignatureKey());
    const QString path = fileOfSize(size);
    int run = 0;
    for (auto _ : state) {
        // A new session each time, so the host holds nothing of the file yet.
        if (!uploadOnce(host, path, QStringLiteral("bench%1").arg(++run))) {
            state.SkipWithError("the upload did not complete");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_UploadToReceiver(benchmark::State& state)
{
    QThread thread;
    PartReceiver receiver;
    receiver.moveToThread(&thread);
    thread.start();
    quint16 port = 0;
    // The listening socket must be created on the receiver's own thread. Blocking makes port valid
    // before it is read below, and would deadlock if the receiver belonged to the calling thread.
    QMetaObject::invokeMethod(&receiver, [&] {
        receiver.listen(QHostAddress::LocalHost);
        port = receiver.serverPort();
    }, Qt::BlockingQueuedConnection);
    runUploads(state, QStringLiteral("127.0.0.1:%1").arg(port), kReceiverFileSize);
    // The sockets must be deleted on their own thread while its event loop still runs, and only
    // the owning thread can hand an object to another. The receiver can then be destroyed here
    // after the worker has stopped.
    QMetaObject::invokeMethod(&receiver, [&] {
        receiver.close();
        qDeleteAll(receiver.findChildren<QTcpSocket*>());
        receiver.moveToThread(QCoreApplication::instance()->thread());
    }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}
BENCHMARK(BM_UploadToReceiver)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_UploadToStandIn(benchmark::State& state)
{
    FakeService service;
    if (!service.start()) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    runUploads(state, service.uploadHost(), kStandInFileSize);
}
// Wall-clock time, because this process's CPU time leaves out the work done by the Python host.
BENCHMARK(BM_UploadToStandIn)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN()
