#pragma once

#include <QString>

class TDataModul;

// The version check of the company database after login: the version recorded in `versiyon`
// against the program's.
namespace SchemaUpgrade {

// The oldest recorded version the upgrade can start from.
inline const QString OldestUpgradable = QStringLiteral("3.9.7.3");

enum class Check {
    Current,      // recorded version not older than the program: nothing to do
    TooOld,       // older than the oldest upgradable one, or none at all: "UyariMySQLEski"
    Stored,       // older: the company scripts ran on it and the program version was stored
    NeedsUpgrade  // older, with upgrade steps this program cannot run: left as it is
};

// VNo of the company's versiyon row; empty when there is none or it cannot be read.
QString recordedVersion(TDataModul &dm);
// Inserts or updates the one versiyon row.
void storeVersion(TDataModul &dm, const QString &version);

// Compares and acts as the check says. Throws DbError when a company script or storing the
// version fails (the recorded version then stays).
Check checkAndUpgrade(TDataModul &dm, const QString &programVersion);

} // namespace SchemaUpgrade
