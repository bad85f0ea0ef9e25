/*
 * Loads a site's checklist for one month, turns its codes into texts and colours, and stores the
 * results. load() puts together the site's stops, the rows given by a stored procedure and the
 * groups those rows belong to; save() takes rows of the same form and decides by existingId,
 * changed and result which of them to write. The functions keep no state between calls and reach
 * the database through the TDataModul they are given.
 */
#include "service/Checklist.h"

#include <QHash>
#include <QSet>

#include "frame/DataModule.h"
#include "frame/Db.h"

namespace Checklist {

namespace {

// The values are bound in the order of the question marks. The query comes back prepared but not
// yet run, so the caller still has to call exec().
Query prepared(TDataModul &dm, const QString &sql, const QVariantList &binds)
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    return q;
}

// 0xBBGGRR as the office's colour tables give them, turned into 0xRRGGBB.
constexpr int fromBgr(int bgr)
{
    // The outer bytes change places and the middle one stays: 0x9AEFDE becomes 0xDEEF9A.
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

} // namespace

bool appliesInMonth(int period, int month)
{
    // The check on the period also keeps the modulo below from dividing by zero. A period of 5 is
    // due in months 5 and 10, one of 12 in December, and one above 12 in no month.
    if (period < 1 || month < 1 || month > 12)
        return false;
    return month % period == 0;
}

QString resultText(int result)
{
    switch (result) {
    case Nonconforming:
        return QStringLiteral("Uygun Değil");
    case NotApplicable:
        return QStringLiteral("Uygulama Yok");
    default:
        return QStringLiteral("Uygun");
    }
}

int resultColour(int result)
{
    // The two literals are already 0xRRGGBB and must not go through fromBgr(); the conforming
    // colour is written in the office's byte order and has to.
    switch (result) {
    case Nonconforming:
        return 0xFF0000;
    case NotApplicable:
        return 0xFFFF00;
    default:
        return fromBgr(0x9AEFDE);
    }
}

QString safetyClassName(int safetyClass)
{
    switch (safetyClass) {
    case 1:
        return QStringLiteral("Ağır Kusurlu ( Kırmızı Etiket )");
    case 2:
        return QStringLiteral("Kusurlu ( Sarı Etiket )");
    case 3:
        return QStringLiteral("Hafif Kusurlu ( Mavi Etiket )");
    default:
        return QStringLiteral("Güvenli ( Yeşil Etiket )");
    }
}

int safetyClassColour(int safetyClass)
{
    // After the conversion class 1 is 0xFF1515, class 2 0xFDFD00, class 3 0x0F0FFF and the rest
    // 0x00FF40, matching the red, yellow, blue and green labels of safetyClassName().
    switch (safetyClass) {
    case 1:
        return fromBgr(0x1515FF);
    case 2:
        return fromBgr(0x00FDFD);
    case 3:
        return fromBgr(0xFF0F0F);
    default:
        return fromBgr(0x40FF00);
    }
}

QString reasonText(const QString &other, const QStringList &names)
{
    QStringList parts;
    if (!other.trimmed().isEmpty())
        parts << other.trimmed();
    parts << names;
    return parts.join(QStringLiteral(", "));
}

QStringList stopCaptions(int stops, const QString &stopList)
{
    const QStringList names = stopList.isEmpty() ? QStringList() : stopList.split(u'|');
    QStringList out;
    // With three stops, "Zemin||2" gives "Zemin", "Durak 2", "2": a blank name falls back to the
    // number just as a missing one does. Names beyond the number of stops are dropped.
    for (int i = 0; i < stops; ++i) {
        const QString name = i < names.size() ? names[i].trimmed() : QString();
        out << (name.isEmpty() ? QStringLiteral("Durak %1").arg(i + 1) : name);
    }
    return out;
}

Sheet load(TDataModul &dm, int siteId, int year, int month)
{
    Sheet sheet;
    Query site = prepared(dm, QStringLiteral("SELECT Durak, DurakList FROM tesis WHERE TesisId = ?"), {siteId});
    site.exec();
    // For an unknown site the stops stay 0 and the captions empty, and loading goes on; a negative
    // stop count is also taken as 0.
    if (site.next()) {
        sheet.stops = qMax(0, site.value(0).toInt());
        sheet.stopCaptions = stopCaptions(sheet.stops, site.value(1).toString());
    }

    // A procedure's result set comes over the plain text protocol; the arguments are numbers.
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("CALL bakimkriter_kontrol_getir(%1, %2, %3)").arg(siteId).arg(year).arg(month));
    QSet<int> groupsWithRows;
    while (q.next()) {
        Row r;
        r.groupId = q.value(QStringLiteral("Ust_Id")).toInt();
        r.criterionId = q.value(QStringLiteral("KontrolId")).toInt();
        r.criterionName = q.value(QStringLiteral("KriterAdi")).toString();
        r.existingId = q.value(QStringLiteral("KriterKontrolId")).toInt();
        r.stop = q.value(QStringLiteral("Kat")).toInt();
        r.safetyClass = q.value(QStringLiteral("GuvenlikSinifi")).toInt(); // empty becomes 0
        r.firstRecordId = q.value(QStringLiteral("IlkArzBkmId")).toInt();
        r.result = q.value(QStringLiteral("Sonuc")).toInt();
        r.other = q.value(QStringLiteral("Diger")).toString();
        r.reasonText = q.value(QStringLiteral("SebepAckList")).toString();
        r.reasonIds = q.value(QStringLiteral("SebepIdList")).toString();
        sheet.rows.append(r);
        groupsWithRows.insert(r.groupId);
    }
    // The procedure's result leaves the connection only after its status result is read.
    while (q.raw().nextResult()) {
    }

