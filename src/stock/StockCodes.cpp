/*
 * Manages the tree of code blocks from which stock codes are put together. Each row of
 * dp_stokkod_tanim knows its level and its parent, and almost every query is narrowed to this
 * pair, because a code has to be unique only within it. Chosen blocks are joined to a full code
 * and name in memory, while complete paths are listed from a view. Writing functions report broken
 * rules by throwing Refusal, with texts that name the level concerned.
 */
#include "stock/StockCodes.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/ListConditions.h"
#include "frame/Numbering.h"

namespace StockCodes {

QString levelName(int level)
{
    switch (level) {
    case 1: return QStringLiteral("Stok Üst Grup");
    case 2: return QStringLiteral("Stok Grup");
    case 3: return QStringLiteral("Stok Alt Grup");
    // The first three levels have names of their own, so the numbering starts again at level 4:
    // level 4 gives "Özellik 1" and level 8 gives "Özellik 5".
    case 4: case 5: case 6: case 7: case 8: return QStringLiteral("Özellik %1").arg(level - 3);
    default: return QString();
    }
}

QString joinedCode(const QList<Block> &path)
{
    QString code;
    for (const Block &b : path)
        code += b.code;
    return code;
}

// Blank names are left out together with their separator: "Kablo", "" and "5 m" give "Kablo / 5
// m". The blocks must come in level order, as the path is not sorted here.
QString joinedName(const QList<Block> &path)
{
    QStringList names;
    for (const Block &b : path)
        if (!b.name.trimmed().isEmpty())
            names << b.name;
    return names.join(QStringLiteral(" / "));
}

QList<Block> blocks(TDataModul &dm, int level, int parentId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT Id, UstId, Tipi, Kodu, Adi FROM dp_stokkod_tanim WHERE Tipi = ? AND UstId = ? ORDER BY Kodu, Id"));
    q.addBind(level).addBind(parentId).exec();
    QList<Block> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(), q.value(4).toString()});
    return out;
}

// Has the same level and parent conditions as blocks(), so grid and list show the same rows.
ListQuery listSource(int level, int parentId)
{
    ListConditions w;
    w.equals(QStringLiteral("Tipi"), level);
    w.equals(QStringLiteral("UstId"), parentId);
    return w.query(QStringLiteral("SELECT Id, UstId, Tipi, Kodu, Adi FROM dp_stokkod_tanim"), KeyField, QStringLiteral("Kodu"));
}

QString proposedCode(TDataModul &dm, int level, int parentId)
{
    Query q = dm.newCompanyQuery();
    // Sorting by length first makes "10" larger than "9"; by text alone "9" would win and the
    // proposal would be a code that is already there.
    q.prepare(QStringLiteral("SELECT Kodu FROM dp_stokkod_tanim WHERE Tipi = ? AND UstId = ? "
                             "ORDER BY CHAR_LENGTH(Kodu) DESC, Kodu DESC LIMIT 1"));
    q.addBind(level).addBind(parentId).exec();
    // Without a row, nextCode() gets an empty text and supplies the first code. The result is only
    // a proposal: nothing is reserved, and save() checks the code again.
    return Numbering::nextCode(q.next() ? q.value(0).toString() : QString());
}

QString codeTakenText(int level)
{
    return QStringLiteral("Girmiş olduğunuz ") + levelName(level) + QStringLiteral(" kodu kullanılmaktadır! Kayıtlarınızı kontrol ediniz!");
}

QString hasChildrenText(int level)
{
    const QString name = levelName(level);
    return QStringLiteral("Silmek istediğiniz ") + name + QStringLiteral(" kaydı ile ilişkili kayıtlar bulunduğu için ") + name
           + QStringLiteral(" kaydı silinemez! \r");
}

