/*
 * Runs a Python mail server as a child process and reads back what it records as files in a
 * temporary spool folder. The constructor does the whole start-up: it builds the command line,
 * waits for the port line on stdout and leaves a text in m_error at the first step that fails.
 * After that the folder is the channel between the two processes: the waiting, message, login and
 * log methods look only at its files, so each call sees the state of that moment. The destructor
 * stops the child before the folder is removed, as m_process is declared after m_dir.
 */
#include "support/SmtpPeer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

// The script beside this file in the source folder (ctest names it in VINKORAL_SOURCE_DIR; a
// build folder directly inside the checkout finds it from the executable).
QString scriptPath()
{
    const QString relative = QStringLiteral("/tests/support/smtp_peer.py");
    const QString source = qEnvironmentVariable("VINKORAL_SOURCE_DIR");
    if (!source.isEmpty())
        return source + relative;
    // With the executable in /src/build/bin this becomes /src/tests/support/smtp_peer.py once the
    // two ".." steps are resolved.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../..") + relative);
}

// A value that is missing or is no array gives an empty list, and an element that is no string
// gives an empty string, so the record readers need no checks of their own.
QStringList strings(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray())
        out << v.toString();
    return out;
}

// A file that cannot be opened reads as empty. log() and authAttempts() rely on this, as they may
// run before the server has written anything.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

SmtpPeer::SmtpPeer(const Options &options)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QString script = scriptPath();
    if (!QFileInfo::exists(script)) {
        m_error = QStringLiteral("%1 not found (set VINKORAL_SOURCE_DIR to the source folder)").arg(script);
        return;
    }
    // Indexed by the value of Tls, so the order must match the enum: Tls::StartTls is 1 and picks
    // "starttls". A new mode needs an entry at the same place.
    static const char *const Modes[] = {"implicit", "starttls", "none"};
    QStringList arguments{script, QStringLiteral("--tls"), QLatin1String(Modes[int(options.tls)]),
                          QStringLiteral("--spool"), m_dir.path()};
    if (options.tls != Tls::None) {
        if (options.certificate.certFile.isEmpty()) {
            m_error = QStringLiteral("a TLS server needs a certificate");
            return;
        }
        arguments << QStringLiteral("--cert") << options.certificate.certFile << QStringLiteral("--key")
                  << options.certificate.keyFile;
    }
    if (!options.user.isEmpty())
        arguments << QStringLiteral("--user") << options.user << QStringLiteral("--password") << options.password;
    for (const QString &refused : options.refusedRecipients)
        arguments << QStringLiteral("--refuse") << refused;

    // Only the port line comes on stdout; the server's chatter goes to a file, so that a full pipe
    // can never stall it.
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("stderr.log")));
    // The arguments go to the program as a list with no shell between, so spaces or quotes in a
    // password or path need no escaping.
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("/usr/bin/python3 did not start: ") + m_process.errorString();
        return;
    }
    QByteArray out;
    const QDeadlineTimer deadline(20000);
    while (!out.contains('\n')) {
        // Each round waits at most 200 ms, so a child that exits early is noticed quickly instead
        // of after the full 20 s. The output is collected across rounds because the line may
        // arrive in pieces.
        if (m_process.state() != QProcess::Running || deadline.hasExpired()) {
            m_error = QStringLiteral("the SMTP server did not start: ") + log();
            return;
        }
        m_process.waitForReadyRead(200);
        out += m_process.readAllStandardOutput();
    }
    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    bool isNumber = false;
    // "PORT 40123" gives 40123. Without the prefix isNumber stays false, and with "PORT x" toInt()
    // sets it to false, so both end in the error below.
    m_port = line.startsWith("PORT ") ? line.mid(5).toInt(&isNumber) : 0;
    if (!isNumber || m_port <= 0)
        m_error = QStringLiteral("the SMTP server said %1 instead of its port").arg(QString::fromUtf8(line));
}

SmtpPeer::~SmtpPeer()
{
    // Also the case when the constructor returned before starting the process.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// The count is tested before the deadline, so messages already there give true even with ms at 0.
// The wait sleeps without running an event loop: a client that needs this thread's events makes no
// progress meanwhile.
bool SmtpPeer::waitForMessages(int count, int ms)
{
    const QDeadlineTimer deadline(ms);
    const QStringList filter{QStringLiteral("message-*.json")};
    while (QDir(m_dir.path()).entryList(filter, QDir::Files).size() < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

QList<SmtpPeer::Received> SmtpPeer::messages() const
{
    QList<Received> out;
    const QDir dir(m_dir.path());
    // Order comes from the file names, not from file times. A file that cannot be read or parsed
    // still gives an entry, with its fields empty, so the list is as long as the number of files.
    for (const QString &name : dir.entryList({QStringLiteral("message-*.json")}, QDir::Files, QDir::Name)) {
        const QJsonObject o = QJsonDocument::fromJson(readAll(dir.filePath(name))).object();
        Received r;
        r.mailFrom = o.value(QLatin1String("mail_from")).toString();
        r.rcptTo = strings(o.value(QLatin1String("rcpt_tos")));
        // The raw message travels as base64 because JSON strings cannot carry arbitrary bytes; the
        // attachments' bytes below do too.
        r.data = QByteArray::fromBase64(o.value(QLatin1String("data")).toString().toLatin1());
        r.subject = o.value(QLatin1String("subject")).toString();
        r.fromHeader = o.value(QLatin1String("from_header")).toString();
        r.headerNames = strings(o.value(QLatin1String("header_names")));
        r.body = o.value(QLatin1String("body")).toString();
        for (const QJsonValue &v : o.value(QLatin1String("attachments")).toArray()) {
            const QJsonObject a = v.toObject();
            r.attachments << Attachment{a.value(QLatin1String("filename")).toString(),
                                        a.value(QLatin1String("content_type")).toString(),
                                        QByteArray::fromBase64(a.value(QLatin1String("data")).toString().toLatin1())};
        }
        r.defects = strings(o.value(QLatin1String("defects")));
        r.parseError = o.value(QLatin1String("parse_error")).toString();
        out << r;
    }
    return out;
}

int SmtpPeer::authAttempts() const
{
    const QByteArray log = readAll(m_dir.filePath(QStringLiteral("auth.jsonl")));
    // One line stands for one attempt, and a line counts once its line break is written. No file
    // means 0.
    return int(log.count('\n'));
}

QString SmtpPeer::log() const
{
    return QString::fromUtf8(readAll(m_dir.filePath(QStringLiteral("stderr.log"))) +
                             readAll(m_dir.filePath(QStringLiteral("server.log"))));
}
