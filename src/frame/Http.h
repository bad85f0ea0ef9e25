#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Plain HTTP(S) requests of the program: one GET that runs to its end before it returns (the
// callers are buttons and login steps), with TLS 1.2 or later and the certificate checked against
// the trusted authorities, never from a cache. An event loop runs meanwhile, without user input.
namespace Http {

struct Reply
{
    int status = 0;          // the HTTP status; 0 when no answer came
    QByteArray body;         // what came, also with an error status
    bool timedOut = false;   // cut off: nothing in time, or the whole call took too long
    // Empty when the call succeeded. Otherwise what went wrong: the network's own text, for an
    // HTTP status of 400 or more led by it ("HTTP 500: ..."), for a time-out the limit.
    QString error;
    // The network's own text of the failure, without the status (empty on success and time-out).
    QString networkError;

    bool ok() const { return error.isEmpty(); }
};

// GETs the address. The whole call ends after timeoutMs; idleTimeoutMs (0: timeoutMs) ends it
// earlier when no byte comes for that long, while connecting or while waiting for the answer.
Reply get(const QUrl &url, int timeoutMs, int idleTimeoutMs = 0);

} // namespace Http
