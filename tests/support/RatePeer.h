#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSslServer>
#include <QStringList>
#include <QUrl>

#include <deque>

#include "support/TestCa.h"

class QTcpSocket;

// The central bank's web server, played on 127.0.0.1 over HTTPS with a certificate of the test
// authority: it records the target of every request and answers from a script, one answer per
// request; with an empty script it serves the daily file it was given. A quiet answer takes the
// request and never says anything.
class RatePeer : public QObject
{
public:
    struct Answer
    {
        QByteArray body;
        int status = 200;
        bool quiet = false;
    };

    RatePeer(const TestCa::Certificate &certificate, const QByteArray &file);

    // The fixture file in the central bank's format (tests/finance/data/today.xml): beside the
    // sources (ctest names them), else found from the checkout's top folder or from a build folder
    // inside it. Empty when not found.
    static QByteArray fixtureFile();

    bool listening() const { return m_server.isListening(); }
    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort()); }
    QUrl dailyFileAddress() const { return QUrl(base() + QStringLiteral("/kurlar/today.xml")); }
    void answer(const QByteArray &body, int status = 200) { m_script.push_back({body, status, false}); }
    void stayQuiet() { m_script.push_back({{}, 200, true}); }

    // Request targets as they came ("/kurlar/today.xml"), oldest first.
    QStringList targets;

private:
    void serve(QTcpSocket *socket);

    QSslServer m_server;
    QByteArray m_file;
    std::deque<Answer> m_script;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
