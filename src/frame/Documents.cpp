/*
 * Keeps documents as rows of the company table cari_dosya, with the file's bytes in the column
 * Icerik. Saving from disk reads the whole file first, then writes the row and its content in one
 * transaction; the list functions only build a ListQuery and leave running it to the caller. Later
 * edits either replace a row's content or copy the row under a new date. The remaining helpers
 * work on names and texts alone: they clean file names, sort them by suffix and word the question
 * about a changed file.
 */
#include "frame/Documents.h"

#include <QFile>
#include <QFileInfo>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/TextHelpers.h"

namespace Documents {

namespace {
QByteArray readFile(const QString &path)
{
    QFile f(path);
    // Reported as DbError, so callers handle an unreadable file and a failed statement in the same
    // way.
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Dosya okunamadı: ") + path, 0, QString());
    return f.readAll();
}
} // namespace

int saveRow(TDataModul &dm, int id, int dosyaTipi, int cariId, int tesisId, int perId, const QString &fileName,
            const QDateTime &when, const QByteArray &content)
{
    // Needs the company connection to be open already, since a transaction cannot start on a
    // closed one. The queries below use the same connection and so belong to it; if storing the
    // bytes throws, the row is rolled back too and no entry without its content remains.
    Sql::Transaction t(dm.connAsansor());
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT cari_dosya_iu(?, ?, ?, ?, ?, ?, ?) AS tmpId"));
    q.addBind(id).addBind(dosyaTipi).addBind(cariId).addBind(tesisId).addBind(perId)
        .addBind(QFileInfo(fileName).fileName()).addBind(Sql::dateTime(when)).exec();
    // The content goes to the id the database function returns, which need not be the id passed
    // in: saveFile passes 0.
    const int rowId = q.scalar().toInt();
    storeBytes(dm, rowId, content);
    t.commit();
    return rowId;
}

int saveFile(TDataModul &dm, int dosyaTipi, int cariId, int tesisId, int perId, const QString &path, const QDateTime &when)
{
    // Read before saveRow starts its transaction, so an unreadable file never touches the
    // database.
    const QByteArray bytes = readFile(path);
    return saveRow(dm, 0, dosyaTipi, cariId, tesisId, perId, path, when, bytes);
}

// An id without a row changes nothing and raises no error.
void storeBytes(TDataModul &dm, int id, const QByteArray &bytes)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("UPDATE cari_dosya SET Icerik = ? WHERE DosyaId = ?"));
    q.addBind(bytes).addBind(id).exec();
}

void storeContent(TDataModul &dm, int id, const QString &path)
{
    storeBytes(dm, id, readFile(path));
}

QByteArray content(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT Icerik FROM cari_dosya WHERE DosyaId = ?"));
    q.addBind(id).exec();
    // A missing row is an error, while a row whose content is NULL gives an empty array.
    if (!q.next())
        throw DbError(QStringLiteral("Dosya kaydı bulunamadı."), 0, QString());
    return q.value(0).toByteArray();
}

namespace {
// The files of the kinds given, of one owner (customer, with its site or staff member when set);
// `select` is the column list.
ListQuery ownerFiles(const QString &select, const QVariantList &selectBinds, const QList<int> &kinds, int cariId,
                     int tesisId, int perId)
{
    // One question mark per kind. The list of kinds must not be empty, because MySQL rejects "IN
    // ()".
    QStringList marks;
    for (int i = 0; i < kinds.size(); ++i)
        marks << QStringLiteral("?");
    ListQuery q;
    q.sql = QStringLiteral("SELECT %1 FROM cari_dosya WHERE DosyaTipi IN (%2) AND CariId = ?")
                .arg(select, marks.join(QStringLiteral(", ")));
    // The binds must follow the question marks from left to right: column list, kinds, customer,
    // site, staff member. Kinds 3 and 5, customer 12, site 4 and staff 0 give "IN (?, ?) AND
    // CariId = ? AND TesisId = ?" with 3, 5, 12, 4.
    q.binds = selectBinds;
    for (int kind : kinds)
        q.binds << kind;
    q.binds << cariId;
    if (tesisId > 0) {
        q.sql += QStringLiteral(" AND TesisId = ?");
        q.binds << tesisId;
    }
    if (perId > 0) {
        q.sql += QStringLiteral(" AND PerId = ?");
        q.binds << perId;
    }
    q.keyField = QStringLiteral("DosyaId");
    q.defaultOrder = QStringLiteral("Tarih DESC");
    return q;
}
} // namespace

ListQuery listSource(int dosyaTipi, int cariId, int tesisId, int perId)
{
    return ownerFiles(QStringLiteral("DosyaId, DosyaAdi, Tarih"), {}, {dosyaTipi}, cariId, tesisId, perId);
}

ListQuery listSource(const QList<QPair<int, QString>> &kinds, int cariId, int tesisId, int perId)
{
    QString names;
    QVariantList nameBinds;
    QList<int> kindIds;
    for (const auto &[kind, name] : kinds) {
        // Each kind is bound twice, first with its name for the CASE, later for the IN list. Kinds
        // 1 "A" and 2 "B" bind 1, A, 2, B and then 1, 2 before the owner's ids.
        names += QStringLiteral(" WHEN ? THEN ?");
        nameBinds << kind << name;
        kindIds << kind;
    }
    // A bound text in the select list has no length the driver could size its buffer by: the cast
    // gives it one.
    return ownerFiles(QStringLiteral("DosyaId, CAST(CASE DosyaTipi%1 END AS CHAR(100)) AS DosyaTuru, DosyaAdi, Tarih").arg(names),
                      nameBinds, kindIds, cariId, tesisId, perId);
}

