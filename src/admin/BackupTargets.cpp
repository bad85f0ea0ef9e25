/*
 * Reads and writes the rows of the central yedekleme table as Target values. load and save mirror
 * each other: each turns the weekday flags into text or back through daysText and parseDays, and
 * each passes the password through scrambleCredential. The caller picks insert or update through
 * the id alone, where 0 means a row not stored yet.
 */
#include "admin/BackupTargets.h"

#include <QStringList>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/TextHelpers.h"

namespace BackupTargets {

QString daysText(const std::array<bool, 7> &days)
{
    QStringList parts;
    for (int d = 0; d < 7; ++d)
        parts << QStringLiteral("%1=%2").arg(d).arg(days[size_t(d)] ? 1 : 0);
    return parts.join(u'&');
}

std::array<bool, 7> parseDays(const QString &text)
{
    // Starts with all days off, so only a part reading exactly 1 ticks its day: "0=1&2=1&9=1"
    // ticks indexes 0 and 2, and the range check drops 9.
    std::array<bool, 7> days{};
    for (const QString &part : text.split(u'&', Qt::SkipEmptyParts)) {
        const int d = part.section(u'=', 0, 0).toInt();
        if (d >= 0 && d < 7)
            days[size_t(d)] = part.section(u'=', 1, 1).trimmed() == QLatin1String("1");
    }
    return days;
}

Query listQuery(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT Id, TanimAdi, Sunucu, `User`, Klasor, Saat FROM ") + dm.central(QStringLiteral("yedekleme"))
           + QStringLiteral(" ORDER BY TanimAdi"));
    return q;
}

std::optional<Target> load(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT Id, TanimAdi, Tip, Sunucu, Port, `User`, `Pass`, Klasor, Gunler, Saat, Silgun, ZipSifre, ZipAciklama FROM ")
              + dm.central(QStringLiteral("yedekleme")) + QStringLiteral(" WHERE Id = ?"));
    q.addBind(id).exec();
    if (!q.next())
        return std::nullopt;
    Target t;
    t.id = q.value(0).toInt();
    t.TanimAdi = q.value(1).toString();
    t.Tip = q.value(2).toInt();
    t.Sunucu = q.value(3).toString();
    t.Port = q.value(4).toInt();
    t.User = q.value(5).toString();
    // save applies the same function before storing, so it has to be its own inverse for the
    // password to survive a round trip.
    t.Pass = TextHelpers::scrambleCredential(q.value(6).toString());
    t.Klasor = q.value(7).toString();
    t.days = parseDays(q.value(8).toString());
    t.Saat = q.value(9).toString();
    t.Silgun = q.value(10).toInt();
    t.ZipSifre = q.value(11).toString();
    t.ZipAciklama = q.value(12).toString();
    return t;
}

int save(TDataModul &dm, const Target &t)
{
    Query q = dm.newCompanyQuery();
    // INSERT ... SET takes the same assignment list as UPDATE, so one text serves both. The binds
    // below must keep this column order.
    const QString cols = QStringLiteral("TanimAdi = ?, Tip = ?, Sunucu = ?, Port = ?, `User` = ?, `Pass` = ?, Klasor = ?, Gunler = ?, "
                                        "Saat = ?, Silgun = ?, ZipSifre = ?, ZipAciklama = ?");
    if (t.id == 0)
        q.prepare(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("yedekleme")) + QStringLiteral(" SET ") + cols);
    else
        q.prepare(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("yedekleme")) + QStringLiteral(" SET ") + cols
                  + QStringLiteral(" WHERE Id = ?"));
    q.addBind(t.TanimAdi.trimmed()).addBind(t.Tip).addBind(t.Sunucu.trimmed()).addBind(t.Port).addBind(t.User.trimmed())
        .addBind(TextHelpers::scrambleCredential(t.Pass)).addBind(t.Klasor.trimmed()).addBind(daysText(t.days))
        .addBind(t.Saat).addBind(t.Silgun).addBind(t.ZipSifre).addBind(t.ZipAciklama);
    // The WHERE placeholder follows the twelve columns, so the id is bound last, and only for an
    // update.
    if (t.id != 0)
        q.addBind(t.id);
    q.exec();
    return t.id != 0 ? t.id : q.lastInsertId().toInt();
}

} // namespace BackupTargets
