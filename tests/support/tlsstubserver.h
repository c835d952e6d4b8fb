/*
 * Loads a certificate and key, listens on a loopback port and, for a TLS client, collects one HTTP
 * request per connection, replies and closes. Data runs from incomingConnection, which wires up a
 * socket, to answer, which is called for each chunk that arrives and holds the bytes per socket
 * until the request is whole. Tests steer the reply through the constructor or redirectTo and read
 * the counters and lastBody afterwards. trustCertificate changes the default configuration that
 * TLS sockets made later start from.
 */
#pragma once

// A small HTTPS server with the test certificate of tests/data/tls, for the TLS paths of the
// network clients.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>

#include <utility>

#ifndef ZORVUE_TEST_DATA_DIR
#error "tlsstubserver.h needs ZORVUE_TEST_DATA_DIR, which the test targets define"
#endif

// A one-page HTTPS server on 127.0.0.1: every request gets the same body, by default a success
// envelope of the service.
class TlsStubServer : public QTcpServer {
public:
    explicit TlsStubServer(
        QByteArray body = R"({"code":200,"desc":"success","data":{"tls":true}})",
        QByteArray contentType = "application/json")
        : m_body(std::move(body)), m_contentType(std::move(contentType))
    {
        QFile certificate(QStringLiteral(ZORVUE_TEST_DATA_DIR "/tls/localhost.crt"));
        QFile key(QStringLiteral(ZORVUE_TEST_DATA_DIR "/tls/localhost.key"));
        // If either file fails to open, both members stay null and the server still listens, only
        // without an identity to present.
        if (certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
            m_certificate = QSslCertificate(certificate.readAll());
            m_key = QSslKey(key.readAll(), QSsl::Rsa);
        }
        // No port is given, so the system picks a free one; url() reads it back.
        listen(QHostAddress::LocalHost);
    }

    QSslCertificate certificate() const { return m_certificate; }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

    // Counted before the handshake, so a client that refuses the certificate raises this but not
    // requests.
    int connections = 0;
    int requests = 0;
    QByteArray lastBody;
    // When set, every request is sent there by a 302 instead of getting the body.
    QByteArray redirectTo;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { answer(socket); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // The certificate and key have to be set by now, since the handshake presents them.
        socket->startServerEncryption();
    }

private:
    void answer(QSslSocket* socket)
    {
        QByteArray& received = m_received[socket];
        received += socket->readAll();
        const int headerEnd = received.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // The m flag lets ^ match at each header line, and i accepts any letter case.
        const QRegularExpression lengthHeader("(?im)^content-length:\\s*(\\d+)");
        const QRegularExpressionMatch length =
            lengthHeader.match(QString::fromLatin1(received.left(headerEnd)));
        const int bodyStart = headerEnd + 4;
        // With headers ending at 60 the body starts at 64; 70 bytes received against a length of
        // 10 is 6 of 10, so wait.
        if (length.hasMatch() && received.size() - bodyStart < length.captured(1).toInt())
            return;
        ++requests;
        lastBody = received.mid(bodyStart);
        if (!redirectTo.isEmpty())
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + redirectTo
                          + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
        else
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + m_contentType
                          + "\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        // Closes only after the pending reply is written.
        socket->disconnectFromHost();
        m_received.remove(socket);
    }

    QByteArray m_body;
    QByteArray m_contentType;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QSslSocket*, QByteArray> m_received;
};

// The process-wide default TLS configuration, with the stub's certificate trusted or not.
inline void trustCertificate(const QSslCertificate& certificate, bool trusted)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = tls.caCertificates();
    // Removing first avoids duplicates and lets false undo an earlier true.
    authorities.removeAll(certificate);
    if (trusted)
        authorities.append(certificate);
    tls.setCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(tls);
}
