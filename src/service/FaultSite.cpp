/*
 * Reads what is shown and decided about one site: its card, money and risk state, warranty,
 * warnings and code texts. load() is the centre: it runs one joined query, passes the row to
 * readHeader() for the part shared by service windows, and uses callers() for the contact list.
 * The warranty tests then work on that loaded Site without touching the database, while the
 * remaining readers query by id on their own. endWarranty() is the one function here that writes.
 * No state is kept between calls.
 */
#include "service/FaultSite.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Money.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/Lookups.h"
#include "service/ServiceRecords.h"

namespace FaultSite {

namespace {

const QString AmountFormat = QStringLiteral("#,##0.00");

} // namespace

// Names are compared after trimming. If both contacts are the same name, one entry remains and it
// carries the customer's phone; the site's phone is then dropped. With neither name given, the
// list is just the blank entry.
QList<Caller> callers(const QString &customerContact, const QString &customerPhone, const QString &siteContact,
                      const QString &sitePhone)
{
    QList<Caller> list{{QString(), QString()}};
    const QString customer = customerContact.trimmed();
    const QString site = siteContact.trimmed();
    if (!customer.isEmpty())
        list.append({customer, customerPhone.trimmed()});
    if (!site.isEmpty() && site != customer)
        list.append({site, sitePhone.trimmed()});
    return list;
}

// The query must already stand on a row. Columns are fetched by name, so their order in the SELECT
// is free, but the names must stay as they are.
void readHeader(const Query &q, SiteHeader &s)
{
    s.id = q.value(QStringLiteral("TesisId")).toInt();
    s.customerId = q.value(QStringLiteral("CariId")).toInt();
    s.code = q.value(QStringLiteral("TesisKodu")).toString();
    s.name = q.value(QStringLiteral("TesisAdi")).toString();
    s.customerCode = q.value(QStringLiteral("CariKod")).toString();
    s.customerTitle = q.value(QStringLiteral("Unvani")).toString();
    s.manager = q.value(QStringLiteral("Yetkili")).toString();
    s.address = addressText(q.value(QStringLiteral("Adres")).toString(), q.value(QStringLiteral("MahalleAdi")).toString(),
                            q.value(QStringLiteral("IlceAdi")).toString(), q.value(QStringLiteral("IlAdi")).toString());
}

QString addressText(const QString &street, const QString &quarter, const QString &district, const QString &city)
{
    // the parts a site has no value for leave no stray separators
    QString place = (quarter.trimmed() + u' ' + district.trimmed()).trimmed();
    // Quarter "A", district "B" and city "C" give "A B / C"; with only the city the second line is
    // just "C". The line break stays even when a part is empty, so the result has two lines in
    // each case.
    if (!city.trimmed().isEmpty())
        place = place.isEmpty() ? city.trimmed() : place + QStringLiteral(" / ") + city.trimmed();
    return street.trimmed() + u'\n' + place;
}

// Region and customer are left joined, so a site without either still loads; nullopt means the
// view has no row for this id.
std::optional<Site> load(TDataModul &dm, int siteId)
{
    Query q = ServiceRecords::run(dm,
                     QStringLiteral("SELECT v.TesisId, v.CariId, v.TesisKodu, v.TesisAdi, v.CariKod, v.Unvani, v.Yetkili, v.CariCep, "
                                    "v.YetkiliAdi, v.YCep, v.Adres, v.MahalleAdi, v.IlceAdi, v.IlAdi, v.ServisUcret, v.ArizaPerId, "
                                    "IFNULL(b.ArizaPerId, 0) AS BolgeArizaPerId, v.DurumAriza, v.DurumArizaAck, v.DurumServisDisi, "
                                    "v.Garanti, v.GarantiTarih, IFNULL(c.FiyatTipi, 0) AS FiyatTipi "
                                    "FROM tesis_list_vw v LEFT JOIN bolge b ON b.BolgeId = v.BolgeId "
                                    "LEFT JOIN cari c ON c.CariId = v.CariId WHERE v.TesisId = ?"),
                     {siteId});
    if (!q.next())
        return std::nullopt;
    Site s;
    readHeader(q, s);
    s.fee = q.value(QStringLiteral("ServisUcret")).toDouble();
    // The site's own technician wins; an id of 0 falls back to the region's, and the result is 0
    // when neither has one.
    const int own = q.value(QStringLiteral("ArizaPerId")).toInt();
    s.staffId = own > 0 ? own : q.value(QStringLiteral("BolgeArizaPerId")).toInt();
    s.callers = callers(s.manager, q.value(QStringLiteral("CariCep")).toString(), q.value(QStringLiteral("YetkiliAdi")).toString(),
                        q.value(QStringLiteral("YCep")).toString());
    s.faultService = q.value(QStringLiteral("DurumAriza")).toInt() != 0;
    s.faultServiceNote = q.value(QStringLiteral("DurumArizaAck")).toString();
    s.outOfService = q.value(QStringLiteral("DurumServisDisi")).toInt();
    s.warranty = q.value(QStringLiteral("Garanti")).toInt() == 1;
    s.warrantyEnd = q.value(QStringLiteral("GarantiTarih")).toDate();
    // Values outside the range are clamped, so a stored 5 becomes 2 and a negative one 0.
    s.priceKind = qBound(0, q.value(QStringLiteral("FiyatTipi")).toInt(), 2);
    return s;
}

// A customer without a row in cari_bakiyeler shows a zero balance. The two balances are added
// before rounding, so the sum is rounded once.
QString balanceText(TDataModul &dm, int customerId)
{
    Query q = ServiceRecords::run(dm, QStringLiteral("SELECT Bakiye1, Bakiye2 FROM cari_bakiyeler WHERE CariId = ?"), {customerId});
    const double total = q.next() ? q.value(0).toDouble() + q.value(1).toDouble() : 0.0;
    return QStringLiteral("BAKİYE : ") + Money::format(Money::round(total), AmountFormat);
}

// A limit of 0 or less means limit 2 is not checked. With 600 invoiced and 500 not invoiced the
// total is 1100: a limit of 1000 is exceeded, a limit of 1100 is not. The notice that the fault
// goes to nobody is added after the customer's own risk message.
RiskCheck riskCheck(const CustomerStore::Risk &risk)
{
    RiskCheck r;
    r.message = CustomerStore::riskMessage(risk);
    const double total = Money::round(risk.invoiced + risk.uninvoiced);
    // sameKurus keeps amounts that are equal to the kuruş from counting as exceeded through a
    // floating-point remainder.
    r.limit2Exceeded = risk.limit2 > 0 && total > Money::round(risk.limit2) && !Money::sameKurus(total, risk.limit2);
    if (r.limit2Exceeded)
        r.message += QStringLiteral("\n\nArıza Kaydı Personele Bildirilmeyecek");
    return r;
}

// An id for which no risk data is found gives an empty message and no exceeded limit, so the fault
// is not held back.
RiskCheck riskCheck(TDataModul &dm, int customerId)
{
    const std::optional<CustomerStore::Risk> risk = CustomerStore::risk(dm, customerId);
    return risk ? riskCheck(*risk) : RiskCheck{};
}

// The ids come with the texts so that a caller can tell which warnings it has taken over. Sorting
// by id fixes the order in which withWarnings() adds them.
QList<QPair<int, QString>> openWarnings(TDataModul &dm, int siteId)
{
    Query q = ServiceRecords::run(dm,
                     QStringLiteral("SELECT IkazEmirId, Aciklama FROM ikazemir WHERE TesisId = ? AND ArzBkmId = 0 AND Ariza = 1 "
                                    "ORDER BY IkazEmirId"),
                     {siteId});
    QList<QPair<int, QString>> list;
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toString()});
    return list;
}

