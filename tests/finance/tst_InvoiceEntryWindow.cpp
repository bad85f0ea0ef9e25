/*
 * Drives the invoice entry window as a user would and compares what it shows with what reaches the
 * database. A test builds an EntryEnv with a customer, a depot and two stock cards, opens the
 * window on a new or stored invoice, and fills it through the type helpers. Answers to message
 * boxes are set before the click that raises them, and the boxes shown are read back afterwards.
 * Saved results are checked with direct SQL, while EntryEnv::state taken before and after shows
 * that a refused or abandoned edit wrote nothing.
 */
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "finance/Invoices.h"
#include "finance/ui/TFrm_Fatura_HareketEdit.h"
#include "frame/Catalogue.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/CustomerStore.h"
#include "stock/Depots.h"
#include "stock/StockStore.h"
#include "support/Screenshot.h"
#include "support/TestRegistry.h"

#include "service/FaultWindowFixture.h"

namespace {

// A maintenance customer (second sales price, withholding 5/10), a depot and two stock cards at
// 20 % and 10 %.
struct EntryEnv : CompanyEnv
{
    // Ids of the stored records, filled by the constructor; the tests use them to select the depot
    // and to build the expected rows.
    int customer = 0, depot = 0, rope = 0, card = 0;

    EntryEnv()
    {
        CustomerStore::Customer c;
        c.kind = CustomerStore::Maintenance;
        c.code = QStringLiteral("C-100");
        c.title = QStringLiteral("Lale Sitesi Yönetimi");
        c.address = QStringLiteral("Çiçek Sok. 5");
        c.taxOffice = QStringLiteral("Kadıköy");
        c.taxNumber = QStringLiteral("1234567890");
        // Counts from zero: 1 picks the second entry of a card's sale array, 120 for the rope and
        // 55 for the control card.
        c.priceLevel = 1;
        c.withholding = true;
        c.ratioNumerator = 5;
        c.ratioDenominator = 10;
        customer = CustomerStore::save(dm(), c);
        Depots::Depot d;
        d.name = QStringLiteral("Merkez Depo");
        depot = Depots::save(dm(), d);
        // The rope is saved before the card, and the sales test lists its movement first when
        // sorting by StokId, so keep this order.
        rope = addCard(QStringLiteral("HAL-01"), QStringLiteral("Halat 8 mm"), 20, {100, 120, 140});
        card = addCard(QStringLiteral("KRT-09"), QStringLiteral("Kumanda Kartı"), 10, {50, 55, 60});
    }

    int addCard(const QString &code, const QString &name, int vat, const std::array<double, 3> &sale)
    {
        StockStore::Card c = StockStore::newCard(dm());
        c.code = code;
        c.name = name;
        c.vat = vat;
        c.sale = sale;
        // Half the first sales price, 50 for the rope, which differs from its three sales prices,
        // so a test can tell which price the window took.
        c.purchase = sale[0] / 2;
        return StockStore::save(dm(), c).id;
    }

    // Sets the customer's withholding minimum.
    void withholdingMinimum(double amount)
    {
        // Loads the whole customer and changes two fields, so that saving keeps the price level
        // and the withholding ratio set in the constructor.
        CustomerStore::Customer c = *CustomerStore::load(dm(), customer);
        c.withholdingAboveAmount = true;
        c.withholdingAmount = amount;
        CustomerStore::save(dm(), c);
    }

    Invoices::Line stockLine(int stockId, const QString &code, double price, double quantity, int vat)
    {
        // The price is taken as given, not looked up from the card or the customer's level; the
        // code also serves as the name.
        Invoices::Line l;
        l.depotId = depot;
        l.stockId = stockId;
        l.code = code;
        l.name = code;
        l.unit = QStringLiteral("AD");
        l.price = price;
        l.quantity = quantity;
        l.vat = vat;
        return l;
    }

    // A stored sales invoice of the customer.
    Invoices::Saved store(const QString &number, const QList<Invoices::Line> &lines, bool active = true)
    {
        // The series is fixed to A, the same one typeHeader enters, so a number stored here can
        // collide with a typed one. The ids in the result's lineIds follow the order of the lines
        // passed in.
        Invoices::Invoice inv;
        inv.direction = Invoices::Sales;
        inv.customerId = customer;
        inv.series = QStringLiteral("A");
        inv.number = number;
        inv.date = QDate::currentDate();
        inv.time = QTime(10, 30);
        inv.active = active;
        inv.lines = lines;
        return Invoices::save(dm(), inv);
    }