    Query g = prepared(dm, QStringLiteral("SELECT Id, Adi, Kat_Kontrol FROM bakimkriter_grup WHERE Sil = 0 ORDER BY SiraNo, Id"), {});
    g.exec();
    while (g.next()) {
        // Groups are read in their display order and kept only when the procedure returned a row
        // for them, so the window gets no empty group.
        if (groupsWithRows.contains(g.value(0).toInt()))
            sheet.groups.append({g.value(0).toInt(), g.value(1).toString(), g.value(2).toInt() == 1});
    }
    return sheet;
}

// Only the given year counts: for December the answer is false even if the next year already has
// rows.
bool laterMonthsExist(TDataModul &dm, int siteId, int year, int month)
{
    return prepared(dm, QStringLiteral("SELECT COUNT(*) FROM bakimkriter_kontrol WHERE TesisId = ? AND Yil = ? AND Ay > ?"),
                    {siteId, year, month})
               .exec()
               .scalar()
               .toInt()
           > 0;
}

int firstRecordOnSave(const Row &row, int recordId)
{
    // The carried record wins whatever the result is now. A fault found in record 120 and set
    // right in record 150 keeps 120; a new fault in 150 stores 150, and a conforming row with
    // nothing carried stores 0.
    if (row.firstRecordId > 0)
        return row.firstRecordId;
    return row.result == Conforming ? 0 : recordId;
}

bool save(TDataModul &dm, int siteId, int recordId, int year, int month, const QList<Row> &rows)
{
    Sql::Transaction t(dm.connAsansor());
    // A locking read: no workstation can store a later month while this save runs.
    const int later = prepared(dm,
                               QStringLiteral("SELECT COUNT(*) FROM bakimkriter_kontrol WHERE TesisId = ? AND Yil = ? AND Ay > ? "
                                              "LOCK IN SHARE MODE"),
                               {siteId, year, month})
                          .exec()
                          .scalar()
                          .toInt();
    // This return comes before the first INSERT, so a refused save has changed nothing.
    if (later > 0)
        return false;
    Query q = dm.newCompanyQuery();
    // When the key already exists, only the five result columns are replaced; ArzBkmId is not
    // among them, so the stored row keeps the record it was first written with.
    q.prepare(QStringLiteral("INSERT INTO bakimkriter_kontrol (ArzBkmId, TesisId, KontrolId, Kat, Yil, Ay, Sonuc, Diger, IlkArzBkmId, "
                             "SebepIdList, SebepAckList) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                             "ON DUPLICATE KEY UPDATE Sonuc = ?, Diger = ?, IlkArzBkmId = ?, SebepIdList = ?, SebepAckList = ?"));
    for (const Row &r : rows) {
        // A row is skipped only if all three conditions hold. A conforming row that is new for the
        // month is still inserted, and a nonconforming one is written again even if nobody touched
        // it.
        if (r.existingId > 0 && !r.changed && r.result == Conforming)
            continue;
        const int first = firstRecordOnSave(r, recordId);
        const QVariantList changes{r.result, r.other, first, r.reasonIds, r.reasonText};
        QVariantList binds{recordId, siteId, r.criterionId, r.stop, year, month};
        // The values of changes are needed twice, for the INSERT and for the UPDATE part: 6 + 5 +
        // 5 = 16 binds, in the order of the question marks. A column added to the statement must
        // be added here at the same place.
        binds += changes;
        binds += changes;
        for (int i = 0; i < binds.size(); ++i)
            q.bind(i, binds[i]);
        q.exec();
    }
    t.commit();
    return true;
}

QList<Reason> reasons(TDataModul &dm, int criterionId)
{
    Query q = prepared(dm, QStringLiteral("SELECT Id, Adi FROM bakimkriter_sebep WHERE Ust_Id = ? AND Sil = 0 ORDER BY SiraNo, Id"),
                       {criterionId});
    q.exec();
    QList<Reason> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

} // namespace Checklist
