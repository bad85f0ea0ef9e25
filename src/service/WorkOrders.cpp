/*
 * Reads and changes the rows of ikazemir, which hold periodic maintenance plans, work orders,
 * inspections and plain warnings for a site. listSource() turns a filter into the grid's query;
 * remove(), shiftPlanDays() and bulkUpdate() act on a set of selected ids; load(), refusal(),
 * monthPlanned() and save() serve the editing of one row. The checks in refusal() and
 * monthPlanned() are not called by save(), so the caller runs them beforehand. Inserting or
 * updating a single row and copying a month's plan are left to routines in the database, whose own
 * refusals save() turns into messages for the user.
 */
#include "service/WorkOrders.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/ListConditions.h"
#include "frame/TextHelpers.h"
#include "service/ServiceRecords.h"

namespace WorkOrders {

namespace {

using ServiceRecords::run;

// The server refused the row through SIGNAL SQLSTATE '45000'; its text is for the user.
constexpr int SignalledRefusal = 1644;

// A date for the text parameters of ikazemir_iu: empty when not set (stored as NULL or open).
QString dateParam(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Zero dates and anything up to the year 1900 count as not set, so the rest of the code needs only
// isValid() to ask whether a date exists.
QDate storedDate(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1900 ? d : QDate();
}

// "IkazEmirId IN (?, ?, ...)" for the ids, whose values go to binds.
QString idList(const QList<int> &ids, QVariantList *binds)
{
    // One placeholder per id, with the ids appended after whatever binds already holds. An empty
    // list would give "IN ()", which MySQL rejects, so callers return before getting here.
    QStringList marks;
    for (int id : ids) {
        marks << QStringLiteral("?");
        *binds << id;
    }
    return QStringLiteral("IkazEmirId IN (") + marks.join(QStringLiteral(", ")) + u')';
}

// A half-open range on a date column: from <= column < the day after to.
void dateRange(ListConditions &w, const QString &column, const QDate &from, const QDate &to)
{
    // Either end may be missing and then leaves that side open. The upper bound is the next day,
    // so with to = 31 March the test is < 1 April and a time of day on the 31st still matches.
    if (from.isValid())
        w.add(column + QStringLiteral(" >= ?"), {Sql::date(from)});
    if (to.isValid())
        w.add(column + QStringLiteral(" < ?"), {Sql::date(to.addDays(1))});
}

// A row is open while its completion date is NULL or the zero date. The text relies on the alias i
// for ikazemir and serves both the filter and the row colour in listSource().
const QString OpenCondition = QStringLiteral("(i.TmmTarih IS NULL OR i.TmmTarih = '0000-00-00')");

} // namespace

// --- the list -----------------------------------------------------------------------------------

QDate monthStart(int year, int month)
{
    return QDate(year, month, 1);
}

QDate monthEnd(int year, int month)
{
    // The last day comes from the length of the month: February 2024 has 29 days, so 1 February +
    // 28 gives the 29th.
    const QDate first(year, month, 1);
    return first.addDays(first.daysInMonth() - 1);
}

ListQuery listSource(const ListFilter &f)
{
    ListConditions w;
    w.add(QStringLiteral("t.DurumBakim = 1"));
    dateRange(w, QStringLiteral("i.PlanTarih"), f.planFrom, f.planTo);
    dateRange(w, QStringLiteral("i.EmrTarih"), f.orderFrom, f.orderTo);
    // unassigned wins over a chosen staff member: with both set, the list shows the rows with
    // PerId 0.
    if (f.unassigned)
        w.add(QStringLiteral("i.PerId = 0"));
    else if (f.staffId > 0)
        w.equals(QStringLiteral("i.PerId"), f.staffId);
    if (f.regionId > 0)
        w.equals(QStringLiteral("t.BolgeId"), f.regionId);
    w.contains(QStringLiteral("c.CariKod"), f.customerCode);
    w.contains(QStringLiteral("c.Unvani"), f.customerTitle);
    w.contains(QStringLiteral("t.TesisAdi"), f.siteName);
    switch (f.kind) {
    case PeriodicOnly:
        // The month narrows the list just for this kind. Outside 1 to 12 it means any month, and
        // BakimAyi > 0 still keeps out rows that are not tied to one.
        if (f.month >= 1 && f.month <= 12)
            w.equals(QStringLiteral("i.BakimAyi"), f.month);
        else
            w.add(QStringLiteral("i.BakimAyi > 0"));
        break;
    case WorkOrdersOnly:
        w.add(QStringLiteral("i.IsEmri = 1"));
        break;
    case InspectionsOnly:
        w.add(QStringLiteral("i.IsEmri = 2"));
        break;
    default:
        break;
    }
    // The two tests complement each other: a NULL completion date makes the comparison in the
    // second one NULL, so such a row appears under open and not under done.
    if (f.state == OpenOnly)
        w.add(OpenCondition);
    else if (f.state == DoneOnly)
        w.add(QStringLiteral("i.TmmTarih > '0000-00-00'"));

    // The progress: the technician's newest event of the row (index EmirId, PerId, BaslatSure).
    const QString sql =
        QStringLiteral(
            "SELECT i.IkazEmirId, i.TesisId, i.PerId, "
            "IFNULL((SELECT e.IslemTip FROM arzbkm_islemsure e WHERE e.EmirId = i.IkazEmirId AND e.PerId = i.PerId "
            "AND i.PerId <> 0 ORDER BY e.IslemTip DESC, e.BaslatSure DESC LIMIT 1), -1) AS IslemTip, "
            "p.AdiSoyadi AS PersonelAdi, b.BolgeAdi, c.CariKod, c.Unvani, t.ProjeKodu, t.TesisAdi, "
            "km.KodAciklama AS MahalleAdi, ki.KodAciklama AS IlceAdi, "
            "i.IsEmri, IF(i.IsEmri = 1, 1, 0) AS IsEmriVar, i.Bakim, i.Ariza, "
            "CASE WHEN i.IsEmri = 2 THEN 'Yıllık Periyodik Kontrol Randevu' WHEN i.IsEmri = 1 THEN 'İş Emri' "
            "WHEN i.BakimAyi > 0 THEN 'Periyodik Bakım' WHEN i.Bakim = 1 AND i.Ariza = 1 THEN 'Bakım & Arıza Uyar' "
            "WHEN i.Bakim = 1 THEN 'Bakım Uyar' WHEN i.Ariza = 1 THEN 'Arıza Uyar' ELSE '' END AS KayitTipiAck, "
            "i.BakimAyi, arzbkm_ay_adi(i.BakimAyi) AS BakimAyAck, i.Aciklama, "
            "i.EmrTarih, i.PlanTarih, i.TmmTarih, h.AdiSoyadi AS HazirlayanAdi, i.Ilgili, i.ArzBkmId, "
            "IFNULL(s.Sira, 0) AS Sira, "
            "IF(i.PerId = 0 AND %1, %2, 0) AS Renk "
            "FROM ikazemir i JOIN tesis t ON t.TesisId = i.TesisId JOIN cari c ON c.CariId = t.CariId "
            "LEFT JOIN personel p ON p.PerId = i.PerId AND i.PerId > 0 "
            "LEFT JOIN personel h ON h.PerId = i.HazirlayanId AND i.HazirlayanId > 0 "
            "LEFT JOIN bolge b ON b.BolgeId = t.BolgeId AND t.BolgeId > 0 "
            "LEFT JOIN kodlar km ON km.KodId = t.MahalleId AND t.MahalleId > 0 "
            "LEFT JOIN kodlar ki ON ki.KodId = t.IlceId AND t.IlceId > 0 "
            "LEFT JOIN tesis_sira s ON s.TesisId = i.TesisId AND s.PerId = i.PerId")
            .arg(OpenCondition)
            .arg(UnassignedColour);
    // IslemTip is the highest value among the assigned technician's events, or -1 when there is
    // none or nobody is assigned. In the kind text the first match wins, so a row with IsEmri 1
    // and a maintenance month reads "İş Emri". Renk is set for open rows without staff and 0
    // otherwise. The staff, region and code tables are left joined so that a row lacking one of
    // them stays in the list.
    return w.query(sql, KeyField, QStringLiteral("PersonelAdi, PlanTarih, Sira"));
}

QString siteName(TDataModul &dm, int siteId)
{
    return run(dm, QStringLiteral("SELECT TesisAdi FROM tesis WHERE TesisId = ?"), {siteId}).scalar().toString();
}

int remove(TDataModul &dm, const QList<int> &ids)
{
    // Nothing selected means nothing to delete; the return value is the number of rows the server
    // removed.
    if (ids.isEmpty())
        return 0;
    QVariantList binds;
    const QString where = idList(ids, &binds);
    return run(dm, QStringLiteral("DELETE FROM ikazemir WHERE ") + where, binds).numRowsAffected();
}

int shiftPlanDays(TDataModul &dm, const QList<int> &ids, int days)
{
    if (ids.isEmpty() || days == 0)
        return 0;
    // days must be the first bind, because its placeholder in DATE_ADD stands before those of the
    // id list. A negative value moves the plans to earlier dates.
    QVariantList binds{days};
    const QString where = idList(ids, &binds);
    // Rows without a plan date are left out, so the returned count can be lower than the number of
    // ids.
    return run(dm,
               QStringLiteral("UPDATE ikazemir SET PlanTarih = DATE_ADD(PlanTarih, INTERVAL ? DAY) "
                              "WHERE PlanTarih > '0000-00-00' AND ")
                   + where,
               binds)
        .numRowsAffected();
}

// --- bulk change --------------------------------------------------------------------------------

QString bulkQuestion(const BulkChange &c)
{
    // Names the same three fields, under the same conditions, as bulkUpdate() writes; a field
    // added to one belongs in the other as well.
    QStringList fields;
    if (c.staffId)
        fields << QStringLiteral("Personel");
    if (c.planDate)
        fields << QStringLiteral("Plan Tarihi");
    if (c.orderDate)
        fields << QStringLiteral("Emir Tarihi");
    return QStringLiteral("Seçilen kayıtlarda ") + fields.join(QStringLiteral(", "))
           + QStringLiteral(" alanlarını güncellemek istiyor musunuz?");
}

void bulkUpdate(TDataModul &dm, const QList<int> &ids, const BulkChange &c)
{
    QStringList sets;
    QVariantList binds;
    // The test asks whether a value was given, not whether it is nonzero: a staff id of 0 is
    // written and makes the rows unassigned.
    if (c.staffId) {
        sets << QStringLiteral("PerId = ?");
        binds << *c.staffId;
    }
    if (c.planDate) {
        sets << QStringLiteral("PlanTarih = ?");
        binds << Sql::date(*c.planDate);
    }
    if (c.orderDate) {
        sets << QStringLiteral("EmrTarih = ?");
        binds << Sql::date(*c.orderDate);
    }
    // With no field chosen the statement would have an empty SET list, and with no ids an empty IN
    // list, so either case ends here without touching the database.
    if (sets.isEmpty() || ids.isEmpty())
        return;
    // The ids are appended after the SET values, matching the order of the placeholders in the
    // finished statement.
    const QString where = idList(ids, &binds);
    Sql::Transaction t(dm.connAsansor());
    run(dm, QStringLiteral("UPDATE ikazemir SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where, binds);
    t.commit();
}

// --- copying a month's plan ---------------------------------------------------------------------

int monthOffset(int sourceMonth, int targetMonth)
{
    // Months ahead from source to target, from 1 to 12 for valid months. March to May gives 2;
    // November to February gives 2 - 11 + 12 = 3; the same month gives 12, a full year on.
    return sourceMonth < targetMonth ? targetMonth - sourceMonth : targetMonth - sourceMonth + 12;
}

int copyPlan(TDataModul &dm, const CopyRequest &r)
{
    // The ids travel as one comma-separated text, such as "4,9,12", since the procedure takes the
    // whole staff list in a single parameter.
    QStringList staff;
    for (int id : r.staffIds)
        staff << QString::number(id);
    // The procedure runs in a transaction of its own. Its result set comes over the plain text
    // protocol: the values travel as session variables set by a bound statement.
    run(dm, QStringLiteral("SET @vk_kaynak = ?, @vk_hedef = ?, @vk_hazirlayan = ?, @vk_personel = ?, @vk_tmm = ?, @vk_tamamlayan = ?"),
        {r.sourceMonth, r.targetMonth, r.preparerId, staff.join(u','), r.fromCompletionDate ? 1 : 0, r.completingStaff ? 1 : 0});
    // Session variables exist per connection, so this call has to run on the one that set them. Do
    // not wrap copyPlan() in an outer transaction: in MySQL, starting the procedure's own would
    // commit the outer one early.
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("CALL ikazemir_plan_kopyala(@vk_kaynak, @vk_hedef, @vk_hazirlayan, @vk_personel, @vk_tmm, @vk_tamamlayan)"));
    // The count is read before finish(), which discards the result set and frees the connection
    // for the next statement.
    const int added = q.scalar().toInt();
    q.raw().finish();
    return added;
}

// --- one row ------------------------------------------------------------------------------------

std::optional<Order> load(TDataModul &dm, int id)
{
    Query q = run(dm,
                  QStringLiteral("SELECT IkazEmirId, TesisId, Tarih, PerId, BakimAyi, IsEmri, Ariza, Bakim, Ilgili, Aciklama, "
                                 "PlanTarih, EmrTarih, TmmTarih, HazirlayanId, ArzBkmId FROM ikazemir WHERE IkazEmirId = ?"),
                  {id});
    if (!q.next())
        return std::nullopt;
    // The values are read by position, so the indexes must follow the column list above when a
    // column is added or moved.
    Order o;
    o.id = q.value(0).toInt();
    o.siteId = q.value(1).toInt();
    o.date = storedDate(q.value(2));
    o.staffId = q.value(3).toInt();
    o.month = q.value(4).toInt();
    o.kind = q.value(5).toInt();
    o.warnFault = q.value(6).toInt() == 1;
    o.warnMaintenance = q.value(7).toInt() == 1;
    o.contact = q.value(8).toString();
    o.description = q.value(9).toString();
    o.planDate = storedDate(q.value(10));
    o.orderDate = storedDate(q.value(11));
    o.doneDate = storedDate(q.value(12));
    o.preparerId = q.value(13).toInt();
    o.recordId = q.value(14).toInt();
    return o;
}

std::optional<Site> loadSite(TDataModul &dm, int siteId)
{
    Query q = run(dm,
                  QStringLiteral("SELECT t.TesisId, c.CariKod, c.Unvani, t.TesisKodu, t.TesisAdi, t.BakimPerId, c.Yetkili, t.YetkiliAdi "
                                 "FROM tesis t JOIN cari c ON c.CariId = t.CariId WHERE t.TesisId = ?"),
                  {siteId});
    // The inner join on cari means that a site without its customer row is reported as not found
    // too.
    if (!q.next())
        return std::nullopt;
    Site s;
    s.id = q.value(0).toInt();
    s.customerCode = q.value(1).toString();
    s.customerTitle = q.value(2).toString();
    s.code = q.value(3).toString();
    s.name = q.value(4).toString();
    s.staffId = q.value(5).toInt();
    const QString customerContact = q.value(6).toString().trimmed();
    const QString siteContact = q.value(7).toString().trimmed();
    s.contact = customerContact;
    // Joins the two contacts without repeating one: "A" and "B" give "A - B", "A" and "a" give
    // "A", and an empty customer contact leaves just the site's.
    if (!siteContact.isEmpty() && siteContact.compare(customerContact, Qt::CaseInsensitive) != 0)
        s.contact = customerContact.isEmpty() ? siteContact : customerContact + QStringLiteral(" - ") + siteContact;
    return s;
}

std::optional<Attached> attachedRecord(TDataModul &dm, int recordId)
{
    // An id of 0 or less means no record is attached, so the query is spared.
    if (recordId <= 0)
        return std::nullopt;
    Query q = run(dm, QStringLiteral("SELECT KayitTipi, FisNo FROM arzbkm WHERE ArzBkmId = ?"), {recordId});
    if (!q.next())
        return std::nullopt;
    return Attached{q.value(0).toInt() == 1 ? QStringLiteral("Bakım") : QStringLiteral("Arıza"), q.value(1).toString()};
}

QString periodicDescription(int month)
{
    return TextHelpers::monthName(month) + QStringLiteral(" Ayı Periyodik Bakımı");
}

QString monthPlannedText(int month)
{
    return QStringLiteral("Bu Tesis İçin ") + TextHelpers::monthName(month)
           + QStringLiteral(" Ayı ile ilgili Daha Önceden Bakım Planlanmış");
}

// Returns the first failed check together with the field it concerns, or nothing when the row may
// be saved. The order of the tests therefore decides which message the user sees first when
// several inputs are missing.
std::optional<SaveRefusal> refusal(const Order &o, bool periodic, const QDate &today)
{
    if (o.siteId <= 0)
        return SaveRefusal{SiteField, QStringLiteral("Tesis Seçiniz!")};
    if (periodic && (o.month < 1 || o.month > 12))
        return SaveRefusal{MonthField, QStringLiteral("Bakım Ayı Seçiniz!")};
    // Completion today is accepted; the first date refused is tomorrow.
    if (o.doneDate.isValid() && o.doneDate > today)
        return SaveRefusal{DoneDateField, QStringLiteral("Tamamlanma Tarihi Bugünden büyük olamaz!!!")};
    // Preparer and order date are required once a staff member is assigned; an unassigned row may
    // leave both empty.
    if (o.staffId > 0) {
        if (o.preparerId <= 0)
            return SaveRefusal{PreparerField, QStringLiteral("Hazırlayan Personel Seçiniz!")};
        if (!o.orderDate.isValid())
            return SaveRefusal{OrderDateField, QStringLiteral("Veriliş Tarihi Giriniz!")};
    }
    if (o.description.trimmed().isEmpty())
        return SaveRefusal{DescriptionField, QStringLiteral("Açıklama Giriniz!")};
    return std::nullopt;
}

bool monthPlanned(TDataModul &dm, const Order &o)
{
    // the server's own rule: a row of the month in the plan year, or one without a plan date
    const QVariant planDate = o.planDate.isValid() ? QVariant(o.planDate.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    // The id of the row being edited goes along with site, month and plan date. A missing plan
    // date is sent as an invalid QVariant, which Qt binds as NULL.
    return run(dm, QStringLiteral("SELECT ikazemir_bakim_planli(?, ?, ?, ?)"), {o.siteId, o.month, planDate, o.id})
               .scalar()
               .toInt()
           != 0;
}

int save(TDataModul &dm, Order &o)
{
    // A month counts just for the kind Warning. For other kinds 0 is sent in its place, so a month
    // left over in the order does not reach the table, while o.month itself stays as it was.
    const bool periodic = o.kind == Warning && o.month > 0;
    try {
        Sql::Transaction t(dm.connAsansor());
        // The function writes although it is called through SELECT, hence the transaction around
        // it. Its 14 arguments are matched by position, and its result is the id of the row.
        const int id = run(dm, QStringLiteral("SELECT ikazemir_iu(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {o.id, o.siteId, dateParam(o.date), o.staffId, periodic ? o.month : 0, o.kind,
                            o.warnFault ? 1 : 0, o.warnMaintenance ? 1 : 0, o.contact, o.description,
                            dateParam(o.planDate), dateParam(o.orderDate), dateParam(o.doneDate), o.preparerId})
                           .scalar()
                           .toInt();
        t.commit();
        // The id is taken over after the commit, so a save that throws leaves the order with its
        // former id and can be tried again.
        o.id = id;
        return id;
    } catch (const DbError &e) {
        // A refusal signalled by the server becomes a Refusal carrying the server's text. Other
        // database errors are passed on unchanged with a plain throw. The transaction object lives
        // inside the try block, so it is already destroyed when this handler runs.
        if (e.nativeCode() == SignalledRefusal)
            throw ::Refusal(e.message());
        throw;
    }
}

} // namespace WorkOrders
