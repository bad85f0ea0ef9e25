/*
 * Covers a site's maintenance from the due list to the printed report. refusal names the first
 * rule a record breaks; save does not call it, so it has to be asked beforehand. save writes the
 * record and its form delivery in one transaction, and only after the commit advances the voucher
 * number and reports whether the fee line is missing, which addFee can then add. prepareReport
 * fills the work table that the TesisBakim statement from reportQueries joins, so it must run
 * before that statement is executed.
 */
#include "service/Maintenance.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/ListConditions.h"
#include "frame/Money.h"
#include "frame/Numbering.h"
#include "frame/Settings.h"
#include "frame/TextHelpers.h"
#include "service/FaultSite.h"
#include "service/ServiceRecords.h"

namespace Maintenance {

namespace {

using ServiceRecords::run;

// An invalid date gives a null string instead of formatted text.
QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Missing, unreadable and placeholder moments all come back as an invalid QDateTime, so callers
// need to test only isValid().
QDateTime storedTime(const QVariant &v)
{
    if (ServiceRecords::missingTime(v))
        return {};
    // Nineteen characters are exactly the length of the format. Cutting there drops fractions of a
    // second, which would otherwise make the parsing fail.
    const QDateTime t = QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // the old program stored an empty moment as 30.12.1899
    return t.date() == QDate(1899, 12, 30) ? QDateTime() : t;
}

QString monthColumns()
{
    QStringList columns;
    // Both %1 in the text take the same month number. A site without a row in tesis_bakimay gets 0
    // in all twelve columns, which monthColour shows as due.
    for (int m = 1; m <= 12; ++m)
        columns << QStringLiteral("IFNULL(m.BakimAy%1, 0) AS BakimAy%1").arg(m);
    return columns.join(QStringLiteral(", "));
}

} // namespace

// --- the due list -----------------------------------------------------------------------------------

ListQuery siteListSource(const ListFilter &f)
{
    ListConditions w;
    w.add(QStringLiteral("v.CariTip = 1"));
    // Sites whose SFesih lies before today are left out; those ending today or without a date stay
    // in the list.
    w.add(QStringLiteral("(v.SFesih >= ? OR v.SFesih IS NULL)"), {Sql::date(f.today)});
    w.contains(QStringLiteral("v.TesisAdi"), f.siteName);
    w.contains(QStringLiteral("v.CariKod"), f.customerCode);
    w.contains(QStringLiteral("v.Unvani"), f.customerTitle);
    // The number belongs to a record, not to the site, so the site is found through its records.
    // The match is exact after trimming, unlike the text filters above.
    if (!f.number.trimmed().isEmpty())
        w.add(QStringLiteral("v.TesisId IN (SELECT n.TesisId FROM arzbkm n WHERE n.KayitTipi = 1 AND n.FisNo = ?)"),
              {f.number.trimmed()});
    // A month outside 1 to 12 means no month filter. Otherwise the list keeps the sites that have
    // no maintenance record for that month yet.
    if (f.month >= 1 && f.month <= 12)
        w.add(QStringLiteral("NOT EXISTS (SELECT 1 FROM arzbkm r WHERE r.TesisId = v.TesisId AND r.KayitTipi = 1 AND r.BakimAy = ?)"),
              {f.month});
    // The delivered forms: one look-up in the index on (TesisId, BakimAy) per site.
    const QString sql =
        QStringLiteral("SELECT v.TesisId, v.CariId, v.CariKod, v.Unvani, v.TesisKodu, v.ProjeKodu, v.TesisAdi, %1, "
                       "v.SBitis, v.Adres, v.MahalleAdi, v.IlceAdi, v.IlAdi, "
                       "IF(v.SBitis > '1900-01-01', DATEDIFF(v.SBitis, ?), NULL) AS KalanGun, "
                       "(SELECT CONCAT(',', GROUP_CONCAT(DISTINCT ft.BakimAy ORDER BY ft.BakimAy), ',') FROM arzbkm_form_teslim ft "
                       "WHERE ft.TesisId = v.TesisId AND ft.BakimAy <> 0) AS formlar, "
                       "IFNULL(v.DurumServisDisi, 0) AS DurumServisDisi, IF(v.DurumServisDisi = 3, %2, 0) AS Renk "
                       "FROM tesis_list_vw v LEFT JOIN tesis_bakimay m ON m.TesisId = v.TesisId")
            .arg(monthColumns())
            .arg(OutOfServiceColour);
    // In this statement formlar has a comma at both ends, such as ",1,5,12,", so that a search for
    // ",1," cannot hit month 12.
    ListQuery q = w.query(sql, SiteKeyField, QStringLiteral("CariKod, TesisKodu"));
    // The placeholder of KalanGun stands in the column list, before those of the conditions, so
    // its value has to come first.
    q.binds.prepend(Sql::date(f.today));
    return q;
}

// Out of service outranks the state of the month. Otherwise 1 is done, 0 is due and every other
// value is not due; the delivered form changes the colour of a done month only.
int monthColour(int value, bool formDelivered, bool outOfService)
{
    if (outOfService)
        return OutOfServiceColour;
    if (value == 1)
        return formDelivered ? DoneWithFormColour : DoneColour;
    if (value == 0)
        return DueColour;
    return NotDueColour;
}

// The result 0 means no colour of its own. KalanGun is NULL when the site has no real end date,
// and such a site stays uncoloured.
int remainingDaysColour(const QVariant &remainingDays)
{
    if (remainingDays.isNull() || !remainingDays.isValid())
        return 0;
    const int days = remainingDays.toInt();
    // Days already past count as ending soon, down to -9999. So -3 and 15 get EndingSoonColour, 16
    // and 30 get EndingColour, and 31 or -10000 get 0.
    if (days >= -9999 && days <= 15)
        return EndingSoonColour;
    if (days >= 16 && days <= 30)
        return EndingColour;
    return 0;
}

ListQuery recordsSource(int siteId)
{
    ListQuery q;
    // IslemTip comes from the entries of the record's own technician: the highest value, and among
    // equal ones the latest start. It is -1 when there is no entry or no technician.
    q.sql = QStringLiteral(
        "SELECT a.ArzBkmId, a.TesisId, a.BakimAy, "
        "IFNULL((SELECT e.IslemTip FROM arzbkm_islemsure e WHERE e.ArzBkmId = a.ArzBkmId AND e.PerId = a.PerId AND a.PerId <> 0 "
        "ORDER BY e.IslemTip DESC, e.BaslatSure DESC LIMIT 1), -1) AS IslemTip, "
        "arzbkm_ay_adi(a.BakimAy) AS BakimAyAck, a.FisNo, a.Tarih, "
        "CONCAT(IFNULL(c.CariKod, ''), ' - ', IFNULL(t.TesisAdi, '')) AS TesisAck, p.AdiSoyadi AS PersonelAdi, "
        "a.GidisSaat, a.GelisSaat, a.Aciklama, a.SonucAck "
        "FROM arzbkm a LEFT JOIN tesis t ON t.TesisId = a.TesisId LEFT JOIN cari c ON c.CariId = t.CariId "
        "LEFT JOIN personel p ON p.PerId = a.PerId AND a.PerId > 0 "
        "WHERE a.TesisId = ? AND a.KayitTipi = 1");
    q.binds = {siteId};
    q.keyField = KeyField;
    q.defaultOrder = QStringLiteral("BakimAy");
    return q;
}

int recordByNumber(TDataModul &dm, int siteId, const QString &number)
{
    // A blank number returns 0, the value for no record, without asking the database.
    if (number.trimmed().isEmpty())
        return 0;
    return run(dm, QStringLiteral("SELECT ArzBkmId FROM arzbkm WHERE TesisId = ? AND KayitTipi = 1 AND FisNo = ? LIMIT 1"),
               {siteId, number.trimmed()})
        .scalar()
        .toInt();
}

// --- the maintenance window -----------------------------------------------------------------------

std::optional<Site> loadSite(TDataModul &dm, int siteId)
{
    // The address and its place names come from the customer's row, not from the site. The left
    // joins keep the site when a code, region or currency is missing.
    Query q = run(dm,
                  QStringLiteral("SELECT v.TesisId, v.CariId, v.TesisKodu, v.TesisAdi, v.CariKod, v.Unvani, v.Yetkili, c.Adres, "
                                 "km.KodAciklama AS MahalleAdi, ki.KodAciklama AS IlceAdi, kl.KodAciklama AS IlAdi, "
                                 "v.BakimPerId, IFNULL(b.BakimPerId, 0) AS BolgeBakimPerId, v.DovizId, d.DovizTipi "
                                 "FROM tesis_list_vw v LEFT JOIN cari c ON c.CariId = v.CariId "
                                 "LEFT JOIN kodlar km ON km.KodId = c.MahalleId AND c.MahalleId > 0 "
                                 "LEFT JOIN kodlar ki ON ki.KodId = c.IlceId AND c.IlceId > 0 "
                                 "LEFT JOIN kodlar kl ON kl.KodId = c.IlId AND c.IlId > 0 "
                                 "LEFT JOIN bolge b ON b.BolgeId = v.BolgeId "
                                 "LEFT JOIN doviz d ON d.DovizId = v.DovizId AND v.DovizId > 0 WHERE v.TesisId = ?"),
                  {siteId});
    if (!q.next())
        return std::nullopt;
    Site s;
    // readHeader works on the same query, so check it before renaming or dropping a column of this
    // statement.
    FaultSite::readHeader(q, s);
    // The site's own technician wins over the one of its region: own 0 and region 8 give 8. With
    // neither, staffId is 0.
    const int own = q.value(QStringLiteral("BakimPerId")).toInt();
    s.staffId = own > 0 ? own : q.value(QStringLiteral("BolgeBakimPerId")).toInt();
    s.currencyId = q.value(QStringLiteral("DovizId")).toInt();
    s.currency = q.value(QStringLiteral("DovizTipi")).toString();
    return s;
}

std::optional<Record> load(TDataModul &dm, int id)
{
    // The columns are read by position below, so a new one belongs at the end. The times are cast
    // to text because storedTime parses text. Type 3 is accepted here too, while the record list
    // shows type 1 only.
    Query q = run(dm,
                  QStringLiteral("SELECT a.ArzBkmId, a.FisNo, a.Tarih, a.TesisId, a.PerId, CAST(a.GidisSaat AS CHAR), "
                                 "CAST(a.GelisSaat AS CHAR), a.SonucId, a.SonucAck, a.BakimAy, a.Aciklama, a.FisTeslimAlan, "
                                 "f.ArzBkmId IS NOT NULL, CAST(f.TeslimTarihi AS CHAR) "
                                 "FROM arzbkm a LEFT JOIN arzbkm_form_teslim f ON f.ArzBkmId = a.ArzBkmId "
                                 "WHERE a.ArzBkmId = ? AND a.KayitTipi IN (1, 3)"),
                  {id});
    if (!q.next())
        return std::nullopt;
    Record r;
    r.id = q.value(0).toInt();
    r.number = q.value(1).toString();
    r.date = q.value(2).toDate();
    r.siteId = q.value(3).toInt();
    r.staffId = q.value(4).toInt();
    r.started = storedTime(q.value(5));
    r.ended = storedTime(q.value(6));
    r.resultId = q.value(7).toInt();
    r.summary = q.value(8).toString();
    r.month = q.value(9).toInt();
    r.notes = q.value(10).toString();
    r.formReceiver = q.value(11).toString();
    // There is no stored flag: a form counts as delivered when its row in arzbkm_form_teslim
    // exists. save therefore inserts or deletes that row.
    r.formDelivered = q.value(12).toInt() == 1;
    r.deliveredAt = storedTime(q.value(13));
    return r;
}

QString monthQuestion(int month, const QDate &date)
{
    // An empty text means there is nothing to ask. Only the month numbers are compared, so month 3
    // dated 2 April raises the question, while a March date of any year does not.
    if (!date.isValid() || date.month() == month)
        return {};
    return u'"' + TextHelpers::monthName(month) + QStringLiteral("\" Ayı Bakım işlemini \"") + TextHelpers::monthName(date.month())
           + QStringLiteral("\" ( ") + date.toString(QStringLiteral("dd.MM.yyyy"))
           + QStringLiteral(" ) tarihli kaydetmek istiyor musunuz?") + u'\n'
           + QStringLiteral("Dikkat! Bu işlem istatistik bilgileriniz için önemlidir...");
}

// ownId keeps a record from clashing with itself when it is saved again; a new record passes 0 and
// is compared with all others. The year is not part of the test.
bool monthTaken(TDataModul &dm, int siteId, int month, int ownId)
{
    return run(dm,
               QStringLiteral("SELECT 1 FROM arzbkm WHERE TesisId = ? AND KayitTipi = 1 AND BakimAy = ? AND ArzBkmId <> ? LIMIT 1"),
               {siteId, month, ownId})
        .next();
}

// The rules are tested in order and the text of the first broken one is returned; an empty text
// means that none is broken.
QString refusal(TDataModul &dm, const Record &r)
{
    const QString number = r.number.trimmed();
    bool numeric = false;
    const qint64 n = number.toLongLong(&numeric);
    // Numbers made only of zeros, such as "0" or "000", count as blank. A number with letters,
    // such as "A-12", does not convert and passes this test.
    if (number.isEmpty() || (numeric && n == 0))
        return QStringLiteral("Fiş numarası giriniz!");
    if (Numbering::inUse(dm, Numbering::MaintenanceVoucher, QString(), number, r.id))
        return ServiceRecords::numberTakenText();
    if (r.staffId <= 0)
        return QStringLiteral("Personel Seçiniz!");
    // This gives an early answer only. Another workstation can still take the month before the
    // save, which is why save also handles the duplicate key.
    if (monthTaken(dm, r.siteId, r.month, r.id))
        return monthTakenText();
    // Tested only when both times are known; equal times are accepted.
    if (r.started.isValid() && r.ended.isValid() && r.ended < r.started)
        return QStringLiteral("Bitiş Tarihi, Başlangıç Tarihinden Küçük Olamaz!");
    // A delivered form needs a delivery time, and if the end is known, the delivery may not lie
    // before it. Without the tick, deliveredAt is not looked at.
    if (r.formDelivered) {
        if (!r.deliveredAt.isValid())
            return QStringLiteral("Form Teslim Tarihi Girmediniz");
        if (r.ended.isValid() && r.deliveredAt < r.ended)
            return QStringLiteral("Form Teslim Tarihi, Bitiş Tarihinden Küçük Olamaz!");
    }
    return {};
}

// Finds the site's latest record whose result has state 2 or 3 and which no IlgiliFisId links to
// another record. There is no filter on KayitTipi, so fault records count as well, and the higher
// id decides between equal dates.
std::optional<OpenRecord> openOutOfService(TDataModul &dm, int siteId, int exceptId)
{
    Query q = run(dm,
                  QStringLiteral("SELECT a.ArzBkmId, s.Durum, a.FisNo, a.Tarih FROM arzbkm a JOIN sonuc s ON s.SonucId = a.SonucId "
                                 "WHERE a.TesisId = ? AND a.ArzBkmId <> ? AND s.Durum IN (2, 3) AND IFNULL(a.IlgiliFisId, 0) = 0 "
                                 "ORDER BY a.Tarih DESC, a.ArzBkmId DESC LIMIT 1"),
                  {siteId, exceptId});
    if (!q.next())
        return std::nullopt;
    return OpenRecord{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toDate()};
}

QString putBackQuestion(const OpenRecord &r)
{
    const QString head = r.date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" Tarihli ") + r.number;
    // openOutOfService yields only states 2 and 3, so whatever is not OutOfService here is a lift
    // under observation.
    if (r.state == ServiceRecords::OutOfService)
        return head + QStringLiteral(" Fiş No ile Servis Dışı olan Asansör Devreye Alınacaktır!");
    return head + QStringLiteral(" Fiş No ile Takibe alınan Asansör Takipten çıkarılacaktır!");
}

