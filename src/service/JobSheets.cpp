/*
 * Builds the printed job sheets as four SQL statements with their bound values, of which the two
 * checklist sets hang below the site set through key fields. prepare has to run before queries,
 * because queries at once reads the order work table to learn each site's month and elevator type.
 * Those values are then written into the checklist statements as bound rows. All placeholders are
 * positional, so wherever SQL pieces are joined, the values have to be collected in the same order
 * as the text.
 */
#include "service/JobSheets.h"

#include <QDate>
#include <QStringList>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "service/ServiceRecords.h"

namespace JobSheets {

namespace {

using ServiceRecords::run;

// The ids become one text value without spaces, so {4, 7} gives "4,7" and an empty list gives an
// empty string.
QString joined(const QList<int> &ids)
{
    QStringList parts;
    for (const int id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}

// The order's work-table row with the month its sheet is printed for (one bound value: the current
// month). A derived table, so that the statement reads the work table once.
QString ordersWithMonth()
{
    // A BakimAyi of 0 or NULL fails the > 0 test and falls through to PlanTarih: with a plan date
    // of 2024-05-10, Ay is 5. The text holds one placeholder, so each statement that embeds it
    // must bind the current month at that place.
    return QStringLiteral("(SELECT o.*, IF(o.BakimAyi > 0, o.BakimAyi, IF(o.PlanTarih IS NULL, ?, MONTH(o.PlanTarih))) AS Ay "
                          "FROM ikazemir_tesisikazlisttmp o)");
}

// Expects the work table under the alias w. The inner join drops rows whose site is not in the
// view, while the left joins keep sites without a technician or a visiting order.
const QString SiteJoins = QStringLiteral(
    " JOIN tesis_list_vw v ON v.TesisId = w.TesisId "
    "LEFT JOIN personel p ON p.PerId = w.PerId AND w.PerId > 0 "
    "LEFT JOIN tesis_sira s ON s.TesisId = w.TesisId AND s.PerId = w.PerId ");
// A site without a visiting order gets the largest 32-bit integer and so comes last for its
// technician and date; a plain NULL would sort first.
const QString SiteOrder = QStringLiteral(" ORDER BY p.AdiSoyadi, w.PlanTarih, IFNULL(s.Sira, 2147483647), w.TesisId");

struct SiteMonth
{
    int site = 0;
    int month = 0;
    int type = 0;
};

// The sites with their month and elevator type as a derived table of bound values.
QString siteMonthTable(const QList<SiteMonth> &sites, QVariantList *binds)
{
    if (sites.isEmpty())
        return QStringLiteral("(SELECT 0 AS TesisId, 0 AS Ay, 0 AS TipId FROM DUAL WHERE 1 = 0)");
    QStringList rows;
    for (const SiteMonth &s : sites) {
        // A UNION takes its column names from the first SELECT, so only that one carries aliases
        // and casts. Each site adds three values, in the order of the columns.
        rows << (rows.isEmpty() ? QStringLiteral("SELECT CAST(? AS SIGNED) AS TesisId, CAST(? AS SIGNED) AS Ay, CAST(? AS SIGNED) AS TipId")
                                : QStringLiteral("SELECT ?, ?, ?"));
        *binds << s.site << s.month << s.type;
    }
    return u'(' + rows.join(QStringLiteral(" UNION ALL ")) + u')';
}

// The checklist lines of every site and its month: the stored rows without floor checks that are
// conforming or not, then every applicable criterion without a row, as conforming.
QString criteriaTable(const QList<SiteMonth> &sites, int year, QVariantList *binds)
{
    const QString name = QStringLiteral("CONCAT(k.Adi, IF(k.GuvenlikSinifi > 0, ' (*)', ''))");
    QString sql = QStringLiteral("(SELECT sm.TesisId, k.Ust_Id AS GrupId, g.Adi AS GrupAdi, g.SiraNo AS GrupSiraNo, k.Id AS KontrolId, "
                                 "%1 AS KriterAdi, k.SiraNo AS KriterSiraNo, c.Sonuc, "
                                 "IF(c.Sonuc = 1, 'Uygun Değil', 'Uygun') AS SonucAck, c.SebepAckList, k.GuvenlikSinifi "
                                 "FROM ")
                      .arg(name);
    // The site rows stand before the year in both halves, and the values follow that order: two
    // sites give 6 + 1 + 6 + 1 = 14 values.
    sql += siteMonthTable(sites, binds);
    sql += QStringLiteral(" sm JOIN bakimkriter_kontrol c ON c.TesisId = sm.TesisId AND c.Yil = ? AND c.Ay = sm.Ay "
                          "AND c.Sonuc < 2 AND c.Kat = 0 "
                          "JOIN bakimkriter_kriter k ON k.Id = c.KontrolId "
                          "JOIN bakimkriter_grup g ON g.Id = k.Ust_Id AND g.Kat_Kontrol = 0 "
                          "UNION ALL "
                          "SELECT sm.TesisId, k.Ust_Id, g.Adi, g.SiraNo, k.Id, %1, k.SiraNo, 0, 'Uygun', NULL, k.GuvenlikSinifi FROM ")
               .arg(name);
    *binds << year;
    sql += siteMonthTable(sites, binds);
    // A criterion applies when the site's month is a multiple of its Ay: 3 applies in months 3, 6,
    // 9 and 12. NOT EXISTS does not look at Sonuc, so a stored row with Sonuc 2 or more is left
    // out above and also blocks the default row here.
    sql += QStringLiteral(" sm JOIN bakimkriter_kriter k ON k.Sil = 0 AND k.Ay >= 1 AND MOD(sm.Ay, k.Ay) = 0 "
                          "JOIN bakimkriter_grup g ON g.Id = k.Ust_Id AND g.Sil = 0 AND g.Kat_Kontrol = 0 "
                          "WHERE EXISTS (SELECT 1 FROM bakimkriter_kriter_tip kt WHERE kt.KriterId = k.Id AND kt.AsansorTipi = sm.TipId) "
                          "AND NOT EXISTS (SELECT 1 FROM bakimkriter_kontrol o WHERE o.TesisId = sm.TesisId AND o.KontrolId = k.Id "
                          "AND o.Kat = 0 AND o.Yil = ? AND o.Ay = sm.Ay))");
    *binds << year;
    return sql;
}

} // namespace

void prepare(TDataModul &dm, const QList<int> &orderIds, const QList<int> &siteIds, int year)
{
    run(dm, QStringLiteral("CALL ikazemir_tesis_ikazlist(?)"), {joined(orderIds)});
    // The 0 stands where Maintenance::prepareReport passes a month.
    run(dm, QStringLiteral("CALL bakimkriter_tesis_sorunlist(?, ?, ?)"), {joined(siteIds), year, 0});
}

QList<DataSetQuery> queries(TDataModul &dm, int year)
{
    // Read once, so that the site list and both site statements fall back to the same month even
    // if the date changes meanwhile.
    const int thisMonth = QDate::currentDate().month();
    QList<SiteMonth> sites;
    Query q = run(dm,
                  QStringLiteral("SELECT w.TesisId, w.Ay, t.TipId FROM %1 w JOIN tesis t ON t.TesisId = w.TesisId ORDER BY w.TesisId")
                      .arg(ordersWithMonth()),
                  {thisMonth});
    while (q.next())
        sites << SiteMonth{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};

    QList<DataSetQuery> sets;
    // The columns use the aliases w, v, p and s, so this list works only together with SiteJoins.
    const QString site = QStringLiteral(
        "w.TesisId, w.PerId, v.CariId, v.CariKod, v.Unvani, v.Yetkili AS CariYetkili, v.CariCep, v.TesisKodu, v.ProjeKodu, "
        "v.TesisAdi, v.BolgeAdi, v.SeriNo, v.YetkiliAdi, v.YTelefon, v.YCep, p.AdiSoyadi AS PersonelAdi, w.Aciklama AS Ikazlar, "
        "w.EmrTarih, w.PlanTarih, IFNULL(s.Sira, 0) AS Sira");
    sets << DataSetQuery{QStringLiteral("EmirList"),
                         QStringLiteral("SELECT ") + site + QStringLiteral(" FROM ") + ordersWithMonth() + QStringLiteral(" w")
                             + SiteJoins + SiteOrder,
                         {thisMonth},
                         {},
                         {},
                         {}};
    // CONCAT_WS skips NULL parts, and NULLIF turns empty parts into NULL, so a missing quarter
    // leaves no double space in AdresTam. The voucher is matched by site and month, and a missing
    // or zero number prints as empty text.
    sets << DataSetQuery{
        QStringLiteral("BakimTesis"),
        QStringLiteral("SELECT ") + site
            + QStringLiteral(", v.Adres, v.CaddeAdi, v.MahalleAdi, v.IlceAdi, v.IlAdi, "
                             "CONCAT_WS(' ', NULLIF(v.Adres, ''), NULLIF(v.MahalleAdi, ''), NULLIF(v.IlceAdi, ''), "
                             "NULLIF(v.IlAdi, '')) AS AdresTam, "
                             "v.Standart, v.TipAdi, v.MarkaAdi, v.Durak, w.BakimAyi, w.Ay, arzbkm_ay_adi(w.Ay) AS BakimAyAck, "
                             "IF(f.FisNo > 0, CAST(f.FisNo AS CHAR), '') AS FisNo, so.Sorunlar FROM ")
            + ordersWithMonth() + QStringLiteral(" w") + SiteJoins
            + QStringLiteral("LEFT JOIN ikazemir_fistakip f ON f.TesisId = w.TesisId AND f.BakimAy = w.Ay "
                             "LEFT JOIN bakimkriter_tesis_sorunlist_tmp so ON so.TesisId = w.TesisId")
            + SiteOrder,
        {thisMonth},
        {},
        {},
        {}};

    QVariantList groupBinds;
    const QString groupCriteria = criteriaTable(sites, year, &groupBinds);
    // Grouping the checklist lines yields just the groups that have at least one line for the
    // site. TesisGrup, such as "12-3" for site 12 and group 3, is unique across sites, which the
    // criteria set needs for its link.
    sets << DataSetQuery{QStringLiteral("BakimGruplari"),
                         QStringLiteral("SELECT x.TesisId, x.GrupId, CONCAT(x.TesisId, '-', x.GrupId) AS TesisGrup, x.GrupAdi AS Adi, "
                                        "x.GrupSiraNo AS SiraNo FROM ")
                             + groupCriteria
                             + QStringLiteral(" x GROUP BY x.TesisId, x.GrupId, x.GrupAdi, x.GrupSiraNo "
                                              "ORDER BY x.TesisId, x.GrupSiraNo, x.GrupId"),
                         groupBinds,
                         QStringLiteral("BakimTesis"),
                         QStringLiteral("TesisId"),
                         QStringLiteral("TesisId")};
    // criteriaTable appends to the list it is given, so this statement needs a list of its own.
    QVariantList criteriaBinds;
    const QString criteria = criteriaTable(sites, year, &criteriaBinds);
    sets << DataSetQuery{QStringLiteral("BakimKriterleri"),
                         QStringLiteral("SELECT x.TesisId, x.GrupId, CONCAT(x.TesisId, '-', x.GrupId) AS TesisGrup, x.GrupAdi, "
                                        "x.KontrolId, x.KriterAdi, x.Sonuc, x.SonucAck, x.SebepAckList, x.GuvenlikSinifi FROM ")
                             + criteria
                             + QStringLiteral(" x ORDER BY x.TesisId, x.GrupSiraNo, x.GrupId, x.KriterSiraNo, x.KontrolId"),
                         criteriaBinds,
                         QStringLiteral("BakimGruplari"),
                         QStringLiteral("TesisGrup"),
                         QStringLiteral("TesisGrup")};
    return sets;
}

} // namespace JobSheets
