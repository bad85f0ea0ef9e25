#pragma once

#include <QString>

#include <optional>

class TDataModul;
struct DbSettings;

// The main machine's connection settings as the connection window saves them.
namespace ConnectionSettings {

// Tries the settings (the program's account and, when set, the report account), writes them to
// the program folder's mysql.config and points every connection at the central database they name.
// A login in progress ends here: it names a company (and a user of a central database) of the
// previous settings, so the session and the loaded rights are cleared and the program has to log
// in again; no window goes on with a company the connections no longer reach.
// The server's or the file's reason on failure; then nothing is written and nothing changes.
std::optional<QString> save(TDataModul &dm, const DbSettings &settings);

// Whether a user is logged in to a company.
bool loggedIn();

} // namespace ConnectionSettings
