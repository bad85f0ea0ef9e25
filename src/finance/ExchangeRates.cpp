/*
 * Fetches the central bank's daily file, reduces each quote to a rate for one unit of the
 * currency, and keeps the rates by day in dovizkur. downloadToday() downloads and parses the whole
 * file before it calls store(), so the database is touched last and in a single transaction.
 * Failures it foresees on that path come back as a Result with a status and a text, while save()
 * and remove() report by exception. store(), save() and listSource() leave out the base currency,
 * for which dailyRate() answers 1 without a query.
 */
#include "finance/ExchangeRates.h"

#include <QXmlStreamReader>

#include <cmath>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Http.h"
#include "frame/ProgramAddresses.h"
#include "frame/platform/Network.h"
#include "masterdata/CurrencyStore.h"

namespace ExchangeRates {

namespace {

// The server refused a value through SIGNAL SQLSTATE '45000' (its message is for the user).
constexpr int SignalledRefusal = 1644;

const QString RateNotAboveZero = QStringLiteral("Döviz kuru sıfırdan büyük olmalıdır!");

// A number of the daily file: "." is its decimal separator whatever the locale, no group
// separators; nullopt for an empty or unreadable text.
std::optional<double> number(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit() && c != u'.' && c != u'-' && c != u'+' && c != u'e' && c != u'E')
            return std::nullopt;
    bool ok = false;
    const double v = t.toLatin1().toDouble(&ok); // the C locale, never the user's
    // A number too large for a double, such as "1e999", is refused here.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// One Currency element, the reader on its start; leaves the reader on its end.
Quote readCurrency(QXmlStreamReader &r)
{
    Quote q;
    q.code = r.attributes().value(QLatin1String("CurrencyCode")).toString().trimmed();
    QString unitText, sellingText;
    // Each child has to be consumed to its end, by reading its text or by skipping it; otherwise
    // the loop would go down into the child and lose its place within the Currency element.
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("Unit"))
            unitText = r.readElementText();
        else if (r.name() == QLatin1String("ForexSelling"))
            sellingText = r.readElementText();
        else
            r.skipCurrentElement();
    }
    // An empty unit is one unit; a unit that is no whole number above 0 leaves the rate unknown.
    std::optional<int> unit = 1;
    // The unit "100" with the selling rate "23.45" gives 0.2345 per single unit. A unit of "0" or
    // "abc" becomes nullopt, so no rate is set, rather than one that could be wrong by the factor
    // of the unit.
    if (!unitText.trimmed().isEmpty()) {
        bool ok = false;
        const int u = unitText.trimmed().toInt(&ok);
        unit = ok && u > 0 ? std::optional<int>(u) : std::nullopt;
    }
    // An unknown unit is reported as 1; that it was unknown shows only in the missing rate.
    q.unit = unit.value_or(1);
    const std::optional<double> selling = number(sellingText);
    if (unit && selling && *selling > 0)
        q.rate = *selling / *unit;
    return q;
}

