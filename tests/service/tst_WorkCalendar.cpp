/*
 * Checks the monthly work calendar of staff members, from the computed month up to the window that
 * stores it. The grid, day state and toggle tests build a month in memory with a fixed "today", so
 * their results don't depend on the clock. The save tests pass such a month to the database and
 * read the rows back to see what a later build would start from. The window tests do the same
 * through the form and take the real current date, so they derive their expected values from it.
 */
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "frame/Catalogue.h"
#include "frame/ui/DataGrid.h"
#include "service/WorkCalendar.h"
#include "service/ui/TFrm_IsEmri_Takvim.h"
#include "support/Screenshot.h"
#include "support/TestRegistry.h"

#include "FaultWindowFixture.h"

using WorkCalendar::Holiday;
using WorkCalendar::Past;
using WorkCalendar::Working;

namespace {

// "11=1,15=0,20=-1" -> day -> state
QMap<int, int> days(const QString &text)
{
    // Empty text gives an empty map, which stands for a month with nothing stored. A day named
    // twice keeps its last state, and a part without "=" gets state 0.
    QMap<int, int> m;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts))
        m.insert(part.section(u'=', 0, 0).toInt(), part.section(u'=', 1).toInt());
    return m;
}

// Two maintenance technicians of sites of a maintenance customer, and a third staff member who
// only repairs faults.
struct CalendarEnv : CompanyEnv
{
    // The ids are filled by the constructor, so tests can name a staff member when saving and when
    // reading rows back.
    int ali = 0, veli = 0, other = 0;
    CalendarEnv()
    {
        const int customer = exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) VALUES (1, 'C-1', 'Lale Sitesi')"));
        ali = exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevBakim) VALUES ('Ali Usta', 1)"));
        veli = exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevBakim) VALUES ('Veli Usta', 1)"));
        other = exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevAriza) VALUES ('Can Usta', 1)"));
        // The window takes its staff from these facility rows and the staff duties: ali and veli
        // each get a facility through BakimPerId. The facility below names its technician in
        // ArizaPerId instead, which gives the window a staff member it has to leave out.
        for (const int staff : {ali, veli})
            exec(QStringLiteral("INSERT INTO tesis (CariId, TesisAdi, BakimPerId, DurumBakim) VALUES (?, 'A Blok', ?, 1)"), {customer, staff});
        exec(QStringLiteral("INSERT INTO tesis (CariId, TesisAdi, ArizaPerId, DurumBakim) VALUES (?, 'B Blok', ?, 1)"), {customer, other});
    }
    // Reads the database anew on each call, so a map kept from an earlier call is a snapshot to
    // compare with the rows after another save.
    QMap<int, int> rows(int staff, int year, int month)
    {
        return WorkCalendar::stored(dm(), staff, year, month);
    }
};

} // namespace

