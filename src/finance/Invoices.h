#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>

#include <optional>

#include "finance/InvoiceTotals.h"
#include "frame/GridQuery.h"

class TDataModul;

// Invoices (ch_fatura with its lines ch_faturadetay): loading, saving with the ledger movement and
// the stock movements in one transaction, cancelling, deleting with everything that hangs on an
// invoice, the uniqueness of numbers, the list and report queries, and the print data sets.
namespace Invoices {

constexpr int Screen = 111;           // invoice windows: see, write, delete, report
constexpr int LineDeleteScreen = 73;  // "Ürün Sil" needs the delete right of the stock movements
constexpr int DepotScreen = 72;       // adding a depot from the entry window
constexpr int PrintReportType = 15;   // the invoice form: "FaturaSabit", "FaturaDetay"
constexpr int ListReportType = 101;   // the lists' report: "Fatura", "FDetay"
constexpr int DocumentKind = 12;      // KayitTipi of invoices (shared with their stock movements)
constexpr int LedgerKind = 1;         // KayitTipi of an invoice's ledger movement
inline const QString KeyField = QStringLiteral("FaturaId");
inline const QString LineKeyField = QStringLiteral("FaturaDetayId");

enum Direction { Purchase = 1, Sales = 2 };

// "Giriş Faturası" / "Çıkış Faturası".
QString directionText(int direction);
// The entry window's title: "Cari Fatura Giriş" / "Cari Fatura Çıkış".
QString entryTitle(int direction);

// --- the messages ---------------------------------------------------------------------------------
inline const QString NumberInUseText =
    QStringLiteral("Girmiş olduğunuz Fatura Numarası Kullanılmaktadır! Fatura Bilgilerinin kontrol ediniz.");
inline const QString ReactivateText = QStringLiteral("İptal Edilmiş Fatura Tekrar Aktif Edilemez");
inline const QString NoLinesText = QStringLiteral("Fatura edilecek kayıt bulunamadı!");
inline const QString DeleteQuestion =
    QStringLiteral("FATURA KAYDINI ve TÜM ÜRÜN KALEMLERİNİ Silmek istediğinize emin misiniz?");
inline const QString LockedText =
    QStringLiteral("Bu fatura elektronik olarak gönderilmiştir; değiştirilemez ve silinemez.");
// `"{Unvani}" 'e ait "{FaturaSeri} {FaturaNo}" nolu Fatura daha önce kaydedilmiştir!`
QString purchaseRepeatedText(const QString &title, const QString &series, const QString &number);
// The withholding-minimum question ("Tevfikat tutarı 1.000,00 Altında ...").
QString withholdingMinimumQuestion(double minimum);

// --- one invoice ------------------------------------------------------------------------------------

struct Line
{
    int id = 0;              // FaturaDetayId; 0 for a line not stored yet
    int siteId = 0;          // TesisId
    int depotId = 0;         // DepoId; 0 for a free line or a service line
    QDate date;              // Tarih (the save writes the invoice date)
    int month = 0;           // BakimAy
    int stockId = 0;         // 0 for a free line; 1..3 the service items
    QString code, name, unit;
    double price = 0;        // BirimFiyat, in the line's currency
    QString currency = QStringLiteral("TL");
    double rate = 1;         // DovizKuru
    double quantity = 0;     // Adet
    int vat = 0;             // KdvOran
    bool warranty = false;   // Garantili
    int priceKind = 0;       // FiyatTipi
    QString note;            // Aciklama
    int serviceLineId = 0;   // arzbkm_detay.AbDetayId the line invoices (0: none)
    // Shown, not written: the depot's name, the site's code and name, and the dispatch-note detail
    // linked to the line (dp_dhdetay.DHDetayId whose FDetayId is this line; 0 none).
    QString depotName, siteCode, siteName;
    int dispatchLineId = 0;

    double amount() const { return InvoiceTotals::lineAmount(price, rate, quantity); }
    // Whether saving an active invoice writes a stock movement for the line: a depot, a stock card
    // (not one of the three service items), and no dispatch note that already moved the goods.
    bool movesStock() const;
};

struct Invoice
{
    int id = 0;                 // FaturaId; 0 for a new invoice
    int direction = Sales;      // IslemTipi
    int customerId = 0;         // CariId
    int userId = 0;             // PerId (the service invoicing's user; 0 from the entry window)
    QString series, number;     // FaturaSeri, FaturaNo
    QDate date;
    QTime time;
    QString note;               // Aciklama
    QString dispatchList;       // IrsaliyeList
    bool active = true;         // FaturaDurum
    // The totals' inputs (InvoiceTotals::Input without the lines).
    double discountAmount = 0;
    double discountPercent = 0;
    bool pricesIncludeVat = false;
    bool withholding = false;
    int ratioNumerator = 0;
    int ratioDenominator = 0;
    // The single maintenance-fee line of the print (service invoicing).
    bool bulkMaintenance = false;
    int bulkCount = 0;
    double bulkAmount = 0;
    QString bulkText;
    QList<Line> lines;

    // Read with a stored invoice, never written by save().
    QString customerCode, customerTitle;
    double storedGrandTotal = 0;
    QString eSeries;            // EFaturaSeri + EArsivSeri
    QString eNumber;            // year and the nine-digit e-invoice / e-archive number, or empty
    int eState = 0;             // eFaturaDurumu

