/*
 * Loads, checks, saves and deletes fault records, keeps the lines of fault and maintenance
 * records, and builds the Turkish texts shown or mailed for them. The larger writes go through
 * stored routines whose arguments are bound by position. faultRefusal() reports input errors as
 * text and writes nothing; saveFault() does not call it, so the caller has to ask first. A save
 * rebuilds the summary from the lines already in the database, so line changes must be stored
 * before it.
 */
#include "service/ServiceRecords.h"

#include <QLocale>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Money.h"
#include "frame/Numbering.h"
#include "frame/Settings.h"
#include "frame/TextHelpers.h"
#include "messaging/MailAccounts.h"

namespace ServiceRecords {

namespace {

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString dateTimeText(const QDateTime &dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

// The value may arrive as a date-time or as text, since loadFault() casts to CHAR. Nineteen
// characters are exactly yyyy-MM-dd hh:mm:ss, so a fraction such as .000 is cut before parsing.
QDateTime storedTime(const QVariant &v)
{
    if (missingTime(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Weeks and days between from and to, moving from on by each; the rest stays in from.
QString weeksAndDays(QDateTime &from, const QDateTime &to)
{
    QString text;
    const qint64 weeks = from.daysTo(to) / 7;
    if (weeks > 0) {
        text += QString::number(weeks) + QStringLiteral(" Hafta ");
        from = from.addDays(7 * weeks);
    }
    // From 1 March 10:00 to 3 March 09:00 daysTo gives 2, but two days after the start is already
    // past the end, so one day is written and 23 hours are left for the caller.
    qint64 days = from.daysTo(to);
    // daysTo counts calendar days; a whole day needs 24 hours
    if (days > 0 && from.addDays(days) > to)
        --days;
    if (days > 0) {
        text += QString::number(days) + QStringLiteral(" Gün ");
        from = from.addDays(days);
    }
    return text;
}

} // namespace

Query run(TDataModul &dm, const QString &sql, const QVariantList &binds)
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
    return q;
}

// The same three texts stand in the CASE of ResultCodes::listSource(), so a change has to be made
// in both.
QString resultStateText(int state)
{
    switch (state) {
    case Closes: return QStringLiteral("Fiş Kapanış");
    case FollowUp: return QStringLiteral("Takip Edilecek");
    case OutOfService: return QStringLiteral("Servis Dışı");
    default: return {};
    }
}

// Covers the forms a stored time can take: null, an invalid date or date-time, blank text, or text
// beginning with 0000, as in MySQL's zero date. storedTime() turns these into an invalid
// QDateTime, which the comparisons in faultRefusal() skip.
bool missingTime(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return true;
    if (value.typeId() == QMetaType::QDateTime)
        return !value.toDateTime().isValid();
    if (value.typeId() == QMetaType::QDate)
        return !value.toDate().isValid();
    const QString text = value.toString().trimmed();
    return text.isEmpty() || text.startsWith(QStringLiteral("0000"));
}

namespace {

// Weeks and days, then hours and minutes between the two moments, counted as a magnitude. A fault
// writes "1:05 Saat" or "40 Dakika"; a maintenance visit always hours ("00:40 Saat", "2:5 Saat").
QString durationText(const QDateTime &a, const QDateTime &b, bool maintenance)
{
    if (!a.isValid() || !b.isValid())
        return {};
    // Sorting the two moments gives the same text for either order. from is a copy that moves
    // forward by what has been written.
    QDateTime from = qMin(a, b);
    const QDateTime to = qMax(a, b);
    QString text = weeksAndDays(from, to);
    const qint64 hours = from.secsTo(to) / 3600;
    from = from.addSecs(hours * 3600);
    const qint64 minutes = from.secsTo(to) / 60;
    if (hours > 0)
        text += QString::number(hours) + u':';
    else if (maintenance)
        text += QStringLiteral("00:");
    // Less than a minute gives 00, so two full hours read 2:00 Saat in both kinds and a fault of
    // 40 seconds reads 00 Dakika. Only a fault with hours pads its minutes: 65 minutes are 1:05
    // Saat there and 1:5 Saat for maintenance.
    if (minutes <= 0)
        text += QStringLiteral("00");
    else if (hours > 0 && !maintenance)
        text += QStringLiteral("%1").arg(minutes, 2, 10, QChar(u'0'));
    else
        text += QString::number(minutes);
    return text + (hours > 0 || maintenance ? QStringLiteral(" Saat") : QStringLiteral(" Dakika"));
}

} // namespace

QString faultDuration(const QDateTime &from, const QDateTime &to)
{
    return durationText(from, to, false);
}

QString maintenanceDuration(const QDateTime &from, const QDateTime &to)
{
    return durationText(from, to, true);
}

// Adding the suffix only when it is absent lets saveFault() and callFaultFunction() both apply it,
// and lets a record be saved again, without doubling it.
QString withRiskSuffix(const QString &complaint)
{
    return complaint.endsWith(RiskSuffix) ? complaint : complaint + RiskSuffix;
}

// --- lines -----------------------------------------------------------------------------------------

namespace {

QString numberText(double v)
{
    return QLocale::c().toString(v, 'g', 15);
}

// One line's part of a summary: name, place in parentheses, and the quantity of a stock line.
QString summaryPart(const Line &l, const QString &unit)
{
    QString part = l.name.trimmed();
    const QString place = l.place.trimmed();
    if (!place.isEmpty())
        part += QStringLiteral(" (") + place + u')';
    // The cast cuts the fraction for the test only: 1.5 is printed as 1.5 with its unit, while a
    // quantity below 1 gets no bracket.
    if (l.kind == ProductLine && static_cast<qint64>(l.quantity) > 0)
        part += QStringLiteral(" [") + numberText(l.quantity) + u' ' + unit + u']';
    return part;
}

// lineFrom() reads these columns by index, so a column inserted in the middle shifts the later
// ones and the indexes must be changed with it.
const QString LineColumns = QStringLiteral(
    "AbDetayId, ArzBkmId, TesisId, FaturaId, KayitTipi, Tarih, BakimAy, StokId, StokKodu, StokAdi, StokBirim, Marka, "
    "SeriNo, TakilanYer, FiyatTipi, Garanti, BirimFiyat, DovizTipi, DovizKur, Adet, Kdv, Aciklama");

Line lineFrom(const Query &q)
{
    Line l;
    l.id = q.value(0).toInt();
    l.recordId = q.value(1).toInt();
    l.siteId = q.value(2).toInt();
    l.invoiceId = q.value(3).toInt();
    l.kind = q.value(4).toInt();
    l.date = q.value(5).toDate();
    l.month = q.value(6).toInt();
    l.stockId = q.value(7).toInt();
    l.code = q.value(8).toString();
    l.name = q.value(9).toString();
    l.unit = q.value(10).toString();
    l.brand = q.value(11).toString();
    l.serial = q.value(12).toString();
    l.place = q.value(13).toString();
    l.priceKind = q.value(14).toInt();
    l.warranty = q.value(15).toInt() == 1;
    l.price = q.value(16).toDouble();
    l.currency = q.value(17).toString();
    l.rate = q.value(18).isNull() ? 1.0 : q.value(18).toDouble();
    l.quantity = q.value(19).toDouble();
    l.vat = q.value(20).toInt();
    l.note = q.value(21).toString();
    return l;
}

} // namespace

// A line named A followed by an empty one joins to "A + ", which is trimmed to A. An empty part
// between two others keeps both its separators.
QString faultSummary(const QList<Line> &lines)
{
    QStringList parts;
    for (const Line &l : lines)
        parts << summaryPart(l, l.unit);
    QString text = parts.join(QStringLiteral(" + "));
    // a line that added nothing leaves no dangling separator at the end
    while (text.endsWith(QStringLiteral(" + ")))
        text.chop(3);
    return text;
}

// The code BKM marks the monthly maintenance itself: the line becomes the month's sentence, and
// its name, place and quantity are not used. Other lines are written with Adet as the unit
// whatever l.unit holds, unlike in faultSummary().
QString maintenanceSummary(const QList<Line> &lines, int month)
{
    QStringList parts;
    for (const Line &l : lines) {
        if (l.code.trimmed() == QStringLiteral("BKM"))
            parts << TextHelpers::monthName(month) + QStringLiteral(" Ayı Bakımı Yapıldı");
        else
            parts << summaryPart(l, QStringLiteral("Adet"));
    }
    return parts.join(QStringLiteral(" + "));
}

QList<Line> lines(TDataModul &dm, int recordId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT ") + LineColumns + QStringLiteral(" FROM arzbkm_detay WHERE ArzBkmId = ? ORDER BY AbDetayId"));
    q.addBind(recordId).exec();
    QList<Line> result;
    while (q.next())
        result << lineFrom(q);
    return result;
}

std::optional<Line> line(TDataModul &dm, int lineId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT ") + LineColumns + QStringLiteral(" FROM arzbkm_detay WHERE AbDetayId = ?"));
    q.addBind(lineId).exec();
    if (!q.next())
        return std::nullopt;
    return lineFrom(q);
}

// Warranty outranks the kind, so product and repair lines under warranty share one colour. The
// CASE in linesSource() tests in the same order and takes its values from here.
int lineColour(bool warranty, int kind)
{
    if (warranty)
        return 0xFEB1B4;
    return kind == ProductLine ? 0xB1D8FE : 0xFFFFB0;
}

ListQuery linesSource(int recordId)
{
    // The amounts build on each other as SQL text: VAT is taken from the rounded subtotal, and the
    // total adds the two rounded parts, so the columns add up. Price 10, rate 2, quantity 3 and
    // Kdv 20 give 20, 60, 12 and 72.
    const QString unitTl = QStringLiteral("(d.BirimFiyat * IFNULL(d.DovizKur, 1))");
    const QString subtotal = Money::roundSql(unitTl + QStringLiteral(" * d.Adet"));
    const QString vat = Money::roundSql(subtotal + QStringLiteral(" * d.Kdv / 100"));
    ListQuery lq;
    lq.sql = QStringLiteral(
                 "SELECT d.AbDetayId, d.ArzBkmId, d.TesisId, d.FaturaId, d.FaturaDetayId, d.KayitTipi, "
                 "IF(d.KayitTipi = 1, 'Parçasız', 'Ürün') AS KayitTipiAck, d.Tarih, d.BakimAy, d.StokId, d.StokKodu, "
                 "d.StokAdi, d.StokBirim, d.Marka, d.SeriNo, d.TakilanYer, d.FiyatTipi, "
                 "CONCAT('Fiyat ', d.FiyatTipi + 1) AS FiyatTipiAck, d.Garanti, "
                 "IF(d.Garanti = 1, 'Garanti Dahili', 'Faturaya Ekle') AS GarantiAck, d.BirimFiyat, d.DovizTipi, "
                 "IFNULL(d.DovizKur, 1) AS DovizKur, d.Adet, d.Kdv, d.Aciklama, ")
             + unitTl + QStringLiteral(" AS BirimFiyatTL, ") + subtotal + QStringLiteral(" AS AraToplamTL, ") + vat
             + QStringLiteral(" AS KdvTutarTL, ") + subtotal + QStringLiteral(" + ") + vat
             + QStringLiteral(" AS GenelToplamTL, "
                              "CASE WHEN d.Garanti = 1 THEN %1 WHEN d.KayitTipi = 0 THEN %2 ELSE %3 END AS Renk "
                              "FROM arzbkm_detay d WHERE d.ArzBkmId = ?")
                   .arg(lineColour(true, ProductLine))
                   .arg(lineColour(false, ProductLine))
                   .arg(lineColour(false, RepairLine));
    lq.binds = {recordId};
    lq.keyField = LineKeyField;
    lq.defaultOrder = QStringLiteral("AbDetayId");
    return lq;
}

// The 22 binds follow the parameter order of arzbkm_detay_iu; l.kind and l.invoiceId are not among
// them. A blank currency goes out as TL and a rate of zero or less as 1, so a missing rate does
// not turn the TL price into 0.
int saveProductLine(TDataModul &dm, const Line &l, const QString &voucherNumber, int voucherKind)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT arzbkm_detay_iu(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) AS TmpId"));
    q.addBind(l.id).addBind(l.recordId).addBind(l.siteId).addBind(l.month).addBind(dateText(l.date));
    q.addBind(l.stockId).addBind(l.code.trimmed()).addBind(l.name.trimmed()).addBind(l.unit.trimmed());
    q.addBind(l.brand.trimmed()).addBind(l.serial.trimmed()).addBind(l.place.trimmed());
    q.addBind(l.priceKind).addBind(l.warranty ? 1 : 0).addBind(l.price);
    q.addBind(l.currency.trimmed().isEmpty() ? QStringLiteral("TL") : l.currency.trimmed());
    q.addBind(l.rate > 0 ? l.rate : 1.0).addBind(l.quantity).addBind(l.vat).addBind(l.note);
    q.addBind(voucherNumber.trimmed()).addBind(voucherKind);
    return q.exec().scalar().toInt();
}

int saveRepairLine(TDataModul &dm, int recordId, int lineId, int definitionId, const QString &text, const QString &place)
{
    Query q = dm.newCompanyQuery();
    if (lineId == 0) {
        // Site, date and month are copied from the record by the SELECT, so the new line agrees
        // with it. If the record is gone, no row is inserted and the row count shows it.
        q.prepare(QStringLiteral("INSERT INTO arzbkm_detay (ArzBkmId, TesisId, KayitTipi, Tarih, BakimAy, StokId, StokAdi, "
                                 "TakilanYer, Adet) SELECT ArzBkmId, TesisId, 1, Tarih, BakimAy, ?, ?, ?, 1 FROM arzbkm "
                                 "WHERE ArzBkmId = ?"));
        q.addBind(definitionId).addBind(text.trimmed()).addBind(place.trimmed()).addBind(recordId).exec();
        if (q.numRowsAffected() != 1)
            throw Refusal(QStringLiteral("Kayıt bulunamadı; başka bir kullanıcı silmiş olabilir."));
        return q.lastInsertId().toInt();
    }
    // The invoice test is part of the UPDATE, so a line invoiced since the user opened it is left
    // alone.
    q.prepare(QStringLiteral("UPDATE arzbkm_detay SET StokId = ?, StokAdi = ?, TakilanYer = ?, Adet = 1 "
                             "WHERE AbDetayId = ? AND FaturaId = 0"));
    q.addBind(definitionId).addBind(text.trimmed()).addBind(place.trimmed()).addBind(lineId).exec();
    // Zero rows can also mean that the values were already the same. The line is read again, and
    // only a missing or an invoiced one is refused; an unchanged one counts as saved.
    if (q.numRowsAffected() == 0) {
        const std::optional<Line> l = line(dm, lineId);
        if (!l)
            throw Refusal(QStringLiteral("Satır bulunamadı; başka bir kullanıcı silmiş olabilir."));
        if (l->invoiceId != 0)
            throw Refusal(QStringLiteral("Faturalanmış bir satır değiştirilemez!"));
    }
    return lineId;
}

void removeLine(TDataModul &dm, int lineId)
{
    Query q = dm.newCompanyQuery();
    // archived lines (-1) may go; a line of an invoice never
    q.prepare(QStringLiteral("DELETE FROM arzbkm_detay WHERE AbDetayId = ? AND FaturaId < 1"));
    q.addBind(lineId).exec();
    // A line that is already gone counts as removed; only one that still exists is refused.
    if (q.numRowsAffected() == 0 && line(dm, lineId))
        throw Refusal(invoicedText());
}

// --- records ---------------------------------------------------------------------------------------

std::optional<FaultRecord> loadFault(TDataModul &dm, int id)
{
    // Times are cast to CHAR so that zero dates arrive as text missingTime() can recognise. The
    // LEFT JOIN keeps faults without a delivery row, and the existence of that row decides
    // formDelivered. riskLimited, numberProposed, warningIds and putBackInService are not read and
    // keep their defaults.
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral(
        "SELECT a.ArzBkmId, a.FisNo, a.Tarih, a.Saat, a.TesisId, a.Arayan, a.Telefon, a.KayitAlanId, a.ArizaGrupId, "
        "a.ArizaId, a.Sikayet, a.PerId, CAST(a.SerSaat AS CHAR), CAST(a.GidisSaat AS CHAR), CAST(a.GelisSaat AS CHAR), "
        "a.SonucId, a.SonucAck, a.Aciklama, a.FisTeslimAlan, a.OzelAriza, a.OzelArizaUcreti, "
        "f.ArzBkmId IS NOT NULL, CAST(f.TeslimTarihi AS CHAR) "
        "FROM arzbkm a LEFT JOIN arzbkm_form_teslim f ON f.ArzBkmId = a.ArzBkmId WHERE a.ArzBkmId = ?"));
    q.addBind(id).exec();
    if (!q.next())
        return std::nullopt;
    FaultRecord f;
    f.id = q.value(0).toInt();
    f.number = q.value(1).toString();
    f.date = q.value(2).toDate();
    f.time = QTime::fromString(q.value(3).toString().left(5), QStringLiteral("hh:mm"));
    f.siteId = q.value(4).toInt();
    f.caller = q.value(5).toString();
    f.phone = q.value(6).toString();
    f.takenById = q.value(7).toInt();
    f.groupId = q.value(8).toInt();
    f.faultId = q.value(9).toInt();
    f.complaint = q.value(10).toString();
    f.staffId = q.value(11).toInt();
    f.notified = storedTime(q.value(12));
    f.started = storedTime(q.value(13));
    f.ended = storedTime(q.value(14));
    f.resultId = q.value(15).toInt();
    f.summary = q.value(16).toString();
    f.notes = q.value(17).toString();
    f.formReceiver = q.value(18).toString();
    f.charged = q.value(19).toInt() == 1;
    f.fee = q.value(20).toDouble();
    f.formDelivered = q.value(21).toInt() == 1;
    f.deliveredAt = storedTime(q.value(22));
    return f;
}

namespace {

// Zero and text that is not a whole number do not count: 000 and A12 fail, 0012 passes as 12.
bool realNumber(const QString &number)
{
    bool ok = false;
    const qint64 n = number.trimmed().toLongLong(&ok);
    return ok && n != 0;
}

} // namespace

// Returns the first problem found, in a fixed order, or an empty text when there is none. Times
// are compared only when both are known, and equal times pass.
QString faultRefusal(TDataModul &dm, const FaultRecord &f)
{
    if (f.siteId <= 0)
        return QStringLiteral("Tesis Seçiniz!");
    if (f.started.isValid() && f.notified.isValid() && f.notified > f.started)
        return QStringLiteral("Servis Gidiş Zamanı, Arıza Bildirim Zamanından Küçük olamaz!");
    if (f.started.isValid() && f.ended.isValid() && f.ended < f.started)
        return QStringLiteral("Servis Bitiş Zamanı, Servis Gidiş Zamanından Küçük olamaz!");
    if (f.faultId <= 0 && f.complaint.trimmed().isEmpty())
        return QStringLiteral("Arıza Tanımlaması Giriniz!");
    if (f.resultId > 0 && !realNumber(f.number))
        return QStringLiteral("Fiş Numarası Giriniz!");
    // a proposed number taken meanwhile is replaced by the save, not refused
    if (!f.numberProposed && Numbering::inUse(dm, Numbering::FaultVoucher, QString(), f.number.trimmed(), f.id))
        return numberTakenText();
    if (f.formDelivered) {
        if (!f.deliveredAt.isValid())
            return QStringLiteral("Form Teslim Tarihi Girmediniz");
        if (f.ended.isValid() && f.deliveredAt < f.ended)
            return QStringLiteral("Form Teslim Tarihi, Bitiş Tarihinden Küçük Olamaz!");
    }
    return {};
}

namespace {

// Binds the 32 arguments of arzbkm_ariza_iu by position. The number is a parameter of its own
// because saveFault() changes it between tries and leaves f.number alone until one succeeds.
int callFaultFunction(TDataModul &dm, const FaultRecord &f, const QString &number, const QString &summary)
{
    const ProgramSettings &s = Settings::current();
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT arzbkm_ariza_iu(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?) AS TmpId"));
    q.addBind(f.id).addBind(number).addBind(dateText(f.date));
    q.addBind(f.time.isValid() ? f.time.toString(QStringLiteral("hh:mm")) : QString());
    q.addBind(f.siteId).addBind(f.caller.trimmed()).addBind(f.phone.trimmed()).addBind(f.takenById);
    q.addBind(f.groupId).addBind(f.faultId);
    q.addBind(f.riskLimited ? withRiskSuffix(f.complaint) : f.complaint);
    q.addBind(f.riskLimited ? 0 : f.staffId);
    q.addBind(dateTimeText(f.riskLimited ? QDateTime() : f.notified)).addBind(dateTimeText(f.started));
    q.addBind(dateTimeText(f.ended)).addBind(f.resultId).addBind(summary).addBind(f.notes);
    q.addBind(f.formReceiver.trimmed()).addBind(f.charged ? 1 : 0);
    q.addBind(s.arizaStokId).addBind(s.text(QStringLiteral("ArzKod"))).addBind(s.text(QStringLiteral("ArzAck")));
    // Fixed notation sends a fee of 12.5 as 12.5000, never in exponent form.
    q.addBind(QString::number(f.fee, 'f', 4)).addBind(s.kdvOran());
    q.addBind(0).addBind(0).addBind(QString()).addBind(0).addBind(QString());
    q.addBind(f.warningIds.isEmpty() ? 0 : 1).addBind(f.putBackInService ? 1 : 0);
    return q.exec().scalar().toInt();
}

// The next number after the stored counter that no fault holds.
QString nextFreeNumber(TDataModul &dm, const QString &taken, int ownId)
{
    QString number = taken.trimmed();
    // The stored counter may still propose the very number that has just failed. Stepping on with
    // nextCode() keeps the retry from sending it again.
    if (const std::optional<Numbering::Proposal> p = Numbering::propose(dm, Numbering::FaultVoucher);
        p && p->number.trimmed() != number)
        number = p->number.trimmed();
    else
        number = Numbering::nextCode(number);
    // The bound ends the search even when a long run is taken. If the number returned is in use
    // after all, the duplicate key in saveFault() catches it.
    for (int i = 0; i < 1000 && Numbering::inUse(dm, Numbering::FaultVoucher, QString(), number, ownId); ++i)
        number = Numbering::nextCode(number);
    return number;
}

} // namespace

// Saves the record and its form delivery in one transaction and repeats both with another number
// when a proposed one was taken meanwhile. f gets its id, number and summary only after the
// commit, so after an exception it still has its old ones; the risk-limit changes are made before
// the first try and stay.
SaveResult saveFault(TDataModul &dm, FaultRecord &f, const QDate &today)
{
    const bool isNew = f.id == 0;
    if (f.riskLimited) {
        f.complaint = withRiskSuffix(f.complaint);
        f.staffId = 0;
        f.notified = QDateTime();
    }
    // the summary is built from the lines stored; a new record has none yet
    const QString summary = isNew ? QString() : faultSummary(lines(dm, f.id));
    SaveResult r;
    QString number = f.number.trimmed();
    for (int attempt = 0;; ++attempt) {
        try {
            // Declared inside the try block, the transaction has ended before the handler looks
            // for another number.
            Sql::Transaction t(dm.connAsansor());
            const int id = callFaultFunction(dm, f, number, summary);
            Query q = dm.newCompanyQuery();
            // An existing delivery row is updated instead of raising a duplicate key, which the
            // handler below would take for a used voucher number. Clearing the flag deletes the
            // row, since loadFault() derives the flag from its existence.
            if (f.formDelivered) {
                q.prepare(QStringLiteral("INSERT INTO arzbkm_form_teslim (ArzBkmId, TeslimTarihi, TesisId, BakimAy) "
                                         "VALUES (?, ?, ?, 0) ON DUPLICATE KEY UPDATE TeslimTarihi = VALUES(TeslimTarihi), "
                                         "TesisId = VALUES(TesisId), BakimAy = 0"));
                q.addBind(id).addBind(dateTimeText(f.deliveredAt)).addBind(f.siteId).exec();
            } else {
                q.prepare(QStringLiteral("DELETE FROM arzbkm_form_teslim WHERE ArzBkmId = ?"));
                q.addBind(id).exec();
            }
            t.commit();
            r.id = id;
            break;
        } catch (const DbError &e) {
            if (!e.duplicateKey())
                throw;
            // A number the user chose is refused rather than changed silently. A proposed one gets
            // at most 21 tries, attempts 0 to 20.
            if (!f.numberProposed || attempt >= 20)
                throw Refusal(numberTakenText());
            number = nextFreeNumber(dm, number, f.id);
        }
    }
    // This comparison must come before f.number is overwritten, or the two would be equal and the
    // change of number would go unreported.
    if (number != f.number.trimmed())
        r.numberNote = QStringLiteral("%1 numaralı fiş başka bir kullanıcı tarafından kullanıldı; kayıt %2 numarası ile kaydedildi.")
                           .arg(f.number.trimmed(), number);
    f.id = r.id;
    f.number = number;
    f.summary = summary;
    r.number = number;
    // The counter moves only after the commit and only for a new record. The repeat count then
    // includes the fault just saved if its date lies in the window, as repeatNoticeText() expects.
    if (isNew) {
        Numbering::advance(dm, Numbering::FaultVoucher, QString(), number);
        r.recentFaults = faultsInLast30Days(dm, f.siteId, today);
    }
    return r;
}

// Tipi = 0 keeps a repair definition's id from being read as a result; such an id gives NoResult,
// as does an unknown one.
int resultState(TDataModul &dm, int resultId)
{
    if (resultId <= 0)
        return NoResult;
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT Durum FROM sonuc WHERE SonucId = ? AND Tipi = 0"));
    q.addBind(resultId).exec();
    return q.next() ? q.value(0).toInt() : NoResult;
}

// The join demands that the invoice row still exists, so a line that merely carries an old invoice
// id does not count, nor does an archived one with -1.
bool hasInvoicedLine(TDataModul &dm, int recordId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT 1 FROM arzbkm_detay d JOIN ch_fatura f ON f.FaturaId = d.FaturaId "
                             "WHERE d.ArzBkmId = ? AND d.FaturaId >= 1 LIMIT 1"));
    q.addBind(recordId).exec();
    return q.next();
}

