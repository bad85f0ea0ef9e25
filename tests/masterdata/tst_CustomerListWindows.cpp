/*
 * Drives the customer list, bulk update, search and phone-book windows against a real test
 * database and compares what they show, ask and store. Each test installs a fixture, logs in, adds
 * customers through CustomerStore, then presses the window's own controls and reads the result
 * back with plain SQL. ScriptedDialogs records the messages and supplies the answers, so an answer
 * must be queued before the action that asks. The e-invoice tests also redirect the session's web
 * connection to a fake gateway for as long as a guard lives.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

#include <functional>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/IdentityNumbers.h"
#include "frame/IniFile.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/TFrm_Cari_Arama.h"
#include "masterdata/ui/TFrm_Cari_EditToplu.h"
#include "masterdata/ui/TFrm_Cari_List.h"
#include "masterdata/ui/TFrm_Cari_Rehber_Edit.h"
#include "masterdata/ui/TFrm_Cari_Rehber_List.h"
#include "support/FakeGateway.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {
using Tweak = std::function<void(CustomerStore::Customer &)>;

// Saves a card with currency 1 and returns the value of CustomerStore::save, which the tests use
// as the customer's id. The tweak runs after the defaults are set, so it can override any of them,
// as the phone-book test does with currency 2.
int addCustomer(TDataModul &dm, int kind, const QString &code, const QString &title, const Tweak &tweak = {})
{
    CustomerStore::Customer c;
    c.kind = kind;
    c.code = code;
    c.title = title;
    c.currencyId = 1;
    // A std::function without a target tests false, and calling one throws, so the default
    // argument has to be skipped here.
    if (tweak)
        tweak(c);
    return CustomerStore::save(dm, c);
}

// A site row of a customer: in force (DurumBakim 1) or terminated.
void addSite(TDataModul &dm, int customerId, bool inForce)
{
    // Sites go in by plain SQL, so a customer can be given any mix of states, including one in
    // force and one terminated.
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO tesis (CariId, TesisAdi, DurumBakim) VALUES (?, 'Blok', ?)"));
    q.addBind(customerId).addBind(inForce ? 1 : 0).exec();
}

// Gives the customer one debit of 100 dated today. The delete test uses it as the record that
// makes a customer count as used.
void addLedgerRow(TDataModul &dm, int customerId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO ch_carihareket (CariId, Tarih, KayitTipi, Borc) VALUES (?, CURDATE(), 1, 100)"));
    q.addBind(customerId).exec();
}

// Meant for COUNT queries and other whole numbers. A null reads as 0, so this helper alone can't
// tell a null from a real zero.
int scalarInt(TDataModul &dm, const QString &sql)
{
    return dm.newCompanyQuery().exec(sql).scalar().toInt();
}

// Reads one field straight from the table, past the windows and their grids, so a comparison
// proves what was stored. The column name is pasted into the statement because SQL placeholders
// can't stand for identifiers; callers pass fixed names.
QVariant column(TDataModul &dm, int id, const QString &name)
{
    return dm.newCompanyQuery().exec(QStringLiteral("SELECT %1 FROM cari WHERE CariId = %2").arg(name).arg(id)).scalar();
}

// Every column of the cards except those named, as text, per id.
QMap<int, QStringList> cardsExcept(TDataModul &dm, const QList<int> &ids, const QStringList &skip)
{
    // Keyed by id, so two snapshots compare equal whatever order the ids were given in.
    QMap<int, QStringList> cards;
    for (int id : ids) {
        Query q = dm.newCompanyQuery();
        q.exec(QStringLiteral("SELECT * FROM cari WHERE CariId = %1").arg(id));
        // A customer that no longer exists gets no entry, so a card deleted between two snapshots
        // makes the maps differ.
        if (!q.next())
            continue;
        // Field names come from the result of SELECT *, so a column added to the table later is
        // compared without a change here. Each value is kept as "name=value", which lets a failed
        // comparison be traced to its column. Null and empty text look alike in this form.
        const QSqlRecord r = q.raw().record();
        QStringList values;
        for (int i = 0; i < r.count(); ++i)
            if (!skip.contains(r.fieldName(i)))
                values << r.fieldName(i) + u'=' + q.value(i).toString();
        cards.insert(id, values);
    }
    return cards;
}

// Collects the CariKod of the grid's data rows. The codes are sorted, so the tests check which
// customers are listed and not the order the grid shows them in.
QStringList shownCodes(DataGrid *grid)
{
    QStringList codes;
    for (int r = 0; r < grid->gridModel()->dataRowCount(); ++r)
        codes << grid->gridModel()->value(r, QStringLiteral("CariKod")).toString();
    codes.sort();
    return codes;
}

// A tax number whose check digit holds, from nine digits.
QString taxNumber(const QString &nine)
{
    // The tenth digit is found by trial: "123456789" is tried as 1234567890, then 1234567891, up
    // to 1234567899, and the first number the validator accepts is returned. This keeps the check
    // digit rule in IdentityNumbers alone.
    for (int d = 0; d <= 9; ++d)
        if (IdentityNumbers::isValidTaxNumber(nine + QString::number(d)))
            return nine + QString::number(d);
    // Empty means no digit was accepted; the caller checks for this before using the number.
    return QString();
}

// The company's web gateway is the fake one while the guard lives.
auto pointAt(const FakeGateway &fake)
{
    // Only host and port are replaced, and the other connection settings stay as they are, so call
    // this after the login. The old connection is captured by value because the guard outlives
    // this function. The caller must keep the returned guard in a named variable: a discarded one
    // would restore the connection at once.
    const Session::Connection before = Session::connection();
    Session::Connection c = before;
    c.host = QStringLiteral("127.0.0.1");
    c.webPortText = fake.port();
    Session::setConnection(c);
    return qScopeGuard([before] { Session::setConnection(before); });
}
} // namespace

// QtTest runs a slot once for each row of the slot with the same name plus "_data", and the setup
// inside it is repeated for every row. The test slots share the catalogue loaded in initTestCase
// but make their own fixture, dialogs and customers.
class TestCustomerListWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QtTest calls this once before the first test. The tests compare window titles and
        // messages with Turkish texts, so the Turkish catalogue has to be loaded before any window
        // is built. Its folder comes from the VINKORAL_SOURCE_DIR environment variable.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // "Tesis Durumu" lists customers by their sites' contracts; "Tesis Olmayanlar" exactly those
    // without any site row. The choice is remembered on the workstation for the next opening.
    void siteStateFiltersAndIsRemembered()
    {
        VK_REQUIRE_DB();
        // Declared first and therefore destroyed last, after the windows and dialogs below it. The
        // order matters because dm is only a reference obtained from the fixture.
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("A"), QStringLiteral("Sitesiz Apt."));
        addSite(dm, addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("B"), QStringLiteral("Devam Eden")), true);
        addSite(dm, addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("C"), QStringLiteral("Biten")), false);
        // D has one site in force and one terminated, so it must appear under both states.
        const int both = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("D"), QStringLiteral("Karışık"));
        addSite(dm, both, true);
        addSite(dm, both, false);
        // A supplier without sites must stay out of every result, including the one for customers
        // without a site: this list shows maintenance customers.
        addCustomer(dm, CustomerStore::Supplier, QStringLiteral("E"), QStringLiteral("Tedarikçi Sitesiz"));

        {
            // The inner block destroys the first window before the settings are read and the
            // second window is opened.
            TFrm_Cari_List w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.windowTitle().startsWith(QStringLiteral("Müşteri Listesi")));
            // Indexed by the combo's position: 0 shows everyone, 1 a site in force, 2 a terminated
            // site, 3 no site row. The order here must follow the order of the combo's items.
            const QList<QStringList> expected{{"A", "B", "C", "D"}, {"B", "D"}, {"C", "D"}, {"A"}};
            for (int state = 0; state < expected.size(); ++state) {
                w.cmbTesisDurum->setCurrentIndex(state);
                QCOMPARE(shownCodes(w.grdList), expected[state]);
            }
            // The loop ended on state 3, where only A is left, so the footer counts the filtered
            // rows and not the four maintenance customers.
            QCOMPARE(w.grdList->footerText(3), QStringLiteral("Toplam Cari : 1"));
            w.cmbTesisDurum->setCurrentIndex(0);
            saveScreenshot(&w, QStringLiteral("cari_list"));
            // The screenshot needed the full list, so the choice is put back to 3, the value
            // expected in the settings file and in the next window.
            w.cmbTesisDurum->setCurrentIndex(3);
            w.close();
        }
        IniFile ini;
        QVERIFY(ini.load(TFrm_Cari_List::settingsFile()));
        QCOMPARE(ini.intValue(QStringLiteral("Liste"), QStringLiteral("TesisDurum")), 3);

        TFrm_Cari_List again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.cmbTesisDurum->currentIndex(), 3);
        // Checks the rows as well as the combo, since a restored index that was not applied to the
        // list would still pass the line above.
        QCOMPARE(shownCodes(again.grdList), QStringList{QStringLiteral("A")});
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The notes box shows the focused customer's notes; a changed note is written by its button,
    // when another row is focused or when the window closes, and the grid keeps the written text.
    void notesFollowTheFocusedRow()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        const int a = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("A"), QStringLiteral("Bir"),
                                  [](CustomerStore::Customer &c) { c.notes = QStringLiteral("eski not"); });
        const int b = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("B"), QStringLiteral("İki"));
        TFrm_Cari_List w;
        w.show();
        // Focusing a row is what loads its note into the box. The save button stays disabled until
        // the text differs from what was loaded.
        QVERIFY(w.grdList->selectWhere(CustomerStore::KeyField, a));
        QCOMPARE(w.memNotlar->toPlainText(), QStringLiteral("eski not"));
        QVERIFY(!w.btnNotKaydet->isEnabled());

        w.memNotlar->setPlainText(QStringLiteral("kapı şifresi 1234"));
        QVERIFY(w.btnNotKaydet->isEnabled());
        QVERIFY(w.grdList->selectWhere(CustomerStore::KeyField, b)); // leaving the row writes its note
        QCOMPARE(column(dm, a, QStringLiteral("Notlar")).toString(), QStringLiteral("kapı şifresi 1234"));
        // B was saved without notes, so the box must be emptied and not keep the text just written
        // for A.
        QCOMPARE(w.memNotlar->toPlainText(), QString());

        w.memNotlar->setPlainText(QStringLiteral("yeni not"));
        w.btnNotKaydet->click();
        QCOMPARE(column(dm, b, QStringLiteral("Notlar")).toString(), QStringLiteral("yeni not"));
        // After the button has saved, nothing is pending, so the move to A below has no note left
        // to write.
        QVERIFY(!w.btnNotKaydet->isEnabled());
        QVERIFY(w.grdList->selectWhere(CustomerStore::KeyField, a));
        // A was listed with "eski not". Seeing the later text here shows that the automatic save
        // on leaving the row also reached what the list displays.
        QCOMPARE(w.memNotlar->toPlainText(), QStringLiteral("kapı şifresi 1234"));
        w.memNotlar->setPlainText(QStringLiteral("son not"));
        w.close(); // closing writes it too
        QCOMPARE(column(dm, a, QStringLiteral("Notlar")).toString(), QStringLiteral("son not"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Only a plain-text reply of the gateway marks a customer; customers already marked and
    // those without a number are not asked about.
    void eInvoiceCheckMarksPlainReplies_data()
    {
        // "reply" is the body the gateway sends, "page" chooses whether it goes out through
        // answerPage or answer, and "registered" is the expected mark. The gateway error is sent
        // the same way as KAYITLI, so it can only be told apart by its text.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("page");
        QTest::addColumn<bool>("registered");
        QTest::newRow("gateway error") << QByteArray("!!!Hata:x") << false << false;
        QTest::newRow("error page") << QByteArray("<html><body>Internal Server Error</body></html>") << true << false;
        QTest::newRow("empty reply") << QByteArray() << false << false;
        QTest::newRow("registered") << QByteArray("KAYITLI") << false << true;
    }
    void eInvoiceCheckMarksPlainReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, page);
        QFETCH(bool, registered);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        FakeGateway fake;
        const auto restore = pointAt(fake);
        // The spaces are deliberate: the request checked below carries 1234567890, so the number
        // has to be stripped of them before it is sent.
        const int asked = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("A"), QStringLiteral("Sorulan"),
                                      [](CustomerStore::Customer &c) { c.taxNumber = QStringLiteral("123 456 7890"); });
        // The digits sit in the national id and the tax number stays empty. If the check used the
        // national id, a second request would appear in fake.targets.
        const int noNumber = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("B"), QStringLiteral("Numarasız"),
                                         [](CustomerStore::Customer &c) { c.nationalId = QStringLiteral("1234567890"); });
        const int marked = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("C"), QStringLiteral("İşaretli"),
                                       [](CustomerStore::Customer &c) {
                                           c.taxNumber = QStringLiteral("9876543210");
                                           c.eInvoiceUser = true;
                                       });
        if (page)
            fake.answerPage(reply);
        else
            fake.answer(reply);

        TFrm_Cari_List w;
        w.show();
        // The question is asked while trigger() is still running, so its answer has to be waiting
        // beforehand.
        dialogs.answer(Dialogs::Yes);
        w.mnEFaturaBul->trigger();
        // Comparing the whole list proves there was exactly one request. Asking about B or C would
        // add an entry.
        QCOMPARE(fake.targets, QStringList{QStringLiteral("/vinkoral/efatura.php?NoSorgula&vergino=1234567890")});
        QCOMPARE(column(dm, asked, QStringLiteral("isEFaturaUser")).toInt(), registered ? 1 : 0);
        QCOMPARE(column(dm, noNumber, QStringLiteral("isEFaturaUser")).toInt(), 0);
        QCOMPARE(column(dm, marked, QStringLiteral("isEFaturaUser")).toInt(), 1);
        // The closing message counts the customers marked by this run: 1 for KAYITLI and 0
        // otherwise, even though C carried its mark from the start.
        QCOMPARE(dialogs.texts(),
                 (QStringList{QStringLiteral("Listedeki Gözüken Tüm Cariler Kontrol Edilecek\nBu İşlem Biraz Zaman Alabilir\n"
                                             "Devam Etmek İstiyor musunuz ?"),
                              QStringLiteral("%1 Adet Carinin Bilgisi E Fatura Olarak Güncellendi...").arg(registered ? 1 : 0)}));
        // The list was read again.
        QVERIFY(w.grdList->selectWhere(CustomerStore::KeyField, asked));
        QCOMPARE(w.grdList->currentValue(QStringLiteral("isEFaturaUser")).toInt(), registered ? 1 : 0);
    }

    // The menu button turns into "İşlemi Bitir" while the check runs; pressing it ends the run
    // after the customer being asked about, and what was found so far is still marked.
    void eInvoiceCheckStopsAfterTheCurrentRow()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        FakeGateway fake;
        const auto restore = pointAt(fake);
        // Both customers have a number and no mark, so both are due to be asked about. Only the
        // stop can keep the second from being sent.
        const Tweak withNumber = [](CustomerStore::Customer &c) { c.taxNumber = QStringLiteral("1111111111"); };
        const int first = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("A"), QStringLiteral("Bir"), withNumber);
        const int second = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("B"), QStringLiteral("İki"), withNumber);

        TFrm_Cari_List w;
        w.show();
        QString captionWhileRunning, counter;
        // The check runs inside trigger(), which returns when it is over, so the button has to be
        // pressed from the event loop meanwhile. A timer with interval 0 fires whenever that loop
        // has nothing else to do.
        QTimer stopper;
        stopper.setInterval(0);
        connect(&stopper, &QTimer::timeout, &w, [&] {
            // The timer can fire before the check has begun, for example around the question, so
            // it keeps polling until the run is under way.
            if (!w.isCheckingEInvoice())
                return;
            // Stopped before anything else, so the handler can't run again if the screenshot or
            // the click processes events. A second click could hit the button after it has become
            // the menu button again.
            stopper.stop();
            captionWhileRunning = w.btnDiger->text();
            counter = w.lblSayac->text();
            saveScreenshot(&w, QStringLiteral("cari_list_efatura"));
            w.btnDiger->click();
        });
        stopper.start();
        dialogs.answer(Dialogs::Yes);
        w.mnEFaturaBul->trigger();
        QCOMPARE(captionWhileRunning, QStringLiteral("İşlemi Bitir"));
        // Caption and counter were copied during the run, because both belong to the running
        // state: here, the first of two customers.
        QCOMPARE(counter, QStringLiteral("1 / 2"));
        // One request for two eligible customers shows that the run ended early. No reply was set
        // on the gateway in this test, so its default one is what marks the first customer.
        QCOMPARE(fake.targets.size(), 1);
        QCOMPARE(column(dm, first, QStringLiteral("isEFaturaUser")).toInt(), 1);
        QCOMPARE(column(dm, second, QStringLiteral("isEFaturaUser")).toInt(), 0);
        QCOMPARE(dialogs.texts().last(), QStringLiteral("1 Adet Carinin Bilgisi E Fatura Olarak Güncellendi..."));
        // The window must return to its idle state after an early stop as well: caption, menu and
        // close button are all back.
        QVERIFY(!w.isCheckingEInvoice());
        QCOMPARE(w.btnDiger->text(), QStringLiteral("Diğer"));
        QVERIFY(w.btnDiger->menu() == w.mnDiger);
        QVERIFY(w.btnKapat->isEnabled());
    }

    // Only the ticked value is written, to every chosen customer; "1.234,5" is 1234.5. The list
    // hands the selected rows to the window, and without a selection says so.
    void bulkUpdateWritesOnlyTheTickedValue()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        // Builds a tweak whose values differ per customer: card(20, 2) gives limits 20 and 40,
        // price level 2 and no mobile invoice. Different values reveal a bulk save that copies one
        // card's fields over another's. The inner lambda captures by value because the parameters
        // are gone when it runs.
        const auto card = [](double limit, int level) {
            return [limit, level](CustomerStore::Customer &c) {
                c.riskLimit1 = limit;
                c.riskLimit2 = limit * 2;
                c.priceLevel = level;
                c.withholding = true;
                c.ratioNumerator = 5;
                c.ratioDenominator = 10;
                c.noMobileInvoice = level == 2;
            };
        };
        const int a = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("A"), QStringLiteral("Bir"), card(10, 1));
        const int b = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("B"), QStringLiteral("İki"), card(20, 2));
        const int c = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("C"), QStringLiteral("Üç"), card(30, 0));
        // RiskLimit1 is checked on its own below, and MblUpdate is left out because its value is
        // not part of this rule. Every other column must stay as it was.
        const QStringList varying{QStringLiteral("RiskLimit1"), QStringLiteral("MblUpdate")};
        const QMap<int, QStringList> before = cardsExcept(dm, {a, b, c}, varying);

        {
            TFrm_Cari_List list;
            list.show();
            // Removes the current row so that the action finds nothing selected and shows the
            // message instead of the window.
            list.grdList->clearCurrent();
            list.mnTopluGuncelle->trigger();
            QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Toplu olarak güncellemek istediğiniz kayıtları seçiniz!")});
            QVERIFY(list.grdList->selectWhere(CustomerStore::KeyField, a));
            // findRow gives a row of the data while index() expects a row of the view, hence the
            // conversion. Without it, sorting or grouping could select another customer.
            const int rowB = list.grdList->gridModel()->viewRow(list.grdList->gridModel()->findRow(CustomerStore::KeyField, b));
            // Select without Clear adds B to the selection and keeps A from the step above.
            list.grdList->view()->selectionModel()->select(list.grdList->gridModel()->index(rowB, 0),
                                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
            QList<int> handed;
            // Registered before the trigger because the handler acts while the bulk window is
            // open. It notes the ids and rejects the window, so this part changes no customer.
            whenShown<TFrm_Cari_EditToplu>([&](TFrm_Cari_EditToplu *bulk) {
                handed = bulk->ids();
                bulk->reject();
            });
            list.mnTopluGuncelle->trigger();
            // The order of the selected rows is irrelevant. The comparison relies on A having the
            // lower id, as it was added first.
            std::sort(handed.begin(), handed.end());
            QCOMPARE(handed, (QList<int>{a, b}));
        }

        // Recorded messages add up, so they are cleared before each step that compares the
        // complete list.
        dialogs.clear();
        TFrm_Cari_EditToplu w({a, b});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Güncellenecek alan seçiniz!")});

        dialogs.clear();
        // Selecting the old content makes the typed text replace it. Real key presses are used
        // because typing a value is expected to tick its box, which the next check confirms.
        w.edtRiskLimit1->selectAll();
        QTest::keyClicks(w.edtRiskLimit1, QStringLiteral("1.234,5"));
        QVERIFY(w.chkRiskLimit1->isChecked());
        saveScreenshot(&w, QStringLiteral("cari_edittoplu"));
        dialogs.answer(Dialogs::Yes);
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(),
                 QStringList{QStringLiteral("Seçilen kayıtlarda [ Risk Limit 1 ] alanlarını güncellemek istiyor musunuz?")});
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The point groups thousands and the comma starts the decimals: "1.234,5" is stored as
        // 1234.5, not 1.2345.
        QCOMPARE(column(dm, a, QStringLiteral("RiskLimit1")).toDouble(), 1234.5);
        QCOMPARE(column(dm, b, QStringLiteral("RiskLimit1")).toDouble(), 1234.5);
        // C was not among the ids given to the window and keeps its 30.
        QCOMPARE(column(dm, c, QStringLiteral("RiskLimit1")).toDouble(), 30.0);
        // RiskLimit2 is among the compared columns, so A must still have 20 and B 40 there
        // although the first limit changed.
        QCOMPARE(cardsExcept(dm, {a, b, c}, varying), before);
    }

    // A delete asks twice; while a ledger row uses the customer it is refused and nothing goes,
    // otherwise the customer goes with its sites.
    void deleteAsksTwiceAndKeepsUsedCustomers_data()
    {
        QTest::addColumn<bool>("used");
        QTest::newRow("ledger row") << true;
        QTest::newRow("no records") << false;
    }
    void deleteAsksTwiceAndKeepsUsedCustomers()
    {
        QFETCH(bool, used);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        const int id = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("A"), QStringLiteral("Silinecek"));
        // The site is added in both cases, so the ledger row alone decides whether the delete goes
        // through, and the site shows whether details go with the customer.
        addSite(dm, id, true);
        if (used)
            addLedgerRow(dm, id);
        TFrm_Cari_List w;
        w.show();
        QVERIFY(w.grdList->selectWhere(CustomerStore::KeyField, id));
        // One answer for each of the two questions; both are yes, so a refusal can only come from
        // the customer being used.
        dialogs.answer(Dialogs::Yes);
        dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        const QStringList questions{
            QStringLiteral("Seçili Cari bilgilerini ve Tüm Detaylarını Silmek İstediğinize Emin misiniz?"),
            QStringLiteral("DİKKAT! CARİ ile ilişkili tüm TESİS, FATURA, ÖDEME, ARIZA-BAKIM Bilgiler silinecektir. "
                           "Kayıt silme işlemine devam edilsin mi?")};
        // Only the first two messages are compared, since a refused delete shows a third.
        QCOMPARE(dialogs.texts().mid(0, 2), questions);
        const QString where = QStringLiteral(" WHERE CariId = %1").arg(id);
        // With a ledger row all three counts stay 1: a refusal must not leave the customer without
        // its site. Without one they are 0, the ledger count because none was added.
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM cari") + where), used ? 1 : 0);
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM tesis") + where), used ? 1 : 0);
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM ch_carihareket") + where), used ? 1 : 0);
        // Two questions, plus the warning when the delete is refused. The warning has to name the
        // kind of record that blocks it.
        QCOMPARE(dialogs.shown.size(), used ? 3 : 2);
        if (used) {
            QCOMPARE(dialogs.shown.last().kind, int(Dialogs::Warning));
            QVERIFY2(dialogs.shown.last().text.contains(QStringLiteral("cari hareket")), qPrintable(dialogs.shown.last().text));
        }
        // The list must agree with the table: the row disappears after a delete and stays after a
        // refusal.
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), used ? 1 : 0);
    }

    // The search lists customers, installers and suppliers (never phone-book contacts), Enter in a
    // filter searches, and a double-click hands the customer back.
    void searchHandsBackTheChosenCustomer()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("M1"), QStringLiteral("Bakım Müşterisi"));
        addCustomer(dm, CustomerStore::Installer, QStringLiteral("R1"), QStringLiteral("Montaj Firması"));
        const int supplier = addCustomer(dm, CustomerStore::Supplier, QStringLiteral("T1"), QStringLiteral("Tedarik A.Ş."));
        // The contact has no code, so if it were listed an empty string would show up among the
        // codes compared below.
        addCustomer(dm, CustomerStore::PhoneBook, QString(), QStringLiteral("Rehber Kişisi"));

        {
            // Kind 0 sets no filter on the kind, while a real kind preselects it in the combo, as
            // the supplier search below shows.
            TFrm_Cari_Arama all(0);
            all.show();
            QVERIFY(QTest::qWaitForWindowExposed(&all));
            QCOMPARE(shownCodes(all.grdList), (QStringList{"M1", "R1", "T1"}));
            saveScreenshot(&all, QStringLiteral("cari_arama"));
            // The lower-case text has to find "Tedarik A.Ş.", so the match ignores case and
            // accepts part of the title. The Enter key then starts the search.
            all.txtUnvani->setText(QStringLiteral("tedarik"));
            QTest::keyClick(all.txtUnvani, Qt::Key_Return);
            QCOMPARE(shownCodes(all.grdList), QStringList{QStringLiteral("T1")});
        }

        TFrm_Cari_Arama suppliers(CustomerStore::Supplier);
        suppliers.show();
        QCOMPARE(suppliers.cmbCariTip->currentText(), QStringLiteral("Tedarikçi"));
        QCOMPARE(shownCodes(suppliers.grdList), QStringList{QStringLiteral("T1")});
        QVERIFY(suppliers.grdList->selectWhere(CustomerStore::KeyField, supplier));
        // Emits the grid's signal directly, standing in for the double-click, so the test doesn't
        // depend on where the row is drawn.
        emit suppliers.grdList->rowActivated(suppliers.grdList->currentRowIndex());
        QCOMPARE(suppliers.result(), int(QDialog::Accepted));
        QCOMPARE(suppliers.selectedId(), supplier);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // The phone book changes only the contact fields of a maintenance customer: its risk limits,
    // withholding, currency, invoicing months and e-invoice registration stay; another tax number
    // clears the registration.
    void phoneBookEditKeepsTheCard_data()
    {
        // "field" picks which box the test changes, and "stillRegistered" is whether the e-invoice
        // mark must survive that change.
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("stillRegistered");
        QTest::newRow("phone changed") << "phone" << true;
        QTest::newRow("tax number changed") << "tax" << false;
    }
    void phoneBookEditKeepsTheCard()
    {
        QFETCH(QString, field);
        QFETCH(bool, stillRegistered);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        ScriptedDialogs dialogs;
        const QString oldTax = taxNumber(QStringLiteral("123456789"));
        const QString newTax = taxNumber(QStringLiteral("987654321"));
        // If no check digit were found, both numbers would be empty and the tax number case would
        // change nothing, so this is settled first.
        QVERIFY(!oldTax.isEmpty() && !newTax.isEmpty());
        // The card is filled with values the phone book doesn't offer. A window that saved a fresh
        // customer built only from its own boxes would reset them, and the snapshot comparison
        // would fail.
        const int id = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("M1"), QStringLiteral("Yıldız Apt."),
                                   [&](CustomerStore::Customer &c) {
                                       c.taxNumber = oldTax;
                                       c.riskLimit1 = 500;
                                       c.riskLimit2 = 900;
                                       c.withholding = true;
                                       c.ratioNumerator = 9;
                                       c.ratioDenominator = 10;
                                       c.withholdingAboveAmount = true;
                                       c.withholdingAmount = 2000;
                                       c.currencyId = 2;
                                       c.priceLevel = 2;
                                       c.invoiceMonths = QStringLiteral("01=1|02=0|03=1|04=0|05=1|06=0|07=1|08=0|09=1|10=0|11=1|12=0");
                                       c.eInvoiceUser = true;
                                   });
        // What the window may change; everything else stays as it was.
        const QStringList changing{QStringLiteral("Yetkili"), QStringLiteral("YTelefon"), QStringLiteral("VNo"),
                                   QStringLiteral("isEFaturaUser"), QStringLiteral("MblUpdate")};
        // Taken after the card is saved and before the window opens, so any difference later comes
        // from the window's save.
        const QMap<int, QStringList> before = cardsExcept(dm, {id}, changing);

        TFrm_Cari_Rehber_Edit w(id);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.txtUnvani->text(), QStringLiteral("Yıldız Apt."));
        QCOMPARE(w.txtVNo->text(), oldTax);
        if (field == QLatin1String("phone"))
            w.txtYTelefon->setText(QStringLiteral("0212 555 00 00"));
        else
            w.txtVNo->setText(newTax);
        // Changed in both cases, so the tax number case also proves that an ordinary contact field
        // is written.
        w.txtYetkili->setText(QStringLiteral("Ali Veli"));
        saveScreenshot(&w, QStringLiteral("cari_rehber_edit"));
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.customerId(), id);
        // Covers the limits, withholding, currency, price level and months in one comparison.
        // Yetkili, isEFaturaUser and VNo are excluded there and checked one by one below.
        QCOMPARE(cardsExcept(dm, {id}, changing), before);
        QCOMPARE(column(dm, id, QStringLiteral("Yetkili")).toString(), QStringLiteral("Ali Veli"));
        QCOMPARE(column(dm, id, QStringLiteral("isEFaturaUser")).toInt(), stillRegistered ? 1 : 0);
        QCOMPARE(column(dm, id, QStringLiteral("VNo")).toString(), field == QLatin1String("tax") ? newTax : oldTax);
    }

    // The districts follow the province. A new contact is a phone-book entry without currency and
    // needs a name; a code another card of the same kind holds is refused with the window left
    // open, while another kind may share it.
    void phoneBookAddsContactsAndGuardsCodes()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        ScriptedDialogs dialogs;
        // Provinces are stored as codes of group 1 and districts as group 2, with the province's
        // id as parent. That parent link is what the district combo filters by.
        const int istanbul = Lookups::addCode(dm, 1, QStringLiteral("İstanbul"));
        const int ankara = Lookups::addCode(dm, 1, QStringLiteral("Ankara"));
        const int kadikoy = Lookups::addCode(dm, 2, QStringLiteral("Kadıköy"), istanbul);
        Lookups::addCode(dm, 2, QStringLiteral("Çankaya"), ankara);
        addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("C1"), QStringLiteral("Birinci"));
        // A contact name is given here and to the supplier because the window refuses to save
        // without one. Otherwise the code checks further down would stop at the name message.
        const int second = addCustomer(dm, CustomerStore::Maintenance, QStringLiteral("C2"), QStringLiteral("İkinci"),
                                       [&](CustomerStore::Customer &c) {
                                           c.contact = QStringLiteral("Hasan");
                                           c.provinceId = istanbul;
                                           c.districtId = kadikoy;
                                       });
        const int supplier = addCustomer(dm, CustomerStore::Supplier, QStringLiteral("T1"), QStringLiteral("Tedarikçi"),
                                         [](CustomerStore::Customer &c) { c.contact = QStringLiteral("Zeynep"); });

        TFrm_Cari_Rehber_List list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(list.windowTitle().startsWith(QStringLiteral("Telefon Rehberi")));
        // Three entries are the blank one at index 0 and two districts. After a province is
        // chosen, the blank one and Kadıköy remain.
        QCOMPARE(list.cmbIlce->count(), 3); // every district while no province is chosen
        list.cmbIl->selectId(istanbul);
        QCOMPARE(list.cmbIlce->count(), 2);
        QCOMPARE(list.cmbIlce->itemText(1), QStringLiteral("Kadıköy"));
        // C2 is the only customer with a province, so the filter must drop the other two cards.
        QCOMPARE(shownCodes(list.grdList), QStringList{QStringLiteral("C2")});
        // Id 0 clears the province, so the contact added next, which has none, is not filtered out
        // of the list.
        list.cmbIl->selectId(0);
        QStringList during;
        bool stayedOpen = false;
        // The handler works on the card window while the add button's click is still in progress.
        // The first save has no name and must be refused; the messages and visibility are copied
        // at that moment, before the second save closes the window.
        whenShown<TFrm_Cari_Rehber_Edit>([&](TFrm_Cari_Rehber_Edit *card) {
            card->btnKaydet->click();
            during = dialogs.texts();
            stayedOpen = card->isVisible();
            card->txtYetkili->setText(QStringLiteral("Ayşe Yılmaz"));
            card->txtYCep->setText(QStringLiteral("0532 000 00 00"));
            card->btnKaydet->click();
        });
        list.btnEkle->click();
        QCOMPARE(during, QStringList{QStringLiteral("Adı Soyadı Giriniz!")});
        QVERIFY(stayedOpen);
        // After a successful add the list puts the focus on the new contact, which is how its id
        // is obtained here.
        const int added = list.grdList->currentValue(CustomerStore::KeyField).toInt();
        QVERIFY(added > 0);
        QCOMPARE(column(dm, added, QStringLiteral("CariTip")).toInt(), int(CustomerStore::PhoneBook));
        QCOMPARE(column(dm, added, QStringLiteral("DovizId")).toInt(), 0);
        QCOMPARE(list.grdList->currentValue(QStringLiteral("CariTipAck")).toString(), QStringLiteral("Telefon Rehberi"));
        // The kind's enum value is used as the combo's index, so the combo items must stay in the
        // order of the enum, with index 0 for every kind.
        list.cmbCariTip->setCurrentIndex(CustomerStore::PhoneBook);
        QCOMPARE(list.grdList->gridModel()->dataRowCount(), 1);
        list.cmbCariTip->setCurrentIndex(0);
        saveScreenshot(&list, QStringLiteral("cari_rehber_list"));

        dialogs.clear();
        // C1 belongs to another maintenance customer, the same kind as this one, so the save has
        // to be refused and the stored code stays C2.
        TFrm_Cari_Rehber_Edit taken(second);
        taken.show();
        taken.txtCariKod->setText(QStringLiteral("C1"));
        taken.btnKaydet->click();
        QCOMPARE(dialogs.texts(),
                 QStringList{QStringLiteral("Girmiş olduğunuz Cari Kodu kullanılmaktadır! Kayıt bilgilerini kontrol ediniz.")});
        QVERIFY(taken.isVisible());
        QCOMPARE(column(dm, second, QStringLiteral("CariKod")).toString(), QStringLiteral("C2"));

        dialogs.clear();
        // The same code is accepted for the supplier because codes only have to be unique within a
        // kind. The kind itself must not change in the process.
        TFrm_Cari_Rehber_Edit shared(supplier);
        shared.show();
        shared.txtCariKod->setText(QStringLiteral("C1"));
        shared.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(column(dm, supplier, QStringLiteral("CariKod")).toString(), QStringLiteral("C1"));
        QCOMPARE(column(dm, supplier, QStringLiteral("CariTip")).toInt(), int(CustomerStore::Supplier));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the .moc file has to be included here, after the
// class definition, or its meta-object code would be missing at link time.
VK_TEST(TestCustomerListWindows)
#include "tst_CustomerListWindows.moc"
