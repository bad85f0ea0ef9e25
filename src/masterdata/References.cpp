/*
 * Decides whether a master row may be deleted by counting the records that still hold its id. A
 * fixed table lists the columns that hold such ids; of() picks the entries for one kind of row,
 * uses() runs one locking count per entry, and inUseText() turns the counts into a Turkish
 * sentence. refuseWhileUsed() ties these together and throws the sentence as a Refusal, so a
 * delete placed after the call is not reached. The result can be relied on only inside a
 * transaction that the caller opens before the check and commits after its own delete.
 */
#include "masterdata/References.h"

#include <algorithm>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"

namespace References {

// Nothing is read from the database schema, so a new column that stores one of these ids needs an
// entry here; without it, rows it points to can be deleted while in use. The order of the entries
// is also the order of the kinds in the refusal text. Code type 0 marks the kinds other than
// codes, and no code entry uses it.
const QList<Column> &all()
{
    using M = Master;
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid for callers. Entries that stop after the wording get an empty condition.
    static const QList<Column> columns{
        // Regions
        {M::Region, 0, QStringLiteral("tesis"), QStringLiteral("BolgeId"), QStringLiteral("tesiste")},

        // Currencies (their daily rates in dovizkur are their own rows and go with them)
        {M::Currency, 0, QStringLiteral("cari"), QStringLiteral("DovizId"), QStringLiteral("cari kartında")},
        {M::Currency, 0, QStringLiteral("tesis"), QStringLiteral("DovizId"), QStringLiteral("tesiste")},
        {M::Currency, 0, QStringLiteral("cari_sozlesme_bakim"), QStringLiteral("DovizId"), QStringLiteral("bakım teklifinde")},
        {M::Currency, 0, QStringLiteral("dp_stok"), QStringLiteral("DovizId"), QStringLiteral("stok kartında")},
        {M::Currency, 0, QStringLiteral("ch_banka"), QStringLiteral("DovizId"), QStringLiteral("banka hesabında")},
        {M::Currency, 0, QStringLiteral("ch_bankahareket"), QStringLiteral("DovizId"), QStringLiteral("banka hareketinde")},
        {M::Currency, 0, QStringLiteral("ch_cekkart"), QStringLiteral("DovizId"), QStringLiteral("çek/senet kaydında")},

        // Stock cards: the movements, the lines of dispatch notes, service vouchers (parts, not the
        // non-stock repairs whose StokId is a repair definition) and invoices
        {M::StockItem, 0, QStringLiteral("dp_shareket"), QStringLiteral("StokId"), QStringLiteral("stok hareketinde")},
        {M::StockItem, 0, QStringLiteral("dp_dhdetay"), QStringLiteral("StokId"), QStringLiteral("irsaliye satırında")},
        {M::StockItem, 0, QStringLiteral("arzbkm_detay"), QStringLiteral("StokId"), QStringLiteral("servis fişi satırında"),
         QStringLiteral("KayitTipi = 0")},
        {M::StockItem, 0, QStringLiteral("ch_faturadetay"), QStringLiteral("StokId"), QStringLiteral("fatura satırında")},

        // Depots (the receiving depot of a transfer too)
        {M::Depot, 0, QStringLiteral("dp_shareket"), QStringLiteral("DepoId"), QStringLiteral("stok hareketinde")},
        {M::Depot, 0, QStringLiteral("dp_dhdetay"), QStringLiteral("DepoId"), QStringLiteral("irsaliye satırında")},
        {M::Depot, 0, QStringLiteral("dp_dhdetay"), QStringLiteral("VirmanId"), QStringLiteral("irsaliye satırında")},
        {M::Depot, 0, QStringLiteral("ch_faturadetay"), QStringLiteral("DepoId"), QStringLiteral("fatura satırında")},

        // Codes, by code type
        {M::Code, 1, QStringLiteral("cari"), QStringLiteral("IlId"), QStringLiteral("cari kartında")},
        {M::Code, 1, QStringLiteral("tesis"), QStringLiteral("IlId"), QStringLiteral("tesiste")},
        {M::Code, 1, QStringLiteral("personel"), QStringLiteral("IlId"), QStringLiteral("personel kartında")},
        {M::Code, 1, QStringLiteral("ch_cekkart"), QStringLiteral("KesideId"), QStringLiteral("çek/senet kaydında")},
        {M::Code, 2, QStringLiteral("cari"), QStringLiteral("IlceId"), QStringLiteral("cari kartında")},
        {M::Code, 2, QStringLiteral("tesis"), QStringLiteral("IlceId"), QStringLiteral("tesiste")},
        {M::Code, 2, QStringLiteral("personel"), QStringLiteral("IlceId"), QStringLiteral("personel kartında")},
        {M::Code, 3, QStringLiteral("cari"), QStringLiteral("MahalleId"), QStringLiteral("cari kartında")},
        {M::Code, 3, QStringLiteral("tesis"), QStringLiteral("MahalleId"), QStringLiteral("tesiste")},
        {M::Code, 4, QStringLiteral("cari"), QStringLiteral("CaddeId"), QStringLiteral("cari kartında")},
        {M::Code, 4, QStringLiteral("tesis"), QStringLiteral("CaddeId"), QStringLiteral("tesiste")},
        {M::Code, 7, QStringLiteral("cari"), QStringLiteral("UlkeId"), QStringLiteral("cari kartında")},
        {M::Code, 7, QStringLiteral("tesis"), QStringLiteral("UlkeId"), QStringLiteral("tesiste")},
        {M::Code, 8, QStringLiteral("tesis"), QStringLiteral("MarkaId"), QStringLiteral("tesiste")},
        {M::Code, 9, QStringLiteral("tesis"), QStringLiteral("TipId"), QStringLiteral("tesiste")},
        {M::Code, 9, QStringLiteral("tesis_ozellik_kritertip"), QStringLiteral("AsansorTipi"), QStringLiteral("teknik özellik kriterinde")},
        {M::Code, 9, QStringLiteral("bakimkriter_kriter_tip"), QStringLiteral("AsansorTipi"), QStringLiteral("bakım kontrol kriterinde")},
        {M::Code, 10, QStringLiteral("tesis"), QStringLiteral("Sinif"), QStringLiteral("tesiste")},
        // A fault group is the parent of fault names and of the non-stock repair definitions.
        {M::Code, 11, QStringLiteral("kodlar"), QStringLiteral("UstId"), QStringLiteral("arıza tanımında")},
        {M::Code, 11, QStringLiteral("sonuc"), QStringLiteral("GrupId"), QStringLiteral("parçasız arıza tanımında")},
        {M::Code, 11, QStringLiteral("arzbkm"), QStringLiteral("ArizaGrupId"), QStringLiteral("arıza kaydında")},
        {M::Code, 12, QStringLiteral("dp_stok"), QStringLiteral("OzelKod1"), QStringLiteral("stok kartında")},
        {M::Code, 13, QStringLiteral("dp_stok"), QStringLiteral("OzelKod2"), QStringLiteral("stok kartında")},
        {M::Code, 14, QStringLiteral("dp_stok"), QStringLiteral("OzelKod3"), QStringLiteral("stok kartında")},
        {M::Code, 15, QStringLiteral("dp_stok"), QStringLiteral("OzelKod4"), QStringLiteral("stok kartında")},
        {M::Code, 16, QStringLiteral("arzbkm"), QStringLiteral("ArizaId"), QStringLiteral("arıza kaydında")},
        {M::Code, 17, QStringLiteral("dp_stok"), QStringLiteral("GrupId"), QStringLiteral("stok kartında")},
        {M::Code, 18, QStringLiteral("dp_stok"), QStringLiteral("BirimId"), QStringLiteral("stok kartında")},
        // The education level as the staff lists read it: a code id.
        {M::Code, 19, QStringLiteral("personel"), QStringLiteral("EgitimId"), QStringLiteral("personel kartında")},
        {M::Code, 25, QStringLiteral("tesis"), QStringLiteral("TesisTipId"), QStringLiteral("tesiste")},
        {M::Code, 30, QStringLiteral("ch_bankahareket"), QStringLiteral("IslemTipi"), QStringLiteral("banka hareketinde")},
        {M::Code, 31, QStringLiteral("ch_cekkart"), QStringLiteral("BankaId"), QStringLiteral("çek/senet kaydında")},
        {M::Code, 32, QStringLiteral("ch_cekkart"), QStringLiteral("SubeId"), QStringLiteral("çek/senet kaydında")},
        {M::Code, 41, QStringLiteral("cari_sozlesme_bakim"), QStringLiteral("Durum"), QStringLiteral("bakım teklifinde")},
        {M::Code, 50, QStringLiteral("personel"), QStringLiteral("DepartmanId"), QStringLiteral("personel kartında")},
        {M::Code, 60, QStringLiteral("ch_arachareket"), QStringLiteral("KayitTipi"), QStringLiteral("araç masrafında")},
    };
    return columns;
}

// For codes both the kind and the code type must match; for the other kinds codeType is ignored.
// Code type 11, for instance, yields three entries: kodlar.UstId, sonuc.GrupId and
// arzbkm.ArizaGrupId. A code type without an entry yields an empty list, which uses() then reports
// as not in use.
QList<Column> of(Master master, int codeType)
{
    QList<Column> out;
    for (const Column &c : all())
        if (c.master == master && (master != Master::Code || c.codeType == codeType))
            out.append(c);
    return out;
}

// Goes through all the matching columns instead of stopping at the first hit, because the refusal
// names each kind of record and the caller's delete needs the locks on every one of these columns.
QList<QPair<QString, int>> uses(TDataModul &dm, Master master, int codeType, int id)
{
    QList<QPair<QString, int>> counts;
    Query q = dm.newCompanyQuery();
    // The statement is prepared anew for each entry because table and column names cannot be
    // bound; just the id is. The condition goes into the SQL as it stands, so it has to remain
    // fixed text from all() and must not carry user input.
    for (const Column &c : of(master, codeType)) {
        // A locking read: the matching index entries and the gap around them stay locked, so no row
        // can take the id until the transaction ends.
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + Sql::ident(c.table) + QStringLiteral(" WHERE ") + Sql::ident(c.column)
                  + QStringLiteral(" = ?") + (c.condition.isEmpty() ? QString() : QStringLiteral(" AND ") + c.condition)
                  + QStringLiteral(" LOCK IN SHARE MODE"));
        q.addBind(id).exec();
        const int n = q.scalar().toInt();
        // Dropping zero counts makes an empty result mean "not in use", which refuseWhileUsed()
        // and inUseText() rely on.
        if (n == 0)
            continue;
        // Kinds are merged by their wording, so columns to be reported together need exactly the
        // same text. For a depot, 3 hits in dp_dhdetay.DepoId and 2 in dp_dhdetay.VirmanId become
        // one entry with 5.
        auto same = std::find_if(counts.begin(), counts.end(), [&c](const auto &u) { return u.first == c.where; });
        if (same != counts.end())
            same->second += n;
        else
            counts.append({c.where, n});
    }
    return counts;
}

QString inUseText(const QString &subject, const QList<QPair<QString, int>> &uses)
{
    // takeLast() below needs at least one part, so an empty list has to leave here.
    if (uses.isEmpty())
        return QString();
    QStringList parts;
    for (const auto &[where, n] : uses)
        parts << QString::number(n) + u' ' + where;
    // The last part is taken off so that "ve" can precede it while the others are joined by
    // commas. Counts of 4 and 5 give "4 stok hareketinde ve 5 irsaliye satırında"; with a single
    // kind, parts is empty now and the text stays as it is.
    QString list = parts.takeLast();
    if (!parts.isEmpty())
        list = parts.join(QStringLiteral(", ")) + QStringLiteral(" ve ") + list;
    return subject + u' ' + list + QStringLiteral(" kullanılıyor; silinemez.");
}

// Call it before the delete and in the same transaction. When it returns normally the locks from
// uses() are still held, and they are what keeps the answer true until the delete.
void refuseWhileUsed(TDataModul &dm, Master master, int codeType, int id, const QString &subject)
{
    const QList<QPair<QString, int>> counts = uses(dm, master, codeType, id);
    if (!counts.isEmpty())
        throw Refusal(inUseText(subject, counts));
}

} // namespace References
