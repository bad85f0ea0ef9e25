#include "masterdata/Lookups.h"

#include "frame/DataModule.h"
#include "frame/Db.h"

namespace Lookups {

namespace {
Items read(Query &q)
{
    Items items{{QString(), 0}};
    while (q.next())
        items.append({q.value(1).toString(), q.value(0).toInt()});
    return items;
}
} // namespace

Items codes(TDataModul &dm, int codeType)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT KodId, KodAciklama FROM kodlar WHERE KodTipi = ? ORDER BY KodAciklama"));
    q.addBind(codeType).exec();
    return read(q);
}

Items activeStaff(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT PerId, AdiSoyadi FROM personel WHERE IstenCikis IS NULL OR IstenCikis = '0000-00-00' "
                          "OR IstenCikis > CURDATE() ORDER BY AdiSoyadi"));
    return read(q);
}

} // namespace Lookups
