#include "frame/Settings.h"

#include <QDir>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/ErrorHandler.h"
#include "frame/IniFile.h"
#include "frame/TextHelpers.h"
#include "frame/platform/ProgramFolder.h"

namespace {
ProgramSettings g_current;
const QString kSection = QStringLiteral("Setting");

QString withSeparator(QString folder)
{
    folder = QDir::fromNativeSeparators(folder.trimmed());
    if (folder.isEmpty())
        return ProgramFolder::backupFolder();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
} // namespace

QString ProgramSettings::kurusFormat() const
{
    const QString f = text(QStringLiteral("KurusFormat")).trimmed();
    return f.isEmpty() ? Settings::moneyFormat(kurusHane()) : f;
}

namespace Settings {

const ProgramSettings &current() { return g_current; }
void setCurrent(const ProgramSettings &s) { g_current = s; }

QString iniFile() { return ProgramFolder::path() + QStringLiteral("Ayarlar.ini"); }

const QStringList &columns()
{
    static const QStringList c{
        QStringLiteral("HzmKod"), QStringLiteral("HzmAck"), QStringLiteral("ArzKod"), QStringLiteral("ArzAck"),
        QStringLiteral("BkmKod"), QStringLiteral("BkmAck"), QStringLiteral("KdvOran"),
        QStringLiteral("OtoCariKod"), QStringLiteral("SonCariKod"), QStringLiteral("OtoTesisSicil"), QStringLiteral("SonTesisSicil"),
        QStringLiteral("OtoTedarikKod"), QStringLiteral("SonTedarikKod"), QStringLiteral("OtoMontajKod"), QStringLiteral("SonMontajKod"),
        QStringLiteral("OtoSozBakimKod"), QStringLiteral("SonSozBakimKod"), QStringLiteral("OtoStokKod"), QStringLiteral("SonStokKod"),
        QStringLiteral("OtoFaturaNo"), QStringLiteral("SonFaturaSeri"), QStringLiteral("SonFaturaNo"),
        QStringLiteral("OtoEFaturaNo"), QStringLiteral("SonEFaturaSeri"), QStringLiteral("SonEFaturaNo"),
        QStringLiteral("OtoIrsaliyeNo"), QStringLiteral("SonIrsaliyeSeri"), QStringLiteral("SonIrsaliyeNo"),
        QStringLiteral("OtoArizaFisNo"), QStringLiteral("SonArizaFisSeri"), QStringLiteral("SonArizaFisNo"),
        QStringLiteral("OtoBakimFisNo"), QStringLiteral("SonBakimFisSeri"), QStringLiteral("SonBakimFisNo"),
        QStringLiteral("OtoTahsilatKod"), QStringLiteral("SonTahsilatKod"),
        QStringLiteral("StokMinUyari"), QStringLiteral("OtoBakimEkle"), QStringLiteral("TeknikEksiklik"),
        QStringLiteral("CokluFatura"), QStringLiteral("CokluIrsaliye"), QStringLiteral("OzetRaporGoster"),
        QStringLiteral("OtoTesisBarkod"), QStringLiteral("TesisBarkodTip"), QStringLiteral("BarkodTip"),
        QStringLiteral("DovizKurDurum"), QStringLiteral("OtoSMSGonder"), QStringLiteral("OtoWebGonder"),
        QStringLiteral("WebServerURL"), QStringLiteral("WebCodec"), QStringLiteral("MobilKontrol"),
        QStringLiteral("KurusHane"), QStringLiteral("KurusFormat"), QStringLiteral("SozlesmeOtoPasifEt"),
        QStringLiteral("ArizaEPostaGonder"), QStringLiteral("ArizaEPostaGonderen"), QStringLiteral("ArizaEPostaAlan"),
        QStringLiteral("EFaturaMobil"),
    };
    return c;
}

QString moneyFormat(int decimals)
{
    static const char *const tails[] = {"0", "0.0", "0.00", "0.000", "0.00##", "0.00###", "0.00####",
                                        "0.00#####", "0.00######", "0.00#######"};
    return QStringLiteral("#,##") + QLatin1String(tails[qBound(0, decimals, 9)]);
}

bool writeIni(const ProgramSettings &s)
{
    IniFile ini;
    ini.load(iniFile());
    ini.setValue(kSection, QStringLiteral("YedekPath"), s.YedekPath);
    ini.setValue(kSection, QStringLiteral("YedekSilGun"), s.YedekSilGun);
    ini.setBool(kSection, QStringLiteral("BakimOncesiKalem"), s.BakimOncesiKalem);
    ini.setBool(kSection, QStringLiteral("YedekAlma"), s.YedekAlma);
    ini.setBool(kSection, QStringLiteral("YazdirFaturaBakim"), s.YazdirFaturaBakim);
    ini.setBool(kSection, QStringLiteral("YazdirFaturaGiris"), s.YazdirFaturaGiris);
    ini.setBool(kSection, QStringLiteral("YazdirFaturaCikis"), s.YazdirFaturaCikis);
    ini.setBool(kSection, QStringLiteral("YazdirIrsaliyeGiris"), s.YazdirIrsaliyeGiris);
    ini.setBool(kSection, QStringLiteral("YazdirIrsaliyeCikis"), s.YazdirIrsaliyeCikis);
    ini.setBool(kSection, QStringLiteral("YazdirTahsilatMakbuzu"), s.YazdirTahsilatMakbuzu);
    ini.setBool(kSection, QStringLiteral("EFatura"), s.EFatura);
    return ini.save(iniFile());
}

bool load(TDataModul &dm, QString *error)
{
    const auto fail = [error](const QString &why) {
        TextHelpers::appendLogLine(ErrorHandler::logFile(), QStringLiteral("Ayarlar yüklenemedi: ") + why);
        if (error)
            *error = why;
        return false;
    };
    ProgramSettings s = g_current;
    try {
        Query q = dm.newCompanyQuery();
        q.exec(QStringLiteral("SELECT * FROM ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" LIMIT 1"));
        if (!q.next())
            return fail(QStringLiteral("ayarlar tablosunda kayıt yok"));
        s.row.clear();
        const QSqlRecord rec = q.raw().record();
        for (int i = 0; i < rec.count(); ++i)
            s.row.insert(rec.fieldName(i), q.value(i));

        IniFile ini;
        const bool exists = QFile::exists(iniFile());
        ini.load(iniFile());
        s.YedekPath = withSeparator(ini.value(kSection, QStringLiteral("YedekPath"), ProgramFolder::backupFolder()));
        s.YedekSilGun = ini.value(kSection, QStringLiteral("YedekSilGun"), QStringLiteral("0"));
        s.BakimOncesiKalem = ini.boolValue(kSection, QStringLiteral("BakimOncesiKalem"), true);
        s.YedekAlma = ini.boolValue(kSection, QStringLiteral("YedekAlma"), false);
        s.YazdirFaturaBakim = ini.boolValue(kSection, QStringLiteral("YazdirFaturaBakim"), true);
        s.YazdirFaturaGiris = ini.boolValue(kSection, QStringLiteral("YazdirFaturaGiris"), false);
        s.YazdirFaturaCikis = ini.boolValue(kSection, QStringLiteral("YazdirFaturaCikis"), true);
        s.YazdirIrsaliyeGiris = ini.boolValue(kSection, QStringLiteral("YazdirIrsaliyeGiris"), false);
        s.YazdirIrsaliyeCikis = ini.boolValue(kSection, QStringLiteral("YazdirIrsaliyeCikis"), true);
        s.YazdirTahsilatMakbuzu = ini.boolValue(kSection, QStringLiteral("YazdirTahsilatMakbuzu"), true);
        s.EFatura = ini.boolValue(kSection, QStringLiteral("EFatura"), false);
        if (!exists) {
            // The first load on a workstation writes the file with the values now in effect.
            IniFile fresh = ini;
            fresh.setValue(kSection, QStringLiteral("YedekPath"), s.YedekPath);
            fresh.setValue(kSection, QStringLiteral("YedekSilGun"), QStringLiteral("0"));
            fresh.setBool(kSection, QStringLiteral("YedekAlma"), false);
            fresh.save(iniFile());
        }

        // The charge codes, "HZM", "ARZ" and "BKM" when empty, and their reserved stock rows.
        for (const auto &[column, fallback] : {std::pair{"HzmKod", "HZM"}, std::pair{"ArzKod", "ARZ"}, std::pair{"BkmKod", "BKM"}})
            if (s.text(QLatin1String(column)).trimmed().isEmpty())
                s.row.insert(QLatin1String(column), QLatin1String(fallback));
        q.exec(QStringLiteral("SELECT StokId, StokKodu FROM dp_stok WHERE StokId <= 3 ORDER BY StokId"));
        QList<QPair<int, QString>> reserved;
        while (q.next())
            reserved.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
        if (reserved.isEmpty())
            return fail(QStringLiteral("ayrılmış stok kayıtları (1-3) yok"));
        int at = 0; // a code that no row has keeps the row where the search stopped
        int *targets[] = {&s.hizmetStokId, &s.arizaStokId, &s.bakimStokId};
        const QString codes[] = {s.text(QStringLiteral("HzmKod")).trimmed(), s.text(QStringLiteral("ArzKod")).trimmed(),
                                 s.text(QStringLiteral("BkmKod")).trimmed()};
        for (int i = 0; i < 3; ++i) {
            for (int r = 0; r < reserved.size(); ++r)
                if (reserved[r].second.compare(codes[i], Qt::CaseInsensitive) == 0) {
                    at = r;
                    break;
                }
            *targets[i] = reserved[at].first;
        }
    } catch (const DbError &e) {
        return fail(e.message());
    }
    g_current = s;
    return true;
}

void saveRow(TDataModul &dm, const QVariantMap &row)
{
    QString names, marks;
    for (const QString &c : columns()) {
        names += (names.isEmpty() ? QString() : QStringLiteral(", ")) + Sql::ident(c);
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("DELETE FROM ") + dm.central(QStringLiteral("ayarlar")));
    q.prepare(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" (") + names
              + QStringLiteral(") VALUES (") + marks + u')');
    for (const QString &c : columns())
        q.addBind(row.value(c));
    q.exec();
    t.commit();
}

} // namespace Settings
