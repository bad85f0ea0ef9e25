/*
 * Drives the customer card and its two phone windows through their real widgets and compares the
 * outcome with the database. A case typically builds an Env, adds its rows with the helpers below,
 * opens a window, clicks, and then checks the recorded message boxes, the widgets and the stored
 * rows. Message boxes are answered by ScriptedDialogs and web requests by FakeGateway, so answers
 * and replies have to be set before the click that needs them.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/IdentityNumbers.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/Settings.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "masterdata/CodeStore.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/ui/QuickSitesPanel.h"
#include "masterdata/ui/TFrm_CariSMSDiger.h"
#include "masterdata/ui/TFrm_Cari_Edit.h"
#include "masterdata/ui/TFrm_Cari_EditDiger.h"
#include "support/FakeGateway.h"
#include "support/ModalHelper.h"
#include "support/OtherWorkstation.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// Reads one value straight from the company database, so a check does not depend on what the
// window believes it stored. The binds fill the question marks in order.
QVariant scalar(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    return q.exec().scalar();
}

// Sets columns of the settings row and loads the settings again.
void setSettings(TDataModul &dm, const QString &assignments)
{
    // The assignments go into the statement as text and there is no WHERE, so pass literals only
    // and expect every row of the table to change.
    dm.newCompanyQuery().exec(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" SET ")
                              + assignments);
    // A failing QVERIFY leaves just this helper; the calling test is marked as failed but runs on.
    QVERIFY(Settings::load(dm));
}

// Saves through CustomerStore instead of raw SQL and returns the id the card window is opened
// with.
int addCustomer(TDataModul &dm, const QString &code, const QString &title, int kind = CustomerStore::Maintenance,
                const std::function<void(CustomerStore::Customer &)> &more = {})
{
    CustomerStore::Customer c;
    c.kind = kind;
    c.code = code;
    c.title = title;
    c.currencyId = 1;
    // Runs last, so the callback may override any field set above. The check matters because
    // calling an empty std::function throws.
    if (more)
        more(c);
    return CustomerStore::save(dm, c);
}

int addStaff(TDataModul &dm, const QString &name, bool maintenance, bool fault)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevBakim, GorevAriza) VALUES (?, ?, ?)"));
    // A duty the person does not have is written as -1, not as 0.
    q.addBind(name).addBind(maintenance ? 1 : -1).addBind(fault ? 1 : -1).exec();
    return q.lastInsertId().toInt();
}

// A tax number whose check digit holds, built on the first nine digits.
QString validTaxNumber(const QString &firstNine)
{
    // Tries the ten possible last digits against the program's own check, so the checksum rule is
    // not repeated here. An empty result means that no digit fitted.
    for (int d = 0; d <= 9; ++d)
        if (IdentityNumbers::isValidTaxNumber(firstNine + QString::number(d)))
            return firstNine + QString::number(d);
    return QString();
}

// Takes the values from the grid's model by field name, in row order, so the comparisons cover
// both the content and the order of the rows.
QStringList gridColumn(DataGrid *grid, const QString &field)
{
    QStringList values;
    for (int i = 0; i < grid->gridModel()->dataRowCount(); ++i)
        values << grid->gridModel()->value(i, field).toString();
    return values;
}

} // namespace

class TestCustomerCardWindow : public QObject
{
    Q_OBJECT
private:
    // The fixture of every case: a company with the user's rights, the settings loaded.
    struct Env
    {
        TestDb::Fixture fx;
        ScriptedDialogs dialogs;
        Env()
        {
            // The order matters: the rights and settings are loaded through the fixture's data
            // module, which needs the installed database and the login first.
            fx.install();
            fx.loginToCompany();
            Rights::load(fx.dm(), 1);
            Settings::load(fx.dm());
        }
        // The current settings outlive the Env, so they are reset here to keep one case's values
        // out of the next.
        ~Env() { Settings::setCurrent({}); }
        TDataModul &dm() { return fx.dm(); }
    };

    // The window's web gateway is ours for the test.
    static auto pointSessionAt(const FakeGateway &gateway)
    {
        // Changes host and port in a copy, so the other connection fields keep their values and
        // the whole original can be put back.
        const Session::Connection before = Session::connection();
        Session::Connection c = before;
        c.host = QStringLiteral("127.0.0.1");
        c.webPortText = gateway.port();
        Session::setConnection(c);
        // The connection is restored when the returned guard is destroyed. The caller must keep it
        // in a variable, otherwise the old connection is back before the test has used the
        // gateway.
        return qScopeGuard([before] { Session::setConnection(before); });
    }

private slots:
    void initTestCase()
    {
        // Runs once before the test functions. The folder of the texts comes from an environment
        // variable; if it is unset, the path is just "/".
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // With automatic customer codes the new card comes with the counter's code; its first save moves
    // the counter on once. Saving it again (also after it was saved for its SMS numbers) does not.
    void newCardAdvancesTheCounterOnce()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        // SonCariKod holds the code to hand out next: the card shows 1007 and the counter stands
        // at 1008 after the save. It has to be set before the window is created.
        setSettings(dm, QStringLiteral("OtoCariKod = 1, SonCariKod = 1007"));
        // Asks the database each time, because the settings already loaded would not prove that
        // the counter was stored.
        const auto counter = [&] {
            return scalar(dm, QStringLiteral("SELECT SonCariKod FROM ") + dm.central(QStringLiteral("ayarlar"))).toLongLong();
        };

        TFrm_Cari_Edit w(0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.txtCariKod->text(), QStringLiteral("1007"));
        // Showing the customer on the map needs a saved card; the button becomes available after
        // the save below.
        QVERIFY(!w.btnHaritadaGoster->isEnabled());
        w.txtUnvani->setText(QStringLiteral("Çınar Apartmanı"));

        // The SMS numbers need a saved card: Yes saves it, and the SMS window opens for it.
        env.dialogs.answer(Dialogs::Yes);
        bool smsOpened = false;
        // Must be registered before the click, because the SMS window opens while click() is still
        // running. Rejecting it there lets the click return.
        whenShown<TFrm_CariSMSDiger>([&](TFrm_CariSMSDiger *sms) {
            smsOpened = true;
            sms->reject();
        });
        w.btnSMSDiger->click();
        QVERIFY(smsOpened);
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Cari bigileri Kaydedilmeden SMS için Telefon Girişi "
                                                                 "Yapılamaz, Kaydedilip SMS için Telefon Eklensin mi?")});
        const int id = w.customerId();
        QVERIFY(id > 0);
        // The save made for the SMS numbers has used up 1007, so the counter has already moved on
        // before "Kaydet" is pressed.
        QCOMPARE(counter(), 1008);
        QVERIFY(w.btnHaritadaGoster->isEnabled());

        w.txtYetkili->setText(QStringLiteral("Ayşe Yılmaz"));
        w.btnKaydet->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The same id shows that the second save updated the card; a new row would have taken
        // another code or clashed with the first.
        QCOMPARE(w.customerId(), id);
        QCOMPARE(counter(), 1008);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM cari WHERE CariKod = '1007' AND CariTip = 1")).toInt(), 1);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT Yetkili FROM cari WHERE CariId = ?"), {id}).toString(),
                 QStringLiteral("Ayşe Yılmaz"));

        // Opened again and saved under a higher code: still the one customer, the counter where it was.
        TFrm_Cari_Edit again(id);
        QCOMPARE(again.txtCariKod->text(), QStringLiteral("1007"));
        // 1500 lies well above the counter. Saving an existing card under it must not drag the
        // counter along to 1501.
        again.txtCariKod->setText(QStringLiteral("1500"));
        again.txtUnvani->setText(QStringLiteral("Çınar Apartmanı Yönetimi"));
        again.btnKaydet->click();
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(counter(), 1008);
        // Needs no WHERE, since this customer is the only one in the table.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT CariKod FROM cari")).toString(), QStringLiteral("1500"));
    }

    // A code another maintenance customer holds is refused with the window's message, whether the
    // check before writing sees it or the server's key catches another workstation's save; a
    // supplier's code may be taken. A server error keeps the window and its input.
    void refusedSavesKeepTheWindow_data()
    {
        // The fault column picks the disturbance: "race" lets another workstation insert the code,
        // "error" makes the server reject the insert, and an empty text means none. An empty text
        // in shown means that the save must succeed.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("shown");
        QTest::newRow("code of a maintenance customer") << "C1" << "" << TFrm_Cari_Edit::CodeTakenMessage;
        // C7 is not among the customers added beforehand; it becomes taken through the other
        // workstation's insert.
        QTest::newRow("saved meanwhile elsewhere") << "C7" << "race" << TFrm_Cari_Edit::CodeTakenMessage;
        QTest::newRow("server error") << "C8" << "error" << "Hata : kayit reddedildi";
        // Codes are unique within a customer kind, so S1 is still free for a maintenance customer
        // although a supplier has it.
        QTest::newRow("code of a supplier") << "S1" << "" << "";
    }
    void refusedSavesKeepTheWindow()
    {
        QFETCH(QString, code);
        QFETCH(QString, fault);
        QFETCH(QString, shown);
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        addCustomer(dm, QStringLiteral("C1"), QStringLiteral("Lale Sitesi"));
        addCustomer(dm, QStringLiteral("S1"), QStringLiteral("Parça Tedarik"), CustomerStore::Supplier);
        // Counted after the two customers are in place, so the later difference covers nothing but
        // what happens during the save.
        const int before = scalar(dm, QStringLiteral("SELECT COUNT(*) FROM cari")).toInt();
        // The trigger rejects every insert into cari, so it may be created only after the two
        // customers above have been added.
        if (fault == QLatin1String("error"))
            env.fx.adminExec(QStringLiteral("CREATE TRIGGER %1.red BEFORE INSERT ON %2 FOR EACH ROW "
                                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kayit reddedildi'")
                                 .arg(Sql::ident(env.fx.companyDb()), Sql::qualified(env.fx.companyDb(), QStringLiteral("cari"))));

        TFrm_Cari_Edit w(0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtCariKod->setText(code);
        w.txtUnvani->setText(QStringLiteral("Gül Apartmanı"));
        std::unique_ptr<OtherWorkstation> other;
        if (fault == QLatin1String("race")) {
            // Started before the window saves and finished after it, with the same code and kind
            // 1, so the two inserts compete for one key.
            other = std::make_unique<OtherWorkstation>(
                env.fx,
                QStringLiteral("INSERT INTO ") + Sql::qualified(env.fx.companyDb(), QStringLiteral("cari"))
                    + QStringLiteral(" (CariTip, CariKod, Unvani) VALUES (1, ?, 'Öteki')"),
                QVariantList{code});
            // Without this check a connection that never started would leave the window to save
            // undisturbed, and the case would fail for a misleading reason.
            QVERIFY2(other->started(), qPrintable(other->failure()));
        }
        w.btnKaydet->click();
        // Must come before the rows are counted, because the other workstation's card is part of
        // the expected number.
        if (other)
            other->finish();

        const int added = scalar(dm, QStringLiteral("SELECT COUNT(*) FROM cari")).toInt() - before;
        if (shown.isEmpty()) {
            QVERIFY(env.dialogs.shown.isEmpty());
            QCOMPARE(w.result(), int(QDialog::Accepted));
            // The customer has to be stored as maintenance, kind 1, and not take over the kind of
            // the supplier with the same code.
            QCOMPARE(scalar(dm, QStringLiteral("SELECT CariTip FROM cari WHERE CariId = ?"), {w.customerId()}).toInt(), 1);
            QCOMPARE(added, 1);
            return;
        }
        QCOMPARE(env.dialogs.shown.size(), 1);
        // Compares the beginning only: the server error row gives just the first part of its
        // message.
        QVERIFY2(env.dialogs.shown[0].text.startsWith(shown), qPrintable(env.dialogs.shown[0].text));
        QVERIFY(w.isVisible());
        // The id stays 0 after a refusal, so the card still counts as new and can be saved again
        // once corrected.
        QCOMPARE(w.customerId(), 0);
        QCOMPARE(w.txtUnvani->text(), QStringLiteral("Gül Apartmanı"));
        QCOMPARE(added, fault == QLatin1String("race") ? 1 : 0); // only the other workstation's card
        // The cursor goes back to the code field when the code is the problem; after a server
        // error no particular field is expected.
        if (shown == TFrm_Cari_Edit::CodeTakenMessage)
            QVERIFY(w.focusWidget() == w.txtCariKod);
    }

    // Opening a customer whose debt exceeds a risk limit shows the error box over the card.
    void riskWarningOnOpening_data()
    {
        // The debt is 1000 in each row. A limit of 500 is exceeded and 1500 is not, while 0 means
        // that no limit is set.
        QTest::addColumn<double>("limit1");
        QTest::addColumn<double>("limit2");
        QTest::addColumn<QStringList>("lines");
        // The lines are compared as shown, with Turkish number formatting: a dot for thousands and
        // a comma before the two decimals.
        QTest::newRow("limit 1 exceeded") << 500.0 << 0.0
                                          << QStringList{QStringLiteral("RiskLimit 1 : 500,00  Aşılmış"),
                                                         QStringLiteral("Toplam Bakiye : 1.000,00")};
        QTest::newRow("no limits") << 0.0 << 0.0 << QStringList();
        QTest::newRow("limit above the debt") << 1500.0 << 0.0 << QStringList();
    }
    void riskWarningOnOpening()
    {
        QFETCH(double, limit1);
        QFETCH(double, limit2);
        QFETCH(QStringList, lines);
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int id = addCustomer(dm, QStringLiteral("R1"), QStringLiteral("Borçlu Apartman"), CustomerStore::Maintenance,
                                   [&](CustomerStore::Customer &c) {
                                       c.riskLimit1 = limit1;
                                       c.riskLimit2 = limit2;
                                   });
        Query q = dm.newCompanyQuery();
        // The balance comes from this movement: a debit of 1000, dated with the server's current
        // day.
        q.prepare(QStringLiteral("INSERT INTO ch_carihareket (CariId, Tarih, KayitTipi, Borc) VALUES (?, CURDATE(), 1, 1000)"));
        q.addBind(id).exec();

        TFrm_Cari_Edit w(id);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (lines.isEmpty()) {
            // The warning appears after the window is shown, so an immediate check would pass even
            // if one were about to come.
            QTest::qWait(50);
            QVERIFY(env.dialogs.shown.isEmpty());
            return;
        }
        // Waits for the box, since it need not be there yet when show() returns.
        QTRY_COMPARE(env.dialogs.shown.size(), 1);
        QCOMPARE(env.dialogs.shown[0].kind, int(Dialogs::Error));
        for (const QString &line : lines)
            QVERIFY2(env.dialogs.shown[0].text.contains(line), qPrintable(env.dialogs.shown[0].text));
        // The warning does not stop the card from loading; the customer's data stands behind it.
        QCOMPARE(w.txtUnvani->text(), QStringLiteral("Borçlu Apartman"));
    }

    // The registration check over the gateway's replies: an error, an error page and an empty reply
    // are "not registered" and clear the box; any other text marks it. A failed connection leaves
    // the box as it was and says the check could not be made.
    void eInvoiceCheck_data()
    {
        // Where the reply decides, before and after are opposites, so a box that is never touched
        // fails the row. Without a connection both are true, which shows that a failed check does
        // not clear it.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::addColumn<QString>("message");
        const QString no = QStringLiteral("Cari E Fatura Sistemine Kayıtlı Değildir");
        // The marker "!!!Hata:" is cut off, and the rest of the reply follows the standard message
        // after an empty line.
        QTest::newRow("gateway error") << "!!!Hata: mükellef bulunamadı" << true << false
                                       << no + QStringLiteral("\n\nmükellef bulunamadı");
        // The HTML is not passed on to the user: the expected message is the plain "not
        // registered" text and nothing more.
        QTest::newRow("error page") << "<html><body>Internal Error</body></html>" << true << false << no;
        QTest::newRow("empty reply") << "" << true << false << no;
        QTest::newRow("registered") << "KAYITLI" << false << true
                                    << QStringLiteral("Cari E Fatura Sistemine Kayıtlı \n\nKAYITLI\n\nCarisi Olarak Kesilecek");
        // "(closed)" is a sign for the test function, which then closes the gateway; it is never
        // sent as a reply.
        QTest::newRow("no connection") << "(closed)" << true << true << QStringLiteral("E-Fatura kullanıcı kontrolü yapılamadı.");
    }
    void eInvoiceCheck()
    {
        QFETCH(QString, reply);
        QFETCH(bool, before);
        QFETCH(bool, after);
        QFETCH(QString, message);
        VK_REQUIRE_DB();
        Env env;
        FakeGateway gateway;
        // Declared after the gateway, so the session is pointed back to its old connection before
        // the gateway is destroyed.
        const auto restore = pointSessionAt(gateway);
        const QString taxNumber = validTaxNumber(QStringLiteral("123456789"));
        const int id = addCustomer(env.dm(), QStringLiteral("E1"), QStringLiteral("Fatura Apartmanı"), CustomerStore::Maintenance,
                                   [&](CustomerStore::Customer &c) {
                                       c.taxNumber = taxNumber;
                                       c.eInvoiceUser = before;
                                   });
        if (reply == QLatin1String("(closed)"))
            gateway.close();
        else
            gateway.answer(reply.toUtf8());

        TFrm_Cari_Edit w(id);
        w.show();
        // Opening the card shows the stored state. The single request counted further down proves
        // that no check runs just because the card opens.
        QCOMPARE(w.chkEFatura->isChecked(), before);
        w.btnEFaturaKontrol->click();
        QCOMPARE(w.chkEFatura->isChecked(), after);
        QCOMPARE(env.dialogs.shown.size(), 1);
        QVERIFY2(env.dialogs.shown[0].text.startsWith(message), qPrintable(env.dialogs.shown[0].text));
        // With a reply the message is known to the last letter; without a connection just its
        // beginning is compared, so details may follow it.
        if (reply != QLatin1String("(closed)")) {
            QCOMPARE(env.dialogs.shown[0].text, message);
            QCOMPARE(gateway.targets.size(), 1);
            // The request ends with the customer's tax number, which shows which number was asked
            // about.
            QVERIFY2(gateway.targets[0].endsWith(QStringLiteral("vergino=") + taxNumber), qPrintable(gateway.targets[0]));
        }
        // The box is the check's alone: a click does not change it.
        QTest::mouseClick(w.chkEFatura, Qt::LeftButton);
        QCOMPARE(w.chkEFatura->isChecked(), after);
    }

    // Which number is asked about: a tax number of 8 characters gives way to the identity number
    // (after the question); a 10-character identity number without a tax number is refused unsent.
    void eInvoiceCheckNumberChoice()
    {
        VK_REQUIRE_DB();
        Env env;
        FakeGateway gateway;
        const auto restore = pointSessionAt(gateway);
        TFrm_Cari_Edit w(0);
        w.show();

        // Ten digits in the identity number field, where a Turkish identity number has eleven, and
        // no tax number to use instead.
        w.txtYTcKimlik->setText(QStringLiteral("1234567890"));
        w.btnEFaturaKontrol->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Vergi Kimlik Numarası Doğru Değildir.")});
        QVERIFY(gateway.targets.isEmpty());

        // Drops the texts recorded so far, so the comparison below sees only what the second click
        // produced.
        env.dialogs.clear();
        w.txtVNo->setText(QStringLiteral("12345678"));
        // The blanks are typed on purpose: the request below must carry the number as 12345678901.
        w.txtYTcKimlik->setText(QStringLiteral("123 4567 8901"));
        gateway.answer("KAYITLI");
        env.dialogs.answer(Dialogs::Yes);
        w.btnEFaturaKontrol->click();
        // Looks at the first text only, because the result of the check is reported after this
        // question. value(0) gives an empty string if nothing was shown, so the comparison fails
        // without an index error.
        QCOMPARE(env.dialogs.texts().value(0), QStringLiteral("Vergi Kimlik Numarası Doğru Değil .. TC Kimlik Numarası Kullanılacak"));
        QCOMPARE(gateway.targets.size(), 1);
        QVERIFY2(gateway.targets[0].endsWith(QStringLiteral("vergino=12345678901")), qPrintable(gateway.targets[0]));
        QVERIFY(w.chkEFatura->isChecked());
    }

    // A registered customer's tax number typed over clears the box; "Kaydet" then offers the check
    // again: Yes stays without saving, No saves the card as no longer registered.
    void editedNumberClearsTheBoxAndKaydetAsks()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const QString oldNumber = validTaxNumber(QStringLiteral("123456789"));
        const QString newNumber = validTaxNumber(QStringLiteral("987654321"));
        // An empty number would mean that no check digit was found, and typing nothing would make
        // the steps below meaningless.
        QVERIFY(!oldNumber.isEmpty() && !newNumber.isEmpty());
        const int id = addCustomer(dm, QStringLiteral("E2"), QStringLiteral("Manolya Sitesi"), CustomerStore::Maintenance,
                                   [&](CustomerStore::Customer &c) {
                                       c.taxNumber = oldNumber;
                                       c.eInvoiceUser = true;
                                   });
        TFrm_Cari_Edit w(id);
        w.show();
        QVERIFY(w.chkEFatura->isChecked());
        w.txtVNo->selectAll();
        // Sends key presses over the selected text, as a user would. setText() would not emit
        // textEdited, the signal QLineEdit keeps for user input.
        QTest::keyClicks(w.txtVNo, newNumber);
        QVERIFY(!w.chkEFatura->isChecked());
        QVERIFY(w.numberChanged());

        env.dialogs.answer(Dialogs::Yes);
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{TFrm_Cari_Edit::NumberChangedQuestion});
        QVERIFY(w.isVisible());
        // After Yes the card is still open and the database still has the old number: the question
        // comes before anything is written.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT VNo FROM cari WHERE CariId = ?"), {id}).toString(), oldNumber);

        env.dialogs.clear();
        env.dialogs.answer(Dialogs::No);
        w.btnKaydet->click();
        // The same question comes again, because staying in the card did not settle whether the
        // new number is registered.
        QCOMPARE(env.dialogs.texts(), QStringList{TFrm_Cari_Edit::NumberChangedQuestion});
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT VNo FROM cari WHERE CariId = ?"), {id}).toString(), newNumber);
        // The number and the cleared box are stored together; otherwise the new number would
        // inherit the old one's registration.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT isEFaturaUser FROM cari WHERE CariId = ?"), {id}).toInt(), 0);
    }

    // Quick creation from a new card: the card is saved first (question), the panel proposes the
    // customer's code and title, refuses what is missing before asking, and makes the blocks.
    void quickSitesFromTheCard()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        // A VAT rate of 20 per cent turns the fee of 1000 entered below into 1200 with tax.
        setSettings(dm, QStringLiteral("KdvOran = 20"));
        // Stored before the card opens; the panel is expected to have this type selected when it
        // appears.
        const int type = CodeStore::save(dm, 0, 9, QStringLiteral("Elektrikli"), 0);
        // Has the maintenance duty but not the fault duty, and is the person picked in the panel's
        // maintenance staff list.
        const int ali = addStaff(dm, QStringLiteral("Ali Bakımcı"), true, false);

        TFrm_Cari_Edit w(0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtCariKod->setText(QStringLiteral("C10"));
        w.txtUnvani->setText(QStringLiteral("Yıldız"));
        // One answer is enough here: the save question is the only box expected before the panel
        // opens.
        env.dialogs.answer(Dialogs::Yes);
        w.btnHizliTesis->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Cari bigileri Kaydedilmeden Tesis Girişi Yapılamaz, "
                                                                 "Kaydedilip Tesis Eklensin mi?")});
        QVERIFY(w.customerId() > 0);
        QVERIFY(w.pnlHizliTesis->isVisible());
        // The panel starts from the card: its code and title, one site and two stops, the smallest
        // number of stops it accepts.
        QCOMPARE(w.pnlHizliTesis->txtHTesisKodu->text(), QStringLiteral("C10"));
        QCOMPARE(w.pnlHizliTesis->txtHTesisAdi->text(), QStringLiteral("Yıldız"));
        QCOMPARE(w.pnlHizliTesis->spnHTesisSayisi->value(), 1);
        QCOMPARE(w.pnlHizliTesis->spnHDurak->value(), 2);
        QCOMPARE(w.pnlHizliTesis->cmbHTip->selectedId(), type);

        w.pnlHizliTesis->edtHBakimUcret->setValue(1000);
        QCOMPARE(w.pnlHizliTesis->edtHBakimUcretKdvli->value(), 1200.0);

        // Each refusal names what is missing; nothing is asked and nothing written.
        const struct { int count; int stops; int staff; double fee; QString message; } refusals[] = {
            {0, 2, ali, 1000, QStringLiteral("Eklenecek Tesis Sayısı Giriniz!")},
            {27, 2, ali, 1000, QStringLiteral("Bir defada en fazla 26 tesis eklenebilir (bloklar A'dan Z'ye harflenir).")},
            {3, 2, 0, 1000, QStringLiteral("Bakım Personeli Seçiniz!")},
            {3, 2, ali, 0, QStringLiteral("Bakım Tutarı Giriniz!")},
            {3, 1, ali, 1000, QStringLiteral("Durak Sayısı 2 den Küçük Olamaz!")},
        };
        // Each entry breaks one rule and sets the other inputs to accepted values, so the single
        // message can be tied to its cause. A staff id of 0 stands for nobody chosen.
        for (const auto &r : refusals) {
            env.dialogs.clear();
            // QSpinBox limits setValue() to its range, so the box itself has to allow 0 and 27;
            // otherwise the panel's own check would never be reached.
            w.pnlHizliTesis->spnHTesisSayisi->setValue(r.count);
            w.pnlHizliTesis->spnHDurak->setValue(r.stops);
            w.pnlHizliTesis->cmbHBakimPer->selectId(r.staff);
            w.pnlHizliTesis->edtHBakimUcret->setValue(r.fee);
            w.pnlHizliTesis->btnHEkle->click();
            QCOMPARE(env.dialogs.texts(), QStringList{r.message});
            QVERIFY(w.pnlHizliTesis->isVisible());
        }
        // Checked once after the whole loop: none of the five refusals may have left a site
        // behind.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM tesis")).toInt(), 0);

        // The last refusal left three sites, the staff member and the fee of 1000 in place; its
        // one stop was what was wrong, so setting 4 is enough to go on.
        w.pnlHizliTesis->spnHDurak->setValue(4);
        w.pnlHizliTesis->spnHDaire->setValue(12);
        saveScreenshot(&w, QStringLiteral("cari_edit_hizli_tesis"));
        env.dialogs.clear();
        env.dialogs.answer(Dialogs::Yes);
        w.pnlHizliTesis->btnHEkle->click();
        QCOMPARE(env.dialogs.texts(),
                 QStringList{QStringLiteral("3 Adet Asansör Kaydedilecektir... Kayıt işlemine devam etmek istiyor musunuz?")});
        QVERIFY(!w.pnlHizliTesis->isVisible());
        // Windows the program does not have stay greyed after the panel gave the card back.
        QVERIFY(w.btnHizliTesis->isEnabled() && w.btnKaydet->isEnabled());
        QVERIFY(!w.btnTesisEkle->isEnabled() && !w.btnCariHareket->isEnabled() && !w.btnCariSozlesme->isEnabled());
        // The sites are numbered from 1 behind the customer's code, while their names are lettered
        // from A. The letters are what limits one run to 26 sites.
        QCOMPARE(gridColumn(w.grdTesis, QStringLiteral("TesisKodu")),
                 (QStringList{QStringLiteral("C10-1"), QStringLiteral("C10-2"), QStringLiteral("C10-3")}));
        QCOMPARE(gridColumn(w.grdTesis, QStringLiteral("TesisAdi")),
                 (QStringList{QStringLiteral("Yıldız - A BLOK"), QStringLiteral("Yıldız - B BLOK"), QStringLiteral("Yıldız - C BLOK")}));
        QCOMPARE(gridColumn(w.grdTesis, QStringLiteral("Durak")), (QStringList{"4", "4", "4"}));

        // One site's contract ended: its row is painted, the legend says why.
        dm.newCompanyQuery().exec(QStringLiteral("UPDATE tesis SET SFesih = '2020-01-01' WHERE TesisKodu = 'C10-2'"));
        w.txtYetkili->setText(QStringLiteral("Mehmet Kaya"));
        w.txtYTelefon->setText(QStringLiteral("0216 555 12 34"));
        // The contract was ended directly in the database, so the grid learns of it only by
        // reloading.
        w.reloadSites();
        // C10-2 has a contract end in the past and is no longer active; its neighbours without an
        // end date are.
        QCOMPARE(gridColumn(w.grdTesis, QStringLiteral("Aktif")), (QStringList{"1", "0", "1"}));
        QVERIFY(w.lblFeshEdilen->isVisible());
        saveScreenshot(&w, QStringLiteral("cari_edit"));
    }

    // Further phones: a number without a phone is refused; closing with a number half typed asks.
    void phonesWindowRefusesAnEmptyPhone()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int id = addCustomer(dm, QStringLiteral("P1"), QStringLiteral("Papatya Sitesi"));
        TFrm_Cari_EditDiger w(id);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Diğer İletişim Bilgileri")));

        w.btnEkle->click();
        QVERIFY(w.pnlEdit->isVisible());
        // Fills in the description and leaves the phone empty, the one thing the save must refuse.
        w.txtAciklama->setText(QStringLiteral("Kapıcı"));
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Telefon numarası giriniz!")});
        QVERIFY(w.pnlEdit->isVisible());
        // The cursor moves to the missing field, so the entry can be completed without losing the
        // description.
        QVERIFY(w.focusWidget() == w.txtTelefon);
        w.txtTelefon->setText(QStringLiteral("0532 111 22 33"));
        w.txtNotlar->setText(QStringLiteral("Hafta içi"));
        // The same button now succeeds: the panel closes and the grid shows the number without an
        // explicit reload.
        w.btnKaydet->click();
        QVERIFY(!w.pnlEdit->isVisible());
        QCOMPARE(gridColumn(w.grdList, QStringLiteral("TELEFON")), QStringList{QStringLiteral("0532 111 22 33")});
        saveScreenshot(&w, QStringLiteral("cari_edit_diger"));

        // A second number left half typed: the window asks before it closes; No drops it.
        env.dialogs.clear();
        w.btnEkle->click();
        w.txtAciklama->setText(QStringLiteral("Yönetici"));
        env.dialogs.answer(Dialogs::No);
        // Closing goes through reject(), which must ask first while the panel holds unsaved input.
        w.reject();
        QCOMPARE(env.dialogs.texts(), QStringList{TFrm_Cari_EditDiger::PendingQuestion});
        QVERIFY(!w.isVisible());
        // Still one phone: the half-typed second one was dropped and not stored.
        QCOMPARE(CustomerStore::phones(dm, id).size(), 1);
    }

    // SMS numbers: "Ekle" opens the panel with "Aktif" ticked, its "Ekle" stores the number; "Sil" asks.
    void smsWindowAddsANumber()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int id = addCustomer(dm, QStringLiteral("M1"), QStringLiteral("Menekşe Apartmanı"));
        TFrm_CariSMSDiger w(id);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Two buttons share the work: this one opens the panel, and btnPanelEkle inside it stores
        // the number.
        w.btnEkle->click();
        QVERIFY(w.pnlEdit->isVisible());
        QVERIFY(w.chkAktif->isChecked());
        w.txtAdSoyad->setText(QStringLiteral("Zeynep Şahin"));
        w.txtCepTel->setText(QStringLiteral("0533 444 55 66"));
        saveScreenshot(&w, QStringLiteral("cari_sms_diger_panel"));
        w.btnPanelEkle->click();
        QVERIFY(!w.pnlEdit->isVisible());
        const QList<CustomerStore::SmsNumber> numbers = CustomerStore::smsNumbers(dm, id);
        QCOMPARE(numbers.size(), 1);
        QCOMPARE(numbers[0].mobile, QStringLiteral("0533 444 55 66"));
        // The box was ticked by default and never touched, so this checks that the default reaches
        // the database too.
        QVERIFY(numbers[0].active);
        QCOMPARE(gridColumn(w.grdList, QStringLiteral("AdSoyad")), QStringList{QStringLiteral("Zeynep Şahin")});
        saveScreenshot(&w, QStringLiteral("cari_sms_diger"));

        // No row is selected by the test, so the number just added has to be the grid's current
        // one for the deletion to find it.
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(env.dialogs.texts(), QStringList{Dialogs::DeleteQuestion});
        QVERIFY(CustomerStore::smsNumbers(dm, id).isEmpty());
    }

};

VK_TEST(TestCustomerCardWindow)
#include "tst_CustomerCardWindow.moc"
