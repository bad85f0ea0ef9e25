/*
 * Answers HTTP requests from the test's own event loop. Each accepted socket feeds serve(), which
 * gathers its bytes until the blank line that ends the headers, then replies with the oldest
 * scripted answer. An answer therefore has to be queued before the request it is meant for
 * arrives.
 */
#include "support/FakeGateway.h"

#include <QTcpSocket>

FakeGateway::FakeGateway()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
    // Port 0 lets the system pick a free port, so port() is useful only after this call.
    m_server.listen(QHostAddress::LocalHost, 0);
}

void FakeGateway::serve(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    // Ends the life of the buffer reference; requestLine already holds copies.
    m_buffers.remove(socket);
    if (!requestLine.value(1).startsWith("/vinkoral/")) { // a browser's own requests (favicon.ico)
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    // Recorded only past the 404 branch, so a favicon request neither shows up in targets nor uses
    // up an answer.
    targets << QString::fromLatin1(requestLine.value(1));
    const Answer a = m_script.empty() ? Answer{"OK", 200, false} : m_script.front();
    if (!m_script.empty())
        m_script.pop_front();
    if (a.silent)
        return;
    QByteArray response = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Error")
        + "\r\nContent-Type: " + a.type + "\r\nContent-Length: " + QByteArray::number(a.body.size())
        + "\r\nConnection: close\r\n\r\n" + a.body;
    socket->write(response);
    socket->disconnectFromHost();
}
