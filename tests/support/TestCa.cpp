/*
 * Makes test certificates by running the openssl program and lets Qt trust them for a while. The
 * TestCa constructor writes the authority's key and certificate into the temporary folder, and
 * serverCertificate() signs with those two files later. The first failure stays in m_error and
 * makes openssl() refuse further runs, so callers can make several certificates and check ok()
 * once. TrustInProcess is separate: it needs only the path of an authority's certificate and swaps
 * Qt's default TLS configuration until it is destroyed.
 */
#include "support/TestCa.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>

namespace {
// Shared by the self-signed certificates and the signing request. "-nodes" leaves the key without
// a passphrase, so openssl does not stop to ask for one.
const QStringList EcKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
}

TestCa::TestCa()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + EcKey +
            QStringList{QStringLiteral("-keyout"), m_dir.filePath(QStringLiteral("ca.key")), QStringLiteral("-out"), caFile(),
                        QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Vinkoral Test CA"),
                        QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                        QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
}

// Runs one command and waits up to 60 s for it. A program that cannot be started, a timeout, a
// crash and a non-zero exit code all count as failure.
bool TestCa::openssl(const QStringList &arguments)
{
    if (!m_error.isEmpty())
        return false;
    QProcess p;
    // Both output channels are joined so that the error text below holds whatever openssl printed,
    // on either of them.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1: %2").arg(arguments.value(0), QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

TestCa::Certificate TestCa::serverCertificate(const QStringList &altNames)
{
    // The counter is shared with untrustedCertificate() and goes up on each call, so no two calls
    // write the same files. The first call makes server1.pem and serial number 1001, which keeps
    // serial numbers distinct within this authority.
    const QString name = QStringLiteral("server%1").arg(++m_serial);
    Certificate c{m_dir.filePath(name + QStringLiteral(".pem")), m_dir.filePath(name + QStringLiteral(".key"))};
    const QString csr = m_dir.filePath(name + QStringLiteral(".csr"));
    const QString ext = m_dir.filePath(name + QStringLiteral(".ext"));
    QFile f(ext);
    if (!f.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write ") + ext;
        return {};
    }
    f.write("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n"
            "subjectAltName=" + altNames.join(u',').toUtf8() + "\n");
    // Closing writes out the buffered text; openssl reads the file by its path in the second
    // command.
    f.close();
    // The key and the request come first, since the second command signs that request with the
    // authority's key. The common name is the first alternative name without its kind:
    // "DNS:localhost" gives "localhost", and "IP:::1" keeps its later colons and gives "::1".
    if (!openssl(QStringList{QStringLiteral("req")} + EcKey +
                 QStringList{QStringLiteral("-keyout"), c.keyFile, QStringLiteral("-out"), csr, QStringLiteral("-subj"),
                             QStringLiteral("/CN=") + altNames.value(0).section(u':', 1)}) ||
        !openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), csr, QStringLiteral("-CA"), caFile(),
                  QStringLiteral("-CAkey"), m_dir.filePath(QStringLiteral("ca.key")), QStringLiteral("-set_serial"),
                  QString::number(1000 + m_serial), QStringLiteral("-out"), c.certFile, QStringLiteral("-days"), QStringLiteral("2"),
                  QStringLiteral("-extfile"), ext}))
        return {};
    return c;
}

TestCa::Certificate TestCa::untrustedCertificate()
{
    const QString name = QStringLiteral("untrusted%1").arg(++m_serial);
    Certificate c{m_dir.filePath(name + QStringLiteral(".pem")), m_dir.filePath(name + QStringLiteral(".key"))};
    // Signed with its own new key; ca.key is not used, so trusting caFile() does not cover it.
    if (!openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + EcKey +
                 QStringList{QStringLiteral("-keyout"), c.keyFile, QStringLiteral("-out"), c.certFile, QStringLiteral("-days"),
                             QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                             QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")}))
        return {};
    return c;
}

TrustInProcess::TrustInProcess(const QString &caFile)
    : m_saved(QSslConfiguration::defaultConfiguration())
{
    // Works on a copy, so the authorities already trusted stay. Connections that exist already
    // keep their configuration; only later ones take the new default.
    QSslConfiguration trusting = m_saved;
    trusting.addCaCertificates(QSslCertificate::fromPath(caFile));
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TrustInProcess::~TrustInProcess()
{
    // Puts back the configuration found at construction, dropping changes made to the default in
    // between. Nested objects must therefore end in reverse order.
    QSslConfiguration::setDefaultConfiguration(m_saved);
}
