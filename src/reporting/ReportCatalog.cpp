/*
 * Keeps report templates and the one row of heading settings in central tables, and the printer
 * last used per report type in an ini file. Each database function takes its own query from the
 * data module, so no state is held between calls. list returns entries without their template
 * text, even for a designed template; load brings one entry with it.
 */
#include "reporting/ReportCatalog.h"

#include <QDir>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/IniFile.h"

namespace ReportCatalog {

namespace {
QString table(TDataModul &dm)
{
    return dm.central(QStringLiteral("raporlar"));
}

QString printerFile(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("YaziciAyar.ini"));
}
} // namespace

// The first '|' divides the field: with ".png|" before the picture, bar is 4 and the result is
// ".png". A missing bar, a bar at 0 or a blank extension falls back to ".jpg".
QString Heading::logoExtension() const
{
    const qsizetype bar = logo.indexOf('|');
    const QString ext = bar > 0 ? QString::fromUtf8(logo.left(bar)).trimmed() : QString();
    return ext.isEmpty() ? QStringLiteral(".jpg") : ext;
}

// Cuts at the first '|' only, so picture bytes that contain '|' themselves come back whole. A
// field without a bar gives no bytes.
QByteArray Heading::logoBytes() const
{
    const qsizetype bar = logo.indexOf('|');
    return bar >= 0 ? logo.mid(bar + 1) : QByteArray();
}

// The extension must not contain '|', since both readers cut at the first one. Without bytes the
// extension is dropped too, and saveHeading then binds a null logo.
void Heading::setLogo(const QString &extension, const QByteArray &bytes)
{
    logo = bytes.isEmpty() ? QByteArray() : extension.toUtf8() + '|' + bytes;
}

ListQuery listSource(TDataModul &dm, int type)
{
    ListQuery l;
    l.sql = QStringLiteral("SELECT RaporId, RaporAdi FROM ") + table(dm) + QStringLiteral(" WHERE RaporTipi = ?");
    l.binds = {type};
    l.keyField = QStringLiteral("RaporId");
    l.defaultOrder = QStringLiteral("RaporAdi");
    return l;
}

QList<Entry> list(TDataModul &dm, int type)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT RaporId, RaporAdi, RaporTipi FROM ") + table(dm)
              + QStringLiteral(" WHERE RaporTipi = ? ORDER BY RaporAdi, RaporId"));
    q.addBind(type).exec();
    QList<Entry> out;
    while (q.next())
        out << Entry{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), QString()};
    return out;
}

std::optional<Entry> load(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT RaporId, RaporAdi, RaporTipi, Rapor FROM ") + table(dm) + QStringLiteral(" WHERE RaporId = ?"));
    q.addBind(id).exec();
    if (!q.next())
        return std::nullopt;
    return Entry{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString()};
}

// exceptId lets an entry keep its own name on a rename. The answer can be outdated by the time of
// the write, so the caller still has to handle the error that isNameTaken recognises.
bool nameTaken(TDataModul &dm, int type, const QString &name, int exceptId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT RaporId FROM ") + table(dm)
              + QStringLiteral(" WHERE RaporTipi = ? AND RaporAdi = ? AND RaporId <> ? LIMIT 1"));
    q.addBind(type).addBind(name).addBind(exceptId).exec();
    return q.next();
}

bool isNameTaken(const DbError &error)
{
    // The only unique key besides the id is (RaporTipi, RaporAdi).
    return error.duplicateKey();
}

int add(TDataModul &dm, const QString &name, int type)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO ") + table(dm) + QStringLiteral(" (RaporAdi, RaporTipi, Rapor) VALUES (?, ?, '')"));
    q.addBind(name).addBind(type).exec();
    // The id of this insert on this connection: another workstation's insert cannot be taken.
    return q.lastInsertId().toInt();
}

void rename(TDataModul &dm, int id, const QString &name, int type)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("UPDATE ") + table(dm) + QStringLiteral(" SET RaporAdi = ?, RaporTipi = ? WHERE RaporId = ?"));
    q.addBind(name).addBind(type).addBind(id).exec();
}

int copy(TDataModul &dm, int id, const QString &newName)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO ") + table(dm) + QStringLiteral(" (RaporAdi, RaporTipi, Rapor) SELECT ?, RaporTipi, Rapor FROM ")
              + table(dm) + QStringLiteral(" WHERE RaporId = ?"));
    q.addBind(newName).addBind(id).exec();
    // With an unknown id the INSERT ... SELECT succeeds but inserts nothing; without this test an
    // id would be returned for a copy that does not exist.
    if (q.numRowsAffected() != 1)
        throw DbError(QStringLiteral("Kopyalanacak rapor bulunamadı."), 0, q.sql());
    return q.lastInsertId().toInt();
}

