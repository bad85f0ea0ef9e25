/*
 * Builds the addresses of the gateway's pages and services, runs the service calls and sorts their
 * outcomes into a status. Each page or service method encodes its values and passes the path to
 * address, which adds host, port and the common prefix. Service calls then hand that address to
 * get, which waits for the answer and applies the failure rule; those expecting JSON parse it
 * afterwards. An unusable input travels on as an invalid QUrl, which get turns into a failed Reply
 * without contacting anything.
 */
#include "frame/WebGateway.h"

#include <QTcpSocket>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringDecoder>
#include <QStringList>

#include "frame/Http.h"
#include "frame/Session.h"

namespace {

const QString LineBreaks = QStringLiteral("\n\n");

// A JSON member as text; JSON null and the text "null" are empty.
QString member(const QJsonObject &o, const QString &name)
{
    // A missing member, an array or an object matches none of the branches and ends as an empty
    // text. Numbers get 15 digits because the default of 6 would turn 5551234567 into 5.55123e+09.
    const QJsonValue v = o.value(name);
    QString text;
    if (v.isString())
        text = v.toString();
    else if (v.isDouble())
        text = QString::number(v.toDouble(), 'g', 15);
    else if (v.isBool())
        text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return text == QLatin1String("null") ? QString() : text;
}

// The JSON object of a reply that passed the failure rule; otherwise the reply is marked failed.
std::optional<QJsonObject> jsonObject(WebGateway::Reply &r)
{
    // A reply that has already failed keeps its own status and error, so a time-out is not
    // reported as unreadable JSON.
    if (!r.ok())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        r.status = WebGateway::Reply::Unreadable;
        r.error = QStringLiteral("Ana makinadan gelen yanıt okunamadı.");
        return std::nullopt;
    }
    return doc.object();
}

} // namespace

// --- rules ---------------------------------------------------------------------------------------

bool WebGateway::isFailure(const QString &reply)
{
    // The two signs count wherever they stand, so a JSON answer holding both is refused as well,
    // before it is parsed.
    return reply.startsWith(QLatin1String("!!!Hata")) || (reply.contains(u'<') && reply.contains(u'>'));
}

// "!!!Hata: Fatura yok" adds "Fatura yok" below the caller's message. The first colon counts, and
// the limit of 200 characters applies before trimming.
QString WebGateway::failureMessage(const QString &callerMessage, const QString &reply)
{
    const qsizetype colon = reply.indexOf(u':');
    if (colon < 0)
        return callerMessage;
    return callerMessage + LineBreaks + reply.mid(colon + 1, 200).trimmed();
}

QString WebGateway::Reply::message(const QString &callerMessage) const
{
    // Only a refused reply has its reason in the text that was received; the other failures carry
    // theirs in error.
    switch (status) {
    case Ok:
        return callerMessage;
    case Refused:
        return failureMessage(callerMessage, text);
    case NetworkError:
    case TimedOut:
    case Unreadable:
        break;
    }
    return error.isEmpty() ? callerMessage : callerMessage + LineBreaks + error;
}

// --- addresses -----------------------------------------------------------------------------------

WebGateway::WebGateway()
    : WebGateway(Session::connection().host, Session::connection().webPortText)
{
}

WebGateway::WebGateway(const QString &host, const QString &webPort)
    : m_host(host.trimmed())
    , m_webPort(webPort.trimmed())
{
}

QString WebGateway::encode(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QUrl WebGateway::address(const QString &pathAndQuery) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    // Strict mode rejects a host text that is not a valid host name, and the check below then
    // returns an invalid address instead of a damaged one.
    url.setHost(m_host, QUrl::StrictMode);
    if (m_host.isEmpty() || !url.isValid() || url.host().isEmpty())
        return QUrl();
    bool isNumber = false;
    const int port = m_webPort.toInt(&isNumber);
    // A port text that is no number from 1 to 65535 is ignored, which leaves the address at the
    // standard HTTP port.
    if (!m_webPort.isEmpty() && isNumber && port > 0 && port < 65536)
        url.setPort(port);
    // Path and query are set separately, because a "?" handed to setPath would be encoded as part
    // of the path.
    const qsizetype question = pathAndQuery.indexOf(u'?');
    // The values arrive already encoded. Tolerant mode keeps their escapes, while the default mode
    // of setPath would encode the percent sign again and turn %2F into %252F.
    url.setPath(QStringLiteral("/vinkoral/") + pathAndQuery.left(question < 0 ? pathAndQuery.size() : question),
                QUrl::TolerantMode);
    if (question >= 0)
        url.setQuery(pathAndQuery.mid(question + 1), QUrl::TolerantMode);
    return url.isValid() ? url : QUrl();
}

