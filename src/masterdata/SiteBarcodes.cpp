/*
 * Keeps the barcodes of sites: builds standard numbers, saves edited rows, finds out which site
 * holds a number, and supplies the queries for lists and labels. Each site can have one standard
 * barcode per kind, and the kind's letter ends the number. createStandard() makes the kinds a site
 * lacks and looks for a free number by adding zeros; createStandardForSites() runs it for many
 * sites in one transaction. write() and createStandard() open no transaction of their own, so the
 * caller has to. A duplicate number is finally caught by the server's key, and the code turns that
 * error into a new attempt or a Refusal.
 */
#include "masterdata/SiteBarcodes.h"

#include <QSet>

#include <algorithm>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/ListConditions.h"
#include "frame/Settings.h"

namespace SiteBarcodes {

namespace {

// BarkodNo is VARCHAR(50).
constexpr int NumberLength = 50;

// The fields of the barcode list and of the labels.
const QString LabelFields = QStringLiteral(
    "v.BarkodId, v.BarkodNo, v.BarkodTipi, v.BarkodTipiAdi, v.Aciklama, v.CariId, v.CariKod, v.Unvani, v.TesisId, "
    "v.TesisKodu, v.TesisAdi, v.Adres, v.MahalleAdi, v.IlceAdi, v.IlAdi, v.BolgeKodu, v.BolgeAdi, v.BakimPerId, "
    "v.BakimPerAdi");
// labelSql() sorts by the same three columns and then by BarkodId. Change both together, or labels
// will print in a different order from the list.
const QString LabelOrder = QStringLiteral("Unvani, TesisAdi, BarkodTipi");

// Sites of maintenance customers whose contract is in force (t: tesis, c: cari).
const QString InForce = QStringLiteral(
    "c.CariTip = 1 AND t.DurumBakim = 1 AND (t.SFesih IS NULL OR t.SFesih = '0000-00-00' OR t.SFesih >= CURDATE())");

// The site holding a number. `latest` reads the last committed rows with a shared lock: inside a
// transaction whose snapshot is older than another workstation's barcode (after the server refused
// a number), a plain read would not see it.
QString holder(TDataModul &dm, const QString &number, const QList<int> &exceptBarcodeIds, bool latest)
{
    // Ids of 0 or less belong to rows not yet saved and are skipped. The loop that binds the ids
    // below must apply the same test, or placeholders and values no longer match in number.
    QString except;
    for (int id : exceptBarcodeIds)
        if (id > 0)
            except += QStringLiteral(" AND b.BarkodId <> ?");
    Query q = dm.newCompanyQuery();
    // An empty result means the number is free, so the site text must not be empty itself. A site
    // with a blank name, or a barcode whose site row is gone, is reported by its id instead, as in
    // "TesisId 42".
    q.prepare(QStringLiteral("SELECT IFNULL(NULLIF(t.TesisAdi, ''), CONCAT('TesisId ', b.TesisId)) FROM tesis_barkod b "
                             "LEFT JOIN tesis t ON t.TesisId = b.TesisId WHERE b.BarkodNo = ?")
              + except + QStringLiteral(" LIMIT 1") + (latest ? QStringLiteral(" LOCK IN SHARE MODE") : QString()));
    q.addBind(number.trimmed());
    for (int id : exceptBarcodeIds)
        if (id > 0)
            q.addBind(id);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// Serves new and existing rows alike; the id goes first and the function's result is taken as the
// row's id. A number that is already taken surfaces as a DbError, which write() and
// createStandard() handle differently.
int save(TDataModul &dm, int siteId, const SiteBarcode &row)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT tesis_barkod_iu(?, ?, ?, ?, ?)"));
    q.addBind(row.id).addBind(siteId).addBind(row.kind).addBind(row.number.trimmed()).addBind(row.note.trimmed());
    return q.exec().scalar().toInt();
}

} // namespace

QString kindName(int kind)
{
    switch (kind) {
    case General: return QStringLiteral("Genel");
    case Doors: return QStringLiteral("Kabin ve Durak Kapıları");
    case Pit: return QStringLiteral("Kuyu Dibi & Kuyu");
    case MachineRoom: return QStringLiteral("Makina Dairesi");
    default: return QString();
    }
}

// The letters must differ from each other: they are the only part of a standard number that tells
// a site's kinds apart, and standardKinds() looks for them in the setting.
QChar kindLetter(int kind)
{
    switch (kind) {
    case General: return u'G';
    case Doors: return u'U';
    case Pit: return u'K';
    case MachineRoom: return u'M';
    default: return QChar();
    }
}

// General is always included. The other kinds need perPartSetting 1 and their letter in letters,
// in either case: 1 with "uk" gives General, Doors and Pit, while any other setting value gives
// General alone.
QList<int> standardKinds(int perPartSetting, const QString &letters)
{
    QList<int> kinds{General};
    if (perPartSetting != 1)
        return kinds;
    for (int kind = Doors; kind < KindCount; ++kind)
        if (letters.contains(kindLetter(kind), Qt::CaseInsensitive))
            kinds << kind;
    return kinds;
}

QList<int> standardKinds()
{
    const ProgramSettings &s = Settings::current();
    return standardKinds(s.integer(QStringLiteral("TesisBarkodTip")), s.text(QStringLiteral("BarkodTip")));
}

// Site 42 with kind Doors gives T-42-U, and with two zeros T-0042-U. The zeros change the text but
// not the site id that can be read from it.
QString standardNumber(int siteId, int zeros, int kind)
{
    return QStringLiteral("T-") + QString(zeros, u'0') + QString::number(siteId) + u'-' + kindLetter(kind);
}

QList<SiteBarcode> load(TDataModul &dm, int siteId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT BarkodId, BarkodTipi, BarkodNo, Aciklama FROM tesis_barkod WHERE TesisId = ? "
                             "ORDER BY BarkodTipi, BarkodId"));
    q.addBind(siteId).exec();
    QList<SiteBarcode> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(), false});
    return rows;
}

