/*
 * Reads, stores and deletes the sender accounts and sends mail through them. The functions that
 * return accounts share one column list and first(), which turns a row into an Account; save()
 * goes through a database function instead. sendAs() joins the parts: it finds the account by its
 * sender name, lets server() build the connection settings and passes both to Mail::send().
 */
#include "messaging/MailAccounts.h"

#include <QDir>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/IniFile.h"
#include "frame/TextHelpers.h"
#include "frame/platform/ProgramFolder.h"

namespace MailAccounts {

namespace {

// The order is fixed by first(), which reads these columns by position from 0 to 7; a column added
// in the middle would shift the ones after it.
const QString Columns = QStringLiteral("EPostaId, GonderenAdi, EPostaAdi, KullaniciAdi, Sifre, STMPSunucu, Port, UseSSL");

// Moves to the next row itself, so repeated calls walk through a result until nullopt marks its
// end.
std::optional<Account> first(Query &q)
{
    if (!q.next())
        return std::nullopt;
    Account a;
    a.id = q.value(0).toInt();
    a.senderName = q.value(1).toString();
    a.address = q.value(2).toString();
    // The same function scrambles in save() and unscrambles here, so it has to be its own inverse.
    a.user = TextHelpers::scrambleCredential(q.value(3).toString());
    a.password = TextHelpers::scrambleCredential(q.value(4).toString());
    a.host = q.value(5).toString();
    a.port = q.value(6).toInt();
    a.useSsl = q.value(7).toInt() == 1;
    return a;
}

} // namespace

QList<Account> all(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM ") + dm.central(QStringLiteral("eposta_ayarlar"))
           + QStringLiteral(" ORDER BY GonderenAdi, EPostaId"));
    QList<Account> list;
    while (std::optional<Account> a = first(q)) {
        // first() unscrambles the password as well, so it is wiped before the account enters the
        // list.
        a->password.clear();
        list.append(*a);
    }
    return list;
}

QList<QPair<int, QString>> senders(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    // Selects just the id and the name, so no credentials are read for a mere choice of sender.
    q.exec(QStringLiteral("SELECT EPostaId, GonderenAdi FROM ") + dm.central(QStringLiteral("eposta_ayarlar"))
           + QStringLiteral(" ORDER BY GonderenAdi"));
    QList<QPair<int, QString>> list;
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toString()});
    return list;
}

std::optional<Account> load(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM ") + dm.central(QStringLiteral("eposta_ayarlar"))
              + QStringLiteral(" WHERE EPostaId = ?"));
    q.addBind(id).exec();
    return first(q);
}

std::optional<Account> findBySenderName(TDataModul &dm, const QString &senderName)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM ") + dm.central(QStringLiteral("eposta_ayarlar"))
              + QStringLiteral(" WHERE GonderenAdi = ? ORDER BY EPostaId LIMIT 1"));
    // Trimmed as save() trims the stored name, so blanks around the name do not spoil the match.
    q.addBind(senderName.trimmed()).exec();
    return first(q);
}

int save(TDataModul &dm, const Account &a)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT ") + dm.central(QStringLiteral("eposta_ayarlar_iu"))
              + QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?) AS TmpId"));
    // The eight values must follow the parameter order of eposta_ayarlar_iu. An empty password is
    // bound as a NULL string, which is how the function learns to keep the stored one. The
    // password is the one text that is not trimmed, since blanks may belong to it.
    q.addBind(a.id)
        .addBind(a.senderName.trimmed())
        .addBind(a.address.trimmed())
        .addBind(TextHelpers::scrambleCredential(a.user.trimmed()))
        .addBind(a.password.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(TextHelpers::scrambleCredential(a.password)))
        .addBind(a.host.trimmed())
        .addBind(a.port)
        .addBind(a.useSsl ? 1 : 0)
        .exec();
    return q.scalar().toInt();
}

void remove(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM ") + dm.central(QStringLiteral("eposta_ayarlar")) + QStringLiteral(" WHERE EPostaId = ?"));
    q.addBind(id).exec();
}

bool sendsFaultNotices(TDataModul &dm, const QString &senderName)
{
    Query q = dm.newCompanyQuery();
    // Only existence matters, so one matching row is enough. The stored name is trimmed too, to
    // compare like with like.
    q.prepare(QStringLiteral("SELECT 1 FROM ") + dm.central(QStringLiteral("ayarlar"))
              + QStringLiteral(" WHERE ArizaEPostaGonder = 1 AND TRIM(ArizaEPostaGonderen) = ? LIMIT 1"));
    q.addBind(senderName.trimmed()).exec();
    return q.next();
}

Mail::Server server(const Account &a)
{
    Mail::Server s;
    s.host = a.host.trimmed();
    s.port = a.port;
    s.implicitTls = a.useSsl;
    s.user = a.user.trimmed();
    s.password = a.password;
    IniFile ini;
    // Read at each call, so a changed entry counts from the next mail on. The folder is joined
    // without a separator, so path() has to end in one.
    ini.load(ProgramFolder::path() + QStringLiteral("Ayarlar.ini"));
    const QString ca = ini.value(QStringLiteral("EPosta"), QStringLiteral("GuvenilenSertifika")).trimmed();
    // Without an entry caFile stays unset. A relative entry such as ca.pem is looked up in the
    // program folder, not in the current directory.
    if (!ca.isEmpty())
        s.caFile = QDir::isAbsolutePath(ca) ? ca : ProgramFolder::path() + ca;
    return s;
}

Mail::SendResult sendAs(TDataModul &dm, const QString &senderName, Mail::Message message)
{
    const std::optional<Account> a = findBySenderName(dm, senderName);
    if (!a) {
        Mail::SendResult r;
        r.error = QStringLiteral("\"%1\" adlı e-posta hesabı bulunamadı.").arg(senderName.trimmed());
        return r;
    }
    // Overwrites a From set by the caller; the message came by value, so the caller's own copy
    // stays unchanged.
    message.from = a->address.trimmed();
    message.fromName = a->senderName.trimmed();
    return Mail::send(server(*a), message);
}

} // namespace MailAccounts
