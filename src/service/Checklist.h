#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDataModul;

// The safety checklist of a site for one month of the working year: which criteria apply, the
// rows to show (this month's, or carried forward from an earlier month), and the save of the
// results. Nonconforming items stay on the list in later months until a later month sets them right.
namespace Checklist {

// Maintenance records: see, write, delete, report. The checklist is saved with its write right.
constexpr int RecordScreen = 83;

enum Result { Conforming = 0, Nonconforming = 1, NotApplicable = 2 };

// Whether a criterion with a period of `period` months is due in month 1..12 (a period of 3:
// March, June, September, December). A period below 1 is never due.
bool appliesInMonth(int period, int month);

// "Uygun", "Uygun Değil", "Uygulama Yok".
QString resultText(int result);
// Background of a result cell (0xRRGGBB): conforming 0x9AEFDE as the office knows it, nonconforming
// red, not applicable yellow.
int resultColour(int result);
// Name and colour (0xRRGGBB) of a safety class 0..3.
QString safetyClassName(int safetyClass);
int safetyClassColour(int safetyClass);

// The reason text stored with a row: the free text first, then the chosen reason names, joined
// with ", ".
QString reasonText(const QString &other, const QStringList &names);
// Captions of the stop columns 1..stops: the names of the site's stop list (split at "|"), and
// "Durak " + number beyond it.
QStringList stopCaptions(int stops, const QString &stopList);

// One line of the checklist: a criterion (for the floor-check group: one per stop).
struct Row
{
    int groupId = 0;
    int criterionId = 0;
    QString criterionName;
    int existingId = 0;  // this month's stored row, 0 when the row is new for the month
    int stop = 0;        // stop number for a floor-check criterion, else 0
    int safetyClass = 0;
    int firstRecordId = 0; // the record in which the nonconformity was first found
    int result = Conforming;
    QString other;       // free text of the reason "Diğer"
    QString reasonIds;   // ids joined with ";"
    QString reasonText;
    bool changed = false;
};

struct Group
{
    int id = 0;
    QString name;
    bool floorCheck = false;
};

// What the checklist window shows for a site and month.
struct Sheet
{
    QList<Group> groups; // groups that have rows, in their order
    QList<Row> rows;     // ordered by group, criterion and stop
    int stops = 0;       // the site's stops
    QStringList stopCaptions;
};

// The checklist of the site for the month (bakimkriter_kontrol_getir), with its groups and stops.
Sheet load(TDataModul &dm, int siteId, int year, int month);

// Whether the site has checklist rows in a month of the year after `month` (the month is then frozen).
bool laterMonthsExist(TDataModul &dm, int siteId, int year, int month);

// The first record of a nonconformity as the row is stored: the carried one when there is one,
// else this record for a nonconforming or not applicable result, else 0.
int firstRecordOnSave(const Row &row, int recordId);

// Saves the rows in one transaction: new rows and changed or not conforming rows of the month are
// written (one row per site, criterion, stop, year and month: a row another workstation stored
// meanwhile is updated, not repeated); unchanged conforming rows already stored are left alone.
// Returns false and writes nothing when the site has rows of a later month of the year.
bool save(TDataModul &dm, int siteId, int recordId, int year, int month, const QList<Row> &rows);

// The reasons of a criterion that are not deleted, in their order.
struct Reason
{
    int id = 0;
    QString name;
};
QList<Reason> reasons(TDataModul &dm, int criterionId);

} // namespace Checklist
