#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

class TDataModul;
class Query;

// Remote backup targets (central yedekleme), worked off by the backup service of the main machine.
namespace BackupTargets {

enum Kind { Local = 0, Ftp = 1, Ssh = 2, GoogleDrive = 3, Dropbox = 4 };

struct Target
{
    int id = 0;
    QString TanimAdi;
    int Tip = Local;
    QString Sunucu;
    int Port = 21;
    QString User;
    QString Pass;      // plain in memory; stored scrambled
    QString Klasor;
    std::array<bool, 7> days{true, true, true, true, true, true, true}; // Monday .. Sunday
    QString Saat = QStringLiteral("00:00");
    int Silgun = 30;
    QString ZipSifre;
    QString ZipAciklama;
};

// "0=1&1=1&2=0&..." for the days, Monday first; and back (missing days count as not ticked).
QString daysText(const std::array<bool, 7> &days);
std::array<bool, 7> parseDays(const QString &text);

// The list of targets (Id, TanimAdi, Sunucu, User, Klasor, Saat), executed.
Query listQuery(TDataModul &dm);
std::optional<Target> load(TDataModul &dm, int id);
// Inserts (id 0) or updates; returns the id.
int save(TDataModul &dm, const Target &target);

} // namespace BackupTargets
