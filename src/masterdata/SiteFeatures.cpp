/*
 * Keeps the technical-feature definitions and the sites' values for them in the company database.
 * The four definition tables have the same shape, so table() describes each one and the shared
 * functions build their SQL from that description. A change of order follows one path: siblings()
 * reads the live rows in display order, the pure functions turn them into a map of id to new
 * order, and writeOrders() stores the map. Saves call database functions through callIu(), which
 * hands back the row's id. Where several statements belong together they run in a
 * Sql::Transaction, and leaving before its commit() leaves the work uncommitted.
 */
#include "masterdata/SiteFeatures.h"

#include <QSet>

#include <algorithm>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"

namespace SiteFeatures {

namespace {

// The table behind a level and its columns.
struct Table
{
    // An empty parent means the level has no parent column; the SQL builders test for it to leave
    // out both the parent condition and its bind. These names become part of the SQL text, so they
    // come from the constants in table() and not from input.
    QString name, key, parent, text;
};

Table table(Level level)
{
    switch (level) {
    case Level::Group:
        return {QStringLiteral("tesis_ozellik_grup"), QStringLiteral("GrupId"), QString(), QStringLiteral("GrupAdi")};
    case Level::Criterion:
        return {QStringLiteral("tesis_ozellik_kriter"), QStringLiteral("KriterId"), QStringLiteral("GrupId"),
                QStringLiteral("KriterAdi")};
    case Level::Brand:
        return {QStringLiteral("tesis_ozellik_marka"), QStringLiteral("MarkaId"), QStringLiteral("GrupId"),
                QStringLiteral("MarkaAdi")};
    case Level::Model:
        return {QStringLiteral("tesis_ozellik_model"), QStringLiteral("ModelId"), QStringLiteral("MarkaId"),
                QStringLiteral("ModelAdi")};
    }
    // Only a value outside the enum gets here, and its empty names would make invalid SQL. A new
    // level needs its own case above and an entry in AllLevels.
    return {};
}

constexpr Level AllLevels[] = {Level::Group, Level::Criterion, Level::Brand, Level::Model};

// The live rows of one parent in display order; locked for the caller's transaction when asked.
QList<Item> siblings(Query &q, const Table &t, int parentId, bool lock)
{
    // Four columns in the same positions for each level, with a literal 0 as the parent of a
    // group, so the loop below can read by position.
    QString sql = QStringLiteral("SELECT %1, %2, %3, Sira FROM %4 WHERE Sil = 0")
                      .arg(t.key, t.parent.isEmpty() ? QStringLiteral("0") : t.parent, t.text, t.name);
    if (!t.parent.isEmpty())
        sql += QStringLiteral(" AND %1 = ?").arg(t.parent);
    // The key settles the order of rows that share a Sira, so renumbering repeats gives the same
    // result each time.
    sql += QStringLiteral(" ORDER BY Sira, %1").arg(t.key);
    // The lock lasts as long as the transaction around it, so asking for it without an open
    // transaction gains nothing.
    if (lock)
        sql += QStringLiteral(" FOR UPDATE");
    q.prepare(sql);
    if (!t.parent.isEmpty())
        q.addBind(parentId);
    q.exec();
    // The rows are copied out completely before returning, which lets callers use the same query
    // object for their updates.
    QList<Item> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt()});
    return out;
}

// Writes one UPDATE per changed row and nothing for an empty map. It opens no transaction: the
// caller holds one, with the siblings locked, so the orders cannot shift between the decision and
// the write.
void writeOrders(Query &q, const Table &t, const QMap<int, int> &orders)
{
    for (auto it = orders.cbegin(); it != orders.cend(); ++it) {
        q.prepare(QStringLiteral("UPDATE %1 SET Sira = ? WHERE %2 = ?").arg(t.name, t.key));
        q.addBind(it.value()).addBind(it.key()).exec();
    }
}

