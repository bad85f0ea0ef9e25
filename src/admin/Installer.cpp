/*
 * Builds an installation by running the SQL scripts embedded in the program, then registers the
 * company and its first user. The overload with an administrator's connection prepares the
 * database accounts, points the data module at the program account and hands over to the plain
 * install. That one fingerprints both databases before and after its work to tell whether the run
 * changed them. The central schema goes in before the company schema, and the company is
 * registered before the user, because later steps read what earlier ones stored.
 */
#include "admin/Installer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "admin/FirmInfo.h"
#include "admin/ServerAccounts.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/PasswordHash.h"
#include "frame/Session.h"
#include "frame/SqlScript.h"
#include "frame/TextHelpers.h"

// Only a reference is kept, so the data module must outlive the installer.
Installer::Installer(TDataModul &dm)
    : m_dm(dm)
{
}

// The files come from the Qt resources, and their names alone decide the run order. Names sort as
// text, so "10.sql" would come before "2.sql"; numbered scripts need leading zeros. A kind without
// files gives an empty list, and runScripts then does nothing.
QStringList Installer::scriptFiles(const QString &kind)
{
    QDir dir(QStringLiteral(":/sql/") + kind);
    QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (QString &f : files)
        f = dir.filePath(f);
    return files;
}

bool Installer::databaseExists(const QString &database)
{
    // Asks through information_schema because the database in question may not exist and so cannot
    // serve as the default.
    Query q = m_dm.newScriptQuery(QStringLiteral("information_schema"));
    q.prepare(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"));
    q.addBind(database).exec();
    return q.next();
}

// A fingerprint of everything the scripts can change: columns with their types and keys, indexes,
// routines, triggers and views with their bodies, and the row count of every table the scripts
// insert into.
QString Installer::snapshot(const QString &database)
{
    // An empty result stands for a missing database. It cannot be confused with a real
    // fingerprint, which has 64 hex digits, and install derives its created flags from it.
    if (!databaseExists(database))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    Query q = m_dm.newScriptQuery(QStringLiteral("information_schema"));
    // The fixed sort order makes two runs over an unchanged schema hash the same bytes. The '~'
    // keeps a column without a default apart from one whose default is the empty string.
    q.prepare(QStringLiteral(
        "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, IFNULL(COLUMN_DEFAULT,'~'), COLUMN_KEY "
        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME, ORDINAL_POSITION"));
    q.addBind(database).exec();
    QStringList tables;
    while (q.next()) {
        // The separator keeps neighbouring values apart: "ab" and "c" would otherwise hash like
        // "a" and "bc".
        for (int i = 0; i < 6; ++i)
            hash.addData(q.value(i).toString().toUtf8() + '|');
        // The names collected here decide further down which row counts can be queried at all.
        if (!tables.contains(q.value(0).toString()))
            tables << q.value(0).toString();
    }
    q.prepare(QStringLiteral("SELECT TABLE_NAME, INDEX_NAME, COLUMN_NAME, NON_UNIQUE FROM information_schema.STATISTICS "
                             "WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"));
    q.addBind(database).exec();
    while (q.next())
        for (int i = 0; i < 4; ++i)
            hash.addData(q.value(i).toString().toUtf8() + '|');
    q.prepare(QStringLiteral("SELECT ROUTINE_NAME, ROUTINE_TYPE, ROUTINE_DEFINITION FROM information_schema.ROUTINES "
                             "WHERE ROUTINE_SCHEMA = ? ORDER BY ROUTINE_NAME"));
    q.addBind(database).exec();
    while (q.next())
        for (int i = 0; i < 3; ++i)
            hash.addData(q.value(i).toString().toUtf8() + '|');
    q.prepare(QStringLiteral("SELECT TRIGGER_NAME, EVENT_OBJECT_TABLE, ACTION_STATEMENT FROM information_schema.TRIGGERS "
                             "WHERE TRIGGER_SCHEMA = ? ORDER BY TRIGGER_NAME"));
    q.addBind(database).exec();
    while (q.next())
        for (int i = 0; i < 3; ++i)
            hash.addData(q.value(i).toString().toUtf8() + '|');
    q.prepare(QStringLiteral("SELECT TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS "
                             "WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME"));
    q.addBind(database).exec();
    while (q.next())
        for (int i = 0; i < 2; ++i)
            hash.addData(q.value(i).toString().toUtf8() + '|');

    // Row counts of the tables that receive constant rows, and of the tables the installer writes.
    static const QRegularExpression insertInto(QStringLiteral("INSERT\\s+(?:IGNORE\\s+)?INTO\\s+`?(\\w+)`?"),
                                               QRegularExpression::CaseInsensitiveOption);
    // These are tables that the installer's own statements fill; the loop below adds those found
    // in the scripts. For "INSERT IGNORE INTO `Abc`" the pattern captures Abc, which is stored as
    // abc so that different spellings count once.
    QSet<QString> seeded = {QStringLiteral("sirketler"), QStringLiteral("kullanici"), QStringLiteral("kullanicisirket"),
                            QStringLiteral("kullaniciyetki"), QStringLiteral("versiyon")};
    // Scripts of both kinds are scanned whichever database is being fingerprinted; names that it
    // does not have are skipped before counting.
    for (const QString &kind : {QStringLiteral("central"), QStringLiteral("company")})
        for (const QString &file : scriptFiles(kind)) {
            QFile f(file);
            // A file that cannot be opened is passed over here, while runScripts throws for it.
            if (f.open(QIODevice::ReadOnly)) {
                const QString text = QString::fromUtf8(f.readAll());
                auto it = insertInto.globalMatch(text);
                while (it.hasNext())
                    seeded.insert(it.next().captured(1).toLower());
            }
        }
    // A QSet has no dependable iteration order. Without sorting, the same row counts could give a
    // different hash and report a change that never happened.
    QStringList sortedSeeded(seeded.begin(), seeded.end());
    sortedSeeded.sort();
    for (const QString &t : sortedSeeded) {
        if (!tables.contains(t, Qt::CaseInsensitive))
            continue;
        Query c = m_dm.newScriptQuery(QStringLiteral("information_schema"));
        c.exec(QStringLiteral("SELECT COUNT(*) FROM ") + Sql::qualified(database, t));
        // Only the number of rows enters the hash, for example "versiyon=1|", so an edit that
        // keeps the count does not show as a change.
        hash.addData(t.toUtf8() + '=' + c.scalar().toString().toUtf8() + '|');
    }
    return QString::fromLatin1(hash.result().toHex());
}

void Installer::runScripts(const QString &kind, const QString &database)
{
    m_dm.newScriptQuery(database); // connScript now has the database as its default
    for (const QString &file : scriptFiles(kind)) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Betik okunamadı: ") + file, 0, QString());
        try {
            // A company script names the central database (the phones' devices) by the marker.
            QString text = QString::fromUtf8(f.readAll());
            text.replace(QStringLiteral("#MERKEZ#"), Sql::ident(m_dm.centralName()));
            SqlScript::run(m_dm.connScript(), text);
        } catch (const DbError &e) {
            // Puts the script's name in front of the message and keeps the server's error code and
            // statement for the caller. Scripts that ran before this one are not undone.
            throw DbError(QFileInfo(file).fileName() + QStringLiteral(": ") + e.message(), e.nativeCode(), e.sql());
        }
    }
}

void Installer::installCentral(const QString &database)
{
    // The statement runs on information_schema since the target may not exist yet. An existing
    // database keeps its own character set and collation.
    m_dm.newScriptQuery(QStringLiteral("information_schema"))
        .exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + Sql::ident(database)
              + QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci"));
    runScripts(QStringLiteral("central"), database);
}

void Installer::installCompany(const QString &database)
{
    m_dm.newScriptQuery(QStringLiteral("information_schema"))
        .exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + Sql::ident(database)
              + QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci"));
    runScripts(QStringLiteral("company"), database);
    Query q = m_dm.newScriptQuery(database);
    // Inserts the program version only while the table is empty, so a repeated run keeps the
    // version recorded first.
    q.prepare(QStringLiteral("INSERT INTO `versiyon` (`VNo`) SELECT ? FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM `versiyon`)"));
    q.addBind(Session::programVersion()).exec();
}

Installer::Report Installer::install(const Options &o, const QSqlDatabase &admin, const Accounts &a)
{
    DbSettings s = m_dm.settings();
    ServerAccounts::Plan plan;
    plan.host = a.host;
    plan.prefix = s.prefix;
    plan.programUser = a.programUser;
    plan.reportUser = a.reportUser;
    plan.companies = ServerAccounts::registeredCompanies(admin, s.centralName());
    // On a first installation the company is not registered yet, so it is added by hand; the
    // report account's rights would otherwise leave it out.
    plan.companies << o.companyDb;
    const auto grants = [&] {
        return ServerAccounts::currentGrants(admin, a.programUser, a.host) + u'\n'
             + ServerAccounts::currentGrants(admin, a.reportUser, a.host);
    };
    // Must be read before apply, as the comparison afterwards is the only sign that the accounts
    // changed.
    const QString before = grants();
    // A given password wins. Without one, an account that already has grants is refused, and any
    // other gets a generated password.
    const auto password = [&](const QString &user, const QString &given) {
        if (!given.isEmpty())
            return given;
        if (!ServerAccounts::currentGrants(admin, user, a.host).isEmpty())
            throw DbError(QStringLiteral("\"%1\" hesabı sunucuda zaten var ve şifresi bilinmiyor; şifresini verin "
                                         "ya da başka bir hesap adı seçin.").arg(user), 0, QString());
        return PasswordHash::generate(24);
    };
    // Both passwords are settled before apply, so a refusal for either account stops the run
    // before any account is touched. A generated password does not appear in the report lines; it
    // is passed on through the settings.
    const QString programPassword = password(a.programUser, a.programPassword);
    const QString reportPassword = password(a.reportUser, a.reportPassword);
    ServerAccounts::apply(admin, plan, programPassword, reportPassword);
    const bool accountsChanged = grants() != before;

    s.user = a.programUser;
    s.password = programPassword;
    s.reportUser = a.reportUser;
    s.reportPassword = reportPassword;
    // Has to come before install, which works through the data module's connections. If install
    // throws, the module stays on the program account.
    m_dm.configure(s);
    Report r = install(o);
    // The accounts were handled first, so their line goes to the front of the finished report. One
    // arg call fills all three places in a single pass, so a percent sign in a value, such as the
    // default host, is not taken for a placeholder.
    r.lines.prepend((accountsChanged ? QStringLiteral("Veritabanı hesapları hazırlandı: program %1, rapor %2 (%3)")
                                     : QStringLiteral("Veritabanı hesapları mevcut ve değişmedi: program %1, rapor %2 (%3)"))
                        .arg(a.programUser, a.reportUser, a.host));
    // The plain install compares only the two databases, so a change to the accounts has to be
    // added here.
    r.changed = r.changed || accountsChanged;
    return r;
}

// An empty caption falls back to a fixed demo name. The invoice numbers and the e-invoice login,
// password and API key stay unset, and FirmInfo::save stores them as empty strings.
FirmInfo Installer::demoFirm(const QString &caption)
{
    FirmInfo f;
    f.FirmaAdi = caption.isEmpty() ? QStringLiteral("Demo Asansör Ltd. Şti.") : caption;
    f.YetkiliAdi = QStringLiteral("Ayşe Yılmaz");
    f.Unvani = QStringLiteral("Genel Müdür");
    f.Departman = QStringLiteral("Yönetim");
    f.Telefon1 = QStringLiteral("0212 555 10 20");
    f.Telefon2 = QStringLiteral("0532 555 10 20");
    f.Fax = QStringLiteral("0212 555 10 21");
    f.Adres = QStringLiteral("Atatürk Cad. No: 12 Kat: 3");
    f.Ilce = QStringLiteral("Şişli");
    f.Il = QStringLiteral("İstanbul");
    f.VDaire = QStringLiteral("Şişli");
    f.VNo = QStringLiteral("1234567890");
    f.Web = QStringLiteral("www.demoasansor.example");
    f.EPosta = QStringLiteral("bilgi@demoasansor.example");
    f.IBAN = QStringLiteral("TR330006100519786457841326");
    f.MERSIS = QStringLiteral("0123456789000015");
    f.EFaturaSeri = QStringLiteral("DMO");
    f.EArsivSeri = QStringLiteral("DMA");
    return f;
}

Installer::Report Installer::install(const Options &o)
{
    const QString central = m_dm.centralName();
    // The results are dropped: the calls are here so that a name which ident refuses stops the run
    // before the first database is created.
    Sql::ident(central);
    Sql::ident(o.companyDb);
    Report r;

    // Both fingerprints must be taken before installCentral and installCompany, which create what
    // is missing; later ones could not tell a new database from an existing one.
    const QString beforeCentral = snapshot(central);
    const QString beforeCompany = snapshot(o.companyDb);
    r.centralCreated = beforeCentral.isEmpty();
    r.companyCreated = beforeCompany.isEmpty();

    installCentral(central);
    r.lines << (r.centralCreated ? QStringLiteral("Merkez veritabanı oluşturuldu: %1")
                                 : QStringLiteral("Merkez veritabanı mevcut, eksikler tamamlandı: %1")).arg(central);
    installCompany(o.companyDb);
    r.lines << (r.companyCreated ? QStringLiteral("Şirket veritabanı oluşturuldu: %1")
                                 : QStringLiteral("Şirket veritabanı mevcut, eksikler tamamlandı: %1")).arg(o.companyDb);
    // Sample records go only into a company database that this run created, so repeating the run
    // neither doubles them nor mixes them into real data.
    if (o.demoData && r.companyCreated) {
        runScripts(QStringLiteral("demo"), o.companyDb);
        r.lines << QStringLiteral("Örnek kayıtlar eklendi: %1").arg(o.companyDb);
        // The demo firm's own data, unless the installation already has a firm.
        if (FirmInfo::load(m_dm).FirmaAdi.trimmed().isEmpty()) {
            demoFirm(o.companyCaption).save(m_dm);
            r.lines << QStringLiteral("Örnek firma bilgileri eklendi.");
        }
        // A sender e-mail account of the demo firm (its server is not real), unless the
        // installation has accounts.
        Query mail = m_dm.newScriptQuery(central);
        if (mail.exec(QStringLiteral("SELECT COUNT(*) FROM `eposta_ayarlar`")).scalar().toInt() == 0) {
            mail.prepare(QStringLiteral("SELECT `eposta_ayarlar_iu`(0, ?, ?, ?, ?, ?, 587, 0)"));
            // The binds follow the order of the five placeholders. The third and fourth values are
            // scrambled, as the backup targets' passwords are.
            mail.addBind(QStringLiteral("Servis Birimi"))
                .addBind(QStringLiteral("servis@demoasansor.example"))
                .addBind(TextHelpers::scrambleCredential(QStringLiteral("servis@demoasansor.example")))
                .addBind(TextHelpers::scrambleCredential(QStringLiteral("demo")))
                .addBind(QStringLiteral("smtp.demoasansor.example"))
                .exec();
            r.lines << QStringLiteral("Örnek e-posta hesabı eklendi.");
        }
    }

    const QString sirketler = Sql::qualified(central, QStringLiteral("sirketler"));
    const QString kullanici = Sql::qualified(central, QStringLiteral("kullanici"));
    const QString kullanicisirket = Sql::qualified(central, QStringLiteral("kullanicisirket"));
    const QString kullaniciyetki = Sql::qualified(central, QStringLiteral("kullaniciyetki"));
    const QString kullaniciekran = Sql::qualified(central, QStringLiteral("kullaniciekran"));

    Query q = m_dm.newScriptQuery(central);
    // The database name identifies the company, so a later run with another caption or year leaves
    // the registered row as it is.
    q.prepare(QStringLiteral("SELECT `Id` FROM ") + sirketler + QStringLiteral(" WHERE `Sirket` = ?"));
    q.addBind(o.companyDb).exec();
    if (!q.next()) {
        q.prepare(QStringLiteral("INSERT INTO ") + sirketler
                  + QStringLiteral(" (`Sirket`, `Sirket_Adi`, `Yili`, `Devir`) VALUES (?, ?, ?, NULL)"));
        q.addBind(o.companyDb).addBind(o.companyCaption).addBind(o.year).exec();
        r.companyRegistered = true;
        r.lines << QStringLiteral("Şirket listeye eklendi: %1 (%2)").arg(o.companyCaption).arg(o.year);
    }

    q.prepare(QStringLiteral("SELECT `KullaniciId` FROM ") + kullanici + QStringLiteral(" WHERE `KullaniciAdi` = ?"));
    q.addBind(o.adminLogin).exec();
    if (!q.next()) {
        // A password is needed only when the user is missing. By now the schemas and the company's
        // registration are in place and stay; a repeat with a password picks up from there.
        if (o.adminPassword.isEmpty())
            throw DbError(QStringLiteral("İlk kullanıcı için şifre verilmedi."), 0, QString());
        // The user, the rights and the company links belong together. A user stored without the
        // rest would be found as existing by the next run and never be completed.
        Sql::Transaction t(m_dm.connScript());
        q.prepare(QStringLiteral("INSERT INTO ") + kullanici
                  + QStringLiteral(" (`KullaniciAdi`, `Sifre`, `AdiSoyadi`) VALUES (?, ?, ?)"));
        q.addBind(o.adminLogin).addBind(PasswordHash::make(o.adminPassword)).addBind(o.adminDisplayName).exec();
        // The id has to be fetched before q is prepared again for the next statement.
        const int userId = q.lastInsertId().toInt();
        // Gives the user one row with all four rights for each row of kullaniciekran: three
        // screens there make three rows here.
        q.prepare(QStringLiteral("INSERT INTO ") + kullaniciyetki
                  + QStringLiteral(" (`KullaniciId`, `EkranNo`, `Okuma`, `Yazma`, `Silme`, `Rapor`) "
                                   "SELECT ?, `EkranNo`, 1, 1, 1, 1 FROM ") + kullaniciekran);
        q.addBind(userId).exec();
        // Links the user to every registered company, including the one added above, which is why
        // registration comes first.
        q.prepare(QStringLiteral("INSERT INTO ") + kullanicisirket
                  + QStringLiteral(" (`KullaniciId`, `SirketId`, `Yetki`) SELECT ?, `Id`, 1 FROM ") + sirketler);
        q.addBind(userId).exec();
        t.commit();
        r.userCreated = true;
        r.lines << QStringLiteral("Kullanıcı \"%1\" tüm yetkilerle eklendi.").arg(o.adminLogin);
    } else if (r.companyRegistered) {
        // A new company is open to every existing user, as company creation does.
        q.prepare(QStringLiteral("INSERT IGNORE INTO ") + kullanicisirket
                  + QStringLiteral(" (`KullaniciId`, `SirketId`, `Yetki`) SELECT k.`KullaniciId`, s.`Id`, 1 FROM ")
                  + kullanici + QStringLiteral(" k, ") + sirketler + QStringLiteral(" s WHERE s.`Sirket` = ?"));
        // Pairs each user with this one company, so four users give four rows. IGNORE passes over
        // pairs that a unique key already holds.
        q.addBind(o.companyDb).exec();
    }

    // A database created by this run always counts as changed, since its earlier fingerprint was
    // empty. When the central one already differs, the company's second fingerprint is not
    // computed.
    r.changed = snapshot(central) != beforeCentral || snapshot(o.companyDb) != beforeCompany;
    return r;
}
