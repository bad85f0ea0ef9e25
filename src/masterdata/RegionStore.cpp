/*
 * Reads and writes the service regions, the order in which a maintenance staff member visits them,
 * and the tree of places behind the region codes. For a drag and drop, route() supplies the rows,
 * dropOrders() works out the new orders in memory without touching the database, and applyOrders()
 * writes the changed ones. Saving goes through database functions that return the row's id, while
 * the deletes check for dependent rows first, inside the same transaction. The list functions run
 * nothing themselves: they return the SQL, binds, key and default order as a ListQuery.
 */
#include "masterdata/RegionStore.h"

#include <QSet>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/TextHelpers.h"
#include "masterdata/References.h"

namespace RegionStore {

// personel is joined twice, once for each staff role, and with LEFT JOIN so that a region without
// a matching staff member still appears, with an empty name. The default order uses the alias
// BakimPerAdi, so renaming the alias means changing both.
ListQuery listSource()
{
    ListQuery l;
    l.sql = QStringLiteral(
        "SELECT b.BolgeId, b.BolgeKodu, b.BolgeAdi, b.Aciklama, b.Oncelik, b.Opsiyon, b.BakimPerId, b.ArizaPerId, "
        "pb.AdiSoyadi AS BakimPerAdi, pa.AdiSoyadi AS ArizaPerAdi FROM bolge b "
        "LEFT JOIN personel pb ON pb.PerId = b.BakimPerId LEFT JOIN personel pa ON pa.PerId = b.ArizaPerId");
    l.keyField = QStringLiteral("BolgeId");
    l.defaultOrder = QStringLiteral("BakimPerAdi, Oncelik");
    return l;
}

// The region is filled by position, so the SELECT list must keep the order of the fields in
// Region. An id without a row gives nullopt.
std::optional<Region> load(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT BolgeId, BolgeKodu, BolgeAdi, Aciklama, Oncelik, Opsiyon, BakimPerId, ArizaPerId FROM bolge WHERE BolgeId = ?"));
    q.addBind(id).exec();
    if (!q.next())
        return std::nullopt;
    return Region{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                  q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt()};
}

// MAX runs over all regions, not over one staff member's route, so the numbers within a route can
// have gaps. On an empty table MAX is NULL and IFNULL turns it into 0, hence 1.
int nextOrder(TDataModul &dm)
{
    return dm.newCompanyQuery().exec(QStringLiteral("SELECT IFNULL(MAX(Oncelik), 0) + 1 FROM bolge")).scalar().toInt();
}

// Trims code and name just as save() does, so the comparison is made with the text that would be
// stored. An exceptId that no row has excludes nothing, which suits a region not yet saved.
bool duplicate(TDataModul &dm, const QString &code, const QString &name, int exceptId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT BolgeId FROM bolge WHERE BolgeKodu = ? AND BolgeAdi = ? AND BolgeId <> ? LIMIT 1"));
    q.addBind(code.trimmed()).addBind(name.trimmed()).addBind(exceptId).exec();
    return q.next();
}

// The binds follow the parameter order of bolge_iu, with the region's id first; the id that the
// function returns is passed on.
int save(TDataModul &dm, const Region &r)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT bolge_iu(?, ?, ?, ?, ?, ?, ?) AS tmpId"));
    q.addBind(r.id).addBind(r.BolgeKodu.trimmed()).addBind(r.BolgeAdi.trimmed()).addBind(r.Aciklama).addBind(r.Oncelik)
        .addBind(r.BakimPerId).addBind(r.ArizaPerId).exec();
    return q.scalar().toInt();
}

// The region row is locked first, then its uses are counted, then it is deleted, all before one
// commit. If the region is missing or still used, the method leaves without reaching commit().
void remove(TDataModul &dm, int id)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT BolgeId FROM bolge WHERE BolgeId = ? FOR UPDATE"));
    q.addBind(id).exec();
    if (!q.next())
        return;
    References::refuseWhileUsed(dm, References::Master::Region, 0, id, QStringLiteral("Bu bölge"));
    q.prepare(QStringLiteral("DELETE FROM bolge WHERE BolgeId = ?"));
    q.addBind(id).exec();
    t.commit();
}

