/*
 * Lists, saves and deletes the currencies of the doviz table. Saving leaves the choice between
 * insert and update to the database function doviz_iu. Deleting locks the currency, checks its
 * uses, and clears its dovizkur rows before the currency itself, all in one transaction.
 */
#include "masterdata/CurrencyStore.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "masterdata/References.h"

namespace CurrencyStore {

ListQuery listSource()
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT DovizId, DovizTipi, KisaAdi, DovizAdi FROM doviz");
    l.keyField = QStringLiteral("DovizId");
    l.defaultOrder = QStringLiteral("DovizId");
    return l;
}

bool remove(TDataModul &dm, int id)
{
    if (id == BaseCurrency)
        return false;
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT DovizId FROM doviz WHERE DovizId = ? FOR UPDATE"));
    q.addBind(id).exec();
    // A currency already gone counts as deleted, so false is left to mean the base currency alone.
    if (!q.next())
        return true;
    References::refuseWhileUsed(dm, References::Master::Currency, 0, id, QStringLiteral("Bu döviz"));
    q.prepare(QStringLiteral("DELETE FROM dovizkur WHERE DovizId = ?"));
    q.addBind(id).exec();
    q.prepare(QStringLiteral("DELETE FROM doviz WHERE DovizId = ?"));
    q.addBind(id).exec();
    t.commit();
    return true;
}

int save(TDataModul &dm, int id, const QString &symbol, const QString &shortName, const QString &name)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT doviz_iu(?, ?, ?, ?) AS tmpId"));
    q.addBind(id).addBind(symbol.trimmed()).addBind(shortName.trimmed()).addBind(name.trimmed()).exec();
    return q.scalar().toInt();
}

} // namespace CurrencyStore
