// vinkoral-setup: installs the central database, a company database and the first user on a server.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTextStream>

#include <cstdio>

#include "admin/Installer.h"
#include "frame/ConnectIni.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/PasswordHash.h"
#include "frame/Session.h"
#include "frame/platform/FileSystem.h"
#include "frame/platform/ProgramFolder.h"

namespace {

void out(const QString &line) { std::fprintf(stdout, "%s\n", qPrintable(line)); std::fflush(stdout); }
void err(const QString &line) { std::fprintf(stderr, "%s\n", qPrintable(line)); }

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
        "Tekrar çalıştırmak güvenlidir: eksik olan tamamlanır, var olan değiştirilmez."));
    p.addHelpOption();
    p.addVersionOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Program klasörü (mysql.config burada)."), QStringLiteral("klasör"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Ana makina (MySQL/MariaDB sunucusu)."), QStringLiteral("adres"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Sunucu portu."), QStringLiteral("port"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Veritabanı kullanıcısı."), QStringLiteral("ad"));
    const QCommandLineOption prefix(QStringLiteral("prefix"), QStringLiteral("Merkez veritabanı ön eki (harf, rakam, _)."), QStringLiteral("önek"));
    const QCommandLineOption saveConfig(QStringLiteral("save-config"), QStringLiteral("Bağlantı ayarlarını program klasöründeki mysql.config dosyasına yaz."));
    const QCommandLineOption companyDb(QStringLiteral("company-db"), QStringLiteral("Şirket veritabanının adı (varsayılan: önek + demo_ + yıl)."), QStringLiteral("ad"));
    const QCommandLineOption companyName(QStringLiteral("company-name"), QStringLiteral("Girişte görünen şirket adı."), QStringLiteral("metin"));
    const QCommandLineOption year(QStringLiteral("year"), QStringLiteral("Şirketin yılı (varsayılan: bu yıl)."), QStringLiteral("yıl"));
    const QCommandLineOption adminUser(QStringLiteral("admin-user"), QStringLiteral("İlk kullanıcının adı (varsayılan: admin)."), QStringLiteral("ad"));
    const QCommandLineOption adminFile(QStringLiteral("admin-password-file"),
        QStringLiteral("İlk kullanıcının şifre dosyası: varsa şifre buradan okunur, yoksa şifre üretilir, bir kez yazdırılır ve bu dosyaya (yalnızca sahibi okuyabilir) kaydedilir."),
        QStringLiteral("dosya"));
    const QCommandLineOption demoData(QStringLiteral("demo-data"),
        QStringLiteral("Şirket veritabanı bu çalıştırmada oluşturulursa örnek kayıtlar (personel, bölgeler, kodlar) ekle."));
    p.addOptions({home, host, port, user, prefix, saveConfig, companyDb, companyName, year, adminUser, adminFile, demoData});
    p.process(app);

    QStringList homeArgs;
    if (p.isSet(home))
        homeArgs << QStringLiteral("--home") << p.value(home);
    const QString folder = ProgramFolder::resolve(homeArgs);
    ProgramFolder::set(folder);
    FileSystem::ensureFolder(folder);

    TDataModul dm(folder);
    DbSettings s = dm.settings();
    if (p.isSet(host)) s.host = p.value(host);
    if (p.isSet(port)) s.port = p.value(port).toInt();
    if (p.isSet(user)) s.user = p.value(user);
    if (p.isSet(prefix)) s.prefix = p.value(prefix);
    if (qEnvironmentVariableIsSet("VINKORAL_DB_PASSWORD"))
        s.password = qEnvironmentVariable("VINKORAL_DB_PASSWORD");
    if (!Sql::isPlainName(s.centralName())) {
        err(QStringLiteral("Hata: ön ek yalnızca harf, rakam ve \"_\" içerebilir: \"%1\"").arg(s.prefix));
        return 1;
    }
    dm.configure(s);

    Installer::Options o;
    o.year = p.isSet(year) ? p.value(year).toInt() : QDate::currentDate().year();
    o.companyDb = p.isSet(companyDb) ? p.value(companyDb) : s.prefix + QStringLiteral("demo_") + QString::number(o.year);
    o.companyCaption = p.isSet(companyName) ? p.value(companyName) : QStringLiteral("Demo Asansör Ltd. Şti.");
    if (p.isSet(adminUser))
        o.adminLogin = p.value(adminUser);
    o.demoData = p.isSet(demoData);
    if (!Sql::isPlainName(o.companyDb)) {
        err(QStringLiteral("Hata: şirket veritabanı adı yalnızca harf, rakam ve \"_\" içerebilir: \"%1\"").arg(o.companyDb));
        return 1;
    }

    const QString passwordFile = p.value(adminFile);
    bool generated = false;
    if (!passwordFile.isEmpty() && QFile::exists(passwordFile)) {
        bool ok = false;
        o.adminPassword = QString::fromUtf8(FileSystem::readAll(passwordFile, &ok)).section(u'\n', 0, 0).trimmed();
        if (!ok || o.adminPassword.isEmpty()) {
            err(QStringLiteral("Hata: şifre dosyası okunamadı: %1").arg(passwordFile));
            return 1;
        }
    } else {
        o.adminPassword = PasswordHash::generate(16);
        generated = true;
    }

    Installer::Report report;
    try {
        report = Installer(dm).install(o);
    } catch (const DbError &e) {
        err(QStringLiteral("Kurulum başarısız: %1").arg(e.message()));
        return 1;
    }
    for (const QString &line : report.lines)
        out(line);

    if (report.userCreated && generated) {
        if (!passwordFile.isEmpty()) {
            if (!FileSystem::writeAtomically(passwordFile, o.adminPassword.toUtf8() + '\n', true)) {
                err(QStringLiteral("Hata: şifre dosyası yazılamadı: %1").arg(passwordFile));
                out(QStringLiteral("Kullanıcı \"%1\" şifresi: %2").arg(o.adminLogin, o.adminPassword));
                return 1;
            }
            out(QStringLiteral("Kullanıcı \"%1\" şifresi (yalnızca bu kez gösterilir, %2 dosyasında saklanır): %3")
                    .arg(o.adminLogin, passwordFile, o.adminPassword));
        } else {
            out(QStringLiteral("Kullanıcı \"%1\" şifresi (yalnızca bu kez gösterilir): %2").arg(o.adminLogin, o.adminPassword));
        }
    }

    if (p.isSet(saveConfig)) {
        TUnit_ConnectIni ini(folder + QStringLiteral("mysql.config"));
        ini.setHost(s.host);
        ini.setUser(s.user);
        ini.setPass(s.password);
        ini.setPort(s.port);
        ini.setOnEk(s.prefix);
        if (!ini.DosyaKaydet()) {
            err(QStringLiteral("Hata: %1mysql.config yazılamadı.").arg(folder));
            return 1;
        }
        out(QStringLiteral("Bağlantı ayarları kaydedildi: %1mysql.config").arg(folder));
    }

    out(report.changed ? QStringLiteral("Kurulum tamamlandı.")
                       : QStringLiteral("Zaten kurulu: hiçbir şey değişmedi."));
    return 0;
}
