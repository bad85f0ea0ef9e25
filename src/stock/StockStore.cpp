/*
 * Reads, saves, deletes and bulk-changes stock cards (dp_stok), and builds the card lists and the
 * minimum-stock warning. save() looks for a taken code or barcode first, but another workstation
 * can save in between, so a duplicate reported by the write itself is handled as well. Card data
 * goes in through dp_stok_iu and comes out through one fixed column list. Remaining quantities are
 * read from the card, where the server keeps them, and recount() has the server work them out
 * again. Cards up to LastServiceItem are left out of the lists and cannot be deleted here.
 */
#include "stock/StockStore.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/ListConditions.h"
#include "frame/Numbering.h"
#include "frame/Settings.h"
#include "masterdata/References.h"

namespace StockStore {

namespace {

// cardOf() reads these by position, 0 to 24. A column put in the middle shifts all the indexes
// after it, so both have to change together.
const QString CardColumns = QStringLiteral(
    "StokId, StokKodu, StokAdi, KisaAdi, MuhasebeKodu, Barkod, GrupId, BirimId, OzelKod1, OzelKod2, OzelKod3, OzelKod4, "
    "UrunGrupId, UrunMarkaId, UrunModelId, DovizId, Alis, Satis1, Satis2, Satis3, Kdv, Minimum, Aciklama, MobilGoster, "
    "KalanAdet");

// The query must already stand on a row, as load() makes sure with next().
Card cardOf(Query &q)
{
    Card c;
    c.id = q.value(0).toInt();
    c.code = q.value(1).toString();
    c.name = q.value(2).toString();
    c.shortName = q.value(3).toString();
    c.accountCode = q.value(4).toString();
    c.barcode = q.value(5).toString();
    c.groupId = q.value(6).toInt();
    c.unitId = q.value(7).toInt();
    for (int i = 0; i < 4; ++i)
        c.special[i] = q.value(8 + i).toInt();
    c.productGroupId = q.value(12).toInt();
    c.brandId = q.value(13).toInt();
    c.modelId = q.value(14).toInt();
    c.currencyId = q.value(15).toInt();
    c.purchase = q.value(16).toDouble();
    for (int i = 0; i < 3; ++i)
        c.sale[i] = q.value(17 + i).toDouble();
    c.vat = q.value(20).toInt();
    c.minimum = q.value(21).toInt();
    c.note = q.value(22).toString();
    c.mobile = q.value(23).toInt() == 1;
    c.remaining = q.value(24);
    return c;
}

// The order of the binds is the function's parameter order and differs from CardColumns: group and
// special codes come before the code and name. The remaining quantity is not sent. The function's
// result is the card's id, which save() passes on.
int writeCard(TDataModul &dm, const Card &c)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT dp_stok_iu(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBind(c.id).addBind(c.groupId);
    for (int s : c.special)
        q.addBind(s);
    q.addBind(c.code.trimmed()).addBind(c.name.trimmed()).addBind(c.shortName.trimmed()).addBind(c.accountCode.trimmed());
    q.addBind(c.barcode.trimmed()).addBind(c.purchase);
    for (double s : c.sale)
        q.addBind(s);
    q.addBind(c.vat).addBind(c.unitId).addBind(c.minimum).addBind(c.note).addBind(c.currencyId);
    q.addBind(c.productGroupId).addBind(c.brandId).addBind(c.modelId).addBind(c.mobile ? 1 : 0);
    return q.exec().scalar().toInt();
}

// The quantity as the office reads it: up to four decimals, Turkish separators, no trailing zeros.
QString quantityText(double value)
{
    // 1234.5 becomes "1.234,5000", loses its zeros to give "1.234,5", and ends as "1234,5" once
    // the group separator is removed. Zeros are cut only when a decimal point is present, so that
    // 100 keeps its own; 3 goes from "3,0000" over "3," to "3".
    QString t = QLocale(QLocale::Turkish, QLocale::Turkey).toString(value, 'f', 4);
    const QChar point = QLocale(QLocale::Turkish, QLocale::Turkey).decimalPoint().at(0);
    if (t.contains(point)) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(point))
            t.chop(1);
    }
    return t.remove(QLocale(QLocale::Turkish, QLocale::Turkey).groupSeparator());
}

} // namespace

// --- reading ---------------------------------------------------------------------------------------

