/*
 * Checks the site feature definitions (groups, criteria, brands and models) and the values stored
 * per site, first through the SiteFeatures functions and then through the windows and the tab
 * built on them. The free helpers insert customers and sites and read rows back with plain SQL, so
 * a result is compared with what the tables hold and not only with what the tested code reports.
 * Each test that needs the database builds its own Env, which prepares the data module, the
 * scripted dialog answers and the rights. Answers and window handlers have to be set before the
 * click or signal that opens the dialog, because that call does not return until the dialog is
 * closed.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/Lookups.h"
#include "masterdata/SiteFeatures.h"
#include "masterdata/ui/SiteFeatureListPane.h"
#include "masterdata/ui/SiteFeaturesPanel.h"
#include "masterdata/ui/TFrm_Tesis_OzellikDetay.h"
#include "masterdata/ui/TFrm_Tesis_Ozellik_AdEdit.h"
#include "masterdata/ui/TFrm_Tesis_Ozellik_GrupList.h"
#include "masterdata/ui/TFrm_Tesis_Ozellik_KriterEdit.h"
#include "masterdata/ui/TFrm_Tesis_Ozellik_MarkaList.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

using SiteFeatures::Level;

namespace {

// A value that does not convert to a number comes back as 0, so a lookup of an id has to be
// checked for being above 0 before it is used.
int scalarInt(TDataModul &dm, const QString &sql)
{
    return dm.newCompanyQuery().exec(sql).scalar().toInt();
}

// The ids keep the order in which SiteFeatures::items() gives them, so comparing with a list
// checks the display order as well as the membership. Groups have no parent and are asked for with
// the default 0.
QList<int> liveIds(TDataModul &dm, Level level, int parentId = 0)
{
    QList<int> ids;
    for (const SiteFeatures::Item &i : SiteFeatures::items(dm, level, parentId))
        ids << i.id;
    return ids;
}

// Reads Sira straight from the table without looking at Sil, so the order of a deleted row can be
// checked too. The result follows the order of `ids`, not the stored order. Table and key names
// become part of the SQL text, so pass only fixed names here.
QList<int> orders(TDataModul &dm, const QString &table, const QString &key, const QList<int> &ids)
{
    QList<int> out;
    for (int id : ids)
        out << scalarInt(dm, QStringLiteral("SELECT Sira FROM %1 WHERE %2 = %3").arg(table, key).arg(id));
    return out;
}

// Returns the id of the new criterion. With `values` left empty the criterion takes free text,
// otherwise the value window offers them as a list.
int addCriterion(TDataModul &dm, int groupId, const QString &name, const QList<int> &types, bool ce = false,
                 const QStringList &values = {})
{
    // The id stays at its default, so each call adds a criterion and never changes an existing
    // one.
    SiteFeatures::Criterion c;
    c.groupId = groupId;
    c.name = name;
    c.ce = ce;
    c.values = values;
    c.elevatorTypes = types;
    return SiteFeatures::saveCriterion(dm, c);
}

// The caller picks the id, so that sites can refer to it. CariTip is fixed at 1, the same type the
// copy test expects the site pick to be opened with.
void addCustomer(TDataModul &dm, int id, const QString &code, const QString &title)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO cari (CariId, CariTip, CariKod, Unvani) VALUES (?, 1, ?, ?)"));
    q.addBind(id).addBind(code).addBind(title).exec();
}

// Written directly to the table, so the site exists without passing through the site screen.
// `typeId` is the elevator type code made by Lookups::addCode().
void addSite(TDataModul &dm, int id, int customerId, const QString &name, int typeId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO tesis (TesisId, CariId, TesisAdi, TipId) VALUES (?, ?, ?, ?)"));
    q.addBind(id).addBind(customerId).addBind(name).addBind(typeId).exec();
}

// The site's values as "criterion:brand:model:value:serial:certificate:body", by criterion.
QStringList details(TDataModul &dm, int siteId)
{
    Query q = dm.newCompanyQuery();
    // The column order here is the field order of the joined text, and the loop below has to run
    // over exactly these seven columns. Empty texts leave their colons behind: a criterion 5
    // holding only the value "10 mm" gives "5:0:0:10 mm:::".
    q.prepare(QStringLiteral("SELECT KriterId, MarkaId, ModelId, Detay, SeriNo, SertifikaNo, IzlemeNo FROM tesis_ozellik_detay "
                             "WHERE TesisId = ? ORDER BY KriterId"));
    q.addBind(siteId).exec();
    QStringList out;
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < 7; ++i)
            f << q.value(i).toString();
        out << f.join(u':');
    }
    return out;
}

// The tab's tree as "group" and "  criterion=value" lines.
QStringList treeLines(QTreeWidget *tree)
{
    // Two levels are enough, since the top items are groups and their children are criteria. A
    // criterion without a value still gives a line, for example "  Motor=".
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *g = tree->topLevelItem(i);
        out << g->text(0);
        for (int k = 0; k < g->childCount(); ++k)
            out << QStringLiteral("  ") + g->child(k)->text(0) + u'=' + g->child(k)->text(SiteFeaturesPanel::ColValue);
    }
    return out;
}

// The search covers both levels of the tree, so a group of the same name would be found as well;
// the tests give groups and criteria different names. Returns null when nothing matches.
QTreeWidgetItem *criterionItem(QTreeWidget *tree, const QString &name)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

// The site pick of the copy: hands back a fixed site and records what it was opened with. The
// catalogue keeps the factory after the test, so it holds its state itself.
struct SitePick
{
    struct State
    {
        int answer = 0;
        QVariantMap openedWith;
    };
    // Shared with the factory below, so the test can still set the answer and read the argument
    // after install(), and the factory stays valid when the SitePick itself is gone.
    std::shared_ptr<State> state = std::make_shared<State>();
    void install()
    {
        WindowCatalog::add(SiteFeaturesPanel::SitePickWindow, [s = state](QWidget *parent, const QVariant &argument) {
            // Recorded when the window is created, so the test can check which customer the pick
            // was limited to.
            s->openedWith = argument.toMap();
            auto *d = new QDialog(parent);
            // The chosen site travels in this property and not in the dialog's result code: the
            // dialog is always rejected, yet the copy goes on with the site.
            d->setProperty("tesisId", s->answer);
            // Queued so that it runs once the dialog's own event loop is turning. Called directly,
            // it would come before the dialog is run, and nothing would close it afterwards.
            QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
            return d;
        });
    }
};

} // namespace

// Qt Test runs the private slots as tests: initTestCase() once before the others, and a slot
// ending in _data to supply the rows for the test of the same name. Env sits under plain private,
// which keeps it out of that. A Q_OBJECT class declared in a .cpp needs the moc include at the end
// of it.
class TestSiteFeatures : public QObject
{
    Q_OBJECT
private:
    // Built on the stack at the start of a test, so each test begins with a fresh fixture, no
    // leftover dialog answers and newly loaded rights. That last point matters because two tests
    // narrow the rights with Rights::set() and do not put them back.
    struct Env
    {
        TestDb::Fixture fx;
        ScriptedDialogs dialogs;
        Env()
        {
            // The three steps build on each other: the database is installed, then the company is
            // logged in to, and only then are the rights loaded through that data module.
            fx.install();
            fx.loginToCompany();
            Rights::load(fx.dm(), 1);
        }
        // The reference belongs to the fixture and must not be used after the Env is gone.
        TDataModul &dm() { return fx.dm(); }
    };

private slots:
    // The tests compare dialog texts and window titles with Turkish strings, so the language is
    // fixed here before any of them runs. The source folder comes from the environment, and the
    // slash is added because the variable is expected without one.
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // Orders of the live rows of one parent, in display order; the row at `row` moves by `step`.
    void moveOrders_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<int>>("after");
        // The orders 1, 3, 4 belong to the ids 100, 101 and 102. Moving row 1 up swaps the 3 with
        // the 1 of its neighbour, giving 3, 1, 4; the missing 2 is not filled.
        QTest::newRow("up past a deleted row's gap") << QList<int>{1, 3, 4} << 1 << -1 << QList<int>{3, 1, 4};
        // Row 1 holds 5 and its next neighbour 9, so they trade places to 2, 9, 5. Adding the step
        // to the order would give 6 and leave the row where it was.
        QTest::newRow("down past a gap") << QList<int>{2, 5, 9} << 1 << 1 << QList<int>{2, 9, 5};
        QTest::newRow("first up: nothing") << QList<int>{1, 2, 3} << 0 << -1 << QList<int>{1, 2, 3};
        QTest::newRow("last down: nothing") << QList<int>{1, 2, 3} << 2 << 1 << QList<int>{1, 2, 3};
        // Swapping two equal orders would change nothing, so the rows are first numbered 1, 2, 3
        // as displayed. Then the last one moves up and trades its 3 for the 2, which gives 1, 3,
        // 2.
        QTest::newRow("repeated orders numbered anew") << QList<int>{1, 1, 1} << 2 << -1 << QList<int>{1, 3, 2};
        QTest::newRow("single row") << QList<int>{4} << 0 << 1 << QList<int>{4};
    }
    // Needs no database, as the calculation works on a list of items alone. The call below is
    // qualified because this slot has the same name as the function it tests.
    void moveOrders()
    {
        QFETCH(QList<int>, before);
        QFETCH(int, row);
        QFETCH(int, step);
        QFETCH(QList<int>, after);
        QList<SiteFeatures::Item> rows;
        // Ids are 100 plus the row, so they differ from both the row index and the order, and a
        // mix-up of the three would show. All rows share the parent 7.
        for (int k = 0; k < before.size(); ++k)
            rows.append({100 + k, 7, QString(), before[k]});
        const QMap<int, int> changes = SiteFeatures::moveOrders(rows, 100 + row, step);
        QList<int> result;
        // The map holds new orders by id; a row missing from it keeps its old order through the
        // default. An empty map therefore means no move, as for the first row going up. Results
        // stay in the original row sequence, not sorted by the new order.
        for (const SiteFeatures::Item &i : rows)
            result << changes.value(i.id, i.order);
        QCOMPARE(result, after);
    }

    // A move changes places with the live neighbour of the same parent: a deleted row between them
    // and the rows of other parents stay as they were.
    void movesStayAmongLiveRowsOfTheParent()
    {
        // Stands before Env, because the constructor of Env already needs the database.
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int type = Lookups::addCode(dm, SiteFeatures::ElevatorTypeCodes, QStringLiteral("Elektrikli"));
        const int g1 = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Kabin"));
        const int g2 = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Makina"));
        const int g3 = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Kuyu"));
        const int a = addCriterion(dm, g1, QStringLiteral("A"), {type});
        const int b = addCriterion(dm, g1, QStringLiteral("B"), {type});
        const int c = addCriterion(dm, g1, QStringLiteral("C"), {type});
        const int x = addCriterion(dm, g2, QStringLiteral("X"), {type});
        const int y = addCriterion(dm, g2, QStringLiteral("Y"), {type});
        // Numbering starts again for each parent: C is third in the first group, while X is first
        // in the second.
        QCOMPARE(orders(dm, "tesis_ozellik_kriter", "KriterId", {a, b, c, x, y}), (QList<int>{1, 2, 3, 1, 2}));

        SiteFeatures::remove(dm, Level::Criterion, b);
        // With B deleted, the live neighbour of C is A. They trade 3 and 1, so C shows before A,
        // and B keeps its 2 as the check of the stored orders shows.
        QVERIFY(SiteFeatures::move(dm, Level::Criterion, c, -1));
        QCOMPARE(liveIds(dm, Level::Criterion, g1), (QList<int>{c, a}));
        QCOMPARE(orders(dm, "tesis_ozellik_kriter", "KriterId", {b, x, y}), (QList<int>{2, 1, 2}));
        // A new criterion goes after the live ones.
        const int d = addCriterion(dm, g1, QStringLiteral("D"), {type});
        QCOMPARE(liveIds(dm, Level::Criterion, g1), (QList<int>{c, a, d}));

        // First up and last down move nothing.
        QVERIFY(!SiteFeatures::move(dm, Level::Criterion, c, -1));
        QVERIFY(!SiteFeatures::move(dm, Level::Criterion, d, 1));
        QVERIFY(!SiteFeatures::move(dm, Level::Criterion, b, -1)); // a deleted row
        QCOMPARE(liveIds(dm, Level::Criterion, g1), (QList<int>{c, a, d}));

        // Groups: all live groups are one list.
        SiteFeatures::remove(dm, Level::Group, g2);
        // The same jump over a deleted row one level up: g3 trades its 3 for the 1 of g1, as g2
        // with order 2 is no longer live.
        QVERIFY(SiteFeatures::move(dm, Level::Group, g3, -1));
        QCOMPARE(liveIds(dm, Level::Group), (QList<int>{g3, g1}));
        QVERIFY(!SiteFeatures::move(dm, Level::Group, g1, 1));

        // Models move within their brand only.
        const int k1 = SiteFeatures::saveBrand(dm, 0, g1, QStringLiteral("Kone"));
        const int k2 = SiteFeatures::saveBrand(dm, 0, g1, QStringLiteral("Otis"));
        const int m1 = SiteFeatures::saveModel(dm, 0, k1, QStringLiteral("M1"));
        const int m2 = SiteFeatures::saveModel(dm, 0, k2, QStringLiteral("N1"));
        const int m3 = SiteFeatures::saveModel(dm, 0, k1, QStringLiteral("M2"));
        // M2 was saved last, yet gets 2 and not 3, because the model N1 saved before it belongs to
        // the other brand.
        QCOMPARE(orders(dm, "tesis_ozellik_model", "ModelId", {m1, m2, m3}), (QList<int>{1, 1, 2}));
        QVERIFY(SiteFeatures::move(dm, Level::Model, m3, -1));
        QCOMPARE(liveIds(dm, Level::Model, k1), (QList<int>{m3, m1}));
        QCOMPARE(liveIds(dm, Level::Model, k2), (QList<int>{m2}));
        // After the move M2 also has order 1. That is no repeat, as orders only have to differ
        // within one brand.
        QCOMPARE(orders(dm, "tesis_ozellik_model", "ModelId", {m2}), (QList<int>{1}));
    }

    // Orders that repeat within a parent are numbered 1..n (in the order shown) when a definitions
    // window opens; parents without repeats keep their orders.
    void repeatedOrdersAreNumberedWhenTheListOpens()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        // Plain SQL is used to create repeats, which the save functions would avoid by numbering
        // each new row after the others. G1 and G3 share order 2 with the deleted row 4.
        dm.newCompanyQuery().exec(QStringLiteral(
            "INSERT INTO tesis_ozellik_grup (GrupId, GrupAdi, Sira, Sil) VALUES (1, 'G1', 2, 0), (2, 'G2', 1, 0), "
            "(3, 'G3', 2, 0), (4, 'Silinen', 2, 1)"));
        // Group 1 repeats the order 1; group 2 has the gap 5, 7 but no repeat and has to stay as
        // it is.
        dm.newCompanyQuery().exec(QStringLiteral(
            "INSERT INTO tesis_ozellik_kriter (KriterId, GrupId, KriterAdi, Sira, Sil) VALUES "
            "(11, 1, 'K1', 1, 0), (12, 1, 'K2', 1, 0), (13, 1, 'K3', 0, 0), (21, 2, 'L1', 5, 0), (22, 2, 'L2', 7, 0)"));
        TFrm_Tesis_Ozellik_GrupList w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Sorted by order the live groups are G2 (1), G1 (2) and G3 (2), which become 1, 2 and 3.
        // The deleted row takes no part and keeps its 2.
        QCOMPARE(orders(dm, "tesis_ozellik_grup", "GrupId", {2, 1, 3, 4}), (QList<int>{1, 2, 3, 2}));
        // K3 stood at 0 and comes first, then K1 and K2, which shared 1 and keep their sequence.
        // The orders 5 and 7 of the other group are unchanged.
        QCOMPARE(orders(dm, "tesis_ozellik_kriter", "KriterId", {13, 11, 12, 21, 22}), (QList<int>{1, 2, 3, 5, 7}));
        QCOMPARE(w.pnlGrup->rowCount(), 3);
        // G2 is the first row after sorting and becomes current, so the criteria pane shows the
        // two rows of that group without a selection by the test.
        QCOMPARE(w.pnlGrup->currentId(), 2);
        QCOMPARE(w.pnlKriter->rowCount(), 2);
        // Selecting another group has to carry its id over to the criteria pane and reload it
        // there. K3 is current afterwards, being first in the new numbering.
        w.pnlGrup->grdList->selectWhere(QStringLiteral("GrupId"), 1);
        QCOMPARE(w.pnlKriter->parentId(), 1);
        QCOMPARE(w.pnlKriter->grdList->currentValue(QStringLiteral("KriterAdi")).toString(), QStringLiteral("K3"));
        // The renumbering happens without a message to the user.
        QVERIFY(env.dialogs.shown.isEmpty());
    }

    // "|" joins stored lists: no name of the definitions and no allowed value may hold it.
    void namesWithTheSeparatorAreRefused_data()
    {
        // The text picks the branch in the test below. Anything not named there falls through to
        // the model branch, so a new row needs a branch of its own.
        QTest::addColumn<QString>("what");
        QTest::newRow("group") << "group";
        QTest::newRow("criterion") << "criterion";
        QTest::newRow("allowed value") << "value";
        QTest::newRow("brand") << "brand";
        QTest::newRow("model") << "model";
    }
    void namesWithTheSeparatorAreRefused()
    {
        VK_REQUIRE_DB();
        QFETCH(QString, what);
        Env env;
        TDataModul &dm = env.dm();
        const int type = Lookups::addCode(dm, SiteFeatures::ElevatorTypeCodes, QStringLiteral("Hidrolik"));
        const int group = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Kapılar"));
        const int brand = SiteFeatures::saveBrand(dm, 0, group, QStringLiteral("Fermator"));
        const QString bad = QStringLiteral("A|B");
        // Counts the rows of all four tables, deleted ones included, so a refused save that still
        // left a row in any of them is noticed.
        const auto count = [&] {
            return scalarInt(dm, QStringLiteral("SELECT (SELECT COUNT(*) FROM tesis_ozellik_grup) + (SELECT COUNT(*) FROM "
                                                "tesis_ozellik_kriter) + (SELECT COUNT(*) FROM tesis_ozellik_marka) + "
                                                "(SELECT COUNT(*) FROM tesis_ozellik_model)"));
        };
        // Taken after the group and the brand were made, so only the refused save can change it.
        const int before = count();
        try {
            if (what == "group")
                SiteFeatures::saveGroup(dm, 0, bad);
            else if (what == "criterion")
                addCriterion(dm, group, bad, {type});
            else if (what == "value")
                addCriterion(dm, group, QStringLiteral("Kapı Tipi"), {type}, false, {QStringLiteral("Otomatik"), bad});
            else if (what == "brand")
                SiteFeatures::saveBrand(dm, brand, group, bad);
            else
                SiteFeatures::saveModel(dm, 0, brand, bad);
            // Reached only when the save did not throw. An exception of another type than Refusal
            // is not caught here and fails the test as well.
            QFAIL("accepted");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), SiteFeatures::SeparatorRefusal);
        }
        QCOMPARE(count(), before);
        // The brand case saves over an existing id, which would be a rename and leave the row
        // count alone. Only the old name still being there shows that it was refused.
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM tesis_ozellik_marka WHERE MarkaAdi = 'Fermator'")), 1);
    }

    // A copy replaces the target's values by the source's criterion, brand, model and value (not
    // the CE numbers); when a row of it fails, the target keeps what it had.
    void copyReplacesTheValuesAllOrNothing()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int type = Lookups::addCode(dm, SiteFeatures::ElevatorTypeCodes, QStringLiteral("Elektrikli"));
        addCustomer(dm, 500, QStringLiteral("C500"), QStringLiteral("Koral Apartmanı"));
        addSite(dm, 601, 500, QStringLiteral("A Blok"), type);
        addSite(dm, 602, 500, QStringLiteral("B Blok"), type);
        const int group = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Emniyet"));
        // The three criteria cover the cases of the copy: k1 has every field, k2 has a brand but
        // no model, and k3 has a value only on the target.
        const int k1 = addCriterion(dm, group, QStringLiteral("Paraşüt Fren"), {type}, true);
        const int k2 = addCriterion(dm, group, QStringLiteral("Kapı Kilidi"), {type});
        const int k3 = addCriterion(dm, group, QStringLiteral("Tampon"), {type});
        const int brand = SiteFeatures::saveBrand(dm, 0, group, QStringLiteral("Wittur"));
        const int model = SiteFeatures::saveModel(dm, 0, brand, QStringLiteral("GS-20"));
        // The fields after the leading 0 come in the same order as in details(): site, criterion,
        // brand, model, value, serial, certificate, body.
        SiteFeatures::saveDetail(dm, {0, 601, k1, brand, model, QStringLiteral("Çift yönlü"), QStringLiteral("S-1"),
                                      QStringLiteral("C-1"), QStringLiteral("0036")});
        // Saved before the trigger exists, so the value "boom" is accepted here and fails only
        // when the copy inserts it again.
        SiteFeatures::saveDetail(dm, {0, 601, k2, brand, 0, QStringLiteral("boom"), {}, {}, {}});
        // The source has no value for this criterion. It has to be gone after a successful copy,
        // which tells replacing from merging.
        SiteFeatures::saveDetail(dm, {0, 602, k3, 0, 0, QStringLiteral("Yaylı"), QStringLiteral("S-9"), {}, {}});
        const QStringList targetBefore = details(dm, 602);

        // Makes the insert of one copied row fail while the others pass, so the copy breaks off
        // with work already begun. SQLSTATE 45000 is the general code for an error raised by the
        // user's own SQL.
        dm.newCompanyQuery().exec(QStringLiteral(
            "CREATE TRIGGER test_detay_boom BEFORE INSERT ON tesis_ozellik_detay FOR EACH ROW "
            "BEGIN IF NEW.Detay = 'boom' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'boom'; END IF; END"));
        QVERIFY_THROWS_EXCEPTION(DbError, SiteFeatures::copyDetails(dm, 601, 602));
        // The old "Yaylı" value with its serial number has to be back, so both the clearing of the
        // target and the inserts must belong to one transaction.
        QCOMPARE(details(dm, 602), targetBefore);
        // Removed before the next copy, which inserts the same "boom" row and has to succeed.
        dm.newCompanyQuery().exec(QStringLiteral("DROP TRIGGER test_detay_boom"));

        // The result is the number of rows copied: k1 and k2 of the source.
        QCOMPARE(SiteFeatures::copyDetails(dm, 601, 602), 2);
        QCOMPARE(details(dm, 602), (QStringList{QStringLiteral("%1:%2:%3:Çift yönlü:::").arg(k1).arg(brand).arg(model),
                                                QStringLiteral("%1:%2:0:boom:::").arg(k2).arg(brand)}));
        // The source keeps its CE numbers; a copy onto itself changes nothing.
        QCOMPARE(SiteFeatures::copyDetails(dm, 601, 601), 0);
        // The serial, certificate and body numbers are not carried by a copy, so clearing and
        // rewriting the site from itself would lose them. Their presence proves that the copy onto
        // itself left the rows alone.
        QCOMPARE(details(dm, 601).first(), QStringLiteral("%1:%2:%3:Çift yönlü:S-1:C-1:0036").arg(k1).arg(brand).arg(model));
    }

    // The tab lists the live groups having a live criterion for the elevator type, each with those
    // criteria; changing the type reloads. The copy button asks (naming the source site), copies on
    // Yes, and is greyed while the program has no site pick.
    void tabListsTheTypesCriteriaAndCopiesAfterAsking()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int t1 = Lookups::addCode(dm, SiteFeatures::ElevatorTypeCodes, QStringLiteral("Elektrikli"));
        const int t2 = Lookups::addCode(dm, SiteFeatures::ElevatorTypeCodes, QStringLiteral("Hidrolik"));
        addCustomer(dm, 500, QStringLiteral("C500"), QStringLiteral("Koral Apartmanı"));
        addSite(dm, 601, 500, QStringLiteral("A Blok"), t1);
        addSite(dm, 602, 500, QStringLiteral("B Blok"), t1);
        const int g1 = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Kabin"));
        const int g2 = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Makina Dairesi"));
        const int g3 = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Kuyu"));
        const int g4 = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Eski Grup"));
        // Valid for both types, so it has to stay in the tree when the type changes, while "Pompa"
        // and "Motor" each belong to one type.
        const int k1 = addCriterion(dm, g1, QStringLiteral("Kabin Kapısı"), {t1, t2});
        addCriterion(dm, g1, QStringLiteral("Pompa"), {t2});
        addCriterion(dm, g2, QStringLiteral("Motor"), {t1});
        // This group stays live but loses its only criterion, so its heading must not show either.
        const int gone = addCriterion(dm, g3, QStringLiteral("Tampon"), {t1});
        SiteFeatures::remove(dm, Level::Criterion, gone);
        // The opposite case: the criterion stays live, but its group is deleted.
        addCriterion(dm, g4, QStringLiteral("Regülatör"), {t1});
        SiteFeatures::remove(dm, Level::Group, g4);
        SiteFeatures::saveDetail(dm, {0, 601, k1, 0, 0, QStringLiteral("Otomatik"), {}, {}, {}});

        // The catalogue is shared by the whole program and may already hold a site pick, so the
        // expected state of the button is read from it and not assumed.
        const bool pickKnown = WindowCatalog::find(SiteFeaturesPanel::SitePickWindow) != nullptr;
        QWidget host;
        auto *panel = new SiteFeaturesPanel(&host);
        (new QVBoxLayout(&host))->addWidget(panel);
        host.resize(1100, 420);
        QCOMPARE(panel->btnTeknikKopyala->isEnabled(), pickKnown);
        // The tab shows 602, while the only stored value belongs to 601. That is why the lines
        // below end in "=" with nothing after it.
        panel->setSite(602, 500, QStringLiteral("C500"), QStringLiteral("Koral Apartmanı"));
        panel->setElevatorType(t1);
        host.show();
        QCOMPARE(treeLines(panel->tvGruplar), (QStringList{QStringLiteral("Kabin"), QStringLiteral("  Kabin Kapısı="),
                                                           QStringLiteral("Makina Dairesi"), QStringLiteral("  Motor=")}));
        panel->setElevatorType(t2);
        QCOMPARE(treeLines(panel->tvGruplar),
                 (QStringList{QStringLiteral("Kabin"), QStringLiteral("  Kabin Kapısı="), QStringLiteral("  Pompa=")}));

        SitePick pick;
        pick.state->answer = 601;
        pick.install();
        // Setting the same site again makes the panel look for the pick anew; the button was set
        // up before the pick was installed.
        panel->setSite(602, 500, QStringLiteral("C500"), QStringLiteral("Koral Apartmanı"));
        QVERIFY(panel->btnTeknikKopyala->isEnabled());
        const QString question = QStringLiteral("\"A Blok\" tesisinin teknik bilgileri bu tesise kopyalanacak, mevcut "
                                                "teknik bilgiler silinecek. Devam etmek istiyor musunuz?");
        // Queued before the click, as the question is asked and answered inside click().
        env.dialogs.answer(Dialogs::No);
        panel->btnTeknikKopyala->click();
        // The pick is opened for the customer given to setSite(), so the user starts with the
        // sites of that customer.
        QCOMPARE(pick.state->openedWith, (QVariantMap{{QStringLiteral("CariTip"), 1}, {QStringLiteral("CariKod"), QStringLiteral("C500")},
                                               {QStringLiteral("Unvani"), QStringLiteral("Koral Apartmanı")}}));
        QCOMPARE(env.dialogs.texts(), QStringList{question});
        // Answering No leaves the target without values; the site had been picked already by then.
        QVERIFY(details(dm, 602).isEmpty());

        env.dialogs.clear();
        env.dialogs.answer(Dialogs::Yes);
        panel->btnTeknikKopyala->click();
        QCOMPARE(env.dialogs.texts(), QStringList{question});
        QCOMPARE(details(dm, 602).size(), 1);
        // The tree has been reloaded and shows the copied value. Only two lines are compared,
        // because the type is still t2 and the "Pompa" line follows.
        QCOMPARE(treeLines(panel->tvGruplar).mid(0, 2), (QStringList{QStringLiteral("Kabin"), QStringLiteral("  Kabin Kapısı=Otomatik")}));
        saveScreenshot(&host, QStringLiteral("site_features_tab"));

        // Copying writes the site: without the write right of the site screen nothing is asked.
        Rights::Screen seeOnly;
        seeOnly.number = SiteFeatures::SiteScreen;
        seeOnly.name = QStringLiteral("Tesisler");
        seeOnly.view = true;
        // Replaces the rights in use. Only `view` is set, so the screen can be seen but not
        // written.
        Rights::set({seeOnly});
        env.dialogs.clear();
        panel->btnTeknikKopyala->click();
        QCOMPARE(env.dialogs.shown.size(), 1);
        // One dialog came up and it was not the copy question, so the missing right is reported
        // before anything is asked.
        QVERIFY(env.dialogs.texts().first() != question);
    }

    // Double-clicking a criterion of a site not saved yet asks to save it first; the value window
    // then saves brand, model, value and CE numbers, adds a typed brand after asking, and shows
    // them again when it opens once more.
    void detailSavesAndReloads()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int type = Lookups::addCode(dm, SiteFeatures::ElevatorTypeCodes, QStringLiteral("Elektrikli"));
        addCustomer(dm, 500, QStringLiteral("C500"), QStringLiteral("Koral Apartmanı"));
        const int group = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Emniyet Donanımı"));
        // The flag and the allowed values decide what the value window shows: the CE fields and a
        // list. The next criterion has neither and gets a plain text field.
        const int ce = addCriterion(dm, group, QStringLiteral("Paraşüt Fren Bloğu"), {type}, true,
                                    {QStringLiteral("Ani"), QStringLiteral("Kademeli")});
        const int plain = addCriterion(dm, group, QStringLiteral("Halat Çapı"), {type});
        const int brand = SiteFeatures::saveBrand(dm, 0, group, QStringLiteral("Montanari"));
        const int model = SiteFeatures::saveModel(dm, 0, brand, QStringLiteral("PR-100"));

        QWidget host;
        auto *panel = new SiteFeaturesPanel(&host);
        (new QVBoxLayout(&host))->addWidget(panel);
        int saves = 0;
        // Stands in for the site screen's save. It has to give the panel the new id before it
        // returns true, because the value window opens for the panel's site and id 0 cannot hold
        // values.
        panel->setEnsureSaved([&] {
            ++saves;
            addSite(dm, 601, 500, QStringLiteral("A Blok"), type);
            panel->setSite(601, 500, QStringLiteral("C500"), QStringLiteral("Koral Apartmanı"));
            return true;
        });
        // Site id 0 means the site is not saved yet, which leads to the question below.
        panel->setSite(0, 500, QStringLiteral("C500"), QStringLiteral("Koral Apartmanı"));
        panel->setElevatorType(type);
        host.show();
        const QString saveFirst = QStringLiteral("Tesis bigileri Kaydedilmeden Teknik Özellik Girişi Yapılamaz\n\n"
                                                 "Tesis bilgilerini kaydettikten sonra Teknik Özellik Girişi yapmak ister misiniz?");
        env.dialogs.answer(Dialogs::No);
        // The signal is emitted directly, so the test does not depend on where the row is drawn or
        // on mouse timing.
        emit panel->tvGruplar->itemDoubleClicked(criterionItem(panel->tvGruplar, QStringLiteral("Paraşüt Fren Bloğu")), 0);
        QCOMPARE(env.dialogs.texts(), QStringList{saveFirst});
        QCOMPARE(saves, 0);

        env.dialogs.clear();
        env.dialogs.answer(Dialogs::Yes); // save the site first
        // The checks inside the handler run only if the window opens. Without this flag a window
        // that never came up would go unnoticed there.
        bool shown = false;
        // Has to be registered before the signal is emitted, since the value window is modal and
        // the handler is the only thing that fills it in and closes it.
        whenShown<TFrm_Tesis_OzellikDetay>([&](TFrm_Tesis_OzellikDetay *w) {
            shown = true;
            QVERIFY(w->windowTitle().startsWith(QStringLiteral("Emniyet Donanımı - Paraşüt Fren Bloğu")));
            QVERIFY(w->cmbDeger->isVisible() && !w->txtDeger->isVisible() && w->grpCE->isVisible());
            QCOMPARE(w->cmbMarka->count(), 2); // the empty entry and Montanari
            // The brand comes first, because choosing it fills the model list: the empty entry
            // plus PR-100 makes the two entries checked next.
            w->cmbMarka->selectId(brand);
            QCOMPARE(w->cmbModel->count(), 2);
            w->cmbModel->selectId(model);
            w->cmbDeger->setCurrentText(QStringLiteral("Kademeli"));
            w->txtSeriNo->setText(QStringLiteral("SN-77"));
            w->txtSertifikaNo->setText(QStringLiteral("AT-2020/5"));
            w->txtIzlemeNo->setText(QStringLiteral("TÜV 0036"));
            saveScreenshot(w, QStringLiteral("site_feature_detail_ce"));
            w->btnKaydet->click();
        });
        emit panel->tvGruplar->itemDoubleClicked(criterionItem(panel->tvGruplar, QStringLiteral("Paraşüt Fren Bloğu")), 0);
        QVERIFY(shown);
        QCOMPARE(saves, 1);
        QCOMPARE(details(dm, 601), QStringList{QStringLiteral("%1:%2:%3:Kademeli:SN-77:AT-2020/5:TÜV 0036").arg(ce).arg(brand).arg(model)});
        // Looked up afresh, since the tree is loaded again after a save and earlier item pointers
        // may no longer be valid.
        QTreeWidgetItem *row = criterionItem(panel->tvGruplar, QStringLiteral("Paraşüt Fren Bloğu"));
        QCOMPARE(row->text(SiteFeaturesPanel::ColBrand), QStringLiteral("Montanari"));
        QCOMPARE(row->text(SiteFeaturesPanel::ColModel), QStringLiteral("PR-100"));
        QCOMPARE(row->text(SiteFeaturesPanel::ColSerial), QStringLiteral("SN-77"));

        // Opened again it shows what was saved; a typed brand is added after the question.
        TFrm_Tesis_OzellikDetay again(601, ce);
        again.show();
        QCOMPARE(again.cmbMarka->selectedId(), brand);
        QCOMPARE(again.cmbModel->selectedId(), model);
        QCOMPARE(again.cmbDeger->currentText(), QStringLiteral("Kademeli"));
        QCOMPARE(again.txtIzlemeNo->text(), QStringLiteral("TÜV 0036"));
        env.dialogs.clear();
        env.dialogs.answer(Dialogs::Yes);
        again.cmbMarka->setEditText(QStringLiteral("Yeni Marka"));
        // Return in the edit line is what offers to add a typed brand; changing the text alone
        // asks nothing.
        emit again.cmbMarka->lineEdit()->returnPressed();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Yeni Marka Eklensin mi?")});
        // Limited to the group, which checks that the brand was added under the group of the
        // criterion. A missing row would give 0.
        const int added = scalarInt(dm, QStringLiteral("SELECT MarkaId FROM tesis_ozellik_marka WHERE MarkaAdi = 'Yeni Marka' AND GrupId = %1").arg(group));
        QVERIFY(added > 0);
        QCOMPARE(again.cmbMarka->selectedId(), added);
        QCOMPARE(again.cmbModel->count(), 1); // the new brand has no models yet

        // Without the write right of the definitions screen a typed model is not added.
        Rights::Screen site;
        site.number = SiteFeatures::SiteScreen;
        site.name = QStringLiteral("Tesisler");
        site.view = site.write = true;
        Rights::Screen definitions;
        definitions.number = SiteFeatures::DefinitionScreen;
        definitions.name = QStringLiteral("Tesis Özellik Tanımları");
        definitions.view = true;
        // Values of the site may be written, but definitions may only be seen. Adding a brand or
        // model from the value window is a change of the definitions and depends on the second
        // right.
        Rights::set({site, definitions});
        env.dialogs.clear();
        env.dialogs.answer(Dialogs::Yes);
        again.cmbModel->setEditText(QStringLiteral("YM-1"));
        emit again.cmbModel->lineEdit()->returnPressed();
        QCOMPARE(env.dialogs.shown.size(), 2); // the question, then the missing right
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM tesis_ozellik_model WHERE ModelAdi = 'YM-1'")), 0);
        // Saving still works with the site right. The refused model is stored as 0, the added
        // brand replaces Montanari, and the value and CE numbers stay as loaded.
        again.btnKaydet->click();
        QCOMPARE(details(dm, 601).first(), QStringLiteral("%1:%2:0:Kademeli:SN-77:AT-2020/5:TÜV 0036").arg(ce).arg(added));

        // A criterion without allowed values takes free text and has no CE numbers.
        TFrm_Tesis_OzellikDetay free(601, plain);
        free.show();
        QVERIFY(free.txtDeger->isVisible() && !free.cmbDeger->isVisible() && !free.grpCE->isVisible());
        free.txtDeger->setText(QStringLiteral("10 mm"));
        saveScreenshot(&free, QStringLiteral("site_feature_detail"));
        free.btnKaydet->click();
        // details() sorts by criterion id and this criterion was created after the CE one, so its
        // row is the last. Brand and model were left unset and are stored as 0.
        QCOMPARE(details(dm, 601).last(), QStringLiteral("%1:0:0:10 mm:::").arg(plain));
    }

    // The definitions windows: adding needs a parent, a criterion needs a name and a type and no
    // "|" in its values; "Yukarı" moves the row; "Sil" asks and hides the row.
    void definitionWindows()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int type = Lookups::addCode(dm, SiteFeatures::ElevatorTypeCodes, QStringLiteral("Elektrikli"));

        TFrm_Tesis_Ozellik_GrupList w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // No group exists yet, so the click ends in a message and opens no edit window; no handler
        // is needed.
        w.pnlKriter->btnEkle->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Kriter Eklemek için öncelikle GRUP Ekleyiniz!")});

        for (const QString &name : {QStringLiteral("Kabin"), QStringLiteral("Kuyu")}) {
            // Registered once per pass, because each click on the add button opens one window. The
            // name is copied into the handler, which runs later than this statement.
            whenShown<TFrm_Tesis_Ozellik_AdEdit>([name](TFrm_Tesis_Ozellik_AdEdit *e) {
                e->txtAdi->setText(name);
                saveScreenshot(e, QStringLiteral("site_feature_name_edit"));
                e->btnKaydet->click();
            });
            w.pnlGrup->btnEkle->click();
        }
        QCOMPARE(w.pnlGrup->rowCount(), 2);
        // The row just added becomes the current one, so the criterion added below goes under
        // "Kuyu".
        QCOMPARE(w.pnlGrup->currentName(), QStringLiteral("Kuyu"));
        const int kuyu = w.pnlGrup->currentId();

        env.dialogs.clear();
        // Save is clicked three times in the same window. The first two are refused with a message
        // and leave it open with its contents; the third is accepted and ends the modal run.
        whenShown<TFrm_Tesis_Ozellik_KriterEdit>([&](TFrm_Tesis_Ozellik_KriterEdit *e) {
            QCOMPARE(e->txtGrup->text(), QStringLiteral("Kuyu"));
            e->txtKriterAdi->setText(QStringLiteral("Tampon Tipi"));
            e->btnKaydet->click(); // no elevator type yet
            QVERIFY(e->checkElevatorType(type));
            e->chkCE->setChecked(true);
            e->memDegerler->setPlainText(QStringLiteral("Yaylı\nHidrolik|Yağlı\n"));
            e->btnKaydet->click(); // "|" in a value
            // The empty line and the line break at the end must not become values; only "Yaylı"
            // and "Hidrolik" are stored.
            e->memDegerler->setPlainText(QStringLiteral("Yaylı\n\nHidrolik\n"));
            saveScreenshot(e, QStringLiteral("site_feature_criterion_edit"));
            e->btnKaydet->click();
        });
        w.pnlKriter->btnEkle->click();
        // Exactly two messages in this sequence, so the third save raised none.
        QCOMPARE(env.dialogs.texts(), (QStringList{QStringLiteral("Asansör Tipi seçiniz!"), SiteFeatures::SeparatorRefusal}));
        QCOMPARE(w.pnlKriter->rowCount(), 1);
        // The grid joins the values with a comma for display, while the saved criterion gives them
        // back as a list.
        QCOMPARE(w.pnlKriter->grdList->currentValue(QStringLiteral("Degerler")).toString(), QStringLiteral("Yaylı, Hidrolik"));
        QCOMPARE(w.pnlKriter->grdList->currentValue(QStringLiteral("AsansorTipleri")).toString(), QStringLiteral("Elektrikli"));
        const int criterion = w.pnlKriter->currentId();
        const std::optional<SiteFeatures::Criterion> saved = SiteFeatures::criterion(dm, criterion);
        QVERIFY(saved && saved->ce && saved->groupId == kuyu);
        QCOMPARE(saved->values, (QStringList{QStringLiteral("Yaylı"), QStringLiteral("Hidrolik")}));

        // "Kuyu" was second and becomes first. The selection has to follow the row and not the
        // position, otherwise the criteria pane would switch to "Kabin" and be empty.
        w.pnlGrup->btnYukari->click();
        QCOMPARE(liveIds(dm, Level::Group).first(), kuyu);
        QCOMPARE(w.pnlGrup->currentId(), kuyu);
        QCOMPARE(w.pnlKriter->rowCount(), 1);
        saveScreenshot(&w, QStringLiteral("site_feature_groups"));

        env.dialogs.clear();
        env.dialogs.answer(Dialogs::Yes);
        w.pnlKriter->btnSil->click();
        QCOMPARE(env.dialogs.texts(), QStringList{Dialogs::DeleteQuestion});
        QCOMPARE(w.pnlKriter->rowCount(), 0);
        // Deleting only sets the Sil flag; the row stays in the table, so ids that refer to it
        // still resolve.
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT Sil FROM tesis_ozellik_kriter WHERE KriterId = %1").arg(criterion)), 1);

        // Brands and models: a model needs a brand.
        TFrm_Tesis_Ozellik_MarkaList m;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        // The first group is selected on opening, which is "Kuyu" after the move above. The brand
        // added below therefore belongs to it.
        QCOMPARE(m.pnlGrup->currentId(), kuyu);
        env.dialogs.clear();
        // With no brand in the group there is no parent for a model, so the click only shows the
        // message.
        m.pnlModel->btnEkle->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Model Eklemek için öncelikle Marka Ekleyiniz!")});
        whenShown<TFrm_Tesis_Ozellik_AdEdit>([](TFrm_Tesis_Ozellik_AdEdit *e) {
            QCOMPARE(e->txtUst->text(), QStringLiteral("Kuyu"));
            e->txtAdi->setText(QStringLiteral("Oleo"));
            e->btnKaydet->click();
        });
        m.pnlMarka->btnEkle->click();
        // The new brand is current after its save, so the name window for the model names "Oleo"
        // as the parent and not the group.
        whenShown<TFrm_Tesis_Ozellik_AdEdit>([](TFrm_Tesis_Ozellik_AdEdit *e) {
            QCOMPARE(e->txtUst->text(), QStringLiteral("Oleo"));
            e->txtAdi->setText(QStringLiteral("LB-3"));
            saveScreenshot(e, QStringLiteral("site_feature_model_edit"));
            e->btnKaydet->click();
        });
        m.pnlModel->btnEkle->click();
        QCOMPARE(m.pnlMarka->currentName(), QStringLiteral("Oleo"));
        QCOMPARE(m.pnlModel->currentName(), QStringLiteral("LB-3"));
        saveScreenshot(&m, QStringLiteral("site_feature_brands"));
    }
};

VK_TEST(TestSiteFeatures)

#include "tst_SiteFeatures.moc"
