#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "finance/Invoices.h"
#include "finance/ui/InvoicePrint.h"
#include "finance/ui/TFrm_Fatura_HareketList.h"
#include "finance/ui/TFrm_Fatura_Rapor.h"
#include "frame/Catalogue.h"
#include "frame/Money.h"
#include "frame/TextHelpers.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/CustomerStore.h"
#include "reporting/ReportCatalog.h"
#include "reporting/engine/ReportPainter.h"
#include "reporting/engine/ui/ReportPreview.h"
#include "reporting/ui/ReportLauncher.h"
#include "reporting/ui/TFrm_Rpt_RaporList.h"
#include "stock/Depots.h"
#include "stock/StockStore.h"
#include "support/ModalHelper.h"
#include "support/Screenshot.h"
#include "support/TestRegistry.h"

#include "service/FaultWindowFixture.h"

namespace {

using Invoices::KeyField;

// Waits for the window to be exposed, because show() alone returns before that. False means the
// wait timed out, so callers wrap it in QVERIFY.
bool shows(QWidget *w)
{
    w->show();
    return QTest::qWaitForWindowExposed(w);
}

// Builds a line without a depot or stock card; stockLine adds those. The name is made from the
// code, so "SRV" becomes "SRV hizmeti".
Invoices::Line line(const QString &code, double price, double quantity, int vat)
{
    Invoices::Line l;
    l.code = code;
    l.name = code + QStringLiteral(" hizmeti");
    l.unit = QStringLiteral("AD");
    l.price = price;
    l.quantity = quantity;
    l.vat = vat;
    return l;
}

// Two customers, a depot and a stock card; invoices are saved through the invoice store, as the
// entry window saves them.
struct InvoiceEnv : CompanyEnv
{
    // Row ids, filled by the constructor. save() and stockLine() put them into invoices and lines
    // as references.
    int customer = 0, supplier = 0, depot = 0, card = 0;

    // The base class is constructed first, so dm() can already be used here. The depot and the
    // card are saved before any invoice, because a stock line needs the ids of both.
    InvoiceEnv()
    {
        customer = addCustomer(CustomerStore::Maintenance, QStringLiteral("C-100"), QStringLiteral("Lale Sitesi Yönetimi"));
        supplier = addCustomer(CustomerStore::Supplier, QStringLiteral("T-200"), QStringLiteral("Asansör Parça Ltd."));
        Depots::Depot d;
        d.name = QStringLiteral("Merkez Depo");
        depot = Depots::save(dm(), d);
        StockStore::Card c = StockStore::newCard(dm());
        c.code = QStringLiteral("HAL-01");
        c.name = QStringLiteral("Halat 8 mm");
        c.vat = 20;
        c.sale = {100, 110, 120};
        card = StockStore::save(dm(), c).id;
    }

    // Returns the id of the saved customer. Address and tax details are the same for both
    // customers; kind, code and title tell them apart.
    int addCustomer(int kind, const QString &code, const QString &title)
    {
        CustomerStore::Customer c;
        c.kind = kind;
        c.code = code;
        c.title = title;
        c.address = QStringLiteral("Çiçek Sok. 5");
        c.taxOffice = QStringLiteral("Kadıköy");
        c.taxNumber = QStringLiteral("1234567890");
        return CustomerStore::save(dm(), c);
    }

    // The depot and stock ids are what tie the line to the stock side: in the delete test an
    // invoice with one such line and one plain line has two detail rows but a single stock
    // movement. The price comes from the caller, not from the card's sale prices.
    Invoices::Line stockLine(double quantity, double price)
    {
        Invoices::Line l = line(QStringLiteral("HAL-01"), price, quantity, 20);
        l.name = QStringLiteral("Halat 8 mm");
        l.depotId = depot;
        l.stockId = card;
        return l;
    }

    // Saves one invoice and returns its id. A purchase goes to the supplier, any other direction
    // to the customer. The callback runs after all fields are filled and before the store is
    // called, so a test can add a discount or withholding, or override anything set here.
    int save(int direction, const QString &number, const QDate &date, const QList<Invoices::Line> &lines, bool active = true,
             const std::function<void(Invoices::Invoice &)> &more = {})
    {
        Invoices::Invoice inv;
        inv.direction = direction;
        inv.customerId = direction == Invoices::Purchase ? supplier : customer;
        inv.series = QStringLiteral("A");
        inv.number = number;
        inv.date = date;
        inv.time = QTime(10, 30);
        inv.note = QStringLiteral("Fatura ") + number;
        inv.active = active;
        inv.lines = lines;
        // An empty std::function tests as false; calling it would throw.
        if (more)
            more(inv);
        return Invoices::save(dm(), inv).id;
    }