QDate fileDate(const QXmlStreamAttributes &a)
{
    // The two attributes put day and month in different order: "03/04/2025" in Date is the same
    // day as "04.03.2025" in Tarih. If neither can be read the date is invalid, and parse() still
    // accepts the file.
    const QDate date = QDate::fromString(a.value(QLatin1String("Date")).toString().trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (date.isValid())
        return date;
    return QDate::fromString(a.value(QLatin1String("Tarih")).toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

Result failed(Result::Status status, const QString &error)
{
    Result r;
    r.status = status;
    r.error = error;
    return r;
}

} // namespace

QUrl dailyFileAddress()
{
    // Trailing slashes are cut so that the joined address has no doubled one. In strict mode a
    // malformed address becomes an invalid QUrl with an empty scheme, which downloadToday() then
    // turns down at its HTTPS check.
    QString base = ProgramAddresses::centralBank();
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + QStringLiteral("/kurlar/today.xml"), QUrl::StrictMode);
}

std::optional<DailyFile> parse(const QByteArray &xml, QString *error)
{
    QXmlStreamReader r(xml);
    DailyFile file;
    bool rooted = false;
    // When no root element can be read, as with empty input, control falls through to the error
    // check below, which then reports the reader's own message and position.
    if (r.readNextStartElement()) {
        if (r.name() != QLatin1String("Tarih_Date")) {
            if (error)
                *error = QStringLiteral("Kur dosyası beklenen biçimde değil: kök öğe \"%1\", \"Tarih_Date\" olmalı.")
                             .arg(r.name().toString());
            return std::nullopt;
        }
        rooted = true;
        file.date = fileDate(r.attributes());
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("Currency"))
                file.quotes << readCurrency(r);
            else
                r.skipCurrentElement();
        }
    }
    // Whatever follows the root must still be well-formed: a cut-off or damaged file is refused
    // as a whole, never read in part.
    while (!r.atEnd())
        r.readNext();
    // Checked before the result is returned, so quotes already collected from the sound part of a
    // damaged file are dropped.
    if (r.hasError()) {
        if (error)
            *error = QStringLiteral("Kur dosyası okunamadı (satır %1, sütun %2): %3")
                         .arg(r.lineNumber())
                         .arg(r.columnNumber())
                         .arg(r.errorString());
        return std::nullopt;
    }
    if (!rooted) {
        if (error)
            *error = QStringLiteral("Kur dosyası beklenen biçimde değil: \"Tarih_Date\" öğesi yok.");
        return std::nullopt;
    }
    return file;
}

Result downloadToday(TDataModul &dm, const Options &options)
{
    if (!Network::internetAvailable())
        return failed(Result::NoInternet, NoInternetMessage);
    const QUrl url = options.address.isEmpty() ? dailyFileAddress() : options.address;
    // Rates become money: they are taken only from a server whose certificate checks out.
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return failed(Result::DownloadFailed,
                      QStringLiteral("Kur dosyası yalnız HTTPS ile indirilir; adres: \"%1\"").arg(url.toDisplayString()));
    const Http::Reply http = Http::get(url, options.timeoutMs);
    if (!http.ok())
        return failed(Result::DownloadFailed, http.error);
    QString why;
    const std::optional<DailyFile> file = parse(http.body, &why);
    if (!file)
        return failed(Result::Unreadable, why);
    return store(dm, *file, options.day.isValid() ? options.day : QDate::currentDate());
}

Result store(TDataModul &dm, const DailyFile &file, const QDate &day)
{
    // The rates are stored under this day, not under file.date.
    const QDate date = day.isValid() ? day : QDate::currentDate();
    Result result;
    try {
        Query q = dm.newCompanyQuery(); // opens the connection before the transaction starts
        Sql::Transaction t(dm.connAsansor());
        q.prepare(QStringLiteral("SELECT DovizId, KisaAdi FROM doviz WHERE DovizId > ? ORDER BY DovizId"));
        q.addBind(CurrencyStore::BaseCurrency).exec();
        // The currencies are collected first because the loop below prepares the same query object
        // again, which would discard the result being read.
        QList<std::pair<int, QString>> currencies;
        while (q.next()) {
            const QString code = q.value(1).toString().trimmed();
            if (!code.isEmpty())
                currencies.append({q.value(0).toInt(), code});
        }
        for (const auto &[id, code] : currencies) {
            bool listed = false;
            std::optional<double> rate;
            // The first quote with a usable rate wins: if a code is listed twice and only the
            // second entry has a rate, the second is taken. listed keeps apart a currency missing
            // from the file, which is passed over silently, and one without a rate, which is
            // reported.
            for (const Quote &quote : file.quotes) {
                if (quote.code.compare(code, Qt::CaseInsensitive) != 0)
                    continue;
                listed = true;
                if (quote.rate) {
                    rate = quote.rate;
                    break;
                }
            }
            if (!listed)
                continue;
            if (!rate) {
                result.withoutRate << code;
                continue;
            }
            q.prepare(QStringLiteral("CALL dovizkur_iu(0, ?, ?, ?)"));
            q.addBind(id).addBind(Sql::date(date)).addBind(*rate).exec();
            result.stored << code;
        }
        t.commit();
    } catch (const DbError &e) {
        // The exception leaves the block before commit(), and a new Result is returned, so
        // currencies already noted in result.stored are not reported as written.
        return failed(Result::DatabaseFailed, e.message());
    }
    return result;
}