// Applies the same test as openOutOfService to one given record. The two conditions must stay
// alike, or the two functions will disagree about which records are open.
bool isOpenOutOfService(TDataModul &dm, int recordId)
{
    if (recordId <= 0)
        return false;
    return run(dm,
               QStringLiteral("SELECT 1 FROM arzbkm a JOIN sonuc s ON s.SonucId = a.SonucId "
                              "WHERE a.ArzBkmId = ? AND s.Durum IN (2, 3) AND IFNULL(a.IlgiliFisId, 0) = 0"),
               {recordId})
        .next();
}

namespace {

// Saving and addFee both take the code from here, so a fee line gets the same code either way. A
// blank setting falls back to BKM.
QString feeCode(const ProgramSettings &s)
{
    const QString code = s.text(QStringLiteral("BkmKod")).trimmed();
    return code.isEmpty() ? QStringLiteral("BKM") : code;
}

int callSaveFunction(TDataModul &dm, const Record &r, const QString &summary)
{
    const ProgramSettings &s = Settings::current();
    Query q = dm.newCompanyQuery();
    // The eighteen placeholders are filled by position, so the order of the addBind calls below is
    // the parameter order of the database function. Moving one shifts values into the wrong
    // parameters without an error here.
    q.prepare(QStringLiteral("SELECT arzBkm_bakim_iu(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) AS TmpId"));
    q.addBind(r.id).addBind(r.number.trimmed()).addBind(dateText(r.date)).addBind(r.siteId).addBind(r.staffId);
    q.addBind(TextHelpers::dateTimeText(r.started)).addBind(TextHelpers::dateTimeText(r.ended));
    q.addBind(r.resultId).addBind(summary).addBind(r.month).addBind(r.notes).addBind(r.formReceiver.trimmed());
    // The function also receives what it needs for the fee line: whether to add it, the stock
    // item, the code, the month name and the VAT rate.
    q.addBind(s.flag(QStringLiteral("OtoBakimEkle")) ? 1 : 0).addBind(s.bakimStokId).addBind(feeCode(s));
    q.addBind(TextHelpers::monthName(r.month)).addBind(s.kdvOran()).addBind(r.putBackInService ? 1 : 0);
    return q.exec().scalar().toInt();
}

} // namespace

