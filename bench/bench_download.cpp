/*
 * Times Downloader fetching a 1 GiB file over loopback HTTP from a server in the same process. The
 * server thread takes a free port and hands it to the benchmark thread through a promise. Each
 * accepted socket gets a connection object that reads one request and then tops up the socket
 * whenever bytes have left it. The benchmark thread waits in a local event loop for the download's
 * end or error, then checks the file's size.
 */
#include "bench/benchmain.h"
#include "net/downloader.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <future>

namespace {

constexpr qint64 kFileSize = qint64(1) << 30;
constexpr qint64 kChunk = 1 << 20;
constexpr qint64 kSocketBacklog = 4 * kChunk;

// The bytes of the served file: byte i is i % 256.
const QByteArray& patternChunk()
{
    // The 256 spare bytes let a full chunk start at any offset from 0 to 255, so one buffer serves
    // every file position.
    static const QByteArray chunk = [] {
        QByteArray bytes(int(kChunk + 256), Qt::Uninitialized);
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i % 256);
        return bytes;
    }();
    return chunk;
}

// One ranged GET per connection, answered from memory, so the figure is the client's.
class PatternConnection : public QObject {
public:
    explicit PatternConnection(QTcpSocket* socket) : socket(socket)
    {
        // The socket becomes a child of the connection, so the deleteLater on disconnect frees
        // both.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, &PatternConnection::readRequest);
        connect(socket, &QTcpSocket::bytesWritten, this, &PatternConnection::feed);
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    }

private:
    void readRequest()
    {
        request += socket->readAll();
        // A request may arrive in pieces, so nothing is answered before the blank line that ends
        // its headers. Once answering is set, later input starts no second answer.
        if (answering || !request.contains("\r\n\r\n"))
            return;
        answering = true;
        static const QRegularExpression range(QStringLiteral("(?im)^range:\\s*bytes=(\\d+)-"));
        const QRegularExpressionMatch match = range.match(QString::fromLatin1(request));
        // Only the start of the range is used: "bytes=1048576-" sends from byte 1048576 to the
        // file's end.
        position = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        const QByteArray status = match.hasMatch() ? "206 Partial Content" : "200 OK";
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\n"
                      + "Content-Range: bytes " + QByteArray::number(position) + "-"
                      + QByteArray::number(kFileSize - 1) + "/" + QByteArray::number(kFileSize)
                      + "\r\nContent-Length: " + QByteArray::number(kFileSize - position)
                      + "\r\nConnection: close\r\n\r\n");
        feed();
    }

    void feed()
    {
        // The backlog is tested before each write, so just under 5 MiB can be queued. Without this
        // limit the whole file would be buffered in the socket.
        while (answering && socket->bytesToWrite() < kSocketBacklog && position < kFileSize) {
            const qint64 length = qMin(kChunk, kFileSize - position);
            // At position 1000003 the chunk starts at pattern byte 67, as 1000003 % 256 is 67.
            socket->write(patternChunk().constData() + position % 256, length);
            position += length;
        }
        if (position >= kFileSize && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    }

    QTcpSocket* socket;
    QByteArray request;
    bool answering = false;
    qint64 position = 0;
};

class PatternServer : public QTcpServer {
protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket;
        socket->setSocketDescriptor(descriptor);
        new PatternConnection(socket);
    }
};

// The server runs on a thread of its own, as a remote host would.
class ServerThread : public QThread {
public:
    quint16 startServing()
    {
        start();
        return ready.get_future().get();
    }

protected:
    void run() override
    {
        PatternServer server;
        server.listen(QHostAddress::LocalHost);
        // The port exists only after listen(). Setting it releases startServing(), which can be
        // called once per object because a promise takes one value.
        ready.set_value(server.serverPort());
        exec();
    }

private:
    std::promise<quint16> ready;
};

void BM_Download1GiB(benchmark::State& state)
{
    ServerThread thread;
    const QString url = QStringLiteral("http://127.0.0.1:%1/big.bin").arg(thread.startServing());
    const QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("big.bin"));
    for (auto _ : state) {
        Downloader::removeFiles(target);
        Downloader downloader;
        downloader.setTask(url, target);
        QEventLoop loop;
        QObject::connect(&downloader, &Downloader::completed, &loop, &QEventLoop::quit);
        QObject::connect(&downloader, &Downloader::error, &loop, [&](int, const QString& text) {
            state.SkipWithError(text.toUtf8().constData());
            loop.quit();
        });
        downloader.start();
        loop.exec();
        if (QFileInfo(target).size() != kFileSize) {
            state.SkipWithError("the downloaded file has the wrong size");
            break;
        }
    }
    Downloader::removeFiles(target);
    thread.quit();
    // A QThread must not be destroyed while it runs, so the end of its event loop is awaited.
    thread.wait();
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_Download1GiB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

ZORVUE_BENCHMARK_MAIN();
