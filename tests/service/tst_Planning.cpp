/*
 * Tests maintenance planning in two layers. The first feeds fixed values to functions that need no
 * database: the distribution of sites over days, month limits, route changes, question texts and
 * the stored switches. The second fills a fresh PlanningEnv with sites, calendars and plans, calls
 * the Planning functions on it and reads the tables back. Where sites are listed or planned,
 * completeOrders() runs first so that they have their place in the visiting order. Several of the
 * database tests work from the current date, so their expected values are computed from today
 * instead of being written out.
 */
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <thread>

#include "frame/DataModule.h"
#include "service/Planning.h"
#include "service/ServiceRecords.h"
#include "support/TestRegistry.h"

#include "FaultWindowFixture.h"

namespace {

// An empty text gives an empty list because empty parts are skipped; the "no working days" row
// depends on that. "15,16" gives {15, 16}.
QList<int> numbers(const QString &text)
{
    QList<int> list;
    for (const QString &p : text.split(u',', Qt::SkipEmptyParts))
        list << p.trimmed().toInt();
    return list;
}

// The staff figures row of a staff member as the planning window reads it.
QVariantMap figuresOf(TDataModul &dm, const ListQuery &l, int staffId)
{
    // The source covers more than one staff member, so the rows are searched for the wanted PerId
    // and the first match is returned.
    Query q = ServiceRecords::run(dm, l.sql, l.binds);
    while (q.next())
        if (q.value(QStringLiteral("PerId")).toInt() == staffId) {
            QVariantMap row;
            for (const QString &f : {QStringLiteral("GunlukBakim"), QStringLiteral("TakvimGun"), QStringLiteral("AylikBakim"),
                                     QStringLiteral("TToplam"), QStringLiteral("TServisDisi"), QStringLiteral("TSFesih"),
                                     QStringLiteral("TBakim"), QStringLiteral("TEmir"), QStringLiteral("TKalan"),
                                     QStringLiteral("TFazla")})
                row.insert(f, q.value(f).toInt());
            return row;
        }
    // An empty map means the staff member is not listed. Reading a figure from it still gives 0,
    // so a comparison with 0 alone does not prove that the row exists; the tests pair it with a
    // nonzero figure or check isEmpty().
    return {};
}

// The days of the current month from today on alternate working day / holiday; days before today
// are working days in the stored calendar, so a plan on them would show.
int alternating(int day)
{
    // 0 is a working day and 1 a holiday. On the 10th, days 1 to 10 give 0, the 11th gives 1 and
    // the 12th gives 0 again, so today is a working day whatever the date.
    const int today = QDate::currentDate().day();
    return day < today ? 0 : ((day - today) % 2 == 0 ? 0 : 1);
}

} // namespace

// The tests share no members. Those that use the database each create their own PlanningEnv, so
// the counts over whole tables below see just the rows of one test.
class TestPlanning : public QObject
{
    Q_OBJECT
private slots:
    // --- pure decisions ------------------------------------------------------------------------------

