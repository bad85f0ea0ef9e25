#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "frame/GridQuery.h"
#include "frame/Rights.h"

class TDataModul;
class Query;

// The users of the installation with their screen and company rights (central database).
namespace UserStore {

struct User
{
    int id = 0;
    QString KullaniciAdi, AdiSoyadi, Unvani, Departman, Telefon1, Telefon2, EPosta;
};

// A screen with the four rights of one user.
using ScreenRight = Rights::Screen;

struct CompanyRight
{
    int SirketId = 0;
    QString SirketAdi;
    bool Yetki = false;
};

// The user list's query, executed.
Query listQuery(TDataModul &dm);
// The same as a list query (the grid adds its sort and filter).
ListQuery listSource(TDataModul &dm);
std::optional<User> load(TDataModul &dm, int id);
int count(TDataModul &dm);
// Another user (id differs) already has the login name.
bool loginNameInUse(TDataModul &dm, const QString &loginName, int exceptId);
// Saves through kullanici_iu; with a password (not nullopt) also stores its salted digest.
// Both in one transaction. Returns the user's id.
int save(TDataModul &dm, const User &user, const std::optional<QString> &password);
// Why a user was not deleted.
enum class Removal {
    Removed,
    LastUser,          // at least one user must stay
    LoggedIn,          // the user who is logged in on this workstation
    LastAdministrator  // the last user who may write on the users screen (nobody could manage users)
};
// The screen whose write right lets a user manage the users.
constexpr int UsersScreen = 143;

// Deletes the user with their screen and company rights, in one transaction, unless that would
// delete the logged-in user, the last user, or the last user with the write right of the users
// screen; those rules are checked inside the transaction with the rows locked.
Removal remove(TDataModul &dm, int id, int loggedInId);
// The warning for a refusal.
QString removalText(Removal r);

QList<ScreenRight> screenRights(TDataModul &dm, int userId);
// Replaces all screen rights of the user in one transaction.
void saveScreenRights(TDataModul &dm, int userId, const QList<ScreenRight> &rights);
QList<CompanyRight> companyRights(TDataModul &dm, int userId);
void saveCompanyRights(TDataModul &dm, int userId, const QList<CompanyRight> &rights);

// What a user takes over from a staff member's card: title, department name, phones, e-mail.
struct StaffCard
{
    QString Unvani, Departman, Telefon1, Telefon2, EPosta;
};
std::optional<StaffCard> staffCard(TDataModul &dm, int perId);

// Screen definitions (kullaniciekran) in EkranNo order, executed.
Query screensQuery(TDataModul &dm);
// Screen definitions (kullaniciekran): insert, or rename on a number that exists.
void saveScreen(TDataModul &dm, int number, const QString &name);

} // namespace UserStore
