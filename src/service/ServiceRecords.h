#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

#include "frame/Dialogs.h"
#include "frame/GridQuery.h"

class Query;
class TDataModul;

// Service records (arzbkm): a fault call (KayitTipi 0) or a periodic maintenance visit (1) with its
// detail lines (arzbkm_detay): parts and fees (line kind 0) and non-stock repairs (1). The server
// keeps what follows from a record: the stock movement of each part line, the durations
// (arzbkmsure_ist), the site's maintenance months (tesis_bakimay) and the phones' change notices.
namespace ServiceRecords {

constexpr int FaultScreen = 91;       // faults: see, write, delete, report
constexpr int DefinitionScreen = 141; // result codes, repair definitions, codes
constexpr int StaffScreen = 131;      // adding a staff member from a drop-down
constexpr int FaultReport = 6;        // data sets "Ariza", "ArizaDetay"
inline const QString KeyField = QStringLiteral("ArzBkmId");
inline const QString LineKeyField = QStringLiteral("AbDetayId");

enum RecordKind { Fault = 0, Maintenance = 1 };
enum LineKind { ProductLine = 0, RepairLine = 1 };
// sonuc.Durum of a result code
enum ResultState { NoResult = 0, Closes = 1, FollowUp = 2, OutOfService = 3 };
// arzbkm_personel.KayitTipi
enum StaffKind { FaultStaff = 1, MaintenanceStaff = 2, WorkOrderStaff = 3 };
// The voucher kind of a line's stock movement
enum VoucherKind { FaultVoucher = 10, MaintenanceVoucher = 11 };

// Added to the complaint of a fault whose customer is over risk limit 2.
inline const QString RiskSuffix = QStringLiteral("RiskLimiti Aşıldığı için Arıza Personele Bildirilmedi");
inline QString invoicedText() { return QStringLiteral("Faturası kesilmiş bir kaydı silemezsiniz!"); }
inline QString numberTakenText()
{
    return QStringLiteral("Girmiş olduğunuz Fiş Numarası Kullanılmış! Bilgilerinizi kontrol ediniz.");
}

// A statement of the company database prepared, bound to binds in order and run.
Query run(TDataModul &dm, const QString &sql, const QVariantList &binds);

// --- texts and durations ---------------------------------------------------------------------------

// "Fiş Kapanış", "Takip Edilecek", "Servis Dışı"; empty otherwise.
QString resultStateText(int state);
// A stored date-time counts as missing when it is empty or begins with "0000".
bool missingTime(const QVariant &value);
// The duration texts of a record ("1:05 Saat", "40 Dakika", "1 Hafta 1 Gün 2:00 Saat" for a fault;
// "00:40 Saat", "2:5 Saat" for a maintenance visit). Counted as a magnitude; empty when an end is
// invalid. The server writes the same texts into arzbkmsure_ist.
QString faultDuration(const QDateTime &from, const QDateTime &to);
QString maintenanceDuration(const QDateTime &from, const QDateTime &to);
// The complaint with the risk suffix appended once.
QString withRiskSuffix(const QString &complaint);

// --- lines -----------------------------------------------------------------------------------------

struct Line
{
    int id = 0;           // AbDetayId
    int recordId = 0;     // ArzBkmId
    int siteId = 0;
    int invoiceId = 0;    // FaturaId: 0 open, > 0 invoiced, -1 archived
    int kind = ProductLine;
    QDate date;
    int month = 0;        // BakimAy
    int stockId = 0;      // dp_stok id; the sonuc id of a repair line
    QString code, name, unit;
    QString brand, serial, place; // Marka, SeriNo, TakilanYer
    int priceKind = 0;    // FiyatTipi 0..2
    bool warranty = false;
    double price = 0;     // BirimFiyat, line currency, VAT excluded
    QString currency = QStringLiteral("TL");
    double rate = 1;      // DovizKur
    double quantity = 0;
    int vat = 0;
    QString note;         // Aciklama
};

// The summary (SonucAck) of a fault's / a maintenance visit's lines, in the order given.
QString faultSummary(const QList<Line> &lines);
QString maintenanceSummary(const QList<Line> &lines, int month);

// The lines of a record in the order the table returns them.
QList<Line> lines(TDataModul &dm, int recordId);
std::optional<Line> line(TDataModul &dm, int lineId);
// The lines for a grid: every column of arzbkm_detay plus KayitTipiAck ("Ürün"/"Parçasız"),
// FiyatTipiAck ("Fiyat 1"…), BirimFiyatTL, AraToplamTL, KdvTutarTL, GenelToplamTL (rounded to the
// kuruş) and Renk (the line colour 0xRRGGBB: warranty, product, repair).
ListQuery linesSource(int recordId);
int lineColour(bool warranty, int kind);

// A product line through arzbkm_detay_iu; the server writes its stock movement (voucher kind and
// number from the record, the technician's van depot or depot 0; none for the service items and
// non-stock lines). Refuses an invoiced line. Returns the line id.
int saveProductLine(TDataModul &dm, const Line &line, const QString &voucherNumber, int voucherKind);
// A non-stock repair line (KayitTipi 1, Adet 1) of the repair definition; refuses an invoiced line.
int saveRepairLine(TDataModul &dm, int recordId, int lineId, int definitionId, const QString &text,
                   const QString &place);
// Deletes one line (its stock movement goes with it). Refuses an invoiced line (FaturaId >= 1).
void removeLine(TDataModul &dm, int lineId);

// --- records ---------------------------------------------------------------------------------------

struct FaultRecord
{
    int id = 0;
    QString number;        // FisNo
    bool numberProposed = false; // the number is the program's proposal (taken meanwhile: the next free one)
    QDate date;
    QTime time;
    int siteId = 0;
    QString caller, phone;
    int takenById = 0;     // KayitAlanId
    int groupId = 0;       // ArizaGrupId
    int faultId = 0;       // ArizaId
    QString complaint;     // Sikayet
    int staffId = 0;       // PerId
    QDateTime notified, started, ended; // SerSaat, GidisSaat, GelisSaat; invalid = empty
    int resultId = 0;
    QString summary;       // SonucAck (read; the save builds it from the lines)
    QString notes;         // Aciklama
    QString formReceiver;  // FisTeslimAlan
    bool charged = false;  // OzelAriza
    double fee = 0;        // OzelArizaUcreti
    bool formDelivered = false;
    QDateTime deliveredAt; // arzbkm_form_teslim.TeslimTarihi
    QList<int> warningIds; // ikazemir rows taken over (new record)
    bool putBackInService = false;
    bool riskLimited = false; // the customer is over risk limit 2
};

std::optional<FaultRecord> loadFault(TDataModul &dm, int id);
// The first refusal of a fault save, in the window's order (site, times, fault definition, number,
// number in use, form delivery); empty when none. Throws DbError.
QString faultRefusal(TDataModul &dm, const FaultRecord &f);

struct SaveResult
{
    int id = 0;
    QString number;         // the voucher number stored
    QString numberNote;     // set when the proposed number was taken meanwhile and another one used
    int recentFaults = 0;   // new record: the site's faults from 30 days before today on (itself included)
};
// Saves the fault in one transaction: arzbkm_ariza_iu (risk limit: staff 0 and the suffix; an
// existing record sends the summary of its lines), the form delivery row, the warnings taken over.
// A number another fault holds throws Refusal(numberTakenText()) unless the number was proposed; then
// the next free number is used. A new record advances the fault voucher counter after the commit.
SaveResult saveFault(TDataModul &dm, FaultRecord &f, const QDate &today = QDate::currentDate());

// The result state (Durum) of a result code; NoResult for 0 or an unknown id.
int resultState(TDataModul &dm, int resultId);
// Whether the record has a line that names an existing invoice.
bool hasInvoicedLine(TDataModul &dm, int recordId);
// Deletes a record with everything that hangs on it in one transaction: lines (and so their stock
// movements), extra staff, form delivery, checklist rows and durations; detaches its warnings and,
// for a maintenance visit, marks the site's month as due again. Refuses (invoicedText()) while a
// line names an existing invoice.
void removeRecord(TDataModul &dm, int recordId);

// The site's open fault record without result (another than exceptId), or 0.
int openFaultOf(TDataModul &dm, int siteId, int exceptId = 0);
// The site's fault records dated from 30 days before today on.
int faultsInLast30Days(TDataModul &dm, int siteId, const QDate &today);
// The notice mailed on the third fault within 30 days (n = the count), and the warning shown.
QString repeatNoticeText(const QString &customerTitle, const QString &siteName, int n, const QDate &today);
QString repeatWarningText(int n, const QDate &today);
// Mails the notice from the account the settings name (ArizaEPostaGonder on, ArizaEPostaGonderen,
// to ArizaEPostaAlan). Returns an empty text when sent or not switched on, else why it failed.
QString sendRepeatNotice(TDataModul &dm, const QString &text);

} // namespace ServiceRecords
