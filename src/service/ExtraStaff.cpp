/*
 * Keeps the rows of further staff on a job in arzbkm_personel, where record kind, record id and
 * staff id together identify a row. Both the edit and the delete find a row by that triple. save()
 * first asks refusal() for a reason and throws it as a Refusal; only then does it write, and a
 * duplicate reported by the write itself ends in the same Refusal.
 */
#include "service/ExtraStaff.h"

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"

namespace ExtraStaff {

namespace {

// An invalid time becomes a null string, and the NULLIF in save() stores NULL for it, as it would
// for an empty text.
QVariant moment(const QDateTime &dt)
{
    return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant(QMetaType(QMetaType::QString));
}

} // namespace

QString alreadyOnJobText()
{
    const QString text = catText(QStringLiteral("HataPersonelVar"));
    return text.isEmpty() ? QStringLiteral("Seçtiğiniz personel bu işte zaten kayıtlı!") : text;
}

ListQuery listSource(int kind, int recordId)
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT ap.PerId, p.AdiSoyadi, ap.BasTarih, ap.BitTarih FROM arzbkm_personel ap "
                           "LEFT JOIN personel p ON p.PerId = ap.PerId WHERE ap.KayitTipi = ? AND ap.KayitId = ?");
    l.binds << kind << recordId;
    l.keyField = KeyField;
    l.defaultOrder = QStringLiteral("AdiSoyadi");
    return l;
}

QString refusal(TDataModul &dm, int kind, int recordId, int staffId, int formerStaffId)
{
    if (staffId <= 0)
        return noStaffText();
    // Only these two kinds compare with the responsible member in arzbkm.PerId; a work order goes
    // straight to the duplicate check.
    if (kind == 1 || kind == 2) {
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("SELECT PerId FROM arzbkm WHERE ArzBkmId = ?"));
        q.addBind(recordId).exec();
        if (q.scalar().toInt() == staffId)
            return alreadyOnJobText();
    }
    // Two rows of one member on a record are never possible (the table's key), on any kind.
    Query q = dm.newCompanyQuery();
    // The last condition leaves out the row being edited. Changing 7 to 7 counts nothing and
    // passes, while changing 7 to 9 is refused if 9 already has a row. For a new row the former id
    // is 0, which excludes nobody.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM arzbkm_personel WHERE KayitTipi = ? AND KayitId = ? AND PerId = ? AND PerId <> ?"));
    q.addBind(kind).addBind(recordId).addBind(staffId).addBind(formerStaffId).exec();
    if (q.scalar().toInt() > 0)
        return alreadyOnJobText();
    return QString();
}

void save(TDataModul &dm, int kind, int recordId, int formerStaffId, int staffId, const QDateTime &start,
          const QDateTime &end)
{
    const QString why = refusal(dm, kind, recordId, staffId, formerStaffId);
    if (!why.isEmpty())
        throw Refusal(why);
    // Another workstation can insert the same member between the check above and this write, so
    // the duplicate is caught here too. The returned id only marks success.
    const std::optional<int> done = Sql::saveUnlessDuplicate([&] {
        Query q = dm.newCompanyQuery();
        if (formerStaffId > 0) {
            q.prepare(QStringLiteral("UPDATE arzbkm_personel SET PerId = ?, BasTarih = NULLIF(?, ''), BitTarih = NULLIF(?, '') "
                                     "WHERE KayitTipi = ? AND KayitId = ? AND PerId = ?"));
            q.addBind(staffId).addBind(moment(start)).addBind(moment(end)).addBind(kind).addBind(recordId).addBind(formerStaffId);
        } else {
            q.prepare(QStringLiteral("INSERT INTO arzbkm_personel (KayitTipi, KayitId, PerId, BasTarih, BitTarih) "
                                     "VALUES (?, ?, ?, NULLIF(?, ''), NULLIF(?, ''))"));
            q.addBind(kind).addBind(recordId).addBind(staffId).addBind(moment(start)).addBind(moment(end));
        }
        q.exec();
        return staffId;
    });
    if (!done)
        throw Refusal(alreadyOnJobText());
}

void remove(TDataModul &dm, int kind, int recordId, int staffId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM arzbkm_personel WHERE KayitTipi = ? AND KayitId = ? AND PerId = ?"));
    q.addBind(kind).addBind(recordId).addBind(staffId).exec();
}

} // namespace ExtraStaff
