/*
 * Checks the checklist logic without any window: the month rule and the stop captions as plain
 * functions, then load, save and laterMonthsExist against a test database. The database tests
 * define criteria in an Env of their own and load a month into a Sheet. Those that save edit the
 * sheet's rows in memory, hand them back to save and read bakimkriter_kontrol with SQL to see what
 * was stored. The sheet is thus a working copy, and the table alone shows whether a save took
 * effect.
 */
#include <QTest>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "service/Checklist.h"
#include "support/OtherWorkstation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "FaultWindowFixture.h"

using namespace Checklist;

namespace {

// The checklist site of ChecklistEnv, with the reasons of a criterion and the stored rows of a month.
struct Env : ChecklistEnv
{
    // The value exec gives back is used by the tests as the new reason's id.
    int reason(int criterion, const QString &name)
    {
        return exec(QStringLiteral("INSERT INTO bakimkriter_sebep (Ust_Id, Adi, SiraNo) VALUES (?, ?, 1)"), {criterion, name});
    }
    // Counts the site's rows for every criterion and stop of the month. The year is fixed in the
    // SQL, so a test that uses this has to stay in 2026.
    int rowCount(int month)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM bakimkriter_kontrol WHERE TesisId = ? AND Yil = 2026 AND Ay = ?"), {site, month})
            .toInt();
    }
};

// Ids come in the order of their first row, so comparing the list checks the sheet's sorting too.
// A floor check with rows for stops 1, 2 and 3 gives its id once.
QList<int> criteriaOf(const Sheet &sheet)
{
    QList<int> ids;
    for (const Row &r : sheet.rows)
        if (!ids.contains(r.criterionId))
            ids << r.criterionId;
    return ids;
}