class TestWorkCalendar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Loaded once, before any test function runs, because the window tests compare titles and
        // messages with their Turkish wording.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        DataGrid::setFirstScreenWait(-1);
    }

    // The grid rows: the week of the month's first day counted on, 53 becoming 1; the gray days of
    // the neighbour months in the first and last row.
    void monthGrid_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QList<int>>("weeks");
        QTest::addColumn<int>("grayFirst");
        QTest::addColumn<int>("grayLast");
        // Gray days follow from the weekday of the 1st and the month length. June 2026 fills 30 of
        // 35 cells from Monday on, leaving 0 and 5; March 2026 starts in the seventh cell and ends
        // in cell 37 of 42, leaving 6 and 5.
        QTest::newRow("starts on a Monday") << 2026 << 6 << QList<int>{23, 24, 25, 26, 27} << 0 << 5;
        QTest::newRow("starts on a Sunday") << 2026 << 3 << QList<int>{9, 10, 11, 12, 13, 14} << 6 << 5;
        QTest::newRow("week 53 of December becomes 1") << 2026 << 12 << QList<int>{49, 50, 51, 52, 1} << 1 << 3;
        QTest::newRow("January in week 53 starts at 1") << 2021 << 1 << QList<int>{1, 2, 3, 4, 5} << 4 << 0;
        // 1 January 2022 is a Saturday in week 52 of the year before. The next row would count 53,
        // which becomes 1, and the rows after it run on from there.
        QTest::newRow("January in week 52 counts on to 1") << 2022 << 1 << QList<int>{52, 1, 2, 3, 4, 5} << 5 << 6;
    }
    void monthGrid()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QList<int>, weeks);
        QFETCH(int, grayFirst);
        QFETCH(int, grayLast);
        // No stored days and a date long gone: only the shape of the grid matters here, not the
        // day states.
        const WorkCalendar::Month m = WorkCalendar::build(year, month, {}, QDate(2000, 1, 1));
        QCOMPARE(m.weekNumbers, weeks);
        // The row count is compared before the first and last rows are used, since a failed
        // QCOMPARE leaves the function and those calls need a list that isn't empty.
        QCOMPARE(m.weeks.size(), weeks.size());
        const auto gray = [](const QList<WorkCalendar::Day> &week) {
            return int(std::count_if(week.cbegin(), week.cend(), [](const WorkCalendar::Day &d) { return !d.inMonth; }));
        };
        QCOMPARE(gray(m.weeks.first()), grayFirst);
        QCOMPARE(gray(m.weeks.last()), grayLast);
        // Rows run from Monday to Sunday, and gray cells carry real dates too: the first cell of
        // March 2026 is 23 February.
        QCOMPARE(m.weeks.first().first().date.dayOfWeek(), 1);
        QCOMPARE(m.dayCount(), QDate(year, month, 1).daysInMonth());
        QCOMPARE(WorkCalendar::weekTitle(weeks.first()), u' ' + QString::number(weeks.first()) + QStringLiteral(". Hafta"));
    }

    // States of March 2026 (the 1st is a Sunday): days before today past, today not; without stored
    // rows Sundays are holidays; stored rows rule the future, and a stored past day stays past.
    void dayStates_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("working");
        QTest::addColumn<int>("holidays");
        QTest::addColumn<int>("past");
        // States are -1 past, 0 working and 1 holiday. March 2026 has Sundays on 1, 8, 15, 22 and
        // 29, hence 5 holidays and 26 working days.
        QTest::newRow("future month, Sundays off") << QDate(2026, 2, 15) << QString() << QStringLiteral("1=1,2=0,7=0,8=1,29=1,31=0")
                                                   << 26 << 5 << 0;
        // Today itself is not past, so days 1 to 9 are. Of the 22 days left, the Sundays 15, 22
        // and 29 are holidays, which leaves 19 working days.
        QTest::newRow("on the 10th") << QDate(2026, 3, 10) << QString() << QStringLiteral("1=-1,9=-1,10=0,15=1") << 19 << 3 << 9;
        // A stored row decides its own day only: the 15th becomes a working Sunday, while the
        // 29th, not stored, stays a holiday. The stored past 20th joins days 1 to 9 to make 10,
        // the holidays are 11, 22 and 29, and 18 days remain.
        QTest::newRow("stored rows") << QDate(2026, 3, 10) << QStringLiteral("11=1,15=0,20=-1,22=1")
                                     << QStringLiteral("10=0,11=1,15=0,20=-1,22=1,29=1") << 18 << 3 << 10;
        // The date outranks the stored state: the 5th is stored as working but is past once the
        // month is over.
        QTest::newRow("month gone by") << QDate(2026, 4, 1) << QStringLiteral("5=0") << QStringLiteral("5=-1,31=-1") << 0 << 0 << 31;
    }
    void dayStates()
    {
        QFETCH(QDate, today);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QFETCH(int, working);
        QFETCH(int, holidays);
        QFETCH(int, past);
        const WorkCalendar::Month m = WorkCalendar::build(2026, 3, days(stored), today);
        const QMap<int, int> want = days(expected);
        // Only the days named in the row are checked one by one; the three counts below cover the
        // rest, as they add up to 31 in each row.
        for (auto it = want.cbegin(); it != want.cend(); ++it)
            QVERIFY2(m.state(it.key()) == it.value(), qPrintable(QStringLiteral("day %1: %2").arg(it.key()).arg(m.state(it.key()))));
        QCOMPARE(m.count(Working), working);
        QCOMPARE(m.count(Holiday), holidays);
        QCOMPARE(m.count(Past), past);
    }

    // A click toggles a future day both ways and leaves a past day alone; the grid cell follows.
    void toggleOnlyFutureDays()
    {
        WorkCalendar::Month m = WorkCalendar::build(2026, 3, {}, QDate(2026, 3, 10));
        QVERIFY(!m.toggle(9));
        QCOMPARE(m.state(9), int(Past));
        // The 15th is a Sunday and starts as a holiday, so its first toggle makes it a working
        // day; the 12th, a Thursday, goes the other way.
        QVERIFY(m.toggle(15));
        QCOMPARE(m.state(15), int(Working));
        QVERIFY(m.toggle(12));
        QCOMPARE(m.state(12), int(Holiday));
        // The third row covers 9 to 15 March, so index 3 is Thursday the 12th. The cell holds a
        // state of its own that must change together with the one state() returns.
        QCOMPARE(m.weeks.at(2).at(3).date, QDate(2026, 3, 12));
        QCOMPARE(m.weeks.at(2).at(3).state, int(Holiday));
        QVERIFY(m.toggle(12));
        QCOMPARE(m.state(12), int(Working));
        // Day numbers outside the month are refused like past days, with false.
        QVERIFY(!m.toggle(0));
        QVERIFY(!m.toggle(32));
    }

    // Saved on the 10th, days 1-9 are stored past; a second save (here with an earlier clock) keeps
    // them past, and a later one adds the days gone by since.
    void saveStoresPastDays()
    {
        VK_REQUIRE_DB();
        CalendarEnv env;
        WorkCalendar::Month m = WorkCalendar::build(2026, 3, env.rows(env.ali, 2026, 3), QDate(2026, 3, 10));
        m.toggle(12);
        WorkCalendar::save(env.dm(), {env.ali}, m, QDate(2026, 3, 10));
        QMap<int, int> stored = env.rows(env.ali, 2026, 3);
        // A save writes a row for each day of the month, not just for the toggled one.
        QCOMPARE(stored.size(), 31);
        for (int day = 1; day <= 9; ++day)
            QCOMPARE(stored.value(day), int(Past));
        QCOMPARE(stored.value(10), int(Working));
        QCOMPARE(stored.value(12), int(Holiday));
        QCOMPARE(stored.value(15), int(Holiday));

        // By this date alone only the 1st would be past. The stored rows must keep days 2 to 9
        // closed, and the save that follows must leave the whole map as it was.
        m = WorkCalendar::build(2026, 3, env.rows(env.ali, 2026, 3), QDate(2026, 3, 2));
        QCOMPARE(m.count(Past), 9);
        WorkCalendar::save(env.dm(), {env.ali}, m, QDate(2026, 3, 2));
        QCOMPARE(env.rows(env.ali, 2026, 3), stored);

        m = WorkCalendar::build(2026, 3, env.rows(env.ali, 2026, 3), QDate(2026, 3, 13));
        WorkCalendar::save(env.dm(), {env.ali}, m, QDate(2026, 3, 13));
        stored = env.rows(env.ali, 2026, 3);
        // The 12th was stored as a holiday, but its date has gone by, so past replaces it. Days 10
        // to 12 join the first nine, giving 12.
        QCOMPARE(stored.value(12), int(Past));
        QCOMPARE(stored.value(13), int(Working));
        QCOMPARE(std::count(stored.cbegin(), stored.cend(), int(Past)), 12);
        QVERIFY(env.rows(env.veli, 2026, 3).isEmpty());
    }

    // Saving for several staff members is one transaction: when the server refuses the rows of the
    // second, the first keeps the calendar it had.
    void saveForAllIsOneTransaction()
    {
        VK_REQUIRE_DB();
        CalendarEnv env;
        WorkCalendar::Month before = WorkCalendar::build(2026, 5, {}, QDate(2026, 4, 1));
        WorkCalendar::save(env.dm(), {env.ali}, before, QDate(2026, 4, 1));
        const QMap<int, int> kept = env.rows(env.ali, 2026, 5);
        // The trigger makes the server refuse rows for one staff id only, so the same call has one
        // staff member it could store and one it can't.
        env.exec(QStringLiteral("CREATE TRIGGER takvim_red BEFORE INSERT ON ikazemir_takvim FOR EACH ROW "
                                "BEGIN IF NEW.PerId = %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'red'; END IF; END")
                     .arg(env.veli));
        WorkCalendar::Month changed = before;
        // 4 May 2026 is a Monday, so it turns from working to holiday. Without this difference,
        // rows left behind for the first staff member would look just like the ones kept.
        changed.toggle(4);
        QVERIFY_THROWS_EXCEPTION(DbError, WorkCalendar::save(env.dm(), {env.ali, env.veli}, changed, QDate(2026, 4, 1)));
        QCOMPARE(env.rows(env.ali, 2026, 5), kept);
        QVERIFY(env.rows(env.veli, 2026, 5).isEmpty());
    }

    // The window lists the maintenance technicians with their calendar state; "Tüm Personel İçin
    // Uygula" copies the shown month, with the clicked day, to every listed staff member.
    void windowSavesForAllStaff()
    {
        VK_REQUIRE_DB();
        CalendarEnv env;
        // The next month has no past days, so whichever day is clicked can be toggled.
        const QDate today = QDate::currentDate();
        const QDate next = today.addMonths(1);
        TFrm_IsEmri_Takvim w(0, next.month(), 0);
        // Year 0 opens the current year, so in December the year has to be moved on by hand to
        // reach January.
        if (next.year() != today.year())
            w.spnBakimYil->setValue(next.year());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle().left(23), QStringLiteral("Tatil Günleri Belirleme"));
        QCOMPARE(w.grdPersonel->gridModel()->dataRowCount(), 2); // the fault technician is not listed
        QCOMPARE(w.grdPersonel->currentValue(QStringLiteral("Takvim")).toString(), QStringLiteral("-"));
        QCOMPARE(w.grdTakvim->item(0, 0)->text(), WorkCalendar::weekTitle(w.month().weekNumbers.first()));
        QVERIFY(w.rbTumPersonel->isChecked());
        // The clicked day has to start as a working day to end up a holiday. If the 1st is a
        // Sunday it is a holiday already, so the 2nd is taken.
        const int day = QDate(next.year(), next.month(), 1).dayOfWeek() == Qt::Sunday ? 2 : 1;
        w.clickDay(day);
        QCOMPARE(w.month().state(day), int(Holiday));
        QCOMPARE(w.lblTatil->text(), QString::number(w.month().count(Holiday)));
        QCOMPARE(w.lblToplamGun->text(), QString::number(w.month().dayCount()));
        saveScreenshot(&w, QStringLiteral("service-work-calendar"));
        // Drops messages recorded so far, so the comparison sees just what the save reports.
        env.dialogs.clear();
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Tüm Personeller için Takvim Kaydedilmiştir")});
        for (const int staff : {env.ali, env.veli}) {
            const QMap<int, int> stored = env.rows(staff, next.year(), next.month());
            QCOMPARE(stored.size(), w.month().dayCount());
            QCOMPARE(stored.value(day), int(Holiday));
        }
        QVERIFY(env.rows(env.other, next.year(), next.month()).isEmpty());
        // The row shows the new calendar state in the open window, without loading the form again.
        QCOMPARE(w.grdPersonel->currentValue(QStringLiteral("Takvim")).toString(), QStringLiteral("Kayıtlı"));
    }

    // Opened for one staff member (year 2010 or less: the current year): only that one is listed,
    // the save is his alone, and another month shows his stored days.
    void windowForOneStaffMember()
    {
        VK_REQUIRE_DB();
        CalendarEnv env;
        const QDate today = QDate::currentDate();
        // Month 0 stands for the current month, just as the low year stands for the current year.
        TFrm_IsEmri_Takvim w(QVariantMap{{QStringLiteral("Yil"), 2010}, {QStringLiteral("Ay"), 0}, {QStringLiteral("PerId"), env.veli}});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.spnBakimYil->value(), today.year());
        QCOMPARE(w.month().month, today.month());
        QCOMPARE(w.grdPersonel->gridModel()->dataRowCount(), 1);
        QCOMPARE(w.currentStaff(), env.veli);
        QVERIFY(w.rbSeciliPersonel->isChecked());
        // Today still counts as open: on the 10th there are 9 past days, on the 1st none.
        QCOMPARE(w.month().count(Past), today.day() - 1);
        env.dialogs.clear();
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Seçili Personeller için Takvim Kaydedilmiştir")});
        // Saving without a click still stores the full month, past days included.
        QCOMPARE(env.rows(env.veli, today.year(), today.month()).size(), today.daysInMonth());
        QVERIFY(env.rows(env.ali, today.year(), today.month()).isEmpty());
        saveScreenshot(&w, QStringLiteral("service-work-calendar-one-staff"));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
VK_TEST(TestWorkCalendar)
#include "tst_WorkCalendar.moc"