void remove(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM ") + table(dm) + QStringLiteral(" WHERE RaporId = ?"));
    q.addBind(id).exec();
}

void saveText(TDataModul &dm, int id, const QString &text)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("UPDATE ") + table(dm) + QStringLiteral(" SET Rapor = ? WHERE RaporId = ?"));
    q.addBind(text).addBind(id).exec();
}

int defaultEntry(TDataModul &dm, int type)
{
    const QList<Entry> entries = list(dm, type);
    if (!entries.isEmpty())
        return entries.first().id;
    // The fixed name per type matters: two workstations adding the first entry of type 15 both try
    // "Fatura", and the unique key on type and name lets just one through.
    const QString name = type == 15 ? QStringLiteral("Fatura") : type == 16 ? QStringLiteral("İrsaliye") : QStringLiteral("Rapor");
    try {
        return add(dm, name, type);
    } catch (const DbError &e) {
        // Another workstation created the entry in the meantime: print with that one.
        const QList<Entry> created = isNameTaken(e) ? list(dm, type) : QList<Entry>();
        // An error other than a name clash leaves the list empty as well, so it is passed on
        // unchanged.
        if (created.isEmpty())
            throw;
        return created.first().id;
    }
}

// Without a row the defaults of Heading stand: exists false, logo and address on. With a row, a
// switch is on only when its column holds 1, so NULL reads as off.
Heading heading(TDataModul &dm)
{
    Heading h;
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT LogoEkle, Logo, AdresEkle, Adres, RaporBos FROM ") + dm.central(QStringLiteral("raporayar"))
           + QStringLiteral(" ORDER BY Id LIMIT 1"));
    if (q.next()) {
        h.exists = true;
        h.logoOn = q.value(0).toInt() == 1;
        h.logo = q.value(1).toByteArray();
        h.addressOn = q.value(2).toInt() == 1;
        h.address = q.value(3).toString();
        h.baseTemplate = q.value(4).toString();
    }
    return h;
}

// The update part leaves RaporBos out: h.baseTemplate is stored only when this call creates the
// row, and an existing row keeps its template until saveBaseTemplate changes it.
void saveHeading(TDataModul &dm, const Heading &h)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("raporayar"))
              + QStringLiteral(" (Id, LogoEkle, Logo, AdresEkle, Adres, RaporBos) VALUES (1, ?, ?, ?, ?, ?) "
                               "ON DUPLICATE KEY UPDATE LogoEkle = VALUES(LogoEkle), Logo = VALUES(Logo), "
                               "AdresEkle = VALUES(AdresEkle), Adres = VALUES(Adres)"));
    q.addBind(h.logoOn ? 1 : 0)
        .addBind(h.logo.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(h.logo))
        .addBind(h.addressOn ? 1 : 0)
        .addBind(h.address)
        .addBind(h.baseTemplate)
        .exec();
}

// Creating the row here turns both switches on, matching the defaults of Heading; on an existing
// row the update touches RaporBos alone.
void saveBaseTemplate(TDataModul &dm, const QString &text)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("raporayar"))
              + QStringLiteral(" (Id, LogoEkle, AdresEkle, RaporBos) VALUES (1, 1, 1, ?) ON DUPLICATE KEY UPDATE RaporBos = VALUES(RaporBos)"));
    q.addBind(text).exec();
}

QString storedPrinter(const QString &programFolder, int type)
{
    IniFile ini;
    ini.load(printerFile(programFolder));
    return ini.value(QStringLiteral("AktifYazici"), QStringLiteral("AktifYazici_Rapor_") + QString::number(type));
}

// Loads the file first so that the printers of the other types are still there when it is saved.
void storePrinter(const QString &programFolder, int type, const QString &printer)
{
    IniFile ini;
    ini.load(printerFile(programFolder));
    ini.setValue(QStringLiteral("AktifYazici"), QStringLiteral("AktifYazici_Rapor_") + QString::number(type), printer);
    ini.save(printerFile(programFolder));
}

QString customerAddress(TDataModul &dm, int customerId)
{
    if (customerId <= 0)
        return QString();
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT YEPosta FROM cari WHERE CariId = ?"));
    q.addBind(customerId).exec();
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

} // namespace ReportCatalog
