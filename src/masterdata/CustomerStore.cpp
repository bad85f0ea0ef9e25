/*
 * Loads, saves, checks and deletes the customer cards of the cari table, and deletes single sites.
 * Cards are read by column name, while save() hands its values by position to the database
 * function cari_iu. Both deletions first lock the row, then count the records that hold it, and
 * refuse with the list of uses before anything is removed. The rest compares balances with the
 * risk limits, changes chosen fields on many cards at once, and chooses the number for an
 * e-invoice query and marks the registered customers.
 */
#include "masterdata/CustomerStore.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/IdentityNumbers.h"
#include "frame/Money.h"
#include "frame/Numbering.h"
#include "masterdata/References.h"

namespace CustomerStore {

namespace {

// The columns of cari in the order of cari_iu's parameters after the id.
const char *const CardColumns =
    "CariTip, CariKod, Unvani, Adres, CaddeId, MahalleId, IlceId, IlId, UlkeId, PostaKodu, VDaire, VNo, "
    "YTcKimlik, Yetkili, YUnvan, YDepartman, YEPosta, YTelefon, YFaks, YCep, DovizId, FiyatTipi, Notlar, "
    "Tevkifat, OranPay, OranPayda, TevMinimum, TevTutar, RiskLimit1, RiskLimit2, MobilFatura, SorumluPerId, "
    "FaturaAyList, isEFaturaUser, IBAN, MERSIS";

// Records that keep a customer (directly) or its sites: while any exists the customer stays.
struct Holder
{
    const char *table;
    const char *column;   // CariId, or TesisId for records of the customer's sites
    // True when the record names a site, so that the customer is reached through tesis.
    bool bySite;
    // The text for this use in the refusal; entries with the same text are added up by addCount().
    const char *where;
};

// dp_dhareket and dp_shareket stand here twice, once by customer and once by site, so a record
// that names only a site holds its customer too. remove() checks all entries, removeSite() only
// those by site. A table that refers to customers or sites but is not listed here does not stop a
// deletion.
const Holder Holders[] = {
    {"ch_carihareket", "CariId", false, "cari harekette"},
    {"ch_fatura", "CariId", false, "faturada"},
    {"ch_faturadetay", "TesisId", true, "faturada"},
    {"arzbkm", "TesisId", true, "arıza-bakım kaydında"},
    {"arzbkm_detay", "TesisId", true, "arıza-bakım kaydında"},
    {"bakimkriter_kontrol", "TesisId", true, "bakım kontrol kaydında"},
    {"ikazemir", "TesisId", true, "iş emrinde"},
    {"tesis_kontrol", "TesisId", true, "muayene raporunda"},
    {"dp_dhareket", "CariId", false, "irsaliyede"},
    {"dp_dhareket", "TesisId", true, "irsaliyede"},
    {"dp_shareket", "CariId", false, "stok hareketinde"},
    {"dp_shareket", "TesisId", true, "stok hareketinde"},
    {"cari_sozlesme_bakim", "CariId", false, "bakım teklifinde"},
    {"per_evraktakip", "CariId", false, "evrak takibinde"},
    {"ch_carihareket_netsis", "CariId", false, "aktarılan bakiyede"},
};

// A site's own rows, deleted with it.
const char *const SiteRows[] = {
    "tesis_bakimucret", "tesis_barkod", "tesis_ozellik_detay", "tesis_sira", "tesis_bakimay",
    "ikazemir_fistakip", "cari_sozlesme_bakim_tesis_list", "arzbkm_islemsure", "arzbkm_form_teslim",
};

// Columns are found by name, so their order in CardColumns does not matter here, but each name
// read must be among the selected ones. A null column becomes 0, false or empty text.
Customer fromRecord(Query &q)
{
    Customer c;
    c.id = q.value(QStringLiteral("CariId")).toInt();
    c.kind = q.value(QStringLiteral("CariTip")).toInt();
    c.code = q.value(QStringLiteral("CariKod")).toString();
    c.title = q.value(QStringLiteral("Unvani")).toString();
    c.address = q.value(QStringLiteral("Adres")).toString();
    c.streetId = q.value(QStringLiteral("CaddeId")).toInt();
    c.quarterId = q.value(QStringLiteral("MahalleId")).toInt();
    c.districtId = q.value(QStringLiteral("IlceId")).toInt();
    c.provinceId = q.value(QStringLiteral("IlId")).toInt();
    c.countryId = q.value(QStringLiteral("UlkeId")).toInt();
    c.postCode = q.value(QStringLiteral("PostaKodu")).toString();
    c.taxOffice = q.value(QStringLiteral("VDaire")).toString();
    c.taxNumber = q.value(QStringLiteral("VNo")).toString();
    c.nationalId = q.value(QStringLiteral("YTcKimlik")).toString();
    c.contact = q.value(QStringLiteral("Yetkili")).toString();
    c.contactTitle = q.value(QStringLiteral("YUnvan")).toString();
    c.department = q.value(QStringLiteral("YDepartman")).toString();
    c.email = q.value(QStringLiteral("YEPosta")).toString();
    c.phone = q.value(QStringLiteral("YTelefon")).toString();
    c.fax = q.value(QStringLiteral("YFaks")).toString();
    c.mobile = q.value(QStringLiteral("YCep")).toString();
    c.currencyId = q.value(QStringLiteral("DovizId")).toInt();
    c.priceLevel = q.value(QStringLiteral("FiyatTipi")).toInt();
    c.notes = q.value(QStringLiteral("Notlar")).toString();
    c.withholding = q.value(QStringLiteral("Tevkifat")).toInt() == 1;
    c.ratioNumerator = q.value(QStringLiteral("OranPay")).toInt();
    c.ratioDenominator = q.value(QStringLiteral("OranPayda")).toInt();
    c.withholdingAboveAmount = q.value(QStringLiteral("TevMinimum")).toInt() == 1;
    c.withholdingAmount = q.value(QStringLiteral("TevTutar")).toDouble();
    c.riskLimit1 = q.value(QStringLiteral("RiskLimit1")).toDouble();
    c.riskLimit2 = q.value(QStringLiteral("RiskLimit2")).toDouble();
    // The column works in reverse to its name: 1 means that no mobile invoice is made.
    c.noMobileInvoice = q.value(QStringLiteral("MobilFatura")).toInt() == 1;
    c.responsibleStaffId = q.value(QStringLiteral("SorumluPerId")).toInt();
    c.invoiceMonths = q.value(QStringLiteral("FaturaAyList")).toString();
    c.eInvoiceUser = q.value(QStringLiteral("isEFaturaUser")).toInt() == 1;
    c.iban = q.value(QStringLiteral("IBAN")).toString();
    c.mersis = q.value(QStringLiteral("MERSIS")).toString();
    return c;
}

// withholdingProblem() and bulkUpdate() share this text, so a single card and a bulk change are
// refused in the same words.
QString ratioText()
{
    return QStringLiteral("Tevkifat oranı geçersiz: pay ve payda 1 ile 100 arasında olmalı, pay paydadan büyük "
                          "olmamalıdır (örneğin 9/10).");
}

// Adds n records of a kind, merged with a kind already counted.
void addCount(QList<QPair<QString, int>> &counts, const char *where, int n)
{
    // Leaving out zeros lets callers take an empty list as "not in use".
    if (n == 0)
        return;
    const QString kind = QString::fromUtf8(where);
    // ch_fatura and ch_faturadetay both carry "faturada", so 2 records in one and 3 in the other
    // become a single entry of 5.
    auto same = std::find_if(counts.begin(), counts.end(), [&kind](const auto &u) { return u.first == kind; });
    if (same != counts.end())
        same->second += n;
    else
        counts.append({kind, n});
}

// 9/10 and 1/1 pass; 0/10, 11/10 and 50/101 do not. bulkUpdate() has the same test written in SQL,
// which must follow any change made here.
bool validRatio(int numerator, int denominator)
{
    return numerator >= 1 && denominator >= 1 && numerator <= denominator && denominator <= 100;
}

} // namespace

QString kindName(int kind)
{
    switch (kind) {
    case Maintenance: return QStringLiteral("Bakım");
    case Installer: return QStringLiteral("Montaj&Revizyon");
    case Supplier: return QStringLiteral("Tedarikçi");
    case PhoneBook: return QStringLiteral("Telefon Rehberi");
    case Prospect: return QStringLiteral("Teklif");
    default: return QString();
    }
}

// Only three kinds are mapped to a numbering. The others, PhoneBook and Prospect among them, give
// -1, which a caller has to test for before using the result.
int numberingKind(int kind)
{
    switch (kind) {
    case Maintenance: return Numbering::Customer;
    case Supplier: return Numbering::Supplier;
    case Installer: return Numbering::Installer;
    default: return -1;
    }
}

// Gives the card, or nullopt when no row has the id.
std::optional<Customer> load(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT CariId, %1 FROM cari WHERE CariId = ?").arg(QLatin1String(CardColumns)));
    q.addBind(id).exec();
    if (!q.next())
        return std::nullopt;
    return fromRecord(q);
}

// The ratio matters only while withholding is on. A card with it off may hold 0/0, which is also
// what save() stores in that case.
std::optional<QString> withholdingProblem(const Customer &c)
{
    if (c.withholding && !validRatio(c.ratioNumerator, c.ratioDenominator))
        return ratioText();
    return std::nullopt;
}

// Refuses an invalid withholding ratio before touching the database, then passes the card to
// cari_iu and returns the id the function gives back.
int save(TDataModul &dm, const Customer &c)
{
    if (const auto problem = withholdingProblem(c))
        throw Refusal(*problem);
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT cari_iu(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?) AS tmpId"));
    // The binds go by position, one for each of the 35 marks, so their order is that of the
    // function's parameters. With withholding off, the ratio and the minimum are written as 0
    // whatever the card holds: 9/10 is stored as 0/0. The amount is kept only when
    // withholdingAboveAmount is on as well.
    q.addBind(c.id).addBind(c.kind).addBind(c.code.trimmed()).addBind(c.title.trimmed()).addBind(c.address)
        .addBind(c.streetId).addBind(c.quarterId).addBind(c.districtId).addBind(c.provinceId).addBind(c.countryId)
        .addBind(c.postCode.trimmed()).addBind(c.taxOffice.trimmed()).addBind(c.taxNumber.trimmed())
        .addBind(c.nationalId.trimmed()).addBind(c.contact.trimmed()).addBind(c.contactTitle.trimmed())
        .addBind(c.department.trimmed()).addBind(c.email.trimmed()).addBind(c.phone.trimmed()).addBind(c.fax.trimmed())
        .addBind(c.mobile.trimmed()).addBind(c.currencyId).addBind(c.priceLevel).addBind(c.notes)
        .addBind(c.withholding ? 1 : 0).addBind(c.withholding ? c.ratioNumerator : 0)
        .addBind(c.withholding ? c.ratioDenominator : 0).addBind(c.withholding && c.withholdingAboveAmount ? 1 : 0)
        .addBind(c.withholding && c.withholdingAboveAmount ? c.withholdingAmount : 0.0).addBind(c.riskLimit1)
        .addBind(c.riskLimit2).addBind(c.noMobileInvoice ? 1 : 0).addBind(c.responsibleStaffId)
        .addBind(c.invoiceMonths).addBind(c.eInvoiceUser ? 1 : 0).exec();
    return q.scalar().toInt();
}

// Other unique keys raise the same kind of error, so the index name is looked for in the server's
// message. If the index is renamed, this text has to be changed with it.
bool isCodeTaken(const DbError &error)
{
    return error.duplicateKey() && error.message().contains(QLatin1String("uq_cari_CariTip_CariKod"));
}

void setNumbers(Customer &c, const QString &taxNumber, const QString &nationalId)
{
    // The comparison needs the old numbers, so it has to come before they are overwritten. A
    // change in either number clears the e-invoice mark, because registration is looked up by
    // these numbers; differences that plain() removes do not count as a change.
    if (IdentityNumbers::plain(taxNumber) != IdentityNumbers::plain(c.taxNumber)
        || IdentityNumbers::plain(nationalId) != IdentityNumbers::plain(c.nationalId))
        c.eInvoiceUser = false;
    c.taxNumber = taxNumber;
    c.nationalId = nationalId;
}

// Writes the notes alone, so the other fields of the card are not overwritten with values read
// earlier.
void saveNotes(TDataModul &dm, int id, const QString &notes)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("UPDATE cari SET Notlar = ?, MblUpdate = 0 WHERE CariId = ?"));
    q.addBind(notes).addBind(id).exec();
}