// An empty complaint adds no line, so the result then starts with the first warning. With no
// warnings the complaint comes back unchanged.
QString withWarnings(const QString &complaint, const QList<QPair<int, QString>> &warnings)
{
    QStringList lines;
    if (!complaint.isEmpty())
        lines << complaint;
    for (const auto &w : warnings)
        lines << w.second;
    return lines.join(u'\n');
}

// The end day itself counts here, unlike in warrantyEndedForLine(): for an end on 10 May this is
// true from 10 May, the other from 11 May. A warranty without an end date never counts as ended.
bool warrantyEndedForFault(const Site &site, const QDate &today)
{
    return site.warranty && site.warrantyEnd.isValid() && site.warrantyEnd <= today;
}

bool warrantyEndedForLine(const Site &site, const QDate &today)
{
    return site.warranty && site.warrantyEnd.isValid() && site.warrantyEnd < today;
}

// Clears only the flag; the end date stays in the table. A Site loaded earlier still has warranty
// set, so the ended tests stay true for it until it is reloaded or changed.
void endWarranty(TDataModul &dm, int siteId)
{
    ServiceRecords::run(dm, QStringLiteral("UPDATE tesis SET Garanti = 0 WHERE TesisId = ?"), {siteId});
}

// Reads the table again instead of using Site::outOfService, which holds the value from the time
// of loading.
int outOfServiceState(TDataModul &dm, int siteId)
{
    return ServiceRecords::run(dm, QStringLiteral("SELECT DurumServisDisi FROM tesis WHERE TesisId = ?"), {siteId}).scalar().toInt();
}

// The empty result tells the caller that there is nothing to ask.
QString putBackQuestion(int outOfService)
{
    QString state;
    if (outOfService == 3)
        state = QStringLiteral("Servis Dışı ");
    else if (outOfService == 2)
        state = QStringLiteral("Takipte ");
    else
        return QString();
    return QStringLiteral("Durumu \"") + state
           + QStringLiteral("\" olan Asansör Devreye Alınacaktır! İşleme devam etmek istiyor musunuz?");
}

