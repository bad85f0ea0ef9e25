/*
 * Drives the maintenance planning window through its widgets and compares what the grids, the
 * recorded dialogs and the company tables hold afterwards. Each test builds a database environment
 * with two staff members and six sites, opens the window on it, clicks as a user would and queries
 * the tables. The environment has to exist before the window, because the window fills its lists
 * from that data and takes its year from the session. Where a test answers a message box, the
 * answer is queued before the click that raises it, since the click runs the whole action.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "frame/Catalogue.h"
#include "frame/Session.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/WindowCatalog.h"
#include "service/Planning.h"
#include "service/ui/TFrm_IsEmri_Planlama.h"
#include "support/Screenshot.h"
#include "support/TestRegistry.h"

#include "FaultWindowFixture.h"

namespace {

// Waits until the window system has exposed the window and returns false if that does not happen
// within Qt's default timeout, so the caller's QVERIFY stops the test before it clicks on a window
// that never appeared.
bool shows(QWidget *w)
{
    w->show();
    return QTest::qWaitForWindowExposed(w);
}

// Finds the row by staff id rather than by position, so the tests hold whatever order the grid
// lists the staff in.
int staffRow(DataGrid *g, int staffId)
{
    return g->gridModel()->findRow(Planning::StaffKeyField, staffId);
}

// This month with Ali (5 a day, five sites of which one is out of service, every day from today a
// working day) and Veli (1 a day, one site, no calendar).
struct PlanningWindowEnv : PlanningEnv
{
    // Site ids in the order they are created, which the tests also take as the starting visiting
    // order: index 1 is the coloured site expected in grid row 1, index 4 the out-of-service one
    // in row 4.
    QList<int> aliSites;
    int veliSite = 0;
    // Taken once per environment, so the calendar, the session year and the expected dates of a
    // test rest on the same day.
    QDate today = QDate::currentDate();

    PlanningWindowEnv()
    {
        for (int i = 1; i <= 5; ++i)
            aliSites << site(QStringLiteral("Gül %1. Blok").arg(i), ali);
        // Colour value 2 is what planTheTickedStaff later expects to read as "Mavi". The names
        // count from 1 and the list from 0, so this is "Gül 2. Blok".
        exec(QStringLiteral("UPDATE tesis SET KontrolRenk = ? WHERE TesisId = ?"), {2, aliSites[1]});
        exec(QStringLiteral("UPDATE tesis SET DurumServisDisi = 3 WHERE TesisId = ?"), {aliSites[4]});
        veliSite = site(QStringLiteral("Lale Blok"), veli);
        exec(QStringLiteral("UPDATE personel SET GunlukBakim = 5 WHERE PerId = ?"), {ali});
        // Only Ali gets a calendar. Without one Veli has no working day, so his single site counts
        // as an excess (TFazla 1) and his row opens unticked.
        calendar(ali, today.year(), today.month(), [](int) { return 0; });
        // the window's year is the working year
        Session::Login l = Session::login();
        // Only the year of the current login is changed and the rest is stored back as read. This
        // has to happen before a window is constructed.
        l.year = today.year();
        Session::setLogin(l);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared. Each test makes its own
// environment and window, so none relies on what an earlier one planned.
class TestPlanningWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Loaded once before the first window is built, because the tests compare Turkish
        // captions. With the environment variable unset the path would be just "/".
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        DataGrid::setFirstScreenWait(-1);
    }

    // The main path: on opening, the staff without an excess are ticked and the visiting order is
    // filled; Veli (no calendar) is unticked by hand; "Bakım Planla" plans Ali's sites and the
    // window closes.
    void planTheTickedStaff()
    {
        VK_REQUIRE_DB();
        PlanningWindowEnv env;
        TFrm_IsEmri_Planlama w;
        QVERIFY(shows(&w));
        // The first 24 characters are exactly the fixed part of the title, so whatever follows it
        // does not matter here.
        QCOMPARE(w.windowTitle().left(24), QStringLiteral("İş Emri - Bakım Planlama"));
        QCOMPARE(w.cmbAy->currentData().toInt(), env.today.month());
        QCOMPARE(w.chkPlanlanacak->text(), QStringLiteral("Tüm Personel"));
        QVERIFY(w.cmbHazirlayan->selectedId() == 0 || w.cmbHazirlayan->selectedId() > 0);
        GridModel *staff = w.grdPersonel->gridModel();
        QCOMPARE(staff->dataRowCount(), 2);
        const int aliRow = staffRow(w.grdPersonel, env.ali);
        const int veliRow = staffRow(w.grdPersonel, env.veli);
        QCOMPARE(staff->value(aliRow, Planning::TickField).toInt(), 1);
        QCOMPARE(staff->value(veliRow, Planning::TickField).toInt(), 0); // an excess: no working day
        QCOMPARE(staff->value(veliRow, QStringLiteral("TFazla")).toInt(), 1);
        // Opening the window has already written one order row per site, five for Ali and one for
        // Veli, although Veli is not ticked.
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM tesis_sira")), 6);

        // the lower list: Ali's sites in visiting order, the out-of-service one listed by default
        QVERIFY(w.grdPersonel->selectWhere(Planning::StaffKeyField, env.ali));
        QCOMPARE(w.grdTesis->gridModel()->dataRowCount(), 5);
        QCOMPARE(w.grdTesis->gridModel()->value(4, QStringLiteral("ServisDisi")).toString(), QStringLiteral("Evet"));
        QCOMPARE(w.grdTesis->gridModel()->value(1, QStringLiteral("Etiket")).toString(), QStringLiteral("Mavi"));
        saveScreenshot(&w, QStringLiteral("service-planning-window"));

        // no preparer: refused, nothing written
        w.cmbHazirlayan->selectId(0);
        w.btnBakimPlanla->click();
        QVERIFY(env.dialogs.texts().contains(Planning::noPreparerText()));
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ikazemir")), 0);

        // Veli can prepare the plan although he is not ticked himself: the counts below give Ali
        // five orders and Veli none.
        w.cmbHazirlayan->selectId(env.veli);
        w.btnBakimPlanla->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Five orders mean that the out-of-service site is planned as well, all in the current
        // month and none on a day before today.
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ikazemir WHERE PerId = ? AND BakimAyi = ? AND PlanTarih >= ?"),
                           {env.ali, env.today.month(), env.today}),
                 5);
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ikazemir WHERE PerId = ?"), {env.veli}), 0);
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ikazemir_fistakip")), 5);
    }

    // A ticked staff member without working days stops the plan with the calendar question (No:
    // the calendar is not opened); a past month is refused first.
    void refusalsBeforePlanning()
    {
        VK_REQUIRE_DB();
        PlanningWindowEnv env;
        WindowCatalog::remove(Planning::CalendarWindow);
        TFrm_IsEmri_Planlama w;
        QVERIFY(shows(&w));
        w.cmbHazirlayan->selectId(env.veli);
        w.btnTumunuSec->click();
        const int veliRow = staffRow(w.grdPersonel, env.veli);
        // Sets Veli's tick directly, so the test does not depend on how the button above treats
        // staff with an excess.
        w.grdPersonel->gridModel()->setValue(veliRow, Planning::TickField, 1);
        env.dialogs.answer(Dialogs::No);
        w.btnBakimPlanla->click();
        QVERIFY(w.isVisible());
        const QString asked = env.dialogs.shown.last().text;
        QVERIFY2(asked.contains(QStringLiteral(" Ayına Ait İş Günü (Takvim) Olmayan Personeller vardır! \n     - Veli Usta\n")),
                 qPrintable(asked));
        // Ali has working days, so the question must name Veli alone.
        QVERIFY(!asked.contains(QStringLiteral("Ali Usta")));
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ikazemir")), 0);

        // last year: the past-month refusal
        env.dialogs.clear();
        w.spnYil->setValue(env.today.year() - 1);
        // With nobody ticked and exactly one message expected, the past-month refusal is shown to
        // come before a complaint about the ticks.
        w.btnHicbiriniSecme->click();
        w.btnBakimPlanla->click();
        QCOMPARE(env.dialogs.texts(), QStringList{Planning::pastMonthText()});
        QVERIFY(w.isVisible());
    }

    // The detail panel shows the figures of the current staff member and changes his capacity.
    void detailsChangeTheCapacity()
    {
        VK_REQUIRE_DB();
        PlanningWindowEnv env;
        TFrm_IsEmri_Planlama w;
        QVERIFY(shows(&w));
        QVERIFY(w.grdPersonel->selectWhere(Planning::StaffKeyField, env.ali));
        w.btnDetaylar->click();
        QVERIFY(w.pnlDetay->isVisible());
        QCOMPARE(w.lblDetayPersonel->text(), QStringLiteral("Ali Usta"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblDegerTToplam"))->text(), QStringLiteral("5"));
        saveScreenshot(&w, QStringLiteral("service-planning-details"));
        w.spnGunlukBakim->setValue(4);
        env.dialogs.answer(Dialogs::Yes);
        w.btnGunlukKaydet->click();
        // The question carries the number just typed, 4, and not the stored 5.
        QCOMPARE(env.dialogs.shown.last().text,
                 QStringLiteral("Ali Usta için Günlük Bakım Sayısını [ 4 ] olarak güncellemek istiyor musunuz? "));
        // The new capacity must reach both the staff table and the row already shown in the grid.
        QCOMPARE(env.count(QStringLiteral("SELECT GunlukBakim FROM personel WHERE PerId = ?"), {env.ali}), 4);
        QCOMPARE(w.grdPersonel->currentValue(QStringLiteral("GunlukBakim")).toInt(), 4);
    }

    // The visiting order from the window: a drop, a number typed in, and the list sorted by order.
    void orderFromTheWindow()
    {
        VK_REQUIRE_DB();
        PlanningWindowEnv env;
        TFrm_IsEmri_Planlama w;
        QVERIFY(shows(&w));
        QVERIFY(w.grdPersonel->selectWhere(Planning::StaffKeyField, env.ali));
        // Reads the ids from the model at each call, top to bottom, so a call after a change gives
        // the order as it is then.
        const auto shown = [&] {
            QList<int> ids;
            for (int r = 0; r < w.grdTesis->gridModel()->dataRowCount(); ++r)
                ids << w.grdTesis->gridModel()->value(r, Planning::SiteKeyField).toInt();
            return ids;
        };
        const QList<int> &s = env.aliSites;
        // The dropped sites go in front of the target and keep their own order: s0 s1 s2 s3 s4
        // becomes s3 s4 s0 s1 s2.
        w.dropSites({s[3], s[4]}, s[0]);
        QCOMPARE(shown(), (QList<int>{s[3], s[4], s[0], s[1], s[2]}));
        QVERIFY(w.grdTesis->selectWhere(Planning::SiteKeyField, s[2]));
        // Positions count from 1, so s2 moves from fifth place to first and the other four each go
        // down by one.
        env.dialogs.answerInput(QStringLiteral("1"));
        w.btnSiraNo->click();
        QCOMPARE(shown(), (QList<int>{s[2], s[3], s[4], s[0], s[1]}));
        // s1 is now last of five. Reading 5 from the table shows that the order is stored and not
        // only rearranged on the screen.
        QCOMPARE(env.count(QStringLiteral("SELECT Sira FROM tesis_sira WHERE TesisId = ?"), {s[1]}), 5);
    }

    // "Serbest Planlama" plans the selected site on the chosen day; the switches are kept.
    void freePlanningAndSwitches()
    {
        VK_REQUIRE_DB();
        PlanningWindowEnv env;
        // Tomorrow, unless that falls in the next month: on 30 March the day is the 31st, on 31
        // March it stays the 31st. The plan thus stays in the current month.
        const QDate day = env.today.addDays(1).month() == env.today.month() ? env.today.addDays(1) : env.today;
        {
            // This window lives in a block of its own, so it is gone before the switches are read
            // back and a second window is built.
            TFrm_IsEmri_Planlama w;
            QVERIFY(shows(&w));
            QVERIFY(w.grdPersonel->selectWhere(Planning::StaffKeyField, env.ali));
            QVERIFY(w.grdTesis->selectWhere(Planning::SiteKeyField, env.aliSites[2]));
            w.btnSerbestPlanlama->click();
            QVERIFY(w.pnlSerbest->isVisible());
            // The panel takes over the staff member who is current in the upper grid.
            QCOMPARE(w.cmbSerbestPersonel->selectedId(), env.ali);
            w.cmbSerbestHazirlayan->selectId(env.veli);
            w.dtpPlanTarih->setValue(day);
            saveScreenshot(&w, QStringLiteral("service-planning-free"));
            env.dialogs.answer(Dialogs::Yes);
            w.btnSerbestKaydet->click();
            QVERIFY(env.dialogs.shown.last().text.startsWith(QStringLiteral("Seçili Tesisler için  Bakım Planını  \"Ali Usta\" - \"")));
            QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ikazemir WHERE TesisId = ? AND PlanTarih = ?"), {env.aliSites[2], day}),
                     1);
            QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ikazemir")), 1);
            // The site just planned leaves the list, five to four; hiding the out-of-service site
            // then brings it to three.
            QCOMPARE(w.grdTesis->gridModel()->dataRowCount(), 4);
            w.chkServisDisi->setChecked(false);
            QCOMPARE(w.grdTesis->gridModel()->dataRowCount(), 3);
            w.btnKapat->click();
        }
        // The file is read first and a new window built second, which tells a switch that was not
        // written from one that was not applied. The second window is not shown, so its
        // constructor must have set the box.
        const Planning::Switches s = Planning::readSwitches(Planning::switchesFile());
        QVERIFY(!s.outOfService);
        TFrm_IsEmri_Planlama again;
        QVERIFY(!again.chkServisDisi->isChecked());
    }
};

VK_TEST(TestPlanningWindows)
#include "tst_PlanningWindows.moc"
