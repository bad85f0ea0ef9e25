/*
 * Drives the maintenance list and edit windows as a user would, by setting widgets and clicking
 * buttons, and then compares the grids, the dialog texts and the arzbkm tables. Each test that
 * touches the database builds its own FaultWindowEnv, which supplies the site, customer and staff
 * and records the dialog texts, so no test relies on rows left by another. Windows that open
 * during a click are handled by a whenShown callback registered before that click. The refusal,
 * question and fee tests take their cases from the _data slot of the same name.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "frame/Catalogue.h"
#include "frame/TextHelpers.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/LookupCombo.h"
#include "reporting/engine/ReportData.h"
#include "reporting/ui/TFrm_Rpt_RaporList.h"
#include "service/Maintenance.h"
#include "service/ServiceRecords.h"
#include "service/ui/TFrm_Bakim_Edit.h"
#include "service/ui/TFrm_Bakim_List.h"
#include "support/ModalHelper.h"
#include "support/Screenshot.h"
#include "support/TestRegistry.h"

#include "FaultWindowFixture.h"

namespace {

// False when the window is not exposed within Qt's default wait. Callers wrap it in QVERIFY, so a
// window that never appears ends the test before its widgets are used.
bool shows(QWidget *w)
{
    w->show();
    return QTest::qWaitForWindowExposed(w);
}

// Both ends of a visit built with this lie on the same day, so their order depends on the time
// alone: at(9, 0) against at(8, 30) is an end before the start.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate::currentDate(), QTime(hour, minute));
}

} // namespace

class TestMaintenanceWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The expected texts below are Turkish, so the catalogue is loaded once here, before a
        // window is built. The slash is appended because the variable holds the directory without
        // it.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        DataGrid::setFirstScreenWait(-1);
    }

    // The whole path: the due list shows the site's month open; a visit is added with staff,
    // result and month; the month reads done; the fee is added to the record; the report carries
    // the record, its lines and the checklist sets.
    void visitFromTheDueList()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        // Both values come back later: the technician as the preselected staff of a new visit, and
        // 350 as the unit price of the fee line.
        env.exec(QStringLiteral("UPDATE tesis SET BakimUcret = 350, BakimPerId = ? WHERE TesisId = ?"), {env.veli, env.site});
        env.exec(QStringLiteral("INSERT INTO bakimkriter_grup (Adi, SiraNo) VALUES ('Makine Dairesi', 1)"));
        const int month = QDate::currentDate().month();
        // The due list has one column per month, so in June the test reads BakimAy6. Deriving the
        // name from today keeps the test valid in any month.
        const QString monthField = QStringLiteral("BakimAy%1").arg(month);
        TFrm_Bakim_List list;
        QVERIFY(shows(&list));
        QCOMPARE(list.grdList->gridModel()->dataRowCount(), 1);
        // 0 is the open month; the same cell is expected to read 1 once the visit is saved.
        QCOMPARE(list.grdList->currentValue(monthField).toInt(), 0);
        QCOMPARE(list.grdBakim->gridModel()->dataRowCount(), 0);

        // A failed check inside the callback leaves only the callback, and a callback that never
        // ran checks nothing at all. The flag lets the test body notice the second case.
        bool shown = false;
        whenShown<TFrm_Bakim_Edit>([&](TFrm_Bakim_Edit *w) {
            shown = true;
            QCOMPARE(w->windowTitle().left(22), QStringLiteral("Periyodik Bakım Takibi"));
            QCOMPARE(w->txtTesisAdi->text(), QStringLiteral("Lale A Blok"));
            QCOMPARE(w->cmbPersonel->selectedId(), env.veli); // the site's maintenance technician
            QCOMPARE(w->cmbBakimAy->selectedId(), 0);         // nothing chosen
            w->cmbBakimAy->selectId(month);
            // Replaces the preselected technician, so the PerId read back after the save proves
            // that the choice was stored and not the default.
            w->cmbPersonel->selectId(env.ali);
            w->txtFisNo->setText(QStringLiteral("3001"));
            w->dtpBaslama->setValue(at(9, 0));
            w->dtpBitis->setValue(at(10, 15));
            w->cmbSonuc->selectId(1);
            w->memAciklama->setPlainText(QStringLiteral("Halatlar yağlandı"));
            QVERIFY(w->btnKaydet->isEnabled());
            saveScreenshot(w, QStringLiteral("service-maintenance-window"));
            w->btnKaydet->click();
        });
        list.btnEkle->click();
        QVERIFY(shown);
        // The test does not reload the list itself: the month and the visit grid have to be up to
        // date as soon as the edit window closes.
        QCOMPARE(list.grdList->currentValue(monthField).toInt(), 1);
        QCOMPARE(list.grdBakim->gridModel()->dataRowCount(), 1);
        const int id = list.grdBakim->currentValue(Maintenance::KeyField).toInt();
        QVERIFY(id > 0);
        QCOMPARE(env.scalar(QStringLiteral("SELECT PerId FROM arzbkm WHERE ArzBkmId = ?"), {id}).toInt(), env.ali);
        QCOMPARE(env.scalar(QStringLiteral("SELECT BakimAy FROM arzbkm WHERE ArzBkmId = ?"), {id}).toInt(), month);

        // The fee of the month on the saved record; the month list stays locked.
        whenShown<TFrm_Bakim_Edit>([&](TFrm_Bakim_Edit *w) {
            QVERIFY(!w->cmbBakimAy->isEnabled());
            QCOMPARE(w->txtFisNo->text(), QStringLiteral("3001"));
            // The first click writes the line with the site's fee of 350. The second click, below,
            // has to answer with a text that names the month.
            w->btnBakimUcret->click();
            QCOMPARE(w->grdList->gridModel()->dataRowCount(), 1);
            QCOMPARE(w->grdList->currentValue(QStringLiteral("StokId")).toInt(), Settings::current().bakimStokId);
            QCOMPARE(w->grdList->currentValue(QStringLiteral("BirimFiyat")).toDouble(), 350.0);
            w->btnBakimUcret->click();
            QVERIFY(env.dialogs.texts().contains(Maintenance::feeThereText(TextHelpers::monthName(month))));
            saveScreenshot(w, QStringLiteral("service-maintenance-window-fee"));
            w->btnKaydet->click();
        });
        list.btnDegistir->click();

        QStringList sets;
        QList<int> records, lineRecords;
        QString kind;
        // The callback only copies names and ids out, and the comparisons follow after the window
        // has closed. A QCOMPARE failing in here would return before reject() and leave the report
        // window open.
        whenShown<TFrm_Rpt_RaporList>([&](TFrm_Rpt_RaporList *r) {
            for (const Report::DataSet &s : r->dataSets().all())
                sets << s.name();
            const Report::DataSet *head = r->dataSets().find(QStringLiteral("TesisBakim"));
            for (int i = 0; i < head->rowCount(); ++i)
                records << head->value(i, QStringLiteral("ArzBkmId")).toInt();
            kind = head->value(0, QStringLiteral("KayitTipiAck")).toString();
            const Report::DataSet *lines = r->dataSets().find(QStringLiteral("TesisBakimDetay"));
            for (int i = 0; i < lines->rowCount(); ++i)
                lineRecords << lines->value(i, QStringLiteral("ArzBkmId")).toInt();
            r->reject();
        });
        // The fee text of the second click is still recorded; without this the check for an empty
        // list below would fail.
        env.dialogs.clear();
        list.btnRaporlar->click();
        QVERIFY2(env.dialogs.texts().isEmpty(), qPrintable(env.dialogs.texts().join(u'|')));
        // The lists are compared as a whole, so the order of the data sets counts as well as their
        // names.
        QCOMPARE(sets, (QStringList{QStringLiteral("TesisBakim"), QStringLiteral("TesisBakimDetay"), QStringLiteral("BakimGrup"),
                                    QStringLiteral("BakimKriter"), QStringLiteral("TeknikUygunsuzluklar")}));
        QCOMPARE(records, QList<int>{id});
        QCOMPARE(kind, QStringLiteral("Bakım"));
        QCOMPARE(lineRecords, QList<int>{id});

        // A second site, due this month with its contract ending soon, beside the visited one.
        env.exec(QStringLiteral("INSERT INTO tesis (CariId, TesisKodu, TesisAdi, SBitis) VALUES (?, 'T2', 'Lale B Blok', ?)"),
                 {env.customer, QDate::currentDate().addDays(10)});
        list.search(env.site);
        // Two rows are expected although a site id was passed, so search() must not narrow the
        // list to that site.
        QCOMPARE(list.grdList->gridModel()->dataRowCount(), 2);
        saveScreenshot(&list, QStringLiteral("service-maintenance-list"));
    }

    // Every refusal of a save shows its text in the described order, keeps the window open and
    // writes nothing.
    void saveRefusals_data()
    {
        // "setup" is a key that saveRefusals() compares with its own literals to decide what to
        // spoil. A key without a branch there leaves the form valid, so a new row needs a new
        // branch too.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("no month") << QStringLiteral("no month") << QStringLiteral("Bakım Ayı Seçiniz!");
        QTest::newRow("no number") << QStringLiteral("no number") << QStringLiteral("Fiş numarası giriniz!");
        QTest::newRow("number of another visit") << QStringLiteral("number taken") << ServiceRecords::numberTakenText();
        QTest::newRow("no staff") << QStringLiteral("no staff") << QStringLiteral("Personel Seçiniz!");
        QTest::newRow("month already recorded") << QStringLiteral("month taken") << Maintenance::monthTakenText();
        QTest::newRow("end before start") << QStringLiteral("end early")
                                          << QStringLiteral("Bitiş Tarihi, Başlangıç Tarihinden Küçük Olamaz!");
        QTest::newRow("form without date") << QStringLiteral("form no date") << QStringLiteral("Form Teslim Tarihi Girmediniz");
        QTest::newRow("form before the end") << QStringLiteral("form early")
                                             << QStringLiteral("Form Teslim Tarihi, Bitiş Tarihinden Küçük Olamaz!");
        QTest::newRow("no result") << QStringLiteral("no result") << QStringLiteral("Sonuç bilgisi giriniz!");
    }
    void saveRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        // The number 777 must exist while the current month stays free. In June it is stored for
        // month 1 with a date in May; in January it goes to month 2 with a date in February.
        const int month = QDate::currentDate().month();
        // another month holds the number 777; the month taken is this month
        env.addMaintenance(month == 1 ? 2 : 1, QStringLiteral("777"), QDate::currentDate().addMonths(month == 1 ? 1 : -1), env.ali);
        if (setup == QLatin1String("month taken"))
            env.addMaintenance(month, QStringLiteral("778"), QDate::currentDate(), env.ali);
        // Counted after the prepared visits are in, so it is 2 for "month taken" and 1 otherwise.
        const int before = env.scalar(QStringLiteral("SELECT COUNT(*) FROM arzbkm")).toInt();
        TFrm_Bakim_Edit w(env.site, 0, 0);
        QVERIFY(shows(&w));
        // The form is first filled so that it could be saved, then a single thing is spoiled. That
        // way the text that appears can be traced to one cause.
        w.cmbBakimAy->selectId(month);
        w.txtFisNo->setText(QStringLiteral("1234"));
        w.cmbPersonel->selectId(env.ali);
        w.cmbSonuc->selectId(1);
        // These branches undo one of the values above. "number taken" reuses 777, and "no number"
        // enters 0, which has to be refused like a missing number. "month taken" has no branch
        // because its visit is already stored.
        if (setup == QLatin1String("no month"))
            w.cmbBakimAy->selectId(0);
        else if (setup == QLatin1String("no number"))
            w.txtFisNo->setText(QStringLiteral("0"));
        else if (setup == QLatin1String("number taken"))
            w.txtFisNo->setText(QStringLiteral("777"));
        else if (setup == QLatin1String("no staff"))
            w.cmbPersonel->selectId(0);
        else if (setup == QLatin1String("end early")) {
            w.dtpBaslama->setValue(at(9, 0));
            w.dtpBitis->setValue(at(8, 30));
        } else if (setup == QLatin1String("form no date")) {
            // Ticked without giving a date, which is what the missing date text is about.
            w.chkFormTeslim->setChecked(true);
        } else if (setup == QLatin1String("form early")) {
            // 10:00 lies after the start and before the end at 11:00, so only the comparison with
            // the end can refuse it.
            w.dtpBaslama->setValue(at(9, 0));
            w.dtpBitis->setValue(at(11, 0));
            w.chkFormTeslim->setChecked(true);
            w.dtpFormTeslim->setValue(at(10, 0));
        } else if (setup == QLatin1String("no result")) {
            w.cmbSonuc->selectId(0);
        }
        // Drops texts recorded while the form was being filled, so the list compared below belongs
        // to the save.
        env.dialogs.clear();
        w.btnKaydet->click();
        // Comparing the whole list also proves that the save stops at the first refusal and shows
        // no second text.
        QCOMPARE(env.dialogs.texts(), QStringList{message});
        QVERIFY(w.isVisible());
        QCOMPARE(w.recordId(), 0);
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM arzbkm")).toInt(), before);
        // the month of a record already there is taken back
        QCOMPARE(w.cmbBakimAy->selectedId(), setup == QLatin1String("month taken") || setup == QLatin1String("no month") ? 0 : month);
    }

    // A visit dated 3 March for February asks; No returns to the date and saves nothing, Yes saves.
    void dateInAnotherMonthAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("No returns to the date") << int(Dialogs::No) << false;
        QTest::newRow("Yes saves") << int(Dialogs::Yes) << true;
    }
    void dateInAnotherMonthAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        TFrm_Bakim_Edit w(env.site, 0, 0);
        QVERIFY(shows(&w));
        // A fixed date whose month, 3, differs from the chosen month 2, so the question comes up
        // whatever today is.
        w.dtpTarih->setValue(QDate(2026, 3, 3));
        w.cmbBakimAy->selectId(2);
        w.txtFisNo->setText(QStringLiteral("4001"));
        w.cmbPersonel->selectId(env.ali);
        w.cmbSonuc->selectId(1);
        env.dialogs.clear();
        // The answer has to be in place before the click, because the question is asked while the
        // save runs.
        env.dialogs.answer(answer);
        w.btnKaydet->click();
        // value(0) gives an empty text when no dialog came up, so a missing question fails the
        // comparison instead of reading past the list.
        QCOMPARE(env.dialogs.texts().value(0), Maintenance::monthQuestion(2, QDate(2026, 3, 3)));
        QCOMPARE(w.saved(), saved);
        QCOMPARE(w.isVisible(), !saved);
        if (!saved)
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.dtpTarih));
        // Counting by BakimAy = 2 shows that Yes keeps the chosen month and does not replace it
        // with the month of the date.
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM arzbkm WHERE BakimAy = 2")).toInt(), saved ? 1 : 0);
    }

    // The fee on a new record: with the automatic fee the user is told it comes with the save;
    // otherwise the record is saved first on the user's word. Either way one fee line.
    void feeOnANewRecord_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::newRow("automatic fee") << true;
        QTest::newRow("fee by hand") << false;
    }
    void feeOnANewRecord()
    {
        QFETCH(bool, automatic);
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        FaultWindowEnv::setSetting(QStringLiteral("OtoBakimEkle"), automatic ? 1 : 0);
        TFrm_Bakim_Edit w(env.site, 0, 0);
        QVERIFY(shows(&w));
        w.cmbBakimAy->selectId(QDate::currentDate().month());
        w.txtFisNo->setText(QStringLiteral("5001"));
        w.cmbPersonel->selectId(env.ali);
        w.cmbSonuc->selectId(1);
        // Answers the question that comes before the record is saved when the fee is added by
        // hand.
        env.dialogs.answer(Dialogs::Yes);
        w.btnBakimUcret->click();
        if (automatic) {
            // With the automatic fee the button alone must not save: the id stays 0 until the save
            // below. In the other case the click on the fee button has already stored the record.
            QCOMPARE(w.recordId(), 0);
            w.btnKaydet->click();
        }
        QVERIFY(w.recordId() > 0);
        // Counting exactly one line catches a fee that is missing as well as one added twice, by
        // the button and again by the save.
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM arzbkm_detay WHERE ArzBkmId = ? AND StokId = ?"),
                            {w.recordId(), Settings::current().bakimStokId})
                     .toInt(),
                 1);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this .cpp;
// without it the meta-object code would be missing at link time.
VK_TEST(TestMaintenanceWindows)
#include "tst_MaintenanceWindows.moc"
