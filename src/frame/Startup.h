#pragma once

#include <QString>

class TDataModul;

// The database steps of the start-up that need no window.
namespace Startup {

// Reads the central company list once. False (and the server's message) when it cannot be read:
// wrong server, wrong password, missing central database.
bool probeCentral(TDataModul &dm, QString *error = nullptr);

// Keeps mobilsira in step with the registered devices: rows of removed devices go, new serial
// numbers are appended in their order in mobil. Creates the table when it is missing.
void prepareMobilSira(TDataModul &dm);

} // namespace Startup
