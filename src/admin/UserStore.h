#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "frame/GridQuery.h"

class TDataModul;
class Query;

// The users of the installation with their screen and company rights (central database).
namespace UserStore {

struct User
{
    int id = 0;
    QString KullaniciAdi, AdiSoyadi, Unvani, Departman, Telefon1, Telefon2, EPosta;
};

struct ScreenRight
{
    int EkranNo = 0;
    QString EkranAdi;
    bool Okuma = false, Yazma = false, Silme = false, Rapor = false;
};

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
// Deletes the user with their screen and company rights, in one transaction. Refuses (false) to
// delete the last user.
bool remove(TDataModul &dm, int id);

QList<ScreenRight> screenRights(TDataModul &dm, int userId);
// Replaces all screen rights of the user in one transaction.
void saveScreenRights(TDataModul &dm, int userId, const QList<ScreenRight> &rights);
QList<CompanyRight> companyRights(TDataModul &dm, int userId);
void saveCompanyRights(TDataModul &dm, int userId, const QList<CompanyRight> &rights);

// Screen definitions (kullaniciekran): insert, or rename on a number that exists.
void saveScreen(TDataModul &dm, int number, const QString &name);

} // namespace UserStore
