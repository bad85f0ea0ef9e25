/*
 * Checks a user against the central tables and then moves the program over to the chosen company.
 * run() drives the sequence: authenticate() and hasCompanyRight() must both pass before the login
 * settings are written, the database is switched, the old rights are cleared and the session is
 * filled. Refusals come back as a Result after a message box. The helpers do not catch database
 * errors, so these travel up to the outer handler in run().
 */
#include "frame/Login.h"

#include <QDate>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/PasswordHash.h"
#include "frame/Rights.h"
#include "frame/SchemaHelpers.h"
#include "frame/platform/UserSettings.h"

namespace Login {

QList<Company> companies(TDataModul &dm)
{
    QList<Company> out;
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT Id, Sirket, Sirket_Adi, Yili FROM ") + dm.central(QStringLiteral("sirketler"))
           + QStringLiteral(" ORDER BY Id"));
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    return out;
}

std::optional<User> authenticate(TDataModul &dm, const QString &name, const QString &password)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT KullaniciId, KullaniciAdi, AdiSoyadi, Sifre FROM ")
              + dm.central(QStringLiteral("kullanici")) + QStringLiteral(" WHERE KullaniciAdi = ?"));
    q.addBind(name).exec();
    // A row whose hash does not match is skipped, not taken as a refusal, so if several rows
    // answer to the name, the first one with a matching password wins.
    while (q.next()) {
        const QString stored = q.value(3).toString();
        if (!PasswordHash::verify(password, stored))
            continue;
        User u;
        u.id = q.value(0).toInt();
        u.login = q.value(1).toString();
        u.displayName = q.value(2).toString().trimmed().isEmpty() ? name : q.value(2).toString();
        // An old MD5 digest or fewer iterations than now: stored again in today's form.
        if (PasswordHash::needsRehash(stored)) {
            // The old hash in the WHERE clause makes this write depend on what was just verified:
            // if the password was changed in the meantime, no row matches and the newer value
            // stays.
            Query up = dm.newCompanyQuery();
            up.prepare(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("kullanici"))
                       + QStringLiteral(" SET Sifre = ? WHERE KullaniciId = ? AND Sifre = ?"));
            up.addBind(PasswordHash::make(password)).addBind(u.id).addBind(stored).exec();
        }
        return u;
    }
    return std::nullopt;
}

bool hasCompanyRight(TDataModul &dm, int userId, int companyId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT Yetki FROM ") + dm.central(QStringLiteral("kullanicisirket"))
              + QStringLiteral(" WHERE KullaniciId = ? AND SirketId = ?"));
    q.addBind(userId).addBind(companyId).exec();
    // A missing row, a zero and a NULL all refuse; a value other than zero grants.
    return q.next() && q.value(0).toInt() != 0;
}

Result run(TDataModul &dm, const Company &company, const QString &name, const QString &password, bool remember,
           const QString &companyText)
{
    try {
        const std::optional<User> user = authenticate(dm, name, password);
        if (!user) {
            Dialogs::messageBox(catText(QStringLiteral("UyariKullanici")), Dialogs::Warning);
            return Result::WrongCredentials;
        }
        if (!hasCompanyRight(dm, user->id, company.id)) {
            Dialogs::messageBox(catFormat(QStringLiteral("UyariSirket"), {companyText}), Dialogs::Warning);
            return Result::NoCompanyRight;
        }
        // Written only after both checks, so a refused attempt leaves the remembered login as it
        // was. It comes before the switch, so it stays written even when the company turns out to
        // be unreachable.
        UserSettings::writeLogin(companyText, remember, name, password);

        // The company row as it is now (another workstation may have changed it).
        Company current = company;
        // If the row has gone since the list was shown, the query gives nothing and the caller's
        // values stay in use.
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("SELECT Sirket, Sirket_Adi, Yili FROM ") + dm.central(QStringLiteral("sirketler"))
                  + QStringLiteral(" WHERE Id = ?"));
        q.addBind(company.id).exec();
        if (q.next())
            current = {company.id, q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()};

        // Must be read before switchCompany(), because it is the only record of where to return
        // to.
        const QString previous = dm.connAsansor().databaseName();
        // The clean-up DELETE stands in the same block as the switch, so a DbError from either one
        // leads back to the previous database.
        try {
            dm.switchCompany(current.database);
            // Sites whose customer was removed can no longer be reached from any list.
            dm.newCompanyQuery().exec(QStringLiteral("DELETE FROM tesis WHERE CariId NOT IN (SELECT CariId FROM cari)"));
        } catch (const DbError &e) {
            // Back to the database in use before, so nothing is left half switched.
            try {
                // Switching back is needed only if the name really changed, and possible only if a
                // database was in use before. An error on the way back is swallowed, so the
                // message below still reports the first cause.
                if (dm.connAsansor().databaseName() != previous && !previous.isEmpty())
                    dm.switchCompany(previous);
            } catch (const DbError &) {
            }
            Dialogs::messageBox(catFormat(QStringLiteral("hataSirket"), {current.year}) + u'\n' + e.message(), Dialogs::Error);
            return Result::CompanyUnreachable;
        }

        // The previous user's rights end with the switch; the new user's are loaded by the start of
        // work, and until then nothing is granted.
        Rights::set({});
        // Filled from the row just read again, not from the caller's copy, so the session agrees
        // with the database that was switched to.
        Session::Login l;
        l.userId = user->id;
        l.userName = user->displayName;
        l.companyId = current.id;
        l.companyDb = current.database;
        l.companyCaption = current.caption;
        l.year = current.year;
        Session::setLogin(l);

        // Only a warning: a company of another year is still opened.
        if (current.year != QDate::currentDate().year())
            Dialogs::messageBox(catFormat(QStringLiteral("UyariDevir"), {current.year}), Dialogs::Warning);
        SchemaHelpers::loginTimeAdditions(dm);
        return Result::Ok;
    } catch (const std::exception &e) {
        // A DbError brings its text as a QString through message(); other exceptions have only
        // what(), which is read as UTF-8.
        const auto *db = dynamic_cast<const DbError *>(&e);
        Dialogs::messageBox(catText(QStringLiteral("hataKullanici")) + u'\n'
                                + (db ? db->message() : QString::fromUtf8(e.what())),
                            Dialogs::Error);
        return Result::Failed;
    }
}

} // namespace Login
