/*
 * Checks invoice arithmetic on its own first, then the same figures after they have gone through
 * the database. The table-driven tests call InvoiceTotals directly and need no company. The others
 * each build a fresh InvoiceEnv, pass invoices through Invoices::save, load and remove, and then
 * read the ledger, stock and line tables with plain SQL, so the stored effect is compared and not
 * just the returned totals. Expected refusals go through refusalOf, which turns the exception into
 * its text. Within lifecycle the steps share one company, so later counts and lists depend on what
 * earlier steps left behind.
 */
#include <QTest>

#include "finance/InvoiceTotals.h"
#include "finance/Invoices.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Money.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "support/CompanyEnv.h"
#include "support/OtherWorkstation.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

using InvoiceTotals::Line;

namespace {

// A company with a customer, a supplier, a depot and two stock cards.
struct InvoiceEnv : CompanyEnv
{
    // Row ids set by the constructor's inserts; the line and invoice helpers use them as foreign
    // keys.
    int customer = 0, supplier = 0, depot = 0, cable = 0, motor = 0;

    // The accounts and cards are inserted with plain SQL, so the invoice code under test has no
    // part in the setup. CariTip is 1 on the customer and 3 on the supplier. The two cards carry
    // different VAT rates, 20 and 10.
    InvoiceEnv()
    {
        customer = exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) VALUES (1, 'M001', 'Gül Apartmanı')"));
        supplier = exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) VALUES (3, 'T001', 'Asansör Parça Ltd.')"));
        depot = exec(QStringLiteral("INSERT INTO dp_depo (DepoAdi) VALUES ('Merkez Depo')"));
        cable = exec(QStringLiteral("INSERT INTO dp_stok (StokKodu, StokAdi, Kdv) VALUES ('KBL-01', 'Halat 10 mm', 20)"));
        motor = exec(QStringLiteral("INSERT INTO dp_stok (StokKodu, StokAdi, Kdv) VALUES ('MTR-01', 'Kapı Motoru', 10)"));
    }

    // Knows just the two cards: an id other than cable gets the motor's code and name. The rate
    // comes from the caller and not from the card, so a motor line can be billed at 20 although
    // its card says 10. Currency and rate keep the defaults of Invoices::Line.
    Invoices::Line stockLine(int stockId, double quantity, double price, int vat) const
    {
        Invoices::Line l;
        l.depotId = depot;
        l.stockId = stockId;
        l.code = stockId == cable ? QStringLiteral("KBL-01") : QStringLiteral("MTR-01");
        l.name = stockId == cable ? QStringLiteral("Halat 10 mm") : QStringLiteral("Kapı Motoru");
        l.unit = QStringLiteral("AD");
        l.quantity = quantity;
        l.price = price;
        l.vat = vat;
        return l;
    }
    // An invoice header without lines; the caller adds them before saving. The series is fixed to
    // A, so within one company the number alone has to tell test invoices apart. The purchase case
    // starts from this too and replaces direction and customerId.
    Invoices::Invoice sales(const QString &number) const
    {
        Invoices::Invoice inv;
        inv.direction = Invoices::Sales;
        inv.customerId = customer;
        inv.series = QStringLiteral("A");
        inv.number = number;
        inv.date = QDate(2026, 12, 10);
        inv.time = QTime(10, 30);
        return inv;
    }

    // The invoice's ledger balance (debit − credit) and its stock movements' total quantity.
    double ledger(int id)
    {
        // SUM over no rows is NULL, hence the IFNULL. A result of 0 therefore does not tell a
        // missing movement from a balanced one; ledgerRows does. KayitId is filtered together with
        // KayitTipi, which is 1 here but 12 for the stock movements.
        return scalar(QStringLiteral("SELECT IFNULL(SUM(Borc - Alacak), 0) FROM ch_carihareket WHERE KayitTipi = 1 AND KayitId = ?"),
                      {id})
            .toDouble();
    }
    int ledgerRows(int id)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ch_carihareket WHERE KayitTipi = 1 AND KayitId = ?"), {id}).toInt();
    }
    double moved(int id)
    {
        // Adet is positive for a sale as well, so this sum gives the amount moved but not the
        // direction. The direction is in IslemTipi, which the purchase case checks separately.
        return scalar(QStringLiteral("SELECT IFNULL(SUM(Adet), 0) FROM dp_shareket WHERE KayitTipi = 12 AND KayitId = ?"), {id})
            .toDouble();
    }
    int lines(int id) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ch_faturadetay WHERE FaturaId = ?"), {id}).toInt(); }
};

