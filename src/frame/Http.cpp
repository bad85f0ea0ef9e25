#include "frame/Http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#endif

namespace Http {

Reply get(const QUrl &url, int timeoutMs, int idleTimeoutMs)
{
    Reply r;
    if (!url.isValid() || url.host().isEmpty()) {
        r.error = QStringLiteral("Geçersiz adres: \"%1\"").arg(url.toString());
        r.networkError = r.error;
        return r;
    }
    const int idleMs = idleTimeoutMs > 0 ? idleTimeoutMs : timeoutMs;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // No bytes for this long, while connecting or while waiting for the answer, ends the call.
    request.setTransferTimeout(idleMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
#if QT_CONFIG(ssl)
    QSslConfiguration ssl = request.sslConfiguration();
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    request.setSslConfiguration(ssl);
#endif
    QNetworkReply *reply = manager.get(request);

    // The whole call never takes longer than its limit, even when a server trickles its answer
    // byte by byte.
    bool cutOff = false;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
        cutOff = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    guard.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents); // a button pressed meanwhile waits
    guard.stop();

    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        r.body = reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    if (cutOff || error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        // Nothing else aborts the call: a cancelled call is one the transfer time-out ended.
        r.timedOut = true;
        r.error = QStringLiteral("Sunucu %1 ms içinde yanıt vermedi.").arg(cutOff ? timeoutMs : idleMs);
    } else if (error != QNetworkReply::NoError) {
        r.networkError = reply->errorString();
        r.error = r.status >= 400 ? QStringLiteral("HTTP %1: %2").arg(r.status).arg(r.networkError) : r.networkError;
    } else if (r.status >= 400) {
        // The network layer reports every error status; kept for one it might let through.
        r.networkError = QStringLiteral("HTTP %1").arg(r.status);
        r.error = r.networkError;
    }
    delete reply;
    return r;
}

} // namespace Http
