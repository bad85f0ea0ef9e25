// A customer's further numbers and the sites made from its card (CustomerStore.h).
#include "masterdata/CustomerStore.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "masterdata/SiteBarcodes.h"
#include "masterdata/SiteStore.h"

namespace CustomerStore {

namespace {

// The phones take a change of a customer's numbers as a change of the customer.
void touch(Query &q, int customerId)
{
    // Runs on the caller's Query within the caller's transaction, so the mark is committed
    // together with the change it reports.
    q.prepare(QStringLiteral("UPDATE cari SET MblUpdate = 0 WHERE CariId = ?"));
    q.addBind(customerId).exec();
}


} // namespace

// --- further phones -------------------------------------------------------------------------------

QList<Phone> phones(TDataModul &dm, int customerId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT CARITELID, ACIKLAMA, TELEFON, NOTLAR FROM cariteldiger WHERE CARIID = ? ORDER BY CARITELID"));
    q.addBind(customerId).exec();
    QList<Phone> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

// An id above 0 updates that row, any other id inserts a new one; the id of the row is returned
// either way. A blank number is refused before the transaction starts. Label and number are
// trimmed, the notes are kept as typed.
int savePhone(TDataModul &dm, int customerId, const Phone &p)
{
    if (p.phone.trimmed().isEmpty())
        throw Refusal(QStringLiteral("Telefon numarası giriniz!"));
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    int id = p.id;
    if (id > 0) {
        // With CARIID in the condition, a phone id that belongs to another customer matches no row
        // and changes nothing.
        q.prepare(QStringLiteral("UPDATE cariteldiger SET ACIKLAMA = ?, TELEFON = ?, NOTLAR = ? WHERE CARITELID = ? AND CARIID = ?"));
        q.addBind(p.label.trimmed()).addBind(p.phone.trimmed()).addBind(p.notes).addBind(id).addBind(customerId).exec();
    } else {
        q.prepare(QStringLiteral("INSERT INTO cariteldiger (CARIID, ACIKLAMA, TELEFON, NOTLAR) VALUES (?, ?, ?, ?)"));
        q.addBind(customerId).addBind(p.label.trimmed()).addBind(p.phone.trimmed()).addBind(p.notes).exec();
        // The new id has to be read before touch(), which prepares another statement on the same
        // Query.
        id = q.lastInsertId().toInt();
    }
    touch(q, customerId);
    t.commit();
    return id;
}

// The row goes only when both ids match. The customer is marked as changed even if no row was
// there to delete.
void removePhone(TDataModul &dm, int customerId, int phoneId)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM cariteldiger WHERE CARITELID = ? AND CARIID = ?"));
    q.addBind(phoneId).addBind(customerId).exec();
    touch(q, customerId);
    t.commit();
}

// --- SMS numbers ----------------------------------------------------------------------------------

QList<SmsNumber> smsNumbers(TDataModul &dm, int customerId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT SMSTelId, AdSoyad, CepTel, Aktif FROM cari_sms_diger WHERE CariId = ? ORDER BY SMSTelId"));
    q.addBind(customerId).exec();
    QList<SmsNumber> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() == 1});
    return out;
}

// Follows the same steps as savePhone(): refuse a blank number, update or insert, mark the
// customer, commit. The active flag is stored as 1 or 0, and smsNumbers() reads only 1 as active.
int saveSmsNumber(TDataModul &dm, int customerId, const SmsNumber &n)
{
    if (n.mobile.trimmed().isEmpty())
        throw Refusal(QStringLiteral("Cep telefonu giriniz!"));
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    int id = n.id;
    if (id > 0) {
        q.prepare(QStringLiteral("UPDATE cari_sms_diger SET AdSoyad = ?, CepTel = ?, Aktif = ? WHERE SMSTelId = ? AND CariId = ?"));
        q.addBind(n.name.trimmed()).addBind(n.mobile.trimmed()).addBind(n.active ? 1 : 0).addBind(id).addBind(customerId).exec();
    } else {
        q.prepare(QStringLiteral("INSERT INTO cari_sms_diger (CariId, AdSoyad, CepTel, Aktif) VALUES (?, ?, ?, ?)"));
        q.addBind(customerId).addBind(n.name.trimmed()).addBind(n.mobile.trimmed()).addBind(n.active ? 1 : 0).exec();
        // As in savePhone(), this must come before touch() reuses the Query.
        id = q.lastInsertId().toInt();
    }
    touch(q, customerId);
    t.commit();
    return id;
}

