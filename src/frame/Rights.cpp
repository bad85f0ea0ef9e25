/*
 * Keeps one user's screen rights in a process-wide list and answers every check from it, without
 * the database. A change in the rights tables therefore counts only after the next load or set.
 * While the list is empty, as before the first load, each check is refused. read fetches a user's
 * rights without touching the loaded ones.
 */
#include "frame/Rights.h"

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"

namespace Rights {

namespace {
QList<Screen> g_screens;

QString kindWord(int kind)
{
    switch (kind) {
    case View: return QStringLiteral("Görme");
    case Write: return QStringLiteral("Yazma");
    case Delete: return QStringLiteral("Silme");
    case Report: return QStringLiteral("Rapor");
    default: return QString();
    }
}
} // namespace

QList<Screen> read(TDataModul &dm, int userId)
{
    QList<Screen> screens;
    Query q = dm.newCompanyQuery();
    // The user condition stands in the ON clause. In a WHERE clause it would drop the screens for
    // which the user has no row, and check would then report them as unknown instead of naming the
    // missing right.
    q.prepare(QStringLiteral("SELECT e.EkranNo, e.EkranAdi, IFNULL(y.Okuma, 0), IFNULL(y.Yazma, 0), IFNULL(y.Silme, 0), "
                             "IFNULL(y.Rapor, 0) FROM ")
              + dm.central(QStringLiteral("kullaniciekran")) + QStringLiteral(" e LEFT JOIN ")
              + dm.central(QStringLiteral("kullaniciyetki"))
              + QStringLiteral(" y ON y.EkranNo = e.EkranNo AND y.KullaniciId = ? ORDER BY e.EkranNo"));
    q.addBind(userId).exec();
    // Only the value 1 grants a right; any other number counts as refused.
    while (q.next())
        screens.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() == 1, q.value(3).toInt() == 1,
                        q.value(4).toInt() == 1, q.value(5).toInt() == 1});
    return screens;
}

void load(TDataModul &dm, int userId)
{
    g_screens.clear();
    g_screens = read(dm, userId);
}

void set(const QList<Screen> &screens) { g_screens = screens; }
const QList<Screen> &loaded() { return g_screens; }

QString unknownScreenText()
{
    return QStringLiteral("Ulaşmaya çalıştığınız Menü için Yetki Tanımlamalarını kontrol ediniz!");
}

QString missingRightText(const QString &screenName, int kind)
{
    return u'"' + screenName + QStringLiteral("\" ekranı için \"") + kindWord(kind) + QStringLiteral("\" yetkiniz yoktur!");
}

bool check(int screen, int kind, bool silent)
{
    // The first entry with the number decides, and the loop never goes past it.
    for (const Screen &s : g_screens) {
        if (s.number != screen)
            continue;
        bool granted = false;
        switch (kind) {
        case View: granted = s.view; break;
        case Write: granted = s.write; break;
        case Delete: granted = s.remove; break;
        case Report: granted = s.report; break;
        default:
            // A kind the program does not know is an error of the caller: refused like a missing screen.
            if (!silent)
                Dialogs::messageBox(unknownScreenText(), Dialogs::Warning);
            return false;
        }
        if (!granted && !silent)
            Dialogs::messageBox(missingRightText(s.name, kind), Dialogs::Warning);
        return granted;
    }
    // Reached only when no entry has the number, which includes an empty list.
    if (!silent)
        Dialogs::messageBox(unknownScreenText(), Dialogs::Warning);
    return false;
}

} // namespace Rights