SaveResult save(TDataModul &dm, Record &r)
{
    // Must be read before r.id is set below, because the numbering step at the end still depends
    // on it.
    const bool isNew = r.id == 0;
    // the summary is built from the lines stored; a new record has none yet
    const QString summary = isNew ? QString() : ServiceRecords::maintenanceSummary(ServiceRecords::lines(dm, r.id), r.month);
    SaveResult result;
    try {
        // The record and its delivery row are committed together, so a failure in the second
        // statement does not leave a saved record with an outdated delivery.
        Sql::Transaction t(dm.connAsansor());
        const int id = callSaveFunction(dm, r, summary);
        Query q = dm.newCompanyQuery();
        // The upsert lets a record be saved repeatedly with its form ticked: the existing row
        // takes over the new time, site and month.
        if (r.formDelivered) {
            q.prepare(QStringLiteral("INSERT INTO arzbkm_form_teslim (ArzBkmId, TeslimTarihi, TesisId, BakimAy) VALUES (?, ?, ?, ?) "
                                     "ON DUPLICATE KEY UPDATE TeslimTarihi = VALUES(TeslimTarihi), TesisId = VALUES(TesisId), "
                                     "BakimAy = VALUES(BakimAy)"));
            q.addBind(id).addBind(TextHelpers::dateTimeText(r.deliveredAt)).addBind(r.siteId).addBind(r.month).exec();
        } else {
            // Clearing the tick removes the row; otherwise load would show the form as delivered
            // again.
            q.prepare(QStringLiteral("DELETE FROM arzbkm_form_teslim WHERE ArzBkmId = ?"));
            q.addBind(id).exec();
        }
        t.commit();
        result.id = id;
    } catch (const DbError &e) {
        // Only a duplicate key becomes a message for the user; other database errors go on
        // unchanged. The index name in the error text tells a taken month from a used number, so
        // renaming that index would bring up the wrong message.
        if (!e.duplicateKey())
            throw;
        // another workstation saved the same month or number first
        throw Refusal(e.message().contains(QStringLiteral("uq_arzbkm_BakimAy")) ? monthTakenText() : numberUsedText());
    }
    // The caller's record changes only after the commit, so a failed save leaves its id and
    // summary as they were.
    r.id = result.id;
    r.summary = summary;
    // Only a new record moves the counter, and only once it is stored. A refused save uses up no
    // number, and editing an old record does not touch the counter.
    if (isNew)
        Numbering::advance(dm, Numbering::MaintenanceVoucher, QString(), r.number.trimmed());
    const ProgramSettings &s = Settings::current();
    // Reported only when automatic fees are switched on and a fee item is set; without these the
    // database is not asked.
    result.feeMissing = s.flag(QStringLiteral("OtoBakimEkle")) && s.bakimStokId > 0 && !hasFeeLine(dm, r.id, r.month);
    return result;
}