    // Sites per day and their days: counts per working day, in the days' order.
    void distribution_data()
    {
        // Capacity is the number of sites a day; with 0 it has to be worked out from the other
        // figures. "perDayCounts" lists the expected number of sites for each working day.
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("sites");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("perDayCounts");
        // 25 sites over 10 days are 2.5 a day, and 3 is expected: eight days of 3 make 24, the
        // ninth takes the last one and the tenth stays empty.
        QTest::newRow("capacity 0, 25 sites, 10 days") << 0 << 25 << 25 << 10 << "3,3,3,3,3,3,3,3,1,0";
        // With nothing given as remaining, the length of the site list takes its place, so the
        // result equals the row above.
        QTest::newRow("capacity 0, remaining 0") << 0 << 0 << 25 << 10 << "3,3,3,3,3,3,3,3,1,0";
        // The daily number comes from the remaining figure, 30 / 10 = 3, and not from the ten
        // sites, which would give 1 a day. The ten sites are then used up on the fourth day.
        QTest::newRow("capacity 0, remaining larger than the list") << 0 << 30 << 10 << 10 << "3,3,3,1,0,0,0,0,0,0";
        // Fourteen days of 2 take 28 sites and the last day takes the other 12: sites beyond the
        // capacity are not dropped, they pile up on the last day.
        QTest::newRow("40 sites, capacity 2, 15 days") << 2 << 40 << 40 << 15 << "2,2,2,2,2,2,2,2,2,2,2,2,2,2,12";
        QTest::newRow("fewer sites than capacity") << 5 << 3 << 3 << 2 << "3,0";
        QTest::newRow("no working days") << 2 << 10 << 10 << 0 << "";
        QTest::newRow("no sites") << 2 << 0 << 0 << 5 << "0,0,0,0,0";
    }
    void distribution()
    {
        QFETCH(int, capacity);
        QFETCH(int, remaining);
        QFETCH(int, sites);
        QFETCH(int, days);
        QFETCH(QString, perDayCounts);
        QList<QDate> dayList;
        // Every second day from 4 May, so the days have gaps. A distribution that counted on from
        // the first date instead of using the list would miss these dates.
        for (int d = 0; d < days; ++d)
            dayList << QDate(2026, 5, 4).addDays(2 * d);
        QList<int> siteList;
        // Ids rise with the position in the route, so the i-th pair must hold site 100 + i if the
        // visiting order is kept.
        for (int s = 0; s < sites; ++s)
            siteList << 100 + s;
        const auto pairs = Planning::distribute(Planning::perDay(capacity, remaining, sites, days), dayList, siteList);
        // Starts with a zero for each day, so days without a site appear in the comparison.
        // Without days the list is empty, like the expected one.
        QList<int> counts(days, 0);
        for (const auto &p : pairs)
            ++counts[dayList.indexOf(p.second)];
        QCOMPARE(counts, numbers(perDayCounts));
        // every site once, in visiting order, on days that never go back
        if (days > 0) {
            QCOMPARE(pairs.size(), sites);
            for (int i = 0; i < pairs.size(); ++i) {
                QCOMPARE(pairs[i].first, 100 + i);
                if (i > 0)
                    QVERIFY(pairs[i - 1].second <= pairs[i].second);
            }
        } else {
            QVERIFY(pairs.isEmpty());
        }
    }

