#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include "frame/GridQuery.h"

class TDataModul;

// The technicians' working calendar (ikazemir_takvim): per staff member and month one row per day
// with Tatil 0 working day, 1 holiday, -1 a day already past when the calendar was saved. The month
// model below decides what the calendar window shows and what a save stores, without a display.
namespace WorkCalendar {

constexpr int Screen = 82; // planning, the calendar and copying plans
inline const QString StaffKeyField = QStringLiteral("PerId");

enum DayState { Past = -1, Working = 0, Holiday = 1 };

// One cell of the month grid: a day of the month, or a gray day of the month before or after
// (inMonth false, no state, never stored).
struct Day
{
    QDate date;
    bool inMonth = false;
    int state = Working;
};

// What the calendar shows for one staff member and month.
struct Month
{
    int year = 0;
    int month = 0;
    QList<int> weekNumbers;   // per grid row
    QList<QList<Day>> weeks;  // Monday first, seven days each
    QVector<int> states;      // per day of the month, day 1 first

    int dayCount() const { return int(states.size()); }
    int count(int state) const;
    // A future day switches between working day and holiday; false for a past day or a day
    // outside the month.
    bool toggle(int day);
    // The state of a day of the month (1-based).
    int state(int day) const { return states.value(day - 1, Working); }
};

// The week numbers of the grid rows: the week of the year of the month's first day, counting on
// per row, where 53 becomes 1.
QList<int> weekNumbers(int year, int month);
// " 14. Hafta"
QString weekTitle(int number);

// A day's state: every day before `today` is past, and a stored past day stays past; a future day
// takes its stored state, else Sundays are holidays and the other days working days.
int dayState(const QDate &date, const QDate &today, int stored, bool hasStored);

// The month of the staff member's stored rows (day -> Tatil; empty when none) as shown on `today`.
Month build(int year, int month, const QMap<int, int> &stored, const QDate &today);

// The staff member's stored days of the month: day -> Tatil.
QMap<int, int> stored(TDataModul &dm, int staffId, int year, int month);

// What a save writes for the shown states on `today`: the days before it as past.
QVector<int> statesToStore(const Month &m, const QDate &today);

// Replaces the month's rows of every given staff member with one row per day of the shown states
// (days before `today` as past), all in one transaction.
void save(TDataModul &dm, const QList<int> &staffIds, const Month &m, const QDate &today);

// The staff list of the calendar: the maintenance technicians of sites of maintenance customers
// with a contract (DurumBakim 1), or only the given staff member; PerId, AdiSoyadi and Takvim
// ("Kayıtlı" when the month has stored rows, else "-").
ListQuery staffSource(int year, int month, int staffId);

// The year and month the window opens with: a year of 2010 or less is the current year, month 0
// the current month.
int openingYear(int year, const QDate &today);
int openingMonth(int month, const QDate &today);

// The message after a save: "Tüm" or "Seçili" + " Personeller için Takvim Kaydedilmiştir".
QString savedText(bool allStaff);

} // namespace WorkCalendar
