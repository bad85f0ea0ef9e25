/*
 * Tests the rules and queries behind the work order windows without opening one: the list filter,
 * the row texts and order, and the deleting, shifting, changing, copying and saving of orders. A
 * test fills a fresh WorkOrderEnv with orders, calls functions of WorkOrders with the
 * environment's data module, and compares return values and stored rows. The list tests build
 * their SQL from WorkOrders::listSource() and GridQuery and run it directly, so filter and sorting
 * are checked without a grid.
 */
#include <QTest>

#include <algorithm>

#include "frame/Dialogs.h"
#include "frame/GridQuery.h"
#include "service/WorkOrders.h"
#include "support/TestRegistry.h"

#include "FaultWindowFixture.h"

namespace {

// The rows of the list filter as (IkazEmirId -> field) in the list's order.
QList<QVariantMap> listRows(WorkOrderEnv &env, const WorkOrders::ListFilter &f)
{
    // The filter is first turned into a list description and then into SQL with placeholders. The
    // values are returned separately in binds.
    const ListQuery l = WorkOrders::listSource(f);
    QVariantList binds;
    const QString sql = GridQuery::build(l, {}, {}, {}, &binds);
    Query q = env.dm().newCompanyQuery();
    q.prepare(sql);
    // The values must be bound in the order in which build() returned them, as addBind() fills the
    // placeholders by position.
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
    QList<QVariantMap> rows;
    // The rows are kept in the order of the query, which kindsColourProgressAndOrder relies on.
    // Each row is reduced to the fields the tests look at.
    while (q.next()) {
        QVariantMap row;
        for (const char *field : {"IkazEmirId", "KayitTipiAck", "Renk", "IslemTip", "PersonelAdi", "TesisAdi", "BakimAyAck"})
            row.insert(QString::fromLatin1(field), q.value(QString::fromLatin1(field)));
        rows << row;
    }
    return rows;
}

// Sorted, so that the filter tests compare which rows are found and leave their order to a
// separate test.
QList<int> listIds(WorkOrderEnv &env, const WorkOrders::ListFilter &f)
{
    QList<int> ids;
    for (const QVariantMap &r : listRows(env, f))
        ids << r.value(QStringLiteral("IkazEmirId")).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Keeps the many literal dates below short. The arguments are year, month and day, in that order.
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

} // namespace

// Each test fills its own environment, so row counts such as orderCount() being 1 hold whatever
// ran before. Fixed dates of 2026 are used, as the list query is given its dates by the filter and
// not by the clock.
class TestWorkOrders : public QObject
{
    Q_OBJECT
private slots:
    // The filters over a small set of rows: dates as ranges with both ends included, kinds, states,
    // staff or no staff, region, customer and site texts; sites without a contract never show.
    void listFilters_data()
    {
        // The filter is written as parts separated by ";", each "key=value" or a bare key, with
        // ".." between the ends of a date range. The body translates it into a ListFilter.
        QTest::addColumn<QString>("filter");
        // Names of the rows the body inserts; they are translated into ids once these are known.
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plan dates of December") << "plan=2026-12-01..2026-12-31" << QStringList{"pA12", "pB12", "wo", "insp"};
        // A range with the same day at both ends must still find the row of that day.
        QTest::newRow("one plan day, both ends included") << "plan=2026-12-15..2026-12-15" << QStringList{"insp"};
        QTest::newRow("open rows of December") << "plan=2026-12-01..2026-12-31;state=open" << QStringList{"pA12", "wo", "insp"};
        QTest::newRow("done rows") << "state=done" << QStringList{"pB12", "pA11"};
        // A month without a year matches the December rows of 2025 and 2026 alike.
        QTest::newRow("periodic of December in every year") << "kind=periodic;month=12" << QStringList{"pA12", "pB12", "pA12prev"};
        QTest::newRow("work orders") << "kind=orders" << QStringList{"wo"};
        QTest::newRow("inspections") << "kind=inspections" << QStringList{"insp"};
        QTest::newRow("staff Ali") << "staff=ali" << QStringList{"pA12", "pB12", "pA11", "pA12prev"};
        QTest::newRow("without staff") << "unassigned" << QStringList{"insp", "warn"};
        // Lists the rows of sites A and B; both orders at the third site stay out.
        QTest::newRow("region") << "region" << QStringList{"pA12", "pB12", "warn", "pA11", "pA12prev"};
        QTest::newRow("site name, any case") << "site=gül" << QStringList{"wo", "insp"};
        QTest::newRow("customer code") << "code=C-2" << QStringList{"wo", "insp"};
        QTest::newRow("customer title") << "title=lale" << QStringList{"pA12", "pB12", "warn", "pA11", "pA12prev"};
        // addOrder() gives a row its plan date as order date too. The rows found are dated the 6th
        // and the 10th, exactly on the two ends, while the 5th and the 15th fall outside.
        QTest::newRow("order dates") << "order=2026-12-06..2026-12-10" << QStringList{"pB12", "wo"};
    }
    void listFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        // Maps the names used in the data table to the ids of this run.
        QMap<QString, int> row;
        // The rows are chosen so that each filter leaves some out: two years, two months, open and
        // completed rows, with and without staff.
        row["pA12"] = env.addOrder(env.siteA, env.ali, 12, 0, d(2026, 12, 5));
        row["pB12"] = env.addOrder(env.siteB, env.ali, 12, 0, d(2026, 12, 6), d(2026, 12, 7));
        row["wo"] = env.addOrder(env.siteGul, env.veli, 0, 1, d(2026, 12, 10));
        row["insp"] = env.addOrder(env.siteGul, 0, 0, 2, d(2026, 12, 15));
        row["warn"] = env.addOrder(env.siteA, 0, 0, 0, d(2026, 11, 20), QDate(), 1, 1);
        row["pA11"] = env.addOrder(env.siteA, env.ali, 11, 0, d(2026, 11, 3), d(2026, 11, 4));
        row["pA12prev"] = env.addOrder(env.siteA, env.ali, 12, 0, d(2025, 12, 4));
        env.addOrder(env.siteOld, env.veli, 0, 1, d(2026, 12, 1)); // no contract: never listed

