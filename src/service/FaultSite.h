#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <optional>

#include "frame/GridQuery.h"

class Query;
class TDataModul;

namespace CustomerStore {
struct Risk;
}

// What the fault window and its line windows read about a site and its customer: the site card
// with customer and region, the callers, balance and risk, the open fault warnings, the warranty,
// the result codes and repair definitions, and the site's earlier stock lines.
namespace FaultSite {

// One entry of the caller list: a name and the phone that goes with it.
struct Caller
{
    QString name;
    QString phone;
};

// What every service window shows of a site and its customer.
struct SiteHeader
{
    int id = 0;
    int customerId = 0;
    QString code;            // TesisKodu
    QString name;            // TesisAdi
    QString customerCode;    // CariKod
    QString customerTitle;   // Unvani
    QString manager;         // cari.Yetkili ("Yönetici Adı")
    QString address;         // street address, a line break, quarter + district / city
};
// The header from a row with the columns TesisId, CariId, TesisKodu, TesisAdi, CariKod, Unvani,
// Yetkili, Adres, MahalleAdi, IlceAdi and IlAdi.
void readHeader(const Query &q, SiteHeader &s);

struct Site : SiteHeader
{
    double fee = 0;          // ServisUcret, VAT excluded
    int staffId = 0;         // the site's fault technician, else the region's
    QList<Caller> callers;   // blank entry first
    bool faultService = true;  // DurumAriza
    QString faultServiceNote;  // DurumArizaAck
    int outOfService = 0;    // DurumServisDisi: 2 follow-up, 3 out of service
    bool warranty = false;   // Garanti
    QDate warrantyEnd;       // GarantiTarih
    int priceKind = 0;       // the customer's FiyatTipi 0..2
};

std::optional<Site> load(TDataModul &dm, int siteId);

// The caller list: a blank entry, the customer's contact when given, the site's contact when given
// and not the customer's.
QList<Caller> callers(const QString &customerContact, const QString &customerPhone, const QString &siteContact,
                      const QString &sitePhone);
// The address as shown: street address, a line break, quarter + " " + district + " / " + city.
QString addressText(const QString &street, const QString &quarter, const QString &district, const QString &city);

// "BAKİYE : " + the customer's invoiced and not invoiced balance ("#,##0.00").
QString balanceText(TDataModul &dm, int customerId);

// The customer's risk check when a site is loaded: the message to show (empty: none) and whether
// risk limit 2 is exceeded (the fault then goes to nobody).
struct RiskCheck
{
    QString message;
    bool limit2Exceeded = false;
};
RiskCheck riskCheck(const CustomerStore::Risk &risk);
RiskCheck riskCheck(TDataModul &dm, int customerId);

// The site's open fault warnings (ikazemir with no record yet and "warn on a fault"): id and text.
QList<QPair<int, QString>> openWarnings(TDataModul &dm, int siteId);
// The complaint with the warnings' texts added, one per line.
QString withWarnings(const QString &complaint, const QList<QPair<int, QString>> &warnings);

// The fault window's warranty question is due: under warranty with an end on or before today.
bool warrantyEndedForFault(const Site &site, const QDate &today);
// The line window's: under warranty with an end before today.
bool warrantyEndedForLine(const Site &site, const QDate &today);
inline QString warrantyFaultQuestion(const QDate &end)
{
    return QStringLiteral("Tesis Garanti Süresi \"") + end.toString(QStringLiteral("dd.MM.yyyy"))
           + QStringLiteral("\" Tarihinde bitmiştir!\n\nTesisin GARANTİ kapsamından çıkarılarak Arıza İşleminin "
                            "ücretlendirilmesini onaylıyor musunuz?");
}
inline QString warrantyLineQuestion(const QDate &end)
{
    return QStringLiteral("Tesis Garanti Süresi \"") + end.toString(QStringLiteral("dd.MM.yyyy"))
           + QStringLiteral("\" Tarihinde bitmiştir!\n\nTesisin GARANTİ kapsamından çıkarılmasını onaylıyor musunuz?");
}
// Takes the site out of warranty (Garanti 0).
void endWarranty(TDataModul &dm, int siteId);
// The site's out-of-service state now (DurumServisDisi).
int outOfServiceState(TDataModul &dm, int siteId);
// The put-back question for a site in follow-up (2) or out of service (3); empty for other states.
QString putBackQuestion(int outOfService);

// Result codes (sonuc Tipi 0) by text, for the result drop-down.
QList<QPair<QString, int>> results(TDataModul &dm);

// A non-stock repair definition (sonuc Tipi 1).
struct RepairDefinition
{
    int id = 0;
    QString text;
    bool needsPlace = false; // YerBelirt
};
QList<RepairDefinition> repairDefinitions(TDataModul &dm);

// The text of a code (kodlar), empty for 0 or an unknown id.
QString codeText(TDataModul &dm, int codeId);
// The active staff member's id whose name is the text (the logged-in user's display name), or 0.
int staffIdByName(TDataModul &dm, const QString &name);

// Whether the site has checklist rows of the year in a month after month + 1 (the month can then
// only be looked at).
bool laterChecklistRows(TDataModul &dm, int siteId, int year, int month);

// The site's earlier stock lines (arzbkm_detay, stock items only), of one card or (stockId 0) all
// (-1: none yet),
// newest first: Tarih, FisNo, StokKodu, StokAdi, Adet, BirimFiyat, DovizTipi, Garanti, TakilanYer.
ListQuery stockHistorySource(int siteId, int stockId);

// The record for the fault report (data set "Ariza"): the record with its site, customer, region,
// staff, fault and result texts.
QString recordReportSql();

} // namespace FaultSite