void remove(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM cari_dosya WHERE DosyaId = ?"));
    q.addBind(id).exec();
}

// Replaces the earlier content for good and moves the row's date to now; saveAsNew keeps the old
// row instead.
void overwrite(TDataModul &dm, int id, const QByteArray &bytes)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("UPDATE cari_dosya SET Tarih = ?, Icerik = ? WHERE DosyaId = ?"));
    q.addBind(Sql::dateTime(QDateTime::currentDateTime())).addBind(bytes).addBind(id).exec();
}

int saveAsNew(TDataModul &dm, int id, const QByteArray &bytes)
{
    Query q = dm.newCompanyQuery();
    // The row is copied inside the server, so type, owner and file name carry over; the two
    // parameters in the column list supply the new date and content, and the last one picks the
    // source row.
    q.prepare(QStringLiteral("INSERT INTO cari_dosya (DosyaTipi, CariId, TesisId, PerId, DosyaAdi, Tarih, Icerik) "
                             "SELECT DosyaTipi, CariId, TesisId, PerId, DosyaAdi, ?, ? FROM cari_dosya WHERE DosyaId = ?"));
    q.addBind(Sql::dateTime(QDateTime::currentDateTime())).addBind(bytes).addBind(id).exec();
    return q.lastInsertId().toInt();
}

QString safeFileName(const QString &name)
{
    QString n = name;
    // Backslashes are turned first, so that Windows paths also lose their folders in the next
    // step.
    n.replace(u'\\', u'/');
    n = n.section(u'/', -1); // no folder parts
    n = TextHelpers::plainFileName(n);
    QString out;
    for (QChar c : n)
        if (c.unicode() >= 32 && c != u':' && c != u'*' && c != u'?' && c != u'"' && c != u'<' && c != u'>' && c != u'|')
            out += c;
    // Comes after the filter, because removing a character can bring a dot to the front:
    // ":.profile" becomes ".profile" and then "profile". A name of dots alone ends up empty and is
    // replaced by "dosya".
    while (out.startsWith(u'.'))
        out.remove(0, 1); // neither ".." nor a hidden file
    return out.isEmpty() ? QStringLiteral("dosya") : out;
}

QString fileNameFromTitle(const QString &title)
{
    QString name = title.trimmed();
    // Done before safeFileName, which would take a slash for a folder: "Teklif 3/2024" would
    // shrink to "2024", whereas now it becomes "Teklif 3_2024".
    name.replace(u'/', u'_').replace(u'\\', u'_');
    return safeFileName(name);
}

bool isExecutableKind(const QString &name)
{
    static const QStringList kinds{
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"), QStringLiteral("msi"),
        QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("vbs"), QStringLiteral("vbe"), QStringLiteral("js"),
        QStringLiteral("jse"), QStringLiteral("wsf"), QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("psm1"),
        QStringLiteral("hta"), QStringLiteral("cpl"), QStringLiteral("jar"), QStringLiteral("lnk"), QStringLiteral("reg"),
        QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("csh"), QStringLiteral("ksh"), QStringLiteral("run"),
        QStringLiteral("bin"), QStringLiteral("appimage"), QStringLiteral("desktop"), QStringLiteral("py"), QStringLiteral("pl"),
        QStringLiteral("rb"), QStringLiteral("php"), QStringLiteral("deb"), QStringLiteral("rpm"), QStringLiteral("apk"),
        QStringLiteral("dll"), QStringLiteral("so"), QStringLiteral("elf"), QStringLiteral("command"), QStringLiteral("app")};
    // Only the part after the last dot counts, in any letter case: "rapor.pdf.EXE" is a match,
    // "setup.exe.txt" is not.
    return kinds.contains(QFileInfo(name).suffix().toLower());
}

bool isOfficeKind(const QString &name)
{
    const QString suffix = u'.' + QFileInfo(name).suffix();
    // Four characters, dot included, cover the old and new formats together: ".xlsx" and ".xlsm"
    // both shorten to ".xls".
    const QString head = suffix.left(4);
    return head == QLatin1String(".xls") || head == QLatin1String(".doc") || head == QLatin1String(".ppt");
}

QString changedQuestion(const QString &ownerName, int ownerKind, const QString &fileName)
{
    // Any kind other than Site and Staff is worded as a customer.
    const QString owner = ownerKind == Site ? QStringLiteral("Tesise")
        : ownerKind == Staff               ? QStringLiteral("Personele")
                                            : QStringLiteral("Cariye");
    return ownerName + QStringLiteral(" isimli ") + owner + QStringLiteral(" Ait") + QStringLiteral("\n\n") + fileName
        + QStringLiteral("\n\nİsimli Açtığınız Dosyada Değişiklik Yaptınız\nDosyayı Üzerine Kaydetmek İçin Evet'e\n"
                         "Farklı Tarihli Kaydetmek için Hayır'a Basınız\n"
                         "İptal'e basarsanız yaptığınız değişiklikleri kaybedeceksiniz");
}

} // namespace Documents
