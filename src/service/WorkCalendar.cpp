/*
 * Builds a technician's month as day states plus a Monday-first grid, and writes the states back
 * as one row per day. stored() reads the saved rows, build() merges them with the given current
 * date, toggle() flips single days, and save() sends the result through statesToStore() before
 * replacing the rows. A day's state sits twice in a Month, in states and in its grid cell, and
 * both must stay equal.
 */
#include "service/WorkCalendar.h"

#include <algorithm>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "service/ServiceRecords.h"

namespace WorkCalendar {

int Month::count(int state) const
{
    return int(std::count(states.cbegin(), states.cend(), state));
}

bool Month::toggle(int day)
{
    // The range test comes first because at() must not be reached with day 0 or 32.
    if (day < 1 || day > states.size() || states.at(day - 1) == Past)
        return false;
    int &s = states[day - 1];
    s = s == Holiday ? Working : Holiday;
    // The grid holds its own copy of the state, so the cell follows. Without inMonth, a gray 3rd
    // of the next month would change along with this month's 3rd.
    for (QList<Day> &week : weeks)
        for (Day &d : week)
            if (d.inMonth && d.date.day() == day)
                d.state = s;
    return true;
}

QList<int> weekNumbers(int year, int month)
{
    const QDate first(year, month, 1);
    // Steps back to the Monday on or before the 1st: 1 May 2024 is a Wednesday (3), so 1 - 3 = -2
    // days gives 29 April. The end is Sunday 2 June, 35 days in all, hence 5 rows.
    const QDate start = first.addDays(1 - first.dayOfWeek());
    const QDate last(year, month, first.daysInMonth());
    const QDate end = last.addDays(7 - last.dayOfWeek());
    const int rows = int(start.daysTo(end) + 1) / 7;
    QList<int> numbers;
    int n = first.weekNumber();
    for (int i = 0; i < rows; ++i, ++n) {
        // 1 January 2022 lies in ISO week 52, so its rows count 52, 1, 2 and on.
        if (n >= 53)
            n = 1;
        numbers << n;
    }
    return numbers;
}

QString weekTitle(int number)
{
    return u' ' + QString::number(number) + QStringLiteral(". Hafta");
}

int dayState(const QDate &date, const QDate &today, int stored, bool hasStored)
{
    // The date outranks the stored value: a holiday stored for yesterday still comes out as Past.
    if (date < today || (hasStored && stored == Past))
        return Past;
    if (hasStored)
        return stored == Holiday ? Holiday : Working;
    return date.dayOfWeek() == Qt::Sunday ? Holiday : Working;
}

Month build(int year, int month, const QMap<int, int> &stored, const QDate &today)
{
    Month m;
    m.year = year;
    m.month = month;
    m.weekNumbers = weekNumbers(year, month);
    const QDate first(year, month, 1);
    m.states.resize(first.daysInMonth());
    // value() gives 0 for a day without a row, which equals Working; contains() tells the two
    // apart so that the Sunday rule can apply.
    for (int day = 1; day <= m.states.size(); ++day)
        m.states[day - 1] = dayState(QDate(year, month, day), today, stored.value(day), stored.contains(day));
    QDate d = first.addDays(1 - first.dayOfWeek());
    for (int row = 0; row < m.weekNumbers.size(); ++row) {
        QList<Day> week;
        for (int i = 0; i < 7; ++i, d = d.addDays(1)) {
            const bool in = d.month() == month && d.year() == year;
            week << Day{d, in, in ? m.states.at(d.day() - 1) : Working};
        }
        m.weeks << week;
    }
    return m;
}

QMap<int, int> stored(TDataModul &dm, int staffId, int year, int month)
{
    QMap<int, int> days;
    Query q = ServiceRecords::run(dm, QStringLiteral("SELECT Gun, Tatil FROM ikazemir_takvim WHERE PerId = ? AND Yil = ? AND Ay = ?"),
                                  {staffId, year, month});
    while (q.next())
        days.insert(q.value(0).toInt(), q.value(1).toInt());
    return days;
}

QVector<int> statesToStore(const Month &m, const QDate &today)
{
    QVector<int> states = m.states;
    // The dates are tested again because a month built before midnight may be saved after it.
    for (int day = 1; day <= states.size(); ++day)
        if (QDate(m.year, m.month, day) < today)
            states[day - 1] = Past;
    return states;
}

void save(TDataModul &dm, const QList<int> &staffIds, const Month &m, const QDate &today)
{
    const QVector<int> states = statesToStore(m, today);
    if (states.isEmpty())
        return;
    QStringList rows;
    for (int i = 0; i < states.size(); ++i)
        rows << QStringLiteral("(?, ?, ?, ?, ?)");
    const QString insert = QStringLiteral("INSERT INTO ikazemir_takvim (PerId, Yil, Ay, Gun, Tatil) VALUES ") + rows.join(u',');
    Sql::Transaction t(dm.connAsansor());
    // Old rows go first, so saving again leaves no second set. The commit follows the last staff
    // member, so the calendars change together.
    for (const int staffId : staffIds) {
        Query del = dm.newCompanyQuery();
        del.prepare(QStringLiteral("DELETE FROM ikazemir_takvim WHERE PerId = ? AND Yil = ? AND Ay = ?"));
        del.addBind(staffId).addBind(m.year).addBind(m.month).exec();
        Query ins = dm.newCompanyQuery();
        ins.prepare(insert);
        for (int day = 1; day <= states.size(); ++day)
            ins.addBind(staffId).addBind(m.year).addBind(m.month).addBind(day).addBind(states.at(day - 1));
        ins.exec();
    }
    t.commit();
}

ListQuery staffSource(int year, int month, int staffId)
{
    ListQuery q;
    q.sql = QStringLiteral(
        "SELECT p.PerId, p.AdiSoyadi, "
        "IF(EXISTS (SELECT 1 FROM ikazemir_takvim k WHERE k.PerId = p.PerId AND k.Yil = ? AND k.Ay = ?), 'Kayıtlı', '-') AS Takvim "
        "FROM personel p WHERE ");
    // Binds follow the question marks: year and month belong to the subquery in the SELECT list,
    // the staff id to the WHERE clause added below.
    q.binds = {year, month};
    if (staffId > 0) {
        q.sql += QStringLiteral("p.PerId = ?");
        q.binds << staffId;
    } else {
        q.sql += QStringLiteral("EXISTS (SELECT 1 FROM tesis t JOIN cari c ON c.CariId = t.CariId "
                                "WHERE t.BakimPerId = p.PerId AND c.CariTip = 1 AND t.DurumBakim = 1)");
    }
    q.keyField = StaffKeyField;
    q.defaultOrder = QStringLiteral("AdiSoyadi");
    return q;
}

int openingYear(int year, const QDate &today)
{
    return year <= 2010 ? today.year() : year;
}

int openingMonth(int month, const QDate &today)
{
    return month >= 1 && month <= 12 ? month : today.month();
}

QString savedText(bool allStaff)
{
    return (allStaff ? QStringLiteral("Tüm") : QStringLiteral("Seçili")) + QStringLiteral(" Personeller için Takvim Kaydedilmiştir");
}

} // namespace WorkCalendar
