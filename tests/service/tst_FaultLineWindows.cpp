/*
 * Drives the stock line, the repair line and the extra staff windows through their widgets, then
 * checks the scripted dialog texts and the rows left in the company database. A test passes
 * VK_REQUIRE_DB, builds its own FaultWindowEnv for the ids and the dialog script, inserts the
 * parent fault and opens a window on it. Answers to questions are queued before the call or click
 * that raises them. Where a test has several cases, a slot with the _data suffix fills a table
 * whose column names the test fetches again by the same spelling.
 */
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "frame/Catalogue.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "service/ExtraStaff.h"
#include "service/ServiceRecords.h"
#include "service/ui/TFrm_Ariza_ParcaliEdit.h"
#include "service/ui/TFrm_Ariza_ParcasizEdit.h"
#include "service/ui/TFrm_ArzBkm_Diger_Personel.h"
#include "support/Screenshot.h"
#include "support/TestRegistry.h"

#include "FaultWindowFixture.h"

namespace {

// The result has to be checked by the caller: it is false when the window is not exposed in time.
// The later checks that a save closed the window mean something only after this, since a window
// never shown is not visible either.
bool shows(QWidget *w)
{
    w->show();
    return QTest::qWaitForWindowExposed(w);
}

// Counts the lines of the whole table, not of one record, so 0 proves that a refused save wrote
// nothing under any record. It relies on an environment that starts without lines.
int lineCount(FaultWindowEnv &env)
{
    return env.scalar(QStringLiteral("SELECT COUNT(*) FROM arzbkm_detay")).toInt();
}

} // namespace

