#include "frame/platform/UserSettings.h"

#include <QSettings>

#include "frame/platform/SecretStore.h"

namespace UserSettings {

RememberedLogin readLogin()
{
    QSettings s(QStringLiteral("Vinkoral"), QStringLiteral("Ayarlar"));
    RememberedLogin r;
    r.lastCompany = s.value(QStringLiteral("EnSonSirket")).toString();
    r.remember = s.value(QStringLiteral("Hatirla"), 1).toInt() == 1;
    r.user = s.value(QStringLiteral("user"), QStringLiteral("admin")).toString();
    const QString stored = s.value(QStringLiteral("pass")).toString();
    // A value that cannot be unprotected (another user's key, a damaged value, a text that was never
    // protected) leaves the box empty: the stored text is never shown or used as a password.
    r.password = SecretStore::unprotect(stored).value_or(QString());
    return r;
}

void writeLogin(const QString &lastCompany, bool remember, const QString &user, const QString &password)
{
    QSettings s(QStringLiteral("Vinkoral"), QStringLiteral("Ayarlar"));
    s.setValue(QStringLiteral("EnSonSirket"), lastCompany);
    s.setValue(QStringLiteral("Hatirla"), remember ? 1 : 0);
    s.setValue(QStringLiteral("user"), remember ? user : QString());
    s.setValue(QStringLiteral("pass"), remember && !password.isEmpty() ? SecretStore::protect(password) : QString());
    s.sync();
}

} // namespace UserSettings