// A database error containing the invoiced text becomes a Refusal; other errors pass on unchanged.
// The match is by wording, so invoicedText() and the message raised in the database must stay the
// same.
void removeRecord(TDataModul &dm, int recordId)
{
    try {
        Sql::Transaction t(dm.connAsansor());
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("CALL arzbkm_sil(?)"));
        q.addBind(recordId).exec();
        t.commit();
    } catch (const DbError &e) {
        if (e.message().contains(invoicedText()))
            throw Refusal(invoicedText());
        throw;
    }
}

// Open means without a result, SonucId 0. The highest id wins when there are several, exceptId
// lets a record leave itself out, and 0 means none.
int openFaultOf(TDataModul &dm, int siteId, int exceptId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT ArzBkmId FROM arzbkm WHERE TesisId = ? AND KayitTipi = 0 AND SonucId = 0 "
                             "AND ArzBkmId <> ? ORDER BY ArzBkmId DESC LIMIT 1"));
    q.addBind(siteId).addBind(exceptId).exec();
    return q.next() ? q.value(0).toInt() : 0;
}

// The first day counts: with today 31 March the window starts on 1 March. There is no upper bound,
// so a later-dated fault counts too.
int faultsInLast30Days(TDataModul &dm, int siteId, const QDate &today)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM arzbkm WHERE TesisId = ? AND KayitTipi = 0 AND Tarih >= ?"));
    q.addBind(siteId).addBind(dateText(today.addDays(-30))).exec();
    return q.scalar().toInt();
}

