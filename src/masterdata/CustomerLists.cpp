// The customer lists' queries (CustomerStore.h).
#include "masterdata/CustomerStore.h"

#include "frame/Db.h"
#include "frame/ListConditions.h"
#include "frame/TextHelpers.h"

namespace CustomerStore {

namespace {

// Joins a select with its collected conditions and binds; KeyField is the row key of every list
// built through here.
ListQuery listOf(const QString &select, const ListConditions &c, const QString &order)
{
    return c.query(select, KeyField, order);
}

// The column name goes into the SQL as text, so it has to be a fixed name from the code. The
// labels are the same as those of kindName() and have to change together with them; a number
// outside 1 to 5 gives an empty text.
QString kindCaseSql(const QString &column)
{
    return QStringLiteral("CASE %1 WHEN 1 THEN 'Bakım' WHEN 2 THEN 'Montaj&Revizyon' WHEN 3 THEN 'Tedarikçi' "
                          "WHEN 4 THEN 'Telefon Rehberi' WHEN 5 THEN 'Teklif' ELSE '' END").arg(column);
}

} // namespace

// Builds the list of maintenance customers with their balance, last collection and total site fee.
// The reference day is f.today, or the current date when that is not valid.
ListQuery listSource(const ListFilter &f)
{
    const QDate today = f.today.isValid() ? f.today : QDate::currentDate();
    // The fees are summed per customer before the join, so three sites with fees of 100, 150 and
    // 200 still give one row, with 450. In RenkKod the first matching branch wins: an old
    // collection goes before missing sites. A customer without a collection has a null SonTarih,
    // which fails the first test and leaves the decision to the second.
    const QString select = QStringLiteral(
        "SELECT v.CariId, v.isEFaturaUser, v.CariKod, v.Unvani, v.Adres, v.MahalleAdi, v.IlceAdi, v.IlAdi, v.UlkeAdi, "
        "v.Yetkili, v.YUnvan, v.YTelefon, v.YCep, v.YEPosta, v.VDaire, v.VNo, v.YTcKimlik, v.RiskLimit1, v.RiskLimit2, "
        "v.SorumluPerAdi, v.TAktif, v.TPasif, v.Notlar, IFNULL(b.Bakiye, 0) AS Bakiye, s.SonTarih, s.SonTahsilat, "
        "s.Tahsildar, IFNULL(f.ToplamBakimUcreti, 0) AS ToplamBakimUcreti, "
        "CASE WHEN s.SonTarih <= ? THEN %1 WHEN v.TAktif = 0 AND v.TPasif = 0 THEN %2 ELSE 0 END AS RenkKod "
        "FROM cari_list_vw v "
        "LEFT JOIN cari_list_bakiye_vw b ON b.CariId = v.CariId "
        "LEFT JOIN cari_list_sontahsilat_vw s ON s.CariId = v.CariId "
        "LEFT JOIN (SELECT CariId, SUM(BakimUcret) AS ToplamBakimUcreti FROM tesis GROUP BY CariId) f ON f.CariId = v.CariId")
                               .arg(NoCollectionColour)
                               .arg(NoSiteColour);
    // For 15 May this is 15 February. Where the day does not exist, addMonths() takes the last day
    // of the month, so 31 May gives 28 or 29 February.
    const QDate threeMonthsAgo = today.addMonths(-3);
    ListConditions c;
    // This date belongs to the ? in RenkKod, which stands ahead of the WHERE clause, so it has to
    // be the first bind.
    c.binds << Sql::date(threeMonthsAgo);
    c.equals(QStringLiteral("v.CariTip"), int(Maintenance));
    c.contains(QStringLiteral("v.Unvani"), f.title);
    c.containsAny({QStringLiteral("v.Yetkili"), QStringLiteral("v.YCep")}, f.contactOrMobile);
    c.contains(QStringLiteral("v.CariKod"), f.code);
    // The counts of active and ended sites are independent, so a customer that has both kinds
    // shows up under ContractActive and under ContractEnded.
    switch (f.siteState) {
    case ListFilter::ContractActive: c.add(QStringLiteral("v.TAktif > 0")); break;
    case ListFilter::ContractEnded: c.add(QStringLiteral("v.TPasif > 0")); break;
    case ListFilter::NoSites: c.add(QStringLiteral("v.TAktif = 0 AND v.TPasif = 0")); break;
    default: break;
    }
    // The date is bound a second time for this condition's own ?. Unlike the colour, the filter
    // also asks for a positive balance, so a customer who owes nothing can be coloured in the full
    // list and still be left out here.
    if (f.noCollectionFor3Months) {
        c.where << QStringLiteral("s.SonTarih <= ? AND IFNULL(b.Bakiye, 0) > 0");
        c.binds << Sql::date(threeMonthsAgo);
    }
    return listOf(select, c, QStringLiteral("CariKod"));
}

// The %1 stays in the returned text for the caller to fill with the customer ids. That list must
// not be empty, because MySQL rejects IN (). Ordering by CariId first keeps each customer's sites
// together, and TesisId settles equal names. NULLIF shows the date 2050-01-01 as no termination
// date.
QString reportSitesSql()
{
    return QStringLiteral(
        "SELECT t.TesisId, t.CariId, t.TesisKodu, t.TesisAdi, b.BolgeAdi, t.Adres, t.Durak, t.Daire, t.BakimUcret, "
        "t.ServisUcret, d.KisaAdi AS PB, t.SozlesmeNo, t.SBaslama, t.SBitis, NULLIF(t.SFesih, '2050-01-01') AS SFesih, "
        "t.YetkiliAdi, t.YTelefon, t.YCep, p.AdiSoyadi AS BakimPerAdi "
        "FROM tesis t LEFT JOIN bolge b ON b.BolgeId = t.BolgeId LEFT JOIN doviz d ON d.DovizId = t.DovizId "
        "LEFT JOIN personel p ON p.PerId = t.BakimPerId AND t.BakimPerId > 0 "
        "WHERE t.CariId IN (%1) ORDER BY t.CariId, t.TesisAdi, t.TesisId");
}

ListQuery kindListSource(int kind, const QString &code, const QString &title, const QString &contact)
{
    const QString select = QStringLiteral(
        "SELECT v.CariId, v.CariKod, v.Unvani, v.Adres, v.MahalleAdi, v.IlceAdi, v.IlAdi, v.VDaire, v.VNo, v.Yetkili, "
        "v.YUnvan, v.YTelefon, v.YFaks, v.YCep, v.YEPosta, v.FiyatTipiAck, v.Notlar, IFNULL(b.Bakiye, 0) AS Bakiye "
        "FROM cari_list_vw v LEFT JOIN cari_list_bakiye_vw b ON b.CariId = v.CariId");
    ListConditions c;
    // The kind is applied as given; 0 does not widen the list as it does in searchSource() and
    // phoneBookSource().
    c.equals(QStringLiteral("v.CariTip"), kind);
    c.contains(QStringLiteral("v.CariKod"), code);
    c.contains(QStringLiteral("v.Unvani"), title);
    c.contains(QStringLiteral("v.Yetkili"), contact);
    return listOf(select, c, QStringLiteral("CariKod"));
}

ListQuery searchSource(int kind, const QString &code, const QString &title, const QString &contact)
{
    const QString select = QStringLiteral("SELECT c.CariId, c.CariTip, %1 AS CariTipAck, c.CariKod, c.Unvani, c.Yetkili, "
                                          "c.YTelefon, c.YCep FROM cari c")
                               .arg(kindCaseSql(QStringLiteral("c.CariTip")));
    ListConditions c;
    // Without a kind the search covers 1, 2 and 3, which leaves out the phone book (4) and the
    // offers (5).
    if (kind > 0)
        c.equals(QStringLiteral("c.CariTip"), kind);
    else
        c.add(QStringLiteral("c.CariTip IN (1, 2, 3)"));
    c.contains(QStringLiteral("c.CariKod"), code);
    c.contains(QStringLiteral("c.Unvani"), title);
    c.contains(QStringLiteral("c.Yetkili"), contact);
    return listOf(select, c, QStringLiteral("CariKod"));
}

ListQuery phoneBookSource(int kind, int provinceId, int districtId, const QString &code, const QString &title,
                          const QString &name)
{
    const QString select = QStringLiteral(
        "SELECT v.CariId, v.CariTip, %1 AS CariTipAck, v.CariKod, v.Unvani, v.Yetkili, v.YUnvan, v.YDepartman, "
        "v.YTelefon, v.YCep, v.YFaks, v.YEPosta, v.Adres, v.IlceAdi, v.IlAdi, v.Notlar FROM cari_list_vw v")
                               .arg(kindCaseSql(QStringLiteral("v.CariTip")));
    ListConditions c;
    // Each of the three numbers narrows the list only when it is above 0. With kind 0 all kinds
    // stay in, 4 and 5 included, unlike in searchSource().
    if (kind > 0)
        c.equals(QStringLiteral("v.CariTip"), kind);
    if (provinceId > 0)
        c.equals(QStringLiteral("v.IlId"), provinceId);
    if (districtId > 0)
        c.equals(QStringLiteral("v.IlceId"), districtId);
    c.contains(QStringLiteral("v.CariKod"), code);
    c.contains(QStringLiteral("v.Unvani"), title);
    c.contains(QStringLiteral("v.Yetkili"), name);
    return listOf(select, c, QStringLiteral("Unvani"));
}

ListQuery sitesSource(int customerId)
{
    ListQuery l;
    // Aktif and RenkKod use the same condition with opposite results, so a change to one has to be
    // made in the other. A site is active while DurumBakim is 1 and its termination date is null,
    // zero, or not yet past: terminated today it still counts as active, terminated yesterday it
    // gets the colour.
    l.sql = QStringLiteral(
        "SELECT t.TesisId, t.CariId, t.TesisKodu, t.TesisAdi, t.YetkiliAdi, b.BolgeAdi, ks.KodAciklama AS SinifAdi, "
        "kt.KodAciklama AS TipAdi, km.KodAciklama AS MarkaAdi, t.Daire, t.Durak, t.Kapasite, t.Hiz, t.BakimUcret, "
        "t.ServisUcret, d.KisaAdi AS PB, t.Garanti, t.GarantiTarih, t.CE, t.NoBody, t.NoBodyFirma, t.SozlesmeNo, "
        "t.SBaslama, t.SBitis, NULLIF(t.SFesih, '2050-01-01') AS SFesih, t.SicilNo, "
        "IF(t.DurumBakim = 1 AND (t.SFesih IS NULL OR t.SFesih = '0000-00-00' OR t.SFesih >= CURDATE()), 1, 0) AS Aktif, "
        "IF(t.DurumBakim = 1 AND (t.SFesih IS NULL OR t.SFesih = '0000-00-00' OR t.SFesih >= CURDATE()), 0, %1) AS RenkKod "
        "FROM tesis t LEFT JOIN bolge b ON b.BolgeId = t.BolgeId "
        "LEFT JOIN kodlar ks ON ks.KodId = t.Sinif LEFT JOIN kodlar kt ON kt.KodId = t.TipId "
        "LEFT JOIN kodlar km ON km.KodId = t.MarkaId LEFT JOIN doviz d ON d.DovizId = t.DovizId "
        "WHERE t.CariId = ?")
                .arg(NoCollectionColour);
    l.binds = {customerId};
    l.keyField = QStringLiteral("TesisId");
    l.defaultOrder = QStringLiteral("TesisAdi");
    return l;
}

ListQuery filesSource(int customerId, int fileKind)
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT DosyaId, DosyaAdi, Tarih FROM cari_dosya WHERE CariId = ? AND DosyaTipi = ?");
    l.binds = {customerId, fileKind};
    l.keyField = QStringLiteral("DosyaId");
    l.defaultOrder = QStringLiteral("Tarih DESC");
    return l;
}

ListQuery firmSitesSource(int customerId)
{
    ListQuery l;
    // District and province are both codes in kodlar, hence the two joins under different aliases.
    // A site whose code is missing stays in the list with a null name.
    l.sql = QStringLiteral("SELECT t.TesisId, t.TesisAdi, t.YetkiliAdi, t.YTelefon, t.YCep, t.YEPosta, t.Adres, "
                           "ki.KodAciklama AS IlceAdi, kl.KodAciklama AS IlAdi, t.Aciklama FROM tesis t "
                           "LEFT JOIN kodlar ki ON ki.KodId = t.IlceId LEFT JOIN kodlar kl ON kl.KodId = t.IlId "
                           "WHERE t.CariId = ?");
    l.binds = {customerId};
    l.keyField = QStringLiteral("TesisId");
    l.defaultOrder = QStringLiteral("TesisAdi");
    return l;
}

} // namespace CustomerStore