Card newCard(TDataModul &dm)
{
    // Only fills in defaults and stores no card. The currency with the lowest id is the starting
    // choice, and the code stays empty when numbering has no proposal.
    Card c;
    c.mobile = true;
    c.vat = Settings::current().kdvOran();
    Query q = dm.newCompanyQuery();
    c.currencyId = q.exec(QStringLiteral("SELECT DovizId FROM doviz ORDER BY DovizId LIMIT 1")).scalar().toInt();
    if (const std::optional<Numbering::Proposal> p = Numbering::propose(dm, Numbering::StockCode))
        c.code = p->number;
    return c;
}

std::optional<Card> load(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT ") + CardColumns + QStringLiteral(" FROM dp_stok WHERE StokId = ?"));
    q.addBind(id).exec();
    if (!q.next())
        return std::nullopt;
    return cardOf(q);
}

bool codeTaken(TDataModul &dm, const QString &code, int ownId)
{
    return Numbering::inUse(dm, Numbering::StockCode, QString(), code.trimmed(), ownId);
}

bool barcodeTaken(TDataModul &dm, const QString &barcode, int ownId)
{
    // An empty barcode does not count as taken, so several cards can go without one as far as this
    // check is concerned.
    const QString b = barcode.trimmed();
    if (b.isEmpty())
        return false;
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT 1 FROM dp_stok WHERE Barkod = ? AND StokId <> ? LIMIT 1"));
    q.addBind(b).addBind(ownId).exec();
    return q.next();
}

// Returns 0 for a blank code. The code is trimmed because writeCard() stores it trimmed.
int idOfCode(TDataModul &dm, const QString &code)
{
    if (code.trimmed().isEmpty())
        return 0;
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT StokId FROM dp_stok WHERE StokKodu = ? LIMIT 1"));
    q.addBind(code.trimmed()).exec();
    return q.scalar().toInt();
}

// --- writing ---------------------------------------------------------------------------------------

SaveResult save(TDataModul &dm, const Card &card)
{
    const bool isNew = card.id <= 0;
    // Only a new card's code is checked up front; a clash after changing an existing card's code
    // shows up when the write is refused. The barcode is checked in both cases, leaving out the
    // card itself.
    if (isNew && codeTaken(dm, card.code, 0))
        throw Taken(Taken::Code);
    if (barcodeTaken(dm, card.barcode, card.id))
        throw Taken(Taken::Barcode);

    SaveResult result;
    Sql::Transaction t(dm.connAsansor());
    QString oldCode;
    if (!isNew) {
        Query q = dm.newCompanyQuery();
        // Read before the write, which overwrites both values, and locked so that the old code
        // cannot change until the commit. If the row is gone, oldCode stays empty and no invoice
        // lines are touched.
        q.prepare(QStringLiteral("SELECT StokKodu, MobilGoster FROM dp_stok WHERE StokId = ? FOR UPDATE"));
        q.addBind(card.id).exec();
        if (q.next()) {
            oldCode = q.value(0).toString();
            result.mobileChanged = (q.value(1).toInt() == 1) != card.mobile;
        }
    }
    const std::optional<int> id = Sql::saveUnlessDuplicate([&] { return writeCard(dm, card); });
    if (!id) {
        // Which key refused: the code when another card holds it now, else the barcode.
        throw Taken(codeTaken(dm, card.code, card.id) || !barcodeTaken(dm, card.barcode, card.id) ? Taken::Code
                                                                                                  : Taken::Barcode);
    }
    result.id = *id;
    const QString newCode = card.code.trimmed();
    // The comparison is case-sensitive, so a change from "ab1" to "AB1" is carried over as well.
    // It runs before the commit, so card and invoice lines change together.
    if (!isNew && !oldCode.isEmpty() && oldCode != newCode) {
        // Invoice lines of this card that still show the old code take the new one.
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("UPDATE ch_faturadetay SET StokKodu = ? WHERE StokId = ? AND StokKodu = ?"));
        q.addBind(newCode).addBind(card.id).addBind(oldCode).exec();
    }
    t.commit();
    // Comes after the commit, so a refused save does not move the numbering on. The stored,
    // trimmed code is passed, which may differ from the one proposed by newCard().
    if (isNew)
        Numbering::advance(dm, Numbering::StockCode, QString(), newCode);
    return result;
}

