#pragma once

#include <QVariant>

#include "frame/ui/TFrm_Inherited.h"
#include "messaging/MailMessage.h"

class LookupCombo;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// Writing and sending one e-mail from a sender account, with files attached. Windows that mail a
// document open it with the subject, the recipient and the file filled in.
class TFrm_EPosta_Gonder : public TFrm_Inherited
{
    Q_OBJECT
public:
    // What a caller fills in: "Konu" (text), "Kime" (text), "Ekler" (file paths).
    explicit TFrm_EPosta_Gonder(QWidget *parent = nullptr, const QVariantMap &fill = {});

    QLineEdit *txtKime = nullptr;
    QLineEdit *txtBilgi = nullptr;
    QLineEdit *txtGizli = nullptr;
    QLineEdit *txtKonu = nullptr;
    QPlainTextEdit *txtMesaj = nullptr;
    QListWidget *lstEkler = nullptr;
    QPushButton *btnEkEkle = nullptr;
    QPushButton *btnEkCikar = nullptr;
    LookupCombo *cmbGonderen = nullptr;
    QPushButton *btnHesapAyarlari = nullptr;
    QPushButton *btnEPosta = nullptr;
    QPushButton *btnKapat = nullptr;

    QStringList attachments() const;
    // The message as the window would send it (from and the account left out).
    Mail::Message message() const;

    static inline const QString FailureMessage = QStringLiteral("SMTP Sunucusuna Bağlantı Sağlanamadı.");
    static inline const QString DoneMessage = QStringLiteral("E-Posta gönderim işlemi tamamlanmıştır.");

private:
    void fillSenders();
    void openAccounts();
    void addAttachment();
    void openAttachment();
    void send();
};
