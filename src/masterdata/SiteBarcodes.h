#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QVariantList>

#include "frame/GridQuery.h"

class TDataModul;

// One barcode of a site as the site window holds it: new rows have id 0; new and changed rows are
// marked until they are written.
struct SiteBarcode
{
    int id = 0;        // BarkodId
    int kind = 0;      // BarkodTipi
    QString number;    // BarkodNo
    QString note;      // Aciklama
    bool changed = false;
};

// The barcodes that field staff scan on a site with their phones (tesis_barkod). A site has at most
// one barcode of each kind; a number belongs to one barcode over all sites (the server's unique key
// decides when two workstations take the same number at once).
namespace SiteBarcodes {

// Barcodes follow the rights of the site screen.
constexpr int Screen = 12;
// The report type of barcode labels, printed over the data set "Barkod".
constexpr int LabelReport = 31;
// The key field of the barcode lists.
inline const QString KeyField = QStringLiteral("BarkodId");

// BarkodTipi
enum Kind { General = 0, Doors = 1, Pit = 2, MachineRoom = 3 };
constexpr int KindCount = 4;

// "Genel", "Kabin ve Durak Kapıları", "Kuyu Dibi & Kuyu", "Makina Dairesi"; empty for another value.
QString kindName(int kind);
// G, U, K, M; a null character for another value.
QChar kindLetter(int kind);

// The kinds the standard creation makes: the general one always; with the per-part setting (1) also
// those whose letter (U, K, M) the letters hold, in kind order.
QList<int> standardKinds(int perPartSetting, const QString &letters);
// The same from the loaded settings (TesisBarkodTip, BarkodTip).
QList<int> standardKinds();
// A standard number: "T-" + the zeros + the site id + "-" + the kind's letter ("T-0125-G").
QString standardNumber(int siteId, int zeros, int kind);

// The site's barcodes in kind order.
QList<SiteBarcode> load(TDataModul &dm, int siteId);

// Writes the new and changed rows through tesis_barkod_iu (changed existing rows first, so a number
// moved from one row to a new one is free when the new one is written), sets the new rows' ids and
// clears their marks. Runs inside the caller's transaction and opens none. A number another barcode
// took meanwhile is refused (Refusal with takenMessage(), naming its site); the rows keep their marks.
void write(TDataModul &dm, int siteId, QList<SiteBarcode> &rows);

// The standard barcodes of a site for the given kinds that the site lacks: each with the first free
// standard number (no zeros, then one more at a time) and the note siteName + " - " + the kind's
// name. A number another workstation takes between the look and the insert is passed over for the
// next one. Runs inside the caller's transaction and opens none. Returns the new rows (unmarked).
QList<SiteBarcode> createStandard(TDataModul &dm, int siteId, const QString &siteName, const QList<int> &kinds);

// The standard barcodes of many sites (the bulk window), in one transaction. Returns the new
// barcodes' ids.
QList<int> createStandardForSites(TDataModul &dm, const QList<int> &siteIds, const QList<int> &kinds);

// The name of the site whose barcode holds the number (compared as the server compares), leaving out
// one barcode id; empty when the number is free.
QString holderOf(TDataModul &dm, const QString &number, int exceptBarcodeId);
// The same leaving out several barcodes (the saved rows of the site being edited).
QString holderOf(TDataModul &dm, const QString &number, const QList<int> &exceptBarcodeIds);
// "Girmiş olduğunuz Barkod Numarası "<site>" tarafından kullanılmaktadır! Kayıtlarınızı kontrol ediniz."
QString takenMessage(const QString &siteName);

// Deletes barcodes in one transaction.
void remove(TDataModul &dm, const QList<int> &barcodeIds);

// --- lists ----------------------------------------------------------------------------------------
// Filters shared by the barcode list and the bulk creation window (text matched anywhere; 0 ids and
// empty texts do not filter).
struct SiteFilter
{
    QString siteName;        // TesisAdi
    int regionId = 0;        // BolgeId
    QString customerCode;    // CariKod
    QString customerTitle;   // Unvani
    int maintenanceStaffId = 0; // BakimPerId (the barcode list only)
    int siteId = 0;          // TesisId: that site alone, whatever its contract (the barcode list only)
};

// The barcode list: barcodes of maintenance customers' sites whose contract is in force (or of the
// one site asked for), of the kinds given (none: every kind), by customer, site and kind. The
// fields of labelSql().
ListQuery listSource(const SiteFilter &filter, const QList<int> &kinds);

// What the bulk window lists: -1 sites without any barcode, else sites lacking that kind.
constexpr int NoBarcodeAtAll = -1;
// Sites of maintenance customers whose contract is in force that lack barcodes (as above), by
// customer and site: TesisId, CariKod, Unvani, TesisKodu, TesisAdi, BolgeAdi, BakimPerAdi, Adres,
// BarkodSayisi.
ListQuery missingSource(const SiteFilter &filter, int missing);

// The label rows (tesis_barkod_vw) of barcodes, by customer, site and kind, with their bound values.
QString labelSql(const QList<int> &barcodeIds, QVariantList *binds);

} // namespace SiteBarcodes
