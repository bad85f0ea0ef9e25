/*
 * Writes and deletes stock movements and builds the SQL of the movement and remaining-stock
 * reports. write() goes through a server procedure, while the two remove functions delete from
 * dp_shareket directly by kind, direction and document. None of them opens a transaction, so a
 * caller that replaces several lines as one step has to hold it. The report functions run nothing:
 * they turn a filter into SQL and bound values, and remainingSource() does so in two layers,
 * grouping inside and comparing and colouring outside.
 */
#include "stock/StockMovements.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/ListConditions.h"

namespace StockMovements {

namespace {
// Row colours (RGB): a warranty part, a remaining quantity of zero and a negative one.
constexpr int Red = 0xFEB1B4;
constexpr int Yellow = 0xFFFFB0;

// Both ends are inclusive, and an invalid date adds no condition. The column becomes part of the
// SQL text, so it has to be a name fixed in the code.
void dateRange(ListConditions &w, const QString &column, const QDate &from, const QDate &to)
{
    if (from.isValid())
        w.add(column + QStringLiteral(" >= ?"), {Sql::date(from)});
    if (to.isValid())
        w.add(column + QStringLiteral(" <= ?"), {Sql::date(to)});
}
} // namespace

QString kindText(int kind)
{
    switch (kind) {
    case FaultVoucher: return QStringLiteral("Arıza Fişi");
    case MaintenanceVoucher: return QStringLiteral("Bakım Fişi");
    case Invoice: return QStringLiteral("Fatura");
    case DispatchNote: return QStringLiteral("İrsaliye");
    case Transfer: return QStringLiteral("Depo Virman");
    default: return QString();
    }
}

QString directionText(int direction)
{
    return direction == In ? QStringLiteral("Giriş") : direction == Out ? QStringLiteral("Çıkış") : QString();
}

void write(TDataModul &dm, const Movement &m)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("CALL dp_shareket_iu(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The values are bound by position, so this order is the procedure's parameter order: twenty
    // values for twenty marks. A new field needs a mark, a bind and a parameter at the same place.
    q.addBind(m.kind).addBind(m.direction).addBind(m.documentId).addBind(m.lineId).addBind(m.customerId).addBind(m.siteId);
    q.addBind(m.date.isValid() ? m.date.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    q.addBind(m.series).addBind(m.number).addBind(m.depotId).addBind(m.stockId).addBind(m.code).addBind(m.name);
    q.addBind(m.unit).addBind(m.warranty ? 1 : 0).addBind(m.price).addBind(m.currency).addBind(m.rate).addBind(m.quantity);
    q.addBind(m.vat);
    q.exec();
}

// Clears all lines of the document, but in one direction only; a document with movements both in
// and out needs a call for each.
void removeDocument(TDataModul &dm, int kind, int direction, int documentId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM dp_shareket WHERE KayitTipi = ? AND IslemTipi = ? AND KayitId = ?"));
    q.addBind(kind).addBind(direction).addBind(documentId).exec();
}

void removeLine(TDataModul &dm, int kind, int direction, int documentId, int lineId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM dp_shareket WHERE KayitTipi = ? AND IslemTipi = ? AND KayitId = ? AND DetayId = ?"));
    q.addBind(kind).addBind(direction).addBind(documentId).addBind(lineId).exec();
}

ListQuery reportSource(const ReportFilter &f)
{
    ListConditions w;
    // Zero stands for no choice in the kind, direction and depot filters, so it adds no condition
    // instead of searching for 0.
    if (f.kind > 0)
        w.equals(QStringLiteral("v.KayitTipi"), f.kind);
    if (f.direction > 0)
        w.equals(QStringLiteral("v.IslemTipi"), f.direction);
    if (f.depotId > 0)
        w.equals(QStringLiteral("v.DepoId"), f.depotId);
    dateRange(w, QStringLiteral("v.Tarih"), f.from, f.to);
    w.containsAny({QStringLiteral("v.BelgeSeri"), QStringLiteral("v.BelgeNo")}, f.document);
    // The item's code and name as its card has them: the movements of the matching cards are found
    // through their index instead of a search through every movement's text.
    if (!f.code.trimmed().isEmpty())
        w.add(QStringLiteral("v.StokId IN (SELECT s.StokId FROM dp_stok s WHERE s.StokKodu LIKE ? ESCAPE '\\\\')"),
              {TextHelpers::filterPattern(f.code)});
    if (!f.name.trimmed().isEmpty())
        w.add(QStringLiteral("v.StokId IN (SELECT s.StokId FROM dp_stok s WHERE s.StokAdi LIKE ? ESCAPE '\\\\')"),
              {TextHelpers::filterPattern(f.name)});
    w.contains(QStringLiteral("v.CariKod"), f.customerCode);
    w.contains(QStringLiteral("v.Unvani"), f.customerTitle);
    w.contains(QStringLiteral("v.TesisAdi"), f.siteName);
    return w.query(QStringLiteral("SELECT v.*, IF(v.Garanti = 1, %1, 0) AS Renk FROM dp_shareket_vw v").arg(Red), KeyField,
                   QStringLiteral("Tarih, KayitTipi, KayitId, DetayId"));
}

ListQuery remainingSource(const RemainingFilter &f)
{
    // Per depot and item from the sums the server keeps; without transfers, less the transfers'
    // own sums, and only pairs that have other movements.
    const QString source = f.withoutTransfers
        ? QStringLiteral("(SELECT k.DepoId, k.DepoAdi, k.StokId, k.StokKodu, k.StokAdi, k.BirimAdi, k.GrupAdi, k.UrunGrupId, "
                         "k.UrunGrupAdi, k.UrunMarkaId, k.UrunMarkaAdi, k.UrunModelId, k.UrunModelAdi, k.OzelKod1Adi, "
                         "k.OzelKod2Adi, k.OzelKod3Adi, k.OzelKod4Adi, k.Minimum, k.GirisAdet - k.VirmanGiris AS GirisAdet, "
                         "k.CikisAdet - k.VirmanCikis AS CikisAdet, "
                         "(k.GirisAdet - k.VirmanGiris) - (k.CikisAdet - k.VirmanCikis) AS KalanAdet "
                         "FROM dp_stokkalan_vw k WHERE k.VirmansizSatir > 0)")
        : QStringLiteral("dp_stokkalan_vw");
    // These conditions act on the rows before grouping; the level has to wait for the sums and is
    // applied outside.
    ListConditions w;
    w.contains(QStringLiteral("k.StokKodu"), f.code);
    w.contains(QStringLiteral("k.StokAdi"), f.name);
    if (f.productGroupId > 0)
        w.equals(QStringLiteral("k.UrunGrupId"), f.productGroupId);
    if (f.brandId > 0)
        w.equals(QStringLiteral("k.UrunMarkaId"), f.brandId);
    if (f.modelId > 0)
        w.equals(QStringLiteral("k.UrunModelId"), f.modelId);
    // Without byDepot a depot id is ignored, and the sums run over all depots.
    if (f.byDepot && f.depotId > 0)
        w.equals(QStringLiteral("k.DepoId"), f.depotId);
    const QString depot = f.byDepot ? QStringLiteral("k.DepoId, MAX(k.DepoAdi) AS DepoAdi, ") : QString();
    // MAX() carries columns that are not in the GROUP BY. Minimum is taken this way too, not
    // summed: three depot rows with a minimum of 5 and 4 pieces each give 12 remaining against 5,
    // not against 15.
    QString select = QStringLiteral(
                         "SELECT k.StokId, %1MAX(k.StokKodu) AS StokKodu, MAX(k.StokAdi) AS StokAdi, MAX(k.BirimAdi) AS BirimAdi, "
                         "MAX(k.GrupAdi) AS GrupAdi, MAX(k.UrunGrupAdi) AS UrunGrupAdi, MAX(k.UrunMarkaAdi) AS UrunMarkaAdi, "
                         "MAX(k.UrunModelAdi) AS UrunModelAdi, MAX(k.OzelKod1Adi) AS OzelKod1Adi, MAX(k.OzelKod2Adi) AS OzelKod2Adi, "
                         "MAX(k.OzelKod3Adi) AS OzelKod3Adi, MAX(k.OzelKod4Adi) AS OzelKod4Adi, MAX(k.Minimum) AS Minimum, "
                         "SUM(k.GirisAdet) AS GirisAdet, SUM(k.CikisAdet) AS CikisAdet, SUM(k.KalanAdet) AS KalanAdet "
                         "FROM %2 k")
                         .arg(depot, source)
                     + w.sql() + QStringLiteral(" GROUP BY k.StokId") + (f.byDepot ? QStringLiteral(", k.DepoId") : QString());
    // The level against the minimum and the colours, on the grouped rows.
    QString level;
    // The comparison follows the grouping: with a minimum of 5 and depots holding 3 and 4, the
    // item is above it as one row of 7, but below it in both rows by depot.
    switch (f.level) {
    case RemainingFilter::AboveMinimum: level = QStringLiteral(" WHERE g.KalanAdet > g.Minimum"); break;
    case RemainingFilter::AtMinimum: level = QStringLiteral(" WHERE g.KalanAdet = g.Minimum"); break;
    case RemainingFilter::BelowMinimum: level = QStringLiteral(" WHERE g.KalanAdet < g.Minimum"); break;
    default: break;
    }
    ListQuery l;
    // An item appears once per depot when byDepot is set, so StokId alone would not tell the rows
    // apart; item 42 in depot 3 gets the key "42-3". The inner SELECT is joined on after the arg()
    // calls, which therefore fill only this literal.
    l.sql = QStringLiteral("SELECT g.*, %1 AS RowKey, CASE WHEN g.KalanAdet = 0 THEN %2 WHEN g.KalanAdet < 0 THEN %3 ELSE 0 END "
                           "AS KalanRenk FROM (")
                .arg(f.byDepot ? QStringLiteral("CONCAT(g.StokId, '-', g.DepoId)") : QStringLiteral("CAST(g.StokId AS CHAR(20))"))
                .arg(Yellow)
                .arg(Red)
            + select + QStringLiteral(") g") + level;
    // The placeholders all come from the inner conditions; the outer layer adds none, so their
    // order still fits.
    l.binds = w.binds;
    l.keyField = QStringLiteral("RowKey");
    l.defaultOrder = f.byDepot ? QStringLiteral("StokKodu, DepoAdi") : QStringLiteral("StokKodu");
    return l;
}

} // namespace StockMovements
