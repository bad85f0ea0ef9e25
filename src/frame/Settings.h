#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>

class TDataModul;

// The program settings held in memory after login: the one row of the central `ayarlar`, the
// workstation file Ayarlar.ini (section [Setting]) and the ids of the three reserved stock rows.
struct ProgramSettings
{
    QVariantMap row; // ayarlar, column -> value

    // Ayarlar.ini [Setting]
    QString YedekPath;             // backup folder, always ending in the folder separator
    QString YedekSilGun = QStringLiteral("0");
    bool BakimOncesiKalem = true;
    bool YedekAlma = false;
    bool YazdirFaturaBakim = true;
    bool YazdirFaturaGiris = false;
    bool YazdirFaturaCikis = true;
    bool YazdirIrsaliyeGiris = false;
    bool YazdirIrsaliyeCikis = true;
    bool YazdirTahsilatMakbuzu = true;
    bool EFatura = false;

    // StokId of the service, fault and maintenance charge rows of dp_stok
    int hizmetStokId = 1;
    int arizaStokId = 2;
    int bakimStokId = 3;

    QString text(const QString &column) const { return row.value(column).toString(); }
    int integer(const QString &column) const { return row.value(column).toInt(); }
    bool flag(const QString &column) const { return row.value(column).toInt() == 1; }

    int kurusHane() const { return row.contains(QStringLiteral("KurusHane")) ? integer(QStringLiteral("KurusHane")) : 2; }
    QString kurusFormat() const;
    int kdvOran() const { return integer(QStringLiteral("KdvOran")); }
};

namespace Settings {

const ProgramSettings &current();
void setCurrent(const ProgramSettings &s);

// Reads ayarlar, Ayarlar.ini (creating it with its defaults on the first load) and the reserved
// stock rows. A missing ayarlar row or a charge code without its reserved stock row fail the load:
// the previous values stay, the failure is written to the error log and returned.
bool load(TDataModul &dm, QString *error = nullptr);

// The StokId of each charge code (service, fault, maintenance) among the reserved stock rows
// (StokId 1 to 3 with their codes), codes compared trimmed and without regard to case. A code
// that no row has, or whose row an earlier code already took, gets 0: it has no row of its own.
std::array<int, 3> reservedStockIds(const QList<QPair<int, QString>> &rows, const std::array<QString, 3> &codes);

// The columns of ayarlar that the settings window writes (every column but the key).
const QStringList &columns();
// Replaces the ayarlar row in one transaction: a failure never leaves the table empty. A charge
// code (HzmKod, ArzKod, BkmKod; empty for its default) without a reserved stock row of its own is
// refused (Refusal) before anything is written, as the next load would fail on it.
void saveRow(TDataModul &dm, const QVariantMap &row);

QString iniFile();
// Writes the [Setting] keys of Ayarlar.ini, keeping every other section of the file.
bool writeIni(const ProgramSettings &s);

// The money display format for a number of decimals: "#,##" + "0", "0.0", "0.00", "0.000",
// "0.00##" ... "0.00#######".
QString moneyFormat(int decimals);

} // namespace Settings
