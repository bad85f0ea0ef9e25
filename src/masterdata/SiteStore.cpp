/*
 * Loads, checks and saves sites, held as values by column name, and builds the queries of the
 * lists about them. saveColumns() ties reading and writing together: load() selects these columns,
 * blankSite() fills them and writeColumns() binds them in the same order to the database function
 * tesis_iu. save() makes its checks first and then writes the site, its barcodes and its special
 * fees in one transaction, in that order because the last two need the site's id. The list
 * functions turn a filter into a ListQuery whose binds must follow the order of the marks in its
 * SQL.
 */
#include "masterdata/SiteStore.h"

#include <QSqlRecord>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/ListConditions.h"
#include "frame/Numbering.h"
#include "masterdata/CurrencyStore.h"

namespace SiteStore {

namespace {

const QString IdField = QStringLiteral("TesisId");

// These columns are treated apart both ways: unset ones are read as an invalid QDate and written
// as the zero date. A date column missing from this list would be bound as an empty string when
// not set.
bool isDateColumn(const QString &column)
{
    static const QStringList dates{QStringLiteral("GarantiTarih"), QStringLiteral("KontrolTarih"),
                                   QStringLiteral("SBaslama"), QStringLiteral("SBitis"), QStringLiteral("SFesih")};
    return dates.contains(column);
}

// Stores an unset date as the zero date, not as NULL; the list queries below test for that text.
QString dateText(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("0000-00-00");
}

// A row of tesis as a site: dates as QDate (invalid when not set), the rest as read.
Site fromRecord(Query &q)
{
    Site s;
    const QSqlRecord r = q.raw().record();
    for (int i = 0; i < r.count(); ++i) {
        const QString name = r.fieldName(i);
        QVariant v = q.value(i);
        // The zero date is no valid QDate, so callers need only ask isValid() to see whether a
        // date is set.
        if (isDateColumn(name) && !v.toDate().isValid())
            v = QDate();
        s.insert(name, v);
    }
    return s;
}

// The customer's address and currency for a new site.
void takeCustomer(TDataModul &dm, Site &s, int customerId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT Adres, CaddeId, MahalleId, IlceId, IlId, UlkeId, PostaKodu, DovizId FROM cari "
                             "WHERE CariId = ?"));
    q.addBind(customerId).exec();
    int currency = 0;
    if (q.next()) {
        // These columns have the same names in cari and tesis, so one loop copies them. For an
        // unknown customer they keep the values the site already has.
        for (const char *column : {"Adres", "CaddeId", "MahalleId", "IlceId", "IlId", "UlkeId", "PostaKodu"})
            s.insert(QLatin1String(column), q.value(QLatin1String(column)));
        currency = q.value(QStringLiteral("DovizId")).toInt();
    }
    // The currency is chosen in three steps: the customer's own, else the lowest DovizId there is,
    // else BaseCurrency. On an empty table MIN gives NULL, which reads as 0 and leads to the last
    // step.
    if (currency <= 0) {
        q.prepare(QStringLiteral("SELECT MIN(DovizId) FROM doviz"));
        q.exec();
        currency = q.scalar().toInt();
    }
    s.insert(QStringLiteral("DovizId"), currency > 0 ? currency : CurrencyStore::BaseCurrency);
}

Site blankSite()
{
    Site s;
    // Each saved column gets an entry, even without a value. CariId and DovizId are still unset
    // when this function ends; newSite() supplies them.
    for (const QString &c : saveColumns())
        s.insert(c, isDateColumn(c) ? QVariant(QDate()) : QVariant());
    const QStringList zeros{QStringLiteral("TesisId"), QStringLiteral("BolgeId"), QStringLiteral("CaddeId"),
                            QStringLiteral("MahalleId"), QStringLiteral("IlceId"), QStringLiteral("IlId"),
                            QStringLiteral("UlkeId"), QStringLiteral("TesisTipId"), QStringLiteral("Sinif"),
                            QStringLiteral("MarkaId"), QStringLiteral("Daire"), QStringLiteral("Durak"),
                            QStringLiteral("Kapasite"), QStringLiteral("TipId"), QStringLiteral("Hiz"),
                            QStringLiteral("Anahtar"), QStringLiteral("BakimUcret"), QStringLiteral("BakimPerId"),
                            QStringLiteral("ServisUcret"), QStringLiteral("ArizaPerId"), QStringLiteral("Garanti"),
                            QStringLiteral("KontrolRenk"), QStringLiteral("CE"), QStringLiteral("Latitude"),
                            QStringLiteral("Longitude"), QStringLiteral("Accuracy"), QStringLiteral("DurumServisDisi"),
                            QStringLiteral("MontajYili")};
    // Among them TesisId: an id of 0 is what makes save() treat the site as new.
    for (const QString &c : zeros)
        s.insert(c, 0);
    // These come last because they replace what the first loop entered, such as the invalid date
    // in SFesih.
    s.insert(QStringLiteral("BakimAyList"), everyMonth());
    s.insert(QStringLiteral("SFesih"), openEnd());
    s.insert(QStringLiteral("DurumBakim"), 1);
    s.insert(QStringLiteral("DurumAriza"), 1);
    return s;
}

