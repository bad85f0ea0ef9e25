/*
 * Brings the central and the company database up to the expected columns, one statement at a time.
 * addColumnIfMissing looks in information_schema first and alters the table only when the column
 * is absent, so the lists below can run again and again without changing a database that is
 * already up to date. A DbError from a statement goes to report and becomes a plain false. The two
 * list functions ignore that result, so one failed addition does not keep the next ones from being
 * tried.
 */
#include "frame/SchemaHelpers.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Session.h"
#include "frame/TextHelpers.h"
#include "frame/platform/ProgramFolder.h"

namespace SchemaHelpers {

namespace {

QString databaseOrCompany(const QString &database)
{
    // The company is taken from the session at the moment of the call, so setLogin must have run
    // before an operation that leaves the database out.
    return database.isEmpty() ? Session::login().companyDb : database;
}

// The box text names the database as well, while the log line carries only the table, procedure or
// view and the server's message.
void report(const QString &box, const QString &logLine)
{
    Dialogs::messageBox(box, Dialogs::Error);
    TextHelpers::appendLogLine(upgradeLogFile(), logLine);
}

} // namespace

QString upgradeLogFile()
{
    return ProgramFolder::path() + QStringLiteral("asGuncel.log");
}

bool addColumnIfMissing(TDataModul &dm, const QString &table, const QString &column, const QString &type,
                        const QString &defaultValue, const QString &database)
{
    const QString db = databaseOrCompany(database);
    // A missing table is skipped without a message. The caller gets the same false as for an
    // existing column or a failed statement, so the result alone does not tell these cases apart.
    if (!dm.tableExists(table, db))
        return false;
    try {
        Query q = dm.newScriptQuery(db);
        // Here the names are compared as values and can be bound; in the ALTER below they are
        // identifiers, which cannot be bound and go through Sql::qualified and Sql::ident.
        q.prepare(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS "
                                 "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"));
        q.addBind(db).addBind(table).addBind(column).exec();
        if (q.next())
            return false;
        QString sql = QStringLiteral("ALTER TABLE ") + Sql::qualified(db, table) + QStringLiteral(" ADD COLUMN ")
            + Sql::ident(column) + u' ' + type;
        // An empty defaultValue means no DEFAULT clause at all, so an empty-string default has to
        // stand in the type text, as SonEFaturaSeri does below. The search for VARCHAR is
        // case-sensitive.
        if (!defaultValue.isEmpty() && type.contains(QLatin1String("VARCHAR"))) {
            QString quoted = defaultValue;
            // The default becomes part of the statement text, and both characters have a meaning
            // inside a MySQL string literal. For example, it's becomes 'it''s', and a\b becomes
            // 'a\\b'.
            quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("''"));
            sql += QStringLiteral(" DEFAULT '") + quoted + u'\'';
        }
        q.exec(sql);
        return true;
    } catch (const DbError &e) {
        report(QStringLiteral("HATA : ( Alan Ekle > Tablo = ") + db + u'.' + table + QStringLiteral(" ) ") + e.message(),
               QStringLiteral("Alan Ekle - Tablo : ") + table + QStringLiteral(" HATA : ") + e.message());
        return false;
    }
}

bool dropProcedure(TDataModul &dm, const QString &name, const QString &database)
{
    const QString db = databaseOrCompany(database);
    try {
        // With IF EXISTS a missing procedure is no error: true means that none of that name is
        // left, not that one was dropped.
        dm.newScriptQuery(db).exec(QStringLiteral("DROP PROCEDURE IF EXISTS ") + Sql::qualified(db, name));
        return true;
    } catch (const DbError &e) {
        report(QStringLiteral("HATA : ( Stored Procedure Sil > Procedure = ") + db + u'.' + name + QStringLiteral(" ) ") + e.message(),
               QStringLiteral("Procedure Sil - Procedure : ") + name + QStringLiteral(" HATA : ") + e.message());
        return false;
    }
}

bool dropView(TDataModul &dm, const QString &name, const QString &database)
{
    const QString db = databaseOrCompany(database);
    try {
        // True also when there was no such view, as in dropProcedure.
        dm.newScriptQuery(db).exec(QStringLiteral("DROP VIEW IF EXISTS ") + Sql::qualified(db, name));
        return true;
    } catch (const DbError &e) {
        report(QStringLiteral("HATA : ( View Sil > View = ") + db + u'.' + name + QStringLiteral(" ) ") + e.message(),
               QStringLiteral("View Sil - View : ") + name + QStringLiteral(" HATA : ") + e.message());
        return false;
    }
}

