#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include "frame/GridQuery.h"

class TDataModul;

// The monthly maintenance planning: the figures of each maintenance technician for a month, his
// working days, the due sites still to plan in his visiting order, the distribution of those sites
// over the working days and the writing of the planned rows (ikazemir with BakimAyi), the visiting
// order itself (tesis_sira), and the removal of a month's open plans.
namespace Planning {

constexpr int Screen = 82; // planning, the calendar, copying plans
inline const QString StaffKeyField = QStringLiteral("PerId");
inline const QString SiteKeyField = QStringLiteral("TesisId");
inline const QString TickField = QStringLiteral("Sec");
inline const QString CalendarWindow = QStringLiteral("TFrm_IsEmri_Takvim");
inline const QString RegionWindow = QStringLiteral("TFrm_Tanim_Bolge");

// --- the month ---------------------------------------------------------------------------------------

// The month asked for lies before the month of today ((year, month) pairs: last December is past).
bool isPastMonth(int year, int month, const QDate &today);
inline QString pastMonthText() { return QStringLiteral("Geçmiş Aylara Planlama Yapılamaz"); }
// The first day of the month that may still take a visit: today in the current month, the 1st in
// a later month; an invalid date for a month in the past (no day is left).
QDate firstPlanDay(int year, int month, const QDate &today);
// The staff member's working days (Tatil 0) of the month from firstPlanDay on, ascending.
QList<QDate> workingDays(TDataModul &dm, int staffId, int year, int month, const QDate &today);

// --- staff figures -----------------------------------------------------------------------------------

// One row per maintenance technician with due sites in the month: PerId, AdiSoyadi, Sec (0),
// GunlukBakim, TakvimGun (the days workingDays() gives), AylikBakim, TToplam, TServisDisi, TSFesih,
// TBakim, TEmir, TKalan, TFazla. onlyToPlan: only sites not yet planned or maintained in the month
// count as due (and staff without one drop out). One grouped statement over the sites.
ListQuery staffSource(int year, int month, bool onlyToPlan, const QDate &today);

// --- the sites to plan -------------------------------------------------------------------------------

struct SiteFilter
{
    int staffId = 0;
    int year = 0;
    int month = 0;
    int regionId = 0;
    QString customerCode;  // contains
    QString customerTitle; // contains
    QString siteName;      // contains
    bool contractEnded = false; // "Sözleşmesi Bitenleri Göster"
    bool outOfService = true;   // "Servis Dışı Asansörleri Dahil Et"
    bool redLabel = false;      // "Kırmızı Etiketli Asansörleri Dahil Et"
    bool overLimit1 = true;     // "Risk Limit 1 Geçenleri Dahil Et"
    bool overLimit2 = true;     // "Risk Limit 2 Geçenleri Dahil Et"
};

// The due sites of the staff member not yet planned or maintained in the month: TesisId, Sira,
// CariKod, Unvani, TesisKodu, TesisAdi, BolgeAdi, KontrolRenk, Etiket, ServisDisi ("Evet" / "-"),
// SBaslama, SBitis, Adres; by visiting order.
ListQuery sitesSource(const SiteFilter &f);
// The same sites' ids in visiting order.
QList<int> sitesToPlan(TDataModul &dm, const SiteFilter &f);

// The colours of the "Etiket" cell for an inspection label (0xRRGGBB; text 0 = black).
struct LabelColours
{
    int background = 0;
    int text = 0;
};
LabelColours labelColours(int label);

// --- distribution ------------------------------------------------------------------------------------

// Sites per day: the daily capacity when set; otherwise enough to place every site (and the
// remaining count when that is larger) over the days, rounded up; 0 without days.
int perDay(int capacity, int remaining, int sites, int days);
// (site, day) pairs: each day in turn takes the next perDay sites; what is left after the last day
// goes on the last day. Nothing without days or sites.
QList<QPair<int, QDate>> distribute(int perDay, const QList<QDate> &days, const QList<int> &sites);

// --- the questions before planning -------------------------------------------------------------------

struct StaffRow
{
    int id = 0;
    QString name;
    int capacity = 0;  // GunlukBakim
    int days = 0;      // TakvimGun
    int remaining = 0; // TKalan
    int excess = 0;    // TFazla
};
QString noPreparerText();
QString noStaffText();
// Asked when ticked staff have no working day; empty when all have one.
QString missingCalendarQuestion(int year, int month, const QList<StaffRow> &staff);
// Asked when ticked staff have an excess; empty when none has.
QString excessQuestion(const QList<StaffRow> &staff);

// --- writing plans -----------------------------------------------------------------------------------

// The description of a planned row ("MART Ayı Periyodik Bakımı").
QString planText(int month);
// Plans the given (site, day) pairs of one staff member through ikazemir_plan_ekle in one
// transaction; a deadlock, lock time-out or duplicate key rolls it back and runs it again (what is
// planned already is skipped, so running again is safe). Returns the rows added.
int planPairs(TDataModul &dm, int staffId, int month, int preparerId, const QList<QPair<int, QDate>> &pairs);
// The automatic plan of one staff member: his working days, his sites as the filter lists them,
// distributed and planned. Returns the rows added.
int planStaff(TDataModul &dm, const StaffRow &staff, const SiteFilter &filter, int preparerId, const QDate &today);
// "Serbest Planlama": the sites on one day.
int planOnDay(TDataModul &dm, int staffId, int month, int preparerId, const QDate &day, const QList<int> &sites);

// Deletes the open plans of the month (BakimAyi, plan date in the year, not attached to a service
// record, not completed) of the staff (all staff when empty). Returns the rows deleted.
int deletePlans(TDataModul &dm, int year, int month, const QList<int> &staffIds);

// personel.GunlukBakim
void setCapacity(TDataModul &dm, int staffId, int perDay);
QString capacityQuestion(const QString &name, int perDay);

// "Tesis Güncelle": the maintenance technician and/or the region of the sites (0: unchanged), in
// one transaction.
void updateSites(TDataModul &dm, const QList<int> &siteIds, int staffId, int regionId);
QString updateQuestion(const QString &staffName, const QString &regionName);

// --- visiting order ----------------------------------------------------------------------------------

// Gives every technician's sites without a visiting order one (tesis_sira_tamamla).
void completeOrders(TDataModul &dm);

struct OrderRow
{
    int siteId = 0;
    int order = 0;
    bool active = true; // contract not terminated (SFesih after today)
};
// The staff member's whole route (every tesis_sira row of his), by order then site.
QList<OrderRow> route(TDataModul &dm, int staffId, const QDate &today);
// Dragging: the selected sites dropped onto the target site, over the whole route (the rule of
// the region route). Returns (site -> new order) for the sites that change.
QMap<int, int> dropOrders(const QList<OrderRow> &route, const QList<int> &selectedSites, int targetSite);
// "Sıra No Değiştir": the site takes the number; active sites between its old and new number
// shift by one towards the old place. Returns (site -> new order) for the sites that change.
QMap<int, int> numberOrders(const QList<OrderRow> &route, int siteId, int number);
// Writes orders of the staff member's sites in one transaction.
void applyOrders(TDataModul &dm, int staffId, const QMap<int, int> &orders);
// The three order changes as the window runs them, each in one transaction.
void moveSites(TDataModul &dm, int staffId, const QList<int> &selectedSites, int targetSite, const QDate &today);
void setNumber(TDataModul &dm, int staffId, int siteId, int number, const QDate &today);
// "Yeniden Sırala": the sites numbered 1, 2, ... in the given order, their old rows replaced.
void renumber(TDataModul &dm, int staffId, const QList<int> &siteIdsInOrder);
inline QString renumberQuestion()
{
    return QStringLiteral("DİKKAT!!! Sıralamayı sıfırladığınızda SON YAPMIŞ OLDUĞUNUZ sıralama iptal olacak, listede olmayan "
                          "tesisler yeni sıralamaya dahil olmayacaktır!\n\nSıralamayı sıfırlamak istiyor musunuz?");
}

// --- the window's switches ---------------------------------------------------------------------------

struct Switches
{
    bool outOfService = true;
    bool limit1 = true;
    bool limit2 = true;
    bool contractEnded = false;
};
// setting/BakimPlan.ext
QString switchesFile();
Switches readSwitches(const QString &file);
bool writeSwitches(const QString &file, const Switches &s);

} // namespace Planning
