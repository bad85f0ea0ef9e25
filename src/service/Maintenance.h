#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <optional>

#include "frame/GridQuery.h"
#include "service/FaultSite.h"

class TDataModul;

// Periodic maintenance: the due list of the month (which sites are done or due in each month of the
// working year), the maintenance visit (arzbkm with KayitTipi 1) with its refusals and its save,
// the monthly maintenance-fee line, and the data sets of the maintenance report.
namespace Maintenance {

constexpr int Screen = 83;      // maintenance records: see, write, delete, report
constexpr int ReportType = 40;  // TesisBakim, TesisBakimDetay, BakimGrup, BakimKriter, TeknikUygunsuzluklar
inline const QString KeyField = QStringLiteral("ArzBkmId");
inline const QString SiteKeyField = QStringLiteral("TesisId");

// Cell colours of the due list (0xRRGGBB for the grid).
constexpr int OutOfServiceColour = 0xFFFF00; // the whole row of a site out of service
constexpr int DoneColour = 0xC1FF84;         // month with a maintenance record
constexpr int DoneWithFormColour = 0x708BFA; // ... and its signed form delivered
constexpr int DueColour = 0xF1AB9E;          // month due and not recorded
constexpr int NotDueColour = 0xC0C0C0;       // month before the contract
constexpr int EndingSoonColour = 0xFEB1B4;   // contract ends in 15 days or less (or has ended)
constexpr int EndingColour = 0xFFFFB0;       // contract ends in 16 to 30 days

// --- the due list -----------------------------------------------------------------------------------

struct ListFilter
{
    QString siteName;      // contains
    QString customerCode;  // contains
    QString customerTitle; // contains
    QString number;        // sites with a maintenance record of this voucher number
    int month = 0;         // 1..12: only sites without a record for that month; 0 every site
    QDate today = QDate::currentDate();
};

// The sites of maintenance customers whose contract is not ended, one row each: customer, site,
// BakimAy1..BakimAy12 (0 due, 1 done, 2 not due) with their cell colours Renk1..Renk12, SBitis,
// address parts, KalanGun, formlar (",m,m," months with a delivered form) and DurumServisDisi. One
// statement: the months come from tesis_bakimay, the other conditions are key look-ups per site.
ListQuery siteListSource(const ListFilter &f);
// The colour of one month cell: value, delivered form, out of service.
int monthColour(int value, bool formDelivered, bool outOfService);
// The colour of the contract-end cells by the remaining days (0: none).
int remainingDaysColour(const QVariant &remainingDays);

// The maintenance records of a site by month: IslemTip (-1 without progress), BakimAyAck, FisNo,
// Tarih, "CariKod - TesisAdi" (TesisAck), PersonelAdi, GidisSaat, GelisSaat, Aciklama.
ListQuery recordsSource(int siteId);
// The site's maintenance record holding the voucher number, or 0.
int recordByNumber(TDataModul &dm, int siteId, const QString &number);

// --- the maintenance window -----------------------------------------------------------------------

struct Site : FaultSite::SiteHeader
{
    int staffId = 0;      // the site's maintenance technician, else the region's
    int currencyId = 0;   // DovizId of the site's fees
    QString currency;     // its code ("USD"), empty for none
};
std::optional<Site> loadSite(TDataModul &dm, int siteId);

struct Record
{
    int id = 0;
    QString number;         // FisNo
    QDate date;
    int siteId = 0;
    int staffId = 0;        // PerId
    QDateTime started, ended; // GidisSaat, GelisSaat; invalid = empty
    int resultId = 0;
    QString summary;        // SonucAck as stored
    int month = 0;          // BakimAy 1..12
    QString notes;          // Aciklama
    QString formReceiver;   // FisTeslimAlan
    bool formDelivered = false;
    QDateTime deliveredAt;
    bool putBackInService = false;
};
std::optional<Record> load(TDataModul &dm, int id);

// The question when the month of the date is not the chosen month (empty when they agree).
QString monthQuestion(int month, const QDate &date);

inline QString monthTakenText() { return QStringLiteral("Bu Bakım Ayı ile ilgili Daha önce Kayıt Girilmiş !"); }
inline QString numberUsedText() { return QStringLiteral("Fiş Numarası Kullanılmış, Kaydedilemez!"); }

// The first refusal of a save after the date, the month and its question, in the window's order:
// number, number in use, staff, month taken, times, form delivery; empty when none. The result is
// required after these (the window's own check). Throws DbError.
QString refusal(TDataModul &dm, const Record &r);
// Another maintenance record of the site holds the month.
bool monthTaken(TDataModul &dm, int siteId, int month, int ownId);

// An open out-of-service (3) or follow-up (2) record of the site other than the one being saved.
struct OpenRecord
{
    int id = 0;
    int state = 0;
    QString number;
    QDate date;
};
std::optional<OpenRecord> openOutOfService(TDataModul &dm, int siteId, int exceptId);
// The put-back question for such a record.
QString putBackQuestion(const OpenRecord &r);
// The record itself is stored with a result of state 2 or 3 and nothing closed it yet.
bool isOpenOutOfService(TDataModul &dm, int recordId);

struct SaveResult
{
    int id = 0;
    bool feeMissing = false; // the automatic fee was asked for but no line came (no rate of the day)
};
// Saves through arzBkm_bakim_iu and the form delivery row in one transaction. A new record sends an
// empty summary, an existing one the summary of its lines; P_BakimEkle is the setting OtoBakimEkle.
// The server's unique keys refuse a second record of the month (monthTakenText()) and a number
// another maintenance record holds (numberUsedText()), as Refusal. A new record advances the
// maintenance voucher counter after the commit.
SaveResult save(TDataModul &dm, Record &r);

// The result of the fee button.
enum FeeResult { FeeAdded, FeeAlreadyThere, FeeNeedsRate };
// Adds the maintenance-fee line of the record's month (arzbkm_bakim_ucreti); rate 0: the stored
// rate of the record's day. Returns the line id in *lineId when added.
FeeResult addFee(TDataModul &dm, int recordId, double rate, int *lineId = nullptr);
inline QString feeThereText(const QString &month)
{
    return u'"' + month + QStringLiteral("\" Ayına ait bakım ücreti eklidir! ") + month
           + QStringLiteral(" Ayına tekrar bakım ücreti eklenemez!");
}
// Whether the record has the maintenance item's line of its month.
bool hasFeeLine(TDataModul &dm, int recordId, int month);

// Checklist rows of the site in the working year with a month after the month (it can then only be
// looked at), and rows of this month or later (the closing question is not needed).
bool laterChecklistRows(TDataModul &dm, int siteId, int year, int month);
bool checklistFrom(TDataModul &dm, int siteId, int year, int month);

// --- the maintenance report -------------------------------------------------------------------------

struct ReportQuery
{
    QString name;
    QString sql;
    QVariantList binds;
};
// Fills the open-problems work table of the site (bakimkriter_tesis_sorunlist) for the month, on the
// company connection the report then reads.
void prepareReport(TDataModul &dm, int siteId, int year, int month);
// The five data sets of the report of one record, in their order; BakimKriter is the detail of
// BakimGrup by Ust_Id, TesisBakimDetay and TeknikUygunsuzluklar of TesisBakim by ArzBkmId.
QList<ReportQuery> reportQueries(TDataModul &dm, int recordId, int year);

} // namespace Maintenance