    // A result that is no number also reads as 0, which is why the delete test first sees counts
    // above 0 before it expects 0.
    int count(const QString &sql, const QVariantList &binds = {}) { return scalar(sql, binds).toInt(); }
    // A column name cannot be bound as a parameter, so it is pasted into the SQL text; the id is
    // bound.
    double stored(const QString &column, int id)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ch_fatura WHERE FaturaId = ?").arg(column), {id}).toDouble();
    }
};

// Sorted as text, so the comparison does not depend on the grid's row order. Expected lists must
// therefore be written in text order too.
QStringList numbersOf(DataGrid *grid)
{
    QStringList numbers;
    for (int r = 0; r < grid->gridModel()->dataRowCount(); ++r)
        numbers << grid->gridModel()->value(r, QStringLiteral("FaturaNo")).toString();
    numbers.sort();
    return numbers;
}

// Stands in for the entry window: records what it was opened with and, like the real one, saves
// (a new invoice, or the remark of the opened one) and hands the saved id back.
struct EntryStandIn
{
    // Overwritten at each opening, so it holds the argument of the latest one.
    QVariantMap opened;
    std::function<int(const QVariantMap &)> saveFor;

    // The registered factory keeps a pointer to this object, so the registration must not outlive
    // it; the destructor takes it out again.
    EntryStandIn()
    {
        WindowCatalog::add(TFrm_Fatura_HareketList::EntryWindow, [this](QWidget *parent, const QVariant &argument) -> QDialog * {
            opened = argument.toMap();
            auto *w = new QDialog(parent);
            // Runs while the window is being built, so a new invoice is already stored when the
            // caller gets control back and queries again.
            w->setProperty("savedId", saveFor ? saveFor(opened) : 0);
            // Fires once an event loop runs, that is, after the caller has started the dialog.
            // With w as context the call is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, w, &QDialog::accept);
            return w;
        });
    }
    // After this the catalogue has no entry window again, which the last part of the "Değiştir"
    // test relies on.
    ~EntryStandIn() { WindowCatalog::remove(TFrm_Fatura_HareketList::EntryWindow); }
};

// Changes one column in a copy of the current settings and puts the copy in place. The value stays
// for later tests, so a test that depends on a flag must set it in both cases, on and off.
void setFlag(const QString &column, bool on)
{
    ProgramSettings s = Settings::current();
    s.row.insert(column, on ? 1 : 0);
    Settings::setCurrent(s);
}

// Takes its argument by value, so the caller's text keeps its spaces. Plain spaces are removed;
// other white space stays.
QString withoutSpaces(QString text)
{
    return text.remove(u' ');
}

} // namespace

