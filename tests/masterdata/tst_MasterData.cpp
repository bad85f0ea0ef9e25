#include <QTest>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/CodeStore.h"
#include "masterdata/CurrencyStore.h"
#include "masterdata/Lookups.h"
#include "masterdata/RegionStore.h"
#include "masterdata/ui/DropDowns.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {
int scalarInt(TDataModul &dm, const QString &sql)
{
    return dm.newCompanyQuery().exec(sql).scalar().toInt();
}

void grantCodes(bool write)
{
    Rights::Screen s;
    s.number = 141;
    s.name = QStringLiteral("Tanımlamalar");
    s.view = true;
    s.write = write;
    Rights::set({s});
}
} // namespace

class TestMasterData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    void dropDownListsStartWithTheEmptyItem()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int group = Lookups::addCode(dm, CodeStore::FaultGroup, QStringLiteral("Kapı"));
        Lookups::addCode(dm, CodeStore::Fault, QStringLiteral("Kapı kilidi"), group);
        Lookups::addCode(dm, CodeStore::Fault, QStringLiteral("Motor ısınması"));
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO bolge (BolgeKodu, BolgeAdi) VALUES ('K1', 'Kadıköy'), ('B1', 'Beşiktaş')"));
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO doviz (DovizId, DovizTipi, KisaAdi, DovizAdi) VALUES (2, '$', 'USD', 'Dolar') "
                                                 "ON DUPLICATE KEY UPDATE DovizTipi = '$'"));

        const QPair<QString, int> empty{QString(), 0};
        const QList<Lookups::Items> lists{
            Lookups::codes(dm, CodeStore::Fault), Lookups::codes(dm, CodeStore::Fault, group), Lookups::codes(dm, 99),
            Lookups::staff(dm, Lookups::AnyDuty, false), Lookups::regions(dm), Lookups::currencies(dm, true),
            Lookups::currencies(dm, false)};
        for (const Lookups::Items &items : lists)
            QCOMPARE(items.value(0), empty);
        QCOMPARE(lists[0].size(), 3);
        QCOMPARE(lists[1].size(), 2); // only the group's children
        QCOMPARE(lists[1][1].first, QStringLiteral("Kapı kilidi"));
        QCOMPARE(lists[2].size(), 1);
        QCOMPARE(lists[4][1].first, QStringLiteral("Beşiktaş")); // by name
        QCOMPARE(lists[5][1].second, 1);
        for (const auto &item : lists[6])
            QVERIFY(item.second != 1);

        // The widget: the selected id of the empty item and of an unknown id is 0; currencies
        // select the first real entry.
        LookupCombo combo;
        DropDowns::fillCurrencies(&combo, false);
        QCOMPARE(combo.selectedId(), 2);
        combo.selectId(12345);
        QCOMPARE(combo.selectedId(), 0);
        QCOMPARE(combo.currentIndex(), 0);
        DropDowns::fillCodes(&combo, CodeStore::Fault, group);
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.selectedId(), 0);
    }

    void typedMissingCodeIsOfferedForAdding()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const QString quoted = QStringLiteral("O'Brien \"Lift\" \\ Ltd");
        const QString countCodes = QStringLiteral("SELECT COUNT(*) FROM kodlar WHERE KodTipi = 8");
        const int before = scalarInt(dm, countCodes);

        LookupCombo combo;
        DropDowns::fillCodes(&combo, 8);
        DropDowns::enableAddMissingCode(&combo, 8);
        ScriptedDialogs dialogs;

        // No: nothing written, the text stays as typed.
        grantCodes(true);
        dialogs.answer(Dialogs::No);
        combo.setEditText(quoted);
        emit combo.lineEdit()->returnPressed();
        QCOMPARE(dialogs.texts(), QStringList{quoted + QStringLiteral(" Eklensin mi?")});
        QCOMPARE(scalarInt(dm, countCodes), before);
        QCOMPARE(combo.currentText(), quoted);

        // Yes without the write right: refused, nothing written.
        grantCodes(false);
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        emit combo.lineEdit()->returnPressed();
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(scalarInt(dm, countCodes), before);

        // Yes with the right: the text goes in as typed (a bound value), and is selected.
        grantCodes(true);
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        emit combo.lineEdit()->returnPressed();
        QCOMPARE(scalarInt(dm, countCodes), before + 1);
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("SELECT KodId, MblUpdate FROM kodlar WHERE KodTipi = 8 AND KodAciklama = ?"));
        q.addBind(quoted).exec();
        QVERIFY(q.next());
        QCOMPARE(combo.selectedId(), q.value(0).toInt());
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(combo.currentText(), quoted);

        // A text that is an item (in any case) only selects it.
        dialogs.clear();
        combo.setEditText(QStringLiteral("o'brien \"LIFT\" \\ LTD"));
        emit combo.lineEdit()->returnPressed();
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(combo.currentText(), quoted);
    }

    void duplicateCodesAreFound()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int otis = CodeStore::save(dm, 0, 8, QStringLiteral("Otis"), 0);
        struct Case { int type; QString text; int exceptId; bool found; };
        const QList<Case> cases{
            {8, QStringLiteral("Otis"), 0, true},        // same type and text, another row
            {8, QStringLiteral("  OTİS "), 0, true},     // as the server compares: trimmed, Turkish case
            {8, QStringLiteral("Otis"), otis, false},    // its own row: an unchanged re-save
            {9, QStringLiteral("Otis"), 0, false},       // same text, another type
            {8, QStringLiteral("Otis Lift"), 0, false},
        };
        for (const Case &c : cases)
            QVERIFY2(CodeStore::exists(dm, c.type, c.text, c.exceptId) == c.found, qPrintable(c.text));
        QCOMPARE(CodeStore::save(dm, otis, 8, QStringLiteral("Otis"), 0), otis);
        CodeStore::save(dm, 0, 9, QStringLiteral("Otis"), 0);

        // A fault name without a group: parent 0 and an empty group name in the list.
        const int fault = CodeStore::save(dm, 0, CodeStore::Fault, QStringLiteral("Halat koptu"), 0);
        Query q = dm.newCompanyQuery();
        QVariantList binds;
        ListQuery l = CodeStore::listSource(CodeStore::Fault);
        q.prepare(l.sql + QStringLiteral(" AND k.KodId = ?"));
        for (const QVariant &b : l.binds)
            q.addBind(b);
        q.addBind(fault).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("UstId")).toInt(), 0);
        QVERIFY(q.value(QStringLiteral("GrupAdi")).toString().isEmpty());
    }

    void activeStaffByEndOfEmployment()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        dm.newCompanyQuery().exec(QStringLiteral(
            "INSERT INTO personel (AdiSoyadi, IstenCikis, GorevBakim, GorevAriza, GorevIdari) VALUES "
            "('A Açık', NULL, 1, -1, -1), ('B Sıfır', '0000-00-00', 1, 1, -1), ('C Dün', CURDATE() - INTERVAL 1 DAY, 1, -1, 1), "
            "('D Bugün', CURDATE(), 1, -1, -1), ('E Yarın', CURDATE() + INTERVAL 1 DAY, -1, 1, 1)"));
        auto names = [](const Lookups::Items &items) {
            QStringList out;
            for (const auto &i : items.mid(1))
                out << i.first.left(1);
            return out.join(QString());
        };
        struct Case { int duty; bool active; QString expected; };
        const QList<Case> cases{
            {Lookups::AnyDuty, false, QStringLiteral("ABCDE")},
            {Lookups::AnyDuty, true, QStringLiteral("ABE")},
            {Lookups::Maintenance, true, QStringLiteral("AB")},
            {Lookups::Maintenance, false, QStringLiteral("ABCD")},
            {Lookups::Fault, true, QStringLiteral("BE")},
            {Lookups::Administration, true, QStringLiteral("E")},
        };
        for (const Case &c : cases)
            QCOMPARE(names(Lookups::staff(dm, c.duty, c.active)), c.expected);
    }

    void routeOrderAfterADrop_data()
    {
        QTest::addColumn<QList<int>>("orders");   // the route in display order
        QTest::addColumn<QList<int>>("selected"); // row indexes
        QTest::addColumn<int>("target");          // row index
        QTest::addColumn<QList<int>>("expected"); // orders afterwards, same rows
        const QList<int> seven{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("5,6,7 onto 2") << seven << QList<int>{4, 5, 6} << 1 << QList<int>{1, 5, 6, 7, 2, 3, 4};
        QTest::newRow("2,3 onto 6") << seven << QList<int>{1, 2} << 5 << QList<int>{1, 5, 6, 2, 3, 4, 7};
        QTest::newRow("one row to the end") << QList<int>{1, 2, 3, 4} << QList<int>{0} << 3 << QList<int>{4, 1, 2, 3};
        QTest::newRow("one row to the top") << QList<int>{1, 2, 3, 4} << QList<int>{3} << 0 << QList<int>{2, 3, 4, 1};
        QTest::newRow("orders with gaps") << QList<int>{10, 20, 30, 40} << QList<int>{2, 3} << 0 << QList<int>{12, 22, 10, 11};
        // Onto a row of the block itself: nothing moves (the block would collide with its neighbours).
        QTest::newRow("onto the block") << seven << QList<int>{4, 5, 6} << 5 << seven;
        // Repeated orders would leave two regions on one place: the route is numbered anew instead.
        QTest::newRow("repeated orders") << QList<int>{1, 2, 2, 3} << QList<int>{3} << 1 << QList<int>{1, 3, 4, 2};
        QTest::newRow("rows not adjacent") << seven << QList<int>{1, 3} << 6 << QList<int>{1, 6, 2, 7, 3, 4, 5};
    }

    void routeOrderAfterADrop()
    {
        QFETCH(QList<int>, orders);
        QFETCH(QList<int>, selected);
        QFETCH(int, target);
        QFETCH(QList<int>, expected);
        QList<RegionStore::RouteRow> rows;
        for (int i = 0; i < orders.size(); ++i)
            rows.append({100 + i, QString(), QString(), orders[i]});
        const QMap<int, int> changes = RegionStore::dropOrders(rows, selected, target);
        QList<int> after;
        for (const auto &r : rows)
            after << changes.value(r.id, r.Oncelik);
        QCOMPARE(after, expected);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) // only real changes are written
            QVERIFY(orders[it.key() - 100] != it.value());
    }

    void regionsAndTheirRoute()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        QCOMPARE(RegionStore::nextOrder(dm), 1);
        QList<int> ids;
        for (int i = 1; i <= 4; ++i) {
            RegionStore::Region r;
            r.BolgeKodu = QStringLiteral("R%1").arg(i);
            r.BolgeAdi = QStringLiteral("Bölge %1").arg(i);
            r.Oncelik = RegionStore::nextOrder(dm);
            r.BakimPerId = 7;
            ids << RegionStore::save(dm, r);
            QCOMPARE(ids.last(), scalarInt(dm, QStringLiteral("SELECT MAX(BolgeId) FROM bolge")));
        }
        QCOMPARE(RegionStore::load(dm, ids[2])->Oncelik, 3);
        QVERIFY(RegionStore::duplicate(dm, QStringLiteral("R2"), QStringLiteral("Bölge 2"), 0));
        QVERIFY(!RegionStore::duplicate(dm, QStringLiteral("R2"), QStringLiteral("Bölge 2"), ids[1]));
        QVERIFY(!RegionStore::duplicate(dm, QStringLiteral("R2"), QStringLiteral("Bölge 3"), 0));

        // The last region moved to the top, written in one go.
        auto route = RegionStore::route(dm, 7);
        RegionStore::applyOrders(dm, RegionStore::dropOrders(route, {3}, 0));
        route = RegionStore::route(dm, 7);
        QList<int> order;
        for (const auto &r : route)
            order << r.id;
        QCOMPARE(order, (QList<int>{ids[3], ids[0], ids[1], ids[2]}));
        QCOMPARE(route.last().Oncelik, 4);
        RegionStore::renumber(dm, {ids[0], ids[1], ids[2], ids[3]});
        QCOMPARE(RegionStore::route(dm, 7).first().id, ids[0]);
        RegionStore::remove(dm, ids[0]);
        QVERIFY(!RegionStore::load(dm, ids[0]));
    }

    void baseCurrencyIsNeverDeleted()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        QVERIFY(!CurrencyStore::remove(dm, CurrencyStore::BaseCurrency));
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM doviz WHERE DovizId = 1")), 1);
        const int gbp = CurrencyStore::save(dm, 0, QStringLiteral("£"), QStringLiteral("GBP"), QStringLiteral("İngiliz Sterlini"));
        QVERIFY(gbp > 1);
        QCOMPARE(CurrencyStore::save(dm, gbp, QStringLiteral("£"), QStringLiteral("GBP"), QStringLiteral("Sterlin")), gbp);
        QVERIFY(CurrencyStore::remove(dm, gbp));
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM doviz WHERE DovizId = %1").arg(gbp)), 0);
    }

    void addressEntriesWithChildrenStay()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int tr = RegionStore::savePlace(dm, {0, 0, 1, QStringLiteral("TR"), QStringLiteral("TR"), QStringLiteral("Türkiye")});
        const int ist = RegionStore::savePlace(dm, {0, tr, 2, QStringLiteral("34"), QStringLiteral("İST"), QStringLiteral("İstanbul")});
        QVERIFY(RegionStore::placeCodeInUse(dm, 2, tr, QStringLiteral("34"), 0));
        QVERIFY(!RegionStore::placeCodeInUse(dm, 2, tr, QStringLiteral("34"), ist)); // its own code
        QVERIFY(!RegionStore::placeCodeInUse(dm, 2, 999, QStringLiteral("34"), 0));  // under another parent
        QVERIFY(!RegionStore::removePlace(dm, tr));
        QCOMPARE(RegionStore::places(dm, 1, 0).size(), 1);
        QVERIFY(RegionStore::removePlace(dm, ist));
        QVERIFY(RegionStore::removePlace(dm, tr));
        QVERIFY(RegionStore::places(dm, 1, 0).isEmpty());
    }
};

VK_TEST(TestMasterData)
#include "tst_MasterData.moc"