// Throws while the arguments of callIu() are still being put together, so a refused name never
// reaches the database.
QString cleanName(const QString &name)
{
    const QString n = name.trimmed();
    refuseSeparator(n);
    return n;
}

// Makes "SELECT function(?, ?, ?) AS tmpId" with one mark per bind, here for three values. The
// binds are matched by position, so their order has to be that of the database function's
// parameters. The function name goes into the SQL text unescaped and is a constant in each call.
int callIu(TDataModul &dm, const QString &function, const QVariantList &binds)
{
    QStringList marks;
    for (qsizetype i = 0; i < binds.size(); ++i)
        marks << QStringLiteral("?");
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT %1(%2) AS tmpId").arg(function, marks.join(QStringLiteral(", "))));
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
    return q.scalar().toInt();
}

} // namespace

// The allowed values of a criterion are stored in one column joined by "|" and split there again
// on reading, so a value "A|B" would come back as two values.
void refuseSeparator(const QString &text)
{
    if (text.contains(u'|'))
        throw Refusal(SeparatorRefusal);
}

QStringList valuesFromLines(const QString &lines)
{
    QStringList out;
    for (const QString &line : lines.split(u'\n')) {
        // Trimming also takes the "\r" off lines that end in "\r\n". Repeats are compared with
        // case: the lines "A", "", " B ", "A", "a" give A, B, a.
        const QString v = line.trimmed();
        if (!v.isEmpty() && !out.contains(v))
            out << v;
    }
    return out;
}

// --- orders ----------------------------------------------------------------------------------------

QMap<int, int> renumberedOrders(const QList<Item> &siblings)
{
    QMap<int, int> changes;
    QSet<int> seen;
    bool repeats = false;
    for (const Item &i : siblings) {
        if (seen.contains(i.order))
            repeats = true;
        seen.insert(i.order);
    }
    // Gaps alone do not count: orders 1, 3, 7 stay as they are. Orders 1, 2, 2, 5 become 1, 2, 3,
    // 4, and only the third and fourth rows enter the map.
    if (!repeats)
        return changes;
    for (int k = 0; k < siblings.size(); ++k)
        if (siblings[k].order != k + 1)
            changes.insert(siblings[k].id, k + 1);
    return changes;
}

QMap<int, int> moveOrders(const QList<Item> &siblings, int id, int step)
{
    QMap<int, int> changes;
    int at = -1;
    for (int k = 0; k < siblings.size(); ++k)
        if (siblings[k].id == id)
            at = k;
    const int to = at + step;
    // An id that is not among the siblings leaves the position at -1. That case, a step of more
    // than one place and a target beyond either end all give the empty map, which move() reports
    // as nothing moved. The test has to precede the swap, which uses both positions as indexes.
    if (at < 0 || (step != -1 && step != 1) || to < 0 || to >= siblings.size())
        return changes;
    // Orders as they will be before the swap: repeated ones numbered anew.
    QList<int> orders;
    const QMap<int, int> renumbered = renumberedOrders(siblings);
    // Rows the renumbering leaves alone are missing from its map, so they fall back to their
    // present order.
    for (const Item &i : siblings)
        orders << renumbered.value(i.id, i.order);
    std::swap(orders[at], orders[to]);
    // The comparison is with the stored orders, so the map covers renumbering and swap together.
    // Example: ids 7, 8, 9 with orders 1, 1, 2, and 9 moves up. Renumbered they are 1, 2, 3, after
    // the swap 1, 3, 2; only id 8 is written, with 3, and the list then reads 7, 9, 8.
    for (int k = 0; k < siblings.size(); ++k)
        if (orders[k] != siblings[k].order)
            changes.insert(siblings[k].id, orders[k]);
    return changes;
}

// --- definitions -----------------------------------------------------------------------------------

