#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TDataModul;

// Sample data for designing the report templates the phones print (report types 201-205): real
// rows of the company database, so a design shows what the phone will show. A table that holds no
// such rows yet gives its data set without rows but with all its fields.
namespace MobileReportSamples {

constexpr int MaintenanceForm = 201; // "Bakım Formu"
constexpr int FaultForm = 202;       // "Arıza Formu"
constexpr int Receipt = 203;         // "Tahsilat Makbuzu"
constexpr int Ledger = 204;          // "Cari Hareket Listesi"
constexpr int Invoice = 205;         // "Mobil Fatura"

// One data set as rows of values, in the order of its fields.
struct Table
{
    QString name;
    QStringList fields;
    QList<QVariantList> rows;
    QString masterSet, masterKey, detailKey; // a detail set: linked to its master by key
    QVariant value(int row, const QString &field) const;
};

// The data sets of one type, in the order the report type names them:
//   201/202 "ArzBkm" (the newest maintenance visit / fault with customer, site, staff, month,
//     voucher number, times, "ArizaAck" = fault text + " - " + complaint, "SonucAck" = result +
//     " + " + summary; one row per line, the line fields empty without lines), "BakimGrup" (the
//     checklist groups without the floor check), "BakimKriter" (the record's checklist rows) and
//     "Sorunlar" (its nonconforming rows);
//   203 "Tahsilat" (the first collection, "YaziIleTutar" = the amount in words ending " TL"/" KR");
//   204 "CariHareket" (the movements of the customer of the first movement, oldest first, with
//     "KayitTipiAck" and the running balance "Bakiye");
//   205 "FaturaSabit" (the newest invoice with its customer) and "FaturaDetay" (its lines).
// Empty for another type.
QList<Table> build(TDataModul &dm, int type);

// The text of a ledger movement kind ("Devir", "Fatura", "Tahsilat", ...); empty for an unknown kind.
QString movementKindText(int kind);

} // namespace MobileReportSamples
