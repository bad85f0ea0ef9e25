#pragma once

#include <QDate>
#include <QString>

#include "frame/GridQuery.h"

class TDataModul;

// The fault list ("Tesis Arıza Takibi"): the fault records that match the typed filters and at
// least one ticked list option, with the progress state the technician's phone last sent, the
// colour of each row, the counters above the list and the lines for its report.
namespace FaultList {

inline const QString KeyField = QStringLiteral("ArzBkmId");

// What the list is asked for. Empty texts and invalid dates are no condition.
struct Filter
{
    QDate from, to;          // record date range, both ends included
    QString number;          // FisNo, exact
    QString siteName;        // contains
    QString customerCode;    // contains
    QString customerTitle;   // contains
    int regionId = 0;        // 0: every region
    // "Listeleme Şekli": a record is listed when it fits one ticked option.
    bool notDispatched = true; // "Servisi Bildirilmeyen": no staff member
    bool noResult = true;      // "Servis Sonucu Gelmeyen": staff, no result
    bool fixed = false;        // "Giderilen Arıza": result closes the voucher
    bool followUp = true;      // "Takipteki Arıza": result keeps it under follow-up
    bool outOfService = true;  // "Servis Dışı": result left the elevator out of service
};

// Row colours (0xRRGGBB for the grid) and how the row's text is drawn (field "Yazi").
constexpr int OutOfServiceColour = 0xFFFF00;  // yellow: the site is out of service, fault not fixed
constexpr int NotDispatchedColour = 0xFF0000; // red
constexpr int RiskLimitedColour = 0xEAFDEC;   // pale green, text bold, struck out, red
constexpr int NoResultColour = 0xFFA980;      // orange
constexpr int FixedColour = 0x6BC705;         // green
constexpr int FollowUpColour = 0x8080FF;      // blue, white text
enum TextStyle { PlainText = 0, WhiteText = 1, RiskText = 2 };

// The list's query: every column of the grid plus the hidden Durum, DurumServisDisi, SikayetAck
// and SonucAckText ("Bildirilen Şikayet" and "İşlem Sonucu" below the grid), Renk, Yazi and
// IslemTip (-1 without progress events). Every value is bound.
ListQuery listSource(const Filter &f);

struct Counters
{
    int notDispatched = 0; // "Servise Bildirilmeyen"
    int noResult = 0;      // "Servis Sonucu Gelmeyen"
    int fixed = 0;         // "Giderilen Arıza"
    int followUp = 0;      // "Takipteki Tesisler"
    int outOfService = 0;  // "Servis Dışı"
};
// The fault records of the date, number and text filters (not the region, not the options) per
// state, in one query.
Counters counters(TDataModul &dm, const Filter &f);

// The newest fault record (largest id), 0 when there is none.
int newestFault(TDataModul &dm);

// The lines of the listed records for the report ("ArizaDetay"): every column of arzbkm_detay with
// KayitTipiAck ("Ürün"/"Parçasız"), FiyatTipiAck ("Fiyat 1"…"Fiyat 3") and the TL amounts rounded
// to the kuruş. One "%1" takes the SELECT of the listed record ids.
QString reportLinesSql();

// The parts fitted at one site (stock lines of its records, not the service items): date, staff
// member of the record, voucher number, month (BakimAyAck), item, place, brand, description,
// quantity, price, currency, rate, VAT and the TL amounts rounded to the kuruş. Newest first.
ListQuery fittedPartsSource(int siteId);

} // namespace FaultList
