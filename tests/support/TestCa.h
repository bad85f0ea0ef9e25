#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throwaway certificate authority made with the openssl program, and server certificates that
// it signs. Everything lives in a temporary folder that goes with the object.
class TestCa
{
public:
    struct Certificate
    {
        QString certFile; // PEM
        QString keyFile;  // PEM, unencrypted
    };

    TestCa();

    // False (see error()) when openssl failed.
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // The authority's own certificate (PEM): what a client trusts.
    QString caFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }

    // A server certificate signed by this authority for the given names ("DNS:localhost",
    // "IP:127.0.0.1"); empty on failure.
    Certificate serverCertificate(const QStringList &altNames = {QStringLiteral("DNS:localhost"),
                                                                  QStringLiteral("IP:127.0.0.1")});
    // A self-signed certificate for 127.0.0.1 that no client trusts.
    Certificate untrustedCertificate();

private:
    bool openssl(const QStringList &arguments);

    QTemporaryDir m_dir;
    QString m_error;
    int m_serial = 0;
};

// For as long as it lives, Qt's TLS in this process trusts the authority too, as a workstation
// trusts the real ones.
class TrustInProcess
{
public:
    explicit TrustInProcess(const QString &caFile);
    ~TrustInProcess();
    TrustInProcess(const TrustInProcess &) = delete;
    TrustInProcess &operator=(const TrustInProcess &) = delete;

private:
    QSslConfiguration m_saved;
};