void writeFees(TDataModul &dm, int siteId, QList<SpecialFee> &fees)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT tesis_bakimucret_iu(?, ?, ?, ?, ?, ?)"));
    for (SpecialFee &f : fees) {
        // Periods are widened to whole months on the way to the database: 15.03.2024 to 02.05.2024
        // is stored as 2024-03-01 to 2024-05-31. The id that comes back is kept in the caller's
        // list.
        q.addBind(f.id).addBind(siteId).addBind(monthStart(f.from).toString(Qt::ISODate))
            .addBind(monthEnd(f.to).toString(Qt::ISODate)).addBind(f.fee).addBind(f.note).exec();
        f.id = q.scalar().toInt();
    }
}

} // namespace

const QStringList &saveColumns()
{
    // The order is that of the parameters of tesis_iu, since writeColumns() binds by position.
    // Moving or adding a column here without the same change in the database function would put
    // values into the wrong fields. Reading goes by field name and does not depend on the order.
    static const QStringList columns{
        QStringLiteral("TesisId"), QStringLiteral("CariId"), QStringLiteral("TesisKodu"), QStringLiteral("ProjeKodu"),
        QStringLiteral("TesisAdi"), QStringLiteral("BolgeId"), QStringLiteral("Adres"), QStringLiteral("CaddeId"),
        QStringLiteral("MahalleId"), QStringLiteral("IlceId"), QStringLiteral("IlId"), QStringLiteral("UlkeId"),
        QStringLiteral("PostaKodu"), QStringLiteral("SicilNo"), QStringLiteral("TesisTipId"), QStringLiteral("Sinif"),
        QStringLiteral("MarkaId"), QStringLiteral("Daire"), QStringLiteral("Durak"), QStringLiteral("DurakList"),
        QStringLiteral("Kapasite"), QStringLiteral("TipId"), QStringLiteral("Hiz"), QStringLiteral("Anahtar"),
        QStringLiteral("DovizId"), QStringLiteral("BakimAyList"), QStringLiteral("BakimUcret"), QStringLiteral("BakimPerId"),
        QStringLiteral("ServisUcret"), QStringLiteral("ArizaPerId"), QStringLiteral("Garanti"), QStringLiteral("GarantiTarih"),
        QStringLiteral("KontrolTarih"), QStringLiteral("KontrolRenk"), QStringLiteral("CE"), QStringLiteral("NoBody"),
        QStringLiteral("NoBodyFirma"), QStringLiteral("SeriNo"), QStringLiteral("Standart"), QStringLiteral("Latitude"),
        QStringLiteral("Longitude"), QStringLiteral("Accuracy"), QStringLiteral("SozlesmeNo"), QStringLiteral("SBaslama"),
        QStringLiteral("SBitis"), QStringLiteral("SFesih"), QStringLiteral("DurumBakim"), QStringLiteral("DurumBakimAck"),
        QStringLiteral("DurumAriza"), QStringLiteral("DurumArizaAck"), QStringLiteral("DurumServisDisi"),
        QStringLiteral("DurumServisDisiAck"), QStringLiteral("YTcKimlik"), QStringLiteral("YetkiliAdi"),
        QStringLiteral("YUnvan"), QStringLiteral("YTelefon"), QStringLiteral("YCep"), QStringLiteral("YFax"),
        QStringLiteral("YEPosta"), QStringLiteral("Aciklama"), QStringLiteral("KimlikNo"), QStringLiteral("MontajYili")};
    return columns;
}

// --- values and rules -----------------------------------------------------------------------------

QString monthList(const QList<bool> &months)
{
    QStringList parts;
    // Twelve entries come out whatever the length of the input, as months beyond its end count as
    // false. January switched off gives 01=0, December switched on 12=1.
    for (int m = 0; m < 12; ++m)
        parts << QStringLiteral("%1=%2").arg(m + 1, 2, 10, QLatin1Char('0')).arg(months.value(m) ? 1 : 0);
    return parts.join(Separator);
}