// --- deleting -------------------------------------------------------------------------------------

QList<QPair<QString, int>> uses(TDataModul &dm, int id)
{
    // The result has one entry for each kind of use and is empty when nothing holds the customer.
    // The caller should have a transaction open, as remove() does: without one, MySQL drops the
    // shared locks at the end of each statement and the counts may be outdated at once.
    QList<QPair<QString, int>> counts;
    Query q = dm.newCompanyQuery();
    for (const Holder &h : Holders) {
        const QString table = Sql::ident(QLatin1String(h.table));
        const QString column = Sql::ident(QLatin1String(h.column));
        // Locking reads: no record can take the customer or its sites until the caller's transaction ends.
        if (h.bySite)
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 x JOIN tesis t ON t.TesisId = x.%2 WHERE t.CariId = ? "
                                     "LOCK IN SHARE MODE").arg(table, column));
        else
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? LOCK IN SHARE MODE").arg(table, column));
        q.addBind(id).exec();
        addCount(counts, h.where, q.scalar().toInt());
    }
    return counts;
}

void remove(TDataModul &dm, int id)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    // The lock makes two deletions of the same customer run one after the other; the second then
    // finds no row and returns with nothing to do.
    q.prepare(QStringLiteral("SELECT CariId FROM cari WHERE CariId = ? FOR UPDATE"));
    q.addBind(id).exec();
    if (!q.next())
        return;
    const auto counts = uses(dm, id);
    // Thrown before the first DELETE, so a refused customer keeps all its rows.
    if (!counts.isEmpty())
        throw Refusal(References::inUseText(QStringLiteral("Bu cari"), counts));
    // These rows are found through the customer's sites, so they must go while tesis still has
    // them. Once the sites are deleted the join matches nothing, and the rows would stay behind.
    for (const char *table : SiteRows) {
        q.prepare(QStringLiteral("DELETE x FROM %1 x JOIN tesis t ON t.TesisId = x.TesisId WHERE t.CariId = ?")
                      .arg(Sql::ident(QLatin1String(table))));
        q.addBind(id).exec();
    }
    // Files that belong to a site are reached through tesis as well, so this also has to come
    // before the sites go. Files stored under the customer's own id follow in the list below.
    q.prepare(QStringLiteral("DELETE d FROM cari_dosya d JOIN tesis t ON t.TesisId = d.TesisId WHERE t.CariId = ?"));
    q.addBind(id).exec();
    // The order is kept by the loop: the sites first, now that their own rows are gone, and the
    // customer's card last.
    const char *const own[][2] = {
        {"tesis", "CariId"}, {"cariteldiger", "CARIID"}, {"cari_sms_diger", "CariId"}, {"cari_dosya", "CariId"},
        {"cari_tesis_sayisi", "CariId"}, {"cari", "CariId"},
    };
    for (const auto &row : own) {
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Sql::ident(QLatin1String(row[0])), Sql::ident(QLatin1String(row[1]))));
        q.addBind(id).exec();
    }
    t.commit();
}