// The class has no data members; what the tests share is the process-wide setup of initTestCase. A
// test can therefore run alone, and one data row cannot leak widgets or ids into the next.
class TestFaultLineWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The tests compare Turkish texts, so the catalogue is loaded before the first window is
        // built. An unset variable reads as an empty string and the path then becomes just "/".
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        DataGrid::setFirstScreenWait(-1);
    }

    // --- stock line -------------------------------------------------------------------------------

    // Without a card or a quantity nothing is written and the window stays open.
    void stockLineRefusals_data()
    {
        QTest::addColumn<bool>("card");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("message");
        // Each row breaks one condition and meets the other: without a card the quantity is 1, and
        // with a card it is 0. The message then tells which check stopped the save.
        QTest::newRow("no card") << false << 1.0 << QStringLiteral("Stok seçiniz!");
        QTest::newRow("no quantity") << true << 0.0 << QStringLiteral("Adet Giriniz!");
    }
    void stockLineRefusals()
    {
        QFETCH(bool, card);
        QFETCH(double, quantity);
        QFETCH(QString, message);
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        const int record = env.addFault(QStringLiteral("1"), QDate::currentDate());
        // The first argument is the line's id: 0 starts a new line, while failedSaveKeepsTheInput
        // passes the id of a stored one. After a successful save lineId() gives the id of the row.
        TFrm_Ariza_ParcaliEdit w(0, record, env.customer, QDate::currentDate(), QStringLiteral("1"), 0,
                                 ServiceRecords::FaultVoucher, env.site);
        QVERIFY(shows(&w));
        if (card)
            w.chooseCard(env.card);
        w.edtAdet->setValue(quantity);
        w.btnKaydet->click();
        // Looks for the message anywhere among the texts shown, and prints them all joined by a
        // bar when it is missing.
        QVERIFY2(env.dialogs.texts().contains(message), qPrintable(env.dialogs.texts().join(u'|')));
        QVERIFY(w.isVisible());
        QCOMPARE(lineCount(env), 0);
    }

    // The code typed and Enter: a known code fills the card; an unknown one offers the search.
    void codeLookUp()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        TFrm_Ariza_ParcaliEdit w(0, env.addFault(QStringLiteral("1"), QDate::currentDate()), env.customer, QDate::currentDate(),
                                 QStringLiteral("1"), 0, ServiceRecords::FaultVoucher, env.site);
        QVERIFY(shows(&w));
        w.txtStokKodu->setText(QStringLiteral("HAL-01"));
        // Called directly in place of the Enter key, so the look-up does not depend on which
        // widget has the focus.
        w.codeEntered();
        QCOMPARE(w.stockId(), env.card);
        QCOMPARE(w.txtStokAdi->text(), QStringLiteral("Halat 8 mm"));
        QCOMPARE(w.edtKdv->text(), QStringLiteral("20"));
        QCOMPARE(w.cmbDoviz->selectedId(), 1);
        // The price follows the price kind of a real card.
        w.cmbFiyatTipi->setCurrentIndex(2);
        // Index 2 is the third entry of the combo. Changing it has to replace the price at once,
        // without the code being looked up again.
        QCOMPARE(w.edtBirimFiyat->value(), 140.0);
        w.txtStokKodu->setText(QStringLiteral("YOK-1"));
        // Declines the offered search. The question is raised inside codeEntered, so the answer
        // must already be waiting.
        env.dialogs.answer(Dialogs::No);
        w.codeEntered();
        QCOMPARE(env.dialogs.texts().last(), TFrm_Ariza_ParcaliEdit::NotFoundQuestion);
        // The code box now holds YOK-1, but the id is still that of HAL-01: an unknown code that
        // is not searched for does not drop the chosen card.
        QCOMPARE(w.stockId(), env.card);
    }

    // A foreign currency is converted at the stored rate of the line's day; without one the user
    // gives it, and without an answer nothing is saved (never a rate of 1).
    void foreignCurrencyRate_data()
    {
        QTest::addColumn<double>("stored");   // 0: no rate stored for the day
        QTest::addColumn<QString>("typed");   // the answer to the question; empty: cancelled
        QTest::addColumn<bool>("asked");
        QTest::addColumn<double>("rate");     // 0: nothing saved
        QTest::newRow("stored rate") << 31.25 << QString() << false << 31.25;
        QTest::newRow("rate typed") << 0.0 << QStringLiteral("32,5") << true << 32.5;
        QTest::newRow("no rate given") << 0.0 << QString() << true << 0.0;
    }
    void foreignCurrencyRate()
    {
        QFETCH(double, stored);
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        QFETCH(double, rate);
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        // A fixed day, used for the stored rate, the fault and the line alike, so that the look-up
        // by day does not depend on when the test runs.
        const QDate day(2026, 3, 10);
        // With 0 no row is inserted at all, which is different from a stored rate of 0.
        if (stored > 0)
            env.exec(QStringLiteral("INSERT INTO dovizkur (DovizId, Tarih, Kur) VALUES (?, ?, ?)"), {env.usd, day, stored});
        const int record = env.addFault(QStringLiteral("1"), day);
        TFrm_Ariza_ParcaliEdit w(0, record, env.customer, day, QStringLiteral("1"), 0, ServiceRecords::FaultVoucher, env.site);
        QVERIFY(shows(&w));
        w.chooseCard(env.dollarCard);
        QCOMPARE(w.cmbDoviz->currentText(), QStringLiteral("USD"));
        w.edtAdet->setValue(1);
        // An empty optional plays the cancelled question; a text plays a typed answer. "32,5" is
        // written with a decimal comma and has to be stored as 32.5.
        env.dialogs.answerInput(typed.isEmpty() ? std::nullopt : std::optional<QString>(typed));
        w.btnKaydet->click();
        // Goes through every dialog shown, because the question need not be the last one. The
        // result is compared in both directions: a stored rate must also keep the question away.
        bool question = false;
        for (const ScriptedDialogs::Shown &s : env.dialogs.shown)
            question = question || s.text.contains(QStringLiteral("tarihli kur kayıtlı değil"));
        QCOMPARE(question, asked);
        // The 0 comes straight from the data table as a marker, so the exact comparison of doubles
        // is sound here.
        if (rate == 0) {
            QVERIFY(w.isVisible());
            QCOMPARE(lineCount(env), 0);
            return;
        }
        QVERIFY(!w.isVisible());
        QCOMPARE(env.scalar(QStringLiteral("SELECT DovizKur FROM arzbkm_detay WHERE AbDetayId = ?"), {w.lineId()}).toDouble(), rate);
        // The line keeps the currency as its text, not as the id that the combo works with.
        QCOMPARE(env.scalar(QStringLiteral("SELECT DovizTipi FROM arzbkm_detay WHERE AbDetayId = ?"), {w.lineId()}).toString(),
                 QStringLiteral("USD"));
    }

    // A save the server refuses (an invoiced line) says so and keeps the window and its input.
    void failedSaveKeepsTheInput()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        const int record = env.addFault(QStringLiteral("1"), QDate::currentDate());
        // The invoice ids 7 and 9 make this an invoiced line. Its quantity is stored as 1, so the
        // untouched row can later be told from the 3 typed into the window.
        const int line = env.exec(QStringLiteral("INSERT INTO arzbkm_detay (ArzBkmId, TesisId, FaturaId, FaturaDetayId, KayitTipi, Tarih, "
                                                 "StokId, StokKodu, StokAdi, BirimFiyat, DovizTipi, Adet, Kdv) "
                                                 "VALUES (?, ?, 7, 9, 0, CURDATE(), ?, 'HAL-01', 'Halat 8 mm', 100, 'TL', 1, 20)"),
                                  {record, env.site, env.card});
        TFrm_Ariza_ParcaliEdit w(line, record, env.customer, QDate::currentDate(), QStringLiteral("1"), 0,
                                 ServiceRecords::FaultVoucher, env.site);
        QVERIFY(shows(&w));
        // Confirms that the stored line was loaded before it is edited; otherwise the checks after
        // the failed save would say nothing about an existing line.
        QCOMPARE(w.stockId(), env.card);
        QCOMPARE(w.edtBirimFiyat->value(), 100.0);
        w.edtAdet->setValue(3);
        w.txtMarka->setText(QStringLiteral("Marka X"));
        w.btnKaydet->click();
        // Only the prefix is compared, as the rest of the message comes with the error itself.
        QVERIFY2(env.dialogs.texts().last().startsWith(QStringLiteral("HATA : ")), qPrintable(env.dialogs.texts().join(u'|')));
        QVERIFY(w.isVisible());
        QCOMPARE(w.edtAdet->value(), 3.0);
        QCOMPARE(w.txtMarka->text(), QStringLiteral("Marka X"));
        // Window and table now differ on purpose: the editor still shows 3 while the row keeps 1.
        QCOMPARE(env.scalar(QStringLiteral("SELECT Adet FROM arzbkm_detay WHERE AbDetayId = ?"), {line}).toDouble(), 1.0);
    }

    // The site's warranty ended: asked; Yes ends it, No keeps the line under warranty.
    void warrantyOfTheSite_data()
    {
        QTest::addColumn<int>("answer");
        // One number serves two checks, the index of the warranty combo and the Garanti column of
        // the site: 0 is ended, 1 is still running.
        QTest::addColumn<int>("warrantyChoice");
        QTest::addColumn<bool>("label");
        QTest::newRow("Yes ends the warranty") << int(Dialogs::Yes) << 0 << false;
        QTest::newRow("No keeps it") << int(Dialogs::No) << 1 << true;
    }
    void warrantyOfTheSite()
    {
        QFETCH(int, answer);
        QFETCH(int, warrantyChoice);
        QFETCH(bool, label);
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        // The flag still says 1 while the date lies three days back. This contradiction is what
        // raises the question.
        env.exec(QStringLiteral("UPDATE tesis SET Garanti = 1, GarantiTarih = ? WHERE TesisId = ?"),
                 {QDate::currentDate().addDays(-3), env.site});
        TFrm_Ariza_ParcaliEdit w(0, env.addFault(QStringLiteral("1"), QDate::currentDate()), env.customer, QDate::currentDate(),
                                 QStringLiteral("1"), 0, ServiceRecords::FaultVoucher, env.site);
        env.dialogs.answer(answer);
        w.checkWarranty();
        QVERIFY(env.dialogs.texts().last().startsWith(QStringLiteral("Tesis Garanti Süresi \"")));
        QCOMPARE(w.cmbGaranti->currentIndex(), warrantyChoice);
        // The window is never shown in this test, so isVisible() would be false in both cases.
        // isVisibleTo() tells whether the label would appear once its window does.
        QCOMPARE(w.lblGaranti->isVisibleTo(&w), label);
        // The answer reaches the site's own row and not just the open line: after Yes the flag is
        // 0.
        QCOMPARE(env.scalar(QStringLiteral("SELECT Garanti FROM tesis WHERE TesisId = ?"), {env.site}).toInt(), warrantyChoice);
    }

    // --- non-stock repair -------------------------------------------------------------------------

    // The place is open only for a definition that asks for it (and emptied otherwise); the save
    // refuses a missing definition or place.
    void repairLine()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        const int record = env.addFault(QStringLiteral("1"), QDate::currentDate());
        // Here the record comes first and the line id second, the reverse of
        // TFrm_Ariza_ParcaliEdit. Both are plain integers, so the compiler does not notice a swap.
        TFrm_Ariza_ParcasizEdit w(record, 0);
        QVERIFY(shows(&w));
        QVERIFY(!w.txtTakilanYer->isEnabled());
        // Both inputs are missing at this point, and the message shows that the definition is
        // checked before the place.
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts().last(), QStringLiteral("Arıza Tanımı Seçiniz!"));
        w.cmbArizaTanimi->selectId(env.repairWithPlace);
        QVERIFY(w.txtTakilanYer->isEnabled());
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts().last(), QStringLiteral("Yer Belirtmek Zorundasınız!"));
        w.txtTakilanYer->setText(QStringLiteral("Makine dairesi"));
        // Switching to a definition without a place must wipe the typed text, or it would be saved
        // with a line it does not belong to. The text is typed again below for the same reason.
        w.cmbArizaTanimi->selectId(env.repairWithoutPlace);
        QVERIFY(!w.txtTakilanYer->isEnabled());
        QCOMPARE(w.txtTakilanYer->text(), QString());
        QCOMPARE(lineCount(env), 0);
        w.cmbArizaTanimi->selectId(env.repairWithPlace);
        w.txtTakilanYer->setText(QStringLiteral("Makine dairesi"));
        saveScreenshot(&w, QStringLiteral("service-repair-line-place"));
        w.btnKaydet->click();
        QVERIFY(!w.isVisible());
        Query q = env.dm().newCompanyQuery();
        q.prepare(QStringLiteral("SELECT KayitTipi, StokId, StokAdi, TakilanYer, Adet FROM arzbkm_detay WHERE AbDetayId = ?"));
        q.addBind(w.lineId()).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), int(ServiceRecords::RepairLine));
        // A repair line keeps the id of its definition in StokId, where a product line keeps its
        // stock card. KayitTipi is what tells the two meanings apart.
        QCOMPARE(q.value(1).toInt(), env.repairWithPlace);
        QCOMPARE(q.value(2).toString(), QStringLiteral("Kapı ayarı yapıldı"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("Makine dairesi"));
        // The test enters no quantity; a repair line is stored with 1.
        QCOMPARE(q.value(4).toDouble(), 1.0);

        // Opened again: the definition and the place are back, the place open because it holds text.
        TFrm_Ariza_ParcasizEdit again(record, w.lineId());
        QCOMPARE(again.cmbArizaTanimi->selectedId(), env.repairWithPlace);
        QCOMPARE(again.txtTakilanYer->text(), QStringLiteral("Makine dairesi"));
        QVERIFY(again.txtTakilanYer->isEnabled());
    }

    // --- extra staff ------------------------------------------------------------------------------

    // Who cannot be added: nobody chosen, the record's own technician, a member already on the job.
    void extraStaffRefusals_data()
    {
        // The person is given as a word because the ids exist only once the environment has been
        // built, which is after this table is filled.
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("message");
        QTest::newRow("nobody") << QStringLiteral("nobody") << ExtraStaff::noStaffText();
        QTest::newRow("the record's technician") << QStringLiteral("ali") << ExtraStaff::alreadyOnJobText();
        QTest::newRow("already on the job") << QStringLiteral("veli") << ExtraStaff::alreadyOnJobText();
    }
    void extraStaffRefusals()
    {
        QFETCH(QString, who);
        QFETCH(QString, message);
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        const int record = env.addFault(QStringLiteral("1"), QDate::currentDate());
        // Ali becomes the technician of the record itself and Veli an extra member, so the same
        // refusal is reached through two different tables.
        env.exec(QStringLiteral("UPDATE arzbkm SET PerId = ? WHERE ArzBkmId = ?"), {env.ali, record});
        env.exec(QStringLiteral("INSERT INTO arzbkm_personel (KayitTipi, KayitId, PerId) VALUES (1, ?, ?)"), {record, env.veli});
        TFrm_ArzBkm_Diger_Personel w(ServiceRecords::FaultStaff, record, QDateTime(), QDateTime());
        QVERIFY(shows(&w));
        w.btnEkle->click();
        QVERIFY(w.pnlEdit->isVisible());
        // Words other than the two names select id 0, which leaves nobody chosen.
        w.cmbPersonel->selectId(who == QLatin1String("ali") ? env.ali : who == QLatin1String("veli") ? env.veli : 0);
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts().last(), message);
        QVERIFY(w.pnlEdit->isVisible());
        QVERIFY(!w.saved());
        // The one row left is Veli's from the setup; a refused save adds none.
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM arzbkm_personel")).toInt(), 1);
    }

    // Added with the default times, changed (only that row) and deleted after the question.
    void extraStaffAddChangeDelete()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        const int record = env.addFault(QStringLiteral("1"), QDate::currentDate());
        const int other = env.addFault(QStringLiteral("2"), QDate::currentDate());
        // A third person to change to, inserted before the window is made so that its staff combo
        // can offer him.
        const int third = env.exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevAriza) VALUES ('Cem Usta', 1)"));
        // The same person on another record. A change or deletion that looked only at PerId would
        // hit this row too.
        env.exec(QStringLiteral("INSERT INTO arzbkm_personel (KayitTipi, KayitId, PerId) VALUES (1, ?, ?)"), {other, env.veli});
        const QDateTime start(QDate(2026, 3, 10), QTime(9, 0));
        const QDateTime end(QDate(2026, 3, 10), QTime(11, 30));
        // The end time goes in before the start time. The two pickers are checked after the click
        // on btnEkle to catch a mix-up.
        TFrm_ArzBkm_Diger_Personel w(ServiceRecords::FaultStaff, record, end, start);
        QVERIFY(shows(&w));
        w.btnEkle->click();
        QCOMPARE(w.dtpBaslangic->value(), start);
        QCOMPARE(w.dtpBitis->value(), end);
        w.cmbPersonel->selectId(env.veli);
        saveScreenshot(&w, QStringLiteral("service-extra-staff-panel"));
        w.btnKaydet->click();
        QVERIFY(w.saved());
        QVERIFY(!w.pnlEdit->isVisible());
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 1);
        QCOMPARE(env.scalar(QStringLiteral("SELECT BitTarih FROM arzbkm_personel WHERE KayitId = ? AND PerId = ?"), {record, env.veli})
                     .toDateTime(),
                 end);
        saveScreenshot(&w, QStringLiteral("service-extra-staff"));

        w.grdList->selectWhere(ExtraStaff::KeyField, env.veli);
        w.edit();
        // The window remembers whose row is being edited. The save needs this old id to find the
        // row, because the combo will hold the new person by then.
        QCOMPARE(w.editedStaffId(), env.veli);
        w.cmbPersonel->selectId(third);
        w.dtpBitis->clearValue();
        w.btnKaydet->click();
        QCOMPARE(env.scalar(QStringLiteral("SELECT PerId FROM arzbkm_personel WHERE KayitId = ?"), {record}).toInt(), third);
        // A cleared end time is stored as NULL, not as an empty or zero date.
        QVERIFY(env.scalar(QStringLiteral("SELECT BitTarih FROM arzbkm_personel WHERE KayitId = ?"), {record}).isNull());
        // The other record's row is left alone.
        QCOMPARE(env.scalar(QStringLiteral("SELECT PerId FROM arzbkm_personel WHERE KayitId = ?"), {other}).toInt(), env.veli);

        w.grdList->selectWhere(ExtraStaff::KeyField, third);
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM arzbkm_personel WHERE KayitId = ?"), {record}).toInt(), 0);
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 0);
    }
};

// The include that follows is needed because a class with Q_OBJECT is defined in a .cpp file: its
// generated code has to be compiled into this same unit.
VK_TEST(TestFaultLineWindows)
#include "tst_FaultLineWindows.moc"