QList<bool> months(const QString &list)
{
    // A site without a stored list is maintained in every month, whereas in a list that is present
    // a month it does not name is off.
    if (list.trimmed().isEmpty())
        return QList<bool>(12, true);
    QList<bool> flags(12, false);
    for (const QString &part : list.split(Separator, Qt::SkipEmptyParts)) {
        const int month = part.section(u'=', 0, 0).trimmed().toInt();
        // Entries with an unreadable month (read as 0) or one outside 1 to 12 are skipped. "03=1"
        // sets the third flag, index 2.
        if (month >= 1 && month <= 12)
            flags[month - 1] = part.section(u'=', 1).trimmed() == QLatin1String("1");
    }
    return flags;
}

QStringList stopNames(const QString &list)
{
    // Splitting an empty text would give one empty name, and save() would count it as a stop.
    // Empty names inside a list are kept, so the others hold their places.
    return list.isEmpty() ? QStringList() : list.split(Separator);
}

QString stopList(const QStringList &names)
{
    return names.join(Separator);
}

// Returns the message instead of throwing, so it can be used to check input early; an empty result
// means the name is accepted. save() turns the message into a Refusal.
QString nameProblem(const QString &name)
{
    if (name.contains(Separator))
        return QStringLiteral("İsimlerde \"|\" karakteri kullanılamaz!");
    return {};
}

QString labelName(int label)
{
    switch (label) {
    case 1: return QStringLiteral("Yeşil");
    case 2: return QStringLiteral("Mavi");
    case 3: return QStringLiteral("Sarı");
    case 4: return QStringLiteral("Kırmızı");
    default: return QStringLiteral("-Muayene Yok-");
    }
}

// The colours are red-green-blue numbers. listSource() writes them into its SQL as well, so a
// change here reaches the grid.
int labelColour(int label)
{
    switch (label) {
    case 1: return 0x00FF00; // lime
    case 2: return 0x0000FF; // blue
    case 3: return 0xFFFF00; // yellow
    case 4: return 0xFF0000; // red
    default: return 0xC0C0C0; // silver
    }
}

// The intervals are repeated in the CASE of listSource() and have to be changed in both places.
// Label 3 on 2024-01-01 gives 2024-04-30; twelve months after 2024-02-29 is 2025-02-28, since the
// day is held to the end of the month. No date comes back when the last inspection is not set or
// the label is not 1 to 4.
QDate nextInspection(const QDate &last, int label)
{
    if (!last.isValid())
        return {};
    switch (label) {
    case 1:
    case 2: return last.addMonths(12);
    case 3: return last.addDays(120);
    case 4: return last.addDays(60);
    default: return {};
    }
}

// The limits belong to the nearer band: 15 still has the first colour, 16 to 30 the second.
// Overdue inspections have negative days and so fall into the first band.
int daysLeftColour(int days)
{
    // The program's colours are given blue-green-red; these are the same as RGB.
    if (days <= 15)
        return 0xFEB1B4;
    if (days <= 30)
        return 0xFFFFB0;
    return 0xC2FEB1;
}