namespace {

QString shortDate(const QDate &d)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(d, QLocale::ShortFormat);
}

} // namespace

// n includes the new fault: with n = 3 the text reports 2 earlier records and calls this the 3rd.
QString repeatNoticeText(const QString &customerTitle, const QString &siteName, int n, const QDate &today)
{
    return QStringLiteral("[ ") + customerTitle + QStringLiteral(" - ") + siteName
           + QStringLiteral(" ] Asansörü için Son 30 Gün İçerisinde ") + u'\n' + QStringLiteral(" ( ")
           + shortDate(today.addDays(-30)) + QStringLiteral(" - ") + shortDate(today)
           + QStringLiteral(" Tarihleri Arasında ) ") + u'\n' + QString::number(n - 1)
           + QStringLiteral(" Defa Arıza Kaydı Açılmış") + u'\n' + u'\n' + QString::number(n)
           + QStringLiteral(". Kaydı Oluşturulmuştur");
}

// Prints n as given, so it suits a count that does not include a new fault, unlike
// repeatNoticeText().
QString repeatWarningText(int n, const QDate &today)
{
    return QStringLiteral("Bu Tesisten Son 30 Gün İçerisinde \n( ") + shortDate(today.addDays(-30)) + QStringLiteral(" - ")
           + shortDate(today) + QStringLiteral(" Tarihleri Arasında ) \n") + QString::number(n)
           + QStringLiteral(" Defa Arıza Kaydı Açılmış");
}

// An empty result means either that the mail went out or that there was nothing to do: blank text,
// no settings row, or sending switched off. Otherwise the text names the missing sender or
// recipient, or carries the error of the failed delivery.
QString sendRepeatNotice(TDataModul &dm, const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT ArizaEPostaGonder, ArizaEPostaGonderen, ArizaEPostaAlan FROM ")
              + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" LIMIT 1"));
    q.exec();
    if (!q.next() || q.value(0).toInt() != 1)
        return {};
    const QString sender = q.value(1).toString().trimmed();
    const QString to = q.value(2).toString().trimmed();
    if (sender.isEmpty())
        return QStringLiteral("Arıza bildirimi için gönderen e-posta hesabı seçilmemiş.");
    if (to.isEmpty())
        return QStringLiteral("Arıza bildirimi için alıcı e-posta adresi girilmemiş.");
    Mail::Message m;
    m.to = Mail::splitAddresses(to);
    m.subject = QStringLiteral("Vinkoral Otomatik Asansör - Arıza Bildirimi");
    m.body = text;
    const Mail::SendResult r = MailAccounts::sendAs(dm, sender, m);
    return r.ok ? QString() : r.error;
}

} // namespace ServiceRecords
