/*
 * Builds the SQL behind the label lists and makes, renumbers and deletes the label rows in
 * dp_shareket_barkod. The source functions only return SQL with its bound values; movementsOf()
 * runs such a list and gives the ids that create() takes. create() does the generated numbering:
 * it collects what each movement needs, locks the item cards, then counts and inserts in the same
 * transaction. A movement's need is worked out twice, by unitsOf() in C++ and by FLOOR(Adet +
 * 1e-9) in the SQL, so the two must change together.
 */
#include "stock/StockLabels.h"

#include <QSet>

#include <algorithm>
#include <cmath>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/ListConditions.h"

namespace StockLabels {

namespace {
// The colour of a movement whose label count differs from its quantity (RGB).
constexpr int Red = 0xFEB1B4;

// Shared by listSource() and labelSql(), so both give the same columns; each has to give the view
// the alias v.
const QString LabelFields = QStringLiteral(
    "v.BarkodId, v.BarkodNo, v.SiraNo, v.SHareketId, v.StokId, v.StokKodu, v.StokAdi, v.Tarih, v.KayitTipi, v.BelgeTipi, "
    "v.BelgeSeri, v.BelgeNo, v.CariKod, v.Unvani, v.KareKod");
} // namespace

QString number(int stockId, int sequence)
{
    // The width of 6 pads but does not cut: item 1234567 with number 1 gives "11234567000001",
    // fourteen digits instead of thirteen.
    return u'1' + QStringLiteral("%1").arg(stockId, 6, 10, QLatin1Char('0')) + QStringLiteral("%1").arg(sequence, 6, 10, QLatin1Char('0'));
}

int unitsOf(double quantity)
{
    // A quantity read back as 2.9999999 still counts its 3 units.
    return quantity <= 0 ? 0 : int(std::floor(quantity + 1e-9));
}

ListQuery movementsSource(const MovementFilter &f)
{
    ListConditions w;
    w.add(QStringLiteral("h.IslemTipi = 1"));
    if (f.from.isValid())
        w.add(QStringLiteral("h.Tarih >= ?"), {Sql::date(f.from)});
    if (f.to.isValid())
        w.add(QStringLiteral("h.Tarih <= ?"), {Sql::date(f.to)});
    w.containsAny({QStringLiteral("h.BelgeSeri"), QStringLiteral("h.BelgeNo")}, f.document);
    w.contains(QStringLiteral("h.StokKodu"), f.code);
    w.contains(QStringLiteral("h.StokAdi"), f.name);
    // Narrower than the colour test below, which uses <>: a quantity of 2.5 with 3 labels is
    // coloured, because 3 differs from 2, but is not listed as missing any.
    if (f.onlyMissing)
        w.add(QStringLiteral("FLOOR(h.Adet + 1e-9) > IFNULL(b.BarkodAdet, 0)"));
    // The left join keeps movements that have no label at all; their count comes back as NULL,
    // which IFNULL turns into 0.
    const QString select = QStringLiteral(
        "SELECT h.SHareketId, h.StokId, h.StokKodu, h.StokAdi, h.Adet, IFNULL(b.BarkodAdet, 0) AS BarkodAdet, h.KayitTipi, "
        "h.KayitTipiAck, h.Tarih, h.BelgeSeri, h.BelgeNo, h.CariKod, h.Unvani, "
        "IF(IFNULL(b.BarkodAdet, 0) <> FLOOR(h.Adet + 1e-9), %1, 0) AS Renk "
        "FROM dp_shareket_vw h LEFT JOIN (SELECT SHareketId, COUNT(*) AS BarkodAdet FROM dp_shareket_barkod "
        "GROUP BY SHareketId) b ON b.SHareketId = h.SHareketId")
                               .arg(Red);
    return w.query(select, MovementKey, QStringLiteral("Tarih, SHareketId"));
}

// The list goes in as a derived table, so listSql must be a complete SELECT with a SHareketId
// column, and binds must follow the order of its placeholders.
QList<int> movementsOf(TDataModul &dm, const QString &listSql, const QVariantList &binds)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT m.SHareketId FROM (") + listSql + QStringLiteral(") m"));
    for (const QVariant &b : binds)
        q.addBind(b);
    q.exec();
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

int create(TDataModul &dm, const QList<int> &movementIds)
{
    if (movementIds.isEmpty())
        return 0;
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    struct Work { int movement; int item; int missing; };
    QList<Work> work;
    QSet<int> items;
    for (int id : movementIds) {
        q.prepare(QStringLiteral("SELECT StokId, Adet FROM dp_shareket WHERE SHareketId = ? AND IslemTipi = 1"));
        q.addBind(id).exec();
        // An id that is gone or is not an incoming movement is passed over without an error.
        if (!q.next())
            continue;
        // At this point missing holds all the units the movement calls for; the labels it already
        // has are taken off only after the locks below are held.
        work.append({id, q.value(0).toInt(), unitsOf(q.value(1).toDouble())});
        items.insert(work.last().item);
    }
    // The items' cards are locked in id order, so two workstations making labels for the same
    // items wait for each other instead of numbering the same labels.
    QList<int> sorted(items.begin(), items.end());
    std::sort(sorted.begin(), sorted.end());
    for (int item : sorted) {
        q.prepare(QStringLiteral("SELECT StokId FROM dp_stok WHERE StokId = ? FOR UPDATE"));
        q.addBind(item).exec();
    }
    int made = 0;
    for (Work &w : work) {
        // Locking reads see the last committed rows (a plain read would see the transaction's
        // older snapshot): another workstation's labels of a moment ago count.
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM dp_shareket_barkod WHERE SHareketId = ? LOCK IN SHARE MODE"));
        q.addBind(w.movement).exec();
        // Counted afresh for each entry, so a movement id given twice gets its labels once: the
        // second time the count includes those just inserted.
        int missing = w.missing - q.scalar().toInt();
        if (missing <= 0)
            continue;
        // The largest number is taken over the whole item, not the movement. With 7 as item 42's
        // largest and two labels missing, the new ones get 8 and 9, the first being 1000042000008.
        q.prepare(QStringLiteral("SELECT IFNULL(MAX(SiraNo), 0) FROM dp_shareket_barkod WHERE StokId = ? LOCK IN SHARE MODE"));
        q.addBind(w.item).exec();
        int sequence = q.scalar().toInt();
        while (missing > 0) {
            ++sequence;
            const QString no = number(w.item, sequence);
            // A number a label was given by hand is passed over.
            q.prepare(QStringLiteral("SELECT 1 FROM dp_shareket_barkod WHERE BarkodNo = ? LIMIT 1 LOCK IN SHARE MODE"));
            q.addBind(no).exec();
            // The sequence moves on while missing stays as it is, so a taken number leaves a gap
            // but the movement still gets its full count.
            if (q.next())
                continue;
            q.prepare(QStringLiteral("INSERT INTO dp_shareket_barkod (SHareketId, StokId, BarkodNo, SiraNo) VALUES (?, ?, ?, ?)"));
            q.addBind(w.movement).addBind(w.item).addBind(no).addBind(sequence).exec();
            --missing;
            ++made;
        }
    }
    t.commit();
    return made;
}

ListQuery listSource(const QString &code, const QString &name, const QString &barcode)
{
    ListConditions w;
    w.contains(QStringLiteral("v.StokKodu"), code);
    w.contains(QStringLiteral("v.StokAdi"), name);
    w.contains(QStringLiteral("v.BarkodNo"), barcode);
    return w.query(QStringLiteral("SELECT ") + LabelFields + QStringLiteral(" FROM dp_shareket_barkod_vw v"), KeyField,
                   QStringLiteral("StokKodu, SiraNo"));
}

// Only BarkodNo changes. SiraNo stays, so the label keeps its place in the list and create() goes
// on counting from the same number. A blank text leaves the label as it was.
void renumber(TDataModul &dm, int labelId, const QString &newNumber)
{
    const QString no = newNumber.trimmed();
    if (no.isEmpty())
        return;
    const bool saved = Sql::saveUnlessDuplicate([&] {
                           Query q = dm.newCompanyQuery();
                           q.prepare(QStringLiteral("UPDATE dp_shareket_barkod SET BarkodNo = ? WHERE BarkodId = ?"));
                           q.addBind(no).addBind(labelId).exec();
                           return labelId;
                       }).has_value();
    if (!saved)
        throw Refusal(takenText());
}

void remove(TDataModul &dm, const QList<int> &labelIds)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    for (int id : labelIds) {
        q.prepare(QStringLiteral("DELETE FROM dp_shareket_barkod WHERE BarkodId = ?"));
        q.addBind(id).exec();
    }
    t.commit();
}

// Appends to binds without clearing it, one value per mark: ids 5 and 9 give IN (?, ?) and add 5
// and 9 in that order.
QString labelSql(const QList<int> &labelIds, QVariantList *binds)
{
    QStringList marks;
    for (int id : labelIds) {
        marks << QStringLiteral("?");
        *binds << id;
    }
    // MySQL rejects an empty IN (), so a literal 0, which needs no bound value, keeps the
    // statement valid.
    if (marks.isEmpty())
        marks << QStringLiteral("0");
    return QStringLiteral("SELECT ") + LabelFields + QStringLiteral(" FROM dp_shareket_barkod_vw v WHERE v.BarkodId IN (")
           + marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY v.StokKodu, v.SiraNo");
}

} // namespace StockLabels
