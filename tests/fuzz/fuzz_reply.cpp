// Replies of the cloud service: any body turns into exactly one outcome, success or failure.
// There is nothing to write back: run for crashes, hangs and undefined behaviour.

#include "net/serverrequest.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// A finished reply whose body is the input.
class CannedReply : public QNetworkReply
{
public:
    explicit CannedReply(const QByteArray& body) : m_body(body)
    {
        open(QIODevice::ReadOnly);
        setFinished(true);
    }

    void abort() override {}
    qint64 bytesAvailable() const override
    {
        return m_body.size() - m_offset + QNetworkReply::bytesAvailable();
    }
    void finish() { emit finished(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, qint64(m_body.size()) - m_offset);
        memcpy(data, m_body.constData() + m_offset, size_t(count));
        m_offset += count;
        return count;
    }

private:
    QByteArray m_body;
    qint64 m_offset = 0;
};

void deliver(const QByteArray& body, bool errorTextFromData)
{
    int outcomes = 0;
    auto* reply = new CannedReply(body);
    ServerRequest::watchReply(
        QNetworkRequest(), {}, new QNetworkAccessManager, reply,
        [&outcomes](const QJsonDocument&) { ++outcomes; },
        [&outcomes](int, const QString&) { ++outcomes; }, errorTextFromData, {});
    reply->finish();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (outcomes != 1)
        FuzzSupport::fail("a reply gave other than one outcome", QString::number(outcomes),
                          QString::fromUtf8(body));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const QByteArray body = FuzzSupport::bytes(data, size);
    deliver(body, false);
    deliver(body, true);
    return 0;
}