FeeResult addFee(TDataModul &dm, int recordId, double rate, int *lineId)
{
    const ProgramSettings &s = Settings::current();
    // The function answers with one number: above 0 is the id of the new line, 0 means the fee is
    // already there, and below 0 means a rate is needed. A rate that is not positive is sent as 0.
    const int id = run(dm, QStringLiteral("SELECT arzbkm_bakim_ucreti(?, ?, ?, ?, ?, ?)"),
                       {recordId, s.bakimStokId, feeCode(s), s.text(QStringLiteral("BkmAck")).trimmed(), s.kdvOran(),
                        rate > 0 ? rate : 0.0})
                       .scalar()
                       .toInt();
    if (id == 0)
        return FeeAlreadyThere;
    if (id < 0)
        return FeeNeedsRate;
    // Callers that do not need the line pass a null pointer. On the other two results *lineId
    // stays untouched.
    if (lineId)
        *lineId = id;
    return FeeAdded;
}

// The line is recognised by the fee item currently set, so after a change of that setting older
// fee lines are no longer found.
bool hasFeeLine(TDataModul &dm, int recordId, int month)
{
    return run(dm,
               QStringLiteral("SELECT 1 FROM arzbkm_detay WHERE ArzBkmId = ? AND KayitTipi = 0 AND StokId = ? AND BakimAy = ? LIMIT 1"),
               {recordId, Settings::current().bakimStokId, month})
        .next();
}