    // The totals of the invoice as it stands.
    InvoiceTotals::Input totalsInput() const;
};

// The invoice with its lines in line-id order (site code and name, depot name, linked dispatch
// detail), or nothing when it is gone.
std::optional<Invoice> load(TDataModul &dm, int id);

// The number in the electronic form: year of the date and the number with nine digits
// ("2024000000123"); empty when both numbers are 0.
QString electronicNumber(const QDate &date, int eInvoiceNo, int eArchiveNo);

struct Saved
{
    int id = 0;
    QList<int> lineIds;            // in the order of Invoice::lines
    InvoiceTotals::Result totals;  // as stored
    bool newSales = false;         // a new sales invoice: its number advances the numbering
};

// Saves an invoice with its lines in one transaction:
// - refused (Refusal, nothing written) when: it has no lines; the number is empty or "0"; there is
//   no customer; the totals are not Ok; a line has a negative quantity or price, or a foreign
//   currency without a rate above 0; the stored invoice is gone, was sent electronically
//   (eFaturaDurumu > 0) or was cancelled and is now active; a new purchase invoice repeats a number
//   of the same customer; a sales number is held by another invoice (the unique key decides, also
//   against another workstation: NumberInUseText);
// - with "KDV Tutarı Kadar İndirim Uygula" the lines are stored at their net prices and the totals
//   computed from those, so a second save gives the same figures;
// - stored lines missing from the invoice are deleted with their stock movements (and their
//   service lines and dispatch-note details released);
// - an active invoice: its ledger movement (KayitTipi 1) is written with the grand total, and each
//   line that movesStock() gets its stock movement through dp_shareket_iu (a line that no longer
//   moves stock loses its movement); service lines are claimed for their invoice line by a guarded
//   update (another invoice first: refused);
// - a cancelled invoice: the ledger movement and the stock movements are deleted, the service lines
//   released (FaturaId, FaturaDetayId back to 0) and the advance maintenance-fee marks deleted.
// The numbering advances only after the commit (advanceNumbering()).
Saved save(TDataModul &dm, const Invoice &invoice);

// After a new sales invoice was saved: the automatic invoice number moves past it (never back).
void advanceNumbering(TDataModul &dm, const Invoice &invoice);

// Deletes an invoice with its lines, its ledger movement, its stock movements and its advance marks,
// and releases its service lines and dispatch-note details, in one transaction. Refused (Refusal)
// for an invoice sent electronically. Nothing happens for an id that is gone.
void remove(TDataModul &dm, int id);

// Whether the stored invoice may still be changed (not sent electronically).
bool isLocked(TDataModul &dm, int id);

// The withholding minimum of a customer: true when the invoice takes withholding, the customer's
// TevMinimum is on and the grand total is below TevTutar (the question comes before the save).
bool belowWithholdingMinimum(bool withholding, bool customerMinimumOn, double customerMinimum, double grandTotal);

// The customer with this code (exact, any kind; the lowest CariTip when kinds share it), 0 when none.
int customerIdOfCode(TDataModul &dm, const QString &code);

// The proposal for a new sales invoice (series, number), when automatic numbering is on.
struct NumberProposal
{
    QString series, number;
};
std::optional<NumberProposal> proposeNumber(TDataModul &dm, int direction);

// --- the list and the report ----------------------------------------------------------------------

enum StateFilter { AllStates = 0, CancelledOnly = 1, ActiveOnly = 2 };
// The texts of "Fatura Durumu", in the order of StateFilter.
QStringList stateTexts();

struct ListFilter
{
    int direction = 0;          // 1, 2; 0 or less: both
    QDate from, to;             // Tarih, both included; invalid: open
    QString number;             // contains in FaturaSeri or FaturaNo (for "Fatura Seri/No")
    QString customerCode;       // contains
    QString customerTitle;      // contains
    QString customer;           // contains in code or title ("Cari Kodu/Ünvanı")
    QString note;               // contains in Aciklama
    QString dispatch;           // contains in IrsaliyeList
    int state = ActiveOnly;     // "Fatura Durumu" index
};

// The invoices with the customer's code and title and every header column, plus IslemTipiAck,
// KdvToplam, AraToplam, TevkifatOran ("" or "5/10"), FaturaDurumAck ("İptal"/"Aktif"), and the
// series and number shown (ShownSeri, ShownNo: the electronic ones when the invoice was sent).
ListQuery listSource(const ListFilter &filter);

// The lines of one invoice as the report shows them ("FDetay" fields, amounts rounded).
ListQuery linesSource(int invoiceId);
// "FDetay" for the invoices of a list: the same fields for every invoice whose id the list holds.
QString reportLinesSql();

// --- printing ----------------------------------------------------------------------------------------

struct DataSetQuery
{
    QString name;
    QString sql;
    QVariantList binds;
};
// "FaturaSabit" (one row) and "FaturaDetay" (the lines; with TopluBakim the maintenance-fee lines
// as one "BKM" line first) of one invoice.
QList<DataSetQuery> printQueries(TDataModul &dm, int id);

} // namespace Invoices
