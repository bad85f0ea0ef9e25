#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

#include "frame/GridQuery.h"
#include "frame/WebGateway.h"

class DbError;
class TDataModul;

// Customers of every kind (cari): maintenance customers, installation and revision firms,
// suppliers and phone-book contacts. Saving goes through cari_iu; the lists read cari_list_vw with
// the balance views. Every write of a customer sets MblUpdate to 0, so the phones take the change.
namespace CustomerStore {

// CariTip
enum Kind { AllKinds = 0, Maintenance = 1, Installer = 2, Supplier = 3, PhoneBook = 4, Prospect = 5 };

// Screens whose rights guard the customer windows.
constexpr int CustomerScreen = 11;
constexpr int SiteScreen = 12;
constexpr int LedgerScreen = 13;
constexpr int SupplierScreen = 21;
constexpr int InstallerScreen = 31;
constexpr int InstallerSiteScreen = 32;

// Attached-file kinds (cari_dosya.DosyaTipi) of the customer cards.
constexpr int CustomerFiles = 1;
constexpr int SupplierFiles = 4;
constexpr int InstallerFiles = 5;

// Report type of the customer list.
constexpr int ListReport = 1;

// Row colours of the customer lists (RGB): no sites at all, no collection for three months.
constexpr int NoSiteColour = 0xFFFFB0;
constexpr int NoCollectionColour = 0xFEB1B4;

// The key field of every customer list.
inline const QString KeyField = QStringLiteral("CariId");

// "Bakım", "Montaj&Revizyon", "Tedarikçi", "Telefon Rehberi" (and "Teklif" for 5).
QString kindName(int kind);
// The numbering kind of the customer codes of a kind (customer, installer, supplier); -1 for kinds
// without numbering.
int numberingKind(int kind);

// One customer card as cari holds it.
struct Customer
{
    int id = 0;
    int kind = Maintenance;        // CariTip
    QString code;                  // CariKod
    QString title;                 // Unvani
    QString address;               // Adres
    int streetId = 0;              // CaddeId (code type 4)
    int quarterId = 0;             // MahalleId (code type 3)
    int districtId = 0;            // IlceId (code type 2)
    int provinceId = 0;            // IlId (code type 1)
    int countryId = 0;             // UlkeId (code type 7)
    QString postCode;              // PostaKodu
    QString taxOffice;             // VDaire
    QString taxNumber;             // VNo
    QString nationalId;            // YTcKimlik
    QString contact;               // Yetkili
    QString contactTitle;          // YUnvan
    QString department;            // YDepartman
    QString email;                 // YEPosta
    QString phone;                 // YTelefon
    QString fax;                   // YFaks
    QString mobile;                // YCep (SMS go there)
    int currencyId = 0;            // DovizId
    int priceLevel = 0;            // FiyatTipi 0..2
    QString notes;                 // Notlar
    bool withholding = false;      // Tevkifat
    int ratioNumerator = 0;        // OranPay
    int ratioDenominator = 0;      // OranPayda
    bool withholdingAboveAmount = false; // TevMinimum
    double withholdingAmount = 0;  // TevTutar
    double riskLimit1 = 0;         // RiskLimit1
    double riskLimit2 = 0;         // RiskLimit2
    bool noMobileInvoice = false;  // MobilFatura
    int responsibleStaffId = 0;    // SorumluPerId
    QString invoiceMonths;         // FaturaAyList, carried as loaded
    bool eInvoiceUser = false;     // isEFaturaUser
    QString iban;                  // IBAN (not edited by the windows)
    QString mersis;                // MERSIS (not edited by the windows)
};

std::optional<Customer> load(TDataModul &dm, int id);

// The withholding rule: with withholding on, 1 <= numerator <= denominator <= 100 (a denominator of
// 0 would divide by zero on the invoice). The refusal's text, or nothing when the card is fine.
std::optional<QString> withholdingProblem(const Customer &c);

// Saves the card through cari_iu and returns its id (the insert's own id for a new one). Every
// value of the card is written: a window that holds only some fields loads the card first and
// changes what it holds. Throws Refusal for a withholding problem, DbError otherwise; a code
// another card of the same kind holds is refused by the server's unique key (isCodeTaken()).
int save(TDataModul &dm, const Customer &c);
// The server refused a save because another card of the kind has the code.
bool isCodeTaken(const DbError &error);

// Sets the tax and identity numbers of a card: when either differs from what the card held, the
// e-invoice registration is cleared (it belonged to the old number).
void setNumbers(Customer &c, const QString &taxNumber, const QString &nationalId);

// The notes of a card alone (the notes box under the customer list).
void saveNotes(TDataModul &dm, int id, const QString &notes);

// --- deleting -------------------------------------------------------------------------------------
// How many records of the company hold the customer, per kind of record ("faturada",
// "cari harekette", "arıza-bakım kaydında", ...); kinds without records are left out.
QList<QPair<QString, int>> uses(TDataModul &dm, int id);
// Deletes the customer with its own rows (sites without history, further phones and SMS numbers,
// files, site counts) in one transaction; refused (Refusal, naming the records) while ledger,
// invoice, service, dispatch, stock or offer records hold it or its sites.
void remove(TDataModul &dm, int id);

// --- lists ----------------------------------------------------------------------------------------
struct ListFilter
{
    enum SiteState { AllSites = 0, ContractActive = 1, ContractEnded = 2, NoSites = 3 };
    QString title;            // Unvani, matched anywhere
    QString contactOrMobile;  // Yetkili or YCep, matched anywhere
    QString code;             // CariKod, matched anywhere
    int siteState = AllSites;
    bool noCollectionFor3Months = false; // last collection on or before today - 3 months, balance > 0
    QDate today;              // the day the three months count from (invalid: today)
};
// The customer list (maintenance customers): cari_list_vw with the balance (Bakiye), the last
// collection (SonTarih, SonTahsilat, Tahsildar), the sum of the sites' fees (ToplamBakimUcreti)
// and the row colour (RenkKod, see the colours above), in code order.
ListQuery listSource(const ListFilter &filter);
// The sites of the listed customers, for the list's report ("Tesis", linked by CariId): a SELECT
// with "%1" where the customers' ids go.
QString reportSitesSql();

// Suppliers or installation firms (kind 3 or 2) with their balance: code, title and representative
// matched anywhere; in code order.
ListQuery kindListSource(int kind, const QString &code, const QString &title, const QString &contact);

// The customer search: kind 0 (all of kinds 1-3) or one kind; code, title and representative
// matched anywhere. Fields CariId, CariTip, CariTipAck, CariKod, Unvani, Yetkili.
ListQuery searchSource(int kind, const QString &code, const QString &title, const QString &contact);

// The phone book: kind 0 (every kind) or one; province and district (0 all); code, title and
// person matched anywhere.
ListQuery phoneBookSource(int kind, int provinceId, int districtId, const QString &code, const QString &title,
                          const QString &name);

// The sites of a customer for its card: code, name, region, class, type, brand, fees, dates and
// state; Aktif 1 while the contract is in force, RenkKod light red for the others; by name.
ListQuery sitesSource(int customerId);

// The files attached to a card (DosyaId, DosyaAdi, Tarih) of a file kind.
ListQuery filesSource(int customerId, int fileKind);

// --- risk -----------------------------------------------------------------------------------------
struct Risk
{
    double limit1 = 0;
    double limit2 = 0;
    double invoiced = 0;    // Bakiye1: the ledger balance
    double uninvoiced = 0;  // Bakiye2: service lines not yet invoiced
};
std::optional<Risk> risk(TDataModul &dm, int id);
// The risk message: a line per limit above 0 that the total exceeds ("RiskLimit 1 : 500,00  Aşılmış "),
// then "Faturalandırılmış ve Faturalandırılmamış ", a line break and "Toplam Bakiye : " with the
// total; empty when no limit is exceeded.
QString riskMessage(const Risk &r);

// --- bulk update ----------------------------------------------------------------------------------
// The values the bulk window ticked; the others stay as they are.
struct BulkChange
{
    std::optional<int> streetId, quarterId, districtId, provinceId, countryId;
    std::optional<double> riskLimit1, riskLimit2;
    std::optional<int> responsibleStaffId, currencyId, priceLevel;
    std::optional<bool> withholding;
    std::optional<QPair<int, int>> ratio;           // numerator, denominator together
    std::optional<bool> withholdingAboveAmount;
    std::optional<double> withholdingAmount;
    std::optional<bool> noMobileInvoice;
};
// The ticked values' names in the window's order ("Cadde", ..., "Mobil Fatura Kesilmesin").
QStringList fieldNames(const BulkChange &change);
// Sets the ticked values on every customer of the list in one statement (values bound) and returns
// how many were changed. A ratio must keep the withholding rule; turning withholding on needs a
// ratio with it (Refusal otherwise).
int bulkUpdate(TDataModul &dm, const QList<int> &ids, const BulkChange &change);

// --- further phones and SMS numbers ----------------------------------------------------------------
struct Phone
{
    int id = 0;        // CARITELID, 0 for a new one
    QString label;     // ACIKLAMA
    QString phone;     // TELEFON
    QString notes;     // NOTLAR
};
QList<Phone> phones(TDataModul &dm, int customerId);
// Inserts or updates one number; an empty phone is refused ("Telefon numarası giriniz!"). Returns its id.
int savePhone(TDataModul &dm, int customerId, const Phone &p);
void removePhone(TDataModul &dm, int customerId, int phoneId);

struct SmsNumber
{
    int id = 0;        // SMSTelId
    QString name;      // AdSoyad
    QString mobile;    // CepTel
    bool active = true;
};
QList<SmsNumber> smsNumbers(TDataModul &dm, int customerId);
// Refuses an empty mobile number ("Cep telefonu giriniz!"). Returns the id.
int saveSmsNumber(TDataModul &dm, int customerId, const SmsNumber &n);
void removeSmsNumber(TDataModul &dm, int customerId, int id);

// --- sites made from the customer card --------------------------------------------------------------
// Quick creation: the values of the panel.
struct QuickSites
{
    int count = 1;
    QString code;            // the customer's code by default
    QString name;            // the customer's title by default
    int regionId = 0;
    int typeId = 0;          // elevator type (code type 9)
    int stops = 2;
    int flats = 0;
    double fee = 0;          // monthly maintenance fee without VAT
    int maintenanceStaffId = 0;
    int faultStaffId = 0;
};
constexpr int MaxQuickSites = 26; // one letter per block: A to Z
// The codes and names of the sites to make: code + "-" + i and name + " - " + letter + " BLOK".
QList<QPair<QString, QString>> quickSiteNames(const QString &code, const QString &name, int count);
// Makes the sites under the customer with its address and currency, every month marked, contract
// and fault service on, in one transaction; refused beyond MaxQuickSites. Returns their ids.
QList<int> createQuickSites(TDataModul &dm, int customerId, const QuickSites &q);

// An installation firm's own site (the small site window writes tesis directly).
struct FirmSite
{
    int id = 0;
    int customerId = 0;
    QString name;          // TesisAdi
    QString contact;       // YetkiliAdi
    QString nationalId;    // YTcKimlik
    QString phone;         // YTelefon
    QString mobile;        // YCep
    QString fax;           // YFax
    QString email;         // YEPosta
    QString address;       // Adres
    int quarterId = 0;     // MahalleId
    int provinceId = 0;    // IlId
    int districtId = 0;    // IlceId
    int currencyId = 1;    // DovizId
    QString notes;         // Aciklama
};
ListQuery firmSitesSource(int customerId);
std::optional<FirmSite> loadFirmSite(TDataModul &dm, int siteId);
// Refuses an empty name ("Tesis Adı Giriniz!"). Returns the id.
int saveFirmSite(TDataModul &dm, const FirmSite &s);
// Deletes a site (of any customer) with its own rows, in one transaction; refused (Refusal) while
// service, work-order, invoice, dispatch, stock or inspection records hold it.
void removeSite(TDataModul &dm, int siteId);
int siteCount(TDataModul &dm, int customerId);
// A new site from the firm's own card: its title, representative, numbers, address and currency 1.
FirmSite siteFromFirm(const Customer &firm);

// --- e-invoice registration ----------------------------------------------------------------------
// Which number the bulk check asks about: the tax number (blanks removed) when it has 9 characters
// or more; else the identity number (blanks removed) when it has more than 10; else none.
std::optional<QString> bulkQueryNumber(const QString &taxNumber, const QString &nationalId);
// What the card's own check does with the numbers: a tax number of fewer than 9 characters means
// the identity number is asked about; with 10 characters or fewer in that the check is refused
// ("Vergi Kimlik Numarası Doğru Değildir."), else the user is asked first ("... TC Kimlik Numarası
// Kullanılacak"). Numbers without blanks.
struct SingleQuery
{
    enum Step { Refuse, AskIdentity, Send };
    Step step = Send;
    QString number;
};
SingleQuery singleQuery(const QString &taxNumber, const QString &nationalId);
// The one rule of both checks: the gateway answered without failure (WebGateway's rule: no
// "!!!Hata", no page, no network error) and said something.
bool isRegistered(const WebGateway::Reply &reply);
// Marks the customers as registered e-invoice users, in one statement.
int markEInvoiceUsers(TDataModul &dm, const QList<int> &ids);

} // namespace CustomerStore
