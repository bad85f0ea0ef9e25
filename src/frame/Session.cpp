/*
 * Holds the connection, the login and the start arguments in file-local variables,
 * default-constructed until a setter replaces the whole value. The getters for connection and
 * login return references, so a later set shows through them.
 */
#include "frame/Session.h"

namespace {
Session::Connection g_connection;
Session::Login g_login;
QStringList g_arguments;
} // namespace

namespace Session {

const Connection &connection() { return g_connection; }
void setConnection(const Connection &c) { g_connection = c; }
const Login &login() { return g_login; }
void setLogin(const Login &l) { g_login = l; }

QString programVersion() { return QStringLiteral(VINKORAL_VERSION); }

void setArguments(const QStringList &args) { g_arguments = args; }
QStringList arguments() { return g_arguments; }
// value(0) gives an empty string when the program was started without arguments.
QString firstArgument() { return g_arguments.value(0); }

bool developerMode()
{
#ifdef VINKORAL_DEVELOPER_START
    return firstArgument() == QLatin1String("zerbatkin");
#else
    return false;
#endif
}

} // namespace Session
