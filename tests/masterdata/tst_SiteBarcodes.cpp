/*
 * Runs the rules for site barcodes against a test company database: how numbers are built, what
 * happens when a number is taken, how the edit panel holds rows until a save, who may delete, and
 * what the list and bulk windows show and create. Each test builds an Env, which logs in, loads
 * rights and settings and adds two customers with one site each, then drives the SiteBarcodes
 * functions or clicks real widgets and compares the result with the table. Messages and questions
 * go through scripted dialogs, so an answer is queued before the click that raises the question.
 * Settings, rights and the report launcher are shared state, so they are set before the code that
 * reads them, and settings and launcher are put back afterwards.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/ListWindow.h"
#include "masterdata/SiteBarcodes.h"
#include "masterdata/ui/SiteBarcodesPanel.h"
#include "masterdata/ui/TFrm_Tesis_BarkodEdit.h"
#include "masterdata/ui/TFrm_Tesis_BarkodList.h"
#include "support/OtherWorkstation.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// Binds are positional: the values must stand in the order of the question marks in the statement.
void exec(TDataModul &dm, const QString &sql, const QVariantList &binds)
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
}

// Meant for statements that yield a single number, such as COUNT(*).
int count(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    return q.exec().scalar().toInt();
}

// kind: CariTip (1 maintenance customers, whose sites the lists show).
void addCustomer(TDataModul &dm, int id, const QString &code, const QString &title, int kind = 1)
{
    exec(dm, QStringLiteral("INSERT INTO cari (CariId, CariTip, CariKod, Unvani) VALUES (?, ?, ?, ?)"), {id, kind, code, title});
}

// A site whose contract is in force, or terminated at the start of 2020.
void addSite(TDataModul &dm, int id, int customerId, const QString &name, bool inForce = true)
{
    // The flag and the end date always move together, 1 with 2050-01-01 or 0 with 2020-01-01, so a
    // site never looks in force by one column and ended by the other.
    exec(dm, QStringLiteral("INSERT INTO tesis (TesisId, CariId, TesisAdi, DurumBakim, SFesih) VALUES (?, ?, ?, ?, ?)"),
         {id, customerId, name, inForce ? 1 : 0, inForce ? QStringLiteral("2050-01-01") : QStringLiteral("2020-01-01")});
}

// Inserts straight into the table, past the checks in SiteBarcodes, so a test can plant a number
// in any spelling. Returns the generated BarkodId, by which tests later pick the row in a grid.
int addBarcode(TDataModul &dm, int siteId, int kind, const QString &number)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO tesis_barkod (TesisId, BarkodTipi, BarkodNo, Aciklama) VALUES (?, ?, ?, '')"));
    q.addBind(siteId).addBind(kind).addBind(number).exec();
    return q.lastInsertId().toInt();
}

// The site's numbers in kind order.
QStringList numbersOf(TDataModul &dm, int siteId)
{
    Query q = dm.newCompanyQuery();
    // BarkodId breaks ties, so two rows of the same kind still come back in a fixed order.
    q.prepare(QStringLiteral("SELECT BarkodNo FROM tesis_barkod WHERE TesisId = ? ORDER BY BarkodTipi, BarkodId"));
    q.addBind(siteId).exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Keeps the order of the list it is given. Comparing this overload and the database one with the
// same expectation shows that the rows in memory match the stored ones.
QStringList numbersOf(const QList<SiteBarcode> &rows)
{
    QStringList out;
    for (const SiteBarcode &r : rows)
        out << r.number;
    return out;
}

// With perPart 0 only the general barcode is standard; with 1 each letter adds its kind, so "UM"
// leads to numbers ending in G, U and M. The automatic flag makes a new panel hide its button for
// standard barcodes.
void setBarcodeSettings(TDataModul &dm, int perPart, const QString &letters, bool automatic = false)
{
    exec(dm, QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar"))
                 + QStringLiteral(" SET TesisBarkodTip = ?, BarkodTip = ?, OtoTesisBarkod = ?"),
         {perPart, letters, automatic ? 1 : 0});
    // The code under test reads the loaded settings, not the table, so the update has no effect
    // until they are loaded again.
    QVERIFY(Settings::load(dm));
}

// The rights of the site screen without the delete right (or with it).
void siteRights(bool remove)
{
    // View, write and report stay granted in both cases, so a refused delete can only come from
    // the missing delete right.
    Rights::Screen s;
    s.number = SiteBarcodes::Screen;
    // The refusal text quotes this name; the delete test builds its expected message from the same
    // words.
    s.name = QStringLiteral("Tesisler (Asansörler)");
    s.view = s.write = s.report = true;
    s.remove = remove;
    Rights::set({s});
}

// The BarkodId column of what a query's rows hold.
QList<int> idsOf(TDataModul &dm, const QString &sql, const QVariantList &binds)
{
    // Runs the statement and binds that a window hands to the report launcher. The ids keep the
    // row order of the query, so a comparison also checks the order in which labels would print.
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
    QList<int> ids;
    while (q.next())
        ids << q.value(SiteBarcodes::KeyField).toInt();
    return ids;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. Env is a local of the test body, so a test with data rows gets a new one
// for each row.
class TestSiteBarcodes : public QObject
{
    Q_OBJECT
private:
    // A company with the user's rights and the settings loaded: customer 1 "Lale Yönetimi" with
    // site 125 "Lale Apt"; customer 2 "Gül Yönetimi" with site 7 "Gül Apt".
    struct Env
    {
        // Declared before the dialogs, so the fixture is built first and destroyed last.
        TestDb::Fixture fx;
        ScriptedDialogs dialogs;
        Env()
        {
            // The order counts: rights, settings and the rows below all go through the data
            // module, so the login to the company comes first.
            fx.install();
            fx.loginToCompany();
            Rights::load(fx.dm(), 1);
            Settings::load(fx.dm());
            addCustomer(dm(), 1, QStringLiteral("C-LALE"), QStringLiteral("Lale Yönetimi"));
            addCustomer(dm(), 2, QStringLiteral("C-GUL"), QStringLiteral("Gül Yönetimi"));
            // The ids matter because standard numbers are built from them: site 125 gives T-125-G.
            // The titles matter too: Gül sorts before Lale, so site 7 is listed first although its
            // customer has the higher id.
            addSite(dm(), 125, 1, QStringLiteral("Lale Apt"));
            addSite(dm(), 7, 2, QStringLiteral("Gül Apt"));
        }
        // The current settings outlive this object; resetting them keeps one test's choices from
        // reaching the next.
        ~Env() { Settings::setCurrent({}); }
        TDataModul &dm() { return fx.dm(); }
    };

private slots:
    // The standard numbers: the first free padding of the site id, and the kinds the settings ask for.
    void creationNumbering_data()
    {
        QTest::addColumn<int>("perPart");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QStringList>("takenByOther");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("T-125-G held by another site") << 0 << QString() << QStringList{QStringLiteral("T-125-G")}
                                                      << QStringList{QStringLiteral("T-0125-G")};
        // T-125-G is held, and t-0125-g blocks T-0125-G because case does not count. One more zero
        // gives T-00125-G.
        QTest::newRow("two paddings held") << 0 << QString() << QStringList{QStringLiteral("T-125-G"), QStringLiteral("t-0125-g")}
                                           << QStringList{QStringLiteral("T-00125-G")};
        QTest::newRow("per part, U and M") << 1 << QStringLiteral("UM") << QStringList()
                                           << QStringList{QStringLiteral("T-125-G"), QStringLiteral("T-125-U"), QStringLiteral("T-125-M")};
        // The letters count only when perPart is 1, so "UKM" adds nothing here.
        QTest::newRow("general only, letters ignored") << 0 << QStringLiteral("UKM") << QStringList()
                                                       << QStringList{QStringLiteral("T-125-G")};
    }
    void creationNumbering()
    {
        QFETCH(int, perPart);
        QFETCH(QString, letters);
        QFETCH(QStringList, takenByOther);
        QFETCH(QStringList, expected);
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        // The taken numbers belong to site 7, so site 125 still lacks every kind and only the
        // number itself is in conflict.
        for (const QString &number : takenByOther)
            addBarcode(dm, 7, SiteBarcodes::General, number);
        // Must come before standardKinds(), which takes no arguments and works from the loaded
        // settings.
        setBarcodeSettings(dm, perPart, letters);

        QList<SiteBarcode> created;
        {
            // createStandard works inside the caller's transaction and leaves the commit to the
            // caller. The block ends this transaction before the table is read and before a second
            // one is opened below.
            Sql::Transaction t(dm.connAsansor());
            created = SiteBarcodes::createStandard(dm, 125, QStringLiteral("Lale Apt"), SiteBarcodes::standardKinds());
            t.commit();
        }
        QCOMPARE(numbersOf(created), expected);
        QCOMPARE(numbersOf(dm, 125), expected);
        QCOMPARE(created.first().note, QStringLiteral("Lale Apt - Genel"));
        // The returned rows describe what is already stored: they carry their new ids and no
        // change mark, so a later save has nothing to write for them.
        QVERIFY(created.first().id > 0 && !created.first().changed);
        // A second run finds every kind present and makes nothing.
        Sql::Transaction t(dm.connAsansor());
        // The check goes by kind, not by number. Were it to look only for a free number, the first
        // run's own T-125-G would count as taken and a second general barcode, T-0125-G, would
        // appear.
        QVERIFY(SiteBarcodes::createStandard(dm, 125, QStringLiteral("Lale Apt"), SiteBarcodes::standardKinds()).isEmpty());
        t.commit();
        QCOMPARE(numbersOf(dm, 125), expected);
    }

    // Another workstation takes T-125-G after the look and before the insert: the server refuses
    // the insert and the next number is taken, in the same transaction.
    void numberTakenBetweenLookAndInsert()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        OtherWorkstation other(env.fx,
                               QStringLiteral("INSERT INTO ") + Sql::qualified(env.fx.companyDb(), QStringLiteral("tesis_barkod"))
                                   + QStringLiteral(" (TesisId, BarkodTipi, BarkodNo) VALUES (7, 0, 'T-125-G')"),
                               {});
        // Without the rival insert T-125-G would simply be free and the test would not reach the
        // refused insert, so a helper that failed to start has to end the test here.
        QVERIFY2(other.started(), qPrintable(other.failure()));
        QList<SiteBarcode> created;
        {
            Sql::Transaction t(dm.connAsansor());
            created = SiteBarcodes::createStandard(dm, 125, QStringLiteral("Lale Apt"), {SiteBarcodes::General});
            t.commit();
        }
        other.finish();
        QCOMPARE(numbersOf(created), QStringList{QStringLiteral("T-0125-G")});
        // Exactly one row: the refused attempt leaves nothing behind, and the transaction stays
        // usable for the second number.
        QCOMPARE(numbersOf(dm, 125), QStringList{QStringLiteral("T-0125-G")});
        QCOMPARE(numbersOf(dm, 7), QStringList{QStringLiteral("T-125-G")});
    }

    // A typed number another workstation saves while the site is being saved: the server refuses
    // it, the refusal names that site, and the rows keep their marks for the next try.
    void writeRefusesNumberTakenMeanwhile()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int kept = addBarcode(dm, 125, SiteBarcodes::General, QStringLiteral("T-125-G"));
        QList<SiteBarcode> rows = SiteBarcodes::load(dm, 125);
        rows[0].note = QStringLiteral("Giriş");
        rows[0].changed = true;
        // Fields in order: id, kind, number, note, changed mark. Id 0 means not stored yet, so the
        // save has one changed row to update and one new row to insert.
        rows.append({0, SiteBarcodes::Doors, QStringLiteral("LALE-KAPI"), QString(), true});
        OtherWorkstation other(env.fx,
                               QStringLiteral("INSERT INTO ") + Sql::qualified(env.fx.companyDb(), QStringLiteral("tesis_barkod"))
                                   + QStringLiteral(" (TesisId, BarkodTipi, BarkodNo) VALUES (7, 1, 'LALE-KAPI')"),
                               {});
        QVERIFY2(other.started(), qPrintable(other.failure()));
        QString refusal;
        {
            Sql::Transaction t(dm.connAsansor());
            // A Refusal jumps over the commit, so the transaction ends uncommitted when the block
            // closes.
            try {
                SiteBarcodes::write(dm, 125, rows);
                t.commit();
            } catch (const Refusal &r) {
                refusal = r.text();
            }
        }
        other.finish();
        // The message names the site that holds the number, "Gül Apt", not its customer "Gül
        // Yönetimi".
        QCOMPARE(refusal, QStringLiteral("Girmiş olduğunuz Barkod Numarası \"Gül Apt\" tarafından kullanılmaktadır! "
                                         "Kayıtlarınızı kontrol ediniz."));
        // The first row has no conflict of its own, but nothing was committed, so it must keep its
        // mark too. If the mark were cleared, the next save would skip the row and the new note
        // would be lost.
        QCOMPARE(rows[0].id, kept);
        QVERIFY(rows[0].changed);
        // The id must stay 0, or the next save would take the row for one that already exists.
        QCOMPARE(rows[1].id, 0);
        QVERIFY(rows[1].changed);
        QCOMPARE(numbersOf(dm, 125), QStringList{QStringLiteral("T-125-G")});

        // Written once the number is free: ids set, marks cleared.
        rows[1].number = QStringLiteral("LALE-KAPI-2");
        Sql::Transaction t(dm.connAsansor());
        SiteBarcodes::write(dm, 125, rows);
        t.commit();
        QVERIFY(rows[1].id > 0 && !rows[0].changed && !rows[1].changed);
        // The note arrives only now, which shows that the first row was written again in the
        // second try.
        QCOMPARE(SiteBarcodes::load(dm, 125).first().note, QStringLiteral("Giriş"));
        QCOMPARE(numbersOf(dm, 125), (QStringList{QStringLiteral("T-125-G"), QStringLiteral("LALE-KAPI-2")}));
    }

    // "Barkod Ekle" refuses and changes nothing.
    void panelRefusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        // findData returns -1 for data it does not find, and setting that index leaves the combo
        // box with no kind chosen.
        QTest::newRow("no kind") << -1 << QStringLiteral("X-1") << QStringLiteral("Barkod Tipi Seçiniz!");
        // Two blanks count as no number.
        QTest::newRow("no number") << 1 << QStringLiteral("  ") << QStringLiteral("Barkod Numarası giriniz!");
        // Stored as T-7-G; the lower case spelling is still recognised as the same number.
        QTest::newRow("another site's number")
            << 1 << QStringLiteral("t-7-g")
            << QStringLiteral("Girmiş olduğunuz Barkod Numarası \"Gül Apt\" tarafından kullanılmaktadır! Kayıtlarınızı kontrol ediniz.");
        // The match ignores case for ö and Ö as well. Kind 1 is used because the site already has
        // kind 0, which would bring up the other refusal.
        QTest::newRow("number in this site's list") << 1 << QStringLiteral("lale-özel")
                                                    << SiteBarcodesPanel::NumberInListMessage;
        // X-2 is free, so the kind is the only thing left to refuse.
        QTest::newRow("same kind twice") << 0 << QStringLiteral("X-2")
                                         << QStringLiteral("Tesis için \"Genel\" Barkod tanımlıdır! Barkod tipini kontrol ediniz...");
    }
    void panelRefusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, number);
        QFETCH(QString, message);
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        addBarcode(dm, 7, SiteBarcodes::General, QStringLiteral("T-7-G"));
        addBarcode(dm, 125, SiteBarcodes::General, QStringLiteral("LALE-ÖZEL"));
        SiteBarcodesPanel panel;
        panel.setSite(125, QStringLiteral("Lale Apt"));
        panel.setRows(SiteBarcodes::load(dm, 125));
        // Created after setRows, so only signals caused by the click are counted.
        QSignalSpy changed(&panel, &SiteBarcodesPanel::changed);
        panel.cmbBarkodTipi->setCurrentIndex(panel.cmbBarkodTipi->findData(kind));
        panel.txtBarkodNo->setText(number);
        panel.btnBarkodEkle->click();
        QCOMPARE(env.dialogs.texts(), QStringList{message});
        // The one row left is the LALE-ÖZEL loaded above.
        QCOMPARE(panel.rows().size(), 1);
        QVERIFY(!panel.hasPending());
        QCOMPARE(changed.count(), 0);
    }

    // Rows added and changed stay in the panel, marked, until the site's save writes them.
    void panelAddsAndChangesRowsForTheSave()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int general = addBarcode(dm, 125, SiteBarcodes::General, QStringLiteral("T-125-G"));
        SiteBarcodesPanel panel;
        panel.setSite(125, QStringLiteral("Lale Apt"));
        panel.setRows(SiteBarcodes::load(dm, 125));
        QSignalSpy changed(&panel, &SiteBarcodesPanel::changed);

        panel.cmbBarkodTipi->setCurrentIndex(panel.cmbBarkodTipi->findData(SiteBarcodes::MachineRoom));
        panel.txtBarkodNo->setText(QStringLiteral("LALE-MAKİNA"));
        panel.txtBarkodAciklama->setText(QStringLiteral("Çatı katı"));
        panel.btnBarkodEkle->click();
        // The general one picked by a double click and given another number (its own number
        // does not count as taken).
        QVERIFY(panel.grdBarkod->selectWhere(QStringLiteral("BarkodId"), general));
        // Stands in for the double click. The panel copies the row into its input fields, and the
        // next click on the add button changes that row instead of adding another.
        emit panel.grdBarkod->rowActivated(panel.grdBarkod->currentRowIndex());
        QCOMPARE(panel.txtBarkodNo->text(), QStringLiteral("T-125-G"));
        panel.txtBarkodNo->setText(QStringLiteral("LALE-GENEL"));
        panel.btnBarkodEkle->click();
        // No message may appear: the row being edited must not clash with itself, neither by
        // number nor by its general kind.
        QVERIFY2(env.dialogs.shown.isEmpty(), qPrintable(env.dialogs.texts().join(u'|')));
        // One signal for the added row and one for the changed row.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(panel.rows().size(), 2);
        // The edited row keeps its place and its id, so the save updates the stored barcode and
        // does not insert a second one.
        QCOMPARE(panel.rows()[0].id, general);
        QCOMPARE(panel.rows()[0].number, QStringLiteral("LALE-GENEL"));
        QVERIFY(panel.rows()[0].changed && panel.rows()[1].changed && panel.rows()[1].id == 0);
        QCOMPARE(numbersOf(dm, 125), QStringList{QStringLiteral("T-125-G")}); // nothing written yet
        panel.show();
        saveScreenshot(&panel, QStringLiteral("tesis_barkodlar_panel"));

        // A copy, because write() sets ids and clears marks in the list it is given. The panel
        // knows nothing of that until setRows() hands the list back; before that it would still
        // report pending rows.
        QList<SiteBarcode> rows = panel.rows();
        Sql::Transaction t(dm.connAsansor());
        SiteBarcodes::write(dm, 125, rows);
        t.commit();
        panel.setRows(rows);
        QVERIFY(!panel.hasPending());
        QCOMPARE(numbersOf(dm, 125), (QStringList{QStringLiteral("LALE-GENEL"), QStringLiteral("LALE-MAKİNA")}));
        QCOMPARE(SiteBarcodes::load(dm, 125)[1].note, QStringLiteral("Çatı katı"));
    }

    // "Otomatik Barkod Tanımla" on a site not saved yet: asks, has the window save it, then makes
    // the standard barcodes; hidden when every save makes them anyway.
    void standardBarcodesForNewSite()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        setBarcodeSettings(dm, 1, QStringLiteral("K"));
        SiteBarcodesPanel panel;
        int saves = 0;
        // Plays the part of the site window: it stores the site, tells the panel the new id and
        // name, and returns true for a successful save. Without the setSite call the panel would
        // have no id from which to build T-301-G.
        panel.setEnsureSaved([&] {
            ++saves;
            addSite(dm, 301, 1, QStringLiteral("Yeni Apt"));
            panel.setSite(301, QStringLiteral("Yeni Apt"));
            return true;
        });
        // Queued before the click, since click() runs the handler and its question before it
        // returns.
        env.dialogs.answer(Dialogs::No);
        panel.btnOtoBarkod->click();
        QCOMPARE(env.dialogs.texts(), QStringList{SiteBarcodesPanel::SaveFirstQuestion});
        QCOMPARE(saves, 0);
        QVERIFY(panel.isEmpty());

        env.dialogs.answer(Dialogs::Yes);
        panel.btnOtoBarkod->click();
        QCOMPARE(saves, 1);
        // The new rows show in the panel and are in the table already, unlike typed rows, which
        // wait for the site's save.
        QCOMPARE(numbersOf(panel.rows()), (QStringList{QStringLiteral("T-301-G"), QStringLiteral("T-301-K")}));
        QCOMPARE(numbersOf(dm, 301), (QStringList{QStringLiteral("T-301-G"), QStringLiteral("T-301-K")}));
        QCOMPARE(panel.rows()[1].note, QStringLiteral("Yeni Apt - Kuyu Dibi & Kuyu"));
        QVERIFY(!panel.hasPending());

        setBarcodeSettings(dm, 1, QStringLiteral("K"), true);
        SiteBarcodesPanel automatic;
        // isHidden() is used because this panel is never shown: isVisible() would be false for the
        // button in any case, while isHidden() is true only for a widget hidden on purpose.
        QVERIFY(automatic.btnOtoBarkod->isHidden());
    }

    // Deleting barcodes takes the delete right of the site screen, in the panel and in the list;
    // the write right is not enough. With it, the question and then the database at once.
    void deleteNeedsDeleteRight_data()
    {
        QTest::addColumn<bool>("inList");
        QTest::newRow("site window's tab") << false;
        QTest::newRow("barcode list") << true;
    }
    void deleteNeedsDeleteRight()
    {
        QFETCH(bool, inList);
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int id = addBarcode(dm, 125, SiteBarcodes::General, QStringLiteral("T-125-G"));
        addBarcode(dm, 125, SiteBarcodes::Pit, QStringLiteral("T-125-K"));
        std::unique_ptr<SiteBarcodesPanel> panel;
        std::unique_ptr<TFrm_Tesis_BarkodList> list;
        QPushButton *button = nullptr;
        // Only one of the two windows is created; the button pointer lets the steps below serve
        // both cases.
        if (inList) {
            list = std::make_unique<TFrm_Tesis_BarkodList>();
            list->show();
            QVERIFY(QTest::qWaitForWindowExposed(list.get()));
            QVERIFY(list->grdList->selectWhere(SiteBarcodes::KeyField, id));
            QCOMPARE(list->selectedIds(), QList<int>{id});
            button = list->btnBarkodSil;
        } else {
            panel = std::make_unique<SiteBarcodesPanel>();
            panel->setSite(125, QStringLiteral("Lale Apt"));
            panel->setRows(SiteBarcodes::load(dm, 125));
            QVERIFY(panel->grdBarkod->selectWhere(QStringLiteral("BarkodId"), id));
            button = panel->btnBarkodSil;
        }

        // The right is taken away after the window is open, so the refusal shows that rights are
        // looked up at the click and not only when the window is built.
        siteRights(false);
        button->click();
        QCOMPARE(env.dialogs.texts(), QStringList{Rights::missingRightText(QStringLiteral("Tesisler (Asansörler)"), Rights::Delete)});
        QCOMPARE(numbersOf(dm, 125).size(), 2);

        siteRights(true);
        // Drops the earlier refusal, so the next comparison sees only the delete question.
        env.dialogs.clear();
        env.dialogs.answer(Dialogs::No);
        button->click();
        QCOMPARE(env.dialogs.texts(), QStringList{SiteBarcodesPanel::DeleteQuestion});
        QCOMPARE(numbersOf(dm, 125).size(), 2);
        env.dialogs.answer(Dialogs::Yes);
        button->click();
        QCOMPARE(numbersOf(dm, 125), QStringList{QStringLiteral("T-125-K")});
        // The panel holds its own copy of the rows, which must lose the deleted one as well. The
        // pointer is null in the list case.
        if (panel)
            QCOMPARE(numbersOf(panel->rows()), QStringList{QStringLiteral("T-125-K")});
    }

    // The list: barcodes of maintenance sites in force of the kinds ticked; labels print the chosen
    // rows, or every listed row when none is chosen.
    void listShowsSitesInForceAndPrintsChosenRows()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        // Site 9 is in force but belongs to a customer of kind 3, while site 126 has a maintenance
        // customer but an ended contract. Each is left out of the list for one reason only.
        addCustomer(dm, 3, QStringLiteral("T-PARCA"), QStringLiteral("Parça Tedarik"), 3);
        addSite(dm, 126, 1, QStringLiteral("Lale Eski Blok"), false);
        addSite(dm, 9, 3, QStringLiteral("Depo"));
        const int g125 = addBarcode(dm, 125, SiteBarcodes::General, QStringLiteral("T-125-G"));
        const int m125 = addBarcode(dm, 125, SiteBarcodes::MachineRoom, QStringLiteral("T-125-M"));
        const int g7 = addBarcode(dm, 7, SiteBarcodes::General, QStringLiteral("T-7-G"));
        const int old = addBarcode(dm, 126, SiteBarcodes::General, QStringLiteral("T-126-G"));
        addBarcode(dm, 9, SiteBarcodes::General, QStringLiteral("T-9-G"));

        int printedType = 0;
        QList<int> printed;
        // Takes the place of the real report: it notes the report type and runs the query to learn
        // which labels would print, and in which order.
        ListWindow::setQueryReportLauncher([&](QWidget *, int type, const QString &sql, const QVariantList &binds) {
            printedType = type;
            printed = idsOf(dm, sql, binds);
        });
        // The launcher refers to local variables of this test, so it has to be removed before they
        // go out of scope, also when a failed check returns early.
        const auto restore = qScopeGuard([] { ListWindow::setQueryReportLauncher({}); });

        TFrm_Tesis_BarkodList w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // By customer title, site and kind.
        const auto listed = [&] {
            QList<int> ids;
            for (int r = 0; r < w.grdList->gridModel()->dataRowCount(); ++r)
                ids << w.grdList->gridModel()->value(r, SiteBarcodes::KeyField).toInt();
            return ids;
        };
        // Gül comes before Lale by title, and within site 125 the general barcode comes before the
        // machine room.
        QCOMPARE(listed(), (QList<int>{g7, g125, m125}));
        saveScreenshot(&w, QStringLiteral("tesis_barkodlist"));

        // With no row selected the labels cover the whole list.
        w.grdList->view()->clearSelection();
        w.btnRaporlar->click();
        QCOMPARE(printedType, SiteBarcodes::LabelReport);
        QCOMPARE(printed, (QList<int>{g7, g125, m125}));
        QVERIFY(w.grdList->selectWhere(SiteBarcodes::KeyField, m125));
        // findRow gives a position in the data and viewRow turns it into a position in the sorted
        // view, which is what index() is called with below.
        const int row = w.grdList->gridModel()->viewRow(w.grdList->gridModel()->findRow(SiteBarcodes::KeyField, g7));
        // Select without Clear adds the row, so m125 stays selected next to it.
        w.grdList->view()->selectionModel()->select(w.grdList->gridModel()->index(row, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w.btnRaporlar->click();
        // m125 was selected first, yet g7 prints first: labels follow the order of the list, not
        // the order of selection.
        QCOMPARE(printed, (QList<int>{g7, m125}));

        // Unticking a kind filters the list at once; the title typed below is applied with the
        // query button.
        w.chkBarkodG->setChecked(false);
        QCOMPARE(listed(), QList<int>{m125});
        w.txtUnvani->setText(QStringLiteral("gül"));
        w.btnSorgula->click();
        // Site 7 matches "gül" but has only a general barcode, and that kind is unticked.
        QCOMPARE(listed(), QList<int>{});
        QVERIFY(env.dialogs.shown.isEmpty());

        // Opened for one site: its barcodes, also when its contract has ended.
        TFrm_Tesis_BarkodList one(126);
        one.show();
        QVERIFY(QTest::qWaitForWindowExposed(&one));
        QCOMPARE(one.grdList->gridModel()->dataRowCount(), 1);
        QCOMPARE(one.grdList->gridModel()->value(0, SiteBarcodes::KeyField).toInt(), old);
    }

    // Bulk creation for the chosen sites that lack a kind: each chosen kind a site lacks, once; the
    // question about printing; a second run makes nothing.
    void bulkCreationMakesMissingKindsOnce()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        setBarcodeSettings(dm, 1, QStringLiteral("U"));
        addSite(dm, 126, 1, QStringLiteral("Lale B Blok"));
        addSite(dm, 127, 1, QStringLiteral("Lale Eski Blok"), false);
        addBarcode(dm, 7, SiteBarcodes::General, QStringLiteral("T-7-G"));
        // An empty launcher, so that no real report can open during the test.
        ListWindow::setQueryReportLauncher([](QWidget *, int, const QString &, const QVariantList &) {});
        const auto restore = qScopeGuard([] { ListWindow::setQueryReportLauncher({}); });

        TFrm_Tesis_BarkodEdit w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The boxes start from the settings: the letter U ticks its box, and the general one is
        // ticked although no letter asks for it.
        QVERIFY(w.chkOlusturG->isChecked() && w.chkOlusturU->isChecked());
        QVERIFY(!w.chkOlusturK->isChecked() && !w.chkOlusturM->isChecked());
        // Sites in force lacking the general barcode: not site 7, not the ended one.
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 2);
        w.cmbOlmayanBarkod->setCurrentIndex(w.cmbOlmayanBarkod->findData(SiteBarcodes::Doors));
        // Sites 125, 126 and 7 lack a door barcode; site 127 lacks one too but its contract has
        // ended.
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 3);
        saveScreenshot(&w, QStringLiteral("tesis_barkodedit"));

        w.grdList->view()->clearSelection();
        w.btnBarkodOlustur->click();
        // The selection is checked before the kinds, which is why this message comes while the
        // kind boxes are still ticked.
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Barkod oluşturmak istediğiniz kayıtları seçiniz!")});
        env.dialogs.clear();
        w.btnTumunuSec->click();
        w.chkOlusturG->setChecked(false);
        w.chkOlusturU->setChecked(false);
        w.btnBarkodOlustur->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Oluşturulacak Barkod Tipi Seçiniz!")});
        env.dialogs.clear();
        w.chkOlusturG->setChecked(true);
        w.chkOlusturU->setChecked(true);
        env.dialogs.answer(Dialogs::No);
        w.btnBarkodOlustur->click();
        QCOMPARE(env.dialogs.texts(), QStringList{TFrm_Tesis_BarkodEdit::DoneQuestion});
        // Two each for sites 125 and 126, and one for site 7, which already has its general
        // barcode: 2 + 2 + 1 = 5.
        QCOMPARE(w.createdIds().size(), 5);
        QCOMPARE(numbersOf(dm, 125), (QStringList{QStringLiteral("T-125-G"), QStringLiteral("T-125-U")}));
        QCOMPARE(numbersOf(dm, 126), (QStringList{QStringLiteral("T-126-G"), QStringLiteral("T-126-U")}));
        QCOMPARE(numbersOf(dm, 7), (QStringList{QStringLiteral("T-7-G"), QStringLiteral("T-7-U")}));
        QCOMPARE(numbersOf(dm, 127), QStringList{});
        // The list is refreshed after the run, and no site in force lacks a door barcode any more.
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 0);

        const int before = count(dm, QStringLiteral("SELECT COUNT(*) FROM tesis_barkod"));
        // Calls the function directly, since the window no longer lists any site to choose. The
        // unchanged row count confirms that the empty result hides no insert.
        QVERIFY(SiteBarcodes::createStandardForSites(dm, {125, 126, 7}, {SiteBarcodes::General, SiteBarcodes::Doors}).isEmpty());
        QCOMPARE(count(dm, QStringLiteral("SELECT COUNT(*) FROM tesis_barkod")), before);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
VK_TEST(TestSiteBarcodes)
#include "tst_SiteBarcodes.moc"