QList<Item> items(TDataModul &dm, Level level, int parentId, int keepId)
{
    const Table t = table(level);
    Query q = dm.newCompanyQuery();
    QList<Item> out = siblings(q, t, parentId, false);
    // No second query when there is nothing to keep or the row is live and therefore already
    // listed.
    if (keepId <= 0 || std::any_of(out.cbegin(), out.cend(), [keepId](const Item &i) { return i.id == keepId; }))
        return out;
    // There is no test of Sil here, which is how a deleted row is found. The parent condition
    // stays, so a row that belongs to another parent is not added.
    q.prepare(QStringLiteral("SELECT %1, %2, %3, Sira FROM %4 WHERE %1 = ?%5")
                  .arg(t.key, t.parent.isEmpty() ? QStringLiteral("0") : t.parent, t.text, t.name,
                       t.parent.isEmpty() ? QString() : QStringLiteral(" AND %1 = ?").arg(t.parent)));
    q.addBind(keepId);
    if (!t.parent.isEmpty())
        q.addBind(parentId);
    q.exec();
    if (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt()});
    return out;
}

QString keyField(Level level)
{
    return table(level).key;
}

ListQuery listSource(Level level, int parentId)
{
    ListQuery l;
    switch (level) {
    case Level::Group:
        l.sql = QStringLiteral("SELECT GrupId, GrupAdi, Sira FROM tesis_ozellik_grup WHERE Sil = 0");
        break;
    case Level::Criterion:
        // The elevator types are gathered in a subquery so that each criterion stays one row; a
        // plain join would repeat it per type. A criterion without types shows NULL there.
        l.sql = QStringLiteral(
            "SELECT k.KriterId, k.GrupId, k.KriterAdi, k.CE, REPLACE(IFNULL(k.DegerlerList, ''), '|', ', ') AS Degerler, "
            "(SELECT GROUP_CONCAT(c.KodAciklama ORDER BY c.KodAciklama SEPARATOR ', ') FROM tesis_ozellik_kritertip t "
            "JOIN kodlar c ON c.KodId = t.AsansorTipi WHERE t.KriterId = k.KriterId) AS AsansorTipleri, k.Sira "
            "FROM tesis_ozellik_kriter k WHERE k.Sil = 0 AND k.GrupId = ?");
        l.binds = {parentId};
        break;
    case Level::Brand:
        l.sql = QStringLiteral("SELECT MarkaId, GrupId, MarkaAdi, Sira FROM tesis_ozellik_marka WHERE Sil = 0 AND GrupId = ?");
        l.binds = {parentId};
        break;
    case Level::Model:
        l.sql = QStringLiteral("SELECT ModelId, MarkaId, ModelAdi, Sira FROM tesis_ozellik_model WHERE Sil = 0 AND MarkaId = ?");
        l.binds = {parentId};
        break;
    }
    l.keyField = keyField(level);
    l.defaultOrder = QStringLiteral("Sira");
    return l;
}