void removeSmsNumber(TDataModul &dm, int customerId, int id)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM cari_sms_diger WHERE SMSTelId = ? AND CariId = ?"));
    q.addBind(id).addBind(customerId).exec();
    touch(q, customerId);
    t.commit();
}

// --- quick sites ----------------------------------------------------------------------------------

QList<QPair<QString, QString>> quickSiteNames(const QString &code, const QString &name, int count)
{
    // For code "K10", name "Park" and count 2 the pairs are "K10-1" with "Park - A BLOK" and
    // "K10-2" with "Park - B BLOK".
    QList<QPair<QString, QString>> out;
    // The block letter is 'A' plus i - 1, so i = 26 gives Z and the cap keeps the letters from
    // running on past the alphabet. A count of 0 or less gives an empty list.
    for (int i = 1; i <= qMin(count, MaxQuickSites); ++i)
        out.append({code.trimmed() + u'-' + QString::number(i),
                    name.trimmed() + QStringLiteral(" - ") + QChar(u'A' + (i - 1)) + QStringLiteral(" BLOK")});
    return out;
}

// Checks the whole request first: a count from 1 to MaxQuickSites, at least two stops, and a
// customer that exists. Only then does it open the transaction and create the sites, whose ids
// come back in block order.
QList<int> createQuickSites(TDataModul &dm, int customerId, const QuickSites &s)
{
    if (s.count < 1)
        throw Refusal(QStringLiteral("Eklenecek Tesis Sayısı Giriniz!"));
    // Refused here because quickSiteNames() would otherwise cut the list at the cap and fewer
    // sites would be made than were asked for.
    if (s.count > MaxQuickSites)
        throw Refusal(QStringLiteral("Bir seferde en çok %1 tesis eklenebilir (A - Z blokları).").arg(MaxQuickSites));
    if (s.stops < 2)
        throw Refusal(QStringLiteral("Durak Sayısı 2 den Küçük Olamaz!"));
    const std::optional<Customer> c = load(dm, customerId);
    if (!c)
        throw Refusal(QStringLiteral("Cari bulunamadı."));
    // Each site is saved as the site window saves one, and gets its standard barcodes; all in one
    // transaction, so a failure leaves none of them.
    Sql::Transaction t(dm.connAsansor());
    QList<int> ids;
    const QList<int> kinds = SiteBarcodes::standardKinds();
    for (const auto &[code, name] : quickSiteNames(s.code, s.name, s.count)) {
        // newSite() supplies the starting values; the customer's currency and the requested fields
        // are put on top of them before writeColumns() stores the site.
        SiteStore::Site site = SiteStore::newSite(dm, customerId);
        site.insert(QStringLiteral("DovizId"), c->currencyId);
        const QList<QPair<QString, QVariant>> values{
            {QStringLiteral("TesisKodu"), code},           {QStringLiteral("TesisAdi"), name},
            {QStringLiteral("BolgeId"), s.regionId},       {QStringLiteral("TipId"), s.typeId},
            {QStringLiteral("Daire"), s.flats},            {QStringLiteral("Durak"), s.stops},
            {QStringLiteral("BakimUcret"), s.fee},         {QStringLiteral("BakimPerId"), s.maintenanceStaffId},
            {QStringLiteral("ArizaPerId"), s.faultStaffId}, {QStringLiteral("BakimAyList"), SiteStore::everyMonth()}};
        for (const auto &[column, value] : values)
            site.insert(column, value);
        // The site is written first because its barcodes are created for the id that comes back.
        const int id = SiteStore::writeColumns(dm, site);
        SiteBarcodes::createStandard(dm, id, name, kinds);
        ids << id;
    }
    t.commit();
    return ids;
}

// --- an installation firm's own sites --------------------------------------------------------------