        WorkOrders::ListFilter f;
        // Starts from all states, so completed rows are listed unless the data row narrows the
        // state itself.
        f.state = WorkOrders::AllStates;
        // The parts add up in one filter, so "plan=...;state=open" has to meet both conditions.
        for (const QString &part : filter.split(u';', Qt::SkipEmptyParts)) {
            const QString key = part.section(u'=', 0, 0);
            // Takes everything after the first "=". A bare key such as "unassigned" gets an empty
            // value, which its branch does not use.
            const QString value = part.section(u'=', 1);
            // Splits "2026-12-01..2026-12-31" at the two dots into the first and last day, and
            // writes them to whichever pair of dates is passed in.
            const auto range = [&](QDate *from, QDate *to) {
                *from = QDate::fromString(value.section(QStringLiteral(".."), 0, 0), Qt::ISODate);
                *to = QDate::fromString(value.section(QStringLiteral(".."), 1), Qt::ISODate);
            };
            // For staff and region the key alone decides, and the id comes from the environment,
            // because ids are not known when the table is written. A state other than "open" is
            // taken as completed, and an unlisted kind as inspections.
            if (key == "plan")
                range(&f.planFrom, &f.planTo);
            else if (key == "order")
                range(&f.orderFrom, &f.orderTo);
            else if (key == "state")
                f.state = value == "open" ? WorkOrders::OpenOnly : WorkOrders::DoneOnly;
            else if (key == "kind")
                f.kind = value == "periodic" ? WorkOrders::PeriodicOnly
                         : value == "orders" ? WorkOrders::WorkOrdersOnly
                                             : WorkOrders::InspectionsOnly;
            else if (key == "month")
                f.month = value.toInt();
            else if (key == "staff")
                f.staffId = env.ali;
            else if (key == "unassigned")
                f.unassigned = true;
            else if (key == "region")
                f.regionId = env.region;
            else if (key == "site")
                f.siteName = value;
            else if (key == "code")
                f.customerCode = value;
            else if (key == "title")
                f.customerTitle = value;
        }
        // A name missing from the map would give id 0, which no row has, so a misspelt expectation
        // fails instead of passing unnoticed.
        QList<int> want;
        for (const QString &name : expected)
            want << row.value(name);
        std::sort(want.begin(), want.end());
        QCOMPARE(listIds(env, f), want);
    }

