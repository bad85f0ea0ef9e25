/*
 * Drives the site windows through their own widgets and checks two results: the messages shown to
 * the user and the rows left in the database. Every database test first requires a database, then
 * builds an Env that installs the fixture, logs in and seeds the rows a site refers to. The
 * scripted dialogs record message texts and supply answers, which are queued before the click that
 * needs them. Settings are written and reloaded before a window is created, and a grid is read
 * after its loading has been finished. The expected texts are Turkish, so the catalogue is loaded
 * once before the tests.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/FilesPanel.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/SiteStore.h"
#include "masterdata/ui/SiteBarcodesPanel.h"
#include "masterdata/ui/SiteHistoryWindow.h"
#include "masterdata/ui/TFrm_Tesis_Arama.h"
#include "masterdata/ui/TFrm_Tesis_Edit.h"
#include "masterdata/ui/TFrm_Tesis_EditToplu.h"
#include "masterdata/ui/TFrm_Tesis_List.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// Many callers select without a WHERE clause. That works because the test itself has put at most
// one matching row in the table, so a leftover row would change the result.
QVariant scalar(TDataModul &dm, const QString &sql)
{
    return dm.newCompanyQuery().exec(sql).scalar();
}

// The assignments are the raw text of an SQL SET list and apply to the whole table, as there is no
// WHERE. The reload afterwards is needed because the settings in use are held in memory, apart
// from the table.
void setSettings(TDataModul &dm, const QString &assignments)
{
    dm.newCompanyQuery().exec(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" SET ")
                              + assignments);
    QVERIFY(Settings::load(dm));
}

// Returns the generated key of the inserted row, which later inserts use as their foreign key.
// Callers that add only child rows ignore it.
int exec(TDataModul &dm, const QString &sql)
{
    Query q = dm.newCompanyQuery();
    q.exec(sql);
    return q.lastInsertId().toInt();
}

// Reads only the rows already in the grid's model, in display order. Call finishLoading() on the
// grid first, or the list may be short or empty.
QStringList gridColumn(DataGrid *grid, const QString &field)
{
    QStringList values;
    for (int i = 0; i < grid->gridModel()->dataRowCount(); ++i)
        values << grid->gridModel()->value(i, field).toString();
    return values;
}

} // namespace

// Qt Test runs the private slots as tests, with initTestCase once before the others. The tests
// count rows without a WHERE clause, so each one relies on its own Env starting with no sites,
// barcodes or special fees.
class TestSiteWindows : public QObject
{
    Q_OBJECT
private:
    // A company with a maintenance customer, an elevator type and a maintenance staff member.
    struct Env
    {
        // Declared first, so it is destroyed last: the dialogs and the destructor body can still
        // rely on the fixture.
        TestDb::Fixture fx;
        ScriptedDialogs dialogs;
        int customer = 0;
        int type = 0;
        int staff = 0;
        Env()
        {
            fx.install();
            // Login comes before the rights, the settings and the inserts, since all of them work
            // on the company's data through this data module.
            fx.loginToCompany();
            Rights::load(fx.dm(), 1);
            Settings::load(fx.dm());
            TDataModul &d = fx.dm();
            // The address is checked later as the proposed address of a new site, and the code C1
            // is what the site search is opened with.
            customer = exec(d, QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani, Adres, DovizId) "
                                              "VALUES (1, 'C1', 'Lale Sitesi Yönetimi', 'Moda Cd. 5', 1)"));
            type = exec(d, QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (9, 'Elektrikli')"));
            staff = exec(d, QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevBakim, GorevAriza) VALUES ('Ali Usta', 1, 1)"));
        }
        // The current settings are static and outlive this object, so they are reset to keep one
        // test's settings from reaching the next.
        ~Env() { Settings::setCurrent({}); }
        TDataModul &dm() { return fx.dm(); }
    };

    // Fills what a site needs to be saved.
    static void fillRequired(TFrm_Tesis_Edit &w, const Env &env, const QString &name)
    {
        // Six stops passes the minimum checked at save. Barcodes are not covered here: a test that
        // wants to save in one click also turns on OtoTesisBarkod, otherwise the barcode question
        // comes up.
        w.txtTesisAdi->setText(name);
        w.cmbTip->selectId(env.type);
        w.spnDurak->setValue(6);
        w.cmbBakimPer->selectId(env.staff);
    }

private slots:
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // A new site: the checks in their order, the barcode question, then one save that takes the
    // customer's address, the proposed registration number and advances the counter once.
    void newSiteChecksInOrder()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        // Set before the window is built, because the window proposes the registration number as
        // soon as it opens. 500 is the number to hand out now, and the counter must stand at 501
        // after the save.
        setSettings(dm, QStringLiteral("OtoTesisSicil = 1, SonTesisSicil = 500, OtoTesisBarkod = 0"));
        TFrm_Tesis_Edit w(0, env.customer, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.txtSicilNo->text(), QStringLiteral("500"));
        QCOMPARE(w.memAdres->toPlainText(), QStringLiteral("Moda Cd. 5"));
        QVERIFY(w.chkDurumBakim->isChecked());
        QVERIFY(w.chkDurumAriza->isChecked());
        // The termination date stays locked while the maintenance contract is ticked.
        QVERIFY(!w.dtSFesih->isEnabled());

        // Clears the recorded texts before the click, so the result holds the messages of this
        // click alone. Comparing it with a list of one text therefore also proves that the save
        // stopped at the first failed check.
        const auto pressSave = [&] {
            env.dialogs.clear();
            w.btnKaydet->click();
            return env.dialogs.texts();
        };
        // From here each step mends just the field complained about, so the next message shows
        // which check follows. Reordering the checks in the window breaks this sequence.
        QCOMPARE(pressSave(), QStringList{QStringLiteral("Asansör Adı Giriniz!")});
        w.txtTesisAdi->setText(QStringLiteral("Lale Sitesi A Blok"));
        QCOMPARE(pressSave(), QStringList{QStringLiteral("Asansör Tipi Seçiniz!")});
        w.cmbTip->selectId(env.type);
        w.spnDurak->setValue(1);
        QCOMPARE(pressSave(), QStringList{QStringLiteral("Durak Sayısı 2 den Küçük Olamaz!")});
        w.spnDurak->setValue(6);
        // The warranty end date is wanted only while the box is ticked. Unticking it again lets
        // the save go on to the staff check.
        w.chkGaranti->setChecked(true);
        QCOMPARE(pressSave(), QStringList{QStringLiteral("Garanti Bitiş Tarihi Giriniz!")});
        w.chkGaranti->setChecked(false);
        QCOMPARE(pressSave(), QStringList{QStringLiteral("Bakım Personeli Seçiniz!")});
        w.cmbBakimPer->selectId(env.staff);
        // A decimal comma is accepted here and a decimal point in the longitude below; 41,0082
        // must reach the database as 41.0082. The words in the longitude are refused, and the
        // focus must move to that field rather than to the valid one.
        w.txtLatitude->setText(QStringLiteral("41,0082"));
        w.txtLongitude->setText(QStringLiteral("yirmi dokuz"));
        QVERIFY(pressSave().value(0).startsWith(QStringLiteral("Koordinat bir sayı olmalıdır")));
        QCOMPARE(w.focusWidget(), w.txtLongitude);
        w.txtLongitude->setText(QStringLiteral("28.9784"));

        // Yes to the barcode question shows the barcode tab and saves nothing yet.
        env.dialogs.answer(Dialogs::Yes);
        QVERIFY(pressSave().value(0).startsWith(QStringLiteral("Tesise ait barkod tanımlanmadı!")));
        QCOMPARE(w.pgTesis->currentWidget(), w.pnlBarkod);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM tesis")).toInt(), 0);

        // Asked for, the standard barcode comes with the save.
        w.btnKaydet->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const int id = w.siteId();
        QVERIFY(id > 0);
        // GROUP_CONCAT joins all barcodes in the table, so equality also proves there is exactly
        // one. A site with id 7 would give T-7-G.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT GROUP_CONCAT(BarkodNo) FROM tesis_barkod")).toString(),
                 QStringLiteral("T-%1-G").arg(id));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT SicilNo FROM tesis")).toString(), QStringLiteral("500"));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT Latitude FROM tesis")).toDouble(), 41.0082);
        // The save button was pressed many times, yet the counter moved only from 500 to 501:
        // refused attempts must not use up a number.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT SonTesisSicil FROM ") + dm.central(QStringLiteral("ayarlar"))).toInt(),
                 501);
    }

    // An open contract shows no termination date; terminating asks, then wants the date.
    void terminationAsksAndNeedsADate()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        setSettings(dm, QStringLiteral("OtoTesisBarkod = 1"));
        // The row has an open contract (DurumBakim 1) together with the date 2050-01-01. The
        // window must show that date as empty, not as a real termination.
        const int id = exec(dm, QStringLiteral("INSERT INTO tesis (CariId, TesisAdi, TipId, Durak, BakimPerId, DurumBakim, "
                                               "SFesih, DurumBakimAck) VALUES (%1, 'A Blok', %2, 6, %3, 1, '2050-01-01', "
                                               "'Not')")
                                    .arg(env.customer)
                                    .arg(env.type)
                                    .arg(env.staff));
        TFrm_Tesis_Edit w(id, env.customer, 0);
        QVERIFY(w.chkDurumBakim->isChecked());
        QVERIFY(!w.dtSFesih->value().isValid());
        w.chkDurumBakim->setChecked(false);
        QVERIFY(w.dtSFesih->isEnabled());
        // Answering No must leave the stored row as it was, so DurumBakim is still 1 although the
        // box is unticked in the window.
        env.dialogs.answer(Dialogs::No);
        w.btnKaydet->click();
        QVERIFY(env.dialogs.texts().value(0).startsWith(QStringLiteral("DİKKAT!!!\n\nTesis durumunu \"SÖZLEŞMESİ FESH EDİLDİ\"")));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT DurumBakim FROM tesis")).toInt(), 1);
        env.dialogs.clear();
        env.dialogs.answer(Dialogs::Yes);
        w.btnKaydet->click();
        // Text 0 is the termination question and text 1 the complaint about the date, so the
        // question comes before the date check. value() gives an empty string if a dialog is
        // missing, which fails the comparison instead of crashing.
        QCOMPARE(env.dialogs.texts().value(1), QStringLiteral("Sözleşme Fesih Tarihi Giriniz!"));
        w.dtSFesih->setValue(QDate(2026, 11, 30));
        env.dialogs.answer(Dialogs::Yes);
        w.btnKaydet->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // One comparison covers the status, the date and the old note. CONCAT yields NULL if any
        // part is NULL, so a lost note would show up as well.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT CONCAT(DurumBakim, ' ', SFesih, ' ', DurumBakimAck) FROM tesis")).toString(),
                 QStringLiteral("0 2026-11-30 Not"));
        // With automatic barcodes the save gave the site its barcode without asking.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM tesis_barkod")).toInt(), 1);
    }

    // Stop names: no more than the stops, none empty, none with "|".
    void stopNames()
    {
        VK_REQUIRE_DB();
        Env env;
        TFrm_Tesis_Edit w(0, env.customer, 0);
        w.spnDurak->setValue(6);
        // Fills the list to its limit of six names. The next three attempts must all be refused,
        // each for a different reason.
        for (int i = 0; i < 6; ++i) {
            w.txtDurakAdi->setText(QStringLiteral("Kat %1").arg(i));
            w.btnDurakEkle->click();
        }
        w.txtDurakAdi->setText(QStringLiteral("Çatı"));
        w.btnDurakEkle->click();
        w.txtDurakAdi->clear();
        w.btnDurakEkle->click();
        // The bar separates the names in the stored list, as in 'Otopark|Zemin' in the screenshot
        // test, so a name containing it would be split in two.
        w.txtDurakAdi->setText(QStringLiteral("A|B"));
        w.btnDurakEkle->click();
        // The list is already full for all three attempts, yet the last two complain about the
        // name itself. The checks on the name therefore come before the check on the count.
        QCOMPARE(env.dialogs.texts(), (QStringList{QStringLiteral("6 Adet durak adı girebilirsiniz"),
                                                   QStringLiteral("Kat Adı Giriniz"),
                                                   QStringLiteral("İsimlerde \"|\" karakteri kullanılamaz!")}));
        QCOMPARE(w.lstDurak->count(), 6);
        // Lowering the stop count below the names is refused at save.
        fillRequired(w, env, QStringLiteral("A Blok"));
        // Six names against four stops. The message must quote the present stop count, 4, and not
        // the 6 that applied when the names were added.
        w.spnDurak->setValue(4);
        env.dialogs.clear();
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("4 Adet durak adı girebilirsiniz")});
    }

    // Special fees: both dates required, periods snapped, overlaps refused, deletion immediate.
    void specialFees()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        setSettings(dm, QStringLiteral("OtoTesisBarkod = 1"));
        TFrm_Tesis_Edit w(0, env.customer, 0);
        fillRequired(w, env, QStringLiteral("A Blok"));
        w.btnUcretEkle->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Özel Bakım Ücreti Başlangıç Tarihi giriniz!")});
        // Two days in February 2024 become a period ending on the 29th. The leap year shows that
        // the month's real last day is used, not a fixed 28.
        w.dtUcretBaslama->setValue(QDate(2024, 2, 10));
        w.dtUcretBitis->setValue(QDate(2024, 2, 11));
        w.edtUcret->setValue(1500);
        w.btnUcretEkle->click();
        QCOMPARE(w.fees().size(), 1);
        QCOMPARE(w.fees()[0].to, QDate(2024, 2, 29));
        // 1 February to 1 May runs into the period already held, which ends on 29 February, so it
        // is refused. The count of 1 after the save confirms that nothing of it was kept.
        w.dtUcretBaslama->setValue(QDate(2024, 2, 1));
        w.dtUcretBitis->setValue(QDate(2024, 5, 1));
        env.dialogs.clear();
        w.btnUcretEkle->click();
        QVERIFY(env.dialogs.texts().value(0).startsWith(QStringLiteral("Özel bakım ücreti dönemleri çakışıyor")));
        w.btnKaydet->click();
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM tesis_bakimucret")).toInt(), 1);

        // A second window on the saved site reads the fee back from the database instead of from
        // the first window's memory.
        TFrm_Tesis_Edit again(w.siteId(), env.customer, 0);
        QCOMPARE(again.fees().size(), 1);
        again.grdUcret->selectWhere(QStringLiteral("Sira"), 0);
        env.dialogs.answer(Dialogs::Yes);
        // Deletes the selected row after the Yes. The table must be empty right away, without the
        // save button of this window being pressed.
        again.btnUcretSil->click();
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM tesis_bakimucret")).toInt(), 0);
    }

    // Every tab of a filled site, as a user sees it.
    void screenshots()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        // The values are chosen for the checks below: the inspection date 2026-06-01 must give the
        // next one as 01.06.2027, colour 1 must read Yeşil, and the fee of 1500 is later
        // overwritten by the bulk change.
        const int id = exec(dm, QStringLiteral(
                                    "INSERT INTO tesis (CariId, TesisKodu, TesisAdi, TipId, Durak, BakimPerId, DurumBakim, SFesih, "
                                    "KontrolTarih, KontrolRenk, BakimUcret, DurakList, Latitude, Longitude) VALUES (%1, 'C1-1', "
                                    "'Lale Sitesi A Blok', %2, 6, %3, 1, '2050-01-01', '2026-06-01', 1, 1500, 'Otopark|Zemin', "
                                    "41.0082, 28.9784)")
                                    .arg(env.customer)
                                    .arg(env.type)
                                    .arg(env.staff));
        exec(dm, QStringLiteral("INSERT INTO tesis_barkod (TesisId, BarkodTipi, BarkodNo, Aciklama) VALUES (%1, 0, 'T-%1-G', "
                                "'Genel')")
                     .arg(id));
        exec(dm, QStringLiteral("INSERT INTO tesis_bakimucret (TesisId, BaslamaTarihi, BitisTarihi, Ucret) VALUES "
                                "(%1, '2026-01-01', '2026-06-30', 1750)")
                     .arg(id));
        // The site's files of every site kind, named by kind; the customer's own files stay out.
        exec(dm, QStringLiteral("INSERT INTO cari_dosya (DosyaTipi, CariId, TesisId, DosyaAdi, Tarih) VALUES "
                                "(2, %1, %2, 'kuyu.jpg', '2026-05-01 10:00'), (22, %1, %2, 'seyir.pdf', '2026-06-01 10:00'), "
                                "(1, %1, 0, 'cari.pdf', '2026-06-02 10:00')")
                     .arg(env.customer)
                     .arg(id));
        TFrm_Tesis_Edit w(id, env.customer, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.pnlDosya->grdDosya->finishLoading();
        // Three files were inserted, but cari.pdf has TesisId 0 and belongs to the customer alone,
        // so two rows remain. The comparison fixes their order too.
        QCOMPARE(gridColumn(w.pnlDosya->grdDosya, QStringLiteral("DosyaTuru")),
                 (QStringList{QStringLiteral("Seyir Defteri"), QStringLiteral("Dosya")}));
        QCOMPARE(w.txtSonrakiKontrol->text(), QStringLiteral("01.06.2027"));
        QCOMPARE(w.lblEtiket->text(), QStringLiteral("Yeşil"));
        for (int tab = 0; tab < w.pgTesis->count(); ++tab) {
            w.pgTesis->setCurrentIndex(tab);
            // Gives the event loop time to lay out and paint the new tab before the picture is
            // taken.
            QTest::qWait(20);
            saveScreenshot(&w, QStringLiteral("site-tab-%1").arg(tab));
        }
        // Loading a site and paging through its tabs must not count as an edit, or closing an
        // untouched window would look like losing changes.
        QVERIFY(!w.hasUnsavedChanges());

        TFrm_Tesis_List list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.grdList->finishLoading();
        QCOMPARE(gridColumn(list.grdList, QStringLiteral("TesisAdi")), QStringList{QStringLiteral("Lale Sitesi A Blok")});
        saveScreenshot(&list, QStringLiteral("site-list"));
        list.txtTesisAdi->setText(QStringLiteral("yok böyle"));
        list.btnSorgula->click();
        // The query button starts a new load, so it has to be finished again before the row count
        // means anything.
        list.grdList->finishLoading();
        QCOMPARE(list.grdList->gridModel()->dataRowCount(), 0);

        // Bulk change without a ticked value says so; the site search hands the site back.
        TFrm_Tesis_EditToplu bulk({id});
        bulk.btnKaydet->click();
        QCOMPARE(env.dialogs.texts().value(0), QStringLiteral("Güncellenecek alan seçiniz!"));
        // The fee is ticked but no amount is entered. A ticked field is written with whatever it
        // holds, so the stored 1500 becomes 0.
        bulk.chkBakimUcret->setChecked(true);
        env.dialogs.answer(Dialogs::Yes);
        bulk.btnKaydet->click();
        QCOMPARE(scalar(dm, QStringLiteral("SELECT BakimUcret FROM tesis")).toDouble(), 0.0);
        saveScreenshot(&bulk, QStringLiteral("site-bulk"));

        TFrm_Tesis_Arama search(1, QStringLiteral("C1"), QString());
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        search.grdList->finishLoading();
        // The select button hands back the current row, so the row must be selected first.
        search.grdList->selectWhere(QStringLiteral("TesisId"), id);
        search.btnSec->click();
        QCOMPARE(search.siteId(), id);
        saveScreenshot(&search, QStringLiteral("site-search"));

        // The service history and fitted parts: the site's own records, product lines only.
        const int other = exec(dm, QStringLiteral("INSERT INTO tesis (CariId, TesisAdi) VALUES (%1, 'B Blok')").arg(env.customer));
        const int fault = exec(dm, QStringLiteral("INSERT INTO arzbkm (KayitTipi, FisNo, Tarih, TesisId, Sikayet) "
                                                  "VALUES (0, 'A-1', '2026-06-10', %1, 'Kapı kapanmıyor')")
                                       .arg(id));
        // A record of another site, there to prove that the history filters by site: B-9 must not
        // appear beside A-1.
        exec(dm, QStringLiteral("INSERT INTO arzbkm (KayitTipi, FisNo, Tarih, TesisId) VALUES (1, 'B-9', '2026-06-11', %1)").arg(other));
        // Only the first of the three lines counts as a fitted part. The service charge has StokId
        // 1 and the adjustment has KayitTipi 1, and both must be left out of the parts window.
        exec(dm, QStringLiteral("INSERT INTO arzbkm_detay (ArzBkmId, TesisId, KayitTipi, Tarih, StokId, StokAdi, Adet, BirimFiyat, "
                                "DovizKur, Kdv) VALUES (%1, %2, 0, '2026-06-10', 9, 'Kapı kilidi', 2, 10, 30, 20), "
                                "(%1, %2, 0, '2026-06-10', 1, 'Hizmet Bedeli', 1, 500, 1, 20), "
                                "(%1, %2, 1, '2026-06-10', 4, 'Ayar', 1, 0, 1, 20)")
                     .arg(fault)
                     .arg(id));
        TFrm_Tesis_ArizaBakimList history(id);
        history.show();
        history.grdList->finishLoading();
        QCOMPARE(gridColumn(history.grdList, QStringLiteral("FisNo")), QStringList{QStringLiteral("A-1")});
        QCOMPARE(gridColumn(history.grdList, QStringLiteral("KayitTipi")), QStringList{QStringLiteral("Arıza")});
        QVERIFY(history.lblTesis->text().contains(QStringLiteral("Lale Sitesi A Blok")));
        saveScreenshot(&history, QStringLiteral("site-history"));
        TFrm_Tesis_TakilanMalzeme parts(id);
        parts.show();
        parts.grdList->finishLoading();
        QCOMPARE(gridColumn(parts.grdList, QStringLiteral("StokAdi")), QStringList{QStringLiteral("Kapı kilidi")});
        // 2 pieces at 10 with an exchange rate of 30 make 600. The 20 in Kdv is not added, which
        // would give 720.
        QCOMPARE(parts.grdList->gridModel()->value(0, QStringLiteral("TutarTL")).toDouble(), 600.0);
        saveScreenshot(&parts, QStringLiteral("site-parts"));

        // A double-click opens the row's record in the fault window, on the fitted part's line.
        QVariant handed;
        // Registers a small dialog under the fault window's name, so that opening it records the
        // argument handed over. The zero timer accepts the dialog as soon as an event loop runs,
        // so a modal call returns by itself.
        WindowCatalog::add(QStringLiteral("TFrm_Ariza_Edit"), [&handed](QWidget *parent, const QVariant &a) -> QDialog * {
            handed = a;
            auto *d = new QDialog(parent);
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        });
        // Emitting the signal directly takes the place of a real double-click. The checks below
        // read the argument at once, so the window must have been opened by the time this line
        // returns.
        emit parts.grdList->rowActivated(0);
        const QVariantMap opened = handed.toMap();
        QCOMPARE(opened.value(QStringLiteral("KayitId")).toInt(), fault);
        QCOMPARE(opened.value(QStringLiteral("TesisId")).toInt(), id);
        QCOMPARE(opened.value(QStringLiteral("DetayId")).toInt(), parts.grdList->currentValue(QStringLiteral("AbDetayId")).toInt());
        // Emptied so that the history check cannot pass on the value left by the parts window.
        handed.clear();
        emit history.grdList->rowActivated(0);
        QCOMPARE(handed.toMap().value(QStringLiteral("KayitId")).toInt(), fault);
        // The registered function holds a reference to the local variable above, so it must be
        // gone before this test returns.
        WindowCatalog::remove(QStringLiteral("TFrm_Ariza_Edit"));
    }
};

VK_TEST(TestSiteWindows)
#include "tst_SiteWindows.moc"
