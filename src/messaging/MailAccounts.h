#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

#include "messaging/SmtpClient.h"

class TDataModul;

// The sender e-mail accounts (central eposta_ayarlar). User name and password are kept scrambled
// with the credential scrambler; a stored password is read only to send, never shown.
namespace MailAccounts {

struct Account
{
    int id = 0;
    QString senderName; // GonderenAdi, unique
    QString address;    // EPostaAdi
    QString user;       // unscrambled
    QString password;   // unscrambled; empty when saved means "keep the stored one"
    QString host;       // STMPSunucu
    int port = 587;
    bool useSsl = false; // implicit TLS; otherwise STARTTLS
};

// Every account by sender name, user names unscrambled and passwords left empty (the account
// window's list).
QList<Account> all(TDataModul &dm);

// Every account by sender name: (EPostaId, GonderenAdi).
QList<QPair<int, QString>> senders(TDataModul &dm);

// The account with its user name and password unscrambled, or nullopt when there is none.
std::optional<Account> load(TDataModul &dm, int id);
std::optional<Account> findBySenderName(TDataModul &dm, const QString &senderName);

// Through eposta_ayarlar_iu; returns the id. An empty password keeps the stored one of an existing
// account. A sender name that another account has throws DbError (duplicateKey()).
int save(TDataModul &dm, const Account &account);
void remove(TDataModul &dm, int id);
// Whether the settings name the account as the sender of the automatic fault e-mail (switched on).
bool sendsFaultNotices(TDataModul &dm, const QString &senderName);

// Where and how to send with the account. A firm whose mail server has a certificate of its own
// authority names that authority's PEM file in Ayarlar.ini [EPosta] GuvenilenSertifika (absolute
// or in the program folder); the server is then checked against that file instead of the system's
// authorities.
Mail::Server server(const Account &account);

// Sends the message from the account with that sender name (its address as From), e.g. the
// automatic fault e-mail. Blocks like Mail::send. Fails with the reason when there is no such
// account.
Mail::SendResult sendAs(TDataModul &dm, const QString &senderName, Mail::Message message);

} // namespace MailAccounts
