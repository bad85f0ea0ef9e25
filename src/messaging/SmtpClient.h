#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "messaging/MailMessage.h"

// Sending over SMTP with libcurl. A login never travels in the clear: with implicitTls the
// connection is TLS from the start (smtps), otherwise STARTTLS is required and a server that does
// not offer it is refused before anything is sent. The server's certificate and host name are
// always checked.
namespace Mail {

struct Server
{
    QString host;
    int port = 587;
    bool implicitTls = false;
    QString user;     // empty: no login
    QString password;
    // Empty: the server's certificate must chain to the system's authorities. Set: it must chain
    // to an authority in this PEM file instead (a firm's own authority, the tests' authority);
    // the system's authorities are then not used.
    QString caFile;
    int connectTimeoutSeconds = 30;
};

struct SendResult
{
    bool ok = false;
    bool cancelled = false;
    // Why it failed: libcurl's reason and, where the server refused something, the server's
    // refusal ("535 5.7.8 Authentication credentials invalid"). Never holds the password.
    QString error;
};

// A valid SMTP port: a whole number 1..65535.
bool isValidPort(int port);

// Why the server's address cannot be used, in the words shown to the user, or nullopt: no host,
// a host that is not a host name or address, a port outside 1..65535.
std::optional<QString> checkServer(const Server &server);

// Called now and then while sending with the bytes sent and the message's size; returning false
// stops the transfer (result cancelled).
using SendProgress = std::function<bool(qint64 sent, qint64 total)>;

// Checks the message (check()), connects, logs in when a user is given, and sends. Blocks: call it
// off the GUI thread. Safe to call from several threads at once.
SendResult send(const Server &server, const Message &message, const SendProgress &progress = {});

} // namespace Mail