// The first entry, blank with id 0, stands for no result, matching how a record without a result
// code is stored. The same table holds the repair definitions, told apart by Tipi.
QList<QPair<QString, int>> results(TDataModul &dm)
{
    Query q = ServiceRecords::run(dm, QStringLiteral("SELECT Sonuc, SonucId FROM sonuc WHERE Tipi = 0 ORDER BY Sonuc, SonucId"), {});
    QList<QPair<QString, int>> list{{QString(), 0}};
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toInt()});
    return list;
}

// Unlike results(), this list has no blank entry and is empty when nothing is defined.
QList<RepairDefinition> repairDefinitions(TDataModul &dm)
{
    Query q = ServiceRecords::run(dm, QStringLiteral("SELECT SonucId, Sonuc, YerBelirt FROM sonuc WHERE Tipi = 1 ORDER BY Sonuc, SonucId"), {});
    QList<RepairDefinition> list;
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() == 1});
    return list;
}

QString codeText(TDataModul &dm, int codeId)
{
    if (codeId <= 0)
        return QString();
    return ServiceRecords::run(dm, QStringLiteral("SELECT KodAciklama FROM kodlar WHERE KodId = ?"), {codeId}).scalar().toString();
}

// Names need not be unique: among active members with the same name the lowest PerId is taken, so
// repeated calls agree. A blank name returns 0 without a query.
int staffIdByName(TDataModul &dm, const QString &name)
{
    if (name.trimmed().isEmpty())
        return 0;
    return ServiceRecords::run(dm,
                  QStringLiteral("SELECT p.PerId FROM personel p WHERE p.AdiSoyadi = ? AND ") + Lookups::activeStaffCondition()
                      + QStringLiteral(" ORDER BY p.PerId LIMIT 1"),
                  {name.trimmed()})
        .scalar()
        .toInt();
}

// Looks only within the given year. With month 4 the bound value is 5, so rows count from Ay 6 on;
// rows of the following year have no effect.
bool laterChecklistRows(TDataModul &dm, int siteId, int year, int month)
{
    return ServiceRecords::run(dm, QStringLiteral("SELECT COUNT(*) FROM bakimkriter_kontrol WHERE TesisId = ? AND Yil = ? AND Ay > ?"),
                  {siteId, year, month + 1})
               .scalar()
               .toInt()
           > 0;
}

// The fixed conditions keep product lines with a stock id above 3. A stockId of -1 adds a
// condition that cannot hold together with that, which yields the empty list for a card not chosen
// yet; 0 adds no condition.
ListQuery stockHistorySource(int siteId, int stockId)
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT d.AbDetayId, d.Tarih, a.FisNo, d.StokKodu, d.StokAdi, d.Adet, d.BirimFiyat, d.DovizTipi, "
                           "d.Garanti, d.TakilanYer, d.Marka, d.SeriNo "
                           "FROM arzbkm_detay d LEFT JOIN arzbkm a ON a.ArzBkmId = d.ArzBkmId "
                           "WHERE d.TesisId = ? AND d.KayitTipi = 0 AND d.StokId > 3");
    // Bind order must follow the placeholders: the site first, then the optional stock id appended
    // below.
    l.binds << siteId;
    if (stockId != 0) {
        l.sql += QStringLiteral(" AND d.StokId = ?");
        l.binds << stockId;
    }
    l.keyField = QStringLiteral("AbDetayId");
    l.defaultOrder = QStringLiteral("Tarih DESC");
    return l;
}

// The single placeholder takes the record id. Staff, fault and result are left joined with a test
// for an id above 0, so a record where these are still 0 is reported with empty texts instead of
// vanishing.
QString recordReportSql()
{
    return QStringLiteral(
        "SELECT a.ArzBkmId, a.FisNo, a.Tarih, a.Saat, a.TesisId, v.TesisKodu, v.ProjeKodu, v.TesisAdi, v.CariKod, v.Unvani, "
        "v.Yetkili, v.Adres, v.MahalleAdi, v.IlceAdi, v.IlAdi, v.BolgeAdi, a.Arayan, a.Telefon, ka.AdiSoyadi AS KayitAlan, "
        "k.KodAciklama AS Ariza, a.Sikayet, p.AdiSoyadi AS PersonelAdi, a.SerSaat, a.GidisSaat, a.GelisSaat, "
        "s.Sonuc, s.Durum, a.SonucAck, a.Aciklama, a.FisTeslimAlan, a.OzelAriza, a.OzelArizaUcreti, ft.TeslimTarihi "
        "FROM arzbkm a "
        "LEFT JOIN tesis_list_vw v ON v.TesisId = a.TesisId "
        "LEFT JOIN personel p ON p.PerId = a.PerId AND a.PerId > 0 "
        "LEFT JOIN personel ka ON ka.PerId = a.KayitAlanId AND a.KayitAlanId > 0 "
        "LEFT JOIN kodlar k ON k.KodId = a.ArizaId AND a.ArizaId > 0 "
        "LEFT JOIN sonuc s ON s.SonucId = a.SonucId AND a.SonucId > 0 "
        "LEFT JOIN arzbkm_form_teslim ft ON ft.ArzBkmId = a.ArzBkmId "
        "WHERE a.ArzBkmId = ?");
}

} // namespace FaultSite