QDate monthStart(const QDate &d)
{
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

// Takes the month's real length, so 2024-02-10 gives 2024-02-29. An invalid date stays invalid.
QDate monthEnd(const QDate &d)
{
    return d.isValid() ? QDate(d.year(), d.month(), d.daysInMonth()) : QDate();
}

// Widens both dates to whole months and, if they are then in the wrong order, lets the one just
// changed win. With an end of 31.05.2024, a start changed to 20.08.2024 moves the end to
// 31.08.2024; had the end been changed instead, the start would go back to 01.05.2024.
void alignPeriod(QDate &from, QDate &to, bool startChanged)
{
    from = monthStart(from);
    to = monthEnd(to);
    // A period within one month is in order after the widening. With one date missing there is
    // nothing to compare, so the other is only widened.
    if (!from.isValid() || !to.isValid() || from <= to)
        return;
    if (startChanged)
        to = monthEnd(from);
    else
        from = monthStart(to);
}

QString overlapProblem(const QList<SpecialFee> &fees)
{
    // Each pair is compared once, and the first clash found is the one reported.
    for (int i = 0; i < fees.size(); ++i)
        for (int j = i + 1; j < fees.size(); ++j) {
            const SpecialFee &a = fees[i];
            const SpecialFee &b = fees[j];
            // Two periods overlap when each begins no later than the other ends. Whole months are
            // compared, as writeFees() stores them: one ending on 10 March and another beginning
            // on 20 March clash although no day is shared.
            if (monthStart(a.from) <= monthEnd(b.to) && monthStart(b.from) <= monthEnd(a.to))
                return QStringLiteral("Özel bakım ücreti dönemleri çakışıyor: %1 - %2 ile %3 - %4. Her ay için tek bir "
                                      "özel ücret girilebilir.")
                    .arg(a.from.toString(QStringLiteral("MM.yyyy")), a.to.toString(QStringLiteral("MM.yyyy")),
                         b.from.toString(QStringLiteral("MM.yyyy")), b.to.toString(QStringLiteral("MM.yyyy")));
        }
    return {};
}

// --- reading --------------------------------------------------------------------------------------

std::optional<Site> load(TDataModul &dm, int siteId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT %1 FROM tesis WHERE TesisId = ?").arg(saveColumns().join(QStringLiteral(", "))));
    q.addBind(siteId).exec();
    // fromRecord() reads the row the query stands on, so this step has to come first.
    if (!q.next())
        return std::nullopt;
    return fromRecord(q);
}

Site newSite(TDataModul &dm, int customerId)
{
    // The blank values go in first and the customer's data over them; the other way round they
    // would be wiped out.
    Site s = blankSite();
    s.insert(QStringLiteral("CariId"), customerId);
    takeCustomer(dm, s, customerId);
    return s;
}

std::optional<Site> fromTemplate(TDataModul &dm, int templateId, int customerId)
{
    std::optional<Site> t = load(dm, templateId);
    if (!t)
        return std::nullopt;
    Site s = *t;
    const Site blank = blankSite();
    // What belongs to the template's own lift or its own history stays with it.
    for (const char *column : {"TesisId", "SicilNo", "KimlikNo", "SeriNo", "KontrolTarih", "KontrolRenk", "Latitude",
                               "Longitude", "Accuracy", "DurumServisDisi", "DurumServisDisiAck", "DurumBakimAck"})
        s.insert(QLatin1String(column), blank.value(QLatin1String(column)));
    // Only the customer is replaced. The address, currency and contract data stay those of the
    // template, as takeCustomer() is not called here. The blank TesisId taken over above makes
    // save() store a new site.
    s.insert(QStringLiteral("CariId"), customerId);
    return s;
}

QList<SpecialFee> loadFees(TDataModul &dm, int siteId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT BakimUcretId, BaslamaTarihi, BitisTarihi, Ucret, Aciklama FROM tesis_bakimucret "
                             "WHERE TesisId = ? ORDER BY BaslamaTarihi, BakimUcretId"));
    q.addBind(siteId).exec();
    QList<SpecialFee> fees;
    while (q.next())
        fees.append({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toDate(), q.value(3).toDouble(),
                     q.value(4).toString()});
    return fees;
}

std::optional<QPair<double, double>> storedPosition(TDataModul &dm, int siteId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT Latitude, Longitude FROM tesis WHERE TesisId = ?"));
    q.addBind(siteId).exec();
    // No result means there is no such site. A site whose position was not recorded gives 0, 0, so
    // callers have to tell the two apart.
    if (!q.next())
        return std::nullopt;
    return QPair<double, double>(q.value(0).toDouble(), q.value(1).toDouble());
}

bool registrationTaken(TDataModul &dm, const QString &number, int ownId)
{
    const QString n = number.trimmed();
    // Empty and "0" both mean that no registration number was given, and many sites may share
    // them.
    if (n.isEmpty() || n == QLatin1String("0"))
        return false;
    Query q = dm.newCompanyQuery();
    // The site's own row is left out, so saving it unchanged finds no clash. For a new site the
    // own id is 0 or less.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM tesis WHERE SicilNo = ? AND TesisId <> ?"));
    q.addBind(n).addBind(ownId).exec();
    return q.scalar().toInt() > 0;
}

// --- writing --------------------------------------------------------------------------------------

int writeColumns(TDataModul &dm, const Site &site)
{
    QStringList marks;
    for (int i = 0; i < saveColumns().size(); ++i)
        marks << QStringLiteral("?");
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT tesis_iu(%1)").arg(marks.join(QStringLiteral(", "))));
    // Walks the columns in the order of the marks, one bind for each. Unset dates go as the zero
    // date and other unset values as empty strings, so no unset value is sent as NULL.
    for (const QString &c : saveColumns()) {
        const QVariant v = site.value(c);
        if (isDateColumn(c))
            q.addBind(dateText(v));
        else if (!v.isValid())
            q.addBind(QString());
        else
            q.addBind(v);
    }
    q.exec();
    return q.scalar().toInt();
}