// Takes the same steps as remove() for a single site: lock it, count its uses, refuse or delete
// its own rows, and delete the site last. A site already gone is left at that.
void removeSite(TDataModul &dm, int siteId)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT TesisId FROM tesis WHERE TesisId = ? FOR UPDATE"));
    q.addBind(siteId).exec();
    if (!q.next())
        return;
    QList<QPair<QString, int>> counts;
    for (const Holder &h : Holders) {
        // Entries by CariId concern the customer as a whole and say nothing about this one site.
        if (!h.bySite)
            continue;
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? LOCK IN SHARE MODE")
                      .arg(Sql::ident(QLatin1String(h.table)), Sql::ident(QLatin1String(h.column))));
        q.addBind(siteId).exec();
        addCount(counts, h.where, q.scalar().toInt());
    }
    if (!counts.isEmpty())
        throw Refusal(References::inUseText(QStringLiteral("Bu tesis"), counts));
    for (const char *table : SiteRows) {
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE TesisId = ?").arg(Sql::ident(QLatin1String(table))));
        q.addBind(siteId).exec();
    }
    q.prepare(QStringLiteral("DELETE FROM cari_dosya WHERE TesisId = ?"));
    q.addBind(siteId).exec();
    q.prepare(QStringLiteral("DELETE FROM tesis WHERE TesisId = ?"));
    q.addBind(siteId).exec();
    t.commit();
}