// Rows with an id that were not changed are skipped. If a row fails, the exception leaves the list
// as the caller passed it, and undoing the rows already saved is up to the caller's transaction.
void write(TDataModul &dm, int siteId, QList<SiteBarcode> &rows)
{
    // Changed rows are written before new ones, so that a number given up by an existing row is
    // free for a new one. If barcode 7 goes from A1 to B1 and a new row takes A1, inserting first
    // would hit the duplicate key.
    QList<int> order;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].id > 0 && rows[i].changed)
            order << i;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].id <= 0)
            order << i;
    // The rows learn their ids only when every one of them was written.
    QList<int> ids;
    for (int i : order) {
        try {
            ids << save(dm, siteId, rows[i]);
        } catch (const DbError &e) {
            // Only a duplicate key is turned into a message for the user; other database errors
            // pass through unchanged. The row's own id is excluded from the search, so the name
            // found belongs to another barcode.
            if (!e.duplicateKey())
                throw;
            throw Refusal(takenMessage(holder(dm, rows[i].number, {rows[i].id}, true)));
        }
    }
    // ids runs parallel to order, so ids[n] belongs to the row at order[n], not to rows[n].
    for (int n = 0; n < order.size(); ++n) {
        rows[order[n]].id = ids[n];
        rows[order[n]].changed = false;
    }
}