// BolgeId breaks ties, so rows that share an order always come back in the same sequence.
// dropOrders() takes indexes into this list, so the displayed rows must match it.
QList<RouteRow> route(TDataModul &dm, int bakimPerId)
{
    QList<RouteRow> rows;
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT BolgeId, BolgeKodu, BolgeAdi, Oncelik FROM bolge WHERE BakimPerId = ? ORDER BY Oncelik, BolgeId"));
    q.addBind(bakimPerId).exec();
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    return rows;
}

// Tries a plain shift of the existing orders first and falls back to numbering the whole route if
// that leaves repeats. Only target is range-checked; the indexes in selected must be valid and
// without duplicates, since they are used to index rows directly.
QMap<int, int> dropOrders(const QList<RouteRow> &rows, const QList<int> &selected, int target)
{
    QMap<int, int> changes;
    if (selected.isEmpty() || target < 0 || target >= rows.size())
        return changes;
    QList<int> sel = selected;
    std::sort(sel.begin(), sel.end());
    // Dropped onto the block itself: nothing moves.
    if (sel.contains(target))
        return changes;
    const int n = int(sel.size());
    QMap<int, int> orders; // id -> order after the move
    for (const RouteRow &r : rows)
        orders.insert(r.id, r.Oncelik);

    bool clean = true;
    {
        // T is the order the block's first row will get. Moving up, it is the target's own order:
        // with orders 1 to 5, dropping the row with order 4 onto order 2 turns 2 and 3 into 3 and
        // 4, and the dropped row gets 2.
        int T = rows[target].Oncelik;
        const int S1 = rows[sel.first()].Oncelik;
        const int Sn = rows[sel.last()].Oncelik;
        QSet<int> selectedIds;
        for (int i : sel)
            selectedIds.insert(rows[i].id);
        if (T < S1) {
            for (const RouteRow &r : rows)
                if (!selectedIds.contains(r.id) && r.Oncelik >= T && r.Oncelik < S1)
                    orders[r.id] = r.Oncelik + n;
        } else {
            // Moving down, the passed rows close the gap and the block ends at the target's old
            // order. With orders 1 to 5, dropping the rows 2 and 3 onto 5 turns 4 and 5 into 2 and
            // 3; T becomes 5 - 2 + 1 = 4, so the block gets 4 and 5.
            for (const RouteRow &r : rows)
                if (!selectedIds.contains(r.id) && r.Oncelik > Sn && r.Oncelik <= T)
                    orders[r.id] = r.Oncelik - n;
            T = T - n + 1;
        }
        for (int k = 0; k < n; ++k)
            orders[rows[sel[k]].id] = T + k;
        // Every row must keep an order of its own.
        QSet<int> seen;
        // Repeats show up here. If the rows with orders 1 and 3 are dropped onto 5, order 4
        // becomes 2 while the unselected row between them keeps its 2.
        for (int o : orders)
            if (seen.contains(o))
                clean = false;
            else
                seen.insert(o);
    }
    // Works on positions, not on the old orders, and overwrites every entry in orders. Three rows
    // that all have order 0, with the last dropped onto the first, give the sequence third, first,
    // second, numbered 1, 2, 3.
    if (!clean) {
        // Place the block before the target (moving up) or after it (moving down) and number anew.
        QList<int> others;
        for (int i = 0; i < rows.size(); ++i)
            if (!sel.contains(i))
                others << i;
        const bool up = target < sel.first();
        QList<int> order;
        for (int i : others) {
            if (i == target && up)
                order += sel;
            order << i;
            if (i == target && !up)
                order += sel;
        }
        for (int k = 0; k < order.size(); ++k)
            orders[rows[order[k]].id] = k + 1;
    }
    // Rows that end up with their old order are left out, so applyOrders() updates no more than
    // needed.
    for (const RouteRow &r : rows)
        if (orders.value(r.id) != r.Oncelik)
            changes.insert(r.id, orders.value(r.id));
    return changes;
}