void remove(TDataModul &dm, int id)
{
    // The fixed service items are refused by id alone, before any query runs.
    if (id <= LastServiceItem)
        throw Refusal(serviceItemText());
    Sql::Transaction t(dm.connAsansor());
    // The delete is reached only if this call returns, and both belong to one transaction.
    References::refuseWhileUsed(dm, References::Master::StockItem, 0, id, QStringLiteral("Bu stok kartı"));
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM dp_stok WHERE StokId = ?"));
    q.addBind(id).exec();
    t.commit();
}

// --- bulk update -----------------------------------------------------------------------------------

QString priceOpText(PriceOp op)
{
    switch (op) {
    case PriceOp::Set: return QStringLiteral("Fiyatlar Sabit Bir Rakam Olarak Değiştirilecek");
    case PriceOp::Add: return QStringLiteral("Fiyatlar Yazdığınız Rakam Kadar Artacak");
    case PriceOp::AddPercent: return QStringLiteral("Fiyatlar Yazdığınız Yüzde Oranında Artacak ");
    case PriceOp::Subtract: return QStringLiteral("Fiyatlar Yazdığınız Rakam Kadar Azalacak");
    case PriceOp::SubtractPercent: return QStringLiteral("Fiyatlar Yazdığınız Yüzde Oranında Azalacak ");
    }
    return QString();
}

// Percentages are taken from the price as it stands: 200 plus 10 percent is 220, and 220 less 10
// percent is 198, not 200 again. bulkUpdate() has the same formulas in SQL, so a change here
// belongs there too.
double applyPriceOp(double price, PriceOp op, double value)
{
    switch (op) {
    case PriceOp::Set: return value;
    case PriceOp::Add: return price + value;
    case PriceOp::AddPercent: return price + price * value / 100.0;
    case PriceOp::Subtract: return price - value;
    case PriceOp::SubtractPercent: return price - price * value / 100.0;
    }
    return price;
}

// Comma and point both count as the decimal sign: "12,5" gives 12.5 and "1.234" gives 1.234, not a
// thousand. "1.234,5" ends up with two points and is refused.
std::optional<double> parseNumber(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

// A field added to BulkChange has to be tested here as well, or a change of that field alone makes
// bulkUpdate() return without doing anything.
bool BulkChange::isEmpty() const
{
    if (groupId || unitId || currencyId || vat || purchase)
        return false;
    for (const auto &s : special)
        if (s)
            return false;
    for (const auto &s : sale)
        if (s)
            return false;
    return true;
}

int bulkUpdate(TDataModul &dm, const QList<int> &ids, const BulkChange &change)
{
    // Without this check an empty change would leave nothing after SET and an empty id list
    // nothing inside IN (), and neither is valid SQL.
    if (ids.isEmpty() || change.isEmpty())
        return 0;
    QStringList sets;
    QVariantList binds;
    // What counts is whether a value is present, not what it is: a present 0 is written to the
    // column, and an absent value leaves the column alone.
    const auto set = [&](const QString &column, const std::optional<int> &value) {
        if (value) {
            sets << column + QStringLiteral(" = ?");
            binds << *value;
        }
    };
    set(QStringLiteral("GrupId"), change.groupId);
    set(QStringLiteral("BirimId"), change.unitId);
    set(QStringLiteral("DovizId"), change.currencyId);
    set(QStringLiteral("Kdv"), change.vat);
    for (int i = 0; i < 4; ++i)
        set(QStringLiteral("OzelKod%1").arg(i + 1), change.special[i]);
    // The same rule as applyPriceOp, on the server.
    const auto price = [&](const QString &column, const std::optional<PriceChange> &c) {
        if (!c)
            return;
        // Each case adds exactly one mark, which the single bind after the switch fills.
        // AddPercent with 10 on Alis gives "Alis = Alis + Alis * ? / 100" and the value 10.
        switch (c->op) {
        case PriceOp::Set: sets << column + QStringLiteral(" = ?"); break;
        case PriceOp::Add: sets << column + QStringLiteral(" = ") + column + QStringLiteral(" + ?"); break;
        case PriceOp::AddPercent: sets << column + QStringLiteral(" = ") + column + QStringLiteral(" + ") + column + QStringLiteral(" * ? / 100"); break;
        case PriceOp::Subtract: sets << column + QStringLiteral(" = ") + column + QStringLiteral(" - ?"); break;
        case PriceOp::SubtractPercent: sets << column + QStringLiteral(" = ") + column + QStringLiteral(" - ") + column + QStringLiteral(" * ? / 100"); break;
        }
        binds << c->value;
    };
    price(QStringLiteral("Alis"), change.purchase);
    for (int i = 0; i < 3; ++i)
        price(QStringLiteral("Satis%1").arg(i + 1), change.sale[i]);
    QStringList marks;
    // The ids are bound last because their marks stand in the WHERE, after all those of the SET.
    for (int id : ids) {
        marks << QStringLiteral("?");
        binds << id;
    }
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("UPDATE dp_stok SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE StokId IN (")
              + marks.join(QStringLiteral(", ")) + u')');
    for (const QVariant &b : binds)
        q.addBind(b);
    q.exec();
    return q.numRowsAffected();
}