// Checks everything it can before the transaction opens, so a refused request writes nothing. The
// request is changed along the way: it receives the trimmed registration number, the site's id,
// the ids of the fees and any standard barcodes made.
int save(TDataModul &dm, SaveRequest &r)
{
    Site &s = r.site;
    const int ownId = s.value(IdField).toInt();
    const bool isNew = ownId <= 0;
    const QString registration = s.value(QStringLiteral("SicilNo")).toString().trimmed();
    // Put back trimmed so that the stored number is the same text registrationTaken() compares.
    s.insert(QStringLiteral("SicilNo"), registration);
    if (registrationTaken(dm, registration, ownId))
        throw RegistrationTaken();
    const QStringList stops = stopNames(s.value(QStringLiteral("DurakList")).toString());
    const int stopCount = s.value(QStringLiteral("Durak")).toInt();
    // Fewer names than stops are accepted, more are not: with 3 stops a fourth name is refused.
    if (stops.size() > stopCount)
        throw Refusal(QStringLiteral("%1 Adet durak adı girebilirsiniz").arg(stopCount));
    for (const QString &field : {QStringLiteral("TesisAdi"), QStringLiteral("TesisKodu")})
        if (const QString p = nameProblem(s.value(field).toString()); !p.isEmpty())
            throw Refusal(p);
    if (const QString p = overlapProblem(r.fees); !p.isEmpty())
        throw Refusal(p);

    Sql::Transaction t(dm.connAsansor());
    // Another workstation can store the same registration number after the check above. The write
    // then yields no id, and the caller gets the same RegistrationTaken as from the check.
    const std::optional<int> id = Sql::saveUnlessDuplicate([&] { return writeColumns(dm, s); });
    if (!id)
        throw RegistrationTaken();
    s.insert(IdField, *id);
    SiteBarcodes::write(dm, *id, r.barcodes);
    // Standard barcodes are made only for a request that brings none of its own. This follows the
    // site's write because it needs the id, which a new site does not have before.
    if (r.createBarcodes && r.barcodes.isEmpty()) {
        const QList<SiteBarcode> made = SiteBarcodes::createStandard(dm, *id, s.value(QStringLiteral("TesisAdi")).toString(),
                                                                     SiteBarcodes::standardKinds());
        r.barcodes << made;
    }
    writeFees(dm, *id, r.fees);
    t.commit();
    // Runs after the commit, so a save that fails does not advance the numbering. isNew was
    // settled at the start because the site carries its new id by now.
    if (isNew)
        Numbering::advance(dm, Numbering::Site, QString(), registration);
    return *id;
}

// Takes effect without a save() of the site and opens no transaction of its own.
void removeFee(TDataModul &dm, int feeId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM tesis_bakimucret WHERE BakimUcretId = ?"));
    q.addBind(feeId).exec();
}

// --- bulk change ----------------------------------------------------------------------------------