// The result points into the sheet's own rows, so a change made through it is part of what save
// receives later; it must not outlive the sheet. Criteria that are not checked per stop have stop
// 0, the default here.
Row *find(Sheet &sheet, int criterion, int stop = 0)
{
    for (Row &r : sheet.rows)
        if (r.criterionId == criterion && r.stop == stop)
            return &r;
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. As the class with Q_OBJECT stands in a .cpp, the moc output has to be included
// at the end, or its meta-object is missing when linking.
class TestChecklist : public QObject
{
    Q_OBJECT
private slots:
    // Months in which a criterion of a period is due; a period below 1 never is.
    void appliesInMonth_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QList<int>>("months");
        QTest::newRow("monthly") << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("every 3 months") << 3 << QList<int>{3, 6, 9, 12};
        // Due months are the multiples of the period within the year: 4 gives 4, 8 and 12, and 12
        // leaves December only.
        QTest::newRow("every 4 months") << 4 << QList<int>{4, 8, 12};
        QTest::newRow("yearly") << 12 << QList<int>{12};
        // Periods below 1 need rows of their own because a bare remainder would not do: m % 0 is
        // undefined, and 3 % -3 is 0, which would make March due.
        QTest::newRow("period 0") << 0 << QList<int>{};
        QTest::newRow("negative period") << -3 << QList<int>{};
    }
    void appliesInMonth()
    {
        QFETCH(int, period);
        QFETCH(QList<int>, months);
        QList<int> due;
        // All twelve months are asked, so a month too many fails the comparison just as a missing
        // one does.
        for (int m = 1; m <= 12; ++m)
            if (Checklist::appliesInMonth(period, m))
                due << m;
        QCOMPARE(due, months);
    }

    // Stop columns are titled by the site's list of stop names, then "Durak n".
    void stopCaptions_data()
    {
        QTest::addColumn<int>("stops");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("no names") << 2 << QString() << QStringList{"Durak 1", "Durak 2"};
        // The number in a made-up caption is the stop's position, not a count of unnamed stops:
        // after two names the third stop is "Durak 3".
        QTest::newRow("fewer names than stops") << 3 << QStringLiteral("Zemin|1. Kat") << QStringList{"Zemin", "1. Kat", "Durak 3"};
        // Names beyond the number of stops are dropped, and "-1" is a caption like any other.
        QTest::newRow("more names than stops") << 1 << QStringLiteral("-1|Zemin") << QStringList{"-1"};
    }
    void stopCaptions()
    {
        QFETCH(int, stops);
        QFETCH(QString, list);
        QFETCH(QStringList, captions);
        QCOMPARE(Checklist::stopCaptions(stops, list), captions);
    }

    // The month's list holds the criteria due in it, for the site's elevator type only; floor
    // checks come once per stop.
    void listHoldsTheCriteriaDueInTheMonth()
    {
        VK_REQUIRE_DB();
        Env env;
        // The two numbers are the period in months and the order number within the group.
        const int quarterly = env.criterion(env.machineRoom, QStringLiteral("Halat kontrolü"), 3, 1);
        const int monthly = env.criterion(env.machineRoom, QStringLiteral("Motor yağı"), 1, 2);
        // Monthly like the oil criterion, so nothing but its elevator type can keep it out of
        // April.
        const int otherType = env.criterion(env.machineRoom, QStringLiteral("Hidrolik pompa"), 1, 3, env.otherType);
        const int door = env.criterion(env.floors, QStringLiteral("Kapı kilidi"), 1, 1);

        Sheet march = load(env.dm(), env.site, 2026, 3);
        // March is a multiple of 3, so the quarterly criterion is in; April below is not.
        QCOMPARE(criteriaOf(march), (QList<int>{quarterly, monthly, door}));
        Sheet april = load(env.dm(), env.site, 2026, 4);
        QCOMPARE(criteriaOf(april), (QList<int>{monthly, door}));
        QVERIFY(!criteriaOf(april).contains(otherType));
        QList<int> stops;
        for (const Row &r : april.rows)
            if (r.criterionId == door)
                stops << r.stop;
        // Stops count from 1, in ascending order, one row each for the site's three stops.
        QCOMPARE(stops, (QList<int>{1, 2, 3}));
        QCOMPARE(april.stopCaptions, (QStringList{"Zemin", "1. Kat", "Durak 3"}));
        QCOMPARE(april.groups.size(), 2);
        QVERIFY(april.groups[1].floorCheck);
    }

    // A nonconformity found in March shows in April with its reasons and March's record; set right in
    // April it is stored as April's row and no longer counts as open.
    void nonconformityIsCarriedUntilSetRight()
    {
        VK_REQUIRE_DB();
        Env env;
        const int rope = env.criterion(env.machineRoom, QStringLiteral("Halat kontrolü"), 1, 1);
        const int worn = env.reason(rope, QStringLiteral("Halat aşınmış"));
        const int march = env.maintenance(3), april = env.maintenance(4);

        Sheet sheet = load(env.dm(), env.site, 2026, 3);
        Row *r = find(sheet, rope);
        QVERIFY(r);
        // Result, reason ids, free text and the composed text are separate fields that the caller
        // fills in together. reasonText puts the free text first, which gives "Makara sesli, Halat
        // aşınmış" in April.
        r->result = Nonconforming;
        r->reasonIds = QString::number(worn);
        r->other = QStringLiteral("Makara sesli");
        r->reasonText = reasonText(r->other, {QStringLiteral("Halat aşınmış")});
        r->changed = true;
        QVERIFY(save(env.dm(), env.site, march, 2026, 3, sheet.rows));
        QCOMPARE(env.scalar(QStringLiteral("SELECT IlkArzBkmId FROM bakimkriter_kontrol WHERE KontrolId = ? AND Ay = 3"), {rope}).toInt(),
                 march);

        Sheet next = load(env.dm(), env.site, 2026, 4);
        r = find(next, rope);
        QVERIFY(r);
        QCOMPARE(r->result, int(Nonconforming));
        // No April row exists yet, so the result and reasons above are March's, shown in a row
        // that still has to be stored.
        QCOMPARE(r->existingId, 0);
        QCOMPARE(r->firstRecordId, march);
        QCOMPARE(r->reasonIds, QString::number(worn));
        QCOMPARE(r->reasonText, QStringLiteral("Makara sesli, Halat aşınmış"));

        // firstRecordId is left alone on purpose: it goes back to save with March's record, which
        // the query below expects in IlkArzBkmId.
        r->result = Conforming;
        r->reasonIds.clear();
        r->other.clear();
        r->reasonText.clear();
        r->changed = true;
        QVERIFY(save(env.dm(), env.site, april, 2026, 4, next.rows));
        Query q = env.dm().newCompanyQuery();
        q.prepare(QStringLiteral("SELECT ArzBkmId, Sonuc, IlkArzBkmId FROM bakimkriter_kontrol WHERE KontrolId = ? AND Ay = 4"));
        q.addBind(rope).exec();
        QVERIFY(q.next());
        // In order: written under April's record, result 0 for conforming, first found under
        // March's record.
        QCOMPARE((QList<int>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()}), (QList<int>{april, 0, march}));
        QVERIFY(!q.next());

        // May's list carries April's conforming row: the item is closed
        Sheet may = load(env.dm(), env.site, 2026, 5);
        QVERIFY(find(may, rope));
        QCOMPARE(find(may, rope)->result, int(Conforming));
    }

    // With rows stored for May, April can be read but not saved; nothing is written.
    void laterMonthFreezesTheMonth()
    {
        VK_REQUIRE_DB();
        Env env;
        const int rope = env.criterion(env.machineRoom, QStringLiteral("Halat kontrolü"), 1, 1);
        env.exec(QStringLiteral("INSERT INTO bakimkriter_kontrol (ArzBkmId, TesisId, KontrolId, Kat, Yil, Ay, Sonuc) "
                                "VALUES (?, ?, ?, 0, 2026, 5, 0)"),
                 {env.maintenance(5), env.site, rope});
        // Only months after the given one count: May's row blocks April but not May itself.
        QVERIFY(laterMonthsExist(env.dm(), env.site, 2026, 4));
        QVERIFY(!laterMonthsExist(env.dm(), env.site, 2026, 5));
        Sheet april = load(env.dm(), env.site, 2026, 4);
        QVERIFY(find(april, rope));
        // The row is really edited, so the count of 0 at the end proves a refusal and not a lack
        // of changes.
        find(april, rope)->result = NotApplicable;
        find(april, rope)->changed = true;
        QVERIFY(!save(env.dm(), env.site, env.maintenance(4), 2026, 4, april.rows));
        QCOMPARE(env.rowCount(4), 0);
    }

    // Two workstations save the same month's checklist at once: each criterion keeps one row, with
    // the values of the save that came last.
    void simultaneousSavesKeepOneRowEach()
    {
        VK_REQUIRE_DB();
        Env env;
        const int rope = env.criterion(env.machineRoom, QStringLiteral("Halat kontrolü"), 1, 1);
        const int oil = env.criterion(env.machineRoom, QStringLiteral("Motor yağı"), 1, 2);
        const int april = env.maintenance(4);
        // Loaded before the other workstation writes, so this sheet knows nothing of the row that
        // is about to appear.
        Sheet sheet = load(env.dm(), env.site, 2026, 4);
        find(sheet, rope)->result = Nonconforming;
        find(sheet, rope)->other = QStringLiteral("Gevşek");
        find(sheet, rope)->reasonText = QStringLiteral("Gevşek");
        find(sheet, rope)->changed = true;
        {
            // The other row has the same criterion, stop and month but result 2, while the sheet
            // holds Nonconforming, stored as 1; the value left at the end tells whose save came
            // last.
            OtherWorkstation other(env.fx,
                                   QStringLiteral("INSERT INTO ") + env.fx.companyDb()
                                       + QStringLiteral(".bakimkriter_kontrol (ArzBkmId, TesisId, KontrolId, Kat, Yil, Ay, Sonuc) "
                                                        "VALUES (?, ?, ?, 0, 2026, 4, 2)"),
                                   {april, env.site, rope});
            QVERIFY2(other.started(), qPrintable(other.failure()));
            QVERIFY(save(env.dm(), env.site, april, 2026, 4, sheet.rows));
            other.finish();
        }
        // One row for the rope and one for the oil. The oil row was never marked as changed, yet
        // save stores it too.
        QCOMPARE(env.rowCount(4), 2);
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM bakimkriter_kontrol WHERE KontrolId = ? AND Ay = 4"), {rope}).toInt(), 1);
        QCOMPARE(env.scalar(QStringLiteral("SELECT Sonuc FROM bakimkriter_kontrol WHERE KontrolId = ? AND Ay = 4"), {rope}).toInt(), 1);
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM bakimkriter_kontrol WHERE KontrolId = ? AND Ay = 4"), {oil}).toInt(), 1);
    }
};

VK_TEST(TestChecklist)
#include "tst_Checklist.moc"
