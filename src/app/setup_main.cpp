// vinkoral-setup: installs the central database, a company database and the first user on a server.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QScopeGuard>
#include <QFile>
#include <QTextStream>

#include <cstdio>

#include "admin/Installer.h"
#include "admin/ServerAccounts.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/PasswordHash.h"
#include "frame/Session.h"
#include "frame/platform/FileSystem.h"
#include "frame/platform/ProgramFolder.h"

namespace {

// Flushing after each line makes progress appear at once and keeps its order against the error
// stream when the output goes to a pipe or file.
void out(const QString &line) { std::fprintf(stdout, "%s\n", qPrintable(line)); std::fflush(stdout); }
void err(const QString &line) { std::fprintf(stderr, "%s\n", qPrintable(line)); }

// A connection as the server's administrator: over the network like the program, or through the
// server's local socket (where the server knows the administrator by the system user).
QSqlDatabase adminConnection(const DbSettings &s, const QString &user, const QString &socket)
{
    // Nothing is opened here; the connection is only registered. Its name must match the one
    // main() removes after the install.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("vinkoral-setup-admin"));
    // The MySQL client library uses a Unix socket only for the host name "localhost"; with another
    // host it would connect over the network and ignore the socket option.
    db.setHostName(socket.isEmpty() ? s.host : QStringLiteral("localhost"));
    db.setPort(s.port);
    db.setUserName(user);
    // An unset variable gives an empty password, which fits a socket login where the system user
    // is the proof.
    db.setPassword(qEnvironmentVariable("VINKORAL_SERVER_ADMIN_PASSWORD"));
    if (!socket.isEmpty())
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
    return db;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("vinkoral-setup"));
    app.setApplicationVersion(Session::programVersion());

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Vinkoral kurulumu: merkez veritabanını, bir şirket veritabanını ve ilk kullanıcıyı oluşturur.\n"
        "Sunucu bağlantısı programın klasöründeki mysql.config dosyasından okunur; seçeneklerle değiştirilebilir.\n"
        "Veritabanı şifresi VINKORAL_DB_PASSWORD ortam değişkeninden alınır (verildiyse).\n"
        "--server-admin verilirse önce sunucu yöneticisi olarak program hesabı ve rapor hesabı oluşturulur ya da\n"
        "güncellenir (yönetici şifresi VINKORAL_SERVER_ADMIN_PASSWORD ortam değişkeninden). Hesapların şifreleri\n"
        "VINKORAL_DB_PASSWORD / VINKORAL_REPORT_PASSWORD ile verilir, yoksa mysql.config dosyasındaki kullanılır,\n"
        "yeni bir hesap için üretilir; hepsi --save-config ile mysql.config dosyasına yazılır. Kurulum program\n"
        "hesabıyla yapılır.\n"
        "Tekrar çalıştırmak güvenlidir: eksik olan tamamlanır, var olan değiştirilmez."));
    p.addHelpOption();
    p.addVersionOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Program klasörü (mysql.config burada)."), QStringLiteral("klasör"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Ana makina (MySQL/MariaDB sunucusu)."), QStringLiteral("adres"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Sunucu portu."), QStringLiteral("port"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Veritabanı kullanıcısı."), QStringLiteral("ad"));
    const QCommandLineOption prefix(QStringLiteral("prefix"), QStringLiteral("Merkez veritabanı ön eki (harf, rakam, _)."), QStringLiteral("önek"));
    const QCommandLineOption saveConfig(QStringLiteral("save-config"), QStringLiteral("Bağlantı ayarlarını program klasöründeki mysql.config dosyasına yaz."));
    // May be repeated, but only --print-grants reads all the values; elsewhere value() takes the
    // last one given.
    const QCommandLineOption companyDb(QStringLiteral("company-db"), QStringLiteral("Şirket veritabanının adı (varsayılan: önek + demo_ + yıl)."), QStringLiteral("ad"));
    const QCommandLineOption companyName(QStringLiteral("company-name"), QStringLiteral("Girişte görünen şirket adı."), QStringLiteral("metin"));
    const QCommandLineOption year(QStringLiteral("year"), QStringLiteral("Şirketin yılı (varsayılan: bu yıl)."), QStringLiteral("yıl"));
    const QCommandLineOption adminUser(QStringLiteral("admin-user"), QStringLiteral("İlk kullanıcının adı (varsayılan: admin)."), QStringLiteral("ad"));
    const QCommandLineOption adminFile(QStringLiteral("admin-password-file"),
        QStringLiteral("İlk kullanıcının şifre dosyası: varsa şifre buradan okunur, yoksa şifre üretilir, bir kez yazdırılır ve bu dosyaya (yalnızca sahibi okuyabilir) kaydedilir."),
        QStringLiteral("dosya"));
    const QCommandLineOption demoData(QStringLiteral("demo-data"),
        QStringLiteral("Şirket veritabanı bu çalıştırmada oluşturulursa örnek kayıtlar (personel, bölgeler, kodlar) ekle."));
    const QCommandLineOption serverAdmin(QStringLiteral("server-admin"),
        QStringLiteral("Sunucu yöneticisi hesabı: program ve rapor hesaplarını oluşturur, yetkilerini verir."), QStringLiteral("ad"));
    const QCommandLineOption serverAdminSocket(QStringLiteral("server-admin-socket"),
        QStringLiteral("Yöneticiye sunucunun yerel soket dosyasından bağlan."), QStringLiteral("dosya"));
    const QCommandLineOption reportUser(QStringLiteral("report-user"),
        QStringLiteral("Serbest raporların hesabı (varsayılan: kullanıcı adı + \"_rapor\")."), QStringLiteral("ad"));
    const QCommandLineOption accountHost(QStringLiteral("account-host"),
        QStringLiteral("Hesapların bağlanabileceği makina ya da desen (varsayılan: %)."), QStringLiteral("makina"));
    const QCommandLineOption printGrants(QStringLiteral("print-grants"),
        QStringLiteral("Hesapların oluşturma ve yetki komutlarını yazdır (sunucuya bağlanmadan); --company-db birden çok verilebilir."));
    p.addOptions({home, host, port, user, prefix, saveConfig, companyDb, companyName, year, adminUser, adminFile, demoData,
                  serverAdmin, serverAdminSocket, reportUser, accountHost, printGrants});
    // Ends the program itself for --help, --version or an unknown option, so nothing below runs in
    // those cases.
    p.process(app);

    // Only --home is passed on, so resolve() never sees the setup's other options.
    QStringList homeArgs;
    if (p.isSet(home))
        homeArgs << QStringLiteral("--home") << p.value(home);
    const QString folder = ProgramFolder::resolve(homeArgs);
    ProgramFolder::set(folder);
    FileSystem::ensureFolder(folder);

    TDataModul dm(folder);
    // The settings as read are kept beside the working copy s, because the stored passwords may be
    // reused only for the account names they were stored with. In s an option on the command line
    // wins over the file.
    const DbSettings stored = dm.settings();
    DbSettings s = stored;
    if (p.isSet(host)) s.host = p.value(host);
    if (p.isSet(port)) s.port = p.value(port).toInt();
    if (p.isSet(user)) s.user = p.value(user);
    if (p.isSet(prefix)) s.prefix = p.value(prefix);
    // The test is for being set, not for being filled: a variable set to an empty text replaces
    // the stored password with an empty one.
    if (qEnvironmentVariableIsSet("VINKORAL_DB_PASSWORD"))
        s.password = qEnvironmentVariable("VINKORAL_DB_PASSWORD");
    // Database names cannot be bound as SQL parameters, so the name formed with the prefix is
    // checked before any statement is built from it.
    if (!Sql::isPlainName(s.centralName())) {
        err(QStringLiteral("Hata: ön ek yalnızca harf, rakam ve \"_\" içerebilir: \"%1\"").arg(s.prefix));
        return 1;
    }

    Installer::Options o;
    o.year = p.isSet(year) ? p.value(year).toInt() : QDate::currentDate().year();
    // With the prefix "vk_" and the year 2025 the default is "vk_demo_2025".
    o.companyDb = p.isSet(companyDb) ? p.value(companyDb) : s.prefix + QStringLiteral("demo_") + QString::number(o.year);
    o.companyCaption = p.isSet(companyName) ? p.value(companyName) : QStringLiteral("Demo Asansör Ltd. Şti.");
    // Without the option the login name that Installer::Options starts with remains.
    if (p.isSet(adminUser))
        o.adminLogin = p.value(adminUser);
    o.demoData = p.isSet(demoData);
    if (!Sql::isPlainName(o.companyDb)) {
        err(QStringLiteral("Hata: şirket veritabanı adı yalnızca harf, rakam ve \"_\" içerebilir: \"%1\"").arg(o.companyDb));
        return 1;
    }

    Installer::Accounts accounts;
    // "%" is the server's wildcard for any host.
    accounts.host = p.isSet(accountHost) ? p.value(accountHost) : QStringLiteral("%");
    accounts.programUser = s.user;
    // The order is option, then mysql.config, then a derived name: the program user "vinkoral"
    // gives "vinkoral_rapor". An account already recorded is thus kept on a later run without the
    // option.
    accounts.reportUser = p.isSet(reportUser) ? p.value(reportUser)
                        : !stored.reportUser.isEmpty() ? stored.reportUser
                                                       : s.user + QStringLiteral("_rapor");

    // Handled before the data module is configured and before any connection is made, so it works
    // without a reachable server and changes nothing there.
    if (p.isSet(printGrants)) {
        ServerAccounts::Plan plan;
        plan.host = accounts.host;
        plan.prefix = s.prefix;
        plan.programUser = accounts.programUser;
        plan.reportUser = accounts.reportUser;
        // With "--company-db a --company-db b" the plan holds both a and b, whereas o.companyDb is
        // b alone. Without the option the default company name is used.
        plan.companies = p.isSet(companyDb) ? p.values(companyDb) : QStringList{o.companyDb};
        try {
            out(QStringLiteral("-- Vinkoral veritabanı hesapları: sunucunun yöneticisi olarak çalıştırın, şifreleri yazın."));
            for (const QString &statement : ServerAccounts::script(plan))
                out(statement + u';');
        } catch (const DbError &e) {
            err(QStringLiteral("Hata: %1").arg(e.message()));
            return 1;
        }
        return 0;
    }

    // With an administrator the two accounts are made (or brought up to date) first. Their
    // passwords: given in the environment, else kept from mysql.config for the same account, else
    // generated for a new account; they are kept in mysql.config.
    const bool withAdmin = p.isSet(serverAdmin);
    if (withAdmin) {
        // The program account is created or updated by name, so naming the administrator here
        // would alter the very account that is doing the work. Case is ignored, so "Root" is
        // refused as well.
        if (accounts.programUser.compare(p.value(serverAdmin), Qt::CaseInsensitive) == 0
            || accounts.programUser.compare(QStringLiteral("root"), Qt::CaseInsensitive) == 0) {
            err(QStringLiteral("Hata: program hesabı sunucunun yöneticisi olamaz; --user ile bir ad verin (ör. vinkoral)."));
            return 1;
        }
        // Checked before anything is created: a generated account password that is not saved would
        // be lost when the program ends.
        if (!p.isSet(saveConfig)) {
            err(QStringLiteral("Hata: --server-admin ile hesapların şifreleri mysql.config dosyasında saklanır: --save-config verin."));
            return 1;
        }
        // s.password is not used unless it came from the environment, since it may belong to
        // another account. If mysql.config names "vinkoral" and the run has --user vk2, the names
        // differ and programPassword stays empty, which leaves the installer to generate one for a
        // new account. The report account follows the same rule.
        if (qEnvironmentVariableIsSet("VINKORAL_DB_PASSWORD"))
            accounts.programPassword = s.password;
        else if (stored.user == accounts.programUser)
            accounts.programPassword = stored.password;
        if (qEnvironmentVariableIsSet("VINKORAL_REPORT_PASSWORD"))
            accounts.reportPassword = qEnvironmentVariable("VINKORAL_REPORT_PASSWORD");
        else if (stored.reportUser == accounts.reportUser)
            accounts.reportPassword = stored.reportPassword;
    } else {
        // On the program's account the report account is only recorded (the administrator made it).
        if (p.isSet(reportUser))
            s.reportUser = p.value(reportUser);
        if (qEnvironmentVariableIsSet("VINKORAL_REPORT_PASSWORD"))
            s.reportPassword = qEnvironmentVariable("VINKORAL_REPORT_PASSWORD");
    }
    // From here on the settings live in dm. The save at the end reads dm.settings() and not s, so
    // that changes made to them during the install are written too.
    dm.configure(s);

    const QString passwordFile = p.value(adminFile);
    bool generated = false;
    // An existing password file is only read, never rewritten, because generated stays false on
    // this path.
    if (!passwordFile.isEmpty() && QFile::exists(passwordFile)) {
        bool ok = false;
        // Only the first line counts, without surrounding blanks, so "abc\r\nnote" gives "abc" and
        // the line end is not taken for part of the password.
        o.adminPassword = QString::fromUtf8(FileSystem::readAll(passwordFile, &ok)).section(u'\n', 0, 0).trimmed();
        // An unreadable file or an empty first line stops the run before the server is touched, so
        // no user is created with an empty password.
        if (!ok || o.adminPassword.isEmpty()) {
            err(QStringLiteral("Hata: şifre dosyası okunamadı: %1").arg(passwordFile));
            return 1;
        }
    } else {
        // Made before it is known whether the user will be created; the report of the install
        // decides below whether it is ever shown.
        o.adminPassword = PasswordHash::generate(16);
        generated = true;
    }

    Installer::Report report;
    try {
        if (withAdmin) {
            // Declared before the connection object so that it runs after that object is
            // destroyed: Qt wants no QSqlDatabase copy left when a connection is removed. It also
            // runs when the install throws.
            const auto removeAdmin = qScopeGuard([] { QSqlDatabase::removeDatabase(QStringLiteral("vinkoral-setup-admin")); });
            QSqlDatabase admin = adminConnection(s, p.value(serverAdmin), p.value(serverAdminSocket));
            TDataModul::ensureOpen(admin);
            report = Installer(dm).install(o, admin, accounts);
            admin.close();
        } else {
            report = Installer(dm).install(o);
        }
    } catch (const DbError &e) {
        err(QStringLiteral("Kurulum başarısız: %1").arg(e.message()));
        return 1;
    }
    for (const QString &line : report.lines)
        out(line);

    // Both conditions are needed. If the user already existed, the password generated in this run
    // was never given to anyone, and showing or saving it would mislead.
    if (report.userCreated && generated) {
        if (!passwordFile.isEmpty()) {
            // The user already exists at this point, so if the file cannot be written the password
            // is still printed; a later run would not create the user again and so would not show
            // it. The line end added here is cut off again when the file is read.
            if (!FileSystem::writeAtomically(passwordFile, o.adminPassword.toUtf8() + '\n', true)) {
                err(QStringLiteral("Hata: şifre dosyası yazılamadı: %1").arg(passwordFile));
                out(QStringLiteral("Kullanıcı \"%1\" şifresi: %2").arg(o.adminLogin, o.adminPassword));
                return 1;
            }
            // Passing all three texts to one arg() call fills the markers in a single pass, so a
            // "%3" inside a user or file name is not replaced in turn.
            out(QStringLiteral("Kullanıcı \"%1\" şifresi (yalnızca bu kez gösterilir, %2 dosyasında saklanır): %3")
                    .arg(o.adminLogin, passwordFile, o.adminPassword));
        } else {
            out(QStringLiteral("Kullanıcı \"%1\" şifresi (yalnızca bu kez gösterilir): %2").arg(o.adminLogin, o.adminPassword));
        }
    }

    if (p.isSet(saveConfig)) {
        // Without an administrator the report account was only recorded, not made, so the settings
        // are tried first. An error text leaves mysql.config as it was, although the install
        // itself is already done.
        if (!withAdmin && !dm.settings().reportUser.isEmpty()) {
            if (const auto error = dm.tryConnection(dm.settings())) {
                err(QStringLiteral("Hata: %1").arg(*error));
                return 1;
            }
        }
        // The file name is appended without a separator, so the folder has to end in one.
        if (!TDataModul::writeSettings(folder + QStringLiteral("mysql.config"), dm.settings())) {
            err(QStringLiteral("Hata: %1mysql.config yazılamadı.").arg(folder));
            return 1;
        }
        out(QStringLiteral("Bağlantı ayarları kaydedildi: %1mysql.config").arg(folder));
    }

    // A repeated run that finds everything in place also ends with exit code 0; the failures above
    // return 1.
    out(report.changed ? QStringLiteral("Kurulum tamamlandı.")
                       : QStringLiteral("Zaten kurulu: hiçbir şey değişmedi."));
    return 0;
}