// QMap iterates by ascending id, so two workstations writing overlapping routes reach the shared
// rows in the same sequence.
void applyOrders(TDataModul &dm, const QMap<int, int> &orders)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    for (auto it = orders.cbegin(); it != orders.cend(); ++it) {
        q.prepare(QStringLiteral("UPDATE bolge SET Oncelik = ? WHERE BolgeId = ?"));
        q.addBind(it.value()).addBind(it.key()).exec();
    }
    t.commit();
}

// Position 0 gets order 1. If an id occurs twice, its later position wins, because insert replaces
// the earlier value.
void renumber(TDataModul &dm, const QList<int> &idsInOrder)
{
    QMap<int, int> orders;
    for (int k = 0; k < idsInOrder.size(); ++k)
        orders.insert(idsInOrder[k], k + 1);
    applyOrders(dm, orders);
}

QString levelName(int level)
{
    switch (level) {
    case 1: return QStringLiteral("Ülke");
    case 2: return QStringLiteral("Şehir");
    case 3: return QStringLiteral("İlçe");
    case 4: return QStringLiteral("Mahalle");
    default: return QString();
    }
}

// Returns just the direct children of parentId at the given level; both must match. The columns
// are read by position into Place, so their order matters.
QList<Place> places(TDataModul &dm, int level, int parentId)
{
    QList<Place> out;
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT Id, UstId, Tipi, Kodu, KisaAd, Adi FROM prm_ulke WHERE Tipi = ? AND UstId = ? ORDER BY Kodu"));
    q.addBind(level).addBind(parentId).exec();
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(), q.value(4).toString(),
                    q.value(5).toString()});
    return out;
}

ListQuery placeListSource(int level, int parentId)
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT Id, UstId, Tipi, Kodu, KisaAd, Adi FROM prm_ulke WHERE Tipi = ? AND UstId = ?");
    l.binds = {level, parentId};
    l.keyField = QStringLiteral("Id");
    l.defaultOrder = QStringLiteral("Kodu");
    return l;
}

// The wildcards in the prefix are escaped so that they match literally, and the added % allows any
// ending; an empty prefix therefore matches every code. The four backslashes in the source reach
// the server as two, which MySQL by default reads as the single escape character.
ListQuery regionsWithPrefix(const QString &codePrefix)
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT b.BolgeId, b.BolgeKodu, b.BolgeAdi, b.Aciklama, p.AdiSoyadi AS PerAdi FROM bolge b "
                           "LEFT JOIN personel p ON p.PerId = b.BakimPerId WHERE b.BolgeKodu LIKE ? ESCAPE '\\\\'");
    l.binds = {TextHelpers::likeEscape(codePrefix) + u'%'};
    l.keyField = QStringLiteral("BolgeId");
    l.defaultOrder = QStringLiteral("BolgeKodu");
    return l;
}

// A code has to be unique only among entries of the same level and parent, so the same code may
// occur under another parent. The code is trimmed as in savePlace().
bool placeCodeInUse(TDataModul &dm, int level, int parentId, const QString &code, int exceptId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT Id FROM prm_ulke WHERE Tipi = ? AND UstId = ? AND Kodu = ? AND Id <> ? LIMIT 1"));
    q.addBind(level).addBind(parentId).addBind(code.trimmed()).addBind(exceptId).exec();
    return q.next();
}

int savePlace(TDataModul &dm, const Place &p)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT prm_ulke_iu(?, ?, ?, ?, ?, ?) AS tmpId"));
    q.addBind(p.id).addBind(p.UstId).addBind(p.Tipi).addBind(p.Kodu.trimmed()).addBind(p.KisaAd.trimmed()).addBind(p.Adi.trimmed()).exec();
    return q.scalar().toInt();
}

// The look for children locks what it reads and shares a transaction with the delete, so the
// answer still holds when the row goes. One child is enough to refuse, hence LIMIT 1. An id that
// does not exist deletes nothing and still returns true.
bool removePlace(TDataModul &dm, int id)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT Id FROM prm_ulke WHERE UstId = ? LIMIT 1 FOR UPDATE"));
    q.addBind(id).exec();
    if (q.next())
        return false;
    q.prepare(QStringLiteral("DELETE FROM prm_ulke WHERE Id = ?"));
    q.addBind(id).exec();
    t.commit();
    return true;
}

} // namespace RegionStore