int save(TDataModul &dm, const Block &b)
{
    const QString name = levelName(b.level);
    if (b.code.trimmed().isEmpty())
        throw Refusal(name + QStringLiteral(" Kodu Giriniz!"));
    if (b.name.trimmed().isEmpty())
        throw Refusal(name + QStringLiteral(" Adı Giriniz!"));
    Query q = dm.newCompanyQuery();
    // Leaves out the block's own id, so a block can be saved again with its code unchanged.
    q.prepare(QStringLiteral("SELECT 1 FROM dp_stokkod_tanim WHERE Tipi = ? AND UstId = ? AND Kodu = ? AND Id <> ? LIMIT 1"));
    q.addBind(b.level).addBind(b.parentId).addBind(b.code.trimmed()).addBind(b.id).exec();
    if (q.next())
        throw Refusal(codeTakenText(b.level));
    // Between the check above and this write another workstation may store the same code. The
    // duplicate then comes back as an empty result and is refused with the same text as above.
    const std::optional<int> id = Sql::saveUnlessDuplicate([&] {
        Query s = dm.newCompanyQuery();
        s.prepare(QStringLiteral("SELECT dp_stokkod_tanim_iu(?, ?, ?, ?, ?)"));
        s.addBind(b.id).addBind(b.parentId).addBind(b.level).addBind(b.code.trimmed()).addBind(b.name.trimmed());
        return s.exec().scalar().toInt();
    });
    if (!id)
        throw Refusal(codeTakenText(b.level));
    return *id;
}

void remove(TDataModul &dm, int id)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    // Locks the row until the transaction ends and fetches the level, which the refusal text
    // needs. If the row is already gone there is nothing to delete.
    q.prepare(QStringLiteral("SELECT Tipi FROM dp_stokkod_tanim WHERE Id = ? FOR UPDATE"));
    q.addBind(id).exec();
    if (!q.next())
        return;
    const int level = q.value(0).toInt();
    // A locking read, so no block can be added under it before the delete.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM dp_stokkod_tanim WHERE UstId = ? LOCK IN SHARE MODE"));
    q.addBind(id).exec();
    // Only direct children are counted, which is enough: deeper blocks hang on a direct child.
    if (q.scalar().toInt() > 0)
        throw Refusal(hasChildrenText(level));
    q.prepare(QStringLiteral("DELETE FROM dp_stokkod_tanim WHERE Id = ?"));
    q.addBind(id).exec();
    t.commit();
}

// Takes only code and name from the copied blocks; their ids, levels and parents are replaced by
// the target's, and blocks lying under them are not copied along.
int paste(TDataModul &dm, const QList<Block> &copied, int level, int parentId)
{
    Sql::Transaction t(dm.connAsansor());
    int added = 0;
    Query q = dm.newCompanyQuery();
    for (const Block &b : copied) {
        // A block without a code is skipped, not refused, so it does not stop the rest of the
        // paste.
        if (b.code.trimmed().isEmpty())
            continue;
        // The unique key of level, parent and code passes over a code that is there already,
        // also when another workstation added it a moment ago.
        q.prepare(QStringLiteral("INSERT INTO dp_stokkod_tanim (UstId, Tipi, Kodu, Adi) VALUES (?, ?, ?, ?) "
                                 "ON DUPLICATE KEY UPDATE Id = Id"));
        q.addBind(parentId).addBind(level).addBind(b.code.trimmed()).addBind(b.name.trimmed()).exec();
        if (q.numRowsAffected() == 1)
            ++added;
    }
    // Reached only after the whole loop, so an exception part way through commits none of the
    // blocks.
    t.commit();
    return added;
}

ListQuery pathsSource(const QString &upper, const QString &group, const QString &subGroup)
{
    ListConditions w;
    w.contains(QStringLiteral("UstGrupAdi"), upper);
    w.contains(QStringLiteral("GrupAdi"), group);
    w.contains(QStringLiteral("AltGrupAdi"), subGroup);
    // Rows are keyed by the full code, since each one is a whole path and not a single block. The
    // order follows the names level by level, so paths with the same upper groups stay together.
    return w.query(QStringLiteral("SELECT * FROM dp_stokkod_tanim_vw"), QStringLiteral("Kodu"),
                   QStringLiteral("UstGrupAdi, GrupAdi, AltGrupAdi, Ozellik1Adi, Ozellik2Adi, Ozellik3Adi, Ozellik4Adi, Ozellik5Adi"));
}

} // namespace StockCodes