// --- risk -----------------------------------------------------------------------------------------

std::optional<Risk> risk(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT RiskLimit1, RiskLimit2, Bakiye1, Bakiye2 FROM cari_bakiyeler WHERE CariId = ?"));
    q.addBind(id).exec();
    // Without a row in cari_bakiyeler there is nothing to judge, which the caller sees as nullopt
    // and not as zero balances.
    if (!q.next())
        return std::nullopt;
    Risk r;
    r.limit1 = q.value(0).toDouble();
    r.limit2 = q.value(1).toDouble();
    r.invoiced = q.value(2).toDouble();
    r.uninvoiced = q.value(3).toDouble();
    return r;
}

// Compares the sum of both balances with each limit and returns an empty string when none is
// exceeded. With 600 invoiced, 450 not invoiced and limits of 1000 and 2000, the total of 1050
// gives a line for limit 1 only, followed by the total.
QString riskMessage(const Risk &r)
{
    const double total = Money::round(r.invoiced + r.uninvoiced);
    const QString format = QStringLiteral("#,##0.00");
    QString lines;
    // A limit of 0 or less is not checked. Reaching the limit exactly is not an excess, and
    // neither is a difference that sameKurus() takes as equal.
    if (r.limit1 > 0 && total > Money::round(r.limit1) && !Money::sameKurus(total, r.limit1))
        lines += QStringLiteral("RiskLimit 1 : ") + Money::format(r.limit1, format) + QStringLiteral("  Aşılmış \n");
    if (r.limit2 > 0 && total > Money::round(r.limit2) && !Money::sameKurus(total, r.limit2))
        lines += QStringLiteral("RiskLimit 2 : ") + Money::format(r.limit2, format) + QStringLiteral("  Aşılmış \n");
    if (lines.isEmpty())
        return QString();
    return lines + QStringLiteral("Faturalandırılmış ve Faturalandırılmamış \nToplam Bakiye : ") + Money::format(total, format);
}