// QtTest runs the private slots as tests and feeds a slot from the one named after it with
// "_data". Where a test opens a window, the environment is declared before it, so the window is
// destroyed first.
class TestInvoiceListWindows : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test. The Turkish catalogue is loaded here because the tests
    // compare message texts with Turkish literals.
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        DataGrid::setFirstScreenWait(-1);
        ReportLauncher::install();
    }

    // The list shows one direction; the state list picks cancelled or active invoices, the dates
    // start at the last fifteen days, and clearing the query shows every invoice of the direction.
    void listFiltersByStateAndDirection_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QStringList>("numbers");
        // The expected numbers come from the four invoices saved in the test: 1001 is from today,
        // 1002 is cancelled and three days old, 1003 is twenty days old, and 501 is the one
        // purchase.
        QTest::newRow("sales, active (as opened)") << 2 << int(Invoices::ActiveOnly) << false << QStringList{"1001"};
        QTest::newRow("sales, cancelled") << 2 << int(Invoices::CancelledOnly) << false << QStringList{"1002"};
        QTest::newRow("sales, all states") << 2 << int(Invoices::AllStates) << false << QStringList{"1001", "1002"};
        // The state of -1 is not used, as this row clicks the clear button instead of setting the
        // combo. 1003 appears in this row alone: at twenty days it lies before the opening start
        // date of fifteen days ago.
        QTest::newRow("sales, query cleared") << 2 << -1 << true << QStringList{"1001", "1002", "1003"};
        QTest::newRow("purchase, active") << 1 << int(Invoices::ActiveOnly) << false << QStringList{"501"};
        // The one purchase invoice is active, so the list must come up empty.
        QTest::newRow("purchase, cancelled") << 1 << int(Invoices::CancelledOnly) << false << QStringList{};
    }
    void listFiltersByStateAndDirection()
    {
        // Has to stand before the InvoiceEnv, whose constructor already writes to the database.
        VK_REQUIRE_DB();
        QFETCH(int, direction);
        QFETCH(int, state);
        QFETCH(bool, cleared);
        QFETCH(QStringList, numbers);
        InvoiceEnv env;
        // Taken once, so that the invoice dates and the expected start date count from the same
        // day.
        const QDate today = QDate::currentDate();
        env.save(Invoices::Sales, QStringLiteral("1001"), today, {line(QStringLiteral("SRV"), 100, 1, 20)});
        env.save(Invoices::Sales, QStringLiteral("1002"), today.addDays(-3), {line(QStringLiteral("SRV"), 50, 2, 20)}, false);
        env.save(Invoices::Sales, QStringLiteral("1003"), today.addDays(-20), {line(QStringLiteral("SRV"), 70, 1, 20)});
        env.save(Invoices::Purchase, QStringLiteral("501"), today.addDays(-1), {line(QStringLiteral("PRC"), 40, 3, 20)});

        TFrm_Fatura_HareketList w(direction);
        QVERIFY(shows(&w));
        QCOMPARE(w.lblBaslik->text(), Invoices::entryTitle(direction));
        // Checked before the combo is touched. In the "active" rows setCurrentIndex then changes
        // nothing and sends no signal, so those rows test the query the window makes on opening;
        // the other states test that a change of the combo queries at once, without a further
        // click.
        QCOMPARE(w.cmbFaturaDurum->currentIndex(), int(Invoices::ActiveOnly));
        QCOMPARE(w.dtTarih1->value(), today.addDays(-15));
        if (cleared)
            w.btnSorguTemizle->click();
        else
            w.cmbFaturaDurum->setCurrentIndex(state);
        QCOMPARE(numbersOf(w.grdList), numbers);
        // The numbers alone would not show a wrong direction stored in a row, so each row's own
        // direction is compared too. With an empty list the loop does nothing.
        for (int r = 0; r < w.grdList->gridModel()->dataRowCount(); ++r)
            QCOMPARE(w.grdList->gridModel()->value(r, QStringLiteral("IslemTipi")).toInt(), direction);
    }

    // "Sil" asks first and then removes the invoice with its lines, its ledger movement and its
    // stock movements; an invoice sent electronically stays; an empty list says so.
    void listDeleteTakesLedgerAndStockMovements()
    {
        VK_REQUIRE_DB();
        InvoiceEnv env;
        // One stock line and one service line: two detail rows, one ledger movement and one stock
        // movement to follow through the deletion.
        const int id = env.save(Invoices::Sales, QStringLiteral("2001"), QDate::currentDate(),
                                {env.stockLine(3, 100), line(QStringLiteral("SRV"), 250, 1, 20)});
        // The ledger and the stock movements point back to the invoice by KayitId. KayitTipi has
        // to be part of the condition, since the id alone does not say what kind of record it
        // belongs to.
        const QString ledger = QStringLiteral("SELECT COUNT(*) FROM ch_carihareket WHERE KayitTipi = 1 AND KayitId = ?");
        const QString movements = QStringLiteral("SELECT COUNT(*) FROM dp_shareket WHERE KayitTipi = 12 AND KayitId = ?");
        const QString lines = QStringLiteral("SELECT COUNT(*) FROM ch_faturadetay WHERE FaturaId = ?");
        QCOMPARE(env.count(ledger, {id}), 1);
        QCOMPARE(env.count(movements, {id}), 1);

        TFrm_Fatura_HareketList w(Invoices::Sales);
        QVERIFY(shows(&w));
        // "Sil" acts on the current row, so the only invoice must be current without being
        // selected by hand.
        QCOMPARE(w.grdList->currentValue(KeyField).toInt(), id);

        // "Hayır" keeps everything.
        env.dialogs.answer(Dialogs::No);
        w.btnSil->click();
        QCOMPARE(env.dialogs.texts(), QStringList{Invoices::DeleteQuestion});
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ch_fatura")), 1);

        // Sent electronically: refused, nothing goes.
        env.exec(QStringLiteral("UPDATE ch_fatura SET eFaturaDurumu = 1 WHERE FaturaId = ?"), {id});
        // The recorded texts pile up from click to click, and the comparisons expect the exact
        // list, so they are cleared before each new step.
        env.dialogs.clear();
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        // The question comes first and the refusal follows the "Yes". The flag was set by SQL
        // after the grid had loaded, so the refusal has to rest on the stored row and not on the
        // grid's copy.
        QCOMPARE(env.dialogs.texts(), (QStringList{Invoices::DeleteQuestion, Invoices::LockedText}));
        QCOMPARE(env.count(lines, {id}), 2);
        QCOMPARE(env.count(ledger, {id}), 1);

        // Takes the flag back, so that the same invoice can now be deleted and its counts fall
        // from the values seen above to 0.
        env.exec(QStringLiteral("UPDATE ch_fatura SET eFaturaDurumu = 0 WHERE FaturaId = ?"), {id});
        env.dialogs.clear();
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(env.dialogs.texts(), QStringList{Invoices::DeleteQuestion});
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ch_fatura WHERE FaturaId = ?"), {id}), 0);
        QCOMPARE(env.count(lines, {id}), 0);
        QCOMPARE(env.count(ledger, {id}), 0);
        QCOMPARE(env.count(movements, {id}), 0);
        // Nothing here asks for a new query, so the window must have made one itself after the
        // deletion.
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 0);

        env.dialogs.clear();
        // With no current invoice the click must stop before the question, which is why one text
        // is expected and no answer is prepared.
        w.btnSil->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Silinecek Kayıt bulunamadı!")});
    }

    // "Ekle" and "Değiştir" open the entry window with the direction and the invoice, then query
    // again and stand on the invoice saved there; without an entry window the user is told.
    void listOpensEntryAndStandsOnSavedInvoice()
    {
        VK_REQUIRE_DB();
        InvoiceEnv env;
        const QDate today = QDate::currentDate();
        const int first = env.save(Invoices::Purchase, QStringLiteral("601"), today, {line(QStringLiteral("PRC"), 10, 1, 20)});
        const int second = env.save(Invoices::Purchase, QStringLiteral("602"), today, {line(QStringLiteral("PRC"), 20, 1, 20)});
        TFrm_Fatura_HareketList w(Invoices::Purchase);
        QVERIFY(shows(&w));
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 2);
        int added = 0;
        {
            // Lives in its own block: at the closing brace the entry window is gone from the
            // catalogue, and the "Değiştir" click below meets that case.
            EntryStandIn entry;
            entry.saveFor = [&](const QVariantMap &opened) {
                // An id above 0 means an existing invoice was opened; it is handed back and
                // nothing is saved. An id of 0 means "Ekle", and 603 is stored.
                if (opened.value(KeyField).toInt() > 0)
                    return opened.value(KeyField).toInt();
                added = env.save(Invoices::Purchase, QStringLiteral("603"), today, {line(QStringLiteral("PRC"), 30, 1, 20)});
                return added;
            };
            w.btnEkle->click();
            QCOMPARE(entry.opened.value(QStringLiteral("IslemTipi")).toInt(), int(Invoices::Purchase));
            // No invoice is passed when adding. A key absent from the map would read as 0 as well.
            QCOMPARE(entry.opened.value(KeyField).toInt(), 0);
            QVERIFY(added > 0);
            QCOMPARE(w.grdList->gridModel()->dataRowCount(), 3);
            // The list has to move to the new invoice and not stay on the row it stood on before
            // the click.
            QCOMPARE(w.grdList->currentValue(KeyField).toInt(), added);

            w.grdList->selectWhere(KeyField, first);
            // Sent by hand in place of a double click on the selected row; it has to lead to the
            // same entry window as "Değiştir".
            emit w.grdList->rowActivated(w.grdList->currentRowIndex());
            QCOMPARE(entry.opened.value(KeyField).toInt(), first);
            // The list knows invoices but not lines, so the line key is 0 here; the report passes
            // a real one.
            QCOMPARE(entry.opened.value(Invoices::LineKeyField).toInt(), 0);
            QCOMPARE(w.grdList->currentValue(KeyField).toInt(), first);
        }
        env.dialogs.clear();
        w.grdList->selectWhere(KeyField, second);
        w.btnDegistir->click();
        QCOMPARE(env.dialogs.texts(), QStringList{WindowCatalog::notInstalledText()});
        saveScreenshot(&w, QStringLiteral("finance-invoice-list"));
    }

    // The sums under the report's grid and in its footer are the stored totals of the rows shown,
    // to the kuruş, for every choice of direction and state.
    void reportSumsAreTheStoredTotals_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("rows");
        // Four invoices are saved: two active sales, one cancelled sale and one purchase.
        // Direction 0 stands for both directions, which gives 4, 3, 2 and 1 rows.
        QTest::newRow("everything (as opened)") << 0 << int(Invoices::AllStates) << 4;
        QTest::newRow("sales") << 2 << int(Invoices::AllStates) << 3;
        QTest::newRow("active sales") << 2 << int(Invoices::ActiveOnly) << 2;
        QTest::newRow("purchase") << 1 << int(Invoices::AllStates) << 1;
    }
    void reportSumsAreTheStoredTotals()
    {
        VK_REQUIRE_DB();
        QFETCH(int, direction);
        QFETCH(int, state);
        QFETCH(int, rows);
        InvoiceEnv env;
        const QDate today = QDate::currentDate();
        // Amounts with thirds and odd kuruş, three VAT groups, a discount spread over them and
        // withholding, so that a sum of unrounded figures would show.
        env.save(Invoices::Sales, QStringLiteral("3001"), today,
                 {line(QStringLiteral("A"), 33.335, 3, 20), line(QStringLiteral("B"), 10.005, 7, 10), line(QStringLiteral("C"), 99.99, 1, 1)},
                 true, [](Invoices::Invoice &inv) {
                     // Before rounding the three lines make 100.005 + 70.035 + 99.99 = 270.03, so
                     // a discount of 12.34 does not split into whole kuruş over the VAT groups.
                     inv.discountAmount = 12.34;
                     inv.withholding = true;
                     inv.ratioNumerator = 5;
                     inv.ratioDenominator = 10;
                 });
        // 3 × 0.335 is 1.005, exactly half a kuruş over, and the percentage discount then works on
        // that small amount.
        env.save(Invoices::Sales, QStringLiteral("3002"), today, {line(QStringLiteral("D"), 0.335, 3, 20)}, true,
                 [](Invoices::Invoice &inv) { inv.discountPercent = 7; });
        // Cancelled and much larger than the rest, so a state filter that let it through would
        // shift the sums plainly.
        env.save(Invoices::Sales, QStringLiteral("3003"), today, {line(QStringLiteral("E"), 1000, 1, 20)}, false);
        env.save(Invoices::Purchase, QStringLiteral("701"), today, {line(QStringLiteral("F"), 45.555, 2, 10)});

        TFrm_Fatura_Rapor w;
        QVERIFY(shows(&w));
        QCOMPARE(w.cmbFaturaDurum->currentIndex(), int(Invoices::AllStates));
        // The combo's index is used as the direction itself: 0 for both, 1 for purchase, 2 for
        // sales.
        w.cmbIslemTipi->setCurrentIndex(direction);
        w.cmbFaturaDurum->setCurrentIndex(state);
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), rows);

        // A value of 0 switches its condition off. Otherwise the state is one higher than the
        // stored FaturaDurum, so state 2 looks for 1. The placeholders are positional, hence each
        // value is bound twice and in this order.
        const QString where = QStringLiteral(" FROM ch_fatura WHERE (? = 0 OR IslemTipi = ?) AND (? = 0 OR FaturaDurum = ? - 1)");
        const QVariantList binds{direction, direction, state, state};
        // Rounds each invoice before adding, as the expected sum is one of whole kuruş. Three rows
        // of 0.004 give 0.00 this way, while rounding their sum of 0.012 would give 0.01.
        const auto storedSum = [&](const QString &expression) {
            return env.scalar(QStringLiteral("SELECT SUM(ROUND(%1, 2))").arg(expression) + where, binds).toDouble();
        };
        // Read after both combos are set, so these are the totals of the last query.
        const TFrm_Fatura_Rapor::Totals &t = w.totals();
        const double grand = storedSum(QStringLiteral("GenelToplam"));
        QVERIFY2(Money::sameKurus(t.amount, storedSum(QStringLiteral("FaturaTutar"))), qPrintable(QString::number(t.amount)));
        QVERIFY(Money::sameKurus(t.discount, storedSum(QStringLiteral("IndirimTutar"))));
        // The subtotal has no column of its own in this check; it is the amount less the discount,
        // rounded per invoice like the others.
        QVERIFY(Money::sameKurus(t.subTotal, storedSum(QStringLiteral("FaturaTutar - IndirimTutar"))));
        QVERIFY(Money::sameKurus(t.vat, storedSum(QStringLiteral("KdvTutar1 + KdvTutar2 + KdvTutar3"))));
        QVERIFY(Money::sameKurus(t.withheld, storedSum(QStringLiteral("KdvTevkifat"))));
        QVERIFY2(Money::sameKurus(t.grandTotal, grand), qPrintable(QString::number(t.grandTotal)));
        // The same stored figure is compared three times: in the totals, in the text box here and
        // in the grid's footer below.
        QCOMPARE(w.txtGenelToplam->text(), Money::format(grand));
        // footerText takes a column's position, so that is looked up by field name. It stays -1 if
        // the field is missing, and the check after the loop stops the test before it is used as
        // an index.
        int grandColumn = -1;
        const QList<GridColumn> &columns = w.grdList->gridModel()->columns();
        for (int c = 0; c < columns.size(); ++c)
            if (columns.at(c).field == QLatin1String("GenelToplam"))
                grandColumn = c;
        QVERIFY(grandColumn >= 0);
        QCOMPARE(w.grdList->footerText(grandColumn), Money::format(grand));
    }

    // The lines grid shows the lines of the invoice the report stands on; a double click on a line
    // opens the entry window on that line and the report comes back to the invoice.
    void reportLinesFollowTheCurrentInvoice()
    {
        VK_REQUIRE_DB();
        InvoiceEnv env;
        const QDate today = QDate::currentDate();
        const int two = env.save(Invoices::Sales, QStringLiteral("4001"), today,
                                 {line(QStringLiteral("A"), 10, 1, 20), line(QStringLiteral("B"), 20, 2, 10)});
        const int three = env.save(Invoices::Purchase, QStringLiteral("801"), today,
                                   {line(QStringLiteral("C"), 5, 1, 20), line(QStringLiteral("D"), 6, 1, 20), env.stockLine(2, 7)});
        // Done before the report opens, so its first query already reads the electronic number.
        env.exec(QStringLiteral("UPDATE ch_fatura SET EFaturaSeri = 'VKR', EFaturaNo = 123 WHERE FaturaId = ?"), {two});
        TFrm_Fatura_Rapor w;
        QVERIFY(shows(&w));
        // Reads the lines grid anew at each call and does not sort, so the order of the lines is
        // checked along with their codes.
        const auto codes = [&w] {
            QStringList list;
            for (int r = 0; r < w.grdDetay->gridModel()->dataRowCount(); ++r)
                list << w.grdDetay->gridModel()->value(r, QStringLiteral("StokKodu")).toString();
            return list;
        };
        // The two invoices are selected one after the other, so at least one selection really
        // changes the current row, whichever the report opened on.
        QVERIFY(w.grdList->selectWhere(KeyField, three));
        QCOMPARE(codes(), (QStringList{"C", "D", "HAL-01"}));
        QVERIFY(w.grdList->selectWhere(KeyField, two));
        QCOMPARE(codes(), (QStringList{"A", "B"}));
        // A sent invoice shows its electronic series and number.
        QCOMPARE(w.grdList->currentValue(QStringLiteral("ShownSeri")).toString(), QStringLiteral("VKR"));
        // The stored 123 is filled up to nine digits and put behind the year, so in 2024 it would
        // read 2024000000123.
        QCOMPARE(w.grdList->currentValue(QStringLiteral("ShownNo")).toString(),
                 QString::number(today.year()) + QStringLiteral("000000123"));

        EntryStandIn entry;
        // Hands back the opened invoice without saving anything, so the report has an id to return
        // to.
        entry.saveFor = [](const QVariantMap &opened) { return opened.value(KeyField).toInt(); };
        // Rows count from 0, so row 1 is line "B". Taking the second line shows that the clicked
        // line is passed on and not simply the first.
        const int lineB = w.grdDetay->gridModel()->value(1, Invoices::LineKeyField).toInt();
        QVERIFY(w.grdDetay->selectWhere(Invoices::LineKeyField, lineB));
        emit w.grdDetay->rowActivated(w.grdDetay->currentRowIndex());
        // The report passes -1 where the list passes its direction; the invoice is found by its id
        // alone.
        QCOMPARE(entry.opened.value(QStringLiteral("IslemTipi")).toInt(), -1);
        QCOMPARE(entry.opened.value(KeyField).toInt(), two);
        QCOMPARE(entry.opened.value(Invoices::LineKeyField).toInt(), lineB);
        QCOMPARE(w.grdList->currentValue(KeyField).toInt(), two);
        QCOMPARE(codes(), (QStringList{"A", "B"}));
        saveScreenshot(&w, QStringLiteral("finance-invoice-report"));

        // "Raporlar": the invoices shown and their lines, linked by the invoice.
        QStringList sets;
        // Collects the invoice id of each detail row while the report list is open, to be compared
        // after it has closed.
        QList<int> lineInvoices;
        QString master;
        // Set up before the click, because the callback runs during it. The callback must also
        // close the window, or the click would not come back.
        whenShown<TFrm_Rpt_RaporList>([&](TFrm_Rpt_RaporList *r) {
            for (const Report::DataSet &s : r->dataSets().all())
                sets << s.name();
            // If the set is missing, master and lineInvoices stay empty and the comparisons below
            // fail without a null pointer being used.
            if (const Report::DataSet *d = r->dataSets().find(QStringLiteral("FDetay"))) {
                master = d->masterSet();
                for (int i = 0; i < d->rowCount(); ++i)
                    lineInvoices << d->value(i, KeyField).toInt();
            }
            r->reject();
        });
        w.btnRaporlar->click();
        QCOMPARE(sets, (QStringList{"Fatura", "FDetay"}));
        QCOMPARE(master, QStringLiteral("Fatura"));
        // The order of the detail rows is not under test. The expected list relies on the sales
        // invoice having the lower id, as it was saved first; it has two lines and the purchase
        // three.
        std::sort(lineInvoices.begin(), lineInvoices.end());
        QCOMPARE(lineInvoices, (QList<int>{two, two, three, three, three}));
    }

    // "Tekrar Yazdır" prints only an invoice that was sent electronically; "Fatura Sil" deletes as
    // the list does.
    void reportReprintAndDelete()
    {
        VK_REQUIRE_DB();
        InvoiceEnv env;
        const int id = env.save(Invoices::Sales, QStringLiteral("5001"), QDate::currentDate(), {line(QStringLiteral("A"), 10, 1, 20)});
        TFrm_Fatura_Rapor w;
        QVERIFY(shows(&w));
        // The invoice has not been sent yet, so the click must end in the message; no watcher for
        // a preview is set.
        w.btnTekrarYazdir->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("eFatura Tusunu Kullaniniz")});

        env.exec(QStringLiteral("UPDATE ch_fatura SET eFaturaDurumu = 1 WHERE FaturaId = ?"), {id});
        // The flag was changed by SQL behind the window's back, so the report queries again before
        // the button is tried.
        w.search(id);
        env.dialogs.clear();
        // Stays 0 if no preview opens, so the later comparison with 1 proves both that it opened
        // and that it has one page.
        int pages = 0;
        whenShown<ReportPreview>([&](ReportPreview *p) {
            pages = p->pageCount();
            p->reject();
        });
        w.btnTekrarYazdir->click();
        QCOMPARE(env.dialogs.texts(), QStringList{});
        QCOMPARE(pages, 1);

        env.exec(QStringLiteral("UPDATE ch_fatura SET eFaturaDurumu = 0 WHERE FaturaId = ?"), {id});
        // No clear is needed before this step, as the recorded texts were just found empty.
        env.dialogs.answer(Dialogs::Yes);
        w.btnFaturaSil->click();
        QCOMPARE(env.dialogs.texts(), QStringList{Invoices::DeleteQuestion});
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ch_fatura")), 0);
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 0);
        // With the last invoice gone there is no current row, and the lines of the deleted one
        // must not stay on show.
        QCOMPARE(w.grdDetay->gridModel()->dataRowCount(), 0);
        // QCOMPARE allows no tolerance against 0.0, so the total has to be exactly zero after the
        // query.
        QCOMPARE(w.totals().grandTotal, 0.0);
        env.dialogs.clear();
        w.btnTekrarYazdir->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Yazdırılacak kayıt bulunamasdı!")});
    }

    // The printed form of an invoice with three VAT rates, a discount and withholding states the
    // stored grand total, in figures and in words.
    void printedInvoiceStatesTheStoredTotal()
    {
        VK_REQUIRE_DB();
        InvoiceEnv env;
        // Four lines in three VAT groups, as the stock line shares the 20 percent rate with "A".
        // Products such as 3 × 333.333 = 999.999 and 1.5 × 99.99 = 149.985 do not end on whole
        // kuruş.
        const int id = env.save(Invoices::Sales, QStringLiteral("6001"), QDate::currentDate(),
                                {line(QStringLiteral("A"), 1234.565, 1, 20), line(QStringLiteral("B"), 333.333, 3, 10),
                                 line(QStringLiteral("C"), 77.77, 2, 1), env.stockLine(1.5, 99.99)},
                                true, [](Invoices::Invoice &inv) {
                                    inv.discountAmount = 100.01;
                                    inv.withholding = true;
                                    inv.ratioNumerator = 7;
                                    inv.ratioDenominator = 10;
                                });
        const double stored = env.stored(QStringLiteral("GenelToplam"), id);
        // These three checks make sure that the third VAT group, the withholding and the discount
        // really were stored; without them the totals could agree on a much simpler invoice.
        QVERIFY(env.stored(QStringLiteral("KdvTutar3"), id) > 0);
        QVERIFY(env.stored(QStringLiteral("KdvTevkifat"), id) > 0);
        QVERIFY(env.stored(QStringLiteral("IndirimTutar"), id) > 0);

        const Report::DataSets data = InvoicePrint::dataSets(env.dm(), id);
        const Report::DataSet *header = data.find(QStringLiteral("FaturaSabit"));
        // The pointer is tested first, so a missing set fails the check without being read.
        QVERIFY(header && header->rowCount() == 1);
        QVERIFY(Money::sameKurus(header->value(0, QStringLiteral("GenelToplam")).toDouble(), stored));
        const QString words = header->value(0, QStringLiteral("YaziIleTutar")).toString();
        // Compared without spaces, so the wording counts and the spacing between the words does
        // not.
        QCOMPARE(withoutSpaces(words), withoutSpaces(TextHelpers::amountInWords(stored, QStringLiteral(" TL"), QStringLiteral(" KR"))));
        QCOMPARE(data.find(QStringLiteral("FaturaDetay"))->rowCount(), 4);

        const Report::RenderedDocument doc = InvoicePrint::render(env.dm(), id);
        // The checks below read the first page alone, so the whole form has to fit on it.
        QCOMPARE(doc.pages.size(), 1);
        const QStringList texts = doc.pages.first().texts();
        // contains() matches a whole text item, not a part of one, so the total must stand on the
        // form as an item of its own. On failure all texts of the page are listed.
        QVERIFY2(texts.contains(Money::format(stored)), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("Yalnız: ") + words), qPrintable(texts.join(u'|')));
        // The form it printed on is the type's first, added as "Fatura".
        const QList<ReportCatalog::Entry> forms = ReportCatalog::list(env.dm(), Invoices::PrintReportType);
        QCOMPARE(forms.size(), 1);
        QCOMPARE(forms.first().name, QStringLiteral("Fatura"));

        // Removes the folder with the PDF at the end of the test. The file object is declared
        // later and so is closed before that.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fatura.pdf"));
        QString error;
        QVERIFY2(InvoicePrint::toPdf(env.dm(), id, pdf, &error), qPrintable(error));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file begins with "%PDF", which tells a written document from an empty or foreign
        // file.
        QVERIFY(file.read(5).startsWith("%PDF"));

        // The picture of the form is an extra for people to look at: without the variable nothing
        // is written and the test's result is the same.
        const QString shots = qEnvironmentVariable("VINKORAL_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            Report::pageImage(doc.pages.first(), 110).save(shots + QStringLiteral("/finance-invoice-form.png"));
        }
    }

    // Without a choice the invoice opens in the preview on its default form; the choose flag or
    // the setting "CokluFatura" opens the form list of the type over the invoice instead.
    void printChoosesTheFormWhenAsked_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<bool>("several");
        QTest::addColumn<bool>("list");
        // Either flag alone is enough to bring up the form list; with both off the preview opens.
        QTest::newRow("default form") << false << false << false;
        QTest::newRow("choose") << true << false << true;
        QTest::newRow("CokluFatura") << false << true << true;
    }
    void printChoosesTheFormWhenAsked()
    {
        VK_REQUIRE_DB();
        QFETCH(bool, choose);
        QFETCH(bool, several);
        QFETCH(bool, list);
        InvoiceEnv env;
        const int id = env.save(Invoices::Sales, QStringLiteral("7001"), QDate::currentDate(), {line(QStringLiteral("A"), 10, 1, 20)});
        // Set in every row, also to false, so that a row does not depend on the setting left by
        // the one before. It must come before print().
        setFlag(QStringLiteral("CokluFatura"), several);
        bool previewed = false;
        // Stays 0 when the form list does not open, which is the value expected in the preview
        // case.
        int listType = 0;
        QStringList sets;
        // Only the window expected is waited for: a watcher left waiting would act in a later case.
        if (list)
            whenShown<TFrm_Rpt_RaporList>([&](TFrm_Rpt_RaporList *r) {
                listType = r->reportType();
                for (const Report::DataSet &s : r->dataSets().all())
                    sets << s.name();
                r->reject();
            });
        else
            whenShown<ReportPreview>([&](ReportPreview *p) {
                previewed = true;
                p->reject();
            });
        InvoicePrint::print(nullptr, id, false, choose);
        QCOMPARE(previewed, !list);
        QCOMPARE(listType, list ? Invoices::PrintReportType : 0);
        if (list)
            QCOMPARE(sets, (QStringList{"FaturaSabit", "FaturaDetay"}));

        // An invoice that is gone prints nothing.
        InvoicePrint::print(nullptr, id + 100, false, choose);
        // The environment holds a single invoice, so id + 100 does not exist. One text in all also
        // shows that the first print() raised no message, and that the missing invoice is reported
        // whether or not a form was to be chosen.
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Yazdırılacak kayıt bulunamadı!")});
    }
};

VK_TEST(TestInvoiceListWindows)
#include "tst_InvoiceListWindows.moc"
