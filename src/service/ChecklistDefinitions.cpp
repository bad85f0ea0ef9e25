/*
 * Maintains the three-level tree behind the checklist: groups, criteria under a group and reasons
 * under a criterion. The source functions build the SQL for the lists, the load functions read one
 * item, and the save functions, remove() and move() change the tables, each in a transaction of
 * its own. An id of 0 stands for a new item, which is placed after its siblings by the next
 * SiraNo. Deleting sets Sil to 1 and leaves the row in its table, and the lists leave such rows
 * out.
 */
#include "service/ChecklistDefinitions.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "service/Checklist.h"

namespace ChecklistDefinitions {

namespace {

// The values must stand in the order of the question marks in the SQL; running the query is left
// to the caller.
Query prepared(TDataModul &dm, const QString &sql, const QVariantList &binds)
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    return q;
}

// The table of a level; criteria hang under a group and reasons under a criterion by Ust_Id.
QString tableOf(Level level)
{
    switch (level) {
    case GroupLevel:
        return QStringLiteral("bakimkriter_grup");
    case CriterionLevel:
        return QStringLiteral("bakimkriter_kriter");
    default:
        return QStringLiteral("bakimkriter_sebep");
    }
}

// The next SiraNo among the siblings (all groups, or the children of a parent), read under lock.
int nextOrder(TDataModul &dm, Level level, int parentId)
{
    // Deleted siblings count too, as Sil is not looked at: with 1, 2 and a deleted 3 the next
    // number is 4, and with no rows it is 1. The row locks last until the transaction ends, so the
    // call belongs inside the transaction that also does the INSERT.
    const QString table = tableOf(level);
    if (level == GroupLevel)
        return prepared(dm, QStringLiteral("SELECT IFNULL(MAX(SiraNo), 0) + 1 FROM ") + table + QStringLiteral(" FOR UPDATE"), {})
            .exec()
            .scalar()
            .toInt();
    return prepared(dm, QStringLiteral("SELECT IFNULL(MAX(SiraNo), 0) + 1 FROM ") + table + QStringLiteral(" WHERE Ust_Id = ? FOR UPDATE"),
                    {parentId})
        .exec()
        .scalar()
        .toInt();
}

} // namespace

ListQuery groupsSource()
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT Id, SiraNo, Adi, Kat_Kontrol FROM bakimkriter_grup WHERE Sil = 0");
    l.keyField = KeyField;
    l.defaultOrder = QStringLiteral("SiraNo");
    return l;
}

ListQuery criteriaSource(int groupId)
{
    // the class names and colours are the program's own constants
    QString names, colours;
    // Each round adds one branch to both CASE expressions, for class 1 "WHEN 1 THEN 16717077 " in
    // the colours (0xFF1515 in decimal). The space at the end separates it from the next WHEN or
    // the ELSE.
    for (int c = 1; c <= 3; ++c) {
        names += QStringLiteral("WHEN %1 THEN '%2' ").arg(c).arg(Checklist::safetyClassName(c));
        colours += QStringLiteral("WHEN %1 THEN %2 ").arg(c).arg(Checklist::safetyClassColour(c));
    }
    ListQuery l;
    // The first arg() call fills %1 to %3 together with the name branches, the name of class 0 and
    // the colour branches; the second puts the colour of class 0 at %4. A GuvenlikSinifi that is
    // NULL or outside 1 to 3 falls to the ELSE and is shown as class 0. The group id stays a bound
    // value.
    l.sql = QStringLiteral("SELECT Id, SiraNo, CONCAT(IFNULL(Adi, ''), IF(GuvenlikSinifi > 0, ' (*)', '')) AS KriterAdi, Ay, "
                           "Bakim_Grubu, GuvenlikSinifi, CASE GuvenlikSinifi %1ELSE '%2' END AS GuvenlikAck, "
                           "CASE GuvenlikSinifi %3ELSE %4 END AS GuvenlikRenk, Std_No, Std_Aciklama "
                           "FROM bakimkriter_kriter WHERE Sil = 0 AND Ust_Id = ?")
                .arg(names, Checklist::safetyClassName(0), colours)
                .arg(Checklist::safetyClassColour(0));
    l.binds = {groupId};
    l.keyField = KeyField;
    l.defaultOrder = QStringLiteral("SiraNo");
    return l;
}