// --- bulk update ----------------------------------------------------------------------------------

QStringList fieldNames(const BulkChange &c)
{
    // What counts is whether a field is set, not its value, so a limit of 0 or a withholding of
    // false is listed too. bulkUpdate() takes an empty list as nothing to change, so a new field
    // has to be entered here as well as there; otherwise it would be ignored when it is the only
    // one chosen.
    QStringList names;
    const std::pair<bool, const char *> fields[] = {
        {c.streetId.has_value(), "Cadde"},
        {c.quarterId.has_value(), "Mahalle"},
        {c.districtId.has_value(), "İlçe"},
        {c.provinceId.has_value(), "İl"},
        {c.countryId.has_value(), "Ülke"},
        {c.riskLimit1.has_value(), "Risk Limit 1"},
        {c.riskLimit2.has_value(), "Risk Limit 2"},
        {c.responsibleStaffId.has_value(), "Sorumlu Personel"},
        {c.currencyId.has_value(), "Döviz Tipi"},
        {c.priceLevel.has_value(), "Fiyat Tipi"},
        {c.withholding.has_value(), "Tevkifat"},
        {c.ratio.has_value(), "Tevkifat Oranı"},
        {c.withholdingAboveAmount.has_value(), "Tevkifat Minimum Rakam Uygula"},
        {c.withholdingAmount.has_value(), "Tevkifat Minimum Tutar"},
        {c.noMobileInvoice.has_value(), "Mobil Fatura Kesilmesin"},
    };
    for (const auto &[ticked, name] : fields) {
        if (ticked)
            names << QString::fromUtf8(name);
    }
    return names;
}