// --- lists -----------------------------------------------------------------------------------------

ListQuery listSource(const ListFilter &f)
{
    ListConditions w;
    // The same limit that remove() refuses to delete; searchSource() applies it too, so the
    // service items appear in neither list.
    w.add(QStringLiteral("v.StokId > ?"), {LastServiceItem});
    w.contains(QStringLiteral("v.StokKodu"), f.code);
    w.contains(QStringLiteral("v.StokAdi"), f.name);
    // Zero or less means that nothing was chosen, so no condition is added.
    const auto id = [&w](const QString &column, int value) {
        if (value > 0)
            w.equals(column, value);
    };
    id(QStringLiteral("v.GrupId"), f.groupId);
    for (int i = 0; i < 4; ++i)
        id(QStringLiteral("v.OzelKod%1").arg(i + 1), f.special[i]);
    id(QStringLiteral("v.UrunGrupId"), f.productGroupId);
    id(QStringLiteral("v.UrunMarkaId"), f.brandId);
    id(QStringLiteral("v.UrunModelId"), f.modelId);
    // KareKod is the item code under a second name, so a row carries it for both uses.
    return w.query(QStringLiteral("SELECT v.*, v.StokKodu AS KareKod FROM dp_stok_vw v"), KeyField, QStringLiteral("StokKodu"));
}

ListQuery searchSource(const QString &text)
{
    ListConditions w;
    w.add(QStringLiteral("v.StokId > ?"), {LastServiceItem});
    // One text is looked for in four columns, so a card is found by its code, name, short name or
    // barcode alike.
    w.containsAny({QStringLiteral("v.StokKodu"), QStringLiteral("v.StokAdi"), QStringLiteral("v.KisaAdi"), QStringLiteral("v.Barkod")}, text);
    return w.query(QStringLiteral("SELECT v.StokId, v.StokKodu, v.StokAdi, v.KisaAdi, v.Barkod, v.GrupAdi, v.BirimAdi, v.DovizTipi, "
                                  "v.Kdv, v.Alis, v.Satis1, v.Satis2, v.Satis3, v.KalanAdet FROM dp_stok_vw v"),
                   KeyField, QStringLiteral("StokKodu"));
}

// --- remaining quantity ----------------------------------------------------------------------------

QString minimumWarningText(const QString &name, int minimum, double remaining)
{
    // A minimum of 0 or less turns the warning off. Reaching the minimum already warns: with a
    // minimum of 5, a remaining 5 gives the text and 5.5 does not.
    if (minimum <= 0 || remaining > minimum)
        return QString();
    return u'"' + name + QStringLiteral("\" Ürünü için Minimum adet sınırına geldiniz!") + u'\r'
           + QStringLiteral("Ürün Minimum Adet : ") + QString::number(minimum) + u'\r' + QStringLiteral("Ürün Kalan Adet   : ")
           + quantityText(remaining);
}

QString minimumWarning(TDataModul &dm, int stockId)
{
    // The total over all depots, which the server keeps on the card.
    Query q = dm.newCompanyQuery();
    // A card without a stored total counts as 0 and so warns as soon as it has a minimum; an
    // unknown id gives an empty text.
    q.prepare(QStringLiteral("SELECT StokAdi, Minimum, IFNULL(KalanAdet, 0) FROM dp_stok WHERE StokId = ?"));
    q.addBind(stockId).exec();
    if (!q.next())
        return QString();
    return minimumWarningText(q.value(0).toString(), q.value(1).toInt(), q.value(2).toDouble());
}

void recount(TDataModul &dm)
{
    // Under autocommit the procedure's statements would by default each commit on their own and
    // give up their locks; this transaction holds them to the end.
    Sql::Transaction t(dm.connAsansor());
    // The procedure's reads of the movements lock them, so no movement comes or goes between the
    // card totals and the per-depot sums.
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("CALL dp_stok_kalan_hesapla()"));
    t.commit();
}

} // namespace StockStore
