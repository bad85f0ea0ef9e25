/*
 * Builds the settings in memory from three sources and writes two of them back. load fills a copy
 * from the ayarlar row, then from Ayarlar.ini, then checks the charge codes against the reserved
 * stock rows, and publishes the copy only when all of it succeeded. saveRow and writeIni store
 * values but leave the copy in memory alone, so a caller needs load or setCurrent before current()
 * shows them. Both load and saveRow judge the charge codes through codesWithoutTheirRow, so saving
 * refuses the codes that loading would fail on.
 */
#include "frame/Settings.h"

#include <QDir>

#include <algorithm>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/ErrorHandler.h"
#include "frame/IniFile.h"
#include "frame/TextHelpers.h"
#include "frame/platform/ProgramFolder.h"

namespace {
ProgramSettings g_current;
const QString kSection = QStringLiteral("Setting");

// The three charge codes of a settings row (service, fault, maintenance); empty ones are the defaults.
std::array<QString, 3> chargeCodes(const QVariantMap &row)
{
    // A column that is absent from the map or NULL reads as an empty string here and so gets its
    // default below. The order service, fault, maintenance is the index order of every
    // three-element array in this code.
    std::array<QString, 3> codes{row.value(QStringLiteral("HzmKod")).toString().trimmed(),
                                 row.value(QStringLiteral("ArzKod")).toString().trimmed(),
                                 row.value(QStringLiteral("BkmKod")).toString().trimmed()};
    const char *const fallbacks[] = {"HZM", "ARZ", "BKM"};
    for (int i = 0; i < 3; ++i)
        if (codes[i].isEmpty())
            codes[i] = QLatin1String(fallbacks[i]);
    return codes;
}

// The reserved stock rows (StokId 1 to 3) with their codes.
QList<QPair<int, QString>> reservedStockRows(TDataModul &dm)
{
    // May return fewer than three rows; the callers find that out through the codes left without a
    // row.
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT StokId, StokKodu FROM dp_stok WHERE StokId <= 3 ORDER BY StokId"));
    QList<QPair<int, QString>> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return rows;
}

// The charge codes that have no reserved stock row of their own.
QStringList codesWithoutTheirRow(const QList<QPair<int, QString>> &rows, const std::array<QString, 3> &codes)
{
    // An id of 0 covers both an unknown code and a code whose row is already taken, so using one
    // code twice lists it as missing too.
    const std::array<int, 3> ids = Settings::reservedStockIds(rows, codes);
    QStringList missing;
    for (int i = 0; i < 3; ++i)
        if (ids[i] == 0)
            missing << codes[i];
    return missing;
}

// Makes a folder that a file name can be appended to directly. On Windows "D:\Yedek" becomes
// "D:/Yedek/", and a blank entry becomes the program's backup folder.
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
    // A format typed in by the user wins over the number of decimals; only a blank one is derived
    // from KurusHane.
    const QString f = text(QStringLiteral("KurusFormat")).trimmed();
    return f.isEmpty() ? Settings::moneyFormat(kurusHane()) : f;
}

namespace Settings {

// This is a reference to the shared settings, so a later load or setCurrent changes what it shows;
// copy the value to keep a fixed state.
const ProgramSettings &current() { return g_current; }
void setCurrent(const ProgramSettings &s) { g_current = s; }

QString iniFile() { return ProgramFolder::path() + QStringLiteral("Ayarlar.ini"); }

// saveRow takes its column names, its placeholders and its bound values from this list. Each name
// must exist in ayarlar or the INSERT fails. In an older database some of them, such as
// EFaturaMobil and ArizaEPostaAlan, come from SchemaHelpers, whose additions must have run before
// a save.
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
    // From 4 decimals on, two are always shown and the rest only when they are not zero: 2 gives
    // "#,##0.00" and 4 gives "#,##0.00##". Numbers outside 0 to 9 are moved to the nearer end,
    // which keeps the index inside the table: 12 is treated as 9.
    return QStringLiteral("#,##") + QLatin1String(tails[qBound(0, decimals, 9)]);
}