// Writes the fields that are set to all the given cards with one UPDATE and returns the number of
// affected rows.
int bulkUpdate(TDataModul &dm, const QList<int> &ids, const BulkChange &c)
{
    // Both tests are needed: without ids the statement would end in IN (), and without fields it
    // would still reset MblUpdate on every card.
    if (ids.isEmpty() || fieldNames(c).isEmpty())
        return 0;
    if (c.ratio && !validRatio(c.ratio->first, c.ratio->second))
        throw Refusal(ratioText());
    QStringList sets;
    QVariantList binds;
    // Adds a column and its value in one step, which keeps the marks in the SET list and the binds
    // in the same order. Column names go in as text and therefore come only from the literals
    // below.
    auto set = [&](const char *column, const QVariant &value) {
        sets << QString::fromLatin1(column) + QStringLiteral(" = ?");
        binds << value;
    };
    if (c.streetId) set("CaddeId", *c.streetId);
    if (c.quarterId) set("MahalleId", *c.quarterId);
    if (c.districtId) set("IlceId", *c.districtId);
    if (c.provinceId) set("IlId", *c.provinceId);
    if (c.countryId) set("UlkeId", *c.countryId);
    if (c.riskLimit1) set("RiskLimit1", *c.riskLimit1);
    if (c.riskLimit2) set("RiskLimit2", *c.riskLimit2);
    if (c.responsibleStaffId) set("SorumluPerId", *c.responsibleStaffId);
    if (c.currencyId) set("DovizId", *c.currencyId);
    if (c.priceLevel) set("FiyatTipi", *c.priceLevel);
    if (c.withholding) set("Tevkifat", *c.withholding ? 1 : 0);
    // The ratio is one choice but two columns: 9/10 writes 9 to OranPay and 10 to OranPayda.
    if (c.ratio) {
        set("OranPay", c.ratio->first);
        set("OranPayda", c.ratio->second);
    }
    if (c.withholdingAboveAmount) set("TevMinimum", *c.withholdingAboveAmount ? 1 : 0);
    if (c.withholdingAmount) set("TevTutar", *c.withholdingAmount);
    if (c.noMobileInvoice) set("MobilFatura", *c.noMobileInvoice ? 1 : 0);
    // Written as a literal, so it adds no bind and does not shift the ids that follow.
    sets << QStringLiteral("MblUpdate = 0");

    QStringList marks;
    // The ids go behind the field values because WHERE comes after SET. Two columns and three ids
    // make five binds, the ids being the last three.
    for (int id : ids) {
        marks << QStringLiteral("?");
        binds << id;
    }
    QString sql = QStringLiteral("UPDATE cari SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE CariId IN (")
                  + marks.join(u',') + u')';
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    // Comparing the optional with true holds only when the field is set and its value is true;
    // unset and false both skip the check. A ratio given along with it was already checked above
    // and replaces the cards' own.
    if (c.withholding == true && !c.ratio) {
        // Withholding turned on keeps each card's own ratio, which must then be a valid one.
        QString check = QStringLiteral("SELECT COUNT(*) FROM cari WHERE CariId IN (") + marks.join(u',')
                        + QStringLiteral(") AND NOT (OranPay >= 1 AND OranPayda >= 1 AND OranPay <= OranPayda AND OranPayda <= 100)");
        q.prepare(check);
        for (int id : ids)
            q.addBind(id);
        q.exec();
        // One card without a valid ratio refuses the whole selection, and the UPDATE is not run
        // for any of them.
        if (q.scalar().toInt() > 0)
            throw Refusal(QStringLiteral("Seçilen carilerin bazılarında tevkifat oranı yok. Tevkifat için "
                                         "\"Tevkifat Oranı\" alanını da seçiniz."));
    }
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBind(b);
    q.exec();
    const int changed = q.numRowsAffected();
    t.commit();
    return changed;
}

// --- e-invoice registration ----------------------------------------------------------------------

std::optional<QString> bulkQueryNumber(const QString &taxNumber, const QString &nationalId)
{
    // The tax number goes first if it has at least 9 characters after plain(); otherwise the
    // identity number is taken if it has at least 11. A tax number of 8 characters with an
    // identity number of 11 gives the latter, and with one of 10 it gives nullopt.
    const QString tax = IdentityNumbers::plain(taxNumber);
    if (tax.size() >= 9)
        return tax;
    const QString id = IdentityNumbers::plain(nationalId);
    if (id.size() > 10)
        return id;
    return std::nullopt;
}

// Uses the same length limits as bulkQueryNumber(), but tells the caller what to do with the
// number: a tax number can be sent, an identity number comes back as AskIdentity, and with neither
// long enough the query is refused with an empty number.
SingleQuery singleQuery(const QString &taxNumber, const QString &nationalId)
{
    const QString tax = IdentityNumbers::plain(taxNumber);
    if (tax.size() >= 9)
        return {SingleQuery::Send, tax};
    const QString id = IdentityNumbers::plain(nationalId);
    if (id.size() <= 10)
        return {SingleQuery::Refuse, QString()};
    return {SingleQuery::AskIdentity, id};
}

// A failed reply and a good reply with blank text both give false, so a caller who must tell them
// apart has to look at reply.ok() itself.
bool isRegistered(const WebGateway::Reply &reply)
{
    return reply.ok() && !reply.text.trimmed().isEmpty();
}

// Only sets the mark: cards that are not in the list keep the value they have. An empty list
// returns early because it would give IN ().
int markEInvoiceUsers(TDataModul &dm, const QList<int> &ids)
{
    if (ids.isEmpty())
        return 0;
    QStringList marks;
    for (qsizetype i = 0; i < ids.size(); ++i)
        marks << QStringLiteral("?");
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("UPDATE cari SET isEFaturaUser = 1, MblUpdate = 0 WHERE CariId IN (") + marks.join(u',') + u')');
    for (int id : ids)
        q.addBind(id);
    q.exec();
    return q.numRowsAffected();
}

} // namespace CustomerStore
