#include "service/FaultList.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/ListConditions.h"
#include "frame/Money.h"
#include "service/ServiceRecords.h"
#include "stock/StockStore.h"

namespace FaultList {

namespace {

// The conditions every part of the list shares: fault records of the date range, the voucher
// number and the customer and site texts. The site and customer columns need the aliases t and c.
ListConditions recordConditions(const Filter &f)
{
    ListConditions w;
    w.equals(QStringLiteral("a.KayitTipi"), int(ServiceRecords::Fault));
    if (f.from.isValid())
        w.add(QStringLiteral("a.Tarih >= ?"), {Sql::date(f.from)});
    if (f.to.isValid())
        w.add(QStringLiteral("a.Tarih <= ?"), {Sql::date(f.to)});
    if (!f.number.trimmed().isEmpty())
        w.equals(QStringLiteral("a.FisNo"), f.number.trimmed());
    w.contains(QStringLiteral("t.TesisAdi"), f.siteName);
    w.contains(QStringLiteral("c.CariKod"), f.customerCode);
    w.contains(QStringLiteral("c.Unvani"), f.customerTitle);
    return w;
}

// No result yet: no result code, or none stored.
const QString NoResultSql = QStringLiteral("IFNULL(a.SonucId, 0) = 0");

// The ticked list options as one condition (none ticked: nothing is listed).
QString optionCondition(const Filter &f)
{
    QStringList any;
    if (f.notDispatched)
        any << QStringLiteral("a.PerId = 0");
    if (f.noResult)
        any << QStringLiteral("(a.PerId <> 0 AND ") + NoResultSql + u')';
    if (f.fixed)
        any << QStringLiteral("s.Durum = %1").arg(ServiceRecords::Closes);
    if (f.followUp)
        any << QStringLiteral("s.Durum = %1").arg(ServiceRecords::FollowUp);
    if (f.outOfService)
        any << QStringLiteral("s.Durum = %1").arg(ServiceRecords::OutOfService);
    if (any.isEmpty())
        return QStringLiteral("1 = 0");
    return u'(' + any.join(QStringLiteral(" OR ")) + u')';
}

} // namespace

ListQuery listSource(const Filter &f)
{
    ListConditions w = recordConditions(f);
    if (f.regionId > 0)
        w.equals(QStringLiteral("t.BolgeId"), f.regionId);
    w.add(optionCondition(f));

    // The progress state: the newest event of the record's own staff member, one dive into the
    // index on (ArzBkmId, PerId, BaslatSure) per listed record. Measured at 200,000 records and
    // 600,000 events this costs about a fifth of the list's own filtering, where numbering the
    // events with ROW_NUMBER() (joined back, or as a derived table the server splits per record)
    // costs three times the whole list. The site and customer are joined after the sonuc table,
    // so the options are decided before those joins are made.
    const QString sql = QStringLiteral(
        "SELECT f.ArzBkmId, IFNULL(f.IslemTip, -1) AS IslemTip, f.FisNo, f.Tarih, TIME_FORMAT(f.Saat, '%H:%i') AS Saat, "
        "b.BolgeAdi, f.CariKod, f.Unvani, f.TesisKodu, f.ProjeKodu, f.TesisAdi, p.AdiSoyadi AS PersonelAdi, f.SerSaat, "
        "f.GidisSaat, f.GelisSaat, f.Durum, f.DurumServisDisi, "
        "CONCAT(IFNULL(k.KodAciklama, ''), ' - ', IFNULL(f.Sikayet, '')) AS SikayetAck, "
        "CONCAT(IFNULL(f.Sonuc, ''), ' - ', IFNULL(f.Aciklama, ''), ' - ', IFNULL(f.SonucAck, '')) AS SonucAckText, "
        "f.TesisId, f.CariId, f.PerId, f.SonucId, "
        "CASE WHEN f.DurumServisDisi = 3 AND f.Durum <> §3 THEN §4 "
        "WHEN f.PerId = 0 AND f.Sonucsuz = 1 THEN IF(f.Sikayet LIKE ?, §5, §6) "
        "WHEN f.Sonucsuz = 1 THEN §7 WHEN f.Durum = §3 THEN §8 WHEN f.Durum = §9 THEN §10 ELSE 0 END AS Renk, "
        "CASE WHEN f.DurumServisDisi = 3 AND f.Durum <> §3 THEN 0 "
        "WHEN f.PerId = 0 AND f.Sonucsuz = 1 THEN IF(f.Sikayet LIKE ?, §11, 0) "
        "WHEN f.Sonucsuz = 1 THEN 0 WHEN f.Durum = §9 THEN §12 ELSE 0 END AS Yazi "
        "FROM ("
        "SELECT a.ArzBkmId, a.FisNo, a.Tarih, a.Saat, a.TesisId, a.PerId, a.SonucId, a.ArizaId, a.SerSaat, a.GidisSaat, "
        "a.GelisSaat, a.Sikayet, a.Aciklama, a.SonucAck, t.CariId, t.BolgeId, t.TesisKodu, t.ProjeKodu, t.TesisAdi, "
        "IFNULL(t.DurumServisDisi, 0) AS DurumServisDisi, c.CariKod, c.Unvani, s.Sonuc, IFNULL(s.Durum, 0) AS Durum, "
        "(§1) AS Sonucsuz, "
        "(SELECT e.IslemTip FROM arzbkm_islemsure e WHERE e.ArzBkmId = a.ArzBkmId AND e.PerId = a.PerId AND a.PerId <> 0 "
        "ORDER BY e.BaslatSure DESC, e.ArzBkmSureId DESC LIMIT 1) AS IslemTip "
        "FROM arzbkm a "
        "LEFT JOIN sonuc s ON s.SonucId = a.SonucId "
        "LEFT JOIN tesis t ON t.TesisId = a.TesisId "
        "LEFT JOIN cari c ON c.CariId = t.CariId§2) f "
        "LEFT JOIN bolge b ON b.BolgeId = f.BolgeId "
        "LEFT JOIN personel p ON p.PerId = f.PerId "
        "LEFT JOIN kodlar k ON k.KodId = f.ArizaId")
                            .replace(u'§', u'%')
                            .arg(NoResultSql, w.sql())
                            .arg(ServiceRecords::Closes)
                            .arg(OutOfServiceColour)
                            .arg(RiskLimitedColour)
                            .arg(NotDispatchedColour)
                            .arg(NoResultColour)
                            .arg(FixedColour)
                            .arg(ServiceRecords::FollowUp)
                            .arg(FollowUpColour)
                            .arg(int(RiskText))
                            .arg(int(WhiteText));
    ListQuery q;
    q.sql = sql;
    // The two patterns stand in the outer SELECT, before the filter's values.
    const QString riskPattern = u'%' + ServiceRecords::RiskSuffix + u'%';
    q.binds << riskPattern << riskPattern << w.binds;
    q.keyField = KeyField;
    q.defaultOrder = QStringLiteral("Tarih DESC, Saat DESC");
    return q;
}

Counters counters(TDataModul &dm, const Filter &f)
{
    const ListConditions w = recordConditions(f);
    // The site and the customer are read only when a text asks for them.
    const bool texts = !f.siteName.trimmed().isEmpty() || !f.customerCode.trimmed().isEmpty()
                       || !f.customerTitle.trimmed().isEmpty();
    const QString joins = texts ? QStringLiteral("LEFT JOIN tesis t ON t.TesisId = a.TesisId "
                                                 "LEFT JOIN cari c ON c.CariId = t.CariId ")
                                : QString();
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT COUNT(CASE WHEN a.PerId = 0 THEN 1 END), "
                             "COUNT(CASE WHEN a.PerId <> 0 AND %1 THEN 1 END), "
                             "COUNT(CASE WHEN s.Durum = %2 THEN 1 END), COUNT(CASE WHEN s.Durum = %3 THEN 1 END), "
                             "COUNT(CASE WHEN s.Durum = %4 THEN 1 END) "
                             "FROM arzbkm a %5LEFT JOIN sonuc s ON s.SonucId = a.SonucId%6")
                  .arg(NoResultSql)
                  .arg(ServiceRecords::Closes)
                  .arg(ServiceRecords::FollowUp)
                  .arg(ServiceRecords::OutOfService)
                  .arg(joins, w.sql()));
    for (const QVariant &v : w.binds)
        q.addBind(v);
    q.exec();
    Counters c;
    if (q.next()) {
        c.notDispatched = q.value(0).toInt();
        c.noResult = q.value(1).toInt();
        c.fixed = q.value(2).toInt();
        c.followUp = q.value(3).toInt();
        c.outOfService = q.value(4).toInt();
    }
    return c;
}