ListQuery reasonsSource(int criterionId)
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT Id, SiraNo, Adi, Risk_Faktoru FROM bakimkriter_sebep WHERE Sil = 0 AND Ust_Id = ?");
    l.binds = {criterionId};
    l.keyField = KeyField;
    l.defaultOrder = QStringLiteral("SiraNo");
    return l;
}

QString criterionCaption(const QString &name, int safetyClass)
{
    // The same mark is added in the SQL of criteriaSource(); the two must change together, or a
    // criterion's caption will differ from its line in the list.
    return safetyClass > 0 ? name + QStringLiteral(" (*)") : name;
}

// Sil is not checked, so a deleted group is still found by its id; the result is empty only when
// there is no such row. The same holds for loadCriterion() and loadReason().
std::optional<Group> loadGroup(TDataModul &dm, int id)
{
    Query q = prepared(dm, QStringLiteral("SELECT Id, Adi, Kat_Kontrol FROM bakimkriter_grup WHERE Id = ?"), {id});
    q.exec();
    if (!q.next())
        return std::nullopt;
    return Group{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() == 1};
}

std::optional<Criterion> loadCriterion(TDataModul &dm, int id)
{
    Query q = prepared(dm, QStringLiteral("SELECT Id, Ust_Id, Adi, Ay, Bakim_Grubu, GuvenlikSinifi FROM bakimkriter_kriter WHERE Id = ?"),
                       {id});
    q.exec();
    if (!q.next())
        return std::nullopt;
    Criterion c;
    c.id = q.value(0).toInt();
    c.groupId = q.value(1).toInt();
    c.name = q.value(2).toString();
    c.period = q.value(3).toInt();
    c.maintenanceGroup = q.value(4).toString();
    c.safetyClass = q.value(5).toInt();
    // The elevator types and standards live in tables of their own, one row per entry. They have
    // to be loaded completely, because saveCriterion() replaces both sets with what the criterion
    // holds.
    Query t = prepared(dm, QStringLiteral("SELECT AsansorTipi FROM bakimkriter_kriter_tip WHERE KriterId = ? ORDER BY AsansorTipi"), {id});
    t.exec();
    while (t.next())
        c.elevatorTypes << t.value(0).toInt();
    Query s = prepared(dm, QStringLiteral("SELECT Standart, Std_No, Std_Aciklama FROM bakimkriter_standart WHERE Kriter_Id = ? "
                                          "ORDER BY Standart"),
                       {id});
    s.exec();
    while (s.next())
        c.standards.append({s.value(0).toString(), s.value(1).toString(), s.value(2).toString()});
    return c;
}

std::optional<Reason> loadReason(TDataModul &dm, int id)
{
    Query q = prepared(dm, QStringLiteral("SELECT Id, Ust_Id, Adi, Risk_Faktoru FROM bakimkriter_sebep WHERE Id = ?"), {id});
    q.exec();
    if (!q.next())
        return std::nullopt;
    return Reason{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()};
}

// The group being saved is left out, so that it does not count as its own rival when it already
// carries the flag. For a new group exceptId is 0.
bool otherFloorCheckGroup(TDataModul &dm, int exceptId)
{
    return prepared(dm, QStringLiteral("SELECT COUNT(*) FROM bakimkriter_grup WHERE Sil = 0 AND Kat_Kontrol = 1 AND Id <> ?"), {exceptId})
               .exec()
               .scalar()
               .toInt()
           > 0;
}

int saveGroup(TDataModul &dm, const Group &g)
{
    Sql::Transaction t(dm.connAsansor());
    // At most one floor-check group.
    const int floor = g.floorCheck && !otherFloorCheckGroup(dm, g.id) ? 1 : 0;
    int id = g.id;
    if (id == 0) {
        const int order = nextOrder(dm, GroupLevel, 0);
        Query q = prepared(dm, QStringLiteral("INSERT INTO bakimkriter_grup (Adi, Kat_Kontrol, Sil, SiraNo) VALUES (?, ?, 0, ?)"),
                           {g.name.trimmed(), floor, order});
        q.exec();
        // The new id has to be read from the same query object that ran the INSERT.
        id = q.lastInsertId().toInt();
    } else {
        // the name of an existing item stays
        prepared(dm, QStringLiteral("UPDATE bakimkriter_grup SET Kat_Kontrol = ? WHERE Id = ?"), {floor, id}).exec();
    }
    t.commit();
    return id;
}

