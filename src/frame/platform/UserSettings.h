#pragma once

#include <QString>

// Values remembered per user of the workstation (the platform's user settings store: the registry
// on Windows, ~/.config on Linux), under Vinkoral/Ayarlar.
namespace UserSettings {

struct RememberedLogin
{
    QString lastCompany;        // EnSonSirket: caption of the company of the last login
    bool remember = true;       // Hatirla
    QString user = QStringLiteral("admin");
    QString password;           // plain, after unprotecting
};

RememberedLogin readLogin();
// Errors are ignored: remembering is a convenience.
void writeLogin(const QString &lastCompany, bool remember, const QString &user, const QString &password);

} // namespace UserSettings