int renumberDuplicates(TDataModul &dm)
{
    int changed = 0;
    Sql::Transaction tr(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    for (Level level : AllLevels) {
        const Table t = table(level);
        // The parents whose live rows repeat an order.
        QList<int> parents;
        if (t.parent.isEmpty()) {
            // Groups form a single set of siblings: 5 live rows with 4 distinct orders give 1, and
            // parent 0 then stands for the whole table.
            q.exec(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT Sira) FROM %1 WHERE Sil = 0").arg(t.name));
            if (q.scalar().toInt() > 0)
                parents << 0;
        } else {
            q.exec(QStringLiteral("SELECT %1 FROM %2 WHERE Sil = 0 GROUP BY %1 HAVING COUNT(*) > COUNT(DISTINCT Sira)")
                       .arg(t.parent, t.name));
            // Read to the end first, because siblings() prepares its own statement on the same
            // query object.
            while (q.next())
                parents << q.value(0).toInt();
        }
        for (int parent : parents) {
            // The rows are read again under lock and judged afresh. If another workstation has
            // renumbered them since the count above, the map is empty and nothing is written.
            const QMap<int, int> orders = renumberedOrders(siblings(q, t, parent, true));
            writeOrders(q, t, orders);
            changed += int(orders.size());
        }
    }
    tr.commit();
    return changed;
}

std::optional<Criterion> criterion(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    // The left join lets a criterion load even when its group row is missing, with an empty group
    // name. Sil is not tested, so a deleted criterion loads too.
    q.prepare(QStringLiteral("SELECT k.KriterId, k.GrupId, k.KriterAdi, k.CE, k.DegerlerList, k.Sira, g.GrupAdi "
                             "FROM tesis_ozellik_kriter k LEFT JOIN tesis_ozellik_grup g ON g.GrupId = k.GrupId "
                             "WHERE k.KriterId = ?"));
    q.addBind(id).exec();
    if (!q.next())
        return std::nullopt;
    Criterion c;
    c.id = q.value(0).toInt();
    c.groupId = q.value(1).toInt();
    c.name = q.value(2).toString();
    c.ce = q.value(3).toInt() == 1;
    const QString values = q.value(4).toString();
    // Splitting an empty text would give a list of one empty string, which would pass for an
    // allowed value instead of free text.
    c.values = values.isEmpty() ? QStringList() : values.split(u'|');
    c.order = q.value(5).toInt();
    c.groupName = q.value(6).toString();
    q.prepare(QStringLiteral("SELECT AsansorTipi FROM tesis_ozellik_kritertip WHERE KriterId = ? ORDER BY AsansorTipi"));
    q.addBind(id).exec();
    while (q.next())
        c.elevatorTypes << q.value(0).toInt();
    return c;
}

int saveGroup(TDataModul &dm, int id, const QString &name)
{
    return callIu(dm, QStringLiteral("tesis_ozellik_grup_iu"), {id, cleanName(name)});
}

int saveBrand(TDataModul &dm, int id, int groupId, const QString &name)
{
    return callIu(dm, QStringLiteral("tesis_ozellik_marka_iu"), {id, groupId, cleanName(name)});
}

int saveModel(TDataModul &dm, int id, int brandId, const QString &name)
{
    return callIu(dm, QStringLiteral("tesis_ozellik_model_iu"), {id, brandId, cleanName(name)});
}

int saveCriterion(TDataModul &dm, const Criterion &c)
{
    const QString name = cleanName(c.name);
    QStringList values;
    for (const QString &v : c.values) {
        // The text checks run before the transaction opens. Blank values are dropped, since they
        // would leave empty entries between the separators.
        refuseSeparator(v);
        if (!v.trimmed().isEmpty())
            values << v.trimmed();
    }
    if (c.elevatorTypes.isEmpty())
        throw Refusal(QStringLiteral("Asansör Tipi seçiniz!"));
    Sql::Transaction t(dm.connAsansor());
    // The criterion goes first because its type rows need its id, which for a new one is known
    // only from this result.
    const int id = callIu(dm, QStringLiteral("tesis_ozellik_kriter_iu"),
                          {c.id, c.groupId, name, c.ce ? 1 : 0, values.join(u'|')});
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM tesis_ozellik_kritertip WHERE KriterId = ?"));
    q.addBind(id).exec();
    QSet<int> written;
    for (int type : c.elevatorTypes) {
        // Types {3, 0, 3, 5} give two rows, 3 and 5.
        if (type <= 0 || written.contains(type))
            continue;
        written.insert(type);
        q.prepare(QStringLiteral("INSERT INTO tesis_ozellik_kritertip (KriterId, AsansorTipi) VALUES (?, ?)"));
        q.addBind(id).addBind(type).exec();
    }
    // A list such as {0, -1} passes the first test yet writes no type. Throwing before the commit
    // leaves the criterion and the deletion of its old types uncommitted as well.
    if (written.isEmpty())
        throw Refusal(QStringLiteral("Asansör Tipi seçiniz!"));
    t.commit();
    return id;
}

// Marks this row alone; rows below it keep their own Sil. Sites' values still refer to it, and
// items() can show it through keepId.
void remove(TDataModul &dm, Level level, int id)
{
    const Table t = table(level);
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("UPDATE %1 SET Sil = 1 WHERE %2 = ?").arg(t.name, t.key));
    q.addBind(id).exec();
}

