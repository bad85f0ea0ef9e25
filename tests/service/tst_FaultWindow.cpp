/*
 * Runs the fault record window, TFrm_Ariza_Edit, against a database and checks both what it shows
 * and what it stores. The rules in FaultSite are tested first by direct calls, without a window or
 * a database. The window tests build a FaultWindowEnv, arrange rows through it, open the window on
 * a site or a stored record, work its fields and buttons, and read the result back through SQL or
 * the window's own getters. Questions and messages pass through env.dialogs, so an answer, or a
 * whenShown handler for a child dialog, has to be set before the step that opens it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "frame/Catalogue.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/ui/TFrm_Tesis_Arama.h"
#include "service/FaultSite.h"
#include "service/ServiceRecords.h"
#include "service/ui/TFrm_Ariza_Edit.h"
#include "service/ui/TFrm_Ariza_ParcaliEdit.h"
#include "service/ui/TFrm_Ariza_ParcasizEdit.h"
#include "stock/StockStore.h"
#include "support/ModalHelper.h"
#include "support/Screenshot.h"
#include "support/TestRegistry.h"

#include "FaultWindowFixture.h"

namespace {

// The date is the same for all times of one test, so only hour and minute decide which comes
// first, and the outcome does not depend on the time of day the test runs.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate::currentDate(), QTime(hour, minute));
}

// Returns false when the window is not exposed before Qt's timeout, and callers wrap it in QVERIFY
// to stop there. Later checks that the window is no longer visible prove a close only because this
// has shown it first.
bool shows(QWidget *w)
{
    w->show();
    return QTest::qWaitForWindowExposed(w);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot of the same name without the ending runs once for each row. The database
// tests keep their env local, so a row set up for one test is not handed on through a member.
class TestFaultWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots. Both calls change state shared by the whole process, so
    // they have to come before the first window is built. The tests compare against Turkish texts,
    // which is why the Turkish catalogue is loaded.
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        DataGrid::setFirstScreenWait(-1);
    }

    // Pure rules of the site as the window shows it.
    void callersAndAddress()
    {
        // Three entries come back: an empty one first, then the customer's contact, then the
        // site's. The blanks around the first name are there to show that names are trimmed.
        const QList<FaultSite::Caller> both = FaultSite::callers(QStringLiteral(" Ayşe "), QStringLiteral("1"),
                                                                 QStringLiteral("Mehmet"), QStringLiteral("2"));
        QCOMPARE(both.size(), 3);
        QCOMPARE(both[0].name, QString());
        QCOMPARE(both[1].name, QStringLiteral("Ayşe"));
        QCOMPARE(both[2].phone, QStringLiteral("2"));
        // The site's contact is left out when it is the customer's.
        QCOMPARE(FaultSite::callers(QStringLiteral("Ayşe"), QString(), QStringLiteral("Ayşe"), QString()).size(), 2);
        // With no contact at all the empty first entry is still returned, so the list is not
        // empty.
        QCOMPARE(FaultSite::callers(QString(), QString(), QString(), QString()).size(), 1);
        QCOMPARE(FaultSite::addressText(QStringLiteral("Çiçek Sok. 5"), QStringLiteral("Moda"), QStringLiteral("Kadıköy"),
                                        QStringLiteral("İstanbul")),
                 QStringLiteral("Çiçek Sok. 5\nModa Kadıköy / İstanbul"));
        // The line break after the street stays even when the other parts are empty, while the
        // space and the slash between them are dropped.
        QCOMPARE(FaultSite::addressText(QStringLiteral("Çiçek Sok. 5"), QString(), QString(), QString()),
                 QStringLiteral("Çiçek Sok. 5\n"));
    }

    // The risk check of a site's customer: which limits the total passes, and whether the fault goes
    // to nobody (limit 2). Limits of 0 are no limits; a total equal to the limit to the kuruş does
    // not pass it.
    void riskCheck_data()
    {
        // The message column says whether a text is expected at all, limited whether limit 2 is
        // passed. Passing limit 1 alone gives a message without holding the fault back: 150
        // against 100 gives true and false.
        QTest::addColumn<double>("limit1");
        QTest::addColumn<double>("limit2");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("message");
        QTest::addColumn<bool>("limited");
        QTest::newRow("no limits") << 0.0 << 0.0 << 5000.0 << false << false;
        QTest::newRow("limit 1 passed") << 100.0 << 0.0 << 150.0 << true << false;
        // One kuruş over the limit is enough. Together with the next row this fixes the boundary
        // from both sides: 100.01 passes 100, 100.00 does not.
        QTest::newRow("limit 2 passed") << 0.0 << 100.0 << 100.01 << true << true;
        QTest::newRow("limit 2 reached, not passed") << 0.0 << 100.0 << 100.0 << false << false;
        QTest::newRow("both passed") << 50.0 << 100.0 << 300.0 << true << true;
    }
    void riskCheck()
    {
        QFETCH(double, limit1);
        QFETCH(double, limit2);
        QFETCH(double, total);
        QFETCH(bool, message);
        QFETCH(bool, limited);
        CustomerStore::Risk r;
        r.limit1 = limit1;
        r.limit2 = limit2;
        // The total is split so that the check has to add both parts. In the row "limit 1 passed"
        // each half is 75, which is below the limit of 100, and only the sum of 150 passes it.
        r.invoiced = total / 2;
        r.uninvoiced = total / 2;
        const FaultSite::RiskCheck check = FaultSite::riskCheck(r);
        QCOMPARE(!check.message.isEmpty(), message);
        QCOMPARE(check.limit2Exceeded, limited);
        // The notice belongs to limit 2 alone. A message for limit 1 must not end with it, and an
        // empty message does not either, so one comparison serves all rows.
        QCOMPARE(check.message.endsWith(QStringLiteral("\n\nArıza Kaydı Personele Bildirilmeyecek")), limited);
    }

    // The whole path of a call: the site is shown with its technician and callers; a part is added
    // (the record is saved first, the stock goes down), a repair is added, and the record is closed
    // with a result.
    void recordDispatchAndClose()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        // Read before anything is added, because the later check is on the difference and not on a
        // fixed stock figure.
        const double stockBefore = StockStore::load(env.dm(), env.card)->remaining.toDouble();
        // The first argument is the record's id, 0 for a new record, and the third is the site.
        // Tests that open a stored fault pass its id and leave the site 0.
        TFrm_Ariza_Edit w(0, 0, env.site);
        QVERIFY(shows(&w));
        QCOMPARE(w.txtTesisAdi->text(), QStringLiteral("Lale A Blok"));
        QCOMPARE(w.txtUnvani->text(), QStringLiteral("Lale Sitesi Yönetimi"));
        // Only the first line is compared; the address text puts district and city after a line
        // break.
        QCOMPARE(w.memAdres->toPlainText().section(u'\n', 0, 0), QStringLiteral("Çiçek Sok. 5"));
        QCOMPARE(w.cmbPersonel->selectedId(), env.ali);
        QVERIFY(!w.dtpBildirim->isEmpty());
        QVERIFY(w.chkUcretlendir->isChecked());
        QCOMPARE(w.edtServisUcret->value(), 250.0);
        // The empty entry, the customer's contact and the site's contact, in the order
        // FaultSite::callers gives them, so index 2 is the site's.
        QCOMPARE(w.cmbArayan->count(), 3);
        QCOMPARE(w.cmbArayan->itemText(2), QStringLiteral("Mehmet Bekçi"));
        QCOMPARE(w.lblBakiye->text(), QStringLiteral("BAKİYE : 0,00"));
        // Filling the fields from the site does not count as a change. Save becomes available only
        // once the user edits something, here the complaint below.
        QVERIFY(!w.btnKaydet->isEnabled());
        QVERIFY(w.grpSonuc->isEnabled());

        w.memSikayet->setPlainText(QStringLiteral("Kabin katta durmuyor"));
        QVERIFY(w.btnKaydet->isEnabled());

        // The part: the record is saved first, on the user's word.
        env.dialogs.answer(Dialogs::Yes);
        // The checks on the line dialog sit in a handler that runs only if the dialog opens.
        // Without this flag a dialog that never appeared would let them pass unseen.
        bool lineShown = false;
        whenShown<TFrm_Ariza_ParcaliEdit>([&](TFrm_Ariza_ParcaliEdit *p) {
            lineShown = true;
            QCOMPARE(p->cmbFiyatTipi->currentIndex(), 1); // the customer's price level
            p->chooseCard(env.card);
            QCOMPARE(p->edtBirimFiyat->value(), 120.0);
            // The price with tax follows from the unit price: 120 plus 20 percent is 144.
            QCOMPARE(p->edtKdvDahil->value(), 144.0);
            p->edtAdet->setValue(2);
            saveScreenshot(p, QStringLiteral("service-stock-line"));
            p->btnKaydet->click();
        });
        w.btnStokEkle->click();
        QVERIFY(lineShown);
        // The line is stored under the fault's id, so the record must exist before the line does.
        // An id above 0 while the window is still open shows that this first save took place.
        QVERIFY(w.recordId() > 0);
        QVERIFY(env.dialogs.texts().contains(
            QStringLiteral("Kayıt işlemi tamamlanmadan Ürün Girişi Yapılamaz, Kayıt işlemi tamamlanıp Ürün Eklensin mi?")));
        // The part and the fault's service fee (the site's fee ticks "Arızayı Ücretlendir").
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 2);
        QCOMPARE(w.grdList->currentValue(QStringLiteral("StokId")).toInt(), env.card);
        // Counted in the table and not in the grid, which shows that the fee line was stored with
        // the record and only once.
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM arzbkm_detay WHERE ArzBkmId = ? AND StokId = ?"),
                            {w.recordId(), Settings::current().arizaStokId})
                     .toInt(),
                 1);
        // The stock falls by the quantity of 2 as soon as the line is saved, not when the fault
        // window itself is saved later.
        QCOMPARE(StockStore::load(env.dm(), env.card)->remaining.toDouble(), stockBefore - 2);

        // A repair line has a place as well as a definition; the place typed here must turn up
        // again in the stored summary checked at the end.
        whenShown<TFrm_Ariza_ParcasizEdit>([&](TFrm_Ariza_ParcasizEdit *p) {
            p->cmbArizaTanimi->selectId(env.repairWithPlace);
            p->txtTakilanYer->setText(QStringLiteral("3. kat kapısı"));
            saveScreenshot(p, QStringLiteral("service-repair-line"));
            p->btnKaydet->click();
        });
        w.btnParcasizEkle->click();
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 3);
        QVERIFY(w.btnKaydet->isEnabled());

        // Closed: times and a closing result; the number must be a number.
        if (w.txtFisNo->text().toInt() <= 0)
            w.txtFisNo->setText(QStringLiteral("5001"));
        // The notification time was filled in when the window opened, so one minute and one hour
        // from now keep the order notification, start, end. Otherwise the save would be refused.
        w.dtpGidis->setValue(QDateTime::currentDateTime().addSecs(60));
        w.dtpBitis->setValue(QDateTime::currentDateTime().addSecs(3600));
        w.cmbSonuc->selectId(1);
        w.memAciklama->setPlainText(QStringLiteral("Halat değişti"));
        saveScreenshot(&w, QStringLiteral("service-fault-window"));
        w.btnKaydet->click();
        QVERIFY(!w.isVisible());
        QVERIFY(w.saved());
        // The window has closed but the object lives until the end of the test, so its id can
        // still be read for the queries.
        const int id = w.recordId();
        QCOMPARE(env.scalar(QStringLiteral("SELECT SonucId FROM arzbkm WHERE ArzBkmId = ?"), {id}).toInt(), 1);
        QCOMPARE(env.scalar(QStringLiteral("SELECT PerId FROM arzbkm WHERE ArzBkmId = ?"), {id}).toInt(), env.ali);
        // The summary is put together from the lines: it has to name the part and the repair, with
        // the repair's place in brackets after it.
        const QString summary = env.scalar(QStringLiteral("SELECT SonucAck FROM arzbkm WHERE ArzBkmId = ?"), {id}).toString();
        QVERIFY2(summary.contains(QStringLiteral("Halat 8 mm")) && summary.contains(QStringLiteral("Kapı ayarı yapıldı (3. kat kapısı)")),
                 qPrintable(summary));
    }

    // Every refusal of a save shows its text, keeps the window open and writes nothing.
    void saveRefusals_data()
    {
        // The setup text is a key that saveRefusals compares with its branches. A new row needs a
        // branch with exactly the same text, or it runs with the default input and nothing to
        // refuse.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("no site") << QStringLiteral("no site") << QStringLiteral("Tesis Seçiniz!");
        QTest::newRow("start before notification") << QStringLiteral("start early")
                                                   << QStringLiteral("Servis Gidiş Zamanı, Arıza Bildirim Zamanından Küçük olamaz!");
        QTest::newRow("end before start") << QStringLiteral("end early")
                                          << QStringLiteral("Servis Bitiş Zamanı, Servis Gidiş Zamanından Küçük olamaz!");
        QTest::newRow("no fault definition") << QStringLiteral("no complaint") << QStringLiteral("Arıza Tanımlaması Giriniz!");
        QTest::newRow("result without number") << QStringLiteral("no number") << QStringLiteral("Fiş Numarası Giriniz!");
        QTest::newRow("number of another fault") << QStringLiteral("number taken") << ServiceRecords::numberTakenText();
        QTest::newRow("form without date") << QStringLiteral("form no date") << QStringLiteral("Form Teslim Tarihi Girmediniz");
        QTest::newRow("form before the end") << QStringLiteral("form early")
                                             << QStringLiteral("Form Teslim Tarihi, Bitiş Tarihinden Küçük Olamaz!");
    }
    void saveRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        // Occupies number 777 for the "number taken" row. Being 40 days old, it also stays outside
        // the 30 days of the repeat warning.
        env.addFault(QStringLiteral("777"), QDate::currentDate().addDays(-40), 1);
        // Taken after the fault above is added, so any difference later comes from the window.
        const int before = env.faultCount();
        // The handler has to be in place before the window is built, because the search opens
        // without a click.
        if (setup == QLatin1String("no site"))
            // Without a site the search opens by itself; it is closed without a choice.
            whenShown<TFrm_Tesis_Arama>([](TFrm_Tesis_Arama *d) { d->reject(); });
        TFrm_Ariza_Edit w(0, 0, setup == QLatin1String("no site") ? 0 : env.site);
        QVERIFY(shows(&w));
        // Complaint and number are filled in by default so that each row breaks one rule only and
        // is refused for its own reason.
        w.memSikayet->setPlainText(setup == QLatin1String("no complaint") ? QString() : QStringLiteral("Kapı açılmıyor"));
        w.txtFisNo->setText(QStringLiteral("1234"));
        if (setup == QLatin1String("start early")) {
            w.dtpBildirim->setValue(at(10, 0));
            w.dtpGidis->setValue(at(9, 0));
        } else if (setup == QLatin1String("end early")) {
            // The end at 8:30 lies after the notification at 8:00 but before the start at 9:00, so
            // only the rule between start and end is broken.
            w.dtpBildirim->setValue(at(8, 0));
            w.dtpGidis->setValue(at(9, 0));
            w.dtpBitis->setValue(at(8, 30));
        } else if (setup == QLatin1String("no number")) {
            // The number is missed here because a result is chosen, so both are set together.
            w.txtFisNo->clear();
            w.cmbSonuc->selectId(1);
        } else if (setup == QLatin1String("number taken")) {
            w.txtFisNo->setText(QStringLiteral("777"));
        } else if (setup == QLatin1String("form no date")) {
            w.chkFormTeslim->setChecked(true);
        } else if (setup == QLatin1String("form early")) {
            // The form's 10:00 is later than the notification and the start and only earlier than
            // the end at 11:00, which leaves the end as the one reason for refusal.
            w.dtpBildirim->setValue(at(8, 0));
            w.dtpGidis->setValue(at(9, 0));
            w.dtpBitis->setValue(at(11, 0));
            w.chkFormTeslim->setChecked(true);
            w.dtpFormTeslim->setValue(at(10, 0));
        }
        // Drops what was shown while the window opened, so the text found below comes from the
        // save.
        env.dialogs.clear();
        w.btnKaydet->click();
        QVERIFY2(env.dialogs.texts().contains(message), qPrintable(env.dialogs.texts().join(u'|')));
        // After a refusal the user can correct the input and try again: the window stays, the
        // record is still new, no row is added and Save remains enabled.
        QVERIFY(w.isVisible());
        QCOMPARE(w.recordId(), 0);
        QCOMPARE(env.faultCount(), before);
        QVERIFY(w.btnKaydet->isEnabled());
    }

    // Risk limit 2 of the customer passed: the user is told on loading the site; the save clears
    // the chosen technician and the complaint carries the notice once, however often it is saved.
    void riskLimitHoldsTheFaultBack()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        env.exec(QStringLiteral("UPDATE cari SET RiskLimit2 = 100 WHERE CariId = ?"), {env.customer});
        // The customer's debt has to exist before the window is built, as the check runs on
        // loading the site. One line of 500 without tax against a limit of 100 passes it.
        const int old = env.addFault(QStringLiteral("10"), QDate::currentDate().addDays(-60), 1);
        env.exec(QStringLiteral("INSERT INTO arzbkm_detay (ArzBkmId, TesisId, KayitTipi, StokId, StokAdi, BirimFiyat, Adet, Kdv) "
                                "VALUES (?, ?, 0, ?, 'Halat', 500, 1, 0)"),
                 {old, env.site, env.card});
        // Declared outside the blocks because the first window is destroyed before the second one
        // opens the same record by this id.
        int id = 0;
        {
            TFrm_Ariza_Edit w(0, 0, env.site);
            // Already true before the window is shown, so the check runs during construction.
            QVERIFY(w.riskLimited());
            QVERIFY(env.dialogs.texts().last().endsWith(QStringLiteral("Arıza Kaydı Personele Bildirilmeyecek")));
            QVERIFY(shows(&w));
            // The limit does not empty the field on loading. The technician stays chosen until the
            // save, which is what the message about the deletion refers to.
            QCOMPARE(w.cmbPersonel->selectedId(), env.ali);
            w.memSikayet->setPlainText(QStringLiteral("Kapı açılmıyor"));
            env.dialogs.clear();
            w.btnKaydet->click();
            QVERIFY(env.dialogs.texts().contains(
                QStringLiteral("Carinin Risk Limiti Aşılmış\nArıza Kaydı için Seçtiğiniz Personel Silinecek\n")));
            QVERIFY(w.saved());
            id = w.recordId();
        }
        const QString expected = QStringLiteral("Kapı açılmıyor") + ServiceRecords::RiskSuffix;
        QCOMPARE(env.scalar(QStringLiteral("SELECT PerId FROM arzbkm WHERE ArzBkmId = ?"), {id}).toInt(), 0);
        QCOMPARE(env.scalar(QStringLiteral("SELECT Sikayet FROM arzbkm WHERE ArzBkmId = ?"), {id}).toString(), expected);
        {
            TFrm_Ariza_Edit w(id, 0, 0);
            QVERIFY(shows(&w));
            QCOMPARE(w.cmbPersonel->selectedId(), 0);
            // Another field is changed, so the save goes through with a complaint that already
            // ends in the notice. Appending without a look at the ending would store it twice.
            w.memAciklama->setPlainText(QStringLiteral("Tekrar arandı"));
            env.dialogs.clear();
            w.btnKaydet->click();
            // The list is searched for whole texts, so this differs from the message of the first
            // save: with no technician chosen, the line about deleting one is left out.
            QVERIFY(env.dialogs.texts().contains(QStringLiteral("Carinin Risk Limiti Aşılmış\n")));
            QVERIFY(w.saved());
        }
        QCOMPARE(env.scalar(QStringLiteral("SELECT Sikayet FROM arzbkm WHERE ArzBkmId = ?"), {id}).toString(), expected);
    }

    // A closing result for a site under follow-up or out of service asks to put it back in service;
    // the result is saved whatever the answer.
    void putBackInService_data()
    {
        // In these rows state 2 is follow-up, 3 is out of service and 0 is back in service. The
        // answer is stored as int, the type the column and env.dialogs.answer share here.
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("stateAfter");
        QTest::newRow("follow-up, No still saves")
            << 2 << int(Dialogs::No)
            << QStringLiteral("Durumu \"Takipte \" olan Asansör Devreye Alınacaktır! İşleme devam etmek istiyor musunuz?") << 2;
        QTest::newRow("out of service, Yes puts it back")
            << 3 << int(Dialogs::Yes)
            << QStringLiteral("Durumu \"Servis Dışı \" olan Asansör Devreye Alınacaktır! İşleme devam etmek istiyor musunuz?") << 0;
    }
    void putBackInService()
    {
        QFETCH(int, state);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(int, stateAfter);
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        // Set before the window is built, so the site is loaded with this state.
        env.exec(QStringLiteral("UPDATE tesis SET DurumServisDisi = ? WHERE TesisId = ?"), {state, env.site});
        TFrm_Ariza_Edit w(0, 0, env.site);
        QVERIFY(shows(&w));
        w.memSikayet->setPlainText(QStringLiteral("Kontrol"));
        w.txtFisNo->setText(QStringLiteral("4100"));
        w.cmbSonuc->selectId(1);
        env.dialogs.answer(answer);
        w.btnKaydet->click();
        QVERIFY(env.dialogs.texts().contains(question));
        QVERIFY(w.saved());
        // Checked for both answers: No leaves the site's state at 2 but does not stop the result
        // from being stored.
        QCOMPARE(env.scalar(QStringLiteral("SELECT SonucId FROM arzbkm WHERE ArzBkmId = ?"), {w.recordId()}).toInt(), 1);
        QCOMPARE(env.scalar(QStringLiteral("SELECT DurumServisDisi FROM tesis WHERE TesisId = ?"), {env.site}).toInt(), stateAfter);
    }

    // The third fault of a site within 30 days (counting the new one) warns; the second does not.
    void repeatedFaultsWarn_data()
    {
        QTest::addColumn<int>("earlier");
        QTest::addColumn<bool>("warned");
        QTest::newRow("second fault") << 1 << false;
        QTest::newRow("third fault") << 2 << true;
    }
    void repeatedFaultsWarn()
    {
        QFETCH(int, earlier);
        QFETCH(bool, warned);
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        // If this fault were counted, the row "second fault" would reach three and warn.
        env.addFault(QStringLiteral("90"), QDate::currentDate().addDays(-31), 1); // outside the 30 days
        // Gives numbers 91 and 92, dated 5 and 6 days back. They must differ from each other and
        // from 90 above, as a number belongs to one fault.
        for (int i = 0; i < earlier; ++i)
            env.addFault(QStringLiteral("9%1").arg(i + 1), QDate::currentDate().addDays(-5 - i), 1);
        TFrm_Ariza_Edit w(0, 0, env.site);
        QVERIFY(shows(&w));
        w.memSikayet->setPlainText(QStringLiteral("Yine durdu"));
        w.btnKaydet->click();
        QVERIFY(w.saved());
        // The count in the text includes the fault just saved but not the one from 31 days ago:
        // two earlier faults give 3.
        const QString warning = ServiceRecords::repeatWarningText(earlier + 1, QDate::currentDate());
        QCOMPARE(env.dialogs.texts().contains(warning), warned);
    }

    // Unticking the delivered form of a record that had one asks before the delivery is removed.
    void removingTheFormDeliveryAsks_data()
    {
        // The answer decides the whole save, not just the delivery: after No the window stays open
        // and the row is kept, after Yes the record is saved and the row is gone.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("No keeps it") << int(Dialogs::No) << false;
        QTest::newRow("Yes removes it") << int(Dialogs::Yes) << true;
    }
    void removingTheFormDeliveryAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        const int id = env.addFault(QStringLiteral("300"), QDate::currentDate(), 0);
        // Written directly to the table so that the window opens with the form already delivered.
        // The question is about a stored delivery, so a tick set only in the window would not do.
        env.exec(QStringLiteral("INSERT INTO arzbkm_form_teslim (ArzBkmId, TeslimTarihi, TesisId, BakimAy) VALUES (?, NOW(), ?, 0)"),
                 {id, env.site});
        TFrm_Ariza_Edit w(id, 0, 0);
        QVERIFY(shows(&w));
        QVERIFY(w.chkFormTeslim->isChecked());
        QVERIFY(!w.dtpFormTeslim->isEmpty());
        w.chkFormTeslim->setChecked(false);
        env.dialogs.answer(answer);
        w.btnKaydet->click();
        QVERIFY(env.dialogs.texts().contains(QStringLiteral("Daha Önceden Form Teslim Tarihi Girmiştiniz\nKayıt Silinecek")));
        QCOMPARE(w.saved(), saved);
        QCOMPARE(w.isVisible(), !saved);
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM arzbkm_form_teslim WHERE ArzBkmId = ?"), {id}).toInt(), saved ? 0 : 1);
    }

    // Closing with unsaved changes asks; No closes without writing.
    void closingAsksForUnsavedChanges()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        TFrm_Ariza_Edit w(0, 0, env.site);
        QVERIFY(shows(&w));
        // Makes the window count as changed; the answer is set before the click because closing
        // asks at once.
        w.memSikayet->setPlainText(QStringLiteral("Ses geliyor"));
        env.dialogs.answer(Dialogs::No);
        w.btnKapat->click();
        QVERIFY(env.dialogs.texts().contains(QStringLiteral("Değişiklik Yaptınız Bilgileri Kaydetmek İstiyor musunuz ?")));
        QVERIFY(!w.isVisible());
        // A fresh env has no faults, so 0 means that the typed complaint was not stored.
        QCOMPARE(env.faultCount(), 0);
    }

    // A site taken over with its open fault warnings: the texts go into the complaint and the
    // warnings are attached to the record.
    void openWarningsAreTakenOver()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        // The returned value is used as the id of the new warning, both for the list below and for
        // the last query.
        const int warning = env.exec(QStringLiteral("INSERT INTO ikazemir (TesisId, Ariza, Aciklama) VALUES (?, 1, 'Kuyu dibi su aldı')"),
                                     {env.site});
        // The question comes up while the window is being built, so the answer has to be waiting
        // before that.
        env.dialogs.answer(Dialogs::Yes);
        TFrm_Ariza_Edit w(0, 0, env.site);
        QVERIFY(env.dialogs.texts().contains(QStringLiteral("Tesise Ait İkaz Kaydı Bulundu, Eklensin mi?")));
        QCOMPARE(w.warningsTakenOver(), QList<int>{warning});
        QCOMPARE(w.memSikayet->toPlainText(), QStringLiteral("Kuyu dibi su aldı"));
        QVERIFY(shows(&w));
        // A click on a disabled button does nothing in Qt, so the button is enabled here to make
        // sure the save runs without a further edit.
        w.btnKaydet->setEnabled(true);
        w.btnKaydet->click();
        QVERIFY(w.saved());
        // Attaching happens with the save, since only then is there a record id to write into the
        // warning.
        QCOMPARE(env.scalar(QStringLiteral("SELECT ArzBkmId FROM ikazemir WHERE IkazEmirId = ?"), {warning}).toInt(), w.recordId());
    }
};

// The moc output is included after the class because a class with Q_OBJECT declared in a .cpp file
// needs its generated code in the same translation unit.
VK_TEST(TestFaultWindow)
#include "tst_FaultWindow.moc"
