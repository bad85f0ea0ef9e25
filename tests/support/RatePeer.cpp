/*
 * Serves scripted or default XML over TLS from the test's event loop. The constructor loads the
 * certificate and key into the server before listening, and each connection then goes through
 * serve(), which buffers until the headers are complete, records the target and replies.
 * fixtureFile() is independent of the server and supplies bytes a test can pass in as the default
 * body.
 */
#include "support/RatePeer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

RatePeer::RatePeer(const TestCa::Certificate &certificate, const QByteArray &file)
    : m_file(file)
{
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(QSslCertificate::fromPath(certificate.certFile).value(0));
    QFile key(certificate.keyFile);
    // The key file is read as an elliptic curve key, so the certificate has to be made with one.
    if (key.open(QIODevice::ReadOnly))
        c.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
    // Clients are not asked for a certificate of their own.
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(c);
    // QSslServer queues a socket only after its handshake, and this signal follows the queueing;
    // newConnection would come too early.
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            serve(socket); // the request may have come with the handshake
        }
    });
    m_server.listen(QHostAddress::LocalHost, 0);
}

QByteArray RatePeer::fixtureFile()
{
    const QString relative = QStringLiteral("tests/finance/data/today.xml");
    const QString source = qEnvironmentVariable("VINKORAL_SOURCE_DIR");
    // Tried in order: with the variable set to /src, /src/tests/finance/data/today.xml comes
    // first. Unset, it leaves an empty entry that the loop skips.
    const QStringList candidates{source.isEmpty() ? QString() : source + u'/' + relative, relative,
                                 QCoreApplication::applicationDirPath() + QStringLiteral("/../../") + relative};
    for (const QString &path : candidates) {
        QFile f(path);
        if (!path.isEmpty() && f.open(QIODevice::ReadOnly))
            return f.readAll();
    }
    return QByteArray();
}

void RatePeer::serve(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n"))
        return;
    // "GET /kurlar/today.xml HTTP/1.1" records "/kurlar/today.xml"; a line without a second word
    // records an empty string.
    targets << QString::fromLatin1(buffer.left(buffer.indexOf("\r\n")).split(' ').value(1));
    m_buffers.remove(socket);
    const Answer a = m_script.empty() ? Answer{m_file, 200, false} : m_script.front();
    if (!m_script.empty())
        m_script.pop_front();
    if (a.quiet)
        return;
    socket->write("HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Internal Server Error")
                  + "\r\nContent-Type: text/xml; charset=UTF-8\r\nContent-Length: " + QByteArray::number(a.body.size())
                  + "\r\nConnection: close\r\n\r\n" + a.body);
    socket->disconnectFromHost();
}