// Needs an open transaction, since the lock taken below lasts no longer than that. Kinds the site
// already has are skipped, so a repeated call adds nothing and returns just the newly created
// rows.
QList<SiteBarcode> createStandard(TDataModul &dm, int siteId, const QString &siteName, const QList<int> &kinds)
{
    QList<SiteBarcode> created;
    if (siteId <= 0 || kinds.isEmpty())
        return created;
    // The kinds the site has, read with a lock on the site's barcodes: a second workstation making
    // the same site's barcodes waits here until this one's are committed, and then sees them.
    QSet<int> present;
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT BarkodTipi FROM tesis_barkod WHERE TesisId = ? FOR UPDATE"));
    q.addBind(siteId).exec();
    while (q.next())
        present << q.value(0).toInt();

    // present is not updated while barcodes are created, so a kind listed twice would get two
    // barcodes if the repeats were not removed here.
    QList<int> wanted = kinds;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    // For site 42 the number without zeros, T-42-G, has 6 characters, which leaves room for 44
    // zeros. General can stand for all kinds because each letter is one character long.
    const int maxZeros = NumberLength - int(standardNumber(siteId, 0, General).size());
    Query taken = dm.newCompanyQuery();
    taken.prepare(QStringLiteral("SELECT COUNT(*) FROM tesis_barkod WHERE BarkodNo = ?"));
    for (int kind : std::as_const(wanted)) {
        if (kind < General || kind >= KindCount || present.contains(kind))
            continue;
        SiteBarcode row;
        row.kind = kind;
        row.note = siteName.trimmed() + QStringLiteral(" - ") + kindName(kind);
        // Ends as soon as a save has set the id. For site 42 it tries T-42-G, then T-042-G, and so
        // on up to the length limit; the count first passes over numbers known to be taken without
        // a failed save.
        for (int zeros = 0; zeros <= maxZeros && row.id == 0; ++zeros) {
            row.number = standardNumber(siteId, zeros, kind);
            if (taken.addBind(row.number).exec().scalar().toInt() > 0)
                continue;
            // Another workstation may take the number after the look: the server refuses the
            // second one, and the next number is tried.
            if (const std::optional<int> id = Sql::saveUnlessDuplicate([&] { return save(dm, siteId, row); }))
                row.id = *id;
        }
        // Still 0 means that every number that fits the column was taken.
        if (row.id == 0)
            throw Refusal(QStringLiteral("Tesis için ") + u'"' + kindName(kind) + u'"'
                          + QStringLiteral(" Barkod Numarası oluşturulamadı!"));
        created << row;
    }
    return created;
}

// All sites share one transaction: if one of them is refused, commit() is not reached and no ids
// are returned. Sites that already have the wanted kinds add nothing to the result.
QList<int> createStandardForSites(TDataModul &dm, const QList<int> &siteIds, const QList<int> &kinds)
{
    QList<int> ids;
    if (siteIds.isEmpty() || kinds.isEmpty())
        return ids;
    Sql::Transaction t(dm.connAsansor());
    Query names = dm.newCompanyQuery();
    names.prepare(QStringLiteral("SELECT TesisAdi FROM tesis WHERE TesisId = ?"));
    for (int siteId : siteIds) {
        names.addBind(siteId).exec();
        if (!names.next())
            continue; // deleted meanwhile
        const QString name = names.value(0).toString();
        for (const SiteBarcode &row : createStandard(dm, siteId, name, kinds))
            ids << row.id;
    }
    t.commit();
    return ids;
}

QString holderOf(TDataModul &dm, const QString &number, int exceptBarcodeId)
{
    return holder(dm, number, {exceptBarcodeId}, false);
}

QString holderOf(TDataModul &dm, const QString &number, const QList<int> &exceptBarcodeIds)
{
    return holder(dm, number, exceptBarcodeIds, false);
}

QString takenMessage(const QString &siteName)
{
    return QStringLiteral("Girmiş olduğunuz Barkod Numarası ") + u'"' + siteName + u'"'
         + QStringLiteral(" tarafından kullanılmaktadır! Kayıtlarınızı kontrol ediniz.");
}

// Deletes all the ids in one transaction; an id that is already gone simply matches no row.
void remove(TDataModul &dm, const QList<int> &barcodeIds)
{
    if (barcodeIds.isEmpty())
        return;
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM tesis_barkod WHERE BarkodId = ?"));
    for (int id : barcodeIds)
        q.addBind(id).exec();
    t.commit();
}

// --- lists ----------------------------------------------------------------------------------------