// Runs f and returns the text of the Refusal it throws, or an empty string if it finishes
// normally, so a comparison with the expected text fails when nothing was refused. Other exception
// types are not caught here and pass on to the caller.
QString refusalOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Refusal &r) {
        return r.text();
    }
    return QString();
}

} // namespace

// Each private slot is a test run by Qt Test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestInvoices : public QObject
{
    Q_OBJECT
private slots:
    // The totals, each figure rounded to the kuruş once and the grand total the sum of the parts.
    void totals_data()
    {
        // The values streamed into each row must follow the order and the types of these columns,
        // and QFETCH finds them by these names.
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("percent");
        QTest::addColumn<bool>("gross");
        QTest::addColumn<int>("ratio"); // withholding n/10; 0 none
        QTest::addColumn<int>("status");
        // Three slots for non-zero rates, matched by position with the vat column. Unused slots
        // hold 0.
        QTest::addColumn<QList<int>>("rates");
        QTest::addColumn<QList<double>>("vat");
        // total, discount, withheld, grand total
        QTest::addColumn<QList<double>>("figures");
        // Line's fields run price, currency rate, quantity, VAT, while the rows below read more
        // easily as price, quantity, VAT. The lambda swaps them and lets the currency rate default
        // to 1.
        const auto L = [](double price, double quantity, int vat, double rate = 1) { return Line{price, rate, quantity, vat}; };

        // 15 off 150 is a tenth, so the bases become 90 and 45, with VAT 18 and 4.50. 135 + 22.50
        // = 157.50.
        QTest::newRow("discount spread in proportion") << QList<Line>{L(100, 1, 20), L(50, 1, 10)} << 15.0 << 0.0 << false << 0
                                                       << int(InvoiceTotals::Ok) << QList<int>{20, 10, 0}
                                                       << QList<double>{18, 4.5, 0} << QList<double>{150, 15, 0, 157.5};
        // Half of the 22.50 VAT is withheld: 157.50 − 11.25 = 146.25. The VAT column still shows
        // the full VAT.
        QTest::newRow("with withholding 5/10") << QList<Line>{L(100, 1, 20), L(50, 1, 10)} << 15.0 << 0.0 << false << 5
                                               << int(InvoiceTotals::Ok) << QList<int>{20, 10, 0} << QList<double>{18, 4.5, 0}
                                               << QList<double>{150, 15, 11.25, 146.25};
        // A small VAT base keeps its share: no negative base, no VAT moved between rates.
        QTest::newRow("small base") << QList<Line>{L(100, 1, 20), L(5, 1, 10)} << 20.0 << 0.0 << false << 0
                                    << int(InvoiceTotals::Ok) << QList<int>{20, 10, 0} << QList<double>{16.19, 0.41, 0}
                                    << QList<double>{105, 20, 0, 101.6};
        // Each line gives up 10, so VAT is 20 % of 90. The rate-0 line comes first but takes no
        // rate slot; its 90 goes into zeroBase.
        QTest::newRow("percentage over a rate-0 line too") << QList<Line>{L(100, 1, 0), L(100, 1, 20)} << 0.0 << 10.0 << false << 0
                                                           << int(InvoiceTotals::Ok) << QList<int>{20, 0, 0}
                                                           << QList<double>{18, 0, 0} << QList<double>{200, 20, 0, 198};
        QTest::newRow("prices with VAT") << QList<Line>{L(118, 1, 18)} << 0.0 << 0.0 << true << 0 << int(InvoiceTotals::Ok)
                                         << QList<int>{18, 0, 0} << QList<double>{18, 0, 0} << QList<double>{100, 0, 0, 118};
        // The two lines at 18 are merged although another rate stands between them: 150 × 18 % =
        // 27. The grand total is 260 + 35.10.
        QTest::newRow("18, 8, 18, 1: three groups") << QList<Line>{L(100, 1, 18), L(100, 1, 8), L(50, 1, 18), L(10, 1, 1)} << 0.0
                                                     << 0.0 << false << 0 << int(InvoiceTotals::Ok) << QList<int>{18, 8, 1}
                                                     << QList<double>{27, 8, 0.1} << QList<double>{260, 0, 0, 295.1};
        // One non-zero rate more than there are slots. As in the other refused rows below, the
        // figures are expected to stay 0, so no half-computed result comes back.
        QTest::newRow("fourth rate") << QList<Line>{L(100, 1, 18), L(100, 1, 8), L(100, 1, 1), L(100, 1, 20)} << 0.0 << 0.0 << false
                                     << 0 << int(InvoiceTotals::FourthRate) << QList<int>{0, 0, 0} << QList<double>{0, 0, 0}
                                     << QList<double>{0, 0, 0, 0};
        // 33.3333 is rounded to 33.33 before VAT: 6.666 becomes 6.67, and the sum is exactly 40.
        QTest::newRow("quantity 0.333333") << QList<Line>{L(100, 0.333333, 20)} << 0.0 << 0.0 << false << 0 << int(InvoiceTotals::Ok)
                                           << QList<int>{20, 0, 0} << QList<double>{6.67, 0, 0}
                                           << QList<double>{33.33, 0, 0, 40};
        // 12.5 × 3 × 35.5 = 1331.25, so the total is already in local currency and VAT is 266.25.
        QTest::newRow("EUR at 35.5") << QList<Line>{L(12.5, 3, 20, 35.5)} << 0.0 << 0.0 << false << 0 << int(InvoiceTotals::Ok)
                                     << QList<int>{20, 0, 0} << QList<double>{266.25, 0, 0}
                                     << QList<double>{1331.25, 0, 0, 1597.5};
        QTest::newRow("total 0") << QList<Line>{L(0, 1, 20)} << 0.0 << 0.0 << false << 0 << int(InvoiceTotals::NoTotal)
                                 << QList<int>{0, 0, 0} << QList<double>{0, 0, 0} << QList<double>{0, 0, 0, 0};
        // One kuruş above the total, the smallest amount that has to be refused.
        QTest::newRow("discount above total") << QList<Line>{L(10, 1, 20)} << 10.01 << 0.0 << false << 0
                                              << int(InvoiceTotals::DiscountAboveTotal) << QList<int>{0, 0, 0}
                                              << QList<double>{0, 0, 0} << QList<double>{0, 0, 0, 0};
        QTest::newRow("negative discount") << QList<Line>{L(10, 1, 20)} << -1.0 << 0.0 << false << 0
                                           << int(InvoiceTotals::NegativeDiscount) << QList<int>{0, 0, 0}
                                           << QList<double>{0, 0, 0} << QList<double>{0, 0, 0, 0};
        // The lines still add up to 10, so a check on the total alone would let this through; the
        // sign is checked per line.
        QTest::newRow("negative quantity") << QList<Line>{L(10, 2, 20), L(10, -1, 20)} << 0.0 << 0.0 << false << 0
                                           << int(InvoiceTotals::NegativeLine) << QList<int>{0, 0, 0}
                                           << QList<double>{0, 0, 0} << QList<double>{0, 0, 0, 0};
        QTest::newRow("ratio above one") << QList<Line>{L(10, 1, 20)} << 0.0 << 0.0 << false << 11 << int(InvoiceTotals::BadRatio)
                                         << QList<int>{0, 0, 0} << QList<double>{0, 0, 0} << QList<double>{0, 0, 0, 0};
    }
    void totals()
    {
        QFETCH(QList<Line>, lines);
        QFETCH(double, discount);
        QFETCH(double, percent);
        QFETCH(bool, gross);
        QFETCH(int, ratio);
        QFETCH(int, status);
        QFETCH(QList<int>, rates);
        QFETCH(QList<double>, vat);
        QFETCH(QList<double>, figures);
        InvoiceTotals::Input in;
        in.lines = lines;
        in.discountAmount = discount;
        in.discountPercent = percent;
        in.pricesIncludeVat = gross;
        // The ratio column doubles as the switch: 0 turns withholding off, another value n means
        // n/10.
        in.withholding = ratio != 0;
        in.ratioNumerator = ratio;
        in.ratioDenominator = 10;
        const InvoiceTotals::Result r = InvoiceTotals::compute(in);
        QCOMPARE(int(r.status), status);
        // The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{r.rates[0], r.rates[1], r.rates[2]}), rates);
        QCOMPARE((QList<double>{r.vat[0], r.vat[1], r.vat[2]}), vat);
        QCOMPARE((QList<double>{r.total, r.discount, r.withheld, r.grandTotal}), figures);
        // The parts add up to the grand total to the kuruş.
        QVERIFY(Money::sameKurus(r.subTotal + r.vatTotal - r.withheld, r.grandTotal));
        // The discounted bases, with the rate-0 part included, must give the net amount: 90 + 90 =
        // 180 in the percentage row. Refused rows pass through these two checks as well, with
        // zeros on both sides.
        QVERIFY(Money::sameKurus(r.zeroBase + r.bases[0] + r.bases[1] + r.bases[2], r.subTotal));
    }

    // Line amounts round half away from zero on the decimal value.
    void lineAmounts_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("amount");
        // An exact tie in binary, where rounding half to even would give 0.12.
        QTest::newRow("0.125") << 0.125 << 0.13;
        // The nearest double lies just below 1.005, as it does for 2.675, so rounding the raw
        // binary value would give 1.00 and 2.67.
        QTest::newRow("1.005") << 1.005 << 1.01;
        QTest::newRow("2.675") << 2.675 << 2.68;
        QTest::newRow("146.375") << 146.375 << 146.38;
    }
    void lineAmounts()
    {
        QFETCH(double, price);
        QFETCH(double, amount);
        QCOMPARE(InvoiceTotals::lineAmount(price, 1, 1), amount);
        // The list and report queries compute the same amount on the server.
        QCOMPARE(Money::round(price * 1 * 1), amount);
    }

    // Saving, changing, cancelling, reactivating and deleting: the ledger and the stock follow each
    // step, and an invoice that cannot be saved writes nothing.
    void lifecycle()
    {
        // Stands before InvoiceEnv, whose constructor already writes to the database.
        VK_REQUIRE_DB();
        InvoiceEnv env;
        TDataModul &dm = env.dm();
        Invoices::Invoice inv = env.sales(QStringLiteral("1001"));
        inv.lines << env.stockLine(env.cable, 3, 100, 20) << env.stockLine(env.motor, 1, 50, 10);
        // A line with neither stock card nor depot: it counts in the totals and is stored as a
        // line, but causes no stock movement.
        Invoices::Line free;
        free.name = QStringLiteral("İşçilik");
        free.quantity = 1;
        free.price = 40;
        free.vat = 20;
        inv.lines << free;
        inv.discountAmount = 39;
        inv.withholding = true;
        inv.ratioNumerator = 5;
        inv.ratioDenominator = 10;

        // 390 less 39: bases 340×0.9 = 306 at 20 % and 45 at 10 %; VAT 61.20 + 4.50, withheld 32.85.
        Invoices::Saved s = Invoices::save(dm, inv);
        // 351 + 65.70 − 32.85. The returned total, the stored header and the ledger balance are
        // compared with this same figure in turn.
        QCOMPARE(s.totals.grandTotal, 383.85);
        QVERIFY(s.newSales);
        const int id = s.id;
        QCOMPARE(env.scalar(QStringLiteral("SELECT GenelToplam FROM ch_fatura WHERE FaturaId = ?"), {id}).toDouble(), 383.85);
        QCOMPARE(env.ledger(id), 383.85);
        QCOMPARE(env.moved(id), 4.0); // the free line moves nothing
        QCOMPARE(env.lines(id), 3);

        // Changed: one line fewer, another quantity. The dropped line's movement goes with it.
        std::optional<Invoices::Invoice> loaded = Invoices::load(dm, id);
        // QVERIFY leaves the test on failure, so the optional is not dereferenced when the invoice
        // was not found.
        QVERIFY(loaded);
        QCOMPARE(loaded->lines.size(), 3);
        // stockLine sets just depotId, so the name has to be looked up on loading.
        QCOMPARE(loaded->lines.at(0).depotName, QStringLiteral("Merkez Depo"));
        // Drops the motor line; the cable and the labour line remain.
        loaded->lines.removeAt(1);
        loaded->lines[0].quantity = 2;
        loaded->withholding = false;
        loaded->discountAmount = 0;
        s = Invoices::save(dm, *loaded);
        // The loaded copy carries its id, so save updates the same record and does not add
        // another.
        QCOMPARE(s.id, id);
        QCOMPARE(env.lines(id), 2);
        QCOMPARE(env.moved(id), 2.0);
        QCOMPARE(env.ledger(id), 288.0); // (200 + 40) × 1.2
        // The old movement is replaced, not added to: with both kept, the balance would be 383.85
        // + 288 = 671.85.
        QCOMPARE(env.ledgerRows(id), 1);

        // Cancelled: no ledger movement, no stock movement; the lines stay for the record.
        loaded = Invoices::load(dm, id);
        // Cancelling has no call of its own; it is an ordinary save with active switched off.
        loaded->active = false;
        Invoices::save(dm, *loaded);
        QCOMPARE(env.ledgerRows(id), 0);
        QCOMPARE(env.moved(id), 0.0);
        QCOMPARE(env.lines(id), 2);

        // A cancelled invoice is never active again.
        loaded = Invoices::load(dm, id);
        loaded->active = true;
        QCOMPARE(refusalOf([&] { Invoices::save(dm, *loaded); }), Invoices::ReactivateText);
        QCOMPARE(env.ledgerRows(id), 0);

        // Deleted with everything that hangs on it.
        Invoices::Invoice other = env.sales(QStringLiteral("1002"));
        other.lines << env.stockLine(env.cable, 5, 10, 20);
        const int second = Invoices::save(dm, other).id;
        // A service line not yet billed, with FaturaId 0. Saving an invoice line that carries its
        // id writes the invoice's id here, and removing the invoice must set it back to 0 so that
        // the service line no longer points to a deleted invoice.
        const int service = env.exec(QStringLiteral("INSERT INTO arzbkm_detay (ArzBkmId, TesisId, StokId, Adet, FaturaId, FaturaDetayId) "
                                                    "VALUES (7, 0, 3, 1, 0, 0)"));
        std::optional<Invoices::Invoice> withService = Invoices::load(dm, second);
        withService->lines[0].serviceLineId = service;
        Invoices::save(dm, *withService);
        QCOMPARE(env.scalar(QStringLiteral("SELECT FaturaId FROM arzbkm_detay WHERE AbDetayId = ?"), {service}).toInt(), second);
        Invoices::remove(dm, second);
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM ch_fatura WHERE FaturaId = ?"), {second}).toInt(), 0);
        QCOMPARE(env.lines(second), 0);
        QCOMPARE(env.ledgerRows(second), 0);
        QCOMPARE(env.moved(second), 0.0);
        QCOMPARE(env.scalar(QStringLiteral("SELECT FaturaId FROM arzbkm_detay WHERE AbDetayId = ?"), {service}).toInt(), 0);

        // A purchase invoice credits the supplier and brings goods in.
        Invoices::Invoice purchase = env.sales(QStringLiteral("778"));
        purchase.direction = Invoices::Purchase;
        purchase.customerId = env.supplier;
        purchase.lines << env.stockLine(env.motor, 4, 25, 20);
        const int bought = Invoices::save(dm, purchase).id;
        // 4 × 25 plus 20 % is 120, negative because the helper takes debit minus credit. The
        // line's rate of 20 counts, not the card's 10, which would give 110.
        QCOMPARE(env.ledger(bought), -120.0);
        QCOMPARE(env.scalar(QStringLiteral("SELECT IslemTipi FROM dp_shareket WHERE KayitId = ? AND KayitTipi = 12"), {bought}).toInt(), 1);
        // The same supplier's invoice entered twice is refused; another supplier's same number is fine.
        QCOMPARE(refusalOf([&] { Invoices::save(dm, purchase); }),
                 Invoices::purchaseRepeatedText(QStringLiteral("Asansör Parça Ltd."), QStringLiteral("A"), QStringLiteral("778")));

        // Refusals write nothing.
        const int before = env.scalar(QStringLiteral("SELECT COUNT(*) FROM ch_fatura")).toInt();
        Invoices::Invoice bad = env.sales(QStringLiteral("1003"));
        bad.lines << env.stockLine(env.cable, 1, 10, 18) << env.stockLine(env.cable, 1, 10, 8) << env.stockLine(env.cable, 1, 10, 1)
                  << env.stockLine(env.motor, 1, 10, 20);
        QCOMPARE(refusalOf([&] { Invoices::save(dm, bad); }), InvoiceTotals::statusText(InvoiceTotals::FourthRate));
        // The same header is used again with other lines, so each attempt has one reason to be
        // refused.
        bad.lines = {env.stockLine(env.cable, 1, 0, 20)};
        QCOMPARE(refusalOf([&] { Invoices::save(dm, bad); }), InvoiceTotals::statusText(InvoiceTotals::NoTotal));
        bad.lines = {env.stockLine(env.cable, 1, 10, 20)};
        // A foreign currency line needs an exchange rate; with 0 its amount in local currency
        // would vanish.
        bad.lines[0].currency = QStringLiteral("EUR");
        bad.lines[0].rate = 0;
        QVERIFY(refusalOf([&] { Invoices::save(dm, bad); }).contains(QStringLiteral("döviz kuru")));
        // 1001 belongs to the cancelled invoice, so cancelling does not free a number. The rate is
        // filled in first, which leaves the number as the only ground for refusal.
        bad.number = QStringLiteral("1001");
        bad.lines[0].rate = 35.5;
        QCOMPARE(refusalOf([&] { Invoices::save(dm, bad); }), Invoices::NumberInUseText);
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM ch_fatura")).toInt(), before);

        // The list's filters: direction, state and the customer's code or title.
        const auto listed = [&](const Invoices::ListFilter &f) {
            const ListQuery l = Invoices::listSource(f);
            Query q = dm.newCompanyQuery();
            q.prepare(QStringLiteral("SELECT FaturaNo FROM (") + l.sql + QStringLiteral(") x ORDER BY FaturaNo"));
            for (const QVariant &b : l.binds)
                q.addBind(b);
            q.exec();
            QStringList numbers;
            while (q.next())
                numbers << q.value(0).toString();
            return numbers;
        };
        Invoices::ListFilter f;
        // Direction is left at its default, which covers both: the first two lists find a sale and
        // a purchase. The conditions add up, so each one is cleared before the next is tried.
        f.state = Invoices::AllStates;
        // Lower case and only part of the title, yet it must find Gül Apartmanı. The code below is
        // likewise just the beginning of T001.
        f.customer = QStringLiteral("gül");
        QCOMPARE(listed(f), QStringList{QStringLiteral("1001")});
        f.customer.clear();
        f.customerCode = QStringLiteral("T00");
        QCOMPARE(listed(f), QStringList{QStringLiteral("778")});
        f.customerCode.clear();
        f.direction = Invoices::Sales;
        f.state = Invoices::CancelledOnly;
        QCOMPARE(listed(f), QStringList{QStringLiteral("1001")});
        f.state = Invoices::ActiveOnly;
        // The one active invoice is the purchase, so active sales are an empty list.
        QCOMPARE(listed(f), QStringList());
    }

    // Prices typed with VAT are stored net once; saving again keeps the figures.
    void pricesWithVatStoredNet()
    {
        VK_REQUIRE_DB();
        InvoiceEnv env;
        Invoices::Invoice inv = env.sales(QStringLiteral("2001"));
        inv.lines << env.stockLine(env.cable, 1, 118, 18);
        inv.pricesIncludeVat = true;
        const int id = Invoices::save(env.dm(), inv).id;
        std::optional<Invoices::Invoice> loaded = Invoices::load(env.dm(), id);
        // 118 / 1.18 = 100. The loaded copy must no longer count its prices as including VAT, or
        // saving it again would take the tax out a second time and end at a grand total of 100.
        QCOMPARE(loaded->lines.at(0).price, 100.0);
        QCOMPARE(loaded->storedGrandTotal, 118.0);
        const Invoices::Saved again = Invoices::save(env.dm(), *loaded);
        QCOMPARE(again.totals.grandTotal, 118.0);
        QCOMPARE(again.totals.total, 100.0);
        QCOMPARE(env.ledger(id), 118.0);
    }

    // Another workstation saves the same sales number while this one saves: the unique key refuses
    // the second, which writes nothing.
    void sameNumberFromTwoWorkstations()
    {
        VK_REQUIRE_DB();
        InvoiceEnv env;
        Invoices::Invoice inv = env.sales(QStringLiteral("3001"));
        inv.lines << env.stockLine(env.cable, 1, 10, 20);
        // The rival insert is started before save and finished after it, so the two overlap. It
        // writes just a header with the same series and number, without lines or ledger movement;
        // rows found in those tables afterwards could only come from the refused save.
        OtherWorkstation other(env.fx,
                               QStringLiteral("INSERT INTO ") + Sql::qualified(env.fx.companyDb(), QStringLiteral("ch_fatura"))
                                   + QStringLiteral(" (KayitTipi, IslemTipi, CariId, FaturaSeri, FaturaNo, FaturaDurum) "
                                                    "VALUES (12, 2, ?, 'A', '3001', 1)"),
                               {env.customer});
        QVERIFY2(other.started(), qPrintable(other.failure()));
        QCOMPARE(refusalOf([&] { Invoices::save(env.dm(), inv); }), Invoices::NumberInUseText);
        other.finish();
        // The one row is the other workstation's.
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM ch_fatura WHERE FaturaNo = '3001'")).toInt(), 1);
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM ch_carihareket")).toInt(), 0);
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM ch_faturadetay")).toInt(), 0);
    }

    // The print's figures are the stored ones; the single maintenance line takes the lines' own rate.
    void printData()
    {
        VK_REQUIRE_DB();
        InvoiceEnv env;
        TDataModul &dm = env.dm();
        Invoices::Invoice inv = env.sales(QStringLiteral("4001"));
        inv.lines << env.stockLine(env.cable, 1, 100, 20) << env.stockLine(env.motor, 1, 50, 10);
        inv.discountAmount = 15;
        inv.withholding = true;
        inv.ratioNumerator = 5;
        inv.ratioDenominator = 10;
        // Three monthly fees on the maintenance card from the settings, added after the stock
        // lines. The bulk fields below describe them as one amount, 3 × 100 = 300, and carry no
        // VAT rate.
        for (int month = 1; month <= 3; ++month) {
            Invoices::Line fee;
            fee.stockId = Settings::current().bakimStokId;
            fee.code = QStringLiteral("BKM");
            fee.name = QStringLiteral("Bakım Ücreti");
            fee.month = month;
            fee.quantity = 1;
            fee.price = 100;
            fee.vat = 20;
            inv.lines << fee;
        }
        inv.bulkMaintenance = true;
        inv.bulkCount = 3;
        inv.bulkAmount = 300;
        inv.bulkText = QStringLiteral("Ocak - Mart Bakım Ücreti");
        const Invoices::Saved s = Invoices::save(dm, inv);
        const QList<Invoices::DataSetQuery> sets = Invoices::printQueries(dm, s.id);
        QCOMPARE(sets.size(), 2);
        Query header = dm.newCompanyQuery();
        // The first query gives the header, the second the lines; each brings its own bind values,
        // which must be added in order.
        header.prepare(sets.at(0).sql);
        for (const QVariant &b : sets.at(0).binds)
            header.addBind(b);
        header.exec();
        QVERIFY(header.next());
        QCOMPARE(header.value(QStringLiteral("GenelToplam")).toDouble(), s.totals.grandTotal);
        // The customer has no earlier movement in this fresh company, so the old balance is 0 and
        // the new one equals this invoice.
        QCOMPARE(header.value(QStringLiteral("SonBakiye")).toDouble(), s.totals.grandTotal);
        QCOMPARE(header.value(QStringLiteral("EskiBakiye")).toDouble(), 0.0);
        QVERIFY(!header.value(QStringLiteral("YaziIleTutar")).toString().isEmpty());

        Query lines = dm.newCompanyQuery();
        lines.prepare(sets.at(1).sql);
        for (const QVariant &b : sets.at(1).binds)
            lines.addBind(b);
        lines.exec();
        QStringList codes;
        while (lines.next()) {
            codes << lines.value(QStringLiteral("StokKodu")).toString();
            // Only the first row is checked in detail, the merged maintenance line: 300 × 20 % =
            // 60, together 360. The invoice discount of 15 is not taken off here, and the unit
            // price stays the monthly 100.
            if (codes.size() == 1) {
                QCOMPARE(lines.value(QStringLiteral("BirimFiyat")).toDouble(), 100.0);
                QCOMPARE(lines.value(QStringLiteral("KdvOran")).toInt(), 20);
                QCOMPARE(lines.value(QStringLiteral("KdvTutar")).toDouble(), 60.0);
                QCOMPARE(lines.value(QStringLiteral("GenelToplam")).toDouble(), 360.0);
            }
        }
        // Five stored lines print as three, with the maintenance line first although its lines
        // were entered last.
        QCOMPARE(codes, (QStringList{QStringLiteral("BKM"), QStringLiteral("KBL-01"), QStringLiteral("MTR-01")}));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file.
VK_TEST(TestInvoices)
#include "tst_Invoices.moc"