bool todayNeedsRates(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    // Gives 1 only when both conditions hold. A single row for today, in whatever currency, is
    // enough for 0, so one rate typed in by hand this morning means no download is asked for.
    q.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM doviz WHERE DovizId > ? AND TRIM(IFNULL(KisaAdi, '')) <> '') "
                             "AND NOT EXISTS (SELECT 1 FROM dovizkur WHERE Tarih = ?)"));
    q.addBind(CurrencyStore::BaseCurrency).addBind(Sql::date(QDate::currentDate())).exec();
    return q.scalar().toInt() == 1;
}

std::optional<double> dailyRate(TDataModul &dm, int dovizId, const QDate &day)
{
    // Answered before the day is checked, so the base currency has the rate 1 even for an invalid
    // date.
    if (dovizId == CurrencyStore::BaseCurrency)
        return 1.0;
    if (!day.isValid())
        return std::nullopt;
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT Kur FROM dovizkur WHERE DovizId = ? AND Tarih = ?"));
    q.addBind(dovizId).addBind(Sql::date(day)).exec();
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    const double rate = q.value(0).toDouble();
    if (!(rate > 0))
        return std::nullopt;
    return rate;
}

void save(TDataModul &dm, int id, int dovizId, const QDate &day, double rate)
{
    // Written as a negation so that NaN, for which every comparison is false, is refused too; the
    // second test catches infinity. All the checks come before the database is used.
    if (!(rate > 0) || !std::isfinite(rate))
        throw Refusal(RateNotAboveZero);
    if (dovizId == CurrencyStore::BaseCurrency)
        throw Refusal(QStringLiteral("Türk Lirası (ana para birimi) için döviz kuru girilmez!"));
    if (dovizId <= 0)
        throw Refusal(QStringLiteral("Döviz Tipi Seçiniz!"));
    if (!day.isValid())
        throw Refusal(QStringLiteral("Kur Tarihi Giriniz!"));
    try {
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("CALL dovizkur_iu(?, ?, ?, ?)"));
        // A negative id is treated like 0, as a new entry.
        q.addBind(id < 0 ? 0 : id).addBind(dovizId).addBind(Sql::date(day)).addBind(rate).exec();
    } catch (const DbError &e) {
        // A refusal signalled by the server becomes the same exception type as the checks above,
        // so the caller handles both in one way.
        if (e.nativeCode() == SignalledRefusal)
            throw Refusal(e.message());
        throw; // a duplicate key among them: the window says that the day has a rate
    }
}

void remove(TDataModul &dm, int id)
{
    // An id that no longer exists deletes no row and raises no error.
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM dovizkur WHERE DovizKurId = ?"));
    q.addBind(id).exec();
}

ListQuery listSource(int dovizId, const QDate &from, const QDate &to)
{
    // The placeholders are filled by position, so each added condition must append its value at
    // the same moment. With dovizId 3 and only a start date, the binds are the base currency, 3
    // and that date. Both ends of the date range are included.
    ListQuery l;
    l.sql = QStringLiteral("SELECT k.DovizKurId, k.DovizId, d.DovizTipi, d.KisaAdi, d.DovizAdi, k.Tarih, k.Kur "
                           "FROM dovizkur k JOIN doviz d ON d.DovizId = k.DovizId WHERE k.DovizId <> ?");
    l.binds << CurrencyStore::BaseCurrency;
    if (dovizId > 0) {
        l.sql += QStringLiteral(" AND k.DovizId = ?");
        l.binds << dovizId;
    }
    if (from.isValid()) {
        l.sql += QStringLiteral(" AND k.Tarih >= ?");
        l.binds << Sql::date(from);
    }
    if (to.isValid()) {
        l.sql += QStringLiteral(" AND k.Tarih <= ?");
        l.binds << Sql::date(to);
    }
    l.keyField = QStringLiteral("DovizKurId");
    // Within one day the currency id decides, which keeps the order of the rows steady.
    l.defaultOrder = QStringLiteral("Tarih DESC, DovizId");
    return l;
}

} // namespace ExchangeRates
