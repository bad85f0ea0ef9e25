/*
 * Reads and writes the depots in dp_depo, where a PerId above 0 marks a staff member's stock and 0
 * a store room. That one rule decides the kind shown in the list, the name a depot gets on saving
 * and the fields that are checked. Failed checks are thrown as Refusal before anything is written.
 */
#include "stock/Depots.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "masterdata/References.h"

namespace Depots {

// Uses the same test as DepoTipi in listSource(); the two have to change together.
QString kindText(int staffId)
{
    return staffId > 0 ? QStringLiteral("Personel") : QStringLiteral("Depo");
}

ListQuery listSource()
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT DepoId, PerId, IF(PerId > 0, 'Personel', 'Depo') AS DepoTipi, DepoAdi, Aciklama FROM dp_depo");
    l.keyField = KeyField;
    l.defaultOrder = QStringLiteral("DepoAdi");
    return l;
}

QList<QPair<QString, int>> items(TDataModul &dm)
{
    QList<QPair<QString, int>> out{{QString(), 0}};
    Query q = dm.newCompanyQuery();
    // The id as second key keeps depots of equal name in a fixed order.
    q.exec(QStringLiteral("SELECT DepoAdi, DepoId FROM dp_depo ORDER BY DepoAdi, DepoId"));
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toInt()});
    return out;
}

Depot load(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT DepoId, PerId, DepoAdi, Aciklama FROM dp_depo WHERE DepoId = ?"));
    q.addBind(id).exec();
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()};
}

int save(TDataModul &dm, Depot d)
{
    // A staff depot's typed name is replaced by the one in personel, which is why d is taken by
    // value. An unknown PerId is refused here.
    if (d.staffId > 0) {
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("SELECT AdiSoyadi FROM personel WHERE PerId = ?"));
        q.addBind(d.staffId).exec();
        if (!q.next())
            throw Refusal(QStringLiteral("Personel Seçiniz!"));
        d.name = q.value(0).toString();
    }
    if (d.name.trimmed().isEmpty())
        throw Refusal(QStringLiteral("Depo Adı Giriniz!"));
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT dp_depo_iu(?, ?, ?, ?)"));
    // A negative staff id is stored as 0, the value for a store room.
    q.addBind(d.id).addBind(qMax(0, d.staffId)).addBind(d.name.trimmed()).addBind(d.note.trimmed());
    return q.exec().scalar().toInt();
}

// Check and delete share one transaction; a refusal is thrown before the DELETE and skips the
// commit.
void remove(TDataModul &dm, int id)
{
    Sql::Transaction t(dm.connAsansor());
    References::refuseWhileUsed(dm, References::Master::Depot, 0, id, QStringLiteral("Bu depo"));
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM dp_depo WHERE DepoId = ?"));
    q.addBind(id).exec();
    t.commit();
}

} // namespace Depots
