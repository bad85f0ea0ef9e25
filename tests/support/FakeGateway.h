#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <deque>

#include "frame/WebGateway.h"

class QTcpSocket;

// A web gateway of our own on 127.0.0.1: it records the target of every request it gets and
// answers from a script, one answer per request (an empty script answers "OK"). A silent answer
// keeps the connection open and never says anything.
class FakeGateway : public QObject
{
public:
    struct Answer
    {
        QByteArray body;
        int status = 200;
        bool silent = false;
        QByteArray type = "text/plain; charset=utf-8";
    };

    FakeGateway();

    QString port() const { return QString::number(m_server.serverPort()); }
    WebGateway gateway() const { return WebGateway(QStringLiteral("127.0.0.1"), port()); }
    void answer(const QByteArray &body, int status = 200) { m_script.push_back({body, status, false}); }
    void answerPage(const QByteArray &html) { m_script.push_back({html, 200, false, "text/html; charset=utf-8"}); }
    void stayQuiet() { m_script.push_back({{}, 200, true}); }
    void close() { m_server.close(); }

    // Request targets as they came ("/vinkoral/efatura.php?..."), oldest first.
    QStringList targets;

private:
    void serve(QTcpSocket *socket);
    QTcpServer m_server;
    std::deque<Answer> m_script;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

