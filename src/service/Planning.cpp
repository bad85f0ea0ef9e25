/*
 * Plans the periodic maintenance visits of a month and keeps each technician's visiting order.
 * Planning runs from workingDays() and sitesToPlan() through perDay() and distribute(), which are
 * plain calculations, to planPairs(), which writes the rows. The staff figures and the site list
 * are built from the same due and open conditions, so both apply one idea of a site that still
 * needs a plan. Binds are positional throughout: their order must follow the order of the question
 * marks in the finished statement. The visiting order in tesis_sira is read as a route, changed in
 * memory as a map of site to new number, and stored by applyOrders().
 */
#include "service/Planning.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/IniFile.h"
#include "frame/ListConditions.h"
#include "frame/TextHelpers.h"
#include "frame/platform/ProgramFolder.h"
#include "masterdata/RegionStore.h"
#include "service/ServiceRecords.h"

namespace Planning {

namespace {

using ServiceRecords::run;

// The year is a half-open range: from this day up to, but not including, nextYearStart(). For 2024
// that is 2024-01-01 <= date < 2025-01-01, so a value with a time on 31 December still falls
// inside.
QDate yearStart(int year) { return QDate(year, 1, 1); }
QDate nextYearStart(int year) { return QDate(year + 1, 1, 1); }

// "|05=1" found in "|" + BakimAyList: the month is marked.
QString monthMark(int month)
{
    // Two digits with a leading zero: month 5 gives "|05=1". The bar in front, also put before the
    // list in DueCondition, lets the first entry of the list match like the others.
    return QStringLiteral("|%1=1").arg(month, 2, 10, QLatin1Char('0'));
}

// The site is due in the month: a maintenance customer's site under contract whose month list is
// empty or marks the month. Binds: the month mark.
const QString DueCondition = QStringLiteral(
    "(IFNULL(t.BakimAyList, '') = '' OR LOCATE(?, CONCAT('|', t.BakimAyList)) > 0)");

// No planned row of the month in the year (one without a plan date counts for every year) and no
// maintenance record of the month in the year.
// Binds: month, year start, next year start, month, year start, next year start.
const QString OpenCondition = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM ikazemir i WHERE i.TesisId = t.TesisId AND i.BakimAyi = ? "
    "AND ((i.PlanTarih >= ? AND i.PlanTarih < ?) OR i.PlanTarih IS NULL OR i.PlanTarih = '0000-00-00')) "
    "AND NOT EXISTS (SELECT 1 FROM arzbkm a WHERE a.TesisId = t.TesisId AND a.KayitTipi = 1 AND a.BakimAy = ? "
    "AND a.Tarih >= ? AND a.Tarih < ?)");

// Six values for the six marks of OpenCondition, the same three twice: first for the ikazemir
// part, then for the arzbkm part. A change to the marks there needs the same change here.
QVariantList openBinds(int year, int month)
{
    return {month, Sql::date(yearStart(year)), Sql::date(nextYearStart(year)),
            month, Sql::date(yearStart(year)), Sql::date(nextYearStart(year))};
}

// "?, ?, ?" for n values.
QString placeholders(int n)
{
    // Zero values would give an empty text and so "IN ()", which MySQL rejects. The callers
    // therefore handle an empty id list before they build the statement.
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QVariantList asVariants(const QList<int> &ids)
{
    QVariantList v;
    for (int id : ids)
        v << id;
    return v;
}

// MySQL codes that another session's work can cause: 1213 is a deadlock, 1205 a lock wait timeout,
// 1062 a duplicate key. Other errors would come back the same way, so planPairs() passes them on
// at once.
bool mayRunAgain(const DbError &e)
{
    const int code = e.nativeCode();
    return code == 1213 || code == 1205 || code == 1062;
}

// Total attempts, the first included. The waits between them are 50, 100, 150 and 200 ms, half a
// second at most before the fifth and last.
constexpr int Tries = 5;

} // namespace

// --- the month ---------------------------------------------------------------------------------------

bool isPastMonth(int year, int month, const QDate &today)
{
    return year < today.year() || (year == today.year() && month < today.month());
}

// Planning never starts before today. With today = 14 May 2024, May gives 14 May, June gives 1
// June, and April gives an invalid date that callers must test before using its day.
QDate firstPlanDay(int year, int month, const QDate &today)
{
    if (isPastMonth(year, month, today))
        return {};
    if (year == today.year() && month == today.month())
        return today;
    return QDate(year, month, 1);
}

// Non-holiday calendar days of the staff member from firstPlanDay() on, today included. The rising
// order matters: distribute() fills the days in this order and takes the last one for the
// overflow.
QList<QDate> workingDays(TDataModul &dm, int staffId, int year, int month, const QDate &today)
{
    QList<QDate> days;
    const QDate from = firstPlanDay(year, month, today);
    if (!from.isValid())
        return days;
    Query q = run(dm,
                  QStringLiteral("SELECT Gun FROM ikazemir_takvim WHERE PerId = ? AND Yil = ? AND Ay = ? AND Tatil = 0 "
                                 "AND Gun >= ? ORDER BY Gun"),
                  {staffId, year, month, from.day()});
    while (q.next()) {
        const QDate d(year, month, q.value(0).toInt());
        // QDate refuses a stored day the month does not have, such as 31 in April, so such a row
        // is skipped.
        if (d.isValid())
            days << d;
    }
    return days;
}

// --- staff figures -----------------------------------------------------------------------------------

ListQuery staffSource(int year, int month, bool onlyToPlan, const QDate &today)
{
    const QDate from = firstPlanDay(year, month, today);
    const int fromDay = from.isValid() ? from.day() : 32; // a past month has no day left
    // The condition summed as TBakim. With onlyToPlan it also asks for no plan and no record,
    // which lowers TBakim and, through the final "TBakim > 0", drops staff with nothing left to
    // plan; TToplam and the other counts stay the same.
    const QString due = QStringLiteral("(t.DurumBakim = 1 AND t.DurumServisDisi <> 3 AND ") + DueCondition
                        + (onlyToPlan ? QStringLiteral(" AND ") + OpenCondition : QString()) + u')';
    // Worked example: 40 sites, 3 out of service, 2 terminated and 5 already planned leave TKalan
    // = 30. With 4 visits a day and 8 days left, AylikBakim is 32 and TFazla is 40 - 3 - 2 - 32 =
    // 3. TFazla does not go below 0, and is 0 when no daily capacity is set.
    ListQuery l;
    // TServisDisi counts the out-of-service sites under contract, so a terminated site that is
    // also out of service is not taken off the remaining count twice.
    l.sql = QStringLiteral(
                "SELECT p.PerId, p.AdiSoyadi, 0 AS Sec, p.GunlukBakim, IFNULL(k.TakvimGun, 0) AS TakvimGun, "
                "p.GunlukBakim * IFNULL(k.TakvimGun, 0) AS AylikBakim, s.TToplam, s.TServisDisi, s.TSFesih, s.TBakim, "
                "IFNULL(e.TEmir, 0) AS TEmir, s.TToplam - s.TServisDisi - s.TSFesih - IFNULL(e.TEmir, 0) AS TKalan, "
                "IF(p.GunlukBakim > 0, GREATEST(s.TToplam - s.TServisDisi - s.TSFesih - p.GunlukBakim * IFNULL(k.TakvimGun, 0), 0), 0) "
                "AS TFazla "
                "FROM (SELECT t.BakimPerId, COUNT(*) AS TToplam, "
                "SUM(t.DurumServisDisi = 3 AND t.DurumBakim <> 0) AS TServisDisi, SUM(t.DurumBakim = 0) AS TSFesih, "
                "SUM(%1) AS TBakim "
                "FROM tesis t JOIN cari c ON c.CariId = t.CariId AND c.CariTip = 1 WHERE t.BakimPerId > 0 "
                "GROUP BY t.BakimPerId) s "
                "JOIN personel p ON p.PerId = s.BakimPerId "
                "LEFT JOIN (SELECT PerId, COUNT(*) AS TakvimGun FROM ikazemir_takvim WHERE Yil = ? AND Ay = ? AND Tatil = 0 "
                "AND Gun >= ? GROUP BY PerId) k ON k.PerId = p.PerId "
                "LEFT JOIN (SELECT PerId, COUNT(*) AS TEmir FROM ikazemir WHERE BakimAyi = ? AND PlanTarih >= ? "
                "AND PlanTarih < ? GROUP BY PerId) e ON e.PerId = p.PerId "
                "WHERE s.TBakim > 0")
                .arg(due);
    // Binds in text order: the due condition stands in the first derived table, so its month mark
    // and the optional open binds come before those of the calendar (year, month, first day) and
    // of the plans (month, year range).
    l.binds << monthMark(month);
    if (onlyToPlan)
        l.binds << openBinds(year, month);
    l.binds << year << month << fromDay << month << Sql::date(yearStart(year)) << Sql::date(nextYearStart(year));
    l.keyField = StaffKeyField;
    l.defaultOrder = QStringLiteral("AdiSoyadi");
    return l;
}

// --- the sites to plan -------------------------------------------------------------------------------

namespace {

// The conditions for one technician's sites that are due and still open in the month. staffId is
// always applied, while a regionId of 0 or less means every region. The switches work by
// exclusion: a switch that is off adds a condition, one that is on lets those sites through.
ListConditions siteConditions(const SiteFilter &f)
{
    ListConditions w;
    w.add(QStringLiteral("c.CariTip = 1"));
    w.add(QStringLiteral("t.DurumBakim = 1"));
    w.add(QStringLiteral("t.BakimPerId = ?"), {f.staffId});
    if (f.regionId > 0)
        w.add(QStringLiteral("t.BolgeId = ?"), {f.regionId});
    w.contains(QStringLiteral("c.CariKod"), f.customerCode);
    w.contains(QStringLiteral("c.Unvani"), f.customerTitle);
    w.contains(QStringLiteral("t.TesisAdi"), f.siteName);
    w.add(DueCondition, {monthMark(f.month)});
    w.add(OpenCondition, openBinds(f.year, f.month));
    if (!f.contractEnded) {
        // Last day of the month, reached through the first of the next, so leap years need no
        // special case: 1 February 2024 becomes 1 March, then 29 February. Sites whose SBaslama
        // lies after it are left out; a site without that date passes.
        const QDate monthEnd = QDate(f.year, f.month, 1).addMonths(1).addDays(-1);
        w.add(QStringLiteral("(t.SBaslama IS NULL OR t.SBaslama <= ?)"), {Sql::date(monthEnd)});
    }
    if (!f.outOfService)
        w.add(QStringLiteral("t.DurumServisDisi <> 3"));
    if (!f.redLabel)
        w.add(QStringLiteral("t.KontrolRenk <> 4"));
    // Only customers with a limit set need their balance (AND stops before the look-up).
    if (!f.overLimit1)
        w.add(QStringLiteral("NOT (c.RiskLimit1 > 0 AND c.RiskLimit1 <= "
                             "(SELECT r.Bakiye1 + r.Bakiye2 FROM cari_bakiyeler r WHERE r.CariId = c.CariId))"));
    // Set against the same sum of both balances as the first limit. A limit of 0 means no limit,
    // and a balance exactly equal to the limit already counts as reached.
    if (!f.overLimit2)
        w.add(QStringLiteral("NOT (c.RiskLimit2 > 0 AND c.RiskLimit2 <= "
                             "(SELECT r.Bakiye1 + r.Bakiye2 FROM cari_bakiyeler r WHERE r.CariId = c.CariId))"));
    return w;
}

} // namespace

// The order number is joined for the site's present technician, so a number kept under another
// technician is not used. A site without a number shows 0 and therefore sorts before the numbered
// ones.
ListQuery sitesSource(const SiteFilter &f)
{
    const QString select = QStringLiteral(
        "SELECT t.TesisId, IFNULL(s.Sira, 0) AS Sira, c.CariKod, c.Unvani, t.TesisKodu, t.TesisAdi, b.BolgeAdi, "
        "t.KontrolRenk, CASE t.KontrolRenk WHEN 1 THEN 'Yeşil' WHEN 2 THEN 'Mavi' WHEN 3 THEN 'Sarı' WHEN 4 THEN 'Kırmızı' "
        "ELSE '-' END AS Etiket, IF(t.DurumServisDisi = 3, 'Evet', '-') AS ServisDisi, t.SBaslama, t.SBitis, t.Adres "
        "FROM tesis t JOIN cari c ON c.CariId = t.CariId "
        "LEFT JOIN bolge b ON b.BolgeId = t.BolgeId AND t.BolgeId > 0 "
        "LEFT JOIN tesis_sira s ON s.TesisId = t.TesisId AND s.PerId = t.BakimPerId");
    return siteConditions(f).query(select, SiteKeyField, QStringLiteral("Sira"));
}

// Uses the same statement as the grid, so what is planned is what the filter shows. TesisId must
// stay the first selected column, since it is read by position, and it also settles equal order
// numbers so that the result is repeatable.
QList<int> sitesToPlan(TDataModul &dm, const SiteFilter &f)
{
    const ListQuery l = sitesSource(f);
    Query q = run(dm, l.sql + QStringLiteral(" ORDER BY IFNULL(s.Sira, 0), t.TesisId"), l.binds);
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

// The first value of each pair is the colour that the CASE in sitesSource() names for the same
// label number, so the two must be changed together. Other labels get grey, as they get "-" there.
LabelColours labelColours(int label)
{
    switch (label) {
    case 1: return {0x00FF00, 0};
    case 2: return {0x0000FF, 0xFFFFFF};
    case 3: return {0xFFFF00, 0};
    case 4: return {0xFF0000, 0xFFFFFF};
    default: return {0xC0C0C0, 0};
    }
}

// --- distribution ------------------------------------------------------------------------------------

int perDay(int capacity, int remaining, int sites, int days)
{
    // A fixed capacity wins even when it is too small for the month; distribute() then puts the
    // rest on the last day.
    if (capacity > 0)
        return capacity;
    if (days <= 0)
        return 0;
    // The larger count is spread evenly and rounded up: 23 sites over 5 days give (23 + 4) / 5 = 5
    // a day. Rounding down to 4 would leave 3 sites over.
    const int count = std::max(remaining, sites);
    return count > 0 ? (count + days - 1) / days : 0;
}

// Fills the days one after another in the order of the sites. With 2 a day, 3 days and 8 sites,
// each day gets 2 and the last day also takes the remaining 2, so it ends with 4. Without days
// nothing is paired, so no site gets an invalid date.
QList<QPair<int, QDate>> distribute(int perDay, const QList<QDate> &days, const QList<int> &sites)
{
    QList<QPair<int, QDate>> pairs;
    if (days.isEmpty() || sites.isEmpty())
        return pairs;
    // Index of the first site not yet placed. It runs on across the days and into the overflow
    // loop, so each entry of the list is paired exactly once.
    int next = 0;
    if (perDay > 0)
        for (const QDate &day : days)
            for (int k = 0; k < perDay && next < sites.size(); ++k)
                pairs << qMakePair(sites[next++], day);
    // Takes whatever did not fit, or every site when perDay is 0 or less. This is what
    // excessQuestion() announces to the user beforehand.
    while (next < sites.size())
        pairs << qMakePair(sites[next++], days.last());
    return pairs;
}

// --- the questions before planning -------------------------------------------------------------------

QString noPreparerText() { return QStringLiteral("Hazırlayan Personel Seçiniz!"); }
QString noStaffText() { return QStringLiteral("Bakım Planlaması yapmak için Personelleri Seçiniz!"); }

// Empty when each staff member has at least one day, which tells the caller that there is nothing
// to ask. Otherwise it lists the names of those with 0 days.
QString missingCalendarQuestion(int year, int month, const QList<StaffRow> &staff)
{
    QString lines;
    for (const StaffRow &s : staff)
        if (s.days == 0)
            lines += QStringLiteral("     - ") + s.name + u'\n';
    if (lines.isEmpty())
        return {};
    return QString::number(year) + QStringLiteral(" - ") + TextHelpers::monthNameMixed(month)
           + QStringLiteral(" Ayına Ait İş Günü (Takvim) Olmayan Personeller vardır! ") + u'\n' + lines
           + QStringLiteral(" İş Günlerini (Takvim) Şimdi Kaydetmek ister misiniz?");
}

// Lists only staff with an excess above 0 and is empty when there are none, so the caller can skip
// the question.
QString excessQuestion(const QList<StaffRow> &staff)
{
    QString blocks;
    for (const StaffRow &s : staff)
        if (s.excess > 0)
            blocks += QStringLiteral("   * ") + s.name + u'\n' + QStringLiteral("       - Günlük Bakım Sayısı : ")
                      + QString::number(s.capacity) + u'\n' + QStringLiteral("       - Kalan İş Günü       : ")
                      + QString::number(s.days) + u'\n' + QStringLiteral("       - Falza Bakım Sayısı  : ")
                      + QString::number(s.excess) + u'\n';
    if (blocks.isEmpty())
        return {};
    return QStringLiteral("DİKKAT!!! Günlük Bakım Sayısı / İş Günü dağıtımı sonucunda FAZLA BAKIMI(Tesis) olan Personeller vardır! \n\n")
           + blocks + u'\n' + QStringLiteral("FAZLA BAKIMLAR(Tesis) Personelin SON İŞ GÜNÜNE Planlanacaktır! ") + QStringLiteral("\n\n")
           + QStringLiteral("Bakım Planlama işlemine devam etmek istiyor musunuz?");
}

// --- writing plans -----------------------------------------------------------------------------------

QString planText(int month)
{
    return TextHelpers::monthName(month) + QStringLiteral(" Ayı Periyodik Bakımı");
}

// Writes the pairs of one staff member in a single transaction and returns how many calls of
// ikazemir_plan_ekle gave a value above 0, which can be fewer than the pairs. An empty list
// returns 0 before the database is touched.
int planPairs(TDataModul &dm, int staffId, int month, int preparerId, const QList<QPair<int, QDate>> &pairs)
{
    if (pairs.isEmpty())
        return 0;
    const QString text = planText(month);
    for (int attempt = 1;; ++attempt) {
        try {
            // Count and transaction both belong to one attempt. A rerun starts again at 0 with a
            // new transaction and sends all pairs, so results of a failed attempt are not counted.
            int added = 0;
            Sql::Transaction t(dm.connAsansor());
            Query q = dm.newCompanyQuery();
            for (const auto &p : pairs) {
                q.prepare(QStringLiteral("SELECT ikazemir_plan_ekle(?, ?, ?, ?, ?, ?)"));
                q.addBind(p.first).addBind(staffId).addBind(month).addBind(p.second.toString(QStringLiteral("yyyy-MM-dd")));
                q.addBind(preparerId).addBind(text);
                if (q.exec().scalar().toInt() > 0)
                    ++added;
            }
            t.commit();
            return added;
        } catch (const DbError &e) {
            // another planner holds or took the same sites: run this staff member again
            if (!mayRunAgain(e) || attempt >= Tries)
                throw;
            // The transaction object has already gone out of scope here, so the wait happens
            // outside it. The pause grows with each attempt to give the other session time to
            // finish.
            QThread::msleep(50 * attempt);
        }
    }
}

// The filter is copied and its staffId replaced, so one filter can serve a whole list of staff. In
// a past month, or without calendar days, distribute() returns no pairs and the result is 0.
int planStaff(TDataModul &dm, const StaffRow &staff, const SiteFilter &filter, int preparerId, const QDate &today)
{
    SiteFilter f = filter;
    f.staffId = staff.id;
    const QList<QDate> days = workingDays(dm, staff.id, f.year, f.month, today);
    const QList<int> sites = sitesToPlan(dm, f);
    const int n = perDay(staff.capacity, staff.remaining, int(sites.size()), int(days.size()));
    return planPairs(dm, staff.id, f.month, preparerId, distribute(n, days, sites));
}

// Puts all given sites on the one day, without looking at the calendar, the daily capacity or
// whether the sites are due. The month is stored as passed and is not derived from the day.
int planOnDay(TDataModul &dm, int staffId, int month, int preparerId, const QDate &day, const QList<int> &sites)
{
    QList<QPair<int, QDate>> pairs;
    for (int s : sites)
        pairs << qMakePair(s, day);
    return planPairs(dm, staffId, month, preparerId, pairs);
}

// Removes only plans that are still open: no maintenance record linked and no completion date.
// Rows without a plan date do not match the year range and stay. An empty staffIds means the plans
// of all staff, not of none, so a caller with an empty selection must stop before this call.
int deletePlans(TDataModul &dm, int year, int month, const QList<int> &staffIds)
{
    QString sql = QStringLiteral("DELETE FROM ikazemir WHERE BakimAyi = ? AND PlanTarih >= ? AND PlanTarih < ? AND ArzBkmId = 0 "
                                 "AND (TmmTarih IS NULL OR TmmTarih = '0000-00-00')");
    QVariantList binds{month, Sql::date(yearStart(year)), Sql::date(nextYearStart(year))};
    if (!staffIds.isEmpty()) {
        sql += QStringLiteral(" AND PerId IN (") + placeholders(int(staffIds.size())) + u')';
        binds << asVariants(staffIds);
    }
    Sql::Transaction t(dm.connAsansor());
    const int n = run(dm, sql, binds).numRowsAffected();
    t.commit();
    return n;
}

// A stored value of 0 is meaningful: perDay() then spreads the sites evenly over the days instead
// of using a fixed number.
void setCapacity(TDataModul &dm, int staffId, int perDay)
{
    run(dm, QStringLiteral("UPDATE personel SET GunlukBakim = ? WHERE PerId = ?"), {perDay, staffId});
}

QString capacityQuestion(const QString &name, int perDay)
{
    return name + QStringLiteral(" için Günlük Bakım Sayısını [ ") + QString::number(perDay)
           + QStringLiteral(" ] olarak güncellemek istiyor musunuz? ");
}

// An id of 0 or less leaves that column as it is; with neither id given, or no sites, nothing is
// sent. The check also keeps the SET list and the IN list from being empty.
void updateSites(TDataModul &dm, const QList<int> &siteIds, int staffId, int regionId)
{
    if (siteIds.isEmpty() || (staffId <= 0 && regionId <= 0))
        return;
    QStringList sets;
    QVariantList binds;
    if (staffId > 0) {
        sets << QStringLiteral("BakimPerId = ?");
        binds << staffId;
    }
    if (regionId > 0) {
        sets << QStringLiteral("BolgeId = ?");
        binds << regionId;
    }
    // The site ids are bound last because the WHERE part follows the SET part; the staff and
    // region values were added in the order of their assignments.
    binds << asVariants(siteIds);
    Sql::Transaction t(dm.connAsansor());
    run(dm, QStringLiteral("UPDATE tesis SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE TesisId IN (")
                + placeholders(int(siteIds.size())) + u')',
        binds);
    t.commit();
}

// An empty name leaves its line out, just as updateSites() leaves out a column without an id, so
// the question names only what will change.
QString updateQuestion(const QString &staffName, const QString &regionName)
{
    QString text = QStringLiteral("Seçili Tesislerin ") + u'\n';
    if (!staffName.isEmpty())
        text += QStringLiteral("  - Bakım Personelini : [ ") + staffName + QStringLiteral(" ] ");
    if (!regionName.isEmpty()) {
        if (!staffName.isEmpty())
            text += u'\n';
        text += QStringLiteral("  - Bölgesini : [ ") + regionName + QStringLiteral(" ] ");
    }
    return text + QStringLiteral(" olarak Güncellemek istiyor musunuz?");
}

// --- visiting order ----------------------------------------------------------------------------------

void completeOrders(TDataModul &dm)
{
    dm.newCompanyQuery().exec(QStringLiteral("CALL tesis_sira_tamamla()"));
}

// The technician's numbered sites in visiting order, equal numbers by site id. A row is active
// while the site has no SFesih or one after today; a site with today's date is already inactive.
QList<OrderRow> route(TDataModul &dm, int staffId, const QDate &today)
{
    Query q = run(dm,
                  QStringLiteral("SELECT s.TesisId, s.Sira, IF(t.SFesih IS NULL OR t.SFesih > ?, 1, 0) FROM tesis_sira s "
                                 "LEFT JOIN tesis t ON t.TesisId = s.TesisId WHERE s.PerId = ? ORDER BY s.Sira, s.TesisId"),
                  {Sql::date(today), staffId});
    QList<OrderRow> rows;
    while (q.next())
        rows << OrderRow{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt() == 1};
    return rows;
}

// Translates site ids into row positions for RegionStore::dropOrders(). The selected positions
// come out in route order, whatever order the user picked them in, and target stays -1 when the
// target site is not in the route.
QMap<int, int> dropOrders(const QList<OrderRow> &route, const QList<int> &selectedSites, int targetSite)
{
    QList<RegionStore::RouteRow> rows;
    QList<int> selected;
    int target = -1;
    for (int i = 0; i < route.size(); ++i) {
        RegionStore::RouteRow r;
        r.id = route[i].siteId;
        r.Oncelik = route[i].order;
        rows << r;
        if (selectedSites.contains(route[i].siteId))
            selected << i;
        if (route[i].siteId == targetSite)
            target = i;
    }
    return RegionStore::dropOrders(rows, selected, target);
}

// Moves one site to a number and closes the gap it leaves. With A1 B2 C3 D4, moving D to 2 gives
// B3 C4 D2, and moving A to 3 gives B1 C2 A3. Inactive sites keep their number. Only changed rows
// are returned, and there is no upper limit on the number.
QMap<int, int> numberOrders(const QList<OrderRow> &route, int siteId, int number)
{
    QMap<int, int> changes;
    int old = -1;
    for (const OrderRow &r : route)
        if (r.siteId == siteId)
            old = r.order;
    // Nothing to do for a site that is not in the route (old is still -1), a number below 1 or the
    // number it already has. The empty map makes applyOrders() return at once.
    if (old < 0 || number < 1 || number == old)
        return changes;
    for (const OrderRow &r : route) {
        if (r.siteId == siteId || !r.active)
            continue;
        // Moving forward pushes the sites from the new number up to just before the old one back
        // by 1; the other branch pulls those after the old number, up to and including the new
        // one, ahead by 1.
        if (number < old && r.order >= number && r.order < old)
            changes.insert(r.siteId, r.order + 1);
        else if (number > old && r.order > old && r.order <= number)
            changes.insert(r.siteId, r.order - 1);
    }
    changes.insert(siteId, number);
    return changes;
}

// The upsert serves both sites that already have a number and sites that do not. It depends on a
// unique key in tesis_sira that recognises the existing row; without one, each change would add
// another row. All changes go in one transaction, because a partly shifted route would hold
// repeated numbers.
void applyOrders(TDataModul &dm, int staffId, const QMap<int, int> &orders)
{
    if (orders.isEmpty())
        return;
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    for (auto it = orders.cbegin(); it != orders.cend(); ++it) {
        q.prepare(QStringLiteral("INSERT INTO tesis_sira (TesisId, PerId, Sira) VALUES (?, ?, ?) "
                                 "ON DUPLICATE KEY UPDATE Sira = VALUES(Sira)"));
        q.addBind(it.key()).addBind(staffId).addBind(it.value()).exec();
    }
    t.commit();
}

// The route is read again at each call, so the new numbers are worked out from what is stored now
// and not from what a grid was showing.
void moveSites(TDataModul &dm, int staffId, const QList<int> &selectedSites, int targetSite, const QDate &today)
{
    applyOrders(dm, staffId, dropOrders(route(dm, staffId, today), selectedSites, targetSite));
}

void setNumber(TDataModul &dm, int staffId, int siteId, int number, const QDate &today)
{
    applyOrders(dm, staffId, numberOrders(route(dm, staffId, today), siteId, number));
}

// Gives the listed sites the numbers 1, 2, 3 and so on in list order. Rows of this technician that
// are not in the list keep their old numbers, so a full renumbering needs the whole route.
void renumber(TDataModul &dm, int staffId, const QList<int> &siteIdsInOrder)
{
    if (siteIdsInOrder.isEmpty())
        return;
    Sql::Transaction t(dm.connAsansor());
    QVariantList binds{staffId};
    binds << asVariants(siteIdsInOrder);
    // The old rows must go before the inserts, which have no ON DUPLICATE KEY clause. Both steps
    // share one transaction so that the sites are not left without a number if an insert fails.
    run(dm, QStringLiteral("DELETE FROM tesis_sira WHERE PerId = ? AND TesisId IN (") + placeholders(int(siteIdsInOrder.size())) + u')',
        binds);
    Query q = dm.newCompanyQuery();
    for (int k = 0; k < siteIdsInOrder.size(); ++k) {
        q.prepare(QStringLiteral("INSERT INTO tesis_sira (TesisId, PerId, Sira) VALUES (?, ?, ?)"));
        q.addBind(siteIdsInOrder[k]).addBind(staffId).addBind(k + 1).exec();
    }
    t.commit();
}

// --- the window's switches ---------------------------------------------------------------------------

namespace {
// Reading and writing share this section name; if it changes, values already saved are no longer
// found and the defaults apply.
const QString Section = QStringLiteral("BakimPlan");
}

QString switchesFile()
{
    return ProgramFolder::settingsFolder() + QStringLiteral("BakimPlan.ext");
}

// Two levels of defaults: a file that cannot be loaded gives the initial values of Switches, while
// a loaded file that lacks a key gives the value written in that line.
Switches readSwitches(const QString &file)
{
    Switches s;
    IniFile ini;
    if (!ini.load(file))
        return s;
    s.outOfService = ini.boolValue(Section, QStringLiteral("ServisDisi"), true);
    s.limit1 = ini.boolValue(Section, QStringLiteral("Limit1"), true);
    s.limit2 = ini.boolValue(Section, QStringLiteral("Limit2"), true);
    s.contractEnded = ini.boolValue(Section, QStringLiteral("Sozlesme"), false);
    return s;
}

bool writeSwitches(const QString &file, const Switches &s)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    IniFile ini;
    // The result is ignored on purpose of the first save, when there is no file yet. Loading first
    // means the four values are set on top of the existing content instead of on an empty file.
    ini.load(file);
    ini.setBool(Section, QStringLiteral("ServisDisi"), s.outOfService);
    ini.setBool(Section, QStringLiteral("Limit1"), s.limit1);
    ini.setBool(Section, QStringLiteral("Limit2"), s.limit2);
    ini.setBool(Section, QStringLiteral("Sozlesme"), s.contractEnded);
    return ini.save(file);
}

} // namespace Planning
