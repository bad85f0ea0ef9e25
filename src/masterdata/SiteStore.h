#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

#include "frame/Dialogs.h"
#include "frame/GridQuery.h"
#include "masterdata/SiteBarcodes.h"

class TDataModul;

// Lift sites (tesis): one elevator installation of a customer. A site is saved through tesis_iu
// together with its barcodes and special maintenance fees in one transaction; the lists read
// tesis_list_vw.
namespace SiteStore {

constexpr int Screen = 12;          // sites and their barcodes
constexpr int FeatureScreen = 15;   // technical feature definitions
constexpr int StaffScreen = 131;    // adding staff from the site window
constexpr int RegionScreen = 141;   // adding a region from the site window
constexpr int ListReport = 3;       // report type of the site list ("Tesisler")

// Code types of the site's drop-downs.
constexpr int ClassCodes = 10;
constexpr int BrandCodes = 8;
constexpr int ElevatorTypeCodes = 9;
constexpr int StandardCodes = 22;
constexpr int SiteTypeCodes = 25;

// Attached-file kinds of a site.
constexpr int SiteFiles = 2;

// The termination date of a contract in force.
inline QDate openEnd() { return QDate(2050, 1, 1); }
// Stop names and maintenance months are stored joined with this.
inline const QString Separator = QStringLiteral("|");

// A site as tesis holds it: column name -> value (dates as QDate, invalid when not set).
using Site = QVariantMap;

// The columns tesis_iu takes, in the order of its parameters (TesisId first).
const QStringList &saveColumns();

// --- values and rules -----------------------------------------------------------------------------

// "01=1|02=1|...|12=1" from twelve flags (January first), and back; an empty list means every month.
QString monthList(const QList<bool> &months);
QList<bool> months(const QString &list);
inline QString everyMonth() { return monthList(QList<bool>(12, true)); }

// Stop names: joined with "|"; a name holding "|" would split in two on reload.
QStringList stopNames(const QString &list);
QString stopList(const QStringList &names);
// Why a stop or other joined name cannot be taken (empty when it can).
QString nameProblem(const QString &name);

// The inspection label's name (0 "-Muayene Yok-", 1 "Yeşil", 2 "Mavi", 3 "Sarı", 4 "Kırmızı") and
// the colour its panel shows (RGB: silver, lime, blue, yellow, red).
QString labelName(int label);
int labelColour(int label);
// The next annual inspection: +12 months for green and blue, +120 days for yellow, +60 days for
// red; invalid for no label or no inspection date.
QDate nextInspection(const QDate &last, int label);
// The days-left cell of the list: light red up to 15 days, light yellow 16 to 30, light green from
// 31 (RGB).
int daysLeftColour(int days);

// Special fee periods run from the first day of a month to the last day of a month.
QDate monthStart(const QDate &d);
QDate monthEnd(const QDate &d);

// A special maintenance fee for a period (tesis_bakimucret).
struct SpecialFee
{
    int id = 0;
    QDate from;     // first day of a month
    QDate to;       // last day of a month
    double fee = 0;
    QString note;
};
// The period's dates after the user picked them: start moved to its month's first day, end to its
// month's last day; when the start passes the end, the other date moves into the changed one's
// month (startChanged tells which date the user changed).
void alignPeriod(QDate &from, QDate &to, bool startChanged);
// The first pair of fees whose periods overlap, as a message; empty when none do.
QString overlapProblem(const QList<SpecialFee> &fees);

// --- reading --------------------------------------------------------------------------------------

std::optional<Site> load(TDataModul &dm, int siteId);
// A new site of a customer: every month marked, contract and fault service on, the customer's
// address and currency (the first currency when the customer has none).
Site newSite(TDataModul &dm, int customerId);
// A new site from a template site: its data as a new site, without what belongs to the template's
// own lift (inspection date and label, out-of-service state, coordinates, identity and serial
// numbers, registration number, notes on its state).
std::optional<Site> fromTemplate(TDataModul &dm, int templateId, int customerId);
QList<SpecialFee> loadFees(TDataModul &dm, int siteId);
// The coordinates as stored (the map page writes them directly).
std::optional<QPair<double, double>> storedPosition(TDataModul &dm, int siteId);

// Whether another site (id other than ownId) holds the registration number; empty and "0" never do.
bool registrationTaken(TDataModul &dm, const QString &number, int ownId);
inline QString registrationTakenText()
{
    return QStringLiteral("Girmiş Olduğunuz Tesis Sicil No Kullanılmaktadır! Farklı bir Tesis Sicil No giriniz.");
}
// The refusal of a registration number another site holds, so the window can put the focus on it.
class RegistrationTaken : public Refusal
{
public:
    RegistrationTaken()
        : Refusal(registrationTakenText())
    {
    }
};

// --- writing --------------------------------------------------------------------------------------

struct SaveRequest
{
    Site site;
    QList<SiteBarcode> barcodes;   // the barcode tab's rows; new and changed ones are written
    bool createBarcodes = false;   // run the standard creation when the site has no barcode
    QList<SpecialFee> fees;        // every row of the fee tab
};
// Saves the site, its barcodes and fees in one transaction and returns the site id; request's
// barcode and fee ids are set. Refusals (Refusal): a registration number another site holds (RegistrationTaken, also
// when another workstation saved it first), stop names beyond the stop count or holding "|",
// overlapping fee periods. The registration counter advances after the commit, for a new site.
int save(TDataModul &dm, SaveRequest &request);
// Saves a site's columns alone through tesis_iu in the caller's transaction (no barcodes, fees or
// counter); the quick site creation of the customer card uses it.
int writeColumns(TDataModul &dm, const Site &site);
void removeFee(TDataModul &dm, int feeId);

// --- bulk change ----------------------------------------------------------------------------------

// One value of the bulk window: the column and its value; "SFesih" also sets DurumBakim from the
// date (1 when it is today or later).
struct BulkValue
{
    QString column;
    QVariant value;
};
// One UPDATE over the ids; nothing for an empty list. Returns the rows changed.
int bulkUpdate(TDataModul &dm, const QList<int> &ids, const QList<BulkValue> &values, const QDate &today = {});

// --- lists ----------------------------------------------------------------------------------------

struct ListFilter
{
    enum Contract { AllContracts = 0, Ended = 1, InForce = 2 };
    enum Position { AnyPosition = 0, WithPosition = 1, WithoutPosition = 2 };
    QString name, code, title, codes; // site name, customer code and title, "T.Kod/P.Kod/Kimlik"
    int regionId = 0, classId = 0, typeId = 0, maintenanceStaffId = 0, faultStaffId = 0;
    QString contact;                  // customer's representative or mobile, site's contact or mobile
    int contract = InForce;
    int position = AnyPosition;
    QDate startFrom, startTo, endFrom, endTo, terminatedFrom, terminatedTo; // invalid: open
    QDate today;                      // for the days left; today when invalid
};
ListQuery listSource(const ListFilter &f);

struct SearchFilter
{
    int customerKind = 0;             // 0 every kind
    QString code, title, siteCode, siteName, contact, address, street, quarter, district, province;
    QDate today;
};
ListQuery searchSource(const SearchFilter &f);

// The stock items fitted on a site (product lines of its service records), amounts in the base
// currency; and the site's fault and maintenance records.
ListQuery fittedPartsSource(int siteId);
ListQuery serviceHistorySource(int siteId);

} // namespace SiteStore