bool move(TDataModul &dm, Level level, int id, int step)
{
    const Table t = table(level);
    Sql::Transaction tr(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    int parent = 0;
    if (!t.parent.isEmpty()) {
        // Finds the siblings to lock and turns away a deleted or unknown row. For groups there is
        // no such lookup: an id that is not live is missing from the siblings, so moveOrders()
        // returns an empty map.
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND Sil = 0").arg(t.parent, t.name, t.key));
        q.addBind(id).exec();
        if (!q.next())
            return false;
        parent = q.value(0).toInt();
    }
    const QMap<int, int> orders = moveOrders(siblings(q, t, parent, true), id, step);
    if (orders.isEmpty())
        return false;
    writeOrders(q, t, orders);
    tr.commit();
    return true;
}

// --- a site's values -------------------------------------------------------------------------------

QList<TabGroup> siteTab(TDataModul &dm, int siteId, int elevatorTypeId)
{
    Query q = dm.newCompanyQuery();
    // The inner joins drop groups without a criterion for the elevator type, while the left joins
    // keep criteria for which the site has no value. The sorting matters to the loop: rows of a
    // group must be adjacent, and DetayId comes last so that the first row of a criterion is the
    // one detail() would pick.
    q.prepare(QStringLiteral(
        "SELECT g.GrupId, g.GrupAdi, k.KriterId, k.KriterAdi, k.CE, k.DegerlerList, "
        "d.DetayId, d.MarkaId, m.MarkaAdi, d.ModelId, mo.ModelAdi, d.Detay, d.SeriNo, d.SertifikaNo, d.IzlemeNo "
        "FROM tesis_ozellik_grup g "
        "JOIN tesis_ozellik_kriter k ON k.GrupId = g.GrupId AND k.Sil = 0 "
        "JOIN tesis_ozellik_kritertip kt ON kt.KriterId = k.KriterId AND kt.AsansorTipi = ? "
        "LEFT JOIN tesis_ozellik_detay d ON d.TesisId = ? AND d.KriterId = k.KriterId "
        "LEFT JOIN tesis_ozellik_marka m ON m.MarkaId = d.MarkaId "
        "LEFT JOIN tesis_ozellik_model mo ON mo.ModelId = d.ModelId "
        "WHERE g.Sil = 0 "
        "ORDER BY g.Sira, g.GrupId, k.Sira, k.KriterId, d.DetayId"));
    q.addBind(elevatorTypeId).addBind(siteId).exec();
    QList<TabGroup> out;
    QSet<int> criteria;
    while (q.next()) {
        const int groupId = q.value(0).toInt();
        if (out.isEmpty() || out.last().id != groupId)
            out.append({groupId, q.value(1).toString(), {}});
        TabCriterion c;
        c.criterion.id = q.value(2).toInt();
        if (criteria.contains(c.criterion.id))
            continue; // an older second row of the site for the criterion
        criteria.insert(c.criterion.id);
        c.criterion.groupId = groupId;
        c.criterion.groupName = out.last().name;
        c.criterion.name = q.value(3).toString();
        c.criterion.ce = q.value(4).toInt() == 1;
        const QString values = q.value(5).toString();
        c.criterion.values = values.isEmpty() ? QStringList() : values.split(u'|');
        // Without a detail row the columns are NULL and read as 0 and empty texts, so id 0 marks a
        // criterion the site has no value for.
        c.detail.id = q.value(6).toInt();
        c.detail.siteId = siteId;
        c.detail.criterionId = c.criterion.id;
        c.detail.brandId = q.value(7).toInt();
        c.brandName = q.value(8).toString();
        c.detail.modelId = q.value(9).toInt();
        c.modelName = q.value(10).toString();
        c.detail.value = q.value(11).toString();
        c.detail.serialNo = q.value(12).toString();
        c.detail.certificateNo = q.value(13).toString();
        c.detail.notifiedBody = q.value(14).toString();
        out.last().criteria.append(c);
    }
    return out;
}

Detail detail(TDataModul &dm, int siteId, int criterionId)
{
    Detail d;
    // Set before the query, so a result without a row can still be filled in and passed to
    // saveDetail().
    d.siteId = siteId;
    d.criterionId = criterionId;
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT DetayId, MarkaId, ModelId, Detay, SeriNo, SertifikaNo, IzlemeNo FROM tesis_ozellik_detay "
                             "WHERE TesisId = ? AND KriterId = ? ORDER BY DetayId LIMIT 1"));
    q.addBind(siteId).addBind(criterionId).exec();
    if (q.next()) {
        d.id = q.value(0).toInt();
        d.brandId = q.value(1).toInt();
        d.modelId = q.value(2).toInt();
        d.value = q.value(3).toString();
        d.serialNo = q.value(4).toString();
        d.certificateNo = q.value(5).toString();
        d.notifiedBody = q.value(6).toString();
    }
    return d;
}

