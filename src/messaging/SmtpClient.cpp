#include "messaging/SmtpClient.h"

#include <QDateTime>
#include <QHostAddress>
#include <QUrl>

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace Mail {

namespace {

// libcurl's global set-up runs once, before the first transfer of any thread.
void initialiseCurl()
{
    static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    Q_UNUSED(initialised);
}

// The host as it goes into the address: a host name in ASCII form, an IPv4 address, or an IPv6
// address in brackets; empty when it is none of them.
QByteArray urlHost(const QString &host)
{
    const QHostAddress address(host);
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return '[' + address.toString().toLatin1() + ']';
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return address.toString().toLatin1();
    const QByteArray ascii = QUrl::toAce(host);
    if (ascii.isEmpty() || ascii.size() > 253)
        return {};
    for (const QByteArray &label : ascii.split('.')) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith('-') || label.endsWith('-'))
            return {};
        for (const char c : label) {
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
                return {};
        }
    }
    return ascii;
}

// What one transfer needs in libcurl's callbacks.
struct Transfer
{
    QByteArray data;
    qsizetype sent = 0;
    const SendProgress *progress = nullptr;
    bool cancelled = false;
    // The server's reply being read (lines of a multi-line reply), and its last refusal (a 4xx
    // or 5xx reply that no positive reply followed; the goodbye after a failure does not count).
    QByteArray pending;
    QByteArray replyLines;
    QByteArray refusal;
};

size_t readBody(char *buffer, size_t size, size_t count, void *userData)
{
    auto *t = static_cast<Transfer *>(userData);
    const qsizetype n = qMin(qsizetype(size * count), t->data.size() - t->sent);
    std::memcpy(buffer, t->data.constData() + t->sent, size_t(n));
    t->sent += n;
    return size_t(n);
}

int onProgress(void *userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto *t = static_cast<Transfer *>(userData);
    if (!t->progress || !*t->progress)
        return 0;
    try {
        if ((*t->progress)(qint64(uploaded), qint64(t->data.size())))
            return 0;
    } catch (...) {
    }
    t->cancelled = true;
    return 1;
}

// Keeps the server's replies (never what the client sends: that carries the login).
int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *userData)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto *t = static_cast<Transfer *>(userData);
    t->pending += QByteArray(data, qsizetype(size));
    qsizetype end;
    while ((end = t->pending.indexOf('\n')) >= 0) {
        const QByteArray line = t->pending.left(end).trimmed();
        t->pending.remove(0, end + 1);
        if (line.isEmpty())
            continue;
        if (!t->replyLines.isEmpty())
            t->replyLines += ' ';
        t->replyLines += line.left(300);
        // "250-..." continues a reply, "250 ..." (or a bare code) ends it.
        if (line.size() < 4 || line.at(3) != '-') {
            if (t->replyLines.startsWith('4') || t->replyLines.startsWith('5'))
                t->refusal = t->replyLines;
            else if (!t->replyLines.startsWith("221"))
                t->refusal.clear();
            t->replyLines.clear();
        }
    }
    return 0;
}

// libcurl's reason, in the program's words where the case matters to the user.
QString reason(CURLcode code, const char *errorBuffer)
{
    const QString detail = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code)).trimmed();
    QString lead;
    switch (code) {
    case CURLE_USE_SSL_FAILED:
        lead = QStringLiteral("Sunucu şifreli bağlantı (STARTTLS) sunmuyor; giriş bilgileri gönderilmedi.");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
        lead = QStringLiteral("Sunucunun sertifikası doğrulanamadı.");
        break;
    case CURLE_SSL_CACERT_BADFILE:
        lead = QStringLiteral("Güvenilen sertifikalar dosyası okunamadı.");
        break;
    case CURLE_SSL_CONNECT_ERROR:
        lead = QStringLiteral("Sunucuyla şifreli bağlantı kurulamadı.");
        break;
    case CURLE_LOGIN_DENIED:
        lead = QStringLiteral("Kullanıcı adı veya şifre kabul edilmedi.");
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        lead = QStringLiteral("Sunucuya bağlanılamadı.");
        break;
    default:
        break;
    }
    return lead.isEmpty() ? detail : lead + QStringLiteral(" (") + detail + u')';
}

} // namespace

bool isValidPort(int port)
{
    return port >= 1 && port <= 65535;
}

std::optional<QString> checkServer(const Server &server)
{
    const QString host = server.host.trimmed();
    if (host.isEmpty())
        return QStringLiteral("SMTP sunucusu giriniz!");
    if (urlHost(host).isEmpty())
        return QStringLiteral("Geçersiz SMTP sunucusu: ") + host;
    if (!isValidPort(server.port))
        return QStringLiteral("Geçersiz SMTP portu: ") + QString::number(server.port);
    return std::nullopt;
}

SendResult send(const Server &server, const Message &message, const SendProgress &progress)
{
    SendResult result;
    if (const std::optional<QString> why = checkServer(server)) {
        result.error = *why;
        return result;
    }
    Transfer transfer;
    {
        QString why;
        const std::optional<QByteArray> data = compose(message, QDateTime::currentDateTime(), &why);
        if (!data) {
            result.error = why;
            return result;
        }
        transfer.data = *data;
    }
    transfer.progress = &progress;

    initialiseCurl();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = QStringLiteral("E-posta gönderimi başlatılamadı (libcurl).");
        return result;
    }
    CURL *c = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};

    const QByteArray url = (server.implicitTls ? "smtps://" : "smtp://") + urlHost(server.host.trimmed()) + ':'
        + QByteArray::number(server.port);
    const QByteArray user = server.user.trimmed().toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray caFile = server.caFile.toLocal8Bit();
    const QByteArray from = '<' + envelopeSender(message).toUtf8() + '>';

    curl_slist *list = nullptr;
    for (const QString &recipient : envelopeRecipients(message))
        list = curl_slist_append(list, QByteArray('<' + recipient.toUtf8() + '>').constData());
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(list, &curl_slist_free_all);

    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Plain SMTP must turn into TLS (STARTTLS) before anything else is said, or the send fails.
    if (!server.implicitTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
        curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(qMax(1, server.connectTimeoutSeconds)));
    // A server that stops answering ends the send instead of holding it for ever.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 120L);
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(transfer.data.size()));
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &readBody);
    curl_easy_setopt(c, CURLOPT_READDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) {
        result.ok = true;
        return result;
    }
    result.cancelled = transfer.cancelled || code == CURLE_ABORTED_BY_CALLBACK;
    if (result.cancelled) {
        result.error = QStringLiteral("E-posta gönderimi durduruldu.");
        return result;
    }
    QString error = reason(code, errorBuffer);
    // The server's own words when it refused something.
    if (!transfer.refusal.isEmpty())
        error += QStringLiteral("\nSunucunun yanıtı: ") + QString::fromUtf8(transfer.refusal);
    // Neither libcurl nor a server should repeat the password; if one did, it is not shown.
    if (server.password.size() >= 4)
        error.replace(server.password, QStringLiteral("****"));
    result.error = error;
    return result;
}

} // namespace Mail
