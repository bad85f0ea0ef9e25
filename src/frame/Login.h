#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "frame/Session.h"

class TDataModul;

// Login and company choice without a window: the company list, the user check, the company right
// and the switch of the connections to the chosen company.
namespace Login {

struct Company
{
    int id = 0;
    QString database;
    QString caption;
    int year = 0;
};

struct User
{
    int id = 0;
    QString login;        // KullaniciAdi as stored
    QString displayName;  // AdiSoyadi, or the login name when that is blank
};

enum class Result {
    Ok,
    WrongCredentials,   // "UyariKullanici"; focus to the user name
    NoCompanyRight,     // "UyariSirket"; focus to the company list
    CompanyUnreachable, // "hataSirket"; the previous company stays in use
    Failed              // "hataKullanici"
};

// The companies of the central list in Id order.
QList<Company> companies(TDataModul &dm);

// The user whose name and password match. The typed values never become SQL text. A stored MD5
// digest of an older installation is accepted and replaced by the salted form.
std::optional<User> authenticate(TDataModul &dm, const QString &name, const QString &password);

// kullanicisirket.Yetki = 1 for the user and company. An error while reading throws DbError (the
// login then fails: a right that cannot be read is never granted).
bool hasCompanyRight(TDataModul &dm, int userId, int companyId);

// Runs the login from the user check to the login-time column additions, showing the messages of
// each refusal. On Ok the session holds the new login and the connections point at the company;
// on any other result the session and the connections are as they were.
Result run(TDataModul &dm, const Company &company, const QString &name, const QString &password,
           bool remember, const QString &companyText);

} // namespace Login
