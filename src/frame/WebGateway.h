#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The client of the web gateway that runs beside the database server on the main machine, under
// "/vinkoral/". Every call and every page address of the gateway is built here:
//   - the address is http:// + host + (":" + web port, only when one is set) + /vinkoral/ + path,
//     host and web port from the workstation's connection settings;
//   - values in the query and in the path are percent-encoded, so "&", "=", "+", "/", blanks and
//     Turkish letters arrive as they were typed and can never add a parameter or a path step;
//   - calls are GET requests with a connection and a response time-out (3000 ms each), read as
//     UTF-8 text, and run to their end before the call returns (the callers are buttons);
//   - a reply fails when it begins with "!!!Hata" or holds both "<" and ">" (an error page), and
//     so does a network error or a time-out. A failed call is never reported as success.
class WebGateway
{
public:
    // The result of one call.
    struct Reply
    {
        enum Status {
            Ok,
            Refused,      // the gateway answered with an error ("!!!Hata...", an error page)
            NetworkError, // no connection, an HTTP error, an address that is no address
            TimedOut,     // no connection or no answer in time
            Unreadable,   // an answer that is not what was asked for (JSON expected)
        };
        Status status = NetworkError;
        QString text;  // the reply as read (also when it failed)
        QString error; // what went wrong on the way (all but Refused)

        bool ok() const { return status == Ok; }
        // The caller's message for a failure: the message, two line breaks and the reason (the
        // reply after its first ":", at most 200 characters; or what went wrong on the way). A
        // refused reply without ":" gives the message alone.
        QString message(const QString &callerMessage) const;
    };

    // The firm's own data as the e-invoice provider knows it; "null" counts as empty.
    struct CompanyData
    {
        QString title;
        QString telephone;
        QString telefax;
        QString electronicMail;
        QString websiteUri;
        QString partyTaxSchemeName;
        QString citySubDivisionName;
        QString cityName;
        QString streetName;
    };

    static constexpr int DefaultTimeoutMs = 3000;

    // The gateway of the main machine the program is connected to.
    WebGateway();
    // A gateway at the given host and web port (empty: the default port).
    WebGateway(const QString &host, const QString &webPort);

    // Connection and response time-out of every call, each on its own.
    int timeoutMs = DefaultTimeoutMs;

    // The failure rule and the message rule, on their own.
    static bool isFailure(const QString &reply);
    static QString failureMessage(const QString &callerMessage, const QString &reply);

    // --- calls ---------------------------------------------------------------------------------
    // Whether a tax payer is registered for e-invoices: the reply text tells. The national identity
    // number is asked for when the tax number has fewer than 9 characters.
    Reply registrationQuery(const QString &taxNumber, const QString &nationalId) const;
    // The firm's own data (JSON reply).
    std::optional<CompanyData> companyData(Reply *reply = nullptr) const;
    // The firm's own sender alias (JSON member "alias"); empty when the gateway has none.
    std::optional<QString> senderAlias(Reply *reply = nullptr) const;
    // Hands an invoice of a company database to the e-invoice provider.
    Reply sendInvoice(const QString &companyDb, int invoiceId) const;

    // --- pages ---------------------------------------------------------------------------------
    // A web report: its page folder + "/" + company database. The page folder may name sub-folders
    // with "/" (blanks and slashes around it are dropped); an empty one or one with empty, "." or
    // ".." steps gives an invalid address.
    QUrl webReport(const QString &phpName, const QString &companyDb) const;
    static bool isPageFolder(const QString &phpName);
    // The sales-management page of a company for a user (opened in the default browser).
    QUrl salesManagement(const QString &companyDb, int userId) const;
    // Map pages.
    QUrl nearestStaffMap(const QString &companyDb, int siteId) const;     // gmap/person_distance/<db>/<site>
    QUrl staffFollowMap(const QString &deviceSerial) const;               // gmap/person_follow/<serial>
    QUrl siteMap(const QString &companyDb, int siteId) const;             // gmap/get_map/<db>/<site>
    QUrl customerSitesMap(const QString &companyDb, int customerId) const; // gmap/get_all_tesis/<db>/<customer>
    QUrl allSitesMap(const QString &companyDb) const;                     // gmap/get_all_tesis<db>
    QUrl fixedAssets(const QString &companyDb) const;                     // admin/demirbas/<db>

    // Before a page of the gateway is opened: nothing when its web server accepts a connection on
    // the main machine (within the time-out); otherwise why not, in Turkish, with where the address
    // is set. Pages are then not opened at all, so the user never lands on a browser error.
    std::optional<QString> unreachable() const;

    // The address of a path below /vinkoral/ whose values are already encoded (pathAndQuery may
    // carry "?" and a query). Invalid when the host is not a host name or address.
    QUrl address(const QString &pathAndQuery) const;

    // Runs a GET on an address of the gateway and applies the failure rule.
    Reply get(const QUrl &url) const;

    // Percent-encoding of one value (a path step or a query value): everything but letters,
    // digits and "-._~" is encoded.
    static QString encode(const QString &value);
    static QString encode(int value) { return QString::number(value); }

private:
    QString m_host;
    QString m_webPort;
};
