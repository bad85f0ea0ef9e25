#pragma once

#include <QString>

class TDataModul;

// Small schema operations that bring an older database up to the columns the program uses. Each
// works on the script connection and reports its own errors (error box and a line in asGuncel.log);
// none of them throws.
namespace SchemaHelpers {

// Adds the column when the table exists and lacks it; true only when it was added. The default is
// used only for VARCHAR types (quoted); other types carry their default in the type text.
// An empty database means the company database.
bool addColumnIfMissing(TDataModul &dm, const QString &table, const QString &column, const QString &type,
                        const QString &defaultValue = QString(), const QString &database = QString());
bool dropProcedure(TDataModul &dm, const QString &name, const QString &database = QString());
bool dropView(TDataModul &dm, const QString &name, const QString &database = QString());

// The columns added at every login to the central and the company database, then
// cari.isEFaturaUser set to 0 where it is NULL.
void loginTimeAdditions(TDataModul &dm);
// The three fault e-mail columns of the central ayarlar, added when the main window is created.
void addSettingsColumns(TDataModul &dm);

// P/asGuncel.log, the log of the schema upgrade.
QString upgradeLogFile();

} // namespace SchemaHelpers
