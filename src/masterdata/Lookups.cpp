/*
 * Fills drop-down lists from the company database and adds new codes to it. Each list function
 * runs its own SELECT and hands the query to read(), which relies on the id being the first column
 * and the text the second. Nothing is cached here, so calling codes() again after addCode()
 * queries the table afresh.
 */
#include "masterdata/Lookups.h"

#include "frame/DataModule.h"
#include "frame/Db.h"

namespace Lookups {

namespace {
Items read(Query &q)
{
    // Goes in before the rows, so a query that finds nothing still yields one entry.
    Items items{{QString(), 0}};
    while (q.next())
        items.append({q.value(1).toString(), q.value(0).toInt()});
    return items;
}
} // namespace

QString activeStaffCondition()
{
    // The outer parentheses keep the ORs together when staff() joins this with AND.
    return QStringLiteral("(p.IstenCikis IS NULL OR p.IstenCikis = '0000-00-00' OR p.IstenCikis > CURDATE())");
}

Items codes(TDataModul &dm, int codeType, int parentId)
{
    Query q = dm.newCompanyQuery();
    // Without a parent the UstId condition is dropped, so codes under every parent are listed.
    if (parentId > 0) {
        q.prepare(QStringLiteral("SELECT KodId, KodAciklama FROM kodlar WHERE KodTipi = ? AND UstId = ? ORDER BY KodAciklama"));
        q.addBind(codeType).addBind(parentId).exec();
    } else {
        q.prepare(QStringLiteral("SELECT KodId, KodAciklama FROM kodlar WHERE KodTipi = ? ORDER BY KodAciklama"));
        q.addBind(codeType).exec();
    }
    return read(q);
}

Items staff(TDataModul &dm, int duty, bool activeOnly)
{
    QStringList where;
    // A duty outside these three adds no condition.
    if (duty == Administration)
        where << QStringLiteral("p.GorevIdari = 1");
    else if (duty == Fault)
        where << QStringLiteral("p.GorevAriza = 1");
    else if (duty == Maintenance)
        where << QStringLiteral("p.GorevBakim = 1");
    if (activeOnly)
        where << activeStaffCondition();
    Query q = dm.newCompanyQuery();
    // Fault with activeOnly gives "WHERE p.GorevAriza = 1 AND (...)".
    q.exec(QStringLiteral("SELECT p.PerId, p.AdiSoyadi FROM personel p")
           + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")))
           + QStringLiteral(" ORDER BY p.AdiSoyadi"));
    return read(q);
}

Items regions(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT BolgeId, BolgeAdi FROM bolge ORDER BY BolgeAdi"));
    return read(q);
}

Items currencies(TDataModul &dm, bool withBase)
{
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT DovizId, DovizTipi FROM doviz") + (withBase ? QString() : QStringLiteral(" WHERE DovizId > 1"))
           + QStringLiteral(" ORDER BY DovizId"));
    return read(q);
}

int addCode(TDataModul &dm, int codeType, const QString &text, int parentId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO kodlar (UstId, KodTipi, KodAciklama, MblUpdate) VALUES (?, ?, ?, 0)"));
    // Bound in the order of the column list, parent first, unlike the parameters.
    q.addBind(parentId).addBind(codeType).addBind(text.trimmed()).exec();
    return q.lastInsertId().toInt();
}

} // namespace Lookups