    // The kind text of each kind, the colour of an open row without staff (a done one has none),
    // the progress of the row's own technician (highest state first) and the order: staff name,
    // plan date, then the visiting order of the site.
    void kindsColourProgressAndOrder()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        // All rows share one plan date, so the sorting has to be decided by staff name and
        // visiting order.
        const QDate plan = d(2026, 12, 9);
        const int periodicB = env.addOrder(env.siteB, env.ali, 12, 0, plan);
        const int periodicA = env.addOrder(env.siteA, env.ali, 12, 0, plan);
        const int order = env.addOrder(env.siteGul, env.veli, 0, 1, plan);
        const int inspection = env.addOrder(env.siteGul, env.veli, 0, 2, plan);
        const int both = env.addOrder(env.siteA, 0, 0, 0, plan, QDate(), 1, 1);
        // Completed and without staff: the case that separates "no staff" from "open and no staff"
        // in the colour check.
        const int maintenanceOnly = env.addOrder(env.siteA, 0, 0, 0, plan, d(2026, 12, 1), 1, 0);
        const int faultOnly = env.addOrder(env.siteB, env.veli, 0, 0, plan, QDate(), 0, 1);
        // Site B is visited first and site A second, both by Ali.
        env.exec(QStringLiteral("INSERT INTO tesis_sira (TesisId, PerId, Sira) VALUES (?, ?, 2), (?, ?, 1)"),
                 {env.siteA, env.ali, env.siteB, env.ali});
        // One statement for all three events; its values are order, staff member, state and
        // starting time.
        const QString events = QStringLiteral("INSERT INTO arzbkm_islemsure (EmirId, PerId, IslemTip, BaslatSure) VALUES (?, ?, ?, ?)");
        // The later of Veli's two events has the lower state. If the latest time decided, the list
        // would show 1 and not 2.
        env.exec(events, {order, env.veli, 1, QDateTime(plan, QTime(10, 0))});
        env.exec(events, {order, env.veli, 2, QDateTime(plan, QTime(9, 0))});
        env.exec(events, {order, env.ali, 5, QDateTime(plan, QTime(11, 0))}); // another staff member's

        // Completed rows are needed too, for the colour of a completed row without staff.
        WorkOrders::ListFilter f;
        f.state = WorkOrders::AllStates;
        QMap<int, QVariantMap> byId;
        // The map sorts by id and so loses the order of the query; the sequence is kept beside it
        // for the last checks.
        QList<int> sequence;
        for (const QVariantMap &r : listRows(env, f)) {
            byId.insert(r.value("IkazEmirId").toInt(), r);
            sequence << r.value("IkazEmirId").toInt();
        }
        const auto kind = [&](int id) { return byId.value(id).value("KayitTipiAck").toString(); };
        // Periodic and warning rows share kind number 0. The month marks the first as periodic,
        // and the two flags choose among the three warning texts.
        QCOMPARE(kind(periodicA), QStringLiteral("Periyodik Bakım"));
        QCOMPARE(kind(order), QStringLiteral("İş Emri"));
        QCOMPARE(kind(inspection), QStringLiteral("Yıllık Periyodik Kontrol Randevu"));
        QCOMPARE(kind(both), QStringLiteral("Bakım & Arıza Uyar"));
        QCOMPARE(kind(maintenanceOnly), QStringLiteral("Bakım Uyar"));
        QCOMPARE(kind(faultOnly), QStringLiteral("Arıza Uyar"));
        QCOMPARE(byId.value(periodicA).value("BakimAyAck").toString(), QStringLiteral("ARALIK"));

        QCOMPARE(byId.value(both).value("Renk").toInt(), WorkOrders::UnassignedColour);
        QCOMPARE(byId.value(maintenanceOnly).value("Renk").toInt(), 0); // done
        QCOMPARE(byId.value(periodicA).value("Renk").toInt(), 0);       // has staff

        // Veli's states are 1 and 2, so the higher one is shown. State 5 belongs to Ali, who is
        // not the technician of this order, and must not count.
        QCOMPARE(byId.value(order).value("IslemTip").toInt(), 2);
        // A row without any event reports -1.
        QCOMPARE(byId.value(periodicA).value("IslemTip").toInt(), -1);