// Differs from checklistFrom only in leaving out the given month. If the last rows of the year are
// in month 5, asking for month 5 gives false here and true there.
bool laterChecklistRows(TDataModul &dm, int siteId, int year, int month)
{
    return run(dm, QStringLiteral("SELECT 1 FROM bakimkriter_kontrol WHERE TesisId = ? AND Yil = ? AND Ay > ? LIMIT 1"),
               {siteId, year, month})
        .next();
}

bool checklistFrom(TDataModul &dm, int siteId, int year, int month)
{
    return run(dm, QStringLiteral("SELECT 1 FROM bakimkriter_kontrol WHERE TesisId = ? AND Yil = ? AND Ay >= ? LIMIT 1"),
               {siteId, year, month})
        .next();
}

// --- the maintenance report -------------------------------------------------------------------------

void prepareReport(TDataModul &dm, int siteId, int year, int month)
{
    // The site id goes in as text because the procedure takes a comma-separated list, as
    // JobSheets::prepare shows.
    run(dm, QStringLiteral("CALL bakimkriter_tesis_sorunlist(?, ?, ?)"), {QString::number(siteId), year, month});
}

QList<ReportQuery> reportQueries(TDataModul &dm, int recordId, int year)
{
    // If the record is not found, site and month stay 0 and the statements are still returned.
    Query head = run(dm, QStringLiteral("SELECT TesisId, BakimAy FROM arzbkm WHERE ArzBkmId = ?"), {recordId});
    int siteId = 0;
    int recordMonth = 0;
    if (head.next()) {
        siteId = head.value(0).toInt();
        recordMonth = head.value(1).toInt();
    }
    // the checklist printed: the latest month up to the record's with rows of the site
    const QVariant latest = run(dm,
                                QStringLiteral("SELECT MAX(Ay) FROM bakimkriter_kontrol WHERE TesisId = ? AND Yil = ? AND Ay <= ?"),
                                {siteId, year, recordMonth})
                                .scalar();
    // A record of month 6 with rows in months 2 and 5 prints month 5. With no rows up to month 6
    // it stays 6, and the applicable criteria then print as conforming.
    const int month = latest.isNull() || latest.toInt() <= 0 ? recordMonth : latest.toInt();

    // A line without an exchange rate counts as local currency, with rate 1.
    const QString base = Money::roundSql(QStringLiteral("d.Adet * d.BirimFiyat * IFNULL(d.DovizKur, 1)"));
    // VAT is taken from the rounded net amount, so the printed net and VAT add up to the total: 3
    // x 10.50 is 31.50, 20 % VAT is 6.30, the total 37.80.
    const QString vat = Money::roundSql(base + QStringLiteral(" * d.Kdv / 100"));
    const QString criterionName = QStringLiteral("CONCAT(k.Adi, IF(k.GuvenlikSinifi > 0, ' (*)', ''))");
    QList<ReportQuery> sets;
    // The left joins keep the record on the report when its technician, result or problem list is
    // missing.
    sets << ReportQuery{
        QStringLiteral("TesisBakim"),
        QStringLiteral("SELECT a.ArzBkmId, a.KayitTipi, IF(a.KayitTipi IN (0, 2), 'Arıza', 'Bakım') AS KayitTipiAck, a.FisNo, a.Tarih, "
                       "a.BakimAy, arzbkm_ay_adi(a.BakimAy) AS BakimAyAck, a.GidisSaat, a.GelisSaat, a.TesisId, c.CariKod, c.Unvani, "
                       "c.Yetkili, t.TesisKodu, t.ProjeKodu, t.TesisAdi, p.AdiSoyadi AS PersonelAdi, p.Resim AS PersonelResim, "
                       "p.Imza AS PersonelImza, a.Aciklama, a.SonucAck, "
                       "CONCAT(IFNULL(a.Aciklama, ''), ' ', IFNULL(a.SonucAck, '')) AS Sonuc, s.Sonuc AS SonucAdi, a.FisTeslimAlan, "
                       "so.Sorunlar "
                       "FROM arzbkm a LEFT JOIN tesis t ON t.TesisId = a.TesisId LEFT JOIN cari c ON c.CariId = t.CariId "
                       "LEFT JOIN personel p ON p.PerId = a.PerId AND a.PerId > 0 "
                       "LEFT JOIN sonuc s ON s.SonucId = a.SonucId AND a.SonucId > 0 "
                       "LEFT JOIN bakimkriter_tesis_sorunlist_tmp so ON so.TesisId = a.TesisId WHERE a.ArzBkmId = ?"),
        {recordId}};
    // FiyatTipi counts from 0, so 0 prints as "Fiyat 1". The three amounts go into a single arg
    // call, which does not search inserted text for further place markers.
    sets << ReportQuery{
        QStringLiteral("TesisBakimDetay"),
        QStringLiteral("SELECT d.*, f.FaturaNo, f.Tarih AS FaturaTarih, "
                       "CONCAT('Fiyat ', d.FiyatTipi + 1) AS FiyatTipiAck, %1 AS BirimFiyatTL, %2 AS AraToplamTL, "
                       "%3 AS KdvTutarTL, %2 + %3 AS GenelToplamTL "
                       "FROM arzbkm_detay d LEFT JOIN ch_fatura f ON f.FaturaId = d.FaturaId AND d.FaturaId > 0 "
                       "WHERE d.ArzBkmId = ? AND d.KayitTipi = 0 ORDER BY d.AbDetayId")
            .arg(Money::roundSql(QStringLiteral("d.BirimFiyat * IFNULL(d.DovizKur, 1)")), base, vat),
        {recordId}};
    // The groups are not limited to the site, so this set can hold groups without any criterion in
    // BakimKriter.
    sets << ReportQuery{QStringLiteral("BakimGrup"),
                        QStringLiteral("SELECT Id, Adi, SiraNo FROM bakimkriter_grup WHERE Sil = 0 AND Kat_Kontrol = 0 ORDER BY SiraNo, Id"),
                        {}};
    // The first half brings the stored rows, floor rows included; the second adds applicable
    // criteria without a floor 0 row as conforming. The seven values follow the text: site, year
    // and month of the stored rows, the site, the month for MOD, then year and month for NOT
    // EXISTS. In month 6, criteria with Ay 1, 2, 3 or 6 apply, but not 4.
    sets << ReportQuery{
        QStringLiteral("BakimKriter"),
        QStringLiteral("SELECT x.* FROM ("
                       "SELECT k.Ust_Id, g.SiraNo AS GrupSiraNo, k.Id AS KontrolId, %1 AS KriterAdi, c.Kat, c.Sonuc, "
                       "IF(c.Sonuc = 1, 'Uygun Degil', 'Uygun') AS SonucAck, c.SebepAckList, k.GuvenlikSinifi "
                       "FROM bakimkriter_kontrol c JOIN bakimkriter_kriter k ON k.Id = c.KontrolId "
                       "JOIN bakimkriter_grup g ON g.Id = k.Ust_Id "
                       "WHERE c.TesisId = ? AND c.Yil = ? AND c.Ay = ? AND c.Sonuc < 2 "
                       "UNION ALL "
                       "SELECT k.Ust_Id, g.SiraNo, k.Id, %1, 0, 0, 'Uygun', NULL, k.GuvenlikSinifi "
                       "FROM bakimkriter_kriter k JOIN bakimkriter_grup g ON g.Id = k.Ust_Id AND g.Sil = 0 AND g.Kat_Kontrol = 0 "
                       "JOIN tesis t ON t.TesisId = ? "
                       "WHERE k.Sil = 0 AND k.Ay >= 1 AND MOD(?, k.Ay) = 0 "
                       "AND EXISTS (SELECT 1 FROM bakimkriter_kriter_tip kt WHERE kt.KriterId = k.Id AND kt.AsansorTipi = t.TipId) "
                       "AND NOT EXISTS (SELECT 1 FROM bakimkriter_kontrol o WHERE o.TesisId = t.TesisId AND o.KontrolId = k.Id "
                       "AND o.Kat = 0 AND o.Yil = ? AND o.Ay = ?)"
                       ") x ORDER BY x.GrupSiraNo, x.Ust_Id, x.KontrolId, x.KriterAdi, x.Kat")
            .arg(criterionName),
        {siteId, year, month, siteId, month, year, month}};
    // Goes by the record rather than by site and month, and takes only rows with Sonuc 1. The
    // columns starting with Ilk describe the record that IlkArzBkmId points to and stay NULL
    // without one; floor 0 also becomes NULL.
    sets << ReportQuery{
        QStringLiteral("TeknikUygunsuzluklar"),
        QStringLiteral("SELECT c.ArzBkmId, CONCAT(IFNULL(g.Adi, ''), ' - ', IFNULL(k.Adi, ''), IF(k.GuvenlikSinifi > 0, ' *', ''), "
                       "'  (', IFNULL(c.SebepAckList, ''), ')') AS Uygunsuzluk, IF(c.Kat > 0, c.Kat, NULL) AS Kat, "
                       "CASE WHEN i.ArzBkmId IS NULL THEN NULL WHEN i.KayitTipi IN (0, 2) THEN 'Arıza' ELSE 'Bakım' END AS IlkKayitTipi, "
                       "i.FisNo AS IlkFisNo, i.Tarih AS IlkTarih "
                       "FROM bakimkriter_kontrol c JOIN bakimkriter_kriter k ON k.Id = c.KontrolId "
                       "JOIN bakimkriter_grup g ON g.Id = k.Ust_Id "
                       "LEFT JOIN arzbkm i ON i.ArzBkmId = c.IlkArzBkmId AND c.IlkArzBkmId > 0 "
                       "WHERE c.ArzBkmId = ? AND c.Sonuc = 1 ORDER BY g.SiraNo, k.SiraNo, c.Kat"),
        {recordId}};
    return sets;
}

} // namespace Maintenance