std::optional<FirmSite> loadFirmSite(TDataModul &dm, int siteId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT TesisId, CariId, TesisAdi, YetkiliAdi, YTcKimlik, YTelefon, YCep, YFax, YEPosta, Adres, "
                             "MahalleId, IlId, IlceId, DovizId, Aciklama FROM tesis WHERE TesisId = ?"));
    q.addBind(siteId).exec();
    if (!q.next())
        return std::nullopt;
    FirmSite s;
    // The values are read by position, so the indexes 0 to 14 have to move with the column order
    // in the SELECT. A null column arrives as 0 or as empty text.
    s.id = q.value(0).toInt();
    s.customerId = q.value(1).toInt();
    s.name = q.value(2).toString();
    s.contact = q.value(3).toString();
    s.nationalId = q.value(4).toString();
    s.phone = q.value(5).toString();
    s.mobile = q.value(6).toString();
    s.fax = q.value(7).toString();
    s.email = q.value(8).toString();
    s.address = q.value(9).toString();
    s.quarterId = q.value(10).toInt();
    s.provinceId = q.value(11).toInt();
    s.districtId = q.value(12).toInt();
    s.currencyId = q.value(13).toInt();
    s.notes = q.value(14).toString();
    return s;
}

// Updates the site when its id is above 0 and inserts it otherwise, and returns the id. A blank
// name is refused before any query.
int saveFirmSite(TDataModul &dm, const FirmSite &s)
{
    if (s.name.trimmed().isEmpty())
        throw Refusal(QStringLiteral("Tesis Adı Giriniz!"));
    Query q = dm.newCompanyQuery();
    // This one list feeds both statements, so its fourteen values must keep the order of the
    // UPDATE's SET list and of the INSERT's columns. The province comes before the district in all
    // three.
    const QVariantList values = {s.customerId, s.name.trimmed(), s.contact.trimmed(), s.nationalId.trimmed(),
                                 s.phone.trimmed(), s.mobile.trimmed(), s.fax.trimmed(), s.email.trimmed(), s.address,
                                 s.quarterId, s.provinceId, s.districtId, s.currencyId, s.notes};
    if (s.id > 0) {
        q.prepare(QStringLiteral("UPDATE tesis SET CariId = ?, TesisAdi = ?, YetkiliAdi = ?, YTcKimlik = ?, YTelefon = ?, "
                                 "YCep = ?, YFax = ?, YEPosta = ?, Adres = ?, MahalleId = ?, IlId = ?, IlceId = ?, "
                                 "DovizId = ?, Aciklama = ? WHERE TesisId = ?"));
        for (const QVariant &v : values)
            q.addBind(v);
        // The id is the fifteenth bind and fills the ? of the WHERE clause, after the fourteen
        // values.
        q.addBind(s.id).exec();
        return s.id;
    }
    q.prepare(QStringLiteral("INSERT INTO tesis (CariId, TesisAdi, YetkiliAdi, YTcKimlik, YTelefon, YCep, YFax, YEPosta, "
                             "Adres, MahalleId, IlId, IlceId, DovizId, Aciklama) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &v : values)
        q.addBind(v);
    q.exec();
    return q.lastInsertId().toInt();
}

int siteCount(TDataModul &dm, int customerId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM tesis WHERE CariId = ?"));
    q.addBind(customerId).exec();
    return q.scalar().toInt();
}

// Copies the firm's own title, contact and address into a site in memory; nothing is stored until
// saveFirmSite() gets the result.
FirmSite siteFromFirm(const Customer &firm)
{
    FirmSite s;
    s.customerId = firm.id;
    s.name = firm.title;
    s.contact = firm.contact;
    s.nationalId = firm.nationalId;
    s.phone = firm.phone;
    s.mobile = firm.mobile;
    s.fax = firm.fax;
    s.email = firm.email;
    s.address = firm.address;
    s.quarterId = firm.quarterId;
    s.provinceId = firm.provinceId;
    s.districtId = firm.districtId;
    // The firm's currency is not taken over: the site starts with id 1, the base currency.
    s.currencyId = 1;
    return s;
}

} // namespace CustomerStore