        // no staff ("") first, then Ali's two sites by visiting order, then Veli's
        QCOMPARE(sequence.indexOf(periodicB) + 1, sequence.indexOf(periodicA));
        // The rows of other staff may not come between, which is why the check above asks for
        // direct neighbours and this one only for an earlier place.
        QVERIFY(sequence.indexOf(both) < sequence.indexOf(periodicB));
        QVERIFY(sequence.indexOf(periodicA) < sequence.indexOf(order));
    }

    // Deleting and shifting touch exactly the given rows; a row without a plan date keeps none.
    void removeAndShift()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        const int a = env.addOrder(env.siteA, env.ali, 0, 1, d(2026, 12, 1));
        const int b = env.addOrder(env.siteB, env.ali, 0, 1, d(2027, 1, 1));
        const int c = env.addOrder(env.siteGul, env.veli, 0, 1, d(2026, 12, 20));
        const int none = env.addOrder(env.siteGul, env.veli, 0, 1, d(2026, 12, 20));
        // Set afterwards by SQL, as the row is inserted with a plan date.
        env.exec(QStringLiteral("UPDATE ikazemir SET PlanTarih = NULL WHERE IkazEmirId = ?"), {none});

        // Three ids are given but two rows are counted, since the row without a plan date has
        // nothing to shift.
        QCOMPARE(WorkOrders::shiftPlanDays(env.dm(), {a, b, none}, -2), 2);
        const auto plan = [&](int id) {
            return env.scalar(QStringLiteral("SELECT PlanTarih FROM ikazemir WHERE IkazEmirId = ?"), {id}).toDate();
        };
        // Both dates cross a boundary: 1 December goes back to 29 November, and 1 January 2027 to
        // 30 December 2026. The third row was not in the list and keeps its date.
        QCOMPARE(plan(a), d(2026, 11, 29));
        QCOMPARE(plan(b), d(2026, 12, 30));
        QCOMPARE(plan(c), d(2026, 12, 20));
        QVERIFY(!plan(none).isValid());

        QCOMPARE(WorkOrders::remove(env.dm(), {a, c}), 2);
        // Reads the ids left in the table in rising order; b was inserted before the row without a
        // date, so it comes first.
        QCOMPARE(env.scalar(QStringLiteral("SELECT GROUP_CONCAT(IkazEmirId ORDER BY IkazEmirId) FROM ikazemir")).toString(),
                 QStringLiteral("%1,%2").arg(b).arg(none));
    }

    // The question names the ticked fields; the update writes only those, on the given rows.
    void bulkUpdate()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        const int a = env.addOrder(env.siteA, env.ali, 0, 1, d(2026, 12, 1));
        const int b = env.addOrder(env.siteB, env.ali, 0, 1, d(2026, 12, 2));
        const int other = env.addOrder(env.siteGul, env.veli, 0, 1, d(2026, 12, 3));
        // The plan date is left unset, which means that this field is not to be changed.
        WorkOrders::BulkChange c;
        c.staffId = env.veli;
        c.orderDate = d(2026, 12, 10);
        // The text names staff and order date and leaves out the plan date, in line with the
        // fields set above.
        QCOMPARE(WorkOrders::bulkQuestion(c), QStringLiteral("Seçilen kayıtlarda Personel, Emir Tarihi alanlarını güncellemek istiyor musunuz?"));
        WorkOrders::bulkUpdate(env.dm(), {a, b}, c);
        // CONCAT gives NULL as soon as one part is NULL, so a match also shows that all three
        // values are present.
        const auto row = [&](int id) {
            return env.scalar(QStringLiteral("SELECT CONCAT(PerId, '|', PlanTarih, '|', EmrTarih) FROM ikazemir WHERE IkazEmirId = ?"), {id})
                .toString();
        };
        // Staff and order date are new while the plan date is the one inserted.
        QCOMPARE(row(a), QStringLiteral("%1|2026-12-01|2026-12-10").arg(env.veli));
        QCOMPARE(row(b), QStringLiteral("%1|2026-12-02|2026-12-10").arg(env.veli));
        // This row had Veli from the start, so it is the unchanged order date of 3 December that
        // proves it was not touched.
        QCOMPARE(row(other), QStringLiteral("%1|2026-12-03|2026-12-03").arg(env.veli));
    }

    // December to January moves the plan one month on, January to December eleven; the copy is
    // open, given today, described by the target month; copying again adds nothing.
    void copyMonths_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QDate>("plan");
        QTest::addColumn<QDate>("copied");
        QTest::addColumn<int>("offset");
        QTest::newRow("December to January") << 12 << 1 << d(2026, 12, 5) << d(2027, 1, 5) << 1;
        QTest::newRow("January to December") << 1 << 12 << d(2026, 1, 10) << d(2026, 12, 10) << 11;
        // A day missing in the target month becomes that month's last day: 31 March plus eleven
        // months would be 31 February and turns into 28 February 2027.
        QTest::newRow("March to February") << 3 << 2 << d(2026, 3, 31) << d(2027, 2, 28) << 11;
    }
    void copyMonths()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QDate, plan);
        QFETCH(QDate, copied);
        QFETCH(int, offset);
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        // The source row is completed on its plan day, so an open copy shows that the completion
        // date is not carried over.
        env.addOrder(env.siteA, env.ali, source, 0, plan, plan);
        // The distance is counted forward, so a target earlier in the year lies in the next one:
        // from 12 to 1 is 1 month, from 3 to 2 is 11.
        QCOMPARE(WorkOrders::monthOffset(source, target), offset);
        WorkOrders::CopyRequest r;
        r.sourceMonth = source;
        r.targetMonth = target;
        r.preparerId = env.preparer;
        r.staffIds = {env.ali};
        // Returns the number of rows copied, here the one row of the source month.
        QCOMPARE(WorkOrders::copyPlan(env.dm(), r), 1);
        Query q = env.dm().newCompanyQuery();
        q.prepare(QStringLiteral("SELECT TesisId, PerId, PlanTarih, TmmTarih, Tarih, HazirlayanId, Aciklama, IsEmri FROM ikazemir WHERE BakimAyi = ?"));
        // The source month differs from the target, so the row found here can only be the copy.
        q.addBind(target).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), env.siteA);
        QCOMPARE(q.value(1).toInt(), env.ali);
        QCOMPARE(q.value(2).toDate(), copied);
        QVERIFY(!q.value(3).toDate().isValid()); // open
        QCOMPARE(q.value(4).toDate(), QDate::currentDate());
        QCOMPARE(q.value(5).toInt(), env.preparer);
        QCOMPARE(q.value(6).toString(), WorkOrders::periodicDescription(target));
        QCOMPARE(q.value(7).toInt(), 0);
        // The site now has a plan for the target month and year, so the same request finds nothing
        // to add. The count below is the source row and one copy.
        QCOMPARE(WorkOrders::copyPlan(env.dm(), r), 0);
        QCOMPARE(env.orderCount(), 2);
    }

    // The staff option: by the site's present technician (the row's staff member is then not asked
    // about), or by the staff member who did the row, who also gets the copy; the completion date
    // option moves the completion date instead of the plan date.
    void copyStaffOption()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        // Veli did Lale A's November maintenance; Ali is the site's technician
        env.addOrder(env.siteA, env.veli, 11, 0, d(2026, 11, 5), d(2026, 11, 8));
        WorkOrders::CopyRequest r;
        r.sourceMonth = 11;
        r.targetMonth = 12;
        r.preparerId = env.preparer;
        r.staffIds = {env.veli};
        // With the default option the request is compared with the site's technician. That is Ali,
        // so asking for Veli finds no row although he did the work.
        QCOMPARE(WorkOrders::copyPlan(env.dm(), r), 0); // Veli is not the technician of any November site
        // Now the staff member stored in the row decides, which is Veli, and the copy keeps him.
        r.completingStaff = true;
        // The two dates of the row differ so that the source of the new one can be told: 8
        // November gives 8 December, while the plan date would have given the 5th.
        r.fromCompletionDate = true;
        QCOMPARE(WorkOrders::copyPlan(env.dm(), r), 1);
        QCOMPARE(env.scalar(QStringLiteral("SELECT CONCAT(PerId, '|', PlanTarih) FROM ikazemir WHERE BakimAyi = 12")).toString(),
                 QStringLiteral("%1|2026-12-08").arg(env.veli));
    }

    // A second periodic maintenance of a site and month in the same plan year is refused by the
    // server with the window's text; another year or another month is saved.
    void secondPeriodicOfTheMonthRefused()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        env.addOrder(env.siteA, env.ali, 5, 0, d(2026, 5, 10));
        WorkOrders::Order o;
        o.siteId = env.siteA;
        // The month set on the next line is what makes this order periodic; both kinds are stored
        // with the same kind number.
        o.kind = WorkOrders::Warning;
        o.month = 5;
        o.planDate = d(2026, 5, 20);
        o.description = WorkOrders::periodicDescription(5);
        // Asks without writing. The save below is tried all the same, to show that it refuses on
        // its own.
        QVERIFY(WorkOrders::monthPlanned(env.dm(), o));
        try {
            WorkOrders::save(env.dm(), o);
            // Reached only if save() returned, which would mean that the refusal did not come.
            QFAIL("saved a second maintenance of the month");
        } catch (const Refusal &r) {
            // Compared with the shared text function and with the literal, so a change of the
            // wording in that function is noticed as well.
            QCOMPARE(r.text(), WorkOrders::monthPlannedText(5));
            QCOMPARE(r.text(), QStringLiteral("Bu Tesis İçin MAYIS Ayı ile ilgili Daha Önceden Bakım Planlanmış"));
        }
        // The refused save must leave the first plan as the one row in the table.
        QCOMPARE(env.orderCount(), 1);
        // Only the year changes. The rule covers site, month and plan year together, so the same
        // order is now accepted.
        o.planDate = d(2027, 5, 20);
        QVERIFY(!WorkOrders::monthPlanned(env.dm(), o));
        QVERIFY(WorkOrders::save(env.dm(), o) > 0);
        QCOMPARE(env.orderCount(), 2);
    }
};

VK_TEST(TestWorkOrders)
#include "tst_WorkOrders.moc"
