/*
 * Loads, saves, deletes and lists invoices, and builds the queries that print them. save() checks
 * the input, lets InvoiceTotals compute the figures, then writes header, lines, service-line
 * claims, stock movements and the ledger movement before one commit; a Refusal thrown on the way
 * leaves before it. remove() and the saving of a cancelled invoice undo those links through
 * releaseInvoice(). The list and print functions only build SQL and leave running it to the
 * caller.
 */
#include "finance/Invoices.h"

#include <QSet>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/ListConditions.h"
#include "frame/Money.h"
#include "frame/Numbering.h"
#include "frame/Settings.h"
#include "stock/StockMovements.h"
#include "stock/StockStore.h"

namespace Invoices {

namespace {

// Prepares a fresh query, binds the values in the order of the question marks and executes it.
// Readers still have to call next() before value().
Query run(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBind(b);
    q.exec();
    return q;
}

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// An empty currency counts as lira, like "TL" or "tl". Other spellings count as foreign and escape
// the rule in checkLines() that lira lines carry rate 1.
bool isLira(const QString &currency)
{
    const QString c = currency.trimmed();
    return c.isEmpty() || c.compare(QLatin1String("TL"), Qt::CaseInsensitive) == 0;
}

// The amount of a line in lira, rounded to the kuruş, in SQL over ch_faturadetay d.
QString amountSql()
{
    // NULLIF turns a stored rate of 0 into NULL and IFNULL turns NULL into 1, so a line without a
    // rate keeps its price instead of giving 0 or NULL.
    return Money::roundSql(QStringLiteral("d.BirimFiyat * IFNULL(NULLIF(d.DovizKuru, 0), 1) * d.Adet"));
}

QString lineVatSql()
{
    // Takes the VAT from the amount already rounded: 33.33 at 20 percent is 6.666, so 6.67. The
    // sum of these can differ from the header's VAT, which is computed per rate.
    return Money::roundSql(amountSql() + QStringLiteral(" * d.KdvOran / 100"));
}

// The "FDetay" fields of the lines.
QString lineFieldsSql()
{
    // Ends after the joins, so each caller appends its own WHERE. As left joins they keep a line
    // without site or depot, with NULL names. The multi-argument arg() fills %1 to %4 here, before
    // callers append text with placeholders of their own.
    return QStringLiteral(
               "SELECT d.FaturaDetayId, d.FaturaId, d.TesisId, t.TesisKodu, t.TesisAdi, d.DepoId, p.DepoAdi, d.Tarih, "
               "d.BakimAy, d.StokId, d.StokKodu, d.StokAdi, d.StokBirim, d.BirimFiyat, d.DovizTipi, %1 AS DovizKuru, "
               "d.Adet, d.KdvOran, d.Garantili, %2 AS BirimFiyatTL, %3 AS AraToplamTL, %4 AS KdvTutarTL, "
               "%3 + %4 AS GenelToplamTL "
               "FROM ch_faturadetay d "
               "LEFT JOIN tesis t ON t.TesisId = d.TesisId AND d.TesisId > 0 "
               "LEFT JOIN dp_depo p ON p.DepoId = d.DepoId AND d.DepoId > 0 ")
        .arg(Money::roundSql(QStringLiteral("IFNULL(d.DovizKuru, 1)"), 4),
             Money::roundSql(QStringLiteral("d.BirimFiyat * IFNULL(NULLIF(d.DovizKuru, 0), 1)")), amountSql(), lineVatSql());
}

// Looks for the oldest ledger movement of this invoice and passes its id on, or 0 when there is
// none. The grand total goes into the first amount for a sale and into the second for a purchase,
// with 0 in the other. save() calls it for active invoices only; cancelled ones go through
// releaseInvoice().
void writeLedger(TDataModul &dm, const Invoice &inv, int id, double grandTotal)
{
    Query found = run(dm, QStringLiteral("SELECT CariHareketId FROM ch_carihareket WHERE KayitTipi = ? AND KayitId = ? "
                                         "ORDER BY CariHareketId LIMIT 1"),
                      {LedgerKind, id});
    const int movement = found.next() ? found.value(0).toInt() : 0;
    const bool sales = inv.direction == Sales;
    const QString note = inv.note.trimmed().isEmpty() ? inv.number + QStringLiteral(" Nolu Fatura") : inv.note;
    Query w = run(dm, QStringLiteral("SELECT ch_carihareket_iu(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) AS TmpId"),
                  {movement, inv.customerId, Sql::date(inv.date), inv.number, LedgerKind, id, sales ? grandTotal : 0.0,
                   sales ? 0.0 : grandTotal, note, 0, QString()});
    const int written = w.next() ? w.value(0).toInt() : 0;
    // An invoice has one movement: a second one (left by an older program) goes.
    run(dm, QStringLiteral("DELETE FROM ch_carihareket WHERE KayitTipi = ? AND KayitId = ? AND CariHareketId <> ?"),
        {LedgerKind, id, written});
}

// Releases what hangs on the given lines of an invoice: service lines back to "not invoiced", advance
// fee marks deleted, dispatch-note details back to "not invoiced", stock movements deleted.
void releaseLines(TDataModul &dm, int id, int direction, const QList<int> &lineIds)
{
    // Works line by line because the rest of the invoice keeps its links. The invoice id in the
    // two service-line conditions spares rows that point to another invoice. An empty list does
    // nothing.
    for (int lineId : lineIds) {
        run(dm, QStringLiteral("UPDATE arzbkm_detay SET FaturaId = 0, FaturaDetayId = 0 "
                               "WHERE FaturaDetayId = ? AND FaturaId = ? AND ArzBkmId > 0"),
            {lineId, id});
        run(dm, QStringLiteral("DELETE FROM arzbkm_detay WHERE FaturaDetayId = ? AND FaturaId = ? AND ArzBkmId <= 0"), {lineId, id});
        run(dm, QStringLiteral("UPDATE dp_dhdetay SET FaturaId = 0, FDetayId = 0 WHERE FDetayId = ?"), {lineId});
        StockMovements::removeLine(dm, DocumentKind, direction, id, lineId);
    }
}

// Everything of a cancelled or deleted invoice outside its header and lines.
void releaseInvoice(TDataModul &dm, int id, int direction)
{
    // Works by invoice id instead of line ids, so it also catches rows whose line link is missing.
    // The direction is passed on because stock movements are addressed with it.
    StockMovements::removeDocument(dm, DocumentKind, direction, id);
    run(dm, QStringLiteral("DELETE FROM ch_carihareket WHERE KayitTipi = ? AND KayitId = ?"), {LedgerKind, id});
    run(dm, QStringLiteral("UPDATE arzbkm_detay SET FaturaId = 0, FaturaDetayId = 0 WHERE FaturaId = ? AND ArzBkmId > 0"), {id});
    run(dm, QStringLiteral("DELETE FROM arzbkm_detay WHERE FaturaId = ? AND ArzBkmId <= 0"), {id});
    run(dm, QStringLiteral("UPDATE dp_dhdetay SET FaturaId = 0, FDetayId = 0 WHERE FaturaId = ?"), {id});
}

void checkLines(const QList<Line> &lines)
{
    for (const Line &l : lines) {
        if (l.quantity < 0 || l.price < 0)
            throw Refusal(InvoiceTotals::statusText(InvoiceTotals::NegativeLine));
        if (l.quantity == 0)
            throw Refusal(QStringLiteral("Miktar Giriniz!"));
        if (l.rate <= 0)
            throw Refusal(l.currency.trimmed() + QStringLiteral(" için döviz kuru girilmemiş! (") + l.name.trimmed()
                          + QStringLiteral(")"));
        // A lira line with another rate would have its price multiplied as if it were foreign. The
        // comparison allows for floating-point noise.
        if (isLira(l.currency) && !qFuzzyCompare(l.rate, 1.0))
            throw Refusal(QStringLiteral("TL satırlarının kuru 1 olmalıdır! (") + l.name.trimmed() + QStringLiteral(")"));
    }
}

} // namespace

QString directionText(int direction)
{
    return direction == Purchase ? QStringLiteral("Giriş Faturası") : direction == Sales ? QStringLiteral("Çıkış Faturası") : QString();
}

QString entryTitle(int direction)
{
    return direction == Purchase ? QStringLiteral("Cari Fatura Giriş") : QStringLiteral("Cari Fatura Çıkış");
}

QString purchaseRepeatedText(const QString &title, const QString &series, const QString &number)
{
    return QStringLiteral("\"%1\" 'e ait \"%2 %3\" nolu Fatura daha önce kaydedilmiştir!").arg(title, series, number);
}

QString withholdingMinimumQuestion(double minimum)
{
    return QStringLiteral("Tevfikat tutarı ") + Money::format(minimum, QStringLiteral("#,##0.00"))
           + QStringLiteral(" Altında uygulanmayacak şekilde ayarlanmış!\n\nFatura kesme işlemine devam etmek istiyor musunuz?");
}

// All three conditions must hold: a depot, an item beyond the service items, and no link to a
// dispatch-note detail. save() writes a stock movement when this is true and removes the line's
// movement when it is not.
bool Line::movesStock() const
{
    return depotId > 0 && stockId > StockStore::LastServiceItem && dispatchLineId <= 0;
}

InvoiceTotals::Input Invoice::totalsInput() const
{
    InvoiceTotals::Input in;
    for (const Line &l : lines)
        in.lines << InvoiceTotals::Line{l.price, l.rate, l.quantity, l.vat};
    in.discountAmount = discountAmount;
    in.discountPercent = discountPercent;
    in.pricesIncludeVat = pricesIncludeVat;
    in.withholding = withholding;
    in.ratioNumerator = ratioNumerator;
    in.ratioDenominator = ratioDenominator;
    return in;
}

QString electronicNumber(const QDate &date, int eInvoiceNo, int eArchiveNo)
{
    // Adding the two works as a choice while one of them is 0. For 2021 with 0 and 45 the sum is
    // padded to nine digits and gives "2021000000045".
    const int n = eInvoiceNo + eArchiveNo;
    if (n <= 0 || !date.isValid())
        return QString();
    return QString::number(date.year()) + QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'));
}

// Reads header and lines by fixed column position, so a column inserted into a SELECT shifts the
// indexes below it. It takes no lock: the result can be out of date by the time of a save, which
// is why save() reads the stored state again.
std::optional<Invoice> load(TDataModul &dm, int id)
{
    Query q = run(dm,
                  QStringLiteral("SELECT f.FaturaId, f.IslemTipi, f.CariId, f.PerId, f.FaturaSeri, f.FaturaNo, f.Tarih, f.Saat, "
                                 "f.IndirimTutar, f.Tevkifat, f.OranPay, f.OranPayda, f.GenelToplam, f.Aciklama, f.IrsaliyeList, "
                                 "f.FaturaDurum, f.TopluBakim, f.TopluAdet, f.TopluTutar, f.TopluAciklama, f.EFaturaSeri, "
                                 "f.EArsivSeri, f.EFaturaNo, f.EArsivNo, f.eFaturaDurumu, c.CariKod, c.Unvani "
                                 "FROM ch_fatura f LEFT JOIN cari c ON c.CariId = f.CariId WHERE f.FaturaId = ?"),
                  {id});
    if (!q.next())
        return std::nullopt;
    Invoice inv;
    inv.id = q.value(0).toInt();
    inv.direction = q.value(1).toInt();
    inv.customerId = q.value(2).toInt();
    inv.userId = q.value(3).toInt();
    inv.series = text(q.value(4));
    inv.number = text(q.value(5));
    inv.date = q.value(6).toDate();
    inv.time = q.value(7).toTime();
    inv.discountAmount = q.value(8).toDouble();
    inv.withholding = q.value(9).toInt() == 1;
    inv.ratioNumerator = q.value(10).toInt();
    inv.ratioDenominator = q.value(11).toInt();
    inv.storedGrandTotal = q.value(12).toDouble();
    inv.note = text(q.value(13));
    inv.dispatchList = text(q.value(14));
    inv.active = q.value(15).toInt() == 1;
    inv.bulkMaintenance = q.value(16).toInt() == 1;
    inv.bulkCount = q.value(17).toInt();
    inv.bulkAmount = q.value(18).toDouble();
    inv.bulkText = text(q.value(19));
    inv.eSeries = text(q.value(20)) + text(q.value(21));
    inv.eNumber = electronicNumber(inv.date, q.value(22).toInt(), q.value(23).toInt());
    inv.eState = q.value(24).toInt();
    inv.customerCode = text(q.value(25));
    inv.customerTitle = text(q.value(26));

    // The linked rows come from subqueries with MIN, not joins, so a line that several rows point
    // to still comes back once. 0 stands for no link.
    Query l = run(dm,
                  QStringLiteral("SELECT d.FaturaDetayId, d.TesisId, d.DepoId, d.Tarih, d.BakimAy, d.StokId, d.StokKodu, d.StokAdi, "
                                 "d.StokBirim, d.BirimFiyat, d.DovizTipi, d.DovizKuru, d.Adet, d.KdvOran, d.Garantili, d.FiyatTipi, "
                                 "d.Aciklama, p.DepoAdi, t.TesisKodu, t.TesisAdi, "
                                 "IFNULL((SELECT MIN(h.DhDetayId) FROM dp_dhdetay h WHERE h.FDetayId = d.FaturaDetayId), 0), "
                                 "IFNULL((SELECT MIN(a.AbDetayId) FROM arzbkm_detay a "
                                 "         WHERE a.FaturaDetayId = d.FaturaDetayId AND a.ArzBkmId > 0), 0) "
                                 "FROM ch_faturadetay d "
                                 "LEFT JOIN dp_depo p ON p.DepoId = d.DepoId AND d.DepoId > 0 "
                                 "LEFT JOIN tesis t ON t.TesisId = d.TesisId AND d.TesisId > 0 "
                                 "WHERE d.FaturaId = ? ORDER BY d.FaturaDetayId"),
                  {id});
    while (l.next()) {
        Line line;
        line.id = l.value(0).toInt();
        line.siteId = l.value(1).toInt();
        line.depotId = l.value(2).toInt();
        line.date = l.value(3).toDate();
        line.month = l.value(4).toInt();
        line.stockId = l.value(5).toInt();
        line.code = text(l.value(6));
        line.name = text(l.value(7));
        line.unit = text(l.value(8));
        line.price = l.value(9).toDouble();
        line.currency = text(l.value(10)).isEmpty() ? QStringLiteral("TL") : text(l.value(10));
        // A missing, zero or negative rate is read as 1, so such a line is not stopped by the rate
        // check in checkLines() when it is saved again.
        line.rate = l.value(11).toDouble() > 0 ? l.value(11).toDouble() : 1.0;
        line.quantity = l.value(12).toDouble();
        line.vat = l.value(13).toInt();
        line.warranty = l.value(14).toInt() == 1;
        line.priceKind = l.value(15).toInt();
        line.note = text(l.value(16));
        line.depotName = text(l.value(17));
        line.siteCode = text(l.value(18));
        line.siteName = text(l.value(19));
        line.dispatchLineId = l.value(20).toInt();
        line.serviceLineId = l.value(21).toInt();
        inv.lines << line;
    }
    return inv;
}

// Works on a copy, so the caller's invoice keeps its typed prices and ids; the stored ids and the
// totals come back in Saved. Failures leave by exception: Refusal carries a message for the user,
// and a DbError passes through unless it reports a duplicate number.
Saved save(TDataModul &dm, const Invoice &invoice)
{
    Invoice inv = invoice;
    if (inv.lines.isEmpty())
        throw Refusal(NoLinesText);
    if (!inv.date.isValid())
        throw Refusal(QStringLiteral("Fatura Tarihi Giriniz"));
    const QString number = inv.number.trimmed();
    if (number.isEmpty() || number == QLatin1String("0"))
        throw Refusal(QStringLiteral("Fatura Numarası Giriniz"));
    if (inv.customerId <= 0)
        throw Refusal(QStringLiteral("Cari Kart Seçiniz!"));
    if (inv.direction != Purchase && inv.direction != Sales)
        throw Refusal(QStringLiteral("Fatura türü belirsiz!"));
    inv.number = number;
    inv.series = inv.series.trimmed();
    checkLines(inv.lines);
    // Prices typed with VAT are stored net, once: a second save computes the same figures.
    if (inv.pricesIncludeVat) {
        // Each line is netted at its own rate: 118.00 at 18 percent is stored as 100.00. The flag
        // is cleared with it, otherwise compute() would take the VAT out again and arrive at
        // 84.75. The discount fields go to 0 because they only showed that VAT.
        for (Line &l : inv.lines)
            l.price = InvoiceTotals::netPrice(l.price, l.vat);
        inv.pricesIncludeVat = false;
        inv.discountAmount = 0;
        inv.discountPercent = 0;
    }
    const InvoiceTotals::Result totals = InvoiceTotals::compute(inv.totalsInput());
    if (!totals.ok())
        throw Refusal(InvoiceTotals::statusText(totals.status));

    Sql::Transaction tx(dm.connAsansor());
    QList<int> storedLines;
    if (inv.id > 0) {
        // FOR UPDATE holds the header row until the transaction ends, so a save or delete of the
        // same invoice elsewhere waits. The checks below use these stored values and not what the
        // caller loaded earlier.
        Query s = run(dm, QStringLiteral("SELECT FaturaDurum, eFaturaDurumu, IslemTipi FROM ch_fatura WHERE FaturaId = ? FOR UPDATE"),
                      {inv.id});
        if (!s.next())
            throw Refusal(QStringLiteral("Fatura bulunamadı; başka bir bilgisayardan silinmiş olabilir."));
        if (s.value(1).toInt() > 0)
            throw Refusal(LockedText);
        // Cancelling is one-way: a stored invoice with state 0 can be saved again as cancelled but
        // not as active, since its links have been released.
        if (s.value(0).toInt() == 0 && inv.active)
            throw Refusal(ReactivateText);
        // The stored direction wins over the caller's, so stock and ledger stay on the side they
        // were booked on.
        inv.direction = s.value(2).toInt();
        Query l = run(dm, QStringLiteral("SELECT FaturaDetayId FROM ch_faturadetay WHERE FaturaId = ?"), {inv.id});
        while (l.next())
            storedLines << l.value(0).toInt();
    } else if (inv.direction == Purchase) {
        // The customer's row is locked first, so two workstations entering the same supplier invoice
        // run one after the other and the second finds the first.
        Query c = run(dm, QStringLiteral("SELECT Unvani FROM cari WHERE CariId = ? FOR UPDATE"), {inv.customerId});
        const QString title = c.next() ? text(c.value(0)) : QString();
        // Customer, series and number are tested together, so the same number from another
        // supplier passes. A stored invoice skips this check, as it would find itself.
        Query d = run(dm, QStringLiteral("SELECT 1 FROM ch_fatura WHERE CariId = ? AND FaturaSeri = ? AND FaturaNo = ? LIMIT 1"),
                      {inv.customerId, inv.series, inv.number});
        if (d.next())
            throw Refusal(purchaseRepeatedText(title, inv.series, inv.number));
    }

    int id = 0;
    try {
        // The values follow the order of the function's parameters. Unused VAT slots go in as 0,
        // and so does the ratio when withholding is off, so a ratio left in the invoice object is
        // not stored.
        Query h = run(dm,
                      QStringLiteral("SELECT ch_fatura_iu(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                     "?, ?, ?) AS TmpId"),
                      {inv.id, DocumentKind, inv.direction, inv.customerId, inv.userId, inv.series, inv.number, Sql::date(inv.date),
                       inv.time.isValid() ? inv.time.toString(QStringLiteral("HH:mm:ss")) : QVariant(), totals.total,
                       totals.discount, totals.rates[0], totals.vat[0], totals.rates[1], totals.vat[1], totals.rates[2],
                       totals.vat[2], inv.withholding ? 1 : 0, inv.withholding ? inv.ratioNumerator : 0,
                       inv.withholding ? inv.ratioDenominator : 0, totals.withheld, totals.grandTotal, inv.note,
                       inv.dispatchList, inv.active ? 1 : 0, inv.bulkMaintenance ? 1 : 0, inv.bulkCount, inv.bulkAmount,
                       inv.bulkText});
        id = h.next() ? h.value(0).toInt() : 0;
    } catch (const DbError &e) {
        if (e.duplicateKey())
            throw Refusal(NumberInUseText);
        throw;
    }
    if (id <= 0)
        throw Refusal(QStringLiteral("Fatura kaydedilemedi."));

    // Stored lines the invoice no longer holds go, with what hangs on them.
    QSet<int> kept;
    for (const Line &l : inv.lines)
        if (l.id > 0)
            kept.insert(l.id);
    QList<int> dropped;
    for (int lineId : storedLines)
        if (!kept.contains(lineId))
            dropped << lineId;
    // The links are released before the rows go, so no service row, dispatch detail or stock
    // movement keeps pointing at a deleted line.
    releaseLines(dm, id, inv.direction, dropped);
    for (int lineId : dropped)
        run(dm, QStringLiteral("DELETE FROM ch_faturadetay WHERE FaturaDetayId = ?"), {lineId});

    Saved saved;
    saved.id = id;
    saved.totals = totals;
    // True when a sale was created and not updated. save() does not advance the number series
    // itself; that is a separate call to advanceNumbering().
    saved.newSales = invoice.id == 0 && inv.direction == Sales;
    for (Line l : inv.lines) {
        // A line id that is not one of this invoice's stored lines is written as a new line.
        if (!storedLines.contains(l.id))
            l.id = 0;
        // The line is stored with the invoice's date, not the date it carries, and with the
        // currency written as "TL" whenever isLira() holds, so lira has one spelling in the table.
        Query w = run(dm,
                      QStringLiteral("SELECT ch_faturadetay_iu(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) AS TmpId"),
                      {l.id, id, l.siteId, l.depotId, Sql::date(inv.date), l.month, l.stockId, l.code, l.name, l.unit, l.price,
                       isLira(l.currency) ? QStringLiteral("TL") : l.currency.trimmed(), l.rate, l.quantity, l.vat,
                       l.warranty ? 1 : 0, l.priceKind, l.note});
        const int lineId = w.next() ? w.value(0).toInt() : 0;
        saved.lineIds << lineId;
        if (lineId <= 0)
            throw Refusal(QStringLiteral("Fatura satırı kaydedilemedi."));
        if (l.serviceLineId > 0) {
            // The service line is claimed for this invoice only while no other invoice holds it.
            Query c = run(dm, QStringLiteral("UPDATE arzbkm_detay SET FaturaId = ?, FaturaDetayId = ? "
                                             "WHERE AbDetayId = ? AND (FaturaId = 0 OR FaturaId = ?)"),
                          {id, lineId, l.serviceLineId, id});
            // No affected row can mean two things. MySQL can report 0 when the row already held
            // these values, as on a repeated save; reading it back tells that apart from a row
            // that is gone or held by another invoice, and only those refuse the save.
            if (c.numRowsAffected() == 0) {
                Query o = run(dm, QStringLiteral("SELECT FaturaId, FaturaDetayId FROM arzbkm_detay WHERE AbDetayId = ?"),
                              {l.serviceLineId});
                if (!o.next() || o.value(0).toInt() != id || o.value(1).toInt() != lineId)
                    throw Refusal(QStringLiteral("\"") + l.name.trimmed()
                                  + QStringLiteral("\" satırı başka bir faturaya bağlanmış; fatura kaydedilmedi."));
            }
        }
        // The else branch matters for lines saved before: if the depot was cleared or the invoice
        // cancelled, the movement of the earlier save is removed there.
        if (inv.active && l.movesStock()) {
            StockMovements::Movement m;
            m.kind = DocumentKind;
            m.direction = inv.direction;
            m.documentId = id;
            m.lineId = lineId;
            m.customerId = inv.customerId;
            m.date = inv.date;
            m.series = inv.series;
            m.number = inv.number;
            m.depotId = l.depotId;
            m.stockId = l.stockId;
            m.code = l.code;
            m.name = l.name;
            m.unit = l.unit;
            m.price = l.price;
            m.currency = isLira(l.currency) ? QStringLiteral("TL") : l.currency.trimmed();
            m.rate = l.rate;
            m.quantity = l.quantity;
            m.vat = l.vat;
            StockMovements::write(dm, m);
        } else {
            StockMovements::removeLine(dm, DocumentKind, inv.direction, id, lineId);
        }
    }

    // For a cancelled invoice this has to follow the line loop, because the loop links service
    // lines to the invoice and releaseInvoice() frees them again. Header and lines stay stored.
    if (inv.active)
        writeLedger(dm, inv, id, totals.grandTotal);
    else
        releaseInvoice(dm, id, inv.direction);
    tx.commit();
    return saved;
}

// Does nothing for a purchase. Series and number are trimmed as save() trims them, so the
// numbering receives the values that were stored.
void advanceNumbering(TDataModul &dm, const Invoice &invoice)
{
    if (invoice.direction == Sales)
        Numbering::advance(dm, Numbering::Invoice, invoice.series.trimmed(), invoice.number.trimmed());
}

// Locks the header row and reads its state, then deletes links, lines and header before one
// commit. A missing invoice is not an error and returns quietly, while a locked one throws. The
// stored direction is read too, because releaseInvoice() needs it.
void remove(TDataModul &dm, int id)
{
    Sql::Transaction tx(dm.connAsansor());
    Query s = run(dm, QStringLiteral("SELECT eFaturaDurumu, IslemTipi FROM ch_fatura WHERE FaturaId = ? FOR UPDATE"), {id});
    if (!s.next())
        return;
    if (s.value(0).toInt() > 0)
        throw Refusal(LockedText);
    releaseInvoice(dm, id, s.value(1).toInt());
    run(dm, QStringLiteral("DELETE FROM ch_faturadetay WHERE FaturaId = ?"), {id});
    run(dm, QStringLiteral("DELETE FROM ch_fatura WHERE FaturaId = ?"), {id});
    tx.commit();
}

// A plain read without a row lock, so the answer can change right after it; save() and remove()
// test the state again under their own lock. An unknown invoice counts as not locked.
bool isLocked(TDataModul &dm, int id)
{
    Query q = run(dm, QStringLiteral("SELECT eFaturaDurumu FROM ch_fatura WHERE FaturaId = ?"), {id});
    return q.next() && q.value(0).toInt() > 0;
}

// Strictly below: with a minimum of 2000.00, a total of 1900.00 gives true and 2000.00 gives
// false. Without withholding, or with the customer's minimum switched off, the amounts are not
// compared.
bool belowWithholdingMinimum(bool withholding, bool customerMinimumOn, double customerMinimum, double grandTotal)
{
    return withholding && customerMinimumOn && Money::round(grandTotal) < Money::round(customerMinimum)
           && !Money::sameKurus(grandTotal, customerMinimum);
}

// A blank code gives 0 without a query, and so does a code nobody has. If several customers share
// the code, the lowest CariTip wins and then the lowest id, so the choice is repeatable.
int customerIdOfCode(TDataModul &dm, const QString &code)
{
    if (code.trimmed().isEmpty())
        return 0;
    Query q = run(dm, QStringLiteral("SELECT CariId FROM cari WHERE CariKod = ? ORDER BY CariTip, CariId LIMIT 1"), {code.trimmed()});
    return q.next() ? q.value(0).toInt() : 0;
}

// Only sales get a proposal; for a purchase the result is empty. It is also empty when the
// numbering has nothing to propose, so callers have to test it.
std::optional<NumberProposal> proposeNumber(TDataModul &dm, int direction)
{
    if (direction != Sales)
        return std::nullopt;
    const std::optional<Numbering::Proposal> p = Numbering::propose(dm, Numbering::Invoice);
    if (!p)
        return std::nullopt;
    return NumberProposal{p->series, p->number};
}

// --- the list and the report ------------------------------------------------------------------------

QStringList stateTexts()
{
    // The positions match the state that listSource() filters by: 1 is turned into FaturaDurum 0,
    // cancelled, and 2 into 1, active. Reordering the texts would break that match.
    return {QStringLiteral("Tümü"), QStringLiteral("İptal Edilmiş Faturalar"), QStringLiteral("Aktif Faturalar")};
}

ListQuery listSource(const ListFilter &f)
{
    const QString turkish = QStringLiteral(" COLLATE utf8mb4_turkish_ci");
    // Still holds %1, filled below with each electronic number column in turn. For 45 in 2021 it
    // yields 2021000000045, like electronicNumber(). The cast and the collation make it a text
    // that can stand in one CASE with f.FaturaNo.
    const QString eNumber = QStringLiteral("CAST(CONCAT(YEAR(f.Tarih), LPAD(%1, 9, '0')) AS CHAR CHARACTER SET utf8mb4)") + turkish;
    // ShownSeri and ShownNo choose in the same order: e-invoice, then e-archive, then the
    // invoice's own. Both have to keep it, or a series would stand beside a number from another
    // one.
    const QString select =
        QStringLiteral("SELECT f.FaturaId, f.KayitTipi, f.IslemTipi, "
                       "CASE f.IslemTipi WHEN 1 THEN 'Giriş Faturası' WHEN 2 THEN 'Çıkış Faturası' ELSE '' END AS IslemTipiAck, "
                       "f.CariId, c.CariKod, c.Unvani, f.PerId, f.FaturaSeri, f.FaturaNo, f.Tarih, f.Saat, f.FaturaTutar, "
                       "f.IndirimTutar, %1 AS AraToplam, f.KdvOran1, f.KdvTutar1, f.KdvOran2, f.KdvTutar2, f.KdvOran3, f.KdvTutar3, "
                       "%2 AS KdvToplam, f.Tevkifat, f.OranPay, f.OranPayda, "
                       "IF(f.Tevkifat = 1 AND f.OranPayda > 0, CONCAT(f.OranPay, '/', f.OranPayda), '') AS TevkifatOran, "
                       "f.KdvTevkifat, f.GenelToplam, f.Aciklama, f.IrsaliyeList, f.FaturaDurum, "
                       "IF(f.FaturaDurum = 1, 'Aktif', 'İptal') AS FaturaDurumAck, f.EFaturaNo, f.EArsivNo, f.eFaturaDurumu, "
                       "CASE WHEN f.EFaturaNo > 0 THEN IFNULL(f.EFaturaSeri, '') WHEN f.EArsivNo > 0 THEN IFNULL(f.EArsivSeri, '') "
                       "ELSE f.FaturaSeri END AS ShownSeri, "
                       "CASE WHEN f.EFaturaNo > 0 THEN %3 WHEN f.EArsivNo > 0 THEN %4 ELSE f.FaturaNo END AS ShownNo "
                       "FROM ch_fatura f LEFT JOIN cari c ON c.CariId = f.CariId")
            .arg(Money::roundSql(QStringLiteral("f.FaturaTutar - f.IndirimTutar")),
                 Money::roundSql(QStringLiteral("f.KdvTutar1 + f.KdvTutar2 + f.KdvTutar3")), eNumber.arg(QStringLiteral("f.EFaturaNo")),
                 eNumber.arg(QStringLiteral("f.EArsivNo")));
    ListConditions w;
    if (f.direction > 0)
        w.equals(QStringLiteral("f.IslemTipi"), f.direction);
    if (f.from.isValid())
        w.add(QStringLiteral("f.Tarih >= ?"), {f.from});
    if (f.to.isValid())
        w.add(QStringLiteral("f.Tarih <= ?"), {f.to});
    if (f.state > AllStates)
        w.equals(QStringLiteral("f.FaturaDurum"), f.state - 1);
    w.containsAny({QStringLiteral("f.FaturaSeri"), QStringLiteral("f.FaturaNo")}, f.number);
    // The customers that match are found first, and their invoices through the customer index: a
    // list in date order would otherwise walk every invoice of the date index to find a few.
    const auto customers = [&w](const QStringList &columns, const QString &text) {
        if (text.trimmed().isEmpty())
            return;
        QStringList any;
        QVariantList binds;
        for (const QString &c : columns) {
            // The four backslashes become two in the SQL text and one inside MySQL's string
            // literal, which makes a single backslash the escape character of the pattern.
            any << QStringLiteral("x.") + c + QStringLiteral(" LIKE ? ESCAPE '\\\\'");
            binds << TextHelpers::filterPattern(text);
        }
        w.add(QStringLiteral("f.CariId IN (SELECT x.CariId FROM cari x WHERE ") + any.join(QStringLiteral(" OR ")) + u')', binds);
    };
    customers({QStringLiteral("CariKod")}, f.customerCode);
    customers({QStringLiteral("Unvani")}, f.customerTitle);
    customers({QStringLiteral("CariKod"), QStringLiteral("Unvani")}, f.customer);
    w.contains(QStringLiteral("f.Aciklama"), f.note);
    w.contains(QStringLiteral("f.IrsaliyeList"), f.dispatch);
    return w.query(select, KeyField, QStringLiteral("Tarih, FaturaSeri, FaturaNo"));
}

ListQuery linesSource(int invoiceId)
{
    ListQuery l;
    l.sql = lineFieldsSql() + QStringLiteral("WHERE d.FaturaId = ?");
    l.binds = {invoiceId};
    l.keyField = LineKeyField;
    l.defaultOrder = LineKeyField;
    return l;
}

// %1 is left for the caller to replace with a comma-separated list of ids; the placeholders of
// lineFieldsSql() are already filled by then. The list needs at least one id, because MySQL
// rejects an empty IN ().
QString reportLinesSql()
{
    return lineFieldsSql() + QStringLiteral("WHERE d.FaturaId IN (%1) ORDER BY d.FaturaId, d.FaturaDetayId");
}

// --- printing -----------------------------------------------------------------------------------------

QList<DataSetQuery> printQueries(TDataModul &dm, int id)
{
    Q_UNUSED(dm);
    const QString grand = Money::roundSql(QStringLiteral("f.GenelToplam"));
    // The customer's balance now, and before this invoice: without the invoice's own movement.
    const QString balance = QStringLiteral("(SELECT IFNULL(SUM(h.Borc), 0) - IFNULL(SUM(h.Alacak), 0) FROM ch_carihareket h "
                                           "WHERE h.CariId = f.CariId)");
    // Neither sum has a date limit, so later movements of the customer count in both balances.
    // With a balance of 1,500.00 and 300.00 from this invoice, EskiBakiye is 1,200.00 and
    // SonBakiye 1,500.00.
    const QString own = QStringLiteral("(SELECT IFNULL(SUM(h.Borc), 0) - IFNULL(SUM(h.Alacak), 0) FROM ch_carihareket h "
                                       "WHERE h.KayitTipi = 1 AND h.KayitId = f.FaturaId)");
    DataSetQuery header;
    header.name = QStringLiteral("FaturaSabit");
    header.sql =
        QStringLiteral("SELECT c.CariKod, c.Unvani, c.VDaire, c.VNo, c.Yetkili, c.Adres, c.CaddeAdi, c.MahalleAdi, c.IlceAdi, "
                       "c.IlAdi, c.UlkeAdi, f.FaturaId, f.IslemTipi, f.FaturaSeri, f.FaturaNo, f.Tarih, f.Saat, f.Aciklama, "
                       "f.FaturaTutar, f.IndirimTutar, %1 AS AraToplam, f.KdvTutar1 AS KdvTutar, f.KdvOran1, f.KdvOran2, "
                       "f.KdvOran3, f.KdvTutar1, f.KdvTutar2, f.KdvTutar3, %2 AS KdvToplam, f.Tevkifat, f.OranPay, "
                       "f.OranPayda, f.KdvTevkifat, %3 AS GenelToplam, %4 AS EskiBakiye, %5 AS SonBakiye, "
                       "_tooltutaryazicevir(%3, 'TL', 'KR', 2) AS YaziIleTutar, f.IrsaliyeList "
                       "FROM ch_fatura f LEFT JOIN cari_list_vw c ON c.CariId = f.CariId WHERE f.FaturaId = ?")
            .arg(Money::roundSql(QStringLiteral("f.FaturaTutar - f.IndirimTutar")),
                 Money::roundSql(QStringLiteral("f.KdvTutar1 + f.KdvTutar2 + f.KdvTutar3")), grand,
                 Money::roundSql(balance + QStringLiteral(" - ") + own), Money::roundSql(balance));
    header.binds = {id};

    // With TopluBakim the maintenance-fee lines print as one "BKM" line first, at their own VAT rate.
    const int feeItem = Settings::current().bakimStokId;
    const QString amount = Money::roundSql(QStringLiteral("d.BirimFiyat * IFNULL(NULLIF(d.DovizKuru, 0), 1) * d.Adet"));
    const QString vat = Money::roundSql(amount + QStringLiteral(" * d.KdvOran / 100"));
    // The single line has no rate of its own, so the highest rate among the invoice's lines with
    // the fee item is used, or 0 when it has none.
    const QString feeRate = QStringLiteral("IFNULL((SELECT MAX(x.KdvOran) FROM ch_faturadetay x WHERE x.FaturaId = f.FaturaId "
                                           "AND x.StokId = %1), 0)")
                                .arg(feeItem);
    // The amount is the stored bulk sum, not unit price times count: 1000.00 for 3 prints a unit
    // price of 333.3333, and three times that would be 999.9999.
    const QString bulkAmount = Money::roundSql(QStringLiteral("f.TopluTutar"));
    const QString bulkVat = Money::roundSql(bulkAmount + QStringLiteral(" * ") + feeRate + QStringLiteral(" / 100"));
    DataSetQuery lines;
    lines.name = QStringLiteral("FaturaDetay");
    // Sira puts the bulk line before the others. The NOT condition repeats the WHERE of the first
    // half, so fee lines appear either summed or singly; change the two together. Warranty lines
    // keep their unit price but print amounts of 0. The first arg() fills %1 to %6, the second %7.
    lines.sql =
        QStringLiteral(
            "SELECT x.TesisAdi, x.FisNo, x.Garantili, x.StokKodu, x.StokAdi, x.StokBirim, x.BirimFiyat, x.DovizTipi, "
            "x.DovizKuru, x.Adet, x.KdvOran, x.BirimFiyatTL, x.AraToplam, x.KdvTutar, x.GenelToplam FROM ("
            "SELECT 0 AS Sira, 0 AS FaturaDetayId, '' AS TesisAdi, '' AS FisNo, 0 AS Garantili, 'BKM' AS StokKodu, "
            "f.TopluAciklama AS StokAdi, 'AD' AS StokBirim, %1 AS BirimFiyat, 'TL' AS DovizTipi, 1 AS DovizKuru, "
            "f.TopluAdet AS Adet, %2 AS KdvOran, %1 AS BirimFiyatTL, %3 AS AraToplam, %4 AS KdvTutar, %3 + %4 AS GenelToplam "
            "FROM ch_fatura f WHERE f.FaturaId = ? AND f.TopluBakim = 1 AND f.TopluAdet > 0 "
            "UNION ALL "
            "SELECT 1, d.FaturaDetayId, t.TesisAdi, (SELECT MIN(r.FisNo) FROM arzbkm_detay a JOIN arzbkm r ON r.ArzBkmId = a.ArzBkmId "
            "WHERE a.FaturaDetayId = d.FaturaDetayId AND a.ArzBkmId > 0), d.Garantili, d.StokKodu, d.StokAdi, d.StokBirim, "
            "d.BirimFiyat, d.DovizTipi, d.DovizKuru, d.Adet, d.KdvOran, d.BirimFiyat * IFNULL(NULLIF(d.DovizKuru, 0), 1), "
            "IF(d.Garantili = 1, 0, %5), IF(d.Garantili = 1, 0, %6), IF(d.Garantili = 1, 0, %5 + %6) "
            "FROM ch_faturadetay d JOIN ch_fatura f ON f.FaturaId = d.FaturaId "
            "LEFT JOIN tesis t ON t.TesisId = d.TesisId AND d.TesisId > 0 "
            "WHERE d.FaturaId = ? AND NOT (f.TopluBakim = 1 AND f.TopluAdet > 0 AND d.StokId = %7)"
            ") x ORDER BY x.Sira, x.FaturaDetayId")
            .arg(Money::roundSql(QStringLiteral("f.TopluTutar / f.TopluAdet"), 4), feeRate, bulkAmount, bulkVat, amount, vat)
            .arg(feeItem);
    lines.binds = {id, id};
    return {header, lines};
}

} // namespace Invoices
