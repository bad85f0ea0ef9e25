#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/TestCa.h"

// A real SMTP server (aiosmtpd, tests/support/smtp_peer.py) on 127.0.0.1 at a free port, for as
// long as the object lives. It records each message it accepts, with what Python's e-mail parser
// reads from it, and every login attempt.
class SmtpPeer
{
public:
    enum class Tls {
        Implicit, // TLS from the first byte (smtps)
        StartTls, // plain at first; STARTTLS offered and required before mail or login
        None,     // no TLS at all; a login is still accepted in the clear
    };

    struct Options
    {
        Tls tls = Tls::StartTls;
        TestCa::Certificate certificate; // the server's; unused with Tls::None
        QString user;                    // the one login accepted; empty: every login fails
        QString password;
        QStringList refusedRecipients;   // answered with "550 5.1.1 <address>: Recipient address rejected"
    };

    struct Attachment
    {
        QString fileName; // as the parser reads it (RFC 2231 decoded)
        QString contentType;
        QByteArray bytes;
    };

    struct Received
    {
        QString mailFrom;
        QStringList rcptTo;
        QByteArray data; // the message as it arrived
        // What Python's e-mail parser (policy.default) reads from data.
        QString subject;
        QString fromHeader;
        QStringList headerNames; // of the top level, in order
        QString body;            // the text/plain part, decoded
        QList<Attachment> attachments;
        QStringList defects;     // problems the parser noticed in the structure or the headers
        QString parseError;      // set when the parser gave up
    };

    explicit SmtpPeer(const Options &options);
    ~SmtpPeer();
    SmtpPeer(const SmtpPeer &) = delete;
    SmtpPeer &operator=(const SmtpPeer &) = delete;

    // False (see error()) when the server did not start.
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    int port() const { return m_port; }

    // Waits until at least count messages have arrived; false after ms without them.
    bool waitForMessages(int count, int ms);
    // The messages accepted so far, oldest first.
    QList<Received> messages() const;
    // How often a client tried to log in (accepted or not).
    int authAttempts() const;
    // The server's own log, for a failure's message.
    QString log() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_error;
    int m_port = 0;
};