int newestFault(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT MAX(ArzBkmId) FROM arzbkm WHERE KayitTipi = ?"));
    q.addBind(int(ServiceRecords::Fault));
    return q.exec().scalar().toInt();
}

QString reportLinesSql()
{
    // Amounts as the documents state them: the line's TL base rounded once, its VAT rounded from
    // that base, the total the sum of the two.
    const QString base = Money::roundSql(QStringLiteral("d.Adet * d.BirimFiyat * IFNULL(d.DovizKur, 1)"));
    const QString vat = Money::roundSql(base + QStringLiteral(" * d.Kdv / 100"));
    return QStringLiteral("SELECT d.*, CASE d.KayitTipi WHEN 1 THEN 'Parçasız' ELSE 'Ürün' END AS KayitTipiAck, "
                          "CONCAT('Fiyat ', d.FiyatTipi + 1) AS FiyatTipiAck, "
                          "%1 AS BirimFiyatTL, %2 AS AraToplamTL, %3 AS KdvTutarTL, %2 + %3 AS GenelToplamTL "
                          "FROM arzbkm_detay d WHERE d.ArzBkmId IN (%4) ORDER BY d.ArzBkmId, d.AbDetayId")
        .arg(Money::roundSql(QStringLiteral("d.BirimFiyat * IFNULL(d.DovizKur, 1)")), base, vat, QStringLiteral("%1"));
}

