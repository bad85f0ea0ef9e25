/*
 * Opens the fault list, the fitted parts list and the two definition windows on a seeded company
 * database and checks what they show, store, refuse and hand to the report list. Free helpers
 * insert and read rows with plain SQL, so the expected values do not come from the windows under
 * test. Tests with database work build an Env first, add their special rows, and then open the
 * window, which queries when shown. Dialog answers are queued before the click that asks. Settings
 * and the fault opener are process-wide, so Env and a scope guard put them back afterwards.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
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
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "reporting/engine/ReportData.h"
#include "reporting/ui/TFrm_Rpt_RaporList.h"
#include "service/FaultList.h"
#include "service/ResultCodes.h"
#include "service/ServiceRecords.h"
#include "service/ui/TFrm_Ariza_List.h"
#include "service/ui/TFrm_Ariza_TakilanMalzeme_List.h"
#include "service/ui/TFrm_Tanim_ArizaParcasiz.h"
#include "service/ui/TFrm_Tanim_ArizaSonuc.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// Binds the values to the question marks in order and returns the id of the inserted row. After an
// UPDATE that number means nothing, and the callers ignore it.
int exec(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
    return q.lastInsertId().toInt();
}

// Same binding as exec, for a SELECT that yields one value. The caller converts the variant to the
// type it compares with.
QVariant scalar(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    return q.exec().scalar();
}

// Keeps the row order of the model, which the report test relies on. Values come back as text, so
// voucher numbers and names can be compared in the same way.
QStringList column(DataGrid *grid, const QString &field)
{
    QStringList values;
    for (int r = 0; r < grid->gridModel()->dataRowCount(); ++r)
        values << grid->gridModel()->value(r, field).toString();
    return values;
}

// Works on its own copy. The order is that of text, which agrees with the numeric one here because
// the voucher numbers have three digits.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// A fault record written straight into the table (the list only reads).
struct Fault
{
    // The order of the fields matters, as the tests fill them by position: {"104", day, site, ali,
    // 1} means technician Ali and result 1.
    QString number;
    QDate date;
    int site;
    // 0 means that nobody has been sent, and the list counts such a fault as not dispatched.
    int staff = 0;
    int result = 0; // the seeded result codes: 1 closes, 2 follow-up, 3 out of service
    QString complaint = QStringLiteral("Kabin durmuyor");
    // Needs its namespace, since the struct being defined carries the same name as the constant.
    int kind = ServiceRecords::Fault;
};
// The hour, the note 'Not' and the summary 'Özet' are the same for all rows written here;
// currentRowTexts expects the last two in the result line of the window.
int addFault(TDataModul &dm, const Fault &f)
{
    return exec(dm,
                QStringLiteral("INSERT INTO arzbkm (KayitTipi, FisNo, Tarih, Saat, TesisId, PerId, SonucId, Sikayet, Aciklama, SonucAck) "
                               "VALUES (?, ?, ?, '09:30:00', ?, ?, ?, ?, 'Not', 'Özet')"),
                {f.kind, f.number, f.date, f.site, f.staff, f.result, f.complaint});
}

// The time is passed as text in the form "2026-03-05 10:00:00". The state ends up in IslemTip,
// from which the list takes its progress mark.
void addEvent(TDataModul &dm, int record, int staff, const QString &at, int state)
{
    exec(dm, QStringLiteral("INSERT INTO arzbkm_islemsure (ArzBkmId, PerId, BaslatSure, IslemTip) VALUES (?, ?, ?, ?)"),
         {record, staff, at, state});
}

// A stock or repair line of a record.
struct LineRow
{
    int record;
    int site;
    // Holds a stock card's id on a product line and a definition's id on a repair line, so the
    // same number can mean two things depending on kind.
    int stock;
    QString name;
    double price = 0;
    double quantity = 1;
    int vat = 20;
    int kind = ServiceRecords::ProductLine;
    // 0 is a line not yet invoiced, a positive id one on an invoice, and -1 one whose invoice went
    // to the archive.
    int invoice = 0;
    double rate = 1;
    // Counted from 0: the value 2 is shown as "Fiyat 3".
    int priceKind = 0;
};
// Date and currency are fixed and the stock code is made from the id, for example K-11 for stock
// 11. The defaults of LineRow leave an uninvoiced product line with one piece at 20 percent VAT.
int addLine(TDataModul &dm, const LineRow &l)
{
    return exec(dm,
                QStringLiteral("INSERT INTO arzbkm_detay (ArzBkmId, TesisId, FaturaId, KayitTipi, Tarih, StokId, StokKodu, StokAdi, "
                               "BirimFiyat, DovizTipi, DovizKur, Adet, Kdv, FiyatTipi) "
                               "VALUES (?, ?, ?, ?, '2026-03-05', ?, ?, ?, ?, 'TL', ?, ?, ?, ?)"),
                {l.record, l.site, l.invoice, l.kind, l.stock, QStringLiteral("K-%1").arg(l.stock), l.name, l.price, l.rate,
                 l.quantity, l.vat, l.priceKind});
}

// The share of a cell's pixels close to a colour.
double share(const QImage &image, const QRect &cell, const QColor &colour)
{
    int hits = 0, all = 0;
    // Leaves out one pixel on each side so that grid lines do not count. The bottom of a QRect is
    // its last row, so a cell from 0 to 19 is read from 1 to 18.
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ++all;
            // All three channels must be within 40 of the wanted colour, which lets in the
            // softened edges of letters. For pure red, (220, 30, 30) counts and (210, 0, 0) does
            // not, being 45 away.
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 && qAbs(c.blue() - colour.blue()) < 40)
                ++hits;
        }
    // A cell too small to have an inside gives 0, so the caller's comparison fails instead of
    // dividing by zero.
    return all ? double(hits) / all : 0;
}

} // namespace

class TestFaultListWindows : public QObject
{
    Q_OBJECT
private:
    // Two regions, two customers with three sites (the second customer's site is out of service),
    // two technicians and seven faults, one in each state, plus a maintenance visit that the list
    // never shows:
    //   101 Lale A, not dispatched            102 Lale A, held back by the risk limit
    //   103 Lale B, Ali, no result yet        104 Lale A, Ali, closed
    //   105 Lale B, Veli, under follow-up     106 Gül (out of service), Veli, out of service
    //   107 Gül (out of service), Ali, closed
    struct Env
    {
        // Declared first, hence built first and destroyed last: the dialogs and the body of ~Env
        // still have a working database behind them.
        TestDb::Fixture fx;
        ScriptedDialogs dialogs;
        int kadikoy = 0, moda = 0;
        int lale = 0, gul = 0;
        int laleA = 0, laleB = 0, gulSite = 0;
        int ali = 0, veli = 0;
        // Reading an unknown number with [] gives 0 and adds it, without an error. A mistyped
        // voucher number in a test therefore shows up as record 0.
        QMap<QString, int> faults; // by voucher number
        Env()
        {
            // The order is fixed: the database has to be installed before the login, and rights
            // and settings are read through the data module that the login has opened.
            fx.install();
            fx.loginToCompany();
            Rights::load(fx.dm(), 1);
            Settings::load(fx.dm());
            TDataModul &d = fx.dm();
            // Parents come before children from here on, because each returned id is bound into
            // the sites and faults below.
            kadikoy = exec(d, QStringLiteral("INSERT INTO bolge (BolgeKodu, BolgeAdi) VALUES ('K', 'Kadıköy')"));
            moda = exec(d, QStringLiteral("INSERT INTO bolge (BolgeKodu, BolgeAdi) VALUES ('M', 'Moda')"));
            lale = exec(d, QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) VALUES (1, 'C-100', 'Lale Sitesi Yönetimi')"));
            gul = exec(d, QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) VALUES (1, 'C-200', 'Gül Apartmanı')"));
            // One statement for three sites. The last value is the service state: 0 for the two
            // Lale blocks and 3 for the site of Gül, which is out of service.
            const QString site = QStringLiteral("INSERT INTO tesis (CariId, BolgeId, TesisKodu, TesisAdi, DurumServisDisi) VALUES (?, ?, ?, ?, ?)");
            laleA = exec(d, site, {lale, kadikoy, QStringLiteral("T1"), QStringLiteral("Lale A Blok"), 0});
            laleB = exec(d, site, {lale, kadikoy, QStringLiteral("T2"), QStringLiteral("Lale B Blok"), 0});
            gulSite = exec(d, site, {gul, moda, QStringLiteral("T3"), QStringLiteral("Gül Apt."), 3});
            ali = exec(d, QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevAriza) VALUES ('Ali Usta', 1)"));
            veli = exec(d, QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevAriza) VALUES ('Veli Usta', 1)"));
            // Stores the new id under the voucher number, so the tests can name a fault by the
            // number listed above.
            const auto add = [&](const Fault &f) { faults[f.number] = addFault(d, f); };
            add({QStringLiteral("101"), QDate(2026, 3, 1), laleA});
            // Has no technician and no result, just like 101. The suffix on the complaint alone
            // marks it as held back by the risk limit.
            add({QStringLiteral("102"), QDate(2026, 3, 2), laleA, 0, 0, ServiceRecords::withRiskSuffix(QStringLiteral("Kapı açılmıyor"))});
            add({QStringLiteral("103"), QDate(2026, 3, 5), laleB, ali});
            add({QStringLiteral("104"), QDate(2026, 3, 10), laleA, ali, 1});
            add({QStringLiteral("105"), QDate(2026, 3, 12), laleB, veli, 2});
            add({QStringLiteral("106"), QDate(2026, 3, 15), gulSite, veli, 3});
            add({QStringLiteral("107"), QDate(2026, 3, 20), gulSite, ali, 1});
            // A different kind of record in the same table, dated among the faults. Were it
            // counted or listed, the expected results of nearly all list tests would be off by
            // one.
            add({QStringLiteral("900"), QDate(2026, 3, 5), laleA, 0, 0, QString(), ServiceRecords::Maintenance});
        }
        // The settings are global. Resetting them keeps values loaded for this environment from
        // reaching the next one.
        ~Env() { Settings::setCurrent({}); }
        TDataModul &dm() { return fx.dm(); }
    };

    // Several tests read the grid right after this without clicking btnSorgula, so they depend on
    // the first query having run by then. A failed QVERIFY leaves only this helper; Qt records the
    // failure and the calling test goes on.
    static void open(TFrm_Ariza_List &w)
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

private slots:
    void initTestCase()
    {
        // Titles, messages and month names are compared in Turkish, so the texts must be loaded
        // before the first window is made.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        DataGrid::setFirstScreenWait(-1);
    }

    // --- fault list --------------------------------------------------------------------------------

    // Text filters match anywhere, the voucher number exactly; a record is listed when it fits one
    // ticked option. The options are given as five 0/1 flags: not dispatched, no result, closed,
    // follow-up, out of service.
    void listFilters_data()
    {
        // Each character belongs to the check box at the same position in the boxes list of the
        // test: "11011" ticks everything except closed.
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        const QString none;
        // 104 and 107 are missing because they are closed and that option starts off. 106 is there
        // through the out of service option.
        QTest::newRow("opening options") << QStringLiteral("11011") << none << none
                                         << QStringList{"101", "102", "103", "105", "106"};
        QTest::newRow("closed only") << QStringLiteral("00100") << none << none << QStringList{"104", "107"};
        QTest::newRow("no option") << QStringLiteral("00000") << none << none << QStringList{};
        QTest::newRow("not dispatched") << QStringLiteral("10000") << none << none << QStringList{"101", "102"};
        QTest::newRow("dispatched without result") << QStringLiteral("01000") << none << none << QStringList{"103"};
        // 107 is not expected although its site is out of service as well: its result says closed,
        // and that decides.
        QTest::newRow("out of service") << QStringLiteral("00001") << none << none << QStringList{"106"};
        // The typed text differs in case and starts in the middle of "Lale B Blok", so it proves
        // both halves of the text rule at once.
        QTest::newRow("site name, any case") << QStringLiteral("11111") << QStringLiteral("site") << QStringLiteral("b BLOK")
                                             << QStringList{"103", "105"};
        QTest::newRow("customer code") << QStringLiteral("11111") << QStringLiteral("code") << QStringLiteral("-2")
                                       << QStringList{"106", "107"};
        // Lale has the faults 101 to 105; the closed 104 drops out through the options, which
        // shows that text and options are applied together.
        QTest::newRow("customer title") << QStringLiteral("11011") << QStringLiteral("title") << QStringLiteral("lale")
                                        << QStringList{"101", "102", "103", "105"};
        // "10" begins the number of all seven faults. A partial match would list them all, so the
        // empty result is what proves the exact comparison.
        QTest::newRow("number is exact") << QStringLiteral("11111") << QStringLiteral("number") << QStringLiteral("10")
                                         << QStringList{};
        QTest::newRow("number") << QStringLiteral("11111") << QStringLiteral("number") << QStringLiteral("104")
                                << QStringList{"104"};
        QTest::newRow("region") << QStringLiteral("11111") << QStringLiteral("region") << QStringLiteral("Moda")
                                << QStringList{"106", "107"};
        // Both ends belong to the range: 103 is dated on its first day and 105 on its last.
        QTest::newRow("date range") << QStringLiteral("11111") << QStringLiteral("dates") << QStringLiteral("2026-03-05|2026-03-12")
                                    << QStringList{"103", "104", "105"};
        // In an SQL LIKE pattern a percent sign stands for any text and would match every site. It
        // has to be escaped, and as no site name contains one, nothing is found.
        QTest::newRow("a percent sign matches itself") << QStringLiteral("11111") << QStringLiteral("site") << QStringLiteral("%")
                                                       << QStringList{};
    }
    void listFilters()
    {
        QFETCH(QString, options);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        VK_REQUIRE_DB();
        Env env;
        TFrm_Ariza_List w;
        open(w);
        // Compares the first 18 characters, the length of the expected text, so anything that
        // follows in the title does not matter.
        QCOMPARE(w.windowTitle().left(18), QStringLiteral("Tesis Arıza Takibi"));
        // The order must stay that of the flags in the data table, since the loop below pairs them
        // by position.
        const QList<QCheckBox *> boxes{w.chkBildirilmeyen, w.chkSonucGelmeyen, w.chkGiderilen, w.chkTakipte, w.chkServisDisi};
        for (int i = 0; i < boxes.size(); ++i)
            boxes[i]->setChecked(options[i] == u'1');
        // A row without a field falls through the chain and leaves all the filters as they were on
        // opening.
        if (field == QStringLiteral("site"))
            w.txtTesisAdi->setText(value);
        else if (field == QStringLiteral("code"))
            w.txtCariKodu->setText(value);
        else if (field == QStringLiteral("title"))
            w.txtUnvani->setText(value);
        else if (field == QStringLiteral("number"))
            w.txtFisNo->setText(value);
        else if (field == QStringLiteral("region"))
            QVERIFY(w.cmbBolge->selectText(value));
        else if (field == QStringLiteral("dates")) {
            // The two ISO dates share one column, separated by a bar: part 0 is the start and part
            // 1 the end.
            w.dtTarih1->setValue(QDate::fromString(value.section(u'|', 0, 0), Qt::ISODate));
            w.dtTarih2->setValue(QDate::fromString(value.section(u'|', 1, 1), Qt::ISODate));
        }
        w.btnSorgula->click();
        // Sorted because the order of the list is not the subject here. The total label has to
        // agree with the same expectation.
        QCOMPARE(sorted(column(w.grdList, QStringLiteral("FisNo"))), expected);
        QCOMPARE(w.lblToplamAdet->text(), QString::number(expected.size()));
        // A query that fails with an error message could still leave a plausible list, so no
        // dialog may have been shown.
        QVERIFY2(env.dialogs.shown.isEmpty(), qPrintable(env.dialogs.texts().join(u'|')));
        if (QByteArray(QTest::currentDataTag()) == "opening options")
            saveScreenshot(&w, QStringLiteral("ariza_list"));
    }

    // The window opens with empty dates and the options on, on, off, on, on; "Sorguyu Temizle"
    // empties dates and texts and sets the first four options back, leaving "Servis Dışı" alone.
    void clearQueryRestoresOptions()
    {
        VK_REQUIRE_DB();
        Env env;
        TFrm_Ariza_List w;
        open(w);
        QVERIFY(w.dtTarih1->isEmpty() && w.dtTarih2->isEmpty());
        // The extra parentheses are needed: without them the commas inside the braces would split
        // the arguments of the macro.
        QCOMPARE((QList<bool>{w.chkBildirilmeyen->isChecked(), w.chkSonucGelmeyen->isChecked(), w.chkGiderilen->isChecked(),
                              w.chkTakipte->isChecked(), w.chkServisDisi->isChecked()}),
                 (QList<bool>{true, true, false, true, true}));
        w.chkBildirilmeyen->setChecked(false);
        w.chkGiderilen->setChecked(true);
        w.chkServisDisi->setChecked(false);
        w.txtUnvani->setText(QStringLiteral("Gül"));
        w.dtTarih1->setValue(QDate(2026, 3, 16));
        w.btnSorgula->click();
        // Of Gül's two faults 106 is out twice over, dated 15 March before the start of the range
        // and with its option switched off. The closed 107 of 20 March remains.
        QCOMPARE(column(w.grdList, QStringLiteral("FisNo")), QStringList{"107"});
        // A filter of the grid itself, separate from the query fields above the list. Clearing the
        // query has to remove it too, or rows would stay hidden with all fields empty.
        w.grdList->setFilters({{QStringLiteral("TesisAdi"), GridFilter::Contains, QStringLiteral("Lale")}});

        w.btnSorguTemizle->click();
        QVERIFY(w.txtUnvani->text().isEmpty());
        QVERIFY(w.dtTarih1->isEmpty());
        QVERIFY(w.grdList->filters().isEmpty());
        QCOMPARE((QList<bool>{w.chkBildirilmeyen->isChecked(), w.chkSonucGelmeyen->isChecked(), w.chkGiderilen->isChecked(),
                              w.chkTakipte->isChecked(), w.chkServisDisi->isChecked()}),
                 (QList<bool>{true, true, false, true, false}));
        // The list is queried again by the clearing itself. 104 and 107 are closed and 106 needs
        // the option that stays off, which leaves four.
        QCOMPARE(sorted(column(w.grdList, QStringLiteral("FisNo"))), (QStringList{"101", "102", "103", "105"}));
    }

    // The counters count the faults of the dates, number and texts, whatever the region and the
    // options; the total counts the rows listed.
    void countersIgnoreRegionAndOptions_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<int>>("expected"); // not dispatched, no result, closed, follow-up, out of service
        // By state: 101 and 102 not dispatched, 103 without result, 104 and 107 closed, 105 under
        // follow-up, 106 out of service.
        QTest::newRow("all") << QString() << QList<int>{2, 1, 2, 1, 1};
        // Without Gül's faults one closed fault, 107, and the out of service 106 fall away.
        QTest::newRow("one customer") << QStringLiteral("Lale") << QList<int>{2, 1, 1, 1, 0};
    }
    void countersIgnoreRegionAndOptions()
    {
        QFETCH(QString, title);
        QFETCH(QList<int>, expected);
        VK_REQUIRE_DB();
        Env env;
        TFrm_Ariza_List w;
        open(w);
        w.txtUnvani->setText(title);
        // The region and the two options switched off below would bring the counters down if they
        // took part in the count; the expected numbers are those of both regions.
        QVERIFY(w.cmbBolge->selectText(QStringLiteral("Moda")));
        w.chkBildirilmeyen->setChecked(false);
        w.chkSonucGelmeyen->setChecked(false);
        w.btnSorgula->click();
        const QList<int> shown{w.lblBildirilmeyen->text().toInt(), w.lblSonucGelmeyen->text().toInt(), w.lblGiderilen->text().toInt(),
                               w.lblTakipte->text().toInt(), w.lblServisDisi->text().toInt()};
        QCOMPARE(shown, expected);
        // Unlike the counters, the total follows the region. Moda has only the site of Gül, so
        // with the title Lale no row is left while the counters still show five faults.
        QCOMPARE(w.lblToplamAdet->text().toInt(), w.grdList->gridModel()->dataRowCount());
        QCOMPARE(w.lblToplamAdet->text().toInt(), title.isEmpty() ? 1 : 0); // 106: Moda, out of service
    }

    // The progress mark is the newest event of the record's own technician: a later event of
    // another technician does not count, and a record without events has none.
    void progressIsTheNewestEventOfTheRecordsStaff()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int f103 = env.faults[QStringLiteral("103")];
        const int f105 = env.faults[QStringLiteral("105")];
        // The events are not inserted in order of time: the one of 09:00 comes last. Taking the
        // last row would give 5, taking the latest time gives 2. The event of Veli at 12:00 is
        // later still but belongs to another technician.
        addEvent(dm, f103, env.ali, QStringLiteral("2026-03-05 10:00:00"), 1);
        addEvent(dm, f103, env.ali, QStringLiteral("2026-03-05 11:00:00"), 2);
        addEvent(dm, f103, env.ali, QStringLiteral("2026-03-05 09:00:00"), 5);
        addEvent(dm, f103, env.veli, QStringLiteral("2026-03-05 12:00:00"), 5);
        addEvent(dm, f105, env.veli, QStringLiteral("2026-03-12 09:00:00"), 3);
        TFrm_Ariza_List w;
        open(w);
        // -99 stands for a record that is not in the list at all, to keep it apart from -1, the
        // value of a listed record without events.
        const auto state = [&w](int id) {
            const int row = w.grdList->gridModel()->findRow(FaultList::KeyField, id);
            return row < 0 ? -99 : w.grdList->gridModel()->value(row, QStringLiteral("IslemTip")).toInt();
        };
        QCOMPARE(state(f103), 2);
        QCOMPARE(state(f105), 3);
        QCOMPARE(state(env.faults[QStringLiteral("101")]), -1);
        saveScreenshot(&w, QStringLiteral("ariza_list_progress"));
    }

    // Each state has its row colour; the fault held back by the risk limit is drawn on pale green
    // with bold, struck-out red text, the follow-up row with white text.
    void rowColours_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("style");
        QTest::newRow("not dispatched: red") << QStringLiteral("101") << FaultList::NotDispatchedColour << int(FaultList::PlainText);
        // 102 differs from 101 in the suffix of its complaint and not in its state, so this row
        // shows that the suffix is tested before the plain not dispatched colour is given.
        QTest::newRow("risk limit: struck out") << QStringLiteral("102") << FaultList::RiskLimitedColour << int(FaultList::RiskText);
        QTest::newRow("no result: orange") << QStringLiteral("103") << FaultList::NoResultColour << int(FaultList::PlainText);
        QTest::newRow("closed: green") << QStringLiteral("104") << FaultList::FixedColour << int(FaultList::PlainText);
        QTest::newRow("follow-up: white text") << QStringLiteral("105") << FaultList::FollowUpColour << int(FaultList::WhiteText);
        QTest::newRow("out of service site: yellow") << QStringLiteral("106") << FaultList::OutOfServiceColour << int(FaultList::PlainText);
        // The result wins over the state of the site: 107 is green although 106, at the same site,
        // is yellow.
        QTest::newRow("closed at an out of service site") << QStringLiteral("107") << FaultList::FixedColour << int(FaultList::PlainText);
    }
    void rowColours()
    {
        QFETCH(QString, number);
        QFETCH(int, colour);
        QFETCH(int, style);
        VK_REQUIRE_DB();
        Env env;
        TFrm_Ariza_List w;
        open(w);
        // Ticking the box queries again by itself; without it the closed faults 104 and 107 would
        // not be found below.
        w.chkGiderilen->setChecked(true);
        GridModel *m = w.grdList->gridModel();
        const int row = m->findRow(QStringLiteral("FisNo"), number);
        QVERIFY(row >= 0);
        // First the values the drawing is based on, then the pixels. A failure here points to the
        // data, one further down to the painting.
        QCOMPARE(m->value(row, QStringLiteral("Renk")).toInt(), colour);
        QCOMPARE(m->value(row, QStringLiteral("Yazi")).toInt(), style);

        // As drawn: the cell's background, and its text in red or white where the style says so.
        w.grdList->clearCurrent();
        // A selected row is painted in the highlight colour, which would cover the colour being
        // measured.
        w.grdList->view()->clearSelection();
        int col = -1;
        for (int c = 0; c < m->columns().size(); ++c)
            if (m->columns()[c].field == QStringLiteral("Unvani"))
                col = c;
        // findRow answers with a data row, while the view needs the row as displayed; viewRow
        // translates between the two.
        const QModelIndex index = m->index(m->viewRow(row), col);
        // Has to come before the rectangle is read: its position is relative to the visible part,
        // and only what is visible gets into the picture.
        w.grdList->view()->scrollTo(index);
        const QRect cell = w.grdList->view()->visualRect(index);
        // Takes the picture of the viewport and not of the whole view, because visualRect counts
        // from the viewport's corner. With headers included the cell would be looked for in the
        // wrong place.
        const QImage image = w.grdList->view()->viewport()->grab().toImage();
        // Text covers part of the cell, so the background is asked for more than half of the
        // pixels. Letters are thin, and 2 percent is enough to prove their colour below.
        QVERIFY(share(image, cell, QColor::fromRgb(QRgb(colour))) > 0.5);
        if (style == FaultList::RiskText)
            QVERIFY(share(image, cell, Qt::red) > 0.02);
        if (style == FaultList::WhiteText)
            QVERIFY(share(image, cell, Qt::white) > 0.02);
        if (style == FaultList::RiskText)
            saveScreenshot(&w, QStringLiteral("ariza_list_colours"));
    }

    // The complaint and the result of the current row are shown below the list.
    void currentRowTexts()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        // A fault code, linked to record 105 by the update below. Both are written before the
        // window is opened, so the first query already includes them.
        const int fault = exec(dm, QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (16, 'Kapı Arızası')"));
        exec(dm, QStringLiteral("UPDATE arzbkm SET ArizaId = ? WHERE FisNo = '105'"), {fault});
        TFrm_Ariza_List w;
        open(w);
        QVERIFY(w.grdList->selectWhere(FaultList::KeyField, env.faults[QStringLiteral("105")]));
        // The text of the fault code comes first, then the complaint of the record, joined by a
        // dash.
        QCOMPARE(w.txtSikayet->text(), QStringLiteral("Kapı Arızası - Kabin durmuyor"));
        // Three parts in this order: the text of result code 2, the note and the summary, the last
        // two as written by addFault.
        QCOMPARE(w.txtSonuc->text(), QStringLiteral("Takip Edilecek - Not - Özet"));
    }

    // The list queries again on its timer and stays on the current record.
    void refreshKeepsTheCurrentRecord()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        TFrm_Ariza_List w;
        // The normal interval is checked before it is shortened, and shortened before the window
        // opens, so the test waits for the quick one.
        QCOMPARE(w.tmrYenile->interval(), TFrm_Ariza_List::DefaultRefreshMs);
        w.setRefreshInterval(150);
        open(w);
        const int current = env.faults[QStringLiteral("105")];
        QVERIFY(w.grdList->selectWhere(FaultList::KeyField, current));
        // Written behind the window's back, so only the timer can bring it into the list;
        // QTRY_VERIFY keeps looking until it does or the time runs out.
        const int added = addFault(dm, {QStringLiteral("108"), QDate(2026, 1, 2), env.laleA});
        QTRY_VERIFY(w.grdList->gridModel()->findRow(FaultList::KeyField, added) >= 0);
        // The reload may put the new row anywhere, so the current record must be found again by
        // its key and not by its row number.
        QCOMPARE(w.grdList->currentValue(FaultList::KeyField).toInt(), current);
        // 101, 102 and the new 108 are without a technician; the counters are refreshed together
        // with the rows.
        QCOMPARE(w.lblBildirilmeyen->text(), QStringLiteral("3"));
    }

    // "Ekle" opens an empty fault window and stands on the newest fault after a save; "Değiştir"
    // and a double click open the current record with its site and come back to it.
    void addAndChangeOpenTheFaultWindow()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        QList<QPair<int, int>> opened;
        int added = 0;
        const TFrm_Ariza_List::FaultOpener previous = TFrm_Ariza_List::faultOpener();
        // Restores the opener on every way out, including a failed check that returns early. The
        // replacement refers to local variables of this test and must not outlive it.
        const auto restore = qScopeGuard([previous] { TFrm_Ariza_List::faultOpener() = previous; });
        // Plays the fault window: record 0 means a new fault and inserts one, any other id gets
        // Veli as its technician. Returning true reports that something was saved.
        TFrm_Ariza_List::faultOpener() = [&](QWidget *, int recordId, int siteId) {
            opened.append({recordId, siteId});
            if (recordId == 0)
                added = addFault(dm, {QStringLiteral("108"), QDate(2026, 1, 2), env.laleB});
            else
                exec(dm, QStringLiteral("UPDATE arzbkm SET PerId = ? WHERE ArzBkmId = ?"), {env.veli, recordId});
            return true;
        };
        TFrm_Ariza_List w;
        open(w);
        QVERIFY(w.grdList->selectWhere(FaultList::KeyField, env.faults[QStringLiteral("103")]));
        w.btnEkle->click();
        QVERIFY(added > 0);
        // 108 is dated in January, before the seeded faults, so standing on it shows that the
        // newest fault is the one added last and not the one with the latest date.
        QCOMPARE(w.grdList->currentValue(FaultList::KeyField).toInt(), added);

        const int f101 = env.faults[QStringLiteral("101")];
        QVERIFY(w.grdList->selectWhere(FaultList::KeyField, f101));
        w.btnDegistir->click();
        QCOMPARE(w.grdList->currentValue(FaultList::KeyField).toInt(), f101);
        // The list has to be queried again after the change, as the name was written to the table
        // only. 101 stays listed because it moves from not dispatched to without result.
        QCOMPARE(w.grdList->currentValue(QStringLiteral("PersonelAdi")).toString(), QStringLiteral("Veli Usta"));
        // Stands for the double click, which the grid reports through this signal.
        emit w.grdList->rowActivated(w.grdList->currentRowIndex());
        // Adding passes 0 for both ids although a record was current at the time. The button and
        // the double click both pass 101 with its own site.
        QCOMPARE(opened, (QList<QPair<int, int>>{{0, 0}, {f101, env.laleA}, {f101, env.laleA}}));
    }

    // Deleting asks first; a record with a line on an existing invoice is refused and stays, a
    // record whose only invoiced line went to the archive is deleted with its lines.
    void deleteRefusesInvoicedRecords_data()
    {
        QTest::addColumn<bool>("archived");
        QTest::newRow("invoiced line") << false;
        QTest::newRow("archived line") << true;
    }
    void deleteRefusesInvoicedRecords()
    {
        QFETCH(bool, archived);
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int record = env.faults[QStringLiteral("103")];
        // A real invoice row, inserted in both cases. In the archived case the line does not point
        // to it but carries -1.
        const int invoice = exec(dm, QStringLiteral("INSERT INTO ch_fatura (CariId, FaturaNo) VALUES (?, 'F-1')"), {env.lale});
        addLine(dm, {record, env.laleB, 2, QStringLiteral("Arıza Ücreti"), 500, 1, 20, ServiceRecords::ProductLine,
                     archived ? -1 : invoice});
        TFrm_Ariza_List w;
        open(w);
        QVERIFY(w.grdList->selectWhere(FaultList::KeyField, record));
        // The first attempt is declined and must leave the record alone; the second is confirmed.
        // That is why the question appears twice in the expected texts.
        env.dialogs.answer(Dialogs::No);
        w.btnSil->click();
        QVERIFY(w.grdList->gridModel()->findRow(FaultList::KeyField, record) >= 0);
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        const int left = scalar(dm, QStringLiteral("SELECT COUNT(*) FROM arzbkm WHERE ArzBkmId = ?"), {record}).toInt();
        if (archived) {
            QCOMPARE(env.dialogs.texts(), (QStringList{Dialogs::DeleteQuestion, Dialogs::DeleteQuestion}));
            QCOMPARE(left, 0);
            QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM arzbkm_detay WHERE ArzBkmId = ?"), {record}).toInt(), 0);
            QCOMPARE(w.grdList->gridModel()->findRow(FaultList::KeyField, record), -1);
        } else {
            // The refusal comes after the confirmed question, as the third text. The check for
            // invoices does not spare the user the question.
            QCOMPARE(env.dialogs.texts(), (QStringList{Dialogs::DeleteQuestion, Dialogs::DeleteQuestion, ServiceRecords::invoicedText()}));
            QCOMPARE(left, 1);
        }
    }

    // "Raporlar" hands the report list the listed records in the list's order and only their
    // lines, with the kind and price texts and the TL amounts rounded to the kuruş; an empty list
    // is not printed.
    void reportCarriesTheListAndItsLines()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int f103 = env.faults[QStringLiteral("103")];
        const int f104 = env.faults[QStringLiteral("104")];
        // The values after the name are price, quantity, VAT, kind, invoice, rate and price kind.
        // The half kuruş in 10.005 is there to make the rounding visible.
        addLine(dm, {f103, env.laleB, 11, QStringLiteral("Kapı Kontağı"), 10.005, 3, 20, ServiceRecords::ProductLine, 0, 1, 2});
        addLine(dm, {f103, env.laleB, 1, QStringLiteral("Kontak temizlendi"), 0, 1, 0, ServiceRecords::RepairLine});
        addLine(dm, {f104, env.laleA, 12, QStringLiteral("Buton"), 100, 1, 20});
        TFrm_Ariza_List w;
        open(w);
        w.txtUnvani->setText(QStringLiteral("Lale"));
        w.btnSorgula->click();
        QStringList sets, numbers, kinds, priceKinds, master;
        QList<double> subtotals, vats, totals;
        QList<int> lineRecords;
        // Has to be set up before the click, which does not return until the report list is closed
        // by reject(). The callback only collects values into the outer lists, and they are
        // compared once the window is gone.
        whenShown<TFrm_Rpt_RaporList>([&](TFrm_Rpt_RaporList *list) {
            for (const Report::DataSet &s : list->dataSets().all())
                sets << s.name();
            const Report::DataSet *faults = list->dataSets().find(QStringLiteral("Ariza"));
            for (int r = 0; r < faults->rowCount(); ++r)
                numbers << faults->value(r, QStringLiteral("FisNo")).toString();
            const Report::DataSet *lines = list->dataSets().find(QStringLiteral("ArizaDetay"));
            // Names the set and the key by which a report finds the lines that belong to a fault.
            master << lines->masterSet() << lines->masterKey();
            for (int r = 0; r < lines->rowCount(); ++r) {
                lineRecords << lines->value(r, QStringLiteral("ArzBkmId")).toInt();
                kinds << lines->value(r, QStringLiteral("KayitTipiAck")).toString();
                priceKinds << lines->value(r, QStringLiteral("FiyatTipiAck")).toString();
                subtotals << lines->value(r, QStringLiteral("AraToplamTL")).toDouble();
                vats << lines->value(r, QStringLiteral("KdvTutarTL")).toDouble();
                totals << lines->value(r, QStringLiteral("GenelToplamTL")).toDouble();
            }
            list->reject();
        });
        w.btnRaporlar->click();
        QCOMPARE(sets, (QStringList{QStringLiteral("Ariza"), QStringLiteral("ArizaDetay")}));
        // Not sorted here: the report has to follow the order seen in the grid.
        QCOMPARE(numbers, column(w.grdList, QStringLiteral("FisNo")));
        QCOMPARE(master, (QStringList{QStringLiteral("Ariza"), FaultList::KeyField}));
        QCOMPARE(lineRecords, (QList<int>{f103, f103})); // 104 is closed: not listed
        QCOMPARE(kinds, (QStringList{QStringLiteral("Ürün"), QStringLiteral("Parçasız")}));
        QCOMPARE(priceKinds.first(), QStringLiteral("Fiyat 3"));
        QCOMPARE(subtotals.first(), 30.02); // 3 × 10.005 = 30.015
        // 20 percent of 30.015 is 6.003, so 6.00. The total is 30.015 + 6.003 = 36.018 and becomes
        // 36.02.
        QCOMPARE(vats.first(), 6.0);
        QCOMPARE(totals.first(), 36.02);

        // Forgets the earlier texts so that the exact comparison at the end sees only the message
        // of the empty list.
        env.dialogs.clear();
        w.txtUnvani->setText(QStringLiteral("yok böyle bir cari"));
        w.btnSorgula->click();
        w.btnRaporlar->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Yazdırılacak Kayıt Bulunamadı!")});
    }

    // --- fitted parts ----------------------------------------------------------------------------

    // The site's part lines only: not the service items, not the repair lines, not another site's.
    void fittedPartsOfOneSite()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int f103 = env.faults[QStringLiteral("103")];
        const int f104 = env.faults[QStringLiteral("104")];
        const int maintenance = env.faults[QStringLiteral("900")];
        // Month 3 is set on the visit and, further down, on its line, because addLine does not
        // write that column.
        exec(dm, QStringLiteral("UPDATE arzbkm SET BakimAy = 3 WHERE ArzBkmId = ?"), {maintenance});
        addLine(dm, {f104, env.laleA, 11, QStringLiteral("Kapı Kontağı"), 10.005, 3});
        // A service item on the same record and site as the door contact. It is a product line
        // too, so the kind alone is not enough to leave it out.
        addLine(dm, {f104, env.laleA, 2, QStringLiteral("Arıza Ücreti"), 500});
        addLine(dm, {f104, env.laleA, 1, QStringLiteral("Kontak temizlendi"), 0, 1, 0, ServiceRecords::RepairLine});
        addLine(dm, {f103, env.laleB, 12, QStringLiteral("Buton"), 100});
        // Fitted during a maintenance visit and expected in the list: parts are gathered from
        // faults and maintenance alike, as long as the site fits.
        const int monthly = addLine(dm, {maintenance, env.laleA, 13, QStringLiteral("Halat"), 50, 2});
        exec(dm, QStringLiteral("UPDATE arzbkm_detay SET BakimAy = 3 WHERE AbDetayId = ?"), {monthly});
        TFrm_Ariza_TakilanMalzeme_List w(env.laleA, QStringLiteral("Lale A Blok"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle().left(23), QStringLiteral("Takılan Malzeme Listesi"));
        QCOMPARE(sorted(column(w.grdList, QStringLiteral("StokAdi"))), (QStringList{QStringLiteral("Halat"), QStringLiteral("Kapı Kontağı")}));
        GridModel *m = w.grdList->gridModel();
        const int contact = m->findRow(QStringLiteral("StokAdi"), QStringLiteral("Kapı Kontağı"));
        // The technician and the voucher number belong to the record, 104, and are brought to each
        // of its lines.
        QCOMPARE(m->value(contact, QStringLiteral("PersonelAdi")).toString(), QStringLiteral("Ali Usta"));
        QCOMPARE(m->value(contact, QStringLiteral("FisNo")).toString(), QStringLiteral("104"));
        // The same 3 × 10.005 with 20 percent VAT as in the report test, and the same 36.02.
        QCOMPARE(m->value(contact, QStringLiteral("GenelToplamTL")).toDouble(), 36.02);
        // The stored month number 3 is shown by its name.
        QCOMPARE(m->value(m->findRow(QStringLiteral("StokAdi"), QStringLiteral("Halat")), QStringLiteral("BakimAyAck")).toString(),
                 QStringLiteral("MART"));
        saveScreenshot(&w, QStringLiteral("takilan_malzeme"));
    }

    // --- definitions -----------------------------------------------------------------------------

    // A result code needs its text; it is saved with its state and the list stands on it. A code
    // that fault or maintenance records use is not deleted, and the refusal says where it is used.
    void resultDefinitions()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        TFrm_Tanim_ArizaSonuc w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The three seeded codes in the order of their ids, 1 to 3. Their state is shown as text.
        QCOMPARE(column(w.grdList, QStringLiteral("DurumAck")),
                 (QStringList{QStringLiteral("Fiş Kapanış"), QStringLiteral("Takip Edilecek"), QStringLiteral("Servis Dışı")}));
        w.btnEkle->click();
        QVERIFY(w.pnlEdit->isVisible());
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Arıza Sonuç giriniz!")});
        w.txtSonuc->setText(QStringLiteral("Parça Bekleniyor"));
        w.cmbDurum->setCurrentIndex(w.cmbDurum->findText(QStringLiteral("Takip Et")));
        saveScreenshot(&w, QStringLiteral("tanim_arizasonuc_panel"));
        w.btnKaydet->click();
        QVERIFY(!w.pnlEdit->isVisible());
        // Read from the current row, so it also proves that the list stands on the new code; the
        // next line confirms this by its text.
        const int added = w.grdList->currentValue(ResultCodes::KeyField).toInt();
        QCOMPARE(w.grdList->currentValue(QStringLiteral("Sonuc")).toString(), QStringLiteral("Parça Bekleniyor"));
        // Type 0 is a result code, in contrast to the repair definitions with type 1 in the same
        // table. State 2 belongs to the chosen "Takip Et".
        QCOMPARE(scalar(dm, QStringLiteral("SELECT CONCAT(Tipi, '/', Durum) FROM sonuc WHERE SonucId = ?"), {added}).toString(),
                 QStringLiteral("0/2"));
        saveScreenshot(&w, QStringLiteral("tanim_arizasonuc"));

        // In use: two faults and one maintenance visit close with code 1.
        addFault(dm, {QStringLiteral("901"), QDate(2026, 3, 6), env.laleB, env.ali, 1, QString(), ServiceRecords::Maintenance});
        env.dialogs.clear();
        QVERIFY(w.grdList->selectWhere(ResultCodes::KeyField, 1));
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        // The two faults are 104 and 107 from the environment and the visit is 901 from above. The
        // question still comes first, and the refusal follows the Yes.
        QCOMPARE(env.dialogs.texts(),
                 (QStringList{Dialogs::DeleteQuestion,
                              QStringLiteral("Bu arıza sonucu 2 arıza kaydında ve 1 bakım kaydında kullanılıyor; silinemez.")}));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM sonuc WHERE SonucId = 1")).toInt(), 1);

        // No record uses the new code, so the same steps now delete it and the three seeded codes
        // remain.
        QVERIFY(w.grdList->selectWhere(ResultCodes::KeyField, added));
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM sonuc WHERE SonucId = ?"), {added}).toInt(), 0);
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 3);
    }

    // Opened with a typed text the window adds that definition; the group is required. A
    // definition used in a repair line is not deleted.
    void repairDefinitions()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        // The group has to exist before the window is made, so that its combo can offer it.
        const int doors = exec(dm, QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (11, 'Kapı Grubu')"));
        TFrm_Tanim_ArizaParcasiz w(QStringLiteral("Kapı ayarı yapıldı"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The text given to the constructor opens the panel at once with the text filled in;
        // btnEkle is not clicked.
        QVERIFY(w.pnlEdit->isVisible());
        QCOMPARE(w.txtTanim->text(), QStringLiteral("Kapı ayarı yapıldı"));
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Asansör Grubu Seçiniz!")});
        w.cmbGrup->selectId(doors);
        w.chkYerBelirt->setChecked(true);
        w.btnKaydet->click();
        QVERIFY(!w.pnlEdit->isVisible());
        const int id = w.savedId();
        // The ids 1 to 3 of this table are taken by the seeded result codes, so a larger id shows
        // that a new row was added and none of them overwritten.
        QVERIFY(id > 3);
        // The new id is also offered as a property, and both ways must give the same number.
        QCOMPARE(w.property("sonucId").toInt(), id);
        QCOMPARE(w.grdList->currentValue(QStringLiteral("GrupAdi")).toString(), QStringLiteral("Kapı Grubu"));
        // Joins type, group, text and the place flag into one string, so a single comparison
        // covers the row: type 1, the group's id, the typed text and 1 for a place that must be
        // given.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT CONCAT(Tipi, '/', GrupId, '/', Sonuc, '/', YerBelirt) FROM sonuc WHERE SonucId = ?"),
                        {id})
                     .toString(),
                 QStringLiteral("1/%1/Kapı ayarı yapıldı/1").arg(doors));
        const QList<ResultCodes::Item> items = ResultCodes::items(dm, ResultCodes::RepairDefinition);
        // The table holds four rows by now, but only the new one is a repair definition. Its flag
        // is the ticked place box.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().flag, 1);
        saveScreenshot(&w, QStringLiteral("tanim_arizaparcasiz"));

        // A part line whose stock id happens to equal the definition's id does not count.
        addLine(dm, {env.faults[QStringLiteral("104")], env.laleA, id, QStringLiteral("Kapı ayarı yapıldı"), 0, 1, 0,
                     ServiceRecords::RepairLine});
        // Has the same StokId as the repair line above but the default kind of a product. The
        // refusal must therefore count 1 line and not 2.
        addLine(dm, {env.faults[QStringLiteral("103")], env.laleB, id, QStringLiteral("Parça"), 10});
        env.dialogs.clear();
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(env.dialogs.texts(),
                 (QStringList{Dialogs::DeleteQuestion,
                              QStringLiteral("Bu parçasız arıza tanımı 1 arıza / bakım satırında kullanılıyor; silinemez.")}));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM sonuc WHERE SonucId = ?"), {id}).toInt(), 1);
    }
};

VK_TEST(TestFaultListWindows)
#include "tst_FaultListWindows.moc"