    int count(const QString &sql, const QVariantList &binds = {}) { return scalar(sql, binds).toInt(); }
    // Every stored row of the invoice tables and the movements, as text, to see that nothing changed.
    QString state()
    {
        // The fixed sort orders make two snapshots comparable as plain strings, and the "--" after
        // each query keeps a row from passing for one of the next table. Only the columns named
        // here are compared; add one when a test has to prove it unchanged.
        QStringList out;
        for (const QString &sql :
             {QStringLiteral("SELECT CONCAT_WS('|', FaturaId, FaturaNo, FaturaDurum, FaturaTutar, GenelToplam) FROM ch_fatura ORDER BY FaturaId"),
              QStringLiteral("SELECT CONCAT_WS('|', FaturaDetayId, StokId, Adet, BirimFiyat) FROM ch_faturadetay ORDER BY FaturaDetayId"),
              QStringLiteral("SELECT CONCAT_WS('|', DetayId, StokId, Adet) FROM dp_shareket ORDER BY DetayId"),
              QStringLiteral("SELECT CONCAT_WS('|', KayitId, Borc, Alacak) FROM ch_carihareket ORDER BY KayitId")}) {
            Query q = dm().newCompanyQuery();
            q.exec(sql);
            while (q.next())
                out << q.value(0).toString();
            out << QStringLiteral("--");
        }
        return out.join(u'\n');
    }
};

// setText alone does not raise the signals a line edit sends when a user finishes an entry, so the
// lookups and recalculations tied to Enter need a real key press.
void pressEnter(QWidget *w)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
}

// A stock line typed into the window: depot, code with Enter, the quantity, "Ürün Ekle".
void typeStockLine(TFrm_Fatura_HareketEdit &w, int depot, const QString &code, double quantity)
{
    // Enter on the code fills in name, price and VAT from the card, so only the quantity is typed.
    // The price that results depends on the direction of the invoice and the customer's price
    // level, so the header should be typed first.
    w.cmbDepo->selectId(depot);
    w.txtStokKodu->setText(code);
    pressEnter(w.txtStokKodu);
    w.edtMiktar->setValue(quantity);
    w.btnUrunEkle->click();
}

void typeFreeLine(TFrm_Fatura_HareketEdit &w, const QString &name, double price, int vat)
{
    // Leaves the free-line box checked, which is why the sales test types its stock lines before
    // this one. No depot or stock code is given, and the stored line causes no stock movement.
    w.chkSerbestFatura->setChecked(true);
    w.txtStokAdi->setText(name);
    w.edtBirimFiyat->setValue(price);
    w.edtKdv->setText(QString::number(vat));
    w.edtMiktar->setValue(1);
    w.btnUrunEkle->click();
}

void typeHeader(TFrm_Fatura_HareketEdit &w, const QString &code, const QString &number)
{
    // An empty code leaves the window without a customer, which the "no customer" refusal needs.
    if (!code.isEmpty()) {
        w.txtCariKod->setText(code);
        pressEnter(w.txtCariKod);
    }
    w.txtFaturaSeri->setText(QStringLiteral("A"));
    w.txtFaturaNo->setText(number);
}

bool shows(QWidget *w)
{
    // Waits until the window is really on screen, or gives false after the default timeout;
    // callers wrap it in QVERIFY. The later isVisible checks rely on the window having been shown.
    w->show();
    return QTest::qWaitForWindowExposed(w);
}

} // namespace

class TestInvoiceEntryWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The tests compare Turkish titles and captions, so the catalogue has to be loaded before
        // a window is built. Its folder comes from the environment variable, which must be set for
        // the run.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        DataGrid::setFirstScreenWait(-1);
    }

    // A sales invoice typed in the window: two stock lines at 20 % and 10 % from the depot and a
    // free line, 10 % discount and the customer's withholding 5/10. Lines 2 × 120 and 1 × 55 (the
    // customer's second price) and 100: T = 395, discount 39.5 spread 34 / 5.5, bases 306 (20 %)
    // and 49.5 (10 %), VAT 61.2 + 4.95, withheld 33.08, grand total 388.57.
    void salesInvoiceTypedAndSaved()
    {
        VK_REQUIRE_DB();
        EntryEnv env;
        // The arguments are the direction, the invoice id and the line to select; zero for the
        // last two starts a new invoice.
        TFrm_Fatura_HareketEdit w(Invoices::Sales, 0, 0);
        QVERIFY(shows(&w));
        QCOMPARE(w.lblBaslik->text(), QStringLiteral("Cari Fatura Çıkış"));
        QVERIFY(w.grdList->isColumnShown(QStringLiteral("colTesisAdi")));
        typeHeader(w, QStringLiteral("C-100"), QStringLiteral("1001"));
        QCOMPARE(w.customerId(), env.customer);
        QCOMPARE(w.txtUnvani->text(), QStringLiteral("Lale Sitesi Yönetimi"));
        QVERIFY(w.chkTevkifat->isChecked());
        QCOMPARE(w.edtOranPay->text(), QStringLiteral("5"));

        w.cmbDepo->selectId(env.depot);
        w.txtStokKodu->setText(QStringLiteral("HAL-01"));
        pressEnter(w.txtStokKodu);
        QCOMPARE(w.txtStokAdi->text(), QStringLiteral("Halat 8 mm"));
        QCOMPARE(w.edtBirimFiyat->value(), 120.0); // Satis2 for the customer's price kind
        QCOMPARE(w.edtKdv->text(), QStringLiteral("20"));
        w.edtMiktar->setValue(2);
        w.btnUrunEkle->click();
        typeStockLine(w, env.depot, QStringLiteral("KRT-09"), 1);
        typeFreeLine(w, QStringLiteral("İşçilik"), 100, 20);
        // No message box appeared while the three lines were typed.
        QCOMPARE(env.dialogs.texts(), QStringList{});
        QCOMPARE(w.lines().size(), 3);
        QCOMPARE(w.edtFaturaTutar->value(), 395.0);

        w.edtIndirimOran->setValue(10);
        pressEnter(w.edtIndirimOran);
        QCOMPARE(w.edtIndirimTutar->value(), 39.5);
        // The rope and the free line share the rate of 20 %, so three lines fill just two VAT
        // slots.
        QCOMPARE(w.edtKdvOran[0]->text(), QStringLiteral("20"));
        QCOMPARE(w.edtKdvTutar[0]->value(), 61.2);
        QCOMPARE(w.edtKdvOran[1]->text(), QStringLiteral("10"));
        QCOMPARE(w.edtKdvTutar[1]->value(), 4.95);
        // Half of the VAT of 66.15 is 33.075, rounded up to 33.08. The grand total is then 395 -
        // 39.5 + 66.15 - 33.08 = 388.57.
        QCOMPARE(w.edtTevkifatTutar->value(), 33.08);
        QCOMPARE(w.edtGenelToplam->value(), 388.57);
        saveScreenshot(&w, QStringLiteral("invoice_entry_sales"));

        QVERIFY(w.chkYazdir->isChecked()); // the customer is no e-invoice user
        // The doubled ampersand is Qt's way to show a single one on a button instead of marking a
        // shortcut letter.
        QCOMPARE(w.btnKaydet->text(), QStringLiteral("Kaydet && Yazdır"));
        // Turns printing off, so that the click below only saves; the caption follows the box.
        w.chkYazdir->setChecked(false);
        QCOMPARE(w.btnKaydet->text(), QStringLiteral("Kaydet"));
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{});
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const int id = w.savedId();
        QVERIFY(id > 0);

        Query h = env.dm().newCompanyQuery();
        h.prepare(QStringLiteral("SELECT IslemTipi, CariId, FaturaSeri, FaturaNo, FaturaTutar, IndirimTutar, KdvOran1, KdvTutar1, "
                                 "KdvOran2, KdvTutar2, KdvOran3, Tevkifat, OranPay, OranPayda, KdvTevkifat, GenelToplam, FaturaDurum, "
                                 "KayitTipi FROM ch_fatura WHERE FaturaId = ?"));
        h.addBind(id).exec();
        QVERIFY(h.next());
        // In the order of the SELECT list. The 0 after 4.95 is the third VAT rate, unused with two
        // rates on the invoice.
        const QVariantList expected{2, env.customer, QStringLiteral("A"), QStringLiteral("1001"), 395.0, 39.5, 20, 61.2, 10, 4.95, 0,
                                    1, 5, 10, 33.08, 388.57, 1, 12};
        // Compared as text because the driver's number types may differ from the literals; a
        // double 395.0 turns into "395".
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(h.value(i).toString(), expected.at(i).toString());

        // The sale puts the grand total, not the line total, on the customer's account in Borc.
        // This row is found under KayitTipi 1, while the invoice header and its stock movements
        // carry 12.
        QCOMPARE(env.scalar(QStringLiteral("SELECT CONCAT_WS('|', Borc, Alacak, MakbuzNo) FROM ch_carihareket WHERE KayitTipi = 1 "
                                           "AND KayitId = ?"),
                            {id})
                     .toString(),
                 QStringLiteral("388.57|0|1001"));
        // Only the two depot lines move stock, going out of the depot.
        Query m = env.dm().newCompanyQuery();
        m.prepare(QStringLiteral("SELECT CONCAT_WS('|', IslemTipi, DepoId, StokId, Adet, BelgeNo) FROM dp_shareket "
                                 "WHERE KayitTipi = 12 AND KayitId = ? ORDER BY StokId"));
        m.addBind(id).exec();
        QStringList movements;
        while (m.next())
            movements << m.value(0).toString();
        // Two pieces of the rope and one of the card, with the invoice number as the document
        // number.
        QCOMPARE(movements, (QStringList{QStringLiteral("2|%1|%2|2|1001").arg(env.depot).arg(env.rope),
                                         QStringLiteral("2|%1|%2|1|1001").arg(env.depot).arg(env.card)}));
        // The free line is stored with the others, three rows in all, although it has no movement.
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ch_faturadetay WHERE FaturaId = ?"), {id}), 3);
    }

    // A purchase invoice: its own title, no site columns, the card's purchase price, and the
    // workstation's print default (off) until a customer is chosen.
    void purchaseInvoiceTakesThePurchasePrice()
    {
        VK_REQUIRE_DB();
        EntryEnv env;
        TFrm_Fatura_HareketEdit w(Invoices::Purchase, 0, 0);
        QVERIFY(shows(&w));
        QCOMPARE(w.lblBaslik->text(), QStringLiteral("Cari Fatura Giriş"));
        QVERIFY(!w.grdList->isColumnShown(QStringLiteral("colTesisKodu")));
        QVERIFY(!w.grdList->isColumnShown(QStringLiteral("colTesisAdi")));
        QVERIFY(!w.chkYazdir->isChecked());
        QCOMPARE(w.btnKaydet->text(), QStringLiteral("Kaydet"));
        QVERIFY(w.txtFaturaNo->text().isEmpty()); // purchase invoices get no number proposal
        typeHeader(w, QStringLiteral("C-100"), QStringLiteral("77"));
        w.cmbDepo->selectId(env.depot);
        w.txtStokKodu->setText(QStringLiteral("HAL-01"));
        pressEnter(w.txtStokKodu);
        // Half of the rope's first sales price. The customer's second price, 120, must not be used
        // here even though the same customer is chosen.
        QCOMPARE(w.edtBirimFiyat->value(), 50.0);
    }

    // A stored invoice opened from a list with one of its lines: the line is changed and another
    // removed in the window; closing without saving leaves the database as it was, saving writes
    // both changes with the stock movements.
    void lineEditsStayInMemoryUntilSaved()
    {
        VK_REQUIRE_DB();
        EntryEnv env;
        // The stored prices differ from the customer's second price, so the later total also shows
        // that reopening a line does not price it anew.
        const Invoices::Saved stored = env.store(QStringLiteral("700"), {env.stockLine(env.rope, QStringLiteral("HAL-01"), 100, 2, 20),
                                                                         env.stockLine(env.card, QStringLiteral("KRT-09"), 50, 1, 10)});
        const QString before = env.state();

        // Both passes make the same edits to the same stored invoice. The saving pass has to come
        // last: the first must leave the database untouched for the second to start from the same
        // rows.
        for (const bool save : {false, true}) {
            env.dialogs.clear();
            // With -1 the window takes the direction from the stored invoice, as the check of
            // direction() below confirms. The third argument preselects the second line in the
            // grid.
            TFrm_Fatura_HareketEdit w(-1, stored.id, stored.lineIds.at(1));
            QVERIFY(shows(&w));
            QCOMPARE(w.direction(), int(Invoices::Sales));
            QCOMPARE(w.txtFaturaNo->text(), QStringLiteral("700"));
            QVERIFY(!w.chkYazdir->isChecked());
            QCOMPARE(w.grdList->currentValue(Invoices::LineKeyField).toInt(), stored.lineIds.at(1));

            // Stands in for the user activating the row, which loads the line into the entry
            // fields and remembers its index in editedRow.
            emit w.grdList->rowActivated(w.grdList->currentRowIndex());
            QCOMPARE(w.editedRow(), 1);
            QCOMPARE(w.txtStokKodu->text(), QStringLiteral("KRT-09"));
            w.edtMiktar->setValue(5);
            // While a row is being edited, the add button replaces that line instead of appending
            // one. The line keeps its stored id, so saving updates its row.
            w.btnUrunEkle->click();
            QCOMPARE(w.lines().size(), 2);
            QCOMPARE(w.lines().at(1).quantity, 5.0);
            QCOMPARE(w.lines().at(1).id, stored.lineIds.at(1));

            // Set before the click, because the question comes up and is answered inside it.
            env.dialogs.answer(Dialogs::Yes);
            QVERIFY(w.grdList->selectWhere(Invoices::LineKeyField, stored.lineIds.at(0)));
            w.btnUrunSil->click();
            QCOMPARE(env.dialogs.texts(), QStringList{TFrm_Fatura_HareketEdit::LineDeleteQuestion});
            // Forgets the delete question, so that the next check sees only the boxes raised by
            // closing or saving.
            env.dialogs.clear();
            QCOMPARE(w.lines().size(), 1);
            // Only the changed line is left, 5 × 50; the two ropes at 100 are gone from the window
            // but still in the database.
            QCOMPARE(w.edtFaturaTutar->value(), 250.0);
            QCOMPARE(env.state(), before);

            if (!save) {
                // The window asks before it drops the changed lines; "Hayır": nothing is written.
                env.dialogs.answer(Dialogs::No);
                w.btnKapat->click();
                QCOMPARE(env.dialogs.shown.size(), 1);
                QVERIFY(!w.isVisible());
                QCOMPARE(env.state(), before);
                continue;
            }
            w.chkYazdir->setChecked(false);
            w.btnKaydet->click();
            QCOMPARE(env.dialogs.texts(), QStringList{});
            // The same id as before: saving updated the invoice rather than adding a second one.
            QCOMPARE(w.savedId(), stored.id);
        }
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ch_faturadetay WHERE FaturaId = ?"), {stored.id}), 1);
        // The remaining detail row kept its id and took the new quantity.
        QCOMPARE(env.scalar(QStringLiteral("SELECT CONCAT_WS('|', FaturaDetayId, Adet) FROM ch_faturadetay WHERE FaturaId = ?"), {stored.id})
                     .toString(),
                 QStringLiteral("%1|5").arg(stored.lineIds.at(1)));
        // The removed line's movement is gone and the changed one shows 5. GROUP_CONCAT would show
        // a leftover movement as a second entry.
        QCOMPARE(env.scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', StokId, Adet)) FROM dp_shareket WHERE KayitId = ?"),
                            {stored.id})
                     .toString(),
                 QStringLiteral("%1|5").arg(env.card));
        QCOMPARE(env.scalar(QStringLiteral("SELECT FaturaTutar FROM ch_fatura WHERE FaturaId = ?"), {stored.id}).toDouble(), 250.0);
    }

    // The refusals at saving: the message, the window stays open and nothing is written.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kindOfBox");
        // The kind picks the one rule that the test breaks; the box type is cast because the
        // column holds plain integers.
        QTest::newRow("no lines") << "noLines" << Invoices::NoLinesText << int(Dialogs::Warning);
        QTest::newRow("no customer") << "noCustomer" << QStringLiteral("Cari Kart Seçiniz!") << int(Dialogs::Warning);
        QTest::newRow("number zero") << "zeroNumber" << QStringLiteral("Fatura Numarası Giriniz") << int(Dialogs::Warning);
        QTest::newRow("number of another invoice") << "numberInUse" << Invoices::NumberInUseText << int(Dialogs::Error);
        QTest::newRow("cancelled made active") << "reactivate" << Invoices::ReactivateText << int(Dialogs::Error);
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(int, kindOfBox);
        VK_REQUIRE_DB();
        EntryEnv env;
        // For "reactivate" this invoice is stored inactive and opened itself. In the other cases
        // it stays active in the background, holding the number 500 that "numberInUse" then types
        // again.
        const Invoices::Saved other = env.store(QStringLiteral("500"), {env.stockLine(env.rope, QStringLiteral("HAL-01"), 100, 1, 20)},
                                                kind != QStringLiteral("reactivate"));
        const QString before = env.state();

        TFrm_Fatura_HareketEdit w(Invoices::Sales, kind == QStringLiteral("reactivate") ? other.id : 0, 0);
        QVERIFY(shows(&w));
        if (kind == QStringLiteral("reactivate")) {
            QCOMPARE(w.chkAktif->text(), QStringLiteral("Pasif"));
            w.chkAktif->setChecked(true);
            QCOMPARE(w.chkAktif->text(), QStringLiteral("Aktif"));
        } else {
            // Each case breaks a single rule, so the expected message can have no other cause: 501
            // is a free number, and a customer and a line are present unless the case is about
            // their absence.
            typeHeader(w, kind == QStringLiteral("noCustomer") ? QString() : QStringLiteral("C-100"),
                       kind == QStringLiteral("zeroNumber") ? QStringLiteral("0")
                       : kind == QStringLiteral("numberInUse") ? QStringLiteral("500")
                                                               : QStringLiteral("501"));
            if (kind != QStringLiteral("noLines"))
                typeFreeLine(w, QStringLiteral("İşçilik"), 100, 20);
        }
        w.chkYazdir->setChecked(false);
        // Drops whatever boxes came up while typing, so that the list below holds only the
        // refusal.
        env.dialogs.clear();
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{message});
        QCOMPARE(env.dialogs.shown.first().kind, kindOfBox);
        QVERIFY(w.isVisible());
        // Stays 0 even for the window opened on a stored invoice, as it is set by a successful
        // save and not by loading.
        QCOMPARE(w.savedId(), 0);
        QCOMPARE(env.state(), before);
    }

    // Below the customer's withholding minimum the save asks first; "Hayır" writes nothing and
    // keeps the window, "Evet" saves.
    void withholdingMinimumQuestion()
    {
        VK_REQUIRE_DB();
        EntryEnv env;
        env.withholdingMinimum(5000);
        TFrm_Fatura_HareketEdit w(Invoices::Sales, 0, 0);
        QVERIFY(shows(&w));
        typeHeader(w, QStringLiteral("C-100"), QStringLiteral("900"));
        // One rope at the customer's price of 120, or 144 with VAT, is far below the minimum of
        // 5000 and so brings up the question.
        typeStockLine(w, env.depot, QStringLiteral("HAL-01"), 1);
        w.chkYazdir->setChecked(false);
        const QString question = Invoices::withholdingMinimumQuestion(5000);

        env.dialogs.answer(Dialogs::No);
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{question});
        QVERIFY(w.isVisible());
        // The environment stores no invoice of its own, so zero rows means that the declined save
        // left nothing behind.
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ch_fatura")), 0);
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM dp_shareket")), 0);

        // Clears the first question before the second attempt, so that exactly one is expected
        // again. The header and line typed earlier are still in the window, and nothing is entered
        // anew.
        env.dialogs.clear();
        env.dialogs.answer(Dialogs::Yes);
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{question});
        QVERIFY(w.savedId() > 0);
        // One row, so the declined attempt did not make the line count twice.
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ch_faturadetay WHERE FaturaId = ?"), {w.savedId()}), 1);
    }
};

VK_TEST(TestInvoiceEntryWindow)
#include "tst_InvoiceEntryWindow.moc"