ListQuery fittedPartsSource(int siteId)
{
    const QString base = Money::roundSql(QStringLiteral("d.Adet * d.BirimFiyat * IFNULL(d.DovizKur, 1)"));
    const QString vat = Money::roundSql(base + QStringLiteral(" * d.Kdv / 100"));
    ListQuery l;
    l.sql = QStringLiteral(
                "SELECT d.AbDetayId, d.ArzBkmId, d.Tarih, p.AdiSoyadi AS PersonelAdi, a.FisNo, d.BakimAy, "
                "IFNULL(ELT(d.BakimAy, 'OCAK', 'ŞUBAT', 'MART', 'NİSAN', 'MAYIS', 'HAZİRAN', 'TEMMUZ', 'AĞUSTOS', 'EYLÜL', "
                "'EKİM', 'KASIM', 'ARALIK'), '') AS BakimAyAck, d.StokId, d.StokKodu, d.StokAdi, d.StokBirim, d.TakilanYer, "
                "d.Marka, d.SeriNo, d.Aciklama, d.Adet, d.BirimFiyat, d.DovizTipi, IFNULL(d.DovizKur, 1) AS DovizKur, d.Kdv, "
                "d.Garanti, %1 AS BirimFiyatTL, %2 AS AraToplamTL, %3 AS KdvTutarTL, %2 + %3 AS GenelToplamTL "
                "FROM arzbkm_detay d "
                "LEFT JOIN arzbkm a ON a.ArzBkmId = d.ArzBkmId "
                "LEFT JOIN personel p ON p.PerId = a.PerId "
                "WHERE d.TesisId = ? AND d.StokId > ? AND d.KayitTipi = ?")
                .arg(Money::roundSql(QStringLiteral("d.BirimFiyat * IFNULL(d.DovizKur, 1)")), base, vat);
    l.binds = {siteId, StockStore::LastServiceItem, int(ServiceRecords::ProductLine)};
    l.keyField = QStringLiteral("AbDetayId");
    l.defaultOrder = QStringLiteral("Tarih DESC");
    return l;
}

} // namespace FaultList