int bulkUpdate(TDataModul &dm, const QList<int> &ids, const QList<BulkValue> &values, const QDate &today)
{
    // Column names become part of the SQL text, and this list decides which ones may. Another name
    // is a mistake of the calling code and throws before any SQL runs.
    static const QStringList allowed{
        QStringLiteral("BolgeId"), QStringLiteral("TipId"), QStringLiteral("ProjeKodu"), QStringLiteral("SozlesmeNo"),
        QStringLiteral("SBaslama"), QStringLiteral("SBitis"), QStringLiteral("SFesih"), QStringLiteral("DovizId"),
        QStringLiteral("BakimUcret"), QStringLiteral("BakimPerId"), QStringLiteral("DurumBakim"),
        QStringLiteral("DurumBakimAck"), QStringLiteral("ServisUcret"), QStringLiteral("ArizaPerId"),
        QStringLiteral("DurumAriza"), QStringLiteral("DurumArizaAck"), QStringLiteral("BakimAyList")};
    // An empty list on either side would leave the SET or the IN () without content, which is
    // invalid SQL.
    if (ids.isEmpty() || values.isEmpty())
        return 0;
    QStringList sets;
    QVariantList binds;
    bool stateSet = false;
    for (const BulkValue &v : values) {
        if (!allowed.contains(v.column))
            throw std::invalid_argument("bulkUpdate: column not allowed");
        // Each assignment is added together with its bind, so marks and values stay in step.
        sets << Sql::ident(v.column) + QStringLiteral(" = ?");
        binds << (isDateColumn(v.column) ? QVariant(dateText(v.value)) : v.value);
        if (v.column == QLatin1String("DurumBakim"))
            stateSet = true;
    }
    // A termination date given without DurumBakim decides the state itself. With today at
    // 2024-06-10, a date of 2024-06-10 or later sets 1; 2024-06-09 or no date sets 0. The second
    // pass is needed because DurumBakim may come after SFesih in the values, and an explicit state
    // takes precedence.
    for (const BulkValue &v : values)
        if (v.column == QLatin1String("SFesih") && !stateSet) {
            const QDate day = today.isValid() ? today : QDate::currentDate();
            sets << QStringLiteral("DurumBakim = ?");
            binds << (v.value.toDate().isValid() && v.value.toDate() >= day ? 1 : 0);
        }
    QStringList marks;
    // The ids are bound after the new values because the WHERE follows the SET.
    for (int id : ids) {
        marks << QStringLiteral("?");
        binds << id;
    }
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("UPDATE tesis SET %1 WHERE TesisId IN (%2)")
                  .arg(sets.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    for (const QVariant &b : binds)
        q.addBind(b);
    q.exec();
    return q.numRowsAffected();
}

// --- lists ----------------------------------------------------------------------------------------

ListQuery listSource(const ListFilter &f)
{
    const QDate today = f.today.isValid() ? f.today : QDate::currentDate();
    // The next inspection and the days left, computed by the server for every row so the grid can
    // sort and filter on them.
    const QString next = QStringLiteral(
        "CASE WHEN v.KontrolTarih IS NULL OR v.KontrolTarih = '0000-00-00' THEN NULL "
        "WHEN v.KontrolRenk IN (1, 2) THEN v.KontrolTarih + INTERVAL 1 YEAR "
        "WHEN v.KontrolRenk = 3 THEN v.KontrolTarih + INTERVAL 120 DAY "
        "WHEN v.KontrolRenk = 4 THEN v.KontrolTarih + INTERVAL 60 DAY END");
    // Built from labelColour() so that server and program agree: "CASE v.KontrolRenk WHEN 1 THEN
    // 65280", the next labels likewise, and "ELSE 12632256 END".
    QString labelColourSql = QStringLiteral("CASE v.KontrolRenk");
    for (int label = 1; label <= 4; ++label)
        labelColourSql += QStringLiteral(" WHEN %1 THEN %2").arg(label).arg(labelColour(label));
    labelColourSql += QStringLiteral(" ELSE %1 END").arg(labelColour(0));
    // Holds three marks for today's date, one per test. Rows without a next inspection get 0 in
    // place of a band colour. The arguments 15, 30 and 31 below pick one day count from each band
    // of daysLeftColour(); the limits in this text have to match that function.
    const QString daysColourSql = QStringLiteral("CASE WHEN DATEDIFF(%1, ?) IS NULL THEN 0 WHEN DATEDIFF(%1, ?) <= 15 THEN %2 "
                                                 "WHEN DATEDIFF(%1, ?) <= 30 THEN %3 ELSE %4 END")
                                      .arg(next)
                                      .arg(daysLeftColour(15))
                                      .arg(daysLeftColour(30))
                                      .arg(daysLeftColour(31));
    // The balances are summed once for every customer: the LIMIT keeps the server from summing a
    // customer's ledger again for each of its sites (a lateral join, three times slower here).
    const QString select = QStringLiteral(
        "SELECT v.TesisId, v.CariId, v.CariKod, v.Unvani, v.KontrolRenk, v.KontrolRenkAck AS Etiket, v.KimlikNo, "
        "v.TesisKodu, v.ProjeKodu, v.SicilNo, v.TesisAdi, NULLIF(v.KontrolTarih, '0000-00-00') AS KontrolTarih, "
        "%1 AS SonrakiKontrolTarih, DATEDIFF(%1, ?) AS KontrolKalanGun, %2 AS EtiketRenk, %3 AS KalanRenk, "
        "v.BolgeKodu, v.BolgeAdi, v.SinifAdi, v.TipAdi, v.MarkaAdi, v.TesisTipAdi, v.Daire, v.Durak, v.Kapasite, v.Hiz, "
        "v.Adres, v.CaddeAdi, v.MahalleAdi, v.IlceAdi, v.IlAdi, v.Yetkili, v.CariCep, v.YetkiliAdi, v.YTelefon, v.YCep, "
        "v.BakimUcret, v.ServisUcret, v.DovizTipi, v.BakimPerAdi, pb.Telefon1 AS BakimPerTelefon1, "
        "pb.Telefon2 AS BakimPerTelefon2, v.ArizaPerAdi, IF(v.Garanti = 1, 'Evet', 'Hayır') AS Garanti, "
        "NULLIF(v.GarantiTarih, '0000-00-00') AS GarantiTarih, IF(v.CE = 1, 'Evet', 'Hayır') AS CE, v.SozlesmeNo, "
        "NULLIF(v.SBaslama, '0000-00-00') AS SBaslama, NULLIF(v.SBitis, '0000-00-00') AS SBitis, "
        "NULLIF(NULLIF(v.SFesih, '0000-00-00'), '2050-01-01') AS SFesih, "
        "IF(v.DurumBakim = 1, 'Sözleşme Devam Ediyor', 'Sözleşme Fesh Edildi') AS Durum, v.Latitude, v.Longitude, "
        "IFNULL(cb.Bakiye, 0) AS CariBakiye, v.Aciklama "
        "FROM tesis_list_vw v "
        "LEFT JOIN personel pb ON pb.PerId = v.BakimPerId AND v.BakimPerId > 0 "
        "LEFT JOIN (SELECT CariId, Bakiye FROM cari_list_bakiye_vw LIMIT 4294967295) cb ON cb.CariId = v.CariId")
                               .arg(next, labelColourSql, daysColourSql);
    ListConditions c;
    // Bound before the conditions, as these marks stand in the select list ahead of the WHERE. A
    // further mark there must raise the count, or the values after it shift by one place.
    for (int i = 0; i < 4; ++i) // the days left and the three tests of its colour
        c.binds << Sql::date(today);
    c.equals(QStringLiteral("v.CariTip"), 1);
    c.contains(QStringLiteral("v.TesisAdi"), f.name);
    c.contains(QStringLiteral("v.CariKod"), f.code);
    c.contains(QStringLiteral("v.Unvani"), f.title);
    c.containsAny({QStringLiteral("v.TesisKodu"), QStringLiteral("v.ProjeKodu"), QStringLiteral("v.KimlikNo")}, f.codes);
    c.containsAny({QStringLiteral("v.Yetkili"), QStringLiteral("v.CariCep"), QStringLiteral("v.YetkiliAdi"),
                   QStringLiteral("v.YCep")},
                  f.contact);
    const QList<QPair<QString, int>> ids{{QStringLiteral("v.BolgeId"), f.regionId},
                                         {QStringLiteral("v.Sinif"), f.classId},
                                         {QStringLiteral("v.TipId"), f.typeId},
                                         {QStringLiteral("v.BakimPerId"), f.maintenanceStaffId},
                                         {QStringLiteral("v.ArizaPerId"), f.faultStaffId}};
    // An id of 0 or less means that filter is not in use and adds no condition.
    for (const auto &[column, id] : ids)
        if (id > 0)
            c.equals(column, id);
    // A contract choice other than these two adds no condition, so terminated and running
    // contracts are listed together.
    if (f.contract == ListFilter::Ended)
        c.equals(QStringLiteral("v.DurumBakim"), 0);
    else if (f.contract == ListFilter::InForce)
        c.equals(QStringLiteral("v.DurumBakim"), 1);
    if (f.position == ListFilter::WithPosition)
        c.add(QStringLiteral("v.Latitude > 0"));
    else if (f.position == ListFilter::WithoutPosition)
        c.add(QStringLiteral("NOT (v.Latitude > 0)"));
    const QList<std::tuple<QString, QDate, QDate>> ranges{{QStringLiteral("v.SBaslama"), f.startFrom, f.startTo},
                                                         {QStringLiteral("v.SBitis"), f.endFrom, f.endTo},
                                                         {QStringLiteral("v.SFesih"), f.terminatedFrom, f.terminatedTo}};
    // Both ends are inclusive and independent: with only the first date given, the range is open
    // towards later dates.
    for (const auto &[column, from, to] : ranges) {
        if (from.isValid())
            c.add(column + QStringLiteral(" >= ?"), {Sql::date(from)});
        if (to.isValid())
            c.add(column + QStringLiteral(" <= ?"), {Sql::date(to)});
    }
    return c.query(select, IdField, QStringLiteral("CariKod, Unvani, TesisAdi"));
}

ListQuery searchSource(const SearchFilter &f)
{
    const QDate today = f.today.isValid() ? f.today : QDate::currentDate();
    // The nested NULLIF shows both the zero date and 2050-01-01 as empty, so a site without a real
    // termination date displays none.
    const QString select = QStringLiteral(
        "SELECT v.TesisId, v.CariId, v.CariKod, v.Unvani, v.TesisKodu, v.TesisAdi, v.YetkiliAdi, v.YTelefon, v.YCep, "
        "v.Adres, v.CaddeAdi, v.MahalleAdi, v.IlceAdi, v.IlAdi, v.BolgeAdi, v.TipAdi, v.BakimPerAdi, "
        "NULLIF(NULLIF(v.SFesih, '0000-00-00'), '2050-01-01') AS SFesih FROM tesis_list_vw v");
    ListConditions c;
    // Without a customer kind all kinds are searched, and the termination test below still applies
    // to kind 1.
    if (f.customerKind > 0)
        c.equals(QStringLiteral("v.CariTip"), f.customerKind);
    // A maintenance customer's terminated sites are not offered.
    c.add(QStringLiteral("(v.CariTip <> 1 OR v.SFesih >= ?)"), {Sql::date(today)});
    c.contains(QStringLiteral("v.CariKod"), f.code);
    c.contains(QStringLiteral("v.Unvani"), f.title);
    c.contains(QStringLiteral("v.TesisKodu"), f.siteCode);
    c.contains(QStringLiteral("v.TesisAdi"), f.siteName);
    c.contains(QStringLiteral("v.YetkiliAdi"), f.contact);
    c.contains(QStringLiteral("v.Adres"), f.address);
    c.contains(QStringLiteral("v.CaddeAdi"), f.street);
    c.contains(QStringLiteral("v.MahalleAdi"), f.quarter);
    c.contains(QStringLiteral("v.IlceAdi"), f.district);
    c.contains(QStringLiteral("v.IlAdi"), f.province);
    return c.query(select, IdField, QStringLiteral("CariKod, TesisAdi"));
}

ListQuery fittedPartsSource(int siteId)
{
    // A missing exchange rate counts as 1. A unit price of 10 at rate 30 with quantity 2 and Kdv
    // 20 gives 300 per unit, 600 in total and 720 with tax. The totals start from the unrounded
    // price, so they can differ slightly from the rounded unit price times the quantity.
    const QString select = QStringLiteral(
        "SELECT d.AbDetayId, d.ArzBkmId, a.KayitTipi AS KayitTuru, d.Tarih, a.FisNo, "
        "IF(a.KayitTipi IN (0, 2), 'Arıza', 'Bakım') AS KayitTipi, d.StokKodu, "
        "d.StokAdi, d.StokBirim, d.TakilanYer, d.Marka, d.SeriNo, IF(d.Garanti = 1, 'Evet', 'Hayır') AS Garanti, d.Adet, "
        "d.Kdv, d.DovizTipi, d.BirimFiyat, ROUND(d.BirimFiyat * IFNULL(d.DovizKur, 1), 4) AS BirimFiyatTL, "
        "ROUND(d.BirimFiyat * IFNULL(d.DovizKur, 1) * d.Adet, 2) AS TutarTL, "
        "ROUND(d.BirimFiyat * IFNULL(d.DovizKur, 1) * d.Adet * (1 + d.Kdv / 100), 2) AS GenelToplamTL "
        "FROM arzbkm_detay d JOIN arzbkm a ON a.ArzBkmId = d.ArzBkmId");
    ListConditions c;
    c.equals(QStringLiteral("d.TesisId"), siteId);
    // This KayitTipi is the detail row's own column; the one shown as text in the list comes from
    // arzbkm.
    c.add(QStringLiteral("d.KayitTipi = 0 AND d.StokId > 3"));
    return c.query(select, QStringLiteral("AbDetayId"), QStringLiteral("Tarih DESC"));
}

ListQuery serviceHistorySource(int siteId)
{
    // The left joins keep records without a staff member or a result in the history, with those
    // fields empty. KayitTuru carries the raw number beside the text made from it, where 0 and 2
    // share one text.
    const QString select = QStringLiteral(
        "SELECT a.ArzBkmId, a.KayitTipi AS KayitTuru, IF(a.KayitTipi IN (0, 2), 'Arıza', 'Bakım') AS KayitTipi, a.FisNo, "
        "a.Tarih, a.Saat, "
        "a.SerSaat, a.GidisSaat, a.GelisSaat, p.AdiSoyadi AS PerAdi, a.Sikayet, s.Sonuc, a.SonucAck, a.Aciklama "
        "FROM arzbkm a LEFT JOIN personel p ON p.PerId = a.PerId AND a.PerId > 0 "
        "LEFT JOIN sonuc s ON s.SonucId = a.SonucId AND a.SonucId > 0");
    ListConditions c;
    c.equals(QStringLiteral("a.TesisId"), siteId);
    // Newest first; the time orders records of the same day.
    return c.query(select, QStringLiteral("ArzBkmId"), QStringLiteral("Tarih DESC, Saat DESC"));
}

} // namespace SiteStore
