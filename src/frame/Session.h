#pragma once

#include <QString>
#include <QStringList>

// Process-wide values of the running program: how it reaches the server, who is logged in to which
// company, and how it was started. Written only by the data module's connect step, the login and
// the connection windows; read everywhere through these functions.
namespace Session {

struct Connection
{
    QString host;
    QString portText;
    QString webPortText;  // empty for port 80
    QString prefix;       // database-name prefix (letters, digits, "_")
    QString centralName;  // prefix + "vinkoral"
};

struct Login
{
    int userId = 0;
    QString userName;       // display name (AdiSoyadi, or the login name when that is blank)
    int companyId = 0;
    QString companyDb;      // sirketler.Sirket
    QString companyCaption; // sirketler.Sirket_Adi
    int year = 0;
};

const Connection &connection();
void setConnection(const Connection &c);

const Login &login();
void setLogin(const Login &l);

// The program's file version, four numbers joined by points.
QString programVersion();

// The program's own command-line arguments (without the program name and --home).
void setArguments(const QStringList &args);
QStringList arguments();
QString firstArgument();

// The developer start word was given and this build accepts it.
bool developerMode();

} // namespace Session
