/*
 * Switches the running program to new connection settings in a fixed order: check the accounts,
 * try the connection, write the file, then reconfigure and end the login. The steps that can
 * return an error come before configure, so a refusal leaves the live connections as they were.
 */
#include "admin/ConnectionSettings.h"

#include "frame/DataModule.h"
#include "frame/Rights.h"
#include "frame/Session.h"

namespace ConnectionSettings {

std::optional<QString> save(TDataModul &dm, const DbSettings &s)
{
    // Free reports on the program's own account would read and write whatever the program may.
    if (!s.reportUser.isEmpty() && s.reportUser.compare(s.user, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Rapor hesabı program hesabından ayrı olmalı: \"%1\"").arg(s.reportUser);
    if (const auto error = dm.tryConnection(s))
        return error;
    if (!TDataModul::writeSettings(dm.programFolder() + QStringLiteral("mysql.config"), s))
        return QStringLiteral("mysql.config yazılamadı");
    dm.configure(s);
    if (loggedIn()) {
        Rights::set({});
        Session::setLogin({});
    }
    TDataModul::ensureOpen(dm.connAsansor());
    return std::nullopt;
}

bool loggedIn()
{
    // There is no separate flag: an empty company database name counts as logged out.
    return !Session::login().companyDb.isEmpty();
}

} // namespace ConnectionSettings
