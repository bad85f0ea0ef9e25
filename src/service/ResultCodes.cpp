/*
 * Keeps the rows of the sonuc table, where Tipi decides whether a row is a visit result or a
 * repair definition, and serves them as a grid source, as single rows and as drop-down entries.
 * Statements go through prepared(), which binds by position, so a list of binds must follow the
 * order of the question marks. save() blanks the columns that do not belong to the kind, and
 * remove() asks uses() for references inside its own transaction before it deletes.
 */
#include "service/ResultCodes.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "masterdata/References.h"

namespace ResultCodes {

namespace {

Query prepared(TDataModul &dm, const QString &sql, const QVariantList &binds)
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    return q;
}

int kindOf(TDataModul &dm, int id)
{
    return prepared(dm, QStringLiteral("SELECT Tipi FROM sonuc WHERE SonucId = ?"), {id}).exec().scalar().toInt();
}

} // namespace

ListQuery listSource(int kind)
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT s.SonucId, s.Tipi, s.Sonuc, s.Durum, "
                           "CASE s.Durum WHEN 1 THEN 'Fiş Kapanış' WHEN 2 THEN 'Takip Edilecek' WHEN 3 THEN 'Servis Dışı' "
                           "ELSE '' END AS DurumAck, s.GrupId, k.KodAciklama AS GrupAdi, s.YerBelirt "
                           "FROM sonuc s LEFT JOIN kodlar k ON k.KodId = s.GrupId AND k.KodTipi = ? WHERE s.Tipi = ?");
    // The group code type comes first because its placeholder stands in the JOIN. In the WHERE
    // clause that condition would drop the rows without a group.
    l.binds = {FaultGroupCodes, kind};
    l.keyField = KeyField;
    l.defaultOrder = QStringLiteral("SonucId");
    return l;
}

std::optional<Definition> load(TDataModul &dm, int id)
{
    Query q = prepared(dm, QStringLiteral("SELECT SonucId, Tipi, GrupId, Sonuc, Durum, YerBelirt FROM sonuc WHERE SonucId = ?"),
                       {id});
    q.exec();
    if (!q.next())
        return std::nullopt;
    Definition d;
    d.id = q.value(0).toInt();
    d.kind = q.value(1).toInt();
    d.groupId = q.value(2).toInt();
    d.text = q.value(3).toString();
    d.state = q.value(4).toInt();
    d.placeRequired = q.value(5).toInt() == 1;
    return d;
}

int save(TDataModul &dm, const Definition &d)
{
    // A result code has no group and no place; a repair definition has no state.
    const bool repair = d.kind == RepairDefinition;
    // A result code sent with group 5 is stored with GrupId 0, and a repair definition sent with
    // state 2 is stored with Durum 0.
    const QVariantList values{d.kind, repair ? d.groupId : 0, d.text.trimmed(), repair ? 0 : d.state,
                              repair && d.placeRequired ? 1 : 0};
    if (d.id == 0) {
        Query q = prepared(dm, QStringLiteral("INSERT INTO sonuc (Tipi, GrupId, Sonuc, Durum, YerBelirt) VALUES (?, ?, ?, ?, ?)"),
                           values);
        q.exec();
        return q.lastInsertId().toInt();
    }
    prepared(dm, QStringLiteral("UPDATE sonuc SET Tipi = ?, GrupId = ?, Sonuc = ?, Durum = ?, YerBelirt = ? WHERE SonucId = ?"),
             values + QVariantList{d.id})
        .exec();
    return d.id;
}

// The locks last only as long as a surrounding transaction, so a caller that acts on the answer
// must open one first, as remove() does. Zero counts are left out, so an empty list means no use
// was found.
QList<QPair<QString, int>> uses(TDataModul &dm, int id)
{
    QList<QPair<QString, int>> counts;
    const auto count = [&](const QString &where, const QString &sql) {
        // A locking read, as for other master data: no record can take the id until the caller's
        // transaction ends.
        const int n = prepared(dm, sql + QStringLiteral(" LOCK IN SHARE MODE"), {id}).exec().scalar().toInt();
        if (n > 0)
            counts.append({where, n});
    };
    // A repair line keeps the definition's id in StokId; KayitTipi = 1 tells it from a product
    // line, whose StokId is a stock id.
    if (kindOf(dm, id) == RepairDefinition) {
        count(QStringLiteral("arıza / bakım satırında"),
              QStringLiteral("SELECT COUNT(*) FROM arzbkm_detay WHERE StokId = ? AND KayitTipi = 1"));
    } else {
        count(QStringLiteral("arıza kaydında"),
              QStringLiteral("SELECT COUNT(*) FROM arzbkm WHERE SonucId = ? AND KayitTipi IN (0, 2)"));
        count(QStringLiteral("bakım kaydında"),
              QStringLiteral("SELECT COUNT(*) FROM arzbkm WHERE SonucId = ? AND KayitTipi IN (1, 3)"));
    }
    return counts;
}

void remove(TDataModul &dm, int id)
{
    Sql::Transaction t(dm.connAsansor());
    // The row is locked before the uses are counted, so its kind cannot change in between. If it
    // is already gone, the call ends without a refusal.
    Query q = prepared(dm, QStringLiteral("SELECT Tipi FROM sonuc WHERE SonucId = ? FOR UPDATE"), {id});
    q.exec();
    if (!q.next())
        return;
    const QString subject = q.value(0).toInt() == RepairDefinition ? QStringLiteral("Bu parçasız arıza tanımı")
                                                                    : QStringLiteral("Bu arıza sonucu");
    const QList<QPair<QString, int>> counts = uses(dm, id);
    if (!counts.isEmpty())
        throw Refusal(References::inUseText(subject, counts));
    prepared(dm, QStringLiteral("DELETE FROM sonuc WHERE SonucId = ?"), {id}).exec();
    t.commit();
}

QList<Item> items(TDataModul &dm, int kind)
{
    // Equal texts are ordered by id, so the entries keep a stable order.
    Query q = prepared(dm, QStringLiteral("SELECT SonucId, Sonuc, IF(Tipi = 1, YerBelirt, Durum) FROM sonuc WHERE Tipi = ? "
                                          "ORDER BY Sonuc, SonucId"),
                       {kind});
    q.exec();
    QList<Item> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    return out;
}

} // namespace ResultCodes
