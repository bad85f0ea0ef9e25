#include "admin/SchemaUpgrade.h"

#include "admin/Installer.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Version.h"

namespace SchemaUpgrade {

namespace {
// The last version whose database changes are steps of the version-stepped upgrade. A database
// recorded at or after it needs nothing but the new version number.
const QString kLastStep = QStringLiteral("6.0.0.4");
} // namespace

QString recordedVersion(TDataModul &dm)
{
    try {
        Query q = dm.newCompanyQuery();
        q.exec(QStringLiteral("SELECT VNo FROM versiyon LIMIT 1"));
        return q.next() ? q.value(0).toString().trimmed() : QString();
    } catch (const DbError &) {
        return QString();
    }
}

void storeVersion(TDataModul &dm, const QString &version)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("DELETE FROM versiyon"));
    q.prepare(QStringLiteral("INSERT INTO versiyon (VNo) VALUES (?)"));
    q.addBind(version).exec();
    t.commit();
}

Check checkAndUpgrade(TDataModul &dm, const QString &programVersion)
{
    const QString recorded = recordedVersion(dm);
    if (!Version::isOlder(recorded, programVersion))
        return Check::Current;
    if (Version::isOlder(recorded, OldestUpgradable))
        return Check::TooOld;
    if (Version::isOlder(recorded, kLastStep))
        return Check::NeedsUpgrade;
    // The company scripts are safe to run again: they add the tables, columns and routines that
    // came with newer versions (and re-create the routines and triggers). The version is stored
    // only after all of them ran, so a failed run is tried again at the next login.
    Installer(dm).installCompany(dm.connAsansor().databaseName());
    storeVersion(dm, programVersion);
    return Check::Stored;
}

} // namespace SchemaUpgrade