ListQuery listSource(const SiteFilter &f, const QList<int> &kinds)
{
    // With a site given, its barcodes are listed whatever the state of its contract; otherwise
    // only sites of maintenance customers with a contract in force count. That condition repeats
    // InForce with the view's prefix, so the two have to be changed together.
    ListConditions c;
    if (f.siteId > 0)
        c.equals(QStringLiteral("v.TesisId"), f.siteId);
    else
        c.add(QStringLiteral("v.CariTip = 1 AND v.DurumBakim = 1 AND (v.SFesih IS NULL OR v.SFesih = '0000-00-00' "
                             "OR v.SFesih >= CURDATE())"));
    c.contains(QStringLiteral("v.TesisAdi"), f.siteName);
    c.contains(QStringLiteral("v.CariKod"), f.customerCode);
    c.contains(QStringLiteral("v.Unvani"), f.customerTitle);
    if (f.regionId > 0)
        c.equals(QStringLiteral("v.BolgeId"), f.regionId);
    if (f.maintenanceStaffId > 0)
        c.equals(QStringLiteral("v.BakimPerId"), f.maintenanceStaffId);
    QStringList marks;
    QVariantList values;
    for (int kind : kinds) {
        marks << QStringLiteral("?");
        values << kind;
    }
    // An empty kinds list means no restriction by kind. It also avoids an empty IN (), which is
    // not valid SQL.
    if (!marks.isEmpty())
        c.add(QStringLiteral("v.BarkodTipi IN (") + marks.join(QStringLiteral(", ")) + u')', values);
    return c.query(QStringLiteral("SELECT ") + LabelFields + QStringLiteral(" FROM tesis_barkod_vw v"), KeyField, LabelOrder);
}

ListQuery missingSource(const SiteFilter &f, int missing)
{
    ListConditions c;
    c.add(InForce);
    c.contains(QStringLiteral("t.TesisAdi"), f.siteName);
    c.contains(QStringLiteral("c.CariKod"), f.customerCode);
    c.contains(QStringLiteral("c.Unvani"), f.customerTitle);
    if (f.regionId > 0)
        c.equals(QStringLiteral("t.BolgeId"), f.regionId);
    // Either no barcode of any kind may exist, or none of the kind given in missing; in the second
    // case the site may well have others, and BarkodSayisi shows how many.
    if (missing == NoBarcodeAtAll)
        c.add(QStringLiteral("NOT EXISTS (SELECT 1 FROM tesis_barkod x WHERE x.TesisId = t.TesisId)"));
    else
        c.add(QStringLiteral("NOT EXISTS (SELECT 1 FROM tesis_barkod x WHERE x.TesisId = t.TesisId AND x.BarkodTipi = ?)"),
              {missing});
    // The test for ids above 0 sits in the ON clause, so a site without a region or staff member
    // stays in the list with an empty name. In WHERE it would remove the site.
    const QString select = QStringLiteral(
        "SELECT t.TesisId, t.CariId, c.CariKod, c.Unvani, t.TesisKodu, t.TesisAdi, g.BolgeAdi, p.AdiSoyadi AS BakimPerAdi, "
        "t.Adres, (SELECT COUNT(*) FROM tesis_barkod y WHERE y.TesisId = t.TesisId) AS BarkodSayisi "
        "FROM tesis t JOIN cari c ON c.CariId = t.CariId "
        "LEFT JOIN bolge g ON g.BolgeId = t.BolgeId AND t.BolgeId > 0 "
        "LEFT JOIN personel p ON p.PerId = t.BakimPerId AND t.BakimPerId > 0");
    return c.query(select, QStringLiteral("TesisId"), QStringLiteral("Unvani, TesisAdi"));
}

// Adds one value to binds for each placeholder, behind what the list already holds, so binds must
// point to a list and the order of the ids has to match.
QString labelSql(const QList<int> &barcodeIds, QVariantList *binds)
{
    QStringList marks;
    for (int id : barcodeIds) {
        marks << QStringLiteral("?");
        *binds << id;
    }
    // IN (NULL) is valid SQL that matches no row, so an empty selection gives an empty result
    // instead of a syntax error.
    if (marks.isEmpty())
        marks << QStringLiteral("NULL");
    return QStringLiteral("SELECT ") + LabelFields + QStringLiteral(" FROM tesis_barkod_vw v WHERE v.BarkodId IN (")
         + marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY v.Unvani, v.TesisAdi, v.BarkodTipi, v.BarkodId");
}

} // namespace SiteBarcodes