    // (year, month) pairs against today's: last December is past, this month and later are not.
    void pastMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("past");
        QTest::addColumn<int>("firstDay"); // 0: no day left
        // Month 12 is greater than the current month 3 and still past, while January 2027 has a
        // smaller number and is not: the year has to be decided before the month.
        QTest::newRow("last December") << 2025 << 12 << true << 0;
        QTest::newRow("last month") << 2026 << 2 << true << 0;
        // The expected first day is 10, which is today itself: planning may still begin on the
        // current day.
        QTest::newRow("this month") << 2026 << 3 << false << 10;
        QTest::newRow("next month") << 2026 << 4 << false << 1;
        QTest::newRow("January next year") << 2027 << 1 << false << 1;
    }
    void pastMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(bool, past);
        QFETCH(int, firstDay);
        // A fixed today, passed in as an argument, keeps the rows above true whenever the test
        // runs.
        const QDate today(2026, 3, 10);
        QCOMPARE(Planning::isPastMonth(year, month, today), past);
        const QDate first = Planning::firstPlanDay(year, month, today);
        // A past month has no day to plan on and gives an invalid date, which is turned into the 0
        // of the data rows.
        QCOMPARE(first.isValid() ? first.day() : 0, firstDay);
    }

    // Order changes over a route 1..6 of sites 11..16 (site 14's contract is terminated).
    void orderChanges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sites"); // moved sites
        // For "drag" this is the id of the site dropped on; for "number" it is the new order
        // number.
        QTest::addColumn<int>("target");    // target site (drag) or number
        QTest::addColumn<QString>("after"); // orders of 11..16 afterwards
        // The route becomes 11, 15, 16, 12, 13, 14. Read back for 11 to 16, that is 1, 4, 5, 6, 2,
        // 3. The terminated site 14 is moved along by a drag.
        QTest::newRow("drag 15,16 onto 12") << "drag" << "15,16" << 12 << "1,4,5,6,2,3";
        // Moved down the route, the site lands behind its target: 12, 13, 11. Moved up, as in the
        // row above, the sites land in front of it.
        QTest::newRow("drag 11 onto 13") << "drag" << "11" << 13 << "3,1,2,4,5,6";
        // The target is one of the moved sites, so there is no place to move to and nothing
        // changes.
        QTest::newRow("drag onto itself") << "drag" << "12,13" << 13 << "1,2,3,4,5,6";
        // 12 and 13 shift from 2 and 3 to 3 and 4, and 15 takes 2. Site 14 is left alone and keeps
        // its 4, so the number 4 then occurs twice.
        QTest::newRow("number 5 to 2 skips the terminated") << "number" << "15" << 2 << "1,3,4,4,2,6";
        QTest::newRow("number 1 to 3") << "number" << "11" << 3 << "3,1,2,4,5,6";
        QTest::newRow("same number") << "number" << "12" << 2 << "1,2,3,4,5,6";
    }
    void orderChanges()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sites);
        QFETCH(int, target);
        QFETCH(QString, after);
        QList<Planning::OrderRow> route;
        // The third value is false for i = 4 alone, which makes site 14 the terminated one.
        for (int i = 1; i <= 6; ++i)
            route << Planning::OrderRow{10 + i, i, i != 4};
        // Both functions return new orders by site id. For a number change the text must hold a
        // single site, as only the first is used.
        const QMap<int, int> changes = kind == QLatin1String("drag") ? Planning::dropOrders(route, numbers(sites), target)
                                                                     : Planning::numberOrders(route, numbers(sites).first(), target);
        QList<int> orders;
        // A site that is not in the map has not moved and keeps its old order, so the list always
        // has six entries to compare.
        for (const Planning::OrderRow &r : route)
            orders << changes.value(r.siteId, r.order);
        QCOMPARE(orders, numbers(after));
    }

    // The questions list exactly the staff they are about.
    void questions()
    {
        // Ali has no working days and an excess of 4, so both questions concern him. Veli has 12
        // days and no excess, so neither may name him.
        const QList<Planning::StaffRow> staff{{1, QStringLiteral("Ali Usta"), 2, 0, 10, 4},
                                              {2, QStringLiteral("Veli Usta"), 1, 12, 8, 0}};
        const QString calendar = Planning::missingCalendarQuestion(2026, 4, staff);
        QVERIFY(calendar.startsWith(QStringLiteral("2026 - Nisan Ayına Ait İş Günü (Takvim) Olmayan Personeller vardır! \n")));
        QVERIFY(calendar.contains(QStringLiteral("     - Ali Usta\n")));
        QVERIFY(!calendar.contains(QStringLiteral("Veli")));
        QVERIFY(calendar.endsWith(QStringLiteral(" İş Günlerini (Takvim) Şimdi Kaydetmek ister misiniz?")));
        const QString excess = Planning::excessQuestion(staff);
        // Ties the fields of the row to the text: 2 a day, 0 days left, 4 in excess. The spacing
        // and line breaks are part of the comparison.
        QVERIFY(excess.contains(QStringLiteral("   * Ali Usta\n       - Günlük Bakım Sayısı : 2\n       - Kalan İş Günü       : 0\n"
                                               "       - Falza Bakım Sayısı  : 4\n")));
        QVERIFY(!excess.contains(QStringLiteral("Veli")));
        // When nobody is concerned the text is empty, which is how a caller can tell that there is
        // nothing to ask.
        QVERIFY(Planning::missingCalendarQuestion(2026, 4, {staff[1]}).isEmpty());
        QVERIFY(Planning::excessQuestion({staff[1]}).isEmpty());
    }

    // The switches: defaults without a file, the stored values afterwards.
    void switches()
    {
        QTemporaryDir dir;
        // The "setting" folder does not exist in the new directory, so the write below can only
        // succeed if the folder is created on the way.
        const QString file = dir.path() + QStringLiteral("/setting/BakimPlan.ext");
        Planning::Switches s = Planning::readSwitches(file);
        QVERIFY(s.outOfService && s.limit1 && s.limit2 && !s.contractEnded);
        // In the order outOfService, limit1, limit2, contractEnded. Three values differ from the
        // defaults, so falling back to the defaults on reading would be noticed.
        s = {false, true, false, true};
        QVERIFY(Planning::writeSwitches(file, s));
        const Planning::Switches back = Planning::readSwitches(file);
        QVERIFY(!back.outOfService && back.limit1 && !back.limit2 && back.contractEnded);
    }

    // --- the database --------------------------------------------------------------------------------

    // Figures of next month: Ali has six sites of the maintenance customer (one not due that month,
    // one out of service, one terminated, one already planned) and one of a customer without a
    // maintenance contract; three working days. Veli has one due site and no calendar.
    void staffFigures()
    {
        VK_REQUIRE_DB();
        PlanningEnv env;
        const QDate today = QDate::currentDate();
        // Next month lies wholly ahead, so no working day is lost to the part of the month already
        // gone. In December the year moves on too, hence y is taken from the same date.
        const QDate next = today.addMonths(1);
        const int y = next.year(), m = next.month();
        env.site(QStringLiteral("A1"), env.ali);
        // A2 lacks a month other than the one under test, so it still counts as due; A3 below
        // lacks exactly that month.
        env.site(QStringLiteral("A2"), env.ali, PlanningEnv::monthsWithout(m == 1 ? 2 : 1));
        env.site(QStringLiteral("A3 ayı yok"), env.ali, PlanningEnv::monthsWithout(m));
        env.site(QStringLiteral("A4 servis dışı"), env.ali, QString(), 3);
        env.site(QStringLiteral("A5 fesih"), env.ali, QString(), 0, 0);
        const int planned = env.site(QStringLiteral("A6 planlı"), env.ali);
        // CariTip 0 makes this a customer without a maintenance contract. Its site X belongs to
        // Ali but must not enter his figures: the total stays 6, not 7.
        const int plain = env.exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) VALUES (0, 'C-9', 'Peşin Müşteri')"));
        env.site(QStringLiteral("X"), env.ali, QString(), 0, 1, plain);
        env.site(QStringLiteral("V1"), env.veli);
        env.plan(planned, env.ali, m, QDate(y, m, 5));
        // The 3rd, 4th and 5th are working days, the rest of the month is holiday.
        env.calendar(env.ali, y, m, [](int d) { return d >= 3 && d <= 5 ? 0 : 1; });

        QVariantMap ali = figuresOf(env.dm(), Planning::staffSource(y, m, false, today), env.ali);
        QCOMPARE(ali.value("GunlukBakim").toInt(), 2);
        QCOMPARE(ali.value("TakvimGun").toInt(), 3);
        // Equals 2 sites a day over 3 working days.
        QCOMPARE(ali.value("AylikBakim").toInt(), 6);
        // A1 to A6, whether or not they can be visited that month; the figures below break this
        // total down.
        QCOMPARE(ali.value("TToplam").toInt(), 6);
        QCOMPARE(ali.value("TServisDisi").toInt(), 1);
        QCOMPARE(ali.value("TSFesih").toInt(), 1);
        // A1, A2 and the planned A6. The site that is not due, the one out of service and the
        // terminated one are left out.
        QCOMPARE(ali.value("TBakim").toInt(), 3);
        QCOMPARE(ali.value("TEmir").toInt(), 1);
        QCOMPARE(ali.value("TKalan").toInt(), 3);
        QCOMPARE(ali.value("TFazla").toInt(), 0);
        QVariantMap veli = figuresOf(env.dm(), Planning::staffSource(y, m, false, today), env.veli);
        QCOMPARE(veli.value("TakvimGun").toInt(), 0);
        // Without a calendar Veli has no working day, so his single due site is in excess. The 1
        // also proves that his row was found.
        QCOMPARE(veli.value("TFazla").toInt(), 1);

        // Only sites still to plan: the planned one no longer counts; a staff member whose due
        // sites are all planned drops out.
        ali = figuresOf(env.dm(), Planning::staffSource(y, m, true, today), env.ali);
        // A6 is already planned and drops out, which takes the 3 above down to 2.
        QCOMPARE(ali.value("TBakim").toInt(), 2);
        env.plan(env.scalar(QStringLiteral("SELECT TesisId FROM tesis WHERE TesisAdi = 'V1'")).toInt(), env.veli, m, QDate(y, m, 7));
        QVERIFY(figuresOf(env.dm(), Planning::staffSource(y, m, true, today), env.veli).isEmpty());
        // The same staff member remains in the full list, so it is the "still to plan" argument
        // that removed the row and not the plan itself.
        QVERIFY(!figuresOf(env.dm(), Planning::staffSource(y, m, false, today), env.veli).isEmpty());

        // This month counts the working days from today on only.
        env.calendar(env.ali, today.year(), today.month(), [](int) { return 0; });
        ali = figuresOf(env.dm(), Planning::staffSource(today.year(), today.month(), false, today), env.ali);
        // Today counts: on the 10th of a month with 30 days this is 30 - 10 + 1 = 21.
        // workingDays() has to agree with the figure from the staff list.
        QCOMPARE(ali.value("TakvimGun").toInt(), today.daysInMonth() - today.day() + 1);
        QCOMPARE(Planning::workingDays(env.dm(), env.ali, today.year(), today.month(), today).size(),
                 today.daysInMonth() - today.day() + 1);
    }

    // The lower list's switches: each leaves out the site it names.
    void siteSwitches_data()
    {
        // A switch set to true lets its site into the list; false leaves it out. "Açık" has
        // nothing special about it and appears in all rows.
        QTest::addColumn<bool>("outOfService");
        QTest::addColumn<bool>("redLabel");
        QTest::addColumn<bool>("contractEnded");
        QTest::addColumn<QString>("listed");
        QTest::newRow("defaults") << true << false << false << "Açık,Servis Dışı";
        QTest::newRow("without out of service") << false << false << false << "Açık";
        QTest::newRow("with red labels") << true << true << false << "Açık,Servis Dışı,Kırmızı";
        QTest::newRow("with later contracts") << true << false << true << "Açık,Servis Dışı,Sonra Başlayan";
    }
    void siteSwitches()
    {
        QFETCH(bool, outOfService);
        QFETCH(bool, redLabel);
        QFETCH(bool, contractEnded);
        QFETCH(QString, listed);
        VK_REQUIRE_DB();
        PlanningEnv env;
        const QDate next = QDate::currentDate().addMonths(1);
        env.site(QStringLiteral("Açık"), env.ali);
        env.site(QStringLiteral("Servis Dışı"), env.ali, QString(), 3);
        const int red = env.site(QStringLiteral("Kırmızı"), env.ali);
        // The value 4 makes this the site with the red label that the redLabel switch decides on.
        env.exec(QStringLiteral("UPDATE tesis SET KontrolRenk = 4 WHERE TesisId = ?"), {red});
        const int later = env.site(QStringLiteral("Sonra Başlayan"), env.ali);
        // The contract starts two months after the planned month, so it has not begun yet when the
        // visit would be due.
        env.exec(QStringLiteral("UPDATE tesis SET SBaslama = ? WHERE TesisId = ?"), {next.addMonths(2), later});
        // Gives the new sites their place in the route. The names are joined in the order
        // returned, so the expected text depends on the visiting order as well.
        Planning::completeOrders(env.dm());
        Planning::SiteFilter f;
        f.staffId = env.ali;
        f.year = next.year();
        f.month = next.month();
        f.outOfService = outOfService;
        f.redLabel = redLabel;
        f.contractEnded = contractEnded;
        QStringList names;
        for (int id : Planning::sitesToPlan(env.dm(), f))
            names << env.scalar(QStringLiteral("SELECT TesisAdi FROM tesis WHERE TesisId = ?"), {id}).toString();
        QCOMPARE(names.join(u','), listed);
    }

    // The automatic plan of this month: rows only on working days from today on, each site once,
    // at most the capacity a day before the last day, distinct voucher numbers; planning again adds
    // nothing.
    void planOverTheCalendar()
    {
        VK_REQUIRE_DB();
        PlanningEnv env;
        const QDate today = QDate::currentDate();
        const int y = today.year(), m = today.month();
        QList<int> sites;
        for (int i = 1; i <= 7; ++i)
            sites << env.site(QStringLiteral("Site %1").arg(i), env.ali);
        // A voucher number already in use, held by a site outside the plan. New numbers have to
        // continue above 500, and the counts below leave site 999 out.
        env.exec(QStringLiteral("INSERT INTO ikazemir_fistakip (TesisId, BakimAy, FisNo) VALUES (999, ?, 500)"), {m});
        env.calendar(env.ali, y, m, alternating);
        Planning::completeOrders(env.dm());
        Planning::SiteFilter f;
        // Year and month are enough here because planStaff() gets the staff member from the
        // StaffRow. The filter's staffId is set further down, for sitesToPlan().
        f.year = y;
        f.month = m;
        const Planning::StaffRow ali{env.ali, QStringLiteral("Ali Usta"), 2, 0, 7, 0};
        // A different person from the one planned for, so PerId and HazirlayanId cannot be swapped
        // without a failing comparison.
        const int preparer = env.veli;
        QCOMPARE(Planning::planStaff(env.dm(), ali, f, preparer, today), 7);

        const QList<QDate> days = Planning::workingDays(env.dm(), env.ali, y, m, today);
        QVERIFY(!days.isEmpty());
        // alternating() makes today a working day, so the plan has at least one day even at the
        // end of the month.
        QCOMPARE(days.first(), today);
        Query q = ServiceRecords::run(env.dm(),
                                      QStringLiteral("SELECT TesisId, PlanTarih, PerId, HazirlayanId, Aciklama, TmmTarih FROM ikazemir "
                                                     "WHERE BakimAyi = ? ORDER BY PlanTarih, IkazEmirId"),
                                      {m});
        QSet<int> seen;
        QMap<QDate, int> perDay;
        while (q.next()) {
            const QDate d = q.value(1).toDate();
            // Every second day from today on is a holiday and earlier days are stored as working
            // days, so a plan on a holiday or in the past fails here, with the date in the
            // message.
            QVERIFY2(days.contains(d), qPrintable(d.toString()));
            QVERIFY(!seen.contains(q.value(0).toInt()));
            seen.insert(q.value(0).toInt());
            ++perDay[d];
            QCOMPARE(q.value(2).toInt(), env.ali);
            QCOMPARE(q.value(3).toInt(), preparer);
            QCOMPARE(q.value(4).toString(), Planning::planText(m));
            // A new plan has no completion date yet.
            QVERIFY(!q.value(5).toDate().isValid());
        }
        QCOMPARE(seen.size(), 7);
        // full days in the calendar's order, the rest on the next day (on the last day all of it)
        QList<int> counts;
        // value() gives 0 for a day without a plan, so empty days take part in the comparison.
        for (const QDate &d : days)
            counts << perDay.value(d);
        QList<int> expected;
        // Expected counts for whatever is left of the month: four working days or more give 2, 2,
        // 2, 1 and then zeros, two days give 2, 5, and a single day takes all 7.
        for (int left = 7, i = 0; i < days.size(); ++i) {
            expected << (i == days.size() - 1 ? left : std::min(2, left));
            left -= expected.last();
        }
        QCOMPARE(counts, expected);
        // the first sites of the route go on the first day
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ikazemir WHERE PlanTarih = ? AND TesisId IN (?, ?)"),
                           {today, sites[0], sites[1]}),
                 2);
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ikazemir_fistakip WHERE BakimAy = ? AND TesisId <> 999"), {m}), 7);
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(DISTINCT FisNo) FROM ikazemir_fistakip WHERE FisNo > 500")), 7);

        // Planning again changes nothing; the list of sites to plan is empty now.
        QCOMPARE(Planning::planStaff(env.dm(), ali, f, preparer, today), 0);
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ikazemir")), 7);
        f.staffId = env.ali;
        QVERIFY(Planning::sitesToPlan(env.dm(), f).isEmpty());
    }

    // Two workstations plan the same staff member at the same moment: every site once, every
    // voucher number once.
    void twoPlannersAtOnce()
    {
        VK_REQUIRE_DB();
        PlanningEnv env;
        const QDate today = QDate::currentDate();
        const int y = today.year(), m = today.month();
        // Odd numbers go to Ali and even ones to Veli, ten sites each.
        for (int i = 1; i <= 20; ++i)
            env.site(QStringLiteral("Site %1").arg(i), i % 2 ? env.ali : env.veli);
        env.calendar(env.ali, y, m, [](int) { return 0; });
        env.calendar(env.veli, y, m, [](int) { return 0; });
        Planning::completeOrders(env.dm());

        // Taken out of the environment before the threads start, so that each planner can set up a
        // data module of its own instead of sharing env.dm().
        const QString home = env.fx.home();
        const DbSettings settings = TestDb::settings(env.fx.prefix());
        const QString company = env.fx.companyDb();
        // Each thread writes only to the slot of its own index, and the slots are read after both
        // joins, so no lock is needed.
        std::array<QString, 2> failures;
        std::array<int, 2> added{0, 0};
        const auto planner = [&](int k) {
            // An exception that left the thread function would end the whole program, so the
            // message is kept and checked in the main thread.
            try {
                TDataModul dm(home);
                dm.configure(settings);
                dm.switchCompany(company);
                Planning::SiteFilter f;
                f.year = y;
                f.month = m;
                // the first plans Ali then Veli, the second Veli then Ali
                const QList<int> order = k == 0 ? QList<int>{env.ali, env.veli} : QList<int>{env.veli, env.ali};
                // Both threads work on the same two staff members in opposite order, so they
                // compete for the same sites and for the voucher numbers.
                for (int staff : order)
                    added[k] += Planning::planStaff(dm, Planning::StaffRow{staff, QString(), 1, 0, 10, 0}, f, staff, today);
            } catch (const DbError &e) {
                failures[k] = e.message();
            }
        };
        std::thread first(planner, 0);
        std::thread second(planner, 1);
        // Both joins come before the first check: a failing QVERIFY returns from the test, and
        // destroying a thread that is still joinable ends the program.
        first.join();
        second.join();
        QVERIFY2(failures[0].isEmpty() && failures[1].isEmpty(), qPrintable(failures[0] + u'|' + failures[1]));
        // Only the sum is fixed. Which planner gets which site depends on timing, but together
        // they must add each of the 20 sites once.
        QCOMPARE(added[0] + added[1], 20);
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ikazemir WHERE BakimAyi = ?"), {m}), 20);
        // Together with the count above this excludes duplicates: 20 rows and 20 different sites.
        // The voucher numbers are checked the same way below.
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(DISTINCT TesisId) FROM ikazemir WHERE BakimAyi = ?"), {m}), 20);
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM ikazemir_fistakip")), 20);
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(DISTINCT FisNo) FROM ikazemir_fistakip")), 20);
    }

    // Deleting plans removes the month's open plans of the year only: not completed ones, not ones
    // attached to a service record, not other months or years; by staff, then for all.
    void deleteRemovesOpenPlansOnly()
    {
        VK_REQUIRE_DB();
        PlanningEnv env;
        const int s1 = env.site(QStringLiteral("S1"), env.ali);
        const int s2 = env.site(QStringLiteral("S2"), env.veli);
        // Only this plan and Veli's below may go; the four others each differ from an open plan of
        // May 2026 in one respect.
        const int open = env.plan(s1, env.ali, 5, QDate(2026, 5, 4));
        const int done = env.plan(s1, env.ali, 5, QDate(2026, 5, 5), QDate(2026, 5, 5));
        const int attached = env.plan(s1, env.ali, 5, QDate(2026, 5, 6), QDate(), 77);
        const int otherMonth = env.plan(s1, env.ali, 6, QDate(2026, 6, 4));
        const int otherYear = env.plan(s1, env.ali, 5, QDate(2025, 5, 4));
        const int veliOpen = env.plan(s2, env.veli, 5, QDate(2026, 5, 7));
        // Sorted by id, so the result can be compared with the plans in the order they were
        // created.
        const auto left = [&] {
            QList<int> ids;
            Query q = ServiceRecords::run(env.dm(), QStringLiteral("SELECT IkazEmirId FROM ikazemir ORDER BY IkazEmirId"), {});
            while (q.next())
                ids << q.value(0).toInt();
            return ids;
        };
        // The return value is the number of plans removed. Veli's open plan of the same month
        // stays, since only Ali is named.
        QCOMPARE(Planning::deletePlans(env.dm(), 2026, 5, {env.ali}), 1);
        QCOMPARE(left(), (QList<int>{done, attached, otherMonth, otherYear, veliOpen}));
        QVERIFY(!left().contains(open));
        // An empty staff list stands for all staff, not for none: Veli's plan is removed now.
        QCOMPARE(Planning::deletePlans(env.dm(), 2026, 5, {}), 1);
        QCOMPARE(left(), (QList<int>{done, attached, otherMonth, otherYear}));
    }

    // The visiting order: filled on opening in customer, site order; a drag, a number and a
    // renumbering written to tesis_sira.
    void visitingOrder()
    {
        VK_REQUIRE_DB();
        PlanningEnv env;
        const QDate today = QDate::currentDate();
        QList<int> s;
        for (int i = 1; i <= 5; ++i)
            s << env.site(QStringLiteral("S%1").arg(i), env.ali);
        // S1's contract ended yesterday, so it is terminated for the steps below, but it still
        // gets a number.
        env.exec(QStringLiteral("UPDATE tesis SET SFesih = ? WHERE TesisId = ?"), {today.addDays(-1), s[0]});
        // Reads the orders in the sequence S1 to S5, so each list below gives the number of each
        // site and not the route.
        const auto orders = [&] {
            QList<int> o;
            for (int id : s)
                o << env.count(QStringLiteral("SELECT Sira FROM tesis_sira WHERE TesisId = ? AND PerId = ?"), {id, env.ali});
            return o;
        };
        Planning::completeOrders(env.dm());
        // Repeated on purpose: the second call must not add rows or change numbers, so tesis_sira
        // still holds five rows.
        Planning::completeOrders(env.dm());
        QCOMPARE(orders(), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(env.count(QStringLiteral("SELECT COUNT(*) FROM tesis_sira")), 5);

        Planning::moveSites(env.dm(), env.ali, {s[3], s[4]}, s[0], today);
        // S4 and S5 dropped on S1 make the route S4, S5, S1, S2, S3. The drag renumbers the
        // terminated S1 as well, from 1 to 3.
        QCOMPARE(orders(), (QList<int>{3, 4, 5, 1, 2}));
        // S2 (order 4) to 1: S4 and S5 shift; S1's contract is terminated, it keeps its place
        Planning::setNumber(env.dm(), env.ali, s[1], 1, today);
        // S4 goes from 1 to 2 and S5 from 2 to 3, while S1 stays at 3, so two sites share that
        // number. S3 lies behind the old place of S2 and is not touched.
        QCOMPARE(orders(), (QList<int>{3, 1, 5, 2, 3}));
        // The sites given are numbered from 1 in the order of the list: S5 gets 1 and S1 gets 2.
        // Sites not in the list keep their numbers, so 1 and 2 each occur twice afterwards.
        Planning::renumber(env.dm(), env.ali, {s[4], s[0]});
        QCOMPARE(orders(), (QList<int>{2, 1, 5, 2, 1}));
    }
};

VK_TEST(TestPlanning)
#include "tst_Planning.moc"
