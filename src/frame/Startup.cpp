/*
 * Checks the central database and tidies one of its tables through company queries whose table
 * names come from TDataModul::central. The probe turns a DbError into false and a message, while
 * the mobilsira step catches nothing and leaves a DbError to its caller.
 */
#include "frame/Startup.h"

#include "frame/DataModule.h"
#include "frame/Db.h"

namespace Startup {

bool probeCentral(TDataModul &dm, QString *error)
{
    try {
        Query q = dm.newCompanyQuery();
        q.exec(QStringLiteral("SELECT * FROM ") + dm.central(QStringLiteral("sirketler")));
        return true;
    } catch (const DbError &e) {
        if (error)
            *error = e.message();
        return false;
    }
}

void prepareMobilSira(TDataModul &dm)
{
    const QString central = dm.centralName();
    const QString mobilsira = dm.central(QStringLiteral("mobilsira"));
    const QString mobil = dm.central(QStringLiteral("mobil"));
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ?"));
    q.addBind(central).addBind(QStringLiteral("mobilsira")).exec();
    // The inner IS NOT NULL matters: in SQL, NOT IN against a list holding a NULL is never true,
    // so one device without a serial number would keep the rows of removed devices alive.
    if (q.next()) {
        // mobilsira is a MyISAM table: the two statements cannot share a transaction, and need not,
        // since running them again repairs whatever an interruption left behind.
        q.exec(QStringLiteral("DELETE FROM ") + mobilsira + QStringLiteral(" WHERE `serino` IS NULL OR `serino` NOT IN (SELECT `SeriNo` FROM ")
               + mobil + QStringLiteral(" WHERE `SeriNo` IS NOT NULL)"));
        // sira counts up by itself, so the ORDER BY decides which numbers new rows get. With A and
        // B stored and A, C, D in mobil, B is gone by now and C, then D are added.
        q.exec(QStringLiteral("INSERT INTO ") + mobilsira + QStringLiteral(" (`serino`) SELECT m.`SeriNo` FROM ") + mobil
               + QStringLiteral(" m WHERE NOT EXISTS (SELECT 1 FROM ") + mobilsira
               + QStringLiteral(" s WHERE s.`serino` = m.`SeriNo`) ORDER BY m.`SeriNo`"));
        return;
    }
    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + mobilsira + QStringLiteral(
        " (`sira` INT(11) NOT NULL AUTO_INCREMENT, `serino` VARCHAR(250) NULL DEFAULT NULL, PRIMARY KEY (`sira`)) "
        "ENGINE=MyISAM COMMENT='vinkoral mobil tablosuna seri numaraları ekleme sirasina göre gelmiyordu .. ayrı bir alan "
        "açmak programda sıkıntı çıkartabilir diye ayrı bir tablo açıldı .. '"));
}

} // namespace Startup
