/*
 * Reads and writes the users, their screen and company rights and the screen definitions through
 * queries a TDataModul hands out. dm.central() qualifies the tables of the central database, while
 * staffCard() reads its two tables unqualified. Functions that write with more than one statement
 * wrap them in a transaction that ends in commit(); remove() returns before commit() when a rule
 * refuses the deletion. save() trims the texts, and loginNameInUse() trims its argument too, so it
 * compares the form that gets stored.
 */
#include "admin/UserStore.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/GridQuery.h"
#include "frame/PasswordHash.h"

namespace UserStore {

Query listQuery(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT KullaniciId, KullaniciAdi, AdiSoyadi, Unvani, Departman, Telefon1, Telefon2, EPosta FROM ")
           + dm.central(QStringLiteral("kullanici")) + QStringLiteral(" ORDER BY KullaniciAdi"));
    return q;
}

// The text ends without an ORDER BY because the grid adds its own; the order listQuery() fixes in
// SQL travels in defaultOrder instead.
ListQuery listSource(TDataModul &dm)
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT KullaniciId, KullaniciAdi, AdiSoyadi, Unvani, Departman, Telefon1, Telefon2, EPosta FROM ")
        + dm.central(QStringLiteral("kullanici"));
    l.keyField = QStringLiteral("KullaniciId");
    l.defaultOrder = QStringLiteral("KullaniciAdi");
    return l;
}

std::optional<User> load(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT KullaniciId, KullaniciAdi, AdiSoyadi, Unvani, Departman, Telefon1, Telefon2, EPosta FROM ")
              + dm.central(QStringLiteral("kullanici")) + QStringLiteral(" WHERE KullaniciId = ?"));
    q.addBind(id).exec();
    if (!q.next())
        return std::nullopt;
    // The members are filled by position, so the order of the SELECT list and of the members of
    // User must match.
    return User{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()};
}

int count(TDataModul &dm)
{
    return dm.newCompanyQuery().exec(QStringLiteral("SELECT COUNT(*) FROM ") + dm.central(QStringLiteral("kullanici"))).scalar().toInt();
}

bool loginNameInUse(TDataModul &dm, const QString &loginName, int exceptId)
{
    Query q = dm.newCompanyQuery();
    // exceptId leaves out the user's own row, so keeping an unchanged login name does not count as
    // a clash.
    q.prepare(QStringLiteral("SELECT KullaniciId FROM ") + dm.central(QStringLiteral("kullanici"))
              + QStringLiteral(" WHERE KullaniciAdi = ? AND KullaniciId <> ?"));
    q.addBind(loginName.trimmed()).addBind(exceptId).exec();
    return q.next();
}

int save(TDataModul &dm, const User &u, const std::optional<QString> &password)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    // kullanici_iu is a stored function called through SELECT. The id it returns is used for the
    // password below instead of u.id, which is 0 in a fresh User.
    q.prepare(QStringLiteral("SELECT ") + dm.central(QStringLiteral("kullanici_iu"))
              + QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?) AS tmpId"));
    q.addBind(u.id).addBind(u.KullaniciAdi.trimmed()).addBind(u.AdiSoyadi.trimmed()).addBind(u.Unvani.trimmed())
        .addBind(u.Departman.trimmed()).addBind(u.Telefon1.trimmed()).addBind(u.Telefon2.trimmed())
        .addBind(u.EPosta.trimmed()).exec();
    const int id = q.scalar().toInt();
    // Without a value Sifre stays as it is; an empty string in the optional still counts as a
    // password and goes through PasswordHash::make().
    if (password) {
        Query p = dm.newCompanyQuery();
        p.prepare(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("kullanici"))
                  + QStringLiteral(" SET Sifre = ? WHERE KullaniciId = ?"));
        p.addBind(PasswordHash::make(*password)).addBind(id).exec();
    }
    t.commit();
    return id;
}

Removal remove(TDataModul &dm, int id, int loggedInId)
{
    if (id == loggedInId)
        return Removal::LoggedIn;
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    // Counted inside the transaction with the rows locked, so two workstations cannot each delete
    // one of the last two users (or administrators).
    q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + dm.central(QStringLiteral("kullanici")) + QStringLiteral(" FOR UPDATE"));
    if (q.scalar().toInt() <= 1)
        return Removal::LastUser;
    // One row answers two questions: how many users may write on the users screen, and whether
    // this id is one of them, as the comparison yields 1 or 0 for each row. Deleting 3 while 3 and
    // 7 may write gives 2 and 1 and goes on; with 3 alone it gives 1 and 1 and is refused. The
    // join leaves out rights whose user row is gone. The placeholders are bound in text order, the
    // id before the screen.
    q.prepare(QStringLiteral("SELECT COUNT(*), SUM(y.KullaniciId = ?) FROM ") + dm.central(QStringLiteral("kullaniciyetki"))
              + QStringLiteral(" y JOIN ") + dm.central(QStringLiteral("kullanici"))
              + QStringLiteral(" k ON k.KullaniciId = y.KullaniciId WHERE y.EkranNo = ? AND y.Yazma = 1 FOR UPDATE"));
    q.addBind(id).addBind(UsersScreen).exec();
    q.next();
    const int administrators = q.value(0).toInt();
    // SUM over no rows is NULL, which reads as 0: not an administrator.
    const bool isAdministrator = q.value(1).toInt() > 0;
    if (isAdministrator && administrators <= 1)
        return Removal::LastAdministrator;
    for (const char *table : {"kullaniciyetki", "kullanicisirket", "kullanici"}) {
        q.prepare(QStringLiteral("DELETE FROM ") + dm.central(QLatin1String(table)) + QStringLiteral(" WHERE KullaniciId = ?"));
        q.addBind(id).exec();
    }
    t.commit();
    return Removal::Removed;
}

