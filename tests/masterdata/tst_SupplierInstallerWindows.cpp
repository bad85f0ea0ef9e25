/*
 * Drives the supplier and installation firm windows through their own fields and buttons and
 * checks three things after each click: the dialogs shown, whether the window stayed open, and
 * what the database holds. A Setup object comes first in each test, since it logs in, loads the
 * rights and takes over the dialogs. Answers to questions are queued before the click that raises
 * them, because the click returns only when its handlers have run. Cards are prepared through
 * CustomerStore, and the results are read through it or with plain SQL.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/TFrm_Inherited.h"
#include "masterdata/CurrencyStore.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/ui/TFrm_Cari_MontajEdit.h"
#include "masterdata/ui/TFrm_Cari_MontajList.h"
#include "masterdata/ui/TFrm_Cari_MontajTesisEdit.h"
#include "masterdata/ui/TFrm_Cari_TedarikciEdit.h"
#include "masterdata/ui/TFrm_Cari_TedarikciList.h"
#include "support/OtherWorkstation.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {
// A NULL result becomes 0 through toInt(), so a caller cannot tell it from a stored 0.
int scalarInt(TDataModul &dm, const QString &sql)
{
    return dm.newCompanyQuery().exec(sql).scalar().toInt();
}

int cardCount(TDataModul &dm, int kind)
{
    return scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM cari WHERE CariTip = %1").arg(kind));
}

// Stores a fully filled card through CustomerStore and returns its id. Several tests expect these
// very values again, such as the address in the site window and the contact and mobile on a site
// made from the card.
int addCard(TDataModul &dm, int kind, const QString &code, const QString &title)
{
    CustomerStore::Customer c;
    c.kind = kind;
    c.code = code;
    c.title = title;
    c.address = QStringLiteral("Atatürk Cad. No: 12 Kadıköy");
    c.contact = QStringLiteral("Ayşe Yılmaz");
    c.phone = QStringLiteral("0216 555 10 20");
    c.mobile = QStringLiteral("0532 111 22 33");
    c.email = QStringLiteral("bilgi@ornek.com.tr");
    c.currencyId = CurrencyStore::BaseCurrency;
    return CustomerStore::save(dm, c);
}

// Holds what each window test needs for its lifetime. A test declares it before its windows, so
// that C++ destroys the windows first, while the database and the scripted dialogs still exist.
struct Setup
{
    TestDb::Fixture fx;
    ScriptedDialogs dialogs;
    TDataModul &dm() { return fx.dm(); }
    // The order counts: the company database must be installed before the login, and the rights
    // are loaded through the data module once it is logged in.
    Setup()
    {
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        // A static setting of the grid class, made here so that it is in force before a test
        // creates its first list window.
        DataGrid::setFirstScreenWait(-1);
    }
};
} // namespace

class TestSupplierInstallerWindows : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test. The expected messages are Turkish, so the
    // catalogue has to be loaded in that language before a window is built.
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // Code and title are required, in that order, and a refused save writes nothing and keeps the card.
    void cardNeedsCodeAndTitle_data()
    {
        QTest::addColumn<bool>("installer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // Title and code are both empty in this row, yet one message is expected: the check stops
        // at the code and does not go on to the title.
        QTest::newRow("supplier without code") << false << "" << "Tedarikçi Kodu Giriniz!";
        // With the code given, the same click now reaches the title check. Qt Test converts the
        // plain literals to the QString columns.
        QTest::newRow("supplier without title") << false << "T1" << "Ünvanı Giriniz!";
        QTest::newRow("installer without code") << true << "" << "Cari Kodu Giriniz!";
        QTest::newRow("installer without title") << true << "M1" << "Cari Ünvanı Giriniz!";
    }
    void cardNeedsCodeAndTitle()
    {
        QFETCH(bool, installer);
        QFETCH(QString, code);
        QFETCH(QString, message);
        VK_REQUIRE_DB();
        Setup s;
        // The two windows share just their base class, so the test keeps the window by that type
        // and picks up the save button separately. The button pointer is good only while the
        // window lives.
        std::unique_ptr<TFrm_Inherited> w;
        QPushButton *save = nullptr;
        if (installer) {
            auto *m = new TFrm_Cari_MontajEdit(0);
            // Id 0 opens the window for a new card.
            m->txtCariKod->setText(code);
            // The contact is filled in both windows and does not stand in for the missing code or
            // title.
            m->txtYetkili->setText(QStringLiteral("Ali Veli"));
            save = m->btnKaydet;
            w.reset(m);
        } else {
            auto *t = new TFrm_Cari_TedarikciEdit(0);
            t->txtCariKod->setText(code);
            t->txtYetkili->setText(QStringLiteral("Ali Veli"));
            save = t->btnKaydet;
            w.reset(t);
        }
        w->show();
        save->click();
        // Comparing the whole list also proves that no second message followed the first.
        QCOMPARE(s.dialogs.texts(), QStringList{message});
        QVERIFY(w->isVisible());
        QCOMPARE(scalarInt(s.dm(), QStringLiteral("SELECT COUNT(*) FROM cari")), 0);
        // Read as a Qt property because the base pointer does not offer the accessor of the two
        // edit windows. It must still be 0, or the next click would treat the card as already
        // stored.
        QCOMPARE(w->property("customerId").toInt(), 0);
    }

    // A supplier code is unique among suppliers only; a code another workstation saved after the
    // check is refused by the server with the same message.
    void supplierCodeInUse_data()
    {
        QTest::addColumn<int>("holderKind"); // the kind of the card that holds "T1" (0: a race)
        QTest::addColumn<bool>("saved");
        QTest::newRow("another supplier") << int(CustomerStore::Supplier) << false;
        QTest::newRow("a maintenance customer") << int(CustomerStore::Maintenance) << true;
        QTest::newRow("another supplier, saved meanwhile elsewhere") << 0 << false;
    }
    void supplierCodeInUse()
    {
        QFETCH(int, holderKind);
        QFETCH(bool, saved);
        VK_REQUIRE_DB();
        Setup s;
        // In the race row nothing holds the code yet, so the window's own check finds it free and
        // the refusal has to come from the server.
        if (holderKind)
            addCard(s.dm(), holderKind, QStringLiteral("T1"), QStringLiteral("İlk Sahibi"));
        TFrm_Cari_TedarikciEdit w(0);
        w.show();
        w.txtCariKod->setText(QStringLiteral("T1"));
        w.txtUnvani->setText(QStringLiteral("Yıldız Asansör Parça Ltd."));
        std::unique_ptr<OtherWorkstation> other;
        if (!holderKind) {
            // The rival insert uses kind 3, the supplier kind, and names the company database in
            // front of the table so that it does not depend on which database that connection has
            // selected.
            other = std::make_unique<OtherWorkstation>(
                s.fx, QStringLiteral("INSERT INTO ") + Sql::qualified(s.fx.companyDb(), QStringLiteral("cari"))
                          + QStringLiteral(" (CariTip, CariKod, Unvani) VALUES (3, 'T1', 'Başka İstasyon')"),
                QVariantList());
            // Checked before the click: without a running rival the save would simply succeed and
            // the test would fail for the wrong reason.
            QVERIFY2(other->started(), qPrintable(other->failure()));
        }
        w.btnKaydet->click();
        // The other workstation is finished before the results are read, so that its row is
        // settled when the cards are counted.
        if (other)
            other->finish();
        if (saved) {
            QVERIFY(s.dialogs.shown.isEmpty());
            QVERIFY(!w.isVisible());
            QCOMPARE(w.result(), int(QDialog::Accepted));
            // The card is loaded by the id the window reports after saving, which shows that the
            // window took over the id of the new row.
            const auto card = CustomerStore::load(s.dm(), w.customerId());
            QVERIFY(card);
            QCOMPARE(card->kind, int(CustomerStore::Supplier));
            QCOMPARE(card->code, QStringLiteral("T1"));
            QCOMPARE(card->currencyId, CurrencyStore::BaseCurrency);
        } else {
            // Both refusals end alike: one message, the window open, the typed title kept and the
            // id still 0, so the user can change the code and save again.
            QCOMPARE(s.dialogs.texts(), QStringList{TFrm_Cari_TedarikciEdit::CodeInUseMessage});
            QVERIFY(w.isVisible());
            QCOMPARE(w.customerId(), 0);
            QCOMPARE(w.txtUnvani->text(), QStringLiteral("Yıldız Asansör Parça Ltd."));
            // The one supplier is the holder of the code, put there by addCard() or by the other
            // workstation, and not the card in the window.
            QCOMPARE(cardCount(s.dm(), CustomerStore::Supplier), 1);
        }
    }

    // With automatic supplier codes a new card proposes the counter; its first save moves the
    // counter on, a later save of the same card (even with a higher code) does not.
    void automaticSupplierCodeAdvancesOnce()
    {
        VK_REQUIRE_DB();
        Setup s;
        TDataModul &dm = s.dm();
        // The counter lives in the central database, not in the company's, hence dm.central()
        // around the table name.
        dm.newCompanyQuery().exec(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar"))
                                  + QStringLiteral(" SET OtoTedarikKod = 1, SonTedarikKod = 7"));
        // The settings are held in memory after loading, so they have to be read again before a
        // window is opened or the change above goes unnoticed.
        QVERIFY(Settings::load(dm));
        // Reads the stored value each time and not the loaded settings, so it shows what another
        // workstation would get.
        const auto counter = [&] {
            return scalarInt(dm, QStringLiteral("SELECT SonTedarikKod FROM ") + dm.central(QStringLiteral("ayarlar")));
        };

        // Declared outside the block because the second window needs it after the first one has
        // been destroyed.
        int id = 0;
        {
            TFrm_Cari_TedarikciEdit w(0);
            w.show();
            // The counter holds the next code to give out: 7 is proposed as it is, and the first
            // save moves it to 8.
            QCOMPARE(w.txtCariKod->text(), QStringLiteral("7"));
            w.txtUnvani->setText(QStringLiteral("Demir Çelik Kablo A.Ş."));
            w.txtVDaire->setText(QStringLiteral("Kozyatağı"));
            w.btnKaydet->click();
            QVERIFY(!w.isVisible());
            id = w.customerId();
        }
        QVERIFY(id > 0);
        QCOMPARE(counter(), 8);

        TFrm_Cari_TedarikciEdit again(id);
        again.show();
        QCOMPARE(again.txtCariKod->text(), QStringLiteral("7"));
        QCOMPARE(again.txtVDaire->text(), QStringLiteral("Kozyatağı"));
        // 50 lies above the counter's 8. If later saves moved the counter too, it would land on
        // another value here.
        again.txtCariKod->setText(QStringLiteral("50"));
        again.btnKaydet->click();
        QVERIFY(!again.isVisible());
        QCOMPARE(again.customerId(), id);
        QCOMPARE(counter(), 8);
        // Still one supplier: the second save changed the stored row and did not add another card
        // under code 50.
        QCOMPARE(cardCount(dm, CustomerStore::Supplier), 1);
        QCOMPARE(CustomerStore::load(dm, id)->code, QStringLiteral("50"));
    }

    // Closing the card of a saved firm without sites offers a site made from the card. Unsaved
    // changes are asked about first; dropping them still leads to the site question.
    void installerWithoutSiteOnClose_data()
    {
        QTest::addColumn<bool>("changed");
        // Answers are listed in the order in which the questions appear, so a row with two answers
        // expects two questions.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("sites");
        QTest::newRow("Yes makes a site") << false << QList<int>{Dialogs::Yes} << false << 1;
        QTest::newRow("No closes") << false << QList<int>{Dialogs::No} << false << 0;
        QTest::newRow("Cancel keeps the window") << false << QList<int>{Dialogs::Cancel} << true << 0;
        // The first answer declines to save the changes, the second accepts the site. The site
        // must then come from the stored card, not from the dropped text.
        QTest::newRow("changes dropped, then Yes") << true << QList<int>{Dialogs::No, Dialogs::Yes} << false << 1;
        QTest::newRow("changes question cancelled") << true << QList<int>{Dialogs::Cancel} << true << 0;
    }
    void installerWithoutSiteOnClose()
    {
        QFETCH(bool, changed);
        QFETCH(QList<int>, answers);
        QFETCH(bool, open);
        QFETCH(int, sites);
        VK_REQUIRE_DB();
        Setup s;
        TDataModul &dm = s.dm();
        const int firm = addCard(dm, CustomerStore::Installer, QStringLiteral("M1"), QStringLiteral("Kule Montaj Ltd."));
        // The firm is stored beforehand and has no site, the two conditions for the question on
        // closing.
        TFrm_Cari_MontajEdit w(firm);
        w.show();
        QCOMPARE(w.txtUnvani->text(), QStringLiteral("Kule Montaj Ltd."));
        if (changed)
            w.txtUnvani->setText(QStringLiteral("Kule Montaj ve Revizyon"));
        // Queued before the click, since the dialogs take their answers while the close button's
        // handler is still running.
        for (int a : answers)
            s.dialogs.answer(a);
        w.btnKapat->click();

        // The question comes from the catalogue, with the fixed text as a fallback when the
        // catalogue has no entry for it.
        QString changesQuestion = catText(QStringLiteral("OnayKaydedilmemisDegisiklik"));
        if (changesQuestion.isEmpty())
            changesQuestion = QStringLiteral("Kaydedilmemiş değişiklikler var. Kaydetmek istiyor musunuz?");
        QStringList asked;
        if (changed)
            asked << changesQuestion;
        // The site question follows unless the first one was cancelled. With {No, Yes} both texts
        // are expected, with a changed card and {Cancel} only the first.
        if (!changed || answers.first() == Dialogs::No)
            asked << TFrm_Cari_MontajEdit::NoSiteQuestion;
        QCOMPARE(s.dialogs.texts(), asked);
        if (!changed || answers.first() == Dialogs::No)
            QCOMPARE(s.dialogs.shown.last().caption, QStringLiteral("Vin-Koral"));
        QCOMPARE(w.isVisible(), open);
        // Cancel and No both leave the count at 0; they differ in whether the window is still
        // open.
        QCOMPARE(CustomerStore::siteCount(dm, firm), sites);
        // The firm's card stays as stored: dropped changes are not written.
        QCOMPARE(CustomerStore::load(dm, firm)->title, QStringLiteral("Kule Montaj Ltd."));
        if (sites) {
            const QString sql = QStringLiteral("SELECT TesisAdi, YetkiliAdi, YCep, DovizId FROM tesis WHERE CariId = %1").arg(firm);
            Query q = dm.newCompanyQuery();
            q.exec(sql);
            QVERIFY(q.next());
            // The name is the stored title even in the row where the title had been changed to
            // "Kule Montaj ve Revizyon" and the change was dropped.
            QCOMPARE(q.value(0).toString(), QStringLiteral("Kule Montaj Ltd."));
            QCOMPARE(q.value(1).toString(), QStringLiteral("Ayşe Yılmaz"));
            QCOMPARE(q.value(2).toString(), QStringLiteral("0532 111 22 33"));
            QCOMPARE(q.value(3).toInt(), CurrencyStore::BaseCurrency);
        }
        if (open) {
            // Asked again on the next close; the window was not left half closed.
            s.dialogs.clear();
            // Without changes one No answers the site question. A changed card still has its
            // unsaved text after the cancel, so it needs a second No for the question that comes
            // first.
            s.dialogs.answer(Dialogs::No);
            if (changed)
                s.dialogs.answer(Dialogs::No);
            w.btnKapat->click();
            QVERIFY(!w.isVisible());
        }
    }

    // The small site window starts with the firm's address and refuses a site without a name.
    void firmSiteNeedsAName()
    {
        VK_REQUIRE_DB();
        Setup s;
        TDataModul &dm = s.dm();
        const int firm = addCard(dm, CustomerStore::Installer, QStringLiteral("M2"), QStringLiteral("Asil Revizyon"));
        // The first argument is the owning firm, the second the site; 0 means a new one.
        TFrm_Cari_MontajTesisEdit w(firm, 0);
        w.show();
        QCOMPARE(w.memAdres->toPlainText(), QStringLiteral("Atatürk Cad. No: 12 Kadıköy"));
        w.txtYetkiliAdi->setText(QStringLiteral("Mehmet Öz"));
        // Address and contact are filled at this point, so the missing name is the sole reason for
        // the refusal.
        w.btnKaydet->click();
        QCOMPARE(s.dialogs.texts(), QStringList{QStringLiteral("Tesis Adı Giriniz!")});
        QVERIFY(w.isVisible());
        QCOMPARE(CustomerStore::siteCount(dm, firm), 0);

        // The same window is used again after the refusal, which shows that it stays usable and
        // keeps what was typed before.
        w.txtTesisAdi->setText(QStringLiteral("Asil Revizyon Depo"));
        w.btnKaydet->click();
        QVERIFY(!w.isVisible());
        // siteId() is read after the window has closed; the object is still alive and carries the
        // id given by the save.
        const auto site = CustomerStore::loadFirmSite(dm, w.siteId());
        QVERIFY(site);
        QCOMPARE(site->customerId, firm);
        QCOMPARE(site->name, QStringLiteral("Asil Revizyon Depo"));
        // The contact was typed before the refused save and must reach the database with the
        // second one.
        QCOMPARE(site->contact, QStringLiteral("Mehmet Öz"));
    }

    // A firm that invoices or ledger rows hold is not deleted: after both questions the refusal
    // is shown and the card, with its site, stays.
    void refusedDeleteChangesNothing_data()
    {
        QTest::addColumn<bool>("installer");
        QTest::addColumn<QString>("holder");
        // The statement that ties the firm down; %1 is replaced by the id once the card exists.
        QTest::newRow("supplier on an invoice") << false << "INSERT INTO ch_fatura (KayitTipi, IslemTipi, CariId) VALUES (1, 1, %1)";
        QTest::newRow("installer in the ledger") << true << "INSERT INTO ch_carihareket (CariId, KayitTipi, Borc) VALUES (%1, 1, 100)";
    }
    void refusedDeleteChangesNothing()
    {
        QFETCH(bool, installer);
        QFETCH(QString, holder);
        VK_REQUIRE_DB();
        Setup s;
        TDataModul &dm = s.dm();
        const int kind = installer ? CustomerStore::Installer : CustomerStore::Supplier;
        const int id = addCard(dm, kind, QStringLiteral("K1"), QStringLiteral("Silinmeyen Firma"));
        // Stays 0 for a supplier, and the check of the site at the end is then skipped.
        int site = 0;
        // The installer also gets a site, so that a delete which removed the sites first and then
        // met the ledger row would be noticed.
        if (installer) {
            CustomerStore::FirmSite fs;
            fs.customerId = id;
            fs.name = QStringLiteral("Merkez Şantiye");
            site = CustomerStore::saveFirmSite(dm, fs);
        }
        // Has to run before the delete button is used; without this row nothing would hold the
        // firm.
        dm.newCompanyQuery().exec(holder.arg(id));

        std::unique_ptr<TFrm_Inherited> w;
        DataGrid *grid = nullptr;
        QPushButton *del = nullptr;
        if (installer) {
            auto *m = new TFrm_Cari_MontajList;
            grid = m->grdList;
            del = m->btnSil;
            w.reset(m);
        } else {
            auto *t = new TFrm_Cari_TedarikciList;
            grid = t->grdList;
            del = t->btnSil;
            w.reset(t);
        }
        w->show();
        // The delete button works on the grid's current row, so the test stops here if the card
        // cannot be selected.
        QVERIFY(grid->selectWhere(CustomerStore::KeyField, id));
        // Both questions get a Yes: a No would end the delete early, and the refusal would not be
        // reached.
        s.dialogs.answer(Dialogs::Yes);
        s.dialogs.answer(Dialogs::Yes);
        del->click();
        const QStringList questions = installer
            ? QStringList{QStringLiteral("Seçili Cari bilgilerini ve Tüm Detaylarını Silmek İstediğinize Emin misiniz?"),
                          QStringLiteral("DİKKAT! CARİ ile ilişkili tüm TESİS, FATURA, ÖDEME Bilgiler silinecektir. "
                                         "Kayıt silme işlemine devam edilsin mi?")}
            : QStringList{QStringLiteral("Seçili Tedarikçi bilgilerini ve Tüm Detaylarını Silmek İstediğinize Emin misiniz?"),
                          QStringLiteral("DİKKAT! TEDARİKÇİ ile ilişkili tüm bilgiler silinecektir. "
                                         "Kayıt silme işlemine devam edilsin mi?")};
        // Two questions and the refusal make three. The refusal is compared by kind and not by
        // text.
        QCOMPARE(s.dialogs.shown.size(), 3);
        QCOMPARE(s.dialogs.texts().mid(0, 2), questions);
        QCOMPARE(s.dialogs.shown.last().kind, int(Dialogs::Warning));
        QVERIFY(CustomerStore::load(dm, id));
        if (site)
            QVERIFY(CustomerStore::loadFirmSite(dm, site));
        // The list still shows its single row, and the same firm is still selected, so the user
        // can go on from where the delete began.
        QCOMPARE(grid->gridModel()->dataRowCount(), 1);
        QCOMPARE(grid->currentValue(CustomerStore::KeyField).toInt(), id);
    }

    // Every window of the suppliers and installation firms, filled, for looking at.
    void screenshots()
    {
        VK_REQUIRE_DB();
        Setup s;
        TDataModul &dm = s.dm();
        const int supplier = addCard(dm, CustomerStore::Supplier, QStringLiteral("T0001"), QStringLiteral("Yıldız Asansör Parça Ltd. Şti."));
        addCard(dm, CustomerStore::Supplier, QStringLiteral("T0002"), QStringLiteral("Demir Çelik Halat A.Ş."));
        // The first supplier gets a ledger row and the second none, so the list shows both cases
        // side by side.
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO ch_carihareket (CariId, KayitTipi, Alacak) VALUES (%1, 1, 1250.5)").arg(supplier));
        const int firm = addCard(dm, CustomerStore::Installer, QStringLiteral("M0001"), QStringLiteral("Kule Montaj ve Revizyon Ltd."));
        CustomerStore::Customer full = *CustomerStore::load(dm, firm);
        // Gives the firm the one site that the grid of its edit window is expected to show further
        // down.
        CustomerStore::saveFirmSite(dm, CustomerStore::siteFromFirm(full));

        {
            TFrm_Cari_TedarikciList w;
            w.show();
            // show() returns before the window system has displayed the window; waiting here keeps
            // the picture from being taken too early.
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Only the beginning of the title is compared, so more text may follow it.
            QVERIFY(w.windowTitle().startsWith(QStringLiteral("Tedarikçi Listesi")));
            // Two suppliers and one installer are stored. This list must show 2 and the
            // installers' list 1, so each keeps to its own kind.
            QCOMPARE(w.grdList->gridModel()->dataRowCount(), 2);
            saveScreenshot(&w, QStringLiteral("cari_tedarikci_list"));
        }
        {
            TFrm_Cari_TedarikciEdit w(supplier);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.windowTitle().startsWith(QStringLiteral("Tedarikçi Bilgileri")));
            saveScreenshot(&w, QStringLiteral("cari_tedarikci_edit"));
        }
        {
            TFrm_Cari_MontajList w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.windowTitle().startsWith(QStringLiteral("Revizyon & Montaj Tesis Listesi")));
            QCOMPARE(w.grdList->gridModel()->dataRowCount(), 1);
            saveScreenshot(&w, QStringLiteral("cari_montaj_list"));
        }
        {
            TFrm_Cari_MontajEdit w(firm);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.windowTitle().startsWith(QStringLiteral("Montaj & Revizyon Tesis Bilgileri")));
            QCOMPARE(w.grdTesis->gridModel()->dataRowCount(), 1);
            saveScreenshot(&w, QStringLiteral("cari_montaj_edit"));
        }
        {
            TFrm_Cari_MontajTesisEdit w(firm, 0);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // The name is typed for the picture alone; the save button is not clicked, so no
            // second site is stored.
            w.txtTesisAdi->setText(QStringLiteral("Kule Montaj Şantiye 2"));
            saveScreenshot(&w, QStringLiteral("cari_montaj_tesis_edit"));
        }
    }
};

// As the class with Q_OBJECT is declared in this .cpp, the moc output is included after it.
VK_TEST(TestSupplierInstallerWindows)
#include "tst_SupplierInstallerWindows.moc"
