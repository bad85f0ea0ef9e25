#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include "frame/GridQuery.h"

class TDataModul;

// Warnings and work orders of the sites (ikazemir): the list with its filters, one row's load and
// save through ikazemir_iu, deleting, shifting plan days, the bulk change of staff and dates, and
// copying a month's maintenance plan to another month.
namespace WorkOrders {

constexpr int Screen = 101;      // work-order list and entry windows: see, write, delete, report
constexpr int PlanScreen = 82;   // planning, the calendar and copying plans
constexpr int ReportType = 151;  // data set "IkazEmir"
inline const QString KeyField = QStringLiteral("IkazEmirId");
inline const QString SiteKeyField = QStringLiteral("TesisId");
inline const QString ProgressField = QStringLiteral("IslemTip");

// An open row without staff is drawn on this colour (0xRRGGBB).
constexpr int UnassignedColour = 0xFFDF00;

// IsEmri values.
enum OrderKind { Warning = 0, WorkOrder = 1, Inspection = 2, PartRequest = 3 };

// --- the list -----------------------------------------------------------------------------------

enum KindFilter { AllKinds = 0, PeriodicOnly = 1, WorkOrdersOnly = 2, InspectionsOnly = 3 };
enum StateFilter { AllStates = 0, OpenOnly = 1, DoneOnly = 2 };

struct ListFilter
{
    QDate planFrom, planTo;   // PlanTarih, both ends included; invalid: open end
    QDate orderFrom, orderTo; // EmrTarih
    int staffId = 0;
    bool unassigned = false;  // only rows with PerId 0
    int regionId = 0;
    QString customerCode;     // contains
    QString customerTitle;    // contains
    QString siteName;         // contains
    int kind = AllKinds;
    int month = 0;            // with PeriodicOnly: BakimAyi; 0 every month
    int state = OpenOnly;
};

// The rows of sites with a maintenance contract (DurumBakim 1), ordered by staff name, plan date and
// the site's visiting order: the progress state (IslemTip, -1 without events), names, the kind text
// KayitTipiAck, the month's name, the dates, and Renk (UnassignedColour for an open row without
// staff). Dates are ranges on the columns, so the indexes carry the filter.
ListQuery listSource(const ListFilter &f);
// The first and last day of the month in the given year.
QDate monthStart(int year, int month);
QDate monthEnd(int year, int month);

// The site's name, empty for an unknown site.
QString siteName(TDataModul &dm, int siteId);

// Deletes the rows in one statement; the number deleted.
int remove(TDataModul &dm, const QList<int> &ids);
inline QString removeQuestion(int count)
{
    return QStringLiteral("DİKKAT!! [ %1 ] Adet kayıt silinecektir!").arg(count) + QStringLiteral("\n\n")
           + QStringLiteral("Kayıt Silme işlemine devam etmek istiyor musunuz?");
}

// Moves the plan date of the rows by days (negative: back) in one statement; rows without a plan
// date keep none. The number changed.
int shiftPlanDays(TDataModul &dm, const QList<int> &ids, int days);

// --- bulk change --------------------------------------------------------------------------------

struct BulkChange
{
    std::optional<int> staffId;
    std::optional<QDate> planDate;
    std::optional<QDate> orderDate;
};
// "Seçilen kayıtlarda Personel, Plan Tarihi alanlarını güncellemek istiyor musunuz?"
QString bulkQuestion(const BulkChange &c);
// Writes the chosen fields of all rows in one statement inside one transaction.
void bulkUpdate(TDataModul &dm, const QList<int> &ids, const BulkChange &c);

// --- copying a month's plan ---------------------------------------------------------------------

struct CopyRequest
{
    int sourceMonth = 0;
    int targetMonth = 0;
    int preparerId = 0;
    QList<int> staffIds;
    bool fromCompletionDate = false; // plan date from TmmTarih instead of PlanTarih
    bool completingStaff = false;    // staff from the row's PerId instead of the site's technician
};
// The months between source and target, forward (December -> January is 1).
int monthOffset(int sourceMonth, int targetMonth);
// Copies the plan through ikazemir_plan_kopyala (one transaction of its own); the rows inserted.
int copyPlan(TDataModul &dm, const CopyRequest &r);
inline QString copyDoneText(const QString &monthName)
{
    return monthName + QStringLiteral(" Ayı Bakım Planlama Kopyalama İşlemi Tamamlandı!");
}

// --- one row ------------------------------------------------------------------------------------

struct Order
{
    int id = 0;
    int siteId = 0;
    QDate date;          // Tarih
    int staffId = 0;     // PerId
    int month = 0;       // BakimAyi
    int kind = WorkOrder; // IsEmri
    bool warnFault = false;       // Ariza
    bool warnMaintenance = false; // Bakim
    QString contact;     // Ilgili
    QString description; // Aciklama
    QDate planDate;      // invalid: none
    QDate orderDate;     // EmrTarih
    QDate doneDate;      // TmmTarih; invalid: open
    int preparerId = 0;
    int recordId = 0;    // ArzBkmId
};
std::optional<Order> load(TDataModul &dm, int id);

// What the entry window shows of a site.
struct Site
{
    int id = 0;
    QString customerCode, customerTitle, code, name;
    int staffId = 0;   // the maintenance technician
    QString contact;   // the customer's contact and the site's, when different
};
std::optional<Site> loadSite(TDataModul &dm, int siteId);

// The service record a row is attached to: "Arıza" or "Bakım" and its voucher number.
struct Attached
{
    QString kind;
    QString number;
};
std::optional<Attached> attachedRecord(TDataModul &dm, int recordId);

// The description of a periodic maintenance: "OCAK Ayı Periyodik Bakımı".
QString periodicDescription(int month);
QString monthPlannedText(int month);

// The fields a refusal of the entry window points at.
enum Field { NoField, SiteField, MonthField, DoneDateField, PreparerField, OrderDateField, DescriptionField };
struct SaveRefusal
{
    Field field = NoField;
    QString text;
};
// The first refusal of a save in the window's order (site, month, completion date, preparer and
// order date when staff is chosen, description); nothing when the row may be saved. periodic: the
// kind "Periyodik Bakım" is chosen.
std::optional<SaveRefusal> refusal(const Order &o, bool periodic, const QDate &today);
// Another row of the site holds the row's month in the plan year (the plan date's, else this year's),
// or holds it without a plan date.
bool monthPlanned(TDataModul &dm, const Order &o);

// Saves through ikazemir_iu in one transaction and returns the id. The server's refusal of a second
// periodic maintenance of the month comes back as a Refusal with its text.
int save(TDataModul &dm, Order &o);

} // namespace WorkOrders