void loginTimeAdditions(TDataModul &dm)
{
    struct Addition { bool central; const char *table; const char *column; const char *type; };
    // A changed type in this list reaches only databases that still lack the column; an existing
    // column keeps the type it has.
    static const Addition additions[] = {
        {true, "sms_ayarlar", "hash", "VARCHAR(255)"},
        {true, "sms_mesaj", "ileriTarih", "VARCHAR(25)"},
        {true, "sirketler", "devir", "VARCHAR(20)"},
        {true, "firmabilgisi", "IBAN", "VARCHAR(50)"},
        {true, "firmabilgisi", "MERSIS", "VARCHAR(50)"},
        {true, "firmabilgisi", "EFaturaSeri", "VARCHAR(10)"},
        {true, "firmabilgisi", "EFaturaNo", "VARCHAR(20)"},
        {true, "firmabilgisi", "EArsivSeri", "VARCHAR(10)"},
        {true, "firmabilgisi", "EArsivNo", "VARCHAR(20)"},
        {true, "firmabilgisi", "EFaturaUser", "VARCHAR(50)"},
        {true, "firmabilgisi", "EFaturaPassword", "VARCHAR(50)"},
        {true, "firmabilgisi", "EFaturaApiKey", "VARCHAR(250)"},
        {true, "firmabilgisi", "EFaturaGonder", "TINYINT NULL DEFAULT '0'"},
        {true, "firmabilgisi", "EFaturaAl", "TINYINT NULL DEFAULT '0'"},
        {false, "cari", "isEFaturaUser", "TINYINT NULL DEFAULT '0'"},
        // A real NULL, not the text 'NULL': that text would show up as every new customer's IBAN.
        {false, "cari", "IBAN", "VARCHAR(26) NULL DEFAULT NULL"},
        {false, "cari", "MERSIS", "VARCHAR(16) NULL DEFAULT NULL"},
        {false, "personel", "BelgeTipi", "TINYINT"},
        {false, "personel", "BelgeNo", "VARCHAR(50)"},
        {false, "personel", "GcrTarihi", "DATETIME"},
        {false, "tesis_kontrol", "Etiket", "TINYINT"},
        {false, "ch_fatura", "EFatura", "TINYINT NULL DEFAULT '0' COMMENT '0: Normal 1: EFatura'"},
        {false, "ch_fatura", "EFaturaIade", "TINYINT NULL DEFAULT '0'"},
        {true, "ayarlar", "OtoEFaturaNo", "TINYINT NULL DEFAULT '0'"},
        {true, "ayarlar", "SonEFaturaSeri", "VARCHAR(5) NULL DEFAULT ''"},
        {true, "ayarlar", "SonEFaturaNo", "BIGINT UNSIGNED NULL DEFAULT NULL "},
        {true, "ayarlar", "EFaturaMobil", "BIGINT UNSIGNED NULL DEFAULT NULL "},
    };
    // The empty default leaves the type text as the only source of a DEFAULT clause, and an empty
    // database name selects the company database.
    for (const Addition &a : additions)
        addColumnIfMissing(dm, QLatin1String(a.table), QLatin1String(a.column), QLatin1String(a.type), QString(),
                           a.central ? dm.centralName() : QString());
    // Must follow the loop, which adds isEFaturaUser to an older cari table.
    dm.runStatement(QStringLiteral("UPDATE cari SET isEFaturaUser=0 WHERE isEFaturaUser IS null"), false);
}

void addSettingsColumns(TDataModul &dm)
{
    addColumnIfMissing(dm, QStringLiteral("ayarlar"), QStringLiteral("ArizaEPostaGonder"), QStringLiteral("INT"), QString(), dm.centralName());
    addColumnIfMissing(dm, QStringLiteral("ayarlar"), QStringLiteral("ArizaEPostaGonderen"), QStringLiteral("VARCHAR(255)"), QString(), dm.centralName());
    addColumnIfMissing(dm, QStringLiteral("ayarlar"), QStringLiteral("ArizaEPostaAlan"), QStringLiteral("VARCHAR(255)"), QString(), dm.centralName());
}

} // namespace SchemaHelpers
