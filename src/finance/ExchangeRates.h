#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

#include "frame/GridQuery.h"

class TDataModul;

// The daily exchange rates (dovizkur): lira per unit of a currency and day, typed in by hand or
// taken from the central bank's daily file.
namespace ExchangeRates {

// The central bank's daily file: the base address from the workstation settings
// (ProgramAddresses::centralBank(), "https://www.tcmb.gov.tr" unless set) + "/kurlar/today.xml".
QUrl dailyFileAddress();

// One currency of the daily file.
struct Quote
{
    QString code;           // CurrencyCode
    int unit = 1;           // Unit (100 for some, e.g. JPY)
    // ForexSelling ÷ Unit, read with "." as decimal separator whatever the locale; nullopt when the
    // rate is empty or unreadable or not above 0.
    std::optional<double> rate;
};

struct DailyFile
{
    QDate date; // the file's own date (Tarih_Date/@Date or @Tarih)
    QList<Quote> quotes;
};

// Reads the file; nullopt with the reason in *error when it is not well-formed XML or has no
// Tarih_Date root.
std::optional<DailyFile> parse(const QByteArray &xml, QString *error);

// Why a download did not start (Result::NoInternet), in the words shown to the user.
inline const QString NoInternetMessage = QStringLiteral("İnternet bağlantısı sağlanamadığı için döviz kurları indirilemedi!");

struct Result
{
    enum Status { Done, NoInternet, DownloadFailed, Unreadable, DatabaseFailed };
    Status status = Done;
    QString error;           // why it failed (not Done)
    QStringList stored;      // KisaAdi of the currencies whose rate for the day was written
    QStringList withoutRate; // KisaAdi of currencies the file lists without a readable rate (no row)
    bool ok() const { return status == Done; }
};

struct Options
{
    QUrl address;            // empty: dailyFileAddress()
    int timeoutMs = 30000;   // the whole download
    QDate day;               // invalid: today
};

// Downloads and reads the file first; only then, in one transaction, writes the day's rate of each
// currency (DovizId > 1 with a KisaAdi) that the file quotes with a readable rate, replacing that
// currency's row of the day. Currencies the file does not quote, or quotes without a rate, keep
// their row. No internet, a failed download, an unreadable file or a database error change nothing.
Result downloadToday(TDataModul &dm, const Options &options = {});
// The writing half of downloadToday (the file already read).
Result store(TDataModul &dm, const DailyFile &file, const QDate &day);

// Whether the login's step should download: some currency other than the base currency has a
// KisaAdi and no rate row exists for today.
bool todayNeedsRates(TDataModul &dm);

// The stored rate of a currency on a day; 1 for the base currency; nullopt when there is no row
// or its rate is not above 0.
std::optional<double> dailyRate(TDataModul &dm, int dovizId, const QDate &day);

// Hand entry through dovizkur_iu (id 0: the currency's row of that day, new or replaced; an id
// above 0: that row changed). Refused with the message (Refusal): a rate not above 0, the base
// currency, no currency, no date, a row to change that is gone. Changing a row onto a currency and
// day that another row holds throws the server's duplicate-key error (DbError::duplicateKey()).
void save(TDataModul &dm, int id, int dovizId, const QDate &day, double rate);
void remove(TDataModul &dm, int id);

// The rate window's list: dovizkur joined to doviz without the base currency, for one currency
// (0: all) and a date range (invalid: open), newest date first. Fields DovizKurId, DovizId,
// DovizTipi, KisaAdi, DovizAdi, Tarih, Kur.
ListQuery listSource(int dovizId, const QDate &from, const QDate &to);

} // namespace ExchangeRates