bool writeIni(const ProgramSettings &s)
{
    IniFile ini;
    // The file is loaded first so that save writes back the entries that are not set here.
    ini.load(iniFile());
    // Written as given; load adds the closing separator when it reads the folder back.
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
    // The one way out for failures: it logs the reason, hands it to the caller if a place for it
    // was given, and returns false so that it can stand directly in a return statement.
    const auto fail = [error](const QString &why) {
        TextHelpers::appendLogLine(ErrorHandler::logFile(), QStringLiteral("Ayarlar yüklenemedi: ") + why);
        if (error)
            *error = why;
        return false;
    };
    // All work is done on this copy, so a return or exception half-way leaves g_current as it was.
    ProgramSettings s = g_current;
    try {
        Query q = dm.newCompanyQuery();
        q.exec(QStringLiteral("SELECT * FROM ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" LIMIT 1"));
        if (!q.next())
            return fail(QStringLiteral("ayarlar tablosunda kayıt yok"));
        s.row.clear();
        // The keys are the column names as the server spells them, and lookups in the map are
        // case-sensitive, so text("HzmKod") finds nothing if the table spells the name
        // differently.
        const QSqlRecord rec = q.raw().record();
        for (int i = 0; i < rec.count(); ++i)
            s.row.insert(rec.fieldName(i), q.value(i));

        IniFile ini;
        const bool exists = QFile::exists(iniFile());
        ini.load(iniFile());
        // The fallback covers a missing key, and withSeparator covers a key that is present but
        // blank.
        s.YedekPath = withSeparator(ini.value(kSection, QStringLiteral("YedekPath"), ProgramFolder::backupFolder()));
        s.YedekSilGun = ini.value(kSection, QStringLiteral("YedekSilGun"), QStringLiteral("0"));
        // These fallbacks repeat the member initialisers of ProgramSettings; change both together,
        // or a workstation without the key will differ from a default-constructed value.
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
            // Only these three keys are written; the others keep using their fallbacks until
            // writeIni stores them. The result of save is not looked at, so a folder without write
            // permission does not stop the load.
            fresh.setValue(kSection, QStringLiteral("YedekPath"), s.YedekPath);
            fresh.setValue(kSection, QStringLiteral("YedekSilGun"), QStringLiteral("0"));
            fresh.setBool(kSection, QStringLiteral("YedekAlma"), false);
            fresh.save(iniFile());
        }

        // The charge codes, "HZM", "ARZ" and "BKM" when empty, each with a reserved stock row of its own.
        const std::array<QString, 3> codes = chargeCodes(s.row);
        // Puts the defaults into the row in memory, so that text("HzmKod") returns the code in
        // effect. The table itself is not changed.
        for (const auto &[i, column] : {std::pair{0, "HzmKod"}, std::pair{1, "ArzKod"}, std::pair{2, "BkmKod"}})
            if (s.text(QLatin1String(column)).trimmed().isEmpty())
                s.row.insert(QLatin1String(column), codes[i]);
        const QList<QPair<int, QString>> reserved = reservedStockRows(dm);
        const QStringList missing = codesWithoutTheirRow(reserved, codes);
        if (!missing.isEmpty())
            return fail(QStringLiteral("ayrılmış stok kaydı (1-3) yok: ") + missing.join(QStringLiteral(", ")));
        // After the check above none of the three ids can be 0.
        const std::array<int, 3> ids = reservedStockIds(reserved, codes);
        s.hizmetStokId = ids[0];
        s.arizaStokId = ids[1];
        s.bakimStokId = ids[2];
    } catch (const DbError &e) {
        return fail(e.message());
    }
    // The only assignment in load to the shared settings, made when nothing can fail any more.
    g_current = s;
    return true;
}

// The place of a code decides its slot, not the StokId, so the service code may well sit on row 2.
// With rows 1 HZM, 2 ARZ, 3 BKM and codes ARZ, arz, BKM the result is 2, 0, 3: the second code
// finds row 2 already taken.
std::array<int, 3> reservedStockIds(const QList<QPair<int, QString>> &rows, const std::array<QString, 3> &codes)
{
    // 0 stands for "no row", so a row with StokId 0 can never be assigned.
    std::array<int, 3> ids{0, 0, 0};
    for (int i = 0; i < 3; ++i)
        for (const auto &[id, code] : rows)
            if (code.trimmed().compare(codes[i].trimmed(), Qt::CaseInsensitive) == 0) {
                if (std::find(ids.begin(), ids.end(), id) == ids.end())
                    ids[i] = id;
                // The search ends at the first row with this code even if that row was taken; a
                // further row with the same code is not tried.
                break;
            }
    return ids;
}

// The row must be complete, because the old one is deleted and not merged: a column missing from
// the map loses its stored value.
void saveRow(TDataModul &dm, const QVariantMap &row)
{
    QString names, marks;
    // Names and question marks grow together, and the values are bound further down in a loop over
    // the same list, so each value meets its own column.
    for (const QString &c : columns()) {
        names += (names.isEmpty() ? QString() : QStringLiteral(", ")) + Sql::ident(c);
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    // A charge code without its stock row would make every later load fail: refused before writing.
    const QStringList missing = codesWithoutTheirRow(reservedStockRows(dm), chargeCodes(row));
    if (!missing.isEmpty())
        throw Refusal(QStringLiteral("Ayrılmış stok kartlarında (1-3) olmayan kod: %1. Ayarlar kaydedilmedi.")
                          .arg(missing.join(QStringLiteral(", "))));
    // Opened before the DELETE, so that removing the old row and inserting the new one take effect
    // together at commit.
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