QString removalText(Removal r)
{
    // Removed has no warning and ends in the empty text. With no default label the compiler can
    // point out a new Removal value that lacks a text.
    switch (r) {
    case Removal::LastUser: return QStringLiteral("En az bir Kullanıcı tanımlı olmak zorundadır!");
    case Removal::LoggedIn: return QStringLiteral("Oturumu açık olan kullanıcı silinemez!");
    case Removal::LastAdministrator:
        return QStringLiteral("Kullanıcılar ekranında yazma yetkisi olan son kullanıcı silinemez!");
    case Removal::Removed: break;
    }
    return QString();
}

QList<ScreenRight> screenRights(TDataModul &dm, int userId)
{
    return Rights::read(dm, userId);
}

void saveScreenRights(TDataModul &dm, int userId, const QList<ScreenRight> &rights)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    // Old rows are dropped and the list is inserted anew, so a screen missing from rights ends up
    // without a row for this user, and an empty list removes them all.
    q.prepare(QStringLiteral("DELETE FROM ") + dm.central(QStringLiteral("kullaniciyetki")) + QStringLiteral(" WHERE KullaniciId = ?"));
    q.addBind(userId).exec();
    for (const ScreenRight &r : rights) {
        q.prepare(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("kullaniciyetki"))
                  + QStringLiteral(" (KullaniciId, EkranNo, Okuma, Yazma, Silme, Rapor) VALUES (?, ?, ?, ?, ?, ?)"));
        q.addBind(userId).addBind(r.number).addBind(r.view ? 1 : 0).addBind(r.write ? 1 : 0).addBind(r.remove ? 1 : 0)
            .addBind(r.report ? 1 : 0).exec();
    }
    t.commit();
}

QList<CompanyRight> companyRights(TDataModul &dm, int userId)
{
    QList<CompanyRight> out;
    Query q = dm.newCompanyQuery();
    // The LEFT JOIN keeps companies without a rights row, and IFNULL turns their missing Yetki
    // into 0, so they come back as not allowed. The user condition belongs in ON; in WHERE it
    // would drop those companies.
    q.prepare(QStringLiteral("SELECT s.Id, s.Sirket_Adi, IFNULL(k.Yetki, 0) FROM ") + dm.central(QStringLiteral("sirketler"))
              + QStringLiteral(" s LEFT JOIN ") + dm.central(QStringLiteral("kullanicisirket"))
              + QStringLiteral(" k ON k.SirketId = s.Id AND k.KullaniciId = ? ORDER BY s.Id"));
    q.addBind(userId).exec();
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() == 1});
    return out;
}

void saveCompanyRights(TDataModul &dm, int userId, const QList<CompanyRight> &rights)
{
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM ") + dm.central(QStringLiteral("kullanicisirket")) + QStringLiteral(" WHERE KullaniciId = ?"));
    q.addBind(userId).exec();
    // A refused company is written as well, with Yetki 0; companyRights() reads that and a missing
    // row alike.
    for (const CompanyRight &r : rights) {
        q.prepare(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("kullanicisirket"))
                  + QStringLiteral(" (KullaniciId, SirketId, Yetki) VALUES (?, ?, ?)"));
        q.addBind(userId).addBind(r.SirketId).addBind(r.Yetki ? 1 : 0).exec();
    }
    t.commit();
}

std::optional<StaffCard> staffCard(TDataModul &dm, int perId)
{
    Query q = dm.newCompanyQuery();
    // The left join keeps staff whose department has no entry in kodlar; their department then
    // reads as an empty text.
    q.prepare(QStringLiteral("SELECT p.Unvani, k.KodAciklama, p.Telefon1, p.Telefon2, p.EPosta FROM personel p "
                             "LEFT JOIN kodlar k ON k.KodId = p.DepartmanId AND k.KodTipi = 50 WHERE p.PerId = ?"));
    q.addBind(perId).exec();
    if (!q.next())
        return std::nullopt;
    return StaffCard{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString()};
}

Query screensQuery(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT EkranNo, EkranAdi FROM ") + dm.central(QStringLiteral("kullaniciekran")) + QStringLiteral(" ORDER BY EkranNo"));
    return q;
}

void saveScreen(TDataModul &dm, int number, const QString &name)
{
    Query q = dm.newCompanyQuery();
    // Relies on a unique key over EkranNo: for a number that exists only the name is replaced.
    q.prepare(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("kullaniciekran"))
              + QStringLiteral(" (EkranNo, EkranAdi) VALUES (?, ?) ON DUPLICATE KEY UPDATE EkranAdi = VALUES(EkranAdi)"));
    q.addBind(number).addBind(name.trimmed()).exec();
}

} // namespace UserStore
