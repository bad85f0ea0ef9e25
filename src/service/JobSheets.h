#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class TDataModul;

// The printed job sheets of the work-order list: one sheet per site with the customer, the site,
// the technician, the planned dates, the pre-assigned voucher number of the month, the open
// warnings and problems, and the checklist of the site's month to tick on paper.
namespace JobSheets {

constexpr int ReportType = 152;

// A data set of the job sheets: its query and, for a detail set, the link to its master.
struct DataSetQuery
{
    QString name;
    QString sql;
    QVariantList binds;
    QString masterSet;   // empty for a master set
    QString masterKey;
    QString detailKey;
};

// Fills the work tables of the company connection: the warnings and dates per site of the orders
// (ikazemir_tesis_ikazlist) and the open problems of the sites in the year (bakimkriter_tesis_sorunlist).
void prepare(TDataModul &dm, const QList<int> &orderIds, const QList<int> &siteIds, int year);

// The data sets over the prepared work tables, in their order:
//   EmirList         one row per site: customer, site, region, serial number, contacts, staff,
//                    Ikazlar (the warnings), EmrTarih, PlanTarih;
//   BakimTesis       one row per site: customer, site, address, contact, serial number, standard,
//                    staff, month (Ay, BakimAyAck), dates, FisNo (pre-assigned, empty without one), Sorunlar, Ikazlar;
//   BakimGruplari    the checklist groups that apply in the site's month, detail of BakimTesis by
//                    TesisId, with the key TesisGrup ("site-group");
//   BakimKriterleri  the site's checklist rows of its month without floor checks (Sonuc < 2) and
//                    every applicable criterion without a row as conforming, detail of
//                    BakimGruplari by TesisGrup.
// A site's month is the maintenance month of its order, else the month of the plan date, else the
// current month. Both lists of sites run in the order staff name, plan date, visiting order. Reads
// the sites and months first, so that each statement reads a work table once.
QList<DataSetQuery> queries(TDataModul &dm, int year);

} // namespace JobSheets
