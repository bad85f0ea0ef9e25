#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

#include "frame/Dialogs.h"
#include "frame/GridQuery.h"

class TDataModul;

// Stock cards (dp_stok): spare parts and materials with their codes, prices and remaining quantity.
// The cards 1 to 3 are the service items of the settings, not goods. The remaining quantity
// (KalanAdet) is kept by the server from the stock movements (StockMovements).
namespace StockStore {

constexpr int Screen = 71;       // stock cards
constexpr int BulkScreen = 12;   // the bulk update needs the write right of the site screen
constexpr int CodeScreen = 141;  // adding a code from the card's drop-downs
constexpr int ListReport = 32;  // report type of the stock list (data set "Stok")
// The last reserved card: ids up to it are the service items.
constexpr int LastServiceItem = 3;

// Code types of the card's drop-downs.
constexpr int GroupCodes = 17;
constexpr int UnitCodes = 18;
constexpr std::array<int, 4> SpecialCodes{12, 13, 14, 15};

inline const QString KeyField = QStringLiteral("StokId");

// One card as dp_stok holds it.
struct Card
{
    int id = 0;
    QString code;          // StokKodu
    QString name;          // StokAdi
    QString shortName;     // KisaAdi
    QString accountCode;   // MuhasebeKodu
    QString barcode;       // Barkod; empty for none
    int groupId = 0;       // code type 17
    int unitId = 0;        // code type 18
    std::array<int, 4> special{0, 0, 0, 0}; // OzelKod1..4: code types 12..15
    int productGroupId = 0; // UrunGrupId, UrunMarkaId, UrunModelId: the site-feature tables
    int brandId = 0;
    int modelId = 0;
    int currencyId = 0;    // DovizId
    double purchase = 0;   // Alis, without VAT
    std::array<double, 3> sale{0, 0, 0}; // Satis1..3, without VAT
    int vat = 0;           // Kdv, percent
    int minimum = 0;       // 0 = no minimum
    QString note;          // Aciklama
    bool mobile = true;    // MobilGoster
    QVariant remaining;    // KalanAdet (read only; NULL before any movement)
};

// The texts of the card window's refusals.
inline QString codeTakenText()
{
    return QStringLiteral("Girmiş olduğunuz Stok Kodu kullanılmaktadır! Kayıt bilgilerini kontrol ediniz.");
}
inline QString barcodeTakenText()
{
    return QStringLiteral("Girmiş olduğunuz Barkod Numarası kullanılmaktadır! Kayıt bilgilerini kontrol ediniz.");
}
inline QString serviceItemText() { return QStringLiteral("Sistem tarafından kullanılan tanımlama kaydı silinemez!"); }
inline QString mobileChangedText()
{
    return QStringLiteral("\"Mobil Göster\" seçimi ile ilgili yaptığınız değişikliğin geçerli olabilmesi için Sahadaki Mobil "
                          "Uygulamalarında [ VERİ GÜNCELLEMESİ ] Yapınız");
}
// A code or a barcode another card holds; the window puts the focus on the field named.
class Taken : public Refusal
{
public:
    enum Field { Code, Barcode };
    explicit Taken(Field field)
        : Refusal(field == Code ? codeTakenText() : barcodeTakenText())
        , m_field(field)
    {
    }
    Field field() const { return m_field; }

private:
    Field m_field;
};

// --- reading ---------------------------------------------------------------------------------------
// A new card: shown on mobiles, the settings' VAT rate, the first currency, and the proposed next
// code when stock codes are numbered automatically.
Card newCard(TDataModul &dm);
// The stored card; nothing when there is none.
std::optional<Card> load(TDataModul &dm, int id);
// Whether another card (id other than ownId) holds the code / the barcode; empty never does.
bool codeTaken(TDataModul &dm, const QString &code, int ownId);
bool barcodeTaken(TDataModul &dm, const QString &barcode, int ownId);
// The card whose code is exactly the text (0 when none): the code field's look-up of documents.
int idOfCode(TDataModul &dm, const QString &code);

// --- writing ---------------------------------------------------------------------------------------
struct SaveResult
{
    int id = 0;
    bool mobileChanged = false; // an existing card's mobile flag changed
};
// Saves a card in one transaction through dp_stok_iu. Refusals: Taken(Code) for a new card whose
// code another card holds (for any card when another workstation saved the code first), Taken(Barcode)
// for a barcode another card holds (on every save). An existing card whose code changed carries
// the new code onto its invoice lines that still show the old one, in the same transaction. A new
// card advances the stock-code counter after the commit.
SaveResult save(TDataModul &dm, const Card &card);
// Deletes a card. Refused (Refusal) for the service items and for a card that movements, dispatch
// lines, service lines or invoice lines use, naming where.
void remove(TDataModul &dm, int id);

// --- bulk update -----------------------------------------------------------------------------------
// How a price changes: "Sabit Rakam", "Artır", "Artır (%)", "Düşür", "Düşür(%)".
enum class PriceOp { Set, Add, AddPercent, Subtract, SubtractPercent };
// The description under the operation ("Fiyatlar Sabit Bir Rakam Olarak Değiştirilecek", ...).
QString priceOpText(PriceOp op);
// A price after the operation with the value.
double applyPriceOp(double price, PriceOp op, double value);
// A typed number with a decimal comma or point ("12,5" -> 12.5); nothing when it is not a number.
std::optional<double> parseNumber(const QString &text);

struct PriceChange
{
    PriceOp op = PriceOp::Set;
    double value = 0;
};
// What the bulk window changes; unset members stay as they are.
struct BulkChange
{
    std::optional<int> groupId, unitId, currencyId, vat;
    std::array<std::optional<int>, 4> special;
    std::optional<PriceChange> purchase;
    std::array<std::optional<PriceChange>, 3> sale;
    bool isEmpty() const;
};
// One update of the cards; returns the number of cards changed.
int bulkUpdate(TDataModul &dm, const QList<int> &ids, const BulkChange &change);

// --- lists -----------------------------------------------------------------------------------------
struct ListFilter
{
    QString code;   // contains
    QString name;   // contains
    int groupId = 0;
    std::array<int, 4> special{0, 0, 0, 0};
    int productGroupId = 0;
    int brandId = 0;
    int modelId = 0;
};
// The stock list: goods cards (id above 3) from dp_stok_vw, every column of the view and KareKod
// (the code, for a QR code), by code.
ListQuery listSource(const ListFilter &filter);
// The stock search: goods cards whose code, name, short name or barcode contains the text (all
// cards for an empty text), by code: StokId, StokKodu, StokAdi, KisaAdi, Barkod, GrupAdi, BirimAdi,
// DovizTipi, Kdv, Alis, Satis1..3, KalanAdet.
ListQuery searchSource(const QString &text);

// --- remaining quantity ----------------------------------------------------------------------------
// The warning for an outgoing line of the item: when the item has a minimum above 0 and its remaining
// quantity over all depots is at most that, "\"<name>\" Ürünü için Minimum adet sınırına
// geldiniz!\rÜrün Minimum Adet : <min>\rÜrün Kalan Adet   : <left>"; otherwise empty.
QString minimumWarningText(const QString &name, int minimum, double remaining);
// The same for a stored item (empty for an unknown one).
QString minimumWarning(TDataModul &dm, int stockId);
// Recomputes every card's remaining quantity (NULL for a card without movements) and the per-depot
// sums from the movements.
void recount(TDataModul &dm);

} // namespace StockStore
