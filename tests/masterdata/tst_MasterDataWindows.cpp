/*
 * Drives the master data windows (code list, regions, region code wizard, currencies) through
 * their own buttons and editors, then checks what they show and what reached the company database.
 * Each database test installs its own fixture, logs in to the company and takes the data module
 * from it, so no test builds on another's rows. Answers to questions are given to the scripted
 * dialogs before the click that raises them, and the texts shown are compared afterwards in order.
 * Row counts are read by SQL on the side, so a window that only looks right does not pass.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/TFrm_Inherited.h"
#include "masterdata/CodeStore.h"
#include "masterdata/RegionStore.h"
#include "masterdata/ui/RouteTable.h"
#include "masterdata/ui/TFrm_Doviz_List.h"
#include "masterdata/ui/TFrm_Tanim_Bolge.h"
#include "masterdata/ui/TFrm_Tanim_BolgeKod_Wizard.h"
#include "masterdata/ui/TFrm_Tanim_Genel.h"
#include "support/ModalHelper.h"
#include "support/OtherWorkstation.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {
// Reads the first value of the result as an int. It suits COUNT queries, which return one row even
// when nothing matches.
int scalarInt(TDataModul &dm, const QString &sql)
{
    return dm.newCompanyQuery().exec(sql).scalar().toInt();
}

// Adds a staff row and returns its new id. A duty is stored as 1 or -1, not 1 or 0, and the region
// window's technician lists depend on it: the region test expects a person flagged only for faults
// to be missing from the maintenance list.
int addStaff(TDataModul &dm, const QString &name, bool maintenance, bool fault)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevBakim, GorevAriza) VALUES (?, ?, ?)"));
    q.addBind(name).addBind(maintenance ? 1 : -1).addBind(fault ? 1 : -1).exec();
    return q.lastInsertId().toInt();
}

// Gives the region ids of one technician in the order RegionStore::route returns them, not the
// order numbers themselves. Comparing two such lists shows how a route was rearranged.
QList<int> routeOrders(TDataModul &dm, int perId)
{
    QList<int> ids;
    for (const auto &r : RegionStore::route(dm, perId))
        ids << r.id;
    return ids;
}
} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for the slot of the same name. initTestCase is run once, before the others.
class TestMasterDataWindows : public QObject
{
    Q_OBJECT
private slots:
    // The windows are checked by their Turkish texts, so the catalogue has to be loaded before the
    // first one is built. Its folder comes from the environment, with the closing slash added
    // here.
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // Follows one code through its whole life in the window: refused when empty, added, refused as
    // a duplicate, renamed, deleted. At the end the rights are cut down to show that adding is
    // blocked.
    void codeListWindowKeepsCodes()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        // Declared before the window, so it is destroyed after it: a dialog raised while the
        // window goes away still finds the script in place.
        ScriptedDialogs dialogs;
        TFrm_Tanim_Genel w(8);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Asansör Marka Tanımlama")));
        // Later counts are taken relative to this one, so the test does not depend on how many
        // codes of this type the table starts with.
        const int before = w.grdList->gridModel()->dataRowCount();

        w.btnEkle->click();
        QVERIFY(w.pnlEdit->isVisible());
        QVERIFY(!w.grdList->isEnabled() && !w.btnSil->isEnabled());
        // The save is tried with nothing typed. One message and a panel that is still open show
        // that the check stops the save without throwing the user out.
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Asansör Marka Tanımlama giriniz!")});
        QVERIFY(w.pnlEdit->isVisible());
        // Typed key by key, as a user would. The apostrophe and the double quotes must come back
        // unchanged from the list after the save, which would fail if the text were pasted raw
        // into SQL.
        QTest::keyClicks(w.txtKodAciklama, QStringLiteral("Kone'nin \"Yeni\" Serisi"));
        saveScreenshot(&w, QStringLiteral("tanim_genel_panel"));
        w.btnKaydet->click();
        QVERIFY(!w.pnlEdit->isVisible());
        QVERIFY(w.grdList->isEnabled());
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), before + 1);
        QCOMPARE(w.grdList->currentValue(QStringLiteral("KodAciklama")).toString(), QStringLiteral("Kone'nin \"Yeni\" Serisi"));
        // Kept to prove that the later rename changes this row instead of replacing it, and to
        // find the row by SQL after the delete.
        const int id = w.grdList->currentValue(QStringLiteral("KodId")).toInt();

        // The same text again (other case) is refused and the panel stays open.
        dialogs.clear();
        w.btnEkle->click();
        // Turkish capitals: the dotted i becomes İ, not I. The duplicate check has to treat "nin"
        // and "NİN" as equal, or this text would pass as a new code.
        w.txtKodAciklama->setText(QStringLiteral("KONE'NİN \"YENİ\" SERİSİ"));
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Girmiş olduğunuz kayıt sistemde mevcuttur!")});
        QVERIFY(w.pnlEdit->isVisible());
        QTest::keyClick(&w, Qt::Key_Escape); // Esc closes the panel first
        QVERIFY(!w.pnlEdit->isVisible());
        QVERIFY(w.isVisible());

        // A change keeps the row's id; the unchanged text is accepted.
        emit w.grdList->rowActivated(w.grdList->currentRowIndex());
        QCOMPARE(w.txtKodAciklama->text(), QStringLiteral("Kone'nin \"Yeni\" Serisi"));
        w.txtKodAciklama->setText(QStringLiteral("Kone"));
        w.btnKaydet->click();
        QCOMPARE(w.grdList->currentValue(QStringLiteral("KodId")).toInt(), id);
        QCOMPARE(w.grdList->currentValue(QStringLiteral("KodAciklama")).toString(), QStringLiteral("Kone"));
        saveScreenshot(&w, QStringLiteral("tanim_genel"));

        // Delete asks first; No keeps the row.
        dialogs.clear();
        // The answer goes in before the click, because click() runs the handler at once and
        // returns only after the question has been dealt with.
        dialogs.answer(Dialogs::No);
        w.btnSil->click();
        QCOMPARE(dialogs.texts(), QStringList{Dialogs::DeleteQuestion});
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM kodlar WHERE KodId = %1").arg(id)), 1);
        dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM kodlar WHERE KodId = %1").arg(id)), 0);
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), before);

        // Without the write right nothing opens.
        Rights::Screen viewOnly;
        // A screen entry with only the view flag turned on. The window is already open when the
        // rights change, so the refusal below shows that the right is looked up at the click and
        // not just when the window is built.
        viewOnly.number = 141;
        viewOnly.name = QStringLiteral("Tanımlamalar");
        viewOnly.view = true;
        Rights::set({viewOnly});
        dialogs.clear();
        w.btnEkle->click();
        // Only the number of messages is checked here, not the wording.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(!w.pnlEdit->isVisible());
    }

    // A save the server refuses leaves the edit panel open with what was typed, and says why.
    // Another workstation that saved the same entry first (the check before writing could not see
    // it yet) is refused by the server's unique key, and the window says so in its own words.
    void failedOrRacedSavesKeepThePanel_data()
    {
        // Column "window" picks the form, "fault" picks how the save fails, and "shown" is the
        // beginning of the expected message, since the test compares with startsWith.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("shown");
        QTest::newRow("code list, server error") << "codes" << "error" << "Hata : kayit reddedildi";
        QTest::newRow("code list, saved meanwhile elsewhere") << "codes" << "race" << "Girmiş olduğunuz kayıt sistemde mevcuttur!";
        QTest::newRow("regions, server error") << "regions" << "error" << "Hata : kayit reddedildi";
        QTest::newRow("regions, saved meanwhile elsewhere") << "regions" << "race" << "Bölge Adı ve Kodu Tekrarı !";
    }
    // Opens the chosen window with a filled edit panel, arranges the failure, clicks save, and
    // then checks the single message, the open panel, the kept text and the rows in the table.
    // Both windows share the checks through the pointers typed, panel and save.
    void failedOrRacedSavesKeepThePanel()
    {
        QFETCH(QString, window);
        QFETCH(QString, fault);
        QFETCH(QString, shown);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        const bool codes = window == QLatin1String("codes");
        // Qualified with the company database, because the name is used in statements sent by
        // different routes: the trigger, the other workstation's insert and the final count.
        const QString table = Sql::qualified(fx.companyDb(), codes ? QStringLiteral("kodlar") : QStringLiteral("bolge"));
        // SIGNAL with state 45000 makes the server reject every insert into the table with the
        // given text. Reads still work, so the window's own duplicate check passes and the failure
        // comes from the write itself.
        if (fault == QLatin1String("error"))
            fx.adminExec(QStringLiteral("CREATE TRIGGER %1.red BEFORE INSERT ON %2 FOR EACH ROW "
                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kayit reddedildi'")
                             .arg(Sql::ident(fx.companyDb()), table));
        ScriptedDialogs dialogs;
        std::unique_ptr<TFrm_Inherited> w;
        QLineEdit *typed = nullptr;
        OverlayPanel *panel = nullptr;
        QPushButton *save = nullptr;
        // The form is created through its own type, because its editors and buttons are not
        // reachable through TFrm_Inherited. The unique_ptr owns it from then on, and the plain
        // pointers stay valid as long as it lives.
        if (codes) {
            auto *g = new TFrm_Tanim_Genel(8);
            w.reset(g);
            g->btnEkle->click();
            g->txtKodAciklama->setText(QStringLiteral("Schindler"));
            typed = g->txtKodAciklama;
            panel = g->pnlEdit;
            save = g->btnKaydet;
        } else {
            auto *r = new TFrm_Tanim_Bolge;
            w.reset(r);
            r->btnEkle->click();
            r->txtBolgeKodu->setText(QStringLiteral("KDK"));
            r->txtBolgeAdi->setText(QStringLiteral("Kadıköy"));
            typed = r->txtBolgeAdi;
            panel = r->pnlEdit;
            save = r->btnKaydet;
        }
        w->show();
        // Checked only after show(): the panel was opened while the window was still hidden, and
        // Qt reports a child as visible only when its parents are visible too.
        QVERIFY(panel->isVisible());
        std::unique_ptr<OtherWorkstation> other;
        // The rival insert uses the same values as the open panel. It has to be under way before
        // save is clicked, otherwise there is no race to lose, so a failure to start ends the test
        // here with its reason.
        if (fault == QLatin1String("race")) {
            other = std::make_unique<OtherWorkstation>(
                fx, codes ? QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (KodTipi, KodAciklama) VALUES (8, 'Schindler')")
                          : QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (BolgeKodu, BolgeAdi) VALUES ('KDK', 'Kadıköy')"),
                QVariantList());
            QVERIFY2(other->started(), qPrintable(other->failure()));
        }
        save->click();
        // The other workstation is finished only after the click, so its insert overlaps the
        // window's save, and before the count that expects its row.
        if (other)
            other->finish();
        QCOMPARE(dialogs.shown.size(), 1);
        // Exactly one message is allowed, so a failed save must not report twice. On a mismatch
        // the text really shown is printed.
        QVERIFY2(dialogs.shown[0].text.startsWith(shown), qPrintable(dialogs.shown[0].text));
        QVERIFY(panel->isVisible());
        QVERIFY(!typed->text().isEmpty());
        // In a race the one matching row is the other workstation's. With the trigger every insert
        // was rejected, so there must be none.
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM ") + table
                                   + (codes ? QStringLiteral(" WHERE KodAciklama = 'Schindler'") : QStringLiteral(" WHERE BolgeKodu = 'KDK'"))),
                 fault == QLatin1String("race") ? 1 : 0);
    }

    // A code that sites refer to cannot be deleted. The user still gets the question first and
    // then a refusal with the number of sites, and the row stays selected.
    void codeInUseStaysInTheList()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        const int otis = CodeStore::save(dm, 0, 8, QStringLiteral("Otis"), 0);
        // Two sites point at the brand through MarkaId, which is where the 2 in the expected
        // refusal comes from.
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO tesis (TesisAdi, MarkaId) VALUES ('Çınar Apt.', %1), ('Lale Apt.', %1)").arg(otis));
        ScriptedDialogs dialogs;
        TFrm_Tanim_Genel w(8);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int before = w.grdList->gridModel()->dataRowCount();
        // The delete button works on the current row, so the brand has to be selected first.
        w.grdList->selectWhere(QStringLiteral("KodId"), otis);

        // The brand of two sites: the question, then the refusal saying where it is used.
        dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        // The question is recorded like any other message, so it comes first in the list and the
        // refusal second.
        QCOMPARE(dialogs.texts(), (QStringList{Dialogs::DeleteQuestion, QStringLiteral("Bu kod 2 tesiste kullanılıyor; silinemez.")}));
        QCOMPARE(dialogs.shown.last().kind, int(Dialogs::Warning));
        saveScreenshot(&w, QStringLiteral("tanim_genel_kullanimda"));
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM kodlar WHERE KodId = %1").arg(otis)), 1);
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), before);
        QCOMPARE(w.grdList->currentValue(QStringLiteral("KodId")).toInt(), otis);
    }

    // A fault code belongs to a group, which is itself a code of another type. The group's id is
    // stored in the fault's UstId and its text appears in the GrupAdi column.
    void faultNamesCarryTheirGroup()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        // The group must be saved before the window opens, so that it is there to be chosen in the
        // combo.
        const int group = CodeStore::save(dm, 0, CodeStore::FaultGroup, QStringLiteral("Kapı Arızaları"), 0);
        ScriptedDialogs dialogs;
        TFrm_Tanim_Genel w(CodeStore::Fault);
        w.show();
        QVERIFY(w.grdList->isColumnShown(QStringLiteral("colGrupAdi")));
        w.btnEkle->click();
        QVERIFY(w.cmbGrup->isVisible());
        w.cmbGrup->selectId(group);
        w.txtKodAciklama->setText(QStringLiteral("Kapı kilidi kontağı"));
        w.btnKaydet->click();
        QCOMPARE(w.grdList->currentValue(QStringLiteral("GrupAdi")).toString(), QStringLiteral("Kapı Arızaları"));
        QCOMPARE(w.grdList->currentValue(QStringLiteral("UstId")).toInt(), group);
        saveScreenshot(&w, QStringLiteral("tanim_genel_ariza"));

        // The counter-check: the same form class opened for type 8 has to hide the group column.
        TFrm_Tanim_Genel plain(8);
        QVERIFY(!plain.grdList->isColumnShown(QStringLiteral("colGrupAdi")));
    }

    // Takes the region window from the first entry to a route of seven regions, then reorders and
    // renumbers the route, opens the window for one technician, and deletes a region. The steps
    // build on each other: the counts and order numbers rely on the regions saved before.
    void regionWindowAndRouteOrder()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        // Each person has just one of the two duties, so each combo must list one of them and
        // leave out the other.
        const int ali = addStaff(dm, QStringLiteral("Ali Bakımcı"), true, false);
        const int veli = addStaff(dm, QStringLiteral("Veli Arızacı"), false, true);
        ScriptedDialogs dialogs;
        TFrm_Tanim_Bolge w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.cmbBakimPer->count(), 2); // the empty item and the one maintenance technician
        QCOMPARE(w.cmbArizaPer->itemText(1), QStringLiteral("Veli Arızacı"));

        w.btnEkle->click();
        // The proposed order is one more than the regions saved so far: 1 here, and 2 when the
        // panel is opened again after the first save.
        QCOMPARE(w.txtOncelik->text(), QStringLiteral("1")); // the first region
        QVERIFY(w.txtOncelik->isReadOnly());
        // Saved first with everything empty and then with only the code filled in. Each try
        // reports just the first missing field, and the second one also puts the focus on the
        // name.
        w.btnKaydet->click();
        w.txtBolgeKodu->setText(QStringLiteral("KDK"));
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), (QStringList{QStringLiteral("Bölge Kodu Giriniz!"), QStringLiteral("Bölge Adı Giriniz!")}));
        QVERIFY(w.txtBolgeAdi->hasFocus());
        w.txtBolgeAdi->setText(QStringLiteral("Kadıköy"));
        w.cmbBakimPer->selectId(ali);
        w.cmbArizaPer->selectId(veli);
        w.memAciklama->setPlainText(QStringLiteral("Moda dahil"));
        saveScreenshot(&w, QStringLiteral("tanim_bolge_panel"));
        w.btnKaydet->click();
        QVERIFY(!w.pnlEdit->isVisible());
        QCOMPARE(w.grdList->currentValue(QStringLiteral("BakimPerAdi")).toString(), QStringLiteral("Ali Bakımcı"));
        QCOMPARE(w.grdList->currentValue(QStringLiteral("ArizaPerAdi")).toString(), QStringLiteral("Veli Arızacı"));

        // The same code and name again is refused for a new region.
        dialogs.clear();
        w.btnEkle->click();
        QCOMPARE(w.txtOncelik->text(), QStringLiteral("2"));
        w.txtBolgeKodu->setText(QStringLiteral("KDK"));
        w.txtBolgeAdi->setText(QStringLiteral("Kadıköy"));
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Bölge Adı ve Kodu Tekrarı !")});
        // The refused entry is still in the panel. It is cancelled so that the loop below starts
        // from a fresh one.
        w.btnVazgec->click();

        // Six more regions of the same technician, orders 2..7.
        for (int i = 2; i <= 7; ++i) {
            w.btnEkle->click();
            // The codes and names differ in each round, so the duplicate check does not interfere.
            // With the first region this makes 1 + 6 = 7 for the technician.
            w.txtBolgeKodu->setText(QStringLiteral("R%1").arg(i));
            w.txtBolgeAdi->setText(QStringLiteral("Bölge %1").arg(i));
            w.cmbBakimPer->selectId(ali);
            w.btnKaydet->click();
        }
        // The order before any move. The check after the drop is written in terms of these ids.
        const QList<int> ids = routeOrders(dm, ali);
        QCOMPARE(ids.size(), 7);

        // The route panel: rows 5, 6, 7 dragged onto row 2 (one transaction), then 2, 3 onto 6.
        w.btnSirala->click();
        QVERIFY(w.pnlSira->isVisible());
        w.cmbSiraPer->selectId(ali);
        QCOMPARE(w.tblSira->rowCount(), 7);
        w.tblSira->setCurrentCell(4, 0);
        w.tblSira->selectRow(4);
        // Row numbers count from 0, so {4, 5, 6} are the fifth to seventh rows, dropped onto the
        // second. The first region stays, the three moved ones follow in their own order, and the
        // old rows 1 to 3 slide down: 0, 4, 5, 6, 1, 2, 3.
        w.dropRouteRows({4, 5, 6}, 1);
        QCOMPARE(routeOrders(dm, ali), (QList<int>{ids[0], ids[4], ids[5], ids[6], ids[1], ids[2], ids[3]}));
        QCOMPARE(w.tblSira->selectedRowList(), (QList<int>{1, 2, 3})); // the moved rows stay selected
        saveScreenshot(&w, QStringLiteral("tanim_bolge_sira"));

        // "Yeniden Sırala" numbers the shown order 1, 2, 3 ...
        dm.newCompanyQuery().exec(QStringLiteral("UPDATE bolge SET Oncelik = Oncelik * 10"));
        // The orders were just changed to 10, 20 ... 70 behind the window's back, so it has to
        // read them again before it renumbers.
        w.reloadRoute();
        w.btnYenidenSirala->click();
        // Read from the table as one string, so gaps, duplicates and leftovers of the tens would
        // all show.
        QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT GROUP_CONCAT(Oncelik ORDER BY Oncelik) FROM bolge")).scalar().toString(),
                 QStringLiteral("1,2,3,4,5,6,7"));
        // The last row shows its new number, so the table on screen was refreshed too and not only
        // the database.
        QCOMPARE(w.tblSira->item(6, 0)->text(), QStringLiteral("7"));

        // Closing the panel (Esc) refreshes the region list.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.pnlSira->isVisible());
        QVERIFY(w.isVisible());
        QVERIFY(w.grdList->isEnabled());

        // Opened for a technician (the planning window), the route panel comes up on his regions.
        {
            // This second window lives in its own block and is gone before the test goes on with
            // the first.
            TFrm_Tanim_Bolge route(ali, nullptr);
            route.show();
            QVERIFY(QTest::qWaitForWindowExposed(&route));
            // The panel may come up only after the window is shown, so the check is repeated while
            // events are processed instead of being made once.
            QTRY_VERIFY(route.pnlSira->isVisible());
            QCOMPARE(route.cmbSiraPer->selectedId(), ali);
            QCOMPARE(route.tblSira->rowCount(), 7);
        }

        // Delete asks first.
        w.grdList->selectWhere(QStringLiteral("BolgeId"), ids[6]);
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        // Loading the deleted id must give nothing, which proves the row is gone from the table
        // and not just from the list.
        QVERIFY(!RegionStore::load(dm, ids[6]));
    }

    // Walks the four address levels, adding one entry on each, and checks the code and path put
    // together from them. The result is then saved as a region, and the wizard is run twice more,
    // once for that same region and once for a new one like it.
    void wizardBuildsARegionCode()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        const int ali = addStaff(dm, QStringLiteral("Ali Bakımcı"), true, false);
        ScriptedDialogs dialogs;
        // The first argument is the region to edit, with 0 for a new one. The second is the fault
        // technician, which turns up as ArizaPerId in the saved region.
        TFrm_Tanim_BolgeKod_Wizard w(0, 55);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.lblBaslik->text(), QStringLiteral("Ülke Seçim"));
        QVERIFY(!w.btnGeri->isEnabled());

        // "İleri" on an empty level warns and stays.
        w.btnIleri->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Devam edebilmek için \"Ülke\" ekleyiniz!")});
        QCOMPARE(w.level(), 1);

        // An entry on each level: code and name are required, the save is confirmed.
        const QList<QStringList> entries{{QStringLiteral("TR"), QStringLiteral("Türkiye")},
                                         {QStringLiteral("34"), QStringLiteral("İstanbul")},
                                         {QStringLiteral("KD"), QString()}, // a district with no name yet
                                         {QStringLiteral("01"), QStringLiteral("Moda")}};
        // Levels count from 1 and the list from 0, hence level - 1. An entry is added on the level
        // in view before "İleri" is pressed, since an empty level does not let the wizard go on.
        for (int level = 1; level <= 4; ++level) {
            const QString name = RegionStore::levelName(level);
            QCOMPARE(w.lblBaslik->text(), name + QStringLiteral(" Seçim"));
            dialogs.clear();
            w.btnEkle->click();
            QCOMPARE(w.pnlGiris->title()->text(), name + QStringLiteral(" Tanımlama"));
            // Saved first with both fields empty and then with the code only, which gives the two
            // messages checked below in that order.
            w.btnGirisKaydet->click();
            w.txtGirisKodu->setText(entries[level - 1][0]);
            w.btnGirisKaydet->click();
            QCOMPARE(dialogs.texts(), (QStringList{name + QStringLiteral(" Kodu Giriniz!"), name + QStringLiteral(" Adı Giriniz!")}));
            // The panel insists on a name, so the nameless district is first saved under a
            // placeholder and blanked in the table afterwards.
            w.txtGirisAdi->setText(entries[level - 1][1].isEmpty() ? QStringLiteral("geçici") : entries[level - 1][1]);
            dialogs.answer(Dialogs::Yes);
            w.btnGirisKaydet->click();
            QVERIFY(!w.pnlGiris->isVisible());
            if (entries[level - 1][1].isEmpty()) { // renamed to an empty name straight in the table
                dm.newCompanyQuery().exec(QStringLiteral("UPDATE prm_ulke SET Adi = '' WHERE Kodu = 'KD'"));
                // Going back a level and forward again makes the wizard read the changed row.
                // Without it the path would still carry the placeholder.
                w.btnGeri->click();
                w.btnIleri->click();
            }
            if (level == 2) {
                // A second city with the same code is refused.
                dialogs.clear();
                w.btnEkle->click();
                w.txtGirisKodu->setText(QStringLiteral("34"));
                w.txtGirisAdi->setText(QStringLiteral("Başka"));
                dialogs.answer(Dialogs::Yes);
                w.btnGirisKaydet->click();
                // The save asks for confirmation before the refusal, so only the last text is the
                // one of interest.
                QCOMPARE(dialogs.texts().last(), QStringLiteral("Girmiş olduğunuz Şehir kodu kullanılmaktadır! Kayıtlarınızı kontrol ediniz!"));
                w.btnGirisVazgec->click();
            }
            // On level 4 "İleri" would open the region panel, which is tested separately further
            // down.
            if (level < 4)
                w.btnIleri->click();
        }
        // The four codes are joined without separators: TR + 34 + KD + 01.
        QCOMPARE(w.builtCode(), QStringLiteral("TR34KD01"));
        QCOMPARE(w.builtPath(), QStringLiteral("Türkiye / İstanbul / Moda")); // an empty name adds no separator
        saveScreenshot(&w, QStringLiteral("tanim_bolgekod_secim"));

        // "Geri" goes back to the chosen row; an entry with children is not deleted.
        w.btnGeri->click();
        QCOMPARE(w.level(), 3);
        QCOMPARE(w.grdSecim->currentValue(QStringLiteral("Kodu")).toString(), QStringLiteral("KD"));
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(dialogs.texts().last(),
                 QStringLiteral("Silmek istediğiniz İlçe kaydı ile ilişkili kayıtlar bulunduğu için İlçe kaydı silinemez! \n"
                                "İlçe Kaydını silmek için önceliklie ilişkili kayıtları siliniz. "));
        // The district is still listed. It has the level 4 entry below it, so the refusal came
        // after the user had already said yes.
        QCOMPARE(w.grdSecim->gridModel()->dataRowCount(), 1);
        w.btnIleri->click();
        QCOMPARE(w.builtCode(), QStringLiteral("TR34KD01"));

        // From the last level "İleri" opens the region panel; "Geri" closes it.
        w.btnIleri->click();
        QVERIFY(w.regionPanelOpen());
        QVERIFY(!w.btnIleri->isEnabled());
        // The built code becomes the fixed first part of the region code, and the user types only
        // the suffix after it.
        QCOMPARE(w.txtBolgeOnEk->text(), QStringLiteral("TR34KD01"));
        QCOMPARE(w.txtOncelik->text(), QStringLiteral("1"));
        w.btnGeri->click();
        QVERIFY(!w.regionPanelOpen());
        QVERIFY(w.btnIleri->isEnabled());
        // The region panel is not a fifth level: closing it leaves the wizard on level 4.
        QCOMPARE(w.level(), 4);
        w.btnIleri->click();

        dialogs.clear();
        // Three saves with one more field filled in each time: nothing, then the suffix, then the
        // name. Each reports the next missing item, ending with the technician.
        w.btnBolgeKaydet->click();
        w.txtBolgeEk->setText(QStringLiteral("A"));
        w.btnBolgeKaydet->click();
        w.txtBolgeAdi->setText(QStringLiteral("Moda A"));
        w.btnBolgeKaydet->click();
        QCOMPARE(dialogs.texts(), (QStringList{QStringLiteral("Bölge Kodu Giriniz!"), QStringLiteral("Bölge Adı Giriniz!"),
                                               QStringLiteral("Personel Seçiniz!")}));
        w.cmbBakimPer->selectId(ali);
        saveScreenshot(&w, QStringLiteral("tanim_bolgekod_bolge"));
        w.btnBolgeKaydet->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const auto saved = RegionStore::load(dm, w.savedId());
        QVERIFY(saved);
        // First part and suffix together: TR34KD01 + A. The path of names from the levels is
        // stored as the description.
        QCOMPARE(saved->BolgeKodu, QStringLiteral("TR34KD01A"));
        QCOMPARE(saved->Aciklama, QStringLiteral("Türkiye / İstanbul / Moda"));
        QCOMPARE(saved->BakimPerId, ali);
        QCOMPARE(saved->ArizaPerId, 55);
        QCOMPARE(saved->Oncelik, 1);

        // The same region can be saved again through the wizard; a new one with its code and name cannot.
        for (int regionId : {saved->id, 0}) {
            dialogs.clear();
            TFrm_Tanim_BolgeKod_Wizard again(regionId, 0);
            again.show();
            // Three clicks lead from level 1 to level 4 and the fourth opens the region panel.
            // Nothing has to be picked on the way, as each level holds a single entry.
            for (int i = 0; i < 4; ++i)
                again.btnIleri->click();
            QVERIFY(again.regionPanelOpen());
            QCOMPARE(again.grdBolgeler->gridModel()->dataRowCount(), 1); // the taken suffixes
            // An existing region comes with its name filled in, while a new one starts empty.
            QCOMPARE(again.txtBolgeAdi->text(), regionId ? QStringLiteral("Moda A") : QString());
            again.txtBolgeEk->setText(QStringLiteral("A"));
            again.txtBolgeAdi->setText(QStringLiteral("Moda A"));
            again.cmbBakimPer->selectId(ali);
            again.btnBolgeKaydet->click();
            // Saving the region over itself must not count as a duplicate and must keep its id.
            // The same code and name under id 0 is refused and the wizard stays open.
            if (regionId) {
                QCOMPARE(again.result(), int(QDialog::Accepted));
                QCOMPARE(again.savedId(), regionId);
            } else {
                QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Bölge Adı ve Kodu Tekrarı !")});
                QVERIFY(again.isVisible());
            }
        }
        // Still one region: the first run updated it and the second was turned away.
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM bolge")), 1);
    }

    void regionWindowOpensTheWizard()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        const int veli = addStaff(dm, QStringLiteral("Veli Arızacı"), true, true);
        // One country is enough for the wizard to have a current row, so its built code is already
        // TR when it opens.
        RegionStore::savePlace(dm, {0, 0, 1, QStringLiteral("TR"), QString(), QStringLiteral("Türkiye")});
        ScriptedDialogs dialogs;
        TFrm_Tanim_Bolge w;
        w.show();
        w.btnEkle->click();
        w.cmbArizaPer->selectId(veli);
        // Set inside the callback, so the test fails if the wizard never appears.
        bool seen = false;
        // Registered before the click, because the wizard runs modally inside it. The callback has
        // to close the wizard with reject() so that the click can return.
        whenShown<TFrm_Tanim_BolgeKod_Wizard>([&](TFrm_Tanim_BolgeKod_Wizard *wizard) {
            seen = true;
            QVERIFY(!w.pnlEdit->isVisible());
            QCOMPARE(wizard->builtCode(), QStringLiteral("TR"));
            wizard->reject();
        });
        w.btnKodOlustur->click();
        QVERIFY(seen);
    }

    // This window has no add button in use here: the editors are filled and saved directly, and
    // after a save they are empty again for the next entry.
    void currencyWindow()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        ScriptedDialogs dialogs;
        TFrm_Doviz_List w;
        w.show();
        const int before = w.grdList->gridModel()->dataRowCount();
        w.btnKaydet->click();
        w.txtDovizTipi->setText(QStringLiteral("£"));
        w.btnKaydet->click();
        // The input limit also applies to text set from code, so GBPX is cut to GBP without a
        // message.
        w.txtKisaAdi->setText(QStringLiteral("GBPX")); // at most three characters
        QCOMPARE(w.txtKisaAdi->text(), QStringLiteral("GBP"));
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), (QStringList{QStringLiteral("Döviz Simge Giriniz!"), QStringLiteral("Döviz Kısa Adı Giriniz!"),
                                               QStringLiteral("Döviz Adı Giriniz!")}));
        w.txtDovizAdi->setText(QStringLiteral("İngiliz Sterlini"));
        w.btnKaydet->click();
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), before + 1);
        QVERIFY(w.txtDovizTipi->text().isEmpty());
        saveScreenshot(&w, QStringLiteral("doviz_list"));

        dialogs.clear();
        w.grdList->selectWhere(QStringLiteral("DovizId"), 1);
        w.btnSil->click();
        // The refusal is the only text, so the TL row is turned down before any delete question is
        // asked.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("\"TL\" Döviz tnımlaması silinemez!")});
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM doviz WHERE DovizId = 1")), 1);

        w.grdList->selectWhere(QStringLiteral("DovizTipi"), QStringLiteral("£"));
        // Activating the row loads it into the editors. Deleting it must then clear the edit id as
        // well, or a later save would aim at a row that is gone.
        emit w.grdList->rowActivated(w.grdList->currentRowIndex());
        QCOMPARE(w.txtDovizAdi->text(), QStringLiteral("İngiliz Sterlini"));
        dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), before);
        QCOMPARE(w.editId(), 0);
    }

    // Each editor holds as much text as its column: over-long input is cut at the input and the
    // save goes through (the server used to answer "Data too long for column").
    void editorsHoldWhatTheirColumnsHold_data()
    {
        QTest::addColumn<int>("editor");
        QTest::newRow("code list") << 0;
        QTest::newRow("region") << 1;
        QTest::newRow("wizard: address entry") << 2;
        QTest::newRow("wizard: region") << 3;
        QTest::newRow("currency") << 4;
    }
    // Puts far too much text into each editor, saves, and compares the stored length with the
    // column's. The same test covers all the forms, chosen by the number in the data row.
    void editorsHoldWhatTheirColumnsHold()
    {
        QFETCH(int, editor);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        // Ş is one character but two bytes in UTF-8, so a limit counted in bytes would cut at half
        // the expected length.
        const QString longText(400, u'Ş');
        const auto text = [&dm](const QString &sql) { return dm.newCompanyQuery().exec(sql).scalar().toString(); };
        if (editor == 0) {
            TFrm_Tanim_Genel w(8);
            w.show();
            w.btnEkle->click();
            w.txtKodAciklama->setText(longText);
            w.btnKaydet->click();
            QCOMPARE(text(QStringLiteral("SELECT KodAciklama FROM kodlar WHERE KodTipi = 8 ORDER BY KodId DESC LIMIT 1")),
                     QString(255, u'Ş'));
        } else if (editor == 1) {
            TFrm_Tanim_Bolge w;
            w.show();
            w.btnEkle->click();
            w.txtBolgeKodu->setText(longText);
            w.txtBolgeAdi->setText(longText);
            w.memAciklama->setPlainText(QString(40000, u'Ş')); // 80,000 bytes: more than TEXT holds
            // The memo does not shorten text that is too long but refuses it whole, so it stays
            // empty.
            QVERIFY(w.memAciklama->toPlainText().isEmpty());
            // 30,000 characters make 60,000 bytes, which fits within the 65,535 of a TEXT column,
            // so nothing may be lost.
            w.memAciklama->setPlainText(QString(30000, u'Ş'));
            w.btnKaydet->click();
            QCOMPARE(text(QStringLiteral("SELECT BolgeKodu FROM bolge")), QString(150, u'Ş'));
            QCOMPARE(text(QStringLiteral("SELECT BolgeAdi FROM bolge")), QString(100, u'Ş'));
            QCOMPARE(text(QStringLiteral("SELECT Aciklama FROM bolge")).size(), 30000);
        } else if (editor == 2) {
            TFrm_Tanim_BolgeKod_Wizard w(0, 0);
            w.show();
            w.btnEkle->click();
            w.txtGirisKodu->setText(longText);
            w.txtGirisKisaAd->setText(longText);
            w.txtGirisAdi->setText(longText);
            dialogs.answer(Dialogs::Yes);
            w.btnGirisKaydet->click();
            // The three fields are joined into one string, so one comparison covers all their
            // limits: 30, 50 and 100 characters.
            QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|', Kodu, KisaAd, Adi) FROM prm_ulke")),
                     QString(30, u'Ş') + u'|' + QString(50, u'Ş') + u'|' + QString(100, u'Ş'));
        } else if (editor == 3) {
            // Four levels whose codes are as long as they may be: the suffix fills what is left.
            int parent = 0;
            for (int level = 1; level <= 4; ++level) {
                Query q = dm.newCompanyQuery();
                q.prepare(QStringLiteral("INSERT INTO prm_ulke (UstId, Tipi, Kodu, Adi) VALUES (?, ?, ?, ?)"));
                // Each level gets its own letter, B to E for levels 1 to 4, repeated 30 times. The
                // row hangs under the one before it through parent, so the wizard can walk down
                // the chain.
                q.addBind(parent).addBind(level).addBind(QString(30, QChar(u'A' + level))).addBind(QStringLiteral("Yer %1").arg(level)).exec();
                parent = q.lastInsertId().toInt();
            }
            const int ali = addStaff(dm, QStringLiteral("Ali Bakımcı"), true, false);
            TFrm_Tanim_BolgeKod_Wizard w(0, 0);
            w.show();
            for (int level = 1; level <= 4; ++level)
                w.btnIleri->click();
            QVERIFY(w.regionPanelOpen());
            w.txtBolgeEk->setText(longText);
            w.txtBolgeAdi->setText(longText);
            w.cmbBakimPer->selectId(ali);
            w.btnBolgeKaydet->click();
            QCOMPARE(w.result(), int(QDialog::Accepted));
            // The four codes take 4 x 30 = 120 of the 150 characters, so the suffix of 400 is cut
            // to the remaining 30.
            QCOMPARE(text(QStringLiteral("SELECT CHAR_LENGTH(BolgeKodu) FROM bolge")).toInt(), 150);
            QCOMPARE(text(QStringLiteral("SELECT BolgeAdi FROM bolge")), QString(100, u'Ş'));
        } else {
            TFrm_Doviz_List w;
            w.show();
            w.txtDovizTipi->setText(longText);
            w.txtKisaAdi->setText(longText);
            w.txtDovizAdi->setText(longText);
            w.btnKaydet->click();
            QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|', DovizTipi, KisaAdi, DovizAdi) FROM doviz ORDER BY DovizId DESC LIMIT 1")),
                     QString(3, u'Ş') + u'|' + QString(3, u'Ş') + u'|' + QString(100, u'Ş'));
        }
        // Whatever else was shown, no text may contain the word that starts a server error
        // message.
        QCOMPARE(dialogs.texts().filter(QStringLiteral("Hata")), QStringList());
    }

    // An editor with unsaved input asks before its window closes: Evet saves, Hayır drops the
    // input, İptal stays with it.
    void unsavedEditorsAskBeforeClosing_data()
    {
        // "answer" is the reply to the closing question, "open" tells whether the window must
        // still be visible afterwards, and "saved" is the number of rows the answer adds.
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("saved");
        QTest::newRow("code list: Hayır") << 0 << int(Dialogs::No) << false << 0;
        QTest::newRow("code list: Evet") << 0 << int(Dialogs::Yes) << false << 1;
        QTest::newRow("region: İptal") << 1 << int(Dialogs::Cancel) << true << 0;
        QTest::newRow("region: Evet") << 1 << int(Dialogs::Yes) << false << 1;
        QTest::newRow("wizard entry: Evet") << 2 << int(Dialogs::Yes) << false << 1;
        QTest::newRow("currency: İptal") << 3 << int(Dialogs::Cancel) << true << 0;
        QTest::newRow("currency: Hayır") << 3 << int(Dialogs::No) << false << 0;
    }
    // Leaves unsaved input in the chosen editor, closes the window with a scripted answer, and
    // checks the question, the window and the table. Each branch supplies the count query that
    // would notice its own save.
    void unsavedEditorsAskBeforeClosing()
    {
        QFETCH(int, editor);
        QFETCH(int, answer);
        QFETCH(bool, open);
        QFETCH(int, saved);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        std::unique_ptr<TFrm_Inherited> window;
        QString count;
        if (editor == 0) {
            auto *w = new TFrm_Tanim_Genel(8);
            window.reset(w);
            w->show();
            w->btnEkle->click();
            w->txtKodAciklama->setText(QStringLiteral("Yeni Marka"));
            count = QStringLiteral("SELECT COUNT(*) FROM kodlar WHERE KodAciklama = 'Yeni Marka'");
        } else if (editor == 1) {
            auto *w = new TFrm_Tanim_Bolge;
            window.reset(w);
            w->show();
            w->btnEkle->click();
            w->txtBolgeKodu->setText(QStringLiteral("B1"));
            w->txtBolgeAdi->setText(QStringLiteral("Merkez"));
            count = QStringLiteral("SELECT COUNT(*) FROM bolge");
        } else if (editor == 2) {
            auto *w = new TFrm_Tanim_BolgeKod_Wizard(0, 0);
            window.reset(w);
            w->show();
            w->btnEkle->click();
            w->txtGirisKodu->setText(QStringLiteral("TR"));
            w->txtGirisAdi->setText(QStringLiteral("Türkiye"));
            // Two questions come up here: the one about closing and then the wizard's own
            // confirmation of the save. The row's answer is queued now for the first, and the
            // variable is changed so that the shared line below queues Yes for the second.
            dialogs.answer(answer);
            answer = Dialogs::Yes; // the wizard confirms its own save
            count = QStringLiteral("SELECT COUNT(*) FROM prm_ulke");
        } else {
            auto *w = new TFrm_Doviz_List;
            window.reset(w);
            w->show();
            w->txtDovizTipi->setText(QStringLiteral("€"));
            w->txtKisaAdi->setText(QStringLiteral("EUR"));
            w->txtDovizAdi->setText(QStringLiteral("Avro"));
            count = QStringLiteral("SELECT COUNT(*) FROM doviz WHERE KisaAdi = 'EUR'");
        }
        // Counted after the input is typed but before closing, so the difference is due to the
        // answer alone.
        const int before = scalarInt(dm, count);
        dialogs.answer(answer);
        // Closes the window the way a cancel does, which is the path that has to stop and ask when
        // there is unsaved input.
        window->reject();
        QCOMPARE(dialogs.texts().first(), QStringLiteral("Kaydedilmemiş değişiklikler var. Kaydetmek istiyor musunuz?"));
        QCOMPARE(window->isVisible(), open);
        QCOMPARE(scalarInt(dm, count), before + saved);
        if (open) {
            // The editor number is part of the name, so the pictures of the different windows do
            // not overwrite each other.
            saveScreenshot(window.get(), QStringLiteral("kaydedilmemis_") + QString::number(editor));
            QVERIFY(window->hasUnsavedChanges()); // the input is still there
        }
    }
};

// The test class has Q_OBJECT inside a .cpp, so its moc output is included below, after the class
// definition it relies on.
VK_TEST(TestMasterDataWindows)
#include "tst_MasterDataWindows.moc"