int saveDetail(TDataModul &dm, const Detail &d)
{
    return callIu(dm, QStringLiteral("tesis_ozellik_detay_iu"),
                  {d.id, d.siteId, d.criterionId, d.brandId, d.modelId, d.value.trimmed(), d.serialNo.trimmed(),
                   d.certificateNo.trimmed(), d.notifiedBody.trimmed()});
}

QString siteName(TDataModul &dm, int siteId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT TesisAdi FROM tesis WHERE TesisId = ?"));
    q.addBind(siteId).exec();
    return q.next() ? q.value(0).toString() : QString();
}

QString copyQuestion(const QString &sourceSiteName)
{
    return u'"' + sourceSiteName
           + QStringLiteral("\" tesisinin teknik bilgileri bu tesise kopyalanacak, mevcut teknik bilgiler silinecek. "
                            "Devam etmek istiyor musunuz?");
}

int copyDetails(TDataModul &dm, int sourceSiteId, int targetSiteId)
{
    // The target's rows are deleted before the copy, so copying a site onto itself would delete
    // the very rows it is to read.
    if (sourceSiteId == targetSiteId || sourceSiteId <= 0 || targetSiteId <= 0)
        return 0;
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM tesis_ozellik_detay WHERE TesisId = ?"));
    q.addBind(targetSiteId).exec();
    // One row per criterion of the source (its first), without the CE numbers.
    q.prepare(QStringLiteral(
        "INSERT INTO tesis_ozellik_detay (TesisId, KriterId, MarkaId, ModelId, Detay, SeriNo, SertifikaNo, IzlemeNo) "
        "SELECT ?, d.KriterId, d.MarkaId, d.ModelId, d.Detay, '', '', '' FROM tesis_ozellik_detay d "
        "WHERE d.TesisId = ? AND d.DetayId = (SELECT MIN(f.DetayId) FROM tesis_ozellik_detay f "
        "WHERE f.TesisId = d.TesisId AND f.KriterId = d.KriterId) ORDER BY d.DetayId"));
    // The first mark is the target in the select list, the second the source in the condition. If
    // the source has rows 10 and 14 for one criterion, only row 10 is copied.
    q.addBind(targetSiteId).addBind(sourceSiteId).exec();
    // Counts the inserted rows. A source without values gives 0 too, and the target is then left
    // without values.
    const int copied = q.numRowsAffected();
    t.commit();
    return copied;
}

} // namespace SiteFeatures
