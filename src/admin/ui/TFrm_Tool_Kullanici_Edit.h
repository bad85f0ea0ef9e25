#pragma once

#include "frame/ui/TFrm_Inherited.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Kullanıcı Tanımlama": one user's login name, password and contact data.
class TFrm_Tool_Kullanici_Edit : public TFrm_Inherited
{
    Q_OBJECT
public:
    // userId 0: a new user.
    explicit TFrm_Tool_Kullanici_Edit(int userId, QWidget *parent = nullptr);

    QLineEdit *txtKullaniciAdi = nullptr;
    QLineEdit *txtSifre1 = nullptr;
    QLineEdit *txtSifre2 = nullptr;
    QComboBox *cmbPersonel = nullptr;
    QLineEdit *txtUnvani = nullptr;
    QComboBox *cmbDepartman = nullptr;
    QLineEdit *txtTelefon1 = nullptr;
    QLineEdit *txtTelefon2 = nullptr;
    QLineEdit *txtEPosta = nullptr;
    QCheckBox *chkSifre = nullptr;
    QPushButton *btnEklePersonel = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    // The id written by the last save (0 before).
    int savedId() const { return m_savedId; }

private:
    void load();
    void save();
    void staffChosen(int index);
    void updatePasswordFields();

    int m_userId;
    int m_savedId = 0;
    bool m_loading = false;
};