std::optional<QString> WebGateway::unreachable() const
{
    const QString where = QStringLiteral("Ana makina adresi ve web portu \"Ayarlar > Ana Makina Ayarları\" penceresinden ayarlanır.");
    // The path plays no part here; the address is built only to check the host and to settle the
    // port.
    const QUrl url = address(QString());
    if (!url.isValid())
        return QStringLiteral("Ana makinanın web modülü için adres ayarlanmamış.\n") + where;
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port(80)));
    // Blocks the caller for up to timeoutMs. Success means that the port accepts connections; no
    // page is requested, so a missing page is not noticed here.
    if (socket.waitForConnected(timeoutMs))
        return std::nullopt;
    return QStringLiteral("Ana makinanın web modülüne ulaşılamadı (%1:%2): %3\n")
               .arg(url.host())
               .arg(url.port(80))
               .arg(socket.errorString())
        + where;
}

namespace {
// The steps of a web report's page folder; empty when it is not a usable folder.
QStringList pageFolderSteps(const QString &phpName)
{
    // Blanks and slashes around the name are how it was typed, not steps of the path.
    QString name = phpName.trimmed();
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    while (name.endsWith(u'/'))
        name.chop(1);
    if (name.isEmpty())
        return {};
    // Percent-encoding leaves dots alone, so "." and ".." would still act as path steps and have
    // to be refused here. "a//b" splits into "a", "" and "b" and is refused for its empty step.
    const QStringList steps = name.split(u'/');
    for (const QString &step : steps) {
        if (step.trimmed().isEmpty() || step == QLatin1String(".") || step == QLatin1String(".."))
            return {};
    }
    return steps;
}
} // namespace

bool WebGateway::isPageFolder(const QString &phpName)
{
    return !pageFolderSteps(phpName).isEmpty();
}

QUrl WebGateway::webReport(const QString &phpName, const QString &companyDb) const
{
    const QStringList steps = pageFolderSteps(phpName);
    if (steps.isEmpty() || companyDb.isEmpty())
        return QUrl();
    // Each step is encoded by itself so that the slashes between them remain separators:
    // "Satış/Ay" becomes "Sat%C4%B1%C5%9F/Ay".
    QStringList encoded;
    for (const QString &step : steps)
        encoded << encode(step);
    return address(encoded.join(u'/') + u'/' + encode(companyDb));
}

// An empty company database gives an invalid address rather than a link with an empty parameter;
// callers must check isValid before opening it.
QUrl WebGateway::salesManagement(const QString &companyDb, int userId) const
{
    if (companyDb.isEmpty())
        return QUrl();
    return address(QStringLiteral("SatisYonetimi/login/?sirket=") + encode(companyDb) + QStringLiteral("&user=") + encode(userId));
}

QUrl WebGateway::nearestStaffMap(const QString &companyDb, int siteId) const
{
    if (companyDb.isEmpty())
        return QUrl();
    return address(QStringLiteral("gmap/person_distance/") + encode(companyDb) + u'/' + encode(siteId));
}

// The device serial alone identifies the target, so this is the one page address here that takes
// no company database.
QUrl WebGateway::staffFollowMap(const QString &deviceSerial) const
{
    if (deviceSerial.isEmpty())
        return QUrl();
    return address(QStringLiteral("gmap/person_follow/") + encode(deviceSerial));
}

QUrl WebGateway::siteMap(const QString &companyDb, int siteId) const
{
    if (companyDb.isEmpty())
        return QUrl();
    return address(QStringLiteral("gmap/get_map/") + encode(companyDb) + u'/' + encode(siteId));
}

QUrl WebGateway::customerSitesMap(const QString &companyDb, int customerId) const
{
    if (companyDb.isEmpty())
        return QUrl();
    return address(QStringLiteral("gmap/get_all_tesis/") + encode(companyDb) + u'/' + encode(customerId));
}

QUrl WebGateway::allSitesMap(const QString &companyDb) const
{
    if (companyDb.isEmpty())
        return QUrl();
    // The gateway's page takes the company right after its name, without a "/".
    return address(QStringLiteral("gmap/get_all_tesis") + encode(companyDb));
}

