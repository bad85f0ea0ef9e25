#pragma once

#include "frame/ui/TFrm_Inherited.h"

class DataGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The sender e-mail accounts: a list of all accounts above the fields of the one being typed.
// A stored password is never shown: the box of a loaded account stays empty, and saving it empty
// keeps the stored password.
class TFrm_EPosta_Ayarlar : public TFrm_Inherited
{
    Q_OBJECT
public:
    // The accounts are program settings: saving and deleting need the rights of the settings screen.
    static constexpr int Screen = 145;

    explicit TFrm_EPosta_Ayarlar(QWidget *parent = nullptr);

    QLineEdit *txtGonderenAdi = nullptr;
    QLineEdit *txtEPostaAdi = nullptr;
    QLineEdit *txtKullaniciAdi = nullptr;
    QLineEdit *txtSifre = nullptr;
    QLineEdit *txtSTMPSunucu = nullptr;
    QComboBox *cmbPort = nullptr;
    QCheckBox *chkSSL = nullptr;
    DataGrid *grdList = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

    // The account being changed (0 while a new one is typed).
    int editId() const { return m_editId; }

    static inline const QString NameTakenMessage =
        QStringLiteral("Girmiş olduğunuz Gönderen Adı başka bir e-posta hesabında kullanılmaktadır!");

private:
    void reload(int selectId = 0);
    void edit();
    void save();
    void newAccount();
    void remove();

    int m_editId = 0;
};