int saveCriterion(TDataModul &dm, const Criterion &c)
{
    // Refused before the transaction begins. A period below 1 would never be due, as
    // Checklist::appliesInMonth() rejects it.
    if (c.period < 1)
        throw Refusal(periodText());
    // The criterion's own clause (shown in the lists) is the first standard that has one filled in.
    Standard first;
    // Trimming only decides whether an entry counts as filled in; the text is stored as it was
    // typed. With a first standard that has neither clause nor description and a second with
    // clause "5.2", the second is taken. If none is filled in, first keeps its default values.
    for (const Standard &s : c.standards)
        if (!s.clause.trimmed().isEmpty() || !s.description.trimmed().isEmpty()) {
            first = s;
            break;
        }
    // One character of the maintenance group is kept, and an empty one stays empty.
    const QString group = c.maintenanceGroup.left(1);
    Sql::Transaction t(dm.connAsansor());
    int id = c.id;
    if (id == 0) {
        const int order = nextOrder(dm, CriterionLevel, c.groupId);
        Query q = prepared(dm,
                           QStringLiteral("INSERT INTO bakimkriter_kriter (Ust_Id, Adi, Ay, Bakim_Grubu, GuvenlikSinifi, Std_No, "
                                          "Std_Aciklama, Sil, SiraNo) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                           {c.groupId, c.name.trimmed(), c.period, group, c.safetyClass, first.clause, first.description, order});
        q.exec();
        id = q.lastInsertId().toInt();
    } else {
        // Name and parent group are not in the update: an existing criterion is neither renamed
        // nor moved to another group here.
        prepared(dm,
                 QStringLiteral("UPDATE bakimkriter_kriter SET Ay = ?, Bakim_Grubu = ?, GuvenlikSinifi = ?, Std_No = ?, "
                                "Std_Aciklama = ? WHERE Id = ?"),
                 {c.period, group, c.safetyClass, first.clause, first.description, id})
            .exec();
    }
    // Both child tables are emptied for the criterion and written anew, so entries taken off the
    // lists disappear and an empty list clears them. For a new criterion the deletes find nothing.
    // The transaction keeps others from being left with the criterion stripped of its types and
    // standards if a later insert fails.
    prepared(dm, QStringLiteral("DELETE FROM bakimkriter_kriter_tip WHERE KriterId = ?"), {id}).exec();
    for (int type : c.elevatorTypes)
        prepared(dm, QStringLiteral("INSERT IGNORE INTO bakimkriter_kriter_tip (KriterId, AsansorTipi) VALUES (?, ?)"), {id, type}).exec();
    prepared(dm, QStringLiteral("DELETE FROM bakimkriter_standart WHERE Kriter_Id = ?"), {id}).exec();
    for (const Standard &s : c.standards)
        prepared(dm, QStringLiteral("INSERT INTO bakimkriter_standart (Kriter_Id, Standart, Std_No, Std_Aciklama) VALUES (?, ?, ?, ?)"),
                 {id, s.standard, s.clause, s.description})
            .exec();
    t.commit();
    return id;
}

// As with groups and criteria, the name is written only when the item is created; for an existing
// reason only the risk changes.
int saveReason(TDataModul &dm, const Reason &r)
{
    Sql::Transaction t(dm.connAsansor());
    int id = r.id;
    if (id == 0) {
        const int order = nextOrder(dm, ReasonLevel, r.criterionId);
        Query q = prepared(dm, QStringLiteral("INSERT INTO bakimkriter_sebep (Ust_Id, Adi, Risk_Faktoru, Sil, SiraNo) VALUES (?, ?, ?, 0, ?)"),
                           {r.criterionId, r.name.trimmed(), r.risk, order});
        q.exec();
        id = q.lastInsertId().toInt();
    } else {
        prepared(dm, QStringLiteral("UPDATE bakimkriter_sebep SET Risk_Faktoru = ? WHERE Id = ?"), {r.risk, id}).exec();
    }
    t.commit();
    return id;
}

void remove(TDataModul &dm, Level level, int id)
{
    // The mark goes down the tree, so no reason or criterion stays active under a deleted parent.
    // The rows for elevator types and standards are not touched.
    Sql::Transaction t(dm.connAsansor());
    if (level == GroupLevel) {
        prepared(dm,
                 QStringLiteral("UPDATE bakimkriter_sebep SET Sil = 1 WHERE Ust_Id IN (SELECT Id FROM bakimkriter_kriter WHERE Ust_Id = ?)"),
                 {id})
            .exec();
        prepared(dm, QStringLiteral("UPDATE bakimkriter_kriter SET Sil = 1 WHERE Ust_Id = ?"), {id}).exec();
    } else if (level == CriterionLevel) {
        prepared(dm, QStringLiteral("UPDATE bakimkriter_sebep SET Sil = 1 WHERE Ust_Id = ?"), {id}).exec();
    }
    prepared(dm, QStringLiteral("UPDATE ") + tableOf(level) + QStringLiteral(" SET Sil = 1 WHERE Id = ?"), {id}).exec();
    t.commit();
}

// Exchanges SiraNo with the neighbour above or below. False means that nothing was changed: the
// item is missing or deleted, or it already stands at that end of its siblings.
bool move(TDataModul &dm, Level level, int id, bool up)
{
    const QString table = tableOf(level);
    Sql::Transaction t(dm.connAsansor());
    // Groups have no parent, so a constant 0 is selected in place of Ust_Id and the row can be
    // read the same way for all levels. FOR UPDATE holds the item until the transaction ends.
    Query self = prepared(dm, QStringLiteral("SELECT %1 FROM ").arg(level == GroupLevel ? QStringLiteral("0") : QStringLiteral("Ust_Id"))
                                  + table + QStringLiteral(" WHERE Id = ? AND Sil = 0 FOR UPDATE"),
                          {id});
    self.exec();
    if (!self.next())
        return false;
    const int parent = self.value(0).toInt();
    // The siblings are locked as well, so their numbers cannot change between this read and the
    // updates below. Deleted ones are left out, otherwise an item could change places with one
    // that is not shown and seem not to move.
    Query siblings = level == GroupLevel
                         ? prepared(dm, QStringLiteral("SELECT Id, SiraNo FROM ") + table
                                            + QStringLiteral(" WHERE Sil = 0 ORDER BY SiraNo, Id FOR UPDATE"),
                                    {})
                         : prepared(dm, QStringLiteral("SELECT Id, SiraNo FROM ") + table
                                            + QStringLiteral(" WHERE Sil = 0 AND Ust_Id = ? ORDER BY SiraNo, Id FOR UPDATE"),
                                    {parent});
    siblings.exec();
    QList<int> ids, orders;
    while (siblings.next()) {
        ids << siblings.value(0).toInt();
        orders << siblings.value(1).toInt();
    }
    const int at = int(ids.indexOf(id));
    // The neighbour is found by position and not by number, so gaps do no harm: 3 and 7 are simply
    // exchanged. Moving the first item up gives -1, moving the last one down gives the size of the
    // list, and both end in the return below.
    const int other = up ? at - 1 : at + 1;
    if (at < 0 || other < 0 || other >= ids.size())
        return false;
    const QString update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET SiraNo = ? WHERE Id = ?");
    // Equal numbers cannot be swapped: the siblings are numbered 1..n in their order first.
    for (int i = 1; i < orders.size(); ++i) {
        // The list is sorted by SiraNo, so equal numbers stand side by side and comparing
        // neighbours finds them. For A, B, C, D with 1, 2, 2, 3 all four are renumbered 1 to 4;
        // moving C up then gives C 2 and B 3.
        if (orders[i] == orders[i - 1]) {
            for (int j = 0; j < ids.size(); ++j) {
                // The number is changed in memory too, because the exchange after the loop reads
                // orders and not the table.
                orders[j] = j + 1;
                prepared(dm, update, {orders[j], ids[j]}).exec();
            }
            break;
        }
    }
    prepared(dm, update, {orders[other], ids[at]}).exec();
    prepared(dm, update, {orders[at], ids[other]}).exec();
    t.commit();
    return true;
}

} // namespace ChecklistDefinitions