QUrl WebGateway::fixedAssets(const QString &companyDb) const
{
    if (companyDb.isEmpty())
        return QUrl();
    return address(QStringLiteral("admin/demirbas/") + encode(companyDb));
}

// --- calls ---------------------------------------------------------------------------------------

WebGateway::Reply WebGateway::get(const QUrl &url) const
{
    // A new Reply starts as NetworkError, so it counts as failed until a later branch sets Ok.
    Reply r;
    if (!url.isValid() || url.host().isEmpty()) {
        r.status = Reply::NetworkError;
        r.error = QStringLiteral("Ana makinanın adresi geçersiz: \"%1\"").arg(m_host);
        return r;
    }
    // Connecting and answering have a time-out each; the whole call never takes longer than both
    // together, even when a server trickles its answer byte by byte.
    const Http::Reply http = Http::get(url, 2 * timeoutMs, timeoutMs);
    QStringDecoder utf8(QStringDecoder::Utf8); // drops a leading byte-order mark
    r.text = utf8(http.body);
    // Tested before the general failure, so that a time-out gets its own status and message. The
    // failure rule for the text is reached only after HTTP itself succeeded.
    if (http.timedOut) {
        r.status = Reply::TimedOut;
        r.error = QStringLiteral("Ana makina %1 ms içinde yanıt vermedi.").arg(timeoutMs);
    } else if (!http.ok()) {
        r.status = Reply::NetworkError;
        r.error = QStringLiteral("Ana makinaya ulaşılamadı: ") + http.networkError;
    } else {
        r.status = isFailure(r.text) ? Reply::Refused : Reply::Ok;
    }
    return r;
}

WebGateway::Reply WebGateway::registrationQuery(const QString &taxNumber, const QString &nationalId) const
{
    // The choice rests on length alone: a 10-character tax number is sent as it is, while an empty
    // one gives way to the national number. Neither is trimmed or checked for digits.
    const QString number = taxNumber.size() < 9 ? nationalId : taxNumber;
    return get(address(QStringLiteral("efatura.php?NoSorgula&vergino=") + encode(number)));
}

std::optional<WebGateway::CompanyData> WebGateway::companyData(Reply *replyOut) const
{
    Reply r = get(address(QStringLiteral("efatura.php?FirmaBilgi")));
    const std::optional<QJsonObject> o = jsonObject(r);
    // Copied only after jsonObject has run, since that may still change the status to Unreadable.
    // Passing null is allowed when the caller does not need the reason.
    if (replyOut)
        *replyOut = r;
    if (!o)
        return std::nullopt;
    // Members the reply lacks stay empty, so a result with blank fields is still a successful one.
    CompanyData d;
    d.title = member(*o, QStringLiteral("title"));
    d.telephone = member(*o, QStringLiteral("telephone"));
    d.telefax = member(*o, QStringLiteral("telefax"));
    d.electronicMail = member(*o, QStringLiteral("electronicMail"));
    d.websiteUri = member(*o, QStringLiteral("websiteUri"));
    d.partyTaxSchemeName = member(*o, QStringLiteral("partyTaxSchemeName"));
    d.citySubDivisionName = member(*o, QStringLiteral("citySubDivisionName"));
    d.cityName = member(*o, QStringLiteral("cityName"));
    d.streetName = member(*o, QStringLiteral("streetName"));
    return d;
}

std::optional<QString> WebGateway::senderAlias(Reply *replyOut) const
{
    Reply r = get(address(QStringLiteral("efatura.php?GondericiBilgi")));
    const std::optional<QJsonObject> o = jsonObject(r);
    if (replyOut)
        *replyOut = r;
    // No value means that the call failed; an empty string means that the gateway answered without
    // an alias. Callers have to tell the two apart.
    if (!o)
        return std::nullopt;
    return member(*o, QStringLiteral("alias"));
}

WebGateway::Reply WebGateway::sendInvoice(const QString &companyDb, int invoiceId) const
{
    // Refused before any request goes out. The status only has to be a failure whose reason
    // message() takes from error.
    if (companyDb.isEmpty() || invoiceId <= 0) {
        Reply r;
        r.status = Reply::Unreadable;
        r.error = QStringLiteral("Gönderilecek fatura belirtilmedi.");
        return r;
    }
    // A TimedOut result does not tell whether the gateway has taken the invoice, because the
    // request may have arrived before the wait ended.
    return get(address(QStringLiteral("efatura.php?Gonder&sirket=") + encode(companyDb) + QStringLiteral("&faturaId=")
                       + encode(invoiceId)));
}
